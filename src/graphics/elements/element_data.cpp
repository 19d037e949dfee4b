// The element's questions about its data (the enclosing object frame), its page
// layout (the enclosing group) and the document (the graphic).

#include <cmath>

#include "core/messages.h"
#include "core/number_text.h"
#include "core/vardok_error.h"
#include "graphics/elements/flex_pages.h"
#include "graphics/elements/element_data.h"
#include "graphics/elements/graphic_elementar.h"
#include "graphics/elements/graphic_unit_systems.h"
#include "model/dictionaries/unit_system.h"

// Answers an element's questions by finding the enclosing frame, group or graphic on each call and
// passing the question on, with a neutral answer (null, empty, 0, or a default such as "m") when
// it is not there. Contents of databases and loaded objects are reached through one process-wide
// table of function pointers, built on the first call here and returned by reference so that it
// can be filled in. Its entries start as null, so the methods test an entry before calling it.
// Composite questions build on the simple ones: elevation, definitions and names start from
// DATA_GetObject, and page counts and depth units from the group's master or pages.
TElementDataServices& ElementDataServices() {
  static TElementDataServices services;
  return services;
}

namespace {

// The pointer starts as null, so a lookup that sets nothing reads as "no frame", and callers must
// test the result. It is looked up anew on each call and not kept in the element.
IVardokObjectFrame* FrameOf(const TVClass_GraphicElementar& AElement) {
  IVardokObjectFrame* frame = nullptr;
  AElement.GetObjectFrameInterface(frame);
  return frame;
}

// Counterpart of FrameOf for the group, under the same rule: null means no group, and the caller
// tests for it.
IVardokGraphicGroup* GroupOf(const TVClass_GraphicElementar& AElement) {
  IVardokGraphicGroup* group = nullptr;
  AElement.GetGraphicGroupInterface(group);
  return group;
}

// Whether an element above AElement (at any level) is of that kind.
bool HasParentOfKind(const TVClass_GraphicElementar& AElement, quint8 AKind) {
  // The walk starts at the parent, so an element of the kind asked for does not count as its own
  // parent. Ancestors that are not graphic elements, or that have no Basic(), are stepped over and
  // do not end the search.
  for (const TV_Vardok* p = AElement.ParentVardok; p; p = p->ParentVardok)
    if (const auto* e = dynamic_cast<const TVClass_GraphicElementar*>(p); e && e->Basic() && e->Basic()->Ident() == AKind)
      return true;
  return false;
}

// Replaces NaN only. An infinity passes through unchanged, so this is not a test for finite
// values.
double NumberOrZero(double AValue) { return std::isnan(AValue) ? 0.0 : AValue; }

}  // namespace

// ---- Frame data ---------------------------------------------------------------------------------

TVClass_MesdataInvidList* TVClass_GraphicElementar::DATA_GetMesData() const {
  IVardokObjectFrame* f = FrameOf(*this);
  return f ? f->DATA_FrameMesData() : nullptr;
}

QString TVClass_GraphicElementar::GetDATA_ProjectID() const {
  IVardokObjectFrame* f = FrameOf(*this);
  return f ? f->DATA_FrameProjectID() : QString();
}

TVClass_Database* TVClass_GraphicElementar::GetDATA_Database() const {
  IVardokObjectFrame* f = FrameOf(*this);
  return f ? f->DATA_FrameDatabase() : nullptr;
}

TVClass_LoadedVardokObject* TVClass_GraphicElementar::GetDATA_FirstObject() const {
  IVardokObjectFrame* f = FrameOf(*this);
  return f ? f->DATA_FrameFirstObject() : nullptr;
}

QString TVClass_GraphicElementar::DATA_GetFrameObjectID() const {
  IVardokObjectFrame* f = FrameOf(*this);
  return f ? f->DATA_FrameObjectINVID() : QString();
}

qint32 TVClass_GraphicElementar::GetDATA_ObjectCount() const {
  IVardokObjectFrame* f = FrameOf(*this);
  return f ? f->DATA_FrameObjectCount() : 0;
}

QString TVClass_GraphicElementar::DATA_GetSelectedObjectID() const {
  IVardokObjectFrame* f = FrameOf(*this);
  return f ? f->DATA_FrameSelectedINVID() : QString();
}

