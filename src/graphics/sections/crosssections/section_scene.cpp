/*
 * Keeps the scene lists of cross sections and site plans, where a scene joins a name and placement
 * values with one settings object. AddScene creates the item, then PrepareScene puts in the
 * settings object and the defaults for the wanted kind. The kind itself is not stored: it is
 * worked out from the object's class name through the two tables below, so a new kind needs a row
 * there. An added scene is reported to a parent that implements IVardokSceneProducer. Loading
 * reads the stream version first and then takes either the legacy import or the inherited reader.
 */
#include "graphics/sections/crosssections/section_scene.h"

#include "core/messages.h"
#include "core/vardok_error.h"
#include "graphics/elements/graphic_elementar.h"
#include "graphics/elements/text_params.h"
#include "graphics/logs/elements/depth_scale_settings.h"
#include "graphics/logs/elements/log_settings.h"
#include "drawing/font.h"
#include "drawing/graphic_symbol.h"
#include "drawing/line.h"
#include "drawing/poly_points.h"
#include "graphics/document/site_plan_frame.h"
#include "graphics/sections/crosssections/legacy_scene_import.h"
#include "graphics/document/site_plan_symbol.h"
#include "graphics/sections/crosssections/section_hor_scale.h"
#include "graphics/sections/crosssections/section_object_info.h"
#include "framework/persistent/class_registry.h"
#include "framework/persistent/collection_options.h"
#include "framework/persistent/legacy/legacy_graphics.h"
#include "framework/persistent/legacy/legacy_objects.h"
#include "framework/persistent/tv_property.h"
#include "framework/persistent/vardok_files.h"

// The scene object is entry 2 here but entry 1 in TVClass_SitePlanScene, and the entries after it
// are shifted too, so numbers cannot be carried over between the two classes.
VARDOK_IMPLEMENT_CLASS(TVClass_SectionScene, TV_Vardok, 221,
                       {1, "ID", "TV_PropertyByte"},
                       {2, "SceneObject", "TV_Vardok"},
                       {3, "SceneName", "TV_PropertyString"},
                       {4, "UserWide", "TV_PropertyInt16"},
                       {5, "OffsetX", "TV_PropertyInt16"},
                       {6, "OffsetY", "TV_PropertyInt16"},
                       {7, "SceneVisible", "TV_PropertyBoolean"},
                       {8, "SceneObjectsType", "TV_PropertyByte"},
                       {9, "UserHeight", "TV_PropertyInt16"},
                       {10, "SectionSceneYPosition", "TV_PropertyByte"})
VARDOK_IMPLEMENT_CLASS(TVClass_SectionScenes, TV_Vardok, 222, {0, "SectionScene", "TVClass_SectionScene"})
VARDOK_IMPLEMENT_CLASS(TVClass_SectionSymbol, TV_Vardok, 1009, {1, "GraphicSymbol", "TVClass_GraphicSymbol"})
VARDOK_IMPLEMENT_CLASS(TVClass_SectionGroundLevel, TV_Vardok, 1010,
                       {1, "GroundLevelType", "TV_PropertyByte"},
                       {2, "LineStyle", "TVClass_Line"},
                       {3, "PolyCurve", "TVClass_PolyCurve"})
VARDOK_IMPLEMENT_CLASS(TVClass_SectionSceneObjects, TV_Vardok, 987)
VARDOK_IMPLEMENT_CLASS(TVClass_SitePlanScene, TV_Vardok, 296,
                       {1, "SceneObject", "TV_Vardok"},
                       {2, "SceneName", "TV_PropertyString"},
                       {3, "UserWide", "TV_PropertyInt16"},
                       {4, "OffsetX", "TV_PropertyInt16"},
                       {5, "OffsetY", "TV_PropertyInt16"},
                       {6, "Visible", "TV_PropertyBoolean"},
                       {7, "GraphicLayerID", "TV_PropertyInt16"})
VARDOK_IMPLEMENT_CLASS(TVClass_SitePlanScenes, TV_Vardok, 297, {0, "SitePlanScene", "TVClass_SitePlanScene"})

