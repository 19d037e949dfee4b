// Dates, text lengths and characters of the default borehole type on a real database,
// written by the data service (general data and layers posted) and by the stored-object
// save: one table of cases, the same answers on every database. The suite runs on SQLite
// and on the PostgreSQL, MariaDB and Firebird test servers, compiled once; each run takes
// its kind from VARDOK_TEST_SERVER.

#include <gtest/gtest.h>

#include <QTemporaryDir>

#include <functional>
#include <memory>

#include <nlohmann/json.hpp>

#include "core/date_format_settings.h"
#include "core/sql_values.h"
#include "core/vardok_error.h"
#include "data/databases/database.h"
#include "data/databases/databases.h"
#include "data/databases/project_params.h"
#include "data/objects/persistence/dbdata_object.h"
#include "data/objects/persistence/object_database.h"
#include "data/objects/vardok_object.h"
#include "db_servers/db_server_database.h"
#include "db_servers/db_server_kind.h"
#include "framework/persistent/string_list.h"
#include "model/objecttypes/dictionary_registration.h"
#include "model/objecttypes/object_type.h"
#include "model/objecttypes/object_type_definitions.h"
#include "model/objecttypes/structure_access.h"
#include "model/syslib/default_system_library.h"
#include "model/tables/field_def.h"
#include "model/tables/field_defs.h"
#include "model/tables/record.h"
#include "model/tables/table.h"
#include "model/tables/table_structure.h"
#include "service/config/server_config.h"
#include "service/data/data_dispatcher.h"
#include "data/objects/object_fixture.h"
#include "data_api_site.h"
#include "dataset_json_rows.h"

void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

namespace {

using nlohmann::json;

const QString kServer = VardokTestServer();
const QString kPrj = QStringLiteral("DV0001");

json Datasets(const QString& answer) { return ContainerDatasets(answer); }

// The size a dataset's JSON gives the field; -1 when it has no such field.
qint64 FieldSize(const json& ADataset, const char* AName) {
  for (const auto& f : ADataset["Fields"])
    if (QString::fromStdString(f["Name"].get<std::string>()).compare(QLatin1String(AName), Qt::CaseInsensitive) == 0)
      return f["Size"].get<qint64>();
  return -1;
}

// The reason a refused write gives, as the data service answers it: an error of ours
// (the answer shows its text), empty when the call raised nothing.
QString Refusal(const std::function<void()>& AWrite) {
  try {
    AWrite();
  } catch (const EVardokError& e) {
    // Message 2000 marks a foreign (driver) error, which a client sees without its reason.
    EXPECT_NE(e.VDError(), 2000) << e.Message().toStdString();
    return e.Message();
  }
  return QString();
}

struct TValueCase {
  const char* Name;
  const char* Field;
  QString Value;
  // What the stored object reads back; empty when the value is refused.
  QString Stored;
  // A part of the refusal's text (after the field's name).
  QString Reason;
  // The configured short date format and its separator; empty for dd.mm.yyyy.
  const char* DateFormat = "";
};

const QString kLong62 = QString(62, u'n');
const QString kHuge = QString(200000, u'r');
const QString kDrops40 = QStringLiteral("\U0001F4A7").repeated(40);

const TValueCase kCases[] = {
    {"record form", "DRILLDAT", "01.12.2026", "01.12.2026", ""},
    {"short day and month", "DRILLDAT", "5.3.2021", "05.03.2021", ""},
    {"ISO date", "DRILLDAT", "2024-03-15", "15.03.2024", ""},
    {"ISO date, blanks around", "DRILLDAT", " 2024-03-15 ", "15.03.2024", ""},
    {"month 13", "DRILLDAT", "2026-13-45", "", "'2026-13-45' is not a date"},
    {"a word", "DRILLDAT", "yesterday", "", "'yesterday' is not a date"},
    {"another order", "DRILLDAT", "12/01/2026", "", "'12/01/2026' is not a date"},
    {"31 February", "DRILLDAT", "31.02.2021", "", "'31.02.2021' is not a date"},
    {"configured format", "DRILLDAT", "2026/12/01", "01.12.2026", "", "yyyy/mm/dd"},
    {"record form beside a configured one", "DRILLDAT", "01.12.2026", "01.12.2026", "", "yyyy/mm/dd"},
    {"other order beside a configured one", "DRILLDAT", "12/01/2026", "", "'12/01/2026' is not a date", "yyyy/mm/dd"},
    {"name at its length", "NAME", QString(40, u'n'), QString(40, u'n'), ""},
    {"name too long", "NAME", kLong62, "", "the text has 62 characters, the field holds 40"},
    // The databases count characters: one beyond the 16-bit range is one of them.
    {"name of characters beyond the 16-bit range at its length", "NAME", kDrops40, kDrops40, ""},
    {"name of characters beyond the 16-bit range too long", "NAME", kDrops40 + QStringLiteral("\U0001F4A7"), "",
     "the text has 41 characters, the field holds 40"},
    {"long name too long", "LONGNAME", QString(255, u'l'), "", "the text has 255 characters, the field holds 254"},
    {"remark too long", "REMARK", QString(251, u'r'), "", "the text has 251 characters, the field holds 250"},
    {"huge remark", "REMARK", kHuge, "", "the text has 200000 characters, the field holds 250"},
    {"characters beyond Latin-1", "REMARK", QStringLiteral("Wert \u00FC \U0001F4A7 \u03A9 \u4E95"),
     QStringLiteral("Wert \u00FC \U0001F4A7 \u03A9 \u4E95"), ""},
};

void PrintTo(const TValueCase& c, std::ostream* os) { *os << c.Name; }

class DataValuesOnServer : public ::testing::TestWithParam<TValueCase> {
 protected:
  static void SetUpTestSuite() { object_test::InitRegistry(); }

