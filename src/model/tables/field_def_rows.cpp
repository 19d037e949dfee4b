// Field definitions as rows of the structure tables, the basic definition check, name
// and length rules, and the comparison with the system's own definition of a field.

#include <QMap>
#include <QRegularExpression>
#include <functional>

#include "framework/config/main_ini.h"
#include "framework/config/vardok_config.h"
#include "core/messages.h"
#include "core/vardok_error.h"
#include "model/database/command_model.h"
#include "model/tables/field_def.h"
#include "model/tables/field_defs.h"
#include "model/database/table_interfaces.h"

namespace {

// Columns of a structure row.
enum : qint32 {
  // Positions run without gaps from 0 (colTabDesc) to 17 (colPrp), and reading and writing both
  // rely on them. A name put in the middle would shift each column after it, so rows already
  // stored would be read into the wrong fields.
  colTabDesc = 0, colName, colType, colLen, colDec, colCnt, colOpt, colLong, colDic, colGrp,
  colUnit, colFmt, colDef, colDtl, colMet, colLab, colCom, colPrp,
};

// The texts of a row, read through the reader of its record kind.
struct TRowTexts {
  // Both functions take one of the column positions above. The callers pass lambdas that capture
  // their record by reference, so a TRowTexts must not be kept longer than the call it is built
  // for.
  std::function<QString(qint32)> Text;
  std::function<qint32(qint32)> Int;
};

// Reads the text as unsigned first, so a set with the top bit, such as 2147483648, comes through
// whole. Text that fails this is read again as signed: "-1" then gives 4294967295, all 32 bits
// set. Text that is no number either way gives 0.
quint32 OptionValue(const QString& AText) {
  bool ok = false;
  const quint32 value = AText.trimmed().toUInt(&ok);
  return ok ? value : quint32(AText.trimmed().toInt());
}

// A missing configuration or missing special functions count as switched off, so callers need no
// null checks of their own.
bool LaborSolutionOn() {
  if (!VardokConfig) return false;
  const TVClass_VardokConfigSpecialFunctions* special = VardokConfig->ConfigSpecialFunctions();
  return special && special->LaborSolution();
}

}  // namespace

namespace {
// Shared by both row readers below. It sets the fields without judging them; the callers run
// CheckBasicProperties afterwards. The descriptor in column 0 is not read back.
void FillFromRow(TVClass_FieldDef& F, const TRowTexts& R) {
  F.SetField_Name(R.Text(colName).left(10));
  F.SetField_Type(R.Text(colType).left(1));
  F.SetField_Len(quint8(R.Int(colLen)));
  F.SetField_Dec(quint8(R.Int(colDec)));
  F.SetField_Cnt(quint16(R.Int(colCnt)));
  F.SetField_Opt(OptionValue(R.Text(colOpt)));
  if (TVClass_LocalizeStrings* longs = F.Field_LongLocalizeStrings())
    longs->SetString(gstr_automatic, R.Text(colLong));
  // The cut comes before the trim, so leading blanks use up places: two blanks followed by
  // ABCDEFGH leave ABCDEF. The group below follows the same order with three places.
  F.SetField_Dic(R.Text(colDic).left(8).trimmed());
  F.SetField_Grp(R.Text(colGrp).left(3).trimmed());
  F.SetField_Unit(R.Text(colUnit).trimmed());
  F.SetField_Fmt(R.Text(colFmt).trimmed());
  F.SetField_Def(R.Text(colDef).trimmed());
  F.SetField_Dtl(R.Text(colDtl).trimmed());
  F.SetField_Met(R.Text(colMet).trimmed());
  F.SetField_Lab(R.Text(colLab).trimmed());
  F.SetField_Com(R.Text(colCom).trimmed());
  F.SetField_Prp(R.Text(colPrp).trimmed());
}
}  // namespace

// The check runs after the setters, so when it throws, the object already holds the values of the
// rejected row.
void TVClass_FieldDef::SetFromRecord(const IVardokRecord& ARecord) {
  FillFromRow(*this, {[&](qint32 c) { return ARecord.GetValue(c); },
                      [&](qint32 c) { return ARecord.GetValueInt(c); }});
  // The same text is stored a second time under the current UI language. This has to come before
  // the check, which reads the long name and rejects an empty one.
  if (TVClass_LocalizeStrings* longs = Field_LongLocalizeStrings())
    longs->SetString(CurrentUILanguage, ARecord.GetValue(colLong));
  CheckBasicProperties();
  SetField_Fmt();
}

