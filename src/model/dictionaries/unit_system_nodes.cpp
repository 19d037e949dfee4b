/*
 * Parses unit texts into expression trees, rewrites the trees to a normal form and reads the
 * conversion between two units off the normal form of their quotient. FindConversion parses both
 * texts, normalises clones of both trees, divides one by the other and accepts the rest only when
 * it is a number or an affine map. TParser builds the trees through the child methods of
 * TNodeBase; the node classes then rewrite themselves in Normalize, which recurses through
 * NormalizeNode and, for a unit, goes back into Parse. One TNodeMathEnv is shared by all of this
 * and carries the expansion state that stops circular definitions. Arithmetic failures travel as
 * std::runtime_error up to FindConversion.
 */
#include "model/dictionaries/unit_system_nodes.h"

#include <QRegularExpression>
#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "core/number_text.h"
#include "core/real_numbers.h"

namespace {

// A checked downcast by kind tag, nil for a nil node or another kind. The cast itself is static,
// so T and AKind must name the same class.
template <class T>
T* As(TNodeBase* Node, TNodeKind AKind) {
  return Node && Node->Kind() == AKind ? static_cast<T*>(Node) : nullptr;
}
template <class T>
const T* As(const TNodeBase* Node, TNodeKind AKind) {
  return Node && Node->Kind() == AKind ? static_cast<const T*>(Node) : nullptr;
}

// The run-time real power: exponent 0 gives 1, base 0 with a positive exponent 0,
// integral exponents by repeated squaring, others through the logarithm.
double RealPower(double Base, double Exponent) {
  if (Exponent == 0.0) return 1.0;
  if (Base == 0.0 && Exponent > 0.0) return 0.0;
  // The bound keeps the exponent within 32 bits, so the cast to qint64 and the negation below
  // cannot overflow.
  if (std::trunc(Exponent) == Exponent && std::fabs(Exponent) <= 2147483647.0) {
    qint64 n = static_cast<qint64>(Exponent);
    const bool negative = n < 0;
    if (negative) n = -n;
    double result = 1.0;
    double b = Base;
    while (n > 0) {
      // Each set bit of n contributes the matching square: for n = 5 (binary 101) the result
      // collects b^1 and b^4.
      if (n & 1) result *= b;
      b *= b;
      n >>= 1;
    }
    if (negative) {
      // The result is 0 for a base of 0, but also when a tiny base underflows on the way; both
      // raise here instead of giving infinity. A normal case is 2^-3: result 8, then 0.125.
      if (result == 0.0) throw std::runtime_error("Division by zero");
      result = 1.0 / result;
    }
    return result;
  }
  if (Base < 0.0) throw std::runtime_error("Invalid floating point operation");
  return std::exp(Exponent * std::log(Base));
}

// ---- Parser ------------------------------------------------------------------------------

constexpr char16_t kDelimiters[] = u"()*+,-/^";

// The loop runs over the array with its closing zero, which is skipped so that a NUL character
// does not count as a delimiter. "-" ends a token although ParseRange knows no operator for it, so
// "a-b" can only be read when the whole text is a symbol.
bool IsDelimiter(QChar c) {
  for (char16_t d : kDelimiters)
    if (d != 0 && c == QChar(d)) return true;
  return false;
}

// Cuts every character up to code 32, tabs and control characters included, whereas SkipBlanks
// passes plain spaces only.
QString TrimBlanks(const QString& s) {
  qsizetype b = 0;
  qsizetype e = s.size();
  while (b < e && s.at(b).unicode() <= 32) ++b;
  while (e > b && s.at(e - 1).unicode() <= 32) --e;
  return s.mid(b, e - b);
}

// Digits with an optional fraction and an unsigned exponent; "." only.
bool TryReadNumber(const QString& Token, double& Value) {
  static const QRegularExpression re(QStringLiteral("^(\\d+\\.?\\d*|\\.\\d+)([eE]\\d+)?$"));
  if (!re.match(Token).hasMatch()) return false;
  bool ok = false;
  Value = Token.toDouble(&ok);
  return ok;
}

// Recursive descent over index ranges of one text. The members are references, so text,
// environment and protocol must outlive the parser; ranges are half-open, with End excluded.
class TParser {
 public:
  TParser(const QString& Text, TNodeMathEnv& Env, TUnitConversionProtocol& Protocol)
      : FText(Text), FEnv(Env), FProtocol(Protocol) {}

  // Positions are 0-based here; the protocol reports them 1-based.
  TNodePtr ParseRange(qsizetype Start, qsizetype End);

