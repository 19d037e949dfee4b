#pragma once
// The SQL step of a job: runs a stored statement for the job's node, either as an
// action statement or as a query whose rows join the job's selected data. The web
// service's raw-data requests take their statement from the same class.

#include <QString>

#include "exchange/publication/publication.h"

class TVClass_SQLExecute;
class TVClass_UserRestrictions;

class TVClass_PublicationWebConfig : public TV_Vardok {
  VARDOK_CLASS(TVClass_PublicationWebConfig, TV_Vardok)
 public:
  void InitProperties() override;
  QString GetUserClassName() const override;
  qint32 GetImageIndex() const override { return 508; }
  QString StyleDescription() const { return GetPVString(1); }
  void SetStyleDescription(const QString& V) { SetPVString(1, V); }
};

// The class reference of the SQL step's options page.
class TVFrame_PublicationElementSQLExecute_Options : public TV_Vardok {
  VARDOK_CLASS(TVFrame_PublicationElementSQLExecute_Options, TV_Vardok)
};

class TVClass_PublicationElementSQLExecute : public TVClass_PublicationElement {
  VARDOK_CLASS(TVClass_PublicationElementSQLExecute, TVClass_PublicationElement)
 public:
  void InitProperties() override;
  void InitHelp() override { SetHelpClassID(10614); }
  QString GetUserClassName() const override;
  qint32 GetImageIndex() const override { return 163; }
  TV_VardokClass GetExecuteOptionsClass() const override;
  bool Execute(TVClass_Database* Database, TV_Vardok* VOMClass) override;

  TVClass_SQLExecute* GetSQLExecute() const;
  bool ProceedChilds() const { return GetPVByte(7) != 0; }
  void SetProceedChilds(bool V) { SetPVByte(7, V ? 1 : 0); }
  bool SelectData() const { return GetPVByte(8) != 0; }
  void SetSelectData(bool V) { SetPVByte(8, V ? 1 : 0); }
  TVClass_UserRestrictions* GetUserRestrictions() const;
  TVClass_PublicationWebConfig* GetWebConfig() const;

  // The statement for a raw-data web request on that database: the owner prefix added,
  // placeholders and parameters left as they are. 10335 without a statement for its kind.
  QString PrepareForWebExecute(TVClass_Database* ADatabase) const;

 private:
  void ExecuteForNode(TVClass_Database* Database, const QString& ASQL, TV_Vardok* ANode);
};
