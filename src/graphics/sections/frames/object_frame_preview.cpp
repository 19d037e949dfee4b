// The single-object frame of a layer preview: it holds a run-time object of the edited
// object's type, whose layer table the preview rebuilds from the record being edited.

#include <exception>
#include <memory>

#include "data/objects/persistence/objects_cache.h"
#include "data/objects/vardok_object.h"
#include "drawing/graphic_interfaces.h"
#include "graphics/sections/frames/object_frames.h"
#include "model/grounddescriptions/ugl_ground_description.h"

// Gives an empty string for anything that is not a TVClass_VardokObject, null included, since
// dynamic_cast then yields null.
QString TVClass_SObjectFrame::LayerPreview_ObjectTypeDesc(TV_Vardok* AObject) const {
  const auto* object = dynamic_cast<const TVClass_VardokObject*>(AObject);
  return object ? object->ObjectDescriptor() : QString();
}

void TVClass_SObjectFrame::LayerPreview_ConnectObject(TV_Vardok* AObject) {
  TVClass_VardokObjectsCache* cache = ObjectsCache();
  if (!cache) return;
  // The old object goes before the type check, so a source of another class leaves the frame with
  // no object instead of the previous one.
  cache->ClearCache();
  const auto* source = dynamic_cast<const TVClass_VardokObject*>(AObject);
  if (!source) return;
  try {
    std::unique_ptr<TVClass_VardokObject> object =
        TVClass_VardokObject::Graphic_Create(dynamic_cast<TV_Vardok*>(Graphic()));
    object->RUNTIME_Initialisation(source->ProjectID(), source->ObjectID(), source->VardokObjectDefinitions(),
                                   source->ObjectDescriptor());
    cache->AddRuntimeFrameVardokObject(std::move(object));
    // Set before the members are connected: with VLSCon_Empty, DATA_FrameDatabase answers null,
    // and with VLSCon_Database the document could put its computed object into this frame.
    FrameParams()->SetConnectionType(VLSCon_Data);
    DATA_ConnectToDrawElements();
  } catch (const std::exception& e) {
    // The preview then shows its empty column; the editor goes on.
    qWarning("Layer preview: the object could not be connected: %s", e.what());
    // The object may already be in the cache when connecting the members throws, so it is taken
    // out again.
    cache->ClearCache();
  }
}

void TVClass_SObjectFrame::LayerPreview_ChangeLayer(TV_Vardok* AObject, const QString& ADataTable,
                                                    const QString& ADrawTable, TV_Vardok* ALayers, qint32 ARecord,
                                                    double ALayerHeight) {
  // Works on the object LayerPreview_ConnectObject put into the cache; without one, nothing is
  // changed or drawn.
  const TVClass_LoadedVardokObject* entry = DATA_FrameFirstObject();
  if (!entry || !entry->LoadedObject) return;
  entry->LoadedObject->LAYERS_LayerPreview_Change(dynamic_cast<TVClass_VardokObject*>(AObject), ADataTable,
                                                  ADrawTable, dynamic_cast<const TVClass_UGL_Layers*>(ALayers),
                                                  ARecord, ALayerHeight);
  CALC_CreateAllPictures();
}
