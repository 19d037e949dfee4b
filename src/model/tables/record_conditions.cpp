#include "model/tables/record_conditions.h"

#include <algorithm>
#include <charconv>
#include <map>
#include <optional>
#include <stdexcept>

#include "core/date_text.h"
#include "core/matching.h"
#include "core/number_text.h"
#include "core/text_macros.h"
#include "core/text_primitives.h"
#include "core/text_search.h"
#include "model/dictionaries/dictionary.h"
#include "model/tables/field_def.h"
#include "model/tables/field_defs.h"
#include "model/tables/record.h"

namespace {

TRecordConditionTreeCodesHook& TreeCodesHook() {
  static TRecordConditionTreeCodesHook hook;
  return hook;
}

// The codes of the listed tree nodes and of all nodes below them, from the loaded
// dictionary the field dictionaries of the registration hand out; false without one.
bool TreeCodesFromFieldDictionaries(const QString& ADictionary, const QStringList& AEntries,
                                    QStringList& ACodes) {
  IVardokFieldDictionaries* dictionaries = VardokFieldDictionaries();
  TVClass_Dictionary* dictionary =
      dictionaries ? dictionaries->GetDictionaryByDescriptor(ADictionary) : nullptr;
  if (!dictionary || !dictionary->TREE_HasTree()) return false;
  for (const QString& entry : AEntries) {
    const TVClass_DictionaryTreeNode* node = dictionary->TREE_GetTreeNodeByCode(entry);
    if (!node) continue;
    std::vector<TVClass_DictionaryCode*> codes;
    dictionary->TREE_GetTreeNodeCodes(node, codes);
    for (const TVClass_DictionaryCode* c : codes) ACodes.append(c->Code());
  }
  return true;
}

const QString& OpCodePrefix() {
  static const QString prefix = QStringLiteral("$\u00a7OPCODE_");
  return prefix;
}

bool IsNumericKind(TVardokFieldType t) { return t == vardft_Int || t == vardft_Double; }

[[noreturn]] void RaiseSyntax() { throw std::runtime_error("Syntax-Fehler"); }

// Entries of "(a, 'b')" or of "'a,b'" behind a keyword ending before index from.
bool ReadEntryList(const QString& T, qsizetype from, QStringList& entries, qsizetype& clauseEnd) {
  qsizetype i = from;
  while (i < T.size() && T[i].unicode() <= 0x20) ++i;
  if (i >= T.size()) return false;
  if (T[i] == u'(') {
    const qsizetype close = T.indexOf(u')', i + 1);
    if (close < 0) return false;
    for (const QString& part : T.mid(i + 1, close - i - 1).split(u',')) {
      QString e = StrTrimBlanks(part);
      if (e.size() >= 2 && e.startsWith(u'\'') && e.endsWith(u'\'')) e = StrTrimBlanks(e.mid(1, e.size() - 2));
      entries.append(e);
    }
    clauseEnd = close + 1;
    return true;
  }
  if (T[i] == u'\'') {
    const qsizetype close = T.indexOf(u'\'', i + 1);
    if (close < 0) return false;
    for (const QString& part : T.mid(i + 1, close - i - 1).split(u',')) entries.append(StrTrimBlanks(part));
    clauseEnd = close + 1;
    return true;
  }
  return false;
}

void LocateField(const TVClass_FieldDefs* FieldDefs, TVardokFieldType ACellFieldType, const QString& AName,
                 int_OpParam& AOp) {
  if (FieldDefs) {
    const qint32 index = FieldDefs->FindFieldIndex(AName);
    if (index >= 0) {
      AOp.FldIndex = index;
      AOp.FldType = FieldDefs->FieldDef(index)->FieldTypeType();
    }
  } else if (AName.compare(QLatin1StringView("%CELLTEXT"), Qt::CaseInsensitive) == 0) {
    AOp.FldIndex = 0;
    AOp.FldType = ACellFieldType;
  }
}

// The typed value of a text of a field kind, as the formula language reads its literal.
TFormulaOperandValue LiteralValue(const QString& V, TVardokFieldType kind, bool emptyAsBlank) {
  switch (kind) {
    case vardft_Int:
    case vardft_Double: {
      if (V.isEmpty()) {
        if (emptyAsBlank) RaiseSyntax();
        return TFormulaOperandValue::Num(0);
      }
      QString t = V;
      t.replace(u',', u'.');
      if (t.startsWith(u'>')) {
        const QString rest = StrTrimLeftChar(t, u'>');
        double x = 0;
        if (!StrTryParseFloat(rest, x)) RaiseSyntax();
        return TFormulaOperandValue::Num(FormulaReadNumber(StrFormatFloatShort(x + 0.0000000001)));
      }
      double x = 0;
      if (!StrTryParseFloat(t, x)) RaiseSyntax();
      return TFormulaOperandValue::Num(x);
    }
    case vardft_Date:
      return TFormulaOperandValue::Str(StrFormatDateText(V, QStringLiteral("yyyymmdd")));
    case vardft_TimeStamp:
      return TFormulaOperandValue::Str(StrFormatDateTimeTextAs(V, QStringLiteral("yyyymmddhhmmss")));
    default:
      return TFormulaOperandValue::Str(V);
  }
}

// A number of the reduced text, written so that the language reads back the very value
// the row was evaluated with: no exponent (it does not read "1E-7"), every digit the
// value needs, and a negative number in brackets ("5 - -3" is no expression, and
// "-0.5 ^ 2" would square 0.5 alone).
QString ReducedNumberText(double x) {
  if (x == 0) x = 0;  // no "-0"
  char buf[400];
  const auto [end, ec] = std::to_chars(buf, buf + sizeof buf, x, std::chars_format::fixed);
  if (ec != std::errc()) return FormulaWriteNumber(x);
  const QString text = QString::fromLatin1(buf, end - buf);
  return x < 0 ? u'(' + text + u')' : text;
}

QString DisplayLiteral(const TFormulaOperandValue& v, TVardokFieldType kind) {
  switch (v.Kind) {
    case TFormulaOperandValue::ovEmpty:
      return (kind == vardft_Text || kind == vardft_Date) ? QStringLiteral("(1=0) and '0'")
                                                           : QStringLiteral("(1=0) and 0");
    case TFormulaOperandValue::ovNumber:
      return ReducedNumberText(v.Number);
    case TFormulaOperandValue::ovBool:
      return v.Number != 0 ? QStringLiteral("(1=1)") : QStringLiteral("(1=0)");
    case TFormulaOperandValue::ovText:
      return u'\'' + v.Text + u'\'';
  }
  return {};
}

}  // namespace

