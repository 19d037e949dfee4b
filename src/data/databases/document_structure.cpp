/*
 * Keeps the folder tree in which the documents of an object are arranged, beside the flat list of
 * its items. A tree node holds no item: a document node carries the item's id as text in its name,
 * and the item is looked up through the parent chain in the owning set. CheckDocumentStructure
 * brings both sides together: it applies a default tree, drops document nodes without an item,
 * then adds nodes for items that have none. Folders made from automatic links exist at run time
 * and are taken out while the tree is stored.
 */
#include "data/databases/document_structure.h"

#include <QSet>
#include <functional>
#include <algorithm>
#include <utility>

#include "framework/config/document_settings.h"
#include "core/file_utils.h"
#include "core/identifiers.h"
#include "core/matching.h"
#include "core/messages.h"
#include "data/databases/document_item.h"
#include "data/databases/document_tree_view_access.h"
#include "framework/persistent/legacy/legacy_exchange.h"
#include "framework/persistent/legacy/legacy_objects.h"
#include "framework/persistent/string_list.h"
#include "framework/persistent/tv_property.h"
#include "framework/persistent/vardok_stream.h"

// The numbers in braces must agree with the InitProperty and InitVardokClass calls of the class;
// the collections describe their element under number 0.
VARDOK_IMPLEMENT_CLASS(TVClass_DocumentStructureNode, TV_Vardok, 944,
                       {1, "NodeType", "TV_PropertyByte"},
                       {2, "NodeName", "TV_PropertyString"},
                       {3, "ChildNodes", "TVClass_DocumentStructureNodes"})
VARDOK_IMPLEMENT_CLASS(TVClass_DocumentStructureNodes, TV_Vardok, 945,
                       {0, "DocumentStructureNode", "TVClass_DocumentStructureNode"})
VARDOK_IMPLEMENT_CLASS(TVClass_DocumentStructure, TV_Vardok, 946,
                       {1, "RootNode", "TVClass_DocumentStructureNode"})
VARDOK_IMPLEMENT_CLASS(TVClass_DocumentsOfObject, TV_Vardok, 0,
                       {1, "DocumentItems", "TVClass_DocumentItems"},
                       {2, "DocumentStructure", "TVClass_DocumentStructure"})
VARDOK_IMPLEMENT_CLASS(TVClass_DocumentsOfObjects, TV_Vardok, 0,
                       {0, "DocumentsOfObject", "TVClass_DocumentsOfObject"})
VARDOK_IMPLEMENT_CLASS(TVClass_DocumentLink, TV_Vardok, 0,
                       {1, "ADC_ID", "TV_PropertyInt32"},
                       {2, "ADC_PRJID", "TV_PropertyString"},
                       {3, "ADC_INVID", "TV_PropertyString"},
                       {4, "ADC_NAME", "TV_PropertyString"},
                       {5, "ADC_READONLY", "TV_PropertyByte"})
VARDOK_IMPLEMENT_CLASS(TVClass_DocumentLinks, TV_Vardok, 0,
                       {0, "DocumentLink", "TVClass_DocumentLink"})
VARDOK_IMPLEMENT_CLASS(TVClass_DocumentLinksChangeInfo, TV_Vardok, 821,
                       {1, "DstDatabasename", "TV_PropertyString"},
                       {2, "SrcProjectID", "TV_PropertyString"},
                       {3, "DstProjectID", "TV_PropertyString"},
                       {4, "SrcObjectID", "TV_PropertyInt32"},
                       {5, "DstObjectID", "TV_PropertyInt32"},
                       {6, "ADCIDMap", "TVClass_StringList"})

namespace {
using TNode = TVClass_DocumentStructureNode;

bool SameText(const QString& A, const QString& B) { return A.compare(B, Qt::CaseInsensitive) == 0; }

// Depth-first over the node and its descendants; the visitor answers whether to
// go below the node.
template <class F>
void Walk(TNode* ANode, F&& AVisit) {
  // A refusal skips the part below this node, while the caller's loop goes on with the next
  // sibling. A visitor therefore cannot end the whole walk.
  if (!ANode || !AVisit(ANode)) return;
  // The count is asked again on each turn, after the visitor has run, so a visitor may reorder or
  // shorten the children of the node it is given.
  for (qint32 i = 0; i < ANode->ChildCount(); ++i) Walk(ANode->Child(i), AVisit);
}

QString StripLeadingBackslashes(QString S) {
  while (S.startsWith(u'\\')) S.remove(0, 1);
  return S;
}

// One line of a default-tree section without its key: parent number, folder name and
// physical path; false when the parent number is no integer or the name is empty.
bool ParseDefaultTreeLine(const QString& ALine, qint32& AParent, QString& AName, QString& APath) {
  // The key before the first equals sign is dropped unread. "3=1=Maps=D:\Maps" leaves
  // "1=Maps=D:\Maps", which gives parent 1, name Maps and path D:\Maps.
  const QString rest = ALine.section(u'=', 1);
  const qsizetype eq1 = rest.indexOf(u'=');
  if (eq1 < 0) return false;
  bool ok = false;
  AParent = rest.left(eq1).trimmed().toInt(&ok);
  const qsizetype eq2 = rest.indexOf(u'=', eq1 + 1);
  AName = eq2 < 0 ? rest.mid(eq1 + 1) : rest.mid(eq1 + 1, eq2 - eq1 - 1);
  // Further equals signs stay part of the physical path. A line without a third part describes a
  // plain folder.
  APath = eq2 < 0 ? QString() : rest.mid(eq2 + 1);
  return ok && !AName.isEmpty();
}
}  // namespace

// ---- TVClass_DocumentStructureNode -------------------------------------------------------

void TNode::InitProperties() {
  inherited::InitProperties();
  InitProperty<TV_PropertyByte>(1);
  InitProperty<TV_PropertyString>(2);
  InitVardokClass<TVClass_DocumentStructureNodes>(3);
}

// The source type is not among the stored properties, so a node counts as the user's own until
// AddPath marks it otherwise.
void TNode::CreateRuntimeData() {
  inherited::CreateRuntimeData();
  NodeSourceType = AdcNode_User;
  PhysicalFolder.clear();
}

