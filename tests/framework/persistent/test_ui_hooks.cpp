/*
 * Checks the user interface side of TV_Vardok, its tree view, list view and tab list operations
 * and the hooks they call, without showing a window. Small model classes write their hook calls to
 * one shared log, while two recording handlers keep nodes and rows in memory and note what they
 * are asked to do. A test builds a model, binds it to a handler, runs an operation and compares
 * the shown shape, the call list, the model order and the log. Because log, message table and
 * dialog settings are global, the fixture prepares them before each test and resets the settings
 * afterwards.
 */
#include <gtest/gtest.h>

#include <QHash>
#include <memory>
#include <stdexcept>
#include <vector>

#include "core/collections.h"
#include "core/messages.h"
#include "core/shell_dialogs.h"
#include "framework/persistent/class_registry.h"
#include "framework/persistent/node_tree.h"
#include "framework/persistent/tv_vardok.h"
#include "framework/persistent/ui_hooks.h"

namespace {

// One list for the whole run, handed out by reference. Entries would leak from one test into the
// next if SetUp did not clear it.
QStringList& Log() {
  static QStringList log;
  return log;
}

// 1 Name (text), 2 Desc (Int32), 3 Options (Int32). An empty name given to
// SetUserClassName becomes the default name "Item".
class TUiNode : public TV_Vardok {
  VARDOK_CLASS(TUiNode, TV_Vardok)

 public:
  // The idents 1 to 3 are used by number throughout the tests. These three properties come first
  // in the item list, so child objects follow from index 3 on.
  void InitProperties() override {
    inherited::InitProperties();
    InitProperty<TV_PropertyString>(1);
    InitProperty<TV_PropertyInt32>(2);
    InitProperty<TV_PropertyInt32>(3);
  }
  QString GetUserClassName() const override { return GetPVString(1); }
  void SetUserClassName(const QString& V) override {
    SetPVString(1, V.isEmpty() ? QStringLiteral("Item") : V);
  }
  // The prefix makes a detail text distinguishable from a caption that was put in its place.
  QString GetDetails() const override { return QStringLiteral("d:") + GetPVString(1); }
  // A fixed answer. Tests overwrite the image in a node or row and recognise a redraw by the
  // return of 5.
  qint32 GetImageIndex() const override { return 5; }
  // Count() includes the three properties, so more than three entries means at least one child
  // object.
  bool GetTreeViewUI_NodeHasChildren() const override { return Count() > 3; }
  // The name is logged as it is at the moment of the call. An entry "AfterAdd:Item" therefore also
  // proves that the default name was set before the hook ran.
  void AfterAddCollectionItem() override { Log().append("AfterAdd:" + GetPVString(1)); }
  void AfterUserAddCollectionItem() override { Log().append("AfterUserAdd:" + GetPVString(1)); }
  // Logs the name of the source and not its own, which shows that the source is passed in.
  void AfterUserDuplicateCollectionItem(TV_Vardok* ASource) override {
    Log().append("AfterDuplicate:" + ASource->GetUserClassName());
  }
  bool ExportVardokClass() override {
    Log().append("Export:" + GetPVString(1));
    return true;
  }
};
VARDOK_IMPLEMENT_CLASS(TUiNode, TV_Vardok, 2301)

class TUiOtherNode : public TUiNode {
  // Adds nothing to its base; it gives the tests objects whose class id differs from that of
  // TUiNode.
  VARDOK_CLASS(TUiOtherNode, TUiNode)
};
VARDOK_IMPLEMENT_CLASS(TUiOtherNode, TUiNode, 2302)

// A collection of nodes with adjustable delete and add rules.
class TUiCollection : public TV_Vardok {
  VARDOK_CLASS(TUiCollection, TV_Vardok)

 public:
  // Switches between adding new items at the front and at the end of the collection.
  bool AddFirst = false;
  QString RefuseName;     // the item of that name may not be deleted ...
  QString RefuseMessage;  // ... and this is said about it
  QString KeepName;       // the hook takes over the item of that name itself
  std::unique_ptr<TV_Vardok> Kept;

  void InitProperties() override {
    inherited::InitProperties();
    LoadClassCollection(TUiNode::StaticClass());
  }
  QString GetUserClassName() const override { return QStringLiteral("Collection"); }
  bool ListViewUI_AddFirst() override { return AddFirst; }
  // Answers whether the delete command is available. It gives no reason; the text for the user
  // comes from CanDeleteCollectionItem.
  bool EnableDeleteCollectionItem(TV_Vardok* Item) override {
    return Item->GetUserClassName() != RefuseName;
  }
  // MessageText is written on a refusal and left untouched when the item may go.
  bool CanDeleteCollectionItem(TV_Vardok* Item, QString& MessageText) override {
    if (Item->GetUserClassName() != RefuseName) return true;
    MessageText = RefuseMessage;
    return false;
  }
  // For the item named in KeepName, ownership changes hands here. AtDelete takes it out of the
  // list without freeing it, Kept becomes its owner, and ItemRemoved tells the caller to leave the
  // object alone. If the flag stayed false, the caller would go on to delete an item that Kept
  // already owns.
  void BeforeDeleteCollectionItem(TV_Vardok* Item, bool& ItemRemoved) override {
    Log().append("BeforeDelete:" + Item->GetUserClassName());
    if (Item->GetUserClassName() == KeepName) {
      const qint32 i = IndexOf(Item);
      AtDelete(i);
      Kept.reset(Item);
      ItemRemoved = true;
    }
  }
  // Receives a class id rather than the item, since the item may already be freed at this point.
  void AfterDeleteCollectionItem(qint32 ItemClassGUID) override {
    Log().append("AfterDelete:" + QString::number(ItemClassGUID));
  }
  void BeforeExportVardokClass() override { Log().append("BeforeExport"); }
  void AfterExportVardokClass() override { Log().append("AfterExport"); }
  // Frees an item taken over by the delete hook. With nothing kept, the reset does nothing.
  void FreeRuntimeData() override { Kept.reset(); }
};
VARDOK_IMPLEMENT_CLASS(TUiCollection, TV_Vardok, 2303)

// A node that knows its language (a translation type id).
class TUiLanguageNode : public TV_Vardok {
  VARDOK_CLASS(TUiLanguageNode, TV_Vardok)

 public:
  // A fixed id, which the tests then expect from a child that has no language of its own.
  qint32 GetLanguageID() const override { return 22; }
};
VARDOK_IMPLEMENT_CLASS(TUiLanguageNode, TV_Vardok, 2304)

// Its children cannot be shown: building them fails.
class TUiFailingNode : public TUiNode {
  VARDOK_CLASS(TUiFailingNode, TUiNode)

 public:
  // The exception comes from the middle of a tree build, between BeginUpdate and EndUpdate, and so
  // tests that the update is closed on failure.
  void TreeViewUI_CreateChildNodes() override { throw std::runtime_error("no children"); }
};
VARDOK_IMPLEMENT_CLASS(TUiFailingNode, TUiNode, 2305)

// A list of texts whose list view shows every item, text rows included.
class TUiTextList : public TV_Vardok {
  VARDOK_CLASS(TUiTextList, TV_Vardok)

 public:
  void InitProperties() override {
    inherited::InitProperties();
    InitPropertyCollection(TV_PropertyString::StaticClass());
  }
  // Passes on each entry, including properties that are no TV_Vardok. The collector gets plain
  // pointers; the entries remain with this list.
  void ListViewUI_AddClasses(TV_Vardok* Collector) override {
    for (const auto& item : Items()) Collector->AddToCollector(item.get());
  }
};
VARDOK_IMPLEMENT_CLASS(TUiTextList, TV_Vardok, 2306)

// Offers data sources as tab-list lines.
class TUiSources : public TV_Vardok {
  VARDOK_CLASS(TUiSources, TV_Vardok)

