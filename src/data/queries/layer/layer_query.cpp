/*
 * Keeps a layer query as a tree of definitions and operations that refer to each other by number:
 * a layer's text names clausels as "$1:", a paket lists layer ids, a folge lists paket ids, and
 * the operations under Execute list layers, pakete or folgen. Loading chooses its path by the
 * stream version and turns an old classification object into the same tree. The Find methods
 * resolve the numbers by searching the collections, and the result descriptions, validity checks
 * and delete checks build on them. Nothing here renumbers a reference, so ClassIsValid and
 * CanDeleteCollectionItem are what keep the numbers resolvable.
 */
#include "data/queries/layer/layer_query.h"

#include <QSet>

#include "core/text_search.h"
#include "drawing/graphic_sign.h"
#include "model/dictionaries/id_list.h"
#include "framework/persistent/legacy/legacy_queries.h"
#include "framework/persistent/valid_info.h"
#include "model/objecttypes/object_type_definitions.h"
#include "model/tables/field_defs.h"
#include "model/tables/record.h"
#include "model/tables/table.h"

// The numbers 1 to 5 are the property ids. InitProperties has to create each of them under the
// same number and with the class named here, so a new property needs an entry in both places.
VARDOK_IMPLEMENT_CLASS(TVClass_SVQ_LayerQuery, TV_Vardok, 857,
                       {1, "ObjectTypeDesc", "TV_PropertyString"},
                       {2, "SignDesc", "TV_PropertyString"},
                       {3, "ModifyTimeStamp", "TV_PropertyDateTime"},
                       {4, "Definitions", "TVClass_SVQ_Definitions"},
                       {5, "Execute", "TVClass_SVQ_Execute"})

namespace {

// Linear search that returns the first item with the id, so a duplicate further down is never
// found. It relies on property 1 being the id in each item class it is used with. A null
// collection, an item of another class or an unknown id ends in nullptr.
template <class T>
T* FindByID(const TV_Vardok* ACollection, qint32 AnID) {
  for (qint32 i = 0; ACollection && i < ACollection->Count(); ++i)
    if (auto* item = dynamic_cast<T*>(ACollection->CollectionItemClass(i)); item && item->GetPVWord16(1) == AnID)
      return item;
  return nullptr;
}

// A missing list reads as an empty text, so the checks that split or compare ids need no null test
// of their own.
QString IDText(const TVClass_IDList* AList) { return AList ? AList->GetSeparatedIDs(u',') : QString(); }

// "ID: " + id + " - " + name of a layer classification.
QString LayerText(const TVClass_SVQ_Layer* ALayer) {
  // Layer 3 named Sand gives "ID: 3 - Sand". The name is filled in last, so a "%1" inside a name
  // stays plain text.
  return QStringLiteral("ID: %1 - %2").arg(ALayer->LayerID()).arg(ALayer->LayerName());
}

// The result is false in every case, which lets ClassIsValid refuse and leave in one return
// statement. ValidInfo may be null when the caller wants only the answer and no message.
bool Refuse(TTV_ValidInfo* ValidInfo, const QString& AText) {
  if (ValidInfo) {
    ValidInfo->IsValid = false;
    ValidInfo->ErrorMessage = AText;
  }
  return false;
}

}  // namespace

// Reads the id from a list line such as "Sand [ 12 ]", giving 12, as blanks inside the brackets
// are trimmed. No brackets, or a content that is no whole number, gives -1, the same value the id
// lookups use for "not found".
qint32 SVQ_IntInLastBrackets(const QString& AText) {
  QString inner;
  if (!StrFindLastEnclosed(AText, u'[', u']', inner)) return -1;
  bool ok = false;
  const qint32 v = inner.trimmed().toInt(&ok);
  return ok ? v : -1;
}

// The base class goes first, then each property under its number from the class table above.
// InitHelp and the loaders dereference Definitions() and Execute() without a null test, so both
// objects must exist from here on.
void TVClass_SVQ_LayerQuery::InitProperties() {
  inherited::InitProperties();
  InitProperty<TV_PropertyString>(1);
  InitProperty<TV_PropertyString>(2);
  InitProperty<TV_PropertyDateTime>(3);
  InitVardokClass<TVClass_SVQ_Definitions>(4);
  InitVardokClass<TVClass_SVQ_Execute>(5);
}

// Brings the state outside the five listed properties to a known start: object info, the two
// cached collections, the syntax flag and the source file name.
void TVClass_SVQ_LayerQuery::CreateRuntimeData() {
  inherited::CreateRuntimeData();
  FVardokObjectInfo = TVardokObjectLayerQueryInfo{};
  ClassLayers.Clear();
  GeneralPakete.Clear();
  IsSyntax = false;
  SourceFile.clear();
}

// Mirrors CreateRuntimeData in reverse: the own data is emptied before the base class gives up its
// part.
void TVClass_SVQ_LayerQuery::FreeRuntimeData() {
  FVardokObjectInfo = TVardokObjectLayerQueryInfo{};
  ClassLayers.Clear();
  GeneralPakete.Clear();
  inherited::FreeRuntimeData();
}

// Walks from the query down to the collections, so it can run only once InitProperties has built
// the sub-objects.
void TVClass_SVQ_LayerQuery::InitHelp() {
  SetHelpClassID(6358);
  TVClass_SVQ_Definitions* d = Definitions();
  d->SetHelpClassID(6361);
  d->Clausels()->SetHelpClassID(6363);
  d->Layers()->SetHelpClassID(6387);
  d->Pakete()->SetHelpClassID(6580);
  d->Folgen()->SetHelpClassID(6615);
  TVClass_SVQ_Execute* e = Execute();
  e->SetHelpClassID(6565);
  e->Classifications()->SetHelpClassID(6569);
  e->Generalisations()->SetHelpClassID(6661);
  e->ProfileTypes()->SetHelpClassID(6669);
  e->Calculations()->SetHelpClassID(6691);
  e->Geothermics()->SetHelpClassID(6677);
}

