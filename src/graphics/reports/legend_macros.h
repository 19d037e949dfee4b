#pragma once
// The legend macros of a chart or data-sequence series: macro texts whose expanded
// form (the run-time LegendText) becomes the series' legend entry; and the legend text
// a report column contributes.

#include <QString>

#include "framework/persistent/tv_vardok.h"

class TVClass_LocalizeStrings;

class TVClass_LegendMacro : public TV_Vardok {
  VARDOK_CLASS(TVClass_LegendMacro, TV_Vardok)

 public:
  void InitProperties() override;
  void AfterInitProperties() override;
  QString GetUserClassName() const override;
  qint32 GetImageIndex() const override { return 50; }
  quint16 GetClassChangeMsg() const override { return 203; }

  // The macro in the interface language when the language list holds one.
  QString Macro() const;
  void SetMacro(const QString& V);
  TVClass_LocalizeStrings* Macro_LocalizeStrings() const;
  QString GetMacro() const { return Macro(); }
  // The language the macros are translated in; 0 for the current translation language.
  quint8 Translation() const { return GetPVByte(2); }
  void SetTranslation(quint8 V) { SetPVByte(2, V); }

  // The expanded text of the current drawing.
  QString LegendText;
};

class TVClass_LegendMacros : public TV_Vardok {
  VARDOK_CLASS(TVClass_LegendMacros, TV_Vardok)

 public:
  void InitProperties() override;
  QString GetUserClassName() const override;
  qint32 GetImageIndex() const override { return 50; }
  quint16 GetClassChangeMsg() const override { return 203; }
  void GetCollectionClassInfo(TCollectionOptions& CollectionOptions) const override;

  TVClass_LegendMacro* Item(qint32 AIndex) const;
  TVClass_LegendMacro* AddMacro(const QString& AMacro);
  // The legend text of the first macro; empty without macros.
  QString GetMasterLegendText() const;
  // The macro of the first entry; empty without macros.
  QString GetMasterLegendMacro() const;
  void ResetLegendTexts();
  // "?" for an index outside the list.
  QString GetLegendText(qint32 AIndex) const;
};

// The legend entry of a report column.
class TVClass_ReportColLegendText : public TV_Vardok {
  VARDOK_CLASS(TVClass_ReportColLegendText, TV_Vardok)

 public:
  void InitProperties() override;
  void AfterInitProperties() override;
  QString GetUserClassName() const override;
  qint32 GetImageIndex() const override { return 21; }

  // Shown even when the column was removed as empty.
  bool ShowAlways() const { return GetPVBoolean(1); }
  void SetShowAlways(bool V) { SetPVBoolean(1, V); }
  QString LegendText() const;
  void SetLegendText(const QString& V);
  TVClass_LocalizeStrings* LegendText_LocalizeStrings() const;
};

// A text kept twice, as plain property APlain and in the language list: read in the
// interface language when the list holds a text, else the plain one.
QString ReadLocalizedPair(const TV_Vardok& AOwner, qint32 APlain, const TVClass_LocalizeStrings* AList);
// Stores the plain property and the interface language's list entry.
void WriteLocalizedPair(TV_Vardok& AOwner, qint32 APlain, TVClass_LocalizeStrings* AList, const QString& AText);
// After loading: a plain text goes into an empty list under the interface language.
void MigrateLocalizedPair(const TV_Vardok& AOwner, qint32 APlain, TVClass_LocalizeStrings* AList);
