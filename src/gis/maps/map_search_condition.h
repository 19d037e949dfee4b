#pragma once
// The attribute condition of a map search as users type it: read into its parts once,
// then written for each layer it runs on. Only comparisons, LIKE, IN, BETWEEN and
// IS NULL of fields and literal values, joined by AND, OR, NOT and parentheses, are
// read; every field must be one of the layer's, and every value is written afresh as a
// literal, so no text of the condition reaches the kernel's filter as it was typed.

#include <QString>
#include <QStringList>
#include <QtGlobal>
#include <vector>

class TGIS_LayerVector;

class TMapSearchCondition {
 public:
  // Raises EVardokError for a text outside the grammar; an empty text is no condition.
  explicit TMapSearchCondition(const QString& AText);
  bool IsEmpty() const { return FTokens.empty(); }
  // The field names in order of appearance, without repeats (case ignored).
  const QStringList& FieldNames() const { return FFieldNames; }
  // The condition for the layer: fields by the layer's own names in double quotes,
  // values as fresh literals. Raises message 8133 for a field the layer lacks.
  QString ForLayer(const TGIS_LayerVector& ALayer, const QString& ALayerName) const;

 private:
  enum TKind : quint8 { tkField, tkString, tkNumber, tkWord, tkSymbol };
  struct TToken {
    TKind Kind;
    QString Text;
    qint32 Position;
  };
  void Tokenize(const QString& AText);
  // Recursive descent over FTokens; raises at the first token that does not fit.
  void ParseOr(qint32 ADepth);
  void ParseAnd(qint32 ADepth);
  void ParseNot(qint32 ADepth);
  void ParsePredicate(qint32 ADepth);
  void ParseOperand();
  void ParseValue();
  bool IsWord(const char* AWord) const;
  bool IsSymbol(const char* ASymbol) const;
  void Expect(bool AFits) const;
  [[noreturn]] void Fail(qint32 APosition) const;

  QString FText;
  std::vector<TToken> FTokens;
  size_t FPos = 0;
  QStringList FFieldNames;
};

// A value of a kernel filter as a literal in single quotes, inner quotes doubled; a field
// name as an identifier in double quotes, the same way.
QString GISFilterLiteral(const QString& AValue);
QString GISFilterIdentifier(const QString& AName);
