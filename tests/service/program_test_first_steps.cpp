// The road of a new user, through the built program over HTTP on a fresh data folder:
// log in, create a project and a borehole, read its general data, layers and the
// templates, write general data and a data sequence, find the borehole by its project,
// restart and find it again. Every object is made through the API, none by SQL. The same
// suite runs on the default SQLite database and on the PostgreSQL test server (the kind
// in VARDOK_TEST_SERVER); on PostgreSQL the data folder's database settings are pointed
// at a schema of the test's own after the first start.

#include <QSet>

#include "first_steps_fixture.h"
#include "exchange/formats/ags4_rules.h"
#include "support/ags_checker.h"
#include "support/csv_reader.h"
#include "support/zip_entries.h"
#include "framework/persistent/class_registry.h"
#include "framework/persistent/vardok_stream.h"
#include "graphics/document/graphic.h"
#include "graphics/elements/quick_view_class.h"
#include "graphics/elements/quick_view_config.h"
#include "graphics/elements/quick_view_elements.h"
#include "graphics/reports/draw_report.h"
#include "graphics/reports/report.h"

namespace {

TEST_F(FirstStepsProgram, LoginProjectBoreholeDataSequenceRestart) {
  ASSERT_TRUE(Program.Start()) << Program.Output.toStdString();
  Token = Program.Token();
  ASSERT_FALSE(Token.isEmpty()) << Program.Output.toStdString();

  // A project and a borehole in it, from the templates the API gives.
  const std::string project = NewProject("North field");
  ASSERT_FALSE(project.empty());
  const auto general = Get(QStringLiteral("/api/NewGeneralData?ObjectType=BORE"));
  ASSERT_EQ(general.first, QStringLiteral("200")) << general.second.toStdString();
  const json generalTemplate = Datasets(general.second)[0]["Dataset"];
  std::map<std::string, json> borehole{{"SHORTNAME", "B1"},    {"LONGNAME", "Borehole 1"},
                                       {"FINDEPTH", "12,5"},   {"DRILLMTH", "XX"},
                                       {"ProjectGUID", project}};
  // A code outside the drilling-method dictionary: refused, nothing made.
  const auto refused =
      Post(QStringLiteral("/SetData?RequestData=ObjectData&General=True&ObjectType=BORE"), Filled(generalTemplate, borehole));
  EXPECT_EQ(refused.first, QStringLiteral("400"));
  EXPECT_TRUE(refused.second.contains("XX")) << refused.second.toStdString();
  EXPECT_TRUE(ObjectsOf(project).empty());
  borehole["DRILLMTH"] = "RC";
  const auto made =
      Post(QStringLiteral("/SetData?RequestData=ObjectData&General=True&ObjectType=BORE"), Filled(generalTemplate, borehole));
  ASSERT_EQ(made.first, QStringLiteral("200")) << made.second.toStdString();
  const json madeSets = Datasets(made.second);
  ASSERT_EQ(madeSets.size(), 1u) << made.second.toStdString();
  EXPECT_EQ(madeSets[0]["Descriptor"], "BOREHEAD");
  const auto madeRows = Rows(madeSets[0]["Dataset"]);
  ASSERT_EQ(madeRows.size(), 1u);
  const QString id = QString::fromStdString(Text(madeRows[0].at("OBJECTID")));
  EXPECT_EQ(Text(madeRows[0].at("ProjectGUID")), project);

  // Listed by its project at once, with its names; the id the write answered names it.
  auto listed = ObjectsOf(project);
  ASSERT_EQ(listed.size(), 1u);
  EXPECT_EQ(Text(listed[0].at("OBJECTID")), id.toStdString());
  EXPECT_EQ(Text(listed[0].at("SHORTNAME")), "B1");
  EXPECT_EQ(Text(listed[0].at("LONGNAME")), "Borehole 1");
  EXPECT_EQ(Text(listed[0].at("OBJECTTYPE")), "BORE");

  const auto read = Get(QStringLiteral("/api/GetGeneralData?ObjectID=") + id);
  ASSERT_EQ(read.first, QStringLiteral("200")) << read.second.toStdString();
  const auto head = Rows(Datasets(read.second)[0]["Dataset"]);
  ASSERT_EQ(head.size(), 1u);
  EXPECT_EQ(Text(head[0].at("DRILLMTH")), "RC");
  EXPECT_DOUBLE_EQ(head[0].at("FINDEPTH").get<double>(), 12.5);
  // The template's coordinate system left empty: the installation's.
  EXPECT_EQ(head[0].at("EPSG"), json(25832)) << read.second.toStdString();
  const auto layers = Get(QStringLiteral("/api/GetLayerData?ObjectID=") + id);
  ASSERT_EQ(layers.first, QStringLiteral("200")) << layers.second.toStdString();
  EXPECT_EQ(Datasets(layers.second)[0]["Descriptor"], "BORELAY");

  // General data written again under the object's id.
  borehole["REMARK"] = "cased to 3 m";
  const auto rewritten = Post(QStringLiteral("/SetData?RequestData=ObjectData&General=True&ObjectID=") + id,
                              Filled(generalTemplate, borehole));
  ASSERT_EQ(rewritten.first, QStringLiteral("200")) << rewritten.second.toStdString();
  EXPECT_EQ(Text(Rows(Datasets(rewritten.second)[0]["Dataset"])[0].at("OBJECTID")), id.toStdString());

  // A data sequence from its template: "," reads as ".", a value may be a word.
  const auto series = Get(QStringLiteral("/NewData?RequestData=ObjectData&Datasequence=True&ObjectID=") + id);
  ASSERT_EQ(series.first, QStringLiteral("200")) << series.second.toStdString();
  json seriesTable = Datasets(series.second)[0]["Dataset"];
  seriesTable["Rows"] = json::array({json::array({"1,5", "2,25"}), json::array({3, "n.b."})});
  const auto stored = Post(QStringLiteral("/SetData?RequestData=ObjectData&Datasequence=True&SNDNAME=P1&ObjectID=") + id,
                           QByteArray::fromStdString(seriesTable.dump()));
  ASSERT_EQ(stored.first, QStringLiteral("200")) << stored.second.toStdString();
  const auto storedRows = Rows(Datasets(stored.second)[0]["Dataset"]);
  ASSERT_EQ(storedRows.size(), 1u);
  EXPECT_EQ(Text(storedRows[0].at("SNDNAME")), "P1");
  EXPECT_EQ(SeriesP1(id), (std::vector<std::string>{"1.5|2.25", "3.0|n.b."}));

  // A query field without "=" is an empty value: "?POOL" is the only pool, not one named POOL.
  EXPECT_EQ(Get(QStringLiteral("/api/GetProjects?POOL")).first, QStringLiteral("200"));

  // After a restart the borehole is found again by a fresh object list, with its data.
  Program.Stop();
  ASSERT_TRUE(Program.Start()) << Program.Output.toStdString();
  Token = Program.Token();
  listed = ObjectsOf(project);
  ASSERT_EQ(listed.size(), 1u);
  const QString again = QString::fromStdString(Text(listed[0].at("OBJECTID")));
  EXPECT_NE(again, id) << "ids are encoded with a key of the run";
  EXPECT_EQ(SeriesP1(again), (std::vector<std::string>{"1.5|2.25", "3.0|n.b."}));
  // The id of the last run names no object now.
  EXPECT_EQ(Get(QStringLiteral("/api/GetGeneralData?ObjectID=") + id).first, QStringLiteral("404"));
}

// A JSON body keeps its texts as written; a body sent as a form is decoded as a form, as before.
TEST_F(FirstStepsProgram, PostedTextsAreReadAsTheirContentTypeSays) {
  const QStringList ids = StartWithBoreholes("Body types", {"B1"});
  ASSERT_EQ(ids.size(), 1);
  const auto general = Get(QStringLiteral("/api/NewGeneralData?ObjectType=BORE"));
  ASSERT_EQ(general.first, QStringLiteral("200")) << general.second.toStdString();
  const json tpl = Datasets(general.second)[0]["Dataset"];
  const auto body = [&](const char* ARemark) {
    return Filled(tpl, {{"NAME", "B1"}, {"SHORTNAME", "B1"}, {"FINDEPTH", 10.0}, {"DRILLMTH", "RC"}, {"REMARK", ARemark}});
  };
  const QString asJSON = QStringLiteral("application/json"), asForm = QStringLiteral("application/x-www-form-urlencoded");
  const struct {
    QByteArray Body;
    QString Type;
    const char* Stored;
  } cases[] = {
      {body("a+b %41 & c"), asJSON, "a+b %41 & c"},
      {body("a+b %41 & c"), asJSON + QStringLiteral("; charset=utf-8"), "a+b %41 & c"},
      // The form's encoding of the same text, and a form whose "+" is a blank.
      {body("a+b %41 & c").toPercentEncoding(), asForm, "a+b %41 & c"},
      {body("a+b %41 & c"), asForm, "a b A & c"},
  };
  for (const auto& c : cases) {
    const auto written =
        PostAs(QStringLiteral("/SetData?RequestData=ObjectData&General=True&ObjectID=") + ids[0], c.Body, c.Type);
    ASSERT_EQ(written.first, QStringLiteral("200")) << c.Type.toStdString() << written.second.toStdString();
    const auto read = Get(QStringLiteral("/api/GetGeneralData?ObjectID=") + ids[0]);
    ASSERT_EQ(read.first, QStringLiteral("200")) << read.second.toStdString();
    const auto head = Rows(Datasets(read.second)[0]["Dataset"]);
    ASSERT_EQ(head.size(), 1u);
    EXPECT_EQ(Text(head[0].at("REMARK")), c.Stored) << c.Type.toStdString();
  }
}

// A posted text holding bytes that are no text of the body's charset (UTF-8 unless the
// request names another) is refused naming the row and field that hold them, and nothing is
// written; so is an escaped lone surrogate. A body in a charset it declares is read as meant.
TEST_F(FirstStepsProgram, PostedTextsThatAreNoTextOfTheirCharsetAreRefusedNamingTheirField) {
  const QStringList ids = StartWithBoreholes("Charsets", {"B1"});
  ASSERT_EQ(ids.size(), 1);
  const json tpl = Datasets(Get(QStringLiteral("/api/NewGeneralData?ObjectType=BORE")).second)[0]["Dataset"];
  const QString setGeneral = QStringLiteral("/SetData?RequestData=ObjectData&General=True&ObjectID=") + ids[0];
  // The general data with REMARK's text as the bytes given (written into the JSON as they are).
  const auto general = [&](const QByteArray& ARemark) {
    return Filled(tpl, {{"NAME", "B1"}, {"SHORTNAME", "B1"}, {"FINDEPTH", 10.0}, {"DRILLMTH", "RC"}, {"REMARK", "@@"}})
        .replace("@@", ARemark);
  };
  const auto remark = [&] {
    const auto head = Rows(Datasets(Get(QStringLiteral("/api/GetGeneralData?ObjectID=") + ids[0]).second)[0]["Dataset"]);
    return head.size() == 1 ? Text(head[0].at("REMARK")) : std::string("(no record)");
  };
  const auto kept = PostAs(setGeneral, general("kept"), QStringLiteral("application/json"));
  ASSERT_EQ(kept.first, QStringLiteral("200")) << kept.second.toStdString();
  const QString json8 = QStringLiteral("application/json"), form = QStringLiteral("application/x-www-form-urlencoded");
  const struct {
    const char* Case;
    QByteArray Body;
    QString Type;
    QString Reason;
  } refused[] = {
      {"a byte that starts no character", general("a\xFF" "b"), json8,
       QStringLiteral("Row 1: REMARK: the text holds bytes that are no UTF-8")},
      {"a lead byte without its follower", general("a\xC3(b"), json8,
       QStringLiteral("Row 1: REMARK: the text holds bytes that are no UTF-8")},
      {"an encoded surrogate", general("a\xED\xA0\x80" "b"), json8 + QStringLiteral("; charset=utf-8"),
       QStringLiteral("Row 1: REMARK: the text holds bytes that are no UTF-8")},
      {"Windows-1252 without its charset", general("f\xFCr Gr\xFCn"), json8,
       QStringLiteral("Row 1: REMARK: the text holds bytes that are no UTF-8")},
      {"an escaped lone surrogate", general("a\\ud800b"), json8,
       QStringLiteral("Row 1: REMARK: the text holds a lone surrogate")},
      {"a form whose bytes are no UTF-8", general("a\xFF" "b").toPercentEncoding(), form,
       QStringLiteral("Row 1: REMARK: the text holds bytes that are no UTF-8")},
      {"a charset the service cannot decode", general("a"), json8 + QStringLiteral("; charset=x-none"),
       QStringLiteral("charset \"x-none\"")},
  };
  for (const auto& c : refused) {
    const auto answer = PostBytes(setGeneral, c.Body, c.Type);
    EXPECT_EQ(answer.first, QStringLiteral("400")) << c.Case << ": " << answer.second.toStdString();
    // The charset as the request names it.
    EXPECT_TRUE(ErrorMessageOf(answer.second).contains(c.Reason, Qt::CaseInsensitive))
        << c.Case << ": " << answer.second.toStdString();
    EXPECT_EQ(remark(), "kept") << c.Case;
  }
  // The row of a table's cell is named too, and nothing of the table is written.
  const QString setLayers = QStringLiteral("/SetData?RequestData=ObjectData&LAYER=True&ObjectID=") + ids[0];
  const QByteArray layers =
      TableWithRows(RowsTemplate(QStringLiteral("/NewData?RequestData=ObjectData&LAYER=True&ObjectID=") + ids[0], "BORELAY"),
                    {{{"DEPTH", 2}, {"SOIL", "S"}, {"LAYDESC", "sand"}}, {{"DEPTH", 4}, {"SOIL", "S"}, {"LAYDESC", "@@"}}})
          .replace("@@", "gr\xFCn");
  const auto layerAnswer = PostBytes(setLayers, layers, json8);
  EXPECT_EQ(layerAnswer.first, QStringLiteral("400")) << layerAnswer.second.toStdString();
  EXPECT_TRUE(ErrorMessageOf(layerAnswer.second).contains(QStringLiteral("Row 2: LAYDESC: the text holds bytes that are no UTF-8")))
      << layerAnswer.second.toStdString();
  EXPECT_TRUE(Rows(Datasets(Get(QStringLiteral("/api/GetLayerData?ObjectID=") + ids[0]).second)[0]["Dataset"]).empty());

  // A query field the URL does not carry as UTF-8 is refused naming it, whatever the road.
  const QString setSeries = QStringLiteral("/SetData?RequestData=ObjectData&Datasequence=True&ObjectID=") + ids[0];
  const json series = Datasets(Get(QStringLiteral("/NewData?RequestData=ObjectData&Datasequence=True&ObjectID=") + ids[0])
                                   .second)[0]["Dataset"];
  const QByteArray seriesRows = TableWithRows(series, {{{"DEPTH", 1}, {"Value", "1.5"}}});
  const struct {
    const char* Case;
    QPair<QString, QByteArray> Answer;
    const char* Field;
  } fields[] = {
      {"a series name", PostBytes(setSeries + QStringLiteral("&SNDNAME=P%FF1"), seriesRows, json8), "SNDNAME"},
      {"a read's field", Get(QStringLiteral("/api/GetGeneralData?ObjectID=") + ids[0] + QStringLiteral("&Gr%FCn=1")), "Gr"},
  };
  for (const auto& c : fields) {
    EXPECT_EQ(c.Answer.first, QStringLiteral("400")) << c.Case << ": " << c.Answer.second.toStdString();
    EXPECT_TRUE(ErrorMessageOf(c.Answer.second).contains(QStringLiteral("The query field %1").arg(QLatin1String(c.Field))))
        << c.Case << ": " << c.Answer.second.toStdString();
  }
  // No series under the name as the decoder would have read it.
  EXPECT_TRUE(SeriesOf(ids[0], "P\xEF\xBF\xBD" "1").empty());

  // Windows-1252 with its charset, as JSON and as a form, is stored as meant.
  const struct {
    QByteArray Body;
    QString Type;
    const char* Stored;
  } read[] = {
      {general("f\xFCr Gr\xFCn, Stra\xDF" "e"), json8 + QStringLiteral("; charset=windows-1252"), "f\xC3\xBCr Gr\xC3\xBCn, Stra\xC3\x9F" "e"},
      {general("Stra\xDF" "e").toPercentEncoding(), form + QStringLiteral("; charset=windows-1252"), "Stra\xC3\x9F" "e"},
  };
  for (const auto& c : read) {
    const auto answer = PostBytes(setGeneral, c.Body, c.Type);
    EXPECT_EQ(answer.first, QStringLiteral("200")) << c.Type.toStdString() << answer.second.toStdString();
    EXPECT_EQ(remark(), c.Stored) << c.Type.toStdString();
  }
}

// Layers and samples from the templates the API gives for a borehole, read back with the
// read requests; a refused write answers 400 with every reason and changes nothing.
TEST_F(FirstStepsProgram, LayersAndSamplesWrittenFromTheirTemplates) {
  ASSERT_TRUE(Program.Start()) << Program.Output.toStdString();
  Token = Program.Token();
  const std::string project = NewProject("Layers");
  ASSERT_FALSE(project.empty());
  const QString id = NewBorehole(project, {{"FINDEPTH", "12,5"}});
  ASSERT_FALSE(id.isEmpty());

  const auto layerTemplate = Get(QStringLiteral("/NewData?RequestData=ObjectData&LAYER=True&ObjectID=") + id);
  ASSERT_EQ(layerTemplate.first, QStringLiteral("200")) << layerTemplate.second.toStdString();
  const json layerSets = Datasets(layerTemplate.second);
  ASSERT_EQ(layerSets.size(), 1u) << layerTemplate.second.toStdString();
  EXPECT_EQ(layerSets[0]["Descriptor"], "BORELAY");
  const json layerTable = layerSets[0]["Dataset"];
  std::vector<std::string> names;
  for (const auto& f : layerTable["Fields"]) names.push_back(f["Name"]);
  EXPECT_EQ(names, (std::vector<std::string>{"DEPTH", "SOIL", "COLOR", "LAYDESC"}));
  auto withRows = [](json ATable, const json& ARows) {
    ATable["Rows"] = ARows;
    return QByteArray::fromStdString(ATable.dump());
  };
  auto layersBody = [&](const json& ARows) { return withRows(layerTable, ARows); };
  const QString setLayers = QStringLiteral("/SetData?RequestData=ObjectData&LAYER=True&ObjectID=") + id;
  // The rows of the one dataset a read answers.
  auto storedRows = [&](const QString& ARead) {
    const auto answer = Get(ARead + id);
    EXPECT_EQ(answer.first, QStringLiteral("200")) << answer.second.toStdString();
    const json sets = Datasets(answer.second);
    return sets.size() == 1 ? Rows(sets[0]["Dataset"]) : std::vector<std::map<std::string, json>>();
  };
  auto storedLayers = [&] { return storedRows(QStringLiteral("/api/GetLayerData?ObjectID=")); };

  const struct {
    const char* Case;
    json Rows;
    std::vector<QString> Reasons;
  } refused[] = {
      {"a code the soil dictionary lacks",
       json::array({json::array({1.5, "QQ", "BR", "sand"})}),
       {QStringLiteral("Row 1: SOIL QQ")}},
      {"depths out of order",
       json::array({json::array({3.0, "S", "BR", "sand"}), json::array({2.0, "T", "GR", "clay"})}),
       {QStringLiteral("Row 2: DEPTH 2.00: ") + GetMsgText(1845)}},
      {"beyond the final depth",
       json::array({json::array({1.5, "S", "BR", "sand"}), json::array({14, "T", "GR", "clay"})}),
       {QStringLiteral("Row 2: DEPTH 14.00: ") + GetMsgTextFmt(2597, {QStringLiteral("12.50")})}},
      {"every fault of the rows at once",
       json::array({json::array({3.0, "S", "XX", "sand"}), json::array({nullptr, "T", "GR", "clay"}),
                    json::array({2.0, "T", "GR", "clay"})}),
       {QStringLiteral("Row 1: COLOR XX"), QStringLiteral("Row 2: DEPTH: the layer has no depth"),
        QStringLiteral("Row 3: DEPTH 2.00: ") + GetMsgText(1845)}},
      {"no rows", json::array(), {QStringLiteral("no rows")}},
  };
  for (const auto& c : refused) {
    const auto answer = Post(setLayers, layersBody(c.Rows));
    EXPECT_EQ(answer.first, QStringLiteral("400")) << c.Case << ": " << answer.second.toStdString();
    const QString text = QString::fromStdString(Text(Parse(answer.second)["jSONVardokError"]["errormessage"]));
    for (const QString& reason : c.Reasons)
      EXPECT_TRUE(text.contains(reason)) << c.Case << ": " << text.toStdString();
    EXPECT_TRUE(storedLayers().empty()) << c.Case;
  }
  // A depth posted as text must read as a number.
  json textDepth = layerTable;
  textDepth["Fields"][0]["Type"] = textDepth["Fields"][1]["Type"];
  textDepth["Rows"] = json::array({json::array({"deep", "S", "BR", "sand"})});
  const auto textAnswer = Post(setLayers, QByteArray::fromStdString(textDepth.dump()));
  EXPECT_EQ(textAnswer.first, QStringLiteral("400"));
  EXPECT_TRUE(textAnswer.second.contains("Row 1: DEPTH: 'deep' is not a number")) << textAnswer.second.toStdString();
  // A column the layer table lacks is refused, not dropped.
  json extra = layerTable;
  extra["Fields"].push_back({{"Name", "WATER"}, {"Size", 0}, {"Type", extra["Fields"][1]["Type"]}});
  extra["Rows"] = json::array({json::array({1.5, "S", "BR", "sand", "wet"})});
  const auto extraAnswer = Post(setLayers, QByteArray::fromStdString(extra.dump()));
  EXPECT_EQ(extraAnswer.first, QStringLiteral("400")) << extraAnswer.second.toStdString();
  EXPECT_TRUE(extraAnswer.second.contains("WATER")) << extraAnswer.second.toStdString();
  EXPECT_TRUE(storedLayers().empty());

  // Codes of the default dictionaries, "," as decimal point, down to the final depth.
  const auto written = Post(setLayers, layersBody(json::array({json::array({1.5, "S", "BR", "fine sand"}),
                                                                json::array({"4,25", "T", "GR", "clay"}),
                                                                json::array({12.5, "G", nullptr, nullptr})})));
  ASSERT_EQ(written.first, QStringLiteral("200")) << written.second.toStdString();
  const json writtenSets = Datasets(written.second);
  ASSERT_EQ(writtenSets.size(), 1u);
  EXPECT_EQ(writtenSets[0]["Descriptor"], "BORELAY");
  const auto writtenRows = Rows(writtenSets[0]["Dataset"]);
  ASSERT_EQ(writtenRows.size(), 1u);
  EXPECT_EQ(Text(writtenRows[0].at("OBJECTID")), id.toStdString());
  EXPECT_EQ(writtenRows[0].at("LAYERS"), 3);
  auto layers = storedLayers();
  ASSERT_EQ(layers.size(), 3u);
  EXPECT_DOUBLE_EQ(layers[0].at("DEPTH").get<double>(), 1.5);
  EXPECT_EQ(Text(layers[0].at("SOIL")), "S");
  EXPECT_EQ(Text(layers[0].at("LAYDESC")), "fine sand");
  EXPECT_DOUBLE_EQ(layers[1].at("DEPTH").get<double>(), 4.25);
  EXPECT_EQ(Text(layers[1].at("COLOR")), "GR");
  EXPECT_DOUBLE_EQ(layers[2].at("DEPTH").get<double>(), 12.5);
  EXPECT_EQ(Text(layers[2].at("SOIL")), "G");

  // The posted layers are the whole list: a second write replaces the first; a refused
  // one keeps it.
  ASSERT_EQ(Post(setLayers, layersBody(json::array({json::array({2.0, "U", "BR", "silt"}),
                                                    json::array({6.0, "T", "GR", "clay"})})))
                .first,
            QStringLiteral("200"));
  EXPECT_EQ(Post(setLayers, layersBody(json::array({json::array({2.0, "U", "BR", "silt"}),
                                                    json::array({1.0, "T", "GR", "clay"})})))
                .first,
            QStringLiteral("400"));
  layers = storedLayers();
  ASSERT_EQ(layers.size(), 2u);
  EXPECT_EQ(Text(layers[0].at("LAYDESC")), "silt");
  EXPECT_DOUBLE_EQ(layers[1].at("DEPTH").get<double>(), 6.0);

  // Samples: each gets an id of its own; one posted again under its name keeps it.
  const auto sampleTemplate = Get(QStringLiteral("/NewData?RequestData=ObjectData&Samples=True&ObjectID=") + id);
  ASSERT_EQ(sampleTemplate.first, QStringLiteral("200")) << sampleTemplate.second.toStdString();
  const json sampleSets = Datasets(sampleTemplate.second);
  ASSERT_EQ(sampleSets.size(), 1u);
  EXPECT_EQ(sampleSets[0]["Descriptor"], "BORESMP");
  const json sampleTable = sampleSets[0]["Dataset"];
  names.clear();
  for (const auto& f : sampleTable["Fields"]) names.push_back(f["Name"]);
  EXPECT_EQ(names, (std::vector<std::string>{"INVZBEG", "INVZEND", "INVNAME", "SMPKIND"}));
  auto samplesBody = [&](const json& ARows) { return withRows(sampleTable, ARows); };
  const QString setSamples = QStringLiteral("/SetData?RequestData=ObjectData&Samples=True&ObjectID=") + id;
  auto storedSamples = [&] {
    return storedRows(QStringLiteral("/GetData?RequestData=ObjectData&Samples=True&ObjectID="));
  };
  const auto badTop = Post(setSamples, samplesBody(json::array({json::array({5.0, 4.0, "P1", "QQ"}),
                                                               json::array({11.0, 13.0, "P2", "C"})})));
  EXPECT_EQ(badTop.first, QStringLiteral("400"));
  const QString badText = QString::fromStdString(Text(Parse(badTop.second)["jSONVardokError"]["errormessage"]));
  for (const QString& reason : {QStringLiteral("Row 1: SMPKIND QQ"), QStringLiteral("Row 1: the top 5.00 lies below the bottom 4.00"),
                                QStringLiteral("Row 2: INVZEND 13.00: ") +
                                    GetMsgTextFmt(2597, {QStringLiteral("12.50")})})
    EXPECT_TRUE(badText.contains(reason)) << badText.toStdString();
  EXPECT_TRUE(storedSamples().empty());

  const auto madeSamples = Post(setSamples, samplesBody(json::array({json::array({1.0, 2.0, "P1", "D"}),
                                                                    json::array({"4,5", 5.0, "P2", "C"})})));
  ASSERT_EQ(madeSamples.first, QStringLiteral("200")) << madeSamples.second.toStdString();
  const auto sampleIds = Rows(Datasets(madeSamples.second)[0]["Dataset"]);
  ASSERT_EQ(sampleIds.size(), 2u);
  EXPECT_EQ(Text(sampleIds[0].at("OBJECTID")), id.toStdString());
  EXPECT_EQ(Text(sampleIds[0].at("INVNAME")), "P1");
  EXPECT_FALSE(Text(sampleIds[0].at("SAMPLEID")).empty());
  EXPECT_NE(Text(sampleIds[0].at("SAMPLEID")), Text(sampleIds[1].at("SAMPLEID")));
  const auto again = Post(setSamples, samplesBody(json::array({json::array({1.0, 2.5, "P1", "C"})})));
  ASSERT_EQ(again.first, QStringLiteral("200")) << again.second.toStdString();
  EXPECT_EQ(Text(Rows(Datasets(again.second)[0]["Dataset"])[0].at("SAMPLEID")), Text(sampleIds[0].at("SAMPLEID")));
  const auto samples = storedSamples();
  ASSERT_EQ(samples.size(), 2u);
  std::map<std::string, std::map<std::string, json>> byName;
  for (const auto& s : samples) byName[Text(s.at("INVNAME"))] = s;
  EXPECT_EQ(Text(byName["P1"].at("SMPKIND")), "C");
  EXPECT_DOUBLE_EQ(byName["P1"].at("INVZEND").get<double>(), 2.5);
  EXPECT_DOUBLE_EQ(byName["P2"].at("INVZBEG").get<double>(), 4.5);
}

// Ground-water levels from the template the API gives for a borehole, read back with the
// object-data read; a refused write answers 400 with every reason and changes nothing,
// and the posted levels are the object's whole list.
// The program's first start on the server (its tables made), a borehole with layers and
// their read leave no error in the PostgreSQL server's log: a probe for a table that may
// be missing asks the catalogue instead of running a statement that fails.
TEST_F(FirstStepsProgram, ALayerWriteLeavesNoErrorInTheServerLog) {
  if (kServer != QLatin1String("pg")) GTEST_SKIP() << "the PostgreSQL server's log";
  QFile log(Env.Dir + QStringLiteral("/postgres.log"));
  ASSERT_TRUE(log.open(QIODevice::ReadOnly | QIODevice::Text)) << log.fileName().toStdString();
  log.seek(log.size());

  const std::string project = StartWithProject("Logged");
  ASSERT_FALSE(project.empty());
  const QString id = NewBorehole(project, {{"FINDEPTH", 10.0}});
  ASSERT_FALSE(id.isEmpty());
  const auto layers = Get(QStringLiteral("/NewData?RequestData=ObjectData&LAYER=True&ObjectID=") + id);
  ASSERT_EQ(layers.first, QStringLiteral("200")) << layers.second.toStdString();
  json table = Datasets(layers.second)[0]["Dataset"];
  table["Rows"] = json::array({json::array({1.5, "S", "BR", "sand"}), json::array({4.0, "T", "GR", "clay"})});
  const auto written = Post(QStringLiteral("/SetData?RequestData=ObjectData&LAYER=True&ObjectID=") + id,
                            QByteArray::fromStdString(table.dump()));
  ASSERT_EQ(written.first, QStringLiteral("200")) << written.second.toStdString();
  const auto read = Get(QStringLiteral("/api/GetLayerData?ObjectID=") + id);
  ASSERT_EQ(read.first, QStringLiteral("200")) << read.second.toStdString();
  ASSERT_EQ(Rows(Datasets(read.second)[0]["Dataset"]).size(), 2u);

  // The lines of the program's statements: every test on the server writes to this log,
  // each in a schema of its own, which the statements of ours name (an error line names
  // its process, whose other error lines are ours too).
  QList<QByteArray> lines;
  while (!log.atEnd()) lines << log.readLine();
  static const QRegularExpression process(QStringLiteral("\\[(\\d+)\\] "));
  const QByteArray schema = Schema.toLower().toLatin1();
  QSet<QString> ours;
  for (const QByteArray& line : lines)
    if (line.toLower().contains(schema))
      if (const auto m = process.match(QString::fromUtf8(line)); m.hasMatch()) ours.insert(m.captured(1));
  QStringList errors;
  for (const QByteArray& line : lines) {
    if (!line.contains(" ERROR: ") && !line.contains(" STATEMENT: ")) continue;
    const auto m = process.match(QString::fromUtf8(line));
    if (line.toLower().contains(schema) || (m.hasMatch() && ours.contains(m.captured(1))))
      errors << QString::fromUtf8(line).trimmed();
  }
  EXPECT_TRUE(errors.isEmpty()) << errors.size() << " lines:\n" << errors.mid(0, 20).join(u'\n').toStdString();
}

TEST_F(FirstStepsProgram, GroundWaterLevelsWrittenFromTheirTemplate) {
  ASSERT_TRUE(Program.Start()) << Program.Output.toStdString();
  Token = Program.Token();
  const std::string project = NewProject("Water");
  ASSERT_FALSE(project.empty());
  const QString id = NewBorehole(project, {{"FINDEPTH", 10.0}});
  ASSERT_FALSE(id.isEmpty());

  const auto levelTemplate = Get(QStringLiteral("/NewData?RequestData=ObjectData&GroundWater=True&ObjectID=") + id);
  ASSERT_EQ(levelTemplate.first, QStringLiteral("200")) << levelTemplate.second.toStdString();
  const json sets = Datasets(levelTemplate.second);
  ASSERT_EQ(sets.size(), 1u) << levelTemplate.second.toStdString();
  EXPECT_EQ(sets[0]["Descriptor"], "BOREGW");
  const json levelTable = sets[0]["Dataset"];
  std::vector<std::string> names;
  for (const auto& f : levelTable["Fields"]) names.push_back(f["Name"]);
  EXPECT_EQ(names, (std::vector<std::string>{"WDTGW", "WDSTGW", "GWTYPE"}));
  auto body = [&](const json& ARows) {
    json table = levelTable;
    table["Rows"] = ARows;
    return QByteArray::fromStdString(table.dump());
  };
  const QString setLevels = QStringLiteral("/SetData?RequestData=ObjectData&GroundWater=True&ObjectID=") + id;
  auto storedLevels = [&] {
    const auto answer = Get(QStringLiteral("/GetData?RequestData=ObjectData&GroundWater=True&ObjectID=") + id);
    EXPECT_EQ(answer.first, QStringLiteral("200")) << answer.second.toStdString();
    const json read = Datasets(answer.second);
    return read.size() == 1 ? Rows(read[0]["Dataset"]) : std::vector<std::map<std::string, json>>();
  };

  const struct {
    const char* Case;
    json Rows;
    std::vector<QString> Reasons;
  } refused[] = {
      {"a kind the dictionary lacks",
       json::array({json::array({"2026-03-01", "2.3", "QQ"})}),
       {QStringLiteral("Row 1: GWTYPE QQ")}},
      {"no depth", json::array({json::array({"2026-03-01", nullptr, "GW"})}),
       {QStringLiteral("Row 1: WDSTGW: the water level has no depth")}},
      {"a negative depth", json::array({json::array({"2026-03-01", "-1.0", "GW"})}),
       {QStringLiteral("Row 1: WDSTGW -1.00: ") + GetMsgText(1865)}},
      {"below the final depth",
       json::array({json::array({"2026-03-01", "2.3", "GW"}), json::array({"2026-03-02", "11", "GWR"})}),
       {QStringLiteral("Row 2: WDSTGW 11.00: ") + GetMsgTextFmt(2597, {QStringLiteral("10.00")})}},
      {"every fault at once",
       json::array({json::array({"2026-03-01", "wet", "XX"}), json::array({"2026-03-02", "12", "GW"})}),
       {QStringLiteral("Row 1: GWTYPE XX"), QStringLiteral("Row 1: WDSTGW: 'wet' is not a number"),
        QStringLiteral("Row 2: WDSTGW 12.00: ") + GetMsgTextFmt(2597, {QStringLiteral("10.00")})}},
      {"not a date", json::array({json::array({"2026-02-30", "2.3", "GW"})}),
       {QStringLiteral("Row 1: WDTGW: '2026-02-30' is not a date")}},
      {"no rows", json::array(), {QStringLiteral("no rows")}},
  };
  for (const auto& c : refused) {
    json table = levelTable;
    table["Fields"][0]["Type"] = table["Fields"][2]["Type"];
    // Dates and depths posted as texts are read as what their columns hold.
    table["Fields"][1]["Type"] = table["Fields"][2]["Type"];
    table["Rows"] = c.Rows;
    const auto answer = Post(setLevels, QByteArray::fromStdString(table.dump()));
    EXPECT_EQ(answer.first, QStringLiteral("400")) << c.Case << ": " << answer.second.toStdString();
    const QString text = QString::fromStdString(Text(Parse(answer.second)["jSONVardokError"]["errormessage"]));
    for (const QString& reason : c.Reasons)
      EXPECT_TRUE(text.contains(reason)) << c.Case << ": " << text.toStdString();
    EXPECT_TRUE(storedLevels().empty()) << c.Case;
  }
  json extra = levelTable;
  extra["Fields"].push_back({{"Name", "PRESSURE"}, {"Size", 0}, {"Type", extra["Fields"][2]["Type"]}});
  extra["Rows"] = json::array({json::array({"2026-03-01", 2.3, "GW", "high"})});
  const auto extraAnswer = Post(setLevels, QByteArray::fromStdString(extra.dump()));
  EXPECT_EQ(extraAnswer.first, QStringLiteral("400")) << extraAnswer.second.toStdString();
  EXPECT_TRUE(extraAnswer.second.contains("PRESSURE")) << extraAnswer.second.toStdString();
  EXPECT_TRUE(storedLevels().empty());

  const auto written = Post(setLevels, body(json::array({json::array({"2026-03-01", 2.3, "GW"}),
                                                         json::array({"2026-03-02", "1,85", "GWR"})})));
  ASSERT_EQ(written.first, QStringLiteral("200")) << written.second.toStdString();
  const json writtenSets = Datasets(written.second);
  ASSERT_EQ(writtenSets.size(), 1u);
  EXPECT_EQ(writtenSets[0]["Descriptor"], "BOREGW");
  const auto writtenRows = Rows(writtenSets[0]["Dataset"]);
  ASSERT_EQ(writtenRows.size(), 1u);
  EXPECT_EQ(Text(writtenRows[0].at("OBJECTID")), id.toStdString());
  EXPECT_EQ(writtenRows[0].at("LEVELS"), 2);
  auto levels = storedLevels();
  ASSERT_EQ(levels.size(), 2u);
  std::map<std::string, double> depthByKind;
  for (const auto& l : levels) depthByKind[Text(l.at("GWTYPE"))] = l.at("WDSTGW").get<double>();
  EXPECT_EQ(depthByKind, (std::map<std::string, double>{{"GW", 2.3}, {"GWR", 1.85}}));

  // A second write replaces the list; a refused one keeps it.
  ASSERT_EQ(Post(setLevels, body(json::array({json::array({"2026-04-01", 3.1, "GWE"})}))).first,
            QStringLiteral("200"));
  EXPECT_EQ(Post(setLevels, body(json::array({json::array({"2026-04-02", 30.0, "GW"})}))).first,
            QStringLiteral("400"));
  levels = storedLevels();
  ASSERT_EQ(levels.size(), 1u);
  EXPECT_EQ(Text(levels[0].at("GWTYPE")), "GWE");
  EXPECT_DOUBLE_EQ(levels[0].at("WDSTGW").get<double>(), 3.1);
}

// A well's construction reaches a borehole through the API from its template, a container
// of the borehole's well tables: every fault of every table is listed in one refusal that
// writes nothing; the written construction is read back and drawn in the log's well column.
TEST_F(FirstStepsProgram, AWellsConstructionWrittenFromItsTemplateDrawsInTheLog) {
  const std::string project = StartWithProject("Well");
  ASSERT_FALSE(project.empty());
  const QString id = NewBorehole(project, {{"NAME", "W1"}, {"SHORTNAME", "W1"}, {"ZCOORDB", 100.0}, {"FINDEPTH", 15.0}});
  ASSERT_FALSE(id.isEmpty());
  const json layers = {{"Format", "VardokMemTable"},
                       {"Version", 1},
                       {"Fields", json::parse(R"([{"Name":"DEPTH","Type":"Float"},{"Name":"SOIL","Type":"String"}])")},
                       {"Rows", json::parse(R"([[3,"S"],[9,"T"],[15,"G"]])")}};
  ASSERT_EQ(Post(QStringLiteral("/SetData?RequestData=ObjectData&LAYER=True&ObjectID=") + id,
                 QByteArray::fromStdString(layers.dump()))
                .first,
            QStringLiteral("200"));
  const QString sheet = QStringLiteral("LAYOUT=BoreholeLog&ObjectID1=") + id;
  const QImage withoutWell = PngOf(sheet);
  ASSERT_FALSE(withoutWell.isNull());

  const auto answer = Get(QStringLiteral("/NewData?RequestData=ObjectData&Well=True&ObjectID=") + id);
  ASSERT_EQ(answer.first, QStringLiteral("200")) << answer.second.toStdString();
  const json templates = Parse(answer.second);
  std::map<std::string, json> tables;
  std::vector<std::string> order;
  for (const auto& set : templates["TVClass_VardokDataContainer"]["VardokDatasets"]) {
    std::vector<std::string> names;
    for (const auto& f : set["Dataset"]["Fields"]) names.push_back(f["Name"]);
    tables[Text(set["Descriptor"])] = set["Dataset"];
    order.push_back(Text(set["Descriptor"]));
    EXPECT_TRUE(Rows(set["Dataset"]).empty()) << Text(set["Descriptor"]);
    const std::map<std::string, std::vector<std::string>> expected = {
        {"BOREDIA", {"BLBEG", "BLEND", "BLWIDE", "BLCODE"}},
        {"BOREBKF", {"VFCODE", "VFBEG", "VFEND", "VFWIDE"}},
        {"BORECAS", {"TOURID", "ELCODE", "ELBEG", "ELEND", "ELWIDE", "ELTHICKN"}},
        {"BORESPE", {"ELCODE", "ELBEG", "ELEND", "ELWIDE"}}};
    EXPECT_EQ(names, expected.at(Text(set["Descriptor"]))) << Text(set["Descriptor"]);
  }
  ASSERT_EQ(order, (std::vector<std::string>{"BOREDIA", "BOREBKF", "BORECAS", "BORESPE"}));
  // The tables of the template named, with rows by column.
  using TRows = std::vector<std::map<std::string, json>>;
  const auto construction = [&](const std::map<std::string, TRows>& ARows) {
    json container = templates;
    json& sets = container["TVClass_VardokDataContainer"]["VardokDatasets"];
    json kept = json::array();
    for (auto& set : sets)
      if (const auto it = ARows.find(Text(set["Descriptor"])); it != ARows.end()) {
        set["Dataset"] = Parse(TableWithRows(set["Dataset"], it->second));
        kept.push_back(set);
      }
    sets = kept;
    return QByteArray::fromStdString(container.dump());
  };
  const QString setWell = QStringLiteral("/SetData?RequestData=ObjectData&Well=True&ObjectID=") + id;
  const auto stored = [&] {
    const auto read = Get(QStringLiteral("/GetData?RequestData=ObjectData&Well=True&ObjectID=") + id);
    EXPECT_EQ(read.first, QStringLiteral("200")) << read.second.toStdString();
    std::map<std::string, TRows> rows;
    for (const auto& set : Datasets(read.second)) rows[Text(set["Descriptor"])] = Rows(set["Dataset"]);
    return rows;
  };
  const auto rowCount = [&] {
    size_t n = 0;
    for (const auto& [table, rows] : stored()) n += rows.size();
    return n;
  };

  const TRows borehole = {{{"BLBEG", 0}, {"BLEND", 15}, {"BLWIDE", 324}, {"BLCODE", "RB"}}};
  const struct {
    const char* Case;
    QByteArray Body;
    std::vector<QString> Reasons;
  } refused[] = {
      {"codes their dictionaries lack",
       construction({{"BORECAS", {{{"TOURID", 1}, {"ELCODE", "XX"}, {"ELBEG", 0}, {"ELEND", 5}, {"ELWIDE", 125}}}},
                     {"BOREBKF", {{{"VFCODE", "QQ"}, {"VFBEG", 0}, {"VFEND", 5}}}}}),
       {QStringLiteral("BORECAS Row 1: ELCODE XX"), QStringLiteral("BOREBKF Row 1: VFCODE QQ")}},
      {"required values missing",
       construction({{"BORECAS", {{{"ELBEG", 0}, {"ELEND", 5}, {"ELWIDE", 125}}}}, {"BOREDIA", {{{"BLBEG", 0}}}}}),
       {QStringLiteral("BORECAS Row 1: TOURID: a value is required"),
        QStringLiteral("BORECAS Row 1: ELCODE: a value is required"),
        QStringLiteral("BOREDIA Row 1: BLEND: a value is required"),
        QStringLiteral("BOREDIA Row 1: BLWIDE: a value is required")}},
      {"intervals above ground, upside down and below the final depth",
       construction({{"BORECAS",
                      {{{"TOURID", 1}, {"ELCODE", "VR"}, {"ELBEG", -1}, {"ELEND", 5}, {"ELWIDE", 125}},
                       {{"TOURID", 1}, {"ELCODE", "FR"}, {"ELBEG", 9}, {"ELEND", 6}, {"ELWIDE", 125}},
                       {{"TOURID", 1}, {"ELCODE", "SU"}, {"ELBEG", 14}, {"ELEND", 16}, {"ELWIDE", 125}}}}}),
       {QStringLiteral("BORECAS Row 1: ELBEG -1.00: ") + GetMsgText(1865),
        QStringLiteral("BORECAS Row 2: the top 9.00 lies below the bottom 6.00"),
        QStringLiteral("BORECAS Row 3: ELEND 16.00: ") + GetMsgTextFmt(2597, {QStringLiteral("15.00")})}},
      {"diameters, walls and piezometers the drawing has no place for",
       construction({{"BORECAS", {{{"TOURID", 10}, {"ELCODE", "VR"}, {"ELBEG", 0}, {"ELEND", 5}, {"ELWIDE", 0},
                                   {"ELTHICKN", -2}}}}}),
       {QStringLiteral("BORECAS Row 1: TOURID 10: the piezometer is numbered 1 to 9"),
        QStringLiteral("BORECAS Row 1: ELWIDE 0: a diameter is more than 0"),
        QStringLiteral("BORECAS Row 1: ELTHICKN -2: a wall thickness is not negative")}},
      {"not a number and a column the table lacks",
       [&] {
         json c = Parse(construction({{"BOREDIA", {{{"BLBEG", 0}, {"BLEND", 15}, {"BLWIDE", "wide"}}}}}));
         json& dia = c["TVClass_VardokDataContainer"]["VardokDatasets"][0]["Dataset"];
         dia["Fields"][2]["Type"] = "String";
         dia["Fields"].push_back({{"Name", "BLSHAPE"}, {"Type", "String"}, {"Size", 0}});
         for (auto& row : dia["Rows"]) row.push_back("round");
         return QByteArray::fromStdString(c.dump());
       }(),
       {QStringLiteral("BOREDIA Row 1: BLWIDE: 'wide' is not a number"),
        QStringLiteral("BLSHAPE: not a column of the table BOREDIA that SetData writes")}},
      {"a table the type lacks",
       [&] {
         json c = Parse(construction({{"BOREDIA", borehole}, {"BORESPE", {}}}));
         c["TVClass_VardokDataContainer"]["VardokDatasets"][1]["Descriptor"] = "BOREWELL";
         return QByteArray::fromStdString(c.dump());
       }(),
       {QStringLiteral("BOREWELL: not a well table of the type BORE (BOREDIA, BOREBKF, BORECAS, BORESPE)")}},
      {"the template without rows",
       construction({{"BOREDIA", {}}, {"BOREBKF", {}}, {"BORECAS", {}}, {"BORESPE", {}}}),
       {QStringLiteral("no rows")}},
      {"a table instead of the container", QByteArray::fromStdString(tables["BOREDIA"].dump()),
       {QStringLiteral("Error loading JSON table")}},
  };
  for (const auto& c : refused) {
    const auto refusal = Post(setWell, c.Body);
    EXPECT_EQ(refusal.first, QStringLiteral("400")) << c.Case << ": " << refusal.second.toStdString();
    const QString text = QString::fromStdString(Text(Parse(refusal.second)["jSONVardokError"]["errormessage"]));
    for (const QString& reason : c.Reasons) EXPECT_TRUE(text.contains(reason)) << c.Case << ": " << text.toStdString();
    EXPECT_EQ(rowCount(), 0u) << c.Case;
  }

  // A blank casing of 125 mm from the top to 6 m, the screen to 13 m, the sump to 14 m, a
  // clay seal over the filter gravel and a packer above the screen.
  const TRows casing = {{{"TOURID", 1}, {"ELCODE", "VR"}, {"ELBEG", 0}, {"ELEND", 6}, {"ELWIDE", 125}, {"ELTHICKN", 6}},
                        {{"TOURID", 1}, {"ELCODE", "FR"}, {"ELBEG", 6}, {"ELEND", 13}, {"ELWIDE", 125}},
                        {{"TOURID", 1}, {"ELCODE", "SU"}, {"ELBEG", 13}, {"ELEND", 14}, {"ELWIDE", 125}}};
  const auto written = Post(setWell, construction({{"BOREDIA", borehole},
                                                   {"BOREBKF",
                                                    {{{"VFCODE", "TO"}, {"VFBEG", 0}, {"VFEND", 5}},
                                                     {{"VFCODE", "KI"}, {"VFBEG", 5}, {"VFEND", 15}}}},
                                                   {"BORECAS", casing},
                                                   {"BORESPE", {{{"ELCODE", "PA"}, {"ELBEG", 5.5}, {"ELEND", 6}, {"ELWIDE", 200}}}}}));
  ASSERT_EQ(written.first, QStringLiteral("200")) << written.second.toStdString();
  std::map<std::string, json> answered;
  for (const auto& set : Datasets(written.second)) {
    const auto rows = Rows(set["Dataset"]);
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(Text(rows[0].at("OBJECTID")), id.toStdString());
    answered[Text(set["Descriptor"])] = rows[0].at("ROWS");
  }
  EXPECT_EQ(answered, (std::map<std::string, json>{{"BOREDIA", 1}, {"BOREBKF", 2}, {"BORECAS", 3}, {"BORESPE", 1}}));
  auto read = stored();
  ASSERT_EQ(read["BORECAS"].size(), 3u);
  std::map<std::string, std::pair<double, double>> pipes;
  for (const auto& r : read["BORECAS"])
    pipes[Text(r.at("ELCODE"))] = {r.at("ELBEG").get<double>(), r.at("ELEND").get<double>()};
  EXPECT_EQ(pipes, (std::map<std::string, std::pair<double, double>>{{"VR", {0, 6}}, {"FR", {6, 13}}, {"SU", {13, 14}}}));
  ASSERT_EQ(read["BOREDIA"].size(), 1u);
  EXPECT_DOUBLE_EQ(read["BOREDIA"][0].at("BLWIDE").get<double>(), 324);
  EXPECT_EQ(read["BOREBKF"].size(), 2u);
  EXPECT_EQ(read["BORESPE"].size(), 1u);

  // A table of a second write replaces its rows, an empty one empties its table; the
  // tables it leaves out stay.
  const TRows special = {{{"ELCODE", "ZR"}, {"ELBEG", 3}, {"ELEND", 3.2}, {"ELWIDE", 250}},
                         {{"ELCODE", "PA"}, {"ELBEG", 5.5}, {"ELEND", 6}, {"ELWIDE", 200}}};
  ASSERT_EQ(Post(setWell, construction({{"BORESPE", special}, {"BOREBKF", {}}})).first, QStringLiteral("200"));
  read = stored();
  EXPECT_EQ(read["BORESPE"].size(), 2u);
  EXPECT_EQ(read["BORECAS"].size(), 3u);
  EXPECT_EQ(read["BOREDIA"].size(), 1u);
  EXPECT_EQ(read["BOREBKF"].size(), 0u);
  ASSERT_EQ(Post(setWell, construction({{"BOREBKF",
                                         {{{"VFCODE", "TO"}, {"VFBEG", 0}, {"VFEND", 5}},
                                          {{"VFCODE", "KI"}, {"VFBEG", 5}, {"VFEND", 15}}}}}))
                .first,
            QStringLiteral("200"));

  // The log sheet's well (page units 1860 to 1940; the columns start 55 mm below the page's
  // top, 10 mm a metre) draws its casing, fills and packer down to the borehole's end at
  // 15 m; without the well there is only the column's empty mark.
  const QImage log = PngOf(sheet);
  ASSERT_FALSE(log.isNull());
  EXPECT_TRUE(MatchesReference(log, "default_layout_borehole_log_well", 0.002, 16));
  const auto drawnInWell = [](const QImage& APage, double AFrom, double ATo) {
    const double scale = APage.width() / 2100.0;
    qint32 drawn = 0;
    for (qint32 y = qRound((550 + AFrom * 100) * scale); y < qRound((550 + ATo * 100) * scale); ++y)
      for (qint32 x = qRound(1860 * scale); x < qRound(1940 * scale); ++x)
        if (APage.valid(x, y) && APage.pixel(x, y) != qRgb(255, 255, 255)) ++drawn;
    return drawn;
  };
  for (const auto& [from, to] : {std::pair(0.5, 5.5), std::pair(6.5, 12.5), std::pair(13.2, 13.8)}) {
    const qint32 well = drawnInWell(log, from, to), empty = drawnInWell(withoutWell, from, to);
    EXPECT_GT(well, empty + 200) << from << " to " << to << ": " << well << " against " << empty;
  }
  EXPECT_LT(drawnInWell(log, 15.2, 16), 20) << "nothing below the borehole";
  // The pipes are drawn over the fills: white inside the blank casing on the well's axis
  // (x 1900) where the clay seal fills the annulus beside it, the sump's grey at its end.
  const auto colourAt = [&log](qint32 AX, double ADepth) {
    const double scale = log.width() / 2100.0;
    return log.pixel(qRound(AX * scale), qRound((550 + ADepth * 100) * scale)) | 0xFF000000u;
  };
  EXPECT_EQ(colourAt(1900, 2), qRgb(255, 255, 255)) << "blank casing";
  EXPECT_EQ(colourAt(1870, 2), qRgb(255, 192, 192)) << "clay seal";
  EXPECT_EQ(colourAt(1900, 13.5), qRgb(192, 192, 192)) << "sump";
}

// A fresh installation answers its map and document requests from its own database: the
// list is empty, a map it does not hold is refused with the reason in the JSON error (API)
// or in the log (pages); the error page's pictures are PNG pictures.
TEST_F(FirstStepsProgram, AFreshInstallationAnswersMapRequestsAndErrorPictures) {
  ASSERT_TRUE(Program.Start()) << Program.Output.toStdString();
  Token = Program.Token();
  // Only the installation's own map of the data pool.
  const auto maps = Get(QStringLiteral("/api/GetMaps"));
  EXPECT_EQ(maps.first, QStringLiteral("200")) << maps.second.toStdString();
  const auto listedMaps = Rows(Parse(maps.second));
  ASSERT_EQ(listedMaps.size(), 1u) << maps.second.toStdString();
  EXPECT_EQ(Text(listedMaps[0].at("Name")), "Boreholes");
  for (const QString& path : {QStringLiteral("/api/GetMap?MapName=Nowhere"), QStringLiteral("/api/GetMapThumb?MapName=Nowhere"),
                              QStringLiteral("/GetMap?MapName=Nowhere"), QStringLiteral("/ShowDocument?DOCUMENT=Nowhere")}) {
    const qsizetype logged = ErrorLog().size();
    const auto answer = Get(path);
    EXPECT_EQ(answer.first, QStringLiteral("404")) << path.toStdString() << answer.second.left(300).toStdString();
    if (path.startsWith(QLatin1String("/api/"))) {
      const json error = Parse(answer.second);
      EXPECT_EQ(Text(error["jSONVardokError"]["errormessage"]), "The map Nowhere could not be found.") << path.toStdString();
      continue;
    }
    EXPECT_TRUE(answer.second.contains("<title>Error page</title>")) << path.toStdString();
    const QByteArray log = ErrorLog().mid(logged);
    EXPECT_TRUE(log.contains("Nowhere")) << path.toStdString() << log.toStdString();
    EXPECT_FALSE(log.contains("no such table")) << path.toStdString() << log.toStdString();
  }
  for (const char* name : {"logo", "error", "LOGO"}) {
    const auto picture = Curl({QStringLiteral("-i"), Program.Base() + QStringLiteral("/Info?Image=") + QLatin1String(name)});
    EXPECT_EQ(picture.first, QStringLiteral("200")) << name;
    EXPECT_TRUE(picture.second.contains("Content-Type: image/png")) << name << picture.second.left(300).toStdString();
    QImage image;
    const auto body = Curl({Program.Base() + QStringLiteral("/Info?Image=") + QLatin1String(name)});
    ASSERT_TRUE(image.loadFromData(body.second, "PNG")) << name;
    EXPECT_GT(image.width(), 16) << name;
  }
  const auto logo = Curl({Program.Base() + QStringLiteral("/Info?Image=logo")});
  EXPECT_NE(logo.second, Curl({Program.Base() + QStringLiteral("/Info?Image=error")}).second);
  const auto unknown = Curl({Program.Base() + QStringLiteral("/Info?Image=nothing")});
  EXPECT_EQ(unknown.first, QStringLiteral("404"));
  EXPECT_FALSE(unknown.second.startsWith("\x89PNG"));
  // Without a picture asked the portal home page stays.
  EXPECT_TRUE(Curl({QStringLiteral("--compressed"), Program.Base() + QStringLiteral("/Info")}).second.contains("/swagger/swagger.html"));
}

// The project's AGS file is the published data set "AGS" of a fresh installation: made
// from what the API wrote; a request without a project or for one without objects is
// refused with the reason, and a user whose token does not list the set gets 403 with it.
TEST_F(FirstStepsProgram, TheProjectsAGSFileIsAPublishedDataSet) {
  ASSERT_TRUE(Program.Start()) << Program.Output.toStdString();
  Token = Program.Token();
  const std::string project = NewProject("AGS");
  ASSERT_FALSE(project.empty());
  const QString id = NewBorehole(project, {{"LONGNAME", "BH A"}, {"FINDEPTH", 6.0}, {"XCOORD", 3500300}, {"YCOORD", 5400700}});
  ASSERT_FALSE(id.isEmpty());
  auto rowsBody = [&](const char* AFlag, const json& ARows) {
    json table = Datasets(Get(QStringLiteral("/NewData?RequestData=ObjectData&%1=True&ObjectID=").arg(QLatin1String(AFlag)) + id)
                              .second)[0]["Dataset"];
    table["Rows"] = ARows;
    return QByteArray::fromStdString(table.dump());
  };
  const QString set = QStringLiteral("/SetData?RequestData=ObjectData&%1=True&ObjectID=");
  ASSERT_EQ(Post(set.arg(QStringLiteral("LAYER")) + id,
                 rowsBody("LAYER", json::array({json::array({1.5, "S", "BR", "fine sand"}),
                                                json::array({6.0, "F", "GR", "sandstone"})})))
                .first,
            QStringLiteral("200"));
  ASSERT_EQ(Post(set.arg(QStringLiteral("Samples")) + id,
                 rowsBody("Samples", json::array({json::array({1.0, 1.2, "S1", "U"})})))
                .first,
            QStringLiteral("200"));
  ASSERT_EQ(Post(set.arg(QStringLiteral("GroundWater")) + id,
                 rowsBody("GroundWater", json::array({json::array({"2026-03-01", 2.3, "GW"})})))
                .first,
            QStringLiteral("200"));

  const QString guid = QString::fromLatin1(QUrl::toPercentEncoding(QString::fromStdString(project)));
  const auto file = Curl({QStringLiteral("-i"), QStringLiteral("-H"), QStringLiteral("Authorization: Bearer ") + Token,
                          Program.Base() + QStringLiteral("/RawData?RequestData=AGS&ProjectGUID=") + guid});
  ASSERT_EQ(file.first, QStringLiteral("200")) << file.second.left(600).toStdString() << ErrorLog().toStdString();
  EXPECT_TRUE(file.second.contains("Content-Type: text/plain")) << file.second.left(300).toStdString();
  for (const char* line : {"\"GROUP\",\"TRAN\"", "\"4.1\"", "\"GROUP\",\"LOCA\"", "\"DATA\",\"BH A\"",
                           "\"DATA\",\"BH A\",\"0.00\",\"1.50\",\"fine sand\",\"S\"",
                           "\"DATA\",\"BH A\",\"1.50\",\"6.00\",\"sandstone\",\"F\"", "\"ABBR_CODE\"",
                           "\"DATA\",\"GEOL_LEG\",\"F\",\"Rock\"",
                           "\"DATA\",\"SAMP_TYPE\",\"U\",\"Undisturbed sample - open drive\"",
                           "\"DATA\",\"BH A\",\"2.30\",\"2026-03-01T00:00\""})
    EXPECT_TRUE(file.second.contains(line)) << line << "\n" << file.second.toStdString();

  const struct {
    const char* Case;
    QString Query;
    const char* Status;
    const char* Reason;
  } refused[] = {
      {"no project", QStringLiteral("RequestData=AGS"), "400", "ProjectGUID"},
      {"a project without objects", QStringLiteral("RequestData=AGS&ProjectGUID=%7B00000000-0000-0000-0000-000000000000%7D"),
       "400", "no objects"},
      {"a set that is not published", QStringLiteral("RequestData=Nothing&ProjectGUID=") + guid, "403", "Nothing"},
  };
  for (const auto& c : refused) {
    const auto answer = Get(QStringLiteral("/RawData?") + c.Query);
    EXPECT_EQ(answer.first, QLatin1String(c.Status)) << c.Case << answer.second.toStdString();
    EXPECT_TRUE(answer.second.contains(c.Reason)) << c.Case << answer.second.toStdString();
  }

  // Restricted to nobody, the set is not in the token any more.
  Program.Stop();
  SetVardokServiceConfigFileBase(Dir.filePath(QStringLiteral("VardokService")));
  {
    auto service = TVClass_VardokService::CreateRoot();
    service->LoadAllConfig();
    TVClass_HTTP_DataPublications* published = service->GetHTTP_Server()->ServerConfig()->DataPublisher()->HTTP_DataPublications();
    ASSERT_EQ(published->Count(), 1);
    auto* step = dynamic_cast<TVClass_PublicationElementSQLExecute*>(published->CollectionItemClass(0));
    ASSERT_NE(step, nullptr);
    EXPECT_EQ(step->Name(), QStringLiteral("AGS"));
    step->GetUserRestrictions()->SetRestrictionsEnabled(true);
    service->SaveAllConfig();
  }
  SetVardokServiceConfigFileBase(QString());
  ASSERT_TRUE(Program.Start()) << Program.Output.toStdString();
  Token = Program.Token();
  const auto closed = Get(QStringLiteral("/RawData?RequestData=AGS&ProjectGUID=") + guid);
  EXPECT_EQ(closed.first, QStringLiteral("403"));
  EXPECT_EQ(Text(Parse(closed.second)["jSONVardokError"]["errormessage"]),
            "The data set \"AGS\" is not published for this user in this data pool.")
      << closed.second.toStdString();
  EXPECT_FALSE(closed.second.contains("TRAN"));
}

// The project's AGS file keeps the published AGS 4.1 rules for data entered as a user
// enters it: three boreholes, two named alike, "BHΩ1" beside "BH?1", layers, samples and
// texts with "ü" and "Ω", and a borehole with three water readings, two at one depth. The
// file is checked by the export's rule check and by an independent reader with the
// published dictionary; the renamed borehole is named to the client in the answer.
TEST_F(FirstStepsProgram, TheProjectsAGSFileKeepsThePublishedRules) {
  ASSERT_TRUE(Program.Start()) << Program.Output.toStdString();
  Token = Program.Token();
  const std::string project = NewProject("AGS 4.1");
  ASSERT_FALSE(project.empty());
  auto rowsBody = [&](const QString& AId, const char* AFlag, const json& ARows) {
    json table = Datasets(Get(QStringLiteral("/NewData?RequestData=ObjectData&%1=True&ObjectID=").arg(QLatin1String(AFlag)) + AId)
                              .second)[0]["Dataset"];
    table["Rows"] = ARows;
    return QByteArray::fromStdString(table.dump());
  };
  // Drilling methods of the library whose codes the AGS list has with its own meanings.
  const struct {
    const char* Name;
    json Layers, Samples, Water;
    const char* Method;
  } boreholes[] = {
      {"BH\xCE\xA9" "1", json::array({json::array({2.0, "T", "BR", "Ton \xC3\xBC" "ber \xCE\xA9-Horizont"}),
                                      json::array({6.0, "S", "GR", "sand"})}),
       json::array({json::array({0.5, 1.0, "S1", "B"})}), json::array({json::array({"2026-03-01", 1.2, "GW"})}), "RC"},
      {"BH?1", json::array({json::array({3.0, "S", "BR", "fine sand"}), json::array({6.0, "F", "GR", "sandstone"})}),
       json::array({json::array({1.0, 1.2, "S1", "U"})}),
       json::array({json::array({"2026-03-01", 2.3, "GW"}), json::array({"2026-04-01", 1.9, "GWR"}),
                    json::array({"2026-03-02", 1.9, "GWR"})}),
       "RC"},
      {"BH 2", json::array({json::array({6.0, "G", "GR", "gravel"})}), json::array(), json::array(), "PC"},
      {"BH 2", json::array({json::array({6.0, "T", "GR", "clay"})}), json::array(), json::array(), "DP"},
  };
  const QString set = QStringLiteral("/SetData?RequestData=ObjectData&%1=True&ObjectID=");
  double x = 3500300;
  for (const auto& b : boreholes) {
    const QString id = NewBorehole(project, {{"LONGNAME", b.Name}, {"FINDEPTH", 6.0}, {"XCOORD", x += 10}, {"YCOORD", 5400700},
                                             {"REMARK", "Quelle \xC3\xBC" "ber 2 m, 5 \xCE\xA9"}, {"DRILLMTH", b.Method}});
    ASSERT_FALSE(id.isEmpty()) << b.Name;
    for (const auto& [flag, rows] : {std::pair{"LAYER", b.Layers}, std::pair{"Samples", b.Samples}, std::pair{"GroundWater", b.Water}}) {
      if (rows.empty()) continue;
      const auto written = Post(set.arg(QLatin1String(flag)) + id, rowsBody(id, flag, rows));
      ASSERT_EQ(written.first, QStringLiteral("200")) << b.Name << " " << flag << ": " << written.second.toStdString();
    }
  }

  const QString guid = QString::fromLatin1(QUrl::toPercentEncoding(QString::fromStdString(project)));
  const auto answer = Curl({QStringLiteral("-i"), QStringLiteral("-H"), QStringLiteral("Authorization: Bearer ") + Token,
                            Program.Base() + QStringLiteral("/RawData?RequestData=AGS&ProjectGUID=") + guid});
  ASSERT_EQ(answer.first, QStringLiteral("200")) << answer.second.left(600).toStdString() << ErrorLog().toStdString();
  const QByteArray head = answer.second.left(answer.second.indexOf("\r\n\r\n"));
  EXPECT_TRUE(head.contains("Content-Type: text/plain; charset=utf-8")) << head.toStdString();
  const QByteArray body = AnswerBody(answer);
  const TAGSFile file = CheckAGS4Rules(body);
  EXPECT_EQ(file.Problems, QStringList()) << body.toStdString();
  QFile written(Dir.filePath(QStringLiteral("project.ags")));
  ASSERT_TRUE(written.open(QIODevice::WriteOnly));
  written.write(body);
  written.close();
  ags_checker::ExpectAccepted(written.fileName(), QStringLiteral("TRAN PROJ ABBR UNIT TYPE LOCA GEOL SAMP WSTG MONG MOND"));

  // Each borehole once, as named where the names differ as written; "ü" kept, "Ω" (which
  // the rules do not allow) written as "?".
  ASSERT_TRUE(file.Data.count("LOCA"));
  QStringList locations;
  for (const QStringList& row : file.Data.at("LOCA")) {
    locations << row.value(0);
    EXPECT_EQ(row.value(6), QStringLiteral("Quelle über 2 m, 5 ?"));
  }
  locations.sort();
  EXPECT_EQ(locations, (QStringList{"BH 2", "BH 2_2", "BH?1", "BH?1_2"}));
  // A library code of the AGS list's meaning keeps it, with the list's text; "PC" (here
  // percussion drilling, in the list a pavement core) and "DP" (direct push, a dynamic
  // probe there) have codes of their own, in ABBR and LOCA alike.
  QStringList methods;
  for (const QStringList& row : file.Data.at("LOCA")) methods << row.value(1);
  methods.sort();
  EXPECT_EQ(methods, (QStringList{"DPSH", "PERC", "RC", "RC"}));
  ASSERT_TRUE(file.Data.count("ABBR"));
  QList<QStringList> codes;
  for (const QStringList& row : file.Data.at("ABBR"))
    if (row.value(0) == u"LOCA_TYPE") codes << row.mid(0, 3);
  std::sort(codes.begin(), codes.end());
  EXPECT_EQ(codes, (QList<QStringList>{{"LOCA_TYPE", "DPSH", "direct push"},
                                       {"LOCA_TYPE", "PERC", "percussion drilling"},
                                       {"LOCA_TYPE", "RC", "Rotary cored"}}));
  ASSERT_TRUE(file.Data.count("GEOL"));
  EXPECT_TRUE(file.Data.at("GEOL").contains(QStringList{"BH?1", "0.00", "2.00", "Ton über ?-Horizont", "T"}));
  // The encountered levels are strikes; the two readings at one depth are two monitoring
  // readings of the borehole, a key each.
  ASSERT_TRUE(file.Data.count("WSTG") && file.Data.count("MOND"));
  QList<QStringList> strikes = file.Data.at("WSTG");
  std::sort(strikes.begin(), strikes.end());
  EXPECT_EQ(strikes, (QList<QStringList>{{"BH?1", "1.20", "2026-03-01T00:00", "water level encountered"},
                                         {"BH?1_2", "2.30", "2026-03-01T00:00", "water level encountered"}}));
  EXPECT_EQ(file.Data.at("MOND"),
            (QList<QStringList>{{"BH?1_2", "WL", "0.00", "2026-03-02T00:00:00", "WDEP", "1", "1.90", "m", "rest water level"},
                                {"BH?1_2", "WL", "0.00", "2026-04-01T00:00:00", "WDEP", "2", "1.90", "m", "rest water level"}}));
  // The renamed boreholes are said with the file.
  static const QRegularExpression protocol(QStringLiteral("\r\nVardok-Export-Protocol: ([^\r\n]*)"),
                                           QRegularExpression::CaseInsensitiveOption);
  const auto said = protocol.match(QString::fromLatin1(head));
  ASSERT_TRUE(said.hasMatch()) << head.toStdString();
  const QStringList lines = QUrl::fromPercentEncoding(said.captured(1).toLatin1()).split(u'\n');
  const QStringList renamed = lines.filter(QStringLiteral("LOCA_ID: "));
  ASSERT_EQ(renamed.size(), 3) << lines.join(u'\n').toStdString();
  EXPECT_EQ(renamed[2], QStringLiteral("LOCA_ID: the name \"BH 2\" of object %1 is also another object's; written as \"BH 2_2\".")
                            .arg(renamed[2].section(u' ', 7, 7)))
      << lines.join(u'\n').toStdString();
}

// An update names the project it changes: the answer is that project, and an id no
// project has is refused with it named, nothing written.
TEST_F(FirstStepsProgram, AProjectUpdateAnswersOnlyAProjectThatIsThere) {
  ASSERT_TRUE(Program.Start()) << Program.Output.toStdString();
  Token = Program.Token();
  const std::string project = NewProject("Before");
  ASSERT_FALSE(project.empty());
  const json tpl = Parse(Get(QStringLiteral("/NewData?RequestData=Project")).second);
  const QByteArray renamed = Filled(tpl, {{"PRJ_NAME", "After"}, {"PRJ_USER", "road"}});
  auto names = [this] {
    std::map<std::string, std::string> byGuid;
    for (const auto& row : Rows(Parse(Get(QStringLiteral("/api/GetProjects")).second)))
      byGuid[Text(row.at("VARDOKGUID"))] = Text(row.at("PRJ_NAME"));
    return byGuid;
  };
  auto update = [this, &renamed](const std::string& AGuid) {
    return Post(QStringLiteral("/SetData?RequestData=Project&ID=") +
                    QString::fromLatin1(QUrl::toPercentEncoding(QString::fromStdString(AGuid))),
                renamed);
  };

  const auto changed = update(project);
  ASSERT_EQ(changed.first, QStringLiteral("200")) << changed.second.toStdString();
  const json sets = Datasets(changed.second);
  ASSERT_EQ(sets.size(), 1u) << changed.second.toStdString();
  EXPECT_EQ(Text(Rows(sets[0]["Dataset"])[0].at("ProjectGUID")), project);
  EXPECT_EQ(names(), (std::map<std::string, std::string>{{project, "After"}}));

  const std::string nobody = "{00000000-0000-0000-0000-000000000000}";
  const auto refused = update(nobody);
  EXPECT_EQ(refused.first, QStringLiteral("400")) << refused.second.toStdString();
  EXPECT_TRUE(refused.second.contains(QByteArray::fromStdString(nobody))) << refused.second.toStdString();
  EXPECT_FALSE(refused.second.contains("TVClass_VardokDataContainer"));
  EXPECT_EQ(names(), (std::map<std::string, std::string>{{project, "After"}}));
}

TEST_F(FirstStepsProgram, ConcurrentProjectCreationsGetDistinctIds) {
  ASSERT_TRUE(Program.Start()) << Program.Output.toStdString();
  Token = Program.Token();
  const auto tpl = Get(QStringLiteral("/NewData?RequestData=Project"));
  ASSERT_EQ(tpl.first, QStringLiteral("200")) << tpl.second.toStdString();
  const QByteArray body = Filled(Parse(tpl.second), {{"PRJ_NAME", "Burst"}, {"PRJ_USER", "road"}});
  std::vector<std::unique_ptr<QProcess>> clients;
  for (int i = 0; i < 100; ++i) {
    auto curl = std::make_unique<QProcess>();
    curl->start(QStringLiteral("curl"), {QStringLiteral("-s"), QStringLiteral("-o"), QStringLiteral("/dev/null"),
                                         QStringLiteral("-w"), QStringLiteral("%{http_code}"), QStringLiteral("-H"),
                                         QStringLiteral("Authorization: Bearer ") + Token, QStringLiteral("--data-binary"),
                                         QString::fromUtf8(body), Program.Base() + QStringLiteral("/SetData?RequestData=Project")});
    clients.push_back(std::move(curl));
  }
  int ok = 0;
  for (auto& c : clients) {
    c->waitForFinished(60000);
    if (c->readAllStandardOutput() == "200") ++ok;
  }
  EXPECT_EQ(ok, 100);
  EXPECT_EQ(ProjectIdCounts(), std::make_pair(100, 100));
}

TEST_F(FirstStepsProgram, PagesMethodsAndForeignErrors) {
  ASSERT_TRUE(Program.Start()) << Program.Output.toStdString();
  Token = Program.Token();
  const auto login = Curl({QStringLiteral("--compressed"), Program.Base() + QStringLiteral("/")});
  EXPECT_EQ(login.first, QStringLiteral("200"));
  EXPECT_TRUE(login.second.contains("/swagger/swagger.html")) << login.second.toStdString();
  EXPECT_TRUE(login.second.contains("Log in"));
  const auto info = Curl({QStringLiteral("--compressed"), Program.Base() + QStringLiteral("/Info")});
  EXPECT_EQ(info.first, QStringLiteral("200"));
  EXPECT_TRUE(info.second.contains("/swagger/swagger.html"));
  EXPECT_EQ(Curl({Program.Base() + QStringLiteral("/no/such/page")}).first, QStringLiteral("404"));
  EXPECT_EQ(Curl({QStringLiteral("-X"), QStringLiteral("POST"), Program.Base() + QStringLiteral("/api/GetProjects")}).first,
            QStringLiteral("405"));

  // A driver's error reaches the log, never the client.
  const std::string project = NewProject("Errors");
  ASSERT_FALSE(project.empty());
  QByteArray driverText;
  QPair<QString, QByteArray> answer;
  QString status;
  QByteArray reason;
  if (kServer == QLatin1String("pg")) {
    // The server's administrator narrowed a column under the running service: a text its
    // field holds is more than the column takes now, and the server refuses it.
    ASSERT_FALSE(NewBorehole(project, {{"REMARK", "ok"}}).isEmpty());
    ASSERT_TRUE(Env.Admin(QStringLiteral("ALTER TABLE ") + Schema +
                          QStringLiteral(".VARDOK_LOC_BOREHEAD ALTER COLUMN REMARK TYPE VARCHAR(4)")));
    const json tpl = Datasets(Get(QStringLiteral("/api/NewGeneralData?ObjectType=BORE")).second)[0]["Dataset"];
    answer = Post(QStringLiteral("/SetData?RequestData=ObjectData&General=True&ObjectType=BORE"),
                  Filled(tpl, {{"REMARK", "cased to 3 m"}, {"ProjectGUID", project}}));
    driverText = "value too long";
    status = QStringLiteral("400");
    reason = "The database refused a value of the request.";
  } else {
    // The database file is damaged under the running service.
    Program.Stop();
    QFile file(Dir.filePath(QStringLiteral("databases/Vardok.sqlite")));
    ASSERT_TRUE(file.open(QIODevice::ReadWrite));
    file.write(QByteArray(100, 'x'));
    file.close();
    ASSERT_TRUE(Program.Start()) << Program.Output.toStdString();
    Token = Program.Token();
    answer = Get(QStringLiteral("/api/GetProjects"));
    driverText = "not a database";
    status = QStringLiteral("500");
    reason = "The database is damaged.";
  }
  // The kind of fault in words, never the driver's text.
  EXPECT_EQ(answer.first, status) << answer.second.toStdString();
  EXPECT_TRUE(answer.second.contains("\"errormessage\":\"" + reason + '"')) << answer.second.toStdString();
  EXPECT_FALSE(answer.second.contains(driverText)) << answer.second.toStdString();
  Program.WaitFor(driverText, 5000);
  EXPECT_TRUE(Program.Output.contains(driverText)) << Program.Output.toStdString();
}

// Maps as a web user sees them: stored as documents of the program's database while it is
// stopped, listed and previewed over HTTP; the objects made through the API come back
// from GetAutoMap as GeoJSON points in WGS 84 under the ids the API gave, in the system
// their data name or, when they name none, the installation's.
TEST_F(FirstStepsProgram, MapsAndTheDataPoolMapOverHTTP) {
  ASSERT_TRUE(Program.Start()) << Program.Output.toStdString();
  Token = Program.Token();
  const std::string project = NewProject("Mapped");
  ASSERT_FALSE(project.empty());
  const json tpl = Datasets(Get(QStringLiteral("/api/NewGeneralData?ObjectType=BORE")).second)[0]["Dataset"];
  // A record without the coordinate system's column at all.
  json withoutSystem = tpl;
  json& fields = withoutSystem["Fields"];
  for (auto f = fields.begin(); f != fields.end(); ++f)
    if ((*f)["Name"] == "EPSG") {
      fields.erase(f);
      break;
    }
  ASSERT_EQ(withoutSystem["Fields"].size() + 1, tpl["Fields"].size()) << tpl.dump();
  const auto made = Post(QStringLiteral("/SetData?RequestData=ObjectData&General=True&ObjectType=BORE"),
                         Filled(withoutSystem, {{"SHORTNAME", "M1"}, {"LONGNAME", "Brunnen Süd"},
                                                {"XCOORD", 500000}, {"YCOORD", 5400000}, {"ProjectGUID", project}}));
  ASSERT_EQ(made.first, QStringLiteral("200")) << made.second.toStdString();
  const std::string id = Text(Rows(Datasets(made.second)[0]["Dataset"])[0].at("OBJECTID"));
  const auto read = Get(QStringLiteral("/api/GetGeneralData?ObjectID=") + QString::fromStdString(id));
  const auto head = Rows(Datasets(read.second)[0]["Dataset"]);
  ASSERT_EQ(head.size(), 1u) << read.second.toStdString();
  EXPECT_EQ(head[0].at("EPSG"), json(25832)) << read.second.toStdString();
  // A borehole of another project in a system of its own, which it keeps.
  const std::string other = NewProject("Mapped elsewhere");
  ASSERT_FALSE(other.empty());
  const auto own = Post(QStringLiteral("/SetData?RequestData=ObjectData&General=True&ObjectType=BORE"),
                        Filled(tpl, {{"SHORTNAME", "M2"}, {"LONGNAME", "Brunnen Nord"}, {"XCOORD", 3500000},
                                     {"YCOORD", 5400000}, {"EPSG", 31467}, {"ProjectGUID", other}}));
  ASSERT_EQ(own.first, QStringLiteral("200")) << own.second.toStdString();
  // Written again without the column: the system stays as stored.
  const QString ownId = QString::fromStdString(Text(Rows(Datasets(own.second)[0]["Dataset"])[0].at("OBJECTID")));
  const auto again = Post(QStringLiteral("/SetData?RequestData=ObjectData&General=True&ObjectID=") + ownId,
                          Filled(withoutSystem, {{"SHORTNAME", "M2"}, {"LONGNAME", "Brunnen Nord"},
                                                 {"XCOORD", 3500000}, {"YCOORD", 5400000}, {"REMARK", "cased"}}));
  ASSERT_EQ(again.first, QStringLiteral("200")) << again.second.toStdString();
  const auto ownRead = Get(QStringLiteral("/api/GetGeneralData?ObjectID=") + ownId);
  const auto ownHead = Rows(Datasets(ownRead.second)[0]["Dataset"]);
  ASSERT_EQ(ownHead.size(), 1u) << ownRead.second.toStdString();
  EXPECT_EQ(Text(ownHead[0].at("REMARK")), "cased");
  EXPECT_EQ(ownHead[0].at("EPSG"), json(31467));
  // No documents of our own yet: only the installation's map; both boreholes are on the
  // data pool's map.
  const auto ownMaps = Rows(Parse(Get(QStringLiteral("/api/GetMaps")).second));
  ASSERT_EQ(ownMaps.size(), 1u);
  EXPECT_EQ(Text(ownMaps[0].at("Name")), "Boreholes");
  const json pool = Parse(Get(QStringLiteral("/api/GetAutoMap")).second);
  ASSERT_EQ(pool["features"].size(), 2u) << pool.dump();
  std::map<std::string, json> points;
  for (const json& f : pool["features"]) points[Text(f["properties"]["LONGNAME"])] = f["geometry"]["coordinates"];
  ASSERT_EQ(points.count("Brunnen Süd"), 1u) << pool.dump();
  ASSERT_EQ(points.count("Brunnen Nord"), 1u) << pool.dump();
  EXPECT_NEAR(points["Brunnen Süd"][0].get<double>(), 9.0, 1e-6);
  EXPECT_NEAR(points["Brunnen Süd"][1].get<double>(), 48.75301301, 1e-6);
  EXPECT_NEAR(points["Brunnen Nord"][0].get<double>(), 8.99897549, 1e-6);
  EXPECT_NEAR(points["Brunnen Nord"][1].get<double>(), 48.73753487, 1e-6);
  Program.Stop();

  {
    QTemporaryDir config;
    TVClass_Database* db = OpenProgramDatabase(config);
    ASSERT_NE(db, nullptr);
    for (const bool portal : {true, false}) {
      auto map = TVClass_VORE_Map::CreateRoot();
      map->GetMapSettings()->SetUseMapInPortalServer(portal);
      map->GetMapSettings()->SetEPSGCode(3857);
      map->GetMapSettings()->SetHierarchy(QStringLiteral("[Group]\nWells"));
      map->GetMapSettings()->GetMapStartView()->SetScaleValue(10000);
      for (int i = 0; i < 5; ++i) {
        auto* layer = static_cast<TVClass_VORE_LayerElementar*>(map->VORE_Layers()->AddClassToCollection(1722));
        layer->SetDisplayName(QStringLiteral("Pool %1").arg(i));
      }
      QImage picture(5, 5, QImage::Format_ARGB32);
      picture.fill(Qt::yellow);
      QByteArray png;
      QBuffer buffer(&png);
      buffer.open(QIODevice::WriteOnly);
      picture.save(&buffer, "PNG");
      map->GetMapSettings()->GetMapThumb()->SetThumbImage(std::make_unique<TVardokStream>(png));
      FileMapDocument(*db, portal ? QStringLiteral("Portal map") : QStringLiteral("Desk map"), *map);
    }
    CloseProgramDatabase();
  }

  ASSERT_TRUE(Program.Start()) << Program.Output.toStdString();
  Token = Program.Token();
  const auto automap = Get(QStringLiteral("/api/GetAutoMap"));
  ASSERT_EQ(automap.first, QStringLiteral("200")) << automap.second.toStdString();
  const json geo = Parse(automap.second);
  ASSERT_TRUE(geo.is_object()) << automap.second.toStdString();
  ASSERT_EQ(geo["features"].size(), 2u) << automap.second.toStdString();
  json south;
  for (const json& f : geo["features"])
    if (Text(f["properties"]["LONGNAME"]) == "Brunnen Süd") south = f;
  ASSERT_TRUE(south.is_object()) << automap.second.toStdString();
  // Ids are encoded with a key of the run: the one the object list of this run gives.
  const auto objects = ObjectsOf(project);
  ASSERT_EQ(objects.size(), 1u);
  EXPECT_EQ(Text(south["properties"]["ObjectID"]), Text(objects[0].at("OBJECTID")));
  EXPECT_NE(Text(south["properties"]["ObjectID"]), id);
  EXPECT_NEAR(south["geometry"]["coordinates"][0].get<double>(), 9.0, 1e-6);
  EXPECT_NEAR(south["geometry"]["coordinates"][1].get<double>(), 48.75301301, 1e-6);
  const auto maps = Get(QStringLiteral("/api/GetMaps"));
  ASSERT_EQ(maps.first, QStringLiteral("200")) << maps.second.toStdString();
  std::set<std::string> listed;
  for (const auto& row : Rows(Parse(maps.second))) listed.insert(Text(row.at("Name")));
  EXPECT_EQ(listed, (std::set<std::string>{"Boreholes", "Portal map"})) << maps.second.toStdString();
  const auto thumb = Get(QStringLiteral("/api/GetMapThumb?MapName=Portal%20map"));
  ASSERT_EQ(thumb.first, QStringLiteral("200"));
  QImage image;
  ASSERT_TRUE(image.loadFromData(thumb.second, "PNG")) << thumb.second.left(200).toStdString();
  EXPECT_EQ(image.pixelColor(2, 2), QColor(Qt::yellow));
  // The map itself: its JSON export, whose settings are what a portal draws it with.
  const auto whole = Get(QStringLiteral("/api/GetMap?MapName=Portal%20map"));
  ASSERT_EQ(whole.first, QStringLiteral("200")) << whole.second.toStdString();
  const json exported = Parse(whole.second);
  ASSERT_TRUE(exported.is_object()) << whole.second.toStdString();
  const json& settings = exported["TVClass_VORE_Map"]["MapSettings"];
  std::set<std::string> keys;
  for (const auto& [key, value] : settings.items()) keys.insert(key);
  EXPECT_EQ(keys, (std::set<std::string>{"Hierarchy", "CoordDisplayDecimals", "MapStartView"})) << settings.dump();
  EXPECT_EQ(settings["Hierarchy"], "[Group]\nWells");
  EXPECT_EQ(settings["MapStartView"]["ScaleValue"], 10000);
  const json& layers = exported["TVClass_VORE_Map"]["VORE_Layers"];
  ASSERT_EQ(layers.size(), 5u) << exported.dump();
  for (size_t i = 0; i < layers.size(); ++i) {
    std::set<std::string> names;
    for (const auto& [key, value] : layers[i].items()) names.insert(key);
    EXPECT_EQ(names, (std::set<std::string>{"Active", "ObjectsSelectable", "StyleLayerConfigString", "DisplayName",
                                            "GUID", "Transparency"}))
        << layers[i].dump();
    EXPECT_EQ(layers[i]["DisplayName"], "Pool " + std::to_string(i));
  }
  // The data pool's layers have no GeoJSON of their own: an empty answer.
  const auto layer = Get(QStringLiteral("/api/GetMap?MapName=Portal%20map&LAYER=0"));
  EXPECT_EQ(layer.first, QStringLiteral("200")) << layer.second.toStdString();
  EXPECT_TRUE(layer.second.isEmpty()) << layer.second.toStdString();
  EXPECT_EQ(Get(QStringLiteral("/api/GetMap?MapName=Desk%20map")).first, QStringLiteral("404"));
  const auto refused = Get(QStringLiteral("/api/GetMapThumb?MapName=Desk%20map"));
  // A map not used in the portal: missing, as the map answers' suite shows, no picture.
  EXPECT_EQ(refused.first, QStringLiteral("404"));
  EXPECT_TRUE(refused.second.contains("jSONVardokError")) << refused.second.toStdString();
  EXPECT_FALSE(refused.second.startsWith("\x89PNG"));
}

// A layout whose picture shows the map document "Demo" of the program's database: a
// GeoTIFF base, a shapefile and a query layer of the boreholes made through the API, with
// legend, scale bar and a turned north arrow. The map and its files are stored while the
// program is stopped; the portal draws the layout for a borehole as PNG and as PDF, and
// with a bar code before the map and the map rotation offered draws the map turned alike.
TEST_F(FirstStepsProgram, APortalImageDrawsTheLayoutsMapWithItsQueryLayer) {
  ASSERT_TRUE(Program.Start()) << Program.Output.toStdString();
  Token = Program.Token();
  const std::string project = NewProject("Map layout");
  ASSERT_FALSE(project.empty());
  ASSERT_FALSE(NewBorehole(project, {{"SHORTNAME", "B1"}, {"XCOORD", 3500300}, {"YCOORD", 5400700}}).isEmpty());
  ASSERT_FALSE(NewBorehole(project, {{"SHORTNAME", "B2"}, {"XCOORD", 3500800}, {"YCOORD", 5400250}}).isEmpty());
  Program.Stop();

  QString layoutFile;
  for (QDirIterator it(Dir.path(), QDir::Files, QDirIterator::Subdirectories); it.hasNext();)
    if (it.next().endsWith(QLatin1String("/") + QLatin1String(DemoLayoutFileName), Qt::CaseInsensitive)) layoutFile = it.filePath();
  ASSERT_FALSE(layoutFile.isEmpty()) << "the installation's demo layout";
  {
    QTemporaryDir config;
    TVClass_Database* db = OpenProgramDatabase(config);
    ASSERT_NE(db, nullptr);
    const QString docs = Dir.filePath(QStringLiteral("docs"));
    ASSERT_TRUE(QDir().mkpath(docs));
    TADCAliasNames aliases;
    aliases.AddAlias(QStringLiteral("$DOCS$"), docs);
    db->DOCUMENTS_CopyAliasNames(aliases);
    const auto addDocument = [&](const QString& AName, const QString& AType, const QString& AFile, const QByteArray& AData) {
      auto item = TVClass_DocumentItem::CreateRoot();
      item->SetADC_NAME(AName);
      item->SetADC_TYPE(AType);
      item->SetADC_FILE(AFile);
      item->SetADCLink_PRJID(QStringLiteral("DBDEF"));
      item->SetADCLink_INVID(QStringLiteral("DATABASE"));
      if (AFile.isEmpty()) {
        item->SetData(AData);
        item->SetADC_SIZE(qint32(AData.size()));
      }
      db->DOCUMENTS_AddDocument(*item, AFile.isEmpty());
      return quint32(item->ADC_ID());
    };
    WriteRGBGeoTIFF(QDir(docs).filePath(QStringLiteral("base.tif")), 31467, 3500000, 5401000, 10, 100, 100,
                    [](qint32 c, qint32 r) { return qRgb(150 + c, 200 + r / 2, 250 - c / 2); });
    WritePolygonShapefile(QDir(docs).filePath(QStringLiteral("fields.shp")), 31467,
                          {{QStringLiteral("F1"), QStringLiteral("North"),
                            QStringLiteral("POLYGON ((3500100 5400550, 3500450 5400550, 3500450 5400900, 3500100 5400900, 3500100 5400550))")},
                           {QStringLiteral("F2"), QStringLiteral("South"),
                            QStringLiteral("POLYGON ((3500600 5400100, 3500950 5400100, 3500775 5400450, 3500600 5400100))")}});
    auto map = TVClass_VORE_Map::CreateRoot();
    map->MapSettings()->SetEPSGCode(31467);
    const auto addFileLayer = [&](const QString& AType, const QString& AFile, const QString& AName) {
      auto* layer = static_cast<TVClass_VORE_LayerADC*>(map->VORE_Layers()->AddClassToCollection(TVClass_VORE_LayerADC::StaticClass()));
      layer->GetLayerBasic()->SetLayerTypeByADCType(AType);
      layer->SetADC_ID(addDocument(AFile, AType, QStringLiteral("$DOCS$/") + AFile, {}));
      layer->SetDisplayName(AName);
      return layer;
    };
    addFileLayer(QStringLiteral("TIF"), QStringLiteral("base.tif"), QStringLiteral("Base"));
    addFileLayer(QStringLiteral("SHP"), QStringLiteral("fields.shp"), QStringLiteral("Fields"))
        ->GetLayerBasic()
        ->SetLayerConfigString(QStringLiteral("Area.Color=200:40:40\nArea.OutlineColor=0:0:0\nArea.OutlineWidth=-2"));
    // The boreholes as the query of their general data gives them: number, coordinates, short name.
    auto query = TVClass_VQQuery::CreateRoot();
    TVClass_VQSingleQuery* single = query->SingleQueries()->AddQuery();
    const QString head = QStringLiteral("VARDOK_LOC_BOREHEAD");
    single->GetTables()->AddTable(head);
    single->GetTemplateJoin()->SetFrom(head);
    single->GetTemplateDestFields()->SetDestOIDField(head + QStringLiteral(".LOCID"));
    single->GetTemplateDestFields()->SetDestINVIDField(QString());
    single->GetTemplateDestFields()->SetDestXCOORDField(head + QStringLiteral(".XCOORD"));
    single->GetTemplateDestFields()->SetDestYCOORDField(head + QStringLiteral(".YCOORD"));
    // The general data name no system: the points are taken as the map's.
    single->GetTemplateDestFields()->SetDestEPSGField(QString());
    single->GetResultFields()->AddResultField(head + QStringLiteral(".SHORTNAME AS NAME"));
    auto* boreholes = map->VORE_Layers()->AddClassToCollection<TVClass_VORE_LayerQuery>();
    boreholes->GetLayerBasic()->SetDisplayName(QStringLiteral("Boreholes"));
    boreholes->GetLayerBasic()->SetLayerConfigString(
        QStringLiteral("Marker.Style=Circle\nMarker.Size=-12\nMarker.Color=0:0:200"));
    boreholes->VQQuery()->AssignClass(query.get());
    TVardokStream stream;
    map->SaveVardokClassToStream(stream);
    addDocument(QStringLiteral("Demo"), QStringLiteral("VGM"), {}, stream.Data());
    CloseProgramDatabase();
  }
  // The layout: an object frame over the page, the map picture inside it; with
  // ABarCodeFirst a data-bound bar code before the map and the layout offering the map
  // rotation as a quick setting, which a request sets before the frames are filled.
  const auto writeLayout = [&](bool ABarCodeFirst) {
    auto graphic = TVClass_Graphic::CreateRoot();
    graphic->SetIsLayout(true);
    graphic->SetDescription(QStringLiteral("Demo"));
    auto* frame = graphic->GetGraphicObjects()->AddClassToCollection<TVClass_SObjectFrame>();
    frame->Basic()->SetElementName(QStringLiteral("frame"));
    frame->SetElementRectangle(QRect(0, 0, 2100, 2970));
    // A data-bound picture of the frame: its source, the macro that names what it shows.
    const auto addPicture = [&](const QString& AName, const QRect& ARect, TGraphVarPictureSource ASource,
                                const QString& AMacro) {
      auto* p = frame->GetGroupObjects()->AddClassToCollection<TVClass_DrawVarPicture>();
      p->Basic()->SetIdent(41);
      p->Basic()->SetElementName(AName);
      p->Basic()->SetLayer(1);
      p->SetElementRectangle(ARect);
      p->DataSource()->SetVarPictureSource(ASource);
      p->DataSource()->SetPictureSourceMacro(AMacro);
      return p;
    };
    if (ABarCodeFirst) {
      addPicture(QStringLiteral("code"), QRect(100, 1900, 600, 200), gvps_BarCode, QStringLiteral("4711"));
      graphic->GetObjectAs<TVClass_GraphicQVConfig>(10)
          ->GraphicQVClasses()
          ->AddClassToCollection<TVClass_GraphicQVClass>()
          ->SetQVClassID(TVClass_QVC_MapRotation::StaticClass()->ClassID);
    }
    auto* picture = addPicture(QStringLiteral("map"), QRect(100, 300, 1450, 1450), gvps_adc, QStringLiteral("Demo"));
    picture->DataSource()->SetPictureADCLink(gpadcl_database);
    TVClass_VORE_MapLayout* mapLayout = picture->MapLayout();
    mapLayout->Extent()->SetRoundMapLimits(false);
    mapLayout->Legend()->SetDrawLegend(true);
    mapLayout->Legend()->SetXOffset(1480);
    mapLayout->Legend()->SetXWide(450);
    mapLayout->ScaleBar()->SetDrawScaleBar(true);
    mapLayout->ScaleBar()->SetX1(50);
    mapLayout->ScaleBar()->SetY1(1300);
    mapLayout->NorthArrow()->SetDrawNorthArrow(true);
    mapLayout->NorthArrow()->SetX1(1250);
    mapLayout->NorthArrow()->SetY1(50);
    mapLayout->NorthArrow()->SetWidth(150);
    mapLayout->NorthArrow()->SetHeight(150);
    mapLayout->NorthArrow()->SetAngle(20);
    graphic->SaveToFile(layoutFile);
  };
  writeLayout(false);

  ASSERT_TRUE(Program.Start()) << Program.Output.toStdString();
  Token = Program.Token();
  // Ids are encoded with a key of the run: one this run's object list gives.
  const auto objects = ObjectsOf(project);
  ASSERT_EQ(objects.size(), 2u);
  const QString request = QStringLiteral("/GetImage?LAYOUT=Demo&ObjectID1=") + QString::fromStdString(Text(objects[0].at("OBJECTID")));
  const auto png = Curl({QStringLiteral("-i"), Program.Base() + request});
  ASSERT_EQ(png.first, QStringLiteral("200")) << ErrorLog().toStdString() << png.second.left(600).toStdString();
  ASSERT_TRUE(png.second.contains("Content-Type: image/png")) << png.second.left(400).toStdString();
  const QImage image = QImage::fromData(png.second.mid(png.second.indexOf("\r\n\r\n") + 4), "PNG");
  ASSERT_FALSE(image.isNull());
  EXPECT_TRUE(MatchesReference(image.convertToFormat(QImage::Format_RGB32), "portal_map_demo", 0.002, 16));

  const auto pdf = Curl({QStringLiteral("-i"), Program.Base() + request + QStringLiteral("&ImageType=PDF")});
  ASSERT_EQ(pdf.first, QStringLiteral("200")) << ErrorLog().toStdString() << pdf.second.left(600).toStdString();
  ASSERT_TRUE(pdf.second.contains("Content-Type: application/pdf")) << pdf.second.left(400).toStdString();
  QTemporaryDir out;
  QFile file(out.filePath(QStringLiteral("demo.pdf")));
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.write(pdf.second.mid(pdf.second.indexOf("\r\n\r\n") + 4));
  file.close();
  const QImage page = RenderPdfPage(file.fileName(), QStringLiteral("72"));
  ASSERT_FALSE(page.isNull()) << "pdftoppm did not render the answer";
  EXPECT_TRUE(MatchesReference(page, "portal_map_demo_pdf", 0.03, 48));
  EXPECT_FALSE(ErrorLog().contains("Demo")) << ErrorLog().toStdString();

  // A bar code before the map takes no part in the map rotation: request after request the
  // map is drawn turned as the layout holds it, as without the bar code.
  Program.Stop();
  writeLayout(true);
  ASSERT_TRUE(Program.Start()) << Program.Output.toStdString();
  Token = Program.Token();
  const auto again = ObjectsOf(project);
  ASSERT_EQ(again.size(), 2u);
  const QString withCodeRequest =
      QStringLiteral("/GetImage?LAYOUT=Demo&ObjectID1=") + QString::fromStdString(Text(again[0].at("OBJECTID")));
  const QImage plain = image.convertToFormat(QImage::Format_RGB32);
  const double perUnit = plain.width() / 2100.0;
  const QRect map(qRound(100 * perUnit), qRound(300 * perUnit), qRound(1450 * perUnit), qRound(1450 * perUnit));
  for (qint32 round = 1; round <= 2; ++round) {
    const auto answer = Curl({QStringLiteral("-i"), Program.Base() + withCodeRequest});
    ASSERT_EQ(answer.first, QStringLiteral("200")) << ErrorLog().toStdString() << answer.second.left(600).toStdString();
    const QImage withCode =
        QImage::fromData(answer.second.mid(answer.second.indexOf("\r\n\r\n") + 4), "PNG").convertToFormat(QImage::Format_RGB32);
    ASSERT_EQ(withCode.size(), plain.size());
    qint64 differing = 0;
    for (qint32 y = map.top(); y <= map.bottom(); ++y)
      for (qint32 x = map.left(); x <= map.right(); ++x) {
        const QRgb a = plain.pixel(x, y), b = withCode.pixel(x, y);
        differing += std::max({std::abs(qRed(a) - qRed(b)), std::abs(qGreen(a) - qGreen(b)), std::abs(qBlue(a) - qBlue(b))}) > 16;
      }
    EXPECT_LT(differing, qint64(map.width()) * map.height() / 500) << "pixels of the map that differ, request " << round;
    // The bar code is drawn below it.
    qint32 dark = 0;
    for (qint32 y = qRound(1900 * perUnit); y < qRound(2100 * perUnit); ++y)
      for (qint32 x = qRound(100 * perUnit); x < qRound(700 * perUnit); ++x) dark += qGray(withCode.pixel(x, y)) < 80;
    EXPECT_GT(dark, 100) << "the bar code's bars, request " << round;
  }
}

}  // namespace

