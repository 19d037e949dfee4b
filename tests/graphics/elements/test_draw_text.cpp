// The text element: its output text and the screen-only placeholder, measuring with
// the anchor kept by the alignment, the writing point in the page's position record,
// drawing on a device and into export elements with background and border, the
// direct output other elements place strings with, the portal HTML block, its names,
// quick-view handling, the graphic's factory and its stored form.

#include <gtest/gtest.h>

#include <QRegularExpression>
#include <functional>

#include "framework/classes/vardok_rtf.h"
#include "core/messages.h"
#include "element_fixtures.h"
#include "graphics/document/graphic_page.h"
#include "graphics/elements/draw_text.h"
#include "graphics/elements/quick_view_text_settings.h"
#include "graphics/elements/text_params.h"
#include "drawing/device_context.h"
#include "drawing/export_fixture.h"
#include "drawing/font.h"
#include "drawing/grf_export.h"
#include "drawing/line.h"
#include "drawing/palettes.h"
#include "drawing/world_system.h"
#include "framework/persistent/class_registry.h"
#include "framework/persistent/vardok_files.h"
#include "framework/persistent/vardok_stream.h"
#include "support/gui_test_main.h"

namespace {

class DrawText : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { InitElementTests(); }
  void SetUp() override {
    CreateGlobalPalettes();
    Graphic = TVClass_Graphic::CreateRoot();
    Font = TVClass_Font::CreateRoot();
    Font->SetFontSize(10);
  }
  void TearDown() override { FreeGlobalPalettes(); }

  // A text of the graphic's page, placed and measured by the graphic's factory.
  TVClass_DrawText* Add(const QString& AText, quint16 AAlign = 0, qint32 X = 500, qint32 Y = 400) {
    return Graphic->OBJECTS_AddText(Graphic->GetGraphicObjects(), X, Y, 1, AText, AAlign, Font.get());
  }
  // The element drawn for a destination on a recording context; the calls made.
  static QStringList Draw(TVClass_DrawText& AText, TVL_DestType ADest, TV_Vardok* AExport = nullptr) {
    TVRecordingDeviceContext dc;
    TVL_DrawOptions options;
    InitDrawOptions(1, options);
    options.OutDest = ADest;
    AText.DrawToDevice(&dc, AExport, World(), options);
    return dc.Calls;
  }
  static QStringList Texts(const QStringList& ACalls) { return ACalls.filter(QRegularExpression("^TextOut ")); }
  static TWO_System World() { return TWO_System::CreatePage(2100, 2970); }

  std::unique_ptr<TVClass_Graphic> Graphic;
  std::unique_ptr<TVClass_Font> Font;
};

}  // namespace

TEST_F(DrawText, TheOutputTextBreaksAtBackslashesAndShowsAPlaceholderForAnEmptyText) {
  const QString stored16 = QStringLiteral("C:") + QChar(16) + QStringLiteral("Daten") + QChar(17);
  const struct {
    const char* Name;
    QString Stored;
    bool AsRTF;
    QString Output;
    bool ScreenOnly, SingleLine;
  } cases[] = {
      {"plain", "Feinsand", false, "Feinsand", false, true},
      {"a backslash breaks the line", "a\\b", false, "a\rb", false, false},
      {"characters 16 and 17 are backslashes", stored16, false, "C:\\Daten\\", false, true},
      {"empty", "", false, "?", true, true},
      {"RTF", "{\\rtf1\\ansi Sand}", true, "please do not use RTF texts for web purpose", false, true},
      {"RTF without plain text", "{\\rtf1\\ansi }", true, "?", true, true},
  };
  for (const auto& c : cases) {
    TVClass_DrawText* t = Add(QStringLiteral("x"));
    t->TextParams()->SetAsRTF(c.AsRTF);
    t->TextParams()->SetText(c.Stored);
    t->CalcDraw();
    EXPECT_EQ(t->OutPutText, c.Output) << c.Name;
    EXPECT_EQ(t->OutScreenOnly, c.ScreenOnly) << c.Name;
    EXPECT_EQ(t->IstEinzeilig(), c.SingleLine) << c.Name;
    EXPECT_EQ(t->PORTAL_RenderText(), c.Output) << c.Name;
  }
  // The two lines are drawn one below the other.
  TVClass_DrawText* two = Add(QStringLiteral("a\\b"));
  const QStringList lines = Texts(Draw(*two, VLDT_Printer));
  ASSERT_EQ(lines.size(), 2);
  EXPECT_TRUE(lines[0].endsWith(QStringLiteral(" a")));
  EXPECT_TRUE(lines[1].endsWith(QStringLiteral(" b")));
}

