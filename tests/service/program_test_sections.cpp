// The default cross section and site plan as an engineer reads them, through the built
// program over HTTP on a fresh data folder: no text stands on another or under a
// borehole's column at any scale a request asks for, also with boreholes 4 m apart; the
// water levels stand clear of the hatching and of their own marks; the same boreholes give
// the same section in either order along the line, a layer without a partner closes as a
// wedge filled with its own sign; the terrain line in the layout's colour meets the
// linked layers; every water level with room beside its column is written whichever way
// round the boreholes are named, and a distance too wide for its cell stands clear of the
// ruler's borders; a borehole without a stored ground level stands at the others' average,
// its water levels marked as counted from it; one without layers leaves the ground beside
// it white; where columns stand over one another every water level keeps its sign and the
// terrain line runs forward. Texts and positions are read from the PDF with pdftotext,
// shapes from the SVG pdftocairo makes of it, colours from its page drawn by pdftoppm.

#include <cmath>
#include <functional>
#include <map>

#include "first_steps_fixture.h"
#include "support/pdf_words.h"

namespace {

json Table(const char* AFields, const char* ARows) {
  return {{"Format", "VardokMemTable"}, {"Version", 1}, {"Fields", json::parse(AFields)}, {"Rows", json::parse(ARows)}};
}

const char* const kLayerFields = R"([{"Name":"DEPTH","Type":"Float"},{"Name":"SOIL","Type":"String"}])";
const char* const kWaterFields =
    R"([{"Name":"WDTGW","Type":"Date"},{"Name":"WDSTGW","Type":"Float"},{"Name":"GWTYPE","Type":"String"}])";
const char* const kSampleFields = R"([{"Name":"INVZBEG","Type":"Float"},{"Name":"INVZEND","Type":"Float"},
    {"Name":"INVNAME","Type":"String"},{"Name":"SMPKIND","Type":"String"}])";

// A borehole to draw: where it stands, how deep it goes and its layers as rows of
// (bottom depth, soil), water levels and samples as table rows, each empty for none.
struct TBorehole {
  const char* Name;
  double East, North, Elevation, Depth;
  std::string Layers;
  const char* Water = "";
  const char* Samples = "";
};

// Layer rows of ACount layers down to ADepth, the soils in turn.
std::string Layers(qint32 ACount, double ADepth, std::initializer_list<const char*> ASoils) {
  json rows = json::array();
  const std::vector<const char*> soils(ASoils);
  for (qint32 i = 1; i <= ACount; ++i)
    rows.push_back(json::array({std::round(ADepth * i / ACount * 100) / 100, soils[size_t(i - 1) % soils.size()]}));
  return rows.dump();
}

class SectionProgram : public FirstStepsProgram {
 protected:
  void Write(const QString& AObject, const char* AFlag, const json& ATable) {
    const auto answer = Post(QStringLiteral("/SetData?RequestData=ObjectData&%1&ObjectID=").arg(QLatin1String(AFlag)) +
                                 AObject,
                             QByteArray::fromStdString(ATable.dump()));
    ASSERT_EQ(answer.first, QStringLiteral("200")) << AFlag << answer.second.toStdString();
  }

  // The boreholes in the project through the API, in order; their ids.
  QStringList Boreholes(const std::string& AProject, const std::vector<TBorehole>& ABoreholes) {
    QStringList ids;
    for (const TBorehole& b : ABoreholes) {
      std::map<std::string, json> values = {{"NAME", b.Name},     {"SHORTNAME", b.Name}, {"LONGNAME", b.Name},
                                            {"XCOORD", b.East},   {"YCOORD", b.North},   {"FINDEPTH", b.Depth}};
      // A ground level not surveyed stays empty.
      if (!std::isnan(b.Elevation)) values["ZCOORDB"] = b.Elevation;
      const QString id = NewBorehole(AProject, values);
      if (id.isEmpty()) return {};
      if (!b.Layers.empty()) Write(id, "LAYER=True", Table(kLayerFields, b.Layers.c_str()));
      if (*b.Water) Write(id, "GroundWater=True", Table(kWaterFields, b.Water));
      if (*b.Samples) Write(id, "Samples=True", Table(kSampleFields, b.Samples));
      if (HasFatalFailure()) return {};
      ids << id;
    }
    return ids;
  }

  // A well in the borehole: casing, screen and sump in a clay seal over filter gravel.
  void AddWell(const QString& AId, double ADepth) {
    const auto well = Get(QStringLiteral("/NewData?RequestData=ObjectData&Well=True&ObjectID=") + AId);
    ASSERT_EQ(well.first, QStringLiteral("200")) << well.second.toStdString();
    json container = Parse(well.second);
    const double screen = ADepth - 4, sump = ADepth - 1;
    const std::map<std::string, std::vector<std::map<std::string, json>>> rows = {
        {"BOREDIA", {{{"BLBEG", 0}, {"BLEND", ADepth}, {"BLWIDE", 324}, {"BLCODE", "RB"}}}},
        {"BOREBKF",
         {{{"VFCODE", "TO"}, {"VFBEG", 0}, {"VFEND", screen - 1}}, {{"VFCODE", "KI"}, {"VFBEG", screen - 1}, {"VFEND", ADepth}}}},
        {"BORECAS",
         {{{"TOURID", 1}, {"ELCODE", "VR"}, {"ELBEG", 0}, {"ELEND", screen}, {"ELWIDE", 125}},
          {{"TOURID", 1}, {"ELCODE", "FR"}, {"ELBEG", screen}, {"ELEND", sump}, {"ELWIDE", 125}},
          {{"TOURID", 1}, {"ELCODE", "SU"}, {"ELBEG", sump}, {"ELEND", ADepth}, {"ELWIDE", 125}}}},
        {"BORESPE", {}}};
    for (auto& set : container["TVClass_VardokDataContainer"]["VardokDatasets"])
      set["Dataset"] = Parse(TableWithRows(set["Dataset"], rows.at(Text(set["Descriptor"]))));
    Write(AId, "Well=True", container);
  }

