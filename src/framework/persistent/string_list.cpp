/*
 * Keeps a list of texts as string property items of a persistent object and offers it as a plain
 * list, as name=value lines, as conditions and as registry entries. Access to an item's text goes
 * through StringItem, which checks the index, and new lines enter through AtInsertString. Lookups
 * rest on FindString for whole texts and IndexOfName for the part before "=", both giving the
 * first match or -1. Bulk reads work on the copied list from Strings, and SetItems frees the old
 * items before it adds new ones. Lookups that ignore case fold ASCII letters only, while
 * conditions and GetItems fold by the user's locale.
 */
#include "framework/persistent/string_list.h"

#include "core/collections.h"
#include "core/messages.h"
#include "core/name_value_lists.h"
#include "core/text_primitives.h"
#include "core/user_registry.h"

VARDOK_IMPLEMENT_CLASS(TVClass_StringList, TV_Vardok, 236, {0, "Strings", "TV_PropertyString"})

namespace {

constexpr quint16 kObjectTypeClassID = 818;
constexpr qint32 kTablesImageIndex = 476;  // PR_TablesRef

// The text after the first "=", empty without one.
QString ValueAfterEquals(const QString& line) {
  // The first "=" alone divides the line, so "A=B=C" gives "B=C" and "A=" gives an empty text.
  const qsizetype eq = line.indexOf(u'=');
  return eq < 0 ? QString() : line.mid(eq + 1);
}

// A string list's default comparison: case ignored by the user's locale.
bool SameTextLocale(const QString& a, const QString& b) {
  return StrUpperLocale(a) == StrUpperLocale(b);
}

bool ContainsTextLocale(const QStringList& list, const QString& text) {
  const QString upper = StrUpperLocale(text);
  for (const QString& s : list)
    if (StrUpperLocale(s) == upper) return true;
  return false;
}

}  // namespace

void TVClass_StringList::InitProperties() {
  inherited::InitProperties();
  // Names the item class of this collection; GetCollectionClassInfo must name the same one, since
  // StringItem casts every item to it without a check.
  InitPropertyCollection(TV_PropertyString::StaticClass());
}

void TVClass_StringList::GetCollectionClassInfo(TCollectionOptions& CollectionOptions) const {
  inherited::GetCollectionClassInfo(CollectionOptions);
  CollectionOptions.PropertyClass = TV_PropertyString::StaticClass();
}

bool TVClass_StringList::ParentIsObjectType() const {
  // A list without a parent counts as not being under an object type.
  return ParentVardok && ParentVardok->ClassType()->ClassID == kObjectTypeClassID;
}

QString TVClass_StringList::GetUserClassName() const {
  return ParentIsObjectType() ? GetMsgText(1946) : QString();
}

qint32 TVClass_StringList::GetImageIndex() const {
  return ParentIsObjectType() ? kTablesImageIndex : 0;
}

void TVClass_StringList::ListViewUI_AddClasses(TV_Vardok* ListViewClasses) {
  for (const auto& item : TV_Vardok::Items()) ListViewClasses->AddToCollector(item.get());
}

TV_PropertyString* TVClass_StringList::StringItem(qint32 Index) const {
  // The range check comes before At and the cast, so -1 from a failed lookup ends in the list
  // error.
  if (Index < 0 || Index >= Count()) RaiseListIndexError(Index, Count());
  // Only string items are ever declared or added here.
  return static_cast<TV_PropertyString*>(At(Index));
}

QStringList TVClass_StringList::Strings() const {
  QStringList lines;
  lines.reserve(Count());
  for (qint32 i = 0; i < Count(); ++i) lines.append(StringItem(i)->Value());
  return lines;
}

QString TVClass_StringList::Text() const { return StrListGetText(Strings()); }

void TVClass_StringList::SetText(const QString& AText) {
  QStringList lines;
  StrListSetText(lines, AText);
  SetItems(lines);
}

void TVClass_StringList::AddString(const QString& Value) { AtInsertString(-1, Value); }

void TVClass_StringList::AtInsertString(qint32 Idx, const QString& Value) {
  auto* item = static_cast<TV_PropertyString*>(
      AddPropertyCollectionItem(TV_PropertyString::StaticClass(), Idx));
  item->SetValue(Value);
}

QString TVClass_StringList::GetString(qint32 Index) const { return StringItem(Index)->Value(); }

void TVClass_StringList::SetString(qint32 Index, const QString& Value) {
  StringItem(Index)->SetValue(Value);
}

qint32 TVClass_StringList::FindString(const QString& Value, bool IgnoreCase) const {
  for (qint32 i = 0; i < Count(); ++i) {
    const QString& s = StringItem(i)->Value();
    if (IgnoreCase ? StrSameTextAscii(s, Value) : s == Value) return i;
  }
  return -1;
}

void TVClass_StringList::DeleteString(const QString& Value, bool IgnoreCase) {
  const qint32 i = FindString(Value, IgnoreCase);
  // One call frees the first match only; further equal lines stay.
  if (i >= 0) AtFree(i);
}

