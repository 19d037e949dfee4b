// Field input checks: dictionary input types, value checks by type letter, and the
// number and range checks of the validation settings.

#include <QRegularExpression>

#include "core/date_format_settings.h"
#include "core/messages.h"
#include "core/number_text.h"
#include "core/process_values.h"
#include "core/text_primitives.h"
#include "model/dictionaries/dictionary.h"
#include "framework/persistent/collection_queries.h"
#include "framework/persistent/valid_info.h"
#include "model/tables/field_def.h"
#include "model/tables/import_record_state.h"

namespace {

// These four option bits together encode the dictionary input type. DictionaryInputType decodes
// them and SetDictionaryInputType writes them, so a change to one mapping must be mirrored in the
// other.
constexpr qint32 kBitDropDown = 6;
constexpr qint32 kBitOneCode = 7;
constexpr qint32 kBitLongQuery = 17;
constexpr qint32 kBitNorm = 18;

// Builds the display text of an input type from message texts.
// SetDictionaryInputTypeFromDescription finds a type by comparing with these same texts, so they
// must differ from type to type; on equal texts the first type wins.
QString InputTypeDescription(TVAL_InpFldType AType) {
  const QString comma = QStringLiteral(", ");
  switch (AType) {
    case TV_NoDict: return QStringLiteral("-");
    case TVQC_Single: return GetMsgText(5237) + comma + GetMsgText(5238);
    case TVQC_Multi: return GetMsgText(5239) + comma + GetMsgText(5240);
    case TVQK_Single: return GetMsgText(5237) + comma + GetMsgText(5241);
    case TVQK_SingleNorm:
      return GetMsgText(5237) + QStringLiteral("/") + GetMsgText(1833) + comma + GetMsgText(5241);
    case TVQK_Multi: return GetMsgText(5239) + comma + GetMsgText(5242);
    case TVKK_NoEditC: return GetMsgText(5244) + comma + GetMsgText(7837);
    case TVKK_NoEditK: return GetMsgText(5244) + comma + GetMsgText(5245);
    case TVKK_EditK: return GetMsgText(5246) + comma + GetMsgText(5245);
  }
  // Reached for a value that is none of the listed types, as the switch has no default.
  return QString();
}

// The text with the configured decimal separator written as ".".
QString WithDotSeparator(const QString& AText) {
  // With "," configured, "1,5" becomes "1.5". A comma is left in the result only if it is not the
  // configured separator, and CheckValue relies on that to refuse it.
  const QChar sep = DateFormatSettings()->DecimalSeparator;
  QString text = AText;
  if (sep != u'.') text.replace(sep, u'.');
  return text;
}

// A date written with two-digit day and month and a four-digit year in the configured order.
bool IsStrictDate(const QString& AText) {
  // Turns the configured format into a pattern. For "dd.mm.yyyy" the letters are found at 0, 3 and
  // 6, giving two digits, separator, two digits, separator, four digits. A format lacking D, M or
  // Y refuses whatever is entered.
  const auto settings = DateFormatSettings();
  const QString order = settings->ShortDateFormat.toUpper();
  QList<QPair<qsizetype, qint32>> parts;  // position in the format, digits
  for (const auto& [letter, digits] : {QPair<QChar, qint32>(u'D', 2), {u'M', 2}, {u'Y', 4}}) {
    const qsizetype at = order.indexOf(letter);
    if (at < 0) return false;
    parts.append({at, digits});
  }
  // Sorting by position puts the digit groups in the order of the format, so "yyyy-mm-dd" asks for
  // four digits first.
  std::sort(parts.begin(), parts.end());
  // Unescaped, a separator such as "." would match any character.
  const QString sep = QRegularExpression::escape(QString(settings->DateSeparator));
  QString pattern = QStringLiteral("^");
  for (qsizetype i = 0; i < parts.size(); ++i) {
    if (i > 0) pattern += sep;
    pattern += QStringLiteral("\\d{%1}").arg(parts[i].second);
  }
  pattern += u'$';
  if (!QRegularExpression(pattern).match(AText).hasMatch()) return false;
  // The pattern checks the shape alone: 99.99.2020 passes it. Reading the text as a date decides
  // the rest.
  double value = 0;
  return TryReadDate(AText, *settings, value);
}

}  // namespace

