#pragma once
// The one registry of layer queries: the "*.VLQ" files of the search folders, every
// query loaded so far (each file is read once) and the object types' syntax classes
// (".VLS" in the system library), with the small services other parts call by file
// name.

#include <QString>
#include <QStringList>
#include <QtGlobal>
#include <memory>
#include <vector>

#include "data/queries/layer/layer_query.h"

class TVClass_ObjectTypeDefinitions;
class TVClass_Table;
class TVClass_Record;

class TSVQ_LayerQueries {
 public:
  TSVQ_LayerQueries();
  ~TSVQ_LayerQueries();
  TSVQ_LayerQueries(const TSVQ_LayerQueries&) = delete;
  TSVQ_LayerQueries& operator=(const TSVQ_LayerQueries&) = delete;

  bool DoNewSearch = true;
  QString SearchFolders;
  QStringList FileNames;

  // The query-definition folder of the system configuration.
  static QString GetSystemFolder();
  // Searches the folders again while a new search is pending.
  const QStringList& GetFileNames();
  const QStringList& GetLayerQueries() { return GetFileNames(); }
  // One selection text per file: the name without folder and extension, " [", index, "]".
  void GetLayerQueriesList(QStringList& List);
  TVClass_SVQ_LayerQuery* GetLayerQuery(const QString& FileName) const;
  // The query of the file, loaded once and kept; a missing file gives nil, or raises
  // message 3692 with AWithRaise. A file that does not load adds nothing.
  TVClass_SVQ_LayerQuery* LoadLayerQuery(const QString& AFileName, bool AWithRaise);
  void UnLoadLayerQuery(TVClass_SVQ_LayerQuery* LayerQuery);
  // The ".VLS" files of the object types that allow objects, marked as syntax classes.
  void LoadSyntaxClasses(const TVClass_ObjectTypeDefinitions* ObjectTypeDefinitions);
  TVClass_SVQ_LayerQuery* GetSyntaxClass(const QString& ObjectTypeDesc) const;
  // The id of the syntax class's classification named like the layer table; -1 when none.
  qint32 GetSyntaxOperationID(const QString& ObjectTypeDesc, const QString& LayerTabDesc) const;
  // The name of the first faulty-description class that holds for the record; empty
  // when the record passes.
  QString SVQMain_CheckSchichtSyntaxVLS(const TVardokObjectLayerQueryInfo& AInfo, TVClass_Table* TheTab,
                                        TVClass_Record* TheRecord);
  void GetOperations(const QString& Auswahl, TSVQ_Operation VLQOp, QStringList& List,
                     TSVQ_CalculationBasis CalculationBasis);
  QString GetIndexFileName(const QString& Auswahl) const;
  void SetSearchPath(const QStringList& NewPaths);
  void AddSearchPath(const QString& NewPath);
  // The mean specific geothermic value of the record's valid parts (operation kind 5
  // only); empty when there is none or the values do not sum above 0.
  QString SVQMain_LOCVAR_Macro(const QString& VLQName, qint32 VLQOp, qint32 OperationID,
                               const TVardokObjectLayerQueryInfo& AInfo, TVClass_Table* LayerTable,
                               TVClass_Record* LayerRecord);
  // Replaces the in-memory dictionary of the descriptor by one code per range of the
  // geothermic operation's legend (key = the range's sort id, drawn with its sign); the
  // operation, or nil when the file or the operation is missing (the dictionary stays empty).
  TVClass_SVQ_Geothermic* GeothermicLegendToDictionary(const QString& FileName, const QString& InMemDicDescriptor,
                                                       qint32 OperationID);
  // Classifies one record with one classification and describes the outcome.
  bool SVQMain_LayerQueryPreview(const QString& AVLQFileName, qint32 AClassificationID,
                                 const TVardokObjectLayerQueryInfo& AInfo, TVClass_Table* ALayerTable,
                                 TVClass_Record* ALayerRecord, QString& AResultSignDesc,
                                 TLayerSign& AResultLayerSign, QStringList& AResultText);

 private:
  std::vector<std::unique_ptr<TVClass_SVQ_LayerQuery>> FQueries;
  // The classification of one record alone into AResult.
  static void ClassifySingleRecord(TVClass_SVQ_LayerQuery* AQuery, qint32 AClassificationID,
                                   const TVardokObjectLayerQueryInfo& AInfo, TVClass_Table* ATable,
                                   TVClass_Record* ARecord, TSVO_QSchichten& AResult);
};

// The registry of the running core (nil before core start and after stop).
TSVQ_LayerQueries* VardokLayerQueries();
// Creates the registry and loads the syntax classes of the object types.
void CreateVardokLayerQueries(const TVClass_ObjectTypeDefinitions* ObjectTypeDefinitions);
void FreeVardokLayerQueries();