namespace {

// The run's key of an id the API handed out for the first object of a project, found as
// a caller who forges ids would find it: the one key under which the id's scrambled part
// reads as a project id followed by object number 0001. 0 when none does.
quint16 RunKeyOf(const QString& AFirstObjectID, QString& APlainID) {
  static const QRegularExpression first(QStringLiteral("^[A-Za-z0-9]{6}0001"));
  const QString scrambled = AFirstObjectID.left(AFirstObjectID.size() - WebObjectIDTagDigits);
  for (quint32 key = 1; key <= 0xFFFF; ++key) {
    APlainID = StrUnscrambleFromHex(scrambled, quint16(key));
    if (first.match(APlainID).hasMatch()) return quint16(key);
  }
  return 0;
}

}  // namespace

// A portal image binds only objects of the pool's own projects: an id of a project the
// pool's database does not hold, or one without the object-id form, is refused before
// the layout is drawn, with or without a token; pages still ask for the token.
TEST_F(FirstStepsProgram, PortalRequestsTakeOnlyObjectsOfThePoolsProjects) {
  ASSERT_TRUE(Program.Start()) << Program.Output.toStdString();
  Token = Program.Token();
  const std::string project = NewProject("Portal");
  ASSERT_FALSE(project.empty());
  const QString id = NewBorehole(project);
  ASSERT_FALSE(id.isEmpty());
  QString plain;
  const quint16 key = RunKeyOf(id, plain);
  ASSERT_NE(key, 0);
  const QString foreignPlain = (plain.startsWith(u"ZZ9ZZZ") ? u"YY9YYY"_qs : u"ZZ9ZZZ"_qs) + plain.mid(6);
  const QString foreign = StrScrambleToHex(foreignPlain, key);

  const QString image = QStringLiteral("/GetImage?LAYOUT=Demo&Resolution=400&");
  const struct {
    const char* name;
    QString path;
    bool withToken;
    const char* status;
    bool refused;
  } cases[] = {
      {"own object", image + u"ObjectID1="_qs + id, true, "200", false},
      {"own object without token", image + u"ObjectID1="_qs + id, false, "200", false},
      // The key alone, brute-forced from a visible id, makes no id that is taken.
      {"own object forged", image + u"ObjectID1="_qs + StrScrambleToHex(plain, key), false, "404", true},
      {"own object forged with a made-up tag", image + u"ObjectID1="_qs + StrScrambleToHex(plain, key) + QString(WebObjectIDTagDigits, u'0'), false, "404", true},
      {"own object altered", image + u"ObjectID1="_qs + id.left(id.size() - 1) + (id.endsWith(u'0') ? u'1' : u'0'), false, "404", true},
      {"foreign project", image + u"ObjectID1="_qs + foreign, true, "404", true},
      {"foreign project without token", image + u"ObjectID1="_qs + foreign, false, "404", true},
      {"foreign project second", image + u"ObjectID1="_qs + id + u"&ObjectID2="_qs + foreign, true, "404", true},
      {"foreign project unencoded", image + u"objectid1="_qs + foreignPlain, true, "404", true},
      {"malformed id", image + u"ObjectID1="_qs + StrScrambleToHex(u"AB' OR 1=1"_qs, key), true, "404", true},
      {"id of no text", image + u"ObjectID1=ZZ"_qs, true, "404", true},
      {"page without token", u"/GetPage?LAYOUT=Demo&ObjectID1="_qs + id, false, "403", false},
      {"page with foreign project", u"/GetPage?LAYOUT=Demo&ObjectID1="_qs + foreign, true, "404", true},
  };
  for (const auto& c : cases) {
    const qsizetype logged = ErrorLog().size();
    QStringList args{QStringLiteral("-i")};
    if (c.withToken) args << QStringLiteral("-H") << QStringLiteral("Authorization: Bearer ") + Token;
    const auto r = Curl(args << Program.Base() + c.path);
    EXPECT_EQ(r.first, QLatin1String(c.status)) << c.name << r.second.left(600).toStdString();
    if (QLatin1String(c.status) == u"200") {
      EXPECT_TRUE(r.second.contains("Content-Type: image/png")) << c.name << r.second.left(400).toStdString();
    }
    if (c.refused) {
      EXPECT_FALSE(r.second.contains("image/png")) << c.name;
      EXPECT_TRUE(ErrorLog().mid(logged).contains(GetMsgText(11193).toUtf8())) << c.name << ErrorLog().mid(logged).toStdString();
    }
  }
}

