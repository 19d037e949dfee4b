/*
 * Builds and keeps the quick-view tree, in which layout lists, layout collections and disk folders
 * become root folders whose nodes show one graphic each. The stored configuration is read first,
 * then lists are loaded and prepared, then folders are scanned. Nodes of lists and collections
 * copy a graphic already in memory, while nodes of disk folders have theirs filled by a loader
 * thread. Loaders and the owning thread share a queue of calls under one mutex, so a document can
 * be prepared on the owner even while the owner waits. Nodes hold plain pointers into lists and
 * collections and must be freed before them.
 */
#include "graphics/document/quick_view_layouts.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QThread>
#include <QTimer>
#include <algorithm>
#include <condition_variable>
#include <deque>
#include <functional>

#include "framework/config/main_ini.h"
#include "framework/config/paper_sizes.h"
#include "framework/config/vardok_config.h"
#include "core/file_utils.h"
#include "core/messages.h"
#include "core/text_search.h"
#include "core/user_registry.h"
#include "core/vardok_error.h"
#include "data/queries/query_config.h"
#include "data/queries/query_result.h"
#include "model/database/progress_action.h"
#include "graphics/document/graphic.h"
#include "graphics/document/layout_lists.h"
#include "graphics/elements/link_map.h"
#include "model/dictionaries/id_list.h"
#include "framework/persistent/collection_options.h"
#include "framework/persistent/string_list.h"

// The number in front of a member is the slot under which InitProperties creates it and
// GetObjectAs fetches it: LayoutLists is slot 1 here, LayoutFolders slot 2. Changing one side
// alone would fetch the wrong object.
VARDOK_IMPLEMENT_CLASS(TVClass_QVLayoutsConfig, TV_Vardok, 442,
                       {1, "LayoutLists", "TVClass_StringList"},
                       {2, "LayoutFolders", "TVClass_StringList"})
VARDOK_IMPLEMENT_CLASS(TVClass_QVLayoutFolderObjects, TV_Vardok, 435)
VARDOK_IMPLEMENT_CLASS(TVClass_QVLayoutFolder, TV_Vardok, 433,
                       {1, "FolderName", "TV_PropertyString"},
                       {2, "FolderObjects", "TVClass_QVLayoutFolderObjects"})
VARDOK_IMPLEMENT_CLASS(TVClass_QVLayoutFolders, TV_Vardok, 439, {0, "Folder", "TVClass_QVLayoutFolder"})
VARDOK_IMPLEMENT_CLASS(TVClass_QVLayout, TV_Vardok, 432)
VARDOK_IMPLEMENT_CLASS(TVClass_QVLayouts, TV_Vardok, 434,
                       {1, "Config", "TVClass_QVLayoutsConfig"},
                       {2, "LayoutLists", "TVClass_LayoutLists"},
                       {3, "LayoutFolders", "TVClass_QVLayoutFolders"},
                       {4, "VOMObjects", "TVClass_VQResult"})
VARDOK_IMPLEMENT_CLASS(TVFrame_QVErrorLayout, TV_Vardok, 0)
VARDOK_IMPLEMENT_CLASS(TVFrame_VORE_PrintLayout, TV_Vardok, 0)
VARDOK_IMPLEMENT_CLASS(TVFrame_QVLayoutsFavoured, TV_Vardok, 0)
VARDOK_IMPLEMENT_CLASS(TVFrame_QVLayoutsVOREPrint, TV_Vardok, 0)

std::mutex QVLoaderLock;
// Loaders constructed and not yet completed. ExecuteGraphicLoader holds it against kMaxQVLoaders.
// It is a plain integer changed without a lock, so nodes have to start and finish their loaders on
// one thread.
qint32 QVLoaderCount = 0;

namespace {

// The registry reads and writes of this code go below this key and differ in their section.
const QString kRegKey = QStringLiteral("ChildWindows\\GRFMAIN");

// An error's detail lines as one text, newest first.
QString ErrorText(const std::exception& e) {
  if (const auto* v = dynamic_cast<const EVardokError*>(&e)) {
    QStringList lines = v->Errors();
    std::reverse(lines.begin(), lines.end());
    return lines.join(QStringLiteral("\r\n"));
  }
  return QString::fromUtf8(e.what());
}

// Gives null for an item of another class, so it doubles as the type test in collections that mix
// folders and layouts.
template <class T>
T* ChildAs(const TV_Vardok* AList, qint32 AIndex) {
  return dynamic_cast<T*>(AList->CollectionItemClass(AIndex));
}

// Null for a node that does not hang below a quick-view tree, so callers have to test the result.
TVClass_QVLayouts* TreeOf(const TV_Vardok& ANode) {
  return static_cast<TVClass_QVLayouts*>(ANode.GetParentClass(TVClass_QVLayouts::StaticClass()));
}

// The items ordered by their keys (ignoring case, equal keys in their order), numbered
// by SortID in that order.
void SortByKeys(TV_Vardok& ACollection, const std::function<QString(const TV_Vardok&)>& AKey) {
  std::vector<std::pair<QString, TV_Vardok*>> keyed;
  for (qint32 i = 0; i < ACollection.Count(); ++i)
    if (TV_Vardok* item = ACollection.CollectionItemClass(i)) keyed.emplace_back(AKey(*item), item);
  std::stable_sort(keyed.begin(), keyed.end(),
                   [](const auto& a, const auto& b) { return a.first.compare(b.first, Qt::CaseInsensitive) < 0; });
  // Numbers start at 1. The keys "b", "A", "a" are sorted to "A", "a", "b" and their items get 1,
  // 2 and 3; "A" stays before "a" because the sort is stable.
  for (size_t i = 0; i < keyed.size(); ++i) keyed[i].second->SortID = qint32(i) + 1;
  ACollection.SortUp(false);
}

// A preparation a loader waits for, run by the thread that started the loader.
struct TQVSyncCall {
  // The thread that has to run Work; CheckQVSynchronize takes a call only when this is the current
  // thread.
  QThread* Owner = nullptr;
  std::function<void()> Work;
  // Points into the loader that posted the call. It stays valid because that loader is blocked in
  // Synchronize until Done is set.
  const std::atomic<bool>* Abandoned = nullptr;
  // Guarded by SyncMutex. Error is written before Done is set, so a loader that sees Done also
  // sees the error.
  bool Done = false;
  std::exception_ptr Error;
};

// Defined before GlobalQVLayouts, so that they outlive it: a tree freed at program end
// may still wait for its loaders.
std::mutex gSyncMutex;
std::condition_variable gSyncCond;
std::deque<std::shared_ptr<TQVSyncCall>> gSyncCalls;
std::mutex& SyncMutex() { return gSyncMutex; }
std::condition_variable& SyncCond() { return gSyncCond; }
std::deque<std::shared_ptr<TQVSyncCall>>& SyncCalls() { return gSyncCalls; }

// Call with SyncMutex held, as the queue is walked without taking the lock here.
bool HasSyncCallFor(QThread* AThread) {
  for (const auto& call : SyncCalls())
    if (call->Owner == AThread) return true;
  return false;
}

}  // namespace

std::unique_ptr<TVClass_QVLayouts> GlobalQVLayouts;

// Runs the queued calls of the current thread, oldest first, until none is left, and tells whether
// there was one. Calls for other threads stay in the queue.
bool CheckQVSynchronize() {
  bool ran = false;
  QThread* me = QThread::currentThread();
  for (;;) {
    std::shared_ptr<TQVSyncCall> call;
    {
      // The call is taken out under the lock but runs without it. Other loaders can go on posting
      // meanwhile, and a nested call of this function cannot take the same entry twice.
      const std::lock_guard<std::mutex> lock(SyncMutex());
      auto& calls = SyncCalls();
      const auto it = std::find_if(calls.begin(), calls.end(), [me](const auto& c) { return c->Owner == me; });
      if (it == calls.end()) return ran;
      call = *it;
      calls.erase(it);
    }
    // A node that is going only waits for its loader to end.
    if (!call->Abandoned || !call->Abandoned->load()) try {
        call->Work();
      } catch (...) {
        // The exception must not escape on this thread. It is handed back to the waiting loader,
        // which rethrows it in Synchronize.
        call->Error = std::current_exception();
      }
    {
      // Done changes under the mutex, so the loader cannot miss the notification between testing
      // Done and going to sleep.
      const std::lock_guard<std::mutex> lock(SyncMutex());
      call->Done = true;
    }
    ran = true;
    SyncCond().notify_all();
  }
}

// Loads one layout file into the node's graphic, which nothing else touches while the
// node is loading; the document is prepared on the thread that started the loader while
// the lock is still held. The completion runs on that thread too.
class TQVLoader : public QThread {
 public:
  // Has to be constructed on the thread that owns the node: FOwner records it, and queued calls to
  // this object are delivered there.
  TQVLoader(TVClass_Graphic* AGraphic, const QString& AFileName)
      : FGGraphic(AGraphic), FFileName(AFileName), FOwner(QThread::currentThread()) {
    ++QVLoaderCount;
  }
  void run() override {
    try {
      // One loader works at a time, whatever number of them exists. The lock stays held while
      // Synchronize waits for the owner, so the work passed to it must not take QVLoaderLock: the
      // owner would wait for this thread and this thread for the owner.
      const std::lock_guard<std::mutex> lock(QVLoaderLock);
      QString token;
      SetGlobalActionToken(true, token);
      // Ends the token before the lock is released, also on failure.
      const std::unique_ptr<QString, void (*)(QString*)> endToken(&token, [](QString* t) {
        SetGlobalActionToken(false, *t);
      });
      TVClass_Graphic* graphic = FGGraphic;
      if (!FFileName.isEmpty()) {
        graphic->LoadFromFileExt(FFileName);
        // The file is read on this thread, but the preparation is sent to the owner. This call
        // returns only after the owner has run it or skipped it for an abandoned node.
        Synchronize([graphic] { graphic->QView_PrepareGraphic(); });
      } else {
        Synchronize([graphic] { graphic->QView_CallThumbNeeded(); });
      }
    } catch (const std::exception& e) {
      // Read by LoadGraphicDone after the body has ended. A text that is not empty is what marks
      // the load as failed.
      LoadException = ErrorText(e);
    }
    {
      // Reached after a failed load too, and after QVLoaderLock has been released. WaitDraining
      // loops until it sees this flag, so no path through the body may leave it unset.
      const std::lock_guard<std::mutex> lock(SyncMutex());
      FRunEnded = true;
    }
    SyncCond().notify_all();
  }
  // On the owning thread: runs the preparations it is asked for until the loader's body
  // has ended, then waits for the thread.
  void WaitDraining() {
    // A plain wait() could block for good: this loader, or another one that holds QVLoaderLock
    // before it, may itself be waiting for the current thread to run its preparation.
    QThread* me = QThread::currentThread();
    std::unique_lock<std::mutex> lock(SyncMutex());
    while (!FRunEnded) {
      if (HasSyncCallFor(me)) {
        // CheckQVSynchronize takes the same mutex, which is not recursive, so it has to be
        // released first.
        lock.unlock();
        CheckQVSynchronize();
        lock.lock();
        continue;
      }
      // Any posted call and any ended loader wakes this wait, also those of other nodes, so the
      // loop tests both conditions again.
      SyncCond().wait(lock);
    }
    lock.unlock();
    // FRunEnded only says that the body is through; the thread itself may still be returning from
    // it.
    wait();
  }

