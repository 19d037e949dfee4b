/*
 * Parses a formula text into a tree, checks its types, flattens it into a node array and evaluates
 * that array. SetExpression does all but the last step through Build: SplitSearch finds where to
 * split, BuildNode makes nodes and recurses, CheckType derives the type and CompileProgram fills
 * FProgram. Calculate has TFormelEvaluator walk FProgram with the operand values, so one build
 * serves many calculations. Build failures are kept in FBuildError and some calculation failures
 * in FCalcError; other math failures leave Calculate as EFormulaMathError. The free functions at
 * the end use such trees for single values, conditions and %CALC macros.
 */
#include "model/tables/formula_tree.h"

#include <charconv>
#include <cmath>
#include <exception>
#include <memory>

#include "core/messages.h"
#include "core/number_formats.h"
#include "core/number_text.h"
#include "core/text_macros.h"
#include "core/text_primitives.h"
#include "core/text_search.h"
#include "framework/persistent/vardok_class_info.h"

VARDOK_IMPLEMENT_CLASS(TVardok_FormelTree, TVClass_VardokTree, 0)

namespace {

// Built-in function codes (the program refers to them, not to their names).
enum TFormelFunction : quint8 {
  // These codes go into TProgramNode::Slot, the field that holds operator slots 1 to 14 in
  // operator nodes; the node's Kind tells which numbering applies.
  ffUnknown,
  ffMax, ffMin, ffSin, ffCos, ffTan, ffArcTan, ffArcSin, ffArcCos, ffCotan, ffSecant,
  ffCosecant, ffExp, ffLn, ffLog, ffSqr, ffSqrt, ffAbs, ffRound, ffConcat, ffReverse,
};

// Name has to be lower case, because MatchesAt lowers only the formula text. The first letter of
// Types is the result, the others are the arguments: z number, s text, b truth value. So "zzz" for
// max takes two numbers and yields one.
struct TBuiltinFunction {
  const char* Name;
  const char* Types;
  TFormelFunction Code;
};

// A new entry also needs a case in TFormelEvaluator::Function, otherwise it yields no value and
// reads as 0. Program nodes have two child links and the evaluator two argument places, which
// limits a function to two arguments.
constexpr TBuiltinFunction BuiltinFunctions[] = {
    {"max", "zzz", ffMax},       {"min", "zzz", ffMin},       {"sin", "zz", ffSin},
    {"cos", "zz", ffCos},        {"tan", "zz", ffTan},        {"arctan", "zz", ffArcTan},
    {"arcsin", "zz", ffArcSin},  {"arccos", "zz", ffArcCos},  {"cotan", "zz", ffCotan},
    {"secant", "zz", ffSecant},  {"cosecant", "zz", ffCosecant}, {"exp", "zz", ffExp},
    {"ln", "zz", ffLn},          {"log", "zz", ffLog},        {"sqr", "zz", ffSqr},
    {"sqrt", "zz", ffSqrt},      {"abs", "zz", ffAbs},        {"round", "zz", ffRound},
    {"concat", "sss", ffConcat}, {"reverse", "ss", ffReverse},
};

// Indexed by operator slot, in the order of SetOpNames. The weakest operator is split first and so
// calculated last: 1+2*3 splits at + (3), not at * (4). As "or" and "and" share 0, position
// decides between them: a or b and c is read as (a or b) and c.
constexpr quint8 SlotStrength[TVardok_FormelTree::OpSlotCount + 1] = {0, 3, 3, 4, 4, 2, 2, 2,
                                                                       2, 2, 2, 0, 0, 1, 5};
constexpr quint8 FunctionStrength = 5;

// Indexed by the code passed to SetBuildError, so the order has to follow codes 0 to 5.
const char* const BuildErrorTexts[] = {
    "kein Fehler",
    "falsche Argumentzahl bei Operator",
    "falscher Typ bei Operator",
    "falsche Argumentzahl bei Funktion",
    "falscher Typ bei Funktion",
    "Syntax-Fehler",
};

// Counts tabs, line breaks and other control characters as blanks too, but not the no-break space.
bool IsBlankChar(QChar c) { return c.unicode() <= 0x20; }
bool IsAsciiLetter(QChar c) {
  const char16_t u = c.unicode();
  return (u >= 'A' && u <= 'Z') || (u >= 'a' && u <= 'z');
}

QString TrimBlanks(const QString& S) {
  qsizetype b = 0;
  qsizetype e = S.size();
  while (b < e && IsBlankChar(S[b])) ++b;
  while (e > b && IsBlankChar(S[e - 1])) --e;
  return (b == 0 && e == S.size()) ? S : S.mid(b, e - b);
}

// Trim once, then drop outer parentheses while the first one closes at the end.
QString Strip(const QString& S) {
  QString t = TrimBlanks(S);
  while (t.size() >= 2 && t[0] == u'(') {
    qint32 depth = 1;
    bool quoted = false;
    qsizetype close = -1;
    // Parentheses inside quotes are text and must not change the depth, otherwise a literal such
    // as ')' would seem to close the group.
    for (qsizetype i = 1; i < t.size(); ++i) {
      const QChar c = t[i];
      if (c == u'\'') {
        quoted = !quoted;
      } else if (!quoted) {
        if (c == u'(') {
          ++depth;
        } else if (c == u')' && --depth == 0) {
          close = i;
          break;
        }
      }
    }
    // In (1+2)*(3+4) the first parenthesis closes at index 4, not at the end, so nothing is
    // dropped; ((1+2)) loses both pairs. A parenthesis that never closes leaves close at -1 and
    // also ends the loop.
    if (close != t.size() - 1) break;
    t = t.mid(1, t.size() - 2);
  }
  return t;
}

// Matches N (lower case) in T ending at 0-based index e, case ignored.
bool MatchesAt(const QString& T, qsizetype s, const QString& N) {
  // T is read without a bounds check: the caller must make sure that N fits from index s on, as
  // SplitSearch does with its length test.
  for (qsizetype i = 0; i < N.size(); ++i) {
    if (T[s + i].toLower() != N[i]) return false;
  }
  return true;
}

bool IsTextLiteral(const QString& t) {
  // A quote in between means several literals: 'a'='b' starts and ends with a quote but is no
  // literal. Two quotes alone are the empty text.
  if (t.size() < 2 || t[0] != u'\'' || t[t.size() - 1] != u'\'') return false;
  for (qsizetype i = 1; i + 1 < t.size(); ++i) {
    if (t[i] == u'\'') return false;
  }
  return true;
}

// Rounds to the 15 significant digits with which numbers travel between nodes.
double Round15(double v) {
  if (v == 0 || !std::isfinite(v)) return v;
  char buf[40];
  // Removes binary noise, so that 0.1+0.2 becomes 0.3 and compares equal to 0.3. to_chars and
  // from_chars do not depend on the locale.
  auto r = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::general, 15);
  double out = v;
  std::from_chars(buf, r.ptr, out);
  return out;
}

