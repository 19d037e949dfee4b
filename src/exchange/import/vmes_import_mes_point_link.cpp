/*
 * Pairs the texts by which an import source names its points with the INVIDs of offered measuring
 * points, and answers which INVID a source text leads to. Validity rests on three things that must
 * agree: the in-memory dictionary made by SetupMesPoints, the texts gathered by
 * SetupDataSourceItems, and the link table itself. AddLink and ImportLinks write links without
 * testing them; IsValidLink and GetINVID test against the dictionary when asked. Dictionary and
 * source texts must therefore be set up before AutoLink or DeleteInvalid runs. The dictionary is
 * looked up globally under one fixed descriptor, so it is not private to an instance.
 */
#include "exchange/import/vmes_import_mes_point_link.h"

#include <algorithm>

#include "core/messages.h"
#include "core/text_primitives.h"
#include "data/databases/database.h"
#include "exchange/import/vmes_import_link_table.h"
#include "model/dictionaries/dictionary.h"
#include "framework/persistent/tv_property.h"
#include "model/objecttypes/dictionary_registration.h"
#include "model/tables/field_def.h"
#include "model/tables/field_defs.h"
#include "model/tables/record.h"
#include "model/tables/table.h"

// The numbers are the property indexes used by InitProperties, LinkItems and the accessors in the
// header, so they have to change together.
VARDOK_IMPLEMENT_CLASS(TVClass_VMesImportMesPointLink, TV_Vardok, 1156,
                       {1, "LinkField", "TV_PropertyString"},
                       {2, "LinkItems", "TVClass_Table"},
                       {3, "GenDataField", "TV_PropertyString"})

namespace {

constexpr qint32 kLinkInvid = 0;
constexpr qint32 kLinkSource = 1;
// AfterInitProperties defines only two fields, so this value has no column of its own and is
// reached by index alone.
constexpr qint32 kLinkObjectType = 2;

// Looked up anew on each call, because SetupMesPoints can create the dictionary at any time. Null
// without a registration, so callers test the result.
TVClass_Dictionary* OfferedMesPoints() {
  if (!VardokDictionaryRegistration) return nullptr;
  return VardokDictionaryRegistration->GetDictionaryByDescriptor(TVClass_VMesImportMesPointLink::MesPointDictionary());
}

bool IsOfferedCode(const TVClass_Dictionary* ADictionary, const QString& ACode) {
  return ADictionary && !ACode.isEmpty() && ADictionary->Codes()->SEARCH_SearchCode(ACode, false);
}

// One single quote off each end of a source text.
QString StripOneQuote(QString AText) {
  // Each end is handled by itself, so an unpaired quote goes too: 'MW 1' gives MW 1, and ''A'
  // gives 'A. A text of one quote is empty after this line, and the next test then fails.
  if (AText.startsWith(QLatin1Char('\''))) AText.remove(0, 1);
  if (AText.endsWith(QLatin1Char('\''))) AText.chop(1);
  return AText;
}

}  // namespace

QString TVClass_VMesImportMesPointLink::MesPointDictionary() { return QStringLiteral("%IMDIMD"); }

void TVClass_VMesImportMesPointLink::InitProperties() {
  inherited::InitProperties();
  InitProperty<TV_PropertyString>(1);
  InitVardokClass<TVClass_Table>(2);
  if (InitProperty<TV_PropertyString>(3)) SetGenDataField(QStringLiteral("LONGNAME"));
}

void TVClass_VMesImportMesPointLink::CreateRuntimeData() {
  inherited::CreateRuntimeData();
  DataSourceItems.clear();
  INVIDs.clear();
}

void TVClass_VMesImportMesPointLink::FreeRuntimeData() {
  DataSourceItems.clear();
  INVIDs.clear();
  inherited::FreeRuntimeData();
}

