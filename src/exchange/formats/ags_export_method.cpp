/*
 * Writes the objects of an executed query as AGS files, either all in one file or one file per
 * object. Execute takes over the automation parameters, ExportToAGS fetches the query and reports
 * the outcome, and ExportQueryToAGS does the passes. Each pass settles the LOCA_IDs and the
 * coordinate system first, then writes TRAN and the configuration's layouts in their listed order,
 * and saves the file. Rows go through PrepareAGSRows before AGSLine turns them into text, and what
 * had to be changed is gathered in a protocol that becomes the closing warning.
 */
#include "exchange/formats/ags_export_method.h"

#include <QFileInfo>
#include <QRegularExpression>
#include <QSet>
#include <QSaveFile>
#include <QtGlobal>
#include <algorithm>
#include <cmath>

#include "core/ags_lines.h"
#include "framework/config/main_ini.h"
#include "framework/config/vardok_config.h"
#include "core/date_format_settings.h"
#include "core/date_text.h"
#include "core/file_utils.h"
#include "core/messages.h"
#include "core/name_value_lists.h"
#include "core/number_text.h"
#include "core/process_values.h"
#include "core/user_registry.h"
#include "core/vardok_error.h"
#include "data/databases/database.h"
#include "data/objects/persistence/dbdata_object.h"
#include "data/objects/persistence/object_database.h"
#include "data/objects/vardok_object.h"
#include "data/objects/water_level_fields.h"
#include "data/queries/query.h"
#include "data/queries/query_result.h"
#include "data/databases/project_params.h"
#include "exchange/formats/ags_codes.h"
#include "exchange/formats/ags_coordinates.h"
#include "exchange/formats/ags_default_configuration.h"
#include "exchange/formats/ags_dictionary.h"
#include "exchange/formats/ags_water_levels.h"
#include "objectmanager/publication_node_access.h"
#include "graphics/document/graphic.h"
#include "graphics/document/layout_lists.h"
#include "graphics/elements/quick_view_config.h"
#include "model/database/progress_action.h"
#include "model/dictionaries/dictionary.h"
#include "model/dictionaries/id_list.h"
#include "model/grounddescriptions/ags_export_filter.h"
#include "model/grounddescriptions/ugl_ground_description.h"
#include "model/objecttypes/dictionary_registration.h"
#include "model/tables/field_defs.h"
#include "model/tables/record.h"
#include "model/tables/table.h"
#include "model/tables/table_description.h"
#include "model/tables/table_structure.h"

VARDOK_IMPLEMENT_CLASS(TVClass_PublicationMethodExportAGS, TVClass_PublicationMethod, 1273)

namespace {
const QString kRegKey = QStringLiteral("ChildWindows\\");
const QString kRegSection = QStringLiteral("AGSExport");
const QString kReportName = QStringLiteral("AGSExport");
const QString kVersionDictionary = QStringLiteral("%IMDAEV");

struct TTranField {
  const char* Name;
  const char* Type;
  quint8 Len;
  quint16 Cnt;
  quint32 Opt;
  const char* Long;
};
// A field's position is at once its index in FTRANRecord, which the tran_ constants address, and
// its column in the TRAN group. Moving or inserting an entry therefore needs the same change in
// those constants.
const TTranField kTranFields[] = {
    {"TRAN_ISNO", "C", 255, 0, 32, "Issue sequence reference"},
    {"TRAN_DATE", "D", 10, 0, 1, "Date of production of data file"},
    {"TRAN_PROD", "C", 255, 2, 32, "Data file producer"},
    {"TRAN_STAT", "C", 255, 3, 32, "Status of data within submission"},
    {"TRAN_DESC", "C", 255, 4, 0, "Description of data transfered"},
    {"TRAN_AGS", "C", 255, 5, 131168, "AGS Edition Reference"},
    {"TRAN_RECV", "C", 255, 6, 32, "Data file recipient"},
    {"TRAN_DLIM", "C", 255, 7, 0, "Record Link data type Delimiter"},
    {"TRAN_RCON", "C", 255, 8, 0, "Concatenator"},
    {"TRAN_REM", "C", 255, 9, 0, "Remarks"},
};
// Checks the number of entries only; that their order agrees with the tran_ constants is up to
// whoever edits the table.
static_assert(std::size(kTranFields) == TVClass_PublicationMethodExportAGS::tran_FieldCount);

std::unique_ptr<TVClass_LayoutList> LoadConfiguration(const QString& AFileName) {
  if (!QFileInfo(AFileName).isFile()) throw EVardokError::CreateResFmt(3692, {AFileName});
  auto list = TVClass_LayoutList::CreateRoot();
  list->LoadVardokClassFromFile(AFileName, true);
  return list;
}

// Reads one "name=value" entry from the comments of the layout's configuration object: with
// "AGSEXPORT=GEOL" the name AGSEXPORT gives "GEOL". A layout without that object gives an empty
// text, which the callers treat like an entry that is not set.
QString LayoutComment(const TVClass_Graphic& ALayout, const QString& AName) {
  const auto* config = ALayout.GetObjectAs<TVClass_GraphicQVConfig>(10);
  return config ? config->GetCommentParam(AName) : QString();
}

// The TRAN fields the 4.1 rules require: an empty one is written with the user's setting
// of the same name, else with a general default.
struct TTranDefault {
  qint32 Index;
  const char* Name;
  const char* Default;
};
const TTranDefault kTranDefaults[] = {
    {TVClass_PublicationMethodExportAGS::tran_PROD, "TRAN_PROD", "Vardok"},
    {TVClass_PublicationMethodExportAGS::tran_STAT, "TRAN_STAT", "Preliminary"},
    {TVClass_PublicationMethodExportAGS::tran_RECV, "TRAN_RECV", "Not specified"},
};

// Called for each empty TRAN field. A setting of blanks only counts as not set, and an index
// outside kTranDefaults gives an empty text, so such a field stays empty in the file.
QString TranDefault(qint32 AIndex) {
  for (const TTranDefault& d : kTranDefaults) {
    if (d.Index != AIndex) continue;
    const QString fallback = QString::fromLatin1(d.Default);
    try {
      const QString value = RegReadString(kRegKey, kRegSection, QString::fromLatin1(d.Name), fallback).trimmed();
      return value.isEmpty() ? fallback : value;
    } catch (const std::exception&) {
      // A setting that cannot be read must not stop the export, so the general default takes its
      // place.
      return fallback;
    }
  }
  return QString();
}

// What of a value its field does not hold as it stands: line breaks, which the file's rows
// cannot hold, and the characters the rules do not allow, each written as the stand-in.
QStringList ChangesAsWritten(const QString& AValue) {
  // Only describes the changes for the protocol; the value itself is left as it is. An empty list
  // means that the value is written unchanged.
  QStringList changes;
  if (AValue.contains(u'\r') || AValue.contains(u'\n')) changes << QStringLiteral("a line break is written as a blank");
  for (const QString& character : AGSReplacedCharacters(AValue))
    changes << QStringLiteral("%1 is written as \"%2\"").arg(AGSCharacterName(character), QChar(AGSStandIn));
  return changes;
}

// A text quoted in a protocol line: each line break a blank, as the protocol parts its lines.
QString OneLine(const QString& AText) {
  QString text = AText;
  // The pair is replaced before the single characters, so "A\r\nB" becomes "A B" with one blank
  // and not two.
  text.replace(QStringLiteral("\r\n"), QStringLiteral(" ")).replace(u'\r', u' ').replace(u'\n', u' ');
  return text;
}

// The order is that of the cells AddDETLRows puts after "DATA"; the two have to change together.
const QStringList kDETLHeadings = {"LOCA_ID", "DETL_TOP", "DETL_BASE", "DETL_DESC"};

QStringList TRANHeadings() {
  QStringList headings;
  for (const TTranField& f : kTranFields) headings << QString::fromLatin1(f.Name);
  return headings;
}

}  // namespace

