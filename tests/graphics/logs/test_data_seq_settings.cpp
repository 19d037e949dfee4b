// The settings tree of a data-sequence graphic and the presentation of its series:
// defaults, the rules applied after loading, the label sides, the clipboard of the
// font-taking classes and the small tests of a presentation.

#include <gtest/gtest.h>

#include "graphics/logs/elements/data_sequence_settings.h"
#include "framework/persistent/class_registry.h"
#include "framework/persistent/message_tables.h"
#include "framework/persistent/vardok_files.h"
#include "framework/persistent/vardok_stream.h"

namespace {

// The registry, class tables and message texts are filled once, before the first test of the suite
// runs, because the trees are created from registered classes and several checks compare names
// with GetMsgText. No test depends on the tree of another: each creates its own roots and owns
// them through unique_ptr.
class DataSeqSettings : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    InitVardokClassRegistry();
    RegisterAllVardokClassTables();
    LoadMessageTables();
  }
  // The tree written to the binary stream and read into a new root.
  static std::unique_ptr<TVClass_DataSeq> Reloaded(TVClass_DataSeq& ATree) {
    TVardokStream s;
    ATree.SaveVardokClassToStream(s);
    // Saving leaves the stream at its end. Without going back to 0, the load would start behind
    // the data just written.
    s.SetPosition(0);
    // The target is a separate root, so a changed value can reach it only through the stream, and
    // a rule applied during loading shows up as a difference from the tree that was saved.
    auto back = TVClass_DataSeq::CreateRoot();
    back->LoadVardokClassFromStream(s);
    return back;
  }
};

TEST_F(DataSeqSettings, NewTreeHasItsDefaults) {
  auto t = TVClass_DataSeq::CreateRoot();
  const TVClass_DataSeqSeriesOptions* o = t->DrawSeries()->SeriesOptions();
  EXPECT_FALSE(o->ArangeHorizontal());
  EXPECT_TRUE(o->DrawEmptySeries());
  EXPECT_TRUE(o->AutoHorizontalWide());
  EXPECT_EQ(o->UserHorizontalWide(), 400);
  EXPECT_TRUE(o->AutoHorizontalDistance());
  EXPECT_EQ(o->UserHorizontalDistance(), 100);
  EXPECT_EQ(t->DrawSeries()->SeriesExtOptions()->CutCurveDistance(), 1);
  EXPECT_EQ(t->Serien()->Count(), 1);

  const TVClass_ValueAxis* v = t->ParameterAchse();
  EXPECT_TRUE(v->UseMasterSkala());
  EXPECT_TRUE(v->AllowQuickConfig());
  EXPECT_EQ(v->Beschriftung()->AnzKomma(), 1);
  EXPECT_TRUE(v->Beschriftung()->DrawText());
  // Only the top-left main tick has a length, 10. The help tick and the opposite side start at 0.
  EXPECT_EQ(v->Darstellung()->TopLeft()->MainTick()->TickLength(), 10);
  EXPECT_EQ(v->Darstellung()->TopLeft()->HelpTick()->TickLength(), 0);
  EXPECT_EQ(v->Darstellung()->BottomRight()->MainTick()->TickLength(), 0);
  EXPECT_EQ(v->Darstellung()->TopLeft()->MainTick()->TickAnchor(), 6);
  EXPECT_TRUE(v->Darstellung()->TopLeft()->MainTick()->AutoLength());
  // DefaultLength is a member read beside the current TickLength. The three pairs must agree on a
  // new tree (10 and 10, 0 and 0, 0 and 0), so changing one of them means changing the other.
  EXPECT_EQ(v->Darstellung()->TopLeft()->MainTick()->DefaultLength, 10);
  EXPECT_EQ(v->Darstellung()->TopLeft()->HelpTick()->DefaultLength, 0);
  EXPECT_EQ(v->Darstellung()->BottomRight()->MainTick()->DefaultLength, 0);

  const TVClass_DepthAxis* d = t->TiefenAchse();
  EXPECT_EQ(d->Skala()->Step(), 1);
  EXPECT_EQ(d->Skala()->AnzahlHaupt(), 2);
  EXPECT_EQ(d->Beschriftung()->AnzKomma(), 1);
  EXPECT_EQ(d->Darstellung()->BottomRight()->HelpTick()->TickLength(), 0);
  EXPECT_EQ(d->Darstellung()->BottomRight()->HelpTick()->DefaultLength, 0);

  EXPECT_TRUE(t->Layout()->SeqCaption()->DrawCaption());
  EXPECT_EQ(t->Layout()->SeqCaption()->Schriftart()->TextAlign(), 6);
  EXPECT_FALSE(t->Layout()->Gitter()->Vordergrund());
  // ASSERT rather than EXPECT, because the next line dereferences the pointer and the test has to
  // stop here if it is null.
  ASSERT_NE(t->Layout()->Gitter()->GridHor(), nullptr);
  // The two grid directions share a class but carry different names. They are compared with the
  // message table, so the check does not depend on the wording of the texts.
  EXPECT_EQ(t->Layout()->Gitter()->GridHor()->GetUserClassName(), GetMsgText(3097));
  EXPECT_EQ(t->Layout()->Gitter()->GridVer()->GetUserClassName(), GetMsgText(3098));
}

