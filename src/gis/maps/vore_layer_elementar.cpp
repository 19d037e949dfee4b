/*
 * Holds what map layers have in common: the stored settings, and the kernel layer that is built
 * from them and owned here. BuildLayer notes the viewer and calls DoBuildLayer, which subclasses
 * override and which has to end in LayerBuildFinished. That step puts a placeholder in for a
 * failed stored layer, applies the settings and fires OnLayerLoaded. AssignLayerParams carries
 * settings to the kernel layer and GetLayerParamsFromGIS carries them back. Folder names in the
 * settings text are stored with a root macro and expanded when read.
 */
#include "gis/maps/vore_layer_elementar.h"

#include "core/file_utils.h"
#include "core/identifiers.h"
#include "core/messages.h"
#include "gis/kernel/gis_layer_pixel.h"
#include "gis/kernel/gis_layer_vector.h"
#include "gis/kernel/gis_viewer.h"
#include "gis/maps/vore_layer_vector.h"
#include "gis/maps/vore_layers.h"
#include "gis/maps/vore_map.h"
#include "framework/persistent/class_registry.h"
#include "framework/persistent/tv_property.h"
#include "framework/persistent/vardok_published.h"

VARDOK_IMPLEMENT_CLASS(TVClass_VORE_LayerBasic, TV_Vardok, 687,
                       {1, "LayerConfigString", "TV_PropertyString"},
                       {2, "LayerType", "TV_PropertyByte"},
                       {3, "DisplayName", "TV_PropertyString"},
                       {4, "Active", "TV_PropertyBoolean"},
                       {5, "LegendExpanded", "TV_PropertyBoolean"},
                       {6, "Transparency", "TV_PropertyByte"},
                       {7, "ObjectsSelectable", "TV_PropertyBoolean"},
                       {10, "UseForMiniMap", "TV_PropertyBoolean"},
                       {12, "VORE_QuickSearchParams", "TVClass_VORE_QuickSearchParams"},
                       {13, "LabelsOnTop", "TV_PropertyBoolean"},
                       {14, "CodePage", "TV_PropertyWord32"},
                       {15, "GUID", "TV_PropertyString"})
VARDOK_IMPLEMENT_CLASS(TVClass_VORE_LayerElementar, TV_Vardok, 685, {1, "LayerBasic", "TVClass_VORE_LayerBasic"})
VARDOK_PUBLISHED_PROPERTIES(TVClass_VORE_LayerElementar,
                            VPublished("Active", &TVClass_VORE_LayerElementar::GetActive),
                            VPublished("ObjectsSelectable", &TVClass_VORE_LayerElementar::GetObjectsSelectable),
                            VPublished("DisplayName", &TVClass_VORE_LayerElementar::GetDisplayName),
                            VPublished("GUID", &TVClass_VORE_LayerElementar::GetGUID),
                            VPublished("Transparency", &TVClass_VORE_LayerElementar::GetTransparency))

namespace {

// The folder name is appended directly, so the root has to end in its own separator: "D:\Data\"
// gives "D:\Data\CGMLIB\". An empty root gives an empty text, on which the callers replace
// nothing.
QString SymbolLibraryFolder() {
  const QString root = RootMacroFolder();
  return root.isEmpty() ? QString() : root + QStringLiteral("CGMLIB") + (root.contains(u'\\') ? u'\\' : u'/');
}

// After C++ escaping one backslash is replaced by four, so "D:\A" becomes "D:\\\\A". A folder
// written with forward slashes stays as it is.
QString FourBackslashes(const QString& AFolder) {
  QString text = AFolder;
  return text.replace(QStringLiteral("\\"), QStringLiteral("\\\\\\\\"));
}

}  // namespace

// Kinds without a case here, such as lt_CSV or lt_GEOJSON, give an empty text, and
// GetLayerTypeShortDescription then leaves out the brackets too.
QString LayerTypeShortText(TEGISLayerType AType) {
  switch (AType) {
    case lt_SHP: return QStringLiteral("SHP");
    case lt_DXF: return QStringLiteral("DXF");
    case lt_JPG: return QStringLiteral("JPG");
    case lt_VardokQuery: return QStringLiteral("Query");
    case lt_ECW: return QStringLiteral("ECW");
    case lt_TIFF: return QStringLiteral("TIFF");
    case lt_VardokVGF: return QStringLiteral("Cross Section");
    case lt_GRD: return QStringLiteral("GRD");
    case lt_IMG: return QStringLiteral("IMG");
    case lt_WMS: return QStringLiteral("WMS");
    case lt_TMS: return QStringLiteral("TMS");
    case lt_MDB: return QStringLiteral("MDB");
    case lt_PNG: return QStringLiteral("PNG");
    case lt_VardokDatapool: return QStringLiteral("Database");
    default: return QString();
  }
}

