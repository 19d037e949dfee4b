// Geothermic runs (a value per classified layer, split at the ground-water level, and
// its mean over depth intervals) and calculations that reduce a profile to one value
// on a layer-classification, packet or geothermic basis.

#include "core/real_numbers.h"
#include "core/text_macros.h"
#include "data/queries/layer/layer_query.h"
#include "data/queries/layer/layer_query_run_support.h"
#include "data/queries/layer/log_layer_query_geothermic.h"
#include "model/dictionaries/id_list.h"
#include "model/tables/table.h"
#include "modules/foundation/input_properties.h"

using namespace svq_run;

namespace {

// Serves as the lower end of the open range below the ground-water level, so a layer is treated as
// wet down to this depth and anything deeper would be cut off.
constexpr double kDeepestDepth = 1000000;

// Averages the parts over the intervals of the display options; the parts are replaced
// by one entry per interval that the profile reaches.
void AverageIntervals(TVClass_LogLayerQueryGeothermic& AOptions, TSVO_QSchichten& AResult) {
  // Needs a non-empty AResult, because the last part is read without a check, and intervals
  // already prepared by PrepareIntervalls, whose sums are added to here.
  const bool ignore = AOptions.IgnoreUnknownLayers();
  double low = 0, high = 0;
  for (const auto& interval : AOptions.CalcIntervalls()) {
    for (const auto& part : AResult.Schichten) {
      const TSVO_QSSchicht& p = part->MSchicht;
      if (!IntersectRanges(p.RangeHG, p.RangeLG, interval->HG, interval->LG, low, high)) continue;
      // A value of zero counts as unknown just like a failed formula. Unless unknown layers are
      // ignored, the first such part ends the summing for this interval, which then gets no value
      // below.
      if (p.GeothermicValueError || CompareReals(p.GeothermicValue, 0) == 0) {
        interval->HasErrors = true;
        if (!ignore) break;
      }
      // Each part weighs in with the thickness it shares with the interval: 50 over 2 m and 30
      // over 3 m give 190 over 5 m, a mean of 38.
      interval->SummeEntzug += p.GeothermicValue * (high - low);
      interval->SummeMaecht += high - low;
    }
  }
  // Read before FreeAll, which removes the parts this depth comes from.
  const double bottom = AResult.Schichten.Last()->MSchicht.RangeLG;
  AResult.Schichten.FreeAll();
  for (const auto& interval : AOptions.CalcIntervalls()) {
    // Clips the interval to the profile: with a bottom of 8, the interval 5 to 10 becomes an entry
    // from 5 to 8, and one from 10 to 15 gets no entry.
    if (!IntersectRanges(interval->HG, interval->LG, 0, bottom, low, high)) continue;
    auto e = std::make_unique<TSVO_QMSchicht>();
    e->SetHGLG(low, high);
    TSVO_QSSchicht& m = e->MSchicht;
    // The thickness test prevents a division by zero. Unless unknown layers are ignored, the parts
    // must also cover the clipped interval completely: 7 m summed in an entry of 8 m means a gap,
    // and the entry is added without a value.
    if ((!interval->HasErrors || ignore) && CompareReals(interval->SummeMaecht, 0) != 0 &&
        (CompareReals(interval->SummeMaecht, high - low) == 0 || ignore)) {
      m.GeothermicValue = interval->SummeEntzug / interval->SummeMaecht;
      m.GeothermicValueError = false;
      // Only the displayed number switches to the sum (190 in place of 38); GeothermicValue stays
      // the mean.
      m.GeothermicValueText = AOptions.GeothermicText() == lqgtv_sum ? interval->SummeEntzug : m.GeothermicValue;
    }
    AResult.Schichten.Add(std::move(e));
  }
}

// The entries become one summary entry whose detail records are their results; it
// takes the record id of the first entry of the basis class. An empty result stays empty.
template <class ResultOf>
void SummariseEntries(quint16 ABasisID, TSVO_QSchichten& AResult, ResultOf AResultOf) {
  auto summary = std::make_unique<TSVO_QMSchicht>();
  TSVO_QSSchicht& s = summary->MSchicht;
  for (const auto& e : AResult.Schichten) {
    TSVO_VLQExecuteResult r;
    AResultOf(e->MSchicht, r);
    // Zero marks a record id not yet found, so the first matching entry with a non-zero id wins
    // and later ones leave it alone.
    if (s.RECID == 0 && r.MainID == ABasisID) s.RECID = e->MSchicht.RECID;
    auto d = std::make_unique<TSVO_VLQExeResult>();
    d->VLQExecuteResult = r;
    s.GenDetails.Add(std::move(d));
  }
  // The summary owns its detail records, so the entries they were made from can go before it takes
  // their place.
  AResult.Schichten.FreeAll();
  if (s.GenDetails.Count() == 0) return;
  s.PaketID = ABasisID;
  AResult.Schichten.Add(std::move(summary));
}

}  // namespace

