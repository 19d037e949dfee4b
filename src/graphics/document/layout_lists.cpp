#include "graphics/document/layout_lists.h"

#include <QFile>
#include <QSet>
#include <QFileInfo>

#include "core/collections.h"
#include "core/file_utils.h"
#include "core/ini_files.h"
#include "core/messages.h"
#include "core/vardok_error.h"
#include "graphics/document/graphic.h"
#include "graphics/document/portal.h"
#include "model/dictionaries/id_list.h"
#include "model/framework/tv_property.h"
#include "model/framework/vardok_files.h"

VARDOK_IMPLEMENT_CLASS(TVClass_NamedIDList, TV_Vardok, 208,
                       {1, "Name", "TV_PropertyString"},
                       {2, "IDs", "TVClass_IDList"})
VARDOK_IMPLEMENT_CLASS(TVClass_LayoutGroup, TV_Vardok, 213, {1, "NamedIDs", "TVClass_NamedIDList"})
VARDOK_IMPLEMENT_CLASS(TVClass_LayoutReport, TV_Vardok, 214, {1, "NamedIDs", "TVClass_NamedIDList"})
VARDOK_IMPLEMENT_CLASS(TVClass_LayoutGroups, TV_Vardok, 210, {0, "LayoutGroup", "TVClass_LayoutGroup"})
VARDOK_IMPLEMENT_CLASS(TVClass_LayoutReports, TV_Vardok, 211, {0, "LayoutReport", "TVClass_LayoutReport"})
VARDOK_IMPLEMENT_CLASS(TVClass_LayoutListPicture, TV_Vardok, 205, {1, "PictureName", "TV_PropertyString"})
VARDOK_IMPLEMENT_CLASS(TVClass_LayoutListPictures, TV_Vardok, 206,
                       {0, "LayoutListPicture", "TVClass_LayoutListPicture"})
VARDOK_IMPLEMENT_CLASS(TVClass_LayoutCollection, TV_Vardok, 201, {0, "Layout", "TVClass_Graphic"})
VARDOK_IMPLEMENT_CLASS(TVClass_LayoutList, TV_Vardok, 202,
                       {1, "Layouts", "TVClass_LayoutCollection"},
                       {2, "LayoutListPictures", "TVClass_LayoutListPictures"},
                       {3, "LayoutGroups", "TVClass_LayoutGroups"},
                       {4, "Reports", "TVClass_LayoutReports"})
VARDOK_IMPLEMENT_CLASS(TVClass_LayoutReference, TV_Vardok, 1233,
                       {1, "RelativeFileName", "TV_PropertyString"},
                       {2, "ID", "TV_PropertyWord16"})
VARDOK_IMPLEMENT_CLASS(TVClass_LayoutReferences, TV_Vardok, 1234,
                       {0, "LayoutReference", "TVClass_LayoutReference"})
VARDOK_IMPLEMENT_CLASS(TVClass_LayoutReferenceList, TV_Vardok, 1235,
                       {1, "LayoutReferences", "TVClass_LayoutReferences"},
                       {2, "LayoutReports", "TVClass_LayoutReports"})

namespace {
constexpr qint32 kFrameHintDoubleClick = 3256;

TSTMIdf LayoutReferenceListIdf() { return STMIdf_LayoutReferenceList; }
}  // namespace

// ---- Named id lists, groups and reports -------------------------------------------------------

void TVClass_NamedIDList::InitProperties() {
  inherited::InitProperties();
  InitProperty<TV_PropertyString>(1);
  InitVardokClass<TVClass_IDList>(2);
}

TVClass_IDList* TVClass_NamedIDList::IDs() const { return GetObjectAs<TVClass_IDList>(2); }

void TVClass_LayoutGroup::InitProperties() {
  inherited::InitProperties();
  InitVardokClass<TVClass_NamedIDList>(1);
}

QString TVClass_LayoutGroup::GetUserClassName() const { return NamedIDs()->Name(); }

void TVClass_LayoutGroup::GetClipboardInfo(TV_VardokClass, TTV_ClipboardInfo& ClipboardInfo) {
  ClipboardInfo = TTV_ClipboardInfo();
}

TVClass_IDList* TVClass_LayoutGroup::LayoutIDs() const { return NamedIDs()->IDs(); }

void TVClass_LayoutGroup::ListViewUI_AddClasses(TV_Vardok* ListViewClasses) {
  if (TV_Vardok* list = GetParentClass(TVClass_LayoutList::StaticClass()))
    list->ListViewUI_AddClassesByIDs(ListViewClasses, LayoutIDs());
}