namespace {

// The name serves to recognise an existing object, the ID to find the class when a new object is
// made; both have to mean the same class.
struct TSceneKind {
  const char* ClassName;
  quint16 ClassID;
  quint8 Kind;
};
// In the order the kinds are told apart.
constexpr TSceneKind kSectionKinds[] = {
    {"TVClass_Log", 177, 14},       {"TVClass_TextOut", 191, 19}, {"TVClass_DepthScale", 227, 16},
    {"TVClass_DataSeq", 134, 35},   {"TVClass_SymbolLog", 198, 39}, {"TVClass_Samples", 261, 18},
    {"TVClass_GWater", 278, 17},    {"TVClass_Well", 263, 15}, {"TVClass_ReportParams", 251, 45},
    {"TVClass_VDChartParams", 310, 43}, {"TVClass_SectionSymbol", 1009, 38},
    {"TVClass_SectionGroundLevel", 1010, 26}, {"TVClass_SectionObjectInfo", 1100, 53},
    {"TVClass_SectionHorScale", 1320, 46}, {"TVClass_GraphicLegend", 472, 50},
};
// Kept apart from the section table because one class can mean different kinds: TVClass_TextOut is
// 24 here and 19 there.
constexpr TSceneKind kSitePlanKinds[] = {
    {"TVClass_Line", 104, 25}, {"TVClass_SitePlanSymbol", 304, 38}, {"TVClass_TextOut", 191, 24},
    {"TVClass_SitePlanFrame", 308, 21},
};

// Compares the exact class name, so a class derived from a listed one is not recognised. A missing
// or unlisted object gives 0, which the callers' switches treat as their default case.
template <size_t N>
quint8 KindOfObject(const TV_Vardok* AObject, const TSceneKind (&AKinds)[N]) {
  if (!AObject) return 0;
  for (const TSceneKind& k : AKinds)
    if (AObject->ClassName() == QLatin1String(k.ClassName)) return k.Kind;
  return 0;
}

// The scene object of the kind's settings class, as child AIdent; a plain object when
// the kind has none in this program.
template <size_t N>
bool MakeSceneObject(TV_Vardok& AScene, quint8 AIdent, quint8 AKind, const TSceneKind (&AKinds)[N]) {
  // A matching row whose ID yields no class does not end the search. False means that child AIdent
  // was left as it was.
  for (const TSceneKind& k : AKinds)
    if (k.Kind == AKind)
      if (TV_VardokClass c = GetVardokClass(k.ClassID)) {
        AScene.ResetVardokClass(c, AIdent);
        return true;
      }
  return false;
}

// Upper end of the range that GetFreeSceneID tries.
constexpr qint32 kMaxSceneID = 50;

}  // namespace

// These are the general defaults. PrepareScene runs later and replaces some of them for single
// kinds, for example the height of 400 by 50 for the object ruler.
void TVClass_SectionScene::InitProperties() {
  inherited::InitProperties();
  InitProperty<TV_PropertyByte>(1);
  // The scene object comes back as the class it was stored with.
  InitVariantVardokClass(2);
  InitProperty<TV_PropertyString>(3);
  if (InitProperty<TV_PropertyInt16>(4)) SetUserWide(-1);
  InitProperty<TV_PropertyInt16>(5);
  InitProperty<TV_PropertyInt16>(6);
  if (InitProperty<TV_PropertyByte>(7)) SetPVBoolean(7, true);
  InitProperty<TV_PropertyByte>(8);
  if (InitProperty<TV_PropertyInt16>(9)) SetPVInt16(9, 400);
  if (InitProperty<TV_PropertyByte>(10)) SetPVByte(10, 1);
}

// Worked out at every call, so the answer follows at once when child 2 is replaced.
quint8 TVClass_SectionScene::SceneObjectType() const { return KindOfObject(SceneObject(), kSectionKinds); }

// FrameInfoHandler is a runtime pointer to an object the scene does not own, so it is set to null
// here and filled from outside.
void TVClass_SectionScene::CreateRuntimeData() {
  inherited::CreateRuntimeData();
  FrameInfoHandler = nullptr;
  DefaultUserWide = 400;
}