  // The answer of GetImage as a PDF file in the data folder; its name.
  QString PdfFile(const QString& AQuery) const {
    const auto answer = Curl({QStringLiteral("-i"), QStringLiteral("-H"), QStringLiteral("Authorization: Bearer ") + Token,
                              Program.Base() + QStringLiteral("/GetImage?ImageType=PDF&") + AQuery});
    EXPECT_EQ(answer.first, QStringLiteral("200")) << AQuery.toStdString() << ErrorLog().toStdString();
    const QString name = Dir.filePath(QUuid::createUuid().toString(QUuid::Id128) + QStringLiteral(".pdf"));
    QFile file(name);
    if (file.open(QIODevice::WriteOnly)) file.write(AnswerBody(answer));
    return name;
  }

  static QString Request(const char* ALayout, const QStringList& AIds, const QString& AExtra = QString()) {
    QString request = QStringLiteral("LAYOUT=") + QLatin1String(ALayout) + AExtra;
    for (qint32 i = 0; i < AIds.size(); ++i) request += QStringLiteral("&ObjectID%1=%2").arg(i + 1).arg(AIds[i]);
    return request;
  }
};

// The case of four boreholes 25 to 54 m apart at different heights, of 7 to 25 layers,
// one with a 5 cm clay band, one 60 m deep, with water levels, samples and a well.
const std::vector<TBorehole> kFour = {
    {"BH1", 600000, 5800000, 50.5, 12, Layers(7, 12, {"A", "S", "T", "G", "U", "S", "T"}),
     R"([["2026-03-01",1.5,"GW"],["2026-03-05",1.7,"GWR"]])", R"([[0.5,1.0,"P1","D"],[3.0,3.5,"P2","U"]])"},
    {"BH2", 600025, 5800000, 52.3, 15,
     R"([[0.4,"A"],[2.0,"S"],[2.05,"T"],[4.5,"S"],[6,"G"],[7.5,"T"],[9,"S"],[11,"G"],[13,"U"],[15,"T"]])",
     R"([["2026-03-01",2.4,"GW"]])", R"([[1.0,1.5,"P1","D"]])"},
    {"BH3", 600079, 5800000, 48.2, 60, Layers(25, 60, {"S", "T", "G", "U", "S", "G", "T", "F"}),
     R"([["2026-03-02",0.9,"GW"],["2026-03-06",1.0,"GWR"]])", R"([[5,5.5,"P1","U"],[40,40.5,"P2","C"]])"},
    {"BH4", 600117, 5800000, 49.6, 10, Layers(7, 10, {"A", "S", "G", "T", "S", "G", "U"}),
     R"([["2026-03-02",1.2,"GW"]])"},
};

// Two boreholes 4 m apart at one height, their long names wider than the distance, their
// water levels 20 cm apart.
const std::vector<TBorehole> kClose = {
    {"Borehole C1 north", 600000, 5800000, 50.0, 8, R"([[1,"S"],[4,"T"],[8,"G"]])", R"([["2026-03-01",1.0,"GW"],["2026-03-05",1.2,"GWR"]])"},
    {"Borehole C2 south", 600004, 5800000, 50.0, 8, R"([[1.5,"S"],[4,"T"],[8,"G"]])", R"([["2026-03-01",1.1,"GW"]])"},
};

// Where a section PDF puts its boreholes, read from its texts: each column 10 mm wide
// under its name, from its ground level to its end on the elevation axis left of the first.
struct TSectionPage {
  std::vector<TPdfText> Texts;
  std::vector<QRectF> Columns;  // mm
  // The page's y (mm) of an elevation, by the axis labels.
  double Y(double AElevation) const { return Top.second + (Top.first - AElevation) * PerMetre; }
  std::pair<double, double> Top;  // elevation, y
  double PerMetre = 0;
};

TSectionPage ReadSection(const std::vector<TPdfText>& APage, const std::vector<TBorehole>& ABoreholes) {
  TSectionPage s;
  s.Texts = APage;
  std::vector<const TPdfText*> names;
  for (const TBorehole& b : ABoreholes) names.push_back(Find(APage, QLatin1String(b.Name), true));
  for (const TPdfText* n : names)
    if (!n) return s;
  const auto axis = AxisLabels(APage, names.front()->Box.left() - 10);
  if (axis.size() < 2) return s;
  // The labels are sorted by value; elevations grow upwards. Each stands on its tick.
  s.Top = axis.back();
  s.PerMetre = (axis.front().second - axis.back().second) / (axis.back().first - axis.front().first);
  if (const TPdfText* label = Find(APage, QString::number(s.Top.first, 'f', 1), true))
    s.Top.second = label->Box.bottom();
  for (size_t i = 0; i < names.size(); ++i) {
    const double x = names[i]->Box.center().x();
    s.Columns.push_back(QRectF(QPointF(x - 5, s.Y(ABoreholes[i].Elevation)),
                               QPointF(x + 5, s.Y(ABoreholes[i].Elevation - ABoreholes[i].Depth))));
  }
  return s;
}

// The texts that stand in a column: no borehole's column carries texts of its own.
std::vector<std::string> UnderColumns(const TSectionPage& APage) {
  std::vector<std::string> out;
  for (const TPdfText& t : APage.Texts)
    for (const QRectF& c : APage.Columns) {
      const QRectF both = t.Box.intersected(c);
      if (both.width() > 0.3 && both.height() > 0.3)
        out.push_back(QStringLiteral("\"%1\" in the column at %2 mm").arg(t.Text).arg(c.center().x(), 0, 'f', 1).toStdString());
    }
  return out;
}

