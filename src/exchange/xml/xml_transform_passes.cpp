// The two passes that rewrite a per-object copy of a template into the object's XML
// tree, the preparation of a template, and the removal of nodes.

#include <new>

#include "core/messages.h"
#include "core/vardok_error.h"
#include "data/databases/database.h"
#include "exchange/xml/xml_template.h"
#include "model/objecttypes/object_type_definitions.h"
#include "model/tables/record.h"
#include "model/tables/table.h"
#include "model/tables/table_data.h"
#include "model/tables/table_description.h"
#include "model/tables/table_structure.h"

namespace {

// The kinds the value pass handles: whether they continue with sub-nodes and
// attributes (full) or with the attributes alone.
struct TValuePassRow {
  TTransformItemType Kind;
  bool Full;
};
// Two kinds have no row. Transform_Nothing is handled before the lookup in TransformSelf, and
// Transform_Table belongs to the structure pass, so the value pass leaves such a node, its
// sub-nodes and its attributes as they stand.
const TValuePassRow kValuePass[] = {
    {Transform_Simple, true},          {Transform_SingleLayerQuery, true}, {Transform_Macro, true},
    {Transform_LithoSEP3, false},      {Transform_LayerGenerator, false},  {Transform_Coord, true},
    {Transform_LithoSachsen, false},   {Transform_SubLayer, false},        {Transform_ColorSEP3, true},
    {Transform_GeneseSEP3, true},      {Transform_PiezoGenerator, true},   {Transform_Piezo, true},
    {Transform_WKTCoords, true},       {Transform_TreeMatch, true},
};

const TValuePassRow* ValuePassRow(TTransformItemType AKind) {
  for (const TValuePassRow& row : kValuePass)
    if (row.Kind == AKind) return &row;
  return nullptr;
}

QString ErrorText(const std::exception& e) { return ErrorMessage(e); }

// The table type of a core structure of the database's object types, or -1.
qint32 CoreStructureTableType(TVClass_Database* ADatabase, const QString& ADescriptor) {
  if (!ADatabase || !ADatabase->ObjectTypeDefinitions() || ADescriptor.isEmpty()) return -1;
  // The cast gives null both for a missing structure and for a core structure of another class, so
  // either case ends in -1.
  auto* s = dynamic_cast<TVClass_TableStructure*>(ADatabase->ObjectTypeDefinitions()->FindDefinitionsCoreStructure(ADescriptor));
  return s ? s->Description()->Tab_Type() : -1;
}

// Collects what one item will need at run time: the tables it reads are registered with the
// document, and code lists are filled from the database. ARaise is handed on to the list and
// dictionary checks. Kinds without a case register nothing here.
void PrepareTransformItem(TVClass_XML_Document* ADocument, TVClass_XML_TransformItem* AItem, bool ARaise) {
  if (!AItem) return;
  switch (AItem->GetTransformType()) {
    case Transform_Simple: {
      TVClass_XML_TransformItem_Simple* s = AItem->XML_TransformItem_Simple();
      // With an internal list the codes already sit in the item's own settings, so the database is
      // read just for the linked kind.
      if (s->GetUseLinkedDBTable()) s->InitRuntimeTransformNodes(ARaise);
      ADocument->RegisterNeededTableType(CoreStructureTableType(ADocument->FDatabase, s->SourceTable()));
      break;
    }
    case Transform_Table: {
      TVClass_XML_TransformItem_Table* t = AItem->XML_TransformItem_Table();
      // External tables are registered by name, since they have no core structure from which a
      // table type could be derived.
      if (t->SourceTableType() == stt_ExternalTable)
        ADocument->RegisterNeededExternalTable(t->SourceTable());
      else
        ADocument->RegisterNeededTableType(CoreStructureTableType(ADocument->FDatabase, t->SourceTable()));
      break;
    }
    case Transform_Macro:
      ADocument->RegisterMacroTables(AItem->XML_TransformItem_Macro()->MacroText());
      // The condition is scanned as well as the text, because it can refer to a table that the
      // text does not mention.
      ADocument->RegisterMacroTables(AItem->XML_TransformItem_Macro()->MacroCondition());
      break;
    case Transform_WKTCoords:
      ADocument->RegisterMacroTables(AItem->XML_TransformItem_WKTCoords()->MacroText());
      break;
    case Transform_LayerGenerator:
      for (qint32 type : {19, 2}) ADocument->RegisterNeededTableType(type);
      break;
    case Transform_PiezoGenerator:
      for (qint32 type : {3, 4, 5, 6}) ADocument->RegisterNeededTableType(type);
      break;
    case Transform_Coord:
      AItem->XML_TransformItem_Coord()->InitRuntimeTransformNodes(ARaise);
      break;
    case Transform_ColorSEP3:
      AItem->XML_TransformItem_ColorSEP3()->InitRuntimeTransformNodes(ARaise);
      break;
    case Transform_GeneseSEP3:
      AItem->XML_TransformItem_GeneseSEP3()->InitRuntimeTransformNodes(ARaise);
      break;
    case Transform_TreeMatch:
      AItem->XML_TransformItem_TreeMatch()->PrepareTransformItem(ARaise);
      break;
    default:
      break;
  }
}

// The sub-nodes as they stand now: a pass visits exactly these, whatever the visits
// add to or take out of the list.
std::vector<TVClass_XML_Node*> SubNodeSnapshot(const TVClass_XML_Nodes* ANodes) {
  // The raw pointers remain usable when a visit removes a node: RemoveFromParent passes the node
  // to the document's free list, so its FWasDeleted flag can still be read afterwards.
  std::vector<TVClass_XML_Node*> nodes;
  for (qint32 i = 0; i < ANodes->Count(); ++i) nodes.push_back(ANodes->Node(i));
  return nodes;
}

}  // namespace

