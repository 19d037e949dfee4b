/*
 * Turns tables of depth and value text into pictures, each covering a depth interval with one
 * value, and derives from them what drawing a set of series needs: value ranges, stacking, text
 * widths, legend colours and cuts in curves. The table rows of each object must be loaded first;
 * CalcSONPic then builds the pictures, and the collection-level calculations work on those.
 * Settings live in numbered property slots, while tables and pictures are runtime data that each
 * series owns and that ClearPictures discards. Much of the code relies on rows and pictures being
 * in ascending depth order.
 */
#include "graphics/logs/elements/data_seq_series.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "framework/classes/localize_strings.h"
#include "core/number_text.h"
#include "core/process_values.h"
#include "core/real_numbers.h"
#include "data/objects/vardok_object.h"
#include "data/objects/vardok_object_texts.h"
#include "data/queries/selectors.h"
#include "graphics/logs/elements/data_sequence_settings.h"
#include "drawing/world_system.h"
#include "graphics/reports/legend_macros.h"
#include "model/objecttypes/data_sequence_types.h"
#include "model/objecttypes/object_type_definitions.h"
#include "model/tables/record.h"
#include "model/tables/table.h"

// The number in each entry is the property slot that the code below addresses directly, such as
// slot 4 of TVClass_DataSeqSerie in GetPVString(4). Changing a number here without changing
// InitProperties and the getters would connect them to another property. Slot 0 in the two
// collection classes describes the item type.
VARDOK_IMPLEMENT_CLASS(TVClass_DataSeqParam, TV_Vardok, 126,
                       {1, "ParamName", "TV_PropertyString"},
                       {2, "Probenarten", "TV_PropertyString"},
                       {3, "ProbenartenExl", "TV_PropertyBoolean"},
                       {4, "PunktDarstellung", "TV_PropertyByte"},
                       {5, "ProbenartenField", "TV_PropertyString"},
                       {6, "PreSelection", "TVClass_PreSelection"},
                       {7, "MFrameObjIndex", "TV_PropertyWord16"},
                       {8, "Formel", "TV_PropertyString"},
                       {9, "QueryName", "TV_PropertyString"},
                       {10, "DepthFieldName", "TV_PropertyString"},
                       {11, "ParamNameDisplayName", "TV_PropertyString"},
                       {12, "ParamUnit", "TV_PropertyString"},
                       {13, "INVZBEGFieldName", "TV_PropertyString"})
VARDOK_IMPLEMENT_CLASS(TVClass_DataSeqSerie, TV_Vardok, 131,
                       {1, "ParamDef", "TVClass_DataSeqParam"},
                       {2, "Graphic", "TVClass_DataSeqGraphic"},
                       {3, "ParamAxisSerie", "TVClass_ValueAxisParams"},
                       {4, "UserCaption", "TV_PropertyString"},
                       {5, "LegendMacros", "TVClass_LegendMacros"},
                       {9, "UserCaption_LocalizeStrings", "TVClass_LocalizeStrings"})
VARDOK_IMPLEMENT_CLASS(TVClass_DataSeqSeries, TV_Vardok, 132, {0, "Serie", "TVClass_DataSeqSerie"})
VARDOK_IMPLEMENT_CLASS(TVClass_DataSeqParams, TV_Vardok, 771, {0, "Param", "TVClass_DataSeqParam"})

namespace {

// Must equal the id under which TVClass_DataSeqParams is registered above, because
// GetUserClassName looks for a parent by this number.
constexpr qint32 kDataSeqParamsClassID = 771;
constexpr qint32 kMObjectFrameClassID = 321;


// The prefix at the start of a parameter name tells where its data comes from. The samples prefix
// has three characters and the others four, including the trailing blanks. RemoveKennung and
// GetLayerTabName cut by these fixed lengths, so a changed prefix needs changes there too.
const QString kSamplesPrefix = QStringLiteral("-> ");
const QString kLayersPrefix = QStringLiteral("-|  ");
const QString kGeneralDataPrefix = QStringLiteral("-+  ");
const QString kMESSamplesPrefix = QStringLiteral("-}  ");
const QString kMESFiltersPrefix = QStringLiteral("-;  ");
const QString kMESObjectPrefix = QStringLiteral("-:  ");

bool SameReal(double a, double b) { return CompareReals(a, b) == 0; }

// A value text of the data: a leading "<" or ">" (below or above a limit) is not
// part of the number.
double ParseValueText(QString AText, bool& AOK) {
  if (AText.startsWith(QLatin1Char('<')) || AText.startsWith(QLatin1Char('>'))) AText.remove(0, 1);
  // An empty text gives 0 with AOK false, which lets callers tell a missing value from a measured
  // 0. Only one leading sign is removed, so "<0.5" is read as 0.5.
  if (AText.isEmpty()) {
    AOK = false;
    return 0;
  }
  return StrParseFloatOk(AText, AOK);
}

// The k-th linked row (1-based) at depth ADepth.
bool LinkedValue(const TVClass_Table* ALinked, double ADepth, qint32 K, double& AValue, bool& AOK) {
  // Counts matching rows from the top of the table, so rows that share a depth are told apart by
  // their order. A null table or too few matches returns false and leaves AValue and AOK
  // untouched. A true result means only that the row exists; AOK says whether its text was a
  // number.
  qint32 n = 0;
  for (qint32 i = 0; ALinked && i < ALinked->GetRecordCount(); ++i) {
    const TVClass_Record* r = ALinked->GetRecord(i);
    if (!SameReal(r->GetValueReal(0), ADepth)) continue;
    // With K = 2 and two rows at depth 5, the first match raises n to 1 and is passed over, and
    // the second raises it to 2 and is used.
    if (++n < K) continue;
    AValue = ParseValueText(r->GetValue(1), AOK);
    return true;
  }
  return false;
}

}  // namespace

// ---- TVClass_DataSeqParam ----------------------------------------------------------------------------

void TVClass_DataSeqParam::InitProperties() {
  inherited::InitProperties();
  InitProperty<TV_PropertyString>(1);
  InitProperty<TV_PropertyString>(2);
  InitProperty<TV_PropertyByte>(3);
  InitProperty<TV_PropertyByte>(4);
  InitProperty<TV_PropertyString>(5);
  InitVardokClass<TVClass_PreSelection>(6, 6);
  // Index 0 has a meaning of its own, all objects of the frame, as ShowAllMFrameObjects and
  // HasAllMFrameSeries show. Starting at 1 keeps a parameter out of that mode until it is chosen.
  if (InitProperty<TV_PropertyWord16>(7)) SetMFrameObjIndex(1);
  for (qint32 i = 8; i <= 13; ++i) InitProperty<TV_PropertyString>(i);
}

TVClass_PreSelection* TVClass_DataSeqParam::PreSelection() const { return GetObjectAs<TVClass_PreSelection>(6); }

// The parameter name serves as the title only inside a TVClass_DataSeqParams collection, where
// several parameters have to be told apart. Elsewhere, or with an empty name, the general message
// text is used.
QString TVClass_DataSeqParam::GetUserClassName() const {
  if (!ParamName().isEmpty() && HasAsParent(kDataSeqParamsClassID)) return ParamName();
  return GetMsgText(3050);
}