// The default configuration reads these to list in its UNIT and TYPE groups what TRAN and DETL
// use, since no layout names the headings of these two.
QList<std::pair<QString, QStringList>> AGSMethodHeadings() {
  return {{QStringLiteral("TRAN"), TRANHeadings()}, {QStringLiteral("DETL"), kDETLHeadings}};
}

// Gives out the ids in two runs: the first collects every name, the second assigns. Take three
// objects named "BH1", "BH1" and "BH1_2", in this order of object id. The first keeps "BH1"; for
// the second "BH1_2" is still unused but is another object's name, so it becomes "BH1_3"; the
// third then keeps "BH1_2". With one run only, the second would take the third one's name.
void TAGSLocationIDs::Build(const QList<TLocation>& ALocations) {
  ByObject.clear();
  Protocol.clear();
  // By object id (project and number), so the same objects get the same ids in every export.
  QList<TLocation> sorted = ALocations;
  std::stable_sort(sorted.begin(), sorted.end(),
                   [](const TLocation& A, const TLocation& B) { return A.ObjectID < B.ObjectID; });
  // Unique as written: two names that differ only in a line break or in characters written
  // as the stand-in are one id in the file.
  QSet<QString> names;
  for (const TLocation& l : sorted) names << AGSFieldText(l.Name);
  QSet<QString> used;
  for (const TLocation& l : sorted) {
    // An object listed twice keeps its first id. Without this check it would clash with itself and
    // replace its own id by one with a suffix.
    if (ByObject.contains(l.ObjectID)) continue;
    for (const QString& change : ChangesAsWritten(l.Name))
      Protocol << QStringLiteral("LOCA_ID: the name \"%1\" of object %2: %3.").arg(OneLine(l.Name), l.ObjectID, change);
    // A name of blanks only counts as none. The object id that stands in for it goes through the
    // same check for uniqueness as a name does.
    QString id = AGSFieldText(l.Name.trimmed().isEmpty() ? l.ObjectID : l.Name);
    if (used.contains(id)) {
      // The first free suffix that no other object has as its name.
      qint32 n = 2;
      while (used.contains(id + u'_' + QString::number(n)) || names.contains(id + u'_' + QString::number(n))) ++n;
      const QString unique = id + u'_' + QString::number(n);
      Protocol << QStringLiteral("LOCA_ID: the name \"%1\" of object %2 is also another object's; written as \"%3\".")
                      .arg(id, l.ObjectID, unique);
      id = unique;
    } else if (l.Name.trimmed().isEmpty()) {
      Protocol << QStringLiteral("LOCA_ID: object %1 has no name; written as its object id.").arg(l.ObjectID);
    }
    used << id;
    ByObject.insert(l.ObjectID, id);
  }
}

