#pragma once
// A layer query ("*.VLQ"; an object type's syntax class ".VLS" has the same form):
// the root of the definition and execute branches, lookups by id and name, the
// reading of the stored versions, the answers to the editor's validity and delete
// questions, and the run state with which it classifies the layers of one object.

#include <QString>
#include <QStringList>
#include <QtGlobal>
#include <unordered_map>
#include <utility>
#include <vector>

#include "core/collections.h"
#include "data/queries/layer/layer_query_definitions.h"
#include "data/queries/layer/layer_query_info.h"
#include "data/queries/layer/layer_query_results.h"
#include "data/queries/layer/layer_query_types.h"
#include "framework/persistent/tv_vardok.h"
#include "model/tables/formula_tree.h"

class TVClass_Table;
class TVClass_Record;
class TVClass_TableStructure;
class TSVQ_Classification;
class TSVO_LayerPics;
class TVClass_LogLayerQueryGeothermic;
class TVClass_VardokTree;

// The integer inside the last pair of "[" and "]"; -1 when there is none.
qint32 SVQ_IntInLastBrackets(const QString& AText);

class TVClass_SVQ_LayerQuery : public TV_Vardok, public IVardokStream {
  VARDOK_CLASS(TVClass_SVQ_LayerQuery, TV_Vardok)

 public:
  void InitProperties() override;
  void CreateRuntimeData() override;
  void FreeRuntimeData() override;
  void InitHelp() override;
  QString GetUserClassName() const override { return GetMsgText(2099); }
  qint32 GetImageIndex() const override { return 22; }
  TSTMIdf GetStmIdf(quint16& OldStreamClassID) override;
  // Version 0 to 7: the older record form, converted; 8: texts in the ANSI code page;
  // later versions: the current form.
  void LoadVardokClassFromStream(TVardokStream& S) override;
  bool CanDeleteCollectionItem(TV_Vardok* Item, QString& MessageText) override;
  bool TreeViewUI_CanAddChildClass(TV_Vardok* ChildClass) override;
  bool ClassIsValid(TV_Vardok* AClass, TTV_ValidInfo* ValidInfo) override;

  QString ObjectTypeDesc() const { return GetPVString(1); }
  void SetObjectTypeDesc(const QString& V) { SetPVString(1, V); }
  QString SignDesc() const { return GetPVString(2); }
  void SetSignDesc(const QString& V) { SetPVString(2, V); }
  double ModifyTimeStamp() const { return GetPVTDateTime(3); }
  void SetModifyTimeStamp(double V) { SetPVTDateTime(3, V); }
  TVClass_SVQ_Definitions* Definitions() const { return GetObjectAs<TVClass_SVQ_Definitions>(4); }
  TVClass_SVQ_Execute* Execute() const { return GetObjectAs<TVClass_SVQ_Execute>(5); }

  // The layer table of the object type, from the global object-type definitions.
  QString LayerTabDesc() const;
  bool QueryObjectGroundDescription() const;
  bool QueryUIS() const;
  bool QueryWELM() const;
  bool QueryWUMP() const;

  void ExpandNodesForEdit();
  // The editor's parameter tree: the layer table's fields, the table of kind 18, the
  // head tables and the object-type variables.
  void FillFieldTreeView(TVClass_VardokTree* Tree) const;

  // ---- Lookups by id (nil when none) ----
  TVClass_SVQ_Clausel* FindClausel(qint32 AnID) const;
  TVClass_SVQ_Layer* FindLayer(qint32 AnID) const;
  TVClass_SVQ_Paket* FindPaket(qint32 AnID) const;
  TVClass_SVQ_Folge* FindFolge(qint32 AnID) const;
  TVClass_SVQ_Operation* FindClassification(qint32 AnID) const;
  TVClass_SVQ_Operation* FindGeneralisation(qint32 AnID) const;
  TVClass_SVQ_Operation* FindProfileType(qint32 AnID) const;
  TVClass_SVQ_Calculation* FindCalculation(qint32 AnID) const;
  TVClass_SVQ_Geothermic* FindGeothermic(qint32 AnID) const;

  // ---- References in layer definitions ----
  // "$", a clause id and ":".
  static bool IsClauselID(const QString& S);
  // The integer between the first and the last character; -1 when there is none.
  static qint32 GetClauselID(const QString& S);
  // Adds every reference of the text not yet listed (case ignored); with IDsOnly only
  // clause references.
  static void AddLayerParamsToList(const QString& Inhalt, QStringList& ParamList, bool IDsOnly);

