/*
 * Keeps the additional data of a measured value, such as its sign, method, laboratory, condition
 * and edit stamps, and lets a record read and change it for a field. MesValueExtensionTypes drives
 * the work: the summary text, the property setup and both conversions walk it in order and choose
 * the treatment by the kind given there. TMEMClass_MesValueExtension stores lines of item number
 * and text, while TVClass_MesValueExtension holds the same items as typed properties. The
 * TVClass_Record methods reach an extension through the field's value, so a field without a value
 * has none. Item numbers must agree between the table and the class registration.
 */
#include "model/tables/measurement_value_ext.h"

#include <QDateTime>

#include "core/date_format_settings.h"
#include "core/date_text.h"
#include "core/matching.h"
#include "core/messages.h"
#include "core/number_text.h"
#include "core/real_numbers.h"
#include "core/system_helpers.h"
#include "core/text_primitives.h"
#include "core/vardok_error.h"
#include "model/dictionaries/id_list.h"
#include "framework/persistent/tv_property.h"
#include "model/tables/field_def.h"
#include "model/tables/field_defs.h"
#include "model/tables/record.h"

// The class JSON names each item by its column name; the binary form and class XML
// go by the item numbers.
VARDOK_IMPLEMENT_CLASS(TVClass_MesValueExtension, TV_Vardok, 846,
                       {2, "MESCHAR", "TV_PropertyString"},
                       {4, "MESSENSIB", "TV_PropertyString"},
                       {5, "METHODID", "TV_PropertyInt32"},
                       {7, "MESCOMMENT", "TV_PropertyString"},
                       {8, "MESLABORAT", "TV_PropertyString"},
                       {9, "MESLABNR", "TV_PropertyString"},
                       {10, "MESEVIDENC", "TV_PropertyString"},
                       {11, "MESCONFIDE", "TV_PropertyString"},
                       {12, "MESMATRIX", "TV_PropertyString"},
                       {13, "MESEXTRACT", "TV_PropertyString"},
                       {14, "MESLABDATE", "TV_PropertyDateTime"},
                       {15, "MESLABTIME", "TV_PropertyString"},
                       {16, "MESPLAUSI", "TV_PropertyString"},
                       {17, "MESPREPARA", "TV_PropertyString"},
                       {18, "MESRESRELA", "TV_PropertyString"},
                       {19, "MESINTERPR", "TV_PropertyString"},
                       {20, "MESCOND", "TV_PropertyString"},
                       {21, "FIELD_LAB", "TV_PropertyString"},
                       {22, "MESMATURE", "TV_PropertyDateTime"},
                       {23, "MESCREADAT", "TV_PropertyDateTime"},
                       {24, "MESCREAUSR", "TV_PropertyString"},
                       {25, "MESEDITDAT", "TV_PropertyDateTime"},
                       {26, "MESEDITUSR", "TV_PropertyString"},
                       {27, "QUALI_FLAG", "TV_PropertyInt32"},
                       {28, "QUALI_TEXT", "TV_PropertyString"},
                       {29, "QUALI_DATE", "TV_PropertyDateTime"},
                       {30, "QUALI_USER", "TV_PropertyString"})

const std::array<TMesValueExtensionType, MesValueExtensionTypeCount> MesValueExtensionTypes{{
    {u"MESCHAR", 2, mvert_string},     {u"MESSENSIB", 4, mvert_float},
    {u"METHODID", 5, mvert_integer},   {u"MESCOMMENT", 7, mvert_string},
    {u"MESLABORAT", 8, mvert_string},  {u"MESLABNR", 9, mvert_string},
    {u"MESEVIDENC", 10, mvert_float},  {u"MESCONFIDE", 11, mvert_float},
    {u"MESMATRIX", 12, mvert_string},  {u"MESEXTRACT", 13, mvert_string},
    {u"MESLABDATE", 14, mvert_date},   {u"MESLABTIME", 15, mvert_string},
    {u"MESPLAUSI", 16, mvert_string},  {u"MESPREPARA", 17, mvert_string},
    {u"MESRESRELA", 18, mvert_string}, {u"MESINTERPR", 19, mvert_string},
    {u"MESCOND", 20, mvert_string},    {u"FIELD_LAB", 21, mvert_string},
    {u"MESMATURE", 22, mvert_date},    {u"MESCREADAT", 23, mvert_datetime},
    {u"MESCREAUSR", 24, mvert_string}, {u"MESEDITDAT", 25, mvert_datetime},
    {u"MESEDITUSR", 26, mvert_string}, {u"QUALI_FLAG", 27, mvert_integer},
    {u"QUALI_TEXT", 28, mvert_string}, {u"QUALI_DATE", 29, mvert_datetime},
    {u"QUALI_USER", 30, mvert_string},
}};