TSV_DataSequenceSource TVClass_DataSeqParam::DataSequenceSource(const QString& AName) const {
  // A query name wins over whatever prefix AName carries, so this test has to come before the
  // prefix tests. A name without a known prefix counts as a plain data sequence.
  if (!QueryName().isEmpty()) return dsqsource_Query;
  if (AName.startsWith(kSamplesPrefix)) return dsqsource_Samples;
  if (AName.startsWith(kLayersPrefix)) return dsqsource_Layers;
  if (AName.startsWith(kGeneralDataPrefix)) return dsqsource_GeneralData;
  if (AName.startsWith(kMESSamplesPrefix)) return dsqsource_MESSamples;
  if (AName.startsWith(kMESFiltersPrefix)) return dsqsource_MESFilters;
  if (AName.startsWith(kMESObjectPrefix)) return dsqsource_MESObject;
  return dsqsource_DataSequence;
}

bool TVClass_DataSeqParam::ParamFromMeasurement() const {
  const TSV_DataSequenceSource s = DataSequenceSource();
  return s == dsqsource_MESSamples || s == dsqsource_MESObject || s == dsqsource_MESFilters;
}

qint32 TVClass_DataSeqParam::DataSequenceSourceImage() const {
  // The switch has no default label, so a compiler that checks enum switches can point out a
  // source added later. Plain data sequences leave the switch and get image 9.
  switch (DataSequenceSource()) {
    case dsqsource_Query: return 90;
    case dsqsource_Samples: return 77;
    case dsqsource_Layers: return 28;
    case dsqsource_GeneralData: return 34;
    case dsqsource_MESSamples:
    case dsqsource_MESFilters:
    case dsqsource_MESObject: return 98;
    case dsqsource_DataSequence: break;
  }
  return 9;
}

// Takes off one prefix at most: "-|  Layers:Colour" becomes "Layers:Colour". The samples prefix is
// handled apart from the loop because it is one character shorter, and a name without a prefix
// comes back unchanged.
QString TVClass_DataSeqParam::RemoveKennung(const QString& AField) {
  for (const QString& p : {kLayersPrefix, kGeneralDataPrefix, kMESSamplesPrefix, kMESFiltersPrefix, kMESObjectPrefix})
    if (AField.startsWith(p)) return AField.mid(4);
  if (AField.startsWith(kSamplesPrefix)) return AField.mid(3);
  return AField;
}

// ---- TDataSequenceObjectData and TDataSequenceSeriesData -------------------------------------------------------

TDataSequenceObjectData::TDataSequenceObjectData(const QString& AINVID, double AElevation)
    : INVID(AINVID),
      LoadedData(TVClass_Table::CreateRoot()),
      LinkedData(TVClass_Table::CreateRoot()),
      SONPics(std::make_unique<TSVO_DataSeqPics>()),
      Elevation(AElevation) {}

TDataSequenceObjectData::~TDataSequenceObjectData() = default;

// Gives a single general value an extent in depth. CalcSONPic draws each row from the depth of the
// row before it, so a second row made from the first and placed at MaxDepth carries the value down
// to there. An empty table stays empty, and each further call adds another row.
void TDataSequenceObjectData::SetGeneralDataMaxDepth(double MaxDepth) {
  if (LoadedData->GetRecordCount() < 1) return;
  TVClass_Record* copy = LoadedData->AddRecord(LoadedData->GetRecord(0));
  if (copy) copy->SetValueReal(0, MaxDepth);
}

// Finds the last picture that ends at or above the page start, so that drawing can continue from
// the value on the previous page. With lower ends at 5, 10 and 15 and a page start of 12, it
// reports depth 10 and index 1. The loop stops at the first deeper picture and so needs the list
// in ascending depth order.
void TDataSequenceObjectData::GetBeforePageRangeInfo(double PageStart, TSVO_DataSeqRangeInfo& PageRangeInfo) const {
  bool visited = false;
  for (qint32 i = 0; i < SONPics->Count(); ++i) {
    const TSVO_DataSeqPic* p = SONPics->Item(i);
    if (CompareReals(p->LG, PageStart) > 0) break;
    visited = true;
    // The depth already in PageRangeInfo acts as a lower bound, so the caller must set it before
    // the call. Equal depths pass this test, which makes the last of several pictures at one depth
    // win.
    if (CompareReals(p->LG, PageRangeInfo.BeforeRangeDepth) < 0) continue;
    PageRangeInfo.BeforeRangeDepth = p->LG;
    PageRangeInfo.BeforeRangeValue = p->Wert;
    PageRangeInfo.BeforeRangeFnd = p->WertOK;
    PageRangeInfo.BeforeRangeSecValue = p->SecWert;
    PageRangeInfo.BeforeRangeSecFnd = p->SecWertOK;
    PageRangeInfo.BeforeBegPicture = i;
  }
  // When no picture ends before the page, the neighbour that CalcSONPic found above the drawn
  // range takes its place. In automatic range mode CalcSONPic records no such neighbour, so
  // PageRangeInfo is left as the caller passed it.
  if (visited || SONPics->RangeInfo.AutoRange) return;
  const TSVO_DataSeqRangeInfo& r = SONPics->RangeInfo;
  PageRangeInfo.BeforeRangeDepth = r.BeforeRangeDepth;
  PageRangeInfo.BeforeRangeValue = r.BeforeRangeValue;
  PageRangeInfo.BeforeRangeFnd = r.BeforeRangeFnd;
  PageRangeInfo.BeforeRangeSecValue = r.BeforeRangeSecValue;
  PageRangeInfo.BeforeRangeSecFnd = r.BeforeRangeSecFnd;
  // The values came from a row outside the range, so there is no picture index to give.
  PageRangeInfo.BeforeBegPicture = -1;
}

// Y receives the lower end of the picture. An index out of range returns false and leaves all
// outputs unchanged. Wert and SecWert mean something only when their OK flags are set.
bool TDataSequenceObjectData::GetSonYWert(qint32 Index, double& Y, double& Wert, double& SecWert, bool& WertOK,
                                          bool& SecWertOK, bool& YCalculated, QString& AnTxt, qint32& PicColor) const {
  if (Index < 0 || Index >= SONPics->Count()) return false;
  const TSVO_DataSeqPic* p = SONPics->Item(Index);
  Y = p->LG;
  Wert = p->Wert;
  WertOK = p->WertOK;
  SecWert = p->SecWert;
  SecWertOK = p->SecWertOK;
  YCalculated = p->LGCalculated;
  AnTxt = p->TheText;
  PicColor = p->PicColor;
  return true;
}

// CalcSONPic fills the angle only for series drawn as symbols; for other draw types this returns
// whatever the picture was constructed with.
bool TDataSequenceObjectData::GetSonAngle(qint32 Index, double& AAngle) const {
  if (Index < 0 || Index >= SONPics->Count()) return false;
  AAngle = SONPics->Item(Index)->Angle;
  return true;
}

TDataSequenceSeriesData::TDataSequenceSeriesData() : StapelPics(std::make_unique<TSVO_DataSeqPics>()) {}

TDataSequenceSeriesData::~TDataSequenceSeriesData() = default;