double CheckFinite(double v) {
  if (std::isnan(v)) throw EFormulaMathError("Invalid floating point operation");
  if (std::isinf(v)) throw EFormulaMathError("Floating point overflow");
  return v;
}

// Ordering of two texts as they are compared with their quotes: the text plus a
// closing quote, by UTF-16 code units.
qint32 CompareQuoted(const QString& a, const QString& b) {
  // One position more than the longer text, for the closing quote. It affects the order: "a" sorts
  // after "a b", because the quote (0x27) is greater than the blank (0x20).
  const qsizetype n = std::max(a.size(), b.size()) + 1;
  for (qsizetype i = 0; i < n; ++i) {
    const char16_t ca = i < a.size() ? a[i].unicode() : (i == a.size() ? u'\'' : 0);
    const char16_t cb = i < b.size() ? b[i].unicode() : (i == b.size() ? u'\'' : 0);
    if (ca != cb) return ca < cb ? -1 : 1;
    if (i >= a.size() && i >= b.size()) break;
  }
  return 0;
}

double IntPower(double x, qint64 n) {
  const bool negative = n < 0;
  quint64 e = negative ? static_cast<quint64>(-n) : static_cast<quint64>(n);
  double result = 1;
  double base = x;
  // Squares the base for each binary digit of the exponent and multiplies in those that are set:
  // 2^10 has the digits for 2 and 8 set, giving 4 * 256 = 1024.
  while (e) {
    if (e & 1) result *= base;
    base *= base;
    e >>= 1;
  }
  if (negative) {
    // Reached for a zero base with a negative exponent, such as 0^-1.
    if (result == 0) throw EFormulaMathError("Floating point division by zero");
    result = 1 / result;
  }
  return result;
}

double Power(double x, double y) {
  // Has to come before the test for a zero base; thus 0^0 is 1.
  if (y == 0) return 1;
  if (x == 0 && y > 0) return 0;
  // Whole exponents are multiplied out, which also permits a negative base: (-2)^3 is -8, while a
  // fractional exponent of a negative base throws below. The limit lies just under 2^63, so the
  // cast and the negation in IntPower cannot overflow.
  if (y == std::trunc(y) && std::fabs(y) <= 9.2e18) return IntPower(x, static_cast<qint64>(y));
  if (x < 0) throw EFormulaMathError("Invalid floating point operation");
  return std::exp(y * std::log(x));
}

}  // namespace

// The value a node yields: no text (a failed division or function), a number, a
// text, or the empty operand.
struct TFormelValue {
  enum TKind : quint8 { fvNone, fvNumber, fvText, fvEmpty };
  TKind Kind = fvNone;
  double Number = 0;
  QString Text;

  // Everything but a number counts as 0, including the result of a failed division. Callers that
  // must tell an empty operand from 0 have to look at Kind first.
  double AsNumber() const { return Kind == fvNumber ? Number : 0; }
};

// Works directly on the tree's FProgram and error fields. Operands is only borrowed and must
// outlive the evaluation.
struct TFormelEvaluator {
  TVardok_FormelTree& Tree;
  const std::vector<TFormulaOperandValue>* Operands;

  // Records the error without stopping: in 1/0+5 the division yields no value, the sum becomes 5
  // and FCalcError stays 1. Callers therefore have to test CalcError before using a result.
  void Error(qint32 code, const char* text) {
    Tree.FCalcError = code;
    Tree.FCalcErrorText = QString::fromLatin1(text);
  }

  // Gives a computed number its common finish: NaN or infinity throws, anything else is rounded to
  // 15 digits before the next node sees it.
  static TFormelValue Num(double v) { return {TFormelValue::fvNumber, Round15(CheckFinite(v)), {}}; }

  TFormelValue Eval(qint32 index) {
    const TVardok_FormelTree::TProgramNode& n = Tree.FProgram[index];
    switch (n.Kind) {
      case TVardok_FormelTree::TProgramNode::pnNumber:
        return {TFormelValue::fvNumber, n.Number, {}};
      case TVardok_FormelTree::TProgramNode::pnText:
        return {TFormelValue::fvText, 0, n.Text};
      case TVardok_FormelTree::TProgramNode::pnOperand:
        return Operand(n.Operand);
      case TVardok_FormelTree::TProgramNode::pnOperator:
        return Operator(n);
      case TVardok_FormelTree::TProgramNode::pnFunction:
        return Function(n);
    }
    return {};
  }

