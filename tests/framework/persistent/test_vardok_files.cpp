// Object trees to and from files, the user registry and the clipboard: layered
// load errors, safe saves, loading streams as they stand, and the paste rules.

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "core/messages.h"
#include "core/user_registry.h"
#include "core/vardok_error.h"
#include "core/vardok_format.h"
#include "framework_test_classes.h"
#include "framework/persistent/message_tables.h"
#include "framework/persistent/vardok_files.h"
#include "framework/persistent/vardok_loaded.h"
#include "stream_test_util.h"

namespace {

// A stored document with a format header: 1 Title (text) and a collection of
// TTestItem. Records the file name it was given.
class TVClass_FilesDoc : public TV_Vardok, public IVardokStream {
  VARDOK_CLASS(TVClass_FilesDoc, TV_Vardok)

 public:
  void InitProperties() override {
    inherited::InitProperties();
    InitProperty<TV_PropertyString>(1);
    InitVardokClass<TTestCollection>(2);
  }
  // This identifier decides the header that a save writes and a checked load demands. The tests
  // rebuild the same header by hand with Header("Vardok-SystemConfig", 1, 0).
  TSTMIdf GetStmIdf(quint16& OldStreamClassID) override {
    OldStreamClassID = 0;
    return STMIdf_SystemConfig;  // "Vardok-SystemConfig" 1.0
  }
  QString GetClassFileName() const override { return FFileName; }
  // A load passes the file name in here even when it then fails, which the load error test relies
  // on.
  void SetClassFileName(const QString& v) override { FFileName = v; }
  TTestCollection* Items() const { return GetObjectAs<TTestCollection>(2); }

 private:
  QString FFileName;
};

// Records the hooks of pasting: on the collection (the Before hooks, with a
// switch to refuse) and on its items (after the item was filled).
class TFPasteItem : public TTestItem {
  VARDOK_CLASS(TFPasteItem, TTestItem)

 public:
  // A new item is named "Paste item"; a rebuilt one keeps its stored name.
  void InitProperties() override {
    inherited::InitProperties();
    // The clipboard info of a collection reports this default name as ItemClassName, so changing
    // it breaks the expectations there.
    if (!LoadedVardok()) SetName(QStringLiteral("Paste item"));
  }
  // The name is logged together with the hook to show when the hook ran: a call before the item
  // was filled would log "Paste item" and not the pasted name.
  void AfterAddCollectionItem() override { Log(QStringLiteral("AfterAdd:") + Name()); }
  void AfterUserAddCollectionItem() override { Log(QStringLiteral("AfterUserAdd:") + Name()); }
  static void Log(const QString& s) { HookLog().append(s); }
};

class TFPasteCollection : public TV_Vardok {
  VARDOK_CLASS(TFPasteCollection, TV_Vardok)

 public:
  void InitProperties() override {
    inherited::InitProperties();
    LoadClassCollection(TFPasteItem::StaticClass());
  }
  // The limits are read from the fields at each call, so a test can change them on a living
  // collection. The inherited options are set first and then overwritten.
  void GetCollectionClassInfo(TCollectionOptions& o) const override {
    inherited::GetCollectionClassInfo(o);
    o.CollectionClass = TFPasteItem::StaticClass();
    o.PropsMsg = 1946;
    o.MinItemCount = MinItems;
    o.MaxItemCount = MaxItems;
  }
  // Answering false here makes a paste of items do nothing: no item is added and no error is
  // raised.
  bool BeforeUserAddCollectionItem() override { return AllowAdd; }
  bool BeforeUserDuplicateCollectionItem(TV_Vardok*) override { return AllowDuplicate; }
  quint16 MinItems = 0;
  // Zero means no upper limit. With 2 and two items present the collection counts as full.
  quint16 MaxItems = 0;
  bool AllowAdd = true;
  bool AllowDuplicate = true;
};

// An object whose class says which change message its properties have.
class TFPlainWithMsg : public TTestItem {
  VARDOK_CLASS(TFPlainWithMsg, TTestItem)

 public:
  quint16 GetClassChangeMsg() const override { return 1234; }
};

// Never registered: a tree holding it cannot be written.
class TFUnregistered : public TV_Vardok {
  VARDOK_CLASS(TFUnregistered, TV_Vardok)
};

}  // namespace
// The number is the class id under which the fixture registers the class. TFUnregistered has 0 and
// is left out of that registration, which is why saving it fails.
VARDOK_IMPLEMENT_CLASS(TVClass_FilesDoc, TV_Vardok, 2201)
VARDOK_IMPLEMENT_CLASS(TFPasteItem, TTestItem, 2202)
VARDOK_IMPLEMENT_CLASS(TFPasteCollection, TV_Vardok, 2203)
VARDOK_IMPLEMENT_CLASS(TFPlainWithMsg, TTestItem, 2204)
VARDOK_IMPLEMENT_CLASS(TFUnregistered, TV_Vardok, 0)

