/*
 * Wraps numbered property slots of TV_Vardok in typed getters and setters, for two kinds of record
 * and a list class for each. The lists hold their records as collection items and return them
 * through a cast to the record class. Differences enter their list through Add and are ordered by
 * the text of the source parameter. Investigation types are looked up by registration type or
 * descriptor, or turned into the lines of a chooser.
 */
#pragma once
// Difference records of two data-type definitions, and the measurement editor's
// list of investigation types.

#include <QString>
#include <QStringList>
#include <QtGlobal>

#include "framework/persistent/tv_vardok.h"
#include "model/measurements/measurement_parameter_groups.h"

// The values are kept as a byte in the record, so they have to fit quint8 and keep their numbers.
enum TMeasurementDataTypeDiffType : quint8 {
  measdtdt_DataTypeMissing = 0,
  measdtdt_ParameterMissing = 1,
  // Also used when the field types of two parameters do not match, not just their units.
  measdtdt_ParameterUnitDiff = 2,
  measdtdt_ParameterLongNameDiff = 3,
};

class TVClass_MeasurementDataTypeDiff : public TV_Vardok {
  VARDOK_CLASS(TVClass_MeasurementDataTypeDiff, TV_Vardok)
  VARDOK_FIXED_DECLARATIONS(TVClass_MeasurementDataTypeDiff)

 public:
  void InitProperties() override;
  // Lists of differences sort by parameter name.
  TVardokVariant GetSortValue() const override { return TVardokVariant(SourceParameterName()); }

  TMeasurementDataTypeDiffType DataTypeDiffType() const {
    return static_cast<TMeasurementDataTypeDiffType>(GetPVByte(1));
  }
  void SetDataTypeDiffType(TMeasurementDataTypeDiffType V) { SetPVByte(1, V); }
  // CalculateDataTypeDiffs stores the display name followed by the descriptor in brackets.
  QString DataTypeName() const { return GetPVString(2); }
  void SetDataTypeName(const QString& V) { SetPVString(2, V); }
  // Holds the composed text, such as "Depth [DEPTH] [m]", and not the bare field name, so it can't
  // be used to look up a field.
  QString SourceParameterName() const { return GetPVString(3); }
  void SetSourceParameterName(const QString& V) { SetPVString(3, V); }
  QString DiffDescription() const { return GetPVString(4); }
  void SetDiffDescription(const QString& V) { SetPVString(4, V); }
};

class TVClass_MeasurementDataTypeDiffs : public TV_Vardok {
  VARDOK_CLASS(TVClass_MeasurementDataTypeDiffs, TV_Vardok)

 public:
  void InitProperties() override;
  void GetCollectionClassInfo(TCollectionOptions& CollectionOptions) const override;
  // Null if the item is not of the record class.
  TVClass_MeasurementDataTypeDiff* Diff(qint32 Index) const;
  TVClass_MeasurementDataTypeDiff* Add(TMeasurementDataTypeDiffType AType, const QString& ADataTypeName,
                                       const QString& ASourceParameterName, const QString& ADescription);
};

// One selectable combination of investigation type and sample type; the same descriptor may occur
// in several entries with different sample types.
class TVClass_MESEditInvType : public TV_Vardok {
  VARDOK_CLASS(TVClass_MESEditInvType, TV_Vardok)
  VARDOK_FIXED_DECLARATIONS(TVClass_MESEditInvType)

 public:
  void InitProperties() override;
  QString InvTypeDesc() const { return GetPVString(1); }
  void SetInvTypeDesc(const QString& V) { SetPVString(1, V); }
  QString InvTypeName() const { return GetPVString(2); }
  void SetInvTypeName(const QString& V) { SetPVString(2, V); }
  TMesPointRegType InvTypeRegType() const { return static_cast<TMesPointRegType>(GetPVByte(3)); }
  void SetInvTypeRegType(TMesPointRegType V) { SetPVByte(3, V); }
  QString SampleTypeName() const { return GetPVString(4); }
  void SetSampleTypeName(const QString& V) { SetPVString(4, V); }
  // BuildList treats 0 as no particular sample type.
  qint32 SampleTypeNumber() const { return GetPVInt32(5); }
  void SetSampleTypeNumber(qint32 V) { SetPVInt32(5, V); }
};

class TVClass_MESEditInvTypes : public TV_Vardok {
  VARDOK_CLASS(TVClass_MESEditInvTypes, TV_Vardok)

 public:
  void InitProperties() override;
  void GetCollectionClassInfo(TCollectionOptions& CollectionOptions) const override;
  TVClass_MESEditInvType* Entry(qint32 Index) const;
  TVClass_MESEditInvType* FindINVType(TMesPointRegType ARegType) const;
  TVClass_MESEditInvType* FindINVType(const QString& AInvTypeDescriptor) const;
  // The result stays unchanged when there is no such entry.
  void FindINVTypeDesc(TMesPointRegType ARegType, QString& ADescriptor) const;
  // Compares with exact case, as FindINVType does.
  bool HasInvType(const QString& AInvTypeDescriptor) const {
    return FindINVType(AInvTypeDescriptor) != nullptr;
  }
  // Fills a chooser list and answers the entry to preselect (the user's last
  // choice from "ChildWindows\" "MesEdit"), 0 without a match, -1 when empty.
  qint32 BuildList(QStringList& AList) const;
  // The same with the last choice given.
  qint32 BuildList(QStringList& AList, const QString& ALastInvType, qint32 ALastSampleType) const;
};
