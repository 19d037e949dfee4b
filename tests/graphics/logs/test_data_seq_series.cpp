// The series of a data-sequence graphic: parameter sources and names, pictures of a
// page range from loaded rows, gaps, stacking, ranges and elevations.

#include <gtest/gtest.h>

#include "data/objects/object_fixture.h"
#include "data/objects/vardok_object.h"
#include "data/queries/selectors.h"
#include "drawing/world_system.h"
#include "support/gui_test_main.h"
#include "support/reloaded.h"
#include "framework/persistent/collection_options.h"

#include "graphics/logs/elements/data_seq_series.h"
#include "graphics/logs/elements/data_sequence_settings.h"
#include "framework/persistent/class_registry.h"
#include "framework/persistent/message_tables.h"
#include "model/tables/field_defs.h"
#include "model/tables/record.h"
#include "model/tables/table.h"

namespace {

// One source row. The value is text because limit signs, blanks and words must reach the
// calculation unchanged, and the defaults let a test write just {1, "10"} when it needs neither
// macro nor angle.
struct TRow {
  double depth;
  const char* value;
  const char* macro = "";
  double angle = 0;
};

// Most tests follow the same path: Graphic makes the series, Object gives one of them rows,
// CalcSONPic turns the rows into pictures, and Pictures or the picture items are compared.
class DataSeqSeries : public ::testing::Test {
 protected:
  // Captions and list names are compared with message texts, so the message tables are loaded
  // along with the class tables.
  static void SetUpTestSuite() {
    InitVardokClassRegistry();
    RegisterAllVardokClassTables();
    LoadMessageTables();
  }

  // A graphic tree with ACount series.
  static std::unique_ptr<TVClass_DataSeq> Graphic(qint32 ACount) {
    // A new graphic already has its first series, so the loop tops the collection up to ACount
    // instead of adding ACount more.
    auto g = TVClass_DataSeq::CreateRoot();
    while (g->Serien()->Count() < ACount) g->Serien()->AddSerie();
    return g;
  }

  // The rows as the loader fills them: depth, value text, macro text, angle.
  static void Fill(TVClass_Table& ATable, std::initializer_list<TRow> ARows) {
    // The columns are made only for a table without any, so a table can be filled again. Their
    // order is fixed: the calls below address depth, value, macro and angle by the indexes 0 to 3.
    if (ATable.FieldDefs()->Count() == 0) {
      ATable.FieldDefs()->AddTypedField(QStringLiteral("DEPTH"), QString(), vardft_Double, 10);
      ATable.FieldDefs()->AddTypedField(QStringLiteral("VALUE"), QString(), vardft_Text, 40);
      ATable.FieldDefs()->AddTypedField(QStringLiteral("MACRO"), QString(), vardft_Text, 40);
      ATable.FieldDefs()->AddTypedField(QStringLiteral("ANGLE"), QString(), vardft_Double, 10);
    }
    for (const TRow& r : ARows) {
      TVClass_Record* rec = ATable.AppendRecord();
      rec->SetValueReal(0, r.depth);
      rec->SetValue(1, QString::fromUtf8(r.value));
      rec->SetValue(2, QString::fromUtf8(r.macro));
      rec->SetValueReal(3, r.angle);
    }
  }

  // Fills only the loaded rows. A test that needs second values fills LinkedData itself before it
  // calls CalcSONPic. Another call for the same series starts with data free of the earlier rows,
  // although the object name is always B1.
  static TDataSequenceObjectData* Object(TVClass_DataSeqSerie* ASerie, std::initializer_list<TRow> ARows,
                                         double AElevation = 0) {
    TDataSequenceObjectData* d = ASerie->SeriesData()->AddObjectData(QStringLiteral("B1"), AElevation);
    Fill(*d->LoadedData, ARows);
    return d;
  }

