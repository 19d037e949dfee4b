// The macro language's layer-query variable ("%VLQ...") in a record formula of an object
// inside a configured SQLite database: the database's configuration names the query
// file, the operation kind and the operation id under the parameter's name.

#include <gtest/gtest.h>

#include <QDir>

#include "framework/config/vardok_config.h"
#include "core/user_registry.h"
#include "data/databases/database.h"
#include "data/databases/databases.h"
#include "data/objects/object_fixture.h"
#include "data/objects/vardok_object.h"
#include "data/queries/layer/layer_query.h"
#include "data/queries/layer/layer_query_registry.h"
#include "db_servers/db_server_database.h"
#include "data/queries/layer/range_legend_items.h"
#include "drawing/graphic_sign.h"
#include "model/database/database_settings.h"
#include "model/dictionaries/id_list.h"
#include "model/objecttypes/object_type_definitions.h"
#include "model/grounddescriptions/sep3_fixture.h"
#include "model/tables/calc_formulas.h"
#include "model/tables/field_def.h"
#include "model/tables/record.h"
#include "model/tables/table.h"

namespace {

QString S(const char* t) { return QString::fromUtf8(t); }

// A layer-query object type (its layer table is the one layer queries classify), a
// database "A" whose configuration names the query HEAT.VLQ for "%VLQHEAT", and a
// formula that writes the variable into the layer's HEAT field.
class LayerQueryMacroOnServer : public SEP3Fixture {
 protected:
  // Order matters here: the configuration folder has to exist before the settings file is written
  // into it, and that file has to exist before the database is looked up by its name.
  void SetUp() override {
    SEP3Fixture::SetUp();
    object_test::InitRegistry();
    SetUserRegistryFileName(Folder() + S("registry.ini"));
    CreateVardokConfig(Folder());
    const QString config = VardokConfig->ConfigSystem()->ConfigFolder();
    ASSERT_TRUE(QDir().mkpath(config));
    ASSERT_TRUE(FServer.Prepare());
    auto s = TVClass_DatabaseSettings::CreateRoot();
    s->SetConnectionString(FDC_DataBase, FServer.ConnectionString());
    // The lines are name=value pairs joined with CR LF; the suffixes OPERATION and OPERATIONID
    // after the parameter name give the kind and the id. %VLQLAYER names the same file as %VLQHEAT
    // but kind 0, so an empty OTHER field cannot be blamed on a missing file.
    s->SetCompatibilityString(QStringList({S("%VLQHEAT=") + Folder() + S("HEAT.VLQ"), S("%VLQHEATOPERATION=5"),
                                           S("%VLQHEATOPERATIONID=1"), S("%VLQLAYER=") + Folder() + S("HEAT.VLQ"),
                                           S("%VLQLAYEROPERATION=0")})
                                  .join(S("\r\n")));
    s->SaveSettingsFile(config + S("A.CON"));
    Databases = TVClass_Databases::CreateRoot();
    // The name is given as "a" although the settings were saved as A.CON, so the lookup must match
    // names without regard to case.
    Db = Databases->WebServiceDataBaseNeeded(S("a"), FServer.Env.User, FServer.Env.Password, false);
    ASSERT_NE(Db, nullptr);

    Defs = TVClass_ObjectTypeDefinitions::CreateRoot();
    object_test::AddStructure(Defs.get(), "SEPHEAD", "LOCHEAD", 1, 1u << 0, "SEP", {"LONGNAME:C:60:0"});
    Layers = object_test::AddStructure(Defs.get(), "SEPLAYER", "LOCDEPTN", 2, 1u << 8, "SEP",
                                       {"PETRO:C:40:0", "HEAT:C:20:0", "OTHER:C:20:0"});
    Layers->FieldDefs()->FindFieldDef(S("PETRO"))->SetField_Dic(S("S3PETRO"));
    object_test::AddType(Defs.get(), "ABDBSEP3", {"SEPHEAD", "SEPLAYER"});
    for (const auto& [formula, destination] : {std::pair{"$%VLQHEAT$", "HEAT"}, std::pair{"$%VLQLAYER$", "OTHER"}}) {
      TVClass_CalcFormula* f = Layers->CalcFormulas()->AddFormula();
      f->SetFormula(S(formula));
      f->SetDestination(S(destination));
      f->SetActive(true);
      f->SetOverwrite(true);
    }
    // Record formulas come from the system's definitions.
    FSavedDefinitions = GlobalObjectTypeDefinitions();
    // The global pointer only borrows Defs, which the fixture owns. TearDown has to put the saved
    // pointer back before the fixture's members are destroyed, or it would dangle.
    SetGlobalObjectTypeDefinitions(Defs.get());
    CreateVardokLayerQueries(nullptr);
  }
  // Teardown runs roughly backwards through SetUp. The layer queries go while the configuration
  // still exists, and the database objects go before the database behind them is dropped.
  void TearDown() override {
    FreeVardokLayerQueries();
    SetGlobalObjectTypeDefinitions(FSavedDefinitions);
    Databases.reset();
    FServer.Drop();
    FreeVardokConfig();
    SetUserRegistryFileName(QString());
    SEP3Fixture::TearDown();
  }