// The formula programs of one compiled text. Without a row there is one. With a row an
// empty field operand is written into the program as the fixed text "(1=0) and 0" (or
// "(1=0) and '0'"), which the language reads with its own precedence: in
// "$A$ = 'B' or $D$ > 5" an empty D makes the whole condition false, not only its
// comparison. So there is one program per set of empty operands; each stays typed for
// the values that are there. A %CALC macro over operands that cannot be calculated for a
// row leaves the text, as an expanded macro does; its programs are kept by the set of
// failed macros.
struct TRecordConditionOperands::TProgram {
  struct TMacro {
    std::unique_ptr<TVardok_FormelTree> Tree;
    QString Modifier;
  };
  struct TFinal {
    std::unique_ptr<TVardok_FormelTree> Tree;
    quint8 OnError = 0;
  };
  struct TVariant {
    bool Built = false;
    // The program text: operand leaves for the operands that take part, %CALC macros over
    // operands as leaves of their own.
    QString Text;
    std::vector<FormulaType> Types;
    // Formula operand n - 1: an operand item (>= 0) or a %CALC macro (-1 - macro index).
    std::vector<qint32> Slots;
    std::vector<TMacro> Macros;
    // By the macros that failed for a row.
    std::map<std::vector<bool>, TFinal> Finals;
  };
  QString Compiled;
  TVariant WithoutRow;
  // By the field operands that are empty in a row.
  std::map<std::vector<bool>, TVariant> WithRow;
};

TRecordConditionOperands::TRecordConditionOperands() = default;
TRecordConditionOperands::~TRecordConditionOperands() = default;

void TRecordConditionOperands::Add(std::unique_ptr<int_OpParam> AItem) {
  FItems.push_back(std::move(AItem));
  FProgram.reset();
}

void TRecordConditionOperands::Clear() {
  FItems.clear();
  FProgram.reset();
}

TRecordConditionOperands::TProgram& TRecordConditionOperands::ProgramFor(const QString& ACompiled) {
  if (!FProgram || FProgram->Compiled != ACompiled) {
    FProgram = std::make_unique<TProgram>();
    FProgram->Compiled = ACompiled;
  }
  return *FProgram;
}

