/*
 * Builds and maintains the nodes of the compare tree: property defaults, filtered walks over
 * children, state checks, collecting of requested actions and pruning. The states live in byte
 * properties, and the tree queries combine them through SameClassState, so a change to that test
 * shifts what counts as different throughout the tree. Queries over the whole tree recurse through
 * ChildElement, while record and table elements use the class-filtered view to look at direct
 * children. Pruning goes through TreeViewUI_RemoveChildNode on the children's holder, so element
 * pointers collected earlier must not be used after it.
 */
#include "exchange/compare/vardok_compare_element.h"

#include "framework/persistent/tv_property.h"

// The number of a property here is the index used by InitProperties and by the accessors in the
// header; all three must change together. The base class takes 1 to 6 and the derived classes
// start at 11, so their indexes cannot collide with inherited ones.
VARDOK_IMPLEMENT_CLASS(TVClass_VardokCompareElement, TV_Vardok, 1456,
                       {1, "ElementName", "TV_PropertyString"},
                       {2, "ElementType", "TV_PropertyByte"},
                       {3, "DestinationCompareState", "TV_PropertyByte"},
                       {4, "SourceCompareState", "TV_PropertyByte"},
                       {5, "ElementAction", "TV_PropertyByte"},
                       {6, "ChildCompareElements", "TV_Vardok"})
VARDOK_IMPLEMENT_CLASS(TVClass_VardokCompareElementRecordValue, TVClass_VardokCompareElement, 1459,
                       {11, "FieldIndex", "TV_PropertyInt16"},
                       {12, "FieldName", "TV_PropertyString"},
                       {13, "FieldLong", "TV_PropertyString"},
                       {14, "DestValue", "TV_PropertyString"},
                       {15, "SourceValue", "TV_PropertyString"})
VARDOK_IMPLEMENT_CLASS(TVClass_VardokCompareElementRecord, TVClass_VardokCompareElement, 1458,
                       {11, "DestinationRecordID", "TV_PropertyInt32"},
                       {12, "SourceRecordID", "TV_PropertyInt32"},
                       {13, "RecordType", "TV_PropertyByte"})
VARDOK_IMPLEMENT_CLASS(TVClass_VardokCompareElementTable, TVClass_VardokCompareElement, 1457,
                       {11, "TableType", "TV_PropertyInt16"},
                       {12, "DestinationDescriptor", "TV_PropertyString"},
                       {13, "SourceDescriptor", "TV_PropertyString"},
                       {14, "LoadDestinationRecordID", "TV_PropertyInt32"},
                       {15, "LoadSourceRecordID", "TV_PropertyInt32"},
                       {16, "DestinationLayerVersionDesc", "TV_PropertyString"},
                       {17, "SourceLayerVersionDesc", "TV_PropertyString"})
VARDOK_IMPLEMENT_CLASS(TVClass_VardokCompareElementClass, TVClass_VardokCompareElement, 1460,
                       {11, "TableType", "TV_PropertyInt16"},
                       {12, "Descriptor", "TV_PropertyString"},
                       {13, "VardokClassID", "TV_PropertyInt16"},
                       {14, "SearchID", "TV_PropertyString"})

// ---- Filtered view ------------------------------------------------------------------------

bool TChildClassElementEnumerator::MoveNext() {
  if (!FChildCompareElements) return false;
  // FChildIndex starts at -1, so the first call looks at item 0. Count() is read again at each
  // step, but removing the current item during a walk would skip its successor, which moves into
  // the index already visited.
  while (++FChildIndex < FChildCompareElements->Count()) {
    TV_Vardok* item = FChildCompareElements->CollectionItemClass(FChildIndex);
    // Without a filter class any non-null item passes; empty slots are skipped in both cases.
    if (item && (!FChildClassType || item->InheritsFrom(FChildClassType))) return true;
  }
  return false;
}

// Meaningful only after MoveNext returned true; before that the index is still -1.
TV_Vardok* TChildClassElementEnumerator::Current() const {
  return FChildCompareElements ? FChildCompareElements->CollectionItemClass(FChildIndex) : nullptr;
}

TChildClassElementEnumerator TChildClassElements::begin() const {
  TChildClassElementEnumerator e = GetEnumerator();
  // Range-for reads the first item before it increments, so the walk must already stand on a match
  // here. With no match, FAtEnd is set at once and the loop body never runs.
  e.FAtEnd = !e.MoveNext();
  return e;
}

