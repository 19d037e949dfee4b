// Field lists and parameter trees of object types, their input masks, merging of
// structures, the GIS layer cache and the comparison records.

#include <gtest/gtest.h>

#include <QFile>

#include "framework/config/main_ini.h"
#include "framework/config/vardok_config.h"
#include "gis/kernel/coordinate_systems.h"
#include "gis/kernel/gis_layer.h"
#include "model/links/object_type_vars.h"
#include "framework/persistent/collection_queries.h"
#include "framework/persistent/node_tree.h"
#include "framework/persistent/string_list.h"
#include "model/objecttypes/dictionary_registration.h"
#include "model/objecttypes/input_mask_registration.h"
#include "model/objecttypes/object_type.h"
#include "model/objecttypes/object_type_compare.h"
#include "model/objecttypes/object_type_definitions.h"
#include "model/tables/field_defs.h"
#include "model/tables/parameter_views.h"
#include "model/tables/calc_formulas.h"
#include "model/tables/table.h"
#include "model/tables/table_collection.h"
#include "model/tables/table_description.h"
#include "model/tables/table_structure.h"
#include "objecttypes_fixture.h"

namespace {

// Decoding as UTF-8 lets the literals hold characters beyond ASCII and still compare equal to the
// model's texts.
QString Q(const char* s) { return QString::fromUtf8(s); }

// Gives each test fresh definitions with one object type, BORE, that has four tables and three
// variables. The expected lists and trees in the tests are exact, so a table, field or variable
// added in SetUp shows up in several of them.
class ObjectTypeParameters : public ObjectTypesTest {
 protected:
  // The order counts: the base fixture provides the folder, the configuration must exist before
  // its system library folder can be set, and FBore must be assigned before AddStructure and
  // AddVar, which both write to it.
  void SetUp() override {
    ObjectTypesTest::SetUp();
    CreateVardokConfig(FDir.path());
    VardokConfig->ConfigSystem()->SetSyslibFolder(Folder());
    FDefs = TVClass_ObjectTypeDefinitions::CreateRoot();
    FBore = FDefs->AddObjectType(Q("BORE"));
    // BORELOC and BOREEXT share kind 1 and the field NAME, so a query over kind 1 meets the same
    // name twice. TOP stands in BORESMP (kind 9) and in BORELAY (kind 2), which lets the mask test
    // compare one field name in tables of different kinds.
    AddStructure("BORELOC", 1, "BOR", {"LOCID", "RECID", "NAME", "DEPTH"});
    AddStructure("BOREEXT", 1, "", {"LOCID", "RECID", "NAME", "OWNER"});
    AddStructure("BORESMP", 9, "GWM", {"LOCID", "RECID", "SMPNAME", "TOP"});
    AddStructure("BORELAY", 2, "", {"LOCID", "RECID", "SOIL", "TOP"});
    // Two variables share type 4 and one has type 12, so asking for types 4 and 12 reaches all
    // three of them, AKTBLATT included.
    AddVar("DEPTHCALC", 4, "1");
    AddVar("AKTBLATT", 4, "1");
    AddVar("LEVEL", 12, "2");
  }
  // Runs against the order of SetUp: what may still use the configuration goes first, the
  // configuration next, the base fixture last. Resetting the registration when a test has not
  // created one does nothing.
  void TearDown() override {
    VardokInputMaskRegistration.reset();
    FDefs.reset();
    FreeVardokConfig();
    ObjectTypesTest::TearDown();
  }

