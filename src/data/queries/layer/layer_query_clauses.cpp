/*
 * Tests whether the SEP3 text of a layer field holds a code that a clause describes, and remembers
 * the answers per text. Search definitions are typed as comma lists, and Prepare splits them into
 * the lists that the matching code reads, so it has to run before a test. ClauselTrue then parses
 * the text into a code tree and looks for one node that matches a search text and also meets the
 * position, transition and attribute settings. TSVQ_ClauseOutcomes sits on top of that: Validate
 * compares the prepared clauses and the dictionaries with those of the previous run, and Holds
 * calls ClauselTrue only for a clause and text not yet answered. The functions in svq_detail give
 * collection items their ids and pass validation and deletion questions up to the owning layer
 * query.
 */
#include "data/queries/layer/layer_query_clauses.h"

#include "core/collections.h"
#include "core/text_primitives.h"
#include "model/dictionaries/dictionary.h"
#include "framework/persistent/node_tree.h"
#include "framework/persistent/valid_info.h"
#include "model/grounddescriptions/sep3_tree.h"
#include "model/tables/field_defs.h"
#include "model/tables/record.h"
#include "model/tables/table_structure.h"

// The numbers in these tables are the property indexes that InitProperties and the accessors in
// the header use, so an entry, its InitProperty or InitVardokClass call and its getter must change
// together.
VARDOK_IMPLEMENT_CLASS(TVClass_SVQ_SearchDef, TV_Vardok, 747,
                       {1, "SingleDef", "TV_PropertyString"},
                       {2, "SingleQuant", "TV_PropertyString"},
                       {3, "SingleFZ", "TV_PropertyString"})
VARDOK_IMPLEMENT_CLASS(TVClass_SVQ_ClauselTreePos, TV_Vardok, 753, {1, "ClauselTreePosition", "TV_PropertyByte"})
VARDOK_IMPLEMENT_CLASS(TVClass_SVQ_ClauselTransition, TV_Vardok, 754,
                       {1, "ClauselTransition", "TV_PropertyByte"},
                       {2, "AllowTransition", "TV_PropertyByte"},
                       {3, "AllowSequence", "TV_PropertyByte"},
                       {4, "ClauselMainMust", "TVClass_SVQ_SearchDef"},
                       {5, "ClauselMainOE", "TV_PropertyByte"},
                       {6, "ClauselMainOEDef", "TVClass_SVQ_SearchDef"})
VARDOK_IMPLEMENT_CLASS(TVClass_SVQ_ClauselAttributes, TV_Vardok, 755,
                       {1, "ClauselAttributes", "TV_PropertyByte"},
                       {2, "ClauselAttrMust", "TVClass_SVQ_SearchDef"},
                       {3, "ClauselAttrOE", "TV_PropertyByte"},
                       {4, "ClauselAttrOEDef", "TVClass_SVQ_SearchDef"})
VARDOK_IMPLEMENT_CLASS(TVClass_SVQ_Clausel, TV_Vardok, 748,
                       {1, "ClauselID", "TV_PropertyWord16"},
                       {2, "ClauselName", "TV_PropertyString"},
                       {3, "ClauselField", "TV_PropertyString"},
                       {4, "ClauselDef", "TVClass_SVQ_SearchDef"},
                       {5, "ClauselTreePos", "TVClass_SVQ_ClauselTreePos"},
                       {6, "ClauselTransition", "TVClass_SVQ_ClauselTransition"},
                       {7, "ClauselAttributes", "TVClass_SVQ_ClauselAttributes"})
VARDOK_IMPLEMENT_CLASS(TVClass_SVQ_Clausels, TV_Vardok, 756, {0, "Clausel", "TVClass_SVQ_Clausel"})

// ---- Shared rules of the layer-query collections ------------------------------------------------