// ---- Stored settings ----------------------------------------------------------------------

void TVClass_VORE_LayerBasic::InitProperties() {
  inherited::InitProperties();
  InitProperty<TV_PropertyString>(1);
  InitProperty<TV_PropertyByte>(2);
  InitProperty<TV_PropertyString>(3);
  // InitProperty tells whether it had to create the property. The defaults here and below are set
  // only then, so values that were read from a stream are kept.
  if (InitProperty<TV_PropertyByte>(4)) SetPVBoolean(4, true);
  if (InitProperty<TV_PropertyByte>(5)) SetPVBoolean(5, true);
  if (InitProperty<TV_PropertyByte>(6)) SetPVByte(6, 100);
  if (InitProperty<TV_PropertyByte>(7)) SetPVBoolean(7, true);
  InitProperty<TV_PropertyByte>(10);
  InitVardokClass<TVClass_VORE_QuickSearchParams>(12);
  if (InitProperty<TV_PropertyByte>(13)) SetPVBoolean(13, true);
  InitProperty<TV_PropertyWord32>(14);
  // A new layer gets an id of its own, which AssignLayerParams uses as the name of the kernel
  // layer; a stored layer keeps its id.
  if (InitProperty<TV_PropertyString>(15)) SetPVString(15, CreateGUIDString());
}

void TVClass_VORE_LayerBasic::InitHelp() { FHelpClassID = 5954; }

QString TVClass_VORE_LayerBasic::GetUserClassName() const { return GetMsgText(4874); }

void TVClass_VORE_LayerBasic::TreeViewUI_RefreshChildNodes(bool WithExpand) {
  inherited::TreeViewUI_RefreshChildNodes(WithExpand);
  if (auto* layer = dynamic_cast<TVClass_VORE_LayerElementar*>(GetParentClass(TVClass_VORE_LayerElementar::StaticClass())))
    layer->TreeViewUI_RefreshChildNodes(true);
}

QString ExpandRootMacroInText(const QString& AText) {
  QString text = AText;
  const QString root = RootMacroFolder();
  // The backslash after the macro is replaced together with it, because the root folder brings its
  // own separator. With the root "D:\Data\" the macro followed by "\a.shp" becomes
  // "D:\Data\a.shp".
  if (!root.isEmpty()) text.replace(RootMacro.toString() + u'\\', root, Qt::CaseInsensitive);
  return text;
}

QString CollapseRootMacroInText(const QString& AText) {
  QString text = AText;
  const QString root = RootMacroFolder();
  // A backslash is written after the macro even if the root uses forward slashes, since that is
  // the form ExpandRootMacroInText looks for. Every occurrence is replaced, whatever its case.
  if (!root.isEmpty()) text.replace(root, RootMacro.toString() + u'\\', Qt::CaseInsensitive);
  return text;
}

QString TVClass_VORE_LayerBasic::GetLayerConfigString() const {
  QString text = ExpandRootMacroInText(GetPVString(1));
  const QString symbols = SymbolLibraryFolder();
  // Works only after the macro has been expanded, as the symbol folder is searched for with its
  // full path. Its backslashes are multiplied by four in the text handed out; other paths stay
  // unchanged.
  if (!symbols.isEmpty()) text.replace(symbols, FourBackslashes(symbols), Qt::CaseInsensitive);
  return text;
}

void TVClass_VORE_LayerBasic::SetLayerConfigString(const QString& AValue) {
  QString text = AValue;
  const QString symbols = SymbolLibraryFolder();
  // Undoes the steps of GetLayerConfigString in reverse order. With the backslashes still
  // multiplied, the root folder would not be found inside the symbol paths and they would be
  // stored with their full path.
  if (!symbols.isEmpty()) text.replace(FourBackslashes(symbols), symbols, Qt::CaseInsensitive);
  SetPVString(1, CollapseRootMacroInText(text));
}

void TVClass_VORE_LayerBasic::SetLayerTypeByADCType(const QString& AType) {
  // Set first as the fallback: a type text that matches no entry of the table leaves the layer a
  // shapefile layer.
  SetLayerType(lt_SHP);
  for (const TLayerTypeInfo& info : LayerTypeInfos)
    if (AType.compare(QLatin1String(info.LayerTypeFileExt), Qt::CaseInsensitive) == 0) {
      SetLayerType(info.LayerType);
      return;
    }
}

QString TVClass_VORE_LayerBasic::GetLayerTypeShortDescription() const {
  const QString text = LayerTypeShortText(GetLayerType());
  return text.isEmpty() ? QString() : u'(' + text + u')';
}

