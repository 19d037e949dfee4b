// The dictionary registration: its file, the loading and caching of dictionaries,
// the cutter of coded texts, translation and recoding, and the validation of coded
// input.

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include "../dictionaries/dictionary_fixture.h"
#include "framework/classes/translation_types.h"
#include "core/vardok_error.h"
#include "drawing/sign_libraries.h"
#include "drawing/symbol_libraries.h"
#include "framework/persistent/valid_info.h"
#include "framework/persistent/vardok_stream.h"
#include "model/objecttypes/dictionary_registration.h"
#include "model/objecttypes/object_type_definitions.h"

namespace {

// Each test works on a fresh global registration bound to its own temporary folder, so loaded
// dictionaries, items and installed callbacks do not reach the next test. The usual course is to
// write a .GSD file into the folder and then ask the registration for it by descriptor.
class DictionaryRegistrationTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { RegisterDictionaryTestClasses(); }

  void SetUp() override {
    ASSERT_TRUE(FDir.isValid());
    CreateVardokDictionaryRegistration(Folder());
  }
  void TearDown() override { FreeVardokDictionaryRegistration(); }

  QString Folder() const { return FDir.path() + QLatin1Char('/'); }
  // Reads the global anew on each call, so it stays right after a test has freed and recreated the
  // registration.
  TVClass_DictionaryRegistration& Reg() { return *VardokDictionaryRegistration; }

  // The file stem is passed separately from the dictionary's own descriptor. The cast is there
  // because saving is not a const method.
  void WriteDictionary(const TVClass_Dictionary& ADic, const QString& AFileStem) {
    const_cast<TVClass_Dictionary&>(ADic).SaveVardokClassToFile(Folder() + AFileStem + QStringLiteral(".GSD"));
  }
  // Writes the dictionary file and loads it through the registration.
  TVClass_Dictionary* Install(std::unique_ptr<TVClass_Dictionary> ADic) {
    // ADic is gone once the call is over; the pointer returned is the copy read back from the
    // file. Whatever a test wants to set on the dictionary has to be set before Install.
    WriteDictionary(*ADic, ADic->Descriptor());
    return Reg().LoadStreamDictionary(ADic->Descriptor());
  }

  QTemporaryDir FDir;
};

// ---- Registration and cache ---------------------------------------------------------------------

TEST_F(DictionaryRegistrationTest, RegistrationFileRoundTripAndLookupsIgnoreCase) {
  // Bit 4 of the options is what IsSEP3Dictionary reports further down; COLOR is registered with 0
  // and answers false.
  Reg().AddRegistrationItem(QStringLiteral("SOIL"), QStringLiteral("Soils"), QStringLiteral(",;"), 1u << 4, 1,
                            QString());
  Reg().AddRegistrationItem(QStringLiteral("COLOR"), QStringLiteral("Colours"), QStringLiteral(","), 0, 2, QString());
  Reg().SaveDictionaryRegistration(Folder());

  QFile f(Folder() + QStringLiteral("DICREG.SYS"));
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  // The header is read by hand and not through the loader, so a changed byte layout is noticed
  // even if writer and loader change together. After the class id and the identifier come two
  // version bytes, here 2 and 2; the older form has 1 as the first.
  TVardokStream s(f.readAll());
  TSReader r(s);
  EXPECT_EQ(r.ReadWord(), 2051);
  EXPECT_EQ(QString::fromLatin1(r.ReadAnsiString()), QStringLiteral("Vardok20-DICREG"));
  EXPECT_EQ(r.ReadByte(), 2);
  EXPECT_EQ(r.ReadByte(), 2);

  auto back = TVClass_DictionaryRegistration::CreateRoot();
  LoadDictionaryRegistrationFile(*back, Folder());
  ASSERT_EQ(back->RegistrationItems()->Count(), 2);
  TVClass_DictionaryRegistrationItem* item = back->GetRegistrationItemByDescriptor(QStringLiteral("soil"));
  ASSERT_TRUE(item);
  EXPECT_EQ(item->DisplayNameCLDefault(), QStringLiteral("Soils"));
  EXPECT_TRUE(back->IsSEP3Dictionary(QStringLiteral("Soil")));
  EXPECT_FALSE(back->IsSEP3Dictionary(QStringLiteral("COLOR")));
  EXPECT_FALSE(back->GetRegistrationItemByDescriptor(QStringLiteral("NONE")));

  Install(MakeDictionary(QStringLiteral("SOIL"), {{"S", "Sand"}}));
  EXPECT_TRUE(Reg().GetDictionaryByDescriptor(QStringLiteral("soil")));
  EXPECT_TRUE(Reg().CanUseDictionary(QStringLiteral("Soil")));
  EXPECT_FALSE(Reg().CanUseDictionary(QStringLiteral("COLOR")));  // registered, not loaded
}

