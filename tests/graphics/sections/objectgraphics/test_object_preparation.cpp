// Preparing stored boreholes for graphics: what the objects cache adds to an object it
// loads for a graphic (project fields and the project table), and the layer signs the
// default library's soils give in the dictionary's default standard.

#include <gtest/gtest.h>

#include "data/databases/database.h"
#include "data/databases/database_project.h"
#include "data/databases/project_params.h"
#include "data/objects/persistence/objects_cache.h"
#include "data/objects/vardok_object.h"
#include "model/tables/log_pictures.h"
#include "graphics/sections/objectgraphics/vardok_object_graphics.h"
#include "model/objecttypes/object_type_definitions.h"
#include "model/tables/field_def.h"
#include "model/tables/field_defs.h"
#include "model/tables/record.h"
#include "model/tables/table.h"
#include "model/tables/table_structure.h"
#include "support/borehole_pool.h"

namespace {

class ObjectPreparation : public ::testing::Test {
 protected:
  void SetUp() override {
    Pool.Open();
    ASSERT_NE(Pool.Db, nullptr);
  }
  void TearDown() override { Pool.Close(); }

  // Borehole ANumber as a frame loads it: through the objects cache, for graphic use.
  TVClass_VardokObject* LoadToGraphic(qint32 ANumber) {
    auto params = TVClass_ProjectParams::CreateRoot();
    params->SetPrjID(borehole_pool::kProject);
    // A frame works in an opened project of its database.
    Pool.Db->PROJECT_Needed(borehole_pool::kProject);
    TVClass_LoadedVardokObject* e =
        Cache->LoadVardokObjectToGraphic(nullptr, Pool.Db, params.get(), ANumber, QString());
    return e ? e->LoadedObject : nullptr;
  }

  static qint32 FieldCount(const TVClass_VardokObject* AObject, const QString& AName) {
    const TVClass_FieldDefs* defs = AObject->TABLES_FindGenDataStructure()->FieldDefs();
    qint32 n = 0;
    for (qint32 i = 0; i < defs->Count(); ++i) n += defs->FieldDef(i)->Field_Name() == AName;
    return n;
  }

  borehole_pool::TBoreholePool Pool;
  std::unique_ptr<TVClass_VardokObjectsCache> Cache = TVClass_VardokObjectsCache::CreateLocal();
};

TEST_F(ObjectPreparation, TheCacheAddsTheProjectAsGeneralDataOnceAndAsAProjectTable) {
  TVClass_VardokObject* o = LoadToGraphic(1);
  ASSERT_NE(o, nullptr);
  EXPECT_EQ(o->GENDATA_GetFieldContent(QStringLiteral("%Project_PRJ_ID")), borehole_pool::kProject);
  EXPECT_EQ(o->GENDATA_GetFieldContent(QStringLiteral("%Project_PRJ_NAME")), borehole_pool::kProjectName);
  EXPECT_EQ(o->GENDATA_GetFieldContent(QStringLiteral("%Project_PRJ_USER")), QStringLiteral("me"));
  const TVClass_FieldDef* id = o->TABLES_FindGenDataStructure()->FieldDefs()->FindFieldDef(QStringLiteral("%Project_PRJ_ID"));
  ASSERT_NE(id, nullptr);
  EXPECT_TRUE(id->Field_Long().startsWith(QStringLiteral("Project: "))) << id->Field_Long().toStdString();

  // The project table holds the project's record.
  const TVClass_Table* project = o->TABLES_FindTable(QStringLiteral("PRJMGR"));
  ASSERT_NE(project, nullptr);
  ASSERT_EQ(project->GetRecordCount(), 1);
  EXPECT_EQ(project->GetRecord(0)->GetValue(QStringLiteral("PRJ_NAME")), borehole_pool::kProjectName);

  // The fields belong to this object: the installation's definitions and another
  // object loaded from the database stay without them.
  const std::unique_ptr<TVClass_VardokObject> other = Pool.Load(2);
  for (TV_Vardok* s : {GlobalObjectTypeDefinitions()->FindDefinitionsCoreStructure(QStringLiteral("BOREHEAD")),
                             static_cast<TV_Vardok*>(other->TABLES_FindGenDataStructure())}) {
    const auto* structure = dynamic_cast<const TVClass_TableStructure*>(s);
    ASSERT_NE(structure, nullptr);
    EXPECT_FALSE(structure->FieldDefs()->HasField(QStringLiteral("%Project_PRJ_ID")));
  }

  // A second run adds no second field and overwrites the values.
  o->GENDATA_SetFieldContent(QStringLiteral("%Project_PRJ_NAME"), QStringLiteral("changed"), true, false);
  TVClass_VardokObjectGraphics::CreateLocal()->GENDATA_AddProjectInfo(o, Pool.Db);
  EXPECT_EQ(FieldCount(o, QStringLiteral("%Project_PRJ_NAME")), 1);
  EXPECT_EQ(o->GENDATA_GetFieldContent(QStringLiteral("%Project_PRJ_NAME")), borehole_pool::kProjectName);
}

TEST_F(ObjectPreparation, AnObjectOfAProjectOutsideTheCacheKeepsItsGeneralData) {
  std::unique_ptr<TVClass_VardokObject> o = Pool.Load(2);
  const qint32 before = o->TABLES_FindGenDataStructure()->FieldDefs()->Count();
  // The database's project cache holds only projects that were opened.
  if (TVClass_DatabaseProjectsCache* cache = Pool.Db->DatabaseProjectsCache()) cache->FreeAll();
  TVClass_VardokObjectGraphics::CreateLocal()->GENDATA_AddProjectInfo(o.get(), Pool.Db);
  EXPECT_EQ(o->TABLES_FindGenDataStructure()->FieldDefs()->Count(), before);
}

TEST_F(ObjectPreparation, TheDefaultTranslationTypeFindsTheSoilsOfTheDictionary) {
  std::unique_ptr<TVClass_VardokObject> o = Pool.Load(1);
  const TVClass_Table* layers = o->TABLES_FindTableByType(2);
  ASSERT_NE(layers, nullptr);
  ASSERT_EQ(layers->GetRecordCount(), 3);
  struct {
    qint32 Layer;
    quint16 Sign;
  } const cases[] = {{0, 2}, {1, 6}, {2, 1}};  // sand, clay, gravel
  for (const auto& c : cases)
    for (qint32 trc : {0, 1}) {
      TLayerSign sign;
      TConsistencyRefs consistency{};
      TVClass_VardokObjectGraphics::CreateLocal()->LAYERS_BuildLayerSign(
          o.get(), layers->GetRecord(c.Layer), layers->TableStructure(), trc, trc, 0, dlogst_auto, sign, consistency);
      ASSERT_EQ(sign.MainSignsC, 1) << "layer " << c.Layer << " trc " << trc;
      EXPECT_EQ(sign.MainSigns[0].Index, c.Sign) << "layer " << c.Layer << " trc " << trc;
    }
}

}  // namespace
