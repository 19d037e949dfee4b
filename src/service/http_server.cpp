/*
 * Keeps the HTTP server object together with its request history and message stack. A starting
 * request takes an item in a bounded ring, and the server remembers that entry under the worker's
 * address; when the worker reports the end, the entry is looked up and its item gets a finish
 * time. Query lines are first held as raw text and become masked properties only when the history
 * is read, saved or reordered. History and message stack each have their own lock, while the
 * server object uses one for errors and SQL messages and another for the worker map.
 * CreateRuntimeData must run before requests are recorded.
 */
#include "service/http_server.h"

#include <QDateTime>
#include <QFileInfo>

#include "core/date_format_settings.h"
#include "core/messages.h"
#include "core/secret_values.h"
#include "framework/persistent/tv_property.h"
#include "framework/persistent/vardok_stream.h"
#include "service/config/server_config.h"
#include "service/config/server_errors.h"
#include "service/data/data_dispatcher.h"
#include "service/data/system_helper.h"
#include "service/event_log.h"
#include "service/html_builder.h"
#include "service/request_manager.h"
#include "service/vardok_service.h"

// The number that opens each row is the index the InitProperty, GetPV and SetPV calls below use,
// so a row and its uses must change together.
VARDOK_IMPLEMENT_CLASS(TVClass_HTTP_RequestHistoryItem, TV_Vardok, 1685,
                       {1, "RequestName", "TV_PropertyString"},
                       {2, "StartTime", "TV_PropertyDateTime"},
                       {3, "FinishTime", "TV_PropertyDateTime"},
                       {4, "ParamInfo", "TV_PropertyString"},
                       {5, "HashCode", "TV_PropertyInt32"})
VARDOK_IMPLEMENT_CLASS(TVClass_HTTP_RequestHistoryItems, TV_Vardok, 1687,
                       {0, "HTTP_RequestHistoryItem", "TVClass_HTTP_RequestHistoryItem"})
VARDOK_IMPLEMENT_CLASS(TVClass_HTTP_RequestHistory, TV_Vardok, 1686,
                       {1, "HTTP_RequestHistoryItems", "TVClass_HTTP_RequestHistoryItems"})
VARDOK_IMPLEMENT_CLASS(TVClass_MessageStack, TV_Vardok, 1232,
                       {1, "Messages", "TVClass_StringList"})
VARDOK_IMPLEMENT_CLASS(TVClass_HTTP_Server, TV_Vardok, 1228,
                       {1, "ServerConfig", "TVClass_HTTP_ServerConfig"},
                       {2, "ServerErrorStack", "TVClass_HTTP_ServerErrorStack"},
                       {3, "RequestManager", "TVClass_HTTP_RequestManager"},
                       {4, "HTMLBuilder", "TVClass_HTTP_HTMLBuilder"})

namespace {
double Now() { return CurrentLocalDateTimeValue(); }
}  // namespace

// ---- Request history -------------------------------------------------------------------------

void TVClass_HTTP_RequestHistoryItem::InitProperties() {
  inherited::InitProperties();
  InitProperty<TV_PropertyString>(1);
  if (InitProperty<TV_PropertyDateTime>(2)) SetPVTDateTime(2, Now());
  InitProperty<TV_PropertyDateTime>(3);
  InitProperty<TV_PropertyString>(4);
  InitProperty<TV_PropertyInt32>(5);
}

// Milliseconds from times counted in days: a difference of 0.00001 day times 86,400,000 gives 864.
// Adding 0.5 rounds to the nearest whole number. A running request gives 0, and so does a finish
// before the start, as after the clock was set back.
qint64 TVClass_HTTP_RequestHistoryItem::Duration() const {
  if (FRunning) return 0;
  const double days = FinishTime() - StartTime();
  return days < 0 ? 0 : static_cast<qint64>(days * 86400000.0 + 0.5);
}

QString TVClass_HTTP_RequestHistoryItem::ParamInfo() const {
  // The request history is read by the administration: no token or password goes there.
  return FPending ? MaskedSecretValues(FPendingQuery) : GetPVString(4);
}

