#pragma once
// A SQLite data pool of three boreholes of the default library's borehole type, made
// through the object operations of the product: the default system library written
// into the test's folder (its dictionaries, hatches and symbols loaded), the database
// "a" opened as the service opens databases, one project and three saved boreholes.
//
//   B1: sand 0-1.5, clay 1.5-4.0, gravel 4.0-7.0 m; ground water encountered at 2.3 m
//       on 03.02.2021, a filter 5.0-6.5 m and a sample 2.0-2.5 m.
//   B2: made ground 0-2.0, silt 2.0-5.0 m.
//   B3: sand 0-3.0, peat 3.0-3.5, clay 3.5-8.0 m.

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QString>
#include <QTemporaryDir>
#include <functional>
#include <memory>
#include <vector>

#include "framework/config/vardok_config.h"
#include "core/messages.h"
#include "core/user_registry.h"
#include "data/databases/database.h"
#include "data/databases/databases.h"
#include "data/databases/project_params.h"
#include "data/objects/persistence/dbdata_object.h"
#include "data/objects/persistence/object_database.h"
#include "data/objects/vardok_object.h"
#include "drawing/sign_libraries.h"
#include "drawing/symbol_libraries.h"
#include "model/database/database_settings.h"
#include "framework/persistent/class_registry.h"
#include "framework/persistent/message_tables.h"
#include "model/objecttypes/dictionary_registration.h"
#include "model/objecttypes/object_type_definitions.h"
#include "model/objecttypes/table_dictionary_service.h"
#include "model/syslib/default_system_library.h"
#include "model/tables/record.h"
#include "model/tables/table.h"

namespace borehole_pool {

inline const QString kProject = QStringLiteral("BP0001");
inline const QString kProjectName = QStringLiteral("Borehole pool");

struct TLayer {
  double Bottom;
  const char* Soil;
  const char* Colour;
  const char* Description;
};

struct TBorehole {
  const char* Name;
  std::vector<TLayer> Layers;
};

inline const std::vector<TBorehole>& Boreholes() {
  static const std::vector<TBorehole> boreholes = {
      {"B1", {{1.5, "S", "BR", "fine sand"}, {4.0, "T", "GR", "stiff clay"}, {7.0, "G", "GR", "sandy gravel"}}},
      {"B2", {{2.0, "A", "SW", "made ground"}, {5.0, "U", "BR", "clayey silt"}}},
      {"B3", {{3.0, "S", "GE", "medium sand"}, {3.5, "H", "SW", "peat"}, {8.0, "T", "GR", "soft clay"}}}};
  return boreholes;
}

class TBoreholePool {
 public:
  // Everything made in order; a test failure (and nil Db) when the database cannot be had.
  void Open() {
    ASSERT_TRUE(FDir.isValid());
    static const bool registered = [] {
      InitVardokClassRegistry();
      RegisterAllVardokClassTables();
      LoadMessageTables();
      return true;
    }();
    (void)registered;
    CurrentUILanguage = gstr_english;
    SetUserRegistryFileName(FDir.filePath(QStringLiteral("registry.ini")));
    CreateVardokConfig(FDir.path());
    const QString config = VardokConfig->ConfigSystem()->ConfigFolder();
    ASSERT_TRUE(QDir().mkpath(config));
    Syslib = FDir.filePath(QStringLiteral("SYSLIB/"));
    WriteDefaultSystemLibrary(Syslib);
    CreateVardokDictionaryRegistration(Syslib);
    InstallTableDictionaryService();
    CreateSignRegistry(Syslib, QString());
    CreateSymbolRegistry(Syslib);
    Library = std::make_unique<TDefaultSystemLibrary>(BuildDefaultSystemLibrary());
    FSavedDefinitions = GlobalObjectTypeDefinitions();
    SetGlobalObjectTypeDefinitions(Library->ObjectTypeDefinitions.get());
    if (ExtendTypes) ExtendTypes(*Library->ObjectTypeDefinitions);

    QFile file(FDir.filePath(QStringLiteral("a.db")));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();
    auto settings = TVClass_DatabaseSettings::CreateRoot();
    settings->SetConnectionString(FDC_DataBase, QStringLiteral("DriverID=SQLite;Database=") + file.fileName());
    settings->SaveSettingsFile(config + QStringLiteral("A.CON"));
    Db = VardokDatabases()->WebServiceDataBaseNeeded(QStringLiteral("a"), QString(), QString(), false);
    ASSERT_NE(Db, nullptr);
    Objects = std::make_unique<TVardokObjectDatabase>(Db);
    Service = TVClass_DBData_Object::CreateLocal();
    const QString type = QString::fromUtf16(DefaultBoreholeObjectType);
    Objects->OBJECT_PrepareLinkedObjectTypes(type, 0);
    auto params = TVClass_ProjectParams::CreateRoot();
    QString error;
    ASSERT_TRUE(Db->PRJMAN_PrepareProjectParams(*params, kProject, kProjectName, QStringLiteral("me"), {}, {}, {}, {},
                                                {}, {}, {}, {}, error))
        << error.toStdString();
    Db->PROJECT_Create(*params);
    ProjectGUID = Db->PROJECT_ProjectGUID(kProject);
    qint32 number = 0;
    for (const TBorehole& b : Boreholes()) AddBorehole(b, ++number);
  }

