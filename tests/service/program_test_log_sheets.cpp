// The default log sheets as a borehole engineer reads them, through the built program over
// HTTP on a fresh data folder: the legend lists every symbol the sheet draws inside the
// frame on every page, the title block names the borehole's project, coordinate system,
// drilling and page and where a log of several pages continues, samples are named with
// their interval, every scale text is the scale drawn (measured in the PDF), placeholders
// stay in their column (PNG and EMF), a data sequence's value axis is labelled at even
// steps and a lone value is drawn, the time line tells its two ions apart and labels the
// dates beside its start and end, each well part has a legend symbol of its own, and no
// text stands on another where thin layers, close water levels, like analyses or close
// dates crowd them, nor at coarse scales, where the depth labels and the data sequence's
// grid thin out; the layers' depths stand at their boundaries and their descriptions inside
// them where the room allows, a sample's label beside its sign or joined to it, and no
// name of the Piper diagram on another point's mark. The texts and positions are read from the PDF with pdftotext, the pictures
// from the PNG pages and the metafiles through their SVG conversion.

#include <emf2svg.h>

#include <QPainter>
#include <QSvgRenderer>

#include <cmath>

#include "first_steps_fixture.h"
#include "support/pdf_words.h"

namespace {

// Dark pixels (any channel below 100) in the rectangle of page units of a page picture.
qint32 DarkPixels(const QImage& APage, const QRect& AUnits) {
  const double scale = APage.width() / 2100.0;
  qint32 n = 0;
  for (qint32 y = qRound(AUnits.top() * scale); y <= qRound(RectBottom(AUnits) * scale); ++y)
    for (qint32 x = qRound(AUnits.left() * scale); x <= qRound(RectRight(AUnits) * scale); ++x)
      if (APage.valid(x, y) && qGray(APage.pixel(x, y)) < 100) ++n;
  return n;
}

// The red blobs (marks of a chart's first series) inside a rectangle of a picture: each
// blob's box in pixels and the count of its pixels.
std::vector<std::pair<QRect, qint32>> RedBlobs(const QImage& APage, const QRect& AArea) {
  const auto red = [&](const QPoint& P) {
    const QRgb c = APage.pixel(P);
    return qRed(c) > 150 && qGreen(c) < 60 && qBlue(c) < 60;
  };
  const QRect area = AArea.intersected(APage.rect());
  std::vector<std::vector<bool>> seen(APage.height(), std::vector<bool>(APage.width(), false));
  std::vector<std::pair<QRect, qint32>> out;
  for (qint32 y = area.top(); y <= area.bottom(); ++y)
    for (qint32 x = area.left(); x <= area.right(); ++x) {
      if (seen[y][x] || !red(QPoint(x, y))) continue;
      std::vector<QPoint> todo{QPoint(x, y)};
      seen[y][x] = true;
      QRect box(x, y, 1, 1);
      qint32 n = 0;
      while (!todo.empty()) {
        const QPoint p = todo.back();
        todo.pop_back();
        ++n;
        box = box.united(QRect(p, QSize(1, 1)));
        for (const QPoint d : {QPoint(1, 0), QPoint(-1, 0), QPoint(0, 1), QPoint(0, -1)}) {
          const QPoint q = p + d;
          if (area.contains(q) && !seen[q.y()][q.x()] && red(q)) {
            seen[q.y()][q.x()] = true;
            todo.push_back(q);
          }
        }
      }
      out.push_back({box, n});
    }
  return out;
}

json Table(const char* AFields, const char* ARows) {
  return {{"Format", "VardokMemTable"}, {"Version", 1}, {"Fields", json::parse(AFields)}, {"Rows", json::parse(ARows)}};
}

const char* const kLayerFields = R"([{"Name":"DEPTH","Type":"Float"},{"Name":"SOIL","Type":"String"},
                                    {"Name":"COLOR","Type":"String"},{"Name":"LAYDESC","Type":"String"}])";

// A water analysis in mg/l.
const char* const kAnalysisFields = R"([{"Name":"SMPNAME","Type":"String"},{"Name":"SMPDATE","Type":"String"},
    {"Name":"CA","Type":"Float"},{"Name":"MG","Type":"Float"},{"Name":"NA","Type":"Float"},{"Name":"K","Type":"Float"},
    {"Name":"HCO3","Type":"Float"},{"Name":"CL","Type":"Float"},{"Name":"SO4","Type":"Float"}])";

// The soils of the default dictionary as the legend names them.
const QStringList kSoils = {u"Made ground"_qs, u"Peat"_qs, u"Silt"_qs,     u"Clay"_qs, u"Sand"_qs,
                            u"Gravel"_qs,      u"Cobbles"_qs, u"Boulders"_qs, u"Rock"_qs};

class LogSheetProgram : public FirstStepsProgram {
 protected:
  // Writes a table of the object through its request flag (and the flag's further
  // fields); the answer must be 200.
  void Write(const QString& AObject, const char* AFlag, const json& ATable) {
    const auto answer = Post(QStringLiteral("/SetData?RequestData=ObjectData&%1&ObjectID=").arg(QLatin1String(AFlag)) +
                                 AObject,
                             QByteArray::fromStdString(ATable.dump()));
    ASSERT_EQ(answer.first, QStringLiteral("200")) << AFlag << answer.second.toStdString();
  }

  // B7 of project "Sheets": 42 m in ten layers of every soil of the default dictionary
  // (one of them sand with gravel), samples of three kinds (the last on a later page),
  // two kinds of water level and a well whose clay seal ends at ASealBottom.
  QString DeepBorehole(double ASealBottom = 28) {
    const std::string project = SheetsProject = StartWithProject("Sheets");
    if (project.empty()) return QString();
    const QString id = NewBorehole(project, {{"NAME", "B7"},
                                             {"SHORTNAME", "B7"},
                                             {"ZCOORDB", 101.5},
                                             {"FINDEPTH", 42.0},
                                             {"XCOORD", 500100},
                                             {"YCOORD", 5700200},
                                             {"DRILLDAT", "2026-03-02"},
                                             {"DRILLCO", "Drill & Co"}});
    if (id.isEmpty()) return id;
    Write(id, "LAYER=True", Table(kLayerFields, R"([[1,"A","BR","fill"],[3,"H","SW","peat"],[6,"U","GR","silt"],
        [9,"T","GR","clay"],[13,"S","BR","sand"],[17,"G","GR","gravel"],[21,"S,G","BR","sand, gravelly"],
        [26,"X","GR","cobbles"],[31,"Y","GR","boulders"],[42,"F","GR","rock"]])"));
    Write(id, "Samples=True", Table(R"([{"Name":"INVZBEG","Type":"Float"},{"Name":"INVZEND","Type":"Float"},
        {"Name":"INVNAME","Type":"String"},{"Name":"SMPKIND","Type":"String"}])",
                               R"([[0.5,1.0,"P1","D"],[2.0,2.5,"P2","C"],[7.0,7.5,"P3","U"],[35,35.5,"P4","U"]])"));
    Write(id, "GroundWater=True", Table(R"([{"Name":"WDTGW","Type":"Date"},{"Name":"WDSTGW","Type":"Float"},
        {"Name":"GWTYPE","Type":"String"}])",
                                   R"([["2026-03-01",2.3,"GW"],["2026-03-05",1.8,"GWR"]])"));
    // A well in it: blank casing to 30 m, the screen to 38 m, a sump to 40 m, a clay seal
    // over filter gravel and a packer above the screen.
    WriteWell(id, {{"BOREDIA", {{{"BLBEG", 0}, {"BLEND", 42}, {"BLWIDE", 324}, {"BLCODE", "RB"}}}},
                   {"BOREBKF",
                    {{{"VFCODE", "TO"}, {"VFBEG", 0}, {"VFEND", ASealBottom}},
                     {{"VFCODE", "KI"}, {"VFBEG", ASealBottom}, {"VFEND", 42}}}},
                   {"BORECAS",
                    {{{"TOURID", 1}, {"ELCODE", "VR"}, {"ELBEG", 0}, {"ELEND", 30}, {"ELWIDE", 125}},
                     {{"TOURID", 1}, {"ELCODE", "FR"}, {"ELBEG", 30}, {"ELEND", 38}, {"ELWIDE", 125}},
                     {{"TOURID", 1}, {"ELCODE", "SU"}, {"ELBEG", 38}, {"ELEND", 40}, {"ELWIDE", 125}}}},
                   {"BORESPE", {{{"ELCODE", "PA"}, {"ELBEG", 28}, {"ELEND", 28.5}, {"ELWIDE", 200}}}}});
    return HasFatalFailure() ? QString() : id;
  }

  // Writes the well of a borehole through its template: the rows of each of its tables
  // by the table's descriptor.
  void WriteWell(const QString& AObject, const std::map<std::string, std::vector<std::map<std::string, json>>>& ARows) {
    const auto well = Get(QStringLiteral("/NewData?RequestData=ObjectData&Well=True&ObjectID=") + AObject);
    EXPECT_EQ(well.first, QStringLiteral("200")) << well.second.toStdString();
    json container = Parse(well.second);
    for (auto& set : container["TVClass_VardokDataContainer"]["VardokDatasets"]) {
      const auto rows = ARows.find(Text(set["Descriptor"]));
      set["Dataset"] = Parse(TableWithRows(set["Dataset"], rows == ARows.end() ? std::vector<std::map<std::string, json>>()
                                                                                : rows->second));
    }
    Write(AObject, "Well=True", container);
  }

  // BH1 of project "Sheets" at 50.50 m: 15 m in 12 layers, a clay band 5 cm thick at
  // 3.00 m among them, five samples, a water level at 2.30 m and one at rest at 3.00 m,
  // and a well of a clay seal to 4 m over filter gravel, blank casing to 5 m, the screen
  // to 12 m and a sump to 14 m.
  QString WaterBorehole() {
    const std::string project = SheetsProject = StartWithProject("Sheets");
    if (project.empty()) return QString();
    const QString id = NewBorehole(project, {{"NAME", "BH1"}, {"SHORTNAME", "BH1"}, {"ZCOORDB", 50.5},
                                             {"FINDEPTH", 15.0}, {"DRILLDAT", "2026-02-26"}});
    if (id.isEmpty()) return id;
    Write(id, "LAYER=True", Table(kLayerFields, R"([[0.8,"A","BR","fill"],[1.6,"S","BR","sand"],[2.4,"U","GR","silt"],
        [3.0,"S","BR","fine sand"],[3.05,"T","GR","clay band"],[4.0,"S","BR","medium sand"],[5.5,"G","GR","gravel"],
        [7.0,"U","GR","silt"],[9.0,"S","BR","sand"],[11.0,"G","GR","gravel"],[13.0,"T","GR","clay"],[15.0,"F","GR","rock"]])"));
    Write(id, "Samples=True", Table(R"([{"Name":"INVZBEG","Type":"Float"},{"Name":"INVZEND","Type":"Float"},
        {"Name":"INVNAME","Type":"String"},{"Name":"SMPKIND","Type":"String"}])",
                               R"([[0.5,1.0,"P1","D"],[2.0,2.5,"P2","C"],[4.0,4.5,"P3","U"],[6.0,6.5,"P4","D"],
        [9.0,9.5,"P5","C"]])"));
    Write(id, "GroundWater=True", Table(R"([{"Name":"WDTGW","Type":"Date"},{"Name":"WDSTGW","Type":"Float"},
        {"Name":"GWTYPE","Type":"String"}])",
                                   R"([["2026-03-01",2.3,"GW"],["2026-03-05",3.0,"GWR"]])"));
    WriteWell(id, {{"BOREDIA", {{{"BLBEG", 0}, {"BLEND", 15}, {"BLWIDE", 324}, {"BLCODE", "RB"}}}},
                   {"BOREBKF", {{{"VFCODE", "TO"}, {"VFBEG", 0}, {"VFEND", 4}}, {{"VFCODE", "KI"}, {"VFBEG", 4}, {"VFEND", 15}}}},
                   {"BORECAS",
                    {{{"TOURID", 1}, {"ELCODE", "VR"}, {"ELBEG", 0}, {"ELEND", 5}, {"ELWIDE", 125}},
                     {{"TOURID", 1}, {"ELCODE", "FR"}, {"ELBEG", 5}, {"ELEND", 12}, {"ELWIDE", 125}},
                     {{"TOURID", 1}, {"ELCODE", "SU"}, {"ELBEG", 12}, {"ELEND", 14}, {"ELWIDE", 125}}}}});
    return HasFatalFailure() ? QString() : id;
  }

  // The project DeepBorehole made.
  std::string SheetsProject;

  // B60 of that project: 60 m in 25 layers, the third a clay band 5 cm thick.
  QString LongBorehole() {
    const QString id = NewBorehole(SheetsProject, {{"NAME", "B60"}, {"SHORTNAME", "B60"}, {"FINDEPTH", 60.0},
                                                   {"ZCOORDB", 98.2}});
    if (id.isEmpty()) return id;
    json layers = json::array();
    const char* const soils[] = {"S", "U", "T", "G", "S,G"};
    for (qint32 i = 1; i <= 25; ++i)
      layers.push_back(json::array({i == 3 ? 4.85 : 2.4 * i, i == 3 ? "T" : soils[i % 5], i % 2 ? "BR" : "GR",
                                    "layer " + std::to_string(i)}));
    Write(id, "LAYER=True", Table(kLayerFields, layers.dump().c_str()));
    return HasFatalFailure() ? QString() : id;
  }

  // The well's parts in the legend of a page of DeepBorehole's log: each an entry of its
  // own (not a line of another's text) whose symbol, the box left of its text, looks
  // like no other's; the screen, drawn as its walls with the filter gravel between them,
  // shows that gravel in its box, the blank casing, a white pipe, does not.
  static void WellPartsHaveSymbolsOfTheirOwn(const std::vector<TPdfText>& APage, const QImage& APng) {
    const double scale = APng.width() / 210.0;  // pixels per mm
    const QStringList parts = {u"blank casing"_qs, u"filter screen"_qs, u"sump pipe"_qs,
                               u"clay seal"_qs,    u"filter gravel"_qs, u"packer"_qs};
    std::vector<QRectF> texts;
    std::vector<QImage> symbols;
    for (const QString& part : parts) {
      const TPdfText* t = Find(APage, part, true);
      ASSERT_NE(t, nullptr) << part.toStdString();
      texts.push_back(t->Box);
      const QRectF box(t->Box.left() - 16, t->Box.center().y() - 2.5, 14, 5);
      symbols.push_back(APng.copy(QRect(qRound(box.left() * scale), qRound(box.top() * scale),
                                        qRound(box.width() * scale), qRound(box.height() * scale))));
    }
    for (size_t i = 0; i < texts.size(); ++i)
      for (size_t k = i + 1; k < texts.size(); ++k) {
        SCOPED_TRACE((parts[qsizetype(i)] + u" and "_qs + parts[qsizetype(k)]).toStdString());
        // Entries of their own stand a row or a column apart, not one line of text.
        EXPECT_TRUE(std::abs(texts[i].center().y() - texts[k].center().y()) > 6 ||
                    std::abs(texts[i].left() - texts[k].left()) > 20);
        EXPECT_GT(UnmatchedPixels(symbols[i], symbols[k], 16) + UnmatchedPixels(symbols[k], symbols[i], 16),
                  0.02 * symbols[i].width() * symbols[i].height());
      }
    // The filter gravel's colour (0x80C0FF: red 255, green 192, blue 128) in a box.
    const auto gravel = [](const QImage& ABox) {
      qint32 n = 0;
      for (qint32 y = 0; y < ABox.height(); ++y)
        for (qint32 x = 0; x < ABox.width(); ++x) {
          const QRgb c = ABox.pixel(x, y);
          n += std::abs(qRed(c) - 255) < 20 && std::abs(qGreen(c) - 192) < 20 && std::abs(qBlue(c) - 128) < 20;
        }
      return n;
    };
    EXPECT_EQ(gravel(symbols[0]), 0) << "the blank casing's box";
    EXPECT_GT(gravel(symbols[1]), 0.05 * symbols[1].width() * symbols[1].height()) << "the screen's box";
  }

  // The answer of GetImage (its body), a PDF of it kept in the data folder.
  QByteArray Image(const QString& AQuery) const {
    const auto answer = Curl({QStringLiteral("-i"), QStringLiteral("-H"), QStringLiteral("Authorization: Bearer ") + Token,
                              Program.Base() + QStringLiteral("/GetImage?") + AQuery});
    EXPECT_EQ(answer.first, QStringLiteral("200")) << AQuery.toStdString() << ErrorLog().toStdString();
    return AnswerBody(answer);
  }
  QString PdfFile(const QString& AQuery) const {
    const QString name = Dir.filePath(QUuid::createUuid().toString(QUuid::Id128) + QStringLiteral(".pdf"));
    QFile file(name);
    const QByteArray pdf = Image(QStringLiteral("ImageType=PDF&") + AQuery);
    if (file.open(QIODevice::WriteOnly)) file.write(pdf);
    // Kept for a look with the renders, named by the request.
    if (const QString folder = qEnvironmentVariable("VARDOK_KEEP_RENDERS"); !folder.isEmpty()) {
      QFile kept(QDir(folder).filePath(QString(AQuery).replace(QRegularExpression(QStringLiteral("[^A-Za-z0-9=]+")), QStringLiteral("_")).left(80) +
                                       QStringLiteral(".pdf")));
      if (kept.open(QIODevice::WriteOnly)) kept.write(pdf);
    }
    return name;
  }
  std::vector<std::vector<TPdfText>> PdfOf(const QString& AQuery) const { return PdfTexts(PdfFile(AQuery)); }
  // The EMF answer of GetImage read by the metafile converter and drawn at 1 pixel per page
  // unit; a null picture when it cannot be read.
  QImage EmfOf(const QString& AQuery) const {
    QByteArray emf = Image(QStringLiteral("ImageType=EMF&") + AQuery);
    generatorOptions options{};
    options.nameSpace = const_cast<char*>("svg");
    options.svgDelimiter = true;
    char* out = nullptr;
    size_t length = 0;
    const bool read = emf2svg(emf.data(), size_t(emf.size()), &out, &length, &options) != 0;
    const QByteArray svg = out ? QByteArray(out, qsizetype(length)) : QByteArray();
    free(out);
    QSvgRenderer renderer;
    if (!read || !renderer.load(svg)) return QImage();
    QImage page(2100, 2970, QImage::Format_RGB32);
    page.fill(Qt::white);
    QPainter painter(&page);
    renderer.render(&painter);
    return page;
  }

  // A 10 m borehole of project "Sheets" with the data sequence CPT1 of these rows.
  QString SequenceBorehole(const char* AName, const char* ARows) {
    const std::string project = StartWithProject("Sheets");
    if (project.empty()) return QString();
    const QString id = NewBorehole(project, {{"NAME", AName}, {"SHORTNAME", AName}, {"FINDEPTH", 10.0}});
    if (id.isEmpty()) return id;
    Write(id, "Datasequence=True&SNDNAME=CPT1",
          Table(R"([{"Name":"DEPTH","Type":"Float"},{"Name":"Value","Type":"String"}])", ARows));
    return HasFatalFailure() ? QString() : id;
  }
  // The labels of a data sequence's value axis above its area (which begins 45 mm from
  // the page's top; the depth axis' first label stands below that), by value: (value, x
  // of the label's centre in mm).
  static std::vector<std::pair<double, double>> ValueLabels(const std::vector<TPdfText>& APage) {
    static const QRegularExpression number(QStringLiteral(R"(^-?\d+\.\d+$)"));
    std::vector<std::pair<double, double>> out;
    for (const TPdfText& t : APage)
      if (t.Box.bottom() < 45 && number.match(t.Text).hasMatch()) out.push_back({t.Text.toDouble(), t.Box.center().x()});
    std::sort(out.begin(), out.end());
    return out;
  }
};

