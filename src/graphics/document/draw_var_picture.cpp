/*
 * Lets a picture element take its content from a macro, and adds map features when the content is
 * a map document. CreateElementPictures clears the old state, expands the macro once for the bound
 * object or once per row of a query, and leaves the resulting documents or names in GraphicADCs,
 * whose count is the page count. At drawing time PreparePictureElement must settle the current
 * document first, because VORE_GetMapInfo works from that document and decides between the map
 * path and the inherited picture path. The map path draws through the functions held in
 * VarPictureMapServices, then lays frames, north arrow, scale bar, legend and overlays over the
 * map. Map positions follow ExtR, so the map rectangle is recalculated whenever it is about to be
 * used.
 */
#include "graphics/document/draw_var_picture.h"

#include <cmath>
#include <memory>

#include "core/messages.h"
#include "core/number_text.h"
#include "data/queries/coordinate_transformation.h"
#include "graphics/document/graphic.h"
#include "graphics/document/map_overlays.h"
#include "graphics/document/site_plan_frame.h"
#include "model/links/portal_links.h"
#include "graphics/elements/draw_symbol.h"
#include "graphics/elements/element_data.h"
#include "graphics/elements/graphic_basic.h"
#include "graphics/elements/graphic_objects.h"
#include "graphics/elements/quick_view_elements.h"
#include "drawing/device_context.h"
#include "drawing/graphic_symbol.h"
#include "drawing/vore_legend.h"
#include "drawing/vore_overlays.h"
#include "drawing/world_system.h"
#include "framework/persistent/tv_property.h"
#include "framework/persistent/vardok_stream.h"

VARDOK_IMPLEMENT_CLASS(TVClass_DrawVarPicture, TVClass_DrawPicture, 212,
                       {1, "Basic", "TVClass_GraphicBasic"},
                       {2, "Picture", "TVClass_Picture"},
                       {4, "VORE_MapLayout", "TVClass_VORE_MapLayout"})

VARDOK_IMPLEMENT_CLASS(TVClass_PictureName, TV_Vardok, 0, {1, "Name", "TV_PropertyString"})
VARDOK_IMPLEMENT_CLASS(TVClass_PictureNameList, TV_Vardok, 0, {0, "PictureName", "TVClass_PictureName"})

void TVClass_PictureName::InitProperties() {
  inherited::InitProperties();
  InitProperty<TV_PropertyString>(1);
}

void TVClass_PictureNameList::InitProperties() {
  inherited::InitProperties();
  LoadClassCollection(TVClass_PictureName::StaticClass());
}

void TVClass_PictureNameList::GetCollectionClassInfo(TCollectionOptions& CollectionOptions) const {
  inherited::GetCollectionClassInfo(CollectionOptions);
  CollectionOptions.CollectionClass = TVClass_PictureName::StaticClass();
}

// Property 1 is the Name declared for the entry class above. Names are not compared, so a repeated
// name makes a further entry and thereby a further page.
void TVClass_PictureNameList::AddName(const QString& AName) {
  AddClassToCollection<TVClass_PictureName>()->SetPVString(1, AName);
}

namespace {
constexpr quint8 kVarPictureKind = 41;
constexpr quint16 kNorthArrowSymbol = 129;
}  // namespace

// One set of functions serves all picture elements; it is built on the first call. Callers read an
// entry and test it before use, so an entry that is not set turns its feature off instead of
// failing.
TVarPictureMapServices& VarPictureMapServices() {
  static TVarPictureMapServices services;
  return services;
}

void TVClass_DrawVarPicture::InitProperties() {
  inherited::InitProperties();
  InitVardokClass<TVClass_VORE_MapLayout>(4);
}

// The flag starts false so that AfterTVStore restores nothing unless BeforeTVStore has really put
// a picture aside.
void TVClass_DrawVarPicture::CreateRuntimeData() {
  inherited::CreateRuntimeData();
  OriginalPictureType = gpt_empty;
  OriginalPictureData.clear();
  FStoreSetAside = false;
}

