#pragma once
// The AGS export: the objects of an object-query node, or the one object of an object
// node, as an AGS 4.0 or 4.1 transfer file. The method writes the TRAN group (from its
// one-row table) and the DETL group (layer descriptions) itself; every other group is
// written by a layout of the configuration layout list (".AED") named in its report
// "AGSExport", each layout naming its group in the comment parameter "AGSEXPORT".

#include <QString>
#include <QStringList>
#include <memory>

#include "exchange/publication/publication_method.h"
#include "exchange/publication/publication_node_access.h"

class TVClass_Table;
class TVClass_Record;
class TVClass_VQQuery;
class TVClass_VQResult;
class TVClass_VardokObject;

class TVClass_PublicationMethodExportAGS : public TVClass_PublicationMethod {
  VARDOK_CLASS(TVClass_PublicationMethodExportAGS, TVClass_PublicationMethod)
 public:
  // TRAN fields by index.
  enum : qint32 {
    tran_ISNO, tran_DATE, tran_PROD, tran_STAT, tran_DESC, tran_AGS, tran_RECV, tran_DLIM, tran_RCON, tran_REM,
    tran_FieldCount
  };

  void CreateRuntimeData() override;
  void FreeRuntimeData() override;
  void AfterInitProperties() override;
  void InitHelp() override { SetHelpClassID(56); }
  QString GetUserClassName() const override;
  void InitMethod() override;
  void Execute() override;
  bool GetExecuteEnabled() const override;
  qint32 MethodVUID() const override { return 73; }

  // TRAN_AGS "4.1" when the name holds "AGSExport_4-1" (case-sensitive), else "4.0".
  void SetAGSVersion(const QString& AFileName);
  // "GEOL", "DETL", "TRAN" and the groups the configuration's layouts name.
  void PrepareBlockList();
  bool IsGroupEnabled(const QString& AGroupName) const;
  // Sorted, no duplicates, case ignored.
  void AddToBlockList(const QString& AGroupName);
  const QStringList& BlockList() const { return FBlockList; }

  TVClass_Table* TRANTable() const { return FTRANTable.get(); }
  QString TRANValue(qint32 AIndex) const;
  void SetTRANValue(qint32 AIndex, const QString& AValue);

  // The query's objects written per the mode and switches; answers the warning text
  // (empty when there is none). Raises 3304 when the configuration has no report
  // "AGSExport", 3692 when the configuration file is missing.
  QString ExportQueryToAGS(TVClass_VQQuery& AQuery, const QString& AProjectID, qint32 AObjectNumber);

  // The DETL rows of one loaded object for the description descriptor; answers the legend
  // calculation's error text (empty when none).
  QString AddDETLRows(TVClass_VardokObject& AObject, const QString& ADescriptor, QStringList& ALines) const;

  // What a desktop shows in a box at the end of a run; the service logs it.
  struct TNotice {
    QString Text;
    QString Caption;
    bool Warning = false;
  };
  TNotice LastNotice;

  QString FUsedConfigFile;
  bool FUseSingleFiles = false;
  bool FUseBlockList = false;
  qint32 FDescriptionItemIndex = -1;
  QString FDescriptionTypeDesc;
  TExportMode FExportMode = em_Query;
  QString FExportFileName;

 private:
  void CreateTRANTable();
  void RegisterAGSVersionDictionary();
  void ExportToAGS();
  void AddTRANGroup(QStringList& ALines) const;
  void AddDETLGroup(QStringList& ALines, const TVClass_VQResult& ASource, QString& AWarning) const;
  void Notify(const QString& AText, quint16 ACaption, bool AWarning);

  std::unique_ptr<TVClass_Table> FTRANTable;
  TVClass_Record* FTRANRecord = nullptr;
  QStringList FBlockList;
};

// The depth text of AGS rows: 2 decimals, ".", rounded half away from zero.
QString AGSDepthText(double ADepth);
