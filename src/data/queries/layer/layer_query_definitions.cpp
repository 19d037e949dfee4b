/*
 * Registers the persistent classes of a layer query's definition and execute branches and gives
 * them their behaviour. Record classes list numbered slots in the registration table, create them
 * in InitProperties and read them through accessors with the same numbers, while collection
 * classes declare slot 0 and load their items. ClassIsValid tests an object's own fields first,
 * and where id lists are involved it often goes on to AskQueryIsValid. Insertion hooks deal with
 * the item ids that other objects use as references. CalculateFormel turns a stored formula and
 * its parameter lines into a number.
 */
#include "data/queries/layer/layer_query_definitions.h"

#include "core/text_primitives.h"
#include "data/queries/layer/range_legend_items.h"
#include "drawing/graphic_sign.h"
#include "model/dictionaries/id_list.h"
#include "framework/persistent/valid_info.h"
#include "model/tables/formula_tree.h"
#include "modules/foundation/input_properties.h"

namespace {

// A child a stored file left out or gave another class is not there to take its help topic.
void HelpOf(TV_Vardok* AChild, qint32 AHelp) {
  if (AChild) AChild->SetHelpClassID(AHelp);
}

}  // namespace

// The numbers in braces are the slots that InitProperties fills and the accessors read. Slot 3
// here is a TVClass_IDList in the table, in InitVardokClass and in LayerSubMust. A slot moved in
// only one of these places would leave the accessor reading a different value.
VARDOK_IMPLEMENT_CLASS(TVClass_SVQ_LayerSearch, TV_Vardok, 758,
                       {1, "LayerSearch", "TV_PropertyByte"},
                       {2, "LayerSub", "TV_PropertyByte"},
                       {3, "LayerSubMust", "TVClass_IDList"},
                       {4, "LayerSubOE", "TV_PropertyByte"},
                       {5, "LayerSubOEDef", "TVClass_IDList"})
VARDOK_IMPLEMENT_CLASS(TVClass_SVQ_GroundWater, TV_Vardok, 759, {1, "GroundWater", "TV_PropertyByte"})
VARDOK_IMPLEMENT_CLASS(TVClass_SVQ_ResultParams, TV_Vardok, 760,
                       {1, "ResultGUID", "TV_PropertyWord32"},
                       {2, "ResultExpression", "TV_PropertyString"},
                       {3, "ResultParams", "TV_PropertyString"})
VARDOK_IMPLEMENT_CLASS(TVClass_SVQ_Layer, TV_Vardok, 757,
                       {1, "LayerID", "TV_PropertyWord16"},
                       {2, "LayerName", "TV_PropertyString"},
                       {3, "LayerDef", "TV_PropertyString"},
                       {4, "LayerSearch", "TVClass_SVQ_LayerSearch"},
                       {5, "LayerGroundWater", "TVClass_SVQ_GroundWater"},
                       {6, "LayerSign", "TVClass_GraphicSign"},
                       {7, "LayerResult", "TVClass_SVQ_ResultParams"})
VARDOK_IMPLEMENT_CLASS(TVClass_SVQ_Layers, TV_Vardok, 761, {0, "Layer", "TVClass_SVQ_Layer"})
VARDOK_IMPLEMENT_CLASS(TVClass_SVQ_PaketThickness, TV_Vardok, 763,
                       {1, "LegeMaechtFest", "TV_PropertyByte"},
                       {2, "MaechtIncZw", "TV_PropertyByte"},
                       {3, "MinMaecht", "TV_PropertyReal"},
                       {4, "MaxMaecht", "TV_PropertyReal"})
VARDOK_IMPLEMENT_CLASS(TVClass_SVQ_PaketGeneral, TV_Vardok, 764,
                       {1, "UseMaechtEinzel", "TV_PropertyByte"},
                       {2, "MaechtEinzel", "TV_PropertyReal"},
                       {3, "UseMaechtSumme", "TV_PropertyByte"},
                       {4, "MaechtSumme", "TV_PropertyReal"},
                       {5, "UseAnzahlEinzel", "TV_PropertyByte"},
                       {6, "AnzahlEinzel", "TV_PropertyInt16"})
VARDOK_IMPLEMENT_CLASS(TVClass_SVQ_Stockwerk, TV_Vardok, 765, {1, "StockwerkList", "TVClass_IDList"})
VARDOK_IMPLEMENT_CLASS(TVClass_SVQ_Paket, TV_Vardok, 762,
                       {1, "PaketID", "TV_PropertyWord16"},
                       {2, "PaketName", "TV_PropertyString"},
                       {3, "LayerList", "TVClass_IDList"},
                       {4, "PaketThickness", "TVClass_SVQ_PaketThickness"},
                       {5, "PaketGeneral", "TVClass_SVQ_PaketGeneral"},
                       {6, "PaketStockwerk", "TVClass_SVQ_Stockwerk"},
                       {7, "PaketSign", "TVClass_GraphicSign"},
                       {8, "PaketResult", "TVClass_SVQ_ResultParams"})
VARDOK_IMPLEMENT_CLASS(TVClass_SVQ_Pakete, TV_Vardok, 766, {0, "Paket", "TVClass_SVQ_Paket"})
VARDOK_IMPLEMENT_CLASS(TVClass_SVQ_FolgeDepth, TV_Vardok, 767,
                       {1, "TiefenCheck", "TV_PropertyByte"},
                       {2, "TiefeMin", "TV_PropertyReal"},
                       {3, "TiefeMax", "TV_PropertyReal"},
                       {4, "TiefenBereich", "TV_PropertyByte"})
