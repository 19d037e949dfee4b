/*
 * Holds a template tree of element descriptions and turns a copy of it into one object's XML.
 * PrepareDocument first collects the table types and external tables the tree needs, and
 * AssignRuntime hands that result to the copy. RunTransformation then sets the date variables,
 * loads the external tables and sends the root node through a structure pass and a value pass. The
 * finished tree goes out through TVStoreXML (DOM) or SaveToOrderedXML (stream), which both leave
 * out nodes with no text, attributes or sub-nodes. Problems gather in the document's error list,
 * which CreateSummaryErrorReport turns into text.
 */
#include "exchange/xml/xml_template.h"

#include <QDomDocument>
#include <QDomElement>
#include <QFileInfo>
#include <QXmlStreamWriter>

#include "core/ags_lines.h"
#include "core/file_dialogs.h"
#include "core/messages.h"
#include "core/text_macros.h"
#include "core/vardok_error.h"
#include "data/databases/database.h"
#include "model/links/calculated_loc_type_vars.h"
#include "model/database/vdo_database.h"
#include "model/tables/field_def.h"
#include "model/tables/field_defs.h"
#include "framework/persistent/tv_property.h"
#include "framework/persistent/valid_info.h"
#include "model/objecttypes/object_type_definitions.h"
#include "model/tables/table_description.h"
#include "model/tables/table_structure.h"

// The number before each property is the index that InitProperties and the accessors in the header
// use, so the three places must change together. Index 0 stands with the item class of a
// collection, the same class that GetCollectionClassInfo names.
VARDOK_IMPLEMENT_CLASS(TVClass_XML_ExportError, TV_Vardok, 1034, {1, "ErrorType", "TV_PropertyByte"},
                       {2, "NodeName", "TV_PropertyString"}, {3, "Description", "TV_PropertyString"})
VARDOK_IMPLEMENT_CLASS(TVClass_XML_ExportErrorList, TV_Vardok, 1035, {0, "Items", "TVClass_XML_ExportError"})
VARDOK_IMPLEMENT_CLASS(TVClass_XML_Attribute, TV_Vardok, 673, {1, "Name", "TV_PropertyString"},
                       {2, "Content", "TV_PropertyString"}, {3, "TransformItem", "TVClass_XML_TransformItem"})
VARDOK_IMPLEMENT_CLASS(TVClass_XML_Attributes, TV_Vardok, 674, {0, "Items", "TVClass_XML_Attribute"})
VARDOK_IMPLEMENT_CLASS(TVClass_XML_Nodes, TV_Vardok, 676, {0, "Items", "TVClass_XML_Node"})
VARDOK_IMPLEMENT_CLASS(TVClass_XML_Node, TV_Vardok, 675, {1, "TagName", "TV_PropertyString"},
                       {2, "NodeText", "TV_PropertyString"}, {3, "XML_Attributes", "TVClass_XML_Attributes"},
                       {4, "XML_Nodes", "TVClass_XML_Nodes"}, {5, "XML_TransformItem", "TVClass_XML_TransformItem"})
VARDOK_IMPLEMENT_CLASS(TVClass_XML_Document, TV_Vardok, 677, {1, "RootNode", "TVClass_XML_Node"},
                       {2, "DisplayName", "TV_PropertyString"}, {3, "OTDescriptor", "TV_PropertyString"},
                       {4, "Description", "TV_PropertyString"}, {5, "KeyListConfig", "TVClass_XML_KeyListConfig"},
                       {7, "PostProcXSLT", "TV_PropertyString"}, {8, "DefaultFileExtension", "TV_PropertyString"},
                       {9, "WriteBOM", "TV_PropertyByte"})
VARDOK_IMPLEMENT_CLASS(TVClass_XML_Documents, TV_Vardok, 656, {0, "Items", "TVClass_XML_Document"})
VARDOK_IMPLEMENT_CLASS(TVClass_XML_TemplateConfig, TV_Vardok, 657, {1, "XML_Documents", "TVClass_XML_Documents"})

// ---- Export errors ---------------------------------------------------------------

void TVClass_XML_ExportError::InitProperties() {
  inherited::InitProperties();
  // The default is set only when InitProperty returns true; otherwise the value already held stays
  // untouched. The other classes here set their defaults by the same pattern.
  if (InitProperty<TV_PropertyByte>(1)) SetErrorType(eet_unknown);
  InitProperty<TV_PropertyString>(2);
  InitProperty<TV_PropertyString>(3);
}