TChildClassElementEnumerator TChildClassElements::end() const {
  TChildClassElementEnumerator e = GetEnumerator();
  // The comparison with end() looks at FAtEnd alone, so no position has to be computed.
  e.FAtEnd = true;
  return e;
}

// ---- Element --------------------------------------------------------------------------------

void TVClass_VardokCompareElement::InitProperties() {
  inherited::InitProperties();
  InitProperty<TV_PropertyString>(1);
  // The default is written only when InitProperty returns true; otherwise the byte stays as it is.
  // The same holds for the three bytes below.
  if (InitProperty<TV_PropertyByte>(2)) SetPVByte(2, CmpEl_Undefined);
  if (InitProperty<TV_PropertyByte>(3)) SetPVByte(3, ccmpst_Unknown);
  if (InitProperty<TV_PropertyByte>(4)) SetPVByte(4, ccmpst_Unknown);
  if (InitProperty<TV_PropertyByte>(5)) SetPVByte(5, CmpElAction_Nothing);
  InitVariantVardokClass(6);
}

void TVClass_VardokCompareElement::CreateRuntimeData() {
  inherited::CreateRuntimeData();
  FChildClassElements = std::make_unique<TChildClassElements>(nullptr);
}

void TVClass_VardokCompareElement::FreeRuntimeData() {
  // The view keeps a bare pointer to the children's holder, so it goes before the inherited
  // clean-up.
  FChildClassElements.reset();
  inherited::FreeRuntimeData();
}

qint32 TVClass_VardokCompareElement::GetImageIndex() const {
  switch (ElementType()) {
    case CmpEl_LayerDataGroup: return 491;
    case CmpEl_LayerVersion: return 23;
    default: return 1;
  }
}

void TVClass_VardokCompareElement::TreeViewUI_CreateChildNodes() {
  TV_Vardok* children = ChildCompareElements();
  if (!children) return;
  for (qint32 i = 0; i < children->Count(); ++i)
    if (TV_Vardok* c = children->CollectionItemClass(i)) TreeViewUI_AddChildNode(c, this);
}

TVClass_VardokCompareElement* TVClass_VardokCompareElement::ChildElement(qint32 AIndex) const {
  TV_Vardok* children = ChildCompareElements();
  // The index is passed on unchecked; callers stay within 0 to ChildElementCount() - 1.
  return children ? dynamic_cast<TVClass_VardokCompareElement*>(children->CollectionItemClass(AIndex)) : nullptr;
}

qint32 TVClass_VardokCompareElement::ChildElementCount() const {
  TV_Vardok* children = ChildCompareElements();
  return children ? children->Count() : 0;
}

TChildClassElements& TVClass_VardokCompareElement::ChildClassElements(TV_VardokClass AClass) {
  // The view is made at creation, before the children's holder is declared.
  if (!FChildClassElements || FChildClassElements->Collection() != ChildCompareElements())
    FChildClassElements = std::make_unique<TChildClassElements>(ChildCompareElements());
  // One view serves all callers, so a later call with another class changes the filter behind a
  // reference kept from an earlier one. A running range-for is not disturbed, because its
  // enumerators hold their own copies of the collection pointer and the filter.
  FChildClassElements->SetChildClassType(AClass);
  return *FChildClassElements;
}

void TVClass_VardokCompareElement::SetCompareStates(TClassCompareState ADestination, TClassCompareState ASource) {
  SetDestinationCompareState(ADestination);
  SetSourceCompareState(ASource);
}

bool TVClass_VardokCompareElement::SameClassState() const {
  const TClassCompareState d = DestinationCompareState(), s = SourceCompareState();
  // Two sides that both lack the item agree as well. Unknown on both sides does not count as
  // agreement, so an element whose states were never set is treated as different.
  return (d == ccmpst_SameClass && s == ccmpst_SameClass) || (d == ccmpst_MissingClass && s == ccmpst_MissingClass);
}

// Searches depth first and stops at the first difference. The element's own state is not
// consulted, and without children the answer is false.
bool TVClass_VardokCompareElement::HasDifferentChildElements() const {
  for (qint32 i = 0; i < ChildElementCount(); ++i) {
    TVClass_VardokCompareElement* c = ChildElement(i);
    if (!c) continue;
    if (!c->SameClassState()) return true;
    if (c->HasDifferentChildElements()) return true;
  }
  return false;
}

