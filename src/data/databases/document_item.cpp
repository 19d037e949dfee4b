/*
 * Models an attached document: its register fields, its raw bytes and a prepared form for drawing,
 * plus a collection of such items. The bytes live in ADC_DATA, which SetData replaces as a whole,
 * and packing or unpacking goes through it. The prepared form lives in ADC_PRDATA, and StrBlt
 * chooses how to draw by the class of that object, not by ADC_TYPE, so the data must have been
 * prepared before it can be drawn. Queries for name, size and date first ask how the document is
 * stored and turn to the real file only for linked ones.
 */
#include "data/databases/document_item.h"

#include <QFileInfo>
#include <QGuiApplication>
#include <QIcon>
#include <QPaintDevice>
#include <QPainter>
#include <cmath>

#include "core/codes.h"
#include "core/date_order.h"
#include "core/file_utils.h"
#include "core/messages.h"
#include "core/shell_dialogs.h"
#include "core/vardok_error.h"
#include "core/zip/zip_helpers.h"
#include "data/databases/document_map_info.h"
#include "drawing/extended_draw_options.h"
#include "drawing/metafile.h"
#include "drawing/sjpg_image.h"
#include "drawing/world_system.h"
#include "framework/persistent/class_registry.h"
#include "framework/persistent/tv_property.h"
#include "framework/persistent/vardok_stream.h"
#include "model/tables/record.h"

VARDOK_IMPLEMENT_CLASS(TVClass_DocumentItem, TV_Vardok, 0,
                       {1, "ADC_ID", "TV_PropertyInt32"},
                       {2, "ADC_NAME", "TV_PropertyString"},
                       {3, "ADC_TYPE", "TV_PropertyString"},
                       {4, "ADC_DESC", "TV_PropertyString"},
                       {5, "ADC_OPT", "TV_PropertyInt32"},
                       {6, "ADC_FILE", "TV_PropertyString"},
                       {7, "ADC_DATETIME", "TV_PropertyDateTime"},
                       {8, "ADC_SIZE", "TV_PropertyInt32"},
                       {9, "ADC_GUID", "TV_PropertyString"},
                       {10, "ADCLink_DatabaseName", "TV_PropertyString"},
                       {11, "ADCLink_PRJID", "TV_PropertyString"},
                       {12, "ADCLink_INVID", "TV_PropertyString"})
VARDOK_IMPLEMENT_CLASS(TVClass_DocumentItems, TV_Vardok, 0,
                       {0, "DocumentItem", "TVClass_DocumentItem"})

namespace {
bool SameText(const QString& A, const QString& B) { return A.compare(B, Qt::CaseInsensitive) == 0; }
bool OneOf(const QString& A, std::initializer_list<const char*> AList) {
  for (const char* s : AList)
    if (SameText(A, QLatin1String(s))) return true;
  return false;
}
// These words can stand in ADCLink_INVID in place of an ID. They are compared with case.
const QString kProjectLink = QStringLiteral("PROJECT");
const QString kDatabaseLink = QStringLiteral("DATABASE");
}  // namespace

bool IsSpecialDocumentType(const QString& AType) { return OneOf(AType, {"URL", "NULL", "ADCL"}); }

bool IsGISFileType(const QString& AType) {
  return OneOf(AType, {"SHP", "DXF", "GRD", "ECW", "IMG", "CSV", "MIF", "KML", "GML", "GEOJSON"});
}

QString ChangeADCLinkINVID(const QString& AINVID, const QString& NewPrjID, qint32 NewLocID) {
  if (AINVID == kProjectLink || AINVID == kDatabaseLink) return AINVID;
  // An ID is read as 6 characters of project, 4 of location and 6 more. "ABC1230007XYZ789" moved
  // to project "NEW001" becomes "NEW0010007XYZ789", and with location 12 "NEW0010012XYZ789". The
  // second step cuts from the new text at position 10, so NewPrjID must have exactly 6 characters.
  QString invid = NewPrjID + AINVID.mid(6, 10);
  if (NewLocID != -1)
    invid = NewPrjID + QStringLiteral("%1").arg(NewLocID, 4, 10, QLatin1Char('0')) + invid.mid(10, 6);
  return invid;
}