  // Top, bottom and value text of every picture.
  static std::vector<std::tuple<double, double, QString>> Pictures(const TSVO_DataSeqPics& APics) {
    // HG is the upper and LG the lower depth of a picture. The text is compared here, not the
    // parsed number, so Wert and WertOK need checks of their own.
    std::vector<std::tuple<double, double, QString>> r;
    for (qint32 i = 0; i < APics.Count(); ++i)
      r.emplace_back(APics.Item(i)->HG, APics.Item(i)->LG, APics.Item(i)->TheText);
    return r;
  }
};

using TPics = std::vector<std::tuple<double, double, QString>>;

TEST_F(DataSeqSeries, ParameterSourceComesFromTheNamePrefix) {
  struct TCase {
    const char* name;
    TSV_DataSequenceSource source;
    const char* bare;
    qint32 image;
  };
  // The spaces belong to the prefix: one after "->", two after the others. Without them the whole
  // text counts as the name of a data sequence, as the last case shows, and RemoveKennung leaves
  // it uncut.
  const TCase cases[] = {
      {"-> PH", dsqsource_Samples, "PH", 77},
      {"-|  LAYERS:THICK", dsqsource_Layers, "LAYERS:THICK", 28},
      {"-+  GENERAL:ELEV", dsqsource_GeneralData, "GENERAL:ELEV", 34},
      {"-}  PH", dsqsource_MESSamples, "PH", 98},
      {"-;  PH", dsqsource_MESFilters, "PH", 98},
      {"-:  PH", dsqsource_MESObject, "PH", 98},
      {"CPT", dsqsource_DataSequence, "CPT", 9},
      // Prefixes are compared exactly.
      {"-|LAYERS:THICK", dsqsource_DataSequence, "-|LAYERS:THICK", 9},
  };
  auto p = TVClass_DataSeqParam::CreateRoot();
  for (const TCase& c : cases) {
    // One parameter object serves all cases, so each new name also has to replace the source
    // derived from the one before.
    p->SetParamName(QString::fromUtf8(c.name));
    EXPECT_EQ(p->DataSequenceSource(), c.source) << c.name;
    EXPECT_EQ(TVClass_DataSeqParam::RemoveKennung(p->ParamName()), QString::fromUtf8(c.bare)) << c.name;
    EXPECT_EQ(p->DataSequenceSourceImage(), c.image) << c.name;
  }
  p->SetParamName(QStringLiteral("-}  PH"));
  EXPECT_TRUE(p->ParamFromMeasurement());
  EXPECT_FALSE(p->ParamFromQuery());
  // A query name takes precedence over the prefix: the parameter is still called "-}  PH", yet its
  // source is now the query.
  p->SetQueryName(QStringLiteral("Q1"));
  EXPECT_EQ(p->DataSequenceSource(), dsqsource_Query);
  EXPECT_TRUE(p->ParamFromQuery());
}

TEST_F(DataSeqSeries, LayerParameterGivesTableAndCaption) {
  auto g = Graphic(1);
  TVClass_DataSeqSerie* s = g->Serien()->Serie(0);
  s->ParamDef()->SetParamName(QStringLiteral("-|  LAYERS:THICK"));
  EXPECT_EQ(s->ParamDef()->DataSequenceSource(), dsqsource_Layers);
  // The final name keeps its prefix, which GetLayerTabName relies on to cut out LAYERS. The
  // caption shows only the field after the colon, until a user caption replaces it.
  const QString final = s->GetFinalFirstParamName(nullptr);
  EXPECT_EQ(final, QStringLiteral("-|  LAYERS:THICK"));
  EXPECT_EQ(TVClass_DataSeqSerie::GetLayerTabName(final), QStringLiteral("LAYERS"));
  EXPECT_EQ(s->GetCaptionParamName(nullptr), QStringLiteral("THICK"));
  s->SetUserCaption(QStringLiteral("Thickness"));
  EXPECT_EQ(s->GetCaptionParamName(nullptr), QStringLiteral("Thickness"));
  // A name of blanks counts as no name and gives an empty result.
  EXPECT_TRUE(s->GetFinalParamName(QStringLiteral("  "), nullptr).isEmpty());
}

TEST_F(DataSeqSeries, AutoPicturesRunFromZeroToEachRow) {
  auto g = Graphic(1);
  TVClass_DataSeqSerie* s = g->Serien()->Serie(0);
  TDataSequenceObjectData* d = Object(s, {{1, "10"}, {2, "20"}, {4, "5"}});
  // With the last argument true the limits 0 and 0 are not applied. Each picture reaches from the
  // previous row's depth, or from 0 for the first, down to its own row and carries that row's
  // value. The row at 4 thus gives the picture 2 to 4 with text 5.
  EXPECT_TRUE(s->CalcSONPic(d, 0, 0, true));
  EXPECT_EQ(Pictures(*d->SONPics), (TPics{{0, 1, "10"}, {1, 2, "20"}, {2, 4, "5"}}));
  EXPECT_EQ(d->MinValue, 5);
  EXPECT_EQ(d->MaxValue, 20);
  // HGCalculated and LGCalculated mark ends that come from a page limit. Nothing was cut here, so
  // both are false.
  EXPECT_FALSE(d->SONPics->Item(0)->HGCalculated);
  EXPECT_FALSE(d->SONPics->Item(0)->LGCalculated);
}

TEST_F(DataSeqSeries, PageRangeCutsPicturesAndRemembersTheNeighbours) {
  auto g = Graphic(1);
  TVClass_DataSeqSerie* s = g->Serien()->Serie(0);
  TDataSequenceObjectData* d = Object(s, {{1, "10"}, {2, "20"}, {4, "5"}});
  // The linked rows give the second values. They repeat the depths of the loaded rows, so each
  // picture finds its partner, for example 21 beside 20 at depth 2.
  Fill(*d->LinkedData, {{1, "11"}, {2, "21"}, {4, "6"}});
  // The limits 1.5 and 3 cut two pictures. The one for the row at 2 would run from 1 to 2 and now
  // starts at 1.5, and the one for the row at 4 would run from 2 to 4 and now ends at 3. Only the
  // cut ends are marked as calculated.
  EXPECT_TRUE(s->CalcSONPic(d, 1.5, 3, false));
  EXPECT_EQ(Pictures(*d->SONPics), (TPics{{1.5, 2, "20"}, {2, 3, "5"}}));
  EXPECT_TRUE(d->SONPics->Item(0)->HGCalculated);
  EXPECT_FALSE(d->SONPics->Item(0)->LGCalculated);
  EXPECT_FALSE(d->SONPics->Item(1)->HGCalculated);
  EXPECT_TRUE(d->SONPics->Item(1)->LGCalculated);
  EXPECT_EQ(d->SONPics->Item(0)->SecWert, 21);
  // The nearest rows outside the range are kept so that a drawing can still refer to them: depth 1
  // before it and depth 4 after it. The row at 4 also supplies the value 5 of the last, shortened
  // picture.
  const TSVO_DataSeqRangeInfo& r = d->SONPics->RangeInfo;
  EXPECT_FALSE(r.AutoRange);
  EXPECT_EQ(r.BeforeRangeDepth, 1);
  EXPECT_EQ(r.BeforeRangeValue, 10);
  EXPECT_TRUE(r.BeforeRangeFnd);
  EXPECT_EQ(r.BeforeRangeSecValue, 11);
  EXPECT_TRUE(r.BeforeRangeSecFnd);
  EXPECT_EQ(r.AfterRangeDepth, 4);
  EXPECT_EQ(r.AfterRangeValue, 5);
  EXPECT_EQ(r.AfterRangeSecValue, 6);

  // Above the first picture the remembered row stands in.
  TSVO_DataSeqRangeInfo page;
  // No picture ends above 1.5, so the index is -1 and the values come from the row remembered in
  // RangeInfo.
  d->GetBeforePageRangeInfo(1.5, page);
  EXPECT_EQ(page.BeforeRangeDepth, 1);
  EXPECT_EQ(page.BeforeRangeValue, 10);
  EXPECT_EQ(page.BeforeBegPicture, -1);
  TSVO_DataSeqRangeInfo later;
  // At 2.5 the first picture, which ends at 2, lies above the page start. It supplies depth, value
  // and index 0 in place of the remembered row.
  d->GetBeforePageRangeInfo(2.5, later);
  EXPECT_EQ(later.BeforeRangeDepth, 2);
  EXPECT_EQ(later.BeforeRangeValue, 20);
  EXPECT_EQ(later.BeforeBegPicture, 0);

  double y = 0, v = 0, sec = 0;
  bool ok = false, secOK = false, calc = false;
  QString text;
  qint32 color = 0;
  // The depth returned is the lower end of the picture, here the page limit 3 and not the row's
  // depth 4, which is why calc is true. Colour starts as 0, so the expected white shows that the
  // call sets it.
  EXPECT_TRUE(d->GetSonYWert(1, y, v, sec, ok, secOK, calc, text, color));
  EXPECT_EQ(y, 3);
  EXPECT_TRUE(calc);
  EXPECT_EQ(color, 0xFFFFFF);
  // Two pictures have the indexes 0 and 1, so index 2 is refused by the return value.
  EXPECT_FALSE(d->GetSonYWert(2, y, v, sec, ok, secOK, calc, text, color));
}

TEST_F(DataSeqSeries, ValueTextsKeepTheirLimitSign) {
  auto g = Graphic(1);
  TVClass_DataSeqSerie* s = g->Serien()->Serie(0);
  // Four kinds of text: a number with a lower or an upper limit sign, a blank, and a word that is
  // no number.
  TDataSequenceObjectData* d = Object(s, {{1, "<0.5"}, {2, ""}, {3, "n.b."}, {4, ">7"}});
  EXPECT_TRUE(s->CalcSONPic(d, 0, 0, true));
  // Rows without a usable number still get a picture, with WertOK false, so that the depth
  // sequence stays complete. They are left out of the minimum and maximum, which are 0.5 and 7
  // here.
  ASSERT_EQ(d->SONPics->Count(), 4);
  EXPECT_TRUE(d->SONPics->Item(0)->WertOK);
  EXPECT_EQ(d->SONPics->Item(0)->Wert, 0.5);
  EXPECT_EQ(d->SONPics->Item(0)->TheText, QStringLiteral("<0.5"));
  EXPECT_FALSE(d->SONPics->Item(1)->WertOK);
  EXPECT_FALSE(d->SONPics->Item(2)->WertOK);
  EXPECT_EQ(d->SONPics->Item(3)->Wert, 7);
  EXPECT_EQ(d->MinValue, 0.5);
  EXPECT_EQ(d->MaxValue, 7);

  // No valid value: the range is 0 .. 0.
  TDataSequenceObjectData* none = Object(s, {{1, "x"}});
  s->CalcSONPic(none, 0, 0, true);
  EXPECT_EQ(none->MinValue, 0);
  EXPECT_EQ(none->MaxValue, 0);
  TDataSequenceObjectData* empty = Object(s, {});
  // Without any rows there is nothing to calculate, and the result is false.
  EXPECT_FALSE(s->CalcSONPic(empty, 0, 0, true));
}

TEST_F(DataSeqSeries, MacroTextsAnglesAndRepeatedDepths) {
  auto g = Graphic(1);
  TVClass_DataSeqSerie* s = g->Serien()->Serie(0);
  s->Graphic()->SetDrawType(dsqdt_symbols);
  // With an optional macro on a symbol series, the picture's text comes from the macro column. The
  // row with value 3 therefore shows "three".
  s->Graphic()->Tabelle()->SetOptionalMacro(QStringLiteral("$X$"));
  TDataSequenceObjectData* d = Object(s, {{1, "3", "three", 45}, {2, "4", "four", 90}, {2, "5", "five", 10}});
  // Depth 1 has no linked row, so its second value is not valid. Depth 2 occurs twice in both
  // tables, and the rows are paired in order: 4 with 40 and 5 with 50. A search by depth alone
  // would give both the same partner.
  Fill(*d->LinkedData, {{2, "40"}, {2, "50"}});
  s->CalcSONPic(d, 0, 0, true);
  ASSERT_EQ(d->SONPics->Count(), 3);
  EXPECT_EQ(d->SONPics->Item(0)->TheText, QStringLiteral("three"));
  EXPECT_EQ(d->SONPics->Item(0)->Angle, 45);
  EXPECT_FALSE(d->SONPics->Item(0)->SecWertOK);
  EXPECT_EQ(d->SONPics->Item(1)->SecWert, 40);
  EXPECT_EQ(d->SONPics->Item(2)->SecWert, 50);
}

TEST_F(DataSeqSeries, CurvesAreInterruptedAtGaps) {
  auto g = Graphic(1);
  TVClass_DataSeqSerie* s = g->Serien()->Serie(0);
  s->Graphic()->SetDrawType(dsqdt_Curve);
  // The distances between the rows are 3 and 0.5, so a limit of 1 cuts the first and leaves the
  // second.
  TDataSequenceObjectData* d = Object(s, {{2, "1"}, {5, "2"}, {5.5, "3"}});
  s->CalcSONPic(d, 2, 6, false);
  // The series' own rule is off: nothing changes.
  s->SchneideLeerStellen(d->SONPics.get(), false, 1);
  EXPECT_EQ(d->SONPics->Count(), 3);
  // The caller now asks for cutting with distance 1. The picture from 2 to 5 is split: a blank one
  // without a valid value runs from 2 to 4.999, and the value 2 keeps only the last 0.001 above
  // its row. That raises the count from 3 to 4.
  s->SchneideLeerStellen(d->SONPics.get(), true, 1);
  ASSERT_EQ(d->SONPics->Count(), 4);
  EXPECT_EQ(d->SONPics->Item(1)->HG, 2);
  EXPECT_NEAR(d->SONPics->Item(1)->LG, 4.999, 1e-9);
  EXPECT_FALSE(d->SONPics->Item(1)->WertOK);
  EXPECT_TRUE(d->SONPics->Item(1)->TheText.isEmpty());
  EXPECT_NEAR(d->SONPics->Item(2)->HG, 4.999, 1e-9);
  EXPECT_EQ(d->SONPics->Item(2)->LG, 5);
  EXPECT_EQ(d->SONPics->Item(2)->Wert, 2);

  // The series' own rule with its distance; tables and symbols are never cut.
  s->Graphic()->Curve()->SetCutCurve(true);
  // The series' own distance 0.4 applies although the caller passes false and 0. Two pictures are
  // longer than that, the blank one from 2 to 4.999 and the one from 5 to 5.5. Splitting both
  // raises the count from 4 to 6.
  s->Graphic()->Curve()->SetCutCurveDistance(0.4);
  s->SchneideLeerStellen(d->SONPics.get(), false, 0);
  EXPECT_EQ(d->SONPics->Count(), 6);
  s->Graphic()->SetDrawType(dsqdt_table);
  // Even cutting asked for by the caller with a tiny distance leaves a table series as it is.
  s->SchneideLeerStellen(d->SONPics.get(), true, 0.0001);
  EXPECT_EQ(d->SONPics->Count(), 6);
}

TEST_F(DataSeqSeries, StackingSumsTheSharesAtEqualDepths) {
  // Both cases start from 30 and 10 at depth 1. A series gets its own value plus those of the
  // series after it, so the first becomes 40 and the second stays 10. As percentages of the total
  // 40 these are 100 and 25.
  for (const auto& [stapel100, first, second] : {std::tuple{false, 40.0, 10.0}, std::tuple{true, 100.0, 25.0}}) {
    auto g = Graphic(2);
    TVClass_DataSeqSerie* a = g->Serien()->Serie(0);
    TVClass_DataSeqSerie* b = g->Serien()->Serie(1);
    TDataSequenceObjectData* da = Object(a, {{1, "30"}, {2, "8"}});
    TDataSequenceObjectData* db = Object(b, {{1, "10"}});
    // CalcStapel works on finished pictures, so both series must be calculated before it runs.
    a->CalcSONPic(da, 0, 0, true);
    b->CalcSONPic(db, 0, 0, true);
    g->Serien()->CalcStapel(stapel100);
    // The depth missing in the second series is dropped.
    ASSERT_EQ(a->SeriesData()->GetMasterObjectData()->SONPics->Count(), 1);
    ASSERT_EQ(b->SeriesData()->GetMasterObjectData()->SONPics->Count(), 1);
    EXPECT_DOUBLE_EQ(a->SeriesData()->GetMasterObjectData()->SONPics->Item(0)->Wert, first);
    EXPECT_DOUBLE_EQ(b->SeriesData()->GetMasterObjectData()->SONPics->Item(0)->Wert, second);
    // The stacked values end up in the pictures of the master object data, and the separate stack
    // pictures are left empty.
    EXPECT_EQ(a->SeriesData()->StapelPics->Count(), 0);
  }
}

TEST_F(DataSeqSeries, CollectionRangesMasterAndElevations) {
  auto g = Graphic(2);
  TVClass_DataSeqSeries* series = g->Serien();
  // Without any pictures the range is 0 to 0 and there is no master series, so callers must be
  // ready for a null pointer.
  series->CalcMinMaxValues();
  EXPECT_EQ(series->MinSonValue, 0);
  EXPECT_EQ(series->MaxSonValue, 0);
  EXPECT_EQ(series->GetMasterSerie(), nullptr);
  EXPECT_TRUE(series->Serie(0)->IsEmptySerie());

  TVClass_DataSeqSerie* a = series->Serie(0);
  TVClass_DataSeqSerie* b = series->Serie(1);
  // The two objects start at different elevations, 100 and 98, which matters only once
  // CalcElevations runs.
  TDataSequenceObjectData* da = Object(a, {{1, "3"}, {2, "9"}}, 100);
  TDataSequenceObjectData* db = Object(b, {{0.5, "-4"}, {6, "1"}}, 98);
  a->CalcSONPic(da, 0, 0, true);
  b->CalcSONPic(db, 0, 0, true);
  series->CalcMinMaxValues();
  EXPECT_EQ(series->MinSonValue, -4);
  EXPECT_EQ(series->MaxSonValue, 9);
  TSVO_DataSeqPics* master = nullptr;
  // This overload also hands out the pictures of the master series. They are those held by db, not
  // a copy.
  EXPECT_EQ(series->GetMasterSerie(master), b);
  EXPECT_EQ(master, db->SONPics.get());
  double minDepth = 0, maxDepth = 0;
  // The smallest depth is that of the first row, 0.5, although the first picture starts at 0. This
  // has to be asked before CalcElevations, which moves the depths.
  series->CalculateMinMaxDepth(minDepth, maxDepth);
  EXPECT_EQ(minDepth, 0.5);
  EXPECT_EQ(maxDepth, 6);
  EXPECT_EQ(series->FirstSeriesElevation(), 100);
  // Pictures are shifted in place by the reference elevation minus the object's own. The object at
  // 100 stays where it is, and the one at 98 moves down by 2, so its depth 0.5 becomes 2.5.
  series->CalcElevations(100);
  EXPECT_EQ(da->SONPics->Item(0)->LG, 1);
  EXPECT_EQ(db->SONPics->Item(0)->LG, 2.5);

  double y = 0, angle = 0;
  (void)y;
  EXPECT_TRUE(db->GetSonAngle(0, angle));
  EXPECT_FALSE(db->GetSonAngle(5, angle));
  // This empties the object data that da and db point to, so neither is used after it.
  series->ClearSeriesPictures();
  EXPECT_EQ(a->SeriesData()->ObjectData.Count(), 0);
}

TEST_F(DataSeqSeries, GeneralDataCoversTheWholeDepth) {
  auto g = Graphic(1);
  TVClass_DataSeqSerie* s = g->Serien()->Serie(0);
  s->ParamDef()->SetParamName(QStringLiteral("-+  GENERAL:ELEV"));
  EXPECT_TRUE(s->IsBasedOnGeneralData());
  TDataSequenceObjectData* d = Object(s, {{0, "12"}});
  // The maximum depth must be set before the calculation, since the single row at depth 0 has no
  // extent of its own. It yields a picture from 0 to 0 and a second one that carries the same
  // value down to 30.
  d->SetGeneralDataMaxDepth(30);
  s->CalcSONPic(d, 0, 0, true);
  EXPECT_EQ(Pictures(*d->SONPics), (TPics{{0, 0, "12"}, {0, 30, "12"}}));
}

TEST_F(DataSeqSeries, SeriesTestsAndCollectionQuestions) {
  auto g = Graphic(2);
  TVClass_DataSeqSeries* series = g->Serien();
  TVClass_DataSeqSerie* s = series->Serie(0);
  TVClass_DataSeqCurveLegend* legend = s->Graphic()->Curve()->CurveLegend();
  legend->SetUseLegend(true);
  legend->SetChartName(QStringLiteral("Colours"));
  EXPECT_TRUE(s->UseChartLegend());
  // The chart name is compared without regard to case.
  EXPECT_TRUE(series->IsLinkedTo(QStringLiteral("COLOURS")));
  // A chart legend takes effect only for a suitable draw type. Its settings stay as they are, but
  // as symbols the series no longer uses it.
  s->Graphic()->SetDrawType(dsqdt_symbols);
  EXPECT_FALSE(s->UseChartLegend());
  legend->SetColorLegendType(tclt_serie);
  s->Graphic()->SetDrawType(dsqdt_Curve);
  // A legend taken from a series needs a parameter to read. Choosing that legend type is not
  // enough until the data sequence name is set below.
  EXPECT_FALSE(s->UseSeriesLegend());
  legend->SetDataSequenceParam(QStringLiteral("COLOR"));
  EXPECT_TRUE(s->UseSeriesLegend());
  EXPECT_TRUE(s->HasColorLegend());

  EXPECT_FALSE(series->AllSeriesAsTabelle());
  EXPECT_FALSE(series->HasGraphWithTab());
  // A curve that also writes its values counts as a graph with a table, even though no series has
  // the table draw type yet.
  s->Graphic()->Tabelle()->SetDrawValues(true);
  EXPECT_TRUE(series->HasGraphWithTab());
  for (qint32 i = 0; i < 2; ++i) series->Serie(i)->Graphic()->SetDrawType(dsqdt_table);
  EXPECT_TRUE(series->AllSeriesAsTabelle());
  EXPECT_FALSE(s->DrawSeparateParamAxis());

  EXPECT_FALSE(series->HasMeasurementSerie());
  series->Serie(1)->ParamDef()->SetParamName(QStringLiteral("-:  PH"));
  EXPECT_TRUE(series->HasMeasurementSerie());
  EXPECT_FALSE(series->HasAllMFrameSeries());
  // Index 0 makes the series one for all objects of a multi-object frame. The collection reports
  // the setting by itself, while ShowAllMFrameObjects also requires such a frame around it.
  series->Serie(1)->ParamDef()->SetMFrameObjIndex(0);
  EXPECT_TRUE(series->HasAllMFrameSeries());
  // Outside a multi-object frame no series shows all frame objects.
  EXPECT_FALSE(series->Serie(1)->ShowAllMFrameObjects());
  // Both series are drawn as tables at this point, so the draw type alone does not decide whether
  // a macro is allowed.
  EXPECT_TRUE(series->Serie(1)->Graphic()->Tabelle()->OptionalMacroAllowed());
  EXPECT_FALSE(s->Graphic()->Tabelle()->OptionalMacroAllowed());
}

TEST_F(DataSeqSeries, CaptionsAreKeptPerLanguage) {
  auto g = Graphic(1);
  TVClass_DataSeqSerie* s = g->Serien()->Serie(0);
  s->SetUserCaption(QStringLiteral("Strength"));
  EXPECT_EQ(s->UserCaption(), QStringLiteral("Strength"));
  EXPECT_EQ(s->UserCaption_LocalizeStrings()->Count(), 1);
  EXPECT_EQ(s->GetUserClassName(), QStringLiteral("(") + GetMsgText(1038) + QStringLiteral(") (Strength)"));

  // A stored caption without localized texts gets one when loaded.
  auto plain = TVClass_DataSeqSerie::CreateRoot();
  plain->SetPVString(4, QStringLiteral("Water"));
  // Removing the localized texts leaves only the plain property 4, which is the state that loading
  // has to complete.
  plain->UserCaption_LocalizeStrings()->FreeAll();
  auto back = TVClass_DataSeqSerie::CreateRoot();
  back->LoadFromClassXMLString(plain->SaveToClassXMLString());
  EXPECT_EQ(back->UserCaption_LocalizeStrings()->Count(), 1);
  EXPECT_EQ(back->UserCaption(), QStringLiteral("Water"));
}

TEST_F(DataSeqSeries, EditorAdditionsTakeTheMasterScaleAndStackInFront) {
  auto g = Graphic(1);
  g->ParameterAchse()->Skala()->SetUserBis(42);
  TVClass_DataSeqSerie* added = g->Serien()->AddSerie();
  // AddSerie alone leaves the new series with its own upper limit of 100. The master's 42 is taken
  // over only by AfterUserAddCollectionItem, so code that adds a series without that call keeps
  // the default scale.
  EXPECT_EQ(added->ParamAxisSerie()->UserBis(), 100);
  added->AfterUserAddCollectionItem();
  EXPECT_EQ(added->ParamAxisSerie()->UserBis(), 42);
  EXPECT_FALSE(g->Serien()->ListViewUI_AddFirst());
  g->DrawSeries()->SeriesOptions()->SetDrawStapel(true);
  // Only in stacked drawing are new series put at the front of the list.
  EXPECT_TRUE(g->Serien()->ListViewUI_AddFirst());
}

TEST_F(DataSeqSeries, LongestTextGivesTheColumnWidths) {
  auto g = Graphic(2);
  TVClass_DataSeqSerie* s = g->Serien()->Serie(0);
  TWO_System world;
  // The start values of -1 show that both results are set to 0 even when there are no pictures to
  // measure.
  qint32 single = -1, peaks = -1;
  s->GetMaxTxtLen(world, single, peaks);
  EXPECT_EQ(single, 0);
  EXPECT_EQ(peaks, 0);
  TDataSequenceObjectData* d = Object(s, {{1, "12.5"}, {2, "3"}});
  s->CalcSONPic(d, 0, 0, true);
  s->GetMaxTxtLen(world, single, peaks);
  EXPECT_GT(single, 0);
  EXPECT_GT(peaks, 0);
  s->Graphic()->SetDrawType(dsqdt_table);
  qint32 tableSingle = 0;
  s->GetMaxTxtLen(world, tableSingle, peaks);
  EXPECT_EQ(tableSingle, single);
  // A table has no peak texts, so that width is 0 again, while the width of the single values
  // stays the same as for the curve.
  EXPECT_EQ(peaks, 0);
  qint32 all = 0, allPeaks = 0;
  g->Serien()->GetMaxTxtLen(world, all, allPeaks);
  // The second series is empty and adds nothing, so the width for the collection equals that of
  // the first.
  EXPECT_EQ(all, single);
}

// A stored object whose layers 0..2 and 5..8 pass the selection and 2..5 does not.
class DataSeqStoredSequence : public ::testing::Test {
 protected:
  void SetUp() override {
    object_test::InitRegistry();
    Defs = TVClass_ObjectTypeDefinitions::CreateRoot();
    object_test::AddStructure(Defs.get(), QStringLiteral("LTHEAD"), QStringLiteral("LOCHEAD"), 1, 1u << 0,
                              QStringLiteral("LTX"), {QStringLiteral("LONGNAME:C:60:0")});
    object_test::AddStructure(Defs.get(), QStringLiteral("LTLAYER"), QStringLiteral("LOCDEPTH"), 2, 1u << 0,
                              QStringLiteral("LTX"), {QStringLiteral("NOTE:C:40:0")});
    object_test::AddType(Defs.get(), QStringLiteral("LTX"), {QStringLiteral("LTHEAD"), QStringLiteral("LTLAYER")});
    Obj = TVClass_VardokObject::Empty_Create();
    Obj->RUNTIME_Initialisation(QStringLiteral("AB12CD"), 5, Defs.get(), QStringLiteral("LTX"));
    TVClass_Table* layers = Obj->TABLES_TableNeeded(QStringLiteral("LTLAYER"));
    // A layer record stores its lower depth, and its upper one is the depth of the record before.
    // The notes therefore cover 0 to 2 with a, 2 to 5 with b and 5 to 8 with a.
    for (const auto& [depth, note] : {std::pair{"2", "a"}, std::pair{"5", "b"}, std::pair{"8", "a"}}) {
      TVClass_Record* r = layers->AppendObjectRecord();
      r->SetValue(QStringLiteral("DEPTH"), QString::fromLatin1(depth));
      r->SetValue(QStringLiteral("NOTE"), QString::fromLatin1(note));
    }
    Pre = TVClass_PreSelection::CreateRoot();
    TVClass_Selector* sel = Pre->Selectors()->AddSelector();
    sel->SetSelectionObject(QStringLiteral("LTLAYER"));
    // Property 3 takes the condition of the selector. Only layers noted a meet it, so depths from
    // 2 to 5 are rejected.
    sel->SetPVString(3, QStringLiteral("$NOTE$ = 'a'"));
  }
  std::unique_ptr<TVClass_ObjectTypeDefinitions> Defs;
  std::unique_ptr<TVClass_VardokObject> Obj;
  std::unique_ptr<TVClass_PreSelection> Pre;
};

TEST_F(DataSeqStoredSequence, RejectedDepthsLeaveAGapRow) {
  auto source = TVClass_Table::CreateRoot();
  // The column order matters, since the rows below set depth and value by the indexes 3 and 4.
  for (const char* f : {"SNDID", "SNDNAME", "RECNO", "DEPTH", "SNDVALUE"})
    source->FieldDefs()->AddTypedField(QString::fromLatin1(f), QString(), vardft_Text, 20);
  for (const auto& [depth, value] :
       {std::pair{"0", "1"}, std::pair{"1.5", "2"}, std::pair{"3", "3"}, std::pair{"4", "4"}, std::pair{"6", "5"}}) {
    TVClass_Record* r = source->AppendRecord();
    r->SetValue(3, QString::fromLatin1(depth));
    r->SetValue(4, QString::fromLatin1(value));
  }
  auto g = TVClass_DataSeq::CreateRoot();
  TVClass_DataSeqSerie* s = g->Serien()->Serie(0);
  TDataSequenceObjectData* d = s->SeriesData()->AddObjectData(QStringLiteral("AB12CD"), 0);
  // LoadedData is given just the two columns this test reads back. AddValuesFromSndTable converts
  // the depth text of the source into a number for the first of them.
  d->LoadedData->FieldDefs()->AddTypedField(QStringLiteral("DEPTH"), QString(), vardft_Double, 10);
  d->LoadedData->FieldDefs()->AddTypedField(QStringLiteral("VALUE"), QString(), vardft_Text, 40);
  s->AddValuesFromSndTable(d->LoadedData.get(), Obj.get(), source.get(), Pre.get());
  std::vector<std::pair<double, QString>> rows;
  for (qint32 i = 0; i < d->LoadedData->GetRecordCount(); ++i)
    rows.emplace_back(d->LoadedData->GetRecord(i)->GetValueReal(0), d->LoadedData->GetRecord(i)->GetValue(1));
  // The row at 0 is stored at 0.0001. The rows at 3 and 4 lie in the rejected layer and vanish,
  // and one row without a value stands in for both, 0.001 above the next accepted depth 6. That
  // blank keeps 1.5 and 6 from being joined.
  const std::vector<std::pair<double, QString>> want{
      {0.0001, QStringLiteral("1")}, {1.5, QStringLiteral("2")}, {5.999, QString()}, {6, QStringLiteral("5")}};
  ASSERT_EQ(rows.size(), want.size());
  for (size_t i = 0; i < want.size(); ++i) {
    // Depths such as 5.999 are compared with a tolerance, because they come from floating-point
    // arithmetic.
    EXPECT_NEAR(rows[i].first, want[i].first, 1e-9) << i;
    EXPECT_EQ(rows[i].second, want[i].second) << i;
  }
}

}  // namespace