  // Gravel layers are worth K + 1 = 3 while the ground-water level is unknown.
  void WriteHeatQuery() {
    auto q = TVClass_SVQ_LayerQuery::CreateRoot();
    q->SetObjectTypeDesc(S("ABDBSEP3"));
    auto* c = q->Definitions()->Clausels()->AddClassToCollection<TVClass_SVQ_Clausel>();
    c->SetClauselName(S("Gravel"));
    c->SetClauselField(S("PETRO"));
    c->ClauselDef()->SetSingleDef(S("G"));
    auto* l = q->Definitions()->Layers()->AddClassToCollection<TVClass_SVQ_Layer>();
    l->SetLayerName(S("Gravel"));
    // "$1:" refers to the clause with id 1, the one added just above; ids count from 1 in the
    // order of adding.
    l->SetLayerDef(S("$1:"));
    l->LayerResult()->SetResultParams(S("K=2"));
    auto* o = q->Execute()->Classifications()->AddClassToCollection<TVClass_SVQ_Operation>();
    o->SetOperationName(S("Classes"));
    o->IDs()->AddID(1);
    auto* g = q->Execute()->Geothermics()->AddClassToCollection<TVClass_SVQ_Geothermic>();
    g->SetGeothermicName(S("Heat"));
    // The basis is the classification with id 1: it decides which class a layer has and so which K
    // the expressions below receive.
    g->SetBasisID(1);
    // With K=2 the three expressions give 2 above the water, 2*2.5 = 5 below it and 2+1 = 3 for an
    // unknown level. The test sets no level, so the third one applies.
    g->SetExpressionWithoutWater(S("$K$"));
    g->SetExpressionWithWater(S("$K$*2.5"));
    g->SetExpressionUnknownWater(S("$K$+1"));
    q->SaveVardokClassToFile(Folder() + S("HEAT.VLQ"));
  }

  // Recalculates the record formulas of the object's tables before reading, so a call sees the
  // query file as it is at that moment. ATable must belong to Object, and ARow counts from 0.
  QString Calculated(TVClass_Table* ATable, qint32 ARow, const char* AField) {
    Object->TABLES_CalculateObjectFormulas(1u << trecfcopt_ObjectTable);
    return ATable->GetRecord(ARow)->GetValue(S(AField));
  }

  // This initializer runs in the fixture's constructor, before SetUp, so Folder() must already be
  // usable once the base class is constructed.
  TDbServerDatabase FServer{S("sqlite"), Folder() + S("a.db")};
  std::unique_ptr<TVClass_Databases> Databases;
  TVClass_Database* Db = nullptr;
  std::unique_ptr<TVClass_ObjectTypeDefinitions> Defs;
  TVClass_ObjectTypeDefinitions* FSavedDefinitions = nullptr;
  TVClass_TableStructure* Layers = nullptr;
  std::unique_ptr<TVClass_VardokObject> Object;
};

}  // namespace

TEST_F(LayerQueryMacroOnServer, AFormulaTakesTheMeanGeothermicValueOfItsLayer) {
  Object = TVClass_VardokObject::Database_Create(Db);
  Object->RUNTIME_Initialisation(S("AB12CD"), 1, Defs.get(), S("ABDBSEP3"));
  ASSERT_EQ(Object->GetParentDatabase(), Db);
  TVClass_Table* t = Object->TABLES_TableNeeded(S("SEPLAYER"));
  // Row 0 is fS down to 2 and belongs to no class; row 1 is G down to 6 and is the one that
  // receives a value.
  for (const auto& [id, bottom, petro] : {std::tuple{0, "2", "fS"}, std::tuple{1, "6", "G"}}) {
    TVClass_Record* r = t->AppendObjectRecord();
    r->SetValue(S("LAYERID"), QString::number(id));
    r->SetValue(S("LAYERCNTR"), S("0"));
    r->SetValue(S("DEPTHTO"), S(bottom));
    r->SetValue(S("PETRO"), S(petro));
  }

  // No query file yet: the variable stays unresolved and the formula writes nothing.
  EXPECT_EQ(Calculated(t, 1, "HEAT"), QString());

  // The file appears only after a calculation has already failed to find it, so the next result
  // also shows that a failed load is not remembered.
  WriteHeatQuery();
  EXPECT_EQ(Calculated(t, 1, "HEAT"), S("3"));
  EXPECT_EQ(Calculated(t, 0, "HEAT"), QString()) << "a layer of no class has no value";
  EXPECT_EQ(Calculated(t, 1, "OTHER"), QString()) << "an operation kind other than 5 gives nothing";
}