void TVClass_DrawVarPicture::AfterInitProperties() {
  inherited::AfterInitProperties();
  if (TVClass_GraphicBasic* b = Basic()) b->SetIdent(kVarPictureKind);
}

// A name given to the element wins; the general text 1511 stands in when there is no Basic part or
// its name is empty.
QString TVClass_DrawVarPicture::GetUserClassName() const {
  const TVClass_GraphicBasic* b = Basic();
  const QString name = b ? b->ElementName() : QString();
  return name.isEmpty() ? GetMsgText(1511) : name;
}

QString TVClass_DrawVarPicture::GetObjName() const { return GetMsgText(1511); }

// Takes the loaded picture out of the data source for the time of storing, so its type and bytes
// are not stored with the element. Each call needs its AfterTVStore: a second call in between
// would save the already emptied state over the copy.
void TVClass_DrawVarPicture::BeforeTVStore() {
  inherited::BeforeTVStore();
  TVClass_PictureDataSource* source = DataSource();
  if (!source) return;
  // Type and bytes are copied before either is reset, since the copy is the only way back to the
  // loaded picture.
  OriginalPictureType = source->PictureType();
  OriginalPictureData = source->PictureData() ? source->PictureData()->Data() : QByteArray();
  if (source->PictureData()) source->PictureData()->SetData(QByteArray());
  source->SetPictureType(gpt_empty);
  FStoreSetAside = true;
}

// Puts back what BeforeTVStore set aside. Without the flag, a call with no matching BeforeTVStore
// would overwrite a loaded picture with the empty runtime copy. The inherited step runs last,
// mirroring its first place in BeforeTVStore.
void TVClass_DrawVarPicture::AfterTVStore() {
  if (TVClass_PictureDataSource* source = DataSource(); source && FStoreSetAside) {
    source->SetPictureType(OriginalPictureType);
    if (source->PictureData()) source->PictureData()->SetData(OriginalPictureData);
  }
  FStoreSetAside = false;
  // The copy is dropped so that the element does not hold the picture bytes twice.
  OriginalPictureData.clear();
  inherited::AfterTVStore();
}

TVClass_VORE_MapLayout* TVClass_DrawVarPicture::MapLayout() const { return GetObjectAs<TVClass_VORE_MapLayout>(4); }

IVardokVOREMapLayout* TVClass_DrawVarPicture::VOREMapLayout() const { return MapLayout(); }

// ---- Pictures ----------------------------------------------------------------------------------

void TVClass_DrawVarPicture::ClearElementPictures() {
  if (TVClass_PictureDataSource* source = DataSource()) source->ClearPicture();
  GraphicADCs.Clear();
  // The next computation may list documents of another kind.
  GraphicADCs.ADCList.reset();
  // Named files are loaded once per change of name. With the old name kept, the same file would
  // count as loaded although its picture has just been cleared.
  LastLoadedFile.clear();
}

// Without a list the count is 0. That is the state after ClearElementPictures, and this class
// makes no list for a single file, layout-list picture or bar code named without a query.
qint32 TVClass_DrawVarPicture::CALC_GetPageCount() const {
  return GraphicADCs.ADCList ? GraphicADCs.ADCList->Count() : 0;
}

// Falls back to the macro text itself when there is no bound object or no translator, so fixed
// names work without data.
QString TVClass_DrawVarPicture::ExpandForObject(const QString& AMacro) const {
  const TVClass_LoadedVardokObject* object = DATA_GetObject();
  const auto translate = ElementDataServices().TranslateObjectText;
  return object && translate ? translate(object, AMacro) : AMacro;
}

// Callers must have checked the data source already; it is used here without a test.
bool TVClass_DrawVarPicture::CollectDocuments() {
  return DOCUMENTS_PrepareADCObjects(DataSource()->PictureADCLink(), GraphicADCs);
}

namespace {
// A document-list entry named by the text: what the element's page shows.
void AppendNamed(TADCGraphicADCs& AHolder, const QString& AName) {
  // The cast yields null both for no list and for a list of another kind. Either way a new name
  // list replaces it, dropping earlier entries, which makes the static cast below valid.
  if (!dynamic_cast<TVClass_PictureNameList*>(AHolder.ADCList.get()))
    AHolder.ADCList = TVClass_PictureNameList::CreateRoot();
  static_cast<TVClass_PictureNameList*>(AHolder.ADCList.get())->AddName(AName);
}
}  // namespace