// Without a dictionary the option bits are ignored. The drop-down bit is tested first, and under
// it the long-query bit beats the one-code bit, so all three set give TVKK_NoEditC. The norm bit
// counts only for a long query with one code and no drop-down.
TVAL_InpFldType TVClass_FieldDef::DictionaryInputType() const {
  if (Field_Dic().isEmpty()) return TV_NoDict;
  const bool dropDown = GetOptionBit(kBitDropDown);
  const bool oneCode = GetOptionBit(kBitOneCode);
  const bool longQuery = GetOptionBit(kBitLongQuery);
  if (dropDown) {
    if (longQuery) return TVKK_NoEditC;
    return oneCode ? TVKK_EditK : TVKK_NoEditK;
  }
  if (longQuery) {
    if (!oneCode) return TVQK_Multi;
    return GetOptionBit(kBitNorm) ? TVQK_SingleNorm : TVQK_Single;
  }
  return oneCode ? TVQC_Single : TVQC_Multi;
}

void TVClass_FieldDef::SetDictionaryInputType(TVAL_InpFldType V) {
  // TV_NoDict cannot be set, since it follows from an empty Field_Dic() and not from a bit. Values
  // past TVKK_EditK are refused here because the default branch below would otherwise store them
  // as a long query.
  if (V == TV_NoDict || V > TVKK_EditK) return;
  // Cleared up front, so that only the TVQK_SingleNorm case sets it again and no old norm bit
  // survives a change of type.
  SetOptionBit(kBitNorm, false);
  switch (V) {
    case TVKK_NoEditC:
    case TVKK_NoEditK:
    case TVKK_EditK:
      // Each case writes the other three bits, the unset ones too, so the result does not depend
      // on the type stored before. TVKK_NoEditK is the drop-down with neither of the other two
      // bits.
      SetOptionBit(kBitDropDown, true);
      SetOptionBit(kBitLongQuery, V == TVKK_NoEditC);
      SetOptionBit(kBitOneCode, V == TVKK_EditK);
      break;
    case TVQC_Single:
    case TVQC_Multi:
      SetOptionBit(kBitDropDown, false);
      SetOptionBit(kBitLongQuery, false);
      SetOptionBit(kBitOneCode, V == TVQC_Single);
      break;
    default:  // TVQK_Single, TVQK_SingleNorm, TVQK_Multi
      SetOptionBit(kBitDropDown, false);
      SetOptionBit(kBitLongQuery, true);
      SetOptionBit(kBitOneCode, V != TVQK_Multi);
      SetOptionBit(kBitNorm, V == TVQK_SingleNorm);
      break;
  }
}

QString TVClass_FieldDef::DictionaryInputTypeDescription() const {
  return InputTypeDescription(DictionaryInputType());
}

void TVClass_FieldDef::BuildDictionaryInputTypeList(QStringList& AList) {
  // The loop counts through the enum values, so the dictionary types must stay contiguous between
  // these two ends.
  for (quint8 t = TVQC_Single; t <= TVKK_EditK; ++t)
    AList.append(InputTypeDescription(TVAL_InpFldType(t)));
}

// The comparison ignores case. A text that matches no description leaves the option bits as they
// are.
void TVClass_FieldDef::SetDictionaryInputTypeFromDescription(const QString& AText) {
  for (quint8 t = TVQC_Single; t <= TVKK_EditK; ++t) {
    if (InputTypeDescription(TVAL_InpFldType(t)).compare(AText, Qt::CaseInsensitive) == 0) {
      SetDictionaryInputType(TVAL_InpFldType(t));
      return;
    }
  }
}