// Every symbol the sheet draws, listed inside the frame on every page: the legend grows
// upwards from the foot of the frame with its box closed, and the log column ends above
// it, so the borehole takes more pages instead of the legend running off the sheet.
TEST_F(LogSheetProgram, TheLegendListsEverySymbolOfTheSheetInsideTheFrameOnEveryPage) {
  const QString id = DeepBorehole();
  ASSERT_FALSE(id.isEmpty());
  const QString sheet = QStringLiteral("LAYOUT=BoreholeLog&ObjectID1=") + id;
  const auto pages = PdfOf(sheet);
  ASSERT_EQ(pages.size(), 3u);
  QStringList entries = kSoils;
  entries << u"Groundwater level"_qs << u"Groundwater at rest"_qs << u"small disturbed sample"_qs
          << u"core sample"_qs << u"undisturbed sample"_qs
          // The well's parts, each an entry of its own.
          << u"clay seal"_qs << u"filter gravel"_qs << u"blank casing"_qs << u"filter screen"_qs << u"sump pipe"_qs
          << u"packer"_qs;
  for (size_t p = 0; p < pages.size(); ++p) {
    SCOPED_TRACE(p + 1);
    const auto depths = AxisLabels(pages[p], 40);
    ASSERT_GE(depths.size(), 2u);
    const double columnEnd = depths.back().second;
    double legendTop = 1e9, legendBottom = 0;
    for (const QString& entry : entries) {
      // The legend's run of the text: the layers' descriptions hold the soils too.
      const TPdfText* t = Find(pages[p], entry, true);
      ASSERT_NE(t, nullptr) << entry.toStdString();
      // Inside the frame (its bottom edge 287 mm from the page's top), below the column.
      EXPECT_LT(t->Box.bottom(), 287) << entry.toStdString();
      EXPECT_GT(t->Box.top(), columnEnd) << entry.toStdString();
      legendTop = std::min(legendTop, t->Box.top());
      legendBottom = std::max(legendBottom, t->Box.bottom());
    }
    // The legend box: a line across it above its first row and one below its last, both
    // inside the frame.
    const QImage png = PngOf(sheet + QStringLiteral("&PageNumber=%1").arg(p + 1));
    const auto edgeBetween = [&](double AFromMM, double AToMM) {
      for (qint32 y = qRound(AFromMM * 10); y <= qRound(AToMM * 10); ++y)
        if (DarkPixels(png, QRect(400, y, 1300, 1)) > 0.9 * 1300 * png.width() / 2100.0) return true;
      return false;
    };
    EXPECT_TRUE(edgeBetween(columnEnd + 2, legendTop)) << "top edge";
    EXPECT_TRUE(edgeBetween(legendBottom, 286.5)) << "bottom edge";
    if (p == 0) {
      EXPECT_TRUE(MatchesReference(png, "default_layout_borehole_log_legend", 0.002, 16));
      WellPartsHaveSymbolsOfTheirOwn(pages[p], png);
    }
  }
  // The legend took its room from the column: 15 m of it on the first page.
  const auto first = AxisLabels(pages[0], 40);
  EXPECT_DOUBLE_EQ(first.front().first, 0.0);
  EXPECT_DOUBLE_EQ(first.back().first, 15.0);
}

// The title block names the borehole's project, coordinate system, drilling and page and
// where the log continues; every sample is named with its interval on the page it lies on.
TEST_F(LogSheetProgram, TheTitleBlockAndTheSamplesNameWhatAnEngineerLooksFor) {
  const QString id = DeepBorehole();
  ASSERT_FALSE(id.isEmpty());
  const auto pages = PdfOf(QStringLiteral("LAYOUT=BoreholeLog&ObjectID1=") + id);
  ASSERT_EQ(pages.size(), 3u);
  const QStringList everyPage = {u"Borehole B7"_qs,
                                 u"Project: Sheets"_qs,
                                 u"Drilling method: rotary core drilling"_qs,
                                 u"Drilled: 02.03.2026 by Drill & Co"_qs,
                                 u"Final depth: 42.00 m"_qs,
                                 u"Ground level: 101.50 m"_qs,
                                 u"East: 500100.0000"_qs,
                                 u"North: 5700200.0000"_qs,
                                 u"Coordinate system: EPSG 25832"_qs,
                                 u"Scale 1:100"_qs};
  const QString from = u"continued from the previous page"_qs, on = u"continued on the next page"_qs;
  for (size_t p = 0; p < pages.size(); ++p) {
    SCOPED_TRACE(p + 1);
    QStringList texts = everyPage;
    texts << QStringLiteral("Page %1 of 3").arg(p + 1);
    // The log goes on from the page before on every page but the first, and on the next
    // one on every page but the last.
    if (p > 0) texts << from;
    if (p + 1 < pages.size()) texts << on;
    for (const QString& text : texts) {
      const TPdfText* t = Find(pages[p], text);
      ASSERT_NE(t, nullptr) << text.toStdString();
      EXPECT_LT(t->Box.bottom(), 45) << "in the title block: " << text.toStdString();
    }
    EXPECT_EQ(Find(pages[p], from) != nullptr, p > 0);
    EXPECT_EQ(Find(pages[p], on) != nullptr, p + 1 < pages.size());
  }
  // A log of one page goes on nowhere.
  const QString shallow = NewBorehole(SheetsProject, {{"NAME", "B9"}, {"SHORTNAME", "B9"}, {"FINDEPTH", 8.0}});
  ASSERT_FALSE(shallow.isEmpty());
  const auto single = PdfOf(QStringLiteral("LAYOUT=BoreholeLog&ObjectID1=") + shallow);
  ASSERT_EQ(single.size(), 1u);
  EXPECT_NE(Find(single[0], u"Page 1 of 1"_qs), nullptr);
  EXPECT_EQ(Find(single[0], u"continued"_qs), nullptr);
  const struct {
    size_t Page;
    const char* Name;
    QString Interval;
  } samples[] = {{0, "P1", u"0.50\u20131.00 m"_qs},
                 {0, "P2", u"2.00\u20132.50 m"_qs},
                 {0, "P3", u"7.00\u20137.50 m"_qs},
                 {2, "P4", u"35.00\u201335.50 m"_qs}};
  for (const auto& s : samples) {
    SCOPED_TRACE(s.Name);
    const TPdfText* name = Find(pages[s.Page], QLatin1String(s.Name));
    const TPdfText* interval = Find(pages[s.Page], s.Interval);
    ASSERT_NE(name, nullptr);
    ASSERT_NE(interval, nullptr);
    // The interval stands right under the name.
    EXPECT_NEAR(interval->Box.left(), name->Box.left(), 0.5);
    EXPECT_GT(interval->Box.top(), name->Box.top());
    EXPECT_LT(interval->Box.top() - name->Box.bottom(), 2);
  }
}