  // Owned by the node, which must not replace or free it before the loader has ended.
  TVClass_Graphic* FGGraphic;
  QString FFileName;
  QString LoadException;
  // Set by whoever handles the end of the load first, the finished handler or FinishLoader, so
  // that QVLoaderCount is lowered once per loader.
  bool Completed = false;
  // Set when the node is being freed. Its queued preparation is then marked as done without being
  // run, which still releases the waiting loader.
  std::atomic<bool> Abandoned{false};

 private:
  // Called on the loader thread: posts the work to the owner, blocks until it is done and passes
  // on its exception.
  void Synchronize(std::function<void()> AWork) {
    auto call = std::make_shared<TQVSyncCall>();
    call->Owner = FOwner;
    call->Work = std::move(AWork);
    call->Abandoned = &Abandoned;
    {
      const std::lock_guard<std::mutex> lock(SyncMutex());
      SyncCalls().push_back(call);
    }
    // Reaches an owner that is blocked in WaitDraining, while the queued invocation reaches one
    // that is in its event loop. Whichever comes second finds the call already taken and does
    // nothing for it.
    SyncCond().notify_all();
    // This object lives on the owning thread, so the call runs from its event loop.
    QMetaObject::invokeMethod(this, [] { CheckQVSynchronize(); }, Qt::QueuedConnection);
    std::unique_lock<std::mutex> lock(SyncMutex());
    SyncCond().wait(lock, [&call] { return call->Done; });
    // Rethrown on the loader thread, where run turns a std::exception into LoadException, so a
    // failed preparation counts as a failed load.
    if (call->Error) std::rethrow_exception(call->Error);
  }
  QThread* FOwner;
  // Guarded by SyncMutex; the condition WaitDraining waits for.
  bool FRunEnded = false;
};

// ---- Configuration ------------------------------------------------------------------------------

void TVClass_QVLayoutsConfig::InitProperties() {
  inherited::InitProperties();
  InitVardokClass<TVClass_StringList>(1, 1);
  // The folder of the system configuration is the initial entry. Without a configuration the list
  // starts empty.
  if (InitVardokClass<TVClass_StringList>(2, 2) && VardokConfig && VardokConfig->ConfigSystem())
    LayoutFolders()->AddString(VardokConfig->ConfigSystem()->LayoutFolder());
}

TVClass_StringList* TVClass_QVLayoutsConfig::LayoutLists() const { return GetObjectAs<TVClass_StringList>(1); }
TVClass_StringList* TVClass_QVLayoutsConfig::LayoutFolders() const { return GetObjectAs<TVClass_StringList>(2); }

// A full save writes both lists and the last layout below "QVLayoutOptions"; the other option
// writes just the last layout and the full-screen mode, below "LayoutList". REGRestore must be
// called with the same option to find them again.
void TVClass_QVLayoutsConfig::REGSave(QVLConfigRegOption AOption) {
  if (VardokConfig) {
    // Entries that come from the system configuration are taken out, so they are not stored as the
    // user's own. The lists in memory lack them afterwards, until REGRestore adds them again.
    for (const QString& f : VardokConfig->SystemLayoutFolders) LayoutFolders()->DeleteString(f, true);
    for (const QString& l : VardokConfig->SystemLayoutLists) LayoutLists()->DeleteString(l, true);
  }
  const QString section = AOption == CRG_FullSave ? QStringLiteral("QVLayoutOptions") : QStringLiteral("LayoutList");
  if (AOption == CRG_FullSave) {
    // An empty list clears its section instead of writing nothing, so the entries of an earlier
    // save do not stay behind.
    auto write = [](const QString& ASection, const TVClass_StringList* AList) {
      if (AList->StringCount() == 0)
        RegClearSection(kRegKey, ASection);
      else
        RegWriteStringList(kRegKey, ASection, QStringLiteral("E"), AList->Strings());
    };
    write(QStringLiteral("QVLayoutLists"), LayoutLists());
    write(QStringLiteral("QVLayoutFolders"), LayoutFolders());
  }
  RegWriteString(kRegKey, section, QStringLiteral("QVLastLayoutList"), LastLayoutList);
  RegWriteString(kRegKey, section, QStringLiteral("QVLastLayoutParent"), LastLayoutParent);
  RegWriteString(kRegKey, section, QStringLiteral("QVLastLayout"), LastLayout);
  RegWriteInteger(kRegKey, section, QStringLiteral("QVFullScreenMode"), AutoFullScreenType);
}

