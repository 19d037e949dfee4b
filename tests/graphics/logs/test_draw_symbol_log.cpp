// The symbol-log element beside a borehole log: its pictures from the clay's symbol,
// its calculation by the log as master, where and on which pages it draws, its legend
// entries and its answers without a master or an object.

#include <gtest/gtest.h>

#include <memory>

#include "framework/classes/translation_types.h"
#include "data/databases/database.h"
#include "data/databases/project_params.h"
#include "data/objects/persistence/objects_cache.h"
#include "data/objects/vardok_object.h"
#include "graphics/document/graphic.h"
#include "graphics/document/graphic_page.h"
#include "graphics/elements/legend_items.h"
#include "graphics/elements/scale_params.h"
#include "graphics/logs/data_seq_symbol.h"
#include "graphics/logs/elements/draw_log.h"
#include "graphics/logs/elements/draw_symbol_log.h"
#include "graphics/logs/elements/log_settings.h"
#include "graphics/logs/elements/symbol_log_settings.h"
#include "graphics/logs/log_frame.h"
#include "graphics/logs/pool_log_fixture.h"
#include "drawing/device_context.h"
#include "drawing/draw_options.h"
#include "drawing/export_fixture.h"
#include "drawing/grf_export.h"
#include "drawing/world_system.h"
#include "graphics/sections/frame_query.h"
#include "model/dictionaries/dictionary.h"
#include "model/objecttypes/dictionary_registration.h"
#include "model/tables/field_defs.h"
#include "model/tables/table_description.h"
#include "model/tables/table_structure.h"
#include "support/borehole_pool.h"
#include "support/gui_test_main.h"

namespace {

QString S(const char* AText) { return QString::fromUtf8(AText); }

// Borehole B1 of the pool (sand 0-1.5, clay 1.5-4, gravel 4-7 m) in a log frame at
// 1:100, the log as master and a symbol log of group 16 beside it; the clay's code is
// a symbol of dictionary group 1.
class SymbolLogBesideALog : public PoolBoreholeLog {
 protected:
  void SetUp() override {
    PoolBoreholeLog::SetUp();
    if (HasFatalFailure()) return;
    Symbols = dynamic_cast<TVClass_DrawSymbolLog*>(Frame->GetGroupObjects()->AddClassToCollection(199));
    ASSERT_NE(Symbols, nullptr);
    Symbols->SetElementRectangle(QRect(1300, 100, 100, 2500));
    Symbols->Basic()->SetLayer(1);
    Source()->SetGroupCode(16);
    Source()->SetShowInLegend(true);
    Source()->SetDataSource(Log->LogParams()->LogDataSource()->DataSource());
    ClayGraphic(23);
  }

  const TVClass_TableStructure* LayerStructure() const {
    return Loaded->LoadedObject->TABLES_FindDataStructure(Log->GetLayerTableDesc());
  }
  TVClass_SymbolLogDataSource* Source() const { return Symbols->SymbolLogParams()->SymbolLogDataSource(); }

  // The clay code of the layer table's soil field becomes a symbol of that draw type.
  void ClayGraphic(quint16 ADrawType) {
    const TVClass_TableStructure* s = LayerStructure();
    ASSERT_NE(s, nullptr);
    const qint32 soil = s->FindFieldIndex(S("SOIL"));
    ASSERT_GE(soil, 0);
    TVClass_Dictionary* d = VardokDictionaryRegistration->GetDictionaryByDescriptor(s->FieldDefs()->GetFieldDictionaryDesc(soil));
    ASSERT_NE(d, nullptr);
    TVClass_DictionaryCode* clay = d->Codes()->SEARCH_SearchCode(S("T"), false);
    ASSERT_NE(clay, nullptr);
    clay->SetSymbolLogGroup(1);
    for (qint32 i = 0; i < clay->CodeDefs()->Count(); ++i) {
      clay->CodeDefs()->Def(i)->Graphic()->SetPVWord16(1, ADrawType);
      clay->CodeDefs()->Def(i)->Graphic()->SetPVWord16(2, 1);
    }
  }

  void Calculate() {
    CalculateLog();
    Symbols->CreateElementPictures();
    Symbols->CalcDraw(nullptr);
  }

  QStringList Exported(qint32 APage) { return ExportedOf(Symbols, APage); }
  QStringList DrawnWithNoDataMarks() { return NoDataMarksOf(Symbols); }