TEST_F(DictionaryRegistrationTest, LoadStreamDictionaryAnswersNilWithoutLoading) {
  // The file exists, so the nil answer for DBDIC below comes from its database flag and not from a
  // missing file.
  WriteDictionary(*MakeDictionary(QStringLiteral("DBDIC"), {{"a", "a"}}), QStringLiteral("DBDIC"));
  TVClass_DictionaryRegistrationItem* item =
      Reg().AddRegistrationItem(QStringLiteral("DBDIC"), QStringLiteral("From a table"), QString(), 0, 1, QString());
  item->SetIsDatabaseDictionary(true);
  // Blank descriptors, names with a leading $ that are not in memory and database dictionaries all
  // answer nil without raising. A plain name without a file raises 1745 instead, as the next test
  // shows.
  for (const char* desc : {"", "   ", "$X", "$GEGTYPE", "DBDIC"})
    EXPECT_EQ(Reg().LoadStreamDictionary(QString::fromLatin1(desc)), nullptr) << desc;
  EXPECT_EQ(Reg().LoadedDictionaries()->Count(), 0);

  TVClass_Dictionary* inMem = Reg().CreateInMemDic(QStringLiteral("$GEGTYPE"), QStringLiteral("Ground types"), 1, nullptr);
  // Once the dictionary has been created in memory, the same call that answered nil returns that
  // very object.
  EXPECT_EQ(Reg().LoadStreamDictionary(QStringLiteral("$GEGTYPE")), inMem);
  EXPECT_TRUE(Reg().CanUseDictionary(QStringLiteral("$gegtype")));
}

TEST_F(DictionaryRegistrationTest, FailedLoadRaises1745AsIOErrorAndIsNotCached) {
  // The first name has no file, the other two carry path parts. Callers see the same error for
  // both causes.
  for (const char* desc : {"MISSING", "../SOIL", "a/b"}) {
    try {
      Reg().LoadStreamDictionary(QString::fromLatin1(desc));
      ADD_FAILURE() << "no error for " << desc;
    } catch (const EVardokError& e) {
      EXPECT_EQ(e.VDError(), 1745) << desc;
      EXPECT_EQ(e.ErrorCategorie(), EC_IOError) << desc;
      EXPECT_GE(e.Errors().size(), 2) << desc;  // the cause is kept as detail
    }
  }
  // A failed load must leave no entry behind, or the retry below would meet it instead of reading
  // the new file.
  EXPECT_EQ(Reg().LoadedDictionaries()->Count(), 0);
  // The next request tries again.
  WriteDictionary(*MakeDictionary(QStringLiteral("MISSING"), {{"a", "a"}}), QStringLiteral("MISSING"));
  // The request is in lower case while the file is MISSING.GSD, so finding the file must not
  // depend on the caller's spelling.
  EXPECT_TRUE(Reg().LoadStreamDictionary(QStringLiteral("missing")));
}

TEST_F(DictionaryRegistrationTest, ClassXMLItemFallsBackToTheBinaryForm) {
  // Bit 11 is the option that makes ClassXMLFormat true.
  TVClass_DictionaryRegistrationItem* item =
      Reg().AddRegistrationItem(QStringLiteral("XML"), QStringLiteral("Xml dic"), QStringLiteral(",;"),
                                (1u << 11) | (1u << 3), 1, QString());
  ASSERT_TRUE(item->ClassXMLFormat());
  auto dic = MakeDictionary(QStringLiteral("XML"), {{"a", "alpha"}});
  // This writes the binary form although the item announces class XML, so the load succeeds only
  // if it accepts both.
  WriteDictionary(*dic, QStringLiteral("XML"));
  TVClass_Dictionary* loaded = Reg().LoadStreamDictionary(QStringLiteral("XML"));
  ASSERT_TRUE(loaded);
  // The text "Xml dic" was given to the registration item only, so the loaded dictionary takes its
  // display name from there.
  EXPECT_EQ(loaded->Description()->DisplayName(), QStringLiteral("Xml dic"));
  EXPECT_FALSE(loaded->Description()->AllowCodeChange());  // system options imposed
  EXPECT_EQ(loaded->SEARCH_DefaultLong(QStringLiteral("a"), false), QStringLiteral("alpha"));
}

TEST_F(DictionaryRegistrationTest, SignLibraryOfTheDefaultStandardMustLoad) {
  // These globals belong to this test and are not part of the fixture. The other tests load their
  // dictionaries without any sign library.
  CreateVardokTranslationTypes();
  SignRegistry = std::make_unique<TSGN_SgnReg>(Folder());
  SymbolRegistry = std::make_unique<TSGN_SymReg>(Folder());
  auto dic = MakeDictionary(QStringLiteral("SIGNED"), {{"a", "a"}});
  WriteDictionary(*dic, QStringLiteral("SIGNED"));
  // The name of the sign table for standard 1 is also the stem of the .SGN file that the load
  // looks for.
  const QString signTable = VardokTranslationTypes->GetSignTable(1);
  try {
    Reg().LoadStreamDictionary(QStringLiteral("SIGNED"));
    ADD_FAILURE() << "loaded without its sign library";
  } catch (const EVardokError& e) {
    EXPECT_EQ(e.VDError(), 1745);
  }
  {
    auto library = TVClass_SignLib::CreateRoot();
    // An empty library with the right descriptor is enough; the load asks only that the file can
    // be read.
    library->SetDescriptor(signTable);
    library->SaveVardokClassToFile(Folder() + signTable + QStringLiteral(".SGN"));
  }
  // The dictionary file has not been touched since the failure. The second attempt works because
  // the first one was not cached.
  EXPECT_TRUE(Reg().LoadStreamDictionary(QStringLiteral("SIGNED")));
  // Loading the dictionary has also brought its sign library into the registry.
  EXPECT_TRUE(SignRegistry->IsLoaded(signTable));
  // The fixture's TearDown frees the dictionary registration only, so the globals made here are
  // released by hand, the translation types last because they were created first.
  FreeSignRegistry();
  FreeSymbolRegistry();
  FreeVardokTranslationTypes();
}

