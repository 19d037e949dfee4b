// A whole borehole sheet in one object frame: the log of a stored borehole with its
// samples, a symbol log, its ground water, a well of two piezometers built in it and
// the log's legend below, drawn onto an image and into a PDF.

#include <gtest/gtest.h>

#include "graphics/elements/draw_legend.h"
#include "graphics/elements/legend_settings.h"
#include "graphics/elements/legend_items.h"
#include "graphics/logs/elements/draw_ground_water.h"
#include "graphics/logs/elements/draw_samples.h"
#include "graphics/logs/elements/draw_symbol_log.h"
#include "graphics/logs/elements/draw_well.h"
#include "graphics/logs/elements/ground_water_settings.h"
#include "graphics/logs/elements/log_settings.h"
#include "graphics/logs/elements/sample_settings.h"
#include "graphics/logs/elements/symbol_log_settings.h"
#include "graphics/logs/elements/well_settings.h"
#include "model/tables/log_pictures.h"
#include "graphics/logs/pool_log_fixture.h"
#include "drawing/device_context.h"
#include "drawing/draw_options.h"
#include "drawing/well_graphic_options.h"
#include "drawing/well_text_settings.h"
#include "support/gui_test_main.h"
#include "support/reference_drawings.h"
#include "support/well_design_object.h"

namespace {

QString S(const char* AText) { return QString::fromUtf8(AText); }

// Borehole B1 of the pool (sand 0-1.5, clay 1.5-4, gravel 4-7 m, ground water at 2.3 m,
// a sample 2-2.5 m) is also built as a well: drilled 0-7 m at 300 mm, clay seal 0-2 m
// and gravel 2-7 m, piezometer 1 with its screen 4-6 m, piezometer 2 with its screen
// 3-5 m. Its type gets the construction tables before the database takes it.
class BoreholeSheet : public PoolBoreholeLog {
 protected:
  void SetUp() override {
    Pool.ExtendTypes = [this](TVClass_ObjectTypeDefinitions& ADefs) {
      well_design::AddConstructionToBoreholeType(Pool.Syslib, ADefs);
    };
    Pool.ExtendBorehole = [](TVClass_VardokObject& AObject, qint32 ANumber) {
      if (ANumber != 1) return;
      using namespace well_design;
      AddBorehole(AObject, 0, 7, S("300"), "B1");
      AddFill(AObject, 0, 2, "T");
      AddFill(AObject, 2, 7, "K");
      AddCasing(AObject, 1, "RR", 0, 4, 80);
      AddCasing(AObject, 1, "MP", 4, 6, 80);
      AddCasing(AObject, 2, "RR", 0, 3, 60);
      AddCasing(AObject, 2, "MP", 3, 5, 60);
    };
    PoolBoreholeLog::SetUp();
    if (HasFatalFailure()) return;
    Frame->Scale->SetScale(50);
    Frame->Scale->SetAutoScale(false);
    Frame->Scale->SetFitToPage(false);
    Log->SetElementRectangle(QRect(250, 100, 600, 1500));
    Log->Basic()->SetElementName(S("Log"));

    Samples = Add<TVClass_DrawSamples>(262, QRect(850, 100, 250, 1500));
    TVClass_Samples* sp = Samples->SampleParams();
    sp->SampleSourceOptions()->SetSampleBeginField(S("INVZBEG"));
    sp->SampleSourceOptions()->SetSampleEndField(S("INVZEND"));
    sp->SampleText()->SampleTextMacro()->SetTextType(dstmt_user);
    sp->SampleText()->SampleTextMacro()->SetTextMacro(S("$SMPKIND$"));
    sp->SampleText()->SampleTextOptions()->SetDrawData(true);
    TVClass_SampleGraphicOptions* so = sp->SampleDrawType()->SampleGraphicOptions();
    so->SampleGraphic()->SetRectangleWidth(60);
    so->SampleGraphic()->SetRectangleHeight(40);
    so->SampleGraphic()->SetShowInLegend(true);
    so->SampleGraphic()->SetDrawIntervall(true);
    so->SymbolLine()->SetStyle(1);

    Symbols = Add<TVClass_DrawSymbolLog>(199, QRect(1100, 100, 100, 1500));
    TVClass_SymbolLogDataSource* ss = Symbols->SymbolLogParams()->SymbolLogDataSource();
    ss->SetGroupCode(16);
    ss->SetShowInLegend(true);
    ss->SetDataSource(Log->LogParams()->LogDataSource()->DataSource());
    ClaySymbol();

    Water = Add<TVClass_DrawGWater>(279, QRect(1200, 100, 200, 1500));
    TVClass_GWaterGraphicOptions* wg = Water->GWaterParams()->GraphicOptions();
    // The borehole's ground-water table: its level at 2.3 m.
    Water->GWaterParams()->GWaterDataSource()->SetDataSource(S("BOREGW"));
    wg->SetShowInLegend(true);
    wg->SetDrawSymbol(true);
    wg->SetDrawTicks(true);
    wg->Ticks()->SetStyle(1);
    wg->Symbols()->SetStyle(1);
    Water->GWaterParams()->TextOptions()->SetDrawDepth(true);
    Water->GWaterParams()->TextOptions()->SetDecimals(2);

    Well = Add<TVClass_DrawWell>(264, QRect(1500, 100, 450, 1500));
    Well->WellHorScale()->SetScale(10);
    Well->WellParams()->WellText()->WellTextOptions()->SetDrawDepth(true);
    Well->WellParams()->WellText()->WellTextOptions()->SetDrawData(false);

    Legend = Frame->GetGroupObjects()->AddClassToCollection<TVClass_DrawGraphicLegend>();
    Legend->Basic()->SetLayer(1);
    Legend->SetElementRectangle(QRect(100, 1700, 1800, 0));
    Legend->GraphicLegend()->LegendOptions()->SetSourceElementName(S("Log"));
  }

