// The check of a linked document's stored name: its aliases made physical, ".." and
// symbolic links, the database's own folder. Input: mode byte (bit 0: the database's
// folder lies inside a document folder, else beside it; bit 1: a folder given with a
// closing "/"), then the stored name. A name accepted for an existing file names one that
// lies, after its links are followed, below a document folder and not in the database's
// folder; links pointing out of the folders or into the database's are refused.
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "data/databases/document_files.h"
#include "framework/config/document_settings.h"
#include "fuzz_common.h"

namespace {

void Write(const QString& AFileName) {
  QDir().mkpath(QFileInfo(AFileName).absolutePath());
  fuzz::WriteFile(AFileName, "x");
}

// Two document folders, a database folder inside the first and one beside them, and a
// folder outside all of them that links in the first lead to.
struct TFolders {
  QString Base, Docs, More, InnerDb, OuterDb, Outside;
  TFolders() {
    Base = fuzz::TempFolder() + QStringLiteral("/linked");
    Docs = Base + QStringLiteral("/docs");
    More = Base + QStringLiteral("/more");
    InnerDb = Docs + QStringLiteral("/db");
    OuterDb = Base + QStringLiteral("/db");
    Outside = Base + QStringLiteral("/outside");
    for (const QString& f :
         {Docs + QStringLiteral("/a.pdf"), Docs + QStringLiteral("/sub/b.pdf"), More + QStringLiteral("/c.pdf"),
          InnerDb + QStringLiteral("/Secret.sqlite"), InnerDb + QStringLiteral("/Secret.sqlite-journal"),
          OuterDb + QStringLiteral("/Other.sqlite"), Outside + QStringLiteral("/secret.txt")})
      Write(f);
    QFile::link(Outside + QStringLiteral("/secret.txt"), Docs + QStringLiteral("/out.pdf"));
    QFile::link(InnerDb + QStringLiteral("/Secret.sqlite"), Docs + QStringLiteral("/db.pdf"));
    QFile::link(OuterDb + QStringLiteral("/Other.sqlite"), More + QStringLiteral("/db.pdf"));
    QFile::link(Outside, Docs + QStringLiteral("/outdir"));
    QFile::link(InnerDb, More + QStringLiteral("/dbdir"));
  }
};

QString Real(const QString& APath) { return QFileInfo(APath).canonicalFilePath(); }

}  // namespace

VARDOK_FUZZ_TARGET {
  static const TFolders folders;
  fuzz::TInput in(data, size);
  const uint8_t mode = in.Byte();
  const QString stored = QString::fromUtf8(in.Rest());
  const QString slash = mode & 2 ? QStringLiteral("/") : QString();
  const QString db = mode & 1 ? folders.InnerDb : folders.OuterDb;
  TADCAliasNames aliases;
  aliases.AddAlias(QStringLiteral("$DOCS$"), folders.Docs + slash);
  aliases.AddAlias(QStringLiteral("$MORE$"), folders.More + slash);
  aliases.AddAlias(QLatin1String(DatabaseRootAlias), db + slash);
  const bool accepted = LinkedFileInDocumentFolders(&aliases, stored);
  if (!accepted) return;
  QString physical;
  fuzz::Run([&] { physical = aliases.GetPhysicalFileName(stored); });
  if (physical.isEmpty()) __builtin_trap();
  if (!QFileInfo(physical).isFile()) return;
  const QString real = Real(physical);
  if (!fuzz::PathBelow(real, Real(folders.Docs)) && !fuzz::PathBelow(real, Real(folders.More))) __builtin_trap();
  if (QFileInfo(real).absolutePath() == Real(db) || fuzz::PathBelow(real, Real(folders.Outside))) __builtin_trap();
}
