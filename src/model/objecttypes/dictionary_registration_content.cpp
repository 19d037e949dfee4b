// Coded field texts: the cutter that splits them into pieces, their translation
// into prose, the ground-water statement and the recoding into database codes.

#include <QtMath>

#include "core/number_text.h"
#include "core/text_primitives.h"
#include "framework/persistent/collection_queries.h"
#include "model/objecttypes/dictionary_registration.h"
#include "model/objecttypes/ground_description_links.h"

namespace {
// SEP dictionaries by piece kind 4 .. 12.
const char* const SEPTable[] = {"SGSTRAT", "SGPETRO", "SGGENES", "SGFARBE", "SGZUSA",
                                "SGBSBG",  "SGBSBV",  "SGBOGRP", "SGKALK"};
// Entry k belongs to piece kind 4 + k, so the order has to match SEPTable. The cutter strips these
// two characters and EDIT_RecodeCodes writes them back.
const char* const SEPPrefixes[] = {"S:", "P:", "G:", "F:", "Z:"};

// Gives null both when there is no registration object and when the descriptor is not found, so
// callers test the result.
TVClass_Dictionary* Loaded(const QString& ADescriptor) {
  return VardokDictionaryRegistration ? VardokDictionaryRegistration->GetDictionaryByDescriptor(ADescriptor)
                                      : nullptr;
}

// The SEP dictionary of a piece kind, named after the family of the field's dictionary.
QString SEPTarget(quint8 AKind, const QString& AFieldDesc) {
  // AKind must lie in 4 .. 12, as nothing here checks the index. SwitchSEPDictionary makes sure of
  // that before it calls.
  QString target = QString::fromLatin1(SEPTable[AKind - 4]);
  for (const char* family : {"LB", "BW", "S3", "RP", "NU"})
    if (AFieldDesc.startsWith(QLatin1String(family))) {
      // The first two letters are exchanged for the family: kind 4 in a field whose descriptor
      // starts with LB turns SGSTRAT into LBSTRAT.
      target.replace(0, 2, QLatin1String(family));
      return target;
    }
  // These three families have names of their own for kinds 4 .. 8 only. Kinds 9 .. 12 fall through
  // to the SG table, so kind 9 in a GSA field still gives SGBSBG.
  static const char* const sab[] = {"SABSTRA", "SABPETR", "SABGENE", "SABFARB", "SABZUSA"};
  static const char* const gsa[] = {"GSASTRA", "GSAPETR", "GSAGENE", "GSAFARB", "GSAZUSA"};
  static const char* const lfwb[] = {"LFWBS", "LFWBP", "LFWBG", "LFWBF", "LFWBZ"};
  if (AKind <= 8) {
    if (AFieldDesc.startsWith(QLatin1String("SAB"))) return QString::fromLatin1(sab[AKind - 4]);
    if (AFieldDesc.startsWith(QLatin1String("GSA"))) return QString::fromLatin1(gsa[AKind - 4]);
    if (AFieldDesc.startsWith(QLatin1String("LFWB"))) return QString::fromLatin1(lfwb[AKind - 4]);
  }
  return target;
}

// Removes blanks only, not tabs or line ends. A text of nothing but blanks becomes empty because b
// runs up to e.
QString TrimSpaces(const QString& s) {
  qint32 b = 0, e = static_cast<qint32>(s.size());
  while (b < e && s[b] == QLatin1Char(' ')) ++b;
  while (e > b && s[e - 1] == QLatin1Char(' ')) --e;
  return s.mid(b, e - b);
}
}  // namespace

// ---- TDictionaryParseHelper -------------------------------------------------------------------