// BeforeTVStore removes automatic nodes from a copy of the tree, which works only if the copied
// nodes know their source type.
void TNode::AssignRuntime(const TV_Vardok* Source) {
  inherited::AssignRuntime(Source);
  if (const auto* s = dynamic_cast<const TNode*>(Source)) {
    NodeSourceType = s->NodeSourceType;
    PhysicalFolder = s->PhysicalFolder;
  }
}

TVClass_DocumentStructureNodes* TNode::ChildNodes() const {
  return GetObjectAs<TVClass_DocumentStructureNodes>(3);
}

qint32 TNode::ChildCount() const {
  const auto* c = ChildNodes();
  return c ? c->CountChildClasses(TNode::StaticClass()) : 0;
}

TNode* TNode::Child(qint32 AIndex) const {
  const auto* c = ChildNodes();
  return c ? dynamic_cast<TNode*>(c->CollectionItemClass(AIndex)) : nullptr;
}

// The id is the node name read as a number; a name that is no integer gives 0.
qint32 TNode::DocumentID() const {
  bool ok = false;
  const qint32 id = NodeName().toInt(&ok);
  return ok ? id : 0;
}

TVClass_DocumentStructure* TNode::Structure() const {
  for (TV_Vardok* p = ParentVardok; p; p = p->ParentVardok)
    if (auto* s = dynamic_cast<TVClass_DocumentStructure*>(p)) return s;
  return nullptr;
}

// Climbs to the owning set. A node that is not inside a set gets null, and the item lookups built
// on this then find nothing.
TVClass_DocumentsOfObject* TNode::DocumentsOfObject() const {
  for (TV_Vardok* p = ParentVardok; p; p = p->ParentVardok)
    if (auto* s = dynamic_cast<TVClass_DocumentsOfObject*>(p)) return s;
  return nullptr;
}

TVClass_DocumentItem* TNode::FindDocument(qint32 AADC_ID) const {
  const TVClass_DocumentsOfObject* set = DocumentsOfObject();
  return set ? set->FindADCObjectByID(AADC_ID) : nullptr;
}

TVClass_DocumentItem* TNode::DocumentItem() const { return IsDocument() ? FindDocument(DocumentID()) : nullptr; }

QString TNode::DocumentName() const {
  const TVClass_DocumentItem* item = FindDocument(DocumentID());
  return item ? item->ADC_NAME() : QString();
}

// A folder answers with itself, a document with the nearest folder above it. The parent chain
// alternates between nodes and their collections, hence the cast at each step.
TNode* TNode::Folder() {
  if (IsFolder()) return this;
  for (TV_Vardok* p = ParentVardok; p; p = p->ParentVardok)
    if (auto* n = dynamic_cast<TNode*>(p); n && n->IsFolder()) return n;
  return nullptr;
}

// Looks at direct children and ignores case, which lets AddPath reuse "maps" for "Maps" instead of
// adding a second folder.
TNode* TNode::FindChildFolder(const QString& AFolderName) const {
  for (qint32 i = 0; i < ChildCount(); ++i) {
    TNode* c = Child(i);
    if (c->IsFolder() && SameText(c->NodeName(), AFolderName)) return c;
  }
  return nullptr;
}

QString TNode::FullFolderName() {
  const TVClass_DocumentStructure* s = Structure();
  return s ? s->GetFullFolderName(this) : QString();
}

// The lock of the whole set counts before that of the item. A folder has no item, so for it the
// set alone decides.
bool TNode::IsReadOnly() const {
  const TVClass_DocumentsOfObject* set = DocumentsOfObject();
  if (set && set->DocumentsReadOnly) return true;
  const TVClass_DocumentItem* item = DocumentItem();
  return item && item->IsReadOnly();
}

bool TNode::FolderStructureReadOnly() const {
  const TVClass_DocumentsOfObject* set = DocumentsOfObject();
  return set && set->FolderStructureReadOnly;
}

// Folders that come wholly or partly from an automatic link are excluded here, because the source
// type must be exactly AdcNode_User.
bool TNode::CanModifyFolder() const {
  return !IsReadOnly() && !FolderStructureReadOnly() && NodeSourceType == AdcNode_User;
}

// Collects the ids of documents at any depth below the folder. List may be null when the caller
// just wants to know whether there is one; nodes without an item are passed over.
bool TNode::GetFolderDocumentsList(QStringList* List, bool GraphicsOnly) const {
  if (!IsFolder() || !DocumentsOfObject()) return false;
  bool found = false;
  // The walk takes a non-const node, but this visitor only reads, so casting the const away
  // changes nothing.
  Walk(const_cast<TNode*>(this), [&](TNode* n) {
    if (n->IsDocument()) {
      const TVClass_DocumentItem* item = n->DocumentItem();
      if (item && (!GraphicsOnly || item->IsFileType(QStringLiteral("VGF")))) {
        found = true;
        if (List) List->append(QString::number(item->ADC_ID()));
      }
    }
    return true;
  });
  return found;
}

qint32 TNode::GetClassImageIndex() const {
  if (IsFolder()) return NodeSourceType == AdcNode_User ? 129 : 520;
  if (const TVClass_DocumentItem* item = DocumentItem()) return item->GetTreeViewImageIndex();
  return 0;
}

bool TNode::RemoveExistingFileLinks(QStringList& AFileNamesList, QString& ARemovedNames) const {
  ARemovedNames.clear();
  bool removed = false;
  const auto* children = ChildNodes();
  // Running backwards keeps the remaining indexes valid after a removal, and prepending the names
  // restores their original order in the text.
  for (qsizetype i = AFileNamesList.size() - 1; i >= 0; --i) {
    if (!children || !children->FindDocumentByFileName(AFileNamesList.at(i))) continue;
    ARemovedNames.prepend(ExtractFileName(AFileNamesList.at(i)) + QStringLiteral("\r\n"));
    AFileNamesList.removeAt(i);
    removed = true;
  }
  return removed;
}

// Frees automatic nodes with everything below them. A folder of mixed origin
// (AdcNode_UserWithAutoLink) stays and is searched further down.
void TNode::RemoveAutoLinkNodes() {
  auto* children = ChildNodes();
  if (!children) return;
  // Freeing an entry shifts the later ones, so the loop starts at the end.
  for (qint32 i = ChildCount() - 1; i >= 0; --i) {
    TNode* c = Child(i);
    if (c->NodeSourceType == AdcNode_AutoLink)
      children->FreeCollectionItem(c);
    else
      c->RemoveAutoLinkNodes();
  }
}