// Each sheet prints the scale it draws at: the distance of its depth labels in the PDF
// is the scale's, with the layout's own scale and with the request's, and the labels
// stand apart at every scale.
TEST_F(LogSheetProgram, EveryScaleTextIsTheScaleDrawn) {
  const QString id = DeepBorehole();
  ASSERT_FALSE(id.isEmpty());
  Write(id, "Datasequence=True&SNDNAME=CPT1", Table(R"([{"Name":"DEPTH","Type":"Float"},{"Name":"Value","Type":"String"}])",
                                               R"([[1,"1"],[2,"4"],[3,"15"],[4,"7.5"],[6,"3"],[8,"10"]])"));
  ASSERT_FALSE(HasFatalFailure());
  const struct {
    const char* Layout;
    const char* Request;
    const char* Text;
    double MMPerMetre;
  } cases[] = {
      {"BoreholeLog", "", "Scale 1:100", 10},
      {"BoreholeLog", "&Scale=200", "Scale 1:200", 5},
      {"BoreholeLog", "&Scale=50", "Scale 1:50", 20},
      {"DataSequence", "", "scale 1:100", 10},
      {"DataSequence", "&Scale=200", "scale 1:200", 5},
      // The section's own scale, 1:100, is grown to fit the 42 m borehole; one asked for
      // where it fits is kept.
      {"Section", "", "vertical scale 1:250", 4},
      {"Section", "&Scale=500", "vertical scale 1:500", 2},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.Layout) + c.Request);
    const auto pages = PdfOf(QStringLiteral("LAYOUT=%1%2&ObjectID1=").arg(QLatin1String(c.Layout), QLatin1String(c.Request)) +
                             id);
    ASSERT_FALSE(pages.empty());
    ASSERT_NE(Find(pages[0], QLatin1String(c.Text)), nullptr) << [&] {
      QStringList texts;
      for (const TPdfText& t : pages[0]) texts << t.Text;
      return texts.join(QStringLiteral(" | ")).toStdString();
    }();
    const auto labels = AxisLabels(pages[0], 45);
    ASSERT_GE(labels.size(), 3u);
    // From the second label on: a label at the very top of its scale is moved down by its
    // own height.
    const auto& [fromDepth, fromY] = labels[1];
    // Elevations grow upwards, depths downwards.
    const double drawn = std::abs((labels.back().second - fromY) / (labels.back().first - fromDepth));
    EXPECT_NEAR(drawn, c.MMPerMetre, 0.1);
    // Labelled at steps whose labels stand apart (every 2 m at 1:500, not 2 mm apart).
    for (size_t i = 1; i + 1 < labels.size(); ++i)
      EXPECT_GE(std::abs(labels[i + 1].second - labels[i].second), 3.0) << labels[i].first;
  }
}

// The site plan names the scale it is drawn at and its grid, and its scale bar is labelled
// at that scale: 1:2500 for boreholes close together, the next allowed scale when they lie
// too far apart for 14 x 17 cm at 1:2500. The scale drawn is measured between the labels of
// two boreholes of one northing, which stand at the same place beside their marks.
TEST_F(LogSheetProgram, TheSitePlansScaleTextsAreTheScaleItIsDrawnAt) {
  const std::string project = StartWithProject("Plans");
  ASSERT_FALSE(project.empty());
  const struct {
    const char* Names[3];
    double East[3], North[3];
    const char* Subtitle;
    double Half;  // the ground length of the scale bar's first half in m
  } cases[] = {
      {{"C1", "C2", "C3"}, {500100, 500160, 500220}, {5700200, 5700200, 5700150}, "scale 1:2500, grid 50 m", 50},
      {{"W1", "W2", "W3"}, {500000, 502000, 501000}, {5700000, 5700000, 5701500}, "scale 1:25000, grid 500 m", 500},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Subtitle);
    QString request = QStringLiteral("LAYOUT=SitePlan");
    for (qint32 i = 0; i < 3; ++i) {
      const QString id = NewBorehole(project, {{"NAME", c.Names[i]}, {"SHORTNAME", c.Names[i]},
                                               {"XCOORD", c.East[i]}, {"YCOORD", c.North[i]}});
      ASSERT_FALSE(id.isEmpty());
      request += QStringLiteral("&ObjectID%1=%2").arg(i + 1).arg(id);
    }
    const auto pages = PdfOf(request);
    ASSERT_EQ(pages.size(), 1u);
    const std::vector<TPdfText>& page = pages[0];
    EXPECT_NE(Find(page, QLatin1String(c.Subtitle)), nullptr);
    const TPdfText* first = Find(page, QLatin1String(c.Names[0]), true);
    const TPdfText* second = Find(page, QLatin1String(c.Names[1]), true);
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    const double mmPerMetre = (second->Box.center().x() - first->Box.center().x()) / (c.East[1] - c.East[0]);
    EXPECT_NEAR(mmPerMetre, c.Half == 50 ? 0.4 : 0.04, 0.002);
    // The bar's labels stand centred below its ends and its middle, 2 cm apart.
    const TPdfText* zero = Find(page, QStringLiteral("0"), true);
    const TPdfText* half = Find(page, QString::number(c.Half), true);
    const TPdfText* whole = Find(page, QStringLiteral("%1 m").arg(2 * c.Half), true);
    ASSERT_NE(zero, nullptr);
    ASSERT_NE(half, nullptr);
    ASSERT_NE(whole, nullptr);
    EXPECT_NEAR(half->Box.center().x() - zero->Box.center().x(), 20, 0.3);
    EXPECT_NEAR((half->Box.center().x() - zero->Box.center().x()) / c.Half / mmPerMetre, 1, 0.02);
  }
}

// The empty columns of a borehole without samples, water levels or well mark their
// placeholders in the rows of the log down to its final depth, not over the title block,
// the legend or the page below the frame, on every page; the metafile, which draws no
// such marks, none anywhere. A borehole without layers has its boxes in the rows of the
// log column too, nothing across its title block.
TEST_F(LogSheetProgram, AnEmptyColumnsPlaceholderStaysInItsColumn) {
  const std::string project = StartWithProject("Sheets");
  ASSERT_FALSE(project.empty());
  const QString id = NewBorehole(project, {{"NAME", "B8"}, {"SHORTNAME", "B8"}, {"FINDEPTH", 30.0}});
  ASSERT_FALSE(id.isEmpty());
  Write(id, "LAYER=True", Table(kLayerFields, R"([[30,"S","BR","sand"]])"));
  ASSERT_FALSE(HasFatalFailure());
  // The rows (page units) of the magenta dots of the boxes between two x (page units);
  // bottom -1 when there are none.
  const auto magenta = [](const QImage& APage, qint32 AFromX, qint32 AToX) {
    const double scale = APage.width() / 2100.0;
    qint32 top = APage.height(), bottom = -1;
    for (qint32 y = 0; y < APage.height(); ++y)
      for (qint32 x = qRound(AFromX * scale); x < qRound(AToX * scale); ++x) {
        const QRgb c = APage.pixel(x, y);
        if (qRed(c) > 200 && qGreen(c) < 80 && qBlue(c) > 200) {
          top = std::min(top, y);
          bottom = std::max(bottom, y);
        }
      }
    return std::pair(qRound(top / scale), bottom < 0 ? -1 : qRound(bottom / scale));
  };
  // The first page shows 20 m down to the column's end, the second the last 10 m.
  for (const auto& [page, end] : {std::pair(1, 2550), std::pair(2, 1550)}) {
    SCOPED_TRACE(page);
    const QString query = QStringLiteral("LAYOUT=BoreholeLog&PageNumber=%1&ObjectID1=").arg(page) + id;
    const QImage png = PngOf(query);
    ASSERT_FALSE(png.isNull());
    // The ground-water column (page units 1480..1700) has its box; every box of the page
    // lies in the rows of the log.
    const auto [waterTop, waterBottom] = magenta(png, 1470, 1710);
    ASSERT_GE(waterBottom, 0) << "no placeholder";
    EXPECT_NEAR(waterTop, 550, 5);
    EXPECT_NEAR(waterBottom, end, 5);
    const auto [top, bottom] = magenta(png, 0, 2100);
    EXPECT_NEAR(top, 550, 5);
    EXPECT_NEAR(bottom, end, 5);
    // The metafile of the page, read by the converter: its log (the sand's yellow) and
    // no box.
    const QImage emf = EmfOf(query);
    ASSERT_FALSE(emf.isNull());
    qint32 yellow = 0;
    for (qint32 y = 0; y < emf.height(); ++y)
      for (qint32 x = 0; x < emf.width(); ++x) yellow += emf.pixel(x, y) == qRgb(255, 255, 0);
    EXPECT_GT(yellow, 10000);
    EXPECT_EQ(magenta(emf, 0, 2100).second, -1);
  }
  // Without layers: every column's box in the rows of the log down to the final depth,
  // beside a depth scale to it, none over the title block (nothing dotted in magenta or
  // blue above its lower edge at 450 page units).
  const QString bare = NewBorehole(project, {{"NAME", "B10"}, {"SHORTNAME", "B10"}, {"FINDEPTH", 12.0}});
  ASSERT_FALSE(bare.isEmpty());
  const struct {
    const char* Scale;
    qint32 End;  // page units
    const char* LastLabel;
  } bareCases[] = {{"", 1750, "12.0"}, {"&Scale=1000", 670, "10.0"}};
  for (const auto& c : bareCases) {
    SCOPED_TRACE(c.Scale);
    const QString bareSheet = QStringLiteral("LAYOUT=BoreholeLog%1&ObjectID1=").arg(QLatin1String(c.Scale)) + bare;
    const QImage png = PngOf(bareSheet);
    ASSERT_FALSE(png.isNull());
    const auto [top, bottom] = magenta(png, 0, 2100);
    EXPECT_NEAR(top, 550, 5);
    EXPECT_NEAR(bottom, c.End, 5);
    const double scale = png.width() / 2100.0;
    qint32 marks = 0;
    for (qint32 y = 0; y < qRound(450 * scale); ++y)
      for (qint32 x = 0; x < png.width(); ++x) {
        const QRgb c = png.pixel(x, y);
        marks += qGreen(c) < 80 && qBlue(c) > 200;
      }
    EXPECT_EQ(marks, 0) << "across the title block";
    const auto pages = PdfOf(bareSheet);
    ASSERT_EQ(pages.size(), 1u);
    const auto labels = AxisLabels(pages[0], 45);
    ASSERT_GE(labels.size(), 2u) << "no depth scale";
    EXPECT_DOUBLE_EQ(labels.front().first, 0.0);
    EXPECT_DOUBLE_EQ(labels.back().first, QByteArray(c.LastLabel).toDouble());
    // At the log's top: below its tick, or on it where the next label leaves no room.
    EXPECT_NEAR(std::abs(labels.front().second - 55), 1.7, 1.5) << "at the log's top";
    if (!*c.Scale) {
      EXPECT_TRUE(MatchesReference(png, "default_layout_borehole_log_without_layers", 0.002, 16));
    }
  }
}

