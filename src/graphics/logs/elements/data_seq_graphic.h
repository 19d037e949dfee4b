#pragma once
// How one data-sequence series is drawn: as a curve, bars, a table of values,
// symbols or curve with symbols, with an optional value table beside it, peak
// values, a link to a second data sequence and, for symbols, an angle parameter.

#include <QString>
#include <QtGlobal>

#include "graphics/logs/data_seq_types.h"
#include "graphics/logs/data_seq_symbol.h"
#include "graphics/logs/value_axis.h"
#include "drawing/font.h"
#include "drawing/line.h"
#include "drawing/sign_outline.h"
#include "framework/persistent/tv_vardok.h"

class TVClass_DataSeqParam;

enum TColorLegendType : quint8 { tclt_chart = 0, tclt_serie = 1 };

// The font-taking clipboard of the caption, depth-axis text and peak values: a
// pasted font replaces the object's own font (then, with AResetSimple, its angle
// and alignment are reset); any other pasted object replaces the object.
void DataSeqFontClipboardInfo(TV_VardokClass ClipboardClass, TTV_ClipboardInfo& ClipboardInfo);
void DataSeqFontPaste(TV_Vardok* ASelf, TVClass_Font* AOwnFont, const TV_Vardok* ClipClass,
                      TClipInsertOption InsertOption, bool AResetSimple);

class TVClass_DataSeqCurveLegend : public TV_Vardok {
  VARDOK_CLASS(TVClass_DataSeqCurveLegend, TV_Vardok)

 public:
  void InitProperties() override;
  void* GetFrameInfoHandler() override { return GetParentGraphicElementar(); }

  bool UseLegend() const { return GetPVBoolean(1); }
  void SetUseLegend(bool V) { SetPVBoolean(1, V); }
  QString ChartName() const { return GetPVString(2); }
  void SetChartName(const QString& V) { SetPVString(2, V); }
  quint16 ChartSerie() const { return GetPVWord16(3); }
  void SetChartSerie(quint16 V) { SetPVWord16(3, V); }
  TColorLegendType ColorLegendType() const { return TColorLegendType(GetPVByte(4)); }
  void SetColorLegendType(TColorLegendType V) { SetPVByte(4, V); }
  QString DataSequenceParam() const { return GetPVString(5); }
  void SetDataSequenceParam(const QString& V) { SetPVString(5, V); }
};

class TVClass_DataSeqCurve : public TV_Vardok {
  VARDOK_CLASS(TVClass_DataSeqCurve, TV_Vardok)

 public:
  void InitProperties() override;
  void InitHelp() override;
  // Bar chart when the series draws bars, else curve.
  QString GetUserClassName() const override;
  qint32 GetImageIndex() const override;
  quint16 GetClassChangeMsg() const override { return 203; }

  bool CloseToAxis() const { return GetPVBoolean(1); }
  void SetCloseToAxis(bool V) { SetPVBoolean(1, V); }
  TVClass_SignOutLine* SignOutLine() const { return GetObjectAs<TVClass_SignOutLine>(2); }
  bool CutCurve() const { return GetPVBoolean(3); }
  void SetCutCurve(bool V) { SetPVBoolean(3, V); }
  double CutCurveDistance() const { return GetPVReal(4); }
  void SetCutCurveDistance(double V) { SetPVReal(4, V); }
  TVClass_DataSeqCurveLegend* CurveLegend() const { return GetObjectAs<TVClass_DataSeqCurveLegend>(5); }
};

class TVClass_DataSeqTable : public TV_Vardok {
  VARDOK_CLASS(TVClass_DataSeqTable, TV_Vardok)

 public:
  void InitProperties() override;
  void InitHelp() override { SetHelpClassID(1601); }
  // Values inside a symbol presentation, else table.
  QString GetUserClassName() const override;
  qint32 GetImageIndex() const override;
  quint16 GetClassChangeMsg() const override { return 202; }
  void* GetFrameInfoHandler() override { return GetParentGraphicElementar(); }

  bool DrawValues() const { return GetPVBoolean(1); }
  void SetDrawValues(bool V) { SetPVBoolean(1, V); }
  bool UseNullValues() const { return GetPVBoolean(2); }
  void SetUseNullValues(bool V) { SetPVBoolean(2, V); }
  bool InterpretValues() const { return GetPVBoolean(3); }
  void SetInterpretValues(bool V) { SetPVBoolean(3, V); }
  TVClass_Font* Schriftart() const { return GetObjectAs<TVClass_Font>(4); }
  TVClass_Line* Zwischenlinie() const { return GetObjectAs<TVClass_Line>(5); }
  qint16 TextOffsetX() const { return GetPVInt16(6); }
  void SetTextOffsetX(qint16 V) { SetPVInt16(6, V); }
  qint16 TextOffsetY() const { return GetPVInt16(7); }
  void SetTextOffsetY(qint16 V) { SetPVInt16(7, V); }
  quint8 VerticalTextAlign() const { return GetPVByte(8); }
  void SetVerticalTextAlign(quint8 V) { SetPVByte(8, V); }
  bool UseDecimals() const { return GetPVBoolean(9); }
  void SetUseDecimals(bool V) { SetPVBoolean(9, V); }
  quint8 Decimals() const { return GetPVByte(10); }
  void SetDecimals(quint8 V) { SetPVByte(10, V); }
  QString OptionalMacro() const { return GetPVString(11); }
  void SetOptionalMacro(const QString& V) { SetPVString(11, V); }