// ---- TVClass_DocumentStructureNodes ---------------------------------------------------------

void TVClass_DocumentStructureNodes::InitProperties() {
  inherited::InitProperties();
  LoadClassCollection(TNode::StaticClass());
}

void TVClass_DocumentStructureNodes::GetCollectionClassInfo(TCollectionOptions& CollectionOptions) const {
  inherited::GetCollectionClassInfo(CollectionOptions);
  CollectionOptions.CollectionClass = TNode::StaticClass();
}

// Searches the direct children and compares file names without directories: "C:\a\plan.pdf"
// matches an item whose file is "D:\b\Plan.pdf".
TVClass_DocumentItem* TVClass_DocumentStructureNodes::FindDocumentByFileName(const QString& AFileName) const {
  const QString name = ExtractFileName(AFileName);
  for (qint32 i = 0; i < CountChildClasses(TNode::StaticClass()); ++i) {
    const auto* n = dynamic_cast<TNode*>(CollectionItemClass(i));
    if (!n || !n->IsDocument()) continue;
    TVClass_DocumentItem* item = n->DocumentItem();
    if (item && SameText(ExtractFileName(item->ADC_FILE()), name)) return item;
  }
  return nullptr;
}

// ---- TVClass_DocumentStructure ----------------------------------------------------------------

void TVClass_DocumentStructure::InitProperties() {
  inherited::InitProperties();
  InitVardokClass<TNode>(1);
}

void TVClass_DocumentStructure::CreateRuntimeData() {
  inherited::CreateRuntimeData();
  NewDocTree = true;
  DocTreeChanged = false;
  DocNameChanged = false;
}

void TVClass_DocumentStructure::AfterInitProperties() {
  inherited::AfterInitProperties();
  ResetRootName();
}

// The root's type and name are set by the program. The name becomes the first segment of the paths
// that GetFullFolderName and RootPrefix build.
void TVClass_DocumentStructure::ResetRootName() {
  if (TNode* root = RootNode()) {
    root->SetNodeType(AdcTet_Folder);
    root->SetNodeName(GetMsgText(2857));
  }
}

TNode* TVClass_DocumentStructure::RootNode() const { return GetObjectAs<TNode>(1); }

// The identification returned here is the one LoadVardokClassFromStream checks when reading, so
// both must change together.
TSTMIdf TVClass_DocumentStructure::GetStmIdf(quint16& OldStreamClassID) {
  OldStreamClassID = 2094;
  return STMIdf_ADCSTRUC;
}

// Puts a reduced copy in the place of the real root for the time of storing. The original nodes
// stay alive in FSavedRoot, so pointers to them remain valid; AfterTVStore must follow to put them
// back.
void TVClass_DocumentStructure::BeforeTVStore() {
  inherited::BeforeTVStore();
  TNode* root = RootNode();
  if (!root) return;
  std::unique_ptr<TV_Vardok> copy = root->CreateCopy();
  // Delete takes the root out without freeing it, since FSavedRoot becomes its owner on the next
  // line.
  Delete(root);
  FSavedRoot.reset(root);
  // The copy needs ident 1, the number under which RootNode looks for its object.
  copy->SetIdent(1);
  copy->ParentVardok = this;
  auto* stored = static_cast<TNode*>(copy.release());
  Insert(stored);
  stored->RemoveAutoLinkNodes();
}

void TVClass_DocumentStructure::AfterTVStore() {
  if (FSavedRoot) {
    // Frees the reduced copy first, so that number 1 is vacant when the original root returns.
    FreeObject(1);
    Insert(FSavedRoot.release());
  }
  inherited::AfterTVStore();
}

void TVClass_DocumentStructure::LoadVardokClassFromStream(TVardokStream& S) {
  const quint16 version = S.CheckStream(STMIdf_ADCSTRUC);
  // The low byte of the version tells the forms apart: above 1 the general property format
  // follows, otherwise the legacy tree.
  if ((version & 0xFF) > 1) {
    inherited::LoadVardokClassFromStream(S);
    return;
  }
  // The older form: one record-by-record tree whose root entry has the id 1, read
  // with 8-bit texts.
  std::unique_ptr<TADCDocumentTree> legacy = ReadLegacyStreamRoot<TADCDocumentTree>(S);
  if (!legacy) return;
  const TADCTreeEntry* rootEntry = legacy->GetRootEntry();
  if (!rootEntry) return;
  // Reset happens after the legacy tree has been read and its root found, so a failed read leaves
  // the present tree untouched. The root is fetched after the reset and then takes type and name
  // of the legacy entry.
  ResetProperties();
  TNode* root = RootNode();
  root->SetNodeType(TADC_TreeEntryType(rootEntry->EntryType));
  root->SetNodeName(rootEntry->EntryName);
  // Entries are converted once each, so a damaged tree whose parent ids form a
  // cycle ends instead of repeating itself.
  QSet<quint32> done{rootEntry->EntryID};
  std::function<void(quint32, TNode*)> convert = [&](quint32 parentID, TNode* parent) {
    TADCSortIDTreeEntries siblings(false);
    legacy->GetSortedChildEntries(parentID, siblings);
    // The siblings are gathered into a list of their own before the recursion, in the order the
    // sorted collection gives them.
    QList<const TADCTreeEntry*> list;
    for (const TADCTreeEntry* e : CollItems<TADCTreeEntry>(&siblings)) list.append(e);
    for (const TADCTreeEntry* e : list) {
      if (done.contains(e->EntryID)) continue;
      done.insert(e->EntryID);
      auto* node = parent->ChildNodes()->AddClassToCollection<TNode>();
      node->SetNodeType(TADC_TreeEntryType(e->EntryType));
      node->SetNodeName(e->EntryName);
      convert(e->EntryID, node);
    }
  };
  convert(rootEntry->EntryID, root);
  NewDocTree = false;
}

