#pragma once
// TVClass_SectionScene: one scene of a cross section or site plan. A scene is
// not drawn itself; the cross section draws it through elements it generates,
// and notes the first of them here so that settings inside the scene reach
// their drawn element (TV_Vardok::GetParentGraphicElementar).

#include "model/framework/tv_vardok.h"

class TVClass_SectionScene : public TV_Vardok {
  VARDOK_CLASS(TVClass_SectionScene, TV_Vardok)

 public:
  // The first element generated for the scene; not owned, nil at creation and
  // while the section's elements do not exist.
  TV_Vardok* FrameInfoHandler = nullptr;

  // FrameInfoHandler when it is a drawn element, else nil.
  void* GetFrameInfoHandler() override;
};