// The value axis of a data sequence is labelled at even steps across its values: the
// values 1..15 are not left with one label at 10.
TEST_F(LogSheetProgram, ADataSequencesValueAxisIsLabelledAtEvenSteps) {
  const QString id = SequenceBorehole("B1", R"([[1,"1"],[2,"4"],[3,"15"],[4,"7.5"],[6,"3"],[8,"10"]])");
  ASSERT_FALSE(id.isEmpty());
  const auto pages = PdfOf(QStringLiteral("LAYOUT=DataSequence&ObjectID1=") + id);
  ASSERT_FALSE(pages.empty());
  const auto labels = ValueLabels(pages[0]);
  ASSERT_GE(labels.size(), 3u) << "the value axis labels";
  // Evenly spaced in value and on the page, from the start of the values to the last step.
  const double step = labels[1].first - labels[0].first, width = labels[1].second - labels[0].second;
  for (size_t i = 1; i < labels.size(); ++i) {
    EXPECT_NEAR(labels[i].first - labels[i - 1].first, step, 1e-9);
    EXPECT_NEAR(labels[i].second - labels[i - 1].second, width, 0.5);
  }
  EXPECT_LE(labels.front().first, 1);
  EXPECT_GE(labels.back().first, 15 - step);
}

// A data sequence of one value is drawn as a point, on a value axis widened around it.
TEST_F(LogSheetProgram, ADataSequenceOfOneValueIsDrawnAsAPoint) {
  const QString id = SequenceBorehole("B2", R"([[3,"6"]])");
  ASSERT_FALSE(id.isEmpty());
  const QString sheet = QStringLiteral("LAYOUT=DataSequence&ObjectID1=") + id;
  const auto pages = PdfOf(sheet);
  ASSERT_FALSE(pages.empty());
  // The axis runs from 5.4 with a label at 6.0; the depth axis ends at 3 m.
  const auto labels = ValueLabels(pages[0]);
  const auto six = std::find_if(labels.begin(), labels.end(), [](const auto& l) { return l.first == 6.0; });
  ASSERT_NE(six, labels.end()) << "no label 6.0";
  EXPECT_DOUBLE_EQ(labels.front().first, 5.4);
  double threeY = 0;
  for (const TPdfText& t : pages[0])
    if (t.Text == u"3.0"_qs && t.Box.right() < 45) threeY = t.Box.bottom();
  ASSERT_GT(threeY, 0);
  // A dot at the label 6.0 on the row of 3 m, where the area's bottom line alone would be.
  const QImage png = PngOf(sheet);
  ASSERT_FALSE(png.isNull());
  const QRect field(qRound(six->second * 10) - 8, qRound(threeY * 10) - 8, 16, 16);
  const double side = 16 * png.width() / 2100.0;
  EXPECT_GT(DarkPixels(png, field), 0.8 * side * side) << "no dot at 6.0, 3 m";
}

// A data sequence posted out of depth order is kept by depth: it reads back sorted and draws
// the pixels of the same values posted in order (a line through all five points down to 5 m).
TEST_F(LogSheetProgram, ADataSequencePostedOutOfOrderIsKeptAndDrawnByDepth) {
  const QString id = SequenceBorehole("B3", R"([[3,"30"],[1,"10"],[2,"20"],[5,"50"],[4,"40"]])");
  ASSERT_FALSE(id.isEmpty());
  EXPECT_EQ(SeriesOf(id, "CPT1"), (std::vector<std::string>{"1.0|10", "2.0|20", "3.0|30", "4.0|40", "5.0|50"}));
  const QString sheet = QStringLiteral("LAYOUT=DataSequence&ObjectID1=") + id;
  const QImage unordered = PngOf(sheet);
  ASSERT_FALSE(unordered.isNull());
  Write(id, "Datasequence=True&SNDNAME=CPT1", Table(R"([{"Name":"DEPTH","Type":"Float"},{"Name":"Value","Type":"String"}])",
                                                    R"([[1,"10"],[2,"20"],[3,"30"],[4,"40"],[5,"50"]])"));
  const QImage ordered = PngOf(sheet);
  ASSERT_FALSE(ordered.isNull());
  ASSERT_EQ(unordered.size(), ordered.size());
  qint32 differing = 0;
  for (qint32 y = 0; y < ordered.height(); ++y)
    for (qint32 x = 0; x < ordered.width(); ++x)
      if (unordered.pixel(x, y) != ordered.pixel(x, y)) ++differing;
  EXPECT_EQ(differing, 0);
}

// One analysis in the time line: chloride 17 and sulphate 24 mg/l at one date, each with
// a mark of its own shape. A round mark fills about three quarters of its box, a square
// one all of it.
TEST_F(LogSheetProgram, OneAnalysisShowsItsIonsByDifferentMarks) {
  const QString id = SequenceBorehole("B1", R"([[1,"1"]])");
  ASSERT_FALSE(id.isEmpty());
  Write(id, "Measurements=True&DAT_TYPE=WAS", Table(kAnalysisFields, R"([["W1","2026-05-04",80,12,8,2,268,17,24]])"));
  ASSERT_FALSE(HasFatalFailure());
  const QImage chart = PngOf(QStringLiteral("LAYOUT=TimeLine&ObjectID1=") + id);
  ASSERT_FALSE(chart.isNull());
  const double scale = chart.width() / 2100.0;
  // The red blobs of the plot area above the legend, and how much of its box each fills.
  const QRect plot(qRound(150 * scale), qRound(300 * scale), qRound(1800 * scale), qRound(1300 * scale));
  std::vector<double> fills;
  for (const auto& [box, n] : RedBlobs(chart, plot))
    if (n >= 20) fills.push_back(double(n) / (box.width() * box.height()));
  ASSERT_EQ(fills.size(), 2u) << "two marks";
  std::sort(fills.begin(), fills.end());
  EXPECT_LT(fills[0], 0.85) << "a round mark";
  EXPECT_GT(fills[1], 0.9) << "a square mark";
}

// Thin layers on the default log, which breaks into pages: each description stands below
// the one above it, never on it, and so do the depths of the layer boundaries.
TEST_F(LogSheetProgram, TheDescriptionsOfThinLayersStandOneBelowTheOther) {
  const std::string project = StartWithProject("Sheets");
  ASSERT_FALSE(project.empty());
  const QString id = NewBorehole(project, {{"NAME", "B9"}, {"SHORTNAME", "B9"}, {"FINDEPTH", 4.0}});
  ASSERT_FALSE(id.isEmpty());
  // 0.2 m layers under a 1 m one: at 1:100 each is 2 mm high, less than a line of text.
  const char* const soils[] = {"S", "U", "T", "G"};
  const char* const names[] = {"fine sand", "silt", "clay", "gravel"};
  json rows = json::array({json::array({1.0, "A", "BR", "made ground"})});
  QStringList descriptions;
  for (qint32 i = 1; i <= 15; ++i) {
    const QString text = QStringLiteral("%1 %2").arg(QLatin1String(names[i % 4]), QChar(u'A' + i - 1));
    rows.push_back(json::array({1.0 + 0.2 * i, soils[i % 4], "GR", text.toStdString()}));
    descriptions << text;
  }
  Write(id, "LAYER=True", Table(kLayerFields, rows.dump().c_str()));
  ASSERT_FALSE(HasFatalFailure());
  const QString sheet = QStringLiteral("LAYOUT=BoreholeLog&ObjectID1=") + id;
  const auto pages = PdfOf(sheet);
  ASSERT_EQ(pages.size(), 1u);
  double previous = 0;
  for (const QString& text : descriptions) {
    // Each text begins with the layer's soil and colour.
    const TPdfText* t = Find(pages[0], text);
    ASSERT_NE(t, nullptr) << text.toStdString();
    EXPECT_GT(t->Box.top(), previous) << text.toStdString();
    previous = t->Box.top();
  }
  for (const char* depth : {"1.20", "2.00", "4.00"}) EXPECT_NE(Find(pages[0], QLatin1String(depth), true), nullptr) << depth;
  for (const std::string& overlap : Overlaps(pages[0])) ADD_FAILURE() << overlap;
  EXPECT_TRUE(MatchesReference(PngOf(sheet), "default_layout_borehole_log_thin_layers", 0.002, 16));
}

// Texts close to each other on the default sheets stand apart: the last dates of a time
// line, the depths of two water levels 5 cm apart, the names of two like analyses in the
// Piper diagram, and on the other sheets of the guide's borehole and a neighbour 11 m
// away.
TEST_F(LogSheetProgram, TextsThatLieCloseStandApartOnTheDefaultSheets) {
  const std::string project = StartWithProject("Sheets");
  ASSERT_FALSE(project.empty());
  const QString id = NewBorehole(project, {{"NAME", "B1"}, {"SHORTNAME", "B1"}, {"FINDEPTH", 10.0},
                                           {"XCOORD", 500100.5}, {"YCOORD", 5700200.25}, {"ZCOORDB", 112.4}});
  const QString second = NewBorehole(project, {{"NAME", "B2"}, {"SHORTNAME", "B2"}, {"FINDEPTH", 10.0},
                                               {"XCOORD", 500110.5}, {"YCOORD", 5700205.25}, {"ZCOORDB", 111.9}});
  ASSERT_FALSE(id.isEmpty());
  ASSERT_FALSE(second.isEmpty());
  for (const QString& borehole : {id, second})
    Write(borehole, "LAYER=True",
          Table(kLayerFields, R"([[1.5,"S","BR","fine sand"],[4.25,"T","GR","clay"],[10,"G","GR","gravel"]])"));
  Write(id, "Samples=True", Table(R"([{"Name":"INVZBEG","Type":"Float"},{"Name":"INVZEND","Type":"Float"},
      {"Name":"INVNAME","Type":"String"},{"Name":"SMPKIND","Type":"String"}])",
                               R"([[0.5,1.0,"P1","D"],[2.0,2.5,"P2","C"],[6.0,6.5,"P3","D"]])"));
  Write(id, "Datasequence=True&SNDNAME=CPT1", Table(R"([{"Name":"DEPTH","Type":"Float"},{"Name":"Value","Type":"String"}])",
                                               R"([["1,5","2,25"],["3","n.b."],[4,"3.5"],[6,"1.2"]])"));
  Write(id, "GroundWater=True", Table(R"([{"Name":"WDTGW","Type":"Date"},{"Name":"WDSTGW","Type":"Float"},
      {"Name":"GWTYPE","Type":"String"}])",
                                   R"([["2026-03-01",2.3,"GW"],["2026-03-05",2.35,"GWR"]])"));
  // Two analyses of nearly one water two days apart, and a third four weeks after them.
  Write(id, "Measurements=True&DAT_TYPE=WAS", Table(kAnalysisFields, R"([["W1","2026-05-04",80,12,8,2,268,17,24],
      ["W1b","2026-05-06",81,12,8,2,270,17,24],["W2","2026-06-01",20,6,230,8,120,300,60]])"));
  const auto sieved = Post(QStringLiteral("/SetData?RequestData=ObjectData&Grain=True&ObjectID=") + id,
                           QByteArray::fromStdString(Table(R"([{"Name":"INVNAME","Type":"String"},
      {"Name":"DIAMETER","Type":"Float"},{"Name":"PASSING","Type":"Float"}])",
                                                           R"([["P1",2,100],["P1",0.5,92],["P1",0.25,70],
      ["P1",0.125,35],["P1",0.063,12],["P3",2,100],["P3",0.5,90],["P3",0.25,66],["P3",0.125,30],["P3",0.063,10]])")
                                                         .dump()));
  ASSERT_EQ(sieved.first, QStringLiteral("200")) << sieved.second.toStdString();
  QStringList sieves;
  for (const auto& r : Rows(Datasets(sieved.second)[0]["Dataset"])) sieves << QString::fromStdString(Text(r.at("SAMPLEID")));
  ASSERT_EQ(sieves.size(), 2);
  ASSERT_FALSE(HasFatalFailure());
  const struct {
    const char* Case;
    QString Query;
    QStringList Texts;  // runs the sheet must show
  } cases[] = {
      // The dates stand turned: pdftotext reads them in pieces, each on no other.
      {"time line", QStringLiteral("LAYOUT=TimeLine&ObjectID1=") + id, {u"Sample date"_qs, u"B1: chloride"_qs}},
      {"water levels", QStringLiteral("LAYOUT=BoreholeLog&ObjectID1=") + id, {u"2.30"_qs, u"2.35"_qs}},
      {"Piper", QStringLiteral("LAYOUT=Piper&ObjectID1=") + id, {u"W1"_qs, u"W1b"_qs, u"W2"_qs}},
      {"site plan", QStringLiteral("LAYOUT=SitePlan&ObjectID1=%1&ObjectID2=%2").arg(id, second), {u"B1"_qs, u"B2"_qs}},
      // The elevation axes, the water levels 5 cm apart at 1:100, the distance and the names.
      {"section", QStringLiteral("LAYOUT=Section&ObjectID1=%1&ObjectID2=%2").arg(id, second),
       {u"B1"_qs, u"B2"_qs, u"110.10"_qs, u"110.05"_qs, u"11.18"_qs}},
      {"layer report", QStringLiteral("LAYOUT=LayerReport&ObjectID1=") + id, {u"fine sand"_qs}},
      {"data sequence", QStringLiteral("LAYOUT=DataSequence&ObjectID1=") + id, {u"CPT1"_qs}},
      // Two like sands.
      {"grain sizes", QStringLiteral("LAYOUT=GrainSize&ObjectID1=%1&ObjectID2=%2").arg(sieves[0], sieves[1]),
       {u"P1"_qs, u"P3"_qs}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Case);
    const auto pages = PdfOf(c.Query);
    ASSERT_FALSE(pages.empty());
    for (const QString& text : c.Texts) EXPECT_NE(Find(pages[0], text, true), nullptr) << text.toStdString();
    for (const auto& page : pages) {
      for (const std::string& overlap : Overlaps(page)) ADD_FAILURE() << overlap;
      // Inside the sheet's frame (its lines 10 mm from the page's edges), not struck
      // through by it: the grain sizes' "100" of the passing axis stood on it.
      for (const TPdfText& t : page)
        EXPECT_TRUE(t.Box.left() > 10.3 && t.Box.right() < 199.7 && t.Box.top() > 10.3 && t.Box.bottom() < 286.7)
            << "\"" << t.Text.toStdString() << "\" at " << t.Box.left() << ", " << t.Box.top() << " mm";
    }
  }
}

}  // namespace