// Replaces document ids by those of the copied documents; an id missing from the map is kept. A
// node is visited once, so with "5=7" and "7=9" a node with id 5 ends at 7, not 9.
void TVClass_DocumentStructure::ChangeInternalDocumentLinks(TV_Vardok* ChangeInfo) {
  const auto* info = dynamic_cast<TVClass_DocumentLinksChangeInfo*>(ChangeInfo);
  if (!info) return;
  Walk(RootNode(), [&](TNode* n) {
    if (n->IsDocument()) {
      const qint32 id = info->NewID(n->DocumentID());
      if (id != -1) n->SetDocumentID(id);
    }
    return true;
  });
}

// Does not look for an existing folder of that name; AddPath does so before calling. The new node
// keeps the source type AdcNode_User until the caller changes it.
TNode* TVClass_DocumentStructure::AddFolder(TNode* ParentNode, const QString& FolderName) {
  auto* node = ParentNode->ChildNodes()->AddClassToCollection<TNode>();
  node->SetNodeType(AdcTet_Folder);
  node->SetNodeName(FolderName);
  return node;
}

TNode* TVClass_DocumentStructure::AddDocument(TNode* ParentNode, qint32 ADCID) {
  auto* node = ParentNode->ChildNodes()->AddClassToCollection<TNode>();
  node->SetNodeType(AdcTet_Document);
  node->SetDocumentID(ADCID);
  return node;
}

// Walks down from the root along the path, creating folders that are missing, and returns the last
// folder reached. The result is null when the path has no usable part or the alias skips all of
// them, so callers fall back to the root.
TNode* TVClass_DocumentStructure::AddPath(const QString& PathName, TADC_TreeEntryType LinkType,
                                          const TADCAliasNames* AliasNames,
                                          TADC_StructureNodeSourceType NodeSourceType,
                                          const QString& AConfigPhysicalPath) {
  QStringList parts;
  for (const QString& p : PathName.split(u'\\', Qt::SkipEmptyParts))
    if (!p.trimmed().isEmpty()) parts.append(p.trimmed());
  if (parts.isEmpty()) return nullptr;
  // Holds zero-based positions of path parts that get no folder. With "0,2" the path "A\B\C\D"
  // creates B and D below it.
  QSet<qint32> skipped;
  if (AliasNames)
    if (const TADCAliasName* alias = AliasNames->GetAlias(parts.first())) {
      QString list;
      switch (LinkType) {
        case AdcTet_Database: list = alias->RemoveFoldersD; break;
        case AdcTet_Project: list = alias->RemoveFoldersP; break;
        case AdcTet_Location: list = alias->RemoveFoldersO; break;
        case AdcTet_InvId: list = alias->RemoveFoldersM; break;
        default: break;
      }
      // A list for the link type takes precedence; the general list applies when that one is
      // empty.
      if (list.isEmpty()) list = alias->RemoveFolders;
      for (const QString& entry : list.split(u',')) {
        bool ok = false;
        const qint32 pos = entry.trimmed().toInt(&ok);
        // The first entry that is no integer ends the list, so an empty list skips nothing.
        if (!ok) break;
        skipped.insert(pos);
      }
    }
  TNode* current = RootNode();
  TNode* result = nullptr;
  QString accumulated;
  for (qint32 i = 0; i < parts.size(); ++i) {
    QString part = parts.at(i);
    if (!accumulated.isEmpty()) accumulated += u'\\';
    accumulated += part;
    // The skipped part has already been added to accumulated, so the physical path of a deeper
    // folder still contains it.
    if (skipped.contains(i)) continue;
    // One dollar sign at either end is dropped from the folder name, "$Maps$" becoming "Maps";
    // accumulated keeps the text as given for the physical name.
    if (part.startsWith(u'$')) part.remove(0, 1);
    if (part.endsWith(u'$')) part.chop(1);
    TNode* folder = current->FindChildFolder(part);
    if (!folder) {
      folder = AddFolder(current, part);
      folder->NodeSourceType = NodeSourceType;
    } else if (NodeSourceType == AdcNode_AutoLink && folder->NodeSourceType == AdcNode_User) {
      // The mixed type keeps the folder when RemoveAutoLinkNodes runs, and CanModifyFolder refuses
      // it.
      folder->NodeSourceType = AdcNode_UserWithAutoLink;
    }
    // A physical folder that is already set is kept, so the first automatic link to reach a folder
    // decides.
    if (NodeSourceType == AdcNode_AutoLink && folder->PhysicalFolder.isEmpty()) {
      if (!AConfigPhysicalPath.isEmpty()) accumulated = AConfigPhysicalPath;
      folder->PhysicalFolder = AliasNames ? AliasNames->GetPhysicalFileName(accumulated) : accumulated;
    }
    current = folder;
    result = folder;
  }
  return result;
}

// Ignores case and does not look below a match. Other branches are still visited, so of several
// matches the last one in walk order is returned.
TNode* TVClass_DocumentStructure::FindFolder(const QString& FolderName) const {
  TNode* found = nullptr;
  Walk(RootNode(), [&](TNode* n) {
    if (n->IsFolder() && SameText(n->NodeName(), FolderName)) {
      found = n;
      return false;
    }
    return true;
  });
  return found;
}

// The walk runs to its end; if several nodes carry the id, the last one is returned.
TNode* TVClass_DocumentStructure::FindDocument(qint32 ADCID) const {
  TNode* found = nullptr;
  Walk(RootNode(), [&](TNode* n) {
    if (n->IsDocument() && n->DocumentID() == ADCID) found = n;
    return true;
  });
  return found;
}

// Lists documents at any depth, but not ParentNode itself.
void TVClass_DocumentStructure::GetChildDocuments(const TNode* ParentNode, QList<qint32>& DocumentItemsIDs) const {
  Walk(const_cast<TNode*>(ParentNode), [&](TNode* n) {
    if (n != ParentNode && n->IsDocument()) DocumentItemsIDs.append(n->DocumentID());
    return true;
  });
}

// Fills both lists in step: entry i of List is the path of entry i of Nodes, and callers rely on
// this to get from one to the other. A root "Docs" with a folder "Maps" gives "\Docs" and
// "\Docs\Maps".
void TVClass_DocumentStructure::CreateFolderList(TNode* Node, QStringList& List, QList<TNode*>& Nodes) const {
  std::function<void(TNode*, const QString&)> add = [&](TNode* n, const QString& prefix) {
    if (!n->IsFolder()) return;
    const QString line = prefix + u'\\' + n->NodeName();
    List.append(line);
    Nodes.append(n);
    for (qint32 i = 0; i < n->ChildCount(); ++i) add(n->Child(i), line);
  };
  if (Node) add(Node, QString());
}

