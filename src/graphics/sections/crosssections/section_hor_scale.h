#pragma once
// The horizontal scale bar of a cross section: a bar of a rounded ground length with
// labelled ticks, drawn as plain lines, rectangles and texts through the graphic
// document. The cross section sets the scale denominator and the element's extent.

#include <QString>

#include "graphics/elements/graphic_elementar.h"

class TVClass_Font;
class TVClass_Line;

enum TSectionHorScaleStyle : quint8 { shscales_simple = 0, shscales_rectangles = 1 };
enum TSectionHorScaleLabelPos : quint8 { shscalel_top = 0, shscalel_bottom = 1 };
enum TSectionHorScaleUnitType : quint8 { shscalelu_auto = 0, shscalelu_manual = 1 };

class TVClass_SectionHorScalePosition : public TV_Vardok {
  VARDOK_CLASS(TVClass_SectionHorScalePosition, TV_Vardok)

 public:
  void InitProperties() override;
  // 1000 means 1:1000.
  double SectionHorScale() const { return GetPVReal(1); }
  void SetSectionHorScale(double V) { SetPVReal(1, V); }
  qint16 StartOffsetX() const { return GetPVInt16(2); }
  qint16 EndOffsetX() const { return GetPVInt16(3); }
  qint16 MinWidth() const { return GetPVInt16(4); }
  void SetMinWidth(qint16 V) { SetPVInt16(4, V); }
  // 0 left, 100 right.
  qint16 RelativeHorPosition() const { return GetPVInt16(5); }
  void SetRelativeHorPosition(qint16 V) { SetPVInt16(5, V); }
};

class TVClass_SectionHorScaleGraphic : public TV_Vardok {
  VARDOK_CLASS(TVClass_SectionHorScaleGraphic, TV_Vardok)

 public:
  void InitProperties() override;
  QString GetUserClassName() const override;
  qint32 GetImageIndex() const override { return 27; }

  qint16 Divisions() const { return GetPVInt16(1); }
  void SetDivisions(qint16 V) { SetPVInt16(1, V); }
  qint16 TickLength() const { return GetPVInt16(2); }
  TSectionHorScaleStyle ScaleStyle() const { return TSectionHorScaleStyle(GetPVByte(3)); }
  void SetScaleStyle(TSectionHorScaleStyle V) { SetPVByte(3, V); }
  qint16 RectangleHeight() const { return GetPVInt16(4); }
  TSectionHorScaleLabelPos LabelPos() const { return TSectionHorScaleLabelPos(GetPVByte(5)); }
  void SetLabelPos(TSectionHorScaleLabelPos V) { SetPVByte(5, V); }
  TSectionHorScaleUnitType UnitType() const { return TSectionHorScaleUnitType(GetPVByte(6)); }
  void SetUnitType(TSectionHorScaleUnitType V) { SetPVByte(6, V); }
  QString UnitSymbol() const { return GetPVString(7); }
  void SetUnitSymbol(const QString& V) { SetPVString(7, V); }
  TVClass_Line* Line() const;
  TVClass_Font* Font() const;

  // Not stored: the section's coordinate-system code.
  qint32 FSectionEPSG = 0;
};

class TVClass_SectionHorScale : public TV_Vardok {
  VARDOK_CLASS(TVClass_SectionHorScale, TV_Vardok)

 public:
  void InitProperties() override;
  QString GetUserClassName() const override;
  qint32 GetImageIndex() const override { return 6; }
  TVClass_SectionHorScalePosition* SectionHorScalePosition() const;
  TVClass_SectionHorScaleGraphic* SectionHorScaleGraphic() const;
  // Ground metres per page unit.
  double DrawScale() const;
};

// The smallest of 1, 2 and 5 times a power of ten from 0.001 to 10^16 that is not below
// the value; the value itself beyond 5 x 10^16.
double RoundUpToNiceValue(double AValue);

class TVClass_DrawSectionHorScale : public TVClass_GraphicElementar {
  VARDOK_CLASS(TVClass_DrawSectionHorScale, TVClass_GraphicElementar)

 public:
  void InitProperties() override;
  void AfterInitProperties() override;
  QString GetObjName() const override;
  void GetClipboardInfo(TV_VardokClass ClipboardClass, TTV_ClipboardInfo& ClipboardInfo) override;
  QRect CalculateScreenRefreshRectangle() const override;
  bool GetMinElWide(qint32 AUserWide, qint32& ObjXWide, double& ObjYBeg, double& ObjYEnd) override;
  // The bar's length and labels, then the common calculation. A scale of 0 (no section
  // has set it up) gives no bar.
  void CalcDraw(TVDeviceContext* CalcDC) override;
  using TVClass_GraphicElementar::CalcDraw;
  bool DRAW_UseDrawElements() const override { return true; }
  // Bar, ticks, labels and blocks in that order; nothing without a graphic document or
  // without a bar.
  void DRAW_GetElementList(TV_Vardok* ElementList, const TWO_System& World, quint8 Layer) override;

  TVClass_SectionHorScale* SectionHorScale() const;

  // Not stored: the bar's ground length in display units, its length on the page and
  // the unit shown at its end.
  double FDisplayWorldUnits = 0;
  qint32 FDisplayLength = 0;
  QString FFinalUnitSymbol;
};
