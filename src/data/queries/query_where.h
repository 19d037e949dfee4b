#pragma once
// The where tree of a single query: branches (TVClass_VQOr) of conditions
// (TVClass_VQAnd). Conditions of a branch join with AND, branches with OR; the
// single query's AndTree flag swaps both joins. The tree writes the restriction
// text of a statement, or the same text with field names in "$" for the record
// conditions of the table model.
//
// Values that a run supplies for ":?" parameters reach the text only as SQL
// literals: SetFinalConditionValue formats them through the gateway's literal
// helpers; SetFinalConditionParam takes a literal the caller already made.

#include <QString>
#include <QStringList>
#include <functional>

#include "data/queries/query_types.h"
#include "framework/persistent/tv_vardok.h"

class TVDODatabase;
enum TVardokFieldType : quint8;

// The items of a bracketed list of literals such as ('A', 'B''C', 12): quoted texts
// (inner quotes doubled, given back unquoted) or bare words without blanks,
// brackets, commas or quotes. False for anything else (also for an empty list).
bool VQ_ParseInList(const QString& AText, QStringList& AValues);
// The list again, each item made a literal by ALiteral; EVardokError 5109 when
// AText is no such list, so nothing of it reaches a statement unchecked.
QString VQ_InListLiteral(const QString& AText, const std::function<QString(const QString&)>& ALiteral);

class TVClass_VQAnd : public TV_Vardok {
  VARDOK_CLASS(TVClass_VQAnd, TV_Vardok)
  VARDOK_FIXED_DECLARATIONS(TVClass_VQAnd)

 public:
  enum : quint8 {
    pidFieldName = 1,
    pidCondition = 2,
    pidDefaultValue = 3,
    pidParamRequired = 4,
    pidLastParamValue = 5,
    pidLastOperator = 6,
    pidAddDistanceValue = 7,
    pidDistanceValue = 8,
  };
  void InitProperties() override;
  void InitHelp() override { SetHelpClassID(6926); }
  void CreateRuntimeData() override;
  void AssignRuntime(const TV_Vardok* Source) override;
  QString GetUserClassName() const override;
  qint32 GetImageIndex() const override;
  quint16 GetClassChangeMsg() const override { return 306; }
  QString GetClassKeyText() const override { return GetUserClassName(); }

  QString FieldName() const { return GetPVString(pidFieldName); }
  void SetFieldName(const QString& V) { SetPVString(pidFieldName, V); }
  QString Condition() const { return GetPVString(pidCondition); }
  void SetCondition(const QString& V) { SetPVString(pidCondition, V); }
  QString DefaultValue() const { return GetPVString(pidDefaultValue); }
  void SetDefaultValue(const QString& V) { SetPVString(pidDefaultValue, V); }
  bool ParamRequired() const { return GetPVBoolean(pidParamRequired); }
  void SetParamRequired(bool V) { SetPVBoolean(pidParamRequired, V); }
  QString LastParamValue() const { return GetPVString(pidLastParamValue); }
  void SetLastParamValue(const QString& V) { SetPVString(pidLastParamValue, V); }
  QString LastOperator() const { return GetPVString(pidLastOperator); }
  bool AddDistanceValue() const { return GetPVBoolean(pidAddDistanceValue); }
  void SetAddDistanceValue(bool V) { SetPVBoolean(pidAddDistanceValue, V); }
  double DistanceValue() const { return GetPVReal(pidDistanceValue); }
  void SetDistanceValue(double V) { SetPVReal(pidDistanceValue, V); }

  bool IsDefined() const;
  bool IsParam() const;
  bool UseInWhere() const;
  bool UseExtendedSyntax() const;
  // The operand values of the condition (last bracket pair, else last quoted text).
  void GetCodeList(QStringList& AList) const;
  // S is an SQL literal (or a bracketed list of literals after IN), inserted as given.
  void SetFinalConditionParam(const QString& S);
  // The run's value of the parameter as a literal of the field's kind on the
  // database's product (numbers checked, dates rewritten, texts quoted), then
  // SetFinalConditionParam. After the operator IN the value is a bracketed list
  // (VQ_ParseInList) whose items each become a literal. Raises EVardokError for a value that does not fit.
  void SetFinalConditionValue(const QString& AValue, TVardokFieldType AFieldType,
                              const TVDODatabase& ADatabase);
  void SetFinalOperatorParam(const QString& S);
  // The text of the condition in a restriction (range or plain form).
  QString GetWhereText(TVQ_QueryBuildSQLOptions Options, bool FieldNamesInDollars) const;

  // Run-time members: never stored.
  QString RuntimeParam;
  QString FinalCondition;
  QString FinalOperator;
  // FinalCondition names bound parameters (":P0", ...) of the single query's
  // ParamBindValues; a distance condition then holds its whole range, the field as "%1".
  bool FinalConditionBound = false;
  void* DistanceEdit = nullptr;

 private:
  bool IsFirstInBranch() const;
  bool TreeIsAndTree() const;
};

class TVClass_VQAnds : public TV_Vardok {
  VARDOK_CLASS(TVClass_VQAnds, TV_Vardok)

 public:
  void InitProperties() override;
  void GetCollectionClassInfo(TCollectionOptions& CollectionOptions) const override;
  QString GetUserClassName() const override;
  quint16 GetClassChangeMsg() const override { return 306; }
  TVClass_VQAnd* And(qint32 Index) const;
};

class TVClass_VQOr : public TV_Vardok {
  VARDOK_CLASS(TVClass_VQOr, TV_Vardok)

 public:
  void InitProperties() override;
  void InitHelp() override;
  QString GetUserClassName() const override;
  qint32 GetImageIndex() const override;
  QString GetClassKeyText() const override { return GetUserClassName(); }

  TVClass_VQAnds* Ands() const { return GetObjectAs<TVClass_VQAnds>(1); }
  TVClass_VQAnd* AddAnd();
  TVClass_VQAnd* AddAnd(const QString& AFieldName, const QString& ACondition, bool ARequired);
  bool UseExtendedSyntax() const;
};

class TVClass_VQWhere : public TV_Vardok {
  VARDOK_CLASS(TVClass_VQWhere, TV_Vardok)

 public:
  void InitProperties() override;
  void InitHelp() override { SetHelpClassID(6920); }
  void GetCollectionClassInfo(TCollectionOptions& CollectionOptions) const override;
  QString GetUserClassName() const override;
  qint32 GetImageIndex() const override { return 92; }
  quint16 GetClassChangeMsg() const override { return 306; }

  TVClass_VQOr* Or(qint32 Index) const;
  TVClass_VQOr* AddOr();
  // Every condition in order, branch by branch.
  void ForEachAnd(const std::function<void(TVClass_VQAnd*)>& AProc) const;

  bool CheckFinalConditions();
  bool HasParams() const;
  bool HasEmptyParams() const;
  bool HasTable(const QString& ATableName) const;
  bool UseExtendedSyntax() const;
  void ClearParams();
  QString GetFieldList() const;
  void AddToSelectList(QStringList& AList) const;
  // The restriction text; empty when nothing restricts. A range condition whose
  // run-time value is not a decimal number raises EVardokError.
  QString GetWhereClausel(TVQ_QueryBuildSQLOptions Options, bool FieldNamesInDollars) const;
  // The AndTree flag of the nearest single query above; false without one.
  bool IsAndTree() const;
};