VARDOK_IMPLEMENT_CLASS(TVClass_SVQ_Folge, TV_Vardok, 768,
                       {1, "FolgeID", "TV_PropertyWord16"},
                       {2, "FolgeName", "TV_PropertyString"},
                       {3, "PaketList", "TVClass_IDList"},
                       {4, "FolgeDepth", "TVClass_SVQ_FolgeDepth"},
                       {5, "FolgeGroundWater", "TVClass_SVQ_GroundWater"},
                       {6, "FolgeStockwerk", "TVClass_SVQ_Stockwerk"},
                       {7, "FolgeSign", "TVClass_GraphicSign"},
                       {8, "FolgeResult", "TVClass_SVQ_ResultParams"})
VARDOK_IMPLEMENT_CLASS(TVClass_SVQ_Folgen, TV_Vardok, 769, {0, "Folge", "TVClass_SVQ_Folge"})
VARDOK_IMPLEMENT_CLASS(TVClass_SVQ_Definitions, TV_Vardok, 855,
                       {1, "Clausels", "TVClass_SVQ_Clausels"},
                       {2, "Layers", "TVClass_SVQ_Layers"},
                       {3, "Pakete", "TVClass_SVQ_Pakete"},
                       {4, "Folgen", "TVClass_SVQ_Folgen"})
VARDOK_IMPLEMENT_CLASS(TVClass_SVQ_Operation, TV_Vardok, 853,
                       {1, "OperationID", "TV_PropertyWord16"},
                       {2, "OperationName", "TV_PropertyString"},
                       {3, "IDs", "TVClass_IDList"})
VARDOK_IMPLEMENT_CLASS(TVClass_SVQ_Classifications, TV_Vardok, 854, {0, "Operation", "TVClass_SVQ_Operation"})
VARDOK_IMPLEMENT_CLASS(TVClass_SVQ_Generalisations, TV_Vardok, 858, {0, "Operation", "TVClass_SVQ_Operation"})
VARDOK_IMPLEMENT_CLASS(TVClass_SVQ_ProfileTypes, TV_Vardok, 859, {0, "Operation", "TVClass_SVQ_Operation"})
VARDOK_IMPLEMENT_CLASS(TVClass_SVQ_Calculation, TV_Vardok, 851,
                       {1, "CalculationID", "TV_PropertyWord16"},
                       {2, "CalculationName", "TV_PropertyString"},
                       {3, "CalculationBasis", "TV_PropertyByte"},
                       {4, "BasisID", "TV_PropertyWord16"},
                       {5, "GeneralID", "TV_PropertyWord16"},
                       {6, "Expression", "TV_PropertyString"},
                       {7, "MultiClassification", "TVClass_IDList"})
VARDOK_IMPLEMENT_CLASS(TVClass_SVQ_Calculations, TV_Vardok, 852, {0, "Calculation", "TVClass_SVQ_Calculation"})
VARDOK_IMPLEMENT_CLASS(TVClass_SVQ_Geothermic, TV_Vardok, 860,
                       {1, "GeothermicID", "TV_PropertyWord16"},
                       {2, "GeothermicName", "TV_PropertyString"},
                       {3, "GeothermicBasis", "TV_PropertyByte"},
                       {4, "BasisID", "TV_PropertyWord16"},
                       {5, "ExpressionWithoutWater", "TV_PropertyString"},
                       {6, "ExpressionWithWater", "TV_PropertyString"},
                       {7, "InputProperties", "TVClass_InputProperties"},
                       {8, "Legend", "TVClass_RangeLegendItems"},
                       {9, "ExpressionUnknownWater", "TV_PropertyString"})
VARDOK_IMPLEMENT_CLASS(TVClass_SVQ_Geothermics, TV_Vardok, 861, {0, "Geothermic", "TVClass_SVQ_Geothermic"})
VARDOK_IMPLEMENT_CLASS(TVClass_SVQ_Execute, TV_Vardok, 856,
                       {1, "Classifications", "TVClass_SVQ_Classifications"},
                       {2, "Generalisations", "TVClass_SVQ_Generalisations"},
                       {3, "ProfileTypes", "TVClass_SVQ_ProfileTypes"},
                       {4, "Calculations", "TVClass_SVQ_Calculations"},
                       {5, "Geothermics", "TVClass_SVQ_Geothermics"})

using namespace svq_detail;

namespace {

// The name, or "not defined" while it is empty.
QString NameOrUndefined(const QString& AName) { return AName.isEmpty() ? GetMsgText(3469) : AName; }

// The two children of a sign stay out of the editor's sort order.
void ClearSignSortIDs(TVClass_GraphicSign* ASign) {
  // Called from AfterInitProperties of layers, packets and sequences, when the sign slot has been
  // set up. A missing sign, or a sign without one of its two children, is passed over.
  if (!ASign) return;
  if (TV_Vardok* d = ASign->GetSignDefs()) d->SortID = 0;
  if (TV_Vardok* c = ASign->GetColors()) c->SortID = 0;
}

// A list that does not exist counts as empty, so packets, operations and calculations report the
// same message for both cases.
bool IDListEmpty(const TVClass_IDList* AList) { return !AList || AList->Count() == 0; }

}  // namespace

// The parent is looked up by class id and returned as the base type, so callers here need no
// knowledge of the query's own class. Null comes back for a null object, and callers have to test
// the result.
TV_Vardok* SVQ_OwningLayerQuery(const TV_Vardok* AObject) {
  return AObject ? AObject->GetParentClass(svq_ids::LayerQuery) : nullptr;
}

