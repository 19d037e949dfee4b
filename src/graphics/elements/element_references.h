#pragma once
// A collection that refers to elements another list owns: they are taken out again
// before it is freed, so it never frees one. Collectors of element lists fill it.

#include <memory>

#include "graphics/elements/graphic_elementar.h"
#include "framework/persistent/tv_vardok.h"

class TElementReferences {
 public:
  TElementReferences() : FList(TV_Vardok::CreateRoot()) {}
  ~TElementReferences() { FList->DeleteAll(); }
  TElementReferences(const TElementReferences&) = delete;
  TElementReferences& operator=(const TElementReferences&) = delete;
  TV_Vardok* List() const { return FList.get(); }
  qint32 Count() const { return FList->Count(); }
  TVClass_GraphicElementar* Element(qint32 I) const {
    return dynamic_cast<TVClass_GraphicElementar*>(FList->CollectionItemClass(I));
  }
  // Out of the references only; the element stays where it is owned.
  void Remove(const TVClass_GraphicElementar* AElement) { FList->Delete(AElement); }

 private:
  std::unique_ptr<TV_Vardok> FList;
};