// ---- TVClass_DocumentItem ---------------------------------------------------------------

void TVClass_DocumentItem::InitProperties() {
  inherited::InitProperties();
  InitProperty<TV_PropertyInt32>(pidADC_ID);
  InitProperty<TV_PropertyString>(pidADC_NAME);
  InitProperty<TV_PropertyString>(pidADC_TYPE);
  InitProperty<TV_PropertyString>(pidADC_DESC);
  InitProperty<TV_PropertyInt32>(pidADC_OPT);
  InitProperty<TV_PropertyString>(pidADC_FILE);
  InitProperty<TV_PropertyDateTime>(pidADC_DATETIME);
  InitProperty<TV_PropertyInt32>(pidADC_SIZE);
  InitProperty<TV_PropertyString>(pidADC_GUID);
  InitProperty<TV_PropertyString>(pidADCLink_DatabaseName);
  InitProperty<TV_PropertyString>(pidADCLink_PRJID);
  InitProperty<TV_PropertyString>(pidADCLink_INVID);
}

void TVClass_DocumentItem::CreateRuntimeData() {
  inherited::CreateRuntimeData();
  ADC_PRDATA = nullptr;
  ADC_ForeignPRDATA = false;
  ADC_PRINTICON = false;
  ADC_CreateFromURL = false;
}

void TVClass_DocumentItem::FreeRuntimeData() {
  UnLoadData();
  UnPrepareData();
  ADC_DESCRecord.reset();
  ADC_ICON.reset();
  ADC_PicLogInfo.reset();
  ADC_VOREMapInfo.reset();
  ADC_DepthInfo.reset();
  inherited::FreeRuntimeData();
}

void TVClass_DocumentItem::AssignRuntime(const TV_Vardok* Source) {
  inherited::AssignRuntime(Source);
  const auto* s = dynamic_cast<const TVClass_DocumentItem*>(Source);
  if (!s) return;
  ADC_PRINTICON = s->ADC_PRINTICON;
  // Bytes are taken over only if the source has them loaded. ADC_PRDATA is not taken over, since
  // just one item may own and delete it.
  if (s->ADC_DATA) SetData(s->ADC_DATA->Data());
  ADC_DESCRecord.reset();
  if (s->ADC_DESCRecord) {
    // Created from the runtime class of the source's record, so a derived record keeps its type.
    ADC_DESCRecord.reset(static_cast<TVClass_Record*>(
        TV_Vardok::NewRuntime(s->ADC_DESCRecord->ClassType(), nullptr)));
    ADC_DESCRecord->AssignClass(s->ADC_DESCRecord.get());
  }
}

void TVClass_DocumentItem::UnLoadData() { ADC_DATA.reset(); }

// Deletes the prepared object only if this item owns it; a foreign one is merely let go. The flag
// is reset with the pointer, or the next owned object would be taken for foreign and not be
// deleted.
void TVClass_DocumentItem::UnPrepareData() {
  if (!ADC_ForeignPRDATA) delete ADC_PRDATA;
  ADC_PRDATA = nullptr;
  ADC_ForeignPRDATA = false;
}

void TVClass_DocumentItem::ClearData() {
  UnLoadData();
  UnPrepareData();
}

void TVClass_DocumentItem::ResetDocumentItem() {
  ResetProperties();
  ClearData();
  ADC_DESCRecord.reset();
}

void TVClass_DocumentItem::CopyADC_DATA(const TVClass_DocumentItem& SourceADCObject) {
  // A source without data gives an empty stream rather than none, so ADC_DATA is set afterwards in
  // either case.
  SetData(SourceADCObject.ADC_DATA ? SourceADCObject.ADC_DATA->Data() : QByteArray());
}