namespace {

// The colour most pixels of a small box around the page point (in page units of 0.1 mm)
// have, on an image of the whole A4 page.
QRgb DominantColour(const QImage& APage, qint32 AX, qint32 AY) {
  const double scale = APage.width() / 2100.0;
  std::map<QRgb, int> counts;
  for (qint32 dy = -4; dy <= 4; ++dy)
    for (qint32 dx = -12; dx <= 12; ++dx) {
      const qint32 x = qRound(AX * scale) + dx, y = qRound(AY * scale) + dy;
      if (APage.valid(x, y)) ++counts[APage.pixel(x, y) | 0xFF000000u];
    }
  return std::max_element(counts.begin(), counts.end(), [](auto& a, auto& b) { return a.second < b.second; })->first;
}

}  // namespace

// The layouts of a fresh installation are listed for the user and draw the boreholes the
// request names: the log sheet of one with its layers at 1:100 and its samples, the
// section of three, the table of one's layers as page and CSV;
// a deep borehole's sheet goes on over pages. Without ids the same layouts show empty
// frames; a single layout named as a report's layout list is refused with the reason.
TEST_F(FirstStepsProgram, TheDefaultLayoutsDrawTheBoreholesARequestNames) {
  const std::string project = StartWithProject("Default layouts");
  ASSERT_FALSE(project.empty());
  const struct {
    const char* Name;
    double Elevation, Depth;
    const char* Method;
    double North;
    const char* Layers;
  } boreholes[] = {
      {"B1", 112.4, 12.5, "RC", 5700200, R"([[1.5,"S","BR","fine sand"],[4.25,"T","GR","clay"],[12.5,"G","GR","gravel"]])"},
      {"B2", 111.1, 9, "PC", 5700140, R"([[0.8,"U","BR","silt"],[3.5,"T","GR","clay"],[9,"G","GR","gravel"]])"},
      {"B3", 110.2, 8, "RC", 5700210, R"([[2,"S","BR","sand"],[8,"G","GR","gravel"]])"},
  };
  QStringList ids;
  for (const auto& b : boreholes) {
    const QString id = NewBorehole(project, {{"NAME", b.Name}, {"SHORTNAME", b.Name}, {"XCOORD", 500100 + 60 * ids.size()},
                                             {"YCOORD", b.North}, {"ZCOORDB", b.Elevation}, {"FINDEPTH", b.Depth},
                                             {"DRILLMTH", b.Method}});
    ASSERT_FALSE(id.isEmpty()) << b.Name;
    const json layers = {{"Format", "VardokMemTable"},
                         {"Version", 1},
                         {"Fields", json::parse(R"([{"Name":"DEPTH","Type":"Float"},{"Name":"SOIL","Type":"String"},
                                                    {"Name":"COLOR","Type":"String"},{"Name":"LAYDESC","Type":"String"}])")},
                         {"Rows", json::parse(b.Layers)}};
    const auto written =
        Post(QStringLiteral("/SetData?RequestData=ObjectData&LAYER=True&ObjectID=") + id, QByteArray::fromStdString(layers.dump()));
    ASSERT_EQ(written.first, QStringLiteral("200")) << b.Name << written.second.toStdString();
    ids << id;
  }
  const json samples = json::parse(R"({"Format":"VardokMemTable","Version":1,
      "Fields":[{"Name":"INVZBEG","Type":"Float"},{"Name":"INVZEND","Type":"Float"},
                {"Name":"INVNAME","Type":"String"},{"Name":"SMPKIND","Type":"String"}],
      "Rows":[[0.5,1.0,"P1","D"],[2.0,2.5,"P2","C"],[6.0,6.5,"P3","D"]]})");
  const auto sampled = Post(QStringLiteral("/SetData?RequestData=ObjectData&Samples=True&ObjectID=") + ids[0],
                            QByteArray::fromStdString(samples.dump()));
  ASSERT_EQ(sampled.first, QStringLiteral("200")) << sampled.second.toStdString();

  // B1's ground water stands at 2.3 m.
  const auto watered = Post(QStringLiteral("/SetData?RequestData=ObjectData&GroundWater=True&ObjectID=") + ids[0],
                            R"({"Format":"VardokMemTable","Version":1,
      "Fields":[{"Name":"WDTGW","Type":"Date"},{"Name":"WDSTGW","Type":"Float"},{"Name":"GWTYPE","Type":"String"}],
      "Rows":[["2026-03-01",2.3,"GW"]]})");
  ASSERT_EQ(watered.first, QStringLiteral("200")) << watered.second.toStdString();

  // A probing of B1: values over depth, one of them no number.
  const auto probed = Post(QStringLiteral("/SetData?RequestData=ObjectData&Datasequence=True&SNDNAME=CPT1&ObjectID=") + ids[0],
                           R"({"Format":"VardokMemTable","Version":1,
      "Fields":[{"Name":"DEPTH","Type":"Float"},{"Name":"Value","Type":"String"}],
      "Rows":[[1,"2.5"],[2,"4"],[3,"n.b."],[4,"7.5"],[6,"3"],[8,"10"]]})");
  ASSERT_EQ(probed.first, QStringLiteral("200")) << probed.second.toStdString();

  const auto listed = Get(QStringLiteral("/SystemData?RequestData=Layouts"));
  ASSERT_EQ(listed.first, QStringLiteral("200")) << listed.second.toStdString();
  const json pools = Parse(listed.second)["Datapools"];
  ASSERT_EQ(pools.size(), 1u) << listed.second.toStdString();
  EXPECT_EQ(pools[0]["Name"], "Vardok");
  EXPECT_EQ(pools[0]["Layouts"],
            json::parse(R"(["Demo","BoreholeLog","Section","LayerReport","Piper","SitePlan","DataSequence","GrainSize","TimeLine"])"));

  const auto png = [&](const QString& AQuery) { return PngOf(AQuery); };
  const auto pdfPage = [&](const QString& AQuery) { return PdfPageOf(AQuery); };
  const QString all = QStringLiteral("&ObjectID1=%1&ObjectID2=%2&ObjectID3=%3").arg(ids[0], ids[1], ids[2]);
  const struct {
    const char* Layout;
    QString Objects;
    const char* Reference;
  } drawings[] = {
      {"BoreholeLog", QStringLiteral("&ObjectID1=") + ids[0], "default_layout_borehole_log"},
      {"Section", all, "default_layout_section"},
      {"LayerReport", QStringLiteral("&ObjectID1=") + ids[0], "default_layout_layer_report"},
      {"SitePlan", all, "default_layout_site_plan"},
      {"DataSequence", QStringLiteral("&ObjectID1=") + ids[0], "default_layout_data_sequence"},
  };
  std::map<std::string, QImage> drawn, drawnEmpty;
  for (const auto& d : drawings) {
    const QString layout = QStringLiteral("LAYOUT=") + QLatin1String(d.Layout);
    const QImage filled = png(layout + d.Objects), empty = png(layout);
    ASSERT_FALSE(filled.isNull()) << d.Layout;
    ASSERT_FALSE(empty.isNull()) << d.Layout;
    EXPECT_NE(filled, empty) << d.Layout;
    EXPECT_TRUE(MatchesReference(filled, d.Reference, 0.002, 16)) << d.Layout;
    const QImage filledPdf = pdfPage(layout + d.Objects), emptyPdf = pdfPage(layout);
    ASSERT_FALSE(filledPdf.isNull()) << d.Layout << " pdftoppm did not render the answer";
    ASSERT_FALSE(emptyPdf.isNull()) << d.Layout;
    EXPECT_NE(filledPdf, emptyPdf) << d.Layout;
    EXPECT_TRUE(MatchesReference(filledPdf, (std::string(d.Reference) + "_pdf").c_str(), 0.03, 48)) << d.Layout;
    drawn[d.Layout] = filled;
    drawnEmpty[d.Layout] = empty;
  }

  // B1's sheet at 1:100: the layer column starts 55 mm below the page's top, one metre
  // is 10 mm; sand down to 1.5 m, clay to 4.25 m, gravel to the final depth of 12.5 m.
  const QImage& sheet = drawn["BoreholeLog"];
  const auto at = [&](double ADepth) { return DominantColour(sheet, 530, 550 + qRound(ADepth * 100)); };
  const QRgb white = qRgb(255, 255, 255);
  EXPECT_EQ(at(0.3), at(1.3)) << "one sand layer";
  EXPECT_NE(at(1.3), at(1.7)) << "sand ends at 1.5 m";
  EXPECT_EQ(at(1.7), at(4.0)) << "one clay layer";
  EXPECT_NE(at(4.0), at(4.5)) << "clay ends at 4.25 m";
  EXPECT_EQ(at(4.5), at(12.3)) << "one gravel layer";
  for (const double depth : {0.3, 1.7, 4.5, 12.3}) EXPECT_NE(at(depth), white) << depth;
  EXPECT_EQ(at(12.8), white) << "nothing below the final depth";
  // The ground-water column (page units 1480..1700) marks B1's level at 2.3 m with its tick,
  // and nothing at 5 m; the sheet without objects has only its empty column there.
  const auto waterMark = [](const QImage& APage, double ADepth) {
    const double scale = APage.width() / 2100.0;
    const qint32 y = qRound((550 + ADepth * 100) * scale);
    qint32 dark = 0;
    for (qint32 dy = -3; dy <= 3; ++dy)
      for (qint32 x = qRound(1480 * scale); x < qRound(1700 * scale); ++x)
        if (APage.valid(x, y + dy) && qGray(APage.pixel(x, y + dy)) < 100) ++dark;
    return dark;
  };
  EXPECT_GT(waterMark(sheet, 2.3), 20) << "the water level at 2.3 m: " << waterMark(sheet, 2.3);
  EXPECT_EQ(waterMark(sheet, 5.0), 0) << "no level at 5 m";
  EXPECT_GT(waterMark(sheet, 2.3), waterMark(drawnEmpty["BoreholeLog"], 2.3) + 20) << "no level without the borehole";
  // The section of the three boreholes is the default section's test's (below); here it
  // shows them where the layout without objects shows none.
  // The site plan at 1:2500, one metre 4 page units, centred on the boreholes: their
  // middle (500160 / 5700175) is the map's middle at (1050, 1400), 8.5 mm above the
  // sheet's centre. Each borehole's mark sits at its coordinates, and the plan drawn
  // without objects has none there.
  const auto darkAround = [](const QImage& APage, double AEast, double ANorth) {
    const double scale = APage.width() / 2100.0;
    const qint32 x = qRound((1050 + (AEast - 500160) * 4) * scale), y = qRound((1400 - (ANorth - 5700175) * 4) * scale);
    qint32 dark = 0;
    for (qint32 dy = -2; dy <= 2; ++dy)
      for (qint32 dx = -2; dx <= 2; ++dx)
        if (APage.valid(x + dx, y + dy) && qGray(APage.pixel(x + dx, y + dy)) < 100) ++dark;
    return dark;
  };
  for (qint32 i = 0; i < qint32(std::size(boreholes)); ++i) {
    const double east = 500100 + 60 * i, north = boreholes[i].North;
    EXPECT_EQ(darkAround(drawn["SitePlan"], east, north), 25) << boreholes[i].Name;
    // B1's place lies on a line of the empty grid.
    EXPECT_LT(darkAround(drawnEmpty["SitePlan"], east, north), 10) << boreholes[i].Name;
  }

  // B1's probing is drawn as a filled curve: its fill is there with the borehole, and
  // nowhere on the page without it.
  const auto filledCurve = [](const QImage& APage) {
    qint64 n = 0;
    for (qint32 y = 0; y < APage.height(); ++y)
      for (qint32 x = 0; x < APage.width(); ++x) {
        const QRgb c = APage.pixel(x, y);
        n += qRed(c) > 200 && qGreen(c) > 200 && qBlue(c) < 160;
      }
    return n;
  };
  EXPECT_GT(filledCurve(drawn["DataSequence"]), 1000);
  EXPECT_EQ(filledCurve(drawnEmpty["DataSequence"]), 0);

  // A borehole deeper than the sheet's 20 m goes on over a second page, which starts at 20 m.
  const QString deep = NewBorehole(project, {{"NAME", "L1"}, {"SHORTNAME", "L1"}, {"ZCOORDB", 100}, {"FINDEPTH", 32}});
  ASSERT_FALSE(deep.isEmpty());
  const json deepLayers = {{"Format", "VardokMemTable"},
                           {"Version", 1},
                           {"Fields", json::parse(R"([{"Name":"DEPTH","Type":"Float"},{"Name":"SOIL","Type":"String"},
                                                      {"Name":"COLOR","Type":"String"},{"Name":"LAYDESC","Type":"String"}])")},
                           {"Rows", json::parse(R"([[3,"S","BR","sand"],[14,"T","GR","clay"],[25,"G","GR","gravel"],[32,"S","GR","sand"]])")}};
  ASSERT_EQ(Post(QStringLiteral("/SetData?RequestData=ObjectData&LAYER=True&ObjectID=") + deep,
                 QByteArray::fromStdString(deepLayers.dump())).first,
            QStringLiteral("200"));
  const QString deepSheet = QStringLiteral("LAYOUT=BoreholeLog&ObjectID1=") + deep;
  const auto pages = Get(QStringLiteral("/GetImage?PageCountOnly=True&") + deepSheet);
  EXPECT_EQ(pages.second.trimmed(), "2") << pages.second.toStdString();
  const QImage second = png(deepSheet + QStringLiteral("&PageNumber=2"));
  ASSERT_FALSE(second.isNull());
  const auto deepAt = [&](double ADepth) { return DominantColour(second, 530, 550 + qRound((ADepth - 20) * 100)); };
  EXPECT_NE(deepAt(20.3), white) << "gravel from the page's top";
  EXPECT_EQ(deepAt(20.3), deepAt(24.7)) << "one gravel layer";
  EXPECT_NE(deepAt(24.7), deepAt(25.3)) << "gravel ends at 25 m";
  EXPECT_EQ(deepAt(32.5), white) << "nothing below the final depth";

  // The layer table as CSV: a line per layer of the first borehole named, only the titles
  // without one.
  const struct {
    QString Objects;
    QStringList Lines;
  } tables[] = {
      {QStringLiteral("&ObjectID1=") + ids[0] + QStringLiteral("&ObjectID2=") + ids[1],
       {u"Bottom [m],Soil,Colour,Description"_qs, u"1.50,Sand,brown,fine sand"_qs, u"4.25,Clay,grey,clay"_qs,
        u"12.50,Gravel,grey,gravel"_qs}},
      {QString(), {u"Bottom [m],Soil,Colour,Description"_qs}},
  };
  for (const auto& t : tables) {
    const auto csv = Get(QStringLiteral("/GetPortalData?LAYOUT=LayerReport") + t.Objects);
    ASSERT_EQ(csv.first, QStringLiteral("200")) << csv.second.toStdString();
    QStringList lines = QString::fromUtf8(csv.second).remove(QChar(0xFEFF)).split(QRegularExpression(u"\r?\n"_qs));
    lines.removeAll(QString());
    EXPECT_EQ(lines, t.Lines) << t.Objects.toStdString();
  }

  // A report names a layout list: a single layout in its place is no report.
  const auto report = Get(QStringLiteral("/GetPortalReport?LAYOUTLIST=BoreholeLog&REPORTNAME=BoreholeLog"));
  EXPECT_EQ(report.first, QStringLiteral("400")) << report.second.toStdString();
  EXPECT_FALSE(report.second.isEmpty());
  EXPECT_TRUE(ErrorLog().contains("The layout list BoreholeLog contains no layouts.")) << ErrorLog().toStdString();
}

