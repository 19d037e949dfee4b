// Translation parameters: the words with which a coded text becomes prose, kept as
// dictionary parameters with reserved names beginning "$TR".

#include <cmath>

#include "core/number_text.h"
#include "core/text_primitives.h"
#include "model/dictionaries/dictionary.h"

namespace {
// The letter is the suffix of a "$TRCODE" parameter name; a null character means that the name has
// no suffix.
QChar NumberTypeLetter(TDictCodeTranslateNumberType AType) {
  switch (AType) {
    case dctnu_Menge1: return QLatin1Char('A');
    case dctnu_Anteil1: return QLatin1Char('B');
    case dctnu_Anteil2: return QLatin1Char('C');
    case dctnu_Menge2: return QLatin1Char('D');
    case dctnu_Qualitaet: return QLatin1Char('E');
    case dctnu_Menge3: return QLatin1Char('F');
    default: return QChar(0);
  }
}

// Builds the name for one number, such as "$TRNUMB3" for 3.
QString TRNUMB(qint32 n) { return QStringLiteral("$TRNUMB") + QString::number(n); }

// An integer text; 0 when it is none.
qint32 IntOrZero(const QString& AText) {
  // The whole trimmed text must be an integer: " 12 " gives 12, while "12%" and an empty text give
  // 0.
  bool ok = false;
  const qint32 v = StrTrimBlanks(AText).toInt(&ok);
  return ok ? v : 0;
}
}  // namespace

// Looks up one digit, 0 to 9, in the wording of its number type: 3 with dctnu_Menge1 reads
// "$TRCODE3A", and a type without a letter reads "$TRCODE3". Numbers outside the range give an
// empty text.
QString TVClass_Dictionary::PARAMS_GetNumberTranslation(qint32 ANumber, quint16 AStandard,
                                                        TDictCodeTranslateNumberType AType) const {
  if (ANumber > 9 || ANumber < 0) return QString();
  QString name = QStringLiteral("$TRCODE") + QString::number(ANumber);
  if (const QChar letter = NumberTypeLetter(AType); !letter.isNull()) name += letter;
  return Params()->GetParamContent(name, AStandard);
}

// Unlike the number translation, 0 is not allowed here, and the norm text of the parameter is read
// instead of its content.
QString TVClass_Dictionary::PARAMS_GetNormExtension(qint32 ANumber, quint16 AStandard) const {
  if (ANumber < 1 || ANumber > 9) return QString();
  return Params()->GetParamNorm(TRNUMB(ANumber), AStandard);
}

// The percentage is the content of the same "$TRNUMB" parameter whose norm text
// PARAMS_GetNormExtension reads, taken from standard 0.
qint32 TVClass_Dictionary::PARAMS_GetProzent(qint32 ANumber) const {
  if (ANumber < 1 || ANumber > 9) return 0;
  return IntOrZero(Params()->GetParamContent(TRNUMB(ANumber), 0));
}

qint32 TVClass_Dictionary::PARAMS_GetBreakProzent() const {
  const QString t = Params()->GetParamContent(QStringLiteral("$TRNUMBP"), 0);
  // The default of 60 applies only to an empty content; a content that is no integer gives 0.
  return t.isEmpty() ? 60 : IntOrZero(t);
}

namespace {
// AContent chooses which of the two texts of a parameter is returned; the plus, minus and slash
// lookups differ only in the name they pass.
QString ParamText(const TVClass_DictionaryParams* AParams, const char* AName, quint16 AStandard,
                  bool AContent) {
  const QString name = QString::fromLatin1(AName);
  return AContent ? AParams->GetParamContent(name, AStandard) : AParams->GetParamNorm(name, AStandard);
}
}  // namespace

QString TVClass_Dictionary::PARAMS_GetPlusTranslation(quint16 AStandard, bool AContent) const {
  return ParamText(Params(), "$TRPLUS", AStandard, AContent);
}
QString TVClass_Dictionary::PARAMS_GetMinusTranslation(quint16 AStandard, bool AContent) const {
  return ParamText(Params(), "$TRMINUS", AStandard, AContent);
}
QString TVClass_Dictionary::PARAMS_GetSlashTranslation(quint16 AStandard, bool AContent) const {
  return ParamText(Params(), "$TRSLASH", AStandard, AContent);
}

