#pragma once
// The frame of the data-sequence tests and benchmark. It defines the class, so one
// source of each program includes it.

#include <memory>

#include "graphics/elements/element_fixtures.h"
#include "graphics/elements/flex_pages.h"
#include "graphics/elements/scale_params.h"

// A single-object frame with a depth scale and page split whose master is the element.
class TLogFrame : public TTestFrame {
  VARDOK_CLASS(TLogFrame, TTestFrame)

 public:
  void CreateRuntimeData() override {
    inherited::CreateRuntimeData();
    Scale = std::unique_ptr<TVClass_ScaleParams>(static_cast<TVClass_ScaleParams*>(
        TV_Vardok::CreateRuntime(TVClass_ScaleParams::StaticClass(), this).release()));
  }
  void FreeRuntimeData() override {
    Scale.reset();
    inherited::FreeRuntimeData();
  }
  TVClass_ScaleParams* INFO_GetScaleParams() const override { return Scale.get(); }
  TVClass_ScaleParams* INFO_GetGroupScaleParams() const override { return Scale.get(); }
  TVClass_GraphicElementar* CALC_GetFrameMaster() const override { return Master; }
  TVClass_GraphicElementar* CALC_SetFrameMaster() override { return Master; }
  TFlexPages* CALC_GetFrameFlexPages() const override { return &Pages; }

  std::unique_ptr<TVClass_ScaleParams> Scale;
  TVClass_GraphicElementar* Master = nullptr;
  mutable TFlexPages Pages;
};
VARDOK_IMPLEMENT_CLASS(TLogFrame, TTestFrame, 0)
