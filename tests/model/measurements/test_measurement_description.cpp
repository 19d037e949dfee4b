/*
 * Checks how a measurement description is saved, loaded, searched, merged, validated and compared.
 * Tests mostly start from the sample tree of MakeTestDescription or from an empty root, change it,
 * and read the outcome through lookups, error numbers or a copy taken before the call. Two helpers
 * turn a thrown EVardokError into a value that can be compared. The last test works with the
 * global configuration and the global system description, so it has to create each before use and
 * free it afterwards.
 */
#include <QFile>
#include <QTemporaryDir>

#include "framework/config/main_ini.h"
#include "framework/config/vardok_config.h"
#include "core/vardok_error.h"
#include "measurement_fixture.h"
#include "framework/persistent/vardok_stream.h"
#include "model/measurements/measurement_data_type_diffs.h"

namespace {

// Looks at top-level data types only and never descends into sub-types. A count is used because a
// plain lookup could not tell one "G78" from two.
qint32 CountRootDescriptor(const TVClass_MeasurementDescription& D, const char* ADesc) {
  qint32 n = 0;
  for (qint32 i = 0; i < D.DataTypes()->Count(); ++i)
    if (D.DataTypes()->DataType(i)->Descriptor() == Q(ADesc)) ++n;
  return n;
}

// Gives 0 when nothing is thrown, so a comparison with a real error number also fails if the error
// is missing. Exceptions of other types are not caught here and fail the calling test.
quint16 ErrorNumber(const std::function<void()>& AProc) {
  try {
    AProc();
  } catch (const EVardokError& e) {
    // For a wrapped error this is still the number of the inner one: the missing file below yields
    // 3692, not the wrapping 1686.
    return e.VDError();
  }
  return 0;
}

// The outermost line of the error AProc raises.
QString OuterErrorLine(const std::function<void()>& AProc) {
  try {
    AProc();
  } catch (const EVardokError& e) {
    // Wrapping text is added at the end of the list, so the last entry is the outermost. Without
    // an error the function returns an empty string, which fails the callers' startsWith checks.
    return e.Errors().last();
  }
  return QString();
}

class MeasurementDescriptionTest : public MeasurementTest {};

// ---- The file ----------------------------------------------------------------------------

TEST_F(MeasurementDescriptionTest, FileHeaderAndSystemDataTypeOnSaveAndLoad) {
  // The folder is deleted when dir goes out of scope, so every save and load has to happen within
  // the test body.
  QTemporaryDir dir;
  auto d = MakeTestDescription();
  d->DESCRIPTION_AddSystemDataTypes();
  // The folder is given with a closing slash here and without one in the load below; both forms
  // must lead to the same INVDEF.SYS.
  d->DESCRIPTION_SaveToFolder(dir.path() + QLatin1Char('/'));

  // Memory still holds the system data type once, as the last root.
  EXPECT_EQ(CountRootDescriptor(*d, "G78"), 1);
  EXPECT_EQ(d->DataTypes()->DataType(d->DataTypes()->Count() - 1)->Descriptor(), Q("G78"));

  QFile f(dir.filePath(QStringLiteral("INVDEF.SYS")));
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  // Words are stored low byte first: 38 08 reads as 0x0838 = 2104, and 0f 00 as 15, the number of
  // characters in the identifier. Only this prefix is compared byte for byte.
  const QByteArray bytes = f.readAll();
  // Word 2104, length 15, the identifier, major 2, minor 3.
  const QByteArray header = QByteArray::fromHex("3808") + QByteArray::fromHex("0f00") +
                            QByteArray("Vardok20-INVDEF") + QByteArray::fromHex("0203");
  EXPECT_EQ(bytes.left(header.size()), header);
  // The file holds no "G78" (descriptors are UTF-16 texts).
  EXPECT_FALSE(bytes.contains(QByteArray::fromHex("4700370038")));
  // Counterpart to the check above: finding an ordinary descriptor with the same byte pattern
  // shows that the missing "G78" is not just the result of searching in the wrong encoding.
  EXPECT_TRUE(bytes.contains(QByteArray::fromHex("4800590044")));  // "HYD"

  auto loaded = TVClass_MeasurementDescription::CreateRoot();
  loaded->DESCRIPTION_LoadFromFolder(dir.path());
  // The file carries only the roots HYD and GWL; loading adds the system data type again as the
  // third. The count is asserted because index 2 is read next.
  ASSERT_EQ(loaded->DataTypes()->Count(), 3);
  EXPECT_EQ(loaded->DataTypes()->DataType(2)->Descriptor(), Q("G78"));
  EXPECT_EQ(CountRootDescriptor(*loaded, "G78"), 1);
  EXPECT_NE(loaded->DATATYPE_COMPLEX_FindDataType(Q("HYT")), nullptr);
  // The sample register's investigation type lists "G78" once, the location register's not.
  EXPECT_EQ(loaded->InvTypes()->FindInvType(Q("GWM"))->DataTypes()->Strings().count(Q("G78")), 1);
  EXPECT_FALSE(loaded->InvTypes()->FindInvType(Q("PEG"))->HasDataType(Q("G78")));

  // A second save and load keeps exactly one.
  loaded->DESCRIPTION_SaveToFolder(dir.path());
  auto again = TVClass_MeasurementDescription::CreateRoot();
  again->DESCRIPTION_LoadFromFolder(dir.path());
  EXPECT_EQ(CountRootDescriptor(*again, "G78"), 1);
  // Loading adds "G78" to the tree and to this list, so an entry that had also been saved would
  // show up here as 2.
  EXPECT_EQ(again->InvTypes()->FindInvType(Q("GWM"))->DataTypes()->Strings().count(Q("G78")), 1);
}

TEST_F(MeasurementDescriptionTest, SystemDataTypeHasItsFixedDefinition) {
  // Starts from an empty root, so whatever is found below comes from
  // DESCRIPTION_AddSystemDataTypes alone.
  auto d = TVClass_MeasurementDescription::CreateRoot();
  d->DESCRIPTION_AddSystemDataTypes();
  const TVClass_MeasurementDataType* g78 = d->DATATYPE_ROOT_FindDataType(Q("G78"));
  ASSERT_NE(g78, nullptr);
  // Compares the whole option word, so an extra bit fails as well as a missing one; the next check
  // covers the accessors that read single bits.
  EXPECT_EQ(g78->Options(), 0x3060u);
  EXPECT_TRUE(g78->Option_System() && g78->Option_VardokClass() && g78->Option_WithoutName());
  EXPECT_EQ(g78->DisplayNameCLDefault(), Q("Sieve and hydrometer analysis"));
  EXPECT_TRUE(g78->INFO_IsGrainSize());
  const TVClass_FieldDef* soil = g78->MESPARAM_DATTYPE_FindFieldDef(Q("grzsoil"));
  ASSERT_NE(soil, nullptr);
  EXPECT_EQ(soil->Field_Type(), Q("C"));
  EXPECT_EQ(soil->Field_Len(), 60);
  EXPECT_EQ(soil->Field_Cnt(), 2);
  EXPECT_EQ(soil->Field_Opt(), 768u);
  EXPECT_EQ(g78->FIELDDEFS_DATTYPE_FindFieldIndex(Q("GRZRESULT")), 8);
}

TEST_F(MeasurementDescriptionTest, FailedSaveKeepsTheSystemDataType) {
  auto d = MakeTestDescription();
  d->DESCRIPTION_AddSystemDataTypes();
  // The system data type is left out of the file but must stay in memory, and that has to hold
  // even when the save ends in an exception.
  EXPECT_ANY_THROW(d->DESCRIPTION_SaveToFolder(Q("/nonexistent/folder/")));
  EXPECT_EQ(CountRootDescriptor(*d, "G78"), 1);
}

TEST_F(MeasurementDescriptionTest, LoadErrorsAreWrappedWithTheFileName) {
  QTemporaryDir dir;
  // A missing file: 3692, wrapped by 1686 with the file name.
  EXPECT_EQ(ErrorNumber([&] {
              // The new folder is empty, so the load fails because INVDEF.SYS does not exist.
              TVClass_MeasurementDescription::CreateRoot()->DESCRIPTION_LoadFromFolder(dir.path());
            }),
            3692);
  EXPECT_TRUE(OuterErrorLine([&] {
                TVClass_MeasurementDescription::CreateRoot()->DESCRIPTION_LoadFromFolder(dir.path());
              }).startsWith(Q("Unable to open file")));
  // Now the file exists and can be opened, but its content is no valid header. The outer line is
  // the same as for a missing file, because the wrapping covers reading as well as opening.
  QFile f(dir.filePath(QStringLiteral("INVDEF.SYS")));
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.write("not a description");
  // Closing flushes the buffered text; without it the load could meet an empty file.
  f.close();
  auto d = TVClass_MeasurementDescription::CreateRoot();
  EXPECT_TRUE(OuterErrorLine([&] { d->DESCRIPTION_LoadFromFolder(dir.path()); }).startsWith(Q("Unable to open file")));
  // d is created outside the lambda so that it can be inspected after the failure: a rejected file
  // must leave no data types behind.
  EXPECT_EQ(d->DataTypes()->Count(), 0);
}

// ---- Lookups -----------------------------------------------------------------------------

TEST_F(MeasurementDescriptionTest, RootAndComplexLookups) {
  auto d = MakeTestDescription();
  EXPECT_NE(d->DATATYPE_COMPLEX_FindDataType(Q("HYT")), nullptr);  // two levels deep
  EXPECT_EQ(d->DATATYPE_ROOT_FindDataType(Q("HYT")), nullptr);
  EXPECT_EQ(d->DATATYPE_ROOT_FindDataType(Q("hyd")), nullptr);  // exact text
  QStringList all;
  d->DATATYPE_COMPLEX_GetList(all);
  // The list goes depth first with each parent ahead of its sub-types: HYD, HYS below it, HYT
  // below that, then the next root GWL.
  EXPECT_EQ(all, QStringList({Q("HYD"), Q("HYS"), Q("HYT"), Q("GWL")}));
  // An unknown field gives an empty string, not an error.
  EXPECT_EQ(d->COMPLEX_GetFieldProperty(Q("HYD"), Q("NOPE"), Q("CAS")), QString());
  // This search ignores case, unlike DATATYPE_ROOT_FindDataType, which does not find "hyd" above.
  EXPECT_TRUE(d->INVTYPES_HasDataType(Q("gwl")));
  QStringList possible;
  // With a null pointer instead of a list of investigation types, both root types are offered, but
  // not the sub-types HYS and HYT.
  d->INVTYPES_AddPossibleDataTypes(static_cast<const TVClass_MESEditInvTypes*>(nullptr), possible);
  EXPECT_EQ(possible, QStringList({Q("HYD"), Q("GWL")}));
}

TEST_F(MeasurementDescriptionTest, SqlClausesQuoteAndCheckTheirValues) {
  struct TCase {
    QStringList Ids;
    QString Clause;
  };
  const TCase invids[] = {
      {{}, QString()},
      {{Q("P0000100010GWM001")}, QString()},  // 17 characters: refused below
      {{Q("A1")}, Q("INVID = 'A1'")},
      {{Q("A1"), Q("B'2")}, Q("INVID = 'A1' OR INVID = 'B''2'")},
  };
  // An empty list gives an empty clause and no error, so a caller has to deal with a missing
  // condition.
  EXPECT_EQ(TVClass_MeasurementDescription::SQL_GetClauselINVIDList(invids[0].Ids), invids[0].Clause);
  EXPECT_THROW(TVClass_MeasurementDescription::SQL_GetClauselINVIDList(invids[1].Ids), EVardokError);
  EXPECT_EQ(TVClass_MeasurementDescription::SQL_GetClauselINVIDList(invids[2].Ids), invids[2].Clause);
  // A quote inside an id is doubled, so B'2 becomes 'B''2' and stays one literal. Backslashes and
  // line breaks are refused instead, as the next two checks show.
  EXPECT_EQ(TVClass_MeasurementDescription::SQL_GetClauselINVIDList(invids[3].Ids), invids[3].Clause);
  EXPECT_THROW(TVClass_MeasurementDescription::SQL_GetClauselINVIDList({Q("A\\1")}), EVardokError);
  EXPECT_THROW(TVClass_MeasurementDescription::SQL_GetClauselINVIDList({Q("A\n1")}), EVardokError);

  EXPECT_EQ(TVClass_MeasurementDescription::SQL_GetClauselSMPIDList({Q("1"), Q("22")}),
            Q("SMPID = 1 OR SMPID = 22"));
  // Sample ids go into the clause without quotes, so anything but a number must be refused; this
  // text would otherwise become part of the condition.
  EXPECT_THROW(TVClass_MeasurementDescription::SQL_GetClauselSMPIDList({Q("1 OR 1=1")}), EVardokError);
}

// ---- Maintenance -------------------------------------------------------------------------

TEST_F(MeasurementDescriptionTest, SystemUpdateConflictsLeaveTheDescriptionUnchanged) {
  struct TCase {
    const char* Name;
    bool SourceHasSubAsRoot;  // else the source holds a local root as a sub-type
    quint16 Message;
  };
  // In the first case HYS is a sub-type in the own description and a root in the source. In the
  // second GWL is a root in the own description and a sub-type of XYZ in the source.
  const TCase cases[] = {{"sub here, root there", true, 8772}, {"root here, sub there", false, 8773}};
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    auto own = MakeTestDescription();
    auto source = TVClass_MeasurementDescription::CreateRoot();
    // NEW conflicts with nothing and comes first in the source. Its absence after the error shows
    // that conflicts are found before anything is added.
    AddTestDataType(*source->DataTypes(), "NEW", "New");
    if (c.SourceHasSubAsRoot) {
      AddTestDataType(*source->DataTypes(), "HYS", "Series as root");
    } else {
      TVClass_MeasurementDataType* x = AddTestDataType(*source->DataTypes(), "XYZ", "Other");
      AddTestDataType(*AddTestSubGroup(*x, "G"), "GWL", "Levels as sub");
    }
    auto before = own->CreateCopy();
    EXPECT_EQ(ErrorNumber([&] { own->DESCRIPTION_SYSTEM_Update(source.get(), false); }), c.Message);
    EXPECT_TRUE(own->Compare_ClassIdenticalWith(before.get()));
    EXPECT_EQ(own->DATATYPE_ROOT_FindDataType(Q("NEW")), nullptr);
  }
}

