#pragma once
// Table relations, which chain the tables of a query template and give its FROM
// text, and the descriptions of a query's open parameters for its callers.

#include <QString>

#include "framework/persistent/tv_vardok.h"

enum TJoinLevel : quint8 { jl_Main = 0, jl_Level1 = 1, jl_Level2 = 2, jl_Level3 = 3 };

class TVClass_TableRelation : public TV_Vardok {
  VARDOK_CLASS(TVClass_TableRelation, TV_Vardok)

 public:
  void InitProperties() override;

  QString TableName() const { return GetPVString(1); }
  void SetTableName(const QString& V) { SetPVString(1, V); }
  TJoinLevel GetJoinLevel() const { return static_cast<TJoinLevel>(GetPVByte(2)); }
  void SetJoinLevel(TJoinLevel V) { SetPVByte(2, V); }
  QString PK1() const { return GetPVString(3); }
  void SetPK1(const QString& V) { SetPVString(3, V); }
  QString PK2() const { return GetPVString(4); }
  void SetPK2(const QString& V) { SetPVString(4, V); }
  QString FK1() const { return GetPVString(5); }
  void SetFK1(const QString& V) { SetPVString(5, V); }
  QString FK2() const { return GetPVString(6); }
  void SetFK2(const QString& V) { SetPVString(6, V); }
};

class TVClass_TableRelations : public TV_Vardok {
  VARDOK_CLASS(TVClass_TableRelations, TV_Vardok)

 public:
  void InitProperties() override;
  void GetCollectionClassInfo(TCollectionOptions& CollectionOptions) const override;
  TVClass_TableRelation* Relation(qint32 Index) const {
    return dynamic_cast<TVClass_TableRelation*>(CollectionItemClass(Index));
  }
  TVClass_TableRelation* AddRelation(const QString& ATableName, TJoinLevel AJoinLevel, const QString& APK1,
                                     const QString& APK2 = QString(), const QString& AFK1 = QString());
  // The first relation of the object registry (prefix + "LOCREG", exact); none without one.
  TVClass_TableRelation* GetRelation_LOCREG() const;
  QString Prefix_LOC() const { return FPrefix_LOC; }
  void SetPrefix_LOC(const QString& V) { FPrefix_LOC = V; }
  // The FROM text of the chained tables: each further table joins the one before it
  // (main level: LEFT JOIN on both keys), the first one (level 1: INNER JOIN on both
  // keys) or, by its first key, the foreign key of the one before it (levels 2 and
  // 3); with ALevel2FromLOCREG a level-2 table joins the object registry instead.
  QString GetJoinClause(bool ALevel2FromLOCREG) const;

 private:
  QString FPrefix_LOC;
};

class TVClass_QueryParameterInfo : public TV_Vardok {
  VARDOK_CLASS(TVClass_QueryParameterInfo, TV_Vardok)

 public:
  void InitProperties() override;
  // Its five texts: the web portal reads a query layer's parameters from them.
  void GetJSONExportPropertyNames(QStringList& AList) const override;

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