// Adds a backslash on both sides, so "\Docs\Maps" becomes "\\Docs\Maps\". The list of the whole
// tree is built on each call, and a node outside this tree gives an empty text.
QString TVClass_DocumentStructure::GetFullFolderName(const TNode* Node) const {
  if (!Node || !Node->IsFolder()) return QString();
  QStringList lines;
  QList<TNode*> nodes;
  CreateFolderList(RootNode(), lines, nodes);
  const qsizetype i = nodes.indexOf(const_cast<TNode*>(Node));
  return i < 0 ? QString() : u'\\' + lines.at(i) + u'\\';
}

// Folders are identified by their path, documents by "@doc" and their id, which survives renaming
// or moving the document.
QString TVClass_DocumentStructure::GetADCFinderID(const TNode* Node) const {
  if (!Node) return QString();
  if (Node->IsFolder()) return GetFullFolderName(Node);
  if (Node->IsDocument()) return QStringLiteral("@doc") + Node->NodeName();
  return QString();
}

// Without a target collection this is an existence test for one exact name. With one, copies of
// the matching items are added and the result stays false, so the caller has to look at the
// collection.
bool TVClass_DocumentStructure::GetFolderDocuments(const QString& SearchFolder,
                                                   TVClass_DocumentItems* ADocumentItems,
                                                   bool WildCardSupport) const {
  if (SearchFolder.size() <= 2 || !SearchFolder.startsWith(QLatin1String("\\\\"))) return false;
  // Dropping one of the two leading backslashes gives the form of the CreateFolderList lines.
  // "\\Docs\Maps\plan" becomes folder "\Docs\Maps" and name "plan"; a trailing backslash asks for
  // the whole folder.
  QString rest = SearchFolder.mid(1);
  QString folder, name;
  bool all = false;
  if (rest.endsWith(u'\\')) {
    while (rest.endsWith(u'\\')) rest.chop(1);
    folder = rest;
    all = true;
  } else {
    const qsizetype p = rest.lastIndexOf(u'\\');
    if (p < 0) return false;
    folder = rest.left(p);
    name = rest.mid(p + 1);
  }
  // Wildcards count in the document name, not in the folder path, which must match exactly apart
  // from case.
  const bool mask = WildCardSupport && (name.contains(u'*') || name.contains(u'?'));
  QStringList lines;
  QList<TNode*> nodes;
  CreateFolderList(RootNode(), lines, nodes);
  qsizetype index = -1;
  for (qsizetype i = 0; i < lines.size(); ++i)
    if (SameText(lines.at(i), folder)) {
      index = i;
      break;
    }
  if (index < 0) return false;
  TNode* f = nodes.at(index);
  for (qint32 i = 0; i < f->ChildCount(); ++i) {
    TNode* n = f->Child(i);
    if (!n->IsDocument()) continue;
    TVClass_DocumentItem* item = n->DocumentItem();
    if (!item) return false;
    if (!ADocumentItems) {
      if (!all && !mask && SameText(item->ADC_NAME(), name)) return true;
      continue;
    }
    if (all || (mask && StrMatchesMask(item->ADC_NAME(), name, false))) {
      ADocumentItems->AddClassCopyToCollection(item);
    } else if (!mask && SameText(item->ADC_NAME(), name)) {
      ADocumentItems->AddClassCopyToCollection(item);
      // An exact name stops at its first match, while a mask or a whole folder goes through the
      // remaining children.
      break;
    }
  }
  return false;
}

void TVClass_DocumentStructure::SortChilds(TNode* ParentNode) {
  auto* children = ParentNode ? ParentNode->ChildNodes() : nullptr;
  if (!children) return;
  struct TKey {
    QString Key;
    TNode* Node;
  };
  QList<TKey> keys;
  for (qint32 i = 0; i < ParentNode->ChildCount(); ++i) {
    TNode* c = ParentNode->Child(i);
    // Folders sort by a slash and their full path, documents by the name of their item; a document
    // without an item has an empty key.
    TKey k{c->IsFolder() ? u'/' + GetFullFolderName(c) : c->DocumentName(), c};
    // A key equal to keys already there goes before them.
    auto pos = std::lower_bound(keys.begin(), keys.end(), k, [](const TKey& a, const TKey& b) {
      return QString::localeAwareCompare(a.Key.toLower(), b.Key.toLower()) < 0;
    });
    keys.insert(pos, k);
  }
  // The order is passed on through SortID, numbered from 1, which must be set before SortUp is
  // called.
  for (qsizetype i = 0; i < keys.size(); ++i) keys.at(i).Node->SortID = qint32(i + 1);
  children->SortUp(false);
}

// A node's children are sorted before the walk enters them, so no list is reordered while it is
// being looped over.
void TVClass_DocumentStructure::SortStructure() {
  Walk(RootNode(), [&](TNode* n) {
    SortChilds(n);
    return true;
  });
}

// ---- TVClass_DocumentsOfObject ------------------------------------------------------------------

void TVClass_DocumentsOfObject::InitProperties() {
  inherited::InitProperties();
  InitVardokClass<TVClass_DocumentItems>(1);
  InitVardokClass<TVClass_DocumentStructure>(2);
}

void TVClass_DocumentsOfObject::CreateRuntimeData() {
  inherited::CreateRuntimeData();
  LinkType = AdcTet_Unknown;
  DocumentsReadOnly = FolderStructureReadOnly = AllowEditAutoDocuments = false;
  TreeNode = nullptr;
  DocOwner = nullptr;
}

TVClass_DocumentItems* TVClass_DocumentsOfObject::DocumentItems() const { return GetObjectAs<TVClass_DocumentItems>(1); }

TVClass_DocumentStructure* TVClass_DocumentsOfObject::DocumentStructure() const {
  return GetObjectAs<TVClass_DocumentStructure>(2);
}

TVClass_DocumentItem* TVClass_DocumentsOfObject::FindADCObjectByID(qint32 AnID) const {
  const TVClass_DocumentItems* items = DocumentItems();
  for (qint32 i = 0; i < items->Count(); ++i)
    if (items->Item(i)->ADC_ID() == AnID) return items->Item(i);
  return nullptr;
}