void SetRecordConditionTreeCodesHook(TRecordConditionTreeCodesHook AHook) {
  TreeCodesHook() = std::move(AHook);
}

QString CompileRecordCondition(const TVClass_FieldDefs* FieldDefs, TVardokFieldType ACellFieldType,
                               const QString& ACondition, TRecordConditionOperands& AOperands) {
  QString T = ACondition;
  qint32 n = 0;
  static const char* const keywords[] = {"INTREE", "HAS", "LIKE", "=NULL", "<>NULL"};
  static const Tint_OpParamType kinds[] = {opt_InTree, opt_Has, opt_Like, opt_IsNULL, opt_IsNotNULL};
  for (qint32 kindIndex = 0; kindIndex < 5; ++kindIndex) {
    const QLatin1StringView keyword(keywords[kindIndex]);
    const Tint_OpParamType kind = kinds[kindIndex];
    for (;;) {
      const qsizetype k = T.indexOf(keyword, 0, Qt::CaseInsensitive);
      if (k < 0) break;
      const qsizetype close = k > 0 ? T.lastIndexOf(u'$', k - 1) : -1;
      const qsizetype open = close > 0 ? T.lastIndexOf(u'$', close - 1) : -1;
      if (close < 0 || open < 0) break;
      const QString name = T.mid(open + 1, close - open - 1).toUpper();
      QStringList entries;
      QString mask;
      qsizetype clauseEnd = k + keyword.size();
      if (kind == opt_InTree || kind == opt_Has) {
        if (!ReadEntryList(T, k + keyword.size(), entries, clauseEnd)) break;
      } else if (kind == opt_Like) {
        qint32 closing = -1;
        if (!StrReadQuotedAfter(T, static_cast<qint32>(k), static_cast<qint32>(keyword.size()), mask, closing))
          break;
        clauseEnd = closing + 1;
      }
      auto op = std::make_unique<int_OpParam>();
      ++n;
      op->OpType = kind;
      op->OpName = OpCodePrefix() + QString::number(n) + u'$';
      op->OpNot = T.mid(close + 1, k - close - 1).contains(QLatin1StringView("NOT"), Qt::CaseInsensitive);
      if (kind == opt_Like) op->OpValue = mask;
      LocateField(FieldDefs, ACellFieldType, name, *op);
      if (kind == opt_InTree && FieldDefs && op->FldIndex >= 0) {
        op->TreeCodes = std::make_unique<QStringList>();
        const QString dictionary = FieldDefs->FieldDef(op->FldIndex)->Field_Dic();
        // An installed hook answers first; else the dictionaries the registration lends
        // the field definitions.
        if (!dictionary.isEmpty()) {
          if (TreeCodesHook())
            TreeCodesHook()(dictionary, entries, *op->TreeCodes);
          else
            TreeCodesFromFieldDictionaries(dictionary, entries, *op->TreeCodes);
        }
        std::sort(op->TreeCodes->begin(), op->TreeCodes->end());
      }
      if (kind == opt_Has) op->OpCodeList = std::make_unique<QStringList>(entries);
      const QString clause = T.mid(open, clauseEnd - open);
      T.replace(clause, op->OpName, Qt::CaseInsensitive);
      AOperands.Add(std::move(op));
    }
  }
  QStringList refs;
  StrExtractDollarNames(T, refs, nullptr, false, true, true);
  for (const QString& ref : std::as_const(refs)) {
    bool known = false;
    for (qint32 i = 0; i < AOperands.Count() && !known; ++i) {
      known = AOperands.Item(i)->OpName.compare(ref, Qt::CaseInsensitive) == 0;
    }
    if (known) continue;
    auto op = std::make_unique<int_OpParam>();
    op->OpType = opt_FieldValue;
    op->OpName = ref;
    QString name = ref;
    name.replace(u'$', u' ');
    LocateField(FieldDefs, ACellFieldType, StrTrimBlanks(name).toUpper(), *op);
    AOperands.Add(std::move(op));
  }
  return T;
}