void TVClass_HTTP_RequestHistoryItem::SetPending(const QString& AName, const QStringList& AQueryLines) {
  // Written into the item's own room, which a ring item keeps from request to request: the
  // request's strings stay the request's, freed by the thread that made them.
  FPendingName.resize(0);
  FPendingName.append(AName);
  FPendingQuery.resize(0);
  // Every line gets a line end, the last one too: "a=1" and "b=2" become "a=1\r\nb=2\r\n". The
  // text is still unmasked here, so it must leave the item only through ParamInfo.
  for (const QString& line : AQueryLines) {
    FPendingQuery.append(line);
    FPendingQuery.append(QLatin1String("\r\n"));
  }
  // From now on ParamInfo reads the buffer, since property 4 may still hold the text of the item's
  // earlier request.
  FPending = true;
}

void TVClass_HTTP_RequestHistoryItem::Settle() {
  if (!FPending) return;
  // ParamInfo must be called while FPending is still true; after that it would return the old
  // property instead of the masked new text.
  SetPVString(4, ParamInfo());
  SetPVString(1, FPendingName);
  FPending = false;
}

void TVClass_HTTP_RequestHistoryItem::Finish() {
  SetPVTDateTime(3, Now());
  // Besides ending the request, this lets StartItem take the item again and SetTransmitted remove
  // it.
  FRunning = false;
}

void TVClass_HTTP_RequestHistoryItems::InitProperties() {
  inherited::InitProperties();
  LoadClassCollection(TVClass_HTTP_RequestHistoryItem::StaticClass());
}

void TVClass_HTTP_RequestHistoryItems::GetCollectionClassInfo(TCollectionOptions& CollectionOptions) const {
  inherited::GetCollectionClassInfo(CollectionOptions);
  CollectionOptions.CollectionClass = TVClass_HTTP_RequestHistoryItem::StaticClass();
  CollectionOptions.MinItemCount = 0;
}

TVClass_HTTP_RequestHistoryItem* TVClass_HTTP_RequestHistoryItems::Item(qint32 Index) const {
  return dynamic_cast<TVClass_HTTP_RequestHistoryItem*>(CollectionItemClass(Index));
}

void TVClass_HTTP_RequestHistory::InitProperties() {
  inherited::InitProperties();
  InitVardokClass<TVClass_HTTP_RequestHistoryItems>(1);
}

TVClass_HTTP_RequestHistoryItems* TVClass_HTTP_RequestHistory::HTTP_RequestHistoryItems() const {
  std::lock_guard lock(FLock);
  InOrder();
  return Ring();
}

// Settles the items and rotates the ring so that index 0 is the oldest. The caller holds FLock. It
// changes the list although it is const, which is why readers need the lock as well.
void TVClass_HTTP_RequestHistory::InOrder() const {
  TVClass_HTTP_RequestHistoryItems* items = Ring();
  const qint32 n = items->Count();
  for (qint32 i = 0; i < n; ++i)
    if (TVClass_HTTP_RequestHistoryItem* item = items->Item(i)) item->Settle();
  const qint32 k = FOldest;
  FOldest = 0;
  if (k <= 0 || k >= n) return;
  // Rotated by three reversals: the items from k on, then those before it.
  const auto reverse = [items](qint32 AFrom, qint32 ATo) {
    for (; AFrom < --ATo; ++AFrom) items->Exchange(AFrom, ATo);
  };
  // With five items and k = 2, D E A B C becomes E D A B C, then E D C B A, then A B C D E.
  reverse(0, k);
  reverse(k, n);
  reverse(0, n);
}

TVClass_HTTP_RequestHistory::TEntry TVClass_HTTP_RequestHistory::AddStartingRequest(
    const QString& ARequestName, const QString& AParamInfo, qint32 AHashCode) {
  std::lock_guard lock(FLock);
  const TEntry entry = StartItem(AHashCode);
  entry.Item->SetPVString(4, AParamInfo);
  entry.Item->SetPVString(1, ARequestName);
  return entry;
}