// Prepares the node's own item, then its attributes, then the sub-nodes by recursion. Without a
// document, a database or object type definitions the whole subtree is skipped without an error.
void TVClass_XML_Node::PrepareTransformItems(bool DoRaiseExceptions) {
  TVClass_XML_Document* document = Document();
  if (!document || !document->FDatabase || !document->FDatabase->ObjectTypeDefinitions()) return;
  PrepareTransformItem(document, XML_TransformItem(), DoRaiseExceptions);
  for (qint32 i = 0; i < XML_Attributes()->Count(); ++i)
    PrepareTransformItem(document, XML_Attributes()->Attribute(i)->TransformItem(), DoRaiseExceptions);
  for (qint32 i = 0; i < XML_Nodes()->Count(); ++i) XML_Nodes()->Node(i)->PrepareTransformItems(DoRaiseExceptions);
}

// Works on the attributes' items throughout the subtree; the nodes' own items are not touched
// here.
void TVClass_XML_Node::OptimizeMemory() {
  for (qint32 i = 0; i < XML_Attributes()->Count(); ++i) XML_Attributes()->Attribute(i)->TransformItem()->OptimizeMemory();
  for (qint32 i = 0; i < XML_Nodes()->Count(); ++i) XML_Nodes()->Node(i)->OptimizeMemory();
}

// ---- Structure pass --------------------------------------------------------------

bool TVClass_XML_Node::TransformStructure(const TCallParam& ACallParam) {
  // The result is true when the node was a table node and has been expanded. In that case its
  // sub-nodes were dealt with by the expansion and are not visited again here.
  if (!GetLocObj()) return false;
  try {
    if (TransformType() == Transform_Table && TransformTable(ACallParam)) return true;
    TransformSubStructures(ACallParam);
  } catch (const std::exception& e) {
    // An exception ends the work on this node but not the pass: the message becomes the node's
    // text and the siblings still get their turn. Text that is already there is kept in preference
    // to the message.
    if (NodeText().isEmpty())
      SetNodeText(QStringLiteral("Error while transforming (") + TagName() + QStringLiteral(") structure. (") +
                  ErrorText(e) + u')');
  }
  return false;
}

void TVClass_XML_Node::TransformSubStructures(const TCallParam& ACallParam) {
  // Every sub-node of the template is expanded once, also when an earlier sibling
  // removed itself or was replaced by its copies.
  for (TVClass_XML_Node* node : SubNodeSnapshot(XML_Nodes()))
    if (!node->FWasDeleted) node->TransformStructure(ACallParam);
}

// Expands a table node by the records of its source table, filling the copies at once, record by
// record. False means that nothing was expanded, and TransformStructure then goes on to the
// sub-nodes.
bool TVClass_XML_Node::TransformTable(const TCallParam& ACallParam) {
  TVClass_VardokObject* object = GetLocObj();
  TVClass_XML_TransformItem_Table* settings = XML_TransformItem()->XML_TransformItem_Table();
  TVClass_Table* table = object ? object->TABLES_FindTable(settings->SourceTable()) : nullptr;
  if (!table) {
    if (settings->CheckRecordCount()) RemoveFromParent();
    return false;
  }
  // This runs on the object's table before any copy is taken, so a selection below starts from the
  // state this call leaves behind.
  if (table->GetTableData()) table->GetTableData()->RecordIDs_ToValues(1);
  std::unique_ptr<TV_Vardok> reduced;
  TVClass_Table* source = table;
  if (!settings->RecordCondition().isEmpty()) {
    // The selection is made on a copy, so the exported object's table keeps all its records. The
    // copy lives until this method returns, and the record pointers given to the nodes must not be
    // kept beyond that. The two characters passed along are the wildcards of the condition.
    reduced = table->CreateCopy();
    source = static_cast<TVClass_Table*>(reduced.get());
    source->MakeSelection(settings->RecordCondition(), u'%', u'_');
  }
  if (source->GetRecordCount() == 0) return false;
  if (settings->GeneratorType() == gt_multiplyMyself)
    MultiplyMyself(ACallParam, source, true);
  else
    MultiplySubNodes(ACallParam, source);
  return true;
}

