// The documents that pictures of elements show: the set of the element's object in
// the graphic's cache, read from the frame's database once, and the documents a
// picture names by folder path, document id or name.

#include <gtest/gtest.h>

#include <QBuffer>
#include <QImage>
#include <QTemporaryDir>

#include "../elements/element_fixtures.h"
#include "framework/config/document_settings.h"
#include "data/databases/document_item.h"
#include "data/databases/document_structure.h"
#include "graphics/document/draw_picture.h"
#include "graphics/document/picture.h"
#include "data/objects/persistence/objects_cache.h"
#include "graphics/sections/frame_query.h"
#include "objectmanager/sqlite_database_fixture.h"
#include "support/message_suite.h"

namespace {

using S = QString;

// The first six characters of both ids are the project id that SetUp gives the frame. A document
// set is found by project id plus owner id, so these constants serve as the second half of that
// key.
const QString kObject = S("AB12CD0007000000");
const QString kMesPoint = S("AB12CD0007MP0001");

// Fixture for looking up documents from an element inside a frame. A test stores documents with
// Add, may tie the frame to an object with Bind, and then works in two steps:
// DOCUMENTS_PrepareADCObjects writes the key of the wanted set into a holder, and
// DOCUMENTS_PrepareADCList uses that key to put the matching documents into the same holder.
class FrameDocuments : public MessageSuite {
 protected:
  // A failed assertion here makes the test framework skip the test body but still run TearDown, so
  // the tests can use Db without checking it again.
  void SetUp() override {
    MessageSuite::SetUp();
    ASSERT_TRUE(Dir.isValid());
    Databases = TVClass_Databases::CreateRoot();
    Db = OpenSQLiteDocumentsDatabase(Dir.path(), *Databases);
    ASSERT_NE(Db, nullptr);
    ASSERT_TRUE(Db->DOCUMENTS_CanUse());
    Frame = AddKind<TTestFrame>(Graphic->GetGraphicObjects(), VLOT_SObjectFrame, S("frame"));
    Frame->Database = Db;
    // As every frame does; its helper brings the documents services along.
    Frame->QueryHelper = Helper.get();
    Frame->ProjectID = S("AB12CD");
    // The element has no database of its own. It must sit in the frame's group, because its
    // lookups take the database, project and bound object from the frame.
    Element = AddElement(Frame->GetGroupObjects(), VLOT_DrawPicture, S("picture"));
  }
  // The graphic goes first because its frame holds plain pointers to Db, Helper and Object. Left
  // to the member destructors, Object would be destroyed before the graphic that still points to
  // it. The folder outlives the databases, since Dir is destroyed only after TearDown.
  void TearDown() override {
    Graphic.reset();
    Databases.reset();
    FreeVardokConfig();
    MessageSuite::TearDown();
  }

  // A document of an owner stored through the database; answers its id.
  qint32 Add(const QString& AName, const QString& APrj, const QString& AInvid) {
    auto item = TVClass_DocumentItem::CreateRoot();
    item->SetADC_NAME(AName);
    item->SetADC_TYPE(S("TXT"));
    item->SetADCLink_PRJID(APrj);
    item->SetADCLink_INVID(AInvid);
    item->SetData(QByteArray("data"));
    // Has to match the data stored above: "data" is 4 bytes.
    item->SetADC_SIZE(4);
    Db->DOCUMENTS_AddDocument(*item, true);
    // Read after storing, so that callers get the id under which the document can be asked for.
    return item->ADC_ID();
  }
  // Binds the frame to the object (and its measuring point when given).
  void Bind(const QString& AMesPoint = QString()) {
    // The three lists run in parallel, one entry per bound object. Without a measuring point an
    // empty string is still added, which keeps the indexes aligned.
    Frame->Objects.push_back(Object.get());
    Frame->ObjectIDs << kObject;
    Frame->MesPointIDs << AMesPoint;
  }
  // Gives null when the element finds no cache or one of another type. The pointer is borrowed
  // from the graphic.
  TVClass_DocumentsOfObjects* Cache() const {
    return dynamic_cast<TVClass_DocumentsOfObjects*>(Element->DOCUMENTS_GetADCObjectsCache());
  }
  // A missing list and an empty one both give an empty result. A test that must tell them apart
  // has to look at ADCList itself.
  QStringList Listed(const TADCGraphicADCs& AHolder) const {
    QStringList names;
    if (const auto* list = dynamic_cast<const TVClass_DocumentItems*>(AHolder.ADCList.get()))
      for (qint32 i = 0; i < list->Count(); ++i) names << list->Item(i)->ADC_NAME();
    return names;
  }