  // ---- Operations ----
  QString GetOperationName(TSVQ_Operation VLQOp, qint32 AOperationID) const;
  void GetOperations(TSVQ_Operation VLQOp, QStringList& List, TSVQ_CalculationBasis CalculationBasis) const;
  qint32 GetOperationID(TSVQ_Operation VLQOp, const QString& OperationName) const;
  // Turns an empty query into one clause, one layer classification and one
  // classification, all with id 1.
  void MakeSingleClausel(const QString& ADescriptor, const QString& ASignDesc, const QString& AFld,
                         const QString& AName, const QString& ADef, qint16 ALayerSignIdx, quint32 ALayerSignCol,
                         quint32 ALayerSignBCol);
  // Appends rows shaped like the system table VLQDESC.
  void GetResultDescriptions(TSVQ_Operation VLQOp, qint16 AOperationID, quint16 AVLQID,
                             TVClass_Table* DescriptionTable) const;

  // ---- Validation helpers ----
  bool CheckLayerIDs(const QString& IDs) const;
  bool FindMainOnlyLayer(const QString& IDs, QString& Text) const;
  bool FindLayerUsingAsSubLayer(qint32 AnID, QString& Text) const;
  bool CheckPaketLayersDistinct(const QString& IDs, QString& PaketName) const;
  bool IsClauselUsed(qint32 AnID);
  bool CanDeleteLayer(const TVClass_SVQ_Layer* ALayer, QString& MessageText) const;
  bool CanDeletePaket(const TVClass_SVQ_Paket* APaket, QString& MessageText) const;
  bool CanDeleteFolge(const TVClass_SVQ_Folge* AFolge, QString& MessageText) const;
  bool CanDeleteGeneralisation(const TVClass_SVQ_Operation* AGeneral, QString& MessageText) const;

  // ---- Record evaluation ----
  void PrepareClassification(qint32 AnID);
  void PrepareClassLayers(qint32 AnID);
  void CollectLayerParams(qint32 AnID, QStringList& ParamList, bool IDsOnly);
  void CalcLayerParams(qint32 AnID, const TVClass_TableStructure* Structure, QStringList& ParamList,
                       TSVO_QSSchicht& Layer, bool& Failed);
  QString ReplaceLayerParams(const QStringList& ParamList, const QString& Text) const;
  bool CalcLayerRecord(qint32 AnID, const TVClass_TableStructure* Structure, TSVO_QSSchicht& Layer);

  // ---- Classification ----
  TSVQ_ClassError ClassifyLayerTable(qint32 AnID, TVClass_Table* Table, TVClass_Record* ARecord, bool UseRange,
                                     double Von, double Bis, bool Auto, TSVO_QSchichten& Result);
  void AddLayerEntry(TVClass_Table* Table, TVClass_Record* Record, double RangeTop, double RangeBottom,
                     bool HasRange, TSVO_QSchichten& Result);
  bool CalcLayerEntries(qint32 AnID, const TVClass_TableStructure* Structure, TSVO_QSchichten& Result);

  // ---- Packets (generalisation) ----
  // Classifies with the packets' layer classifications, then joins neighbouring layers
  // into packet occurrences with their storey numbers and values.
  TSVQ_ClassError GeneraliseLayerTable(qint32 AnID, TVClass_Table* Table, bool UseRange, double Von, double Bis,
                                       bool Auto, TSVO_QSchichten& Result);
  // A temporary classification (added to Classifications) of the generalisation's layer
  // classifications; nil when the generalisation is missing.
  TVClass_SVQ_Operation* MakeGeneralisationClassification(qint32 AnID);
  void PrepareGeneralPakete(qint32 AnID);
  void CalcPaketExpression(TSVO_QSSchicht& Layer, const TVClass_TableStructure* Structure,
                           const TVClass_SVQ_Paket* Paket);

  // ---- Sequences (profile types) ----
  TSVQ_ClassError ProfileLayerTable(qint32 AnID, TVClass_Table* Table, bool UseRange, double Von, double Bis,
                                    bool Auto, TSVO_QSchichten& Result);
  // A temporary generalisation (added to Generalisations) of the packets the profile
  // type's sequences use; their ids go into FolgeIDs. Nil when the type is missing.
  TVClass_SVQ_Operation* MakeProfileTypeGeneralisation(qint32 AnID, TVClass_IDList* FolgeIDs);

  // ---- Geothermic and calculation runs ----
  TSVQ_ClassError GeothermicLayerTable(qint32 AnID, const TVClass_InputPropertiesValues* Params,
                                       TVClass_LogLayerQueryGeothermic* Options, TVClass_Table* Table,
                                       TVClass_Record* ARecord, bool UseRange, double Von, double Bis, bool Auto,
                                       TSVO_QSchichten& Result);
  // Appends one part from Top to Bottom whose value is the formula of the layer
  // classification (an error without one).
  void AddGeothermicLayer(double Top, double Bottom, const QString& Formula, const TVClass_SVQ_Layer* ALayer,
                          const TVClass_InputPropertiesValues* Params, const TVClass_LogLayerQueryGeothermic* Options,
                          TSVO_QSchichten& Result) const;
  TSVQ_ClassError CalculateLayerTable(qint32 AnID, TVClass_Table* Table, TSVO_QSchichten& Result);
  // A temporary classification (added to Classifications) of the one layer classification.
  TVClass_SVQ_Operation* MakeLayerClassification(qint32 LayerID);

