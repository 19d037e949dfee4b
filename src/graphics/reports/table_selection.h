#pragma once
// TVClass_TableSelection: an optional selection over the rows of a table, kept as
// an expression macro with at most one parameter placeholder ("%STRINGPARAM",
// "%NUMERICPARAM" or "%DATEPARAM"), so that the parameter can change without editing
// the expression, also from a quick view. A run-time selector mirrors it for the
// quick-view panels.

#include <QString>
#include <QStringList>

#include <memory>

#include "data/queries/selectors.h"
#include "framework/persistent/tv_vardok.h"

class TVClass_TableSelection : public TV_Vardok {
  VARDOK_CLASS(TVClass_TableSelection, TV_Vardok)
  VARDOK_FIXED_DECLARATIONS(TVClass_TableSelection)

 public:
  void InitProperties() override;
  void CreateRuntimeData() override;
  void FreeRuntimeData() override;
  void AfterInitProperties() override;
  void AssignRuntime(const TV_Vardok* Source) override;
  QString GetUserClassName() const override;
  qint32 GetImageIndex() const override { return 120; }
  quint16 GetClassChangeMsg() const override { return 203; }

  QString ExpressionMacro() const { return GetPVString(1); }
  // Keeps the selector's expression in step.
  void SetExpressionMacro(const QString& V);
  QString SelectionName() const { return GetPVString(2); }
  void SetSelectionName(const QString& V) { SetPVString(2, V); }
  QString SelectorDefaultParam() const { return GetPVString(3); }
  void SetSelectorDefaultParam(const QString& V) { SetPVString(3, V); }
  bool AllowQuickConfig() const { return GetPVBoolean(4); }
  void SetAllowQuickConfig(bool V) { SetPVBoolean(4, V); }

  // The placeholder kind of the expression: 2 numeric, else 1 string, else 3 date, else 0.
  quint8 ParamType() const;
  bool HasParam() const { return ParamType() != 0; }
  // The expression with its placeholder replaced by the parameter: texts quoted with
  // inner quotes doubled, numbers checked and dates checked as "yyyymmdd" (a parameter
  // of the wrong form raises).
  QString Expression() const;
  QString GetExpression() const { return Expression(); }
  // The selector's parameter as a date (0 when invalid) or number (0 when none);
  // writing also stores the text as the parameter.
  double ParamAsDate() const;
  void SetParamAsDate(double V);
  double ParamAsNumber() const;
  void SetParamAsNumber(double V);
  QString GetParamFrameText() const;
  TVClass_Selector* Selector() const { return FSelector.get(); }
  void GetUsedDatTypes(QStringList& AList) const;
  void AddQueryFieldNames(QStringList& AList) const;
  // Offered in the quick view: the selection name is added to AList when one is given.
  bool HasQVSelector(QStringList* AList) const;
  // A quick-view value for the selection of that name (ignoring case): the parameter,
  // or the whole expression when it has no placeholder. A parameter that does not fit
  // its kind (number, "yyyymmdd" date) is refused and nothing changes.
  bool HasChangedQVSelector(const QString& ASelectorName, const QString& ASelectorParam);

 private:
  std::unique_ptr<TVClass_Selector> FSelector;
};