TEST_F(MeasurementDescriptionTest, SystemUpdateAddsMergesAndIsIdempotent) {
  auto own = TVClass_MeasurementDescription::CreateRoot();
  TVClass_MeasurementDataType* hyd = AddTestDataType(*own->DataTypes(), "HYD", "Hydrochemistry");
  // The own HYD begins with CA only, so the update has to extend an existing data type as well as
  // add missing ones.
  AddTestGroup(*hyd, "CAT", {{"CA", "N", 10, "Calcium", "mg/l"}});
  hyd->MESPARAM_COMPLEX_PARAMID_Actualize(0);
  auto source = MakeTestDescription();
  source->COMPLEX_PARAMID_RepairAll();

  own->DESCRIPTION_SYSTEM_Update(source.get(), false);
  EXPECT_NE(own->DATATYPE_ROOT_FindDataType(Q("GWL")), nullptr);
  EXPECT_NE(own->DATATYPE_COMPLEX_FindDataType(Q("HYT")), nullptr);
  EXPECT_TRUE(hyd->MESPARAM_DATTYPE_HasField(Q("CL")));
  // CA was there before and must not be doubled; the source contributes the other three fields.
  // hyd still points to the same object, which is extended in place and not replaced.
  EXPECT_EQ(hyd->INFO_FieldCount(), 4);
  EXPECT_NE(own->InvTypes()->FindInvType(Q("GWM")), nullptr);

  auto afterFirst = own->CreateCopy();
  // Remembering the last parameter number shows that a repeated update does not use up new numbers
  // either.
  const quint32 lastId = own->COMPLEX_PARAMID_GetLast();
  own->DESCRIPTION_SYSTEM_Update(source.get(), false);
  EXPECT_EQ(own->COMPLEX_PARAMID_GetLast(), lastId);
  EXPECT_TRUE(own->Compare_ClassIdenticalWith(afterFirst.get()));

  // A handler that refuses keeps an existing data type as it is; new ones still come.
  auto refusing = TVClass_MeasurementDescription::CreateRoot();
  TVClass_MeasurementDataType* kept = AddTestDataType(*refusing->DataTypes(), "HYD", "Hydrochemistry");
  refusing->OnDTImportMessage = [](TVClass_MeasurementDataType*) { return false; };
  refusing->DESCRIPTION_SYSTEM_Update(source.get(), true);
  // kept was created without fields, so a count of 0 proves that nothing was merged into it.
  EXPECT_EQ(kept->INFO_FieldCount(), 0);
  EXPECT_NE(refusing->DATATYPE_ROOT_FindDataType(Q("GWL")), nullptr);
}