  // ---- Entry points of a run ----
  void SVQMain_InitLayerQueryExecute(const TVardokObjectLayerQueryInfo& AVardokObjectLayerQueryInfo);
  // Runs the operation over the layer table and turns each result entry into a fill
  // sign (classes are written into the layer records and the ground description tagged
  // on them); a layer picture per entry is appended when a list is given.
  TSVQ_ClassError SVQMain_CalcClassificationSign(TSVQ_Operation OpType, TVClass_Table* LayerTable, double Von,
                                                 double Bis, bool Auto, qint16 AOperationID,
                                                 const TVClass_InputPropertiesValues* OperationParams,
                                                 TVClass_LogLayerQueryGeothermic* GeothermicOptions,
                                                 TSVO_LayerPics* AResDINPic);
  // Appends one row per result layer (shaped like VLQLAYER) to ResTab; false when the
  // run failed (no rows) or a layer could not be evaluated (rows written).
  bool SVQMain_CalcOperationLayer(TSVQ_Operation OpType, TVClass_Table* LayerTable, qint16 AOperationID,
                                  const QString& PrjID, qint32 VLQ_ID, TVClass_Table* ResTab,
                                  TSVQ_CalculationOptions Options, bool& HasNotUniqueIDS);

  // ---- Run-time ----
  TVardokObjectLayerQueryInfo FVardokObjectInfo;
  TVardokIntegerCollection ClassLayers{false};
  TVardokIntegerCollection GeneralPakete{false};
  bool IsSyntax = false;
  QString SourceFile;
  // The layer classifications' filled condition texts, built once over all objects of the query.
  TFormulaConditionCache LayerConditions;
  // The clauses' outcomes per field text, kept over all objects of the query.
  TSVQ_ClauseOutcomes ClauseOutcomes;
  // The layer classification of the id: while a classification runs, from the ones it
  // prepared (no search through the collection), else FindLayer.
  const TVClass_SVQ_Layer* RunLayer(qint32 AnID) const;
  // What a true layer classification writes into a layer record and adds to its sign,
  // read once per run.
  struct TRunLayerClass {
    QString IDText, Name;
    qint32 SignIndex = 0, SignColor = 0, BackColor = 0;
    qint32 Position = 0;  // among the run's prepared layer classifications
  };
  // Of the id while a classification runs; nil otherwise or for an id it did not prepare.
  const TRunLayerClass* RunLayerClass(qint32 AnID) const;
  // The ids and names of several true layer classifications of the run, joined as a record
  // gets them, kept by their positions (AKey: position + 1 a byte, the first highest) until
  // the run is prepared again: records repeat a few combinations.
  using TJoinedClasses = std::pair<QString, QString>;
  const TJoinedClasses* RunJoinedClasses(quint64 AKey) const;
  void KeepRunJoinedClasses(quint64 AKey, const QString& AIDs, const QString& ANames) const;

