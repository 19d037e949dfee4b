#pragma once
// The parameters of one project (a row of the project table in memory) and the list
// of them that a database, a query result or a drawing keeps.

#include <QString>
#include <QtGlobal>

#include "framework/persistent/tv_vardok.h"

class TVClass_StringList;

class TVClass_ProjectParams : public TV_Vardok {
  VARDOK_CLASS(TVClass_ProjectParams, TV_Vardok)

 public:
  void InitProperties() override;
  void CreateRuntimeData() override;
  QString GetUserClassName() const override { return PrjName(); }
  qint32 GetImageIndex() const override { return 99; }
  QString GetClassKeyText() const override { return PrjID(); }

  QString PrjID() const { return GetPVString(1); }
  QString GetPrjID() const { return PrjID(); }
  // A new id in another letter case replaces the old one in PrjIDs.
  void SetPrjID(const QString& Value);
  QString PrjName() const { return GetPVString(2); }
  void SetPrjName(const QString& V) { SetPVString(2, V); }
  QString PrjAlias() const { return GetPVString(3); }
  void SetPrjAlias(const QString& V) { SetPVString(3, V); }
  quint32 PrjOptions() const { return GetPVWord32(4); }
  void SetPrjOptions(quint32 V) { SetPVWord32(4, V); }
  QString PrjAuthor() const { return GetPVString(5); }
  void SetPrjAuthor(const QString& V) { SetPVString(5, V); }
  double PrjCreateDate() const { return GetPVTDateTime(6); }
  void SetPrjCreateDate(double V) { SetPVTDateTime(6, V); }
  QString PrjDatabaseName() const { return GetPVString(7); }
  void SetPrjDatabaseName(const QString& V) { SetPVString(7, V); }
  TVClass_StringList* GetEnhancedProjectParams() const;
  QString PrjGUID() const { return GetPVString(9); }
  void SetPrjGUID(const QString& V) { SetPVString(9, V); }
  TVClass_StringList* GetPrjIDs() const;

  // The main id or one of PrjIDs, letter case ignored.
  bool HasPrjID(const QString& APrjID) const;
  // Empties every value but the GUID.
  void ClearProperties();

  bool IsReadOnly() const { return OptionBit(0); }
  bool NoObjectInsert() const { return OptionBit(1); }
  bool NoObjectDelete() const { return OptionBit(2); }
  bool NoObjectExport() const { return OptionBit(3); }
  bool QueryReadOnly() const { return OptionBit(4); }
  bool ProjectIsHidden() const { return OptionBit(5); }
  bool NoProjectDelete() const { return OptionBit(7); }
  bool CanDelete() const { return !IsReadOnly() && !NoProjectDelete(); }

  // Set when the database name was replaced by a chosen one; never stored.
  bool DatabaseNameChanged = false;

 private:
  bool OptionBit(qint32 ABit) const { return (PrjOptions() >> ABit) & 1u; }
};

class TVClass_ProjectList : public TV_Vardok {
  VARDOK_CLASS(TVClass_ProjectList, TV_Vardok)

 public:
  void InitProperties() override;
  void GetCollectionClassInfo(TCollectionOptions& CollectionOptions) const override;

  TVClass_ProjectParams* Project(qint32 Index) const;
  // The first entry holding the id (any of its ids, case ignored); nil when none.
  TVClass_ProjectParams* FindProjectParams(const QString& APrjID) const;
  // Exact comparison of the GUID.
  TVClass_ProjectParams* FindProjectParamsByGUID(const QString& AProjectGUID) const;
  QString FindProjectGUID(const QString& APrjID) const;
  void CheckAddProjectParams(const TVClass_ProjectParams* AProjectParams);
  void RemoveProjectParams(const QString& APrjID);
  void ChangeDatabaseName(const QString& ADatabaseName);
};