// Works like SetFromRecord, except that the long name is stored under gstr_automatic alone.
void TVClass_FieldDef::SetFromDFRecord(const TVDO_DF_DataRecord& ARecord) {
  FillFromRow(*this, {[&](qint32 c) { return ARecord.GetStringValue(c); },
                      [&](qint32 c) { return ARecord.GetIntValue(c); }});
  CheckBasicProperties();
  SetField_Fmt();
}

namespace {
// Leaves out the descriptor and the position, which the two callers write differently, and the
// last five columns, which GetDFRecord alone adds. Numbers go out as decimal text.
void WriteCommonColumns(const TVClass_FieldDef& F, TVDO_DF_DataRecord& R) {
  R.SetStringValue(colName, F.Field_Name());
  R.SetStringValue(colType, F.Field_Type());
  R.SetStringValue(colLen, QString::number(F.Field_Len()));
  R.SetStringValue(colDec, QString::number(F.Field_Dec()));
  R.SetStringValue(colOpt, QString::number(F.Field_Opt()));
  R.SetStringValue(colLong, F.Field_Long());
  R.SetStringValue(colDic, F.Field_Dic());
  R.SetStringValue(colGrp, F.Field_Grp());
  R.SetStringValue(colUnit, F.Field_Unit());
  R.SetStringValue(colFmt, F.Field_Fmt());
  R.SetStringValue(colDef, F.Field_Def());
}
}  // namespace

// Writes all 18 columns, with the position exactly as stored. The entries are cleared first so
// that a reused record carries nothing over from the row before.
void TVClass_FieldDef::GetDFRecord(const QString& ADataTypeDescriptor,
                                   TVDO_DF_DataRecord& ARecord) const {
  ARecord.ColEntries.clear();
  ARecord.SetStringValue(colTabDesc, GetParamDesc(ADataTypeDescriptor));
  WriteCommonColumns(*this, ARecord);
  ARecord.SetStringValue(colCnt, QString::number(Field_Cnt()));
  ARecord.SetStringValue(colDtl, Field_Dtl());
  ARecord.SetStringValue(colMet, Field_Met());
  ARecord.SetStringValue(colLab, Field_Lab());
  ARecord.SetStringValue(colCom, Field_Com());
  ARecord.SetStringValue(colPrp, Field_Prp());
}

// Takes the descriptor as given instead of passing it through GetParamDesc, and leaves columns 13
// to 17 without an entry. A definition with Field_Cnt 0 is written with position 1.
void TVClass_FieldDef::GetDFRecordLocStrs(const QString& ATableDescriptor,
                                          TVDO_DF_DataRecord& ARecord) const {
  ARecord.ColEntries.clear();
  ARecord.SetStringValue(colTabDesc, ATableDescriptor);
  WriteCommonColumns(*this, ARecord);
  // Object structure rows count positions from 1.
  ARecord.SetStringValue(colCnt, QString::number(qint32(Field_Cnt()) + 1));
}

// The first rule that fails decides the inner message; the handler then passes that error on under
// message 1900. The rules depend on each other's order, since the later messages quote the name
// that the first one requires.
void TVClass_FieldDef::CheckBasicProperties() const {
  try {
    if (Field_Name().isEmpty() || Field_Long().isEmpty())
      throw EVardokError::Create(1896, GetMsgText(1896), EC_DataStructureError, -1);
    const QChar letter = Field_TypeC();
    if (!QStringLiteral("CNDSBM").contains(letter))
      throw EVardokError::Create(1897, GetMsgTextFmt(1897, {Field_Name()}), EC_DataStructureError, -1);
    const qint32 len = Field_Len();
    const qint32 dec = Field_Dec();
    // Text lengths 1 to 254 pass. The 255 refused here can be present in a definition, because
    // AddPhysicalField holds longer database columns as 255.
    if (letter == u'C' && (len == 0 || len == 255))
      throw EVardokError::Create(1899, GetMsgTextFmt(1899, {Field_Name(), len}),
                                 EC_DataStructureError, -1);
    // N(20,10) passes, while N(21,2) and N(12,11) fail. Whether the decimals fit into the length
    // is not compared here; IsValidFieldLen does that. The letters D, S, B and M have no length
    // rule.
    if (letter == u'N' && (len == 0 || len > 20 || dec > 10))
      throw EVardokError::Create(1898, GetMsgTextFmt(1898, {Field_Name(), len, dec}),
                                 EC_DataStructureError, -1);
  } catch (const std::exception& e) {
    RaiseWrappedErrorRes(e, 1, 1900, {}, EC_DataStructureError);
  }
}

