/*
 * Builds the documents branch of an object tree node and answers questions about the documents in
 * it. AddDocumentsNode fills one record per branch from the database, then mirrors its folder
 * structure as nested elements, each pointing to a structure node which the record owns. Names,
 * ids and method lists are read through that pointer, so an element is usable no longer than the
 * record. A refresh throws the branch away and builds it anew instead of patching it. Change
 * notices walk the tree from a given node and either update matching items in place or have the
 * affected nodes refresh.
 */
#include "objectmanager/nodes/om_document_nodes.h"

#include "core/codes.h"
#include "core/collections.h"
#include "framework/config/document_settings.h"
#include "core/messages.h"
#include <functional>
#include "data/databases/database.h"
#include "data/databases/document_item.h"
#include "data/databases/document_structure.h"
#include "model/database/database_settings.h"
#include "model/database/vdo_database.h"
#include "objectmanager/nodes/om_node_kinds.h"

VARDOK_IMPLEMENT_CLASS(TVOMDB_Documents, TVOM_Elementar, 1117)
VARDOK_IMPLEMENT_CLASS(TVOMDB_DocumentElement, TVOM_Elementar, 1118)

namespace {

// Null means no database or one without a VDO database. Callers test for it and then take the
// flags as off and skip the document type check.
const TVClass_DatabaseSettingsDocuments* DocumentSettingsOf(const TVClass_Database* ADatabase) {
  if (!ADatabase || !ADatabase->VDODatabase()) return nullptr;
  return ADatabase->VDODatabase()->DatabaseSettings()->DocumentSettings();
}

// The ids of the structure node's documents (and its sub-folders'), as the structure
// lists them; with AGraphicFilesOnly only "VGF" documents.
bool FolderIds(const TVClass_DocumentStructureNode* ANode, TIntegerList* AIDs, bool AGraphicFilesOnly) {
  // A missing node counts as a folder without documents, so callers may pass RootNode() unchecked.
  if (!ANode) return false;
  QStringList ids;
  const bool any = ANode->GetFolderDocumentsList(&ids, AGraphicFilesOnly);
  // AIDs may be null when just the yes or no answer is wanted, as in HoldsGraphicDocument. Ids are
  // appended to what the list already holds: with 7 in it and "12", "15" from the structure it
  // ends as 7, 12, 15.
  if (AIDs)
    for (const QString& id : ids) AIDs->Add(id.toInt());
  return any;
}

bool HoldsGraphicDocument(const TVClass_DocumentStructureNode* ANode) { return FolderIds(ANode, nullptr, true); }

// The document-node methods common to both kinds: manager, print, publication.
void AddDocumentManagementMethods(TVOM_Elementar& ANode, const TVClass_DocumentStructureNode* AFolder) {
  ANode.AddIconMethod(CWT_StartADCManager, 88, 2843);
  if (HoldsGraphicDocument(AFolder)) ANode.AddIconMethod(CWT_ADCPrintGraphics, 129, 4358);
  // The node decides this itself, because a hidden export method switches the entry off even when
  // graphic documents exist.
  if (ANode.Publication_CanSHPExport()) ANode.AddIconMethod(CWT_Publication, 150, 2277);
}

}  // namespace

// ---- TVOMDB_Documents -----------------------------------------------------------------------

void TVOMDB_Documents::CreateRuntimeData() {
  inherited::CreateRuntimeData();
  // release() gives up ownership and reset() takes it over in the same statement, so the record
  // ends up with this node as its one owner.
  ADCObjects.reset(static_cast<TVClass_DocumentsOfObject*>(TVClass_DocumentsOfObject::CreateRuntime().release()));
}

// The elements below point into the record, so their DocumentStructureNode must not be followed
// once it is gone.
void TVOMDB_Documents::FreeRuntimeData() {
  ADCObjects.reset();
  inherited::FreeRuntimeData();
}

QString TVOMDB_Documents::GetUserClassName() const { return GetMsgText(2857); }

QString TVOMDB_Documents::GetDetails() const {
  return QString::number(ADCObjects->DocumentItems()->Count()) + QLatin1Char(' ') + GetMsgText(4005);
}