void TVClass_QVLayoutsConfig::REGRestore(QVLConfigRegOption AOption) {
  // The pointer belongs to the nodes of the former tree. It is set again while nodes are built,
  // when one of them matches the texts read below.
  LastLayoutObject = nullptr;
  const QString section = AOption == CRG_FullSave ? QStringLiteral("QVLayoutOptions") : QStringLiteral("LayoutList");
  if (AOption == CRG_FullSave) {
    auto read = [](const QString& ASection, TVClass_StringList* AList) {
      // A missing section leaves the list as it is, so the folder entered by InitProperties
      // survives when nothing was stored yet.
      if (!RegSectionExists(kRegKey, ASection)) return;
      QStringList lines;
      RegReadStringList(kRegKey, ASection, QStringLiteral("E"), lines, 100);
      // The text ends with a line break after its last entry: "a" and "b" become "a\r\nb\r\n". No
      // entries give an empty text, not one empty line.
      AList->SetText(lines.isEmpty() ? QString() : lines.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n"));
    };
    read(QStringLiteral("QVLayoutLists"), LayoutLists());
    read(QStringLiteral("QVLayoutFolders"), LayoutFolders());
  }
  LastLayoutList = RegReadString(kRegKey, section, QStringLiteral("QVLastLayoutList"), QString());
  LastLayoutParent = RegReadString(kRegKey, section, QStringLiteral("QVLastLayoutParent"), QString());
  LastLayout = RegReadString(kRegKey, section, QStringLiteral("QVLastLayout"), QString());
  const qint32 mode = RegReadInteger(kRegKey, section, QStringLiteral("QVFullScreenMode"), 3);
  // A stored value outside 0 to 3, such as 7, leaves the current mode unchanged instead of being
  // cast to the enumeration; a missing value was read as 3.
  if (mode >= 0 && mode <= 3) AutoFullScreenType = QVLConfigAutoFullScreenType(mode);
  if (VardokConfig) {
    // System entries join the lists only if their file or folder exists now and the list does not
    // hold them yet, so repeated restores add no duplicates.
    for (const QString& l : VardokConfig->SystemLayoutLists)
      if (QFileInfo(l).isFile() && !LayoutLists()->HasString(l, true)) LayoutLists()->AddString(l);
    for (const QString& f : VardokConfig->SystemLayoutFolders)
      if (QFileInfo(f).isDir() && !LayoutFolders()->HasString(f, true)) LayoutFolders()->AddString(f);
  }
}

// Remembers the node in two ways: as a pointer for the present tree, and as three texts by which
// the same layout is found after the tree has been built anew.
void TVClass_QVLayoutsConfig::MerkeLastLayout(TVClass_QVLayout* ANode) {
  LastLayoutObject = ANode;
  // Null drops only the pointer; the texts stay and can still find the layout later.
  if (!ANode) return;
  // Nodes of disk folders and of collections come here. The empty list name is the mark by which
  // AddFolderContents knows that LastLayout is a file name.
  if (!ANode->FParentVLL) {
    LastLayoutList.clear();
    LastLayoutParent.clear();
    LastLayout = ANode->FileName;
    return;
  }
  LastLayoutList = ANode->FParentVLL->GetClassFileName();
  const auto* parent =
      static_cast<const TVClass_QVLayoutFolder*>(ANode->GetParentClass(TVClass_QVLayoutFolder::StaticClass()));
  // Stays empty for a node of the all-layouts folder, which is also the parent key
  // AddLayoutListFolder passes for that folder. A node of the report "Monthly" gets
  // "REPORT:Monthly".
  LastLayoutParent.clear();
  if (parent && parent->LayoutFolderType == qvlft_report)
    LastLayoutParent = QStringLiteral("REPORT:") + parent->FolderName();
  else if (parent && parent->LayoutFolderType == qvlft_group)
    LastLayoutParent = QStringLiteral("GROUP:") + parent->FolderName();
  LastLayout = ANode->GetUserClassName();
}

bool TVClass_QVLayoutsConfig::IsListFromIniFile(const QString& AName) const {
  return VardokConfig && VardokConfig->SystemLayoutLists.contains(AName, Qt::CaseInsensitive);
}

bool TVClass_QVLayoutsConfig::IsFolderFromIniFile(const QString& AName) const {
  return VardokConfig && VardokConfig->SystemLayoutFolders.contains(AName, Qt::CaseInsensitive);
}

// ---- Folders ------------------------------------------------------------------------------------

void TVClass_QVLayoutFolderObjects::GetCollectionClassInfo(TCollectionOptions& CollectionOptions) const {
  inherited::GetCollectionClassInfo(CollectionOptions);
  // Folders and layouts lie side by side in this collection, so the item class is their common
  // base.
  CollectionOptions.CollectionClass = TV_Vardok::StaticClass();
}

// Looks at the direct children, not into subfolders, and returns the first match. The name
// compared is the shown one, which for a layout file may come from its graphic.
TVClass_QVLayout* TVClass_QVLayoutFolderObjects::FindChildLayout(const QString& ALayoutName) const {
  for (qint32 i = 0; i < Count(); ++i)
    if (auto* l = ChildAs<TVClass_QVLayout>(this, i); l && l->GetUserClassName().compare(ALayoutName, Qt::CaseInsensitive) == 0)
      return l;
  return nullptr;
}

// Appends to the caller's list without clearing it, but resets both flags. A layout that is still
// loading or has no graphic counts for AHasSFrame, as HasMFrame answers false for it.
void TVClass_QVLayoutFolderObjects::AddLayoutsToList(QList<TVClass_QVLayout*>& AList, bool& AHasMFrame,
                                                     bool& AHasSFrame) const {
  AHasMFrame = AHasSFrame = false;
  for (qint32 i = 0; i < Count(); ++i)
    if (auto* l = ChildAs<TVClass_QVLayout>(this, i)) {
      AList.append(l);
      (l->HasMFrame() ? AHasMFrame : AHasSFrame) = true;
    }
}

void TVClass_QVLayoutFolder::InitProperties() {
  inherited::InitProperties();
  InitProperty<TV_PropertyString>(1);
  InitVardokClass<TVClass_QVLayoutFolderObjects>(2, 2);
}

void TVClass_QVLayoutFolder::CreateRuntimeData() {
  inherited::CreateRuntimeData();
  // Report, group and all-layouts folders keep the empty source name and share its
  // option, which every new folder sets; written only when it differs, as every
  // registry write replaces the file.
  if (RegReadInteger(kRegKey, GetOptionsSection(), QStringLiteral("ImmediateCalculate"), 0) != 1)
    SetImmediateCalculate(true);
}

// Separators in the source name would nest the section further, so they are replaced:
// "D:\Plots\Wells" gives the last part "D:_Plots_Wells".
QString TVClass_QVLayoutFolder::GetOptionsSection() const {
  QString source = SourceName;
  source.replace(u'\\', u'_').replace(u'/', u'_');
  return QStringLiteral("QVLayoutOptions\\FolderOptions\\") + source;
}

bool TVClass_QVLayoutFolder::ImmediateCalculate() const {
  return RegReadBool(kRegKey, GetOptionsSection(), QStringLiteral("ImmediateCalculate"), true);
}

void TVClass_QVLayoutFolder::SetImmediateCalculate(bool AValue) {
  RegWriteBool(kRegKey, GetOptionsSection(), QStringLiteral("ImmediateCalculate"), AValue);
}

TV_VardokClass TVClass_QVLayoutFolder::GetFrameClass(TV_Vardok* ReferenzType) const {
  if (const TVClass_QVLayouts* tree = TreeOf(*this); tree && tree->ShowVOREPrintLayouts)
    return TVFrame_QVLayoutsVOREPrint::StaticClass();
  return inherited::GetFrameClass(ReferenzType);
}

QString TVClass_QVLayoutFolder::GetUserClassName() const {
  // Trailing separators go first, otherwise the last part would be empty: "D:/Plots/Wells/"
  // becomes "D:/Plots/Wells" and then "Wells". A name without a separator is returned whole.
  QString name = FolderName();
  while (name.endsWith(u'/') || name.endsWith(u'\\')) name.chop(1);
  const qsizetype cut = std::max(name.lastIndexOf(u'/'), name.lastIndexOf(u'\\'));
  return cut < 0 ? name : name.mid(cut + 1);
}

qint32 TVClass_QVLayoutFolder::GetImageIndex() const {
  // A value of -1 means that no special image was set and the folder type decides.
  if (SpecialImageIndex != -1) return SpecialImageIndex;
  return LayoutFolderType == qvlft_LayoutList ? 144 : LayoutFolderType == qvlft_report ? 266 : 129;
}

// Searches depth first through the subfolders. File names are compared as texts ignoring case, so
// a relative name does not match the absolute name of the same file.
TVClass_QVLayout* TVClass_QVLayoutFolder::FindLayoutFile(const QString& AFileName) const {
  const TVClass_QVLayoutFolderObjects* children = FolderObjects();
  for (qint32 i = 0; i < children->Count(); ++i) {
    if (auto* l = ChildAs<TVClass_QVLayout>(children, i);
        l && l->FileName.compare(AFileName, Qt::CaseInsensitive) == 0)
      return l;
    if (auto* f = ChildAs<TVClass_QVLayoutFolder>(children, i))
      if (TVClass_QVLayout* found = f->FindLayoutFile(AFileName)) return found;
  }
  return nullptr;
}

TVClass_QVLayout* TVClass_QVLayoutFolder::FindLayoutListLayout(const QString& AKey,
                                                              TVClass_QVLayoutFolder*& AParentReport) const {
  AParentReport = nullptr;
  const bool report = AKey.startsWith(QStringLiteral("REPORT:"), Qt::CaseInsensitive);
  const bool layout = AKey.startsWith(QStringLiteral("LAYOUT:"), Qt::CaseInsensitive);
  // Both prefixes are seven characters long, so "REPORT:Monthly" leaves "Monthly". A key with
  // neither prefix matches nothing below and ends in null.
  const QString name = AKey.mid(7);
  const TVClass_QVLayoutFolderObjects* children = FolderObjects();
  for (qint32 i = 0; i < children->Count(); ++i) {
    auto* f = ChildAs<TVClass_QVLayoutFolder>(children, i);
    if (!f) continue;
    if (report && f->LayoutFolderType == qvlft_report && f->FolderName().compare(name, Qt::CaseInsensitive) == 0) {
      AParentReport = f;
      // A report stands for its first layout. An empty report gives null although AParentReport is
      // set, so callers must look at the result and not just at the report.
      return f->FolderObjects()->Count() > 0 ? ChildAs<TVClass_QVLayout>(f->FolderObjects(), 0) : nullptr;
    }
    // Single layouts are looked up in the all-layouts folder, since the same layout may appear in
    // several reports and groups.
    if (layout && f->LayoutFolderType == qvlft_allLayouts) return f->FolderObjects()->FindChildLayout(name);
  }
  return nullptr;
}

TVClass_QVLayoutFolder* TVClass_QVLayoutFolder::FindFolder(const QString& AFolderName) {
  // Both names get a trailing delimiter before the comparison, so "D:/Plots" and "D:/Plots/" are
  // the same folder. The folder itself is tested before its children.
  if (IncludeTrailingPathDelimiter(FolderName()).compare(IncludeTrailingPathDelimiter(AFolderName), Qt::CaseInsensitive) == 0)
    return this;
  const TVClass_QVLayoutFolderObjects* children = FolderObjects();
  for (qint32 i = 0; i < children->Count(); ++i)
    if (auto* f = ChildAs<TVClass_QVLayoutFolder>(children, i))
      if (TVClass_QVLayoutFolder* found = f->FindFolder(AFolderName)) return found;
  return nullptr;
}

// A layout at any depth counts; a folder that holds nothing but empty subfolders has none.
bool TVClass_QVLayoutFolder::HasLayouts() const {
  const TVClass_QVLayoutFolderObjects* children = FolderObjects();
  for (qint32 i = 0; i < children->Count(); ++i) {
    if (ChildAs<TVClass_QVLayout>(children, i)) return true;
    if (auto* f = ChildAs<TVClass_QVLayoutFolder>(children, i); f && f->HasLayouts()) return true;
  }
  return false;
}

void TVClass_QVLayoutFolder::RemoveEmptyFolders() {
  TVClass_QVLayoutFolderObjects* children = FolderObjects();
  for (qint32 i = 0; i < children->Count();) {
    if (auto* f = ChildAs<TVClass_QVLayoutFolder>(children, i)) {
      if (!f->HasLayouts()) {
        // The next child moves to index i, so the index is not raised; raising it would pass over
        // that child.
        children->AtFree(i);
        continue;
      }
      // This folder stays because a layout lies somewhere in it, but it may still hold other
      // branches without one.
      f->RemoveEmptyFolders();
    }
    ++i;
  }
}

void TVClass_QVLayoutFolder::ResortFolderObjects() {
  // The leading letter puts folders before layouts: a folder "Wells" sorts as "AWells", a layout
  // "Cross" as "ZCross".
  SortByKeys(*FolderObjects(), [](const TV_Vardok& AItem) {
    return (dynamic_cast<const TVClass_QVLayoutFolder*>(&AItem) ? u'A' : u'Z') + AItem.GetUserClassName();
  });
}

void TVClass_QVLayoutFolder::PrepareLayouts() {
  TVClass_QVLayoutFolderObjects* children = FolderObjects();
  for (qint32 i = 0; i < children->Count(); ++i) {
    // Layouts of disk folders are left out, as a loader reads their files later. A node already
    // calculated keeps its graphic, so repeated calls do no work twice.
    if (auto* l = ChildAs<TVClass_QVLayout>(children, i); l && (l->FParentVLL || l->FParentVLC) && !l->GGraphicCalculated)
      l->PrepareQVGraphic();
    if (auto* f = ChildAs<TVClass_QVLayoutFolder>(children, i)) f->PrepareLayouts();
  }
}

void TVClass_QVLayoutFolder::CheckLayoutSnippets(const QString& AAbsoluteName) {
  TVClass_QVLayoutFolderObjects* children = FolderObjects();
  for (qint32 i = 0; i < children->Count(); ++i) {
    if (auto* l = ChildAs<TVClass_QVLayout>(children, i)) {
      // A graphic that a loader fills is checked once it is loaded.
      l->FinishLoader();
      if (l->GGraphic) l->GGraphic->LAYOUTSNIPPETS_CheckChanges(AAbsoluteName, true);
    }
    if (auto* f = ChildAs<TVClass_QVLayoutFolder>(children, i)) f->CheckLayoutSnippets(AAbsoluteName);
  }
}

void TVClass_QVLayoutFolder::AddVOREFormatLayouts(bool ACurrentMapView) {
  // Rows 1 to 5 of the standard sheets are A4 to A0.
  for (qint32 row = 1; row <= 5; ++row) {
    const TStandardSheet& sheet = StandardSheets()[row];
    const QString name = QString::fromLatin1(sheet.Name) + u' ';
    // Two nodes per sheet, portrait first, so the five rows give ten. Landscape swaps the sides: a
    // sheet stored as 210 by 297 becomes 297 by 210.
    for (const bool landscape : {false, true}) {
      auto* node = FolderObjects()->AddClassToCollection<TVClass_QVLayout>();
      node->GGraphic = TVClass_Graphic::CreateRoot();
      node->GGraphic->VORE_PrepareFormatLayout(landscape ? sheet.Height : sheet.Width,
                                               landscape ? sheet.Width : sheet.Height, landscape,
                                               name + GetMsgText(landscape ? 1053 : 1052), ACurrentMapView);
    }
  }
}

QString TVClass_QVLayoutFolder::GetThumbPreviewText() const {
  QString text;
  const TVClass_QVLayoutFolderObjects* children = FolderObjects();
  for (qint32 i = 0; i < children->Count(); ++i) {
    const TV_Vardok* child = children->CollectionItemClass(i);
    QString name = child ? child->GetUserClassName() : QString();
    // Longer names are cut to 40 characters before the dots, so a name takes up at most 43.
    if (name.size() > 40) name = name.left(40) + QStringLiteral("...");
    text += QStringLiteral(" - ") + name + QStringLiteral("\r\n");
  }
  return text;
}

void TVClass_QVLayoutFolders::InitProperties() {
  inherited::InitProperties();
  LoadClassCollection(TVClass_QVLayoutFolder::StaticClass());
}

void TVClass_QVLayoutFolders::GetCollectionClassInfo(TCollectionOptions& CollectionOptions) const {
  inherited::GetCollectionClassInfo(CollectionOptions);
  CollectionOptions.CollectionClass = TVClass_QVLayoutFolder::StaticClass();
}

TVClass_QVLayoutFolder* TVClass_QVLayoutFolders::Folder(qint32 AIndex) const {
  return ChildAs<TVClass_QVLayoutFolder>(this, AIndex);
}

// ---- Layout nodes -------------------------------------------------------------------------------

void TVClass_QVLayout::CreateRuntimeData() {
  inherited::CreateRuntimeData();
  // The finished handler of a loader holds this weakly. It can run after the node is gone and
  // learns from it whether the node may still be touched.
  FAlive = std::make_shared<bool>(true);
  PageStartsAtPerObject = TVClass_IDList::CreateRoot();
}

void TVClass_QVLayout::FreeRuntimeData() {
  // Goes first: the loader's finished signal is queued and may be handled after this node has been
  // freed. The handler then only lowers the count and frees the thread.
  FAlive.reset();
  // The loader fills this node's graphic: it ends first. Its preparation is skipped,
  // and the preparations other loaders wait for run while this thread waits.
  if (FLoader) {
    FLoader->Abandoned = true;
    FLoader->WaitDraining();
  }
  QVListItemTimer.reset();
  GGraphic.reset();
  PageStartsAtPerObject.reset();
  inherited::FreeRuntimeData();
}

QString TVClass_QVLayout::GetUserClassName() const {
  // The names are tried in this order: description of the node's graphic, description in the
  // layout list, file name without extension. A file "D:/Plots/Wells.VLO" can therefore be shown
  // as "Wells" first and under its description once it is loaded.
  if (GGraphic && !GGraphic->Description().isEmpty()) return GGraphic->Description();
  if (FParentVLL) {
    const TVClass_Graphic* layout = FParentVLL->GetLayoutByLListID(LayoutListID, false);
    return layout && !layout->Description().isEmpty() ? layout->Description() : QStringLiteral("???");
  }
  return ExtractFileNameNoExt(FileName);
}

TV_VardokClass TVClass_QVLayout::GetFrameClass(TV_Vardok* ReferenzType) const {
  // GGraphic is null after a failed load or preparation, and that is what selects the error frame.
  if (!GGraphic) return TVFrame_QVErrorLayout::StaticClass();
  if (IsVOREPrintLayout()) return TVFrame_VORE_PrintLayout::StaticClass();
  return inherited::GetFrameClass(ReferenzType);
}

QString TVClass_QVLayout::GetFrameMainCaption() const { return GetMsgText(IsVOREPrintLayout() ? 4192 : 3513); }

QString TVClass_QVLayout::GetFrameMainHint() const {
  if (IsVOREPrintLayout()) return QString();
  return StrWrapLines(GetMsgText(3690) + u' ' + GetMsgText(3691), 60);
}

void TVClass_QVLayout::BeforeLeaveNode() {
  if (IsVOREPrintLayout()) return;
  // A graphic that a loader fills has no objects yet.
  if (GGraphic && !InGraphicLoader) GGraphic->DATA_ClearObjects();
  ManualDataCalculated = false;
}

// Sets GGraphicCalculated also without a graphic, so the node counts as finished. An exception
// from the preparation leaves the flag untouched.
void TVClass_QVLayout::PrepareGraphicForQV() {
  if (GGraphic) GGraphic->QView_PrepareGraphic();
  SingleFrameCount = GGraphic ? GGraphic->SingleFrameCount() : 0;
  GGraphicCalculated = true;
}

void TVClass_QVLayout::PrepareQVGraphic() {
  // The graphic of a running load is the loader's until it ends.
  FinishLoader();
  // The former graphic is dropped and the flag cleared, so a node of a disk folder can be loaded
  // again from its file.
  GGraphic = TVClass_Graphic::CreateRoot();
  GGraphicCalculated = false;
  try {
    if (FParentVLL) {
      // The node works on its own graphic, filled from the one in the list, so calculating the
      // quick view does not change the graphic that is saved with the list.
      if (const TVClass_Graphic* layout = FParentVLL->GetLayoutByLListID(LayoutListID, false))
        GGraphic->AssignClass(layout);
      GGraphic->QVLayoutList = FParentVLL;
      PrepareGraphicForQV();
    } else if (FParentVLC) {
      if (PLLGraphic) GGraphic->AssignClass(PLLGraphic);
      PrepareGraphicForQV();
    }
    // A folder layout stays empty until a loader reads its file.
  } catch (const std::exception& e) {
    // GGraphicCalculated stays false here, so GraphicNeeded tries the preparation again at its
    // next call. A failed file load, by contrast, counts as calculated.
    GGraphic.reset();
    LoadException = ErrorText(e);
  }
}

// Returns 0 when there is nothing to load, 1 when a load is running or waits for a free loader,
// and 2 when a loader was started now.
qint32 TVClass_QVLayout::ExecuteGraphicLoader(void* AListItem) {
  // List and collection layouts come from their loaded list, never from a file.
  if (GGraphicCalculated || FParentVLL || FParentVLC) return 0;
  // Null keeps the item remembered earlier, which is what a retry from the timer relies on.
  if (AListItem) QVListItem = AListItem;
  if (InGraphicLoader) return 1;
  if (QVLoaderCount >= kMaxQVLoaders) {
    // While the limit is reached, one timer per node asks again at intervals, however often the
    // node is requested. StartLoader removes it.
    if (!QVListItemTimer) {
      QVListItemTimer = std::make_unique<QTimer>();
      QVListItemTimer->setInterval(kQVLoaderRetryMs);
      QObject::connect(QVListItemTimer.get(), &QTimer::timeout, QVListItemTimer.get(), [this] { QVListItemTimerHit(); });
      QVListItemTimer->start();
    }
    return 1;
  }
  StartLoader();
  return 2;
}

void TVClass_QVLayout::StartLoader() {
  // A failed load has reset the graphic, and the loader needs one to fill.
  if (!GGraphic) GGraphic = TVClass_Graphic::CreateRoot();
  // Set before the thread runs: methods such as HasMFrame and ThumbNeeded keep away from the
  // graphic while this is true.
  InGraphicLoader = true;
  QVListItemTimer.reset();
  // The loader is freed by its own finished handler and not by the node, which may be gone by
  // then.
  auto* loader = new TQVLoader(GGraphic.get(), FileName);
  FLoader = loader;
  const std::weak_ptr<bool> alive = FAlive;
  // Bound before the thread runs; queued onto the thread that owns the node.
  QObject::connect(loader, &QThread::finished, loader, [this, loader, alive] {
    // Completed is already set when FinishLoader took the result before this queued signal
    // arrived; then just the thread is left to be freed.
    if (!loader->Completed) {
      if (alive.lock()) {
        LoadGraphicDone(loader);
      } else {
        // The node is gone, so LoadGraphicDone cannot be called on it and the count is lowered
        // here.
        loader->Completed = true;
        --QVLoaderCount;
      }
    }
    // The thread still returns from its body after the signal; it is freed once it has.
    loader->wait();
    loader->deleteLater();
  }, Qt::QueuedConnection);
  loader->start();
}

void TVClass_QVLayout::QVListItemTimerHit() { ExecuteGraphicLoader(nullptr); }

// Takes over the result on the owning thread. Called by the finished handler or by FinishLoader,
// and whichever comes second has no effect.
void TVClass_QVLayout::LoadGraphicDone(TQVLoader* ALoader) {
  if (!ALoader || ALoader->Completed || ALoader != FLoader) return;
  // Set before anything else, so the finished signal still in the event queue does not count this
  // loader again.
  ALoader->Completed = true;
  FLoader = nullptr;
  --QVLoaderCount;
  if (!ALoader->LoadException.isEmpty()) {
    // A partly filled graphic is not kept; the null graphic leads to the error frame, which has
    // LoadException for its text.
    GGraphic.reset();
    LoadException = ALoader->LoadException;
  } else {
    SingleFrameCount = GGraphic ? GGraphic->SingleFrameCount() : 0;
  }
  // Set after a failure too, so ExecuteGraphicLoader and GraphicNeeded do not read a broken file
  // again at each request.
  GGraphicCalculated = true;
  InGraphicLoader = false;
  QVListItemTimer.reset();
  if (QVListItem) {
    ListItemCaption = QStringLiteral("_");
    QVListItem = nullptr;
  }
}

// Brings a running load to its end before returning, without waiting for the event loop. Needed
// before GGraphic is replaced, as the loader writes into the graphic it was given. Has to be
// called on the thread that started the loader.
void TVClass_QVLayout::FinishLoader() {
  if (!FLoader) return;
  TQVLoader* loader = FLoader;
  loader->WaitDraining();
  LoadGraphicDone(loader);
}

// Returns true when this call did the work, even if it failed; whether there is a graphic shows in
// GGraphic. False means that nothing was left to do.
bool TVClass_QVLayout::GraphicNeeded() {
  if (GGraphicCalculated) return false;
  if (FParentVLL || FParentVLC) {
    PrepareQVGraphic();
    return true;
  }
  // The caller needs the result now, so a loader is started whatever QVLoaderCount says, and a
  // running one is used instead of a second.
  if (!FLoader) StartLoader();
  FinishLoader();
  return true;
}

bool TVClass_QVLayout::IsVOREPrintLayout() const {
  const TVClass_QVLayouts* tree = TreeOf(*this);
  return tree && tree->ShowVOREPrintLayouts;
}

// Answers false during a load, as the graphic then belongs to the loader thread.
bool TVClass_QVLayout::HasMFrame() const { return GGraphic && !InGraphicLoader && GGraphic->HasMFrames(); }

bool TVClass_QVLayout::ImmediateCalculate() const {
  const TVClass_QVLayouts* tree = TreeOf(*this);
  if (!tree) return true;
  // A list layout asks the root folder of its list, because the report, group and all-layouts
  // folders below it have no source name of their own. Other layouts ask the folder they lie in.
  const TVClass_QVLayoutFolder* folder =
      FParentVLL ? tree->FindARootFolder(qvlft_LayoutList, FParentVLL->GetClassFileName())
                 : static_cast<const TVClass_QVLayoutFolder*>(GetParentClass(TVClass_QVLayoutFolder::StaticClass()));
  return folder ? folder->ImmediateCalculate() : true;
}

QImage TVClass_QVLayout::ThumbNeeded() {
  // While the node's own graphic is loading or missing, the layout in the list supplies the thumb;
  // a node without one gets a null image.
  if (GGraphic && !InGraphicLoader) return GGraphic->QView_ThumbNeeded();
  if (PLLGraphic) return PLLGraphic->QView_ThumbNeeded();
  return QImage();
}

void TVClass_QVLayout::CreateRealTimeThumb() {
  if (GGraphic && !InGraphicLoader) GGraphic->QView_CreateThumb();
}

void TVClass_QVLayout::RedrawAllMFrameDataSequences() {
  if (GGraphic && !InGraphicLoader) GGraphic->QView_RedrawAllMFrameDataSequences();
}

void TVClass_QVLayout::SetParentLayoutList(TVClass_LayoutList* AList) { FParentVLL = AList; }

void TVClass_QVLayout::SetParentLayoutList(TVClass_LayoutReferenceList* ACollection) { FParentVLC = ACollection; }

// Builds the text that COMLayoutNeeded resolves again. The third layout of the report "Monthly"
// gives "REPORT:Monthly|" and the list file, and so leads back to the report and its first layout.
QString TVClass_QVLayout::GetCOMParameter() const {
  if (!FParentVLL) return FileName;
  const auto* parent = static_cast<const TVClass_QVLayoutFolder*>(GetParentClass(TVClass_QVLayoutFolder::StaticClass()));
  if (!parent) return QString();
  if (parent->LayoutFolderType == qvlft_report)
    return QStringLiteral("REPORT:") + parent->FolderName() + u'|' + FParentVLL->GetClassFileName();
  // Layouts shown in a group take this form as well, since COMLayoutNeeded knows no key for
  // groups.
  return QStringLiteral("LAYOUT:") + GetUserClassName() + u'|' + FParentVLL->GetClassFileName();
}

TVClass_QVLayoutFolder* TVClass_QVLayout::GetSaveAsFolder() const {
  // A new layout of a list goes to the list's all-layouts folder, even if the source node lies in
  // a report or group. A list that is no longer in the tree gives null.
  if (FParentVLL) {
    const auto* tree = static_cast<const TVClass_QVLayouts*>(GetParentClass(TVClass_QVLayouts::StaticClass()));
    TVClass_QVLayoutFolder* root =
        tree ? tree->FindARootFolder(qvlft_LayoutList, FParentVLL->GetClassFileName()) : nullptr;
    if (!root) return nullptr;
    for (qint32 i = 0; i < root->FolderObjects()->Count(); ++i)
      if (auto* f = ChildAs<TVClass_QVLayoutFolder>(root->FolderObjects(), i); f && f->LayoutFolderType == qvlft_allLayouts)
        return f;
    return nullptr;
  }
  return static_cast<TVClass_QVLayoutFolder*>(GetParentClass(TVClass_QVLayoutFolder::StaticClass()));
}

// The new file lies beside the present one: "D:/Plots/Wells.VLO" and the name "Copy" give
// "Copy.VLO" in "D:/Plots".
QString TVClass_QVLayout::GetSaveAsNewFileName(const QString& ANewName) const {
  return IncludeTrailingPathDelimiter(ExtractFilePath(FileName)) + MakeValidFileName(ANewName) + QStringLiteral(".VLO");
}

bool TVClass_QVLayout::HasSaveAsNewName(const QString& ANewName) const {
  const TVClass_QVLayoutFolder* folder = GetSaveAsFolder();
  // The names shown for the nodes of the target folder decide, not the files on disk.
  return folder && folder->FolderObjects()->FindChildLayout(ANewName);
}

void TVClass_QVLayout::SaveQVWork(TVClass_Graphic& ASourceGraphic, bool ARefreshGraphic) {
  // The source is changed for the save: it is written as a layout, without selection and without
  // the quick-layout mark.
  ASourceGraphic.SetIsLayout(true);
  ASourceGraphic.G4_ResetAllSelection();
  ASourceGraphic.SetIsQuickLayout(false);
  try {
    if (FParentVLL) {
      TVClass_Graphic* layout = FParentVLL->GetLayoutByLListID(LayoutListID, false);
      // The list no longer holds a layout with this node's id; nothing has been written at this
      // point.
      if (!layout) throw EVardokError::CreateStr(QStringLiteral("IERR:LayoutListID"));
      // The layout inside the list is overwritten in memory first, then the whole list file is
      // written.
      layout->AssignClass(&ASourceGraphic);
      FParentVLL->SaveToFileExt(FParentVLL->GetClassFileName());
    } else {
      ASourceGraphic.SaveToFile(FileName);
    }
    if (ARefreshGraphic) {
      // A loader still running would go on filling the graphic that is replaced next.
      FinishLoader();
      GGraphic = TVClass_Graphic::CreateRoot();
      GGraphic->AssignClass(&ASourceGraphic);
      if (FParentVLL) GGraphic->QVLayoutList = FParentVLL;
      PrepareGraphicForQV();
      // The other nodes of the list layout take the saved one too.
      if (FParentVLL && GlobalQVLayouts) GlobalQVLayouts->CheckRefreshLayoutListLayout(*this);
    }
  } catch (...) {
    // The node's graphic gets its quick-layout mark after a failed save as well; the error then
    // goes on to the caller.
    if (GGraphic) GGraphic->SetIsQuickLayout(true);
    throw;
  }
  if (GGraphic) GGraphic->SetIsQuickLayout(true);
  ASourceGraphic.IsBadGraph = ASourceGraphic.IsBadQVCGraph = false;
}

TVClass_QVLayout* TVClass_QVLayout::SaveQVWorkAs(TVClass_Graphic& ASourceGraphic, const QString& ANewName) {
  TVClass_QVLayoutFolder* folder = GetSaveAsFolder();
  // Left before the source graphic is touched, so a null result means that nothing was changed or
  // saved.
  if (!folder) return nullptr;
  ASourceGraphic.SetIsLayout(true);
  ASourceGraphic.SetIsQuickLayout(false);
  ASourceGraphic.G4_ResetAllSelection();
  // Set before the save, so the stored layout and the new node carry the new name.
  ASourceGraphic.SetDescription(ANewName);
  qint32 newID = -1;
  QString newFile;
  if (FParentVLL) {
    newID = FParentVLL->AddLayout(ASourceGraphic);
    FParentVLL->SaveToFileExt(FParentVLL->GetClassFileName());
  } else {
    newFile = GetSaveAsNewFileName(ANewName);
    ASourceGraphic.SaveToFile(newFile);
  }
  // The node is added only after the save went through; an exception above leaves the tree without
  // a new node.
  auto* node = folder->FolderObjects()->AddClassToCollection<TVClass_QVLayout>();
  node->GGraphic = TVClass_Graphic::CreateRoot();
  node->GGraphic->AssignClass(&ASourceGraphic);
  if (FParentVLL) {
    node->FParentVLL = FParentVLL;
    // Nodes of a list are tied to their layout by this id, so CheckRefreshLayoutListLayout finds
    // the new one in the same way as the others.
    node->LayoutListID = newID;
    node->PLLGraphic = FParentVLL->GetLayoutByLListID(newID, false);
    node->GGraphic->SetLListID(quint16(newID));
    node->GGraphic->QVLayoutList = FParentVLL;
  } else {
    node->FileName = newFile;
  }
  node->PrepareGraphicForQV();
  folder->ResortFolderObjects();
  ASourceGraphic.IsBadGraph = ASourceGraphic.IsBadQVCGraph = false;
  if (TVClass_QVLayouts* tree = TreeOf(*this)) tree->Config()->MerkeLastLayout(node);
  return node;
}

// ---- The tree -----------------------------------------------------------------------------------

void TVClass_QVLayouts::InitProperties() {
  inherited::InitProperties();
  InitVardokClass<TVClass_QVLayoutsConfig>(1, 1);
  InitVardokClass<TVClass_LayoutLists>(2, 2);
  InitVardokClass<TVClass_QVLayoutFolders>(3, 3);
  InitVardokClass<TVClass_VQResult>(4, 4);
}

void TVClass_QVLayouts::CreateRuntimeData() {
  inherited::CreateRuntimeData();
  FRuntimeVLCs = TVClass_LayoutReferenceLists::CreateRoot();
}

void TVClass_QVLayouts::FreeRuntimeData() {
  // The nodes point into the collections: they go first.
  if (TVClass_QVLayoutFolders* roots = LayoutFolders()) roots->FreeAll();
  FRuntimeVLCs.reset();
  inherited::FreeRuntimeData();
}

TVClass_LayoutLists* TVClass_QVLayouts::LayoutLists() const { return GetObjectAs<TVClass_LayoutLists>(2); }

TVClass_VQResult* TVClass_QVLayouts::VOMObjects() const { return GetObjectAs<TVClass_VQResult>(4); }

QString TVClass_QVLayouts::GetUserClassName() const { return GetMsgText(ShowFavouredLayouts ? 1058 : 3511); }

TV_VardokClass TVClass_QVLayouts::GetFrameClass(TV_Vardok* ReferenzType) const {
  if (ShowFavouredLayouts) return TVFrame_QVLayoutsFavoured::StaticClass();
  if (ShowVOREPrintLayouts) return TVFrame_QVLayoutsVOREPrint::StaticClass();
  return inherited::GetFrameClass(ReferenzType);
}

void TVClass_QVLayouts::TreeViewUI_CreateChildNodes() {
  TVClass_QVLayoutFolders* roots = LayoutFolders();
  if (ShowFavouredLayouts) {
    // Favoured nodes are attached directly below the tree, so the folders first give up their
    // connection to the view.
    for (qint32 i = 0; i < roots->Count(); ++i) roots->Folder(i)->TreeViewUI_ClearConnection();
    for (const TActiveLayout& line : ActiveFavouredLayouts)
      if (line.Node) TreeViewUI_AddChildClass(line.Node);
    return;
  }
  for (qint32 i = 0; i < roots->Count(); ++i) TreeViewUI_AddChildClass(roots->Folder(i));
}

void TVClass_QVLayouts::PrepareFromConfig(QStringList& AErrorLines) {
  Config()->REGRestore(CRG_FullSave);
  LayoutCount = 0;
  auto each = [&](const QStringList& AEntries, const auto& AAdd) {
    // An entry that fails adds its error lines and the next one is still tried. Exceptions of
    // other kinds than EVardokError end the whole preparation.
    for (const QString& entry : AEntries) try {
        AAdd(entry);
      } catch (const EVardokError& e) {
        AErrorLines << e.Errors();
      }
  };
  each(Config()->LayoutLists()->Strings(), [&](const QString& f) { AddLayoutList(f, true); });
  // Runs before folders are added, as it is the nodes of lists and collections that get prepared
  // here.
  PrepareAllLayouts();
  each(Config()->LayoutFolders()->Strings(), [&](const QString& f) { AddFolder(f); });
}

void TVClass_QVLayouts::RefreshFromConfig(QStringList& AErrorLines) {
  TVClass_QVLayoutsConfig* config = Config();
  // Must come first: PrepareFromConfig reads the lists back from the registry, so changes made in
  // memory would be lost without this save.
  config->REGSave(CRG_FullSave);
  ShowFavouredLayouts = false;
  // These lines, the last layout and the selected node point to nodes that are freed below.
  ActiveFavouredLayouts.clear();
  ActiveJumpLayouts.clear();
  LastFavouredLayouts.clear();
  config->LastLayoutObject = nullptr;
  SelectedNode = nullptr;
  // The nodes point into the lists and collections: they go first.
  LayoutFolders()->FreeAll();
  LayoutLists()->FreeAll();
  FRuntimeVLCs->FreeAll();
  VOMNode = nullptr;
  VOMObjects()->Clear();
  PrepareFromConfig(AErrorLines);
}

// The extension decides: VLC is loaded as a collection, VLL as a list, anything else gives null. A
// file that does not exist also gives null, without an error even when ARaiseErrors is set.
TVClass_QVLayoutFolder* TVClass_QVLayouts::AddLayoutList(const QString& AFileName, bool ARaiseErrors) {
  const QFileInfo info(AFileName);
  if (!info.isFile()) return nullptr;
  if (info.suffix().compare(QStringLiteral("VLC"), Qt::CaseInsensitive) == 0) {
    // Loaded on its own before it joins the tree, so a failed load leaves neither a collection nor
    // a folder behind.
    auto collection = TVClass_LayoutReferenceList::CreateRoot();
    try {
      collection->LoadVardokClassFromFile(AFileName, true);
      collection->SetClassFileName(AFileName);
      // Has to run before the folder is built, as AddLayoutCollection takes its graphics from the
      // runtime layouts.
      collection->PrepareRuntimeLayouts();
    } catch (...) {
      if (ARaiseErrors) throw;
      return nullptr;
    }
    return AddLayoutCollection(*FRuntimeVLCs->AddCollection(std::move(collection)));
  }
  if (info.suffix().compare(QStringLiteral("VLL"), Qt::CaseInsensitive) != 0) return nullptr;
  auto list = TVClass_LayoutList::CreateRoot();
  try {
    list->LoadVardokClassFromFile(AFileName, false);
    list->SetClassFileName(AFileName);
  } catch (...) {
    if (ARaiseErrors) throw;
    return nullptr;
  }
  return AddLayoutListFolder(*LayoutLists()->AddList(std::move(list)), Config());
}

TVClass_QVLayoutFolder* TVClass_QVLayouts::AddLayoutListFolder(TVClass_LayoutList& AList,
                                                              TVClass_QVLayoutsConfig* ASearchConfig) {
  auto* root = LayoutFolders()->AddClassToCollection<TVClass_QVLayoutFolder>();
  root->LayoutFolderType = qvlft_LayoutList;
  root->SourceName = AList.GetClassFileName();
  root->SetFolderName(ExtractFileNameNoExt(AList.GetClassFileName()));
  // DeleteRunTimeFolder reads this to learn which list to free; the root of a collection leaves it
  // unset.
  root->PLayoutList = &AList;
  const QString listFile = AList.GetClassFileName();
  auto addNode = [&](TVClass_QVLayoutFolder& AFolder, qint32 AID, const QString& AParentKey) {
    TVClass_Graphic* layout = AList.GetLayoutByLListID(AID, false);
    // Reports and groups may name an id the list has no layout for; it gets no node and is not
    // counted.
    if (!layout) return;
    ++LayoutCount;
    auto* node = AFolder.FolderObjects()->AddClassToCollection<TVClass_QVLayout>();
    node->FParentVLL = &AList;
    node->LayoutListID = AID;
    // Points to the graphic inside the list and is not owned by the node, so the list has to
    // outlive it.
    node->PLLGraphic = layout;
    // List file, parent key and shown name must all agree, as the same layout can have a node in
    // several folders. With "REPORT:Monthly" remembered, the node in that report is chosen and not
    // the one in a group.
    if (ASearchConfig && ASearchConfig->LastLayoutList.compare(listFile, Qt::CaseInsensitive) == 0 &&
        ASearchConfig->LastLayoutParent.compare(AParentKey, Qt::CaseInsensitive) == 0 &&
        ASearchConfig->LastLayout.compare(node->GetUserClassName(), Qt::CaseInsensitive) == 0)
      ASearchConfig->LastLayoutObject = node;
  };
  // Adds one folder per entry. The prefixes passed in must be those MerkeLastLayout writes,
  // otherwise the remembered layout is not found again.
  auto addNamed = [&](TV_Vardok* AEntries, TQVLayoutFolderType AType, const QString& AKeyPrefix) {
    for (qint32 i = 0; AEntries && i < AEntries->Count(); ++i) {
      auto* entry = AEntries->CollectionItemClass(i);
      auto* named = entry ? entry->GetObjectAs<TVClass_NamedIDList>(1) : nullptr;
      if (!named) continue;
      auto* folder = root->FolderObjects()->AddClassToCollection<TVClass_QVLayoutFolder>();
      folder->LayoutFolderType = AType;
      folder->SetFolderName(named->Name());
      for (qint32 k = 0; named->IDs() && k < named->IDs()->Count(); ++k)
        addNode(*folder, named->IDs()->GetID(k), AKeyPrefix + named->Name());
    }
  };
  addNamed(AList.Reports(), qvlft_report, QStringLiteral("REPORT:"));
  addNamed(AList.LayoutGroups(), qvlft_group, QStringLiteral("GROUP:"));
  auto* all = root->FolderObjects()->AddClassToCollection<TVClass_QVLayoutFolder>();
  all->LayoutFolderType = qvlft_allLayouts;
  all->SetFolderName(GetMsgText(3514));
  AList.PAllQVLayoutsFolder = all;
  // A separate list of pointers is sorted, so the order inside the layout list, and thus in its
  // file, stays as it is.
  QList<TVClass_Graphic*> layouts;
  for (qint32 i = 0; i < AList.LayoutCount(); ++i) layouts << AList.Layouts()->Layout(i);
  std::stable_sort(layouts.begin(), layouts.end(), [](const TVClass_Graphic* a, const TVClass_Graphic* b) {
    return a->Description().compare(b->Description(), Qt::CaseInsensitive) < 0;
  });
  // Here the last layout is found only when it was remembered without a parent folder.
  for (TVClass_Graphic* layout : layouts) addNode(*all, layout->LListID(), QString());
  return root;
}

TVClass_QVLayoutFolder* TVClass_QVLayouts::AddLayoutCollection(TVClass_LayoutReferenceList& ACollection) {
  auto* root = LayoutFolders()->AddClassToCollection<TVClass_QVLayoutFolder>();
  root->LayoutFolderType = qvlft_LayoutList;
  root->SourceName = ACollection.GetClassFileName();
  root->SetFolderName(ExtractFileNameNoExt(ACollection.GetClassFileName()));
  TVClass_LayoutReports* reports = ACollection.LayoutReports();
  for (qint32 i = 0; i < reports->Count(); ++i) {
    const TVClass_LayoutReport* report = reports->Report(i);
    const TVClass_NamedIDList* named = report ? report->NamedIDs() : nullptr;
    if (!named) continue;
    auto* folder = root->FolderObjects()->AddClassToCollection<TVClass_QVLayoutFolder>();
    folder->LayoutFolderType = qvlft_report;
    folder->SetFolderName(named->Name());
    for (qint32 k = 0; named->IDs() && k < named->IDs()->Count(); ++k) {
      ++LayoutCount;
      // Entries count layouts from 1.
      const qint32 index = named->IDs()->GetID(k) - 1;
      // A reference outside the collection gets no node, though the count above has already
      // included it.
      if (!ACollection.GetIsValidLayout(index)) continue;
      auto* node = folder->FolderObjects()->AddClassToCollection<TVClass_QVLayout>();
      node->FParentVLC = &ACollection;
      // Holds the index from 0 here, not an id as in list nodes: an entry of 3 becomes index 2.
      node->LayoutListID = index;
      node->PLLGraphic = ACollection.RuntimeLayouts()->Layout(index);
      node->FileName = ACollection.LayoutReferences()->Reference(index)->RealFileName();
    }
  }
  return root;
}

namespace {

// Stops at once when a long operation is to be cancelled.
void AddFolderContents(TVClass_QVLayouts& ATree, TVClass_QVLayoutFolder& AFolder) {
  // Works recursively: the subfolders come first, each with its whole contents, then the layout
  // files of this folder. What was added before a cancel stays in the tree.
  const QDir dir(AFolder.SourceName);
  for (const QFileInfo& sub : dir.entryInfoList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name)) {
    if (LongOperationCancelled()) return;
    auto* child = AFolder.FolderObjects()->AddClassToCollection<TVClass_QVLayoutFolder>();
    child->SourceName = sub.absoluteFilePath();
    // The folder name is the full path, which FindFolder compares; GetUserClassName shortens it
    // for display.
    child->SetFolderName(child->SourceName);
    AddFolderContents(ATree, *child);
  }
  for (const QFileInfo& file : dir.entryInfoList({QStringLiteral("*.VLO"), QStringLiteral("*.vlo")}, QDir::Files,
                                                 QDir::Name | QDir::IgnoreCase)) {
    if (LongOperationCancelled()) return;
    ++ATree.LayoutCount;
    auto* node = AFolder.FolderObjects()->AddClassToCollection<TVClass_QVLayout>();
    node->FileName = file.absoluteFilePath();
    // Only creates an empty graphic, as the file is read later by a loader. Without it the node
    // would be shown with the error frame.
    node->PrepareQVGraphic();
    TVClass_QVLayoutsConfig* config = ATree.Config();
    // An empty list name says that the last layout was a file of its own and not part of a list.
    if (config->LastLayoutList.isEmpty() && config->LastLayout.compare(node->FileName, Qt::CaseInsensitive) == 0)
      config->LastLayoutObject = node;
  }
}

}  // namespace

