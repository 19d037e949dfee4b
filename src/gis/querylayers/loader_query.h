#pragma once
// The loader of a map's query layer: runs the layer's stored query into an attribute
// table (or takes a ready table) and makes one kernel feature per row, a point from
// two coordinate columns or any geometry from a "GEOWKT" column, in the map's
// coordinate system. Before the SQL runs the statement is offered to the map cache;
// a cached kernel layer for the same statement replaces the database read.
// Everything runs on the calling thread before Execute returns.

#include <QString>
#include <QList>
#include <QPair>
#include <QVariant>
#include <QVector>
#include <exception>
#include <functional>
#include <memory>
#include <vector>

#include "gis/kernel/gis_layer_vector.h"
#include "gis/maps/vore_layer_elementar.h"  // TOnRequestCacheLayer

enum TVardokFieldType : quint8;  // model/tables/field_def.h

class TEGISViewer;
class TVClass_Database;
class TRecordValueText;
class TVClass_Record;
class TVClass_Table;
class TV_Vardok;
class TVClass_VQQuery;
class TVClass_VQSingleQuery;


// A number column of a loaded row whose value was read already (Column -1: none).
struct TLoaderReadReal {
  qint32 Column = -1;
  double Value = 0;
};

class TEGISLayerLoaderQuery_Simple {
 public:
  explicit TEGISLayerLoaderQuery_Simple(TEGISViewer* AViewer);
  ~TEGISLayerLoaderQuery_Simple();
  TEGISLayerLoaderQuery_Simple(const TEGISLayerLoaderQuery_Simple&) = delete;
  TEGISLayerLoaderQuery_Simple& operator=(const TEGISLayerLoaderQuery_Simple&) = delete;

  // The attribute table: a copy of the foreign table, the rows of the query's first
  // single query (SQL select) or one registry row per result object (group).
  void DoPrepareQuery();
  // Raises EVardokError 4860 with the display name when no table could be made.
  void ExecuteSingleQuery(TVClass_VQSingleQuery* AVQSingleQuery, TVClass_Table* ATable);
  // A new empty kernel layer (named by the layer's GUID, captioned by its display
  // name, UTF-8); no layer when that fails.
  void Layer_PrepareNewLayer();
  void Layer_PrepareCacheLayer(std::unique_ptr<TGIS_LayerVector> ALayer);
  void Layer_AddInitialLayerStyle(TGIS_LayerVector& ALayer);
  void CreateShapesOnLayer();
  // The record's non-empty values as the shape's attributes; a value that cannot be
  // set is reported in ErrorDescription (message 8425) and the next one follows.
  void AddFieldDataToShape(const TVClass_Record& ARecord, qint32 AShape);
  // The record's non-empty values by layer field (index into the layer's Fields) into
  // AValues; the values of AX and AY are taken as read instead of being read again, and
  // numbers kept as numbers are handed over as numbers, not as their texts.
  void FieldValuesOf(const TVClass_Record& ARecord, QList<QPair<qint32, QVariant>>& AValues, TLoaderReadReal AX = {},
                     TLoaderReadReal AY = {});
  void SetSourceQueryCopy(const TVClass_VQQuery* AQuery);
  void DoAddToGISView();
  // Hands the kernel layer over; it stays in the viewer it was added to.
  std::unique_ptr<TGIS_LayerVector> TakeTatukLayer() { return std::move(FTatukLayer); }

  TV_Vardok* LayerBasic = nullptr;  // the layer's stored settings, not owned
  QString TemplateObjID;
  QString ErrorDescription;
  qint32 LayerEPSGCode = 0;
  qint32 MapEPSGCode = 0;
  TVClass_Database* SourceDatabase = nullptr;  // not owned
  QString SourcePrjID;
  bool WasLoaded = false;
  bool HasWKTGeometry = false;
  TVClass_Table* ForeignTable = nullptr;  // not owned
  bool UseEPSGRecordValues = true;
  std::function<void(const QString& ASQLStatement, bool& ADoExecute)> OnBeforeExecuteSQL;
  QString XField = QStringLiteral("XCOORD");
  QString YField = QStringLiteral("YCOORD");
  QString WKTField;
  QString EPSGField = QStringLiteral("EPSG");
  QString INVIDField = QStringLiteral("INVID");

