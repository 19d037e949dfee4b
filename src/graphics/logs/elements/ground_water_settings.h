/*
 * Gives typed access to numbered persistent items, so callers need not know the numbers. Plain
 * values pass through matching inline GetPV and SetPV calls that use the same number, without
 * range checks. Nested groups, the font and the lines have getters only; they are created by
 * InitProperties and changed in place through the returned pointer. TVClass_GWater is the root
 * from which the three groups are reached.
 */
#pragma once
// The settings tree of a ground-water column: the source of the water levels, their
// texts and their symbols and ticks.

#include <QString>
#include <QtGlobal>

#include "framework/persistent/tv_vardok.h"

// Forward declarations are enough because these classes appear only as pointers here; code that
// uses the objects must include their headers.
class TVClass_Font;
class TVClass_Line;

// Holds a source string and an object index, two independent items: setting one leaves the other
// as it was.
class TVClass_GWaterSource : public TV_Vardok {
  VARDOK_CLASS(TVClass_GWaterSource, TV_Vardok)

 public:
  void InitProperties() override;
  void InitHelp() override { SetHelpClassID(34); }
  QString GetUserClassName() const override { return GetMsgText(3141); }
  qint32 GetImageIndex() const override { return 25; }
  quint16 GetClassChangeMsg() const override { return 203; }

  QString DataSource() const { return GetPVString(1); }
  void SetDataSource(const QString& V) { SetPVString(1, V); }
  quint16 MFrameObjIndex() const { return GetPVWord16(2); }
  // Takes any value from 0 to 65535 unchecked, although InitProperties starts the index at 1.
  void SetMFrameObjIndex(quint16 V) { SetPVWord16(2, V); }
};

// The three text switches for depth, data and extended data are independent; DrawAText() combines
// them, so a new kind of text has to be added there too.
class TVClass_GWaterTextOptions : public TV_Vardok {
  VARDOK_CLASS(TVClass_GWaterTextOptions, TV_Vardok)

 public:
  void InitProperties() override;
  void InitHelp() override { SetHelpClassID(35); }
  QString GetUserClassName() const override { return GetMsgText(1118); }
  qint32 GetImageIndex() const override { return 21; }
  // The only class here that returns 202; the other three return 203, so the values must not be
  // merged into one.
  quint16 GetClassChangeMsg() const override { return 202; }
  // A font may be pasted into it; a pasted font replaces the text font.
  void GetClipboardInfo(TV_VardokClass ClipboardClass, TTV_ClipboardInfo& ClipboardInfo) override;
  void ExecutePasteFromClipboard(const TV_Vardok* ClipClass, TClipInsertOption InsertOption) override;

  bool DrawDepth() const { return GetPVBoolean(1); }
  void SetDrawDepth(bool V) { SetPVBoolean(1, V); }
  bool AbsoluteDepth() const { return GetPVBoolean(2); }
  void SetAbsoluteDepth(bool V) { SetPVBoolean(2, V); }
  quint8 Decimals() const { return GetPVByte(3); }
  // Stores any byte as given; a sensible limit is up to the caller. InitProperties starts with 2
  // decimals.
  void SetDecimals(quint8 V) { SetPVByte(3, V); }
  bool DrawData() const { return GetPVBoolean(4); }
  void SetDrawData(bool V) { SetPVBoolean(4, V); }
  bool DrawDataExt() const { return GetPVBoolean(5); }
  void SetDrawDataExt(bool V) { SetPVBoolean(5, V); }
  TVClass_Font* Schriftart() const;
  bool UseObjectAngle() const { return GetPVBoolean(7); }
  void SetUseObjectAngle(bool V) { SetPVBoolean(7, V); }
  // A switch of its own: setting it does not change AbsoluteDepth, so readers have to look at
  // both.
  bool DepthAndAbsolute() const { return GetPVBoolean(8); }
  void SetDepthAndAbsolute(bool V) { SetPVBoolean(8, V); }

  // Some text is written: depth, data or extended data.
  bool DrawAText() const { return DrawDepth() || DrawData() || DrawDataExt(); }
};

// Switches for symbols and ticks stand beside the line objects that style them; turning a switch
// off leaves its line settings in place.
class TVClass_GWaterGraphicOptions : public TV_Vardok {
  VARDOK_CLASS(TVClass_GWaterGraphicOptions, TV_Vardok)

 public:
  void InitProperties() override;
  // Defined in the .cpp because it also sets topics on the two lines, for which the full
  // TVClass_Line type is needed.
  void InitHelp() override;
  QString GetUserClassName() const override { return GetMsgText(3240); }
  qint32 GetImageIndex() const override { return 79; }
  quint16 GetClassChangeMsg() const override { return 203; }

  bool DrawTicks() const { return GetPVBoolean(1); }
  void SetDrawTicks(bool V) { SetPVBoolean(1, V); }
  bool AutoXWide() const { return GetPVBoolean(2); }
  void SetAutoXWide(bool V) { SetPVBoolean(2, V); }
  TVClass_Line* Symbols() const;
  TVClass_Line* Ticks() const;
  bool DrawSymbol() const { return GetPVBoolean(5); }
  void SetDrawSymbol(bool V) { SetPVBoolean(5, V); }
  bool DrawToLeft() const { return GetPVBoolean(6); }
  void SetDrawToLeft(bool V) { SetPVBoolean(6, V); }
  bool SymbolColorFromDictionary() const { return GetPVBoolean(7); }
  void SetSymbolColorFromDictionary(bool V) { SetPVBoolean(7, V); }
  bool TickColorFromDictionary() const { return GetPVBoolean(8); }
  void SetTickColorFromDictionary(bool V) { SetPVBoolean(8, V); }
  bool TextColorFromDictionary() const { return GetPVBoolean(9); }
  void SetTextColorFromDictionary(bool V) { SetPVBoolean(9, V); }
  // Language of the dictionary texts; 0: the element's or the object's.
  quint8 Language() const { return GetPVByte(10); }
  void SetLanguage(quint8 V) { SetPVByte(10, V); }
  bool ShowInLegend() const { return GetPVBoolean(11); }
  void SetShowInLegend(bool V) { SetPVBoolean(11, V); }
};

// Has no plain values of its own; it only groups the three parts.
class TVClass_GWater : public TV_Vardok {
  VARDOK_CLASS(TVClass_GWater, TV_Vardok)

 public:
  void InitProperties() override;
  void InitHelp() override { SetHelpClassID(62); }
  QString GetUserClassName() const override { return GetMsgText(2494); }
  qint32 GetImageIndex() const override { return 33; }
  quint16 GetClassChangeMsg() const override { return 203; }

  TVClass_GWaterSource* GWaterDataSource() const;
  TVClass_GWaterTextOptions* TextOptions() const;
  TVClass_GWaterGraphicOptions* GraphicOptions() const;
};
