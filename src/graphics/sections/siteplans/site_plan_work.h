#pragma once
// What the site plan's updates share: the scene kinds that generate object elements, the
// wait cursor, the context on which texts are measured and the index of elements by name.

#include <QHash>
#include <QPainter>
#include <vector>

#include "framework/classes/render_context.h"
#include "core/system_helpers.h"
#include "graphics/elements/graphic_basic.h"
#include "graphics/elements/graphic_elementar.h"
#include "graphics/elements/graphic_objects.h"
#include "drawing/device_context.h"
#include "drawing/font.h"
#include "framework/persistent/tv_vardok.h"

// Text, line and symbol scenes give every object an element; frame scenes do not.
inline bool IsObjectSceneKind(quint8 AKind) {
  return AKind == VLOT_DrawText || AKind == VLOT_DrawLine || AKind == VLOT_DrawSymbol;
}

// The wait cursor while the plan is brought up to date, ended on every exit.
class TWaitCursor {
 public:
  TWaitCursor() { BeginWaitCursor(); }
  ~TWaitCursor() { EndWaitCursor(); }
  TWaitCursor(const TWaitCursor&) = delete;
  TWaitCursor& operator=(const TWaitCursor&) = delete;
};

// Runs AWork with the context texts are measured on: the render canvas of the plan's
// document, else one of the output resolution that paints nothing.
template <class Work>
void WithMeasuringContext(TV_Vardok& APlan, Work AWork) {
  QPainter* canvas = GlobalDataModule().GetRenderCanvas(&APlan);
  if (canvas && canvas->device()) {
    const QPaintDevice* device = canvas->device();
    TVDeviceContext dc(canvas, QSize(device->width(), device->height()), device->logicalDpiX());
    AWork(&dc);
    return;
  }
  TVDeviceContext dc(nullptr, QSize(1, 1), GraphicFontDPI);
  AWork(&dc);
}

// The document's elements by element name (case folded, as names are compared), each
// name's in list order. A pass over all objects looks each object's elements up here
// instead of going through the whole document once per object; the pass adds and
// deletes through it, so it stays the list's picture while the pass runs.
class TSitePlanElementIndex {
 public:
  explicit TSitePlanElementIndex(const TVClass_GraphicObjects& AList) {
    for (qint32 i = 0; i < AList.Count(); ++i)
      if (TVClass_GraphicElementar* e = AList.Element(i); e && e->Basic()) Add(e);
  }
  void Add(TVClass_GraphicElementar* AElement) {
    FByName[AElement->Basic()->ElementName().toCaseFolded()].push_back(AElement);
  }
  void Remove(const TVClass_GraphicElementar* AElement) {
    if (AElement->Basic())
      if (auto it = FByName.find(AElement->Basic()->ElementName().toCaseFolded());
          it != FByName.end() && std::erase(it.value(), AElement) > 0)
        return;
    for (auto it = FByName.begin(); it != FByName.end(); ++it)
      if (std::erase(it.value(), AElement) > 0) return;
  }
  const std::vector<TVClass_GraphicElementar*>* Named(const QString& AName) const {
    const auto it = FByName.constFind(AName.toCaseFolded());
    return it == FByName.constEnd() ? nullptr : &it.value();
  }

 private:
  QHash<QString, std::vector<TVClass_GraphicElementar*>> FByName;
};