 public:
  // Each text has the form name, then source in brackets. The number is put in front with a tab,
  // so the first line reads "10\tWells [WELL]".
  void TabList_AddListItems(TV_Vardok*, qint32, QStringList& List) override {
    TabList_AddListItem(List, QStringLiteral("Wells [WELL]"), 10);
    TabList_AddListItem(List, QStringLiteral("Layers [LAYER]"), 11);
  }
};
VARDOK_IMPLEMENT_CLASS(TUiSources, TV_Vardok, 2307)

void EnsureRegistry() {
  // SetUp calls this for every test, but the classes are registered once per run.
  static bool done = false;
  if (done) return;
  done = true;
  InitVardokClassRegistry();
  // Each class is entered under its own ClassID, which lets TreeViewUI_RebuildParentClass be
  // called with a number.
  for (TV_VardokClass c : {TUiNode::StaticClass(), TUiOtherNode::StaticClass(),
                           TUiCollection::StaticClass(), TUiLanguageNode::StaticClass(),
                           TUiFailingNode::StaticClass(), TUiTextList::StaticClass(),
                           TUiSources::StaticClass()})
    RegisterVardokClass(c, c->ClassID);
}

// ---- Recording handlers ------------------------------------------------------------------

struct TNode {
  // None of these pointers owns anything: Object belongs to the model, Parent and Children point
  // to nodes held in TRecordingTree::Store.
  TV_Vardok* Object = nullptr;
  TNode* Parent = nullptr;
  std::vector<TNode*> Children;
  QString Caption, Details;
  qint32 Image = -1, State = -1;
  bool HasChildren = false;
  bool Selected = false;
};

// Keeps the nodes as a real tree and logs the calls.
class TRecordingTree : public TVE_CustomTreeViewHandler {
 public:
  // Owns every node ever added and is not shortened on deletion. A node that has left the shown
  // tree stays readable, so a pointer to it does not dangle while the handler lives.
  std::vector<std::unique_ptr<TNode>> Store;
  std::vector<TNode*> Roots;
  QStringList Calls;
  // Back at 0 once each BeginUpdate has had its EndUpdate, also after an exception.
  qint32 UpdateDepth = 0;
  // The state reported for any node; an object whose StateIndex becomes 42 was read back from the
  // handler.
  qint32 StateAnswer = 42;

  // The handler interface passes nodes as void pointers. The cast is valid because those are the
  // pointers Add returned.
  static TNode* N(void* p) { return static_cast<TNode*>(p); }
  static QString Name(void* p) { return p ? N(p)->Caption : QStringLiteral("nil"); }

  void BeginUpdate() override {
    ++UpdateDepth;
    Calls << "Begin";
  }
  void EndUpdate() override {
    --UpdateDepth;
    Calls << "End";
  }
  void Clear() override { Calls << "Clear"; }
  // Places a node in one of three ways: in front of SiblingNode if there is one, else at the end
  // of the children of ParentNode, else at the end of Roots. The returned pointer is the handle
  // that later calls pass back.
  void* Add(TV_Vardok* Obj, void* ParentNode, void* SiblingNode, const QString& Name,
            const QString& Details, qint32 Image, qint32 State, bool HasChildren) override {
    auto n = std::make_unique<TNode>();
    n->Object = Obj;
    n->Caption = Name;
    n->Details = Details;
    n->Image = Image;
    n->State = State;
    n->HasChildren = HasChildren;
    TNode* raw = n.get();
    Store.push_back(std::move(n));
    std::vector<TNode*>* siblings = &Roots;
    TNode* parent = N(ParentNode);
    // The sibling decides the parent, even if ParentNode names another node; otherwise the search
    // for its position would run through the wrong list.
    if (SiblingNode) parent = N(SiblingNode)->Parent;
    if (parent) siblings = &parent->Children;
    raw->Parent = parent;
    auto at = siblings->end();
    // insert puts the new node in front of the position found. With Root(A), adding B with sibling
    // A gives Root(B,A).
    if (SiblingNode) at = std::find(siblings->begin(), siblings->end(), N(SiblingNode));
    siblings->insert(at, raw);
    // The parameter Name hides the static function of the same name, hence the qualified calls.
    // Missing nodes appear as "nil".
    Calls << "Add:" + Name + "@" + TRecordingTree::Name(ParentNode) + "/" +
                 TRecordingTree::Name(SiblingNode);
    return raw;
  }
  // Takes the node out of its parent's list. Its children stay attached to it and vanish from the
  // shape together with it.
  void Delete(void* Node) override {
    Calls << "Delete:" + Name(Node);
    Detach(N(Node));
  }
  // Empties the list of children; the nodes themselves live on in Store.
  void DeleteChildren(void* Node) override {
    Calls << "DeleteChildren:" + Name(Node);
    N(Node)->Children.clear();
  }
  qint32 ChildCount(void* Node) override { return static_cast<qint32>(N(Node)->Children.size()); }
  void Expand(void* Node, bool Recurse) override {
    Calls << QStringLiteral("Expand:%1:%2").arg(Name(Node)).arg(Recurse);
  }
  void Collapse(void* Node, bool Recurse) override {
    Calls << QStringLiteral("Collapse:%1:%2").arg(Name(Node)).arg(Recurse);
  }
  void Select(void* Node, bool Value) override {
    N(Node)->Selected = Value;
    Calls << QStringLiteral("Select:%1:%2").arg(Name(Node)).arg(Value);
  }
  // Goes through the nodes in the order they were added and returns the first selected one of the
  // class. Nodes already removed from the tree are still in Store and are looked at too.
  TV_Vardok* SelectedObjectClass(const TV_VardokClassInfo* Cls) override {
    for (auto& n : Store)
      if (n->Selected && n->Object->InheritsFrom(Cls)) return n->Object;
    return nullptr;
  }
  bool IsSelected(void* Node) override { return N(Node)->Selected; }
  // Constantly true, so a false answer from an object shows that the handler was not asked.
  bool IsExpanded(void*) override { return true; }
  void SetCaption(void* Node, const QString& C) override { N(Node)->Caption = C; }
  void SetNodeData(void* Node, TV_Vardok* D) override { N(Node)->Object = D; }
  void SetImageIndex(void* Node, qint32 I) override { N(Node)->Image = I; }
  void SetDetailText(void* Node, const QString& D) override { N(Node)->Details = D; }
  void SetStateIndex(void* Node, qint32 I) override { N(Node)->State = I; }
  qint32 GetStateIndex(void*) override { return StateAnswer; }
  void SetHasChildren(void* Node, bool V) override {
    N(Node)->HasChildren = V;
    Calls << QStringLiteral("HasChildren:%1:%2").arg(Name(Node)).arg(V);
  }
  // Logs the request and leaves the nodes in place. The mode appears as its number.
  void MoveTo(void* S, void* D, TVardokNodeAttachMode M) override {
    Calls << QStringLiteral("MoveTo:%1:%2:%3").arg(Name(S), Name(D)).arg(int(M));
  }
  // Differs from (0, 0), the answer an unbound object gives, so the two cases can be told apart.
  QPoint ScreenPosition(void*) override { return QPoint(3, 4); }
  void RefreshNodeNames() override { Calls << "RefreshNames"; }
  void RefreshDetailTexts() override { Calls << "RefreshDetails"; }

  // The shown tree as text: "Root(A(A1),B)".
  QString Shape() const {
    // Roots are joined by commas, and each one brings its subtree along, so one string comparison
    // checks order and nesting together.
    QStringList parts;
    for (TNode* r : Roots) parts << ShapeOf(r);
    return parts.join(',');
  }