TEST_F(DictionaryRegistrationTest, EPSGDictionariesAreFilteredInMemoryOnly) {
  Reg().OnDictionaryIsEPSG = [](const QString& d) { return d == QStringLiteral("EPSG"); };
  Reg().OnGetSupportedEPSGCodes = [] { return QList<qint32>{4326, 25832}; };
  // Of the four codes only 4326 and 25832 are in the supported list. 9999 is a number but not
  // listed and abc is no number at all, so two codes remain.
  auto dic = MakeDictionary(QStringLiteral("EPSG"), {{"4326", "WGS 84"}, {"9999", "gone"}, {"abc", "text"}, {"25832", "UTM"}});
  WriteDictionary(*dic, QStringLiteral("EPSG"));
  QFile f(Folder() + QStringLiteral("EPSG.GSD"));
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  // The bytes are taken before the load, so the comparison at the end shows whether loading wrote
  // to the file.
  const QByteArray before = f.readAll();
  // QFile refuses to open a file that is already open, so the second open below depends on this.
  f.close();

  TVClass_Dictionary* loaded = Reg().LoadStreamDictionary(QStringLiteral("EPSG"));
  ASSERT_TRUE(loaded);
  EXPECT_EQ(loaded->Codes()->Count(), 2);
  EXPECT_TRUE(loaded->SEARCH_CODEExists(QStringLiteral("25832")));
  EXPECT_FALSE(loaded->SEARCH_CODEExists(QStringLiteral("abc")));
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  EXPECT_EQ(f.readAll(), before);  // the system file is never rewritten
}

TEST_F(DictionaryRegistrationTest, EPSGDictionariesAreFilteredByTheKernelsListOnlyWhenOneIsInstalled) {
  // Installs only the callback that tells which dictionary holds EPSG codes.
  // OnGetSupportedEPSGCodes stays as the registration was created with it, which is what this test
  // examines.
  const auto epsg = [&] {
    Reg().OnDictionaryIsEPSG = [](const QString& d) { return d == QStringLiteral("EPSG"); };
    WriteDictionary(*MakeDictionary(QStringLiteral("EPSG"), {{"4326", "WGS 84"}, {"9999", "gone"}}),
                    QStringLiteral("EPSG"));
    return Reg().LoadStreamDictionary(QStringLiteral("EPSG"));
  };
  // The source is static and outlives a single test, so the first half holds only if nobody left
  // one installed.
  ASSERT_FALSE(TVClass_ObjectTypeDefinitions::EPSGCodeSource);
  EXPECT_FALSE(Reg().OnGetSupportedEPSGCodes);
  TVClass_Dictionary* whole = epsg();
  ASSERT_TRUE(whole);
  EXPECT_EQ(whole->Codes()->Count(), 2) << "without the kernel's list every code stays";

  // The registration is built again after the source is set, and the new one comes with
  // OnGetSupportedEPSGCodes installed. The pointer whole must not be used from here on, since its
  // dictionary belonged to the old registration.
  FreeVardokDictionaryRegistration();
  TVClass_ObjectTypeDefinitions::EPSGCodeSource = [](QList<qint32>& AList) { AList.append(4326); };
  CreateVardokDictionaryRegistration(Folder());
  // The results are put into locals first, so that the static source can be reset before the
  // assertions. A failing ASSERT leaves the function at once and would otherwise hand the source
  // on to later tests.
  const bool asks = bool(Reg().OnGetSupportedEPSGCodes);
  const QList<qint32> codes = asks ? Reg().OnGetSupportedEPSGCodes() : QList<qint32>();
  TVClass_ObjectTypeDefinitions::EPSGCodeSource = nullptr;
  ASSERT_TRUE(asks);
  EXPECT_EQ(codes, QList<qint32>{4326});
}

TEST_F(DictionaryRegistrationTest, InMemoryDictionariesFromItemLines) {
  // The second A is dropped, since the first entry for a code wins, and C is dropped because it
  // has no tab and text. B repeats the long text of A and becomes "Sand [B]", which keeps long
  // texts distinct and makes the longest one 8 characters.
  const QStringList lines{"A\tSand", "B\tSand", "A\tClay", "C"};
  TVClass_Dictionary* dic = Reg().CreateInMemDic(QStringLiteral("%IMDTEST"), QStringLiteral("Test"), 1, &lines);
  ASSERT_EQ(dic->Codes()->Count(), 2);
  EXPECT_EQ(dic->SEARCH_DefaultLong(QStringLiteral("A"), false), QStringLiteral("Sand"));
  EXPECT_EQ(dic->SEARCH_DefaultLong(QStringLiteral("B"), false), QStringLiteral("Sand [B]"));
  EXPECT_EQ(dic->MaxLongLen, 8);
}

TEST_F(DictionaryRegistrationTest, LinkAddressesEncodeDictionaryAndCode) {
  auto info = TVClass_DRIL_LinkInfo::CreateRoot();
  // The code used below contains &, =, a blank and #. Left as they are, they would start a new
  // parameter or a fragment and cut the code short, so they appear as %26, %3D, %20 and %23.
  info->SetLinkInfoBaseURL(QStringLiteral("https://info.example/"));
  EXPECT_EQ(info->GetURL(QStringLiteral("SOIL"), QStringLiteral("G&x=1 #")),
            QStringLiteral("https://info.example/DictionaryItemInfo?Dictionary=SOIL&Code=G%26x%3D1%20%23"));
}