// Checks a value against the type letter, length and decimals of the field definition, independent
// of the validation options. Type letters other than C, N and D pass unchecked. The result is true
// exactly when AError stays empty.
bool TVClass_FieldDef::CheckValue(const QString& AValue, QString& AError) const {
  AError.clear();
  const QString type = Field_Type();
  const qint32 len = Field_Len();
  const qint32 dec = Field_Dec();
  if (type == u"C") {
    if (StrCharacterCount(AValue) > len) AError = GetMsgTextFmt(7771, {len});
  } else if (type == u"N") {
    // The number is parsed from the text with a dot, but the digits are counted on AValue as
    // entered, hence the search for the configured separator there.
    const QChar sep = DateFormatSettings()->DecimalSeparator;
    const QString dotted = WithDotSeparator(AValue);
    double number = 0;
    const bool isNumber = !dotted.contains(u',') && StrTryParseFloat(dotted, number);
    const qsizetype at = AValue.indexOf(sep);
    if (!isNumber) {
      AError = GetMsgTextFmt(7773, {len, dec});
    } else if (dec == 0) {
      // With no decimals allowed, the separator itself is the error, even if only zeros follow it.
      if (at >= 0)
        AError = GetMsgText(7774);
      else if (AValue.size() > len)
        AError = GetMsgTextFmt(7772, {len});
    } else {
      // A value without separator is limited only by the length.
      const qsizetype intLen = at < 0 ? 0 : at;
      const qsizetype decLen = at < 0 ? 0 : AValue.size() - at - 1;
      // The separator takes one place of the length. With length 8 and 2 decimals, 8 - 2 - 1 = 5
      // places are left in front: "12345.67" fits, while "123456.7" fails although it also has 8
      // characters. A minus sign takes one of the places in front.
      if (AValue.size() > len || intLen > len - dec - 1 || decLen > dec)
        AError = GetMsgTextFmt(7773, {len, dec});
    }
  } else if (type == u"D") {
    if (!IsStrictDate(AValue)) AError = GetMsgText(6045);
  }
  return AError.isEmpty();
}

TVClass_FieldValidate& TVClass_FieldDef::EnsureValidateOptions() {
  // Created on first use and then kept. The const methods cannot create the options and read the
  // pointer directly, so they have to cope with null.
  if (!FValidateOptions) FValidateOptions = TVClass_FieldValidate::CreateRuntime(this);
  return static_cast<TVClass_FieldValidate&>(*FValidateOptions);
}

// Checks a real number against the digit limits of the validation options. Without options only
// the parsing counts. IsValid is set afresh, while messages are appended to those already
// collected in AValidInfo.
bool TVClass_FieldDef::ValidateFloat(const QString& AText, TTV_ValidInfo& AValidInfo) const {
  AValidInfo.IsValid = true;
  const auto* options = static_cast<const TVClass_FieldValidate*>(FValidateOptions.get());
  QString text = WithDotSeparator(AText);
  double value = 0;
  if (!StrTryParseFloat(text, value)) {
    AValidInfo.IsValid = false;
  } else if (options && !options->ValidateFloatExponent()) {
    // Digits are counted only if exponents are not allowed; with exponents allowed, a text that
    // parses is accepted whatever its number of digits.
    text = text.trimmed();
    if (text.contains(u'e', Qt::CaseInsensitive)) {
      // Digits are counted on the number written out.
      text = StrFormatFloatFixed(value, 18);
      // Zeros may be cut only behind a dot; without this test "1500" would shrink to "15".
      if (text.contains(u'.')) {
        while (text.endsWith(u'0')) text.chop(1);
        if (text.endsWith(u'.')) text.chop(1);
      }
    }
    const qsizetype dot = text.indexOf(u'.');
    const qint32 intCount = qint32(dot < 0 ? text.size() : dot);
    const qint32 decCount = qint32(dot < 0 ? 0 : text.size() - dot - 1);
    if (intCount < options->ValidateFloatMinPre() || intCount > options->ValidateFloatMaxPre() ||
        decCount < options->ValidateFloatMinDec() || decCount > options->ValidateFloatMaxDec())
      AValidInfo.IsValid = false;
  }
  if (!AValidInfo.IsValid) {
    const qint32 minPre = options ? options->ValidateFloatMinPre() : 0;
    const qint32 maxPre = options ? options->ValidateFloatMaxPre() : 0;
    const qint32 minDec = options ? options->ValidateFloatMinDec() : 0;
    const qint32 maxDec = options ? options->ValidateFloatMaxDec() : 0;
    // The message with four limits is used once a minimum is set; otherwise the shorter one names
    // just the two maximums.
    if (minPre != 0 || minDec != 0)
      AValidInfo.ErrorMessage += GetMsgTextFmt(1640, {minPre, maxPre, minDec, maxDec});
    else
      AValidInfo.ErrorMessage += GetMsgTextFmt(8895, {maxPre, maxDec});
  }
  return AValidInfo.IsValid;
}

