// Validation of coded input: a value is checked against its field's dictionary
// before it is accepted. Nothing here raises for content; every finding goes to
// the result and the validation record.

#include "core/number_text.h"
#include "core/sql_values.h"
#include "core/text_primitives.h"
#include "framework/persistent/collection_queries.h"
#include "framework/persistent/valid_info.h"
#include "model/objecttypes/dictionary_registration.h"
#include "model/objecttypes/ground_description_links.h"

namespace {
// These three input types have their own branches in ValidateDictionary; any other number is
// treated as a single code that must exist exactly as entered.
constexpr qint32 TVQC_Multi = 2;
constexpr qint32 TVQK_Single = 3;
constexpr qint32 TVQK_SingleNorm = 4;

// Returns false so that a check can record its number and leave in one statement. The message is
// not set here; ValidateDictionary derives it from the number if none has been stored.
bool Fail(TTV_ValidInfo* AInfo, qint32 ANumber) {
  AInfo->ErrorNumber = ANumber;
  AInfo->IsValid = false;
  return false;
}

// The list hint: 1636, a blank and 2788 with the long-help key.
QString ListHint() {
  return GetMsgText(1636) + QLatin1Char(' ') + GetMsgText(2788);
}
}  // namespace

QString TVClass_DictionaryRegistration::ValidateMessage_EmptyClass(const TTV_ValidInfo* AValidInfo) const {
  return GetMsgTextFmt(2803, {AValidInfo->InFieldDictionary});
}

// Returns null with error 1745 filled in if loading raises, so the exception does not reach the
// input field.
TVClass_Dictionary* TVClass_DictionaryRegistration::DictionaryForValidation(const QString& ADescriptor,
                                                                            TTV_ValidInfo* AValidInfo) {
  if (TVClass_Dictionary* d = GetDictionaryByDescriptor(ADescriptor)) return d;
  // A dictionary that is not loaded yet is loaded now: input is never waved
  // through unchecked because of it.
  try {
    return LoadStreamDictionary(ADescriptor);
  } catch (const std::exception&) {
    AValidInfo->ErrorNumber = 1745;
    AValidInfo->ErrorMessage = GetMsgTextFmt(1745, {ADescriptor});
    return nullptr;
  }
}

// Picks the check by input type and turns its finding into IsValid and a message. Empty input is
// accepted before the dictionary is even looked up. Success does not set IsValid to true; the
// return value reports it.
bool TVClass_DictionaryRegistration::ValidateDictionary(qint32 AInpFldType, const QString& AFieldData,
                                                        TTV_ValidInfo* AValidInfo) {
  AValidInfo->ErrorMessage.clear();
  AValidInfo->InFieldDictionaryRestriction.EmptyClass = false;
  AValidInfo->InLayerValidType = rt_standard;
  if (AFieldData.isEmpty()) return true;
  TDictionaryQueryRestriction& restriction = AValidInfo->InFieldDictionaryRestriction;
  TVClass_Dictionary* dic = DictionaryForValidation(AValidInfo->InFieldDictionary, AValidInfo);
  if (!dic) {
    AValidInfo->IsValid = false;
    // Covers a load that returned null without raising, where no message has been stored yet.
    if (AValidInfo->ErrorMessage.isEmpty())
      AValidInfo->ErrorMessage = GetMsgTextFmt(1745, {AValidInfo->InFieldDictionary});
    return false;
  }
  if (AInpFldType == TVQK_Single || AInpFldType == TVQK_SingleNorm) {
    QString code;
    bool empty = false;
    // The entry may be changed into its code by the lookup, but only the verdict is used here. An
    // empty class gets its own message instead of the list hint.
    const bool ok = dic->SEARCH_CodeStringByInputLong(AFieldData, restriction.ClassNodes, code, empty);
    restriction.EmptyClass = empty;
    if (ok) return true;
    AValidInfo->IsValid = false;
    AValidInfo->ErrorMessage = empty ? ValidateMessage_EmptyClass(AValidInfo) : ListHint();
    return false;
  }
  if (AInpFldType == TVQC_Multi) {
    bool ok;
    if (dic->Description()->IsSEP3()) {
      AValidInfo->InLayerFieldData = AFieldData;
      AValidInfo->InLayerValidType = dic->Description()->IsKA4() ? rt_ka4 : rt_sep3;
      if (StrCharacterCount(AFieldData) > AValidInfo->InFieldMaxLen) {
        // The limit is compared in characters, but the marked length is in string units, which is
        // what positions in the text are counted in.
        AValidInfo->ErrorLength = static_cast<qint32>(AFieldData.size());
        ok = Fail(AValidInfo, 8894);
      } else {
        // The layer-description code tree checks these texts; without it the
        // ordinary multi-code check applies.
        if (GroundDescriptionLinks().SEP3CheckSyntax)
          ok = GroundDescriptionLinks().SEP3CheckSyntax(dic->Descriptor(), dic->Description()->IsKA4(), AFieldData,
                                                         *AValidInfo);
        else
          ok = MultiCodeCheck(AFieldData, *dic, AValidInfo);
      }
    } else {
      ok = MultiCodeCheck(AFieldData, *dic, AValidInfo);
    }
    if (ok) return true;
    AValidInfo->IsValid = false;
    // The empty class goes first because it explains why no code could match. A message already
    // stored, such as the one for a duplicate code, is kept, and only then is the error number
    // used.
    if (restriction.EmptyClass)
      AValidInfo->ErrorMessage = ValidateMessage_EmptyClass(AValidInfo);
    else if (AValidInfo->ErrorMessage.isEmpty())
      AValidInfo->ErrorMessage = AValidInfo->ValidMessageByErrorNumber();
    return false;
  }
  QChar mark(0);
  if (dic->SEARCH_CODEExistExt(AFieldData, mark, &restriction)) return true;
  AValidInfo->IsValid = false;
  AValidInfo->ErrorMessage = restriction.EmptyClass ? ValidateMessage_EmptyClass(AValidInfo)
                                                    : GetMsgTextFmt(1641, {AValidInfo->InFieldDictionary});
  return false;
}

