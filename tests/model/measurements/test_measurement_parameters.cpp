// Parameter selections over groups and sub-types, field-name lists, the parameter
// tree and the result tables that graphic macros address.

#include "framework/config/main_ini.h"
#include "measurement_fixture.h"
#include "model/dictionaries/tree_node_data.h"
#include "framework/persistent/node_tree.h"
#include "framework/persistent/vardok_stream.h"
#include "model/measurements/dynamic_measurement_data.h"
#include "model/tables/table.h"
#include "model/tables/table_collection.h"
#include "model/tables/table_description.h"
#include "model/tables/table_structure.h"

namespace {

// Covers what can be asked of the parameters of a data type: choosing, counting and removing them,
// listing their names, importing new ones and showing them as a tree. Parameters sit in groups,
// and sub-types bring groups of their own, so the calls differ in whether they stay within one
// data type or go down the whole complex. The later tests turn to dynamic result tables, which
// macros address by table and field name and which are saved in a stream of their own. Several
// calls delete parameters or change fields in place, so the tests start from new descriptions.
class MeasurementParametersTest : public MeasurementTest {};

// Joins the field names in group order, so one comparison checks which parameters remain and also
// their order. Sub-types are not included.
QString Names(const TVClass_MeasurementDataType* ADataType) {
  QStringList l;
  ADataType->MeasurementParameterGroups()->ForEachParameter([&](const TVClass_FieldDef* f) { l.append(f->Field_Name()); });
  return l.join(QLatin1Char(','));
}

// One line per node, depth first: indentation by level, text, "#" and the node kind.
QString TreeText(const TVClass_VardokTree& ATree) {
  // Visits nodes with GetNext, which goes from the last child on to the next node further up, so a
  // plain loop reaches the whole tree without recursion. A node on level 2 is indented by four
  // blanks.
  QStringList lines;
  for (TVClass_VardokTreeNode* n = ATree.Items()->GetFirstNode(); n; n = n->GetNext())
    lines.append(QString(n->Level() * 2, QLatin1Char(' ')) + n->Text() + QStringLiteral(" #") +
                 QString::number(n->NodeImage()));
  return lines.join(QLatin1Char('\n'));
}

TEST_F(MeasurementParametersTest, GroupsReduceSelectAndCountTheirParameters) {
  auto d = MakeTestDescription();
  TVClass_MeasurementDataType* hyd = d->DATATYPE_ROOT_FindDataType(Q("HYD"));
  TVClass_MeasurementParameterGroups* groups = hyd->MeasurementParameterGroups();
  // Index 1 of the first group is MG and index 0 of the second is CL; the property lookup must
  // return both in group order and drop the old entry.
  groups->Group(0)->ParamDefs()->FieldDef(1)->SetField_Prp(Q("CAS=7439-95-4"));
  groups->Group(1)->ParamDefs()->FieldDef(0)->SetField_Prp(Q("CAS=16887-00-6"));
  QStringList cas{Q("old")};
  hyd->MESPARAM_DATTYPE_GetByProperty(cas, Q("CAS"));
  EXPECT_EQ(cas, (QStringList{Q("MG"), Q("CL")}));

  // State indexes over the whole complex list; unselected parameters go, and with
  // them a group left empty.
  hyd->MESPARAM_COMPLEX_SetStateIndexes(-1);
  // Four parameters of HYD, STEP of HYS and DURATION of HYT make six. Minus one marks a parameter
  // as unselected.
  EXPECT_EQ(hyd->MESPARAM_COMPLEX_CountStateIndexes(-1), 6);
  groups->Group(0)->ParamDefs()->FieldDef(0)->StateIndex = 1;
  // Selecting a parameter two levels down shows that counting and removing reach nested sub-types,
  // not just direct ones.
  d->DATATYPE_COMPLEX_FindDataType(Q("HYT"))->MeasurementParameterGroups()->Group(0)->ParamDefs()->FieldDef(0)->StateIndex = 1;
  EXPECT_EQ(hyd->MESPARAM_COMPLEX_CountStateIndexes(1), 2);
  hyd->MESPARAM_COMPLEX_RemoveUnselected();
  // CA is the one parameter of HYD with a state index. CL and REMARK go, and their group ANI goes
  // with them, which leaves one group.
  EXPECT_EQ(Names(hyd), Q("CA"));
  EXPECT_EQ(groups->Count(), 1);
  // HYS lost STEP and has nothing left, so its display name is reported. HYT keeps DURATION and is
  // not mentioned.
  EXPECT_EQ(hyd->MESPARAM_COMPLEX_WithoutParameters(), Q("Hydro series"));

  // Value counts: unknown until set; an optional list limits the question.
  auto fresh = MakeTestDescription();
  TVClass_MeasurementParameterGroups* g2 = fresh->DATATYPE_ROOT_FindDataType(Q("HYD"))->MeasurementParameterGroups();
  g2->MESPARAM_ResetValueCount();
  EXPECT_TRUE(g2->MESPARAM_WithoutValueCount());
  // CL keeps the unknown count of minus one while the others get 3. Limited to CA the answer is
  // therefore false, but over the whole data type CL still makes it true.
  g2->ForEachParameter([](TVClass_FieldDef* f) { f->ValueCount = f->Field_Name() == u"CL" ? -1 : 3; });
  auto optional = TVClass_FieldDefs::CreateRoot();
  optional->AddTextFieldDef(Q("CA"), 10, QString());
  EXPECT_FALSE(g2->MESPARAM_WithoutValueCount(optional.get()));
  EXPECT_TRUE(g2->MESPARAM_WithoutValueCount());

  // Reductions by property and by definitions.
  TVClass_MeasurementDataType* hyd2 = fresh->DATATYPE_ROOT_FindDataType(Q("HYD"));
  // These two lines mark REMARK and CA, one in each group, so the reduction has to keep both
  // groups.
  hyd2->MeasurementParameterGroups()->Group(1)->ParamDefs()->FieldDef(1)->SetField_Prp(Q("KEEP=1"));
  hyd2->MeasurementParameterGroups()->Group(0)->ParamDefs()->FieldDef(0)->SetField_Prp(Q("KEEP=1"));
  hyd2->MESPARAM_DATTYPE_ReduceOnProperty(Q("KEEP"));
  EXPECT_EQ(Names(hyd2), Q("CA,REMARK"));
  auto keep = TVClass_FieldDefs::CreateRoot();
  // The lower-case name must match REMARK, as the comparison ignores case. CA is not in the list,
  // so its group empties and disappears.
  keep->AddTextFieldDef(Q("remark"), 10, QString());
  hyd2->MESPARAM_DATTYPE_ReduceOnFieldDefs(keep.get());
  EXPECT_EQ(Names(hyd2), Q("REMARK"));
  EXPECT_EQ(hyd2->MeasurementParameterGroups()->Count(), 1);
}

TEST_F(MeasurementParametersTest, FieldNameListsAndSelections) {
  auto d = MakeTestDescription();
  TVClass_MeasurementDataType* hyd = d->DATATYPE_ROOT_FindDataType(Q("HYD"));
  struct TCase {
    TLTO_BuildFieldListOptions Options;
    QStringList Expected;
  };
  const TCase cases[] = {
      {1u << lbtvo_FieldNames, {Q("CA"), Q("MG"), Q("CL"), Q("REMARK")}},
      {(1u << lbtvo_FieldNames) | (1u << lbtvo_NumberFieldsOnly), {Q("CA"), Q("MG"), Q("CL")}},
      {(1u << lbtvo_FieldNames) | (1u << lbtvo_AddMesswerteHeader),
       {Q("SMPNAME"), Q("SMPDATE"), Q("SMPTIME"), Q("CA"), Q("MG"), Q("CL"), Q("REMARK")}},
      {1u << lbtvo_FieldLongOnly, {Q("Calcium"), Q("Magnesium"), Q("Chloride"), Q("Remark")}},
  };
  for (const TCase& c : cases) {
    // The stale entry checks that the list is replaced and not extended.
    QStringList list{Q("stale")};
    QList<TVClass_FieldDef*> objects;
    hyd->FIELDDEFS_GetFieldNames(list, &objects, c.Options);
    EXPECT_EQ(list, c.Expected) << c.Options;
    // Names and objects are parallel: the object at an index belongs to the name at the same
    // index, so callers may use one to look up the other.
    ASSERT_EQ(objects.size(), list.size());
    // The last case lists long texts, so the object is compared by either its field name or its
    // long name.
    EXPECT_TRUE(objects.last()->Field_Name() == c.Expected.last() || objects.last()->Field_LocalizedLong() == c.Expected.last());
  }
  // The header entries of the long form carry the name in brackets after a blank.
  QStringList withHeader;
  // The object list is optional and may be null.
  hyd->FIELDDEFS_GetFieldNames(withHeader, nullptr, 1u << lbtvo_AddMesswerteHeader);
  EXPECT_TRUE(withHeader.first().endsWith(Q(" [SMPNAME]"))) << withHeader.first().toStdString();

  auto picked = TVClass_FieldDefs::CreateRoot();
  // STEP belongs to the sub-type HYS and is not found here, so two are copied. The result follows
  // the order of the data type, which puts CA first although CL was named first.
  EXPECT_EQ(hyd->MESPARAM_DATATYPE_FieldDefsByFieldList(picked.get(), {Q("CL"), Q("CA"), Q("STEP")}), 2);
  EXPECT_EQ(picked->FieldDef(0)->Field_Name(), Q("CA"));

  // Laboratories: names that are no parameter or not assigned leave the list.
  hyd->MESPARAM_DATTYPE_FindFieldDef(Q("CA"))->SetField_Lab(Q("LAB1,LAB2"));
  hyd->MESPARAM_DATTYPE_FindFieldDef(Q("CL"))->SetField_Lab(Q("LAB2"));
  QStringList lab{Q("CA"), Q("CL"), Q("SMPNAME"), Q("MG")};
  hyd->MESPARAM_DATATYPE_ReduceListByLabor(lab, Q("LAB1"));
  EXPECT_EQ(lab, QStringList{Q("CA")});

  // Offset parameter: none, then the one marked.
  qint32 index = 0;
  EXPECT_FALSE(hyd->MESPARAM_DATTYPE_HasOffsetField());
  EXPECT_EQ(hyd->MESPARAM_DATTYPE_GetOffsetField(index), nullptr);
  EXPECT_EQ(index, -1);
  hyd->MESPARAM_DATTYPE_FindFieldDef(Q("CL"))->SetIsMesParamOffset(true);
  EXPECT_EQ(hyd->MESPARAM_DATTYPE_GetOffsetFieldName(), Q("CL"));
  // The index counts the columns of the whole data type, not the parameters alone. CL is the third
  // parameter but has index 10, as CA and MG come at 8 and 9 behind the leading columns.
  EXPECT_EQ(hyd->MESPARAM_DATTYPE_GetOffsetFieldIndex(), 10);
  EXPECT_EQ(hyd->MESPARAM_DATTYPE_GetOffsetField(index)->Field_Name(), Q("CL"));
}

TEST_F(MeasurementParametersTest, ImportFindsOrMakesGroupAndParameter) {
  auto d = MakeTestDescription();
  TVClass_MeasurementDataType* hyd = d->DATATYPE_ROOT_FindDataType(Q("HYD"));
  // An existing parameter is found wherever it is.
  EXPECT_EQ(hyd->ImportFromXLSGetFieldDefAndGroup(Q("CAT"), Q("cl")), hyd->MESPARAM_DATTYPE_FindFieldDef(Q("CL")));
  // Neither the group NEW nor the parameter NA exists, so both are created. The group takes its
  // descriptor as display name because the import gives no other text.
  TVClass_FieldDef* added = hyd->ImportFromXLSGetFieldDefAndGroup(Q("NEW"), Q("NA"));
  ASSERT_NE(added, nullptr);
  TVClass_MeasurementParameterGroup* group = hyd->MeasurementParameterGroups()->GROUPS_FindGroup(Q("NEW"));
  ASSERT_NE(group, nullptr);
  EXPECT_EQ(group->DisplayNameCLDefault(), Q("NEW"));
  EXPECT_EQ(added->Field_Grp(), Q("NEW"));
  EXPECT_EQ(added->Field_Cnt(), 1);
  // The group exists by now and is used again, and its second parameter gets the running number 2.
  EXPECT_EQ(hyd->ImportFromXLSGetFieldDefAndGroup(Q("NEW"), Q("K"))->Field_Cnt(), 2);
  // REMARK is at 11, so NA takes 12 and K takes 13.
  EXPECT_EQ(hyd->FIELDDEFS_DATTYPE_FindFieldIndex(Q("K")), 13);
}

TEST_F(MeasurementParametersTest, SubTypeGridLeavesOutTheIdentifyingColumns) {
  auto d = MakeTestDescription();
  TVClass_MeasurementDataType* hys = d->DATATYPE_COMPLEX_FindDataType(Q("HYS"));
  auto structure = TVClass_TableStructure::CreateRoot();
  hys->FIELDDEFS_DATTYPE_GetDataTypeFieldDefs(structure->FieldDefs(), dtfltp_CompleteTable);
  QList<qint32> grid;
  // Fills the list with the column indexes of the structure that the grid may show. Columns 3, 4
  // and 5 are sample name, date and time, and 8 is the parameter STEP; the indexes left out
  // identify the record.
  hys->EDIT_PrepareSubDataTypeFields(structure.get(), grid);
  EXPECT_EQ(grid, (QList<qint32>{3, 4, 5, 8}));
  hys->SetOption(TVClass_MeasurementDataType::optWithoutTime, true);
  hys->SetOption(TVClass_MeasurementDataType::optWithoutName, true);
  // Emptied so that the second result holds no index of the first. Without time and name, 5 and 3
  // disappear, which leaves the date and STEP.
  grid.clear();
  hys->EDIT_PrepareSubDataTypeFields(structure.get(), grid);
  EXPECT_EQ(grid, (QList<qint32>{4, 8}));
}

TEST_F(MeasurementParametersTest, ParameterTreeOfADataTypeWithItsSubTypes) {
  auto d = MakeTestDescription();
  const TVClass_MeasurementDataType* hyd = d->DATATYPE_ROOT_FindDataType(Q("HYD"));
  auto tree = TVClass_VardokTree::CreateLocal();
  hyd->BuildParameters(tree.get(), nullptr, QString(), 0);
  // Groups by descriptor (ANI before CAT), items sorted, sub-types below the type.
  EXPECT_EQ(TreeText(*tree), Q("Hydrochemistry   [HYD] #111\n"
                               "  ANI   [ANI] #71\n"
                               "    Chloride   [CL] #110\n"
                               "    Remark   [REMARK] #110\n"
                               "  CAT   [CAT] #71\n"
                               "    Calcium   [CA] #110\n"
                               "    Magnesium   [MG] #110\n"
                               "  Hydro series   [HYS] #111\n"
                               "    SER   [SER] #71\n"
                               "      Step   [STEP] #110\n"
                               "    Hydro steps   [HYT] #111\n"
                               "      STP   [STP] #71\n"
                               "        Duration   [DURATION] #110"));

  // Options: numbers only, a prefix with the data type, the sample header items.
  auto filtered = TVClass_VardokTree::CreateLocal();
  // The prefix comes first, then the data type with a colon, then the field, so M_ and GWL and
  // LEVEL give M_GWL:LEVEL. The number filter also applies to the sample header items.
  d->DATATYPE_ROOT_FindDataType(Q("GWL"))
      ->BuildParameters(filtered.get(), nullptr, Q("M_"),
                        (1u << lbtvo_NumberFieldsOnly) | (1u << lbtvo_AppendDatTypeDesc) |
                            (1u << lbtvo_AddMesswerteHeader));
  const QString text = TreeText(*filtered);
  EXPECT_TRUE(text.contains(Q("Water level   [M_GWL:LEVEL] #110"))) << text.toStdString();
  EXPECT_FALSE(text.contains(Q("SMPNAME"))) << "the sample name is no number";
}

TEST_F(MeasurementParametersTest, CASNumbersComeFromTheSystemDescription) {
  // The global description is set first because the CAS numbers are looked up there. The local
  // description made afterwards has none, so a number in its tree can come just from the global
  // one.
  VardokMeasurementDescription = MakeTestDescription();
  VardokMeasurementDescription->DATATYPE_ROOT_FindDataType(Q("GWL"))
      ->MESPARAM_DATTYPE_FindFieldDef(Q("LEVEL"))
      ->SetField_Prp(Q("CAS=123-45-6"));
  auto d = MakeTestDescription();
  TVClass_MeasurementDataType* gwl = d->DATATYPE_ROOT_FindDataType(Q("GWL"));
  EXPECT_TRUE(gwl->ParameterTreeWithCAS());
  EXPECT_FALSE(d->DATATYPE_ROOT_FindDataType(Q("HYD"))->ParameterTreeWithCAS());
  auto tree = TVClass_VardokTree::CreateLocal();
  QString hint = Q("old");
  EXPECT_TRUE(gwl->BuildParameterTree(nullptr, 0, tree.get(), hint));
  EXPECT_TRUE(hint.isEmpty());
  // In depth-first order the first node is the data type, the second its group and the third the
  // parameter LEVEL, which carries the CAS number in its extra data.
  TVClass_VardokTreeNode* item = tree->Items()->GetFirstNode()->GetNext()->GetNext();
  ASSERT_NE(item, nullptr);
  auto* data = dynamic_cast<TVClass_TreeNodeData*>(item->ExtData());
  ASSERT_NE(data, nullptr);
  EXPECT_EQ(data->SymbolCAS(), Q("123-45-6"));
  // The global outlives this test, so it is released here to keep its changed parameter away from
  // tests that run later.
  FreeVardokMeasurementDescription();
}

TEST_F(MeasurementParametersTest, ProgrammeNamesSorted) {
  auto d = MakeTestDescription();
  TVClass_MesPrograms* programs = d->DATATYPE_ROOT_FindDataType(Q("HYD"))->MesPrograms();
  // Winter is added twice because programme names need not be unique: sorting must keep both
  // entries.
  for (const char* n : {"Winter", "Basic", "Winter"})
    programs->AddClassToCollection<TVClass_MesProgram>()->SetName(Q(n));
  QStringList names;
  QList<TVClass_MesProgram*> objects;
  programs->GetNames(names, &objects);
  EXPECT_EQ(names, (QStringList{Q("Basic"), Q("Winter"), Q("Winter")}));
  // The objects are sorted along with the names, so the first is the programme that was added
  // second.
  EXPECT_EQ(objects.first(), programs->Program(1));
}

// ---- Result tables ----------------------------------------------------------------------------

std::unique_ptr<TVClass_DynamicMeasurementData> MakeDynamicData() {
  // Builds one table, RESULT, with two text fields. The table belongs to the returned object, so
  // pointers to it are valid just as long as that object lives.
  auto dyn = TVClass_DynamicMeasurementData::CreateRoot();
  auto* t = dyn->DynTables()->AddClassToCollection<TVClass_Table>();
  t->GetTableStructure()->Description()->SetTab_Desc(QStringLiteral("RESULT"));
  t->GetTableStructure()->FieldDefs()->AddTextFieldDef(QStringLiteral("VALUE"), 10, QString());
  t->GetTableStructure()->FieldDefs()->AddTextFieldDef(QStringLiteral("NOTE"), 10, QString());
  return dyn;
}

TEST_F(MeasurementParametersTest, GraphicMacrosFindTheirResultTable) {
  auto dyn = MakeDynamicData();
  TVClass_Table* result = dyn->DynTables()->Table(0);
  struct TCase {
    const char* Macro;
    bool Found;
  };
  // The table name is matched without regard to case, the >DYM: prefix may be missing, and text
  // around the reference is allowed. A single reference that fits no result table makes the whole
  // macro fail.
  const TCase cases[] = {
      {"$>DYM:RESULT.VALUE$", true},
      {"Value: $>DYM:result.VALUE$ m", true},
      {"$RESULT.NOTE$", true},
      {"$>DYM:RESULT.VALUE$ $SMPNAME$", false},  // a sample field names no table
      {"$>DYM:OTHER.VALUE$", false},
      {"no references", false},
  };
  for (const TCase& c : cases) EXPECT_EQ(dyn->FindGraphicMacroTable(Q(c.Macro)), c.Found ? result : nullptr) << c.Macro;

  // Renames the fields in place to the form used in macros. ResetDynFieldNames must follow to
  // bring back the plain names, because the table itself is changed and not a copy.
  TVClass_DynamicMeasurementData::PrepareDynFieldNames(result);
  EXPECT_EQ(result->GetTableStructure()->FieldDefs()->FieldDef(0)->Field_Name(), Q(">DYM:RESULT.VALUE"));
  TVClass_DynamicMeasurementData::ResetDynFieldNames(result);
  EXPECT_EQ(result->GetTableStructure()->FieldDefs()->FieldDef(1)->Field_Name(), Q("NOTE"));
}

TEST_F(MeasurementParametersTest, ResultTablesCarryTheirOwnStreamHeader) {
  auto dyn = MakeDynamicData();
  TVardokStream s;
  dyn->SaveVardokClassToStream(s);
  EXPECT_TRUE(s.HasCorrectHeader(STMIdf_DynamicMeasurementData));
  // Takes just the bytes that belong to the stream's size, so that the second stream starts from
  // exactly what was written.
  const QByteArray bytes = s.Data().left(s.Size());
  // The bytes begin with zero where an older form would be announced, so the reader goes straight
  // to the current form.
  EXPECT_EQ(bytes.left(2), QByteArray::fromHex("0000")) << "no older form";
  auto back = TVClass_DynamicMeasurementData::CreateRoot();
  TVardokStream in(bytes);
  back->LoadVardokClassFromStream(in);
  ASSERT_EQ(back->DynTables()->Count(), 1);
  EXPECT_EQ(back->DynTables()->FindTableByDescriptor(Q("result")), back->DynTables()->Table(0));
  EXPECT_EQ(back->GetUserClassName(), Q("Result tables"));
}

}  // namespace
