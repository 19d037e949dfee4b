#include "graphics/document/quick_view_layouts.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QThread>
#include <QTimer>
#include <algorithm>

#include "core/config/main_ini.h"
#include "core/config/vardok_config.h"
#include "core/file_utils.h"
#include "core/messages.h"
#include "core/user_registry.h"
#include "core/vardok_error.h"
#include "data/queries/query_config.h"
#include "data/queries/query_result.h"
#include "graphics/document/graphic.h"
#include "graphics/document/layout_lists.h"
#include "model/dictionaries/id_list.h"
#include "model/framework/collection_options.h"
#include "model/framework/string_list.h"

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
                       {3, "LayoutFolders", "TVClass_QVLayoutFolders"},
                       {4, "VOMObjects", "TVClass_VQResult"})

std::mutex QVLoaderLock;
qint32 QVLoaderCount = 0;

namespace {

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

template <class T>
T* ChildAs(const TV_Vardok* AList, qint32 AIndex) {
  return dynamic_cast<T*>(AList->CollectionItemClass(AIndex));
}

}  // namespace

// Reads and parses one layout file into the node's graphic, which nothing else touches
// while the node is loading; the completion runs on the thread that started it.
class TQVLoader : public QThread {
 public:
  TQVLoader(TVClass_Graphic* AGraphic, const QString& AFileName) : FGGraphic(AGraphic), FFileName(AFileName) {
    ++QVLoaderCount;
  }
  void run() override {
    try {
      const std::lock_guard<std::mutex> lock(QVLoaderLock);
      if (!FFileName.isEmpty()) FGGraphic->LoadFromFileExt(FFileName);
    } catch (const std::exception& e) {
      LoadException = ErrorText(e);
    }
  }
  TVClass_Graphic* FGGraphic;
  QString FFileName;
  QString LoadException;
  bool Completed = false;
};

// ---- Configuration ------------------------------------------------------------------------------

void TVClass_QVLayoutsConfig::InitProperties() {
  inherited::InitProperties();
  InitVardokClass<TVClass_StringList>(1, 1);
  if (InitVardokClass<TVClass_StringList>(2, 2) && VardokConfig && VardokConfig->ConfigSystem())
    LayoutFolders()->AddString(VardokConfig->ConfigSystem()->LayoutFolder());
}

TVClass_StringList* TVClass_QVLayoutsConfig::LayoutLists() const { return GetObjectAs<TVClass_StringList>(1); }
TVClass_StringList* TVClass_QVLayoutsConfig::LayoutFolders() const { return GetObjectAs<TVClass_StringList>(2); }

