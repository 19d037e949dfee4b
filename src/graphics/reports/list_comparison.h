#pragma once
// The settings of a list comparison: which comparison list of a data type's list group
// the measured values are held against, and which parameters, each with its sensitivity
// and display options.

#include <QString>

#include "model/framework/tv_vardok.h"

enum TParameterSourceType : quint8 { pms_Auto, pms_Manuell };
enum TLCmP_ViewOptListParam : quint8 { lcmpAll, lcmpExceeding_only };
enum TLCmp_ViewOptNILParam : quint8 { lcmpDisplayNILParam, lcmpNoDisplayNILParam };

class TVClass_ListComparisonBase : public TV_Vardok {
  VARDOK_CLASS(TVClass_ListComparisonBase, TV_Vardok)

 public:
  void InitProperties() override;

  QString DataType() const { return GetPVString(1); }
  void SetDataType(const QString& V) { SetPVString(1, V); }
  QString ListGroup() const { return GetPVString(2); }
  void SetListGroup(const QString& V) { SetPVString(2, V); }
  QString Listname() const { return GetPVString(3); }
  void SetListname(const QString& V) { SetPVString(3, V); }
  TParameterSourceType ParameterSourceType() const { return TParameterSourceType(GetPVByte(4)); }
  void SetParameterSourceType(TParameterSourceType V) { SetPVByte(4, V); }
  QString ParameterSource() const { return GetPVString(5); }
  void SetParameterSource(const QString& V) { SetPVString(5, V); }
};

class TVClass_ListComparisonParam : public TV_Vardok {
  VARDOK_CLASS(TVClass_ListComparisonParam, TV_Vardok)

 public:
  void InitProperties() override;

  QString ParameterName() const { return GetPVString(1); }
  void SetParameterName(const QString& V) { SetPVString(1, V); }
  quint8 Sensitivity() const { return GetPVByte(2); }
  void SetSensitivity(quint8 V) { SetPVByte(2, V); }
  TLCmP_ViewOptListParam ViewOptListParam() const { return TLCmP_ViewOptListParam(GetPVByte(3)); }
  void SetViewOptListParam(TLCmP_ViewOptListParam V) { SetPVByte(3, V); }
  TLCmp_ViewOptNILParam ViewOptNILParam() const { return TLCmp_ViewOptNILParam(GetPVByte(4)); }
  void SetViewOptNILParam(TLCmp_ViewOptNILParam V) { SetPVByte(4, V); }

  // The limit found in the comparison list (-1: none), its unit and decimals.
  double FListValue = -1;
  QString FListValueUnit;
  qint32 FListDecimals = 0;
};

class TVClass_ListComparisonManualParams : public TV_Vardok {
  VARDOK_CLASS(TVClass_ListComparisonManualParams, TV_Vardok)

 public:
  void InitProperties() override;
  void GetCollectionClassInfo(TCollectionOptions& CollectionOptions) const override;
  TVClass_ListComparisonParam* Param(qint32 AIndex) const;
  TVClass_ListComparisonParam* AddParam(const QString& AParameterName);
};

class TVClass_ListComparisonAutoParams : public TV_Vardok {
  VARDOK_CLASS(TVClass_ListComparisonAutoParams, TV_Vardok)

 public:
  void InitProperties() override;
  TVClass_ListComparisonManualParams* Params() const { return GetObjectAs<TVClass_ListComparisonManualParams>(1); }
  quint8 Sensitivity() const { return GetPVByte(2); }
  TLCmP_ViewOptListParam ViewOptListParam() const { return TLCmP_ViewOptListParam(GetPVByte(3)); }
  TLCmp_ViewOptNILParam ViewOptNILParam() const { return TLCmp_ViewOptNILParam(GetPVByte(4)); }
};

class TVClass_ListComparison : public TV_Vardok {
  VARDOK_CLASS(TVClass_ListComparison, TV_Vardok)

 public:
  void InitProperties() override;

  TVClass_ListComparisonBase* GetBase() const { return GetObjectAs<TVClass_ListComparisonBase>(1); }
  TVClass_ListComparisonManualParams* ManualParams() const {
    return GetObjectAs<TVClass_ListComparisonManualParams>(2);
  }
  TVClass_ListComparisonAutoParams* AutoParams() const { return GetObjectAs<TVClass_ListComparisonAutoParams>(3); }
  // The hand-chosen parameters, or the generated ones.
  TVClass_ListComparisonManualParams* GetParams() const;
};
