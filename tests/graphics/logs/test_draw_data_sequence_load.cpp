// The data-sequence element over a stored borehole in a frame: loading its series
// into pictures of the frame's depth scale, the depth unit and greatest depth of
// the sources, the layout sizes of a calculation, its problem reports and the
// error boxes of an element that could not be calculated.

#include <gtest/gtest.h>

#include "data/objects/object_fixture.h"
#include "data/objects/persistence/objects_cache.h"
#include "data/objects/vardok_object.h"
#include "log_frame_fixture.h"
#include "graphics/elements/scale_params.h"
#include "graphics/logs/elements/data_sequence_settings.h"
#include "graphics/logs/elements/draw_data_sequence.h"
#include "graphics/reports/legend_macros.h"
#include "drawing/device_context.h"
#include "drawing/draw_options.h"
#include "drawing/font.h"
#include "drawing/world_system.h"
#include "core/messages.h"
#include "data/queries/query_model.h"
#include "data/queries/query_result.h"
#include "data/queries/selectors.h"
#include "data/objects/measurements/dbdata_measurements.h"
#include "graphics/charts/draw_vd_chart.h"
#include "graphics/charts/mesdata_invid_list.h"
#include "model/dictionaries/dictionary_fixture.h"
#include "model/measurements/measurement_fixture.h"
#include "model/dictionaries/id_list.h"
#include "model/tables/field_def.h"
#include "model/tables/field_defs.h"
#include "framework/persistent/node_tree.h"
#include "model/tables/record.h"
#include "model/tables/table_structure.h"
#include "model/tables/table.h"
#include "support/gui_test_main.h"
#include "support/reloaded.h"

// A chart that records the legends it is asked for, as "series:pictures".
class TRecordingChart : public TVClass_DrawVDChart {
  VARDOK_CLASS(TRecordingChart, TVClass_DrawVDChart)

 public:
  using TVClass_DrawVDChart::CalculateLegend;
  void CalculateLegend(qint32 ASerieNr, TSVO_DataSeqPics* ASONPics) override {
    Calls << QStringLiteral("%1:%2").arg(ASerieNr).arg(ASONPics ? ASONPics->Count() : -1);
  }
  QStringList Calls;
};
VARDOK_IMPLEMENT_CLASS(TRecordingChart, TVClass_DrawVDChart, 0)

namespace {

using S = QString;

class DrawDataSequenceLoad : public DataSeqInFrame {
 protected:
  void SetUp() override {
    DataSeqInFrame::SetUp();
    Element->SetElementRectangle(QRect(100, 200, 800, 2000));
  }

