// The fill signs and parameter records of packet, sequence and geothermic result
// layers, and the values a packet expression collects from its detail records.

#include "core/number_text.h"
#include "data/queries/layer/layer_query.h"
#include "data/queries/layer/layer_query_results.h"
#include "data/queries/layer/range_legend_items.h"
#include "drawing/graphic_sign.h"
#include "model/dictionaries/id_list.h"
#include "model/tables/record.h"

namespace {

// A null sign takes up no slot; with four slots filled AddOneStyle ignores the new one.
void AddGraphicSignStyle(const TVClass_GraphicSign* ASign, TLayerSign& ResultSign) {
  if (!ASign) return;
  TSVO_QSSchicht::AddOneStyle(ASign->MainSignIndex(), ASign->GetColors()->SignColor(),
                              ASign->GetColors()->BackColor(), ResultSign);
}

// Resets the sign and writes the depth columns 3 to 7 of the parameter record.
void StartParamsSign(const TSVO_QSSchicht& ALayer, TLayerSign& ResultSign, double AbsAnsatz,
                     TVClass_Record* VLQParams) {
  ResultSign.Reset();
  if (!VLQParams) return;
  // Clears the record first, so that columns 0 to 2 do not keep the id, name or value of the layer
  // written before.
  VLQParams->Clear();
  // With AbsAnsatz 100, HG 2 and LG 5, columns 3 to 7 get 2.00, 5.00, 98.00, 95.00 and 3.00.
  const double values[] = {ALayer.HG, ALayer.LG, AbsAnsatz - ALayer.HG, AbsAnsatz - ALayer.LG, ALayer.LG - ALayer.HG};
  for (qint32 i = 0; i < 5; ++i) VLQParams->SetValue(3 + i, StrFormatFloatFixed(values[i], 2));
}

void SetParam(TVClass_Record* VLQParams, qint32 AColumn, const QString& AValue) {
  if (VLQParams) VLQParams->SetValue(AColumn, AValue);
}

}  // namespace

// StartParamsSign must run first because it resets sign and record, and MakeResultSign last
// because it derives the quantities from the number of styles. Without a known packet the sign
// stays empty and only the depth columns are filled.
void TSVO_QSSchicht::GetGeneralSign(const TVClass_SVQ_LayerQuery* AClass, TLayerSign& ResultSign, double AbsAnsatz,
                                    TVClass_Record* VLQParams) const {
  StartParamsSign(*this, ResultSign, AbsAnsatz, VLQParams);
  if (const TVClass_SVQ_Paket* p = PaketID != 0 && AClass ? AClass->FindPaket(PaketID) : nullptr) {
    AddGraphicSignStyle(p->PaketSign(), ResultSign);
    SetParam(VLQParams, 0, QString::number(PaketID));
    SetParam(VLQParams, 1, p->PaketName());
    SetParam(VLQParams, 2, StrFormatFloatFixed(PaketExprValue, 4));
  }
  MakeResultSign(ResultSign);
}

void TSVO_QSSchicht::GetFolgeSign(const TVClass_SVQ_LayerQuery* AClass, TLayerSign& ResultSign, double AbsAnsatz,
                                  TVClass_Record* VLQParams) const {
  StartParamsSign(*this, ResultSign, AbsAnsatz, VLQParams);
  // Works as for packets, but column 2 stays unset, since a sequence has no expression value.
  if (const TVClass_SVQ_Folge* f = FolgeID != 0 && AClass ? AClass->FindFolge(FolgeID) : nullptr) {
    AddGraphicSignStyle(f->FolgeSign(), ResultSign);
    SetParam(VLQParams, 0, QString::number(FolgeID));
    SetParam(VLQParams, 1, f->FolgeName());
  }
  MakeResultSign(ResultSign);
}

void TSVO_QSSchicht::GetGeothermicSign(const TVClass_SVQ_Geothermic* UsedGeothermic, TLayerSign& ResultSign,
                                       double AbsAnsatz, TVClass_Record* VLQParams) const {
  StartParamsSign(*this, ResultSign, AbsAnsatz, VLQParams);
  // Written even when the value is in error; the error only keeps the legend sign out.
  SetParam(VLQParams, 2, StrFormatFloatFixed(GeothermicValueText, 4));
  if (!GeothermicValueError && UsedGeothermic)
    AddGraphicSignStyle(UsedGeothermic->GetLegend()->FindLegendSign(GeothermicValue), ResultSign);
  MakeResultSign(ResultSign);
}

// Only details whose MainID is in the packet's layer list contribute. A field number other than -1
// overrides ValueType, and a detail without a record then adds nothing.
void TSVO_QSSchicht::GetGenDetailValues(const TVClass_SVQ_Paket* APaket, qint32 ValueType, qint32 FldNr,
                                        double AbsAnsatz, TVardokRealCollection& DetailValues) const {
  if (!APaket) return;
  for (const auto& d : GenDetails) {
    const TSVO_VLQExecuteResult& r = d->VLQExecuteResult;
    if (!APaket->LayerList()->HasID(r.MainID)) continue;
    if (FldNr != -1) {
      if (r.PLayerRecord) DetailValues.Add(r.PLayerRecord->GetValueReal(FldNr));
      continue;
    }
    // With AbsAnsatz 100, SHG 2 and SLG 5, types 2, 15, 16, 17 and 18 add 3, 2, 5, 98 and 95.
    switch (ValueType) {
      case 2: DetailValues.Add(r.SLG - r.SHG); break;
      case 15: DetailValues.Add(r.SHG); break;
      case 16: DetailValues.Add(r.SLG); break;
      case 17: DetailValues.Add(AbsAnsatz - r.SHG); break;
      case 18: DetailValues.Add(AbsAnsatz - r.SLG); break;
      case 38: DetailValues.Add(r.ExprValue); break;
      // Other types add nothing, so the collection can stay empty; CalcGenDetailValue turns that
      // into 0.
      default: break;
    }
  }
}