void TVOMDB_Documents::GetMethodList() {
  // The base method empties the list, so it has to run before anything is added.
  inherited::GetMethodList();
  AddDocumentManagementMethods(*this, ADCObjects->DocumentStructure()->RootNode());
}

bool TVOMDB_Documents::Publication_CanSHPExport() {
  return !IsHiddenMethod(CWT_SHP_Export) && HoldsGraphicDocument(ADCObjects->DocumentStructure()->RootNode());
}

bool TVOMDB_Documents::GetADCIds(TIntegerList* AIDs, bool AGraphicFilesOnly) {
  return FolderIds(ADCObjects->DocumentStructure()->RootNode(), AIDs, AGraphicFilesOnly);
}

// ---- TVOMDB_DocumentElement -----------------------------------------------------------------

void TVOMDB_DocumentElement::CreateRuntimeData() {
  inherited::CreateRuntimeData();
  // Set before it is known whether a document offers a preview. A double click still starts
  // nothing if the method list lacks it, because StartPossibleAndNotActiveMethod looks there
  // first.
  DefaultMethod = CWT_ADCPreview;
}

QString TVOMDB_DocumentElement::GetUserClassName() const {
  if (IsDocumentFolder()) return DocumentStructureNode->NodeName();
  if (const TVClass_DocumentItem* item = GetADCObject()) return item->ADC_NAME();
  return QString();
}

qint32 TVOMDB_DocumentElement::GetImageIndex() const {
  return DocumentStructureNode ? DocumentStructureNode->GetClassImageIndex() : 0;
}

QString TVOMDB_DocumentElement::GetHint() const {
  const TVClass_DocumentItem* item = GetADCObject();
  return item ? item->GetDocumentTypeName() : QString();
}

// Requires an item as well as the document kind, so after a true answer DocumentItem() is not
// null; GetADCObject builds on this.
bool TVOMDB_DocumentElement::IsDocument() const {
  return DocumentStructureNode && DocumentStructureNode->IsDocument() && DocumentStructureNode->DocumentItem();
}

bool TVOMDB_DocumentElement::IsDocumentFolder() const {
  return DocumentStructureNode && DocumentStructureNode->IsFolder();
}

// 0 stands for no document, which is also the answer for a folder.
qint32 TVOMDB_DocumentElement::ADC_ID() const {
  const TVClass_DocumentItem* item = GetADCObject();
  return item ? item->ADC_ID() : 0;
}

TVClass_DocumentItem* TVOMDB_DocumentElement::GetADCObject() const {
  return IsDocument() ? DocumentStructureNode->DocumentItem() : nullptr;
}

// Goes up through the structure nodes rather than the tree nodes, to the record that holds them.
TVClass_DocumentsOfObject* TVOMDB_DocumentElement::GetADCObjects() const {
  return DocumentStructureNode
             ? static_cast<TVClass_DocumentsOfObject*>(
                   DocumentStructureNode->GetParentClass(TVClass_DocumentsOfObject::StaticClass()))
             : nullptr;
}

bool TVOMDB_DocumentElement::GetADCIds(TIntegerList* AIDs, bool AGraphicFilesOnly) {
  if (IsDocumentFolder()) return FolderIds(DocumentStructureNode, AIDs, AGraphicFilesOnly);
  // A single document tests its own type in upper case, so "vgf" and "VGF" are treated alike. When
  // the answer is false, AIDs is left as it came.
  const TVClass_DocumentItem* item = GetADCObject();
  if (!item) return false;
  if (AGraphicFilesOnly && !IsGraphicFileType(item->ADC_TYPE().toUpper())) return false;
  if (AIDs) AIDs->Add(item->ADC_ID());
  return true;
}

// Unloads first, then unprepares. A folder has no item and so nothing to close.
void TVOMDB_DocumentElement::CloseADCData() {
  if (TVClass_DocumentItem* item = GetADCObject()) {
    item->UnLoadData();
    item->UnPrepareData();
  }
}

