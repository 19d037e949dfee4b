/*
 * Condenses the classes that hold for a result layer into one result, a list of details and a
 * drawn sign, and moves layers and details between owners. The results of layers become GenDetails
 * of another layer, where their Unique flags decide whether the packet or sequence result is
 * unique. For drawing, AddOneStyle fills the sign's slots and MakeResultSign then sets their
 * quantities, so it has to come last. GetClassSign does both and also writes the class ids, names
 * and value into the record.
 */
#include "data/queries/layer/layer_query_results.h"

#include <QVarLengthArray>
#include <cmath>
#include <limits>

#include "data/queries/layer/layer_query.h"
#include "drawing/graphic_sign.h"
#include "model/dictionaries/id_list.h"
#include "model/grounddescriptions/ugl_ground_description.h"
#include "model/tables/field_defs.h"
#include "model/tables/record.h"
#include "model/tables/table_structure.h"

void TSVO_QSSchicht::GetExecuteResult(TSVO_VLQExecuteResult& ExecuteResult) const {
  // Starts from defaults, so a layer with no true class does not keep the id or value of an
  // earlier call.
  ExecuteResult = TSVO_VLQExecuteResult{};
  ExecuteResult.PLayerRecord = PLayerRecord;
  ExecuteResult.SHG = HG;
  ExecuteResult.SLG = LG;
  // The first true class supplies id and value, and further ones only make the result not unique:
  // with 5 and 8 true, MainID is 5 and Unique is false.
  for (const auto& c : CalcLay.CalculatedLayers)
    if (c.LayerTrue) {
      ExecuteResult.MainID = c.LayerID;
      ExecuteResult.Unique = CalcLay.TrueCount() == 1;
      ExecuteResult.ExprValue = c.ExprValue;
      ExecuteResult.ExprError = c.ExprErr;
      break;
    }
}

// Sets single fields and leaves PLayerRecord as the caller had it. One detail that is not unique
// makes the packet not unique; without details it stays unique.
void TSVO_QSSchicht::GetGeneralResult(TSVO_VLQExecuteResult& ExecuteResult) const {
  ExecuteResult.MainID = PaketID;
  ExecuteResult.SHG = HG;
  ExecuteResult.SLG = LG;
  ExecuteResult.Unique = true;
  for (const auto& d : GenDetails)
    if (!d->VLQExecuteResult.Unique) ExecuteResult.Unique = false;
  ExecuteResult.ExprValue = PaketExprValue;
  ExecuteResult.ExprError = PaketExprError;
}

void TSVO_QSSchicht::GetFolgeResult(TSVO_VLQExecuteResult& ExecuteResult) const {
  ExecuteResult.MainID = FolgeID;
  ExecuteResult.SHG = HG;
  ExecuteResult.SLG = LG;
  ExecuteResult.Unique = true;
  // Without a sequence the details are not consulted and the result stays unique.
  if (FolgeID != 0)
    for (const auto& d : GenDetails)
      if (!d->VLQExecuteResult.Unique) ExecuteResult.Unique = false;
  ExecuteResult.ExprValue = 0;
  // A sequence has no expression, so the error flag marks the 0 above as no real value.
  ExecuteResult.ExprError = true;
}

// Stores a snapshot: later changes to the depths or classes of Source do not reach the detail,
// though both point to the same record. Source must not be null.
void TSVO_QSSchicht::AddExecuteResultToGenDetails(const TSVO_QSSchicht* Source) {
  auto d = std::make_unique<TSVO_VLQExeResult>();
  Source->GetExecuteResult(d->VLQExecuteResult);
  GenDetails.Add(std::move(d));
}

void TSVO_QSSchicht::AddGeneralResultToGenDetails(const TSVO_QSSchicht* Source) {
  auto d = std::make_unique<TSVO_VLQExeResult>();
  Source->GetGeneralResult(d->VLQExecuteResult);
  GenDetails.Add(std::move(d));
}

void TSVO_QSSchicht::MoveGenDetails(TSVO_QSSchicht* Source) {
  // Moving into itself would never end, as each detail taken from the front would be added again
  // at the back.
  if (!Source || Source == this) return;
  while (Source->GenDetails.Count() > 0) GenDetails.Add(Source->GenDetails.AtDelete(0));
}