void TVClass_QVLayoutsConfig::REGSave(QVLConfigRegOption AOption) {
  if (VardokConfig) {
    for (const QString& f : VardokConfig->SystemLayoutFolders) LayoutFolders()->DeleteString(f, true);
    for (const QString& l : VardokConfig->SystemLayoutLists) LayoutLists()->DeleteString(l, true);
  }
  const QString section = AOption == CRG_FullSave ? QStringLiteral("QVLayoutOptions") : QStringLiteral("LayoutList");
  if (AOption == CRG_FullSave) {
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
  LastLayoutObject = nullptr;
  const QString section = AOption == CRG_FullSave ? QStringLiteral("QVLayoutOptions") : QStringLiteral("LayoutList");
  if (AOption == CRG_FullSave) {
    auto read = [](const QString& ASection, TVClass_StringList* AList) {
      if (!RegSectionExists(kRegKey, ASection)) return;
      QStringList lines;
      RegReadStringList(kRegKey, ASection, QStringLiteral("E"), lines, 100);
      AList->SetText(lines.isEmpty() ? QString() : lines.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n"));
    };
    read(QStringLiteral("QVLayoutLists"), LayoutLists());
    read(QStringLiteral("QVLayoutFolders"), LayoutFolders());
  }
  LastLayoutList = RegReadString(kRegKey, section, QStringLiteral("QVLastLayoutList"), QString());
  LastLayoutParent = RegReadString(kRegKey, section, QStringLiteral("QVLastLayoutParent"), QString());
  LastLayout = RegReadString(kRegKey, section, QStringLiteral("QVLastLayout"), QString());
  const qint32 mode = RegReadInteger(kRegKey, section, QStringLiteral("QVFullScreenMode"), 3);
  if (mode >= 0 && mode <= 3) AutoFullScreenType = QVLConfigAutoFullScreenType(mode);
  if (VardokConfig) {
    for (const QString& l : VardokConfig->SystemLayoutLists)
      if (QFileInfo(l).isFile() && !LayoutLists()->HasString(l, true)) LayoutLists()->AddString(l);
    for (const QString& f : VardokConfig->SystemLayoutFolders)
      if (QFileInfo(f).isDir() && !LayoutFolders()->HasString(f, true)) LayoutFolders()->AddString(f);
  }
}

// ---- Folders ------------------------------------------------------------------------------------

void TVClass_QVLayoutFolderObjects::GetCollectionClassInfo(TCollectionOptions& CollectionOptions) const {
  inherited::GetCollectionClassInfo(CollectionOptions);
  CollectionOptions.CollectionClass = TV_Vardok::StaticClass();
}

TVClass_QVLayout* TVClass_QVLayoutFolderObjects::FindChildLayout(const QString& ALayoutName) const {
  for (qint32 i = 0; i < Count(); ++i)
    if (auto* l = ChildAs<TVClass_QVLayout>(this, i); l && l->GetUserClassName().compare(ALayoutName, Qt::CaseInsensitive) == 0)
      return l;
  return nullptr;
}

void TVClass_QVLayoutFolder::InitProperties() {
  inherited::InitProperties();
  InitProperty<TV_PropertyString>(1);
  InitVardokClass<TVClass_QVLayoutFolderObjects>(2, 2);
}

QString TVClass_QVLayoutFolder::GetUserClassName() const {
  QString name = FolderName();
  while (name.endsWith(u'/') || name.endsWith(u'\\')) name.chop(1);
  const qsizetype cut = std::max(name.lastIndexOf(u'/'), name.lastIndexOf(u'\\'));
  return cut < 0 ? name : name.mid(cut + 1);
}

qint32 TVClass_QVLayoutFolder::GetImageIndex() const {
  if (SpecialImageIndex != -1) return SpecialImageIndex;
  return LayoutFolderType == qvlft_LayoutList ? 144 : LayoutFolderType == qvlft_report ? 266 : 129;
}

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
  const QString name = AKey.mid(7);
  const TVClass_QVLayoutFolderObjects* children = FolderObjects();
  for (qint32 i = 0; i < children->Count(); ++i) {
    auto* f = ChildAs<TVClass_QVLayoutFolder>(children, i);
    if (!f) continue;
    if (report && f->LayoutFolderType == qvlft_report && f->FolderName().compare(name, Qt::CaseInsensitive) == 0) {
      AParentReport = f;
      return f->FolderObjects()->Count() > 0 ? ChildAs<TVClass_QVLayout>(f->FolderObjects(), 0) : nullptr;
    }
    if (layout && f->LayoutFolderType == qvlft_allLayouts) return f->FolderObjects()->FindChildLayout(name);
  }
  return nullptr;
}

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
        children->AtFree(i);
        continue;
      }
      f->RemoveEmptyFolders();
    }
    ++i;
  }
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
  FAlive = std::make_shared<bool>(true);
}

void TVClass_QVLayout::FreeRuntimeData() {
  FAlive.reset();
  // The loader reads into this node's graphic: it ends first. It never waits for
  // this thread, so waiting here cannot block it.
  if (FLoader) FLoader->wait();
  QVListItemTimer.reset();
  GGraphic.reset();
  inherited::FreeRuntimeData();
}

