// Report definitions: their class id, and rules kept below them are report rules.

#include <gtest/gtest.h>

#include "graphics/elements/graphic_basic.h"
#include "graphics/elements/text_params.h"
#include "graphics/reports/draw_report.h"
#include "graphics/reports/graphic_draw_report.h"
#include "graphics/reports/report_footers.h"
#include "graphics/reports/report_lines.h"
#include "graphics/reports/report.h"
#include "framework/persistent/vardok_stream.h"
#include "framework/persistent/class_registry.h"
#include "model/tables/plausibility.h"
#include "support/csv_reader.h"

TEST(Report, RulesBelowAReportAreReportRules) {
  InitVardokClassRegistry();
  RegisterAllVardokClassTables();
  EXPECT_EQ(TVClass_Report::StaticClass()->ClassID, 249);
  auto report = TVClass_Report::CreateRoot();
  auto* rules = report->AddClassToCollection<TVClass_Plausibilities>();
  TVClass_Plausibility* rule = rules->AddPlausibility();
  EXPECT_TRUE(rule->IsReportPlausibility());
  auto plain = TVClass_Plausibilities::CreateRoot();
  EXPECT_FALSE(plain->AddPlausibility()->IsReportPlausibility());
}

namespace {

struct TSeparatedCase {
  const char* Name;
  QStringList Cells;
  bool RemoveLineFeeds;
  QStringList Expected;
};

}  // namespace

TEST(Report, LaidOutLinesAsSeparatedText) {
  const TSeparatedCase cases[] = {
      {"no delimiter before the first text", {"", "a", "", "b"}, false, {"a;;b"}},
      {"empty cells between texts keep theirs", {"a", "", "b"}, false, {"a;;b"}},
      {"all cells empty", {"", "", ""}, false, {}},
      {"a line break splits the line", {"x\r\ny"}, false, {"x", "y"}},
      {"or is joined by a blank", {"x\r\ny"}, true, {"x y"}},
  };
  for (const TSeparatedCase& c : cases) {
    auto report = TVClass_GraphicDrawReport::CreateRoot();
    report->AddLine(c.Cells);
    QStringList lines;
    report->GetContentSeparated(lines, u';', c.RemoveLineFeeds);
    EXPECT_EQ(lines, c.Expected) << c.Name;
  }
  // The null character joins the cells without a delimiter.
  auto report = TVClass_GraphicDrawReport::CreateRoot();
  report->AddLine({QStringLiteral("a"), QStringLiteral("b")});
  QStringList lines;
  report->GetContentSeparated(lines, QChar(), false);
  EXPECT_EQ(lines, QStringList{QStringLiteral("ab")});
}

TEST(Report, ElementTitlesAndPortalData) {
  InitVardokClassRegistry();
  RegisterAllVardokClassTables();
  auto element = TVClass_DrawReport::CreateRoot();
  EXPECT_EQ(element->Basic()->Ident(), VLOT_DrawReport);
  TVClass_ReportCols* columns = element->Report()->ReportCols();
  struct {
    const char* Name;
    const char* Title;
    const char* Text;
  } const cases[] = {
      {"Name", "Title", "$A$"},
      {"", "Depth\r\n(m)", "$DEPTH$"},
      {"", "", " $SOIL$ "},
      {"", "", ""},
  };
  // A new report has its one default column: the first case takes it over.
  ASSERT_EQ(columns->Count(), 1);
  for (const auto& c : cases) {
    TVClass_ReportCol* column = &c == cases ? columns->Column(0) : columns->AddColumn();
    column->GetColParams()->SetColumnName(QString::fromUtf8(c.Name));
    column->GetColParams()->SetColumnTitle(QString::fromUtf8(c.Title));
    column->GetTextParams()->SetText(QString::fromUtf8(c.Text));
  }
  // A formatted title is given out as its plain text.
  TVClass_ReportCol* formatted = columns->AddColumn();
  formatted->GetColParams()->SetUseRTFColumnTitle(true);
  formatted->GetColParams()->SetColumnTitleRTF(QStringLiteral("{\\rtf1\\ansi {\\b Unit}\\par (m)}"));
  QStringList titles;
  CollectReportColumnTitles(*element, titles);
  EXPECT_EQ(titles, QStringList({QStringLiteral("Name"), QStringLiteral("Depth (m)"), QStringLiteral("SOIL"),
                                 QStringLiteral("Unit (m)")}));

  // Titles first, then the laid-out lines with their line feeds removed.
  QStringList data;
  ProduceDrawReportPortalData(*element, data, u';');
  // Every column has its heading, an empty title an empty one.
  EXPECT_EQ(data, QStringList{QStringLiteral("Name;Depth (m);SOIL;;Unit (m)")}) << "not laid out yet";
  auto laidOut = TVClass_GraphicDrawReport::CreateRoot();
  laidOut->AddLine({QStringLiteral("1"), QStringLiteral("0.5"), QStringLiteral("sand\r\nwet")});
  element->SetGraphicDrawReport(std::move(laidOut));
  EXPECT_TRUE(element->HasPict());
  data.clear();
  ProduceDrawReportPortalData(*element, data, u';');
  EXPECT_EQ(data, QStringList({QStringLiteral("Name;Depth (m);SOIL;;Unit (m)"), QStringLiteral("1;0.5;sand wet")}));

  // Each cell stays one cell for a CSV reader: quoted where it holds the separator or a
  // quote; line breaks of every kind become blanks, as the line feeds of the lines do.
  const struct {
    QStringList Cells;
    QString Line;
  } cells[] = {
      {{u"0.40"_qs, u"Silt"_qs, u"topsoil; silty"_qs}, u"0.40;Silt;\"topsoil; silty\""_qs},
      {{u"1"_qs, u"a 12\" core"_qs}, u"1;\"a 12\"\" core\""_qs},
      {{u"2"_qs, u"wet\nsand ; clay"_qs, u"x"_qs}, u"2;\"wet sand ; clay\";x"_qs},
      {{u"3"_qs, u" \r\n grey \r\n"_qs}, u"3;grey"_qs},
      {{u"=4"_qs, u"a,b"_qs}, u"'=4;a,b"_qs},
      {{QString(), u"5"_qs, QString(), u"x;y"_qs}, u";5;;\"x;y\""_qs},
  };
  for (const auto& c : cells) {
    auto line = TVClass_GraphicDrawReport::CreateRoot();
    line->AddLine(c.Cells);
    element->SetGraphicDrawReport(std::move(line));
    data.clear();
    ProduceDrawReportPortalData(*element, data, u';');
    ASSERT_EQ(data.size(), 2) << c.Line.toStdString();
    EXPECT_EQ(data[1], c.Line);
  }
  // A title holding the separator is one cell too.
  columns->Column(0)->GetColParams()->SetColumnName(u"Depth; top"_qs);
  data.clear();
  ProduceDrawReportPortalData(*element, data, u';');
  EXPECT_EQ(data.value(0), u"\"Depth; top\";Depth (m);SOIL;;Unit (m)"_qs);
  columns->Column(0)->GetColParams()->SetColumnName(u"Name"_qs);

  // The definition survives the stored form; the laid-out report is not stored.
  TVardokStream stream;
  element->SaveVardokClassToStream(stream);
  stream.SetPosition(0);
  auto loaded = TVClass_DrawReport::CreateRoot();
  loaded->LoadVardokClassFromStream(stream);
  QStringList loadedTitles;
  CollectReportColumnTitles(*loaded, loadedTitles);
  EXPECT_EQ(loadedTitles, titles);
  EXPECT_EQ(loaded->GraphicDrawReport(), nullptr);
}