// Checks length and outer delimiters first, then cuts the text and checks piece by piece, stopping
// at the first error. ErrorStart is moved along before each check, so on failure it already points
// at the place to mark.
bool TVClass_DictionaryRegistration::MultiCodeCheck(const QString& AData, TVClass_Dictionary& ADictionary,
                                                    TTV_ValidInfo* AInfo) {
  AInfo->ErrorStart = 0;
  AInfo->ErrorLength = 0;
  AInfo->InFieldDictionaryRestriction.EmptyClass = false;
  if (AData.isEmpty()) return true;
  const qint32 length = static_cast<qint32>(AData.size());
  if (StrCharacterCount(AData) > AInfo->InFieldMaxLen) {
    AInfo->ErrorLength = length;
    return Fail(AInfo, 8894);
  }
  // For these texts only the length is checked here, since their content does not follow the
  // delimiter rules below.
  if (ADictionary.Description()->IsSEP3()) return true;
  const QString& D = ADictionary.Description()->Dic_CutChar;
  const QChar M = ADictionary.Description()->Dic_CutMain;
  const QChar first = AData[0];
  // A text may begin with an opening bracket or a minus, but with no other delimiter.
  if (D.contains(first) && first != QLatin1Char('(') && first != QLatin1Char('[') && first != QLatin1Char('-'))
    return Fail(AInfo, 1853);
  AInfo->ErrorStart = length - 1;
  const QChar last = AData.back();
  const bool lastClosing = last == QLatin1Char(')') || last == QLatin1Char(']') || last == QLatin1Char('=');
  if (!M.isNull()) {
    // A main separator may stand at the end of the text, as may a closing bracket or '='. Other
    // delimiters there would announce a piece that does not come.
    if (D.contains(last) && !lastClosing && last != M) return Fail(AInfo, 1853);
    // The main separator may occur once. If it is ';', then "a;b;c" is refused and ErrorStart is
    // 3, the last one.
    if (AData.count(M) >= 2) {
      AInfo->ErrorChar = M;
      AInfo->ErrorStart = static_cast<qint32>(AData.lastIndexOf(M));
      return Fail(AInfo, 1855);
    }
  } else if (D.contains(last) && !lastClosing) {
    return Fail(AInfo, 1853);
  }

  TDictionaryParseHelper cut(AData, ADictionary.Descriptor(), AInfo->InFieldLayerSEP1, AInfo->InFieldLayerSEP1Dict);
  bool numberExpected = false;
  bool bracketOpen = false;
  qint32 depth = 0;
  qint32 lastOpen = 0;
  for (;;) {
    cut.NextCut();
    const qint32 len = static_cast<qint32>(cut.CutTeil.size());
    AInfo->ErrorStart = cut.ActCutPos;
    bool skipRest = false;
    // The code before demanded a number after its colon, so this piece is checked as a number and
    // not looked up as a code.
    if (numberExpected) {
      AInfo->ErrorLength = len;
      if (!StrIsFloat(cut.CutTeil)) return Fail(AInfo, 1849);
      numberExpected = false;
    } else if (!cut.CutTeil.isEmpty() && cut.CutCode != 2 && cut.CutCode != 1) {
      if (!ValidateCode(cut, AInfo)) return false;
      if (cut.SyntaxOptionColon) {
        if (cut.CutChar != QLatin1Char(':')) {
          AInfo->ErrorLength = len;
          return Fail(AInfo, 1849);
        }
        numberExpected = true;
      }
      // Such a code needs a number in brackets behind it, unless it stands directly before a
      // closing bracket.
      if (cut.SyntaxOptionParenthesis && cut.CutChar != QLatin1Char(')')) {
        if (cut.CutChar != QLatin1Char('(')) {
          AInfo->ErrorLength = len;
          return Fail(AInfo, 1856);
        }
        // The cutter has already consumed the opening bracket, so the search for the closing one
        // starts in the rest.
        const qint32 close = static_cast<qint32>(cut.ActContent.indexOf(QLatin1Char(')')));
        if (close < 0) {
          AInfo->ErrorStart = cut.ActCutPos + len;
          return Fail(AInfo, 1851);
        }
        const QString bracket = cut.ActContent.left(close);
        // Takes the bracket out of the cutter's content, since a remark in it is free text and
        // would fail as codes.
        cut.ActContent = cut.ActContent.mid(close + 1);
        // Only the part before the first separator has to be a number: for "2.5;x" that is 2.5.
        // Without a separator it is the whole bracket.
        qint32 sep = static_cast<qint32>(bracket.size());
        for (qint32 i = 0; i < bracket.size(); ++i)
          if (QStringView(u";- =").contains(bracket[i])) {
            sep = i;
            break;
          }
        if (!StrIsFloat(bracket.left(sep))) {
          AInfo->ErrorLength = len;
          AInfo->ErrorStart = cut.ActCutPos;
          return Fail(AInfo, 1856);
        }
        // The opening bracket has been dealt with together with its closing one. Counting it below
        // would leave depth at 1 and report a missing bracket at the end.
        skipRest = true;
      }
    }
    if (!skipRest) {
      if (cut.CutChar == QLatin1Char('(')) {
        ++depth;
        bracketOpen = true;
        // Remembers the start of the piece that the bracket follows, which is the place marked if
        // it is never closed.
        lastOpen = cut.ActCutPos;
      } else if (cut.CutChar == QLatin1Char(')')) {
        if (!bracketOpen) return Fail(AInfo, 1850);
        // Only the outermost closing bracket clears the flag: in a nesting of two, the first takes
        // depth from 2 to 1 and the second from 1 to 0.
        if (depth-- == 1) bracketOpen = false;
      }
      if (cut.CutCode == 1) return Fail(AInfo, 1847);
      // A quoted text must be followed by a delimiter or end the field ('abc'x is refused).
      if (cut.CutCode == 2 && cut.CutChar.isNull() && !cut.ActContent.isEmpty()) {
        // The two quotes are not part of CutTeil, hence the 2: for 'abc'x at position 0 the error
        // is at 5, the x.
        AInfo->ErrorStart = cut.ActCutPos + len + 2;
        return Fail(AInfo, 1848);
      }
      if (AInfo->InFieldLayerSEP1 && cut.CutChar == QLatin1Char(';')) {
        AInfo->ErrorStart = cut.ActCutPos + len;
        if (bracketOpen) return Fail(AInfo, 1854);
      }
    }
    if (cut.CutCode == 0 || cut.CutCode == 1) break;
  }
  if (bracketOpen) {
    AInfo->ErrorStart = lastOpen;
    return Fail(AInfo, 1851);
  }
  // The loop has moved ErrorStart through the text, so it is reset for a valid entry.
  AInfo->ErrorStart = 0;
  AInfo->ErrorLength = 0;
  return true;
}

