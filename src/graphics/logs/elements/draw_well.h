#pragma once
// TVClass_DrawWell: the element that draws the construction of a well
// (borehole, casings, filters) beside a depth axis. So far it holds its
// settings, the width of its graphic column and its answers to the
// horizontal-scale quick view of a layout.

#include <QRect>
#include <QString>

#include "graphics/elements/graphic_basic.h"
#include "graphics/elements/graphic_elementar.h"

class TVClass_Well;
class TVClass_WellHorScale;

class TVClass_DrawWell : public TVClass_GraphicElementar {
  VARDOK_CLASS(TVClass_DrawWell, TVClass_GraphicElementar)

 public:
  void InitProperties() override;
  void CreateRuntimeData() override;
  void AfterInitProperties() override;
  void InitHelp() override;
  QString GetUserClassName() const override;
  QString GetObjName() const override;
  qint32 GetImageIndex() const override { return 83; }

  TVClass_Well* WellParams() const;
  TVClass_WellHorScale* WellHorScale() const;

  // After a change of the horizontal scale of a calculated element whose width
  // values differ from the saved ones: the element grows (or shrinks) by half
  // the change of its graphic width to the left, keeping its right edge; UpRect
  // is the old extent united with the new one. The new width and values are
  // kept. False when nothing changed.
  bool SetNewHorScale(QRect& UpRect);
  bool SetNewHorScale();

  // The element handles the horizontal-scale setting of a quick view.
  TV_Vardok* QView_IAmQVClassHandler(TV_Vardok* AConfig) override;
  // The setting takes the scale.
  bool QView_PrepareConfigClass(TV_Vardok* AConfig) override;
  // Unless the width is constant: the setting's scale becomes the scale, the
  // element is resized for it, then its pictures are made anew and it is
  // recalculated. A scale outside 1..65535 is not taken.
  void QView_DoPropChange(TV_Vardok* AConfig) override;

  // The largest diameter of the construction, in the width unit; made with the
  // pictures.
  double MaxWellDiameter = 0;
};