// Settles all file names before the first file is written, so a clash is known in advance and goes
// to the protocol. The names are stored under the address of the result object, so they are found
// only with the same objects of the same query, as ExportQueryToAGS passes them.
void TAGSSingleFileNames::Build(const TVClass_VQQuery& AQuery, QStringList& AProtocol,
                                const std::function<bool(const TVClass_VQResultObject&)>& AWritten) {
  QList<const TVClass_VQResultObject*> objects;
  for (qint32 i = 0; i < AQuery.ObjectCount(); ++i)
    if (AWritten(*AQuery.ObjectAt(i))) objects << AQuery.ObjectAt(i);
  // By object id, so the same objects get the same files in every export.
  std::stable_sort(objects.begin(), objects.end(), [](const TVClass_VQResultObject* A, const TVClass_VQResultObject* B) {
    return A->SVObjectID() < B->SVObjectID();
  });
  // The prefix's own part of the name counts against the file name's bytes too.
  const QString lead = QFileInfo(FPrefix).fileName();
  QSet<QString> used;
  for (const TVClass_VQResultObject* object : objects) {
    if (FByObject.contains(object)) continue;
    // The fallback to the object id keeps an object with a blank name from getting a file name
    // made of the prefix alone.
    const QString name = object->VisName().trimmed().isEmpty() ? object->SVObjectID() : object->VisName();
    const QString valid = MakeValidFileName(name);
    // A name longer than a file name can be is cut, in whole characters, before its suffix.
    auto fileWith = [&](const QString& ATail) { return FPrefix + FitFileNameText(lead, valid, ATail) + ATail; };
    // With the prefix "/out/Site_" and the name "BH1" this gives "/out/Site_BH1.AGS"; if another
    // object holds that, the loop below tries "/out/Site_BH1_2.AGS" and so on. The name is fitted
    // anew for each ending, because a longer suffix leaves fewer bytes for it.
    const QString first = fileWith(QStringLiteral(".AGS"));
    QString file = first;
    // Case is ignored: on a file system that ignores it, two such names are one file.
    for (qint32 n = 2; used.contains(file.toCaseFolded()); ++n)
      file = fileWith(u'_' + QString::number(n) + QStringLiteral(".AGS"));
    // The two differ only if the name was cut to fit, so this finds long names without measuring
    // them again.
    if (first != FPrefix + valid + QStringLiteral(".AGS"))
      AProtocol << QStringLiteral("File: the name of object %1 \"%2\" is longer than a file name can be (%3 bytes); "
                                  "its file is named \"%4\".")
                       .arg(object->SVObjectID(), OneLine(name))
                       .arg(MaxFileNameBytes)
                       .arg(QFileInfo(first).fileName());
    if (file != first)
      AProtocol << QStringLiteral("File: object %1 \"%2\" is written to \"%3\", as \"%4\" holds another object.")
                       .arg(object->SVObjectID(), OneLine(name), QFileInfo(file).fileName(),
                            QFileInfo(first).fileName());
    // Stored in the folded form in which the loop above looks it up; the name as given would miss
    // clashes that differ in case.
    used.insert(file.toCaseFolded());
    FByObject.insert(object, file);
  }
}

// Takes the first 10 characters as the object id, so a 14-character record id finds the same
// LOCA_ID as the object id it begins with. A shorter text or an unknown object comes back
// unchanged, which is why an empty TAGSLocationIDs can be passed where nothing is to be replaced.
QString TAGSLocationIDs::ID(const QString& AObjectIDText) const {
  // An id of the object's own records begins with the object's id.
  const QString object = AObjectIDText.trimmed().left(10);
  return object.size() == 10 && ByObject.contains(object) ? ByObject.value(object) : AObjectIDText;
}

namespace {

// A number in a column of the type "nDP" that a layout wrote in the exponent form, as a
// number beyond the fixed form's 15 digits or far below its decimals is written: its text of
// n decimals where it has one, else nothing, with the change for the protocol. Any other
// value stands as it is.
QString FixedDecimalsValue(const QString& AValue, const QString& AType, QString& AChange) {
  static const QRegularExpression decimalType(QStringLiteral("^(\\d+)DP$"));
  static const QRegularExpression exponent(QStringLiteral("^[+-]?\\d+(\\.\\d*)?[eE][+-]?\\d+$"));
  const QRegularExpressionMatch type = decimalType.match(AType);
  // Both conditions are needed: a text column may hold something like "1E5" as a name, and a
  // number already in fixed form keeps the digits the layout gave it.
  if (!type.hasMatch() || !exponent.match(AValue).hasMatch()) return AValue;
  bool ok = false;
  const double value = StrParseFloatOk(AValue, ok);
  if (!ok) return AValue;
  const qint32 decimals = qint32(std::min(type.captured(1).toInt(), 15));
  // For example "1.5E2" in a column of the type "2DP" becomes "150.00".
  const QString fixed = StrFormatFloatFixed(value, decimals);
  // The formatted text is checked again, because a number too large for the fixed form can come
  // back in another form. Only a text with exactly the decimals of the type passes; for "0DP" that
  // is a whole number without a point.
  const QRegularExpression form(decimals == 0 ? QStringLiteral("^-?\\d+$") : QStringLiteral("^-?\\d+\\.\\d{%1}$").arg(decimals));
  if (std::isfinite(value) && form.match(fixed).hasMatch()) {
    AChange = QStringLiteral("the number %1 is written with %2 decimals as %3").arg(AValue).arg(decimals).arg(fixed);
    return fixed;
  }
  AChange = QStringLiteral("the number %1 has more digits than a value of %2 decimals holds (15 at most); it is not written")
                .arg(AValue)
                .arg(decimals);
  // An empty cell keeps the column in place, while the protocol names the number that was dropped.
  return QString();
}

}  // namespace

// Walks the rows once and remembers the last GROUP, HEADING and TYPE row, so these have to come
// before the DATA rows they describe. It changes object ids and exponent numbers in place. It has
// to run after the steps that still look for object ids in the LOCA_ID column or change the TYPE
// row, since it replaces the one and goes by the other.
void PrepareAGSRows(QList<QStringList>& ARows, const TAGSLocationIDs& AIDs, QStringList& AProtocol) {
  QString group;
  QStringList heading, types;
  for (QStringList& row : ARows) {
    const QString kind = row.value(0);
    if (kind == u"GROUP") group = row.value(1);
    if (kind == u"HEADING") heading = row;
    if (kind == u"TYPE") types = row;
    if (kind == u"GROUP" || kind == u"HEADING") continue;
    // Column 0 holds the kind of row, so a real location column is at 1 or later; a group without
    // LOCA_ID gives -1, and its protocol lines then name the group instead of an object.
    const qsizetype location = heading.indexOf(QStringLiteral("LOCA_ID"));
    const bool located = kind == u"DATA" && location > 0 && location < row.size();
    if (located) row[location] = AIDs.ID(row.at(location));
    // A header row (UNIT, TYPE) is named by its kind.
    const QString object = located ? row.at(location) : kind == u"DATA" ? group : kind + QStringLiteral(" row");
    for (qsizetype c = 1; c < row.size(); ++c) {
      QStringList changes = ChangesAsWritten(row.at(c));
      if (kind == u"DATA") {
        QString change;
        // A column the TYPE row does not reach has an empty type, and its value stays as it is.
        row[c] = FixedDecimalsValue(row.at(c), types.value(c), change);
        if (!change.isEmpty()) changes << change;
      }
      for (const QString& change : changes)
        AProtocol << QStringLiteral("%1, %2.%3: %4.").arg(AGSFieldText(object), group, heading.value(c), change);
    }
  }
}

