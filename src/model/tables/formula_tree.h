#pragma once
// TVardok_FormelTree: one-line expressions (numbers, texts, truth values) built into
// a node tree once and calculated any number of times. The node tree is the
// model's own (operator and function names as node texts, operands as children);
// beside it the build keeps a flat program of the same tree with every leaf
// already read, so a calculation walks no texts.
//
// Operands: a caller that evaluates one expression over many rows (record
// conditions, per-row defaults) hands the build a list of typed operands; a leaf
// "§<n>§" (n counting from 1) then stands for operand n, and each calculation
// reads the operand values from the caller. Values never become formula text, so
// a value cannot change what the expression means.
//
// Floating-point failures (overflow, an invalid operation, a division by zero
// inside a function) raise EFormulaMathError; every number a node yields is
// checked to be finite.

#include <QString>
#include <QStringList>
#include <QtGlobal>
#include <array>
#include <memory>
#include <stdexcept>
#include <unordered_map>
#include <vector>

#include "framework/persistent/node_tree.h"

enum FormulaType : quint8 { NumType, StringType, BoolType };

// A floating-point failure of a calculation.
class EFormulaMathError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// The value of one operand for one calculation. Empty: the comparisons it takes
// part in are false, and arithmetic on it stays empty.
struct TFormulaOperandValue {
  enum TKind : quint8 { ovEmpty, ovNumber, ovText, ovBool };
  TKind Kind = ovEmpty;
  double Number = 0;
  QString Text;  // ovText: the text without quotes

  static TFormulaOperandValue Empty() { return {}; }
  static TFormulaOperandValue Num(double V) { return {ovNumber, V, {}}; }
  static TFormulaOperandValue Str(const QString& V) { return {ovText, 0, V}; }
  static TFormulaOperandValue Bool(bool V) { return {ovBool, V ? 1.0 : 0.0, {}}; }
};

class TVardok_FormelTree : public TVClass_VardokTree {
  VARDOK_CLASS(TVardok_FormelTree, TVClass_VardokTree)

 public:
  static constexpr qint32 OpSlotCount = 14;

  void CreateRuntimeData() override;
  void FreeRuntimeData() override;

  // Fills OpName (slots 1 to 14).
  virtual void SetOpNames();
  void InitSpezFunctions();
  // False for an empty name or type string, a name with other than ASCII letters or
  // types other than "z", "s" and "b".
  bool AddFunction(const QString& Name, const QString& Types);

  QString Expression() const { return FExpression; }
  void SetExpression(const QString& Value);
  // Builds with typed operands: a leaf "§n§" stands for operand n (1-based) of the
  // given result types.
  void SetExpression(const QString& Value, const std::vector<FormulaType>& OperandTypes);
  // Calculates without operands (an operand leaf reads as empty).
  void Calculate();
  // Calculates with one value per operand declared at the build.
  void Calculate(const std::vector<TFormulaOperandValue>& Operands);
  // Clears the calculation error, as a new expression does: a tree built once and
  // calculated for many rows starts each row without the last row's error.
  void ClearCalcError();

  qint32 BuildError() const { return FBuildError; }
  QString BuildErrorText() const { return FBuildErrorText; }
  FormulaType ExpressionType() const { return FExpressionType; }
  QString ResultString() const { return FResultString; }
  bool ResultBool() const { return FResultBool; }
  double ResultVal() const { return FResultVal; }
  qint32 CalcError() const { return FCalcError; }
  QString CalcErrorText() const { return FCalcErrorText; }

  // The registered functions: name, a blank and the type string.
  QStringList* FunctionList = nullptr;
  // Operator names by slot, index 1 to 14 (index 0 unused).
  std::array<QString, OpSlotCount + 1> OpName;

  // The operand leaf of operand n (1-based).
  static QString OperandLeaf(qint32 n);

  // One node of the flat program (public for the evaluator in the source file).
  struct TProgramNode {
    enum TKind : quint8 { pnNumber, pnText, pnOperand, pnOperator, pnFunction };
    TKind Kind = pnNumber;
    quint8 Slot = 0;       // operator slot 1..14, or function code
    qint32 Operand = -1;   // operand index (0-based)
    double Number = 0;     // leaf number as read
    QString Text;          // text literal without quotes
    qint32 First = -1;     // child indexes in the program, -1 when absent
    qint32 Second = -1;
    FormulaType ResultType = NumType;
  };

 private:
  void SetBuildError(qint32 ACode);
  void BuildNode(TVClass_VardokTreeNode* ANode, const QString& S);
  FormulaType CheckType(TVClass_VardokTreeNode* ANode);
  qint32 FindFunction(const QString& AName, bool ALast) const;
  qint32 FunctionArgCount(qint32 AEntry) const;
  bool SplitSearch(const QString& T, qint32& AStart, qint32& AIndex) const;
  qint32 CompileProgram(TVClass_VardokTreeNode* ANode);
  void Build(const QString& Value);

  QString FExpression;
  FormulaType FExpressionType = NumType;
  qint32 FBuildError = 0;
  QString FBuildErrorText;
  qint32 FCalcError = 0;
  QString FCalcErrorText;
  QString FResultString;
  bool FResultBool = false;
  double FResultVal = 0;

  std::vector<FormulaType> FOperandTypes;
  std::vector<TProgramNode> FProgram;
  qint32 FProgramRoot = -1;
  friend struct TFormelEvaluator;
};

// One-shot routines.
bool CalcFormulaValue(const QString& Text, double& Value);
bool CalcFormulaValueWithError(const QString& Text, double& Value, QString& ErrorText);
// Raises std::runtime_error with the build or calculation error text when the
// expression fails and the text carries no "[OnError:Result=...]" part;
// EFormulaMathError passes through.
bool CalcFormulaCondition(const QString& Text);
// The condition texts of a run, each built once: Calc has the outcome of
// CalcFormulaCondition and calculates on every call. Texts carry the values they
// were filled with, so the number kept is bounded (all are dropped when full).
class TFormulaConditionCache {
 public:
  static constexpr size_t MaxEntries = 1024;
  bool Calc(const QString& Text);

 private:
  struct TEntry {
    quint8 OnError = 0;
    std::unique_ptr<TVardok_FormelTree> Tree;
  };
  std::unordered_map<QString, TEntry> FEntries;
};
QString ExpandCalcMacros(const QString& Text, double BaseValue = 0, bool UseLocale = false);
QString CalcMacroValue(const QString& MacroText, double BaseValue = 0, bool UseLocale = false);

// The OnError part of a condition text: 0 none, 1 "Result=false", 2 "Result=true";
// AExpression receives the trimmed text before the first "[".
quint8 SplitFormulaConditionOnError(const QString& Text, QString& AExpression);
// The number-reading rule of the formula language: the longest leading number,
// 0 for a text without digits.
double FormulaReadNumber(QStringView Text);
// Writes a number as the formula language passes it on (15 significant digits).
QString FormulaWriteNumber(double V);
