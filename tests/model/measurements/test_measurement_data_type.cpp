/*
 * Exercises a measurement data type through its public methods: record columns, parameter ids, the
 * tree of sub-types, validity, edit permission, programme files, editing helpers and unit systems.
 * The tests build their own objects, change options or parameters and compare what the methods
 * then report, so they do not depend on each other's data. Many expected numbers follow from the
 * standard tree of the fixture, where fixed columns 0 to 7 precede the parameters. The
 * configuration and the unit system are globals, which the tests that need them create and free
 * themselves.
 */
#include <QFile>
#include <QTemporaryDir>

#include "framework/config/main_ini.h"
#include "framework/config/vardok_config.h"
#include "core/date_text.h"
#include "core/vardok_error.h"
#include "measurement_fixture.h"
#include "framework/persistent/valid_info.h"
#include "model/measurements/measurement_data_type_diffs.h"
#include "model/dictionaries/unit_system.h"
#include "model/tables/parameter_views.h"
#include "model/tables/record.h"

namespace {

class MeasurementDataTypeTest : public MeasurementTest {};

TEST_F(MeasurementDataTypeTest, RecordColumnsAndFieldLookups) {
  auto d = MakeTestDescription();
  const TVClass_MeasurementDataType* hyd = d->DATATYPE_ROOT_FindDataType(Q("HYD"));
  struct TCase {
    const char* Name;
    qint32 Index;
  };
  // Names are found regardless of case. Parameters follow the fixed columns group by group, so the
  // first one, CA, is 8. STEP gives -1 because it belongs to the sub-type HYS, not to HYD itself.
  const TCase cases[] = {{"INVID", 0},  {"invtype", 1},  {"SmpId", 2}, {"SMPNAME", 3}, {"SMPDATE", 4},
                         {"SMPTIME", 5}, {"PARSMPID", 6}, {"vardokguid", 7}, {"CA", 8}, {"mg", 9},
                         {"CL", 10},    {"REMARK", 11},  {"STEP", -1},  {"NOPE", -1}};
  for (const TCase& c : cases)
    EXPECT_EQ(hyd->FIELDDEFS_DATTYPE_FindFieldIndex(Q(c.Name)), c.Index) << c.Name;
  // The option is off, yet VARDOKGUID has index 7 above: the indexes count the complete column
  // set, whatever the options say.
  EXPECT_FALSE(hyd->Option_VardokGUID());

  qint32 index = -1;
  // Fixed columns have field definitions too. The index comes back through the second argument.
  const TVClass_FieldDef* parsmpid = hyd->FIELDDEFS_DATTYPE_FindFieldDef(Q("PARSMPID"), index);
  ASSERT_NE(parsmpid, nullptr);
  EXPECT_EQ(index, 6);
  EXPECT_EQ(parsmpid->Field_Name(), Q("PARSMPID"));
  EXPECT_EQ(hyd->FIELDDEFS_DATTYPE_FindFieldDef(Q("cl"), index)->Field_Name(), Q("CL"));
  EXPECT_EQ(index, 10);
  // The argument is a record column, not a position among the parameters. Column 7 is still fixed
  // and 12 lies behind REMARK at 11, so both give null.
  EXPECT_EQ(hyd->MESPARAM_DATTYPE_FindFieldDefByIndex(7), nullptr);
  EXPECT_EQ(hyd->MESPARAM_DATTYPE_FindFieldDefByIndex(9)->Field_Name(), Q("MG"));
  EXPECT_EQ(hyd->MESPARAM_DATTYPE_FindFieldDefByIndex(12), nullptr);
  EXPECT_EQ(hyd->MESPARAM_DATTYPE_GetFieldLongDisplay(Q("cl")), Q("Chloride"));
  EXPECT_EQ(hyd->MESPARAM_DATTYPE_GetFieldLongDisplay(Q("XX")), QString());
}

TEST_F(MeasurementDataTypeTest, FieldListsFollowTheOptions) {
  auto d = MakeTestDescription();
  TVClass_MeasurementDataType* gwl = d->DATATYPE_ROOT_FindDataType(Q("GWL"));
  // A fresh list for each call, joined into one string so that a single comparison checks both the
  // names and their order.
  auto names = [&](TDataTypeFieldListType AKind) {
    auto defs = TVClass_FieldDefs::CreateRoot();
    gwl->FIELDDEFS_DATTYPE_GetDataTypeFieldDefs(defs.get(), AKind);
    QStringList l;
    for (qint32 i = 0; i < defs->Count(); ++i) l.append(defs->FieldDef(i)->Field_Name());
    return l.join(QLatin1Char(','));
  };
  EXPECT_EQ(names(dtfltp_CompleteTable), Q("INVID,INVTYPE,SMPID,SMPNAME,SMPDATE,SMPTIME,PARSMPID,VARDOKGUID,LEVEL"));
  // With no options set, the database form leaves out PARSMPID and VARDOKGUID, which the complete
  // form has.
  EXPECT_EQ(names(dtfltp_DatabaseTable), Q("INVID,INVTYPE,SMPID,SMPNAME,SMPDATE,SMPTIME,LEVEL"));
  EXPECT_EQ(names(dtfltp_UserParameters), Q("SMPNAME,SMPDATE,SMPTIME,LEVEL"));
  EXPECT_EQ(names(dtfltp_ParametersOnly), Q("LEVEL"));
  gwl->SetOption(TVClass_MeasurementDataType::optWithoutTime, true);
  EXPECT_EQ(names(dtfltp_UserParameters), Q("SMPNAME,SMPDATE,LEVEL"));
  // Options add up: optWithoutTime from above is still set here.
  gwl->SetOption(TVClass_MeasurementDataType::optWithoutDateTime, true);
  gwl->SetOption(TVClass_MeasurementDataType::optWithoutName, true);
  EXPECT_EQ(names(dtfltp_UserParameters), Q("LEVEL"));

  // With a time stamp the date column becomes a time-stamp field.
  gwl->SetOptions(0);
  // The options had to be cleared first, because optWithoutTime switches the time stamp off again.
  gwl->SetOption(TVClass_MeasurementDataType::optUseTimpStamp, true);
  auto defs = TVClass_FieldDefs::CreateRoot();
  gwl->FIELDDEFS_DATTYPE_GetDataTypeFieldDefs(defs.get(), dtfltp_CompleteTable);
  EXPECT_EQ(defs->FindFieldDef(Q("SMPDATE"))->FieldTypeType(), vardft_TimeStamp);
}

TEST_F(MeasurementDataTypeTest, TableFieldListsCarryTheExtensionColumns) {
  auto d = MakeTestDescription();
  TVClass_MeasurementDataType* gwl = d->DATATYPE_ROOT_FindDataType(Q("GWL"));
  gwl->SetOption(TVClass_MeasurementDataType::optExtendedParameters, true);
  gwl->SetOption(TVClass_MeasurementDataType::optLabCondition, true);
  gwl->SetOption(TVClass_MeasurementDataType::optQualityCheck, true);
  auto defs = TVClass_FieldDefs::CreateRoot();
  gwl->FIELDDEFS_DATTYPE_GetDataTypeTableFieldDefs(dttt_val, defs.get());
  // Written as a sum to keep the blocks of columns apart, 34 in all. The text table below has 5 +
  // 7 + 4 = 16.
  EXPECT_EQ(defs->Count(), 11 + 12 + 7 + 4);
  // The same list is passed again and its count drops from 34 to 16, so the method empties the
  // list before filling it.
  gwl->FIELDDEFS_DATTYPE_GetDataTypeTableFieldDefs(dttt_txt, defs.get());
  EXPECT_EQ(defs->Count(), 5 + 7 + 4);
  EXPECT_FALSE(defs->HasField(Q("MESLABORAT")));
  EXPECT_TRUE(defs->HasField(Q("QUALI_USER")));
  gwl->FIELDDEFS_DATTYPE_GetDataTypeTableFieldDefs(dttt_dat, defs.get());
  // The three options add nothing to this table.
  EXPECT_EQ(defs->Count(), 5);
  EXPECT_EQ(gwl->INFO_TableTabVal(), Q("GWLVAL01"));
}

TEST_F(MeasurementDataTypeTest, ParameterIds) {
  auto d = MakeTestDescription();
  TVClass_MeasurementDataType* hyd = d->DATATYPE_ROOT_FindDataType(Q("HYD"));
  hyd->MESPARAM_DATTYPE_FindFieldDef(Q("MG"))->SetParam_ID(7);
  // The start value 10 is lifted to 50000 and the last id given out is returned. MG already has an
  // id and uses up no number: CA 50001, CL 50002, REMARK 50003, STEP 50004, DURATION 50005.
  EXPECT_EQ(hyd->MESPARAM_COMPLEX_PARAMID_Actualize(10), 50005u);
  EXPECT_EQ(hyd->MESPARAM_DATTYPE_FindFieldDef(Q("CA"))->Param_ID(), 50001u);
  EXPECT_EQ(hyd->MESPARAM_DATTYPE_FindFieldDef(Q("MG"))->Param_ID(), 7u);  // kept
  EXPECT_EQ(hyd->MESPARAM_DATTYPE_FindFieldDef(Q("REMARK"))->Param_ID(), 50003u);
  // Sub-types continue after the data type before them.
  EXPECT_EQ(d->DATATYPE_COMPLEX_FindDataType(Q("HYS"))->MESPARAM_DATTYPE_FindFieldDef(Q("STEP"))->Param_ID(),
            50004u);
  EXPECT_EQ(d->DATATYPE_COMPLEX_FindDataType(Q("HYT"))->MESPARAM_DATTYPE_FindFieldDef(Q("DURATION"))->Param_ID(),
            50005u);

  TVClass_MeasurementDataType* gwl = d->DATATYPE_ROOT_FindDataType(Q("GWL"));
  // A start value above 50000 is used as it is, so the next id is 60001.
  gwl->MESPARAM_COMPLEX_PARAMID_Actualize(60000);
  EXPECT_EQ(gwl->MESPARAM_DATTYPE_FindFieldDef(Q("LEVEL"))->Param_ID(), 60001u);

  // Two parameters with the same id: the second is renumbered.
  hyd->MESPARAM_DATTYPE_FindFieldDef(Q("CA"))->SetParam_ID(7);
  // False means that something had to be changed. CA comes first and keeps 7, MG gets 100 + 1 =
  // 101, and a second run finds nothing left to do.
  EXPECT_FALSE(hyd->MESPARAM_DATATYPE_CheckParamIDs(100));
  EXPECT_EQ(hyd->MESPARAM_DATTYPE_FindFieldDef(Q("CA"))->Param_ID(), 7u);
  EXPECT_EQ(hyd->MESPARAM_DATTYPE_FindFieldDef(Q("MG"))->Param_ID(), 101u);
  EXPECT_TRUE(hyd->MESPARAM_DATATYPE_CheckParamIDs(100));

  // Numbers the whole description anew. LEVEL had 60001, so a last id of 50007 shows that existing
  // ids are not kept here.
  d->COMPLEX_PARAMID_RepairAll();
  EXPECT_EQ(d->COMPLEX_PARAMID_GetLast(), 50007u);  // seven parameters
}

TEST_F(MeasurementDataTypeTest, DescriptorConventionsAndOptions) {
  auto dt = TVClass_MeasurementDataType::CreateRoot();
  struct TCase {
    const char* Descriptor;
    bool Geotechnical;
    bool GrainSize;
  };
  // Geotechnical types are an L with a number from 01 to 99, so L00 is not one. Grain size is
  // tested with exact case: g78 does not count.
  const TCase cases[] = {{"LAB", false, false}, {"L00", false, false}, {"L01", true, false},
                         {"L99", true, false},  {"G78", false, true},  {"g78", false, false}};
  for (const TCase& c : cases) {
    dt->SetDescriptor(Q(c.Descriptor));
    EXPECT_EQ(dt->INFO_IsGeotechnical(), c.Geotechnical) << c.Descriptor;
    EXPECT_EQ(dt->INFO_IsGrainSize(), c.GrainSize) << c.Descriptor;
  }
  dt->SetOption(TVClass_MeasurementDataType::optUseTimpStamp, true);
  EXPECT_TRUE(dt->INFO_UseTimeStamp());
  // Without a time the time stamp has no effect, even though its option stays set.
  dt->SetOption(TVClass_MeasurementDataType::optWithoutTime, true);
  EXPECT_FALSE(dt->INFO_UseTimeStamp());
  // 32 hex digits, four hyphens and two braces make 38 characters. The new object has its GUID
  // without any call to set one.
  EXPECT_EQ(dt->GUID().size(), 38);
  EXPECT_TRUE(dt->GUID().startsWith(QLatin1Char('{')));
}

TEST_F(MeasurementDataTypeTest, ComplexTree) {
  auto d = MakeTestDescription();
  TVClass_MeasurementDataType* hyd = d->DATATYPE_ROOT_FindDataType(Q("HYD"));
  TVClass_MeasurementDataType* hyt = d->DATATYPE_COMPLEX_FindDataType(Q("HYT"));
  // The count includes HYD itself.
  EXPECT_EQ(hyd->INFO_COMPLEX_DataTypeCount(), 3);
  EXPECT_EQ(hyd->INFO_FindDirectChildDataType(Q("HYS"))->Descriptor(), Q("HYS"));
  // HYT hangs below HYS, and this search looks one level down and no further.
  EXPECT_EQ(hyd->INFO_FindDirectChildDataType(Q("HYT")), nullptr);
  EXPECT_EQ(hyt->INFO_GetRootDataType(), hyd);
  EXPECT_TRUE(hyt->INFO_IsSubDatType());
  EXPECT_TRUE(hyt->INFO_NeedMESREGExtension());
  EXPECT_FALSE(d->DATATYPE_ROOT_FindDataType(Q("GWL"))->INFO_NeedMESREGExtension());
  QStringList subs;
  // With false the list leaves out the data type it starts from.
  hyd->INFO_COMPLEX_GetDescriptors(subs, false);
  EXPECT_EQ(subs, QStringList({Q("HYS"), Q("HYT")}));

  std::vector<TVClass_MeasurementDataType::TRelationRow> rows;
  // Rows are numbered from the given id and the next free one is returned: five rows from 10 take
  // 10 to 14, so the result is 15. A caller can pass it on as the start for the next data type.
  EXPECT_EQ(hyd->COMPLEX_BuildRelations(rows, 10), 15);
  ASSERT_EQ(rows.size(), 5u);
  // Root, group, sub-type, its group, its sub-type.
  const qint32 expected[5][4] = {{10, 0, 1, 1}, {11, 10, 1, 2}, {12, 11, 1, 3}, {13, 12, 1, 2}, {14, 13, 1, 3}};
  for (size_t i = 0; i < rows.size(); ++i) {
    EXPECT_EQ(rows[i].RelationID, expected[i][0]);
    EXPECT_EQ(rows[i].ParentID, expected[i][1]);
    EXPECT_EQ(rows[i].SortID, expected[i][2]);
    EXPECT_EQ(rows[i].RelatTyp, expected[i][3]);
    // Rows of the sub-types carry the descriptor of the root type as well.
    EXPECT_EQ(rows[i].DatType, Q("HYD"));
  }
  EXPECT_EQ(rows[1].RelatName, Q("Series"));
  EXPECT_EQ(rows[2].VardokGUID, d->DATATYPE_COMPLEX_FindDataType(Q("HYS"))->GUID());
  rows.clear();
  d->DATATYPE_ROOT_FindDataType(Q("GWL"))->COMPLEX_BuildRelations(rows, 1);
  EXPECT_EQ(rows.size(), 1u);
}

// Each step breaks one rule and expects the message for it. The checks look at the whole
// description, so the data type must hang in one.
TEST_F(MeasurementDataTypeTest, ValidityInOrder) {
  auto d = MakeTestDescription();
  TVClass_MeasurementDataType* gwl = d->DATATYPE_ROOT_FindDataType(Q("GWL"));
  TTV_ValidInfo info;
  EXPECT_TRUE(gwl->ClassIsValid(gwl, &info));
  // HYT is a sub-type two levels below HYD. Short names have to be unique over the whole tree, not
  // just among the root types.
  gwl->SetDescriptor(Q("HYT"));
  EXPECT_FALSE(gwl->ClassIsValid(gwl, &info));
  EXPECT_EQ(info.ErrorMessage, Q("A data type with this short name already exists."));
  // The check reports the conflict and leaves the rejected name in place.
  EXPECT_EQ(gwl->Descriptor(), Q("HYT"));
  gwl->SetDescriptor(Q("GW"));
  EXPECT_FALSE(gwl->ClassIsValid(gwl, &info));
  EXPECT_EQ(info.ErrorMessage, Q("The short name must contain three characters!"));
  // The investigation type PEG refers to GWL by name, so renaming the data type cuts the link.
  // Setting GWL again below restores it.
  gwl->SetDescriptor(Q("ZZZ"));
  EXPECT_FALSE(gwl->ClassIsValid(gwl, &info));
  EXPECT_EQ(info.ErrorMessage, Q("Please set an object type for the data type."));
  gwl->SetDescriptor(Q("GWL"));
  // A letter without Ctrl is not a valid shortcut, and that makes the whole data type invalid.
  gwl->ShortCut()->SetLetter(Q("W"));
  EXPECT_FALSE(gwl->ClassIsValid(gwl, &info));
  gwl->ShortCut()->SetCtrl(true);
  EXPECT_TRUE(gwl->ClassIsValid(gwl, &info));
}

TEST_F(MeasurementDataTypeTest, ShortCutCombinations) {
  auto s = TVClass_ShortCut::CreateRoot();
  struct TCase {
    const char* Letter;
    bool Shift, Ctrl;
    bool Valid;
  };
  // An empty shortcut is valid and means that none is set. Shift without a letter fails, and so
  // does a letter without Ctrl.
  const TCase cases[] = {{"A", false, true, true}, {"", false, false, true}, {"", true, false, false},
                         {"A", false, false, false}};
  for (const TCase& c : cases) {
    s->SetLetter(Q(c.Letter));
    s->SetShift(c.Shift);
    s->SetCtrl(c.Ctrl);
    EXPECT_EQ(s->IsValidCombination(), c.Valid) << c.Letter << c.Shift << c.Ctrl;
  }
}

TEST_F(MeasurementDataTypeTest, EditPermissionThroughTheView) {
  QTemporaryDir dir;
  // The edit permission consults the global configuration, so it has to exist before the first
  // question; the end of the test asks again without it.
  CreateVardokConfig(dir.path());
  auto d = MakeTestDescription();
  TVClass_MeasurementDataType* hyd = d->DATATYPE_ROOT_FindDataType(Q("HYD"));
  const IVardokMeasurementDataType* view = nullptr;
  // The group looks for the interface among its parents and fills the pointer, so it needs no
  // knowledge of the concrete data type class.
  ASSERT_TRUE(hyd->MeasurementParameterGroups()->Group(0)->ParentSupports(view));
  // Cast to the interface first, because a base class part can have another address than the whole
  // object.
  EXPECT_EQ(view, static_cast<const IVardokMeasurementDataType*>(hyd));
  EXPECT_TRUE(view->INFO_FrameCanEdit());
  EXPECT_TRUE(hyd->MeasurementParameterGroups()->FRAME_CanEdit());
  // A rule of the table model asks the data type above it.
  auto* rule = hyd->Plausibilities()->AddClassToCollection<TVClass_Plausibility>();
  EXPECT_TRUE(rule->FRAME_CanEdit());
  hyd->SetOption(TVClass_MeasurementDataType::optSystem, true);
  // For a data type with optSystem, true blocks editing here and false allows it, as long as the
  // configuration permits system edits.
  hyd->SetCanChangeSystemDT(true);
  EXPECT_FALSE(view->INFO_FrameCanEdit());
  EXPECT_FALSE(rule->FRAME_CanEdit());
  hyd->SetCanChangeSystemDT(false);
  EXPECT_TRUE(view->INFO_FrameCanEdit());
  VardokConfig->ConfigSystem()->SetSystemEdit(false);
  EXPECT_FALSE(view->INFO_FrameCanEdit());
  // With no configuration at all the answer is no, and the call still has to work on the freed
  // global.
  FreeVardokConfig();
  EXPECT_FALSE(view->INFO_FrameCanEdit());

  // The data type's formulas and rules as the description reports them.
  EXPECT_FALSE(d->DATATYPE_COMPLEX_HasActiveFormulas(Q("HYD")));
  // An unknown descriptor is answered with false and raises no error.
  EXPECT_FALSE(d->DATATYPE_COMPLEX_HasActiveFormulas(Q("NONE")));
}

TEST_F(MeasurementDataTypeTest, ProgrammeFiles) {
  QTemporaryDir dir;
  auto d = MakeTestDescription();
  TVClass_MeasurementDataType* hyd = d->DATATYPE_ROOT_FindDataType(Q("HYD"));
  auto* p = hyd->MesPrograms()->AddClassToCollection<TVClass_MesProgram>();
  p->SetName(Q("Basic"));
  p->FieldList()->AddString(Q("CA"));
  p->FieldList()->AddString(Q("CL"));
  const QString file = dir.filePath(QStringLiteral("prog.txt"));
  // The exported programme is still in the collection, so importing the file twice gives two name
  // clashes. They are solved by a counter in the name, (2) and then (3).
  hyd->MESPROGRAMS_Export(file);
  hyd->MESPROGRAMS_Import(file);
  hyd->MESPROGRAMS_Import(file);
  QStringList names;
  hyd->MESPROGRAMS_GetList(names);
  EXPECT_EQ(names, QStringList({Q("Basic"), Q("Basic (2)"), Q("Basic (3)")}));
  EXPECT_EQ(hyd->MESPROGRAM_Get(Q("Basic (2)"))->FieldList()->Strings(), QStringList({Q("CA"), Q("CL")}));

  // A blank after the section name: nothing imported.
  QFile f(file);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  // The section line must match exactly. With the extra blank the import ends quietly and the
  // count stays at three.
  f.write("[FIELDLISTS] \r\n[X]\r\nCA\r\n");
  f.close();
  hyd->MESPROGRAMS_Import(file);
  EXPECT_EQ(hyd->MesPrograms()->Count(), 3);
  // A field line before any programme.
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.write("[FIELDLISTS]\r\nCA\r\n");
  f.close();
  try {
    hyd->MESPROGRAMS_Import(file);
    // Reached if the import did not throw; without it a missing error would pass unnoticed.
    ADD_FAILURE();
  } catch (const EVardokError& e) {
    EXPECT_EQ(e.VDError(), 7255);
  }
  // Just one programme can be the standard. Setting it on Basic (3) takes it away from this one.
  p->SetStandardProgram(true);
  hyd->MESPROGRAM_Get(Q("Basic (3)"))->SetStandardProgram(true);
  EXPECT_FALSE(p->Standard());
  EXPECT_EQ(hyd->MESPROGRAM_GetStandard()->Name(), Q("Basic (3)"));
}

TEST_F(MeasurementDataTypeTest, InvestigationTypes) {
  auto d = MakeTestDescription();
  TVClass_MeasurementInvTypes* inv = d->InvTypes();
  // The investigation type is found regardless of case, while HasDataType in the next line
  // compares exactly: hyd is not HYD.
  EXPECT_NE(inv->FindInvType(Q("gwm")), nullptr);
  EXPECT_FALSE(inv->FindInvType(Q("GWM"))->HasDataType(Q("hyd")));
  EXPECT_EQ(inv->GetRegTabType(Q("GWM"), false), 9);
  // 4 stands for no known register type, so the table type falls to 0.
  inv->FindInvType(Q("PEG"))->SetOptions(4);
  EXPECT_EQ(inv->GetRegType(Q("PEG")), mprt_Unknown);
  EXPECT_EQ(inv->FindInvType(Q("PEG"))->GetImageIndex(), 420);
  EXPECT_EQ(inv->GetRegTabType(Q("PEG"), false), 0);
  QStringList list;
  // As a filter mprt_Unknown lets every register type through. GWM is a sample register, so asking
  // for mprt_LocReg gives nothing and also empties the list filled before.
  inv->API_GetDataTypesForInvType(Q("GWM"), list, mprt_Unknown);
  EXPECT_EQ(list.size(), 3);
  inv->API_GetDataTypesForInvType(Q("GWM"), list, mprt_LocReg);
  EXPECT_TRUE(list.isEmpty());
}

TEST_F(MeasurementDataTypeTest, RootChildConflictsAndEditorList) {
  auto d = MakeTestDescription();
  auto target = MakeTestDescription();
  // In the target, GWL gets the sub-type HYD.
  AddTestDataType(*AddTestSubGroup(*target->DATATYPE_ROOT_FindDataType(Q("GWL")), "G"), "HYD", "H");
  // Conflicting short names come back in one string, each followed by a comma; an empty string
  // means no conflict. In the target HYS is a sub-type, and HYD now also sits below GWL although
  // it is a root type in the source.
  EXPECT_EQ(d->DataTypes()->HasRootChildError({Q("HYS"), Q("GWL")}, target->DataTypes()), Q("HYS,HYD,"));
  EXPECT_EQ(d->DataTypes()->HasRootChildError({Q("HYD")}, d->DataTypes()), QString());

  auto editor = TVClass_MESEditInvTypes::CreateRoot();
  QStringList lines;
  // Without entries there is no line to select, hence -1.
  EXPECT_EQ(editor->BuildList(lines, Q("X"), 0), -1);
  for (const char* desc : {"AAA", "GWM", "GWM"}) {
    auto* e = editor->AddClassToCollection<TVClass_MESEditInvType>();
    e->SetInvTypeDesc(Q(desc));
    e->SetInvTypeName(Q(desc));
  }
  editor->Entry(2)->SetSampleTypeName(Q("Well"));
  editor->Entry(2)->SetSampleTypeNumber(4);
  // An unknown type falls back to the first line. GWM occurs twice: sample type number 0 finds the
  // plain entry at 1, number 4 the one with the sample type at 2.
  EXPECT_EQ(editor->BuildList(lines, Q("none"), 0), 0);
  EXPECT_EQ(editor->BuildList(lines, Q("gwm"), 0), 1);
  EXPECT_EQ(editor->BuildList(lines, Q("gwm"), 4), 2);
  EXPECT_EQ(lines.at(2), Q("GWM : Well"));
}

}  // namespace