TVClass_VORE_QuickSearchParams* TVClass_VORE_LayerBasic::GetQuickSearchParams() const {
  return static_cast<TVClass_VORE_QuickSearchParams*>(FindChildObject(12));
}

// ---- Layer base -----------------------------------------------------------------------------

void TVClass_VORE_LayerElementar::InitProperties() {
  inherited::InitProperties();
  // The settings object is created only if it is missing. If it is already there, the layer came
  // from a stream, which later decides whether a failed load gets a placeholder and whether
  // subclasses set default styles.
  FLoadedFromStream = !InitVardokClass<TVClass_VORE_LayerBasic>(1);
}

void TVClass_VORE_LayerElementar::CreateRuntimeData() {
  inherited::CreateRuntimeData();
  FTatukLayer.reset();
  FErrorStack.clear();
  FGISView = nullptr;
  FCurrentHotlinkMethodID = -1;
  FCurrentHotlinkCursorID = -1;
  FStartBuildTimeStamp = FFinalizeBuildTimeStamp = QDateTime::currentDateTime();
}

void TVClass_VORE_LayerElementar::FreeRuntimeData() {
  // The layer leaves its viewer as it is freed (the viewer does not own it).
  FTatukLayer.reset();
  FErrorStack.clear();
  inherited::FreeRuntimeData();
}

void TVClass_VORE_LayerElementar::GetJSONExportPropertyNames(QStringList& AList) const {
  AList = {QStringLiteral("Active"),      QStringLiteral("ObjectsSelectable"), QStringLiteral("StyleLayerConfigString"),
           QStringLiteral("DisplayName"), QStringLiteral("GUID"),              QStringLiteral("Transparency")};
}

void TVClass_VORE_LayerElementar::TreeViewUI_CreateChildNodes() {
  // The editor's tree shows the quick-search settings of vector layers; the service
  // has no tree.
  inherited::TreeViewUI_CreateChildNodes();
}

TV_VardokClass TVClass_VORE_LayerElementar::GetFrameClass(TV_Vardok* /*ReferenzType*/) const {
  return TVClass_VORE_LayerBasic::StaticClass();
}

TVClass_VORE_LayerBasic* TVClass_VORE_LayerElementar::GetLayerBasic() const {
  // The cast is unchecked and relies on slot 1 holding the settings object that InitProperties
  // puts there.
  return static_cast<TVClass_VORE_LayerBasic*>(FindChildObject(1));
}

TVClass_VORE_Map* TVClass_VORE_LayerElementar::ParentMap() const {
  return static_cast<TVClass_VORE_Map*>(GetParentClass(TVClass_VORE_Map::StaticClass()));
}

TEGISViewer* TVClass_VORE_LayerElementar::GetGISView() const {
  TVClass_VORE_Map* map = ParentMap();
  return map ? map->GISView() : nullptr;
}

TVClass_Database* TVClass_VORE_LayerElementar::GetMapDatabase() const {
  TVClass_VORE_Map* map = ParentMap();
  return map ? map->Database() : nullptr;
}

void TVClass_VORE_LayerElementar::DoBuildLayer(TEGIS_LoadMode /*ALoadMode*/) {}

void TVClass_VORE_LayerElementar::BuildLayer(TEGIS_LoadMode ALoadMode) {
  FStartBuildTimeStamp = QDateTime::currentDateTime();
  // Has to be set before DoBuildLayer, because LayerBuildFinished can run inside that call and
  // adds the placeholder to this viewer.
  FGISView = GetGISView();
  if (TVClass_VORE_Map* map = ParentMap()) {
    if (TVClass_VORE_Layers* layers = map->VORE_Layers()) layers->NeedUniqueCollectionItemNames();
    // An inactive layer is not built at all in layout mode, so neither LayerBuildFinished nor
    // OnLayerLoaded runs for it.
    if (map->MapMode == emm_Layout && !GetActive()) return;
  }
  DoBuildLayer(ALoadMode);
}

