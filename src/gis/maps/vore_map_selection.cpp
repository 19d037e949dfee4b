// The map's selection and mouse tools: what a click or a dragged rectangle of a host's
// viewer selects by the current tool and the user's target mode, clearing and
// inverting, the selection events, and the ids of the selected objects.

#include "gis/kernel/gis_layer_vector.h"
#include "gis/kernel/gis_viewer.h"
#include "gis/maps/map_behavior.h"
#include "gis/maps/vore_layer_vector.h"
#include "gis/maps/vore_map.h"
#include "core/messages.h"

namespace {

// Gives null for a null layer, for one of another kind and for a vector layer without its kernel
// layer, so callers need a single test before they use the result.
TVClass_VORE_LayerElementarVector* AsVector(TVClass_VORE_LayerElementar* ALayer) {
  auto* vector = dynamic_cast<TVClass_VORE_LayerElementarVector*>(ALayer);
  return vector && vector->IsVectorLayer() && vector->TatukVectorLayer() ? vector : nullptr;
}

}  // namespace

// Without settings of the expected type, or without their selection part, all layers are targets.
quint8 TVClass_VORE_Map::SelectionTargetMode() const {
  const auto* settings = dynamic_cast<const TVClass_VORE_Behavior*>(GISUserSettings);
  const TVClass_VORE_BehaviorSelection* selection = settings ? settings->GetVORE_BehaviorSelection() : nullptr;
  return selection ? selection->TargetMode() : tm_AllLayers;
}

// Position and shift state are stored before any layer is called, because OnDoSelect is handed
// nothing but the sender.
void TVClass_VORE_Map::DoMouseDown(TObject* Sender, bool AShift, qint32 AX, qint32 AY) {
  MouseDownPos.ScreenPoint = QPoint(AX, AY);
  MouseDownPos.MapPoint = FGISView ? FGISView->ScreenToMap(QPoint(AX, AY)) : TGIS_Point{};
  ShiftHeld = AShift;
  TVClass_VORE_Layers* layers = VORE_Layers();
  if (layers) {
    switch (CurrentMethod) {
      case methSelect:
        switch (SelectionTargetMode()) {
          case tm_ActiveOnly:
            // Without an active layer the click changes no selection. If the active layer is not a
            // usable vector layer, the others are still asked to deselect and nothing new is
            // selected.
            if (ActiveLayer()) {
              for (TVClass_VORE_LayerElementarVector* layer : layers->VectorLayers()) layer->DeselectIfNessesary();
              if (auto* active = AsVector(ActiveVardokLayer())) active->OnDoSelect(Sender);
            }
            break;
          case tm_TopMost:
            // Deselecting comes first, since the top layer is among these layers and would
            // otherwise be asked to drop what the click has just selected.
            for (TVClass_VORE_LayerElementarVector* layer : layers->VectorLayers()) layer->DeselectIfNessesary();
            if (auto* top = layers->TopVectorLayer()) top->OnDoSelect(Sender);
            break;
          default:
            // No deselect pass runs here; each vector layer handles the click on its own.
            for (TVClass_VORE_LayerElementarVector* layer : layers->VectorLayers()) layer->OnDoSelect(Sender);
        }
        break;
      case methHotlink:
        if (auto* active = AsVector(ActiveVardokLayer())) active->OnDoSelect(Sender);
        break;
      case methShowCrossSection:
        for (TVClass_VORE_LayerElementar* layer : layers->CrossSectionLayers())
          if (auto* section = AsVector(layer)) section->OnDoSelect(Sender);
        break;
      default:
        break;
    }
  }
  // Sent after every click, whatever the tool, and even if no layer changed its selection.
  FireMapSelectionChanged();
}

