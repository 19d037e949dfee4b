#pragma once
// The method that runs one publication job on a node: it holds a working copy of the
// job, prepares and checks the job's parameter inputs and runs the active steps in
// order. It owns the job's selected data, the rows that selecting SQL steps collect and
// save-data steps write.

#include <QList>
#include <memory>

#include "exchange/publication/publication_method.h"
#include "data/queries/query_helper.h"
#include "exchange/publication/sql_params.h"
#include "model/tables/table.h"

class TVClass_Publication;
class TVClass_PublicationElement;

class TVClass_PublicationMethodUserConfig : public TVClass_PublicationMethod {
  VARDOK_CLASS(TVClass_PublicationMethodUserConfig, TVClass_PublicationMethod)
 public:
  void InitProperties() override;
  void CreateRuntimeData() override;
  void FreeRuntimeData() override;

  void Execute() override;
  void BeforeCreateUserUI() override;
  void AfterDestroyUserUI() override;
  bool CloseMethodAfterExecute() const override;
  bool ClassIsValid(TV_Vardok* AClass, TTV_ValidInfo* ValidInfo) override;

  TVClass_Publication* PublicationConfig() const;
  // The job's own parameter set, then those of its active SQL steps in step order.
  QList<TVClass_SQLParamsDef*> ParamsDefs() const;

  void PrepareSelectData();
  void RemoveSelectData();
  TSQLWithParams AssignSQLParams(const QString& AText) const;
  bool IsFirstExport(TVClass_PublicationElement* ACurrentElementSaveData) const;
  QString GetPreviousExportFileName(TVClass_PublicationElement* ACurrentElementSaveData) const;

  TVClass_Table* SelectedData() const { return FSelectedData.get(); }
  TVClass_VQQueryHelper* VQQueryHelper() const { return FVQQueryHelper.get(); }

 private:
  std::unique_ptr<TVClass_Table> FSelectedData;
  std::unique_ptr<TVClass_VQQueryHelper> FVQQueryHelper;
};
