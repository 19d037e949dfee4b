#pragma once
// The legend macros of a chart or data-sequence series: macro texts whose expanded
// form (the run-time LegendText) becomes the series' legend entry.

#include <QString>

#include "model/framework/tv_vardok.h"

class TVClass_LegendMacro : public TV_Vardok {
  VARDOK_CLASS(TVClass_LegendMacro, TV_Vardok)

 public:
  void InitProperties() override;

  QString Macro() const { return GetPVString(1); }
  void SetMacro(const QString& V) { SetPVString(1, V); }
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
  void GetCollectionClassInfo(TCollectionOptions& CollectionOptions) const override;

  TVClass_LegendMacro* Item(qint32 AIndex) const;
  TVClass_LegendMacro* AddMacro(const QString& AMacro);
  // The legend text of the first macro; empty without macros.
  QString GetMasterLegendText() const;
  void ResetLegendTexts();
  // "?" for an index outside the list.
  QString GetLegendText(qint32 AIndex) const;
};
