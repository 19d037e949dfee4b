/*
 * Implements a table field definition kept in typed property slots. A type letter together with
 * length and decimals encodes the kind of field: FieldTypeType decodes it, while SetFieldTypeType
 * and InitializeFieldType write it from the rows of kFieldTypeDefs. Field_Fmt is one text with two
 * readings, total width and decimals for numbers or a column width for text, and the number
 * getters fall back to Field_Len and Field_Dec. InitProperties has to declare the slots before
 * AfterInitProperties fills in a missing format and long name. Runtime members live outside the
 * slots and are reset by CreateRuntimeData and copied by AssignRuntime.
 */
#include "model/tables/field_def.h"

#include <QDate>
#include <QDateTime>
#include <QLocale>

#include "core/date_format_settings.h"
#include "core/date_text.h"
#include "core/messages.h"
#include "core/name_value_lists.h"
#include "core/number_text.h"
#include "core/text_primitives.h"
#include "core/text_search.h"
#include "framework/persistent/tv_property.h"
#include "framework/persistent/valid_info.h"
#include "framework/persistent/vardok_published.h"
#include "model/database/table_interfaces.h"

// Slot number and property class have to match the InitProperty calls below. Slot 7 carries no
// name because its plain text is just the fallback of Field_Long, which is published in its place
// as a computed value.
VARDOK_IMPLEMENT_CLASS(TVClass_FieldDef, TV_Vardok, 327,
                       {1, "Field_Name", "TV_PropertyString"},
                       {2, "Field_Type", "TV_PropertyString"},
                       {3, "Field_Len", "TV_PropertyByte"},
                       {4, "Field_Dec", "TV_PropertyByte"},
                       {5, "Field_Cnt", "TV_PropertyWord16"},
                       {6, "Field_Opt", "TV_PropertyWord32"},
                       {7, "", "TV_PropertyString"},
                       {8, "Field_Dic", "TV_PropertyString"},
                       {9, "Field_Grp", "TV_PropertyString"},
                       {10, "Field_Unit", "TV_PropertyString"},
                       {11, "Field_Fmt", "TV_PropertyString"},
                       {12, "Field_Def", "TV_PropertyString"},
                       {13, "Param_ID", "TV_PropertyWord32"},
                       {14, "Field_Dtl", "TV_PropertyString"},
                       {15, "Field_Met", "TV_PropertyString"},
                       {16, "Field_Lab", "TV_PropertyString"},
                       {17, "Field_Com", "TV_PropertyString"},
                       {18, "Field_Prp", "TV_PropertyString"},
                       {19, "Field_LongLocalizeStrings", "TVClass_LocalizeStrings"},
                       {20, "Field_ParameterViews", "TVClass_ParameterViews"})

VARDOK_PUBLISHED_PROPERTIES(
    TVClass_FieldDef, VPublished("Field_Name", &TVClass_FieldDef::Field_Name),
    VPublished("Field_Type", &TVClass_FieldDef::Field_Type),
    VPublished("Field_Len", &TVClass_FieldDef::Field_Len),
    VPublished("Field_Dec", &TVClass_FieldDef::Field_Dec),
    VPublished("Field_Cnt", &TVClass_FieldDef::Field_Cnt),
    VPublished("Field_Opt", &TVClass_FieldDef::Field_Opt),
    VPublished("Field_Long", &TVClass_FieldDef::Field_Long),
    VPublished("Field_Dic", &TVClass_FieldDef::Field_Dic),
    VPublished("Field_Grp", &TVClass_FieldDef::Field_Grp),
    VPublished("Field_Unit", &TVClass_FieldDef::Field_Unit),
    VPublished("Field_Fmt", &TVClass_FieldDef::Field_Fmt),
    VPublished("Field_Def", &TVClass_FieldDef::Field_Def),
    VPublished("Param_ID", &TVClass_FieldDef::Param_ID),
    VPublished("Field_Dtl", &TVClass_FieldDef::Field_Dtl),
    VPublished("Field_Met", &TVClass_FieldDef::Field_Met),
    VPublished("Field_Lab", &TVClass_FieldDef::Field_Lab),
    VPublished("Field_Com", &TVClass_FieldDef::Field_Com),
    VPublished("Field_Prp", &TVClass_FieldDef::Field_Prp),
    VPublished("Field_LongLocalizeStrings", &TVClass_FieldDef::Field_LongLocalizeStrings),
    VPublished("Field_ParameterViews", &TVClass_FieldDef::Field_ParameterViews))