 private:
  void SkipBlanks(qsizetype& Pos, qsizetype End) const {
    while (Pos < End && FText.at(Pos) == QLatin1Char(' ')) ++Pos;
  }
  // The index of the ")" that closes the "(" at Open, -1 when it is not closed in the range.
  qsizetype MatchingParen(qsizetype Open, qsizetype End) const;
  TNodePtr ParseOperand(qsizetype& Pos, qsizetype End);
  bool LookUp(const QString& Name, QString& Expression) {
    // Counted even when there is no symbol table. An operand that is not a group costs at least
    // one look-up for the whole text.
    ++FProtocol.SearchLoopCount;
    return FEnv.symbols && FEnv.symbols->FindExpression(Name, Expression);
  }

  const QString& FText;
  TNodeMathEnv& FEnv;
  TUnitConversionProtocol& FProtocol;
};

// Expects Open to be at a "(", which raises the depth to 1 at once. In "(a*(b+c))" the inner ")"
// brings it from 2 to 1, and only the last one to 0.
qsizetype TParser::MatchingParen(qsizetype Open, qsizetype End) const {
  qint32 depth = 0;
  for (qsizetype i = Open; i < End; ++i) {
    if (FText.at(i) == QLatin1Char('(')) ++depth;
    else if (FText.at(i) == QLatin1Char(')')) {
      if (--depth == 0) return i;
    }
  }
  return -1;
}

// Reads one operand and moves Pos behind it. On failure it returns nil with Pos moved over blanks
// at most; ParseRange then writes the reason. The order of the attempts decides the meaning:
// group, whole text, token as symbol, number, function, so a symbol that looks like a number wins
// over the number.
TNodePtr TParser::ParseOperand(qsizetype& Pos, qsizetype End) {
  SkipBlanks(Pos, End);
  // A group in parentheses.
  if (Pos < End && FText.at(Pos) == QLatin1Char('(')) {
    const qsizetype close = MatchingParen(Pos, End);
    if (close >= 0) {
      // If the inner range does not parse, control falls through to the symbol look-ups, because
      // the whole text may itself be a symbol containing parentheses.
      if (TNodePtr inner = ParseRange(Pos + 1, close)) {
        Pos = close + 1;
        return inner;
      }
    }
  }
  // A symbol: the whole text first (symbols may hold delimiters), then the token.
  QString expression;
  // A unit defined as its own name is left to the token look-up below. On a hit the operand
  // swallows the rest of the range, since the symbol stands for the complete text.
  if (LookUp(FText, expression) && expression.compare(FText, Qt::CaseInsensitive) != 0) {
    Pos = End;
    return std::make_unique<TUnit>(FText, expression);
  }
  // Blanks do not end a token, so "sq m" is looked up as one name; only the blanks around it are
  // cut.
  qsizetype tokenEnd = Pos;
  while (tokenEnd < End && !IsDelimiter(FText.at(tokenEnd))) ++tokenEnd;
  const QString token = TrimBlanks(FText.mid(Pos, tokenEnd - Pos));
  if (LookUp(token, expression)) {
    Pos = tokenEnd;
    return std::make_unique<TUnit>(token, expression);
  }
  double value = 0;
  if (TryReadNumber(token, value)) {
    Pos = tokenEnd;
    return std::make_unique<TConstant>(value);
  }
  // A function call: the arguments are split at every "," (nesting is not considered).
  if (FEnv.FindFunction(token) && tokenEnd < End && FText.at(tokenEnd) == QLatin1Char('(')) {
    const qsizetype close = MatchingParen(tokenEnd, End);
    if (close < 0) return nullptr;
    auto function = std::make_unique<TAffineFunction>();
    // An empty pair of parentheses gives a function without children. The number of arguments is
    // not checked here but in TAffineFunction::Normalize.
    if (close > tokenEnd + 1) {
      qsizetype argStart = tokenEnd + 1;
      for (;;) {
        qsizetype argEnd = argStart;
        while (argEnd < close && FText.at(argEnd) != QLatin1Char(',')) ++argEnd;
        // Catches empty arguments such as "(,1)" and "(1,)"; in the second, argStart has moved
        // onto the closing parenthesis.
        if (argEnd == argStart) return nullptr;
        TNodePtr argument = ParseRange(argStart, argEnd);
        if (!argument) return nullptr;
        function->AddChild(std::move(argument));
        if (argEnd >= close) break;
        argStart = argEnd + 1;
      }
    }
    Pos = close + 1;
    return function;
  }
  return nullptr;
}

// Builds the tree from left to right. After each operator, last is the one still waiting for its
// right operand, and root owns the tree so far. Operators of equal precedence group to the left:
// "a/b*c" becomes (a/b)*c and "a^b^c" becomes (a^b)^c.
TNodePtr TParser::ParseRange(qsizetype Start, qsizetype End) {
  TNodePtr root;
  TOperatorFunction* last = nullptr;
  qsizetype pos = Start;
  for (;;) {
    const qsizetype stepStart = pos;
    TNodePtr operand = ParseOperand(pos, End);
    if (operand) {
      SkipBlanks(pos, End);
      if (pos == End) {
        // The step that ends the range.
        if (!last) return operand;
        last->AddChild(std::move(operand));
        return root;
      }
      std::unique_ptr<TOperatorFunction> op;
      switch (FText.at(pos).unicode()) {
        case u'*': op = std::make_unique<TProduct>(); break;
        case u'/': op = std::make_unique<TDivision>(); break;
        case u'+': op = std::make_unique<TSum>(); break;
        case u'^': op = std::make_unique<TPower>(); break;
        default: break;
      }
      if (op) {
        ++pos;
        // An operator at the very end of the range is an error of the step that began with its
        // left operand: "m*" is reported at position 1, not at the "*".
        if (pos < End) {
          TOperatorFunction* opRaw = op.get();
          if (!last) {
            op->AddChild(std::move(operand));
            root = std::move(op);
          } else if (opRaw->GetPrecedence() > last->GetPrecedence()) {
            // The new operator binds tighter, so it takes the operand and becomes the right side
            // of last: in "a+b*c" the sum holds a and the product, and the product starts with b.
            last->AddChild(std::move(op));
            opRaw->AddChild(std::move(operand));
          } else {
            last->AddChild(std::move(operand));
            // Otherwise the operand completes last, and the climb finds the highest finished
            // subtree that the new operator takes as its left side. In "a+b*c+d" the second "+"
            // climbs from the product to the sum, giving (a+b*c)+d. The cast to TOperatorFunction
            // holds because the nodes above last are operators made in this loop.
            TNodeBase* n = last;
            while (n->Parent() &&
                   opRaw->GetPrecedence() <=
                       static_cast<TOperatorFunction*>(n->Parent())->GetPrecedence())
              n = n->Parent();
            if (n->Parent()) {
              TNodePtr held = n->ReplaceWith(std::move(op));
              opRaw->AddChild(std::move(held));
            } else {
              // n is the root.
              op->AddChild(std::move(root));
              root = std::move(op);
            }
          }
          last = opRaw;
          continue;
        }
      }
    }
    // When a nested range fails, the enclosing call overwrites these fields as it fails in turn,
    // so the protocol ends up with the outermost step. The quoted rest runs to the end of the
    // whole text, not of the range.
    FProtocol.Reason = QStringLiteral("Literal oder Literal und Operator erwartet, '") +
                       FText.mid(stepStart) + QStringLiteral("' erhalten.");
    FProtocol.Term = FText;
    FProtocol.PositionHint = static_cast<qint32>(stepStart + 1);
    return nullptr;
  }
}

}  // namespace