void TVClass_VMesImportMesPointLink::AfterInitProperties() {
  inherited::AfterInitProperties();
  TVClass_FieldDefs* defs = LinkItems()->FieldDefs();
  // Definitions that came with stored data must go first. Otherwise the two new ones would be
  // appended behind them, and indexes 0 and 1, used by the link constants and SetupColumnWidths,
  // would meet other fields.
  defs->FreeAll();
  TVClass_FieldDef* point = defs->AddTextFieldDef(QStringLiteral("$%MESPOINTLINK"), 50, GetMsgText(6681));
  point->SetField_Dic(MesPointDictionary());
  point->SetDictionaryCodeToDB(true);
  TVClass_FieldDef* source = defs->AddTextFieldDef(QStringLiteral("$%MESPOINTLINKSOURCE"), 250, GetMsgText(3141));
  source->SetField_Fmt(QStringLiteral("50"));
}

QString TVClass_VMesImportMesPointLink::GetUserClassName() const { return GetMsgText(6509); }

TVClass_Table* TVClass_VMesImportMesPointLink::LinkItems() const { return GetObjectAs<TVClass_Table>(2); }

// The lower bound is either an equal text or the place where the new one keeps the order. With
// "b1" and "B3" present, "B1" is dropped and "B2" goes between them. The first spelling stays.
void TVClass_VMesImportMesPointLink::AddDataSourceItem(const QString& AText) {
  const auto less = [](const QString& A, const QString& B) { return A.compare(B, Qt::CaseInsensitive) < 0; };
  const auto it = std::lower_bound(DataSourceItems.begin(), DataSourceItems.end(), AText, less);
  if (it != DataSourceItems.end() && it->compare(AText, Qt::CaseInsensitive) == 0) return;
  DataSourceItems.insert(it, AText);
}

// The binary search needs the same case-ignoring order as AddDataSourceItem. The text is not
// trimmed here, while SetupDataSourceItems stores trimmed texts.
bool TVClass_VMesImportMesPointLink::HasDataSourceItem(const QString& AText) const {
  const auto less = [](const QString& A, const QString& B) { return A.compare(B, Qt::CaseInsensitive) < 0; };
  const auto it = std::lower_bound(DataSourceItems.begin(), DataSourceItems.end(), AText, less);
  return it != DataSourceItems.end() && it->compare(AText, Qt::CaseInsensitive) == 0;
}

void TVClass_VMesImportMesPointLink::SetupMesPoints(const QStringList& MesPointNames) {
  if (MesPointNames.isEmpty()) return;
  INVIDs.clear();
  // Takes the part before the first tab, or the whole line if it has none: "P1<tab>Well 1" gives
  // "P1".
  for (const QString& line : MesPointNames) INVIDs.append(line.section(QLatin1Char('\t'), 0, 0));
  if (VardokDictionaryRegistration)
    VardokDictionaryRegistration->CreateInMemDic(MesPointDictionary(), MesPointDictionary(), 0, &MesPointNames);
  SetupColumnWidths();
}

// Shares a total width of 75 between the columns by the longest display name, with 37 as the least
// width for the source. A longest name of 20 gives 20 and 55, 38 gives 38 and 37, and 50 would
// leave only 25, so both become 37. Without any display name the formats stay as they are.
void TVClass_VMesImportMesPointLink::SetupColumnWidths() {
  const TVClass_Dictionary* dic = OfferedMesPoints();
  if (!dic) return;
  qint32 longest = 0;
  for (qint32 i = 0; i < dic->Codes()->Count(); ++i)
    longest = std::max(longest, static_cast<qint32>(dic->Codes()->Code(i)->DefaultLong().size()));
  if (longest <= 0) return;
  qint32 pointWidth = longest;
  qint32 sourceWidth = 75 - longest;
  if (sourceWidth < 37) pointWidth = sourceWidth = 37;
  TVClass_FieldDefs* defs = LinkItems()->FieldDefs();
  defs->FieldDef(0)->SetField_Fmt(QString::number(pointWidth));
  defs->FieldDef(1)->SetField_Fmt(QString::number(sourceWidth));
}