// Keeps the cost for the request low: the texts are only copied into the item's buffers, while
// masking and writing the properties wait until InOrder settles the item.
TVClass_HTTP_RequestHistory::TEntry TVClass_HTTP_RequestHistory::AddStartingRequest(
    const QString& ARequestName, const QStringList& AQueryLines, qint32 AHashCode) {
  std::lock_guard lock(FLock);
  const TEntry entry = StartItem(AHashCode);
  entry.Item->SetPending(ARequestName, AQueryLines);
  return entry;
}

// The caller holds FLock. A full ring has MaxItems + 1 items and FOldest marks where it begins;
// the newest item sits just before that place. If the ring is not full, or its oldest item is
// still running, the new item is appended instead.
TVClass_HTTP_RequestHistory::TEntry TVClass_HTTP_RequestHistory::StartItem(qint32 AHashCode) {
  TVClass_HTTP_RequestHistoryItems* items = Ring();
  TVClass_HTTP_RequestHistoryItem* item = nullptr;
  // A full history drops its oldest item for the new one: a finished one is taken again
  // in place as the newest, without freeing one and making another.
  if (items->Count() == MaxItems + 1 && FOldest < items->Count()) {
    TVClass_HTTP_RequestHistoryItem* oldest = items->Item(FOldest);
    if (oldest && !oldest->FRunning) {
      // The item taken becomes the newest simply because the mark moves past it. With four items,
      // a mark at 3 goes back to 0.
      FOldest = (FOldest + 1) % items->Count();
      item = oldest;
      item->SetPVTDateTime(2, Now());
      // Without this the item would show the earlier request's finish time while the new request
      // runs.
      item->SetPVTDateTime(3, 0);
      item->FRunning = true;
    }
  }
  if (!item) {
    // Dropping index 0 and appending at the end are right only once the list is in time order. The
    // dropped item may still be running; its entry then no longer finds a listed item, and its end
    // is ignored.
    InOrder();
    while (items->Count() > MaxItems) items->AtFree(0);
    item = items->AddClassToCollection<TVClass_HTTP_RequestHistoryItem>();
  }
  item->SetPVInt32(5, AHashCode);
  // A reused item keeps its address, so the serial number is what tells its requests apart.
  item->FSerial = ++FLastSerial;
  return {item, item->FSerial};
}

void TVClass_HTTP_RequestHistory::RegisterSuccessfullRequest(const TEntry& AEntry) {
  std::lock_guard lock(FLock);
  // The item may have been dropped meanwhile, or taken for a later request; only a listed
  // item that still stands for the request is touched. A request finishes soon after it
  // started, so its item is sought from the newest on.
  if (!AEntry.Item) return;
  const TV_Vardok::TItemList& items = Ring()->Items();
  const size_t n = items.size();
  const size_t oldest = size_t(FOldest) < n ? size_t(FOldest) : 0;
  // Walks back from the newest item: with n = 4 and oldest = 1 the indexes are 0, 3, 2, 1.
  // Addresses are compared before anything is read through AEntry.Item, because that item may have
  // been freed.
  for (size_t k = 0; k < n; ++k)
    if (const size_t at = (oldest + n - 1 - k) % n; items[at].get() == AEntry.Item) {
      // An entry with serial 7 whose item now carries 9 belongs to an earlier request; finishing
      // it would end the later one.
      if (AEntry.Item->FSerial == AEntry.Serial) AEntry.Item->Finish();
      return;
    }
}

void TVClass_HTTP_RequestHistory::SetTransmitted(bool AValue) {
  std::lock_guard lock(FLock);
  if (AValue) {
    InOrder();
    TVClass_HTTP_RequestHistoryItems* items = Ring();
    qint32 i = 0;
    // Removes what is finished but keeps running items, whose end is still to come, and the last
    // item in any case. From done, running, done, done there remain running, done. The index stays
    // put after a removal, as the next item moves into its place.
    while (i < items->Count() - 1) {
      const TVClass_HTTP_RequestHistoryItem* item = items->Item(i);
      if (item && item->FRunning)
        ++i;
      else
        items->AtFree(i);
    }
  }
  FTransmitted = AValue;
}