QString TVClass_QVLayout::GetUserClassName() const {
  if (GGraphic && !GGraphic->Description().isEmpty()) return GGraphic->Description();
  if (FParentVLL) {
    const TVClass_Graphic* layout = FParentVLL->GetLayoutByLListID(LayoutListID, false);
    return layout && !layout->Description().isEmpty() ? layout->Description() : QStringLiteral("???");
  }
  return ExtractFileNameNoExt(FileName);
}

void TVClass_QVLayout::PrepareGraphicForQV() {
  if (GGraphic) GGraphic->QView_PrepareGraphic();
  SingleFrameCount = GGraphic ? GGraphic->SingleFrameCount() : 0;
  GGraphicCalculated = true;
}

void TVClass_QVLayout::PrepareQVGraphic() {
  GGraphic = TVClass_Graphic::CreateRoot();
  GGraphicCalculated = false;
  try {
    if (FParentVLL) {
      if (const TVClass_Graphic* layout = FParentVLL->GetLayoutByLListID(LayoutListID, false))
        GGraphic->AssignClass(layout);
      PrepareGraphicForQV();
    } else if (FParentVLC) {
      if (PLLGraphic) GGraphic->AssignClass(PLLGraphic);
      PrepareGraphicForQV();
    }
    // A folder layout stays empty until a loader or GraphicNeeded reads its file.
  } catch (const std::exception& e) {
    GGraphic.reset();
    LoadException = ErrorText(e);
  }
}

