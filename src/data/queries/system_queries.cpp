/*
 * Keeps one in-memory list of queries read from .VSQ files, each item pairing a query object with
 * the path it came from. That path is the key: finding, replacing, saving and comparing all go by
 * it. LoadSysQueries fills the list, SysQueryChanged alters a query in memory, and nothing reaches
 * the disk until SaveSysQueries is called with the files to write. The accessor at the end returns
 * null until the create function has run.
 */
#include "data/queries/system_queries.h"

#include <memory>

#include <QDir>

#include "framework/config/main_ini.h"
#include "framework/config/vardok_config.h"
#include "core/file_utils.h"
#include "data/queries/query.h"
#include "framework/persistent/class_registry.h"

// The 1 here is the slot of the child query. InitProperties creates the child in that slot and
// GetVQQuery reads it back, so the three numbers must stay equal.
VARDOK_IMPLEMENT_CLASS(TVClass_VQSystemQuery, TV_Vardok, 1254, {1, "VQQuery", "TVClass_VQQuery"})
VARDOK_IMPLEMENT_CLASS(TVClass_VQSystemQueries, TV_Vardok, 1255, {0, "VQSystemQuery", "TVClass_VQSystemQuery"})

namespace {
// Owns the list. As a local static it is constructed on the first call, so it does not depend on
// the initialisation order of other globals.
std::unique_ptr<TVClass_VQSystemQueries>& SystemQueriesRoot() {
  static std::unique_ptr<TVClass_VQSystemQueries> root;
  return root;
}
}  // namespace

void TVClass_VQSystemQuery::InitProperties() {
  inherited::InitProperties();
  InitVardokClass<TVClass_VQQuery>(1);
}

void TVClass_VQSystemQuery::CreateRuntimeData() {
  inherited::CreateRuntimeData();
  FileName.clear();
}

// A source of another class leaves FileName as it is, because the cast then yields null.
void TVClass_VQSystemQuery::AssignRuntime(const TV_Vardok* Source) {
  inherited::AssignRuntime(Source);
  if (auto* s = dynamic_cast<const TVClass_VQSystemQuery*>(Source)) FileName = s->FileName;
}

QString TVClass_VQSystemQuery::GetUserClassName() const { return ExtractFileNameNoExt(FileName); }

TVardokVariant TVClass_VQSystemQuery::GetSortValue() const { return TVardokVariant(GetUserClassName()); }

// Built from the bare name, so Sales.VSQ in two sub-folders gives SALES twice, while
// FindSystemQueryByFileName still tells them apart by path.
bool TVClass_VQSystemQuery::CollectionCompareItemID(QString& ID) {
  ID = GetUserClassName().toUpper();
  return true;
}

TVClass_VQQuery* TVClass_VQSystemQuery::GetVQQuery() const { return GetObjectAs<TVClass_VQQuery>(1); }

void TVClass_VQSystemQueries::InitProperties() {
  inherited::InitProperties();
  LoadClassCollection(TVClass_VQSystemQuery::StaticClass());
}

void TVClass_VQSystemQueries::AfterInitProperties() {
  inherited::AfterInitProperties();
  FFolder.clear();
}

void TVClass_VQSystemQueries::InitHelp() {
  inherited::InitHelp();
  SetHelpClassID(11496);
}

// The inherited settings come first so that the ones below override them. The item class must
// agree with the one loaded in InitProperties.
void TVClass_VQSystemQueries::GetCollectionClassInfo(TCollectionOptions& CollectionOptions) const {
  inherited::GetCollectionClassInfo(CollectionOptions);
  CollectionOptions.CollectionClass = TVClass_VQSystemQuery::StaticClass();
  CollectionOptions.CollectionFrameOption = {tcfb_onlymovedeletebuttons};
  CollectionOptions.HintRes = 4601;
  CollectionOptions.MinItemCount = 0;
  CollectionOptions.OrderImportant = false;
}

TVClass_VQSystemQuery* TVClass_VQSystemQueries::SystemQuery(qint32 Index) const {
  return static_cast<TVClass_VQSystemQuery*>(At(Index));
}