bool TVClass_HTTP_RequestHistory::Transmitted() const {
  std::lock_guard lock(FLock);
  return FTransmitted;
}

qint32 TVClass_HTTP_RequestHistory::ItemCount() const {
  std::lock_guard lock(FLock);
  return Ring()->Count();
}

QByteArray TVClass_HTTP_RequestHistory::SaveToBytes() {
  std::lock_guard lock(FLock);
  // The stream is written from the properties, so pending texts must be settled first; the lock is
  // held across both steps so that no request starts in between.
  InOrder();
  TVardokStream stream;
  SaveVardokClassToStream(stream);
  return stream.Data();
}

// ---- Message stack ---------------------------------------------------------------------------

void TVClass_MessageStack::InitProperties() {
  inherited::InitProperties();
  InitVardokClass<TVClass_StringList>(1);
}

void TVClass_MessageStack::AddString(const QString& AText) {
  std::lock_guard lock(FLock);
  Messages()->AddString(AText);
  // New text makes the stack untransmitted again, even if it was marked before.
  FTransmitted = false;
}

void TVClass_MessageStack::AddItems(const QStringList& AList) {
  std::lock_guard lock(FLock);
  Messages()->AddItems(AList);
  FTransmitted = false;
}

void TVClass_MessageStack::SetTransmitted(bool AValue) {
  std::lock_guard lock(FLock);
  // Marking the stack as transmitted also empties it; passing false changes only the mark and
  // keeps the messages.
  if (AValue) Messages()->FreeAll();
  FTransmitted = AValue;
}

bool TVClass_MessageStack::Transmitted() const {
  std::lock_guard lock(FLock);
  return FTransmitted;
}

QByteArray TVClass_MessageStack::SaveToBytes() {
  std::lock_guard lock(FLock);
  TVardokStream stream;
  SaveVardokClassToStream(stream);
  return stream.Data();
}

// Returns a list of its own, so the caller can go through it without holding the lock.
QStringList TVClass_MessageStack::MessagesCopy() const {
  std::lock_guard lock(FLock);
  return Messages()->Strings();
}

// ---- HTTP server object ----------------------------------------------------------------------

void TVClass_HTTP_Server::InitProperties() {
  inherited::InitProperties();
  InitVardokClass<TVClass_HTTP_ServerConfig>(1);
  InitVardokClass<TVClass_HTTP_ServerErrorStack>(2);
  InitVardokClass<TVClass_HTTP_RequestManager>(3);
  InitVardokClass<TVClass_HTTP_HTMLBuilder>(4);
}

void TVClass_HTTP_Server::CreateRuntimeData() {
  inherited::CreateRuntimeData();
  FRequestHistory = TVClass_HTTP_RequestHistory::CreateRoot();
  FDataHelper = std::make_shared<THTTP_DataHelper>();
  // The finder looks the publications up at each call, so it follows changes of the configuration
  // and gives null while there is none. It captures this object and must not be called once the
  // server is gone.
  FDataHelper->SetPublicationFinder(THTTP_DataHelper::DataPublisherFinder([this]() -> const TVClass_HTTP_DataPublications* {
    TVClass_HTTP_DataPublisher* publisher = ServerConfig() ? ServerConfig()->DataPublisher() : nullptr;
    return publisher ? publisher->HTTP_DataPublications() : nullptr;
  }));
  FSystemHelper = std::make_shared<THTTP_SystemHelper>(ServerConfig());
}

void TVClass_HTTP_Server::FreeRuntimeData() {
  // The helpers refer to the server's configuration, so they are released before the inherited
  // part is taken down.
  FSystemHelper.reset();
  FDataHelper.reset();
  FRequestHistory.reset();
  inherited::FreeRuntimeData();
}