// The list owns the new object. The returned pointer is meant for filling its tables and must not
// be kept beyond ClearPictures.
TDataSequenceObjectData* TDataSequenceSeriesData::AddObjectData(const QString& INVID, double ObjectElevation) {
  ObjectData.Add(std::make_unique<TDataSequenceObjectData>(INVID, ObjectElevation));
  return ObjectData.Last();
}

// An empty picture list is reported as null, so callers need one test for both "no object" and "no
// pictures".
TSVO_DataSeqPics* TDataSequenceSeriesData::GetMasterSONPics() const {
  const TDataSequenceObjectData* d = GetMasterObjectData();
  return d && d->SONPics->Count() > 0 ? d->SONPics.get() : nullptr;
}

TVClass_Table* TDataSequenceSeriesData::GetParamValueTab(qint32 Index) const {
  return Index >= 0 && Index < ObjectData.Count() ? ObjectData.At(Index)->LoadedData.get() : nullptr;
}

// Works on two ranges at once. The series' own MinValue and MaxValue are computed afresh, while
// MinData and MaxData are only widened, so one pair can be passed through several series and must
// be seeded by the caller. Objects without pictures are skipped. If none has pictures, the result
// is false and the series' own range stays at plus and minus infinity.
bool TDataSequenceSeriesData::GetMinMaxData(double& MinData, double& MaxData) {
  MinValue = std::numeric_limits<double>::infinity();
  MaxValue = -std::numeric_limits<double>::infinity();
  bool any = false;
  for (qint32 i = 0; i < ObjectData.Count(); ++i) {
    const TDataSequenceObjectData* d = ObjectData.At(i);
    if (d->SONPics->Count() == 0) continue;
    any = true;
    MinValue = std::min(MinValue, d->MinValue);
    MaxValue = std::max(MaxValue, d->MaxValue);
    MinData = std::min(MinData, d->MinValue);
    MaxData = std::max(MaxData, d->MaxValue);
  }
  return any;
}

// Replaces the pictures of the master object data with the stacked ones; whatever was still in the
// old list is released. A fresh empty list takes the place of the moved one because CalcStapel and
// ClearPictures use StapelPics without a null test.
void TDataSequenceSeriesData::StapelToSONPics() {
  if (TDataSequenceObjectData* d = GetMasterObjectData()) {
    d->SONPics = std::move(StapelPics);
    StapelPics = std::make_unique<TSVO_DataSeqPics>();
  }
}

// Drops the whole object data, loaded and linked tables included, and not just the pictures.
// Tables have to be loaded again before the next CalcSONPic, and pointers from AddObjectData are
// no longer valid.
void TDataSequenceSeriesData::ClearPictures() {
  ObjectData.FreeAll();
  StapelPics->FreeAll();
}

// ---- TVClass_DataSeqSerie: declaration and editing ----------------------------------------------------------------

void TVClass_DataSeqSerie::InitProperties() {
  inherited::InitProperties();
  InitVardokClass<TVClass_DataSeqParam>(1, 1);
  InitVardokClass<TVClass_DataSeqGraphic>(2, 2);
  InitVardokClass<TVClass_ValueAxisParams>(3, 3);
  InitProperty<TV_PropertyString>(4);
  InitVardokClass<TVClass_LegendMacros>(5, 5);
  InitVardokClass<TVClass_LocalizeStrings>(9, 9);
}

// The series data exists only between this call and FreeRuntimeData. Methods such as IsEmptySerie
// and ClearPictures use FSeriesData without a test and must not be called outside that span. It is
// released before the base class data, the reverse of the order of creation.
void TVClass_DataSeqSerie::CreateRuntimeData() {
  inherited::CreateRuntimeData();
  FSeriesData = std::make_unique<TDataSequenceSeriesData>();
}

void TVClass_DataSeqSerie::FreeRuntimeData() {
  FSeriesData.reset();
  inherited::FreeRuntimeData();
}

// Seeds the localized captions from the plain text in slot 4. The count test leaves existing
// localized captions alone, so the plain text cannot overwrite them.
void TVClass_DataSeqSerie::AfterInitProperties() {
  inherited::AfterInitProperties();
  TVClass_LocalizeStrings* ls = UserCaption_LocalizeStrings();
  if (ls && ls->Count() == 0 && !GetPVString(4).isEmpty()) ls->SetUIString(GetPVString(4));
}

void TVClass_DataSeqSerie::InitHelp() {
  inherited::InitHelp();
  SetHelpClassID(1424);
  if (TVClass_DataSeqParam* p = ParamDef()) {
    p->SetHelpClassID(1426);
    if (p->PreSelection()) p->PreSelection()->SetHelpClassID(4282);
  }
  if (TVClass_LegendMacros* m = LegendMacros()) m->SetHelpClassID(4271);
}

// Joins parameter name and caption, for example "pH (Acidity)". Without a parameter name, a
// message text in parentheses stands in for it.
QString TVClass_DataSeqSerie::GetUserClassName() const {
  const TVClass_DataSeqParam* p = ParamDef();
  QString s = p && !p->ParamName().isEmpty() ? p->ParamName()
                                             : QStringLiteral("(") + GetMsgText(1038) + QStringLiteral(")");
  const QString caption = UserCaption();
  if (!caption.isEmpty()) s += QStringLiteral(" (") + caption + QStringLiteral(")");
  return s;
}

qint32 TVClass_DataSeqSerie::GetImageIndex() const {
  const TVClass_DataSeqGraphic* g = Graphic();
  // A series without a graphic is shown with the bar image.
  switch (g ? g->DrawType() : dsqdt_bar) {
    case dsqdt_Curve: return 65;
    case dsqdt_bar: return 315;
    case dsqdt_table: return 64;
    case dsqdt_symbols: return 314;
    case dsqdt_CurveSymbols: return 312;
  }
  return 315;
}

TVClass_LegendMacros* TVClass_DataSeqSerie::LegendMacros() const { return GetObjectAs<TVClass_LegendMacros>(5); }

TVClass_LocalizeStrings* TVClass_DataSeqSerie::UserCaption_LocalizeStrings() const {
  return GetObjectAs<TVClass_LocalizeStrings>(9);
}

// Localized captions take precedence; slot 4 is read only while there are none.
QString TVClass_DataSeqSerie::UserCaption() const {
  const TVClass_LocalizeStrings* ls = UserCaption_LocalizeStrings();
  if (ls && ls->Count() > 0) return ls->GetUIString(gstr_automatic);
  return GetPVString(4);
}

// Writes both places, because UserCaption reads the localized strings once they hold something and
// slot 4 otherwise. Writing slot 4 alone could leave the old caption visible.
void TVClass_DataSeqSerie::SetUserCaption(const QString& V) {
  SetPVString(4, V);
  if (TVClass_LocalizeStrings* ls = UserCaption_LocalizeStrings()) ls->SetUIString(V);
}

quint16 TVClass_DataSeqSerie::MFrameObjIndex() const {
  const TVClass_DataSeqParam* p = ParamDef();
  // Without a parameter the answer is 1 and not 0, since 0 would select all objects of the frame.
  return p ? p->MFrameObjIndex() : 1;
}

// ---- Parameter names ------------------------------------------------------------------------------------------------

