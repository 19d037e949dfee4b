#pragma once
// The tagged value that typed property access passes around. QVariant converts
// differently (booleans, rounding, text of reals), so the model has its own type
// with exactly the conversions property access relies on:
//   - integers become decimal text, reals the locale's general 15-digit form,
//     dates the locale's short date (and time when there is one), Booleans
//     "True"/"False";
//   - text becomes a number by parsing it ("," or "." as decimal separator);
//     a text that is no number raises the conversion error;
//   - reals become integers by rounding halves to even; narrower integer kinds
//     keep the low bits;
//   - Booleans become 1 and 0, numbers become true unless 0.
// Conversion failures throw std::runtime_error with the platform's text
// "Could not convert variant of type (A) into type (B)".

#include <QString>
#include <QtGlobal>

enum TVardokVarType : quint8 {
  vvtEmpty,
  vvtNull,
  vvtByte,     // 8-bit unsigned
  vvtInt16,    // 16-bit signed
  vvtInt32,    // 32-bit signed
  vvtWord16,   // 16-bit unsigned
  vvtWord32,   // 32-bit unsigned
  vvtInt64,    // 64-bit signed
  vvtUInt64,   // 64-bit unsigned
  vvtDouble,
  vvtDate,     // days since 1899-12-30, time of day as fraction
  vvtBoolean,
  vvtString,
};

class TVardokVariant {
 public:
  TVardokVariant() = default;  // Empty
  TVardokVariant(bool v) : FType(vvtBoolean), FInt(v ? 1 : 0) {}
  TVardokVariant(quint8 v) : FType(vvtByte), FInt(v) {}
  TVardokVariant(qint16 v) : FType(vvtInt16), FInt(v) {}
  TVardokVariant(quint16 v) : FType(vvtWord16), FInt(v) {}
  TVardokVariant(qint32 v) : FType(vvtInt32), FInt(v) {}
  TVardokVariant(quint32 v) : FType(vvtWord32), FInt(v) {}
  TVardokVariant(qint64 v) : FType(vvtInt64), FInt(v) {}
  TVardokVariant(quint64 v) : FType(vvtUInt64), FInt(static_cast<qint64>(v)) {}
  TVardokVariant(double v) : FType(vvtDouble), FReal(v) {}
  TVardokVariant(const QString& v) : FType(vvtString), FText(v) {}
  TVardokVariant(const char* v) : FType(vvtString), FText(QString::fromUtf8(v)) {}

  static TVardokVariant Null();
  static TVardokVariant FromDate(double v);

  TVardokVarType Type() const { return FType; }
  bool IsEmpty() const { return FType == vvtEmpty; }
  bool IsNull() const { return FType == vvtNull; }
  // The platform's name of the variant type ("UnicodeString", "Integer", ...).
  QString TypeName() const;

  QString ToString() const;
  qint32 ToInt32() const;  // low 32 bits of wider integers; reals rounded half to even
  qint64 ToInt64() const;
  quint64 ToUInt64() const;
  double ToDouble() const;
  double ToDate() const;   // a date as days since 1899-12-30
  bool ToBool() const;

  // The equality of value lookups: numbers by value across the integer and real
  // kinds, texts exactly, a text and a number by the text's numeric value (not
  // equal when it is no number); Empty counts as 0 or the empty text.
  static bool SameValue(const TVardokVariant& A, const TVardokVariant& B);

  // Same type and same raw content (texts compared exactly, reals bitwise-equal or both NaN).
  bool operator==(const TVardokVariant& o) const;

 private:
  [[noreturn]] void RaiseConvert(const char* target) const;

  TVardokVarType FType = vvtEmpty;
  qint64 FInt = 0;   // every integer kind and Boolean (UInt64 as its bit pattern)
  double FReal = 0;  // Double and Date
  QString FText;
};