// ---- Layer search, ground water, result parameters ------------------------------------------

void TVClass_SVQ_LayerSearch::InitProperties() {
  // The base class sets itself up first, then the slots follow. Bytes, words, reals and strings go
  // through InitProperty and child objects through InitVardokClass, a pattern the other record
  // classes here keep.
  inherited::InitProperties();
  InitProperty<TV_PropertyByte>(1);
  InitProperty<TV_PropertyByte>(2);
  InitVardokClass<TVClass_IDList>(3);
  InitProperty<TV_PropertyByte>(4);
  InitVardokClass<TVClass_IDList>(5);
}

TVClass_IDList* TVClass_SVQ_LayerSearch::LayerSubMust() const { return GetObjectAs<TVClass_IDList>(3); }
TVClass_IDList* TVClass_SVQ_LayerSearch::LayerSubOEDef() const { return GetObjectAs<TVClass_IDList>(5); }

// The two lists hold ids of layers this object has no access to, so it does no check of its own
// and passes itself on to AskQueryIsValid.
bool TVClass_SVQ_LayerSearch::ClassIsValid(TV_Vardok* AClass, TTV_ValidInfo* ValidInfo) {
  return AskQueryIsValid(this, AClass, ValidInfo);
}

void TVClass_SVQ_GroundWater::InitProperties() {
  inherited::InitProperties();
  InitProperty<TV_PropertyByte>(1);
}

void TVClass_SVQ_ResultParams::InitProperties() {
  inherited::InitProperties();
  InitProperty<TV_PropertyWord32>(1);
  InitProperty<TV_PropertyString>(2);
  // Slot 3 keeps the parameter lines as one text. TVClass_SVQ_Layer::CalculateFormel splits it
  // again on each call.
  InitProperty<TV_PropertyString>(3);
}

// ---- Layer classification -------------------------------------------------------------------

void TVClass_SVQ_Layer::InitProperties() {
  inherited::InitProperties();
  InitProperty<TV_PropertyWord16>(1);
  InitProperty<TV_PropertyString>(2);
  InitProperty<TV_PropertyString>(3);
  InitVardokClass<TVClass_SVQ_LayerSearch>(4);
  InitVardokClass<TVClass_SVQ_GroundWater>(5);
  InitVardokClass<TVClass_GraphicSign>(6);
  InitVardokClass<TVClass_SVQ_ResultParams>(7);
}

// The two depth flags lie outside the slots and go back to false whenever the run-time data is
// created, so a finding from earlier run-time data cannot carry over.
void TVClass_SVQ_Layer::CreateRuntimeData() {
  inherited::CreateRuntimeData();
  ExprHasDepthF = false;
  ExprHasDepthT = false;
}

void TVClass_SVQ_Layer::AfterInitProperties() {
  inherited::AfterInitProperties();
  ClearSignSortIDs(LayerSign());
}

void TVClass_SVQ_Layer::InitHelp() {
  SetHelpClassID(6391);
  HelpOf(LayerSearch(), 6395);
  HelpOf(LayerGroundWater(), 6399);
  HelpOf(LayerSign(), 6403);
  HelpOf(LayerResult(), 6407);
}

QString TVClass_SVQ_Layer::GetUserClassName() const { return NameOrUndefined(LayerName()); }
// The base class handles the insertion first, then AllocateItemID deals with the id in slot 1.
// Packets and sub-layer lists name a layer by that number alone, so two layers with the same id
// could not be told apart.
void TVClass_SVQ_Layer::AfterAddCollectionItem() {
  inherited::AfterAddCollectionItem();
  AllocateItemID(this);
}
// Insertion by the user has its own hook, which calls KeepOrReplaceItemID in place of
// AllocateItemID. Packets, sequences, operations and calculations have the same pair of hooks.
void TVClass_SVQ_Layer::AfterUserAddCollectionItem() {
  inherited::AfterUserAddCollectionItem();
  KeepOrReplaceItemID(this);
}

TVClass_GraphicSign* TVClass_SVQ_Layer::LayerSign() const { return GetObjectAs<TVClass_GraphicSign>(6); }

void TVClass_SVQ_Layer::TreeViewUI_CreateChildNodes() {
  // The layer search is offered only where the owning query allows it.
  TV_Vardok* query = SVQ_OwningLayerQuery(this);
  // A stand-alone layer has no owning query, so its search node is left out. The three nodes below
  // are added either way.
  if (query && query->TreeViewUI_CanAddChildClass(LayerSearch())) TreeViewUI_AddChildClass(LayerSearch());
  TreeViewUI_AddChildClass(LayerGroundWater());
  TreeViewUI_AddChildClass(LayerSign());
  TreeViewUI_AddChildClass(LayerResult());
}

// The checks run in this order, so a layer without name and definition reports message 1643 and
// not 4109. The definition text is only tested for being empty and is not parsed here.
bool TVClass_SVQ_Layer::ClassIsValid(TV_Vardok*, TTV_ValidInfo* ValidInfo) {
  if (LayerName().isEmpty()) return Invalid(ValidInfo, 1643);
  if (LayerDef().isEmpty()) return Invalid(ValidInfo, 4109);
  return true;
}

// An id in either list counts as a link. The LayerSubOE setting is not consulted, so an id that
// stays in the second list still counts whatever that setting says.
bool TVClass_SVQ_Layer::HasLinkToThisLayerID(quint16 ID) const {
  return LayerSearch()->LayerSubMust()->HasID(ID) || LayerSearch()->LayerSubOEDef()->HasID(ID);
}