bool TVOMDB_DocumentElement::IsReadOnly() const {
  // Without a structure node there is nothing to write to, so the element reports itself
  // read-only.
  return !DocumentStructureNode || DocumentStructureNode->IsReadOnly();
}

// Looks one level up at most. A document directly below the root has the documents node as its
// parent, so the cast fails and the result is null.
TVOMDB_DocumentElement* TVOMDB_DocumentElement::GetDocumentFolder() const {
  if (IsDocumentFolder()) return const_cast<TVOMDB_DocumentElement*>(this);
  auto* parent = dynamic_cast<TVOMDB_DocumentElement*>(ParentVardok);
  return parent && parent->IsDocumentFolder() ? parent : nullptr;
}

void TVOMDB_DocumentElement::GetMethodList() {
  inherited::GetMethodList();
  if (!DocumentStructureNode) return;
  // Besides adding entries this may change DefaultMethod. It also adds the print entry for a
  // graphic document, which is why the print entry further down is limited to folders.
  if (const TVClass_DocumentItem* item = GetADCObject()) CheckADCPreviewOrSpecialMethod(*item);
  AddIconMethod(CWT_StartADCManager, 88, 2843);
  if (IsDocumentFolder() && HoldsGraphicDocument(DocumentStructureNode))
    AddIconMethod(CWT_ADCPrintGraphics, 129, 4358);
  if (Publication_CanSHPExport()) AddIconMethod(CWT_Publication, 150, 2277);
}

bool TVOMDB_DocumentElement::Publication_CanSHPExport() {
  return !IsHiddenMethod(CWT_SHP_Export) && IsDocumentFolder() && HoldsGraphicDocument(DocumentStructureNode);
}

// Passes the request to the node that owns the whole branch. The owner can replace that branch,
// this element included, so nothing after the call may touch the object or its members.
void TVOMDB_DocumentElement::RefreshDocuments() {
  const TVClass_Database* db = GetDatabase();
  if (!db) return;
  auto* docs = static_cast<TVOMDB_Documents*>(GetParentClass(TVOMDB_Documents::StaticClass()));
  TVOM_Elementar* owner = docs ? docs->ParentKnoten() : nullptr;
  if (owner && db->DOCUMENTS_ShowDocumentsOnNode(owner->GetADCLinkObjType())) owner->RefreshDocuments();
}

// ---- The documents of a node (TVOM_Elementar) -------------------------------------------------

TVOMDB_Documents* TVOM_Elementar::AddDocumentsNode() {
  TVClass_Database* db = GetDatabase();
  if (!db) return nullptr;
  QString prjID, linkID;
  bool readOnly = false;
  TADC_TreeEntryType linkType = AdcTet_Unknown;
  // The link info says which project and object the documents belong to; a node that can't supply
  // it gets no branch.
  if (!GetADCLinkInfo(prjID, linkID, readOnly, linkType)) return nullptr;
  // Comes ahead of the read further down, which needs these tables.
  db->DOCUMENTS_CheckOrCreateDatabaseTables(tddl_CheckOrCreate);

  // From here on the node sits in the collection, so the exits inside the try block and its
  // handler have to free it again. It has no display node yet, so none has to be removed there.
  auto* docs = AddClassToCollection<TVOMDB_Documents>();
  const TVClass_DatabaseSettingsDocuments* settings = DocumentSettingsOf(db);
  try {
    TVClass_DocumentsOfObject& record = *docs->ADCObjects;
    record.PRJID = prjID;
    record.INVID = linkID;
    record.DocumentsReadOnly = readOnly;
    record.LinkType = linkType;
    // Without settings both flags are false: the folder structure is not marked read-only, and
    // editing of automatic documents is not allowed.
    record.FolderStructureReadOnly = settings && settings->FolderStructureReadOnly();
    record.AllowEditAutoDocuments = settings && settings->AllowEditAutoDocuments;
    record.DocOwner = this;
    db->DOCUMENTS_ReadDocumentsOfObject(record);
    if (ShowDocumentsNodeOnlyIfDocsExists() && record.DocumentItems()->Count() == 0) {
      FreeCollectionItem(docs);
      return nullptr;
    }
  } catch (...) {
    FreeCollectionItem(docs);
    throw;
  }

  const bool hideEmptyAutoFolders = settings && settings->VOMHideEmptyAutoFolders();
  TreeViewUI_BeginUpdate();
  // Parents are shown before their children, because add() hangs each element below a node that
  // must already have its display node.
  TreeViewUI_AddChildNode(docs, nullptr);
  // The root gets no node of its own; its children hang below the documents node.
  std::function<void(TVClass_DocumentStructureNode*, TVOM_Elementar*)> add =
      [&](TVClass_DocumentStructureNode* AParent, TVOM_Elementar* AUnder) {
        for (qint32 i = 0; i < AParent->ChildCount(); ++i) {
          TVClass_DocumentStructureNode* sn = AParent->Child(i);
          // Passing over an automatic folder drops its whole subtree, since the recursion is not
          // reached for it.
          if (hideEmptyAutoFolders && sn->IsFolder() && sn->AddDocumentToPhysicalFolderOnly() &&
              !sn->FolderContainsDocuments())
            continue;
          auto* element = AUnder->AddClassToCollection<TVOMDB_DocumentElement>();
          // Set before the display node is added, because name, image and hint are all read
          // through this pointer.
          element->DocumentStructureNode = sn;
          AUnder->TreeViewUI_AddChildNode(element, nullptr);
          add(sn, element);
        }
      };
  if (TVClass_DocumentStructureNode* root = docs->ADCObjects->DocumentStructure()->RootNode()) add(root, docs);
  TreeViewUI_EndUpdate();
  return docs;
}