// A pointer to the former stream is dead after this call. ADC_SIZE, the compressed flag and the
// prepared form are left alone, so a caller that changes the content has to bring them into line.
void TVClass_DocumentItem::SetData(const QByteArray& ABytes) {
  ADC_DATA = std::make_unique<TVardokStream>(ABytes);
}

// Returns the size before packing, which ZipProzent takes as OriSize, while ADC_SIZE receives the
// packed size. Missing data is packed as an empty entry. The compressed flag is set but not
// tested, so the caller has to know whether the data is packed already.
qint32 TVClass_DocumentItem::ZipData() {
  if (!ADC_DATA) SetData(QByteArray());
  const qint32 before = qint32(ADC_DATA->Size());
  QByteArray bytes = ADC_DATA->Data();
  ZipStreamAsEntry(bytes, GetZipName());
  SetData(bytes);
  SetADC_SIZE(qint32(bytes.size()));
  SetDataCompressed(true);
  return before;
}

double TVClass_DocumentItem::ZipProzent(qint32 OriSize, qint32 ZipSize) {
  // The saving in percent, to one decimal: 300 bytes packed to 100 give 66.7, and 100 packed to
  // 130 give -30. The test for 0 avoids the division for an empty document.
  if (OriSize == 0) return 0;
  return std::round((100.0 - double(ZipSize) / double(OriSize) * 100.0) * 10.0) / 10.0;
}

void TVClass_DocumentItem::UnZip(bool WithObjParams) {
  try {
    // Thrown inside the try block so that missing data reaches the caller in the same wrapped form
    // as a damaged archive.
    if (!ADC_DATA) throw EVardokError::CreateRes(2916);
    QByteArray bytes = ADC_DATA->Data();
    // Works on a local copy, so the item keeps its packed bytes when unpacking throws.
    UnzipFirstEntryInStream(bytes, kMaxUnzippedSize);
    SetData(bytes);
    // Without this option ADC_SIZE and the flag go on describing the packed form although the
    // bytes are unpacked.
    if (WithObjParams) {
      SetADC_SIZE(qint32(bytes.size()));
      SetDataCompressed(false);
    }
  } catch (const std::exception& e) {
    RaiseWrappedErrorRes(e, 1, 2916, {}, EC_DataStructureError);
  }
}

QString TVClass_DocumentItem::GetZipName() const {
  // An unnamed document of type PDF becomes the entry "DATA.PDF".
  const QString name = ADC_NAME().isEmpty() ? QStringLiteral("DATA") : ADC_NAME();
  return name + u'.' + ADC_TYPE();
}

bool TVClass_DocumentItem::IsURL() const { return IsFileType(QStringLiteral("URL")); }
bool TVClass_DocumentItem::IsNULL() const { return IsFileType(QStringLiteral("NULL")); }
bool TVClass_DocumentItem::IsADCL() const { return IsFileType(QStringLiteral("ADCL")); }

bool TVClass_DocumentItem::IsVideo() const {
  // Case-sensitive on purpose: the stored codes of videos are upper case.
  static const QStringList kVideo{"MP4", "MPG", "AVI", "MOV", "MPEG", "VOB", "WMF", "ASF", "MKV", "WEBM"};
  return kVideo.contains(ADC_TYPE());
}

bool TVClass_DocumentItem::IsFileType(const QString& AFileType) const { return SameText(ADC_TYPE(), AFileType); }

bool TVClass_DocumentItem::IsVardokInternal() const { return IsInternalDocumentType(ADC_TYPE()); }

TADCPreparedVardok::TADCPreparedVardok(std::unique_ptr<TV_Vardok> AVardok) : Vardok(std::move(AVardok)) {}
TADCPreparedVardok::~TADCPreparedVardok() {
  // Gives up the pointer without deleting, because a borrowed object stays with its owner.
  if (FBorrowed) (void)Vardok.release();
}