double TVClass_SVQ_Layer::CalculateFormel(const QString& Formel, const TVClass_InputPropertiesValues* OperationParams,
                                          bool& CalcError) const {
  // Starts as an error so that both early exits below leave the flag set. It is cleared only after
  // a value has been calculated.
  CalcError = true;
  QString text = Formel;
  // With the lines "a=2,5" and "b=3" the formula "$a$*$b$" becomes "2.5*3" and gives 7.5. Each
  // line works on the text left by the one before, so a value that itself contains "$b$" is still
  // filled in when the line for b comes later.
  for (const QString& line : LayerResult()->ResultParams().split(u'\n')) {
    QString l = line;
    // Splitting at line feeds leaves the carriage return of a CR LF ending on the line. Left
    // there, it would be pasted into the formula together with the value.
    if (l.endsWith(u'\r')) l.chop(1);
    if (l.isEmpty()) continue;
    // The first "=" divides the line, so a further one stays in the value. A line without "="
    // gives an empty name and an empty value, and the replacement below then removes "$$" from the
    // formula.
    const qint32 eq = l.indexOf(u'=');
    const QString name = eq >= 0 ? l.left(eq) : QString();
    QString value = eq >= 0 ? l.mid(eq + 1) : QString();
    // Only the parameter's value gets the decimal point. A comma written in the formula itself
    // stays as it is.
    value.replace(u',', u'.');
    text = StrReplaceAllText(text, u'$' + name + u'$', value);
  }
  // The input values come after the layer's own parameters. A placeholder already filled from a
  // parameter line is no longer in the text, so the layer's value wins over an input value of the
  // same name.
  if (OperationParams) text = OperationParams->ReplaceFormelParams(text);
  double value = 0;
  // A failure can show as a false result or as an exception derived from std::exception, and both
  // end as 0 with CalcError still true. A proper result can also be 0, so the caller has to look
  // at the flag and not at the value.
  try {
    if (!CalcFormulaValue(text, value)) return 0;
  } catch (const std::exception&) {
    return 0;
  }
  CalcError = false;
  return value;
}

void TVClass_SVQ_Layers::InitProperties() {
  inherited::InitProperties();
  // The item class is named here, in GetCollectionClassInfo and in the cast inside Item, and the
  // three have to agree. The other collections follow the same pattern.
  LoadClassCollection(TVClass_SVQ_Layer::StaticClass());
}

void TVClass_SVQ_Layers::GetCollectionClassInfo(TCollectionOptions& CollectionOptions) const {
  CollectionInfo(CollectionOptions, TVClass_SVQ_Layer::StaticClass());
}

// Whether a layer may go depends on objects elsewhere that name its id, which this collection does
// not see. The question and the message text are therefore handed to AskQueryCanDelete.
bool TVClass_SVQ_Layers::CanDeleteCollectionItem(TV_Vardok* Item, QString& MessageText) {
  return AskQueryCanDelete(this, Item, MessageText);
}

// The layer that carries the id is searched too, so a layer that names itself in one of its lists
// counts as linked. The loop stops at the first hit and skips entries that are not layers.
bool TVClass_SVQ_Layers::HasLinkToThisLayerID(quint16 AnID) const {
  for (qint32 i = 0; i < Count(); ++i)
    if (const TVClass_SVQ_Layer* l = Item(i); l && l->HasLinkToThisLayerID(AnID)) return true;
  return false;
}

// ---- Packets ------------------------------------------------------------------------------

void TVClass_SVQ_PaketThickness::InitProperties() {
  inherited::InitProperties();
  InitProperty<TV_PropertyByte>(1);
  // The flag is switched on only when InitProperty returns true for the slot. After a false result
  // the value in the slot is left alone, so a setting turned off by the user is not overwritten
  // here.
  if (InitProperty<TV_PropertyByte>(2)) SetMaechtIncZw(true);
  InitProperty<TV_PropertyReal>(3);
  InitProperty<TV_PropertyReal>(4);
}

bool TVClass_SVQ_PaketThickness::ClassIsValid(TV_Vardok*, TTV_ValidInfo* ValidInfo) {
  // The limits are compared only while LegeMaechtFest is set, the same condition as in the two
  // IsPaket checks. Equal limits pass: 2.0 to 2.0 is accepted, 3.0 to 2.0 gives message 4492.
  if (LegeMaechtFest() && MinMaecht() > MaxMaecht()) return Invalid(ValidInfo, 4492);
  return true;
}

void TVClass_SVQ_PaketGeneral::InitProperties() {
  inherited::InitProperties();
  InitProperty<TV_PropertyByte>(1);
  InitProperty<TV_PropertyReal>(2);
  InitProperty<TV_PropertyByte>(3);
  InitProperty<TV_PropertyReal>(4);
  InitProperty<TV_PropertyByte>(5);
  InitProperty<TV_PropertyInt16>(6);
}

bool TVClass_SVQ_PaketGeneral::ClassIsValid(TV_Vardok*, TTV_ValidInfo* ValidInfo) {
  // A limit that is switched on needs a value other than zero, while one that is off may keep 0.
  // With only UseMaechtSumme set and MaechtSumme at 0, the second pair rejects the object. All
  // three pairs share message 4498.
  if ((UseMaechtEinzel() && MaechtEinzel() == 0) || (UseMaechtSumme() && MaechtSumme() == 0) ||
      (UseAnzahlEinzel() && AnzahlEinzel() == 0))
    return Invalid(ValidInfo, 4498);
  return true;
}