TDictionaryParseHelper::TDictionaryParseHelper(const QString& AContent, const QString& AFieldDictionaryDesc,
                                               bool AUseSEPSpecialCmd, qint32 ASEPSpecialCmdIndex)
    : ActContent(AContent),
      FieldDictionaryDesc(AFieldDictionaryDesc),
      UseSEPSpecialCmd(AUseSEPSpecialCmd),
      SEPSpecialCmdIndex(ASEPSpecialCmdIndex),
      ContentLen(static_cast<qint32>(AContent.size())) {
  // Stays null if the dictionary is not loaded. NextCut then reports the end at once instead of
  // cutting.
  FieldDictionary = Loaded(AFieldDictionaryDesc);
  FinalDictionary = FieldDictionary;
}

// Takes one piece off the front of ActContent. CutCode tells what it was: 0 end, 1 unclosed quote,
// 2 quoted text, 3 plain code, 4 .. 12 a piece of a SEP kind, 13 a delimiter standing alone. With
// a comma as delimiter, "fS,mS" gives fS with CutChar ',', then mS with a null CutChar, then code
// 0.
void TDictionaryParseHelper::NextCut() {
  // The previous piece may have switched to another dictionary, so each cut starts again from the
  // field's own one.
  FinalDictionary = FieldDictionary;
  FinalDictionaryDesc = FieldDictionaryDesc;
  if (!FieldDictionary) {
    CutCode = 0;
    return;
  }
  const QString& D = FieldDictionary->Description()->Dic_CutChar;
  auto isDelimiter = [&](QChar c) { return D.contains(c); };
  // The offset follows from what is left: with 10 characters in all and 4 remaining, the piece
  // starts at 6. This holds only while ActContent is a tail of the original text, so callers may
  // shorten it from the front but must not rewrite it.
  ActCutPos = ContentLen - static_cast<qint32>(ActContent.size());
  FZ = QLatin1Char(' ');
  Zahl = 0;
  SatzCode = 0;
  CutTeil = ActContent;
  CutChar = QChar(0);
  bool trim = true;
  if (ActContent.isEmpty()) {
    CutCode = 0;
    CutTeil.clear();
    trim = false;
  } else if (isDelimiter(ActContent[0])) {
    // A delimiter with no piece before it, such as the bracket in "a,(b)", is handed out alone so
    // that callers can copy or count it.
    CutChar = ActContent[0];
    CutCode = 13;
    CutTeil.clear();
    ActContent.remove(0, 1);
    trim = false;
  } else if (FieldDictionary->Description()->AllowKlartext() && ActContent[0] == QLatin1Char('\'')) {
    // Code 1 stands until a closing quote is found. In that case CutTeil keeps the opening quote
    // and ActContent is not shortened, so a loop that does not stop at code 1 would never end.
    CutCode = 1;
    const qint32 close = static_cast<qint32>(ActContent.indexOf(QLatin1Char('\''), 1));
    if (close < 0) {
      trim = false;  // unclosed: the whole rest, nothing consumed
    } else {
      CutCode = 2;
      // In 'abc',x the closing quote is at 4, the piece is abc and the comma becomes CutChar,
      // leaving x. If no delimiter follows the quote, CutChar stays null with content left over,
      // and MultiCodeCheck refuses exactly that state.
      CutTeil = ActContent.mid(1, close - 1);
      ActContent = ActContent.mid(close + 1);
      if (!ActContent.isEmpty() && isDelimiter(ActContent[0])) {
        CutChar = ActContent[0];
        ActContent.remove(0, 1);
      }
    }
  } else {
    qint32 cut = -1;
    // Position 0 is already known not to be a delimiter, so the search starts at 1 and the piece
    // has at least one character.
    for (qint32 i = 1; i < ActContent.size(); ++i)
      if (isDelimiter(ActContent[i])) {
        cut = i;
        break;
      }
    if (cut >= 0) {
      CutChar = ActContent[cut];
      CutTeil = ActContent.left(cut);
      ActContent = ActContent.mid(cut + 1);
    } else {
      CutTeil = ActContent;
      ActContent.clear();
    }
    CutCode = 3;
    // The prefix decides the kind: P: is entry 1 and gives kind 5. It has to go before the colon
    // search below, which would otherwise split at the prefix's own colon.
    if (UseSEPSpecialCmd)
      for (qint32 k = 0; k < 5; ++k)
        if (CutTeil.startsWith(QLatin1String(SEPPrefixes[k]))) {
          CutTeil.remove(0, 2);
          CutCode = static_cast<quint8>(4 + k);
          // After S: a bracket belongs to the code itself. "S:ab(c),d" was first cut at the
          // bracket; the text up to the closing one is added back, giving the piece ab(c), CutChar
          // ',' and the rest d.
          if (k == 0 && CutChar == QLatin1Char('(')) {
            CutTeil += QLatin1Char('(');
            const qint32 close = static_cast<qint32>(ActContent.indexOf(QLatin1Char(')')));
            if (close < 0) {
              CutTeil += ActContent;
              CutChar = QChar(0);
              ActContent.clear();
            } else {
              CutTeil += ActContent.left(close + 1);
              ActContent = ActContent.mid(close + 1);
              CutChar = ActContent.isEmpty() ? QChar(0) : ActContent[0];
              if (!ActContent.isEmpty()) ActContent.remove(0, 1);
            }
          }
          break;
        }
    // A colon ends a piece even if it is not among the dictionary's delimiters. For "gw:12,x" the
    // comma is first put back behind the piece, then gw is kept, CutChar becomes ':' and "12,x"
    // returns to ActContent, so the number comes as the next piece.
    const qint32 colon = static_cast<qint32>(CutTeil.indexOf(QLatin1Char(':')));
    if (colon >= 0) {
      if (!CutChar.isNull()) CutTeil += CutChar;
      CutChar = QLatin1Char(':');
      ActContent = CutTeil.mid(colon + 1) + ActContent;
      CutTeil = CutTeil.left(colon);
    }
  }
  // Trimming comes before the marks and the digit are looked for, as both are expected at the very
  // end of the piece.
  if (trim) CutTeil = TrimSpaces(CutTeil);
  // Must run before SplitQuantityDigit, which depends on the final CutCode and looks the piece up
  // in FinalDictionary.
  SwitchSEPDictionary();
  if (CutCode > 2 && CutCode != 13 && !CutTeil.isEmpty()) {
    // All trailing marks are removed but only the last is kept in FZ: "fS?!" leaves fS with '!'.
    // Taking them off first lets "fS2?" still show its digit to the split below.
    if (CutTeil.endsWith(QLatin1Char('?')) || CutTeil.endsWith(QLatin1Char('!'))) {
      FZ = CutTeil.back();
      while (CutTeil.endsWith(QLatin1Char('?')) || CutTeil.endsWith(QLatin1Char('!'))) CutTeil.chop(1);
    }
    SplitQuantityDigit();
  }
}