  // Creates the structure in the definitions and then enters its descriptor in BORE. Both steps
  // are needed, since a type refers to its tables by name. Each field is text of width 20 with a
  // long name made from its own: DEPTH becomes "DEPTH long", the text that the trees show.
  TVClass_TableStructure* AddStructure(const char* ADesc, quint16 AKind, const char* AInvType,
                                       std::initializer_list<const char*> AFields) {
    auto* s = dynamic_cast<TVClass_TableStructure*>(FDefs->AddCoreTableStructure(Q(ADesc)));
    s->Description()->SetTab_Type(AKind);
    s->Description()->SetTab_InvestigationType(Q(AInvType));
    s->Description()->DisplayName_LocalizeStrings()->SetupNew(Q(ADesc) + Q(" table"));
    for (const char* f : AFields) s->FieldDefs()->AddTextFieldDef(Q(f), 20, Q(f) + Q(" long"));
    FBore->AddCoreTableDescriptor(Q(ADesc));
    return s;
  }
  // The display name differs from the descriptor, so a tree line shows which of the two is used
  // where: "DEPTHCALC name" is the text and "[%DEPTHCALC]" the parameter.
  void AddVar(const char* ADesc, qint32 AType, const char* AValue) {
    auto* v = FBore->ObjectTypeVars()->AddClassToCollection<TVClass_ObjectTypeVar>();
    v->SetDescriptor(Q(ADesc));
    v->SetDisplayName(Q(ADesc) + Q(" name"));
    v->SetVarType(AType);
    v->SetObjectTypeVarValue(Q(AValue));
  }
  // Depth-first: indentation, text, "#" image.
  static QStringList TreeLines(const TVClass_VardokTree& ATree) {
    QStringList lines;
    // The level turns into two blanks per step, so a child of a root node reads "  LEVEL name
    // [%LEVEL] #110" while the root line starts at the margin. Comparisons have to include those
    // blanks.
    for (TVClass_VardokTreeNode* n = ATree.Items()->GetFirstNode(); n; n = n->GetNext())
      lines.append(QString(n->Level() * 2, u' ') + n->Text() + Q(" #") + QString::number(n->NodeImage()));
    return lines;
  }