  void SetUp() override {
    CurrentUILanguage = gstr_english;
    FSavedDates = *DateFormatSettings();
    TDateFormatSettings dates;
    if (*GetParam().DateFormat) {
      dates.ShortDateFormat = QString::fromLatin1(GetParam().DateFormat);
      dates.DateSeparator = u'/';
    }
    SetDateFormatSettings(dates);
    data_api_site::PrepareConfig(FDir);
    Library = std::make_unique<TDefaultSystemLibrary>(BuildDefaultSystemLibrary());
    SetGlobalObjectTypeDefinitions(Library->ObjectTypeDefinitions.get());
    Db = data_api_site::OpenPool(FServer, *Config, QStringLiteral("VALUES"), {Type()}, kPrj,
                                 QStringLiteral("Values"), ProjectGUID, Objects);
    ASSERT_NE(Db, nullptr);
    Service = TVClass_DBData_Object::CreateLocal();
  }

  void TearDown() override {
    Service.reset();
    Objects.reset();
    FreeVardokDatabases();
    FServer.Drop();
    SetGlobalObjectTypeDefinitions(nullptr);
    Library.reset();
    FreeVardokDictionaryRegistration();
    data_api_site::FinishConfig();
    SetDateFormatSettings(FSavedDates);
  }

  static QString Type() { return QString::fromUtf16(DefaultBoreholeObjectType); }

  std::unique_ptr<data_api_site::TRequest> Request(const QStringList& AFields) {
    return data_api_site::Request(*Config, AFields);
  }
  QString Set(const QStringList& AFields, const QString& ABody) {
    return Dispatcher.SetData(*Request(AFields)->Params, ABody);
  }
  QString New(const QStringList& AFields) { return Dispatcher.NewData(*Request(AFields)->Params); }
  QString IdField(const QString& AInvid) {
    return QStringLiteral("ObjectID=") + THTTP_DataHelper::EncodeObjectID(AInvid, Dispatcher.CurrentCryptKey());
  }

  // The general-data template of the type with one record, as a client posts it: the
  // project, a name and the given values as texts, every other field empty.
  QString GeneralRecord(const std::map<QString, QString>& AValues) {
    const json templ = Datasets(New({"RequestData=ObjectData", "ObjectType=" + Type()}))[0]["Dataset"];
    std::map<QString, json> values{{QStringLiteral("ProjectGUID"), ProjectGUID.toStdString()},
                                   {QStringLiteral("NAME"), "BH01"}};
    for (const auto& [name, value] : AValues) values[name] = value.toStdString();
    return Posted(templ, values);
  }