 private:
  // A node without children is its bare caption; otherwise the children follow in brackets, built
  // by the same function one level down.
  static QString ShapeOf(const TNode* n) {
    if (n->Children.empty()) return n->Caption;
    QStringList parts;
    for (TNode* c : n->Children) parts << ShapeOf(c);
    return n->Caption + "(" + parts.join(',') + ")";
  }
  // A node without a parent is listed in Roots. Only the pointer is erased, the node remains in
  // Store.
  void Detach(TNode* n) {
    auto& siblings = n->Parent ? n->Parent->Children : Roots;
    siblings.erase(std::remove(siblings.begin(), siblings.end(), n), siblings.end());
  }
};

// Object is a TV_Object and not a TV_Vardok because a row can also stand for a text property.
struct TItem {
  TV_Object* Object = nullptr;
  QString Caption, Sub1;
  qint32 Image = -1;
  bool Selected = false;
};

// A list whose items are kept in order; Selection names the objects reported selected.
class TRecordingList : public TVE_CustomListViewHandler {
 public:
  // Owns the rows even after Clear or DeleteItems, so a row pointer held by a model object or a
  // test stays valid. Items holds just the rows currently shown.
  std::vector<std::unique_ptr<TItem>> Store;
  std::vector<TItem*> Items;
  // The answer to GetSelectedClasses, set by the test. It is independent of TItem::Selected, so an
  // object without a row can be reported as well.
  QList<TV_Vardok*> Selection;
  // The row indexes and the result that GetMovedItems hands back, in place of a real selection.
  TIntegerList MovedAnswer;
  bool MovedResult = true;
  QStringList Calls;

  static TItem* I(void* p) { return static_cast<TItem*>(p); }
  QStringList Captions() const {
    QStringList c;
    for (TItem* i : Items) c << i->Caption;
    return c;
  }

  qint32 GetItemsCount() override { return static_cast<qint32>(Items.size()); }
  void BeginUpdate() override { Calls << "Begin"; }
  void EndUpdate() override { Calls << "End"; }
  // An index of -1 appends, any other value inserts in front of that row. The detail text is not
  // recorded.
  void* Add(TV_Object* Obj, qint32 InsertIndex, const QString& Name, const QString&,
            qint32 Image) override {
    auto item = std::make_unique<TItem>();
    item->Object = Obj;
    item->Caption = Name;
    item->Image = Image;
    TItem* raw = item.get();
    Store.push_back(std::move(item));
    if (InsertIndex == -1)
      Items.push_back(raw);
    else
      Items.insert(Items.begin() + InsertIndex, raw);
    Calls << QStringLiteral("Add:%1@%2").arg(Name).arg(InsertIndex);
    return raw;
  }
  // Keeps the first text for later checks; the second one is visible in the call log, empty as in
  // "Sub:Well North|".
  void AddSubItems(void* Item, const QString& S1, const QString& S2) override {
    I(Item)->Sub1 = S1;
    Calls << "Sub:" + S1 + "|" + S2;
  }
  void SetImageIndex(void* Item, qint32 Idx) override { I(Item)->Image = Idx; }
  qint32 GetImageIndex(void* Item) override { return I(Item)->Image; }
  void Clear() override {
    Items.clear();
    Calls << "Clear";
  }
  bool IsSelected(void* Item) override { return I(Item)->Selected; }
  void Select(void* Item, bool Value) override {
    I(Item)->Selected = Value;
    Calls << "Select:" + I(Item)->Caption;
  }
  // Appends to the list of the caller and does not clear it first.
  void GetSelectedClasses(QList<TV_Vardok*>& Classes) override { Classes.append(Selection); }
  bool IsVisible(void*) override { return true; }
  // The rows of one call are logged as one entry, joined by commas, so the log shows whether rows
  // were deleted together or one by one.
  void DeleteItems(const QList<void*>& Del) override {
    QStringList names;
    for (void* d : Del) {
      names << I(d)->Caption;
      Items.erase(std::remove(Items.begin(), Items.end(), I(d)), Items.end());
    }
    Calls << "DeleteItems:" + names.join(',');
  }
  void UnSelectAll() override {
    for (TItem* i : Items) i->Selected = false;
    Calls << "UnSelectAll";
  }
  // Dest is logged because the object works it out from the row index: UpItems(1) asks for 0,
  // DownItems(1) for 2.
  bool GetMovedItems(qint32 Dest, TIntegerList& Moved) override {
    Calls << QStringLiteral("GetMoved:%1").arg(Dest);
    for (qint32 v : MovedAnswer) Moved.Add(v);
    return MovedResult;
  }
  void SelectMovedItems(qint32 Dest, const TIntegerList& Moved) override {
    Calls << QStringLiteral("SelectMoved:%1:%2").arg(Dest).arg(Moved.Count());
  }
  void AddDescItem(const QString&, const QString&, TV_Vardok*) override {}
  void AddDescItems(const TVardokStringList&) override {}
};

// An id without an entry yields an empty string, and the language makes no difference.
class FakeMessageTable : public IVardokMessageTable {
 public:
  QHash<qint32, QString> Texts;
  QString GetResource(qint32 id) const override { return Texts.value(id); }
  QString GetResourceLang(qint32 id, TResourceLanguage) const override { return Texts.value(id); }
};

class UIHooksTest : public ::testing::Test {
 protected:
  // The registry has to be filled before a test builds objects. The message table is set by
  // address and must stay in place until TearDown takes it back.
  void SetUp() override {
    EnsureRegistry();
    Log().clear();
    FTable.Texts = {{1084, "New"}, {1086, "Delete"}, {1651, "OK"}};
    SetMessageTable(&FTable);
  }
  // The table pointer refers to a member of this fixture, which dies after the test, so it must be
  // reset. The same goes for the dialog presenter, which may refer to local variables of the test.
  void TearDown() override {
    SetMessageTable(nullptr);
    SetMessageDialogPresenter(nullptr);
    // DeleteItemsReportsARefusalAndDeletesTheRest sets this to false; putting it back keeps later
    // tests free of dialogs.
    NoUserInterface = true;
    SetTranslationTypeResourceLanguageFunc(nullptr);
  }

  // Root with children A (SortID 2, holding A1), B (SortID 1), H (SortID 0, hidden).
  static std::unique_ptr<TV_Vardok> MakeTree() {
    // The list order is A, B, H, while the order by SortID is B, A. A shape therefore tells which
    // of the two orders an operation followed.
    auto root = TV_Vardok::CreateRoot(TUiNode::StaticClass());
    root->SetPVString(1, QStringLiteral("Root"));
    // SortID is assigned after the item was added, so it overrides whatever adding gave it.
    auto add = [](TV_Vardok* parent, const char* name, qint32 sortId) {
      TV_Vardok* c = parent->AddClassToCollection(TUiNode::StaticClass());
      c->SetPVString(1, QString::fromLatin1(name));
      c->SortID = sortId;
      return c;
    };
    TV_Vardok* a = add(root.get(), "A", 2);
    add(a, "A1", 1);
    add(root.get(), "B", 1);
    TV_Vardok* h = add(root.get(), "H", 0);
    add(h, "H1", 1);
    return root;
  }
  // The i-th child object (the nodes hold their properties first).
  static TV_Vardok* Child(TV_Vardok* o, qint32 i) {
    // The countdown of i takes place for child objects alone, as && stops at a property. Past the
    // last child the result is null, which one test uses to end its loop.
    for (const auto& item : o->Items())
      if (item->IsVardok() && i-- == 0) return static_cast<TV_Vardok*>(item.get());
    return nullptr;
  }

  static std::unique_ptr<TUiCollection> MakeCollection(std::initializer_list<const char*> names) {
    std::unique_ptr<TV_Vardok> c = TV_Vardok::CreateRoot(TUiCollection::StaticClass());
    for (const char* n : names)
      c->AddClassToCollection(TUiNode::StaticClass())->SetPVString(1, QString::fromLatin1(n));
    // Clears what building the collection may have logged, so the log of a test begins with its
    // own operation.
    Log().clear();
    // The root was created as a TUiCollection, so the cast fits. release() gives up the first
    // pointer so that there is one owner at the end.
    return std::unique_ptr<TUiCollection>(static_cast<TUiCollection*>(c.release()));
  }
  // Entries that are no objects give null and are skipped, so this also works on nodes, whose list
  // begins with properties.
  static QStringList Names(const TV_Vardok* c) {
    QStringList n;
    for (qint32 i = 0; i < c->Count(); ++i)
      if (TV_Vardok* item = c->CollectionItemClass(i)) n << item->GetUserClassName();
    return n;
  }
  static QList<qint32> SortIDs(const TV_Vardok* c) {
    QList<qint32> ids;
    for (qint32 i = 0; i < c->Count(); ++i)
      if (TV_Vardok* item = c->CollectionItemClass(i)) ids << item->SortID;
    return ids;
  }

