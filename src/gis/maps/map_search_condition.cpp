/*
 * Splits the typed condition into tokens, checks them against the grammar and writes them out
 * again for one layer at a time. The constructor does the reading: Tokenize fills FTokens, then
 * ParseOr and the methods below it walk FPos forward once and collect the field names. No tree is
 * built, so the parse only accepts or rejects, and ForLayer later goes through the same flat token
 * list in order. Since a failed parse throws out of the constructor, an existing object holds
 * either no tokens or a condition that fits the grammar.
 */
#include "gis/maps/map_search_condition.h"

#include "core/vardok_error.h"
#include "gis/kernel/gis_layer_vector.h"

namespace {

// Deeper nesting is no condition a user types; it would only exhaust the stack.
constexpr qint32 kMaxDepth = 64;

constexpr const char* kWords[] = {"AND", "OR", "NOT", "LIKE", "ILIKE", "IN", "BETWEEN", "IS", "NULL"};

bool IsKeyword(const QString& AText) {
  for (const char* w : kWords)
    if (AText.compare(QLatin1String(w), Qt::CaseInsensitive) == 0) return true;
  return false;
}

// Numbers in ASCII digits only: the kernel reads no others.
bool IsDigit(QChar c) { return c >= u'0' && c <= u'9'; }
bool IsIdentStart(QChar c) { return c.isLetter() || c == u'_'; }
bool IsIdentPart(QChar c) { return c.isLetterOrNumber() || c == u'_'; }

// Doubles each inner quote, so the value cannot end its own literal early: it's becomes 'it''s'.
QString Quoted(const QString& AText, QChar AQuote) {
  QString doubled = AText;
  doubled.replace(AQuote, QString(2, AQuote));
  return AQuote + doubled + AQuote;
}

}  // namespace

QString GISFilterLiteral(const QString& AValue) { return Quoted(AValue, u'\''); }
QString GISFilterIdentifier(const QString& AName) { return Quoted(AName, u'"'); }

TMapSearchCondition::TMapSearchCondition(const QString& AText) : FText(AText) {
  Tokenize(AText);
  // Blank text yields no tokens and counts as no condition; ParseOr would reject it, because a
  // predicate needs an operand.
  if (FTokens.empty()) return;
  ParseOr(0);
  // ParseOr stops at the first token it cannot use, so leftovers are caught here: "a = 1 b" fails
  // at character 7.
  if (FPos != FTokens.size()) Fail(FTokens[FPos].Position);
}

void TMapSearchCondition::Fail(qint32 APosition) const {
  throw EVardokError::CreateStr(
      QStringLiteral("The search condition cannot be read at character %1: %2").arg(APosition + 1).arg(FText));
}

// When the tokens have run out, the failure is placed just behind the text: "a =" is reported at
// character 4.
void TMapSearchCondition::Expect(bool AFits) const {
  if (!AFits) Fail(FPos < FTokens.size() ? FTokens[FPos].Position : qint32(FText.size()));
}

void TMapSearchCondition::Tokenize(const QString& AText) {
  const qint32 n = qint32(AText.size());
  qint32 i = 0;
  while (i < n) {
    const QChar c = AText[i];
    if (c.isSpace()) {
      ++i;
    } else if (c == u'\'' || c == u'"') {
      // A quote inside is written twice.
      QString value;
      const qint32 start = i++;
      for (;;) {
        if (i >= n) Fail(start);
        if (AText[i] == c) {
          if (i + 1 < n && AText[i + 1] == c) {
            value += c;
            i += 2;
            continue;
          }
          ++i;
          break;
        }
        value += AText[i++];
      }
      // An empty string '' is a legal value, but an empty field name "" is not.
      if (c == u'"' && value.isEmpty()) Fail(start);
      FTokens.push_back({c == u'"' ? tkField : tkString, value, start});
    } else if (IsDigit(c) || (c == u'.' && i + 1 < n && IsDigit(AText[i + 1]))) {
      const qint32 start = i;
      while (i < n && IsDigit(AText[i])) ++i;
      if (i < n && AText[i] == u'.') {
        ++i;
        while (i < n && IsDigit(AText[i])) ++i;
      }
      if (i < n && (AText[i] == u'e' || AText[i] == u'E')) {
        ++i;
        if (i < n && (AText[i] == u'+' || AText[i] == u'-')) ++i;
        if (i >= n || !IsDigit(AText[i])) Fail(start);
        while (i < n && IsDigit(AText[i])) ++i;
      }
      // Refuses "12abc" as a whole; otherwise it would split into the number 12 and a field abc.
      if (i < n && IsIdentPart(AText[i])) Fail(start);
      FTokens.push_back({tkNumber, AText.mid(start, i - start), start});
    } else if (IsIdentStart(c)) {
      const qint32 start = i;
      while (i < n && IsIdentPart(AText[i])) ++i;
      const QString word = AText.mid(start, i - start);
      // Keywords are stored in upper case because IsWord compares exactly. A keyword in double
      // quotes took the branch above and is a tkField, so a field named like a keyword can still
      // be searched.
      FTokens.push_back({IsKeyword(word) ? tkWord : tkField, IsKeyword(word) ? word.toUpper() : word, start});
    } else {
      // The two-character operators must come before their first characters: with "<" tried first,
      // "<=" would become "<" and "=", which the parser rejects.
      static const char* const kSymbols[] = {"<>", "!=", "<=", ">=", "=", "<", ">", "(", ")", ",", "-"};
      bool found = false;
      for (const char* s : kSymbols) {
        const QLatin1String symbol(s);
        if (AText.mid(i, symbol.size()) == symbol) {
          FTokens.push_back({tkSymbol, symbol, i});
          i += qint32(symbol.size());
          found = true;
          break;
        }
      }
      if (!found) Fail(i);
    }
  }
}

