// Field input checks: dictionary input types, value checks by type letter, and the
// number and range checks of the validation settings.

#include <QRegularExpression>

#include "core/date_format_settings.h"
#include "core/messages.h"
#include "core/number_text.h"
#include "model/framework/valid_info.h"
#include "model/tables/field_def.h"
#include "model/tables/import_record_state.h"

namespace {

constexpr qint32 kBitDropDown = 6;
constexpr qint32 kBitOneCode = 7;
constexpr qint32 kBitLongQuery = 17;
constexpr qint32 kBitNorm = 18;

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
  return QString();
}

// The text with the configured decimal separator written as ".".
QString WithDotSeparator(const QString& AText) {
  const QChar sep = DateFormatSettings()->DecimalSeparator;
  QString text = AText;
  if (sep != u'.') text.replace(sep, u'.');
  return text;
}

// A date written with two-digit day and month and a four-digit year in the configured order.
bool IsStrictDate(const QString& AText) {
  const auto settings = DateFormatSettings();
  const QString order = settings->ShortDateFormat.toUpper();
  QList<QPair<qsizetype, qint32>> parts;  // position in the format, digits
  for (const auto& [letter, digits] : {QPair<QChar, qint32>(u'D', 2), {u'M', 2}, {u'Y', 4}}) {
    const qsizetype at = order.indexOf(letter);
    if (at < 0) return false;
    parts.append({at, digits});
  }
  std::sort(parts.begin(), parts.end());
  const QString sep = QRegularExpression::escape(QString(settings->DateSeparator));
  QString pattern = QStringLiteral("^");
  for (qsizetype i = 0; i < parts.size(); ++i) {
    if (i > 0) pattern += sep;
    pattern += QStringLiteral("\\d{%1}").arg(parts[i].second);
  }
  pattern += u'$';
  if (!QRegularExpression(pattern).match(AText).hasMatch()) return false;
  double value = 0;
  return TryReadDate(AText, *settings, value);
}

}  // namespace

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
  if (V == TV_NoDict || V > TVKK_EditK) return;
  SetOptionBit(kBitNorm, false);
  switch (V) {
    case TVKK_NoEditC:
    case TVKK_NoEditK:
    case TVKK_EditK:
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
  for (quint8 t = TVQC_Single; t <= TVKK_EditK; ++t)
    AList.append(InputTypeDescription(TVAL_InpFldType(t)));
}

void TVClass_FieldDef::SetDictionaryInputTypeFromDescription(const QString& AText) {
  for (quint8 t = TVQC_Single; t <= TVKK_EditK; ++t) {
    if (InputTypeDescription(TVAL_InpFldType(t)).compare(AText, Qt::CaseInsensitive) == 0) {
      SetDictionaryInputType(TVAL_InpFldType(t));
      return;
    }
  }
}

bool TVClass_FieldDef::CheckValue(const QString& AValue, QString& AError) const {
  AError.clear();
  const QString type = Field_Type();
  const qint32 len = Field_Len();
  const qint32 dec = Field_Dec();
  if (type == u"C") {
    if (AValue.size() > len) AError = GetMsgTextFmt(7771, {len});
  } else if (type == u"N") {
    const QChar sep = DateFormatSettings()->DecimalSeparator;
    const QString dotted = WithDotSeparator(AValue);
    double number = 0;
    const bool isNumber = !dotted.contains(u',') && StrTryParseFloat(dotted, number);
    const qsizetype at = AValue.indexOf(sep);
    if (!isNumber) {
      AError = GetMsgTextFmt(7773, {len, dec});
    } else if (dec == 0) {
      if (at >= 0)
        AError = GetMsgText(7774);
      else if (AValue.size() > len)
        AError = GetMsgTextFmt(7772, {len});
    } else {
      // A value without separator is limited only by the length.
      const qsizetype intLen = at < 0 ? 0 : at;
      const qsizetype decLen = at < 0 ? 0 : AValue.size() - at - 1;
      if (AValue.size() > len || intLen > len - dec - 1 || decLen > dec)
        AError = GetMsgTextFmt(7773, {len, dec});
    }
  } else if (type == u"D") {
    if (!IsStrictDate(AValue)) AError = GetMsgText(6045);
  }
  return AError.isEmpty();
}

TVClass_FieldValidate& TVClass_FieldDef::EnsureValidateOptions() {
  if (!FValidateOptions) FValidateOptions = TVClass_FieldValidate::CreateRuntime(this);
  return static_cast<TVClass_FieldValidate&>(*FValidateOptions);
}

bool TVClass_FieldDef::ValidateFloat(const QString& AText, TTV_ValidInfo& AValidInfo) const {
  AValidInfo.IsValid = true;
  const auto* options = static_cast<const TVClass_FieldValidate*>(FValidateOptions.get());
  QString text = WithDotSeparator(AText);
  double value = 0;
  if (!StrTryParseFloat(text, value)) {
    AValidInfo.IsValid = false;
  } else if (options && !options->ValidateFloatExponent()) {
    text = text.trimmed();
    if (text.contains(u'e', Qt::CaseInsensitive)) {
      // Digits are counted on the number written out.
      text = StrFormatFloatFixed(value, 18);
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
  const qint32 value = AText.trimmed().toInt(&ok);
  if (!ok) {
    AValidInfo.IsValid = false;
    AValidInfo.ErrorMessage += GetMsgText(8897);
    return false;
  }
  const qint32 lo = options ? options->ValidateRangeMin() : 0;
  const qint32 hi = options ? options->ValidateRangeMax() : 0;
  // Equal bounds mean no range.
  if (lo != hi && (value < lo || value > hi)) {
    AValidInfo.IsValid = false;
    AValidInfo.ErrorMessage += GetMsgTextFmt(1639, {lo, hi});
  }
  return AValidInfo.IsValid;
}
