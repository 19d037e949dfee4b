/*
 * Holds the publication jobs and decides on which tree nodes each is offered. The global list is
 * created empty, ReadFromConfig adds a job for each file found, and CheckPublicationConditions
 * later tests a job against a node and its database. A job is a tree of stored properties, with
 * its file name and load error kept beside them as plain runtime fields. Callbacks installed at
 * the end of the file let the object-manager tree list and reload the jobs without calling this
 * code directly.
 */
#include "exchange/publication/publication.h"

#include <QMap>
#include <QRegularExpression>
#include <QSet>
#include <memory>
#include <utility>

#include "framework/classes/localize_strings.h"
#include "core/file_utils.h"
#include "core/messages.h"
#include "core/vardok_error.h"
#include "data/databases/database.h"
#include "objectmanager/publication_node_access.h"
#include "exchange/publication/publication_sql_step.h"
#include "exchange/publication/sql_params.h"
#include "model/database/vdo_database.h"
#include "model/dictionaries/id_list.h"
#include "framework/persistent/tv_property.h"
#include "framework/persistent/valid_info.h"

// Each entry ties a property index to its stored name and type. InitProperties and the accessors
// below use the same indexes, so a change to one has to be made in all three places. Index 0
// describes the items of a collection.
VARDOK_IMPLEMENT_CLASS(TVClass_PublicationConfig, TV_Vardok, 1183,
                       {1, "DatabaseConditions", "TV_PropertyMemo"},
                       {2, "VOMClassIDs", "TVClass_IDList"})
VARDOK_IMPLEMENT_CLASS(TVClass_PublicationElement, TV_Vardok, 1181,
                       {1, "Name", "TV_PropertyString"},
                       {2, "Active", "TV_PropertyByte"})
VARDOK_IMPLEMENT_CLASS(TVClass_PublicationElements, TV_Vardok, 1182, {0, "Elements", "TVClass_PublicationElement"})
VARDOK_IMPLEMENT_CLASS(TVClass_Publication, TV_Vardok, 1184,
                       {1, "VOMNameLocalizeStrings", "TVClass_LocalizeStrings"},
                       {2, "MethodIconData", "TV_PropertyStream"},
                       {3, "MethodHintLocalizeStrings", "TVClass_LocalizeStrings"},
                       {4, "Config", "TVClass_PublicationConfig"},
                       {5, "Elements", "TVClass_PublicationElements"},
                       {6, "SQLParamsDef", "TVClass_SQLParamsDef"})
VARDOK_IMPLEMENT_CLASS(TVClass_Publications, TV_Vardok, 1185, {0, "Publication", "TVClass_Publication"})

namespace {
// Nodes and steps are recognised by registered class id, which spares this file their headers.
// 1315 has to stay equal to the id under which the close-database step registers itself.
constexpr qint32 kUserConfigMethodClassID = 1189;
constexpr qint32 kCloseDatabaseStepClassID = 1315;
constexpr qint32 kDatabaseNodeClassID = 1108;
constexpr qint32 kObjectQueryNodeClassID = 1112;
constexpr qint32 kMesQueryNodeClassID = 1114;
constexpr qint32 kStandardMethodImage = 150;

// A function-local static is built on first use, so the list can be reached whatever the order in
// which the program's static objects are initialised.
std::unique_ptr<TVClass_Publications>& PublicationsRoot() {
  static std::unique_ptr<TVClass_Publications> root;
  return root;
}
}  // namespace

// ---- Config ----------------------------------------------------------------------------

void TVClass_PublicationConfig::InitProperties() {
  inherited::InitProperties();
  InitProperty<TV_PropertyMemo>(1);
  InitVardokClass<TVClass_IDList>(2);
}

QString TVClass_PublicationConfig::GetUserClassName() const { return GetMsgText(3477); }

TVClass_IDList* TVClass_PublicationConfig::VOMClassIDs() const { return GetObjectAs<TVClass_IDList>(2); }

// ---- Step base -------------------------------------------------------------------------

void TVClass_PublicationElement::InitProperties() {
  inherited::InitProperties();
  InitProperty<TV_PropertyString>(1);
  // A step starts out active. The default is applied only when InitProperty returns true for the
  // property that SetActive writes to.
  if (InitProperty<TV_PropertyByte>(2)) SetActive(true);
}

bool TVClass_PublicationElement::Execute(TVClass_Database* /*Database*/, TV_Vardok* /*VOMClass*/) { return true; }