  TFormelValue Operand(qint32 i) {
    // An operand without a supplied value counts as empty, which is also how Calculate without
    // arguments treats every operand.
    if (!Operands || i >= static_cast<qint32>(Operands->size())) return {TFormelValue::fvEmpty, 0, {}};
    const TFormulaOperandValue& v = (*Operands)[i];
    switch (v.Kind) {
      case TFormulaOperandValue::ovEmpty:
        return {TFormelValue::fvEmpty, 0, {}};
      case TFormulaOperandValue::ovNumber:
      case TFormulaOperandValue::ovBool:
        // A truth value travels as a number and has to be exactly 1 for true, since "and" and "or"
        // test for 1.
        return {TFormelValue::fvNumber, v.Number, {}};
      case TFormulaOperandValue::ovText:
        return {TFormelValue::fvText, 0, v.Text};
    }
    return {};
  }

  TFormelValue Operator(const TVardok_FormelTree::TProgramNode& n) {
    // Both operands are always evaluated; a later error overwrites an earlier one.
    const TFormelValue a = Eval(n.First);
    TFormelValue b;
    const bool two = n.Second >= 0;
    if (two) b = Eval(n.Second);
    // Empty spreads through arithmetic instead of acting as 0: empty + 3 is empty. It is tested
    // before the zero divisor, so 5 / empty is empty and no error.
    const bool anyEmpty = a.Kind == TFormelValue::fvEmpty || (two && b.Kind == TFormelValue::fvEmpty);
    const double x = a.AsNumber();
    const double y = two ? b.AsNumber() : 0;
    switch (n.Slot) {
      case 1:
        return anyEmpty ? TFormelValue{TFormelValue::fvEmpty, 0, {}} : Num(x + y);
      case 2:
        // A minus with one child is the sign; the child then sits in First.
        return anyEmpty ? TFormelValue{TFormelValue::fvEmpty, 0, {}} : Num(two ? x - y : -x);
      case 3:
        return anyEmpty ? TFormelValue{TFormelValue::fvEmpty, 0, {}} : Num(x * y);
      case 4:
        if (anyEmpty) return {TFormelValue::fvEmpty, 0, {}};
        if (y == 0) {
          Error(1, "Division durch Null");
          return {};
        }
        return Num(x / y);
      case 5: case 6: case 7: case 8: case 9: case 10: {
        // A comparison with an empty operand is false.
        if (anyEmpty) return Num(0);
        qint32 c;
        // CheckType saw only declared types, so an operand declared as text may still deliver a
        // number here; it is compared in its written form.
        if (a.Kind == TFormelValue::fvText) {
          c = CompareQuoted(a.Text, b.Kind == TFormelValue::fvText ? b.Text : FormulaWriteNumber(b.Number));
        } else {
          c = x < y ? -1 : (x > y ? 1 : 0);
        }
        bool r = false;
        switch (n.Slot) {
          case 5: r = c == 0; break;
          case 6: r = c < 0; break;
          case 7: r = c > 0; break;
          case 8: r = c != 0; break;
          case 9: r = c <= 0; break;
          default: r = c >= 0; break;
        }
        return Num(r ? 1 : 0);
      }
      case 11:
        // An empty operand reaches "or", "and" and "not" as 0 and so acts as false; "not" of it is
        // true.
        return Num((x == 1 || y == 1) ? 1 : 0);
      case 12:
        return Num((x == 1 && y == 1) ? 1 : 0);
      case 13:
        return Num(1 - x);
      case 14:
        return anyEmpty ? TFormelValue{TFormelValue::fvEmpty, 0, {}} : Num(Power(x, y));
    }
    return {};
  }

  TFormelValue Function(const TVardok_FormelTree::TProgramNode& n) {
    TFormelValue args[2];
    qint32 count = 0;
    bool anyEmpty = false;
    for (qint32 child : {n.First, n.Second}) {
      if (child < 0) continue;
      args[count] = Eval(child);
      anyEmpty = anyEmpty || args[count].Kind == TFormelValue::fvEmpty;
      ++count;
    }
    // Comes before the function's own checks, so ln or sqrt of an empty operand yields empty and
    // sets no error.
    if (anyEmpty) return {TFormelValue::fvEmpty, 0, {}};
    const double x = args[0].AsNumber();
    switch (static_cast<TFormelFunction>(n.Slot)) {
      case ffAbs: return Num(std::fabs(x));
      // nearbyint follows the current rounding mode, by default halves to the even neighbour: 2.5
      // becomes 2 and 3.5 becomes 4.
      case ffRound: return Num(std::nearbyint(x));
      case ffMax: return x > args[1].AsNumber() ? args[0] : args[1];
      case ffMin: return x < args[1].AsNumber() ? args[0] : args[1];
      case ffExp: return Num(std::exp(x));
      case ffLn:
      case ffLog:
        // Tested here so that the failure becomes error 7 and not an exception, as sqrt does with
        // error 8. arcsin and arccos have no such test: arcsin(2) is NaN and throws in Num.
        if (x <= 0) {
          Error(7, "benutzerdefinierter Fehler");
          return {};
        }
        // The factor turns the natural logarithm into the one to base 10: log(1000) is 6.90776 *
        // 0.43429 = 3.
        return Num(n.Slot == ffLn ? std::log(x) : std::log(x) * 0.4342944819032518);
      case ffSin: return Num(std::sin(x));
      case ffCos: return Num(std::cos(x));
      case ffTan: return Num(std::tan(x));
      case ffArcTan: return Num(std::atan(x));
      case ffArcSin: return Num(std::asin(x));
      case ffArcCos: return Num(std::acos(x));
      case ffCotan: return Num(Reciprocal(std::tan(x)));
      case ffSecant: return Num(Reciprocal(std::cos(x)));
      case ffCosecant: return Num(Reciprocal(std::sin(x)));
      case ffSqr: return Num(x * x);
      case ffSqrt:
        if (x < 0) {
          Error(8, "benutzerdefinierter Fehler");
          return {};
        }
        return Num(std::sqrt(x));
      case ffConcat:
        return {TFormelValue::fvText, 0, TextOf(args[0]) + TextOf(args[1])};
      case ffReverse: {
        const QString t = TextOf(args[0]);
        QString r(t.size(), Qt::Uninitialized);
        for (qsizetype i = 0; i < t.size(); ++i) r[i] = t[t.size() - 1 - i];
        return {TFormelValue::fvText, 0, r};
      }
      case ffUnknown:
        break;
    }
    return {};
  }