  TVClass_ScaleParams* Scale() const { return Frame->Scale.get(); }
  TVClass_DataSeqSeries* Series() const { return Element->Series(); }
  TVClass_DataSeqSeriesOptions* Options() const { return Element->SOParams()->DrawSeries()->SeriesOptions(); }
  // The pictures of the master series as "top..bottom=value".
  QStringList Pictures() const {
    QStringList out;
    for (qint32 i = 0; i < Element->PictCount(); ++i)
      out << S("%1..%2").arg(Element->PictHG(i)).arg(Element->PictLG(i));
    return out;
  }
  static TWO_System Page() { return TWO_System::CreatePage(2100, 2970); }

};

TEST_F(DrawDataSequenceLoad, AStoredSequenceOfTheFrameObjectBecomesTheMasterPictures) {
  AddSequence(S("CPT"), {{1, S("10")}, {2, S("20")}, {4, S("40")}});
  Series()->Serie(0)->ParamDef()->SetParamName(S("CPT"));
  Element->CreateElementPictures();
  ASSERT_TRUE(Element->HasPict());
  EXPECT_EQ(Pictures(), (QStringList{S("0..1"), S("1..2"), S("2..4")}));
  EXPECT_EQ(Element->GetMaxTiefe(), 4.0);
  EXPECT_EQ(Element->GetMaxTiefeParams(), 4.0);
  EXPECT_EQ(Element->INFO_GetDepthUnitSymbol(), S("m"));
  double from = 0, to = 0;
  Element->GetDataSeqValueRange(from, to);
  EXPECT_EQ(from, 10.0);
  EXPECT_EQ(to, 40.0);
  // A formula of the parameter works on the loaded values.
  Series()->Serie(0)->ParamDef()->SetFormel(S("$PARAM$*2"));
  Element->CreateElementPictures();
  Element->GetDataSeqValueRange(from, to);
  EXPECT_EQ(to, 80.0);
  // The pictures are made anew each time, never added to the old ones.
  EXPECT_EQ(Pictures().size(), 3);
}

TEST_F(DrawDataSequenceLoad, WithoutScaleObjectOrSequenceThereAreNoPictures) {
  AddSequence(S("CPT"), {{1, S("10")}, {2, S("20")}});
  // No series names a sequence the object has.
  Series()->Serie(0)->ParamDef()->SetParamName(S("FS"));
  Element->CreateElementPictures();
  EXPECT_FALSE(Element->HasPict());
  EXPECT_EQ(Element->GetMaxTiefeParams(), 0.0);
  EXPECT_EQ(Element->INFO_GetDepthUnitSymbol(), S("m"));
  // Without data object.
  Series()->Serie(0)->ParamDef()->SetParamName(S("CPT"));
  Frame->Objects.clear();
  Element->CreateElementPictures();
  EXPECT_FALSE(Element->HasPict());
  // Outside a frame there is no scale: nothing is loaded.
  auto lone = dynamic_cast<TVClass_DrawDataSequence*>(Graphic->GetGraphicObjects()->AddClassToCollection(138));
  lone->CreateElementPictures();
  EXPECT_FALSE(lone->HasPict());
  EXPECT_EQ(lone->INFO_GetDepthUnitSymbol(), S("m"));
  EXPECT_EQ(lone->GetMaxTiefeParams(), 0.0);
}

TEST_F(DrawDataSequenceLoad, StartingOnTheSequenceTakesItsDepthsAsTheFixedRange) {
  AddSequence(S("CPT"), {{2, S("10")}, {3, S("20")}, {6, S("30")}});
  Series()->Serie(0)->ParamDef()->SetParamName(S("CPT"));
  Scale()->SetStartOnDataSequence(true);
  Element->CreateElementPictures();
  EXPECT_FALSE(Scale()->AutoRange());
  EXPECT_EQ(Scale()->RangeTo(), 6.0);
  EXPECT_GT(Scale()->RangeFrom(), 0.0);
  EXPECT_LE(Scale()->RangeFrom(), 2.0);
}

TEST_F(DrawDataSequenceLoad, OnlyEmptySeriesSideBySideGiveCode12AndTheNoDataProblem) {
  Series()->Serie(0)->ParamDef()->SetParamName(S("FS"));
  Options()->SetArangeHorizontal(true);
  Options()->SetDrawEmptySeries(false);
  Element->CreateElementPictures();
  EXPECT_EQ(Element->PrepareCalculation(Page()), 12);
  EXPECT_EQ(Element->UsedArangedSeriesCount, 0);
  Element->CalcError = 12;
  Element->CalcOK = false;
  TVL_ProblemInfo info;
  Element->GetProblemInfo(info);
  EXPECT_EQ(info.TheProblem, 1306);
  // Drawn also when empty, the series takes its place.
  Options()->SetDrawEmptySeries(true);
  EXPECT_EQ(Element->PrepareCalculation(Page()), 0);
  EXPECT_EQ(Element->UsedArangedSeriesCount, 1);
}

TEST_F(DrawDataSequenceLoad, TheCaptionBandGrowsForATurnedCaptionAndPlacingMovesNoText) {
  AddSequence(S("CPT"), {{1, S("10")}, {2, S("20")}});
  TVClass_DataSeqSerie* s = Series()->Serie(0);
  s->ParamDef()->SetParamName(S("CPT"));
  s->SetUserCaption(S("Cone resistance of the first probing"));
  Element->CreateElementPictures();
  const qint32 flat = Element->CalculateBasePY(Page());
  const qint32 flatBand = Element->CaptionPlaceHigh;
  EXPECT_GT(flatBand, 0);
  EXPECT_GT(flat, flatBand + 30);
  TVClass_DataSeqCaption* caption = Element->SOParams()->Layout()->SeqCaption();
  caption->SetDrawCaption(true);
  caption->Schriftart()->SetFontAngle(900);
  const qint32 turned = Element->CalculateBasePY(Page());
  EXPECT_GT(Element->CaptionPlaceHigh, 3 * flatBand);
  EXPECT_EQ(turned - Element->CaptionPlaceHigh, flat - flatBand);

  Element->ScreenActTextBegin = 5;
  Element->ScreenActTextEnd = 40;
  qint32 extra = 0;
  EXPECT_TRUE(Element->CalculatePlace(nullptr, Page(), 0, 1.0, extra));
  EXPECT_EQ(Element->ScreenActTextBegin, 40);
  qint32 x = 0, y = 0;
  Element->PosPoint2XY(500, 700, x, y);
  EXPECT_EQ(x, 500 - Element->Basic()->BasePX());
  EXPECT_EQ(y, 700 - Element->Basic()->BasePY());
}

TEST_F(DrawDataSequenceLoad, AnUncalculatedElementDrawsTheBoxOfItsCase) {
  AddSequence(S("CPT"), {{1, S("10")}, {2, S("20")}});
  const struct {
    const char* Case;
    bool Object;
    const char* Param;
    quint8 Code;
    quint32 Colour;
  } cases[] = {
      {"no data object", false, "CPT", 0, 0xFF0000},
      {"an object without series data", true, "FS", 0, 0xFF00FF},
      {"series data that did not fit", true, "CPT", 2, 0x0000FF},
      {"series data but nothing side by side", true, "CPT", 12, 0xFF00FF},
  };
  for (const auto& c : cases) {
    Frame->Objects = c.Object ? std::vector<TVClass_LoadedVardokObject*>{Loaded.get()}
                              : std::vector<TVClass_LoadedVardokObject*>{};
    Frame->ObjectIDs = c.Object ? QStringList{Stored->GetParams()->INVID()} : QStringList{};
    Series()->Serie(0)->ParamDef()->SetParamName(S(c.Param));
    Element->CreateElementPictures();
    Element->CalcOK = false;
    Element->CalcError = c.Code;
    TVImageDeviceContext dc(210, 297);
    TVL_DrawOptions o;
    InitDrawOptions(1, o);
    o.OutDest = VLDT_Printer;
    o.NoDataOther = true;
    const TWO_System world(0, 0, 2100, 2970, 0, 0, 210, 297, false, UnFit);
    Element->DrawToDevice(&dc, nullptr, world, o);
    const QImage image = dc.TakeImage();
    qint32 box = 0, other = 0;
    for (qint32 y = 0; y < image.height(); ++y)
      for (qint32 x = 0; x < image.width(); ++x) {
        const QRgb p = image.pixel(x, y);
        if (p == ColorFromRef(c.Colour).rgb()) ++box;
        else if (p != qRgb(255, 255, 255)) ++other;
      }
    EXPECT_GT(box, 20) << c.Case;
    EXPECT_EQ(other, 0) << c.Case;
    // Without no-data marks nothing is drawn.
    TVImageDeviceContext plain(210, 297);
    o.NoDataOther = false;
    Element->DrawToDevice(&plain, nullptr, world, o);
    EXPECT_EQ(plain.TakeImage().pixel(10, 20), qRgb(255, 255, 255)) << c.Case;
  }
}

TEST_F(DrawDataSequenceLoad, TheLegendHasAnItemForEachSeriesWithPicturesWithItsExpandedMacro) {
  AddSequence(S("CPT"), {{1, S("10")}, {2, S("20")}});
  TVClass_DataSeqSerie* cone = Series()->Serie(0);
  cone->ParamDef()->SetParamName(S("CPT"));
  cone->ParamDef()->SetParamUnit(S("MPa"));
  cone->LegendMacros()->AddMacro(S("$%MESPARAMLONG$ in $%mesparamunit$"));
  cone->Graphic()->SetDrawType(dsqdt_bar);
  // A series whose sequence the object lacks has no pictures and no item.
  TVClass_DataSeqSerie* friction = Series()->AddSerie();
  friction->ParamDef()->SetParamName(S("FS"));
  friction->LegendMacros()->AddMacro(S("Friction"));
  Element->CreateElementPictures();
  const TVClass_LegendItems* items = Element->LEGEND_GetItems();
  ASSERT_NE(items, nullptr);
  ASSERT_EQ(items->Count(), 1);
  const auto* item = dynamic_cast<const TVClass_LegendItem*>(items->CollectionItemClass(0));
  ASSERT_NE(item, nullptr);
  EXPECT_EQ(item->Text(), S("CPT in MPa"));
  EXPECT_EQ(item->LegendSymbols()->Count(), 1) << "the bar's fill and outline";
  // The legend is built anew with the pictures; without data objects it stays as it was.
  Element->CreateElementPictures();
  EXPECT_EQ(Element->LEGEND_GetItems()->Count(), 1);
  Frame->Objects.clear();
  Frame->ObjectIDs.clear();
  Element->CreateElementPictures();
  EXPECT_FALSE(Element->HasPict());
}

// The series table of a source that is no stored sequence: samples, layers and
// general data of the borehole, as rows of depth and value text.
TEST_F(DrawDataSequenceLoad, SamplesLayersAndGeneralDataBecomeTheSeriesTable) {
  TVClass_Table* samples = Stored->TABLES_TableNeeded(9);
  struct TSample {
    const char *Top, *Bottom, *Value;
  };
  for (const TSample& k : {TSample{"1", "2", "30"}, TSample{"3", "3", "40"}, TSample{"4", "6", "50"}}) {
    TVClass_Record* r = samples->AppendObjectRecord();
    r->SetValue(S("INVID"), Stored->TABLES_GetNewInvID(samples));
    r->SetValue(S("INVZBEG"), S(k.Top));
    r->SetValue(S("INVZEND"), S(k.Bottom));
    r->SetValue(S("SMPKIND"), S(k.Value));
  }
  samples->AppendObjectRecord()->SetValue(S("SMPKIND"), S("99"));  // no sample id: not listed
  TVClass_Table* layers = Stored->TABLES_TableNeeded(2);
  const qint32 bottom = layers->TableStructure()->GetDepthToFldNr();
  for (const auto& [depth, petro] : {std::pair{"2", "12,5"}, std::pair{"5", ""}}) {
    TVClass_Record* r = layers->AppendObjectRecord();
    r->SetValue(bottom, S(depth));
    r->SetValue(S("PETRO"), S(petro));
  }
  Stored->TABLES_TableNeeded(S("BORHEAD"))->AppendObjectRecord()->SetValue(S("ZCOORDB"), S("101.25"));
  struct TCase {
    const char* Param;
    quint8 PointDisplay;
    QStringList Rows;
  };
  const TCase cases[] = {
      {"-> SMPKIND", 0, {"1=", "2=30", "3=40", "6=50"}},      // interval samples at their bottom
      {"-> SMPKIND", 1, {"1=", "1.5=30", "3=40", "5=50"}},    // ... at their middle
      {"-> NOFIELD", 0, {}},
      {"-|  BORLAYER:PETRO", 0, {"2=12.5000", "5=0.0000"}},  // an empty layer value is 0
      {"-|  BORLAYER", 0, {}},                               // no field named
      // The general-data value is carried down to the greatest depth of the series (0 here).
      {"-+  BORHEAD:ZCOORDB", 0, {"0=101.2500", "0=101.2500"}},
      {"-+  BORHEAD:NOFIELD", 0, {}},
  };
  TVClass_DataSeqSerie* s = Series()->Serie(0);
  for (const TCase& c : cases) {
    s->ParamDef()->SetParamName(S(c.Param));
    s->ParamDef()->SetPunktDarstellung(c.PointDisplay);
    Element->CreateElementPictures();
    ASSERT_EQ(s->SeriesData()->ObjectData.Count(), 1) << c.Param;
    const TVClass_Table* t = s->SeriesData()->ObjectData.At(0)->LoadedData.get();
    QStringList rows;
    for (qint32 i = 0; i < t->GetRecordCount(); ++i)
      rows << S("%1=%2").arg(t->GetRecord(i)->GetValue(0).toDouble()).arg(t->GetRecord(i)->GetValue(1));
    EXPECT_EQ(rows, c.Rows) << c.Param << " " << int(c.PointDisplay);
  }
  // A layer series draws one picture per layer.
  s->ParamDef()->SetParamName(S("-|  BORLAYER:PETRO"));
  Element->CreateElementPictures();
  EXPECT_EQ(Pictures(), QStringList({"0..2", "2..5"}));
}

// The lender of the layer field's dictionary: one dictionary of soil codes.
class TSoilDictionaries : public IVardokFieldDictionaries {
 public:
  std::unique_ptr<TVClass_Dictionary> Soil;
  bool CanUseDictionary(const QString& d) const override { return d == QLatin1String("SOIL"); }
  TVClass_Dictionary* GetDictionaryByDescriptor(const QString& d) const override {
    return CanUseDictionary(d) ? Soil.get() : nullptr;
  }
  bool ValidateDictionary(qint32, const QString&, TTV_ValidInfo*) override { return true; }
};

// A coded layer value is the mean bar width of its codes; an unknown code counts 0.
TEST_F(DrawDataSequenceLoad, ACodedLayerValueIsTheMeanBarWidthOfItsCodes) {
  TSoilDictionaries dictionaries;
  dictionaries.Soil = MakeDictionary(S("SOIL"), {{S("G"), S("Gravel")}, {S("S"), S("Sand")}});
  for (const auto& [code, wide] : {std::pair{"G", 4}, std::pair{"S", 2}}) {
    TVClass_DictionaryCodeDef* def = dictionaries.Soil->SEARCH_CodeDef(S(code), 0);
    ASSERT_NE(def, nullptr) << code;
    def->Sign()->SetPVByte(6, quint8(wide));
  }
  SetVardokFieldDictionaries(&dictionaries);
  TVClass_Table* layers = Stored->TABLES_TableNeeded(2);
  layers->TableStructure()->FieldDefs()->FindFieldDef(S("PETRO"))->SetField_Dic(S("SOIL"));
  const qint32 bottom = layers->TableStructure()->GetDepthToFldNr();
  for (const auto& [depth, petro] : {std::pair{"1", "G,S"}, std::pair{"2", "G - X"}, std::pair{"3", ", -"}}) {
    TVClass_Record* r = layers->AppendObjectRecord();
    r->SetValue(bottom, S(depth));
    r->SetValue(S("PETRO"), S(petro));
  }
  TVClass_DataSeqSerie* s = Series()->Serie(0);
  s->ParamDef()->SetParamName(S("-|  BORLAYER:PETRO"));
  Element->CreateElementPictures();
  SetVardokFieldDictionaries(nullptr);
  const TVClass_Table* t = s->SeriesData()->ObjectData.At(0)->LoadedData.get();
  QStringList values;
  for (qint32 i = 0; i < t->GetRecordCount(); ++i) values << t->GetRecord(i)->GetValue(1);
  // A value of separators only names no code and stores no value.
  EXPECT_EQ(values, QStringList({"3.0000", "2.0000", ""}));
}

// A legend macro is translated in its own language; 0 takes the current one.
TEST_F(DrawDataSequenceLoad, ALegendMacroIsTranslatedInItsOwnLanguage) {
  AddSequence(S("CPT"), {{1, S("10")}, {2, S("20")}});
  TVClass_DataSeqSerie* cone = Series()->Serie(0);
  cone->ParamDef()->SetParamName(S("CPT"));
  TVClass_LegendMacro* m = cone->LegendMacros()->AddMacro(S("Cone"));
  EXPECT_EQ(Reloaded(*m)->Translation(), 0) << "the current language by default";
  m->SetTranslation(3);
  EXPECT_EQ(Reloaded(*m)->Translation(), 3);
  Element->CreateElementPictures();
  EXPECT_EQ(cone->LegendMacros()->GetMasterLegendText(), S("Cone"));
}

// A measurement parameter's placeholders name the field of its data type in the
// frame's measurement description.
TEST_F(DrawDataSequenceLoad, MeasurementPlaceholdersNameTheFieldOfTheDataType) {
  InstallMesdataServices();
  auto mesData = TVClass_MesdataInvidList::CreateRoot();
  mesData->InitalizeMeasurementDescription(MakeTestDescription().get(), QString());
  Frame->MesData = mesData.get();
  TVClass_DataSeqSerie* s = Series()->Serie(0);
  s->ParamDef()->SetParamName(S("-}  GWL:LEVEL"));
  s->ParamDef()->SetParamUnit(S("ft"));
  TVClass_LegendMacro* m = s->LegendMacros()->AddMacro(S("$%MESPARAMLONG$ [$%MESPARAMUNIT$] $%MESPARAMSHORT$"));
  Element->ExpandLegendMacros(s);
  EXPECT_EQ(m->LegendText, S("Water level [m] LEVEL"));
  // Without the description the parameter definition's own unit stands.
  Frame->MesData = nullptr;
  Element->ExpandLegendMacros(s);
  EXPECT_EQ(m->LegendText, S(" [ft] "));
}

// A series of a frame query draws the query's result for its frame object.
TEST_F(DrawDataSequenceLoad, AQuerySeriesTakesTheResultOfItsFrameObject) {
  auto query = TVClass_VQSingleQuery::CreateRoot();
  auto result = std::make_unique<TLoadedSingleQueryResult>();
  result->ResultINVID = Stored->GetParams()->INVID();
  TVClass_Table* rows = result->ResultTable();
  for (const char* f : {"TOP", "BOTTOM", "N"}) rows->FieldDefs()->AddTextFieldDef(S(f), 20, S(f));
  for (const auto& [top, bottom, n] : {std::tuple{"0", "2", "15"}, std::tuple{"2", "5", "25"}}) {
    TVClass_Record* r = rows->AppendRecord();
    r->SetValue(0, S(top));
    r->SetValue(1, S(bottom));
    r->SetValue(2, S(n));
  }
  query->LoadedResults->Add(std::move(result));
  Frame->SourceQueries = {{S("Q1"), query.get()}};
  auto mesData = TVClass_MesdataInvidList::CreateRoot();
  Frame->MesData = mesData.get();
  TVClass_DataSeqParam* p = Series()->Serie(0)->ParamDef();
  p->SetQueryName(S("Q1"));
  p->SetParamName(S("N"));
  p->SetDepthFieldName(S("BOTTOM"));
  p->SetINVZBEGFieldName(S("TOP"));
  // 0 (all objects, here the frame's one) asks the query for the same object as 1.
  for (const quint16 index : {1, 0}) {
    p->SetMFrameObjIndex(index);
    Element->CreateElementPictures();
    EXPECT_EQ(Pictures(), (QStringList{S("0..0"), S("0..2"), S("2..5")})) << "index " << index;
  }
  double from = 0, to = 0;
  Element->GetDataSeqValueRange(from, to);
  EXPECT_EQ(from, 15.0);
  EXPECT_EQ(to, 25.0);
  // Another query name finds no query; without the frame's measurement data nothing is built.
  p->SetQueryName(S("Q2"));
  Element->CreateElementPictures();
  EXPECT_FALSE(Element->HasPict());
  p->SetQueryName(S("Q1"));
  Frame->MesData = nullptr;
  Element->CreateElementPictures();
  EXPECT_FALSE(Element->HasPict());
}

// A series coloured by a chart legend asks the linked chart element for the legend
// of its chart series (1-based in the settings) from its pictures.
TEST_F(DrawDataSequenceLoad, AChartLegendIsComputedByTheLinkedChartElement) {
  AddSequence(S("CPT"), {{1, S("10")}, {2, S("20")}, {4, S("40")}});
  auto* chart = AddKind<TRecordingChart>(Frame->GetGroupObjects(), VLOT_DrawVDChart, S("Chart 1"));
  TVClass_DataSeqSerie* s = Series()->Serie(0);
  s->ParamDef()->SetParamName(S("CPT"));
  TVClass_DataSeqCurveLegend* legend = s->Graphic()->Curve()->CurveLegend();
  legend->SetUseLegend(true);
  legend->SetColorLegendType(tclt_chart);
  legend->SetChartSerie(3);
  const struct {
    const char* Case;
    TDataSeqDrawType DrawType;
    const char* ChartName;
    quint8 ChartKind;
    const char* Param;
    QStringList Calls;
  } cases[] = {
      {"a curve linked to the chart", dsqdt_Curve, "chart 1", VLOT_DrawVDChart, "CPT", {"2:3"}},
      {"bars too", dsqdt_bar, "CHART 1", VLOT_DrawVDChart, "CPT", {"2:3"}},
      {"a table takes no colour legend", dsqdt_table, "chart 1", VLOT_DrawVDChart, "CPT", {}},
      {"no element of that name", dsqdt_Curve, "chart 2", VLOT_DrawVDChart, "CPT", {}},
      {"the named element is no chart", dsqdt_Curve, "chart 1", VLOT_DrawText, "CPT", {}},
      {"a series without pictures", dsqdt_Curve, "chart 1", VLOT_DrawVDChart, "FS", {}},
  };
  for (const auto& c : cases) {
    chart->Calls.clear();
    chart->Basic()->SetIdent(c.ChartKind);
    s->Graphic()->SetDrawType(c.DrawType);
    legend->SetChartName(S(c.ChartName));
    s->ParamDef()->SetParamName(S(c.Param));
    Element->CreateElementPictures();
    EXPECT_EQ(chart->Calls, c.Calls) << c.Case;
  }
  // The chart element as it is so far has no series, so the pictures keep their colour.
  auto* plain = dynamic_cast<TVClass_DrawVDChart*>(Frame->GetGroupObjects()->AddClassToCollection(241));
  ASSERT_NE(plain, nullptr);
  EXPECT_EQ(plain->Basic()->Ident(), VLOT_DrawVDChart);
  plain->Basic()->SetElementName(S("Chart 2"));
  legend->SetChartName(S("Chart 2"));
  s->ParamDef()->SetParamName(S("CPT"));
  s->Graphic()->SetDrawType(dsqdt_Curve);
  Element->CreateElementPictures();
  const TSVO_DataSeqPics* pics = s->SeriesData()->GetMasterSONPics();
  ASSERT_NE(pics, nullptr);
  for (qint32 i = 0; i < pics->Count(); ++i) EXPECT_EQ(pics->Item(i)->PicColor, 0xFFFFFF) << i;
}

// A multi-object frame learns which of its objects the series show.
TEST_F(DrawDataSequenceLoad, TheFrameLearnsTheObjectsTheSeriesShow) {
  auto used = TVClass_IDList::CreateRoot();
  Series()->Serie(0)->ParamDef()->SetMFrameObjIndex(2);
  Element->MFrameGetUsedObjects(used.get());
  EXPECT_EQ(used->Count(), 0) << "only inside a multi-object frame";
  Frame->Basic()->SetIdent(VLOT_MObjectFrame);
  Series()->AddSerie()->ParamDef()->SetMFrameObjIndex(2);
  Series()->AddSerie()->ParamDef()->SetMFrameObjIndex(1);
  Element->MFrameGetUsedObjects(used.get());
  ASSERT_EQ(used->Count(), 2);
  EXPECT_EQ(used->GetID(0), 2);
  EXPECT_EQ(used->GetID(1), 1);
}

// The property editor's lists and parameter trees come from the series' object.
TEST_F(DrawDataSequenceLoad, TheEditorListsAndTreesComeFromTheSeriesObject) {
  AddSequence(S("CPT"), {{1, S("10")}});
  TVClass_DataSeqSerie* s = Series()->Serie(0);
  TVClass_Selector* selector = s->ParamDef()->PreSelection()->Selectors()->AddSelector();
  EXPECT_EQ(Element->TabList_GetInfoHint(0), GetMsgText(2715));
  // A selector offers the layer tables; "not chosen" first, since the series takes
  // no measurements.
  QStringList list;
  Element->TabList_AddListItems(selector, 1, list);
  ASSERT_EQ(list.size(), 2) << list.join(u'|').toStdString();
  EXPECT_TRUE(list[0].endsWith(S("\t(") + GetMsgText(3343) + u')'));
  EXPECT_TRUE(list[1].endsWith(S("[BORLAYER]")));
  list.clear();
  Element->TabList_AddListItems(s->ParamDef(), 9, list);
  EXPECT_EQ(list, QStringList({S("65535\t") + GetMsgText(1326)})) << "no data-source queries outside a frame query";

  // The tree of a parameter: the object's sequences, sample fields and layer
  // fields, each named with the prefix of its source; a depth field only samples.
  auto tree = [&](qint32 APropID) {
    auto t = TVClass_VardokTree::CreateRoot();
    QString hint;
    EXPECT_TRUE(Element->BuildParameterTree(s->ParamDef(), APropID, t.get(), hint));
    EXPECT_EQ(hint, GetMsgText(2715));
    QStringList texts;
    for (TVClass_VardokTreeNode* n = t->RootNode(); n; n = TVClass_VardokTreeNode::GetNextChild(n)) {
      QStringList children;
      for (TVClass_VardokTreeNode* c = n->GetFirstChild(); c; c = TVClass_VardokTreeNode::GetNextChild(c))
        children << c->Text().section(u'[', -1).chopped(1);
      texts << n->Text().trimmed() + u':' + children.join(u',');
    }
    return texts;
  };
  const QStringList all = tree(1);
  ASSERT_EQ(all.size(), 3) << all.join(u'|').toStdString();
  EXPECT_TRUE(all[0].startsWith(S("[BORSNDDAT]:")) && all[0].contains(S("SOND0001")));
  EXPECT_TRUE(all[1].startsWith(S("[BORSAMPL]:")) && all[1].contains(S("-> SMPKIND")));
  EXPECT_EQ(all[2], S("[BORLAYER]:-|  BORLAYER:DEPTH,-|  BORLAYER:PETRO"));
  const QStringList depth = tree(10);
  ASSERT_EQ(depth.size(), 1);
  EXPECT_TRUE(depth[0].startsWith(S("[BORSAMPL]:")));
  Frame->Objects.clear();
  Frame->ObjectIDs.clear();
  EXPECT_TRUE(tree(1).isEmpty()) << "nothing without an object";
}

}  // namespace

int main(int argc, char** argv) { return RunGuiTests(argc, argv); }
