#pragma once
// One plotted parameter of a chart or time line: the formula that computes it from
// measurement data, its title in several languages, the sides its axis is drawn on,
// category options and the drawing of box plots. Its place in the chart tree is
// asked by class id, so that it sits below the chart library.

#include <QString>
#include <QStringList>

#include "framework/persistent/tv_vardok.h"

class TVClass_DataSeqSymbol;
class TVClass_LocalizeStrings;
class TVClass_SignOutLine;

// Titles kept twice: a stored text (property AStored) and its translations (the localized
// list ALocal). The reader prefers the interface language's translation; the writer
// stores both; after loading, a stored text fills a still empty list.
QString LocalizedText(const TV_Vardok& AObject, qint32 AStored, qint32 ALocal);
void SetLocalizedText(TV_Vardok& AObject, qint32 AStored, qint32 ALocal, const QString& V);
void KeepStoredAsLocalized(TV_Vardok& AObject, qint32 AStored, qint32 ALocal);

class TVClass_ChartParameterOptions_Boxplot : public TV_Vardok {
  VARDOK_CLASS(TVClass_ChartParameterOptions_Boxplot, TV_Vardok)

 public:
  void InitProperties() override;

  TVClass_SignOutLine* SignOutLine() const;
  TVClass_DataSeqSymbol* DataSeqSymbol() const;
  qint32 WhiskerWidth() const { return GetPVInt32(3); }
  void SetWhiskerWidth(qint32 V) { SetPVInt32(3, V); }
};

class TVClass_VDChartParameter : public TV_Vardok {
  VARDOK_CLASS(TVClass_VDChartParameter, TV_Vardok)

 public:
  void InitProperties() override;
  // A title without localized texts becomes the current language's text.
  void AfterInitProperties() override;
  QString GetUserClassName() const override;
  qint32 GetImageIndex() const override { return 110; }
  quint16 GetClassChangeMsg() const override { return 203; }
  void* GetFrameInfoHandler() override { return GetParentGraphicElementar(); }

  QString Formula() const { return GetPVString(1); }
  void SetFormula(const QString& V) { SetPVString(1, V); }
  // The current language's text when localized titles exist, else property 2.
  QString Title() const;
  void SetTitle(const QString& V);
  bool DrawLeftBottom() const { return GetPVBoolean(3); }
  void SetDrawLeftBottom(bool V) { SetPVBoolean(3, V); }
  bool DrawRightTop() const { return GetPVBoolean(4); }
  void SetDrawRightTop(bool V) { SetPVBoolean(4, V); }
  bool RecordsBuildXCategories() const { return GetPVBoolean(5); }
  void SetRecordsBuildXCategories(bool V) { SetPVBoolean(5, V); }
  QString CategoriesLabel() const { return GetPVString(6); }
  void SetCategoriesLabel(const QString& V) { SetPVString(6, V); }
  QString DistanceFormula() const { return GetPVString(7); }
  void SetDistanceFormula(const QString& V) { SetPVString(7, V); }
  quint16 FontAngle() const { return GetPVWord16(8); }
  void SetFontAngle(quint16 V) { SetPVWord16(8, V); }
  QString TitleStiffLeft() const;
  void SetTitleStiffLeft(const QString& V);
  TVClass_ChartParameterOptions_Boxplot* ChartParameterOptions_Boxplot() const;
  TVClass_LocalizeStrings* Title_LocalizeStrings() const;
  TVClass_LocalizeStrings* TitleStiffLeft_LocalizeStrings() const;

  // Adds the measurement data types the formula (and the category labels) use, each once.
  void GetUsedDatTypes(QStringList& List) const;
  // Adds the data sequences the formula names, each once.
  void GetDataSequenceNames(QStringList& List) const;

  bool IsXAxis() const;
  bool IsYAxis() const;
  bool IsXYChartXAxis() const;
  bool IsCircle() const;
  bool IsHistogram() const;
  bool IsBoxplot() const;
  bool HasAxisDrawOption() const { return IsXAxis() || IsYAxis(); }

 private:
  bool IsAxisOfIdent(quint8 AIdent) const;
};