// Settles the kind of the piece and the dictionary it is looked up in. State is carried from call
// to call: FieldZAn and VCutCode let a piece without prefix take over the kind of the prefixed one
// before it.
void TDictionaryParseHelper::SwitchSEPDictionary() {
  if (!UseSEPSpecialCmd) {
    LenKorr = 0;
    return;
  }
  if (CutCode >= 4 && CutCode <= 8) {
    SatzCode = CutCode;
    // After "F:a-" the next piece belongs to the same kind, so in "F:a-b" b is looked up as kind 7
    // too. For kind 7 the '=' links pieces in the same way.
    if (CutChar == QLatin1Char('-') || (CutChar == QLatin1Char('=') && SatzCode == 7)) FieldZAn = true;
    // The two prefix characters are no longer in CutTeil, so this is added wherever a length in
    // the original text is reported.
    LenKorr = 2;
  } else {
    LenKorr = 0;
  }
  if (CutCode == 3 && FieldZAn && VCutCode >= 4 && VCutCode <= 8) CutCode = VCutCode;
  // A piece without prefix gets the field's default kind. Index 0 leaves it at 3, index 1 makes it
  // 4; an index above 9 would run into 13, the code of a lone delimiter.
  if (CutCode == 3) CutCode = static_cast<quint8>(3 + SEPSpecialCmdIndex);
  if (CutCode >= 4 && CutCode <= 12) {
    const QString target = SEPTarget(CutCode, FieldDictionaryDesc);
    // If the target is the field's own dictionary or is not loaded, the field dictionary set at
    // the start of the cut stays in force.
    if (!StrSameTextAscii(target, FieldDictionaryDesc))
      if (TVClass_Dictionary* d = Loaded(target)) {
        FinalDictionary = d;
        FinalDictionaryDesc = target;
      }
  }
  VCutCode = CutCode;
  if (LenKorr == 0) FieldZAn = false;
}