// A depth that is not finite gives an empty field instead of a text such as "nan"; 3.5 gives
// "3.50".
QString AGSDepthText(double ADepth) { return std::isfinite(ADepth) ? StrFormatFloatFixed(ADepth, 2) : QString(); }

QString TVClass_PublicationMethodExportAGS::GetUserClassName() const { return GetMsgText(5416); }

// Puts the method back to its starting state and chooses the configuration: the one last used,
// else "AGSExport.AED", else the default 4.1 file where only that exists. FDescriptionItemIndex at
// -1 keeps GetExecuteEnabled false until a description type is chosen.
void TVClass_PublicationMethodExportAGS::CreateRuntimeData() {
  inherited::CreateRuntimeData();
  FExportFileName.clear();
  FTRANTable.reset();
  FTRANRecord = nullptr;
  FDescriptionItemIndex = -1;
  FDescriptionTypeDesc.clear();
  FBlockList.clear();
  FUseBlockList = false;
  QString folder;
  if (VardokConfig && VardokConfig->ConfigSystem())
    folder = IncludeTrailingPathDelimiter(VardokConfig->ConfigSystem()->ConfigFolder());
  QString fallback = folder + QStringLiteral("AGSExport.AED");
  // A new installation has only the default 4.1 configuration: it serves until one is made.
  if (!folder.isEmpty() && !QFileInfo::exists(fallback) &&
      QFileInfo::exists(folder + QString::fromUtf16(DefaultAGSConfigurationFileName)))
    fallback = folder + QString::fromUtf16(DefaultAGSConfigurationFileName);
  try {
    FUsedConfigFile = RegReadString(kRegKey, kRegSection, QStringLiteral("LastUsedConfig"), fallback);
  } catch (const std::exception&) {
    FUsedConfigFile = fallback;
  }
}

void TVClass_PublicationMethodExportAGS::FreeRuntimeData() {
  // The record belongs to the table, so the pointer is cleared before the table goes and never
  // refers to freed memory.
  FTRANRecord = nullptr;
  FTRANTable.reset();
  FBlockList.clear();
  inherited::FreeRuntimeData();
}

void TVClass_PublicationMethodExportAGS::AfterInitProperties() {
  inherited::AfterInitProperties();
  // Needs FUsedConfigFile from CreateRuntimeData, because the table's first TRAN_AGS value is
  // derived from it.
  CreateTRANTable();
  RegisterAGSVersionDictionary();
}

// Builds a table of one record in memory to hold the TRAN values. The fields are added in the
// order of kTranFields, so the tran_ constants work as field indexes. Only TRAN_AGS gets a
// dictionary, the one RegisterAGSVersionDictionary sets up.
void TVClass_PublicationMethodExportAGS::CreateTRANTable() {
  FTRANTable = TVClass_Table::CreateRoot();
  FTRANTable->GetTableStructure()->Description()->SetTab_Desc(QStringLiteral("TRAN"));
  TVClass_FieldDefs* fields = FTRANTable->FieldDefs();
  for (const TTranField& f : kTranFields) {
    const QString name = QString::fromLatin1(f.Name);
    const QString dic = name == QStringLiteral("TRAN_AGS") ? kVersionDictionary : QString();
    fields->AddField(name, QString::fromLatin1(f.Type), f.Len, 0, f.Cnt, f.Opt, QString::fromLatin1(f.Long), dic,
                     QString(), QString(), QString(), QString(), ftUnknown);
  }
  FTRANRecord = FTRANTable->AppendRecord();
  FTRANRecord->SetValue(tran_ISNO, QStringLiteral("0"));
  FTRANRecord->SetValueDate(tran_DATE, DateTimeValueFromQt(QDateTime::currentDateTime()));
  FTRANRecord->SetValue(tran_DLIM, QStringLiteral("|"));
  FTRANRecord->SetValue(tran_RCON, QStringLiteral("+"));
  // Works through FTRANRecord and would do nothing before the record exists.
  SetAGSVersion(FUsedConfigFile);
}

// Offers the two values that SetAGSVersion can write. Without a dictionary registration it does
// nothing, and the field merely names a dictionary that was not set up here.
void TVClass_PublicationMethodExportAGS::RegisterAGSVersionDictionary() {
  if (!VardokDictionaryRegistration) return;
  QStringList items = {QStringLiteral("4.0\t4.0"), QStringLiteral("4.1\t4.1")};
  VardokDictionaryRegistration->CreateInMemDic(kVersionDictionary, kVersionDictionary, 0, &items);
}

QString TVClass_PublicationMethodExportAGS::TRANValue(qint32 AIndex) const {
  return FTRANRecord ? FTRANRecord->GetValue(AIndex) : QString();
}

void TVClass_PublicationMethodExportAGS::SetTRANValue(qint32 AIndex, const QString& AValue) {
  if (FTRANRecord) FTRANRecord->SetValue(AIndex, AValue);
}

// Goes by the path alone and does not open the file: "AGSExport_4-1.AED" gives "4.1",
// "AGSExport.AED" gives "4.0". The comparison is case-sensitive.
void TVClass_PublicationMethodExportAGS::SetAGSVersion(const QString& AFileName) {
  SetTRANValue(tran_AGS, AFileName.contains(QStringLiteral("AGSExport_4-1")) ? QStringLiteral("4.1")
                                                                             : QStringLiteral("4.0"));
}

void TVClass_PublicationMethodExportAGS::InitMethod() { SetExportModeFromNode(VOMClass, FExportMode); }