void TVClass_VardokCompareElement::CheckCompareState() {
  // This can only turn the element to "same"; it never marks it as different. An element without
  // children has no differing child and is therefore set to "same" too.
  if (!HasDifferentChildElements()) SetCompareStates(ccmpst_SameClass, ccmpst_SameClass);
}

bool TVClass_VardokCompareElement::IsUpdateElement() const {
  const TCompareElementType t = ElementType();
  // Groups and layer versions are mere containers, and record values carry CmpEl_Undefined, so
  // neither kind is an update element.
  return t == CmpEl_DataTable || t == CmpEl_Record || t == CmpEl_Class;
}

void TVClass_VardokCompareElement::GetChildActionElements(TCompareElementList& AList) {
  for (qint32 i = 0; i < ChildElementCount(); ++i) {
    TVClass_VardokCompareElement* c = ChildElement(i);
    if (!c) continue;
    // The parent is appended before its descendants. A child with no action is still searched,
    // since an action may sit further down.
    if (c->ElementAction() != CmpElAction_Nothing) AList.push_back(c);
    if (c->ElementAction() != CmpElAction_DeleteDest) c->GetChildActionElements(AList);
  }
}

void TVClass_VardokCompareElement::RemoveDeletedDestChilds() {
  TV_Vardok* children = ChildCompareElements();
  if (!children) return;
  qint32 i = 0;
  while (i < children->Count()) {
    auto* c = dynamic_cast<TVClass_VardokCompareElement*>(children->CollectionItemClass(i));
    if (c && c->ElementAction() == CmpElAction_DeleteDest) {
      // The next item moves into position i, so i stays where it is; with items A, B, C and B
      // removed at 1, C is examined next at 1. The loop ends because the removal lowers Count().
      children->TreeViewUI_RemoveChildNode(c);
      continue;
    }
    if (c) c->RemoveDeletedDestChilds();
    ++i;
  }
}

void TVClass_VardokCompareElement::RemoveChildCompareElements(TV_VardokClass AClass) {
  TV_Vardok* children = ChildCompareElements();
  if (!children) return;
  // Walking backwards keeps the indexes still to be visited valid while items disappear. Only
  // direct children are tested, and subclasses of AClass match too.
  for (qint32 i = children->Count() - 1; i >= 0; --i)
    if (TV_Vardok* c = children->CollectionItemClass(i); c && c->InheritsFrom(AClass))
      children->TreeViewUI_RemoveChildNode(c);
}

void TVClass_VardokCompareElement::TreeViewUI_SaveHandler() {
  // There is a single slot: a second save overwrites the first, and restoring without a save sets
  // both pointers to null.
  SaveTreeViewUI_Handler = TreeViewUI_Handler();
  SaveTreeViewUI_TreeNode = TreeViewUI_TreeNode();
}

void TVClass_VardokCompareElement::TreeViewUI_RestoreHandler() {
  SetTreeViewUI_Handler(SaveTreeViewUI_Handler);
  SetTreeViewUI_TreeNode(SaveTreeViewUI_TreeNode);
}

// ---- Record value ----------------------------------------------------------------------------

void TVClass_VardokCompareElementRecordValue::InitProperties() {
  inherited::InitProperties();
  InitProperty<TV_PropertyInt16>(11);
  // The two value strings hold text prepared for display, while the states are decided from the
  // stored values in BuildRecordValueElements.
  InitProperty<TV_PropertyString>(12);
  InitProperty<TV_PropertyString>(13);
  InitProperty<TV_PropertyString>(14);
  InitProperty<TV_PropertyString>(15);
}

qint32 TVClass_VardokCompareElementRecordValue::GetImageIndex() const {
  // The destination state is enough to choose the image, because the source state is set as its
  // counterpart: new here goes with missing there.
  switch (DestinationCompareState()) {
    case ccmpst_SameClass: return 423;
    case ccmpst_SameClassPropsDifferent: return 452;
    case ccmpst_NewClass: return 256;
    case ccmpst_MissingClass: return 453;
    default: return 265;
  }
}

// ---- Record -----------------------------------------------------------------------------------

void TVClass_VardokCompareElementRecord::InitProperties() {
  inherited::InitProperties();
  InitProperty<TV_PropertyInt32>(11);
  InitProperty<TV_PropertyInt32>(12);
  // Without this default a byte of 0 would read as CmpRecType_GeneralData.
  if (InitProperty<TV_PropertyByte>(13)) SetPVByte(13, CmpRecType_Simple);
}

