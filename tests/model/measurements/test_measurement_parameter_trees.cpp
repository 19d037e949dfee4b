// Data-type lists, parameter references and joins over a data type and its sub-types.

#include "framework/persistent/collection_queries.h"
#include "framework/persistent/node_tree.h"
#include "model/tables/field_defs.h"
#include "model/tables/table_structure.h"
#include "measurement_fixture.h"

namespace {

// Exercises the lookups and lists that work across a data type and its nested sub-types, where HYD
// contains HYS and HYS contains HYT, while GWL stands alone. Selecting a sub-type pulls in its
// parents up to the root, and a join then lays the columns of the selected types side by side and
// records in each type where its block lies. Other tests resolve textual parameter references and
// fill lists for display. Each test builds its own description, because these calls leave state in
// the data types.
class ParameterTrees : public MeasurementTest {};

TEST_F(ParameterTrees, ComplexListsAddThePathToTheRootOnce) {
  auto d = MakeTestDescription();
  // HYT needs HYS and HYD above it. HYS is already listed in lower case and is recognised, so just
  // HYD is appended and the given spelling stays.
  QStringList list{Q("HYT"), Q("hys")};
  d->COMPLEX_CreateComplexList(list);
  EXPECT_EQ(list, (QStringList{Q("HYT"), Q("hys"), Q("HYD")}));
  EXPECT_FALSE(d->DATATYPE_ROOT_FindDataType(Q("GWL"))->ComplexDataTypeJoin.Selected);
}

TEST_F(ParameterTrees, JoinsRecordEachBlockOfColumns) {
  auto d = MakeTestDescription();
  QStringList roots;
  d->COMPLEX_PrepareJoin({Q("GWL")}, roots);
  EXPECT_EQ(roots, QStringList{Q("GWL")});
  TVClass_MeasurementDataType* gwl = d->DATATYPE_ROOT_FindDataType(Q("GWL"));
  EXPECT_EQ(gwl->ComplexDataTypeJoin.DataTypeStart, 0);
  EXPECT_FALSE(gwl->ComplexDataTypeJoin.HasSelectedSubs);
  const qint32 gwlColumns = gwl->ComplexDataTypeJoin.ComplexStructure->FieldDefs()->Count();
  // DataTypeEnd is the index of the last column itself, not one past it, hence the minus one.
  EXPECT_EQ(gwl->ComplexDataTypeJoin.DataTypeEnd, gwlColumns - 1);
  EXPECT_EQ(gwl->ComplexDataTypeJoin.DataTypeSMPID, 2);

  roots.clear();
  d->COMPLEX_PrepareJoin({Q("HYT")}, roots);
  EXPECT_EQ(roots, QStringList{Q("HYD")});
  TVClass_MeasurementDataType* hyd = d->DATATYPE_ROOT_FindDataType(Q("HYD"));
  TVClass_MeasurementDataType* hys = d->DATATYPE_COMPLEX_FindDataType(Q("HYS"));
  TVClass_MeasurementDataType* hyt = d->DATATYPE_COMPLEX_FindDataType(Q("HYT"));
  EXPECT_TRUE(hyd->ComplexDataTypeJoin.HasSelectedSubs);
  // HYS was not asked for but lies between HYD and HYT, so it gets a block too. With inclusive
  // ends each block starts one after the previous end.
  EXPECT_EQ(hys->ComplexDataTypeJoin.DataTypeStart, hyd->ComplexDataTypeJoin.DataTypeEnd + 1);
  EXPECT_EQ(hyt->ComplexDataTypeJoin.DataTypeStart, hys->ComplexDataTypeJoin.DataTypeEnd + 1);
  TVClass_FieldDefs* joined = hyd->ComplexDataTypeJoin.ComplexStructure->FieldDefs();
  EXPECT_EQ(joined->Count(), hyt->ComplexDataTypeJoin.DataTypeEnd + 1);
  // Columns of a sub-type carry its descriptor as a prefix, which keeps equal field names of
  // different types apart in the joined structure.
  EXPECT_EQ(joined->FieldDef(hys->ComplexDataTypeJoin.DataTypeStart)->Field_Name().left(4), Q("HYS:"));
}

TEST_F(ParameterTrees, ParameterReferences) {
  auto d = MakeTestDescription();
  // The separator may be a hash as well as a colon.
  ASSERT_NE(d->COMPLEX_FindGraphicParam(Q("HYD#CA")), nullptr);
  EXPECT_EQ(d->COMPLEX_FindGraphicParam(Q("HY")), nullptr);
  EXPECT_EQ(d->COMPLEX_FindGraphicParam(Q("XXX:CA")), nullptr);
  EXPECT_EQ(d->COMPLEX_GetUIGraphicParamName(Q("HYD:CA")), Q("Calcium   [HYD:CA]"));
  // An unknown parameter has no long name, so the reference comes back unchanged.
  EXPECT_EQ(d->COMPLEX_GetUIGraphicParamName(Q("HYD:ZZ")), Q("HYD:ZZ"));

  // The old text shows that a failed call empties the output. This reference fails because one
  // blank follows the two-character mark where two are needed.
  QString field = Q("old");
  EXPECT_EQ(d->COMPLEX_HasSndMesParam(Q("-: HYD:CA"), field), nullptr);
  EXPECT_TRUE(field.isEmpty());
  EXPECT_EQ(d->COMPLEX_HasSndMesParam(Q("-:  HYD:CA"), field), d->DATATYPE_ROOT_FindDataType(Q("HYD")));
  EXPECT_EQ(field, Q("HYD:CA"));
  // The dollar separator is accepted and normalised, so HYD$MG is returned as HYD:MG.
  EXPECT_NE(d->COMPLEX_HasSndMesParam(Q("-}  HYD$MG"), field), nullptr);
  EXPECT_EQ(field, Q("HYD:MG"));
  EXPECT_EQ(d->COMPLEX_HasSndMesParam(Q("-;  HYD"), field), nullptr);
}

TEST_F(ParameterTrees, ListsOfDataTypesAndProgrammes) {
  auto d = MakeTestDescription();
  // GWL is now reachable through a further investigation type, which would show up as a duplicate
  // if the list did not check for it.
  d->InvTypes()->FindInvType(Q("GWM"))->DataTypes()->AddString(Q("GWL"));
  TVardokStringList all;
  d->GUI_BuildDataTypesList(QStringList{QString()}, all, 0);
  EXPECT_EQ(all.Count(), 2) << "roots only, GWL once";
  TVardokStringList complex;
  d->GUI_BuildDataTypesList(Q("GWM"), complex, TVClass_MeasurementDescription::datatlopt_ComplexDataTypes |
                                                    TVClass_MeasurementDescription::datatlopt_AddImage);
  // HYD, HYS, HYT and GWL make four. With datatlopt_AddImage each text begins with its image
  // number and a tab, 111 for a data type.
  EXPECT_EQ(complex.Count(), 4);
  EXPECT_TRUE(complex.Strings(0).startsWith(Q("111\t")));

  TVardokStringList programmes;
  d->DATATYPE_COMPLEX_GetMesPrograms(Q("NONE"), false, programmes);
  EXPECT_EQ(programmes.Count(), 2);
  // With sub-types the call appends three entries to the two already there.
  d->DATATYPE_COMPLEX_GetMesPrograms(Q("NONE"), true, programmes);
  EXPECT_EQ(programmes.Count(), 5) << "the list is not cleared";

  auto tree = TVClass_VardokTree::CreateRoot();
  d->GUI_COMPLEX_BuildParameters(tree.get(), nullptr, Q("PEG"), QString(), 0);
  EXPECT_GT(tree->Count(), 0);
  d->DATATYPE_ROOT_FindDataType(Q("GWL"))->LastUserRulerMinDate = 5;
  d->GUI_FullTimeRulerReset(d->DATATYPE_ROOT_FindDataType(Q("GWL")));
  // Minus one stands for no remembered window, so the 5 set before must be gone.
  EXPECT_EQ(d->DATATYPE_ROOT_FindDataType(Q("GWL"))->LastUserRulerMinDate, -1.0);
}

}  // namespace
