// Items of parameter trees: names and keys cut from list lines, and the nodes they make.
#include <gtest/gtest.h>

#include "model/dictionaries/tree_node_data.h"
#include "framework/persistent/class_registry.h"
#include "framework/persistent/node_tree.h"

namespace {

TEST(TreeNodeDatas, NamesAndKeysFromListLines) {
  InitVardokClassRegistry();
  RegisterAllVardokClassTables();
  auto items = TVClass_TreeNodeDatas::CreateRoot();
  items->AddNameDescList({QStringLiteral("Depth [DEPTH]"), QStringLiteral("Plain line"),
                          QStringLiteral("Tabbed\tpart"), QStringLiteral("Nested [a[b]c] "),
                          QStringLiteral("Open only]")},
                         110);
  struct Case {
    const char* name;
    const char* key;
  };
  // A key needs a closing bracket at the end of the line, trailing blanks aside. In the nested
  // case the name stops before the last "[" while the key starts after the first one, so both
  // contain the "a". A tab ends the name, and a line without "[" keeps its closing bracket in the
  // name.
  const Case expected[] = {{"Depth", "DEPTH"}, {"Plain line", ""}, {"Tabbed", ""}, {"Nested [a", "a[b]c"},
                           {"Open only]", "Open only"}};
  ASSERT_EQ(items->Count(), 5);
  for (qint32 i = 0; i < 5; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(items->Item(i)->Name(), QString::fromLatin1(expected[i].name));
    EXPECT_EQ(items->Item(i)->Descriptor(), QString::fromLatin1(expected[i].key));
    EXPECT_EQ(items->Item(i)->ImageIndex(), 110);
  }
  EXPECT_EQ(items->Item(0)->GetSortValue().ToString(), "DepthDEPTH");
  auto tree = TVClass_VardokTree::CreateRoot();
  // Items without a key get a node too, so five lines give five nodes.
  items->AddToTree(tree.get(), nullptr);
  EXPECT_EQ(tree->Items()->Count(), 5);
}

}  // namespace