bool TVClass_PublicationMethodExportAGS::GetExecuteEnabled() const {
  return QFileInfo(FUsedConfigFile).isFile() && FDescriptionItemIndex >= 0;
}

// Keeps the list sorted and free of duplicates without regard to case, so "geol" is not added
// beside "GEOL". The binary search relies on that order, so entries should be added through this
// method only.
void TVClass_PublicationMethodExportAGS::AddToBlockList(const QString& AGroupName) {
  auto less = [](const QString& A, const QString& B) { return A.compare(B, Qt::CaseInsensitive) < 0; };
  auto it = std::lower_bound(FBlockList.begin(), FBlockList.end(), AGroupName, less);
  if (it != FBlockList.end() && it->compare(AGroupName, Qt::CaseInsensitive) == 0) return;
  FBlockList.insert(it, AGroupName);
}

// The list names the groups that are written, not those left out, and it counts only while
// FUseBlockList is set. An entry may carry the mark "**": both "GEOL" and "**GEOL" enable the
// group GEOL.
bool TVClass_PublicationMethodExportAGS::IsGroupEnabled(const QString& AGroupName) const {
  if (!FUseBlockList) return true;
  for (const QString& name : {AGroupName, QStringLiteral("**") + AGroupName})
    if (FBlockList.contains(name, Qt::CaseInsensitive)) return true;
  return false;
}

// Fills the list with three fixed groups and then with the group of each layout in the
// configuration, so at first everything the configuration offers is enabled. It leaves
// FUseBlockList alone. A missing configuration file throws, while a configuration without the
// export report leaves just the three groups.
void TVClass_PublicationMethodExportAGS::PrepareBlockList() {
  FBlockList.clear();
  for (const char* name : {"GEOL", "DETL", "TRAN"}) AddToBlockList(QString::fromLatin1(name));
  std::unique_ptr<TVClass_LayoutList> list = LoadConfiguration(FUsedConfigFile);
  const TVClass_LayoutReport* report = list->Reports()->GetReportByName(kReportName);
  if (!report) return;
  const TVClass_IDList* ids = report->LayoutIDs();
  for (qint32 i = 0; ids && i < ids->Count(); ++i) {
    const TVClass_Graphic* layout = list->GetLayoutByLListID(ids->GetID(i), false);
    if (!layout) continue;
    QString group = LayoutComment(*layout, QStringLiteral("AGSEXPORT")).trimmed();
    if (group.startsWith(QStringLiteral("**"))) {
      qsizetype stars = 0;
      while (stars < group.size() && group.at(stars) == u'*') ++stars;
      // All leading stars go, not only two, so "**SAMP" is listed as "SAMP".
      group = group.mid(stars);
    }
    AddToBlockList(group);
  }
}

// Leaves the message in LastNotice for the caller and logs it; it opens no dialog and waits for
// nobody, so it also suits automated runs.
void TVClass_PublicationMethodExportAGS::Notify(const QString& AText, quint16 ACaption, bool AWarning) {
  LastNotice = {AText, GetMsgText(ACaption), AWarning};
  if (AWarning)
    qWarning("%s: %s", qUtf8Printable(LastNotice.Caption), qUtf8Printable(AText));
  else
    qInfo("%s: %s", qUtf8Printable(LastNotice.Caption), qUtf8Printable(AText));
}

void TVClass_PublicationMethodExportAGS::Execute() {
  if (Cancel) return;
  const QString params = AutomationParams();
  if (!params.isEmpty()) {
    QStringList lines;
    StrListSetText(lines, params);
    auto value = [&](const char* AName) { return StrListGetValue(lines, QString::fromLatin1(AName)); };
    // With automation parameters all the values below are taken from them, including those the
    // text leaves out, so nothing set earlier survives in these fields. The parameters are lines
    // of the form "FileName=...".
    FExportFileName = value("FileName");
    FDescriptionTypeDesc = value("DescriptionType");
    FUsedConfigFile = value("AGSConfig");
    SetTRANValue(tran_PROD, value("TRAN_PROD"));
    SetTRANValue(tran_STAT, value("TRAN_STAT"));
    SetTRANValue(tran_DESC, value("TRAN_DESC"));
    SetTRANValue(tran_RECV, value("TRAN_RECV"));
    SetTRANValue(tran_REM, value("TRAN_REM"));
  }
  ExportToAGS();
}

// Frames the export with the progress callbacks: each way out after the beginning, including an
// exception, calls OnExportProgressEnd once, or a progress display would stay open.
void TVClass_PublicationMethodExportAGS::ExportToAGS() {
  // Clears the message of an earlier run, so that a caller reading LastNotice afterwards does not
  // take it for this one's.
  LastNotice = TNotice();
  if (OnExportProgressBegin) OnExportProgressBegin(100);
  const TPublicationNodeAccess& access = PublicationNodeAccess();
  TVClass_VQQuery* query = access.ExecutedObjectQuery ? access.ExecutedObjectQuery(VOMClass) : nullptr;
  if (!query || query->ObjectCount() == 0) {
    if (OnExportProgressEnd) OnExportProgressEnd(this);
    Notify(GetMsgText(1662), 3189, false);
    return;
  }
  QString warning;
  if (query->IsExecuted() && !GlobalAbortFlag) {
    try {
      if (FExportMode == em_singleObject) {
        TPublicationNodeIDs ids;
        if (access.IDs) access.IDs(VOMClass, ids);
        warning = ExportQueryToAGS(*query, ids.PRJ_ID, ids.LOC_ID);
      } else {
        // The empty project and the 0 are placeholders: ExportQueryToAGS compares them with an
        // object only in single-object mode.
        warning = ExportQueryToAGS(*query, QString(), 0);
      }
    } catch (...) {
      if (OnExportProgressEnd) OnExportProgressEnd(this);
      throw;
    }
  }
  if (OnExportProgressEnd) OnExportProgressEnd(this);
  // The protocol is reported in automation mode too; only the message of success is left out
  // there.
  if (!warning.isEmpty())
    Notify(warning, 5417, true);
  else if (!InAutomationMode())
    Notify(GetMsgText(2410), 2135, false);
}

