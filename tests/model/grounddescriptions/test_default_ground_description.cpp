// A fresh installation's system library carries a ground description: its
// configuration loads at start and its SEP3 texts check, translate and describe.

#include <gtest/gtest.h>

#include <QTemporaryDir>

#include "model/dictionaries/dictionary_fixture.h"
#include "model/framework/valid_info.h"
#include "model/grounddescriptions/default_ground_description.h"
#include "model/grounddescriptions/sep3_tree.h"
#include "model/grounddescriptions/ugl_conf.h"
#include "model/grounddescriptions/ugl_configs.h"
#include "model/grounddescriptions/ugl_ground_description.h"
#include "model/grounddescriptions/xslt_transform.h"
#include "model/objecttypes/dictionary_registration.h"
#include "model/objecttypes/object_type_definitions.h"
#include "model/objecttypes/object_type_definitions_file.h"
#include "model/syslib/default_system_library.h"
#include "model/tables/table.h"
#include "model/tables/table_structure.h"

namespace {

class DefaultGroundDescription : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { RegisterDictionaryTestClasses(); }
  void SetUp() override {
    ASSERT_TRUE(FDir.isValid());
    Syslib = FDir.path() + QStringLiteral("/SYSLIB/");
    // The program links every library whole, so the library's own registration runs;
    // a test links only what it names.
    RegisterDefaultSystemLibraryContribution(QStringLiteral("ground descriptions"),
                                             AddGroundDescriptionToDefaultSystemLibrary);
    const QStringList written = WriteDefaultSystemLibrary(Syslib);
    ASSERT_TRUE(written.contains(Syslib + QStringLiteral("BOREUGL.UGL"))) << written.join(u' ').toStdString();
    // What core start does with the files.
    Definitions = LoadObjectTypeDefinitionsFile(Syslib);
    SetGlobalObjectTypeDefinitions(Definitions.get());
    Definitions->CheckObjectTypeStructures();
    CreateVardokDictionaryRegistration(Syslib);
    LoadVardokUGLConfigs(Syslib, GroundDescriptionStructureDescriptors());
  }
  void TearDown() override {
    FreeVardokUGLConfigs();
    FreeVardokDictionaryRegistration();
    SetGlobalObjectTypeDefinitions(nullptr);
    XSLTClearCache();
  }
  QTemporaryDir FDir;
  QString Syslib;
  std::unique_ptr<TVClass_ObjectTypeDefinitions> Definitions;
};

TEST_F(DefaultGroundDescription, AFreshInstallationParsesAndTranslatesALayerDescription) {
  EXPECT_EQ(GroundDescriptionStructureDescriptors(), QStringList({"BOREUGL"}));
  TVClass_UGL_Conf* conf = VardokUGLConfigs->FindUGL(QStringLiteral("BOREUGL"));
  ASSERT_TRUE(conf);
  TVClass_DictionaryRegistrationItem* petro =
      VardokDictionaryRegistration->GetRegistrationItemByDescriptor(QStringLiteral("S3PETRO"));
  ASSERT_TRUE(petro);
  EXPECT_TRUE(petro->IsSEP3());
  for (const char* d : {"S3PETRO", "S3FARBE", "S3SART", "S3WECHS"})
    ASSERT_TRUE(VardokDictionaryRegistration->LoadStreamDictionary(QString::fromLatin1(d))) << d;

  EXPECT_EQ(TranslateSEP3(QStringLiteral("S3PETRO"), false, QStringLiteral("fS-mS(u)"), 0, Klartext, false, true),
            QStringLiteral("fine sand to medium sand (silty)"));
  EXPECT_EQ(TranslateSEP3(QStringLiteral("S3SART"), false, QStringLiteral("lag(dn)"), 0, Klartext, false, true),
            QStringLiteral("thin layer"));
  auto tree = TVardokTreeSEP3::CreateRoot();
  TTV_ValidInfo info;
  EXPECT_FALSE(tree->CheckSyntax(QStringLiteral("S3PETRO"), false, QStringLiteral("G,fS(u,t)"), info));
  EXPECT_EQ(info.ErrorNumber, 0);
  EXPECT_TRUE(tree->CheckSyntax(QStringLiteral("S3PETRO"), false, QStringLiteral("u,G"), info));
  EXPECT_EQ(info.ErrorNumber, 4031);

  // A layer of a borehole in the new table gets its text from the configuration's style sheet.
  auto table = TVClass_Table::CreateRoot();
  table->GetTableStructure()->AssignClass(conf->CreateLayerTableStructure(false).get());
  table->SetTableClassData(TV_Vardok::Create(TVClass_UGL_ObjectGroundDescription::StaticClass()));
  auto* gd = static_cast<TVClass_UGL_ObjectGroundDescription*>(table->GetTableClassData());
  auto* borehole = gd->UGL_Boreholes()->AddClassToCollection<TVClass_UGL_Borehole>();
  ASSERT_TRUE(borehole->UGL_Config_Standard());
  auto* layer = borehole->LayerData()->UGL_Layers()->AddClassToCollection<TVClass_UGL_Layer>();
  layer->SetBottom(2.5);
  TVClass_UGL_GroundType* g = layer->UGL_Description()->MainGroundType();
  g->SetGroundTypeID(1);
  g->PrepareNeededProperties(1, true);
  g->UGL_Properties()->FindProperty(1)->SetPropValue(QStringLiteral("fS(u),G"));
  g->UGL_Properties()->FindProperty(2)->SetPropValue(QStringLiteral("bn"));
  TTV_ValidInfo check;
  EXPECT_TRUE(layer->ClassIsValid(layer, &check)) << check.ErrorMessage.toStdString();
  EXPECT_TRUE(g->ClassIsValid(g, &check)) << check.ErrorMessage.toStdString();
  layer->GenerateDescription();
  EXPECT_EQ(layer->Description(), QStringLiteral("fine sand (silty), gravel; brown"));
}

}  // namespace