bool TVClass_GraphicElementar::DATA_GetFrameObjectInfo(qint32 AObjectIndex, QString& AObjectID,
                                                       QString& AMesPointID) const {
  // Both ids are cleared before the frame is looked up, so without a frame the caller gets empty
  // strings and not the values of an earlier call. DATA_GetMesPointINVID relies on this, as it
  // ignores the returned flag.
  AObjectID.clear();
  AMesPointID.clear();
  IVardokObjectFrame* f = FrameOf(*this);
  return f && f->DATA_FrameObjectINVIDs(AObjectIndex, AObjectID, AMesPointID);
}

// Adds nothing without a frame and does not clear the list here, so entries the caller already has
// stay in it.
void TVClass_GraphicElementar::DATA_AddFrameObjectIDs(QStringList& AList) const {
  if (IVardokObjectFrame* f = FrameOf(*this)) f->DATA_AddFrameObjectIDs(AList);
}

QString TVClass_GraphicElementar::DATA_GetObjectName(qint32 AObjectIndex) const {
  IVardokObjectFrame* f = FrameOf(*this);
  return f ? f->DATA_GetObjectName(AObjectIndex) : QString();
}

QString TVClass_GraphicElementar::DATA_GetMessPointNameHint(quint8 ADataSourceType, qint32 AObjectIndex,
                                                            qint32 AMesPointIndex) const {
  IVardokObjectFrame* f = FrameOf(*this);
  return f ? f->DATA_GetMessPointNameHint(ADataSourceType, AObjectIndex, AMesPointIndex) : QString();
}

TVClass_LoadedVardokObject* TVClass_GraphicElementar::DATA_GetObject(qint32 AObjectIndex) const {
  IVardokObjectFrame* f = FrameOf(*this);
  return f ? f->DATA_GetObject(AObjectIndex) : nullptr;
}

TVClass_LoadedVardokObject* TVClass_GraphicElementar::DATA_TryLoadLocation(const QString& AProjectID,
                                                                           qint32 ALocationID) {
  IVardokObjectFrame* f = FrameOf(*this);
  return f ? f->DATA_TryLoadLocation(AProjectID, ALocationID) : nullptr;
}

TVClass_LoadedVardokObject* TVClass_GraphicElementar::DATA_GetDBVardokObject() const {
  // The frame is asked for its database object only once it has a database; otherwise the answer
  // is null.
  if (!GetDATA_Database()) return nullptr;
  IVardokObjectFrame* f = FrameOf(*this);
  return f ? f->DATA_GetDBVardokObject() : nullptr;
}

void TVClass_GraphicElementar::DATA_AddQueryDataSources(QStringList& AList) const {
  if (IVardokObjectFrame* f = FrameOf(*this)) f->DATA_AddQueryDataSources(AList);
}

TVClass_VQSingleQuery* TVClass_GraphicElementar::DATA_GetSourceQuery(const QString& ASourceName) const {
  IVardokObjectFrame* f = FrameOf(*this);
  return f ? f->DATA_GetSourceQuery(ASourceName) : nullptr;
}

QString TVClass_GraphicElementar::GetDATA_DatabaseName() const {
  const TVClass_Database* db = GetDATA_Database();
  // The entry is copied to a local so that the pointer tested is the one called. The same pattern
  // recurs in the methods below, since an entry that was not installed is null and calling it
  // would crash.
  const auto name = ElementDataServices().DatabaseName;
  return db && name ? name(db) : QString();
}

bool TVClass_GraphicElementar::DATA_GetFrameObjectIdent(qint32 AObjectIndex, QString& AObjectID) const {
  QString mesPoint;
  return DATA_GetFrameObjectInfo(AObjectIndex, AObjectID, mesPoint);
}

QString TVClass_GraphicElementar::DATA_GetMesPointINVID(qint32 AObjectIndex) const {
  QString object, mesPoint;
  DATA_GetFrameObjectInfo(AObjectIndex, object, mesPoint);
  return mesPoint;
}

// The frame's object at the index comes first, and the database object stands in only when there
// is none. The result can still be null when neither exists.
TVClass_LoadedVardokObject* TVClass_GraphicElementar::DATA_NeedObject(qint32 AObjectIndex) const {
  TVClass_LoadedVardokObject* o = DATA_GetObject(AObjectIndex);
  return o ? o : DATA_GetDBVardokObject();
}

