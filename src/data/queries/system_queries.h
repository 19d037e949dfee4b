#pragma once
// The installation's system queries: one list of stored queries that belong to no
// database, offered below databases and projects and replacing default queries.

#include <QString>

#include "model/framework/tv_vardok.h"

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
  QString CompareName() const { return GetUserClassName(); }

  TVClass_VQQuery* GetVQQuery() const;

  // The file the query came from (not stored).
  QString FileName;
};

class TVClass_VQSystemQueries : public TV_Vardok {
  VARDOK_CLASS(TVClass_VQSystemQueries, TV_Vardok)

 public:
  void InitProperties() override;
  void GetCollectionClassInfo(TCollectionOptions& CollectionOptions) const override;
  QString GetUserClassName() const override { return GetMsgText(4601); }
  qint32 GetImageIndex() const override { return 192; }

  TVClass_VQSystemQuery* SystemQuery(qint32 Index) const;
};

// The one list of core start; empty (nil) before it and after core stop.
TVClass_VQSystemQueries* VQSystemQueries();
void CreateVQSystemQueries();
void FreeVQSystemQueries();