// Swallows whatever the check throws, so the caller learns that a rule failed but not which one.
bool TVClass_FieldDef::CheckBasicPropertiesSilent() const {
  try {
    CheckBasicProperties();
    return true;
  } catch (...) {
    return false;
  }
}

// One capital letter, then up to nine capitals, digits or underscores. SMP_1 passes; 1SMP, _SMP
// and smp do not. The expression is compiled once and shared by later calls.
bool TVClass_FieldDef::IsValidFieldName() const {
  static const QRegularExpression rule(QStringLiteral("^[A-Z][A-Z0-9_]{0,9}$"));
  const QString name = Field_Name();
  return !name.isEmpty() && name.size() <= 10 && rule.match(name).hasMatch();
}

bool TVClass_FieldDef::IsValidFieldLen(qint32 ALength, qint32 ADecimals) const {
  switch (FieldTypeType()) {
    // Nine digits at most: 999999999 still fits a signed 32-bit integer, while ten digits might
    // not.
    case vardft_Int: return ADecimals == 0 && ALength < 10;
    case vardft_Double:
      // The length must leave room for a digit and the decimal point beside the decimals: with 2
      // decimals, 4 to 20 are accepted and 3 is not. Without decimals the range is 11 to 20, which
      // keeps it clear of the integer lengths.
      if (ADecimals > 0) return ALength > ADecimals + 1 && ALength <= 20;
      return ALength >= 11 && ALength <= 20;
    default: return true;
  }
}

// Clamps instead of refusing: 300 becomes 254 and -5 becomes 0. Other field types keep their
// length untouched.
void TVClass_FieldDef::SetValidFieldLen(qint32 ALength) {
  if (FieldTypeType() == vardft_Text) SetField_Len(quint8(qBound(0, ALength, 254)));
}

bool TVClass_FieldDef::HasReservedNameObject() const { return IsReservedFieldName(Field_Name()); }

// Wider than HasReservedNameObject: besides the reserved words it refuses the names of system
// columns, in any letter case, so recid counts as RECID.
bool TVClass_FieldDef::HasReservedName() const {
  static const char* const kSystemColumns[] = {"LOCID",   "RECID",    "INVID",    "SMPID",
                                               "SMPNAME", "SMPDATE",  "SMPTIME",  "INV_TYPE",
                                               "DAT_TYPE", "PARSMPID", "VARDOKGUID", "INVTYPE"};
  if (HasReservedNameObject()) return true;
  const QString name = Field_Name();
  for (const char* column : kSystemColumns)
    if (name.compare(QLatin1String(column), Qt::CaseInsensitive) == 0) return true;
  return false;
}

// This definition is the target. The type letters must match; text must be at least as long as the
// source, and a number without decimals refuses a source that has some. The other letters need
// nothing more.
bool TVClass_FieldDef::CanAssignData(const TVClass_FieldDef& ASource) const {
  if (Field_Type() != ASource.Field_Type()) return false;
  if (Field_Type() == u"C") return Field_Len() >= ASource.Field_Len();
  if (Field_Type() == u"N") {
    if (ASource.Field_Dec() > 0 && Field_Dec() == 0) return false;
    if (ASource.Field_Len() > 5 && Field_Len() < 5) return false;
  }
  return true;
}

// Looks at what matters for the column itself: the kind, and for text a length that differs in
// either direction. Differing numeric lengths do not count here.
bool TVClass_FieldDef::DB_FieldNeedsUpdate(const TVClass_FieldDef& ASystem) const {
  const TVardokFieldType mine = FieldTypeType();
  if (mine != ASystem.FieldTypeType()) return true;
  return mine == vardft_Text && Field_Len() != ASystem.Field_Len();
}

// The direction matters: this definition is the present state and ASystem the wanted one, so
// ASystem must be at least as wide. Text 30 to 40 is allowed, 40 to 30 is not. Pairs of kinds not
// listed are refused.
bool TVClass_FieldDef::DB_CanUpdateField(const TVClass_FieldDef& ASystem) const {
  const TVardokFieldType mine = FieldTypeType();
  const TVardokFieldType sys = ASystem.FieldTypeType();
  if (mine == vardft_Text && sys == vardft_Text) return ASystem.Field_Len() >= Field_Len();
  if (mine == vardft_Int && sys == vardft_Double) return true;
  if (mine == vardft_Int && sys == vardft_Int) return ASystem.Field_Len() >= Field_Len();
  if (mine == vardft_Double && sys == vardft_Double)
    return ASystem.Field_Len() >= Field_Len() && ASystem.Field_Dec() >= Field_Dec();
  if (mine == vardft_Date && sys == vardft_TimeStamp) return true;
  if (sys == vardft_Text && Field_Type() == u"N") return true;
  return sys == vardft_Memo && mine == vardft_Text;
}