// One match is enough here, while AllTrueLayerIDsInList needs all: with 5 and 8 true and a list
// holding only 5, this gives true and the other false.
bool TSVO_QSSchicht::IsOneTrueLayerIDInList(const TVClass_IDList* LayerIDs) const {
  for (const auto& c : CalcLay.CalculatedLayers)
    if (c.LayerTrue && LayerIDs && LayerIDs->HasID(c.LayerID)) return true;
  return false;
}

bool TSVO_QSSchicht::AllTrueLayerIDsInList(const TVClass_IDList* LayerIDs) const {
  bool any = false;
  for (const auto& c : CalcLay.CalculatedLayers) {
    if (!c.LayerTrue) continue;
    any = true;
    if (!LayerIDs || !LayerIDs->HasID(c.LayerID)) return false;
  }
  // A layer with no true class gives false, not true for want of a counterexample.
  return any;
}

TVClass_SVQ_Layer* TSVO_QSSchicht::FirstTrueLayer(const TVClass_SVQ_LayerQuery* AClass) const {
  // The first true class decides: if the query does not know its id the result is null, and later
  // true classes are not tried.
  for (const auto& c : CalcLay.CalculatedLayers)
    if (c.LayerTrue) return AClass ? AClass->FindLayer(c.LayerID) : nullptr;
  return nullptr;
}

void TSVO_QSSchicht::AddOneStyle(qint32 RSchraff, qint32 RSignC, qint32 RBackC, TLayerSign& ResultSign) {
  // A sign has four slots; further styles are dropped without notice.
  if (ResultSign.MainSignsC >= 4) return;
  TCodeSignRef& s = ResultSign.MainSigns[size_t(ResultSign.MainSignsC)];
  s = TCodeSignRef{};
  s.Index = RSchraff;
  s.Quantity = 1;
  s.BackColor = quint32(RBackC);
  s.SignColor = quint32(RSignC);
  ++ResultSign.MainSignsC;
}

void TSVO_QSSchicht::MakeResultSign(TLayerSign& ResultSign) {
  // The row is chosen by the number of styles: three styles get the quantities 3, 4 and 4. The
  // bound below keeps the row index inside the table.
  static const quint8 quantities[5][4] = {{0, 0, 0, 0}, {1, 0, 0, 0}, {3, 3, 0, 0}, {3, 4, 4, 0}, {4, 4, 4, 4}};
  const qint32 n = qBound(0, ResultSign.MainSignsC, 4);
  for (qint32 i = 0; i < n; ++i) ResultSign.MainSigns[size_t(i)].Quantity = quantities[n][i];
}