// The identifier returned here is the one LoadVardokClassFromStream checks for; the two must stay
// the same or a written query is no longer accepted on reading.
TSTMIdf TVClass_SVQ_LayerQuery::GetStmIdf(quint16& OldStreamClassID) {
  OldStreamClassID = 3627;
  return STMIdf_VLQOBJECT;
}

// Three ways in, chosen by the low byte of the stream version. Above 8 the property loader reads
// the stream as it stands, exactly 8 uses the same loader with texts in the old format, and below
// 8 a legacy object is read and converted. A version word of 0x0209 has the low byte 9 and takes
// the first way.
void TVClass_SVQ_LayerQuery::LoadVardokClassFromStream(TVardokStream& S) {
  const quint16 version = S.CheckStream(STMIdf_VLQOBJECT);
  const quint8 major = quint8(version & 0xFF);
  if (major > 8) {
    inherited::LoadVardokClassFromStream(S);
    return;
  }
  // Older versions hold their texts in the system code page; the scope puts the
  // Unicode mode back, also after an error.
  const TStreamStringFormatScope format(0);
  // Version 8 already has the property layout and differs only in its texts, so it must run inside
  // the format scope; merging it with the branch above would read its texts in the wrong mode.
  if (major == 8) {
    inherited::LoadVardokClassFromStream(S);
    return;
  }
  // CheckStream has already read from the stream, while the legacy reader expects the object from
  // its beginning, hence the return to position 0.
  S.SetPosition(0);
  TSReader R(S);
  std::unique_ptr<TSObject> legacy = R.Get();
  // The legacy reader can deliver an object of any registered class. Anything but a
  // classification, null included, raises error 1631 before the present contents are touched.
  auto* source = dynamic_cast<TSVQ_Classification*>(legacy.get());
  if (!source) throw EVardokError::CreateRes(1631);
  // The conversion appends to the collections and never empties them, so the reset has to come
  // first or old and loaded items would stand side by side.
  ResetProperties();
  LoadFromLegacyClassification(*source);
}

