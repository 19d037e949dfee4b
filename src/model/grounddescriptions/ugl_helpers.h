#pragma once
// Small lookups shared by the ground-description model's sources.

#include "framework/persistent/tv_vardok.h"

namespace ugl {

// The collection item at the position as class T; nil for another class.
template <class T>
T* ItemAs(const TV_Vardok* ACollection, qint32 AIndex) {
  return dynamic_cast<T*>(ACollection->CollectionItemClass(AIndex));
}

// The nearest ancestor of class T; nil when none.
template <class T>
T* Enclosing(const TV_Vardok* AObject) {
  return dynamic_cast<T*>(AObject->GetParentClass(T::StaticClass()));
}

}  // namespace ugl
