// Documents of a database handed out as files: the file for an outside program or a
// portal request, finding a document by id or name for the portal, showing and saving
// a document, the display options of map documents and map documents by name.

#include <algorithm>

#include <QCoreApplication>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTemporaryFile>
#include <atomic>
#include <mutex>

#include <sys/stat.h>

#include "core/file_utils.h"
#include "core/messages.h"
#include "core/ui_bridge.h"
#include "core/vardok_error.h"
#include "data/databases/database.h"
#include "data/databases/databases.h"
#include "data/databases/document_files.h"
#include "data/databases/document_item.h"
#include "data/databases/document_structure.h"
#include "framework/config/main_ini.h"
#include "framework/config/vardok_config.h"
#include "framework/persistent/vardok_stream.h"
#include "model/tables/field_def.h"
#include "model/tables/field_defs.h"
#include "model/tables/record.h"
#include "model/tables/table.h"

namespace {
std::mutex gTempLock;
std::unique_ptr<QTemporaryDir> gTempDir;

// Control characters of a value would start a new line of the answer.
QString WithoutControls(QString AValue) {
  for (QChar& c : AValue)
    if (c.category() == QChar::Other_Control || c == QChar::LineSeparator || c == QChar::ParagraphSeparator)
      c = u' ';
  return AValue;
}
}  // namespace

QString DocumentTempFolder() {
  std::lock_guard lock(gTempLock);
  // A folder only this process knows and only its user may enter (0700).
  if (!gTempDir) gTempDir = std::make_unique<QTemporaryDir>(QDir::tempPath() + QStringLiteral("/vardok-doc-XXXXXX"));
  return gTempDir->isValid() ? gTempDir->path() : QString();
}

bool IsOwnDocumentTempFile(const QString& AFileName) {
  const QString folder = DocumentTempFolder();
  if (folder.isEmpty() || AFileName.isEmpty()) return false;
  const QFileInfo info(AFileName);
  return !info.isSymLink() && QDir::cleanPath(info.absolutePath()) == QDir::cleanPath(folder);
}

// The path with its symbolic links followed; for a file that does not exist (yet), its
// existing folder's real path with the name appended, so that a link in the folders
// cannot lead elsewhere either.
static QString RealPath(const QString& APath) {
  const QFileInfo info(APath);
  if (const QString real = info.canonicalFilePath(); !real.isEmpty()) return real;
  const QString folder = QFileInfo(info.absolutePath()).canonicalFilePath();
  return folder.isEmpty() ? CleanPath(APath) : QDir(folder).filePath(info.fileName());
}