qint32 TVClass_VardokCompareElementRecord::GetImageIndex() const {
  const TCompareElementRecordType t = RecordType();
  return t == CmpRecType_GeneralData || t == CmpRecType_Master ? 107 : 506;
}

bool TVClass_VardokCompareElementRecord::HasDifferentRecordValues() {
  // Examines the direct value children only; component records below a main layer are not
  // considered. The filter guarantees the class, which makes the static_cast valid.
  for (TV_Vardok* v : ChildClassElements(TVClass_VardokCompareElementRecordValue::StaticClass()))
    if (!static_cast<TVClass_VardokCompareElement*>(v)->SameClassState()) return true;
  return false;
}

bool TVClass_VardokCompareElementRecord::HasDeleteDestinationRecordValues() {
  // New at the destination means that the source has no value for this field, so taking over the
  // source would empty it.
  for (TV_Vardok* v : ChildClassElements(TVClass_VardokCompareElementRecordValue::StaticClass()))
    if (static_cast<TVClass_VardokCompareElement*>(v)->DestinationCompareState() == ccmpst_NewClass) return true;
  return false;
}

void TVClass_VardokCompareElementRecord::CheckRecordSameClassState() {
  if (!HasDifferentRecordValues()) SetCompareStates(ccmpst_SameClass, ccmpst_SameClass);
}

void TVClass_VardokCompareElementRecord::AfterFullUpdateRecord(TClassCompareState ANewState) {
  // The values are marked equal first, then the record gets the same state on both sides. With
  // ccmpst_SameClass or ccmpst_MissingClass, SameClassState() becomes true and RemoveSameElements
  // can drop the record.
  for (TV_Vardok* v : ChildClassElements(TVClass_VardokCompareElementRecordValue::StaticClass()))
    static_cast<TVClass_VardokCompareElement*>(v)->SetCompareStates(ccmpst_SameClass, ccmpst_SameClass);
  SetCompareStates(ANewState, ANewState);
}

// ---- Table ------------------------------------------------------------------------------------

void TVClass_VardokCompareElementTable::InitProperties() {
  inherited::InitProperties();
  InitProperty<TV_PropertyInt16>(11);
  InitProperty<TV_PropertyString>(12);
  InitProperty<TV_PropertyString>(13);
  InitProperty<TV_PropertyInt32>(14);
  InitProperty<TV_PropertyInt32>(15);
  InitProperty<TV_PropertyString>(16);
  InitProperty<TV_PropertyString>(17);
}

qint32 TVClass_VardokCompareElementTable::GetImageIndex() const {
  const qint16 t = TableType();
  // 2, 18 and 19 are the types the layer comparison gives to its table elements.
  return t == 2 || t == 18 || t == 19 ? 28 : 106;
}

QString TVClass_VardokCompareElementTable::StructureDescriptor() const {
  const QString d = DestinationDescriptor();
  // For example "SV_V0003" yields "SV_V0001", while a descriptor with another prefix is returned
  // unchanged.
  return d.startsWith(QLatin1String("SV_V")) ? QStringLiteral("SV_V0001") : d;
}

TVClass_VardokCompareElementRecord* TVClass_VardokCompareElementTable::GetLayerVersionMasterRecord() {
  // Null is a normal result: CompareLayerVersions drops the master record when both sides agree.
  for (TV_Vardok* v : ChildClassElements(TVClass_VardokCompareElementRecord::StaticClass()))
    if (auto* r = static_cast<TVClass_VardokCompareElementRecord*>(v); r->RecordType() == CmpRecType_Master) return r;
  return nullptr;
}

TVClass_VardokCompareElementTable* TVClass_VardokCompareElementTable::GetLayerVersionTable() {
  // Null when the version's layers are equal or neither object has that table.
  for (TV_Vardok* v : ChildClassElements(TVClass_VardokCompareElementTable::StaticClass()))
    if (auto* t = static_cast<TVClass_VardokCompareElementTable*>(v); t->TableType() == 19) return t;
  return nullptr;
}

// ---- Class ------------------------------------------------------------------------------------

void TVClass_VardokCompareElementClass::InitProperties() {
  inherited::InitProperties();
  InitProperty<TV_PropertyInt16>(11);
  InitProperty<TV_PropertyString>(12);
  InitProperty<TV_PropertyInt16>(13);
  // Holds the pair's compare ident, which is the same on both sides, so one string finds the item
  // in either object.
  InitProperty<TV_PropertyString>(14);
}