namespace {

// The log, the data sequence and the time line of a borehole with a well, water levels,
// samples and analyses, and of a 60 m borehole of 25 layers, at their own scales and at
// 1:200 to 1:1000: no word stands on another, the depth labels stand apart and the
// deeper boreholes get fewer of them as the scale grows.
TEST_F(LogSheetProgram, NoWordStandsOnAnotherOnTheLogSheetsAtAnyScale) {
  // The seal ends at 3 m, where the well's depth stands beside the water levels' dates.
  const QString deep = DeepBorehole(3);
  ASSERT_FALSE(deep.isEmpty());
  Write(deep, "Datasequence=True&SNDNAME=CPT1", Table(R"([{"Name":"DEPTH","Type":"Float"},{"Name":"Value","Type":"String"}])",
                                                 R"([[1,"1"],[2,"4"],[3,"15"],[4,"7.5"],[6,"3"],[8,"10"],[20,"6"],[40,"9"]])"));
  Write(deep, "Measurements=True&DAT_TYPE=WAS", Table(kAnalysisFields, R"([["W1","2024-01-10",80,12,8,2,268,17,24],
      ["W2","2024-04-02",81,12,8,2,270,19,26],["W3","2024-06-20",78,11,9,2,260,22,30],
      ["W4","2024-09-15",82,13,8,2,275,18,25],["W5","2024-11-28",79,12,8,2,265,16,23]])"));
  // 60 m in 25 layers, the third a clay band 5 cm thick, and a sounding down its whole
  // length.
  const QString long60 = LongBorehole();
  ASSERT_FALSE(long60.isEmpty());
  json sounding = json::array();
  for (qint32 d = 1; d <= 60; ++d) sounding.push_back(json::array({d, std::to_string(2 + (d * 7) % 13)}));
  Write(long60, "Datasequence=True&SNDNAME=CPT1",
        Table(R"([{"Name":"DEPTH","Type":"Float"},{"Name":"Value","Type":"String"}])", sounding.dump().c_str()));
  ASSERT_FALSE(HasFatalFailure());
  for (const char* scale : {"", "&Scale=200", "&Scale=250", "&Scale=500", "&Scale=1000"})
    for (const char* layout : {"BoreholeLog", "DataSequence", "TimeLine"})
      for (const QString& id : {deep, long60}) {
        if (QLatin1String(layout) == QLatin1String("TimeLine") && id == long60) continue;
        SCOPED_TRACE(std::string(layout) + scale + (id == deep ? " B7" : " B60"));
        const auto pages = PdfOf(QStringLiteral("LAYOUT=%1%2&ObjectID1=").arg(QLatin1String(layout), QLatin1String(scale)) + id);
        ASSERT_FALSE(pages.empty());
        for (size_t p = 0; p < pages.size(); ++p)
          for (const std::string& overlap : Overlaps(pages[p])) ADD_FAILURE() << "page " << p + 1 << ": " << overlap;
        if (QLatin1String(layout) == QLatin1String("TimeLine")) continue;
        // The depth labels' step: 1 m down to 1:250, 2 m at 1:500, 5 m at 1:1000.
        const QString denominator = QString::fromLatin1(scale).section(u'=', 1);
        const double step = denominator == u"1000"_qs ? 5 : denominator == u"500"_qs ? 2 : 1;
        // (The scales write one decimal; the layers' and the well's depths two.)
        std::vector<TPdfText> scaleTexts;
        static const QRegularExpression oneDecimal(QStringLiteral(R"(^\d+\.\d$)"));
        for (const TPdfText& t : pages[0])
          if (oneDecimal.match(t.Text).hasMatch()) scaleTexts.push_back(t);
        const auto labels = AxisLabels(scaleTexts, 45);
        ASSERT_GE(labels.size(), 3u);
        for (size_t i = 1; i + 1 < labels.size(); ++i)
          EXPECT_DOUBLE_EQ(labels[i + 1].first - labels[i].first, step) << labels[i].first;
      }
}

}  // namespace

namespace {

// The time line labels its ticks between the start and end dates: a turned label beside
// the start or end label keeps its text, only one that would stand on them is left out.
TEST_F(LogSheetProgram, TheTimeLineLabelsTheTicksBesideItsStartAndEnd) {
  const QString id = SequenceBorehole("B1", R"([[1,"1"]])");
  ASSERT_FALSE(id.isEmpty());
  Write(id, "Measurements=True&DAT_TYPE=WAS", Table(kAnalysisFields, R"([["W1","2024-03-01",80,12,8,2,268,17,24],
      ["W2","2024-06-10",81,12,8,2,270,19,26],["W3","2024-09-12",78,11,9,2,260,22,30]])"));
  ASSERT_FALSE(HasFatalFailure());
  const QString pdf = PdfFile(QStringLiteral("LAYOUT=TimeLine&ObjectID1=") + id);
  // pdftotext gives a turned label letter by letter, one to a line, the labels one after
  // the other.
  QProcess reader;
  reader.start(QStringLiteral("pdftotext"), {QStringLiteral("-raw"), pdf, QStringLiteral("-")});
  reader.waitForFinished(30000);
  QString letters;
  for (const QString& line : QString::fromUtf8(reader.readAllStandardOutput()).split(u'\n'))
    if (line.trimmed().size() == 1) letters += line.trimmed();
  // The start and end dates and every half month between them, each once.
  QStringList dates = {u"01.03.2024"_qs, u"12.09.2024"_qs};
  for (qint32 month = 3; month <= 9; ++month)
    for (const qint32 day : {1, 15})
      if ((month > 3 || day > 1) && (month < 9 || day == 1))
        dates << QStringLiteral("%1.%2.2024").arg(day, 2, 10, QChar(u'0')).arg(month, 2, 10, QChar(u'0'));
  for (const QString& date : dates) EXPECT_EQ(letters.count(date), 1) << date.toStdString() << " in " << letters.toStdString();
  for (const auto& page : PdfTexts(pdf))
    for (const std::string& overlap : Overlaps(page)) ADD_FAILURE() << overlap;
}

}  // namespace


namespace {

// Page APage (from 1) of a PDF rendered at 254 dpi, 10 pixels to the mm; null when it
// could not be rendered.
QImage PdfPageAt254(const QString& APdf, qint32 APage) {
  const QString stem = APdf + QStringLiteral(".p%1").arg(APage);
  const QString page = QString::number(APage);
  if (QProcess::execute(QStringLiteral("pdftoppm"), {QStringLiteral("-r"), QStringLiteral("254"), QStringLiteral("-f"), page,
                                                      QStringLiteral("-l"), page, QStringLiteral("-png"),
                                                      QStringLiteral("-singlefile"), APdf, stem}) != 0)
    return QImage();
  return QImage(stem + QStringLiteral(".png")).convertToFormat(QImage::Format_RGB32);
}

bool Dark(const QImage& APage, qint32 X, qint32 Y) { return APage.valid(X, Y) && qGray(APage.pixel(X, Y)) < 100; }

// The dark pixels of a number's box (in mm) on a page at 10 pixels to the mm that are no
// part of its glyphs: a line through the number crosses the rows below its baseline,
// the lowest fifth of the box, which no digit reaches. The box's edges, where a number's
// own line runs, are left out by 0.3 mm.
qint32 StrayPixels(const QImage& APage, const QRectF& ABox) {
  qint32 n = 0;
  for (qint32 y = qRound((ABox.bottom() - ABox.height() / 5) * 10); y <= qRound((ABox.bottom() - 0.3) * 10); ++y)
    for (qint32 x = qRound((ABox.left() + 0.3) * 10); x <= qRound((ABox.right() - 0.3) * 10); ++x) n += Dark(APage, x, y);
  return n;
}

// The labels of the depth scale left of 45 mm, one decimal each, by depth.
std::vector<TPdfText> DepthScaleLabels(const std::vector<TPdfText>& APage) {
  static const QRegularExpression oneDecimal(QStringLiteral(R"(^\d+\.\d$)"));
  std::vector<TPdfText> out;
  for (const TPdfText& t : APage)
    if (t.Box.right() < 45 && oneDecimal.match(t.Text).hasMatch()) out.push_back(t);
  std::sort(out.begin(), out.end(), [](const TPdfText& A, const TPdfText& B) { return A.Text.toDouble() < B.Text.toDouble(); });
  return out;
}

const char* const kCoarseScales[] = {"", "&Scale=200", "&Scale=250", "&Scale=500", "&Scale=1000"};

// BH1's water levels 0.7 m apart, at 3.00 m beside the clay band and the well's 4.00:
// at every scale the second level's texts make way below the first one's date, and no
// line runs through a number of the sheet; the sign of the level at rest stays at 3.00 m.
TEST_F(LogSheetProgram, AWaterLevelsTextsMakeWayWhileItsSignStaysAtItsDepth) {
  const QString id = WaterBorehole();
  ASSERT_FALSE(id.isEmpty());
  static const QRegularExpression number(QStringLiteral(R"(^[\d.\x{2013}]+$)"));
  for (const char* scale : kCoarseScales) {
    SCOPED_TRACE(scale);
    const QString pdf = PdfFile(QStringLiteral("LAYOUT=BoreholeLog%1&ObjectID1=").arg(QLatin1String(scale)) + id);
    const auto pages = PdfTexts(pdf);
    const QImage page = PdfPageAt254(pdf, 1);
    ASSERT_FALSE(pages.empty());
    ASSERT_FALSE(page.isNull());
    for (const std::string& overlap : Overlaps(pages[0])) ADD_FAILURE() << overlap;
    const TPdfText* first = Find(pages[0], u"01.03.2026"_qs, true);
    const TPdfText* second = Find(pages[0], u"05.03.2026"_qs, true);
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    EXPECT_GT(second->Box.top(), first->Box.bottom());
    // Inside the frame and out of the title block and legend.
    for (const TPdfText& t : pages[0])
      if (t.Box.top() > 50 && t.Box.bottom() < 240 && number.match(t.Text).hasMatch()) {
        EXPECT_EQ(StrayPixels(page, t.Box), 0) << "a line through \"" << t.Text.toStdString() << "\" at "
                                               << t.Box.left() << ", " << t.Box.top() << " mm";
      }
    // Where 3.00 m lies: the depth scale's labels stand on their ticks (all but the top
    // one, which stands at the top below or on its tick).
    const auto labels = DepthScaleLabels(pages[0]);
    ASSERT_GE(labels.size(), 3u);
    const TPdfText& a = labels[1];
    const TPdfText& b = labels.back();
    const double mmPerMetre = (b.Box.bottom() - a.Box.bottom()) / (b.Text.toDouble() - a.Text.toDouble());
    const double at3 = a.Box.bottom() + (3.0 - a.Text.toDouble()) * mmPerMetre;
    // The filled sign of the level at rest, left of the dates: its lowest filled row
    // (5 x 5 pixels all dark; lines and digits are thinner) lies just above its tip.
    qint32 lowest = -1;
    for (qint32 y = qRound((at3 - 12) * 10); y <= qRound((at3 + 12) * 10); ++y)
      for (qint32 x = qRound((first->Box.left() - 12) * 10); x <= qRound((first->Box.left() - 0.5) * 10); ++x) {
        bool filled = true;
        for (qint32 dy = -2; dy <= 2 && filled; ++dy)
          for (qint32 dx = -2; dx <= 2 && filled; ++dx) filled = Dark(page, x + dx, y + dy);
        if (filled) lowest = std::max(lowest, y);
      }
    ASSERT_GE(lowest, 0) << "no filled sign";
    EXPECT_NEAR(lowest / 10.0, at3 - 0.3, 0.5) << "the sign's tip at 3.00 m, " << at3 << " mm";
  }
  EXPECT_TRUE(MatchesReference(PngOf(QStringLiteral("LAYOUT=BoreholeLog&Scale=500&ObjectID1=") + id),
                               "default_layout_borehole_log_water_levels_500", 0.002, 16));
}

// The depth scale of BH1 and of the 60 m borehole on every page at every scale: each
// full tick has its label, the one at the column's top (the ground level, or where a
// page goes on) too.
TEST_F(LogSheetProgram, EveryFullTickOfTheDepthScaleHasItsLabel) {
  const QString water = WaterBorehole();
  ASSERT_FALSE(water.isEmpty());
  const QString long60 = LongBorehole();
  ASSERT_FALSE(long60.isEmpty());
  for (const char* scale : kCoarseScales)
    for (const auto& [id, finalDepth] : {std::pair(water, 15.0), std::pair(long60, 60.0)}) {
      SCOPED_TRACE(std::string(scale) + (id == water ? " BH1" : " B60"));
      const QString pdf = PdfFile(QStringLiteral("LAYOUT=BoreholeLog%1&ObjectID1=").arg(QLatin1String(scale)) + id);
      const auto pages = PdfTexts(pdf);
      ASSERT_FALSE(pages.empty());
      for (size_t p = 0; p < pages.size(); ++p) {
        SCOPED_TRACE(p + 1);
        const QImage page = PdfPageAt254(pdf, qint32(p) + 1);
        ASSERT_FALSE(page.isNull());
        const auto labels = DepthScaleLabels(pages[p]);
        ASSERT_GE(labels.size(), 3u);
        if (p == 0) {
          EXPECT_EQ(labels.front().Text, u"0.0"_qs);
        }
        // The full ticks: rows dark across the labels' width.
        double left = 1e9, right = 0;
        for (const TPdfText& t : labels) left = std::min(left, t.Box.left()), right = std::max(right, t.Box.right());
        const TPdfText& a = labels[1];
        const TPdfText& b = labels.back();
        const double mmPerMetre = (b.Box.bottom() - a.Box.bottom()) / (b.Text.toDouble() - a.Text.toDouble());
        const double end = a.Box.bottom() + (finalDepth - a.Text.toDouble()) * mmPerMetre;
        qint32 ticks = 0;
        for (qint32 y = qRound((labels.front().Box.top() - 3) * 10); y <= qRound((b.Box.bottom() + 3) * 10); ++y) {
          qint32 dark = 0;
          for (qint32 x = qRound(left * 10); x <= qRound(right * 10); ++x) dark += Dark(page, x, y);
          if (dark < 0.9 * (right - left) * 10 || Dark(page, qRound(left * 10), y - 1)) continue;
          // The end of the data has its tick at any depth.
          const double mm = y / 10.0;
          if (p + 1 == pages.size() && std::abs(mm - end) < 0.6) continue;
          ++ticks;
          const bool labelled = std::any_of(labels.begin(), labels.end(), [&](const TPdfText& t) {
            return std::abs(t.Box.bottom() - mm) < 0.6 || std::abs(t.Box.top() - mm) < 0.6;
          });
          EXPECT_TRUE(labelled) << "a tick without label at " << mm << " mm";
        }
        EXPECT_GE(ticks, qint32(labels.size()) - 1);
      }
    }
}

}  // namespace