namespace svq_detail {

// An item without a parent is left unchanged, because the new id can only be chosen among the
// items of a collection.
void AllocateItemID(TV_Vardok* AItem) {
  if (AItem && AItem->ParentVardok) AItem->SetPVWord16(1, quint16(AItem->ParentVardok->NeedUniqueCollectionItemID(1)));
}

void KeepOrReplaceItemID(TV_Vardok* AItem) {
  if (!AItem || !AItem->ParentVardok) return;
  const qint32 id = AItem->GetPVWord16(1);
  // An id of 0 counts as not assigned and is replaced like one that is already taken.
  if (id == 0 || !AItem->ParentVardok->IsUniqueCollectionItemID(1, id)) AllocateItemID(AItem);
}

void CollectionInfo(TCollectionOptions& CollectionOptions, TV_VardokClass AItemClass) {
  CollectionOptions.CollectionFrameOption = {tcfb_allbuttons, tcfb_hideworkbutton};
  CollectionOptions.CollectionClass = AItemClass;
  CollectionOptions.HintRes = 3256;
  CollectionOptions.MinItemCount = 0;
}

bool AskQueryCanDelete(const TV_Vardok* ACollection, TV_Vardok* AItem, QString& MessageText) {
  TV_Vardok* query = ACollection ? ACollection->GetParentClass(svq_ids::LayerQuery) : nullptr;
  return !query || query->CanDeleteCollectionItem(AItem, MessageText);
}

bool AskQueryIsValid(const TV_Vardok* AObject, TV_Vardok* AClass, TTV_ValidInfo* ValidInfo) {
  TV_Vardok* query = AObject ? AObject->GetParentClass(svq_ids::LayerQuery) : nullptr;
  return !query || query->ClassIsValid(AClass, ValidInfo);
}

// ValidInfo may be null when the caller wants only the yes or no. The constant false lets a
// ClassIsValid method report and leave in one statement.
bool Invalid(TTV_ValidInfo* ValidInfo, quint16 AMessage) {
  if (ValidInfo) {
    ValidInfo->IsValid = false;
    ValidInfo->ErrorMessage = GetMsgText(AMessage);
  }
  return false;
}

void AppendOperationLines(const TV_Vardok* ACollection, QStringList& List) {
  // A null collection ends the loop at once and adds nothing. An item named Sand with id 3 gives
  // the line "Sand [3]".
  for (qint32 i = 0; ACollection && i < ACollection->Count(); ++i)
    if (const TV_Vardok* item = ACollection->CollectionItemClass(i))
      List.append(item->GetPVString(2) + QStringLiteral(" [") + QString::number(item->GetPVWord16(1)) + u']');
}

}  // namespace svq_detail

using namespace svq_detail;

namespace {

// Non-empty trimmed pieces of a comma list.
QStringList CommaPieces(const QString& AText) {
  QStringList result;
  // Blank pieces vanish, so "a, ,b," gives just "a" and "b", and a text made of commas alone gives
  // an empty list.
  for (const QString& p : AText.split(u','))
    if (const QString t = p.trimmed(); !t.isEmpty()) result.append(t);
  return result;
}

// Looks for a colon only, and in the typed text, so validation does not depend on Prepare having
// run.
bool HasPunctuationMark(const TVClass_SVQ_SearchDef* ADef) { return ADef && ADef->SingleDef().contains(u':'); }

// Every item of the must list matches at least one member code (passes for an empty
// list, fails when there are no members).
bool MustListOK(const TVClass_SVQ_SearchDef* AMust, const TVardokObjectCollection& AMembers,
                const TVClass_Dictionary* ADict) {
  if (AMust->ListDef.isEmpty()) return true;
  if (AMembers.Count() == 0) return false;
  // Different members may satisfy different search texts: the list A, B passes for the members B,
  // C, A and fails for B, C because nothing matches A.
  for (const QString& s : AMust->ListDef)
    if (!TVardokTreeSEP3::CodeMatchingInList(AMembers, ADict, s, AMust->ListQuant, AMust->ListFZ)) return false;
  return true;
}

// The members are restricted to (qcp_only) or kept away from (qcp_excl) the list.
bool OnlyExclListOK(const TVClass_SVQ_SearchDef* ADef, TSVQ_CodePosOnlyExcl AMode,
                    const TVardokObjectCollection& AMembers, const TVClass_Dictionary* ADict) {
  // Without members there is nothing to restrict, so this passes even for qcp_only, whereas
  // MustListOK fails a filled list in that case.
  if (ADef->ListDef.isEmpty() || AMembers.Count() == 0) return true;
  for (qint32 i = 0; i < AMembers.Count(); ++i) {
    const auto* info = AMembers.AtAs<TSEP3_NodeCodeInfo>(i);
    if (!info) continue;
    const bool matches =
        TVardokTreeSEP3::NodeCodeMatchingInList(*info, ADict, ADef->ListDef, ADef->ListQuant, ADef->ListFZ);
    // One offending member decides. With the list A and the members A and B, qcp_excl fails on A
    // and qcp_only fails on B.
    if (AMode == qcp_excl && matches) return false;
    if (AMode == qcp_only && !matches) return false;
  }
  return true;
}

}  // namespace