void TVClass_SVQ_Stockwerk::InitProperties() {
  inherited::InitProperties();
  InitVardokClass<TVClass_IDList>(1);
}

TVClass_IDList* TVClass_SVQ_Stockwerk::StockwerkList() const { return GetObjectAs<TVClass_IDList>(1); }

void TVClass_SVQ_Paket::InitProperties() {
  inherited::InitProperties();
  InitProperty<TV_PropertyWord16>(1);
  InitProperty<TV_PropertyString>(2);
  InitVardokClass<TVClass_IDList>(3);
  InitVardokClass<TVClass_SVQ_PaketThickness>(4, 1);
  InitVardokClass<TVClass_SVQ_PaketGeneral>(5, 2);
  InitVardokClass<TVClass_SVQ_Stockwerk>(6, 3);
  InitVardokClass<TVClass_GraphicSign>(7, 4);
  InitVardokClass<TVClass_SVQ_ResultParams>(8, 5);
}

void TVClass_SVQ_Paket::CreateRuntimeData() {
  inherited::CreateRuntimeData();
  ExprParams.clear();
  ActStockNr = 0;
}

// The packet's own data goes before the base class frees its part, the reverse of the order in
// CreateRuntimeData.
void TVClass_SVQ_Paket::FreeRuntimeData() {
  ExprParams.clear();
  inherited::FreeRuntimeData();
}

void TVClass_SVQ_Paket::AfterInitProperties() {
  inherited::AfterInitProperties();
  ClearSignSortIDs(PaketSign());
}

void TVClass_SVQ_Paket::InitHelp() {
  SetHelpClassID(6584);
  HelpOf(PaketThickness(), 6588);
  HelpOf(PaketGeneral(), 6592);
  HelpOf(PaketStockwerk(), 6596);
  HelpOf(PaketSign(), 6600);
  HelpOf(PaketResult(), 6604);
}

QString TVClass_SVQ_Paket::GetUserClassName() const { return NameOrUndefined(PaketName()); }
void TVClass_SVQ_Paket::AfterAddCollectionItem() {
  inherited::AfterAddCollectionItem();
  AllocateItemID(this);
}
void TVClass_SVQ_Paket::AfterUserAddCollectionItem() {
  inherited::AfterUserAddCollectionItem();
  KeepOrReplaceItemID(this);
}

// The local checks come first, so the query is asked only about a packet that has a name and at
// least one layer id.
bool TVClass_SVQ_Paket::ClassIsValid(TV_Vardok* AClass, TTV_ValidInfo* ValidInfo) {
  if (PaketName().isEmpty()) return Invalid(ValidInfo, 1643);
  if (IDListEmpty(LayerList())) return Invalid(ValidInfo, 4463);
  return AskQueryIsValid(this, AClass, ValidInfo);
}

TVClass_IDList* TVClass_SVQ_Paket::LayerList() const { return GetObjectAs<TVClass_IDList>(3); }
TVClass_GraphicSign* TVClass_SVQ_Paket::PaketSign() const { return GetObjectAs<TVClass_GraphicSign>(7); }

// Brings the packet back to the state CreateRuntimeData leaves, without creating the run-time data
// anew. Without this call a second pass would start with the parameters and the number of the
// first.
void TVClass_SVQ_Paket::Prepare() {
  ExprParams.clear();
  ActStockNr = 0;
}

// While LegeMaechtFest is off, any thickness passes. When it is on, the limit itself is still
// allowed: with a maximum of 2.0, a thickness of 2.0 passes and 2.1 fails.
bool TVClass_SVQ_Paket::IsPaketMaxMaechtOK(double Maecht) const {
  return !PaketThickness()->LegeMaechtFest() || Maecht <= PaketThickness()->MaxMaecht();
}

// Tests the lower limit alone. With limits 0.5 and 2.0 a thickness of 0.3 fails here but passes
// the maximum test, so a full check needs both calls.
bool TVClass_SVQ_Paket::IsPaketMinMaechtOK(double Maecht) const {
  return !PaketThickness()->LegeMaechtFest() || Maecht >= PaketThickness()->MinMaecht();
}

// One switched-on limit is enough for a true result. The limit values play no part, as
// ClassIsValid of the general settings deals with zeros.
bool TVClass_SVQ_Paket::AllowEinSchalt() const {
  const TVClass_SVQ_PaketGeneral* g = PaketGeneral();
  return g->UseMaechtEinzel() || g->UseMaechtSumme() || g->UseAnzahlEinzel();
}

void TVClass_SVQ_Pakete::InitProperties() {
  inherited::InitProperties();
  LoadClassCollection(TVClass_SVQ_Paket::StaticClass());
}

void TVClass_SVQ_Pakete::GetCollectionClassInfo(TCollectionOptions& CollectionOptions) const {
  CollectionInfo(CollectionOptions, TVClass_SVQ_Paket::StaticClass());
}

bool TVClass_SVQ_Pakete::CanDeleteCollectionItem(TV_Vardok* Item, QString& MessageText) {
  return AskQueryCanDelete(this, Item, MessageText);
}

// Looks through the layer lists of the packets, where the method of the same name in
// TVClass_SVQ_Layers looks through sub-layer lists. Both have to be asked to learn whether layers
// or packets still use a layer id.
bool TVClass_SVQ_Pakete::HasLinkToThisLayerID(quint16 AnID) const {
  for (qint32 i = 0; i < Count(); ++i)
    if (const TVClass_SVQ_Paket* p = Item(i); p && p->LayerList()->HasID(AnID)) return true;
  return false;
}