namespace {

// Class ids of the parents that change how a field presents itself.
constexpr qint32 kMeasurementParameterGroupClassID = 576;
constexpr qint32 kTableStructureClassID = 330;
constexpr qint32 kInputPropertyClassID = 864;

// Indexed by the enum value, so the row order must follow TVardokFieldType. Int and Double share
// the letter N and are told apart by their numbers alone: the defaults of one must not decode as
// the other in FieldTypeType.
const TVardokFieldTypeDef kFieldTypeDefs[VardokFieldTypeCount] = {
    {QChar(u'C'), 50, 254, 0},  // vardft_Text
    {QChar(u'N'), 10, 10, 0},   // vardft_Int
    {QChar(u'N'), 20, 20, 4},   // vardft_Double
    {QChar(u'D'), 10, 10, 0},   // vardft_Date
    {QChar(u'S'), 20, 20, 10},  // vardft_TimeStamp
    {QChar(u'B'), 0, 0, 0},     // vardft_Blob
    {QChar(u'M'), 0, 0, 0},     // vardft_Memo
    {QChar(u'U'), 0, 0, 0},     // vardft_Unknown
};
// Same order as the type table. 5188 stands before 5187 because blob comes before memo in the
// enum; sorting the numbers would swap the two names. 0 marks a kind without a message.
constexpr quint16 kFieldTypeNameMsg[VardokFieldTypeCount] = {5182, 5183, 5184, 5185,
                                                             5186, 5188, 5187, 0};

// The value of an integer text; false for anything else.
bool TryParseIntText(const QString& s, qint32& Value) {
  bool ok = false;
  // On failure Value becomes 0, so callers have to go by the result and not by the number.
  Value = s.toInt(&ok);
  return ok;
}

// The value of the leading digits of a text; 0 when it starts with no digit.
qint32 LeadingDigitsValue(const QString& s) {
  // Summed in 64 bits and cut off as soon as it passes the 32-bit maximum, so a long run of digits
  // cannot overflow: 12abc gives 12, 99999999999 gives 2147483647.
  qint64 value = 0;
  for (QChar c : s) {
    if (c < QLatin1Char('0') || c > QLatin1Char('9')) break;
    value = value * 10 + (c.unicode() - u'0');
    if (value > 0x7FFFFFFF) return 0x7FFFFFFF;
  }
  return static_cast<qint32>(value);
}

QString AsciiUpper(const QString& s) {
  QString r = s;
  for (QChar& c : r)
    if (c >= QLatin1Char('a') && c <= QLatin1Char('z')) c = QChar(c.unicode() - 32);
  return r;
}

}  // namespace

// ---- The type table ------------------------------------------------------------------------

const TVardokFieldTypeDef& VardokFieldTypeDef(TVardokFieldType AType) {
  const int i = static_cast<int>(AType);
  // An index outside the table is sent to the unknown row, so the returned reference never points
  // past the array.
  return kFieldTypeDefs[i >= 0 && i < VardokFieldTypeCount ? i : vardft_Unknown];
}

QString VardokFieldTypeName(TVardokFieldType AType) {
  const int i = static_cast<int>(AType);
  if (i < 0 || i >= VardokFieldTypeCount || kFieldTypeNameMsg[i] == 0) return QStringLiteral("?");
  return GetMsgText(kFieldTypeNameMsg[i]);
}

// ---- Construction --------------------------------------------------------------------------