// Replaces the placeholders one after another on a copy of S. With project "P1" and location 7,
// "$prjid$/$LOCID$" becomes "P1/7". S also comes back unchanged when no IDs callback is installed.
QString TVClass_PublicationElement::ParseIDs(TV_Vardok* VOMClass, const QString& S) {
  TPublicationNodeIDs ids;
  const TPublicationNodeAccess& access = PublicationNodeAccess();
  if (!VOMClass || !access.IDs || !access.IDs(VOMClass, ids)) return S;
  QString result = S;
  result.replace(QLatin1String("$PRJID$"), ids.PRJ_ID, Qt::CaseInsensitive);
  result.replace(QLatin1String("$LOCID$"), QString::number(ids.LOC_ID), Qt::CaseInsensitive);
  result.replace(QLatin1String("$INVID$"), ids.INV_ID, Qt::CaseInsensitive);
  return result;
}

// The answer comes from the step's place in the tree, by searching its parents for the
// user-configured method class, so there is no flag to keep up to date.
bool TVClass_PublicationElement::InExecuteMode() const { return GetParentClass(kUserConfigMethodClassID) != nullptr; }

// ---- Step list -------------------------------------------------------------------------

void TVClass_PublicationElements::InitProperties() {
  inherited::InitProperties();
  // Steps are of many kinds; each is created from its stored class id.
  LoadClassCollection(TV_Vardok::StaticClass());
}

void TVClass_PublicationElements::GetCollectionClassInfo(TCollectionOptions& CollectionOptions) const {
  inherited::GetCollectionClassInfo(CollectionOptions);
  // New items are steps (a plain object would be no step and has no class XML of its own).
  CollectionOptions.CollectionClass = TVClass_PublicationElement::StaticClass();
  // A job without any steps is allowed.
  CollectionOptions.MinItemCount = 0;
  CollectionOptions.HintRes = 3256;
}

QString TVClass_PublicationElements::GetUserClassName() const { return GetMsgText(2211); }

// Loading accepts any persistent class as an item, so the cast gives null for an item that is no
// step and callers have to test the result.
TVClass_PublicationElement* TVClass_PublicationElements::Element(qint32 Index) const {
  return dynamic_cast<TVClass_PublicationElement*>(CollectionItemClass(Index));
}

// ---- Job -------------------------------------------------------------------------------

void TVClass_Publication::InitProperties() {
  inherited::InitProperties();
  InitVardokClass<TVClass_LocalizeStrings>(1);
  InitProperty<TV_PropertyStream>(2);
  InitVardokClass<TVClass_LocalizeStrings>(3);
  InitVardokClass<TVClass_PublicationConfig>(4);
  InitVardokClass<TVClass_PublicationElements>(5);
  InitVardokClass<TVClass_SQLParamsDef>(6);
}

void TVClass_Publication::CreateRuntimeData() {
  inherited::CreateRuntimeData();
  // Both fields are emptied whenever the runtime data is created, so a value set before that point
  // is lost; ReadFromConfig therefore assigns them after the load.
  FileName.clear();
  LoadException.clear();
}

// The file name and load error are no stored properties, so they are carried over here by hand. A
// source that is not a job leaves both fields as they are.
void TVClass_Publication::AssignRuntime(const TV_Vardok* Source) {
  inherited::AssignRuntime(Source);
  if (auto* s = dynamic_cast<const TVClass_Publication*>(Source)) {
    FileName = s->FileName;
    LoadException = s->LoadException;
  }
}

TSTMIdf TVClass_Publication::GetStmIdf(quint16& OldStreamClassID) {
  OldStreamClassID = 0;
  return STMIdf_Publication;
}

QString TVClass_Publication::GetUserClassName() const {
  const QString name = VOMNameLocalizeStrings()->GetUIString(gstr_automatic);
  return name.isEmpty() ? GetMsgText(1042) : name;
}

TVClass_LocalizeStrings* TVClass_Publication::VOMNameLocalizeStrings() const {
  return GetObjectAs<TVClass_LocalizeStrings>(1);
}
TVClass_LocalizeStrings* TVClass_Publication::MethodHintLocalizeStrings() const {
  return GetObjectAs<TVClass_LocalizeStrings>(3);
}
TVClass_PublicationConfig* TVClass_Publication::Config() const { return GetObjectAs<TVClass_PublicationConfig>(4); }
TVClass_PublicationElements* TVClass_Publication::Elements() const {
  return GetObjectAs<TVClass_PublicationElements>(5);
}
TVClass_SQLParamsDef* TVClass_Publication::SQLParamsDef() const { return GetObjectAs<TVClass_SQLParamsDef>(6); }