qint32 TVClass_QVLayout::ExecuteGraphicLoader(void* AListItem) {
  // List and collection layouts come from their loaded list, never from a file.
  if (GGraphicCalculated || FParentVLL || FParentVLC) return 0;
  if (AListItem) QVListItem = AListItem;
  if (InGraphicLoader) return 1;
  if (QVLoaderCount >= kMaxQVLoaders) {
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
  if (!GGraphic) GGraphic = TVClass_Graphic::CreateRoot();
  InGraphicLoader = true;
  QVListItemTimer.reset();
  auto* loader = new TQVLoader(GGraphic.get(), FileName);
  FLoader = loader;
  const std::weak_ptr<bool> alive = FAlive;
  // Bound before the thread runs; queued onto the thread that owns the node.
  QObject::connect(loader, &QThread::finished, loader, [this, loader, alive] {
    if (!loader->Completed) {
      if (alive.lock()) {
        LoadGraphicDone(loader);
      } else {
        loader->Completed = true;
        --QVLoaderCount;
      }
    }
    loader->deleteLater();
  }, Qt::QueuedConnection);
  loader->start();
}

void TVClass_QVLayout::QVListItemTimerHit() { ExecuteGraphicLoader(nullptr); }

void TVClass_QVLayout::LoadGraphicDone(TQVLoader* ALoader) {
  if (!ALoader || ALoader->Completed || ALoader != FLoader) return;
  ALoader->Completed = true;
  FLoader = nullptr;
  --QVLoaderCount;
  if (!ALoader->LoadException.isEmpty()) {
    GGraphic.reset();
    LoadException = ALoader->LoadException;
  } else {
    // The loader only read the file; the document is prepared here, on its own thread.
    try {
      PrepareGraphicForQV();
    } catch (const std::exception& e) {
      GGraphic.reset();
      LoadException = ErrorText(e);
    }
  }
  GGraphicCalculated = true;
  InGraphicLoader = false;
  QVListItemTimer.reset();
  if (QVListItem) {
    ListItemCaption = QStringLiteral("_");
    QVListItem = nullptr;
  }
}

bool TVClass_QVLayout::GraphicNeeded() {
  if (GGraphicCalculated) return false;
  if (FLoader) {
    FLoader->wait();
    LoadGraphicDone(FLoader);
    return true;
  }
  if (!GGraphic) GGraphic = TVClass_Graphic::CreateRoot();
  try {
    const std::lock_guard<std::mutex> lock(QVLoaderLock);
    if (!FileName.isEmpty()) GGraphic->LoadFromFileExt(FileName);
    PrepareGraphicForQV();
  } catch (const std::exception& e) {
    GGraphic.reset();
    LoadException = ErrorText(e);
  }
  GGraphicCalculated = true;
  QVListItemTimer.reset();
  return true;
}

QString TVClass_QVLayout::GetCOMParameter() const {
  if (!FParentVLL) return FileName;
  const auto* parent = static_cast<const TVClass_QVLayoutFolder*>(GetParentClass(TVClass_QVLayoutFolder::StaticClass()));
  if (!parent) return QString();
  if (parent->LayoutFolderType == qvlft_report)
    return QStringLiteral("REPORT:") + parent->FolderName() + u'|' + FParentVLL->GetClassFileName();
  return QStringLiteral("LAYOUT:") + GetUserClassName() + u'|' + FParentVLL->GetClassFileName();
}

TVClass_QVLayoutFolder* TVClass_QVLayout::GetSaveAsFolder() const {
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

QString TVClass_QVLayout::GetSaveAsNewFileName(const QString& ANewName) const {
  return IncludeTrailingPathDelimiter(ExtractFilePath(FileName)) + MakeValidFileName(ANewName) + QStringLiteral(".VLO");
}

bool TVClass_QVLayout::HasSaveAsNewName(const QString& ANewName) const {
  const TVClass_QVLayoutFolder* folder = GetSaveAsFolder();
  return folder && folder->FolderObjects()->FindChildLayout(ANewName);
}

void TVClass_QVLayout::SaveQVWork(TVClass_Graphic& ASourceGraphic, bool ARefreshGraphic) {
  ASourceGraphic.SetIsLayout(true);
  ASourceGraphic.SetIsQuickLayout(false);
  try {
    if (FParentVLL) {
      TVClass_Graphic* layout = FParentVLL->GetLayoutByLListID(LayoutListID, false);
      if (!layout) throw EVardokError::CreateStr(QStringLiteral("IERR:LayoutListID"));
      layout->AssignClass(&ASourceGraphic);
      FParentVLL->SaveToFileExt(FParentVLL->GetClassFileName());
    } else {
      ASourceGraphic.SaveToFile(FileName);
    }
    if (ARefreshGraphic) {
      GGraphic = TVClass_Graphic::CreateRoot();
      GGraphic->AssignClass(&ASourceGraphic);
      PrepareGraphicForQV();
    }
  } catch (...) {
    if (GGraphic) GGraphic->SetIsQuickLayout(true);
    throw;
  }
  if (GGraphic) GGraphic->SetIsQuickLayout(true);
  ASourceGraphic.IsBadGraph = ASourceGraphic.IsBadQVCGraph = false;
}

TVClass_QVLayout* TVClass_QVLayout::SaveQVWorkAs(TVClass_Graphic& ASourceGraphic, const QString& ANewName) {
  TVClass_QVLayoutFolder* folder = GetSaveAsFolder();
  if (!folder) return nullptr;
  ASourceGraphic.SetIsLayout(true);
  ASourceGraphic.SetIsQuickLayout(false);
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
  auto* node = folder->FolderObjects()->AddClassToCollection<TVClass_QVLayout>();
  node->GGraphic = TVClass_Graphic::CreateRoot();
  node->GGraphic->AssignClass(&ASourceGraphic);
  if (FParentVLL) {
    node->FParentVLL = FParentVLL;
    node->LayoutListID = newID;
    node->GGraphic->SetLListID(quint16(newID));
  } else {
    node->FileName = newFile;
  }
  node->PrepareGraphicForQV();
  ASourceGraphic.IsBadGraph = ASourceGraphic.IsBadQVCGraph = false;
  if (auto* tree = static_cast<TVClass_QVLayouts*>(GetParentClass(TVClass_QVLayouts::StaticClass())))
    tree->Config()->LastLayoutObject = node;
  return node;
}

// ---- The tree -----------------------------------------------------------------------------------

void TVClass_QVLayouts::InitProperties() {
  inherited::InitProperties();
  InitVardokClass<TVClass_QVLayoutsConfig>(1, 1);
  InitVardokClass<TVClass_QVLayoutFolders>(3, 3);
  InitVardokClass<TVClass_VQResult>(4, 4);
}

TVClass_VQResult* TVClass_QVLayouts::VOMObjects() const { return GetObjectAs<TVClass_VQResult>(4); }

QString TVClass_QVLayouts::GetUserClassName() const { return GetMsgText(ShowFavouredLayouts ? 1058 : 3511); }

void TVClass_QVLayouts::PrepareFromConfig(QStringList& AErrorLines) {
  Config()->REGRestore(CRG_FullSave);
  LayoutCount = 0;
  auto each = [&](const QStringList& AEntries, const auto& AAdd) {
    for (const QString& entry : AEntries) try {
        AAdd(entry);
      } catch (const EVardokError& e) {
        AErrorLines << e.Errors();
      }
  };
  each(Config()->LayoutLists()->Strings(), [&](const QString& f) { AddLayoutList(f, true); });
  PrepareAllLayouts();
  each(Config()->LayoutFolders()->Strings(), [&](const QString& f) { AddFolder(f); });
}

TVClass_QVLayoutFolder* TVClass_QVLayouts::AddLayoutList(const QString& AFileName, bool ARaiseErrors) {
  const QFileInfo info(AFileName);
  if (!info.isFile()) return nullptr;
  if (info.suffix().compare(QStringLiteral("VLC"), Qt::CaseInsensitive) == 0) {
    auto collection = TVClass_LayoutReferenceList::CreateRoot();
    try {
      collection->LoadVardokClassFromFile(AFileName, true);
      collection->SetClassFileName(AFileName);
      collection->PrepareRuntimeLayouts();
    } catch (...) {
      if (ARaiseErrors) throw;
      return nullptr;
    }
    FRuntimeVLCs.push_back(std::move(collection));
    return AddLayoutCollection(*FRuntimeVLCs.back());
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
  FLayoutLists.push_back(std::move(list));
  return AddLayoutListFolder(*FLayoutLists.back());
}

TVClass_QVLayoutFolder* TVClass_QVLayouts::AddLayoutListFolder(TVClass_LayoutList& AList) {
  auto* root = LayoutFolders()->AddClassToCollection<TVClass_QVLayoutFolder>();
  root->LayoutFolderType = qvlft_LayoutList;
  root->SourceName = AList.GetClassFileName();
  root->SetFolderName(ExtractFileNameNoExt(AList.GetClassFileName()));
  root->PLayoutList = &AList;
  auto addNode = [&](TVClass_QVLayoutFolder& AFolder, qint32 AID) {
    TVClass_Graphic* layout = AList.GetLayoutByLListID(AID, false);
    if (!layout) return;
    ++LayoutCount;
    auto* node = AFolder.FolderObjects()->AddClassToCollection<TVClass_QVLayout>();
    node->FParentVLL = &AList;
    node->LayoutListID = AID;
    node->PLLGraphic = layout;
  };
  auto addNamed = [&](TV_Vardok* AEntries, TQVLayoutFolderType AType) {
    for (qint32 i = 0; AEntries && i < AEntries->Count(); ++i) {
      auto* entry = AEntries->CollectionItemClass(i);
      auto* named = entry ? entry->GetObjectAs<TVClass_NamedIDList>(1) : nullptr;
      if (!named) continue;
      auto* folder = root->FolderObjects()->AddClassToCollection<TVClass_QVLayoutFolder>();
      folder->LayoutFolderType = AType;
      folder->SetFolderName(named->Name());
      for (qint32 k = 0; named->IDs() && k < named->IDs()->Count(); ++k) addNode(*folder, named->IDs()->GetID(k));
    }
  };
  addNamed(AList.Reports(), qvlft_report);
  addNamed(AList.LayoutGroups(), qvlft_group);
  auto* all = root->FolderObjects()->AddClassToCollection<TVClass_QVLayoutFolder>();
  all->LayoutFolderType = qvlft_allLayouts;
  all->SetFolderName(GetMsgText(3514));
  QList<TVClass_Graphic*> layouts;
  for (qint32 i = 0; i < AList.LayoutCount(); ++i) layouts << AList.Layouts()->Layout(i);
  std::stable_sort(layouts.begin(), layouts.end(), [](const TVClass_Graphic* a, const TVClass_Graphic* b) {
    return a->Description().compare(b->Description(), Qt::CaseInsensitive) < 0;
  });
  for (TVClass_Graphic* layout : layouts) addNode(*all, layout->LListID());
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
      if (!ACollection.GetIsValidLayout(index)) continue;
      auto* node = folder->FolderObjects()->AddClassToCollection<TVClass_QVLayout>();
      node->FParentVLC = &ACollection;
      node->LayoutListID = index;
      node->PLLGraphic = ACollection.RuntimeLayouts()->Layout(index);
      node->FileName = ACollection.LayoutReferences()->Reference(index)->RealFileName();
    }
  }
  return root;
}

namespace {

void AddFolderContents(TVClass_QVLayouts& ATree, TVClass_QVLayoutFolder& AFolder) {
  const QDir dir(AFolder.SourceName);
  for (const QFileInfo& sub : dir.entryInfoList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name)) {
    auto* child = AFolder.FolderObjects()->AddClassToCollection<TVClass_QVLayoutFolder>();
    child->SourceName = sub.absoluteFilePath();
    child->SetFolderName(child->SourceName);
    AddFolderContents(ATree, *child);
  }
  for (const QFileInfo& file : dir.entryInfoList({QStringLiteral("*.VLO"), QStringLiteral("*.vlo")}, QDir::Files,
                                                 QDir::Name | QDir::IgnoreCase)) {
    ++ATree.LayoutCount;
    auto* node = AFolder.FolderObjects()->AddClassToCollection<TVClass_QVLayout>();
    node->FileName = file.absoluteFilePath();
    node->PrepareQVGraphic();
    TVClass_QVLayoutsConfig* config = ATree.Config();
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
  root->RemoveEmptyFolders();
  return root;
}

TVClass_QVLayout* TVClass_QVLayouts::AddSingleLayoutFile(const QString& AFileName) {
  const QString folder = ExtractFilePath(QFileInfo(AFileName).absoluteFilePath());
  TVClass_QVLayoutFolder* parent = nullptr;
  for (qint32 i = 0; i < LayoutFolders()->Count() && !parent; ++i)
    if (TVClass_QVLayoutFolder* f = LayoutFolders()->Folder(i);
        f->LayoutFolderType == qvlft_folder &&
        IncludeTrailingPathDelimiter(f->SourceName).compare(IncludeTrailingPathDelimiter(folder), Qt::CaseInsensitive) == 0)
      parent = f;
  if (!parent) {
    parent = LayoutFolders()->AddClassToCollection<TVClass_QVLayoutFolder>();
    parent->SourceName = folder;
    parent->SetFolderName(folder);
  }
  auto* node = parent->FolderObjects()->AddClassToCollection<TVClass_QVLayout>();
  node->FileName = AFileName;
  node->PrepareQVGraphic();
  return node;
}

TVClass_QVLayoutFolder* TVClass_QVLayouts::FindARootFolder(TQVLayoutFolderType AType, const QString& ASourceName) const {
  for (qint32 i = 0; i < LayoutFolders()->Count(); ++i)
    if (TVClass_QVLayoutFolder* f = LayoutFolders()->Folder(i);
        f->LayoutFolderType == AType && f->SourceName.compare(ASourceName, Qt::CaseInsensitive) == 0)
      return f;
  return nullptr;
}

TVClass_QVLayout* TVClass_QVLayouts::FindLayoutFile(const QString& AFileName) const {
  for (qint32 i = 0; i < LayoutFolders()->Count(); ++i)
    if (TVClass_QVLayoutFolder* f = LayoutFolders()->Folder(i); f->LayoutFolderType == qvlft_folder)
      if (TVClass_QVLayout* found = f->FindLayoutFile(AFileName)) return found;
  return nullptr;
}

void TVClass_QVLayouts::PrepareAllLayouts() {
  auto prepare = [](auto& self, TVClass_QVLayoutFolder& AFolder) -> void {
    for (qint32 i = 0; i < AFolder.FolderObjects()->Count(); ++i) {
      if (auto* l = ChildAs<TVClass_QVLayout>(AFolder.FolderObjects(), i);
          l && (l->FParentVLL || l->FParentVLC) && !l->GGraphicCalculated)
        l->PrepareQVGraphic();
      if (auto* f = ChildAs<TVClass_QVLayoutFolder>(AFolder.FolderObjects(), i)) self(self, *f);
    }
  };
  for (qint32 i = 0; i < LayoutFolders()->Count(); ++i) prepare(prepare, *LayoutFolders()->Folder(i));
}

TVClass_QVLayout* TVClass_QVLayouts::COMLayoutNeeded(const QString& AParameter, bool /*ARefreshTree*/,
                                                     TVClass_QVLayoutFolder*& AParentReport) {
  AParentReport = nullptr;
  if (AParameter.isEmpty()) return nullptr;
  if (AParameter.startsWith(QStringLiteral("LAYOUT:"), Qt::CaseInsensitive) ||
      AParameter.startsWith(QStringLiteral("REPORT:"), Qt::CaseInsensitive)) {
    TVClass_QVLayout* found = nullptr;
    QString key = AParameter;
    const qsizetype bar = AParameter.indexOf(u'|');
    if (bar >= 0) {
      const QString file = AParameter.mid(bar + 1);
      key = AParameter.left(bar);
      TVClass_QVLayoutFolder* root = FindARootFolder(qvlft_LayoutList, file);
      if (!root) {
        if (!QFileInfo(file).isFile()) throw EVardokError::CreateResFmt(1686, {file});
        LayoutCount = 0;
        root = AddLayoutList(file, true);
        PrepareAllLayouts();
      }
      if (root) found = root->FindLayoutListLayout(key, AParentReport);
    } else {
      for (qint32 i = 0; i < LayoutFolders()->Count() && !found; ++i)
        if (TVClass_QVLayoutFolder* f = LayoutFolders()->Folder(i); f->LayoutFolderType == qvlft_LayoutList)
          found = f->FindLayoutListLayout(key, AParentReport);
    }
    if (!found) throw EVardokError::CreateResFmt(3304, {key});
    return found;
  }
  if (!QFileInfo(AParameter).isFile()) throw EVardokError::CreateResFmt(1686, {AParameter});
  if (TVClass_QVLayout* found = FindLayoutFile(AParameter)) return found;
  return AddSingleLayoutFile(AParameter);
}

// ---- Objects, favoured and jump layouts ----------------------------------------------------------

TQVNodeObjectsHandler& QVNodeObjectsHandler() {
  static TQVNodeObjectsHandler handler = nullptr;
  return handler;
}

namespace {

const TVClass_QVLayouts* TreeOf(const TV_Vardok& ANode) {
  return static_cast<const TVClass_QVLayouts*>(ANode.GetParentClass(TVClass_QVLayouts::StaticClass()));
}

}  // namespace

TVClass_VQResult* TVClass_QVLayout::VOMObjects() const {
  const TVClass_QVLayouts* tree = TreeOf(*this);
  if (!tree) throw EVardokError::CreateStr(QStringLiteral("IERR:ParentLayouts"));
  return tree->VOMObjects();
}

bool TVClass_QVLayout::IsPortalLayout() const { return GGraphic && GGraphic->PortalEnabled(); }

QString TVClass_QVLayout::AssignQVVOMObjects(bool AAllowAssignStartObjectOnly) {
  if (!GGraphic) return QString();
  TVClass_VQResult* objects = VOMObjects();
  auto* tree = const_cast<TVClass_QVLayouts*>(TreeOf(*this));
  tree->Config()->LastObjectStartIndex = ObjectStartIndex;
  const QString text =
      GGraphic->AssignVOMObjects(tree->VOMNode, objects, ObjectStartIndex, AAllowAssignStartObjectOnly);
  return text.mid(1, 255);
}

TVClass_QVLayout* TVClass_QVLayout::FindPortalLayout(const QString& ALayoutName) const {
  const auto* folder = static_cast<const TVClass_QVLayoutFolder*>(GetParentClass(TVClass_QVLayoutFolder::StaticClass()));
  if (!folder) return nullptr;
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
  ActiveFavouredLayouts.clear();
  ActiveJumpLayouts.clear();
  for (qint32 i = 0; AFavoured && i < AFavoured->Count(); ++i) {
    const TVClass_FavouredLayout* entry = AFavoured->Layout(i);
    if (!entry) continue;
    try {
      const QString text = entry->GetCOMParameter();
      TVClass_QVLayoutFolder* report = nullptr;
      if (TVClass_QVLayout* node = COMLayoutNeeded(text, false, report))
        ActiveFavouredLayouts.append({text, report ? static_cast<TV_Vardok*>(report) : node});
    } catch (const EVardokError& e) {
      AErrorLines << e.Errors();
    }
  }
  LastFavouredLayouts = AFavoured ? AFavoured->GetFullIdent() : QString();
}

void TVClass_QVLayouts::CheckSelectDefaultNode() {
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
    if (!ShowFavouredLayouts) {
      config->LastLayoutObject = nullptr;
      ShowFavouredLayouts = true;
      FavouredLayoutsNeeded(AFavoured, AErrorLines);
    } else if (AFavoured->GetFullIdent().compare(LastFavouredLayouts, Qt::CaseInsensitive) != 0) {
      FavouredLayoutsNeeded(AFavoured, AErrorLines);
    }
    if (config->AutoFullScreenType == qvft_ever) ADoAutoFullScreen = true;
    TV_Vardok* start = nullptr;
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
  if (OnlyFavouredLayoutsAllowed) {
    config->LastLayoutObject = nullptr;
    ShowFavouredLayouts = true;
    FavouredLayoutsNeeded(nullptr, AErrorLines);
    return CheckSelectDefaultNode();
  }
  if (ShowFavouredLayouts) {
    ActiveFavouredLayouts.clear();
    ActiveJumpLayouts.clear();
    ShowFavouredLayouts = false;
    LastFavouredLayouts.clear();
    config->LastLayoutObject = nullptr;
    CheckSelectDefaultNode();
  }
}

TVClass_QVLayout* TVClass_QVLayouts::PortalLayoutNeeded(const TVClass_QVLayout& ASourceLayout,
                                                        const QString& ALayoutName) {
  TVClass_QVLayout* node = nullptr;
  if (ShowFavouredLayouts) {
    if (ASourceLayout.FParentVLL) {
      node = FindLayoutListLayout(ASourceLayout, ALayoutName);
    } else {
      node = FindLayoutFile(ALayoutName);
      if (!node) node = AddSingleLayoutFile(ALayoutName);
    }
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
  ActiveJumpLayouts.removeIf([this](const TActiveLayout& ALine) { return ALine.Node != SelectedNode; });
}
