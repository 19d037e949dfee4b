// Adding layers to a map: document, web, tile, Access and data-pool layers, and what a
// newly added layer does when its build has finished.
#include <utility>
#include <vector>

#include "core/messages.h"
#include "core/ui_bridge.h"
#include "core/vardok_error.h"
#include "data/databases/database.h"
#include "data/databases/document_item.h"
#include "gis/kernel/coordinate_systems.h"
#include "gis/kernel/gis_layer_wms.h"
#include "gis/kernel/gis_viewer.h"
#include "gis/maps/gis_utils.h"
#include "gis/maps/tms_config.h"
#include "gis/maps/vore_layer_datapool.h"
#include "gis/maps/vore_layer_document.h"
#include "gis/maps/vore_map.h"

namespace {

// Lines "name=value", each ended by CR LF; a pair whose value is empty is left out.
QString LayerParamLines(const std::vector<std::pair<QString, QString>>& APairs) {
  QString text;
  for (const auto& [name, value] : APairs)
    if (!value.isEmpty()) text += name + u'=' + value + QStringLiteral("\r\n");
  return text;
}

// False for a null document, so callers can pass one without a test of their own.
bool IsDocumentLayerFile(const TVClass_DocumentItem* ADoc) {
  return ADoc && DocumentLayerFileTypes.contains(ADoc->ADC_TYPE(), Qt::CaseInsensitive);
}

bool HasType(const TVClass_DocumentItem* ADoc, const char* AType) {
  return ADoc && ADoc->ADC_TYPE().compare(QLatin1String(AType), Qt::CaseInsensitive) == 0;
}

// The document's id, kind and name, and the stored display settings when given.
void SetLayerADCInfo(TVClass_VORE_LayerADC& ALayer, const TVClass_DocumentItem& ADoc, const QString& ADisplaySetting) {
  ALayer.SetADC_ID(quint32(ADoc.ADC_ID()));
  ALayer.GetLayerBasic()->SetLayerTypeByADCType(ADoc.ADC_TYPE());
  ALayer.SetDisplayName(ADoc.ADC_NAME());
  // An empty text leaves the layer's own style text untouched instead of clearing it.
  if (!ADisplaySetting.isEmpty()) ALayer.GetLayerBasic()->SetLayerConfigString(ADisplaySetting);
}

QString Number12(double AValue) { return QString::number(AValue, 'g', 12); }

// The service address a built web layer was opened on; empty for other kernel layers.
QString KernelWebPath(const TGISLayer* ALayer) {
  // The cast of a null layer is null as well, so no layer also gives the empty text.
  const auto* wms = dynamic_cast<const TGIS_LayerWMS*>(ALayer);
  return wms ? wms->Path() : QString();
}

// A document layer of the kind appended at the top of the list.
TVClass_VORE_LayerADC* AppendDocumentLayer(TVClass_VORE_Layers& ALayers, TEGISLayerType AKind, quint32 AADCID,
                                           const QString& ADisplayName, const QString& AParams) {
  // Only fills in the new list entry; nothing is loaded until the caller hands the layer to
  // BuildAddedLayer. An AADCID of 0 is passed for layers that have no document behind them.
  auto* layer = ALayers.AddClassToCollection<TVClass_VORE_LayerADC>();
  layer->GetLayerBasic()->SetLayerType(AKind);
  layer->SetADC_ID(AADCID);
  layer->SetDisplayName(ADisplayName);
  layer->GetSpecialParams()->SetParamString(AParams);
  return layer;
}

}  // namespace