TEST_F(DrawText, AnEmptyTextIsDrawnOnTheScreenOnly) {
  const struct {
    TVL_DestType Dest;
    bool Export, Drawn;
  } cases[] = {{VLDT_Screen, false, true},
               {VLDT_Printer, false, false},
               {VLDT_HTML, false, false},
               {VLDT_DXF, false, false},
               {VLDT_DXF, true, false}};
  for (const auto& c : cases) {
    TVClass_DrawText* t = Add(QString());
    t->CalcOK = true;
    auto root = TVClass_GrfExpGroup::CreateRoot();
    const QStringList calls = Draw(*t, c.Dest, c.Export ? root.get() : nullptr);
    const QStringList texts = Texts(calls);
    EXPECT_EQ(texts.size(), c.Drawn ? 1 : 0) << int(c.Dest);
    if (c.Drawn) {
      EXPECT_TRUE(texts[0].endsWith(QStringLiteral(" ?")));
      EXPECT_FALSE(t->CalcOK);
    }
    EXPECT_EQ(root->Elements()->Count(), 0);
    EXPECT_FALSE(t->KeepInSectionBreakOff() && c.Drawn);
  }
  // Once it has a text it is drawn everywhere and counts as calculated.
  TVClass_DrawText* t = Add(QString());
  t->TextParams()->SetText(QStringLiteral("Kies"));
  t->CalcDraw();
  EXPECT_EQ(Texts(Draw(*t, VLDT_Printer)).size(), 1);
  EXPECT_TRUE(t->CalcOK);
  EXPECT_TRUE(t->KeepInSectionBreakOff());
}

TEST_F(DrawText, AGrowingTextKeepsTheEdgeOrCentreItsAlignmentNames) {
  // What stays when the text gets longer: X or Y of the left/top edge (0), the right or
  // bottom edge (1) or the centre (2).
  const struct {
    const char* Name;
    quint16 Align, Angle;
    quint8 KeepX, KeepY;
  } cases[] = {
      {"left and top", TA_LEFT | TA_TOP, 0, 0, 0},
      {"right", TA_RIGHT, 0, 1, 0},
      {"centred", TA_CENTER, 0, 2, 0},
      {"right and bottom", TA_RIGHT | TA_BOTTOM, 0, 1, 1},
      {"oblique and centred", TA_CENTER, 450, 2, 0},
      {"vertical, left: the bottom edge", TA_LEFT, 900, 0, 1},
      {"vertical, centred", TA_CENTER, 900, 0, 2},
      {"vertical, left and bottom", TA_BOTTOM, 900, 1, 1},
      {"upside down, left", TA_LEFT, 1800, 1, 1},
      {"downwards, top and right", TA_RIGHT, 2700, 1, 1},
      {"downwards, centred on top", TA_CENTER, 2700, 1, 2},
  };
  for (const auto& c : cases) {
    Font->SetFontAngle(c.Angle);
    TVClass_DrawText* t = Add(QStringLiteral("Ton"), c.Align);
    const TVClass_GraphicBasic* b = t->Basic();
    const auto edge = [](quint8 AKeep, qint32 APos, qint32 AWide) {
      return AKeep == 0 ? APos : AKeep == 1 ? APos + AWide : APos + AWide / 2;
    };
    const qint32 x = edge(c.KeepX, b->XPos(), b->XWide()), y = edge(c.KeepY, b->YPos(), b->YWide());
    const qint32 w = b->XWide(), h = b->YWide();
    t->TextParams()->SetText(QStringLiteral("Ton, schluffig, stark sandig"));
    t->CalcDraw();
    EXPECT_GT(std::max(b->XWide() - w, b->YWide() - h), 100) << c.Name << ": the text grew";
    // Halves of odd sizes may move the centre by one unit.
    EXPECT_NEAR(edge(c.KeepX, b->XPos(), b->XWide()), x, c.KeepX == 2 ? 1 : 0) << c.Name;
    EXPECT_NEAR(edge(c.KeepY, b->YPos(), b->YWide()), y, c.KeepY == 2 ? 1 : 0) << c.Name;
  }
}