  static double Reciprocal(double v) {
    // Hit by cotan(0) and cosecant(0), where the divisor is exactly 0.
    if (v == 0) throw EFormulaMathError("Floating point division by zero");
    return 1 / v;
  }

  static QString TextOf(const TFormelValue& v) {
    switch (v.Kind) {
      case TFormelValue::fvText: return v.Text;
      case TFormelValue::fvNumber: return FormulaWriteNumber(v.Number);
      default: return {};
    }
  }
};

void TVardok_FormelTree::CreateRuntimeData() {
  inherited::CreateRuntimeData();
  // The operator names and the function list have to be in place before an expression is built,
  // because the parser looks up both. InitSpezFunctions also needs the list object to exist.
  SetOpNames();
  FunctionList = new QStringList;
  InitSpezFunctions();
  SetExpression(QString());
}

void TVardok_FormelTree::FreeRuntimeData() {
  delete FunctionList;
  // FindFunction and SplitSearch test for null and then simply find no functions.
  FunctionList = nullptr;
  inherited::FreeRuntimeData();
}

void TVardok_FormelTree::SetOpNames() {
  static const char* const names[] = {"",  "+",  "-",  "*",  "/",  "=",   "<",   ">",
                                      "<>", "<=", ">=", "or", "and", "not", "^"};
  for (qint32 i = 1; i <= OpSlotCount; ++i) OpName[i] = QString::fromLatin1(names[i]);
}

void TVardok_FormelTree::InitSpezFunctions() {
  FunctionList->clear();
  for (const TBuiltinFunction& f : BuiltinFunctions) {
    AddFunction(QString::fromLatin1(f.Name), QString::fromLatin1(f.Types));
  }
}

// Registers a function for expressions built afterwards; an existing program is not changed. The
// signature is only parsed and type-checked: a name without an entry in BuiltinFunctions compiles
// to ffUnknown and has no value.
bool TVardok_FormelTree::AddFunction(const QString& Name, const QString& Types) {
  if (Name.isEmpty() || Types.isEmpty()) return false;
  for (QChar c : Name) {
    // Only letters are allowed, because a blank separates name and types in the list and
    // SplitSearch finds word boundaries by letters.
    if (!IsAsciiLetter(c)) return false;
  }
  for (QChar c : Types) {
    if (c != u'z' && c != u's' && c != u'b') return false;
  }
  FunctionList->append(Name + u' ' + Types);
  return true;
}

// Makes the text that stands for operand n in an expression, counted from 1. It is recognised only
// if the expression is set with operand types.
QString TVardok_FormelTree::OperandLeaf(qint32 n) {
  return QStringLiteral("\u00a7%1\u00a7").arg(n);
}

void TVardok_FormelTree::SetBuildError(qint32 ACode) {
  FBuildError = ACode;
  FBuildErrorText = ACode >= 0 && ACode <= 5 ? QString::fromLatin1(BuildErrorTexts[ACode])
                                             : QStringLiteral("unbekannter Fehler");
}

// Compares case exactly, which works because BuildNode stores the listed name in the node: SIN(1)
// becomes a node "sin". With ALast the latest entry of a name counts.
qint32 TVardok_FormelTree::FindFunction(const QString& AName, bool ALast) const {
  qint32 found = -1;
  for (qint32 j = 0; FunctionList && j < FunctionList->size(); ++j) {
    const QString& e = (*FunctionList)[j];
    const qsizetype blank = e.indexOf(u' ');
    if (QStringView(e).left(blank) == AName) {
      found = j;
      if (!ALast) break;
    }
  }
  return found;
}

qint32 TVardok_FormelTree::FunctionArgCount(qint32 AEntry) const {
  const QString& e = (*FunctionList)[AEntry];
  // Subtracts the name, the blank and the result letter: "max zzz" has 7 characters with the blank
  // at 3, so 7 - 3 - 2 = 2 arguments.
  return static_cast<qint32>(e.size() - e.indexOf(u' ') - 2);
}