TVOMDB_Documents* TVOM_Elementar::RefreshDocumentsNode() {
  if (auto* old = static_cast<TVOMDB_Documents*>(FindChildClass(TVOMDB_Documents::StaticClass()))) {
    // Called on the object itself, so it has to come before the object is freed.
    old->TreeViewUI_RemoveClass();
    FreeCollectionItem(old);
  }
  return AddDocumentsNode();
}

void TVOM_Elementar::RefreshDocuments() {
  const TVClass_Database* db = GetDatabase();
  // The database decides by link type whether this kind of node shows documents. If it doesn't, an
  // existing branch stays untouched.
  if (db && db->DOCUMENTS_ShowDocumentsOnNode(GetADCLinkObjType())) RefreshDocumentsNode();
}

// Counts what has been read into the branch, so false may also mean that the branch has not been
// built.
bool TVOM_Elementar::HasDocuments() const {
  const auto* docs = static_cast<TVOMDB_Documents*>(FindChildClass(TVOMDB_Documents::StaticClass()));
  return docs && docs->ADCObjects->DocumentItems()->Count() > 0;
}

// Depth first, the node itself before its children, and the first match wins. The search covers
// nodes that are already built and expands nothing.
TVOMDB_DocumentElement* TVOM_Elementar::FindDocument(qint32 AADCID) const {
  if (auto* element = dynamic_cast<const TVOMDB_DocumentElement*>(this); element && element->IsDocument() &&
                                                                          element->ADC_ID() == AADCID)
    return const_cast<TVOMDB_DocumentElement*>(element);
  for (qint32 i = 0; i < Count(); ++i)
    if (auto* child = dynamic_cast<TVOM_Elementar*>(CollectionItemClass(i)))
      if (TVOMDB_DocumentElement* found = child->FindDocument(AADCID)) return found;
  return nullptr;
}