  // A template dataset with one row of the values by field name (upper case), null elsewhere.
  static QString Posted(json ATemplate, const std::map<QString, json>& AValues) {
    json row = json::array();
    for (const auto& f : ATemplate["Fields"]) {
      const QString name = QString::fromStdString(f["Name"].get<std::string>());
      json value = nullptr;
      for (const auto& [key, v] : AValues)
        if (key.compare(name, Qt::CaseInsensitive) == 0) value = v;
      row.push_back(value);
    }
    ATemplate["Rows"] = json::array({row});
    return QString::fromStdString(ATemplate.dump());
  }

  // A borehole made through the data service; its INVID.
  QString CreateBorehole() {
    const json made = Datasets(Set({"RequestData=ObjectData", "General=True", "ObjectType=" + Type()}, GeneralRecord({})));
    const auto id = made[0]["Dataset"]["Rows"][0][0].get<std::string>();
    return THTTP_DataHelper::DecodeObjectID(QString::fromStdString(id), Dispatcher.CurrentCryptKey());
  }

  std::unique_ptr<TVClass_VardokObject> Load(const QString& AInvid) {
    QString project;
    qint32 number = 0;
    EXPECT_TRUE(SplitObjectKey(AInvid, project, number));
    auto o = TVClass_VardokObject::Database_Create(Db);
    Service->OBJECT_LoadData(*Objects, o.get(), project, number);
    return o;
  }

  QString StoredValue(const QString& AInvid, const QString& AField) {
    return Load(AInvid)->GENDATA_GetFieldContent(AField);
  }

  QTemporaryDir FDir;
  TDbServerDatabase FServer{kServer, FDir.filePath(QStringLiteral("values.db"))};
  TDateFormatSettings FSavedDates;
  std::unique_ptr<TDefaultSystemLibrary> Library;
  std::unique_ptr<TVClass_HTTP_ServerConfig> Config = TVClass_HTTP_ServerConfig::CreateRoot();
  TVClass_Database* Db = nullptr;
  std::unique_ptr<TVardokObjectDatabase> Objects;
  std::unique_ptr<TVClass_DBData_Object> Service;
  QString ProjectGUID;
  THTTP_DataHelper Dispatcher;
};

// Each value the same way on every road: stored in the record form, or refused with the
// field and the reason, the stored object left as it was (a new one not made).
TEST_P(DataValuesOnServer, AValueIsStoredOrRefusedAlikeByTheServiceAndTheObjectSave) {
  const TValueCase& c = GetParam();
  const QString field = QString::fromLatin1(c.Field);
  const QString before = field == u"NAME" ? QStringLiteral("BH01") : QString();
  const auto expect = [&](const char* ARoad, const QString& AReason, const QString& AInvid) {
    SCOPED_TRACE(ARoad);
    if (c.Stored.isEmpty()) {
      EXPECT_TRUE(AReason.contains(field + QStringLiteral(": ") + c.Reason)) << AReason.left(300).toStdString();
      if (!AInvid.isEmpty()) {
        EXPECT_EQ(StoredValue(AInvid, field), before);
      }
    } else {
      EXPECT_EQ(AReason, QString());
      ASSERT_FALSE(AInvid.isEmpty());
      EXPECT_EQ(StoredValue(AInvid, field), c.Stored);
    }
  };

  const QString posted = CreateBorehole();
  ASSERT_FALSE(posted.isEmpty());
  expect("general data posted",
         Refusal([&] {
           Set({"RequestData=ObjectData", "General=True", IdField(posted)}, GeneralRecord({{field, c.Value}}));
         }),
         posted);

  const QString saved = CreateBorehole();
  auto o = Load(saved);
  o->GENDATA_SetFieldContent(field, c.Value, true, false);
  expect("loaded object saved",
         Refusal([&] { Service->OBJECT_SaveData(*Objects, o.get(), SaveOpt(slo_CalcUpdateFlags)); }), saved);

  // A new object: its registry row is written first, so a refusal must come before it.
  auto made = TVClass_VardokObject::Database_Create(Db);
  made->RUNTIME_InitialisationNewInProject(ProjectGUID, kPrj, 90, Objects->ObjectTypeDefinitions(), Type());
  made->GENDATA_SetFieldContent(QStringLiteral("NAME"), QStringLiteral("BH01"), true, false);
  made->GENDATA_SetFieldContent(field, c.Value, true, false);
  const QString newReason = Refusal([&] {
    Service->OBJECT_LOCREGCmd(*Objects, made.get(), tecmd_insert);
    Service->OBJECT_SaveData(*Objects, made.get(), SaveOpt(slo_CalcUpdateFlags));
  });
  const QString invid = made->INVID_GetLocationINVID();
  expect("new object saved", newReason, c.Stored.isEmpty() ? QString() : invid);
  if (c.Stored.isEmpty()) {
    const auto objects = Rows(json::parse(
        Dispatcher.ProduceGetDataResult(*Request({"RequestData=ObjectMeta"})->Params).toStdString()));
    EXPECT_EQ(objects.size(), 2u);
  }
}

INSTANTIATE_TEST_SUITE_P(Values, DataValuesOnServer, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<TValueCase>& AInfo) {
                           return object_test::CaseTestName(AInfo.param.Name);
                         });