TVClass_QVLayoutFolder* TVClass_QVLayouts::AddFolder(const QString& AFolderName) {
  if (!QFileInfo(AFolderName).isDir()) return nullptr;
  auto* root = LayoutFolders()->AddClassToCollection<TVClass_QVLayoutFolder>();
  root->SourceName = AFolderName;
  root->SetFolderName(AFolderName);
  AddFolderContents(*this, *root);
  // Removes branches without layouts below the root; the root itself stays and is returned even
  // when it is empty.
  root->RemoveEmptyFolders();
  return root;
}

TVClass_QVLayout* TVClass_QVLayouts::AddSingleLayoutFile(const QString& AFileName) {
  // Made absolute first, so a file given by a relative name still finds its folder in the tree.
  const QString folder = ExtractFilePath(QFileInfo(AFileName).absoluteFilePath());
  TVClass_QVLayoutFolder* parent = FindFolder(folder);
  if (!parent) {
    // The new root holds just this file; the other layouts on disk in that folder are not read.
    parent = LayoutFolders()->AddClassToCollection<TVClass_QVLayoutFolder>();
    parent->SourceName = folder;
    parent->SetFolderName(folder);
  }
  // Duplicates are not looked for here; COMLayoutNeeded and PortalLayoutNeeded call FindLayoutFile
  // before they come here.
  auto* node = parent->FolderObjects()->AddClassToCollection<TVClass_QVLayout>();
  node->FileName = AFileName;
  node->PrepareQVGraphic();
  return node;
}