// Finds the operator or function that is calculated last. It scans from right to left and prefers
// the lowest parenthesis depth, then the lowest strength. AStart is 1-based; AIndex is an operator
// slot, or OpSlotCount + 1 + list index for a function, so max gets 15.
bool TVardok_FormelTree::SplitSearch(const QString& T, qint32& AStart, qint32& AIndex) const {
  const qint32 n = static_cast<qint32>(T.size());
  const qint32 functionCount = FunctionList ? static_cast<qint32>(FunctionList->size()) : 0;
  qint32 bestStart = -1, bestIndex = 0, bestDepth = 0, bestStrength = 0;
  qint32 d = 0;
  bool quoted = false;
  qint32 p = n;  // 1-based
  while (p >= 1) {
    if (!quoted) {
      for (qint32 k = 1; k <= OpSlotCount + functionCount; ++k) {
        QString name;
        bool wordRule;
        if (k <= OpSlotCount) {
          name = OpName[k];
          wordRule = name == u"not" || name == u"or" || name == u"and";
        } else {
          const QString& e = (*FunctionList)[k - OpSlotCount - 1];
          name = e.left(e.indexOf(u' '));
          wordRule = true;
        }
        const qint32 L = static_cast<qint32>(name.size());
        if (L == 0 || p - L < 0) continue;
        const qint32 s = p - L + 1;  // 1-based start
        if (!MatchesAt(T, s - 1, name)) continue;
        const QChar next = s < n ? T[s] : QChar();           // character at s + 1
        const QChar prev = s >= 2 ? T[s - 2] : QChar();      // character at s - 1
        bool accept = true;
        // Keeps parts of two-character operators from matching alone: in a<=b the = is refused
        // because of the < before it, and slot 9 then matches <= as a whole.
        if ((name == u"<" || name == u">") && next == u'=') accept = false;
        else if (name == u"<" && next == u'>') accept = false;
        else if (name == u">" && prev == u'<') accept = false;
        else if (name == u"=" && (prev == u'<' || prev == u'>')) accept = false;
        else if (wordRule) {
          const QChar after = s - 1 + L < n ? T[s - 1 + L] : QChar();
          // A name must not touch other letters, otherwise "sin" would be found in "arcsin" and
          // "or" inside a word. Digits and parentheses may touch it, as in (a)or(b).
          if (IsAsciiLetter(prev) || IsAsciiLetter(after)) accept = false;
        }
        if (!accept) continue;
        const qint32 strength = k <= OpSlotCount ? SlotStrength[k] : FunctionStrength;
        // Equal candidates do not replace the one found first, which is the rightmost. So 8-3-2
        // splits at the second minus and gives (8-3)-2 = 3.
        if (bestStart < 0 || d < bestDepth || (d == bestDepth && strength < bestStrength)) {
          bestStart = s;
          bestIndex = k;
          bestDepth = d;
          bestStrength = strength;
        }
        // Moves to the start of the accepted name, so that its remaining characters are not tested
        // as names of their own.
        p = s;
      }
      const QChar c = T[p - 1];
      // Depth is counted from the right end, so a closing parenthesis enters a group and an
      // opening one leaves it.
      if (c == u'(') --d;
      else if (c == u')') ++d;
    }
    if (T[p - 1] == u'\'') quoted = !quoted;
    --p;
  }
  if (bestStart < 0) return false;
  AStart = bestStart;
  AIndex = bestIndex;
  return true;
}

// Splits S once, builds a child for each part and recurses. The node gets the bare operator or
// function name as its text, and CheckType and CompileProgram identify it by that text alone. A
// part that cannot be split becomes a leaf.
void TVardok_FormelTree::BuildNode(TVClass_VardokTreeNode* ANode, const QString& S) {
  if (FBuildError != 0 || FExpression.isEmpty()) return;
  qint32 s = 0, k = 0;
  if (!SplitSearch(S, s, k)) {
    ANode->SetText(Strip(S));
    return;
  }
  TVClass_VardokTreeNodes* nodes = Items();
  if (k > OpSlotCount) {
    const qint32 entry = k - OpSlotCount - 1;
    const QString& e = (*FunctionList)[entry];
    const QString name = e.left(e.indexOf(u' '));
    const qint32 argCount = FunctionArgCount(entry);
    if (argCount >= 1) {
      // Drops the parentheses around the argument list, so that the separators lie at depth 0:
      // max(1|2) leaves 1|2, which yields the arguments 1 and 2.
      QString A = Strip(S.mid(s - 1 + name.size()));
      for (qint32 i = 0; i < argCount; ++i) {
        qint32 depth = 0;
        bool quoted = false;
        qsizetype cut = A.size();
        for (qsizetype j = 0; j < A.size(); ++j) {
          const QChar c = A[j];
          if (c == u'\'') quoted = !quoted;
          else if (!quoted && c == u'(') ++depth;
          else if (!quoted && c == u')') --depth;
          else if (!quoted && depth == 0 && c == u'|') {
            cut = j;
            break;
          }
        }
        const QString arg = Strip(A.left(cut));
        A = cut < A.size() ? Strip(A.mid(cut + 1)) : QString();
        // Too few arguments show up as an empty one, too many as text left over after the loop;
        // both give error 3.
        if (arg.isEmpty()) {
          SetBuildError(3);
          return;
        }
        BuildNode(nodes->AddChild(ANode, arg), arg);
      }
      if (!A.isEmpty()) {
        SetBuildError(3);
        return;
      }
    }
    ANode->SetText(name);
    return;
  }
  const QString L = Strip(S.left(s - 1));
  const QString R = Strip(S.mid(s - 1 + OpName[k].size()));
  // "not" stands before its operand, so text to its left, as in a not b, is an error.
  if (k == 13 && !L.isEmpty()) {
    SetBuildError(1);
    return;
  }
  // The left child is left out for a sign and for "not"; their operand becomes the first and only
  // child.
  if (!(k == 2 && L.isEmpty()) && k != 13) BuildNode(nodes->AddChild(ANode, L), L);
  BuildNode(nodes->AddChild(ANode, R), R);
  ANode->SetText(OpName[k]);
}