void TVClass_LayoutReport::InitProperties() {
  inherited::InitProperties();
  InitVardokClass<TVClass_NamedIDList>(1);
}

QString TVClass_LayoutReport::GetUserClassName() const { return NamedIDs()->Name(); }

void TVClass_LayoutReport::GetClipboardInfo(TV_VardokClass, TTV_ClipboardInfo& ClipboardInfo) {
  ClipboardInfo = TTV_ClipboardInfo();
}

TVClass_IDList* TVClass_LayoutReport::LayoutIDs() const { return NamedIDs()->IDs(); }

void TVClass_LayoutReport::ListViewUI_AddClasses(TV_Vardok* ListViewClasses) {
  TV_Vardok* list = GetParentClass(TVClass_LayoutList::StaticClass());
  if (!list) list = GetParentClass(TVClass_LayoutReferenceList::StaticClass());
  if (list) list->ListViewUI_AddClassesByIDs(ListViewClasses, LayoutIDs());
}

void TVClass_LayoutGroups::InitProperties() {
  inherited::InitProperties();
  LoadClassCollection(TVClass_LayoutGroup::StaticClass());
}

QString TVClass_LayoutGroups::GetUserClassName() const { return GetMsgText(2698); }

void TVClass_LayoutGroups::GetCollectionClassInfo(TCollectionOptions& CollectionOptions) const {
  inherited::GetCollectionClassInfo(CollectionOptions);
  CollectionOptions.CollectionClass = TVClass_LayoutGroup::StaticClass();
}

void TVClass_LayoutReports::InitProperties() {
  inherited::InitProperties();
  LoadClassCollection(TVClass_LayoutReport::StaticClass());
}

QString TVClass_LayoutReports::GetUserClassName() const { return GetMsgText(2699); }

void TVClass_LayoutReports::GetCollectionClassInfo(TCollectionOptions& CollectionOptions) const {
  inherited::GetCollectionClassInfo(CollectionOptions);
  CollectionOptions.CollectionClass = TVClass_LayoutReport::StaticClass();
}

TVClass_LayoutReport* TVClass_LayoutReports::Report(qint32 Index) const {
  return dynamic_cast<TVClass_LayoutReport*>(CollectionItemClass(Index));
}

TVClass_LayoutReport* TVClass_LayoutReports::AddReport(const QString& AName) {
  auto* report = AddClassToCollection<TVClass_LayoutReport>();
  report->NamedIDs()->SetName(AName);
  return report;
}

qint32 TVClass_LayoutReports::GetReportIdxByName(const QString& ReportName) const {
  for (qint32 i = 0; i < Count(); ++i)
    if (Report(i)->NamedIDs()->Name().compare(ReportName, Qt::CaseInsensitive) == 0) return i;
  return -1;
}

TVClass_LayoutReport* TVClass_LayoutReports::GetReportByName(const QString& ReportName) const {
  const qint32 i = GetReportIdxByName(ReportName);
  return i < 0 ? nullptr : Report(i);
}

// ---- Pictures and layouts ---------------------------------------------------------------------

void TVClass_LayoutListPicture::InitProperties() {
  inherited::InitProperties();
  InitProperty<TV_PropertyString>(1);
}

void TVClass_LayoutListPicture::GetClipboardInfo(TV_VardokClass, TTV_ClipboardInfo& ClipboardInfo) {
  ClipboardInfo = TTV_ClipboardInfo();
}

void TVClass_LayoutListPictures::InitProperties() {
  inherited::InitProperties();
  LoadClassCollection(TVClass_LayoutListPicture::StaticClass());
}

QString TVClass_LayoutListPictures::GetUserClassName() const { return GetMsgText(2710); }

void TVClass_LayoutListPictures::GetCollectionClassInfo(TCollectionOptions& CollectionOptions) const {
  inherited::GetCollectionClassInfo(CollectionOptions);
  CollectionOptions.CollectionClass = TVClass_LayoutListPicture::StaticClass();
}

void TVClass_LayoutCollection::InitProperties() {
  inherited::InitProperties();
  LoadClassCollection(TVClass_Graphic::StaticClass());
}

QString TVClass_LayoutCollection::GetUserClassName() const { return GetMsgText(3514); }

void TVClass_LayoutCollection::GetCollectionClassInfo(TCollectionOptions& CollectionOptions) const {
  inherited::GetCollectionClassInfo(CollectionOptions);
  CollectionOptions.CollectionClass = TVClass_Graphic::StaticClass();
  CollectionOptions.HintRes = kFrameHintDoubleClick;
  CollectionOptions.MinItemCount = 1;
}