// ---- Search definition --------------------------------------------------------------------------

void TVClass_SVQ_SearchDef::InitProperties() {
  inherited::InitProperties();
  InitProperty<TV_PropertyString>(1);
  InitProperty<TV_PropertyString>(2);
  InitProperty<TV_PropertyString>(3);
}

void TVClass_SVQ_SearchDef::CreateRuntimeData() {
  inherited::CreateRuntimeData();
  // The flag has to fall together with the lists. If it stayed set, Prepare would see unchanged
  // texts, return early and leave the lists empty.
  FPrepared = false;
  ListDef.clear();
  ListQuant.clear();
  ListFZ.clear();
}

void TVClass_SVQ_SearchDef::FreeRuntimeData() {
  FPrepared = false;
  ListDef.clear();
  ListQuant.clear();
  ListFZ.clear();
  inherited::FreeRuntimeData();
}

void TVClass_SVQ_SearchDef::Prepare() {
  static const QString kInTree = QStringLiteral("INTREE");
  const QString def = SingleDef(), quant = SingleQuant(), fz = SingleFZ();
  // Comparing the three texts themselves means that no setter has to announce a change; the next
  // Prepare notices it.
  if (FPrepared && def == FPreparedDef && quant == FPreparedQuant && fz == FPreparedFZ) return;
  FPrepared = true;
  FPreparedDef = def;
  FPreparedQuant = quant;
  FPreparedFZ = fz;
  ListDef.clear();
  QString rest = def;
  QStringList treeItems;
  // Each round cuts one INTREE(...) group out of the rest and turns its entries into separate
  // items. "A, INTREE(x, y), B" yields INTREEx and INTREEy and leaves "A, , B", so ListDef becomes
  // INTREEx, INTREEy, A, B. The groups must go before the comma split, which would otherwise tear
  // them apart at their inner commas.
  for (;;) {
    const qint32 at = rest.indexOf(kInTree, 0, Qt::CaseInsensitive);
    if (at < 0) break;
    const qint32 open = rest.indexOf(u'(', at + kInTree.size());
    if (open < 0) break;
    const qint32 close = rest.indexOf(u')', open + 1);
    // A group without its closing bracket stays in the rest and is split like plain text:
    // "INTREE(x, y" becomes the two items "INTREE(x" and "y".
    if (close < 0) break;
    // The prefix is written in capitals however the user typed it, so later matching meets a
    // single spelling.
    for (const QString& e : CommaPieces(rest.mid(open + 1, close - open - 1))) treeItems.append(kInTree + e);
    rest.remove(at, close - at + 1);
  }
  ListDef = treeItems + CommaPieces(rest);
  ListQuant = CommaPieces(quant);
  ListFZ = CommaPieces(fz);
}

// ---- Position, transition and attribute settings -------------------------------------------------

void TVClass_SVQ_ClauselTreePos::InitProperties() {
  inherited::InitProperties();
  InitProperty<TV_PropertyByte>(1);
}

void TVClass_SVQ_ClauselTransition::InitProperties() {
  inherited::InitProperties();
  InitProperty<TV_PropertyByte>(1);
  InitProperty<TV_PropertyByte>(2);
  InitProperty<TV_PropertyByte>(3);
  InitVardokClass<TVClass_SVQ_SearchDef>(4);
  InitProperty<TV_PropertyByte>(5);
  InitVardokClass<TVClass_SVQ_SearchDef>(6);
}

