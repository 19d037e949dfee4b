// The documents branch of tree nodes over documents stored in an SQLite database.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTreeWidget>

#include "core/collections.h"
#include "framework/config/main_ini.h"
#include "framework/config/vardok_config.h"
#include "data/databases/database.h"
#include "data/databases/databases.h"
#include "data/databases/document_item.h"
#include "model/database/database_settings.h"
#include "data/queries/selectors.h"
#include "framework/persistent/node_tree.h"
#include "objectmanager/nodes/om_document_nodes.h"
#include "objectmanager/nodes/om_node_kinds.h"
#include "objectmanager/sqlite_database_fixture.h"
#include "objectmanager/view_handlers.h"
#include "objectmanager/widget_test_main.h"
#include "support/message_suite.h"

// A node standing for an object "P1"/"0000001" whose documents show only when it has some.
class TTestObjectNode : public TVOM_Elementar {
  VARDOK_CLASS(TTestObjectNode, TVOM_Elementar)

 public:
  // The fixed pair "P1" and "P10000001" is the owner under which a test must store a document for
  // this node to find it. Returning true says that the node has a document link at all, so whether
  // a branch appears then depends on the database above the node and on the stored documents.
  bool GetADCLinkInfo(QString& AOwnerID, QString& ALinkID, bool& AReadOnly,
                      TADC_TreeEntryType& AEntryType) const override {
    AOwnerID = QStringLiteral("P1");
    ALinkID = QStringLiteral("P10000001");
    AReadOnly = false;
    AEntryType = AdcTet_Location;
    return true;
  }
};
VARDOK_IMPLEMENT_CLASS(TTestObjectNode, TVOM_Elementar, 0)

namespace {

// Each test gets a fresh temporary directory with its own database, so document counts and
// identifiers start anew and expected numbers such as "3 Document(s)" hold in whatever order the
// tests run.
class OMDocuments : public MessageSuite {
 protected:
  void SetUp() override {
    MessageSuite::SetUp();
    ASSERT_TRUE(Dir.isValid());
    Databases = TVClass_Databases::CreateRoot();
    // Db is a plain pointer that the fixture does not free itself; it is used only between this
    // call and the release of Databases in TearDown.
    Db = OpenSQLiteDocumentsDatabase(Dir.path(), *Databases);
    ASSERT_NE(Db, nullptr);
    Node = TVOMDB_Database::CreateRoot();
    Node->SetDatabase(Db);
    Node->TreeViewUI_AddRootClassNode(&Handler);
    Tree.setSelectionMode(QAbstractItemView::SingleSelection);
  }
  void TearDown() override {
    // The node was given the address of the database, so it goes first. With the two resets
    // swapped, its destructor could run while it still refers to a freed database.
    Node.reset();
    Databases.reset();
    FreeVardokConfig();
    MessageSuite::TearDown();
  }

  // A document of the database (or another owner) stored through the database.
  qint32 Add(const QString& AName, const QString& AType, bool AReadOnly,
             const QString& APrj = QStringLiteral("DBDEF"), const QString& AInvid = QStringLiteral("DATABASE")) {
    // The item is only a carrier for storing. Its identifier is read after DOCUMENTS_AddDocument
    // has run, and the tests use that value to look up the document's tree node.
    auto item = TVClass_DocumentItem::CreateRoot();
    item->SetADC_NAME(AName);
    item->SetADC_TYPE(AType);
    item->SetADCLink_PRJID(APrj);
    item->SetADCLink_INVID(AInvid);
    item->SetIsReadOnly(AReadOnly);
    // Special document types are stored without content, and the same flag tells the database
    // whether data comes with the item.
    const bool withData = !IsSpecialDocumentType(AType);
    if (withData) {
      item->SetData(QByteArray("data"));
      // The size is the length of the four bytes in "data".
      // ChangedDocumentsReachTheNodesThatShowThem later expects this 4 on the document it did not
      // change.
      item->SetADC_SIZE(4);
    }
    Db->DOCUMENTS_AddDocument(*item, withData);
    return item->ADC_ID();
  }

  static TVOMDB_Project* ProjectUnder(TVOMDB_Database& ADatabaseNode) {
    auto* project = ADatabaseNode.AddClassToCollection<TVOMDB_Project>();
    // Property 1 takes the project identifier. It differs from the "DBDEF" owner that Add uses by
    // default, so documents stored with the defaults do not belong to this project.
    project->ProjectParams()->SetPVString(1, QStringLiteral("P1"));
    return project;
  }