TVClass_Graphic* TVClass_LayoutCollection::Layout(qint32 Index) const {
  return dynamic_cast<TVClass_Graphic*>(CollectionItemClass(Index));
}

void TVClass_LayoutCollection::SetAllToLayoutStyle() {
  for (qint32 i = 0; i < Count(); ++i)
    if (TVClass_Graphic* layout = Layout(i)) layout->SetIsLayout(true);
}

// ---- Layout list ------------------------------------------------------------------------------

void TVClass_LayoutList::InitProperties() {
  inherited::InitProperties();
  InitVardokClass<TVClass_LayoutCollection>(1);
  InitVardokClass<TVClass_LayoutListPictures>(2);
  InitVardokClass<TVClass_LayoutGroups>(3);
  InitVardokClass<TVClass_LayoutReports>(4);
}

void TVClass_LayoutList::CreateRuntimeData() {
  inherited::CreateRuntimeData();
  ADCName.clear();
  BadLayoutList = false;
  ActLayoutNumb = 0;
}

QString TVClass_LayoutList::GetUserClassName() const {
  const QString name = QFileInfo(FClassFileName).completeBaseName();
  return name.isEmpty() ? ADCName : name;
}

TSTMIdf TVClass_LayoutList::GetStmIdf(quint16& OldStreamClassID) {
  OldStreamClassID = 3006;
  return STMIdf_LAYLST;
}

void TVClass_LayoutList::LoadVardokClassFromStream(TVardokStream& S) {
  const quint16 version = S.CheckStream(STMIdf_LAYLST);
  const quint8 hi = version & 0xFF, lo = version >> 8;
  STMIdf_LAYLST.SetLoadedVersion(hi, lo);
  try {
    // The record-by-record lists of older versions need the import of older graphics,
    // which this program does not hold.
    if (lo < 16) throw EVardokError::CreateRes(1631);
    TStreamStringFormatScope texts(lo == 16 ? 0 : StreamStringFormat());
    inherited::LoadVardokClassFromStream(S);
  } catch (...) {
    ResetSTMIdfLoadedVersions();
    throw;
  }
  FirstCalculation();
  ResetSTMIdfLoadedVersions();
  BadLayoutList = false;
}

qint32 TVClass_LayoutList::LayoutCount() const { return Layouts()->Count(); }

qint32 TVClass_LayoutList::GetFreeLListID() const {
  TVardokIntegerCollection ids;
  for (qint32 i = 0; i < LayoutCount(); ++i) ids.Add(Layouts()->Layout(i)->LListID());
  return ids.GetFirstFreeValue();
}

qint32 TVClass_LayoutList::AddLayout(const TVClass_Graphic& NewLayout) {
  const qint32 id = GetFreeLListID();
  auto* layout = static_cast<TVClass_Graphic*>(Layouts()->AddClassCopyToCollection(&NewLayout));
  layout->SetLListID(quint16(id));
  BadLayoutList = true;
  return id;
}

TVClass_Graphic* TVClass_LayoutList::GetLayoutByLListID(qint32 ALListID, bool IfNotFoundGetFirst) const {
  for (qint32 i = 0; i < LayoutCount(); ++i)
    if (Layouts()->Layout(i)->LListID() == ALListID) return Layouts()->Layout(i);
  return IfNotFoundGetFirst && LayoutCount() > 0 ? Layouts()->Layout(0) : nullptr;
}

void TVClass_LayoutList::ListViewUI_AddClassesByIDs(TV_Vardok* ListViewClasses, TV_Vardok* IDList) {
  const auto* ids = dynamic_cast<const TVClass_IDList*>(IDList);
  if (!ListViewClasses || !ids) return;
  for (qint32 i = 0; i < ids->Count(); ++i)
    if (TVClass_Graphic* layout = GetLayoutByLListID(ids->GetID(i), false)) ListViewClasses->AddToCollector(layout);
}