namespace {

using TVariant = TRecordConditionOperands::TProgram::TVariant;

bool TakesPart(const int_OpParam& op, bool withRow) {
  if (op.FldIndex < 0) return false;
  if (op.OpType == opt_InTree) return withRow && op.TreeCodes;
  if (op.OpType == opt_Has) return !withRow || op.OpCodeList;
  return true;
}

FormulaType OperandType(const int_OpParam& op) {
  if (op.OpType != opt_FieldValue) return BoolType;
  return IsNumericKind(op.FldType) ? NumType : StringType;
}

// The text the language reads for an empty field operand of a row: a false comparison
// whatever follows it.
QString EmptyOperandText(TVardokFieldType kind) {
  return (kind == vardft_Text || kind == vardft_Date) ? QStringLiteral("(1=0) and '0'")
                                                       : QStringLiteral("(1=0) and 0");
}

void BuildVariant(TVariant& V, const QString& ACompiled, const TRecordConditionOperands& AOperands,
                  bool withRow, const std::vector<bool>& AEmpty) {
  V.Built = true;
  QString T = ACompiled;
  for (qint32 i = 0; i < AOperands.Count(); ++i) {
    const int_OpParam& op = *AOperands.Item(i);
    if (!TakesPart(op, withRow)) continue;
    if (AEmpty[i]) {
      T.replace(op.OpName, EmptyOperandText(op.FldType), Qt::CaseInsensitive);
      continue;
    }
    V.Slots.push_back(i);
    V.Types.push_back(OperandType(op));
    T.replace(op.OpName, TVardok_FormelTree::OperandLeaf(static_cast<qint32>(V.Slots.size())),
              Qt::CaseInsensitive);
  }
  // %CALC macros: constant ones are expanded now, those over operands become
  // operands calculated per row.
  qsizetype from = 0;
  for (;;) {
    const qsizetype start = T.indexOf(QLatin1StringView("%CALC"), from, Qt::CaseInsensitive);
    if (start < 0) break;
    const qsizetype close = T.indexOf(u']', start);
    if (close < 0) break;
    const QString macro = T.mid(start, close - start + 1);
    QString replacement;
    if (!macro.contains(u'\u00a7')) {
      replacement = CalcMacroValue(macro);
    } else {
      QString expr = StrTrimBlanks(macro.mid(5));
      while (expr.startsWith(u'[')) expr.remove(0, 1);
      while (expr.endsWith(u']')) expr.chop(1);
      expr = StrTrimBlanks(expr);
      TRecordConditionOperands::TProgram::TMacro m;
      m.Modifier = StrSplitMacroModifier(expr);
      expr.replace(u',', u'.');
      expr.replace(u'<', u' ');
      m.Tree = TVardok_FormelTree::CreateRoot();
      m.Tree->SetExpression(expr, V.Types);
      V.Macros.push_back(std::move(m));
      V.Slots.push_back(-static_cast<qint32>(V.Macros.size()));
      replacement = TVardok_FormelTree::OperandLeaf(static_cast<qint32>(V.Slots.size()));
    }
    T.replace(start, close - start + 1, replacement);
    from = start + replacement.size();
  }
  V.Types.resize(V.Slots.size(), NumType);
  V.Text = T;
}

// The program of a variant for the macros that failed in a row: their leaves leave the text.
TRecordConditionOperands::TProgram::TFinal& FinalFor(TVariant& V, const std::vector<bool>& AFailed) {
  auto it = V.Finals.find(AFailed);
  if (it != V.Finals.end()) return it->second;
  QString T = V.Text;
  for (size_t s = 0; s < V.Slots.size(); ++s)
    if (V.Slots[s] < 0 && AFailed[-1 - V.Slots[s]])
      T.replace(TVardok_FormelTree::OperandLeaf(static_cast<qint32>(s + 1)), QString());
  TRecordConditionOperands::TProgram::TFinal& F = V.Finals[AFailed];
  QString expression;
  F.OnError = SplitFormulaConditionOnError(T, expression);
  F.Tree = TVardok_FormelTree::CreateRoot();
  F.Tree->SetExpression(expression, V.Types);
  return F;
}

// The value of a %CALC macro over operands; false when it cannot be calculated.
bool MacroValue(TRecordConditionOperands::TProgram::TMacro& M, const std::vector<TFormulaOperandValue>& values,
                TFormulaOperandValue& AValue) {
  if (M.Tree->Expression().isEmpty() || M.Tree->BuildError() != 0) return false;
  try {
    M.Tree->ClearCalcError();
    M.Tree->Calculate(values);
  } catch (const std::exception&) {
    return false;
  }
  if (M.Tree->CalcError() != 0) return false;
  if (M.Modifier.isEmpty()) {
    AValue = TFormulaOperandValue::Num(FormulaReadNumber(FormulaWriteNumber(M.Tree->ResultVal())));
    return true;
  }
  const QString text = StrFormatNumberBySpec(FormulaWriteNumber(M.Tree->ResultVal()), M.Modifier, 0);
  double x = 0;
  if (!StrTryParseFloat(text, x)) RaiseSyntax();
  AValue = TFormulaOperandValue::Num(x);
  return true;
}

QString ReducedProgramText(const TVariant& V, const TRecordConditionOperands& AOperands,
                           const std::vector<TFormulaOperandValue>& ASlotValues, const std::vector<bool>& AFailed) {
  QString r;
  const QString& T = V.Text;
  qsizetype i = 0;
  while (i < T.size()) {
    const qsizetype open = T.indexOf(u'\u00a7', i);
    const qsizetype close = open < 0 ? -1 : T.indexOf(u'\u00a7', open + 1);
    if (close < 0) break;
    bool ok = false;
    const qint32 n = T.mid(open + 1, close - open - 1).toInt(&ok);
    if (!ok || n < 1 || n > qint32(V.Slots.size())) {
      r += T.mid(i, close - i);
      i = close;
      continue;
    }
    r += T.mid(i, open - i);
    const size_t s = size_t(n - 1);
    if (V.Slots[s] >= 0)
      r += DisplayLiteral(ASlotValues[s], AOperands.Item(V.Slots[s])->FldType);
    else if (!AFailed[size_t(-1 - V.Slots[s])])
      r += ReducedNumberText(ASlotValues[s].Number);
    i = close + 1;
  }
  return r + T.mid(i);
}

}  // namespace