// The objects type is stored first because the depth scale branch reads it back, and because some
// branches replace it. The remaining steps are to make the settings object and then to set the
// values that suit the kind.
void TVClass_SectionScene::PrepareScene(quint8 AType, TSectionSceneObjectsType AObjectsType) {
  SetSceneObjectsType(AObjectsType);
  // The settings classes of this library are named here so that they are always linked.
  const std::pair<quint8, TV_VardokClass> own[] = {
      {VLOT_DrawSectionHorScale, TVClass_SectionHorScale::StaticClass()},
      {VLOT_DrawSectionObjectInfo, TVClass_SectionObjectInfo::StaticClass()},
      {VLOT_DrawSymbol, TVClass_SectionSymbol::StaticClass()},
      {VLOT_DrawPolyLine, TVClass_SectionGroundLevel::StaticClass()},
      {VLOT_DrawLog, TVClass_Log::StaticClass()},
      {VLOT_DrawDepthScale, TVClass_DepthScale::StaticClass()},
      {VLOT_DrawVarText, TVClass_TextOut::StaticClass()},
  };
  bool made = false;
  for (const auto& [kind, cls] : own)
    if (kind == AType) {
      // Replaces child 2, so the settings of an object already there are lost when a scene is
      // prepared again.
      ResetVardokClass(cls, 2);
      made = true;
    }
  // Kinds not named in own, such as the chart and the legend, are looked up by class ID. If that
  // fails as well, the method ends with the new objects type stored but sizes and offsets
  // unchanged.
  if (!made && !MakeSceneObject(*this, 2, AType, kSectionKinds)) return;
  // Fetched only after the reset, since a pointer taken before it would refer to the replaced
  // object.
  TV_Vardok* object = SceneObject();
  switch (AType) {
    case VLOT_DrawLog:
      // The cast guards only the settings of the object itself; in the other branches, sizes and
      // offsets of the scene are set even when the cast fails.
      if (auto* log = dynamic_cast<TVClass_Log*>(object)) {
        log->LogText()->LogTextOptions()->SetDrawDepth(false);
        log->LogText()->LogTextOptions()->SetDrawData(false);
        log->LogGraphic()->LogSpecialElements()->LogPlasticity()->SetDrawPlasticity(false);
      }
      break;
    case VLOT_DrawDepthScale:
      if (auto* scale = dynamic_cast<TVClass_DepthScale*>(object)) {
        scale->Graphic()->SetDrawType(dsdt_rectangles);
        scale->Axis()->SetCrossSectionHeight(true);
        scale->Axis()->SetUserRange(true);
        scale->Axis()->SetDirection(dsc_absolute);
        // Only ssot_right puts the ticks on the right; the other types, ssot_user included, get
        // them on the left.
        scale->Text()->SetTickOrientation(SceneObjectsType() == ssot_right ? dsto_right : dsto_left);
      }
      // A starting value that a caller may replace afterwards, as CheckDefaultScenes does with
      // -400 and 200.
      SetOffsetX(-300);
      break;
    case VLOT_DrawVarText:
      if (auto* text = dynamic_cast<TVClass_TextOut*>(object)) {
        text->TextParams()->SetText(QStringLiteral("$LONGNAME$"));
        text->Font()->SetTextAlign(6);
      }
      SetOffsetY(-50);
      break;
    case VLOT_DrawPolyLine:
      // Overrides the type the caller passed in. The horizontal scale, the legend and the object
      // ruler do the same, so AObjectsType has no effect for these kinds.
      SetSceneObjectsType(ssot_right);
      break;
    case VLOT_DrawSymbol:
      if (auto* symbol = dynamic_cast<TVClass_SectionSymbol*>(object))
        symbol->GetObjectAs<TVClass_GraphicSymbol>(1)->GetSymbolDefs()->SetIndex(69);
      // Replaces the general width of -1 and height of 400, which do not suit a small symbol.
      SetUserWide(20);
      SetUserHeight(20);
      SetOffsetY(-10);
      break;
    case VLOT_DrawVDChart:
      SetUserWide(600);
      SetUserHeight(500);
      break;
    case VLOT_DrawSectionHorScale:
      SetSceneObjectsType(ssot_right);
      SetUserHeight(20);
      break;
    case VLOT_DrawGraphicLegend:
      SetSceneObjectsType(ssot_right);
      SetUserHeight(300);
      break;
    case VLOT_DrawSectionObjectInfo:
      SetSceneObjectsType(ssot_right);
      SetUserHeight(50);
      break;
    default:
      break;
  }
}

// Lets the owner of the list react to the new scene. Where no parent offers the interface, the
// scene is added without a report.
void TVClass_SectionScene::AfterAddCollectionItem() {
  inherited::AfterAddCollectionItem();
  IVardokSceneProducer* producer = nullptr;
  if (ParentSupports(producer)) producer->SceneAdded(this);
}