void TVClass_SVQ_LayerQuery::AddGeothermicLayer(double Top, double Bottom, const QString& Formula,
                                                const TVClass_SVQ_Layer* ALayer,
                                                const TVClass_InputPropertiesValues* Params,
                                                const TVClass_LogLayerQueryGeothermic* Options,
                                                TSVO_QSchichten& Result) const {
  auto e = std::make_unique<TSVO_QMSchicht>();
  e->SetHGLG(Top, Bottom);
  TSVO_QSSchicht& m = e->MSchicht;
  if (ALayer) {
    // Starts as true so that the value counts as failed unless the calculation reports otherwise.
    bool error = true;
    m.GeothermicValue = ALayer->CalculateFormel(Formula, Params, error);
    m.GeothermicValueError = error;
    // A sum is the value times the thickness: 50 from 2 to 4 m shows as 100. A failed value is not
    // multiplied.
    const bool sum = Options && Options->GeothermicText() == lqgtv_sum && !error;
    m.GeothermicValueText = sum ? m.GeothermicValue * (Bottom - Top) : m.GeothermicValue;
  } else {
    // The part is still added, so the depth range stays present in the result and is marked as
    // unknown.
    m.GeothermicValueError = true;
  }
  Result.Schichten.Add(std::move(e));
}

TSVQ_ClassError TVClass_SVQ_LayerQuery::GeothermicLayerTable(qint32 AnID, const TVClass_InputPropertiesValues* Params,
                                                             TVClass_LogLayerQueryGeothermic* Options,
                                                             TVClass_Table* Table, TVClass_Record* ARecord,
                                                             bool UseRange, double Von, double Bis, bool Auto,
                                                             TSVO_QSchichten& Result) {
  const TVClass_SVQ_Geothermic* g = FindGeothermic(AnID);
  if (!g || !FindClassification(g->BasisID())) return vlqce_opid;
  const TSVQ_ClassError code = ClassifyLayerTable(g->BasisID(), Table, ARecord, UseRange, Von, Bis, Auto, Result);
  // A run that ends with vlqce_calc still goes on with its entries; the code is handed back at the
  // end so that the caller learns of it.
  if ((code != vlqce_OK && code != vlqce_calc) || Result.Schichten.Count() == 0) return code;
  // Collected separately because Result is being iterated and one layer can yield two parts.
  TSVO_QSchichten parts;
  // Must come before the level and its flag are read.
  FVardokObjectInfo.ResolveGroundWaterLevel();
  const double level = FVardokObjectInfo.GroundWaterLevel;
  double low = 0, high = 0;
  for (const auto& e : Result.Schichten) {
    const TVClass_SVQ_Layer* l = e->MSchicht.FirstTrueLayer(this);
    const double top = e->MSchicht.RangeHG, bottom = e->MSchicht.RangeLG;
    if (!FVardokObjectInfo.HasGroundWaterLevel) {
      AddGeothermicLayer(top, bottom, g->ExpressionUnknownWater(), l, Params, Options, parts);
      continue;
    }
    // With the level at 4, a layer from 2 to 6 becomes 2 to 4 with the dry formula and 4 to 6 with
    // the wet one.
    if (IntersectRanges(top, bottom, 0, level, low, high))
      AddGeothermicLayer(low, high, g->ExpressionWithoutWater(), l, Params, Options, parts);
    if (IntersectRanges(top, bottom, level, kDeepestDepth, low, high))
      AddGeothermicLayer(low, high, g->ExpressionWithWater(), l, Params, Options, parts);
  }
  Result.Schichten.FreeAll();
  Result.AddFrom(parts);
  // Also guarantees AverageIntervals a last part to read.
  if (!Options || Result.Schichten.Count() == 0 || CompareReals(Result.Schichten.Last()->MSchicht.RangeLG, 0) == 0)
    return code;
  if (Options->GeothermicDisplay() != lqgtd_Intervalls && Options->GeothermicDisplay() != lqgtd_SingleLog) return code;
  // On failure Result keeps the parts per layer, not averaged.
  if (!Options->PrepareIntervalls()) return vlqce_params;
  AverageIntervals(*Options, Result);
  return code;
}

