/*
 * Holds layouts in two forms: TVClass_LayoutList contains its layouts itself, while
 * TVClass_LayoutReferenceList names layout files relative to its own file and loads them into its
 * references. Groups and reports do not point at layouts but keep their ids in a
 * TVClass_NamedIDList, so a layout that is replaced must keep its id and one that is deleted must
 * have its id removed there. SaveTOVLR turns the first form into the second. For a portal report
 * the referenced layouts are copied to a run-time collection, filled with data and appended to a
 * PDF. PrepareRuntimeLayouts has to run before ReportLayout or PORTAL_WriteReportPDF, which read
 * that collection by position.
 */
#include "graphics/document/layout_lists.h"

#include "graphics/document/legacy_graphic_import.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPainter>
#include <QSet>
#include <QStringList>

#include "framework/classes/render_context.h"
#include "core/collections.h"
#include "core/file_utils.h"
#include "core/ini_files.h"
#include "core/messages.h"
#include "core/vardok_error.h"
#include "graphics/document/graphic.h"
#include "graphics/document/pdf_document.h"
#include "graphics/document/picture.h"
#include "graphics/document/portal.h"
#include "drawing/device_context.h"
#include "model/dictionaries/id_list.h"
#include "framework/persistent/tv_property.h"
#include "framework/persistent/vardok_files.h"

// In these tables an entry numbered 1 or higher describes the property slot that the class's
// InitProperties creates under the same number, so both places must change together. A collection
// class has the single entry 0, which names its item class and matches the class given to
// LoadClassCollection.
VARDOK_IMPLEMENT_CLASS(TVClass_NamedIDList, TV_Vardok, 208,
                       {1, "Name", "TV_PropertyString"},
                       {2, "IDs", "TVClass_IDList"})
VARDOK_IMPLEMENT_CLASS(TVClass_LayoutGroup, TV_Vardok, 213, {1, "NamedIDs", "TVClass_NamedIDList"})
VARDOK_IMPLEMENT_CLASS(TVClass_LayoutReport, TV_Vardok, 214, {1, "NamedIDs", "TVClass_NamedIDList"})
VARDOK_IMPLEMENT_CLASS(TVClass_LayoutGroups, TV_Vardok, 210, {0, "LayoutGroup", "TVClass_LayoutGroup"})
VARDOK_IMPLEMENT_CLASS(TVClass_LayoutReports, TV_Vardok, 211, {0, "LayoutReport", "TVClass_LayoutReport"})
VARDOK_IMPLEMENT_CLASS(TVClass_LayoutListPicture, TV_Vardok, 205,
                       {1, "PictureName", "TV_PropertyString"},
                       {2, "Picture", "TVClass_Picture"})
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
VARDOK_IMPLEMENT_CLASS(TVClass_LayoutLists, TV_Vardok, 438, {0, "LayoutList", "TVClass_LayoutList"})
VARDOK_IMPLEMENT_CLASS(TVClass_LayoutReferenceLists, TV_Vardok, 1240,
                       {0, "LayoutReferenceList", "TVClass_LayoutReferenceList"})

namespace {
constexpr qint32 kFrameHintDoubleClick = 3256;

TSTMIdf LayoutReferenceListIdf() { return STMIdf_LayoutReferenceList; }

// The first calculation of a loaded layout; one that fails does not stop the list.
void InitialCalculation(TVClass_Graphic& ALayout) {
  try {
    // Without a render canvas or a paint device behind it the layout stays uncalculated and
    // loading goes on.
    QPainter* canvas = GlobalDataModule().GetRenderCanvas(&ALayout);
    if (!canvas || !canvas->device()) return;
    const QPaintDevice* device = canvas->device();
    // The calculation runs on the pixel size and logical resolution of the canvas device, not on a
    // printer or a visible window.
    TVDeviceContext dc(canvas, QSize(device->width(), device->height()), device->logicalDpiX());
    ALayout.CalcAllDraw(&dc, true);
  } catch (...) {
  }
}

// Every named id list of the items of a group or report collection.
template <class F>
void ForNamedIDs(const TV_Vardok* AOwner, const F& AWork) {
  // Slot 1 holds the named id list in both TVClass_LayoutGroup and TVClass_LayoutReport, which
  // lets one helper serve both collections. A null owner ends the loop at once, and items without
  // such a list are passed over.
  for (qint32 i = 0; AOwner && i < AOwner->Count(); ++i)
    if (const TV_Vardok* item = AOwner->CollectionItemClass(i))
      if (auto* named = item->GetObjectAs<TVClass_NamedIDList>(1)) AWork(*named->IDs());
}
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

// The inherited method is not called: the caller's record is replaced by a default one, whatever
// it held before.
void TVClass_LayoutGroup::GetClipboardInfo(TV_VardokClass, TTV_ClipboardInfo& ClipboardInfo) {
  ClipboardInfo = TTV_ClipboardInfo();
}

TVClass_IDList* TVClass_LayoutGroup::LayoutIDs() const { return NamedIDs()->IDs(); }

// The group knows ids only, so the layout list above it has to turn them into layouts. Outside a
// layout list nothing is added.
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
  // Reports occur in both forms, so the search goes on to the reference list when no layout list
  // is found above; groups exist in a layout list only and need no such second step.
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

// The name is not checked against existing reports. With two reports of one name the lookups below
// return the one with the lower index.
TVClass_LayoutReport* TVClass_LayoutReports::AddReport(const QString& AName) {
  auto* report = AddClassToCollection<TVClass_LayoutReport>();
  report->NamedIDs()->SetName(AName);
  return report;
}

// Case is ignored, so "invoice" finds a report named "Invoice". Returns -1 when no name matches.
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
  InitVardokClass<TVClass_Picture>(2);
}

