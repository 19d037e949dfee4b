/*
 * Lists a map service's layers; the service is opened before the list is touched, so a failed
 * opening leaves it unchanged.
 */
#include "gis/maps/wms_layer_info.h"

#include "core/ui_bridge.h"
#include "data/databases/document_item.h"
#include "gis/kernel/gis_layer_wms.h"

void GetWMSLayerInfo(TVClass_DocumentItem* ADoc, TVE_CustomListViewHandler* AListView) {
  if (!ADoc || !AListView) return;
  TGIS_LayerWMS layer;
  layer.Open(ADoc->ADC_FILE());
  AListView->BeginUpdate();
  try {
    for (const TGIS_WMSSubLayer& sub : layer.SubLayers()) {
      void* item = AListView->Add(ADoc, -1, sub.Name, QString(), -1);
      AListView->AddSubItems(item, sub.Title, QString());
    }
  } catch (...) {
    // BeginUpdate needs its EndUpdate on the error path too.
    AListView->EndUpdate();
    throw;
  }
  AListView->EndUpdate();
}
