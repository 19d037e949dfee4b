// Document items, folder trees and the file helpers of documents, without a database.

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "framework/config/document_settings.h"
#include "core/vardok_error.h"
#include "data/databases/document_files.h"
#include "data/databases/document_item.h"
#include "data/databases/document_structure.h"
#include "data/databases/document_types.h"
#include "framework/persistent/class_registry.h"
#include "framework/persistent/message_tables.h"
#include "framework/persistent/string_list.h"
#include "framework/persistent/vardok_stream.h"

// GoogleTest finds this printer by argument-dependent lookup, so it has to stay in the global
// namespace, where QString lives. Inside the unnamed namespace below it would not be found, and
// failures would not show the text.
void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

namespace {

// The tests share nothing but the class registration and the message tables; the items, sets and
// trees are built anew inside the tests, so these can run in any order.
class Documents : public ::testing::Test {
 protected:
  // Runs once for the suite, not per test. Expectations that compare with GetMsgText, such as 2916
  // and 2857, rely on the tables loaded here.
  static void SetUpTestSuite() {
    InitVardokClassRegistry();
    RegisterAllVardokClassTables();
    LoadMessageTables();
  }
  static void TearDownTestSuite() { FreeMessageTables(); }
};

TEST_F(Documents, ZipDataThenUnZipGivesTheBytesBackAndNamesTheEntry) {
  auto item = TVClass_DocumentItem::CreateRoot();
  item->SetADC_TYPE(QStringLiteral("PDF"));
  // Without a name the entry is called DATA plus the type. With a name the type is still appended,
  // even if the name already ends in it, hence log.pdf.PDF.
  EXPECT_EQ(item->GetZipName(), QStringLiteral("DATA.PDF"));
  item->SetADC_NAME(QStringLiteral("log.pdf"));
  EXPECT_EQ(item->GetZipName(), QStringLiteral("log.pdf.PDF"));

  QByteArray bytes;
  // The repeating pattern 0 to 6 deflates well, so the archive stays below 5000 bytes despite its
  // headers, as the size comparison further down needs.
  for (int i = 0; i < 5000; ++i) bytes.append(char(i % 7));
  item->SetData(bytes);
  item->SetADC_SIZE(bytes.size());
  // ZipData returns the size before packing, 5000, while ADC_SIZE changes to the size of the
  // archive that now replaces the data.
  EXPECT_EQ(item->ZipData(), bytes.size());
  EXPECT_TRUE(item->DataCompressed());
  EXPECT_EQ(item->ADC_SIZE(), item->ADC_DATA->Size());
  EXPECT_LT(item->ADC_SIZE(), bytes.size());

  // Both values are kept because UnZip replaces the data: the size to compare with, the archive to
  // unpack a second time.
  const qint32 zipped = item->ADC_SIZE();
  const QByteArray archive = item->ADC_DATA->Data();
  // With false the data is unpacked, but size and compression mark go on describing the archive.
  // With true, below, both follow the unpacked bytes.
  item->UnZip(false);
  EXPECT_EQ(item->ADC_DATA->Data(), bytes);
  EXPECT_EQ(item->ADC_SIZE(), zipped);
  EXPECT_TRUE(item->DataCompressed());

  // The item holds plain bytes after the first UnZip, so the archive is put back before unpacking
  // again.
  item->SetData(archive);
  item->UnZip(true);
  EXPECT_EQ(item->ADC_DATA->Data(), bytes);
  EXPECT_EQ(item->ADC_SIZE(), bytes.size());
  EXPECT_FALSE(item->DataCompressed());
}

TEST_F(Documents, DamagedArchivesFailWith2916AndLeaveTheItemAsItWas) {
  auto item = TVClass_DocumentItem::CreateRoot();
  item->SetADC_TYPE(QStringLiteral("TXT"));
  item->SetData(QByteArray(3000, 'a'));
  item->ZipData();
  // The name length is read from bytes 26 and 27 and the extra field length from 28 and 29, low
  // byte first. An 8-character name and no extra field give 30 + 8 = 38 as the start of the data.
  QByteArray archive = item->ADC_DATA->Data();
  // A flipped byte in the deflated data (behind the local header, its name and its
  // extra field) fails the CRC or the inflate.
  const int dataStart = 30 + quint8(archive[26]) + 256 * quint8(archive[27]) + quint8(archive[28]) +
                        256 * quint8(archive[29]);
  QByteArray damaged = archive;
  // XOR with a value other than zero changes the byte whatever it was, so the copy surely differs
  // from the good archive.
  damaged[dataStart + 2] = char(damaged[dataStart + 2] ^ 0x55);
  // Three kinds of failure: text with no archive structure, no bytes at all, and an archive whose
  // headers are intact but whose content is not.
  for (const QByteArray& bad : {QByteArray("no archive"), QByteArray(), damaged}) {
    item->SetData(bad);
    // Read after SetData and before UnZip, so the comparison at the end of the loop shows the
    // effect of the failed UnZip alone.
    const qint32 size = item->ADC_SIZE();
    try {
      item->UnZip(true);
      // Records the failure without leaving the test, so the remaining inputs are still tried.
      ADD_FAILURE() << "no error for " << bad.size() << " bytes";
    } catch (const EVardokError& e) {
      EXPECT_EQ(e.ErrorCategorie(), EC_DataStructureError);
      // The text may be in the error's own message or in its list of errors; either place is
      // accepted.
      EXPECT_TRUE(e.Message().contains(GetMsgText(2916)) || e.Errors().join(u'\n').contains(GetMsgText(2916)));
    }
    EXPECT_EQ(item->ADC_DATA->Data(), bad);
    EXPECT_EQ(item->ADC_SIZE(), size);
  }
}

TEST_F(Documents, KindsNamesAndSizesFollowTheTypeAndTheFile) {
  auto item = TVClass_DocumentItem::CreateRoot();
  item->SetADC_TYPE(QStringLiteral("ncl"));
  EXPECT_TRUE(item->StoredInDB());
  item->SetADC_TYPE(QStringLiteral("url"));
  EXPECT_TRUE(item->IsURL());
  EXPECT_FALSE(item->StoredInDB());
  struct {
    const char* Type;
    bool Video;
  } videos[] = {{"", false}, {"P4", false}, {"MP4", true}, {"mp4", false}};
  // The empty type and "P4" are shorter than "MP4" and must simply give false. "mp4" gives false
  // as well, so case counts here, although "url" in lower case is recognised above.
  for (const auto& v : videos) {
    item->SetADC_TYPE(QLatin1String(v.Type));
    EXPECT_EQ(item->IsVideo(), v.Video) << v.Type;
  }
  item->SetADC_TYPE(QStringLiteral("PDF"));
  // With an empty path the text comes from ADC_SIZE. The values fit whole units of 1024 plus one:
  // 1023 / 1024 + 1 = 1 and 1024 / 1024 + 1 = 2, so even size 0 shows as 1.
  for (auto [size, text] : {std::pair{1024, "2"}, {1023, "1"}, {0, "1"}}) {
    item->SetADC_SIZE(size);
    EXPECT_EQ(item->GetSizeString(QString()), QLatin1String(text));
  }
  item->SetADC_FILE(QStringLiteral("/nowhere/x.pdf"));
  // A path to a file that does not exist gives "-" and does not fall back to the stored size.
  EXPECT_EQ(item->GetSizeString(QStringLiteral("/nowhere/x.pdf")), QStringLiteral("-"));
  // The parent's name is the part before the bar, with surrounding blanks trimmed.
  item->SetADC_FILE(QStringLiteral(" target doc | more"));
  EXPECT_EQ(item->GetParentDocumentName(), QStringLiteral("target doc"));
}

// In a full link the project id takes the first six characters and the number the next four,
// padded with zeros: XY34EF0012BH0001 with 7 becomes AB12CD0007BH0001. With -1 the old number 0012
// stays. The words PROJECT and DATABASE are kept, and just the project id beside them changes.
TEST_F(Documents, ChangeADCLinkMovesTheLinkToAnotherProjectAndObject) {
  struct {
    const char* From;
    qint32 Loc;
    const char* To;
  } cases[] = {{"XY34EF0012BH0001", 7, "AB12CD0007BH0001"},
               {"XY34EF0012BH0001", -1, "AB12CD0012BH0001"},
               {"PROJECT", 7, "PROJECT"},
               {"DATABASE", 7, "DATABASE"}};
  for (const auto& c : cases) {
    auto item = TVClass_DocumentItem::CreateRoot();
    item->SetADCLink_PRJID(QStringLiteral("XY34EF"));
    item->SetADCLink_INVID(QLatin1String(c.From));
    item->ChangeADCLink(QStringLiteral("AB12CD"), c.Loc);
    EXPECT_EQ(item->ADCLink_INVID(), QLatin1String(c.To)) << c.From << " " << c.Loc;
    EXPECT_EQ(item->ADCLink_PRJID(), QStringLiteral("AB12CD"));
    // A link to an object yields its full id; for PROJECT and DATABASE the new project id is
    // returned instead.
    EXPECT_EQ(item->GetINVID_PRJID(),
              QLatin1String(c.To).startsWith(QLatin1String("AB")) ? QLatin1String(c.To) : QLatin1String("AB12CD"));
  }
}

// A set with items 12 (plan.pdf) and 13 (Notes.PDF) in \\Documents\Reports\ and 14 in the root.
std::unique_ptr<TVClass_DocumentsOfObject> SampleSet() {
  auto set = TVClass_DocumentsOfObject::CreateRoot();
  set->LinkType = AdcTet_Project;
  for (auto [id, name] : {std::pair{12, "plan.pdf"}, {13, "Notes.PDF"}, {14, "photo.jpg"}}) {
    TVClass_DocumentItem* item = set->DocumentItems()->AddItem();
    item->SetADC_ID(id);
    item->SetADC_NAME(QLatin1String(name));
    // The type is the part after the last dot in upper case, so plan.pdf and Notes.PDF both get
    // PDF and photo.jpg gets JPG.
    item->SetADC_TYPE(QString::fromLatin1(name).section(u'.', -1).toUpper());
  }
  TVClass_DocumentStructure* s = set->DocumentStructure();
  TVClass_DocumentStructureNode* reports = s->AddFolder(s->RootNode(), QStringLiteral("Reports"));
  // Tree nodes refer to documents by id, so the numbers must match the ADC_ID values set above.
  s->AddDocument(reports, 12);
  s->AddDocument(reports, 13);
  // Added behind the two documents on purpose of order: the sorting test expects this folder to
  // move in front of them.
  s->AddFolder(reports, QStringLiteral("Old"));
  s->AddDocument(s->RootNode(), 14);
  return set;
}

TEST_F(Documents, SearchPathsResolveFoldersNamesAndMasks) {
  auto set = SampleSet();
  TVClass_DocumentStructure* s = set->DocumentStructure();
  EXPECT_EQ(s->RootNode()->NodeName(), GetMsgText(2857));
  // A path ending in a backslash lists the folder's documents; otherwise its last part is a
  // document name, compared without regard to case. The mask *.pdf matches when wildcards are
  // allowed and is an ordinary, unmatched name when they are not. An unknown folder, or a name
  // without its folder, gives an empty list, not an error.
  struct {
    const char* Path;
    bool Wildcards;
    QStringList Names;
  } cases[] = {{"\\\\Documents\\Reports\\", false, {"plan.pdf", "Notes.PDF"}},
               {"\\\\Documents\\Reports\\PLAN.pdf", false, {"plan.pdf"}},
               {"\\\\Documents\\Reports\\*.pdf", true, {"plan.pdf", "Notes.PDF"}},
               {"\\\\Documents\\Reports\\*.pdf", false, {}},
               {"\\\\plan.pdf", false, {}},
               {"\\\\Documents\\Nothing\\", false, {}}};
  for (const auto& c : cases) {
    auto list = TVClass_DocumentItems::CreateRoot();
    s->GetFolderDocuments(QLatin1String(c.Path), list.get(), c.Wildcards);
    QStringList names;
    for (qint32 i = 0; i < list->Count(); ++i) names.append(list->GetDocumentName(i));
    EXPECT_EQ(names, c.Names) << c.Path;
  }
  // This lookup also takes a path with one backslash and without the root's name, whereas
  // GetFullDocumentPath below returns the root and the folder but not the file name.
  EXPECT_TRUE(set->HasDocumentFullPath(QStringLiteral("\\Reports\\plan.pdf")));
  EXPECT_FALSE(set->HasDocumentFullPath(QString()));
  EXPECT_EQ(set->GetFullDocumentPath(13), QStringLiteral("\\\\Documents\\Reports\\"));
}

TEST_F(Documents, StoringLeavesAutomaticFoldersOutAndReadsBackTheTree) {
  auto set = SampleSet();
  TVClass_DocumentStructure* s = set->DocumentStructure();
  TADCAliasNames aliases;
  TADCAliasName* a = aliases.AddAlias(QStringLiteral("$A$"), QDir::tempPath());
  a->RemoveFoldersP = QStringLiteral("0");
  // The alias is replaced by the temporary folder for PhysicalFolder, while the tree gets the
  // folders Scans and 2020 below the root. The returned node is the last one, 2020.
  TVClass_DocumentStructureNode* auto1 =
      s->AddPath(QStringLiteral("$A$\\Scans\\2020"), AdcTet_Project, &aliases, AdcNode_AutoLink, QString());
  ASSERT_NE(auto1, nullptr);
  EXPECT_EQ(s->RootNode()->FindChildFolder(QStringLiteral("Scans"))->NodeSourceType, AdcNode_AutoLink);
  EXPECT_TRUE(auto1->PhysicalFolder.startsWith(QDir::tempPath())) << auto1->PhysicalFolder.toStdString();
  EXPECT_TRUE(auto1->PhysicalFolder.endsWith(QStringLiteral("2020")));

  TVardokStream stream;
  s->SaveVardokClassToStream(stream);
  EXPECT_NE(s->RootNode()->FindChildFolder(QStringLiteral("Scans")), nullptr) << "the tree in memory keeps them";
  auto back = TVClass_DocumentStructure::CreateRoot();
  // Writing leaves the position at the end of the stream, so it must go back to 0 before loading.
  stream.SetPosition(0);
  back->LoadVardokClassFromStream(stream);
  EXPECT_EQ(back->RootNode()->FindChildFolder(QStringLiteral("Scans")), nullptr);
  ASSERT_NE(back->FindFolder(QStringLiteral("Reports")), nullptr);
  // Document nodes are restored from their ids alone; the loaded tree has no items beside it.
  EXPECT_NE(back->FindDocument(13), nullptr);
  // Finds Old inside Reports, so the search goes below the first level and ignores case, and an
  // empty folder is stored too.
  EXPECT_NE(back->FindFolder(QStringLiteral("old")), nullptr);
}

TEST_F(Documents, TheDefaultTreeStopsOnParentCyclesAndSkipsInvalidLines) {
  auto set = TVClass_DocumentsOfObject::CreateRoot();
  set->LinkType = AdcTet_Project;
  // Lines 3 and 4 name each other as parents; line 5 has no integer parent; line 6 no name.
  const QStringList tree{"1=0=Root", "2=1=Reports", "3=4=Loop", "4=3=Back", "5=x=Bad", "6=2=", "7=2=Plans",
                         "8=99=Far"};
  set->CheckDocumentStructure(nullptr, &tree);
  TVClass_DocumentStructure* s = set->DocumentStructure();
  QStringList lines;
  QList<TVClass_DocumentStructureNode*> nodes;
  // Lists a folder before its subfolders, as full paths with one leading backslash; the node list
  // is filled alongside but not examined here.
  s->CreateFolderList(s->RootNode(), lines, nodes);
  const QString root = GetMsgText(2857);
  const QString r = "\\" + root;
  EXPECT_EQ(lines, (QStringList{r, r + "\\Reports", r + "\\Reports\\Plans", r + "\\Back", r + "\\Back\\Loop",
                                r + "\\Loop", r + "\\Loop\\Back", r + "\\Far"}));
}

TEST_F(Documents, CheckingTheTreeDropsDanglingNodesAddsMissingItemsAndSorts) {
  auto set = SampleSet();
  TVClass_DocumentStructure* s = set->DocumentStructure();
  // Makes a node whose id has no item; the check has to remove it.
  s->AddDocument(s->RootNode(), 99);
  TVClass_DocumentItem* linked = set->DocumentItems()->AddItem();
  linked->SetADC_ID(20);
  linked->SetADC_NAME(QStringLiteral("a.pdf"));
  linked->SetADC_TYPE(QStringLiteral("PDF"));
  // The opposite case, an item without a node: the folder part of ADC_FILE decides that its node
  // is added under Reports.
  linked->SetADC_FILE(QStringLiteral("Reports\\a.pdf"));
  set->CheckDocumentStructure(nullptr, nullptr);
  EXPECT_EQ(s->FindDocument(99), nullptr);
  TVClass_DocumentStructureNode* reports = s->FindFolder(QStringLiteral("Reports"));
  ASSERT_NE(reports, nullptr);
  QStringList order;
  for (qint32 i = 0; i < reports->ChildCount(); ++i)
    order.append(reports->Child(i)->IsFolder() ? reports->Child(i)->NodeName() : reports->Child(i)->DocumentName());
  // Folders come first, then documents by name without regard to case; a case-sensitive order
  // would put Notes.PDF before a.pdf.
  EXPECT_EQ(order, (QStringList{"Old", "a.pdf", "Notes.PDF", "plan.pdf"}));
}

TEST_F(Documents, ChangeInternalDocumentLinksRewritesOnlyMappedIds) {
  auto set = SampleSet();
  auto info = TVClass_DocumentLinksChangeInfo::CreateRoot();
  // An entry reads old id, equals sign, new id. Id 13 has no entry and must therefore stay.
  info->ADCIDMap()->AddString(QStringLiteral("12=40"));
  set->DocumentStructure()->ChangeInternalDocumentLinks(info.get());
  EXPECT_NE(set->DocumentStructure()->FindDocument(40), nullptr);
  EXPECT_NE(set->DocumentStructure()->FindDocument(13), nullptr);
  EXPECT_EQ(set->DocumentStructure()->FindDocument(12), nullptr);
}

TEST_F(Documents, AnswersAndFileNamesCarryNoInjectedLinesOrPaths) {
  TADCShowDocumentAnswer a;
  a.FileName = QStringLiteral("/tmp/x.pdf");
  a.DeleteTempFile = true;
  a.DocumentType = QStringLiteral("PDF");
  a.Name = QStringLiteral("evil\r\nFileName=/etc/passwd");
  // If the line break in Name got through, the split would give an extra line with a second
  // FileName entry; the count of seven rules that out.
  const QStringList lines = a.ToText().split(QStringLiteral("\r\n"));
  EXPECT_EQ(lines.size(), 7);
  EXPECT_EQ(lines.at(1), QStringLiteral("FileName=/tmp/x.pdf"));
  EXPECT_EQ(lines.at(2), QStringLiteral("DeleteTempFile=1"));

  // Characters other than letters and digits are dropped, the rest is cut to eight, and DAT is
  // used when nothing remains, as for "../".
  EXPECT_EQ(SafeDocumentTypeExtension(QStringLiteral("P/D\\F.x")), QStringLiteral("PDFx"));
  EXPECT_EQ(SafeDocumentTypeExtension(QStringLiteral("ABCDEFGHIJK")), QStringLiteral("ABCDEFGH"));
  EXPECT_EQ(SafeDocumentTypeExtension(QStringLiteral("../")), QStringLiteral("DAT"));

  // In the plain name double quotes become single ones, the slash and the Ä become underscores,
  // and CR and LF become one blank each, hence the two blanks. The second form keeps the Ä as
  // percent-encoded UTF-8.
  const QString header = ContentDispositionFileName(QStringLiteral("Bericht \"Ä\"\r\n/x.pdf"));
  EXPECT_FALSE(header.contains(u'\r'));
  EXPECT_FALSE(header.contains(u'\n'));
  EXPECT_TRUE(header.startsWith(QStringLiteral("attachment; filename=\"Bericht '_'  _x.pdf\"")));
  EXPECT_TRUE(header.contains(QStringLiteral("filename*=UTF-8''Bericht%20%27%C3%84%27%20%20_x.pdf")));

  EXPECT_TRUE(IsOwnDocumentTempFile(DocumentTempFolder() + QStringLiteral("/a.pdf")));
  EXPECT_FALSE(IsOwnDocumentTempFile(QDir::tempPath() + QStringLiteral("/a.pdf")));
  // This path begins with the folder's own text but leads out of it, so comparing the beginning of
  // the path is not enough.
  EXPECT_FALSE(IsOwnDocumentTempFile(DocumentTempFolder() + QStringLiteral("/../a.pdf")));
  EXPECT_EQ(QFile::permissions(DocumentTempFolder()) & (QFile::ReadGroup | QFile::ReadOther), 0);
}

}  // namespace