// Takes one of three ways: class data needs only the name of its source, a macro without a data
// source is expanded once, and a macro with one is expanded for each result row. The old pictures
// are cleared first, so an early return leaves the element without a picture rather than with an
// outdated one.
void TVClass_DrawVarPicture::CreateElementPictures() {
  ClearElementPictures();
  TVClass_PictureDataSource* source = DataSource();
  if (!source) return;
  const TGraphVarPictureSource kind = source->VarPictureSource();
  // Class data is settled before the macro is looked at, because it needs none; the test for an
  // empty macro below would otherwise end the work too early.
  if (kind == gvps_classdata) {
    if (!source->MacroDataSource().isEmpty()) source->SetPictureType(gpt_classdata);
    return;
  }
  const QString macro = source->PictureSourceMacro();
  if (macro.isEmpty()) return;
  const TVClass_LoadedVardokObject* object = DATA_GetObject();
  if (source->MacroDataSource().isEmpty()) {
    const QString text = ExpandForObject(macro);
    switch (kind) {
      // A single file is loaded at once, while the other kinds only record a name or list here.
      case gvps_file:
        CheckLoadGraphDisplayFile(text);
        break;
      case gvps_layoutlist:
        source->SetDataSourceName(text);
        source->SetPictureType(gpt_Layoutlist);
        break;
      case gvps_adc:
        source->SetPictureType(gpt_adc);
        if (!CollectDocuments()) return;
        // The message naming the wanted document is set before the list is built. Set afterwards,
        // it would overwrite whatever problem the list building reports.
        GraphicADCs.ActProblem = GetMsgTextFmt(2956, {text});
        source->ClearADCObject();
        DOCUMENTS_PrepareADCList(text, GraphicADCs);
        break;
      case gvps_BarCode:
        source->SetDataSourceName(text);
        source->SetPictureType(gpt_BarCode);
        break;
      default: break;
    }
    inherited::CreateElementPictures();
    return;
  }
  if (!GetDATA_Database()) return;
  // The documents are gathered once ahead of the row loop; the rows then only choose by their
  // expanded text.
  if (kind == gvps_adc && !CollectDocuments()) return;
  TVClass_VQSingleQuery* query = DATA_GetSourceQuery(source->MacroDataSource());
  if (!query) return;
  QString objectID;
  const bool isMesPoint = DATA_GetFrameObjectIdent(0, objectID);
  const TLoadedSingleQueryResult* result = DATA_FrameQueryResultNeeded(query, isMesPoint ? 1 : 0, objectID, nullptr, false);
  // The problem is noted in advance, so that a missing result, a missing record function or a
  // result without rows can simply return and leave it standing.
  GraphicADCs.ActProblem = GetMsgText(1662);
  ActProblemMsgID = 1662;
  const TElementDataServices& s = ElementDataServices();
  if (!result || !s.ResultRecord) return;
  const TVClass_VardokObject* stored = object && s.StoredObjectOf ? s.StoredObjectOf(object) : nullptr;
  const TVClass_Record* record = nullptr;
  const TVClass_TableStructure* structure = nullptr;
  qint32 rows = 0;
  // ResultRecord fills record and structure for the row and ends the loop by returning false. The
  // separate counter is needed after the loop, where the row variable no longer exists.
  for (qint32 row = 0; s.ResultRecord(result, row, record, structure); ++row, ++rows) {
    const TPortalLinkTextTranslator translate = PortalLinkTextTranslator();
    // Here the text can also draw on the fields of the row. Without an object or translator each
    // row yields the bare macro: three rows then add the same file name three times and give three
    // pages.
    const QString text = object && translate ? translate(macro, stored, record, structure, nullptr) : macro;
    switch (kind) {
      case gvps_file:
        AppendNamed(GraphicADCs, text);
        break;
      case gvps_layoutlist:
        source->SetPictureType(gpt_Layoutlist);
        AppendNamed(GraphicADCs, text);
        break;
      case gvps_adc:
        source->SetPictureType(gpt_adc);
        source->ClearADCObject();
        DOCUMENTS_PrepareADCList(text, GraphicADCs);
        break;
      case gvps_BarCode:
        source->SetPictureType(gpt_BarCode);
        AppendNamed(GraphicADCs, text);
        break;
      default: break;
    }
  }
  // With no rows the inherited step is skipped and problem 1662 stays.
  if (rows == 0) return;
  // Documents named by id that the object's set lacks are read when the database
  // layer carries them; the picture reports them missing until then.
  inherited::CreateElementPictures();
}