// ---- TNodeBase ---------------------------------------------------------------------------

bool TNodeBase::IsA(TNodeKind AKind) const { return AKind == TNodeKind::Base || Kind() == AKind; }

// Plain identity; the node classes with content of their own override it with a comparison by
// value or structure.
bool TNodeBase::Compare(const TNodeBase& Other) const { return &Other == this; }

TNodePtr TNodeBase::Clone() const {
  auto n = std::make_unique<TNodeBase>();
  CloneChildrenInto(*n);
  return n;
}

TNodePtr TNodeBase::Normalize(TNodePtr Self, TNodeMathEnv&, TUnitConversionProtocol&) {
  return Self;
}

QString TNodeBase::ToString() const { return ClassName() + ChildrenToString(); }

QString TNodeBase::ChildrenToString() const {
  QStringList parts;
  for (const auto& c : children_) parts << c->ToString();
  return QLatin1Char('(') + parts.join(QStringLiteral(", ")) + QLatin1Char(')');
}

// Appends deep copies and does not clear Target, so Target is expected to be freshly made.
void TNodeBase::CloneChildrenInto(TNodeBase& Target) const {
  for (const auto& c : children_) Target.AddChild(c->Clone());
}

// Compares children regardless of order, so a*b equals b*a. Marking used partners keeps repeated
// children honest: a*a does not equal a*b, because the first a uses up the only match.
bool TNodeBase::ChildrenPairOff(const TNodeBase& Other) const {
  if (ChildCount() != Other.ChildCount()) return false;
  std::vector<bool> used(Other.children_.size(), false);
  for (const auto& own : children_) {
    bool found = false;
    for (std::size_t i = 0; i < Other.children_.size(); ++i) {
      if (!used[i] && own->Compare(*Other.children_[i])) {
        used[i] = true;
        found = true;
        break;
      }
    }
    if (!found) return false;
  }
  return true;
}

void TNodeBase::FlattenSameKind() {
  // The children are flattened first, so a spliced-in grandchild cannot be of this kind again and
  // the loop may jump over it.
  for (auto& c : children_) c->Flatten();
  for (std::size_t i = 0; i < children_.size();) {
    if (children_[i]->Kind() == Kind()) {
      TNodePtr inner = std::move(children_[i]);
      children_.erase(children_.begin() + static_cast<std::ptrdiff_t>(i));
      std::size_t at = i;
      while (inner->ChildCount() > 0) {
        TNodePtr c = inner->ExtractChild(0);
        c->parent_ = this;
        children_.insert(children_.begin() + static_cast<std::ptrdiff_t>(at++), std::move(c));
      }
      // For a*(b*c)*d the inner product sits at 1, b and c land at 1 and 2, and the scan goes on
      // at 3 with d.
      i = at;
    } else {
      ++i;
    }
  }
}

