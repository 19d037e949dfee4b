#pragma once
// Descriptions that stored queries hand to their callers: the open parameters of
// a query with their field, default and operator.

#include "model/framework/tv_vardok.h"

class TVClass_QueryParameterInfo : public TV_Vardok {
  VARDOK_CLASS(TVClass_QueryParameterInfo, TV_Vardok)

 public:
  void InitProperties() override;

  QString DataType() const { return GetPVString(1); }
  void SetDataType(const QString& V) { SetPVString(1, V); }
  QString Name() const { return GetPVString(2); }
  void SetName(const QString& V) { SetPVString(2, V); }
  QString DisplayName() const { return GetPVString(3); }
  void SetDisplayName(const QString& V) { SetPVString(3, V); }
  QString DefaultValue() const { return GetPVString(4); }
  void SetDefaultValue(const QString& V) { SetPVString(4, V); }
  QString FilterOperator() const { return GetPVString(5); }
  void SetFilterOperator(const QString& V) { SetPVString(5, V); }
};

class TVClass_QueryParameterInfos : public TV_Vardok {
  VARDOK_CLASS(TVClass_QueryParameterInfos, TV_Vardok)

 public:
  void InitProperties() override;
  void GetCollectionClassInfo(TCollectionOptions& CollectionOptions) const override;
  TVClass_QueryParameterInfo* Info(qint32 Index) const {
    return dynamic_cast<TVClass_QueryParameterInfo*>(CollectionItemClass(Index));
  }
  TVClass_QueryParameterInfo* AddInfo() { return AddClassToCollection<TVClass_QueryParameterInfo>(); }
};
