// The layer-query definition model: its stored file form, ids, validity and the
// small operations the execution relies on.

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "core/vardok_error.h"
#include "data/queries/layer/layer_query.h"
#include "data/queries/layer/layer_query_registry.h"
#include "drawing/graphic_sign.h"
#include "model/dictionaries/id_list.h"
#include "framework/persistent/legacy/legacy_objects.h"
#include "framework/persistent/valid_info.h"
#include "layer_query_version7.h"
#include "query_test_support.h"

namespace {

// Each call hands over the complete list as comma-separated text. ValidityMessages calls this
// several times on one list and expects the message to follow from the latest text alone.
void SetIDs(TVClass_IDList* AList, const char* AText) { AList->SetSeparatedIDs(S(AText), u',', false, false); }

// A query with every branch filled: two clauses, three layer classifications, a
// packet, a sequence and one operation of each kind.
std::unique_ptr<TVClass_SVQ_LayerQuery> SampleQuery() {
  // Ids are never set here. The collections number their items from 1 in the order of adding, so
  // the clauses become 1 and 2, the layers 1 to 3, and the packet and the sequence 1 each. The id
  // lists below and the Find calls in the tests depend on that order.
  auto q = TVClass_SVQ_LayerQuery::CreateRoot();
  q->SetObjectTypeDesc(S("BOREHOLE"));
  q->SetSignDesc(S("VARDDEF"));
  q->SetModifyTimeStamp(45000.5);
  TVClass_SVQ_Definitions* d = q->Definitions();
  for (const char* def : {"G%", "S%,U"}) {
    auto* c = d->Clausels()->AddClassToCollection<TVClass_SVQ_Clausel>();
    c->SetClauselName(S("clause ") + S(def));
    c->SetClauselField(S("PETRO"));
    c->ClauselDef()->SetSingleDef(S(def));
    c->ClauselTransition()->SetClauselTransition(qcpm_can);
    c->ClauselTransition()->SetAllowTransition(true);
    c->ClauselTransition()->ClauselMainMust()->SetSingleDef(S("U"));
  }
  for (const char* name : {"Gravel", "Sand", "Silt"}) {
    auto* l = d->Layers()->AddClassToCollection<TVClass_SVQ_Layer>();
    l->SetLayerName(S(name));
    // Both clauses are named by each layer, which is why DeleteProtection finds clause 2 in use.
    l->SetLayerDef(S("$1: OR $2:"));
    l->LayerSign()->SetVectorSign(S("VARDDEF"), 12, 0x0000FF, 0xFFFFFF, 0);
    // The decimal comma is deliberate: ReferencesAndLists reads this parameter back as 1.5 through
    // "$k$".
    l->LayerResult()->SetResultParams(S("K=1,5"));
    // Every layer confines its sub-layers to layer 2. Layer 2 is thus used here and in the
    // classification below, while layer 3 is used in the classification only; the two refusals in
    // DeleteProtection rest on this difference.
    SetIDs(l->LayerSearch()->LayerSubMust(), "2");
  }
  auto* p = d->Pakete()->AddClassToCollection<TVClass_SVQ_Paket>();
  p->SetPaketName(S("Coarse"));
  SetIDs(p->LayerList(), "1,2");
  p->PaketThickness()->SetLegeMaechtFest(true);
  p->PaketThickness()->SetMaxMaecht(4.5);
  auto* f = d->Folgen()->AddClassToCollection<TVClass_SVQ_Folge>();
  f->SetFolgeName(S("Sequence"));
  // A 0 is allowed between two packets, but not at either end of the list; ValidityMessages tries
  // the refused forms.
  SetIDs(f->PaketList(), "1,0,1");
  TVClass_SVQ_Execute* e = q->Execute();
  auto* c = e->Classifications()->AddClassToCollection<TVClass_SVQ_Operation>();
  c->SetOperationName(S("All"));
  SetIDs(c->IDs(), "1,2,3");
  auto* g = e->Generalisations()->AddClassToCollection<TVClass_SVQ_Operation>();
  g->SetOperationName(S("Packets"));
  // The id 0 names no packet. It makes OperationID0 true and keeps this operation valid even when
  // packets share layers.
  SetIDs(g->IDs(), "0");
  auto* k = e->Calculations()->AddClassToCollection<TVClass_SVQ_Calculation>();
  k->SetCalculationName(S("Thickness"));
  k->SetBasisID(1);
  k->SetExpression(S("$THICK$"));
  auto* m = e->Calculations()->AddClassToCollection<TVClass_SVQ_Calculation>();
  m->SetCalculationName(S("Multi"));
  // This second calculation has a list of ids in place of a formula. It must stay valid without
  // one, and GetOperations with qlcb_normal must leave it out.
  m->SetCalculationBasis(qlc_MultiClassification);
  SetIDs(m->MultiClassification(), "1,2");
  auto* t = e->Geothermics()->AddClassToCollection<TVClass_SVQ_Geothermic>();
  t->SetGeothermicName(S("Heat"));
  t->SetExpressionWithWater(S("2*$X$"));
  return q;
}

// Comparing two trees as JSON text covers every stored field at once, so a value lost in saving or
// loading shows up without a check of its own.
QString ClassJSON(TV_Vardok* AObject) { return AObject->SaveToClassJSONString(); }

// An empty result means valid; otherwise it is the message the object left in the info. Only the
// object passed in is asked, so a part such as the transition of a clause can be checked apart
// from its clause.
QString Validate(TV_Vardok* AObject) {
  TTV_ValidInfo info;
  return AObject->ClassIsValid(AObject, &info) ? QString() : info.ErrorMessage;
}

}  // namespace

