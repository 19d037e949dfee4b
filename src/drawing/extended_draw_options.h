#pragma once
// The options a host hands to DrawVardokClass of a graphic document drawn inside
// another picture: the draw options and whether the document keeps its aspect.
// The options travel as an untyped pointer to a TObject; a document tests their kind.

#include "core/collections.h"
#include "drawing/draw_options.h"

class TVL_ExtendedDrawOptions : public TObject {
 public:
  TVL_DrawOptions DrawOptions;
  bool KeepAspect = false;
};

// The options object behind an untyped pointer, when it is one.
inline TVL_ExtendedDrawOptions* AsExtendedDrawOptions(void* AOptions) {
  return AOptions ? dynamic_cast<TVL_ExtendedDrawOptions*>(static_cast<TObject*>(AOptions)) : nullptr;
}