void TVClass_FieldDef::InitProperties() {
  inherited::InitProperties();
  InitProperty<TV_PropertyString>(pidField_Name);
  InitProperty<TV_PropertyString>(pidField_Type);
  InitProperty<TV_PropertyByte>(pidField_Len);
  InitProperty<TV_PropertyByte>(pidField_Dec);
  InitProperty<TV_PropertyWord16>(pidField_Cnt);
  InitProperty<TV_PropertyWord32>(pidField_Opt);
  // Has to follow the declaration of the options slot, from which the setting is taken.
  FEditOnce = EditOnceSetting();
  InitProperty<TV_PropertyString>(pidField_PlainLong);
  InitProperty<TV_PropertyString>(pidField_Dic);
  InitProperty<TV_PropertyString>(pidField_Grp);
  InitProperty<TV_PropertyString>(pidField_Unit);
  // Trailing blanks are cut as soon as the slot exists; otherwise the same symbol with and without
  // a blank would compare as two units.
  SetField_Unit(StrTrimRightBlanks(Field_Unit()));
  InitProperty<TV_PropertyString>(pidField_Fmt);
  InitProperty<TV_PropertyString>(pidField_Def);
  InitProperty<TV_PropertyWord32>(pidParam_ID);
  InitProperty<TV_PropertyString>(pidField_Dtl);
  InitProperty<TV_PropertyString>(pidField_Met);
  InitProperty<TV_PropertyString>(pidField_Lab);
  InitProperty<TV_PropertyString>(pidField_Com);
  InitProperty<TV_PropertyString>(pidField_Prp);
  InitVardokClass<TVClass_LocalizeStrings>(pidField_LongLocalizeStrings);
  InitVardokClass<TVClass_ParameterViews>(pidField_ParameterViews);
}

void TVClass_FieldDef::CreateRuntimeData() {
  inherited::CreateRuntimeData();
  // FEditOnce was taken from the options when they were declared.
  FValidateOptions.reset();
  FUserEditUnitSymbol.clear();
  FUserEditUnitDecimals = 0;
  FIsLocVarAutoCharID = false;
  FIsLocVarClearField = false;
  PhysicalDataType = ftUnknown;
  // -1 marks index and count as not set, since 0 is a possible value for both.
  PhysicalIndex = -1;
  ValueCount = -1;
  ValueS.clear();
}

void TVClass_FieldDef::FreeRuntimeData() {
  // Released before the inherited part, the reverse of the order in CreateRuntimeData.
  FValidateOptions.reset();
  inherited::FreeRuntimeData();
}

void TVClass_FieldDef::AfterInitProperties() {
  inherited::AfterInitProperties();
  // Needs type, length and decimals, which is why it waits until the properties are initialised.
  SetField_Fmt();
  SetNoInputValidation(false);
  TVClass_LocalizeStrings* longs = Field_LongLocalizeStrings();
  const QString plain = Field_PlainLong();
  // Seeds the language list from the plain text only while the list is empty, so existing
  // translations are not overwritten. From then on Field_Long reads the list, hence the entry for
  // the automatic language beside the one for the current interface language.
  if (longs && longs->Count() == 0 && !plain.isEmpty()) {
    longs->SetString(gstr_automatic, plain);
    longs->SetString(CurrentUILanguage, plain);
  }
}

void TVClass_FieldDef::AssignRuntime(const TV_Vardok* Source) {
  inherited::AssignRuntime(Source);
  const auto* s = dynamic_cast<const TVClass_FieldDef*>(Source);
  // A source of another class contributes its inherited state only; the members below then keep
  // their values.
  if (!s) return;
  PhysicalDataType = s->PhysicalDataType;
  PhysicalIndex = s->PhysicalIndex;
  ValueCount = s->ValueCount;
  FEditOnce = s->FEditOnce;
  FUserEditUnitSymbol = s->FUserEditUnitSymbol;
  FUserEditUnitDecimals = s->FUserEditUnitDecimals;
  FIsLocVarAutoCharID = s->FIsLocVarAutoCharID;
  FIsLocVarClearField = s->FIsLocVarClearField;
  StateIndex = s->StateIndex;
  CheckAssignRuntimeClass(s->FValidateOptions.get(), FValidateOptions);
}

void TVClass_FieldDef::InitHelp() {
  inherited::InitHelp();
  SetHelpClassID(8079);
}

QString TVClass_FieldDef::GetUserClassName() const {
  if (HasAsParent(kInputPropertyClassID)) return GetMsgText(8369);
  const QString name = Field_Long();
  // Under these parents the field name follows the long name, as in "Lead [PB] " with a blank at
  // the end; elsewhere the long name stands alone.
  if (HasAsParent(kMeasurementParameterGroupClassID) || HasAsParent(kTableStructureClassID))
    return name + QStringLiteral(" [") + Field_Name() + QStringLiteral("] ");
  return name;
}

qint32 TVClass_FieldDef::GetImageIndex() const {
  return HasAsParent(kInputPropertyClassID) ? 385 : 110;
}