void TVOM_Elementar::TrySelectDocEntry() {
  // Works from the documents node itself as well as from the node that owns it.
  TVOM_Elementar* start = dynamic_cast<TVOMDB_Documents*>(this);
  if (!start) start = static_cast<TVOMDB_Documents*>(FindChildClass(TVOMDB_Documents::StaticClass()));
  if (!start) return;
  // The finder id a desktop remembers between runs; the service remembers none.
  const QString remembered;
  std::function<void(TVOM_Elementar*)> walk = [&](TVOM_Elementar* ANode) {
    for (qint32 i = 0; i < ANode->Count(); ++i) {
      auto* child = dynamic_cast<TVOM_Elementar*>(ANode->CollectionItemClass(i));
      if (!child) continue;
      if (auto* element = dynamic_cast<TVOMDB_DocumentElement*>(child); element && element->DocumentStructureNode) {
        const auto* structure = static_cast<TVClass_DocumentStructure*>(
            element->DocumentStructureNode->GetParentClass(TVClass_DocumentStructure::StaticClass()));
        if (structure && (remembered.isEmpty() ||
                          structure->GetADCFinderID(element->DocumentStructureNode) == remembered)) {
          element->TreeViewUI_SelectNode();
          continue;
        }
      }
      walk(child);
    }
  };
  walk(start);
}

void TVOM_Elementar::ADCObjectOLEChange(const TVClass_DocumentItem& ADocument) {
  const TVClass_Database* db = GetDatabase();
  if (!db || !db->DOCUMENTS_CheckDocumentRefresh()) return;
  std::function<void(TVOM_Elementar*)> walk = [&](TVOM_Elementar* ANode) {
    for (qint32 i = 0; i < ANode->Count(); ++i) {
      auto* child = dynamic_cast<TVOM_Elementar*>(ANode->CollectionItemClass(i));
      if (!child) continue;
      // The id is compared together with the database name, because ids may repeat between
      // databases. The walk goes on after a match, so several nodes showing the same document are
      // all updated.
      if (TVClass_DocumentItem* item = child->IsDocument() ? child->GetADCObject() : nullptr;
          item && item->ADC_ID() == ADocument.ADC_ID() &&
          item->ADCLink_DatabaseName().compare(db->DatabaseName(), Qt::CaseInsensitive) == 0) {
        item->SetADC_DATETIME(ADocument.ADC_DATETIME());
        item->SetADC_SIZE(ADocument.ADC_SIZE());
        // Loaded content belongs to the old date and size, so it is dropped.
        item->UnLoadData();
      }
      walk(child);
    }
  };
  walk(this);
}

void TVOM_Elementar::ADCGeneralChange(const TVClass_DocumentsOfObject& ADocuments) {
  const TVClass_Database* db = GetDatabase();
  if (!db || !db->DOCUMENTS_CheckDocumentRefresh()) return;
  // Depth first from the node itself; object, measuring-point and documents nodes end
  // the descent.
  std::function<void(TVOM_Elementar*)> visit = [&](TVOM_Elementar* ANode) {
    if (dynamic_cast<TVOMDB_Documents*>(ANode)) return;
    if (auto* object = dynamic_cast<TVOMDB_Object*>(ANode)) {
      if (object->IsADCINVID(ADocuments.INVID)) object->RefreshDocuments();
      return;
    }
    if (dynamic_cast<TVOMDB_MesPoint*>(ANode)) {
      if (ANode->INV_ID() == ADocuments.INVID) ANode->RefreshDocuments();
      return;
    }
    // The word PROJECT is the same for all projects, so PRJID has to match too: a change with
    // PRJID "P1" passes over the node of "P2". The descent goes on in both cases.
    if (auto* project = dynamic_cast<TVOMDB_Project*>(ANode)) {
      if (ADocuments.INVID == QLatin1String("PROJECT") && ADocuments.PRJID == project->PRJ_ID())
        project->RefreshDocuments();
    } else if (dynamic_cast<TVOMDB_Database*>(ANode) && ADocuments.INVID == QLatin1String("DATABASE")) {
      ANode->RefreshDocuments();
    }
    // Refreshing changes the node's items: walk over a snapshot of them.
    QList<TVOM_Elementar*> children;
    // Collected after the refresh above, which may free the old documents node and add a new one;
    // a list made earlier could hold a pointer to the freed node.
    for (qint32 i = 0; i < ANode->Count(); ++i)
      if (auto* child = dynamic_cast<TVOM_Elementar*>(ANode->CollectionItemClass(i))) children << child;
    for (TVOM_Elementar* child : children) visit(child);
  };
  visit(this);
}