void TVClass_XML_ExportErrorList::InitProperties() {
  inherited::InitProperties();
  LoadClassCollection(TVClass_XML_ExportError::StaticClass());
}

void TVClass_XML_ExportErrorList::GetCollectionClassInfo(TCollectionOptions& CollectionOptions) const {
  inherited::GetCollectionClassInfo(CollectionOptions);
  CollectionOptions.CollectionClass = TVClass_XML_ExportError::StaticClass();
  CollectionOptions.MinItemCount = 0;
}

TVClass_XML_ExportError* TVClass_XML_ExportErrorList::Error(qint32 Index) const {
  // The checked cast yields null for an item of another class, so callers that cannot rule this
  // out have to test the result.
  return dynamic_cast<TVClass_XML_ExportError*>(CollectionItemClass(Index));
}

// ---- Attributes ------------------------------------------------------------------

void TVClass_XML_Attribute::InitProperties() {
  inherited::InitProperties();
  InitProperty<TV_PropertyString>(1);
  InitProperty<TV_PropertyString>(2);
  InitVardokClass<TVClass_XML_TransformItem>(3, 1);
}

void TVClass_XML_Attributes::InitProperties() {
  inherited::InitProperties();
  LoadClassCollection(TVClass_XML_Attribute::StaticClass());
}

void TVClass_XML_Attributes::GetCollectionClassInfo(TCollectionOptions& CollectionOptions) const {
  inherited::GetCollectionClassInfo(CollectionOptions);
  CollectionOptions.CollectionClass = TVClass_XML_Attribute::StaticClass();
  CollectionOptions.MinItemCount = 0;
}

QString TVClass_XML_Attributes::GetUserClassName() const { return GetMsgText(2751); }

TVClass_XML_Attribute* TVClass_XML_Attributes::Attribute(qint32 Index) const {
  return dynamic_cast<TVClass_XML_Attribute*>(CollectionItemClass(Index));
}

// ---- Nodes: model ----------------------------------------------------------------

void TVClass_XML_Nodes::InitProperties() {
  inherited::InitProperties();
  LoadClassCollection(TVClass_XML_Node::StaticClass());
}

void TVClass_XML_Nodes::GetCollectionClassInfo(TCollectionOptions& CollectionOptions) const {
  inherited::GetCollectionClassInfo(CollectionOptions);
  CollectionOptions.CollectionClass = TVClass_XML_Node::StaticClass();
  CollectionOptions.MinItemCount = 0;
}

TVClass_XML_Node* TVClass_XML_Nodes::Node(qint32 Index) const {
  return dynamic_cast<TVClass_XML_Node*>(CollectionItemClass(Index));
}

void TVClass_XML_Node::InitProperties() {
  inherited::InitProperties();
  if (InitProperty<TV_PropertyString>(1)) SetTagName(GetMsgText(1042));
  InitProperty<TV_PropertyString>(2);
  InitVardokClass<TVClass_XML_Attributes>(3, 2);
  InitVardokClass<TVClass_XML_Nodes>(4, 3);
  InitVardokClass<TVClass_XML_TransformItem>(5, 1);
}

// The marks of a run start cleared on each new node, so a copy made for one object does not begin
// as already transformed or deleted.
void TVClass_XML_Node::CreateRuntimeData() {
  inherited::CreateRuntimeData();
  FAttributesFinished = false;
  FWasTransformed = false;
  FWasDeleted = false;
}

