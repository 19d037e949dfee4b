#pragma once
// What the layers above the elements answer about the objects a frame hands to
// its elements: the frames, databases, loaded objects and frame queries live
// above this library, so an element reaches their contents only through these
// entries, which the library that defines frame queries installs. Without them
// an element has no frame data and gives the neutral answer.

#include <QString>
#include <QStringList>
#include <QtGlobal>
#include <memory>

#include "framework/persistent/text_options.h"

class QImage;
class TSJPGImage;
class TVardokStream;
class QPainter;
class QRect;
class TVClass_Database;
class TVClass_LoadedVardokObject;
class TVClass_VardokObject;
class TVClass_MeasurementDescription;
class TVClass_MesdataInvidList;
class TVClass_ObjectTypeDefinitions;
class TVClass_ProjectParams;
class TVClass_VQFrameQuery;
class TVClass_VQSingleQuery;
class TVClass_VQSingleQueries;
class TVClass_GraphicGroup;
class TVO_PortalData;
class TVClass_VardokTree;
class TLoadedSingleQueryResult;
class TVClass_Record;
class TVClass_Table;
class TVClass_TableStructure;
class TLTO_CalculatedLocTypeVars;
class TV_Vardok;
struct TADCGraphicADCs;
class TSJPGImage;

struct TElementDataServices {
  // Property 1 of the database.
  QString (*DatabaseName)(const TVClass_Database* ADatabase) = nullptr;
  // The object's elevation, NaN when it has none.
  double (*ObjectElevation)(const TVClass_LoadedVardokObject* AObject) = nullptr;
  // The object-type descriptor and the short name of the object.
  QString (*ObjectDescriptor)(const TVClass_LoadedVardokObject* AObject) = nullptr;
  QString (*ObjectShortName)(const TVClass_LoadedVardokObject* AObject) = nullptr;
  // The stored object a loaded object holds; nil when it stands without one.
  const TVClass_VardokObject* (*StoredObjectOf)(const TVClass_LoadedVardokObject* AObject) = nullptr;
  // The object-type definitions of the object, of the database.
  TVClass_ObjectTypeDefinitions* (*ObjectDefinitions)(const TVClass_LoadedVardokObject* AObject) = nullptr;
  TVClass_ObjectTypeDefinitions* (*DatabaseDefinitions)(const TVClass_Database* ADatabase) = nullptr;
  // The object's ids of a kind, below the frame's measuring point and of the kinds named.
  void (*PrepareINVIDs)(const TVClass_LoadedVardokObject* AObject, qint32 AINVIDType, const QString& AFrameINVID,
                        const QString& AINVArten, const QString& AINVArtenField, bool AINVArtenExcl,
                        QStringList& AINVIDList) = nullptr;
  // Opens the database (and project) of the parameters; ANeedsRecalculation tells
  // whether the name was replaced, also when the opening then fails.
  void (*OpenDataConnection)(TVClass_ProjectParams& AProjectParams, bool& ANeedsRecalculation) = nullptr;
  // The frame query's cached or newly read result for one frame object.
  TLoadedSingleQueryResult* (*FrameQueryResultNeeded)(TVClass_VQFrameQuery* AHelper, TVClass_Database* ADatabase,
                                                      TVClass_VQSingleQuery* ASingleQuery, quint8 AObjectType,
                                                      const QString& AObjectID, const QStringList* AFieldList,
                                                      bool AUseDistinct, const QString& AUnitSystem) = nullptr;
  // The table structure and first record of a frame query's loaded result; false when
  // the result holds no record.
  bool (*ResultFirstRecord)(const TLoadedSingleQueryResult* AResult, const TVClass_Record*& ARecord,
                            const TVClass_TableStructure*& AStructure) = nullptr;
  // The record of that 0-based index of a frame query's loaded result with the table
  // structure; false past the last record.
  bool (*ResultRecord)(const TLoadedSingleQueryResult* AResult, qint32 AIndex, const TVClass_Record*& ARecord,
                       const TVClass_TableStructure*& AStructure) = nullptr;
  // The data table behind a display data source of the object, its automatic layer
  // table and the field names of a sign level of one of its tables.
  QString (*DataTableFromDisplaySource)(const TVClass_LoadedVardokObject* AObject, const QString& ASource) = nullptr;
  QString (*AutoLayerTable)(const TVClass_LoadedVardokObject* AObject) = nullptr;
  QString (*SignLevelFieldNames)(const TVClass_LoadedVardokObject* AObject, const QString& ATable, qint32 ALevel) = nullptr;
  // Lines "name [descriptor]" of the object's layer tables (with the ground-description
  // types when asked), of the tables of its ground-water calculations and of its well
  // versions (the version id in the brackets); whether its object type calculates its
  // ground water automatically.
  void (*LayerTableLines)(const TVClass_LoadedVardokObject* AObject, bool AAddUGLDescriptionTypes,
                          QStringList& ALines) = nullptr;
  void (*GroundWaterTableLines)(const TVClass_LoadedVardokObject* AObject, QStringList& ALines) = nullptr;
  bool (*AutoGroundWaterCalculation)(const TVClass_LoadedVardokObject* AObject) = nullptr;
  void (*WellVersionLines)(const TVClass_LoadedVardokObject* AObject, QStringList& ALines) = nullptr;
  // Tree nodes for the tables and fields of a single query.
  void (*BuildQueryTableParameters)(TVClass_Database* ADatabase, TVClass_VQSingleQuery* AQuery, TVClass_VardokTree* ATree,
                                    quint32 AOptions, const QString& AUnitSystem) = nullptr;
  // The fields of the data table of an investigation kind of an object type (its
  // investigation type answered), and the data types of an investigation type with
  // their parameters.
  QString (*InvTypeParameters)(const TVClass_ObjectTypeDefinitions* ADefinitions, TVClass_VardokTree* ATree,
                               const QString& AObjectType, qint32 AKind, quint32 AOptions) = nullptr;
  // The parameter tree of the definitions of an object type (all tables, no special prefix).
  void (*ObjectTypeParameters)(const TVClass_ObjectTypeDefinitions* ADefinitions, TVClass_VardokTree* ATree,
                               const QString& AObjectType, qint32 AVarType1, qint32 AVarType2,
                               quint32 AOptions) = nullptr;
  void (*ComplexParameters)(const TVClass_MeasurementDescription* ADescription, TVClass_VardokTree* ATree,
                            const QString& AInvType, quint32 AOptions) = nullptr;
  // The measurement description of the list, and the loading of the measurement data
  // of ids and data types from a database (with complex sub-types, without table
  // structures); installed by the library of the measurement-data list.
  TVClass_MeasurementDescription* (*MesDescription)(const TVClass_MesdataInvidList* AList) = nullptr;
  void (*LoadMessData)(TVClass_MesdataInvidList* AList, const QString& ADatabaseName, const QStringList& AInvidList,
                       const QStringList& ADatTypList, const QString& AUnitSystem) = nullptr;
  // The display name of a graphic parameter reference in the description.
  QString (*GraphicParamName)(const TVClass_MeasurementDescription* ADescription, const QString& AGraphicParam) = nullptr;
  // The field names of a data type: of a measurement programme of the system's
  // description when one is named, else those of ADescription by the field-list options.
  // The documents of the pictures. A graphic's documents cache (a set of the document
  // sets of owners, made here); whether a database keeps documents; the set of a key
  // added to the cache and read from the database unless the cache has it; the
  // documents of the holder's set that a source name gives, appended to its list; the
  // loaded document data kept in the cache and found there.
  std::unique_ptr<TV_Vardok> (*NewDocumentsCache)() = nullptr;
  bool (*DocumentsCanUse)(const TVClass_Database* ADatabase) = nullptr;
  void (*DocumentsNeedSet)(TV_Vardok* ACache, TVClass_Database* ADatabase, const QString& APRJID,
                           const QString& AINVID) = nullptr;
  void (*DocumentsFillList)(const TV_Vardok* ACache, const QString& ASourceName, TADCGraphicADCs& AGraphicADCs) = nullptr;
  void (*DocumentsCacheData)(TV_Vardok* ACache, const TV_Vardok& ADocument) = nullptr;
  void (*DocumentsFindCachedData)(const TV_Vardok* ACache, TV_Vardok& ADocument) = nullptr;
  // The angle of a document's picture-log information (0 without one).
  double (*DocumentPictureLogAngle)(const TV_Vardok& ADocument) = nullptr;
  // A picture's current document prepared for drawing by the database, its print-icon
  // flag set first; the text and message id of what shows in place of a document that
  // cannot be drawn (empty and 0 for one that can).
  void (*DocumentsPrepare)(TVClass_Database* ADatabase, TV_Vardok& ADocument, bool APrintIcon, QString& AProblem,
                           qint32& AProblemID) = nullptr;
  // The prepared document drawn into the device rectangle (narrowed when fitted);
  // ADrawable tells whether it holds content or a map rather than only information
  // about itself; false when nothing was drawn.
  bool (*DocumentsDraw)(TV_Vardok& ADocument, QPainter* APainter, QRect& ADestination, bool AFit,
                        qint32 APixelsPerInch, bool& ADrawable) = nullptr;
  // The raster image a prepared document holds and the document's loaded bytes; nil when none.
  TSJPGImage* (*DocumentsImage)(const TV_Vardok& ADocument) = nullptr;
  TVardokStream* (*DocumentsData)(const TV_Vardok& ADocument) = nullptr;
  // The icon of the document's file type (false when it has none) and whether it is printed.
  bool (*DocumentsIcon)(const TV_Vardok& ADocument, QImage& AIcon, bool& APrintIcon) = nullptr;
  // The class data of the object's table drawn into the device rectangle; false when
  // the object has no drawable table of that name.
  bool (*DrawObjectClassData)(const TVClass_LoadedVardokObject* AObject, const QString& ATable, QPainter* APainter,
                              const QRect& ADestination) = nullptr;
  void (*DataTypeFieldNames)(const TVClass_MeasurementDescription* ADescription, const QString& ADescriptor,
                             const QString& AProgram, quint32 AOptions, QStringList& AStrings) = nullptr;
  // The frame queries: how many, their data-source names appended, the one of a
  // graphic data-source name ("-> " and the query's name; nil when none).
  qint32 (*FrameQueryCount)(const TVClass_VQSingleQueries* AQueries) = nullptr;
  void (*FrameQueryDataSources)(TVClass_VQSingleQueries* AQueries, QStringList& AList) = nullptr;
  TVClass_VQSingleQuery* (*FrameQueryBySource)(const TVClass_VQSingleQueries* AQueries, const QString& ASource) = nullptr;
  // The portal request's query parameters handed to the frame queries of the same name.
  void (*PortalParamsToFrameQueries)(TVClass_VQFrameQuery* AHelper, TVClass_Database* ADatabase,
                                     TVClass_VQSingleQueries* AQueries, const TVO_PortalData* APortalData) = nullptr;
  // Fills a frame with its objects from the portal's object ids or its master frame query.
  void (*ExecuteMasterFrameQuery)(TVClass_GraphicGroup& AGroup, TVClass_Database* ADatabase,
                                  const TVO_PortalData* APortalData) = nullptr;
  // The text a quick-view selector reference stands for: the selector's parameter as
  // display text, translated through its dictionary unless the option starts with C (R:
  // translation type 0, else 2); a selector without parameter gives its expression.
  QString (*SelectorContentText)(const TV_Vardok* ASelector, const QString& AOption) = nullptr;
  // The passes of a variable text over its bound object: its general data (language 0:
  // the object's own) with the calculated variables and the object id text; the record
  // pass against the first row of a frame query's result, an empty row of the result's
  // structure when it has none; whether an object-type variable of a page-dependent
  // kind (variable type 3) occurs in the macro.
  QString (*TranslateGeneralText)(const TVClass_LoadedVardokObject* AObject, const QString& AText, qint32 ALanguage,
                                  const QString& AUnitSystem, const TLTO_CalculatedLocTypeVars* AVars,
                                  const QString& AObjectID, TSVO_TransOpts AOptions) = nullptr;
  QString (*TranslateResultText)(const TVClass_LoadedVardokObject* AObject, const TLoadedSingleQueryResult* AResult,
                                 const QString& AText, qint32 ALanguage, const QString& AUnitSystem,
                                 TSVO_TransOpts AOptions) = nullptr;
  bool (*UsesPageDependentVariables)(const TVClass_LoadedVardokObject* AObject, const QString& AMacro) = nullptr;
  // Opens a run of texts over one object for as long as the holder lives: what each pass
  // reads of the object's general data (its language, elevation, dictionary texts, the
  // split references) is read once for the run. Held for one text's passes only, since
  // the object may be loaded anew between calculations.
  std::shared_ptr<void> (*BeginObjectTextRun)(const TVClass_LoadedVardokObject* AObject) = nullptr;
  // The measurement "$" references of a variable text resolved by the measurement-data
  // list: statistics of a field over ATable when given, else over the measurements of
  // the object's measuring points (AINVID, the object's own, a filter's or a sample's).
  void (*MeasurementGraphicText)(TVClass_MesdataInvidList* AList, const TVClass_LoadedVardokObject* AObject,
                                 const TVClass_Table* ATable, const QString& ADatabaseName, const QString& AINVID,
                                 bool AAsRTF, qint32 ALanguage, QString& AText) = nullptr;
  // A text macro translated against the object in the current translation language and
  // the global unit system.
  QString (*TranslateObjectText)(const TVClass_LoadedVardokObject* AObject, const QString& ATextMacro) = nullptr;
};

TElementDataServices& ElementDataServices();