// Compares the stored description as well as the column, so a changed unit or long name is enough.
// The position Field_Cnt is left out, so moving a field does not count as a difference.
bool TVClass_FieldDef::DB_FieldNeedsStructureUpdate(const TVClass_FieldDef& ASystem) const {
  return FieldTypeType() != ASystem.FieldTypeType() || Field_Len() != ASystem.Field_Len() ||
         Field_Dec() != ASystem.Field_Dec() || Field_Opt() != ASystem.Field_Opt() ||
         Field_Long() != ASystem.Field_Long() || Field_Dic() != ASystem.Field_Dic() ||
         Field_Grp() != ASystem.Field_Grp() || Field_Unit() != ASystem.Field_Unit() ||
         Field_Fmt() != ASystem.Field_Fmt() || Field_Def() != ASystem.Field_Def();
}

// Stops at the first difference. Properties and option bits that apply to some kinds only are
// compared for those kinds only, so a leftover bit on another kind does not report a change.
// Whether length, unit, format or dictionary count is decided by this definition, not by ASystem.
bool TVClass_FieldDef::MES_DiffSysConfig(const TVClass_FieldDef& ASystem) const {
  const TVardokFieldType kind = FieldTypeType();
  auto bitDiffers = [&](qint32 bit) { return GetOptionBit(bit) != ASystem.GetOptionBit(bit); };
  if (Field_Type() != ASystem.Field_Type()) return true;
  if (Field_Len_Used() && Field_Len() != ASystem.Field_Len()) return true;
  if (kind != ASystem.FieldTypeType()) return true;
  if (kind == vardft_Double && bitDiffers(12)) return true;
  if (Field_Unit_Used() && Field_Unit() != ASystem.Field_Unit()) return true;
  if (Field_Long() != ASystem.Field_Long()) return true;
  if (Field_Fmt_Used() && Field_Fmt() != ASystem.Field_Fmt()) return true;
  if (Field_Def() != ASystem.Field_Def()) return true;
  if (bitDiffers(5) || bitDiffers(14)) return true;
  if (kind == vardft_Double && bitDiffers(22)) return true;
  if (kind == vardft_Text && bitDiffers(16)) return true;
  if (bitDiffers(21) || bitDiffers(20)) return true;
  if (Field_Dic_Used() &&
      (Field_Dic() != ASystem.Field_Dic() || DictionaryInputType() != ASystem.DictionaryInputType()))
    return true;
  if (kind == vardft_Double && (bitDiffers(2) || bitDiffers(13))) return true;
  if ((kind == vardft_Text || kind == vardft_Memo) && (bitDiffers(23) || bitDiffers(24))) return true;
  if (kind == vardft_Int && bitDiffers(25)) return true;
  if (WithoutChangeProtocol() != ASystem.WithoutChangeProtocol()) return true;
  // These five texts count only while the labor solution is switched on; otherwise they may differ
  // unnoticed.
  if (LaborSolutionOn() &&
      (Field_Lab() != ASystem.Field_Lab() || Field_Met() != ASystem.Field_Met() ||
       Field_Dtl() != ASystem.Field_Dtl() || Field_Prp() != ASystem.Field_Prp() ||
       Field_Com() != ASystem.Field_Com()))
    return true;
  return false;
}

// Clears bits that belong to another kind, for use after the type has changed. The kinds that keep
// a bit here are the ones for which MES_DiffSysConfig compares it: 23 and 24 for text and memo, 25
// for Int, 2 and 22 for Double.
void TVClass_FieldDef::ResetOptions() {
  const TVardokFieldType kind = FieldTypeType();
  if (kind != vardft_Text && kind != vardft_Memo) {
    SetOptionBit(23, false);
    SetOptionBit(24, false);
  }
  if (kind != vardft_Int) SetOptionBit(25, false);
  if (kind != vardft_Double) {
    SetOptionBit(2, false);
    SetOptionBit(22, false);
  }
}

// Maps a bit to its message number, so the name comes from the message texts. A bit without an
// entry gives an empty string.
QString TVClass_FieldDef::GetOptionName(qint32 ABit) {
  static const QMap<qint32, quint16> kNames = {
      {2, 7788},  {5, 7792},  {10, 8976}, {13, 7056}, {14, 2612}, {16, 3651},
      {20, 7905}, {21, 7858}, {22, 6146}, {23, 3928}, {24, 3930}, {25, 8719}};
  const auto it = kNames.constFind(ABit);
  return it == kNames.constEnd() ? QString() : GetMsgText(it.value());
}
