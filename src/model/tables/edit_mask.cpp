/*
 * Parses the mask once into positions, each an input kind or a literal, and answers from that list
 * afterwards. IsValid walks positions and text side by side and asks Accepts about input
 * characters.
 */
#include "model/tables/edit_mask.h"

#include <QStringList>

TEditMask::TEditMask(const QString& AMaskText) {
  const QStringList parts = AMaskText.split(u';');
  const QString mask = parts.value(0);
  // Nothing but 0 turns literals off; an empty second part keeps them.
  if (parts.size() > 1) FSaveLiterals = parts[1].trimmed() != u"0";
  if (parts.size() > 2 && !parts[2].isEmpty()) FBlank = parts[2].at(0);
  static const QString kinds = QStringLiteral("09#LlAaCc");
  for (qsizetype i = 0; i < mask.size(); ++i) {
    const QChar c = mask.at(i);
    if (c == u'<' || c == u'>' || c == u'!') continue;
    // A backslash at the mask's end has nothing to escape and becomes a literal itself.
    if (c == u'\\' && i + 1 < mask.size()) {
      FPositions.push_back({QChar(), mask.at(++i)});
    } else if (kinds.contains(c)) {
      FPositions.push_back({c, QChar()});
    } else {
      FPositions.push_back({QChar(), c});
    }
  }
}

QString TEditMask::MaskPart(const QString& AMaskText) {
  const qsizetype i = AMaskText.indexOf(u';');
  return i < 0 ? AMaskText : AMaskText.left(i);
}

QString TEditMask::EmptyMaskText() const {
  QString text;
  for (const TPos& p : FPositions) text += p.Kind.isNull() ? p.Literal : FBlank;
  return text;
}

bool TEditMask::Accepts(const TPos& APos, QChar c) const {
  const bool blank = c == FBlank || c == u' ';
  switch (APos.Kind.unicode()) {
    case u'0': return c.isDigit();
    case u'9': return c.isDigit() || blank;
    case u'#': return c.isDigit() || c == u'+' || c == u'-' || blank;
    case u'L': return c.isLetter();
    case u'l': return c.isLetter() || blank;
    case u'A': return c.isLetterOrNumber();
    case u'a': return c.isLetterOrNumber() || blank;
    case u'C': return !blank;
    case u'c': return true;
    default: return false;
  }
}

bool TEditMask::IsValid(const QString& AText) const {
  qsizetype at = 0;
  for (const TPos& p : FPositions) {
    if (p.Kind.isNull()) {
      // Unsaved literals consume no text: under 00-00;0 the text 1234 is valid, while 12-34 fails
      // at the dash.
      if (!FSaveLiterals) continue;
      if (at >= AText.size() || AText.at(at) != p.Literal) return false;
      ++at;
      continue;
    }
    // A text shorter than the mask leaves its last positions blank.
    const QChar c = at < AText.size() ? AText.at(at) : FBlank;
    if (!Accepts(p, c)) return false;
    ++at;
  }
  // Characters left over after the last position make the text invalid.
  return at >= AText.size();
}