TEST_F(MeasurementDescriptionTest, AddMeasurementDescriptionReusesTheInvestigationType) {
  auto source = MakeTestDescription();
  auto own = TVClass_MeasurementDescription::CreateRoot();
  own->API_AddMeasurementDescription(Q("GWM"), source.get());
  own->API_AddMeasurementDescription(Q("GWM"), source.get());
  EXPECT_EQ(own->InvTypes()->Count(), 1);
  // GWM lists only HYD, so the source's other root, GWL, is not brought along. The second
  // identical call must not add either object again.
  EXPECT_EQ(own->DataTypes()->Count(), 1);  // HYD; its sub-types come with it
  EXPECT_NE(own->DATATYPE_COMPLEX_FindDataType(Q("HYT")), nullptr);
  // An empty investigation type name is ignored; no unnamed entry appears.
  own->API_AddMeasurementDescription(QString(), source.get());
  EXPECT_EQ(own->InvTypes()->Count(), 1);
}

TEST_F(MeasurementDescriptionTest, DeletingASubTypeDescriptorChangesNothing) {
  auto d = MakeTestDescription();
  auto before = d->CreateCopy();
  // HYS exists, but only below HYD. Despite searching by descriptor, the deletion acts on roots
  // alone.
  d->DATATYPE_COMPLEX_DeleteDataType(Q("HYS"));
  EXPECT_TRUE(d->Compare_ClassIdenticalWith(before.get()));
  d->DATATYPE_COMPLEX_DeleteDataType(Q("HYD"));
  EXPECT_EQ(d->DATATYPE_COMPLEX_FindDataType(Q("HYT")), nullptr);
  // Deleting a root also takes its nested sub-types and its entry in the investigation types'
  // lists, so no reference to a missing type remains.
  EXPECT_EQ(d->InvTypes()->FindInvType(Q("GWM"))->DataTypes()->StringCount(), 0);
}

