#pragma once
// The object registry of a database: one row of LOC_LOCREG per stored object, and the
// per-database cache of the few registry fields that are asked for again and again
// (object type, INVID, creation date, option bits), kept per project GUID.

#include <QHash>
#include <QString>
#include <QtGlobal>
#include <memory>

#include "framework/persistent/tv_vardok.h"

// One registry row in memory.
struct TObjectLOCRegistry {
  QString PRJ_ID;
  qint32 LOCID = 0;
  QString LOCTYPE;
  QString INVID;
  qint32 OPT_PARAM = 0;
  double XCOORD = 0;
  double YCOORD = 0;
  double ZCOORDB = 0;
  double ZCOORDE = 0;
  QString SHORTNAME;
  QString LONGNAME;
  QString CREADATE;
  QString ProjectGUID;
  qint32 EPSG = 0;

  void Clear() { *this = TObjectLOCRegistry(); }
  // X or Y is not 0 (a NaN counts as not 0).
  bool HasCoordinates() const { return !(XCOORD == 0) || !(YCOORD == 0); }
};

// The cached part of one row.
class TObjectLOCRegistryItem {
 public:
  qint32 ObjectID = 0;
  QString INVID;
  QString ObjectType;
  QString CreaDate;
  qint32 ObjectOpt = 0;

  bool ObjectReadOnly() const { return ObjectOpt & 1; }
  bool ObjectNoDelete() const { return (ObjectOpt >> 1) & 1; }
  bool CanDeleteObject() const { return !ObjectReadOnly() && !ObjectNoDelete(); }
};

// The cached objects of one project GUID, by key project id + object number.
class TObjectLOCRegistryProject {
 public:
  QString ProjectGUID;
  QHash<QString, std::shared_ptr<TObjectLOCRegistryItem>> FProjectObjects;
};

// The key of an object: project id followed by the decimal object number
// (AB12CD and 7 give AB12CD7).
QString ObjectRegistryKey(const QString& AProjectID, qint32 AObjectID);

class TVClass_ObjectRegistry : public TV_Vardok {
  VARDOK_CLASS(TVClass_ObjectRegistry, TV_Vardok)

 public:
  void CreateRuntimeData() override;
  void FreeRuntimeData() override;

  TObjectLOCRegistryItem* FindObjectLOCRegistryItem(const QString& AProjectGUID,
                                                    const QString& AProjectID,
                                                    qint32 AObjectID) const;
  // Characters 7-10 of the INVID as the object number; nil when they are no integer.
  TObjectLOCRegistryItem* FindObjectLOCRegistryItem(const QString& AProjectGUID,
                                                    const QString& AINVID) const;
  // Raises when the key exists already in the project's entry (the old item stays).
  TObjectLOCRegistryItem* AddObjectLOCRegistryItem(TObjectLOCRegistry ALOCRegistry);
  void DeleteLOCRegistryItem(const QString& AProjectGUID, const QString& AProjectID,
                             qint32 AObjectID);
  bool HasProject(const QString& AProjectGUID) const;
  void DeleteProject(const QString& AProjectGUID);

 private:
  QHash<QString, std::shared_ptr<TObjectLOCRegistryProject>> Searcher;
};