TEST_F(DictionaryRegistrationTest, OlderRegistrationFilesConvert) {
  // The older form: class id 2051, identifier, version, then a collection (50) of
  // dictionary types (2050).
  auto build = [](quint8 AMinor) {
    TVardokStream s;
    TSWriter w(s);
    w.WriteWord(2051);
    w.WriteSTM_ID(QStringLiteral("Vardok20-DICREG"));
    w.WriteByte(1);
    w.WriteByte(AMinor);
    w.WriteWord(50);
    // The number of entries in the collection; one dictionary type follows.
    w.WriteInt32(1);
    w.WriteWord(2050);
    QByteArray desc("SOIL");
    // The descriptor takes a fixed 9 bytes, here SOIL and five zero bytes, whereas the display
    // name after it carries its length in front.
    desc.resize(9, '\0');
    w.Write(desc.constData(), 9);
    w.WriteWord(5);
    w.Write("Soils", 5);
    // The same option bit as in the current form, read back below through IsSEP3.
    w.WriteInt32(1 << 4);
    w.WriteByte(1);
    // A fixed block of 17 bytes for the delimiters: the first byte is their number, here 2, and
    // only that many characters after it count. The result is ",;".
    QByteArray chars(17, '\0');
    chars[0] = 2;
    chars[1] = ',';
    chars[2] = ';';
    w.Write(chars.constData(), 17);
    // Minor version 1 appends a database flag and three texts with their lengths, the first of
    // which becomes DatabaseSource. A file with minor version 0 ends before them and must read as
    // no database dictionary.
    if (AMinor >= 1) {
      w.WriteByte(1);
      for (const char* t : {"TAB", "CODE", "LONG"}) {
        w.WriteWord(quint16(qstrlen(t)));
        w.Write(t, qstrlen(t));
      }
    }
    return s;
  };
  for (quint8 minor : {quint8(0), quint8(1)}) {
    TVardokStream s = build(minor);
    auto reg = TVClass_DictionaryRegistration::CreateRoot();
    reg->LoadVardokClassFromStream(s);
    ASSERT_EQ(reg->RegistrationItems()->Count(), 1) << int(minor);
    TVClass_DictionaryRegistrationItem* item = reg->RegistrationItems()->Item(0);
    EXPECT_EQ(item->Descriptor(), QStringLiteral("SOIL"));
    EXPECT_EQ(item->DisplayNameCLDefault(), QStringLiteral("Soils"));
    EXPECT_EQ(item->Delimiters(), QStringLiteral(",;"));
    EXPECT_TRUE(item->IsSEP3());
    EXPECT_EQ(item->IsDatabaseDictionary(), minor >= 1);
    EXPECT_EQ(item->DatabaseSource(), minor >= 1 ? QStringLiteral("TAB") : QString());
    // The older form has no value for this field, so it stays empty for both minor versions.
    EXPECT_TRUE(item->DatabaseFieldNorm().isEmpty());
    // The string format is shared by all streams. A load that left it changed would make later
    // streams misread, so it is checked here and again after each failed load.
    EXPECT_EQ(StreamStringFormat(), 3);
  }
  // Cut anywhere, the older form fails without crashing.
  const QByteArray whole = build(1).Data();
  // Covers each proper prefix, from the empty stream to one byte short of the whole. Any exception
  // will do, but a silent success would mean that missing data went unnoticed.
  for (qint32 n = 0; n < whole.size(); ++n) {
    TVardokStream cut(whole.left(n));
    auto reg = TVClass_DictionaryRegistration::CreateRoot();
    EXPECT_ANY_THROW(reg->LoadVardokClassFromStream(cut)) << n;
    EXPECT_EQ(StreamStringFormat(), 3);
  }
}

TEST_F(DictionaryRegistrationTest, DeletingAnItemInUseIsRefusedElseItsFileGoes) {
  TVClass_DictionaryRegistrationItem* used =
      Reg().AddRegistrationItem(QStringLiteral("USED"), QStringLiteral("Used"), QString(), 0, 1, QString());
  TVClass_DictionaryRegistrationItem* free =
      Reg().AddRegistrationItem(QStringLiteral("FREE"), QStringLiteral("Free"), QString(), 0, 1, QString());
  WriteDictionary(*MakeDictionary(QStringLiteral("FREE"), {{"a", "a"}}), QStringLiteral("FREE"));
  // Stands in for the check whether a measurement description uses the dictionary. It answers yes
  // for USED alone, so the two items differ in nothing else that matters to the deletion.
  Reg().FOnGLOBAL_MeasurementDescription_DictionaryUsed = [](TVClass_DictionaryRegistrationItem* i) {
    return i->Descriptor() == QStringLiteral("USED");
  };
  TVClass_DictionaryRegistrationItems* items = Reg().RegistrationItems();
  QString message;
  EXPECT_FALSE(items->CanDeleteCollectionItem(used, message));
  EXPECT_FALSE(message.isEmpty());
  EXPECT_TRUE(items->CanDeleteCollectionItem(free, message));

  bool removed = false;
  // Does the work on disk before the item itself goes: the file is removed and the registration is
  // written without FREE. The item is still in the collection and the pointer free stays valid.
  items->BeforeDeleteCollectionItem(free, removed);
  EXPECT_FALSE(QFile::exists(Folder() + QStringLiteral("FREE.GSD")));
  // Read back from disk, because the collection in memory still holds both items at this point.
  auto written = TVClass_DictionaryRegistration::CreateRoot();
  LoadDictionaryRegistrationFile(*written, Folder());
  EXPECT_TRUE(written->HasRegistrationItem(QStringLiteral("USED")));
  EXPECT_FALSE(written->HasRegistrationItem(QStringLiteral("FREE")));
  EXPECT_EQ(items->Count(), 2);  // the collection itself deletes the item afterwards
}