void TVClass_FieldDef::GetJSONExportPropertyNames(QStringList& AList) const {
  // Replaces whatever the list held. Param_ID, the laboratory defaults and the free properties are
  // published but left out of the export, so a new property has to be added here to be exported.
  AList = {QStringLiteral("Field_Name"), QStringLiteral("Field_Type"),
           QStringLiteral("Field_Len"),  QStringLiteral("Field_Dec"),
           QStringLiteral("Field_Cnt"),  QStringLiteral("Field_Opt"),
           QStringLiteral("Field_Long"), QStringLiteral("Field_Dic"),
           QStringLiteral("Field_Grp"),  QStringLiteral("Field_Unit"),
           QStringLiteral("Field_Fmt"),  QStringLiteral("Field_Def"),
           QStringLiteral("Field_LongLocalizeStrings"), QStringLiteral("Field_ParameterViews")};
}

TVardokVariant TVClass_FieldDef::GetSortValue() const { return TVardokVariant(Field_Long()); }

bool TVClass_FieldDef::CollectionCompareItemID(QString& ID) {
  // Names differing only in ASCII case give the same ID: pb and PB both become PB. Sorting goes by
  // the long name instead, so the two orders can differ.
  ID = AsciiUpper(Field_Name());
  return true;
}

void TVClass_FieldDef::CollectionItemFromRecord(TV_Vardok* SourceRecord) {
  // The record comes in as a TV_Vardok but is read through a separate interface, which
  // dynamic_cast finds; a source without it is ignored silently.
  const auto* record = dynamic_cast<const IVardokRecord*>(SourceRecord);
  if (!record) return;
  if (TVClass_LocalizeStrings* longs = Field_LongLocalizeStrings())
    longs->SetUIString(record->GetValue(7));
}

void TVClass_FieldDef::TreeViewUI_CreateChildNodes() {
  // The long names get a node of their own only while there is comparison information to show.
  if (!Compare_HasCompareInfo()) return;
  if (TVClass_LocalizeStrings* longs = Field_LongLocalizeStrings()) TreeViewUI_AddChildClass(longs);
}

bool TVClass_FieldDef::ClassIsValid(TV_Vardok* AClass, TTV_ValidInfo* ValidInfo) {
  // Other child classes pass unchecked. For a parameter view the whole collection is tested, not
  // just AClass, so a duplicate between two other views makes the check fail as well.
  if (!dynamic_cast<TVClass_ParameterView*>(AClass)) return true;
  const TVClass_ParameterViews* views = Field_ParameterViews();
  if (!views) return true;
  // The views are checked on a copy, so that the check sees a stable list.
  const std::unique_ptr<TV_Vardok> copy = views->CreateRootClassCopy();
  for (qint32 i = 0; i < copy->Count(); ++i) {
    const auto* a = dynamic_cast<const TVClass_ParameterView*>(copy->CollectionItemClass(i));
    if (!a) continue;
    // Starting at i + 1 compares each pair once and no view with itself. With the units mg/l, g/l
    // and MG/L the first and third collide, because ASCII case is ignored.
    for (qint32 j = i + 1; j < copy->Count(); ++j) {
      const auto* b = dynamic_cast<const TVClass_ParameterView*>(copy->CollectionItemClass(j));
      if (b && StrSameTextAscii(a->UnitSymbol(), b->UnitSymbol())) {
        // ValidInfo may be null when the caller wants just the answer.
        if (ValidInfo) ValidInfo->ErrorMessage = GetMsgTextFmt(8380, {a->UnitSymbol()});
        return false;
      }
    }
  }
  return true;
}

// ---- Option bits ---------------------------------------------------------------------------

bool TVClass_FieldDef::GetOptionBit(qint32 ABit) const {
  // Shifting a 32-bit value by 32 or more, or by a negative count, is undefined in C++, so such
  // bits read as false here and are ignored by SetOptionBit.
  if (ABit < 0 || ABit > 31) return false;
  return (Field_Opt() >> ABit) & 1U;
}

void TVClass_FieldDef::SetOptionBit(qint32 ABit, bool AValue) {
  if (ABit < 0 || ABit > 31) return;
  const quint32 mask = 1U << ABit;
  // Writes the whole word back with one bit changed: clearing bit 2 of options 5 leaves 1, and
  // setting it again gives 5.
  SetField_Opt(AValue ? (Field_Opt() | mask) : (Field_Opt() & ~mask));
}

bool TVClass_FieldDef::WithoutChangeProtocol() const {
  // The four names qualify in any case of letters, whatever the options say; other fields need
  // option bit 10.
  return FieldNameIsOneOf({u"INVID", u"SMPNAME", u"SMPDATE", u"SMPTIME"}, true) || GetOptionBit(10);
}