// ---- Sequences ------------------------------------------------------------------------------

void TVClass_SVQ_FolgeDepth::InitProperties() {
  inherited::InitProperties();
  InitProperty<TV_PropertyByte>(1);
  InitProperty<TV_PropertyReal>(2);
  InitProperty<TV_PropertyReal>(3);
  // As with MaechtIncZw, qlf_full is written only when InitProperty returns true, and otherwise
  // the slot keeps its value.
  if (InitProperty<TV_PropertyByte>(4)) SetTiefenBereich(qlf_full);
}

bool TVClass_SVQ_FolgeDepth::ClassIsValid(TV_Vardok*, TTV_ValidInfo* ValidInfo) {
  // Minimum and maximum are compared only while TiefenCheck is on, and equal depths pass.
  if (TiefenCheck() && TiefeMin() > TiefeMax()) return Invalid(ValidInfo, 4511);
  return true;
}

void TVClass_SVQ_Folge::InitProperties() {
  inherited::InitProperties();
  InitProperty<TV_PropertyWord16>(1);
  InitProperty<TV_PropertyString>(2);
  InitVardokClass<TVClass_IDList>(3);
  InitVardokClass<TVClass_SVQ_FolgeDepth>(4, 1);
  InitVardokClass<TVClass_SVQ_GroundWater>(5, 2);
  InitVardokClass<TVClass_SVQ_Stockwerk>(6, 3);
  InitVardokClass<TVClass_GraphicSign>(7, 4);
  InitVardokClass<TVClass_SVQ_ResultParams>(8);
}

void TVClass_SVQ_Folge::CreateRuntimeData() {
  inherited::CreateRuntimeData();
  ActStockNr = 0;
}

void TVClass_SVQ_Folge::AfterInitProperties() {
  inherited::AfterInitProperties();
  ClearSignSortIDs(FolgeSign());
}

void TVClass_SVQ_Folge::InitHelp() {
  SetHelpClassID(6619);
  HelpOf(FolgeDepth(), 6623);
  HelpOf(FolgeGroundWater(), 6642);
  HelpOf(FolgeStockwerk(), 6627);
  HelpOf(FolgeSign(), 6631);
  HelpOf(FolgeResult(), 6635);
}

QString TVClass_SVQ_Folge::GetUserClassName() const { return NameOrUndefined(FolgeName()); }
void TVClass_SVQ_Folge::AfterAddCollectionItem() {
  inherited::AfterAddCollectionItem();
  AllocateItemID(this);
}
void TVClass_SVQ_Folge::AfterUserAddCollectionItem() {
  inherited::AfterUserAddCollectionItem();
  KeepOrReplaceItemID(this);
}

bool TVClass_SVQ_Folge::ClassIsValid(TV_Vardok* AClass, TTV_ValidInfo* ValidInfo) {
  if (FolgeName().isEmpty()) return Invalid(ValidInfo, 1643);
  const TVClass_IDList* ids = PaketList();
  // The count is tested first because the next line reads the first and the last entry. Two ids
  // are the least that passes, so a sequence of one packet gives message 4513.
  if (ids->Count() < 2) return Invalid(ValidInfo, 4513);
  // Zero is refused at both ends but not in between: 3, 0, 5 goes on to the query, while 0, 3, 5
  // and 3, 5, 0 stop with message 4514.
  if (ids->GetID(0) == 0 || ids->GetID(ids->Count() - 1) == 0) return Invalid(ValidInfo, 4514);
  return AskQueryIsValid(this, AClass, ValidInfo);
}

TVClass_IDList* TVClass_SVQ_Folge::PaketList() const { return GetObjectAs<TVClass_IDList>(3); }
TVClass_GraphicSign* TVClass_SVQ_Folge::FolgeSign() const { return GetObjectAs<TVClass_GraphicSign>(7); }

void TVClass_SVQ_Folgen::InitProperties() {
  inherited::InitProperties();
  LoadClassCollection(TVClass_SVQ_Folge::StaticClass());
}

void TVClass_SVQ_Folgen::GetCollectionClassInfo(TCollectionOptions& CollectionOptions) const {
  CollectionInfo(CollectionOptions, TVClass_SVQ_Folge::StaticClass());
}

bool TVClass_SVQ_Folgen::CanDeleteCollectionItem(TV_Vardok* Item, QString& MessageText) {
  return AskQueryCanDelete(this, Item, MessageText);
}

void TVClass_SVQ_Definitions::InitProperties() {
  inherited::InitProperties();
  // The order follows the references: layer definitions build on clauses, packets list layers, and
  // sequences list packets.
  InitVardokClass<TVClass_SVQ_Clausels>(1, 1);
  InitVardokClass<TVClass_SVQ_Layers>(2, 2);
  InitVardokClass<TVClass_SVQ_Pakete>(3, 3);
  InitVardokClass<TVClass_SVQ_Folgen>(4, 4);
}

// ---- Operations -----------------------------------------------------------------------------

void TVClass_SVQ_Operation::InitProperties() {
  inherited::InitProperties();
  InitProperty<TV_PropertyWord16>(1);
  InitProperty<TV_PropertyString>(2);
  InitVardokClass<TVClass_IDList>(3);
}

void TVClass_SVQ_Operation::InitHelp() {
  // Indexed by OperationType, which returns 0, 1 or 2. A fourth kind would need a new entry here
  // and in the tables of GetImageIndex and ClassIsValid, or the index would run past their ends.
  static const qint32 help[] = {6573, 6665, 6673};
  SetHelpClassID(help[OperationType()]);
}

