// The object preparation for graphics reading the stored data sequences of a
// borehole that was loaded without them, from a database file, and the
// data-sequence element that draws such a sequence from a frame bound to it.

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>
#include <memory>

#include "core/vardok_error.h"
#include "data/databases/database.h"
#include "data/objects/object_fixture.h"
#include "data/objects/persistence/dbdata_object.h"
#include "data/objects/persistence/object_database.h"
#include "data/objects/persistence/objects_cache.h"
#include "data/objects/vardok_object.h"
#include "graphics/logs/elements/data_sequence_settings.h"
#include "graphics/logs/elements/draw_data_sequence.h"
#include "graphics/logs/log_frame.h"
#include "drawing/device_context.h"
#include "drawing/draw_options.h"
#include "drawing/line.h"
#include "drawing/sign_outline.h"
#include "drawing/world_system.h"
#include "graphics/sections/objectgraphics/vardok_object_graphics.h"
#include "model/database/vdo_database.h"
#include "model/dictionaries/unit_system_fixture.h"
#include "model/dictionaries/unit_systems.h"
#include "model/objecttypes/object_type_definitions.h"
#include "model/tables/field_def.h"
#include "model/tables/field_defs.h"
#include "model/tables/parameter_views.h"
#include "model/tables/record.h"
#include "model/tables/table.h"
#include "model/tables/table_structure.h"
#include "support/gui_test_main.h"
#include "support/render_check.h"

namespace {

using S = QString;
const QString kPrj = QStringLiteral("AB12CD");
const QString kCentimetres = QStringLiteral("{0C4D1E1B-0000-4000-8000-00000000CCCC}");

// A database file holding borehole 7 with the probings "CPT" and "FS", saved
// through the object operations; the borehole is read back without its sequences,
// as a graphic that asks for them on demand reads it.
class StoredSequences : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { InitElementTests(); }
  void SetUp() override {
    ASSERT_TRUE(Dir.isValid());
    Defs = object_test::MakeDefinitions();
    // The depth of the value table is metres, centimetres in one unit system.
    auto* values = dynamic_cast<TVClass_TableStructure*>(Defs->FindDefinitionsCoreStructure(S("BORSNDDAT")));
    ASSERT_NE(values, nullptr);
    TVClass_FieldDef* depth = values->FieldDefs()->FieldDef(values->FindFieldIndex(S("DEPTH")));
    depth->SetField_Unit(S("m"));
    auto* view = depth->Field_ParameterViews()->AddClassToCollection<TVClass_ParameterView>();
    view->SetUnitSymbol(S("cm"));
    view->UnitSystems()->AddString(kCentimetres);
    // The first open of an empty file makes the system tables.
    QFile file(Dir.filePath(S("objects.db")));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();
    Database = TVClass_Database::CreateLocal();
    Database->INIT_CreatePhysicalLink(FDC_DataBase, S("OBJ"));
    Database->VDODatabase()->VDO_OpenConnection(S("DriverID=SQLite;Database=") + Dir.filePath(S("objects.db")),
                                                QString(), true);
    ASSERT_TRUE(Database->VDODatabase()->IsOpen());
    Objects = std::make_unique<TVardokObjectDatabase>(Database->VDODatabase(), Defs.get(), Database.get());
    Objects->OBJECT_PrepareLinkedObjectTypes(S("BOR"), 1);
    Service = TVClass_DBData_Object::CreateLocal();
    auto o = TVClass_VardokObject::Database_Create(nullptr);
    o->RUNTIME_InitialisationNewInProject(S("{P}"), kPrj, 7, Objects->ObjectTypeDefinitions(), S("BOR"));
    o->GENDATA_SetLongName(S("Borehole 7"));
    for (const auto& [name, rows] : {std::pair<const char*, std::vector<std::pair<const char*, const char*>>>{
                                         "CPT", {{"1", "10"}, {"2", "20"}, {"4", "40"}}},
                                     {"FS", {{"1.5", "5"}}}}) {
      TVClass_Table* t = o->DATASEQ_CreateNew(S(name));
      for (const auto& [depth, value] : rows) {
        TVClass_Record* r = t->AppendObjectRecord();
        r->SetValue(3, S(depth));
        r->SetValue(4, S(value));
      }
    }
    o->TTABS_UpdateSummaryTable(CatT_DataSequence);
    Service->OBJECT_LOCREGCmd(*Objects, o.get(), tecmd_insert);
    Service->OBJECT_SaveData(*Objects, o.get(), SaveOpt(slo_CalcUpdateFlags));
  }
  void TearDown() override {
    Service.reset();
    Objects.reset();
    Database.reset();
  }