// The words of a PDF page as pdftotext finds them, with their boxes in points.
struct TPdfWord {
  QString Text;
  double XMin, YMin, XMax, YMax;
  double X() const { return (XMin + XMax) / 2; }
  double Y() const { return (YMin + YMax) / 2; }
};

std::vector<TPdfWord> PdfWords(const QString& APdf) {
  QProcess text;
  text.start(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), QStringLiteral("-f"), QStringLiteral("1"),
                                           QStringLiteral("-l"), QStringLiteral("1"), APdf, QStringLiteral("-")});
  text.waitForFinished(30000);
  const QString html = QString::fromUtf8(text.readAllStandardOutput());
  static const QRegularExpression word(
      QStringLiteral("<word xMin=\"([0-9.]+)\" yMin=\"([0-9.]+)\" xMax=\"([0-9.]+)\" yMax=\"([0-9.]+)\">([^<]*)</word>"));
  std::vector<TPdfWord> words;
  for (auto it = word.globalMatch(html); it.hasNext();) {
    const auto m = it.next();
    words.push_back({m.captured(5), m.captured(1).toDouble(), m.captured(2).toDouble(), m.captured(3).toDouble(),
                     m.captured(4).toDouble()});
  }
  return words;
}

// The default section of three boreholes 36 and 45 m apart, the first not the highest: each
// stands at its distance along the line through them and at its ground
// level against the elevation axis, the terrain line runs through their tops, like layers
// of neighbours are linked, the distances and water levels are written, and the 35 m
// borehole beside the 12.5 m one is drawn to its end.
TEST_F(FirstStepsProgram, TheDefaultSectionDrawsItsBoreholesAlongTheirLine) {
  const std::string project = StartWithProject("Section");
  ASSERT_FALSE(project.empty());
  const struct {
    const char* Name;
    double East, North, Elevation, Depth;
    const char* Layers;
  } boreholes[] = {
      {"S1", 600000, 5800000, 101.2, 35, R"([[2,"S"],[9,"T"],[20,"G"],[35,"U"]])"},
      {"S2", 600036, 5800000, 103.5, 12.5, R"([[3,"S"],[8.5,"T"],[12.5,"G"]])"},
      {"S3", 600081, 5800000, 100.4, 20, R"([[1,"A"],[2.5,"S"],[7,"T"],[20,"G"]])"},
  };
  QStringList ids;
  for (const auto& b : boreholes) {
    const QString id = NewBorehole(project, {{"NAME", b.Name}, {"SHORTNAME", b.Name}, {"LONGNAME", b.Name},
                                             {"XCOORD", b.East}, {"YCOORD", b.North}, {"ZCOORDB", b.Elevation},
                                             {"FINDEPTH", b.Depth}});
    ASSERT_FALSE(id.isEmpty()) << b.Name;
    const json layers = {{"Format", "VardokMemTable"},
                         {"Version", 1},
                         {"Fields", json::parse(R"([{"Name":"DEPTH","Type":"Float"},{"Name":"SOIL","Type":"String"}])")},
                         {"Rows", json::parse(b.Layers)}};
    ASSERT_EQ(Post(QStringLiteral("/SetData?RequestData=ObjectData&LAYER=True&ObjectID=") + id,
                   QByteArray::fromStdString(layers.dump()))
                  .first,
              QStringLiteral("200"))
        << b.Name;
    ids << id;
  }
  // S1's water stands 3.1 m below its ground, at 98.10 m.
  ASSERT_EQ(Post(QStringLiteral("/SetData?RequestData=ObjectData&GroundWater=True&ObjectID=") + ids[0],
                 R"({"Format":"VardokMemTable","Version":1,
      "Fields":[{"Name":"WDTGW","Type":"Date"},{"Name":"WDSTGW","Type":"Float"},{"Name":"GWTYPE","Type":"String"}],
      "Rows":[["2026-03-01",3.1,"GW"]]})")
                .first,
            QStringLiteral("200"));

  const QString query =
      QStringLiteral("LAYOUT=Section&ObjectID1=%1&ObjectID2=%2&ObjectID3=%3").arg(ids[0], ids[1], ids[2]);
  const QImage png = PngOf(query);
  ASSERT_FALSE(png.isNull());
  EXPECT_TRUE(MatchesReference(png, "default_layout_section_along_line", 0.002, 16));
  const auto answer = Curl({QStringLiteral("-i"), QStringLiteral("-H"), QStringLiteral("Authorization: Bearer ") + Token,
                            Program.Base() + QStringLiteral("/GetImage?ImageType=PDF&") + query});
  ASSERT_EQ(answer.first, QStringLiteral("200"));
  const QString pdf = Dir.filePath(QStringLiteral("section.pdf"));
  {
    QFile file(pdf);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(AnswerBody(answer));
  }
  const QImage page = RenderPdfPage(pdf, QStringLiteral("72"));  // one pixel a point
  ASSERT_FALSE(page.isNull());
  EXPECT_TRUE(MatchesReference(page, "default_layout_section_along_line_pdf", 0.03, 48));
  const std::vector<TPdfWord> words = PdfWords(pdf);
  const auto find = [&](const QString& AText) -> const TPdfWord* {
    for (const TPdfWord& w : words)
      if (w.Text == AText) return &w;
    return nullptr;
  };
  std::vector<const TPdfWord*> names;
  for (const auto& b : boreholes) {
    names.push_back(find(QLatin1String(b.Name)));
    ASSERT_NE(names.back(), nullptr) << b.Name;
  }
  // Along the line the boreholes stand 36 and 45 m apart, and the distances are written.
  const double across = (names[1]->X() - names[0]->X()) / 36;
  EXPECT_GT(across, 0);
  EXPECT_NEAR((names[2]->X() - names[1]->X()) / 45, across, across * 0.03);
  for (const char* distance : {"36.00", "45.00"}) EXPECT_NE(find(QLatin1String(distance)), nullptr) << distance;
  // The elevation axis left of the first borehole: its labels give the vertical scale.
  std::vector<std::pair<double, double>> axis;  // elevation, y
  for (const TPdfWord& w : words) {
    bool number = false;
    const double value = w.Text.toDouble(&number);
    if (number && w.Text.endsWith(QLatin1String(".0")) && w.XMax < names[0]->XMin) axis.emplace_back(value, w.YMax);
  }
  ASSERT_GE(axis.size(), 3u);
  std::sort(axis.begin(), axis.end());
  // Labelled in whole metres from the highest ground level (103.5 m) to the deepest end (66.2 m).
  EXPECT_EQ(axis.back().first, 103) << "the axis reaches the highest ground level";
  EXPECT_EQ(axis.front().first, 67) << "the axis reaches the deepest end";
  const double down = (axis.front().second - axis.back().second) / (axis.back().first - axis.front().first);
  ASSERT_GT(down, 0);
  // The heading prints the scales drawn: grown from the layout's 1:100 down and 1:200
  // across until the 35 m borehole and the line of 81 m fit the page.
  QStringList heading;
  for (const TPdfWord& w : words) heading << w.Text;
  static const QRegularExpression scales(QStringLiteral(R"(vertical scale 1:(\d+), horizontal scale 1:(\d+))"));
  const auto printed = scales.match(heading.join(u' '));
  ASSERT_TRUE(printed.hasMatch()) << heading.join(u' ').toStdString();
  EXPECT_EQ(printed.captured(1), QStringLiteral("200"));
  EXPECT_EQ(printed.captured(2), QStringLiteral("1000"));
  constexpr double kPointsPerMetreAtOne = 1000 * 72 / 25.4;
  EXPECT_NEAR(down, kPointsPerMetreAtOne / printed.captured(1).toDouble(), 0.01 * down) << "drawn down";
  EXPECT_NEAR(across, kPointsPerMetreAtOne / printed.captured(2).toDouble(), 0.03 * across) << "drawn across";
  // The labels stand on their ticks.
  const auto y = [&](double AElevation) { return axis.back().second + (axis.back().first - AElevation) * down; };
  const auto x = [&](qint32 ABorehole) { return names[size_t(ABorehole)]->X(); };
  // The colour most pixels of a box of 7 points around the point have (a hatch's colour
  // between its marks).
  const auto colour = [&](double AX, double AY) {
    std::map<QRgb, int> counts;
    for (qint32 dy = -3; dy <= 3; ++dy)
      for (qint32 dx = -3; dx <= 3; ++dx)
        if (page.valid(qRound(AX) + dx, qRound(AY) + dy)) ++counts[page.pixel(qRound(AX) + dx, qRound(AY) + dy) | 0xFF000000u];
    return std::max_element(counts.begin(), counts.end(), [](auto& a, auto& b) { return a.second < b.second; })->first;
  };
  const QRgb white = qRgb(255, 255, 255);
  // Each log from its ground level to its end, nothing above or below.
  for (qint32 i = 0; i < 3; ++i) {
    const double top = boreholes[i].Elevation, bottom = top - boreholes[i].Depth;
    EXPECT_NE(colour(x(i), y(top - 0.3)), white) << boreholes[i].Name << " under its ground";
    EXPECT_NE(colour(x(i), y(bottom + 0.3)), white) << boreholes[i].Name << " above its end";
    EXPECT_EQ(colour(x(i), y(bottom - 0.6)), white) << boreholes[i].Name << " below its end";
  }
  // The terrain line runs from top to top: half-way between S1 and S2 it is at their
  // mean ground level.
  const auto darkNear = [&](double AX, double AY) {
    qint32 dark = 0;
    for (qint32 dy = -3; dy <= 3; ++dy) dark += qGray(page.pixel(qRound(AX), qRound(AY) + dy)) < 160;
    return dark;
  };
  EXPECT_GT(darkNear((x(0) + x(1)) / 2, y((101.2 + 103.5) / 2)), 0) << "the terrain between S1 and S2";
  EXPECT_GT(darkNear((x(1) + x(2)) / 2, y((103.5 + 100.4) / 2)), 0) << "the terrain between S2 and S3";
  // The clay of S1 (99.2 to 92.2 m) and S2 (100.5 to 95.0 m) is one body between them;
  // the gravel of S2 and S3 another; S1's silt has no partner.
  const auto between = [&](qint32 ALeft, double ALeftElevation, double ARightElevation) {
    return colour((x(ALeft) + x(ALeft + 1)) / 2, y((ALeftElevation + ARightElevation) / 2));
  };
  const QRgb clay = colour(x(0), y(95)), gravel = colour(x(1), y(93)), silt = colour(x(0), y(75));
  EXPECT_NE(clay, white);
  EXPECT_EQ(between(0, 95.7, 97.75), clay) << "clay linked";
  EXPECT_EQ(between(1, 93, 85), gravel) << "gravel linked";
  EXPECT_NE(silt, white) << "S1's silt is drawn";
  EXPECT_EQ(between(0, 75, 75), white) << "the silt ends at S1";
  // S1's water level is written as its elevation.
  EXPECT_NE(find(QStringLiteral("98.10")), nullptr) << "the water level";
}