bool TVClass_SVQ_ClauselTransition::ClassIsValid(TV_Vardok*, TTV_ValidInfo* ValidInfo) {
  const TSVQ_CodePosMain t = ClauselTransition();
  const bool at = AllowTransition(), as = AllowSequence();
  // With neither connection allowed, qcpm_must could not be met by a node that has a parent, and
  // qcpm_can would mean the same as qcpm_allein.
  if ((t == qcpm_can || t == qcpm_must) && !at && !as) return Invalid(ValidInfo, 4118);
  // This combination would restrict nothing: TransitionOK lets a node standing alone pass, and
  // also one in either connection, since both are allowed and no list narrows the members.
  if (t == qcpm_can && at && as && ClauselMainMust()->DefIsEmpty() && ClauselMainOEDef()->DefIsEmpty())
    return Invalid(ValidInfo, 4447);
  if (HasPunctuationMark(ClauselMainMust()) || HasPunctuationMark(ClauselMainOEDef())) return Invalid(ValidInfo, 4449);
  return true;
}

void TVClass_SVQ_ClauselAttributes::InitProperties() {
  inherited::InitProperties();
  InitProperty<TV_PropertyByte>(1);
  InitVardokClass<TVClass_SVQ_SearchDef>(2);
  InitProperty<TV_PropertyByte>(3);
  InitVardokClass<TVClass_SVQ_SearchDef>(4);
}

bool TVClass_SVQ_ClauselAttributes::ClassIsValid(TV_Vardok*, TTV_ValidInfo* ValidInfo) {
  // Without lists qcpa_can accepts nodes with and without an attribute, so the setting would have
  // no effect in AttributesOK.
  if (ClauselAttributes() == qcpa_can && ClauselAttrMust()->DefIsEmpty() && ClauselAttrOEDef()->DefIsEmpty())
    return Invalid(ValidInfo, 4448);
  if (HasPunctuationMark(ClauselAttrMust()) || HasPunctuationMark(ClauselAttrOEDef())) return Invalid(ValidInfo, 4449);
  return true;
}

// ---- Clause ---------------------------------------------------------------------------------

void TVClass_SVQ_Clausel::InitProperties() {
  inherited::InitProperties();
  InitProperty<TV_PropertyWord16>(1);
  InitProperty<TV_PropertyString>(2);
  InitProperty<TV_PropertyString>(3);
  InitVardokClass<TVClass_SVQ_SearchDef>(4);
  InitVardokClass<TVClass_SVQ_ClauselTreePos>(5);
  InitVardokClass<TVClass_SVQ_ClauselTransition>(6);
  InitVardokClass<TVClass_SVQ_ClauselAttributes>(7);
}

void TVClass_SVQ_Clausel::CreateRuntimeData() {
  inherited::CreateRuntimeData();
  FieldNr = -1;
  FieldDict.clear();
  ParamIdx = -1;
}

QString TVClass_SVQ_Clausel::GetUserClassName() const {
  return ClauselName().isEmpty() ? GetMsgText(3469) : ClauselName();
}

// Takes a new id even if the item already carries one, unlike AfterUserAddCollectionItem, which
// keeps an id that is still unique.
void TVClass_SVQ_Clausel::AfterAddCollectionItem() {
  inherited::AfterAddCollectionItem();
  AllocateItemID(this);
}

void TVClass_SVQ_Clausel::AfterUserAddCollectionItem() {
  inherited::AfterUserAddCollectionItem();
  KeepOrReplaceItemID(this);
}

void TVClass_SVQ_Clausel::TreeViewUI_CreateChildNodes() {
  // The query decides which of the three settings get a node in the tree view; a clause outside a
  // layer query shows none.
  TV_Vardok* query = GetParentClass(svq_ids::LayerQuery);
  if (!query) return;
  for (TV_Vardok* child : {static_cast<TV_Vardok*>(ClauselTreePos()), static_cast<TV_Vardok*>(ClauselTransition()),
                           static_cast<TV_Vardok*>(ClauselAttributes())})
    if (query->TreeViewUI_CanAddChildClass(child)) TreeViewUI_AddChildClass(child);
}

bool TVClass_SVQ_Clausel::ClassIsValid(TV_Vardok*, TTV_ValidInfo* ValidInfo) {
  if (ClauselName().isEmpty()) return Invalid(ValidInfo, 1643);
  if (ClauselField().isEmpty()) return Invalid(ValidInfo, 4090);
  if (HasPunctuationMark(ClauselDef())) return Invalid(ValidInfo, 4449);
  return true;
}