void TVClass_VQSystemQueries::LoadSysQueries(const QString& AFolder) {
  // Emptied before anything can return early, so a missing folder or a failed listing leaves no
  // items of an earlier load.
  FreeAll();
  QString folder = AFolder;
  if (folder.isEmpty() && VardokConfig) folder = VardokConfig->ConfigSystem()->QueryDefFolder();
  FFolder = folder.isEmpty() ? QString() : IncludeTrailingPathDelimiter(folder);
  if (FFolder.isEmpty()) return;
  QStringList files;
  try {
    CollectFiles(FFolder, QStringLiteral("*.VSQ"), files, true);
  } catch (const std::exception& e) {
    qWarning("System queries not listed in %s: %s", qUtf8Printable(FFolder), e.what());
    return;
  } catch (...) {
    qWarning("System queries not listed in %s", qUtf8Printable(FFolder));
    return;
  }
  for (const QString& file : files) {
    auto* item = AddClassToCollection<TVClass_VQSystemQuery>();
    // Set before the read, so an item whose file fails to load can still be found by its path.
    item->FileName = file;
    try {
      item->GetVQQuery()->LoadVardokClassFromFile(file, true);
    } catch (const std::exception& e) {
      // The item stays, so the file can still be seen and replaced.
      qWarning("System query %s not read: %s", qUtf8Printable(file), e.what());
    } catch (...) {
      qWarning("System query %s not read", qUtf8Printable(file));
    }
  }
}

// Compares the whole path as stored, so a bare file name does not match an item loaded with its
// folder.
TVClass_VQSystemQuery* TVClass_VQSystemQueries::FindSystemQueryByFileName(const QString& AFileName) const {
  const QString wanted = AFileName.toUpper();
  for (qint32 i = 0; i < Count(); ++i)
    if (SystemQuery(i)->FileName.toUpper() == wanted) return SystemQuery(i);
  return nullptr;
}

void TVClass_VQSystemQueries::SysQueryChanged(const TVClass_VQQuery* AnSysQuery, const QString& ASysQueryFileName) {
  for (qint32 i = 0; i < Count(); ++i) {
    if (QString::localeAwareCompare(SystemQuery(i)->FileName.toUpper(), ASysQueryFileName.toUpper()) != 0) continue;
    SystemQuery(i)->GetVQQuery()->AssignClass(AnSysQuery);
    return;
  }
}

void TVClass_VQSystemQueries::SaveSysQueries(const QStringList& AFileList) {
  // An exception ends the loop, with the files earlier in the list already written.
  for (const QString& file : AFileList) {
    TVClass_VQSystemQuery* item = FindSystemQueryByFileName(file);
    ForceFileDirectory(file);
    if (item) item->GetVQQuery()->SaveVardokClassToFile(file);
  }
}

// Called on the new list with the old one as argument. If this list holds A, B and C and the old
// one has an identical A and a different B, the result is B and C. Without an old list every file
// is reported; items found only in the old list are not.
void TVClass_VQSystemQueries::GetChangedQueryFiles(QStringList& AFileNames,
                                                   TVClass_VQSystemQueries* AnOldVQSystemQueries) {
  AFileNames.clear();
  for (qint32 i = 0; i < Count(); ++i) {
    TVClass_VQSystemQuery* item = SystemQuery(i);
    TVClass_VQSystemQuery* old = AnOldVQSystemQueries ? AnOldVQSystemQueries->FindSystemQueryByFileName(item->FileName)
                                                      : nullptr;
    if (!old || !item->Compare_ClassIdenticalWith(old)) AFileNames.append(item->FileName);
  }
}

TVClass_VQSystemQueries* VQSystemQueries() { return SystemQueriesRoot().get(); }
// A second call destroys the previous list, so pointers obtained from VQSystemQueries() before it
// must not be used afterwards.
void CreateVQSystemQueries() { SystemQueriesRoot() = TVClass_VQSystemQueries::CreateRoot(); }
void FreeVQSystemQueries() { SystemQueriesRoot().reset(); }
