#pragma once
// The settings tree of a sample column: which samples (kinds, selection, depth
// fields), how they are drawn (graphic symbols or a table) and their texts. The
// source options are handed to the sample pictures of the prepared object.

#include <QString>
#include <QtGlobal>

#include "framework/persistent/tv_vardok.h"

class TVClass_Font;
class TVClass_Line;
class TVClass_LocalizeStrings;
class TVClass_TableSelection;

enum TSampleDrawType : quint8 { dsmpdt_graphic = 0, dsmpdt_table = 1 };
enum TSampleSymbolPosition : quint8 { dsmpsp_center = 0, dsmpsp_top = 1, dsmpsp_bottom = 2 };
enum TSampleTextMacroType : quint8 { dstmt_default = 0, dstmt_user = 1 };

class TVClass_SampleSourceOptions : public TV_Vardok {
  VARDOK_CLASS(TVClass_SampleSourceOptions, TV_Vardok)

 public:
  void InitProperties() override;
  void InitHelp() override { SetHelpClassID(1152); }
  QString GetUserClassName() const override { return GetMsgText(3141); }
  qint32 GetImageIndex() const override { return 25; }
  quint16 GetClassChangeMsg() const override { return 203; }

  QString Probenarten() const { return GetPVString(1); }
  void SetProbenarten(const QString& V) { SetPVString(1, V); }
  // The listed kinds are left out instead.
  bool ProbenartenExl() const { return GetPVBoolean(2); }
  void SetProbenartenExl(bool V) { SetPVBoolean(2, V); }
  QString ProbenartenField() const { return GetPVString(3); }
  void SetProbenartenField(const QString& V) { SetPVString(3, V); }
  TVClass_TableSelection* Selection() const;
  quint16 MFrameObjIndex() const { return GetPVWord16(5); }
  void SetMFrameObjIndex(quint16 V) { SetPVWord16(5, V); }
  QString SampleBeginField() const { return GetPVString(6); }
  void SetSampleBeginField(const QString& V) { SetPVString(6, V); }
  QString SampleEndField() const { return GetPVString(7); }
  void SetSampleEndField(const QString& V) { SetPVString(7, V); }
};

class TVClass_SampleGraphic : public TV_Vardok {
  VARDOK_CLASS(TVClass_SampleGraphic, TV_Vardok)

 public:
  void InitProperties() override;

  // Translation type of the sample signs and symbols.
  quint8 SampleTRC() const { return GetPVByte(1); }
  void SetSampleTRC(quint8 V) { SetPVByte(1, V); }
  bool DrawColors() const { return GetPVBoolean(2); }
  void SetDrawColors(bool V) { SetPVBoolean(2, V); }
  bool DrawTicks() const { return GetPVBoolean(3); }
  void SetDrawTicks(bool V) { SetPVBoolean(3, V); }
  bool DrawIntervall() const { return GetPVBoolean(4); }
  void SetDrawIntervall(bool V) { SetPVBoolean(4, V); }
  // Symbol width; 0: no symbol.
  quint16 RectangleWidth() const { return GetPVWord16(5); }
  void SetRectangleWidth(quint16 V) { SetPVWord16(5, V); }
  quint16 RectangleHeight() const { return GetPVWord16(6); }
  void SetRectangleHeight(quint16 V) { SetPVWord16(6, V); }
  bool UseIntervallHeight() const { return GetPVBoolean(7); }
  void SetUseIntervallHeight(bool V) { SetPVBoolean(7, V); }
  QString SymbolField() const { return GetPVString(8); }
  void SetSymbolField(const QString& V) { SetPVString(8, V); }
  TSampleSymbolPosition SymbolPosition() const { return static_cast<TSampleSymbolPosition>(GetPVByte(9)); }
  void SetSymbolPosition(TSampleSymbolPosition V) { SetPVByte(9, V); }
  bool ShowInLegend() const { return GetPVBoolean(10); }
  void SetShowInLegend(bool V) { SetPVBoolean(10, V); }
};

class TVClass_SampleGraphicOptions : public TV_Vardok {
  VARDOK_CLASS(TVClass_SampleGraphicOptions, TV_Vardok)

 public:
  void InitProperties() override;
  void InitHelp() override;
  QString GetUserClassName() const override { return GetMsgText(3128); }
  qint32 GetImageIndex() const override { return 76; }
  quint16 GetClassChangeMsg() const override { return 203; }

  TVClass_SampleGraphic* SampleGraphic() const;
  TVClass_Line* SymbolLine() const;
  // Its colour also fills the sample rectangle.
  TVClass_Line* BottomTick() const;
  TVClass_Line* DepthTick() const;
};

class TVClass_SampleTable : public TV_Vardok {
  VARDOK_CLASS(TVClass_SampleTable, TV_Vardok)

