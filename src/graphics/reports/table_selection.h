#pragma once
// TVClass_TableSelection: an optional selection over the rows of a table, kept as
// an expression macro with a named selector parameter. So far its stored values,
// so that the settings holding it (sample sources) load and store it.

#include <QString>

#include "model/framework/tv_vardok.h"

class TVClass_TableSelection : public TV_Vardok {
  VARDOK_CLASS(TVClass_TableSelection, TV_Vardok)

 public:
  void InitProperties() override;

  QString ExpressionMacro() const { return GetPVString(1); }
  void SetExpressionMacro(const QString& V) { SetPVString(1, V); }
  QString SelectionName() const { return GetPVString(2); }
  void SetSelectionName(const QString& V) { SetPVString(2, V); }
  QString SelectorDefaultParam() const { return GetPVString(3); }
  void SetSelectorDefaultParam(const QString& V) { SetPVString(3, V); }
  bool AllowQuickConfig() const { return GetPVBoolean(4); }
  void SetAllowQuickConfig(bool V) { SetPVBoolean(4, V); }
};