// The tests read ListDef, ListQuant and ListFZ and never split the texts themselves, so an edited
// definition takes effect only after this call.
void TVClass_SVQ_Clausel::Prepare() {
  ClauselDef()->Prepare();
  ClauselTransition()->ClauselMainMust()->Prepare();
  ClauselTransition()->ClauselMainOEDef()->Prepare();
  ClauselAttributes()->ClauselAttrMust()->Prepare();
  ClauselAttributes()->ClauselAttrOEDef()->Prepare();
}

// The setting is compared with the number of attribute parents above the node: qcpt_main needs 0
// and qcpt_attr exactly 1. A node with a count of 2 therefore fails both and passes only under the
// unrestricted setting.
bool TVClass_SVQ_Clausel::PositionOK(const TVClass_VardokTreeNode* ANode) const {
  switch (ClauselTreePos()->ClauselTreePosition()) {
    case qcpt_main:
      return TVardokTreeSEP3::CountParentAtt(ANode) == 0;
    case qcpt_attr:
      return TVardokTreeSEP3::CountParentAtt(ANode) == 1;
    default:
      return true;
  }
}

// The text of the parent node tells whether the code is part of a transition, part of an
// enumeration or alone. The mode is checked first, then the kind of connection, and last the lists
// for the other members.
bool TVClass_SVQ_Clausel::TransitionOK(TVardokTreeSEP3* ATree, TVClass_VardokTreeNode* ANode,
                                       const TVClass_Dictionary* ADict) const {
  const TVClass_SVQ_ClauselTransition* tr = ClauselTransition();
  const TSVQ_CodePosMain t = tr->ClauselTransition();
  TVClass_VardokTreeNode* parent = ANode->ParentNode();
  // A node without a parent passes under every mode, because there is no connection to judge.
  if (t == qcpm_egal || !parent) return true;
  const bool inTransition = parent->Text() == QString(sep3::Transition);
  const bool inEnumeration = parent->Text() == QString(sep3::Enumeration);
  const bool alone = !inTransition && !inEnumeration;
  const bool at = tr->AllowTransition(), as = tr->AllowSequence();
  if (t == qcpm_allein) return alone;
  // The node must be in a connection of an allowed kind. With only AllowTransition set, a node
  // under an enumeration is turned down here; with both set, either parent will do.
  if (t == qcpm_must) {
    if (alone) return false;
    if (at && !as && !inTransition) return false;
    if (as && !at && !inEnumeration) return false;
    if (!at && !as) return false;
  } else if (t == qcpm_can) {
    if (!at && !as) return alone;
    // Under qcpm_can a code standing alone is accepted before the lists are read, so they only
    // restrict codes that are in a connection.
    if (alone) return true;
  }
  // Needed for qcpm_can, whose branch above has not looked at the kind: with only AllowSequence
  // set, a node in a transition fails here.
  if ((inTransition && !at) || (inEnumeration && !as)) return false;
  // With both lists empty the answer is already known, so the member codes need not be collected.
  if (tr->ClauselMainMust()->ListDef.isEmpty() && tr->ClauselMainOEDef()->ListDef.isEmpty()) return true;
  TVardokObjectCollection members;
  if (!alone) ATree->GetSubCodeList(parent, ANode, members);
  return MustListOK(tr->ClauselMainMust(), members, ADict) &&
         OnlyExclListOK(tr->ClauselMainOEDef(), tr->ClauselMainOE(), members, ADict);
}

// Works like TransitionOK, but on the codes below the attribute of the node. The mode settles the
// cases without an attribute, and the lists are consulted only when one exists.
bool TVClass_SVQ_Clausel::AttributesOK(TVardokTreeSEP3* ATree, TVClass_VardokTreeNode* ANode,
                                       const TVClass_Dictionary* ADict) const {
  const TVClass_SVQ_ClauselAttributes* a = ClauselAttributes();
  const TSVQ_CodePosAttr mode = a->ClauselAttributes();
  if (mode == qcpa_egal) return true;
  TVClass_VardokTreeNode* attribute = nullptr;
  const bool has = TVardokTreeSEP3::HasAttribut(ANode, attribute);
  if (mode == qcpa_ohne) return !has;
  // From here a missing attribute is acceptable only to qcpa_can; a mode that demands one fails.
  if (!has) return mode == qcpa_can;
  if (a->ClauselAttrMust()->ListDef.isEmpty() && a->ClauselAttrOEDef()->ListDef.isEmpty()) return true;
  TVardokObjectCollection codes;
  ATree->GetSubCodeList(attribute, nullptr, codes);
  return MustListOK(a->ClauselAttrMust(), codes, ADict) &&
         OnlyExclListOK(a->ClauselAttrOEDef(), a->ClauselAttrOE(), codes, ADict);
}