TEST_F(DrawText, SizesOfSingleAndMultiLineTexts) {
  // A single line measures its text; upright vertical texts exchange width and height.
  TVClass_DrawText* flat = Add(QStringLiteral("Geschiebemergel"));
  const qint32 w = flat->Basic()->XWide(), h = flat->Basic()->YWide();
  EXPECT_GT(w, h);
  EXPECT_EQ(flat->Basic()->MinXWide(), w);
  EXPECT_EQ(flat->Basic()->MinYWide(), h);
  Font->SetFontAngle(900);
  TVClass_DrawText* up = Add(QStringLiteral("Geschiebemergel"));
  EXPECT_EQ(up->Basic()->XWide(), h);
  EXPECT_EQ(up->Basic()->YWide(), w);
  // An oblique one takes the rectangle around its turned box.
  Font->SetFontAngle(450);
  TVClass_DrawText* oblique = Add(QStringLiteral("Geschiebemergel"));
  EXPECT_FALSE(oblique->UseRectangleExtension());
  // Each half of the turned box is cut toward zero.
  EXPECT_NEAR(oblique->Basic()->XWide(), (w + h + 6) * 0.7071, 5);
  Font->SetFontAngle(0);

  // Without word break a multi-line text is as wide as its widest line.
  TVClass_DrawText* lines = Add(QStringLiteral("Ton\\Geschiebemergel\\Kies"));
  EXPECT_EQ(lines->Basic()->XWide(), w);
  EXPECT_GT(lines->Basic()->YWide(), 2 * h);
  EXPECT_EQ(lines->Basic()->MinXWide(), w);
  // With word break at angle 0 it keeps its width, breaks within it and may shrink to 10.
  TVClass_DrawText* wrapped = Add(QStringLiteral("Ton Geschiebemergel Kies"));
  wrapped->TextParams()->SetWordBreak(true);
  wrapped->Basic()->SetXWide(w + 20);
  wrapped->CalcDraw();
  EXPECT_EQ(wrapped->Basic()->XWide(), w + 20);
  EXPECT_GT(wrapped->Basic()->YWide(), 2 * h);
  EXPECT_EQ(wrapped->Basic()->MinXWide(), 10);
  EXPECT_TRUE(wrapped->Basic()->Style() & GBS_ScaleH);
  EXPECT_FALSE(wrapped->Basic()->Style() & GBS_ScaleV);
  // A turned one wraps at WordBreakBy and is not scaled horizontally.
  Font->SetFontAngle(900);
  TVClass_DrawText* turned = Add(QStringLiteral("Ton Geschiebemergel Kies"));
  turned->TextParams()->SetWordBreak(true);
  turned->TextParams()->SetWordBreakBy(w + 20);
  turned->CalcDraw();
  EXPECT_FALSE(turned->Basic()->Style() & GBS_ScaleH);
  EXPECT_EQ(turned->Basic()->MinXWide(), turned->Basic()->XWide());
  EXPECT_NEAR(turned->Basic()->YWide(), w + 20 + 3, 2);
}