// The untyped result carries no class, so the check is made here: a handler that is not a graphic
// element gives null. The cast to TV_Vardok* fixes the base that a reader has to cast back to.
void* TVClass_SectionScene::GetFrameInfoHandler() {
  if (FrameInfoHandler && FrameInfoHandler->InheritsFrom(TVClass_GraphicElementar::StaticClass()))
    return static_cast<TV_Vardok*>(FrameInfoHandler);
  return nullptr;
}

void TVClass_SectionScenes::InitProperties() {
  inherited::InitProperties();
  LoadClassCollection(TVClass_SectionScene::StaticClass());
}

// Has to name the same class as InitProperties, so that new items match the type that Scene casts
// to.
void TVClass_SectionScenes::GetCollectionClassInfo(TCollectionOptions& CollectionOptions) const {
  inherited::GetCollectionClassInfo(CollectionOptions);
  CollectionOptions.CollectionClass = TVClass_SectionScene::StaticClass();
}

TVClass_SectionScene* TVClass_SectionScenes::Scene(qint32 AIndex) const {
  return dynamic_cast<TVClass_SectionScene*>(CollectionItemClass(AIndex));
}

// The sort number comes last because the settings object exists only after PrepareScene, and it is
// tested because a kind without a class leaves none. The returned scene stays in the collection;
// callers use it to adjust offsets.
TVClass_SectionScene* TVClass_SectionScenes::AddScene(const QString& AName, quint8 AKind,
                                                      TSectionSceneObjectsType AObjectsType) {
  auto* scene = AddClassToCollection<TVClass_SectionScene>();
  scene->SetSceneName(AName);
  scene->PrepareScene(AKind, AObjectsType);
  if (TV_Vardok* object = scene->SceneObject()) object->SortID = 1;
  return scene;
}

// Searches in list order, so the first of several scenes with the same ID is found. Items of
// another class are passed over.
TVClass_SectionScene* TVClass_SectionScenes::FindSceneByID(qint32 AnID) const {
  for (qint32 i = 0; i < Count(); ++i)
    if (TVClass_SectionScene* scene = Scene(i); scene && scene->ID() == AnID) return scene;
  return nullptr;
}

// Takes the lowest gap: with 1, 2 and 4 in use the answer is 3. When 1 to 50 are taken it is -1,
// which a caller has to test for, as the ID is stored in a byte.
qint32 TVClass_SectionScenes::GetFreeSceneID() const {
  for (qint32 id = 1; id <= kMaxSceneID; ++id)
    if (!FindSceneByID(id)) return id;
  return -1;
}

// GetFrameInfoHandler calls through these pointers, so they have to be cleared before the elements
// they refer to are freed.
void TVClass_SectionScenes::ResetFrameInfoHandler() {
  for (qint32 i = 0; i < Count(); ++i)
    if (TVClass_SectionScene* scene = Scene(i)) scene->FrameInfoHandler = nullptr;
}

// Fills an empty list only, so repeated calls add nothing and existing scenes stay as they are.
void TVClass_SectionScenes::CheckDefaultScenes() {
  if (Count() > 0) return;
  AddScene(GetMsgText(1064), VLOT_DrawLog, ssot_user);
  AddScene(GetMsgText(1360), VLOT_DrawVarText, ssot_user)->SetOffsetY(-50);
  const QString depthScale = GetMsgText(1214) + u' ';
  // The offset is set on the returned scene because PrepareScene has already written its own -300
  // by then.
  AddScene(depthScale + GetMsgText(1017), VLOT_DrawDepthScale, ssot_left)->SetOffsetX(-400);
  AddScene(depthScale + GetMsgText(1019), VLOT_DrawDepthScale, ssot_right)->SetOffsetX(200);
}

// Unlike CheckDefaultScenes this empties the list first, so existing scenes are lost. The text
// scene keeps the vertical offset of -50 from PrepareScene.
void TVClass_SectionScenes::CheckDefaultScenesView3D() {
  FreeAll();
  AddScene(GetMsgText(1064), VLOT_DrawLog, ssot_user);
  AddScene(GetMsgText(1360), VLOT_DrawVarText, ssot_user);
}

