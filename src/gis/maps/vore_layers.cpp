/*
 * Lets callers walk a map's layer list by kind without copying it. A view or the loop object hands
 * out enumerators that hold a reference to the list, a test function and a kind; MoveNext steps to
 * the next item that is a layer and passes the test, and Current casts it to the type asked for.
 * The enumerators read the live list by index, so adding or removing layers during a walk shifts
 * what they see.
 */
#include "gis/maps/vore_layers.h"

#include "gis/maps/vore_layer_vector.h"
#include "framework/persistent/class_registry.h"
#include "framework/persistent/collection_options.h"

// The item name the text forms (class XML, class JSON) give the layers; the binary form
// keeps each layer's own class id.
VARDOK_IMPLEMENT_CLASS(TVClass_VORE_Layers, TV_Vardok, 683, {0, "VORE_Layer", "TVClass_VORE_LayerElementar"})

template <class T>
bool TVORELayerEnumerator<T>::MoveNext() {
  // FIndex starts at -1, so Current is usable only after a MoveNext that returned true. Items that
  // are no layer fail the cast and are passed over.
  while (++FIndex < FList.Count()) {
    const auto* layer = dynamic_cast<const TVClass_VORE_LayerElementar*>(FList.CollectionItemClass(FIndex));
    if (layer && FAdmit(*layer, FKind)) return true;
  }
  // Parked at Count, so that further calls keep returning false and do not push the index on.
  FIndex = FList.Count();
  return false;
}

template <class T>
T* TVORELayerEnumerator<T>::Current() const {
  return dynamic_cast<T*>(FList.CollectionItemClass(FIndex));
}

// The member bodies stand in this file, so a walk over another layer type needs its own line here
// or it will not link.
template class TVORELayerEnumerator<TVClass_VORE_LayerElementar>;
template class TVORELayerEnumerator<TVClass_VORE_LayerElementarVector>;

namespace {

// The cast is tested beside the flag so that Current, which casts to the same class, yields no
// null in VectorLayers.
bool IsVector(const TVClass_VORE_LayerElementar& L, TEGISLayerType) {
  return L.IsVectorLayer() && dynamic_cast<const TVClass_VORE_LayerElementarVector*>(&L);
}
bool IsCrossSection(const TVClass_VORE_LayerElementar& L, TEGISLayerType) { return L.IsCrossSectionLayer(); }
bool IsQuery(const TVClass_VORE_LayerElementar& L, TEGISLayerType) { return L.IsVardokQueryLayer(); }
bool OfKind(const TVClass_VORE_LayerElementar& L, TEGISLayerType AKind) {
  return AKind == lt_ALL || L.GetLayerBasic()->GetLayerType() == AKind;
}

}  // namespace

TVORELayerEnumerator<TVClass_VORE_LayerElementar> TEnum_LayerElements::GetEnumerator() const {
  return TVORELayerEnumerator<TVClass_VORE_LayerElementar>(FList, &OfKind, FFilter);
}

// The view is a temporary, but the iterator carries an enumerator with its own copy of the test
// and the kind, so it depends on the list alone.
TVORELayerView<TVClass_VORE_LayerElementar>::iterator TEnum_LayerElements::begin() const {
  return TVORELayerView<TVClass_VORE_LayerElementar>(FList, &OfKind, FFilter).begin();
}

TVORELayerView<TVClass_VORE_LayerElementar>::iterator TEnum_LayerElements::end() const {
  return TVORELayerView<TVClass_VORE_LayerElementar>(FList, &OfKind, FFilter).end();
}

void TVClass_VORE_Layers::InitProperties() {
  inherited::InitProperties();
  // Items are the layer classes; each is created from its stored class id.
  LoadClassCollection(TV_Vardok::StaticClass());
}

void TVClass_VORE_Layers::CreateRuntimeData() {
  inherited::CreateRuntimeData();
  FKindLoop = std::make_unique<TEnum_LayerElements>(*this);
}

void TVClass_VORE_Layers::FreeRuntimeData() {
  FKindLoop.reset();
  inherited::FreeRuntimeData();
}

QString TVClass_VORE_Layers::GetUserClassName() const { return GetMsgText(3836); }

void TVClass_VORE_Layers::GetCollectionClassInfo(TCollectionOptions& O) const {
  inherited::GetCollectionClassInfo(O);
  // Items load as whatever layer class they were stored with; new items are layers (a
  // plain object would be no layer and has no class XML of its own).
  O.CollectionClass = TVClass_VORE_LayerElementar::StaticClass();
  O.CollectionFrameOption = {tcfb_onlymovedeletebuttons};
  O.MinItemCount = 0;
}

TVClass_VORE_LayerElementar* TVClass_VORE_Layers::Layer(qint32 AIndex) const {
  return dynamic_cast<TVClass_VORE_LayerElementar*>(CollectionItemClass(AIndex));
}

TVORELayerView<TVClass_VORE_LayerElementarVector> TVClass_VORE_Layers::VectorLayers() const {
  return TVORELayerView<TVClass_VORE_LayerElementarVector>(*this, &IsVector);
}

TVORELayerView<TVClass_VORE_LayerElementar> TVClass_VORE_Layers::CrossSectionLayers() const {
  return TVORELayerView<TVClass_VORE_LayerElementar>(*this, &IsCrossSection);
}

TVORELayerView<TVClass_VORE_LayerElementar> TVClass_VORE_Layers::VardokQueryLayers() const {
  return TVORELayerView<TVClass_VORE_LayerElementar>(*this, &IsQuery);
}

TVClass_VORE_LayerElementarVector* TVClass_VORE_Layers::TopVectorLayer() const {
  for (qint32 i = Count() - 1; i >= 0; --i)
    if (const auto* layer = Layer(i); layer && IsVector(*layer, lt_ALL))
      return dynamic_cast<TVClass_VORE_LayerElementarVector*>(Layer(i));
  return nullptr;
}

TEnum_LayerElements& TVClass_VORE_Layers::Loop(TEGISLayerType AValue) {
  // FKindLoop exists only between CreateRuntimeData and FreeRuntimeData. A nested loop over
  // another kind leaves the outer one alone, because begin has already copied the filter.
  FKindLoop->SetFilter(AValue);
  return *FKindLoop;
}