QString TVClass_PublicationMethodExportAGS::ExportQueryToAGS(TVClass_VQQuery& AQuery, const QString& AProjectID,
                                                             qint32 AObjectNumber) {
  // The part behind the first colon is the detail of the description type: "A:B" gives "B", and a
  // text without a colon gives none. The scope object is local, so it ends with this method even
  // if an exception leaves it.
  const qsizetype colon = FDescriptionTypeDesc.indexOf(u':');
  TAGSExportFilterScope detail(colon >= 0 ? FDescriptionTypeDesc.mid(colon + 1) : QString());
  std::unique_ptr<TVClass_LayoutList> list = LoadConfiguration(FUsedConfigFile);
  const TVClass_LayoutReport* report = list->Reports()->GetReportByName(kReportName);
  // Unlike PrepareBlockList, which simply stops, the export fails here, as without the report it
  // has no groups to write.
  if (!report) throw EVardokError::CreateResFmt(3304, {kReportName});
  const TVClass_IDList* ids = report->LayoutIDs();
  const qint32 idCount = ids ? ids->Count() : 0;

  auto local = TVClass_VQResult::CreateRoot();
  // This result holds one object at a time, but it gets all projects of the query, so whichever
  // object is put in finds its project.
  if (const TVClass_VQResult* whole = AQuery.GetQueryResult()) local->Projects()->AssignClass(whole->Projects());
  const bool perObject = FUseSingleFiles || FExportMode == em_singleObject;
  // In one pass for the whole file the loop still takes object 0. It goes into the local result,
  // from which layouts marked LOCATIONS=1 draw their rows, so a group like PROJ gets one row
  // instead of one per object.
  const qint32 passes = perObject ? AQuery.ObjectCount() : 1;
  QString legendWarning;
  QStringList protocol;
  TAGSSingleFileNames singleFiles(FExportFileName);
  // Only the objects that are written take a name (in single-object mode the node's one).
  if (FUseSingleFiles)
    singleFiles.Build(AQuery, protocol, [&](const TVClass_VQResultObject& AObject) {
      return FExportMode != em_singleObject || (AObject.LocationID() == AObjectNumber && AObject.PRJID() == AProjectID);
    });
  for (qint32 pass = 0; pass < passes; ++pass) {
    const TVClass_VQResultObject* object = AQuery.ObjectAt(pass);
    // Emptied first, so that the local result holds the current pass's object and not those of
    // earlier passes as well.
    local->Objects()->FreeAll();
    local->Objects()->AddClassCopyToCollection(object);
    // The other objects' passes end before anything is written, so single-object mode saves no
    // file for them.
    if (FExportMode == em_singleObject &&
        (object->LocationID() != AObjectNumber || object->PRJID() != AProjectID))
      continue;
    if (OnExportProgress) OnExportProgress(pass, passes + 1, object->VisName());
    // With a pass per object the layouts see only that object; otherwise they see the whole result
    // of the query.
    TV_Vardok* source = perObject ? static_cast<TV_Vardok*>(local.get()) : AQuery.GetQueryResult();
    const TVClass_VQResult& sourceResult = *static_cast<const TVClass_VQResult*>(source);
    // Each object's LOCA_ID, the same in every group of the file.
    TAGSLocationIDs locations;
    QList<TAGSStoredPoint> points;
    // Fills the points along with the names, so each object is loaded once for both. Ids, points
    // and coordinates are made anew in each pass, so with single files each file has its own
    // coordinate system and its own set of unique ids.
    locations.Build(Locations(sourceResult, points));
    protocol << locations.Protocol;
    // LOCA's coordinates in one system for the file.
    TAGSCoordinates coordinates;
    coordinates.Build(points, protocol);
    // The library's codes beside the standard's of the same name.
    TAGSStandardCodes codes;
    QStringList lines;
    AddTRANGroup(lines, protocol);
    for (qint32 i = 0; i < idCount; ++i) {
      TVClass_Graphic* layout = list->GetLayoutByLListID(ids->GetID(i), false);
      if (!layout) continue;
      if (OnExportProgress)
        OnExportProgress(0, idCount + 1, GetMsgText(5417) + QStringLiteral(": ") + layout->GetUserClassName());
      QString token;
      // The token is given back on both ways out of the block below; any new exit from it has to
      // do the same.
      SetGlobalActionToken(true, token);
      try {
        const QString group = LayoutComment(*layout, QStringLiteral("AGSEXPORT"));
        if (group.compare(QStringLiteral("DETL"), Qt::CaseInsensitive) == 0) {
          // Called without asking IsGroupEnabled, because the method checks that itself: it works
          // through the layers even with DETL switched off, so problems with the legend are still
          // reported.
          AddDETLGroup(lines, sourceResult, locations, legendWarning, protocol);
        } else if (LayoutComment(*layout, QStringLiteral("WATERLEVELS")) == QStringLiteral("1")) {
          // One layout stands for all the water level groups, so its own group name switches them
          // on or off together.
          if (IsGroupEnabled(group)) AddWaterLevelGroups(lines, sourceResult, locations, protocol);
        } else if (IsGroupEnabled(group)) {
          layout->ExportAGSSetDatasource(AGSExportDescriptionTypeFilter());
          const bool onlyObject = LayoutComment(*layout, QStringLiteral("LOCATIONS")) == QStringLiteral("1");
          layout->SetQueryResultToLayout(onlyObject ? local.get() : source);
          // The layout gives its rows field by field; this writer quotes every field.
          QList<QStringList> rows;
          layout->ExportAGSRows(rows, QString());
          // The order of these three steps matters. The coordinates are looked up by the object
          // ids still in the LOCA_ID column, and they set the types by which numbers are written,
          // so PrepareAGSRows, which replaces the ids and reads the types, comes last.
          coordinates.PrepareRows(rows);
          codes.PrepareRows(rows, protocol);
          PrepareAGSRows(rows, locations, protocol);
          // The first four rows are GROUP, HEADING, UNIT and TYPE. A group with no more than these
          // has no data and is left out of the file.
          if (rows.size() > 4) {
            // A blank line parts the groups; with TRAN switched off the first group starts the
            // file without one.
            if (!lines.isEmpty()) lines << QString();
            for (const QStringList& row : rows) lines << AGSLine(row);
          }
        }
      } catch (...) {
        // The layout lets go of the result before the next pass replaces the local objects, and
        // also when an exception ends the export.
        layout->SetQueryResultToLayout(nullptr);
        SetGlobalActionToken(false, token);
        throw;
      }
      layout->SetQueryResultToLayout(nullptr);
      SetGlobalActionToken(false, token);
      // An abort ends the list of groups, not the pass: what has been gathered is still saved
      // below, and then no further pass starts.
      if (GlobalAbortFlag) break;
    }
    // UTF-8 without byte-order mark, as the 4.1 rules read a file.
    const QString fileName = FUseSingleFiles ? singleFiles.Name(object) : FExportFileName;
    StrSaveToFileEncoded(fileName, StrListGetText(lines), tenc_UTF8);
    if (GlobalAbortFlag) break;
  }
  // Passes can report the same thing again, for instance a replaced character in a TRAN field for
  // every single file; one line of it is enough.
  protocol.removeDuplicates();
  if (!legendWarning.isEmpty()) protocol.prepend(legendWarning);
  // An empty text means there is nothing to report, and ExportToAGS takes it as plain success.
  return protocol.join(QStringLiteral("\r\n"));
}