// Copies a legacy classification field by field into the property tree. A collection missing in
// the source is skipped and its counterpart stays as it was. Ids are taken over unchanged, because
// the layer texts, paket lists, folge lists and operations refer to them. Geothermics get nothing
// from this source.
void TVClass_SVQ_LayerQuery::LoadFromLegacyClassification(const TSVQ_Classification& L) {
  SetObjectTypeDesc(L.Descriptor);
  // Has to be set before the layers, pakete and folgen are copied: each of their signs is built
  // with SignDesc(), and a later assignment would give them the previous descriptor.
  SetSignDesc(L.SignDesc);
  SetModifyTimeStamp(L.ModiTimeStamp);
  TVClass_SVQ_Definitions* d = Definitions();
  // An absent legacy search definition leaves the target with the values it was created with.
  auto copyDef = [](TVClass_SVQ_SearchDef* ADest, const TSVQ_SearchDef* ASource) {
    if (!ASource) return;
    ADest->SetSingleDef(ASource->SingleDef);
    ADest->SetSingleQuant(ASource->SingleQuant);
    ADest->SetSingleFZ(ASource->SingleFZ);
  };
  auto ids = [](TVClass_IDList* ADest, const QString& AText) { ADest->SetSeparatedIDs(AText, u',', true, false); };
  if (L.CLClausels)
    for (const TSVQ_Clausel* c : CollItems<TSVQ_Clausel>(L.CLClausels->Objekte.get())) {
      auto* n = d->Clausels()->AddClassToCollection<TVClass_SVQ_Clausel>();
      n->SetClauselID(c->ObjID);
      n->SetClauselName(c->ObjName);
      n->SetClauselField(c->ClauselField);
      copyDef(n->ClauselDef(), c->ClauselDef.get());
      // From here on legacy numbers are cast straight to enum types. The enumerators must
      // therefore keep their numeric values, or old files would change their meaning without any
      // error.
      n->ClauselTreePos()->SetClauselTreePosition(TSVQ_CodePosTree(c->ClauselTree));
      TVClass_SVQ_ClauselTransition* t = n->ClauselTransition();
      t->SetClauselTransition(TSVQ_CodePosMain(c->ClauselMain));
      t->SetAllowTransition(c->ClauselMainUeb);
      t->SetAllowSequence(c->ClauselMainAuf);
      copyDef(t->ClauselMainMust(), c->ClauselMainMust.get());
      t->SetClauselMainOE(TSVQ_CodePosOnlyExcl(c->ClauselMainOE));
      copyDef(t->ClauselMainOEDef(), c->ClauselMainOEDef.get());
      TVClass_SVQ_ClauselAttributes* a = n->ClauselAttributes();
      a->SetClauselAttributes(TSVQ_CodePosAttr(c->ClauselAttr));
      copyDef(a->ClauselAttrMust(), c->ClauselAttrMust.get());
      a->SetClauselAttrOE(TSVQ_CodePosOnlyExcl(c->ClauselAttrOE));
      copyDef(a->ClauselAttrOEDef(), c->ClauselAttrOEDef.get());
    }
  if (L.CLLayers)
    for (const TSVQ_Layer* l : CollItems<TSVQ_Layer>(L.CLLayers->Objekte.get())) {
      auto* n = d->Layers()->AddClassToCollection<TVClass_SVQ_Layer>();
      n->SetLayerID(l->ObjID);
      n->SetLayerName(l->ObjName);
      n->SetLayerDef(l->LayerDef);
      TVClass_SVQ_LayerSearch* s = n->LayerSearch();
      s->SetLayerSearch(TSVQ_LayerSearch(l->LayerSearch));
      s->SetLayerSub(TSVQ_LayerSub(l->LayerSub));
      s->SetLayerSubOE(TSVQ_LayerSubOnlyExcl(l->LayerSubOE));
      ids(s->LayerSubMust(), l->LayerSubMust);
      ids(s->LayerSubOEDef(), l->LayerSubOEDef);
      n->LayerGroundWater()->SetGroundWater(TSVQ_GrundWasser(l->LayerWasser));
      // The descriptor of the whole query is passed to each sign, as the legacy item stores only
      // an index and two colours. The colours are unsigned there and keep their bits in the cast
      // to qint32.
      n->LayerSign()->SetVectorSign(SignDesc(), l->LayerSignIdx, qint32(l->LayerSignCol), qint32(l->LayerSignBCol), 0);
      n->LayerResult()->SetResultGUID(l->LayerGUID);
      n->LayerResult()->SetResultExpression(l->LayerExpr);
    }
  if (L.CLPakete)
    for (const TSVQ_Paket* p : CollItems<TSVQ_Paket>(L.CLPakete->Objekte.get())) {
      auto* n = d->Pakete()->AddClassToCollection<TVClass_SVQ_Paket>();
      n->SetPaketID(p->ObjID);
      n->SetPaketName(p->ObjName);
      ids(n->LayerList(), p->LayerList);
      TVClass_SVQ_PaketThickness* t = n->PaketThickness();
      t->SetLegeMaechtFest(p->LegeMaechtFest);
      t->SetMaechtIncZw(p->MaechtIncZw);
      t->SetMinMaecht(p->MinMaecht);
      t->SetMaxMaecht(p->MaxMaecht);
      TVClass_SVQ_PaketGeneral* g = n->PaketGeneral();
      g->SetUseMaechtEinzel(p->UseMaechtEinzel);
      g->SetMaechtEinzel(p->MaechtEinzel);
      g->SetUseMaechtSumme(p->UseMaechtSumme);
      g->SetMaechtSumme(p->MaechtSumme);
      g->SetUseAnzahlEinzel(p->UseAnzahlEinzel);
      g->SetAnzahlEinzel(p->AnzahlEinzel);
      ids(n->PaketStockwerk()->StockwerkList(), p->StockNrList);
      n->PaketSign()->SetVectorSign(SignDesc(), p->PaketSignIdx, qint32(p->PaketSignCol), qint32(p->PaketSignBCol), 0);
      n->PaketResult()->SetResultGUID(p->PaketGUID);
      n->PaketResult()->SetResultExpression(p->PaketExpr);
    }
  if (L.CLFolgen)
    for (const TSVQ_Folge* f : CollItems<TSVQ_Folge>(L.CLFolgen->Objekte.get())) {
      auto* n = d->Folgen()->AddClassToCollection<TVClass_SVQ_Folge>();
      n->SetFolgeID(f->ObjID);
      n->SetFolgeName(f->ObjName);
      ids(n->PaketList(), f->FolgeDef);
      TVClass_SVQ_FolgeDepth* t = n->FolgeDepth();
      t->SetTiefenCheck(f->TiefenCheck);
      t->SetTiefeMin(f->TiefeMin);
      t->SetTiefeMax(f->TiefeMax);
      t->SetTiefenBereich(TSVQ_FolgenTiefe(f->TiefenBereich));
      n->FolgeGroundWater()->SetGroundWater(TSVQ_GrundWasser(f->FolgeWasser));
      ids(n->FolgeStockwerk()->StockwerkList(), f->StockNrList);
      n->FolgeSign()->SetVectorSign(SignDesc(), f->FolgeSignIdx, qint32(f->FolgeSignCol), qint32(f->FolgeSignBCol), 0);
      n->FolgeResult()->SetResultGUID(f->FolgeGUID);
    }
  // Classifications, generalisations and profile types share one legacy class and one new item
  // class, so a single routine serves all three. The class is handed over explicitly because the
  // target is known here only by its base type.
  auto operations = [&](const TSVQ_ObjColl* ASource, TV_Vardok* ADest) {
    if (!ASource) return;
    for (const TSVQ_IDSammlung* o : CollItems<TSVQ_IDSammlung>(ASource->Objekte.get())) {
      auto* n = static_cast<TVClass_SVQ_Operation*>(ADest->AddClassToCollection(TVClass_SVQ_Operation::StaticClass()));
      n->SetOperationID(o->ObjID);
      n->SetOperationName(o->ObjName);
      ids(n->IDs(), o->IDList);
    }
  };
  operations(L.CLKlassen.get(), Execute()->Classifications());
  operations(L.CLGenerals.get(), Execute()->Generalisations());
  operations(L.CLAbfolgen.get(), Execute()->ProfileTypes());
  if (L.CLCalculations)
    for (const TSVQ_Calculation* c : CollItems<TSVQ_Calculation>(L.CLCalculations->Objekte.get())) {
      auto* n = Execute()->Calculations()->AddClassToCollection<TVClass_SVQ_Calculation>();
      n->SetCalculationID(c->ObjID);
      n->SetCalculationName(c->ObjName);
      n->SetCalculationBasis(TSVQ_CalcBasis(c->CalcBasis));
      // BasisID is a layer id or a paket id depending on CalcBasis, so the two values belong
      // together; the delete checks test them as a pair.
      n->SetBasisID(c->BasisID);
      n->SetGeneralID(c->GeneralID);
      n->SetExpression(c->Formel);
    }
}

// ---- Derived properties --------------------------------------------------------------------