// Compares the source name and not the folder name: for a list or collection this is its file, for
// a disk folder its path.
TVClass_QVLayoutFolder* TVClass_QVLayouts::FindARootFolder(TQVLayoutFolderType AType, const QString& ASourceName) const {
  for (qint32 i = 0; i < LayoutFolders()->Count(); ++i)
    if (TVClass_QVLayoutFolder* f = LayoutFolders()->Folder(i);
        f->LayoutFolderType == AType && f->SourceName.compare(ASourceName, Qt::CaseInsensitive) == 0)
      return f;
  return nullptr;
}

// Skips the roots of lists and collections, so a collection node that refers to the same file is
// not returned.
TVClass_QVLayout* TVClass_QVLayouts::FindLayoutFile(const QString& AFileName) const {
  for (qint32 i = 0; i < LayoutFolders()->Count(); ++i)
    if (TVClass_QVLayoutFolder* f = LayoutFolders()->Folder(i); f->LayoutFolderType == qvlft_folder)
      if (TVClass_QVLayout* found = f->FindLayoutFile(AFileName)) return found;
  return nullptr;
}

TVClass_QVLayoutFolder* TVClass_QVLayouts::FindFolder(const QString& AFolderName) const {
  for (qint32 i = 0; i < LayoutFolders()->Count(); ++i)
    if (TVClass_QVLayoutFolder* f = LayoutFolders()->Folder(i); f->LayoutFolderType == qvlft_folder)
      if (TVClass_QVLayoutFolder* found = f->FindFolder(AFolderName)) return found;
  return nullptr;
}

