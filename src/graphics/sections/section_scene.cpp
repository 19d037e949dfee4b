#include "graphics/sections/section_scene.h"

#include "graphics/elements/graphic_elementar.h"

VARDOK_IMPLEMENT_CLASS(TVClass_SectionScene, TV_Vardok, 221)

void* TVClass_SectionScene::GetFrameInfoHandler() {
  if (FrameInfoHandler && FrameInfoHandler->InheritsFrom(TVClass_GraphicElementar::StaticClass()))
    return static_cast<TV_Vardok*>(FrameInfoHandler);
  return nullptr;
}
