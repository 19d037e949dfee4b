// The lookup of a document a portal request names by number or by name, with the object id
// of the request. Input: the object id, then the document's name or number. A database
// holds documents of its own level, of a project and of two objects (one a link to a
// project document of the same name). A document of an object is found only together with
// that object's id (its case aside), whatever number or name is given; one of the project
// only with the id of an object of that project, or by its number; a found document is one
// of those filed.
#include <cstdlib>

#include "fuzz_sqlite_database.h"
#include "support/filed_documents.h"

namespace {

constexpr char kProject[] = "AB12CD";
constexpr char kObject[] = "AB12CD0007BH0001";
constexpr char kOther[] = "AB12CD0008BH0002";

struct TDocuments {
  fuzz::TSQLiteDatabase Database{QStringLiteral("documents.sqlite")};
  qint32 Plan = 0, Minutes = 0, Photo = 0, Link = 0;
  TDocuments() {
    TVClass_Database& db = *Database.Db;
    db.DOCUMENTS_CheckOrCreateDatabaseTables(tddl_CheckOrCreate);
    Plan = FileDocument(db, QStringLiteral("DBDEF"), QStringLiteral("DATABASE"), QStringLiteral("Plan"),
                        QStringLiteral("PDF"), "%PDF plan");
    Minutes = FileDocument(db, QLatin1String(kProject), QStringLiteral("PROJECT"), QStringLiteral("Minutes"),
                           QStringLiteral("TXT"), "project minutes");
    Photo = FileDocument(db, QLatin1String(kProject), QLatin1String(kObject), QStringLiteral("Photo"),
                         QStringLiteral("JPG"), "object photo");
    Link = FileDocument(db, QLatin1String(kProject), QLatin1String(kOther), QStringLiteral("Minutes"),
                        QStringLiteral("ADCL"), QByteArray(), QStringLiteral("Minutes"));
  }
};

}  // namespace

VARDOK_FUZZ_TARGET {
  static TDocuments documents;
  fuzz::TInput in(data, size);
  const QString object = in.Text();
  const QString name = QString::fromUtf8(in.Rest());
  std::unique_ptr<TVClass_DocumentItem> found;
  bool byNumber = false;
  fuzz::Run([&] { found = documents.Database.Db->DOCUMENTS_FindDocument(object, name, byNumber); });
  if (!found) return;
  const qint32 id = found->ADC_ID();
  if (id != documents.Plan && id != documents.Minutes && id != documents.Photo) abort();
  if (id == documents.Photo && object.compare(QLatin1String(kObject), Qt::CaseInsensitive) != 0) abort();
  if (id == documents.Minutes && !byNumber && !object.startsWith(QLatin1String(kProject))) abort();
}