QString TVClass_HTTP_Server::GetUserClassName() const { return GetMsgText(10033); }

TVClass_HTTP_ServerConfig* TVClass_HTTP_Server::ServerConfig() const {
  return GetObjectAs<TVClass_HTTP_ServerConfig>(1);
}

TVClass_HTTP_ServerErrorStack* TVClass_HTTP_Server::ServerErrorStack() const {
  return GetObjectAs<TVClass_HTTP_ServerErrorStack>(2);
}

TVClass_HTTP_RequestManager* TVClass_HTTP_Server::RequestManager() const {
  return GetObjectAs<TVClass_HTTP_RequestManager>(3);
}

TVClass_HTTP_HTMLBuilder* TVClass_HTTP_Server::HTMLBuilder() const {
  return GetObjectAs<TVClass_HTTP_HTMLBuilder>(4);
}

bool TVClass_HTTP_Server::LogFileFolderOK() const {
  const QString folder = ServerConfig()->LogFileFolder();
  return !folder.isEmpty() && QFileInfo(folder).isDir();
}

void TVClass_HTTP_Server::AddHTTPError(TVardokErrorCategorie ACategory, const QString& AMessage,
                                       const QString& ASourceURL) {
  {
    // The lock ends with this block, before HandleCriticalError is called below, so that other
    // threads can report errors while the service deals with the critical one.
    std::lock_guard lock(FLock_HTTPServer);
    ServerErrorStack()->AddError(ACategory, AMessage, ASourceURL);
    // A log file that cannot be written must not fail the request that reported the error, so the
    // failure goes to the event log.
    try {
      ServerErrorStack()->SaveToLogFile(ServerConfig()->LogFileFolder());
    } catch (const std::exception& e) {
      LogEventError(QStringLiteral("The request error log could not be written: ") +
                    QString::fromUtf8(e.what()));
    }
  }
  if (ACategory == EC_AccessViolation) {
    // The cast gives null when the server has no service above it; the error is then recorded and
    // nothing more happens.
    if (auto* service = dynamic_cast<TVClass_VardokService*>(
            GetParentClass(TVClass_VardokService::StaticClass())))
      service->HandleCriticalError();
  }
}

void TVClass_HTTP_Server::AddSQLLog(const QString& AText) {
  // AddString takes the message stack's own lock while this one is held; code that needs both must
  // take them in this order. Without a service above, the text is dropped.
  std::lock_guard lock(FLock_HTTPServer);
  if (auto* service = dynamic_cast<TVClass_VardokService*>(
          GetParentClass(TVClass_VardokService::StaticClass())))
    service->MessageStack()->AddString(AText);
}

void TVClass_HTTP_Server::AddStartingRequest(const void* AWorker, const QString& ARequestName,
                                             const QStringList& AQueryLines) {
  // Any 32-bit number that tells concurrent workers apart serves as their identity.
  const auto identity = static_cast<qint32>(std::hash<const void*>{}(AWorker));
  const TVClass_HTTP_RequestHistory::TEntry item =
      FRequestHistory->AddStartingRequest(ARequestName, AQueryLines, identity);
  // Taken only after the history has released its lock, so the two are not held together here.
  std::lock_guard lock(FWorkerItemsLock);
  // A worker has one entry at a time. If it starts again without reporting an end, the new entry
  // replaces the old one, whose item stays marked as running.
  FWorkerItems[AWorker] = item;
}

void TVClass_HTTP_Server::RegisterSuccessfullRequest(const void* AWorker) {
  TVClass_HTTP_RequestHistory::TEntry item;
  {
    std::lock_guard lock(FWorkerItemsLock);
    auto it = FWorkerItems.find(AWorker);
    // A worker without an entry is ignored; since the entry is erased below, a second report for
    // the same request ends here too.
    if (it == FWorkerItems.end()) return;
    item = it->second;
    FWorkerItems.erase(it);
  }
  // Works on the copy, outside the map's lock, so a search through the history does not hold up
  // other workers.
  FRequestHistory->RegisterSuccessfullRequest(item);
}