QString TVClass_SVQ_LayerQuery::LayerTabDesc() const {
  // The descriptor is looked up on each call from the object type and is not stored, so it follows
  // a change of ObjectTypeDesc. Without loaded definitions it is empty.
  const TVClass_ObjectTypeDefinitions* defs = GlobalObjectTypeDefinitions();
  return defs ? defs->GetLayerQueryTableDescriptor(ObjectTypeDesc()) : QString();
}

// Fills the tree in up to four passes over the same object type: the layer table, the interval
// table if the type has one, the head tables and the local variables. The order of the calls is
// the order in which the tree is offered the fields.
void TVClass_SVQ_LayerQuery::FillFieldTreeView(TVClass_VardokTree* Tree) const {
  const TVClass_ObjectTypeDefinitions* defs = GlobalObjectTypeDefinitions();
  if (!defs || !Tree) return;
  const QString type = ObjectTypeDesc();
  const QString layers = LayerTabDesc();
  // The option enumerators are bit positions, not masks: an enumerator of value 3 becomes the flag
  // 8.
  const auto bit = [](TLTO_BuildFieldListOption AOption) { return TLTO_BuildFieldListOptions(1u << AOption); };
  defs->BuildObjectTypeParameters(Tree, nullptr, type, layers, -1, -1, bit(lbtvo_addsingletable), QString());
  // Structure 18 is optional. An empty descriptor means the object type has no such table, and the
  // pass is left out.
  if (const QString intervals = defs->FindObjectTypeDataStructureDesc(type, 18); !intervals.isEmpty())
    defs->BuildObjectTypeParameters(Tree, nullptr, type, intervals, -1, -1, bit(lbtvo_addsingletable), QString());
  defs->BuildObjectTypeParameters(Tree, nullptr, type, layers, -1, -1, bit(lbtvo_addallheadtables), QString());
  defs->BuildObjectTypeParameters(Tree, nullptr, type, layers, 1, -1, bit(lbtvo_locvars), QString());
}

bool TVClass_SVQ_LayerQuery::QueryObjectGroundDescription() const {
  // Depends on the loaded definitions as a whole and not on this query's object type; false while
  // none are loaded.
  const TVClass_ObjectTypeDefinitions* defs = GlobalObjectTypeDefinitions();
  return defs && defs->GroundDescription_HasObjectStructure();
}

bool TVClass_SVQ_LayerQuery::QueryUIS() const {
  // This and the next two tests compare the object type without regard to case.
  // TreeViewUI_CanAddChildClass uses them to withhold child nodes.
  return ObjectTypeDesc().compare(QLatin1String("KEVRODA"), Qt::CaseInsensitive) == 0;
}

bool TVClass_SVQ_LayerQuery::QueryWELM() const {
  return ObjectTypeDesc().compare(QLatin1String("PLOVSTV2"), Qt::CaseInsensitive) == 0;
}

bool TVClass_SVQ_LayerQuery::QueryWUMP() const {
  // Two object types count as one kind here, so code asking QueryWUMP must not assume a single
  // descriptor.
  return ObjectTypeDesc().compare(QLatin1String("ABDBWUMP"), Qt::CaseInsensitive) == 0 ||
         ObjectTypeDesc().compare(QLatin1String("OTEMVUS"), Qt::CaseInsensitive) == 0;
}

void TVClass_SVQ_LayerQuery::ExpandNodesForEdit() {
  TreeViewUI_ExpandNode(false);
  Definitions()->TreeViewUI_ExpandNode(false);
  Execute()->TreeViewUI_ExpandNode(false);
}

// ---- Lookups --------------------------------------------------------------------------------

TVClass_SVQ_Clausel* TVClass_SVQ_LayerQuery::FindClausel(qint32 AnID) const {
  // The Find methods return the item itself, still owned by its collection, or nullptr. The
  // pointer is good only as long as the item stays in the collection.
  return FindByID<TVClass_SVQ_Clausel>(Definitions()->Clausels(), AnID);
}
TVClass_SVQ_Layer* TVClass_SVQ_LayerQuery::FindLayer(qint32 AnID) const {
  return FindByID<TVClass_SVQ_Layer>(Definitions()->Layers(), AnID);
}
TVClass_SVQ_Paket* TVClass_SVQ_LayerQuery::FindPaket(qint32 AnID) const {
  return FindByID<TVClass_SVQ_Paket>(Definitions()->Pakete(), AnID);
}
TVClass_SVQ_Folge* TVClass_SVQ_LayerQuery::FindFolge(qint32 AnID) const {
  return FindByID<TVClass_SVQ_Folge>(Definitions()->Folgen(), AnID);
}
TVClass_SVQ_Operation* TVClass_SVQ_LayerQuery::FindClassification(qint32 AnID) const {
  // Classifications, generalisations and profile types are all TVClass_SVQ_Operation, and each
  // collection is searched on its own. Operation 1 can exist in all three, so an id means
  // something only together with its kind.
  return FindByID<TVClass_SVQ_Operation>(Execute()->Classifications(), AnID);
}
TVClass_SVQ_Operation* TVClass_SVQ_LayerQuery::FindGeneralisation(qint32 AnID) const {
  return FindByID<TVClass_SVQ_Operation>(Execute()->Generalisations(), AnID);
}
TVClass_SVQ_Operation* TVClass_SVQ_LayerQuery::FindProfileType(qint32 AnID) const {
  return FindByID<TVClass_SVQ_Operation>(Execute()->ProfileTypes(), AnID);
}
TVClass_SVQ_Calculation* TVClass_SVQ_LayerQuery::FindCalculation(qint32 AnID) const {
  return FindByID<TVClass_SVQ_Calculation>(Execute()->Calculations(), AnID);
}
TVClass_SVQ_Geothermic* TVClass_SVQ_LayerQuery::FindGeothermic(qint32 AnID) const {
  return FindByID<TVClass_SVQ_Geothermic>(Execute()->Geothermics(), AnID);
}

