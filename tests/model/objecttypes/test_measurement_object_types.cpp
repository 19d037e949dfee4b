// The measurement description's operations that consult the object-type
// definitions and the dictionary registration.

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

#include "../dictionaries/dictionary_fixture.h"
#include "../measurements/measurement_fixture.h"
#include "framework/classes/translation_types.h"
#include "core/vardok_error.h"
#include "gis/kernel/coordinate_systems.h"
#include "framework/persistent/node_tree.h"
#include "model/objecttypes/dictionary_registration.h"
#include "model/objecttypes/measurement_object_types.h"
#include "model/objecttypes/object_type.h"
#include "model/objecttypes/object_type_definitions.h"
#include "model/tables/table_description.h"
#include "model/tables/table_structure.h"
#include "objecttypes_fixture.h"

namespace {

// Tests functions that connect measurement data types with object types and dictionaries. The link
// runs from an object type to its table structures, from a structure's investigation type to the
// measurement description, and from there to the data types. The fixture builds one object type
// with four structures and publishes definitions, description and dictionary registration as
// globals. Functions under test read these globals even where a second description is passed in,
// so the tests change the globals to steer the result.
class MeasurementObjectTypes : public ObjectTypesTest {
 protected:
  // Creates the globals step by step. The object type BORE gets two structures that count for
  // measurements and two that must be passed over, and the HYD field CA is linked to HYDDIC so
  // that one dictionary is used by a data type alone.
  void SetUp() override {
    ObjectTypesTest::SetUp();
    // The kernel's EPSG codes, as core start installs them before the registration.
    TVClass_ObjectTypeDefinitions::EPSGCodeSource = GetAllEPSGCodes;
    CreateVardokDictionaryRegistration(Folder());
    FDefs = TVClass_ObjectTypeDefinitions::CreateRoot();
    TVClass_ObjectType* bore = FDefs->AddObjectType(Q("BORE"));
    AddStructure(bore, "BORELOC", 1, "BOR", 3, "SOILDIC");
    AddStructure(bore, "BORESMP", 9, "GWM", 5, "");
    AddStructure(bore, "BORELAY", 2, "LAY", 1, "");  // a layer table registers no points
    AddStructure(bore, "BOREOLD", 1, "XY", 1, "");    // two characters are no investigation type
    SetGlobalObjectTypeDefinitions(FDefs.get());
    VardokMeasurementDescription = MakeTestDescription();
    VardokMeasurementDescription->InvTypes()->FindInvType(Q("GWM"))->SetDisplayName(Q("Groundwater"));
    VardokMeasurementDescription->DATATYPE_ROOT_FindDataType(Q("HYD"))
        ->MESPARAM_DATTYPE_FindFieldDef(Q("CA"))
        ->SetField_Dic(Q("HYDDIC"));
  }
  // The fixture still owns FDefs at this point, and it is destroyed after TearDown. Clearing the
  // global pointer here keeps it from referring to destroyed definitions.
  void TearDown() override {
    FreeVardokMeasurementDescription();
    SetGlobalObjectTypeDefinitions(nullptr);
    FreeVardokDictionaryRegistration();
    TVClass_ObjectTypeDefinitions::EPSGCodeSource = nullptr;
    ObjectTypesTest::TearDown();
  }