// Names the same identifier that LoadVardokClassFromStream checks, so the two have to change
// together.
TSTMIdf TVClass_SectionScenes::GetStmIdf(quint16& OldStreamClassID) {
  OldStreamClassID = 3101;
  return STMIdf_SSCENE;
}

void TVClass_SectionScenes::LoadVardokClassFromStream(TVardokStream& S) {
  const quint16 version = S.CheckStream(STMIdf_SSCENE);
  // The high byte decides the format: a version of 0x1203 gives lo = 18 and a low byte of 3.
  const quint8 lo = version >> 8;
  // Created before the shared identifier is changed, and kept alive during the nested reads that
  // follow.
  TSTMIdfLoadedVersionScope loaded(STMIdf_SSCENE);
  STMIdf_SSCENE.SetLoadedVersion(quint8(version & 0xFF), lo);
  if (lo < 16) {
    // Has to come before S.Get, which rebuilds the stored objects from their registered classes.
    RegisterLegacyStreamClasses();
    const TStreamStringFormatScope texts(0);
    // Owns the legacy objects and frees them on return as well as on the throw below; scenes only
    // borrows from it.
    std::unique_ptr<TSObject> legacy = S.Get();
    auto* scenes = dynamic_cast<TVLO_SScenen*>(legacy.get());
    // Reached both when nothing was read and when the object is of another class. The list has not
    // been touched by the import at this point.
    if (!scenes) throw EVardokError::CreateRes(1631);
    ImportLegacySectionScenes(scenes, *this);
    return;
  }
  // Format 16 has the new layout but still reads its strings with format 0; from 17 on
  // StreamStringFormat() applies. The scope has to surround the inherited call, which reads the
  // strings.
  const TStreamStringFormatScope texts(lo == 16 ? 0 : StreamStringFormat());
  inherited::LoadVardokClassFromStream(S);
}

void TVClass_SectionSymbol::InitProperties() {
  inherited::InitProperties();
  InitVardokClass<TVClass_GraphicSymbol>(1, 1);
}

// Runs after the graphic symbol has been created as child 1, as the flag belongs to that child's
// definitions.
void TVClass_SectionSymbol::AfterInitProperties() {
  inherited::AfterInitProperties();
  if (auto* symbol = GetObjectAs<TVClass_GraphicSymbol>(1)) symbol->GetSymbolDefs()->SetScaleRotatedSymbol(false);
}

QString TVClass_SectionSymbol::GetUserClassName() const { return GetMsgText(1061); }

void TVClass_SectionGroundLevel::InitProperties() {
  inherited::InitProperties();
  InitProperty<TV_PropertyByte>(1);
  InitVardokClass<TVClass_Line>(2, 2);
  InitVardokClass<TVClass_PolyCurve>(3, 3);
}

QString TVClass_SectionGroundLevel::GetUserClassName() const { return GetMsgText(4692); }

QString TVClass_SectionSceneObjects::GetUserClassName() const { return GetMsgText(3513); }

// Sets no default for the layer in entry 7; AfterAddCollectionItem writes its 0 when the scene
// joins a list.
void TVClass_SitePlanScene::InitProperties() {
  inherited::InitProperties();
  // The scene object comes back as the class it was stored with.
  InitVariantVardokClass(1);
  InitProperty<TV_PropertyString>(2);
  if (InitProperty<TV_PropertyInt16>(3)) SetUserWide(-1);
  InitProperty<TV_PropertyInt16>(4);
  InitProperty<TV_PropertyInt16>(5);
  if (InitProperty<TV_PropertyByte>(6)) SetPVBoolean(6, true);
  InitProperty<TV_PropertyInt16>(7);
}

// The two legend containers are working data without a registered property, so they start out
// empty here.
void TVClass_SitePlanScene::CreateRuntimeData() {
  inherited::CreateRuntimeData();
  SymbolLegendDescriptions.clear();
  SymbolLegendOrders.clear();
}

// Clears its own data before the inherited call, the reverse of the order in CreateRuntimeData.
void TVClass_SitePlanScene::FreeRuntimeData() {
  SymbolLegendDescriptions.clear();
  SymbolLegendOrders.clear();
  inherited::FreeRuntimeData();
}

void TVClass_SitePlanScene::InitHelp() {
  inherited::InitHelp();
  SetHelpClassID(7440);
}