// The order matters: each successful add overwrites DefaultMethod, so the last one decides what a
// double click starts. With both methods available, a writable RTF document gets the preview first
// and ends with CWT_ADCStartMethod, while a read-only one keeps the preview.
void TVOM_Elementar::CheckADCPreviewOrSpecialMethod(const TVClass_DocumentItem& ADocument) {
  const QString type = ADocument.ADC_TYPE().toUpper();
  const bool graphic = IsGraphicFileType(type);
  if (type == QLatin1String("NULL") || type == QLatin1String("ADCL")) {
    DefaultMethod = CWT_StartADCManager;
  } else if (!ADocument.IsPDF() && !ADocument.IsVOREMap() && type != QLatin1String("SHP") &&
             type != QLatin1String("ECW") && !ADocument.IsVideo()) {
    if (AddIconMethod(CWT_ADCPreview, 19, 2280)) DefaultMethod = CWT_ADCPreview;
  }
  if (graphic && !IsHiddenMethod(CWT_ADCPrintGraphics)) AddIconMethod(CWT_ADCPrintGraphics, 129, 4358);

  const bool writable = !ADocument.IsReadOnly();
  TVClass_Database* db = GetDatabase();
  // A start method for writable documents (some kinds also read-only), unless the
  // document type is registered as not editable.
  auto addStart = [&](bool AReadOnlyToo, qint32 AImage, qint32 APopupImage, qint32 AMessage) {
    if (!db || (!writable && !AReadOnlyToo)) return;
    // A type without a registration, or a database without settings, blocks nothing; a
    // registration that forbids editing does.
    if (const TVClass_DatabaseSettingsDocuments* settings = DocumentSettingsOf(db))
      if (const IVardokDatabaseSettingsDocType* docType = settings->GetDocTypeIntf(ADocument.ADC_TYPE()))
        if (!docType->GetAllowEdit()) return;
    // The default changes only when the method was really added. AddIconMethod takes the message
    // before the popup image, the reverse of this lambda's parameters.
    if (AddIconMethod(CWT_ADCStartMethod, AImage, AMessage, APopupImage)) DefaultMethod = CWT_ADCStartMethod;
  };
  if (graphic && !IsHiddenMethod(CWT_GrfMain)) addStart(false, 26, 59, 2315);
  if (ADocument.IsRTF()) addStart(false, 107, 14, 3302);
  // Offered for read-only documents as well, unlike RTF above.
  if (ADocument.IsPDF()) addStart(true, 91, 266, 2890);
  if (ADocument.IsADCL()) addStart(true, 22, 106, 2890);
  if (ADocument.IsVOREMap() && MethodRegistry().NoActiveMethodWindow()) addStart(false, 55, 190, 4846);
}

bool TVOM_Elementar::ADCCanOpenInDocumentMethod(qint32 AMethodIdent, TVClass_DocumentItem*& ADocument,
                                                TVClass_Database*& ADatabase) const {
  // Both outputs are set before the checks, so the caller sees what was found even when the answer
  // is false.
  ADocument = GetADCObject();
  ADatabase = GetDatabase();
  if (!ADocument || !ADatabase) return false;
  const QString type = ADocument->ADC_TYPE().toUpper();
  // The low byte alone selects the case, the same part that StartPossibleAndNotActiveMethod posts:
  // 0x0134 and 0x34 are treated alike.
  switch (AMethodIdent & 0xFF) {
    case CWT_GrfMain: return type == QLatin1String("VLO") || type == QLatin1String("VGF") || type == QLatin1String("VLL");
    case CWT_ADCRTF: return ADocument->IsRTF();
    case CWT_FuncADCShowPDF: return ADocument->IsPDF();
    case CWT_FuncADCShowADCL: return ADocument->IsADCL();
    // This case and the next exclude each other: one wants no active method window, the other
    // needs one.
    case CWT_VORE: return ADocument->IsVOREMap() && !MethodRegistry().HasActiveMethodWindow();
    case CWT_RebuildVORE: return ADocument->IsVOREMap() && MethodRegistry().HasActiveMethodWindow();
    default: return true;
  }
}