// Loads the objects one after another with table 1 only, which is enough for name and coordinates.
// Both lists use SVObjectID as their key, the same id that DETL and the water levels look up
// later, so the groups of a file agree on an object's LOCA_ID.
QList<TAGSLocationIDs::TLocation> TVClass_PublicationMethodExportAGS::Locations(const TVClass_VQResult& ASource,
                                                                                QList<TAGSStoredPoint>& APoints) const {
  QList<TAGSLocationIDs::TLocation> locations;
  TVardokObjectDatabase objects(Database);
  auto loader = TVClass_DBData_Object::CreateLocal();
  const TVClass_VQResultObjects* list = ASource.Objects();
  for (qint32 i = 0; list && i < list->Count(); ++i) {
    const TVClass_VQResultObject* result = list->Object(i);
    auto object = TVClass_VardokObject::Database_Create(objects.ObjectParent());
    loader->OBJECT_LoadData(objects, object.get(), result->PRJID(), result->LocationID(), MakeTabSet({1}), {}, 0);
    locations << TAGSLocationIDs::TLocation{result->SVObjectID(), object->GENDATA_GetLongName()};
    APoints << TAGSStoredPoint{result->SVObjectID(), object->GENDATA_GetX(), object->GENDATA_GetY(),
                               object->GENDATA_GetEPSG()};
  }
  return locations;
}

void TVClass_PublicationMethodExportAGS::AddTRANGroup(QStringList& ALines, QStringList& AProtocol) const {
  if (!IsGroupEnabled(QStringLiteral("TRAN")) || !FTRANRecord) return;
  QStringList data = {QStringLiteral("DATA")};
  for (qint32 i = 0; i < tran_FieldCount; ++i) {
    // The date is written from its date value in a fixed pattern, so it does not depend on how
    // dates are set to appear as text.
    const QString value = i == tran_DATE ? StrFormatDate(FTRANRecord->GetValueDate(i), QStringLiteral("yyyy-mm-dd"))
                                         : FTRANRecord->GetValue(i);
    data << (value.isEmpty() ? TranDefault(i) : value);
  }
  QList<QStringList> rows = AGS41GroupHeader(QStringLiteral("TRAN"), TRANHeadings());
  rows << data;
  // TRAN has no location column, so empty ids are enough; the call is still needed to report
  // replaced characters.
  PrepareAGSRows(rows, TAGSLocationIDs(), AProtocol);
  for (const QStringList& row : rows) ALines << AGSLine(row);
}

void TVClass_PublicationMethodExportAGS::AddDETLGroup(QStringList& ALines, const TVClass_VQResult& ASource,
                                                      const TAGSLocationIDs& ALocations, QString& AWarning,
                                                      QStringList& AProtocol) const {
  const bool enabled = IsGroupEnabled(QStringLiteral("DETL"));
  QList<QStringList> local;
  // When the group is switched off the list has no header rows, but the loop still runs for the
  // sake of the warning.
  if (enabled) local = AGS41GroupHeader(QStringLiteral("DETL"), kDETLHeadings);
  TVardokObjectDatabase objects(Database);
  auto loader = TVClass_DBData_Object::CreateLocal();
  const TVClass_VQResultObjects* list = ASource.Objects();
  for (qint32 i = 0; list && i < list->Count() && !GlobalAbortFlag; ++i) {
    const TVClass_VQResultObject* result = list->Object(i);
    auto object = TVClass_VardokObject::Database_Create(objects.ObjectParent());
    loader->OBJECT_LoadData(objects, object.get(), result->PRJID(), result->LocationID(), MakeTabSet({1, 2, 18, 19}),
                            {}, 0);
    const QString error = AddDETLRows(*object, FDescriptionTypeDesc, local, result->SVObjectID());
    // Only the first object's error is kept, so one warning stands for all of them.
    if (!error.isEmpty() && AWarning.isEmpty()) AWarning = GetMsgText(1792) + QStringLiteral("\r\n\r\n") + error;
  }
  if (!enabled || local.size() <= 4) return;
  PrepareAGSRows(local, ALocations, AProtocol);
  ALines << QString();
  for (const QStringList& row : local) ALines << AGSLine(row);
}