// Keeps the dragged rectangle in screen and map coordinates, then either selects with it or
// announces it, depending on the current tool.
void TVClass_VORE_Map::DoMouseRect(bool AShift, const QRect& ARect) {
  ShiftHeld = AShift;
  MouseSelRect.ScreenRect = ARect;
  if (FGISView) {
    const TGIS_Point a = FGISView->ScreenToMap(ARect.topLeft());
    const TGIS_Point b = FGISView->ScreenToMap(ARect.bottomRight());
    // The corners are sorted because screen Y and map Y usually run in opposite directions.
    // Corners (10, 90) and (40, 20) become XMin 10, YMin 20, XMax 40, YMax 90.
    MouseSelRect.MapRect = {std::min(a.X, b.X), std::min(a.Y, b.Y), std::max(a.X, b.X), std::max(a.Y, b.Y)};
  }
  // A rectangle of a single pixel is a click without a drag. It is stored, but selects nothing and
  // fires no event.
  if (ARect.left() == ARect.right() && ARect.top() == ARect.bottom()) return;
  TVClass_VORE_Layers* layers = VORE_Layers();
  switch (CurrentMethod) {
    case methSelect:
      // Unlike in DoMouseDown, other layers are not asked to deselect first, so their selection
      // stays in the active and topmost modes.
      if (layers) switch (SelectionTargetMode()) {
          case tm_ActiveOnly:
            if (auto* active = AsVector(ActiveVardokLayer())) active->OnDoSelectRect(nullptr);
            break;
          case tm_TopMost:
            if (auto* top = layers->TopVectorLayer()) top->OnDoSelectRect(nullptr);
            break;
          default:
            for (qint32 i = layers->Count() - 1; i >= 0; --i)
              if (auto* layer = AsVector(layers->Layer(i))) layer->OnDoSelectRect(nullptr);
        }
      FireMapSelectionChanged();
      break;
    case methElevationData:
    case methOSMImageData:
      // The rectangle is not a selection for these tools. MouseSelRect is already filled, so the
      // handler can read it from the map it is passed.
      FireFinishedMouseRectangle();
      break;
    default:
      break;
  }
}

void TVClass_VORE_Map::ClearSelection() {
  if (TVClass_VORE_Layers* layers = VORE_Layers())
    for (TVClass_VORE_LayerElementarVector* layer : layers->VectorLayers()) layer->DeselectAll();
  FireMapSelectionChanged();
}

// Leaves the decision to each layer, whereas ClearSelection deselects unconditionally. Both fire
// the event even if nothing was selected.
void TVClass_VORE_Map::ClearSelectionIfNessesary() {
  if (TVClass_VORE_Layers* layers = VORE_Layers())
    for (TVClass_VORE_LayerElementarVector* layer : layers->VectorLayers()) layer->DeselectIfNessesary();
  FireMapSelectionChanged();
}

// Affects the active layer alone; if that is no usable vector layer, only the event is sent.
void TVClass_VORE_Map::InvertSelection() {
  if (auto* active = AsVector(ActiveVardokLayer())) active->InvertSelection();
  FireMapSelectionChanged();
}

void TVClass_VORE_Map::FireFinishedMouseRectangle() {
  if (FGISView) FGISView->InvalidateTopmost();
  if (OnMapFinishedMouseRectangle) OnMapFinishedMouseRectangle(this);
}

// The lists are emptied before anything else, so the caller never sees old ids, even without
// layers. Each layer's ids go to the one list its SelectedIDTarget names; a layer with another
// target adds nothing.
void TVClass_VORE_Map::GetSelectedObjectIDs(QStringList& ALocList, QStringList& AMesList, QStringList& AADCIDList) {
  ALocList.clear();
  AMesList.clear();
  AADCIDList.clear();
  TVClass_VORE_Layers* layers = VORE_Layers();
  if (!layers) return;
  qint32 queryLayersWithLayouts = 0;
  for (TVClass_VORE_LayerElementarVector* layer : layers->VectorLayers()) {
    const QStringList& ids = layer->SelectedObjectIDs();
    QStringList* target = nullptr;
    switch (layer->SelectedIDTarget()) {
      case sit_Objects:
        target = &ALocList;
        break;
      case sit_Measurements:
        target = &AMesList;
        break;
      case sit_Documents:
        target = &AADCIDList;
        break;
      default:
        break;
    }
    if (target) target->append(ids);
    // Only query layers that added ids and have favoured layouts count. One is accepted silently;
    // from the second on the host gets a message.
    if (layer->IsVardokQueryLayer() && target && !ids.isEmpty() && layer->HasFavouredQueryLayouts())
      ++queryLayersWithLayouts;
    if (queryLayersWithLayouts > 1 && OnMapMessage) OnMapMessage(this, GetMsgText(3745));
  }
}

// Stops at the first active query layer that finds the text, so later layers are not searched.
bool TVClass_VORE_Map::DoFullSearch(const QString& AText) {
  TVClass_VORE_Layers* layers = VORE_Layers();
  if (!layers) return false;
  for (TVClass_VORE_LayerElementar* layer : layers->VardokQueryLayers()) {
    const auto* query = dynamic_cast<const TVClass_VORE_LayerElementarVector*>(layer);
    if (query && layer->GetActive() && query->FlashObject(AText)) return true;
  }
  return false;
}