bool TVClass_FieldDef::ValidateRange(const QString& AText, TTV_ValidInfo& AValidInfo) const {
  AValidInfo.IsValid = true;
  const auto* options = static_cast<const TVClass_FieldValidate*>(FValidateOptions.get());
  bool ok = false;
  // The conversion fails for an empty text, for decimals such as "1.5" and for numbers outside 32
  // bits such as "3000000000", so these end in the message for a text that is no whole number.
  const qint32 value = AText.trimmed().toInt(&ok);
  if (!ok) {
    AValidInfo.IsValid = false;
    AValidInfo.ErrorMessage += GetMsgText(8897);
    return false;
  }
  // Missing options give 0 and 0, the same pair that PrepareValidationOptions sets for
  // whole-number fields, and so no range check.
  const qint32 lo = options ? options->ValidateRangeMin() : 0;
  const qint32 hi = options ? options->ValidateRangeMax() : 0;
  // Equal bounds mean no range.
  if (lo != hi && (value < lo || value > hi)) {
    AValidInfo.IsValid = false;
    AValidInfo.ErrorMessage += GetMsgTextFmt(1639, {lo, hi});
  }
  return AValidInfo.IsValid;
}

// ---- Dictionaries and input settings ---------------------------------------------------

namespace {
// Shared by all field definitions and not owned here: whoever sets it must keep the object alive
// until another pointer or null is set. It is null at first, so it is tested before use.
IVardokFieldDictionaries* gFieldDictionaries = nullptr;
}  // namespace

void SetVardokFieldDictionaries(IVardokFieldDictionaries* ADictionaries) {
  gFieldDictionaries = ADictionaries;
}

IVardokFieldDictionaries* VardokFieldDictionaries() { return gFieldDictionaries; }

bool TVClass_FieldDef::DICT_GetDictDesc(QString& ADescriptor) const {
  // The descriptor is handed out even when the result is false; it is then empty.
  ADescriptor = Field_Dic();
  return !ADescriptor.isEmpty();
}

TVClass_Dictionary* TVClass_FieldDef::DICT_GetDictionary() const {
  QString descriptor;
  // Null can mean that the field has no dictionary, that no dictionary source is set, or that the
  // source returned none. Callers treat these cases alike.
  if (!DICT_GetDictDesc(descriptor) || !gFieldDictionaries) return nullptr;
  return gFieldDictionaries->GetDictionaryByDescriptor(descriptor);
}

bool TVClass_FieldDef::DICT_HasLoadedDictionary(QString& ADescriptor) const {
  // ADescriptor is filled even if the dictionary is not found, so a caller can still name the
  // missing one.
  return DICT_GetDictDesc(ADescriptor) && DICT_GetDictionary() != nullptr;
}