  // The structure is owned by the definitions; the object type just receives its descriptor. A
  // failed ASSERT leaves this helper but not SetUp, so the test body would still run.
  void AddStructure(TVClass_ObjectType* AType, const char* ADesc, quint16 AKind, const char* AInvType,
                    quint16 ALanguage, const char* ADictionary) {
    auto* s = dynamic_cast<TVClass_TableStructure*>(FDefs->AddCoreTableStructure(Q(ADesc)));
    ASSERT_TRUE(s);
    s->Description()->SetTab_Type(AKind);
    s->Description()->SetTab_InvestigationType(Q(AInvType));
    s->Description()->SetTab_Language(ALanguage);
    s->FieldDefs()->AddTextFieldDef(Q("CODE"), 20, QString())->SetField_Dic(Q(ADictionary));
    AType->AddCoreTableDescriptor(Q(ADesc));
  }
  // Returns null when the descriptor is unknown or names another kind of structure, since the
  // dynamic cast gives null in both cases.
  TVClass_TableStructure* Structure(const char* ADesc) const {
    return dynamic_cast<TVClass_TableStructure*>(FDefs->FindDefinitionsCoreStructure(Q(ADesc)));
  }
  // AFolder must end with a slash, because the file name is appended directly.
  void WriteDictionary(const QString& AFolder, const char* ADesc) {
    MakeDictionary(Q(ADesc), {{"a", "a"}})->SaveVardokClassToFile(AFolder + Q(ADesc) + Q(".GSD"));
  }