namespace {

using TExt = TMEMClass_MesValueExtension;

// The condition codes and the messages of their texts.
constexpr quint16 kMesCondMessages[] = {6041, 6068, 6071, 6069, 6070};
constexpr quint16 kInsertedMsg = 6179;  // "%s inserted (%s/%s)"
constexpr quint16 kReplacedMsg = 6178;  // "%s by %s replaced (%s/%s)"
// Doubles as the lowest condition that MES_SetValueCondition refuses for a measurement that was
// not made.
constexpr qint32 kCondInProgress = 2;
constexpr qint32 kCondInvoiced = 5;
// The stored user names are cut to this length.
constexpr qsizetype kMaxUserNameLength = 40;

// Windows colour values: red in the lowest byte.
constexpr quint32 kColorBlue = 0x00FF0000u;
// Blue sits in the third byte, so full red plus full blue gives 0x00FF00FF.
constexpr quint32 kColorMagenta = 0x00FF00FFu;

// Local time, as the date number that the stamps are formatted from.
double NowValue() { return DateTimeValueFromQt(QDateTime::currentDateTime()); }

// Both kinds share one property type; they differ only in the text format used when converting.
bool IsDateItem(const TMesValueExtensionType& T) {
  return T.MVExt_Read == mvert_date || T.MVExt_Read == mvert_datetime;
}

// Whether the text reads as the number -77 (a measurement that was not made).
bool IsNotMadeCode(const QString& Text) {
  bool ok = false;
  // Compared as a number, not as text, so the spelling of the number does not matter; text that is
  // no number gives false.
  const double v = StrParseFloatOk(Text, ok);
  return ok && CompareReals(v, -77.0) == 0;
}

}  // namespace

// ---- TMEMClass_MesValueExtension ----------------------------------------------------------

const TMEMClass_MesValueExtension::TLine* TMEMClass_MesValueExtension::FindLine(qint32 Index) const {
  // The result points into FLines, so it must not be kept across a call that changes the lines.
  for (const TLine& l : FLines)
    if (l.Item == Index) return &l;
  return nullptr;
}

// Overwrites the line of an item in place, so its position in Lines() stays the same, and removes
// it when the new value is empty.
void TMEMClass_MesValueExtension::SetExtensionValue(qint32 Index, const QString& Value) {
  for (auto it = FLines.begin(); it != FLines.end(); ++it) {
    if (it->Item != Index) continue;
    if (Value.isEmpty())
      FLines.erase(it);
    else
      it->Text = Value;
    // Must leave the loop here: after the erase the iterator is no longer valid.
    return;
  }
  FLines.push_back({Index, Value});
}

QString TMEMClass_MesValueExtension::GetExtensionValue(qint32 Index) const {
  const TLine* l = FindLine(Index);
  return l ? l->Text : QString();
}

qint32 TMEMClass_MesValueExtension::GetExtensionValueInt(qint32 Index) const {
  // Blanks are trimmed first, so a padded number such as " 12 " reads as 12.
  return StrParseInt(StrTrimBlanks(GetExtensionValue(Index)));
}

double TMEMClass_MesValueExtension::GetExtensionValueDate(qint32 Index) const {
  const QString t = GetExtensionValue(Index);
  // 0.0 stands for no date, which is also how HasData judges a parsed date.
  return t.isEmpty() ? 0.0 : StrParseDateDMY(t);
}

double TMEMClass_MesValueExtension::GetExtensionValueDateTime(qint32 Index) const {
  const QString t = GetExtensionValue(Index);
  // A parser error on a damaged stamp passes on to the caller here; HasData catches it for itself.
  return t.isEmpty() ? 0.0 : StrParseDateTimeDMY(t);
}

