// The project's AGS file as a user gets it: the built program on a fresh data folder, the
// data posted through the API (on SQLite and on the PostgreSQL test server), the file read
// by the export's rule check and by the independent reader with the published dictionary.

#include "service/first_steps_fixture.h"

#include <QProcess>

#include "exchange/formats/ags4_rules.h"
#include "support/ags_checker.h"

void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

namespace {

class AGSFileProgram : public FirstStepsProgram {
 protected:
  // The answer of the project's AGS set, header and body. An export of some hundred objects
  // takes longer than the fixture's curl waits, and logs its protocol: the program's output
  // is read meanwhile, so a full pipe never stops it.
  QPair<QString, QByteArray> AGSAnswer(const std::string& AProject, const QString& AMore = QString()) {
    const QString guid = QString::fromLatin1(QUrl::toPercentEncoding(QString::fromStdString(AProject)));
    QProcess curl;
    curl.start(QStringLiteral("curl"),
               {QStringLiteral("-s"), QStringLiteral("-m"), QStringLiteral("120"), QStringLiteral("-w"),
                QStringLiteral("\n%{http_code}"), QStringLiteral("-i"), QStringLiteral("-H"),
                QStringLiteral("Authorization: Bearer ") + Token,
                Program.Base() + QStringLiteral("/RawData?RequestData=AGS&ProjectGUID=") + guid + AMore});
    while (!curl.waitForFinished(50) && curl.state() == QProcess::Running) {
      Program.Process.waitForReadyRead(50);
      Program.Output += Program.Process.readAll();
    }
    Program.Output += Program.Process.readAll();
    const QByteArray out = curl.readAllStandardOutput();
    const qsizetype nl = out.lastIndexOf('\n');
    return {QString::fromLatin1(out.mid(nl + 1)), out.left(nl)};
  }
  static QByteArray Head(const QPair<QString, QByteArray>& AAnswer) {
    return AAnswer.second.left(AAnswer.second.indexOf("\r\n\r\n"));
  }
  // The protocol header's value as it came, and its lines decoded.
  static QString ProtocolHeader(const QPair<QString, QByteArray>& AAnswer) {
    static const QRegularExpression header(QStringLiteral("\r\nVardok-Export-Protocol: ([^\r\n]*)"),
                                           QRegularExpression::CaseInsensitiveOption);
    return header.match(QString::fromLatin1(Head(AAnswer))).captured(1);
  }
  static QStringList ProtocolLines(const QPair<QString, QByteArray>& AAnswer) {
    const QString value = ProtocolHeader(AAnswer);
    return value.isEmpty() ? QStringList() : QUrl::fromPercentEncoding(value.toLatin1()).split(u'\n');
  }
  // The body checked by both rule checks; the file's groups and rows.
  TAGSFile Checked(const QByteArray& ABody, const QString& AGroups) {
    const TAGSFile file = CheckAGS4Rules(ABody);
    EXPECT_EQ(file.Problems, QStringList()) << ABody.left(4000).toStdString();
    QFile written(Dir.filePath(QStringLiteral("project.ags")));
    EXPECT_TRUE(written.open(QIODevice::WriteOnly));
    written.write(ABody);
    written.close();
    ags_checker::ExpectAccepted(written.fileName(), AGroups);
    return file;
  }
  // The rows of a posted table, in the object's template for it.
  QByteArray RowsBody(const QString& AId, const char* AFlag, const json& ARows) {
    json table = Datasets(Get(QStringLiteral("/NewData?RequestData=ObjectData&%1=True&ObjectID=").arg(QLatin1String(AFlag)) + AId)
                              .second)[0]["Dataset"];
    table["Rows"] = ARows;
    return QByteArray::fromStdString(table.dump());
  }
};

// Five boreholes with texts a user writes: "Ω·m", "≤", "💧" beside "ü", "µ" and "°", two
// named "BHΩ1" and "BH?1". The file keeps the published rules (rule 1 included) and the
// protocol names each character written as "?" with its object and field.
TEST_F(AGSFileProgram, EveryCharacterOutsideTheRulesIsWrittenAsTheStandInAndNamed) {
  ASSERT_TRUE(Program.Start()) << Program.Output.toStdString();
  Token = Program.Token();
  const std::string project = NewProject("Rule 1");
  ASSERT_FALSE(project.empty());
  const char* remark = "Widerstand 5 \xCE\xA9\xC2\xB7m, Korn \xE2\x89\xA4 2 mm, Wasser \xF0\x9F\x92\xA7, "
                       "gr\xC3\xBCnlich, 5 \xC2\xB5m, 20 \xC2\xB0" "C";
  const char* names[] = {"BH\xCE\xA9" "1", "BH?1", "BH 3", "BH\xE2\x89\xA4" "4", "BH 5"};
  double x = 500100;
  for (const char* name : names) {
    const QString id = NewBorehole(project, {{"LONGNAME", name}, {"FINDEPTH", 6.0}, {"XCOORD", x += 10},
                                             {"YCOORD", 5700200}, {"REMARK", remark}});
    ASSERT_FALSE(id.isEmpty()) << name;
    const auto layers = Post(QStringLiteral("/SetData?RequestData=ObjectData&LAYER=True&ObjectID=") + id,
                             RowsBody(id, "LAYER", json::array({json::array({2.0, "G", "GR", "Kies \xE2\x89\xA4 2 mm"}),
                                                                json::array({6.0, "T", "BR", "Ton, gr\xC3\xBCnlich"})})));
    ASSERT_EQ(layers.first, QStringLiteral("200")) << layers.second.toStdString();
  }

  const auto answer = AGSAnswer(project);
  ASSERT_EQ(answer.first, QStringLiteral("200")) << answer.second.left(600).toStdString() << ErrorLog().toStdString();
  const QByteArray body = AnswerBody(answer);
  const TAGSFile file = Checked(body, QStringLiteral("TRAN PROJ ABBR UNIT TYPE LOCA GEOL"));
  QStringList locations;
  for (const QStringList& row : file.Data.at("LOCA")) {
    locations << row.value(0);
    // "·", "ü", "µ" and "°" are extended ASCII and stay.
    EXPECT_EQ(row.value(6), QStringLiteral("Widerstand 5 ?·m, Korn ? 2 mm, Wasser ?, grünlich, 5 µm, 20 °C"));
  }
  locations.sort();
  EXPECT_EQ(locations, (QStringList{"BH 3", "BH 5", "BH?1", "BH?1_2", "BH?4"}));
  EXPECT_TRUE(file.Data.at("GEOL").contains(QStringList{"BH?4", "0.00", "2.00", "Kies ? 2 mm", "G"}));

  // Each replaced character with its object and field, and each renaming.
  const QStringList protocol = ProtocolLines(answer);
  QStringList expected;
  for (const QString& location : locations) {
    for (const char* character : {"\"Ω\" (U+03A9)", "\"≤\" (U+2264)", "\"💧\" (U+1F4A7)"})
      expected << location + QStringLiteral(", LOCA.LOCA_REM: the character ") + QString::fromUtf8(character) +
                      QStringLiteral(" is written as \"?\".");
    expected << location + QStringLiteral(", GEOL.GEOL_DESC: the character \"≤\" (U+2264) is written as \"?\".");
  }
  QStringList fields = protocol.filter(QStringLiteral("_DESC: ")) + protocol.filter(QStringLiteral("_REM: "));
  fields.sort();
  expected.sort();
  EXPECT_EQ(fields, expected) << protocol.join(u'\n').toStdString();
  const QStringList renamed = protocol.filter(QStringLiteral("LOCA_ID: "));
  ASSERT_EQ(renamed.size(), 3) << protocol.join(u'\n').toStdString();
  EXPECT_TRUE(renamed[0].startsWith(QStringLiteral("LOCA_ID: the name \"BHΩ1\" of object ")) &&
              renamed[0].endsWith(QStringLiteral(": the character \"Ω\" (U+03A9) is written as \"?\".")))
      << renamed[0].toStdString();
  EXPECT_TRUE(renamed[1].startsWith(QStringLiteral("LOCA_ID: the name \"BH?1\" of object ")) &&
              renamed[1].endsWith(QStringLiteral(" is also another object's; written as \"BH?1_2\".")))
      << renamed[1].toStdString();
  EXPECT_TRUE(renamed[2].startsWith(QStringLiteral("LOCA_ID: the name \"BH≤4\" of object ")) &&
              renamed[2].endsWith(QStringLiteral(": the character \"≤\" (U+2264) is written as \"?\".")))
      << renamed[2].toStdString();
  EXPECT_EQ(protocol.size(), renamed.size() + fields.size()) << protocol.join(u'\n').toStdString();
  // The whole protocol in the body on asking: the same lines.
  const auto asked = AGSAnswer(project, QStringLiteral("&Protocol=True"));
  ASSERT_EQ(asked.first, QStringLiteral("200"));
  EXPECT_EQ(QString::fromUtf8(AnswerBody(asked)), protocol.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n"));
}

// 401 boreholes of one name: 400 renaming lines, far more than an HTTP header holds. The
// answer is 200 with the whole file; its header holds the beginning of the protocol and
// says how to get the rest, which the body gives on asking.
TEST_F(AGSFileProgram, ALongProtocolLeavesTheAnswerWhole) {
  ASSERT_TRUE(Program.Start()) << Program.Output.toStdString();
  Token = Program.Token();
  const std::string project = NewProject("Many");
  ASSERT_FALSE(project.empty());
  const auto general = Get(QStringLiteral("/api/NewGeneralData?ObjectType=BORE"));
  ASSERT_EQ(general.first, QStringLiteral("200"));
  const json tpl = Datasets(general.second)[0]["Dataset"];
  constexpr int kCount = 401;
  for (int i = 0; i < kCount; ++i) {
    const auto made = Post(QStringLiteral("/SetData?RequestData=ObjectData&General=True&ObjectType=BORE"),
                           Filled(tpl, {{"LONGNAME", "Borehole of the western embankment"}, {"SHORTNAME", "B"},
                                        {"XCOORD", 500000 + i}, {"YCOORD", 5700000}, {"ProjectGUID", project}}));
    ASSERT_EQ(made.first, QStringLiteral("200")) << i << ": " << made.second.toStdString();
  }

  const auto answer = AGSAnswer(project);
  ASSERT_EQ(answer.first, QStringLiteral("200")) << answer.second.left(600).toStdString() << ErrorLog().toStdString();
  const QByteArray body = AnswerBody(answer);
  const TAGSFile file = Checked(body, QStringLiteral("TRAN PROJ ABBR UNIT TYPE LOCA"));
  QSet<QString> ids;
  for (const QStringList& row : file.Data.at("LOCA")) ids << row.value(0);
  EXPECT_EQ(file.Data.at("LOCA").size(), size_t(kCount));
  EXPECT_EQ(ids.size(), kCount);
  EXPECT_TRUE(ids.contains(QStringLiteral("Borehole of the western embankment_401")));

  const QString header = ProtocolHeader(answer);
  EXPECT_LE(header.size(), 4096);
  const QStringList said = ProtocolLines(answer);
  ASSERT_GE(said.size(), 2);
  const QString more = said.last();
  EXPECT_TRUE(more.startsWith(QStringLiteral("... and %1 more of 400 lines").arg(400 - (said.size() - 1))) &&
              more.contains(QStringLiteral("Protocol=True")))
      << more.toStdString();
  const auto asked = AGSAnswer(project, QStringLiteral("&Protocol=True"));
  ASSERT_EQ(asked.first, QStringLiteral("200"));
  QStringList whole = QString::fromUtf8(AnswerBody(asked)).split(QStringLiteral("\r\n"));
  ASSERT_EQ(whole.takeLast(), QString());
  ASSERT_EQ(whole.size(), 400);
  EXPECT_EQ(whole.mid(0, said.size() - 1), said.mid(0, said.size() - 1));
  for (const QString& line : whole)
    EXPECT_TRUE(line.startsWith(QStringLiteral("LOCA_ID: the name \"Borehole of the western embankment\" of object ")))
        << line.toStdString();
}

// The point cs2cs gives for one in another system, each named as cs2cs takes it ("EPSG:25832"
// or a WKT text; both points in east, north order).
bool Cs2cs(const QString& AFrom, const QString& ATo, double AX, double AY, double& OutX, double& OutY) {
  // cs2cs takes and gives each system's own axis order: north first in 31467 and 4326.
  const auto northFirst = [](const QString& ASystem) { return ASystem == u"EPSG:31467" || ASystem == u"EPSG:4326"; };
  QProcess cs2cs;
  cs2cs.start(QStringLiteral("cs2cs"), {QStringLiteral("-f"), QStringLiteral("%.9f"), AFrom, ATo});
  if (!cs2cs.waitForStarted()) return false;
  const QString in = northFirst(AFrom) ? QStringLiteral("%1 %2\n").arg(AY, 0, 'f', 9).arg(AX, 0, 'f', 9)
                                       : QStringLiteral("%1 %2\n").arg(AX, 0, 'f', 9).arg(AY, 0, 'f', 9);
  cs2cs.write(in.toLatin1());
  cs2cs.closeWriteChannel();
  if (!cs2cs.waitForFinished()) return false;
  const QStringList out = QString::fromLatin1(cs2cs.readAllStandardOutput()).simplified().split(u' ');
  if (out.size() < 2) return false;
  OutX = out[northFirst(ATo) ? 1 : 0].toDouble();
  OutY = out[northFirst(ATo) ? 0 : 1].toDouble();
  return true;
}
bool Cs2cs(qint32 AFrom, qint32 ATo, double AX, double AY, double& OutX, double& OutY) {
  return Cs2cs(QStringLiteral("EPSG:%1").arg(AFrom), QStringLiteral("EPSG:%1").arg(ATo), AX, AY, OutX, OutY);
}

// Degrees of a DMS text ("-d:mm:ss.sss").
double Degrees(const QString& ADMS) {
  const QStringList parts = QString(ADMS).remove(u'-').split(u':');
  const double value = parts.value(0).toDouble() + parts.value(1).toDouble() / 60 + parts.value(2).toDouble() / 3600;
  return ADMS.startsWith(u'-') ? -value : value;
}

// Boreholes posted in 25832, 31467 and 4326: one file, one system (the one most of them
// are stored in), each within 1 mm of cs2cs, the system named in LOCA_GREF and ABBR, every
// stored decimal kept; where most are geographic, in LOCA_LAT and LOCA_LON.
TEST_F(AGSFileProgram, BoreholesOfThreeSystemsAreWrittenInOne) {
  if (!QFile::exists(QStringLiteral("/usr/bin/cs2cs"))) GTEST_SKIP() << "cs2cs is not installed";
  ASSERT_TRUE(Program.Start()) << Program.Output.toStdString();
  Token = Program.Token();
  const struct {
    const char* Case;
    std::vector<std::tuple<const char*, double, double, int>> Boreholes;
    qint32 File;
  } cases[] = {
      {"most in 25832",
       {{"UTM A", 532999.7681, 5684010.1029, 25832}, {"UTM B", 533010.5, 5684020.25, 25832},
        {"GK", 3500000.0, 5700000.0, 31467}, {"WGS", 9.4734123, 51.3064456, 4326}},
       25832},
      {"most in 4326",
       {{"WGS A", 9.4734123, 51.3064456, 4326}, {"WGS B", 9.5, 51.25, 4326}, {"UTM", 532999.7681, 5684010.1029, 25832},
        {"GK", 3500000.0, 5700000.0, 31467}},
       4326},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Case);
    const std::string project = NewProject(c.Case);
    ASSERT_FALSE(project.empty());
    for (const auto& [name, x, y, epsg] : c.Boreholes)
      ASSERT_FALSE(NewBorehole(project, {{"LONGNAME", name}, {"XCOORD", x}, {"YCOORD", y}, {"EPSG", epsg}}).isEmpty()) << name;
    const auto answer = AGSAnswer(project);
    ASSERT_EQ(answer.first, QStringLiteral("200")) << answer.second.left(600).toStdString() << ErrorLog().toStdString();
    const TAGSFile file = Checked(AnswerBody(answer), QStringLiteral("TRAN PROJ ABBR UNIT TYPE LOCA"));
    const QStringList& h = file.Headings.at("LOCA");
    const bool geographic = c.File == 4326;
    const qsizetype gref = h.indexOf("LOCA_GREF");
    const qsizetype east = h.indexOf(geographic ? "LOCA_LON" : "LOCA_NATE");
    const qsizetype north = h.indexOf(geographic ? "LOCA_LAT" : "LOCA_NATN");
    ASSERT_TRUE(gref > 0 && east > 0 && north > 0) << h.join(u' ').toStdString();
    std::map<QString, QStringList> rows;
    for (const QStringList& row : file.Data.at("LOCA")) rows[row.value(0)] = row;
    for (const auto& [name, x, y, epsg] : c.Boreholes) {
      const QStringList& row = rows[QString::fromUtf8(name)];
      ASSERT_EQ(row.size(), h.size()) << name;
      EXPECT_EQ(row.at(gref), QStringLiteral("EPSG:%1").arg(c.File));
      double ex = x, ey = y;
      if (epsg != c.File) {
        ASSERT_TRUE(Cs2cs(epsg, c.File, x, y, ex, ey));
      }
      if (geographic) {
        // 1 mm is about 0.000009 degrees of longitude here, 0.000000009 of a degree.
        EXPECT_NEAR(Degrees(row.at(east)), ex, 1e-8) << name << " " << row.at(east).toStdString();
        EXPECT_NEAR(Degrees(row.at(north)), ey, 1e-8) << name << " " << row.at(north).toStdString();
        EXPECT_EQ(row.at(h.indexOf("LOCA_NATE")) + row.at(h.indexOf("LOCA_NATN")), QString()) << name;
      } else {
        EXPECT_NEAR(row.at(east).toDouble(), ex, 0.001) << name << " " << row.at(east).toStdString();
        EXPECT_NEAR(row.at(north).toDouble(), ey, 0.001) << name << " " << row.at(north).toStdString();
      }
      // A stored value in the file's system as stored, every decimal.
      if (epsg == c.File && !geographic) {
        EXPECT_EQ(row.at(east) + u' ' + row.at(north), QStringLiteral("%1 %2").arg(x, 0, 'f', 4).arg(y, 0, 'f', 4));
      }
    }
    if (geographic) {
      EXPECT_EQ(rows["WGS A"].at(north) + u' ' + rows["WGS A"].at(east), QStringLiteral("51:18:23.20416 9:28:24.28428"));
    }
    bool named = false;
    for (const QStringList& row : file.Data.at("ABBR"))
      named = named || (row.value(0) == u"LOCA_GREF" && row.value(1) == QStringLiteral("EPSG:%1").arg(c.File));
    EXPECT_TRUE(named);
    // Each transformed borehole is named in the protocol.
    EXPECT_EQ(ProtocolLines(answer).filter(QStringLiteral("its coordinates are written in the file's EPSG:%1").arg(c.File)).size(),
              2)
        << ProtocolLines(answer).join(u'\n').toStdString();
  }
}

// A transverse Mercator grid of its own on WGS 84 under a code the projection registry does
// not have, as an installation defines one in a "*.PRJ" file of its configuration.
const char kLocalGrid[] =
    "PROJCS[\"Local grid\",GEOGCS[\"WGS 84\",DATUM[\"WGS_1984\",SPHEROID[\"WGS 84\",6378137,298.257223563]],"
    "PRIMEM[\"Greenwich\",0],UNIT[\"degree\",0.0174532925199433]],PROJECTION[\"Transverse_Mercator\"],"
    "PARAMETER[\"latitude_of_origin\",0],PARAMETER[\"central_meridian\",10],PARAMETER[\"scale_factor\",0.9996],"
    "PARAMETER[\"false_easting\",300000],PARAMETER[\"false_northing\",0],UNIT[\"metre\",1],"
    "AUTHORITY[\"EPSG\",\"99999\"]]";

// Boreholes in EPSG 99999, which a "*.PRJ" file of the installation defines, beside ones in
// 25832: where most are in 25832 the local ones are transformed into it, where most are in
// 99999 the file is in that system (named as the file names it) and the others are
// transformed into it. Every borehole stands within 1 mm of the place GetAutoMap gives it.
TEST_F(AGSFileProgram, BoreholesOfASystemOfTheInstallationArePlacedAsTheMapsPlaceThem) {
  if (!QFile::exists(QStringLiteral("/usr/bin/cs2cs"))) GTEST_SKIP() << "cs2cs is not installed";
  ASSERT_TRUE(Program.Start()) << Program.Output.toStdString();
  Token = Program.Token();
  QFile prj(Dir.filePath(QStringLiteral("CONFIG/Local grid.PRJ")));
  ASSERT_TRUE(prj.open(QIODevice::WriteOnly));
  prj.write(kLocalGrid);
  prj.close();
  const QString local = QString::fromLatin1(kLocalGrid);
  const struct {
    const char* Case;
    std::vector<std::tuple<const char*, double, double, int>> Boreholes;
    qint32 File;
  } cases[] = {
      {"most in 25832", {{"UTM A", 532999.7681, 5684010.1029, 25832}, {"UTM B", 533010.5, 5684020.25, 25832},
                         {"Local", 263293.5988, 5684035.3501, 99999}}, 25832},
      {"most in 99999", {{"Local A", 263293.5988, 5684035.3501, 99999}, {"Local B", 263300.25, 5684040.75, 99999},
                         {"UTM", 532999.7681, 5684010.1029, 25832}}, 99999},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Case);
    const std::string project = NewProject(c.Case);
    ASSERT_FALSE(project.empty());
    // The map's points of every project are told apart by their short names.
    std::map<std::string, std::string> shortNames;
    for (const auto& [name, x, y, epsg] : c.Boreholes) {
      const std::string shortName = "P" + std::to_string(c.File) + "-" + std::to_string(shortNames.size());
      shortNames[name] = shortName;
      ASSERT_FALSE(NewBorehole(project, {{"LONGNAME", name}, {"SHORTNAME", shortName}, {"XCOORD", x}, {"YCOORD", y},
                                         {"EPSG", epsg}})
                       .isEmpty())
          << name;
    }
    const auto answer = AGSAnswer(project);
    ASSERT_EQ(answer.first, QStringLiteral("200")) << answer.second.left(600).toStdString() << ErrorLog().toStdString();
    const TAGSFile file = Checked(AnswerBody(answer), QStringLiteral("TRAN PROJ ABBR UNIT TYPE LOCA"));
    const QStringList& h = file.Headings.at("LOCA");
    const qsizetype gref = h.indexOf("LOCA_GREF"), east = h.indexOf("LOCA_NATE"), north = h.indexOf("LOCA_NATN");
    ASSERT_TRUE(gref > 0 && east > 0 && north > 0) << h.join(u' ').toStdString();
    std::map<QString, QStringList> rows;
    for (const QStringList& row : file.Data.at("LOCA")) rows[row.value(0)] = row;
    const json pool = Parse(Get(QStringLiteral("/api/GetAutoMap")).second);
    std::map<std::string, json> placed;
    for (const json& f : pool["features"]) placed[Text(f["properties"]["SHORTNAME"])] = f["geometry"]["coordinates"];
    const QString fileSystem = c.File == 99999 ? local : QStringLiteral("EPSG:%1").arg(c.File);
    for (const auto& [name, x, y, epsg] : c.Boreholes) {
      SCOPED_TRACE(name);
      const QStringList& row = rows[QString::fromUtf8(name)];
      ASSERT_EQ(row.size(), h.size()) << file.Data.at("LOCA").size();
      EXPECT_EQ(row.at(gref), QStringLiteral("EPSG:%1").arg(c.File));
      ASSERT_EQ(placed.count(shortNames[name]), 1u) << pool.dump();
      const json& p = placed[shortNames[name]];
      double ex = 0, ey = 0;
      ASSERT_TRUE(Cs2cs(QStringLiteral("EPSG:4326"), fileSystem, p[0].get<double>(), p[1].get<double>(), ex, ey));
      EXPECT_NEAR(row.at(east).toDouble(), ex, 0.001) << row.at(east).toStdString();
      EXPECT_NEAR(row.at(north).toDouble(), ey, 0.001) << row.at(north).toStdString();
      if (epsg == c.File) {
        EXPECT_EQ(row.at(east) + u' ' + row.at(north), QStringLiteral("%1 %2").arg(x, 0, 'f', 4).arg(y, 0, 'f', 4));
      }
    }
    QString named;
    for (const QStringList& row : file.Data.at("ABBR"))
      if (row.value(0) == u"LOCA_GREF" && row.value(1) == QStringLiteral("EPSG:%1").arg(c.File)) named = row.value(2);
    EXPECT_EQ(named, c.File == 99999 ? QStringLiteral("Local grid") : QStringLiteral("ETRS89 / UTM zone 32N"));
    const QStringList protocol = ProtocolLines(answer);
    EXPECT_EQ(protocol.filter(QStringLiteral("its coordinates are written in the file's EPSG:%1").arg(c.File)).size(), 1)
        << protocol.join(u'\n').toStdString();
    EXPECT_EQ(protocol.filter(QStringLiteral("cannot be transformed")), QStringList()) << protocol.join(u'\n').toStdString();
  }
}