TVClass_Picture* TVClass_LayoutListPicture::Picture() const { return GetObjectAs<TVClass_Picture>(2); }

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

// SaveToFileExt calls this before writing, so layouts added since loading are stored with the
// layout mark as well; FirstCalculation sets the same mark after loading.
void TVClass_LayoutCollection::SetAllToLayoutStyle() {
  for (qint32 i = 0; i < Count(); ++i)
    if (TVClass_Graphic* layout = Layout(i)) layout->SetIsLayout(true);
}

// Names are compared without regard to case, as SaveTOVLR makes file names from them: "Cover" and
// "COVER" count as equal. An empty name takes part too, so two unnamed layouts also give false.
bool TVClass_LayoutCollection::IsLayoutNamesUnique() const {
  QSet<QString> names;
  for (qint32 i = 0; i < Count(); ++i) {
    const TVClass_Graphic* layout = Layout(i);
    const QString name = layout ? layout->GetUserClassName().toCaseFolded() : QString();
    if (names.contains(name)) return false;
    names.insert(name);
  }
  return true;
}

// ---- Layout list ------------------------------------------------------------------------------

void TVClass_LayoutList::InitProperties() {
  inherited::InitProperties();
  InitVardokClass<TVClass_LayoutCollection>(1);
  InitVardokClass<TVClass_LayoutListPictures>(2);
  InitVardokClass<TVClass_LayoutGroups>(3);
  InitVardokClass<TVClass_LayoutReports>(4);
}

// A new list starts unchanged. AddLayout, ExchangeLayout and DeleteLayout set BadLayoutList, and
// loading or saving clears it.
void TVClass_LayoutList::CreateRuntimeData() {
  inherited::CreateRuntimeData();
  ADCName.clear();
  BadLayoutList = false;
  ActLayoutNumb = 0;
}

// Cuts only the last suffix of the file name, so Labels.old.vll shows as "Labels.old". ADCName
// serves a list that has no file name. TVClass_LayoutReferenceList::Displayname differs and cuts
// at the first full stop.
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
  // Despite the variable names, hi takes the low byte of the version word and lo the high byte;
  // 0x1003 gives lo 16 and hi 3. The format decisions below depend on lo alone.
  const quint8 hi = version & 0xFF, lo = version >> 8;
  // The loaded version is kept in the shared stream header object, not in this list, which is why
  // the method resets it after a failed read as well as after a good one.
  STMIdf_LAYLST.SetLoadedVersion(hi, lo);
  try {
    // Below 16 the legacy importer fills this list. At exactly 16 the strings are read with format
    // 0, and above 16 the string format already in force stays; the scope object limits the
    // setting to this read.
    if (lo < 16) {
      LoadLegacyLayoutListFromStream(S, *this);
    } else {
      TStreamStringFormatScope texts(lo == 16 ? 0 : StreamStringFormat());
      inherited::LoadVardokClassFromStream(S);
    }
  } catch (...) {
    ResetSTMIdfLoadedVersions();
    throw;
  }
  // Has to follow the read, since it repairs ids and drops group and report entries, for which all
  // layouts must be present.
  FirstCalculation();
  ResetSTMIdfLoadedVersions();
  // Ids that FirstCalculation had to renumber do not count as a change: the list is unchanged
  // after loading.
  BadLayoutList = false;
}

qint32 TVClass_LayoutList::LayoutCount() const { return Layouts()->Count(); }

qint32 TVClass_LayoutList::GetFreeLListID() const {
  TVardokIntegerCollection ids;
  for (qint32 i = 0; i < LayoutCount(); ++i) ids.Add(Layouts()->Layout(i)->LListID());
  return ids.GetFirstFreeValue();
}

qint32 TVClass_LayoutList::AddLayout(const TVClass_Graphic& NewLayout) {
  // The free id is taken before the copy joins the collection, so the id that the copy brings
  // along does not count as used. The source's own id is then replaced, and the new one is
  // returned for use in groups and reports.
  const qint32 id = GetFreeLListID();
  auto* layout = static_cast<TVClass_Graphic*>(Layouts()->AddClassCopyToCollection(&NewLayout));
  layout->SetLListID(quint16(id));
  BadLayoutList = true;
  return id;
}