// Works from the leaves upwards and returns the type of a node. After an error NumType is just a
// filler, so callers have to test FBuildError before they use the type.
FormulaType TVardok_FormelTree::CheckType(TVClass_VardokTreeNode* ANode) {
  if (FBuildError != 0) return NumType;
  const QString text = ANode->Text();
  TVClass_VardokTreeNodes* children = ANode->Items();
  const qint32 count = children ? children->NodeCount() : 0;
  for (qint32 k = 1; k <= OpSlotCount; ++k) {
    if (text != OpName[k]) continue;
    const bool countOK = k == 13 ? count == 1 : (k == 2 ? (count == 1 || count == 2) : count == 2);
    if (!countOK) {
      SetBuildError(1);
      return NumType;
    }
    const FormulaType t1 = CheckType(children->Node(0));
    // With one child its type is used twice, so that the pair tests below also serve the sign and
    // "not".
    const FormulaType t2 = count == 2 ? CheckType(children->Node(1)) : t1;
    if (FBuildError != 0) return NumType;
    bool ok = true;
    FormulaType result = NumType;
    if (k <= 4 || k == 2) {
      ok = t1 == NumType && t2 == NumType;
    } else if (k <= 10) {
      // Any type can be compared, but only with its own kind: 'a'=1 gives error 2.
      ok = t1 == t2;
      result = BoolType;
    } else if (k <= 13) {
      ok = t1 == BoolType && t2 == BoolType;
      result = BoolType;
    }
    if (!ok) {
      SetBuildError(2);
      return NumType;
    }
    return result;
  }
  const qint32 entry = FindFunction(text, true);
  if (entry >= 0) {
    const QString& e = (*FunctionList)[entry];
    const QString types = e.mid(e.indexOf(u' ') + 1);
    // The stored types start with the result, hence one letter more than there are children.
    if (count != types.size() - 1) {
      SetBuildError(3);
      return NumType;
    }
    auto typeOf = [](QChar c) { return c == u's' ? StringType : (c == u'b' ? BoolType : NumType); };
    for (qint32 i = 0; i < count; ++i) {
      const FormulaType t = CheckType(children->Node(i));
      if (FBuildError != 0) return NumType;
      if (t != typeOf(types[i + 1])) {
        SetBuildError(4);
        return NumType;
      }
    }
    return typeOf(types[0]);
  }
  if (!text.isEmpty() && text != u"'" && IsTextLiteral(text)) return StringType;
  // Operand leaves count from 1, FOperandTypes from 0; a number outside the list falls through and
  // is no operand.
  if (!FOperandTypes.empty() && text.size() >= 3 && text.startsWith(u'\u00a7') && text.endsWith(u'\u00a7')) {
    bool ok = false;
    const qint32 n = text.mid(1, text.size() - 2).toInt(&ok);
    if (ok && n >= 1 && n <= static_cast<qint32>(FOperandTypes.size())) return FOperandTypes[n - 1];
  }
  if (StrIsFloat(text)) return NumType;
  SetBuildError(5);
  return NumType;
}

// Appends the children before their parent and returns the parent's index: 1+2 becomes the nodes
// 1, 2, + with root 2. Links are indexes because pointers would break when the vector grows.
// Relies on CheckType having accepted the tree, so child counts and operand numbers are not
// checked again.
qint32 TVardok_FormelTree::CompileProgram(TVClass_VardokTreeNode* ANode) {
  TProgramNode p;
  const QString text = ANode->Text();
  TVClass_VardokTreeNodes* children = ANode->Items();
  const qint32 count = children ? children->NodeCount() : 0;
  qint32 slot = 0;
  for (qint32 k = 1; k <= OpSlotCount && !slot; ++k) {
    if (text == OpName[k]) slot = k;
  }
  if (slot) {
    p.Kind = TProgramNode::pnOperator;
    p.Slot = static_cast<quint8>(slot);
  } else if (FindFunction(text, true) >= 0) {
    p.Kind = TProgramNode::pnFunction;
    // The name is resolved to a code once here, so that evaluation needs no text comparison.
    p.Slot = ffUnknown;
    for (const TBuiltinFunction& f : BuiltinFunctions) {
      if (text == QLatin1StringView(f.Name)) p.Slot = f.Code;
    }
  } else if (IsTextLiteral(text)) {
    p.Kind = TProgramNode::pnText;
    // Stored without its quotes; CompareQuoted adds the closing one for the comparison.
    p.Text = text.mid(1, text.size() - 2);
    p.ResultType = StringType;
  } else if (!FOperandTypes.empty() && text.startsWith(u'\u00a7') && text.endsWith(u'\u00a7') &&
             text.size() >= 3) {
    p.Kind = TProgramNode::pnOperand;
    p.Operand = text.mid(1, text.size() - 2).toInt() - 1;
  } else {
    p.Kind = TProgramNode::pnNumber;
    p.Number = FormulaReadNumber(text);
  }
  if (p.Kind == TProgramNode::pnOperator || p.Kind == TProgramNode::pnFunction) {
    if (count >= 1) p.First = CompileProgram(children->Node(0));
    if (count >= 2) p.Second = CompileProgram(children->Node(1));
  }
  FProgram.push_back(std::move(p));
  return static_cast<qint32>(FProgram.size() - 1);
}