// No text of the default section or site plan stands on another, nor a section's text in a
// borehole's column (where the column drawn after it hides it), at the layout's scale and
// at every scale a request asks for: four boreholes 25 to 54 m apart at different heights,
// one of them 60 m deep, and two boreholes 4 m apart whose water levels are all written;
// the site plans of both.
TEST_F(SectionProgram, NoTextStandsOnAnotherOrInAColumnAtAnyScale) {
  const std::string project = StartWithProject("Sections");
  ASSERT_FALSE(project.empty());
  const QStringList four = Boreholes(project, kFour);
  ASSERT_EQ(four.size(), 4);
  AddWell(four[3], 10);
  const QStringList close = Boreholes(project, kClose);
  ASSERT_EQ(close.size(), 2);
  ASSERT_FALSE(HasFatalFailure());
  for (const QString& scale : {QString(), u"&Scale=200"_qs, u"&Scale=250"_qs, u"&Scale=500"_qs, u"&Scale=1000"_qs}) {
    SCOPED_TRACE(scale.toStdString());
    const struct {
      const char* Layout;
      const QStringList& Ids;
      const std::vector<TBorehole>& Boreholes;
    } cases[] = {{"Section", four, kFour}, {"SitePlan", four, kFour}, {"Section", close, kClose}, {"SitePlan", close, kClose}};
    for (const auto& c : cases) {
      SCOPED_TRACE(std::string(c.Layout) + " of " + c.Boreholes.front().Name);
      const auto pages = PdfTexts(PdfFile(Request(c.Layout, c.Ids, scale)));
      ASSERT_FALSE(pages.empty());
      for (const auto& page : pages)
        for (const std::string& overlap : Overlaps(page)) ADD_FAILURE() << overlap;
      if (QLatin1String(c.Layout) != QLatin1String("Section")) continue;
      const TSectionPage section = ReadSection(pages[0], c.Boreholes);
      ASSERT_EQ(section.Columns.size(), c.Boreholes.size()) << "the names and the elevation axis";
      for (const std::string& hidden : UnderColumns(section)) ADD_FAILURE() << hidden;
      // Beside two boreholes 4 m apart there is room for every water level's number, the
      // names making way.
      if (&c.Boreholes == &kClose) {
        for (const char* level : {"49.00", "48.80", "48.90"})
          EXPECT_NE(Find(pages[0], QLatin1String(level), true), nullptr) << level;
      }
    }
  }
  // The first of the four boreholes has room for its water levels left of its column, the
  // last right of it.
  const auto section = PdfTexts(PdfFile(Request("Section", four)));
  ASSERT_FALSE(section.empty());
  for (const char* level : {"49.00", "48.80", "48.40"})
    EXPECT_NE(Find(section[0], QLatin1String(level), true), nullptr) << level;
  EXPECT_TRUE(MatchesReference(PngOf(Request("Section", close)), "default_layout_section_close_boreholes", 0.002, 16));
  EXPECT_TRUE(MatchesReference(PngOf(Request("Section", four)), "default_layout_section_four_boreholes", 0.002, 16));
}

// Four boreholes 30, 54 and 25 m apart at different heights with one or two water levels
// each, a 60 m borehole far along the line that makes the section's scale across coarse,
// two boreholes 4 m apart and a borehole without layers standing above its neighbours.
const std::vector<TBorehole> kLevels = {
    {"BH1", 600000, 5800000, 50.5, 12, Layers(7, 12, {"A", "S", "T", "G", "U", "S", "T"}),
     R"([["2026-03-01",2.3,"GW"],["2026-03-05",3.0,"GWR"]])"},
    {"BH2", 600030, 5800000, 49.0, 15, Layers(10, 15, {"S", "T", "S", "G", "T"}), R"([["2026-03-01",1.8,"GW"]])"},
    {"BH3", 600084, 5800000, 51.2, 10, Layers(8, 10, {"A", "S", "G", "T"}),
     R"([["2026-03-02",3.1,"GW"],["2026-03-06",2.7,"GWR"]])"},
    {"BH4", 600109, 5800000, 48.3, 10, Layers(7, 10, {"A", "S", "G", "T", "S", "G", "U"}),
     R"([["2026-03-02",4.0,"GW"]])"},
    {"BH60", 600600, 5800000, 49.0, 60, Layers(25, 60, {"S", "T", "G", "U", "S", "G", "T", "F"})},
    {"BHA", 600150, 5800000, 50.0, 8, R"([[1,"S"],[4,"T"],[8,"G"]])", R"([["2026-03-01",1.0,"GW"]])"},
    {"BHB", 600154, 5800000, 50.0, 8, R"([[1.5,"S"],[4,"T"],[8,"G"]])", R"([["2026-03-01",1.1,"GW"]])"},
    {"BH0", 600015, 5800000, 51.6, 6, ""},
};