void TVClass_LayoutList::FirstCalculation() {
  QSet<qint32> used;
  for (qint32 i = 0; i < LayoutCount(); ++i) {
    TVClass_Graphic* layout = Layouts()->Layout(i);
    if (layout->LListID() == 0 || used.contains(layout->LListID()))
      layout->SetLListID(quint16(GetFreeLListID()));
    used.insert(layout->LListID());
    layout->CreateSessionID();
    layout->SetIsLayout(true);
  }
  auto keepExisting = [this](TV_Vardok* owner) {
    for (qint32 i = 0; i < owner->Count(); ++i) {
      TVClass_NamedIDList* named = owner->CollectionItemClass(i)->GetObjectAs<TVClass_NamedIDList>(1);
      TVClass_IDList* ids = named->IDs();
      for (qint32 k = ids->Count() - 1; k >= 0; --k)
        if (!GetLayoutByLListID(ids->GetID(k), false)) ids->AtFree(k);
    }
  };
  keepExisting(LayoutGroups());
  keepExisting(Reports());
}

void TVClass_LayoutList::SaveToFileExt(const QString& FileName) {
  Layouts()->SetAllToLayoutStyle();
  SaveVardokClassToFile(FileName);
  FClassFileName = FileName;
  BadLayoutList = false;
}

QString TVClass_LayoutList::PORTAL_ProduceReport(const QString& /*ARequestParams*/) {
  return QStringLiteral("Unsupported function. Please use a layout collection (*.vlc)");
}

// ---- Layout references ------------------------------------------------------------------------

void TVClass_LayoutReference::InitProperties() {
  inherited::InitProperties();
  InitProperty<TV_PropertyString>(1);
  InitProperty<TV_PropertyWord16>(2);
}

void TVClass_LayoutReference::FreeRuntimeData() {
  ClearLayoutRuntimeInstance();
  inherited::FreeRuntimeData();
}

void TVClass_LayoutReference::AfterInitProperties() {
  inherited::AfterInitProperties();
  AddLayoutRuntimeInstance();
}

void TVClass_LayoutReference::AfterAddCollectionItem() {
  inherited::AfterAddCollectionItem();
  if (auto* refs = dynamic_cast<TVClass_LayoutReferences*>(ParentVardok)) SetID(refs->GetFreeID());
}

QString TVClass_LayoutReference::GetUserClassName() const {
  if (TVClass_Graphic* layout = ReferencedLayout()) return layout->GetUserClassName();
  return GetMsgText(8953) + QStringLiteral(": ") + RealFileName();
}

TVClass_LayoutReferenceList* TVClass_LayoutReference::Collection() const {
  return dynamic_cast<TVClass_LayoutReferenceList*>(GetParentClass(TVClass_LayoutReferenceList::StaticClass()));
}

QString TVClass_LayoutReference::RealFileName() const {
  TVClass_LayoutReferenceList* list = Collection();
  if (RelativeFileName().isEmpty() || !list || !list->WasLoaded()) return QString();
  return ExpandRelativeFileName(list->GetClassFileName(), RelativeFileName());
}

void TVClass_LayoutReference::SetRealFileName(const QString& V) {
  TVClass_LayoutReferenceList* list = Collection();
  if (V.isEmpty() || !list || !list->WasLoaded()) return;
  const QString relative = ExtractRelativeFileName(list->GetClassFileName(), V);
  if (relative.compare(RelativeFileName(), Qt::CaseInsensitive) != 0) SetRelativeFileName(relative);
}

TVClass_Graphic* TVClass_LayoutReference::ReferencedLayout() const {
  return static_cast<TVClass_Graphic*>(FReferencedLayout.get());
}

void TVClass_LayoutReference::AddLayoutRuntimeInstance() {
  if (FReferencedLayout) return;
  const QString file = RealFileName();
  if (file.isEmpty() || !QFileInfo(file).isFile()) return;
  std::unique_ptr<TV_Vardok> layout = TV_Vardok::CreateRoot(TVClass_Graphic::StaticClass());
  // The graphic checks its own stream header (a graphic or a layout).
  layout->LoadVardokClassFromFile(file, false);
  FReferencedLayout = std::move(layout);
}

void TVClass_LayoutReference::ClearLayoutRuntimeInstance() { FReferencedLayout.reset(); }

void TVClass_LayoutReferences::InitProperties() {
  inherited::InitProperties();
  LoadClassCollection(TVClass_LayoutReference::StaticClass());
}

QString TVClass_LayoutReferences::GetUserClassName() const { return GetMsgText(3511); }

void TVClass_LayoutReferences::GetCollectionClassInfo(TCollectionOptions& CollectionOptions) const {
  inherited::GetCollectionClassInfo(CollectionOptions);
  CollectionOptions.CollectionClass = TVClass_LayoutReference::StaticClass();
}

TVClass_LayoutReference* TVClass_LayoutReferences::Reference(qint32 Index) const {
  return dynamic_cast<TVClass_LayoutReference*>(CollectionItemClass(Index));
}