TVClass_DocumentItem* TVClass_DocumentsOfObject::FindFirstDokumentByName(const QString& AnName) const {
  const TVClass_DocumentItems* items = DocumentItems();
  for (qint32 i = 0; i < items->Count(); ++i) {
    TVClass_DocumentItem* item = items->Item(i);
    // For a PDF the text from the first bar on is ignored: "plan | 3" looks for "plan". Other
    // types compare the whole name.
    const QString search = item->IsPDF() ? AnName.section(u'|', 0, 0).trimmed() : AnName;
    if (SameText(item->ADC_NAME(), search)) return item;
  }
  return nullptr;
}

TNode* TVClass_DocumentsOfObject::FindDocumentNode(qint32 ADCID) const { return DocumentStructure()->FindDocument(ADCID); }

QString TVClass_DocumentsOfObject::GetFullDocumentPath(qint32 ADCID) const {
  TNode* node = FindDocumentNode(ADCID);
  if (!node) return QString();
  // The direct parent of a node is the collection holding it; the folder is one step further up.
  // The root node has no such folder and gives an empty path.
  auto* parent = node->ParentVardok ? dynamic_cast<TNode*>(node->ParentVardok->ParentVardok) : nullptr;
  return DocumentStructure()->GetFullFolderName(parent);
}

// Builds the beginning of a full path in the form GetFullFolderName returns, for example
// "\\Docs\".
QString TVClass_DocumentsOfObject::RootPrefix() const {
  QString root = DocumentStructure()->RootNode()->NodeName();
  if (!root.endsWith(u'\\')) root += u'\\';
  return QStringLiteral("\\\\") + root;
}

// The first segment is taken as the root and dropped without comparing it: "\\Docs\Maps\Old"
// creates or finds Maps\Old. A path with no further segment gives the root, so the result is
// usable as a parent either way.
TNode* TVClass_DocumentsOfObject::AddFullDocumentPath(const QString& DocumentPath) {
  const QString path = StripLeadingBackslashes(DocumentPath);
  const qsizetype p = path.indexOf(u'\\');
  const QString rest = p < 0 ? QString() : path.mid(p + 1);
  TNode* folder = nullptr;
  if (!rest.isEmpty()) folder = DocumentStructure()->AddPath(rest, AdcTet_Unknown, nullptr, AdcNode_User, QString());
  return folder ? folder : DocumentStructure()->RootNode();
}

bool TVClass_DocumentsOfObject::HasDocumentFullPath(const QString& AFullPathDocument) const {
  if (AFullPathDocument.isEmpty()) return false;
  return DocumentStructure()->GetFolderDocuments(RootPrefix() + StripLeadingBackslashes(AFullPathDocument),
                                                 nullptr, false);
}

// A document is the same when name, type and folder path agree, ignoring case. The path must end
// in a backslash, as GetFullDocumentPath returns it. Both output values are left alone when
// nothing matches.
bool TVClass_DocumentsOfObject::HasDocument(const QString& SourceADCPath, const TVClass_DocumentItem& SourceADCObject,
                                            qint32& DestinationADC_ID, bool& DocumentIsUpdated,
                                            bool AddRootPath) const {
  const QString path = AddRootPath ? RootPrefix() + StripLeadingBackslashes(SourceADCPath) : SourceADCPath;
  const TVClass_DocumentItems* items = DocumentItems();
  for (qint32 i = 0; i < items->Count(); ++i) {
    const TVClass_DocumentItem* item = items->Item(i);
    if (!SameText(item->ADC_NAME(), SourceADCObject.ADC_NAME()) ||
        !SameText(item->ADC_TYPE(), SourceADCObject.ADC_TYPE()) ||
        !SameText(GetFullDocumentPath(item->ADC_ID()), path))
      continue;
    DestinationADC_ID = item->ADC_ID();
    // True when the source is strictly newer; equal dates do not count as an update.
    DocumentIsUpdated = SourceADCObject.ADC_DATETIME() > item->ADC_DATETIME();
    return true;
  }
  return false;
}

qint32 TVClass_DocumentsOfObject::GetLOCID() const {
  bool ok = false;
  // The number is in the four characters after the first six: "ABCDEF0042" gives 42. Anything that
  // is no integer gives -1.
  const qint32 id = INVID.mid(6, 4).toInt(&ok);
  return ok ? id : -1;
}

// Both ids change together because FindADCObjects compares the pair.
void TVClass_DocumentsOfObject::ChangeADCLink(const QString& NewPrjID, qint32 NewLocID) {
  PRJID = NewPrjID;
  INVID = ChangeADCLinkINVID(INVID, NewPrjID, NewLocID);
}

void TVClass_DocumentsOfObject::DeleteADCObject(TVClass_DocumentItem* ADCObj) {
  if (!ADCObj) return;
  // The node goes first, as its search needs the id from the item, which is freed at the end.
  if (TNode* node = FindDocumentNode(ADCObj->ADC_ID()))
    if (auto* parent = dynamic_cast<TVClass_DocumentStructureNodes*>(node->ParentVardok))
      parent->FreeCollectionItem(node);
  DocumentItems()->FreeCollectionItem(ADCObj);
}

void TVClass_DocumentsOfObject::ApplyDefaultTree(const TADCAliasNames* AliasNames, const QStringList& DefaultTree) {
  TVClass_DocumentStructure* s = DocumentStructure();
  // Must be read before paths are added, since the first new folder would make the tree count as
  // filled.
  const bool emptyTree = s->RootNode()->ChildCount() == 0;
  struct TPath {
    QString Path, Physical;
  };
  QList<TPath> paths;
  // The first line stands for the root, which exists already, so the loop begins with the second.
  for (qsizetype i = 1; i < DefaultTree.size(); ++i) {
    qint32 parent = 0;
    QString name, physical;
    if (!ParseDefaultTreeLine(DefaultTree.at(i), parent, name, physical)) continue;
    QString path = name;
    // The walk up stops at an invalid line, at a parent outside the section and at a
    // line already visited, so that parent numbers forming a cycle cannot loop.
    QSet<qint32> visited{qint32(i + 1)};
    while (parent > 1) {
      if (parent > DefaultTree.size() || visited.contains(parent)) break;
      visited.insert(parent);
      qint32 next = 0;
      QString pname, ppath;
      if (!ParseDefaultTreeLine(DefaultTree.at(parent - 1), next, pname, ppath)) break;
      path = pname + u'\\' + path;
      parent = next;
    }
    if (!path.isEmpty()) paths.append({path, physical});
  }
  for (const TPath& p : paths) {
    // Folders with a physical path are added on each run because storing leaves them out. Plain
    // ones are added just to an empty tree, so folders the user removed do not come back while
    // others remain.
    if (!p.Physical.isEmpty() && !AllowEditAutoDocuments)
      s->AddPath(p.Path, LinkType, AliasNames, AdcNode_AutoLink, p.Physical);
    else if (emptyTree)
      s->AddPath(p.Path, LinkType, AliasNames, AdcNode_User, QString());
  }
}