// A clause holds as soon as one node matches one search text and meets all three restrictions. The
// search texts are alternatives, while the restrictions must be met by that same node.
bool TVClass_SVQ_Clausel::ClauselTrue(TVardokTreeSEP3* TheSEP3Tree, const QString& AFieldDict,
                                      const QString& FieldInh, bool RebuildTree) {
  // An empty field matches exactly the clauses with an empty definition, which makes it possible
  // to search for empty fields. The tree is not touched in this case.
  if (FieldInh.isEmpty()) return DefIsEmpty();
  if (!TheSEP3Tree) return false;
  if (RebuildTree) {
    // A text that does not build (unknown dictionary, too long) must not be tested on
    // the tree of the previous field.
    TheSEP3Tree->Items()->FreeAll();
    TheSEP3Tree->CreateTreeSEP3(AFieldDict, StrTrimRightBlanks(FieldInh), 0, 0, false);
  }
  // This check has to follow the rebuild. Holds and ExecuteSingleClausel take the tree as built
  // once the first call on a text returns, even if that call came from a clause with an empty
  // definition.
  if (DefIsEmpty()) return false;
  const TVClass_Dictionary* dict = TVardokTreeSEP3::LoadedDictionary(AFieldDict);
  const TVClass_SVQ_SearchDef* def = ClauselDef();
  for (TVClass_VardokTreeNode* n = TheSEP3Tree->FirstNode(); n; n = n->GetNext()) {
    TSEP3_NodeCodeInfo info;
    // Nodes that yield no code information are passed over, as are those whose type is neither
    // sct_Code nor sct_Munsell, so they cannot make a clause true.
    if (!TheSEP3Tree->GetNodeCodeInfo(n, 0, Klartext, info)) continue;
    if (info.TheType != sct_Code && info.TheType != sct_Munsell) continue;
    for (const QString& s : def->ListDef)
      if (TVardokTreeSEP3::CodeMatching(info, dict, s, def->ListQuant, def->ListFZ) && PositionOK(n) &&
          TransitionOK(TheSEP3Tree, n, dict) && AttributesOK(TheSEP3Tree, n, dict))
        return true;
  }
  return false;
}

// Tries the lines one after another on a single field value and overwrites the field and the
// search text of this clause on the way; the line tried last stays in ClauselDef. The quantities,
// code characters and restrictions already set on the clause apply to each line.
qint32 TVClass_SVQ_Clausel::ExecuteSingleClausel(const TVClass_Record* ARecord,
                                                 const TVClass_TableStructure* ATabStruct,
                                                 const QString& AClauselField, const QStringList& ClauselDefs) {
  const qint32 field = ATabStruct ? ATabStruct->FindFieldIndex(AClauselField) : -1;
  // An unknown field or a missing record gives an empty value, so only an empty line in
  // ClauselDefs can match then.
  const QString value = field >= 0 && ARecord ? ARecord->GetValue(field) : QString();
  const QString dict = AClauselField.compare(QStringLiteral("ROCKNAME"), Qt::CaseInsensitive) == 0
                           ? QStringLiteral("S3PETRO")
                       : field >= 0 ? ATabStruct->FieldDefs()->GetFieldDictionaryDesc(field)
                                    : QString();
  SetClauselField(AClauselField);
  auto tree = TVardokTreeSEP3::CreateRoot();
  for (qint32 i = 0; i < ClauselDefs.size(); ++i) {
    ClauselDef()->SetSingleDef(ClauselDefs.at(i));
    Prepare();
    // The value is the same for all lines, so only the first one builds the tree and the others
    // search it again.
    if (ClauselTrue(tree.get(), dict, value, i == 0)) return i;
  }
  return -1;
}

