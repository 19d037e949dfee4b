// Sign outlines: their set-up, pen and brush on a context, the shapes painted or
// exported, arrow heads and the ground-water marks.

#include <gtest/gtest.h>

#include "export_fixture.h"
#include "drawing/graphic_symbol.h"
#include "drawing/palettes.h"
#include "drawing/sign_outline.h"
#include "core/vardok_error.h"
#include "framework/persistent/vardok_files.h"
#include "palette_fixture.h"

namespace {

// Draws sign outlines onto one of two targets and compares what arrives there with expected text.
// A test passes either a recording device context, which lists its calls as strings, or an export
// group, whose elements are read back as strings; the other pointer is nullptr. The recording
// tests also compare the context's pen, brush and colours before and after, because a draw call
// has to leave them as it found them. The remaining tests set fills directly or paste one outline
// into another, where the owner of the outline decides what is accepted.
class SignOutLines : public TWithGlobalPalettes {
 protected:
  // Handed to each draw call together with a factor of 1, so exported coordinates equal the ones
  // passed in: a rectangle 1,2,3,4 comes out as corners 1,2 3,2 3,4 1,4.
  const TWO_System page = TWO_System::CreatePage(2100, 2970);
  // Makes a new outline and a new group for each call, so a table case can't inherit a fill or an
  // element from the case before it. Both objects end with the call; just the strings survive, and
  // callbacks must not keep the references.
  static QStringList Export(const std::function<void(TVClass_SignOutLine&, TVClass_GrfExpGroup&)>& ADraw) {
    auto outline = TVClass_SignOutLine::CreateRoot();
    auto root = TVClass_GrfExpGroup::CreateRoot();
    ADraw(*outline, *root);
    return ExportedElements(*root);
  }
};

TEST_F(SignOutLines, SetUpOperationsGiveTheirFills) {
  auto s = TVClass_SignOutLine::CreateRoot();
  EXPECT_EQ(s->GetImageIndex(), 35);
  EXPECT_EQ(s->GetUserClassName(), GetMsgText(2494));
  EXPECT_EQ(s->GetClassChangeMsg(), 201);
  EXPECT_EQ(s->GetFrameClass(nullptr), TVClass_SignOutLine::StaticClass());

  // One call has to reach both halves of the object: the sign becomes a brush with the colour 255
  // on 16777215 (0xFFFFFF), and the outline takes 255 as well.
  s->SetSolidSingleColor(255);
  const TVClass_GraphicSign* sign = s->GetSign();
  EXPECT_EQ(sign->GetSignDefs()->GetSignType(), FTVL_Brush);
  EXPECT_EQ(sign->MainSignIndex(), 1);
  EXPECT_EQ(sign->GetSignDefs()->MainSign(1)->Intensity(), 1);
  EXPECT_TRUE(sign->GetColors()->UserDefined());
  EXPECT_EQ(sign->GetColors()->SignColor(), 255);
  EXPECT_EQ(sign->GetColors()->BackColor(), 16777215);
  EXPECT_EQ(s->GetOutLine()->Color(), 255);

  auto symbolFill = TVClass_SignOutLine::CreateRoot();
  // Transparency is switched off first, so the check for true below can pass only if
  // PrepareSymbolSignOutLine turns it on.
  symbolFill->GetSign()->GetColors()->SetTransparent(false);
  symbolFill->PrepareSymbolSignOutLine();
  EXPECT_EQ(symbolFill->GetSign()->MainSignIndex(), 1);
  EXPECT_TRUE(symbolFill->GetSign()->GetColors()->Transparent());
}

TEST_F(SignOutLines, InsideASymbolItIsTheSymbolsFillAndTakesOnlyBrushFills) {
  auto symbol = TVClass_GraphicSymbol::CreateRoot();
  // The pointer belongs to the symbol, so symbol has to stay alive for as long as s is used.
  TVClass_SignOutLine* s = symbol->GetSignOutLine();
  EXPECT_EQ(s->GetUserClassName(), GetMsgText(3102));
  EXPECT_EQ(s->GetFrameClass(nullptr), TVFrame_SymbolSignOutLine::StaticClass());

  auto vectorFill = TVClass_SignOutLine::CreateRoot();
  // The source differs from the target in both fill type and outline colour, which lets a single
  // paste show that the two parts are judged separately.
  vectorFill->GetSign()->SetVectorSign(QStringLiteral("VARDDEF"), 7, 255, 0xFF00, 0);
  vectorFill->GetOutLine()->SetColor(0xFF0000);
  s->ExecutePasteFromClipboard(vectorFill.get(), tclpo_PasteClass);
  EXPECT_EQ(s->GetSign()->GetSignDefs()->GetSignType(), FTVL_Brush) << "a vector fill is not taken";
  EXPECT_EQ(s->GetOutLine()->Color(), 0xFF0000) << "the outline always is";

  auto brushFill = TVClass_SignOutLine::CreateRoot();
  // Index 4 differs from the main sign 1 seen after the set-up operations, and the colour is new
  // too, so both checks below need a real transfer.
  brushFill->SetBrushSign(4, 0x00FF00);
  s->ExecutePasteFromClipboard(brushFill.get(), tclpo_PasteClass);
  EXPECT_EQ(s->GetSign()->MainSignIndex(), 4);
  EXPECT_EQ(s->GetSign()->GetColors()->SignColor(), 0x00FF00);

  // Elsewhere the whole outline is taken, and only by a plain paste of an outline.
  auto plain = TVClass_SignOutLine::CreateRoot();
  // The two refused pastes come first, while plain still has its initial brush fill; after the
  // accepted paste it is a vector sign and a refusal would no longer show. This one has the right
  // source but the wrong paste option, the next one the right option but a source of another
  // class.
  plain->ExecutePasteFromClipboard(vectorFill.get(), tclpo_ReplaceItems);
  EXPECT_EQ(plain->GetSign()->GetSignDefs()->GetSignType(), FTVL_Brush);
  // The temporary line lives until the end of the full statement, so the raw pointer stays valid
  // during the paste.
  plain->ExecutePasteFromClipboard(TVClass_Line::CreateRoot().get(), tclpo_PasteClass);
  EXPECT_EQ(plain->GetSign()->GetSignDefs()->GetSignType(), FTVL_Brush);
  plain->ExecutePasteFromClipboard(vectorFill.get(), tclpo_PasteClass);
  EXPECT_EQ(plain->GetSign()->GetSignDefs()->GetSignType(), FTVL_Vector);
  EXPECT_EQ(plain->GetSign()->MainSignIndex(), 7);
}

TEST_F(SignOutLines, DrawingSelectsPenAndBrushAndPutsBackTheOldOnes) {
  struct TCase {
    const char* Why;
    std::function<void(TVClass_SignOutLine&)> Setup;
    QStringList Expected;
  };
  // The rectangle 10,20,30,40 is recorded as 10,20,31,41 because GDI leaves out the right and
  // bottom edge, so one is added to each. A vector sign needs just a plain brush in its background
  // colour, 0x123456 = 1193046. A brush sign also sets background and text colour before selecting
  // its brush; afterwards the old brush goes back first, then the two colours.
  const QList<TCase> cases{
      {"a vector sign fills with its background",
       [](TVClass_SignOutLine& s) { s.GetSign()->SetVectorSign(QStringLiteral("VARDDEF"), 3, 0, 0x123456, 0); },
       {"SelectBrush 0,1193046,0", "Rectangle 10,20,31,41", "SelectBrush 0,16777215,0"}},
      {"a brush sign sets and restores the context's colours",
       [](TVClass_SignOutLine& s) { s.SetBrushSign(3, 0xFF); },
       {"SetBkColor 16777215", "SetTextColor 255", "SelectBrush 2,255,4", "Rectangle 10,20,31,41",
        "SelectBrush 0,16777215,0", "SetBkColor 16777215", "SetTextColor 0"}},
  };
  for (const TCase& c : cases) {
    auto s = TVClass_SignOutLine::CreateRoot();
    c.Setup(*s);
    TVRecordingDeviceContext dc;
    // Pen, brush and colours are noted before drawing, so the final comparison holds whatever the
    // context starts with.
    const TDCPen pen = dc.CurrentPen();
    const TDCBrush brush = dc.CurrentBrush();
    const quint32 bk = dc.GetBkColor(), text = dc.GetTextColor();
    s->DrawRectangle(&dc, nullptr, page, 1, 10, 20, 30, 40, false);
    QStringList calls = dc.Calls;
    // Guards first(), last() and the two removals below. A failed ASSERT leaves the whole test, so
    // later cases are then not run.
    ASSERT_GE(calls.size(), 3) << c.Why;
    // The pen encloses everything else: selected first, put back last. Both calls are cut off
    // before the comparison, so the tables hold only the brush, colour and shape calls.
    EXPECT_TRUE(calls.first().startsWith(QLatin1String("SelectPen"))) << c.Why;
    EXPECT_TRUE(calls.last().startsWith(QLatin1String("SelectPen"))) << c.Why;
    calls.removeFirst();
    calls.removeLast();
    EXPECT_EQ(calls.join(u'|'), c.Expected.join(u'|')) << c.Why;
    // The recorded calls show the order; these four checks show the state that results from it.
    EXPECT_EQ(dc.CurrentPen(), pen) << c.Why;
    EXPECT_EQ(dc.CurrentBrush(), brush) << c.Why;
    EXPECT_EQ(dc.GetBkColor(), bk) << c.Why;
    EXPECT_EQ(dc.GetTextColor(), text) << c.Why;
  }
}

TEST_F(SignOutLines, ABrushThatCannotBeMadeLeavesTheContextAsItWas) {
  // Read before the style is added, so it is the index the new style gets at the end of the
  // palette.
  const qint32 missing = GlobalBrushStylePalette->Count();
  GlobalBrushStylePalette->AddBrushStyle(QStringLiteral("Missing"), BS_PATTERN, 0, QStringLiteral("NoSuchPattern"));
  auto s = TVClass_SignOutLine::CreateRoot();
  s->SetBrushSign(missing, 0xFF);
  TVRecordingDeviceContext dc;
  const TDCPen pen = dc.CurrentPen();
  // The exception comes out of the middle of drawing, after SetBrushSign has accepted the index
  // without complaint. The pen and text colour must therefore be right on the error path too, and
  // no shape may have been painted.
  EXPECT_THROW(s->DrawRectangle(&dc, nullptr, page, 1, 10, 20, 30, 40, false), EVardokError);
  EXPECT_EQ(dc.CurrentPen(), pen);
  EXPECT_EQ(dc.GetTextColor(), 0u);
  EXPECT_FALSE(dc.Calls.join(u'|').contains(QLatin1String("Rectangle")));
}

TEST_F(SignOutLines, ShapesExportHatchesOnlyWhenForcedFilled) {
  struct TCase {
    const char* Why;
    std::function<void(TVClass_SignOutLine&, TV_Vardok*)> Draw;
    QStringList Expected;
  };
  // H is the hatch and C the contour; when filled, the hatch comes first with the same points, so
  // the contour lies on top. Exported rectangles keep 3,4 as their far corner, without the extra
  // one used on a context. The triangle's tip is at 50,50 with half width 10 and height 20, giving
  // 60,30 and 40,30; the half triangle replaces the last point by 50,30, straight above the tip.
  // An ellipse yields just E even when filled.
  const QList<TCase> cases{
      {"rectangle", [&](TVClass_SignOutLine& s, TV_Vardok* p) { s.DrawRectangle(nullptr, p, page, 1, 1, 2, 3, 4, false); },
       {"C 1,2,3,2,3,4,1,4"}},
      {"filled rectangle",
       [&](TVClass_SignOutLine& s, TV_Vardok* p) { s.DrawRectangle(nullptr, p, page, 1, 1, 2, 3, 4, true); },
       {"H 1,2,3,2,3,4,1,4", "C 1,2,3,2,3,4,1,4"}},
      {"triangle", [&](TVClass_SignOutLine& s, TV_Vardok* p) { s.DrawDreieck(nullptr, p, page, 1, 50, 50, 10, 20, 1, false); },
       {"C 50,50,60,30,40,30"}},
      {"filled half triangle",
       [&](TVClass_SignOutLine& s, TV_Vardok* p) { s.MakeHalfDreieck(nullptr, p, page, 1, 50, 50, 10, 20, true); },
       {"H 50,50,60,30,50,30", "C 50,50,60,30,50,30"}},
      {"an ellipse has no hatch",
       [&](TVClass_SignOutLine& s, TV_Vardok* p) { s.MakeEllipse(nullptr, p, page, 1, 0, 0, 10, 20, true); },
       {"E 0,0,10,20"}},
      {"a pie has no export element",
       [&](TVClass_SignOutLine& s, TV_Vardok* p) { s.DrawPie(nullptr, p, page, 1, 0, 0, 10, 10, 10, 5, 5, 0); }, {}},
  };
  for (const TCase& c : cases)
    EXPECT_EQ(Export([&](TVClass_SignOutLine& s, TVClass_GrfExpGroup& r) { c.Draw(s, &r); }), c.Expected) << c.Why;
}

TEST_F(SignOutLines, ArrowHeadsPointToTheirTip) {
  struct TCase {
    qint32 DrawTRC;
    bool ToDown, Unten;
    QStringList Expected;
  };
  const QList<TCase> cases{
      {0, true, false, {"O 85,70,100,100", "O 100,100,115,70"}},
      {0, false, false, {"O 85,100,100,70", "O 100,70,115,100"}},
      {24, true, true, {"O 90,100,100,115", "O 100,115,110,100"}},
      {4, false, true, {"O 90,115,100,100", "O 100,100,110,115"}},
  };
  for (const TCase& c : cases)
    EXPECT_EQ(Export([&](TVClass_SignOutLine& s, TVClass_GrfExpGroup& r) {
                s.DrawPfeil(nullptr, &r, page, 1, c.DrawTRC, 100, 100, c.ToDown, c.Unten);
              }),
              c.Expected)
        << c.DrawTRC << c.ToDown << c.Unten;
}

TEST_F(SignOutLines, GroundWaterMarksAreBuiltFromTheirParts) {
  struct TCase {
    const char* Why;
    // DrawTRC 2 selects the large form: the triangle is 20 high instead of 30, and the level line
    // runs from 470 to 530 instead of 485 to 515.
    qint32 DrawTRC, GWType;
    // Matters for type 13: outside a legend the mark moves 40 to the right, so its tip is at 540
    // and its text at 524; in a legend they stay at 500 and 484, and a level line from 445 to 485
    // is added.
    bool Legend;
    // Order counts as well as content, since later elements lie over earlier ones; type 19 exports
    // its open triangle, then the inner hatch and contour, then the level line.
    QStringList Expected;
  };
  // Water level point (500, 500).
  const QList<TCase> cases{
      {"type 0 large: H 20 and lines of half length 30, 18, 6", 2, 0, false,
       {"C 500,500,515,480,485,480", "O 470,500,530,500", "O 482,505,518,505", "O 494,510,506,510"}},
      {"type 0: a filled triangle on a bar", 0, 0, false,
       {"H 500,500,515,470,485,470", "C 500,500,515,470,485,470", "C 485,500,515,500,515,502,485,502"}},
      {"type 1 small: open triangle, water line, seepage", 4, 1, false,
       {"C 500,500,515,470,485,470", "O 485,500,515,500", "O 450,508,480,508", "O 454,515,476,515",
        "O 458,523,472,523", "O 462,530,468,530"}},
      {"type 2 not small: right-angled triangle, large sizes only for DrawTRC 2", 0, 2, false,
       {"C 500,500,515,470,485,470", "H 500,500,515,470,500,470", "C 500,500,515,470,500,470", "O 485,500,515,500"}},
      {"type 3 large: strokes up", 2, 3, false,
       {"C 500,500,515,480,485,480", "O 470,500,530,500", "O 482,505,518,505", "O 494,510,506,510",
        "O 470,510,470,535", "O 476,510,476,535", "O 473,500,467,515", "O 473,500,479,515"}},
      {"type 5: a vertical above the triangle", 0, 5, false, {"C 500,500,515,470,485,470", "O 500,470,500,455"}},
      {"type 8 draws nothing", 0, 8, true, {}},
      {"type 9 draws nothing", 2, 9, true, {}},
      {"type 10: an arrow pointing right", 0, 10, false,
       {"H 485,495,525,495,525,505,485,505", "C 485,495,525,495,525,505,485,505", "H 555,500,525,485,525,515",
        "C 555,500,525,485,525,515"}},
      {"type 11 in a legend: an arrow head onto the level", 0, 11, true,
       {"O 485,470,500,500", "O 500,500,515,470", "O 485,500,515,500"}},
      {"type 13 not small: 40 to the right, text at SX + 24", 0, 13, false,
       {"C 540,500,555,470,525,470", "O 525,500,555,500", "O 490,508,520,508", "O 494,515,516,515",
        "O 498,523,512,523", "O 502,530,508,530", "T BW@524,510"}},
      {"type 13 in a legend: not shifted, seepage with its level line", 0, 13, true,
       {"C 500,500,515,470,485,470", "O 485,500,515,500", "O 445,500,485,500", "O 450,508,480,508",
        "O 454,515,476,515", "O 458,523,472,523", "O 462,530,468,530", "T BW@484,510"}},
      {"type 16: five lines narrowing downwards", 0, 16, false,
       {"O 485,500,515,500", "O 488,508,512,508", "O 491,515,509,515", "O 494,523,506,523", "O 497,530,503,530"}},
      {"type 18: the upward zig-zag mirrored", 0, 18, false,
       {"O 515,500,485,500", "O 485,500,512,508", "O 512,508,491,508", "O 491,508,506,518", "O 506,518,504,511",
        "O 506,518,500,520"}},
      {"type 19: a small filled triangle inside", 0, 19, false,
       {"C 500,500,515,470,485,470", "H 500,500,507,485,493,485", "C 500,500,507,485,493,485", "O 485,500,515,500"}},
      {"an unknown type draws nothing", 0, 25, false, {}},
  };
  for (const TCase& c : cases)
    EXPECT_EQ(Export([&](TVClass_SignOutLine& s, TVClass_GrfExpGroup& r) {
                s.DrawGW(nullptr, &r, page, 1, c.DrawTRC, c.GWType, 500, 500, c.Legend);
              }),
              c.Expected)
        << c.Why;
}

TEST_F(SignOutLines, GroundWaterMarksOnAContextKeepItsObjects) {
  auto s = TVClass_SignOutLine::CreateRoot();
  TVRecordingDeviceContext dc;
  s->DrawGW(&dc, nullptr, page, 1, 0, 8, 500, 500, true);
  EXPECT_TRUE(dc.Calls.isEmpty()) << "types 8 and 9 select nothing";
  const TDCPen pen = dc.CurrentPen();
  const TDCBrush brush = dc.CurrentBrush();
  // The outline and the context are shared by all three types, so a pen, brush or line style left
  // behind by one would carry over into the next.
  for (qint32 type : {7, 14, 30}) {
    // Cleared for each type so that first() below is this type's own first call.
    dc.Calls.clear();
    s->DrawGW(&dc, nullptr, page, 1, 4, type, 500, 500, true);
    EXPECT_EQ(dc.CurrentPen(), pen) << type;
    EXPECT_EQ(dc.CurrentBrush(), brush) << type;
    EXPECT_EQ(s->GetOutLine()->Style(), 1) << "the dotted part's style is put back";
    EXPECT_TRUE(dc.Calls.first().startsWith(QLatin1String("SelectPen"))) << type;
  }
}

}  // namespace