// The default tree comes first so that file links can land in its folders. After the call the
// document nodes without an item are gone and the listed items have a node.
void TVClass_DocumentsOfObject::CheckDocumentStructure(const TADCAliasNames* AliasNames, const QStringList* DefaultTree) {
  if (DefaultTree && !DefaultTree->isEmpty()) ApplyDefaultTree(AliasNames, *DefaultTree);
  TVClass_DocumentStructure* s = DocumentStructure();
  // Dangling document nodes go.
  std::function<void(TNode*)> prune = [&](TNode* folder) {
    // Counts down because freeing a child moves the later ones up.
    for (qint32 i = folder->ChildCount() - 1; i >= 0; --i) {
      TNode* c = folder->Child(i);
      if (c->IsDocument() && !FindADCObjectByID(c->DocumentID()))
        folder->ChildNodes()->FreeCollectionItem(c);
      else if (c->IsFolder())
        prune(c);
    }
  };
  prune(s->RootNode());
  bool added = false;
  const TVClass_DocumentItems* items = DocumentItems();
  for (qint32 i = 0; i < items->Count(); ++i) {
    const TVClass_DocumentItem* item = items->Item(i);
    if (s->FindDocument(item->ADC_ID())) continue;
    TNode* folder = nullptr;
    if (item->IsLinkToFile()) {
      const QString file = item->ADC_FILE();
      const qsizetype p = std::max(file.lastIndexOf(u'\\'), file.lastIndexOf(u'/'));
      // The file's directory becomes a folder path. If it yields no folder, or the document is no
      // file link, the node goes below the root.
      if (p >= 0) folder = s->AddPath(file.left(p + 1), LinkType, AliasNames, AdcNode_User, QString());
    }
    s->AddDocument(folder ? folder : s->RootNode(), item->ADC_ID());
    added = true;
  }
  // Without new document nodes the present order is kept.
  if (added) s->SortStructure();
}

qint32 TVClass_DocumentsOfObject::GetRootImageIndex() const {
  const bool empty = DocumentItems()->Count() == 0;
  switch (LinkType) {
    case AdcTet_Database: return 25;
    case AdcTet_Project: return 99;
    case AdcTet_Location: return empty ? 232 : 231;
    case AdcTet_InvId: return empty ? 245 : 244;
    default: return 0;
  }
}

namespace {
// A local static is created on first use, so setting the access during program start does not
// depend on the order of static objects.
TDocumentTreeViewAccess& TreeViewAccess() {
  static TDocumentTreeViewAccess access;
  return access;
}

void AddTreeNodes(const TDocumentTreeViewAccess& AView, TVardokTreeView* ATree, QTreeWidgetItem* AParent,
                  const TVClass_DocumentStructureNode& ANode, bool AIsRoot) {
  QString text;
  if (ANode.IsFolder()) {
    text = ANode.NodeName();
  } else if (ANode.IsDocument()) {
    const TVClass_DocumentItem* item = ANode.DocumentItem();
    // A document node without an item is left out of the view together with anything below it.
    if (!item) return;
    text = item->ADC_NAME();
  }
  QTreeWidgetItem* node = AView.AddChild(ATree, AParent, text);
  // Hands over the address of the structure node itself. Once CheckDocumentStructure or
  // DeleteADCObject frees nodes, view entries made earlier must not be followed to them.
  AView.SetNodeData(node, const_cast<TVClass_DocumentStructureNode*>(&ANode));
  AView.SetImages(node, AIsRoot ? 157 : ANode.GetClassImageIndex());
  for (qint32 i = 0; i < ANode.ChildCount(); ++i) AddTreeNodes(AView, ATree, node, *ANode.Child(i), false);
}

// GenTree asks this before BeginUpdate, so an incomplete set of functions leaves the view
// untouched instead of half filled.
bool CompleteAccess(const TDocumentTreeViewAccess& A) {
  return A.BeginUpdate && A.EndUpdate && A.AddChild && A.SetNodeData && A.SetImages;
}
}  // namespace

const TDocumentTreeViewAccess& DocumentTreeViewAccess() { return TreeViewAccess(); }
void SetDocumentTreeViewAccess(TDocumentTreeViewAccess AAccess) { TreeViewAccess() = std::move(AAccess); }

void TVClass_DocumentsOfObject::GenTree(TVardokTreeView* TheTreeView, QTreeWidgetItem* ParentNode) const {
  const TVClass_DocumentStructureNode* root = DocumentStructure() ? DocumentStructure()->RootNode() : nullptr;
  const TDocumentTreeViewAccess& view = DocumentTreeViewAccess();
  if (!TheTreeView || !root || !CompleteAccess(view)) return;
  view.BeginUpdate(TheTreeView);
  AddTreeNodes(view, TheTreeView, ParentNode, *root, true);
  view.EndUpdate(TheTreeView);
}

void TVClass_DocumentsOfObject::SetRootImageIndex() {
  const TDocumentTreeViewAccess& view = DocumentTreeViewAccess();
  // Needs the image function alone, so this works even where GenTree would refuse an incomplete
  // access.
  if (!TreeNode || !view.SetImages) return;
  view.SetImages(static_cast<QTreeWidgetItem*>(TreeNode), GetRootImageIndex());
}

// ---- TVClass_DocumentsOfObjects -----------------------------------------------------------------

void TVClass_DocumentsOfObjects::InitProperties() {
  inherited::InitProperties();
  LoadClassCollection(TVClass_DocumentsOfObject::StaticClass());
}

