// What the dictionary registration and the object-type definitions ask of the
// ground-description model: SEP3 translation and syntax, and the configurations
// of ground-description structures.

#include <gtest/gtest.h>

#include <QFile>

#include "framework/persistent/stream_test_util.h"
#include "framework/persistent/valid_info.h"
#include "model/grounddescriptions/object_type_links.h"
#include "model/grounddescriptions/sep3_tree.h"
#include "model/grounddescriptions/ugl_conf.h"
#include "model/grounddescriptions/ugl_configs.h"
#include "framework/persistent/collection_queries.h"
#include "model/objecttypes/ground_description_links.h"
#include "model/objecttypes/object_type.h"
#include "model/objecttypes/object_type_definitions.h"
#include "model/objecttypes/object_type_dictionaries.h"
#include "model/tables/table_description.h"
#include "model/tables/table_structure.h"
#include "sep3_fixture.h"

namespace {

class ObjectTypeLinks : public SEP3Fixture {
 protected:
  void SetUp() override {
    SEP3Fixture::SetUp();
    InstallGroundDescriptionLinks();
  }
  void TearDown() override {
    GroundDescriptionLinks() = TGroundDescriptionLinks();
    FreeVardokUGLConfigs();
    SEP3Fixture::TearDown();
  }
};

TEST_F(ObjectTypeLinks, SEP3TextsTranslateAndCheckThroughTheCodeTree) {
  TVClass_Dictionary* petro = VardokDictionaryRegistration->GetDictionaryByDescriptor(QStringLiteral("S3PETRO"));
  ASSERT_TRUE(petro);
  petro->Description()->SetOptions(petro->Description()->Options() | (1u << 4));
  const QString text = QStringLiteral("fS,mS(u)  ");
  const QString expected =
      TVardokTreeSEP3::CreateRoot()->Translate(QStringLiteral("S3PETRO"), false, text.trimmed(), 1, DIN, false, false);
  ASSERT_FALSE(expected.isEmpty());
  EXPECT_EQ(VardokDictionaryRegistration->TRANSLATE_Content(text, QStringLiteral("S3PETRO"), 1, 0, 0), expected);
  EXPECT_EQ(VardokDictionaryRegistration->TRANSLATE_Content(text, QStringLiteral("S3PETRO"), 1, 0, 0x1000), QString());

  struct {
    const char* Text;
    qint32 Error;
  } cases[] = {{"fS,mS", 0}, {"fS(u", 2650}, {"fS,", 1853}};
  for (const auto& c : cases) {
    TTV_ValidInfo info;
    info.InFieldDictionary = QStringLiteral("S3PETRO");
    info.InFieldMaxLen = 254;
    EXPECT_EQ(VardokDictionaryRegistration->ValidateDictionary(2, QString::fromLatin1(c.Text), &info), c.Error == 0)
        << c.Text;
    EXPECT_EQ(info.ErrorNumber, c.Error) << c.Text;
  }
}

TEST_F(ObjectTypeLinks, ConfigurationsOfGroundDescriptionStructures) {
  auto conf = TVClass_UGL_Conf::CreateRoot();
  conf->ConfDescriptor = QStringLiteral("BORELAY");
  auto* standard = conf->GetUGL_Conf_Standards()->AddClassToCollection<TVClass_UGL_Conf_Standard>();
  standard->SetStandardID(12);
  standard->SetName(QStringLiteral("SEP"));
  standard->SetClassLanguage(1);
  auto* property = standard->UGL_Conf_Properties()->AddClassToCollection<TVClass_UGL_Conf_Property>();
  property->SetPropertyID(3);
  property->SetDictionary(QStringLiteral("S3PETRO"));
  auto* type = standard->UGL_Conf_DescriptionTypes()->AddClassToCollection<TVClass_UGL_Conf_DescriptionType>();
  type->SetDescriptionTypeName(QStringLiteral("Short"));
  type->SetDescriptionTypeDataSourceMacro(QStringLiteral("SHORT"));
  QFile file(Folder() + QStringLiteral("BORELAY.UGL"));
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.write(StoredBytes(*conf));
  file.close();

  auto defs = TVClass_ObjectTypeDefinitions::CreateRoot();
  TVClass_ObjectType* bore = defs->AddObjectType(QStringLiteral("BORE"));
  auto* layers = dynamic_cast<TVClass_TableStructure*>(defs->AddCoreTableStructure(QStringLiteral("BORELAY")));
  ASSERT_TRUE(layers);
  layers->Description()->SetTab_Type(2);
  layers->Description()->SetTab_Opt(1u << TVClass_TableDescription::optIsClassData);
  bore->AddCoreTableDescriptor(QStringLiteral("BORELAY"));

  defs->GroundDescription_LoadConfigs(Folder());
  ASSERT_TRUE(VardokUGLConfigs && VardokUGLConfigs->FindUGL(QStringLiteral("borelay")));

  // Table lists: the ground-description table followed by its description types.
  TVardokStringList tables;
  defs->AddTableNames(QStringLiteral("BORE"), tables, {2},
                      1u << TVClass_ObjectTypeDefinitions::lbtlo_UGL_AddDescriptionTypes);
  ASSERT_EQ(tables.Count(), 2);
  EXPECT_TRUE(tables.Strings(1).endsWith(QStringLiteral("[BORELAY:SHORT]"))) << tables.Strings(1).toStdString();
  EXPECT_EQ(tables.Objects(1), layers);
  EXPECT_EQ(defs->CountTables(QStringLiteral("BORE"), {2}, 1u << TVClass_ObjectTypeDefinitions::lbtlo_UGL_AddDescriptionTypes),
            2);
  EXPECT_EQ(defs->CountTables(QStringLiteral("BORE"), {2}, 0), 1);

  QStringList dictionaries, configurations;
  BuildDictionaryList(*defs, QStringLiteral("BORE"), false, {}, {}, dictionaries, &configurations, nullptr);
  EXPECT_TRUE(dictionaries.contains(QStringLiteral("S3PETRO"))) << dictionaries.join(u',').toStdString();
  EXPECT_EQ(configurations, QStringList{QStringLiteral("BORELAY")});
  EXPECT_TRUE(IsUGLDictionary(*defs, QStringLiteral("s3petro")));
  EXPECT_FALSE(IsUGLDictionary(*defs, QStringLiteral("NOCOMMA")));

  // A dictionary of the configuration is used by the object type holding its structure.
  TVClass_DictionaryRegistrationItem* item = VardokDictionaryRegistration->AddRegistrationItem(
      QStringLiteral("S3PETRO"), QStringLiteral("Petro"), QString(), 0, 1, QStringLiteral("BORELAY"));
  auto tree = TVClass_VardokTree::CreateLocal();
  DICT_DictionaryUsageTree(*defs, *item, *tree);
  ASSERT_EQ(tree->Items()->Count(), 1);
  TVClass_VardokTreeNode* child = tree->Items()->Node(0)->GetFirstChild();
  ASSERT_TRUE(child);
  EXPECT_TRUE(child->Text().endsWith(QStringLiteral("[BORELAY]"))) << child->Text().toStdString();
  EXPECT_EQ(child->NodeImage(), 521);

  // Layer-query clause fields come from the configuration's layer table.
  QStringList clause;
  SetupSVQClauselFieldNames(*defs, QStringLiteral("BORELAY"), clause);
  EXPECT_FALSE(clause.isEmpty());
  EXPECT_EQ(GetSVQClauselFieldDictionary(*defs, *VardokDictionaryRegistration, QStringLiteral("BORELAY"),
                                         QStringLiteral("NOFIELD")),
            nullptr);
}

}  // namespace