// Moves a trailing digit from CutTeil to Zahl, so that "fS2" can be looked up as fS with 2. The
// piece is left whole if it is a code as it stands, or if the digit follows a point, a colon or
// another digit, as in 1.5 or 12.
void TDictionaryParseHelper::SplitQuantityDigit() {
  if (CutTeil.size() < 2) return;
  const QChar last = CutTeil.back();
  const QChar before = CutTeil[CutTeil.size() - 2];
  if (before == QLatin1Char('.') || before == QLatin1Char(':') || before.isDigit()) return;
  const qint32 digit = last.isDigit() ? last.digitValue() : -1;
  if (digit < 0) return;
  bool split = false;
  // Pieces of a SEP kind accept 1 .. 5. Plain codes use the limits of the field dictionary, where
  // a minimum of 0 switches the split off.
  if (UseSEPSpecialCmd && CutCode >= 4 && CutCode <= 12) {
    split = FinalDictionary && !FinalDictionary->SEARCH_CodeInExtIntCodes(CutTeil) && digit >= 1 && digit <= 5;
  } else if (CutCode == 3 && FieldDictionary && !FieldDictionary->SEARCH_CodeInExtIntCodes(CutTeil) &&
             FieldDictionary->FDic_MinZahl != 0) {
    split = digit >= FieldDictionary->FDic_MinZahl && digit <= FieldDictionary->FDic_MaxZahl;
  }
  if (!split) return;
  Zahl = digit;
  CutTeil.chop(1);
}

// If the current code carries the remove-sign option, cuts on past everything attached to it and
// returns true. The cutter then stands on the last skipped piece, so the caller goes on with
// NextCut. On false nothing has been consumed.
bool TDictionaryParseHelper::SkipExcluseCodes() {
  if (!FieldDictionary || !FinalDictionary) return false;
  QChar mark = FZ;
  TVClass_DictionaryCode* c = FinalDictionary->SEARCH_CODEExt(CutTeil, mark, nullptr);
  if (!c || !c->GraphicOptionRemoveSign()) return false;
  if (CutChar == QLatin1Char('(')) BracketOpen = true;
  QString stops = FieldDictionary->Description()->Dic_CutChar;
  // A minus does not end the skipping: for "a-b,c" starting at a, b is skipped as well and c is
  // the next piece.
  stops.remove(QLatin1Char('-'));
  for (;;) {
    if (!CutChar.isNull() && stops.contains(CutChar) && !BracketOpen) break;
    NextCut();
    // Besides the end of the content, an unclosed quote has to stop the loop, since NextCut would
    // return it again and again.
    if (CutCode == 0 || CutCode == 1) break;
    if (CutChar == QLatin1Char('(')) BracketOpen = true;
    if (CutChar == QLatin1Char(')')) BracketOpen = false;
  }
  return true;
}

// Puts back what NextCut took off, in the order of the source: digit, mark, delimiter. With Zahl
// 2, FZ '?' and CutChar ',' the text fS becomes "fS2?,". Zero, blank and null mean there is
// nothing to add.
QString TDictionaryParseHelper::AppendCodeExtensions(const QString& AText) const {
  QString s = AText;
  if (Zahl != 0) s += QString::number(Zahl);
  if (FZ != QLatin1Char(' ')) s += FZ;
  if (!CutChar.isNull()) s += CutChar;
  return s;
}

