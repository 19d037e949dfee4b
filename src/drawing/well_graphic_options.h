#pragma once
// The drawing options of well diagrams that the well elements of the borehole logs
// read while drawing: which parts of a well construction are drawn and in which
// colours (TVClass_WellGraphicOptions), the line types of borehole, casing and centre
// line (TVClass_WellGraphicLines), and the depth and data texts beside the well
// (TVClass_WellTextOptions). Defaults apply only to properties a stored object lacks.

#include <QString>
#include <QtGlobal>

#include "framework/persistent/tv_vardok.h"

class TVClass_Line;

// Vertical placement of the depth texts.
enum TDepthAlign : quint8 { da_Automatic = 0, da_Top = 1, da_Center = 2, da_Bottom = 3 };

class TVClass_WellGraphicLines : public TV_Vardok {
  VARDOK_CLASS(TVClass_WellGraphicLines, TV_Vardok)

 public:
  void InitProperties() override;
  QString GetUserClassName() const override;
  qint32 GetImageIndex() const override { return 31; }
  quint16 GetClassChangeMsg() const override { return 201; }

  TVClass_Line* BoreholeLineOptions() const;
  TVClass_Line* CasingLineOptions() const;
  TVClass_Line* CenterLineOptions() const;
  bool DrawCenterLine() const { return GetPVBoolean(4); }
  void SetDrawCenterLine(bool V) { SetPVBoolean(4, V); }
};

class TVClass_WellGraphicOptions : public TV_Vardok {
  VARDOK_CLASS(TVClass_WellGraphicOptions, TV_Vardok)

 public:
  void InitProperties() override;
  QString GetUserClassName() const override;
  qint32 GetImageIndex() const override { return 70; }
  quint16 GetClassChangeMsg() const override { return 203; }

  quint8 WellTRC() const { return GetPVByte(1); }
  void SetWellTRC(quint8 V) { SetPVByte(1, V); }
  bool DrawColors() const { return GetPVBoolean(2); }
  void SetDrawColors(bool V) { SetPVBoolean(2, V); }
  quint8 SignPenWidth() const { return GetPVByte(3); }
  void SetSignPenWidth(quint8 V) { SetPVByte(3, V); }
  bool DrawWallThickness() const { return GetPVBoolean(4); }
  void SetDrawWallThickness(bool V) { SetPVBoolean(4, V); }
  bool DrawBackfill() const { return GetPVBoolean(5); }
  void SetDrawBackfill(bool V) { SetPVBoolean(5, V); }
  bool DrawSpecialCasing() const { return GetPVBoolean(6); }
  void SetDrawSpecialCasing(bool V) { SetPVBoolean(6, V); }
  qint32 WallColor() const { return GetPVInt32(7); }
  void SetWallColor(qint32 V) { SetPVInt32(7, V); }
  TVClass_WellGraphicLines* Lines() const { return GetObjectAs<TVClass_WellGraphicLines>(8); }
  bool DrawCasing() const { return GetPVBoolean(9); }
  void SetDrawCasing(bool V) { SetPVBoolean(9, V); }
  bool DrawBorehole() const { return GetPVBoolean(10); }
  void SetDrawBorehole(bool V) { SetPVBoolean(10, V); }
  bool UseBLCODE() const { return GetPVBoolean(11); }
  void SetUseBLCODE(bool V) { SetPVBoolean(11, V); }
};

class TVClass_WellTextOptions : public TV_Vardok {
  VARDOK_CLASS(TVClass_WellTextOptions, TV_Vardok)

 public:
  void InitProperties() override;

  quint8 TextTRC() const { return GetPVByte(1); }
  void SetTextTRC(quint8 V) { SetPVByte(1, V); }
  bool DrawDepth() const { return GetPVBoolean(2); }
  void SetDrawDepth(bool V) { SetPVBoolean(2, V); }
  bool AbsoluteDepth() const { return GetPVBoolean(3); }
  void SetAbsoluteDepth(bool V) { SetPVBoolean(3, V); }
  bool DrawData() const { return GetPVBoolean(4); }
  void SetDrawData(bool V) { SetPVBoolean(4, V); }
  bool UseObjectAngle() const { return GetPVBoolean(5); }
  void SetUseObjectAngle(bool V) { SetPVBoolean(5, V); }
  TDepthAlign DepthAlign() const { return TDepthAlign(GetPropertyValueEnum(6).ToInt32()); }
  void SetDepthAlign(TDepthAlign V) { SetPropertyValueEnum(6, TVardokVariant(quint8(V))); }
};