// Common last step of adding a layer. With ANotify the outcome is handled by
// OnDragDropLayerLoaded, which shows errors, moves the view and updates the legend; without it the
// caller has to look at the layer itself.
void TVClass_VORE_Map::BuildAddedLayer(TVClass_VORE_LayerElementar* ALayer, TEGIS_LoadMode ALoadMode, bool ANotify) {
  if (!ALayer) return;
  // The handler is set before the build starts, since it may be called while BuildLayer is still
  // running. It captures the map, which therefore has to outlive the notification.
  if (ANotify)
    ALayer->OnLayerLoaded = [this](TVClass_VORE_LayerElementar* L) { OnDragDropLayerLoaded(L); };
  else
    ALayer->OnLayerLoaded = nullptr;
  // A layer that fails while it builds is freed only when its build has returned: its
  // own notification and loader are still running.
  FInAddedLayerBuild = true;
  // Leftovers of the previous build are cleared, so a failure found afterwards belongs to this
  // layer.
  FFailedAddedLayer = nullptr;
  FAddedLayerFailure.clear();
  try {
    ALayer->BuildLayer(ALoadMode);
  } catch (...) {
    // Without the reset, a later notification would believe a build was still running and merely
    // note its failed layer instead of removing it.
    FInAddedLayerBuild = false;
    throw;
  }
  FInAddedLayerBuild = false;
  // The member is emptied before the removal, so the map keeps no pointer to a layer that is gone.
  if (FFailedAddedLayer) RemoveFailedAddedLayer(std::exchange(FFailedAddedLayer, nullptr));
}

bool TVClass_VORE_Map::ContainsLayer(const TVClass_VORE_LayerElementar* ALayer) const { return LayerIndex(ALayer) >= 0; }

qint32 TVClass_VORE_Map::LayerIndex(const TVClass_VORE_LayerElementar* ALayer) const {
  if (!ALayer) return -1;
  // Compares addresses only and does not read through ALayer.
  for (qint32 i = 0; i < LayerCount(); ++i)
    if (GetLayer(i) == ALayer) return i;
  return -1;
}

void TVClass_VORE_Map::RemoveFailedAddedLayer(TVClass_VORE_LayerElementar* ALayer) {
  // The position is looked up at the moment of removal, as the list may have changed since the
  // layer was added; a layer no longer in it is skipped.
  if (const qint32 i = LayerIndex(ALayer); i >= 0) RemoveVORELayer(i);
  if (FGISView) FGISView->InvalidateWholeMap();
}

void TVClass_VORE_Map::OnDragDropLayerLoaded(TVClass_VORE_LayerElementar* Sender) {
  // Has to come before any use of Sender: a layer taken off the map while it was loading is
  // ignored.
  if (!ContainsLayer(Sender)) return;
  if (Sender->GetHasLoadErrors()) {
    // A layer that made no kernel layer without saying why still reports its load error.
    const QStringList lines = Sender->ErrorStack().isEmpty() ? QStringList{Sender->GetMsgLoadError()} : Sender->ErrorStack();
    // Kept in the map as well as shown, so the reason can still be read when no user interface has
    // registered a display function.
    FAddedLayerFailure = lines;
    if (const auto& show = VardokUIBridge().UIOnShowProtokoll) show(lines, GetMsgText(7471), GetMsgText(4846));
    // During the build the layer is only noted and BuildAddedLayer removes it; a notification that
    // comes later removes it at once. Sender must not be used after this.
    if (FInAddedLayerBuild)
      FFailedAddedLayer = Sender;
    else
      RemoveFailedAddedLayer(Sender);
    return;
  }
  if (TGISLayer* kernel = Sender->TatukLayer(); kernel && FGISView) {
    // Tile layers leave the view where it is; other kinds move it to their extent.
    if (Sender->GetLayerBasic()->GetLayerType() != lt_TMS) {
      TGIS_Extent e = kernel->Extent();
      // Code 0 stands for an unknown system. The extent is converted only when both codes are
      // known and differ; otherwise it is used as it comes.
      if (kernel->EPSG() != 0 && FGISView->EPSG() != 0 && kernel->EPSG() != FGISView->EPSG()) {
        try {
          e = TGIS_Transformations::Extent(kernel->EPSG(), FGISView->EPSG(), e);
        } catch (const std::exception&) {
          e = FGISView->VisibleExtent();  // outside the map's system: the view stays
        }
      }
      // An empty extent gives the viewer nothing to show, so the present view stays.
      if (!GISExtentIsEmpty(e)) FGISView->SetVisibleExtent(e);
    }
    TGIS_HierarchyManager& h = FGISView->Hierarchy;
    const QString all = GetMsgText(4998);
    // The group is found by its display text and created on first use. The layer is moved into it
    // before the legend is updated and before it becomes the active layer.
    TGIS_HierarchyGroup* group = h.FindGroup(all);
    if (!group) group = h.CreateGroup(all);
    h.MoveLayer(kernel, group);
    Legend_UpdateControl();
    SetActiveLayer(kernel);
  }
  if (FGISView) FGISView->InvalidateWholeMap();
}