// Binds the node to its work according to the kind of its transform item. Generator kinds get a
// member procedure that rewrites the tree; the remaining kinds get the item's value function. At
// most one of the two is set: a Transform_Piezo node has DoPiezo and an empty function. The choice
// is made here, so a kind changed later does not alter the binding by itself.
void TVClass_XML_Node::AfterInitProperties() {
  inherited::AfterInitProperties();
  // Both are cleared before the early return, so a node without a transform item keeps no earlier
  // binding.
  FMyTransformProc = nullptr;
  FMyTransFormFunc = {};
  TVClass_XML_TransformItem* item = XML_TransformItem();
  if (!item) return;
  switch (item->GetTransformType()) {
    case Transform_LithoSEP3: FMyTransformProc = &TVClass_XML_Node::DoLithoSEP3; break;
    case Transform_LayerGenerator: FMyTransformProc = &TVClass_XML_Node::DoLayerGenerator; break;
    case Transform_LithoSachsen: FMyTransformProc = &TVClass_XML_Node::DoLithoSachsen; break;
    case Transform_SubLayer: FMyTransformProc = &TVClass_XML_Node::DoSubLayerGenerator; break;
    case Transform_ColorSEP3: FMyTransformProc = &TVClass_XML_Node::DoColorSEP3; break;
    case Transform_GeneseSEP3: FMyTransformProc = &TVClass_XML_Node::DoGeneseSEP3; break;
    case Transform_PiezoGenerator: FMyTransformProc = &TVClass_XML_Node::DoPiezoGenerator; break;
    case Transform_Piezo: FMyTransformProc = &TVClass_XML_Node::DoPiezo; break;
    default: FMyTransFormFunc = item->ValueFunction(); break;
  }
}

// A node without a transformation shows its fixed text too: tag "Unit" with text "m" appears as
// "Unit (m)". For other kinds the text is left out and the tag name stands alone.
QString TVClass_XML_Node::GetUserClassName() const {
  if (TransformType() == Transform_Nothing && !NodeText().isEmpty())
    return TagName() + QStringLiteral(" (") + NodeText() + u')';
  return TagName();
}

// Generators share picture 428 with nodes that repeat per record, since both can yield several
// elements. Otherwise 274 marks a node without a transformation and 427 one that obtains a value.
qint32 TVClass_XML_Node::GetImageIndex() const {
  switch (TransformType()) {
    case Transform_LithoSEP3:
    case Transform_LayerGenerator:
    case Transform_SubLayer:
    case Transform_PiezoGenerator:
    case Transform_Piezo:
      return 428;
    case Transform_Nothing:
      return GetRelationType() == OneToMany ? 428 : 274;
    default:
      return GetRelationType() == OneToMany ? 428 : 427;
  }
}

bool TVClass_XML_Node::ClassIsValid(TV_Vardok* /*AClass*/, TTV_ValidInfo* ValidInfo) {
  if (!TagName().isEmpty()) return true;
  // ValidInfo may be null; the caller then gets only the result.
  if (ValidInfo) {
    ValidInfo->IsValid = false;
    ValidInfo->ErrorMessage = GetMsgText(5726);
  }
  return false;
}

// Appends this node and, by recursion, its sub-nodes below ParentNode, and returns the new
// element, or a null node when there was nothing to write. The test counts sub-nodes without
// looking into them: a node whose only sub-node is empty is still written, as an element without
// content.
QDomNode TVClass_XML_Node::TVStoreXML(QDomNode ParentNode) {
  if (NodeText().isEmpty() && XML_Attributes()->Count() == 0 && XML_Nodes()->Count() == 0) return QDomNode();
  QDomDocument doc = ParentNode.isDocument() ? ParentNode.toDocument() : ParentNode.ownerDocument();
  QDomElement element = doc.createElement(TagName());
  ParentNode.appendChild(element);
  if (!NodeText().isEmpty()) element.appendChild(doc.createTextNode(NodeText()));
  for (qint32 i = 0; i < XML_Attributes()->Count(); ++i) {
    const TVClass_XML_Attribute* a = XML_Attributes()->Attribute(i);
    // setAttribute replaces an attribute of the same name, so of two equal names the later content
    // stays.
    element.setAttribute(a->Name(), a->Content());
  }
  for (qint32 i = 0; i < XML_Nodes()->Count(); ++i) XML_Nodes()->Node(i)->TVStoreXML(element);
  return element;
}

