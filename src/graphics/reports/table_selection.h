#pragma once
// TVClass_TableSelection: an optional selection over the rows of a table, kept as
// an expression macro with at most one parameter placeholder ("%STRINGPARAM",
// "%NUMERICPARAM" or "%DATEPARAM"), so that the parameter can change without editing
// the expression, also from a quick view. So far its stored values, the expression
// with its parameter and the quick-view answers.

#include <QString>
#include <QStringList>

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

  // The placeholder kind of the expression: 2 numeric, else 1 string, else 3 date, else 0.
  quint8 ParamType() const;
  bool HasParam() const { return ParamType() != 0; }
  // The expression with its placeholder replaced by the parameter: texts and dates
  // quoted, numbers checked (a parameter that is no number raises).
  QString Expression() const;
  QString GetExpression() const { return Expression(); }
  // Offered in the quick view: the selection name is added to AList when one is given.
  bool HasQVSelector(QStringList* AList) const;
  // A quick-view value for the selection of that name (ignoring case): the parameter,
  // or the whole expression when it has no placeholder.
  bool HasChangedQVSelector(const QString& ASelectorName, const QString& ASelectorParam);
};