  template <class T>
  T* Add(quint16 AClass, const QRect& ARect) {
    auto* e = dynamic_cast<T*>(Frame->GetGroupObjects()->AddClassToCollection(AClass));
    EXPECT_NE(e, nullptr);
    if (!e) return nullptr;
    e->SetElementRectangle(ARect);
    e->Basic()->SetLayer(1);
    return e;
  }

  // The clay of the layer table's soil dictionary becomes a symbol-log sign.
  void ClaySymbol() {
    const TVClass_TableStructure* s = Loaded->LoadedObject->TABLES_FindDataStructure(Log->GetLayerTableDesc());
    ASSERT_NE(s, nullptr);
    TVClass_Dictionary* d = VardokDictionaryRegistration->GetDictionaryByDescriptor(
        s->FieldDefs()->GetFieldDictionaryDesc(s->FindFieldIndex(S("SOIL"))));
    ASSERT_NE(d, nullptr);
    TVClass_DictionaryCode* clay = d->Codes()->SEARCH_SearchCode(S("T"), false);
    ASSERT_NE(clay, nullptr);
    clay->SetSymbolLogGroup(1);
    for (qint32 i = 0; i < clay->CodeDefs()->Count(); ++i) {
      clay->CodeDefs()->Def(i)->Graphic()->SetPVWord16(1, 23);
      clay->CodeDefs()->Def(i)->Graphic()->SetPVWord16(2, 1);
    }
  }

  // The followers' pictures first, so that the log's legend takes their entries; then
  // the log as master, its followers and the legend.
  void Calculate() {
    for (TVClass_GraphicElementar* e : Followers()) e->CreateElementPictures();
    Log->CreateElementPictures();
    Log->CalcDraw(nullptr);
    ASSERT_TRUE(Log->CalcOK) << int(Log->CalcError);
    for (TVClass_GraphicElementar* e : Followers()) {
      e->CalcDraw(nullptr);
      ASSERT_TRUE(e->CalcOK) << e->GetObjName().toStdString() << " " << int(e->CalcError);
    }
    Legend->CalcDraw(nullptr);
    ASSERT_TRUE(Legend->CalcOK);
  }
  std::vector<TVClass_GraphicElementar*> Followers() const { return {Samples, Symbols, Water, Well}; }