  void Close() {
    Service.reset();
    Objects.reset();
    FreeVardokDatabases();
    FreeSymbolRegistry();
    FreeSignRegistry();
    RemoveTableDictionaryService();
    FreeVardokDictionaryRegistration();
    SetGlobalObjectTypeDefinitions(FSavedDefinitions);
    Library.reset();
    FreeVardokConfig();
    SetUserRegistryFileName(QString());
    Db = nullptr;
  }

  // A further borehole of ALayers layers 0.5 m thick, their soils in turn; its number.
  qint32 AddLayeredBorehole(qint32 ALayers) {
    static const char* const kSoils[] = {"S", "T", "G", "U", "A", "H"};
    std::vector<TLayer> layers;
    for (qint32 i = 0; i < ALayers; ++i) layers.push_back({0.5 * (i + 1), kSoils[i % 6], "GR", "layer"});
    return AddDescribedBorehole(layers);
  }

  // A further borehole of these layers; its number.
  qint32 AddDescribedBorehole(const std::vector<TLayer>& ALayers) {
    const qint32 number = qint32(Boreholes().size()) + ++FExtra;
    AddBorehole({"BL", ALayers}, number);
    return number;
  }

  // The saved borehole with the 1-based number gets a location in its general data and
  // its registry row.
  void Locate(qint32 ANumber, double AX, double AY) {
    auto o = Load(ANumber);
    o->GENDATA_SetFieldContent(QStringLiteral("XCOORD"), QString::number(AX, 'f', 4), true, false);
    o->GENDATA_SetFieldContent(QStringLiteral("YCOORD"), QString::number(AY, 'f', 4), true, false);
    Service->OBJECT_LOCREGCmd(*Objects, o.get(), tecmd_update);
    Service->OBJECT_SaveData(*Objects, o.get(), SaveOpt(slo_CalcUpdateFlags));
  }

  // The saved borehole with the 1-based number gets a start height.
  void Elevate(qint32 ANumber, double AZ) {
    auto o = Load(ANumber);
    o->GENDATA_SetFieldContent(QStringLiteral("ZCOORDB"), QString::number(AZ, 'f', 4), true, false);
    Service->OBJECT_LOCREGCmd(*Objects, o.get(), tecmd_update);
    Service->OBJECT_SaveData(*Objects, o.get(), SaveOpt(slo_CalcUpdateFlags));
  }