  static QStringList Names(const TVOM_Elementar& ANode) {
    // Reads the list as it stands and does not build it, so callers run GetMethodList first. The
    // names keep their list order, which makes the comparisons in the tests check the order too.
    QStringList names;
    for (qint32 i = 0; i < ANode.MethodList()->Methods.Count(); ++i)
      names << ANode.MethodList()->Methods[i]->MethodName;
    return names;
  }

  QTemporaryDir Dir;
  std::unique_ptr<TVClass_Databases> Databases;
  TVClass_Database* Db = nullptr;
  std::unique_ptr<TVOMDB_Database> Node;
  QTreeWidget Tree;
  // Takes the address of Tree and must therefore stay declared after it. Members are destroyed in
  // reverse order, so the handler goes before the control it points to.
  TVE_ComCtrlTreeViewHandler Handler{&Tree};
};

TEST_F(OMDocuments, TheBranchShowsTheStoredDocumentsWithTheirMethods) {
  // The three documents differ in type and in the read-only flag because both decide which methods
  // a node offers.
  const qint32 pdf = Add(QStringLiteral("report.pdf"), QStringLiteral("PDF"), true);
  const qint32 rtf = Add(QStringLiteral("notes.rtf"), QStringLiteral("RTF"), true);
  const qint32 vgf = Add(QStringLiteral("plan.vgf"), QStringLiteral("VGF"), false);

  TVOMDB_Documents* docs = Node->AddDocumentsNode();
  ASSERT_NE(docs, nullptr);
  EXPECT_EQ(docs->GetUserClassName(), "Documents");
  EXPECT_EQ(docs->GetDetails(), "3 Document(s)");
  EXPECT_TRUE(Node->HasDocuments());
  bool allow = false;
  // allow starts as false, so the true checked next can only come from this call. The element
  // nodes are looked up after the branch has been expanded.
  docs->ExpandingEvent(allow);
  EXPECT_TRUE(allow);

  TVOMDB_DocumentElement* pdfNode = Node->FindDocument(pdf);
  TVOMDB_DocumentElement* rtfNode = Node->FindDocument(rtf);
  TVOMDB_DocumentElement* vgfNode = Node->FindDocument(vgf);
  ASSERT_TRUE(pdfNode && rtfNode && vgfNode);
  EXPECT_EQ(Node->FindDocument(999), nullptr);
  EXPECT_EQ(pdfNode->GetUserClassName(), "report.pdf");
  EXPECT_TRUE(pdfNode->IsDocument());
  EXPECT_FALSE(pdfNode->IsDocumentFolder());
  EXPECT_EQ(pdfNode->ADC_ID(), pdf);
  // The elements share the document collection held by their branch; the pointers are compared, so
  // an equal copy would fail here.
  EXPECT_EQ(pdfNode->GetADCObjects(), docs->ADCObjects.get());
  EXPECT_EQ(pdfNode->GetDocumentsOwnerNode(), Node.get());

  // A read-only PDF is still shown; a read-only RTF offers only its preview.
  pdfNode->GetMethodList();
  EXPECT_EQ(Names(*pdfNode), (QStringList{"Show document", "Document management"}));
  EXPECT_EQ(pdfNode->DefaultMethod, CWT_ADCStartMethod);
  rtfNode->GetMethodList();
  EXPECT_EQ(Names(*rtfNode), (QStringList{"Preview", "Document management"}));
  EXPECT_EQ(rtfNode->DefaultMethod, CWT_ADCPreview);
  vgfNode->GetMethodList();
  // This document is not read-only, so "Edit graphic" is offered, and starting the document is the
  // default instead of the preview.
  EXPECT_EQ(Names(*vgfNode),
            (QStringList{"Preview", "Print and export graphics", "Edit graphic", "Document management"}));
  EXPECT_EQ(vgfNode->DefaultMethod, CWT_ADCStartMethod);

  // Graphic documents: the branch, and each document by its kind.
  TIntegerList ids;
  // With true as second argument only graphic documents count: of the three stored ones just the
  // VGF identifier is returned.
  EXPECT_TRUE(docs->GetADCIds(&ids, true));
  ASSERT_EQ(ids.Count(), 1);
  EXPECT_EQ(ids[0], vgf);
  // A null list is accepted when only the yes or no answer is wanted. The same PDF gives false for
  // graphic documents and true without that limit.
  EXPECT_FALSE(pdfNode->GetADCIds(nullptr, true));
  EXPECT_TRUE(pdfNode->GetADCIds(nullptr, false));
  docs->GetMethodList();
  EXPECT_EQ(Names(*docs), (QStringList{"Document management", "Print and export graphics", "Publish and export"}));

  TVClass_DocumentItem* item = nullptr;
  TVClass_Database* db = nullptr;
  // item and db are filled by the call. The kind of document decides the answer: the graphic
  // method takes the VGF but refuses the PDF.
  EXPECT_TRUE(vgfNode->ADCCanOpenInDocumentMethod(CWT_GrfMain, item, db));
  EXPECT_EQ(db, Db);
  EXPECT_FALSE(pdfNode->ADCCanOpenInDocumentMethod(CWT_GrfMain, item, db));
  EXPECT_TRUE(pdfNode->ADCCanOpenInDocumentMethod(CWT_FuncADCShowPDF, item, db));
  EXPECT_FALSE(pdfNode->ADCCanOpenInDocumentMethod(CWT_ADCRTF, item, db));
  EXPECT_TRUE(rtfNode->ADCCanOpenInDocumentMethod(CWT_ADCPreview, item, db));

  // With no remembered entry the last top-level element stays selected.
  Node->TrySelectDocEntry();
  TVOMDB_DocumentElement* last = static_cast<TVOMDB_DocumentElement*>(docs->CollectionItemClass(docs->Count() - 1));
  EXPECT_TRUE(last->TreeViewUI_NodeIsSelected());
  EXPECT_EQ(Tree.selectedItems().size(), 1);

  // A refresh builds the branch again from the stored documents.
  Add(QStringLiteral("more.pdf"), QStringLiteral("PDF"), false);
  TVOMDB_Documents* again = Node->RefreshDocumentsNode();
  ASSERT_NE(again, nullptr);
  EXPECT_EQ(again->GetDetails(), "4 Document(s)");
  // A count of 1 shows that the new branch took the place of the old one. Pointers taken from the
  // earlier branch are not used after the refresh.
  EXPECT_EQ(Node->Count(), 1);
}

TEST_F(OMDocuments, NodesWithoutLinkOrDocumentsGetNoBranch) {
  // A database shows its documents node also when empty.
  TVOMDB_Documents* empty = Node->AddDocumentsNode();
  ASSERT_NE(empty, nullptr);
  EXPECT_EQ(empty->GetDetails(), "0 Document(s)");
  // The branch exists here, yet the answer is false: it depends on documents, not on the presence
  // of the documents node.
  EXPECT_FALSE(Node->HasDocuments());

  // An object shows it only with documents.
  auto* object = Node->AddClassToCollection<TTestObjectNode>();
  EXPECT_EQ(object->AddDocumentsNode(), nullptr);
  EXPECT_EQ(object->Count(), 0);
  // Owner and link match what TTestObjectNode reports, so the call that returned null before now
  // yields a branch.
  Add(QStringLiteral("photo.jpg"), QStringLiteral("JPG"), false, QStringLiteral("P1"), QStringLiteral("P10000001"));
  TVOMDB_Documents* docs = object->AddDocumentsNode();
  ASSERT_NE(docs, nullptr);
  EXPECT_EQ(docs->ADCObjects->DocumentItems()->Count(), 1);

  // Without a database or without a document link: nothing.
  auto lone = TTestObjectNode::CreateRoot();
  // This node reports a link but has no database above it. The query below is the reverse case,
  // with a database above it but no branch of its own.
  EXPECT_EQ(lone->AddDocumentsNode(), nullptr);
  auto* query = Node->AddClassToCollection<TVOMDB_ObjectQuery>();
  EXPECT_EQ(query->AddDocumentsNode(), nullptr);
}

TEST_F(OMDocuments, ChangedDocumentsReachTheNodesThatShowThem) {
  const qint32 pdf = Add(QStringLiteral("report.pdf"), QStringLiteral("PDF"), false);
  auto* project = ProjectUnder(*Node);
  ASSERT_NE(Node->AddDocumentsNode(), nullptr);
  // Nothing is refreshed while the database shows no document details in the tree.
  auto changed = TVClass_DocumentsOfObject::CreateRoot();
  changed->PRJID = QStringLiteral("DBDEF");
  changed->INVID = QStringLiteral("DATABASE");
  // Stored second in a fresh database, this document is expected to get the identifier pdf + 1,
  // which the lookups below rely on.
  Add(QStringLiteral("second.pdf"), QStringLiteral("PDF"), false);
  Node->ADCGeneralChange(*changed);
  EXPECT_EQ(Node->FindDocument(pdf + 1), nullptr);

  // A database with a document object type does.
  Db->ObjectTypeDefinitions()->AddObjectType(QStringLiteral("ADC"))->SetOptions(1u << 7);
  // An assertion, because the rest of the test means nothing unless the object type added above
  // has switched refreshing on.
  ASSERT_TRUE(Db->DOCUMENTS_CheckDocumentRefresh());
  changed->INVID = QStringLiteral("PROJECT");
  Node->ADCGeneralChange(*changed);  // another owner: the database's branch stays
  EXPECT_EQ(Node->FindDocument(pdf + 1), nullptr);
  changed->INVID = QStringLiteral("DATABASE");
  Node->ADCGeneralChange(*changed);
  EXPECT_NE(Node->FindDocument(pdf + 1), nullptr);
  EXPECT_EQ(Node->Count(), 2);  // the project and one documents node
  // The project has the identifier "P1", not "DBDEF", so the change adds no documents node to it.
  EXPECT_EQ(project->Count(), 0);

  // A changed document gives its date and size to the elements that show it.
  auto document = TVClass_DocumentItem::CreateRoot();
  document->SetPVInt32(1, pdf);
  document->SetADC_SIZE(12345);
  // 46000.5 has an exact binary form, so the date can be compared for equality below without a
  // tolerance.
  document->SetADC_DATETIME(46000.5);
  Node->ADCObjectOLEChange(*document);
  const TVClass_DocumentItem* shown = Node->FindDocument(pdf)->GetADCObject();
  EXPECT_EQ(shown->ADC_SIZE(), 12345);
  EXPECT_EQ(shown->ADC_DATETIME(), 46000.5);
  EXPECT_EQ(Node->FindDocument(pdf + 1)->GetADCObject()->ADC_SIZE(), 4);
}

TEST_F(OMDocuments, SelectorListsOfferAllDataTypesFirst) {
  auto selector = TVClass_Selector::CreateRoot();
  QStringList list;
  Node->TabList_AddListItems(selector.get(), 0, list);
  ASSERT_FALSE(list.isEmpty());
  // A list entry is a number and its text, separated by a tab.
  EXPECT_EQ(list.first(), "122\t(All data types)");
  // Other objects, and nodes without a database, add nothing.
  QStringList none;
  Node->TabList_AddListItems(Node.get(), 0, none);
  auto lone = TVOM_Elementar::CreateRoot();
  lone->TabList_AddListItems(selector.get(), 0, none);
  EXPECT_TRUE(none.isEmpty());
  auto tree = TVClass_VardokTree::CreateRoot();
  QString hint = QStringLiteral("old");
  EXPECT_TRUE(Node->BuildParameterTree(selector.get(), 0, static_cast<TVClass_VardokTree*>(tree.get()), hint));
  // The old text must be gone, so the call clears the hint even when it has none to give.
  EXPECT_TRUE(hint.isEmpty());
  EXPECT_TRUE(lone->BuildParameterTree(selector.get(), 0, static_cast<TVClass_VardokTree*>(tree.get()), hint));
}

TEST(OMObjectNode, DocumentLinkIdsNameTheObjectButNotItsMeasuringPoints) {
  auto object = TVOMDB_Object::CreateRoot();
  object->PrivPRJID = QStringLiteral("PRJ001");
  object->PrivLOCID = 12;
  struct Case {
    const char* Invid;
    bool Matches;
  };
  // The identifiers read as project, four-digit object number, type and three-digit point number:
  // PRJ001, 0012, GWM, 000. Object 12 matches with point number 000 whatever the type. Point 003,
  // object 0013, project PRJ002 and the non-numeric ABCD are each refused.
  const Case cases[] = {{"PRJ0010012GWM000", true}, {"PRJ0010012XXX000", true}, {"PRJ0010012GWM003", false},
                        {"PRJ0010013GWM000", false}, {"PRJ0020012GWM000", false}, {"PRJ001ABCDGWM000", false}};
  for (const Case& c : cases) EXPECT_EQ(object->IsADCINVID(c.Invid), c.Matches) << c.Invid;
}

}  // namespace

// Qt needs a QApplication before the first widget is created, and the fixture has a QTreeWidget as
// a member.
int main(int argc, char** argv) { return RunWidgetTests(argc, argv); }