// ---- References ---------------------------------------------------------------------------

bool TVClass_SVQ_LayerQuery::IsClauselID(const QString& S) {
  // The shortest text that passes is "$:", which has the form but no number; GetClauselID then
  // answers -1.
  return S.size() >= 2 && S.startsWith(u'$') && S.endsWith(u':');
}

// Cuts off the first and last character without looking at them: "$12:" gives 12. Test with
// IsClauselID first where the form is not known.
qint32 TVClass_SVQ_LayerQuery::GetClauselID(const QString& S) {
  if (S.size() < 2) return -1;
  bool ok = false;
  const qint32 id = S.mid(1, S.size() - 2).toInt(&ok);
  return ok ? id : -1;
}

// Adds the references in a text to ParamList in order of appearance, without those already there
// in any case. The list is not cleared, so calls for several layers can gather into one. With
// IDsOnly only the "$...:" form is taken.
void TVClass_SVQ_LayerQuery::AddLayerParamsToList(const QString& Inhalt, QStringList& ParamList, bool IDsOnly) {
  QString work = Inhalt;
  qint32 pos = work.indexOf(u'$');
  while (pos >= 0) {
    qint32 end = work.indexOf(u':', pos + 1);
    // With no colon left in the text, a second '$' closes the reference, so "$A$" is taken whole.
    // If neither follows, the rest holds no complete reference and the search ends.
    if (end < 0) end = work.indexOf(u'$', pos + 1);
    if (end < 0) break;
    const QString ref = work.mid(pos, end - pos + 1);
    if ((!IDsOnly || IsClauselID(ref)) && !ParamList.contains(ref, Qt::CaseInsensitive)) ParamList.append(ref);
    // The reference shrinks to one character, so pos + 1 is the first character behind it. "$1: OR
    // $2:" becomes "# OR $2:", and the next search finds the '$' at index 5. Only the working copy
    // changes.
    work.replace(pos, end - pos + 1, QStringLiteral("#"));
    pos = work.indexOf(u'$', pos + 1);
  }
}

// ---- Operations ---------------------------------------------------------------------------

QString TVClass_SVQ_LayerQuery::GetOperationName(TSVQ_Operation VLQOp, qint32 AOperationID) const {
  // Works for all five kinds because each of their item classes keeps its name in property 2. An
  // unknown id or kind gives an empty string.
  const TV_Vardok* item = nullptr;
  switch (VLQOp) {
    case vlqo_class: item = FindClassification(AOperationID); break;
    case vlqo_general: item = FindGeneralisation(AOperationID); break;
    case vlqo_abfolge: item = FindProfileType(AOperationID); break;
    case vlqo_calculation: item = FindCalculation(AOperationID); break;
    case vlqo_geothermic: item = FindGeothermic(AOperationID); break;
  }
  return item ? item->GetPVString(2) : QString();
}

void TVClass_SVQ_LayerQuery::GetOperations(TSVQ_Operation VLQOp, QStringList& List,
                                           TSVQ_CalculationBasis CalculationBasis) const {
  // CalculationBasis narrows the list for calculations only; the other kinds ignore it.
  switch (VLQOp) {
    case vlqo_class: Execute()->Classifications()->GetOperationList(List); break;
    case vlqo_general: Execute()->Generalisations()->GetOperationList(List); break;
    case vlqo_abfolge: Execute()->ProfileTypes()->GetOperationList(List); break;
    case vlqo_calculation: Execute()->Calculations()->GetOperationList(List, CalculationBasis); break;
    case vlqo_geothermic: Execute()->Geothermics()->GetOperationList(List); break;
  }
}

// Finds the id by way of the display lines from GetOperations, so it depends on their form "name
// [id]". The comparison ignores case, the first match wins, and -1 stands for an empty or unknown
// name.
qint32 TVClass_SVQ_LayerQuery::GetOperationID(TSVQ_Operation VLQOp, const QString& OperationName) const {
  if (OperationName.isEmpty()) return -1;
  QStringList lines;
  GetOperations(VLQOp, lines, qlcb_all);
  for (const QString& line : lines) {
    // The last bracket is the one that holds the id, so a name may have brackets itself: "Sand
    // [fine] [7]" splits into "Sand [fine]" and 7.
    const qint32 open = line.lastIndexOf(u'[');
    if (open < 0) continue;
    QString name = line.left(open);
    while (name.endsWith(u' ')) name.chop(1);
    if (name.compare(OperationName, Qt::CaseInsensitive) == 0) return SVQ_IntInLastBrackets(line);
  }
  return -1;
}

// Builds the smallest complete query: clausel 1, layer 1 whose text "$1:" refers to it, and
// classification 1 listing layer 1. All ids are fixed at 1 and nothing is cleared beforehand, so
// the query has to be empty. In a filled one the lookups could meet an older item 1 first.
void TVClass_SVQ_LayerQuery::MakeSingleClausel(const QString& ADescriptor, const QString& ASignDesc,
                                               const QString& AFld, const QString& AName, const QString& ADef,
                                               qint16 ALayerSignIdx, quint32 ALayerSignCol, quint32 ALayerSignBCol) {
  SetObjectTypeDesc(ADescriptor);
  SetSignDesc(ASignDesc);
  auto* c = Definitions()->Clausels()->AddClassToCollection<TVClass_SVQ_Clausel>();
  c->SetClauselID(1);
  c->SetClauselName(AName);
  c->SetClauselField(AFld);
  c->ClauselDef()->SetSingleDef(ADef);
  auto* l = Definitions()->Layers()->AddClassToCollection<TVClass_SVQ_Layer>();
  l->SetLayerID(1);
  l->SetLayerName(AName);
  l->SetLayerDef(QStringLiteral("$1:"));
  l->LayerSign()->SetVectorSign(SignDesc(), ALayerSignIdx, qint32(ALayerSignCol), qint32(ALayerSignBCol), 0);
  auto* o = Execute()->Classifications()->AddClassToCollection<TVClass_SVQ_Operation>();
  o->SetOperationID(1);
  o->SetOperationName(AName);
  o->IDs()->SetSeparatedIDs(QStringLiteral("1"), u',', false, false);
}