namespace {

// Without an argument the text is returned with its %s still in place. Expected lines are built
// from the same message table that the code under test uses.
QString MsgText(quint16 id, const QString& arg = QString()) {
  QString t = GetMsgText(id);
  return arg.isNull() ? t : t.replace(QStringLiteral("%s"), arg);
}

// ASSERT_TRUE leaves only this helper, not the calling test, so a failed open is reported and the
// test still runs on.
void WriteFile(const QString& name, const QByteArray& bytes) {
  QFile f(name);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.write(bytes);
}

// A file that cannot be opened gives the same empty result as an empty file.
QByteArray ReadFile(const QString& name) {
  QFile f(name);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// The header of "Vardok-SystemConfig" with a version.
QByteArray Header(const char* id, quint8 hi, quint8 lo) {
  TVardokStream s;
  TSWriter w(s);
  w.WriteInt16(0);
  w.WriteSTM_ID(QString::fromLatin1(id));
  w.WriteByte(hi);
  w.WriteByte(lo);
  return s.Data();
}

std::unique_ptr<TVClass_FilesDoc> MakeDocument() {
  auto doc = TVClass_FilesDoc::CreateRoot();
  doc->SetPVString(1, QStringLiteral("Site 7"));
  for (const char* n : {"a", "b"}) doc->Items()->AddClassToCollection<TTestItem>()->SetName(n);
  return doc;
}

// Entries for which CollectionItemClass answers null are skipped, so the list can be shorter than
// Count().
QStringList Names(const TV_Vardok& coll) {
  QStringList out;
  for (qint32 i = 0; i < coll.Count(); ++i)
    if (const TV_Vardok* item = coll.CollectionItemClass(i)) out << item->GetPVString(1);
  return out;
}

}  // namespace

// Gives each test its own temporary directory and points the user registry at a file inside it, so
// tests share neither files nor registry values. Class registration and the message tables are set
// up once for the whole suite.
class VardokFiles : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    EnsureTestRegistry();
    // Only free ids are registered, so the suite can be set up again in the same process, as with
    // --gtest_repeat.
    for (TV_VardokClass c : {TVClass_FilesDoc::StaticClass(), TFPasteItem::StaticClass(),
                             TFPasteCollection::StaticClass(), TFPlainWithMsg::StaticClass()})
      if (!GetVardokClass(c->ClassID)) RegisterVardokClass(c, c->ClassID);
    if (!GetVardokClass(440)) RegisterVardokClass(TVClass_StringResourceEntry::StaticClass(), 440);
    if (!GetVardokClass(441)) RegisterVardokClass(TVClass_StringResources::StaticClass(), 441);
    LoadMessageTables();
    // LoadErrorTextsAreTheSystemsOwn compares literal English texts and depends on this setting.
    CurrentUILanguage = gstr_english;
  }
  static void TearDownTestSuite() { FreeMessageTables(); }
  void SetUp() override {
    // A fatal failure in SetUp keeps the test body from running, so no test works with a directory
    // that was not created.
    ASSERT_TRUE(FDir.isValid());
    HookLog().clear();
    SetUserRegistryFileName(FDir.filePath(QStringLiteral("registry.ini")));
  }
  // Runs before the destructor of FDir removes the directory, so the registry name no longer
  // points into it.
  void TearDown() override { SetUserRegistryFileName(QString()); }
  QString Path(const char* name) const { return FDir.filePath(QString::fromLatin1(name)); }

  QTemporaryDir FDir;
};

// ---- Files ---------------------------------------------------------------------------------------

TEST_F(VardokFiles, SavedFileLoadsBackWithItsHeaderCheckedAndItsName) {
  auto doc = MakeDocument();
  const QString name = Path("doc.sys");
  doc->SaveVardokClassToFile(name);
  EXPECT_EQ(ReadFile(name), StoredBytes(*doc));
  EXPECT_TRUE(ReadFile(name).startsWith(Header("Vardok-SystemConfig", 1, 0)));

  auto loaded = TVClass_FilesDoc::CreateRoot();
  loaded->LoadVardokClassFromFile(name, true);
  EXPECT_EQ(loaded->GetPVString(1), "Site 7");
  EXPECT_EQ(Names(*loaded->Items()), (QStringList{"a", "b"}));
  EXPECT_EQ(loaded->GetClassFileName(), name);
}