TEST_F(DrawText, TheWritingPointOfThePositionRecordFollowsTheAlignment) {
  IVardokGraphicPage* page = Graphic->GetGraphicPage();
  ASSERT_NE(page, nullptr);
  const struct {
    const char* Name;
    quint16 Align, Angle;
    // The offset of point 1 from (XPos, YPos) in halves of XWide and YWide.
    qint32 HalvesX, HalvesY;
  } cases[] = {
      {"left, top", TA_LEFT, 0, 0, 0},       {"right, bottom", TA_RIGHT | TA_BOTTOM, 0, 2, 2},
      {"centred", TA_CENTER, 0, 1, 0},       {"vertical, left", TA_LEFT, 900, 0, 2},
      {"vertical, centred", TA_CENTER, 900, 0, 1}, {"upside down, top left", TA_LEFT, 1800, 2, 2},
      {"downwards, top right", TA_RIGHT, 2700, 2, 2},
  };
  for (const auto& c : cases) {
    Font->SetFontAngle(c.Angle);
    TVClass_DrawText* t = Add(QStringLiteral("Schluff"), c.Align);
    const TVClass_GraphicBasic* b = t->Basic();
    t->SetPosPoint(1, 0, 0, 0);
    const TVL_ObjPKoord& p = page->ObjPosPoint();
    EXPECT_EQ(p.ObjPointX1, b->XPos() + c.HalvesX * b->XWide() / 2) << c.Name;
    EXPECT_EQ(p.ObjPointY1, b->YPos() + (c.HalvesY == 2 ? b->YWide() : c.HalvesY * (b->YWide() / 2))) << c.Name;
    EXPECT_EQ(p.ObjPointX2, b->XWide()) << c.Name;
    qint32 x = 0, y = 0;
    t->PosPoint2XY(p.ObjPointX1, p.ObjPointY1, x, y);
    EXPECT_EQ(x, b->XPos()) << c.Name;
    EXPECT_EQ(y, b->YPos()) << c.Name;
  }
  // The placeholders of a drag are drawn from the writing point back to the box.
  {
    Font->SetFontAngle(0);
    TVClass_DrawText* t = Add(QStringLiteral("Schluff"), TA_RIGHT | TA_BOTTOM);
    const TVClass_GraphicBasic* b = t->Basic();
    TVL_ObjPKoord& p = page->ObjPosPoint();
    p.OldNewPointX1 = 1000, p.OldNewPointY1 = 800, p.OldNewPointX2 = 100, p.OldNewPointY2 = 40;
    p.NewPointX1 = 1200, p.NewPointY1 = 900, p.NewPointX2 = 100, p.NewPointY2 = 40;
    const auto rect = [&](qint32 X, qint32 Y) {
      const qint32 l = X - b->XWide(), t = Y - b->YWide();
      return QStringLiteral("Rectangle %1,%2,%3,%4").arg(l).arg(t).arg(l + 101).arg(t + 41);
    };
    const struct {
      quint8 Status;
      QStringList Calls;
    } cases[] = {{0, {rect(1200, 900)}}, {1, {rect(1000, 800), rect(1200, 900)}}, {2, {rect(1000, 800)}}};
    for (const auto& c : cases) {
      p.ChangeStatus = c.Status;
      TVRecordingDeviceContext dc;
      t->DrawPositionFaks(&dc, World());
      EXPECT_EQ(dc.Calls.filter(QRegularExpression("^Rectangle ")), c.Calls) << int(c.Status);
    }
  }
  // Drawing writes the record only for its own time.
  Font->SetFontAngle(0);
  TVClass_DrawText* t = Add(QStringLiteral("Schluff"), TA_RIGHT);
  page->ObjPosPoint().ObjPointX1 = 77;
  const QStringList texts = Texts(Draw(*t, VLDT_Printer));
  ASSERT_EQ(texts.size(), 1);
  EXPECT_EQ(page->ObjPosPoint().ObjPointX1, 77);
  // A right-aligned line is written at its right edge.
  EXPECT_TRUE(texts[0].startsWith(QStringLiteral("TextOut %1,%2 ").arg(t->Basic()->XRight()).arg(t->Basic()->YPos())))
      << texts[0].toStdString();
}

TEST_F(DrawText, BackgroundAndBorderFrameTheTextWithItsMargins) {
  // On a grey page: a white opaque background is painted, a transparent text leaves the page.
  for (const bool transparent : {false, true}) {
    Font->SetTransparent(transparent);
    Font->SetBackColor(0xFFFFFF);
    TVClass_DrawText* t = Add(QStringLiteral("Auffüllung"), 0, 200, 200);
    t->GetTextO()->TextFrame()->SetMargins(30, 30, 30, 30);
    t->CalcDraw();
    const QRect frame = t->GetTextFrameRectangle();
    EXPECT_EQ(frame.left(), t->ExtR.left() - 30);
    EXPECT_EQ(RectBottom(frame), RectBottom(t->ExtR) + 30);
    EXPECT_EQ(t->CalculateScreenRefreshRectangle(), frame);
    TVImageDeviceContext dc(300, 300, 0x808080);
    const TWO_System world(0, 0, 1000, 1000, 0, 0, 300, 300, false, UnFit);
    TVL_DrawOptions options;
    InitDrawOptions(1, options);
    options.OutDest = VLDT_Printer;
    t->DrawToDevice(&dc, nullptr, world, options);
    const QImage image = dc.TakeImage();
    // Inside the margin, beside the glyphs.
    const QPoint corner = world.ConWPoint(frame.left() + 10, frame.top() + 10);
    EXPECT_EQ(image.pixel(corner) & 0xFFFFFF, transparent ? 0x808080u : 0xFFFFFFu) << transparent;
  }
  // A border is the frame rectangle drawn with the border's line; none without style.
  Font->SetTransparent(true);
  TVClass_DrawText* t = Add(QStringLiteral("Auffüllung"));
  t->GetTextO()->TextFrame()->SetMargins(10, 20, 30, 40);
  t->CalcDraw();
  EXPECT_TRUE(Draw(*t, VLDT_Printer).filter(QRegularExpression("^Rectangle ")).isEmpty());
  t->GetTextO()->TextFrame()->TextBorder()->SetStyle(1);
  const QRect frame = t->GetTextFrameRectangle();
  const QStringList rects = Draw(*t, VLDT_Printer).filter(QRegularExpression("^Rectangle "));
  ASSERT_EQ(rects.size(), 1);
  EXPECT_EQ(rects[0], QStringLiteral("Rectangle %1,%2,%3,%4")
                          .arg(frame.left())
                          .arg(frame.top())
                          .arg(RectRight(frame) + 1)
                          .arg(RectBottom(frame) + 1));
}