namespace {
// The digit limits of a real field: integer digits L - D - 1 (in one byte) and D decimals,
// by the numeric settings of the user's edit unit in the current unit system.
void SetRealLimits(const TVClass_FieldDef& ADef, TVClass_FieldValidate& AOptions) {
  // A field of length 10 with 3 decimals allows 10 - 3 - 1 = 6 integer digits. If a user edit unit
  // or a view of the unit system applies, GetNumericSettings reports length 20, so 2 decimals then
  // leave 17.
  qint32 length = 0, decimals = 0;
  ADef.GetNumericSettings(FieldAllowUserEditUnit, CurrentUnitSystemID(), length, decimals);
  AOptions.SetValidateFloatMaxPre(quint8(length - decimals - 1));
  AOptions.SetValidateFloatMaxDec(quint8(decimals));
}
}  // namespace

// Derives the validation options from the field definition. The other validation methods read what
// is stored here, so it has to run again after a change to the type, length, decimals, dictionary
// or input type of the field.
void TVClass_FieldDef::PrepareValidationOptions() {
  TVClass_FieldValidate& options = EnsureValidateOptions();
  // Starts from the defaults, because the branches below set only what their kind of field needs
  // and would otherwise keep flags of an earlier run.
  options.ResetSettings();
  const QString dic = Field_Dic();
  switch (Field_TypeC().unicode()) {
    case u'C':
      // A descriptor starting with "@" is not looked up among the dictionaries; it selects the
      // user button type. This test must precede the one for any non-empty descriptor.
      if (dic.startsWith(u'@')) {
        options.SetValidateType(VUserBtn);
        options.SetValidateMaxLength(Field_Len());
      } else if (!dic.isEmpty()) {
        if (gFieldDictionaries && gFieldDictionaries->CanUseDictionary(dic)) {
          const TVAL_InpFldType input = DictionaryInputType();
          if (input == TVKK_NoEditC || input == TVKK_NoEditK || input == TVKK_EditK) {
            options.SetValidateType(VDictComboV);
            if (StrSameTextAscii(Field_Name(), QStringLiteral("INVID")))
              options.SetDisableMouseWheel(true);
            // Only this drop-down accepts typed text, so only here is a length limit needed.
            if (input == TVKK_EditK) {
              options.SetValidateAllowLookupEdit(true);
              options.SetValidateMaxLength(Field_Len());
            }
            if (TVClass_Dictionary* dictionary = gFieldDictionaries->GetDictionaryByDescriptor(dic)) {
              TVardokStringList longs;
              dictionary->GetDefaultLongs(longs, dicblo_AddEmptyEntry | dicblo_DefineListLanguage,
                                          nullptr, DataInputLanguage);
              QStringList items;
              QList<TV_Vardok*> codes;
              // The two lists are filled in step: the code at an index belongs to the long text at
              // the same index.
              for (qint32 i = 0; i < longs.Count(); ++i) {
                items.append(longs.Strings(i));
                codes.append(longs.Objects(i));
              }
              options.SetDictionaryLongItems(items, codes);
            }
          } else {
            options.SetValidateType(VDictV);
            if (input == TVQK_Multi) options.SetValidateFieldIsReadOnly(true);
            // Only the code types are limited to the field length. For TVQK_Single and
            // TVQK_SingleNorm the control shows the long text, which may be longer than the code
            // stored in the field.
            if (input == TVQC_Single || input == TVQC_Multi) options.SetValidateMaxLength(Field_Len());
          }
        } else {
          // The dictionary is not there: the field cannot be entered.
          options.SetValidateFieldIsReadOnly(true);
          // The flag also makes DictionaryContentValidate return at once, so existing content is
          // not reported as wrong merely because the dictionary is missing.
          options.SetValidateDictionaryMissing(true);
        }
      } else {
        if (StrSameTextAscii(Field_Name(), QStringLiteral("SMPTIME"))) options.SetValidateType(VPxTime);
        options.SetValidateMaxLength(Field_Len());
      }
      break;
    case u'D':
      options.SetValidateType(VPxDate);
      break;
    case u'S':
      options.SetValidateType(VPxDateTime);
      break;
    case u'M':
      options.SetValidateType(VMemoV);
      options.SetValidateMaxLength(Field_Len());
      break;
    case u'N':
      if (Field_Dec() > 0) {
        options.SetValidateType(VRealV);
        // Minimums of 0 allow inputs with few digits and make ValidateFloat choose its shorter
        // message.
        options.SetValidateFloatMinPre(0);
        options.SetValidateFloatMinDec(0);
        SetRealLimits(*this, options);
        options.SetValidateFloatSigned(true);
        options.SetValidateFloatExponent(EditExponent());
      } else {
        options.SetValidateType(VRangeV);
        // Equal bounds switch the range check off in ValidateRange, which then still insists on a
        // whole number.
        options.SetValidateRangeMin(0);
        options.SetValidateRangeMax(0);
        options.SetValidateFloatMaxDec(0);
        options.SetValidateMaxLength(Field_Len());
      }
      break;
    default:
      break;
  }
  // Comes last and only ever adds the flag, so a field made read-only by its dictionary above
  // stays so.
  if (IsReadOnly()) options.SetValidateFieldIsReadOnly(true);
}

