#pragma once
// Which objects and measuring points of a database have measurements or documents:
// per project GUID and object, the set of INVID sub ids that have details. A database
// owns one cache for measurements and one for documents.

#include <QHash>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QtGlobal>
#include <memory>

#include "framework/persistent/tv_vardok.h"

// The one question a details cache asks its database: the GUID of a project id.
class IVardokDatabase {
 public:
  virtual ~IVardokDatabase() = default;
  // Empty when the project id is unknown.
  virtual QString PROJECT_FindProjectGUID(const QString& APrjID) const = 0;
};

class TObjectDetailsObject {
 public:
  qint32 ObjectID = 0;
  // The object's own INVID has details.
  bool IsObject = false;
  QSet<QString> FObjectMesPoints;
};

class TObjectDetailsProject {
 public:
  QString ProjectGUID;
  QHash<QString, std::shared_ptr<TObjectDetailsObject>> FProjectObjects;
};

class TVClass_ObjectDetails : public TV_Vardok {
  VARDOK_CLASS(TVClass_ObjectDetails, TV_Vardok)

 public:
  void CreateRuntimeData() override;
  void FreeRuntimeData() override;

  bool Initialized() const { return FInitialized; }
  // The GUID of the project id through the database above; remembered, also when empty.
  QString GetProjectGUID(const QString& AProjectID);
  // Malformed INVIDs and unknown projects are ignored by every operation.
  void AddINVID(const QString& AINVID);
  void CheckAddINVID(const QString& AINVID);
  void DeleteINVID(const QString& AINVID);
  void Initialize(const QStringList& AINVIDList);
  void DeleteObject(const QString& AProjectID, qint32 AObjectID);
  void DeleteProject(const QString& AProjectID);
  bool HasINVID(const QString& AINVID);
  bool HasObject(const QString& AProjectID, qint32 AObjectID);
  bool HasObjectINVID(const QString& AProjectID, qint32 AObjectID);

 private:
  TObjectDetailsObject* FindObject(const QString& AProjectID, qint32 AObjectID);

  bool FInitialized = false;
  QHash<QString, std::shared_ptr<TObjectDetailsProject>> FSearcher;
  QHash<QString, QString> FPrjList;
};
