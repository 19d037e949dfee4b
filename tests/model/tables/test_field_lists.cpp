// Name lists, filters and edits over all definitions of a field list.

#include <gtest/gtest.h>

#include "framework/persistent/node_tree.h"
#include "model/tables/field_defs.h"
#include "model/tables/import_record_state.h"
#include "record_test_support.h"

namespace {

QString S(const char* t) { return QString::fromUtf8(t); }

// Builds a list from pairs of name and type letter. Each field gets length 10, no decimals and its
// own name as the last argument; the caller owns the list.
std::unique_ptr<TVClass_FieldDefs> Fields(std::initializer_list<std::pair<const char*, const char*>> fields) {
  auto defs = TVClass_FieldDefs::CreateRoot();
  for (const auto& [name, type] : fields) defs->AddField(S(name), S(type), 10, 0, S(name));
  return defs;
}

}  // namespace

TEST(FieldLists, NamesWithPrefixesAndFilters) {
  auto defs = Fields({{"DEPTH", "N"}, {"NAME", "C"}, {"LOW", "n"}});
  struct Case {
    TLTO_BuildFieldListOptions Options;
    const char* Prefix;
    QStringList Expected;
  };
  // The enumerators are bit positions, so each one is shifted before being combined. With the
  // FieldNames bit a row gives bare or prefixed names; the fourth row, without it, gives the form
  // NAME[T.NAME]. The field LOW with its lower-case type letter appears in neither the number list
  // nor the text lists.
  const Case cases[] = {
      {(1u << lbtvo_FieldNames) | (1u << lbtvo_PrefixDelCharDD), "LOC_LAYER",
       {S("LOC_LAYER:DEPTH"), S("LOC_LAYER:NAME"), S("LOC_LAYER:LOW")}},
      {(1u << lbtvo_FieldNames) | (1u << lbtvo_PrefixDelCharDD) | (1u << lbtvo_FieldNamesDollar), "LOC_LAYER",
       {S("$LOC_LAYER:DEPTH$"), S("$LOC_LAYER:NAME$"), S("$LOC_LAYER:LOW$")}},
      {(1u << lbtvo_FieldNames) | (1u << lbtvo_NumberFieldsOnly), "", {S("DEPTH")}},  // "n" is no "N"
      {(1u << lbtvo_TextFieldsOnly), "T", {S("NAME[T.NAME]")}},
      {(1u << lbtvo_FieldLongOnly) | (1u << lbtvo_TextFieldsOnly), "", {S("NAME")}},
  };
  for (const Case& c : cases) {
    QStringList list;
    QList<TVClass_FieldDef*> objects;
    defs->GetFieldNamesExt(list, &objects, c.Options, S(c.Prefix));
    EXPECT_EQ(list, c.Expected);
    // The object list runs parallel to the names, so fields dropped by a filter must be missing
    // from both.
    EXPECT_EQ(objects.size(), list.size());
  }
}

TEST(FieldLists, TableNamesFiltersAndSplits) {
  auto defs = Fields({{"A:X", "C"}, {"B:Y", "C"}, {"A:Z", "C"}, {"W", "C"}});
  QStringList tables;
  defs->GetTableNames(tables);
  // The table name is the part before the colon. A occurs twice but is listed once, in order of
  // first appearance, and W without a colon adds nothing.
  EXPECT_EQ(tables, (QStringList{S("A"), S("B")}));

  auto other = Fields({{"a:x", "C"}, {"W", "C"}});
  auto rest = TVClass_FieldDefs::CreateRoot();
  // Names match without regard to case, so A:X and W have partners in the other list, while B:Y
  // and A:Z go to the rest.
  defs->Split(other.get(), rest.get());
  EXPECT_EQ(rest->Count(), 2);
  defs->DeleteByNotInFieldDefs(other.get());
  EXPECT_EQ(defs->Count(), 2);
  defs->RenameField(S("w"), S("V"));
  // After the deletion only A:X and W are left, which puts the renamed W at position 1.
  EXPECT_EQ(defs->GetFieldName(1), S("V"));
  defs->DeleteByNotInFieldList({S("V")});
  EXPECT_EQ(defs->Count(), 1);
}

TEST(FieldLists, ParameterIdsAndValueCounts) {
  auto defs = Fields({{"A", "N"}, {"B", "N"}, {"C", "N"}});
  defs->FieldDef(1)->SetParam_ID(7);
  quint32 counter = 10;
  // The counter is raised before each assignment and skips fields that already have an ID: A gets
  // 11, B keeps 7, C gets 12. Afterwards it holds the last ID given, so it can be passed on to
  // another list.
  defs->PARAMID_Actualize(counter);
  EXPECT_EQ(defs->FieldDef(0)->Param_ID(), 11u);
  EXPECT_EQ(defs->FieldDef(1)->Param_ID(), 7u);
  EXPECT_EQ(defs->FieldDef(2)->Param_ID(), 12u);
  EXPECT_EQ(counter, 12u);
  EXPECT_EQ(defs->PARAMID_GetHighest(), 12u);
  defs->PARAMID_ClearAll();
  EXPECT_EQ(defs->PARAMID_GetHighest(), 0u);

  for (qint32 i = 0; i < 3; ++i) defs->FieldDef(i)->ValueCount = 4;
  EXPECT_FALSE(defs->MES_WithoutValueCount());
  defs->MES_ResetValueCount();
  EXPECT_TRUE(defs->MES_WithoutValueCount());
  // An empty list answers false: the function reports fields that lack value counts, and here
  // there are none.
  EXPECT_FALSE(TVClass_FieldDefs::CreateRoot()->MES_WithoutValueCount());
  EXPECT_EQ(defs->MES_ParamCount(), 3);
}