TEST_F(DictionaryRegistrationTest, WritingDictionaryFiles) {
  // SaveDictionary writes a loaded dictionary only, class XML when its own option says so.
  TVClass_Dictionary* dic = Reg().CreateInMemDic(QStringLiteral("SAVED"), QStringLiteral("Saved"), 1, nullptr);
  dic->Codes()->CODE_Add(QStringLiteral("a"), QStringLiteral("alpha"), QString());
  Reg().SaveDictionary(QStringLiteral("SAVED"), Folder());
  // A dictionary that is not loaded is passed over without an error and leaves no file.
  Reg().SaveDictionary(QStringLiteral("NOTLOADED"), Folder());
  EXPECT_TRUE(QFile::exists(Folder() + QStringLiteral("SAVED.GSD")));
  EXPECT_FALSE(QFile::exists(Folder() + QStringLiteral("NOTLOADED.GSD")));
  // Set on the dictionary's own description; no registration item exists for SAVED yet. The next
  // save replaces the binary file with class XML.
  dic->Description()->SetOptions(1u << 11);
  Reg().SaveDictionary(QStringLiteral("SAVED"), Folder());
  QFile xml(Folder() + QStringLiteral("SAVED.GSD"));
  ASSERT_TRUE(xml.open(QIODevice::ReadOnly));
  EXPECT_TRUE(xml.readAll().contains("VardokClass"));
  try {
    Reg().SaveDictionary(QStringLiteral("SAVED"), Folder() + QStringLiteral("no/such/folder"));
    ADD_FAILURE() << "saved into a missing folder";
  } catch (const EVardokError& e) {
    // A failed write has its own number, 1868, distinct from the 1745 of a failed load.
    EXPECT_EQ(e.VDError(), 1868);
  }

  // Placeholder files never replace existing ones; a new configuration dictionary is empty.
  Reg().AddRegistrationItem(QStringLiteral("SAVED"), QStringLiteral("Saved"), QString(), 0, 1, QString());
  Reg().AddRegistrationItem(QStringLiteral("EMPTY"), QStringLiteral("Empty"), QStringLiteral(","), 0, 1, QString());
  // SAVED now has an item as well as a file, EMPTY only an item. CreateEmptyFiles may therefore
  // write EMPTY.GSD but has to leave the size of SAVED.GSD as it is.
  const qint64 before = QFileInfo(Folder() + QStringLiteral("SAVED.GSD")).size();
  Reg().CreateEmptyFiles(Folder(), QString());
  EXPECT_EQ(QFileInfo(Folder() + QStringLiteral("SAVED.GSD")).size(), before);
  auto empty = TVClass_Dictionary::CreateRoot();
  empty->LoadVardokClassFromFile(Folder() + QStringLiteral("EMPTY.GSD"), true);
  // The placeholder is a readable dictionary with the code D, not a file of zero length.
  EXPECT_EQ(empty->SEARCH_DefaultLong(QStringLiteral("D"), false), QStringLiteral("Dummy"));

  Reg().UGL_CreateDictionary(2, Folder() + QStringLiteral("UGL.GSD"), QStringLiteral("UGL"), QStringLiteral("Ground"),
                             QStringLiteral(",;"), 1);
  auto ugl = TVClass_Dictionary::CreateRoot();
  ugl->LoadVardokClassFromFile(Folder() + QStringLiteral("UGL.GSD"), true);
  // 560 is 512 + 32 + 16, so exactly the bits 9, 5 and 4 are set.
  EXPECT_EQ(ugl->Description()->Options(), 560u);
  EXPECT_EQ(ugl->DictionaryTree()->RootNode()->NodeName(), QStringLiteral("Ground"));
}

// ---- Cutter -------------------------------------------------------------------------------------------

struct TPiece {
  QString Teil;
  // 0 means that the text is used up, 1 a quote that is never closed, 2 quoted free text, 3 an
  // ordinary piece and 13 an empty piece in front of a delimiter.
  int Code;
  // The delimiter that ended the piece, or the null character when the text ended it.
  QChar Char;
};

// Cuts the text to its end and collects every piece, including the closing one with code 0 or 1,
// so expected lists have to name that one too.
std::vector<TPiece> Cut(const QString& AText, const QString& ADic, bool ASEP = false, qint32 AIndex = 0,
                        QStringList* AFinal = nullptr) {
  TDictionaryParseHelper cut(AText, ADic, ASEP, AIndex);
  std::vector<TPiece> pieces;
  // The limit keeps a cutter that no longer advances from hanging the test.
  for (qint32 guard = 0; guard < 50; ++guard) {
    cut.NextCut();
    pieces.push_back({cut.CutTeil, cut.CutCode, cut.CutChar});
    // Noted after every cut, because a prefix in the text can change the dictionary from one piece
    // to the next.
    if (AFinal) AFinal->append(cut.FinalDictionaryDesc);
    if (cut.CutCode == 0 || cut.CutCode == 1) break;
  }
  return pieces;
}