namespace {

// What XML 1.0 holds: tab, line feed, carriage return and the characters from U+0020 on,
// but no surrogate (a lone one is no character), U+FFFE or U+FFFF.
bool XMLAllowedCharacter(char32_t ACode) {
  // Below U+0020 just the three listed controls pass: U+0009 is kept, U+000B is refused. The
  // caller passes single UTF-16 units and handles valid surrogate pairs beforehand, so a surrogate
  // that arrives here is a lone one.
  if (ACode < 0x20) return ACode == 0x9 || ACode == 0xA || ACode == 0xD;
  return !(ACode >= 0xD800 && ACode <= 0xDFFF) && ACode != 0xFFFE && ACode != 0xFFFF;
}

// The text as the document holds it, each character XML cannot hold written as the
// replacement character; each such character named once in AChanges, after APlace.
QString XMLText(const QString& AText, const QString& APlace, QStringList& AChanges) {
  QString text;
  QStringList replaced;
  for (qsizetype i = 0; i < AText.size(); ++i) {
    const QChar c = AText.at(i);
    // A valid pair is one character beyond U+FFFF and is copied whole; U+1F600, for example, is
    // the units D83D DE00. The size test comes before the look at the next unit, so a text that
    // ends in a high surrogate falls through to the replacement branch.
    if (c.isHighSurrogate() && i + 1 < AText.size() && AText.at(i + 1).isLowSurrogate()) {
      text += c;
      // The increment consumes the low half; without it the next round would take that half for a
      // lone surrogate and replace it.
      text += AText.at(++i);
    } else if (XMLAllowedCharacter(c.unicode())) {
      text += c;
    } else {
      text += QChar(XMLStandIn);
      if (!replaced.contains(QString(c))) replaced << QString(c);
    }
  }
  // The place must stay in front of the first colon, because SaveToOrderedXML cuts the node name
  // of the error there. The arguments go into one arg call, which fills the markers in a single
  // pass, so a "%2" inside a name is not taken for a marker.
  for (const QString& character : replaced)
    AChanges << QStringLiteral("%1: %2 is written as \"%3\" (U+FFFD).")
                    .arg(APlace, AGSCharacterName(character), QChar(XMLStandIn));
  return text;
}

}  // namespace

// Streams the node in the order that QXmlStreamWriter needs: attributes directly after the start
// tag, then the text, then the sub-nodes. Text or a child element closes the start tag, and no
// attribute could follow it.
void TVClass_XML_Node::WriteXML(QXmlStreamWriter& AWriter, QStringList& AChanges) const {
  if (NodeText().isEmpty() && XML_Attributes()->Count() == 0 && XML_Nodes()->Count() == 0) return;
  AWriter.writeStartElement(TagName());
  for (qint32 i = 0; i < XML_Attributes()->Count(); ++i) {
    const TVClass_XML_Attribute* a = XML_Attributes()->Attribute(i);
    // The place names both element and attribute, for instance "Layer/@id", so that a report tells
    // an attribute's text from the element's own.
    AWriter.writeAttribute(a->Name(), XMLText(a->Content(), TagName() + QStringLiteral("/@") + a->Name(), AChanges));
  }
  if (!NodeText().isEmpty()) AWriter.writeCharacters(XMLText(NodeText(), TagName(), AChanges));
  for (qint32 i = 0; i < XML_Nodes()->Count(); ++i) XML_Nodes()->Node(i)->WriteXML(AWriter, AChanges);
  AWriter.writeEndElement();
}

// Sets an attribute by name and creates it on demand, so a caller can repeat the call with the
// same name without adding a second attribute.
void TVClass_XML_Node::SetAttributContent(const QString& AAttributeName, const QString& AContent) {
  auto* a = static_cast<TVClass_XML_Attribute*>(XML_Attributes()->CollectionClassItemByName(AAttributeName, false));
  if (!a) {
    a = XML_Attributes()->AddClassToCollection<TVClass_XML_Attribute>();
    a->SetName(AAttributeName);
  }
  a->SetContent(AContent);
}

// Callers must expect null, as GetRelationType does: the root node has the document above it and
// no further node.
TVClass_XML_Node* TVClass_XML_Node::ParentNode() const {
  return static_cast<TVClass_XML_Node*>(GetParentClass(TVClass_XML_Node::StaticClass()));
}

TVClass_XML_Document* TVClass_XML_Node::Document() const {
  return static_cast<TVClass_XML_Document*>(GetParentClass(TVClass_XML_Document::StaticClass()));
}

// The object belongs to the document, so the pointer is borrowed and ends with the document's
// run-time data. It is null for a node that stands in no document.
TVClass_VardokObject* TVClass_XML_Node::GetLocObj() const {
  TVClass_XML_Document* d = Document();
  return d ? d->FLocObj.get() : nullptr;
}