  FakeMessageTable FTable;
};

// ---- Tree view ---------------------------------------------------------------------------------

TEST_F(UIHooksTest, RootTreeShowsChildrenBySortIDAndSkipsSortIDZero) {
  auto root = MakeTree();
  root->StateIndex = 3;
  TRecordingTree tree;
  // The call returns null although the node exists; the node is reached through
  // TreeViewUI_TreeNode afterwards.
  EXPECT_EQ(root->TreeViewUI_AddRootClassTree(&tree), nullptr);
  // B has SortID 1 and A has 2, so B comes first. H has 0 and gets no node, and its child H1 is
  // left out with it.
  EXPECT_EQ(tree.Shape(), QStringLiteral("Root(B,A(A1))"));
  EXPECT_EQ(tree.UpdateDepth, 0);
  EXPECT_EQ(tree.Calls.first(), QStringLiteral("Begin"));
  EXPECT_EQ(tree.Calls.last(), QStringLiteral("End"));
  // Presentation of the node and the stored bindings.
  const TNode* rootNode = tree.Roots.at(0);
  EXPECT_EQ(rootNode->Details, QStringLiteral("d:Root"));
  EXPECT_EQ(rootNode->Image, 5);
  EXPECT_EQ(rootNode->State, 3);
  EXPECT_TRUE(rootNode->HasChildren);  // four items: more than three
  EXPECT_EQ(root->TreeViewUI_TreeNode(), rootNode);
  EXPECT_EQ(Child(root.get(), 0)->TreeViewUI_Handler(), &tree);
  TV_Vardok* hidden = Child(root.get(), 2);
  EXPECT_FALSE(hidden->TreeViewUI_HasConnection());
  EXPECT_FALSE(Child(hidden, 0)->TreeViewUI_HasConnection());
  // Counts nodes in the view: two, although the model has three children.
  EXPECT_EQ(root->TreeViewUI_ChildCount(), 2);
}

TEST_F(UIHooksTest, ChildrenThatAllHaveSortIDZeroGetNoNode) {
  auto root = MakeTree();
  // Ends when Child returns null behind the third child. Even Count() above three does not produce
  // child nodes then.
  for (qint32 i = 0; Child(root.get(), i); ++i) Child(root.get(), i)->SortID = 0;
  TRecordingTree tree;
  root->TreeViewUI_AddRootClassTree(&tree);
  EXPECT_EQ(tree.Shape(), QStringLiteral("Root"));
}

TEST_F(UIHooksTest, AddingUnderAnUnboundObjectAddsNothing) {
  auto root = MakeTree();
  auto other = MakeTree();
  TRecordingTree tree;
  other->TreeViewUI_AddRootClassTree(&tree);
  const qint32 nodes = static_cast<qint32>(tree.Store.size());
  TV_Vardok* boundChild = Child(other.get(), 0);
  // The receiver root has no handler, so nothing is added, even though the child passed in has a
  // node in a tree.
  root->TreeViewUI_AddChildClass(boundChild);
  root->TreeViewUI_InsertChildNode(nullptr, boundChild);
  root->TreeViewUI_AddChildNodes(nullptr);
  EXPECT_EQ(static_cast<qint32>(tree.Store.size()), nodes);
  // Unbound: the handler is not asked and the neutral answers come back.
  EXPECT_EQ(root->TreeViewUI_ChildCount(), 0);
  EXPECT_FALSE(root->TreeViewUI_NodeIsSelected());
  EXPECT_FALSE(root->TreeViewUI_NodeIsExpanded());
  EXPECT_EQ(root->TreeViewUI_ScreenPosition(), QPoint(0, 0));
  EXPECT_EQ(root->TreeViewUI_SelectedObjectClass(TUiNode::StaticClass()), nullptr);
  // Neither the object nor an ancestor has a node, so there is nothing to find.
  EXPECT_EQ(root->TreeViewUI_FindVisibleClass(), nullptr);
}

TEST_F(UIHooksTest, InsertAndAddChildNodesPlaceNodesWhereAsked) {
  auto root = MakeTree();
  TRecordingTree tree;
  // Makes the node of the root and no others, so that the calls below place each child themselves.
  root->TreeViewUI_AddRootClassNode(&tree);
  TV_Vardok* a = Child(root.get(), 0);
  TV_Vardok* b = Child(root.get(), 1);
  root->TreeViewUI_AddChildNode(a, nullptr);
  // The sibling comes first and the new child second.
  root->TreeViewUI_InsertChildNode(a, b);  // B before A
  EXPECT_EQ(tree.Shape(), QStringLiteral("Root(B,A)"));
  // Under a view parent: A1 goes under A's node.
  root->TreeViewUI_AddChildNode(Child(a, 0), a);
  EXPECT_EQ(tree.Shape(), QStringLiteral("Root(B,A(A1))"));
  // An unbound sibling gives no sibling node: appended at the end.
  TV_Vardok* h = Child(root.get(), 2);
  root->TreeViewUI_InsertChildNode(Child(h, 0), h);
  // H appears although its SortID is 0: a child named directly is added regardless, the filter
  // applies when a tree is built.
  EXPECT_EQ(tree.Shape(), QStringLiteral("Root(B,A(A1),H)"));
  // AddChildNodes: one node per child object in list order, inside an update.
  auto second = MakeTree();
  TRecordingTree tree2;
  second->TreeViewUI_AddRootClassNode(&tree2);
  tree2.Calls.clear();
  second->TreeViewUI_AddChildNodes(nullptr);
  // List order and not SortID order, with H included; compare Root(B,A(A1)) from the full tree
  // build.
  EXPECT_EQ(tree2.Shape(), QStringLiteral("Root(A,B,H)"));
  EXPECT_EQ(tree2.Calls.first(), QStringLiteral("Begin"));
  EXPECT_EQ(tree2.Calls.last(), QStringLiteral("End"));
}

TEST_F(UIHooksTest, RemovingNodesClearsBindingsAndFreesItems) {
  auto root = MakeTree();
  TRecordingTree tree;
  root->TreeViewUI_AddRootClassTree(&tree);
  TV_Vardok* a = Child(root.get(), 0);
  TV_Vardok* a1 = Child(a, 0);
  // Removes the node and also frees the item. A and its child A1 are gone afterwards, so neither
  // pointer may be used again.
  root->TreeViewUI_RemoveChildNode(a);
  EXPECT_EQ(tree.Shape(), QStringLiteral("Root(B)"));
  EXPECT_EQ(Names(root.get()), (QStringList{"B", "H"}));

  // A child that is not an item of the object is not freed, but its node goes.
  auto stray = TV_Vardok::CreateRoot(TUiNode::StaticClass());
  stray->SetPVString(1, QStringLiteral("S"));
  // stray is a root of its own and merely gets a node below root. Its unique_ptr remains the
  // owner.
  root->TreeViewUI_AddChildNode(stray.get(), nullptr);
  TV_Vardok* strayChild = stray->AddClassToCollection(TUiNode::StaticClass());
  strayChild->TreeViewUI_AddClass(&tree, stray->TreeViewUI_TreeNode(), nullptr);
  // stray is not found among the items of root, so it is not freed, but the bindings of it and its
  // child are cleared.
  root->TreeViewUI_RemoveChildNode(stray.get());
  EXPECT_FALSE(stray->TreeViewUI_HasConnection());
  EXPECT_FALSE(strayChild->TreeViewUI_HasConnection());
  EXPECT_EQ(Names(root.get()), (QStringList{"B", "H"}));
  (void)a1;

  // RemoveChildNodes: no item left, no child node, still marked as having children.
  TV_Vardok* b = Child(root.get(), 0);
  tree.Calls.clear();
  // Empties the complete item list. Count() falls to 0, so the three properties go along with the
  // children, while the node of root stays.
  root->TreeViewUI_RemoveChildNodes();
  EXPECT_EQ(root->Count(), 0);
  EXPECT_EQ(tree.Shape(), QStringLiteral("Root"));
  EXPECT_TRUE(tree.Roots.at(0)->HasChildren);
  EXPECT_TRUE(tree.Calls.contains(QStringLiteral("HasChildren:Root:1")));
  (void)b;
}

TEST_F(UIHooksTest, RemoveClassAndClearConnectionReachEveryDescendant) {
  auto root = MakeTree();
  TRecordingTree tree;
  root->TreeViewUI_AddRootClassTree(&tree);
  TV_Vardok* a = Child(root.get(), 0);
  TV_Vardok* a1 = Child(a, 0);
  // Works on the view alone, in contrast to RemoveChildNode: the nodes of A and A1 go and their
  // bindings are cleared, but both objects stay in the model.
  a->TreeViewUI_RemoveClass();
  EXPECT_EQ(tree.Shape(), QStringLiteral("Root(B)"));
  EXPECT_FALSE(a->TreeViewUI_HasConnection());
  EXPECT_FALSE(a1->TreeViewUI_HasConnection());
  EXPECT_EQ(a->TreeViewUI_Handler(), nullptr);
  EXPECT_EQ(Names(root.get()), (QStringList{"A", "B", "H"}));  // the model is untouched

  // Removes the nodes below root and keeps its own, so root can still be filled again until its
  // connection is cleared.
  root->TreeViewUI_DeleteChildNodes();
  EXPECT_EQ(tree.Shape(), QStringLiteral("Root"));
  EXPECT_FALSE(Child(root.get(), 1)->TreeViewUI_HasConnection());
  EXPECT_TRUE(root->TreeViewUI_HasConnection());
  root->TreeViewUI_ClearConnection();
  EXPECT_FALSE(root->TreeViewUI_HasConnection());
}

TEST_F(UIHooksTest, RefreshChildNodesRebuildsExpandsAndEndsTheUpdateOnFailure) {
  auto root = MakeTree();
  TRecordingTree tree;
  root->TreeViewUI_AddRootClassTree(&tree);
  TV_Vardok* b = Child(root.get(), 1);
  b->SortID = 5;  // now after A
  tree.Calls.clear();
  // A has SortID 2 and B now has 5, so the rebuilt children come in the other order. The argument
  // asks for the node to be expanded; the 0 in the log means without its descendants.
  root->TreeViewUI_RefreshChildNodes(true);
  EXPECT_EQ(tree.Shape(), QStringLiteral("Root(A(A1),B)"));
  EXPECT_EQ(tree.Calls.first(), QStringLiteral("Begin"));
  EXPECT_TRUE(tree.Calls.contains(QStringLiteral("Expand:Root:0")));
  EXPECT_EQ(tree.Calls.last(), QStringLiteral("End"));

  // Rebuilt from a descendant through the class id of the ancestor.
  TV_Vardok* a1 = Child(Child(root.get(), 0), 0);
  b->SortID = 1;
  // The nearest ancestor of A1 with this class id is A, so just the children of A are rebuilt. The
  // new SortID of B does not show yet.
  a1->TreeViewUI_RebuildParentClass(TUiNode::ClassInfo.ClassID);  // parent A rebuilds
  EXPECT_EQ(tree.Shape(), QStringLiteral("Root(A(A1),B)"));
  // Started from A, the nearest ancestor is root. Its rebuild picks up SortID 1 for B and puts it
  // in front of A.
  Child(root.get(), 0)->TreeViewUI_RebuildParentClass(TUiNode::ClassInfo.ClassID);
  EXPECT_EQ(tree.Shape(), QStringLiteral("Root(B,A(A1))"));

  auto failing = TV_Vardok::CreateRoot(TUiFailingNode::StaticClass());
  TRecordingTree tree2;
  // The exception reaches the caller, and the depth of 0 shows that EndUpdate ran on the way out.
  EXPECT_THROW(failing->TreeViewUI_AddRootClassTree(&tree2), std::runtime_error);
  EXPECT_EQ(tree2.UpdateDepth, 0);
  EXPECT_THROW(failing->TreeViewUI_RefreshChildNodes(false), std::runtime_error);
  EXPECT_EQ(tree2.UpdateDepth, 0);
}

TEST_F(UIHooksTest, StateIndexesAreReadBackOnlyForBoundObjectsWithAState) {
  auto root = MakeTree();
  TRecordingTree tree;
  root->TreeViewUI_AddRootClassTree(&tree);
  TV_Vardok* a = Child(root.get(), 0);
  TV_Vardok* b = Child(root.get(), 1);
  TV_Vardok* h = Child(root.get(), 2);  // not bound
  // Three cases: a is bound with a state and receives 42 from the handler, h has a state but no
  // node and keeps 2, and b is bound with -1, which means no state, and is skipped.
  a->StateIndex = 1;
  h->StateIndex = 2;
  root->TreeViewUI_GetStateIndexes();
  EXPECT_EQ(a->StateIndex, 42);
  EXPECT_EQ(b->StateIndex, -1);
  EXPECT_EQ(h->StateIndex, 2);
  EXPECT_EQ(root->StateIndex, -1);
}

TEST_F(UIHooksTest, NodeOperationsReachTheHandler) {
  auto root = MakeTree();
  TRecordingTree tree;
  root->TreeViewUI_AddRootClassTree(&tree);
  TV_Vardok* a = Child(root.get(), 0);
  TV_Vardok* b = Child(root.get(), 1);
  TV_Vardok* h1 = Child(Child(root.get(), 2), 0);
  // H1 and its parent H have no nodes, so the walk goes up to root. For a bound object the answer
  // is the object itself.
  EXPECT_EQ(h1->TreeViewUI_FindVisibleClass(), root.get());
  EXPECT_EQ(a->TreeViewUI_FindVisibleClass(), a);
  tree.Calls.clear();
  a->TreeViewUI_SelectNode();
  EXPECT_TRUE(a->TreeViewUI_NodeIsSelected());
  EXPECT_EQ(root->TreeViewUI_SelectedObjectClass(TUiNode::StaticClass()), a);
  a->TreeViewUI_ReSelectNode();
  a->AfterInitEditor();
  a->TreeViewUI_MoveTo(b, static_cast<TVardokNodeAttachMode>(gnaAddChildFirst));
  a->TreeViewUI_MoveTo(h1, gnaAdd);  // an unbound destination: nothing
  // SelectNode gives the first entry, ReSelectNode switches off and on again, AfterInitEditor
  // expands, and the move to B follows. The move to H1 leaves no trace because it has no node.
  EXPECT_EQ(tree.Calls, (QStringList{"Select:A:1", "Select:A:0", "Select:A:1", "Expand:A:0",
                                     "MoveTo:A:B:4"}));
  // The node keeps its own copy of the texts, so a changed property reaches the view through the
  // two refresh calls.
  a->SetPVString(1, QStringLiteral("A*"));
  a->TreeViewUI_RefreshNodeName();
  a->TreeViewUI_RefreshDetailText();
  a->TreeViewUI_SetStateIndex(9);
  // Index 1, since the children of root are shown as B, A.
  EXPECT_EQ(tree.Roots[0]->Children[1]->Caption, QStringLiteral("A*"));
  EXPECT_EQ(tree.Roots[0]->Children[1]->Details, QStringLiteral("d:A*"));
  EXPECT_EQ(tree.Roots[0]->Children[1]->State, 9);
  EXPECT_EQ(a->TreeViewUI_ScreenPosition(), QPoint(3, 4));
}

TEST_F(UIHooksTest, ExclusiveFlagRedrawsTheImagesOfTheItemsItChanges) {
  auto root = MakeTree();
  TRecordingTree tree;
  root->TreeViewUI_AddRootClassTree(&tree);
  TV_Vardok* a = Child(root.get(), 0);
  TV_Vardok* b = Child(root.get(), 1);
  TNode* nodeA = static_cast<TNode*>(a->TreeViewUI_TreeNode());
  TNode* nodeB = static_cast<TNode*>(b->TreeViewUI_TreeNode());
  // Puts a wrong image into both nodes. A return to 5 then proves that a node was redrawn.
  const auto stale = [&] { nodeA->Image = nodeB->Image = -7; };
  stale();
  // Setting the flag on one item clears it on the siblings, as with radio buttons.
  b->SetPVBoolean_ExclusiveInCollection(3, true);
  EXPECT_EQ(b->GetPVInt32(3), 1);
  EXPECT_EQ(a->GetPVInt32(3), 0);
  EXPECT_EQ(nodeA->Image, 5);  // every sibling was set, so every sibling is redrawn
  EXPECT_EQ(nodeB->Image, 5);
  stale();
  // Clearing the flag concerns this item alone, so the node of A keeps the value -7.
  b->SetPVBoolean_ExclusiveInCollection(3, false);
  EXPECT_EQ(b->GetPVInt32(3), 0);
  EXPECT_EQ(nodeB->Image, 5);
  EXPECT_EQ(nodeA->Image, -7);  // siblings untouched
}

// ---- List view --------------------------------------------------------------------------------

TEST_F(UIHooksTest, BuildListsChildrenWithSortIDAndTextRowsWithoutFreeingThem) {
  auto c = MakeCollection({"A", "B", "C"});
  // The item "B" is hidden from the list; it stays in the collection.
  c->CollectionItemClass(1)->SortID = 0;
  TRecordingList list;
  c->ListViewUI_Build(&list);
  EXPECT_EQ(list.Captions(), (QStringList{"A", "C"}));
  // The rows are gathered in a temporary collector; the count shows that the children survive it.
  EXPECT_EQ(c->Count(), 3);
  EXPECT_EQ(c->CollectionItemClass(0)->ListViewUI_ListItem(), list.Items[0]);
  EXPECT_FALSE(c->CollectionItemClass(1)->ListViewUI_HasConnection());
  EXPECT_EQ(list.Calls.first(), QStringLiteral("Begin"));
  EXPECT_EQ(list.Calls.last(), QStringLiteral("End"));
  // A rebuild clears the old bindings first.
  c->CollectionItemClass(0)->SortID = 0;
  // The view is cleared for the rebuild and A gets no new row, so its old binding must go;
  // otherwise it would refer to a row no longer shown.
  c->ListViewUI_Build(&list);
  EXPECT_FALSE(c->CollectionItemClass(0)->ListViewUI_HasConnection());

  std::unique_ptr<TV_Vardok> texts = TV_Vardok::CreateRoot(TUiTextList::StaticClass());
  texts->AddPropertyCollectionItem(TV_PropertyString::StaticClass());
  texts->SetPropertyValue(0, TVardokVariant(QStringLiteral("first")));
  TRecordingList list2;
  texts->ListViewUI_Build(&list2);
  ASSERT_EQ(list2.Items.size(), 1u);
  EXPECT_EQ(list2.Items[0]->Caption, QStringLiteral("first"));
  EXPECT_EQ(list2.Items[0]->Image, -1);
  EXPECT_EQ(texts->Count(), 1);
}

TEST_F(UIHooksTest, BuildDescFiltersByPropertyTextIgnoringCase) {
  auto c = MakeCollection({"Well North", "well south", "Pit"});
  TRecordingList list;
  // The text of property 1 is compared with the filter. Both wells fit in spite of their different
  // case, "Pit" does not.
  c->ListViewUI_BuildDesc(&list, 1, QStringLiteral("WELL"));
  EXPECT_EQ(list.Captions(), (QStringList{"Well North", "well south"}));
  EXPECT_EQ(list.Items[1]->Sub1, QStringLiteral("well south"));
  EXPECT_TRUE(list.Calls.contains(QStringLiteral("Sub:Well North|")));
  // Without a filter text all three rows are listed. Property 2 was not set, so its text is "0".
  c->ListViewUI_BuildDesc(&list, 2, QString());  // an integer property as text
  EXPECT_EQ(list.Items.size(), 3u);
  EXPECT_EQ(list.Items[2]->Sub1, QStringLiteral("0"));
}

TEST_F(UIHooksTest, AddItemFirstExchangesWithTheFirstItemAndRenumbers) {
  auto c = MakeCollection({"A", "B", "C"});
  c->AddFirst = true;
  TRecordingList list;
  c->ListViewUI_Build(&list);
  list.Calls.clear();
  // The new item is appended and then changes places with the first: A, B, C, Item becomes Item,
  // B, C, A. The SortIDs are then given out anew from 1 in list order.
  TV_Vardok* n = c->ListViewUI_AddItem(TUiNode::StaticClass(), -1, nullptr);
  ASSERT_NE(n, nullptr);
  EXPECT_EQ(Names(c.get()), (QStringList{"Item", "B", "C", "A"}));
  EXPECT_EQ(SortIDs(c.get()), (QList<qint32>{1, 2, 3, 4}));
  EXPECT_EQ(list.Calls, (QStringList{"Add:Item@0", "UnSelectAll", "Select:Item"}));
  EXPECT_EQ(Log(), (QStringList{"AfterAdd:Item", "AfterUserAdd:Item"}));
  EXPECT_TRUE(n->ListViewUI_ItemIsSelected());
}

TEST_F(UIHooksTest, AddItemAtAnIndexOrAtTheEndAndAsACopy) {
  auto c = MakeCollection({"A", "B"});
  TRecordingList list;
  c->ListViewUI_Build(&list);
  auto source = TV_Vardok::CreateRoot(TUiOtherNode::StaticClass());
  source->SetPVString(1, QStringLiteral("Src"));
  source->SetPVInt32(2, 77);
  // Index 1 puts the new item between A and B, and the source provides name and values. The source
  // stays separate, the copy belongs to c.
  TV_Vardok* copy = c->ListViewUI_AddItem(TUiOtherNode::StaticClass(), 1, source.get());
  EXPECT_EQ(Names(c.get()), (QStringList{"A", "Src", "B"}));
  EXPECT_EQ(copy->GetPVInt32(2), 77);
  EXPECT_EQ(copy->ParentVardok, c.get());
  EXPECT_EQ(list.Captions(), (QStringList{"A", "Src", "B"}));
  c->ListViewUI_AddItem(TUiNode::StaticClass(), -1, nullptr);
  EXPECT_EQ(Names(c.get()), (QStringList{"A", "Src", "B", "Item"}));
  EXPECT_EQ(SortIDs(c.get()), (QList<qint32>{1, 2, 3, 4}));
  // A place outside the list adds nothing.
  EXPECT_THROW(c->ListViewUI_AddItem(TUiNode::StaticClass(), 9, nullptr), std::out_of_range);
  EXPECT_EQ(c->Count(), 4);
  // Without a list nothing is added.
  auto unshown = MakeCollection({"A"});
  // No handler is bound, so the call returns null and leaves the collection as it was.
  EXPECT_EQ(unshown->ListViewUI_AddItem(TUiNode::StaticClass(), -1, nullptr), nullptr);
  EXPECT_EQ(unshown->Count(), 1);
}

TEST_F(UIHooksTest, DuplicateItemCopiesAndCallsTheDuplicateHook) {
  auto c = MakeCollection({"A", "B"});
  TRecordingList list;
  c->ListViewUI_Build(&list);
  TV_Vardok* a = c->CollectionItemClass(0);
  a->SetPVInt32(2, 5);
  // The second argument decides whether the copy gets selected; with false the existing selection
  // is left alone. As AddFirst is off, the copy goes to the end with SortID 3.
  TV_Vardok* d = c->ListViewUI_DuplicateItem(a, false);
  EXPECT_EQ(Names(c.get()), (QStringList{"A", "B", "A"}));
  EXPECT_EQ(d->SortID, 3);
  EXPECT_EQ(d->GetPVInt32(2), 5);
  EXPECT_EQ(Log(), (QStringList{"AfterAdd:A", "AfterUserAdd:A", "AfterDuplicate:A"}));
  EXPECT_FALSE(list.Calls.contains(QStringLiteral("UnSelectAll")));
  c->AddFirst = true;
  // Starting from A, B, A, the copy of B is appended and exchanged with the first item: A, B, A, B
  // becomes B, B, A, A.
  c->ListViewUI_DuplicateItem(c->CollectionItemClass(1), true);
  EXPECT_EQ(Names(c.get()), (QStringList{"B", "B", "A", "A"}));
  EXPECT_EQ(SortIDs(c.get()), (QList<qint32>{1, 2, 3, 4}));
  EXPECT_TRUE(c->CollectionItemClass(0)->ListViewUI_ItemIsSelected());
}

TEST_F(UIHooksTest, DeleteItemsReportsARefusalAndDeletesTheRest) {
  auto c = MakeCollection({"A", "B", "C"});
  c->RefuseName = QStringLiteral("A");
  c->RefuseMessage = QStringLiteral("A is in use");
  std::vector<TMessageDialogRequest> boxes;
  // Lets the message reach the presenter below, which stores the request and answers 1 instead of
  // opening a dialog.
  NoUserInterface = false;
  SetMessageDialogPresenter([&](const TMessageDialogRequest& r) {
    boxes.push_back(r);
    return 1;
  });
  TRecordingList list;
  c->ListViewUI_Build(&list);
  TV_Vardok* a = c->CollectionItemClass(0);
  TV_Vardok* b = c->CollectionItemClass(1);
  list.Selection = {a, b};
  // One item that may not be deleted is enough to disable the command for the whole selection.
  EXPECT_FALSE(c->ListViewUI_EnableDeleteItems());
  list.Selection = {b};
  EXPECT_TRUE(c->ListViewUI_EnableDeleteItems());
  list.Selection = {a, b};
  // Stricter in asking than in doing: A is refused with a message, B is still deleted. The result
  // is true as soon as one item went.
  EXPECT_TRUE(c->ListViewUI_DeleteItems());
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].Text, QStringLiteral("A is in use"));
  EXPECT_EQ(boxes[0].Caption, QStringLiteral("Delete"));
  EXPECT_EQ(boxes[0].DlgType, mtCustom);
  EXPECT_EQ(Names(c.get()), (QStringList{"A", "C"}));
  EXPECT_EQ(SortIDs(c.get()), (QList<qint32>{1, 2}));
  EXPECT_EQ(list.Captions(), (QStringList{"A", "C"}));
  // The refused item causes no hook call. The after-hook runs once at the end, with the class id
  // of the deleted items.
  EXPECT_EQ(Log(), (QStringList{"BeforeDelete:B",
                                "AfterDelete:" + QString::number(TUiNode::ClassInfo.ClassID)}));
  // Nothing deletable: false and no after-hook.
  Log().clear();
  list.Selection = {a};
  EXPECT_FALSE(c->ListViewUI_DeleteItems());
  EXPECT_TRUE(Log().isEmpty());
}