// Follows the kind of the settings object, so a scene without a recognised object shows image 1.
qint32 TVClass_SitePlanScene::GetImageIndex() const {
  switch (SceneType()) {
    case VLOT_DrawLine:
      return 12;
    case VLOT_DrawSymbol:
      return 19;
    case VLOT_DrawText:
      return 50;
    case VLOT_DrawRectangle:
      return 94;
    default:
      return 1;
  }
}

// Starts from an empty answer and offers pasting only if the clipboard holds exactly the class of
// the present settings object. A line scene therefore takes a TVClass_Line but no text.
void TVClass_SitePlanScene::GetClipboardInfo(TV_VardokClass ClipboardClass, TTV_ClipboardInfo& ClipboardInfo) {
  ClipboardInfo = TTV_ClipboardInfo();
  const TV_Vardok* object = SceneObject();
  if (!object || !ClipboardClass || ClipboardClass != object->ClassType()) return;
  ClipboardInfo.ClipboardInfo = {tclpo_PasteClass};
  ClipboardInfo.ClassChangeMsg = 203;
  ClipboardInfo.ItemClassName = GetMsgText(4496);
}

// Tests the class again before AssignClass, so the settings object never receives another class's
// content. Name, offsets and layer of the scene stay as they are.
void TVClass_SitePlanScene::ExecutePasteFromClipboard(const TV_Vardok* ClipClass, TClipInsertOption InsertOption) {
  TV_Vardok* object = SceneObject();
  if (InsertOption != tclpo_PasteClass || !ClipClass || !object || ClipClass->ClassType() != object->ClassType())
    return;
  object->AssignClass(ClipClass);
}

// The layer is reset before the report, so a scene that arrives with a layer number, for instance
// as a duplicate, does not share it with its source.
void TVClass_SitePlanScene::AfterAddCollectionItem() {
  inherited::AfterAddCollectionItem();
  SetGraphicLayerID(0);
  CheckSceneLayer();
}

// Separate from AfterAddCollectionItem so that a scene can be reported again without losing its
// layer number.
void TVClass_SitePlanScene::CheckSceneLayer() {
  IVardokSceneProducer* producer = nullptr;
  if (ParentSupports(producer) && producer) producer->SceneAdded(this);
}

// Shows the parts of the settings object directly below the scene, without a node for the object
// itself; the line is the exception.
void TVClass_SitePlanScene::TreeViewUI_CreateChildNodes() {
  TV_Vardok* object = SceneObject();
  if (!object) return;
  // Leaves out missing parts. A help number of 0 means that the part keeps the help ID it has.
  const auto child = [this](TV_Vardok* AChild, qint32 AHelp) {
    if (!AChild) return;
    if (AHelp) AChild->SetHelpClassID(AHelp);
    TreeViewUI_AddChildClass(AChild);
  };
  switch (SceneType()) {
    case VLOT_DrawText:
      if (auto* text = dynamic_cast<TVClass_TextOut*>(object)) {
        child(text->TextParams(), 7458);
        child(text->Font(), 7458);
      }
      break;
    case VLOT_DrawSymbol:
      if (auto* symbol = dynamic_cast<TVClass_SitePlanSymbol*>(object)) {
        child(symbol->SymbolType(), 0);
        child(symbol->ColorType(), 0);
        child(symbol->SizeType(), 0);
        child(symbol->SymbolParams(), 0);
      }
      break;
    case VLOT_DrawRectangle:
      if (auto* frame = dynamic_cast<TVClass_SitePlanFrame*>(object)) {
        child(frame->Borders(), 7460);
        child(frame->Grid(), 7460);
        child(frame->GridText(), 7460);
      }
      break;
    case VLOT_DrawLine:
      // The line object is itself the node, as there are no parts of it to list.
      child(object, 7462);
      break;
    default:
      break;
  }
}

quint8 TVClass_SitePlanScene::SceneType() const { return KindOfObject(SceneObject(), kSitePlanKinds); }