// The alignment of axis labels does not survive a round trip: loading puts back 14 for the value
// axis and 10 for the depth axis, whatever was set before saving.
TEST_F(DataSeqSettings, LabelAlignmentsAreFixedWhenLoaded) {
  auto t = TVClass_DataSeq::CreateRoot();
  EXPECT_EQ(t->ParameterAchse()->Beschriftung()->Schriftart()->TextAlign(), 14);
  EXPECT_EQ(t->TiefenAchse()->Beschriftung()->Schriftart()->TextAlign(), 10);
  // 0 differs from both fixed values, so if it came through the stream unchanged the checks on the
  // reloaded tree would fail.
  t->ParameterAchse()->Beschriftung()->Schriftart()->SetTextAlign(0);
  t->TiefenAchse()->Beschriftung()->Schriftart()->SetTextAlign(0);
  auto back = Reloaded(*t);
  EXPECT_EQ(back->ParameterAchse()->Beschriftung()->Schriftart()->TextAlign(), 14);
  EXPECT_EQ(back->TiefenAchse()->Beschriftung()->Schriftart()->TextAlign(), 10);
}

// With the master scale on, loading copies the end value of the axis scale to the series; with it
// off, each series keeps its own. The copy is checked on the reloaded tree only, since the rule
// belongs to loading.
TEST_F(DataSeqSettings, MasterScaleReachesEverySeriesWhenLoaded) {
  for (const bool master : {true, false}) {
    auto t = TVClass_DataSeq::CreateRoot();
    // A new tree already holds one series, so the added one gets index 1.
    t->Serien()->AddSerie();
    t->ParameterAchse()->SetUseMasterSkala(master);
    t->ParameterAchse()->Skala()->SetUserBis(250);
    // Three different numbers show where a result came from: 250 is the axis, 7 the second series,
    // 100 the untouched first series. With the master scale on, the 7 has to give way to 250.
    t->Serien()->Serie(1)->ParamAxisSerie()->SetUserBis(7);
    auto back = Reloaded(*t);
    for (qint32 i = 0; i < 2; ++i)
      EXPECT_EQ(back->Serien()->Serie(i)->ParamAxisSerie()->UserBis(), master ? 250 : (i == 0 ? 100 : 7))
          << master << " series " << i;
  }
}

TEST_F(DataSeqSettings, LabelsPerSeriesFollowTheArrangement) {
  struct TCase {
    bool horizontal, master, eachSerie, want;
  };
  // The rows fit this reading: in a horizontal arrangement the answer is the opposite of the
  // master scale and the per-series switch does not count (row two has it on and still wants
  // false); otherwise the per-series switch decides.
  const TCase cases[] = {
      {true, false, false, true},   {true, true, true, false},   {false, true, true, true},
      {false, false, false, false},
  };
  for (const TCase& c : cases) {
    auto t = TVClass_DataSeq::CreateRoot();
    t->DrawSeries()->SeriesOptions()->SetArangeHorizontal(c.horizontal);
    t->DrawSeries()->SeriesOptions()->SetParameterAxisEachSerie(c.eachSerie);
    t->ParameterAchse()->SetUseMasterSkala(c.master);
    // The question goes to the label settings, while the answer depends on options held by the
    // series drawing and the axis. The label therefore has to find them through the tree it
    // belongs to.
    EXPECT_EQ(t->ParameterAchse()->Beschriftung()->SeparateAxisOnSeries(), c.want)
        << c.horizontal << c.master << c.eachSerie;
  }
  // A label created as its own root has no axis or series options above it. It must answer false
  // instead of following a missing parent.
  EXPECT_FALSE(TVClass_ValueAxisText::CreateRoot()->SeparateAxisOnSeries());
}