// Checks one cut piece against its dictionary and leaves the code's syntax options in the cutter
// for the caller. Shared by MultiCodeCheck, which stops at the first false, and ValidateCodeSpell,
// which collects them all.
bool TVClass_DictionaryRegistration::ValidateCode(TDictionaryParseHelper& ACutter, TTV_ValidInfo* AValidInfo) const {
  // The options describe the current piece only; left over from the one before, they would demand
  // a number or a bracket where none belongs.
  ACutter.SyntaxOptionColon = false;
  ACutter.SyntaxOptionParenthesis = false;
  if (ACutter.CutCode < 3 || ACutter.CutCode > 12) return true;
  TVClass_Dictionary* dic = GetDictionaryByDescriptor(ACutter.FinalDictionaryDesc);
  if (!dic) return true;
  TDictionaryQueryRestriction& restriction = AValidInfo->InFieldDictionaryRestriction;
  const QString piece = ACutter.CutTeil;
  bool valid;
  if (dic->Description()->AllowConcatCode()) {
    restriction.InputCategoryWarning = false;
    // Pieces of kind 7 and those of S3FARBE are checked as a Munsell colour, which must be
    // complete, not just begun.
    if (ACutter.CutCode == 7 || StrSameTextAscii(dic->Descriptor(), u"S3FARBE")) {
      bool complete = false;
      valid = StrIsMunsellColor(piece, complete) && complete;
    } else {
      TVardokStringList parts;
      dic->SEARCH_ConcatCodes(piece, &restriction, parts);
      valid = true;
      for (qint32 i = 0; i < parts.Count() && valid; ++i)
        if (parts.Strings(i) != QLatin1String("=") && !parts.Objects(i)) valid = false;
      // A piece that does not break up into known codes may still pass as a plain number.
      if (!valid) valid = dic->SYNTAX_CheckSimpleNumber(piece);
    }
  } else {
    QChar mark = ACutter.FZ;
    if (TVClass_DictionaryCode* c = dic->SEARCH_CODEExt(piece, mark, &restriction)) {
      ACutter.SyntaxOptionColon = c->SyntaxOptionColon();
      ACutter.SyntaxOptionParenthesis = c->SyntaxOptionParenthesis();
      // A code outside the field's input category is still valid. The flag only leads to a warning
      // in ValidateCodeSpell.
      restriction.InputCategoryWarning =
          !restriction.InputCategory.isEmpty() && !c->CodeHasInputCategory(restriction.InputCategory);
      valid = true;
    } else {
      restriction.InputCategoryWarning = false;
      valid = dic->SYNTAX_CheckSimpleNumber(piece);
    }
  }
  if (!valid) {
    AValidInfo->ErrorNumber = 1857;
  } else if (dic->Description()->UniqueCodeInput()) {
    // The list lives in the cutter, so duplicates are found within one text only. Digit and mark
    // have been split off by then, so fS and "fS?" count as the same code.
    if (ACutter.CodeList.contains(piece)) {
      valid = false;
      AValidInfo->ErrorMessage = GetMsgTextFmt(3492, {piece});
    } else {
      ACutter.CodeList.insert(piece);
    }
  }
  if (!valid) {
    AValidInfo->IsValid = false;
    // LenKorr adds the stripped prefix: for "F:xy" the piece is xy, but 4 characters are marked.
    AValidInfo->ErrorLength = static_cast<qint32>(piece.size()) + ACutter.LenKorr;
  }
  return valid;
}