TNodeBase* TNodeBase::Child(qint32 Index) const {
  // std::out_of_range is a logic_error, so the handler for runtime_error in FindConversion does
  // not catch it.
  if (Index < 0 || Index >= ChildCount()) throw std::out_of_range("List index out of bounds");
  return children_[static_cast<std::size_t>(Index)].get();
}

// Node must not be nil. The returned pointer stays valid when the vector grows, because the vector
// moves only the owning pointers, not the nodes.
TNodeBase* TNodeBase::AddChild(TNodePtr Node) {
  Node->parent_ = this;
  children_.push_back(std::move(Node));
  return children_.back().get();
}

TNodeBase* TNodeBase::InsertChild(qint32 Index, TNodePtr Node) {
  if (Index < 0 || Index > ChildCount()) throw std::out_of_range("List index out of bounds");
  Node->parent_ = this;
  TNodeBase* raw = Node.get();
  children_.insert(children_.begin() + Index, std::move(Node));
  return raw;
}

TNodePtr TNodeBase::ExtractChild(qint32 Index) {
  Child(Index);  // range check
  TNodePtr n = std::move(children_[static_cast<std::size_t>(Index)]);
  children_.erase(children_.begin() + Index);
  n->parent_ = nullptr;
  return n;
}

// Searches by identity, not by Compare; nil when Node is not a child of this node.
TNodePtr TNodeBase::RemoveChild(const TNodeBase* Node) {
  for (qint32 i = 0; i < ChildCount(); ++i)
    if (children_[static_cast<std::size_t>(i)].get() == Node) return ExtractChild(i);
  return nullptr;
}

TNodePtr TNodeBase::ReplaceWith(TNodePtr Node) {
  TNodeBase* p = parent_;
  Node->parent_ = p;
  // Without a parent there is no slot to fill, and Node, taken by value, is destroyed with the
  // call. ParseRange therefore tests for a parent first and exchanges the root itself.
  if (!p) return nullptr;
  for (auto& slot : p->children_) {
    if (slot.get() == this) {
      TNodePtr self = std::move(slot);
      slot = std::move(Node);
      self->parent_ = nullptr;
      return self;
    }
  }
  return nullptr;
}

void TNodeBase::NormalizeChildren(TNodeMathEnv& Env, TUnitConversionProtocol& Protocol) {
  // The slot is empty while its child is being normalised. If that throws, the tree keeps a nil
  // child and must not be used further, one reason to normalise clones.
  for (auto& slot : children_) {
    slot = NormalizeNode(std::move(slot), Env, Protocol);
    // The replacement is often a new or extracted node without a parent, so the link is set again
    // each time.
    slot->parent_ = this;
  }
}

TNodePtr TNodeBase::NormalizeNode(TNodePtr Node, TNodeMathEnv& Env,
                                  TUnitConversionProtocol& Protocol) {
  // The raw pointer is taken first because the call uses the node and moves its owner at the same
  // time. Self keeps the node alive during Normalize; when another node is returned, the old one
  // goes with Self.
  TNodeBase* raw = Node.get();
  return raw->Normalize(std::move(Node), Env, Protocol);
}

TNodePtr TNodeBase::Parse(const QString& Text, TNodeMathEnv& Env,
                          TUnitConversionProtocol& Protocol) {
  // An empty text gives nil without writing a reason to the protocol.
  if (Text.isEmpty()) return nullptr;
  TParser parser(Text, Env, Protocol);
  return parser.ParseRange(0, Text.size());
}

// ---- Operators ---------------------------------------------------------------------------

bool TProduct::Compare(const TNodeBase& Other) const {
  return Other.Kind() == TNodeKind::Product && ChildrenPairOff(Other);
}

TNodePtr TProduct::Clone() const {
  auto n = std::make_unique<TProduct>();
  CloneChildrenInto(*n);
  return n;
}

void TProduct::Flatten() { FlattenSameKind(); }

