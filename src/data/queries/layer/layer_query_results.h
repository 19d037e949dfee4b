#pragma once
// The run-time results of a layer-query run: one result layer per main layer or
// sub-layer with what its evaluation gave, the entry pairing a main layer with its
// sub-layers, the list of entries, and the detail records of merged packets. Nothing
// here is stored.

#include <QString>
#include <QtGlobal>

#include "core/codes.h"
#include "core/collections.h"
#include "framework/persistent/layer_query_results.h"

class TVClass_Record;
class TVClass_TableStructure;
class TVClass_IDList;
class TVClass_SVQ_LayerQuery;
class TVClass_SVQ_Layer;
class TVClass_SVQ_Paket;
class TVClass_SVQ_Geothermic;

// The outcome of one result layer.
struct TSVO_VLQExecuteResult {
  TVClass_Record* PLayerRecord = nullptr;  // not owned; nil for packet and sequence results
  double SHG = 0;
  double SLG = 0;
  quint16 MainID = 0;  // class: layer-classification, packet or sequence id; 0 none
  bool Unique = true;
  double ExprValue = 0;
  bool ExprError = true;
};

// One detail record of a merged packet.
class TSVO_VLQExeResult : public TObject {
 public:
  TSVO_VLQExecuteResult VLQExecuteResult;
};

class TSVO_QSSchicht : public TObject {
 public:
  TVClass_Record* PLayerRecord = nullptr;  // not owned
  qint32 RECID = 0;
  double HG = 0;
  double LG = 0;
  double RangeHG = 0;
  double RangeLG = 0;
  bool IsSub = false;
  bool HGTCalc = false;
  bool LGTCalc = false;
  TSVQ_CalculatedLayers CalcLay;
  quint16 PaketID = 0;
  TVardokObjectCollectionBase<TSVO_VLQExeResult> GenDetails;
  qint32 StockNr = 0;
  double PaketExprValue = 0;
  bool PaketExprError = true;
  quint16 FolgeID = 0;
  double GeothermicValue = 0;
  double GeothermicValueText = 0;
  bool GeothermicValueError = true;

  double Thickness() const { return LG - HG; }
  // The class is the first true layer classification (ascending id); not unique when
  // more than one holds.
  void GetExecuteResult(TSVO_VLQExecuteResult& ExecuteResult) const;
  void GetGeneralResult(TSVO_VLQExecuteResult& ExecuteResult) const;
  void GetFolgeResult(TSVO_VLQExecuteResult& ExecuteResult) const;
  void AddExecuteResultToGenDetails(const TSVO_QSSchicht* Source);
  void AddGeneralResultToGenDetails(const TSVO_QSSchicht* Source);
  // Moves the source's detail records, in order, behind this layer's.
  void MoveGenDetails(TSVO_QSSchicht* Source);
  bool IsOneTrueLayerIDInList(const TVClass_IDList* LayerIDs) const;
  bool AllTrueLayerIDsInList(const TVClass_IDList* LayerIDs) const;
  TVClass_SVQ_Layer* FirstTrueLayer(const TVClass_SVQ_LayerQuery* AClass) const;
  // Appends a main sign while fewer than four exist.
  static void AddOneStyle(qint32 RSchraff, qint32 RSignC, qint32 RBackC, TLayerSign& ResultSign);
  // The quantities of the main signs by their count.
  static void MakeResultSign(TLayerSign& ResultSign);
  // The fill sign of the true layer classifications; their ids, names and value go into
  // the three result columns behind the structure's fields and into the ground
  // description tagged on the record.
  void GetClassSign(const TVClass_SVQ_LayerQuery* AClass, const TVClass_TableStructure* TabStructure,
                    TLayerSign& ResultSign) const;
  // The packet's, sequence's or geothermic value's sign; VLQParams gets the depths in
  // columns 3 to 7 (top, bottom, both below the reference level, thickness) and the
  // id, name and value in columns 0 to 2.
  void GetGeneralSign(const TVClass_SVQ_LayerQuery* AClass, TLayerSign& ResultSign, double AbsAnsatz,
                      TVClass_Record* VLQParams) const;
  void GetFolgeSign(const TVClass_SVQ_LayerQuery* AClass, TLayerSign& ResultSign, double AbsAnsatz,
                    TVClass_Record* VLQParams) const;
  void GetGeothermicSign(const TVClass_SVQ_Geothermic* UsedGeothermic, TLayerSign& ResultSign, double AbsAnsatz,
                         TVClass_Record* VLQParams) const;
  // Appends a value per detail record of the packet's layer classifications: the
  // field FldNr of its layer record, or (FldNr -1) the value of the kind: 2 thickness,
  // 15 top, 16 bottom, 17 and 18 top and bottom below AbsAnsatz, 38 the result value.
  void GetGenDetailValues(const TVClass_SVQ_Paket* APaket, qint32 ValueType, qint32 FldNr, double AbsAnsatz,
                          TVardokRealCollection& DetailValues) const;
};

// "MEAN", "MIN", "MAX", "SUM" (case ignored) of the values, else the first; 0 for none.
double CalcGenDetailValue(const TVardokRealCollection& DetailValues, const QString& AFormat);

class TSVO_QMSchicht : public TObject {
 public:
  TSVO_QSSchicht MSchicht;
  TVardokObjectCollectionBase<TSVO_QSSchicht> SubSchichten;

  double RangeMaecht() const { return MSchicht.RangeLG - MSchicht.RangeHG; }
  void SetHGLG(double AHG, double ALG);
};

class TSVO_QSchichten : public TObject {
 public:
  TVardokObjectCollectionBase<TSVO_QMSchicht> Schichten;

  // Moves every entry of the other list behind this list's entries.
  void AddFrom(TSVO_QSchichten& NewSchichten);
};