TVClass_LoadedVardokObject* TVClass_GraphicElementar::DATA_GetElementOrDBVardokObject() const {
  return DATA_NeedObject(0);
}

QString TVClass_GraphicElementar::DATA_GetFrameObjectNameHint(qint32 AObjectIndex) const {
  // Without a frame the object name is empty, and the result is the label followed by a single
  // space.
  return GetMsgLabelCapitalized(3134) + u' ' + DATA_GetObjectName(AObjectIndex);
}

// A finite stored elevation wins, 0 included. Only when it is not finite is the frame asked for an
// assumed one: stored NaN with an assumed 12.5 gives 12.5, and stored NaN with no assumed value
// gives 0. Callers therefore cannot tell a missing elevation from a real 0 by the number alone.
double TVClass_GraphicElementar::DATA_GetElevation() const {
  const TVClass_LoadedVardokObject* o = DATA_GetObject(0);
  const auto elevation = ElementDataServices().ObjectElevation;
  if (!o || !elevation) return 0.0;
  const double stored = elevation(o);
  double assumed = 0;
  // The order of the tests matters: the frame is asked only after the stored value has proved
  // unusable, and the out value is used only when the frame answers true.
  if (IVardokObjectFrame* f = FrameOf(*this); !std::isfinite(stored) && f && f->DATA_FrameAssumedElevation(assumed))
    return assumed;
  return NumberOrZero(stored);
}

double TVClass_GraphicElementar::DATA_GetFinalDepth() const {
  const TVClass_LoadedVardokObject* o = DATA_GetObject(0);
  const auto translate = ElementDataServices().TranslateObjectText;
  double depth = 0;
  // The depth comes as text from a translated macro, so it must be parsed. Missing object, missing
  // entry and unreadable text all give 0.
  if (!o || !translate || !StrTryParseFloat(translate(o, QStringLiteral("$FINDEPTH$")), depth)) return 0;
  // Only a finite depth above zero counts: "12.5" gives 12.5, while "-3" gives 0. Callers can read
  // 0 as "no depth known".
  return std::isfinite(depth) && depth > 0 ? depth : 0;
}

// True under the same conditions in which DATA_GetElevation returns the assumed value; the value
// itself is discarded here. The two must change together, or an elevation would be shown as
// assumed when it is not, or the reverse.
bool TVClass_GraphicElementar::DATA_ElevationAssumed() const {
  const TVClass_LoadedVardokObject* o = DATA_GetObject(0);
  const auto elevation = ElementDataServices().ObjectElevation;
  IVardokObjectFrame* f = FrameOf(*this);
  double assumed = 0;
  return o && elevation && f && !std::isfinite(elevation(o)) && f->DATA_FrameAssumedElevation(assumed);
}

TVClass_MeasurementDescription* TVClass_GraphicElementar::DATA_GetMeasurementDescription() const {
  const TVClass_MesdataInvidList* list = DATA_GetMesData();
  const auto description = ElementDataServices().MesDescription;
  return list && description ? description(list) : nullptr;
}

void TVClass_GraphicElementar::DATA_LoadMessData(const QStringList& AInvidList, const QStringList& ADatTypList) {
  TVClass_MesdataInvidList* list = DATA_GetMesData();
  const auto load = ElementDataServices().LoadMessData;
  // The list belongs to the frame's data and is filled in place. The database name may be empty
  // here, as no database is required before the call.
  if (list && load) load(list, GetDATA_DatabaseName(), AInvidList, ADatTypList, INFO_UnitSystem());
}

QString TVClass_GraphicElementar::INFO_GetGraphicParamName(const QString& AGraphicParam) const {
  if (AGraphicParam.isEmpty()) return QString();
  const TVClass_MeasurementDescription* description = DATA_GetMeasurementDescription();
  const auto name = ElementDataServices().GraphicParamName;
  // When no name can be looked up, the reference itself is shown in brackets, so "ABC" becomes
  // "[ABC]". An empty reference has already returned an empty text and gets no brackets.
  return description && name ? name(description, AGraphicParam) : u'[' + AGraphicParam + u']';
}

