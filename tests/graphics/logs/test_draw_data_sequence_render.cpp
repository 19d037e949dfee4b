// The data-sequence element drawn onto a page: a stored probing of a borehole in a
// frame with a depth scale, calculated as the frame's master, then drawn as a curve,
// a bar step line, a value table and symbols, compared with reference pictures.

#include <gtest/gtest.h>

#include <QTemporaryDir>
#include <cmath>
#include <functional>

#include "data/objects/object_fixture.h"
#include "data/objects/persistence/objects_cache.h"
#include "data/objects/vardok_object.h"
#include "log_frame_fixture.h"
#include "graphics/elements/scale_params.h"
#include "graphics/logs/elements/data_sequence_settings.h"
#include "graphics/logs/elements/draw_data_sequence.h"
#include "drawing/default_libraries.h"
#include "drawing/device_context.h"
#include "drawing/draw_options.h"
#include "drawing/graphic_symbol.h"
#include "drawing/grf_export.h"
#include "drawing/line.h"
#include "drawing/palettes.h"
#include "drawing/sign_libraries.h"
#include "drawing/sign_outline.h"
#include "drawing/symbol_libraries.h"
#include "drawing/world_system.h"
#include "model/tables/record.h"
#include "model/tables/table.h"
#include "support/gui_test_main.h"
#include "support/reference_drawings.h"


namespace {

using S = QString;

// Red and blue are both zero, so the constant reads as the same green in either byte order. Green
// at 192 passes the pixel tests below, which ask for more than 120 with red and blue under 90.
constexpr quint32 kGreen = 0x00C000;

// Keeps one probing element, set up as the master of its frame. A test changes rows, axis or draw
// settings first, then calls Calculate, and only then Draw for pixels or ExportedTexts for the
// texts and their positions.
class DrawDataSequenceRender : public DataSeqInFrame {
 protected:
  void SetUp() override {
    // The symbols come from the default libraries.
    ASSERT_TRUE(Dir.isValid());
    const QString folder = Dir.path() + u'/';
    // The registries have to exist before the base fixture builds its elements, and TearDown
    // releases them in the opposite order, after the base fixture is gone.
    CreateDefaultSignRegistries(folder);
    DataSeqInFrame::SetUp();
    // A probing that runs linearly from 0 at the top to 100 at 10 m.
    std::vector<std::pair<double, QString>> rows;
    // Eleven rows, with the value ten times the depth: 3 m holds the text "30". Tests can
    // therefore work out the expected value at any depth.
    for (qint32 d = 0; d <= 10; ++d) rows.emplace_back(d, QString::number(d * 10));
    AddSequence(S("CPT"), rows);
    Element->SetElementRectangle(QRect(100, 100, 900, 1400));
    Element->IsMaster = true;
    Frame->Master = Element;
    // 1:100 and a page for the whole range.
    Frame->Scale->SetScale(100);
    Frame->Scale->SetAutoScale(false);
    Frame->Scale->SetAutoRange(true);
    TVClass_DataSeqSerie* s = Element->Series()->Serie(0);
    s->ParamDef()->SetParamName(S("CPT"));
    s->SetUserCaption(S("Cone resistance"));
    // A colour of its own lets the pixel scans tell the curve from the other things drawn on the
    // page.
    Curve()->SetColor(qint32(kGreen));
    Curve()->SetWidth(2);
  }
  void TearDown() override {
    DataSeqInFrame::TearDown();
    FreeDefaultSignRegistries();
  }