  std::unique_ptr<TVClass_VardokObject> LoadWithoutSequences() {
    auto o = TVClass_VardokObject::Database_Create(nullptr);
    Service->OBJECT_LoadData(*Objects, o.get(), kPrj, 7, {}, MakeTabSet({11}), 0);
    return o;
  }
  static QStringList Rows(const TVClass_Table* ATable) {
    QStringList out;
    for (qint32 i = 0; ATable && i < ATable->GetRecordCount(); ++i)
      out << ATable->GetRecord(i)->GetValue(3) + u'=' + ATable->GetRecord(i)->GetValue(4);
    return out;
  }

  QTemporaryDir Dir;
  std::unique_ptr<TVClass_ObjectTypeDefinitions> Defs;
  std::unique_ptr<TVClass_Database> Database;
  std::unique_ptr<TVardokObjectDatabase> Objects;
  std::unique_ptr<TVClass_DBData_Object> Service;
  std::unique_ptr<TV_Vardok> Graphics = TV_Vardok::CreateLocal(TVClass_VardokObjectGraphics::StaticClass());
  TVClass_VardokObjectGraphics& Preparer() { return static_cast<TVClass_VardokObjectGraphics&>(*Graphics); }
};

TEST_F(StoredSequences, TheSequencesOfAnObjectLoadedWithoutThemAreReadOnceIntoTheirTables) {
  TTestGlobalUnitSystem units;
  CreateVardokUnitSystems(QString());
  VardokUnitSystems->UnitSystems()->AddClassToCollection<TVClass_UnitSystem>()->SetGUID(kCentimetres);
  const S cpt = S("CPT");
  const struct {
    const char* Case;
    const QString* Name;
    QString UnitSystem;
    QStringList Cpt;
  } cases[] = {
      {"all, as stored", nullptr, QString(), {"1=10", "2=20", "4=40"}},
      // The loader reads every sequence of the object at once.
      {"the named one", &cpt, QString(), {"1=10", "2=20", "4=40"}},
      {"in centimetres", nullptr, kCentimetres, {"100=10", "200=20", "400=40"}},
  };
  for (const auto& c : cases) {
    auto o = LoadWithoutSequences();
    ASSERT_FALSE(o->DataSeqDataLoaded) << c.Case;
    EXPECT_TRUE(o->DATASEQ_IsRegistered(S("CPT"))) << c.Case;
    EXPECT_TRUE(Rows(o->DATASEQ_FindTableByName(S("CPT"))).isEmpty()) << c.Case;
    Preparer().DATASEQ_CheckLoadData(o.get(), Database.get(), true, c.UnitSystem, c.Name);
    EXPECT_TRUE(o->DataSeqDataLoaded) << c.Case;
    EXPECT_EQ(Rows(o->DATASEQ_FindTableByName(S("CPT"))), c.Cpt) << c.Case;
    EXPECT_EQ(Rows(o->DATASEQ_FindTableByName(S("FS"))).size(), 1) << c.Case;
    // A second call reads nothing again (and converts nothing twice).
    o->DATASEQ_FindTableByName(S("CPT"))->ClearRecords();
    Preparer().DATASEQ_CheckLoadData(o.get(), Database.get(), true, c.UnitSystem, c.Name);
    EXPECT_EQ(o->DATASEQ_FindTableByName(S("CPT"))->GetRecordCount(), 0) << c.Case;
  }
  // An unknown unit system is refused before anything is read.
  auto o = LoadWithoutSequences();
  EXPECT_THROW(Preparer().DATASEQ_CheckLoadData(o.get(), Database.get(), true, S("{NO-SUCH-SYSTEM}"), nullptr),
               EVardokError);
  EXPECT_FALSE(o->DataSeqDataLoaded);
  // Without object or database nothing happens.
  Preparer().DATASEQ_CheckLoadData(nullptr, Database.get(), true, QString(), nullptr);
  Preparer().DATASEQ_CheckLoadData(o.get(), nullptr, true, QString(), nullptr);
  EXPECT_FALSE(o->DataSeqDataLoaded);
  FreeVardokUnitSystems();
}