void TVClass_GraphicElementar::DATA_GetDataTypeFieldNames(const QString& ADescriptor, const QString& AProgram,
                                                          QStringList& AStrings, bool AWithExtraFields) const {
  // Cleared before the early return, so an empty descriptor or a missing entry leaves an empty
  // list and not old names.
  AStrings.clear();
  const auto names = ElementDataServices().DataTypeFieldNames;
  if (ADescriptor.isEmpty() || !names) return;
  // The field names (bit 26), with the number fields as well (bit 20).
  const quint32 options = AWithExtraFields ? 0x4100000u : 0x4000000u;
  // With a programme named, the description is passed as null because the fields then come from
  // the programme; without one, the description of the frame's measurement data is used.
  names(AProgram.isEmpty() ? DATA_GetMeasurementDescription() : nullptr, ADescriptor, AProgram, options, AStrings);
}

TVClass_ObjectTypeDefinitions* TVClass_GraphicElementar::DATA_GetObjectTypeDefinitions() const {
  const TElementDataServices& s = ElementDataServices();
  // The first object's definitions take precedence. Once there is an object and an entry to ask,
  // its answer is final: a null from it does not lead on to the database's definitions.
  if (const TVClass_LoadedVardokObject* o = DATA_GetObject(0); o && s.ObjectDefinitions) return s.ObjectDefinitions(o);
  const TVClass_Database* db = GetDATA_Database();
  return db && s.DatabaseDefinitions ? s.DatabaseDefinitions(db) : nullptr;
}

QString TVClass_GraphicElementar::INFO_GetLTPDesc() const {
  const TVClass_LoadedVardokObject* o = DATA_GetObject(0);
  const auto descriptor = ElementDataServices().ObjectDescriptor;
  return o && descriptor ? descriptor(o) : QString();
}

QString TVClass_GraphicElementar::GetLocationShortName() const {
  const TVClass_LoadedVardokObject* o = DATA_GetObject(0);
  const auto shortName = ElementDataServices().ObjectShortName;
  // The question marks are a visible placeholder for a missing object or entry. A short name that
  // exists but is empty is returned as it is.
  return o && shortName ? shortName(o) : QStringLiteral("???");
}

void TVClass_GraphicElementar::DATA_GetINVIDList(qint32 AObjectIndex, qint32 AINVIDType, QStringList& AINVIDList,
                                                 const QString& AINVArten, const QString& AINVArtenField,
                                                 bool AINVArtenExcl) const {
  AINVIDList.clear();
  const TVClass_LoadedVardokObject* o = DATA_GetObject(AObjectIndex);
  const auto prepare = ElementDataServices().PrepareINVIDs;
  if (!o || !prepare) return;
  // The measuring point is read for the same index as the object, so that the ids are limited to
  // the point belonging to that object.
  prepare(o, AINVIDType, DATA_GetMesPointINVID(AObjectIndex), AINVArten, AINVArtenField, AINVArtenExcl, AINVIDList);
}

void TVClass_GraphicElementar::DATA_TryOpenDataConnection(TVClass_ProjectParams& AProjectParams) {
  const auto open = ElementDataServices().OpenDataConnection;
  if (!open) return;
  // Declared outside the try block because the entry can set it and then fail. Its value must
  // survive the exception, so that the check after the handler still marks the graph when the name
  // was replaced but the opening failed.
  bool needsRecalculation = false;
  try {
    open(AProjectParams, needsRecalculation);
  } catch (const std::exception& e) {
    // A failure derived from std::exception is listed with the graphic's messages and does not
    // reach the caller.
    INFO_AddGraphicException(e);
  }
  if (needsRecalculation) SetGraphBad();
}

// Applies only below an M frame; elsewhere it answers false with 0. The returned flag, not the
// number, tells whether an alignment elevation was found, since a NaN from the frame is turned
// into 0 and the flag stays true.
bool TVClass_GraphicElementar::DATA_MFrameUseElevation(double& AMaxElevation) const {
  AMaxElevation = 0;
  if (!INFO_IsPartOfMFrame()) return false;
  IVardokObjectFrame* f = FrameOf(*this);
  if (!f) return false;
  const bool found = f->DATA_FrameAlignElevation(AMaxElevation);
  AMaxElevation = NumberOrZero(AMaxElevation);
  return found;
}

// Inside an M frame that gives an alignment elevation, that shared value replaces the element's
// own; in other cases the element's own elevation is used, including an assumed one.
double TVClass_GraphicElementar::DATA_GetOverAllElevation() const {
  double maxElevation = 0;
  return DATA_MFrameUseElevation(maxElevation) ? maxElevation : DATA_GetElevation();
}