// Elevations and depths that the fixed decimals of their columns cannot hold as stored: one
// of 1e300 (and -1e300), which no value of 2 decimals holds, is not written, one of 1e-300
// is written as 0.00, each named in the protocol with its object and column; never in the
// exponent form, so the file keeps the rules.
TEST_F(AGSFileProgram, NumbersTheFixedDecimalsCannotHoldAreNamedNotWrittenAsExponents) {
  ASSERT_TRUE(Program.Start()) << Program.Output.toStdString();
  Token = Program.Token();
  const std::string project = NewProject("Extremes");
  ASSERT_FALSE(project.empty());
  const struct {
    const char* Name;
    double Elevation, Depth;
    const char* Written[2];  // LOCA_GL, LOCA_FDEP
  } boreholes[] = {
      {"High", 1e300, 1e-300, {"", "0.00"}},
      {"Low", -1e300, 12.5, {"", "12.50"}},
      {"Plain", 112.4, 30.0, {"112.40", "30.00"}},
  };
  // Posted as the JSON it is: a form's "+" would read as a blank in "1e+300".
  const json tpl = Datasets(Get(QStringLiteral("/api/NewGeneralData?ObjectType=BORE")).second)[0]["Dataset"];
  for (const auto& b : boreholes) {
    const auto made = PostAs(QStringLiteral("/SetData?RequestData=ObjectData&General=True&ObjectType=BORE"),
                             Filled(tpl, {{"LONGNAME", b.Name}, {"SHORTNAME", "B"}, {"XCOORD", 500100.0}, {"YCOORD", 5700200.0},
                                          {"ZCOORDB", b.Elevation}, {"FINDEPTH", b.Depth}, {"ProjectGUID", project}}),
                             QStringLiteral("application/json"));
    ASSERT_EQ(made.first, QStringLiteral("200")) << b.Name << made.second.toStdString();
  }
  const auto answer = AGSAnswer(project);
  ASSERT_EQ(answer.first, QStringLiteral("200")) << answer.second.left(600).toStdString() << ErrorLog().toStdString();
  const QByteArray body = AnswerBody(answer);
  EXPECT_FALSE(body.contains("E+") || body.contains("E-")) << body.toStdString();
  const TAGSFile file = Checked(body, QStringLiteral("TRAN PROJ ABBR UNIT TYPE LOCA"));
  const QStringList& h = file.Headings.at("LOCA");
  const qsizetype gl = h.indexOf("LOCA_GL"), depth = h.indexOf("LOCA_FDEP");
  ASSERT_TRUE(gl > 0 && depth > 0) << h.join(u' ').toStdString();
  std::map<QString, QStringList> rows;
  for (const QStringList& row : file.Data.at("LOCA")) rows[row.value(0)] = row;
  for (const auto& b : boreholes) {
    SCOPED_TRACE(b.Name);
    const QStringList& row = rows[QString::fromLatin1(b.Name)];
    ASSERT_EQ(row.size(), h.size());
    EXPECT_EQ(row.at(gl), QLatin1String(b.Written[0]));
    EXPECT_EQ(row.at(depth), QLatin1String(b.Written[1]));
  }
  QStringList protocol = ProtocolLines(answer);
  protocol.sort();
  EXPECT_EQ(protocol, (QStringList{
                          "High, LOCA.LOCA_FDEP: the number 1.0E-300 is written with 2 decimals as 0.00.",
                          "High, LOCA.LOCA_GL: the number 1.0E+300 has more digits than a value of 2 decimals holds "
                          "(15 at most); it is not written.",
                          "Low, LOCA.LOCA_GL: the number -1.0E+300 has more digits than a value of 2 decimals holds "
                          "(15 at most); it is not written.",
                      }))
      << protocol.join(u'\n').toStdString();
}

}  // namespace