void TVClass_VMesImportMesPointLink::SetupDataSourceItems(const TVClass_Table* ImportData) {
  DataSourceItems.clear();
  if (!ImportData) return;
  const qint32 column = ImportData->FindFieldIndex(LinkField());
  // SetLinkField has to come before this. Without a link field or a matching column the list stays
  // empty, and no link counts as valid.
  if (column < 0 || LinkField().isEmpty()) return;
  for (qint32 r = 0; r < ImportData->GetRecordCount(); ++r) {
    const QString text = StrTrimBlanks(ImportData->GetRecord(r)->GetValue(column));
    if (!text.isEmpty()) AddDataSourceItem(text);
  }
}

// Neither duplicates nor unknown points are refused. GetINVID and GetMesPointObjectDescriptor stop
// at the first match, so a later duplicate has no effect there.
void TVClass_VMesImportMesPointLink::AddLink(const QString& MesPointVardok, const QString& MesPointDataSource) {
  TVClass_Record* link = LinkItems()->AppendRecord();
  link->SetValue(kLinkInvid, MesPointVardok);
  link->SetValue(kLinkSource, MesPointDataSource);
}

QString TVClass_VMesImportMesPointLink::ImportLinks(const QStringList& Links, bool VardokLeft) {
  QString result;
  // The answer is the raw left part, with its quotes, whichever side holds the INVID. It is empty
  // if the first line has no "=", even when later lines do.
  if (!Links.isEmpty() && Links.first().contains(QLatin1Char('='))) result = Links.first().section(QLatin1Char('='), 0, 0);
  LinkItems()->ClearRecords();
  for (const QString& line : Links) {
    // Only the first "=" splits the line: with the INVID on the left, "P1=a=b" links P1 to the
    // text "a=b". Lines without "=" or with an empty side are skipped.
    const qsizetype eq = line.indexOf(QLatin1Char('='));
    if (eq < 0) continue;
    const QString left = line.left(eq);
    const QString right = line.mid(eq + 1);
    const QString invid = VardokLeft ? left : right;
    const QString source = StripOneQuote(VardokLeft ? right : left);
    if (!invid.isEmpty() && !source.isEmpty()) AddLink(invid, source);
  }
  return result;
}

bool TVClass_VMesImportMesPointLink::IsValidLink(const TVClass_Record* GRecord) const {
  return GRecord && IsOfferedCode(OfferedMesPoints(), GRecord->GetValue(kLinkInvid)) &&
         HasDataSourceItem(GRecord->GetValue(kLinkSource));
}

// If the dictionary or the source texts have not been set up, no link passes the test and the
// whole table is emptied.
bool TVClass_VMesImportMesPointLink::DeleteInvalid() {
  return VMesImportDeleteLinks(*LinkItems(), [this](const TVClass_Record* ALink) { return IsValidLink(ALink); });
}

// INVIDs are compared exactly, source texts in HasMesPointDataSource without regard to case.
bool TVClass_VMesImportMesPointLink::HasMesPointVardok(const QString& AINVID) const {
  const TVClass_Table* links = LinkItems();
  for (qint32 r = 0; r < links->GetRecordCount(); ++r)
    if (links->GetRecord(r)->GetValue(kLinkInvid) == AINVID) return true;
  return false;
}

bool TVClass_VMesImportMesPointLink::HasMesPointDataSource(const QString& ASource) const {
  const TVClass_Table* links = LinkItems();
  for (qint32 r = 0; r < links->GetRecordCount(); ++r)
    if (links->GetRecord(r)->GetValue(kLinkSource).compare(ASource, Qt::CaseInsensitive) == 0) return true;
  return false;
}

