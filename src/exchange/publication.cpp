/*
 * Loads publication jobs from the files of a folder into one global list, keeping with each job
 * its file name and any load error. The list has to be created before jobs can be read into it,
 * and the accessor returns null until then and after it is freed. One unreadable file does not
 * stop the others from loading.
 */
#include "exchange/publication.h"

#include <memory>

#include "core/file_utils.h"
#include "core/vardok_error.h"

VARDOK_IMPLEMENT_CLASS(TVClass_Publication, TV_Vardok, 1184)
VARDOK_IMPLEMENT_CLASS(TVClass_Publications, TV_Vardok, 1185, {0, "Publication", "TVClass_Publication"})

namespace {
std::unique_ptr<TVClass_Publications>& PublicationsRoot() {
  static std::unique_ptr<TVClass_Publications> root;
  return root;
}
}  // namespace

void TVClass_Publication::CreateRuntimeData() {
  inherited::CreateRuntimeData();
  FileName.clear();
  LoadException.clear();
}

// Carries the two unstored members over to a copy; a source of another class leaves them as they
// are.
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

// Appends without clearing, so reading the same folder twice lists its jobs twice.
void TVClass_Publications::ReadFromConfig(const QString& AConfigFolder) {
  if (AConfigFolder.isEmpty()) return;
  QStringList files;
  try {
    CollectFiles(IncludeTrailingPathDelimiter(AConfigFolder), QStringLiteral("*.VPC"), files, false);
  } catch (const std::exception& e) {
    qWarning("Publications not listed in %s: %s", qUtf8Printable(AConfigFolder), e.what());
    return;
  }
  for (const QString& file : files) {
    auto* publication = AddClassToCollection<TVClass_Publication>();
    // Declared inside the loop so that one file's error cannot carry over to the next job.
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
// Creating again destroys the previous list, so pointers obtained from it earlier become invalid.
void CreateVardokPublications() { PublicationsRoot() = TVClass_Publications::CreateRoot(); }
void FreeVardokPublications() { PublicationsRoot().reset(); }