// Takes an id, not an index. With IfNotFoundGetFirst an unknown id gives the first layout, or null
// in an empty list; callers that delete or test for existence must pass false.
TVClass_Graphic* TVClass_LayoutList::GetLayoutByLListID(qint32 ALListID, bool IfNotFoundGetFirst) const {
  for (qint32 i = 0; i < LayoutCount(); ++i)
    if (Layouts()->Layout(i)->LListID() == ALListID) return Layouts()->Layout(i);
  return IfNotFoundGetFirst && LayoutCount() > 0 ? Layouts()->Layout(0) : nullptr;
}

// Compares addresses, so a copy of a layout with the same content is not found. Null gives -1,
// since the loop condition fails before the first step.
qint32 TVClass_LayoutList::IndexOfLayout(const TVClass_Graphic* AnLayout) const {
  for (qint32 i = 0; AnLayout && i < LayoutCount(); ++i)
    if (Layouts()->Layout(i) == AnLayout) return i;
  return -1;
}

// Works by index and leaves the ids in groups and reports as they are; DeleteLayout is the way
// that removes those too.
void TVClass_LayoutList::AtFreeLayout(qint32 Idx) { Layouts()->AtFree(Idx); }

// Takes over the ownership. The parent is set before the insertion so that the layout can find its
// list from the start; its id is left as it came.
void TVClass_LayoutList::AtInsertLayout(qint32 Idx, std::unique_ptr<TV_Vardok> AnLayout) {
  if (!AnLayout) return;
  AnLayout->ParentVardok = Layouts();
  Layouts()->AtInsert(Idx, AnLayout.release());
}

// The content is replaced inside the existing object, so pointers to OldLayout remain usable.
// NewLayout is only read.
void TVClass_LayoutList::ExchangeLayout(TVClass_Graphic* OldLayout, const TVClass_Graphic& NewLayout) {
  if (!OldLayout) return;
  const quint16 id = OldLayout->LListID();
  TV_Vardok* parent = OldLayout->ParentVardok;
  OldLayout->AssignClass(&NewLayout);
  // Parent and id are put back after the assignment, whatever it brought along. The id keeps the
  // group and report entries pointing at this layout.
  OldLayout->ParentVardok = parent;
  OldLayout->SetLListID(id);
  BadLayoutList = true;
}

void TVClass_LayoutList::DeleteLayout(qint32 ID) {
  // Passing false matters here: with the fallback an unknown id would delete the first layout. An
  // unknown id leaves the list and its change mark alone.
  const qint32 index = IndexOfLayout(GetLayoutByLListID(ID, false));
  if (index < 0) return;
  auto dropFirst = [ID](TVClass_IDList& ids) { ids.DeleteID(ID); };
  // The id goes from the groups and reports first. Left there, it could later refer to a different
  // layout, because GetFreeLListID may hand out a freed id again.
  ForNamedIDs(LayoutGroups(), dropFirst);
  ForNamedIDs(Reports(), dropFirst);
  AtFreeLayout(index);
  BadLayoutList = true;
}

// Looks at the description and needs an exact match including case, unlike the search for pictures
// and reports. Layouts without a description never match, so an empty AName gives -1.
qint32 TVClass_LayoutList::GetLListIDByName(const QString& AName) const {
  for (qint32 i = 0; i < LayoutCount(); ++i) {
    const QString name = Layouts()->Layout(i)->Description();
    if (!name.isEmpty() && name == AName) return Layouts()->Layout(i)->LListID();
  }
  return -1;
}

// An empty name is refused at once, as it would otherwise match a picture entry that has no name.
TVClass_LayoutListPicture* TVClass_LayoutList::GetLayoutListPictureByName(const QString& AName) const {
  if (AName.isEmpty()) return nullptr;
  const TVClass_LayoutListPictures* pictures = LayoutListPictures();
  for (qint32 i = 0; i < pictures->Count(); ++i)
    if (auto* entry = dynamic_cast<TVClass_LayoutListPicture*>(pictures->CollectionItemClass(i)))
      if (entry->PictureName().compare(AName, Qt::CaseInsensitive) == 0) return entry;
  return nullptr;
}

TVClass_Picture* TVClass_LayoutList::GetPictureByName(const QString& AName) const {
  const TVClass_LayoutListPicture* entry = GetLayoutListPictureByName(AName);
  return entry ? entry->Picture() : nullptr;
}

// Appends to the caller's list without clearing it; names already in it stay.
void TVClass_LayoutList::GetImageNames(QStringList& LayoutListImages) const {
  const TVClass_LayoutListPictures* pictures = LayoutListPictures();
  for (qint32 i = 0; i < pictures->Count(); ++i)
    if (auto* entry = dynamic_cast<TVClass_LayoutListPicture*>(pictures->CollectionItemClass(i)))
      LayoutListImages << entry->PictureName();
}