std::unique_ptr<TVClass_XML_Node> TVClass_XML_Node::MakeTemplateCopy() const {
  // The pattern must be independent of this node, which is about to leave the tree or be filled
  // with values.
  std::unique_ptr<TVClass_XML_Node> copy(static_cast<TVClass_XML_Node*>(CreateCopy().release()));
  // With the kind Transform_Nothing, TransformSelf goes straight to the sub-nodes and attributes
  // of a copy. If it remained a table node, the value pass would skip it and its contents would
  // stay unfilled.
  copy->XML_TransformItem()->SetTransformType(Transform_Nothing);
  // Called after the kind is changed, so that whatever it sets up is based on the new kind and not
  // on the table kind.
  copy->AfterInitProperties();
  return copy;
}

// Inserts a copy among this node's siblings. A negative index, or one at or past the end, appends.
// A node without a parent has no siblings, so the result is null.
TVClass_XML_Node* TVClass_XML_Node::AddCopyToParent(const TVClass_XML_Node* ATemplate, qint32 AIndex) {
  TVClass_XML_Node* parent = ParentNode();
  if (!parent) return nullptr;
  TVClass_XML_Nodes* nodes = parent->XML_Nodes();
  TV_Vardok* copy = AIndex < 0 || AIndex >= nodes->Count() ? nodes->AddClassCopyToCollection(ATemplate)
                                                          : nodes->InsertClassCopyToCollection(AIndex, ATemplate);
  return static_cast<TVClass_XML_Node*>(copy);
}

// Puts one filled copy per record at this node's place. If ARemoveNode is false the node stays in
// the list, behind its copies.
void TVClass_XML_Node::MultiplyMyself(const TCallParam& ACallParam, TVClass_Table* ATable, bool ARemoveNode) {
  TVClass_XML_Node* parent = ParentNode();
  TVClass_XML_Document* document = Document();
  if (!ATable || ATable->GetRecordCount() == 0 || !parent || !document) return;
  const std::unique_ptr<TVClass_XML_Node> pattern = MakeTemplateCopy();
  // The index has to be read before the removal, after which the node is no longer found in the
  // list. Parent and document are fetched beforehand for the same reason. A node that was not in
  // the list gets its copies at the end.
  qint32 position = parent->XML_Nodes()->IndexOf(this);
  if (ARemoveNode) RemoveFromParent();
  if (position < 0) position = parent->XML_Nodes()->Count();
  const qint32 count = ATable->GetRecordCount();
  // From the last record to the first, each inserted at the node's place: the copies
  // stand there in record order.
  for (qint32 r = count - 1; r >= 0; --r) {
    TVClass_XML_Node* copy = nullptr;
    try {
      copy = static_cast<TVClass_XML_Node*>(parent->XML_Nodes()->InsertClassCopyToCollection(
          std::min(position, parent->XML_Nodes()->Count()), pattern.get()));
    } catch (const std::bad_alloc&) {
      parent->XML_Nodes()->FreeAll();
      document->AddExportError(eet_MemoryFail, parent->TagName(), GetMsgTextFmt(8436, {r, count}));
      return;
    }
    // The copy's own record replaces the caller's, while the other parameters pass through.
    // TransformSelf catches standard exceptions itself, so a record that fails marks its own copy
    // and the loop continues. The copy is also flagged as transformed, and the later value pass
    // returns from it at once.
    copy->TransformSelf({ATable->GetRecord(r), ACallParam.CalcVars, ACallParam.MasterTab});
  }
}