void TSVO_QSSchicht::GetClassSign(const TVClass_SVQ_LayerQuery* AClass, const TVClass_TableStructure* TabStructure,
                                  TLayerSign& ResultSign) const {
  ResultSign.Reset();
  const TVClass_FieldDefs* defs = TabStructure ? TabStructure->FieldDefs() : nullptr;
  // The three result columns follow the table's own fields: with 10 fields, ids, names and value
  // go to columns 10, 11 and 12.
  const qint32 n = defs ? defs->Count() : 0;
  QString ids, names, value;
  // The value text of the last record, which the next one mostly repeats.
  static thread_local double lastValue = 0;
  // Number and text must change together and start as a matching pair. Being per thread, they need
  // no lock.
  static thread_local QString lastValueText = QString::number(0.0, 'f', 4);
  // The ids and names of the true ones, joined by "; " after the walk.
  QVarLengthArray<QString, 4> idParts, nameParts;
  // Their positions among the run's, while every one is the run's (at most eight).
  quint64 key = 0;
  bool keyed = AClass != nullptr;
  for (const auto& c : CalcLay.CalculatedLayers) {
    if (!c.LayerTrue) continue;
    if (const TVClass_SVQ_LayerQuery::TRunLayerClass* run = AClass ? AClass->RunLayerClass(c.LayerID) : nullptr) {
      // While the run lasts, what the layer classification gives was read once.
      AddOneStyle(run->SignIndex, run->SignColor, run->BackColor, ResultSign);
      idParts.append(run->IDText);
      nameParts.append(run->Name);
      keyed = keyed && idParts.size() <= 8 && run->Position < 255;
      // Each class takes one byte holding its position plus 1, so no byte is 0 and lists of
      // different length cannot share a key. Positions 0 and 2 give 1, then 1 * 256 + 3 = 259. The
      // limits above keep eight bytes within 64 bits.
      if (keyed) key = key << 8 | quint64(run->Position + 1);
    } else {
      const TVClass_SVQ_Layer* l = AClass ? AClass->RunLayer(c.LayerID) : nullptr;
      if (!l) continue;
      const TVClass_GraphicSign* sign = l->LayerSign();
      AddOneStyle(sign->MainSignIndex(), sign->GetColors()->SignColor(), sign->GetColors()->BackColor(), ResultSign);
      idParts.append(QString::number(c.LayerID));
      nameParts.append(l->LayerName());
      // A class without a run position cannot be part of the key, so this combination is neither
      // looked up nor kept.
      keyed = false;
    }
    if (ResultSign.MainSignsC != 1) continue;
    // 0.0 and -0.0 compare equal, so the sign bit is compared too, to keep their texts apart.
    if (lastValue != c.ExprValue || std::signbit(lastValue) != std::signbit(c.ExprValue)) {
      lastValue = c.ExprValue;
      lastValueText = QString::number(c.ExprValue, 'f', 4);
    }
    value = lastValueText;
  }
  // A second true layer classification leaves the value column empty.
  if (ResultSign.MainSignsC != 1) value.clear();
  auto joined = [](const QVarLengthArray<QString, 4>& AParts) {
    QString list;
    for (const QString& part : AParts) {
      if (list.isEmpty()) {
        list = part;  // shared, not copied
        continue;
      }
      list += u"; ";
      list += part;
    }
    return list;
  };
  // A combination the run has joined before is shared: records repeat a few.
  const TVClass_SVQ_LayerQuery::TJoinedClasses* kept =
      keyed && idParts.size() > 1 ? AClass->RunJoinedClasses(key) : nullptr;
  if (kept) {
    ids = kept->first;
    names = kept->second;
  } else {
    ids = joined(idParts);
    names = joined(nameParts);
    if (keyed && idParts.size() > 1) AClass->KeepRunJoinedClasses(key, ids, names);
  }
  if (PLayerRecord) {
    PLayerRecord->SetValue(n, ids);
    PLayerRecord->SetValue(n + 1, names);
    PLayerRecord->SetValue(n + 2, value);
    // A ground description attached to the record gets the same three texts, so both stay in step.
    // VardokTag must be null or point to a TV_Vardok object; one of another class is left alone.
    if (auto* d = dynamic_cast<TVClass_UGL_Description*>(static_cast<TV_Vardok*>(PLayerRecord->VardokTag))) {
      d->VLQ_ID = ids;
      d->VLQ_NAME = names;
      d->VLQ_RESULT = value;
    }
  }
  MakeResultSign(ResultSign);
}

// The format is matched without regard to case, and an unknown one returns the first value: 2, 3
// and 7 give MEAN 4, MIN 2, MAX 7, SUM 12, otherwise 2. An empty collection gives 0, which also
// avoids a division by zero.
double CalcGenDetailValue(const TVardokRealCollection& DetailValues, const QString& AFormat) {
  if (DetailValues.Count() == 0) return 0;
  const QString f = AFormat.toUpper();
  double sum = 0, lo = 1.7e38, hi = -1.7e38;
  for (qint32 i = 0; i < DetailValues.Count(); ++i) {
    const double v = DetailValues.Items(i);
    sum += v;
    lo = qMin(lo, v);
    hi = qMax(hi, v);
  }
  if (f == QLatin1String("MEAN")) return sum / DetailValues.Count();
  if (f == QLatin1String("MIN")) return lo;
  if (f == QLatin1String("MAX")) return hi;
  if (f == QLatin1String("SUM")) return sum;
  return DetailValues.Items(0);
}

// Sets the range limits along with the depths, so both start out equal.
void TSVO_QMSchicht::SetHGLG(double AHG, double ALG) {
  MSchicht.HG = MSchicht.RangeHG = AHG;
  MSchicht.LG = MSchicht.RangeLG = ALG;
}

// Takes over the layers in order and leaves NewSchichten empty. The two must be different objects,
// or the loop would not end.
void TSVO_QSchichten::AddFrom(TSVO_QSchichten& NewSchichten) {
  while (NewSchichten.Schichten.Count() > 0) Schichten.Add(NewSchichten.Schichten.AtDelete(0));
}