// A "*.VLQ" file written in the stored form loads through the registry as the same
// tree, once per file (the name's case does not matter), with the header checked.
TEST(LayerQueryFile, LoadsFromTheStoredFileOnce) {
  QTemporaryDir dir;
  const QString file = dir.filePath(S("SAND.VLQ"));
  auto original = SampleQuery();
  original->SaveVardokClassToFile(file);

  TSVQ_LayerQueries registry;
  // The second argument decides what a missing file does: true raises an EVardokError that names
  // the file, false gives nullptr. Both are tried below.
  TVClass_SVQ_LayerQuery* loaded = registry.LoadLayerQuery(file, true);
  ASSERT_NE(loaded, nullptr);
  EXPECT_EQ(ClassJSON(loaded), ClassJSON(original.get()));
  EXPECT_EQ(loaded->SourceFile, file);
  EXPECT_EQ(loaded->FindLayer(2)->LayerName(), S("Sand"));
  EXPECT_EQ(loaded->FindLayer(2)->LayerSign()->MainSignIndex(), 12);
  EXPECT_EQ(loaded->FindPaket(1)->PaketThickness()->MaxMaecht(), 4.5);
  // Equal pointers show that the tree already loaded is handed out again and that no second one is
  // built for the lower-case name.
  EXPECT_EQ(registry.LoadLayerQuery(dir.filePath(S("sand.vlq")), true), loaded);

  EXPECT_EQ(registry.LoadLayerQuery(dir.filePath(S("MISSING.VLQ")), false), nullptr);
  try {
    registry.LoadLayerQuery(dir.filePath(S("MISSING.VLQ")), true);
    // Without this line the test would pass silently if no exception came.
    ADD_FAILURE() << "a missing file loads";
  } catch (const EVardokError& e) {
    EXPECT_TRUE(QString::fromUtf8(e.what()).contains(S("MISSING.VLQ"))) << e.what();
  }

  // A file of another kind is refused and leaves nothing loaded.
  const QString other = dir.filePath(S("OTHER.VLQ"));
  QFile f(other);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.write("not a layer query");
  // Closing writes the buffered bytes to disk, so the registry reads the wrong content and not an
  // empty file.
  f.close();
  EXPECT_THROW(registry.LoadLayerQuery(other, true), std::exception);
  EXPECT_EQ(registry.GetLayerQuery(other), nullptr);
}