void TVClass_VORE_LayerElementar::LayerBuildFinished(TObject* /*Sender*/) {
  FFinalizeBuildTimeStamp = QDateTime::currentDateTime();
  // Worked out before SetTatukLayer changes the answer, and needed again after AssignLayerParams.
  // The pointer of the same name hides this flag only inside the block. A new layer that fails
  // gets no placeholder and stays without a kernel layer.
  const bool placeholder = GetHasLoadErrors() && FLoadedFromStream && !FTatukLayer;
  if (placeholder) {
    // A stored layer that failed keeps its place in the viewer as an empty, inactive layer.
    auto placeholder = std::make_unique<TGIS_LayerVector>();
    placeholder->Caption = GetDisplayName();
    placeholder->Active = false;
    SetTatukLayer(std::move(placeholder));
    if (FGISView) {
      FGISView->Add(FTatukLayer.get());
      FGISView->InvalidateWholeMap();
    }
  }
  AssignLayerParams();
  // The stored settings would make the placeholder active again: it stays inactive.
  if (placeholder) FTatukLayer->Active = false;
  // Fires last, so that a handler finds the kernel layer with its settings applied, or the error
  // lines of a failed build.
  if (OnLayerLoaded) OnLayerLoaded(this);
}

// Carries the stored settings to the kernel layer and does nothing while there is none.
// LegendExpanded is the opposite of the kernel's Collapsed, so it is negated here and again on the
// way back.
void TVClass_VORE_LayerElementar::AssignLayerParams() {
  if (!FTatukLayer) return;
  TVClass_VORE_LayerBasic* basic = GetLayerBasic();
  FTatukLayer->ParamsList.LoadFromText(basic->GetLayerConfigString());
  FTatukLayer->Active = basic->Active();
  FTatukLayer->Collapsed = !basic->LegendExpanded();
  FTatukLayer->Transparency = basic->Transparency();
  FTatukLayer->CodePage = basic->CodePage();
  FTatukLayer->Caption = basic->DisplayName();
  FTatukLayer->Name = basic->GUID();
}

// The way back leaves out the kernel layer's Name: the GUID stays the fixed id of the layer,
// whatever the kernel layer is called by then.
void TVClass_VORE_LayerElementar::GetLayerParamsFromGIS() {
  if (!FTatukLayer) return;
  TVClass_VORE_LayerBasic* basic = GetLayerBasic();
  basic->SetLayerConfigString(FTatukLayer->ParamsList.SaveToText());
  basic->SetLegendExpanded(!FTatukLayer->Collapsed);
  basic->SetActive(FTatukLayer->Active);
  basic->SetTransparency(FTatukLayer->Transparency);
  basic->SetCodePage(FTatukLayer->CodePage);
  basic->SetDisplayName(FTatukLayer->Caption);
}

void TVClass_VORE_LayerElementar::ReloadLayerParams() {
  if (!FTatukLayer) return;
  // Only the settings text is compared, without regard to case. If it differs, all settings are
  // assigned again; a change of the transparency or caption alone does not lead to that.
  if (FTatukLayer->ParamsList.SaveToText().compare(GetLayerBasic()->GetLayerConfigString(), Qt::CaseInsensitive) != 0)
    AssignLayerParams();
}

// Takes the ownership and frees the kernel layer held before; a null pointer just drops it.
void TVClass_VORE_LayerElementar::SetTatukLayer(std::unique_ptr<TGISLayer> ALayer) { FTatukLayer = std::move(ALayer); }

TGIS_LayerVector* TVClass_VORE_LayerElementar::AsVectorLayer() const {
  // Null both without a kernel layer and for one of another kind, so callers have to test the
  // result.
  return dynamic_cast<TGIS_LayerVector*>(FTatukLayer.get());
}

TGIS_LayerPixel* TVClass_VORE_LayerElementar::AsPixelLayer() const {
  return dynamic_cast<TGIS_LayerPixel*>(FTatukLayer.get());
}

bool TVClass_VORE_LayerElementar::GetCanSelect() const {
  // The kernel layer's own Active flag is asked and not the stored one, so a placeholder offers no
  // selection.
  return FTatukLayer && FTatukLayer->ParamsVisible() && FTatukLayer->Active && GetObjectsSelectable();
}

QString TVClass_VORE_LayerElementar::GetDisplayName() const {
  const TVClass_VORE_LayerBasic* basic = GetLayerBasic();
  return basic ? basic->DisplayName() : QString();
}

void TVClass_VORE_LayerElementar::SetDisplayName(const QString& V) {
  GetLayerBasic()->SetDisplayName(V);
  // The caption is changed along with the stored name; otherwise the next GetLayerParamsFromGIS
  // would copy the old caption back over it.
  if (FTatukLayer) FTatukLayer->Caption = V;
}

bool TVClass_VORE_LayerElementar::GetHasLoadErrors() const {
  // Error lines count in any case, a missing kernel layer only while the layer is active: an
  // inactive layer that was not built is no failure.
  return !FErrorStack.isEmpty() || (GetActive() && !FTatukLayer);
}

QString TVClass_VORE_LayerElementar::GetMsgLoadError() const { return GetMsgTextFmt(4876, {GetDisplayName()}); }
