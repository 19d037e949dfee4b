// Generalisation: the classified layers of a profile joined into layer packets with
// interbeddings within limits, thickness limits, storey numbers and packet values.

#include "core/number_text.h"
#include "core/real_numbers.h"
#include "core/text_macros.h"
#include "core/text_primitives.h"
#include "core/vardok_error.h"
#include "data/queries/layer/layer_query.h"
#include "data/queries/layer/layer_query_run_support.h"
#include "model/dictionaries/id_list.h"
#include "model/objecttypes/object_type_definitions.h"
#include "model/tables/field_def.h"
#include "model/tables/field_defs.h"
#include "model/tables/formula_tree.h"
#include "model/tables/table.h"
#include "model/tables/table_structure.h"

using namespace svq_run;

namespace {

// Walking from the top, an entry of the same packet (0 included) as the entry kept
// before it is joined into that one.
void MergeEqualPakete(TSVO_QSchichten& AResult) {
  // Only neighbours are compared, so packets 5, 5, 0, 0, 5 become the three entries 5, 0, 5. The
  // second 5 stays apart until BuildPakete decides whether the 0 between them may count as an
  // interbedding.
  MergeNeighbours(AResult, true,
                  [](const TSVO_QSSchicht& AKept, const TSVO_QSSchicht& ANext) { return AKept.PaketID == ANext.PaketID; });
}

// The span of one packet occurrence over the first remaining entries.
class TPaketSpan {
 public:
  // Both arguments are held by reference and index 0 means the current front of the list. A span
  // therefore describes the list only until an entry is taken from it.
  TPaketSpan(const TSVO_QSchichten& AEntries, const TVClass_SVQ_Paket& APaket) : FEntries(AEntries), FPaket(APaket) {}

  // The thickness of entries 0..n; interbeddings only count when the packet says so.
  double Thickness(qint32 n) const {
    // The flag affects the maximum and the minimum check alike. For entries of 2 m (own packet),
    // 0.5 m (other) and 1 m (own), the thickness up to index 2 is 3.5 m with the flag and 3 m
    // without it.
    const bool all = FPaket.PaketThickness()->MaechtIncZw();
    double sum = 0;
    for (qint32 i = 0; i <= n; ++i) {
      const TSVO_QSSchicht& m = FEntries.Schichten.At(i)->MSchicht;
      if (all || m.PaketID == FPaket.PaketID()) sum += m.Thickness();
    }
    return sum;
  }

  // Tells whether entries 0..n may form one occurrence. The maximum thickness binds even a single
  // entry, while the interbedding rules start with the second one. Entry 0 is taken to belong to
  // the packet, so the loop can start at 1.
  bool Check(qint32 n) const {
    if (!FPaket.IsPaketMaxMaechtOK(Thickness(n))) return false;
    if (n <= 0) return true;
    if (!FPaket.AllowEinSchalt()) return false;
    qint32 count = 0;
    double largest = 0, total = 0;
    for (qint32 i = 1; i <= n; ++i) {
      const TSVO_QSSchicht& m = FEntries.Schichten.At(i)->MSchicht;
      if (m.PaketID == FPaket.PaketID()) continue;
      // Counts entries, not original layers: neighbouring foreign layers of one packet were merged
      // beforehand and count once, while neighbours of different packets count separately.
      ++count;
      largest = qMax(largest, m.Thickness());
      total += m.Thickness();
    }
    const TVClass_SVQ_PaketGeneral* g = FPaket.PaketGeneral();
    // A limit applies only when its flag is set, and reaching it exactly is still allowed: with a
    // limit of 2 on the count, two interbeddings pass and a third fails.
    return (!g->UseMaechtEinzel() || CompareReals(largest, g->MaechtEinzel()) <= 0) &&
           (!g->UseMaechtSumme() || CompareReals(total, g->MaechtSumme()) <= 0) &&
           (!g->UseAnzahlEinzel() || count <= g->AnzahlEinzel());
  }

  // The last index, in the increasing indexes of the packet's entries, up to which the
  // span holds; the search stops at the first that fails.
  qint32 End() const {
    // 0 is also the answer when the first entry alone already fails, so the caller has to check
    // the returned index again.
    qint32 end = 0;
    for (qint32 c = 0; c < FEntries.Schichten.Count(); ++c) {
      // Skipping foreign entries keeps an occurrence from ending in an interbedding. With packets
      // 4, 0, 4, 7 only indexes 0 and 2 are tried for packet 4, and the 7 is left for the next
      // round.
      if (FEntries.Schichten.At(c)->MSchicht.PaketID != FPaket.PaketID()) continue;
      if (!Check(c)) break;
      end = c;
    }
    return end;
  }