QString TVClass_DataSeqSerie::GetFinalParamName(const QString& AParamDefParamName,
                                                TVClass_VardokObject* AVardokObject) const {
  // A blank name stands for the object's first data sequence, and a name starting with "$" is
  // translated through the object's general data in the current language and unit system. Other
  // names pass unchanged. With a null object a blank name gives an empty string and a "$" name
  // stays untranslated.
  if (AParamDefParamName.trimmed().isEmpty()) return AVardokObject ? AVardokObject->DATASEQ_GetFirstName() : QString();
  if (AParamDefParamName.startsWith(QLatin1Char('$')) && AVardokObject)
    return AVardokObject->TRANSLATE_GeneralData(AParamDefParamName, CurrentTranslateLanguage.load(),
                                                CurrentUnitSystemID(), TSVO_TransOpts{});
  return AParamDefParamName;
}

QString TVClass_DataSeqSerie::GetFinalFirstParamName(TVClass_VardokObject* AVardokObject) const {
  const TVClass_DataSeqParam* p = ParamDef();
  return GetFinalParamName(p ? p->ParamName() : QString(), AVardokObject);
}

// The second parameter comes from the link of the graphic. If there is no link, the blank name
// passed on resolves to the object's first data sequence, so a result that isn't empty does not
// prove that a link exists.
QString TVClass_DataSeqSerie::GetFinalSecondParamName(TVClass_VardokObject* VardokObject) const {
  const TVClass_DataSeqGraphic* g = Graphic();
  const TVClass_DataSeqLink* link = g ? g->Link() : nullptr;
  const TVClass_DataSeqParam* p = link ? link->ParamDef() : nullptr;
  return GetFinalParamName(p ? p->ParamName() : QString(), VardokObject);
}

// Looks up display name and unit for the parameter and stores them in it. The early returns, for
// "$" names, a missing object or a holder without types, leave the values stored before in place.
void TVClass_DataSeqSerie::PrepareParamDefUnit(const QString& AUnitSystem, TVClass_VardokObject* AVardokObject) {
  TVClass_DataSeqParam* p = ParamDef();
  if (!p || !AVardokObject) return;
  QString name = p->ParamName();
  if (name.startsWith(QLatin1Char('$'))) return;
  for (const char* prefix : {"_GDS", "_DPLE:", "_DPHE:", "_DPBE:"})
    if (name.startsWith(QLatin1String(prefix))) {
      // Keeps what follows the first colon, so "_DPLE:pH" becomes "pH". Since "_GDS" has no colon
      // in its prefix, further characters may stand between it and the colon: "_GDS1:Gamma"
      // becomes "Gamma".
      name = name.section(QLatin1Char(':'), 1);
      break;
    }
  const TVClass_ObjectTypeDefinitions* system = GlobalObjectTypeDefinitions();
  TVClass_DataSequenceTypesHolder* holder =
      system ? system->GetDataSequenceTypesHolder(AVardokObject->ObjectDescriptor()) : nullptr;
  if (!holder || holder->CountTypes() == 0) return;
  // The type is found by the simplified name, but the unshortened one is passed on to
  // PrepareDataSeqInfo together with the type.
  const QString typeGUID = AVardokObject->DATASEQ_GetTypeGUID(TVClass_VardokObject::DATASEQ_MakeSimpleSNDNAME(name));
  QString display;
  QString unit;
  holder->PrepareDataSeqInfo(AUnitSystem, typeGUID, name, display, unit);
  p->SetParamNameDisplayName(display);
  p->SetParamUnit(unit);
}

// A user caption wins. Otherwise a name with a source prefix is cut to the part after its first
// colon, so "-|  Layers:Colour" gives "Colour"; without a colon it is returned whole, prefix
// included. Names without a prefix keep any colon they contain.
QString TVClass_DataSeqSerie::GetCaptionParamName(TVClass_VardokObject* VardokObject) const {
  const QString caption = UserCaption();
  if (!caption.isEmpty()) return caption;
  const QString name = GetFinalFirstParamName(VardokObject);
  for (const QString& p :
       {kSamplesPrefix, kMESSamplesPrefix, kMESFiltersPrefix, kMESObjectPrefix, kLayersPrefix, kGeneralDataPrefix})
    if (name.startsWith(p)) {
      const qsizetype colon = name.indexOf(QLatin1Char(':'));
      return colon >= 0 ? name.mid(colon + 1).trimmed() : name;
    }
  return name;
}

// Expects a name with a four-character prefix and does not check for it. "-|  Layers:Colour" loses
// its first four characters, and the part before the colon gives "Layers".
QString TVClass_DataSeqSerie::GetLayerTabName(const QString& FinalParamName) {
  const QString rest = FinalParamName.mid(4);
  return rest.section(QLatin1Char(':'), 0, 0).trimmed();
}

QString TVClass_DataSeqSerie::SeriesName() const {
  if (!UserCaption().isEmpty()) return UserCaption();
  const TVClass_DataSeqParam* p = ParamDef();
  return p ? p->ParamName() : QString();
}

// ---- Tests ------------------------------------------------------------------------------------------------------------

bool TVClass_DataSeqSerie::UseChartLegend() const {
  const TVClass_DataSeqGraphic* g = Graphic();
  const TVClass_DataSeqCurveLegend* l = g && g->Curve() ? g->Curve()->CurveLegend() : nullptr;
  return l && l->UseLegend() && l->ColorLegendType() == tclt_chart && !l->ChartName().isEmpty() &&
         g->DrawType() != dsqdt_table && g->DrawType() != dsqdt_symbols;
}

// The counterpart of UseChartLegend for colours from another data sequence. Both compare the same
// ColorLegendType with different values, so at most one of them is true for a series.
bool TVClass_DataSeqSerie::UseSeriesLegend() const {
  const TVClass_DataSeqGraphic* g = Graphic();
  const TVClass_DataSeqCurveLegend* l = g && g->Curve() ? g->Curve()->CurveLegend() : nullptr;
  return l && l->UseLegend() && l->ColorLegendType() == tclt_serie && !l->DataSequenceParam().isEmpty() &&
         g->DrawType() != dsqdt_table && g->DrawType() != dsqdt_symbols;
}

// Looks at the name prefix alone, so unlike DataSequenceSource it can be true for a parameter that
// also has a query name.
bool TVClass_DataSeqSerie::IsBasedOnGeneralData() const {
  const TVClass_DataSeqParam* p = ParamDef();
  return p && p->ParamName().startsWith(kGeneralDataPrefix);
}

// Index 0 means all objects only when the series sits inside an object frame; elsewhere it has no
// effect here.
bool TVClass_DataSeqSerie::ShowAllMFrameObjects() const {
  return HasAsParent(kMObjectFrameClassID) && MFrameObjIndex() == 0;
}

bool TVClass_DataSeqSerie::DrawSeparateParamAxis() const {
  const TVClass_DataSeqGraphic* g = Graphic();
  const TVClass_ValueAxisParams* axis = ParamAxisSerie();
  return g && axis && g->DrawType() != dsqdt_table && axis->DrawAxis();
}

// Judges by pictures and not by loaded rows, so a series also counts as empty before CalcSONPic
// has run.
bool TVClass_DataSeqSerie::IsEmptySerie() const {
  for (qint32 i = 0; i < FSeriesData->ObjectData.Count(); ++i)
    if (FSeriesData->ObjectData.At(i)->SONPics->Count() > 0) return false;
  return true;
}