 public:
  void InitProperties() override;
  void InitHelp() override { SetHelpClassID(1175); }
  QString GetUserClassName() const override { return GetMsgText(3129); }
  qint32 GetImageIndex() const override { return 71; }
  quint16 GetClassChangeMsg() const override { return 201; }

  TVClass_Line* Boundaries() const;
  TVClass_Line* Sides() const;
  TVClass_Line* Ticks() const;
};

class TVClass_SampleDrawType : public TV_Vardok {
  VARDOK_CLASS(TVClass_SampleDrawType, TV_Vardok)

 public:
  void InitProperties() override;
  void InitHelp() override { SetHelpClassID(1162); }
  QString GetUserClassName() const override { return GetMsgText(1152); }
  qint32 GetImageIndex() const override { return 27; }
  quint16 GetClassChangeMsg() const override { return 202; }
  // The settings of the form in use.
  void TreeViewUI_CreateChildNodes() override;

  TSampleDrawType DrawType() const { return static_cast<TSampleDrawType>(GetPVByte(1)); }
  void SetDrawType(TSampleDrawType V) { SetPVByte(1, V); }
  // The element is widened, never narrowed, to the width its texts need.
  bool AutoXWide() const { return GetPVBoolean(2); }
  void SetAutoXWide(bool V) { SetPVBoolean(2, V); }
  TVClass_SampleGraphicOptions* SampleGraphicOptions() const;
  TVClass_SampleTable* SampleTable() const;
};

class TVClass_SampleTextOptions : public TV_Vardok {
  VARDOK_CLASS(TVClass_SampleTextOptions, TV_Vardok)

 public:
  void InitProperties() override;

  quint8 TextTRC() const { return GetPVByte(1); }
  void SetTextTRC(quint8 V) { SetPVByte(1, V); }
  bool DrawData() const { return GetPVBoolean(2); }
  void SetDrawData(bool V) { SetPVBoolean(2, V); }
  quint8 TextAlignTRC() const { return GetPVByte(3); }
  void SetTextAlignTRC(quint8 V) { SetPVByte(3, V); }
  // Stored only.
  bool AllowOverlapping() const { return GetPVBoolean(4); }
  void SetAllowOverlapping(bool V) { SetPVBoolean(4, V); }
};

class TVClass_SampleTextMacro : public TV_Vardok {
  VARDOK_CLASS(TVClass_SampleTextMacro, TV_Vardok)

 public:
  void InitProperties() override;
  // A macro stored before the translations existed becomes the interface language's text.
  void AfterInitProperties() override;
  void InitHelp() override { SetHelpClassID(1172); }
  QString GetUserClassName() const override { return GetMsgText(1142); }
  qint32 GetImageIndex() const override { return 50; }
  quint16 GetClassChangeMsg() const override { return 203; }
  void* GetFrameInfoHandler() override { return GetParentGraphicElementar(); }

  TSampleTextMacroType TextType() const { return static_cast<TSampleTextMacroType>(GetPVByte(1)); }
  void SetTextType(TSampleTextMacroType V) { SetPVByte(1, V); }
  // The interface language's text when there are translations, else property 2.
  QString TextMacro() const;
  // Stored in property 2 and as the interface language's translation.
  void SetTextMacro(const QString& V);
  TVClass_LocalizeStrings* TextMacro_LocalizeStrings() const;
};

class TVClass_SampleText : public TV_Vardok {
  VARDOK_CLASS(TVClass_SampleText, TV_Vardok)

 public:
  void InitProperties() override;
  // A macro read from 8-bit texts is decoded in the character set of the text font.
  void AfterInitProperties() override;
  void InitHelp() override;
  QString GetUserClassName() const override { return GetMsgText(1118); }
  qint32 GetImageIndex() const override { return 21; }
  quint16 GetClassChangeMsg() const override { return 203; }

  TVClass_SampleTextOptions* SampleTextOptions() const;
  TVClass_SampleTextMacro* SampleTextMacro() const;
  TVClass_Font* Schriftart() const;
};

class TVClass_Samples : public TV_Vardok {
  VARDOK_CLASS(TVClass_Samples, TV_Vardok)

 public:
  void InitProperties() override;
  void InitHelp() override { SetHelpClassID(1158); }
  QString GetUserClassName() const override { return GetMsgText(2494); }
  qint32 GetImageIndex() const override { return 33; }
  quint16 GetClassChangeMsg() const override { return 203; }
  // The enclosing graphic's scale first, then the children.
  void TreeViewUI_CreateChildNodes() override;

  TVClass_SampleSourceOptions* SampleSourceOptions() const;
  TVClass_SampleDrawType* SampleDrawType() const;
  TVClass_SampleText* SampleText() const;
  // The sign and symbol libraries of the samples' translation type; errors are ignored.
  void LoadSgnSymTabs();
};