  // The probing replaced by rows of depth and value text.
  void Sequence(const std::vector<std::pair<double, QString>>& ARows) {
    // The old table goes before a new one is added under the same name, so the serie, which is
    // bound by the name CPT, needs no rebinding. A CPT table must already be stored; SetUp sees to
    // that.
    Stored->DATASEQ_DeleteSndTable(Stored->DATASEQ_FindTableByName(S("CPT"))->TableDescriptor());
    AddSequence(S("CPT"), ARows);
  }
  // The texts the element exports (in its blocks at any depth) with their points.
  QList<std::pair<QString, std::vector<qint32>>> ExportedTexts() {
    auto root = TVClass_GrfExpGroup::CreateRoot();
    root->SetBaseInfo(0, 0, 1100, 1600, 1, S("page"));
    TVL_DrawOptions o;
    InitDrawOptions(1, o);
    o.OutDest = VLDT_Printer;
    o.ClipRect = RectLTRB(0, 0, 1100, 1600);
    TVImageDeviceContext dc(1100, 1600);
    // Passing a root group makes the element record what it draws, which is what this method
    // reads; the painted image itself is dropped. Draw passes null here instead.
    Element->DrawToDevice(&dc, root.get(), TWO_System(0, 0, 1100, 1600, 0, 0, 1100, 1600, false, UnFit), o);
    QList<std::pair<QString, std::vector<qint32>>> out;
    // A std::function is used because the lambda calls itself for nested groups. Texts are
    // appended depth first, so the result keeps the export order that the tests compare.
    std::function<void(const TVClass_GrfExpGroup&)> walk = [&](const TVClass_GrfExpGroup& AGroup) {
      for (qint32 i = 0; i < AGroup.Elements()->Count(); ++i) {
        const TV_Vardok* item = AGroup.Elements()->CollectionItemClass(i);
        if (const auto* g = dynamic_cast<const TVClass_GrfExpGroup*>(item)) walk(*g);
        if (const auto* t = dynamic_cast<const TVClass_GrfExpText*>(item)) {
          // The points are flattened into one list, x at index 0 and y at index 1 for the first
          // point.
          const auto& v = t->GrfExpBaseInfo()->Points()->Values();
          out.append({t->Text(), std::vector<qint32>(v.begin(), v.end())});
        }
      }
    };
    walk(*root);
    return out;
  }
  TVClass_DataSeqSerie* Serie() const { return Element->Series()->Serie(0); }
  TVClass_Line* Curve() const { return Serie()->Graphic()->Curve()->SignOutLine()->GetOutLine(); }
  // The draw type is set before the pictures are created and the layout is calculated from them.
  // Success is not checked here, so each test looks at CalcOK itself.
  void Calculate(TDataSeqDrawType AType) {
    Serie()->Graphic()->SetDrawType(AType);
    Element->CreateElementPictures();
    Element->CalcDraw();
  }
  // The world system comes from the caller, so the same method serves a plain pixel image and the
  // image and PDF targets of the reference comparison.
  void Draw(TVDeviceContext& DC, const TWO_System& World) {
    TVL_DrawOptions o;
    InitDrawOptions(1, o);
    o.OutDest = VLDT_Printer;
    o.ClipRect = RectLTRB(0, 0, 1100, 1600);
    Element->DrawToDevice(&DC, nullptr, World, o);
  }