void TVClass_FieldDef::UnitSystemChanged() {
  auto* options = static_cast<TVClass_FieldValidate*>(FValidateOptions.get());
  // Only the digit limits of real fields depend on the unit system, so the other settings are
  // kept. Before PrepareValidationOptions has run there is nothing to update.
  if (options && options->ValidateType() == VRealV) SetRealLimits(*this, *options);
}

bool TVClass_FieldDef::SupportSpellChecker() const {
  // Real fields are ruled out before the dictionary type is looked at. The input types not listed
  // below are decided by the validation type, and without options the answer is false.
  if (FieldTypeType() == vardft_Double) return false;
  switch (DictionaryInputType()) {
    case TVQC_Single:
    case TVQC_Multi:
    case TVKK_NoEditC:
    case TVKK_NoEditK:
      return true;
    default:
      break;
  }
  const auto* options = static_cast<const TVClass_FieldValidate*>(FValidateOptions.get());
  return options && (options->ValidateType() == VRangeV || options->ValidateType() == VRealV);
}

// Checks dictionary content, either typed text or, with ACheckRecordContent, the content of a
// record. AEditContent is filled only if a typed text was replaced by the long text of a code
// found. On several paths IsValid is not touched, so the caller has to set it beforehand.
void TVClass_FieldDef::DictionaryContentValidate(const QString& AContent, bool ACheckRecordContent,
                                                 TTV_ValidInfo& AValidInfo,
                                                 QString& AEditContent) const {
  AEditContent.clear();
  const auto* options = static_cast<const TVClass_FieldValidate*>(FValidateOptions.get());
  if (!options || options->ValidateDictionaryMissing()) return;
  const TVAL_InpFldType input = DictionaryInputType();
  switch (input) {
    case TVKK_NoEditC:
    case TVKK_NoEditK:
      // A record of this type holds the code while the control shows the long text, so record
      // content is searched among the codes and typed text among the prepared long items.
      if (input == TVKK_NoEditC && ACheckRecordContent) {
        if (TVClass_Dictionary* dictionary = DICT_GetDictionary()) {
          QChar mark;
          AValidInfo.IsValid =
              dictionary->SEARCH_CODEExistExt(AContent, mark, &AValidInfo.InFieldDictionaryRestriction);
          if (!AValidInfo.IsValid) {
            const QString text = dictionary->SEARCH_DefaultLong(AContent, false);
            // If the dictionary has a text for the refused code, it is put in front of the message
            // to show which entry is meant.
            if (!text.isEmpty()) AValidInfo.ErrorMessage += text + QStringLiteral("\r\n\r\n");
            AValidInfo.ErrorMessage += GetMsgTextFmt(1641, {Field_Dic()});
          }
        }
      } else {
        AValidInfo.IsValid = options->HasDictionaryLongItem(AContent);
        if (!AValidInfo.IsValid) AValidInfo.ErrorMessage += GetListEntryHintText(AValidInfo.ShowF1Text);
      }
      return;
    case TVKK_EditK:
    case TV_NoDict:
      return;
    default:
      break;
  }
  qint32 type = input;
  if (ACheckRecordContent) {
    // Records of the long-text types hold codes, so they are checked like the matching code types.
    // Typed text keeps its own type, and for TVQK_Multi it is not checked at all.
    if (input == TVQK_Single || input == TVQK_SingleNorm) type = TVQC_Single;
    if (input == TVQK_Multi) type = TVQC_Multi;
  }
  if (type == TVQK_Multi || !gFieldDictionaries) return;
  // Earlier messages are set aside so that the text from this check can be dropped if the search
  // below succeeds. Each later exit puts them back in front.
  const QString kept = AValidInfo.ErrorMessage;
  AValidInfo.ErrorMessage.clear();
  AValidInfo.IsValid = gFieldDictionaries->ValidateDictionary(type, AContent, &AValidInfo);
  if (AValidInfo.IsValid) {
    AValidInfo.ErrorMessage = kept + AValidInfo.ErrorMessage;
    return;
  }
  if (input == TVQK_Single || input == TVQK_SingleNorm) {
    // A typed long text may name a code of the dictionary.
    if (TVClass_Dictionary* dictionary =
            gFieldDictionaries->GetDictionaryByDescriptor(AValidInfo.InFieldDictionary)) {
      // The norm type searches by the normalised text, the plain type by the text as typed.
      const TVClass_DictionaryCode* found =
          input == TVQK_SingleNorm ? dictionary->Codes()->SEARCH_SearchCodeByDefaultNormText(AContent)
                                   : dictionary->Codes()->SEARCH_SearchCode(AContent, false);
      if (found) {
        QString longText;
        dictionary->SEARCH_InputLong(found->Code(), longText);
        AEditContent = longText;
        AValidInfo.IsValid = true;
        // The content counts as valid after all, so the message of the failed check is discarded
        // and only the earlier ones remain.
        AValidInfo.ErrorMessage = kept;
        return;
      }
    }
  }
  AValidInfo.ErrorMessage = kept + AValidInfo.ErrorMessage;
}