TEST_F(MeasurementDescriptionTest, ExtendSkipsFieldsWithoutAGroupAnywhere) {
  auto d = TVClass_MeasurementDescription::CreateRoot();
  TVClass_MeasurementDataType* dest = AddTestDataType(*d->DataTypes(), "DST", "Destination");
  auto other = MakeTestDescription();
  TVClass_MeasurementDataType* src = other->DATATYPE_ROOT_FindDataType(Q("HYD"));
  auto selected = TVClass_FieldDefs::CreateRoot();
  // The group NONE exists neither in the source nor in the destination, so there is no place to
  // put this field. It is skipped without an error, and the other fields are still added.
  selected->AddField(Q("ORPHAN"), Q("N"), 10, 0, 1, 0, Q("Orphan"))->SetField_Grp(Q("NONE"));
  selected->AppendFields(src->MeasurementParameterGroups()->Group(0)->ParamDefs(), TAppendFieldsOptions());
  auto added = TVClass_FieldDefs::CreateRoot();
  // Numbering follows the destination, which starts empty: CA gets parameter number 1 and MG 2.
  // For the counts, CA enters its group with 1 and is raised to 2; MG then finds 2 as the highest
  // and gets 3.
  d->DATATYPE_COMPLEX_ExtendDataType(src, dest, selected.get(), added.get());
  EXPECT_EQ(added->Count(), 2);
  EXPECT_FALSE(dest->MESPARAM_DATTYPE_HasField(Q("ORPHAN")));
  ASSERT_NE(dest->MESPARAM_DATTYPE_FindFieldDef(Q("MG")), nullptr);
  EXPECT_EQ(dest->MESPARAM_DATTYPE_FindFieldDef(Q("CA"))->Param_ID(), 1u);
  EXPECT_EQ(dest->MESPARAM_DATTYPE_FindFieldDef(Q("MG"))->Param_ID(), 2u);
  // Each copy counts one past the highest count of its group, its own included.
  EXPECT_EQ(dest->MESPARAM_DATTYPE_FindFieldDef(Q("CA"))->Field_Cnt(), 2);
  EXPECT_EQ(dest->MESPARAM_DATTYPE_FindFieldDef(Q("MG"))->Field_Cnt(), 3);
}

