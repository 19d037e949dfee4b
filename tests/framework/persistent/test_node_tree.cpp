/*
 * Exercises the tree of named nodes: navigation, search, moving, deleting, copying, filling a tree
 * view and loading from XML. Each test gets a fresh tree, and most build the same eight-node
 * sample and then compare a compact text picture of it, either the whole tree in depth-first order
 * or one collection. The collection picture also checks the sort numbers, so a change that
 * reorders nodes without renumbering them shows up. Class tables and messages are set up once per
 * suite, because expected texts come from the English messages. A recording handler stands in for
 * the tree view and logs the calls it receives.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QStringDecoder>
#include <QStringEncoder>
#include <QTemporaryDir>
#include <map>
#include <memory>

#include "core/messages.h"
#include "core/ui_bridge.h"
#include "core/vardok_error.h"
#include "framework/persistent/class_registry.h"
#include "framework/persistent/message_tables.h"
#include "framework/persistent/node_tree.h"
#include "framework/persistent/vardok_stream.h"
#include "support/test_tree_handlers.h"

namespace {

using Node = TVClass_VardokTreeNode;

// Records the calls of a tree view; node handles are 1-based call numbers.
class TRecordingTreeHandler : public TNullTreeViewHandler {
 public:
  QStringList Log;
  // The handles are numbers dressed up as pointers and must never be dereferenced. Counting starts
  // at 1, so 0 in the log is left to mean that a node has no parent.
  qintptr Next = 0;
  void BeginUpdate() override { Log << QStringLiteral("Begin"); }
  void EndUpdate() override { Log << QStringLiteral("End"); }
  void Clear() override { Log << QStringLiteral("Clear"); }
  void* Add(TV_Vardok*, void* ParentNode, void* SiblingNode, const QString& Name, const QString&,
            qint32 ImageIndex, qint32, bool) override {
    // Throws before anything is logged or numbered, so a failed call leaves no trace in the log.
    if (FailAt == Name) throw EVardokError::CreateStr(QStringLiteral("add failed"));
    Log << QStringLiteral("Add %1 under %2 img %3%4")
               .arg(Name)
               .arg(reinterpret_cast<qintptr>(ParentNode))
               .arg(ImageIndex)
               .arg(SiblingNode ? QStringLiteral(" sibling") : QString());
    return reinterpret_cast<void*>(++Next);
  }
  void SetNodeData(void* Node, TV_Vardok* Data) override {
    // Keyed by the handle number, so a test can ask for the data of the n-th added node.
    Data_[reinterpret_cast<qintptr>(Node)] = Data;
  }
  QString FailAt;
  std::map<qintptr, TV_Vardok*> Data_;
};

class NodeTreeTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    // The classes come first, since the message tables are themselves loaded as stored classes.
    InitVardokClassRegistry();
    RegisterAllVardokClassTables();
    LoadMessageTables();
  }
  static void TearDownTestSuite() { FreeMessageTables(); }
  void SetUp() override {
    FSaved = CurrentUILanguage;
    // Expected error texts and message-based node names in the tests are English, whatever
    // language was set before.
    CurrentUILanguage = gstr_english;
    Tree = TVClass_VardokTree::CreateRoot();
  }
  void TearDown() override { CurrentUILanguage = FSaved; }

  Node* Add(Node* parent, const char* text) {
    // Latin-1 turns each byte into one character, which lets a test write an umlaut as a single
    // escape.
    return Tree->AddNameNode(parent, QString::fromLatin1(text), 0, nullptr);
  }
  // A (B (B1, B2), C), D (E), F
  void BuildSample() {
    A = Add(nullptr, "A");
    B = Add(A, "B");
    B1 = Add(B, "B1");
    B2 = Add(B, "B2");
    C = Add(A, "C");
    D = Add(nullptr, "D");
    E = Add(D, "E");
    F = Add(nullptr, "F");
  }
  // The texts of a collection, and the SortIDs checked to be 1 .. n.
  static QString Texts(const TVClass_VardokTreeNodes* items) {
    QStringList texts;
    for (qint32 i = 0; i < items->Count(); ++i) {
      // Reports a wrong number without stopping, so the returned text still shows the order that
      // was found.
      EXPECT_EQ(items->Node(i)->SortID, i + 1) << items->Node(i)->Text().toStdString();
      texts << items->Node(i)->Text();
    }
    return texts.join(u',');
  }
  // The texts of the whole tree in depth-first order with their levels.
  QString Outline() const {
    QStringList parts;
    // Relies on GetNext to step down, sideways and back up, and to give null after the last node.
    // Each part is the level followed by the text, so "2B1" is the node B1 on level 2. An empty
    // tree gives an empty string.
    for (Node* n = Tree->RootNode(); n; n = n->GetNext())
      parts << QString::number(n->Level()) + n->Text();
    return parts.join(u' ');
  }

  std::unique_ptr<TVClass_VardokTree> Tree;
  // Plain pointers into the tree. They stay valid when a node moves, but must not be used once the
  // node or a node above it is deleted.
  Node *A = nullptr, *B = nullptr, *B1 = nullptr, *B2 = nullptr, *C = nullptr, *D = nullptr,
       *E = nullptr, *F = nullptr;
  TResourceLanguage FSaved{};
};

TEST_F(NodeTreeTest, DepthFirstNavigation) {
  BuildSample();
  EXPECT_EQ(Outline(), QStringLiteral("0A 1B 2B1 2B2 1C 0D 1E 0F"));
  // The position in this array is the expected depth-first index, which ties GetIndex,
  // GetIndexNode and GetPrev to one another.
  const Node* order[] = {A, B, B1, B2, C, D, E, F};
  for (qint32 i = 0; i < 8; ++i) {
    EXPECT_EQ(order[i]->GetIndex(), i);
    EXPECT_EQ(Tree->Items()->GetIndexNode(i), order[i]);
    // Any collection of the tree counts over the whole tree.
    EXPECT_EQ(B->Items()->GetIndexNode(i), order[i]);
    EXPECT_EQ(order[i]->GetPrev(), i == 0 ? nullptr : order[i - 1]);
  }
  // One past the end and a negative index both give null instead of an error.
  EXPECT_EQ(Tree->Items()->GetIndexNode(8), nullptr);
  EXPECT_EQ(Tree->Items()->GetIndexNode(-1), nullptr);
  EXPECT_EQ(C->GetNext(), D);  // from the last node below the first top-level node
  EXPECT_EQ(F->GetNext(), nullptr);

  // Counts all descendants (B, B1, B2, C), whereas ChildLevels gives the depth below the node: B1
  // lies two levels under A.
  EXPECT_EQ(A->TotalChildCount(), 4);
  EXPECT_EQ(A->ChildLevels(), 2);
  EXPECT_EQ(D->ChildLevels(), 1);
  EXPECT_EQ(F->ChildLevels(), 0);
  EXPECT_EQ(B2->Level(), 2);
  EXPECT_EQ(B2->ParentNode(), B);
  EXPECT_EQ(A->ParentNode(), nullptr);
  // Looks at the whole chain of parents, so a grandparent counts, but a node is not its own
  // parent.
  EXPECT_TRUE(B2->HasAsParent(A));
  EXPECT_FALSE(B2->HasAsParent(C));
  EXPECT_FALSE(A->HasAsParent(A));
  EXPECT_EQ(A->GetFirstChild(), B);
  EXPECT_EQ(A->GetLastChild(), C);
  EXPECT_EQ(F->GetFirstChild(), nullptr);
  EXPECT_EQ(B->GetNextSibling(), C);
  EXPECT_EQ(C->GetNextSibling(), nullptr);
  EXPECT_EQ(C->GetPrevSibling(), B);
  EXPECT_EQ(F->GetNextChild(B), C);  // the node asked plays no part
  EXPECT_EQ(F->GetPrevChild(nullptr), nullptr);
  EXPECT_EQ(Tree->RootNode(), A);
}

TEST_F(NodeTreeTest, ThreeNodeExample) {
  A = Add(nullptr, "A");
  B = Add(A, "B");
  C = Add(A, "C");
  EXPECT_EQ(C->GetIndex(), 2);
  EXPECT_EQ(C->GetPrev(), B);
  EXPECT_EQ(C->Level(), 1);
  EXPECT_EQ(A->ChildLevels(), 1);
  EXPECT_EQ(A->TotalChildCount(), 2);
}

TEST_F(NodeTreeTest, FindNode) {
  BuildSample();
  // With the name criterion alone, the start node and everything below it are searched. Adding
  // gns_SearchInChilds narrows this to the direct children and leaves out the start node.
  const TVardokNodeSearchOption byName{gnc_NodeName};
  const TVardokNodeSearchOption inChilds{gnc_NodeName, gns_SearchInChilds};
  EXPECT_EQ(Tree->FindNode(A, byName, QStringLiteral("b2")), B2);  // ASCII case ignored
  EXPECT_EQ(Tree->FindNode(A, byName, QStringLiteral("a")), A);    // the start node itself
  EXPECT_EQ(Tree->FindNode(B, byName, QStringLiteral("C")), nullptr);  // outside the subtree
  EXPECT_EQ(Tree->FindNode(A, inChilds, QStringLiteral("A")), nullptr);
  EXPECT_EQ(Tree->FindNode(A, inChilds, QStringLiteral("c")), C);
  EXPECT_EQ(Tree->FindNode(A, inChilds, QStringLiteral("B1")), nullptr);  // grandchild
  // Without a start node nothing is searched, not even the top level of the tree.
  EXPECT_EQ(Tree->FindNode(nullptr, byName, QStringLiteral("A")), nullptr);
  EXPECT_EQ(Tree->FindNode(A, {gnc_Attribute}, QStringLiteral("A")), nullptr);
  // Saying where to search is not enough: without a criterion to compare by, nothing matches.
  EXPECT_EQ(Tree->FindNode(A, {gns_SearchRecursive}, QStringLiteral("A")), nullptr);
  // Only A to Z ignore case.
  Node* umlaut = Add(C, "\xc4rger");
  // c4 and e4 are the capital and small a-umlaut in Latin-1. "RGER" matches "rger" letter by
  // letter, but the umlaut has to be the same character, so the second search finds nothing.
  EXPECT_EQ(Tree->FindNode(A, byName, QString::fromLatin1("\xc4RGER")), umlaut);
  EXPECT_EQ(Tree->FindNode(A, byName, QString::fromLatin1("\xe4rger")), nullptr);

  // Same search as FindNode, except that a miss raises an error naming the text instead of giving
  // null.
  EXPECT_EQ(Tree->CheckFindNode(A, byName, QStringLiteral("c")), C);
  try {
    Tree->CheckFindNode(A, byName, QStringLiteral("Zz"));
    ADD_FAILURE() << "no error";
  } catch (const EVardokError& e) {
    EXPECT_EQ(e.Message(), QStringLiteral("Node \"Zz\" not found."));
  }
}

TEST_F(NodeTreeTest, AddingNodes) {
  int data = 0;
  // An empty descriptor leaves the name as it is; otherwise three spaces and the descriptor in
  // brackets follow, as in "Sand   [S]".
  Node* plain = Tree->AddNameDescriptorNode(nullptr, QStringLiteral("Name"), QString(), 7, &data);
  EXPECT_EQ(plain->Text(), QStringLiteral("Name"));
  EXPECT_EQ(plain->GetUserClassName(), QStringLiteral("Name"));
  EXPECT_EQ(plain->GetImageIndex(), 7);
  EXPECT_EQ(plain->Data(), &data);
  EXPECT_EQ(plain->Attributes(), nullptr);
  EXPECT_EQ(plain->ExtData(), nullptr);
  Node* desc = Tree->AddNameDescriptorNode(plain, QStringLiteral("Sand"), QStringLiteral("S"), 3,
                                           nullptr);
  EXPECT_EQ(desc->Text(), QStringLiteral("Sand   [S]"));
  EXPECT_EQ(desc->ParentNode(), plain);
  // The cast picks the overload that takes a message id, whose text in the current UI language
  // becomes the name.
  Node* byMsg = Tree->AddNameDescriptorNode(nullptr, quint16(2893), QStringLiteral("x"), 1, nullptr);
  EXPECT_EQ(byMsg->Text(), QStringLiteral("unknown   [x]"));
  EXPECT_EQ(Texts(Tree->Items()), QStringLiteral("Name,unknown   [x]"));

  // The attached object is a parentless deep copy.
  Node* ext = Tree->AddNameDescriptorNodeExt(nullptr, QStringLiteral("E"), QString(), 0, nullptr,
                                             plain);
  ASSERT_NE(ext->ExtData(), nullptr);
  EXPECT_NE(ext->ExtData(), plain);
  EXPECT_EQ(ext->ExtData()->ParentVardok, nullptr);
  auto* copy = dynamic_cast<Node*>(ext->ExtData());
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(copy->Text(), QStringLiteral("Name"));
  // The child came along, which a copy of the node alone would not show.
  EXPECT_EQ(copy->GetFirstChild()->Text(), QStringLiteral("Sand   [S]"));
  EXPECT_EQ(Tree->AddNameDescriptorNodeExt(nullptr, QStringLiteral("N"), QString(), 0, nullptr,
                                           nullptr)
                ->ExtData(),
            nullptr);

  // A collection that belongs to no tree adds nothing at the top level.
  auto loose = TVClass_VardokTreeNodes::CreateRoot();
  // Without a parent node the new node would have to go to the tree's top level, and this
  // collection has no tree to ask for it. The result is null, which callers have to expect.
  EXPECT_EQ(loose->AddChild(nullptr, QStringLiteral("x")), nullptr);
  EXPECT_EQ(loose->Count(), 0);
}

// One continuous story: each move starts from the tree the previous one left behind, so an added
// or changed step shifts the expectations after it.
TEST_F(NodeTreeTest, MoveTo) {
  BuildSample();
  // Onto its own child or itself as a child, or below itself: nothing.
  B->MoveTo(B1, gnaAddChild);
  // A node placed below itself would form a ring cut off from the top level, so such moves leave
  // the tree untouched.
  B->MoveTo(B, gnaAddChildFirst);
  B->MoveTo(B2, gnaInsert);
  EXPECT_EQ(Outline(), QStringLiteral("0A 1B 2B1 2B2 1C 0D 1E 0F"));
  // To the end of its own collection next to a sibling.
  A->MoveTo(D, gnaAdd);
  // A was first and comes last, and the collection is numbered from 1 again.
  EXPECT_EQ(Texts(Tree->Items()), QStringLiteral("D,F,A"));
  // List-move semantics: from a lower index, inserted at the destination's index,
  // the node ends up behind it.
  D->MoveTo(F, gnaInsert);
  // F stood at index 1 of D,F,A. Taking D out gives F,A, and putting it back at 1 gives F,D,A.
  EXPECT_EQ(Texts(Tree->Items()), QStringLiteral("F,D,A"));
  // From a higher index the node lands in front instead: F stands at 0, so A goes from 2 to 0.
  A->MoveTo(F, gnaInsert);
  EXPECT_EQ(Texts(Tree->Items()), QStringLiteral("A,F,D"));
  // Into another collection: front, end, before a node.
  F->MoveTo(B, gnaAddChildFirst);
  EXPECT_EQ(Texts(B->Items()), QStringLiteral("F,B1,B2"));
  EXPECT_EQ(Texts(Tree->Items()), QStringLiteral("A,D"));
  // Changing the collection also changes the parent, so navigation upwards stays in step with the
  // lists.
  EXPECT_EQ(F->ParentNode(), B);
  E->MoveTo(B, gnaAddChild);
  EXPECT_EQ(Texts(B->Items()), QStringLiteral("F,B1,B2,E"));
  // E was the only child of D, whose collection is now empty.
  EXPECT_FALSE(D->HasChildren());
  // Between different collections there is no index shift, so C ends up directly before B2.
  C->MoveTo(B2, gnaInsert);
  EXPECT_EQ(Texts(B->Items()), QStringLiteral("F,B1,C,B2,E"));
  EXPECT_EQ(Texts(A->Items()), QStringLiteral("B"));
  EXPECT_EQ(Outline(), QStringLiteral("0A 1B 2F 2B1 2C 2B2 2E 0D"));
  // Without destination: the tree's top level; AddChild appends, Insert goes first.
  B1->MoveTo(nullptr, gnaAddChild);
  B2->MoveTo(nullptr, gnaInsert);
  EXPECT_EQ(Texts(Tree->Items()), QStringLiteral("B2,A,D,B1"));
  // A subtree moves with its node.
  B->MoveTo(D, gnaAddChild);
  EXPECT_EQ(Outline(), QStringLiteral("0B2 0A 0D 1B 2F 2C 2E 0B1"));
  // AddNodeMode adds at the top level and moves.
  Node* n = Tree->Items()->AddNodeMode(C, QStringLiteral("N"), gnaAddChild);
  // C has travelled along with B to a place below D by now, and the new node still finds it. The
  // top level is unchanged afterwards, so the node does not stay behind there.
  EXPECT_EQ(n->ParentNode(), C);
  EXPECT_EQ(Texts(Tree->Items()), QStringLiteral("B2,A,D,B1"));
}

TEST_F(NodeTreeTest, MoveWithoutTreeOrCollectionDoesNothing) {
  auto loose = TVClass_VardokTreeNode::CreateRoot();
  // A node in no collection has nowhere to be taken from, so the call has to return without
  // touching anything.
  loose->MoveTo(nullptr, gnaAdd);
  auto nodes = TVClass_VardokTreeNodes::CreateRoot();
  auto* child = nodes->AddClassToCollection<Node>();
  child->MoveTo(nullptr, gnaAddFirst);  // its collection belongs to no tree
  EXPECT_EQ(nodes->Count(), 1);
}

TEST_F(NodeTreeTest, DeleteAndEnumerators) {
  // Top-level nodes without children are the leaves.
  for (const char* t : {"P", "Q", "R"}) Add(nullptr, t);
  QStringList leaves;
  // An enumerator starts before the first node, so MoveNext must succeed before Current is read.
  auto e = Tree->LeafNodes()->GetEnumerator();
  while (e->MoveNext()) leaves << e->Current()->Text();
  EXPECT_EQ(leaves.join(u','), QStringLiteral("P,Q,R"));
  // Once the end is reached, further calls keep answering false and do not start over.
  EXPECT_FALSE(e->MoveNext());

  // Empties the tree so that the sample is built from nothing. The old enumerator belongs to the
  // removed nodes and is replaced before it is used again.
  Tree->Items()->FreeAll();
  BuildSample();
  leaves.clear();
  e = Tree->LeafNodes()->GetEnumerator();
  while (e->MoveNext()) leaves << e->Current()->Text();
  EXPECT_EQ(leaves.join(u','), QStringLiteral("B1,B2,C,E,F"));

  QStringList below;
  auto s = A->SubTreeNodes()->GetEnumerator();
  while (s->MoveNext()) below << s->Current()->Text();
  // The start node A is left out and only what lies below it is listed, so a leaf such as F has
  // nothing to enumerate.
  EXPECT_EQ(below.join(u','), QStringLiteral("B,B1,B2,C"));
  auto none = F->SubTreeNodes()->GetEnumerator();
  EXPECT_FALSE(none->MoveNext());

  // Takes B1 and B2 away as well, as the outline at the end confirms. B, B1 and B2 must not be
  // used from here on.
  B->Delete();
  EXPECT_EQ(Texts(A->Items()), QStringLiteral("C"));
  D->Delete();
  EXPECT_EQ(Texts(Tree->Items()), QStringLiteral("A,F"));
  EXPECT_EQ(Outline(), QStringLiteral("0A 1C 0F"));
}

TEST_F(NodeTreeTest, CopiesKeepAttributeLinesOnly) {
  A = Add(nullptr, "A");
  A->AttributesNeeded() << QStringLiteral("x=1");
  // Any non-null pointer will do, since the test only asks whether the copy drops it.
  A->SetData(this);
  A->SetExtData(TVClass_VardokTreeNode::CreateRoot());
  B = Add(A, "B");
  B->AttributesNeeded() << QStringLiteral("y=2");
  std::unique_ptr<TV_Vardok> copy = A->CreateRootClassCopy();
  auto* c = dynamic_cast<Node*>(copy.get());
  ASSERT_NE(c, nullptr);
  ASSERT_NE(c->Attributes(), nullptr);
  // Attribute lines are copied for the node and for its children, while Data and ExtData stay with
  // the original.
  EXPECT_EQ(*c->Attributes(), QStringList{QStringLiteral("x=1")});
  EXPECT_EQ(c->Data(), nullptr);
  EXPECT_EQ(c->ExtData(), nullptr);
  ASSERT_NE(c->GetFirstChild(), nullptr);
  EXPECT_EQ(*c->GetFirstChild()->Attributes(), QStringList{QStringLiteral("y=2")});

  // Assigning onto a node that has lines appends the source's lines.
  Node* target = Add(nullptr, "T");
  target->AttributesNeeded() << QStringLiteral("t=0");
  // The text is replaced but the lines are added to, so assigning twice to the same node would
  // repeat them.
  target->AssignClass(B);
  EXPECT_EQ(target->Text(), QStringLiteral("B"));
  EXPECT_EQ(*target->Attributes(), (QStringList{QStringLiteral("t=0"), QStringLiteral("y=2")}));
}

TEST_F(NodeTreeTest, ItemsToTreeView) {
  BuildSample();
  int marker = 0;
  B1->SetData(&marker);
  // An image number other than the default 0 shows in the log that each node passes on its own.
  B1->SetNodeImage(9);
  TRecordingTreeHandler h;
  // With false the view receives the Data pointer of each node; with true it receives the node
  // itself.
  Tree->ItemsToTreeView(&h, false);
  EXPECT_EQ(Tree->TreeViewUI_Handler(), &h);
  // The number after "under" is the handle of the parent, counted in depth-first order: A is 1, B
  // is 2 and D is 6, so E goes under 6. A parent must therefore be added before its children.
  EXPECT_EQ(h.Log.join(u'|'), QStringLiteral("Begin|Clear|Add A under 0 img 0|Add B under 1 img 0|"
                                             "Add B1 under 2 img 9|Add B2 under 2 img 0|"
                                             "Add C under 1 img 0|Add D under 0 img 0|"
                                             "Add E under 6 img 0|Add F under 0 img 0|End"));
  EXPECT_EQ(B1->TreeViewUI_TreeNode(), reinterpret_cast<void*>(3));
  EXPECT_EQ(B1->TreeViewUI_Handler(), &h);
  EXPECT_EQ(static_cast<void*>(h.Data_[3]), static_cast<void*>(&marker));  // the node's Data
  EXPECT_EQ(h.Data_[1], nullptr);

  TRecordingTreeHandler withNodes;
  Tree->ItemsToTreeView(&withNodes, true);
  EXPECT_EQ(withNodes.Data_[3], B1);
  EXPECT_EQ(withNodes.Data_[8], F);

  // A failure still ends the update.
  TRecordingTreeHandler failing;
  // C is the fifth node, so the failure strikes halfway through the filling. The view must still
  // get its EndUpdate, or it would stay in update mode.
  failing.FailAt = QStringLiteral("C");
  EXPECT_THROW(Tree->ItemsToTreeView(&failing, true), EVardokError);
  EXPECT_EQ(failing.Log.last(), QStringLiteral("End"));
  Tree->ItemsToTreeView(nullptr, true);  // nothing without a handler
}

TEST_F(NodeTreeTest, LoadXMLKeepsAttributesInDocumentOrder) {
  // Must be gone after loading, as LoadXML replaces the content of the tree and does not add to
  // it.
  Add(nullptr, "old");
  TVardokXMLDocument doc;
  // The comment, the processing instruction and the blanks between elements produce no nodes; only
  // elements do.
  doc.LoadFromXML(
      "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
      "<!-- a comment -->\n"
      "<a z=\"3\" x=\"1\" m=\"2\" xmlns:p=\"urn:p\" p:k=\"v\">\n"
      "  <b>t</b>\n"
      "  <?pi data?>\n"
      "  <c q=\"&lt;1&gt;\"><d/><![CDATA[cd]]></c>\n"
      "  <e>x &amp; y</e>\n"
      "  <f>  </f>\n"
      "  <g><![CDATA[raw <text>]]></g>\n"
      "</a>");
  Tree->LoadXML(doc);
  EXPECT_EQ(Outline(), QStringLiteral("0a 1b 1c 2d 1e 1f 1g"));
  ASSERT_EQ(Tree->Items()->Count(), 1);
  Node* a = Tree->RootNode();
  // Neither sorted nor filtered: z stays before x, and the namespace declaration and the prefixed
  // name are kept as written.
  EXPECT_EQ(*a->Attributes(),
            (QStringList{"z=3", "x=1", "m=2", "xmlns:p=urn:p", "p:k=v"}));
  Node* b = a->GetFirstChild();
  // The text of an element without child elements becomes a line named Text, next to any
  // attributes it has.
  EXPECT_EQ(*b->Attributes(), QStringList{QStringLiteral("Text=t")});
  Node* c = b->GetNextSibling();
  EXPECT_EQ(*c->Attributes(), QStringList{QStringLiteral("q=<1>")});  // mixed content: no Text=
  EXPECT_EQ(c->GetFirstChild()->Attributes(), nullptr);  // no lines, no list
  Node* e = c->GetNextSibling();
  EXPECT_EQ(*e->Attributes(), QStringList{QStringLiteral("Text=x & y")});
  EXPECT_EQ(e->GetNextSibling()->Attributes(), nullptr);  // whitespace only: no text
  // A CDATA section counts as text, and its angle brackets are taken literally.
  EXPECT_EQ(*e->GetNextSibling()->GetNextSibling()->Attributes(),
            QStringList{QStringLiteral("Text=raw <text>")});
}

TEST_F(NodeTreeTest, LoadXMLExample) {
  TVardokXMLDocument doc;
  doc.LoadFromXML("<a x=\"1\"><b>t</b></a>");
  Tree->LoadXML(doc);
  ASSERT_EQ(Tree->Items()->Count(), 1);
  Node* a = Tree->RootNode();
  EXPECT_EQ(a->Text(), QStringLiteral("a"));
  EXPECT_EQ(*a->Attributes(), QStringList{QStringLiteral("x=1")});
  ASSERT_EQ(a->Items()->Count(), 1);
  EXPECT_EQ(a->GetFirstChild()->Text(), QStringLiteral("b"));
  EXPECT_EQ(*a->GetFirstChild()->Attributes(), QStringList{QStringLiteral("Text=t")});
}

TEST_F(NodeTreeTest, LoadXMLFileAndStream) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  // Encoding from the declaration: Latin-1 bytes.
  const QString path = dir.filePath(QStringLiteral("tree.xml"));
  {
    // The inner block closes the file before it is loaded, so that all bytes have been written.
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?><r n=\"\xe4\"/>");
  }
  Tree->LoadXMLFile(path);
  // The single byte e4 has become the character that takes two bytes, c3 a4, in UTF-8, so the
  // declared encoding was applied.
  EXPECT_EQ(*Tree->RootNode()->Attributes(), QStringList{QString::fromUtf8("n=\xc3\xa4")});

  // Encoding from the byte-order mark: UTF-16LE, read from the stream's position on.
  QStringEncoder utf16(QStringEncoder::Utf16LE, QStringEncoder::Flag::WriteBom);
  const QByteArray xml = utf16.encode(QString::fromUtf8("<s><t>\xc3\xbc</t></s>"));
  TVardokStream stream(QByteArray("skip") + xml);
  // Steps over the four bytes of "skip", which puts the byte-order mark first in what is read.
  stream.SetPosition(4);
  Tree->LoadXMLStream(stream);
  EXPECT_EQ(Outline(), QStringLiteral("0s 1t"));
  EXPECT_EQ(*Tree->RootNode()->GetFirstChild()->Attributes(),
            QStringList{QString::fromUtf8("Text=\xc3\xbc")});

  // A missing or broken file: message 1632 with the file name, the reason inside.
  const QString missing = dir.filePath(QStringLiteral("missing.xml"));
  const QString broken = dir.filePath(QStringLiteral("broken.xml"));
  {
    QFile f(broken);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // The element x is never closed, so the file opens but cannot be parsed.
    f.write("<r><x></r>");
  }
  for (const QString& file : {missing, broken}) {
    try {
      Tree->LoadXMLFile(file);
      ADD_FAILURE() << "no error for " << file.toStdString();
    } catch (const EVardokError& e) {
      // Two entries, the reason first and the message with the file name last, for a file that is
      // missing as well as for one that is malformed.
      EXPECT_EQ(e.Errors().size(), 2) << e.Errors().join(u'|').toStdString();
      EXPECT_EQ(e.Errors().last(), QStringLiteral("Unable to open file %1.").arg(file));
    }
  }
  // A stream failure passes on as it is.
  TVardokStream bad(QByteArray("<r>"));
  // There is no file name to report here, so no further message is wrapped around the parse error.
  EXPECT_THROW(Tree->LoadXMLStream(bad), EVardokError);
}

TEST_F(NodeTreeTest, DeepNestingIsRefused) {
  QByteArray ok, deep;
  // Nests exactly as many elements as allowed. The outermost is on level 0, so three nested
  // elements would give two child levels, hence the limit minus one.
  for (int i = 0; i < TVardokXMLDocument::MaxElementDepth; ++i) ok += "<e>";
  for (int i = 0; i < TVardokXMLDocument::MaxElementDepth; ++i) ok += "</e>";
  TVardokXMLDocument doc;
  doc.LoadFromXML(ok);
  Tree->LoadXML(doc);
  EXPECT_EQ(Tree->RootNode()->ChildLevels(), TVardokXMLDocument::MaxElementDepth - 1);

  // The comparison with <= adds one element more than the limit, the smallest depth that has to
  // fail.
  for (int i = 0; i <= TVardokXMLDocument::MaxElementDepth; ++i) deep += "<e>";
  for (int i = 0; i <= TVardokXMLDocument::MaxElementDepth; ++i) deep += "</e>";
  EXPECT_THROW(doc.LoadFromXML(deep), EVardokError);
  // The document held the accepted text before. After a failed load it is inactive and does not
  // fall back to that content.
  EXPECT_FALSE(doc.Active());
}

TEST_F(NodeTreeTest, ExternalEntitiesAreNotFetched) {
  TVardokXMLDocument doc;
  try {
    // The entity refers to a local file. Two outcomes pass: an error, or a loaded tree whose lines
    // do not hold the file's content. A node without a list of lines counts as the latter.
    doc.LoadFromXML("<!DOCTYPE r [<!ENTITY x SYSTEM \"file:///etc/passwd\">]><r>&x;</r>");
    Tree->LoadXML(doc);
    const QStringList* lines = Tree->RootNode()->Attributes();
    EXPECT_TRUE(!lines || !lines->join(u' ').contains(QStringLiteral("root:")));
  } catch (const EVardokError&) {
    // refusing the document is fine as well
  }
  // A reference to an entity that was never declared has to be an error, not an empty text.
  EXPECT_THROW(doc.LoadFromXML("<r>&undeclared;</r>"), EVardokError);
}

}  // namespace