// A new item takes the lowest free id; a duplicated one keeps its id only while no
// sibling has it.
TEST(LayerQueryModel, ItemIds) {
  auto q = TVClass_SVQ_LayerQuery::CreateRoot();
  TVClass_SVQ_Layers* layers = q->Definitions()->Layers();
  for (int i = 0; i < 4; ++i) layers->AddClassToCollection<TVClass_SVQ_Layer>();
  // Item counts from 0, so this frees the layer with id 3 and leaves 1, 2 and 4. The next layer
  // must fill the gap with 3 instead of continuing with 5.
  layers->FreeCollectionItem(layers->Item(2));
  EXPECT_EQ(layers->AddClassToCollection<TVClass_SVQ_Layer>()->LayerID(), 3);

  auto* copy = static_cast<TVClass_SVQ_Layer*>(layers->AddClassCopyToCollection(layers->Item(0)));
  // The id of the original is forced onto the copy to create a clash. With 1 to 4 taken by the
  // siblings, the lowest free id is 5.
  copy->SetLayerID(1);
  copy->AfterUserAddCollectionItem();
  EXPECT_EQ(copy->LayerID(), 5);
  // No sibling has 9, so it stays, although lower ids are free.
  copy->SetLayerID(9);
  copy->AfterUserAddCollectionItem();
  EXPECT_EQ(copy->LayerID(), 9);
}

// The validity messages of the definition objects, in their order.
TEST(LayerQueryModel, ValidityMessages) {
  auto q = SampleQuery();
  TVClass_SVQ_Folge* f = q->FindFolge(1);
  EXPECT_EQ(Validate(f), QString());
  // The cases also fix the order of the checks. "0,3,5" names unknown packets but reports the 0 at
  // its start, and "3" reports the list of one entry before the unknown packet. Only "1,7", which
  // passes both of those checks, gets as far as the unknown id.
  for (const auto& [ids, message] : std::vector<std::pair<const char*, quint16>>{
           {"0,1,1", 4514}, {"1,1,0", 4514}, {"0,3,5", 4514}, {"1", 4513}, {"3", 4513}, {"1,7", 4515}}) {
    SetIDs(f->PaketList(), ids);
    // Message 4515 has the unknown id filled in, here the 7 from "1,7"; the other two are fixed
    // texts.
    const QString expected = message == 4515 ? GetMsgTextFmt(4515, {7}) : GetMsgText(message);
    EXPECT_EQ(Validate(f), expected) << ids;
  }
  EXPECT_EQ(Validate(q->FindCalculation(2)), QString()) << "a multi-classification needs no formula";
  TVClass_SVQ_Calculation* k = q->FindCalculation(1);
  k->SetCalculationBasis(qlc_geothermic);
  // The basis id stays 0 for both checks that follow, so the message changes with the kind of
  // basis alone.
  k->SetBasisID(0);
  EXPECT_EQ(Validate(k), GetMsgText(4540));
  k->SetCalculationBasis(qlc_paket);
  EXPECT_EQ(Validate(k), GetMsgText(4565));

  TVClass_SVQ_Clausel* c = q->FindClausel(1);
  // Definitions with a prefix and a colon are refused with the same message in three places: the
  // clause itself, its transition and its attributes. The latter two are validated on their own,
  // since the clause already fails from here on.
  c->ClauselDef()->SetSingleDef(S("P:G"));
  EXPECT_EQ(Validate(c), GetMsgText(4449));
  c->ClauselTransition()->ClauselMainMust()->SetSingleDef(S("S:U"));
  EXPECT_EQ(Validate(c->ClauselTransition()), GetMsgText(4449));
  c->ClauselAttributes()->ClauselAttrOEDef()->SetSingleDef(S("P:"));
  EXPECT_EQ(Validate(c->ClauselAttributes()), GetMsgText(4449));

  // Checks that need the whole query: unknown layer ids, packets sharing layers.
  SetIDs(q->FindPaket(1)->LayerList(), "1,8");
  EXPECT_EQ(Validate(q->FindPaket(1)), GetMsgText(4395));
  auto* p2 = q->Definitions()->Pakete()->AddClassToCollection<TVClass_SVQ_Paket>();
  p2->SetPaketName(S("Fine"));
  // From here on the packets 1 and 2 both contain layer 2. That matters only to an operation that
  // lists both of them.
  SetIDs(p2->LayerList(), "2");
  SetIDs(q->FindPaket(1)->LayerList(), "1,2");
  EXPECT_EQ(Validate(q->FindGeneralisation(1)), QString()) << "the id 0 names no packet";
  SetIDs(q->FindGeneralisation(1)->IDs(), "1,2");
  // Packet 1 comes first in the list, so the message names the second packet, the one that repeats
  // layer 2.
  EXPECT_EQ(Validate(q->FindGeneralisation(1)), GetMsgTextFmt(4495, {S("Fine")}));
}

