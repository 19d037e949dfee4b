#pragma once
// The settings tree of a depth scale: its axis range and steps, its labels and its
// drawing (axis line, main and help ticks, an optional alternating bar). Cross
// sections keep copies as templates.

#include <QString>
#include <QtGlobal>

#include "graphics/elements/scale_params.h"  // TScaleUnit
#include "framework/persistent/tv_vardok.h"

class TVClass_Font;
class TVClass_Line;
class TVClass_TickLine;

enum TDepthScaleDirection : quint8 { dsc_down = 0, dsc_up = 1, dsc_absolute = 2 };
enum TDepthScaleTickOrientation : quint8 { dsto_right = 0, dsto_left = 1 };
enum TDepthScaleDrawType : quint8 { dsdt_simple = 0, dsdt_rectangles = 1 };

class TVClass_DepthScaleAxis : public TV_Vardok {
  VARDOK_CLASS(TVClass_DepthScaleAxis, TV_Vardok)

 public:
  void InitProperties() override;
  void InitHelp() override { SetHelpClassID(1925); }
  QString GetUserClassName() const override { return GetMsgText(1281); }
  qint32 GetImageIndex() const override { return 52; }
  quint16 GetClassChangeMsg() const override { return 202; }

  // Down: depths; up: the same values with a leading "-"; absolute: elevation minus depth.
  TDepthScaleDirection Direction() const { return static_cast<TDepthScaleDirection>(GetPVByte(1)); }
  void SetDirection(TDepthScaleDirection V) { SetPVByte(1, V); }
  bool UserRange() const { return GetPVBoolean(2); }
  void SetUserRange(bool V) { SetPVBoolean(2, V); }
  double RangeFrom() const { return GetPVReal(3); }
  void SetRangeFrom(double V) { SetPVReal(3, V); }
  double RangeTo() const { return GetPVReal(4); }
  void SetRangeTo(double V) { SetPVReal(4, V); }
  // Between main ticks, in the scale unit, unless UseAnzahlHaupt.
  double Step() const { return GetPVReal(5); }
  void SetStep(double V) { SetPVReal(5, V); }
  // Help ticks between two main ticks.
  quint8 AnzahlTeil() const { return GetPVByte(6); }
  void SetAnzahlTeil(quint8 V) { SetPVByte(6, V); }
  bool UseAnzahlHaupt() const { return GetPVBoolean(8); }
  void SetUseAnzahlHaupt(bool V) { SetPVBoolean(8, V); }
  // Main intervals per page with UseAnzahlHaupt.
  quint8 AnzahlHaupt() const { return GetPVByte(9); }
  void SetAnzahlHaupt(quint8 V) { SetPVByte(9, V); }
  bool UseObjectAngle() const { return GetPVBoolean(10); }
  void SetUseObjectAngle(bool V) { SetPVBoolean(10, V); }
  bool StartByNull() const { return GetPVBoolean(11); }
  void SetStartByNull(bool V) { SetPVBoolean(11, V); }
  bool CrossSectionHeight() const { return GetPVBoolean(12); }
  void SetCrossSectionHeight(bool V) { SetPVBoolean(12, V); }
  TScaleUnit ScaleAxisUnit() const { return static_cast<TScaleUnit>(GetPVByte(13)); }
  void SetScaleAxisUnit(TScaleUnit V) { SetPVByte(13, V); }

  // A cross section's height range becomes the user range, top first.
  void CheckCrossSectionHeight(double SectionMinNN, double SectionMaxNN);
};

class TVClass_DepthScaleText : public TV_Vardok {
  VARDOK_CLASS(TVClass_DepthScaleText, TV_Vardok)

 public:
  void InitProperties() override;
  void InitHelp() override { SetHelpClassID(1928); }
  QString GetUserClassName() const override { return GetMsgText(1118); }
  qint32 GetImageIndex() const override { return 21; }
  quint16 GetClassChangeMsg() const override { return 202; }
  // A font may be pasted into it; a pasted font replaces the label font.
  void GetClipboardInfo(TV_VardokClass ClipboardClass, TTV_ClipboardInfo& ClipboardInfo) override;
  void ExecutePasteFromClipboard(const TV_Vardok* ClipClass, TClipInsertOption InsertOption) override;

  TDepthScaleTickOrientation TickOrientation() const {
    return static_cast<TDepthScaleTickOrientation>(GetPVByte(1));
  }
  void SetTickOrientation(TDepthScaleTickOrientation V) { SetPVByte(1, V); }
  quint8 AnzKomma() const { return GetPVByte(2); }
  void SetAnzKomma(quint8 V) { SetPVByte(2, V); }
  TVClass_Font* Schriftart() const;
  bool StartValueAtTop() const { return GetPVBoolean(4); }
  void SetStartValueAtTop(bool V) { SetPVBoolean(4, V); }
};

class TVClass_DepthScaleGraphic : public TV_Vardok {
  VARDOK_CLASS(TVClass_DepthScaleGraphic, TV_Vardok)

 public:
  void InitProperties() override;
  void InitHelp() override;
  QString GetUserClassName() const override { return GetMsgText(1117); }
  qint32 GetImageIndex() const override { return 27; }
  quint16 GetClassChangeMsg() const override { return 202; }

  TDepthScaleDrawType DrawType() const { return static_cast<TDepthScaleDrawType>(GetPVByte(1)); }
  void SetDrawType(TDepthScaleDrawType V) { SetPVByte(1, V); }
  quint8 RectangleWidth() const { return GetPVByte(2); }
  void SetRectangleWidth(quint8 V) { SetPVByte(2, V); }
  // The axis and the bar outline; its colour fills the dark bar segments.
  TVClass_Line* AxisLine() const;
  TVClass_TickLine* MainTick() const;
  TVClass_TickLine* HelpTick() const;
};

class TVClass_DepthScale : public TV_Vardok {
  VARDOK_CLASS(TVClass_DepthScale, TV_Vardok)

 public:
  void InitProperties() override;
  void InitHelp() override { SetHelpClassID(2037); }
  QString GetUserClassName() const override { return GetMsgText(2494); }
  qint32 GetImageIndex() const override { return 33; }
  quint16 GetClassChangeMsg() const override { return 202; }

  TVClass_DepthScaleAxis* Axis() const;
  TVClass_DepthScaleText* Text() const;
  TVClass_DepthScaleGraphic* Graphic() const;
};