// Collects the names in one set, first from the job's own parameters and then from its active SQL
// steps in list order. Names are compared in upper case: "Year" in the job and "YEAR" in an active
// step collide, while the same name in an inactive step is ignored. The search ends after the
// first list that holds a duplicate. ValidInfo may be null; then only the return value tells the
// result.
bool TVClass_Publication::ClassIsValid(TV_Vardok* AClass, TTV_ValidInfo* ValidInfo) {
  if (!inherited::ClassIsValid(AClass, ValidInfo)) return false;
  QSet<QString> names;
  // True when the list held a duplicate; the message names the last one found.
  auto walk = [&](const TVClass_SQLParamsDef* ADef) {
    bool duplicate = false;
    const TVClass_SQLParams* params = ADef->SQLParams();
    for (qint32 i = 0; i < params->Count(); ++i) {
      const QString name = params->Param(i)->ParamName().toUpper();
      if (names.contains(name)) {
        duplicate = true;
        if (ValidInfo) ValidInfo->ErrorMessage = GetMsgTextFmt(8331, {params->Param(i)->ParamName()});
      } else {
        names.insert(name);
      }
    }
    return duplicate;
  };
  bool valid = !walk(SQLParamsDef());
  const TVClass_PublicationElements* elements = Elements();
  for (qint32 i = 0; valid && i < elements->Count(); ++i) {
    auto* step = dynamic_cast<TVClass_PublicationElementSQLExecute*>(elements->CollectionItemClass(i));
    if (step && step->Active()) valid = !walk(step->GetSQLExecute()->SQLParamsDef());
  }
  if (!valid && ValidInfo) ValidInfo->IsValid = false;
  return valid;
}

// The tests run in order and the first that fails refuses the job. A null Database is accepted as
// long as the node is not the database node and the job has no conditions.
bool TVClass_Publication::CheckPublicationConditions(TVClass_Database* Database, TV_Vardok* VOMClass) {
  if (!LoadException.isEmpty() || !VOMClass) return false;
  const qint32 classID = VOMClass->GetVardokClassRegGUID();
  if (!Config()->VOMClassIDs()->HasID(classID)) return false;
  // The database node needs an open database here. Other nodes are not tested for this and go on
  // to the conditions.
  if (classID == kDatabaseNodeClassID && !(Database && Database->VDODatabase() && Database->VDODatabase()->IsOpen()))
    return false;
  // "\r\n" stands first in the pattern so that a Windows line end counts as one separator. Blank
  // lines are dropped below: "A\r\n\r\nB" gives the two conditions A and B, and a text of blank
  // lines alone gives none and so needs no database.
  const QStringList conditions = Config()->DatabaseConditions().split(QRegularExpression(QStringLiteral("\r\n|\n|\r")));
  QStringList lines;
  for (const QString& line : conditions)
    if (!line.trimmed().isEmpty()) lines << line;
  if (!lines.isEmpty() && !(Database && Database->INFO_CheckConfigConditions(lines))) return false;
  // Query nodes are expanded as a side effect of passing the check. This comes last so that a job
  // refused above does not cause the expansion.
  if ((classID == kObjectQueryNodeClassID || classID == kMesQueryNodeClassID) && PublicationNodeAccess().Expand)
    PublicationNodeAccess().Expand(VOMClass);
  return true;
}

bool TVClass_Publication::CloseDatabaseAfterExecute() const {
  const TVClass_PublicationElements* elements = Elements();
  for (qint32 i = 0; i < elements->Count(); ++i)
    if (const TV_Vardok* item = elements->CollectionItemClass(i);
        item && item->GetVardokClassRegGUID() == kCloseDatabaseStepClassID)
      return true;
  return false;
}

// Creates the stream on first use. Ownership moves into the property, so the pointer is fetched
// again afterwards. The position is set back to 0 on every call, so a caller starts at the
// beginning whatever was read or written before.
TVardokStream* TVClass_Publication::MethodIconDataNeeded() {
  TVardokStream* stream = GetStreamProperty(2);
  if (!stream) {
    SetStreamProperty(2, std::make_unique<TVardokStream>());
    stream = GetStreamProperty(2);
  }
  stream->SetPosition(0);
  return stream;
}