TEST_F(DictionaryRegistrationTest, CutterSplitsCodedTexts) {
  // The cutter takes its delimiters from the loaded dictionary, so this has to come before any
  // cut.
  Install(MakeDictionary(QStringLiteral("FLD"), {{"ab", "ab"}, {"c", "c"}}, QStringLiteral(",;")));
  struct Case {
    QString Text;
    std::vector<TPiece> Pieces;
  };
  const QChar none(0);
  // Quotes are removed from 'x y', but the unclosed 'abc keeps its quote and ends the cutting at
  // once. The colon splits Gr:2.5 although it is not among the delimiters ",;". From " u? ;x" the
  // blanks and the question mark are taken off, leaving u.
  const Case cases[] = {
      {"ab,'x y',c", {{"ab", 3, ','}, {"x y", 2, ','}, {"c", 3, none}, {"", 0, none}}},
      {",a", {{"", 13, ','}, {"a", 3, none}, {"", 0, none}}},
      {"'abc", {{"'abc", 1, none}}},
      {"Gr:2.5", {{"Gr", 3, ':'}, {"2.5", 3, none}, {"", 0, none}}},
      {" u? ;x", {{"u", 3, ';'}, {"x", 3, none}, {"", 0, none}}},
  };
  for (const Case& c : cases) {
    const auto got = Cut(c.Text, QStringLiteral("FLD"));
    // Has to stop here on a mismatch, as the loop below indexes both lists with the same counter.
    ASSERT_EQ(got.size(), c.Pieces.size()) << c.Text.toStdString();
    for (size_t i = 0; i < got.size(); ++i) {
      EXPECT_EQ(got[i].Teil, c.Pieces[i].Teil) << c.Text.toStdString() << " #" << i;
      EXPECT_EQ(got[i].Code, c.Pieces[i].Code) << c.Text.toStdString() << " #" << i;
      EXPECT_EQ(got[i].Char, c.Pieces[i].Char) << c.Text.toStdString() << " #" << i;
    }
  }
  TDictionaryParseHelper mark(QStringLiteral("u?"), QStringLiteral("FLD"), false, 0);
  mark.NextCut();
  // The question mark that is missing from the piece is not lost; the helper keeps it in FZ.
  EXPECT_EQ(mark.FZ, QLatin1Char('?'));
  // Without the field dictionary nothing is cut.
  EXPECT_EQ(Cut(QStringLiteral("ab"), QStringLiteral("NOTLOADED"))[0].Code, 0);
}

TEST_F(DictionaryRegistrationTest, CutterSplitsQuantityDigitsOnlyInExtIntDictionaries) {
  // Bit 5 of the options, set for EXT and not for PLAIN, decides whether a trailing digit is split
  // off.
  auto ext = MakeDictionary(QStringLiteral("EXT"), {{"fs", "fine sand"}, {"x9", "x nine"}}, QStringLiteral(","),
                            1u << 5);
  AddParam(*ext, QStringLiteral("$TRNUMB1"), QStringLiteral("10"));
  AddParam(*ext, QStringLiteral("$TRNUMB3"), QStringLiteral("30"));
  // Install takes over the dictionary and ext is empty afterwards, so the parameters are added
  // before it.
  Install(std::move(ext));
  auto plain = MakeDictionary(QStringLiteral("PLAIN"), {{"fs", "fine sand"}}, QStringLiteral(","));
  AddParam(*plain, QStringLiteral("$TRNUMB1"), QStringLiteral("10"));
  AddParam(*plain, QStringLiteral("$TRNUMB3"), QStringLiteral("30"));
  Install(std::move(plain));
  struct Case {
    const char* Dic;
    QString Text;
    QString Teil;
    // The digit split off from the code, or 0 when the piece stays whole.
    qint32 Zahl;
  };
  // With parameters for 1 and 3, the 2 of fs2 is split off but the 7 of fs7 is not. A point before
  // the digit or a second digit keeps the piece whole, and PLAIN never splits although it has the
  // same parameters.
  for (const Case& c : {Case{"EXT", "fs2", "fs", 2}, Case{"EXT", "f.2", "f.2", 0}, Case{"EXT", "f22", "f22", 0},
                       Case{"EXT", "fs7", "fs7", 0}, Case{"PLAIN", "fs2", "fs2", 0}}) {
    TDictionaryParseHelper cut(c.Text, QString::fromLatin1(c.Dic), false, 0);
    cut.NextCut();
    EXPECT_EQ(cut.CutTeil, c.Teil) << c.Dic << " " << c.Text.toStdString();
    EXPECT_EQ(cut.Zahl, c.Zahl) << c.Dic << " " << c.Text.toStdString();
  }
}

TEST_F(DictionaryRegistrationTest, SEPSentencePrefixSwitchesTheDictionary) {
  Install(MakeDictionary(QStringLiteral("SGSTRAT"), {{"q", "q"}, {"x", "x"}}, QStringLiteral(",;-")));
  Install(MakeDictionary(QStringLiteral("SGFIELD"), {{"y", "y"}}, QStringLiteral(",;-")));
  QStringList finals;
  // The cut starts in SGFIELD. S: switches to SGSTRAT for q and x, the hyphen between them does
  // not end the sentence, and the semicolon does, so y is looked up in SGFIELD again.
  const auto pieces = Cut(QStringLiteral("S:q-x;y"), QStringLiteral("SGFIELD"), true, 0, &finals);
  ASSERT_GE(pieces.size(), 3u);
  EXPECT_EQ(pieces[0].Teil, QStringLiteral("q"));
  EXPECT_EQ(pieces[0].Code, 4);
  EXPECT_EQ(finals[0], QStringLiteral("SGSTRAT"));
  EXPECT_EQ(pieces[1].Teil, QStringLiteral("x"));
  EXPECT_EQ(finals[1], QStringLiteral("SGSTRAT"));
  EXPECT_EQ(pieces[2].Teil, QStringLiteral("y"));
  EXPECT_EQ(finals[2], QStringLiteral("SGFIELD"));
  TDictionaryParseHelper first(QStringLiteral("S:q-x;y"), QStringLiteral("SGFIELD"), true, 0);
  first.NextCut();
  // The two characters of S: are not part of the piece q, so positions within the text have to be
  // corrected by 2.
  EXPECT_EQ(first.LenKorr, 2);
}

