#pragma once
// Runs every request under one lock, one at a time, and keeps the page and file
// caches and the temporary files of the requests.

#include <QDateTime>
#include <QString>
#include <atomic>
#include <memory>
#include <mutex>
#include <vector>

#include "framework/persistent/tv_vardok.h"
#include "service/web_site.h"
#include "service/web_token.h"

class QTimer;

// What a cache entry answers: the whole query text, the request type and the web
// user, never a hash alone, so two different requests can never share an answer.
struct TCacheKey {
  QString QueryText;
  TVardokHTTPRequestType RequestType = hrt_GetImage;
  QString WebUser;
  bool operator==(const TCacheKey&) const = default;
};

class TCacheItemBase {
 public:
  TCacheKey FKey;
  TCacheOption FCacheOption;
  // Renews the live time; also called on connection threads by a replayed answer.
  void FullLiveTime() { FTimeStampMs = QDateTime::currentMSecsSinceEpoch(); }
  // Whole minutes since the time stamp exceed the expiration time.
  bool Expired(const QDateTime& now) const;
  // Set when the manager drops the entry: answers replayed from it stop.
  std::atomic<bool> FDropped{false};

 private:
  std::atomic<qint64> FTimeStampMs{QDateTime::currentMSecsSinceEpoch()};
};

class TCacheHTML : public TCacheItemBase {
 public:
  // The page as it is sent (UTF-8), shared with every answer given from it.
  QByteArray FResponseBytes;
};

class TCacheFile : public TCacheItemBase {
 public:
  QString FFileName;
  // Set while the request that registered the file runs: the timer leaves it alone.
  const void* FRunningOwner = nullptr;
};

class TVClass_HTTP_RequestWorker;

class TVClass_HTTP_RequestManager : public TV_Vardok {
  VARDOK_CLASS(TVClass_HTTP_RequestManager, TV_Vardok)

 public:
  void SetWebSite(IVardokWebSite* site) { FWebSite = site; }
  IVardokWebSite* WebSite() const { return FWebSite; }

  // Answers one request: a worker runs it under the manager's lock.
  void ManageRequest(TVardokWebRequest& request, TVardokWebResponse& response,
                     TVardokHTTPRequestType requestType);

  // Answers from the caches: true when an entry of the same query text, request type
  // and web user exists (a cached file only while the file exists). The answer may be
  // replayed for as long as the entry lives.
  bool FindCachedResponse(const TCacheKey& key, TVardokWebResponse& response);
  // Whether either cache holds an entry at all.
  bool AnyCachedResponse() const;

  // Drops the entries whose live time has passed (files deleted); the timer calls it
  // every 10 seconds.
  void PurgeCaches(const QDateTime& now);

  qsizetype HTMLCacheCount() const;
  qsizetype FileCacheCount() const;
  qint32 RunningRequests() const { return FRunningRequests; }
  TVardokVerifiedTokens& VerifiedTokens() { return FVerifiedTokens; }

  // Worker events, bound to each worker by ManageRequest.
  void RegisterTempFile(TVClass_HTTP_RequestWorker& worker, const QString& fileName);
  void UnRegisterTempFile(const QString& fileName);
  void TempFileCacheOptions(const QString& fileName, const TCacheOption& option);
  void RegisterStringResponse(TVClass_HTTP_RequestWorker& worker, const QString& text);

 protected:
  void CreateRuntimeData() override;
  void FreeRuntimeData() override;

 private:
  void BindWorker(TVClass_HTTP_RequestWorker& worker);
  void ReleaseWorkerFiles(const TVClass_HTTP_RequestWorker& worker);

  IVardokWebSite* FWebSite = nullptr;
  std::mutex FMultiThreadLock;
  mutable std::mutex FRequestListLock;
  std::vector<TVClass_HTTP_RequestWorker*> FRequestList;
  mutable std::mutex FCacheHTMLLock;
  std::vector<std::shared_ptr<TCacheHTML>> FCacheItemsHTML;
  mutable std::mutex FCacheFileLock;
  std::vector<std::shared_ptr<TCacheFile>> FCacheItemsFile;
  // Lives as long as this manager: an answer replayed on its word stops with it (a
  // reloaded configuration brings a new manager).
  std::shared_ptr<const bool> FAlive = std::make_shared<const bool>(true);
  TVardokVerifiedTokens FVerifiedTokens;
  QTimer* FManagerTimer = nullptr;
  qint32 FRunningRequests = 0;
};