// A comma goes in between only if AText is not empty and does not already end in one of
// ADelimiters. An empty AAlternateCode means the piece as it was cut.
QString TDictionaryParseHelper::AppendCode(const QString& AText, const QString& ADelimiters,
                                           const QString& AAlternateCode) const {
  QString s = AText;
  if (!s.isEmpty() && !ADelimiters.contains(s.back())) s += QLatin1Char(',');
  s += AAlternateCode.isEmpty() ? CutTeil : AAlternateCode;
  return AppendCodeExtensions(s);
}

// ---- Translation ------------------------------------------------------------------------------------

QString TVClass_DictionaryRegistration::TRANSLATE_Content(const QString& AContent, const QString& ADictionaryDesc,
                                                          quint16 ATranslationLanguage, quint8 ATranslateType,
                                                          quint32 ATranslateOptions) const {
  return TRANSLATE_Content(AContent, ADictionaryDesc, ATranslationLanguage, ATranslateType, ATranslateOptions,
                           false, 0);
}

// Cuts the content piece by piece and joins the translations. What is not found stays as written
// rather than being lost: an unknown code gives its own text, and an unknown dictionary returns
// the content unchanged.
QString TVClass_DictionaryRegistration::TRANSLATE_Content(const QString& AContent, const QString& ADictionaryDesc,
                                                          quint16 ATranslationLanguage, quint8 ATranslateType,
                                                          quint32 ATranslateOptions, bool AUseSEP,
                                                          qint32 ASEPDefaultIndex) const {
  QString result;
  if (StrTrimBlanks(AContent).isEmpty()) return result;
  TVClass_Dictionary* dic = GetDictionaryByDescriptor(ADictionaryDesc);
  if (!dic) return AContent;
  const quint16 lang = ATranslationLanguage != 0 ? ATranslationLanguage : dic->Description()->DefaultStandard();
  // With this bit only the quoted texts are returned, and codes are cut but not translated.
  const bool freeOnly = ATranslateOptions & 0x1000;
  // SEP3 layer descriptions are translated by the layer-description code tree.
  if (dic->Description()->IsSEP3() && GroundDescriptionLinks().SEP3Translate) {
    if (freeOnly) return result;
    return GroundDescriptionLinks().SEP3Translate(ADictionaryDesc, dic->Description()->IsKA4(), StrTrimRightBlanks(AContent),
                                                  lang, ATranslateType, (ATranslateOptions & 0x800) != 0);
  }
  const bool longTexts = ATranslateType != 0;
  const bool inputLang = ATranslateOptions & 0x2000;
  const bool uiLang = ATranslateOptions & 0x4000;

  // Drops a comma that would directly follow another one, which happens when a piece adds no text
  // between two delimiters.
  auto appendText = [&](const QString& t) {
    if (t == QLatin1String(",") && result.endsWith(QLatin1Char(','))) return;
    result += t;
  };

  TDictionaryParseHelper cut(AContent, ADictionaryDesc, AUseSEP, ASEPDefaultIndex);
  bool removeSeparator = false;
  for (;;) {
    cut.NextCut();
    if (cut.CutCode == 0) break;
    if (cut.CutCode == 1) {
      // An unclosed quote: the rest is kept as free text rather than dropped.
      appendText(cut.CutTeil.mid(1));
      break;
    }
    TVClass_Dictionary* current = GetDictionaryByDescriptor(cut.FinalDictionaryDesc);
    if (!current) return result;
    // Set by translateCode, so it has to be cleared for each piece; otherwise one code's option
    // would act on the separators of the next.
    removeSeparator = false;
    // Returns text and code together, or an empty text and null if nothing is found. The short
    // form gets the number as an extension here; the long form gets it later through numberFront.
    auto translateCode = [&](const QString& ACode, TVClass_DictionaryCode* AFound) {
      QChar mark = cut.FZ;
      TVClass_DictionaryCode* c = AFound ? AFound : current->SEARCH_CODEExt(ACode, mark, nullptr);
      if (!c) return std::pair<QString, TVClass_DictionaryCode*>(QString(), nullptr);
      QString t;
      if (longTexts)
        t = c->TranslationLong(lang, inputLang, uiLang);
      else
        t = StrAppendSuffixOrMacron(c->TranslationNorm(lang), current->PARAMS_GetNormExtension(cut.Zahl, lang));
      removeSeparator = c->TranslateOptionRemoveSeparator();
      return std::pair<QString, TVClass_DictionaryCode*>(t, c);
    };
    auto numberFront = [&](const QString& AText, TVClass_DictionaryCode* ACode) {
      const QString n = current->PARAMS_GetNumberTranslation(cut.Zahl, lang, ACode->TranslateNumberType());
      return n.isEmpty() ? AText : n + QLatin1Char(' ') + AText;
    };
    if (cut.CutCode == 2) {
      appendText(cut.CutTeil);
    } else if (cut.CutCode >= 3 && cut.CutCode <= 12 && !freeOnly) {
      // Such a dictionary allows several codes to be written together without a delimiter, so the
      // piece is first broken into parts, each with its code as object.
      if (current->Description()->AllowConcatCode()) {
        TVardokStringList parts;
        if (cut.CutChar == QLatin1Char('=')) parts.Add(QStringLiteral("="));
        current->SEARCH_ConcatCodes(cut.CutTeil, nullptr, parts);
        QString piece;
        TVClass_DictionaryCode* first = nullptr;
        for (qint32 i = 0; i < parts.Count(); ++i) {
          auto* code = dynamic_cast<TVClass_DictionaryCode*>(parts.Objects(i));
          if (!code) {
            // A part without a code is copied as text, but '=' only acts on the code before it and
            // is not shown.
            if (parts.Strings(i) != QLatin1String("=")) piece += parts.Strings(i);
            continue;
          }
          if (!first) first = code;
          QString t = translateCode(parts.Strings(i), code).first;
          const bool adjective = i + 1 < parts.Count() && parts.Strings(i + 1) == QLatin1String("=");
          if (adjective) t = current->SEARCH_ReplaceLich(t, lang);
          if (lang == 5 && !piece.isEmpty()) t = QLatin1Char('-') + t;
          piece += t;
        }
        // The number wording goes once in front of the whole compound, with the number type of its
        // first code.
        if (longTexts && first) piece = numberFront(piece, first);
        appendText(piece.isEmpty() ? cut.CutTeil : piece);
      } else {
        auto [text, code] = translateCode(cut.CutTeil, nullptr);
        if (text.isEmpty()) text = cut.CutTeil;
        // The cutter has split the digit off. A found code has already had Zahl worked in, but an
        // unknown one needs it back: xy3 would otherwise come out as xy.
        if (!code && cut.Zahl != 0) text += QString::number(cut.Zahl);
        if (code && longTexts) text = numberFront(text, code);
        appendText(text);
      }
    }
    // Separators after the piece.
    if (freeOnly) {
      // Separators are taken over only once there is text, so "fS,'abc',mS" gives "abc," here, and
      // the comma at the end is removed after the loop.
      if (!result.isEmpty() && !cut.CutChar.isNull()) appendText(QString(cut.CutChar));
      continue;
    }
    if (cut.FZ != QLatin1Char(' ')) appendText(QString(cut.FZ));
    const QChar c = cut.CutChar;
    if (c.isNull() || c == QLatin1Char('=')) continue;
    if (c == QLatin1Char('-') || c == QLatin1Char('+') || c == QLatin1Char('/')) {
      QString t = c == QLatin1Char('-')   ? current->PARAMS_GetMinusTranslation(lang, longTexts)
                  : c == QLatin1Char('+') ? current->PARAMS_GetPlusTranslation(lang, longTexts)
                                          : current->PARAMS_GetSlashTranslation(lang, longTexts);
      // If the dictionary has no wording for the sign, the sign itself is kept.
      appendText(t.isEmpty() ? QString(c) : t);
    } else if (cut.CutCode == 13) {
      appendText(QString(c));
    } else if (removeSeparator) {
      // The code asks for no separator, so a blank takes its place. Brackets stay, since they come
      // in pairs.
      appendText(c == QLatin1Char('(') ? QStringLiteral(" (") : c == QLatin1Char(')') ? QStringLiteral(")")
                                                                                      : QStringLiteral(" "));
    } else {
      appendText(c == QLatin1Char('(') ? QStringLiteral(" (") : QString(c));
    }
  }
  if (freeOnly && !result.isEmpty() && result.back() != QLatin1Char(')') &&
      dic->Description()->Dic_CutChar.contains(result.back()))
    result.chop(1);
  // Spacing is done last because appendText looks for a comma as the very last character, which a
  // blank behind it would hide.
  if (ATranslateOptions & 0x800) result = StrSpaceAfterPunctuation(result);
  return result;
}

