// What the columns beside a borehole log share, for every kind at once: the ident and
// help topics their basic settings get, their own settings at item 2, no pasting, the
// break-off rule, the frame object a data column draws and names, and the outline a
// follower shows while it is dragged.

#include <gtest/gtest.h>

#include <functional>

#include "graphics/logs/elements/draw_depth_scale.h"
#include "graphics/logs/elements/draw_ground_water.h"
#include "graphics/logs/elements/draw_samples.h"
#include "graphics/logs/elements/draw_symbol_log.h"
#include "graphics/logs/elements/draw_well.h"
#include "graphics/logs/elements/ground_water_settings.h"
#include "graphics/logs/elements/sample_settings.h"
#include "graphics/logs/elements/symbol_log_settings.h"
#include "graphics/logs/elements/well_settings.h"
#include "graphics/logs/pool_log_fixture.h"
#include "model/dictionaries/id_list.h"
#include "framework/persistent/vardok_files.h"
#include "support/gui_test_main.h"

namespace {

QString S(const char* AText) { return QString::fromUtf8(AText); }

using TSetNumber = std::function<void(TVClass_GraphicElementar*, quint16)>;

// The tests loop over rows of this type, so a further kind of column is covered by adding a row.
struct TColumnCase {
  const char* Name;
  TV_VardokClass Class;
  quint8 Ident;
  // The first topic belongs to the element, the second to its basic settings: ground water has 28
  // and 60.
  qint32 HelpClass, HelpBasic;
  const char* Settings;
  // Sets the frame object number of a data column; empty for a column without data.
  TSetNumber SetNumber;
};

const std::vector<TColumnCase>& Columns() {
  // The table is built at the first call and not at program start, so the StaticClass() calls in
  // it do not depend on the order in which static objects are initialised.
  static const std::vector<TColumnCase> cases{
      {"ground water", TVClass_DrawGWater::StaticClass(), VLOT_DrawGWater, 28, 60, "TVClass_GWater",
       [](TVClass_GraphicElementar* E, quint16 N) {
         // The cast is unchecked, so a setter may only be given an element made from the class of
         // its own row. The other setters rely on the same rule.
         static_cast<TVClass_DrawGWater*>(E)->GWaterParams()->GWaterDataSource()->SetMFrameObjIndex(N);
       }},
      {"symbol log", TVClass_DrawSymbolLog::StaticClass(), VLOT_DrawSymbolLog, 1314, 1316, "TVClass_SymbolLog",
       [](TVClass_GraphicElementar* E, quint16 N) {
         static_cast<TVClass_DrawSymbolLog*>(E)->SymbolLogParams()->SymbolLogDataSource()->SetMFrameObjIndex(N);
       }},
      {"samples", TVClass_DrawSamples::StaticClass(), VLOT_DrawSamples, 1155, 1157, "TVClass_Samples",
       [](TVClass_GraphicElementar* E, quint16 N) {
         // The way to the object number differs from kind to kind, which is why the row carries a
         // function instead of a common call.
         static_cast<TVClass_DrawSamples*>(E)->SampleParams()->SampleSourceOptions()->SetMFrameObjIndex(N);
       }},
      {"well", TVClass_DrawWell::StaticClass(), VLOT_DrawWell, 1327, 1328, "TVClass_Well",
       [](TVClass_GraphicElementar* E, quint16 N) {
         static_cast<TVClass_DrawWell*>(E)->WellParams()->WellSourceOptions()->SetMFrameObjIndex(N);
       }},
      {"depth scale", TVClass_DrawDepthScale::StaticClass(), VLOT_DrawDepthScale, 39, 61, "TVClass_DepthScale", {}},
  };
  return cases;
}

class LogColumns : public PoolBoreholeLog {
 protected:
  // Gives null when the class is unknown as a graphic element, so callers assert on the result.
  // The new element stays in the frame, and the columns of earlier rows are still there when the
  // next one is added.
  TVClass_GraphicElementar* Add(TV_VardokClass AClass) {
    return dynamic_cast<TVClass_GraphicElementar*>(Frame->GetGroupObjects()->AddClassToCollection(AClass->ClassID));
  }
};

TEST_F(LogColumns, EveryKindGetsItsIdentHelpTopicsAndSettings) {
  for (const TColumnCase& c : Columns()) {
    // Puts the row's name into failure messages. A failed ASSERT ends the whole test including the
    // remaining rows, while a failed EXPECT lets them run.
    SCOPED_TRACE(c.Name);
    TVClass_GraphicElementar* e = Add(c.Class);
    ASSERT_NE(e, nullptr);
    // Stored forms know the kind as a child of the element base.
    EXPECT_EQ(c.Class->Parent, TVClass_GraphicElementar::StaticClass());
    ASSERT_NE(e->Basic(), nullptr);
    EXPECT_EQ(e->Basic()->Ident(), c.Ident);
    EXPECT_EQ(e->HelpClassID(), c.HelpClass);
    EXPECT_EQ(e->Basic()->HelpClassID(), c.HelpBasic);
    // The cast gives null both for an empty item and for one of another type, so the single check
    // below covers the two cases.
    const auto* settings = dynamic_cast<const TV_Vardok*>(e->GetObject(2));
    ASSERT_NE(settings, nullptr);
    EXPECT_EQ(settings->ClassType()->Name(), S(c.Settings));
  }
}

TEST_F(LogColumns, NothingMayBePastedAndOnlyACalculatedColumnStaysInABreakOff) {
  for (const TColumnCase& c : Columns()) {
    SCOPED_TRACE(c.Name);
    TVClass_GraphicElementar* e = Add(c.Class);
    ASSERT_NE(e, nullptr);
    TTV_ClipboardInfo info;
    // The fields are filled beforehand, so the zeros and the empty name expected below prove that
    // the call cleared them.
    info.ClassChangeMsg = 7;
    info.ItemsChangeMsg = 8;
    info.ItemClassName = S("TVClass_GraphicBasic");
    e->GetClipboardInfo(TVClass_GraphicBasic::StaticClass(), info);
    EXPECT_EQ(info.ClassChangeMsg, 0);
    EXPECT_EQ(info.ItemsChangeMsg, 0);
    EXPECT_TRUE(info.ItemClassName.isEmpty());
    for (const bool calculated : {false, true}) {
      // The flag is set by hand without calculating anything: the answer has to follow CalcOK
      // alone.
      e->CalcOK = calculated;
      EXPECT_EQ(e->KeepInSectionBreakOff(), calculated);
    }
  }
}

TEST_F(LogColumns, ADataColumnDrawsAndNamesTheFrameObjectItsSettingsChoose) {
  // Only with this ident does a column report the object number it uses; the next test leaves the
  // frame's ident alone and gets an empty list.
  Frame->Basic()->SetIdent(VLOT_MObjectFrame);
  struct TNumberCase {
    quint16 Number;
    bool Bound;  // the frame holds one object: only number 1 reaches it
  };
  // Numbers count from 1, so 1 is the first entry of the frame's objects and 2 lies past the end,
  // which must give null.
  const TNumberCase numbers[] = {{1, true}, {2, false}};
  for (const TColumnCase& c : Columns()) {
    if (!c.SetNumber) continue;
    SCOPED_TRACE(c.Name);
    TVClass_GraphicElementar* e = Add(c.Class);
    ASSERT_NE(e, nullptr);
    for (const TNumberCase& n : numbers) {
      c.SetNumber(e, n.Number);
      EXPECT_EQ(e->DATA_GetObject(0), n.Bound ? Loaded : nullptr) << n.Number;
      // Leaving out the argument means the same as passing 0.
      EXPECT_EQ(e->DATA_GetObject(), e->DATA_GetObject(0));
      // The returned owner keeps the list alive; the typed pointer below only borrows it. A new
      // list for each number keeps earlier entries out of the count.
      auto ids = TV_Vardok::CreateLocal(TVClass_IDList::StaticClass());
      auto* list = static_cast<TVClass_IDList*>(ids.get());
      e->MFrameGetUsedObjects(list);
      // The second call must not add the number again, so the count stays 1.
      e->MFrameGetUsedObjects(list);
      ASSERT_EQ(list->Count(), 1) << n.Number;
      // The column reports the number from its settings even when no object stands behind it, as
      // with 2.
      EXPECT_EQ(list->GetID(0), n.Number);
    }
  }
}

TEST_F(LogColumns, OutsideAMultiObjectFrameAColumnNamesNoObject) {
  for (const TColumnCase& c : Columns()) {
    if (!c.SetNumber) continue;
    SCOPED_TRACE(c.Name);
    TVClass_GraphicElementar* e = Add(c.Class);
    ASSERT_NE(e, nullptr);
    c.SetNumber(e, 1);
    // The number still reaches the object here; only the reporting of used numbers is tied to the
    // multi-object frame.
    EXPECT_EQ(e->DATA_GetObject(0), Loaded);
    auto ids = TV_Vardok::CreateLocal(TVClass_IDList::StaticClass());
    auto* list = static_cast<TVClass_IDList*>(ids.get());
    e->MFrameGetUsedObjects(list);
    EXPECT_EQ(list->Count(), 0);
  }
}

TEST_F(LogColumns, AFollowerDraggedWithoutACornerShowsItsOwnOutlineMoved) {
  // The box (1300, 100) 90 x 31 moved by (10, 20); thirds and halves of the height are
  // whole units.
  const struct {
    TV_VardokClass Class;
    // Left is 1300 + 10 = 1310, right 1400, top 100 + 20 = 120 and bottom 151. A third of 31
    // counts as 10 whole units, giving 130 and 140, and half counts as 15, giving 135. The
    // ellipse's right and bottom values are one further, 1401 and 141.
    QStringList Calls;
  } cases[] = {
      {TVClass_DrawGWater::StaticClass(),
       {S("MoveTo 1310,120"), S("LineTo 1400,120"), S("MoveTo 1310,151"), S("LineTo 1400,151"),
        S("MoveTo 1310,130"), S("LineTo 1400,130"), S("MoveTo 1310,130"), S("LineTo 1355,140"),
        S("MoveTo 1400,130"), S("LineTo 1355,140")}},
      {TVClass_DrawSymbolLog::StaticClass(),
       {S("MoveTo 1310,120"), S("LineTo 1400,120"), S("MoveTo 1310,151"), S("LineTo 1400,151"),
             S("Ellipse 1310,130,1401,141")}},
      {TVClass_DrawDepthScale::StaticClass(),
       {S("MoveTo 1310,120"), S("LineTo 1310,151"), S("MoveTo 1310,120"), S("LineTo 1400,120"),
        S("MoveTo 1310,151"), S("LineTo 1400,151"), S("MoveTo 1310,135"), S("LineTo 1400,135")}},
  };
  const TWO_System world = TWO_System::CreatePage(2100, 2970);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Class->Name().toStdString());
    TVClass_GraphicElementar* e = Add(c.Class);
    ASSERT_NE(e, nullptr);
    // Position and size are all the outline needs; the element is not calculated in this test.
    e->Basic()->SetXPos(1300);
    e->Basic()->SetYPos(100);
    e->Basic()->SetXWide(90);
    e->Basic()->SetYWide(31);
    TVRecordingDeviceContext dc;
    // Corner 0 means the whole element is moved; the last two values are the shift in x and y.
    e->DrawFaks(&dc, 0, world, 0, 10, 20);
    // Joining the calls compares their order and number as well, and a failure prints both
    // sequences as readable text.
    EXPECT_EQ(dc.Calls.join(u'|').toStdString(), c.Calls.join(u'|').toStdString());
    // A corner drag is the element's rubber band, not the column's outline.
    TVRecordingDeviceContext corner;
    e->DrawFaks(&corner, 0, world, 1, 10, 20);
    EXPECT_NE(corner.Calls, dc.Calls);
    // Without a device nothing is drawn and nothing fails.
    e->DrawFaks(nullptr, 0, world, 0, 10, 20);
  }
}

}  // namespace

int main(int argc, char** argv) { return RunGuiTests(argc, argv); }
