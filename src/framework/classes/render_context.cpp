// The global data module: display and export canvases for graphic elements.

#include "framework/classes/render_context.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>

#include "framework/persistent/tv_vardok.h"

namespace {

// 96 dots per inch in the image's dots per metre.
constexpr int DisplayDotsPerMeter = 3780;

std::unique_ptr<TGlobalDataModule>& ModuleHolder() {
  static std::unique_ptr<TGlobalDataModule> module;
  return module;
}

void FreeGlobalDataModule() { ModuleHolder().reset(); }

// Ancestors first, then the object itself.
IVardokRenderContext* FindRenderContext(TV_Vardok* AGraphicChild) {
  if (!AGraphicChild) return nullptr;
  IVardokRenderContext* intf = nullptr;
  if (AGraphicChild->ParentSupports(intf)) return intf;
  return dynamic_cast<IVardokRenderContext*>(AGraphicChild);
}

}  // namespace

TGlobalDataModule::TGlobalDataModule()
    : FMetaFile_Display(std::make_unique<QImage>(1, 1, QImage::Format_ARGB32_Premultiplied)) {
  FMetaFile_Display->setDotsPerMeterX(DisplayDotsPerMeter);
  FMetaFile_Display->setDotsPerMeterY(DisplayDotsPerMeter);
  FMetaFile_Display->fill(Qt::transparent);
}

TGlobalDataModule::~TGlobalDataModule() {
  if (FMetaFileCanvas_Display) FMetaFileCanvas_Display->end();
  FMetaFileCanvas_Display.reset();
  FMetaFile_Display.reset();
}

QPainter* TGlobalDataModule::GetDisplayCanvas() {
  if (FMetaFileCanvas_Display) return FMetaFileCanvas_Display.get();
  if (!qobject_cast<QGuiApplication*>(QCoreApplication::instance())) {
    qWarning("No display canvas: fonts need a graphical application");
    return nullptr;
  }
  FMetaFileCanvas_Display = std::make_unique<QPainter>(FMetaFile_Display.get());
  return FMetaFileCanvas_Display.get();
}

QPainter* TGlobalDataModule::GetRenderCanvas(TV_Vardok* AGraphicChild) {
  IVardokRenderContext* intf = FindRenderContext(AGraphicChild);
  if (!intf) return nullptr;
  switch (intf->GetVardokRenderContext()) {
    case RC_Display:
      return GetDisplayCanvas();
    case RC_Export:
      return FExportCanvas;
  }
  return nullptr;
}

QPaintDevice* TGlobalDataModule::GetRenderContext(TV_Vardok* AGraphicChild) {
  QPainter* canvas = GetRenderCanvas(AGraphicChild);
  return canvas ? canvas->device() : nullptr;
}

TVardokRenderContext TGlobalDataModule::GetRenderContextType(TV_Vardok* AGraphicChild) {
  IVardokRenderContext* intf = FindRenderContext(AGraphicChild);
  return intf ? intf->GetVardokRenderContext() : RC_Display;
}

TGlobalDataModule& GlobalDataModule() {
  std::unique_ptr<TGlobalDataModule>& module = ModuleHolder();
  if (!module) {
    module = std::make_unique<TGlobalDataModule>();
    if (QCoreApplication::instance()) qAddPostRoutine(FreeGlobalDataModule);
  }
  return *module;
}