// Appends one row for each result an operation can produce: layers for a classification, pakete
// for a generalisation, folgen for a profile type, a single row for a calculation and none for
// geothermics. An unknown operation adds nothing.
void TVClass_SVQ_LayerQuery::GetResultDescriptions(TSVQ_Operation VLQOp, qint16 AOperationID, quint16 AVLQID,
                                                   TVClass_Table* DescriptionTable) const {
  if (!DescriptionTable) return;
  auto addRow = [&](qint32 AResID, const QString& AName, const QString& AExpr, const QString& AGUID) {
    TVClass_Record* r = DescriptionTable->AppendRecord();
    // The query id goes into column 0 by position, whatever its name. The other columns are found
    // by name, and one the table does not have is passed over.
    r->SetValue(0, QString::number(AVLQID));
    const auto set = [&](const char* AField, const QString& AValue) {
      const qint32 f = DescriptionTable->FindFieldIndex(QLatin1String(AField));
      if (f >= 0) r->SetValue(f, AValue);
    };
    set("RES_ID", QString::number(AResID));
    set("RES_NAME", AName);
    set("RES_EXPR", AExpr);
    // Null and empty differ here: a calculation passes a null string, so RES_GUID is left
    // untouched.
    if (!AGUID.isNull()) set("RES_GUID", AGUID);
  };
  // The listed items of an operation, or all of the collection for the id list 0.
  auto items = [](const TVClass_SVQ_Operation* AOp, const TV_Vardok* ACollection, auto&& find, auto&& visit) {
    if (AOp->OperationID0()) {
      for (qint32 i = 0; i < ACollection->Count(); ++i)
        if (TV_Vardok* item = ACollection->CollectionItemClass(i)) visit(item);
      return;
    }
    // Rows follow the order of the id list, not that of the collection, and an id without an item
    // is skipped.
    for (qint32 i = 0; i < AOp->IDs()->Count(); ++i)
      if (TV_Vardok* item = find(AOp->IDs()->GetID(i))) visit(item);
  };
  switch (VLQOp) {
    case vlqo_class:
      if (const TVClass_SVQ_Operation* op = FindClassification(AOperationID))
        items(op, Definitions()->Layers(), [&](qint32 id) { return FindLayer(id); }, [&](TV_Vardok* item) {
          // The cast is unchecked, as the whole-collection path hands over base pointers. It holds
          // only while this collection contains nothing but layers; the same goes for the pakete
          // and folgen below.
          auto* l = static_cast<TVClass_SVQ_Layer*>(item);
          addRow(l->LayerID(), l->LayerName(), l->LayerResult()->ResultExpression(),
                 QString::number(l->LayerResult()->ResultGUID()));
        });
      break;
    case vlqo_general:
      if (const TVClass_SVQ_Operation* op = FindGeneralisation(AOperationID))
        items(op, Definitions()->Pakete(), [&](qint32 id) { return FindPaket(id); }, [&](TV_Vardok* item) {
          auto* p = static_cast<TVClass_SVQ_Paket*>(item);
          addRow(p->PaketID(), p->PaketName(), p->PaketResult()->ResultExpression(),
                 QString::number(p->PaketResult()->ResultGUID()));
        });
      break;
    case vlqo_abfolge:
      if (const TVClass_SVQ_Operation* op = FindProfileType(AOperationID))
        items(op, Definitions()->Folgen(), [&](qint32 id) { return FindFolge(id); }, [&](TV_Vardok* item) {
          auto* f = static_cast<TVClass_SVQ_Folge*>(item);
          addRow(f->FolgeID(), f->FolgeName(), QString(), QString::number(f->FolgeResult()->ResultGUID()));
        });
      break;
    case vlqo_calculation:
      if (const TVClass_SVQ_Calculation* c = FindCalculation(AOperationID))
        addRow(c->BasisID(), c->CalculationName(), c->Expression(), QString());
      break;
    case vlqo_geothermic:
      break;
  }
}

// ---- Validation and delete protection ----------------------------------------------------------

bool TVClass_SVQ_LayerQuery::CheckLayerIDs(const QString& IDs) const {
  return Definitions()->Layers()->CheckCollectionItemIDs(1, IDs);
}

// Looks for the first listed layer that may be used as a main layer only and describes it in Text.
// Parts that are no number and unknown ids are skipped. Text also changes when the answer is
// false, so it means something only after true.
bool TVClass_SVQ_LayerQuery::FindMainOnlyLayer(const QString& IDs, QString& Text) const {
  Text = QStringLiteral("?");
  for (const QString& part : IDs.split(u',')) {
    bool ok = false;
    const qint32 id = part.trimmed().toInt(&ok);
    const TVClass_SVQ_Layer* l = ok ? FindLayer(id) : nullptr;
    if (!l) continue;
    Text = LayerText(l);
    if (l->LayerSearch()->LayerSearch() == qls_mainonly) return true;
  }
  return false;
}

// The reverse question to FindMainOnlyLayer: which layer names this one as a sub layer. As there,
// Text is of use only when the result is true.
bool TVClass_SVQ_LayerQuery::FindLayerUsingAsSubLayer(qint32 AnID, QString& Text) const {
  const TVClass_SVQ_Layers* layers = Definitions()->Layers();
  for (qint32 i = 0; i < layers->Count(); ++i) {
    const TVClass_SVQ_Layer* l = layers->Item(i);
    if (!l) continue;
    Text = LayerText(l);
    if (l->HasLinkToThisLayerID(quint16(AnID))) return true;
  }
  return false;
}