// ---- Translation and recoding ----------------------------------------------------------------------------

TEST_F(DictionaryRegistrationTest, TranslationAndRecodingOfCodedTexts) {
  auto dic = MakeDictionary(QStringLiteral("TR"), {{"ab", "Alpha Beta"}, {"cd", "Charlie"}}, QStringLiteral(",;"));
  // Only ab gets a separate database code. Recoding below turns it into AB and leaves cd, which
  // has none, as it is.
  dic->Codes()->SEARCH_SearchCode(QStringLiteral("ab"), false)->SetCodeDB(QStringLiteral("AB"));
  Install(std::move(dic));
  struct Case {
    QString Content;
    QString Translated;
  };
  // Blank content becomes empty, an unknown code such as zz is kept, and quotes are dropped even
  // when they are not closed. The empty piece in ab,,cd vanishes together with its comma.
  for (const Case& c : {Case{"", ""}, Case{"   ", ""}, Case{"ab,cd", "Alpha Beta,Charlie"},
                        Case{"ab,'free',zz", "Alpha Beta,free,zz"}, Case{"ab,'cd", "Alpha Beta,cd"},
                        Case{"ab,,cd", "Alpha Beta,Charlie"}})
    EXPECT_EQ(Reg().TRANSLATE_Content(c.Content, QStringLiteral("TR"), 0, 1, 0), c.Translated)
        << c.Content.toStdString();
  // Without the dictionary the content comes back unchanged, so the user still sees the raw code.
  EXPECT_EQ(Reg().TRANSLATE_Content(QStringLiteral("ab"), QStringLiteral("NONE"), 0, 1, 0), QStringLiteral("ab"));

  // Unlike translation, recoding keeps the quotes, closed or not, because its result is coded text
  // again.
  for (const Case& c : {Case{"ab,cd", "AB,cd"}, Case{"ab,'x',cd", "AB,'x',cd"}, Case{"ab,'unclosed", "AB,'unclosed"}})
    EXPECT_EQ(Reg().EDIT_RecodeCodes(c.Content, QStringLiteral("TR"), false, 0), c.Translated)
        << c.Content.toStdString();
}

TEST_F(DictionaryRegistrationTest, GroundWaterStatements) {
  auto dic = MakeDictionary(QStringLiteral("GW"), {{"gw", "ground water"}, {"x", "other"}}, QStringLiteral(",;()"));
  TVClass_DictionaryCode* gw = dic->Codes()->SEARCH_SearchCode(QStringLiteral("gw"), false);
  // Group 2 is what makes a code a ground water statement: x lacks it, so x(2) is refused although
  // its number is fine.
  gw->SetSymbolLogGroup(2);
  // These two values come back as drawType and color, which shows that both are taken from the
  // code's default definition and not from the text.
  gw->CodeDefs()->DefaultCodeDef()->Graphic()->SetPVWord16(1, 3);
  gw->CodeDefs()->DefaultCodeDef()->Sign()->SetPVWord32(5, 0x00FF00);
  Install(std::move(dic));
  struct Case {
    QString Text;
    bool Ok;
    double Value;
    QString Remark;
  };
  // The number is read first and the rest is the remark, with the slash turned into a carriage
  // return. In gw(+1,5) the comma is a decimal point and the plus sign reverses the value to -1.5.
  // Without a number in parentheses there is no statement.
  for (const Case& c : {Case{"gw(2.5 rising/slow)", true, 2.5, "rising\rslow"}, Case{"gw(+1,5)", true, -1.5, ""},
                        Case{"gw(abc)", false, 0, ""}, Case{"gw", false, 0, ""}, Case{"x(2)", false, 0, ""}}) {
    TDictionaryParseHelper cut(c.Text, QStringLiteral("GW"), false, 0);
    // The translation goes on from the piece the cutter stands on, so the first cut must be made
    // before the call.
    cut.NextCut();
    double value = 0;
    quint16 drawType = 0;
    qint32 color = 0;
    QString plain, remark, complete;
    EXPECT_EQ(Reg().TRANSLATE_GroundWater(1, cut, value, drawType, color, plain, remark, complete), c.Ok)
        << c.Text.toStdString();
    // The output values are compared only for a successful statement.
    if (!c.Ok) continue;
    EXPECT_DOUBLE_EQ(value, c.Value) << c.Text.toStdString();
    EXPECT_EQ(remark, c.Remark) << c.Text.toStdString();
    EXPECT_EQ(drawType, 3);
    EXPECT_EQ(color, 0x00FF00);
    EXPECT_EQ(plain, QStringLiteral("ground water"));
    EXPECT_EQ(complete, c.Text);
  }
}

// ---- Validation ---------------------------------------------------------------------------------------------