// Collects factors with the same base into one power with a sum of exponents: m * m^2 * s becomes
// m^(1+2) * s^(1). Every factor ends up wrapped in a power, so Normalize must run over the
// children again to reduce this to m^3 * s.
void TProduct::CombinePowers() {
  std::vector<TNodePtr> powers;
  while (!children_.empty()) {
    TNodePtr f = ExtractChild(0);
    // base points into f, so f has to live until the base is cloned at the end of the round.
    const TNodeBase* base = f.get();
    auto exponents = std::make_unique<TSum>();
    if (const TPower* p = As<TPower>(f.get(), TNodeKind::Power)) {
      base = p->Base();
      exponents->AddChild(p->Exponent()->Clone());
    } else {
      exponents->AddChild(std::make_unique<TConstant>(1.0));
    }
    // Patterns: the base itself and the base raised to anything.
    TAlias alias(base);
    TPower powerPattern(std::make_unique<TAlias>(base), std::make_unique<TWildcard>());
    static_cast<TWildcard*>(powerPattern.Exponent())->AddSupport(TNodeKind::Base);
    for (qint32 i = 0; i < ChildCount();) {
      TNodeBase* c = Child(i);
      // The pattern must be the left side of Compare: the alias forwards to the real base, whereas
      // a factor asked to compare itself with an alias would see a foreign kind.
      if (alias.Compare(*c)) {
        exponents->AddChild(std::make_unique<TConstant>(1.0));
        ExtractChild(i);
      } else if (c->Kind() == TNodeKind::Power && powerPattern.Compare(*c)) {
        exponents->AddChild(static_cast<TPower*>(c)->Exponent()->Clone());
        ExtractChild(i);
      } else {
        ++i;
      }
    }
    powers.push_back(std::make_unique<TPower>(base->Clone(), std::move(exponents)));
  }
  for (auto& p : powers) AddChild(std::move(p));
}

TNodePtr TProduct::Normalize(TNodePtr Self, TNodeMathEnv& Env, TUnitConversionProtocol& Protocol) {
  NormalizeChildren(Env, Protocol);
  // Flattening has to come before combining, since CombinePowers looks only at direct children and
  // would miss an m inside a nested product.
  Flatten();
  CombinePowers();
  NormalizeChildren(Env, Protocol);
  bool hasConstant = false;
  double c = 1.0;
  std::unique_ptr<TAffineConstant> a;
  for (qint32 i = 0; i < ChildCount();) {
    TNodeBase* child = Child(i);
    if (const TConstant* k = As<TConstant>(child, TNodeKind::Constant)) {
      c *= k->Value();
      // A flag rather than a test for c != 1: when all units cancel, as in m/m, the 1 must remain
      // as a node instead of an empty product.
      hasConstant = true;
      ExtractChild(i);
    } else if (const TAffineConstant* ac = As<TAffineConstant>(child, TNodeKind::AffineConstant)) {
      if (!a) a.reset(static_cast<TAffineConstant*>(ac->Clone().release()));
      else a->Multiply(*ac);
      ExtractChild(i);
    } else {
      ++i;
    }
  }
  if (a) {
    if (hasConstant) a->Multiply(TConstant(c));
    InsertChild(0, std::move(a));
  } else if (hasConstant) {
    InsertChild(0, std::make_unique<TConstant>(c));
  }
  // A single remaining factor replaces the product, which lets callers recognise a plain number or
  // affine map by its kind.
  if (ChildCount() == 1) return ExtractChild(0);
  return Self;
}

TDivision::TDivision(TNodePtr Dividend, TNodePtr Divisor) {
  AddChild(std::move(Dividend));
  AddChild(std::move(Divisor));
}

bool TDivision::Compare(const TNodeBase& Other) const {
  return Other.Kind() == TNodeKind::Division && Other.ChildCount() == 2 && ChildCount() == 2 &&
         Child(0)->Compare(*Other.Child(0)) && Child(1)->Compare(*Other.Child(1));
}

TNodePtr TDivision::Clone() const {
  auto n = std::make_unique<TDivision>();
  CloneChildrenInto(*n);
  return n;
}

// Turns a/b into a * b^-1 and leaves the cancelling to the product. With km defined as 1000*m,
// km/m becomes 1000 * m * m^-1, then 1000 * m^0, then 1000.
TNodePtr TDivision::Normalize(TNodePtr Self, TNodeMathEnv& Env, TUnitConversionProtocol& Protocol) {
  NormalizeChildren(Env, Protocol);
  TNodePtr dividend = ExtractChild(0);
  // Index 0 again, because taking out the dividend moved the divisor up.
  TNodePtr divisor = ExtractChild(0);
  auto product = std::make_unique<TProduct>();
  product->AddChild(std::move(dividend));
  product->AddChild(
      std::make_unique<TPower>(std::move(divisor), std::make_unique<TConstant>(-1.0)));
  // This destroys the node the method runs on; from here on only locals and the parameters may be
  // used.
  Self.reset();
  return NormalizeNode(std::move(product), Env, Protocol);
}

TSum::TSum(TNodePtr A, TNodePtr B) {
  AddChild(std::move(A));
  AddChild(std::move(B));
}

bool TSum::Compare(const TNodeBase& Other) const {
  return Other.Kind() == TNodeKind::Sum && ChildrenPairOff(Other);
}

TNodePtr TSum::Clone() const {
  auto n = std::make_unique<TSum>();
  CloneChildrenInto(*n);
  return n;
}