// The column widths measure text, which needs a graphical application.
int main(int argc, char** argv) { return RunGuiTests(argc, argv); }

namespace {

// A series' parameter list holds at least one parameter, sorted as listed; a named
// parameter inside it is called by its name.
TEST_F(DataSeqSeries, AParameterListStartsWithOneParameterNamedByItsName) {
  auto params = TVClass_DataSeqParams::CreateRoot();
  ASSERT_EQ(params->Count(), 1);
  EXPECT_EQ(params->GetUserClassName(), GetMsgText(3700));
  TVClass_DataSeqParam* p = params->Param(0);
  ASSERT_NE(p, nullptr);
  p->SetParamName(QStringLiteral("qc"));
  EXPECT_EQ(p->GetUserClassName(), QStringLiteral("qc"));
  TCollectionOptions o;
  params->GetCollectionClassInfo(o);
  EXPECT_EQ(o.CollectionClass, TVClass_DataSeqParam::StaticClass());
  // The minimum of 1 agrees with the single parameter a new list starts with.
  EXPECT_EQ(o.MinItemCount, 1);
  EXPECT_EQ(o.PropsMsg, 203);
  auto reloaded = Reloaded(*params);
  // The list being loaded into also starts with one parameter. The count must stay 1, so the
  // stored parameter takes the place of the default instead of being added after it.
  ASSERT_EQ(reloaded->Count(), 1);
  EXPECT_EQ(reloaded->Param(0)->ParamName(), QStringLiteral("qc"));
}

}  // namespace