TEST_F(UIHooksTest, DeleteItemsLeavesAnItemTheHookTookOver) {
  auto c = MakeCollection({"A", "B"});
  c->KeepName = QStringLiteral("B");
  TRecordingList list;
  c->ListViewUI_Build(&list);
  TV_Vardok* b = c->CollectionItemClass(1);
  auto other = TV_Vardok::CreateRoot(TUiOtherNode::StaticClass());
  other->SetPVString(1, QStringLiteral("X"));
  list.Selection = {b, other.get()};
  EXPECT_TRUE(c->ListViewUI_DeleteItems());
  // b may still be used here because Kept owns it, but it is out of the list and has lost its row.
  EXPECT_EQ(c->Kept.get(), b);  // not freed: the hook holds it
  EXPECT_FALSE(b->ListViewUI_HasConnection());
  EXPECT_EQ(Names(c.get()), (QStringList{"A"}));
  // The foreign object counts as deleted but is not freed (it is no item here).
  EXPECT_EQ(other->GetUserClassName(), QStringLiteral("X"));
  // The logged id is that of TUiNode, the class of b, although the foreign object of another class
  // came later in the selection.
  EXPECT_EQ(Log().last(), "AfterDelete:" + QString::number(TUiNode::ClassInfo.ClassID));
  EXPECT_FALSE(MakeCollection({"A"})->ListViewUI_DeleteItems());  // no list
}