QStringList TMEMClass_MesValueExtension::Lines() const {
  QStringList list;
  list.reserve(Count());
  // In stored order, not table order: item 2 with the text < gives "2=<".
  for (const TLine& l : FLines) list.append(QString::number(l.Item) + QLatin1Char('=') + l.Text);
  return list;
}

void TMEMClass_MesValueExtension::SetDateItem(qint32 Index, double V) {
  // The format has to stay one that GetExtensionValueDate can parse, since only the text is kept.
  SetExtensionValue(Index, StrFormatDateDMY(V));
}

void TMEMClass_MesValueExtension::SetDateTimeItem(qint32 Index, double V) {
  SetExtensionValue(Index, StrFormatDateTimeFull(V));
}

bool TMEMClass_MesValueExtension::HasData() const {
  // The integer items are tested by value here because the loop below passes over them: a stored
  // "0" is text but counts as no data.
  if (MesMethod() > 0 || QualiFlag() != 0) return true;
  for (const TMesValueExtensionType& T : MesValueExtensionTypes) {
    const QString text = GetExtensionValue(T.MVExt_Value);
    if (text.isEmpty()) continue;
    if (T.MVExt_Read == mvert_date) {
      // A date counts only when it parses to something other than 0, so text alone is not enough.
      if (StrParseDateDMY(text) != 0.0) return true;
    } else if (T.MVExt_Read == mvert_datetime) {
      // A summary must not fail on a damaged stamp: it counts like an invalid date.
      try {
        if (StrParseDateTimeDMY(text) != 0.0) return true;
      } catch (const EVardokError&) {
      }
    } else if (T.MVExt_Read != mvert_integer) {
      // String and float items count as soon as they have text; a float of "0" is therefore data.
      return true;
    }
  }
  return false;
}

QString TMEMClass_MesValueExtension::MesCondText() const {
  const QString cond = MesCond();
  if (!StrIsInt(cond)) return QString();
  const qint32 code = StrParseInt(cond);
  // Guards the array access below: codes 1 to 5 map to indexes 0 to 4, so code 2 takes message
  // 6068. Other codes have no text.
  if (code < 1 || code > 5) return QString();
  return GetMsgText(kMesCondMessages[code - 1]);
}

// One "NAME: text" line for each item with text, in table order, so the order in which items were
// set has no influence.
QString TMEMClass_MesValueExtension::GetExtMesValText() const {
  QString out;
  for (const TMesValueExtensionType& T : MesValueExtensionTypes) {
    const QString text = GetExtensionValue(T.MVExt_Value);
    if (text.isEmpty()) continue;
    if (!out.isEmpty()) out += QLatin1String("\r\n");
    out += QString::fromUtf16(T.MVExt_Type) + QLatin1String(": ") + text;
  }
  return out;
}

qint32 TMEMClass_MesValueExtension::HashCode() const {
  // Built on the summary text, so a change to its format, its separators or the table order
  // changes the hash too.
  return static_cast<qint32>(StrHashCode(GetExtMesValText()));
}

// ---- TVClass_MesValueExtension ------------------------------------------------------------

void TVClass_MesValueExtension::InitProperties() {
  inherited::InitProperties();
  for (const TMesValueExtensionType& T : MesValueExtensionTypes) {
    // The property types have to match those in the class registration above. Float items fall to
    // the string branch, as their text is kept unconverted.
    if (T.MVExt_Read == mvert_integer)
      InitProperty<TV_PropertyInt32>(T.MVExt_Value);
    else if (IsDateItem(T))
      InitProperty<TV_PropertyDateTime>(T.MVExt_Value);
    else
      InitProperty<TV_PropertyString>(T.MVExt_Value);
  }
}

// Walks the whole table, so an item without text also overwrites its property and no value of an
// earlier assignment survives.
void TVClass_MesValueExtension::AssignMEM2ClassItems(const TMEMClass_MesValueExtension& MEMItems) {
  for (const TMesValueExtensionType& T : MesValueExtensionTypes) {
    const qint32 n = T.MVExt_Value;
    switch (T.MVExt_Read) {
      case mvert_integer: SetPVInt32(n, MEMItems.GetExtensionValueInt(n)); break;
      case mvert_date: SetPVTDateTime(n, MEMItems.GetExtensionValueDate(n)); break;
      case mvert_datetime: SetPVTDateTime(n, MEMItems.GetExtensionValueDateTime(n)); break;
      default: SetPVString(n, MEMItems.GetExtensionValue(n)); break;
    }
  }
}