bool EvaluateCompiledCondition(const QString& ACompiled, TRecordConditionOperands& AOperands,
                               const TVClass_Record* ARecord, const QString& ACellText,
                               QString* AReduced, bool AEmptyCellAsBlank, bool AAbortOnUnknownField,
                               bool& AUnknownOrEmpty, QChar MultiJoker, QChar SingleJoker) {
  AUnknownOrEmpty = false;
  if (AReduced) *AReduced = ACompiled;
  const bool hasDollar = ACompiled.contains(u'$');
  const bool withRow = ARecord != nullptr;
  const qint32 count = AOperands.Count();
  std::vector<TFormulaOperandValue> values(count);
  std::vector<bool> used(count, false);
  std::vector<bool> empty(count, false);
  // Number fields holding no number, as written (the empty text for a blank cell).
  std::vector<std::optional<QString>> unreadable(count);
  bool anyUnreadable = false;
  for (qint32 i = 0; i < count; ++i) {
    const int_OpParam& op = *AOperands.Item(i);
    if (op.FldIndex < 0) {
      AUnknownOrEmpty = true;
      if (AAbortOnUnknownField && hasDollar) return false;
      continue;
    }
    if (!TakesPart(op, withRow)) continue;
    used[i] = true;
    const QString V = withRow ? ARecord->GetValue(op.FldIndex) : ACellText;
    bool found = false;
    switch (op.OpType) {
      case opt_FieldValue:
        empty[i] = withRow && V.isEmpty();
        if (empty[i]) {
          values[i] = TFormulaOperandValue::Empty();
        } else {
          try {
            values[i] = LiteralValue(V, op.FldType, AEmptyCellAsBlank);
          } catch (const std::exception&) {
            // A number field holding no number: the condition fails on it, and the reduced
            // text shows the value as written, so the message names it.
            unreadable[i] = QString(V).replace(u',', u'.');
            anyUnreadable = true;
          }
        }
        continue;
      case opt_InTree:
        if (V.isEmpty()) AUnknownOrEmpty = true;
        else found = std::binary_search(op.TreeCodes->begin(), op.TreeCodes->end(), V);
        break;
      case opt_Like:
        if (V.isEmpty()) AUnknownOrEmpty = true;
        found = StrMatchesWildcards(V, op.OpValue, MultiJoker, SingleJoker, true);
        break;
      case opt_Has:
        if (V.isEmpty()) AUnknownOrEmpty = true;
        found = !V.isEmpty() && op.OpCodeList && StrMatchesAnyLikeMask(V, *op.OpCodeList);
        break;
      case opt_IsNULL:
        values[i] = TFormulaOperandValue::Bool(V.isEmpty());
        continue;
      case opt_IsNotNULL:
        values[i] = TFormulaOperandValue::Bool(!V.isEmpty());
        continue;
    }
    values[i] = TFormulaOperandValue::Bool(found != op.OpNot);
  }

  // The reduced text for messages: what the program evaluates, with the values written in.
  if (AReduced) {
    QString r = ACompiled;
    for (qint32 i = 0; i < count; ++i) {
      if (!used[i]) continue;
      const int_OpParam& op = *AOperands.Item(i);
      r.replace(op.OpName, unreadable[i] ? *unreadable[i] : DisplayLiteral(values[i], op.FldType),
                Qt::CaseInsensitive);
    }
    *AReduced = ExpandCalcMacros(r);
  }
  if (anyUnreadable) RaiseSyntax();

  TRecordConditionOperands::TProgram& program = AOperands.ProgramFor(ACompiled);
  TVariant& variant = withRow ? program.WithRow[empty] : program.WithoutRow;
  if (!variant.Built) BuildVariant(variant, ACompiled, AOperands, withRow, empty);

  std::vector<TFormulaOperandValue> slotValues(variant.Slots.size());
  for (size_t s = 0; s < variant.Slots.size(); ++s) {
    if (variant.Slots[s] >= 0) slotValues[s] = values[variant.Slots[s]];
  }
  std::vector<bool> failed(variant.Macros.size(), false);
  for (size_t s = 0; s < variant.Slots.size(); ++s) {
    if (variant.Slots[s] >= 0) continue;
    const qint32 m = -1 - variant.Slots[s];
    failed[m] = !MacroValue(variant.Macros[m], slotValues, slotValues[s]);
  }
  // The reduced text as the program reads it: each leaf written as its value, a %CALC
  // macro over operands as its result (as a number the language reads back) or, when it
  // failed, as nothing.
  if (AReduced) *AReduced = ReducedProgramText(variant, AOperands, slotValues, failed);
  TRecordConditionOperands::TProgram::TFinal& run = FinalFor(variant, failed);
  TVardok_FormelTree& tree = *run.Tree;
  if (tree.BuildError() != 0) {
    if (run.OnError) return run.OnError == 2;
    throw std::runtime_error(tree.BuildErrorText().toStdString());
  }
  tree.ClearCalcError();
  tree.Calculate(slotValues);
  if (tree.CalcError() != 0) {
    if (run.OnError) return run.OnError == 2;
    throw std::runtime_error(tree.CalcErrorText().toStdString());
  }
  return tree.ExpressionType() == BoolType && tree.ResultBool();
}