TEST_F(UIHooksTest, MovingItems) {
  auto c = MakeCollection({"A", "B", "C", "D"});
  TRecordingList list;
  c->ListViewUI_Build(&list);
  // There is no row above the first, and -1 stands for no row, so these calls return before the
  // handler is asked.
  EXPECT_FALSE(c->ListViewUI_UpItems(0));
  EXPECT_FALSE(c->ListViewUI_DownItems(-1));
  EXPECT_FALSE(c->ListViewUI_DragItems(-1));
  EXPECT_FALSE(list.Calls.filter(QStringLiteral("GetMoved")).size());
  // C and D moved in front of A.
  list.MovedAnswer.Add(2);
  // The handler will report rows 2 and 3, which are C and D.
  list.MovedAnswer.Add(3);
  // One up from row 1 is destination 0. C and D go there in their own order, giving C, D, A, B;
  // then the SortIDs and the list follow, and the two moved rows are selected.
  EXPECT_TRUE(c->ListViewUI_UpItems(1));
  EXPECT_EQ(Names(c.get()), (QStringList{"C", "D", "A", "B"}));
  EXPECT_EQ(SortIDs(c.get()), (QList<qint32>{1, 2, 3, 4}));
  EXPECT_EQ(list.Captions(), (QStringList{"C", "D", "A", "B"}));
  EXPECT_TRUE(list.Calls.contains(QStringLiteral("GetMoved:0")));
  EXPECT_EQ(list.Calls.last(), QStringLiteral("SelectMoved:0:2"));
  // The handler refuses: nothing moves.
  list.MovedResult = false;
  EXPECT_FALSE(c->ListViewUI_DownItems(1));
  EXPECT_TRUE(list.Calls.contains(QStringLiteral("GetMoved:2")));
  EXPECT_EQ(Names(c.get()), (QStringList{"C", "D", "A", "B"}));
}