TEST_F(DrawText, ExportedTextsWriteTheirLinesIntoABlockOfTheirOwn) {
  // A transparent single line goes straight into the export group.
  TVClass_DrawText* single = Add(QStringLiteral("Torf"));
  auto root = TVClass_GrfExpGroup::CreateRoot();
  const QStringList device = Draw(*single, VLDT_DXF, root.get());
  EXPECT_TRUE(Texts(device).isEmpty());
  EXPECT_EQ(ExportedElements(*root),
            QStringList{QStringLiteral("T Torf@%1,%2").arg(single->Basic()->XPos()).arg(single->Basic()->YPos())});
  // Several lines, or a background, get a block named after the text.
  Font->SetTransparent(false);
  TVClass_DrawText* lines = Add(QStringLiteral("Torf\\Mudde"));
  auto root2 = TVClass_GrfExpGroup::CreateRoot();
  Draw(*lines, VLDT_DXF, root2.get());
  ASSERT_EQ(root2->Elements()->Count(), 1);
  const auto* block = dynamic_cast<const TVClass_GrfExpGroup*>(root2->Elements()->CollectionItemClass(0));
  ASSERT_NE(block, nullptr);
  const QStringList inside = ExportedElements(*block);
  ASSERT_EQ(inside.size(), 3);
  EXPECT_TRUE(inside[0].startsWith(QStringLiteral("H ")));
  EXPECT_TRUE(inside[1].startsWith(QStringLiteral("T Torf@")));
  EXPECT_TRUE(inside[2].startsWith(QStringLiteral("T Mudde@")));
  // Without own blocks the parts go into the given group.
  lines->BuildExpGroup = false;
  auto root3 = TVClass_GrfExpGroup::CreateRoot();
  Draw(*lines, VLDT_DXF, root3.get());
  EXPECT_EQ(root3->Elements()->Count(), 3);
}

TEST_F(DrawText, ThePortalBlockOfAnHtmlText) {
  TVClass_DrawText* t = Add(QStringLiteral("Sand"), TA_CENTER);
  // Drawn into the page image unless the portal shows it as HTML.
  EXPECT_EQ(t->PORTAL_RenderDiv(World()), QString());
  EXPECT_EQ(Texts(Draw(*t, VLDT_HTML)).size(), 1);
  t->GetTextRenderOptions()->SetTextRenderType(ptro_html);
  EXPECT_TRUE(Texts(Draw(*t, VLDT_HTML)).isEmpty());
  EXPECT_EQ(Texts(Draw(*t, VLDT_Printer)).size(), 1);
  t->GetTextO()->Font()->SetFontColor(0x0080FF);
  t->GetTextO()->Font()->SetFontBold(true);
  const QRect e = t->ExtR;
  EXPECT_EQ(t->PORTAL_RenderDiv(World()),
            QStringLiteral("<div align=center style=\"font-family:Arial; font-size:35px; color:#FF8000; "
                           "position:absolute; top:%1px; left:%2px; width:%3px; height:%4px;\">\r\n<b>Sand</b>\r\n"
                           "</div>\r\n")
                .arg(e.top())
                .arg(e.left())
                .arg(RectRight(e) - e.left())
                .arg(RectBottom(e) - e.top()));
  // Texts are escaped for every character set, lines break with <br>.
  for (const quint8 charset : {quint8(1), quint8(204)}) {
    t->GetTextO()->Font()->SetFontCharSet(charset);
    t->TextParams()->SetText(QStringLiteral("a<b & \"c\"\\Zeile"));
    t->CalcDraw();
    const QString html = t->PORTAL_RenderDiv(World());
    EXPECT_TRUE(html.contains(QStringLiteral("<b>a&lt;b &amp; &quot;c&quot;<br>Zeile</b>"))) << html.toStdString();
  }
  // A face name stays inside its one declaration of the attribute.
  t->GetTextO()->Font()->SetFontName(QStringLiteral("Arial\" onclick=\"x; position:fixed"));
  const QString html = t->PORTAL_RenderDiv(World());
  EXPECT_FALSE(html.contains(QStringLiteral("\" onclick"))) << html.toStdString();
  EXPECT_TRUE(html.contains(QStringLiteral("font-family:Arial onclick=x position:fixed; font-size:35px;")))
      << html.toStdString();
  // The placeholder of an empty text is no portal content.
  t->TextParams()->SetText(QString());
  t->CalcDraw();
  EXPECT_EQ(t->PORTAL_RenderDiv(World()), QString());
  // The size follows the page's scale, at least 2 pixels.
  const TWO_System half(0, 0, 2000, 2000, 0, 0, 1000, 1000, false, UnFit);
  t->TextParams()->SetText(QStringLiteral("Sand"));
  t->GetTextO()->Font()->SetFontName(QStringLiteral("Arial"));
  t->CalcDraw();
  EXPECT_TRUE(t->PORTAL_RenderDiv(half).contains(QStringLiteral("font-size:18px;")));
  t->GetTextO()->Font()->SetFontSize(0);
  EXPECT_TRUE(t->PORTAL_RenderDiv(half).contains(QStringLiteral("font-size:2px;")));
}