  // The saved borehole with the 1-based number, loaded back with all its tables.
  std::unique_ptr<TVClass_VardokObject> Load(qint32 ANumber) {
    auto o = TVClass_VardokObject::Database_Create(Db);
    Service->OBJECT_LoadData(*Objects, o.get(), kProject, ANumber);
    return o;
  }

  // Set before Open: further fields, structures or tables of the library's types before
  // the database tables are made from them, and further records of each borehole before
  // it is first saved.
  std::function<void(TVClass_ObjectTypeDefinitions&)> ExtendTypes;
  std::function<void(TVClass_VardokObject&, qint32)> ExtendBorehole;

  TVClass_Database* Db = nullptr;
  std::unique_ptr<TVardokObjectDatabase> Objects;
  std::unique_ptr<TVClass_DBData_Object> Service;
  std::unique_ptr<TDefaultSystemLibrary> Library;
  QString Syslib;
  QString ProjectGUID;

 private:
  static void Row(TVClass_Table* ATable, std::initializer_list<std::pair<const char*, QString>> AValues) {
    TVClass_Record* r = ATable->AppendObjectRecord();
    for (const auto& [name, value] : AValues) r->SetValue(QString::fromLatin1(name), value);
  }

  void AddBorehole(const TBorehole& ABorehole, qint32 ANumber) {
    auto o = TVClass_VardokObject::Database_Create(Db);
    o->RUNTIME_InitialisationNewInProject(ProjectGUID, kProject, ANumber, Objects->ObjectTypeDefinitions(),
                                          QString::fromUtf16(DefaultBoreholeObjectType));
    const QString name = QString::fromLatin1(ABorehole.Name);
    o->GENDATA_SetFieldContent(QStringLiteral("NAME"), name, true, false);
    o->GENDATA_SetLongName(QStringLiteral("Borehole ") + name);
    o->GENDATA_SetFieldContent(QStringLiteral("ZCOORDB"), QStringLiteral("52.4"), true, false);
    o->GENDATA_SetFieldContent(QStringLiteral("FINDEPTH"), QString::number(ABorehole.Layers.back().Bottom), true,
                               false);
    TVClass_Table* layers = o->TABLES_TableNeeded(2);
    for (const TLayer& l : ABorehole.Layers)
      Row(layers, {{"DEPTH", QString::number(l.Bottom)},
                   {"SOIL", QString::fromLatin1(l.Soil)},
                   {"COLOR", QString::fromLatin1(l.Colour)},
                   {"LAYDESC", QString::fromLatin1(l.Description)}});
    if (ANumber == 1) {
      Row(o->TABLES_TableNeeded(16), {{"WDTGW", QStringLiteral("03.02.2021")},
                                      {"WDSTGW", QStringLiteral("2.3")},
                                      {"GWTYPE", QStringLiteral("GW")}});
      TVClass_Table* filters = o->TABLES_TableNeeded(8);
      Row(filters, {{"INVID", o->TABLES_GetNewInvID(filters)}, {"INVZBEG", QStringLiteral("5")},
                    {"INVZEND", QStringLiteral("6.5")}, {"FILKIND", QStringLiteral("screen")}});
      TVClass_Table* samples = o->TABLES_TableNeeded(9);
      Row(samples, {{"INVID", o->TABLES_GetNewInvID(samples)}, {"INVZBEG", QStringLiteral("2")},
                    {"INVZEND", QStringLiteral("2.5")}, {"SMPKIND", QStringLiteral("W")}});
    }
    if (ExtendBorehole) ExtendBorehole(*o, ANumber);
    Service->OBJECT_LOCREGCmd(*Objects, o.get(), tecmd_insert);
    Service->OBJECT_SaveData(*Objects, o.get(), SaveOpt(slo_CalcUpdateFlags));
  }

  QTemporaryDir FDir;
  TVClass_ObjectTypeDefinitions* FSavedDefinitions = nullptr;
  qint32 FExtra = 0;
};

}  // namespace borehole_pool