void TVClass_QVLayouts::PrepareAllLayouts() {
  for (qint32 i = 0; i < LayoutFolders()->Count(); ++i) LayoutFolders()->Folder(i)->PrepareLayouts();
}

void TVClass_QVLayouts::ResortRootFolders() {
  // The leading letter puts lists and collections before disk folders, then the shown names
  // decide.
  SortByKeys(*LayoutFolders(), [](const TV_Vardok& AItem) {
    const auto& folder = static_cast<const TVClass_QVLayoutFolder&>(AItem);
    return (folder.LayoutFolderType == qvlft_LayoutList ? u'A' : u'Z') + folder.GetUserClassName();
  });
}

TVClass_QVLayoutFolder* TVClass_QVLayouts::AddRunTimeFolder(TQVLayoutFolderType AFolderType, const QString& AName) {
  // Counts anew, so that LayoutCount tells afterwards how many layouts this addition brought.
  LayoutCount = 0;
  TVClass_QVLayoutFolder* root = nullptr;
  if (AFolderType != qvlft_LayoutList) {
    root = AddFolder(AName);
  } else {
    root = AddLayoutList(AName, true);
    if (root) root->PrepareLayouts();
  }
  ResortRootFolders();
  PrepareAllLayouts();
  return root;
}

void TVClass_QVLayouts::ForgetNodesIn(const TVClass_QVLayoutFolder& AFolder) {
  // Follows the parents upwards, so nodes at any depth are recognised, as is the folder itself. A
  // null node belongs to no folder.
  auto inFolder = [&AFolder](const TV_Vardok* ANode) {
    for (const TV_Vardok* n = ANode; n; n = n->ParentVardok)
      if (n == &AFolder) return true;
    return false;
  };
  for (QList<TActiveLayout>* lines : {&ActiveFavouredLayouts, &ActiveJumpLayouts})
    lines->removeIf([&inFolder](const TActiveLayout& ALine) { return inFolder(ALine.Node); });
  if (inFolder(SelectedNode)) SelectedNode = nullptr;
  // Dropped without testing where it points; the remembered texts stay.
  Config()->LastLayoutObject = nullptr;
}