// Works on the piece the cutter currently holds, so NextCut must have been called. For
// "gw(2.5;x/y)" it gives the value 2.5, a remark with x and y on two lines, and the whole
// statement. A false result does not mean empty outputs: once the code is recognised, the texts
// are filled and the bracket may be consumed.
bool TVClass_DictionaryRegistration::TRANSLATE_GroundWater(quint16 ATranslationLanguage,
                                                           TDictionaryParseHelper& ACutter, double& AValue,
                                                           quint16& ADrawType, qint32& ADrawColor,
                                                           QString& APlainText, QString& ARemark,
                                                           QString& ACompleteStatement) const {
  AValue = qQNaN();
  ADrawType = 0;
  ADrawColor = -1;
  APlainText.clear();
  ARemark.clear();
  ACompleteStatement.clear();
  TVClass_Dictionary* dic = GetDictionaryByDescriptor(ACutter.FinalDictionaryDesc);
  if (!dic) return false;
  QChar mark = ACutter.FZ;
  TVClass_DictionaryCode* code = dic->SEARCH_CODEExt(ACutter.CutTeil, mark, nullptr);
  // Group 2 marks the ground-water codes; SEP3_PrepareDicsForConv sets it on the codes it lists.
  if (!code || code->SymbolLogGroup() != 2) return false;
  TVClass_DictionaryCodeDef* def = code->CodeDefs()->FindCodeDef(ATranslationLanguage);
  if (!def) return false;
  ACompleteStatement = ACutter.CutTeil;
  APlainText = code->DefaultLong();
  QString bracket;
  if (ACutter.CutChar == QLatin1Char('(') && ACutter.ActContent.contains(QLatin1Char(')'))) {
    const qint32 close = static_cast<qint32>(ACutter.ActContent.indexOf(QLatin1Char(')')));
    bracket = ACutter.ActContent.left(close);
    // Moves the cutter past the bracket, so the caller's next cut does not take the value and
    // remark for codes.
    ACutter.ActContent = ACutter.ActContent.mid(close + 1);
    ACompleteStatement += QLatin1Char('(') + bracket + QLatin1Char(')');
  } else {
    return false;
  }
  QString valueText = bracket;
  qint32 sep = -1;
  for (qint32 i = 0; i < bracket.size(); ++i)
    if (QStringView(u";- =").contains(bracket[i])) {
      sep = i;
      break;
    }
  // A separator at position 0 does not count, so "-1.5" is read as a value and not as an empty
  // value with a remark.
  if (sep > 0) {
    valueText = bracket.left(sep);
    ARemark = StrTrimBlanks(bracket.mid(sep + 1)).replace(QLatin1Char('/'), QChar(13));
  }
  if (valueText.isEmpty()) return false;
  bool ok = false;
  double v = StrParseFloatOk(valueText, ok);
  if (!ok) {
    AValue = qQNaN();
    return false;
  }
  // A leading plus reverses the sign: "+0.5" is returned as -0.5, while "0.5" stays 0.5.
  if (StrTrimBlanks(valueText).startsWith(QLatin1Char('+'))) v = -v;
  AValue = v;
  ADrawType = def->Graphic()->GraphicType();
  // With this back colour ADrawColor keeps the -1 set at the start.
  if (def->Sign()->BackColor() != 16777215) ADrawColor = static_cast<qint32>(def->Sign()->BackColor());
  return true;
}

