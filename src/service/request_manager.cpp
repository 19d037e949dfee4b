#include "service/request_manager.h"

#include <QFile>
#include <QFileInfo>
#include <QCoreApplication>
#include <QTimer>

#include "service/request_worker.h"

VARDOK_IMPLEMENT_CLASS(TVClass_HTTP_RequestManager, TV_Vardok, 1229)

bool TCacheItemBase::Expired(const QDateTime& now) const {
  return (now.toMSecsSinceEpoch() - FTimeStampMs.load()) / 1000 / 60 > FCacheOption.ExpirationTime;
}

namespace {
// An answer given from a cache entry may be given again while the entry lives; a hit
// renews it when its option says so, as a hit through the manager would.
void ReplayWhileCached(TVardokWebResponse& response, const std::shared_ptr<TCacheItemBase>& item) {
  const bool renew = item->FCacheOption.RenewExpirationTime;
  response.SetReplayCheck([item, renew] {
    if (item->FDropped.load()) return false;
    if (renew) item->FullLiveTime();
    return true;
  });
}

template <typename T>
void DropItems(std::vector<std::shared_ptr<T>>& items) {
  for (const auto& item : items) item->FDropped = true;
  items.clear();
}
}  // namespace

void TVClass_HTTP_RequestManager::CreateRuntimeData() {
  inherited::CreateRuntimeData();
  // The timer needs a thread with an event loop; without an application object the
  // owner calls PurgeCaches itself.
  if (QCoreApplication::instance()) {
    FManagerTimer = new QTimer();
    FManagerTimer->setInterval(10000);
    QObject::connect(FManagerTimer, &QTimer::timeout, [this] {
      FManagerTimer->stop();
      try {
        PurgeCaches(QDateTime::currentDateTimeUtc());
      } catch (...) {
      }
      FManagerTimer->start();
    });
    FManagerTimer->start();
  }
}

void TVClass_HTTP_RequestManager::FreeRuntimeData() {
  delete FManagerTimer;
  FManagerTimer = nullptr;
  FAlive.reset();
  {
    std::lock_guard lock(FCacheHTMLLock);
    DropItems(FCacheItemsHTML);
  }
  {
    std::lock_guard lock(FCacheFileLock);
    for (const auto& item : FCacheItemsFile) QFile::remove(item->FFileName);
    DropItems(FCacheItemsFile);
  }
  inherited::FreeRuntimeData();
}

void TVClass_HTTP_RequestManager::BindWorker(TVClass_HTTP_RequestWorker& worker) {
  TVClass_HTTP_RequestWorker* w = &worker;
  worker.FOnError = [this](TVardokErrorCategorie cat, const QString& msg, const QString& src) {
    if (FWebSite) FWebSite->AddHTTPError(cat, msg, src);
  };
  worker.FOnSQLLog = [this](const QString& text) {
    if (FWebSite) FWebSite->AddServiceMessage(text);
  };
  worker.FOnRegisterTempFile = [this, w](const QString& name) { RegisterTempFile(*w, name); };
  worker.FOnUnRegisterTempFile = [this](const QString& name) { UnRegisterTempFile(name); };
  worker.FOnTempFileCacheOptions = [this](const QString& name, const TCacheOption& option) {
    TempFileCacheOptions(name, option);
  };
  worker.FOnRegisterStringResponse = [this, w](const QString& text) {
    RegisterStringResponse(*w, text);
  };
  worker.FVerifiedTokens = &FVerifiedTokens;
  worker.FOnFindCachedResponse = [this, w](TVardokWebResponse& response) {
    // While nothing is cached (data answers never are) no key is built: its masked query
    // text is a good part of what a data request costs.
    if (!AnyCachedResponse()) return false;
    return FindCachedResponse({w->RequestQueryText(), w->RequestType(), w->WebUserName()},
                              response);
  };
}

void TVClass_HTTP_RequestManager::ManageRequest(TVardokWebRequest& request,
                                                TVardokWebResponse& response,
                                                TVardokHTTPRequestType requestType) {
  if (!FWebSite) return;
  auto worker = TVClass_HTTP_RequestWorker::CreateRuntime();
  worker->Prepare(*FWebSite, request, response, requestType);
  std::lock_guard lock(FMultiThreadLock);
  {
    std::lock_guard listLock(FRequestListLock);
    FRequestList.push_back(worker.get());
    FRunningRequests = qint32(FRequestList.size());
  }
  BindWorker(*worker);
  FWebSite->AddStartingRequest(*worker);
  struct Unregister {
    TVClass_HTTP_RequestManager* Manager;
    TVClass_HTTP_RequestWorker* Worker;
    ~Unregister() {
      Manager->ReleaseWorkerFiles(*Worker);
      if (Manager->FWebSite) Manager->FWebSite->RegisterSuccessfullRequest(*Worker);
      std::lock_guard listLock(Manager->FRequestListLock);
      std::erase(Manager->FRequestList, Worker);
    }
  } unregister{this, worker.get()};
  worker->Execute();
  if (const TVardokWebResponse::TReplayCheck check = response.ReplayCheck())
    response.SetReplayCheck([alive = std::weak_ptr<const bool>(FAlive), check] {
      return !alive.expired() && check();
    });
}