void TVClass_SVQ_Clausels::InitProperties() {
  inherited::InitProperties();
  LoadClassCollection(TVClass_SVQ_Clausel::StaticClass());
}

void TVClass_SVQ_Clausels::GetCollectionClassInfo(TCollectionOptions& CollectionOptions) const {
  CollectionInfo(CollectionOptions, TVClass_SVQ_Clausel::StaticClass());
}

bool TVClass_SVQ_Clausels::CanDeleteCollectionItem(TV_Vardok* Item, QString& MessageText) {
  return AskQueryCanDelete(this, Item, MessageText);
}

void TVClass_SVQ_Clausels::Prepare() {
  for (qint32 i = 0; i < Count(); ++i)
    if (TVClass_SVQ_Clausel* c = Item(i)) c->Prepare();
}

// ---- Outcomes kept per field text ---------------------------------------------------------------

TSVQ_ClauseOutcomes::TSVQ_ClauseOutcomes() = default;
// Defined here rather than in the header because destroying FTree needs the complete type
// TVardokTreeSEP3, which the header only declares.
TSVQ_ClauseOutcomes::~TSVQ_ClauseOutcomes() = default;

// The row and dictionary pointers point into FDicts and must be reset with it, or they would
// dangle. FTree itself may stay: with FTreeRow null, the next test rebuilds its content.
void TSVQ_ClauseOutcomes::Clear() {
  FDicts.clear();
  FTextCount = 0;
  FTreeRow = nullptr;
  FLastRow = nullptr;
  FLastDictTexts = nullptr;
}

// The result -1 keeps a missing dictionary, or one without codes attached, apart from a loaded one
// that has 0 codes.
qint32 TSVQ_ClauseOutcomes::CodeCount(const TVClass_Dictionary* ADictionary) {
  return ADictionary && ADictionary->Codes() ? ADictionary->Codes()->Count() : -1;
}

// Takes a snapshot of what the clauses' tests read and compares it with the one from the previous
// run. The comparison goes by position, so reordering the clauses also discards the outcomes. A
// new setting that affects ClauselTrue must be added to the snapshot, or stale outcomes would
// survive a change to it.
void TSVQ_ClauseOutcomes::Validate(const TVClass_SVQ_Clausels* AClausels) {
  std::vector<TClauseState>& now = FReading;
  size_t used = 0;
  for (qint32 i = 0; AClausels && i < AClausels->Count(); ++i) {
    const TVClass_SVQ_Clausel* c = AClausels->Item(i);
    if (!c) continue;
    const TVClass_SVQ_ClauselTransition* tr = c->ClauselTransition();
    const TVClass_SVQ_ClauselAttributes* at = c->ClauselAttributes();
    // Entries left from the previous run are overwritten in place, and the vector grows only when
    // there are more clauses than before.
    if (used == now.size()) now.emplace_back();
    TClauseState& state = now[used++];
    state.ID = c->ClauselID();
    state.Settings = {quint8(c->ClauselTreePos()->ClauselTreePosition()), quint8(tr->ClauselTransition()),
                      quint8(tr->AllowTransition()),      quint8(tr->AllowSequence()),
                      quint8(tr->ClauselMainOE()),        quint8(at->ClauselAttributes()),
                      quint8(at->ClauselAttrOE()),        quint8(c->DefIsEmpty())};
    // Runs from 0 to 14: five definitions with three lists each fill the 15 places of Lists
    // exactly, so a further definition needs a larger array.
    size_t k = 0;
    for (const TVClass_SVQ_SearchDef* d :
         {c->ClauselDef(), tr->ClauselMainMust(), tr->ClauselMainOEDef(), at->ClauselAttrMust(), at->ClauselAttrOEDef()})
      for (const QStringList* list : {&d->ListDef, &d->ListQuant, &d->ListFZ}) state.Lists[k++] = *list;
  }
  // Drops the entries beyond the current clauses. After a run with five clauses and one with
  // three, two old entries would otherwise spoil the comparison.
  now.resize(used);
  if (now == FClauses) {
    ValidateDictionaries();
    return;
  }
  Clear();
  // The new snapshot becomes the reference, and the old one serves as the buffer for the next
  // reading. The dictionaries need no check here, since Clear has left none recorded.
  std::swap(FClauses, now);
}