// The element in a frame bound to the database reads the sequence its series
// names on its first loading and draws it as a curve.
TEST_F(StoredSequences, TheElementReadsAndDrawsASequenceTheObjectWasLoadedWithout) {
  auto graphic = TVClass_Graphic::CreateRoot();
  auto* frame = AddKind<TLogFrame>(graphic->GetGraphicObjects(), VLOT_SObjectFrame, S("frame"), QRect(0, 0, 2000, 2900));
  std::unique_ptr<TVClass_VardokObject> stored = LoadWithoutSequences();
  auto loaded = TVClass_LoadedVardokObject::CreateRoot();
  loaded->LoadedObject = stored.get();
  loaded->HoldVardokObjectInstance = false;
  frame->Database = Database.get();
  frame->ProjectID = kPrj;
  frame->ObjectIDs = {stored->GetParams()->INVID()};
  frame->Objects = {loaded.get()};
  frame->Scale->SetScale(100);
  frame->Scale->SetAutoScale(false);
  frame->Scale->SetAutoRange(true);
  auto* element = dynamic_cast<TVClass_DrawDataSequence*>(frame->GetGroupObjects()->AddClassToCollection(138));
  element->Basic()->SetLayer(1);
  element->SetElementRectangle(QRect(100, 100, 900, 1400));
  element->IsMaster = true;
  frame->Master = element;
  TVClass_DataSeqSerie* s = element->Series()->Serie(0);
  s->ParamDef()->SetParamName(S("CPT"));
  TVClass_Line* curve = s->Graphic()->Curve()->SignOutLine()->GetOutLine();
  curve->SetColor(0x00C000);
  curve->SetWidth(2);
  // A sequence the object does not register reads nothing.
  s->ParamDef()->SetParamName(S("NONE"));
  element->CreateElementPictures();
  EXPECT_FALSE(stored->DataSeqDataLoaded);
  EXPECT_FALSE(element->HasPict());
  s->ParamDef()->SetParamName(S("CPT"));
  element->CreateElementPictures();
  EXPECT_TRUE(stored->DataSeqDataLoaded);
  ASSERT_EQ(element->PictCount(), 3);
  EXPECT_EQ(element->PictLG(2), 4.0);
  element->CalcDraw();
  ASSERT_TRUE(element->CalcOK) << int(element->CalcError);
  TVImageDeviceContext dc(1100, 1600);
  TVL_DrawOptions o;
  InitDrawOptions(1, o);
  o.OutDest = VLDT_Printer;
  o.ClipRect = RectLTRB(0, 0, 1100, 1600);
  element->DrawToDevice(&dc, nullptr, TWO_System(0, 0, 1100, 1600, 0, 0, 1100, 1600, false, UnFit), o);
  const QImage image = dc.TakeImage();
  const qint32 green = CountGreen(image);
  // 4 m at 1:100 is 400 units of curve, drawn 2 wide.
  EXPECT_GT(green, 400);
  loaded->LoadedObject = nullptr;
}

}  // namespace

int main(int argc, char** argv) { return RunGuiTests(argc, argv); }