// A node repeats per record in two cases: its own table item multiplies the node itself, or the
// table item of the node directly above multiplies its sub-nodes. In the second case the children
// count as OneToMany, while the parent's own answer still depends on its own item and its parent.
TRelationType TVClass_XML_Node::GetRelationType() const {
  const TVClass_XML_TransformItem* own = XML_TransformItem();
  if (own && own->GetTransformType() == Transform_Table &&
      own->XML_TransformItem_Table()->GeneratorType() == gt_multiplyMyself)
    return OneToMany;
  if (const TVClass_XML_Node* parent = ParentNode()) {
    const TVClass_XML_TransformItem* p = parent->XML_TransformItem();
    if (p && p->GetTransformType() == Transform_Table &&
        p->XML_TransformItem_Table()->GeneratorType() == gt_multiplySubnodes)
      return OneToMany;
  }
  return OneToOne;
}

// ---- Documents -------------------------------------------------------------------

void TVClass_XML_Document::InitProperties() {
  // The indices run from 1 to 9 without 6, matching the class entry above; a new property must not
  // shift the existing ones, since the accessors address them by number.
  inherited::InitProperties();
  InitVardokClass<TVClass_XML_Node>(1, 2);
  InitProperty<TV_PropertyString>(2);
  InitProperty<TV_PropertyString>(3);
  InitProperty<TV_PropertyString>(4);
  InitVardokClass<TVClass_XML_KeyListConfig>(5, 1);
  InitProperty<TV_PropertyString>(7);
  if (InitProperty<TV_PropertyString>(8)) SetDefaultFileExtension(QStringLiteral("xml"));
  if (InitProperty<TV_PropertyByte>(9)) SetWriteBOM(true);
}

// Sets up the state of a run, including the object to be filled and an empty error list.
// AddExportError and CreateSummaryErrorReport use that list without a null test, so they may be
// called only between this method and FreeRuntimeData.
void TVClass_XML_Document::CreateRuntimeData() {
  inherited::CreateRuntimeData();
  FLocObj = TVClass_VardokObject::Database_Create(nullptr);
  FQueryResultSource = nullptr;
  FExportErrorList = TVClass_XML_ExportErrorList::CreateRoot();
  FTabsetToLoad.reset();
  // Table type 1 is requested for each document, whatever its nodes register later.
  FTabsetToLoad.set(1);
  FCalcVars.reset();
  FOutFileName.clear();
  FRowNumber = -1;
  FNotNeededNodes.clear();
  FExternalTableNames.clear();
  FDatabase = nullptr;
}

void TVClass_XML_Document::FreeRuntimeData() {
  FNotNeededNodes.clear();
  FCalcVars.reset();
  FExportErrorList.reset();
  FLocObj.reset();
  inherited::FreeRuntimeData();
}

// Carries over what preparation found, so a copy made for one object need not be prepared again.
// The table types are replaced, while the external names are merged without regard to case. The
// object, the errors and the calculated variables are not taken over, so each copy has its own.
void TVClass_XML_Document::AssignRuntime(const TV_Vardok* Source) {
  inherited::AssignRuntime(Source);
  auto* s = dynamic_cast<const TVClass_XML_Document*>(Source);
  // A source of another class has nothing more to give than the inherited part.
  if (!s) return;
  FTabsetToLoad = s->FTabsetToLoad;
  FDatabase = s->FDatabase;
  for (const QString& name : s->FExternalTableNames)
    if (!FExternalTableNames.contains(name, Qt::CaseInsensitive)) FExternalTableNames << name;
}

QDomNode TVClass_XML_Document::TVStoreXML(QDomNode ParentNode) {
  return RootNode() ? RootNode()->TVStoreXML(ParentNode) : QDomNode();
}

// Writes the tree into a byte array and turns each replaced character into an export error. The
// errors arise during writing, so GetHasError and the summary report show them only after this
// call.
QByteArray TVClass_XML_Document::SaveToOrderedXML() {
  QByteArray bytes;
  QXmlStreamWriter writer(&bytes);
  writer.writeStartDocument();
  QStringList changes;
  if (RootNode()) RootNode()->WriteXML(writer, changes);
  writer.writeEndDocument();
  // A text the document cannot hold as it stands is the document's fault to report.
  changes.removeDuplicates();
  // The part before the first colon becomes the node name: "Layer/@id: ..." is filed under
  // "Layer/@id", with the full line as its description.
  for (const QString& change : changes) AddExportError(eet_unknown, change.section(u':', 0, 0), change);
  return bytes;
}