// The set runs across all listed pakete, since a layer may belong to only one of them. With paket
// 1 holding layers 3,4 and paket 2 holding 4,5, layer 4 turns up again in paket 2, so PaketName
// becomes the name of paket 2 and the result is false. A paket with layers that is listed twice
// fails too.
bool TVClass_SVQ_LayerQuery::CheckPaketLayersDistinct(const QString& IDs, QString& PaketName) const {
  QSet<qint32> used;
  for (const QString& part : IDs.split(u',')) {
    bool ok = false;
    const qint32 id = part.trimmed().toInt(&ok);
    TVClass_SVQ_Paket* p = ok ? FindPaket(id) : nullptr;
    if (!p) continue;
    // Prepare has to run before the layer list is read; it is also why the paket pointer is not
    // const.
    p->Prepare();
    for (qint32 k = 0; k < p->LayerList()->Count(); ++k) {
      const qint32 layer = p->LayerList()->GetID(k);
      if (used.contains(layer)) {
        PaketName = p->PaketName();
        return false;
      }
      used.insert(layer);
    }
  }
  return true;
}

// Gathers the clausel references of the layers and compares their numbers, so a clausel counts as
// used as soon as one layer text names it.
bool TVClass_SVQ_LayerQuery::IsClauselUsed(qint32 AnID) {
  QStringList refs;
  CollectLayerParams(0, refs, true);
  for (const QString& r : refs)
    if (GetClauselID(r) == AnID) return true;
  return false;
}

// The first use found decides the message: sub layer, classification, paket, then calculation.
// Each later search runs only while message is 0, and MessageText is written only on refusal.
bool TVClass_SVQ_LayerQuery::CanDeleteLayer(const TVClass_SVQ_Layer* ALayer, QString& MessageText) const {
  const quint16 id = ALayer->LayerID();
  quint16 message = 0;
  if (Definitions()->Layers()->HasLinkToThisLayerID(id)) {
    message = 4399;
  } else {
    const TVClass_SVQ_Classifications* c = Execute()->Classifications();
    for (qint32 i = 0; !message && i < c->Count(); ++i)
      if (const TVClass_SVQ_Operation* o = c->Item(i); o && o->IDs()->HasID(id)) message = 4464;
    if (!message && Definitions()->Pakete()->HasLinkToThisLayerID(id)) message = 4465;
    const TVClass_SVQ_Calculations* calcs = Execute()->Calculations();
    // The basis must be compared along with the id: BasisID 3 under qlc_paket means paket 3 and
    // must not block the deletion of layer 3.
    for (qint32 i = 0; !message && i < calcs->Count(); ++i)
      if (const TVClass_SVQ_Calculation* k = calcs->Item(i); k && k->CalculationBasis() == qlc_layer && k->BasisID() == id)
        message = 4548;
  }
  if (message) MessageText = GetMsgText(message);
  return message == 0;
}

// A paket is held by generalisations, folgen and calculations based on pakete, searched in that
// order; as with layers, the first use found gives the message.
bool TVClass_SVQ_LayerQuery::CanDeletePaket(const TVClass_SVQ_Paket* APaket, QString& MessageText) const {
  const quint16 id = APaket->PaketID();
  quint16 message = 0;
  const TVClass_SVQ_Generalisations* g = Execute()->Generalisations();
  for (qint32 i = 0; !message && i < g->Count(); ++i)
    if (const TVClass_SVQ_Operation* o = g->Item(i); o && o->IDs()->HasID(id)) message = 4494;
  const TVClass_SVQ_Folgen* f = Definitions()->Folgen();
  for (qint32 i = 0; !message && i < f->Count(); ++i)
    if (const TVClass_SVQ_Folge* s = f->Item(i); s && s->PaketList()->HasID(id)) message = 4512;
  const TVClass_SVQ_Calculations* calcs = Execute()->Calculations();
  for (qint32 i = 0; !message && i < calcs->Count(); ++i)
    if (const TVClass_SVQ_Calculation* k = calcs->Item(i); k && k->CalculationBasis() == qlc_paket && k->BasisID() == id)
      message = 4543;
  if (message) MessageText = GetMsgText(message);
  return message == 0;
}

bool TVClass_SVQ_LayerQuery::CanDeleteFolge(const TVClass_SVQ_Folge* AFolge, QString& MessageText) const {
  const TVClass_SVQ_ProfileTypes* p = Execute()->ProfileTypes();
  for (qint32 i = 0; i < p->Count(); ++i)
    if (const TVClass_SVQ_Operation* o = p->Item(i); o && o->IDs()->HasID(AFolge->FolgeID())) {
      MessageText = GetMsgText(4516);
      return false;
    }
  return true;
}

// A calculation refers to a generalisation through GeneralID, and this counts only when its basis
// is a paket. With a layer basis the number is ignored.
bool TVClass_SVQ_LayerQuery::CanDeleteGeneralisation(const TVClass_SVQ_Operation* AGeneral,
                                                     QString& MessageText) const {
  const TVClass_SVQ_Calculations* calcs = Execute()->Calculations();
  for (qint32 i = 0; i < calcs->Count(); ++i)
    if (const TVClass_SVQ_Calculation* k = calcs->Item(i);
        k && k->CalculationBasis() == qlc_paket && k->GeneralID() == AGeneral->OperationID()) {
      MessageText = GetMsgText(4566);
      return false;
    }
  return true;
}