  // The series' values come from measurements or a query.
  bool OptionalMacroAllowed() const;
  // The enclosing series graphic draws symbols (with or without curve).
  bool InSymbolPresentation() const;
};

class TVClass_DataSeqPeakValues : public TV_Vardok {
  VARDOK_CLASS(TVClass_DataSeqPeakValues, TV_Vardok)

 public:
  void InitProperties() override;
  void InitHelp() override { SetHelpClassID(1603); }
  QString GetUserClassName() const override { return GetMsgText(3062); }
  qint32 GetImageIndex() const override { return 66; }
  quint16 GetClassChangeMsg() const override { return 202; }
  void GetClipboardInfo(TV_VardokClass ClipboardClass, TTV_ClipboardInfo& ClipboardInfo) override;
  void ExecutePasteFromClipboard(const TV_Vardok* ClipClass, TClipInsertOption InsertOption) override;

  bool DrawValues() const { return GetPVBoolean(1); }
  void SetDrawValues(bool V) { SetPVBoolean(1, V); }
  TVClass_Font* Schriftart() const { return GetObjectAs<TVClass_Font>(2); }
  TVClass_Line* Anstrich() const { return GetObjectAs<TVClass_Line>(3); }
};

class TVClass_DataSeqLink : public TV_Vardok {
  VARDOK_CLASS(TVClass_DataSeqLink, TV_Vardok)

 public:
  void InitProperties() override;
  void InitHelp() override;
  // Connect to data sequence inside a symbol presentation, else draw band.
  QString GetUserClassName() const override;
  qint32 GetImageIndex() const override;
  quint16 GetClassChangeMsg() const override { return 203; }

  bool UseLink() const { return GetPVBoolean(1); }
  void SetUseLink(bool V) { SetPVBoolean(1, V); }
  bool DrawValues() const { return GetPVBoolean(2); }
  void SetDrawValues(bool V) { SetPVBoolean(2, V); }
  TVClass_DataSeqParam* ParamDef() const;
  TVClass_Line* Line() const { return GetObjectAs<TVClass_Line>(4); }
  TVClass_Font* Schriftart() const { return GetObjectAs<TVClass_Font>(5); }
  quint8 AnzahlKomma() const { return GetPVByte(6); }
  void SetAnzahlKomma(quint8 V) { SetPVByte(6, V); }

  // On, with a parameter name that is not blank.
  bool HasUseFullLink() const;
  bool ShowDifferenzValues() const { return HasUseFullLink() && DrawValues(); }
};

class TVClass_DataSeqGraphic : public TV_Vardok {
  VARDOK_CLASS(TVClass_DataSeqGraphic, TV_Vardok)

 public:
  void InitProperties() override;
  void InitHelp() override { SetHelpClassID(1428); }
  QString GetUserClassName() const override { return GetMsgText(1152); }
  qint32 GetImageIndex() const override { return 56; }
  quint16 GetClassChangeMsg() const override { return 203; }

  TDataSeqDrawType DrawType() const { return TDataSeqDrawType(GetPVByte(1)); }
  void SetDrawType(TDataSeqDrawType V) { SetPVByte(1, V); }
  TVClass_DataSeqCurve* Curve() const { return GetObjectAs<TVClass_DataSeqCurve>(2); }
  TVClass_DataSeqTable* Tabelle() const { return GetObjectAs<TVClass_DataSeqTable>(3); }
  TVClass_DataSeqSymbol* Symbol() const { return GetObjectAs<TVClass_DataSeqSymbol>(4); }
  TVClass_DataSeqPeakValues* Ausreisser() const { return GetObjectAs<TVClass_DataSeqPeakValues>(5); }
  TVClass_DataSeqLink* Link() const { return GetObjectAs<TVClass_DataSeqLink>(6); }
  TVClass_AngleParam* AngleParam() const { return GetObjectAs<TVClass_AngleParam>(7); }

  // A value table drawn beside a curve or bars.
  bool DrawMiniTable() const;
  // Curves and bars draw the link as a band, symbols as connecting lines.
  bool LinkAsBand() const;
  bool IsSymbolPresentation() const { return DrawType() == dsqdt_symbols || DrawType() == dsqdt_CurveSymbols; }
};
