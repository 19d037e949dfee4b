/*
 * Counts the layers a query found true by going through all result records, and turns a
 * classification error into message and hint numbers, written through reference parameters.
 */
#include "framework/persistent/layer_query_results.h"

qint32 TSVQ_CalculatedLayers::TrueCount() const {
  qint32 n = 0;
  // Only LayerTrue decides; LayerErr is not looked at, so the count says nothing about layers that
  // failed.
  for (const auto& layer : CalculatedLayers)
    if (layer.LayerTrue) ++n;
  return n;
}

void GetLayerQueryErrorMessageIDs(TSVQ_ClassError AError, bool SingleQuery, quint16& MsgID,
                                  quint16& HintID) {
  switch (AError) {
    case vlqce_classfile:
      MsgID = 4402;
      HintID = 4403;
      break;
    case vlqce_opid:
      MsgID = 4404;
      HintID = 4405;
      break;
    case vlqce_loctype:
      MsgID = 4450;
      HintID = 0;
      break;
    case vlqce_tabs:
      MsgID = 1186;
      break;
    case vlqce_calc:
      MsgID = 4406;
      HintID = SingleQuery ? 4451 : 4407;
      break;
    case vlqce_params:
      MsgID = 2282;
      HintID = 0;
      break;
    default:
      break;
  }
}