// Every water level of the boreholes of a section is written where a label has room beside
// its column or above it, whatever the scale and the order along the line; no column is
// painted over another, no text stands on another or under a column, and a borehole
// without layers keeps its place under its name.
TEST_F(SectionProgram, EveryWaterLevelIsWrittenAndNoColumnCoversAnother) {
  const std::string project = StartWithProject("Sections");
  ASSERT_FALSE(project.empty());
  const QStringList ids = Boreholes(project, kLevels);
  ASSERT_EQ(ids.size(), qsizetype(kLevels.size()));
  std::map<std::string, QString> id;
  std::map<std::string, const TBorehole*> hole;
  for (size_t i = 0; i < kLevels.size(); ++i) {
    id[kLevels[i].Name] = ids[qsizetype(i)];
    hole[kLevels[i].Name] = &kLevels[i];
  }
  const struct {
    std::vector<std::string> Names;
    std::vector<const char*> Scales;
    std::vector<const char*> Levels;
    const char* Reference = nullptr;
    bool Apart = true;
  } cases[] = {
      {{"BH1", "BH2", "BH3", "BH4"}, {""}, {"48.20", "47.50", "47.20", "48.10", "48.50", "44.30"},
       "default_layout_section_water_levels"},
      {{"BH4", "BH3", "BH2", "BH1"}, {""}, {"48.20", "47.50", "47.20", "48.10", "48.50", "44.30"}},
      // At these scales down, BH2's and BH3's numbers would meet in the one gap between
      // them that has room for numbers: BH3's two are written in either order.
      {{"BH1", "BH2", "BH3", "BH4"},
       {"&Scale=200", "&Scale=500", "&Scale=1000"},
       {"48.20", "47.50", "48.10", "48.50", "44.30"}},
      {{"BH4", "BH3", "BH2", "BH1"}, {"&Scale=200", "&Scale=1000"}, {"48.20", "47.50", "48.10", "48.50", "44.30"}},
      {{"BH2", "BH3", "BH4"}, {"&Scale=200", "&Scale=1000"}, {"47.20", "48.10", "48.50", "44.30"}},
      {{"BH3", "BH2", "BH1"}, {"&Scale=200", "&Scale=1000"}, {"48.20", "47.50", "47.20", "48.10", "48.50"}},
      {{"BH1", "BH2", "BH3", "BH4", "BH60"}, {"", "&Scale=500"}, {}, "default_layout_section_close_columns", false},
      {{"BHA", "BHB", "BH60"}, {"", "&Scale=1000"}, {}, "default_layout_section_columns_4_m_apart", false},
      {{"BH1", "BH0", "BH2"}, {""}, {"48.20", "47.50", "47.20"}, "default_layout_section_borehole_without_layers"},
  };
  for (const auto& c : cases) {
    QStringList order;
    std::vector<TBorehole> boreholes;
    std::string names;
    for (const std::string& n : c.Names) {
      order << id[n];
      boreholes.push_back(*hole[n]);
      names += n + " ";
    }
    for (const char* scale : c.Scales) {
      SCOPED_TRACE(names + scale);
      const QString pdf = PdfFile(Request("Section", order, QLatin1String(scale)));
      const auto pages = PdfTexts(pdf);
      ASSERT_FALSE(pages.empty());
      for (const std::string& overlap : Overlaps(pages[0])) ADD_FAILURE() << overlap;
      for (const char* level : c.Levels) {
        EXPECT_NE(Find(pages[0], QLatin1String(level), true), nullptr) << level;
      }
      const TSectionPage section = ReadSection(pages[0], boreholes);
      ASSERT_EQ(section.Columns.size(), boreholes.size()) << "the names and the elevation axis";
      for (const std::string& hidden : UnderColumns(section)) ADD_FAILURE() << hidden;
      // Columns stand at their distance along the line at the scale that fits the line on
      // the sheet: where that scale leaves room, no column stands on another.
      for (size_t i = 0; c.Apart && i + 1 < section.Columns.size(); ++i) {
        const double apart = std::abs(section.Columns[i + 1].center().x() - section.Columns[i].center().x());
        EXPECT_GE(apart, 10.0) << c.Names[i] << "'s column under " << c.Names[i + 1] << "'s, their axes " << apart
                               << " mm apart";
      }
    }
    if (c.Reference) {
      EXPECT_TRUE(MatchesReference(PngOf(Request("Section", order)), c.Reference, 0.002, 16));
    }
  }
}

// The colour most pixels of a square of 5 pixels around the point (mm) have.
QRgb ColourAt(const QImage& APage, double AX, double AY) {
  std::map<QRgb, int> counts;
  const qint32 x = qRound(AX * 10), y = qRound(AY * 10);
  for (qint32 dy = -2; dy <= 2; ++dy)
    for (qint32 dx = -2; dx <= 2; ++dx)
      if (APage.valid(x + dx, y + dy)) ++counts[APage.pixel(x + dx, y + dy) | 0xFF000000u];
  if (counts.empty()) return 0;
  return std::max_element(counts.begin(), counts.end(), [](auto& a, auto& b) { return a.second < b.second; })->first;
}

// Three boreholes whose second and third share a sand over clay and a clay over sand: the
// section links the layers closest in elevation, the clay, whichever way round they are
// named; the second's sand and the third's made ground above it, which have no partner,
// close as wedges of their own fill under the terrain line, which is drawn in the layout's
// dark green across each column's top, where the linked layers begin. The first one's water
// level is written on white over the linked sand.
TEST_F(SectionProgram, TheSameBoreholesLinkTheSameLayersInEitherOrder) {
  const std::string project = StartWithProject("Sections");
  ASSERT_FALSE(project.empty());
  const std::vector<TBorehole> three = {
      {"T1", 600000, 5800000, 50, 6, R"([[2,"S"],[4,"T"],[6,"G"]])", R"([["2026-03-01",1.5,"GW"]])"},
      {"T2", 600040, 5800000, 50, 6, R"([[2,"S"],[4,"T"],[6,"G"]])"},
      {"T3", 600070, 5800000, 46, 6, R"([[1,"A"],[3,"T"],[5,"S"],[6,"G"]])"},
  };
  const QStringList ids = Boreholes(project, three);
  ASSERT_EQ(ids.size(), 3);
  const QRgb white = qRgb(255, 255, 255);
  std::vector<QRgb> between;
  for (const QStringList& order : {ids, QStringList{ids[2], ids[1], ids[0]}}) {
    SCOPED_TRACE(order == ids ? "T1, T2, T3" : "T3, T2, T1");
    const QString query = Request("Section", order);
    const QString pdf = PdfFile(query);
    const auto pages = PdfTexts(pdf);
    ASSERT_FALSE(pages.empty());
    const TSectionPage section = ReadSection(pages[0], three);
    ASSERT_EQ(section.Columns.size(), 3u);
    const QImage page = RenderPdfPage(pdf, QStringLiteral("254"));  // ten pixels a millimetre
    ASSERT_FALSE(page.isNull());
    const QRectF &t2 = section.Columns[1], &t3 = section.Columns[2];
    const double middle = (t2.center().x() + t3.center().x()) / 2;
    // Half-way between T2 and T3 at the middle of the two clays (48..46 m and 45..43 m).
    const QRgb clay = ColourAt(page, t2.center().x(), section.Y(47));
    EXPECT_EQ(ColourAt(page, middle, section.Y(45.5)), clay) << "the clay linked";
    between.push_back(ColourAt(page, middle, section.Y(45.5)));
    // Above the clay and under the terrain line (50 m to 46 m), the unpartnered layers.
    EXPECT_NE(ColourAt(page, middle, section.Y(47.3)), white) << "no white wedge";
    // The terrain line across T2's top (50 m) and on from its edge that faces T3, dark green.
    const double facing = t3.left() > t2.left() ? t2.right() + 0.3 : t2.left() - 0.3;
    for (const double x : {t2.center().x(), facing}) {
      bool green = false;
      for (double y = section.Y(50) - 0.5; y <= section.Y(50) + 0.5; y += 0.1) {
        const QRgb c = page.pixel(qRound(x * 10), qRound(y * 10));
        green = green || (qGreen(c) > qRed(c) + 40 && qGreen(c) > qBlue(c) + 40 && qGreen(c) < 160);
      }
      EXPECT_TRUE(green) << "the terrain line at " << x << " mm";
    }
    // T1's water level, written between the columns on the linked sand, stands on white.
    const TPdfText* level = Find(pages[0], u"48.50"_qs, true);
    ASSERT_NE(level, nullptr);
    qint32 coloured = 0, all = 0;
    for (qint32 y = qRound(level->Box.top() * 10) + 1; y < qRound(level->Box.bottom() * 10) - 1; ++y)
      for (qint32 x = qRound(level->Box.left() * 10) + 1; x < qRound(level->Box.right() * 10) - 1; ++x, ++all) {
        const QRgb c = page.pixel(x, y);
        coloured += std::max({qRed(c), qGreen(c), qBlue(c)}) - std::min({qRed(c), qGreen(c), qBlue(c)}) > 40;
      }
    EXPECT_LT(coloured, all / 50) << "of " << all << " pixels under the water level's number";
    if (order == ids) {
      EXPECT_TRUE(MatchesReference(PngOf(query), "default_layout_section_linked_layers", 0.002, 16));
    }
  }
  ASSERT_EQ(between.size(), 2u);
  EXPECT_EQ(between[0], between[1]);
}