TEST_F(DrawText, TheNameIsTheElementNameOrTheTextOnOneShortLine) {
  const QString forty = QStringLiteral("Feinsand, mittelsandig, schwach kiesig!!");
  ASSERT_EQ(forty.size(), 40);
  const struct {
    const char* Name;
    QString Text, ElementName;
    bool AsRTF;
    QString Shown;
  } cases[] = {
      {"short", "Torf", "", false, "Torf"},
      {"forty characters", forty, "", false, forty.left(30) + "..."},
      {"thirty characters", forty.left(30), "", false, forty.left(30)},
      {"lines and tabs", "a\\b\tc", "", false, "a b c"},
      {"named", "Torf", "Titel", false, "Titel"},
      {"RTF", "{\\rtf1\\ansi Sand}", "", true, "please do not use RTF texts fo..."},
      {"empty", "", "", false, "?"},
  };
  for (const auto& c : cases) {
    TVClass_DrawText* t = Add(QStringLiteral("x"));
    t->TextParams()->SetAsRTF(c.AsRTF);
    t->TextParams()->SetText(c.Text);
    t->Basic()->SetElementName(c.ElementName);
    t->OutPutText.clear();
    EXPECT_EQ(t->GetUserClassName(), c.Shown) << c.Name;
  }
  auto t = TVClass_DrawText::CreateRoot();
  EXPECT_EQ(t->GetObjName(), GetMsgText(1008));
  EXPECT_EQ(t->ClassImageIndex(), 21);
  EXPECT_EQ(t->GetTextRenderOptions()->UserClassName(), GetMsgText(4126));
  EXPECT_EQ(t->GetTextRenderOptions()->ClassImageIndex(), 190);
  EXPECT_EQ(t->GetTextRenderOptions()->GetClassChangeMsg(), 293);
  EXPECT_EQ(t->TreeViewUI_DefaultClass(), t->TextParams());
  EXPECT_EQ(t->Font(), t->GetTextO()->Font());
  TTV_ClipboardInfo info;
  t->GetClipboardInfo(TVClass_DrawText::StaticClass(), info);
  EXPECT_TRUE(info.ClipboardInfo.IsEmpty());
}