QString TVClass_VMesImportMesPointLink::GetINVID(const QString& ASource) const {
  const TVClass_Dictionary* dic = OfferedMesPoints();
  if (!dic) return QString();
  const QString text = StrTrimBlanks(ASource);
  const TVClass_Table* links = LinkItems();
  for (qint32 r = 0; r < links->GetRecordCount(); ++r) {
    const TVClass_Record* link = links->GetRecord(r);
    if (link->GetValue(kLinkSource).compare(text, Qt::CaseInsensitive) != 0) continue;
    const QString invid = link->GetValue(kLinkInvid);
    // The first link with this text decides. If its point is no longer offered the answer is
    // empty, and later links are not tried.
    return IsOfferedCode(dic, invid) ? invid : QString();
  }
  return QString();
}

// Goes through the points in dictionary order; each one without a link takes the first free source
// text that equals its code or its display name. Existing links are kept, so invalid ones block
// their point and text until DeleteInvalid removes them.
bool TVClass_VMesImportMesPointLink::AutoLink() {
  const TVClass_Dictionary* dic = OfferedMesPoints();
  if (!dic) return false;
  // A copy, so that used texts can be taken out while DataSourceItems stays complete for
  // IsValidLink.
  QStringList candidates = DataSourceItems;
  bool added = false;
  for (qint32 i = 0; i < dic->Codes()->Count(); ++i) {
    const TVClass_DictionaryCode* code = dic->Codes()->Code(i);
    if (HasMesPointVardok(code->Code())) continue;
    for (qsizetype c = 0; c < candidates.size(); ++c) {
      const QString& item = candidates.at(c);
      if (HasMesPointDataSource(item)) continue;
      if (item.compare(code->Code(), Qt::CaseInsensitive) == 0 ||
          item.compare(code->DefaultLong(), Qt::CaseInsensitive) == 0) {
        // The link must be added before the removal, because item refers into candidates and is no
        // longer valid afterwards. The break then leaves the loop before it is used again.
        AddLink(code->Code(), item);
        candidates.removeAt(c);
        added = true;
        break;
      }
    }
  }
  return added;
}

void TVClass_VMesImportMesPointLink::PrepareAddedLinks(const QString& ALinkField) {
  SetLinkField(ALinkField);
  const TVClass_Table* links = LinkItems();
  QStringList points;
  for (qint32 r = 0; r < links->GetRecordCount(); ++r) {
    const TVClass_Record* link = links->GetRecord(r);
    AddDataSourceItem(link->GetValue(kLinkSource));
    // No display name is known here, so the INVID stands in both parts of the line. With no links
    // the list stays empty and SetupMesPoints keeps the former dictionary.
    points.append(link->GetValue(kLinkInvid) + QLatin1Char('\t') + link->GetValue(kLinkInvid));
  }
  SetupMesPoints(points);
}

QString TVClass_VMesImportMesPointLink::GetMesPointObjectDescriptor(TVClass_Database* ADatabase,
                                                                   const QString& AINVID) {
  TVClass_Table* links = LinkItems();
  for (qint32 r = 0; r < links->GetRecordCount(); ++r) {
    TVClass_Record* link = links->GetRecord(r);
    if (link->GetValue(kLinkInvid) != AINVID) continue;
    QString descriptor = link->GetValue(kLinkObjectType);
    if (!descriptor.isEmpty() || !ADatabase || AINVID.size() < 10) return descriptor;
    bool ok = false;
    // Characters 6 to 9 hold the number and the first six go to the database as text: "ABCDEF0042"
    // asks for "ABCDEF" and 42. The length test above keeps the iterators in range.
    const qint32 number = AINVID.mid(6, 4).toInt(&ok);
    // toInt alone would also accept a sign or blanks, such as "+042", so all four characters must
    // be digits.
    const bool digits = std::all_of(AINVID.begin() + 6, AINVID.begin() + 10, [](QChar c) { return c.isDigit(); });
    if (!ok || !digits || number == 0) return descriptor;
    descriptor = ADatabase->OBJECT_GetObjectTypeDesc(AINVID.left(6), number);
    // Kept in the link for the next call. An empty answer does not count as cached and leads to a
    // new query.
    link->SetValue(kLinkObjectType, descriptor);
    return descriptor;
  }
  return QString();
}