QString TVClass_SVQ_Operation::GetUserClassName() const {
  return OperationName().isEmpty() ? GetMsgText(3321) : OperationName();
}

qint32 TVClass_SVQ_Operation::GetImageIndex() const {
  // The icons match those of the collections: 329 for classifications, 327 for generalisations and
  // 252 for profile types.
  static const qint32 images[] = {329, 327, 252};
  return images[OperationType()];
}

void TVClass_SVQ_Operation::AfterAddCollectionItem() {
  inherited::AfterAddCollectionItem();
  AllocateItemID(this);
}

void TVClass_SVQ_Operation::AfterUserAddCollectionItem() {
  inherited::AfterUserAddCollectionItem();
  KeepOrReplaceItemID(this);
}

bool TVClass_SVQ_Operation::ClassIsValid(TV_Vardok* AClass, TTV_ValidInfo* ValidInfo) {
  static const quint16 emptyMessages[] = {4397, 4474, 4510};
  if (OperationName().isEmpty()) return Invalid(ValidInfo, 1643);
  // The message for an empty list depends on the kind. A profile type has type 2 and so reports
  // 4510, a classification has type 0 and reports 4397.
  if (IDListEmpty(IDs())) return Invalid(ValidInfo, emptyMessages[OperationType()]);
  return AskQueryIsValid(this, AClass, ValidInfo);
}

TVClass_IDList* TVClass_SVQ_Operation::IDs() const { return GetObjectAs<TVClass_IDList>(3); }

// The zero has this meaning only when it stands alone: the list 0, 7 gives false, and so does an
// empty one. The single zero is still an entry, so such an operation passes the empty-list check
// in ClassIsValid.
bool TVClass_SVQ_Operation::OperationID0() const { return IDs()->Count() == 1 && IDs()->GetID(0) == 0; }

// The kind is not stored but read from the parents on each call, so it follows the object's place
// in the tree. An operation below neither collection is treated like a classification.
qint32 TVClass_SVQ_Operation::OperationType() const {
  if (HasAsParent(svq_ids::Generalisations)) return 1;
  if (HasAsParent(svq_ids::ProfileTypes)) return 2;
  return 0;
}

void TVClass_SVQ_Classifications::InitProperties() {
  inherited::InitProperties();
  LoadClassCollection(TVClass_SVQ_Operation::StaticClass());
}
void TVClass_SVQ_Classifications::GetCollectionClassInfo(TCollectionOptions& CollectionOptions) const {
  CollectionInfo(CollectionOptions, TVClass_SVQ_Operation::StaticClass());
}
void TVClass_SVQ_Classifications::GetOperationList(QStringList& List) const { AppendOperationLines(this, List); }

void TVClass_SVQ_Generalisations::InitProperties() {
  inherited::InitProperties();
  LoadClassCollection(TVClass_SVQ_Operation::StaticClass());
}
void TVClass_SVQ_Generalisations::GetCollectionClassInfo(TCollectionOptions& CollectionOptions) const {
  CollectionInfo(CollectionOptions, TVClass_SVQ_Operation::StaticClass());
}
bool TVClass_SVQ_Generalisations::CanDeleteCollectionItem(TV_Vardok* Item, QString& MessageText) {
  return AskQueryCanDelete(this, Item, MessageText);
}
void TVClass_SVQ_Generalisations::GetOperationList(QStringList& List) const { AppendOperationLines(this, List); }

void TVClass_SVQ_ProfileTypes::InitProperties() {
  inherited::InitProperties();
  LoadClassCollection(TVClass_SVQ_Operation::StaticClass());
}
void TVClass_SVQ_ProfileTypes::GetCollectionClassInfo(TCollectionOptions& CollectionOptions) const {
  CollectionInfo(CollectionOptions, TVClass_SVQ_Operation::StaticClass());
}
void TVClass_SVQ_ProfileTypes::GetOperationList(QStringList& List) const { AppendOperationLines(this, List); }

// ---- Calculations and geothermic operations ---------------------------------------------------

void TVClass_SVQ_Calculation::InitProperties() {
  inherited::InitProperties();
  InitProperty<TV_PropertyWord16>(1);
  InitProperty<TV_PropertyString>(2);
  InitProperty<TV_PropertyByte>(3);
  InitProperty<TV_PropertyWord16>(4);
  InitProperty<TV_PropertyWord16>(5);
  InitProperty<TV_PropertyString>(6);
  InitVardokClass<TVClass_IDList>(7);
}

void TVClass_SVQ_Calculation::InitHelp() { SetHelpClassID(6691); }

QString TVClass_SVQ_Calculation::GetUserClassName() const { return NameOrUndefined(CalculationName()); }

void TVClass_SVQ_Calculation::AfterAddCollectionItem() {
  inherited::AfterAddCollectionItem();
  AllocateItemID(this);
}

void TVClass_SVQ_Calculation::AfterUserAddCollectionItem() {
  inherited::AfterUserAddCollectionItem();
  KeepOrReplaceItemID(this);
}