namespace {

bool IsDatabaseRootAlias(const TADCAliasName& AAlias) {
  return AAlias.Alias.compare(QLatin1String(DatabaseRootAlias), Qt::CaseInsensitive) == 0;
}

// The real folders of the file databases the system knows, the one of the folders' own
// database ("$%DBROOT$") among them.
QStringList DatabaseFolders(const TADCAliasNames& AFolders) {
  QStringList folders;
  const auto add = [&folders](const QString& AFolder) {
    const QString real = AFolder.isEmpty() ? QString() : QFileInfo(AFolder).canonicalFilePath();
    if (!real.isEmpty() && !folders.contains(real)) folders << real;
  };
  for (qint32 i = 0; i < AFolders.Count(); ++i)
    if (const TADCAliasName* a = AFolders.Item(i); a && IsDatabaseRootAlias(*a)) add(a->Param);
  TVClass_Databases* databases = VardokDatabases();
  for (qint32 i = 0; i < databases->Count(); ++i) {
    TVClass_Database* db = databases->Database(i);
    if (!db || !db->VDODatabase()) continue;
    try {
      if (db->VDODatabase()->VDO_IsFileDataBase()) add(db->DBRootFolder());
    } catch (const std::exception&) {
      // A database whose settings cannot be read has no file to keep apart.
    }
  }
  return folders;
}

std::mutex gOwnFoldersLock;
QStringList gOwnFolders;
QStringList gPortalFolders;

// The real path of a folder; empty when it does not exist.
QString RealFolder(const QString& AFolder) {
  return AFolder.isEmpty() ? QString() : QFileInfo(FindFileIgnoreCase(AFolder)).canonicalFilePath();
}

// Whether the file is a database of this system: an SQLite file that holds its tables (the
// registry's and the documents' among them), or one that cannot be read as a database at
// all. Other SQLite files (a GeoPackage, say) may be documents.
bool IsSystemDatabaseContent(const QString& AFile) {
  {
    QFile f(AFile);
    if (!f.open(QIODevice::ReadOnly)) return false;
    static const QByteArray sqlite("SQLite format 3\0", 16);
    if (f.read(sqlite.size()) != sqlite) return false;
  }
  static std::atomic<quint64> next{0};
  const QString name = QStringLiteral("vardok-document-check-%1").arg(next++);
  bool system = true;
  {
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
    db.setDatabaseName(AFile);
    db.setConnectOptions(QStringLiteral("QSQLITE_OPEN_READONLY"));
    if (db.open()) {
      QSqlQuery tables(db);
      if (tables.exec(QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table'"))) {
        system = false;
        while (tables.next() && !system) {
          const QString table = tables.value(0).toString();
          system = table.startsWith(QLatin1String("VARDOK_"), Qt::CaseInsensitive) ||
                   table.startsWith(QLatin1String("ADC_"), Qt::CaseInsensitive);
        }
      }
      tables.finish();
      db.close();
    }
  }
  QSqlDatabase::removeDatabase(name);
  return system;
}

}  // namespace

namespace {
void AddFolder(QStringList& AFolders, const QString& AFolder) {
  if (AFolder.trimmed().isEmpty()) return;
  std::lock_guard lock(gOwnFoldersLock);
  if (!AFolders.contains(AFolder)) AFolders << AFolder;
}
}  // namespace

void AddServiceOwnFolder(const QString& AFolder) { AddFolder(gOwnFolders, AFolder); }

void AddServicePortalFolder(const QString& AFolder) { AddFolder(gPortalFolders, AFolder); }

namespace {

// Whether a file of a second name (a hard link) is one of the service's own files: its
// device and inode are those of a file in the data folder itself or below one of the own
// folders. Only a file with more than one name can be one elsewhere, so the walk is made
// for those alone, and it is bounded.
bool IsSecondNameOfOwnFile(const QString& AFile, const QString& ARoot, const QStringList& AFolders) {
  struct stat file {};
  if (::stat(QFile::encodeName(AFile).constData(), &file) != 0 || !S_ISREG(file.st_mode) || file.st_nlink < 2)
    return false;
  const auto same = [&file](const QString& ACandidate) {
    struct stat candidate {};
    return ::stat(QFile::encodeName(ACandidate).constData(), &candidate) == 0 && candidate.st_dev == file.st_dev &&
           candidate.st_ino == file.st_ino;
  };
  constexpr qint32 kMaxEntries = 200000;
  qint32 seen = 0;
  if (!ARoot.isEmpty())
    for (QDirIterator it(ARoot, QDir::Files | QDir::Hidden | QDir::System); it.hasNext() && seen++ < kMaxEntries;)
      if (same(it.next())) return true;
  for (const QString& folder : AFolders) {
    if (folder.isEmpty()) continue;
    for (QDirIterator it(folder, QDir::Files | QDir::Hidden | QDir::System, QDirIterator::Subdirectories);
         it.hasNext() && seen++ < kMaxEntries;)
      if (same(it.next())) return true;
  }
  return false;
}

}  // namespace

bool IsServiceOwnFile(const TADCAliasNames* AFolders, const QString& AFile, bool APortalFiles) {
  const QString file = RealPath(AFile);
  if (file.isEmpty()) return false;
  QStringList ownFolders;
  QString root;
  if (VardokConfig && VardokConfig->ConfigSystem()) {
    const TVClass_VardokConfigSystem* system = VardokConfig->ConfigSystem();
    root = RealFolder(system->ProgramDataFolder());
    // The files of the data folder itself: its ini file, the service's configuration,
    // its keys and secrets, the first administrator's password.
    if (!root.isEmpty() && QFileInfo(file).absolutePath() == root) return true;
    // Anything below a folder the program keeps its own data in, by its name in any case
    // (layouts, plugins, query definitions, updates, ...).
    const QString portal = QStringLiteral("PORTAL");
    if (!root.isEmpty() && PathIsUnder(file, root)) {
      const QString first = QDir(root).relativeFilePath(file).section(u'/', 0, 0);
      if (TVClass_VardokConfigSystem::DataFolderNames().contains(first, Qt::CaseInsensitive) &&
          !(APortalFiles && first.compare(portal, Qt::CaseInsensitive) == 0))
        return true;
    }
    // The portal's folders hold the pools' layouts, collections and temporary files: they
    // are reached through the portal requests with their restrictions, never as documents.
    ownFolders << RealFolder(system->ConfigFolder()) << RealFolder(system->SyslibFolder())
               << RealFolder(system->MxDatabasesFolder())
               << RealFolder(IncludeTrailingPathDelimiter(system->ProgramDataFolder()) + QStringLiteral("LOG"));
    if (!APortalFiles) ownFolders << RealFolder(IncludeTrailingPathDelimiter(system->ProgramDataFolder()) + portal);
  }
  {
    std::lock_guard lock(gOwnFoldersLock);
    for (const QString& folder : gOwnFolders) ownFolders << RealFolder(folder);
    if (!APortalFiles)
      for (const QString& folder : gPortalFolders) ownFolders << RealFolder(folder);
  }
  ownFolders.removeAll(QString());
  ownFolders.removeDuplicates();
  for (const QString& folder : ownFolders)
    if (PathIsUnder(file, folder)) return true;
  // A database's folder holds its files and journals, wherever it lies.
  const QStringList databaseFolders = AFolders ? DatabaseFolders(*AFolders) : QStringList();
  if (databaseFolders.contains(QFileInfo(file).absolutePath())) return true;
  // A second name of one of those files is that file.
  if (IsSecondNameOfOwnFile(file, root, ownFolders + databaseFolders)) return true;
  // A copy of a database moved anywhere is still one.
  return IsSystemDatabaseContent(file);
}

bool IsServiceOwnFolder(const QString& AFolder) {
  // A name no file has: the folder's place decides, not a file's content or links.
  return IsServiceOwnFile(nullptr, IncludeTrailingPathDelimiter(AFolder) + QStringLiteral("\x01probe"), true);
}

bool LinkedFileInDocumentFolders(const TADCAliasNames* AFolders, const QString& AStoredFileName) {
  if (!AFolders || AStoredFileName.isEmpty()) return false;
  QString physical;
  try {
    // Raises when ".." leads out of an alias's folder.
    physical = AFolders->GetPhysicalFileName(AStoredFileName);
  } catch (const std::exception&) {
    return false;
  }
  if (physical.isEmpty() || QDir::isRelativePath(QDir::fromNativeSeparators(physical))) return false;
  const QString file = RealPath(physical);
  // The service's own files are no documents, whatever alias leads there.
  if (IsServiceOwnFile(AFolders, file)) return false;
  for (qint32 i = 0; i < AFolders->Count(); ++i) {
    const TADCAliasName* a = AFolders->Item(i);
    if (!a || IsDatabaseRootAlias(*a) || a->Param.isEmpty() ||
        QDir::isRelativePath(QDir::fromNativeSeparators(a->Param)))
      continue;
    const QString folder = QFileInfo(a->Param).canonicalFilePath();
    if (!folder.isEmpty() && PathIsUnder(file, folder)) return true;
  }
  return false;
}

QString SafeDocumentTypeExtension(const QString& AType) {
  QString ext;
  for (QChar c : AType)
    if (c.isLetterOrNumber() && c.unicode() < 128) ext += c;
  ext.truncate(8);
  return ext.isEmpty() ? QStringLiteral("DAT") : ext;
}

QString ContentDispositionFileName(const QString& AName) {
  QString name = WithoutControls(AName);
  name.replace(u'"', u'\'').replace(u'\\', u'_').replace(u'/', u'_');
  name = name.trimmed();
  QString ascii;
  for (QChar c : name) ascii += c.unicode() < 128 && c.unicode() >= 32 ? c : QChar(u'_');
  const QByteArray encoded = name.toUtf8().toPercentEncoding("!#$&+-.^_`|~");
  return QStringLiteral("attachment; filename=\"") + ascii + QStringLiteral("\"; filename*=UTF-8''") +
         QString::fromLatin1(encoded);
}

QString TADCShowDocumentAnswer::ToText() const {
  return QStringLiteral("[DOCUMENT]\r\nFileName=") + WithoutControls(FileName) + QStringLiteral("\r\nDeleteTempFile=") +
         (DeleteTempFile ? u'1' : u'0') + QStringLiteral("\r\nDocumentType=") + WithoutControls(DocumentType) +
         QStringLiteral("\r\nName=") + WithoutControls(Name) + QStringLiteral("\r\nDocumentID=") +
         QString::number(DocumentID) + QStringLiteral("\r\nVersion=") + WithoutControls(Version);
}

QString TVClass_Database::DOCUMENTS_ADCPrepareOLE(TVClass_DocumentItem& ADocumentItem, bool RememberTempFile) {
  try {
    if (ADocumentItem.IsUAN()) return DOCUMENTS_GetDocumentFileName(ADocumentItem.ADC_FILE());
    if (!ADocumentItem.StoredInDB()) {
      const QString file = DOCUMENTS_LinkedFileName(ADocumentItem.ADC_FILE());
      if (!QFileInfo::exists(file)) throw EVardokError::CreateResFmt(1632, {file});
      return file;
    }
    if (!ADocumentItem.ADC_DATA) DOCUMENTS_ReadDocumentData(ADocumentItem, true);
    const QString folder = DocumentTempFolder();
    if (folder.isEmpty()) throw EVardokError::CreateRes(5642);
    // The base name comes from an exclusively created file of unpredictable name; the
    // document's file sits beside it, created exclusively as well.
    QTemporaryFile base(folder + QStringLiteral("/VARXXXXXX"));
    if (!base.open()) throw EVardokError::CreateRes(5642);
    const QString baseName = QFileInfo(base.fileName()).completeBaseName();
    const QString file = folder + u'/' + baseName + QStringLiteral(" (") + GetMsgText(2355) + u' ' + GetMsgText(2891) +
                         QStringLiteral(").") + SafeDocumentTypeExtension(ADocumentItem.ADC_TYPE());
    QFile out(file);
    if (!out.open(QIODevice::WriteOnly | QIODevice::NewOnly) ||
        out.write(ADocumentItem.ADC_DATA->Data()) != ADocumentItem.ADC_DATA->Size()) {
      out.close();
      QFile::remove(file);
      throw EVardokError::CreateResFmt(1632, {file});
    }
    out.close();
    // Remembered files stay in the private folder, which goes with the process; the
    // others belong to the caller.
    Q_UNUSED(RememberTempFile);
    return file;
  } catch (const std::exception& e) {
    RaiseWrappedErrorRes(e, 1, 2885);
  }
}

std::unique_ptr<TVClass_DocumentItem> TVClass_Database::DOCUMENTS_SearchByName(TVClass_DocumentsOfObject& ASet,
                                                                              qint32 ALevel,
                                                                              const QString& ALinkObjectID,
                                                                              const QString& AName) {
  switch (ALevel) {
    case 3:
      ASet.PRJID = ALinkObjectID.left(6);
      ASet.INVID = ALinkObjectID;
      break;
    case 2:
      ASet.PRJID = ALinkObjectID.left(6);
      ASet.INVID = QStringLiteral("PROJECT");
      break;
    default:
      ASet.PRJID = QStringLiteral("DBDEF");
      ASet.INVID = QStringLiteral("DATABASE");
      break;
  }
  ASet.DocumentItems()->FreeAll();
  DOCUMENTS_ReadDocumentItemsOfObject(ASet);
  TVClass_DocumentItem* found = ASet.FindFirstDokumentByName(AName);
  if (!found) return nullptr;
  auto copy = TVClass_DocumentItem::CreateRuntime();
  copy->AssignClass(found);
  return copy;
}

std::unique_ptr<TVClass_DocumentItem> TVClass_Database::DOCUMENTS_FindDocument(const QString& LinkObjectID,
                                                                              const QString& DocumentName,
                                                                              bool& AFoundByID) {
  AFoundByID = false;
  auto set = TVClass_DocumentsOfObject::CreateRuntime();
  std::unique_ptr<TVClass_DocumentItem> doc;
  qint32 level = 3;
  bool isNumber = false;
  const qint32 id = DocumentName.trimmed().toInt(&isNumber);
  if (isNumber) {
    try {
      doc = DOCUMENTS_ReadDocumentItem(id);
      // Numbers are counted up: an object's document needs its object's id as well, which
      // cannot be guessed. Documents of the project and database levels are found by it.
      if (doc) {
        const QStringList owners = DOCUMENTS_DocumentOwners(id);
        const bool reachable = std::any_of(owners.begin(), owners.end(), [&](const QString& AOwner) {
          return AOwner == u"DATABASE" || AOwner == u"PROJECT" ||
                 (!LinkObjectID.isEmpty() && AOwner.compare(LinkObjectID, Qt::CaseInsensitive) == 0);
        });
        if (!reachable) doc.reset();
      }
      AFoundByID = doc != nullptr;
    } catch (const std::exception&) {
      doc.reset();
    }
  }
  if (!doc) {
    const QList<qint32> levels = LinkObjectID.isEmpty() ? QList<qint32>{1} : QList<qint32>{3, 2, 1};
    for (qint32 l : levels) {
      doc = DOCUMENTS_SearchByName(*set, l, LinkObjectID, DocumentName);
      level = l;
      if (doc) break;
    }
  }
  if (doc && doc->IsADCL()) {
    const QString target = doc->GetParentDocumentName();
    std::unique_ptr<TVClass_DocumentItem> found;
    const QList<qint32> levels = level == 3 ? QList<qint32>{2, 1} : level == 2 ? QList<qint32>{1} : QList<qint32>{};
    for (qint32 l : levels)
      if ((found = DOCUMENTS_SearchByName(*set, l, LinkObjectID, target))) break;
    if (!found) throw EVardokError::CreateResFmt(1370, {target});
    found->SetADC_NAME(doc->ADC_FILE());
    doc = std::move(found);
  }
  if (doc && doc->IsPDF() && !AFoundByID) doc->SetADC_NAME(DocumentName);
  if (!doc) throw EVardokError::CreateResFmt(1370, {DocumentName});
  return doc;
}

TADCShowDocumentAnswer TVClass_Database::DOCUMENTS_ShowDocument(const QString& LinkObjectID,
                                                                const QString& DocumentName,
                                                                bool BuildPortalParams,
                                                                const TADCCopyWanted& ACopyWanted) {
  bool byID = false;
  std::unique_ptr<TVClass_DocumentItem> doc = DOCUMENTS_FindDocument(LinkObjectID, DocumentName, byID);
  TADCShowDocumentAnswer answer;
  if (BuildPortalParams) {
    // The answer sends the file's bytes: an address or an empty entry has none to send.
    if (doc->IsUAN()) throw EVardokError::CreateResFmt(1632, {doc->ADC_FILE()});
    // A linked file is sent only from the document folders: a refused one, or one that is
    // gone, is a document the request cannot have, and the answer says why.
    if (doc->IsLinkToFile()) {
      if (!LinkedFileInDocumentFolders(FDocumentAliasNames.get(), doc->ADC_FILE())) {
        QString physical;
        try {
          physical = DOCUMENTS_GetDocumentFileName(doc->ADC_FILE());
        } catch (const std::exception&) {
        }
        const bool own = !physical.isEmpty() && IsServiceOwnFile(FDocumentAliasNames.get(), physical);
        EVardokError refused = EVardokError::CreateResFmt(1370, {DocumentName});
        refused.SetMessage(refused.Message() +
                           (own ? QStringLiteral(" Its file is one of the service's own files (configuration, keys, users, "
                                                 "logs, system library, a database or another folder the program "
                                                 "keeps its data in), which are no documents.")
                                : QStringLiteral(" Its file lies outside the document folders (a database's folder is none).")));
        refused.SetErrors({refused.Message()});
        throw refused;
      }
      if (!QFileInfo(DOCUMENTS_GetDocumentFileName(doc->ADC_FILE())).isFile())
        throw EVardokError::CreateResFmt(3692, {doc->ADC_FILE()});
    }
    answer.DocumentType = doc->ADC_TYPE();
    answer.Name = doc->ADC_NAME();
    answer.DocumentID = doc->ADC_ID();
    if (doc->StoredInDB())
      answer.Version = QString::number(doc->ADC_DATETIME(), 'g', 17) + u' ' + QString::number(doc->ADC_SIZE()) + u' ' +
                       doc->ADC_GUID();
    // A copy of the stored bytes only where the caller has none of that version.
    if (!doc->StoredInDB() || !ACopyWanted || ACopyWanted(answer)) {
      answer.FileName = DOCUMENTS_ADCPrepareOLE(*doc, false);
      answer.DeleteTempFile = doc->StoredInDB();
    }
  } else {
    DOCUMENTS_DisplayDocument(doc.get());
  }
  return answer;
}

void TVClass_Database::DOCUMENTS_DisplayDocument(TVClass_DocumentItem* ADocumentItem) {
  const auto& display = VardokUIBridge().UIOnDisplayDocument;
  if (!ADocumentItem || !display) return;
  const QString file = DOCUMENTS_ADCPrepareOLE(*ADocumentItem, false);
  const bool opened = display(file, ADocumentItem);
  QCoreApplication::processEvents();
  if (!ADocumentItem->StoredInDB()) return;
  // An opened file stays until the private folder goes with the process.
  if (!opened && IsOwnDocumentTempFile(file)) QFile::remove(file);
}

void TVClass_Database::DOCUMENTS_SaveAs(TVClass_DocumentItem& DocumentItem, const QString& AFileName) {
  if (DocumentItem.IsURL() || DocumentItem.IsNULL()) return;
  if (DocumentItem.StoredInDB()) {
    if (!DocumentItem.ADC_DATA) DOCUMENTS_ReadDocumentData(DocumentItem, true);
    QFile out(AFileName);
    if (!out.open(QIODevice::WriteOnly) || out.write(DocumentItem.ADC_DATA->Data()) != DocumentItem.ADC_DATA->Size())
      throw EVardokError::CreateResFmt(1632, {AFileName});
    out.close();
    SetFileDateTime(AFileName, DocumentItem.ADC_DATETIME());
    return;
  }
  const QString file = DOCUMENTS_LinkedFileName(DocumentItem.ADC_FILE());
  if (!QFileInfo::exists(file)) throw EVardokError::CreateResFmt(1632, {file});
  CopyFileOverwrite(file, AFileName);
}

void TVClass_Database::DOCUMENTS_GetVOREDocInfo(TVClass_DocumentItem& DocumentItem, QString& ADisplayOption) {
  ADisplayOption.clear();
  DOCUMENTS_LoadDocumentDescription(DocumentItem);
  QString descriptor;
  TVClass_TableStructure* s = DOCUMENTS_DescriptionStructure(DocumentItem.ADC_DESC(), descriptor);
  if (!s || !DocumentItem.ADC_DESCRecord) return;
  const qint32 i = s->FieldDefs()->FindFieldIndex(QStringLiteral("EGISDISOPT"));
  if (i >= 0) ADisplayOption = DocumentItem.ADC_DESCRecord->GetValue(i);
}

void TVClass_Database::DOCUMENTS_SetVOREDocInfo(TVClass_DocumentItem& DocumentItem, const QString& ADisplayOption) {
  DOCUMENTS_LoadDocumentDescription(DocumentItem);
  QString descriptor;
  TVClass_TableStructure* s = DOCUMENTS_DescriptionStructure(DocumentItem.ADC_DESC(), descriptor);
  if (!s || !DocumentItem.ADC_DESCRecord) return;
  const qint32 i = s->FieldDefs()->FindFieldIndex(QStringLiteral("EGISDISOPT"));
  if (i < 0) return;
  DocumentItem.ADC_DESCRecord->SetValue(i, ADisplayOption);
  DOCUMENTS_HandleDescription(tecmd_update, DocumentItem);
}

qint32 TVClass_Database::DOCUMENTS_GetADCIDByMapName(const QString& AMapName) {
  // Parameter mode: the one row of the target carries the name bound as :P0, and
  // the statement's rows replace it.
  auto table = TVClass_Table::CreateRoot();
  table->FieldDefs()->AddTypedField(QStringLiteral("ADC_ID"), QString(), vardft_Text, 254)->PhysicalDataType =
      ftWideString;
  table->AppendRecord()->SetValue(0, AMapName);
  FVDODatabase->ReadTableContent(
      QStringLiteral("SELECT ADC_ID FROM ") + FVDODatabase->VDO_GetSchemaPrefixTabName(QStringLiteral("ADC_ADCDATA")) +
          QStringLiteral(" WHERE ADC_TYPE = 'VGM' AND ADC_NAME = :P0"),
      *table, TReadTableContentOptions{});
  const qint32 n = table->GetRecordCount();
  if (n == 0) throw EVardokError::CreateResFmt(1370, {AMapName});
  if (n > 1) throw EVardokError::CreateResFmt(10143, {QString::number(n), AMapName});
  return table->GetRecord(0)->GetValueInt(0);
}