TEST_F(UIHooksTest, ExportItemsRunsTheHooksAroundTheSelectedItems) {
  auto c = MakeCollection({"A", "B", "C"});
  // Without a list there is no selection, and the two hooks around the export are left out as
  // well.
  c->ListViewUI_ExportItems();
  EXPECT_TRUE(Log().isEmpty());
  TRecordingList list;
  c->ListViewUI_Build(&list);
  list.Selection = {c->CollectionItemClass(2), c->CollectionItemClass(0)};
  c->ListViewUI_ExportItems();
  // The export follows the order of the selection, C before A, and not that of the collection.
  EXPECT_EQ(Log(), (QStringList{"BeforeExport", "Export:C", "Export:A", "AfterExport"}));
}

TEST_F(UIHooksTest, ListItemOperationsWithAndWithoutBinding) {
  auto c = MakeCollection({"A"});
  TV_Vardok* a = c->CollectionItemClass(0);
  // Without a row the answers are neutral: image 0, not visible, although the handler would say
  // true.
  EXPECT_EQ(a->ListViewUI_GetImageIndex(), 0);
  EXPECT_FALSE(a->ListViewUI_ItemIsVisible());
  TRecordingList list;
  c->ListViewUI_Build(&list);
  EXPECT_EQ(a->ListViewUI_GetImageIndex(), 5);
  // Changes the image of the row. The object itself keeps answering 5, so the 8 read back comes
  // from the handler.
  a->ListViewUI_SetImageIndex(8);
  EXPECT_EQ(a->ListViewUI_GetImageIndex(), 8);
  EXPECT_TRUE(a->ListViewUI_ItemIsVisible());
  a->ListViewUI_ClearConnection();
  EXPECT_FALSE(a->ListViewUI_HasConnection());
  EXPECT_EQ(a->ListViewUI_Handler(), nullptr);
}