QImage TVClass_Publication::GetMethodIconImage() {
  const TVardokStream* stream = MethodIconDataNeeded();
  QImage image;
  // Only the first Size() bytes count as the image, whatever length Data() returns.
  if (stream->Size() > 0 && image.loadFromData(stream->Data().left(stream->Size()), "PNG")) return image;
  return StandardMethodImage();
}

void TVClass_Publication::MethodIconImageClear() { MethodIconDataNeeded()->Clear(); }

QImage GlobalImage(qint32 AIndex) {
  QImage image(16, 16, QImage::Format_ARGB32);
  // A new QImage has undefined pixels, so it is filled before it is handed out.
  image.fill(Qt::transparent);
  image.setText(QStringLiteral("ImageIndex"), QString::number(AIndex));
  return image;
}

QImage StandardMethodImage() { return GlobalImage(kStandardMethodImage); }

// ---- Job list --------------------------------------------------------------------------

void TVClass_Publications::InitProperties() {
  inherited::InitProperties();
  LoadClassCollection(TVClass_Publication::StaticClass());
}

void TVClass_Publications::GetCollectionClassInfo(TCollectionOptions& CollectionOptions) const {
  inherited::GetCollectionClassInfo(CollectionOptions);
  CollectionOptions.CollectionClass = TVClass_Publication::StaticClass();
  CollectionOptions.MinItemCount = 0;
}

TVClass_Publication* TVClass_Publications::Publication(qint32 Index) const {
  return dynamic_cast<TVClass_Publication*>(CollectionItemClass(Index));
}

// Adds to the list without clearing it, so reading the same folder twice lists its jobs twice; the
// Reload callback below empties the list first.
void TVClass_Publications::ReadFromConfig(const QString& AConfigFolder) {
  if (AConfigFolder.isEmpty()) return;
  QStringList files;
  try {
    CollectFiles(IncludeTrailingPathDelimiter(AConfigFolder), QStringLiteral("*.VPC"), files, false);
  } catch (const std::exception& e) {
    qWarning("Publications not listed in %s: %s", qUtf8Printable(AConfigFolder), e.what());
    return;
  }
  // Sorting makes the order of the jobs independent of the order in which the folder is listed.
  files.sort(Qt::CaseInsensitive);
  files.removeDuplicates();
  for (const QString& file : files) {
    auto* publication = AddClassToCollection<TVClass_Publication>();
    QString error;
    try {
      publication->LoadVardokClassFromFile(file, true);
    } catch (const std::exception& e) {
      // The job stays listed, so the file can be seen and replaced; it is never offered.
      error = GetErrorText(e, true);
    }
    // Set after loading, which rebuilds the job in place.
    publication->FileName = file;
    publication->LoadException = error;
  }
}

TVClass_Publications* VardokPublications() { return PublicationsRoot().get(); }
// Assigning a new list frees the one held before, which leaves job pointers taken from it
// dangling. The same holds for FreeVardokPublications.
void CreateVardokPublications() { PublicationsRoot() = TVClass_Publications::CreateRoot(); }
void FreeVardokPublications() { PublicationsRoot().reset(); }

namespace {
// The object-manager tree below shows the jobs of the one list.
const bool kPublicationJobsAccessInstalled = [] {
  // This runs during static initialisation, when the list does not exist yet. The callbacks
  // therefore ask for the list on every call instead of capturing a pointer to it.
  TPublicationJobsAccess access;
  access.Jobs = [](QList<TVClass_Publication*>& AJobs) {
    // Emptied before the test, so a false result never leaves old jobs in AJobs. False means that
    // there is no list, while true with no entries means that the list is empty.
    AJobs.clear();
    const TVClass_Publications* list = VardokPublications();
    if (!list) return false;
    for (qint32 i = 0; i < list->Count(); ++i) AJobs << list->Publication(i);
    return true;
  };
  access.Reload = [](const QString* AConfigFolder) {
    TVClass_Publications* list = VardokPublications();
    if (!list) return;
    // Pointers handed out by the Jobs callback are invalid from here on. A null or empty folder
    // just leaves the list empty.
    list->FreeAll();
    if (AConfigFolder) list->ReadFromConfig(*AConfigFolder);
  };
  access.FileName = [](const TVClass_Publication* AJob) { return AJob->FileName; };
  SetPublicationJobsAccess(std::move(access));
  return true;
}();
}  // namespace
