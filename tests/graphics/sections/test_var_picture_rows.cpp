// Data-bound pictures of a frame: one picture per row of the data-source query, page n
// showing row n's file, and a query without rows reported and marked.

#include <gtest/gtest.h>

#include <QDir>
#include <QImage>

#include "../../data/queries/query_sqlite_suite.h"
#include "../elements/element_fixtures.h"
#include "data/objects/persistence/objects_cache.h"
#include "data/queries/query_model.h"
#include "graphics/document/draw_var_picture.h"
#include "graphics/document/graphic.h"
#include "graphics/document/graphic_page.h"
#include "graphics/elements/graphic_basic.h"
#include "graphics/sections/frame_query.h"
#include "support/gui_test_main.h"

namespace {

// Checks that a picture bound to a query turns each result row into a page, and that an empty
// result is reported and drawn in red. The fixture writes three small image files, puts a picture
// into a frame and ties both to the suite's database. A test first supplies the SQL through
// Source, then lets the picture compute its pages, and only afterwards selects a page or draws.
class VarPictureRows : public QuerySQLiteSuite {
 protected:
  void SetUp() override {
    // The base class goes first because the frame below takes over its Db.
    QuerySQLiteSuite::SetUp();
    ASSERT_TRUE(Pictures.isValid());
    SetPictureSearchFolders({Pictures.path()});
    // The widths 10, 20 and 30 identify the files later, when only the size of the loaded image is
    // read.
    for (const auto& [name, width] : {std::pair{"a.png", 10}, {"b.png", 20}, {"c.png", 30}}) {
      QImage image(width, 5, QImage::Format_RGB32);
      image.fill(Qt::gray);
      ASSERT_TRUE(image.save(QDir(Pictures.path()).filePath(S(name))));
    }
    Frame = AddKind<TTestFrame>(Graphic->GetGraphicObjects(), VLOT_SObjectFrame, S("frame"));
    Frame->Database = Db;
    Frame->QueryHelper = Helper.get();
    Frame->Objects.push_back(Object.get());
    Frame->ObjectIDs << S("AB12CD0007000000");
    Picture = AddKind<TVClass_DrawVarPicture>(Frame->GetGroupObjects(), 41, S("photo"), QRect(100, 100, 800, 800));
    TVClass_PictureDataSource* source = Picture->DataSource();
    source->SetVarPictureSource(gvps_file);
    source->SetPictureSourceMacro(S("$F$"));
    // This name must equal the key under which Source enters the query in the frame; $F$ then
    // picks the column of that query.
    source->SetMacroDataSource(S("-> files"));
  }
  void TearDown() override { SetPictureSearchFolders({}); }

  void Source(const char* ASQL) {
    TVClass_VQSingleQuery* q = Queries->AddQuery();
    q->SetQueryName(S("files"));
    q->SetQueryType(gqsqt_UserSQL);
    q->GetUserSQL()->SetSQL(S(ASQL));
    Frame->SourceQueries = {{S("-> files"), q}};
  }

  QTemporaryDir Pictures;
  std::unique_ptr<TVClass_VQFrameQuery> Helper = TVClass_VQFrameQuery::CreateRoot();
  std::unique_ptr<TVClass_VQSingleQueries> Queries = TVClass_VQSingleQueries::CreateRoot();
  std::unique_ptr<TVClass_Graphic> Graphic = TVClass_Graphic::CreateRoot();
  std::unique_ptr<TVClass_LoadedVardokObject> Object = TVClass_LoadedVardokObject::CreateRoot();
  // Both point into the element tree of Graphic and are not owned here.
  TTestFrame* Frame = nullptr;
  TVClass_DrawVarPicture* Picture = nullptr;
};

TEST_F(VarPictureRows, EachRowOfTheQueryIsAPage) {
  // The first SELECT names the column F for all rows, and UNION ALL keeps each row without merging
  // duplicates.
  Source("SELECT 'a.png' AS F UNION ALL SELECT 'b.png' UNION ALL SELECT 'c.png'");
  Picture->CreateElementPictures();
  EXPECT_EQ(Picture->CALC_GetPageCount(), 3);
  // The frame holding the picture asks its members for their pages.
  Graphic->GetGraphicPageClass()->PageInformation().PageCount = Picture->CALC_GetPageCount();
  const qint32 widths[] = {10, 20, 30};
  for (qint32 page = 1; page <= 3; ++page) {
    SCOPED_TRACE(page);
    Graphic->SetActiveGraphPage(page);
    // The picture has to be prepared after each page change, since the active page decides which
    // row's file is loaded: page 2 gives b.png with width 20.
    Picture->PreparePictureElement();
    qint32 w = 0, h = 0;
    ASSERT_TRUE(Picture->DataSource()->GetImageSize(w, h));
    EXPECT_EQ(w, widths[page - 1]);
    EXPECT_EQ(Picture->GraphicADCs.ActProblem, QString());
  }
}

TEST_F(VarPictureRows, AQueryWithoutRowsIsReportedAndMarkedRed) {
  // The query is valid and has its column F, but the condition lets no row through.
  Source("SELECT 'a.png' AS F WHERE 1 = 0");
  Picture->CreateElementPictures();
  EXPECT_EQ(Picture->CALC_GetPageCount(), 0);
  TVL_ProblemInfo problem;
  Picture->GetProblemInfo(problem);
  EXPECT_EQ(problem.TheProblem, 1662);
  TVImageDeviceContext dc(200, 200);
  TVL_DrawOptions options;
  InitDrawOptions(1, options);
  Picture->DrawToDevice(&dc, nullptr, TWO_System(0, 0, 1000, 1000, 0, 0, 200, 200, false, UnFit), options);
  const QImage image = dc.TakeImage();
  qint32 red = 0;
  // The mask removes the alpha byte, so opaque pure red 0xFFFF0000 counts as 0xFF0000.
  for (qint32 y = 0; y < image.height(); ++y)
    for (qint32 x = 0; x < image.width(); ++x) red += (image.pixel(x, y) & 0xFFFFFF) == 0xFF0000;
  EXPECT_GT(red, 50);
  // Without the query nothing is computed and nothing reported.
  Frame->SourceQueries.clear();
  Picture->CreateElementPictures();
  EXPECT_EQ(Picture->GraphicADCs.ActProblem, QString());
}

}  // namespace

int main(int argc, char** argv) { return RunGuiTests(argc, argv); }
