#pragma once
// The settings of a list comparison: which comparison list of a data type's list group
// the measured values are held against, and which parameters, each with its sensitivity
// and display options. The parameters are chosen by hand or generated from the fields
// of the data type (or of one of its measurement programmes). The comparison itself is
// a calculation of the measurement data; it fills each parameter's limit at run time.

#include <QString>
#include <span>

#include "graphics/reports/report_calc_fields.h"
#include "framework/persistent/tv_vardok.h"

class TVClass_CompListField;
class TVClass_VardokTree;

enum TLCmP_ViewOptListParam : quint8 { lcmpAll, lcmpExceeding_only };
enum TLCmp_ViewOptNILParam : quint8 { lcmpDisplayNILParam, lcmpNoDisplayNILParam };

// The eleven result fields of a list comparison, in the order they are appended.
std::span<const TLVCalcField> ListComparisonResultFields();

class TVClass_ListComparisonBase : public TV_Vardok {
  VARDOK_CLASS(TVClass_ListComparisonBase, TV_Vardok)

 public:
  void InitProperties() override;
  QString GetUserClassName() const override;
  quint16 GetClassChangeMsg() const override { return 203; }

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

  // Data type, list group and list name are all given.
  bool BaseDefined() const;
  // The data type and the programme of the automatic parameters; true when they are automatic.
  bool GetMesProgram(QString& DatType, QString& MesProgName) const;
};

class TVClass_ListComparisonParam : public TV_Vardok {
  VARDOK_CLASS(TVClass_ListComparisonParam, TV_Vardok)

 public:
  void InitProperties() override;
  void CreateRuntimeData() override;
  void InitHelp() override;
  QString GetUserClassName() const override;
  qint32 GetImageIndex() const override { return 110; }
  quint16 GetClassChangeMsg() const override { return 203; }
  void* GetFrameInfoHandler() override { return GetParentGraphicElementar(); }

  QString ParameterName() const { return GetPVString(1); }
  void SetParameterName(const QString& V) { SetPVString(1, V); }
  quint8 Sensitivity() const { return GetPVByte(2); }
  void SetSensitivity(quint8 V) { SetPVByte(2, V); }
  TLCmP_ViewOptListParam ViewOptListParam() const { return TLCmP_ViewOptListParam(GetPVByte(3)); }
  void SetViewOptListParam(TLCmP_ViewOptListParam V) { SetPVByte(3, V); }
  TLCmp_ViewOptNILParam ViewOptNILParam() const { return TLCmp_ViewOptNILParam(GetPVByte(4)); }
  void SetViewOptNILParam(TLCmp_ViewOptNILParam V) { SetPVByte(4, V); }

  double ListValue() const { return FListValue; }
  QString ListValueUnit() const { return FListValueUnit; }
  qint32 ListDecimals() const { return FListDecimals; }

  // The parameter's name as the enclosing element shows it; the stored name without one.
  QString GetUIMesParamName() const;
  // The field AName of the comparison list (data type, group, list) of the system's
  // measurement description; nil when the list or the field does not exist.
  static TVClass_CompListField* GetCompListEntry(const QString& ADataType, const QString& AListgroup,
                                                 const QString& AList, const QString& AName);

  // The limit found in the comparison list (-1: none), its unit and decimals.
  double FListValue = -1;
  QString FListValueUnit;
  qint32 FListDecimals = 0;
};

class TVClass_ListComparisonManualParams : public TV_Vardok {
  VARDOK_CLASS(TVClass_ListComparisonManualParams, TV_Vardok)

 public:
  void InitProperties() override;
  QString GetUserClassName() const override;
  qint32 GetImageIndex() const override { return 132; }
  quint16 GetClassChangeMsg() const override { return 203; }
  void GetCollectionClassInfo(TCollectionOptions& CollectionOptions) const override;
  TVClass_ListComparisonParam* Param(qint32 AIndex) const;
  TVClass_ListComparisonParam* AddParam(const QString& AParameterName);
};

class TVClass_ListComparisonAutoParams : public TV_Vardok {
  VARDOK_CLASS(TVClass_ListComparisonAutoParams, TV_Vardok)

 public:
  void InitProperties() override;
  QString GetUserClassName() const override;
  qint32 GetImageIndex() const override { return 183; }
  quint16 GetClassChangeMsg() const override { return 203; }

  TVClass_ListComparisonManualParams* Params() const { return GetObjectAs<TVClass_ListComparisonManualParams>(1); }
  // Given to parameters when they are generated.
  quint8 Sensitivity() const { return GetPVByte(2); }
  void SetSensitivity(quint8 V) { SetPVByte(2, V); }
  // The view options are given to every generated parameter at once.
  TLCmP_ViewOptListParam ViewOptListParam() const { return TLCmP_ViewOptListParam(GetPVByte(3)); }
  void SetViewOptListParam(TLCmP_ViewOptListParam V);
  TLCmp_ViewOptNILParam ViewOptNILParam() const { return TLCmp_ViewOptNILParam(GetPVByte(4)); }
  void SetViewOptNILParam(TLCmp_ViewOptNILParam V);
};

class TVClass_ListComparison : public TV_Vardok {
  VARDOK_CLASS(TVClass_ListComparison, TV_Vardok)

 public:
  void InitProperties() override;
  QString GetUserClassName() const override;
  qint32 GetImageIndex() const override { return 131; }
  quint16 GetClassChangeMsg() const override { return 203; }
  void TreeViewUI_CreateChildNodes() override;
  void* GetFrameInfoHandler() override { return GetParentGraphicElementar(); }

  TVClass_ListComparisonBase* GetBase() const { return GetObjectAs<TVClass_ListComparisonBase>(1); }
  TVClass_ListComparisonManualParams* ManualParams() const {
    return GetObjectAs<TVClass_ListComparisonManualParams>(2);
  }
  TVClass_ListComparisonAutoParams* AutoParams() const { return GetObjectAs<TVClass_ListComparisonAutoParams>(3); }
  // The hand-chosen parameters, or the generated ones.
  TVClass_ListComparisonManualParams* GetParams() const;
  TVClass_ListComparisonManualParams* Params() const { return GetParams(); }

  // Makes the automatic parameters anew from the fields the enclosing element names
  // for the data type (numeric fields only); nothing with hand-chosen parameters.
  void CheckAutoParams();
  // The sample fields and the result fields, offered to the text macros of columns.
  void BuildListComparisonParameters(TVClass_VardokTree* ATree) const;
};