  TVClass_DrawSamples* Samples = nullptr;
  TVClass_DrawSymbolLog* Symbols = nullptr;
  TVClass_DrawGWater* Water = nullptr;
  TVClass_DrawWell* Well = nullptr;
  TVClass_DrawGraphicLegend* Legend = nullptr;
};

TEST_F(BoreholeSheet, TheStoredBoreholeIsAlsoAWellOfTwoPiezometers) {
  Calculate();
  ASSERT_TRUE(Well->HasPict());
  EXPECT_DOUBLE_EQ(Well->FWellElements->MaxBoreholeDiameter, 300);
  EXPECT_DOUBLE_EQ(Well->FWellElements->MaxDepth, 7);
  EXPECT_EQ(Samples->PictCount(), 1);
  EXPECT_EQ(Symbols->FSymbolLogPictures->Count(), 1);
  ASSERT_TRUE(Water->HasPict());
  ASSERT_EQ(Water->GWPics->Count(), 1);
  EXPECT_DOUBLE_EQ(Water->GWPics->Item(0)->LG, 2.3);
  // The legend shows the log's signs and, after them, what the elements beside it add.
  const TVClass_LegendItems* items = Legend->RuntimeLegendItems();
  ASSERT_NE(items, nullptr);
  QList<qint32> kinds;
  for (qint32 i = 0; i < items->Count(); ++i) kinds << qint32(items->Item(i)->GetItemType());
  EXPECT_TRUE(kinds.contains(legit_LayerMainSign));
  EXPECT_TRUE(kinds.contains(legit_Samples));
  EXPECT_EQ(kinds.back(), legit_Samples);
}

TEST_F(BoreholeSheet, TheLegendListsItsBlocksInOrderAndTheScreensOnlyWhenAsked) {
  // The kinds after the layers' main signs, each block once, and the texts of the
  // measuring-point block.
  QStringList measuring;
  const auto blocks = [&] {
    Calculate();
    std::vector<qint32> out;
    measuring.clear();
    const TVClass_LegendItems* items = Log->LEGEND_GetItems();
    qint32 i = 0;
    while (i < items->Count() && items->Item(i)->GetItemType() == legit_LayerMainSign) ++i;
    EXPECT_GT(i, 0);
    for (; i < items->Count(); ++i) {
      const qint32 kind = items->Item(i)->GetItemType();
      if (out.empty() || out.back() != kind) out.push_back(kind);
      if (kind == legit_MeasurementPoint) measuring << items->Item(i)->Text();
    }
    return out;
  };
  // The clay of the symbol log is a consistency entry; the well beside the log adds the
  // parts it draws, each named by its code, between consistencies and ground water.
  const std::vector<qint32> order({legit_Consistency, legit_MeasurementPoint, legit_Groundwater, legit_Samples});
  EXPECT_EQ(blocks(), order);
  const QStringList parts = measuring;
  for (const char* part : {"Gravel", "Clay", "Pipe", "Measuring point [screen]"})
    EXPECT_EQ(parts.filter(S(part)).size(), 1) << part << ": " << parts.join(u'|').toStdString();
  // The two screens of the well join into one entry of their own in the same block.
  Log->LogParams()->LogGraphic()->LogSpecialElements()->LogFilters()->SetDrawFilters(true);
  EXPECT_EQ(blocks(), order);
  EXPECT_EQ(measuring.size(), parts.size() + 1) << measuring.join(u'|').toStdString();
}

TEST_F(BoreholeSheet, TheSheetMatchesItsReferencePicture) {
  Calculate();
  const auto draw = [&](TVDeviceContext& DC, const TWO_System& World) {
    TVL_DrawOptions options;
    options.OutDest = VLDT_Printer;
    options.ClipRect = RectLTRB(0, 0, 2000, 2200);
    Log->DrawToDevice(&DC, nullptr, World, options);
    for (TVClass_GraphicElementar* e : Followers()) e->DrawToDevice(&DC, nullptr, World, options);
    Legend->DrawToDevice(&DC, nullptr, World, options);
  };
  EXPECT_TRUE(MatchesReferenceOnImageAndPdf(QSize(2000, 2200), draw, "borehole_sheet", 0.002));
}

}  // namespace
int main(int argc, char** argv) { return RunGuiTests(argc, argv); }