// The map rectangle is taken from ExtR after the inherited calculation, and the user centre is
// checked last, when the map information is up to date.
void TVClass_DrawVarPicture::CalcDraw(TVDeviceContext* CalcDC) {
  inherited::CalcDraw(CalcDC);
  VORE_RefreshMapInfo();
  VORE_CheckUserCenterCoordinates();
}

// Moves the map centre to coordinates given by macros, converted from their own EPSG code to that
// of the map. Any text that does not parse, or a missing map, leaves the centre untouched.
void TVClass_DrawVarPicture::VORE_CheckUserCenterCoordinates() {
  TVClass_VORE_MapLayoutExtent* extent = VORE_MapLayoutExtent();
  if (!extent || !extent->UseUserCenter() || !DATA_GetObject()) return;
  double x = 0, y = 0;
  if (!StrTryParseFloat(ExpandForObject(extent->XCoordMacro()), x) ||
      !StrTryParseFloat(ExpandForObject(extent->YCoordMacro()), y))
    return;
  const QString epsgText = ExpandForObject(extent->EPSGMacro()).trimmed();
  // An empty or non-numeric code ends here, since the coordinates could not be placed in any
  // system.
  if (!StrIsInt(epsgText)) return;
  const IVardokVOREMapInfo* info = VORE_GetMapInfo();
  if (!info) return;
  // The results start as the input values, so when both codes are equal the coordinates pass
  // through unchanged and no conversion runs.
  const qint32 from = StrParseInt(epsgText), to = info->PRINT_MapEPSG();
  double mapX = x, mapY = y;
  if (from != to) TransformCoordinateLocal(from, to, x, y, mapX, mapY);
  // An unknown code or a point outside the conversion leaves the centre where it was.
  if (!std::isfinite(mapX) || !std::isfinite(mapY)) return;
  // Both values are set only after all checks, so the centre never mixes an old with a new
  // coordinate.
  extent->SetCenterX(mapX);
  extent->SetCenterY(mapY);
}

// This and the following accessors return null when the element has no map layout, so callers can
// test the part alone.
TVClass_VORE_MapLayoutExtent* TVClass_DrawVarPicture::VORE_MapLayoutExtent() const {
  IVardokVOREMapLayout* layout = VOREMapLayout();
  return layout ? layout->MapLayout_Extent() : nullptr;
}
TMapRuntimeInformation* TVClass_DrawVarPicture::VORE_MapLayoutRuntime() const {
  IVardokVOREMapLayout* layout = VOREMapLayout();
  return layout ? layout->MapLayout_RuntimeInformation() : nullptr;
}
TVClass_SitePlanFrames* TVClass_DrawVarPicture::VORE_SitePlanFrames() const {
  IVardokVOREMapLayout* layout = VOREMapLayout();
  return layout ? layout->MapLayout_SitePlanFrames() : nullptr;
}
TVClass_VORE_MapNorthArrow* TVClass_DrawVarPicture::VORE_NorthArrow() const {
  IVardokVOREMapLayout* layout = VOREMapLayout();
  return layout ? layout->MapLayout_NorthArrow() : nullptr;
}
TVClass_VORE_MapScaleBar* TVClass_DrawVarPicture::VORE_MapScaleBar() const {
  IVardokVOREMapLayout* layout = VOREMapLayout();
  return layout ? layout->MapLayout_ScaleBar() : nullptr;
}
TVClass_VORE_MapLegend* TVClass_DrawVarPicture::VORE_MapLegend() const {
  IVardokVOREMapLayout* layout = VOREMapLayout();
  return layout ? layout->MapLayout_Legend() : nullptr;
}
TVClass_VORE_OverlayManager* TVClass_DrawVarPicture::VORE_OverlayManager() const {
  IVardokVOREMapLayout* layout = VOREMapLayout();
  return layout ? layout->MapLayout_OverlayManager() : nullptr;
}