// The report's CSV as a spreadsheet program reads it: every cell under its heading, an empty
// first cell (of a data line or of a footer line without a label) an empty field in its place.
TEST(Report, PortalDataKeepsEveryCellUnderItsHeading) {
  InitVardokClassRegistry();
  RegisterAllVardokClassTables();
  auto element = TVClass_DrawReport::CreateRoot();
  TVClass_Report* report = element->Report();
  TVClass_ReportCols* columns = report->ReportCols();
  // A new report has its one default column: the first title takes it over.
  for (const char* title : {"Description", "Bottom", "Soil", "Samples"}) {
    TVClass_ReportCol* column = *title == 'D' ? columns->Column(0) : columns->AddColumn();
    column->GetColParams()->SetColumnTitle(QString::fromLatin1(title));
  }
  ASSERT_EQ(columns->Count(), 4);
  TVClass_ReportFooterLine* count = report->ReportBottomFooter()->FooterLines()->AddFooterLine();
  count->SetFooterLineType(trfoolt_count);
  count->SetFooterLineName(QString());
  auto laidOut = TVClass_GraphicDrawReport::CreateRoot();
  laidOut->RefreshColumnDefaults(columns);
  laidOut->AddLine({QString(), QStringLiteral("3.00"), QStringLiteral("Clay"), QStringLiteral("2")});
  laidOut->AddLine({QStringLiteral("fine sand; wet"), QStringLiteral("4.50"), QStringLiteral("Sand"), QString()});
  laidOut->AddLine({QString(), QString(), QStringLiteral("Gravel"), QStringLiteral("1")});
  laidOut->AddFooter(report->ReportBottomFooter(), columns, true);
  ASSERT_EQ(laidOut->LineCount(), 4);
  ASSERT_TRUE(laidOut->Line(3)->IsFooterLine);
  ASSERT_TRUE(laidOut->LineTexts(3).value(0).isEmpty()) << "a footer without a label";
  const QStringList footer = laidOut->LineTexts(3);
  element->SetGraphicDrawReport(std::move(laidOut));

  QStringList lines;
  ProduceDrawReportPortalData(*element, lines, u';');
  if (const QString missing = csv_reader::MissingReason(); !missing.isEmpty()) GTEST_SKIP() << missing.toStdString();
  const QByteArray bytes = QByteArrayLiteral("\xEF\xBB\xBF") + (lines.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n")).toUtf8();
  const QList<QStringList> rows = csv_reader::Rows(bytes, u';');
  EXPECT_EQ(rows, (QList<QStringList>{{"Description", "Bottom", "Soil", "Samples"},
                                      {"", "3.00", "Clay", "2"},
                                      {"fine sand; wet", "4.50", "Sand", ""},
                                      {"", "", "Gravel", "1"},
                                      footer}))
      << lines.join(u'|').toStdString();
}