// Has no lookup by class ID like the section variant: a kind outside this list changes nothing,
// and a new scene then has no settings object from here.
void TVClass_SitePlanScene::PrepareScene(quint8 AType) {
  // The settings classes are named here so that they are always linked.
  const std::pair<quint8, TV_VardokClass> own[] = {
      {VLOT_DrawRectangle, TVClass_SitePlanFrame::StaticClass()},
      {VLOT_DrawText, TVClass_TextOut::StaticClass()},
      {VLOT_DrawLine, TVClass_Line::StaticClass()},
      {VLOT_DrawSymbol, TVClass_SitePlanSymbol::StaticClass()},
  };
  for (const auto& [kind, cls] : own)
    if (kind == AType) {
      ResetVardokClass(cls, 1);
      // The cast doubles as the test for the text kind; for the other classes it gives null and
      // the default text is skipped.
      if (auto* text = dynamic_cast<TVClass_TextOut*>(SceneObject()))
        text->TextParams()->SetText(QStringLiteral("$LONGNAME$"));
      return;
    }
}

void TVClass_SitePlanScenes::InitProperties() {
  inherited::InitProperties();
  LoadClassCollection(TVClass_SitePlanScene::StaticClass());
}

// A list from which the user deleted the last scene counts as empty too, so the next call brings
// the four defaults back.
void TVClass_SitePlanScenes::CheckDefaultScenes() {
  if (Count() > 0) return;
  AddScene(GetMsgText(1476), VLOT_DrawRectangle);
  AddScene(GetMsgText(1455), VLOT_DrawSymbol);
  AddScene(GetMsgText(1468), VLOT_DrawLine);
  AddScene(GetMsgText(1360), VLOT_DrawText);
}

void TVClass_SitePlanScenes::InitHelp() {
  inherited::InitHelp();
  SetHelpClassID(7438);
}

QString TVClass_SitePlanScenes::GetUserClassName() const { return GetMsgText(3654); }

void TVClass_SitePlanScenes::GetClipboardInfo(TV_VardokClass, TTV_ClipboardInfo& ClipboardInfo) {
  ClipboardInfo = TTV_ClipboardInfo();
}

// A minimum of 0 items allows the list to be emptied completely. The collection class has to match
// the one loaded in InitProperties.
void TVClass_SitePlanScenes::GetCollectionClassInfo(TCollectionOptions& CollectionOptions) const {
  inherited::GetCollectionClassInfo(CollectionOptions);
  CollectionOptions.CollectionFrameOption = {tcfb_addnewclassinstance, tcfb_SpecialButtonSet};
  CollectionOptions.CollectionFrameButton = {tcfbtn_Add, tcfbtn_Duplicate, tcfbtn_Delete, tcfbtn_Up, tcfbtn_Down};
  CollectionOptions.CollectionClass = TVClass_SitePlanScene::StaticClass();
  CollectionOptions.PropsMsg = 238;
  CollectionOptions.HintRes = 3256;
  CollectionOptions.MinItemCount = 0;
}

// The list passes the deletion on to the nearest parent with the site plan's class ID. ItemRemoved
// goes along by reference, so that parent can change the answer the inherited call gave.
void TVClass_SitePlanScenes::BeforeDeleteCollectionItem(TV_Vardok* Item, bool& ItemRemoved) {
  inherited::BeforeDeleteCollectionItem(Item, ItemRemoved);
  constexpr qint32 kSitePlanClassID = 299;
  for (TV_Vardok* p = ParentVardok; p; p = p->ParentVardok)
    if (p->ClassType()->ClassID == kSitePlanClassID) {
      p->BeforeDeleteCollectionItem(Item, ItemRemoved);
      return;
    }
}

// Offers finished scenes to choose from, prepared in the same steps as in AddScene. Without a
// collector it makes none and only returns the caption.
QString TVClass_SitePlanScenes::ListViewUI_SelectNewClass(TV_Vardok* NewClasses) {
  if (NewClasses) {
    struct TOffer {
      quint16 Msg;
      quint8 Kind;
    };
    const bool tagLine = HasAnstrichScene();
    for (const TOffer& o : {TOffer{1476, VLOT_DrawRectangle}, TOffer{1455, VLOT_DrawSymbol},
                            TOffer{1360, VLOT_DrawText}, TOffer{1468, VLOT_DrawLine}}) {
      // A plan that already has a line scene is not offered a second one.
      if (o.Kind == VLOT_DrawLine && tagLine) continue;
      std::unique_ptr<TV_Vardok> made = TV_Vardok::CreateRoot(TVClass_SitePlanScene::StaticClass());
      auto* scene = static_cast<TVClass_SitePlanScene*>(made.get());
      scene->SetSceneName(GetMsgText(o.Msg));
      scene->PrepareScene(o.Kind);
      if (TV_Vardok* object = scene->SceneObject()) object->SortID = 1;
      // Hands ownership to the collector; without the release the scene would be freed at the end
      // of this loop step.
      NewClasses->AddToCollector(made.release());
    }
  }
  return GetMsgText(1084);
}