  TGIS_LayerVector* TatukLayer() const { return FTatukLayer.get(); }
  TVClass_Table* Table() const { return FTable.get(); }
  TVClass_VQQuery* SourceQuery() const { return FSourceQuery.get(); }

 private:
  QString DisplayName() const;
  QString LayerGUID() const;
  // The points of the X and Y columns (EPSG values above 1 converted into the map's
  // system when that is asked), then the layer's system.
  void AddPointsToLayer(bool ATransform, bool AHasEPSGColumn);
  // The geometries of the WKT column, each from its row's system into the map's.
  void AddObjectsToLayer(qint32 AWKTColumn, bool AHasEPSGColumn);

  TEGISViewer* FViewer = nullptr;
  std::unique_ptr<TVClass_Table> FTable;
  std::unique_ptr<TVClass_VQQuery> FSourceQuery;
  std::unique_ptr<TGIS_LayerVector> FTatukLayer;
  // The layer field of each table column (-1: none) for the shapes being built, and
  // the column's type, both looked up once per build.
  QVector<qint32> FFieldColumns;
  QVector<TVardokFieldType> FFieldTypes;
  // The values of one record by column, gathered in one pass over its values.
  std::vector<const TRecordValueText*> FValueOf;
};

class TEGISLoaderQuery {
 public:
  explicit TEGISLoaderQuery(TEGISViewer* AViewer);
  ~TEGISLoaderQuery();

  // Prepares the table, takes the cached layer or builds a new one, adds it to the
  // viewer and calls OnLoaded. Preparing errors of a new layer pass to the caller; of
  // a layer from a stored map they stay in ErrorDescription under message 4876.
  void Execute();

  void SetSourceQuery(const TVClass_VQQuery* AQuery) { FSimple->SetSourceQueryCopy(AQuery); }
  void SetForeignTable(TVClass_Table* ATable) { FSimple->ForeignTable = ATable; }
  void SetUseEPSGRecordValues(bool AValue) { FSimple->UseEPSGRecordValues = AValue; }
  void SetBasicSettings(TV_Vardok* ABasic) { FSimple->LayerBasic = ABasic; }
  void SetSourceDatabase(TVClass_Database* ADatabase) { FSimple->SourceDatabase = ADatabase; }
  void SetSourcePrjID(const QString& AID) { FSimple->SourcePrjID = AID; }
  void SetLayerEPSGCode(qint32 ACode) { FSimple->LayerEPSGCode = ACode; }
  void SetMapEPSGCode(qint32 ACode) { FSimple->MapEPSGCode = ACode; }
  void SetTemplateObjID(const QString& AID) { FSimple->TemplateObjID = AID; }
  bool WasLoaded() const { return FSimple->WasLoaded; }
  void SetWasLoaded(bool AValue) { FSimple->WasLoaded = AValue; }
  bool HasWKTGeometry() const { return FSimple->HasWKTGeometry; }
  TGIS_LayerVector* TatukLayer() const { return FSimple->TatukLayer(); }
  std::unique_ptr<TGIS_LayerVector> TakeTatukLayer() { return FSimple->TakeTatukLayer(); }
  QString ErrorDescription() const { return FSimple->ErrorDescription; }
  // The preparing error kept in ErrorDescription; nil when the table was prepared.
  std::exception_ptr PrepareFailure() const { return FPrepareFailure; }
  // The hash of the last statement offered; 0 while there was none.
  qint32 StatementHash() const;
  QString SQLStatement() const { return FSQLStatement; }
  TEGISLayerLoaderQuery_Simple& Simple() { return *FSimple; }

  // Kept only: loading always runs at once on the calling thread.
  quint8 LoadType = 0;
  std::function<void(TEGISLoaderQuery* ASender)> OnLoaded;
  TOnRequestCacheLayer OnRequestCacheLayer;

 private:
  void BeforeExecuteSQL(const QString& ASQLStatement, bool& ADoExecute);

  std::unique_ptr<TEGISLayerLoaderQuery_Simple> FSimple;
  QString FSQLStatement;
  std::unique_ptr<TGIS_LayerVector> FCacheLayer;
  std::exception_ptr FPrepareFailure;
};
