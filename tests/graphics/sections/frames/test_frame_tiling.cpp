// A layout's object frames filled from a query result over objects stored in an SQLite
// database: the objects tiled over the single-object frames of a page, the start object
// alone, the multi-object frames taking the whole result, and clearing.

#include <gtest/gtest.h>

#include <QTemporaryDir>

#include "../../elements/element_fixtures.h"
#include "data/databases/project_params.h"
#include "data/queries/query.h"
#include "data/queries/query_result.h"
#include "graphics/document/graphic.h"
#include "graphics/document/graphic_page.h"
#include "graphics/sections/frames/object_frames.h"
#include "objectmanager/stored_objects_fixture.h"
#include "support/gui_test_main.h"

namespace {

using S = QString;
const QString kPrj = QStringLiteral("PRJ001");

// Each test starts with seven stored objects and a result listing them in creation order. Position
// i in the result and Numbers[i] therefore name the same object until a test changes the result.
class FrameTiling : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(Dir.isValid());
    Db = Stored.Open(Dir.path());
    ASSERT_NE(Db, nullptr);
    Stored.NewProject(kPrj, S("Harbour"));
    // A fatal assertion inside a called helper ends only that helper, so SetUp has to ask for the
    // failure itself before it goes on to store objects.
    if (HasFatalFailure()) return;
    QStringList ids;
    for (int i = 0; i < 7; ++i) {
      Numbers << Stored.NewObject(kPrj);
      // An object id is the project id, the number padded to four digits and a tail: number 12
      // gives "PRJ0010012XLO000".
      ids << kPrj + QStringLiteral("%1").arg(Numbers.back(), 4, 10, QLatin1Char('0')) + QStringLiteral("XLO000");
    }
    Query->MakeResultFromObjectIDs(Db->DatabaseName(), ids);
    ASSERT_EQ(Result()->Objects()->Count(), 7);
  }
  void TearDown() override {
    // The graphic goes before the query and the database its frames were filled from; the store is
    // closed last, while its directory still exists.
    Graphic.reset();
    Query.reset();
    Stored.Close();
  }

  TVClass_VQResult* Result() const { return Query->GetQueryResult(); }
  template <class T>
  T* AddFrame() {
    auto* frame = Graphic->GetGraphicObjects()->AddClassToCollection<T>();
    // The log gives each frame one member, which the searches and counts by kind below rely on.
    AddElement(frame->GroupObjects(), VLOT_DrawLog, S("log"));
    return frame;
  }
  // The object numbers the single-object frames show, -1 for an empty frame.
  QList<qint32> Shown(const std::vector<TVClass_SObjectFrame*>& AFrames) const {
    QList<qint32> shown;
    for (const TVClass_SObjectFrame* f : AFrames) {
      // The stored number is turned back into a position from 0 to 6. A number that is not in the
      // list gives -1 too, so a frame linked to a foreign object reads as empty.
      const qint32 at = Numbers.indexOf(f->FrameParams()->LocationID());
      shown << (f->FrameParams()->ConnectionType() == VLSCon_Link ? at : -1);
    }
    return shown;
  }
  const TPageInformation& Info() const { return Graphic->GetGraphicPageClass()->PageInformation(); }

  QTemporaryDir Dir;
  TOMStoredObjects Stored;
  TVClass_Database* Db = nullptr;
  QList<qint32> Numbers;
  std::unique_ptr<TVClass_VQQuery> Query = TVClass_VQQuery::CreateRoot();
  std::unique_ptr<TVClass_Graphic> Graphic = TVClass_Graphic::CreateRoot();
};