bool TMapSearchCondition::IsWord(const char* AWord) const {
  return FPos < FTokens.size() && FTokens[FPos].Kind == tkWord && FTokens[FPos].Text == QLatin1String(AWord);
}

bool TMapSearchCondition::IsSymbol(const char* ASymbol) const {
  return FPos < FTokens.size() && FTokens[FPos].Kind == tkSymbol && FTokens[FPos].Text == QLatin1String(ASymbol);
}

void TMapSearchCondition::ParseOr(qint32 ADepth) {
  // The constructor starts at depth 0 and each open parenthesis adds one, so 63 nested parentheses
  // pass and the 64th fails.
  Expect(ADepth < kMaxDepth);
  ParseAnd(ADepth);
  while (IsWord("OR")) {
    ++FPos;
    ParseAnd(ADepth);
  }
}

void TMapSearchCondition::ParseAnd(qint32 ADepth) {
  ParseNot(ADepth);
  while (IsWord("AND")) {
    ++FPos;
    ParseNot(ADepth);
  }
}

void TMapSearchCondition::ParseNot(qint32 ADepth) {
  // Repeated NOTs are counted in a loop, not by recursion; up to 63 in a row are accepted.
  qint32 nots = 0;
  while (IsWord("NOT")) {
    ++FPos;
    Expect(++nots < kMaxDepth);
  }
  ParsePredicate(ADepth);
}

void TMapSearchCondition::ParseValue() {
  // A minus sign only before a number.
  const bool negative = IsSymbol("-");
  if (negative) ++FPos;
  Expect(FPos < FTokens.size() &&
         (FTokens[FPos].Kind == tkNumber || (!negative && FTokens[FPos].Kind == tkString)));
  ++FPos;
}

void TMapSearchCondition::ParseOperand() {
  if (FPos < FTokens.size() && FTokens[FPos].Kind == tkField) {
    const QString& name = FTokens[FPos].Text;
    // "Name = 1 OR NAME = 2" records one field, in the spelling that came first.
    if (!FFieldNames.contains(name, Qt::CaseInsensitive)) FFieldNames.append(name);
    ++FPos;
    return;
  }
  ParseValue();
}

void TMapSearchCondition::ParsePredicate(qint32 ADepth) {
  if (IsSymbol("(")) {
    ++FPos;
    ParseOr(ADepth + 1);
    Expect(IsSymbol(")"));
    ++FPos;
    return;
  }
  ParseOperand();
  if (IsWord("IS")) {
    ++FPos;
    if (IsWord("NOT")) ++FPos;
    Expect(IsWord("NULL"));
    ++FPos;
    return;
  }
  if (IsWord("NOT")) ++FPos;
  if (IsWord("LIKE") || IsWord("ILIKE")) {
    ++FPos;
    // The pattern must be a string literal; a number or a field is refused.
    Expect(FPos < FTokens.size() && FTokens[FPos].Kind == tkString);
    ++FPos;
  } else if (IsWord("IN")) {
    ++FPos;
    Expect(IsSymbol("("));
    // Each pass first steps over the "(" or the "," it stands on, then needs a value, so "IN ()"
    // and a trailing comma both fail.
    do {
      ++FPos;
      ParseValue();
    } while (IsSymbol(","));
    Expect(IsSymbol(")"));
    ++FPos;
  } else if (IsWord("BETWEEN")) {
    ++FPos;
    // BETWEEN consumes its own AND here, so ParseAnd does not take it for the start of another
    // predicate.
    ParseOperand();
    Expect(IsWord("AND"));
    ++FPos;
    ParseOperand();
  } else {
    // A NOT before a comparison operator is no condition.
    Expect(FTokens[FPos - 1].Kind != tkWord);
    for (const char* op : {"=", "<>", "!=", "<", ">", "<=", ">="})
      if (IsSymbol(op)) {
        ++FPos;
        ParseOperand();
        return;
      }
    Expect(false);
  }
}

QString TMapSearchCondition::ForLayer(const TGIS_LayerVector& ALayer, const QString& ALayerName) const {
  QStringList parts;
  for (size_t i = 0; i < FTokens.size(); ++i) {
    const TToken& t = FTokens[i];
    switch (t.Kind) {
      case tkField: {
        // Looked up anew for each layer, so one parsed condition can serve layers that spell their
        // field names differently.
        const TGIS_FieldInfo* field = ALayer.FieldInfo(t.Text);
        if (!field) throw EVardokError::CreateResFmt(8133, {ALayerName, t.Text});
        parts << GISFilterIdentifier(field->NewName);
        break;
      }
      case tkString:
        parts << GISFilterLiteral(t.Text);
        break;
      case tkSymbol:
        // A minus sign stays with its number.
        if (t.Text == QLatin1String("-") && i + 1 < FTokens.size()) {
          // The parser lets a minus through only before a number, so the next token exists and can
          // be joined as it stands: "- 5" is written as -5.
          parts << t.Text + FTokens[++i].Text;
          break;
        }
        parts << t.Text;
        break;
      default:
        parts << t.Text;
    }
  }
  // Spaces keep neighbouring tokens apart; a condition without tokens gives an empty string.
  return parts.join(u' ');
}