// The layer table's CSV read by Python's csv module, an outside reader: layer texts with the
// separator, quotes and line breaks, entered through the API, come back cell for cell (a
// line break inside a text becomes a blank, as the table's lines have it).
TEST_F(FirstStepsProgram, TheLayerTableCSVReadsBackCellForCell) {
  const QStringList ids = StartWithBoreholes("Layer CSV", {"B1"});
  ASSERT_EQ(ids.size(), 1);
  const struct {
    double Depth;
    const char* Soil;
    const char* Description;
    const char* Read;  // the description as the reader gives it back
  } layers[] = {
      {0.4, "U", "topsoil, silty", "topsoil, silty"},
      {1.5, "S", "a \"fine\" sand, \"wet\"", "a \"fine\" sand, \"wet\""},
      {2.25, "T", "clay,\r\nstiff", "clay, stiff"},
      {4, "G", "gravel\rwith cobbles, \"rounded\"", "gravel with cobbles, \"rounded\""},
      {6, "S", "\"", "\""},
      {8, "T", ",", ","},
      // Every letter as stored, in UTF-8 as the answer says.
      {8.2, "U", "Schluff, gr\u00fcnlich", "Schluff, gr\u00fcnlich"},
      {8.5, "S", "5 \u00b5m, 20 \u00b0C", "5 \u00b5m, 20 \u00b0C"},
      {8.75, "T", "\u03a9\u00b7m \u2264 3, \u0141\u00f3d\u017a \U0001F4A7", "\u03a9\u00b7m \u2264 3, \u0141\u00f3d\u017a \U0001F4A7"},
      // A lone line feed (as JSON clients send a line break) is a blank as CR LF and CR are.
      {9, "G", "clay, stiff\nline two", "clay, stiff line two"},
      {9.5, "S", "sand\n\nwet", "sand wet"},
  };
  json rows = json::array();
  for (const auto& l : layers) rows.push_back({l.Depth, l.Soil, "GR", l.Description});
  const json table = {{"Format", "VardokMemTable"},
                      {"Version", 1},
                      {"Fields", json::parse(R"([{"Name":"DEPTH","Type":"Float"},{"Name":"SOIL","Type":"String"},
                                                 {"Name":"COLOR","Type":"String"},{"Name":"LAYDESC","Type":"String"}])")},
                      {"Rows", rows}};
  const auto written = Post(QStringLiteral("/SetData?RequestData=ObjectData&LAYER=True&ObjectID=") + ids[0],
                            QByteArray::fromStdString(table.dump()));
  ASSERT_EQ(written.first, QStringLiteral("200")) << written.second.toStdString();
  const auto csv = Get(QStringLiteral("/GetPortalData?LAYOUT=LayerReport&ObjectID1=") + ids[0]);
  ASSERT_EQ(csv.first, QStringLiteral("200")) << csv.second.toStdString();

  QProcess python;
  python.start(QStringLiteral("python3"),
               {QStringLiteral("-c"), QStringLiteral("import csv, io, json, sys\n"
                                                     "text = io.TextIOWrapper(sys.stdin.buffer, encoding='utf-8-sig', newline='')\n"
                                                     "print(json.dumps(list(csv.reader(text))))\n")});
  if (!python.waitForStarted()) GTEST_SKIP() << "python3 is not installed";
  python.write(csv.second);
  python.closeWriteChannel();
  ASSERT_TRUE(python.waitForFinished(30000));
  ASSERT_EQ(python.exitCode(), 0) << python.readAllStandardError().toStdString();
  const json read = Parse(python.readAllStandardOutput());
  ASSERT_TRUE(read.is_array()) << csv.second.toStdString();
  std::vector<std::vector<std::string>> expected{{"Bottom [m]", "Soil", "Colour", "Description"}};
  const std::map<std::string, std::string> soils{{"U", "Silt"}, {"S", "Sand"}, {"T", "Clay"}, {"G", "Gravel"}};
  for (const auto& l : layers)
    expected.push_back({QString::number(l.Depth, 'f', 2).toStdString(), soils.at(l.Soil), "grey", l.Read});
  EXPECT_EQ(read.get<std::vector<std::vector<std::string>>>(), expected) << csv.second.toStdString();

  // The table's page breaks a lone line feed as it breaks CR LF: no words glued together.
  const auto page = Get(QStringLiteral("/GetImage?LAYOUT=LayerReport&ImageType=PDF&ObjectID1=") + ids[0]);
  ASSERT_EQ(page.first, QStringLiteral("200"));
  const QString pdf = Dir.filePath(QStringLiteral("layers.pdf"));
  {
    QFile file(pdf);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(page.second);
  }
  QStringList words;
  for (const TPdfWord& w : PdfWords(pdf)) words << w.Text;
  for (const char* word : {"stiff", "line", "two", "sand", "wet", "Schluff,", "gr\u00fcnlich"})
    EXPECT_TRUE(words.contains(QString::fromUtf8(word))) << word << ": " << words.join(u' ').toStdString();
  for (const char* glued : {"stiffline", "sandwet"})
    EXPECT_FALSE(words.contains(QString::fromUtf8(glued))) << glued;
}