  // The folder is deleted with the fixture object, which happens after TearDown, so it outlasts
  // the registries created in it.
  QTemporaryDir Dir;
};

TEST_F(DrawDataSequenceRender, ALinearProbingDrawsItsCurveWhereTheAxisPlacesItsValues) {
  Calculate(dsqdt_Curve);
  ASSERT_TRUE(Element->CalcOK) << int(Element->CalcError);
  ASSERT_EQ(Element->PictCount(), 11);
  // The frame learnt that its master changed.
  ASSERT_FALSE(Frame->Updates.empty());
  EXPECT_EQ(Frame->Updates.back().first, Element);
  EXPECT_EQ(Frame->Updates.back().second, VLPU_Master);
  // One world unit a pixel.
  TVImageDeviceContext dc(1100, 1600);
  const TWO_System world(0, 0, 1100, 1600, 0, 0, 1100, 1600, false, UnFit);
  Draw(dc, world);
  const QImage image = dc.TakeImage();
  KeepRender(image, "data_sequence_linear_curve");
  const TVClass_GraphicBasic* b = Element->Basic();
  const qint32 left = b->BeginPX() + Element->WertWide;
  const qint32 right = b->XPos() + Element->InnerRight;
  // World depth per drawing unit, hence a divisor below: at 1:100 a metre takes 100 units.
  const double scale = Frame->Scale->GetGraphicOutScaleUCS(S("m"));
  const TVClass_ValueAxisParams* axis = Element->SOParams()->ParameterAchse()->Skala();
  const double hs = axis->GetOutHorScale(0, 100, right - left);
  // Thresholds instead of an exact colour, so that blended edge pixels of the line still count.
  auto green = [&](qint32 x, qint32 y) {
    const QRgb p = image.pixel(x, y);
    return qGreen(p) > 120 && qRed(p) < 90 && qBlue(p) < 90;
  };
  for (qint32 d = 1; d <= 9; ++d) {
    const qint32 y = b->BeginPY() + qRound(d / scale);
    // UserRange is a flag used as a factor: when it is off the axis start counts as 0, otherwise
    // UserVon is subtracted. At 3 m the value is 30, so x lies 30 / hs right of the column's left
    // edge.
    const qint32 x = left + qRound((d * 10 - axis->UserVon() * axis->UserRange()) / hs);
    // Starts far above the tolerance, so a row without any green pixel fails too.
    qint32 nearest = 1000;
    for (qint32 px = left; px <= right; ++px)
      if (green(px, y)) nearest = std::min(nearest, std::abs(px - x));
    EXPECT_LE(nearest, 2) << "at " << d << " m, expected x " << x;
  }
}

TEST_F(DrawDataSequenceRender, CurveBarTableAndSymbolFixturesMatchTheirReferences) {
  TVClass_DataSeqGraphic* g = Serie()->Graphic();
  TVClass_SingleSymbol* defs = g->Symbol()->Symbol()->GetSymbolDefs();
  defs->SetSymbTab(S("VARDDEF"));
  defs->SetIndex(2);
  g->Symbol()->SetXWide(40);
  g->Symbol()->SetYWide(40);
  g->Tabelle()->SetTextOffsetX(70);
  const struct {
    TDataSeqDrawType Type;
    const char* Name;
    bool Values;
    bool Peaks;
  } cases[] = {
      {dsqdt_Curve, "data_sequence_curve", false, false},
      {dsqdt_Curve, "data_sequence_curve_peaks", false, true},
      {dsqdt_bar, "data_sequence_bar", true, false},
      {dsqdt_table, "data_sequence_table", true, false},
      {dsqdt_symbols, "data_sequence_symbols", true, false},
  };
  TVClass_ValueAxisParams* axis = Element->SOParams()->ParameterAchse()->Skala();
  for (const auto& c : cases) {
    // Both flags are set on every pass because the cases share one element, and a setting left
    // from the previous case would change the next picture.
    g->Tabelle()->SetDrawValues(c.Values);
    g->Ausreisser()->SetDrawValues(c.Peaks);
    // Peaks are the values beyond a user range that ends at 60.
    axis->SetUserRange(c.Peaks);
    // The limits are written in every case but matter only where the user range is on. There the
    // rows at 7 to 10 m, with 70 to 100, lie beyond 60 and become peaks.
    axis->SetUserVon(0);
    axis->SetUserBis(60);
    Element->ParamAxisChange();
    Calculate(c.Type);
    ASSERT_TRUE(Element->CalcOK) << c.Name;
    // A mismatch lets the remaining cases run, while a failed calculation above ends the test.
    EXPECT_TRUE(MatchesReferenceOnImageAndPdf(
        QSize(1100, 1600), [&](TVDeviceContext& DC, const TWO_System& World) { Draw(DC, World); }, c.Name, 0.002))
        << c.Name;
  }
}

TEST_F(DrawDataSequenceRender, InterpretedTableValuesPrintTheirMeaning) {
  // One row for each rule: two special codes, a zero, a negative value that prints as "<5", and an
  // ordinary number that stays as it is.
  Sequence({{1, S("-88")}, {2, S("-99")}, {3, S("0")}, {4, S("-5")}, {5, S("12.5")}});
  TVClass_DataSeqTable* table = Serie()->Graphic()->Tabelle();
  table->SetDrawValues(true);
  table->SetInterpretValues(true);
  table->SetUseNullValues(true);
  Calculate(dsqdt_table);
  ASSERT_TRUE(Element->CalcOK);
  // The caption is exported as a text as well, so it is filtered out to leave the table values in
  // row order.
  auto texts = [&] {
    QStringList t;
    for (const auto& [text, points] : ExportedTexts())
      if (text != Serie()->UserCaption()) t << text;
    return t;
  };
  EXPECT_EQ(texts(), (QStringList{S("n.t."), S("n.f."), S("n.i."), S("<5"), S("12.5")}));
  // Without null values a zero prints nothing; without interpretation the texts stay.
  // The table texts of a page are kept until a change asks for a redraw.
  table->SetUseNullValues(false);
  Element->PropertyChangeRedraw();
  EXPECT_EQ(texts(), (QStringList{S("n.t."), S("n.f."), S("<5"), S("12.5")}));
  table->SetInterpretValues(false);
  table->SetUseNullValues(true);
  Element->PropertyChangeRedraw();
  // With interpretation off the null-value switch lets the zero through as a plain "0", and the
  // codes print as stored.
  EXPECT_EQ(texts(), (QStringList{S("-88"), S("-99"), S("0"), S("-5"), S("12.5")}));
}

TEST_F(DrawDataSequenceRender, PeakValuesCloserThanATextHeightStackDownwards) {
  // Against the axis end of 100 set below, four values are peaks, while 10 and 20 stay inside. The
  // peaks at 5, 5.05 and 5.1 m are only 5 units apart at 1:100.
  Sequence({{1, S("10")}, {5, S("200")}, {5.05, S("300")}, {5.1, S("400")}, {8, S("500")}, {9, S("20")}});
  Serie()->Graphic()->Ausreisser()->SetDrawValues(true);
  TVClass_ValueAxisParams* axis = Element->SOParams()->ParameterAchse()->Skala();
  axis->SetUserRange(true);
  axis->SetUserVon(0);
  axis->SetUserBis(100);
  Element->ParamAxisChange();
  Calculate(dsqdt_Curve);
  ASSERT_TRUE(Element->CalcOK);
  std::vector<std::pair<QString, qint32>> peaks;
  // Peak texts are recognised by their place right of the value column. The size check comes first
  // in the condition because both coordinates are read afterwards.
  for (const auto& [text, points] : ExportedTexts())
    if (text != Serie()->UserCaption() && points.size() >= 2 && points[0] > Element->Basic()->XPos() + Element->InnerRight)
      peaks.emplace_back(text, points[1]);
  // Must stop the test on failure, since the lines below index up to the fourth peak.
  ASSERT_EQ(peaks.size(), 4u);
  EXPECT_EQ(peaks[0].first, S("200"));
  EXPECT_EQ(peaks[3].first, S("500"));
  const qint32 step = peaks[1].second - peaks[0].second;
  EXPECT_GT(step, 10) << "a text height, more than the 5 units the depths are apart";
  // An equal step shows that the third text is stacked under the shifted second one, not placed
  // from its own depth.
  EXPECT_EQ(peaks[2].second - peaks[1].second, step);
  // The peak three metres further down keeps its own place.
  const double scale = Frame->Scale->GetGraphicOutScaleUCS(S("m"));
  // From 5 m to 8 m is 3 m, or 300 units at 1:100, so the stacking above has not pushed this text.
  EXPECT_EQ(peaks[3].second - peaks[0].second, qRound(3 / scale));
}

TEST_F(DrawDataSequenceRender, ACurveStartingBetweenTwoValuesBeginsAtThePageStartWithTheInterpolatedValue) {
  Frame->Scale->SetAutoRange(false);
  Frame->Scale->SetRangeFrom(2.5);
  Frame->Scale->SetRangeTo(10);
  // The axis keeps 0 .. 100, so the start value left of the page's smallest lies on it.
  TVClass_ValueAxisParams* axis = Element->SOParams()->ParameterAchse()->Skala();
  axis->SetUserRange(true);
  axis->SetUserVon(0);
  axis->SetUserBis(100);
  Element->ParamAxisChange();
  Calculate(dsqdt_Curve);
  ASSERT_TRUE(Element->CalcOK) << int(Element->CalcError);
  TVImageDeviceContext dc(1100, 1600);
  Draw(dc, TWO_System(0, 0, 1100, 1600, 0, 0, 1100, 1600, false, UnFit));
  const QImage image = dc.TakeImage();
  KeepRender(image, "data_sequence_page_start");
  const TVClass_GraphicBasic* b = Element->Basic();
  const qint32 left = b->BeginPX() + Element->WertWide;
  const qint32 right = b->XPos() + Element->InnerRight;
  const double hs =
      axis->GetOutHorScale(Element->Series()->MinSonValue, Element->Series()->MaxSonValue, right - left);
  // Between 20 at 2 m and 30 at 3 m the page start at 2.5 m has 25.
  const qint32 expected = left + qRound(25 / hs);
  // One row below the page start is 0.01 m deeper, where the curve has 25.1 instead of 25, a
  // difference too small to matter here.
  const qint32 y = b->BeginPY() + 1;
  qint32 nearest = 1000;
  for (qint32 x = left; x <= right; ++x) {
    const QRgb p = image.pixel(x, y);
    if (qGreen(p) > 120 && qRed(p) < 90 && qBlue(p) < 90) nearest = std::min(nearest, std::abs(x - expected));
  }
  // A curve that began only at the stored 3 m row would leave this pixel row without green, and
  // nearest would stay at 1000.
  EXPECT_LE(nearest, 2) << "expected x " << expected;
}

}  // namespace

int main(int argc, char** argv) { return RunGuiTests(argc, argv); }
