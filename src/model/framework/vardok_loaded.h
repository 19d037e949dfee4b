#pragma once
// TV_VardokLoaded: a node of the load shadow. A stored tree is first read into
// shadow nodes (their items are the stored properties and child nodes); the live
// object then declares its items again and each declaration takes its value from
// the shadow by ident and kind. Shadow nodes are never stored themselves.

#include "model/framework/tv_vardok.h"

class TV_VardokLoaded : public TV_Vardok {
  VARDOK_CLASS(TV_VardokLoaded, TV_Vardok)

 public:
  // A blank node (no hook runs) carrying the stored class id.
  static std::unique_ptr<TV_VardokLoaded> NewShadow(quint16 AClassID = 0);

  // The class id read from the node; stored only, never compared with the live class.
  quint16 LoadedVardokClassID = 0;

  // Reads ident, class id, item count and the items (nodes recursively).
  void TVLoad(TSReader& R) override;

  // The deepest nesting of nodes a stream may hold. Deeper streams are refused as
  // damaged instead of exhausting the call stack.
  static constexpr int MaxNodeDepth = 512;

 private:
  void LoadNode(TSReader& R, int Depth);
};