TEST_F(MeasurementDescriptionTest, UserRightsSetHiddenAndReadOnlyBits) {
  auto d = MakeTestDescription();
  TVClass_MeasurementDataType* hys = d->DATATYPE_COMPLEX_FindDataType(Q("HYS"));
  // Set beforehand to show that the rights replace both bits: the entry HYS=256 must clear
  // read-only, not just add hidden.
  hys->SetOption(TVClass_MeasurementDataType::optReadOnly, true);
  // 256 stands for hidden and 512 for read-only, so 768 sets both. The entries without a
  // descriptor, without a value or with a value that is no number must not stop the valid GWL=768
  // after them.
  d->USERRIGHTS_SetDataTypeOptions({Q("HYS=256"), Q("=512"), Q("GWL"), Q("GWL=x"), Q("GWL=768")});
  EXPECT_TRUE(hys->Option_Hidden());
  EXPECT_FALSE(hys->Option_ReadOnly());
  const TVClass_MeasurementDataType* gwl = d->DATATYPE_ROOT_FindDataType(Q("GWL"));
  EXPECT_TRUE(gwl->Option_Hidden() && gwl->Option_ReadOnly());
}

TEST_F(MeasurementDescriptionTest, BasicChecksReportDuplicatesWrapped) {
  struct TCase {
    const char* Name;
    std::function<void(TVClass_MeasurementDescription&)> Damage;
    quint16 Inner;
  };
  // The lower-case names show that duplicates are found regardless of case. "hyt" is added as a
  // root while HYT sits two levels deep, so the check spans the whole tree. "level" goes into a
  // different group than LEVEL, so parameter names must be unique across all groups of a data
  // type.
  const TCase cases[] = {
      {"investigation type twice", [](auto& d) { AddTestInvType(d, "gwm", 3, {}); }, 6835},
      {"data type twice", [](auto& d) { AddTestDataType(*d.DataTypes(), "hyt", "Again"); }, 6819},
      {"group twice",
       [](auto& d) { AddTestGroup(*d.DATATYPE_ROOT_FindDataType(Q("GWL")), "lev", {}); }, 6843},
      {"parameter twice",
       [](auto& d) { AddTestGroup(*d.DATATYPE_ROOT_FindDataType(Q("GWL")), "X", {{"level", "N", 10, "L"}}); },
       8331},
      {"parameter named like a sample column",
       [](auto& d) { AddTestGroup(*d.DATATYPE_ROOT_FindDataType(Q("GWL")), "X", {{"SMPID", "N", 10, "S"}}); },
       8331},
  };
  // The undamaged sample has to pass, otherwise the errors below could not be put down to the
  // damage.
  auto ok = MakeTestDescription();
  EXPECT_NO_THROW(ok->DESCRIPTION_COMPLEX_CheckBasicDataTypeDefs());
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    auto d = MakeTestDescription();
    c.Damage(*d);
    // Caught here and not through the helpers, because the number and the outer line are both read
    // from the same error.
    try {
      d->DESCRIPTION_COMPLEX_CheckBasicDataTypeDefs();
      ADD_FAILURE() << "no error";
    } catch (const EVardokError& e) {
      EXPECT_EQ(e.VDError(), c.Inner);
      EXPECT_TRUE(e.Errors().last().contains(Q("Error in the structure definition!")));
    }
  }
}