// ---- Kind and type -------------------------------------------------------------------------

TVardokFieldType TVClass_FieldDef::FieldTypeType() const {
  switch (Field_TypeC().unicode()) {
    case u'C': return vardft_Text;
    case u'D': return vardft_Date;
    case u'S': return vardft_TimeStamp;
    case u'B': return vardft_Blob;
    case u'M': return vardft_Memo;
    // N stands for both number kinds. Any decimals, or a length of 11 and more, mean Double, since
    // the largest 32-bit integer has 10 digits: N 10:0 is Int, while N 11:0 and N 5:1 are Double.
    case u'N': return Field_Dec() != 0 || Field_Len() >= 11 ? vardft_Double : vardft_Int;
    default: return vardft_Unknown;
  }
}

void TVClass_FieldDef::SetFieldTypeType(TVardokFieldType AType) {
  // Only the eight kinds have a row.
  if (static_cast<int>(AType) >= VardokFieldTypeCount) return;
  const TVardokFieldTypeDef& row = VardokFieldTypeDef(AType);
  SetField_Type(QString(row.TypeChar));
  SetField_Len(static_cast<quint8>(row.DefaultLength));
  SetField_Dec(static_cast<quint8>(row.DefaultDecimals));
  // Must come last, as it reads the type, length and decimals just written. A Double without a
  // format gets 20.4 here; a format already present stays.
  SetField_Fmt();
}

void TVClass_FieldDef::InitializeFieldType(const TVardokFieldTypeDef& ARow) {
  SetField_Type(QString(ARow.TypeChar));
  SetField_Len(static_cast<quint8>(ARow.DefaultLength));
  SetField_Dec(static_cast<quint8>(ARow.DefaultDecimals));
  // A dictionary applies to text fields only, so the link is dropped when the type changes to
  // another letter. Unlike SetFieldTypeType this leaves the format alone.
  if (!Field_Dic().isEmpty() && Field_Type() != u"C") SetField_Dic(QString());
}

QString TVClass_FieldDef::FieldTypeName() const { return VardokFieldTypeName(FieldTypeType()); }

void TVClass_FieldDef::SetFieldTypeName(const QString& AName) {
  // Each row yields its own kind, so the row's name is the kind's name.
  for (int i = 0; i < VardokFieldTypeCount; ++i) {
    const auto kind = static_cast<TVardokFieldType>(i);
    // Compares with the names GetMsgText delivers, ignoring ASCII case. The name ? selects the
    // unknown kind, and a name that matches no row leaves the field as it was.
    if (StrSameTextAscii(VardokFieldTypeName(kind), AName)) {
      InitializeFieldType(VardokFieldTypeDef(kind));
      return;
    }
  }
}

void TVClass_FieldDef::BuildFieldTypesList(QStringList& AList) {
  // Blob and unknown are not offered. The names are appended, so a caller that wants just these
  // has to pass an empty list.
  for (TVardokFieldType kind :
       {vardft_Text, vardft_Int, vardft_Double, vardft_Date, vardft_TimeStamp, vardft_Memo})
    AList.append(VardokFieldTypeName(kind));
}

QChar TVClass_FieldDef::Field_TypeC() const {
  const QString t = Field_Type();
  // A field without a type counts as text, and of a longer type text just the first character
  // matters.
  return t.isEmpty() ? QChar(u'C') : t.at(0);
}

bool TVClass_FieldDef::IsTextMemo() const {
  const TVardokFieldType kind = FieldTypeType();
  return kind == vardft_Text || kind == vardft_Memo;
}

QString TVClass_FieldDef::FieldTypeDescription() const {
  // Gives texts such as N (20:4). The stored type is printed, so an empty one shows nothing before
  // the bracket although it is treated as text.
  return Field_Type() + QStringLiteral(" (") + QString::number(Field_Len()) + QLatin1Char(':') +
         QString::number(Field_Dec()) + QLatin1Char(')');
}

void TVClass_FieldDef::MES_SMPDateToTimeStamp() {
  SetFieldTypeType(vardft_TimeStamp);
  // Replaces the long names by message 5186, the one that also names the time stamp kind in
  // kFieldTypeNameMsg.
  if (TVClass_LocalizeStrings* longs = Field_LongLocalizeStrings()) longs->SetupFromResource(5186);
}