// Decides in CalcSONPic whether a picture shows the text of column 2 instead of the value text in
// column 1.
bool TVClass_DataSeqSerie::ShouldUseOptionalMacro() const {
  const TVClass_DataSeqGraphic* g = Graphic();
  return g && g->Tabelle() && !g->Tabelle()->OptionalMacro().isEmpty();
}

// When the value axis uses a master scale, a newly added series takes over that scale at once.
// Otherwise it would keep its default axis beside series that follow the master.
void TVClass_DataSeqSerie::AfterUserAddCollectionItem() {
  inherited::AfterUserAddCollectionItem();
  const auto* root = static_cast<const TVClass_DataSeq*>(GetParentClass(TVClass_DataSeq::StaticClass()));
  const TVClass_ValueAxis* axis = root ? root->ParameterAchse() : nullptr;
  if (axis && axis->UseMasterSkala() && ParamAxisSerie()) ParamAxisSerie()->AssignClass(axis->Skala());
}

// ---- Pictures ------------------------------------------------------------------------------------------------------------

void TVClass_DataSeqSerie::CalculateSeriesLegend(TVClass_VardokObject* VardokObject) {
  // Colours each picture by another data sequence: the record at the picture's lower depth
  // supplies a number in field 4, which becomes the colour. This covers the pictures of the master
  // object data only and must run after they are built.
  if (!VardokObject) return;
  const TVClass_DataSeqGraphic* g = Graphic();
  const TVClass_DataSeqCurveLegend* l = g && g->Curve() ? g->Curve()->CurveLegend() : nullptr;
  const TVClass_Table* table = l ? VardokObject->DATASEQ_FindTableByName(l->DataSequenceParam()) : nullptr;
  TSVO_DataSeqPics* pics = FSeriesData->GetMasterSONPics();
  for (qint32 i = 0; pics && i < pics->Count(); ++i) {
    // An abort leaves the remaining pictures with the colours they had.
    if (GlobalAbortFlag.load()) break;
    TSVO_DataSeqPic* p = pics->Item(i);
    // White is set first, so a missing table, no record at this depth, or a text that is not a
    // usable number all leave the picture white.
    p->PicColor = 0xFFFFFF;
    const TVClass_Record* r = table ? TVClass_VardokObject::DATASEQ_GetRecordByLG(table, p->LG) : nullptr;
    if (!r) continue;
    bool ok = false;
    const double c = StrParseFloatOk(r->GetValue(4), ok);
    qint64 rounded = 0;
    if (ok && TryRound(c, rounded)) p->PicColor = qint32(rounded);
  }
}

void TVClass_DataSeqSerie::ClearPictures() { FSeriesData->ClearPictures(); }

// Copies depth and value text into the two columns that CalcSONPic reads, leaving out depths that
// the preselection rejects. Without a VardokObject nothing is filtered, and without an SNDVALUE
// field the rows arrive with empty values. Rows are appended, so existing content of DestTable
// stays.
void TVClass_DataSeqSerie::AddValuesFromSndTable(TVClass_Table* DestTable, TVClass_VardokObject* VardokObject,
                                                 const TVClass_Table* SourceTable,
                                                 const TVClass_PreSelection* PreSelection) {
  if (!DestTable || !SourceTable) return;
  const qint32 valueField = SourceTable->FindFieldIndex(QStringLiteral("SNDVALUE"));
  bool previousRejected = false;
  for (qint32 i = 0; i < SourceTable->GetRecordCount(); ++i) {
    const TVClass_Record* src = SourceTable->GetRecord(i);
    const double depth = src->GetValueReal(3);
    if (VardokObject && !VardokObject->LAYERS_CheckDepthSelection(PreSelection, depth)) {
      previousRejected = true;
      continue;
    }
    if (previousRejected) {
      // Marks where rows were left out, because otherwise the next value would be drawn upwards
      // across the rejected depths. With depths 1, 2, 3 and 4, of which 2 and 3 are rejected, the
      // result is 1, an empty row at 3.999, and 4. If the last row is already empty, it is moved
      // down instead of adding another. Rejected rows at the end produce no gap row.
      const qint32 n = DestTable->GetRecordCount();
      TVClass_Record* gap = n > 0 && DestTable->GetRecord(n - 1)->GetValue(1).isEmpty() ? DestTable->GetRecord(n - 1)
                                                                                          : DestTable->AppendRecord();
      gap->SetValueReal(0, depth - 0.001, 4);
      previousRejected = false;
    }
    TVClass_Record* row = DestTable->AppendRecord();
    // CalcSONPic starts its first picture at depth 0, so a row at exactly 0 would give a picture
    // without height.
    row->SetValueReal(0, SameReal(depth, 0) ? 0.0001 : depth);
    row->SetValue(1, valueField >= 0 ? src->GetValue(valueField) : QString());
  }
}