// ---- Quick view ------------------------------------------------------------------------------

bool TVClass_DrawVarPicture::ShowsMap() const {
  // A map that is already known settles the question; the rest covers the time before a document
  // is chosen.
  if (VORE_GetMapInfo()) return true;
  // Before its documents are read (a portal request sets the quick settings first), a
  // picture of database documents may show a map; one that shows another document, a
  // file, a layout-list picture or a bar code does not.
  const TVClass_PictureDataSource* source = DataSource();
  return source && source->VarPictureSource() == gvps_adc && !source->CurrentADCObject;
}

TV_Vardok* TVClass_DrawVarPicture::QView_IAmQVClassHandler(TV_Vardok* AConfig) {
  // The map rotation turns a map: another picture's north arrow would hand its angle over.
  return dynamic_cast<TVClass_QVC_MapRotation*>(AConfig) && ShowsMap() ? this : nullptr;
}

// Copies the stored angle into the setting. A C++ remainder keeps the sign, hence the added full
// turn: -390 leaves -30, which becomes 330, while 720 leaves 0 and stays 0. Without it a negative
// angle would wrap to a large number in the unsigned cast.
bool TVClass_DrawVarPicture::QView_PrepareConfigClass(TV_Vardok* AConfig) {
  auto* config = dynamic_cast<TVClass_QVC_MapRotation*>(AConfig);
  const TVClass_VORE_MapNorthArrow* arrow = VORE_NorthArrow();
  if (!config || !arrow) return false;
  // The setting holds 0 to 359 degrees; a stored -30 turns the map as 330 does.
  config->SetAngle(quint16(((arrow->Angle() % 360) + 360) % 360));
  return true;
}

// The chosen angle is kept in the north arrow, the same place QView_PrepareConfigClass reads it
// from, and the element is then recalculated.
void TVClass_DrawVarPicture::QView_DoPropChange(TV_Vardok* AConfig) {
  const auto* config = dynamic_cast<const TVClass_QVC_MapRotation*>(AConfig);
  TVClass_VORE_MapNorthArrow* arrow = VORE_NorthArrow();
  if (!config || !arrow) return;
  arrow->SetAngle(config->Angle());
  CalcDrawCanvas();
}

// ---- Maps --------------------------------------------------------------------------------------

IVardokVOREMapInfo* TVClass_DrawVarPicture::VORE_GetMapInfo() const {
  // Doubles as the test for whether the element shows a map: null for other picture types, before
  // a document is chosen, or when no map function is set. Callers rely on this null and should not
  // keep the pointer across a change of document.
  const TVClass_PictureDataSource* source = DataSource();
  const auto info = VarPictureMapServices().DocumentMapInfo;
  if (!source || !info || source->PictureType() != gpt_adc || !source->CurrentADCObject) return nullptr;
  return info(source->CurrentADCObject, MapLayout());
}

void TVClass_DrawVarPicture::VORE_RefreshMapInfo() {
  if (IVardokVOREMapInfo* info = VORE_GetMapInfo()) info->RecalcMapLayoutRect(ExtR);
}