void TVClass_PublicationMethodExportAGS::AddWaterLevelGroups(QStringList& ALines, const TVClass_VQResult& ASource,
                                                              const TAGSLocationIDs& ALocations,
                                                              QStringList& AProtocol) const {
  // The readings of all objects are gathered before any row is made, because each group in the
  // file holds the rows of every object together.
  QList<TAGSWaterReading> readings;
  TVardokObjectDatabase objects(Database);
  auto loader = TVClass_DBData_Object::CreateLocal();
  const TVClass_VQResultObjects* list = ASource.Objects();
  for (qint32 i = 0; list && i < list->Count() && !GlobalAbortFlag; ++i) {
    const TVClass_VQResultObject* result = list->Object(i);
    auto object = TVClass_VardokObject::Database_Create(objects.ObjectParent());
    loader->OBJECT_LoadData(objects, object.get(), result->PRJID(), result->LocationID(), MakeTabSet({16}), {}, 0);
    // The LOCA_ID is looked up here once, so the finished rows need no further replacement.
    AddWaterReadings(*object, ALocations.ID(result->SVObjectID()), readings);
  }
  QStringList protocol;
  for (QList<QStringList>& rows : AGSWaterGroups(readings, protocol)) {
    // The location column holds the LOCA_IDs already.
    PrepareAGSRows(rows, TAGSLocationIDs(), protocol);
    ALines << QString();
    for (const QStringList& row : rows) ALines << AGSLine(row);
  }
  AProtocol << protocol;
}

void TVClass_PublicationMethodExportAGS::AddWaterReadings(const TVClass_VardokObject& AObject, const QString& ALocation,
                                                           QList<TAGSWaterReading>& AReadings) {
  const TVClass_Table* table = AObject.TABLES_FindTableByType(16);
  const TVClass_TableStructure* structure = table ? table->GetTableStructure() : nullptr;
  // An object without a water level table, or without a depth field in it, adds no readings and is
  // not an error.
  if (!structure) return;
  const qint32 depth = WaterLevelDepthField(*structure);
  if (depth < 0) return;
  // These three fields may be absent. An index below 0 then leaves the date or time invalid, or
  // the kind at its initial value, and the reading is still added.
  const qint32 date = structure->FindFieldIndex(QStringLiteral("WDTGW"));
  const qint32 time = structure->FindFieldIndex(QStringLiteral("WTMGW"));
  const qint32 kind = structure->FindFieldIndex(QStringLiteral("GWTYPE"));
  const TVClass_Dictionary* kinds = kind >= 0 ? structure->GetFieldDictionary(kind) : nullptr;
  const quint16 language = structure->Description()->Tab_Language();
  for (qint32 r = 0; r < table->GetRecordCount(); ++r) {
    const TVClass_Record* record = table->GetRecord(r);
    TAGSWaterReading reading;
    reading.Location = ALocation;
    reading.Depth = record->GetValueReal(depth);
    TDateTimeParts parts;
    if (date >= 0 && record->GetValueDate(date) != 0 && TryDecodeDateTime(record->GetValueDate(date), parts))
      reading.Date = QDate(parts.Year, parts.Month, parts.Day);
    // Emptiness is asked of the field instead of comparing the value with 0 as for the date, since
    // 0 would also be midnight, a real time of reading.
    if (time >= 0 && !record->GetValueEmpty(time) && TryDecodeDateTime(record->GetValueTime(time), parts))
      reading.Time = QTime(parts.Hour, parts.Minute, parts.Second);
    if (kind >= 0) {
      const QString code = record->GetValue(kind).trimmed();
      const TVClass_DictionaryCodeDef* def = kinds ? kinds->SEARCH_CodeDef(code, language) : nullptr;
      // The kind's ground-water type is the code's graphic property 1, as the logs draw it.
      reading.Kind = def && def->Graphic() ? def->Graphic()->GraphicType() : 0;
      // A definition is found only through the dictionary, so kinds is not null where def is set.
      // A code without an entry, or with an empty text, is passed on as the code itself.
      reading.KindText = def ? kinds->SEARCH_DefaultLong(code, false) : code;
      if (reading.KindText.isEmpty()) reading.KindText = code;
    }
    AReadings << reading;
  }
}

// Adds one DATA row per sublayer and returns the text of a legend error, empty if there is none.
// An object that has no borehole description of this type, or no layers in it, adds nothing and
// counts as no error.
QString TVClass_PublicationMethodExportAGS::AddDETLRows(TVClass_VardokObject& AObject, const QString& ADescriptor,
                                                        QList<QStringList>& ARows, const QString& AKey) const {
  auto* borehole = dynamic_cast<TVClass_UGL_Borehole*>(AObject.TABLES_FindLayerDataClass(ADescriptor));
  TVClass_UGL_LayerData* data = borehole ? borehole->LayerData() : nullptr;
  const TVClass_UGL_Layers* layers = data ? data->UGL_Layers() : nullptr;
  if (!layers || layers->Count() == 0) return QString();
  const QString error = data->CalculateAGSLegend(ADescriptor);
  // Tests for null and not for empty: a null key stands for "use the object's name", while an
  // empty one is written as given.
  const QString key = AKey.isNull() ? AObject.GENDATA_GetLongName() : AKey;
  for (qint32 l = 0; l < layers->Count(); ++l) {
    const TVClass_UGL_SubLayers* subs = layers->Item(l)->UGL_SubLayers();
    for (qint32 s = 0; subs && s < subs->Count(); ++s) {
      const TVClass_UGL_SubLayer* sub = subs->Item(s);
      const double top = sub->TopCalculated();
      // A sublayer defined at a depth has no thickness, so its base repeats the top: at 2.5 both
      // DETL_TOP and DETL_BASE read "2.50".
      const double base = sub->AtDefined() ? top : sub->BottomCalculated();
      ARows << QStringList{QStringLiteral("DATA"), key, AGSDepthText(top), AGSDepthText(base),
                           sub->DescriptionWithoutLF()};
    }
  }
  // The rows have been added even if there is an error; it is a warning for the user and does not
  // hold back the group.
  return error;
}