// Each row becomes a picture from the previous row's depth down to its own: rows at 2, 5 and 9
// give 0-2, 2-5 and 5-9. Unless Auto is set, pictures are clipped to Von..Bis. With 3 to 7, these
// rows give 3-5 and 5-7, and rows 2 and 9 are noted as the neighbours outside. Rows must be in
// ascending depth order. The result tells whether there are pictures.
bool TVClass_DataSeqSerie::CalcSONPic(TDataSequenceObjectData* ObjectData, double Von, double Bis, bool Auto) {
  if (!ObjectData) return false;
  // These start values give way to the first readable value in the min and max calls below. If the
  // table is empty they remain, but GetMinMaxData skips objects without pictures.
  ObjectData->MinValue = ValueAxisNoMin;
  ObjectData->MaxValue = ValueAxisNoMax;
  TSVO_DataSeqPics* pics = ObjectData->SONPics.get();
  // The range info has to be reset before the loop, since the neighbour search compares each depth
  // with the one stored there.
  pics->ResetRange();
  pics->RangeInfo.AutoRange = Auto;
  const TVClass_Table* rows = ObjectData->LoadedData.get();
  if (rows->GetRecordCount() == 0) return false;
  const TVClass_Table* linked = ObjectData->LinkedData->GetRecordCount() > 0 ? ObjectData->LinkedData.get() : nullptr;
  const bool useMacro = ShouldUseOptionalMacro();
  const TVClass_DataSeqGraphic* g = Graphic();
  const bool symbols = g && g->DrawType() == dsqdt_symbols;
  TSVO_DataSeqRangeInfo& range = pics->RangeInfo;
  bool anyValid = false;
  double p = 0;
  double q = ValueAxisNoMin;
  qint32 k = 1;
  for (qint32 i = 0; i < rows->GetRecordCount(); ++i) {
    const TVClass_Record* row = rows->GetRecord(i);
    const double d = row->GetValueReal(0);
    bool exists = true;
    double top = p;
    double bottom = d;
    if (!Auto) {
      // A row exactly at the start touches the range in one point only. It gets a picture of zero
      // height, so its value is present at the very beginning.
      if (SameReal(d, Von)) {
        top = d;
        bottom = d;
      } else {
        exists = IntersectRanges(p, d, Von, Bis, top, bottom);
      }
      double sec = 0;
      bool secOK = false;
      // Keeps the nearest row above the range, which GetBeforePageRangeInfo may need later.
      // Because equal depths are accepted, the last row at that depth wins; below the range the
      // comparison is strict, so the first one wins. The linked value is taken from the first
      // linked row at that depth in both cases.
      if (CompareReals(d, Von) < 0 && CompareReals(d, range.BeforeRangeDepth) >= 0) {
        range.BeforeRangeDepth = d;
        range.BeforeRangeValue = ParseValueText(row->GetValue(1), range.BeforeRangeFnd);
        if (LinkedValue(linked, d, 1, sec, secOK)) {
          range.BeforeRangeSecValue = sec;
          range.BeforeRangeSecFnd = secOK;
        }
      } else if (CompareReals(d, Bis) > 0 && CompareReals(d, range.AfterRangeDepth) < 0) {
        range.AfterRangeDepth = d;
        range.AfterRangeValue = ParseValueText(row->GetValue(1), range.AfterRangeFnd);
        if (LinkedValue(linked, d, 1, sec, secOK)) {
          range.AfterRangeSecValue = sec;
          range.AfterRangeSecFnd = secOK;
        }
      }
    }
    if (exists) {
      const QString valueText = row->GetValue(1);
      bool ok = false;
      const double value = ParseValueText(valueText, ok);
      // Only rows that produce a picture count for the value range, so values outside Von..Bis do
      // not stretch the axis. A row below Bis whose picture was clipped still counts with its full
      // value.
      if (ok) {
        anyValid = true;
        ObjectData->MinValue = std::min(ObjectData->MinValue, value);
        ObjectData->MaxValue = std::max(ObjectData->MaxValue, value);
      }
      // The shown text keeps a leading "<" or ">", while the numeric value is without it: "<0.5"
      // is labelled as such but drawn at 0.5.
      auto pic = std::make_unique<TSVO_DataSeqPic>(top, bottom, value, ok, useMacro ? row->GetValue(2) : valueText, 0);
      // Marks ends that come from clipping and not from a row. In the example with 3 to 7, the
      // upper end 3 and the lower end 7 are calculated.
      pic->HGCalculated = top != p;
      pic->LGCalculated = bottom != d;
      if (symbols) pic->Angle = row->GetValueReal(3);
      // Numbers the pictures that share a depth, so three rows at depth 5 get k = 1, 2 and 3 and
      // are paired with the first, second and third linked row there. The start value of q is one
      // that no real depth is expected to equal.
      if (SameReal(d, q)) {
        ++k;
      } else {
        k = 1;
        q = d;
      }
      if (linked) LinkedValue(linked, d, k, pic->SecWert, pic->SecWertOK);
      pics->Insert(std::move(pic));
    }
    // Moves on for skipped rows too, so that the first picture inside the range starts from its
    // true predecessor before clipping.
    p = d;
  }
  // With pictures but no readable number, the range becomes 0 to 0, which keeps the start values
  // out of the axis calculation.
  if (!anyValid) {
    ObjectData->MinValue = 0;
    ObjectData->MaxValue = 0;
  }
  return pics->Count() > 0;
}

// Estimates text widths without measuring each text: the longest one is replaced by as many
// eights, so "12.75" is measured as "88888". Both widths stay 0 without texts or a graphic, and
// Ausreisser stays 0 for tables.
void TVClass_DataSeqSerie::GetMaxTxtLen(const TWO_System& World, qint32& Einzelwerte, qint32& Ausreisser) const {
  Einzelwerte = 0;
  Ausreisser = 0;
  const TSVO_DataSeqPics* pics = FSeriesData->GetMasterSONPics();
  qint32 n = 0;
  for (qint32 i = 0; pics && i < pics->Count(); ++i) n = std::max(n, qint32(pics->Item(i)->TheText.size()));
  const TVClass_DataSeqGraphic* g = Graphic();
  if (n <= 0 || !g) return;
  const QString eights(n, QLatin1Char('8'));
  qint32 h = 0;
  if (TVClass_Font* f = g->Tabelle() ? g->Tabelle()->Schriftart() : nullptr) f->GetTextExtend(World, eights, Einzelwerte, h);
  if (g->DrawType() == dsqdt_table) return;
  if (TVClass_Font* f = g->Ausreisser() ? g->Ausreisser()->Schriftart() : nullptr)
    f->GetTextExtend(World, eights, Ausreisser, h);
}

// Keeps a value from being drawn across a long stretch without data. With a distance of 5, a
// picture from 10 to 20 becomes an empty one from 10 to 19.999 and a thin one from 19.999 to 20
// that keeps the value. ACutAll applies the passed distance and ignores the curve's own setting;
// tables and symbols are not cut.
void TVClass_DataSeqSerie::SchneideLeerStellen(TSVO_DataSeqPics* APictures, bool ACutAll,
                                               double ACutAllDistance) const {
  const TVClass_DataSeqGraphic* g = Graphic();
  if (!APictures || APictures->Count() == 0 || !g) return;
  if (g->DrawType() == dsqdt_table || g->DrawType() == dsqdt_symbols) return;
  double distance = ACutAllDistance;
  if (!ACutAll) {
    const TVClass_DataSeqCurve* c = g->Curve();
    if (!c || !c->CutCurve()) return;
    distance = c->CutCurveDistance();
  }
  // The pictures are collected first, because inserting during the search would change the list
  // being walked. A length exactly equal to the distance is cut as well.
  std::vector<TSVO_DataSeqPic*> cut;
  for (qint32 i = 0; i < APictures->Count(); ++i)
    if (CompareReals(APictures->Item(i)->LG - APictures->Item(i)->HG, distance) >= 0) cut.push_back(APictures->Item(i));
  for (TSVO_DataSeqPic* p : cut) {
    const double at = p->LG - 0.001;
    // The empty part must be made before HG is moved, as it takes over the old upper end.
    APictures->Insert(std::make_unique<TSVO_DataSeqPic>(p->HG, at, 0, false, QString(), 0));
    p->HG = at;
  }
  // The new pictures have to be brought into depth order, since GetBeforePageRangeInfo stops at
  // the first deeper one.
  if (!cut.empty()) APictures->Sort();
}

// ---- TVClass_DataSeqSeries --------------------------------------------------------------------------------------------------

// ---- TVClass_DataSeqParams ---------------------------------------------------------------------------

void TVClass_DataSeqParams::InitProperties() {
  inherited::InitProperties();
  LoadClassCollection(TVClass_DataSeqParam::StaticClass());
}

void TVClass_DataSeqParams::AfterInitProperties() {
  inherited::AfterInitProperties();
  // Keeps the minimum of one item that GetCollectionClassInfo announces. The item is added before
  // the sort ids are assigned, so it gets one as well.
  if (Count() == 0) AddClassToCollection<TVClass_DataSeqParam>();
  SetSortIDsByOrder();
}

void TVClass_DataSeqParams::GetCollectionClassInfo(TCollectionOptions& CollectionOptions) const {
  inherited::GetCollectionClassInfo(CollectionOptions);
  CollectionOptions.CollectionFrameOption = {tcfb_allbuttons};
  CollectionOptions.CollectionClass = TVClass_DataSeqParam::StaticClass();
  CollectionOptions.PropsMsg = 203;
  CollectionOptions.HintRes = 0;
  CollectionOptions.MinItemCount = 1;
}