TLoadedSingleQueryResult* TVClass_GraphicElementar::DATA_FrameQueryResultNeeded(
    TVClass_VQSingleQuery* ASingleQuery, quint8 AActFrameObjectType, const QString& AActFrameObjectID,
    const QStringList* AOptionalFieldList, bool AUseDistinct) {
  IVardokObjectFrame* f = FrameOf(*this);
  if (!f || !ASingleQuery) return nullptr;
  TVClass_Database* db = f->DATA_FrameDatabase();
  TVClass_VQFrameQuery* helper = f->DATA_FrameQueryHelper();
  const auto run = ElementDataServices().FrameQueryResultNeeded;
  // The database, the query helper and the installed entry are all required. Null is also the
  // answer after a caught error, so callers must treat it as "no data" without knowing the reason.
  if (!db || !helper || !run) return nullptr;
  try {
    return run(helper, db, ASingleQuery, AActFrameObjectType, AActFrameObjectID, AOptionalFieldList, AUseDistinct,
               INFO_UnitSystem());
  } catch (const EVardokError& e) {
    // A drawn element never raises from its calculation: the problem is listed
    // with the graphic's messages, and the element shows no data.
    INFO_AddGraphicException(e);
    return nullptr;
  }
}

bool TVClass_GraphicElementar::INFO_IsPartOfSFrame() const { return HasParentOfKind(*this, VLOT_SObjectFrame); }

bool TVClass_GraphicElementar::INFO_IsPartOfMFrame() const { return HasParentOfKind(*this, VLOT_MObjectFrame); }

// ---- The enclosing group -----------------------------------------------------------------------------

TVClass_ScaleParams* TVClass_GraphicElementar::INFO_GetScaleParams() const {
  IVardokGraphicGroup* g = GroupOf(*this);
  return g ? g->INFO_GetGroupScaleParams() : nullptr;
}

TVClass_GraphicElementar* TVClass_GraphicElementar::CALC_GetMaster() const {
  IVardokGraphicGroup* g = GroupOf(*this);
  return g ? g->CALC_GetFrameMaster() : nullptr;
}

// Calls CALC_SetFrameMaster, where CALC_GetMaster calls CALC_GetFrameMaster. CALC_CalcDrawByMaster
// uses this one before it calculates.
TVClass_GraphicElementar* TVClass_GraphicElementar::CALC_DetermineMaster() const {
  IVardokGraphicGroup* g = GroupOf(*this);
  return g ? g->CALC_SetFrameMaster() : nullptr;
}

void TVClass_GraphicElementar::CALC_CalcDrawByMaster(TVDeviceContext* CalcDC) {
  // An element that is the master does not look for one and calculates itself, which keeps it from
  // being sent back to itself. Any other element hands the calculation to the master found, and
  // calculates itself only when there is none.
  TVClass_GraphicElementar* master = IsMaster ? nullptr : CALC_DetermineMaster();
  if (master)
    master->CalcDraw(CalcDC);
  else
    CalcDraw(CalcDC);
}

qint32 TVClass_GraphicElementar::CALC_GetMasterPageCount() const {
  const TVClass_GraphicElementar* master = CALC_GetMaster();
  // Without a master the count is 0, while CALC_GetPageCount gives 1 without flexible pages. A
  // caller can thus tell "no master" from a single page.
  return master ? master->CALC_GetPageCount() : 0;
}

QString TVClass_GraphicElementar::CALC_GetMasterDepthUnitSymbol() const {
  const TVClass_GraphicElementar* master = CALC_GetMaster();
  return master ? master->INFO_GetDepthUnitSymbol() : QStringLiteral("m");
}

// Converts a depth from the master's unit into the element's. With a master in "m" and an element
// in "cm", 2.5 becomes 250 if the unit system converts that pair.
double TVClass_GraphicElementar::CALC_GetMasterDepthValue(const QString& AElementUnitSymbol, double ADepthValue) const {
  const QString masterUnit = CALC_GetMasterDepthUnitSymbol();
  // Equal symbols return the value untouched, which avoids rounding. The comparison is
  // case-sensitive, and a missing unit system also leaves the value as it is.
  if (masterUnit == AElementUnitSymbol || !VardokUnitSystem) return ADepthValue;
  double converted = ADepthValue;
  // The converted number is used only when the conversion succeeds; a pair that cannot be
  // converted gives back the original depth.
  return VardokUnitSystem->Convert(masterUnit, AElementUnitSymbol, ADepthValue, converted) ? converted : ADepthValue;
}

