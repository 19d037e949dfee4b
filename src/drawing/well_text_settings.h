#pragma once
// The text settings of a well drawing (options, font, the five table texts, the tick
// line) and the piezometer settings that decide which casing strings are drawn and
// where. They sit here, below the object preparation that reads them while it makes
// a well's pictures.

#include <QString>
#include <QtGlobal>

#include "framework/persistent/tv_vardok.h"

class TVClass_WellTextOptions;
class TVClass_Font;
class TVClass_Line;

// Whether a well table text takes the default macro of its table before each
// calculation or keeps the user's.
enum TWellTextMacroType : quint8 { wtmt_default = 0, wtmt_user = 1 };

// The text of one well data table; the property number under which the well text holds
// it (3 to 7) decides the table (types 4 to 8).
class TVClass_WellTableText : public TV_Vardok {
  VARDOK_CLASS(TVClass_WellTableText, TV_Vardok)

 public:
  void InitProperties() override;
  QString GetUserClassName() const override;
  qint32 GetImageIndex() const override { return 34; }
  quint16 GetClassChangeMsg() const override { return 203; }
  // The nearest graphic element above it: its parameters list the table's fields.
  void* GetFrameInfoHandler() override;

  bool DrawText() const { return GetPVBoolean(1); }
  void SetDrawText(bool V) { SetPVBoolean(1, V); }
  TWellTextMacroType TextType() const { return TWellTextMacroType(GetPVByte(2)); }
  void SetTextType(TWellTextMacroType V) { SetPVByte(2, quint8(V)); }
  QString TextMacro() const { return GetPVString(3); }
  void SetTextMacro(const QString& V) { SetPVString(3, V); }
  quint8 TickAlign() const { return GetPVByte(4); }
  void SetTickAlign(quint8 V) { SetPVByte(4, V); }

  // 4 to 8 by the identity, 0 for any other.
  quint8 TabType() const;
  // Drawn and with a macro.
  bool UseText() const { return DrawText() && !TextMacro().isEmpty(); }
};

// The text settings of a well drawing: options, font, the five table texts and the
// tick line.
class TVClass_WellText : public TV_Vardok {
  VARDOK_CLASS(TVClass_WellText, TV_Vardok)

 public:
  void InitProperties() override;
  // Macros read from an older stream with ANSI strings are decoded again for a
  // Cyrillic font.
  void AfterInitProperties() override;
  QString GetUserClassName() const override { return GetMsgText(1118); }
  qint32 GetImageIndex() const override { return 21; }
  quint16 GetClassChangeMsg() const override { return 203; }

  TVClass_WellTextOptions* WellTextOptions() const;
  TVClass_Font* Schriftart() const;
  TVClass_WellTableText* TextBorehole() const { return GetObjectAs<TVClass_WellTableText>(3); }
  TVClass_WellTableText* TextBackfill() const { return GetObjectAs<TVClass_WellTableText>(4); }
  TVClass_WellTableText* TextWellDesign() const { return GetObjectAs<TVClass_WellTableText>(5); }
  TVClass_WellTableText* TextSpecial() const { return GetObjectAs<TVClass_WellTableText>(6); }
  TVClass_WellTableText* TextFilter() const { return GetObjectAs<TVClass_WellTableText>(7); }
  TVClass_Line* TextTicks() const;
  // Data texts asked for and at least one table text drawn (macros not looked at).
  bool DataTextOn() const;
};

// One piezometer (casing string): whether it is drawn and, without automatic
// offsets, its distance from the well axis in page units.
class TVClass_Piezometer : public TV_Vardok {
  VARDOK_CLASS(TVClass_Piezometer, TV_Vardok)

 public:
  void InitProperties() override;
  void InitHelp() override { SetHelpClassID(1359); }
  // "Piezometer number" and the number 1 to 9.
  QString GetUserClassName() const override;
  qint32 GetImageIndex() const override { return 81; }
  quint16 GetClassChangeMsg() const override { return 203; }

  bool DrawPiezometer() const { return GetPVBoolean(1); }
  void SetDrawPiezometer(bool V) { SetPVBoolean(1, V); }
  qint16 PiezometerOffset() const { return GetPVInt16(2); }
  void SetPiezometerOffset(qint16 V) { SetPVInt16(2, V); }
};

// The nine piezometers of a well drawing and whether their strings are spread
// automatically over the borehole.
class TVClass_Piezometers : public TV_Vardok {
  VARDOK_CLASS(TVClass_Piezometers, TV_Vardok)

 public:
  void InitProperties() override;
  QString GetUserClassName() const override { return GetMsgText(1569); }
  qint32 GetImageIndex() const override { return 82; }
  quint16 GetClassChangeMsg() const override { return 203; }

  bool AutoOffsets() const { return GetPVBoolean(1); }
  void SetAutoOffsets(bool V) { SetPVBoolean(1, V); }
  // Piezometers 1 to 8 by index; any other index gives the ninth.
  TVClass_Piezometer* Piezometer(qint32 Index) const;
  // An index of 9 or less whose piezometer is switched off.
  bool HidePiezometer(qint32 Index) const;
};