// Sends the item to the check for its class. The message is cleared first, so a text left from an
// earlier refusal cannot survive a positive answer. Classes without a rule, and null, may be
// deleted.
bool TVClass_SVQ_LayerQuery::CanDeleteCollectionItem(TV_Vardok* Item, QString& MessageText) {
  MessageText.clear();
  if (auto* f = dynamic_cast<TVClass_SVQ_Folge*>(Item)) return CanDeleteFolge(f, MessageText);
  if (auto* c = dynamic_cast<TVClass_SVQ_Clausel*>(Item)) {
    if (!IsClauselUsed(c->ClauselID())) return true;
    MessageText = GetMsgText(4120);
    return false;
  }
  if (auto* p = dynamic_cast<TVClass_SVQ_Paket*>(Item)) return CanDeletePaket(p, MessageText);
  // Type 1 marks a generalisation, the only operation that calculations refer to. Classifications
  // and profile types share the class, match no branch and may be deleted.
  if (auto* o = dynamic_cast<TVClass_SVQ_Operation*>(Item); o && o->OperationType() == 1)
    return CanDeleteGeneralisation(o, MessageText);
  if (auto* l = dynamic_cast<TVClass_SVQ_Layer*>(Item)) return CanDeleteLayer(l, MessageText);
  return true;
}

// Keeps child nodes out of the tree for object types that do not support them. The three clausel
// nodes are withheld for all three special kinds, the layer search only for two: QueryWUMP types
// keep it.
bool TVClass_SVQ_LayerQuery::TreeViewUI_CanAddChildClass(TV_Vardok* ChildClass) {
  if (dynamic_cast<TVClass_SVQ_ClauselTreePos*>(ChildClass) || dynamic_cast<TVClass_SVQ_ClauselTransition*>(ChildClass) ||
      dynamic_cast<TVClass_SVQ_ClauselAttributes*>(ChildClass))
    return !QueryUIS() && !QueryWUMP() && !QueryWELM();
  if (dynamic_cast<TVClass_SVQ_LayerSearch*>(ChildClass)) return !QueryUIS() && !QueryWELM();
  return true;
}

// Checks the references of one edited object against the rest of the query and stops at the first
// breach, leaving its message in ValidInfo. Classes without a rule, and null, are valid.
bool TVClass_SVQ_LayerQuery::ClassIsValid(TV_Vardok* AClass, TTV_ValidInfo* ValidInfo) {
  if (auto* s = dynamic_cast<TVClass_SVQ_LayerSearch*>(AClass)) {
    const TSVQ_LayerSearch search = s->LayerSearch();
    const TSVQ_LayerSub sub = s->LayerSub();
    // The sub layer lists matter only in these combinations; in others their contents are not
    // looked at, so leftover ids do not make the layer invalid.
    if ((search == qls_egal || search == qls_mainonly) && (sub == qsu_can || sub == qsu_must)) {
      const QString must = IDText(s->LayerSubMust()), oe = IDText(s->LayerSubOEDef());
      // Unknown ids are refused before the next check, because FindMainOnlyLayer skips them
      // silently.
      if (!CheckLayerIDs(must) || !CheckLayerIDs(oe)) return Refuse(ValidInfo, GetMsgText(4395));
      QString text;
      if (FindMainOnlyLayer(must, text) || FindMainOnlyLayer(oe, text))
        return Refuse(ValidInfo, GetMsgTextFmt(4410, {text}));
    }
    // The rule that a main-only layer is never a sub layer has two sides. Above, the layer's own
    // lists are searched for such layers; here, a layer turning main-only must not stand in
    // another one's list. Without an owning layer there is no id to look for and the test is left
    // out.
    if (search == qls_mainonly)
      if (const auto* owner = dynamic_cast<const TVClass_SVQ_Layer*>(s->ParentVardok)) {
        QString text;
        if (FindLayerUsingAsSubLayer(owner->LayerID(), text)) return Refuse(ValidInfo, GetMsgTextFmt(4409, {text}));
      }
    return true;
  }
  if (auto* p = dynamic_cast<TVClass_SVQ_Paket*>(AClass)) {
    if (!CheckLayerIDs(IDText(p->LayerList()))) return Refuse(ValidInfo, GetMsgText(4395));
    return true;
  }
  if (auto* f = dynamic_cast<TVClass_SVQ_Folge*>(AClass)) {
    for (qint32 i = 0; i < f->PaketList()->Count(); ++i) {
      const qint32 id = f->PaketList()->GetID(i);
      // Id 0 is let through without a paket of that number; any other id must exist, and the
      // message names the first one that does not.
      if (id != 0 && !FindPaket(id)) return Refuse(ValidInfo, GetMsgTextFmt(4515, {id}));
    }
    return true;
  }
  if (auto* o = dynamic_cast<TVClass_SVQ_Operation*>(AClass)) {
    const QString ids = IDText(o->IDs());
    // The type tells which collection the ids belong to: 0 for layers, 1 for pakete, anything else
    // for folgen. When OperationID0 holds, the list stands for the whole collection and there are
    // no single ids to look up.
    switch (o->OperationType()) {
      case 0:
        if (!o->OperationID0() && !CheckLayerIDs(ids)) return Refuse(ValidInfo, GetMsgText(4395));
        break;
      case 1: {
        if (!o->OperationID0() && !Definitions()->Pakete()->CheckCollectionItemIDs(1, ids))
          return Refuse(ValidInfo, GetMsgText(4475));
        QString name;
        // Only generalisations have this second rule: their pakete must not share a layer. It
        // follows the id check because unknown pakete are skipped there.
        if (!CheckPaketLayersDistinct(ids, name)) return Refuse(ValidInfo, GetMsgTextFmt(4495, {name}));
        break;
      }
      default:
        if (!o->OperationID0() && !Definitions()->Folgen()->CheckCollectionItemIDs(1, ids))
          return Refuse(ValidInfo, GetMsgText(4518));
        break;
    }
  }
  return true;
}