void TVClass_QVLayouts::DeleteRunTimeFolder(TQVLayoutFolderType AFolderType, const QString& AName) {
  TVClass_QVLayoutFolder* root = FindARootFolder(AFolderType, AName);
  if (!root) return;
  // The lines that show its nodes go with it, so none points at a freed node.
  ForgetNodesIn(*root);
  // Read before the root is freed. The nodes below it point into this list, so the list itself
  // goes after them.
  TVClass_LayoutList* list = root->PLayoutList;
  LayoutFolders()->FreeCollectionItem(root);
  if (AFolderType != qvlft_LayoutList) return;
  if (list) {
    LayoutLists()->FreeCollectionItem(list);
    return;
  }
  // A root without a list pointer came from a collection, which is found by its file name.
  for (qint32 i = 0; i < FRuntimeVLCs->Count(); ++i)
    if (TVClass_LayoutReferenceList* c = FRuntimeVLCs->Collection(i);
        c && c->GetClassFileName().compare(AName, Qt::CaseInsensitive) == 0) {
      FRuntimeVLCs->FreeCollectionItem(c);
      return;
    }
}

// Builds new nodes, so pointers into the old folder are no longer valid afterwards. The result is
// null when the file or folder no longer exists.
TVClass_QVLayoutFolder* TVClass_QVLayouts::RefreshRunTimeFolder(TQVLayoutFolderType AFolderType, const QString& AName) {
  DeleteRunTimeFolder(AFolderType, AName);
  return AddRunTimeFolder(AFolderType, AName);
}

void TVClass_QVLayouts::CheckRefreshLayoutFile(const QString& AFileName, const TVClass_Graphic& AChangedGraphic) {
  TVClass_QVLayout* node = FindLayoutFile(AFileName);
  if (!node) return;
  // A load still running would fill the graphic that is replaced next, and its completion would
  // then overwrite the state of the node.
  node->FinishLoader();
  node->GGraphic = TVClass_Graphic::CreateRoot();
  node->GGraphic->AssignClass(&AChangedGraphic);
  node->PrepareGraphicForQV();
}

void TVClass_QVLayouts::CheckRefreshLayoutListLayout(const TVClass_QVLayout& ASourceNode) {
  if (!ASourceNode.FParentVLL || !ASourceNode.GGraphic) return;
  TVClass_QVLayoutFolder* root = FindARootFolder(qvlft_LayoutList, ASourceNode.FParentVLL->GetClassFileName());
  if (!root) return;
  // The lambda receives itself as a parameter because it cannot call itself by name.
  auto refresh = [&ASourceNode](auto& self, TVClass_QVLayoutFolder& AFolder) -> void {
    TVClass_QVLayoutFolderObjects* children = AFolder.FolderObjects();
    for (qint32 i = 0; i < children->Count(); ++i) {
      if (auto* l = ChildAs<TVClass_QVLayout>(children, i);
          l && l != &ASourceNode && l->LayoutListID == ASourceNode.LayoutListID) {
        // List nodes do not use a loader, so none has to be finished here. Each node gets a
        // graphic of its own, filled from the saved one.
        l->GGraphic = TVClass_Graphic::CreateRoot();
        l->GGraphic->AssignClass(ASourceNode.GGraphic.get());
        l->GGraphic->QVLayoutList = ASourceNode.GGraphic->QVLayoutList;
        l->PrepareGraphicForQV();
      }
      if (auto* f = ChildAs<TVClass_QVLayoutFolder>(children, i)) self(self, *f);
    }
  };
  refresh(refresh, *root);
}

void TVClass_QVLayouts::CheckLayoutSnippets(const QString& AAbsoluteName) {
  for (qint32 i = 0; i < LayoutFolders()->Count(); ++i)
    if (TVClass_QVLayoutFolder* f = LayoutFolders()->Folder(i); f->LayoutFolderType == qvlft_folder)
      f->CheckLayoutSnippets(AAbsoluteName);
}

// Resolves three forms: a LAYOUT: or REPORT: key with a list file after a bar, the same key
// without a file, and a plain layout file name. An empty text gives null, while a layout that
// cannot be found raises an error.
TVClass_QVLayout* TVClass_QVLayouts::COMLayoutNeeded(const QString& AParameter, bool ARefreshTree,
                                                     TVClass_QVLayoutFolder*& AParentReport) {
  AParentReport = nullptr;
  if (AParameter.isEmpty()) return nullptr;
  if (AParameter.startsWith(QStringLiteral("LAYOUT:"), Qt::CaseInsensitive) ||
      AParameter.startsWith(QStringLiteral("REPORT:"), Qt::CaseInsensitive)) {
    TVClass_QVLayout* found = nullptr;
    QString key = AParameter;
    // The first bar separates key and file: "REPORT:Monthly|D:/Lists/Wells.VLL" gives
    // "REPORT:Monthly" and "D:/Lists/Wells.VLL". A list that is not in the tree yet is loaded
    // here.
    const qsizetype bar = AParameter.indexOf(u'|');
    if (bar >= 0) {
      const QString file = AParameter.mid(bar + 1);
      key = AParameter.left(bar);
      TVClass_QVLayoutFolder* root = FindARootFolder(qvlft_LayoutList, file);
      if (!root) {
        if (!QFileInfo(file).isFile()) throw EVardokError::CreateResFmt(1686, {file});
        root = AddRunTimeFolder(qvlft_LayoutList, file);
        if (ARefreshTree) TreeViewUI_RefreshChildNodes(false);
      }
      if (root) found = root->FindLayoutListLayout(key, AParentReport);
    } else {
      // Without a file the lists already in the tree are searched in their order, and the first
      // match wins.
      for (qint32 i = 0; i < LayoutFolders()->Count() && !found; ++i)
        if (TVClass_QVLayoutFolder* f = LayoutFolders()->Folder(i); f->LayoutFolderType == qvlft_LayoutList)
          found = f->FindLayoutListLayout(key, AParentReport);
    }
    // Also raised for a report that exists but has no layouts, as there is nothing to show for it.
    if (!found) throw EVardokError::CreateResFmt(3304, {key});
    return found;
  }
  if (!QFileInfo(AParameter).isFile()) throw EVardokError::CreateResFmt(1686, {AParameter});
  if (TVClass_QVLayout* found = FindLayoutFile(AParameter)) return found;
  TVClass_QVLayout* node = AddSingleLayoutFile(AParameter);
  if (ARefreshTree) TreeViewUI_RefreshChildNodes(false);
  return node;
}