// The object must outlive the returned wrapper, which only refers to it.
std::unique_ptr<TADCPreparedVardok> TADCPreparedVardok::Borrowing(TV_Vardok* AVardok) {
  auto prepared = std::make_unique<TADCPreparedVardok>(std::unique_ptr<TV_Vardok>(AVardok));
  prepared->FBorrowed = true;
  return prepared;
}

namespace {
constexpr quint16 kGraphicClassId = 135;
constexpr quint16 kMapClassId = 684;

bool PreparedOfClass(const TV_Vardok* AVardok, quint16 AClassId) {
  const TV_VardokClass cls = GetVardokClass(AClassId);
  // A number without a registered class gives false, so a graphic or map is then not recognised as
  // such.
  return AVardok && cls && AVardok->InheritsFrom(cls);
}
}  // namespace

// Null when nothing is prepared and also when the prepared form is an image, a metafile or an info
// text. Callers must test for it or ask one of the two class checks below first.
TV_Vardok* TVClass_DocumentItem::PreparedVardok() const {
  const auto* p = dynamic_cast<const TADCPreparedVardok*>(ADC_PRDATA);
  return p ? p->Vardok.get() : nullptr;
}

bool TVClass_DocumentItem::IsPreparedVardokGraphic() const { return PreparedOfClass(PreparedVardok(), kGraphicClassId); }

bool TVClass_DocumentItem::IsPreparedVOREMap() const { return PreparedOfClass(PreparedVardok(), kMapClassId); }

// ---- Drawing -----------------------------------------------------------------------------

bool TVClass_DocumentItem::GetImageSize(qint32& AWidth, qint32& AHeight) const {
  // -1 stands for unknown. Only a prepared TSJPGImage supplies a size, so metafiles, graphics and
  // unprepared documents return false.
  AWidth = AHeight = -1;
  if (const auto* image = dynamic_cast<const TSJPGImage*>(ADC_PRDATA)) {
    AWidth = image->Width();
    AHeight = image->Height();
  }
  return AWidth != -1 && AHeight != -1;
}