bool TVClass_FieldDef::Field_Unit_Used() const {
  const QChar c = Field_TypeC();
  return c == u'C' || c == u'N';
}

bool TVClass_FieldDef::Field_Fmt_Used() const {
  const QChar c = Field_TypeC();
  return c == u'N' || c == u'C' || c == u'M';
}

bool TVClass_FieldDef::Field_Dic_Used() const { return Field_TypeC() == u'C'; }

bool TVClass_FieldDef::Field_UnitConversion_Used() const { return Field_TypeC() == u'N'; }

bool TVClass_FieldDef::Field_ColWidth_Used() const {
  const QChar c = Field_TypeC();
  // The letter @ is accepted here besides text and memo, although FieldTypeType decodes it as
  // unknown.
  return c == u'C' || c == u'M' || c == u'@';
}

// ---- Names ---------------------------------------------------------------------------------

bool TVClass_FieldDef::FieldNameIsOneOf(std::initializer_list<const char16_t*> ANames,
                                        bool AIgnoreCase) const {
  const QString name = Field_Name();
  for (const char16_t* n : ANames) {
    const QStringView candidate(n);
    if (AIgnoreCase ? StrSameTextAscii(name, candidate) : name == candidate) return true;
  }
  return false;
}

bool TVClass_FieldDef::IsField(const QString& AName) const {
  return StrSameTextAscii(Field_Name(), AName);
}

QString TVClass_FieldDef::GetFieldNameAfterDoppelpunkt() const {
  return StrCopyAfter(Field_Name(), QLatin1Char(':'), true);
}

bool TVClass_FieldDef::IsDEPTHField() const {
  auto isDepth = [](const QString& s) {
    return StrSameTextAscii(s, u"DEPTH") || StrSameTextAscii(s, u"VDEPTH");
  };
  const QString name = Field_Name();
  if (isDepth(name)) return true;
  // A prefix up to the first colon is skipped, and the rest has to match as a whole: X:DEPTH
  // counts, X:Y:DEPTH does not.
  const qsizetype colon = name.indexOf(QLatin1Char(':'));
  return colon >= 0 && isDepth(name.mid(colon + 1));
}

bool TVClass_FieldDef::IsIDField() const {
  // Compared with exact case, as in CheckFieldInHeader and unlike IsField: SMPID is an ID field,
  // smpid is not.
  return FieldNameIsOneOf(
      {u"LOCID", u"SMPID", u"RECID", u"INVID", u"PARSMPID", u"VARDOKGUID", u"PRJ_ID"}, false);
}

bool TVClass_FieldDef::CheckFieldInHeader() const {
  return FieldNameIsOneOf({u"INVID", u"SMPID", u"SMPNAME", u"SMPDATE", u"SMPTIME", u"INVTYPE"},
                          false);
}

bool TVClass_FieldDef::IsDataSequenceValueField() const {
  return FieldNameIsOneOf({u"SNDVALUE", u"BE", u"LE", u"HE"}, true);
}

bool TVClass_FieldDef::IsUGLStyleSheetField() const {
  return StrSameTextAscii(Field_Grp(), u"%UGLStyleSheet");
}

// ---- Long names ----------------------------------------------------------------------------

QString TVClass_FieldDef::Field_Long() const {
  const TVClass_LocalizeStrings* longs = Field_LongLocalizeStrings();
  // Once the list has an entry the plain text is no longer consulted, so changing slot 7 alone
  // does not change the name shown.
  if (longs && longs->Count() > 0) return longs->GetUIString(gstr_automatic);
  return Field_PlainLong();
}

QString TVClass_FieldDef::Field_LocalizedLong() const {
  const TVClass_LocalizeStrings* longs = Field_LongLocalizeStrings();
  // Reads the data input language, not that of the interface, and does not fall back to the plain
  // text when the list is missing.
  return longs ? longs->GetUIString(DataInputLanguage) : QString();
}

void TVClass_FieldDef::PrepareLocalizeStrings(const TVClass_FieldDef* ASource,
                                              TResourceLanguage ALanguage) {
  TVClass_LocalizeStrings* longs = Field_LongLocalizeStrings();
  if (!longs) return;
  if (ASource && ASource->Field_LongLocalizeStrings())
    longs->AssignClass(ASource->Field_LongLocalizeStrings());
  // Field_Long is evaluated after the copy, so when the source has strings the text entered for
  // ALanguage is already the source's. Swapping the steps would lose that entry to the copy.
  longs->SetString(ALanguage, Field_Long());
}