bool TVClass_StringList::HasString(const QString& Value, bool IgnoreCase) const {
  return FindString(Value, IgnoreCase) >= 0;
}

qint32 TVClass_StringList::IndexOfString(const QString& Value, bool IgnoreCase) const {
  return FindString(Value, IgnoreCase);
}

void TVClass_StringList::ReplaceString(const QString& AOldValue, const QString& ANewValue,
                                       bool IgnoreCase) {
  const qint32 i = FindString(AOldValue, IgnoreCase);
  if (i >= 0) StringItem(i)->SetValue(ANewValue);
}

qint32 TVClass_StringList::IndexOfName(const QString& Name) const {
  for (qint32 i = 0; i < Count(); ++i) {
    const QString& s = StringItem(i)->Value();
    const qsizetype eq = s.indexOf(u'=');
    // Lines without "=" never match, even when the whole line equals Name. A line "=x" has the
    // empty name.
    if (eq >= 0 && StrSameTextAscii(QStringView(s).left(eq), Name)) return i;
  }
  return -1;
}

QString TVClass_StringList::GetValue(const QString& Name) const {
  const qint32 i = IndexOfName(Name);
  return i < 0 ? QString() : ValueAfterEquals(StringItem(i)->Value());
}

void TVClass_StringList::SetValue(const QString& Name, const QString& Value) {
  const qint32 i = IndexOfName(Name);
  if (Value.isEmpty()) {
    // An empty value is not stored as "Name=": the line goes, and GetValue then gives an empty
    // text, unless a later line has the same name.
    if (i >= 0) AtFree(i);
    return;
  }
  const QString line = Name + u'=' + Value;
  if (i >= 0)
    StringItem(i)->SetValue(line);
  else
    AddString(line);
}

qint32 TVClass_StringList::GetConditionList(const QString& ConditionType, QStringList& List) const {
  const QString type = StrUpperLocale(ConditionType);
  for (const QString& s : Strings())
    if (StrUpperLocale(s).startsWith(type)) List.append(ValueAfterEquals(s));
  return static_cast<qint32>(List.size());
}

bool TVClass_StringList::ConditionOR(const QString& ConditionType, const QString& AValue) const {
  QStringList values;
  // A count of 0 means nothing restricts this type. The fresh list matters, because the count
  // covers whatever List held before the call.
  if (GetConditionList(ConditionType, values) == 0) return true;
  for (const QString& v : values)
    if (SameTextLocale(v, AValue)) return true;
  return false;
}

bool TVClass_StringList::ConditionContains(const QString& ConditionType,
                                           const QString& AValue) const {
  QStringList values;
  if (GetConditionList(ConditionType, values) == 0) return true;
  const QString upperValue = StrUpperLocale(AValue);
  for (const QString& v : values) {
    bool found = false;
    // Parts are alternatives and lines are joined by "and". With the lines "T=ab,cd" and "T=x",
    // the value "1ABX" passes: "ab" serves the first line and "x" the second. "1AB" fails at the
    // second.
    for (const QString& part : v.split(u',')) {
      // Every text contains the empty one, so without this test a stray comma as in "ab," would
      // let any value pass.
      if (!part.isEmpty() && upperValue.contains(StrUpperLocale(part))) {
        found = true;
        break;
      }
    }
    if (!found) return false;
  }
  return true;
}

void TVClass_StringList::GetItems(QStringList& Items, bool IgnoreDuplicates) const {
  // Items grows during the loop, so repeats among this list's own lines are skipped as well as
  // those the caller brought.
  for (const QString& s : Strings())
    if (!IgnoreDuplicates || !ContainsTextLocale(Items, s)) Items.append(s);
}

void TVClass_StringList::SetItems(const QStringList& Items) {
  FreeAll();
  AddItems(Items);
}

void TVClass_StringList::AddItems(const QStringList& Items) { AddItems(Items, false); }

void TVClass_StringList::AddItems(const QStringList& AItems, bool ANoDuplicate) {
  // HasString sees the lines added so far, so a text that occurs twice in AItems is added once.
  for (const QString& s : AItems)
    if (!ANoDuplicate || !HasString(s, false)) AddString(s);
}

void TVClass_StringList::GetParamList(QStringList& List) const {
  for (const QString& s : Strings()) {
    const qsizetype eq = s.indexOf(u'=');
    // Above 0 rather than from 0 on: a line "=x" has no name to list.
    if (eq > 0) List.append(s.left(eq));
  }
}

void TVClass_StringList::REGWriteStrings(const QString& Path, const QString& Section) const {
  // The prefix "E" must be the same as in REGReadStrings, or the stored lines are not found again.
  RegWriteStringList(Path, Section, QStringLiteral("E"), Strings());
}

void TVClass_StringList::REGReadStrings(const QString& Path, const QString& Section) {
  QStringList lines;
  RegReadStringList(Path, Section, QStringLiteral("E"), lines, 100);
  SetItems(lines);
}