// Deleting a layer classification that both confines sub-layers and is classified
// reports the sub-layer use only; unused items may go.
TEST(LayerQueryModel, DeleteProtection) {
  auto q = SampleQuery();
  QString text;
  // Layer 2 is also listed in the classification, yet the text is that of the sub-layer use, so
  // this use is looked up first.
  EXPECT_FALSE(q->Definitions()->Layers()->CanDeleteCollectionItem(q->FindLayer(2), text));
  EXPECT_EQ(text, GetMsgText(4399));
  EXPECT_FALSE(q->Definitions()->Layers()->CanDeleteCollectionItem(q->FindLayer(3), text));
  EXPECT_EQ(text, GetMsgText(4464));
  EXPECT_FALSE(q->Definitions()->Clausels()->CanDeleteCollectionItem(q->FindClausel(2), text));
  EXPECT_EQ(text, GetMsgText(4120));
  // The sequence "1,0,1" holds the packet.
  EXPECT_FALSE(q->Definitions()->Pakete()->CanDeleteCollectionItem(q->FindPaket(1), text));
  EXPECT_EQ(text, GetMsgText(4512));
  EXPECT_TRUE(q->Definitions()->Folgen()->CanDeleteCollectionItem(q->FindFolge(1), text));
  // The text still held the previous refusal before this call, so being empty shows that a
  // permitted deletion clears it.
  EXPECT_TRUE(text.isEmpty());
}

TEST(LayerQueryModel, ReferencesAndLists) {
  EXPECT_EQ(TVClass_SVQ_LayerQuery::GetClauselID(S("$12:")), 12);
  // A reference without a readable number gives -1, which cannot be mistaken for an id because ids
  // start at 1.
  EXPECT_EQ(TVClass_SVQ_LayerQuery::GetClauselID(S("$x:")), -1);
  EXPECT_EQ(TVClass_SVQ_LayerQuery::GetClauselID(S("$:")), -1);
  EXPECT_FALSE(TVClass_SVQ_LayerQuery::IsClauselID(S("12:")));
  QStringList refs;
  TVClass_SVQ_LayerQuery::AddLayerParamsToList(S("$3: AND $LBEGA$ > 2"), refs, false);
  EXPECT_EQ(refs, QStringList({S("$3:"), S("$LBEGA$")}));
  refs.clear();
  TVClass_SVQ_LayerQuery::AddLayerParamsToList(S("$LBEGA$ > 2 AND $3:"), refs, false);
  EXPECT_EQ(refs, QStringList({S("$LBEGA$ > 2 AND $3:")}));

  auto* s = TVClass_SVQ_SearchDef::CreateRoot().release();
  std::unique_ptr<TVClass_SVQ_SearchDef> def(s);
  def->SetSingleDef(S("INTREE(G,S),U"));
  def->SetSingleQuant(S(" 2, ,3"));
  // Prepare fills both lists from the raw texts. A bracketed group is spread over its members, so
  // "INTREE(G,S),U" gives INTREEG, INTREES and U; the quantities are trimmed and the blank entry
  // between the commas is dropped.
  def->Prepare();
  EXPECT_EQ(def->ListDef, QStringList({S("INTREEG"), S("INTREES"), S("U")}));
  EXPECT_EQ(def->ListQuant, QStringList({S("2"), S("3")}));

  auto q = SampleQuery();
  auto* twin = q->Execute()->Classifications()->AddClassToCollection<TVClass_SVQ_Operation>();
  // The name differs from "All" in case only. The lookup ignores case, so both match "ALL" and the
  // lower id wins.
  twin->SetOperationName(S("all"));
  EXPECT_EQ(q->GetOperationID(vlqo_class, S("ALL")), 1) << "the first of two equal names";
  QStringList lines;
  q->GetOperations(vlqo_calculation, lines, qlcb_normal);
  EXPECT_EQ(lines, QStringList({S("Thickness [1]")}));
  EXPECT_FALSE(q->FindClassification(1)->OperationID0());
  EXPECT_TRUE(q->FindGeneralisation(1)->OperationID0());
  EXPECT_EQ(q->FindGeneralisation(1)->OperationType(), 1);

  // Starting from true shows that a successful calculation resets the flag. The parameter "K=1,5"
  // is found as "$k$" regardless of case, and 1.5 * 2 gives 3.
  bool error = true;
  EXPECT_DOUBLE_EQ(q->FindLayer(1)->CalculateFormel(S("$k$*2"), error), 3.0);
  EXPECT_FALSE(error);
  // A formula that cannot be parsed gives 0, which is also a possible result, so callers have to
  // look at the flag.
  EXPECT_EQ(q->FindLayer(1)->CalculateFormel(S("2*("), error), 0.0);
  EXPECT_TRUE(error);
}

