#pragma once
// The installation's system queries: one list of stored queries that belong to no
// database, offered below databases and projects and replacing default queries.

#include <QString>
#include <QStringList>

#include "framework/persistent/tv_vardok.h"

class TVClass_VQQuery;

class TVClass_VQSystemQuery : public TV_Vardok {
  VARDOK_CLASS(TVClass_VQSystemQuery, TV_Vardok)

 public:
  void InitProperties() override;
  void CreateRuntimeData() override;
  void AssignRuntime(const TV_Vardok* Source) override;
  // The file name without folder and extension.
  QString GetUserClassName() const override;
  qint32 GetImageIndex() const override { return 203; }
  TVardokVariant GetSortValue() const override;
  // The name in upper case.
  bool CollectionCompareItemID(QString& ID) override;
  QString CompareName() const { return GetUserClassName(); }

  TVClass_VQQuery* GetVQQuery() const;

  // The file the query came from (not stored).
  QString FileName;
};

class TVClass_VQSystemQueries : public TV_Vardok {
  VARDOK_CLASS(TVClass_VQSystemQueries, TV_Vardok)

 public:
  void InitProperties() override;
  void AfterInitProperties() override;
  void InitHelp() override;
  void GetCollectionClassInfo(TCollectionOptions& CollectionOptions) const override;
  QString GetUserClassName() const override { return GetMsgText(4601); }
  qint32 GetImageIndex() const override { return 192; }

  TVClass_VQSystemQuery* SystemQuery(qint32 Index) const;

  // Rebuilds the list from the "*.VSQ" files of the folder and its sub-folders, sorted by
  // full path; an empty folder means the configured query-definition folder. Never
  // raises: a file that cannot be read keeps its item (with its file name and the query
  // as far as it was read) and is logged by name.
  void LoadSysQueries(const QString& AFolder);
  // The first item of that file, compared ignoring case; none when there is none.
  TVClass_VQSystemQuery* FindSystemQueryByFileName(const QString& AFileName) const;
  // The item of that file takes a deep copy of the query; no item, no change.
  void SysQueryChanged(const TVClass_VQQuery* AnSysQuery, const QString& ASysQueryFileName);
  // Writes the queries of the listed files (each file's folder is created first; a name
  // without an item only gets its folder). Raises on the first failure.
  void SaveSysQueries(const QStringList& AFileList);
  // The files of the items that are new or differ against the old list, in list order.
  void GetChangedQueryFiles(QStringList& AFileNames, TVClass_VQSystemQueries* AnOldVQSystemQueries);

  // The folder of the last load, with its trailing delimiter.
  QString FFolder;
};

// The one list of core start; empty (nil) before it and after core stop.
TVClass_VQSystemQueries* VQSystemQueries();
void CreateVQSystemQueries();
void FreeVQSystemQueries();