  std::unique_ptr<TVClass_ObjectTypeDefinitions> FDefs;
  // Not owned here: the type belongs to FDefs and is gone once FDefs is reset.
  TVClass_ObjectType* FBore = nullptr;
};

TEST_F(ObjectTypeParameters, FieldNamesOfTablesAndOfAnObjectTypeOnce) {
  QStringList names;
  QList<TVClass_FieldDef*> fields;
  // The lbtvo_ constants are bit positions, hence the shift. The last argument skips that many
  // leading fields: 2 drops LOCID and RECID and leaves SMPNAME and TOP. "S" is put before each
  // name with a dot.
  FDefs->GetFieldNamesExt(Q("BORESMP"), names, &fields, 1u << lbtvo_FieldNames, Q("S"), 2);
  EXPECT_EQ(names, (QStringList{Q("S.SMPNAME"), Q("S.TOP")}));
  // An unknown table adds nothing and does not clear the list either, so the two names of the call
  // before remain. The list of field definitions may be null.
  FDefs->GetFieldNamesExt(Q("NOTABLE"), names, nullptr, 1u << lbtvo_FieldNames);
  EXPECT_EQ(names.size(), 2);

  TVardokStringList all;
  // The kind list {1} selects BORELOC with NAME and DEPTH and BOREEXT with NAME and OWNER. Four
  // names after the skipped two of each table collapse to three.
  FDefs->GetFieldNamesExt(Q("BORE"), {1}, all, 1u << lbtvo_FieldNames, 2);
  EXPECT_EQ(all.Lines(), (QStringList{Q("DEPTH"), Q("NAME"), Q("OWNER")})) << "NAME of two tables once, sorted";
  // The field definitions travel with their names through the sorting: index 1 must hold NAME in
  // the lines and in the objects alike.
  EXPECT_EQ(dynamic_cast<TVClass_FieldDef*>(all.Objects(1))->Field_Name(), Q("NAME"));
}

TEST_F(ObjectTypeParameters, TreesOfTablesVariablesAndHeadTables) {
  // Both variable types -1: an empty node of calculated parameters.
  auto empty = TVClass_VardokTree::CreateLocal();
  FDefs->BuildObjectTypeParameters(empty.get(), nullptr, Q("BORE"), QString(), -1, -1, 1u << lbtvo_locvars, QString());
  ASSERT_EQ(empty->Items()->Count(), 1);
  EXPECT_FALSE(empty->Items()->Node(0)->HasChildren());

  auto vars = TVClass_VardokTree::CreateLocal();
  // The two numbers are the variable types wanted. Types 4 and 12 match three variables, AKTBLATT
  // is dropped, and the parent node with the remaining two gives three lines.
  FDefs->BuildObjectTypeParameters(vars.get(), nullptr, Q("BORE"), QString(), 4, 12, 1u << lbtvo_locvars, QString());
  const QStringList lines = TreeLines(*vars);
  ASSERT_EQ(lines.size(), 3) << lines.join(u'\n').toStdString();
  EXPECT_TRUE(lines.at(0).endsWith(Q("[CALCPARS] #46")));
  EXPECT_EQ(lines.at(1), Q("  DEPTHCALC name   [%DEPTHCALC] #110")) << "the page counter is left out";
  EXPECT_EQ(lines.at(2), Q("  LEVEL name   [%LEVEL] #110"));

  // A single table with its fields from the third on and the table's prefix.
  auto single = TVClass_VardokTree::CreateLocal();
  // The prefix goes before the table name and not before the field: "X_" and "BORELOC" and
  // ".DEPTH" make "X_BORELOC.DEPTH".
  FDefs->BuildObjectTypeParameters(single.get(), nullptr, Q("BORE"), Q("BORELOC"), -1, -1,
                                   (1u << lbtvo_addsingletable) | (1u << lbtvo_AppendTabDesc), Q("X_"));
  // mid(1) leaves out the table's own node. BORELOC defines NAME before DEPTH, so the expected
  // order shows that the nodes do not follow the field definitions.
  EXPECT_EQ(TreeLines(*single).mid(1), (QStringList{Q("  DEPTH long   [X_BORELOC.DEPTH] #110"),
                                                     Q("  NAME long   [X_BORELOC.NAME] #110")}));
}

TEST_F(ObjectTypeParameters, InvestigationTypeTreesByRegister) {
  auto none = TVClass_VardokTree::CreateLocal();
  // Nothing in BORE answers to 8. The result is then an empty string and the tree stays without
  // any node, unlike the variables' tree, which keeps its empty parent.
  EXPECT_EQ(FDefs->BuildInvTypeParameters(none.get(), Q("BORE"), 8, 1u << lbtvo_AddInvTables), QString());
  EXPECT_EQ(none->Items()->Count(), 0);

  auto samples = TVClass_VardokTree::CreateLocal();
  // The return value is the investigation type of the table found, here the "GWM" that SetUp gave
  // to BORESMP. The tree is filled in the same call.
  EXPECT_EQ(FDefs->BuildInvTypeParameters(samples.get(), Q("BORE"), 9,
                                          (1u << lbtvo_AddInvTables) | (1u << lbtvo_AddHeadTablesForPRBAndFil)),
            Q("GWM"));
  const QStringList lines = TreeLines(*samples);
  const QString text = lines.join(u'\n');
  // The image number is asked of the structure itself, so this check holds whatever image the
  // structure reports.
  EXPECT_TRUE(lines.first().endsWith(Q("[BORESMP] #") + QString::number(FDefs->FindDefinitionsCoreStructure(Q("BORESMP"))->GetImageIndex())))
      << text.toStdString();
  EXPECT_TRUE(text.contains(Q("[___:%BEG+OFF] #110"))) << "the summary depth of sample tables";
  EXPECT_TRUE(text.contains(Q("[BORELOC] #"))) << "general-data tables";
  EXPECT_TRUE(text.contains(Q("[PRJMGR] #"))) << "the project manager";
  EXPECT_TRUE(text.contains(Q("[LOCREGHD] #34")));
  EXPECT_TRUE(text.contains(Q("[LOCREGHD.OWNER] #110"))) << "summary fields carry LOCREGHD";
  EXPECT_TRUE(text.contains(Q("[PRJMGR.PRJ_ALIAS] #110"))) << "the manager's fields carry its name";

  // With the geotechnical dictionary and dialog the extended project manager is used.
  EXPECT_FALSE(FDefs->HasKRELMEProjectManager());
  // The global registration has to be created before an item can be added to it. The test sets
  // both the dictionary and the dialog option before it asks again, so it does not settle what one
  // of them alone would do.
  CreateVardokDictionaryRegistration(Folder());
  VardokDictionaryRegistration->AddRegistrationItem(Q("G1GEOZON"), Q("Zones"), QString(), 0, 1, QString());
  VardokConfig->ConfigDatabase()->SetGeotechnicalProjectDialog(true);
  EXPECT_TRUE(FDefs->HasKRELMEProjectManager());
  auto heads = TVClass_VardokTree::CreateLocal();
  FDefs->BuildObjectTypeParameters(heads.get(), nullptr, Q("BORE"), QString(), -1, -1, 1u << lbtvo_addallheadtables,
                                   QString());
  EXPECT_TRUE(TreeLines(*heads).join(u'\n').contains(Q("[PRJMGR_KrelmE] #")));
  // TearDown does not free this global, so the test does it; otherwise the registered dictionary
  // would still be there for the tests that follow.
  FreeVardokDictionaryRegistration();
}

TEST_F(ObjectTypeParameters, MasksOfObjectTypesAreCollectedCopiedAndBound) {
  VardokInputMaskRegistration = TVClass_InputMaskRegistration::CreateRoot();
  // Refers to the object held by the global, so it is valid until TearDown resets that.
  TVClass_InputMaskRegistration& reg = *VardokInputMaskRegistration;
  // Enters a mask in three places under one descriptor: as a registration item, in the mask list
  // named by AList, and as a .GBM file in the folder that SetUp made the system library. The
  // descriptors must agree, or the list would name a mask that cannot be loaded.
  auto addMask = [&](const char* ADesc, TVardokMaskType AType, const char* AList, QStringList AFields) {
    auto* item = reg.RegistrationItems()->AddClassToCollection<TVClass_InputMaskRegistrationItem>();
    item->SetDescriptor(Q(ADesc));
    item->DisplayName_LocalizeStrings()->SetString(gstr_english, Q(ADesc) + Q(" name"));
    item->SetMaskType(AType);
    reg.AddToMaskLists(Q(AList), Q(ADesc));
    auto mask = TVClass_Mask::CreateRoot();
    mask->SetDescriptor(Q(ADesc));
    auto* page = mask->MaskPages()->AddClassToCollection<TVClass_MaskPage>();
    for (const QString& f : AFields) {
      auto* edit = page->MaskItems()->AddClassToCollection<TVClass_MaskItem_Edit>();
      edit->SetFieldName(f);
      // TOP alone gets a dictionary validation with the multi input type. This is the value that
      // PrepareMaskDictionaryDisplayType is later expected to carry over to the table field of the
      // same name.
      if (f == u"TOP") {
        edit->SetValidationType(VDictV);
        edit->EditValidDictionary()->SetDictionaryInputType(TVQC_Multi);
      }
    }
    // Saved last, when page and items are complete: the mask object is local to the lambda, and
    // what remains of it is the file.
    mask->SaveVardokClassToFile(Folder() + Q(ADesc) + Q(".GBM"));
  };
  // BORE is an object type, BORESMP and BORELAY are tables of it, and ELSEWHERE is neither.
  // M_OTHER is therefore registered but not needed by the definitions.
  addMask("M_GEN", gmaskt_GeneralData, "BORE", {Q("NAME"), Q("OWNER")});
  addMask("M_SMP", gmaskt_LayerData, "BORESMP", {Q("TOP")});
  addMask("M_LAY", gmaskt_LayerData, "BORELAY", {Q("TOP")});
  addMask("M_OTHER", gmaskt_GeneralData, "ELSEWHERE", {});

  // The descriptor is matched without regard to case.
  EXPECT_TRUE(FDefs->NeedMask(Q("m_smp")));
  EXPECT_FALSE(FDefs->NeedMask(Q("M_OTHER")));
  QStringList candidates{Q("M_GEN"), Q("M_OTHER")};
  // Works on the list in place and takes out the masks in use, so what is left are those that no
  // object type here needs.
  FDefs->RemoveNeededInputMasksFromList(candidates);
  EXPECT_EQ(candidates, QStringList{Q("M_OTHER")});

  // Copy into another installation: files, items and mirrored lists; the registration is saved.
  QDir(Folder()).mkdir(Q("dst"));
  auto dest = TVClass_InputMaskRegistration::CreateRoot();
  FDefs->CopyObjectTypeMasks(Q("BORE"), reg, *dest, Folder(), Folder() + Q("dst/"));
  EXPECT_TRUE(QFile::exists(Folder() + Q("dst/M_GEN.GBM")));
  EXPECT_TRUE(QFile::exists(Folder() + Q("dst/M_SMP.GBM")));
  EXPECT_FALSE(QFile::exists(Folder() + Q("dst/M_OTHER.GBM")));
  EXPECT_TRUE(dest->GetRegistrationItemByDescriptor(Q("M_SMP")));
  // Asserted because the next line reads through the pointer. The list of a table is mirrored too,
  // and not just the one named after the object type.
  ASSERT_TRUE(dest->FindMaskList(Q("BORESMP")));
  EXPECT_TRUE(dest->FindMaskList(Q("BORESMP"))->MaskDescriptors()->HasString(Q("M_SMP"), true));
  EXPECT_TRUE(QFile::exists(Folder() + Q("dst/MSKREG.SYS")));

  // Edit items bound to the general-data fields of the object type.
  TVClass_Mask* general = reg.LoadVardokMask(Q("M_GEN"));
  ASSERT_TRUE(general);
  // addMask gave the type to the registration item and not to the mask it saved, so the mask gets
  // it here before its items are bound.
  general->MaskType = gmaskt_GeneralData;
  FDefs->PrepareMaskEditFieldDefInfo(Q("BORE"), general);
  // Compares pointers: the edit item refers to the definitions' own field and not to a copy of it.
  EXPECT_EQ(general->FindItem_Edit(Q("OWNER"))->EditFieldDef,
            FDefs->FindGeneralDataField(Q("BORE"), Q("OWNER")));

  // Dictionary input types from the masks, then the validation options.
  FDefs->PreLoadInputMasks();
  EXPECT_TRUE(reg.FindLoadVardokMask(Q("M_LAY"))) << "layer tables use masks";
  auto* lay = dynamic_cast<TVClass_TableStructure*>(FDefs->FindDefinitionsCoreStructure(Q("BORELAY")));
  // TOP gets a dictionary and is also an item of M_LAY with the multi type; SOIL has neither, and
  // so keeps TV_NoDict.
  lay->FieldDefs()->FindFieldDef(Q("TOP"))->SetField_Dic(Q("SOILDIC"));
  FDefs->PrepareMaskDictionaryDisplayType(lay);
  EXPECT_EQ(lay->FieldDefs()->FindFieldDef(Q("TOP"))->DictionaryInputType(), TVQC_Multi);
  EXPECT_EQ(lay->FieldDefs()->FindFieldDef(Q("SOIL"))->DictionaryInputType(), TV_NoDict);
  // Sample tables (kind 9) use no masks.
  auto* smp = dynamic_cast<TVClass_TableStructure*>(FDefs->FindDefinitionsCoreStructure(Q("BORESMP")));
  FDefs->PrepareMaskDictionaryDisplayType(smp);
  EXPECT_EQ(smp->FieldDefs()->FindFieldDef(Q("TOP"))->DictionaryInputType(), TV_NoDict);
}

TEST_F(ObjectTypeParameters, StructuresMergeFieldsAndViews) {
  auto source = TVClass_ObjectTypeDefinitions::CreateRoot();
  auto* s = dynamic_cast<TVClass_TableStructure*>(source->AddCoreTableStructure(Q("BORELOC")));
  TVClass_FieldDef* depth = s->FieldDefs()->AddField(Q("DEPTH"), Q("N"), 10, 2, 4, 0, Q("Depth"));
  depth->SetField_Unit(Q("m"));
  auto* view = depth->Field_ParameterViews()->AddClassToCollection<TVClass_ParameterView>();
  view->SetUnitSymbol(Q("cm"));
  s->FieldDefs()->AddTextFieldDef(Q("NEWFIELD"), 5, QString());
  auto* own = dynamic_cast<TVClass_TableStructure*>(FDefs->FindDefinitionsCoreStructure(Q("BORELOC")));
  // The fixture made DEPTH a text field; with type N it agrees with the field of the source.
  own->FieldDefs()->FindFieldDef(Q("DEPTH"))->SetField_Type(Q("N"));

  FDefs->UpdateParameterViews(source.get());
  EXPECT_EQ(own->FieldDefs()->FindFieldDef(Q("DEPTH"))->Field_Unit(), Q("m")) << "a field without unit takes it";

  auto structures = TVClass_TableStructures::CreateRoot();
  // A copy goes into the collection, so the original stays with its source definitions and the two
  // can be freed independently.
  structures->AddClassCopyToCollection(s);
  FDefs->InsertStructures(structures.get());
  // The own DEPTH had length 20 from the fixture and takes the 10 of the source. NEWFIELD, which
  // has no counterpart here, is passed over.
  EXPECT_EQ(own->FieldDefs()->FindFieldDef(Q("DEPTH"))->Field_Len(), 10) << "same-named fields overwritten";
  EXPECT_FALSE(own->FieldDefs()->FindFieldDef(Q("NEWFIELD"))) << "nothing added";
}

TEST_F(ObjectTypeParameters, GISLayersAndCoordinateSystems) {
  class TTestLayer : public TGISLayer {};
  // The cache takes ownership of the layer, with the file name as its key.
  FDefs->AddGISLayer(Q("/maps/a.shp"), std::make_unique<TTestLayer>());
  EXPECT_TRUE(FDefs->HasLoadedVOREFileLayer(Q("/maps/a.shp")));
  EXPECT_FALSE(FDefs->HasLoadedVOREFileLayer(Q("/maps/A.shp"))) << "file names compare exactly";
  // A second layer under a known name throws and does not replace the first, so callers ask
  // HasLoadedVOREFileLayer before adding.
  EXPECT_ANY_THROW(FDefs->AddGISLayer(Q("/maps/a.shp"), std::make_unique<TTestLayer>()));
  QList<qint32> codes;
  // The source is a static member shared by all definitions. The test sets it explicitly at the
  // start and puts it back to null after use, so that no other test sees the kernel's list.
  TVClass_ObjectTypeDefinitions::EPSGCodeSource = nullptr;
  TVClass_ObjectTypeDefinitions::VOREGetAllEPGSCodes(codes);
  EXPECT_TRUE(codes.isEmpty()) << "no codes without the kernel's list";
  TVClass_ObjectTypeDefinitions::EPSGCodeSource = GetAllEPSGCodes;
  TVClass_ObjectTypeDefinitions::VOREGetAllEPGSCodes(codes);
  TVClass_ObjectTypeDefinitions::EPSGCodeSource = nullptr;
  const qsizetype wgs84 = codes.indexOf(4326), utm = codes.indexOf(25832);
  // indexOf gives -1 for a missing code, which would count as smaller than any position; both
  // codes must be known to exist before their order means anything.
  ASSERT_GE(wgs84, 0);
  ASSERT_GE(utm, 0);
  EXPECT_LT(wgs84, utm) << "geographic systems first";
}

TEST_F(ObjectTypeParameters, ComparisonRecordImagesByKindAndName) {
  // A kind other than 0 decides the image by itself here. With kind 0 the name decides, without
  // regard to case: "filreg" gives the same 34 as kind 18. A name that matches nothing gets 132.
  const struct {
    qint32 Kind;
    const char* Name;
    qint32 Image;
  } cases[] = {{18, "", 34}, {19, "", 23}, {27, "", 83}, {31, "", 41}, {13, "", 112}, {36, "", 111},
               {0, "filreg", 34}, {0, "VLQDESC", 23}, {0, "ADCSTRUC", 157}, {0, "OTHER", 132}};
  for (const auto& c : cases) EXPECT_EQ(TableStructureImageIndex(c.Kind, Q(c.Name)), c.Image) << c.Kind << c.Name;
  auto compare = TVClass_Compare_ObjectType::CreateRoot();
  compare->SetDescriptor(Q("BORE"));
  QString id;
  EXPECT_TRUE(compare->CollectionCompareItemID(id));
  EXPECT_EQ(id, Q("BORE"));
  EXPECT_EQ(compare->GetImageIndex(), 171);
}

TEST_F(ObjectTypeParameters, TheRegistryDepthColumnsTakeTheObjectTypesDepthUnits) {
  auto* loc = dynamic_cast<TVClass_TableStructure*>(FDefs->FindDefinitionsCoreStructure(Q("BORELOC")));
  // ZCOORDB goes into BORELOC, a general-data table of BORE, with a unit and one extra view. The
  // registry's column of the same name is expected to show both.
  TVClass_FieldDef* z = loc->FieldDefs()->AddField(Q("ZCOORDB"), Q("N"), 10, 2, 5, 0, Q("Height"));
  z->SetField_Unit(Q("m"));
  z->Field_ParameterViews()->AddClassToCollection<TVClass_ParameterView>()->SetUnitSymbol(Q("ft"));
  auto registry = TVClass_TableStructure::CreateRoot();
  // Fills the structure handed in, which the caller owns; false would mean that the table was not
  // found, and the fields would not be worth reading.
  ASSERT_TRUE(FDefs->FindVardokLOCTab(Q("LOCREG"), registry.get()));
  const TVClass_FieldDef* copied = registry->FieldDefs()->FindFieldDef(Q("ZCOORDB"));
  ASSERT_TRUE(copied);
  EXPECT_EQ(copied->Field_Unit(), Q("m"));
  EXPECT_EQ(copied->Field_ParameterViews()->Count(), 1);
}

TEST_F(ObjectTypeParameters, LayerQueryFieldsFormulasAndCheckedStructures) {
  TVClass_ObjectType* layered = FDefs->AddObjectType(Q("ABDBSEP3"));
  auto* lay = dynamic_cast<TVClass_TableStructure*>(FDefs->AddCoreTableStructure(Q("ABDBLAY")));
  lay->Description()->SetTab_Type(2);
  for (const char* f : {"LOCID", "RECID", "SOIL", "NOTE"}) lay->FieldDefs()->AddTextFieldDef(Q(f), 20, Q(f));
  // SOIL alone has a dictionary, and it alone appears in the result, as field[type.field]. NOTE
  // has none and stays out, as does the SOIL of BORELAY, which was given no dictionary either.
  lay->FieldDefs()->FindFieldDef(Q("SOIL"))->SetField_Dic(Q("SOILDIC"));
  layered->AddCoreTableDescriptor(Q("ABDBLAY"));
  QStringList fields;
  FDefs->GetLayerQueryFields(fields);
  EXPECT_EQ(fields, QStringList{Q("SOIL[ABDBSEP3.SOIL]")}) << fields.join(u',').toStdString();

  // Run-time formulas: the flags choose overwriting and the macro translation.
  EXPECT_EQ(TVClass_ObjectTypeDefinitions::LocVar_AddFormula(nullptr, Q("X"), Q("1"), 0), nullptr);
  // The last argument is a set of flags. With 2 the formula overwrites and runs on creation; with
  // 4, as in the second call, it does neither overwriting nor macro translation. Without a
  // structure there is nothing to add to and the result is null.
  TVClass_CalcFormula* created = TVClass_ObjectTypeDefinitions::LocVar_AddFormula(lay, Q("NOTE"), Q("$%NOW$"), 2);
  ASSERT_TRUE(created);
  EXPECT_TRUE(created->Overwrite());
  EXPECT_TRUE(created->ObjectCreateOnly());
  EXPECT_TRUE(created->ProvideText());
  TVClass_CalcFormula* plain = TVClass_ObjectTypeDefinitions::LocVar_AddFormula(lay, Q("NOTE"), Q("1"), 4);
  EXPECT_FALSE(plain->Overwrite());
  EXPECT_FALSE(plain->ObjectTranslateMacro());

  // The type has one table, so its answer follows the flag of that one structure.
  EXPECT_FALSE(FDefs->ObjectTypeStructuresPhysicalChecked(Q("ABDBSEP3")));
  lay->StructurePhysicalChecked = true;
  EXPECT_TRUE(FDefs->ObjectTypeStructuresPhysicalChecked(Q("ABDBSEP3")));
}

TEST_F(ObjectTypeParameters, TableCollectionsFindDeleteAndListTables) {
  auto tables = TVClass_Tables::CreateRoot();
  for (const char* d : {"ONE", "TWO"}) {
    auto* t = tables->AddClassToCollection<TVClass_Table>();
    t->GetTableStructure()->Description()->SetTab_Desc(Q(d));
  }
  QStringList names;
  tables->GetTableDescriptors(names);
  EXPECT_EQ(names, (QStringList{Q("ONE"), Q("TWO")}));
  // Case does not matter, so "one" removes ONE. A descriptor that no table carries is passed over
  // without an error, which leaves TWO as the single table.
  tables->DeleteTableByDescriptor(Q("one"));
  tables->DeleteTableByDescriptor(Q("NONE"));
  ASSERT_EQ(tables->Count(), 1);
  EXPECT_EQ(tables->FindTableByDescriptor(Q("two")), tables->Table(0));
}

}  // namespace