void TVClass_VORE_Map::PrepareLayerFromDoc(const TVClass_DocumentItem* ADoc, const QString& ADisplaySetting) {
  if (!IsDocumentLayerFile(ADoc)) return;
  auto* layer = VORE_Layers()->AddClassToCollection<TVClass_VORE_LayerADC>();
  SetLayerADCInfo(*layer, *ADoc, ADisplaySetting);
  // Loads in threaded mode with notification, so errors and the move of the view are dealt with in
  // OnDragDropLayerLoaded.
  BuildAddedLayer(layer, UseThreadLoading, true);
}

TVClass_VORE_LayerADC* TVClass_VORE_Map::AddLayerFromDoc(const TVClass_DocumentItem* ADoc, qint32 AEPSGCode,
                                                        const TGIS_Extent& AExtent, const QString& ADisplaySetting) {
  if (!IsDocumentLayerFile(ADoc)) return nullptr;
  auto* layer = VORE_Layers()->AddClassToCollection<TVClass_VORE_LayerADC>();
  SetLayerADCInfo(*layer, *ADoc, ADisplaySetting);
  // A negative code is raised to 0 first; cast directly, -1 would turn into 4294967295.
  layer->SetEPSGCode(quint32(qMax(0, AEPSGCode)));
  layer->GetSpecialParams()->SetParamString(LayerParamLines({{QStringLiteral("XMIN"), Number12(AExtent.XMin)},
                                                             {QStringLiteral("YMIN"), Number12(AExtent.YMin)},
                                                             {QStringLiteral("XMAX"), Number12(AExtent.XMax)},
                                                             {QStringLiteral("YMAX"), Number12(AExtent.YMax)}}));
  // Loads completely and without a handler, so the caller gets the layer after its build. Errors
  // are neither shown nor is the failed layer taken off the list here; the caller has to check the
  // returned layer.
  BuildAddedLayer(layer, UseCompleteLoading, false);
  return layer;
}

void TVClass_VORE_Map::PrepareWMSLayerFromDoc(const TVClass_DocumentItem* ADoc, const QString& ADisplayName,
                                              const QString& ATechName) {
  if (!HasType(ADoc, "URL")) return;
  // The technical name itself is the parameter text here, not a set of "name=value" lines as in
  // PrepareWMSLayer.
  BuildAddedLayer(AppendDocumentLayer(*VORE_Layers(), lt_WMS, quint32(ADoc->ADC_ID()), ADisplayName, ATechName),
                  UseThreadLoading, true);
}

void TVClass_VORE_Map::PrepareWMSLayer(const QString& AURL, const QString& ADisplayName, const QString& ATechName,
                                       const QString& AFormat, qint32 AEPSGCode, TEGISLayerType ALayerType) {
  // A web layer already opened on this address ends the call without a message. Entries that have
  // no kernel layer are not compared.
  for (TVClass_VORE_LayerElementar* existing : VORE_Layers()->Loop(lt_WMS))
    if (existing->TatukLayer() && KernelWebPath(existing->TatukLayer()).compare(AURL, Qt::CaseInsensitive) == 0) return;
  // Empty texts drop their line, but the code is always written: 0 gives "EPSG=0", as its text is
  // not empty.
  const QString params = LayerParamLines({{QStringLiteral("LAYER"), ATechName},
                                          {QStringLiteral("PATH"), AURL},
                                          {QStringLiteral("FORMAT"), AFormat},
                                          {QStringLiteral("EPSG"), QString::number(AEPSGCode)}});
  BuildAddedLayer(AppendDocumentLayer(*VORE_Layers(), ALayerType, 0, ADisplayName, params), UseCompleteLoading, true);
  if (FGISView) FGISView->InvalidateWholeMap();
}

