#pragma once
// The layers of a map, bottom layer first, with typed views that walk only the
// vector layers, the cross-section layers or the query layers, and a loop over the
// layers of one kind.

#include "gis/maps/vore_layer_types.h"
#include "framework/persistent/tv_vardok.h"

class TVClass_VORE_LayerElementar;
class TVClass_VORE_LayerElementarVector;

// Walks the layers of the list that a test admits; made per walk.
template <class T>
class TVORELayerEnumerator {
 public:
  // The test gets the layer and the kind the enumerator was made with.
  using TAdmit = bool (*)(const TVClass_VORE_LayerElementar&, TEGISLayerType);
  TVORELayerEnumerator(const TV_Vardok& AList, TAdmit AAdmit, TEGISLayerType AKind = lt_ALL)
      : FList(AList), FAdmit(AAdmit), FKind(AKind) {}
  bool MoveNext();
  T* Current() const;

 private:
  const TV_Vardok& FList;
  TAdmit FAdmit;
  TEGISLayerType FKind;
  qint32 FIndex = -1;
};

// A view over the layers a test admits.
template <class T>
class TVORELayerView {
 public:
  using TAdmit = typename TVORELayerEnumerator<T>::TAdmit;
  TVORELayerView(const TV_Vardok& AList, TAdmit AAdmit, TEGISLayerType AKind = lt_ALL)
      : FList(AList), FAdmit(AAdmit), FKind(AKind) {}
  TVORELayerEnumerator<T> GetEnumerator() const { return TVORELayerEnumerator<T>(FList, FAdmit, FKind); }
  // Range-for support: for (auto* layer : list->VectorLayers()).
  struct iterator {
    TVORELayerEnumerator<T> E;
    bool AtEnd;
    T* operator*() const { return E.Current(); }
    iterator& operator++() {
      AtEnd = !E.MoveNext();
      return *this;
    }
    bool operator!=(const iterator& O) const { return AtEnd != O.AtEnd; }
  };
  iterator begin() const {
    iterator it{GetEnumerator(), false};
    it.AtEnd = !it.E.MoveNext();
    return it;
  }
  iterator end() const { return iterator{GetEnumerator(), true}; }

 private:
  const TV_Vardok& FList;
  TAdmit FAdmit;
  TEGISLayerType FKind;
};

// The loop over the layers of one kind (lt_ALL: every layer). The list has one such
// object: Loop sets its kind; an enumerator takes the kind of the moment it is made.
class TEnum_LayerElements {
 public:
  explicit TEnum_LayerElements(const TV_Vardok& AList) : FList(AList) {}
  TEGISLayerType Filter() const { return FFilter; }
  void SetFilter(TEGISLayerType AValue) { FFilter = AValue; }
  TVORELayerEnumerator<TVClass_VORE_LayerElementar> GetEnumerator() const;
  TVORELayerView<TVClass_VORE_LayerElementar>::iterator begin() const;
  TVORELayerView<TVClass_VORE_LayerElementar>::iterator end() const;

 private:
  const TV_Vardok& FList;
  TEGISLayerType FFilter = lt_ALL;
};


class TVClass_VORE_Layers : public TV_Vardok {
  VARDOK_CLASS(TVClass_VORE_Layers, TV_Vardok)

 public:
  void InitProperties() override;
  void CreateRuntimeData() override;
  void FreeRuntimeData() override;
  QString GetUserClassName() const override;
  qint32 GetImageIndex() const override { return 11; }
  void GetCollectionClassInfo(TCollectionOptions& CollectionOptions) const override;

  // The layer at the index (0: bottom); nil for a bad index or an item that is no layer.
  TVClass_VORE_LayerElementar* Layer(qint32 AIndex) const;
  TVORELayerView<TVClass_VORE_LayerElementarVector> VectorLayers() const;
  // The query and cross-section layer kinds are reached through their base here.
  TVORELayerView<TVClass_VORE_LayerElementar> CrossSectionLayers() const;
  TVORELayerView<TVClass_VORE_LayerElementar> VardokQueryLayers() const;
  // The vector layer nearest the top; nil when there is none.
  TVClass_VORE_LayerElementarVector* TopVectorLayer() const;
  TEnum_LayerElements& Loop(TEGISLayerType AValue);

 private:
  std::unique_ptr<TEnum_LayerElements> FKindLoop;
};