TVClass_SVQ_Operation* TVClass_SVQ_LayerQuery::MakeLayerClassification(qint32 LayerID) {
  return AddTemporaryOperation(Execute()->Classifications(), {LayerID});
}

TSVQ_ClassError TVClass_SVQ_LayerQuery::CalculateLayerTable(qint32 AnID, TVClass_Table* Table,
                                                            TSVO_QSchichten& Result) {
  const TVClass_SVQ_Calculation* c = FindCalculation(AnID);
  if (!c) return vlqce_opid;
  TSVQ_ClassError code = vlqce_OK;
  switch (c->CalculationBasis()) {
    case qlc_layer: {
      TVClass_SVQ_Operation* t = MakeLayerClassification(c->BasisID());
      {
        // The inner block ends the guard's life right after the run, before the entries are
        // summarised or an error is returned.
        const TTemporaryOperation temporary(t);
        code = ClassifyLayerTable(t->OperationID(), Table, nullptr, false, 0, 0, true, Result);
      }
      if (code != vlqce_OK && code != vlqce_calc) return code;
      SummariseEntries(c->BasisID(), Result,
                       [](const TSVO_QSSchicht& m, TSVO_VLQExecuteResult& r) { m.GetExecuteResult(r); });
      break;
    }
    case qlc_paket:
      // The run uses the whole generalisation, while the summary takes its record id from the
      // first entry whose result is the basis packet.
      code = GeneraliseLayerTable(c->GeneralID(), Table, false, 0, 0, true, Result);
      if (code != vlqce_OK && code != vlqce_calc) return code;
      SummariseEntries(c->BasisID(), Result,
                       [](const TSVO_QSSchicht& m, TSVO_VLQExecuteResult& r) { m.GetGeneralResult(r); });
      break;
    case qlc_geothermic: {
      // The mean specific value from 0 to 100 m, unknown layers left out.
      auto params = TVClass_InputPropertiesValues::CreateRoot();
      auto options = TVClass_LogLayerQueryGeothermic::CreateRoot();
      options->SetGeothermicDisplay(lqgtd_SingleLog);
      options->SetEndDepth(100);
      options->SetIgnoreUnknownLayers(true);
      code = GeothermicLayerTable(c->BasisID(), params.get(), options.get(), Table, nullptr, false, 0, 0, true, Result);
      // The first entry's mean is copied to the packet expression fields. This basis returns here,
      // so the calculation's own expression is not applied to it.
      if (Result.Schichten.Count() > 0) {
        TSVO_QSSchicht& m = Result.Schichten.At(0)->MSchicht;
        m.PaketExprValue = m.GeothermicValue;
        m.PaketExprError = m.GeothermicValueError;
      }
      return code;
    }
    default:
      return vlqce_opid;
  }
  // The summary is the only entry by now. A local packet carries the expression and its parameter
  // names, so that CalcPaketExpression can evaluate it like that of a stored packet; without an
  // expression the summary is returned as it is.
  if (Result.Schichten.Count() > 0 && !c->Expression().isEmpty()) {
    auto paket = TVClass_SVQ_Paket::CreateRoot();
    paket->LayerList()->AddID(c->BasisID());
    paket->PaketResult()->SetResultExpression(c->Expression());
    StrListDollarNames(c->Expression(), paket->ExprParams);
    CalcPaketExpression(Result.Schichten.At(0)->MSchicht, Table ? Table->GetTableStructure() : nullptr, paket.get());
  }
  return code;
}