void TSum::Flatten() { FlattenSameKind(); }

// Adds up the constants only; equal units are not merged, so m+m stays a sum. Its main customer is
// the exponent sum from CombinePowers, where 1 + -1 becomes 0 and the power then becomes 1.
TNodePtr TSum::Normalize(TNodePtr Self, TNodeMathEnv& Env, TUnitConversionProtocol& Protocol) {
  NormalizeChildren(Env, Protocol);
  Flatten();
  bool any = false;
  double total = 0.0;
  for (qint32 i = 0; i < ChildCount();) {
    if (const TConstant* k = As<TConstant>(Child(i), TNodeKind::Constant)) {
      total += k->Value();
      any = true;
      ExtractChild(i);
    } else {
      ++i;
    }
  }
  if (any) InsertChild(0, std::make_unique<TConstant>(total));
  if (ChildCount() == 1) return ExtractChild(0);
  return Self;
}

TPower::TPower(TNodePtr Base, TNodePtr Exponent) {
  AddChild(std::move(Base));
  AddChild(std::move(Exponent));
}

bool TPower::Compare(const TNodeBase& Other) const {
  return Other.Kind() == TNodeKind::Power && Other.ChildCount() == 2 && ChildCount() == 2 &&
         Child(0)->Compare(*Other.Child(0)) && Child(1)->Compare(*Other.Child(1));
}

TNodePtr TPower::Clone() const {
  auto n = std::make_unique<TPower>();
  CloneChildrenInto(*n);
  return n;
}

TNodePtr TPower::Normalize(TNodePtr Self, TNodeMathEnv& Env, TUnitConversionProtocol& Protocol) {
  // The tests below rely on normalised children: an exponent such as 1+2 is recognised only once
  // it has become a constant.
  NormalizeChildren(Env, Protocol);
  const TConstant* exponent = As<TConstant>(Exponent(), TNodeKind::Constant);
  if (const TConstant* base = As<TConstant>(Base(), TNodeKind::Constant); base && exponent)
    return std::make_unique<TConstant>(RealPower(base->Value(), exponent->Value()));
  // An affine map has no general power here; only the exponent -1 has a meaning, the inverse map.
  if (exponent && exponent->Value() == -1.0) {
    if (const TAffineConstant* a = As<TAffineConstant>(Base(), TNodeKind::AffineConstant)) {
      TNodePtr inverted = a->Clone();
      static_cast<TAffineConstant*>(inverted.get())->Invert();
      return inverted;
    }
  }
  if (exponent && exponent->Value() == 0.0) return std::make_unique<TConstant>(1.0);
  if (exponent && exponent->Value() == 1.0) return ExtractChild(0);
  if (Base()->Kind() == TNodeKind::Power) {
    // (a^b)^c = a^(b*c)
    TNodePtr c = ExtractChild(1);
    // The exponent was taken first, so the base is still at 0. The inner power is reused: without
    // its old exponent it holds only a, and the new product becomes its second child, for example
    // (m^2)^3 to m^(2*3).
    TNodePtr inner = ExtractChild(0);
    TNodePtr b = inner->ExtractChild(1);
    auto product = std::make_unique<TProduct>();
    product->AddChild(std::move(b));
    product->AddChild(std::move(c));
    inner->AddChild(std::move(product));
    return NormalizeNode(std::move(inner), Env, Protocol);
  }
  if (Base()->Kind() == TNodeKind::Product) {
    // (a1*a2*...)^c = a1^c * a2^c * ...
    TNodePtr c = ExtractChild(1);
    TNodePtr product = ExtractChild(0);
    // At least one slot, so that storing c in exponents[0] is valid for an empty product too. The
    // clones are made before c is moved away.
    const qint32 n = product->ChildCount();
    // The first factor takes c itself, the others clones of it.
    std::vector<TNodePtr> exponents(static_cast<std::size_t>(std::max<qint32>(n, 1)));
    for (qint32 i = 1; i < n; ++i) exponents[static_cast<std::size_t>(i)] = c->Clone();
    exponents[0] = std::move(c);
    for (qint32 i = 0; i < n; ++i) {
      TNodePtr factor = product->ExtractChild(i);
      product->InsertChild(i, std::make_unique<TPower>(std::move(factor),
                                                       std::move(exponents[static_cast<std::size_t>(i)])));
    }
    // Each factor is now a raw power, for instance (2*m)^2 as 2^2 * m^2, and is reduced here to 4
    // * m^2.
    product->NormalizeChildren(Env, Protocol);
    return product;
  }
  return Self;
}

bool TAffineFunction::Compare(const TNodeBase& Other) const {
  return Other.Kind() == TNodeKind::AffineFunction;
}

TNodePtr TAffineFunction::Clone() const {
  auto n = std::make_unique<TAffineFunction>();
  CloneChildrenInto(*n);
  return n;
}