namespace {

// B12 of project "Sheets": 10 m in 12 layers 0.2 to 2.7 m thick, each described in 50 to
// 90 characters as a driller writes them: a thin layer between thick ones near the top,
// thin ones below, where the texts need more room than the layers give.
const struct {
  double Bottom;
  const char* Soil;
  const char* Name;  // the soil as the text names it
  const char* Description;
} kDescribedLayers[] = {
    {2.7, "S", "Sand", "fine to medium sand, grey, medium dense, moist, few shell fragments"},
    {2.9, "T", "Clay", "clay band, grey, stiff, laminated, with thin silt partings"},
    {4.9, "G", "Gravel", "sandy gravel, grey, dense, rounded, wet, some cobbles up to 10 cm"},
    {7.4, "S", "Sand", "medium sand, grey brown, dense, wet, well graded, rounded grains"},
    {7.6, "U", "Silt", "silt, clayey, grey, firm, micaceous, with thin sand partings"},
    {7.9, "T", "Clay", "clay, dark grey, stiff, fissured, with calcareous nodules"},
    {8.3, "H", "Peat", "peat, dark brown to black, fibrous, wet, strong organic odour"},
    {8.6, "U", "Silt", "silt, slightly sandy, brown, soft, with plant remains and rootlets"},
    {8.8, "G", "Gravel", "gravel, sandy, grey, very dense, angular, flint and quartz"},
    {9.3, "U", "Silt", "silt, grey, firm, slightly clayey, traces of organic matter"},
    {9.7, "T", "Clay", "clay, grey, soft to firm, with silt laminae and shell debris"},
    {10.0, "F", "Rock", "mudstone, grey, weathered, fractured, recovered as gravel"},
};

// At the log's own scale and at 1:200 the depth of every layer boundary stands at its
// boundary (where boundaries lie closer than a text's height, beside them in a stack
// that moves each by at most a text height per neighbour), and every layer at least
// 1 m thick has its description begin inside it: the texts of the thin layers above
// take the room there is above them, and what still has to move is joined to its layer
// by its tick.
TEST_F(LogSheetProgram, DepthsAndDescriptionsStandBesideTheirLayers) {
  const std::string project = StartWithProject("Sheets");
  ASSERT_FALSE(project.empty());
  const QString id = NewBorehole(project, {{"NAME", "B12"}, {"SHORTNAME", "B12"}, {"FINDEPTH", 10.0}});
  ASSERT_FALSE(id.isEmpty());
  json rows = json::array();
  for (const auto& l : kDescribedLayers) rows.push_back(json::array({l.Bottom, l.Soil, "GR", l.Description}));
  Write(id, "LAYER=True", Table(kLayerFields, rows.dump().c_str()));
  ASSERT_FALSE(HasFatalFailure());
  for (const char* scale : {"", "&Scale=200"}) {
    SCOPED_TRACE(scale);
    const QString sheet = QStringLiteral("LAYOUT=BoreholeLog%1&ObjectID1=").arg(QLatin1String(scale)) + id;
    const auto pages = PdfOf(sheet);
    ASSERT_EQ(pages.size(), 1u);
    const std::vector<TPdfText>& page = pages[0];
    // Where a depth lies: the depth scale's labels stand on their ticks (all but the top
    // one, which stands at the top below or on its tick).
    const auto labels = DepthScaleLabels(page);
    ASSERT_GE(labels.size(), 3u);
    const TPdfText& a = labels[1];
    const TPdfText& b = labels.back();
    const double mmPerMetre = (b.Box.bottom() - a.Box.bottom()) / (b.Text.toDouble() - a.Text.toDouble());
    const auto at = [&](double ADepth) { return a.Box.bottom() + (ADepth - a.Text.toDouble()) * mmPerMetre; };
    // The bottom depths left of the column, each written once; one's height.
    std::vector<const TPdfText*> depths;
    for (const auto& l : kDescribedLayers) {
      const TPdfText* t = Find(page, QString::number(l.Bottom, 'f', 2), true);
      ASSERT_NE(t, nullptr) << l.Bottom;
      depths.push_back(t);
    }
    const double height = depths.front()->Box.height();
    // The chains of boundaries closer than a text's height: each depth within 1 mm of
    // its boundary, in a chain within a text height per neighbour more.
    for (size_t i = 0; i < depths.size();) {
      size_t end = i + 1;
      while (end < depths.size() && at(kDescribedLayers[end].Bottom) - at(kDescribedLayers[end - 1].Bottom) < height)
        ++end;
      for (size_t k = i; k < end; ++k)
        EXPECT_LE(std::abs(depths[k]->Box.bottom() - at(kDescribedLayers[k].Bottom)), 1 + double(end - i - 1) * height)
            << depths[k]->Text.toStdString() << " at " << depths[k]->Box.bottom() << " mm, its boundary at "
            << at(kDescribedLayers[k].Bottom) << " mm";
      i = end;
    }
    // Every description in the order of the layers; one of a layer at least 1 m thick
    // starts inside it.
    double previous = 0, top = 0;
    for (const auto& l : kDescribedLayers) {
      const QString start = QStringLiteral("%1 %2,").arg(l.Bottom, 0, 'f', 2).arg(QLatin1String(l.Name));
      const TPdfText* t = Find(page, start);
      ASSERT_NE(t, nullptr) << start.toStdString();
      EXPECT_GT(t->Box.top(), previous) << start.toStdString();
      previous = t->Box.top();
      if (l.Bottom - top >= 1) {
        EXPECT_GE(t->Box.top(), at(top) - 0.5) << start.toStdString();
        EXPECT_LT(t->Box.bottom(), at(l.Bottom) + 0.5) << start.toStdString() << " its first line";
      }
      top = l.Bottom;
    }
    for (const std::string& overlap : Overlaps(page)) ADD_FAILURE() << overlap;
  }
}

}  // namespace

namespace {

// The depth grid of a sounding on the data-sequence sheet at 1:1000 and 1:2000 thins
// with its labels: no two of its lines stand closer than 1 mm, the area's bottom line at
// the sounding's last depth counted (the 0.5 m grid of 1:100 would print as a black band,
// and a grid line half a millimetre above the last depth as a thick one), and its top
// label "0.0" stands at its tick.
TEST_F(LogSheetProgram, TheDataSequencesGridThinsWithItsLabels) {
  const std::string project = StartWithProject("Sheets");
  ASSERT_FALSE(project.empty());
  for (const auto& [depth, scale] : {std::pair(60, "1000"), std::pair(60, "2000"), std::pair(13, "1000"),
                                     std::pair(11, "2000")}) {
    SCOPED_TRACE(std::to_string(depth) + " m at 1:" + scale);
    const std::string name = "S" + std::to_string(depth) + "x" + scale;
    const QString id = NewBorehole(project, {{"NAME", name}, {"SHORTNAME", name}, {"FINDEPTH", 10.0}});
    ASSERT_FALSE(id.isEmpty());
    // Low values but the last one, so that the grid shows right of the curve's fill.
    json sounding = json::array();
    for (qint32 d = 1; d <= depth; ++d) sounding.push_back(json::array({d, d == depth ? "20" : d % 2 ? "2" : "3"}));
    Write(id, "Datasequence=True&SNDNAME=CPT1",
          Table(R"([{"Name":"DEPTH","Type":"Float"},{"Name":"Value","Type":"String"}])", sounding.dump().c_str()));
    ASSERT_FALSE(HasFatalFailure());
    const QString pdf = PdfFile(QStringLiteral("LAYOUT=DataSequence&Scale=%1&ObjectID1=").arg(QLatin1String(scale)) + id);
    const QImage page = PdfPageAt254(pdf, 1);
    ASSERT_FALSE(page.isNull());
    // The lines across the area: rows dark at three columns right of the curve's values,
    // each line's middle row in mm.
    std::vector<double> lines;
    qint32 from = -1;
    for (qint32 y = 400; y <= 2800; ++y) {
      const bool dark = Dark(page, 1700, y) && Dark(page, 1720, y) && Dark(page, 1740, y);
      if (dark && from < 0) from = y;
      if (!dark && from >= 0) {
        lines.push_back((from + y - 1) / 20.0);
        from = -1;
      }
    }
    ASSERT_GE(lines.size(), 3u) << "the grid";
    // The last line is the area's bottom at the last depth.
    EXPECT_NEAR(lines.back() - lines.front(), depth * 1000.0 / QByteArray(scale).toDouble(), 0.3);
    for (size_t i = 1; i < lines.size(); ++i)
      EXPECT_GE(lines[i] - lines[i - 1], 0.95) << "lines at " << lines[i - 1] << " and " << lines[i] << " mm";
    // The top label at the area's top line, left of it: below it, or on it where the next
    // label leaves no room.
    const auto pages = PdfTexts(pdf);
    ASSERT_FALSE(pages.empty());
    const TPdfText* zero = Find(pages[0], u"0.0"_qs, true);
    ASSERT_NE(zero, nullptr) << "no label at the top";
    EXPECT_TRUE(zero->Box.top() < lines.front() + 0.6 && zero->Box.bottom() > lines.front())
        << zero->Box.top() << " to " << zero->Box.bottom() << " mm, the line at " << lines.front() << " mm";
    for (const std::string& overlap : Overlaps(pages[0])) ADD_FAILURE() << overlap;
  }
}

}  // namespace