bool TVClass_HTTP_RequestManager::FindCachedResponse(const TCacheKey& key,
                                                     TVardokWebResponse& response) {
  {
    std::lock_guard lock(FCacheHTMLLock);
    for (const auto& item : FCacheItemsHTML)
      if (item->FKey == key) {
        response.SetContentType(QStringLiteral("text/html"));
        response.SetContent(item->FResponseBytes);
        if (item->FCacheOption.RenewExpirationTime) item->FullLiveTime();
        ReplayWhileCached(response, item);
        return true;
      }
  }
  std::lock_guard lock(FCacheFileLock);
  for (const auto& item : FCacheItemsFile) {
    if (!(item->FKey == key) || !item->FCacheOption.DoCaching) continue;
    QFile f(item->FFileName);
    if (!f.open(QIODevice::ReadOnly)) continue;
    response.SetContentType(StaticFileMimeType(item->FFileName));
    response.SetContent(f.readAll());
    if (item->FCacheOption.RenewExpirationTime) item->FullLiveTime();
    ReplayWhileCached(response, item);
    return true;
  }
  return false;
}

void TVClass_HTTP_RequestManager::RegisterTempFile(TVClass_HTTP_RequestWorker& worker,
                                                   const QString& fileName) {
  auto item = std::make_shared<TCacheFile>();
  item->FKey = {worker.RequestQueryText(), worker.RequestType(), worker.WebUserName()};
  item->FFileName = fileName;
  item->FRunningOwner = &worker;
  std::lock_guard lock(FCacheFileLock);
  FCacheItemsFile.push_back(std::move(item));
}

void TVClass_HTTP_RequestManager::UnRegisterTempFile(const QString& fileName) {
  std::lock_guard lock(FCacheFileLock);
  for (auto it = FCacheItemsFile.begin(); it != FCacheItemsFile.end(); ++it) {
    TCacheFile& item = **it;
    if (item.FFileName.compare(fileName, Qt::CaseInsensitive) != 0) continue;
    item.FRunningOwner = nullptr;
    if (item.FCacheOption.DoCaching) {
      if (item.FCacheOption.RenewExpirationTime) item.FullLiveTime();
    } else {
      QFile::remove(item.FFileName);
      item.FDropped = true;
      FCacheItemsFile.erase(it);
    }
    return;
  }
}

void TVClass_HTTP_RequestManager::TempFileCacheOptions(const QString& fileName,
                                                       const TCacheOption& option) {
  std::lock_guard lock(FCacheFileLock);
  for (const auto& item : FCacheItemsFile)
    if (item->FFileName.compare(fileName, Qt::CaseInsensitive) == 0) {
      item->FCacheOption = option;
      return;
    }
}

void TVClass_HTTP_RequestManager::RegisterStringResponse(TVClass_HTTP_RequestWorker& worker,
                                                         const QString& text) {
  worker.Response().SetContentText(text);
  if (worker.CacheOption().DoCaching) {
    auto item = std::make_shared<TCacheHTML>();
    item->FKey = {worker.RequestQueryText(), worker.RequestType(), worker.WebUserName()};
    item->FCacheOption = worker.CacheOption();
    item->FResponseBytes = worker.Response().Content();
    // The answer that fills the cache is given again as a hit would be: otherwise the
    // client's next requests of the page reach the executor as drawings until one of
    // them has been answered from the cache, and past its drawings in flight they are
    // refused although the page is ready.
    ReplayWhileCached(worker.Response(), item);
    std::lock_guard lock(FCacheHTMLLock);
    FCacheItemsHTML.push_back(std::move(item));
  }
}

void TVClass_HTTP_RequestManager::ReleaseWorkerFiles(const TVClass_HTTP_RequestWorker& worker) {
  // Files the worker registered but never released now age like any other entry.
  std::lock_guard lock(FCacheFileLock);
  for (const auto& item : FCacheItemsFile)
    if (item->FRunningOwner == &worker) item->FRunningOwner = nullptr;
}

void TVClass_HTTP_RequestManager::PurgeCaches(const QDateTime& now) {
  {
    std::lock_guard lock(FCacheHTMLLock);
    std::erase_if(FCacheItemsHTML, [&now](const auto& item) {
      if (!item->Expired(now)) return false;
      item->FDropped = true;
      return true;
    });
  }
  std::lock_guard lock(FCacheFileLock);
  std::erase_if(FCacheItemsFile, [&now](const auto& item) {
    if (item->FRunningOwner || !item->Expired(now)) return false;
    QFile::remove(item->FFileName);
    item->FDropped = true;
    return true;
  });
}

bool TVClass_HTTP_RequestManager::AnyCachedResponse() const {
  {
    std::lock_guard lock(FCacheHTMLLock);
    if (!FCacheItemsHTML.empty()) return true;
  }
  std::lock_guard lock(FCacheFileLock);
  return !FCacheItemsFile.empty();
}

qsizetype TVClass_HTTP_RequestManager::HTMLCacheCount() const {
  std::lock_guard lock(FCacheHTMLLock);
  return qsizetype(FCacheItemsHTML.size());
}

qsizetype TVClass_HTTP_RequestManager::FileCacheCount() const {
  std::lock_guard lock(FCacheFileLock);
  return qsizetype(FCacheItemsFile.size());
}