TEST_F(DrawText, DirectOutputPlacesStringsAlignedAtAPointOrInARectangle) {
  auto tool = TVClass_DrawText::CreateRoot();
  auto owner = TVClass_DrawText::CreateRoot();
  tool->PrepareSimpleText(Graphic.get(), 3, Font.get());
  EXPECT_EQ(tool->Basic()->Layer(), 3);
  EXPECT_EQ(tool->Font()->FontSize(), 10);
  TVRecordingDeviceContext dc;
  TVL_DrawOptions options;
  InitDrawOptions(3, options);
  options.OutDest = VLDT_Printer;

  // Aligned at a point: the alignment given is used and the font's own comes back.
  const QRect measured =
      tool->AlignedTextOut(&dc, nullptr, World(), options, TA_LEFT, false, 0, 0, QStringLiteral("Lehm"), true);
  const qint32 w = measured.width(), h = measured.height();
  ASSERT_GT(w, h);
  const struct {
    quint16 Align;
    qint32 Left, Top;
  } aligned[] = {{TA_LEFT, 1000, 600}, {TA_RIGHT, 1000 - w, 600}, {TA_CENTER | TA_BOTTOM, 1000 - w / 2, 600 - h}};
  for (const auto& c : aligned) {
    dc.Calls.clear();
    const QRect r =
        tool->AlignedTextOut(&dc, nullptr, World(), options, c.Align, false, 1000, 600, QStringLiteral("Lehm"), false);
    EXPECT_EQ(r.left(), c.Left) << c.Align;
    EXPECT_EQ(r.top(), c.Top) << c.Align;
    EXPECT_EQ(r.width(), w);
    EXPECT_EQ(Texts(dc.Calls).size(), 1) << c.Align;
    EXPECT_EQ(tool->Font()->TextAlign(), 0);
  }
  dc.Calls.clear();
  tool->AlignedTextOut(&dc, nullptr, World(), options, TA_RIGHT, false, 1000, 600, QStringLiteral("Lehm"), true);
  EXPECT_TRUE(Texts(dc.Calls).isEmpty());

  // In a rectangle: left, centred or right, top or bottom.
  const QRect box = RectLTRB(100, 100, 900, 500);
  const struct {
    quint16 Align;
    qint32 Left, Top;
  } boxed[] = {{TA_LEFT, 100, 100}, {TA_CENTER, 500 - w / 2, 100}, {TA_RIGHT | TA_BOTTOM, 900 - w, 500 - h}};
  for (const auto& c : boxed) {
    tool->RectangleTextOut(&dc, nullptr, World(), options, c.Align, false, box, QStringLiteral("Lehm"));
    EXPECT_EQ(tool->ExtR.left(), c.Left) << c.Align;
    EXPECT_EQ(tool->ExtR.top(), c.Top) << c.Align;
  }
  // Word-wrapped into the rectangle's width.
  tool->RectangleTextOut(&dc, nullptr, World(), options, TA_LEFT, true, RectLTRB(0, 0, w + 10, 2000),
                         QStringLiteral("Lehm Lehm Lehm"));
  EXPECT_EQ(tool->Basic()->XWide(), w + 10);
  EXPECT_GE(tool->Basic()->YWide(), 3 * h);

  // At a point, turned: the box is placed by the angle and the alignment (the tools
  // of other elements place single lines without word break).
  tool->TextParams()->SetWordBreak(false);
  const struct {
    quint16 Angle, Align;
    // L and T from X, Y, W and H of the turned box.
    std::function<QPoint(qint32, qint32)> Place;
  } turned[] = {
      {900, TA_LEFT, [](qint32, qint32 H) { return QPoint(1000, 600 - H); }},
      {900, TA_CENTER | TA_BOTTOM, [](qint32 W, qint32 H) { return QPoint(1000 - W, 600 - H / 2); }},
      {1800, TA_RIGHT, [](qint32, qint32 H) { return QPoint(1000, 600 - H); }},
      {2700, TA_LEFT | TA_BOTTOM, [](qint32, qint32) { return QPoint(1000, 600); }},
      {450, TA_LEFT, [](qint32 W, qint32 H) { return QPoint(1000 - W / 2, 600 - H / 2); }},
  };
  for (const auto& c : turned) {
    tool->Font()->SetFontAngle(c.Angle);
    tool->Font()->SetTextAlign(c.Align);
    dc.Calls.clear();
    tool->PointTextOut(&dc, nullptr, World(), options, 1000, 600, QStringLiteral("Lehm"));
    const QPoint expected = c.Place(tool->Basic()->XWide(), tool->Basic()->YWide());
    EXPECT_EQ(tool->ExtR.topLeft(), expected) << c.Angle << " " << c.Align;
    EXPECT_EQ(Texts(dc.Calls).size(), 1) << c.Angle;
  }
  dc.Calls.clear();
  tool->PointTextOut(&dc, nullptr, World(), options, 1000, 600, QString());
  EXPECT_TRUE(dc.Calls.isEmpty());

  // The height of one line in the element's font.
  tool->Font()->SetFontAngle(0);
  EXPECT_EQ(tool->CalcTextHeight(dc, World()), tool->Font()->GetLineHighWorld(World()));
  // Set up as a whole: fixed, measured, the font copied with the alignment given.
  owner->SetProperties(300, 200, 2, QStringLiteral("Sand"), TA_RIGHT, Font.get(), nullptr);
  EXPECT_TRUE(owner->IsFixed());
  EXPECT_EQ(owner->Font()->TextAlign(), TA_RIGHT);
  EXPECT_EQ(Font->TextAlign(), 0);
  EXPECT_EQ(owner->Basic()->Layer(), 2);
  EXPECT_GT(owner->Basic()->XWide(), 1);
}