 private:
  // One reference of the layer definitions and what it stands for on a table structure.
  struct TPreparedParam {
    enum TKind : quint8 { Value, AlwaysTrue, Clause, Broken };
    TKind Kind = Value;
    TVClass_SVQ_Clausel* Clausel = nullptr;
    quint16 ClauselID = 0;  // the clause's id, read once
    qint32 Field = -1;
    QString Dict;
    QString Holds, Fails;  // the reference's line for either outcome (AlwaysTrue: Holds)
  };
  // A layer definition filled with reference values, and the outcome of its condition:
  // the formulas have no variables left and only pure functions, so a text always gives
  // the same outcome.
  struct TFilledDef {
    QString Text;
    bool HasNumericNull = false;
    qint8 Outcome = -1;  // -1 not yet evaluated, 0 false, 1 true, 2 the evaluation failed
  };
  using TFilledDefs = std::unordered_map<QString, TFilledDef>;
  // A definition's outcome by the clause outcomes of a record (bit i: reference i holds),
  // where every reference is a clause: the filled text follows from them alone.
  struct TMaskedDef {
    bool HasNumericNull = false;
    qint8 Outcome = 0;
  };
  using TMaskedDefs = std::unordered_map<quint64, TMaskedDef>;
  // A layer classification of the run with the settings every record reads.
  struct TPreparedLayer {
    qint32 ID = 0;
    TVClass_SVQ_Layer* Layer = nullptr;
    TSVQ_LayerSearch Search = qls_egal;
    TSVQ_LayerSub Sub = qsu_egal;
    TSVQ_GrundWasser GroundWater = qlw_egal;
    QString Def;
    QString Expression;
    TFilledDefs* Filled = nullptr;  // FFilledDefs' texts of Def
    TMaskedDefs* Masked = nullptr;  // FMaskedDefs' outcomes of Def
    TRunLayerClass Class;
  };
  void CollectPreparedLayers(std::vector<TPreparedLayer>& ALayers);
  // Of the id while a classification runs; nil otherwise or for an id it did not prepare.
  const TPreparedLayer* RunPrepared(qint32 AnID) const;
  // The references of a classification, collected when it is prepared and resolved on the
  // first structure they meet, so that a record is not the place to look them up.
  struct TPreparedParams {
    bool Valid = false;
    qint32 ID = 0;
    const TVClass_TableStructure* Structure = nullptr;
    bool Resolved = false;
    QStringList Refs;
    std::vector<TPreparedParam> Params;
    std::vector<qint32> ClauselOrder;  // the clause references, stably by field index
    bool ClauseOnly = false;           // every reference a clause or "$0:", at most 64
    bool LayersReady = false;
    std::vector<TPreparedLayer> Layers;  // as ClassLayers, the existing ones
    // The references' kinds, clauses and lines, made once: a structure adds the fields.
    bool RefsResolved = false;
    std::vector<TPreparedParam> RefParams;
    // The run is kept for the next object while no watched object changed since Stamp:
    // the query's tree is watched. Its fields are resolved again for each object.
    bool Kept = false;
    quint64 Stamp = 0;
    mutable std::unordered_map<quint64, TJoinedClasses> Joined;  // RunJoinedClasses
  };
  // Every record of a layer table with its layer id and component number, read once.
  struct TLayerRow {
    TVClass_Record* Record;
    qint32 LayerID;
    qint32 Counter;
    double To = 0;        // of a main row: its bottom
    double ToBefore = 0;  // of a main row: the bottom of the main row above the first of its layer id
  };
  struct TLayerIndex {
    qint32 IDFld = -1, CntFld = -1, FromFld = -1, ToFld = -1;
    std::vector<TLayerRow> Rows;
    std::vector<size_t> Mains;  // the main rows in order
    std::vector<size_t> Subs;   // the sub-layer rows by layer id, each id's in table order
  };
  struct TSubByID;
  // AOwn: the record's row of AIndex when the caller knows it.
  void AddLayerEntry(TVClass_Table* Table, TVClass_Record* Record, double RangeTop, double RangeBottom,
                     bool HasRange, TSVO_QSchichten& Result, const TLayerIndex* AIndex,
                     const TLayerRow* AOwn = nullptr);
  TPreparedParams FPrepared;
  // Above zero while a classification runs: only then are the prepared layer
  // classifications known to be the collection's (none can be deleted meanwhile).
  qint32 FRunScope = 0;
  friend class TSVQ_RunScope;
  void ResolvePreparedParams(const TVClass_TableStructure* Structure);
  // The filled definition by definition (ATexts, of FFilledDefs) and by the values (AKey,
  // made from ParamList on first use); records of one table mostly repeat a handful of
  // value combinations. Bounded like the other run caches.
  TFilledDef& FilledLayerDef(const QStringList& ParamList, QString& AKey, const QString& ADef, TFilledDefs& ATexts);
  std::unordered_map<QString, TFilledDefs> FFilledDefs;
  size_t FFilledCount = 0;
  // The outcomes by clause outcomes, per definition, for the references FMaskedRefs;
  // bounded like the filled texts.
  std::unordered_map<QString, TMaskedDefs> FMaskedDefs;
  QStringList FMaskedRefs;
  size_t FMaskedCount = 0;
  // With clause-only references: the clause outcomes of the record into AMask (and its
  // true clauses into the record's result); false when the record takes the general way.
  bool ClauseMask(qint32 AnID, const TVClass_TableStructure* Structure, TSVO_QSSchicht& Layer, quint64& AMask);
  // The reference lines of a clause mask, as CalcLayerParams would give them.
  QStringList MaskLines(quint64 AMask) const;
  // The condition's outcome of a filled definition, evaluated on first use.
  qint8 ConditionOutcome(TFilledDef& AFilled);

  void LoadFromLegacyClassification(const TSVQ_Classification& ALegacy);
  // The three groups of depth variable names: top depths, bottom depths, thickness.
  void DepthNames(QStringList& ATop, QStringList& ABottom, QStringList& ABoth) const;
};