// A file of version 7 is the older record form; it converts field by field.
TEST(LayerQueryFile, OlderRecordFormConverts) {
  // Registration comes before the load, because the older records are read through these classes.
  RegisterLegacyStreamClasses();
  auto q = TVClass_SVQ_LayerQuery::CreateRoot();
  TVardokStream s(LayerQueryVersion7File());
  q->LoadVardokClassFromStream(s);
  EXPECT_EQ(q->ObjectTypeDesc(), S("BOR"));
  EXPECT_EQ(q->SignDesc(), S("VARDDEF"));
  EXPECT_EQ(q->ModifyTimeStamp(), 45000.5);
  const TVClass_SVQ_Clausel* c = q->FindClausel(1);
  ASSERT_NE(c, nullptr);
  EXPECT_EQ(c->ClauselName(), S("Gravel"));
  EXPECT_EQ(c->ClauselField(), S("PETRO"));
  EXPECT_EQ(c->ClauselDef()->SingleDef(), S("G"));
  EXPECT_EQ(c->ClauselTreePos()->ClauselTreePosition(), qcpt_main);
  EXPECT_EQ(c->ClauselTransition()->ClauselTransition(), qcpm_can);
  EXPECT_TRUE(c->ClauselTransition()->AllowTransition());
  EXPECT_EQ(c->ClauselTransition()->ClauselMainMust()->SingleDef(), S("U"));
  EXPECT_EQ(c->ClauselTransition()->ClauselMainOE(), qcp_excl);
  EXPECT_EQ(c->ClauselAttributes()->ClauselAttributes(), qcpa_must);
  // Stored ids are kept and not numbered anew: the classification below refers to this layer as 4
  // and would point to nothing otherwise.
  const TVClass_SVQ_Layer* l = q->FindLayer(4);
  ASSERT_NE(l, nullptr);
  EXPECT_EQ(l->LayerDef(), S("$1:"));
  EXPECT_EQ(l->LayerSearch()->LayerSearch(), qls_mainonly);
  EXPECT_EQ(l->LayerSearch()->LayerSub(), qsu_ohne);
  EXPECT_EQ(l->LayerSearch()->LayerSubMust()->GetSeparatedIDs(u','), S("1,2"));
  EXPECT_EQ(l->LayerSearch()->LayerSubOEDef()->GetSeparatedIDs(u','), S("3"));
  EXPECT_EQ(l->LayerSearch()->LayerSubOE(), qsu_excl);
  EXPECT_EQ(l->LayerGroundWater()->GroundWater(), qlw_oben);
  EXPECT_EQ(l->LayerSign()->MainSignIndex(), 12);
  EXPECT_EQ(l->LayerSign()->GetColors()->SignColor(), 0xFF);
  EXPECT_EQ(l->LayerSign()->GetSignDefs()->SignTab(), S("VARDDEF"));
  EXPECT_EQ(l->LayerResult()->ResultGUID(), 77u);
  EXPECT_EQ(l->LayerResult()->ResultExpression(), S("2*$X$"));
  ASSERT_NE(q->FindClassification(1), nullptr);
  EXPECT_EQ(q->FindClassification(1)->IDs()->GetSeparatedIDs(u','), S("4"));
  const TVClass_SVQ_Calculation* k = q->FindCalculation(3);
  ASSERT_NE(k, nullptr);
  EXPECT_EQ(k->CalculationBasis(), qlc_paket);
  EXPECT_EQ(k->BasisID(), 2);
  EXPECT_EQ(k->GeneralID(), 5);
  EXPECT_EQ(k->Expression(), S("$A$"));
  // Calculation 3 refers to packet 2, but there are no packets. The conversion takes the reference
  // over as stored and does not check it.
  EXPECT_EQ(q->Definitions()->Pakete()->Count(), 0);
}