void TVClass_DocumentsOfObjects::GetCollectionClassInfo(TCollectionOptions& CollectionOptions) const {
  inherited::GetCollectionClassInfo(CollectionOptions);
  CollectionOptions.CollectionClass = TVClass_DocumentsOfObject::StaticClass();
}

TVClass_DocumentsOfObject* TVClass_DocumentsOfObjects::Set(qint32 AIndex) const {
  return dynamic_cast<TVClass_DocumentsOfObject*>(CollectionItemClass(AIndex));
}

// Both ids must match exactly, including case, unlike the comparisons of names and paths.
TVClass_DocumentsOfObject* TVClass_DocumentsOfObjects::FindADCObjects(const QString& APRJID, const QString& AINVID) const {
  for (qint32 i = 0; i < Count(); ++i)
    if (Set(i)->PRJID == APRJID && Set(i)->INVID == AINVID) return Set(i);
  return nullptr;
}

TVClass_DocumentItem* TVClass_DocumentsOfObjects::FindADCObject(qint32 AADC_ID) const {
  for (qint32 i = 0; i < Count(); ++i)
    if (TVClass_DocumentItem* item = Set(i)->FindADCObjectByID(AADC_ID)) return item;
  return nullptr;
}

TVClass_DocumentsOfObject* TVClass_DocumentsOfObjects::AddDocumentsOfObject(const QString& APRJID, const QString& AINVID) {
  auto* set = AddClassToCollection<TVClass_DocumentsOfObject>();
  set->PRJID = APRJID;
  set->INVID = AINVID;
  return set;
}

// Null means that the pair is already present, not that adding failed.
TVClass_DocumentsOfObject* TVClass_DocumentsOfObjects::AddDistinctADCObjects(const QString& APRJID, const QString& AINVID) {
  return FindADCObjects(APRJID, AINVID) ? nullptr : AddDocumentsOfObject(APRJID, AINVID);
}

// Keeps a copy of loaded data in the item with the same id. Data already cached is not replaced,
// and an id found in no set is ignored.
void TVClass_DocumentsOfObjects::CacheADCData(const TVClass_DocumentItem& ADCObject) {
  if (!ADCObject.ADC_DATA) return;
  TVClass_DocumentItem* cached = FindADCObject(ADCObject.ADC_ID());
  if (cached && !cached->ADC_DATA) cached->CopyADC_DATA(ADCObject);
}

// The counterpart of CacheADCData: the item receives its own copy, so unloading one side leaves
// the other intact.
void TVClass_DocumentsOfObjects::FindCachedADCDATA(TVClass_DocumentItem& ADCObject) const {
  if (ADCObject.ADC_DATA) return;
  const TVClass_DocumentItem* cached = FindADCObject(ADCObject.ADC_ID());
  if (cached && cached->ADC_DATA) ADCObject.CopyADC_DATA(*cached);
}

TVClass_DocumentsOfObject* TVClass_DocumentsOfObjects::FindDestinationADCObjects(const QString& /*SPRJID*/,
                                                                                 const QString& SINVID,
                                                                                 const QString& DPRJID,
                                                                                 qint32 DLocID) const {
  // Rewrites the source link text for the destination first, because the sets are stored under the
  // rewritten pair.
  return FindADCObjects(DPRJID, ChangeADCLinkINVID(SINVID, DPRJID, DLocID));
}

// ---- Links and change information --------------------------------------------------------------

void TVClass_DocumentLink::InitProperties() {
  inherited::InitProperties();
  InitProperty<TV_PropertyInt32>(1);
  InitProperty<TV_PropertyString>(2);
  InitProperty<TV_PropertyString>(3);
  InitProperty<TV_PropertyString>(4);
  InitProperty<TV_PropertyByte>(5);
}

qint32 TVClass_DocumentLink::ObjectID() const {
  bool ok = false;
  const qint32 id = ADC_INVID().mid(6, 4).toInt(&ok);
  // Reads the same four characters as GetLOCID but reports an unreadable number as 0 instead of
  // -1.
  return ok ? id : 0;
}

QString TVClass_DocumentLink::INVType() const { return GetInvTypeFromId(ADC_INVID()); }

void TVClass_DocumentLinks::InitProperties() {
  inherited::InitProperties();
  LoadClassCollection(TVClass_DocumentLink::StaticClass());
}

void TVClass_DocumentLinks::GetCollectionClassInfo(TCollectionOptions& CollectionOptions) const {
  inherited::GetCollectionClassInfo(CollectionOptions);
  CollectionOptions.CollectionClass = TVClass_DocumentLink::StaticClass();
}

TVClass_DocumentLink* TVClass_DocumentLinks::Link(qint32 AIndex) const {
  return dynamic_cast<TVClass_DocumentLink*>(CollectionItemClass(AIndex));
}

TVClass_DocumentLink* TVClass_DocumentLinks::FindLink(qint32 AADC_ID) const {
  for (qint32 i = 0; i < Count(); ++i)
    if (Link(i)->ADC_ID() == AADC_ID) return Link(i);
  return nullptr;
}

void TVClass_DocumentLinksChangeInfo::InitProperties() {
  inherited::InitProperties();
  InitProperty<TV_PropertyString>(1);
  InitProperty<TV_PropertyString>(2);
  InitProperty<TV_PropertyString>(3);
  InitProperty<TV_PropertyInt32>(4);
  InitProperty<TV_PropertyInt32>(5);
  InitVardokClass<TVClass_StringList>(6);
}

TVClass_StringList* TVClass_DocumentLinksChangeInfo::ADCIDMap() const { return GetObjectAs<TVClass_StringList>(6); }

// Looks through lines of the form "old=new": with "12=57" the id 12 gives 57. The value -1 means
// no entry, and ChangeInternalDocumentLinks then keeps the old id.
qint32 TVClass_DocumentLinksChangeInfo::NewID(qint32 AOldID) const {
  const TVClass_StringList* map = ADCIDMap();
  const QString key = QString::number(AOldID);
  for (qint32 i = 0; i < map->StringCount(); ++i) {
    const QString line = map->GetString(i);
    if (line.section(u'=', 0, 0) == key) {
      bool ok = false;
      const qint32 id = line.section(u'=', 1).toInt(&ok);
      // A line whose new id is no integer is passed over, and a later line for the same key can
      // still answer.
      if (ok) return id;
    }
  }
  return -1;
}