namespace {

// Samples close together at coarse scales: each sample's sign stays at its depth, and
// its label stands beside it or is joined to it by a leader, so that no label reads as
// the one of the sign it stands beside.
TEST_F(LogSheetProgram, ASamplesLabelStandsBesideItsSignOrIsJoinedToIt) {
  const std::string project = StartWithProject("Sheets");
  ASSERT_FALSE(project.empty());
  const QString id = NewBorehole(project, {{"NAME", "B13"}, {"SHORTNAME", "B13"}, {"FINDEPTH", 10.0}});
  ASSERT_FALSE(id.isEmpty());
  Write(id, "LAYER=True", Table(kLayerFields, R"([[3,"S","BR","sand"],[10,"T","GR","clay"]])"));
  Write(id, "Samples=True", Table(R"([{"Name":"INVZBEG","Type":"Float"},{"Name":"INVZEND","Type":"Float"},
      {"Name":"INVNAME","Type":"String"},{"Name":"SMPKIND","Type":"String"}])",
                                  R"([[1.0,1.3,"A1","D"],[2.0,2.2,"A2","C"],[2.8,3.0,"A3","U"],[3.5,3.8,"A4","D"],
      [6.0,6.3,"A5","C"]])"));
  ASSERT_FALSE(HasFatalFailure());
  const struct {
    const char* Name;
    double From, To;
  } samples[] = {{"A1", 1.0, 1.3}, {"A2", 2.0, 2.2}, {"A3", 2.8, 3.0}, {"A4", 3.5, 3.8}, {"A5", 6.0, 6.3}};
  for (const char* scale : {"", "&Scale=200", "&Scale=500", "&Scale=1000"}) {
    SCOPED_TRACE(scale);
    const QString pdf = PdfFile(QStringLiteral("LAYOUT=BoreholeLog%1&ObjectID1=").arg(QLatin1String(scale)) + id);
    const auto pages = PdfTexts(pdf);
    const QImage page = PdfPageAt254(pdf, 1);
    ASSERT_EQ(pages.size(), 1u);
    ASSERT_FALSE(page.isNull());
    // Where a depth lies: the depth scale's last label stands on its tick (1:1000 labels
    // 0 and 10 m only), a metre as long as the scale says.
    const auto labels = DepthScaleLabels(pages[0]);
    ASSERT_GE(labels.size(), 2u);
    const TPdfText& b = labels.back();
    const QString denominator = QString::fromLatin1(scale).section(u'=', 1);
    const double mmPerMetre = 1000 / (denominator.isEmpty() ? 100.0 : denominator.toDouble());
    const auto at = [&](double ADepth) { return b.Box.bottom() + (ADepth - b.Text.toDouble()) * mmPerMetre; };
    // Each label: its name and its interval below it.
    std::vector<QRectF> blocks;
    for (const auto& s : samples) {
      const TPdfText* name = Find(pages[0], QLatin1String(s.Name), true);
      const TPdfText* interval =
          Find(pages[0], QStringLiteral("%1\u2013%2 m").arg(s.From, 0, 'f', 2).arg(s.To, 0, 'f', 2), true);
      ASSERT_NE(name, nullptr) << s.Name;
      ASSERT_NE(interval, nullptr) << s.Name;
      blocks.push_back(name->Box.united(interval->Box));
    }
    for (size_t k = 0; k < std::size(samples); ++k) {
      SCOPED_TRACE(samples[k].Name);
      // The sign stands centred on the sample, left of the labels; the label nearest to
      // it is its own, or a leader runs from it to its own label's first line through
      // the gap between the signs and the labels (121 mm from the page's edge).
      const double sign = at((samples[k].From + samples[k].To) / 2);
      const auto distance = [&](const QRectF& ABlock) {
        return sign < ABlock.top() ? ABlock.top() - sign : sign > ABlock.bottom() ? sign - ABlock.bottom() : 0.0;
      };
      size_t nearest = 0;
      for (size_t j = 1; j < blocks.size(); ++j)
        if (distance(blocks[j]) < distance(blocks[nearest])) nearest = j;
      if (nearest == k && distance(blocks[k]) == 0) continue;
      const double to = blocks[k].top() + 1.5;
      qint32 gaps = 0;
      for (qint32 y = qRound(std::min(sign, to) * 10) + 5; y <= qRound(std::max(sign, to) * 10) - 5; ++y) {
        bool dark = false;
        // A thin line drawn aslant leaves grey pixels only.
        for (qint32 x = 1205; x <= 1215 && !dark; ++x) dark = qGray(page.pixel(x, y)) < 200;
        gaps += !dark;
      }
      EXPECT_EQ(gaps, 0) << "the sign at " << sign << " mm stands nearest to the label of "
                         << samples[nearest].Name << " with no leader to its own at " << to << " mm";
    }
    for (const std::string& overlap : Overlaps(pages[0])) ADD_FAILURE() << overlap;
  }
}

}  // namespace

namespace {

// Sixteen close analyses in the Piper diagram: their names stack beside their points in
// each field, and make way for the axis names and percentages, and stay inside the
// chart's frame (30 to 210 mm down, 15 to 195 mm across), each a word of its own.
TEST_F(LogSheetProgram, ThePiperDiagramKeepsManyNamesOffItsAxisLabelsAndInsideItsFrame) {
  const QString id = SequenceBorehole("B1", R"([[1,"1"]])");
  ASSERT_FALSE(id.isEmpty());
  Write(id, "Measurements=True&DAT_TYPE=WAS", Table(kAnalysisFields, R"([["WA01","2024-01-01",78.0,12.0,8.0,2,266.0,17.0,24.0],
      ["WA02","2024-02-02",79.5,12.0,8.7,2,268.0,17.6,24.0],
      ["WA03","2024-03-03",81.0,12.0,9.4,2,270.0,18.2,24.0],
      ["WA04","2024-04-04",82.5,12.0,8.0,2,272.0,18.8,24.0],
      ["WA05","2024-05-05",78.0,12.8,8.7,2,274.0,17.0,24.7],
      ["WA06","2024-06-06",79.5,12.8,9.4,2,266.0,17.6,24.7],
      ["WA07","2024-07-07",81.0,12.8,8.0,2,268.0,18.2,24.7],
      ["WA08","2024-08-08",82.5,12.8,8.7,2,270.0,18.8,24.7],
      ["WA09","2024-09-09",78.0,13.6,9.4,2,272.0,17.0,25.4],
      ["WA10","2024-10-10",79.5,13.6,8.0,2,274.0,17.6,25.4],
      ["WA11","2024-11-11",81.0,13.6,8.7,2,266.0,18.2,25.4],
      ["WA12","2024-12-12",82.5,13.6,9.4,2,268.0,18.8,25.4],
      ["WA13","2024-01-13",78.0,14.4,8.0,2,270.0,17.0,26.1],
      ["WA14","2024-02-14",79.5,14.4,8.7,2,272.0,17.6,26.1],
      ["WA15","2024-03-15",81.0,14.4,9.4,2,274.0,18.2,26.1],
      ["WA16","2024-04-16",82.5,14.4,8.0,2,266.0,18.8,26.1]])"));
  ASSERT_FALSE(HasFatalFailure());
  const auto texts = PdfTexts(PdfFile(QStringLiteral("LAYOUT=Piper&ObjectID1=") + id), 0);
  ASSERT_EQ(texts.size(), 1u);
  const QRectF frame(15, 30, 180, 180);
  static const QRegularExpression name(QStringLiteral(R"(^WA\d\d$)"));
  std::vector<const TPdfText*> names, labels;
  for (const TPdfText& t : texts[0])
    if (name.match(t.Text).hasMatch())
      names.push_back(&t);
    else if (frame.contains(t.Box))
      labels.push_back(&t);
  EXPECT_EQ(names.size(), 48u) << "each name in each field";
  // The axes' names and their "50%" labels.
  EXPECT_EQ(labels.size(), 14u);
  for (const TPdfText* n : names) {
    EXPECT_TRUE(frame.contains(n->Box)) << n->Text.toStdString() << " at " << n->Box.left() << ", " << n->Box.top()
                                        << " mm outside the chart";
    for (const TPdfText* l : labels)
      EXPECT_FALSE(n->Box.intersects(l->Box)) << n->Text.toStdString() << " on \"" << l->Text.toStdString() << "\" at "
                                              << l->Box.left() << ", " << l->Box.top() << " mm";
  }
  for (const std::string& overlap : Overlaps(texts[0])) ADD_FAILURE() << overlap;
}

// Two pairs of like analyses in the Piper diagram, the second of each a little right of
// and above the first: the names make way for every point's mark, so none stands on the
// mark of another analysis in any of the three fields.
TEST_F(LogSheetProgram, NoNameInThePiperDiagramStandsOnAnotherPointsMark) {
  const QString id = SequenceBorehole("B1", R"([[1,"1"]])");
  ASSERT_FALSE(id.isEmpty());
  Write(id, "Measurements=True&DAT_TYPE=WAS", Table(kAnalysisFields, R"([["WA1","2024-01-10",80,12,8,2,268,17,24],
      ["WA2","2024-04-02",72,15,14,2,250,24,32],["WA3","2024-06-20",40,10,60,4,200,60,40],
      ["WA4","2024-09-15",36,12,66,4,190,66,48]])"));
  ASSERT_FALSE(HasFatalFailure());
  const QString pdf = PdfFile(QStringLiteral("LAYOUT=Piper&ObjectID1=") + id);
  const QImage page = PdfPageAt254(pdf, 1);
  const auto texts = PdfTexts(pdf);
  ASSERT_FALSE(page.isNull());
  ASSERT_EQ(texts.size(), 1u);
  // The marks: red blobs of the plot (above the legend at 200 mm), their boxes in mm.
  std::vector<QRectF> marks;
  for (const auto& [box, n] : RedBlobs(page, QRect(0, 0, page.width(), 2000)))
    if (box.width() > 5) marks.push_back(QRectF(box.left() / 10.0, box.top() / 10.0, box.width() / 10.0, box.height() / 10.0));
  // Each analysis in the two triangles and the diamond (the pairs' marks may touch).
  ASSERT_GE(marks.size(), 6u);
  qint32 names = 0;
  for (const TPdfText& t : texts[0]) {
    if (!t.Text.startsWith(u"WA"_qs)) continue;
    ++names;
    for (const QRectF& m : marks) {
      const QRectF both = t.Box.intersected(m);
      EXPECT_FALSE(both.width() > 0.1 && both.height() > 0.1)
          << "\"" << t.Text.toStdString() << "\" at " << t.Box.left() << ", " << t.Box.top() << " mm on a mark at "
          << m.left() << ", " << m.top() << " mm";
    }
  }
  EXPECT_EQ(names, 12) << "each name in each field";
  for (const std::string& overlap : Overlaps(texts[0])) ADD_FAILURE() << overlap;
}

}  // namespace