void TVClass_LayoutReferenceList::ListViewUI_AddClassesByIDs(TV_Vardok* ListViewClasses, TV_Vardok* IDList) {
  const auto* ids = dynamic_cast<const TVClass_IDList*>(IDList);
  const TVClass_LayoutReferences* refs = LayoutReferences();
  if (!ListViewClasses || !ids || !refs) return;
  for (qint32 i = 0; i < ids->Count(); ++i)
    for (qint32 k = 0; k < refs->Count(); ++k) {
      const TVClass_LayoutReference* ref = refs->Reference(k);
      if (!ref || ref->ID() != ids->GetID(i)) continue;
      if (TVClass_Graphic* layout = ref->ReferencedLayout()) ListViewClasses->AddToCollector(layout);
      break;
    }
}

quint16 TVClass_LayoutReferences::GetFreeID() const {
  TVardokIntegerCollection ids;
  for (qint32 i = 0; i < Count(); ++i)
    if (TVClass_LayoutReference* ref = Reference(i)) ids.Add(ref->ID());
  return quint16(ids.GetFirstFreeValue());
}

TVClass_LayoutReference* TVClass_LayoutReferences::AddLayoutReference(const QString& ARealFileName) {
  auto* ref = AddClassToCollection<TVClass_LayoutReference>();
  ref->SetRealFileName(ARealFileName);
  ref->AddLayoutRuntimeInstance();
  return ref;
}

// ---- Layout collection ------------------------------------------------------------------------

void TVClass_LayoutReferenceList::InitProperties() {
  inherited::InitProperties();
  InitVardokClass<TVClass_LayoutReferences>(1);
  InitVardokClass<TVClass_LayoutReports>(2);
}

void TVClass_LayoutReferenceList::CreateRuntimeData() {
  inherited::CreateRuntimeData();
  FRuntimeLayouts = TV_Vardok::CreateRuntime(TVClass_LayoutCollection::StaticClass());
}

void TVClass_LayoutReferenceList::FreeRuntimeData() {
  FRuntimeLayouts.reset();
  inherited::FreeRuntimeData();
}

QString TVClass_LayoutReferenceList::GetUserClassName() const {
  return WasLoaded() ? Displayname() : GetMsgText(1552);
}

TSTMIdf TVClass_LayoutReferenceList::GetStmIdf(quint16& OldStreamClassID) {
  OldStreamClassID = 0;
  return LayoutReferenceListIdf();
}

QString TVClass_LayoutReferenceList::Displayname() const {
  const QString name = QFileInfo(FClassFileName).fileName();
  const qsizetype dot = name.indexOf(QLatin1Char('.'));
  return dot < 0 ? QString() : name.left(dot);
}

TVClass_LayoutCollection* TVClass_LayoutReferenceList::RuntimeLayouts() const {
  return static_cast<TVClass_LayoutCollection*>(FRuntimeLayouts.get());
}

void TVClass_LayoutReferenceList::PrepareRuntimeLayouts() {
  TVClass_LayoutCollection* runtime = RuntimeLayouts();
  runtime->FreeAll();
  LayoutReferences()->SortUpByValue(2, false);
  for (qint32 i = 0; i < LayoutReferences()->Count(); ++i) {
    TVClass_LayoutReference* ref = LayoutReferences()->Reference(i);
    if (TVClass_Graphic* layout = ref ? ref->ReferencedLayout() : nullptr)
      runtime->AddClassCopyToCollection(layout);
    else
      runtime->AddClassToCollection<TVClass_Graphic>();
  }
}

QByteArray TVClass_LayoutReferenceList::PORTAL_ProduceReport(const QString& ARequestParams) {
  TExtMemIniFile ini;
  ini.SetStringsFromString(ARequestParams);
  PrepareRuntimeLayouts();
  const QString reportName = ini.ReadString(QStringLiteral("Params"), QStringLiteral("REPORTNAME"), QString());
  if (RuntimeLayouts()->Count() == 0)
    throw EVardokError::CreateResFmt(1590, EC_LayoutEngine_Error, {Displayname()});
  if (!LayoutReports()->GetReportByName(reportName))
    throw EVardokError::CreateResFmt(3304, EC_LayoutEngine_Error, {reportName});
  TVO_PortalData portalData;
  portalData.InitFromParams(ini);
  // The report's pages come from the layouts' PDF output, which the graphic document
  // does not draw yet.
  throw EVardokError::CreateRes(1094, EC_WebService_Config_Error);
}
