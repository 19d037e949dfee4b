#pragma once
// Run-time results of a layer query over the layers of a borehole description,
// and the message and hint that tell the user about a classification error.
// These records are never stored.

#include <QtGlobal>
#include <vector>

#include "core/collections.h"

// The result for one layer.
struct TSVQ_CalculatedSingleLayer {
  quint16 LayerID = 0;
  bool LayerErr = false;   // the layer could not be evaluated
  bool LayerTrue = false;  // the layer fulfils the query
  bool ExprErr = true;     // the expression was not (yet) evaluated without error
  double ExprValue = 0;
};

// The result of one query: the numbers of the true conditions and one record per layer.
class TSVQ_CalculatedLayers : public TObject {
 public:
  TVardokIntegerCollection TrueClausels;
  // Held by value: a run makes one per layer classification and layer record.
  std::vector<TSVQ_CalculatedSingleLayer> CalculatedLayers;

  // The number of calculated layers that fulfil the query.
  qint32 TrueCount() const;
};

enum TSVQ_ClassError : quint8 {
  vlqce_OK,
  vlqce_classfile,
  vlqce_opid,
  vlqce_loctype,
  vlqce_tabs,
  vlqce_calc,
  vlqce_params
};

// The message and hint ids of a classification error. For vlqce_OK (and any
// value outside the enumeration) both stay as they are; vlqce_tabs keeps the hint.
void GetLayerQueryErrorMessageIDs(TSVQ_ClassError AError, bool SingleQuery, quint16& MsgID,
                                  quint16& HintID);