// The terrain line of a section page, the path drawn in its green (no other is).
std::vector<QPointF> TerrainLine(const std::vector<TPdfShape>& AShapes) {
  for (const TPdfShape& s : AShapes)
    if (!s.Fill && s.Stroke && qGreen(*s.Stroke) > qRed(*s.Stroke) + 40 && qGreen(*s.Stroke) > qBlue(*s.Stroke) + 40)
      return s.Points;
  return {};
}

// The highest (smallest) y of the line at x, nullopt beyond its ends.
std::optional<double> LineYAt(const std::vector<QPointF>& ALine, double AX) {
  std::optional<double> y;
  for (size_t i = 0; i + 1 < ALine.size(); ++i) {
    const QPointF &a = ALine[i], &b = ALine[i + 1];
    if (AX < std::min(a.x(), b.x()) || AX > std::max(a.x(), b.x())) continue;
    const double at = a.x() == b.x() ? std::min(a.y(), b.y()) : a.y() + (AX - a.x()) * (b.y() - a.y()) / (b.x() - a.x());
    y = std::min(y.value_or(at), at);
  }
  return y;
}

// The filled shapes with a point above the terrain line (by more than 0.3 mm), readably.
std::vector<std::string> AboveTerrain(const std::vector<TPdfShape>& AShapes, const std::vector<QPointF>& ATerrain) {
  std::vector<std::string> out;
  for (const TPdfShape& s : AShapes)
    for (const QPointF& p : s.Fill && *s.Fill != qRgb(255, 255, 255) ? s.Points : std::vector<QPointF>())
      if (const std::optional<double> y = LineYAt(ATerrain, p.x()); y && p.y() < *y - 0.3) {
        out.push_back(QStringLiteral("a filled shape above the terrain line at %1, %2 mm")
                          .arg(p.x(), 0, 'f', 1)
                          .arg(p.y(), 0, 'f', 1)
                          .toStdString());
        break;
      }
  return out;
}

// The water-level signs of a page: open triangles about 3 mm wide, their tip down; each
// as its tip.
std::vector<QPointF> WaterSigns(const std::vector<TPdfShape>& AShapes) {
  std::vector<QPointF> tips;
  for (const TPdfShape& s : AShapes) {
    if (s.Fill || s.Points.size() != 4 || s.Points.front() != s.Points.back()) continue;
    const QPointF &tip = s.Points[0], &a = s.Points[1], &b = s.Points[2];
    const double width = std::abs(a.x() - b.x());
    if (std::abs(a.y() - b.y()) < 0.05 && tip.y() > a.y() + 1 && width > 2.5 && width < 4 &&
        std::abs(tip.x() - (a.x() + b.x()) / 2) < 0.1)
      tips.push_back(tip);
  }
  return tips;
}

// The levels (with the signs each may own) that find no sign of their own when each sign
// goes to one level at the most, as many levels as can be having one.
std::vector<size_t> UnmatchedLevels(const std::vector<std::vector<size_t>>& ACandidates, size_t ASigns) {
  std::vector<qint64> owner(ASigns, -1);
  const std::function<bool(size_t, std::vector<bool>&)> claim = [&](size_t ALevel, std::vector<bool>& ASeen) {
    for (const size_t k : ACandidates[ALevel]) {
      if (ASeen[k]) continue;
      ASeen[k] = true;
      if (owner[k] < 0 || claim(size_t(owner[k]), ASeen)) {
        owner[k] = qint64(ALevel);
        return true;
      }
    }
    return false;
  };
  std::vector<size_t> unmatched;
  for (size_t i = 0; i < ACandidates.size(); ++i) {
    std::vector<bool> seen(ASigns, false);
    if (!claim(i, seen)) unmatched.push_back(i);
  }
  return unmatched;
}