namespace {

class MeasurementDataTypeEditTest : public MeasurementTest {};

TEST_F(MeasurementDataTypeEditTest, FixedColumnAndIdentifyingColumns) {
  auto dt = TVClass_MeasurementDataType::CreateRoot();
  dt->SetDescriptor(Q("GWL"));
  struct TCase {
    // Option bits to set, the expected last fixed column and the expected grid. The fixed column
    // is 5 for the time, 4 for the date, 3 for the name and -1 for none.
    std::vector<qint32> Options;
    qint32 Fixed;
    QList<qint32> Ident;  // ShowINVID, grid {9, 4, 8}
  } cases[] = {
      {{}, 5, {0, 3, 4, 5, 9, 8}},
      {{TVClass_MeasurementDataType::optWithoutTime}, 4, {0, 3, 4, 9, 8}},
      // Columns that are not identifying stay where they are.
      {{TVClass_MeasurementDataType::optWithoutDateTime}, 3, {0, 3, 9, 4, 8}},
      {{TVClass_MeasurementDataType::optWithoutDateTime, TVClass_MeasurementDataType::optWithoutName}, -1, {0, 9, 4, 8}},
      // A time stamp ends the fixed columns at the date even without date and time.
      {{TVClass_MeasurementDataType::optUseTimpStamp, TVClass_MeasurementDataType::optWithoutDateTime}, 4, {0, 3, 9, 4, 8}},
  };
  for (const TCase& c : cases) {
    // All cases share one object, so the options of the case before must go first.
    dt->SetOptions(0);
    for (qint32 bit : c.Options) dt->SetOption(bit, true);
    EXPECT_EQ(dt->EDIT_GetFixedCol(), c.Fixed);
    // The grid already holds column 4. Where the date is identifying, it moves to the front and is
    // not doubled: {9, 4, 8} becomes {0, 3, 4, 5, 9, 8}. Without date and time it keeps its place
    // between 9 and 8.
    QList<qint32> grid{9, 4, 8};
    dt->EDIT_CheckAddIdentFields(grid, true);
    EXPECT_EQ(grid, c.Ident);
  }
  dt->SetOptions(0);
  dt->SetDescriptor(Q("L01"));  // geotechnical: no sample name column
  QList<qint32> grid;
  // With false, column 0 for INVID is not added.
  dt->EDIT_CheckAddIdentFields(grid, false);
  EXPECT_EQ(grid, QList<qint32>({4, 5}));
}

TEST_F(MeasurementDataTypeEditTest, DefaultRecordTextRoundTrip) {
  auto d = MakeTestDescription();
  TVClass_MeasurementDataType* hyd = d->DATATYPE_ROOT_FindDataType(Q("HYD"));
  auto record = TVClass_Record::CreateRoot();
  record->SetValue(3, Q("Sample 1"));
  // Date and time are added into one value, which the record spreads over columns 4 and 5.
  hyd->EDIT_SetRecordTimeStamp(record.get(), StrParseDateDMY(Q("05.03.2021")) + StrParseTime(Q("14:30")));
  record->SetValue(8, Q("12.5"));   // CA, numeric
  record->SetValue(11, Q("clear"));  // REMARK, text
  QStringList text;
  hyd->EDIT_GetDefaultRecordText(record.get(), text);
  // Empty columns such as MG and CL get no line. A numeric parameter has its unit as a third part,
  // as in CA=12.5=mg/l, while REMARK has none.
  EXPECT_EQ(text, QStringList({Q("[MESDEFAULTS]"), Q("[HYD]"), Q("SMPNAME=Sample 1"), Q("SMPDATE=05.03.2021"),
                               Q("SMPTIME=14:30"), Q("CA=12.5=mg/l"), Q("REMARK=clear")}));

  auto copy = TVClass_Record::CreateRoot();
  hyd->EDIT_SetDefaultRecordText(copy.get(), text);
  EXPECT_EQ(copy->GetValue(3), Q("Sample 1"));
  EXPECT_EQ(copy->GetValue(8), Q("12.5"));  // the unit is dropped
  EXPECT_EQ(copy->GetValue(11), Q("clear"));
  // Compares the time stamp read from both columns, so a loss in either the date or the time text
  // would show.
  EXPECT_DOUBLE_EQ(copy->GetValueTimeStamp(4, 5), record->GetValueTimeStamp(4, 5));
  // A row without the record view is left alone.
  hyd->EDIT_SetDefaultRecordText(hyd, text);
}

TEST_F(MeasurementDataTypeEditTest, ParameterHelpers) {
  auto d = MakeTestDescription();
  TVClass_MeasurementDataType* hyd = d->DATATYPE_ROOT_FindDataType(Q("HYD"));
  // The second name is the field being edited and is left out of the search. Chloride belongs to
  // CL, so it is taken for CA but free for CL itself; upper and lower case make no difference.
  EXPECT_FALSE(hyd->MESPARAM_DATTYPE_FieldLongIsUnique(Q("CHLORIDE"), Q("CA")));
  EXPECT_TRUE(hyd->MESPARAM_DATTYPE_FieldLongIsUnique(Q("Chloride"), Q("CL")));
  // An empty field name gives true even though CL uses this text.
  EXPECT_TRUE(hyd->MESPARAM_DATTYPE_FieldLongIsUnique(Q("Chloride"), QString()));

  QList<qint32> grid;
  // Indexes follow the order of the names given, fixed columns included, and the unknown NONE is
  // skipped without an error.
  hyd->MESPARAM_DATTYPE_BuildGridFields({Q("SMPDATE"), Q("CL"), Q("NONE"), Q("CA")}, grid);
  EXPECT_EQ(grid, QList<qint32>({4, 10, 8}));
  grid.clear();
  // With a group, just its own parameters stay: SMPDATE is a fixed column and CL belongs to ANI,
  // which leaves CA.
  hyd->MESPARAM_DATTYPE_BuildGridFields({Q("SMPDATE"), Q("CL"), Q("CA")}, grid, Q("cat"));
  EXPECT_EQ(grid, QList<qint32>({8}));

  hyd->MESPARAM_COMPLEX_PARAMID_Actualize(0);
  QHash<quint32, qint32> map;
  hyd->FIELDDEFS_GetParamIDMap(map);
  EXPECT_EQ(map.value(50001), 8);
  // CA already has 50001. A map from id to column cannot hold both, so the method throws and names
  // MG, the second holder.
  hyd->MESPARAM_DATTYPE_FindFieldDef(Q("MG"))->SetParam_ID(50001);
  map.clear();
  try {
    hyd->FIELDDEFS_GetParamIDMap(map);
    ADD_FAILURE();
  } catch (const EVardokError& e) {
    EXPECT_EQ(e.Errors().first(), Q("internal Error: 544B/080222 HYD:MG"));
  }

  // CL and REMARK are all that the group ANI has.
  hyd->MESPARAM_DATATYPE_DropFields({Q("cl"), Q("REMARK")});
  EXPECT_EQ(hyd->MeasurementParameterGroups()->Count(), 1);  // the emptied group is gone
  // CA and MG. Fixed columns and the parameters of sub-types are not counted.
  EXPECT_EQ(hyd->INFO_FieldCount(), 2);
}

}  // namespace