void TSVQ_ClauseOutcomes::ValidateDictionaries() {
  for (const auto& [name, texts] : FDicts) {
    const TVClass_Dictionary* dic = TVardokTreeSEP3::LoadedDictionary(name);
    // A name that had no dictionary when it was recorded stays valid while that is still so, as
    // null equals null and -1 equals -1. Once the dictionary is loaded, the pointers differ and
    // the outcomes are dropped.
    if (dic == texts.Dictionary && CodeCount(dic) == texts.CodeCount) continue;
    Clear();
    // The loop must end here because Clear has just emptied the map it walks through.
    return;
  }
}

bool TSVQ_ClauseOutcomes::Holds(TVClass_SVQ_Clausel* AClause, const QString& ADict, const QString& AText) {
  return Holds(AClause, AClause->ClauselID(), ADict, AText);
}

// Outcomes are stored by clause id, so the clauses asked through one object need distinct ids; two
// with the same id would share an answer.
bool TSVQ_ClauseOutcomes::Holds(TVClass_SVQ_Clausel* AClause, quint16 AClauseID, const QString& ADict,
                                const QString& AText) {
  // Gives the same answer as ClauselTrue for an empty text, without using up a row or disturbing
  // the tree.
  if (AText.isEmpty()) return AClause->DefIsEmpty();
  // Compares addresses and lengths instead of characters. An equal text held in another buffer
  // merely misses this shortcut, and Row then finds it by content.
  const bool again = FLastRow && AText.constData() == FLastText.constData() && AText.size() == FLastText.size() &&
                     ADict.constData() == FLastDict.constData() && ADict.size() == FLastDict.size();
  TRow& row = again ? *FLastRow : Row(ADict, AText);
  const quint16 id = AClauseID;
  // The id is used directly as the index, so a row grows on demand: id 7 in a row of 3 entries
  // extends it to 8, with the new places marked untested.
  if (row.size() <= id) row.resize(size_t(id) + 1, qint8(-1));
  if (row[id] < 0) {
    if (!FTree) FTree = TVardokTreeSEP3::CreateRoot();
    // The text is parsed only if the tree does not belong to this row already. When clauses 1 and
    // 2 ask in turn about a new text, clause 1 builds the tree and clause 2 searches it again; a
    // later question from either is answered from the row.
    row[id] = AClause->ClauselTrue(FTree.get(), ADict, AText, FTreeRow != &row) ? 1 : 0;
    FTreeRow = &row;
  }
  return row[id] == 1;
}

TSVQ_ClauseOutcomes::TRow& TSVQ_ClauseOutcomes::Row(const QString& ADict, const QString& AText) {
  TDictTexts* texts = FLastDictTexts;
  if (!texts || ADict.constData() != FLastDict.constData() || ADict.size() != FLastDict.size()) {
    auto d = FDicts.find(ADict);
    if (d == FDicts.end()) {
      d = FDicts.try_emplace(ADict).first;
      d->second.Dictionary = TVardokTreeSEP3::LoadedDictionary(ADict);
      d->second.CodeCount = CodeCount(d->second.Dictionary);
    }
    texts = &d->second;
    // Kept while the next texts come from the same dictionary: no copy per text.
    FLastDict = ADict;
    // Such pointers stay valid while the maps grow, because std::unordered_map does not move its
    // elements on rehashing. Only Clear removes them, and it resets the pointers as well.
    FLastDictTexts = texts;
  }
  auto t = texts->Texts.find(AText);
  if (t == texts->Texts.end()) {
    // The limit counts the texts of all dictionaries together. Clear invalidates texts and the
    // iterators, so the lookup starts afresh; FTextCount is 0 by then, which means the nested call
    // cannot get here again.
    if (FTextCount >= MaxTexts) {
      Clear();
      return Row(ADict, AText);
    }
    t = texts->Texts.try_emplace(AText).first;
    ++FTextCount;
  }
  // The copy shares the caller's character data and keeps it alive, so its address cannot be
  // reused for another text while Holds compares against it. Text and row must be set together, as
  // the shortcut in Holds takes one for the other.
  FLastText = AText;
  FLastRow = &t->second;
  return t->second;
}