// Boreholes whose ground level is not surveyed: drawn at the average of the others'.
TEST_F(SectionProgram, ABoreholeWithoutGroundLevelStandsAtTheOthersAverage) {
  const std::string project = StartWithProject("Sections");
  ASSERT_FALSE(project.empty());
  const std::vector<TBorehole> holes = {
      {"N1", 600000, 5800000, 50.5, 12, Layers(6, 12, {"A", "S", "T", "G", "U", "S"}), R"([["2026-03-01",2.3,"GW"]])"},
      {"N2", 600030, 5800000, std::nan(""), 10, Layers(5, 10, {"S", "T", "S", "G", "T"}), R"([["2026-03-01",1.8,"GW"]])"},
      {"N3", 600060, 5800000, 49.0, 10, Layers(5, 10, {"A", "S", "G", "T"}), R"([["2026-03-02",3.1,"GW"]])"},
  };
  const QStringList ids = Boreholes(project, holes);
  ASSERT_EQ(ids.size(), 3);
  // The order along the line; the elevation N2 is drawn at: 0 alone, else (50.5 + 49) / 2.
  const struct {
    const char* Case;
    std::vector<size_t> Order;
    double Ground;
  } cases[] = {{"alone", {1}, 0}, {"first", {1, 0, 2}, 49.75}, {"between", {0, 1, 2}, 49.75}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Case);
    QStringList order;
    std::vector<TBorehole> drawn;
    // Its name carries the ground level it is drawn at, marked as assumed.
    const std::string name = QStringLiteral("N2 (~%1)").arg(c.Ground, 0, 'f', 2).toStdString();
    for (const size_t i : c.Order) {
      order << ids[qsizetype(i)];
      drawn.push_back(holes[i]);
      if (std::isnan(drawn.back().Elevation)) {
        drawn.back().Elevation = c.Ground;
        drawn.back().Name = name.c_str();
      }
    }
    const auto pages = PdfTexts(PdfFile(Request("Section", order)));
    ASSERT_FALSE(pages.empty());
    const TSectionPage section = ReadSection(pages[0], drawn);
    ASSERT_EQ(section.Columns.size(), drawn.size()) << "the names and the elevation axis";
    for (const std::string& overlap : Overlaps(pages[0])) ADD_FAILURE() << overlap;
    // Its water level 1.8 m down, written as an elevation counted from the assumed ground
    // level and marked as such, stands at that elevation on the axis; the others' are not
    // marked.
    const QString assumed = u'~' + QString::number(c.Ground - 1.8, 'f', 2);
    const TPdfText* level = Find(pages[0], assumed, true);
    ASSERT_NE(level, nullptr) << assumed.toStdString();
    EXPECT_NEAR(level->Box.bottom(), section.Y(c.Ground - 1.8), 1.0) << "mm on the page";
    for (const char* stored : {"48.20", "45.90"})
      if (c.Order.size() > 1) {
        EXPECT_NE(Find(pages[0], QLatin1String(stored), true), nullptr) << stored;
      }
  }
  EXPECT_TRUE(MatchesReference(PngOf(Request("Section", ids)), "default_layout_section_borehole_without_ground_level",
                               0.002, 16));
}

// A borehole without layers between two others: none of their layers is linked across it,
// so no band rises above the terrain line, the ground either side of it stays white and
// its name stands clear of bands and of the terrain line, which runs down to its ground.
TEST_F(SectionProgram, ABoreholeWithoutLayersLeavesTheGroundBesideItWhite) {
  const std::string project = StartWithProject("Sections");
  ASSERT_FALSE(project.empty());
  const std::vector<TBorehole> holes = {
      {"G1", 600000, 5800000, 50.5, 8, Layers(4, 8, {"A", "U", "T", "S"})},
      {"G0", 600030, 5800000, 47.0, 6, ""},
      {"G2", 600060, 5800000, 50.0, 8, Layers(4, 8, {"A", "U", "T", "S"})},
  };
  const QStringList ids = Boreholes(project, holes);
  ASSERT_EQ(ids.size(), 3);
  const QString pdf = PdfFile(Request("Section", ids));
  const auto pages = PdfTexts(pdf);
  ASSERT_FALSE(pages.empty());
  const TSectionPage section = ReadSection(pages[0], holes);
  ASSERT_EQ(section.Columns.size(), 3u);
  const std::vector<TPdfShape> shapes = PdfShapes(pdf);
  const std::vector<QPointF> terrain = TerrainLine(shapes);
  ASSERT_GE(terrain.size(), 2u);
  // Through G0's ground.
  const std::optional<double> atG0 = LineYAt(terrain, section.Columns[1].center().x());
  ASSERT_TRUE(atG0.has_value());
  EXPECT_NEAR(*atG0, section.Y(47.0), 0.5);
  for (const std::string& above : AboveTerrain(shapes, terrain)) ADD_FAILURE() << above;
  const QImage page = RenderPdfPage(pdf, QStringLiteral("254"));  // ten pixels a millimetre
  ASSERT_FALSE(page.isNull());
  for (const auto& [from, to] : {std::pair{0, 1}, std::pair{1, 2}}) {
    const double x = (section.Columns[size_t(from)].center().x() + section.Columns[size_t(to)].center().x()) / 2;
    for (const double elevation : {48.0, 46.0, 44.0})
      EXPECT_EQ(ColourAt(page, x, section.Y(elevation)), qRgb(255, 255, 255))
          << "between " << holes[size_t(from)].Name << " and " << holes[size_t(to)].Name << " at " << elevation;
  }
  const TPdfText* name = Find(pages[0], u"G0"_qs, true);
  ASSERT_NE(name, nullptr);
  for (const TPdfShape& s : shapes) {
    if (!s.Fill || *s.Fill == qRgb(255, 255, 255) || s.Points.empty()) continue;
    QRectF box(s.Points.front(), QSizeF());
    for (const QPointF& p : s.Points) box = box.united(QRectF(p, QSizeF(0.01, 0.01)));
    EXPECT_FALSE(box.intersects(name->Box)) << "a filled shape over G0's name";
  }
  for (const double x : {name->Box.left(), name->Box.center().x(), name->Box.right()}) {
    const std::optional<double> y = LineYAt(terrain, x);
    ASSERT_TRUE(y.has_value());
    EXPECT_GE(*y, name->Box.bottom() - 0.1) << "the terrain line through G0's name at " << x << " mm";
  }
}