// Replaces the placeholder macro "Map", in any letter case, by a fixed document. Link type 5 and a
// map whose property 1 is 42 give gpadcl_location and "%ADC_ID=42". A second call returns false
// because the placeholder is gone. Nothing is loaded here; CreateElementPictures evaluates the new
// macro.
bool TVClass_DrawVarPicture::VORE_AssignMap(const TV_Vardok* AMapADC, quint8 ALinkType) {
  TVClass_PictureDataSource* source = DataSource();
  if (!source || !AMapADC || source->PictureType() != gpt_adc || source->VarPictureSource() != gvps_adc ||
      source->PictureSourceMacro().compare(QLatin1String("Map"), Qt::CaseInsensitive) != 0)
    return false;
  source->SetPictureADCLink(ALinkType == 4   ? gpadcl_project
                            : ALinkType == 5 ? gpadcl_location
                            : ALinkType == 6 ? gpadcl_invid
                                             : gpadcl_database);
  source->SetPictureSourceMacro(QStringLiteral("%ADC_ID=") + QString::number(AMapADC->GetPVInt32(1)));
  return true;
}

// Compares property 1, the same number VORE_AssignMap writes into the macro.
bool TVClass_DrawVarPicture::VORE_ContainsMap(qint32 ADocumentID) const {
  const TVClass_PictureDataSource* source = DataSource();
  return source && source->CurrentADCObject && source->CurrentADCObject->GetPVInt32(1) == ADocumentID;
}

// Acts only when the current document has the given number, so the caller can offer the same map
// to several elements and see from the result which one took it.
bool TVClass_DrawVarPicture::VORE_RefreshMap(TV_Vardok* AMap, qint32 ADocumentID, bool AUseMapInstance) {
  const auto refresh = VarPictureMapServices().RefreshDocumentMap;
  if (!AMap || !refresh || !VORE_ContainsMap(ADocumentID)) return false;
  refresh(DataSource()->CurrentADCObject, AMap, AUseMapInstance);
  // The centre is adjusted after the refresh, because the extent has to come from the refreshed
  // map and not from its former state.
  if (TVClass_VORE_MapLayoutExtent* extent = MapLayout()->Extent(); extent->UseUserCenter())
    if (const IVardokVOREMapInfo* info = VORE_GetMapInfo()) extent->AdjustUserCenter(info->PRINT_MapExtent());
  return true;
}

// Resizes the element to fit a map scale and returns the scale the map reports afterwards, which
// need not equal the requested one. Without a map it returns 1.0 and changes nothing.
double TVClass_DrawVarPicture::VORE_ScaleMap(double AScale) {
  IVardokVOREMapInfo* info = VORE_GetMapInfo();
  TVClass_GraphicBasic* b = Basic();
  if (!info || !b) return 1.0;
  // The current size goes in and the calculated size comes back in the same two variables.
  qint32 width = b->XWide(), height = b->YWide();
  info->CalculateScaleSize(AScale, width, height);
  b->SetXWide(width);
  b->SetYWide(height);
  // The element's extent and world coordinates are derived from its size, so they are recalculated
  // before the map learns its new width.
  SetExtention();
  CalcWorldCoord();
  info->SetMapLayoutWidth(width);
  EDIT_Explose(300);
  return info->MapScale();
}

// The inherited move changes the size first; a user-defined centre is then adjusted to the new
// shape. Elements without a map skip this.
void TVClass_DrawVarPicture::CornerMove(TVDeviceContext* CalcDC, quint8 ActCorner, bool CtrlPressed, qint32 ByX,
                                        qint32 ByY, qint32 MinWide) {
  inherited::CornerMove(CalcDC, ActCorner, CtrlPressed, ByX, ByY, MinWide);
  if (TVClass_VORE_MapLayoutExtent* extent = MapLayout()->Extent(); extent->UseUserCenter() && VORE_GetMapInfo())
    extent->AdjustUserCenter();
}

// The new frame starts without grid lines or texts on its four sides; both are switched off
// separately because they are held in different parts.
void TVClass_DrawVarPicture::VORE_AddSingleFrame() {
  TVClass_SitePlanFrames* frames = MapLayout()->Frames();
  if (!frames) return;
  TVClass_SitePlanFrame* frame = frames->AddClassToCollection<TVClass_SitePlanFrame>();
  frame->Grid()->SetDrawHorizontalGrid(false);
  frame->Grid()->SetDrawVerticalGrid(false);
  frame->GridText()->SetSideTexts(false, false, false, false);
}