// Translates stored content into what the control shows; DictionaryContentFromControl goes the
// other way. If no dictionary or no options are at hand, the content is shown as stored.
QString TVClass_FieldDef::DictionaryContentToControl(const QString& AContent) const {
  switch (DictionaryInputType()) {
    case TVQK_Multi:
      if (TVClass_Dictionary* dictionary = DICT_GetDictionary())
        return dictionary->TRANSLATE_MultiCodeInputContent(AContent);
      return AContent;
    case TVQK_Single:
    case TVQK_SingleNorm:
      if (TVClass_Dictionary* dictionary = DICT_GetDictionary()) {
        QString longText;
        // A code without a long text is shown as the code itself rather than as an empty control.
        if (dictionary->SEARCH_InputLong(AContent, longText) && !longText.isEmpty()) return longText;
      }
      return AContent;
    case TVKK_NoEditC:
      if (const auto* options = static_cast<const TVClass_FieldValidate*>(FValidateOptions.get()))
        return options->GetDictionaryLongString(AContent);
      return AContent;
    default:
      return AContent;
  }
}

QString TVClass_FieldDef::DictionaryContentFromControl(const QString& AText) const {
  // TVQK_Multi has no case here although its content is translated for display:
  // PrepareValidationOptions makes such fields read-only.
  switch (DictionaryInputType()) {
    case TVQK_Single:
    case TVQK_SingleNorm:
      if (TVClass_Dictionary* dictionary = DICT_GetDictionary()) {
        QString code;
        // The default long text is tried before the input long text. A text that matches neither
        // is returned unchanged, so the entry is not lost.
        if (dictionary->SEARCH_CodeStringByDefaultLong(AText, code)) return code;
        code = dictionary->SEARCH_CodeStringByInputLong(AText);
        if (!code.isEmpty()) return code;
      }
      return AText;
    case TVKK_NoEditC:
      if (const auto* options = static_cast<const TVClass_FieldValidate*>(FValidateOptions.get()))
        return options->GetDictionaryCodeString(AText);
      return AText;
    default:
      return AText;
  }
}