  std::unique_ptr<TVClass_ObjectTypeDefinitions> FDefs;
};

// From four structures two types remain: BOR from kind 1, registered by location, and GWM from
// kind 9, registered by sample. LAY has the wrong kind, and XY is too short.
TEST_F(MeasurementObjectTypes, InvestigationTypesComeFromTheObjectTables) {
  auto d = TVClass_MeasurementDescription::CreateRoot();
  INVTYPES_AddObjectsInvTypes(*d, *FDefs);
  ASSERT_EQ(d->InvTypes()->Count(), 2);
  const TVClass_MeasurementInvType* bor = d->InvTypes()->FindInvType(Q("BOR"));
  const TVClass_MeasurementInvType* gwm = d->InvTypes()->FindInvType(Q("GWM"));
  ASSERT_TRUE(bor && gwm);
  // BOR gets the placeholder name, whereas GWM takes the text that SetUp gave it in the system
  // description.
  EXPECT_EQ(bor->DisplayNameCLDefault(), Q("????????"));
  EXPECT_EQ(bor->GetRegTyp(), mprt_LocReg);
  EXPECT_EQ(gwm->DisplayNameCLDefault(), Q("Groundwater"));
  EXPECT_EQ(gwm->GetRegTyp(), mprt_PrbReg);
  INVTYPES_AddObjectsInvTypes(*d, *FDefs);
  EXPECT_EQ(d->InvTypes()->Count(), 2) << "present types are not added again";

  QStringList tables;
  INVTYPES_AddPossibleTables(*FDefs, Q("GWM"), tables);
  // The second call asks in lower case and must find the same table without listing it twice.
  INVTYPES_AddPossibleTables(*FDefs, Q("gwm"), tables);
  EXPECT_EQ(tables, QStringList{Q("BORESMP")});
}

TEST_F(MeasurementObjectTypes, LanguageAndRenamingGoThroughTheDefinitions) {
  TVClass_MeasurementDescription& d = *VardokMeasurementDescription;
  // HYT belongs to investigation type GWM, whose structure BORESMP was set up with language 5.
  // Where no structure carries the investigation type, the answer is -1.
  EXPECT_EQ(d.DATATYPE_COMPLEX_Language(Q("HYT")), 5);
  EXPECT_EQ(d.DATATYPE_COMPLEX_Language(Q("GWL")), -1) << "PEG has no structure";
  // Definitions passed explicitly replace the global ones: these are empty, so the same data type
  // has no language.
  auto other = TVClass_ObjectTypeDefinitions::CreateRoot();
  EXPECT_EQ(d.DATATYPE_COMPLEX_Language(Q("HYT"), other.get()), -1);
  EXPECT_EQ(d.GetChildClassLanguageID(d.DATATYPE_COMPLEX_FindDataType(Q("HYS"))), 5);

  TVClass_MeasurementInvType* gwm = d.InvTypes()->FindInvType(Q("GWM"));
  // The new descriptor has to be set first. ChangesToTableStructure then receives the old one to
  // find the structures that still carry it, and BORESMP changes from GWM to GWX.
  gwm->SetDescriptor(Q("GWX"));
  gwm->ChangesToTableStructure(Q("GWM"));
  EXPECT_EQ(Structure("BORESMP")->Description()->Tab_InvestigationType(), Q("GWX"));

  // Without global definitions the lookup must answer -1 and not dereference null.
  SetGlobalObjectTypeDefinitions(nullptr);
  EXPECT_EQ(d.DATATYPE_COMPLEX_Language(Q("HYT")), -1);
}

TEST_F(MeasurementObjectTypes, DataTypesOfObjectTypesAndAutomaticOnes) {
  const TVClass_MeasurementDescription& system = *VardokMeasurementDescription;
  QStringList complex, roots;
  // BORE leads through BORESMP to GWM and its three data types. The root variant below reduces
  // them to HYD, the one that is a root data type.
  DATATYPE_COMPLEX_ObjectTypesDataTypes(system, *FDefs, Q("BORE"), complex);
  EXPECT_EQ(complex, (QStringList{Q("HYD"), Q("HYS"), Q("HYT")}));
  DATATYPE_ROOT_ObjectTypesDataTypes(system, *FDefs, Q("BORE"), roots);
  EXPECT_EQ(roots, QStringList{Q("HYD")});
  EXPECT_EQ(DATATYPE_ROOT_ObjectTypesDataTypesCount(system, *FDefs, Q("NONE")), 0);

  auto db = TVClass_MeasurementDescription::CreateRoot();
  EXPECT_EQ(DATATYPE_ROOT_ObjectTypeAutoCreateDataTypesCount(*db, Q("BORE")), 0) << "neither marked nor standard";
  VardokMeasurementDescription->DATATYPE_ROOT_FindDataType(Q("HYD"))
      ->SetOption(TVClass_MeasurementDataType::optAutoCreate, true);
  QStringList auto_;
  QList<TVClass_MeasurementDataType*> objects;
  // The option was set in the system description, while db is still empty. The object list
  // therefore points at the system's own data types, which the caller must not delete.
  DATATYPE_ROOT_ObjectTypeAutoCreateDataTypes(*db, Q("BORE"), auto_, &objects);
  EXPECT_EQ(auto_, QStringList{Q("HYD")});
  EXPECT_EQ(objects.first(), VardokMeasurementDescription->DATATYPE_ROOT_FindDataType(Q("HYD")));
  // Once db has HYD itself, the marked type is no longer offered, so automatic creation cannot add
  // it twice.
  AddTestDataType(*db->DataTypes(), "HYD", "Hydro");
  EXPECT_EQ(DATATYPE_ROOT_ObjectTypeAutoCreateDataTypesCount(*db, Q("BORE")), 0) << "already present";
}

// SOILDIC is used by a table field, HYDDIC by a data type and NONE by neither. With the last
// argument true, use by a data type does not count, which is why HYDDIC gives true and then false.
TEST_F(MeasurementObjectTypes, DictionaryUsageByObjectTypesAndDataTypes) {
  const TVClass_MeasurementDescription& d = *VardokMeasurementDescription;
  auto* soil = VardokDictionaryRegistration->AddRegistrationItem(Q("SOILDIC"), Q("Soil"), QString(), 0, 1, QString());
  auto* hyd = VardokDictionaryRegistration->AddRegistrationItem(Q("HYDDIC"), Q("Hydro"), QString(), 0, 1, QString());
  auto* none = VardokDictionaryRegistration->AddRegistrationItem(Q("NONE"), Q("None"), QString(), 0, 1, QString());
  EXPECT_TRUE(DICT_DictionaryUsed(d, *soil, true));
  EXPECT_TRUE(DICT_DictionaryUsed(d, *hyd, false));
  EXPECT_FALSE(DICT_DictionaryUsed(d, *hyd, true));
  EXPECT_FALSE(DICT_DictionaryUsed(d, *none, false));
  auto tree = TVClass_VardokTree::CreateLocal();
  DICT_DictionaryUsageTree(d, *hyd, *tree, false);
  ASSERT_EQ(tree->Items()->Count(), 1);
  EXPECT_EQ(tree->Items()->Node(0)->Text(), Q("Hydrochemistry   [HYD]"));
  EXPECT_EQ(tree->Items()->Node(0)->NodeImage(), 111);

  // The registration asks the system description before an item may go.
  QString message;
  // Refusing must also give a reason, as the next check demands. For the unused item the return
  // value is what counts, since message may still hold the earlier text.
  EXPECT_FALSE(VardokDictionaryRegistration->RegistrationItems()->CanDeleteCollectionItem(hyd, message));
  EXPECT_FALSE(message.isEmpty());
  EXPECT_TRUE(VardokDictionaryRegistration->RegistrationItems()->CanDeleteCollectionItem(none, message));
}

TEST_F(MeasurementObjectTypes, UnusedDictionariesAreUnregisteredAndDeleted) {
  for (const char* d : {"SOILDIC", "HYDDIC", "OLDDIC"}) {
    VardokDictionaryRegistration->AddRegistrationItem(Q(d), Q(d), QString(), 0, 1, QString());
    WriteDictionary(Folder(), d);
  }
  QStringList check{Q("SOILDIC"), Q("HYDDIC"), Q("OLDDIC")};
  // Returns the number removed. SOILDIC is kept by a table structure and HYDDIC by a data type, so
  // OLDDIC alone loses both its registration item and its file.
  EXPECT_EQ(DICT_COMPLEX_RemoveUnusedDictionaries(Folder(), check), 1);
  EXPECT_FALSE(VardokDictionaryRegistration->GetRegistrationItemByDescriptor(Q("OLDDIC")));
  EXPECT_FALSE(QFile::exists(Folder() + Q("OLDDIC.GSD")));
  EXPECT_TRUE(QFile::exists(Folder() + Q("SOILDIC.GSD")));
  EXPECT_TRUE(QFile::exists(Folder() + Q("HYDDIC.GSD")));
  // A descriptor that would leave the folder deletes nothing there.
  QDir(Folder()).mkdir(Q("sub"));
  WriteDictionary(Folder() + Q("sub/"), "X");
  // Joined to the folder sub/inner/, this descriptor would name sub/X.GSD, the file written just
  // before, which has to survive.
  QStringList outside{Q("../X")};
  DICT_COMPLEX_RemoveUnusedDictionaries(Folder() + Q("sub/inner/"), outside);
  EXPECT_TRUE(QFile::exists(Folder() + Q("sub/X.GSD")));
}

TEST_F(MeasurementObjectTypes, SystemUpdateCopiesDictionariesSignTablesAndFormulaFiles) {
  // The names of the sign and symbol files come from the translation types, so these must exist
  // before the update and are freed at the end of the test.
  CreateVardokTranslationTypes();
  QDir(Folder()).mkdir(Q("src"));
  QDir(Folder()).mkdir(Q("dst"));
  const QString src = Folder() + Q("src/"), dst = Folder() + Q("dst/");
  auto sourceReg = TVClass_DictionaryRegistration::CreateRoot();
  auto destReg = TVClass_DictionaryRegistration::CreateRoot();
  sourceReg->AddRegistrationItem(Q("HYDDIC"), Q("Hydro"), QString(), 0, 1, QString());
  WriteDictionary(src, "HYDDIC");
  const QString sign = VardokTranslationTypes->GetSignTable(1), symbols = VardokTranslationTypes->GetSymbTable(1);
  ASSERT_FALSE(sign.isEmpty());
  for (const QString& f : {sign + Q(".SGN"), symbols + Q(".SYM")}) {
    // The QFile is local to the loop, so its destructor closes and flushes the file before the
    // update copies it.
    QFile file(src + f);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("lib");
  }
  auto d = TVClass_MeasurementDescription::CreateRoot();
  // Starts from an empty description and an empty destination registration, so what is checked
  // afterwards must have been brought over by this call.
  DESCRIPTION_SYSTEM_Update(*d, *VardokMeasurementDescription, *sourceReg, *destReg, src, dst, false);
  EXPECT_TRUE(d->DATATYPE_ROOT_FindDataType(Q("HYD")));
  EXPECT_TRUE(destReg->GetRegistrationItemByDescriptor(Q("HYDDIC")));
  EXPECT_TRUE(QFile::exists(dst + Q("HYDDIC.GSD")));
  EXPECT_TRUE(QFile::exists(dst + Q("DICREG.SYS")));
  EXPECT_TRUE(QFile::exists(dst + sign + Q(".SGN")));
  EXPECT_TRUE(QFile::exists(dst + symbols + Q(".SYM")));

  // A dictionary without a registration item in the source ends the update.
  VardokMeasurementDescription->DATATYPE_ROOT_FindDataType(Q("GWL"))
      ->MESPARAM_DATTYPE_FindFieldDef(Q("LEVEL"))
      ->SetField_Dic(Q("LOST"));
  try {
    DESCRIPTION_SYSTEM_Update(*d, *VardokMeasurementDescription, *sourceReg, *destReg, src, dst, false);
    // ADD_FAILURE does not return, unlike FAIL, so the translation types are still freed below.
    ADD_FAILURE() << "no error";
  } catch (const EVardokError& e) {
    EXPECT_TRUE(e.Errors().join(QLatin1Char('\n')).contains(Q("554C/030222 [LOST]")));
  }
  FreeVardokTranslationTypes();
}

TEST_F(MeasurementObjectTypes, SystemTextsAndViewsAlignTheDatabaseDescription) {
  auto db = MakeTestDescription();
  TVClass_MeasurementDataType* hyd = db->DATATYPE_ROOT_FindDataType(Q("HYD"));
  // The name is held in the localized strings and in the display name; both are emptied so that
  // HYD counts as unnamed.
  hyd->DisplayName_LocalizeStrings()->FreeAll();
  hyd->SetDisplayName(QString());
  db->InvTypes()->FindInvType(Q("GWM"))->SetDisplayName(Q("old"));
  // An empty data type name is filled from the system description, and the existing name "old" of
  // the investigation type is replaced as well.
  DESCRIPTION_AddSystemDataTypeParameters(*db, FDefs.get());
  EXPECT_EQ(hyd->DisplayNameCLDefault(), Q("Hydrochemistry"));
  EXPECT_EQ(db->InvTypes()->FindInvType(Q("GWM"))->DisplayName(), Q("Groundwater"));
}

TEST_F(MeasurementObjectTypes, TheINVIDFieldOfAGridTakesTheDictionary) {
  VardokDictionaryRegistration->AddRegistrationItem(Q("INVDIC"), Q("Points"), QString(), 0, 1, QString());
  WriteDictionary(Folder(), "INVDIC");
  // The dictionary is loaded beforehand because the field takes its long name from the loaded
  // object, "Points" in this case.
  ASSERT_TRUE(VardokDictionaryRegistration->LoadStreamDictionary(Q("INVDIC")));
  const TVClass_MeasurementDataType& hyd = *VardokMeasurementDescription->DATATYPE_ROOT_FindDataType(Q("HYD"));
  auto grid = TVClass_TableStructure::CreateRoot();
  hyd.FIELDDEFS_DATTYPE_GetDataTypeFieldDefs(grid->FieldDefs(), dtfltp_CompleteTable);
  // With false the INVID column is prepared for input: required, linked to the dictionary and
  // stored as a code. The fixed columns keep the end that the data type defines.
  EDIT_PrepareINVIDField(hyd, grid.get(), Q("INVDIC"), false);
  const TVClass_FieldDef* invid = grid->FieldDefs()->FindFieldDef(Q("INVID"));
  EXPECT_EQ(invid->Field_Dic(), Q("INVDIC"));
  EXPECT_EQ(invid->Field_Long(), Q("Points")) << "the loaded dictionary carries its registered name";
  EXPECT_TRUE(invid->IsRequired());
  EXPECT_TRUE(invid->DictionaryCodeToDB());
  EXPECT_FALSE(invid->IsReadOnly());
  // The grid's fixed columns end with the sample time (date and time, no time stamp).
  EXPECT_FALSE(invid->IsLastFixedCol());
  EXPECT_TRUE(grid->FieldDefs()->FieldDef(hyd.EDIT_GetFixedCol())->IsLastFixedCol());

  auto readOnly = TVClass_TableStructure::CreateRoot();
  hyd.FIELDDEFS_DATTYPE_GetDataTypeFieldDefs(readOnly->FieldDefs(), dtfltp_CompleteTable);
  // The read-only variant moves the end of the fixed columns to INVID itself. The descriptor has
  // no registration item, so this also covers the path without a dictionary.
  EDIT_PrepareINVIDField(hyd, readOnly.get(), Q("UNREGISTERED"), true);
  const TVClass_FieldDef* ro = readOnly->FieldDefs()->FindFieldDef(Q("INVID"));
  EXPECT_TRUE(ro->IsReadOnly());
  EXPECT_TRUE(ro->IsLastFixedCol());
  EXPECT_TRUE(ro->DictionaryDropDown()) << "no dictionary, no unique codes";
}

TEST_F(MeasurementObjectTypes, EPSGDictionariesKeepTheKnownCoordinateSystems) {
  // Linking the EPSG field to the dictionary comes before loading, because that link is how the
  // definitions can tell that its codes are coordinate systems.
  Structure("BORELOC")->FieldDefs()->AddTextFieldDef(Q("EPSG"), 10, QString())->SetField_Dic(Q("EPSGDIC"));
  VardokDictionaryRegistration->AddRegistrationItem(Q("EPSGDIC"), Q("Systems"), QString(), 0, 1, QString());
  MakeDictionary(Q("EPSGDIC"), {{"4326", "WGS 84"}, {"99999", "nothing"}})
      ->SaveVardokClassToFile(Folder() + Q("EPSGDIC.GSD"));
  const TVClass_Dictionary* dic = VardokDictionaryRegistration->LoadStreamDictionary(Q("EPSGDIC"));
  ASSERT_TRUE(dic);
  // The file contains two codes, so 99999 was dropped during loading: it is not among the codes
  // delivered by EPSGCodeSource.
  EXPECT_EQ(dic->Codes()->Count(), 1);
  EXPECT_EQ(dic->Codes()->Code(0)->Code(), Q("4326"));
}

TEST_F(MeasurementObjectTypes, PossibleInvestigationTypesComeFromTheSystemDescription) {
  auto db = TVClass_MeasurementDescription::CreateRoot();
  AddTestDataType(*db->DataTypes(), "HYD", "Hydro");
  // GWM lists HYD, HYS and HYT; only HYD exists here, so the copy keeps it.
  EXPECT_TRUE(db->InvTypes()->AddPossibleInvTypes({Q("GWM"), Q("NONE")}));
  ASSERT_EQ(db->InvTypes()->Count(), 1);
  EXPECT_EQ(db->InvTypes()->InvType(0)->DataTypes()->StringCount(), 1);
  EXPECT_FALSE(db->InvTypes()->AddPossibleInvTypes({Q("GWM")})) << "present already";
  // False does not mean that nothing happened: the count below rises to 2. Callers cannot use the
  // result to tell whether a type was added.
  EXPECT_FALSE(db->InvTypes()->AddPossibleInvTypes({Q("PEG")})) << "GWL is missing here; the copy stays";
  EXPECT_EQ(db->InvTypes()->Count(), 2);
  // The data type's language follows its investigation type's table.
  EXPECT_EQ(VardokMeasurementDescription->DATATYPE_ROOT_FindDataType(Q("HYD"))->INFO_Language(),
            qint32(VardokTranslationTypes ? VardokTranslationTypes->GetTranslationTypeResourceLanguage(5) : 1));
  QStringList protocol;
  EXPECT_EQ(VardokMeasurementDescription->DATATYPE_COMPLEX_DetectUnknownUnitSymbols(protocol), 0);
}

}  // namespace