 private:
  const TSVO_QSchichten& FEntries;
  const TVClass_SVQ_Paket& FPaket;
};

// Builds packet occurrences from the top: each becomes one entry with its storey
// number, or loses its packet when its span does not hold.
void BuildPakete(const TVClass_SVQ_LayerQuery& AQuery, TSVO_QSchichten& AResult) {
  TSVO_QSchichten built;
  while (AResult.Schichten.Count() > 0) {
    TSVO_QSSchicht& first = AResult.Schichten.At(0)->MSchicht;
    if (first.PaketID == 0) {
      built.Schichten.Add(TakeFirst(AResult));
      continue;
    }
    TVClass_SVQ_Paket* p = AQuery.FindPaket(first.PaketID);
    if (!p) throw EVardokError::CreateStr(QStringLiteral("IGECLPAKID"));
    const TPaketSpan span(AResult, *p);
    const qint32 end = span.End();
    // Everything that needs the span is worked out here, before TakeFirst shifts the indexes. The
    // minimum thickness is tested on the longest span found; no shorter one is tried.
    const bool closes = span.Check(end) && p->IsPaketMinMaechtOK(span.Thickness(end));
    std::unique_ptr<TSVO_QMSchicht> e = TakeFirst(AResult);
    if (closes) {
      // The counter sits on the packet and advances only for occurrences that close, so a refused
      // one leaves no gap in the numbering.
      e->MSchicht.StockNr = ++p->ActStockNr;
      // The first entry is already out, so exactly the next end entries are absorbed; with end = 2
      // that is one interbedding and the packet's entry below it.
      for (qint32 i = 0; i < end; ++i) AbsorbEntry(*e, *TakeFirst(AResult), true);
    } else {
      // Only this entry loses its packet. Those behind it remain in the list and get their own try
      // as the start of an occurrence.
      e->MSchicht.PaketID = 0;
    }
    built.Schichten.Add(std::move(e));
  }
  AResult.AddFrom(built);
}

// Occurrences whose storey the packet does not allow lose their packet.
void ApplyPaketStockwerke(const TVClass_SVQ_LayerQuery& AQuery, TSVO_QSchichten& AResult) {
  for (const auto& e : AResult.Schichten) {
    const TVClass_SVQ_Paket* p = e->MSchicht.PaketID != 0 ? AQuery.FindPaket(e->MSchicht.PaketID) : nullptr;
    // Numbers were given out before this test and are not closed up: if storey 2 of 1, 2, 3 is
    // refused, 1 and 3 keep their numbers.
    if (p && StoreyRefused(p->PaketStockwerk(), e->MSchicht.StockNr)) e->MSchicht.PaketID = 0;
  }
}

// The kinds CalcPaketExpression may pass on to GetGenDetailValues; a variable of another kind
// yields no values there.
bool IsDetailValueKind(qint32 AKind) {
  return AKind == 2 || AKind == 15 || AKind == 16 || AKind == 17 || AKind == 18 || AKind == 38;
}

}  // namespace

// Builds a temporary classification from the layers of the generalisation's packets, each layer
// once even if several packets list it. It also collects the references of the result expressions
// in ExprParams, which CalcPaketExpression reads later, so it must run first. Returns null for an
// unknown generalisation.
TVClass_SVQ_Operation* TVClass_SVQ_LayerQuery::MakeGeneralisationClassification(qint32 AnID) {
  const TVClass_SVQ_Operation* general = FindGeneralisation(AnID);
  if (!general) return nullptr;
  std::set<qint32> layers;
  ForEachOperationItem<TVClass_SVQ_Paket>(
      *general, Definitions()->Pakete(), [this](qint32 AnID) { return FindPaket(AnID); },
      [&](TVClass_SVQ_Paket* p) {
        p->Prepare();
        for (qint32 k = 0; k < p->LayerList()->Count(); ++k) layers.insert(p->LayerList()->GetID(k));
        const QString expression = p->PaketResult()->ResultExpression();
        if (!expression.isEmpty()) StrListDollarNames(expression, p->ExprParams);
      });
  return AddTemporaryOperation(Execute()->Classifications(), layers);
}

void TVClass_SVQ_LayerQuery::PrepareGeneralPakete(qint32 AnID) {
  GeneralPakete.Clear();
  const TVClass_SVQ_Operation* general = FindGeneralisation(AnID);
  if (!general) return;
  if (general->OperationID0()) {
    const TVClass_SVQ_Pakete* pakete = Definitions()->Pakete();
    for (qint32 i = 0; i < pakete->Count(); ++i)
      if (const TVClass_SVQ_Paket* p = pakete->Item(i)) GeneralPakete.Add(p->PaketID());
  } else {
    // Listed packets that do not exist stay: the assignment passes over them.
    for (qint32 i = 0; i < general->IDs()->Count(); ++i) GeneralPakete.Add(general->IDs()->GetID(i));
  }
  // GeneraliseLayerTable takes the first packet that lists a layer, so this order decides when
  // several packets list the same one.
  GeneralPakete.Sort();
}