void TVClass_MesValueExtension::AssignClass2MEMItems(TMEMClass_MesValueExtension& MEMItems) const {
  for (const TMesValueExtensionType& T : MesValueExtensionTypes) {
    const qint32 n = T.MVExt_Value;
    switch (T.MVExt_Read) {
      // A property of 0 becomes the text "0", which GetExtMesValText lists but HasData does not
      // count.
      case mvert_integer: MEMItems.SetExtensionValue(n, QString::number(GetPVInt32(n))); break;
      case mvert_date: MEMItems.SetExtensionValue(n, StrFormatDateDMY(GetPVTDateTime(n))); break;
      case mvert_datetime:
        MEMItems.SetExtensionValue(n, StrFormatDateTimeFull(GetPVTDateTime(n)));
        break;
      default: MEMItems.SetExtensionValue(n, GetPVString(n)); break;
    }
  }
}

// ---- Row operations on extensions ---------------------------------------------------------

TMEMClass_MesValueExtension* TVClass_Record::GetValueExtRead(qint32 FieldIndex) const {
  TMEMClass_RecordValue* v = FindValue(FieldIndex);
  // Leaves the value untouched: null means either no value in the field or a value without an
  // extension.
  return v ? v->MesValExt.get() : nullptr;
}

TMEMClass_MesValueExtension* TVClass_Record::GetValueExtWrite(qint32 FieldIndex) {
  TMEMClass_RecordValue* v = FindValue(FieldIndex);
  // Gives the value an extension if it lacks one, so code that only looks should use
  // GetValueExtRead; null means the field has no value.
  return v ? v->MesValueExtensionNeed() : nullptr;
}

void TVClass_Record::ValueExtClear(qint32 FieldIndex) {
  if (TMEMClass_RecordValue* v = FindValue(FieldIndex)) v->MesValueExtensionClear();
}

bool TVClass_Record::MES_IsLabCreated(qint32 FieldIndex) const {
  const TExt* ext = GetValueExtRead(FieldIndex);
  // The creating user's name is the mark: without an extension or with an empty name the answer is
  // false.
  return ext && !ext->CreateUser().isEmpty();
}

qint32 TVClass_Record::MES_ValueCondition(qint32 FieldIndex) const {
  const TExt* ext = GetValueExtRead(FieldIndex);
  // 0 lies outside the codes 1 to 5 and tells a value without an extension apart from one with a
  // condition.
  return ext ? StrParseInt(ext->MesCond()) : 0;
}

qint32 TVClass_Record::MES_LowestValueCondition() const {
  // Starts above the valid codes so that the first condition found replaces it.
  qint32 lowest = 99;
  for (const auto& v : MEMValues) {
    if (!v->MesValExt) continue;
    const QString cond = v->MesValExt->MesCond();
    if (!StrIsInt(cond)) continue;
    lowest = std::min(lowest, StrParseInt(cond));
  }
  // Conditions 3 and 5 give 3; with no numeric condition in the record the result is 1.
  return lowest < 99 ? lowest : 1;
}

void TVClass_Record::MES_ValueSetEditInfo(qint32 FieldIndex) {
  TExt* ext = GetValueExtWrite(FieldIndex);
  // A field without a value gets no stamp.
  if (!ext) return;
  ext->SetEditDate(NowValue());
  ext->SetEditUser(StrLeftCharacters(CurrentUserName(), kMaxUserNameLength));
  // An edit sets the condition to 2 whatever it was before, 5 included.
  ext->SetMesCond(QString::number(kCondInProgress));
}

