#pragma once
// TVEmfDeviceContext: a device context that writes an enhanced metafile (EMF). The
// drawing goes through the one device-context class onto a paint engine of our own
// that turns every figure into EMF records (polygons and polylines with their pen
// and brush, pictures as device-independent bitmaps, texts as their outlines, clip
// regions as rectangle lists), built with libUEMF's record constructors. Coordinates
// are 16-bit; the callers keep them within 32000 units (the metafile divisor).
//
// The reference device is fixed: 1920 x 1920 pixels on 508 x 508 mm, 96 dpi.

#include <QByteArray>
#include <QPaintDevice>
#include <QSize>
#include <memory>

#include "drawing/device_context.h"

inline constexpr qint32 kEmfReferenceDpi = 96;
inline constexpr qint32 kEmfReferencePixels = 1920;
inline constexpr qint32 kEmfReferenceMM = 508;

// A paint device of a fixed size and resolution for a paint engine its subclass
// brings along.
class TVirtualPaintDevice : public QPaintDevice {
 public:
  TVirtualPaintDevice(QSize ASize, qint32 ADpi) : FSize(ASize), FDpi(ADpi) {}

 protected:
  int metric(PaintDeviceMetric AMetric) const override;

 private:
  QSize FSize;
  qint32 FDpi;
};

class TVEmfDeviceContext : public TVDeviceContext {
 public:
  // A metafile of ASize device pixels at the reference resolution.
  explicit TVEmfDeviceContext(QSize ASize);
  ~TVEmfDeviceContext() override;
  // Ends the metafile and answers its bytes; the context draws nothing afterwards.
  QByteArray Finish();

 private:
  class TEmfDevice;
  std::unique_ptr<TEmfDevice> FDevice;
  std::unique_ptr<QPainter> FOwnPainter;
};