// An item of another type comes back as null because of the dynamic cast, so the result needs a
// test.
TVClass_DataSeqParam* TVClass_DataSeqParams::Param(qint32 AIndex) const {
  return dynamic_cast<TVClass_DataSeqParam*>(CollectionItemClass(AIndex));
}

void TVClass_DataSeqSeries::InitProperties() {
  inherited::InitProperties();
  LoadClassCollection(TVClass_DataSeqSerie::StaticClass());
}

void TVClass_DataSeqSeries::AfterInitProperties() {
  inherited::AfterInitProperties();
  // A collection without series gets one, matching MinItemCount, and this happens before the sort
  // ids are set.
  if (Count() == 0) AddSerie();
  SetSortIDsByOrder();
}

void TVClass_DataSeqSeries::GetCollectionClassInfo(TCollectionOptions& CollectionOptions) const {
  inherited::GetCollectionClassInfo(CollectionOptions);
  CollectionOptions.CollectionClass = TVClass_DataSeqSerie::StaticClass();
  CollectionOptions.MinItemCount = 1;
}

bool TVClass_DataSeqSeries::ListViewUI_AddFirst() {
  const auto* draw =
      static_cast<const TVClass_DataSeqDrawSeries*>(GetParentClass(TVClass_DataSeqDrawSeries::StaticClass()));
  return draw && draw->SeriesOptions() && draw->SeriesOptions()->DrawStapel();
}

TVClass_DataSeqSerie* TVClass_DataSeqSeries::Serie(qint32 AIndex) const {
  return dynamic_cast<TVClass_DataSeqSerie*>(CollectionItemClass(AIndex));
}

TVClass_DataSeqSerie* TVClass_DataSeqSeries::AddSerie() { return AddClassToCollection<TVClass_DataSeqSerie>(); }

bool TVClass_DataSeqSeries::Contains(const TV_Vardok* ASerie) const {
  // The test of ASerie matters because Serie can return null, and a null argument would then match
  // such an item.
  for (qint32 i = 0; i < Count(); ++i)
    if (ASerie && Serie(i) == ASerie) return true;
  return false;
}

void TVClass_DataSeqSeries::ParamAxisChange(const TVClass_ValueAxisParams* AMasterParams) {
  if (!AMasterParams) return;
  for (qint32 i = 0; i < Count(); ++i)
    if (TVClass_DataSeqSerie* s = Serie(i))
      if (TVClass_ValueAxisParams* axis = s->ParamAxisSerie()) axis->AssignClass(AMasterParams);
}

// The master is the series with the deepest last picture, searched over all its object data and
// not just the first. With ends at 12, 20 and 20 the second series wins, because the comparison is
// strict. A picture list that does not reach below 0 is not considered, and without a hit both the
// result and MasterPics are null.
TVClass_DataSeqSerie* TVClass_DataSeqSeries::GetMasterSerie(TSVO_DataSeqPics*& MasterPics) const {
  TVClass_DataSeqSerie* master = nullptr;
  MasterPics = nullptr;
  double deepest = 0;
  for (qint32 i = 0; i < Count(); ++i) {
    TVClass_DataSeqSerie* s = Serie(i);
    if (!s) continue;
    for (qint32 j = 0; j < s->SeriesData()->ObjectData.Count(); ++j) {
      TDataSequenceObjectData* d = s->SeriesData()->ObjectData.At(j);
      const TSVO_DataSeqPic* last = d->GetLastPic();
      if (last && last->LG > deepest) {
        deepest = last->LG;
        master = s;
        MasterPics = d->SONPics.get();
      }
    }
  }
  return master;
}

TVClass_DataSeqSerie* TVClass_DataSeqSeries::GetMasterSerie() const {
  TSVO_DataSeqPics* pics = nullptr;
  return GetMasterSerie(pics);
}

// The start values are set once here, and each series then widens the same pair through
// GetMinMaxData. Without pictures in any series, the range becomes 0 to 0.
void TVClass_DataSeqSeries::CalcMinMaxValues() {
  MinSonValue = ValueAxisNoMin;
  MaxSonValue = ValueAxisNoMax;
  bool any = false;
  for (qint32 i = 0; i < Count(); ++i)
    if (TVClass_DataSeqSerie* s = Serie(i))
      if (s->SeriesData()->GetMinMaxData(MinSonValue, MaxSonValue)) any = true;
  if (!any) {
    MinSonValue = 0;
    MaxSonValue = 0;
  }
}

// Takes the first series that has object data, whether or not pictures exist. A return of 0 can
// mean a real elevation of 0 or no object data.
double TVClass_DataSeqSeries::FirstSeriesElevation() const {
  for (qint32 i = 0; i < Count(); ++i)
    if (const TVClass_DataSeqSerie* s = Serie(i))
      if (const TDataSequenceObjectData* d = s->SeriesData()->GetMasterObjectData()) return d->Elevation;
  return 0;
}

// Passes each object its distance below the highest elevation: with a maximum of 120 and an object
// at 100, its pictures are recalculated with 20. Objects without pictures are skipped.
void TVClass_DataSeqSeries::CalcElevations(double MaxElevation) {
  for (qint32 i = 0; i < Count(); ++i)
    if (TVClass_DataSeqSerie* s = Serie(i))
      for (qint32 j = 0; j < s->SeriesData()->ObjectData.Count(); ++j) {
        TDataSequenceObjectData* d = s->SeriesData()->ObjectData.At(j);
        if (d->SONPics->Count() > 0) d->SONPics->RecalcElevation(MaxElevation - d->Elevation);
      }
}