class DataTemplatesOnServer : public DataValuesOnServer {};

TEST_P(DataTemplatesOnServer, TemplatesGiveTheLengthsOfTheTextFields) {
  const json general = Datasets(New({"RequestData=ObjectData", "ObjectType=" + Type()}))[0]["Dataset"];
  EXPECT_EQ(FieldSize(general, "NAME"), 40);
  EXPECT_EQ(FieldSize(general, "LONGNAME"), 254);
  EXPECT_EQ(FieldSize(general, "DRILLMTH"), 20);
  EXPECT_EQ(FieldSize(general, "REMARK"), 250);

  const QString invid = CreateBorehole();
  const json layers =
      Datasets(New({"RequestData=ObjectData", "LAYER=True", IdField(invid)}))[0]["Dataset"];
  EXPECT_EQ(FieldSize(layers, "SOIL"), 80);
  EXPECT_EQ(FieldSize(layers, "LAYDESC"), 250);

  // Posted layers keep to the same lengths; nothing of a refused list is written.
  const QString body = Posted(layers, {{QStringLiteral("DEPTH"), 1.5},
                                       {QStringLiteral("SOIL"), "S"},
                                       {QStringLiteral("LAYDESC"), std::string(251, 'd')}});
  const QString reason =
      Refusal([&] { Set({"RequestData=ObjectData", "LAYER=True", IdField(invid)}, body); });
  EXPECT_TRUE(reason.contains(QStringLiteral("LAYDESC: the text has 251 characters, the field holds 250")))
      << reason.left(300).toStdString();
  EXPECT_EQ(Load(invid)->TABLES_TableNeeded(2)->GetRecordCount(), 0);
}

