#pragma once
// Unit expression trees: the engine behind unit conversion.
//
// Every unit is defined by a text over other unit symbols, numbers, the operators
// "*", "/", "+" and "^", parentheses and the function "MakeAffine(offset, factor)".
// Such texts are parsed into node trees and normalised into a product of powers of
// base units with one numeric factor and at most one affine part; the conversion
// between two units is the normal form of their quotient, which must come down to
// a number or an affine map (value + offset) x factor.
//
// Ownership: a node owns its children (std::unique_ptr). Normalize takes the node
// it works on and returns the node that replaces it, so callers always keep the
// result. Alias and wildcard nodes refer to other nodes without owning them.

#include <QString>
#include <QStringList>
#include <QtGlobal>
#include <memory>
#include <vector>

class TNodeBase;
using TNodePtr = std::unique_ptr<TNodeBase>;

// The symbol table of the engine (implemented by the unit system).
class SymbolSource {
 public:
  virtual bool IsSymbol(const QString& Name) const = 0;
  // True when Name is a known unit symbol, with its definition text.
  virtual bool FindExpression(const QString& Name, QString& Expression) const = 0;

 protected:
  ~SymbolSource() = default;
};

enum TUnitConversionResult : quint8 { Success, FailedParsing, FailedConverting, InternalError };

struct TUnitConversionProtocol {
  QString Reason;  // the message of the last failure
  TUnitConversionResult Code = Success;
  QString Term;              // the whole text whose parsing failed
  qint32 PositionHint = 0;   // 1-based position where the failing step began
  qint32 SearchLoopCount = 0;  // symbol look-ups of the current search
};

enum class TNodeKind : quint8 {
  Base,
  Product,
  Division,
  Sum,
  Power,
  AffineFunction,
  Constant,
  Unit,
  Alias,
  Wildcard,
  AffineConstant,
};

class TNodeMathEnv;

class TNodeBase {
 public:
  TNodeBase() = default;
  TNodeBase(const TNodeBase&) = delete;
  TNodeBase& operator=(const TNodeBase&) = delete;
  virtual ~TNodeBase() = default;

  virtual TNodeKind Kind() const { return TNodeKind::Base; }
  // The class name used in text forms ("TProduct").
  virtual QString ClassName() const { return QStringLiteral("TNodeBase"); }
  // Whether this node is of the kind or derives from it.
  bool IsA(TNodeKind AKind) const;

  virtual bool Compare(const TNodeBase& Other) const;
  virtual TNodePtr Clone() const;
  // Self is this node; answers the node that replaces it.
  virtual TNodePtr Normalize(TNodePtr Self, TNodeMathEnv& Env, TUnitConversionProtocol& Protocol);
  virtual void Flatten() {}
  virtual QString ToString() const;

  // ---- Tree editing ----
  TNodeBase* Parent() const { return parent_; }
  qint32 ChildCount() const { return static_cast<qint32>(children_.size()); }
  // An index outside the children raises std::out_of_range.
  TNodeBase* Child(qint32 Index) const;
  TNodeBase* AddChild(TNodePtr Node);
  TNodeBase* InsertChild(qint32 Index, TNodePtr Node);
  TNodePtr ExtractChild(qint32 Index);
  TNodePtr RemoveChild(const TNodeBase* Node);
  // Puts Node in this node's place in its parent's children and hands this node
  // back (nil without a parent: Node then simply has no parent either).
  TNodePtr ReplaceWith(TNodePtr Node);
  void NormalizeChildren(TNodeMathEnv& Env, TUnitConversionProtocol& Protocol);

  // The tree of the whole text, nil when it does not parse or is empty.
  static TNodePtr Parse(const QString& Text, TNodeMathEnv& Env, TUnitConversionProtocol& Protocol);
  // Normalises a node held by the caller.
  static TNodePtr NormalizeNode(TNodePtr Node, TNodeMathEnv& Env,
                                TUnitConversionProtocol& Protocol);

 protected:
  QString ChildrenToString() const;
  void CloneChildrenInto(TNodeBase& Target) const;
  bool ChildrenPairOff(const TNodeBase& Other) const;
  // Flattens every child, then replaces each child of exactly this node's kind,
  // in place and in order, by its own children.
  void FlattenSameKind();

  TNodeBase* parent_ = nullptr;
  std::vector<TNodePtr> children_;
};