// Stacks the series by replacing each value with the upper edge of its share. For values 2, 3 and
// 5, the edges are 10, 8 and 5, so the visible differences are again 2, 3 and 5; with Stapel100
// they are 100, 80 and 50. Finished pictures collect in StapelPics and replace the originals at
// the end. Fewer than two series are left as they are.
void TVClass_DataSeqSeries::CalcStapel(bool Stapel100) {
  if (Count() < 2) return;
  struct TStack {
    TVClass_DataSeqSerie* serie;
    TSVO_DataSeqPics* pics;  // the first object data's, nil when it has none
  };
  std::vector<TStack> series;
  qint32 masterIndex = -1;
  for (qint32 i = 0; i < Count(); ++i) {
    TVClass_DataSeqSerie* s = Serie(i);
    if (!s) continue;
    s->SeriesData()->StapelPics->FreeAll();
    TDataSequenceObjectData* d = s->SeriesData()->GetMasterObjectData();
    TSVO_DataSeqPics* pics = d && d->SONPics->Count() > 0 ? d->SONPics.get() : nullptr;
    // The first series with pictures sets the depths to stack at. The index refers to the local
    // vector and not to the collection, because null items are left out of it.
    if (pics && masterIndex < 0) masterIndex = qint32(series.size());
    series.push_back({s, pics});
  }
  if (masterIndex < 0) return;
  TStack& master = series[size_t(masterIndex)];
  for (qint32 i = 0; i < master.pics->Count(); ++i) {
    TSVO_DataSeqPic* mp = master.pics->Item(i);
    bool ok = false;
    double total = mp->GetCalulationValue(ok);
    bool complete = true;
    std::vector<std::pair<size_t, TSVO_DataSeqPic*>> others;
    for (size_t j = 0; j < series.size(); ++j) {
      if (qint32(j) == masterIndex || !series[j].pics) continue;
      // A depth is stacked only if each series that has pictures also has one ending there;
      // otherwise the depth is skipped. Series without pictures do not block it.
      TSVO_DataSeqPic* op = series[j].pics->GetByLG(mp->LG);
      if (!op) {
        complete = false;
        break;
      }
      others.emplace_back(j, op);
      // Values of zero or below add nothing to the total.
      if (op->WertOK && op->Wert > 0) total += op->Wert;
    }
    if (!complete) continue;
    const double a = Stapel100 ? 100 : total;
    double sum = 0;
    if (mp->WertOK) {
      const double v = mp->Wert;
      // A total of 0 would make the share calculation divide by zero, so the value is set to 0.
      if (total == 0) {
        mp->SetNewValue(0);
      } else {
        // The master gets the full height and its own share goes into sum. With 2 out of 10, sum
        // becomes 2, and the next series starts at 10 - 2 = 8.
        mp->SetNewValue(a);
        sum = a * v / total;
      }
    }
    master.serie->SeriesData()->StapelPics->Insert(master.pics->AtDelete(i));
    // Moving the picture out shifts the next one to index i, so the counter steps back to avoid
    // skipping it.
    --i;
    for (const auto& [j, op] : others) {
      if (op->WertOK) {
        if (total == 0) {
          op->SetNewValue(0);
        } else if (op->Wert > 0) {
          // Read before SetNewValue, since the share must come from the original value and not
          // from the stacked edge.
          const double v = op->Wert;
          op->SetNewValue(a - sum);
          sum += a * v / total;
        }
      }
      TSVO_DataSeqPics* from = series[j].pics;
      // The index is looked up now because pictures moved at earlier depths have shifted the
      // positions in this list.
      series[j].serie->SeriesData()->StapelPics->Insert(from->AtDelete(from->IndexOf(op)));
    }
  }
  // Pictures at depths that could not be stacked are still in the old lists and disappear with
  // this exchange.
  for (const TStack& s : series) s.serie->SeriesData()->StapelToSONPics();
}

// Chart names are compared without regard to case. UseChartLegend comes first because it ensures
// that the chain of pointers after it exists.
bool TVClass_DataSeqSeries::IsLinkedTo(const QString& ALinkToName) const {
  for (qint32 i = 0; i < Count(); ++i) {
    const TVClass_DataSeqSerie* s = Serie(i);
    if (s && s->UseChartLegend() &&
        s->Graphic()->Curve()->CurveLegend()->ChartName().compare(ALinkToName, Qt::CaseInsensitive) == 0)
      return true;
  }
  return false;
}

void TVClass_DataSeqSeries::ClearSeriesPictures() {
  for (qint32 i = 0; i < Count(); ++i)
    if (TVClass_DataSeqSerie* s = Serie(i)) s->ClearPictures();
}

// Series without a graphic do not count against the result, and an empty collection gives true.
bool TVClass_DataSeqSeries::AllSeriesAsTabelle() const {
  for (qint32 i = 0; i < Count(); ++i) {
    const TVClass_DataSeqSerie* s = Serie(i);
    if (s && s->Graphic() && s->Graphic()->DrawType() != dsqdt_table) return false;
  }
  return true;
}

bool TVClass_DataSeqSeries::HasGraphWithTab() const {
  for (qint32 i = 0; i < Count(); ++i) {
    const TVClass_DataSeqSerie* s = Serie(i);
    if (s && s->Graphic() && s->Graphic()->DrawMiniTable()) return true;
  }
  return false;
}

void TVClass_DataSeqSeries::GetMaxTxtLen(const TWO_System& World, qint32& Einzelwerte, qint32& Ausreisser) const {
  Einzelwerte = 0;
  Ausreisser = 0;
  for (qint32 i = 0; i < Count(); ++i)
    if (const TVClass_DataSeqSerie* s = Serie(i)) {
      qint32 e = 0;
      qint32 a = 0;
      s->GetMaxTxtLen(World, e, a);
      Einzelwerte = std::max(Einzelwerte, e);
      Ausreisser = std::max(Ausreisser, a);
    }
}

// Without AList the first hit settles the question and ends the search. With a list, all series
// are visited so that each can contribute its selectors.
bool TVClass_DataSeqSeries::HasQVSelectors(QStringList* AList, QList<TVClass_Selector*>* AObjects) const {
  bool found = false;
  for (qint32 i = 0; i < Count(); ++i) {
    const TVClass_DataSeqSerie* s = Serie(i);
    const TVClass_DataSeqParam* p = s ? s->ParamDef() : nullptr;
    const TVClass_PreSelection* pre = p ? p->PreSelection() : nullptr;
    if (!pre || !pre->HasQVSelectors(AList, AObjects)) continue;
    found = true;
    if (!AList) return true;
  }
  return found;
}

bool TVClass_DataSeqSeries::HasChangedQVSelectors(const QString& ASelectorName, const QString& ASelectorParam) {
  bool changed = false;
  for (qint32 i = 0; i < Count(); ++i) {
    TVClass_DataSeqSerie* s = Serie(i);
    TVClass_DataSeqParam* p = s ? s->ParamDef() : nullptr;
    TVClass_PreSelection* pre = p ? p->PreSelection() : nullptr;
    // Every series is offered the value, also after one took it.
    if (pre && pre->HasChangedQVSelectors(ASelectorName, ASelectorParam)) changed = true;
  }
  return changed;
}

// Reads the loaded rows and therefore works before any pictures exist. Only the first and last row
// of each master object are examined, which is enough as long as the rows are sorted by depth.
// Without rows both outputs keep their start values, unlike CalcMinMaxValues, which falls back to
// 0.
void TVClass_DataSeqSeries::CalculateMinMaxDepth(double& MinDepth, double& MaxDepth) const {
  MinDepth = ValueAxisNoMin;
  MaxDepth = ValueAxisNoMax;
  for (qint32 i = 0; i < Count(); ++i) {
    const TVClass_DataSeqSerie* s = Serie(i);
    const TDataSequenceObjectData* d = s ? s->SeriesData()->GetMasterObjectData() : nullptr;
    const TVClass_Table* rows = d ? d->LoadedData.get() : nullptr;
    if (!rows || rows->GetRecordCount() == 0) continue;
    for (const double depth : {rows->GetRecord(0)->GetValueReal(0),
                               rows->GetRecord(rows->GetRecordCount() - 1)->GetValueReal(0)}) {
      MinDepth = std::min(MinDepth, depth);
      MaxDepth = std::max(MaxDepth, depth);
    }
  }
}

bool TVClass_DataSeqSeries::HasMeasurementSerie() const {
  for (qint32 i = 0; i < Count(); ++i) {
    const TVClass_DataSeqSerie* s = Serie(i);
    if (s && s->ParamDef() && s->ParamDef()->ParamFromMeasurement()) return true;
  }
  return false;
}

// Tests only the index and not whether the series lies in an object frame, which
// ShowAllMFrameObjects also requires. A series without a parameter reports 1 and is not counted.
bool TVClass_DataSeqSeries::HasAllMFrameSeries() const {
  for (qint32 i = 0; i < Count(); ++i) {
    const TVClass_DataSeqSerie* s = Serie(i);
    if (s && s->MFrameObjIndex() == 0) return true;
  }
  return false;
}