// The same data read back alike on every database: the templates and the read answers
// give each field the same type and length, and a date is a "Date" in one text form.
TEST_P(DataTemplatesOnServer, DatesAndFieldTypesReadBackAlikeOnEveryDatabase) {
  const json made = Datasets(Set({"RequestData=ObjectData", "General=True", "ObjectType=" + Type()},
                                 GeneralRecord({{QStringLiteral("DRILLDAT"), QStringLiteral("01.12.2026")},
                                                {QStringLiteral("FINDEPTH"), QStringLiteral("12")}})));
  const QString invid = THTTP_DataHelper::DecodeObjectID(
      QString::fromStdString(made[0]["Dataset"]["Rows"][0][0].get<std::string>()), Dispatcher.CurrentCryptKey());
  ASSERT_FALSE(invid.isEmpty());
  const QString id = IdField(invid);
  const json waterTemplate = Datasets(New({"RequestData=ObjectData", "GroundWater=True", id}))[0]["Dataset"];
  Set({"RequestData=ObjectData", "GroundWater=True", id},
      Posted(waterTemplate, {{QStringLiteral("WDTGW"), "01.12.2026"},
                             {QStringLiteral("WDSTGW"), 2.5},
                             {QStringLiteral("GWTYPE"), "GW"}}));
  const json layerTemplate = Datasets(New({"RequestData=ObjectData", "LAYER=True", id}))[0]["Dataset"];
  Set({"RequestData=ObjectData", "LAYER=True", id},
      Posted(layerTemplate, {{QStringLiteral("DEPTH"), 1.5}, {QStringLiteral("SOIL"), "S"}}));
  Set({"RequestData=Project"},
      Posted(json::parse(New({"RequestData=Project"}).toStdString()),
             {{QStringLiteral("PRJ_NAME"), "Dated"}, {QStringLiteral("PRJ_DATE"), "2026-12-01"}}));

  const std::map<std::string, json> answers{
      {"general template", Datasets(New({"RequestData=ObjectData", "ObjectType=" + Type()}))[0]["Dataset"]},
      {"layer template", layerTemplate},
      {"water template", waterTemplate},
      {"project template", json::parse(New({"RequestData=Project"}).toStdString())},
      {"general data", Datasets(QString::fromUtf8(Dispatcher.ProduceGetDataResult(
                           *Request({"RequestData=ObjectData", "General=True", id})->Params)))[0]["Dataset"]},
      {"layers", Datasets(QString::fromUtf8(Dispatcher.ProduceGetDataResult(
                     *Request({"RequestData=ObjectData", "LAYER=True", id})->Params)))[0]["Dataset"]},
      {"ground water", Datasets(QString::fromUtf8(Dispatcher.ProduceGetDataResult(
                           *Request({"RequestData=ObjectData", "GroundWater=True", id})->Params)))[0]["Dataset"]},
      {"projects", json::parse(Dispatcher.ProduceGetDataResult(*Request({"RequestData=Projects"})->Params).toStdString())},
  };
  const json none = json();
  const struct {
    const char* Answer;
    const char* Field;
    const char* Type;
    qint64 Size;
    json Value;  // of the answer's rows: the first row's, or the "Dated" project's
  } cases[] = {
      {"general template", "NAME", "WideString", 40, none},
      {"general template", "REMARK", "WideString", 250, none},
      {"general template", "DRILLDAT", "Date", 0, none},
      {"general template", "FINDEPTH", "Float", 0, none},
      {"layer template", "DEPTH", "Float", 0, none},
      {"layer template", "SOIL", "WideString", 80, none},
      {"layer template", "LAYDESC", "WideString", 250, none},
      {"water template", "WDTGW", "Date", 0, none},
      {"water template", "WDSTGW", "Float", 0, none},
      {"water template", "GWTYPE", "WideString", 20, none},
      {"project template", "PRJ_ALIAS", "WideString", 40, none},
      {"project template", "PRJ_DATE", "Date", 0, none},
      {"general data", "NAME", "WideString", 40, "BH01"},
      {"general data", "DRILLDAT", "Date", 0, "2026-12-01"},
      {"general data", "FINDEPTH", "Float", 0, 12.0},
      {"layers", "SOIL", "WideString", 80, "S"},
      {"layers", "DEPTH", "Float", 0, 1.5},
      {"ground water", "WDTGW", "Date", 0, "2026-12-01"},
      {"ground water", "WDSTGW", "Float", 0, 2.5},
      {"ground water", "GWTYPE", "WideString", 20, "GW"},
      {"projects", "PRJ_DATE", "Date", 0, "2026-12-01"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.Answer) + " " + c.Field);
    const json& table = answers.at(c.Answer);
    const json* field = nullptr;
    for (const auto& f : table["Fields"])
      if (f["Name"] == c.Field) field = &f;
    ASSERT_NE(field, nullptr) << table["Fields"].dump();
    EXPECT_EQ((*field)["Type"], c.Type);
    EXPECT_EQ((*field)["Size"], c.Size);
    if (c.Value.is_null()) continue;
    const auto rows = Rows(table);
    ASSERT_FALSE(rows.empty());
    json value = rows.front().at(c.Field);
    for (const auto& r : rows)
      if (r.count("PRJ_NAME") && r.at("PRJ_NAME") == "Dated") value = r.at(c.Field);
    EXPECT_EQ(value, c.Value);
  }
}