// Each later layout is compared with the first one in width and height. A first page of 210 by 297
// and a second of 297 by 210 give false, so a turned page counts as another size. Ids without a
// layout are skipped, and a missing first layout ends the check with true.
bool TVClass_LayoutList::EqualReportPageSizes(const TVClass_LayoutReport* Report) const {
  // A report without ids has no size to differ from.
  const TVClass_IDList* ids = Report ? Report->LayoutIDs() : nullptr;
  if (!ids || ids->Count() == 0) return true;
  const TVClass_Graphic* first = GetLayoutByLListID(ids->GetID(0), false);
  if (!first) return true;
  for (qint32 i = 1; i < ids->Count(); ++i)
    if (const TVClass_Graphic* layout = GetLayoutByLListID(ids->GetID(i), false))
      if (layout->GetPageSizeX() != first->GetPageSizeX() || layout->GetPageSizeY() != first->GetPageSizeY())
        return false;
  return true;
}

// The result is a layout id, not an index: a report with the ids 7 and 3 gives 7. It suits
// GetLayoutByLListID, not Layout(). A null report or one without ids gives -1.
qint32 TVClass_LayoutList::GetFirstLayoutIdxOfReport(const TVClass_LayoutReport* Report) const {
  const TVClass_IDList* ids = Report ? Report->LayoutIDs() : nullptr;
  return ids && ids->Count() > 0 ? ids->GetID(0) : -1;
}

// Here Idx is the position of the report in the collection, while the result is still a layout id.
// An index out of range gives the same -1 as an empty report.
qint32 TVClass_LayoutList::GetFirstLayoutIdxOfReport(qint32 Idx) const {
  if (Idx < 0 || Idx >= Reports()->Count()) return -1;
  return GetFirstLayoutIdxOfReport(Reports()->Report(Idx));
}

TVClass_Graphic* TVClass_LayoutList::GetFirstLayoutOfReport(const TVClass_LayoutReport* Report) const {
  const qint32 id = GetFirstLayoutIdxOfReport(Report);
  return id == -1 ? nullptr : GetLayoutByLListID(id, false);
}

// Carries over only the fallback name and the change mark, neither of which is among the stored
// properties; ActLayoutNumb is not taken along.
void TVClass_LayoutList::AssignRuntime(const TVClass_LayoutList& Source) {
  ADCName = Source.ADCName;
  BadLayoutList = Source.BadLayoutList;
}

// The layouts are added in the order of the ids, and ids that name no layout are passed over.
void TVClass_LayoutList::ListViewUI_AddClassesByIDs(TV_Vardok* ListViewClasses, TV_Vardok* IDList) {
  const auto* ids = dynamic_cast<const TVClass_IDList*>(IDList);
  if (!ListViewClasses || !ids) return;
  for (qint32 i = 0; i < ids->Count(); ++i)
    if (TVClass_Graphic* layout = GetLayoutByLListID(ids->GetID(i), false)) ListViewClasses->AddToCollector(layout);
}

// Brings a freshly read list into order: ids first, then the session id, layout mark and
// calculation of each layout, and the entries of groups and reports last.
void TVClass_LayoutList::FirstCalculation() {
  QSet<qint32> used;
  for (qint32 i = 0; i < LayoutCount(); ++i) {
    TVClass_Graphic* layout = Layouts()->Layout(i);
    // The first holder of an id keeps it, and later ones get a free id. With the ids 2, 2, 5 the
    // second layout is renumbered, and an entry 2 in a report goes on meaning the first.
    // GetFreeLListID looks at all layouts, so the new id does not take the 5 that follows.
    if (layout->LListID() == 0 || used.contains(layout->LListID()))
      layout->SetLListID(quint16(GetFreeLListID()));
    used.insert(layout->LListID());
    layout->CreateSessionID();
    layout->SetIsLayout(true);
    InitialCalculation(*layout);
  }
  auto keepExisting = [this](TVClass_IDList& ids) {
    // Runs backwards because AtFree moves the later entries down; going forwards, the entry after
    // a removed one would be missed.
    for (qint32 k = ids.Count() - 1; k >= 0; --k)
      if (!GetLayoutByLListID(ids.GetID(k), false)) ids.AtFree(k);
  };
  ForNamedIDs(LayoutGroups(), keepExisting);
  ForNamedIDs(Reports(), keepExisting);
}

void TVClass_LayoutList::SaveToFileExt(const QString& FileName) {
  Layouts()->SetAllToLayoutStyle();
  SaveVardokClassToFile(FileName);
  // File name and change mark are updated after the write, so a save that throws leaves the list
  // marked as changed and under its former name.
  FClassFileName = FileName;
  BadLayoutList = false;
}