// ---- Objects, favoured and jump layouts ----------------------------------------------------------

TQVNodeObjectsHandler& QVNodeObjectsHandler() {
  // Returned by reference, so the handler is installed by assignment. As long as it is null,
  // QVLayoutsHandleDataFromVOMObject clears the objects.
  static TQVNodeObjectsHandler handler = nullptr;
  return handler;
}

TVClass_VQResult* TVClass_QVLayout::VOMObjects() const {
  const TVClass_QVLayouts* tree = TreeOf(*this);
  if (!tree) throw EVardokError::CreateStr(QStringLiteral("IERR:ParentLayouts"));
  return tree->VOMObjects();
}

bool TVClass_QVLayout::IsPortalLayout() const { return GGraphic && GGraphic->PortalEnabled(); }

QString TVClass_QVLayout::AssignQVVOMObjects(bool AAllowAssignStartObjectOnly) {
  if (!GGraphic) return QString();
  // Throws when the node has no tree, which is why the tree fetched below is used without a test.
  TVClass_VQResult* objects = VOMObjects();
  // A quick view's objects come from the tree, not from a portal request's query.
  GGraphic->LinkMapItems()->ServiceQuery.clear();
  TVClass_QVLayouts* tree = TreeOf(*this);
  tree->Config()->LastObjectStartIndex = ObjectStartIndex;
  const QString text =
      GGraphic->AssignVOMObjects(tree->VOMNode, objects, ObjectStartIndex, AAllowAssignStartObjectOnly);
  // Leaves out the first character and returns at most 255 more: of a text of 300 characters, the
  // 2nd to the 256th. An empty text stays empty.
  return text.mid(1, 255);
}

TVClass_QVLayout* TVClass_QVLayout::FindPortalLayout(const QString& ALayoutName) const {
  const auto* folder = static_cast<const TVClass_QVLayoutFolder*>(GetParentClass(TVClass_QVLayoutFolder::StaticClass()));
  if (!folder) return nullptr;
  // A relative name is taken from the folder of this layout's own file: "Map.VLO" asked for by
  // "D:/Plots/Wells.VLO" is sought as "D:/Plots/Map.VLO". Only direct children of the node's
  // folder are compared.
  const QString file = QFileInfo(ALayoutName).isAbsolute()
                           ? ALayoutName
                           : IncludeTrailingPathDelimiter(ExtractFilePath(FileName)) + ALayoutName;
  for (qint32 i = 0; i < folder->FolderObjects()->Count(); ++i)
    if (auto* l = ChildAs<TVClass_QVLayout>(folder->FolderObjects(), i);
        l && QFileInfo(l->FileName).absoluteFilePath().compare(QFileInfo(file).absoluteFilePath(), Qt::CaseInsensitive) == 0)
      return l;
  return nullptr;
}

TVClass_QVLayout* TVClass_QVLayouts::FindLayoutListLayout(const TVClass_QVLayout& ASourceLayout,
                                                         const QString& ALayoutName) const {
  if (!ASourceLayout.FParentVLL) return nullptr;
  TVClass_QVLayoutFolder* root = FindARootFolder(qvlft_LayoutList, ASourceLayout.FParentVLL->GetClassFileName());
  TVClass_QVLayoutFolder* report = nullptr;
  return root ? root->FindLayoutListLayout(QStringLiteral("LAYOUT:") + ALayoutName, report) : nullptr;
}

void TVClass_QVLayouts::QVLayoutsHandleDataFromVOMObject(TV_Vardok* ANode, bool AAppend) {
  TVClass_VQResult* objects = VOMObjects();
  const TQVNodeObjectsHandler handler = QVNodeObjectsHandler();
  if (ANode && objects && handler && handler(*ANode, *objects, AAppend)) {
    VOMNode = ANode;
    return;
  }
  // Without a node or a handler, or when the handler returns false, node and objects are both
  // cleared, so VOMNode does not name a node whose objects are not held.
  VOMNode = nullptr;
  if (objects) objects->Clear();
}

bool TVClass_QVLayouts::IsActiveNode(const TV_Vardok* ANode) const {
  for (const QList<TActiveLayout>* lines : {&ActiveFavouredLayouts, &ActiveJumpLayouts})
    for (const TActiveLayout& line : *lines)
      if (line.Node == ANode) return true;
  return false;
}

void TVClass_QVLayouts::FavouredLayoutsNeeded(const TVClass_FavouredLayouts* AFavoured, QStringList& AErrorLines) {
  // Both lists start empty, so jump layouts of the former favoured set go too.
  ActiveFavouredLayouts.clear();
  ActiveJumpLayouts.clear();
  for (qint32 i = 0; AFavoured && i < AFavoured->Count(); ++i) {
    const TVClass_FavouredLayout* entry = AFavoured->Layout(i);
    if (!entry) continue;
    try {
      // Kept in the line as its key: HandleFavouredLayouts finds the line of a start layout by
      // comparing this text.
      const QString text = entry->GetCOMParameter();
      TVClass_QVLayoutFolder* report = nullptr;
      // May load lists and files that are not in the tree yet. The view is not refreshed per entry
      // but once at the end. A report is entered as its folder, a single layout as its node.
      if (TVClass_QVLayout* node = COMLayoutNeeded(text, false, report))
        ActiveFavouredLayouts.append({text, report ? static_cast<TV_Vardok*>(report) : node});
    } catch (const EVardokError& e) {
      AErrorLines << e.Errors();
    }
  }
  // By comparing this text HandleFavouredLayouts sees whether the lines have to be built again.
  LastFavouredLayouts = AFavoured ? AFavoured->GetFullIdent() : QString();
  TreeViewUI_RefreshChildNodes(false);
}

void TVClass_QVLayouts::CheckSelectDefaultNode() {
  // The remembered layout comes first, then the first root folder; an empty tree selects itself.
  if (Config()->LastLayoutObject)
    SelectedNode = Config()->LastLayoutObject;
  else
    SelectedNode = LayoutFolders()->Count() > 0 ? static_cast<TV_Vardok*>(LayoutFolders()->Folder(0)) : this;
}

void TVClass_QVLayouts::HandleFavouredLayouts(const TVClass_FavouredLayouts* AFavoured, QStringList& AErrorLines,
                                              bool& ADoAutoFullScreen) {
  ADoAutoFullScreen = false;
  TVClass_QVLayoutsConfig* config = Config();
  if (AFavoured) {
    // Entering the favoured view builds the lines in any case; inside it they are rebuilt only
    // when another favoured set is passed.
    if (!ShowFavouredLayouts) {
      config->LastLayoutObject = nullptr;
      ShowFavouredLayouts = true;
      FavouredLayoutsNeeded(AFavoured, AErrorLines);
    } else if (AFavoured->GetFullIdent().compare(LastFavouredLayouts, Qt::CaseInsensitive) != 0) {
      FavouredLayoutsNeeded(AFavoured, AErrorLines);
    }
    if (config->AutoFullScreenType == qvft_ever) ADoAutoFullScreen = true;
    TV_Vardok* start = nullptr;
    // Takes the first entry marked as start layout that also has a line. One that could not be
    // loaded has none, and the next is tried.
    for (qint32 i = 0; i < AFavoured->Count() && !start; ++i) {
      const TVClass_FavouredLayout* entry = AFavoured->Layout(i);
      if (!entry || !entry->IsStartLayout()) continue;
      const QString text = entry->GetCOMParameter();
      for (const TActiveLayout& line : ActiveFavouredLayouts)
        if (line.Text == text) {
          start = line.Node;
          break;
        }
    }
    // Without a start layout the full-screen modes tied to one do not apply; qvft_ever has been
    // handled above.
    if (!start) return CheckSelectDefaultNode();
    // A report folder shows its first layout.
    if (auto* folder = dynamic_cast<TVClass_QVLayoutFolder*>(start))
      SelectedNode = folder->FolderObjects()->Count() > 0 ? folder->FolderObjects()->CollectionItemClass(0) : folder;
    else
      SelectedNode = start;
    const auto* layout = dynamic_cast<const TVClass_QVLayout*>(SelectedNode);
    if (config->AutoFullScreenType == qvft_startlayout ||
        (config->AutoFullScreenType == qvft_startportallayout && layout && layout->IsPortalLayout()))
      ADoAutoFullScreen = true;
    return;
  }
  // No favoured set, but nothing else may be shown: the favoured view is kept with no lines
  // instead of falling back to the full tree.
  if (OnlyFavouredLayoutsAllowed) {
    config->LastLayoutObject = nullptr;
    ShowFavouredLayouts = true;
    FavouredLayoutsNeeded(nullptr, AErrorLines);
    return CheckSelectDefaultNode();
  }
  // Leaves the favoured view and shows the root folders again. If the full tree is already shown,
  // the selection stays untouched.
  if (ShowFavouredLayouts) {
    ActiveFavouredLayouts.clear();
    ActiveJumpLayouts.clear();
    ShowFavouredLayouts = false;
    LastFavouredLayouts.clear();
    TreeViewUI_RefreshChildNodes(false);
    config->LastLayoutObject = nullptr;
    CheckSelectDefaultNode();
  }
}

TVClass_QVLayout* TVClass_QVLayouts::PortalLayoutNeeded(const TVClass_QVLayout& ASourceLayout,
                                                        const QString& ALayoutName) {
  TVClass_QVLayout* node = nullptr;
  // In the favoured view a target file may be added to the tree on demand and gets a jump line. In
  // the full tree it is only looked up, for a file layout in the folder of the source.
  if (ShowFavouredLayouts) {
    if (ASourceLayout.FParentVLL) {
      node = FindLayoutListLayout(ASourceLayout, ALayoutName);
    } else {
      node = FindLayoutFile(ALayoutName);
      if (!node) node = AddSingleLayoutFile(ALayoutName);
    }
    // A node that already has a favoured or a jump line gets no second one.
    if (node && !IsActiveNode(node)) ActiveJumpLayouts.append({node->GetUserClassName(), node});
  } else {
    node = ASourceLayout.FParentVLL ? FindLayoutListLayout(ASourceLayout, ALayoutName)
                                    : ASourceLayout.FindPortalLayout(ALayoutName);
  }
  if (!node)
    throw EVardokError::CreateStr(GetMsgTextFmt(1044, {ALayoutName}) + QStringLiteral("\r\n") + GetMsgText(1123));
  return node;
}

void TVClass_QVLayouts::RemoveJumpLayouts() {
  // The jump line of the selected node stays, so the layout on display keeps its line.
  ActiveJumpLayouts.removeIf([this](const TActiveLayout& ALine) { return ALine.Node != SelectedNode; });
}