// Rebuilds the content in the same order with each code exchanged, while quoted texts, digits,
// marks and delimiters are kept. Blanks around the pieces are lost, because the cutter trims them.
QString TVClass_DictionaryRegistration::EDIT_RecodeCodes(const QString& AContent, const QString& ADictionaryDesc,
                                                         bool AUseSEP, qint32 ASEPDefaultIndex) const {
  QString result;
  if (AContent.isEmpty()) return result;
  TDictionaryParseHelper cut(AContent, ADictionaryDesc, AUseSEP, ASEPDefaultIndex);
  for (;;) {
    cut.NextCut();
    if (cut.CutCode == 0) break;
    if (cut.CutCode == 1) {
      // An unclosed quote: the rest is written as it stands, quote included.
      result += cut.CutTeil;
      break;
    }
    TVClass_Dictionary* dic = GetDictionaryByDescriptor(cut.FinalDictionaryDesc);
    if (!dic) break;
    if (cut.CutCode == 2) {
      // The cutter returns quoted text without its quotes. They are put back so that the result
      // can be cut again in the same way.
      result += QLatin1Char('\'') + cut.CutTeil + QLatin1Char('\'');
      if (!cut.CutChar.isNull()) result += cut.CutChar;
      continue;
    }
    // SatzCode is set only if the prefix stood in the text. A kind taken over from the piece
    // before or from the default has to stay without one.
    if (cut.SatzCode >= 4 && cut.SatzCode <= 8) result += QLatin1String(SEPPrefixes[cut.SatzCode - 4]);
    QString piece;
    if (!cut.CutTeil.isEmpty()) piece = dic->SEARCH_GetRecodeDB(cut.CutTeil, cut.FZ);
    // A lone delimiter has an empty piece and passes through here as just its CutChar.
    result += cut.AppendCodeExtensions(piece);
  }
  return result;
}