// Writes each layout to a file of its own in a new sub folder, then a reference list at AFileName
// that names these files. This list itself keeps its file name and its change mark.
void TVClass_LayoutList::SaveTOVLR(const QString& AFileName) {
  const QFileInfo info(AFileName);
  const QString name = info.fileName();
  // The first full stop ends the folder name: Main.v2.vlr puts its layouts into the folder Main
  // beside it.
  const qsizetype dot = name.indexOf(QLatin1Char('.'));
  // Without a full stop the sub folder is the target's folder itself, which exists.
  const QString folder = QDir(info.absolutePath()).filePath(dot < 0 ? QString() : name.left(dot));
  const QString subFolder = QDir::cleanPath(folder) + QLatin1Char('/');
  // An existing folder is refused, so layout files already in it are neither mixed with the new
  // ones nor overwritten.
  if (QFileInfo::exists(subFolder)) throw EVardokError::CreateResFmt(10059, {subFolder});
  auto collection = TV_Vardok::CreateRoot(TVClass_LayoutReferenceList::StaticClass());
  auto& references = static_cast<TVClass_LayoutReferenceList&>(*collection);
  // Has to come before the references are added, because SetRealFileName works out each relative
  // name from the class file name of the list.
  references.SetClassFileName(AFileName);
  // Tested before the folder is made, so a clash of names leaves nothing on disk.
  if (!Layouts()->IsLayoutNamesUnique()) throw EVardokError::CreateRes(5646);
  if (!QDir().mkpath(subFolder)) throw EVardokError::CreateResFmt(2759, EC_IOError, {subFolder});
  for (qint32 i = 0; i < LayoutCount(); ++i) {
    TVClass_Graphic* layout = Layouts()->Layout(i);
    const QString file = subFolder + MakeValidFileName(layout->GetUserClassName()) + QStringLiteral(".VLO");
    layout->SaveVardokClassToFile(file);
    // The layout id goes into the reference unchanged, which is what allows the reports to be
    // copied below with their ids as they are.
    references.LayoutReferences()->AddLayoutReferenceFromVLL(file, layout->LListID());
  }
  // Only the reports are taken over; a reference list has no slot for groups.
  references.LayoutReports()->AssignClass(Reports());
  references.SaveVardokClassToFile(AFileName);
}

// A plain layout list produces no reports. The request is ignored and this text comes back as the
// result instead of an exception; TVClass_LayoutReferenceList has the working method.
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

// Loads the referenced layout once the properties are there. A reference just created has no file
// name yet, so nothing happens until AddLayoutReference calls the loader again.
void TVClass_LayoutReference::AfterInitProperties() {
  inherited::AfterInitProperties();
  AddLayoutRuntimeInstance();
}

void TVClass_LayoutReference::AfterAddCollectionItem() {
  inherited::AfterAddCollectionItem();
  if (auto* refs = dynamic_cast<TVClass_LayoutReferences*>(ParentVardok)) SetID(refs->GetFreeID());
}

// A reference whose layout is not loaded still shows which file it wants, after the message text.
QString TVClass_LayoutReference::GetUserClassName() const {
  if (TVClass_Graphic* layout = ReferencedLayout()) return layout->GetUserClassName();
  return GetMsgText(8953) + QStringLiteral(": ") + RealFileName();
}

TVClass_LayoutReferenceList* TVClass_LayoutReference::Collection() const {
  return dynamic_cast<TVClass_LayoutReferenceList*>(GetParentClass(TVClass_LayoutReferenceList::StaticClass()));
}

qint32 TVClass_LayoutReference::GetImageIndex() const {
  const QString file = RealFileName();
  // 490 stands for a reference inside a list whose file cannot be found or whose path cannot be
  // formed yet; otherwise the result is 489, also for a reference outside a list.
  return Collection() && (file.isEmpty() || !QFileInfo(file).isFile()) ? 490 : 489;
}

// The stored name is relative to the file of the reference list, so it has no full path until that
// list has a file. Empty therefore means "cannot be resolved", and callers test for it before they
// touch the disk.
QString TVClass_LayoutReference::RealFileName() const {
  TVClass_LayoutReferenceList* list = Collection();
  if (RelativeFileName().isEmpty() || !list || !list->WasLoaded()) return QString();
  return ExpandRelativeFileName(list->GetClassFileName(), RelativeFileName());
}

// Without a list that has a file there is no base for a relative name, and the call changes
// nothing.
void TVClass_LayoutReference::SetRealFileName(const QString& V) {
  TVClass_LayoutReferenceList* list = Collection();
  if (V.isEmpty() || !list || !list->WasLoaded()) return;
  const QString relative = ExtractRelativeFileName(list->GetClassFileName(), V);
  // A name that differs only in case is taken as the same file, and the stored spelling stays.
  if (relative.compare(RelativeFileName(), Qt::CaseInsensitive) != 0) SetRelativeFileName(relative);
}