// The answers type their fields by the definitions as they are at the answer, also when
// the same structure answered before: a length, a type and a field taken out of the
// layer table's definition show in the next answer, and restored, as at first.
TEST_P(DataTemplatesOnServer, LayerAnswersTypeTheirFieldsByTheDefinitionsAsTheyAreNow) {
  const QString id = IdField(CreateBorehole());
  const json layerTemplate = Datasets(New({"RequestData=ObjectData", "LAYER=True", id}))[0]["Dataset"];
  Set({"RequestData=ObjectData", "LAYER=True", id},
      Posted(layerTemplate, {{QStringLiteral("DEPTH"), 1.5}, {QStringLiteral("SOIL"), "S"},
                             {QStringLiteral("LAYDESC"), "sand"}}));
  const auto field = [&](const char* AName) {
    const json layers = Datasets(QString::fromUtf8(Dispatcher.ProduceGetDataResult(
        *Request({"RequestData=ObjectData", "LAYER=True", id})->Params)))[0]["Dataset"];
    EXPECT_EQ(Rows(layers).size(), 1u);
    for (const auto& f : layers["Fields"])
      if (f["Name"] == AName) return f;
    return json();
  };
  const TVClass_ObjectTypeDefinitions* defs = Db->ObjectTypeDefinitions();
  ASSERT_NE(defs, nullptr);
  auto* structure =
      dynamic_cast<TVClass_TableStructure*>(defs->FindDefinitionsDataStructure(defs->ObjectType_LayerTableDescriptor(Type(), false)));
  ASSERT_NE(structure, nullptr);
  TVClass_FieldDefs* fields = structure->FieldDefs();
  TVClass_FieldDef* soil = fields->FindFieldDef(QStringLiteral("SOIL"));
  ASSERT_NE(soil, nullptr);
  const json first = field("SOIL");
  EXPECT_EQ(first["Type"], "WideString");
  EXPECT_EQ(first["Size"], 80);
  EXPECT_EQ(field("LAYDESC")["Size"], 250);

  soil->SetField_Len(60);
  const json shorter = field("SOIL");
  EXPECT_EQ(shorter["Size"], 60);
  // Without its definition the field is typed as the database reports its column.
  const qint32 soilAt = fields->FindFieldIndex(QStringLiteral("SOIL"));
  fields->AtDelete(soilAt);
  EXPECT_NE(field("SOIL"), shorter);
  fields->AtInsert(soilAt, soil);
  EXPECT_EQ(field("SOIL"), shorter);
  soil->SetFieldTypeType(vardft_Memo);
  EXPECT_EQ(field("SOIL")["Type"], "WideMemo");
  soil->SetFieldTypeType(vardft_Text);
  soil->SetField_Len(80);
  EXPECT_EQ(field("SOIL"), first);

  // A definition replaced by another in its place.
  const qint32 at = fields->FindFieldIndex(QStringLiteral("LAYDESC"));
  ASSERT_GE(at, 0);
  auto* original = dynamic_cast<TVClass_FieldDef*>(fields->At(at));
  ASSERT_NE(original, nullptr);
  fields->AtDelete(at);
  auto* copy = dynamic_cast<TVClass_FieldDef*>(fields->InsertClassCopyToCollection(at, original));
  ASSERT_NE(copy, nullptr);
  copy->SetField_Len(100);
  EXPECT_EQ(field("LAYDESC")["Size"], 100);
  fields->AtFree(at);
  fields->AtInsert(at, original);
  EXPECT_EQ(field("LAYDESC")["Size"], 250);
  EXPECT_EQ(field("SOIL"), first);
}

TEST_P(DataTemplatesOnServer, ProjectsAreWrittenByTheSameRule) {
  const json templ = json::parse(New({"RequestData=Project"}).toStdString());
  EXPECT_EQ(FieldSize(templ, "PRJ_ALIAS"), 40);
  EXPECT_EQ(FieldSize(templ, "PRJ_USER"), 30);
  double december = 0;
  ASSERT_TRUE(TryEncodeDateParts(2026, 12, 1, december));
  const struct {
    const char* Date;
    QString Alias;
    QString Reason;  // empty: the project is made
  } cases[] = {
      {"01.12.2026", QStringLiteral("North"), QString()},
      {"2026-12-01", QStringLiteral("South"), QString()},
      {"yesterday", QStringLiteral("West"), QStringLiteral("PRJ_DATE: 'yesterday' is not a date")},
      {"01.12.2026", QString(41, u'a'), QStringLiteral("PRJ_ALIAS: the text has 41 characters, the field holds 40")},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Date);
    const QString body = Posted(templ, {{QStringLiteral("PRJ_NAME"), "Project"},
                                        {QStringLiteral("PRJ_ALIAS"), c.Alias.toStdString()},
                                        {QStringLiteral("PRJ_DATE"), c.Date}});
    const qsizetype before = Rows(json::parse(
        Dispatcher.ProduceGetDataResult(*Request({"RequestData=Projects"})->Params).toStdString())).size();
    QString guid;
    const QString reason = Refusal([&] {
      guid = QString::fromStdString(
          Datasets(Set({"RequestData=Project"}, body))[0]["Dataset"]["Rows"][0][0].get<std::string>());
    });
    const qsizetype after = Rows(json::parse(
        Dispatcher.ProduceGetDataResult(*Request({"RequestData=Projects"})->Params).toStdString())).size();
    if (c.Reason.isEmpty()) {
      EXPECT_EQ(reason, QString());
      EXPECT_EQ(after, before + 1);
      const TVClass_ProjectParams* made = Db->ProjectList()->FindProjectParamsByGUID(guid);
      ASSERT_NE(made, nullptr);
      EXPECT_EQ(made->PrjCreateDate(), december);
    } else {
      EXPECT_TRUE(reason.contains(c.Reason)) << reason.toStdString();
      EXPECT_EQ(after, before);
    }
  }
}

