#pragma once
// What the site plan's updates share: the scene kinds that generate object elements, the
// wait cursor, and the context on which texts are measured.

#include <QPainter>

#include "core/classes/render_context.h"
#include "core/system_helpers.h"
#include "graphics/elements/graphic_basic.h"
#include "graphics/primitives/device_context.h"
#include "graphics/primitives/font.h"
#include "model/framework/tv_vardok.h"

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