  QTemporaryDir Dir;
  std::unique_ptr<TVClass_Databases> Databases;
  TVClass_Database* Db = nullptr;
  std::unique_ptr<TVClass_VQFrameQuery> Helper = TVClass_VQFrameQuery::CreateRoot();
  std::unique_ptr<TVClass_Graphic> Graphic = TVClass_Graphic::CreateRoot();
  std::unique_ptr<TVClass_LoadedVardokObject> Object = TVClass_LoadedVardokObject::CreateRoot();
  TTestFrame* Frame = nullptr;
  TTestElement* Element = nullptr;
};

// Four link kinds are resolved to keys. With a measuring point bound, the location and object
// links both take the point's id as owner instead of the object's, so four cases lead to only
// three different keys.
TEST_F(FrameDocuments, TheSetOfTheLinkKindIsKeyedAndReadOnce) {
  Add(S("database.txt"), S("DBDEF"), S("DATABASE"));
  Add(S("project.txt"), S("AB12CD"), S("PROJECT"));
  Add(S("object.txt"), S("AB12CD"), kObject);
  Add(S("point.txt"), S("AB12CD"), kMesPoint);
  Bind(kMesPoint);
  ASSERT_NE(Cache(), nullptr);
  const struct {
    TGraphPictureADCLink link;
    const char* prjid;
    QString invid;
    const char* document;
  } cases[] = {
      {gpadcl_database, "DBDEF", S("DATABASE"), "database.txt"},
      {gpadcl_project, "AB12CD", S("PROJECT"), "project.txt"},
      {gpadcl_location, "AB12CD", kMesPoint, "point.txt"},
      {gpadcl_invid, "AB12CD", kMesPoint, "point.txt"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(int(c.link));
    // A new holder for each case, because DOCUMENTS_PrepareADCList adds to a list that is already
    // there.
    TADCGraphicADCs holder;
    EXPECT_TRUE(Element->DOCUMENTS_PrepareADCObjects(c.link, holder));
    EXPECT_EQ(holder.ADCObjectsPRJID, S(c.prjid));
    EXPECT_EQ(holder.ADCObjectsINVID, c.invid);
    Element->DOCUMENTS_PrepareADCList(S(c.document), holder);
    EXPECT_EQ(Listed(holder), QStringList{S(c.document)});
  }
  // The location and object links share one set; each set was read once.
  EXPECT_EQ(Cache()->Count(), 3);
  // A document stored later is not seen until the cache is cleared.
  Add(S("later.txt"), S("DBDEF"), S("DATABASE"));
  TADCGraphicADCs holder;
  ASSERT_TRUE(Element->DOCUMENTS_PrepareADCObjects(gpadcl_database, holder));
  Element->DOCUMENTS_PrepareADCList(S("later.txt"), holder);
  EXPECT_EQ(Listed(holder), QStringList());
  Element->DOCUMENTS_ClearDocumentsCache();
  EXPECT_EQ(Cache()->Count(), 0);
  // Clearing removed the set itself, so the key left in the holder is not enough. The set has to
  // be prepared again, which reads the database anew, before the name can be found.
  ASSERT_TRUE(Element->DOCUMENTS_PrepareADCObjects(gpadcl_database, holder));
  Element->DOCUMENTS_PrepareADCList(S("later.txt"), holder);
  EXPECT_EQ(Listed(holder), QStringList{S("later.txt")});
}

// With no object bound, the location link falls back to the project id for both halves of the key,
// AB12CD and AB12CD. This differs from the project link, whose owner is the word PROJECT.
TEST_F(FrameDocuments, WithoutBoundObjectTheProjectOwnsTheDocuments) {
  Add(S("project.txt"), S("AB12CD"), S("AB12CD"));
  TADCGraphicADCs holder;
  ASSERT_TRUE(Element->DOCUMENTS_PrepareADCObjects(gpadcl_location, holder));
  EXPECT_EQ(holder.ADCObjectsINVID, S("AB12CD"));
  Element->DOCUMENTS_PrepareADCList(S("project.txt"), holder);
  EXPECT_EQ(Listed(holder), QStringList{S("project.txt")});
}

TEST_F(FrameDocuments, APictureNamesItsDocumentsByPathIdOrName) {
  const qint32 first = Add(S("plan.txt"), S("AB12CD"), kObject);
  const qint32 second = Add(S("photo.txt"), S("AB12CD"), kObject);
  Add(S("profile.txt"), S("AB12CD"), kObject);
  // Stored in the same database but under another owner, so it is not part of the set prepared
  // below.
  const qint32 foreign = Add(S("elsewhere.txt"), S("AB12CD"), S("PROJECT"));
  Bind();
  TADCGraphicADCs holder;
  ASSERT_TRUE(Element->DOCUMENTS_PrepareADCObjects(gpadcl_location, holder));
  // The set belongs to the cache, so the cache must not be cleared before the last check that uses
  // this pointer.
  const TVClass_DocumentsOfObject* set = Cache()->FindADCObjects(S("AB12CD"), kObject);
  ASSERT_NE(set, nullptr);
  // The folder of the set's documents, as the set's tree names it.
  QStringList folders;
  QList<TVClass_DocumentStructureNode*> nodes;
  set->DocumentStructure()->CreateFolderList(set->DocumentStructure()->RootNode(), folders, nodes);
  ASSERT_FALSE(folders.isEmpty());
  // Taken from the tree so that the test does not depend on how folders are named. A folder X
  // gives \X\, and adding p* makes the mask \X\p*.
  const QString root = u'\\' + folders.first() + u'\\';
  // The mask p* matches all three documents of the set, ph* only photo.txt. A valid id outside the
  // set is not dropped but handed back as text in ForeignADCIDs, while 0 or a value that is no
  // number leaves both lists empty.
  const struct {
    const char* name;
    QString source;
    QStringList documents;
    QStringList foreign;
  } cases[] = {
      {"a document name", S("photo.txt"), {S("photo.txt")}, {}},
      {"an unknown name", S("missing.txt"), {}, {}},
      {"an id", S("%ADC_ID=%1").arg(second), {S("photo.txt")}, {}},
      {"an id in other letter case", S("%adc_id=%1").arg(first), {S("plan.txt")}, {}},
      {"an id of another set", S("%ADC_ID=%1").arg(foreign), {}, {QString::number(foreign)}},
      {"no number", S("%ADC_ID=photo"), {}, {}},
      {"id 0", S("%ADC_ID=0"), {}, {}},
      {"without =", S("%ADC_ID"), {}, {}},
      {"a folder mask", root + S("p*"), {S("plan.txt"), S("photo.txt"), S("profile.txt")}, {}},
      {"a folder mask of one", root + S("ph*"), {S("photo.txt")}, {}},
      {"an unknown folder", S("\\\\nowhere\\*"), {}, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TADCGraphicADCs h;
    h.ADCObjectsPRJID = holder.ADCObjectsPRJID;
    h.ADCObjectsINVID = holder.ADCObjectsINVID;
    Element->DOCUMENTS_PrepareADCList(c.source, h);
    QStringList listed = Listed(h);
    QStringList expected = c.documents;
    // Both sides are sorted because the order in which a mask yields its matches is not part of
    // the check.
    listed.sort();
    expected.sort();
    EXPECT_EQ(listed, expected);
    EXPECT_EQ(h.ForeignADCIDs, c.foreign);
  }
  // The list holds copies: the set keeps its documents.
  TADCGraphicADCs h = {QString(), holder.ADCObjectsPRJID, holder.ADCObjectsINVID, nullptr, {}, {}};
  Element->DOCUMENTS_PrepareADCList(S("plan.txt"), h);
  // The second call on the same holder appends, so the names come out in the order of the calls.
  Element->DOCUMENTS_PrepareADCList(S("photo.txt"), h);
  EXPECT_EQ(Listed(h), (QStringList{S("plan.txt"), S("photo.txt")}));
  EXPECT_EQ(set->DocumentItems()->Count(), 3);
  // A key no set has gives nothing.
  TADCGraphicADCs none = {QString(), S("ZZ99ZZ"), S("ZZ99ZZ0001000000"), nullptr, {}, {}};
  Element->DOCUMENTS_PrepareADCList(S("plan.txt"), none);
  // The list is not even created here, which Listed could not show.
  EXPECT_EQ(none.ADCList, nullptr);
}

TEST_F(FrameDocuments, APicturePreparesItsDocumentThroughTheDatabaseAndDrawsIt) {
  // The picture is twice as wide as high, so a stretched drawing can be told from one that keeps
  // its shape. PNG stores without loss, so the colour can be compared exactly later.
  QImage png(20, 10, QImage::Format_RGB32);
  png.fill(qRgb(0, 128, 255));
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  ASSERT_TRUE(png.save(&buffer, "PNG"));
  auto store = [&](const QString& AName, const QString& AType, const QByteArray& AData) {
    auto item = TVClass_DocumentItem::CreateRoot();
    item->SetADC_NAME(AName);
    item->SetADC_TYPE(AType);
    item->SetADCLink_PRJID(S("AB12CD"));
    item->SetADCLink_INVID(kObject);
    item->SetData(AData);
    item->SetADC_SIZE(qint32(AData.size()));
    Db->DOCUMENTS_AddDocument(*item, true);
  };
  store(S("photo.png"), S("PNG"), bytes);
  store(S("notes.txt"), S("TXT"), QByteArray("data"));
  Bind();
  auto* picture = AddKind<TVClass_DrawPicture>(Frame->GetGroupObjects(), VLOT_DrawPicture, S("photo"),
                                               QRect(0, 0, 1000, 1000));
  picture->DataSource()->SetPictureType(gpt_adc);
  picture->DataSource()->SetPrintIcon(true);
  auto draw = [&] {
    // Each call draws on a new device of 100 x 100 pixels, so nothing of the previous case shows
    // through. The picture's 1000 paper units map to these 100 pixels, ten units to a pixel.
    TVImageDeviceContext dc(100, 100);
    TVL_DrawOptions options;
    InitDrawOptions(1, options);
    picture->DrawToDevice(&dc, nullptr, TWO_System(0, 0, 1000, 1000, 0, 0, 100, 100, false, UnFit), options);
    return dc.TakeImage();
  };
  const struct {
    const char* Name;
    bool Drawn;
    qint32 ProblemID;
  } cases[] = {{"photo.png", true, 0}, {"notes.txt", false, 2861}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    // Drops the list and problem text of the case before. Otherwise photo.png would still be
    // listed when notes.txt is asked for.
    picture->GraphicADCs = TADCGraphicADCs();
    ASSERT_TRUE(picture->DOCUMENTS_PrepareADCObjects(gpadcl_location, picture->GraphicADCs));
    picture->DOCUMENTS_PrepareADCList(S(c.Name), picture->GraphicADCs);
    const QImage image = draw();
    auto* item = dynamic_cast<TVClass_DocumentItem*>(picture->DataSource()->CurrentADCObject);
    ASSERT_NE(item, nullptr);
    // The print icon setting made on the data source has to arrive at the document item.
    EXPECT_TRUE(item->ADC_PRINTICON);
    EXPECT_EQ(picture->ActProblemMsgID, c.ProblemID);
    EXPECT_EQ(picture->GraphicADCs.ActProblem.isEmpty(), c.ProblemID == 0);
    // A document that cannot be drawn counts as drawn: no error box either.
    EXPECT_TRUE(picture->LastDrawOK);
    // The mask removes the alpha byte. Comparing with c.Drawn checks both directions: the colour
    // must be there for the picture and must be absent for the text document.
    EXPECT_EQ((image.pixel(50, 50) & 0xFFFFFF) == (qRgb(0, 128, 255) & 0xFFFFFF), c.Drawn);
    // At full width a 20 x 10 picture is 100 x 50 pixels and leaves half the rows white. Stretched
    // to the box, it would colour row 20 as well.
    EXPECT_EQ(image.pixel(50, 20) & 0xFFFFFF, 0xFFFFFFu) << "kept in its aspect";
    qint32 width = 0, height = 0;
    EXPECT_EQ(picture->DataSource()->GetImageSize(width, height), c.Drawn);
    // The size is the image's own 20 x 10 pixels, not the area it covers on the device. For a
    // document that is no picture it stays 0 x 0.
    EXPECT_EQ(QSize(width, height), c.Drawn ? QSize(20, 10) : QSize(0, 0));
  }
}

// Unlike a document that cannot be drawn, missing class data does count as a failed drawing:
// LastDrawOK is false and the box appears.
TEST_F(FrameDocuments, ClassDataOfAnObjectWithoutSuchTableDrawTheMagentaBox) {
  Bind();
  auto* picture = AddKind<TVClass_DrawPicture>(Frame->GetGroupObjects(), VLOT_DrawPicture, S("class data"),
                                               QRect(0, 0, 1000, 1000));
  picture->DataSource()->SetPictureType(gpt_classdata);
  picture->DataSource()->SetMacroDataSource(S("BORHEAD"));
  TVImageDeviceContext dc(100, 100);
  TVL_DrawOptions options;
  InitDrawOptions(1, options);
  picture->DrawToDevice(&dc, nullptr, TWO_System(0, 0, 1000, 1000, 0, 0, 100, 100, false, UnFit), options);
  EXPECT_FALSE(picture->LastDrawOK);
  const QImage image = dc.TakeImage();
  qint32 magenta = 0;
  for (qint32 x = 0; x < 100; ++x) magenta += (image.pixel(x, 0) & 0xFFFFFF) == 0xFF00FFu;
  // The top row has to show part of the box's edge. More than 10 of its 100 pixels are enough, so
  // the exact look of the line is left open.
  EXPECT_GT(magenta, 10);
}

// The holder is shared by all steps, and each failure must replace its problem text. The database
// link is used because it needs no bound object.
TEST_F(FrameDocuments, WithoutCacheDatabaseOrDocumentTablesNothingIsPrepared) {
  TADCGraphicADCs holder;
  // Outside a graphic there is no cache: no problem text either.
  auto alone = TTestElement::CreateRoot();
  EXPECT_FALSE(alone->DOCUMENTS_PrepareADCObjects(gpadcl_database, holder));
  EXPECT_EQ(holder.ActProblem, QString());
  // After the failed preparation, listing and clearing must still be possible without a cache and
  // must leave the holder without a list.
  alone->DOCUMENTS_PrepareADCList(S("plan.txt"), holder);
  alone->DOCUMENTS_ClearDocumentsCache();
  EXPECT_EQ(holder.ADCList, nullptr);
  // A frame without database.
  Frame->Database = nullptr;
  EXPECT_FALSE(Element->DOCUMENTS_PrepareADCObjects(gpadcl_database, holder));
  EXPECT_EQ(holder.ActProblem,
            S("A display of the document is only possible when the relevant object frame is linked to a database."));
  // A database that keeps no documents.
  Frame->Database = Db;
  Db->DOCUMENTS_GetObjectTypeDefs()->SetEnabled(false);
  EXPECT_FALSE(Element->DOCUMENTS_PrepareADCObjects(gpadcl_database, holder));
  EXPECT_EQ(holder.ActProblem, S("The database linked to the object frame does not contain document data."));
  // The failed attempts left no empty set behind. If they had, the retry below could find that set
  // and not read the database.
  EXPECT_EQ(Cache()->Count(), 0);
  Db->DOCUMENTS_GetObjectTypeDefs()->SetEnabled(true);
  EXPECT_TRUE(Element->DOCUMENTS_PrepareADCObjects(gpadcl_database, holder));
  EXPECT_EQ(Cache()->Count(), 1);
}

}  // namespace