TNodePtr TAffineFunction::Normalize(TNodePtr Self, TNodeMathEnv& Env,
                                    TUnitConversionProtocol& Protocol) {
  NormalizeChildren(Env, Protocol);
  // The arguments may be expressions as long as they reduce to numbers: MakeAffine(1+1, 4/2) gives
  // offset 2 and factor 2. Otherwise the function node stays and the search cannot end in a number
  // or a map.
  if (ChildCount() == 2) {
    const TConstant* offset = As<TConstant>(Child(0), TNodeKind::Constant);
    const TConstant* factor = As<TConstant>(Child(1), TNodeKind::Constant);
    if (offset && factor) return std::make_unique<TAffineConstant>(offset->Value(), factor->Value());
  }
  return Self;
}

// ---- Leaves ------------------------------------------------------------------------------

bool TConstant::Compare(const TNodeBase& Other) const {
  const TConstant* o = As<TConstant>(&Other, TNodeKind::Constant);
  // Exact equality without a tolerance; NaN does not equal itself.
  return o && o->value_ == value_;
}

TNodePtr TConstant::Clone() const { return std::make_unique<TConstant>(value_); }

QString TConstant::ToString() const { return StrFormatFloatLocale(value_); }

bool TUnit::Compare(const TNodeBase& Other) const {
  const TUnit* o = As<TUnit>(&Other, TNodeKind::Unit);
  // The name alone decides; the definition text is not compared.
  return o && o->unitName_ == unitName_;
}

TNodePtr TUnit::Clone() const { return std::make_unique<TUnit>(unitName_, expression_); }

TNodePtr TUnit::Normalize(TNodePtr Self, TNodeMathEnv& Env, TUnitConversionProtocol& Protocol) {
  // Definitions that lead back to themselves stay unexpanded past the limit, so a
  // conversion through them fails instead of recursing without end.
  if (Env.ExpansionExhausted) return Self;
  // With a = "2*b" and b = "3*a", expanding a pushes a, then b, and meets a again here.
  if (Env.ExpansionStack.contains(unitName_)) {
    Env.CycleUnit = unitName_;
    Env.ExpansionExhausted = true;
    return Self;
  }
  if (Env.ExpansionDepth >= TNodeMathEnv::MaxExpansionDepth) {
    // The depth limit is reported through the same fields as a real cycle and so fails the search
    // in the same way.
    Env.CycleUnit = unitName_;
    Env.ExpansionExhausted = true;
    return Self;
  }
  TNodePtr parsed = Parse(expression_, Env, Protocol);
  // A unit whose definition is empty or does not parse stays as it is and behaves like a base
  // unit.
  if (!parsed) return Self;
  // A base unit is defined as itself. Stopping here, before the name goes on the stack, keeps it
  // from being taken for a cycle.
  if (parsed->Compare(*this)) return parsed;
  ++Env.ExpansionDepth;
  Env.ExpansionStack.append(unitName_);
  // Undoes the entry on every way out, including an exception from RealPower further down.
  struct TDepthGuard {
    TNodeMathEnv& E;
    ~TDepthGuard() {
      --E.ExpansionDepth;
      E.ExpansionStack.removeLast();
    }
  } guard{Env};
  return NormalizeNode(std::move(parsed), Env, Protocol);
}

QString TAlias::ToString() const { return ClassName() + ChildrenToString(); }

bool TWildcard::Compare(const TNodeBase& Other) const {
  for (TNodeKind k : supportList_) {
    if (Other.IsA(k)) {
      // Records the node last matched without owning it, even from this const method.
      match_ = &Other;
      return true;
    }
  }
  return false;
}

TNodePtr TWildcard::Clone() const {
  auto n = std::make_unique<TWildcard>();
  // The clone takes over the supported kinds but not the recorded match.
  n->supportList_ = supportList_;
  return n;
}

QString TWildcard::ToString() const { return ClassName() + ChildrenToString(); }

bool TAffineConstant::Compare(const TNodeBase& Other) const {
  const TAffineConstant* o = As<TAffineConstant>(&Other, TNodeKind::AffineConstant);
  return o && o->offset_ == offset_ && o->factor_ == factor_;
}

TNodePtr TAffineConstant::Clone() const {
  return std::make_unique<TAffineConstant>(offset_, factor_);
}

void TAffineConstant::Multiply(const TAffineConstant& Other) {
  // ((x + o1) * f1 + o2) * f2 equals (x + o1 + o2/f1) * f1*f2, so the offset must be computed
  // while factor_ is still the old one. (x+10)*2 followed by (x+6)*3 gives offset 13 and factor 6;
  // both forms turn 1 into 84.
  offset_ = offset_ + Other.offset_ / factor_;
  factor_ = factor_ * Other.factor_;
}

void TAffineConstant::Multiply(const TConstant& C) {
  offset_ = offset_ * C.Value();
  factor_ = factor_ * C.Value();
}

