// The check that a file is one of the service's own, with a configured data folder that a
// document alias names as well. Input: mode byte (bit 0: the name is given through the
// alias, else as a path below the data folder; bit 1: a closing "/" on the alias's
// folder), then the name. A file that exists and lies, after its links are followed,
// directly in the data folder or anywhere below a folder the program keeps its data in
// (the name in any case) is the service's own, so is any second name of its object-id key,
// and a document of the documents folder is not; a linked document that the document
// check lets through is never one of the service's own files.
#include <cstdlib>

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <unistd.h>

#include "data/databases/document_files.h"
#include "framework/config/document_settings.h"
#include "framework/config/main_ini.h"
#include "framework/config/vardok_config.h"
#include "fuzz_common.h"

namespace {

void Write(const QString& AFileName, const QByteArray& ABytes = "x") {
  QDir().mkpath(QFileInfo(AFileName).absolutePath());
  fuzz::WriteFile(AFileName, ABytes);
}

// A data folder with the service's files, copies of them in the program's folders (in
// upper and lower case), documents beside them, a second name of the key among the
// documents and links from the documents into the program's folders.
struct TDataFolder {
  QString Root, Docs;
  TDataFolder() {
    Root = fuzz::TempFolder() + QStringLiteral("/data");
    Docs = Root + QStringLiteral("/documents");
    Write(Root + QStringLiteral("/VARDOK.INI"), "[System]\r\n");
    Write(Root + QStringLiteral("/VardokService.idsecret"), QByteArray(32, 'k'));
    for (const QString& f : {QStringLiteral("CONFIG/Vardok.CON"), QStringLiteral("SYSLIB/MSKREG.SYS"),
                             QStringLiteral("PLUGIN/Vardok.CON"), QStringLiteral("layouts/sub/UsersAndGroups.set"),
                             QStringLiteral("Update/key.txt"), QStringLiteral("VORE/LAYOUTS/x.VLO"),
                             QStringLiteral("QUERYDEF/q.sql"), QStringLiteral("LOG/VardokService.log"),
                             QStringLiteral("PORTAL/WEBSITES/Vardok/Demo.VLO"), QStringLiteral("documents/report.txt"),
                             QStringLiteral("documents/sub/plan.pdf"), QStringLiteral("documents/PLUGIN/notes.txt")})
      Write(Root + u'/' + f);
    QFile::link(Root + QStringLiteral("/PLUGIN/Vardok.CON"), Docs + QStringLiteral("/con.txt"));
    QFile::link(Root + QStringLiteral("/layouts"), Docs + QStringLiteral("/lay"));
    QFile::link(Root + QStringLiteral("/VARDOK.INI"), Docs + QStringLiteral("/ini.txt"));
    ::link(QFile::encodeName(Root + QStringLiteral("/VardokService.idsecret")).constData(),
           QFile::encodeName(Docs + QStringLiteral("/key.txt")).constData());
    CreateVardokConfig(Root);
  }
};

QString Real(const QString& APath) { return QFileInfo(APath).canonicalFilePath(); }

}  // namespace

VARDOK_FUZZ_TARGET {
  static const TDataFolder folder;
  fuzz::TInput in(data, size);
  const uint8_t mode = in.Byte();
  const QString name = QString::fromUtf8(in.Rest());
  TADCAliasNames aliases;
  aliases.AddAlias(QStringLiteral("$ROOTDOCS$"), folder.Root + (mode & 2 ? QStringLiteral("/") : QString()));
  QString file = folder.Root + u'/' + name;
  if (mode & 1) {
    const QString stored = QStringLiteral("$ROOTDOCS$/") + name;
    const bool accepted = LinkedFileInDocumentFolders(&aliases, stored);
    file.clear();
    fuzz::Run([&] { file = aliases.GetPhysicalFileName(stored); });
    if (accepted && (file.isEmpty() || IsServiceOwnFile(&aliases, file))) abort();
    if (file.isEmpty()) return;
  }
  const bool own = IsServiceOwnFile(&aliases, file);
  const QString real = Real(file);
  if (real.isEmpty() || !QFileInfo(real).isFile()) return;
  const QString root = Real(folder.Root);
  if (!fuzz::PathBelow(real, root)) return;
  const QString first = QDir(root).relativeFilePath(real).section(u'/', 0, 0);
  const bool inRoot = QFileInfo(real).absolutePath() == root;
  const bool inProgramFolder = TVClass_VardokConfigSystem::DataFolderNames().contains(first, Qt::CaseInsensitive);
  const bool key = QFileInfo(real).fileName() == u"key.txt" && first == u"documents";
  if ((inRoot || inProgramFolder || key) && !own) abort();
  const bool document = real == Real(folder.Docs + QStringLiteral("/report.txt")) ||
                        real == Real(folder.Docs + QStringLiteral("/sub/plan.pdf")) ||
                        real == Real(folder.Docs + QStringLiteral("/PLUGIN/notes.txt"));
  if (document && own) abort();
}