// The cast needs no check, since AddLayoutRuntimeInstance stores only objects created as
// TVClass_Graphic. The reference keeps the ownership.
TVClass_Graphic* TVClass_LayoutReference::ReferencedLayout() const {
  return static_cast<TVClass_Graphic*>(FReferencedLayout.get());
}

// Repeated calls are harmless, but they do not reload a file that has changed; that takes
// ClearLayoutRuntimeInstance first. A missing file leaves the reference without a layout and
// raises no error.
void TVClass_LayoutReference::AddLayoutRuntimeInstance() {
  if (FReferencedLayout) return;
  const QString file = RealFileName();
  if (file.isEmpty() || !QFileInfo(file).isFile()) return;
  std::unique_ptr<TV_Vardok> layout = TV_Vardok::CreateRoot(TVClass_Graphic::StaticClass());
  // The graphic checks its own stream header (a graphic or a layout).
  layout->LoadVardokClassFromFile(file, false);
  // Stored only after the load has succeeded, so an exception while reading leaves no half-filled
  // layout behind.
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

// The order of the ids decides the order of the result. For each id the first reference that has
// it ends the search, even when its layout is not loaded and nothing is added.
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

// The ids of all references count, also of those whose file is missing, so a report entry for such
// a file cannot come to mean a new layout.
quint16 TVClass_LayoutReferences::GetFreeID() const {
  TVardokIntegerCollection ids;
  for (qint32 i = 0; i < Count(); ++i)
    if (TVClass_LayoutReference* ref = Reference(i)) ids.Add(ref->ID());
  return quint16(ids.GetFirstFreeValue());
}

TVClass_LayoutReference* TVClass_LayoutReferences::AddLayoutReference(const QString& ARealFileName) {
  auto* ref = AddClassToCollection<TVClass_LayoutReference>();
  // The name has to be set before the instance is added, because the loader takes its path from
  // it.
  ref->SetRealFileName(ARealFileName);
  ref->AddLayoutRuntimeInstance();
  return ref;
}

// Differs from AddLayoutReference in two ways: the layout is not loaded, as SaveTOVLR only needs
// the entry, and the given id replaces the one assigned on adding.
TVClass_LayoutReference* TVClass_LayoutReferences::AddLayoutReferenceFromVLL(const QString& ALayoutFileName,
                                                                           quint16 AOldLListID) {
  auto* ref = AddClassToCollection<TVClass_LayoutReference>();
  ref->SetRealFileName(ALayoutFileName);
  ref->SetID(AOldLListID);
  return ref;
}

// Passed on to the reference list, because the reports with the ids to clean up belong to it and
// not to this collection.
void TVClass_LayoutReferences::BeforeDeleteCollectionItem(TV_Vardok* Item, bool& ItemRemoved) {
  if (TV_Vardok* list = GetParentClass(TVClass_LayoutReferenceList::StaticClass()))
    list->BeforeDeleteCollectionItem(Item, ItemRemoved);
}

// ---- Layout collection ------------------------------------------------------------------------

void TVClass_LayoutReferenceList::InitProperties() {
  inherited::InitProperties();
  InitVardokClass<TVClass_LayoutReferences>(1);
  InitVardokClass<TVClass_LayoutReports>(2);
}

void TVClass_LayoutReferenceList::CreateRuntimeData() {
  inherited::CreateRuntimeData();
  // These are working copies for report output. They are not among the stored properties and stay
  // empty until PrepareRuntimeLayouts fills them.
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

// Cuts at the first full stop, so Main.v2.vlr gives "Main", just as SaveTOVLR names its folder. A
// name without a full stop gives an empty text.
QString TVClass_LayoutReferenceList::Displayname() const {
  const QString name = QFileInfo(FClassFileName).fileName();
  const qsizetype dot = name.indexOf(QLatin1Char('.'));
  return dot < 0 ? QString() : name.left(dot);
}

TVClass_LayoutCollection* TVClass_LayoutReferenceList::RuntimeLayouts() const {
  return static_cast<TVClass_LayoutCollection*>(FRuntimeLayouts.get());
}

// Rebuilds the working copies from scratch, so data filled in by an earlier request is gone.
// Copies are used so that filling a report does not change the layouts held by the references.
void TVClass_LayoutReferenceList::PrepareRuntimeLayouts() {
  TVClass_LayoutCollection* runtime = RuntimeLayouts();
  runtime->FreeAll();
  // Sorts by property 2, the id. This reorders the stored references themselves, and the copies
  // below follow the same order.
  LayoutReferences()->SortUpByValue(2, false);
  for (qint32 i = 0; i < LayoutReferences()->Count(); ++i) {
    TVClass_LayoutReference* ref = LayoutReferences()->Reference(i);
    if (TVClass_Graphic* layout = ref ? ref->ReferencedLayout() : nullptr)
      runtime->AddClassCopyToCollection(layout);
    else
      runtime->AddClassToCollection<TVClass_Graphic>();
  }
}

bool TVClass_LayoutReferenceList::GetIsValidLayout(qint32 AIndex) const {
  const TVClass_LayoutReferences* refs = LayoutReferences();
  if (AIndex < 0 || AIndex >= refs->Count()) return false;
  const TVClass_LayoutReference* ref = refs->Reference(AIndex);
  return ref && ref->ReferencedLayout();
}

// Takes the id out of every report before the reference goes, so no report keeps an entry for it.
// Items of other classes are ignored.
void TVClass_LayoutReferenceList::BeforeDeleteCollectionItem(TV_Vardok* Item, bool& /*ItemRemoved*/) {
  const auto* ref = dynamic_cast<const TVClass_LayoutReference*>(Item);
  if (!ref) return;
  const TVClass_LayoutReports* reports = LayoutReports();
  for (qint32 i = 0; i < reports->Count(); ++i)
    if (TVClass_LayoutReport* report = reports->Report(i)) report->LayoutIDs()->DeleteID(ref->ID());
}

QByteArray TVClass_LayoutReferenceList::PORTAL_ProduceReport(const QString& ARequestParams) {
  TExtMemIniFile ini;
  ini.SetStringsFromString(ARequestParams);
  // Only the unique name is wanted: the PDF writer replaces the file when it is done.
  const QString fileName = GetTempFileNameChecked();
  QFile::remove(fileName);
  QByteArray result;
  try {
    // Comes before the tests, since the count below is that of the run-time layouts. The report
    // name is tested before the portal data is read and before any PDF is begun.
    PrepareRuntimeLayouts();
    const QString reportName = ini.ReadString(QStringLiteral("Params"), QStringLiteral("REPORTNAME"), QString());
    if (RuntimeLayouts()->Count() == 0)
      throw EVardokError::CreateResFmt(1590, EC_LayoutEngine_Error, {Displayname()});
    if (!LayoutReports()->GetReportByName(reportName))
      throw EVardokError::CreateResFmt(3304, EC_LayoutEngine_Error, {reportName});
    TVO_PortalData portalData;
    portalData.InitFromParams(ini);
    PORTAL_WriteReportPDF(reportName, portalData, fileName);
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly)) throw EVardokError::CreateResFmt(3692, EC_IOError, {fileName});
    result = file.readAll();
  } catch (...) {
    // The report may hold the data of the request: it never stays behind.
    QFile::remove(fileName);
    throw;
  }
  // The reading QFile ended with the try block, so the file is closed by now; Windows would refuse
  // to delete it while open. In the handler above the same holds through stack unwinding.
  QFile::remove(fileName);
  return result;
}