TEST_F(FrameTiling, ObjectsAreTiledOverTheSingleObjectFramesFromTheStartIndex) {
  std::vector<TVClass_SObjectFrame*> frames;
  for (int i = 0; i < 3; ++i) frames.push_back(AddFrame<TVClass_SObjectFrame>());
  EXPECT_EQ(Graphic->SingleFrameCount(), 3);
  EXPECT_TRUE(Graphic->HasSFrames());
  EXPECT_FALSE(Graphic->HasMFrames());
  // Seven objects on three frames need three pages. The expected current page is start / 3 + 1 in
  // whole numbers: start 4 gives 1 + 1 = 2, start 6 gives 2 + 1 = 3.
  struct Case {
    qint32 start;
    bool onlyStart;
    QList<qint32> shown;
    qint32 currentPage;
  };
  // Start 6 has one object left, so two frames must be emptied although the case before filled
  // them. With onlyStart the start object is repeated in each frame.
  for (const Case& c : {Case{3, false, {3, 4, 5}, 2}, Case{0, false, {0, 1, 2}, 1}, Case{6, false, {6, -1, -1}, 3},
                        Case{4, true, {4, 4, 4}, 2}}) {
    const QString names = Graphic->AssignVOMObjects(nullptr, Result(), c.start, c.onlyStart);
    EXPECT_EQ(Shown(frames), c.shown) << c.start << c.onlyStart;
    EXPECT_EQ(Info().Tiled_MaxPageCount, 3);
    EXPECT_EQ(Info().Tiled_CurrentPage, c.currentPage) << c.start;
    EXPECT_EQ(Info().Tiled_SingleFrameCount, 3);
    EXPECT_EQ(Info().Tiled_VOMObjectCount, 7);
    EXPECT_EQ(Info().Tiled_ObjectStartIndex, c.start);
    EXPECT_EQ(Info().QVPrint_FirstValidVOMObject, c.start);
    // The returned text puts a plus sign before each name, the first included: "+a+b+c".
    if (c.start == 3) {
      EXPECT_EQ(names, QLatin1Char('+') + Result()->Objects()->Object(3)->VisName() + QLatin1Char('+') +
                           Result()->Objects()->Object(4)->VisName() + QLatin1Char('+') +
                           Result()->Objects()->Object(5)->VisName()); }
  }

  // An object of a project the result does not hold is looked at and passed over.
  TVClass_VQResultObject* stray = Result()->Objects()->AddLocationObject(S("ZZ99ZZ"), 1, S("stray"));
  // The stray is moved to the front and shifts the seven objects by one. Four objects are checked
  // to fill three frames, and the first valid one is at index 1.
  Result()->Objects()->MoveItem(Result()->Objects()->IndexOf(stray), 0);
  Graphic->AssignVOMObjects(nullptr, Result(), 0, false);
  EXPECT_EQ(Shown(frames), (QList<qint32>{0, 1, 2}));
  EXPECT_EQ(Info().QVPrint_CheckedVOMObjects, 4);
  EXPECT_EQ(Info().QVPrint_ValidVOMObjects, 3);
  EXPECT_EQ(Info().QVPrint_FirstValidVOMObject, 1);

  // The frames that show an object are found by it; the first frame answers for its members.
  EXPECT_TRUE(Graphic->HasJoinedLoc(kPrj, Numbers[2]));
  // The frames now show objects 0 to 2, so object 3 is in the result but joined to no frame.
  EXPECT_FALSE(Graphic->HasJoinedLoc(kPrj, Numbers[3]));
  EXPECT_FALSE(Graphic->HasJoinedLoc(S("ZZ99ZZ"), Numbers[2]));
  ASSERT_NE(Graphic->DATA_GetFirstFrameObject(), nullptr);
  EXPECT_EQ(Graphic->DATA_GetFirstFrameObject(), frames[0]->GetDATA_FirstObject());
  EXPECT_EQ(Graphic->FIND_SFrameElementByIdent(VLOT_DrawLog, QString()), frames[0]->GroupObjects()->Element(0));
  EXPECT_EQ(Graphic->FIND_SFrameElementByIdent(VLOT_DrawWell, QString()), nullptr);
  std::vector<TVClass_GraphicElementar*> onLayer;
  // The kind list restricts the search to frames, so the logs inside them do not add to the three.
  Graphic->GetSimpleLayerElements(frames[0]->Basic()->Layer(), {VLOT_SObjectFrame}, onLayer);
  EXPECT_EQ(onLayer.size(), 3u);
  EXPECT_FALSE(Graphic->DisableMFrameObjektListWork());

  Graphic->DATA_ClearObjects();
  EXPECT_EQ(Shown(frames), (QList<qint32>{-1, -1, -1}));
  EXPECT_FALSE(Graphic->HasJoinedLoc(kPrj, Numbers[2]));
  EXPECT_EQ(Graphic->DATA_GetFirstFrameObject(), nullptr);
}

TEST_F(FrameTiling, ALayoutWithMultiObjectFramesFillsOnlyThose) {
  auto* single = AddFrame<TVClass_SObjectFrame>();
  auto* multi = AddFrame<TVClass_MObjectFrame>();
  Graphic->SetDescription(S("Overview"));
  // A result of object 6 alone gives both frames a known content first. The later call starts at
  // 2, so a single-object frame wrongly filled by it would show another number.
  auto one = TVClass_VQQuery::CreateRoot();
  one->MakeResultFromObjectID(Db->DatabaseName(), Result()->Objects()->Object(6)->ObjectIdent(), true);
  Graphic->SetQueryResultToLayout(one->GetQueryResult());
  EXPECT_EQ(Shown({single}), QList<qint32>{6});
  EXPECT_EQ(multi->DATA_FrameObjectCount(), 1);

  // With a multi-object frame present the call returns the layout's description instead of object
  // names, and start index 2 cuts nothing off: the frame gets seven objects, not five.
  EXPECT_EQ(Graphic->AssignVOMObjects(nullptr, Result(), 2, false), S("Overview"));
  EXPECT_EQ(multi->DATA_FrameObjectCount(), 7);
  EXPECT_EQ(Shown({single}), QList<qint32>{6}) << "the single-object frame keeps its data";
  EXPECT_TRUE(Graphic->HasJoinedLoc(kPrj, Numbers[6]));
  EXPECT_FALSE(Graphic->HasJoinedLoc(kPrj, Numbers[2])) << "objects of multi-object frames are not joined";
  EXPECT_EQ(Graphic->G4_CountElementsByType(VLOT_MObjectFrame), 1);
  EXPECT_EQ(Graphic->G4_CountElementsByType(VLOT_DrawLog), 2) << "members of groups count for other kinds";
  EXPECT_EQ(Graphic->G4_GetFirstGroupByType({VLOT_MObjectFrame}), multi);
  // Two logs exist, but a log is no group, so the group search finds none.
  EXPECT_EQ(Graphic->G4_GetFirstGroupByType({VLOT_DrawLog}), nullptr);

  // The first frame of each kind takes a single object; every other frame is emptied.
  Graphic->SetObjectToFirstFrame(Result()->Objects()->Object(1));
  EXPECT_EQ(Shown({single}), QList<qint32>{1});
  EXPECT_EQ(multi->DATA_FrameObjectCount(), 0) << "a multi-object frame takes only a result";
}

}  // namespace

int main(int argc, char** argv) { return RunGuiTests(argc, argv); }