// An error keeps the number of its innermost cause while each level it passes through adds a line.
// The cases differ in how far the load gets: no file, a wrong header, or a bad body behind a good
// header.
TEST_F(VardokFiles, LoadErrorsKeepTheFirstNumberWithOneLinePerLevel) {
  const QString missing = Path("missing.sys");
  const QString foreign = Path("foreign.sys");
  const QString newer = Path("newer.sys");
  const QString damaged = Path("damaged.sys");
  const QString truncated = Path("truncated.sys");
  const QByteArray good = StoredBytes(*MakeDocument());
  const QByteArray header = Header("Vardok-SystemConfig", 1, 0);
  // good.mid(header.size()) drops the original header, so these two files differ from a valid one
  // in the header alone.
  WriteFile(foreign, Header("Vardok-UnitSystems", 1, 0) + good.mid(header.size()));
  // The minor version is one above the supported 1.0. The expected message names the supported
  // version, 1 and 0, not the one found in the file.
  WriteFile(newer, Header("Vardok-SystemConfig", 1, 1) + good.mid(header.size()));
  // The header is valid, but the next byte is 2, where a stored node begins with 1 (see the copy
  // test below).
  WriteFile(damaged, header + QByteArray("\x02\x00", 2));
  WriteFile(truncated, good.left(good.size() - 3));
  struct Case {
    const char* what;
    QString file;
    quint16 number;
    QStringList lines;  // innermost first
  };
  // A missing file has no 1629 line because its header was never examined. A damaged body has none
  // either, since its header passed; there 1631 appears twice, once for each of two levels.
  const Case cases[] = {
      {"missing", missing, 3692, {MsgText(3692, missing), MsgText(1686, missing)}},
      {"foreign",
       foreign,
       1633,
       {MsgText(1633, QStringLiteral("Vardok-SystemConfig")), MsgText(1629, foreign),
        MsgText(1686, foreign)}},
      {"newer",
       newer,
       1627,
       {VFormat(GetMsgText(1627), {1, 0}), MsgText(1629, newer), MsgText(1686, newer)}},
      {"damaged", damaged, 1631, {MsgText(1631), MsgText(1631), MsgText(1686, damaged)}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    auto doc = TVClass_FilesDoc::CreateRoot();
    try {
      doc->LoadVardokClassFromFile(c.file, true);
      // ADD_FAILURE is not fatal, so one case that raises nothing does not hide the results of the
      // cases after it.
      ADD_FAILURE() << "no error";
    } catch (const EVardokError& e) {
      EXPECT_EQ(e.VDError(), c.number);
      EXPECT_EQ(e.Errors(), c.lines);
      // The message shows the newest line first.
      EXPECT_TRUE(e.Message().startsWith(c.lines.last())) << e.Message().toStdString();
    }
    // The name is kept after a failed load too, so a set file name does not prove that the
    // contents were read.
    EXPECT_EQ(doc->GetClassFileName(), c.file);
  }
  // A cut-off file: the stream read error, under 1631 and 1686.
  auto doc = TVClass_FilesDoc::CreateRoot();
  try {
    doc->LoadVardokClassFromFile(truncated, true);
    ADD_FAILURE() << "no error";
  } catch (const EVardokError& e) {
    ASSERT_EQ(e.Errors().size(), 3);
    EXPECT_TRUE(e.Errors()[0].contains(QStringLiteral("Stream read error")));
    EXPECT_EQ(e.Errors()[1], MsgText(1631));
    EXPECT_EQ(e.Errors()[2], MsgText(1686, truncated));
  }
  // Without the header check a foreign identifier is only skipped.
  auto lenient = TVClass_FilesDoc::CreateRoot();
  // This is the file that raised 1627 above. With the check switched off its body is read in full,
  // as the title shows.
  lenient->LoadVardokClassFromFile(newer, false);
  EXPECT_EQ(lenient->GetPVString(1), "Site 7");
}

// The other tests fetch their expected lines with GetMsgText, so a wrong table would agree with
// itself there. The literals here tie the numbers to their texts.
TEST_F(VardokFiles, LoadErrorTextsAreTheSystemsOwn) {
  EXPECT_EQ(GetMsgText(3692), "The file %s does not exist.");
  EXPECT_EQ(GetMsgText(1686), "Unable to open file %s.");
  EXPECT_EQ(GetMsgText(1629), "Upon checking the file %s an error was found.");
  EXPECT_EQ(GetMsgText(1633), "The object type is not %s.");
  EXPECT_EQ(GetMsgText(1631), "The file has an internal error (bad block).");
}

TEST_F(VardokFiles, AFailedSaveLeavesTheOldFileWhole) {
  const QString name = Path("keep.sys");
  MakeDocument()->SaveVardokClassToFile(name);
  const QByteArray before = ReadFile(name);

  // A tree that cannot be written (a class without id): 3208, the file unchanged.
  auto doc = MakeDocument();
  // The collection accepts the object without complaint; the failure only comes while the tree is
  // being written.
  doc->Items()->AddClassToCollection(TFUnregistered::StaticClass());
  try {
    doc->SaveVardokClassToFile(name);
    ADD_FAILURE() << "no error";
  } catch (const EVardokError& e) {
    EXPECT_EQ(e.VDError(), 3208);
  }
  EXPECT_EQ(ReadFile(name), before);
  // The listing also shows that the failed save left no temporary or half-written file beside the
  // old one.
  EXPECT_EQ(QDir(FDir.path()).entryList(QDir::Files), QStringList{"keep.sys"});

  // A folder that does not exist: the platform's file error, nothing written.
  try {
    MakeDocument()->SaveVardokClassToFile(Path("no/such/folder/x.sys"));
    ADD_FAILURE() << "no error";
  } catch (const EVardokError& e) {
    // This failure is recognised by its category, not by a message number as in the case above.
    EXPECT_EQ(e.ErrorCategorie(), EC_IOError);
    EXPECT_TRUE(e.Message().startsWith(QStringLiteral("Cannot create file"))) << e.Message().toStdString();
  }
}

TEST_F(VardokFiles, AbstractLoadKeepsTheTreeAsStored) {
  // Root: a string 1, an extra Int32 9 no class declares, and a child node of
  // class 2002 holding its own string; behind a header of record class id 77.
  const QByteArray node = TStreamBuilder()
                              .Node(0, 2201, 3)
                              .String(1, QStringLiteral("as stored"))
                              .Int32(9, 42)
                              .Node(5, 2002, 1)
                              .String(1, QStringLiteral("child"))
                              .Bytes();
  // The class id is stored low byte first: 4d 00 is 4 * 16 + 13 = 77. The length 2 is passed
  // explicitly because the second byte is zero. The replacement is as long as what it replaces, so
  // the rest of the header stays in place.
  const QByteArray stream = Header("Anything", 2, 3).replace(0, 2, QByteArray("\x4d\x00", 2)) + node;
  // Header(..) starts with the record class id 0: patched above to 77.
  auto obj = TV_Vardok::CreateRoot();
  TVardokStream s(stream);
  obj->LoadAbstractVardokClassFromStream(s, 77, 2, 3);
  ASSERT_EQ(obj->Count(), 3);
  EXPECT_EQ(obj->GetPVString(1), "as stored");
  EXPECT_EQ(obj->GetPVInt32(9), 42);
  // The child is the third entry, hence index 2. It is built as a TV_VardokLoaded that only
  // remembers class id 2002, not as an object of the class with that id.
  auto* child = dynamic_cast<TV_VardokLoaded*>(obj->At(2));
  ASSERT_NE(child, nullptr);
  EXPECT_EQ(child->Ident(), 5);
  EXPECT_EQ(child->LoadedVardokClassID, 2002);
  EXPECT_EQ(child->GetPVString(1), "child");
  EXPECT_EQ(child->ParentVardok, obj.get());
  EXPECT_EQ(obj->LoadedVardok(), nullptr);

  // Without header, from position 0.
  auto bare = TV_Vardok::CreateRoot();
  TVardokStream b(node);
  bare->LoadAbstractVardokClassFromStream(b, 0, 0, 0);
  EXPECT_EQ(bare->Count(), 3);

  // Each header mismatch is a bad block; the object keeps what it had.
  struct Case {
    const char* what;
    qint32 id;
    quint8 hi, lo;
  };
  // The header says id 77 and version 2.3. Major and minor are each compared by themselves: 1.4 is
  // refused because 3 is below 4, although the major version 2 is above 1.
  const Case cases[] = {{"other record id", 78, 2, 3},
                        {"major below", 77, 3, 0},
                        {"minor below", 77, 1, 4}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TVardokStream again(stream);
    try {
      bare->LoadAbstractVardokClassFromStream(again, c.id, c.hi, c.lo);
      ADD_FAILURE() << "no error";
    } catch (const EVardokError& e) {
      EXPECT_EQ(e.VDError(), 1631);
    }
    // The three entries come from the load without header above. They are still there because a
    // mismatch is found before the old contents are given up.
    EXPECT_EQ(bare->Count(), 3);
  }

  // From a file: the same layered errors, and the tree as stored.
  const QString name = Path("abstract.dat");
  WriteFile(name, stream);
  auto fromFile = TVClass_FilesDoc::CreateRoot();
  fromFile->LoadAbstractVardokClassFromFile(name, 77, 2, 3);
  EXPECT_EQ(fromFile->Count(), 3);  // not re-declared: no collection child 2
  EXPECT_EQ(fromFile->GetPVInt32(9), 42);
  EXPECT_EQ(fromFile->GetClassFileName(), name);
  try {
    // Version 0.0 asks for nothing, so the wrong record id 78 is the only reason for this error.
    fromFile->LoadAbstractVardokClassFromFile(name, 78, 0, 0);
    ADD_FAILURE() << "no error";
  } catch (const EVardokError& e) {
    EXPECT_EQ(e.VDError(), 1631);
    EXPECT_EQ(e.Errors(), (QStringList{MsgText(1631), MsgText(1631), MsgText(1686, name)}));
  }
  try {
    fromFile->LoadAbstractVardokClassFromFile(Path("none.dat"), 0, 0, 0);
    ADD_FAILURE() << "no error";
  } catch (const EVardokError& e) {
    EXPECT_EQ(e.VDError(), 3692);
  }
}

// Sends a binary stream through a QString and back. This works only if each byte becomes exactly
// one character and returns unchanged.
TEST_F(VardokFiles, StringLoadKeepsEveryByte) {
  // Texts whose UTF-16 bytes lie above 0x7F: a code page would change them.
  auto item = TTestItem::CreateRoot();
  // The euro sign is U+20AC, so one of its bytes is 0xAC; the last letter, U+00FF, contributes
  // 0xFF.
  item->SetName(QStringLiteral("\u20ac \u00e4 \u0416 \u00ff"));
  item->SetPVReal(3, 1.5);
  TVardokStream s;
  item->SaveVardokClassToStream(s);
  // Latin-1 maps each byte from 0 to 255 to the character with the same number, zero bytes
  // included. A decoding such as UTF-8 would merge or replace bytes above 0x7F.
  const QString carrier = QString::fromLatin1(s.Data());

  auto loaded = TTestItem::CreateRoot();
  EXPECT_TRUE(loaded->LoadVardokClassFromString(carrier));
  EXPECT_EQ(loaded->Name(), item->Name());
  EXPECT_EQ(loaded->GetPVReal(3), 1.5);
  // An empty string is answered with false and not with an exception, and the object keeps what it
  // loaded before.
  EXPECT_FALSE(loaded->LoadVardokClassFromString(QString()));
  EXPECT_EQ(loaded->Name(), item->Name());
}

// ---- User registry ------------------------------------------------------------------------------

TEST_F(VardokFiles, RegistryValuesCarryStreamsAndClassXml) {
  auto doc = MakeDocument();
  doc->SaveVardokClassToStreamRegistry(QStringLiteral("UserSettings\\"), QStringLiteral("Docs"),
                                       QStringLiteral("Last"));
  auto back = TVClass_FilesDoc::CreateRoot();
  EXPECT_TRUE(back->LoadVardokClassFromStreamRegistry(QStringLiteral("UserSettings\\"),
                                                      QStringLiteral("Docs"), QStringLiteral("Last")));
  // Comparing the stored bytes covers the whole tree, items included, and not only the title.
  EXPECT_EQ(StoredBytes(*back), StoredBytes(*doc));
  EXPECT_FALSE(back->LoadVardokClassFromStreamRegistry(QStringLiteral("UserSettings\\"),
                                                       QStringLiteral("Docs"), QStringLiteral("None")));

  doc->SetPVString(1, QStringLiteral("as XML"));
  doc->SaveToUserRegistry(QStringLiteral("Docs"), QStringLiteral("Xml"));
  // The value is read back as plain text to show that this route stores readable XML, unlike the
  // stream route above.
  EXPECT_TRUE(RegReadString(QString(), QStringLiteral("Docs"), QStringLiteral("Xml"), QString())
                  .contains(QStringLiteral("as XML")));
  auto fromXml = TVClass_FilesDoc::CreateRoot();
  EXPECT_TRUE(fromXml->LoadFromUserRegistry(QStringLiteral("Docs"), QStringLiteral("Xml")));
  EXPECT_EQ(fromXml->GetPVString(1), "as XML");

  // A missing value and a value that is no class XML answer false and raise nothing.
  EXPECT_FALSE(fromXml->LoadFromUserRegistry(QStringLiteral("Docs"), QStringLiteral("None")));
  // Here the value exists, so the load gets past the lookup and has to fail on the content.
  RegWriteString(QString(), QStringLiteral("Docs"), QStringLiteral("Junk"), QStringLiteral("not <xml"));
  EXPECT_FALSE(fromXml->LoadFromUserRegistry(QStringLiteral("Docs"), QStringLiteral("Junk")));
}

// ---- Clipboard ----------------------------------------------------------------------------------

TEST_F(VardokFiles, CopyPutsTheNodeWithoutHeaderOnTheClipboard) {
  auto doc = MakeDocument();
  doc->CopyToClipboard();
  TVardokStream pasted;
  // What is on the clipboard must equal the output of TVStore, which writes the bare node.
  pasted.PasteFromClipboardFormat(VardokObjectClipboardFormat);
  TVardokStream node;
  {
    // The inner block ends the writer's life before the stream is read.
    TSWriter w(node);
    doc->TVStore(w);
  }
  EXPECT_EQ(pasted.Data(), node.Data());
  // A node begins with byte 1, while a saved document begins with its record class id 0. The first
  // byte therefore shows that no header was put in front.
  EXPECT_EQ(pasted.Data().at(0), '\x01');
  EXPECT_EQ(VardokClipboardMimeType(VardokObjectClipboardFormat), "application/x-vardok-object");
}

TEST_F(VardokFiles, ClipboardInfoOfCollectionsAndItems) {
  auto coll = TFPasteCollection::CreateRoot();
  for (const char* n : {"a", "b"}) coll->AddClassToCollection<TFPasteItem>()->SetName(n);
  using O = TClipInsertOption;
  struct Case {
    const char* what;
    quint16 max;
    TV_VardokClass clip;
    TClipInsertOptions options;
    quint16 itemsMsg;
  };
  // The collection holds two items throughout. Replacing is offered only for the collection's own
  // class, adding also for the item class. A limit of 3 leaves room for one more; a limit of 2 is
  // already reached and leaves nothing but copying.
  const Case cases[] = {
      {"own class, no limit", 0, TFPasteCollection::StaticClass(),
       {O::tclpo_CopyClass, O::tclpo_ReplaceItems, O::tclpo_AddItems, O::tclpo_AddNewElement}, 1946},
      {"item class", 0, TFPasteItem::StaticClass(),
       {O::tclpo_CopyClass, O::tclpo_AddItems, O::tclpo_AddNewElement}, 1946},
      {"other class", 0, TTestPlain::StaticClass(), {O::tclpo_CopyClass, O::tclpo_AddNewElement}, 1946},
      {"room left", 3, TFPasteItem::StaticClass(),
       {O::tclpo_CopyClass, O::tclpo_AddItems, O::tclpo_AddNewElement}, 1946},
      {"full, own class", 2, TFPasteCollection::StaticClass(), {O::tclpo_CopyClass}, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    coll->MaxItems = c.max;
    TTV_ClipboardInfo info;
    // A leftover name is planted to show that GetClipboardInfo resets the record: the full case
    // must end with an empty name.
    info.ItemClassName = QStringLiteral("stale");
    coll->GetClipboardInfo(c.clip, info);
    EXPECT_EQ(info.ClipboardInfo.Bits(), c.options.Bits());
    EXPECT_EQ(info.ClassChangeMsg, 0);
    EXPECT_EQ(info.ItemsChangeMsg, c.itemsMsg);
    EXPECT_EQ(info.ItemClassName, c.itemsMsg ? QStringLiteral("Paste item") : QString());
  }

  // An item of the collection: paste needs its own class; insert and delete
  // need the collection to be shown in a tree.
  coll->MaxItems = 0;
  TV_Vardok* item = coll->CollectionItemClass(0);
  TTV_ClipboardInfo info;
  item->GetClipboardInfo(TFPasteItem::StaticClass(), info);
  EXPECT_EQ(info.ClipboardInfo.Bits(), (TClipInsertOptions{O::tclpo_CopyClass, O::tclpo_PasteClass}.Bits()));
  // For an item the name is that of the item itself, not the default name of its class.
  EXPECT_EQ(info.ItemClassName, "a");
  EXPECT_EQ(info.ItemsChangeMsg, 0);

  int handler = 0;
  int node = 0;
  // Only tested against nil: a stand-in for a tree view and its node.
  coll->SetTreeViewUI_Handler(reinterpret_cast<TVE_CustomTreeViewHandler*>(&handler));
  coll->SetTreeViewUI_TreeNode(&node);
  struct TreeCase {
    quint16 min, max;
    TClipInsertOptions options;
  };
  // Two items are present. With a minimum of 2, deleting would leave one, so it is not offered.
  // With a maximum of 2, adding and inserting drop out, but pasting stays because it changes an
  // item without adding one.
  const TreeCase tree[] = {
      {0, 0, {O::tclpo_CopyClass, O::tclpo_PasteClass, O::tclpo_AddNewElement,
              O::tclpo_InsertNewElement, O::tclpo_DeleteElement}},
      {2, 0, {O::tclpo_CopyClass, O::tclpo_PasteClass, O::tclpo_AddNewElement,
              O::tclpo_InsertNewElement}},  // no fewer than two items
      {0, 2, {O::tclpo_CopyClass, O::tclpo_PasteClass, O::tclpo_DeleteElement}},  // full
  };
  for (const TreeCase& t : tree) {
    coll->MinItems = t.min;
    coll->MaxItems = t.max;
    item->GetClipboardInfo(TFPasteItem::StaticClass(), info);
    EXPECT_EQ(info.ClipboardInfo.Bits(), t.options.Bits()) << t.min << " " << t.max;
    EXPECT_EQ(info.ItemsChangeMsg, 1946);
    // The ready-made answer ignores the item limit and leaves the items message.
    item->CheckBasicClipboardInfo(TTestPlain::StaticClass(), 77, info);
    TClipInsertOptions basic{O::tclpo_CopyClass, O::tclpo_AddNewElement, O::tclpo_InsertNewElement};
    // Deleting follows the minimum here too: 2 > 0 offers it, 2 > 2 does not. Pasting is missing
    // because TTestPlain is not the class of the item.
    if (coll->Count() > t.min) basic.Include(O::tclpo_DeleteElement);
    EXPECT_EQ(info.ClipboardInfo.Bits(), basic.Bits());
    EXPECT_EQ(info.ClassChangeMsg, 77);
    EXPECT_EQ(info.ItemsChangeMsg, 0);
  }
  coll->SetTreeViewUI_Handler(nullptr);
  coll->SetTreeViewUI_TreeNode(nullptr);

  auto plain = TFPlainWithMsg::CreateRoot();
  plain->GetClipboardInfo(TFPlainWithMsg::StaticClass(), info);
  EXPECT_EQ(info.ClassChangeMsg, 1234);

  // MaxItems is still 2 from the last round and two items are present, yet adding is offered: this
  // call goes by the classes it is given and not by the limit.
  coll->CheckCollectionClipboardInfo(TFPasteItem::StaticClass(), TFPasteItem::StaticClass(),
                                     QStringLiteral("Layer"), 55, info);
  EXPECT_EQ(info.ClipboardInfo.Bits(),
            (TClipInsertOptions{O::tclpo_CopyClass, O::tclpo_AddItems, O::tclpo_AddNewElement}.Bits()));
  EXPECT_EQ(info.ItemsChangeMsg, 55);
  EXPECT_EQ(info.ItemClassName, "Layer");
  // The clipboard class is the object's own, so replacing and adding are offered. No item class is
  // given, and no new element is offered.
  plain->CheckCollectionClipboardInfo(TFPlainWithMsg::StaticClass(), nullptr, QString(), 0, info);
  EXPECT_EQ(info.ClipboardInfo.Bits(),
            (TClipInsertOptions{O::tclpo_CopyClass, O::tclpo_ReplaceItems, O::tclpo_AddItems}.Bits()));
}

TEST_F(VardokFiles, PasteAddsCopiesNumberedAfterTheExistingItems) {
  auto coll = TFPasteCollection::CreateRoot();
  for (const char* n : {"a", "b"}) coll->AddClassToCollection<TFPasteItem>()->SetName(n);
  auto clip = TFPasteCollection::CreateRoot();
  for (const char* n : {"x", "y", "z"}) clip->AddClassToCollection<TFPasteItem>()->SetName(n);
  // Building the two collections may have logged calls too; from here on the log holds only those
  // of the paste.
  HookLog().clear();

  coll->ExecutePasteFromClipboard(clip.get(), tclpo_AddItems);
  EXPECT_EQ(Names(*coll), (QStringList{"a", "b", "x", "y", "z"}));
  for (qint32 i = 0; i < 5; ++i) {
    // SortID counts from 1 while the index counts from 0. The pasted items carry on with 3, 4 and
    // 5, whatever numbers they had in the source.
    EXPECT_EQ(coll->CollectionItemClass(i)->SortID, i + 1);
    EXPECT_EQ(coll->CollectionItemClass(i)->ParentVardok, coll.get());
  }
  // Pasting creates new objects and leaves the source as it was, so the same clipboard object can
  // be pasted again.
  EXPECT_NE(coll->CollectionItemClass(2), clip->CollectionItemClass(0));
  EXPECT_EQ(Names(*clip), (QStringList{"x", "y", "z"}));
  // Each item is filled before its hooks run.
  EXPECT_EQ(HookLog(), (QStringList{"AfterAdd:x", "AfterUserAdd:x", "AfterAdd:y", "AfterUserAdd:y",
                                    "AfterAdd:z", "AfterUserAdd:z"}));

  // One object of another class: one new item of the item class, a copy of it.
  auto single = TTestItem::CreateRoot();
  single->SetName(QStringLiteral("single"));
  coll->ExecutePasteFromClipboard(single.get(), tclpo_AddItems);
  ASSERT_EQ(coll->Count(), 6);
  // The source is a TTestItem, but the new item has the collection's item class and only takes
  // over the contents.
  EXPECT_EQ(coll->GetLastCollectionItem()->ClassType(), TFPasteItem::StaticClass());
  EXPECT_EQ(coll->GetLastCollectionItem()->GetPVString(1), "single");
  EXPECT_EQ(coll->GetLastCollectionItem()->SortID, 6);

  // The collection's Before hooks can refuse.
  coll->AllowDuplicate = false;
  coll->ExecutePasteFromClipboard(single.get(), tclpo_AddItems);
  EXPECT_EQ(coll->Count(), 6);
  coll->AllowDuplicate = true;
  coll->AllowAdd = false;
  coll->ExecutePasteFromClipboard(clip.get(), tclpo_AddItems);
  EXPECT_EQ(coll->Count(), 6);
  coll->AllowAdd = true;

  // Pasting a collection into itself adds each of its items once.
  clip->ExecutePasteFromClipboard(clip.get(), tclpo_AddItems);
  EXPECT_EQ(Names(*clip), (QStringList{"x", "y", "z", "x", "y", "z"}));

  // Options that change nothing here.
  for (TClipInsertOption o : {tclpo_CopyClass, tclpo_AddNewElement, tclpo_InsertNewElement,
                              tclpo_DeleteElement, tclpo_ExpandElement, tclpo_CollapseElement}) {
    coll->ExecutePasteFromClipboard(clip.get(), o);
    EXPECT_EQ(coll->Count(), 6) << int(o);
  }
}

// This collection holds items of different classes, so each copy must take the class of its own
// source item. In TFPasteCollection the class comes from the collection.
TEST_F(VardokFiles, PasteIntoAnyClassCollectionKeepsTheItemsClasses) {
  auto coll = TTestAnyCollection::CreateRoot();
  auto clip = TTestAnyCollection::CreateRoot();
  clip->AddClassToCollection<TTestItem>()->SetName(QStringLiteral("item"));
  clip->AddClassToCollection<TTestNamedItem>()->SetName(QStringLiteral("named"));
  coll->ExecutePasteFromClipboard(clip.get(), tclpo_AddItems);
  ASSERT_EQ(coll->Count(), 2);
  EXPECT_EQ(coll->CollectionItemClass(0)->ClassType(), TTestItem::StaticClass());
  EXPECT_EQ(coll->CollectionItemClass(1)->ClassType(), TTestNamedItem::StaticClass());
  // And they survive a save: a plain object would come back as a plain object.
  auto back = TTestAnyCollection::CreateRoot();
  // The round trip through stored bytes shows that the class id was written with each item.
  LoadBytes(*back, StoredBytes(*coll));
  EXPECT_EQ(back->CollectionItemClass(1)->ClassType(), TTestNamedItem::StaticClass());
}

TEST_F(VardokFiles, PasteAndReplaceMakeTheObjectACopy) {
  auto target = TFPasteItem::CreateRoot();
  target->SetName(QStringLiteral("old"));
  auto clip = TFPasteItem::CreateRoot();
  clip->SetName(QStringLiteral("new"));
  // A second property is changed so that a paste that copied only the name would be noticed.
  clip->SetPVInt32(2, 99);
  HookLog().clear();
  target->ExecutePasteFromClipboard(clip.get(), tclpo_PasteClass);
  EXPECT_EQ(target->Name(), "new");
  EXPECT_EQ(target->GetPVInt32(2), 99);
  // The object already exists and is not added to anything, so AfterAddCollectionItem stays
  // silent. The remaining hook already sees the new name.
  EXPECT_EQ(HookLog(), QStringList{"AfterUserAdd:new"});

  auto coll = TFPasteCollection::CreateRoot();
  coll->AddClassToCollection<TFPasteItem>()->SetName(QStringLiteral("gone"));
  auto other = TFPasteCollection::CreateRoot();
  for (const char* n : {"p", "q"}) other->AddClassToCollection<TFPasteItem>()->SetName(n);
  HookLog().clear();
  coll->ExecutePasteFromClipboard(other.get(), tclpo_ReplaceItems);
  EXPECT_EQ(Names(*coll), (QStringList{"p", "q"}));
  // Replacing drops the old item and takes over the new ones without any item hook. Code that
  // relies on those hooks is not reached this way.
  EXPECT_TRUE(HookLog().isEmpty());
  // A null source is ignored: replacing with nothing does not empty the collection.
  coll->ExecutePasteFromClipboard(nullptr, tclpo_ReplaceItems);
  EXPECT_EQ(coll->Count(), 2);
}