// ---- Display format ------------------------------------------------------------------------

qint32 TVClass_FieldDef::Field_FmtDecimals() const {
  const QString fmt = Field_Fmt();
  const qsizetype dot = fmt.indexOf(QLatin1Char('.'));
  // Takes the digits right after the dot and ignores what follows: 10.3 and 10.3x both give 3.
  // With no dot, or nothing behind it, Field_Dec decides.
  if (dot >= 0 && dot + 1 < fmt.size()) return LeadingDigitsValue(fmt.mid(dot + 1));
  return Field_Dec();
}

void TVClass_FieldDef::SetField_FmtDecimals(qint32 V) {
  // Keeps the digits before the point and adjusts the total width, the 1 being the point itself:
  // 10.3 has 6 such digits, so setting 2 decimals gives 9.2. The old format has to be read before
  // it is replaced.
  const qint32 n = V + Field_FmtMaxDigits() + 1;
  SetField_Fmt(QString::number(n) + QLatin1Char('.') + QString::number(V));
}

qint32 TVClass_FieldDef::Field_FmtMaxDigits() const {
  const QString fmt = Field_Fmt();
  const qsizetype dot = fmt.indexOf(QLatin1Char('.'));
  qint32 length = 0;
  // Total width less decimals and point: 10.3 gives 6. Without a readable width the field's own
  // sizes serve, 15 for length 20 and 4 decimals. The result can be negative, as -1 for 3.3.
  if (dot >= 0 && TryParseIntText(fmt.left(dot), length)) return length - Field_FmtDecimals() - 1;
  return Field_Len() - Field_Dec() - 1;
}

void TVClass_FieldDef::SetField_FmtMaxDigits(qint32 V) {
  const QString fmt = Field_Fmt();
  const qsizetype dot = fmt.indexOf(QLatin1Char('.'));
  // The text behind the dot is kept as it stands: 10.3 with 8 digits becomes 12.3. Without a dot
  // the new format ends in one, such as 8. for 5 digits and a Field_Dec of 2, and
  // Field_FmtDecimals then still falls back to Field_Dec.
  const qint32 n = V + Field_FmtDecimals() + 1;
  SetField_Fmt(QString::number(n) + QLatin1Char('.') + (dot >= 0 ? fmt.mid(dot + 1) : QString()));
}

qint32 TVClass_FieldDef::GetFieldDecFromFmt() const {
  const QString fmt = Field_Fmt();
  const qsizetype dot = fmt.indexOf(QLatin1Char('.'));
  qint32 decimals = 0;
  // Stricter than Field_FmtDecimals: everything behind the dot must be a number, so 10.3x gives
  // Field_Dec here and 3 there.
  if (dot >= 0 && TryParseIntText(fmt.mid(dot + 1), decimals)) return decimals;
  return Field_Dec();
}

qint32 TVClass_FieldDef::DefaultTextColWidth() const {
  qint32 width = 0;
  // The format counts as a width only when the whole text is an integer; 10.4 or an empty text
  // gives 0.
  return TryParseIntText(Field_Fmt(), width) ? width : 0;
}

void TVClass_FieldDef::SetDefaultTextColWidth(qint32 V) { SetField_Fmt(QString::number(V)); }

void TVClass_FieldDef::SetField_Fmt() {
  // Fills an empty format of a Double and touches nothing else, so it can be called repeatedly
  // without losing a format that was set by hand.
  if (FieldTypeType() == vardft_Double && Field_Fmt().isEmpty())
    SetField_Fmt(QString::number(Field_Len()) + QLatin1Char('.') + QString::number(Field_Dec()));
}

// ---- Free properties and laboratories ------------------------------------------------------

QString TVClass_FieldDef::GetProperty(const QString& AName) const {
  QString name = AName;
  // The name may be given with or without a leading percent sign; the stored lines are searched
  // without it.
  if (name.startsWith(QLatin1Char('%'))) name.remove(0, 1);
  QStringList lines;
  StrListSetText(lines, Field_Prp());
  for (const QString& line : lines) {
    const qsizetype eq = line.indexOf(QLatin1Char('='));
    // The first matching line wins, and the value starts after the first equals sign: a=b=c yields
    // b=c. An empty result can mean a missing property or an empty value.
    if (eq >= 0 && StrSameTextAscii(QStringView(line).left(eq), name)) return line.mid(eq + 1);
  }
  return QString();
}