class TFunction : public TNodeBase {
 public:
  QString ClassName() const override { return QStringLiteral("TFunction"); }
};

class TOperatorFunction : public TFunction {
 public:
  QString ClassName() const override { return QStringLiteral("TOperatorFunction"); }
  virtual qint32 GetPrecedence() const = 0;
};

class TProduct : public TOperatorFunction {
 public:
  TNodeKind Kind() const override { return TNodeKind::Product; }
  QString ClassName() const override { return QStringLiteral("TProduct"); }
  qint32 GetPrecedence() const override { return 8; }
  bool Compare(const TNodeBase& Other) const override;
  TNodePtr Clone() const override;
  TNodePtr Normalize(TNodePtr Self, TNodeMathEnv& Env, TUnitConversionProtocol& Protocol) override;
  void Flatten() override;
  void Multiply(TNodePtr Factor) { AddChild(std::move(Factor)); }

 private:
  void CombinePowers();
};

class TDivision : public TOperatorFunction {
 public:
  TDivision() = default;
  TDivision(TNodePtr Dividend, TNodePtr Divisor);
  TNodeKind Kind() const override { return TNodeKind::Division; }
  QString ClassName() const override { return QStringLiteral("TDivision"); }
  qint32 GetPrecedence() const override { return 8; }
  bool Compare(const TNodeBase& Other) const override;
  TNodePtr Clone() const override;
  TNodePtr Normalize(TNodePtr Self, TNodeMathEnv& Env, TUnitConversionProtocol& Protocol) override;
  TNodeBase* Dividend() const { return Child(0); }
  TNodeBase* Divisor() const { return Child(1); }
};

class TSum : public TOperatorFunction {
 public:
  TSum() = default;
  TSum(TNodePtr A, TNodePtr B);
  TNodeKind Kind() const override { return TNodeKind::Sum; }
  QString ClassName() const override { return QStringLiteral("TSum"); }
  qint32 GetPrecedence() const override { return 5; }
  bool Compare(const TNodeBase& Other) const override;
  TNodePtr Clone() const override;
  TNodePtr Normalize(TNodePtr Self, TNodeMathEnv& Env, TUnitConversionProtocol& Protocol) override;
  void Flatten() override;
  void Add(TNodePtr Element) { AddChild(std::move(Element)); }
};

class TPower : public TOperatorFunction {
 public:
  TPower() = default;
  TPower(TNodePtr Base, TNodePtr Exponent);
  TNodeKind Kind() const override { return TNodeKind::Power; }
  QString ClassName() const override { return QStringLiteral("TPower"); }
  qint32 GetPrecedence() const override { return 10; }
  bool Compare(const TNodeBase& Other) const override;
  TNodePtr Clone() const override;
  TNodePtr Normalize(TNodePtr Self, TNodeMathEnv& Env, TUnitConversionProtocol& Protocol) override;
  TNodeBase* Base() const { return Child(0); }
  TNodeBase* Exponent() const { return Child(1); }
};

class TFactoryFunction : public TFunction {
 public:
  QString ClassName() const override { return QStringLiteral("TFactoryFunction"); }
};

// "MakeAffine(offset, factor)".
class TAffineFunction : public TFactoryFunction {
 public:
  TNodeKind Kind() const override { return TNodeKind::AffineFunction; }
  QString ClassName() const override { return QStringLiteral("TAffineFunction"); }
  bool Compare(const TNodeBase& Other) const override;
  TNodePtr Clone() const override;
  TNodePtr Normalize(TNodePtr Self, TNodeMathEnv& Env, TUnitConversionProtocol& Protocol) override;
};

class TConstant : public TNodeBase {
 public:
  explicit TConstant(double Value) : value_(Value) {}
  TNodeKind Kind() const override { return TNodeKind::Constant; }
  QString ClassName() const override { return QStringLiteral("TConstant"); }
  bool Compare(const TNodeBase& Other) const override;
  TNodePtr Clone() const override;
  TNodePtr Normalize(TNodePtr Self, TNodeMathEnv&, TUnitConversionProtocol&) override {
    return Self;
  }
  QString ToString() const override;
  double Value() const { return value_; }

 private:
  double value_;
};