namespace {

// A log shows its whole borehole: below its last layer down to the final depth, without
// layers at all, or with nothing but a water level stored. Its depth scale reaches the
// deepest of the final depth, layers, samples and water levels; every water level stands
// with its sign and date at its depth, every sample with its interval, and the legend
// names the signs drawn.
TEST_F(LogSheetProgram, ALogShowsItsWholeBoreholeWithAllItsWaterLevelsAndSamples) {
  const std::string project = StartWithProject("Sheets");
  ASSERT_FALSE(project.empty());
  const char* const sampleFields = R"([{"Name":"INVZBEG","Type":"Float"},{"Name":"INVZEND","Type":"Float"},
      {"Name":"INVNAME","Type":"String"},{"Name":"SMPKIND","Type":"String"}])";
  const char* const waterFields = R"([{"Name":"WDTGW","Type":"Date"},{"Name":"WDSTGW","Type":"Float"},
      {"Name":"GWTYPE","Type":"String"}])";
  const struct {
    const char* Name;
    double FinalDepth;  // 0: none stored
    const char* Layers;  // nullptr: none
    const char* Samples;
    double Water;
    double ScaleEnd;  // the last depth label
    QStringList Texts;  // runs below the title block
    QStringList Legend;
  } cases[] = {
      {"L11", 6.0, R"([[1.2,"S","BR","sand"],[2.0,"U","GR","silt"]])", nullptr, 4.0, 6.0,
       {u"4.00"_qs, u"01.03.2026"_qs}, {u"Sand"_qs, u"Silt"_qs, u"Groundwater level"_qs}},
      {"BH-G", 8.0, nullptr, R"([[1.0,1.3,"P1","D"],[3.0,3.3,"P2","C"]])", 2.5, 8.0,
       {u"2.50"_qs, u"01.03.2026"_qs, u"P1"_qs, u"1.00\u20131.30 m"_qs, u"P2"_qs, u"3.00\u20133.30 m"_qs},
       {u"Groundwater level"_qs, u"small disturbed sample"_qs, u"core sample"_qs}},
      {"L05", 0, nullptr, nullptr, 3.2, 3.0, {u"3.20"_qs, u"01.03.2026"_qs}, {u"Groundwater level"_qs}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    std::map<std::string, json> values = {{"NAME", c.Name}, {"SHORTNAME", c.Name}};
    if (c.FinalDepth > 0) values["FINDEPTH"] = c.FinalDepth;
    const QString id = NewBorehole(project, values);
    ASSERT_FALSE(id.isEmpty());
    if (c.Layers) Write(id, "LAYER=True", Table(kLayerFields, c.Layers));
    if (c.Samples) Write(id, "Samples=True", Table(sampleFields, c.Samples));
    Write(id, "GroundWater=True",
          Table(waterFields, json::array({json::array({"2026-03-01", c.Water, "GW"})}).dump().c_str()));
    ASSERT_FALSE(HasFatalFailure());
    const QString pdf = PdfFile(QStringLiteral("LAYOUT=BoreholeLog&ObjectID1=") + id);
    const auto pages = PdfTexts(pdf);
    ASSERT_EQ(pages.size(), 1u);
    const auto labels = DepthScaleLabels(pages[0]);
    ASSERT_GE(labels.size(), 3u) << "no depth scale";
    EXPECT_EQ(labels.front().Text, u"0.0"_qs);
    EXPECT_DOUBLE_EQ(labels.back().Text.toDouble(), c.ScaleEnd);
    for (const QString& text : c.Texts) {
      const TPdfText* t = Find(pages[0], text, true);
      EXPECT_TRUE(t && t->Box.top() > 50) << text.toStdString() << " not below the title block";
    }
    // The legend below the column.
    for (const QString& entry : c.Legend) {
      const TPdfText* t = Find(pages[0], entry, true);
      EXPECT_TRUE(t && t->Box.top() > labels.back().Box.bottom()) << entry.toStdString() << " not in the legend";
    }
    for (const std::string& overlap : Overlaps(pages[0])) ADD_FAILURE() << overlap;
    // The level's depth stands on its tick at its depth as the scale's labels do, its
    // date right below.
    const TPdfText& a = labels[1];
    const TPdfText& b = labels.back();
    const double mmPerMetre = (b.Box.bottom() - a.Box.bottom()) / (b.Text.toDouble() - a.Text.toDouble());
    const double at = a.Box.bottom() + (c.Water - a.Text.toDouble()) * mmPerMetre;
    const TPdfText* depth = Find(pages[0], c.Texts[0], true);
    const TPdfText* date = Find(pages[0], u"01.03.2026"_qs, true);
    if (!depth || !date) continue;
    EXPECT_NEAR(depth->Box.bottom(), at, 0.5) << c.Water << " m";
    EXPECT_GT(date->Box.top(), depth->Box.bottom());
    EXPECT_LT(date->Box.top() - depth->Box.bottom(), 2);
    // Its sign left of them, standing on the level's tick.
    const QImage page = PdfPageAt254(pdf, 1);
    ASSERT_FALSE(page.isNull());
    qint32 sign = 0;
    for (qint32 y = qRound((at - 3) * 10); y <= qRound((at - 0.6) * 10); ++y)
      for (qint32 x = qRound((depth->Box.left() - 10) * 10); x <= qRound((depth->Box.left() - 1) * 10); ++x)
        sign += Dark(page, x, y);
    EXPECT_GT(sign, 20) << "no sign above the tick at " << at << " mm";
  }
  // Below the last layer the log goes on over further pages: 30 m at 1:100 take two, the
  // water level 25 m deep on the second.
  const QString deep = NewBorehole(project, {{"NAME", "L12"}, {"SHORTNAME", "L12"}, {"FINDEPTH", 30.0}});
  ASSERT_FALSE(deep.isEmpty());
  Write(deep, "LAYER=True", Table(kLayerFields, R"([[2.0,"S","BR","sand"]])"));
  Write(deep, "GroundWater=True", Table(waterFields, R"([["2026-03-01",25.0,"GW"]])"));
  ASSERT_FALSE(HasFatalFailure());
  const auto pages = PdfOf(QStringLiteral("LAYOUT=BoreholeLog&ObjectID1=") + deep);
  ASSERT_EQ(pages.size(), 2u);
  const auto first = DepthScaleLabels(pages[0]), second = DepthScaleLabels(pages[1]);
  ASSERT_FALSE(first.empty());
  ASSERT_FALSE(second.empty());
  EXPECT_DOUBLE_EQ(second.front().Text.toDouble(), first.back().Text.toDouble());
  EXPECT_DOUBLE_EQ(second.back().Text.toDouble(), 30.0);
  EXPECT_NE(Find(pages[1], u"25.00"_qs, true), nullptr);
  EXPECT_NE(Find(pages[1], u"Groundwater level"_qs, true), nullptr);
}

}  // namespace

namespace {

// The area (in mm from the page's top left corner) of page 1 of a PDF rendered at
// APixelsPerMM; null when it could not be rendered.
QImage PdfAreaAt(const QString& APdf, const QRectF& AArea, qint32 APixelsPerMM) {
  const QString stem = APdf + QStringLiteral(".area");
  const auto px = [&](double AMM) { return QString::number(qRound(AMM * APixelsPerMM)); };
  if (QProcess::execute(QStringLiteral("pdftoppm"),
                        {QStringLiteral("-r"), QString::number(qRound(APixelsPerMM * 25.4)), QStringLiteral("-f"),
                         QStringLiteral("1"), QStringLiteral("-l"), QStringLiteral("1"), QStringLiteral("-x"),
                         px(AArea.left()), QStringLiteral("-y"), px(AArea.top()), QStringLiteral("-W"),
                         px(AArea.width()), QStringLiteral("-H"), px(AArea.height()), QStringLiteral("-png"),
                         QStringLiteral("-singlefile"), APdf, stem}) != 0)
    return QImage();
  return QImage(stem + QStringLiteral(".png")).convertToFormat(QImage::Format_RGB32);
}

// W3: a well of one or two strings of blank casing (0 to 5 m) over a screen (5 to 7 m),
// 50 or 125 mm wide, in a 324 mm borehole to 8 m, with and without annulus fills. Each
// pipe shows its two walls and each screen its slots, walls with the open middle between
// them, as their legend boxes show them: across the column, the borehole's two edges and
// per string two lines at the blank casing, four at the screen.
TEST_F(LogSheetProgram, WellPipesShowTheirWallsAndScreensTheirSlotsAtAnyWidth) {
  const std::string project = StartWithProject("Sheets");
  ASSERT_FALSE(project.empty());
  for (const double pipe : {50.0, 125.0})
    for (const bool fills : {false, true})
      for (const qint32 strings : {1, 2}) {
        SCOPED_TRACE(std::to_string(qRound(pipe)) + " mm, " + (fills ? "with" : "without") + " fills, " +
                     std::to_string(strings) + " strings");
        const QString id = NewBorehole(project, {{"NAME", "W3"}, {"SHORTNAME", "W3"}, {"FINDEPTH", 8.0}});
        ASSERT_FALSE(id.isEmpty());
        std::vector<std::map<std::string, json>> casing;
        for (qint32 s = 1; s <= strings; ++s) {
          casing.push_back({{"TOURID", s}, {"ELCODE", "VR"}, {"ELBEG", 0}, {"ELEND", 5}, {"ELWIDE", pipe}});
          casing.push_back({{"TOURID", s}, {"ELCODE", "FR"}, {"ELBEG", 5}, {"ELEND", 7}, {"ELWIDE", pipe}});
        }
        std::map<std::string, std::vector<std::map<std::string, json>>> well = {
            {"BOREDIA", {{{"BLBEG", 0}, {"BLEND", 8}, {"BLWIDE", 324}, {"BLCODE", "RB"}}}}, {"BORECAS", casing}};
        if (fills)
          well["BOREBKF"] = {{{"VFCODE", "TO"}, {"VFBEG", 0}, {"VFEND", 4}}, {{"VFCODE", "KI"}, {"VFBEG", 4}, {"VFEND", 8}}};
        WriteWell(id, well);
        ASSERT_FALSE(HasFatalFailure());
        const QString pdf = PdfFile(QStringLiteral("LAYOUT=BoreholeLog&ObjectID1=") + id);
        const auto pages = PdfTexts(pdf);
        ASSERT_EQ(pages.size(), 1u);
        for (const QString& part : {u"blank casing"_qs, u"filter screen"_qs})
          EXPECT_NE(Find(pages[0], part, true), nullptr) << part.toStdString() << " in the legend";
        const auto labels = DepthScaleLabels(pages[0]);
        ASSERT_GE(labels.size(), 3u);
        const TPdfText& a = labels[1];
        const TPdfText& b = labels.back();
        const double mmPerMetre = (b.Box.bottom() - a.Box.bottom()) / (b.Text.toDouble() - a.Text.toDouble());
        const auto at = [&](double ADepth) { return a.Box.bottom() + (ADepth - a.Text.toDouble()) * mmPerMetre; };
        // The well's column, right of its depths and left of the frame, at 50 pixels to
        // the mm.
        constexpr qint32 kPixels = 50;
        const QRectF area(184, at(0), 13, at(8) - at(0));
        const QImage column = PdfAreaAt(pdf, area, kPixels);
        ASSERT_FALSE(column.isNull());
        // The dark lines crossed going across the column at a depth: the x of each one's
        // first pixel.
        const auto row = [&](double ADepth) { return qRound((at(ADepth) - area.top()) * kPixels); };
        const auto lines = [&](double ADepth) {
          std::vector<qint32> out;
          bool dark = false;
          for (qint32 x = 0; x < column.width(); ++x) {
            const bool d = qGray(column.pixel(x, row(ADepth))) < 128;
            if (d && !dark) out.push_back(x);
            dark = d;
          }
          return out;
        };
        const auto casingLines = lines(2.5), screenLines = lines(6.0);
        EXPECT_EQ(casingLines.size(), size_t(2 + 2 * strings)) << "the blank casing";
        ASSERT_EQ(screenLines.size(), size_t(2 + 4 * strings)) << "the screen";
        // The first string's screen: between its walls the filter gravel (red 255, green
        // 192, blue 128) or, without fills, the white borehole; the middle of its blank
        // casing is white.
        const QRgb slot = column.pixel((screenLines[2] + screenLines[3]) / 2 + 1, row(6.0));
        EXPECT_EQ(slot, fills ? qRgb(255, 192, 128) : qRgb(255, 255, 255)) << QColor(slot).name().toStdString();
        if (casingLines.size() >= 3) {
          EXPECT_EQ(column.pixel((casingLines[1] + casingLines[2]) / 2, row(2.5)), qRgb(255, 255, 255));
        }
      }
}

}  // namespace
namespace {

// A 10 m borehole with layers and a sounding down its length, on the log and on the
// data-sequence sheet at 1:100 to 1:2000: every step of the depth scale has its label,
// from "0.0" at the top on, and no label stands on another: the top one makes way where
// it would reach the next one, not the next one for it.
TEST_F(LogSheetProgram, EveryStepOfTheDepthScalesIsLabelledFromTheTopOn) {
  json sounding = json::array();
  for (qint32 d = 1; d <= 10; ++d) sounding.push_back(json::array({d, d % 2 ? "2" : "3"}));
  const QString id = SequenceBorehole("B10", sounding.dump().c_str());
  ASSERT_FALSE(id.isEmpty());
  Write(id, "LAYER=True", Table(kLayerFields, R"([[3,"S","BR","sand"],[10,"T","GR","clay"]])"));
  ASSERT_FALSE(HasFatalFailure());
  static const QRegularExpression oneDecimal(QStringLiteral(R"(^\d+\.\d$)"));
  for (const char* layout : {"BoreholeLog", "DataSequence"})
    for (const auto& [scale, step] : {std::pair("100", 1.0), std::pair("200", 1.0), std::pair("500", 2.0),
                                      std::pair("1000", 5.0), std::pair("2000", 10.0)}) {
      SCOPED_TRACE(std::string(layout) + " 1:" + scale);
      const auto pages =
          PdfOf(QStringLiteral("LAYOUT=%1&Scale=%2&ObjectID1=").arg(QLatin1String(layout), QLatin1String(scale)) + id);
      ASSERT_FALSE(pages.empty());
      // The depth labels, left of the data sequence's value axis.
      std::vector<double> labels;
      for (const TPdfText& t : pages[0])
        if (t.Box.right() < 40 && oneDecimal.match(t.Text).hasMatch()) labels.push_back(t.Text.toDouble());
      std::sort(labels.begin(), labels.end());
      ASSERT_GE(labels.size(), 2u);
      for (size_t k = 0; k < labels.size(); ++k) EXPECT_DOUBLE_EQ(labels[k], double(k) * step) << k;
      EXPECT_GE(labels.back(), 10 - step);
      for (const std::string& overlap : Overlaps(pages[0])) ADD_FAILURE() << overlap;
    }
}

}  // namespace
