#pragma once
// The program's small HTTP client: single GET requests with the current user's proxy
// settings, progress and error handlers, downloads to files and of zip packages.

#include <QByteArray>
#include <QString>
#include <atomic>
#include <functional>
#include <memory>
#include <nlohmann/json.hpp>

class TVardokHTTPHelper {
 public:
  using TOnWorkProc = std::function<void(qint64 read, qint64 total)>;
  using TOnWorkEndProc = std::function<void(bool userAbort)>;
  using TOnErrorProc = std::function<void(const QString& text)>;

  TOnWorkProc FOnWorkProc;
  TOnWorkEndProc FOnWorkEnd;
  TOnErrorProc FOnErrorProc;

  // One GET; true only for a completed transfer with a 2xx status. On failure the
  // error handler gets the URL and the transfer error text.
  bool Get(const QString& url, QByteArray& content);
  QString Get(const QString& url);
  // The file is replaced only by a complete download (written through a temporary
  // file); a failed one leaves it as it was.
  bool GetFile(const QString& url, const QString& fileName);
  bool DownloadAndUnzip(const QString& url, const QString& folder, bool replaceSpecialChars);
  // Stops the running transfer at its next block of received data.
  void Abort() { FUserAbort = true; }

 private:
  std::atomic<bool> FUserAbort{false};
};

// The global client: transfer failures raise EVardokError with the error text.
class TVardokHTTP {
 public:
  TVardokHTTP();
  bool Get(quint16 captionId, const QString& url, QByteArray& content);
  QString Get(quint16 captionId, const QString& url);
  bool GetFile(quint16 captionId, const QString& url, const QString& fileName);
  bool GetSilent(quint16 captionId, const QString& url, QByteArray& content);
  QString GetSilent(const QString& url);
  // True when the body is a JSON object (UTF-8).
  bool GetJSONObject(quint16 captionId, const QString& url, nlohmann::ordered_json& object);
  bool DownloadAndUnzip(quint16 captionId, const QString& url, const QString& folder,
                        bool replaceSpecialChars);
  // Asks every long operation to stop: sets the process-wide AbortRequested that the
  // loops over many objects and the zip routines test. A running transfer goes on.
  void Abort();
  TVardokHTTPHelper& Helper() { return FHTTPHelper; }

 private:
  TVardokHTTPHelper FHTTPHelper;
};

// The global instance, from core start to core stop.
TVardokHTTP* VardokHTTP();
void CreateVardokHTTP();
void FreeVardokHTTP();