TEST_F(MeasurementDescriptionTest, DataTypeDifferences) {
  auto system = MakeTestDescription();
  auto own = MakeTestDescription();
  TVClass_MeasurementDataType* hyd = own->DATATYPE_ROOT_FindDataType(Q("HYD"));
  hyd->MeasurementParameterGroups()->MESPARAM_DeleteParamByFieldName(Q("MG"));
  hyd->MESPARAM_DATTYPE_FindFieldDef(Q("CL"))->SetField_Unit(Q("mg/l_Cl"));   // underscore part: no diff
  hyd->MESPARAM_DATTYPE_FindFieldDef(Q("CA"))->SetField_Unit(Q("kg"));       // unconvertible
  hyd->MESPARAM_DATTYPE_FindFieldDef(Q("REMARK"))->Field_LongLocalizeStrings()->SetupNew(Q("Note"));
  own->DATATYPE_COMPLEX_DeleteDataType(Q("GWL"));

  auto diffs = TVClass_MeasurementDataTypeDiffs::CreateRoot();
  own->CalculateDataTypeDiffs(system.get(), {Q("GWL"), Q("HYD")}, diffs.get());
  // Four results: GWL missing as a whole, the unit of CA, the missing MG and the name of REMARK.
  // The changed unit of CL adds none. The assertion guards the indexed reads that follow.
  ASSERT_EQ(diffs->Count(), 4);
  EXPECT_EQ(diffs->Diff(0)->DataTypeDiffType(), measdtdt_DataTypeMissing);
  // A data type missing as a whole gives one entry with "(All)" in place of a parameter, not one
  // entry per parameter.
  EXPECT_EQ(diffs->Diff(0)->SourceParameterName(), Q("(All)"));
  EXPECT_EQ(diffs->Diff(0)->DataTypeName(), Q("Water levels  [GWL]"));
  // The parameter differences follow, sorted by parameter name.
  EXPECT_EQ(diffs->Diff(1)->SourceParameterName(), Q("Calcium [CA] [mg/l]"));
  EXPECT_EQ(diffs->Diff(1)->DataTypeDiffType(), measdtdt_ParameterUnitDiff);
  // Names and units are taken from the system description, so MG can be described although the own
  // description no longer has it.
  EXPECT_EQ(diffs->Diff(2)->SourceParameterName(), Q("Magnesium [MG] [mg/l]"));
  EXPECT_EQ(diffs->Diff(2)->DiffDescription(), Q("Parameter is missing"));
  EXPECT_EQ(diffs->Diff(3)->DataTypeDiffType(), measdtdt_ParameterLongNameDiff);
  // The description text quotes the own, deviating name, not the one of the system description.
  EXPECT_EQ(diffs->Diff(3)->DiffDescription(), Q("Name of the parameter is 'Note'"));
}

}  // namespace

