// The older form of the measurement description and its data-type options.

#include <QFile>
#include <QTemporaryDir>

#include "measurement_fixture.h"
#include "framework/persistent/legacy/legacy_measurements.h"
#include "framework/persistent/legacy/legacy_stream_builder.h"
#include "model/tables/calc_formulas.h"
#include "model/tables/plausibility.h"

namespace {

// Checks that measurement descriptions in the older record form become usable in today's classes.
// One test fills the old records in memory, converts them and then applies data-type options to
// the same description, so the conversion has to come first because the options are matched to
// data types already there. The other test writes old bytes to a temporary folder, loads them,
// saves the result over them and loads again, following the path from the old form to the current
// one.
class LegacyMeasurementDescriptionTest : public MeasurementTest {};

// Creates the collection on first use, so optional collections of the old records stay null until
// something is added. The item belongs to the collection after Insert; the returned pointer is for
// filling in fields and must not be deleted.
template <class T>
T* Add(std::unique_ptr<TColl>& AColl) {
  if (!AColl) AColl = std::make_unique<TColl>();
  auto* item = new T();
  AColl->Insert(item);
  return item;
}

TEST_F(LegacyMeasurementDescriptionTest, RecordsConvertIntoTodaysClasses) {
  TIVO_INV legacy;
  TIVO_INVTYP* inv = Add<TIVO_INVTYP>(legacy.INV_InvTypes);
  inv->IV_Desc = Q("GWM");
  inv->IV_Name = Q("Well");
  // The old option number selects the register type: 3 has to come out as mprt_PrbReg below.
  inv->IV_Options = 3;
  inv->DatTypes = {Q("HYD")};
  TIVO_DATTYP* dt = Add<TIVO_DATTYP>(legacy.INV_DatTypes);
  dt->IV_Desc = Q("HYD");
  dt->IV_Name = Q("Hydrochemistry");
  // The value 4 is what Option_LDM reports as true after conversion.
  dt->IV_Options = 4;
  dt->ShortCut = std::make_unique<TBAO_ShortCut>();
  dt->ShortCut->Ctrl = true;
  dt->ShortCut->Letter = Q("H");
  TIVO_STFGRP* group = Add<TIVO_STFGRP>(dt->STF_GRPS);
  group->IV_Desc = Q("CAT");
  group->IV_Name = Q("Cations");
  group->IV_Options = 1;
  TIVO_ExtField* field = Add<TIVO_ExtField>(group->STF_Fields);
  field->Param_ID = 17;
  // Each entry is a name and a value joined by an equals sign; GetProperty with CAS must return
  // just the part behind it, 7440-70-2.
  field->Properties = {Q("CAS=7440-70-2"), Q("X=1")};
  field->FieldObj->FldName = Q("CA");
  // Type N with length 10 and 3 decimals has to arrive as a double field, whose format "10.3" is
  // built from these two numbers and is not stored in the old record.
  field->FieldObj->FldType = QLatin1Char('N');
  field->FieldObj->FldUnits1 = 10;
  field->FieldObj->FldUnits2 = 3;
  field->FieldObj->FldCnt = 1;
  field->FieldObj->FldLong = Q("Calcium");
  field->FieldObj->FldGroup = Q("CAT");
  field->FieldObj->FldUnit = Q("mg/l");

  auto d = TVClass_MeasurementDescription::CreateRoot();
  AssignLegacyMeasurementDescription(legacy, *d);
  const TVClass_MeasurementInvType* gwm = d->InvTypes()->FindInvType(Q("GWM"));
  ASSERT_NE(gwm, nullptr);
  EXPECT_EQ(gwm->DisplayNameCLDefault(), Q("Well"));
  EXPECT_EQ(gwm->GetRegTyp(), mprt_PrbReg);
  EXPECT_TRUE(gwm->HasDataType(Q("HYD")));
  const TVClass_MeasurementDataType* hyd = d->DATATYPE_ROOT_FindDataType(Q("HYD"));
  ASSERT_NE(hyd, nullptr);
  EXPECT_EQ(hyd->DisplayNameCLDefault(), Q("Hydrochemistry"));
  EXPECT_TRUE(hyd->Option_LDM());
  EXPECT_TRUE(hyd->ShortCut()->Ctrl());
  EXPECT_EQ(hyd->ShortCut()->Letter(), Q("H"));
  const TVClass_FieldDef* ca = hyd->MESPARAM_DATTYPE_FindFieldDef(Q("CA"));
  ASSERT_NE(ca, nullptr);
  EXPECT_EQ(ca->Param_ID(), 17u);
  EXPECT_EQ(ca->GetProperty(Q("CAS")), Q("7440-70-2"));
  EXPECT_EQ(ca->Field_Len(), 10);
  EXPECT_EQ(ca->Field_Dec(), 3);
  EXPECT_EQ(ca->Field_Unit(), Q("mg/l"));
  EXPECT_EQ(ca->Field_Long(), Q("Calcium"));
  EXPECT_EQ(ca->Field_Fmt(), Q("10.3"));  // a double field gets its format

  // The first option set only; options of unknown data types are dropped.
  TDTO_DTOptions options;
  TDTO_SetOfOptions* first = Add<TDTO_SetOfOptions>(options.SetsOfOptions);
  Add<TDTO_SetOfOptions>(options.SetsOfOptions);
  TDTO_DatType* forHyd = Add<TDTO_DatType>(first->SO_DTOptions);
  forHyd->IV_Desc = Q("HYD");
  // The description holds no data type XXX, so this entry has no target and must not disturb the
  // options of HYD.
  Add<TDTO_DatType>(first->SO_DTOptions)->IV_Desc = Q("XXX");
  TDTO_CalcFormula* formula = Add<TDTO_CalcFormula>(forHyd->Formeln);
  formula->CF_Name = Q("Sum");
  formula->CF_Formula = Q("$CA$+1");
  TDTO_Plausibility* rule = Add<TDTO_Plausibility>(forHyd->Plausibs);
  rule->PL_Name = Q("Range");
  rule->PL_Options = 8;  // an error rule
  TDTO_FieldList* program = Add<TDTO_FieldList>(forHyd->Fields);
  program->FD_Name = Q("Basic");
  program->FD_Fields = {Q("CA")};
  // The standard mark must survive, since MESPROGRAM_GetStandard finds the programme by it.
  program->FD_Standard = true;
  AssignLegacyDataTypeOptions(options, *d);
  EXPECT_EQ(hyd->CalcFormulas()->Count(), 1);
  EXPECT_EQ(hyd->Plausibilities()->Count(), 1);
  EXPECT_EQ(dynamic_cast<TVClass_Plausibility*>(hyd->Plausibilities()->CollectionItemClass(0))->PlausiType(),
            pt_Error);
  EXPECT_EQ(hyd->MESPROGRAM_GetStandard()->Name(), Q("Basic"));
}

TEST_F(LegacyMeasurementDescriptionTest, AnOlderFileLoadsAndGetsTheSystemDataTypeOnce) {
  TLegacyBuilder b;
  b.Id(2104).Header("Vardok20-INVDEF", 1, 2);
  // Investigation types: "GWM" (sample register) listing "HYD".
  b.Id(50).I32(1).Id(2103).Desc("GWM", 4).Str("Well").I32(3).W16(69).I32(1).Str("HYD").B(0);
  // Data types: "HYD" without groups.
  b.Id(50).I32(1).Id(2102).Desc("HYD", 4).Str("Hydrochemistry").I32(0).Id(50).I32(0);
  QTemporaryDir dir;
  QFile f(dir.filePath(QStringLiteral("INVDEF.SYS")));
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.write(b.Bytes());
  // Closing flushes the buffered bytes to disk; the load below opens the file by its folder and
  // could otherwise find it incomplete.
  f.close();

  auto d = TVClass_MeasurementDescription::CreateRoot();
  d->DESCRIPTION_LoadFromFolder(dir.path());
  EXPECT_TRUE(d->LoadedLegacyForm());
  // The file holds one data type, HYD. Loading appends the system data type G78 behind it, giving
  // two, and also adds G78 to the list of GWM.
  ASSERT_EQ(d->DataTypes()->Count(), 2);
  EXPECT_EQ(d->DataTypes()->DataType(0)->DisplayNameCLDefault(), Q("Hydrochemistry"));
  EXPECT_EQ(d->DataTypes()->DataType(1)->Descriptor(), Q("G78"));
  EXPECT_EQ(d->InvTypes()->FindInvType(Q("GWM"))->DataTypes()->Strings(), QStringList({Q("HYD"), Q("G78")}));

  // Saved again, it is a current file and loads without the older path.
  d->DESCRIPTION_SaveToFolder(dir.path());
  // A new object makes sure that the result comes from the saved file. The count stays at two
  // because G78 is now in the file and must not be appended again.
  auto again = TVClass_MeasurementDescription::CreateRoot();
  again->DESCRIPTION_LoadFromFolder(dir.path());
  EXPECT_FALSE(again->LoadedLegacyForm());
  EXPECT_EQ(again->DataTypes()->Count(), 2);
}

}  // namespace