// Four boreholes 17, 32 and 60 m apart and ten 5 to 60 m apart along 236 m, their columns
// over one another at the scale across: every water level keeps at least its sign (its
// number where there is room), the terrain line runs forward along the line and no
// filled shape stands above it.
TEST_F(SectionProgram, ColumnsOverOneAnotherKeepEveryWaterSignUnderAForwardTerrainLine) {
  const std::string project = StartWithProject("Sections");
  ASSERT_FALSE(project.empty());
  const std::vector<TBorehole> four = {
      {"D1", 600000, 5800000, 50.5, 12, Layers(6, 12, {"A", "S", "T", "G", "U", "S"}), R"([["2026-03-01",2.3,"GW"]])"},
      {"D2", 600017, 5800000, 50.3, 10, Layers(5, 10, {"S", "T", "S", "G", "T"}), R"([["2026-03-01",2.15,"GW"]])"},
      {"D3", 600049, 5800000, 49.6, 10, Layers(5, 10, {"A", "S", "G", "T"}), R"([["2026-03-02",3.1,"GW"]])"},
      {"D4", 600109, 5800000, 49.0, 10, Layers(5, 10, {"A", "S", "G", "T"}), R"([["2026-03-02",1.4,"GW"]])"},
  };
  static const char* const names[] = {"L1", "L2", "L3", "L4", "L5", "L6", "L7", "L8", "L9", "L10"};
  const double along[] = {0, 5, 15, 30, 50, 75, 105, 140, 180, 236};
  std::vector<TBorehole> line;
  for (size_t i = 0; i < 10; ++i)
    line.push_back({names[i], 600000 + along[i], 5800100, 50.0 - 0.3 * double(i) + double(i % 3) * 0.4, 10,
                    Layers(5, 10, {"A", "S", "T", "G", "U"}),
                    i % 2 ? R"([["2026-03-01",2.1,"GW"]])" : R"([["2026-03-01",1.6,"GW"]])"});
  const QStringList fourIds = Boreholes(project, four), lineIds = Boreholes(project, line);
  ASSERT_EQ(fourIds.size(), 4);
  ASSERT_EQ(lineIds.size(), 10);
  const struct {
    const std::vector<TBorehole>& Holes;
    const QStringList& Ids;
    const char* Reference;
  } cases[] = {{four, fourIds, "default_layout_section_17_32_60_m_apart"},
               {line, lineIds, "default_layout_section_ten_5_to_60_m_apart"}};
  for (const auto& c : cases) {
    for (const char* scale : {"", "&Scale=200", "&Scale=500", "&Scale=1000"}) {
      SCOPED_TRACE(std::string(c.Holes.front().Name) + scale);
      const QString pdf = PdfFile(Request("Section", c.Ids, QLatin1String(scale)));
      // Word by word: names a few millimetres apart on one line are names of their own.
      const auto pages = PdfTexts(pdf, 0);
      ASSERT_FALSE(pages.empty());
      for (const std::string& overlap : Overlaps(pages[0])) ADD_FAILURE() << overlap;
      const TSectionPage section = ReadSection(pages[0], c.Holes);
      ASSERT_EQ(section.Columns.size(), c.Holes.size()) << "the names and the elevation axis";
      const std::vector<TPdfShape> shapes = PdfShapes(pdf);
      const std::vector<QPointF> terrain = TerrainLine(shapes);
      ASSERT_GE(terrain.size(), 2u);
      for (size_t i = 0; i + 1 < terrain.size(); ++i)
        EXPECT_GE(terrain[i + 1].x(), terrain[i].x() - 0.05) << "the terrain line runs back at " << terrain[i].x() << " mm";
      for (const std::string& above : AboveTerrain(shapes, terrain)) ADD_FAILURE() << above;
      // Each level's sign at its elevation, by its own column (or what is seen of it), each
      // sign one level's: at coarse scales two levels stand at one height on the page.
      const std::vector<QPointF> signs = WaterSigns(shapes);
      static const QRegularExpression level(QStringLiteral(R"(\[\[".*",([\d.]+),)"));
      std::vector<std::vector<size_t>> candidates(c.Holes.size());
      std::vector<double> elevations;
      for (size_t i = 0; i < c.Holes.size(); ++i) {
        elevations.push_back(c.Holes[i].Elevation - level.match(QLatin1String(c.Holes[i].Water)).captured(1).toDouble());
        // Numbers beside a column stand with their signs up to 25 mm from it.
        const QRectF near = section.Columns[i].adjusted(-25, 0, 25, 0);
        for (size_t k = 0; k < signs.size(); ++k)
          if (std::abs(signs[k].y() - section.Y(elevations[i])) < 0.4 && signs[k].x() > near.left() &&
              signs[k].x() < near.right())
            candidates[i].push_back(k);
      }
      for (size_t i : UnmatchedLevels(candidates, signs.size()))
        ADD_FAILURE() << c.Holes[i].Name << "'s water level " << elevations[i] << " has no sign at "
                      << section.Y(elevations[i]) << " mm by its column at " << section.Columns[i].center().x() << " mm";
    }
    EXPECT_TRUE(MatchesReference(PngOf(Request("Section", c.Ids)), c.Reference, 0.002, 16));
  }
}

}  // namespace