TEST_F(DataSeqSettings, PastedFontReplacesOnlyTheFont) {
  auto t = TVClass_DataSeq::CreateRoot();
  auto font = TVClass_Font::CreateRoot();
  font->SetFontName(QStringLiteral("Courier New"));
  // 14 and 900 are chosen to be recognisable: a target that takes over alignment or angle would
  // show these numbers.
  font->SetTextAlign(14);
  font->SetFontAngle(900);

  TVClass_DepthAxisText* text = t->TiefenAchse()->Beschriftung();
  TTV_ClipboardInfo info;
  text->GetClipboardInfo(TVClass_Font::StaticClass(), info);
  EXPECT_TRUE(info.ClipboardInfo.Contains(tclpo_PasteClass));
  EXPECT_EQ(info.ItemClassName, GetMsgText(1022));
  // A new tree has 1 here, so the 3 proves that pasting a font leaves the other label settings
  // alone.
  text->SetAnzKomma(3);
  // The paste gets a plain pointer and the test goes on owning the font, which is pasted again
  // into the heading below. The paste must not take ownership of it.
  text->ExecutePasteFromClipboard(font.get(), tclpo_PasteClass);
  EXPECT_EQ(text->Schriftart()->FontName(), QStringLiteral("Courier New"));
  // The depth label starts with alignment 10 and the font brings 14, yet the result is 0: this
  // class takes the font but clears its alignment and angle.
  EXPECT_EQ(text->Schriftart()->TextAlign(), 0);
  EXPECT_EQ(text->Schriftart()->FontAngle(), 0);
  EXPECT_EQ(text->AnzKomma(), 3);

  // The heading keeps the pasted alignment; another option pastes nothing.
  TVClass_DataSeqCaption* caption = t->Layout()->SeqCaption();
  // The option that pastes nothing has to be tried first. After the real paste the heading would
  // already carry the font name and the check would prove nothing.
  caption->ExecutePasteFromClipboard(font.get(), tclpo_CopyClass);
  EXPECT_NE(caption->Schriftart()->FontName(), QStringLiteral("Courier New"));
  caption->ExecutePasteFromClipboard(font.get(), tclpo_PasteClass);
  // The heading starts with alignment 6, so 14 can only come from the pasted font. Unlike the axis
  // label, it does not clear it.
  EXPECT_EQ(caption->Schriftart()->TextAlign(), 14);

  // A pasted peak-value setting replaces the whole setting.
  TVClass_DataSeqPeakValues* peaks = t->Serien()->Serie(0)->Graphic()->Ausreisser();
  auto other = TVClass_DataSeqPeakValues::CreateRoot();
  other->SetDrawValues(true);
  peaks->ExecutePasteFromClipboard(other.get(), tclpo_PasteClass);
  EXPECT_TRUE(peaks->DrawValues());
}

