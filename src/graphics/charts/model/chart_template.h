#pragma once
// The chart's template (frame, grid and text options), its design (user polylines,
// texts and symbols placed in the chart world, the polylines also classifying
// points), the point labels and the line connection of a series.

#include <QString>
#include <QStringList>

#include "framework/persistent/tv_vardok.h"

class TVClass_Font;
class TVClass_Line;
class TVClass_LocalizeStrings;
class TVClass_PolyCurve;
class TVClass_TextDrawOption;
class TVClass_TickLine;
class TVClass_UserPolyLine;
class TVClass_UserPolyLines;
class TVClass_UserSymbols;
class TVClass_UserTexts;
class TVClass_VDChartSerie;
class TSVO_DataSeqPics;
class TVClass_Table;

class TVClass_VDChartTemplate : public TV_Vardok {
  VARDOK_CLASS(TVClass_VDChartTemplate, TV_Vardok)

 public:
  void InitProperties() override;
  QString GetUserClassName() const override { return GetMsgText(3312); }
  qint32 GetImageIndex() const override { return 116; }
  quint16 GetClassChangeMsg() const override { return 202; }

  TVClass_TextDrawOption* GetLabels() const;
  TVClass_TextDrawOption* GetParameters() const;
  TVClass_Line* GetContour() const;
  TVClass_Line* GetMainDivisions() const;
  TVClass_Line* GetHelpDivisions() const;
  bool BackGroundOpaque() const { return GetPVBoolean(6); }
  void SetBackGroundOpaque(bool V) { SetPVBoolean(6, V); }
  TVClass_Line* GetMainOuterLine() const;
  TVClass_Line* GetHelpOuterLine() const;
};

class TVClass_VDChartDesign : public TV_Vardok {
  VARDOK_CLASS(TVClass_VDChartDesign, TV_Vardok)

 public:
  void InitProperties() override;
  QString GetUserClassName() const override { return GetMsgText(3456); }
  qint32 GetImageIndex() const override { return 148; }
  quint16 GetClassChangeMsg() const override { return 202; }

  bool DrawPolys() const { return GetPVBoolean(1); }
  void SetDrawPolys(bool V) { SetPVBoolean(1, V); }
  TVClass_UserPolyLines* GetUserPolyLines() const;
  bool DrawTexts() const { return GetPVBoolean(3); }
  void SetDrawTexts(bool V) { SetPVBoolean(3, V); }
  TVClass_UserTexts* GetUserTexts() const;
  bool DrawSymbols() const { return GetPVBoolean(5); }
  void SetDrawSymbols(bool V) { SetPVBoolean(5, V); }
  TVClass_UserSymbols* GetUserSymbols() const;

  // The first polyline (list order) whose region holds the chart point, else the null
  // polyline; the regions must be prepared (PrepareRegions1000).
  TVClass_UserPolyLine* FindRegionPolyLine(double AX, double AY) const;
  // Colours the data-sequence pictures by the region of their chart point: the series'
  // point whose field 3 is the picture's bottom gives the point; the picture takes the
  // master colour of the containing polyline's sign. Nothing without polylines.
  void CalculateLegend(TVClass_VDChartSerie* ASerie, TSVO_DataSeqPics* ASONPics);
  // One record per point of the series into ADataS (field 3 the point's field 3, field
  // 4 the value of the containing polyline's formula after its "="), sorted by field 3.
  void CalculateDataSequence(TVClass_VDChartSerie* ASerie, TVClass_Table* ADataS);

 private:
  // The regions of the polylines for one calculation, freed on every way out.
  struct TRegions {
    explicit TRegions(TVClass_UserPolyLines* ALines);
    ~TRegions();
    TVClass_UserPolyLines* Lines;
  };
};

class TVClass_VDChartPointLabel : public TV_Vardok {
  VARDOK_CLASS(TVClass_VDChartPointLabel, TV_Vardok)

 public:
  void InitProperties() override;
  void AfterInitProperties() override;
  QString GetUserClassName() const override { return GetMsgText(3315); }
  qint32 GetImageIndex() const override { return 117; }
  quint16 GetClassChangeMsg() const override { return 203; }
  void* GetFrameInfoHandler() override { return GetParentGraphicElementar(); }

  bool DrawLabel() const { return GetPVBoolean(1); }
  void SetDrawLabel(bool V) { SetPVBoolean(1, V); }
  QString GetTextMacro() const;
  void SetTextMacro(const QString& V);
  TVClass_Font* GetFont() const;
  TVClass_TickLine* GetTickLine() const;
  TVClass_LocalizeStrings* GetTextMacro_LocalizeStrings() const;
  void GetUsedDatTypes(QStringList& List) const;
};

enum TVDChartLineConnectionType : quint8 { gdc_lct_direct = 0 };

class TVClass_VDChartLineConnection : public TV_Vardok {
  VARDOK_CLASS(TVClass_VDChartLineConnection, TV_Vardok)

 public:
  void InitProperties() override;
  QString GetUserClassName() const override { return GetMsgText(5840); }
  qint32 GetImageIndex() const override { return 125; }
  quint16 GetClassChangeMsg() const override { return 203; }
  void* GetFrameInfoHandler() override { return GetParentGraphicElementar(); }

  bool DrawConnection() const { return GetPVBoolean(1); }
  void SetDrawConnection(bool V) { SetPVBoolean(1, V); }
  QString SortField() const { return GetPVString(2); }
  void SetSortField(const QString& V) { SetPVString(2, V); }
  TVDChartLineConnectionType GetLineConnectionType() const { return TVDChartLineConnectionType(GetPVByte(3)); }
  void SetLineConnectionType(TVDChartLineConnectionType V) { SetPVByte(3, V); }
  TVClass_Line* GetLine() const;
  TVClass_PolyCurve* GetPolyCurve() const;
  bool ShowInLegend() const { return GetPVBoolean(6); }
  void SetShowInLegend(bool V) { SetPVBoolean(6, V); }
};