namespace {

// Ten boreholes 3 to 60 m apart on steep ground (40.4 to 59.4 m), one without layers and one
// without a ground level, with one or two water levels each.
const std::vector<TBorehole> kSteep = {
    {"L01", 600000, 5800000, 59.4, 10, Layers(5, 10, {"A", "S", "T", "G", "U"}), R"([["2026-03-01",3.1,"GW"]])"},
    {"L02", 600012, 5800000, 56.0, 10, Layers(5, 10, {"S", "T", "G", "U", "S"}), R"([["2026-03-01",2.4,"GW"]])"},
    {"L03", 600030, 5800000, 44.0, 8, Layers(4, 8, {"S", "T", "G", "U"}), R"([["2026-03-01",1.2,"GW"]])"},
    {"L04", 600033, 5800000, 50.5, 10, Layers(5, 10, {"A", "S", "T", "G", "U"}), R"([["2026-03-01",4.2,"GW"]])"},
    {"L05", 600060, 5800000, 47.2, 6, "", R"([["2026-03-01",2.0,"GW"]])"},
    {"L06", 600120, 5800000, 52.8, 10, Layers(5, 10, {"S", "T", "G", "U", "S"}), R"([["2026-03-01",3.3,"GW"]])"},
    {"L07", 600150, 5800000, std::nan(""), 10, Layers(5, 10, {"A", "S", "T", "G", "U"}),
     R"([["2026-03-01",2.6,"GW"]])"},
    {"L08", 600153, 5800000, 53.5, 8, Layers(4, 8, {"S", "T", "G", "U"}), R"([["2026-03-01",3.0,"GW"]])"},
    {"L09", 600190, 5800000, 55.0, 12, Layers(6, 12, {"A", "S", "T", "G", "U", "S"}),
     R"([["2026-03-01",8.1,"GW"],["2026-03-05",8.4,"GWR"]])"},
    {"L10", 600215, 5800000, 40.4, 8, Layers(4, 8, {"S", "T", "G", "U"}), R"([["2026-03-01",1.5,"GW"]])"},
};

// The water signs of a page whose level stands above the terrain line anywhere across the
// sign (by more than 0.3 mm), readably. Beyond its ends the line is taken on at the height
// of its end: a sign left of the first column above its top stands in the air as well.
std::vector<std::string> SignsInTheAir(const std::vector<TPdfShape>& AShapes, const std::vector<QPointF>& ATerrain) {
  std::vector<std::string> out;
  if (ATerrain.empty()) return out;
  std::vector<QPointF> line{QPointF(-1000, ATerrain.front().y())};
  line.insert(line.end(), ATerrain.begin(), ATerrain.end());
  line.emplace_back(1000, ATerrain.back().y());
  // The signs are 3 mm wide; their corners' last tenths are left to the line's width.
  for (const QPointF& tip : WaterSigns(AShapes))
    for (const double x : {tip.x() - 1.3, tip.x(), tip.x() + 1.3})
      if (const std::optional<double> y = LineYAt(line, x); y && tip.y() < *y - 0.3) {
        out.push_back(QStringLiteral("a water sign at %1, %2 mm %3 mm above the terrain line")
                          .arg(tip.x(), 0, 'f', 1)
                          .arg(tip.y(), 0, 'f', 1)
                          .arg(*y - tip.y(), 0, 'f', 1)
                          .toStdString());
        break;
      }
  return out;
}

// On steep ground every water sign stands in the ground, whichever way round the boreholes
// are named and at every scale: a level beside its column over a lower neighbour (or left of
// the first column, above its top) goes on its own column instead. The level of the
// borehole without layers stands at its place. A borehole standing at an assumed ground
// level under its neighbour's column is marked as such in every section.
TEST_F(SectionProgram, OnSteepGroundNoWaterSignStandsInTheAirAndAnAssumedGroundIsMarked) {
  const std::string project = StartWithProject("Sections");
  ASSERT_FALSE(project.empty());
  const QStringList ids = Boreholes(project, kSteep);
  ASSERT_EQ(ids.size(), qsizetype(kSteep.size()));
  QStringList back = ids;
  std::reverse(back.begin(), back.end());
  for (const auto& [order, way] : {std::pair{ids, "L01 first"}, std::pair{back, "L10 first"}})
    for (const char* scale : {"", "&Scale=500", "&Scale=1000", "&Scale=2000"}) {
      SCOPED_TRACE(std::string(way) + scale);
      const QString pdf = PdfFile(Request("Section", order, QLatin1String(scale)));
      const std::vector<TPdfShape> shapes = PdfShapes(pdf);
      const std::vector<QPointF> terrain = TerrainLine(shapes);
      ASSERT_GE(terrain.size(), 2u);
      // Every borehole keeps a sign of each of its levels, L05 without layers too.
      const std::vector<QPointF> signs = WaterSigns(shapes);
      EXPECT_EQ(signs.size(), 11u);
      for (const std::string& air : SignsInTheAir(shapes, terrain)) ADD_FAILURE() << air;
      const auto pages = PdfTexts(pdf, 0);
      ASSERT_FALSE(pages.empty());
      for (const std::string& overlap : Overlaps(pages[0])) ADD_FAILURE() << overlap;
      // L05's level (45.20) at its place: beside the point the terrain line runs through.
      std::vector<TBorehole> drawn = kSteep;
      drawn[6].Elevation = 458.8 / 9;
      const TSectionPage section = ReadSection(pages[0], drawn);
      ASSERT_EQ(section.Columns.size(), drawn.size()) << "the names and the elevation axis";
      const double place = section.Columns[4].center().x();
      EXPECT_TRUE(std::any_of(signs.begin(), signs.end(), [&](const QPointF& ATip) {
        return std::abs(ATip.y() - section.Y(45.2)) < 0.4 && std::abs(ATip.x() - place) < 8;
      })) << "no sign at " << section.Y(45.2) << " mm by L05 at " << place << " mm";
      // L07 stands at the others' average (458.8 / 9 m), under L08, whose column would
      // otherwise read as going on down to L07's end: its name says so (a neighbour's
      // name may stand beside it on its line), and the legend what the mark means.
      const auto lines = PdfTexts(pdf);
      EXPECT_NE(Find(lines[0], u"L07 (~50.98)"_qs), nullptr);
      EXPECT_NE(Find(lines[0], u"~: ground level assumed"_qs, true), nullptr);
    }
  EXPECT_TRUE(MatchesReference(PngOf(Request("Section", ids)), "default_layout_section_steep_ground", 0.002, 16));
}

}  // namespace