TSVQ_ClassError TVClass_SVQ_LayerQuery::GeneraliseLayerTable(qint32 AnID, TVClass_Table* Table, bool UseRange,
                                                             double Von, double Bis, bool Auto,
                                                             TSVO_QSchichten& Result) {
  TVClass_SVQ_Operation* t = MakeGeneralisationClassification(AnID);
  if (!t) return vlqce_opid;
  TSVQ_ClassError code;
  {
    // The block ends the guard's lifetime right after the classification, the only step that uses
    // the temporary operation.
    const TTemporaryOperation temporary(t);
    code = ClassifyLayerTable(t->OperationID(), Table, nullptr, UseRange, Von, Bis, Auto, Result);
  }
  // A vlqce_calc result still goes through the packet steps, and the code is returned unchanged at
  // the end.
  if ((code != vlqce_OK && code != vlqce_calc) || Result.Schichten.Count() == 0) return code;
  PrepareGeneralPakete(AnID);
  for (const auto& e : Result.Schichten) {
    TSVO_VLQExecuteResult r;
    e->MSchicht.GetExecuteResult(r);
    for (qint32 i = 0; i < GeneralPakete.Count(); ++i) {
      const TVClass_SVQ_Paket* p = FindPaket(GeneralPakete.Items(i));
      if (!p || !p->LayerList()->HasID(r.MainID)) continue;
      e->MSchicht.PaketID = p->PaketID();
      // Recorded before the merges below, while the entry has not yet been joined with its
      // neighbours.
      e->MSchicht.AddExecuteResultToGenDetails(&e->MSchicht);
      break;
    }
  }
  MergeEqualPakete(Result);
  BuildPakete(*this, Result);
  ApplyPaketStockwerke(*this, Result);
  // Refused occurrences now carry packet 0 and may lie beside other 0 entries, so a second merge
  // is needed. Expressions follow it because they are calculated for the final entries.
  MergeEqualPakete(Result);
  const TVClass_TableStructure* structure = Table ? Table->GetTableStructure() : nullptr;
  for (const auto& e : Result.Schichten) {
    const TVClass_SVQ_Paket* p = e->MSchicht.PaketID != 0 ? FindPaket(e->MSchicht.PaketID) : nullptr;
    if (p && !p->PaketResult()->ResultExpression().isEmpty()) CalcPaketExpression(e->MSchicht, structure, p);
  }
  return code;
}

void TVClass_SVQ_LayerQuery::CalcPaketExpression(TSVO_QSSchicht& Layer, const TVClass_TableStructure* Structure,
                                                 const TVClass_SVQ_Paket* Paket) {
  // The failed state is set first, so every early return below leaves value 0 with the error flag
  // on.
  Layer.PaketExprValue = 0;
  Layer.PaketExprError = true;
  QString text = Paket->PaketResult()->ResultExpression();
  if (text.isEmpty()) return;
  for (const QString& reference : Paket->ExprParams) {
    QString name, prefix, suffix, modifier, condition;
    bool percent = false;
    StrParseMacroReference(reference, name, prefix, suffix, modifier, condition, percent);
    TVardokRealCollection values;
    if (percent && name.compare(QLatin1String("COUNT"), Qt::CaseInsensitive) == 0) {
      Layer.GetGenDetailValues(Paket, 16, -1, 0, values);
      // A count is inserted even when it is 0, unlike the other references, which are replaced
      // only when values were found.
      text = StrReplaceAllText(text, reference, QString::number(values.Count()));
      continue;
    }
    if (percent) {
      qint32 varType = 0;
      QString kind;
      const TVClass_ObjectTypeDefinitions* defs = GlobalObjectTypeDefinitions();
      if (defs && defs->FindObjectTypeVarDefs(FVardokObjectInfo.ObjectDescriptor, name, varType, kind) &&
          varType == 1 && StrIsInt(kind) && IsDetailValueKind(StrParseInt(kind)))
        Layer.GetGenDetailValues(Paket, StrParseInt(kind), -1, FVardokObjectInfo.BoreholeElevation, values);
    } else if (Structure) {
      const qint32 field = Structure->FindFieldIndex(name.toUpper());
      const TVClass_FieldDef* def = field >= 0 ? Structure->FieldDefs()->FieldDef(field) : nullptr;
      // Only fields behind the depth-to column with type N supply values; for any other name the
      // collection stays empty.
      if (def && field > Structure->GetDepthToFldNr() && def->Field_TypeC() == u'N')
        Layer.GetGenDetailValues(Paket, 0, field, 0, values);
    }
    // Without values the reference stays in the text as it is, and CalcFormulaValue has to deal
    // with it.
    if (values.Count() > 0)
      text = StrReplaceAllText(text, reference, StrFormatFloatDot(CalcGenDetailValue(values, modifier)));
  }
  double value = 0;
  try {
    if (!CalcFormulaValue(text, value)) return;
  } catch (const std::exception&) {
    // A formula that throws ends like one that returns false: the layer keeps its error flag and
    // the generalisation goes on with the next entry.
    return;
  }
  Layer.PaketExprValue = value;
  Layer.PaketExprError = false;
}