TSTMIdf TVClass_XML_Document::GetStmIdf(quint16& OldStreamClassID) {
  OldStreamClassID = 0;
  return STMIdf_VardokXMLDocumentTemplate;
}

void TVClass_XML_Document::BeforeConnectFrame() {
  inherited::BeforeConnectFrame();
  // Uses the database that the document already knows, from an earlier PrepareDocument or from
  // AssignRuntime; it may be null, and the registrations that need a database then do nothing.
  PrepareDocument(false, FDatabase);
}

std::unique_ptr<TVClass_XML_Document> TVClass_XML_Document::LoadTemplateFile(const QString& AFileName) {
  auto document = TVClass_XML_Document::CreateRoot();
  document->LoadVardokClassFromFile(AFileName, true);
  // The file name wins over the display name stored in the template. Only the last extension is
  // dropped: "site.v2.VXT" becomes "site.v2".
  document->SetDisplayName(QFileInfo(AFileName).completeBaseName());
  return document;
}

void TVClass_XML_Document::PrepareDocument(bool DoRaiseExceptions, TVClass_Database* ADatabase) {
  // The database must be set before the nodes are prepared, because RegisterNeededExternalTable
  // and RegisterMacroTables return without effect when it is missing.
  FDatabase = ADatabase;
  if (RootNode()) RootNode()->PrepareTransformItems(DoRaiseExceptions);
}

void TVClass_XML_Document::RegisterNeededTableType(qint32 ATableType) {
  // Numbers outside 0 to 255 are dropped silently. The lower bound also matters for the cast: -1
  // would turn into a huge position in the set.
  if (ATableType >= 0 && ATableType <= 255) FTabsetToLoad.set(size_t(ATableType));
}

void TVClass_XML_Document::RegisterNeededExternalTable(const QString& AExternalTablename) {
  // Names differing only in case count as one table, so "Samples" and "SAMPLES" are loaded once.
  if (AExternalTablename.isEmpty() || FExternalTableNames.contains(AExternalTablename, Qt::CaseInsensitive)) return;
  // A name the database does not know is left out here without an error, which keeps
  // LoadExternalTables from querying it.
  if (FDatabase && FDatabase->TABLE_Exists(AExternalTablename)) FExternalTableNames << AExternalTablename;
}

void TVClass_XML_Document::RegisterMacroTables(const QString& AMacroText) {
  if (!FDatabase || !FDatabase->ObjectTypeDefinitions() || AMacroText.isEmpty()) return;
  QStringList names, owners;
  // Only the owners of the dollar names matter here; the names themselves are extracted but not
  // used.
  StrExtractDollarNames(AMacroText, names, &owners, true, false, false);
  for (const QString& owner : owners) {
    if (owner.isEmpty()) continue;
    // An owner without a core structure, or with a definition of another class, fails the cast and
    // registers nothing.
    if (auto* s = dynamic_cast<TVClass_TableStructure*>(FDatabase->ObjectTypeDefinitions()->FindDefinitionsCoreStructure(owner)))
      RegisterNeededTableType(s->Description()->Tab_Type());
  }
}

void TVClass_XML_Document::InitCalcVars() {
  if (!FCalcVars) FCalcVars = std::make_unique<TLTO_CalculatedLocTypeVars>();
  // The time is taken once, so day number and day fraction belong to the same moment even when the
  // run starts around midnight.
  const QDateTime now = QDateTime::currentDateTime();
  // Days are counted from 30 December 1899 as day 0, which makes 1 January 2000 day 36526.
  const qint64 days = QDate(1899, 12, 30).daysTo(now.date());
  // The time of day as a share of 86400000 milliseconds: 18:00 is 64800000 ms and gives 0.75. The
  // value stays below 1, so it never reaches into the next day number.
  const double dayFraction = now.time().msecsSinceStartOfDay() / 86400000.0;
  FCalcVars->SetValue(11, QString::number(days));
  // Written with "." locally instead of switching the process-wide separator.
  FCalcVars->SetValue(12, QString::number(dayFraction, 'g', 12));
}

