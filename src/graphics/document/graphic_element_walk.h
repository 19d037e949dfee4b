#pragma once
// Walks over the elements of a document's list for the editing operations: the
// top-level elements, the members of a group, and a recalculation on the element's
// render canvas that still sets the extent where there is no canvas.

#include "graphics/elements/graphic_elementar.h"
#include "graphics/elements/graphic_objects.h"

namespace graphic_walk {

// The members of a group or frame; nil for any other element.
inline TVClass_GraphicObjects* MembersOf(TVClass_GraphicElementar* AElement) {
  auto* group = dynamic_cast<IVardokGraphicGroup*>(AElement);
  return group ? group->GetGroupObjects() : nullptr;
}

// Every element of the list in list order (the list may not change meanwhile).
template <class F>
void ForList(const TVClass_GraphicObjects* AList, const F& AWork) {
  if (!AList) return;
  for (qint32 i = 0; i < AList->Count(); ++i)
    if (TVClass_GraphicElementar* e = AList->Element(i)) AWork(e);
}

// Every element at any depth, a group before its members.
template <class F>
void ForAll(const TVClass_GraphicObjects* AList, const F& AWork) {
  ForList(AList, [&](TVClass_GraphicElementar* e) {
    AWork(e);
    ForAll(MembersOf(e), AWork);
  });
}

// CalcDraw on the render canvas, else without a context.
inline void Recalc(TVClass_GraphicElementar* AElement) {
  bool done = false;
  AElement->WithRenderCanvas([&](TVDeviceContext* ADC) {
    AElement->CalcDraw(ADC);
    done = true;
  });
  if (!done) AElement->CalcDraw(nullptr);
}

// Whether the rectangle (left, top, right, bottom form) lies wholly inside the band.
inline bool InsideLTRB(const QRect& AInner, const QRect& ABand) {
  return AInner.left() >= ABand.left() && AInner.top() >= ABand.top() && RectRight(AInner) <= RectRight(ABand) &&
         RectBottom(AInner) <= RectBottom(ABand);
}

// The union of two extents (left, top, right, bottom form); an empty one is left out.
inline QRect UnionLTRB(const QRect& A, const QRect& B) {
  if (A.isNull()) return B;
  if (B.isNull()) return A;
  return RectLTRB(qMin(A.left(), B.left()), qMin(A.top(), B.top()), qMax(RectRight(A), RectRight(B)),
                  qMax(RectBottom(A), RectBottom(B)));
}

}  // namespace graphic_walk