// Appends the entry without looking for duplicates and without building it. Callers that want it
// drawn pass the result to BuildAddedLayer.
TVClass_VORE_LayerADC* TVClass_VORE_Map::PrepareTMSLayer_NonVisual(const TVClass_VORE_TMSConfig& AServiceConfig) {
  return AppendDocumentLayer(*VORE_Layers(), lt_TMS, 0, AServiceConfig.ServiceName(),
                             AServiceConfig.ServiceConfigString());
}

void TVClass_VORE_Map::PrepareTMSLayer(const QString& AUrl, const QString& ADisplayName) {
  // Built first because the whole text is compared below: the same URL under another display name
  // counts as a different layer.
  const QString text = TGisHelper::GetTMSParamsString(ADisplayName, AUrl);
  for (TVClass_VORE_LayerElementar* existing : VORE_Layers()->Loop(lt_TMS))
    if (existing->TatukLayer() && KernelWebPath(existing->TatukLayer()).compare(text, Qt::CaseInsensitive) == 0) return;
  BuildAddedLayer(AppendDocumentLayer(*VORE_Layers(), lt_TMS, 0, ADisplayName, text), UseCompleteLoading, true);
}

void TVClass_VORE_Map::PrepareTMSLayer(const TVClass_VORE_TMSConfig& AServiceConfig) {
  // Compares the stored parameter texts, so entries that were never built count too. A match
  // raises an error naming the existing layer, before anything is appended, and the list stays as
  // it was.
  for (TVClass_VORE_LayerElementar* existing : VORE_Layers()->Loop(lt_TMS))
    if (const auto* adc = dynamic_cast<const TVClass_VORE_LayerADC*>(existing);
        adc && adc->GetSpecialParams()->ParamString().compare(AServiceConfig.ServiceConfigString(), Qt::CaseInsensitive) == 0)
      throw EVardokError::CreateResFmt(10359, {adc->GetDisplayName()});
  TVClass_VORE_LayerADC* layer = PrepareTMSLayer_NonVisual(AServiceConfig);
  BuildAddedLayer(layer, UseCompleteLoading, true);
  if (FGISView) FGISView->InvalidateWholeMap();
}

void TVClass_VORE_Map::PrepareADOLayer(const QString& AMDBFileName, const QString& ALayerName) {
  // The ADO value contains equals signs of its own; the name ends at the first one. An empty layer
  // name drops the LAYER line.
  const QString params = LayerParamLines(
      {{QStringLiteral("LAYER"), ALayerName},
       {QStringLiteral("DIALECT"), QStringLiteral("MSJET")},
       {QStringLiteral("ADO"), QStringLiteral("Provider=Microsoft.Jet.OLEDB.4.0;Data Source=") + AMDBFileName}});
  BuildAddedLayer(AppendDocumentLayer(*VORE_Layers(), lt_MDB, 0, ALayerName, params), UseThreadLoading, true);
}

void TVClass_VORE_Map::PrepareDatapoolLayer(const TVClass_Database& ADatabase) {
  // This kind has its own class and gets no parameter text; only the name is taken from the
  // database here.
  auto* layer = VORE_Layers()->AddClassToCollection<TVClass_VORE_LayerVardokDatapool>();
  layer->SetDisplayName(ADatabase.DatabaseName());
  BuildAddedLayer(layer, UseThreadLoading, true);
}

void TVClass_VORE_Map::MapsManager_PrepareDefaultsNonVisual(bool UseOSM, qint32 AEPSGCode) {
  // Set whether or not a background layer is wanted, with negative codes again raised to 0.
  MapSettings()->SetEPSGCode(quint32(qMax(0, AEPSGCode)));
  if (!UseOSM) return;
  auto config = TVClass_VORE_TMSConfig::CreateRoot();
  config->InitOSMDefaults();
  // The entry stays unbuilt, so no viewer is needed. It takes name and text from the
  // configuration, which may end with this function.
  PrepareTMSLayer_NonVisual(*config);
}