// Widens the repaint area for a legend that reaches beyond the map. With map and element starting
// at 1000 and an X offset of -200, the legend starts at 800, so the left edge becomes 800, and 700
// after the margin.
QRect TVClass_DrawVarPicture::CalculateScreenRefreshRectangle() const {
  QRect r = ExtR;
  // The map rectangle is brought in line with ExtR before it is read below. The cast is needed
  // because the refresh method is not const.
  const_cast<TVClass_DrawVarPicture*>(this)->VORE_RefreshMapInfo();
  const IVardokVOREMapInfo* info = VORE_GetMapInfo();
  const TVClass_VORE_MapLegend* legend = MapLayout() ? MapLayout()->Legend() : nullptr;
  if (info && legend && legend->DrawLegend()) {
    const QRect map = info->GetMapLayoutRect();
    const qint32 left = map.left() + legend->XOffset();
    const qint32 right = left + legend->XWide();
    const qint32 top = map.top() + legend->YOffset();
    if (left < map.left())
      r.setLeft(std::min(r.left(), left));
    else if (right > map.left() + map.width())
      r.setRight(std::max(r.right(), right));
    // A negative Y offset lifts the legend above the map, so the top edge follows it in the same
    // way.
    if (top < map.top()) r.setTop(std::min(r.top(), top));
  }
  // A stored element may reach the end of the integer range: the margin saturates.
  return QRect(QPoint(SaturateInt32(qint64(r.left()) - 100), SaturateInt32(qint64(r.top()) - 100)),
               QPoint(SaturateInt32(qint64(r.right()) + 100), SaturateInt32(qint64(r.bottom()) + 100)));
}

void TVClass_DrawVarPicture::DrawToDevice(TVDeviceContext* DrawDC, TV_Vardok* ParentClass, const TWO_System& World,
                                          TVL_DrawOptions& DrawOpt) {
  if (ParentClass || !DrawDC) return;
  // Has to come before the map test, which looks at the document chosen here for the current page.
  PreparePictureElement();
  IVardokVOREMapInfo* info = VORE_GetMapInfo();
  const auto drawMap = VarPictureMapServices().DrawDocumentMap;
  // Files, bar codes and documents that are not maps are drawn by the base class.
  if (!info || !drawMap) {
    inherited::DrawToDevice(DrawDC, ParentClass, World, DrawOpt);
    return;
  }
  // Repeated here because the page's document may be a different one from that of the last
  // calculation.
  info->RecalcMapLayoutRect(ExtR);
  IVardokGraphic* graphic = Graphic();
  auto* context = dynamic_cast<IVardokRenderContext*>(graphic);
  // The screen buffer is used only when the graphic renders for display. A graphic without a
  // render context counts as not being a display.
  info->SetUseScreenBuffer(context && context->GetVardokRenderContext() == RC_Display);
  LastDrawOK = drawMap(DataSource()->CurrentADCObject, DrawDC, World.ConWRect(info->GetMapLayoutRect()));
  // Map features need a successfully drawn map, since they are placed by its rectangle and extent.
  // A failed map gets the error box instead, and only on outputs that show missing data.
  if (LastDrawOK)
    VORE_DrawFeatures(DrawDC, ParentClass, World, DrawOpt);
  else if (DrawOptionsShowNoData(DrawOpt))
    DrawErrorFaks(DrawDC, World, 0x000000FF);
}