// A layer table laid out with the description first, as a user edits the layout: layers
// without a description (and without a soil) leave empty cells, and the CSV keeps each cell
// under its heading as Python's csv module reads it, the empty first ones included.
TEST_F(FirstStepsProgram, AReportWithEmptyFirstCellsKeepsEveryCellUnderItsHeading) {
  const QStringList ids = StartWithBoreholes("Report CSV", {"B1"});
  ASSERT_EQ(ids.size(), 1);
  const json table = {{"Format", "VardokMemTable"},
                      {"Version", 1},
                      {"Fields", json::parse(R"([{"Name":"DEPTH","Type":"Float"},{"Name":"SOIL","Type":"String"},
                                                 {"Name":"COLOR","Type":"String"},{"Name":"LAYDESC","Type":"String"}])")},
                      {"Rows", json::parse(R"([[1.5,"S","BR",""],[3,"T","GR","stiff clay"],[4.25,"","GR",""]])")}};
  ASSERT_EQ(Post(QStringLiteral("/SetData?RequestData=ObjectData&LAYER=True&ObjectID=") + ids[0],
                 QByteArray::fromStdString(table.dump()))
                .first,
            QStringLiteral("200"));
  // The installation's layer table with its columns in another order, beside it in the pool.
  const QString pool = Dir.filePath(QStringLiteral("PORTAL/WEBSITES/Vardok/"));
  ASSERT_TRUE(QFileInfo::exists(pool + QStringLiteral("LayerReport.VLO")));
  InitVardokClassRegistry();
  RegisterAllVardokClassTables();
  auto layout = TVClass_Graphic::CreateRoot();
  layout->LoadFromFileExt(pool + QStringLiteral("LayerReport.VLO"));
  std::unique_ptr<TV_Vardok> found = TV_Vardok::CreateRoot();
  layout->FindElementsByName(QStringLiteral("Layers"), found.get());
  auto* report = found->Count() > 0 ? dynamic_cast<TVClass_DrawReport*>(found->CollectionItemClass(0)) : nullptr;
  found->DeleteAll();
  ASSERT_NE(report, nullptr);
  report->DATA_DefineCols({QStringLiteral("$LAYDESC$"), QStringLiteral("$DEPTH$"), QStringLiteral("$SOIL$")});
  const char* titles[] = {"Description", "Bottom [m]", "Soil"};
  for (qint32 i = 0; i < 3; ++i)
    report->Report()->ReportCols()->Column(i)->GetColParams()->SetColumnTitle(QLatin1String(titles[i]));
  layout->SaveToFile(pool + QStringLiteral("DescriptionFirst.VLO"));

  const auto csv = Get(QStringLiteral("/GetPortalData?LAYOUT=DescriptionFirst&ObjectID1=") + ids[0]);
  ASSERT_EQ(csv.first, QStringLiteral("200")) << csv.second.toStdString();
  ASSERT_TRUE(csv.second.startsWith("\xEF\xBB\xBF")) << "the UTF-8 mark, as every CSV answer";
  if (const QString missing = csv_reader::MissingReason(); !missing.isEmpty()) GTEST_SKIP() << missing.toStdString();
  EXPECT_EQ(csv_reader::Rows(csv.second, u','),
            (QList<QStringList>{{"Description", "Bottom [m]", "Soil"},
                                {"", "1.50", "Sand"},
                                {"stiff clay", "3.00", "Clay"},
                                {"", "4.25", ""}}))
      << csv.second.toStdString();
}

// Templates and answers type each column by its definition, the same on every database: a
// client that fills a template and reads the answer back finds one type and one length per
// column (a water analysis' sample date a Date, a project's GUID a text of 38).
TEST_F(FirstStepsProgram, TemplatesAndAnswersTypeEachColumnByItsDefinition) {
  const std::string project = StartWithProject("Typed");
  ASSERT_FALSE(project.empty());
  const QString id = NewBorehole(project, {{"NAME", "B1"}, {"SHORTNAME", "B1"}, {"FINDEPTH", 10.0}});
  ASSERT_FALSE(id.isEmpty());
  const QString object = QStringLiteral("&ObjectID=") + id;
  const json layerTemplate = RowsTemplate(QStringLiteral("/NewData?RequestData=ObjectData&LAYER=True") + object, "BORELAY");
  ASSERT_EQ(Post(QStringLiteral("/SetData?RequestData=ObjectData&LAYER=True") + object,
                 TableWithRows(layerTemplate, {{{"DEPTH", 2.0}, {"SOIL", "S"}}}))
                .first,
            QStringLiteral("200"));
  const json sampleTemplate =
      RowsTemplate(QStringLiteral("/NewData?RequestData=ObjectData&Samples=True") + object, "BORESMP");
  ASSERT_EQ(Post(QStringLiteral("/SetData?RequestData=ObjectData&Samples=True") + object,
                 TableWithRows(sampleTemplate, {{{"INVZBEG", 1.0}, {"INVZEND", 2.0}, {"INVNAME", "P1"}}}))
                .first,
            QStringLiteral("200"));
  const json levelTemplate =
      RowsTemplate(QStringLiteral("/NewData?RequestData=ObjectData&GroundWater=True") + object, "BOREGW");
  ASSERT_EQ(Post(QStringLiteral("/SetData?RequestData=ObjectData&GroundWater=True") + object,
                 TableWithRows(levelTemplate, {{{"WDTGW", "2026-03-01"}, {"WDSTGW", 3.1}, {"GWTYPE", "GW"}}}))
                .first,
            QStringLiteral("200"));
  const QString analyses = QStringLiteral("RequestData=ObjectData&Measurements=True&DAT_TYPE=WAS") + object;
  const json analysisTemplate = RowsTemplate(QStringLiteral("/NewData?") + analyses, "WAS");
  const auto written = Post(QStringLiteral("/SetData?") + analyses,
                            TableWithRows(analysisTemplate, {{{"SMPNAME", "W1"}, {"SMPDATE", "2026-05-04"}, {"CA", 80}}}));
  ASSERT_EQ(written.first, QStringLiteral("200")) << written.second.toStdString();
  const auto table = [&](const QString& APath, bool AContainer) {
    const auto answer = Get(APath);
    EXPECT_EQ(answer.first, QStringLiteral("200")) << APath.toStdString() << ": " << answer.second.toStdString();
    return AContainer ? Datasets(answer.second)[0]["Dataset"] : Parse(answer.second);
  };
  const std::map<std::string, json> answers{
      {"general template", table(QStringLiteral("/api/NewGeneralData?ObjectType=BORE"), true)},
      {"general data", table(QStringLiteral("/api/GetGeneralData?ObjectID=") + id, true)},
      {"layer template", layerTemplate},
      {"layers", table(QStringLiteral("/api/GetLayerData?ObjectID=") + id, true)},
      {"sample template", sampleTemplate},
      {"samples", table(QStringLiteral("/GetData?RequestData=ObjectData&Samples=True") + object, true)},
      {"level template", levelTemplate},
      {"levels", table(QStringLiteral("/GetData?RequestData=ObjectData&GroundWater=True") + object, true)},
      {"analysis template", analysisTemplate},
      {"analyses", table(QStringLiteral("/GetData?") + analyses, false)},
      {"project template", table(QStringLiteral("/NewData?RequestData=Project"), false)},
      {"projects", table(QStringLiteral("/api/GetProjects"), false)},
  };
  const auto fieldOf = [&](const std::string& AAnswer, const std::string& AName) {
    for (const auto& f : answers.at(AAnswer)["Fields"])
      if (f["Name"] == AName) return f;
    return json();
  };
  // A template and its answer alike in every column they share.
  for (const auto& [templ, answer] : std::vector<std::pair<std::string, std::string>>{
           {"general template", "general data"},
           {"layer template", "layers"},
           {"sample template", "samples"},
           {"level template", "levels"},
           {"analysis template", "analyses"},
           {"project template", "projects"}}) {
    qint32 shared = 0;
    for (const auto& f : answers.at(answer)["Fields"]) {
      const json other = fieldOf(templ, f["Name"]);
      if (other.is_null()) continue;
      ++shared;
      EXPECT_EQ(other["Type"], f["Type"]) << answer << " " << f["Name"];
      EXPECT_EQ(other.value("Size", 0), f.value("Size", 0)) << answer << " " << f["Name"];
    }
    EXPECT_GT(shared, 1) << answer;
  }
  const struct {
    const char* Answer;
    const char* Field;
    const char* Type;
    qint64 Size;
  } typed[] = {
      {"analysis template", "SMPDATE", "Date", 0},   {"analyses", "SMPDATE", "Date", 0},
      {"analysis template", "SMPNAME", "WideString", 40}, {"project template", "VARDOKGUID", "WideString", 38},
      {"projects", "VARDOKGUID", "WideString", 38},  {"general data", "ProjectGUID", "WideString", 38},
  };
  // The well's tables: each template as its answer.
  const json wellTemplates = Datasets(Get(QStringLiteral("/NewData?RequestData=ObjectData&Well=True") + object).second);
  const json wellTables = Datasets(Get(QStringLiteral("/GetData?RequestData=ObjectData&Well=True") + object).second);
  ASSERT_EQ(wellTemplates.size(), wellTables.size());
  EXPECT_EQ(wellTables.size(), 4u);
  for (size_t i = 0; i < wellTables.size(); ++i) {
    EXPECT_EQ(wellTemplates[i]["Descriptor"], wellTables[i]["Descriptor"]);
    EXPECT_EQ(wellTemplates[i]["Dataset"]["Fields"], wellTables[i]["Dataset"]["Fields"]) << wellTables[i]["Descriptor"];
  }
  for (const auto& t : typed) {
    const json f = fieldOf(t.Answer, t.Field);
    ASSERT_FALSE(f.is_null()) << t.Answer << " " << t.Field << ": " << answers.at(t.Answer)["Fields"].dump();
    EXPECT_EQ(f["Type"], t.Type) << t.Answer << " " << t.Field;
    EXPECT_EQ(f.value("Size", 0), t.Size) << t.Answer << " " << t.Field;
  }
}

// Values no field can hold are refused (400) with every reason, as negative layer depths are:
// a negative final depth, a negative content; the columns a record lacks are named in one
// answer. A value below its detection limit is written "<limit" and kept as measurements keep
// it (the negative limit), as are the codes of missing values and the signed quantities.
TEST_F(FirstStepsProgram, ValuesTheirFieldsCannotHoldAreRefusedWithEveryReason) {
  const std::string project = StartWithProject("Refusals");
  ASSERT_FALSE(project.empty());
  const QString made = NewBorehole(project, {{"NAME", "B1"}, {"SHORTNAME", "B1"}, {"FINDEPTH", 10.0}});
  ASSERT_FALSE(made.isEmpty());
  const auto general = Get(QStringLiteral("/api/NewGeneralData?ObjectType=BORE"));
  ASSERT_EQ(general.first, QStringLiteral("200")) << general.second.toStdString();
  const json tpl = Datasets(general.second)[0]["Dataset"];
  // The template without some of its columns.
  const auto without = [&](std::initializer_list<const char*> ANames) {
    json table = json::parse(Filled(tpl, {{"NAME", "B2"}, {"DRILLMTH", "RC"}, {"ProjectGUID", project}}).toStdString());
    for (const char* name : ANames)
      for (size_t i = 0; i < table["Fields"].size(); ++i)
        if (table["Fields"][i]["Name"] == name) {
          table["Fields"].erase(i);
          table["Rows"][0].erase(i);
          break;
        }
    return QByteArray::fromStdString(table.dump());
  };
  const QString create = QStringLiteral("/SetData?RequestData=ObjectData&General=True&ObjectType=BORE");
  const QString update = QStringLiteral("/SetData?RequestData=ObjectData&General=True&ObjectID=") + made;
  const struct {
    const char* Case;
    QString Path;
    QByteArray Body;
    QStringList Reasons;
  } refused[] = {
      {"a new borehole of negative final depth", create,
       Filled(tpl, {{"NAME", "B2"}, {"FINDEPTH", -5}, {"DRILLMTH", "RC"}, {"ProjectGUID", project}}),
       {QStringLiteral("FINDEPTH -5: Depth cannot be negative.")}},
      {"a final depth made negative", update, Filled(tpl, {{"NAME", "B1"}, {"FINDEPTH", "-0,5"}, {"DRILLMTH", "RC"}}),
       {QStringLiteral("FINDEPTH -0.5: Depth cannot be negative.")}},
      {"three columns left out", create, without({"LONGNAME", "REMARK", "DRILLCO"}),
       {QStringLiteral("LONGNAME, DRILLCO, REMARK")}},
      // Every fault of a record in one answer, each with its field.
      {"a new borehole with three faults", create,
       Filled(tpl, {{"NAME", "B2"}, {"FINDEPTH", -3}, {"DRILLDAT", "2026-13-45"}, {"DRILLMTH", "XX"},
                    {"ProjectGUID", project}}),
       {QStringLiteral("FINDEPTH -3: Depth cannot be negative."), QStringLiteral("DRILLDAT: '2026-13-45' is not a date"),
        QStringLiteral("DRILLMTH XX: ")}},
      {"a borehole changed with three faults", update,
       Filled(tpl, {{"NAME", "B1"}, {"FINDEPTH", -3}, {"DRILLDAT", "2026-13-45"}, {"DRILLMTH", "XX"}}),
       {QStringLiteral("FINDEPTH -3: Depth cannot be negative."), QStringLiteral("DRILLDAT: '2026-13-45' is not a date"),
        QStringLiteral("DRILLMTH XX: ")}},
  };
  for (const auto& c : refused) {
    const auto answer = Post(c.Path, c.Body);
    EXPECT_EQ(answer.first, QStringLiteral("400")) << c.Case << ": " << answer.second.toStdString();
    for (const QString& reason : c.Reasons)
      EXPECT_TRUE(ErrorMessageOf(answer.second).contains(reason)) << c.Case << ": " << answer.second.toStdString();
  }
  // A body that is no table is told why in our words: neither the body nor the JSON
  // reader's wording comes back.
  const struct {
    const char* Case;
    QByteArray Body;
    QString Reason;
  } malformed[] = {
      {"no JSON", "no json, but a secret", QStringLiteral("The text is no JSON from line 1, column 2 on.")},
      {"JSON cut short", "{\"Format\": \"VardokMemTable\",\n \"Fields\": [", QStringLiteral("line 2, column 13")},
      {"JSON of another kind", "{\"secret\": 1}", QStringLiteral("The text is not a memory table")},
      {"nothing", "", QStringLiteral("The text is empty.")},
  };
  for (const auto& c : malformed) {
    const auto answer = Post(update, c.Body);
    EXPECT_EQ(answer.first, QStringLiteral("400")) << c.Case << ": " << answer.second.toStdString();
    const QString error = ErrorMessageOf(answer.second);
    EXPECT_TRUE(error.contains(c.Reason)) << c.Case << ": " << error.toStdString();
    EXPECT_FALSE(error.contains(QStringLiteral("secret")) || error.contains(QStringLiteral("json.exception")) ||
                 error.contains(QStringLiteral("parse error")))
        << c.Case << ": " << error.toStdString();
  }
  // Nothing was made or changed.
  EXPECT_EQ(ObjectsOf(project).size(), 1u);
  const auto head = Rows(Datasets(Get(QStringLiteral("/api/GetGeneralData?ObjectID=") + made).second)[0]["Dataset"]);
  ASSERT_EQ(head.size(), 1u);
  EXPECT_DOUBLE_EQ(head[0].at("FINDEPTH").get<double>(), 10.0);
  // A project whose record lacks two columns hears of both at once.
  const auto projectTemplate = Parse(Get(QStringLiteral("/NewData?RequestData=Project")).second);
  json shortProject = json::parse(Filled(projectTemplate, {{"PRJ_NAME", "Short"}}).toStdString());
  for (const char* name : {"PRJ_ALIAS", "PRJ_USER"})
    for (size_t i = 0; i < shortProject["Fields"].size(); ++i)
      if (shortProject["Fields"][i]["Name"] == name) {
        shortProject["Fields"].erase(i);
        shortProject["Rows"][0].erase(i);
        break;
      }
  const auto shortAnswer = Post(QStringLiteral("/SetData?RequestData=Project"), QByteArray::fromStdString(shortProject.dump()));
  EXPECT_EQ(shortAnswer.first, QStringLiteral("400")) << shortAnswer.second.toStdString();
  EXPECT_TRUE(ErrorMessageOf(shortAnswer.second).contains(QStringLiteral("PRJ_ALIAS, PRJ_USER"))) << shortAnswer.second.toStdString();

  // Water analyses: contents are not negative; "<50" is below a detection limit of 50, -99
  // the code of a content not determined, and the p-value is signed.
  const QString query = QStringLiteral("RequestData=ObjectData&Measurements=True&DAT_TYPE=WAS&ObjectID=") + made;
  json analyses = RowsTemplate(QStringLiteral("/NewData?") + query, "WAS");
  for (auto& f : analyses["Fields"])
    if (f["Name"] == "CA") f["Type"] = "WideString";
  const struct {
    const char* Case;
    std::map<std::string, json> Values;
    QString Reason;  // empty: written
  } samples[] = {
      {"a negative content", {{"SMPNAME", "W1"}, {"CA", "-50"}},
       QStringLiteral("Row 1: CA: -50 is negative, which a value of CA cannot be; a value below a detection limit is "
                      "written \"<50\"")},
      {"no detection limit", {{"SMPNAME", "W1"}, {"CA", "<0"}},
       QStringLiteral("Row 1: CA: '<0' is not a number below a detection limit")},
      {"no number", {{"SMPNAME", "W1"}, {"CA", "<much"}},
       QStringLiteral("Row 1: CA: '<much' is not a number below a detection limit")},
      {"a negative content of a number column", {{"SMPNAME", "W1"}, {"CA", "12"}, {"MG", -3}},
       QStringLiteral("Row 1: MG: -3 is negative")},
      {"below the limit, not determined, a signed p-value",
       {{"SMPNAME", "W1"}, {"CA", "<50"}, {"MG", -99}, {"PWERT", -0.4}},
       QString()},
  };
  for (const auto& c : samples) {
    const auto answer = Post(QStringLiteral("/SetData?") + query, TableWithRows(analyses, {c.Values}));
    if (c.Reason.isEmpty()) {
      EXPECT_EQ(answer.first, QStringLiteral("200")) << c.Case << ": " << answer.second.toStdString();
      continue;
    }
    EXPECT_EQ(answer.first, QStringLiteral("400")) << c.Case << ": " << answer.second.toStdString();
    EXPECT_TRUE(ErrorMessageOf(answer.second).contains(c.Reason)) << c.Case << ": " << answer.second.toStdString();
  }
  const auto read = Get(QStringLiteral("/GetData?") + query);
  ASSERT_EQ(read.first, QStringLiteral("200")) << read.second.toStdString();
  const auto stored = Rows(Parse(read.second));
  ASSERT_EQ(stored.size(), 1u) << read.second.toStdString();
  EXPECT_EQ(stored[0].at("CA"), json(-50.0));
  EXPECT_EQ(stored[0].at("MG"), json(-99.0));
  EXPECT_EQ(stored[0].at("PWERT"), json(-0.4));
}

// Water analyses reach a borehole through the API from their template: every fault of a
// posted table is listed in one refusal that writes nothing; the written samples are read
// back and drawn in the default Piper diagram, one colour per borehole the request names.
TEST_F(FirstStepsProgram, WaterAnalysesWrittenFromTheirTemplateAndDrawnInThePiperDiagram) {
  const QStringList ids = StartWithBoreholes("Water analyses", {"B1", "B2", "B3"});
  ASSERT_EQ(ids.size(), 3);
  const QString query = QStringLiteral("RequestData=ObjectData&Measurements=True&DAT_TYPE=WAS&ObjectID=");
  const json analysisTable = RowsTemplate(QStringLiteral("/NewData?") + query + ids[0], "WAS");
  std::vector<std::string> names;
  for (const auto& f : analysisTable["Fields"]) names.push_back(f["Name"]);
  ASSERT_GE(names.size(), 11u);
  EXPECT_EQ(std::vector<std::string>(names.begin(), names.begin() + 11),
            (std::vector<std::string>{"SMPNAME", "SMPDATE", "SMPTIME", "CA", "MG", "NA", "K", "HCO3", "CO3", "CL", "SO4"}));
  EXPECT_TRUE(Rows(analysisTable).empty());

  // Rows by column name; the template's other columns stay empty.
  const auto body = [&](const std::vector<std::map<std::string, json>>& ARows) {
    return TableWithRows(analysisTable, ARows);
  };
  const auto stored = [&](const QString& AObjectID) {
    const auto answer = Get(QStringLiteral("/GetData?") + query + AObjectID);
    EXPECT_EQ(answer.first, QStringLiteral("200")) << answer.second.toStdString();
    return Rows(Parse(answer.second));
  };
  // The data types the object has samples of.
  const auto storedTypes = [&](const QString& AObjectID) {
    const auto answer = Get(QStringLiteral("/GetData?RequestData=ObjectData&Measurements=True&ObjectID=") + AObjectID);
    EXPECT_EQ(answer.first, QStringLiteral("200")) << answer.second.toStdString();
    std::vector<std::string> types;
    for (const auto& r : Rows(Parse(answer.second))) types.push_back(Text(r.at("DAT_TYPE")));
    return types;
  };
  const QString set = QStringLiteral("/SetData?") + query;
  // Complete analyses in mg/l, each balanced within 0.2 %: shallow calcium-bicarbonate water
  // (cations 74 % Ca, 18 % Mg; anions 82 % HCO3), sodium-chloride water (87 % Na+K, 72 % Cl),
  // calcium-sulphate water (62 % Ca, 72 % SO4) and sodium-bicarbonate water (89 % Na+K, 88 % HCO3).
  const auto analysis = [](const char* AName, double ACa, double AMg, double ANa, double AK, double AHCO3, double ACl,
                           double ASO4) {
    return std::map<std::string, json>{{"SMPNAME", AName}, {"SMPDATE", "2026-05-04"}, {"CA", ACa}, {"MG", AMg},
                                       {"NA", ANa}, {"K", AK}, {"HCO3", AHCO3}, {"CL", ACl}, {"SO4", ASO4}};
  };
  const auto calcium = analysis("W1", 80, 12, 8, 2, 268, 17, 24);
  const auto sodium = analysis("W2", 20, 6, 230, 8, 120, 300, 60);
  const auto sulphate = analysis("W3", 150, 45, 20, 4, 180, 17, 420);
  const auto soda = analysis("W4", 10, 4, 150, 3, 400, 20, 15);

  const struct {
    const char* Case;
    QByteArray Body;
    std::vector<QString> Reasons;
  } refused[] = {
      {"no name", body({{{"SMPDATE", "2026-05-04"}, {"CA", 10}}}), {QStringLiteral("Row 1: SMPNAME: the sample has no name")}},
      {"no value", body({{{"SMPNAME", "W9"}}}), {QStringLiteral("Row 1: the sample holds no value of WAS")}},
      {"a name twice", body({calcium, calcium}), {QStringLiteral("Row 2: SMPNAME: the sample W1 is posted twice")}},
      {"every fault at once",
       [&] {
         // Values posted as texts are read as what their columns hold.
         json table = json::parse(body({{{"SMPNAME", "W3"}, {"CA", "much"}},
                                        {{"SMPNAME", "W4"}, {"SMPDATE", "2026-02-30"}, {"MG", 3}}})
                                      .toStdString());
         table["Fields"][3]["Type"] = "WideString";
         return QByteArray::fromStdString(table.dump());
       }(),
       {QStringLiteral("Row 1: CA: 'much' is not a number"), QStringLiteral("Row 2: SMPDATE: '2026-02-30' is not a date")}},
      {"no rows", body({}), {QStringLiteral("no rows")}},
      {"a column of the system",
       [&] {
         json table = json::parse(body({calcium}).toStdString());
         table["Fields"].push_back({{"Name", "SMPID"}, {"Type", "Integer"}});
         table["Rows"][0].push_back(7);
         return QByteArray::fromStdString(table.dump());
       }(),
       {QStringLiteral("SMPID: not a column of the samples of WAS that SetData writes")}},
  };
  for (const auto& c : refused) {
    const auto answer = Post(set + ids[0], c.Body);
    EXPECT_EQ(answer.first, QStringLiteral("400")) << c.Case << ": " << answer.second.toStdString();
    const QString text = QString::fromStdString(Text(Parse(answer.second)["jSONVardokError"]["errormessage"]));
    for (const QString& reason : c.Reasons) EXPECT_TRUE(text.contains(reason)) << c.Case << ": " << text.toStdString();
    EXPECT_TRUE(storedTypes(ids[0]).empty()) << c.Case;
  }
  const auto unknownType = Post(QStringLiteral("/SetData?RequestData=ObjectData&Measurements=True&DAT_TYPE=XYZ&ObjectID=") +
                                    ids[0],
                                body({calcium}));
  EXPECT_EQ(unknownType.first, QStringLiteral("400")) << unknownType.second.toStdString();
  EXPECT_TRUE(unknownType.second.contains("XYZ")) << unknownType.second.toStdString();

  // B1 the first two waters, B2 the sulphate water, B3 the sodium-bicarbonate water.
  const struct {
    qint32 Borehole;
    std::vector<std::map<std::string, json>> Samples;
  } analyses[] = {{0, {calcium, sodium}}, {1, {sulphate}}, {2, {soda}}};
  for (const auto& a : analyses) {
    const auto written = Post(set + ids[a.Borehole], body(a.Samples));
    ASSERT_EQ(written.first, QStringLiteral("200")) << written.second.toStdString();
    const json answer = Datasets(written.second);
    ASSERT_EQ(answer.size(), 1u);
    EXPECT_EQ(answer[0]["Descriptor"], "WAS");
    const auto rows = Rows(answer[0]["Dataset"]);
    ASSERT_EQ(rows.size(), a.Samples.size());
    for (size_t i = 0; i < rows.size(); ++i) {
      EXPECT_EQ(Text(rows[i].at("OBJECTID")), ids[a.Borehole].toStdString());
      EXPECT_EQ(rows[i].at("SMPNAME"), a.Samples[i].at("SMPNAME"));
      EXPECT_GT(rows[i].at("SMPID").get<int>(), 0);
    }
  }
  const auto again = Post(set + ids[1], body({sulphate}));
  EXPECT_EQ(again.first, QStringLiteral("400")) << again.second.toStdString();
  EXPECT_TRUE(again.second.contains("the object has a sample W3 of WAS already")) << again.second.toStdString();
  EXPECT_EQ(storedTypes(ids[2]), std::vector<std::string>{"WAS"});
  const auto b1 = stored(ids[0]);
  ASSERT_EQ(b1.size(), 2u);
  // The sample's name and date read back in one form and type on every database.
  for (const auto& r : b1) EXPECT_EQ(r.at("SMPDATE"), "2026-05-04");
  const json samples = Parse(Get(QStringLiteral("/GetData?") + query + ids[0]).second);
  std::map<std::string, std::string> typed;
  for (const auto& f : samples["Fields"])
    typed[f["Name"].get<std::string>()] = f["Type"].get<std::string>() + " " + std::to_string(f["Size"].get<int>());
  EXPECT_EQ(typed["SMPNAME"], "WideString 40");
  EXPECT_EQ(typed["SMPDATE"], "Date 0");
  std::map<std::string, double> calciumBySample;
  for (const auto& r : b1) calciumBySample[Text(r.at("SMPNAME"))] = r.at("CA").is_number() ? r.at("CA").get<double>() : 0;
  EXPECT_EQ(calciumBySample, (std::map<std::string, double>{{"W1", 80}, {"W2", 20}}));
  EXPECT_EQ(stored(ids[1]).size(), 1u);

  const QString all = QStringLiteral("LAYOUT=Piper&ObjectID1=%1&ObjectID2=%2&ObjectID3=%3").arg(ids[0], ids[1], ids[2]);
  const QImage filled = PngOf(all), empty = PngOf(QStringLiteral("LAYOUT=Piper"));
  ASSERT_FALSE(filled.isNull());
  ASSERT_FALSE(empty.isNull());
  EXPECT_NE(filled, empty);
  EXPECT_TRUE(MatchesReference(filled, "default_layout_piper", 0.002, 16));
  // Each point where its shares put it: in the cation triangle (Ca+Fe at the left, Na+K at the
  // right, Mg at the top) and the anion triangle (HCO3 at the left, Cl at the right, SO4 at the
  // top), whose base lines the template draws on the empty page.
  const auto base = [&](bool ARightHalf) {
    const qint32 from = ARightHalf ? empty.width() / 2 : 0, to = from + empty.width() / 2;
    const auto neutralDark = [&](qint32 x, qint32 y) {
      const QColor c = empty.pixelColor(x, y);
      return std::max({c.red(), c.green(), c.blue()}) < 100;
    };
    for (qint32 y = empty.height() - 1; y >= 0; --y) {
      std::vector<qint32> xs;
      for (qint32 x = from; x < to; ++x)
        if (neutralDark(x, y)) xs.push_back(x);
      if (xs.size() > size_t(0.6 * (to - from))) return std::tuple{xs.front(), xs.back(), y};
    }
    return std::tuple{0, 0, 0};
  };
  const struct {
    const char* Sample;
    bool Anions;
    double Left, Right, Top;  // mg/l of the corners' ions
    QRgb Colour;
  } points[] = {
      {"W1 cations", false, 80, 8 + 2, 12, qRgb(192, 0, 0)},     {"W2 anions", true, 120, 300, 60, qRgb(192, 0, 0)},
      {"W3 cations", false, 150, 20 + 4, 45, qRgb(0, 160, 0)},   {"W3 anions", true, 180, 17, 420, qRgb(0, 160, 0)},
      {"W4 anions", true, 400, 20, 15, qRgb(0, 0, 192)},
  };
  for (const auto& p : points) {
    const auto [left, right, y0] = base(p.Anions);
    ASSERT_GT(right - left, 100) << p.Sample << ": no base line of the triangle";
    // Shares of the milliequivalents; Na+K counted as sodium, for K adds less than a percent.
    const double left_ = p.Left / (p.Anions ? 61.02 : 20.04), right_ = p.Right / (p.Anions ? 35.45 : 22.99),
                 top = p.Top / (p.Anions ? 48.03 : 12.153);
    const double sum = left_ + right_ + top, width = right - left;
    const double x = left + (right_ / sum + top / sum / 2) * width, y = y0 - top / sum * width * std::sqrt(3.0) / 2;
    bool found = false;
    for (qint32 dy = -4; dy <= 4 && !found; ++dy)
      for (qint32 dx = -4; dx <= 4 && !found; ++dx) {
        const QColor c = filled.pixelColor(qRound(x) + dx, qRound(y) + dy), want(p.Colour);
        found = std::abs(c.red() - want.red()) < 40 && std::abs(c.green() - want.green()) < 40 &&
                std::abs(c.blue() - want.blue()) < 40;
      }
    EXPECT_TRUE(found) << p.Sample << " not drawn at " << x << ", " << y;
  }

  const QImage filledPdf = PdfPageOf(all), emptyPdf = PdfPageOf(QStringLiteral("LAYOUT=Piper"));
  ASSERT_FALSE(filledPdf.isNull()) << "pdftoppm did not render the answer";
  EXPECT_NE(filledPdf, emptyPdf);
  EXPECT_TRUE(MatchesReference(filledPdf, "default_layout_piper_pdf", 0.03, 48));
}