bool EvaluateValueCondition(const QString& ACellText, const QString& ACondition,
                            TVardokFieldType ACellFieldType, bool AEmptyCellAsBlank, QChar MultiJoker,
                            QChar SingleJoker) {
  if (ACellText.isEmpty() || ACondition.isEmpty()) return false;
  try {
    TRecordConditionOperands operands;
    const QString compiled = CompileRecordCondition(nullptr, ACellFieldType, ACondition, operands);
    bool unknownOrEmpty = false;
    return EvaluateCompiledCondition(compiled, operands, nullptr, ACellText, nullptr, AEmptyCellAsBlank,
                                     true, unknownOrEmpty, MultiJoker, SingleJoker);
  } catch (...) {
    return false;
  }
}

bool EvaluateRecordConditionExt(const QString& ACondition, const TVClass_Record* ARecord,
                                const TVClass_FieldDefs* AFieldDefs, bool AEmptyCellAsBlank,
                                bool& AUnknownOrEmpty, QChar MultiJoker, QChar SingleJoker) {
  AUnknownOrEmpty = false;
  if (ACondition.isEmpty() || !ARecord || !AFieldDefs) return false;
  try {
    TRecordConditionOperands operands;
    const QString compiled = CompileRecordCondition(AFieldDefs, vardft_Unknown, ACondition, operands);
    return EvaluateCompiledCondition(compiled, operands, ARecord, QString(), nullptr, AEmptyCellAsBlank,
                                     true, AUnknownOrEmpty, MultiJoker, SingleJoker);
  } catch (...) {
    return false;
  }
}

bool EvaluateRecordCondition(const QString& ACondition, const TVClass_Record* ARecord,
                             const TVClass_FieldDefs* AFieldDefs) {
  bool unknownOrEmpty = false;
  const bool result =
      EvaluateRecordConditionExt(ACondition, ARecord, AFieldDefs, false, unknownOrEmpty, u'%', u'_');
  return result && !unknownOrEmpty;
}