  TVClass_DrawSymbolLog* Symbols = nullptr;
};

TEST_F(SymbolLogBesideALog, TheClayGivesOnePictureDrawnInTheMiddleHalfOfTheElement) {
  Calculate();
  ASSERT_TRUE(Symbols->HasPict());
  ASSERT_EQ(Symbols->FSymbolLogPictures->Count(), 1);
  EXPECT_DOUBLE_EQ(Symbols->FSymbolLogPictures->Item(0)->PictureTop, 1.5);
  EXPECT_DOUBLE_EQ(Symbols->FSymbolLogPictures->Item(0)->PictureBottom, 4.0);
  EXPECT_TRUE(Symbols->CalcOK);
  // XWide 100: a strip 50 wide from XPos + 25, the block 25 either side of it; 1.5 to
  // 4 m at 1:100 are y 250 to 500 below the log's top at 100.
  const QStringList shapes = Exported(1);
  ASSERT_FALSE(shapes.isEmpty());
  EXPECT_EQ(shapes.front(), S("C 1300,250,1350,250,1350,500,1300,500"));
  // The legend takes the symbol when asked for consistencies and when the element shows it.
  auto legend = TVClass_LegendItems::CreateRoot();
  Symbols->LEGEND_AddItems(1u << legit_LayerMainSign, legend.get());
  EXPECT_EQ(legend->Count(), 0);
  Symbols->LEGEND_AddItems(1u << legit_Consistency, legend.get());
  EXPECT_EQ(legend->Count(), 1);
  Source()->SetShowInLegend(false);
  auto hidden = TVClass_LegendItems::CreateRoot();
  Symbols->LEGEND_AddItems(1u << legit_Consistency, hidden.get());
  EXPECT_EQ(hidden->Count(), 0);
}

TEST_F(SymbolLogBesideALog, ASymbolOfTheLastPageIsDrawnOnlyWhereItsIntervalEnds) {
  // Pages of 3 m: the clay (1.5-4 m) runs from page 1 into page 2.
  Frame->Scale->SetUserBreak(true);
  Frame->Scale->SetUserBreakBy(3.0);
  const struct {
    quint16 DrawType;
    bool OnPage1;
    bool OnPage2;
  } cases[] = {{23, true, true}, {42, false, true}};
  for (const auto& c : cases) {
    ClayGraphic(c.DrawType);
    Calculate();
    ASSERT_GE(Frame->Pages.PageCount, 2);
    ASSERT_TRUE(Symbols->CalcOK);
    ASSERT_EQ(Symbols->FSymbolLogPictures->Item(0)->ConsistencyRefs[0].DrawType, c.DrawType);
    EXPECT_EQ(!Exported(1).isEmpty(), c.OnPage1) << c.DrawType;
    EXPECT_EQ(!Exported(2).isEmpty(), c.OnPage2) << c.DrawType;
  }
}

TEST_F(SymbolLogBesideALog, WithoutACalculatedMasterItIsNotCalculated) {
  const struct {
    const char* What;
    bool Master;
    bool MasterCalculated;
    quint8 CalcError;
  } cases[] = {{"no master", false, false, 10}, {"master not calculated", true, false, 1}};
  for (const auto& c : cases) {
    MakeLogUncalculable();
    ASSERT_EQ(Log->CalcOK, c.MasterCalculated) << c.What;
    Frame->Master = c.Master ? Log : nullptr;
    Symbols->CreateElementPictures();
    Symbols->CalcDraw(nullptr);
    EXPECT_FALSE(Symbols->CalcOK) << c.What;
    EXPECT_EQ(Symbols->CalcError, c.CalcError) << c.What;
    // With pictures the no-data box is red.
    EXPECT_EQ(ErrorBoxColour(DrawnWithNoDataMarks()), 0x0000FF) << c.What;
  }
}

TEST_F(SymbolLogBesideALog, WithoutSymbolsOrObjectItDrawsOnlyItsBox) {
  Source()->SetGroupCode(17);
  Calculate();
  EXPECT_FALSE(Symbols->HasPict());
  EXPECT_FALSE(Symbols->CalcOK);
  EXPECT_EQ(ErrorBoxColour(DrawnWithNoDataMarks()), 0xFF00FF);
  TVL_ProblemInfo problem;
  Symbols->GetProblemInfo(problem);
  EXPECT_EQ(problem.TheProblem, 1508);
  Frame->Objects.clear();
  Frame->ObjectIDs.clear();
  Symbols->CreateElementPictures();
  EXPECT_EQ(ErrorBoxColour(DrawnWithNoDataMarks()), 0xFF0000);
}

TEST_F(SymbolLogBesideALog, TheTranslationTypeAndTheMinimumWidth) {
  Calculate();
  const TVClass_TableStructure* s = LayerStructure();
  EXPECT_EQ(Symbols->FLanguageID, s->Description()->Tab_Language());
  Source()->SetSymbolLogTRC(3);
  Symbols->CreateElementPictures();
  EXPECT_EQ(Symbols->FLanguageID, 3);
  for (const auto& [asked, wide] : {std::pair{10, 20}, {-1, 20}, {70, 70}}) {
    qint32 w = 0;
    double yBeg = 1, yEnd = 1;
    Symbols->GetMinElWide(asked, w, yBeg, yEnd);
    EXPECT_EQ(w, wide) << asked;
    EXPECT_EQ(yBeg, 0);
    EXPECT_EQ(yEnd, 0);
  }
}

}  // namespace

int main(int argc, char** argv) { return RunGuiTests(argc, argv); }