// Clears the old tree, program, errors and results first, so that a failed build leaves nothing of
// the former expression to calculate. Each stage runs only if the one before it found no error.
void TVardok_FormelTree::Build(const QString& Value) {
  Items()->FreeAll();
  FProgram.clear();
  FProgramRoot = -1;
  ClearCalcError();
  // Repeated until nothing changes, because one pass takes only one blank from a run: "(  1"
  // becomes "( 1" and then "(1".
  QString t = Value;
  while (t.contains(QStringLiteral("( "))) t.replace(QStringLiteral("( "), QStringLiteral("("));
  while (t.contains(QStringLiteral(") "))) t.replace(QStringLiteral(") "), QStringLiteral(")"));
  FExpression = t;
  FResultString.clear();
  FResultBool = false;
  FResultVal = 0;
  SetBuildError(0);
  if (FExpression.isEmpty()) return;
  const QString rootText = Strip(FExpression);
  TVClass_VardokTreeNode* root = Items()->AddChild(nullptr, rootText);
  BuildNode(root, rootText);
  if (FBuildError != 0) return;
  FExpressionType = CheckType(root);
  // FProgramRoot stays -1 after an error, which keeps Calculate from running.
  if (FBuildError == 0) FProgramRoot = CompileProgram(root);
}

void TVardok_FormelTree::SetExpression(const QString& Value) {
  // Forgets the operand types of an earlier expression; without types no operand leaf is
  // recognised.
  FOperandTypes.clear();
  Build(Value);
}

void TVardok_FormelTree::SetExpression(const QString& Value,
                                       const std::vector<FormulaType>& OperandTypes) {
  // Has to be set before Build, since CheckType reads the types.
  FOperandTypes = OperandTypes;
  Build(Value);
}

void TVardok_FormelTree::ClearCalcError() {
  FCalcError = 0;
  FCalcErrorText = QStringLiteral("kein Berechnungsfehler");
}

void TVardok_FormelTree::Calculate() {
  static const std::vector<TFormulaOperandValue> none;
  Calculate(none);
}

// Operands are matched by position: leaf 1 takes the first value. FCalcError is not reset here but
// in Build or by ClearCalcError, so an error of an earlier run remains when the same expression is
// calculated again.
void TVardok_FormelTree::Calculate(const std::vector<TFormulaOperandValue>& Operands) {
  if (FBuildError != 0 || FExpression.isEmpty() || FProgramRoot < 0) return;
  TFormelEvaluator evaluator{*this, &Operands};
  const TFormelValue v = evaluator.Eval(FProgramRoot);
  switch (FExpressionType) {
    case NumType:
      // An empty result ends as 0 here, and as an empty text or false for the other types.
      FResultVal = v.AsNumber();
      break;
    case StringType:
      FResultString = v.Kind == TFormelValue::fvText ? v.Text : QString();
      break;
    case BoolType:
      FResultBool = v.AsNumber() != 0;
      break;
  }
}

// Reads the longest number at the start of the text and ignores the rest: "12.5abc" gives 12.5,
// ".5" gives 0.5, and text without digits gives 0. The decimal separator is a dot in every locale.
double FormulaReadNumber(QStringView Text) {
  qsizetype i = 0;
  const qsizetype n = Text.size();
  while (i < n && IsBlankChar(Text[i])) ++i;
  std::string buf;
  if (i < n && (Text[i] == u'+' || Text[i] == u'-')) buf += static_cast<char>(Text[i++].unicode());
  bool digits = false;
  auto isDigit = [&](qsizetype j) { return j < n && Text[j] >= u'0' && Text[j] <= u'9'; };
  while (isDigit(i)) {
    buf += static_cast<char>(Text[i++].unicode());
    digits = true;
  }
  if (i < n && Text[i] == u'.') {
    std::string frac = ".";
    qsizetype j = i + 1;
    while (isDigit(j)) frac += static_cast<char>(Text[j++].unicode());
    if (frac.size() > 1 || digits) {
      digits = digits || frac.size() > 1;
      buf += frac;
      i = j;
    }
  }
  if (!digits) return 0;
  if (i < n && (Text[i] == u'e' || Text[i] == u'E')) {
    qsizetype j = i + 1;
    std::string exp = "e";
    if (j < n && (Text[j] == u'+' || Text[j] == u'-')) exp += static_cast<char>(Text[j++].unicode());
    // An exponent counts only if digits follow: "1e" and "1e+" are read as 1.
    if (isDigit(j)) {
      while (isDigit(j)) exp += static_cast<char>(Text[j++].unicode());
      buf += exp;
    }
  }
  double v = 0;
  const char* b = buf.data();
  // from_chars accepts a minus but no leading plus.
  if (*b == '+') ++b;
  std::from_chars(b, buf.data() + buf.size(), v);
  return v;
}

QString FormulaWriteNumber(double V) { return StrFormatFloatDot(V); }

namespace {

std::unique_ptr<TVardok_FormelTree> BuildOneShot(const QString& Text) {
  auto tree = TVardok_FormelTree::CreateRoot();
  tree->SetExpression(Text);
  return tree;
}

}  // namespace

// Returns false on a build error, a calculation error or a standard exception and then leaves
// Value alone. An empty text is no error and gives 0. The type is not tested, so 1<2 also succeeds
// with 0.
bool CalcFormulaValue(const QString& Text, double& Value) {
  try {
    auto tree = BuildOneShot(Text);
    if (tree->BuildError() != 0) return false;
    tree->Calculate();
    if (tree->CalcError() != 0) return false;
    Value = tree->ResultVal();
    return true;
  } catch (const std::exception&) {
    return false;
  }
}