namespace {

class SystemConfigurationTest : public MeasurementTest {};

TEST_F(SystemConfigurationTest, AddingToTheSystemConfigurationSavesOrTakesTheTypeBack) {
  QTemporaryDir dir;
  // Creates the global VardokConfig that the folder settings below are made on, so it has to come
  // first.
  CreateVardokConfig(dir.path());
  auto source = MakeTestDescription();
  auto system = TVClass_MeasurementDescription::CreateRoot();

  // The folder does not exist, so saving fails. The data type must then be gone from memory too,
  // or the system description would differ from its file.
  VardokConfig->ConfigSystem()->SetSyslibFolder(dir.path() + Q("/missing/"));
  EXPECT_ANY_THROW(system->DATATYPE_COMPLEX_AddToSystemConfiguration(
      source.get(), source->DATATYPE_ROOT_FindDataType(Q("GWL"))));
  EXPECT_EQ(system->DATATYPE_ROOT_FindDataType(Q("GWL")), nullptr);

  VardokConfig->ConfigSystem()->SetSyslibFolder(dir.path() + QLatin1Char('/'));
  system->DATATYPE_COMPLEX_AddToSystemConfiguration(source.get(), source->DATATYPE_ROOT_FindDataType(Q("GWL")));
  EXPECT_NE(system->DATATYPE_ROOT_FindDataType(Q("GWL")), nullptr);
  // In this empty system description the first parameter number is 50001, while extending a data
  // type in an ordinary empty description starts at 1.
  EXPECT_EQ(system->DATATYPE_ROOT_FindDataType(Q("GWL"))->MESPARAM_DATTYPE_FindFieldDef(Q("LEVEL"))->Param_ID(),
            50001u);
  // Reading the file into a fresh object proves that the addition was saved, together with the
  // investigation type PEG.
  auto reloaded = TVClass_MeasurementDescription::CreateRoot();
  reloaded->DESCRIPTION_LoadFromFolder(dir.path());
  EXPECT_NE(reloaded->DATATYPE_ROOT_FindDataType(Q("GWL")), nullptr);
  EXPECT_NE(reloaded->InvTypes()->FindInvType(Q("PEG")), nullptr);
  // This test uses only EXPECT checks, which carry on after a failure, so the globals are still
  // freed. An ASSERT would return early and leave them to later tests.
  FreeVardokConfig();

  // Deleting acts on the system description.
  CreateVardokMeasurementDescription();
  VardokMeasurementDescription->DataTypes()->AddClassCopyToCollection(source->DATATYPE_ROOT_FindDataType(Q("HYD")));
  auto other = MakeTestDescription();
  // Called on other, which has a HYD of its own. That one stays, while the copy in
  // VardokMeasurementDescription is removed.
  other->DATATYPE_COMPLEX_DeleteDataTypes({Q("HYD")});
  EXPECT_EQ(VardokMeasurementDescription->DATATYPE_ROOT_FindDataType(Q("HYD")), nullptr);
  EXPECT_NE(other->DATATYPE_ROOT_FindDataType(Q("HYD")), nullptr);
  FreeVardokMeasurementDescription();
}

}  // namespace