// Runs the multi-code check without an input field, using a validation record of its own with a
// limit of 254 characters. AErrorMsg is emptied on success.
bool TVClass_DictionaryRegistration::ValidateMultiCode(const QString& AFieldData, const QString& ADictionary,
                                                       QString& AErrorMsg) {
  TTV_ValidInfo info;
  info.InFieldDictionary = ADictionary;
  info.InFieldMaxLen = 254;
  const bool ok = ValidateDictionary(TVQC_Multi, AFieldData, &info);
  AErrorMsg = ok ? QString() : info.ErrorMessage;
  return ok;
}

// Goes through the whole content and adds an element for each faulty or doubtful code instead of
// stopping at the first. Bracket and delimiter rules are not checked here.
void TVClass_DictionaryRegistration::ValidateCodeSpell(TVardokEditSpellChecker& AEditSpellChecker,
                                                       TTV_ValidInfo* AValidInfo) const {
  const QString content = AEditSpellChecker.FContent;
  if (content.isEmpty()) return;
  TDictionaryParseHelper cut(content, AValidInfo->InFieldDictionary, AValidInfo->InFieldLayerSEP1,
                             AValidInfo->InFieldLayerSEP1Dict);
  for (;;) {
    cut.NextCut();
    if (cut.CutCode == 0 || cut.CutCode == 1) break;
    if (cut.CutTeil.isEmpty() || cut.CutCode == 2) continue;
    const qint32 position = cut.ActCutPos;
    // Position and length both refer to the original text, including a prefix, so that mid()
    // returns the word as it was typed.
    const qint32 length = static_cast<qint32>(cut.CutTeil.size()) + cut.LenKorr;
    if (ValidateCode(cut, AValidInfo)) {
      if (AValidInfo->InFieldDictionaryRestriction.InputCategoryWarning)
        AEditSpellChecker.FSpellElements.Add(
            std::make_unique<TSpellElement>(position, mispct_InputCategoryWarning, content.mid(position, length)));
      if (cut.SyntaxOptionParenthesis) {
        const qint32 close = static_cast<qint32>(cut.ActContent.indexOf(QLatin1Char(')')));
        if (close < 0) break;
        // Skips the bracket's value and remark, which would otherwise be cut as codes and marked
        // as misspelt.
        cut.ActContent = cut.ActContent.mid(close + 1);
      }
    } else {
      AEditSpellChecker.FSpellElements.Add(
          std::make_unique<TSpellElement>(position, mispct_Error, content.mid(position, length)));
    }
  }
}
