#pragma once
// The HTTP server object: the persistent root of everything HTTP below the service
// object (server configuration, error stack, request manager, HTML builder), with the
// request history and the service message stack that administration tools read.

#include <QString>
#include <QStringList>
#include <memory>
#include <mutex>
#include <unordered_map>

#include "core/vardok_error.h"
#include "framework/persistent/string_list.h"
#include "framework/persistent/tv_vardok.h"

class TVClass_HTTP_ServerConfig;
class TVClass_HTTP_ServerErrorStack;
class TVClass_HTTP_RequestManager;
class TVClass_HTTP_HTMLBuilder;
class THTTP_DataHelper;
class THTTP_SystemHelper;

// ---- Request history -------------------------------------------------------------------------

class TVClass_HTTP_RequestHistoryItem : public TV_Vardok {
  VARDOK_CLASS(TVClass_HTTP_RequestHistoryItem, TV_Vardok)
  VARDOK_FIXED_DECLARATIONS(TVClass_HTTP_RequestHistoryItem)

 public:
  void InitProperties() override;

  QString RequestName() const { return FPending ? FPendingName : GetPVString(1); }
  double StartTime() const { return GetPVTDateTime(2); }
  double FinishTime() const { return GetPVTDateTime(3); }
  // The query fields as one text, secret values masked.
  QString ParamInfo() const;
  qint32 HashCode() const { return GetPVInt32(5); }
  // Milliseconds from start to finish; 0 while running or when the finish lies before the start.
  qint64 Duration() const;
  void Finish();

  bool FRunning = true;
  // The request the item stands for: a finished item is taken again for a later request.
  quint64 FSerial = 0;
  // A request's path and its query lines joined (each followed by a line break), written
  // into the stored properties, the lines masked, only when the history is read: done at
  // every start, the masking and the property writes took the executor more than the rest
  // of the history.
  void SetPending(const QString& AName, const QStringList& AQueryLines);
  void Settle();

 private:
  bool FPending = false;
  QString FPendingName;
  QString FPendingQuery;
};

class TVClass_HTTP_RequestHistoryItems : public TV_Vardok {
  VARDOK_CLASS(TVClass_HTTP_RequestHistoryItems, TV_Vardok)

 public:
  void InitProperties() override;
  void GetCollectionClassInfo(TCollectionOptions& CollectionOptions) const override;
  TVClass_HTTP_RequestHistoryItem* Item(qint32 Index) const;
};

// Every access goes through the history's own lock, so administration threads never see
// a half-changed list and no item is freed while a request still refers to it.
class TVClass_HTTP_RequestHistory : public TV_Vardok {
  VARDOK_CLASS(TVClass_HTTP_RequestHistory, TV_Vardok)

 public:
  static constexpr qint32 MaxItems = 1000;

  void InitProperties() override;

  // A running request's item and the number of the request it stands for.
  struct TEntry {
    TVClass_HTTP_RequestHistoryItem* Item = nullptr;
    quint64 Serial = 0;
  };
  // Drops the oldest items while more than MaxItems are held, then appends a running
  // item; returns its identity for the finish.
  TEntry AddStartingRequest(const QString& ARequestName, const QString& AParamInfo, qint32 AHashCode);
  // The same with the request's query lines, masked and joined when the history is read.
  TEntry AddStartingRequest(const QString& ARequestName, const QStringList& AQueryLines, qint32 AHashCode);
  // Finishes the entry's item while it still stands for the entry's request.
  void RegisterSuccessfullRequest(const TEntry& AEntry);
  // True drops every finished item except the last one; running items stay.
  void SetTransmitted(bool AValue);
  bool Transmitted() const;
  qint32 ItemCount() const;
  // The stored form of the history, taken under the lock.
  QByteArray SaveToBytes();

  // The items from the oldest on, put in that order under the lock; a later start may take
  // the oldest finished item again for the newest request in place.
  TVClass_HTTP_RequestHistoryItems* HTTP_RequestHistoryItems() const;

 private:
  // A full history is a ring: its oldest item is taken again in place for the newest
  // request, so the list stands from FOldest on, then from its start (no item moves).
  TVClass_HTTP_RequestHistoryItems* Ring() const { return GetObjectAs<TVClass_HTTP_RequestHistoryItems>(1); }
  // Puts the ring's items back in order from the oldest on, their recorded texts written.
  void InOrder() const;
  TEntry StartItem(qint32 AHashCode);

  mutable std::mutex FLock;
  mutable qint32 FOldest = 0;
  bool FTransmitted = false;
  quint64 FLastSerial = 0;
};

// ---- Message stack ---------------------------------------------------------------------------

class TVClass_MessageStack : public TV_Vardok {
  VARDOK_CLASS(TVClass_MessageStack, TV_Vardok)

 public:
  void InitProperties() override;

  void AddString(const QString& AText);
  void AddItems(const QStringList& AList);
  // True frees all messages; both values set the flag.
  void SetTransmitted(bool AValue);
  bool Transmitted() const;
  QStringList MessagesCopy() const;
  // The stored form of the stack, taken under the lock.
  QByteArray SaveToBytes();
  TVClass_StringList* Messages() const { return GetObjectAs<TVClass_StringList>(1); }

 private:
  mutable std::mutex FLock;
  bool FTransmitted = false;
};

// ---- HTTP server object ----------------------------------------------------------------------

class TVClass_HTTP_Server : public TV_Vardok {
  VARDOK_CLASS(TVClass_HTTP_Server, TV_Vardok)

 public:
  void InitProperties() override;
  void CreateRuntimeData() override;
  void FreeRuntimeData() override;
  QString GetUserClassName() const override;

  TVClass_HTTP_ServerConfig* ServerConfig() const;
  TVClass_HTTP_ServerErrorStack* ServerErrorStack() const;
  TVClass_HTTP_RequestManager* RequestManager() const;
  TVClass_HTTP_HTMLBuilder* HTMLBuilder() const;
  TVClass_HTTP_RequestHistory* RequestHistory() const { return FRequestHistory.get(); }

  // The configured log folder exists.
  bool LogFileFolderOK() const;
  // Records an error of a request and appends it to the error log; a log failure is
  // reported to the event log and never changes the answer. An access violation makes
  // the service restart its core.
  void AddHTTPError(TVardokErrorCategorie ACategory, const QString& AMessage,
                    const QString& ASourceURL);
  // A worker's SQL log lines go to the service's message stack under the server's lock.
  void AddSQLLog(const QString& AText);
  // The history item of a running request, kept per worker until it finishes.
  void AddStartingRequest(const void* AWorker, const QString& ARequestName, const QStringList& AQueryLines);
  void RegisterSuccessfullRequest(const void* AWorker);
  // The dispatcher of the data requests; lives with the run-time members.
  THTTP_DataHelper* DataHelper() const { return FDataHelper.get(); }
  // The answers to system data requests; lives with the run-time members.
  THTTP_SystemHelper* SystemHelper() const { return FSystemHelper.get(); }

 private:
  std::shared_ptr<THTTP_DataHelper> FDataHelper;
  std::shared_ptr<THTTP_SystemHelper> FSystemHelper;
  std::mutex FLock_HTTPServer;
  std::unique_ptr<TVClass_HTTP_RequestHistory> FRequestHistory;
  std::mutex FWorkerItemsLock;
  std::unordered_map<const void*, TVClass_HTTP_RequestHistory::TEntry> FWorkerItems;
};