// Water analyses of two boreholes at several dates, drawn by the default time-line chart:
// one colour per borehole, each curve rising and falling with its contents over the dates.
TEST_F(FirstStepsProgram, WaterAnalysesOverTimeDrawnInTheTimeLineChart) {
  const QStringList ids = StartWithBoreholes("Analyses over time", {"B1", "B2"});
  ASSERT_EQ(ids.size(), 2);
  const QString query = QStringLiteral("RequestData=ObjectData&Measurements=True&DAT_TYPE=WAS&ObjectID=");
  const json analysisTable = RowsTemplate(QStringLiteral("/NewData?") + query + ids[0], "WAS");
  // Each borehole's lowest chloride comes first and its highest sulphate last.
  const struct {
    qint32 Borehole;
    const char* Sample;
    const char* Date;
    double Cl, SO4;
  } samples[] = {{0, "W1", "2026-01-15", 20, 100}, {0, "W2", "2026-04-15", 60, 120}, {0, "W3", "2026-07-15", 40, 90},
                 {0, "W4", "2026-10-15", 80, 140}, {1, "W5", "2026-02-15", 10, 50},  {1, "W6", "2026-08-15", 30, 70}};
  for (qint32 borehole = 0; borehole < 2; ++borehole) {
    std::vector<std::map<std::string, json>> rows;
    for (const auto& s : samples)
      if (s.Borehole == borehole)
        rows.push_back({{"SMPNAME", s.Sample}, {"SMPDATE", s.Date}, {"CL", s.Cl}, {"SO4", s.SO4}});
    const auto written = Post(QStringLiteral("/SetData?") + query + ids[borehole], TableWithRows(analysisTable, rows));
    ASSERT_EQ(written.first, QStringLiteral("200")) << written.second.toStdString();
  }

  const QString both = QStringLiteral("LAYOUT=TimeLine&ObjectID1=%1&ObjectID2=%2").arg(ids[0], ids[1]);
  const QImage filled = PngOf(both), empty = PngOf(QStringLiteral("LAYOUT=TimeLine"));
  ASSERT_FALSE(filled.isNull());
  ASSERT_FALSE(empty.isNull());
  EXPECT_NE(filled, empty);
  EXPECT_TRUE(MatchesReference(filled, "default_layout_time_line", 0.002, 16));
  // The symbols' centres: pixels of the colour whose 5x5 neighbourhood is all of it (a curve
  // is too thin for that), in the chart above the legend.
  const auto centres = [&](const QImage& AImage, QRgb AColour) {
    const auto of = [&](qint32 x, qint32 y) {
      const QColor p = AImage.pixelColor(x, y), want(AColour);
      return std::abs(p.red() - want.red()) < 40 && std::abs(p.green() - want.green()) < 40 &&
             std::abs(p.blue() - want.blue()) < 40;
    };
    std::vector<QPointF> found;
    std::vector<qint32> counts;
    for (qint32 y = 2; y < AImage.height() * 55 / 100; ++y)
      for (qint32 x = 2; x < AImage.width() - 2; ++x) {
        bool inside = true;
        for (qint32 dy = -2; dy <= 2 && inside; ++dy)
          for (qint32 dx = -2; dx <= 2 && inside; ++dx) inside = of(x + dx, y + dy);
        if (!inside) continue;
        size_t i = 0;
        while (i < found.size() && std::hypot(found[i].x() / counts[i] - x, found[i].y() / counts[i] - y) > 6) ++i;
        if (i == found.size()) {
          found.emplace_back(0, 0);
          counts.push_back(0);
        }
        found[i] += QPointF(x, y);
        ++counts[i];
      }
    for (size_t i = 0; i < found.size(); ++i) found[i] /= counts[i];
    return found;
  };
  const QRgb colours[] = {qRgb(192, 0, 0), qRgb(0, 160, 0)};
  EXPECT_TRUE(centres(empty, colours[0]).empty());
  EXPECT_TRUE(centres(empty, colours[1]).empty());
  const auto day = [](const char* ADate) {
    return double(QDate::fromString(QLatin1String(ADate), Qt::ISODate).toJulianDay());
  };
  // The scales from B1's first analysis (left end of the time axis) and its last one (right end).
  const auto red = centres(filled, colours[0]);
  ASSERT_EQ(red.size(), 8u);
  const auto at = [](const std::vector<QPointF>& APoints, double AX, double AY) {
    return std::any_of(APoints.begin(), APoints.end(),
                       [&](const QPointF& p) { return std::abs(p.x() - AX) < 3 && std::abs(p.y() - AY) < 3; });
  };
  const auto byX = [](const QPointF& a, const QPointF& b) { return a.x() < b.x(); };
  const double left = std::min_element(red.begin(), red.end(), byX)->x(),
               right = std::max_element(red.begin(), red.end(), byX)->x();
  const double first = day(samples[0].Date), last = day(samples[3].Date);
  double top = 1e9, bottom = -1;
  for (const auto& p : red)
    if (std::abs(p.x() - left) < 3) top = std::min(top, p.y()), bottom = std::max(bottom, p.y());
  // At the first date sulphate (100) above chloride (20).
  const double perUnit = (bottom - top) / (samples[0].SO4 - samples[0].Cl), zero = bottom + samples[0].Cl * perUnit;
  ASSERT_GT(perUnit, 0.5);
  const auto x = [&](const char* ADate) { return left + (day(ADate) - first) / (last - first) * (right - left); };
  for (const auto& s : samples) {
    const auto& points = s.Borehole == 0 ? red : centres(filled, colours[1]);
    EXPECT_TRUE(at(points, x(s.Date), zero - s.Cl * perUnit)) << s.Sample << " chloride";
    EXPECT_TRUE(at(points, x(s.Date), zero - s.SO4 * perUnit)) << s.Sample << " sulphate";
  }
  EXPECT_EQ(centres(filled, colours[1]).size(), 4u);
  // The scales are the drawing's axes: a content of 0 on the time axis, the first date on the value axis
  // (its longest piece between B1's first two symbols).
  const auto dark = [&](qint32 AX, qint32 AY) {
    const QColor c = filled.pixelColor(AX, AY);
    return std::max({c.red(), c.green(), c.blue()}) < 110;
  };
  const auto darkRun = [&](bool AHorizontal, qint32 AAt) {
    qint32 run = 0, best = 0;
    for (qint32 i = 0; i < (AHorizontal ? filled.width() : filled.height() / 2); ++i) {
      run = (AHorizontal ? dark(i, AAt) : dark(AAt, i)) ? run + 1 : 0;
      best = std::max(best, run);
    }
    return best;
  };
  bool timeAxis = false, valueAxis = false;
  for (qint32 d = -2; d <= 2; ++d) {
    timeAxis = timeAxis || darkRun(true, qRound(zero) + d) > (right - left) * 0.9;
    valueAxis = valueAxis || darkRun(false, qRound(left) + d) > (bottom - top) * 0.8;
  }
  EXPECT_TRUE(timeAxis) << "no time axis at " << zero;
  EXPECT_TRUE(valueAxis) << "no value axis at " << left;

  const QImage filledPdf = PdfPageOf(both), emptyPdf = PdfPageOf(QStringLiteral("LAYOUT=TimeLine"));
  ASSERT_FALSE(filledPdf.isNull()) << "pdftoppm did not render the answer";
  EXPECT_NE(filledPdf, emptyPdf);
  EXPECT_TRUE(MatchesReference(filledPdf, "default_layout_time_line_pdf", 0.03, 48));
}

namespace {

// The red marks of a map picture: each connected run of mark pixels with its size, box
// and centre.
struct TMapMark {
  qint64 Pixels = 0;
  QRect Box;
  QPointF Centre;
};

std::vector<TMapMark> MapMarks(const QImage& AImage) {
  const auto isMark = [&](qint32 AX, qint32 AY) {
    const QRgb c = AImage.pixel(AX, AY);
    return qRed(c) > 180 && qGreen(c) < 90 && qBlue(c) < 90;
  };
  std::vector<TMapMark> marks;
  std::vector<bool> seen(size_t(AImage.width()) * size_t(AImage.height()));
  for (qint32 y = 0; y < AImage.height(); ++y)
    for (qint32 x = 0; x < AImage.width(); ++x) {
      if (seen[size_t(y) * size_t(AImage.width()) + size_t(x)] || !isMark(x, y)) continue;
      TMapMark mark;
      double sx = 0, sy = 0;
      std::vector<QPoint> todo{QPoint(x, y)};
      seen[size_t(y) * size_t(AImage.width()) + size_t(x)] = true;
      while (!todo.empty()) {
        const QPoint p = todo.back();
        todo.pop_back();
        ++mark.Pixels;
        sx += p.x();
        sy += p.y();
        mark.Box = mark.Box.isNull() ? QRect(p, QSize(1, 1)) : mark.Box.united(QRect(p, QSize(1, 1)));
        for (const QPoint d : {QPoint(1, 0), QPoint(-1, 0), QPoint(0, 1), QPoint(0, -1)}) {
          const QPoint q = p + d;
          if (!AImage.valid(q) || seen[size_t(q.y()) * size_t(AImage.width()) + size_t(q.x())] || !isMark(q.x(), q.y())) continue;
          seen[size_t(q.y()) * size_t(AImage.width()) + size_t(q.x())] = true;
          todo.push_back(q);
        }
      }
      mark.Centre = QPointF(sx / double(mark.Pixels), sy / double(mark.Pixels));
      marks.push_back(mark);
    }
  return marks;
}

// The picture of a thumbnail's answer; null unless it is a PNG answered with 200.
QImage ThumbPicture(const QPair<QString, QByteArray>& AAnswer) {
  QImage image;
  if (AAnswer.first != QStringLiteral("200") || !image.loadFromData(AAnswer.second, "PNG")) return QImage();
  return image.convertToFormat(QImage::Format_RGB32);
}

// A mark drawn whole: away from the picture's edge.
bool Whole(const TMapMark& AMark, const QImage& AImage) {
  return AMark.Box.left() > 0 && AMark.Box.top() > 0 && AMark.Box.right() < AImage.width() - 1 &&
         AMark.Box.bottom() < AImage.height() - 1;
}

}  // namespace

// The installation's map "Boreholes" shows the data pool: listed for the portal, its JSON
// export names its one layer, and its preview is drawn from the boreholes the API made,
// each where its coordinates put it, the outermost marks whole.
TEST_F(FirstStepsProgram, TheInstallationsMapShowsThePoolsBoreholes) {
  const std::string project = StartWithProject("Mapped boreholes");
  ASSERT_FALSE(project.empty());
  const struct {
    const char* Name;
    double East, North;
  } boreholes[] = {{"B1", 500100, 5700200}, {"B2", 500400, 5700500}, {"B3", 500250, 5700050}};
  for (const auto& b : boreholes)
    ASSERT_FALSE(NewBorehole(project, {{"NAME", b.Name}, {"SHORTNAME", b.Name}, {"XCOORD", b.East}, {"YCOORD", b.North}}).isEmpty())
        << b.Name;
  const auto maps = Get(QStringLiteral("/api/GetMaps"));
  ASSERT_EQ(maps.first, QStringLiteral("200")) << maps.second.toStdString();
  const auto listed = Rows(Parse(maps.second));
  ASSERT_EQ(listed.size(), 1u) << maps.second.toStdString();
  EXPECT_EQ(Text(listed[0].at("Name")), "Boreholes");
  for (const QString& path : {QStringLiteral("/api/GetMap?MapName=Boreholes"), QStringLiteral("/GetMap?MapName=Boreholes")}) {
    const auto answer = Get(path);
    ASSERT_EQ(answer.first, QStringLiteral("200")) << path.toStdString() << answer.second.toStdString();
    const json exported = Parse(answer.second);
    ASSERT_TRUE(exported.is_object()) << answer.second.toStdString();
    const json& layers = exported["TVClass_VORE_Map"]["VORE_Layers"];
    ASSERT_EQ(layers.size(), 1u) << exported.dump();
    EXPECT_EQ(layers[0]["DisplayName"], "Boreholes");
  }
  // The pool's objects are shown to users who logged in only.
  for (const char* path : {"/api/GetMaps", "/api/GetMap?MapName=Boreholes", "/api/GetMapThumb?MapName=Boreholes"}) {
    const auto anonymous = Curl({Program.Base() + QLatin1String(path)});
    EXPECT_EQ(anonymous.first, QStringLiteral("403")) << path;
    EXPECT_FALSE(anonymous.second.startsWith("\x89PNG")) << path;
    EXPECT_FALSE(anonymous.second.contains("Boreholes")) << path;
  }
  const QImage image = ThumbPicture(Get(QStringLiteral("/api/GetMapThumb?MapName=Boreholes")));
  ASSERT_FALSE(image.isNull()) << ErrorLog().toStdString();
  EXPECT_TRUE(MatchesReference(image, "default_map_boreholes_thumb", 0.01, 24));
  // One whole mark per borehole, all of one size, none touching the edge; the marks'
  // places are the boreholes' at one scale (north up), their extent in the middle.
  const std::vector<TMapMark> marks = MapMarks(image);
  ASSERT_EQ(marks.size(), std::size(boreholes));
  for (const TMapMark& m : marks) {
    EXPECT_TRUE(Whole(m, image)) << m.Box.x() << "," << m.Box.y() << " " << m.Box.width() << "x" << m.Box.height();
    EXPECT_NEAR(double(m.Pixels), double(marks[0].Pixels), 0.15 * double(marks[0].Pixels));
  }
  const auto markOf = [&](double AEast, double ANorth) {
    // The mark of the westernmost borehole B1 and the northernmost B2 fix the scale.
    const TMapMark *west = nullptr, *north = nullptr;
    for (const TMapMark& m : marks) {
      if (!west || m.Centre.x() < west->Centre.x()) west = &m;
      if (!north || m.Centre.y() < north->Centre.y()) north = &m;
    }
    const double scale = (north->Centre.x() - west->Centre.x()) / 300.0;
    return QPointF(west->Centre.x() + (AEast - 500100) * scale, north->Centre.y() + (5700500 - ANorth) * scale);
  };
  for (const auto& b : boreholes) {
    const QPointF expected = markOf(b.East, b.North);
    const bool found = std::any_of(marks.begin(), marks.end(), [&](const TMapMark& m) {
      return std::hypot(m.Centre.x() - expected.x(), m.Centre.y() - expected.y()) < 2;
    });
    EXPECT_TRUE(found) << b.Name << " expected at " << expected.x() << "," << expected.y();
  }
  double left = image.width(), right = 0, top = image.height(), bottom = 0;
  for (const TMapMark& m : marks) {
    left = std::min(left, m.Centre.x());
    right = std::max(right, m.Centre.x());
    top = std::min(top, m.Centre.y());
    bottom = std::max(bottom, m.Centre.y());
  }
  EXPECT_NEAR((left + right) / 2, image.width() / 2.0, 2);
  EXPECT_NEAR((top + bottom) / 2, image.height() / 2.0, 2);
}

// The pool as the guide leaves it, one borehole: its thumbnail shows the mark in the
// middle at a scale that leaves the surroundings, not an empty picture.
TEST_F(FirstStepsProgram, TheMapOfAPoolWithOneBoreholeShowsItsMarkInTheMiddle) {
  const std::string project = StartWithProject("One borehole");
  ASSERT_FALSE(project.empty());
  ASSERT_FALSE(NewBorehole(project, {{"NAME", "B1"}, {"SHORTNAME", "B1"}, {"XCOORD", 500100.5}, {"YCOORD", 5700200.25}}).isEmpty());
  const QImage image = ThumbPicture(Get(QStringLiteral("/api/GetMapThumb?MapName=Boreholes")));
  ASSERT_FALSE(image.isNull()) << ErrorLog().toStdString();
  EXPECT_TRUE(MatchesReference(image, "default_map_one_borehole_thumb", 0.01, 24));
  qint32 nonWhite = 0;
  for (qint32 y = image.height() / 2 - 2; y <= image.height() / 2 + 2; ++y)
    for (qint32 x = image.width() / 2 - 2; x <= image.width() / 2 + 2; ++x) nonWhite += image.pixel(x, y) != qRgb(255, 255, 255);
  EXPECT_EQ(nonWhite, 25) << "the middle of the picture is not the mark";
  const std::vector<TMapMark> marks = MapMarks(image);
  ASSERT_EQ(marks.size(), 1u);
  EXPECT_TRUE(Whole(marks[0], image));
  EXPECT_NEAR(marks[0].Centre.x(), image.width() / 2.0, 1.5);
  EXPECT_NEAR(marks[0].Centre.y(), image.height() / 2.0, 1.5);
  // A mark, not a picture filled by a zoom without end: a small part of the picture.
  EXPECT_LT(marks[0].Pixels, image.width() * image.height() / 50);
}

// Sieve analyses of a borehole's samples from the template the API gives: the passing
// shares posted per sieve come back as the stored analysis of each sample, a refused write
// names every fault and stores nothing.
TEST_F(FirstStepsProgram, GrainSizeAnalysesWrittenFromTheirTemplate) {
  ASSERT_TRUE(Program.Start()) << Program.Output.toStdString();
  Token = Program.Token();
  const std::string project = NewProject("Grain sizes");
  ASSERT_FALSE(project.empty());
  const QString id = NewBorehole(project, {{"NAME", "G1"}, {"SHORTNAME", "G1"}, {"FINDEPTH", 10.0}});
  ASSERT_FALSE(id.isEmpty());
  const json sampleTable = RowsTemplate(QStringLiteral("/NewData?RequestData=ObjectData&Samples=True&ObjectID=") + id,
                                        "BORESMP");
  json samplesPosted = sampleTable;
  samplesPosted["Rows"] = json::array({json::array({1.0, 2.0, "P1", "D"}), json::array({4.0, 5.0, "P2", "C"})});
  const auto sampled = Post(QStringLiteral("/SetData?RequestData=ObjectData&Samples=True&ObjectID=") + id,
                            QByteArray::fromStdString(samplesPosted.dump()));
  ASSERT_EQ(sampled.first, QStringLiteral("200")) << sampled.second.toStdString();
  std::map<std::string, QString> sampleIds;
  for (const auto& r : Rows(Datasets(sampled.second)[0]["Dataset"]))
    sampleIds[Text(r.at("INVNAME"))] = QString::fromStdString(Text(r.at("SAMPLEID")));
  ASSERT_EQ(sampleIds.size(), 2u);

  const QString query = QStringLiteral("RequestData=ObjectData&Grain=True&ObjectID=") + id;
  const json sieveTable = RowsTemplate(QStringLiteral("/NewData?") + query, "G78");
  std::vector<std::string> names;
  for (const auto& f : sieveTable["Fields"]) names.push_back(f["Name"]);
  EXPECT_EQ(names, (std::vector<std::string>{"INVNAME", "DIAMETER", "PASSING"}));
  EXPECT_TRUE(Rows(sieveTable).empty());
  const auto body = [&](const json& ARows) {
    json table = sieveTable;
    table["Rows"] = ARows;
    return QByteArray::fromStdString(table.dump());
  };
  // The stored analyses of a sample, read with the measurement read of the sample's id.
  const auto stored = [&](const std::string& ASample) {
    const auto answer = Get(QStringLiteral("/GetData?RequestData=ObjectData&Measurements=True&DAT_TYPE=G78&ObjectID=") +
                            sampleIds.at(ASample));
    EXPECT_EQ(answer.first, QStringLiteral("200")) << answer.second.toStdString();
    return Rows(Parse(answer.second));
  };
  // The data types a sample has measurements of.
  const auto storedTypes = [&](const std::string& ASample) {
    const auto answer =
        Get(QStringLiteral("/GetData?RequestData=ObjectData&Measurements=True&ObjectID=") + sampleIds.at(ASample));
    EXPECT_EQ(answer.first, QStringLiteral("200")) << answer.second.toStdString();
    std::vector<std::string> types;
    for (const auto& r : Rows(Parse(answer.second))) types.push_back(Text(r.at("DAT_TYPE")));
    return types;
  };
  // A sandy gravel and a silty sand, from the coarsest sieve down (mm, % passing).
  const std::vector<std::pair<double, double>> gravel = {{16, 100}, {8, 90}, {4, 75},    {2, 60},    {1, 45},
                                                         {0.5, 30}, {0.25, 15}, {0.125, 6}, {0.063, 3}};
  const std::vector<std::pair<double, double>> sand = {{2, 100}, {1, 97}, {0.5, 88}, {0.25, 65}, {0.125, 40}, {0.063, 25}};
  const auto sieves = [](const char* ASample, const std::vector<std::pair<double, double>>& ACurve) {
    json rows = json::array();
    for (const auto& [d, p] : ACurve) rows.push_back(json::array({ASample, d, p}));
    return rows;
  };

  const struct {
    const char* Case;
    QByteArray Body;
    std::vector<QString> Reasons;
  } refused[] = {
      {"no rows", body(json::array()), {QStringLiteral("no rows")}},
      {"a sample the borehole does not have", body(sieves("P9", sand)),
       {QStringLiteral("Row 1: INVNAME: the object has no sample P9")}},
      {"one sieve", body(json::array({json::array({"P1", 2.0, 50.0})})),
       {QStringLiteral("Sample P1: a grain curve needs at least two sieves")}},
      {"more passing a finer sieve", body(json::array({json::array({"P1", 2.0, 40.0}), json::array({"P1", 1.0, 55.0})})),
       {QStringLiteral("Sample P1: 55 % pass the sieve 1 mm, more than the 40 % that pass the coarser 2 mm")}},
      {"a sieve twice", body(json::array({json::array({"P1", 2.0, 40.0}), json::array({"P1", 2.0, 40.0})})),
       {QStringLiteral("Sample P1: the sieve 2 mm is posted twice")}},
      {"every fault at once",
       [&] {
         // A size posted as a text is read as the number its column holds.
         json table = json::parse(body(json::array({json::array({"P1", "-1", 50.0}), json::array({"P1", "1", 120.0}),
                                                    json::array({nullptr, "1", 5.0}), json::array({"P2", "fine", 5.0})}))
                                      .toStdString());
         table["Fields"][1]["Type"] = "WideString";
         return QByteArray::fromStdString(table.dump());
       }(),
       {QStringLiteral("Row 1: DIAMETER: '-1' is not a sieve size in mm"),
        QStringLiteral("Row 2: PASSING: '120' is not a percentage from 0 to 100"),
        QStringLiteral("Row 3: INVNAME: the sieve belongs to no sample"),
        QStringLiteral("Row 4: DIAMETER: 'fine' is not a sieve size in mm")}},
      {"a column it does not write",
       [&] {
         json table = json::parse(body(sieves("P1", sand)).toStdString());
         table["Fields"].push_back({{"Name", "MASS"}, {"Type", "Float"}});
         for (auto& row : table["Rows"]) row.push_back(1.0);
         return QByteArray::fromStdString(table.dump());
       }(),
       {QStringLiteral("MASS: not a column of the grain-size analyses that SetData writes")}},
  };
  for (const auto& c : refused) {
    const auto answer = Post(QStringLiteral("/SetData?") + query, c.Body);
    EXPECT_EQ(answer.first, QStringLiteral("400")) << c.Case << ": " << answer.second.toStdString();
    const QString text = QString::fromStdString(Text(Parse(answer.second)["jSONVardokError"]["errormessage"]));
    for (const QString& reason : c.Reasons) EXPECT_TRUE(text.contains(reason)) << c.Case << ": " << text.toStdString();
    EXPECT_TRUE(storedTypes("P1").empty()) << c.Case;
    EXPECT_TRUE(storedTypes("P2").empty()) << c.Case;
  }

  // The rows of both samples mixed and in no order: each sample's sieves are sorted by size.
  json mixed = sieves("P2", sand);
  for (const auto& row : sieves("P1", gravel)) mixed.insert(mixed.begin(), row);
  const auto written = Post(QStringLiteral("/SetData?") + query, body(mixed));
  ASSERT_EQ(written.first, QStringLiteral("200")) << written.second.toStdString() << ErrorLog().toStdString();
  const json answer = Datasets(written.second);
  ASSERT_EQ(answer.size(), 1u);
  EXPECT_EQ(answer[0]["Descriptor"], "G78");
  const auto rows = Rows(answer[0]["Dataset"]);
  ASSERT_EQ(rows.size(), 2u);
  std::map<std::string, int> sieveCounts;
  for (const auto& r : rows) {
    EXPECT_EQ(Text(r.at("OBJECTID")), id.toStdString());
    EXPECT_EQ(QString::fromStdString(Text(r.at("SAMPLEID"))), sampleIds.at(Text(r.at("INVNAME"))));
    EXPECT_GT(r.at("SMPID").get<int>(), 0);
    sieveCounts[Text(r.at("INVNAME"))] = r.at("SIEVES").get<int>();
  }
  EXPECT_EQ(sieveCounts, (std::map<std::string, int>{{"P1", 9}, {"P2", 6}}));

  // What is stored is the analysis itself: its sieves give back the posted shares.
  for (const auto& [sample, curve] : {std::pair{"P1", gravel}, std::pair{"P2", sand}}) {
    const auto records = stored(sample);
    ASSERT_EQ(records.size(), 1u) << sample;
    EXPECT_EQ(Text(records[0].at("SMPNAME")), sample);
    auto grain = TVClass_GrainMain::CreateRoot();
    grain->LoadFromClassXMLString(QString::fromStdString(Text(records[0].at("GRZRESULT"))));
    EXPECT_EQ(grain->GetAnalysisType(), an_Filter) << sample;
    const TVClass_GrainFilters* filters = grain->GetFilterAnalysis()->GetFilterSet()->GetFilters();
    // The pan follows the finest sieve.
    ASSERT_EQ(filters->Count(), qint32(curve.size()) + 1) << sample;
    for (qint32 i = 0; i < qint32(curve.size()); ++i) {
      EXPECT_DOUBLE_EQ(filters->Filter(i)->Diameter(), curve[size_t(i)].first) << sample;
      EXPECT_NEAR(filters->Filter(i)->PassPercent(), curve[size_t(i)].second, 1e-9) << sample << " sieve " << i;
    }
  }
  const auto again = Post(QStringLiteral("/SetData?") + query, body(sieves("P1", sand)));
  EXPECT_EQ(again.first, QStringLiteral("400")) << again.second.toStdString();
  EXPECT_TRUE(again.second.contains("the sample P1 has a grain-size analysis already")) << again.second.toStdString();
  EXPECT_EQ(stored("P1").size(), 1u);
  EXPECT_EQ(storedTypes("P2"), std::vector<std::string>{"G78"});

  // The grain-size chart of the two samples: each curve where its sieves put it on the
  // logarithmic size axis and the passing axis.
  const QString both = QStringLiteral("LAYOUT=GrainSize&ObjectID1=%1&ObjectID2=%2").arg(sampleIds.at("P1"), sampleIds.at("P2"));
  const QImage filled = PngOf(both), empty = PngOf(QStringLiteral("LAYOUT=GrainSize"));
  ASSERT_FALSE(filled.isNull());
  ASSERT_FALSE(empty.isNull());
  EXPECT_NE(filled, empty);
  // The bounds of a curve's colour inside the chart, above the legend.
  const auto bounds = [&](QRgb AColour) {
    const QColor want(AColour);
    const qint32 bottom = filled.height() * 1600 / 2970;
    QRect box;
    for (qint32 y = 0; y < bottom; ++y)
      for (qint32 x = 0; x < filled.width(); ++x) {
        const QColor c = filled.pixelColor(x, y);
        if (std::abs(c.red() - want.red()) < 40 && std::abs(c.green() - want.green()) < 40 &&
            std::abs(c.blue() - want.blue()) < 40)
          box |= QRect(x, y, 1, 1);
      }
    return box;
  };
  const QRect gravelCurve = bounds(qRgb(192, 0, 0)), sandCurve = bounds(qRgb(0, 160, 0));
  ASSERT_TRUE(gravelCurve.isValid()) << "no curve of P1";
  ASSERT_TRUE(sandCurve.isValid()) << "no curve of P2";
  // Both pass everything at the top and start at the finest sieve, 0.063 mm.
  EXPECT_NEAR(gravelCurve.top(), sandCurve.top(), 3);
  EXPECT_NEAR(gravelCurve.left(), sandCurve.left(), 3);
  // The gravel spans 0.063 to 16 mm and 3 to 100 %; the sand ends at 2 mm and 25 %.
  const double decade = (gravelCurve.right() - gravelCurve.left()) / std::log10(16 / 0.063);
  const double percent = (gravelCurve.bottom() - gravelCurve.top()) / 97.0;
  ASSERT_GT(decade, 50);
  EXPECT_NEAR(sandCurve.right() - sandCurve.left(), decade * std::log10(2 / 0.063), 0.04 * decade);
  EXPECT_NEAR(sandCurve.bottom() - sandCurve.top(), percent * 75, 3 * percent);
  EXPECT_TRUE(MatchesReference(filled, "default_layout_grain_size", 0.002, 16));
  const QImage filledPdf = PdfPageOf(both), emptyPdf = PdfPageOf(QStringLiteral("LAYOUT=GrainSize"));
  ASSERT_FALSE(filledPdf.isNull()) << "pdftoppm did not render the answer";
  EXPECT_NE(filledPdf, emptyPdf);
  EXPECT_TRUE(MatchesReference(filledPdf, "default_layout_grain_size_pdf", 0.03, 48));
}