TEST_F(DrawText, QuickViewSettingsReplaceTheTextOfElementsThatAllowIt) {
  TVClass_DrawText* t = Add(QStringLiteral("Bohrung 1"));
  auto config = TVClass_QVC_TextSelElement::CreateRoot();
  auto other = TVClass_QVC_PrintPageStartNumber::CreateRoot();
  EXPECT_EQ(t->QView_IAmQVClassHandler(config.get()), nullptr);
  t->TextParams()->SetAllowQuickConfig(true);
  EXPECT_EQ(t->QView_IAmQVClassHandler(config.get()), t);
  EXPECT_EQ(t->QView_IAmQVClassHandler(other.get()), nullptr);

  auto refs = TVClass_QVC_ElementReferences::CreateRoot();
  t->QView_AddElementReferences(config.get(), OTypeSet({VLOT_DrawLine}), refs.get());
  EXPECT_EQ(refs->Count(), 0);
  t->QView_AddElementReferences(config.get(), OTypeSet({VLOT_DrawText}), refs.get());
  ASSERT_EQ(refs->Count(), 1);
  EXPECT_EQ(refs->Reference(0)->ReferenceName(), QStringLiteral("Bohrung 1"));
  EXPECT_EQ(refs->Reference(0)->FElementarReference, t);

  // Only a setting that refers to this element is filled from it and changes it.
  EXPECT_FALSE(t->QView_PrepareConfigClass(config.get()));
  config->FQVC_ElementReference()->FElementarReference = t;
  EXPECT_TRUE(t->QView_PrepareConfigClass(config.get()));
  EXPECT_EQ(config->Text(), QStringLiteral("Bohrung 1"));
  EXPECT_FALSE(config->AsRTF());
  config->SetText(QStringLiteral("Bohrung 2"));
  t->QView_DoPropChange(config.get());
  EXPECT_EQ(t->TextParams()->Text(), QStringLiteral("Bohrung 2"));
  config->FQVC_ElementReference()->FElementarReference = nullptr;
  config->SetText(QStringLiteral("Bohrung 3"));
  t->QView_DoPropChange(config.get());
  EXPECT_EQ(t->TextParams()->Text(), QStringLiteral("Bohrung 2"));
}

TEST_F(DrawText, TheStoredFormAndTheKind) {
  TVClass_DrawText* t = Add(QStringLiteral("Grundwasser"), TA_CENTER);
  t->TextParams()->SetWordBreak(true);
  t->GetTextRenderOptions()->SetTextRenderType(ptro_html);
  t->GetTextO()->TextFrame()->SetMargins(1, 2, 3, 4);
  t->CheckStyle();
  TVardokStream s;
  t->SaveVardokClassToStream(s);
  s.SetPosition(0);
  auto back = TVClass_DrawText::CreateRoot();
  back->LoadVardokClassFromStream(s);
  EXPECT_EQ(CreateVardokClassByID(166)->ClassType(), TVClass_DrawText::StaticClass());
  EXPECT_EQ(back->Basic()->Ident(), VLOT_DrawText);
  EXPECT_EQ(back->TextParams()->Text(), QStringLiteral("Grundwasser"));
  EXPECT_TRUE(back->TextParams()->WordBreak());
  EXPECT_EQ(back->Font()->TextAlign(), TA_CENTER);
  EXPECT_EQ(back->GetTextRenderOptions()->GetTextRenderType(), ptro_html);
  EXPECT_EQ(back->GetTextO()->TextFrame()->BottomMargin(), 4);
  EXPECT_EQ(back->Basic()->XPos(), t->Basic()->XPos());
  EXPECT_TRUE(back->Basic()->Style() & GBS_ScaleH);
  EXPECT_TRUE(back->IsFixed());
  // Run-time state starts afresh.
  EXPECT_TRUE(back->OutPutText.isEmpty());
  EXPECT_TRUE(back->BuildExpGroup);
  EXPECT_FALSE(back->OutScreenOnly);
  // The chart label option: drawn by default, named by its place.
  auto option = TVClass_TextDrawOption::CreateRoot();
  EXPECT_TRUE(option->DoDraw());
  ASSERT_NE(option->GetFont(), nullptr);
  EXPECT_EQ(CreateVardokClassByID(336)->ClassType(), TVClass_TextDrawOption::StaticClass());
  EXPECT_EQ(CreateVardokClassByID(887)->ClassType(), TVClass_VLTextRenderOptions::StaticClass());
  EXPECT_EQ(option->GetClassChangeMsg(), 202);
}

int main(int argc, char** argv) { return RunGuiTests(argc, argv); }