TEST_F(DictionaryRegistrationTest, MultiCodeValidation) {
  Install(MakeDictionary(QStringLiteral("MC"), {{"a", "a"}, {"b", "b"}, {"x", "x"}}, QStringLiteral(",;()")));
  // Bit 12 forbids using the same code twice in one input.
  Install(MakeDictionary(QStringLiteral("UNIQ"), {{"a", "a"}}, QStringLiteral(",;()"), 1u << 12));
  struct Case {
    const char* Dic;
    QString Data;
    qint32 Error;  // 0: valid
    qint32 ErrorStart;  // -1: not checked
  };
  // Error positions count from 0. In "a," it is the trailing comma at 1, in "a,(b" the open
  // parenthesis at 2, in "'abc'x" the character after the closing quote at 5, and in "a,a" the
  // second a at 2. Free text in quotes needs no entry in the dictionary, but a delimiter must
  // follow it.
  const Case cases[] = {
      {"MC", "", 0, -1},        {"MC", "a,b", 0, -1},      {"MC", ",a", 1853, 0},
      {"MC", "a,", 1853, 1},    {"MC", "a,(b", 1851, 2},   {"MC", "a)", 1850, -1},
      {"MC", "'text", 1847, -1}, {"MC", "'abc'x", 1848, 5}, {"MC", "'abc',x", 0, -1},
      {"MC", "a,q", 1857, 2},   {"UNIQ", "a,a", 3492, 2},
  };
  for (const Case& c : cases) {
    TTV_ValidInfo info;
    info.InFieldDictionary = QString::fromLatin1(c.Dic);
    info.InFieldMaxLen = 254;
    const bool ok = Reg().ValidateDictionary(2, c.Data, &info);
    EXPECT_EQ(ok, c.Error == 0) << c.Data.toStdString();
    // For a repeated code the message has to name the code, and the marked range covers just its
    // one character.
    if (c.Error == 3492) {
      EXPECT_TRUE(info.ErrorMessage.contains(QStringLiteral("'a'"))) << info.ErrorMessage.toStdString();
      EXPECT_EQ(info.ErrorLength, 1);
    } else if (c.Error != 0) {
      EXPECT_EQ(info.ErrorNumber, c.Error) << c.Data.toStdString();
    }
    if (c.ErrorStart >= 0) { EXPECT_EQ(info.ErrorStart, c.ErrorStart) << c.Data.toStdString(); }
  }

  QString msg;
  // One character more than the limit of 254, which the message has to state.
  EXPECT_FALSE(Reg().ValidateMultiCode(QString(255, QLatin1Char('a')), QStringLiteral("MC"), msg));
  EXPECT_TRUE(msg.contains(QStringLiteral("254"))) << msg.toStdString();
  EXPECT_FALSE(Reg().ValidateMultiCode(QStringLiteral("a,a"), QStringLiteral("UNIQ"), msg));
  EXPECT_TRUE(msg.contains(QStringLiteral("'a'"))) << msg.toStdString();
  EXPECT_TRUE(Reg().ValidateMultiCode(QStringLiteral("a,b"), QStringLiteral("MC"), msg));
  // The text left by the failed call before must be cleared, so that an empty message can be taken
  // as success.
  EXPECT_TRUE(msg.isEmpty());
}

TEST_F(DictionaryRegistrationTest, InputAgainstAnUnloadedDictionaryLoadsItOrFails) {
  WriteDictionary(*MakeDictionary(QStringLiteral("LATE"), {{"a", "a"}}), QStringLiteral("LATE"));
  struct Case {
    const char* Dic;
    qint32 Type;
    QString Data;
    bool Valid;
  };
  // LATE exists only as a file, so the first check has to load it before it can judge the code.
  // GONE has no file: the input is refused and the 1745 arrives in info, not as an exception.
  for (const Case& c : {Case{"LATE", 2, "a", true}, Case{"LATE", 2, "zz", false}, Case{"LATE", 1, "zz", false},
                       Case{"GONE", 2, "a", false}, Case{"GONE", 1, "a", false}}) {
    TTV_ValidInfo info;
    info.InFieldDictionary = QString::fromLatin1(c.Dic);
    info.InFieldMaxLen = 254;
    EXPECT_EQ(Reg().ValidateDictionary(c.Type, c.Data, &info), c.Valid) << c.Dic << " " << c.Data.toStdString();
    if (QByteArray(c.Dic) == "GONE") { EXPECT_EQ(info.ErrorNumber, 1745); }
  }
  // The dictionary loaded for the check stays available afterwards.
  EXPECT_TRUE(Reg().GetDictionaryByDescriptor(QStringLiteral("LATE")));
}

TEST_F(DictionaryRegistrationTest, CodesDemandingNumbersAndDepths) {
  auto dic = MakeDictionary(QStringLiteral("SYN"), {{"Gr", "grain"}, {"d", "depth"}, {"a", "a"}}, QStringLiteral(",;()"));
  // Base option 0 makes Gr demand a number after a colon, base option 1 makes d demand a depth in
  // parentheses.
  dic->Codes()->SEARCH_SearchCode(QStringLiteral("Gr"), false)->SetBaseOption(0, true);
  dic->Codes()->SEARCH_SearchCode(QStringLiteral("d"), false)->SetBaseOption(1, true);
  Install(std::move(dic));
  struct Case {
    QString Data;
    qint32 Error;
  };
  // A missing number and an unreadable one give the same error, 1849 for Gr and 1856 for d. The
  // unclosed d(1.2 is reported as 1851, the parenthesis error, although its depth could be read.
  for (const Case& c : {Case{"Gr:1.5", 0}, Case{"Gr:x", 1849}, Case{"Gr,a", 1849}, Case{"d(1.2),a", 0},
                        Case{"d,a", 1856}, Case{"d(x)", 1856}, Case{"d(1.2", 1851}}) {
    TTV_ValidInfo info;
    info.InFieldDictionary = QStringLiteral("SYN");
    info.InFieldMaxLen = 254;
    const bool ok = Reg().ValidateDictionary(2, c.Data, &info);
    EXPECT_EQ(ok, c.Error == 0) << c.Data.toStdString();
    if (c.Error) { EXPECT_EQ(info.ErrorNumber, c.Error) << c.Data.toStdString(); }
  }
}

}  // namespace