TEST(FieldLists, EditsOverAllDefinitions) {
  // The edits below build on each other, so their order matters: later checks use names and values
  // set by earlier steps.
  auto defs = Fields({{"A.B", "C"}, {"D", "D"}, {"N", "N"}});
  defs->RenameDotFieldNames();
  EXPECT_EQ(defs->GetFieldName(0), S("A:B"));
  defs->SetDateFieldDefToString();
  EXPECT_EQ(defs->FieldDef(1)->Field_Type(), S("C"));
  defs->SetDisplayLen(S("N"), 12);
  EXPECT_EQ(defs->FieldDef(2)->Field_Fmt(), S("12"));
  defs->FieldDef(0)->SetField_Dic(S("OLD"));
  defs->ChangeDictionaryItemDescriptor(S("OLD"), S("NEW"));
  EXPECT_EQ(defs->FieldDef(0)->Field_Dic(), S("NEW"));
  QStringList dictionaries;
  // The return value is the number of dictionaries; the list, passed by pointer, receives their
  // descriptors, here already the changed one.
  EXPECT_EQ(defs->GetDictionaryList(&dictionaries), 1);
  EXPECT_EQ(dictionaries, QStringList{S("NEW")});
  defs->AddFieldNamePrefix(S("X_"));
  EXPECT_EQ(defs->GetFieldName(2), S("X_N"));
  // The source carries the prefixed name, because default values are matched by field name and N
  // has become X_N by now.
  auto source = Fields({{"X_N", "N"}});
  source->FieldDef(0)->SetField_Def(S("5"));
  defs->AssignDefaultValues(source.get());
  EXPECT_EQ(defs->FieldDef(2)->Field_Def(), S("5"));
}

TEST(FieldLists, ElevationMapSheetAndSubjectFieldsValidateAtOnceWhenPrepared) {
  auto defs = Fields({{"ZCOORDB", "N"}, {"tk25", "C"}, {"ARFACH", "C"}, {"DEPTH", "N"}});
  // Field 2 is left out. It has a name of the kind the next call looks for but no validation
  // options, which is the case checked at the end.
  for (qint32 i : {0, 1, 3}) defs->FieldDef(i)->PrepareValidationOptions();
  defs->PreparePELKAValidateImmediateChange();
  // EnsureValidateOptions creates missing options, so this helper must not be called for field 2:
  // it would make the null check below fail.
  auto immediate = [&](qint32 i) {
    return defs->FieldDef(i)->EnsureValidateOptions().ValidateImmediateChangeEvent();
  };
  EXPECT_TRUE(immediate(0));
  EXPECT_TRUE(immediate(1));  // the name compared without regard to case
  EXPECT_FALSE(immediate(3));
  // A field without validation options gets none.
  EXPECT_EQ(defs->FieldDef(2)->FValidateOptions, nullptr);
}

// The tree form lists every field under the given node, sorted by name then descriptor
// with upper case before lower case, each with the prefixed descriptor.
TEST(FieldLists, TreeFormIsSortedCaseSensitivelyUnderTheParent) {
  // Neither the order of insertion nor a sort that ignores case gives the expected A, DEPTH, b;
  // the latter would put b before DEPTH.
  auto defs = Fields({{"b", "C"}, {"DEPTH", "N"}, {"A", "C"}});
  auto tree = TVClass_VardokTree::CreateRoot();
  TVClass_VardokTreeNode* parent = tree->AddNameNode(nullptr, S("LAYER"), 0, nullptr);
  defs->AddFieldNamesToTree(tree.get(), parent, 0, S("LAY"));
  QStringList texts;
  for (TVClass_VardokTreeNode* n = parent->GetFirstChild(); n; n = TVClass_VardokTreeNode::GetNextChild(n))
    texts << n->Text();
  // ASSERT stops the test here on a wrong count, since the lines below index the list directly.
  ASSERT_EQ(texts.size(), 3);
  EXPECT_TRUE(texts[0].startsWith(S("A"))) << texts.join(u'|').toStdString();
  EXPECT_TRUE(texts[1].startsWith(S("DEPTH")));
  EXPECT_TRUE(texts[2].startsWith(S("b")));
  EXPECT_TRUE(texts[0].contains(S("LAY.A"))) << texts[0].toStdString();
  defs->AddFieldNamesToTree(nullptr, parent, 0, S("LAY"));  // no tree: nothing happens
}
