#pragma once
// The canvas on which graphic elements measure and draw when no window shows
// them. A graphic reports through IVardokRenderContext whether it is laid out
// for the screen or for an export; screen-like layout gets one shared display
// canvas (an in-memory image at 96 dpi), an export the canvas its host set.
//
// Canvases are painters; the device-context handle of a canvas is its paint
// device. Fonts need a graphical application: without one there is no display
// canvas. Everything here belongs to the main thread.

#include <QObject>
#include <QtGlobal>
#include <memory>

class QImage;
class QPaintDevice;
class QPainter;
class TV_Vardok;

enum TVardokRenderContext : quint8 { RC_Display = 0, RC_Export = 1 };

// Implemented by model objects that own graphic elements.
class IVardokRenderContext {
 public:
  static constexpr const char* IID = "{23386FFD-EB2C-44EC-A442-A6CB1BCDE822}";
  virtual TVardokRenderContext GetVardokRenderContext() = 0;

 protected:
  ~IVardokRenderContext() = default;
};

class TGlobalDataModule : public QObject {
 public:
  // Creates the empty display image; the display canvas is made on first use.
  TGlobalDataModule();
  // Frees the display canvas (when made), then the image.
  ~TGlobalDataModule() override;
  TGlobalDataModule(const TGlobalDataModule&) = delete;
  TGlobalDataModule& operator=(const TGlobalDataModule&) = delete;

  // The canvas for the context that the nearest ancestor implementing
  // IVardokRenderContext (else the object itself) reports; nil for nil, for an
  // object without such an ancestor, and for an export without export canvas.
  QPainter* GetRenderCanvas(TV_Vardok* AGraphicChild);
  // The paint device of GetRenderCanvas; nil when that gives nil.
  QPaintDevice* GetRenderContext(TV_Vardok* AGraphicChild);
  // RC_Display for nil or when no interface is found.
  TVardokRenderContext GetRenderContextType(TV_Vardok* AGraphicChild);
  // Not owned: the caller keeps the canvas alive while it is set (nil: none).
  void SetExportCanvas(QPainter* ACanvas) { FExportCanvas = ACanvas; }
  // The one display canvas, made on the first call; nil without a graphical
  // application.
  QPainter* GetDisplayCanvas();

 private:
  QPainter* FExportCanvas = nullptr;
  std::unique_ptr<QImage> FMetaFile_Display;
  std::unique_ptr<QPainter> FMetaFileCanvas_Display;
};

// The process-wide module: made on first use, freed when the application object
// ends (before the fonts of its canvas lose their application).
TGlobalDataModule& GlobalDataModule();