// Builds the map features as temporary elements, draws them through the normal element path and
// discards them, so they never become part of the stored layout.
void TVClass_DrawVarPicture::VORE_DrawFeatures(TVDeviceContext* DrawDC, TV_Vardok* ParentClass,
                                               const TWO_System& World, const TVL_DrawOptions& DrawOpt) {
  auto* graphic = static_cast<TVClass_Graphic*>(GetParentClass(TVClass_Graphic::StaticClass()));
  IVardokVOREMapInfo* info = VORE_GetMapInfo();
  TVClass_VORE_MapLayout* layout = MapLayout();
  const TVClass_GraphicBasic* b = Basic();
  if (!LastDrawOK || !graphic || !info || !layout || !b) return;
  // The holder owns the list and its elements; the plain pointer below is valid only until the
  // holder is reset.
  std::unique_ptr<TV_Vardok> holder = graphic->CreateRuntimeClass(TVClass_GraphicObjects::StaticClass());
  auto* list = static_cast<TVClass_GraphicObjects*>(holder.get());
  const quint8 layer = b->Layer();
  const QRect map = info->GetMapLayoutRect();
  const TGIS_Extent extent = info->DisplayExtent();
  const TVClass_SitePlanFrames* frames = layout->Frames();
  // Each frame gets the geographic extent along with the map rectangle, so it can convert between
  // map coordinates and the page.
  for (qint32 i = 0; frames && i < frames->Count(); ++i)
    if (TVClass_SitePlanFrame* frame = frames->Frame(i))
      frame->GetElementList(list, layer, extent.XMin, extent.XMax, extent.YMin, extent.YMax, info->MapScale(), 1.0,
                            false, map.left(), map.top(), map.width(), map.height(), frame->OffsetX(),
                            frame->OffsetY());
  if (const TVClass_VORE_MapNorthArrow* arrow = layout->NorthArrow(); arrow->DrawNorthArrow()) {
    // The arrow is placed relative to the element's own position, whereas the legend below is
    // placed relative to the map rectangle.
    TVClass_DrawSymbol* symbol = graphic->OBJECTS_AddSymbol(list, b->XPos() + arrow->X1(), b->YPos() + arrow->Y1(),
                                                            arrow->Width(), arrow->Height(), layer, nullptr);
    if (symbol && symbol->Symbol()) {
      symbol->Symbol()->GetSymbolDefs()->SetIndex(kNorthArrowSymbol);
      // The symbol angle counts tenths of a degree and runs the opposite way: 30 degrees become
      // 3600 - 300 = 3300, that is 330 degrees.
      symbol->Symbol()->GetSymbolDefs()->SetSymbolAngle(quint16(3600 - 10 * arrow->Angle()));
      // The symbol was created before its index and angle were set, so it is calculated again to
      // take them up.
      symbol->CalcDrawCanvas();
    }
  }
  if (TVClass_VORE_MapScaleBar* bar = layout->ScaleBar(); bar->DrawScaleBar())
    bar->GetElementList(list, layer, extent.XMin, extent.XMax, map.width(), info->ScalebarWidth(),
                        info->PRINT_MapUnits(), map.topLeft());
  if (TVClass_VORE_MapLegend* legend = layout->Legend(); legend->DrawLegend()) {
    const auto legendOf = VarPictureMapServices().DocumentMapLegend;
    // The legend is connected before its elements are made, as they depend on the current
    // document. Without a legend function it is connected to null, which also releases the legend
    // of an earlier document.
    legend->ConnectCurrentLegend(legendOf ? legendOf(DataSource()->CurrentADCObject) : nullptr,
                                 QRect(map.left() + legend->XOffset(), map.top() + legend->YOffset(), legend->XWide(),
                                       map.height()));
    legend->GetElementList(list, layer);
  }
  // The made elements repaint where they stand.
  for (qint32 i = 0; i < list->Count(); ++i)
    if (TVClass_GraphicElementar* e = list->Element(i)) e->ScreenRefreshRectangle = e->CalculateScreenRefreshRectangle();
  DRAW_RenderElementList(list, DrawDC, ParentClass, World, DrawOpt);
  // The temporary elements are freed before the overlays are handled; the list pointer must not be
  // used from here on.
  holder.reset();
  // Overlays come last and so lie on top of the map and its features. They are handled even if no
  // overlay function is set; only the connection to the document's own overlays is then left out.
  if (TVClass_VORE_OverlayManager* overlays = layout->OverlayManager()) {
    if (const auto overlaysOf = VarPictureMapServices().DocumentMapOverlays)
      overlays->ConnectCurrentOverlayManager(overlaysOf(DataSource()->CurrentADCObject));
    overlays->HandleOverlays(graphic, ExtR, DrawDC, ParentClass, World, DrawOpt);
  }
}