void TAffineConstant::Invert() {
  const double f = factor_;
  // Solving y = (x + o) * f for x gives (y - f*o) / f. (x+10)*2 maps 1 to 22; its inverse has
  // offset -20 and factor 0.5 and maps 22 back to 1.
  offset_ = -f * offset_;
  factor_ = 1.0 / f;
}

bool TAffineConstant::HasTransformation() const {
  return CompareReals(offset_, 0.0) != 0 || CompareReals(factor_, 1.0) != 0;
}

QString TAffineConstant::ToString() const {
  QString s = QStringLiteral("x->");
  if (offset_ != 0.0) {
    s += QStringLiteral("(x");
    // A negative offset brings its own sign, so only a positive one needs the "+".
    if (offset_ > 0.0) s += QLatin1Char('+');
    s += StrFormatFloatLocale(offset_) + QLatin1Char(')');
  } else {
    s += QLatin1Char('x');
  }
  if (factor_ != 1.0) s += QLatin1Char('*') + StrFormatFloatLocale(factor_);
  return s;
}

// ---- Conversion search --------------------------------------------------------------------

bool FindConversion(const SymbolSource* Symbols, const QString& SourceText,
                    const QString& DestinationText, std::unique_ptr<TAffineConstant>& Affine,
                    TUnitConversionProtocol& Protocol) {
  Affine.reset();
  Protocol.SearchLoopCount = 0;
  TNodeMathEnv env(Symbols);
  TNodePtr source = TNodeBase::Parse(SourceText, env, Protocol);
  // Both texts are parsed before either is tested; when both fail, the protocol describes the
  // destination.
  TNodePtr destination = TNodeBase::Parse(DestinationText, env, Protocol);
  if (!source || !destination) return false;
  auto fail = [&](const QString& AReason) {
    Affine.reset();
    Protocol.Reason = AReason;
    Protocol.Code = FailedConverting;
    return false;
  };
  TNodePtr quotient;
  try {
    // Clones are normalised so that the trees as parsed are still there for the failure message
    // below.
    TNodePtr normalSource = TNodeBase::NormalizeNode(source->Clone(), env, Protocol);
    TNodePtr normalDestination = TNodeBase::NormalizeNode(destination->Clone(), env, Protocol);
    // The source comes first, so its map runs before the inverse of the destination's. With
    // (x+10)*2 and (x+4)*2 over the same base unit the result is offset 10 + -8/2 = 6 and factor
    // 1: source value 1 is 22 in the base and 7 in the destination.
    quotient = TNodeBase::NormalizeNode(
        std::make_unique<TDivision>(std::move(normalSource), std::move(normalDestination)), env,
        Protocol);
  } catch (const std::runtime_error& e) {
    // Arithmetic of a definition (a division by zero, an invalid power) fails the
    // conversion; a request asking for it gets an answer, not an exception.
    return fail(QStringLiteral("Fehler bei der Berechnung von '") + SourceText +
                QStringLiteral("' nach '") + DestinationText + QStringLiteral("': ") +
                QString::fromUtf8(e.what()));
  }
  // Must be tested before the quotient, because unexpanded units can still cancel. In the circle a
  // = "2*b", b = "3*a", converting a to a would otherwise yield 6.
  if (!env.CycleUnit.isEmpty())
    return fail(QStringLiteral("Die Definition der Einheit '") + env.CycleUnit +
                QStringLiteral("' verweist im Kreis auf sich selbst."));
  if (const TConstant* c = As<TConstant>(quotient.get(), TNodeKind::Constant)) {
    Affine = std::make_unique<TAffineConstant>(0.0, c->Value());
  } else if (const TAffineConstant* a =
                 As<TAffineConstant>(quotient.get(), TNodeKind::AffineConstant)) {
    Affine = std::make_unique<TAffineConstant>(a->Offset(), a->Factor());
  } else {
    // Units are left over, as with m to s; the rest is quoted to show what did not cancel.
    Protocol.Reason = QStringLiteral("Es konnte keine Konvertierung von '") + source->ToString() +
                      QStringLiteral("' nach '") + destination->ToString() +
                      QStringLiteral("' gefunden werden. Rest: '") + quotient->ToString() +
                      QLatin1Char('\'');
    Protocol.Code = FailedConverting;
    return false;
  }
  // A factor of 0 is refused as well, since it would send every value to the same result. The
  // message reads Affine before fail resets it, because arguments are evaluated before the call.
  if (!std::isfinite(Affine->Offset()) || !std::isfinite(Affine->Factor()) || Affine->Factor() == 0.0)
    return fail(QStringLiteral("Die Konvertierung von '") + SourceText + QStringLiteral("' nach '") +
                DestinationText + QStringLiteral("' ergibt keinen endlichen Faktor: '") +
                Affine->ToString() + QLatin1Char('\''));
  Protocol.Code = Success;
  return true;
}
