#pragma once
// The standard edit mask of field validation: "mask;save-literals;blank". Mask
// characters: 0 digit, 9 digit or blank, # digit, sign or blank, L letter, l letter
// or blank, A letter or digit, a letter, digit or blank, C any character, c any
// character or blank; \ takes the next character literally; < > and ! only switch
// case or alignment and take no position; every other character is a literal.

#include <QChar>
#include <QString>
#include <vector>

class TEditMask {
 public:
  explicit TEditMask(const QString& AMaskText);
  // The mask with every input position written as the blank character.
  QString EmptyMaskText() const;
  // Whether the whole text fills the mask: required positions hold their kind,
  // optional ones their kind or a blank, literals stand where the mask has them
  // (when literals are saved) or are left out (when not).
  bool IsValid(const QString& AText) const;
  // The part of the mask text before its first ";".
  static QString MaskPart(const QString& AMaskText);

 private:
  struct TPos {
    QChar Kind;  // mask character, or 0 for a literal
    QChar Literal;
  };
  std::vector<TPos> FPositions;
  bool FSaveLiterals = true;
  QChar FBlank = u'_';
  bool Accepts(const TPos& APos, QChar AChar) const;
};