bool CalcFormulaValueWithError(const QString& Text, double& Value, QString& ErrorText) {
  ErrorText.clear();
  try {
    auto tree = BuildOneShot(Text);
    if (tree->BuildError() != 0) {
      ErrorText = tree->BuildErrorText();
      return false;
    }
    tree->Calculate();
    if (tree->CalcError() != 0) {
      // Codes 7 (ln, log) and 8 (sqrt) carry only a general text in the tree, so they get their
      // own messages here.
      ErrorText = tree->CalcError() == 7   ? GetMsgText(7525)
                  : tree->CalcError() == 8 ? GetMsgText(7526)
                                           : tree->CalcErrorText();
      return false;
    }
    Value = tree->ResultVal();
    return true;
  } catch (const std::exception& e) {
    ErrorText = QString::fromUtf8(e.what());
    return false;
  }
}

// Returns 0 without a known OnError part, 1 for a false and 2 for a true result on error. For "a=b
// [OnError:Result=true]" it returns 2 and AExpression is "a=b".
quint8 SplitFormulaConditionOnError(const QString& Text, QString& AExpression) {
  const QString onError = StrGetLastEnclosed(Text, u'[', u']');
  quint8 result = 0;
  if (onError.compare(QLatin1StringView("OnError:Result=false"), Qt::CaseInsensitive) == 0) result = 1;
  else if (onError.compare(QLatin1StringView("OnError:Result=true"), Qt::CaseInsensitive) == 0) result = 2;
  // The expression ends at the first bracket, even if the bracket holds no known OnError part.
  const qsizetype bracket = Text.indexOf(u'[');
  AExpression = StrTrimBlanks(bracket < 0 ? Text : Text.left(bracket));
  return result;
}

namespace {

// The outcome of a condition built from Expression with the given OnError part.
bool EvalFormulaCondition(TVardok_FormelTree& Tree, quint8 OnError) {
  if (Tree.BuildError() != 0) {
    // With an OnError part the error becomes the chosen result: 1/0=1 [OnError:Result=true] gives
    // true. Without one it is thrown.
    if (OnError) return OnError == 2;
    throw std::runtime_error(Tree.BuildErrorText().toStdString());
  }
  Tree.Calculate();
  if (Tree.CalcError() != 0) {
    if (OnError) return OnError == 2;
    throw std::runtime_error(Tree.CalcErrorText().toStdString());
  }
  // An expression of another type is false, so 5 as a condition does not hold; neither does an
  // empty one.
  return Tree.ExpressionType() == BoolType && Tree.ResultBool();
}

}  // namespace

bool CalcFormulaCondition(const QString& Text) {
  QString expression;
  const quint8 onError = SplitFormulaConditionOnError(Text, expression);
  // The temporary tree lives until the end of the full expression, so the reference stays valid
  // during the call.
  return EvalFormulaCondition(*BuildOneShot(expression), onError);
}

// Keeps the built tree per full condition text, including its OnError part. A tree with a build
// error is kept too and gives the same outcome on each call. These trees have no operands, so
// calculating them again is enough.
bool TFormulaConditionCache::Calc(const QString& Text) {
  auto it = FEntries.find(Text);
  if (it == FEntries.end()) {
    // A full cache is emptied as a whole; the entries are simply rebuilt on demand.
    if (FEntries.size() >= MaxEntries) FEntries.clear();
    TEntry entry;
    QString expression;
    entry.OnError = SplitFormulaConditionOnError(Text, expression);
    entry.Tree = BuildOneShot(expression);
    it = FEntries.emplace(Text, std::move(entry)).first;
  }
  return EvalFormulaCondition(*it->second.Tree, it->second.OnError);
}

QString CalcMacroValue(const QString& MacroText, double BaseValue, bool UseLocale) {
  // Skips the five characters of %CALC: "%CALC[1,5*2]" becomes 1,5*2 once the brackets are gone
  // and is calculated as 1.5*2 = 3.
  QString expr = StrTrimBlanks(MacroText.mid(5));
  while (expr.startsWith(u'[')) expr.remove(0, 1);
  while (expr.endsWith(u']')) expr.chop(1);
  expr = StrTrimBlanks(expr);
  // Taken out before the replacements below, which therefore do not touch the modifier.
  const QString modifier = StrSplitMacroModifier(expr);
  if (expr.isEmpty()) return {};
  expr.replace(u',', u'.');
  // As a result, < cannot be used as a comparison in a macro.
  expr.replace(u'<', u' ');
  double value = 0;
  if (!CalcFormulaValue(expr, value)) return {};
  QString text = UseLocale ? StrFormatFloatLocale(value) : StrFormatFloatDot(value);
  if (!modifier.isEmpty()) text = StrFormatNumberBySpec(text, modifier, BaseValue);
  return text;
}

QString ExpandCalcMacros(const QString& Text, double BaseValue, bool UseLocale) {
  QString result = Text;
  qsizetype from = 0;
  while (true) {
    const qsizetype start = result.indexOf(QLatin1StringView("%CALC"), from, Qt::CaseInsensitive);
    if (start < 0) break;
    // The macro ends at the first closing bracket, so its expression cannot contain one. Without a
    // closing bracket the rest of the text stays as it is.
    const qsizetype close = result.indexOf(u']', start);
    if (close < 0) break;
    const QString value = CalcMacroValue(result.mid(start, close - start + 1), BaseValue, UseLocale);
    result.replace(start, close - start + 1, value);
    // Continues behind the inserted value, so the result is not searched for macros again. A macro
    // that cannot be calculated is replaced by nothing.
    from = start + value.size();
  }
  return result;
}