bool TVClass_FieldDef::HasProperty(const QString& AName) const {
  QStringList lines;
  StrListSetText(lines, Field_Prp());
  for (const QString& line : lines) {
    const qsizetype eq = line.indexOf(QLatin1Char('='));
    if (eq >= 0 && StrSameTextAscii(QStringView(line).left(eq), AName))
      return eq + 1 < line.size();
  }
  return false;
}

void TVClass_FieldDef::GetPropertyNames(QStringList& AList) const {
  QStringList lines;
  StrListSetText(lines, Field_Prp());
  for (const QString& line : lines) {
    const qsizetype eq = line.indexOf(QLatin1Char('='));
    // A line without an equals sign counts as an empty name. Names already in the list, in any
    // case of letters, are not added again, so the lists of several fields can be gathered into
    // one.
    const QString name = eq >= 0 ? line.left(eq) : QString();
    if (!AList.contains(name, Qt::CaseInsensitive)) AList.append(name);
  }
}

bool TVClass_FieldDef::IsAssigned2Lab(const QString& ALab) const {
  const QString labs = Field_Lab();
  // Without a comma the whole text is one laboratory and is compared unsplit; a list such as A,B
  // matches either name.
  if (!labs.contains(QLatin1Char(','))) return StrSameTextAscii(labs, ALab);
  QStringList parts;
  StrSplit(labs, QLatin1Char(','), parts, true, true);
  for (const QString& part : parts)
    if (StrSameTextAscii(part, ALab)) return true;
  return false;
}

bool TVClass_FieldDef::HasLabDefaults() const {
  return !Field_Dtl().isEmpty() || !Field_Met().isEmpty() || !Field_Lab().isEmpty() ||
         !Field_Com().isEmpty();
}

QString TVClass_FieldDef::GetParamDesc(const QString& ADataTypeDescriptor) const {
  // The number is padded to five digits: descriptor AB with Param_ID 42 gives AB00042.
  return ADataTypeDescriptor + StrFormatIntZeroPad(Param_ID(), 5);
}

// ---- IVardokFieldDef -----------------------------------------------------------------------

QString TVClass_FieldDef::FieldValueToText(const QVariant& Value) const {
  // Catches missing values before the conversions below, where they would turn into 0 or a date.
  if (!Value.isValid() || Value.isNull()) return QString();
  // Dates arrive as date values or as day numbers.
  auto serialDate = [&Value]() -> double {
    // Brings date values and plain day numbers to one form, so a single formatter serves both. A
    // QDate is taken at the start of its day; a value that cannot be read as a number becomes 0.
    switch (Value.typeId()) {
      case QMetaType::QDate: return DateTimeValueFromQt(Value.toDate().startOfDay());
      case QMetaType::QDateTime: return DateTimeValueFromQt(Value.toDateTime());
      default: {
        bool ok = false;
        const double d = Value.toDouble(&ok);
        return ok ? d : 0.0;
      }
    }
  };
  switch (FieldTypeType()) {
    case vardft_Int:
    case vardft_Double: {
      switch (Value.typeId()) {
        case QMetaType::Double:
        case QMetaType::Float:
          return StrExpandExponent(StrFormatFloatDot(Value.toDouble()), QLocale::c());
        case QMetaType::QString: {
          // Text may carry the decimal sign of the default locale, which is replaced by a point
          // before the exponent is expanded in the C locale: 1,5 becomes 1.5 where the comma is
          // the sign.
          const QString sep = QLocale().decimalPoint();
          QString text = Value.toString();
          if (sep != QStringLiteral(".")) text.replace(sep, QStringLiteral("."));
          return StrExpandExponent(text, QLocale::c());
        }
        default:
          // Integer values have neither decimal sign nor exponent and need no treatment.
          return Value.toString();
      }
    }
    case vardft_Date: return StrFormatDateDMY(serialDate());
    case vardft_TimeStamp: return StrFormatDateTimeFull(serialDate());
    case vardft_Blob: return QString();
    default: return Value.toString();
  }
}

bool TVClass_FieldDef::IsUnlimitedMemo() const {
  // A length of 0 means no limit here; a memo with any other length is limited.
  return FieldTypeType() == vardft_Memo && Field_Len() == 0;
}
