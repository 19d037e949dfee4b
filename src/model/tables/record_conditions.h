#pragma once
// Record conditions: one-line logical expressions over the fields of one row
// ("$DEPTHTO$ > 10 and $STRAT$ INTREE (q, t)") or over one cell text. The special
// operators INTREE, HAS, LIKE, =NULL and <>NULL are cut out at compilation and
// the rest is the formula language of formula_tree.h.
//
// A condition is compiled once: special operators and field operands become
// typed operands of a formula program, built on the first evaluation and kept
// with the operand list. Each row then only supplies its values; a row value
// never becomes formula text, so a quote in a value compares as part of the value.
// An empty field value of a row is the one exception: it is the fixed text
// "(1=0) and 0", read with the language's precedence, so "$A$ = 'B' or $D$ > 5"
// is false for an empty D (and and or bind equally, from the left).

#include <QChar>
#include <QString>
#include <QStringList>
#include <QtGlobal>
#include <functional>
#include <memory>
#include <vector>

#include "model/tables/field_def.h"
#include "model/tables/formula_tree.h"

class TVClass_FieldDefs;
class TVClass_Record;

enum Tint_OpParamType : quint8 { opt_FieldValue, opt_InTree, opt_Like, opt_Has, opt_IsNULL, opt_IsNotNULL };

// One operand or special operator of a compiled condition.
struct int_OpParam {
  Tint_OpParamType OpType = opt_FieldValue;
  // "$" + name + "$" for a field operand as written; "$§OPCODE_<n>$" for a special operator.
  QString OpName;
  bool OpNot = false;
  // Index in the field definitions, 0 for the cell-text operand, -1 for an unknown field.
  qint32 FldIndex = -1;
  TVardokFieldType FldType = vardft_Unknown;
  // LIKE: the mask.
  QString OpValue;
  // INTREE: the codes of the listed tree nodes and all nodes below them, sorted;
  // absent when the field is unknown.
  std::unique_ptr<QStringList> TreeCodes;
  // HAS: the listed entries.
  std::unique_ptr<QStringList> OpCodeList;
};

// The operand list of a compiled condition, with the formula program built from it.
class TRecordConditionOperands {
 public:
  TRecordConditionOperands();
  ~TRecordConditionOperands();
  TRecordConditionOperands(const TRecordConditionOperands&) = delete;
  TRecordConditionOperands& operator=(const TRecordConditionOperands&) = delete;

  qint32 Count() const { return static_cast<qint32>(FItems.size()); }
  int_OpParam* Item(qint32 i) const { return FItems[i].get(); }
  void Add(std::unique_ptr<int_OpParam> AItem);
  void Clear();

  struct TProgram;
  // The program of a compiled text, built once per text.
  TProgram& ProgramFor(const QString& ACompiled);

 private:
  std::vector<std::unique_ptr<int_OpParam>> FItems;
  std::unique_ptr<TProgram> FProgram;
};

// The hook through which the dictionaries answer INTREE: the codes of the listed
// tree nodes and of all nodes below them in the loaded dictionary of that
// descriptor. False when no such dictionary with a code tree is loaded.
using TRecordConditionTreeCodesHook =
    std::function<bool(const QString& ADictionary, const QStringList& AEntries, QStringList& ACodes)>;
void SetRecordConditionTreeCodesHook(TRecordConditionTreeCodesHook AHook);

QString CompileRecordCondition(const TVClass_FieldDefs* FieldDefs, TVardokFieldType ACellFieldType,
                               const QString& ACondition, TRecordConditionOperands& AOperands);

// Raises what the formula language raises (std::runtime_error with the build or
// calculation error text, EFormulaMathError) when the condition carries no
// OnError part. AReduced, when given, receives the condition with the values
// written in as literals (for messages); read in the formula language it gives
// the result returned, as long as no text value holds a quote.
bool EvaluateCompiledCondition(const QString& ACompiled, TRecordConditionOperands& AOperands,
                               const TVClass_Record* ARecord, const QString& ACellText,
                               QString* AReduced, bool AEmptyCellAsBlank, bool AAbortOnUnknownField,
                               bool& AUnknownOrEmpty, QChar MultiJoker = u'%', QChar SingleJoker = u'_');

// False for an empty cell text or condition and on any error.
bool EvaluateValueCondition(const QString& ACellText, const QString& ACondition,
                            TVardokFieldType ACellFieldType, bool AEmptyCellAsBlank,
                            QChar MultiJoker = u'%', QChar SingleJoker = u'_');
// False for an empty condition, a missing row or definitions, and on any error.
bool EvaluateRecordConditionExt(const QString& ACondition, const TVClass_Record* ARecord,
                                const TVClass_FieldDefs* AFieldDefs, bool AEmptyCellAsBlank,
                                bool& AUnknownOrEmpty, QChar MultiJoker = u'%', QChar SingleJoker = u'_');
// EvaluateRecordConditionExt, and false whenever a field was unknown or a tested value empty.
bool EvaluateRecordCondition(const QString& ACondition, const TVClass_Record* ARecord,
                             const TVClass_FieldDefs* AFieldDefs);