qint32 TVClass_GraphicElementar::CALC_GetMaxYBaseOffset() const {
  IVardokGraphicGroup* g = GroupOf(*this);
  return g ? g->CALC_GetFrameMaxYBaseOffset() : 0;
}

TFlexPages* TVClass_GraphicElementar::CALC_GetFlexPages() const {
  IVardokGraphicGroup* g = GroupOf(*this);
  return g ? g->CALC_GetFrameFlexPages() : nullptr;
}

qint32 TVClass_GraphicElementar::CALC_GetPageCount() const {
  const TFlexPages* pages = CALC_GetFlexPages();
  // An element outside any paged layout counts as one page, so loops over pages still run once.
  return pages ? pages->PageCount : 1;
}

TV_Vardok* TVClass_GraphicElementar::CALC_GetVardokObjectGraphics() const {
  IVardokGraphicGroup* g = GroupOf(*this);
  return g ? g->CALC_GetFrameVardokObjectGraphics() : nullptr;
}

void TVClass_GraphicElementar::CALC_CreateAllPictures() {
  if (IVardokGraphicGroup* g = GroupOf(*this)) g->CALC_CreateFramePictures();
}

void TVClass_GraphicElementar::CALC_CheckFrameScaleField() {
  if (IVardokGraphicGroup* g = GroupOf(*this)) g->CALC_CheckScaleField();
}

// ---- The graphic document ------------------------------------------------------------------------------

QString TVClass_GraphicElementar::INFO_UnitSystem() const {
  const IVardokGraphic* g = Graphic();
  return g ? g->GetDefaultUnitSystem() : QString();
}

// The error is split into lines before it is handed over. This is const so that const questions,
// such as the frame query above, can report a problem too; without a graphic nothing is listed.
void TVClass_GraphicElementar::INFO_AddGraphicException(const std::exception& E) const {
  IVardokGraphic* g = Graphic();
  if (!g) return;
  QStringList lines;
  GetErrorLines(E, lines);
  g->AddExceptionLines(lines);
}

TV_Vardok* TVClass_GraphicElementar::INFO_GetPictureLayoutList() const {
  const IVardokGraphic* g = Graphic();
  return g ? g->GetPictureLayoutList() : nullptr;
}

QString TVClass_GraphicElementar::INFO_GetDepthUnitSymbol() const { return QStringLiteral("m"); }

void TVClass_GraphicElementar::INFO_AppendMacroParameters(TLTO_CalculatedLocTypeVars* ACalcVars) const {
  if (!ACalcVars) return;
  // The two sources are independent: an element without a group still gets the graphic's
  // parameters, and the reverse. The group's are added first.
  if (IVardokGraphicGroup* group = GroupOf(*this)) group->INFO_AddGroupMacroParameters(ACalcVars);
  if (const IVardokGraphic* g = Graphic()) g->INFO_AddMacroParameters(ACalcVars);
}

TV_Vardok* TVClass_GraphicElementar::GetLayoutListPictureByName(const QString& APictureName) const {
  // An empty name ends here, as it would otherwise match an entry whose own name is empty.
  if (APictureName.isEmpty()) return nullptr;
  const TV_Vardok* list = INFO_GetPictureLayoutList();
  // The layout list keeps its pictures as child 2, each entry its name as property 1
  // and its picture as child 2.
  const TV_Vardok* pictures = list ? list->GetObjectAs<TV_Vardok>(2) : nullptr;
  if (!pictures) return nullptr;
  for (qint32 i = 0; i < pictures->Count(); ++i) {
    const TV_Vardok* entry = pictures->CollectionItemClass(i);
    // Case is ignored, so "PLAN" finds "Plan". The first match ends the search, and later entries
    // of the same name are not reached.
    if (entry && entry->GetPVString(1).compare(APictureName, Qt::CaseInsensitive) == 0)
      return entry->GetObjectAs<TV_Vardok>(2);
  }
  return nullptr;
}