// Gives the object one extra table for each registered external name and fills it with the rows of
// this object alone. It needs the object's project and object ids, so the object must be set
// before the run starts.
void TVClass_XML_Document::LoadExternalTables() {
  if (!FLocObj || !FDatabase || !FDatabase->VDODatabase()) return;
  TVDOBASDatabase* gateway = FDatabase->VDODatabase();
  for (const QString& name : FExternalTableNames) {
    // A structure that the object already has is left as it is, with its data.
    if (FLocObj->TABLES_HasDataStructure(name)) continue;
    TVClass_TableStructure* added = nullptr;
    try {
      added = FLocObj->OBJECTTYPECHANGE_AddStructure_PrepareForGraphic(name, name, 16, 0, 0);
    } catch (const std::exception&) {
      // A table that cannot be added is skipped without an export error, and the remaining names
      // are still loaded.
      continue;
    }
    if (!added) continue;
    TVClass_Table* table = FLocObj->TABLES_TableNeeded(name);
    if (!table) continue;
    // The object's ids as the gateway writes literals; the name is a table of the database.
    const QString sql = gateway->VDO_CreateSimpleSelect(
        name, false, QStringLiteral("*"), gateway->SQL_GetObjectIDCondition(FLocObj->ProjectID(), FLocObj->ObjectID()),
        QString());
    // The columns are the database table's, whatever the added structure proposed.
    table->FieldDefs()->FreeAll();
    gateway->ReadUnstructuredTableData(sql, *table, TReadTableContentOptions{rtcoo_ExpandStructure, rtcoo_ReadOnly});
    // When the table works on a structure other than the one just added, the columns found by the
    // read are copied to the added one, so both describe the same fields.
    if (table->TableStructure() && table->TableStructure() != added) added->FieldDefs()->AssignClass(table->FieldDefs());
  }
}

// Runs one object through the template. The structure pass comes first because it creates and
// removes nodes; the value pass then fills the nodes that remain. The tree is rewritten in place,
// so a template needed again must be copied before the call.
void TVClass_XML_Document::RunTransformation() {
  InitCalcVars();
  // The parameter borrows the variables by raw pointer. They are released at the end of this
  // method, so nothing may keep the pointer beyond the two passes.
  const TCallParam root{nullptr, FCalcVars.get(), nullptr};
  LoadExternalTables();
  if (RootNode()) {
    // The result is not used here: the value pass follows for the root node in either case.
    RootNode()->TransformStructure(root);
    RootNode()->TransformSelf(root);
  }
  // Also reached without a root node, so a listener hears of the end of an empty document too.
  FreeCalcVarsAndFireFinishEvent();
}

void TVClass_XML_Document::FreeCalcVarsAndFireFinishEvent() {
  // The variables are gone before the event fires; a handler sees the finished tree and the errors
  // but can no longer read FCalcVars.
  FCalcVars.reset();
  if (FOnTransformationFinished) FOnTransformationFinished(this);
}

bool TVClass_XML_Document::GetHasError() const { return FExportErrorList && FExportErrorList->Count() > 0; }

void TVClass_XML_Document::AddExportError(TExportErrorType AErrorType, const QString& ANodeName,
                                          const QString& ADescription) {
  auto* e = FExportErrorList->AddClassToCollection<TVClass_XML_ExportError>();
  e->SetErrorType(AErrorType);
  e->SetNodeName(ANodeName);
  e->SetDescription(ADescription);
}

// Builds the report from two lines that identify the object, followed by the errors in the order
// they were added. SEP3 errors take two lines, the node name in a message and the indented
// description below it; the other types take one.
QStringList TVClass_XML_Document::CreateSummaryErrorReport() const {
  QStringList lines;
  if (FLocObj) {
    lines << QStringLiteral("PRJ_ID=") + FLocObj->ProjectID();
    lines << QStringLiteral("LOCID=") + QString::number(FLocObj->ObjectID());
  }
  for (qint32 i = 0; i < FExportErrorList->Count(); ++i) {
    const TVClass_XML_ExportError* e = FExportErrorList->Error(i);
    switch (e->ErrorType()) {
      case eet_Sep3Litho:
      case eet_Sep3Genese:
      case eet_Sep3Farbe:
        lines << GetMsgTextFmt(8292, {e->NodeName()});
        lines << QStringLiteral("  ") + e->Description();
        break;
      case eet_XMLTransform:
        lines << GetMsgTextFmt(8440, {e->Description()});
        break;
      case eet_APIError:
        lines << GetMsgTextFmt(8438, {e->Description()});
        break;
      // Types without a message of their own, such as eet_unknown from SaveToOrderedXML, appear
      // with their plain description, which then has to name the place itself.
      default:
        lines << e->Description();
        break;
    }
  }
  return lines;
}