TVClass_SitePlanScene* TVClass_SitePlanScenes::Scene(qint32 AIndex) const {
  return dynamic_cast<TVClass_SitePlanScene*>(CollectionItemClass(AIndex));
}

TVClass_SitePlanScene* TVClass_SitePlanScenes::AddScene(const QString& AName, quint8 AKind) {
  auto* scene = AddClassToCollection<TVClass_SitePlanScene>();
  scene->SetSceneName(AName);
  scene->PrepareScene(AKind);
  if (TV_Vardok* object = scene->SceneObject()) object->SortID = 1;
  return scene;
}

// True as soon as one scene has a line as its settings object.
bool TVClass_SitePlanScenes::HasAnstrichScene() const {
  for (qint32 i = 0; i < Count(); ++i)
    if (const TVClass_SitePlanScene* scene = Scene(i); scene && scene->SceneType() == VLOT_DrawLine) return true;
  return false;
}

// Gives the smallest step count among the frames whose grid uses one: counts of 5 and 3 give 3.
// Without such a frame the result is 0.
qint32 TVClass_SitePlanScenes::MinGridStepCount() const {
  qint32 least = 0;
  bool found = false;
  for (qint32 i = 0; i < Count(); ++i) {
    const TVClass_SitePlanScene* scene = Scene(i);
    const auto* frame = scene ? dynamic_cast<const TVClass_SitePlanFrame*>(scene->SceneObject()) : nullptr;
    // Passes over scenes of other kinds, frames without a grid and grids that do not work with a
    // step count.
    if (!frame || !frame->Grid() || !frame->Grid()->UseStepCount()) continue;
    const qint32 steps = frame->Grid()->StepCount();
    if (!found || steps < least) least = steps;
    // Marks that least holds a real count; without it the starting 0 would win over every positive
    // count.
    found = true;
  }
  return least;
}

// Lists the layer numbers in scene order, for example "3,0,7". Zeros and repeated numbers are
// kept, and an empty list gives an empty string.
QString TVClass_SitePlanScenes::GetLayersIDs() const {
  QStringList ids;
  for (qint32 i = 0; i < Count(); ++i)
    if (const TVClass_SitePlanScene* scene = Scene(i)) ids << QString::number(scene->GraphicLayerID());
  return ids.join(u',');
}

// Only writes the zeros. The producer is not told, so a caller that wants the scenes reported
// again has to call CheckSceneLayer afterwards.
void TVClass_SitePlanScenes::ResetLayerIDs() {
  for (qint32 i = 0; i < Count(); ++i)
    if (TVClass_SitePlanScene* scene = Scene(i)) scene->SetGraphicLayerID(0);
}

TSTMIdf TVClass_SitePlanScenes::GetStmIdf(quint16& OldStreamClassID) {
  OldStreamClassID = 3109;
  return STMIdf_PSCENE;
}

// Follows the same steps as the loader of TVClass_SectionScenes, with its own identifier, legacy
// class and import function. A change to the version rules has to be made in both.
void TVClass_SitePlanScenes::LoadVardokClassFromStream(TVardokStream& S) {
  const quint16 version = S.CheckStream(STMIdf_PSCENE);
  const quint8 lo = version >> 8;
  TSTMIdfLoadedVersionScope loaded(STMIdf_PSCENE);
  STMIdf_PSCENE.SetLoadedVersion(quint8(version & 0xFF), lo);
  if (lo < 16) {
    RegisterLegacyStreamClasses();
    const TStreamStringFormatScope texts(0);
    std::unique_ptr<TSObject> legacy = S.Get();
    auto* scenes = dynamic_cast<TVLO_PScenen*>(legacy.get());
    // Thrown before the import starts, so a stream with the wrong content adds no scenes.
    if (!scenes) throw EVardokError::CreateRes(1631);
    ImportLegacySitePlanScenes(scenes, *this);
    return;
  }
  // As for the section scenes, 16 means string format 0 and a higher number the format from
  // StreamStringFormat().
  const TStreamStringFormatScope texts(lo == 16 ? 0 : StreamStringFormat());
  inherited::LoadVardokClassFromStream(S);
}