// ---- Other operations and hook defaults ----------------------------------------------------------

TEST_F(UIHooksTest, UserClassNameWithDescription) {
  auto c = MakeCollection({"Well 1"});
  TV_Vardok* w = c->CollectionItemClass(0);
  w->SetPVInt32(2, 7);
  EXPECT_EQ(w->UserClassNameWithDesc(2), QStringLiteral("Well 1 [7]"));
  EXPECT_EQ(w->UserClassNameWithDesc(1), QStringLiteral("Well 1 [Well 1]"));
  // A property that does not exist reads as 0 and causes no error.
  EXPECT_EQ(w->UserClassNameWithDesc(99), QStringLiteral("Well 1 [0]"));
}

TEST_F(UIHooksTest, ItemOptionsAreBitsOfAnIntegerProperty) {
  auto c = MakeCollection({"A"});
  TV_Vardok* a = c->CollectionItemClass(0);
  a->SetItemOption(3, 0, true);
  a->SetItemOption(3, 31, true);
  a->SetItemOption(3, 5, true);
  a->SetItemOption(3, 5, false);
  // Bits 0 and 31 make 1 + 0x80000000; bit 5 was set and cleared again. The cast is needed because
  // bit 31 is the sign of the stored value.
  EXPECT_EQ(static_cast<quint32>(a->GetPVInt32(3)), 0x80000001u);
  EXPECT_TRUE(a->GetItemOption(3, 0));
  EXPECT_TRUE(a->GetItemOption(3, 31));
  EXPECT_FALSE(a->GetItemOption(3, 5));
  // Bit numbers outside 0 to 31 give false. A bare shift could wrap 32 round to bit 0 and -1 to
  // bit 31, both of which are set here.
  EXPECT_FALSE(a->GetItemOption(3, 32));
  EXPECT_FALSE(a->GetItemOption(3, -1));
  a->SetItemOption(99, 1, true);  // no such property: nothing stored
  EXPECT_FALSE(a->GetItemOption(99, 1));
}

TEST_F(UIHooksTest, TabListFindsOrAddsTheDataSource) {
  auto s = TV_Vardok::CreateRoot(TUiSources::StaticClass());
  // An index of -1 means not found; lines is the length of the list after the call and shows
  // whether a line was added.
  struct Case {
    QString dataSource;
    TSelectTableOptions options;
    qint32 index;
    QString full;
    qint32 lines;
  };
  // An unnamed source selects the first line. "LAYER" matches the text in brackets; "SAND" matches
  // none and is appended as "3\t[SAND]", with the 3 from the call. With tselt_ByName the complete
  // text behind the tab is compared and a miss adds nothing. "Wells" is a name and not a source,
  // so without that option it is appended too.
  const Case cases[] = {
      {QString(), {}, 0, "10\tWells [WELL]", 2},
      {"LAYER", {}, 1, "11\tLayers [LAYER]", 2},
      {"SAND", {}, 2, "3\t[SAND]", 3},
      {"Layers [LAYER]", {tselt_ByName}, 1, "11\tLayers [LAYER]", 2},
      {"SAND", {tselt_ByName}, -1, "", 2},
      {"Wells", {}, 2, "3\t[Wells]", 3},
  };
  for (const Case& c : cases) {
    QStringList list;
    // Preset so that the case without a hit proves the output text is emptied and not just left
    // alone.
    QString full = QStringLiteral("old");
    EXPECT_EQ(s->TabList_BuildList(nullptr, 1, 3, c.options, &list, c.dataSource, full), c.index)
        << c.dataSource.toStdString();
    EXPECT_EQ(full, c.full) << c.dataSource.toStdString();
    EXPECT_EQ(list.size(), c.lines) << c.dataSource.toStdString();
  }
  QString full;
  // The list may be null; index and full text are still worked out.
  EXPECT_EQ(s->TabList_BuildList(nullptr, 1, 3, {}, nullptr, QStringLiteral("WELL"), full), 0);
  EXPECT_EQ(full, QStringLiteral("10\tWells [WELL]"));
  QStringList line;
  s->TabList_AddListItem(line, QStringLiteral("x"), -1);  // image as unsigned 16-bit
  EXPECT_EQ(line, QStringList{QStringLiteral("65535\tx")});
}

TEST_F(UIHooksTest, LanguageOfObjectsAndTheirTranslationType) {
  auto c = MakeCollection({"A"});
  TV_Vardok* a = c->CollectionItemClass(0);
  // No object up the chain knows a language, so the id is -1 and the resource language falls back
  // to German.
  EXPECT_EQ(a->GetLanguageID(), -1);
  EXPECT_EQ(a->ResourceLanguage(), gstr_german);
  auto lang = TV_Vardok::CreateRoot(TUiLanguageNode::StaticClass());
  // The new node has no language of its own and takes 22 from its parent.
  TV_Vardok* child = lang->AddClassToCollection(TUiNode::StaticClass());
  EXPECT_EQ(child->GetLanguageID(), 22);
  EXPECT_EQ(child->GetChildClassLanguageID(nullptr), 22);
  EXPECT_EQ(child->GetResourceLanguage(), gstr_german);  // translation types not loaded
  // Setting this function is what makes the translation types count as loaded. It maps 22 to
  // Russian and other ids to German, so child and a now differ.
  SetTranslationTypeResourceLanguageFunc([](qint32 id) {
    return id == 22 ? gstr_russian : gstr_german;
  });
  EXPECT_TRUE(TranslationTypesLoaded());
  EXPECT_EQ(child->GetResourceLanguage(), gstr_russian);
  EXPECT_EQ(a->GetResourceLanguage(), gstr_german);
}

TEST_F(UIHooksTest, HookDefaultsArePermissive) {
  auto c = MakeCollection({"A"});
  TV_Vardok* a = c->CollectionItemClass(0);
  EXPECT_EQ(a->ListViewUI_SelectNewClass(nullptr), QStringLiteral("New"));
  // Preset to false, so the true below must come from the hook.
  bool allow = false;
  a->TreeViewUI_HandleExpandingEvent(allow);
  EXPECT_TRUE(allow);
  EXPECT_FALSE(a->DoUserDlgNewCollectionItems(QPoint(1, 1)));
  // Starts with one language to show that the default hook empties the set.
  TResourceLanguages langs{gstr_english};
  a->GetEditResourceLanguages(nullptr, langs);
  EXPECT_EQ(langs, TResourceLanguages());
  QString hint = QStringLiteral("x");
  EXPECT_FALSE(a->BuildParameterTree(nullptr, 1, nullptr, hint));
  EXPECT_TRUE(hint.isEmpty());
  EXPECT_TRUE(a->ClassIsValid(a, nullptr));
  EXPECT_EQ(a->GetFrameInfoHandler(), a);
  QRect r(0, 0, 10, 10);
  EXPECT_FALSE(a->DrawVardokClass(nullptr, 96, r, r, nullptr));
  a->AfterNewUserCollectionItem();  // no handler needed
  EXPECT_EQ(Log(), QStringList{QStringLiteral("AfterUserAdd:A")});
  // Depth first through the descendants.
  Log().clear();
  TV_Vardok* sub = a->AddClassToCollection(TUiNode::StaticClass());
  sub->SetPVString(1, QStringLiteral("S"));
  Log().clear();
  // The parent is reported before its child. The collection itself does not override this hook and
  // so leaves no entry.
  c->AfterNewUserCollectionItem();
  EXPECT_EQ(Log(), (QStringList{"AfterUserAdd:A", "AfterUserAdd:S"}));
}

}  // namespace