class TUnit : public TNodeBase {
 public:
  TUnit(const QString& Name, const QString& Expression) : unitName_(Name), expression_(Expression) {}
  TNodeKind Kind() const override { return TNodeKind::Unit; }
  QString ClassName() const override { return QStringLiteral("TUnit"); }
  bool Compare(const TNodeBase& Other) const override;
  TNodePtr Clone() const override;
  TNodePtr Normalize(TNodePtr Self, TNodeMathEnv& Env, TUnitConversionProtocol& Protocol) override;
  QString ToString() const override { return unitName_; }
  const QString& UnitName() const { return unitName_; }
  const QString& Expression() const { return expression_; }

 private:
  QString unitName_;
  QString expression_;
};

// Stands for another node in pattern matching.
class TAlias : public TNodeBase {
 public:
  explicit TAlias(const TNodeBase* Node) : alias_(Node) {}
  TNodeKind Kind() const override { return TNodeKind::Alias; }
  QString ClassName() const override { return QStringLiteral("TAlias"); }
  bool Compare(const TNodeBase& Other) const override { return alias_->Compare(Other); }
  TNodePtr Clone() const override { return alias_->Clone(); }
  QString ToString() const override;

 private:
  const TNodeBase* alias_;
};

// Matches any node of a supported kind (with derived kinds).
class TWildcard : public TNodeBase {
 public:
  TNodeKind Kind() const override { return TNodeKind::Wildcard; }
  QString ClassName() const override { return QStringLiteral("TWildcard"); }
  void AddSupport(TNodeKind AKind) { supportList_.push_back(AKind); }
  bool Compare(const TNodeBase& Other) const override;
  TNodePtr Clone() const override;
  QString ToString() const override;
  const TNodeBase* Match() const { return match_; }

 private:
  mutable const TNodeBase* match_ = nullptr;
  std::vector<TNodeKind> supportList_;
};

// The map x -> (x + offset) x factor.
class TAffineConstant : public TNodeBase {
 public:
  TAffineConstant(double Offset, double Factor) : offset_(Offset), factor_(Factor) {}
  TNodeKind Kind() const override { return TNodeKind::AffineConstant; }
  QString ClassName() const override { return QStringLiteral("TAffineConstant"); }
  bool Compare(const TNodeBase& Other) const override;
  TNodePtr Clone() const override;
  TNodePtr Normalize(TNodePtr Self, TNodeMathEnv&, TUnitConversionProtocol&) override {
    return Self;
  }
  QString ToString() const override;

  double Transform(double X) const { return (X + offset_) * factor_; }
  // Other applied after this map.
  void Multiply(const TAffineConstant& Other);
  void Multiply(const TConstant& C);
  void Invert();
  // The offset is not 0 or the factor not 1 (CompareReals).
  bool HasTransformation() const;
  double Offset() const { return offset_; }
  double Factor() const { return factor_; }

 private:
  double offset_;
  double factor_;
};

// The environment of one search: the symbols and the one function the unit
// language knows.
class TNodeMathEnv {
 public:
  explicit TNodeMathEnv(const SymbolSource* Symbols) : symbols(Symbols) {}
  // The kind of node the name makes: "MakeAffine" (exactly) gives the affine
  // function; every other name none (false).
  bool FindFunction(const QString& Name) const { return Name == u"MakeAffine"; }

  const SymbolSource* symbols;
  // Unit definitions being expanded, innermost last. A unit met again while its
  // own definition is expanded is a cycle; the depth is bounded as well.
  QStringList ExpansionStack;
  qint32 ExpansionDepth = 0;
  static constexpr qint32 MaxExpansionDepth = 64;
  // Set once a cycle or the limit was met: no unit of this search is expanded any
  // more, so that repeated normalisation of the unexpanded rest stays cheap.
  bool ExpansionExhausted = false;
  // The unit at which a cycle was found (empty when there was none).
  QString CycleUnit;
};

// The conversion between two unit texts: on success a new affine map owned by
// the caller; nil and false when there is none. Definitions in a cycle, an
// arithmetic failure (a division by zero, an invalid power) and a factor or
// offset that is not finite fail the conversion with a reason; nothing is raised.
bool FindConversion(const SymbolSource* Symbols, const QString& SourceText,
                    const QString& DestinationText, std::unique_ptr<TAffineConstant>& Affine,
                    TUnitConversionProtocol& Protocol);