// Real projects post rows with many faults at once, words where numbers go and texts with
// their blanks: every fault of every row is told in one refusal, each with its row and field,
// the kinds of the values included, and a written text reads back as it was sent.
TEST_F(FirstStepsProgram, EveryFaultOfEveryPostedRowIsToldAtOnceAndTextsReadBackAsSent) {
  const std::string project = StartWithProject("Faults");
  ASSERT_FALSE(project.empty());
  const QString id = NewBorehole(project, {{"NAME", "B1"}, {"SHORTNAME", "B1"}, {"FINDEPTH", 10.0}});
  ASSERT_FALSE(id.isEmpty());
  const json general = Datasets(Get(QStringLiteral("/api/NewGeneralData?ObjectType=BORE")).second)[0]["Dataset"];
  const json layers = RowsTemplate(QStringLiteral("/NewData?RequestData=ObjectData&LAYER=True&ObjectID=") + id, "BORELAY");
  const json series = Datasets(Get(QStringLiteral("/NewData?RequestData=ObjectData&Datasequence=True&ObjectID=") + id)
                                   .second)[0]["Dataset"];
  const QString create = QStringLiteral("/SetData?RequestData=ObjectData&General=True&ObjectType=BORE");
  const QString setLayers = QStringLiteral("/SetData?RequestData=ObjectData&LAYER=True&ObjectID=") + id;
  const QString setSeries = QStringLiteral("/SetData?RequestData=ObjectData&Datasequence=True&SNDNAME=P1&ObjectID=") + id;
  const struct {
    const char* Case;
    QString Path;
    QByteArray Body;
    QStringList Reasons;
  } refused[] = {
      {"a general-data row with four faults", create,
       Filled(general, {{"NAME", "B2"}, {"XCOORD", "east"}, {"FINDEPTH", "deep"}, {"DRILLDAT", "2026-13-45"},
                        {"DRILLMTH", "XX"}, {"ProjectGUID", project}}),
       {QStringLiteral("XCOORD: 'east' is not a number"), QStringLiteral("FINDEPTH: 'deep' is not a number"),
        QStringLiteral("DRILLDAT: '2026-13-45' is not a date"), QStringLiteral("DRILLMTH XX: ")}},
      {"true in a number field", create,
       Filled(general, {{"NAME", "B2"}, {"FINDEPTH", true}, {"DRILLMTH", "RC"}, {"ProjectGUID", project}}),
       {QStringLiteral("FINDEPTH: 'true' is not a number")}},
      {"two layers with a fault of kind each", setLayers,
       TableWithRows(layers, {{{"DEPTH", "two"}, {"SOIL", "S"}, {"LAYDESC", "sand"}},
                              {{"DEPTH", true}, {"SOIL", "T"}, {"LAYDESC", 5}}}),
       {QStringLiteral("Row 1: DEPTH: 'two' is not a number"), QStringLiteral("Row 2: DEPTH: 'true' is not a number")}},
      {"a line feed in a sequence value and a depth that is none", setSeries,
       TableWithRows(series, {{{"DEPTH", 1}, {"Value", "1.5"}},
                              {{"DEPTH", 2}, {"Value", "soft\nclay"}},
                              {{"DEPTH", "x"}, {"Value", "2"}}}),
       {QStringLiteral("Row 2: Value: the control character U+000A cannot be stored"),
        QStringLiteral("Row 3: DEPTH: 'x' is not a number")}},
  };
  for (const auto& c : refused) {
    const auto answer = Post(c.Path, c.Body);
    EXPECT_EQ(answer.first, QStringLiteral("400")) << c.Case << ": " << answer.second.toStdString();
    for (const QString& reason : c.Reasons)
      EXPECT_TRUE(ErrorMessageOf(answer.second).contains(reason)) << c.Case << ": " << answer.second.toStdString();
  }
  // Nothing of them was written.
  EXPECT_EQ(ObjectsOf(project).size(), 1u);
  EXPECT_TRUE(Rows(Datasets(Get(QStringLiteral("/api/GetLayerData?ObjectID=") + id).second)[0]["Dataset"]).empty());
  EXPECT_TRUE(SeriesP1(id).empty());

  // Texts as sent: the blanks of a description and of sequence values, a description's line
  // break; a description is as long as its characters, blanks included.
  const QString description = QStringLiteral("sand, \nfine ");
  const auto written = Post(setLayers, TableWithRows(layers, {{{"DEPTH", 2}, {"SOIL", "S"}, {"LAYDESC", " sand "}},
                                                             {{"DEPTH", 4}, {"SOIL", "S"}, {"LAYDESC", description.toStdString()}}}));
  ASSERT_EQ(written.first, QStringLiteral("200")) << written.second.toStdString();
  const auto stored = Rows(Datasets(Get(QStringLiteral("/api/GetLayerData?ObjectID=") + id).second)[0]["Dataset"]);
  ASSERT_EQ(stored.size(), 2u);
  EXPECT_EQ(Text(stored[0].at("LAYDESC")), " sand ");
  EXPECT_EQ(Text(stored[1].at("LAYDESC")), description.toStdString());
  const auto tooLong = Post(setLayers, TableWithRows(layers, {{{"DEPTH", 2}, {"SOIL", "S"},
                                                               {"LAYDESC", std::string(299, 'x') + " "}}}));
  EXPECT_EQ(tooLong.first, QStringLiteral("400")) << tooLong.second.toStdString();
  EXPECT_TRUE(ErrorMessageOf(tooLong.second).contains(QStringLiteral("Row 1: LAYDESC: the text has 300 characters, the field holds 250")))
      << tooLong.second.toStdString();
  const auto sequence = Post(setSeries, TableWithRows(series, {{{"DEPTH", 1}, {"Value", " n.b. "}}, {{"DEPTH", 2}, {"Value", "3"}}}));
  ASSERT_EQ(sequence.first, QStringLiteral("200")) << sequence.second.toStdString();
  EXPECT_EQ(SeriesP1(id), (std::vector<std::string>{"1.0| n.b. ", "2.0|3"}));
}

// The faults of one refusal are told each once, one after the other apart ("; " in the
// answer's one line), by row and then by field in the order the table has them, whichever
// check found them and on every database.
TEST_F(FirstStepsProgram, TheFaultsOfARefusalAreToldOnceEachByRowAndField) {
  const std::string project = StartWithProject("Fault order");
  ASSERT_FALSE(project.empty());
  const QString id = NewBorehole(project, {{"NAME", "B1"}, {"SHORTNAME", "B1"}, {"FINDEPTH", 10.0}});
  ASSERT_FALSE(id.isEmpty());
  const json general = Datasets(Get(QStringLiteral("/api/NewGeneralData?ObjectType=BORE")).second)[0]["Dataset"];
  const json layers = RowsTemplate(QStringLiteral("/NewData?RequestData=ObjectData&LAYER=True&ObjectID=") + id, "BORELAY");
  const QString create = QStringLiteral("/SetData?RequestData=ObjectData&General=True&ObjectType=BORE");
  const QString setLayers = QStringLiteral("/SetData?RequestData=ObjectData&LAYER=True&ObjectID=") + id;
  // The fields in the order the template has them.
  std::vector<std::string> order;
  for (const auto& f : general["Fields"]) order.push_back(f["Name"].get<std::string>());
  const auto before = [&](const char* A, const char* B) {
    return std::find(order.begin(), order.end(), A) < std::find(order.begin(), order.end(), B);
  };
  const struct {
    const char* Case;
    QString Path;
    QByteArray Body;
    // Each fault's start, in the order told.
    std::vector<QString> Faults;
  } refused[] = {
      {"a general-data row with four faults", create,
       Filled(general, {{"NAME", "B2"}, {"XCOORD", "east"}, {"FINDEPTH", "deep"}, {"DRILLDAT", "2026-13-45"},
                        {"DRILLMTH", "XX"}, {"ProjectGUID", project}}),
       {}},
      {"a text in EPSG", create,
       Filled(general, {{"NAME", "B2"}, {"EPSG", "north"}, {"DRILLMTH", "RC"}, {"ProjectGUID", project}}),
       {QStringLiteral("EPSG: 'north' is not a number")}},
      {"layers with faults of several checks", setLayers,
       TableWithRows(layers, {{{"DEPTH", "two"}, {"SOIL", "S"}, {"LAYDESC", "sand"}},
                              {{"DEPTH", 30}, {"SOIL", "S"}, {"LAYDESC", "gravel"}},
                              {{"DEPTH", 40}, {"SOIL", "S"}, {"LAYDESC", std::string(251, 'x')}}}),
       // The depths beyond the end depth are found after every row's values.
       {QStringLiteral("Row 1: DEPTH: 'two' is not a number"), QStringLiteral("Row 2: DEPTH 30.00: "),
        QStringLiteral("Row 3: DEPTH 40.00: "),
        QStringLiteral("Row 3: LAYDESC: the text has 251 characters, the field holds 250")}},
  };
  // The four faults by field, as the template orders them.
  std::vector<std::pair<const char*, QString>> four{{"XCOORD", QStringLiteral("XCOORD: 'east' is not a number")},
                                                    {"FINDEPTH", QStringLiteral("FINDEPTH: 'deep' is not a number")},
                                                    {"DRILLDAT", QStringLiteral("DRILLDAT: '2026-13-45' is not a date")},
                                                    {"DRILLMTH", QStringLiteral("DRILLMTH XX: ")}};
  std::stable_sort(four.begin(), four.end(), [&](const auto& A, const auto& B) { return before(A.first, B.first); });
  for (const auto& c : refused) {
    const auto answer = Post(c.Path, c.Body);
    EXPECT_EQ(answer.first, QStringLiteral("400")) << c.Case << ": " << answer.second.toStdString();
    const QString message = ErrorMessageOf(answer.second);
    std::vector<QString> faults = c.Faults;
    if (faults.empty())
      for (const auto& f : four) faults.push_back(f.second);
    // Each fault found once, after the one before it and apart from it.
    qsizetype at = 0;
    for (size_t i = 0; i < faults.size(); ++i) {
      const qsizetype found = message.indexOf(faults[i], at, Qt::CaseInsensitive);
      EXPECT_GE(found, at) << c.Case << ": " << faults[i].toStdString() << " in " << message.toStdString();
      if (found < 0) break;
      if (i > 0) {
        EXPECT_EQ(message.mid(found - 2, 2), QStringLiteral("; ")) << c.Case << ": " << message.toStdString();
      }
      EXPECT_EQ(message.indexOf(faults[i], found + 1, Qt::CaseInsensitive), -1)
          << c.Case << ": told twice: " << message.toStdString();
      at = found + faults[i].size();
    }
  }
  EXPECT_EQ(ObjectsOf(project).size(), 1u);
  EXPECT_TRUE(Rows(Datasets(Get(QStringLiteral("/api/GetLayerData?ObjectID=") + id).second)[0]["Dataset"]).empty());
}

// Coordinates are checked against their coordinate system: a code no system has and a
// latitude or longitude beyond its range are refused naming the field; a point outside the
// area of use of its system is kept, and the answer says so.
TEST_F(FirstStepsProgram, CoordinatesAreCheckedAgainstTheirSystem) {
  const std::string project = StartWithProject("Coordinates");
  ASSERT_FALSE(project.empty());
  const json general = Datasets(Get(QStringLiteral("/api/NewGeneralData?ObjectType=BORE")).second)[0]["Dataset"];
  const QString create = QStringLiteral("/SetData?RequestData=ObjectData&General=True&ObjectType=BORE");
  const auto borehole = [&](const std::map<std::string, json>& AValues) {
    std::map<std::string, json> values{{"NAME", "B1"}, {"SHORTNAME", "B1"}, {"DRILLMTH", "RC"}, {"ProjectGUID", project}};
    for (const auto& [name, value] : AValues) values[name] = value;
    return Post(create, Filled(general, values));
  };
  const struct {
    const char* Case;
    std::map<std::string, json> Values;
    QString Reason;
  } refused[] = {
      {"an unknown code", {{"EPSG", 99999}, {"XCOORD", 500000}, {"YCOORD", 5700000}},
       QStringLiteral("EPSG 99999: no coordinate system has this code")},
      {"latitude 95", {{"EPSG", 4326}, {"XCOORD", 9}, {"YCOORD", 95}},
       QStringLiteral("YCOORD 95: a latitude of EPSG 4326 lies between -90")},
      {"longitude 200", {{"EPSG", 4326}, {"XCOORD", 200}, {"YCOORD", 50}},
       QStringLiteral("XCOORD 200: a longitude of EPSG 4326 lies between -180")},
  };
  for (const auto& c : refused) {
    const auto answer = borehole(c.Values);
    EXPECT_EQ(answer.first, QStringLiteral("400")) << c.Case << ": " << answer.second.toStdString();
    EXPECT_TRUE(ErrorMessageOf(answer.second).contains(c.Reason))
        << c.Case << ": " << answer.second.toStdString();
  }
  EXPECT_TRUE(ObjectsOf(project).empty());
  // Inside the area of use of UTM zone 32N: no warning; west of it (a zone used past its
  // edge) kept with the warning.
  const auto warningOf = [](const QPair<QString, QByteArray>& AAnswer) {
    const auto rows = Rows(Datasets(AAnswer.second)[0]["Dataset"]);
    return rows.size() == 1 ? QString::fromStdString(Text(rows[0].at("WARNINGS"))) : QStringLiteral("no row");
  };
  const auto inside = borehole({{"EPSG", 25832}, {"XCOORD", 500100}, {"YCOORD", 5700200}});
  ASSERT_EQ(inside.first, QStringLiteral("200")) << inside.second.toStdString();
  EXPECT_EQ(warningOf(inside), QString());
  const auto outside = borehole({{"EPSG", 25832}, {"XCOORD", 100000}, {"YCOORD", 5700000}});
  ASSERT_EQ(outside.first, QStringLiteral("200")) << outside.second.toStdString();
  EXPECT_TRUE(warningOf(outside).contains(
      QStringLiteral("XCOORD 100000, YCOORD 5700000: the point lies outside the area of use of EPSG 25832")))
      << outside.second.toStdString();
  EXPECT_EQ(ObjectsOf(project).size(), 2u);
}

// A value its field cannot hold is refused before the database sees it, on every database
// kind, with the row (where the request has rows), the field and the character or number
// named: a zero character in a text, a number a whole-number field cannot keep. Nothing of
// such a request is written; line feeds and tabs stay in a text.
TEST_F(FirstStepsProgram, UnstorableCharactersAndNumbersAreRefusedBeforeTheDatabase) {
  const std::string project = StartWithProject("Unstorable");
  ASSERT_FALSE(project.empty());
  const QString id = NewBorehole(project, {{"FINDEPTH", 10.0}, {"REMARK", "kept"}});
  ASSERT_FALSE(id.isEmpty());
  const json general = Datasets(Get(QStringLiteral("/api/NewGeneralData?ObjectType=BORE")).second)[0]["Dataset"];
  const json layerTemplate =
      Datasets(Get(QStringLiteral("/NewData?RequestData=ObjectData&LAYER=True&ObjectID=") + id).second)[0]["Dataset"];
  const json projectTemplate = Parse(Get(QStringLiteral("/NewData?RequestData=Project")).second);
  const auto layers = [&](const json& ADescription) {
    json table = layerTemplate;
    table["Rows"] = json::array({json::array({1.5, "S", "BR", "sand"}), json::array({4.0, "T", "GR", ADescription})});
    return QByteArray::fromStdString(table.dump());
  };
  const QString layerPath = QStringLiteral("/SetData?RequestData=ObjectData&LAYER=True&ObjectID=") + id;
  const QString generalPath = QStringLiteral("/SetData?RequestData=ObjectData&General=True&ObjectID=") + id;
  const struct {
    QString Path;
    QByteArray Body;
    std::vector<std::string> Named;
  } refused[] = {
      {generalPath, Filled(general, {{"REMARK", std::string("a\0b", 3)}}), {"REMARK: the control character U+0000"}},
      {layerPath, layers(std::string("cl\0ay", 5)), {"Row 2: ", ": the control character U+0000"}},
      {QStringLiteral("/SetData?RequestData=Project"),
       Filled(projectTemplate, {{"PRJ_NAME", "Whole"}, {"PRJ_USER", "road"}, {"PRJ_OPT", 3000000000.0}}),
       {"PRJ_OPT: 3000000000 is beyond the whole numbers the field holds"}},
      {QStringLiteral("/SetData?RequestData=Project"),
       Filled(projectTemplate, {{"PRJ_NAME", "Whole"}, {"PRJ_USER", "road"}, {"PRJ_OPT", "1,5"}}),
       {"PRJ_OPT: 1.5 is not a whole number"}},
  };
  const auto stored = [&] {
    return std::make_tuple(Get(QStringLiteral("/api/GetGeneralData?ObjectID=") + id).second,
                           Get(QStringLiteral("/api/GetLayerData?ObjectID=") + id).second,
                           Get(QStringLiteral("/api/GetProjects")).second);
  };
  const auto before = stored();
  for (const auto& c : refused) {
    const auto answer = Post(c.Path, c.Body);
    EXPECT_EQ(answer.first, QStringLiteral("400")) << c.Body.toStdString() << answer.second.toStdString();
    for (const std::string& named : c.Named)
      EXPECT_TRUE(answer.second.contains(QByteArray::fromStdString(named))) << named << answer.second.toStdString();
  }
  EXPECT_EQ(stored(), before);

  // A description keeps its line feed and tab; a whole number fits its field.
  const auto written = Post(layerPath, layers("clay\n\tsilty"));
  ASSERT_EQ(written.first, QStringLiteral("200")) << written.second.toStdString();
  const auto read = Rows(Datasets(Get(QStringLiteral("/api/GetLayerData?ObjectID=") + id).second)[0]["Dataset"]);
  ASSERT_EQ(read.size(), 2u);
  bool kept = false;
  for (const auto& [name, value] : read[1]) kept = kept || value == json("clay\n\tsilty");
  EXPECT_TRUE(kept) << json(read[1]).dump();
  EXPECT_EQ(Post(QStringLiteral("/SetData?RequestData=Project"),
                 Filled(projectTemplate, {{"PRJ_NAME", "Whole"}, {"PRJ_USER", "road"}, {"PRJ_OPT", 2147483647}}))
                .first,
            QStringLiteral("200"));
}

namespace {
// The service's memory in KiB: what it holds now (VmRSS) or the most it ever held (VmHWM).
qint64 MemoryKiB(qint64 APid, const char* AField) {
  QFile f(QStringLiteral("/proc/%1/status").arg(APid));
  if (!f.open(QIODevice::ReadOnly)) return -1;
  for (const QByteArray& line : f.readAll().split('\n'))
    if (line.startsWith(AField)) return line.mid(qsizetype(qstrlen(AField))).trimmed().split(' ').first().toLongLong();
  return -1;
}
}  // namespace

// A data sequence whose stored value is a deflate bomb (what another program may have put
// into the database: a few hundred KB that unpack to 196 MB or 979 MB) is refused when it is
// read, with the error that names the cap, and the refusal is logged; the service's memory
// grows by no more than 100 MB meanwhile, its most ever held included.
TEST_F(FirstStepsProgram, AStoredDataSequenceThatUnpacksPastTheCapIsRefused) {
  const std::string project = StartWithProject("Bombs");
  ASSERT_FALSE(project.empty());
  const QString id = NewBorehole(project);
  ASSERT_FALSE(id.isEmpty());
  const auto series = Get(QStringLiteral("/NewData?RequestData=ObjectData&Datasequence=True&ObjectID=") + id);
  ASSERT_EQ(series.first, QStringLiteral("200")) << series.second.toStdString();
  json table = Datasets(series.second)[0]["Dataset"];
  table["Rows"] = json::array({json::array({1.5, 2.25})});
  const auto stored = Post(QStringLiteral("/SetData?RequestData=ObjectData&Datasequence=True&SNDNAME=P1&ObjectID=") + id,
                           QByteArray::fromStdString(table.dump()));
  ASSERT_EQ(stored.first, QStringLiteral("200")) << stored.second.toStdString();
  for (const qint64 unpacked : {qint64(196'000'000), qint64(979'000'000)}) {
    Program.Stop();
    {
      QTemporaryDir config;
      TVClass_Database* db = OpenProgramDatabase(config);
      ASSERT_NE(db, nullptr);
      TVDOBASDatabase* gateway = db->VDODatabase();
      TVardokStream bomb(ZerosArchiveOf(QStringLiteral("SNDDATA"), unpacked));
      ASSERT_LT(bomb.Size(), 1'000'000);
      // The only data sequence of the database.
      gateway->VDO_PutBlobData(db->SQL_GetTableName(QStringLiteral("LOC_BORESNDR")), QStringLiteral("SNDDATA"),
                               QStringLiteral("(SNDID > 0)"), ftBlob, bomb);
      CloseProgramDatabase();
    }
    ASSERT_TRUE(Program.Start()) << Program.Output.toStdString();
    Token = Program.Token();
    // Object ids hold for a run: the borehole's of this one.
    const auto listed = ObjectsOf(project);
    ASSERT_EQ(listed.size(), 1u);
    const qint64 pid = Program.Process.processId();
    const qint64 before = MemoryKiB(pid, "VmRSS:");
    const auto refused = Get(QStringLiteral("/api/GetDatasequenceData?ObjectID=") +
                             QString::fromStdString(Text(listed[0].at("OBJECTID"))));
    EXPECT_NE(refused.first, QStringLiteral("200")) << unpacked;
    EXPECT_TRUE(refused.second.contains("unpack to more than 67108864 bytes")) << refused.second.left(600).toStdString();
    const qint64 peak = MemoryKiB(pid, "VmHWM:");
    EXPECT_LE(peak - before, 100 * 1000) << unpacked << ": " << before << " KiB before, " << peak << " KiB at the most";
    Program.WaitFor("A stored value is refused", 10000);
    EXPECT_TRUE(Program.Output.contains("A stored value is refused")) << Program.Output.right(2000).toStdString();
  }
}