bool TVClass_SVQ_Calculation::ClassIsValid(TV_Vardok*, TTV_ValidInfo* ValidInfo) {
  if (CalculationName().isEmpty()) return Invalid(ValidInfo, 1643);
  const TSVQ_CalcBasis basis = CalculationBasis();
  // Tested before BasisID, so a packet calculation with both ids at 0 reports the missing
  // GeneralID with message 4565.
  if (basis == qlc_paket && GeneralID() == 0) return Invalid(ValidInfo, 4565);
  // A multi-classification is judged by its id list alone. BasisID and Expression are not looked
  // at and may stay empty.
  if (basis == qlc_MultiClassification) return IDListEmpty(MultiClassification()) ? Invalid(ValidInfo, 8383) : true;
  // The remaining kinds need a basis and an expression. BasisID 5 with an empty expression gives
  // 4541, while BasisID 0 falls through to the last line, which gives 4564 for a layer basis and
  // 4540 otherwise.
  if (BasisID() != 0) return Expression().isEmpty() ? Invalid(ValidInfo, 4541) : true;
  return Invalid(ValidInfo, basis == qlc_layer ? 4564 : 4540);
}

TVClass_IDList* TVClass_SVQ_Calculation::MultiClassification() const { return GetObjectAs<TVClass_IDList>(7); }

void TVClass_SVQ_Calculations::InitProperties() {
  inherited::InitProperties();
  LoadClassCollection(TVClass_SVQ_Calculation::StaticClass());
}

void TVClass_SVQ_Calculations::GetCollectionClassInfo(TCollectionOptions& CollectionOptions) const {
  CollectionInfo(CollectionOptions, TVClass_SVQ_Calculation::StaticClass());
}

void TVClass_SVQ_Calculations::GetOperationList(QStringList& List, TSVQ_CalculationBasis CalculationBasis) const {
  for (qint32 i = 0; i < Count(); ++i) {
    const TVClass_SVQ_Calculation* c = Item(i);
    if (!c) continue;
    const bool multi = c->CalculationBasis() == qlc_MultiClassification;
    // The two named filters exclude each other, and any other filter value lets every calculation
    // through. A calculation named "Sum" with id 7 is listed as "Sum [7]".
    if ((CalculationBasis == qlcb_normal && multi) || (CalculationBasis == qlcb_MultiClassifications && !multi))
      continue;
    List.append(c->CalculationName() + QStringLiteral(" [") + QString::number(c->CalculationID()) + u']');
  }
}

void TVClass_SVQ_Geothermic::InitProperties() {
  inherited::InitProperties();
  InitProperty<TV_PropertyWord16>(1);
  InitProperty<TV_PropertyString>(2);
  InitProperty<TV_PropertyByte>(3);
  InitProperty<TV_PropertyWord16>(4);
  InitProperty<TV_PropertyString>(5);
  InitProperty<TV_PropertyString>(6);
  InitVardokClass<TVClass_InputProperties>(7, 1);
  InitVardokClass<TVClass_RangeLegendItems>(8, 2);
  // The third expression has slot 9, apart from the other two in 5 and 6, so the expressions
  // cannot be handled as one run of slots.
  InitProperty<TV_PropertyString>(9);
}

void TVClass_SVQ_Geothermic::InitHelp() {
  SetHelpClassID(6681);
  HelpOf(InputProperties(), 6713);
  HelpOf(Legend(), 6716);
}

QString TVClass_SVQ_Geothermic::GetUserClassName() const {
  if (GeothermicName().isEmpty()) return GetMsgText(3469);
  return GeothermicName() + QStringLiteral(" [") + QString::number(GeothermicID()) + u']';
}

TVClass_InputProperties* TVClass_SVQ_Geothermic::InputProperties() const {
  return GetObjectAs<TVClass_InputProperties>(7);
}

TVClass_RangeLegendItems* TVClass_SVQ_Geothermic::Legend() const { return GetObjectAs<TVClass_RangeLegendItems>(8); }

bool TVClass_SVQ_Geothermic::ClassIsValid(TV_Vardok*, TTV_ValidInfo* ValidInfo) {
  if (GeothermicName().isEmpty()) return Invalid(ValidInfo, 1643);
  if (BasisID() == 0) return Invalid(ValidInfo, 2257);
  // All three water cases need an expression, and one message covers them, so it does not tell
  // which one is empty.
  if (ExpressionWithoutWater().isEmpty() || ExpressionWithWater().isEmpty() || ExpressionUnknownWater().isEmpty())
    return Invalid(ValidInfo, 2260);
  return true;
}

void TVClass_SVQ_Geothermic::AfterAddCollectionItem() {
  inherited::AfterAddCollectionItem();
  AllocateItemID(this);
}

void TVClass_SVQ_Geothermics::InitProperties() {
  inherited::InitProperties();
  LoadClassCollection(TVClass_SVQ_Geothermic::StaticClass());
}

void TVClass_SVQ_Geothermics::GetCollectionClassInfo(TCollectionOptions& CollectionOptions) const {
  CollectionInfo(CollectionOptions, TVClass_SVQ_Geothermic::StaticClass());
}

void TVClass_SVQ_Geothermics::GetOperationList(QStringList& List) const { AppendOperationLines(this, List); }

void TVClass_SVQ_Execute::InitProperties() {
  inherited::InitProperties();
  // The first three collections hold the same item class but need classes of their own, because
  // TVClass_SVQ_Operation learns its kind from the class id of the collection above it.
  InitVardokClass<TVClass_SVQ_Classifications>(1, 1);
  InitVardokClass<TVClass_SVQ_Generalisations>(2, 2);
  InitVardokClass<TVClass_SVQ_ProfileTypes>(3, 3);
  InitVardokClass<TVClass_SVQ_Calculations>(4, 4);
  InitVardokClass<TVClass_SVQ_Geothermics>(5, 5);
}