TVClass_Graphic* TVClass_LayoutReferenceList::ReportLayout(qint64 AID) const {
  if (AID < 1 || AID > RuntimeLayouts()->Count() || !GetIsValidLayout(qint32(AID - 1))) return nullptr;
  return RuntimeLayouts()->Layout(qint32(AID - 1));
}

// Goes through the report's entries in order, fills each layout and appends its pages to one
// document. Entries without a loaded layout are left out without an error.
void TVClass_LayoutReferenceList::PORTAL_WriteReportPDF(const QString& ReportName, TVO_PortalData& PortalData,
                                                        const QString& FileName) {
  const TVClass_LayoutReport* report = LayoutReports()->GetReportByName(ReportName);
  if (!report) throw EVardokError::CreateResFmt(3304, EC_WebService_System_Error, {ReportName});
  const TVClass_IDList& ids = *report->LayoutIDs();
  TVardokSynPDFDocument pdf;
  pdf.AssignUserPDFSettings();
  qint32 nextPage = 1;
  try {
    for (qint32 i = 0; i < ids.Count(); ++i) {
      TVClass_Graphic* layout = ReportLayout(ids.GetID(i));
      if (!layout) continue;
      const bool filled = layout->PORTAL_DataToLayout(PortalData);
      // nextPage runs on through the whole document: each call gets the number of the page to
      // write and returns the following one.
      nextPage = layout->AttachToPDFDocument(pdf, nextPage, false);
      // When the layout reports data of its own, the entries after it may be output once per
      // object. The loop counter then jumps to the last entry used up, and the loop's own step
      // goes on behind it.
      if (filled) i = PORTAL_AppendObjectPages(ids, i, *layout, PortalData, pdf, nextPage);
    }
  } catch (...) {
    // A failure can come before anything was attached, when no document is open yet, so only an
    // open one is ended.
    if (pdf.FIsOpen) pdf.EndDoc();
    throw;
  }
  pdf.EndDoc();
  // A report none of whose entries names a loaded layout has no page to write.
  if (nextPage == 1) throw EVardokError::CreateResFmt(1590, EC_LayoutEngine_Error, {Displayname()});
  pdf.ExportToFile(FileName);
}

