#pragma once
// The result of a query run: the objects and measurement points found, with
// copies of the parameters of their projects; and, per frame object, the result
// tables that a frame query's last run produced.
//
// Object id, 16 characters: project id (1-6), object number with leading zeros
// (7-10), measurement-point type (11-13), running number (14-16; "000" = the
// object itself).

#include <QString>
#include <QStringList>
#include <memory>

#include "core/collections.h"
#include "data/queries/query_types.h"
#include "framework/persistent/tv_vardok.h"

class TVClass_Table;
class TVClass_ProjectList;
class TVClass_ProjectParams;

class TVClass_VQResultObject : public TV_Vardok {
  VARDOK_CLASS(TVClass_VQResultObject, TV_Vardok)
  VARDOK_FIXED_DECLARATIONS(TVClass_VQResultObject)

 public:
  void InitProperties() override;
  void CreateRuntimeData() override;
  void AssignRuntime(const TV_Vardok* Source) override;
  QString GetUserClassName() const override { return VisName(); }
  qint32 GetImageIndex() const override { return ObjectType() == tmofot_mespoint ? 98 : 97; }
  TVardokVariant GetSortValue() const override;

  TVQResultObjectType ObjectType() const { return static_cast<TVQResultObjectType>(GetPVByte(1)); }
  void SetObjectType(TVQResultObjectType V) { SetPVByte(1, V); }
  QString ObjectIdent() const { return GetPVString(2); }
  void SetObjectIdent(const QString& V) { SetPVString(2, V); }
  QString VisName() const { return GetPVString(3); }
  void SetVisName(const QString& V) { SetPVString(3, V); }

  QString SVObjectID() const { return ObjectIdent().left(10); }
  QString PRJID() const { return ObjectIdent().left(6); }
  // Characters 7-10 as an integer; a non-numeric part raises the conversion error.
  qint32 LocationID() const;
  QString INVID() const { return ObjectIdent(); }
  QString INVTYPE() const;
  bool FullLocationIDCalulated() const { return INVTYPE() != QStringLiteral("???"); }

  QString ExtendedInfo;
  bool KeepSequence = false;
  // The single query whose run added the object (run-time); only compared with the live
  // single queries of the query, never followed on its own.
  const TV_Vardok* FoundBy = nullptr;
};

class TVClass_VQResultObjects : public TV_Vardok {
  VARDOK_CLASS(TVClass_VQResultObjects, TV_Vardok)

 public:
  void InitProperties() override;
  void GetCollectionClassInfo(TCollectionOptions& CollectionOptions) const override;

  TVClass_VQResultObject* Object(qint32 Index) const;
  TVClass_VQResultObject* FindObject(TVQResultObjectType AObjectType, const QString& AObjectID) const;
  TVClass_VQResultObject* FindMesPointObject(const QString& AINVID) const {
    return FindObject(tmofot_mespoint, AINVID);
  }
  TVClass_VQResultObject* FindLocationObject(const QString& APrjID, qint32 ALocID) const;
  TVClass_VQResultObject* AddLocationObject(const QString& APrjID, qint32 ALocID, const QString& AVisName);
  TVClass_VQResultObject* AddLocationObject(const QString& AIdent, const QString& AVisName);
  TVClass_VQResultObject* AddMesPointObject(const QString& AINVID, const QString& AVisName);
  bool UseThisProject(const QString& APrjID) const;
  bool OnlyLocations() const;
  bool OnlyMesPoints() const;
  void GetObjectIDs(QStringList& AList) const;
  // With AType non-empty only items of that measurement-point type (case ignored);
  // with ANames the lines ident + tab + visible name.
  void GetObjectIDs(QStringList& AList, QStringList* ANames, const QString& AType) const;
  void GetObjectIDsDictionary(QStringList& ANames) const;
  void GetObjectINVTypes(QStringList& AList) const;
  void RemoveUnkeepedSequenceObjects();
  void ResetKeepSequence();
};

class TVClass_VQResult : public TV_Vardok {
  VARDOK_CLASS(TVClass_VQResult, TV_Vardok)

 public:
  void InitProperties() override;

  TVClass_VQResultObjects* Objects() const { return GetObjectAs<TVClass_VQResultObjects>(1); }
  TVClass_ProjectList* Projects() const;
  // The index of the result project with the parameters' id (any of its ids); a
  // deep copy appended when there is none.
  qint32 CheckAddProject(const TVClass_ProjectParams* AProjectParams);
  void Clear();
  void DeleteUnUsedProjects();
};

// One frame object's result table of a frame query.
class TLoadedSingleQueryResult : public TObject {
 public:
  TLoadedSingleQueryResult();
  ~TLoadedSingleQueryResult() override;
  TVQResultObjectType ResultObjectType = tmofot_location;
  QString ResultINVID;
  TVClass_Table* ResultTable() const { return FResultTable.get(); }

 private:
  std::unique_ptr<TVClass_Table> FResultTable;
};

class TLoadedSingleQueryResults : public TVardokObjectCollectionBase<TLoadedSingleQueryResult> {
 public:
  TLoadedSingleQueryResult* FindResult(TVQResultObjectType AObjectType, const QString& AINVID) const;
  void ClearEmptyINVIDResults();
};