// Changes the loaded dictionaries in place: the listed codes get group 2, which
// TRANSLATE_GroundWater requires, and a type number in their default definition. Dictionaries and
// codes that are not there are skipped.
void TVClass_DictionaryRegistration::SEP3_PrepareDicsForConv() {
  static const std::pair<const char*, quint16> groundWater[] = {{"gw", 1},   {"gwf", 2}, {"gws", 3},
                                                                 {"gwr", 4},  {"gwa", 11}, {"gwg", 12},
                                                                 {"sik", 13}, {"ow", 14}};
  for (const char* desc : {"SGZUSA", "GSAZUSA", "LBZUSA"}) {
    TVClass_Dictionary* dic = GetDictionaryByDescriptor(QString::fromLatin1(desc));
    if (!dic) continue;
    for (const auto& [code, type] : groundWater) {
      TVClass_DictionaryCode* c = dic->Codes()->SEARCH_SearchCode(QString::fromLatin1(code), false);
      if (!c) continue;
      c->SetSymbolLogGroup(2);
      c->CodeDefs()->CheckDefaultItem();
      if (TVClass_DictionaryCodeDef* d = c->CodeDefs()->DefaultCodeDef()) d->Graphic()->SetPVWord16(1, type);
    }
  }
  if (TVClass_Dictionary* dic = GetDictionaryByDescriptor(QStringLiteral("S3SART")))
    dic->Codes()->CODE_DeleteCode(QStringLiteral("c"));
}