// Repeats the layouts that follow ALayout once for each of its objects and returns the index of
// the last entry used up. With frames in entries 0 and 3 and two objects in 0, the output is 1, 2,
// 1, 2, the result is 2 and the caller goes on with 3. A result equal to AEntry means nothing was
// used up.
qint32 TVClass_LayoutReferenceList::PORTAL_AppendObjectPages(const TVClass_IDList& AIDs, qint32 AEntry,
                                                             TVClass_Graphic& ALayout, const TVO_PortalData& APortalData,
                                                             TVardokSynPDFDocument& APDF, qint32& ANextPage) {
  // The last entry has nothing after it to repeat.
  if (AEntry >= AIDs.Count() - 1) return AEntry;
  qint32 last = AEntry + 1;
  for (qint32 j = AEntry + 1; j < AIDs.Count(); ++j) {
    const TVClass_Graphic* layout = ReportLayout(AIDs.GetID(j));
    if (!layout) continue;
    // The next layout with such frames starts a block of its own, so the run ends just before it.
    // If it follows directly, last equals AEntry and the caller treats it as a normal entry.
    if (layout->HasMFrames()) {
      last = j - 1;
      break;
    }
    last = j;
  }
  if (last == AEntry) return AEntry;
  QStringList objectIDs;
  // Read from the layout after PORTAL_DataToLayout has filled it. With no object ids the entries
  // up to last add no pages and are still used up.
  ALayout.PORTAL_GetMFrameObjectIDs(objectIDs);
  for (const QString& objectID : objectIDs) {
    TVO_PortalData single;
    single.AssignPortalData(APortalData);
    // Each pass works on its own copy of the portal data, narrowed to one object; the request data
    // in APortalData stays whole for the other passes and later entries.
    single.ObjectIDs = QStringList{objectID};
    for (qint32 j = AEntry + 1; j <= last; ++j)
      if (TVClass_Graphic* layout = ReportLayout(AIDs.GetID(j))) {
        layout->PORTAL_DataToLayout(single);
        ANextPage = layout->AttachToPDFDocument(APDF, ANextPage, false);
      }
  }
  return last;
}

// ---- Loaded lists and collections ------------------------------------------------------------

namespace {
// Hands a loaded item over to a collection, which owns it from then on; the pointer returned is
// for use only and must not be deleted. Null in gives null out and leaves the collection as it
// was.
template <class T>
T* TakeItem(TV_Vardok& ACollection, std::unique_ptr<T> AItem) {
  if (!AItem) return nullptr;
  // Set before the insertion, because items search upwards through their parent for the list they
  // belong to.
  AItem->ParentVardok = &ACollection;
  T* item = AItem.get();
  ACollection.Insert(AItem.release());
  return item;
}
}  // namespace

void TVClass_LayoutLists::InitProperties() {
  inherited::InitProperties();
  LoadClassCollection(TVClass_LayoutList::StaticClass());
}

void TVClass_LayoutLists::GetCollectionClassInfo(TCollectionOptions& CollectionOptions) const {
  inherited::GetCollectionClassInfo(CollectionOptions);
  CollectionOptions.CollectionClass = TVClass_LayoutList::StaticClass();
}

void TVClass_LayoutLists::GetClipboardInfo(TV_VardokClass, TTV_ClipboardInfo& ClipboardInfo) {
  ClipboardInfo = TTV_ClipboardInfo();
}

TVClass_LayoutList* TVClass_LayoutLists::List(qint32 Index) const {
  return dynamic_cast<TVClass_LayoutList*>(CollectionItemClass(Index));
}

// The list is taken over as it is, without a copy, so it keeps its file name and its run-time
// state. The same goes for AddCollection below.
TVClass_LayoutList* TVClass_LayoutLists::AddList(std::unique_ptr<TVClass_LayoutList> AList) {
  return TakeItem(*this, std::move(AList));
}

void TVClass_LayoutReferenceLists::InitProperties() {
  inherited::InitProperties();
  LoadClassCollection(TVClass_LayoutReferenceList::StaticClass());
}

void TVClass_LayoutReferenceLists::GetCollectionClassInfo(TCollectionOptions& CollectionOptions) const {
  inherited::GetCollectionClassInfo(CollectionOptions);
  CollectionOptions.CollectionClass = TVClass_LayoutReferenceList::StaticClass();
}

TVClass_LayoutReferenceList* TVClass_LayoutReferenceLists::Collection(qint32 Index) const {
  return dynamic_cast<TVClass_LayoutReferenceList*>(CollectionItemClass(Index));
}

TVClass_LayoutReferenceList* TVClass_LayoutReferenceLists::AddCollection(
    std::unique_ptr<TVClass_LayoutReferenceList> ACollection) {
  return TakeItem(*this, std::move(ACollection));
}