TEST_F(DataSeqSettings, SeriesPresentationDefaultsAndTests) {
  auto g = TVClass_DataSeqGraphic::CreateRoot();
  EXPECT_EQ(g->DrawType(), dsqdt_bar);
  EXPECT_EQ(g->AngleParam()->ZeroPosition(), 0);
  EXPECT_EQ(g->AngleParam()->Direction(), rot_positiv);
  const TVClass_DataSeqCurve* c = g->Curve();
  EXPECT_TRUE(c->CloseToAxis());
  EXPECT_EQ(c->CutCurveDistance(), 1);
  EXPECT_EQ(c->SignOutLine()->GetSign()->GetSignDefs()->GetSignType(), FTVL_Brush);
  EXPECT_EQ(c->SignOutLine()->GetSign()->GetSignDefs()->MainSign(1)->Index(), 17);
  EXPECT_TRUE(c->SignOutLine()->GetSign()->GetColors()->UserDefined());
  EXPECT_EQ(c->SignOutLine()->GetSign()->GetColors()->SignColor(), 0x00FFFF);
  EXPECT_EQ(c->CurveLegend()->ChartSerie(), 1);
  EXPECT_EQ(g->Tabelle()->Decimals(), 2);
  EXPECT_TRUE(g->Link()->DrawValues());

  struct TCase {
    TDataSeqDrawType type;
    bool miniTable, band;
    qint32 curveImage, tableImage;
  };
  // The mini table and the band are given for curve and bar only. The curve image changes for bar
  // alone, and the table image changes for the two types with symbols.
  const TCase cases[] = {
      {dsqdt_Curve, true, true, 65, 64},    {dsqdt_bar, true, true, 315, 64},
      {dsqdt_table, false, false, 65, 64},  {dsqdt_symbols, false, false, 65, 21},
      {dsqdt_CurveSymbols, false, false, 65, 21},
  };
  // Switched on once for all rows, so differences between them come from the draw type alone.
  g->Tabelle()->SetDrawValues(true);
  for (const TCase& k : cases) {
    // The same object passes through all types, so the answers must follow the current type and
    // not one remembered from the row before.
    g->SetDrawType(k.type);
    EXPECT_EQ(g->DrawMiniTable(), k.miniTable) << int(k.type);
    EXPECT_EQ(g->LinkAsBand(), k.band) << int(k.type);
    EXPECT_EQ(g->Curve()->GetImageIndex(), k.curveImage) << int(k.type);
    EXPECT_EQ(g->Tabelle()->GetImageIndex(), k.tableImage) << int(k.type);
  }

  TVClass_DataSeqLink* link = g->Link();
  EXPECT_FALSE(link->HasUseFullLink());
  link->SetUseLink(true);
  // A name of blanks counts as no name: switching the link on is not enough for a full link.
  link->ParamDef()->SetParamName(QStringLiteral("   "));
  EXPECT_FALSE(link->HasUseFullLink());
  link->ParamDef()->SetParamName(QStringLiteral("CPT2"));
  EXPECT_TRUE(link->HasUseFullLink());
  EXPECT_TRUE(link->ShowDifferenzValues());
  // The link is still complete here, so the false below comes from DrawValues alone. Showing
  // differences needs both.
  link->SetDrawValues(false);
  EXPECT_FALSE(link->ShowDifferenzValues());
}

// The curve settings are reached through Curve() but stored as SeriesExtOptions. Renaming the
// stored property would break the reading of JSON already saved.
TEST_F(DataSeqSettings, CurveIsPublishedUnderItsDeclaredName) {
  auto g = TVClass_DataSeqGraphic::CreateRoot();
  // 2.5 differs from the default of 1, so the last check passes only if the value was really read
  // back.
  g->Curve()->SetCutCurveDistance(2.5);
  const QString json = g->SaveToClassJSONString();
  EXPECT_TRUE(json.contains(QStringLiteral("\"SeriesExtOptions\""))) << json.toStdString();
  auto back = TVClass_DataSeqGraphic::CreateRoot();
  back->LoadFromClassJSONString(json);
  EXPECT_EQ(back->Curve()->CutCurveDistance(), 2.5);
}

TEST_F(DataSeqSettings, SignLibraryNamesGoToEveryFill) {
  auto t = TVClass_DataSeq::CreateRoot();
  t->Serien()->AddSerie();
  auto tab = [](TVClass_SignOutLine* AFill) { return AFill->GetSign()->GetSignDefs()->SignTab(); };
  // Only the first series gets a name of its own, which shows both that an empty argument keeps it
  // and that a given name overwrites it.
  t->Serien()->Serie(0)->Graphic()->Curve()->SignOutLine()->GetSign()->GetSignDefs()->SetSignTab(
      QStringLiteral("OWN"));
  // Without a name nothing is renamed (the libraries named stay to be loaded).
  t->LoadSgnSymTabs(QString());
  EXPECT_EQ(tab(t->Serien()->Serie(0)->Graphic()->Curve()->SignOutLine()), QStringLiteral("OWN"));
  t->LoadSgnSymTabs(QStringLiteral("ROCKS"));
  for (qint32 i = 0; i < 2; ++i)
    EXPECT_EQ(tab(t->Serien()->Serie(i)->Graphic()->Curve()->SignOutLine()), QStringLiteral("ROCKS")) << i;
  // The renaming covers the whole tree, including the background fill of the layout, and not just
  // the series.
  EXPECT_EQ(tab(t->Layout()->BackFill()), QStringLiteral("ROCKS"));
}

}  // namespace