// Applies one condition to the listed fields from ParameterStart on that have a value. The result
// is true when at least one code really changed.
bool TVClass_Record::MES_SetValueCondition(const QList<qint32>& Fields, qint32 ParameterStart,
                                           qint32 Condition) {
  const QString code = QString::number(Condition);
  bool changed = false;
  for (qint32 field : Fields) {
    if (field < ParameterStart) continue;
    TMEMClass_RecordValue* v = FindValue(field);
    if (!v) continue;
    // A measurement that was not made takes only the conditions below 2 and 5.
    if (IsNotMadeCode(v->Value.Text()) && Condition >= kCondInProgress && Condition != kCondInvoiced)
      continue;
    TExt* ext = v->MesValueExtensionNeed();
    // Writing only on a difference keeps a repeated call from reporting a change.
    if (!StrSameTextAscii(ext->MesCond(), code)) {
      ext->SetMesCond(code);
      changed = true;
    }
  }
  return changed;
}

bool TVClass_Record::MES_SetValueCondition(const TVClass_IDList* Fields, qint32 ParameterStart,
                                           qint32 Condition) {
  // Without a list nothing is changed; otherwise the IDs are copied and the overload above applies
  // the rules.
  if (!Fields) return false;
  QList<qint32> fields;
  fields.reserve(Fields->Count());
  for (qint32 i = 0; i < Fields->Count(); ++i) fields.append(Fields->GetID(i));
  return MES_SetValueCondition(fields, ParameterStart, Condition);
}

// Chooses a frame colour from the number and its sign item; on false AColor is left as the caller
// set it.
bool TVClass_Record::MES_EditFrameColor(const TVClass_FieldDef* FieldDef, qint32 FieldIndex,
                                        quint32& AColor) const {
  const TMEMClass_RecordValue* v = FindValue(FieldIndex);
  if (!v) return false;
  bool ok = false;
  const double number = StrParseFloatOk(v->Value.Text(), ok);
  // Text that is no number gets no colour, even if its sign item is < or >.
  if (!ok) return false;
  const bool negativeAllowed = FieldDef && FieldDef->MesParamNegativeAllowed();
  // Comes before the sign test, so a forbidden negative is blue even with the sign >. With
  // negatives not allowed, -0.5 turns blue, while -77 goes on to the sign test.
  if (CompareReals(number, 0.0) < 0 && !negativeAllowed && CompareReals(number, -77.0) != 0) {
    AColor = kColorBlue;
    return true;
  }
  if (v->MesValExt) {
    const QString mesChar = v->MesValExt->MesChar();
    if (mesChar == u"<") {
      AColor = kColorBlue;
      return true;
    }
    if (mesChar == u">") {
      AColor = kColorMagenta;
      return true;
    }
  }
  return false;
}

// Notes in each value's comment how it differs from OriginalRecord. It walks the values of this
// record, so one present only in the original leaves no note; without an original each value
// handled counts as inserted.
void TVClass_Record::MES_ChangeProtocol(const TVClass_Record* OriginalRecord,
                                        const QString& UserName) {
  QString now;
  // Formatted once before the loop, so all notes of one call carry the same time.
  TryFormatDateTimePattern(QStringLiteral("c"), NowValue(), *DateFormatSettings(), now);
  const TVClass_FieldDefs* defs = GetFieldDefs();
  if (!defs) return;
  for (const auto& v : MEMValues) {
    const qint32 field = v->FieldIndex();
    // Needed before the lookup, as a value may have a field index beyond the definitions.
    if (field >= defs->Count()) continue;
    const TVClass_FieldDef* def = defs->FieldDef(field);
    if (!def || def->WithoutChangeProtocol()) continue;
    const TMEMClass_RecordValue* original =
        OriginalRecord ? OriginalRecord->FindValue(field) : nullptr;
    // The insertion note becomes the whole comment, whereas a replacement note is added below what
    // is already there.
    if (!original) {
      v->MesValueExtensionNeed()->SetMesComment(
          GetMsgTextFmt(kInsertedMsg, {v->Value.Text(), UserName, now}));
    } else if (!StrSameTextAscii(original->Value.Text(), v->Value.Text())) {
      // For 1.2 changed to 1.5 the message receives 1.2, 1.5, the user and the time; the order
      // must match the placeholders.
      const QString note = GetMsgTextFmt(kReplacedMsg, {original->Value.Text(), v->Value.Text(), UserName, now});
      TExt* ext = v->MesValueExtensionNeed();
      const QString comment = ext->MesComment();
      ext->SetMesComment(comment.isEmpty() ? note : comment + QLatin1String("\r\n") + note);
    }
  }
}