// The layer table an answer reads is the one the definitions name at the answer, also when
// the same type answered before: the table given another kind, taken out of the type's
// list of tables, or layer versions given to the type (whose layers then stand in a
// versions table it lacks) leave the next answer without these layers; restored, the
// answer is as at first.
TEST_P(DataTemplatesOnServer, LayerAnswersReadTheLayerTableTheDefinitionsNameNow) {
  const QString id = IdField(CreateBorehole());
  const json layerTemplate = Datasets(New({"RequestData=ObjectData", "LAYER=True", id}))[0]["Dataset"];
  Set({"RequestData=ObjectData", "LAYER=True", id},
      Posted(layerTemplate, {{QStringLiteral("DEPTH"), 1.5}, {QStringLiteral("SOIL"), "S"}}));
  const TVClass_ObjectTypeDefinitions* defs = Db->ObjectTypeDefinitions();
  ASSERT_NE(defs, nullptr);
  const QString layerTable = defs->ObjectType_LayerTableDescriptor(Type(), false);
  ASSERT_FALSE(layerTable.isEmpty());
  const auto answer = [&] {
    return Dispatcher.ProduceGetDataResult(*Request({"RequestData=ObjectData", "LAYER=True", id})->Params);
  };
  // The rows of the layer table in the answer; none without it.
  const auto layerRows = [&](const QByteArray& AAnswer) {
    if (AAnswer.isEmpty()) return size_t(0);
    for (const auto& set : Datasets(QString::fromUtf8(AAnswer)))
      if (set["Descriptor"] == layerTable.toStdString()) return Rows(set["Dataset"]).size();
    return size_t(0);
  };
  const QByteArray first = answer();
  ASSERT_EQ(layerRows(first), 1u) << first.toStdString();

  TV_Vardok* structure = defs->FindDefinitionsCoreStructure(layerTable);
  ASSERT_NE(structure, nullptr);
  const qint32 kind = objecttype_structures::Kind(structure);
  objecttype_structures::SetKind(structure, 9);
  EXPECT_EQ(layerRows(answer()), 0u);
  EXPECT_NE(defs->ObjectType_LayerTableDescriptor(Type(), false), layerTable);
  objecttype_structures::SetKind(structure, quint16(kind));
  EXPECT_EQ(answer(), first);

  TVClass_ObjectType* type = defs->FindObjectType(Type());
  ASSERT_NE(type, nullptr);
  TVClass_StringList* names = type->CoreTableNames();
  const qint32 at = names->IndexOfString(layerTable, true);
  ASSERT_GE(at, 0);
  names->DeleteString(layerTable, true);
  EXPECT_EQ(layerRows(answer()), 0u);
  names->AtInsertString(at, layerTable);
  EXPECT_EQ(answer(), first);

  // Layer versions: another of the type's tables of the versions' kind.
  TV_Vardok* other = nullptr;
  for (TV_Vardok* s : defs->ObjectTypeCoreStructures(Type()))
    if (s != structure && objecttype_structures::Kind(s) != 19) other = s;
  ASSERT_NE(other, nullptr);
  const qint32 otherKind = objecttype_structures::Kind(other);
  objecttype_structures::SetKind(other, 19);
  EXPECT_EQ(layerRows(answer()), 0u);
  objecttype_structures::SetKind(other, quint16(otherKind));
  EXPECT_EQ(answer(), first);
}

INSTANTIATE_TEST_SUITE_P(Templates, DataTemplatesOnServer, ::testing::Values(kCases[0]),
                         [](const ::testing::TestParamInfo<TValueCase>&) { return std::string("Default"); });

}  // namespace
