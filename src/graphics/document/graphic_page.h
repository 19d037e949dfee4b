#pragma once
// TVClass_GraphicPage: the page of a graphic document, in its first form: the
// position record of the element being placed or dragged (ObjPosPoint), shared by
// the elements of the page, and the page counters. Until the paper and projection
// settings join, the page is an A4 portrait sheet (2100 x 2970 world units) whose
// real-world coordinates are its page coordinates.

#include "graphics/elements/graphic_interfaces.h"
#include "model/framework/tv_vardok.h"

class TVClass_GraphicPage : public TV_Vardok, public IVardokGraphicPage {
  VARDOK_CLASS(TVClass_GraphicPage, TV_Vardok)

 public:
  void CreateRuntimeData() override;

  double GetWX(qint32 X) const override { return X; }
  double GetWY(qint32 Y) const override { return Y; }
  qint32 GetPageSizeX() const override { return 2100; }
  qint32 GetPageSizeY() const override { return 2970; }
  const TPageInformation& PageInformation() const override { return FPageInformation; }
  TPageInformation& PageInformation() { return FPageInformation; }
  TVL_ObjPKoord& ObjPosPoint() override { return FObjPosPoint; }

 private:
  TPageInformation FPageInformation;
  TVL_ObjPKoord FObjPosPoint;
};