void TVClass_Dictionary::PARAMS_PrepareAllowedNumbers() {
  // The start values lie outside 1 to 9 on opposite sides, so the first number found replaces
  // both. With parameters for 2 and 5 the range becomes 2 to 5.
  FDic_MinZahl = 10;
  FDic_MaxZahl = 0;
  for (qint32 n = 1; n <= 9; ++n)
    if (Params() && Params()->FindParam(TRNUMB(n))) {
      FDic_MaxZahl = std::max(FDic_MaxZahl, n);
      FDic_MinZahl = std::min(FDic_MinZahl, n);
    }
  // Without any numbered parameter both bounds end at 0.
  if (FDic_MinZahl == 10) FDic_MinZahl = 0;
}

QString TVClass_Dictionary::SEARCH_ReplaceLich(const QString& AText, quint16 AStandard) const {
  if (AStandard == 1 || AStandard == 25 || AStandard == 34) {
    // Each lower case a and o in the text is changed, not just the last: "ton" becomes "tönlich".
    // Under the other standards "ton" becomes "ton=".
    QString s = AText;
    s.replace(QLatin1Char('a'), QChar(0x00E4));
    s.replace(QLatin1Char('o'), QChar(0x00F6));
    return s + QLatin1String("lich");
  }
  return AText + QLatin1Char('=');
}

// Translates a comma separated list part by part. Blank parts are dropped and an unknown code
// stays as typed, so "A,,X" with only A known gives the long text of A, then ", X".
QString TVClass_Dictionary::TRANSLATE_MultiCodeInputContent(const QString& AContent) const {
  if (AContent.isEmpty()) return QString();
  QStringList parts;
  for (const QString& raw : AContent.split(QLatin1Char(','))) {
    const QString part = StrTrimBlanks(raw);
    if (part.isEmpty()) continue;
    TVClass_DictionaryCode* c = Codes()->SEARCH_SearchCode(part, false);
    parts.append(c ? c->TranslationInputLong() : part);
  }
  return parts.join(QLatin1String(", "));
}

// A code names the lower left corner of a square in thousands, with four digits, one separator and
// four digits. "2570/5650" covers eastings from 2570000 up to but not including 2572000, and
// northings from 5650000 up to but not including 5652000. The half-open bounds give a point on a
// shared edge to one square only. A code that does not parse ends the search with an empty text.
QString TVClass_Dictionary::BREX_GetDGK5(double AEasting, double ANorthing) const {
  for (qint32 i = 0; i < Codes()->Count(); ++i) {
    TVClass_DictionaryCode* c = Codes()->Code(i);
    if (!c) continue;
    const QString code = c->Code();
    bool okE = false, okN = false;
    const double e = code.mid(0, 4).toDouble(&okE) * 1000;
    const double n = code.mid(5, 4).toDouble(&okN) * 1000;
    if (!okE || !okN) return QString();
    if (AEasting >= e && AEasting < e + 2000 && ANorthing >= n && ANorthing < n + 2000) return code;
  }
  return QString();
}

void TVClass_Dictionary::BREX_ReplaceDGK5R(const TVClass_Dictionary* ASource) {
  // The old codes go before the source is tested, so a null source leaves the dictionary without
  // codes.
  Codes()->FreeAll();
  if (!ASource) return;
  for (qint32 i = 0; i < ASource->Codes()->Count(); ++i) {
    TVClass_DictionaryCode* c = ASource->Codes()->Code(i);
    // Only codes whose database form equals the code itself, ignoring case, are taken over, and
    // just the code text is set on the new entry.
    if (c && StrSameTextAscii(c->CodeDB(), c->Code()))
      Codes()->AddClassToCollection<TVClass_DictionaryCode>()->SetCode(c->Code());
  }
}
