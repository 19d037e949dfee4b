#pragma once
// Selectors and pre-selections: a selector is a named row filter in the table
// model's selection language with at most one parameter placeholder, whose value
// is stored with it; a pre-selection is a named, ordered list of selectors.
//
// The placeholder's value enters the expression only as a literal: texts and dates
// quoted (inner quotes doubled), numbers checked. A quick-view change from outside
// sets only the value of a parameter, never the expression.

#include <QString>
#include <QStringList>

#include "data/queries/query_types.h"
#include "framework/persistent/tv_vardok.h"

class TVClass_StringList;

class TVClass_Selector : public TV_Vardok {
  VARDOK_CLASS(TVClass_Selector, TV_Vardok)
  VARDOK_FIXED_DECLARATIONS(TVClass_Selector)

 public:
  void InitProperties() override;
  void InitHelp() override;
  QString GetUserClassName() const override;
  qint32 GetImageIndex() const override { return 119; }
  quint16 GetClassChangeMsg() const override { return 203; }
  QString GetClassKeyText() const override { return SelectorName(); }

  QString SelectorName() const { return GetPVString(1); }
  void SetSelectorName(const QString& V) { SetPVString(1, V); }
  QString SelectionObject() const { return GetPVString(2); }
  void SetSelectionObject(const QString& V) { SetPVString(2, V); }
  QString ExpressionMacro() const { return GetPVString(3); }
  void SetExpressionMacro(const QString& V) { SetPVString(3, V); }
  quint32 Options() const { return GetPVWord32(4); }
  void SetOptions(quint32 V) { SetPVWord32(4, V); }
  QString SelectorDefaultParam() const { return GetPVString(5); }
  void SetSelectorDefaultParam(const QString& V) { SetPVString(5, V); }
  bool AllowQuickConfig() const { return GetPVBoolean(6); }
  void SetAllowQuickConfig(bool V) { SetPVBoolean(6, V); }
  QString SelectorDictionary() const { return GetPVString(7); }
  void SetSelectorDictionary(const QString& V) { SetPVString(7, V); }

  TSelectorParamType ParamType() const;
  bool HasParam() const { return ParamType() != tspt_without; }
  // The expression with the placeholder replaced by the value's literal. A numeric
  // value that is no number raises EVardokError.
  QString GetExpression() const;
  QString Expression() const { return GetExpression(); }
  bool UndefinedObject() const;
  bool IsDataTypeSelection() const;
  bool ContainsHasAny() const;
  bool ContainsHasLoop() const;
  double ParamAsDate() const;
  void SetParamAsDate(double V);
  double ParamAsNumber() const;
  void SetParamAsNumber(double V);
  QString GetParamFrameText() const;
  // Whether the global registration has the dictionary loaded (case ignored).
  bool HasDictionary() const;
  // Whether a value fits the parameter's kind (numbers, dates "yyyymmdd").
  bool ParamValueFits(const QString& AValue) const;
};

class TVClass_Selectors : public TV_Vardok {
  VARDOK_CLASS(TVClass_Selectors, TV_Vardok)

 public:
  void InitProperties() override;
  void GetCollectionClassInfo(TCollectionOptions& CollectionOptions) const override;
  QString GetUserClassName() const override { return GetMsgText(3322); }
  qint32 GetImageIndex() const override { return 121; }
  quint16 GetClassChangeMsg() const override { return 203; }

  TVClass_Selector* Selector(qint32 Index) const;
  TVClass_Selector* AddSelector();
};

class TVClass_PreSelection : public TV_Vardok {
  VARDOK_CLASS(TVClass_PreSelection, TV_Vardok)

 public:
  void InitProperties() override;
  QString GetUserClassName() const override;
  qint32 GetImageIndex() const override { return 119; }
  quint16 GetClassChangeMsg() const override { return 203; }
  QString GetClassKeyText() const override { return SelectionName(); }

  TVClass_Selectors* Selectors() const { return GetObjectAs<TVClass_Selectors>(1); }
  QString SelectionName() const { return GetPVString(2); }
  void SetSelectionName(const QString& V) { SetPVString(2, V); }

  // With AList the names of all quick-view selectors (each with its selector).
  bool HasQVSelectors(QStringList* AList = nullptr, QList<TVClass_Selector*>* AObjects = nullptr) const;
  // A value for the quick-view selectors of the name. Only selectors with a
  // parameter take it, and only when it fits the parameter's kind; true when one did.
  bool HasChangedQVSelectors(const QString& ASelectorName, const QString& AValue);
  void AddSelectorsToList(QStringList& AList) const;
  TVClass_Selector* GetLOOPSelection(TVClass_StringList* AList) const;
  void SetLOOPSelection(const QString& ALine);
  bool HasRelatedSelection(const QString& ARelationName) const;
};

class TVClass_PreSelections : public TV_Vardok {
  VARDOK_CLASS(TVClass_PreSelections, TV_Vardok)

 public:
  void InitProperties() override;
  void GetCollectionClassInfo(TCollectionOptions& CollectionOptions) const override;
  QString GetUserClassName() const override { return GetMsgText(3322); }
  quint16 GetClassChangeMsg() const override { return 203; }

  TVClass_PreSelection* PreSelection(qint32 Index) const;
  TVClass_PreSelection* AddPreSelection();
};