namespace {

class MeasurementDataTypeUnitsTest : public MeasurementTest {};

TEST_F(MeasurementDataTypeUnitsTest, UnitSystemViewsAndUnknownSymbolsOverTheComplexList) {
  const QString guid = Q("{11111111-2222-3333-4444-555555555555}");
  const QString copy = Q("{99999999-2222-3333-4444-555555555555}");
  auto d = MakeTestDescription();
  TVClass_MeasurementDataType* hyd = d->DATATYPE_ROOT_FindDataType(Q("HYD"));
  TVClass_FieldDef* duration = d->DATATYPE_COMPLEX_FindDataType(Q("HYT"))->MESPARAM_DATTYPE_FindFieldDef(Q("DURATION"));
  EXPECT_FALSE(d->DataTypes()->HasUnitSystem(guid));
  // A unit system is attached to a view of a single parameter. The searches from HYD and from the
  // root collection must go down to the parameters of HYT to find it.
  auto* view = duration->Field_ParameterViews()->AddClassToCollection<TVClass_ParameterView>();
  view->SetUnitSymbol(Q("min"));
  view->UnitSystems()->AddString(guid);
  EXPECT_TRUE(hyd->COMPLEX_HasUnitSystem(guid));  // found two levels down
  EXPECT_TRUE(d->DataTypes()->HasUnitSystem(guid));
  // The copy is entered wherever the first one is used, and the first stays until it is removed by
  // the next call.
  d->DataTypes()->CopyUnitSystem(guid, copy);
  EXPECT_TRUE(hyd->COMPLEX_HasUnitSystem(copy));
  d->DataTypes()->RemoveUnitSystem(guid);
  EXPECT_FALSE(d->DataTypes()->HasUnitSystem(guid));
  EXPECT_TRUE(d->DataTypes()->HasUnitSystem(copy));

  // The search for unknown symbols compares against this global, so it must exist and be filled
  // beforehand.
  CreateVardokUnitSystem();
  FillDefaultUnitSystem(*VardokUnitSystem);
  // Only numbers with decimals carry units.
  TVClass_FieldDef* step = d->DATATYPE_COMPLEX_FindDataType(Q("HYS"))->MESPARAM_DATTYPE_FindFieldDef(Q("STEP"));
  // STEP gets both a symbol that the default unit system lacks and decimals; without the decimals
  // its unit would not be looked at.
  step->SetField_Unit(Q("furlong"));
  step->SetField_Dec(2);
  QStringList protocol;
  // The result counts unknown symbols, not lines: one symbol gives two protocol entries, a heading
  // for the data type and the field with its unit.
  EXPECT_EQ(hyd->COMPLEX_DetectUnknownUnitSymbols(protocol), 1);
  // Freed before the ASSERT below, which would leave the test on failure and keep the global alive
  // for later tests.
  FreeVardokUnitSystem();
  ASSERT_EQ(protocol.size(), 2);
  EXPECT_TRUE(protocol.at(0).endsWith(Q("Data type:\r\nHYS\r\n")));
  EXPECT_EQ(protocol.at(1), Q("STEP: furlong"));
}

}  // namespace