// Takes ownership of the node, which must already be detached from its parent and may be handed
// over only once, or it would be deleted twice. The node stays alive until FreeRuntimeData, so
// code still running on it, or holding a pointer to it, can finish.
void TVClass_XML_Document::AddNodeToFreeList(TVClass_XML_Node* ANode) { FNotNeededNodes.emplace_back(ANode); }

void TVClass_XML_Documents::InitProperties() {
  inherited::InitProperties();
  LoadClassCollection(TVClass_XML_Document::StaticClass());
}

QString TVClass_XML_Documents::GetUserClassName() const { return GetMsgText(5722); }

void TVClass_XML_Documents::GetCollectionClassInfo(TCollectionOptions& CollectionOptions) const {
  inherited::GetCollectionClassInfo(CollectionOptions);
  CollectionOptions.CollectionClass = TVClass_XML_Document::StaticClass();
  CollectionOptions.MinItemCount = 0;
}

TV_Vardok* TVClass_XML_Documents::ImportVardokClass() {
  QString file;
  if (!ExecuteOpenFileDialog(GetMsgText(8423), file, QString()) || file.isEmpty()) return nullptr;
  // Ownership passes to the caller with release; nothing here adds the document to the collection.
  return TVClass_XML_Document::LoadTemplateFile(file).release();
}

bool TVClass_XML_Document::ExportVardokClass() {
  // The display name serves as the proposed file name, and the dialog overwrites it with the
  // user's choice; the document's own name does not change.
  QString file = DisplayName();
  if (!ExecuteSaveFileDialog(GetMsgText(8423), file, QString(), false) || file.isEmpty()) return false;
  SaveTemplateFile(file);
  return true;
}

TVClass_XML_Document* TVClass_XML_Documents::Document(qint32 Index) const {
  return dynamic_cast<TVClass_XML_Document*>(CollectionItemClass(Index));
}

void TVClass_XML_TemplateConfig::InitProperties() {
  inherited::InitProperties();
  InitVardokClass<TVClass_XML_Documents>(1, 1);
}

QString TVClass_XML_TemplateConfig::GetUserClassName() const { return GetMsgText(5725); }

TSTMIdf TVClass_XML_TemplateConfig::GetStmIdf(quint16& OldStreamClassID) {
  OldStreamClassID = 0;
  return STMIdf_VardokXMLTemplateConfiguration;
}

void TVClass_XML_TemplateConfig::LoadVardokClassFromStream(TVardokStream& S) {
  const qint64 start = S.Position();
  // The version is only peeked at. The position goes back to the start, because the inherited
  // loader reads the stream from its header on.
  const quint16 version = S.CheckStream(STMIdf_VardokXMLTemplateConfiguration);
  S.SetPosition(start);
  // The low byte holds the major version: with 3 the normal path is taken, with 1 the 8-bit
  // reading below.
  if ((version & 0xFF) > 1) {
    inherited::LoadVardokClassFromStream(S);
    return;
  }
  // Files of the first version hold 8-bit texts.
  TStreamStringFormatScope legacyTexts(0);
  // The load must happen while the scope object lives. Its destructor ends the 8-bit reading on
  // return and also when loading throws, so later streams are not affected.
  inherited::LoadVardokClassFromStream(S);
}

// The comparison is exact, including case, and among equal names the earliest in the collection
// wins.
TVClass_XML_Document* TVClass_XML_TemplateConfig::DocumentByName(const QString& AName) const {
  TVClass_XML_Documents* documents = XML_Documents();
  for (qint32 i = 0; i < documents->Count(); ++i)
    if (TVClass_XML_Document* d = documents->Document(i); d && d->DisplayName() == AName) return d;
  return nullptr;
}