bool TVClass_DocumentItem::StrBlt(QPainter* DrawDC, QRect& DestRect, const QRect& ClipRect, bool Fit,
                                  bool DisplayInGraph, qint32 PixelsPerInch) {
  if (!ADC_PRDATA || !DrawDC) return false;
  if (const auto* metafile = dynamic_cast<const TVardokMetafile*>(ADC_PRDATA)) {
    // DestRect is a reference, so a rectangle adjusted here is adjusted for the caller as well.
    if (Fit) CenterFitRect(metafile->Height(), metafile->Width(), DestRect);
    metafile->StretchDraw(DrawDC, DestRect);
    return true;
  }
  if (auto* image = dynamic_cast<TSJPGImage*>(ADC_PRDATA)) {
    image->DrawWithEffects(DrawDC, Fit, DestRect);
    return true;
  }
  if (IsPreparedVardokGraphic()) {
    // The options live on the stack and are passed by address, so they are valid only during the
    // draw call.
    TVL_ExtendedDrawOptions options;
    InitDrawOptions(0, options.DrawOptions);
    options.DrawOptions.NoDataScreen = false;
    options.DrawOptions.DrawGroup = false;
    options.KeepAspect = Fit;
    PreparedVardok()->DrawVardokClass(DrawDC, 0, DestRect, QRect(0, 0, 0, 0), static_cast<TObject*>(&options));
    return true;
  }
  // VORE_CreateMapInfo has to run beforehand if the map is to get its info; without it a null
  // pointer is passed. Unlike the branches above, the result comes from the drawing itself.
  if (IsPreparedVOREMap())
    return PreparedVardok()->DrawVardokClass(DrawDC, PixelsPerInch, DestRect, ClipRect,
                                             static_cast<TObject*>(ADC_VOREMapInfo.get()));
  if (const auto* info = dynamic_cast<const TADCInfo*>(ADC_PRDATA)) {
    // Text needs the fonts of a graphical application; without one nothing is written.
    if (!DisplayInGraph && !info->ADC_Info.isEmpty() && qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
      DrawDC->drawText(DestRect, Qt::TextWordWrap, info->ADC_Info);
  }
  // An info text ends here too, so it gives false just like a form that cannot be drawn.
  return false;
}

void TVClass_DocumentItem::DrawPreview(QPaintDevice* PaintBox) {
  if (!PaintBox) return;
  QPainter painter(PaintBox);
  QRect client(0, 0, PaintBox->width(), PaintBox->height());
  // The ground is painted first, so a document without a prepared form shows as a white area.
  painter.fillRect(client, QColor(0xFF, 0xFF, 0xFF));
  StrBlt(&painter, client, QRect(0, 0, 0, 0), true, false, PaintBox->logicalDpiX());
}

void TVClass_DocumentItem::VORE_CreateMapInfo(TV_Vardok* AMapLayout) {
  // The first layout stays connected: a later call with another one changes nothing while the info
  // exists.
  if (ADC_VOREMapInfo) return;
  ADC_VOREMapInfo = std::make_unique<TADC_VOREMapInfo>();
  ADC_VOREMapInfo->ConnectLayout(AMapLayout);
}

QString TVClass_DocumentItem::GetParentDocumentName() const {
  const QString file = ADC_FILE();
  const qsizetype bar = file.indexOf(u'|');
  // "Plan.zip | Sheet 2" gives "Plan.zip"; without a bar the whole name is the parent.
  return (bar < 0 ? file : file.left(bar)).trimmed();
}

QString TVClass_DocumentItem::GetFileNameString(const QString& RealFileName) const {
  // Tested first, so a document in the database shows this text whatever ADC_FILE holds.
  if (StoredInDB()) return GetMsgText(2324);
  if (IsNULL()) return QStringLiteral("-");
  if (IsADCL()) return ADC_FILE();
  return RealFileName;
}

QString TVClass_DocumentItem::GetDocumentTypeName() const {
  if (IsNULL()) return GetMsgText(2920);
  if (IsADCL()) return GetMsgText(2198);
  if (IsVOREMap()) return GetMsgText(4958);
  return GetFileTypeDescription(u'.' + ADC_TYPE());
}

QString TVClass_DocumentItem::GetFileSaveFilter() const {
  // For PDF the text ends in "(*.PDF)|*.PDF": the part before the bar is shown, the part after it
  // is the pattern.
  return GetDocumentTypeName() + QStringLiteral(" (*.") + ADC_TYPE() + QStringLiteral(")|*.") + ADC_TYPE();
}

qint64 TVClass_DocumentItem::GetSize(const QString& RealFileName) const {
  // The stored size is the packed one once ZipData has run. For a linked document RealFileName
  // must be the resolved path, and -1 means that the size is unknown.
  if (StoredInDB()) return ADC_SIZE();
  if (IsUAN()) return -1;
  const QFileInfo info(RealFileName);
  return info.exists() ? info.size() : -1;
}

QString TVClass_DocumentItem::GetSizeString(const QString& RealFileName) const {
  const qint64 size = GetSize(RealFileName);
  // Whole kilobytes plus one, so a small file does not show as 0: 0 and 1023 bytes give 1, and
  // 1024 bytes give 2.
  return size == -1 ? QStringLiteral("-") : QString::number(size / 1024 + 1);
}

double TVClass_DocumentItem::GetLastDate(const QString& RealFileName) const {
  if (StoredInDB()) return ADC_DATETIME();
  if (IsUAN()) return 0;
  return GetFileDateTime(RealFileName);
}

QString TVClass_DocumentItem::GetLastDateString(const QString& RealFileName) const {
  if (IsUAN()) return QStringLiteral("-");
  const double date = GetLastDate(RealFileName);
  // NaN and a date the formatter rejects end in the same message text, so a list always gets a
  // string to show.
  if (std::isnan(date)) return GetMsgText(2893);
  try {
    return StrFormatDateAndTime(date);
  } catch (const std::exception&) {
    return GetMsgText(2893);
  }
}

qint32 TVClass_DocumentItem::GetTreeViewImageIndex() const {
  if (IsNULL()) return 228;
  const bool db = StoredInDB();
  const QString t = ADC_TYPE();
  // In each pair the first number is for a document in the database, the second for a linked one.
  // The first matching test decides, so the order of the lines counts.
  if (OneOf(t, {"VLO", "VGF"})) return db ? 227 : 331;
  if (OneOf(t, {"VLL"})) return db ? 332 : 333;
  if (OneOf(t, {"VGM"})) return 190;
  if (OneOf(t, {"DOC", "DOCX"})) return db ? 49 : 53;
  if (OneOf(t, {"XLS", "XLSX", "XLSM"})) return db ? 72 : 73;
  if (OneOf(t, {"PDF"})) return db ? 74 : 75;
  if (OneOf(t, {"RTF"})) return db ? 356 : 357;
  // A type that is both an image and a GIS type gets the image number, because this test comes
  // first.
  if (IsImageFileType(t.toUpper()) || OneOf(t, {"EMF"})) return db ? 29 : 89;
  if (IsGISFileType(t)) return db ? 118 : 246;
  return db ? 358 : 359;
}

QString TVClass_DocumentItem::GetVardokProjectID() const {
  // A document attached to the database as a whole belongs to no project, whatever ADCLink_PRJID
  // holds.
  return ADCLink_INVID() == kDatabaseLink ? QString() : ADCLink_PRJID();
}

QString TVClass_DocumentItem::GetINVID_PRJID() const {
  const QString invid = ADCLink_INVID();
  // The two words contain no project ID, so ADCLink_PRJID takes their place. Any other value is
  // returned whole, with the project in its first 6 characters.
  return invid == kProjectLink || invid == kDatabaseLink ? ADCLink_PRJID() : invid;
}

void TVClass_DocumentItem::ChangeADCLink(const QString& NewPrjID, qint32 NewLocID) {
  // Both fields change together, because the ID in ADCLink_INVID repeats the project. A NewLocID
  // of -1 keeps the old location.
  SetADCLink_PRJID(NewPrjID);
  SetADCLink_INVID(ChangeADCLinkINVID(ADCLink_INVID(), NewPrjID, NewLocID));
}

// ---- TVClass_DocumentItems ------------------------------------------------------------------

void TVClass_DocumentItems::InitProperties() {
  inherited::InitProperties();
  LoadClassCollection(TVClass_DocumentItem::StaticClass());
}

void TVClass_DocumentItems::GetCollectionClassInfo(TCollectionOptions& CollectionOptions) const {
  inherited::GetCollectionClassInfo(CollectionOptions);
  CollectionOptions.CollectionClass = TVClass_DocumentItem::StaticClass();
}

TVClass_DocumentItem* TVClass_DocumentItems::Item(qint32 Index) const {
  return dynamic_cast<TVClass_DocumentItem*>(CollectionItemClass(Index));
}

QString TVClass_DocumentItems::GetDocumentName(qint32 AIndex) const {
  const TVClass_DocumentItem* item = Item(AIndex);
  // A position that yields no document item gives an empty name instead of an error.
  return item ? item->ADC_NAME() : QString();
}

// The new item gets nothing but its name, and a name already in the list is added again.
void TVClass_DocumentItems::AddDocumentName(const QString& AName) { AddItem()->SetADC_NAME(AName); }