// Keeps this node and repeats its OneToMany sub-nodes instead; the other sub-nodes are passed
// over. The caller guarantees at least one record, since record 0 is read without a check.
void TVClass_XML_Node::MultiplySubNodes(const TCallParam& ACallParam, TVClass_Table* ATable) {
  const qint32 count = ATable->GetRecordCount();
  for (TVClass_XML_Node* node : SubNodeSnapshot(XML_Nodes())) {
    if (node->GetRelationType() != OneToMany) continue;
    // The copy is taken before the original is filled with record 0; otherwise the later records
    // would start from its finished text.
    const std::unique_ptr<TV_Vardok> pattern = node->CreateCopy();
    node->TransformSelf({ATable->GetRecord(0), ACallParam.CalcVars, ACallParam.MasterTab});
    // The copies of one sub-node follow it in record order, before the next sub-node.
    qint32 position = XML_Nodes()->IndexOf(node);
    for (qint32 r = 1; r < count; ++r) {
      auto* copy = static_cast<TVClass_XML_Node*>(XML_Nodes()->InsertClassCopyToCollection(
          position < 0 ? XML_Nodes()->Count() : ++position, pattern.get()));
      copy->TransformSelf({ATable->GetRecord(r), ACallParam.CalcVars, ACallParam.MasterTab});
    }
  }
}

// ---- Value pass ------------------------------------------------------------------

void TVClass_XML_Node::TransformSelf(const TCallParam& ACallParam) {
  // Nodes filled during the structure pass are met again by the value pass, and this keeps them
  // from being evaluated a second time with another record.
  if (FWasTransformed) return;
  try {
    const TTransformItemType kind = TransformType();
    if (kind == Transform_Nothing) {
      TransformSubNodes(ACallParam);
      TransformAttributes(ACallParam);
    } else if (const TValuePassRow* row = ValuePassRow(kind)) {
      // A value kind returns its text through the function, whereas a procedure changes the node
      // or its surroundings itself.
      if (FMyTransFormFunc)
        SetNodeText(FMyTransFormFunc(ACallParam));
      else if (FMyTransformProc)
        (this->*FMyTransformProc)(ACallParam);
      // A procedure may have removed this node; its contents are then no longer part of the output
      // and need no values.
      if (!FWasDeleted) {
        if (row->Full) TransformSubNodes(ACallParam);
        TransformAttributes(ACallParam);
      }
    }
    // Not reached after an exception, so a node that failed is tried again if it is visited once
    // more.
    FWasTransformed = true;
  } catch (const std::exception& e) {
    if (NodeText().isEmpty()) SetNodeText(QStringLiteral("invalid inputdata: (") + ErrorText(e) + QStringLiteral(") "));
  }
}

// Walks the live list, unlike the structure pass, so nodes added behind the current position are
// visited too. When a node removes itself, its successor moves into the same position: if B of A,
// B, C goes, C is at 1, and advancing would miss it.
void TVClass_XML_Node::TransformSubNodes(const TCallParam& ACallParam) {
  qint32 position = 0;
  while (position < XML_Nodes()->Count()) {
    TVClass_XML_Node* node = XML_Nodes()->Node(position);
    node->TransformSelf(ACallParam);
    if (!node->FWasDeleted) ++position;
  }
}

void TVClass_XML_Node::TransformAttributes(const TCallParam& ACallParam) {
  if (FAttributesFinished) return;
  TVClass_XML_Attributes* attributes = XML_Attributes();
  for (qint32 i = 0; i < attributes->Count(); ++i) {
    TVClass_XML_Attribute* a = attributes->Attribute(i);
    TVClass_XML_TransformItem* item = a->TransformItem();
    QString value;
    switch (item->GetTransformType()) {
      case Transform_Simple: value = item->DoTransform_Simple(ACallParam); break;
      case Transform_Macro: value = item->DoTransform_Macro(ACallParam); break;
      case Transform_Coord: value = item->XML_TransformItem_Coord()->DoTransform_Coord(ACallParam); break;
      default: break;
    }
    // An empty value leaves the content from the template in place, which therefore serves as a
    // default.
    if (!value.isEmpty()) a->SetContent(value);
  }
  // Attributes still without content are dropped from the output. Going backwards keeps the
  // remaining indexes valid while entries are freed.
  for (qint32 i = attributes->Count() - 1; i >= 0; --i)
    if (attributes->Attribute(i)->Content().isEmpty()) attributes->AtFree(i);
  FAttributesFinished = true;
}

// Takes the node out of the tree without destroying it, because the node's own methods may still
// be running and callers read FWasDeleted afterwards. A node no longer in its parent's list is
// just flagged, which keeps it from entering the free list twice.
bool TVClass_XML_Node::RemoveFromParent() {
  TVClass_XML_Node* parent = ParentNode();
  TVClass_XML_Document* document = Document();
  if (!parent || !document) return false;
  const qint32 index = parent->XML_Nodes()->IndexOf(this);
  if (index >= 0) {
    parent->XML_Nodes()->AtDelete(index);
    document->AddNodeToFreeList(this);
  }
  FWasDeleted = true;
  return true;
}
