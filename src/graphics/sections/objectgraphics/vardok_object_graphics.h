#pragma once
// TVClass_VardokObjectGraphics: turns a loaded stored object into what the graphic
// elements draw. It keeps nothing between calls: every operation takes the object
// and writes into the object or into a table the caller owns.
//

#include <QString>
#include <QStringList>
#include <functional>

#include "core/codes.h"
#include "framework/persistent/text_options.h"
#include "framework/persistent/tv_vardok.h"
#include "model/tables/field_units.h"

class TVClass_Database;
class TVClass_Record;
class TVClass_Table;
class TVClass_TableStructure;
class TVClass_VardokObject;
class TWBO_GAnteile;
class TLTO_CalculatedLocTypeVars;
class TSVO_ComponentPics;
class TSVO_LayerPics;
class TSVO_LayerTexts;
class TSVO_SubLayerTexts;
class TSVO_WellPics;
class TSVO_DrawWellElements;
class TVClass_Piezometers;
class TVClass_WellText;
class TVClass_WellTableText;
class TSVO_SamplePics;
class TVOG_SymbolLogPictures;
class TVClass_UGL_Borehole;
class TVClass_WELMGeothermic;
class TVClass_LogLayerQueryGeothermic;
class TVClass_IDList;

class TVClass_VardokObjectGraphics : public TV_Vardok {
  VARDOK_CLASS(TVClass_VardokObjectGraphics, TV_Vardok)

 public:
  // The project of the object as general-data fields "%Project_" + the project
  // column (added once, values overwritten on every call). Nothing without the
  // object's project in the database's project cache.
  void GENDATA_AddProjectInfo(TVClass_VardokObject* AObject, TVClass_Database* ADatabase);
  // Prepares the class data of every table for output in the unit system and adds
  // the project table ("PRJMGR", or "PRJMGR_KrelmE" for the extended project
  // manager) with one record of the object's project.
  void CLASSDATA_PrepareForGraphic(TVClass_VardokObject* AObject, TVClass_Database* ADatabase,
                                   const QString& AUnitSystem);
  // The preparation the objects cache runs on every object it adds for graphic use.
  static void PrepareLoadedObject(TVClass_VardokObject* AObject, TVClass_Database* ADatabase,
                                  const QString& AUnitSystem);

  // Estimates the ground's thermal conductivity below the settings' point, which has no
  // borehole of its own: the stored boreholes around it, shifted to its terrain height,
  // are averaged per depth interval, nearest first. The object gets the used boreholes as
  // "%SEARCHRESULT" and one record per reached interval in "%GEOTHERMICLOG". Names from
  // the settings must be the search table's own; the point is bound, never spliced.
  void WELM_CalculateGeothermic_PrepareForGraphic(TVClass_VardokObject* AObject, TVClass_Database* ADatabase,
                                                  const TVClass_WELMGeothermic& AGeothermic);
  // The layers of one borehole (bottom depths in ADepthField, conductivity "VLQWLF"),
  // shifted down by AShift, fill the parts of the intervals not yet covered; the intervals
  // taken count the object and its distance class. True when any part was taken; false
  // also when a field is missing. A depth or value that is no number raises.
  static bool WELM_AddLayersToIntervalls(const TVClass_Table& ALayers, const QString& ADepthField, double AShift,
                                         qint32 ADistanceClass, TVClass_LogLayerQueryGeothermic& AEvaluator,
                                         const QString& AObjectName);
  // 1 plus the number of leading distances below ADistance.
  static qint32 WELM_DistanceClass(const TVClass_IDList* ADistances, double ADistance);

  // Reads the stored data sequences of an object that was loaded without them into
  // its sequence tables, in the unit system (name or GUID; empty: as stored); once,
  // a second call reads nothing. The database's loader reads all sequences of the
  // object at once into its value table, so ASequenceName (nil: all) and
  // AAddToDataTable choose nothing yet.
  void DATASEQ_CheckLoadData(TVClass_VardokObject* AObject, TVClass_Database* ADatabase, bool AAddToDataTable,
                             const QString& AUnitSystem, const QString* ASequenceName);
  // One row per sample of AINVIDList in the sample table: depth (the middle for
  // APunktDarstellung 1, the top for 2, else the bottom; the top for a point sample)
  // and the value of the field named after "-> "; sorted by depth.
  void DATASEQ_CreateFromSamples(TVClass_VardokObject* AObject, const QString& AGraphicParamName,
                                 const QStringList& AINVIDList, quint8 APunktDarstellung, TVClass_Table* ADestTable);
  // "-+  TABLE:FIELD": one row at depth 0 with the field of the table's first record.
  void DATASEQ_CreateFromGenData(TVClass_VardokObject* AObject, const QString& GraphicParamName,
                                 TVClass_Table* FinalParamValues);
  // "-|  TABLE:FIELD": one row per layer at its bottom depth; a coded field gives
  // the mean bar width of its codes.
  void DATASEQ_CreateFromLayers(TVClass_VardokObject* AObject, const QString& GraphicParamName,
                                TVClass_Table* FinalParamValues);

  // The composed sign of a layer record at ASignLevel: main, sub and additional signs
  // with their legend entries, from the soil components the object computes for the
  // record; the consistency references come from the same computation.
  void LAYERS_BuildLayerSign(TVClass_VardokObject* AObject, const TVClass_Record* ARecord,
                             const TVClass_TableStructure* AStructure, qint32 ASignTRC, qint32 ATextTRC,
                             qint32 ASignLevel, TLayerSignType ASignStyle, TLayerSign& ALayerSign,
                             TConsistencyRefs& AKonsistenz);
  // Arranges the components (in list order) into ALayerSign. ASignTable names the sign
  // library that tells additional signs from fills.
  static void LAYERS_ArrangeLayerSign(const TWBO_GAnteile& AComponents, const QString& ASignTable,
                                      TLayerSignType ASignStyle, TLayerSign& ALayerSign);

  // Layer texts of an object's layer data source (or of ADataTable when given): one per
  // layer taken by the range, from AMacro; the "§" sections of the macro are expanded per
  // component of the layer, into AResSubs when given.
  void LAYERS_CalculateMacro(TVClass_VardokObject* AObject, TVClass_Table* ADataTable, const QString& ATabDesc,
                             qint32 ATranslationID, const QString& AUnitSystem, double AVon, double ABis, bool AAuto,
                             TSVO_TransOpts ATransOpts, const QString& AMacro, double AAngleFactor,
                             TSVO_LayerTexts& AResTxte, TSVO_SubLayerTexts* AResSubs);
  // The texts of a ground-description borehole inside AEnclosing: one per admitted layer,
  // the sections expanded per sub-layer.
  void LAYERS_CalculateGroundDescriptionMacro(TVClass_VardokObject* AObject, TVClass_UGL_Borehole& ABorehole,
                                              const TVClass_Table& AEnclosing, qint32 ATranslationID,
                                              const QString& AUnitSystem, double AVon, double ABis, bool AAuto,
                                              TSVO_TransOpts ATransOpts, const QString& AMacro, double AAngleFactor,
                                              TSVO_LayerTexts& AResTxte, TSVO_SubLayerTexts* AResSubs);
  // The text of one layer record appended to AResTxte; the caller has filled ACalcVars.
  void LAYERS_CalculateRecordMacro(TVClass_VardokObject* AObject, const TVClass_Table* ATable,
                                   const TVClass_Record* AGRecord, double AHG, double ALG, const QString& AMacro,
                                   qint32 ATranslationID, const QString& AUnitSystem,
                                   const TLTO_CalculatedLocTypeVars* ACalcVars, TSVO_TransOpts ATransOpts,
                                   TSVO_LayerTexts& AResTxte, TSVO_SubLayerTexts* AResSubs);
  // Replaces every section from one "§" to the next by AReplace(its content); a lone "§"
  // and what follows it stay as they are.
  static QString LAYERS_ExpandSections(const QString& AMacro, const std::function<QString(const QString&)>& AReplace);
  // Where a component's text stands: between its own top and bottom, or at the one it has
  // (kept just above the layer's bottom), or at the layer's top when it has neither.
  static void LAYERS_SubLayerTextDepths(bool AHasTop, double ATop, bool AHasBottom, double ABottom, double AHG,
                                        double ALG, double& AResHG, double& AResLG, double& ABeiTiefe,
                                        double& ASortTiefe);

  // The layer pictures of a layer data source with the settings of AResDINPic: the signs of
  // one level, or with merging those of SignLevel on the back colours of BackColorLevel.
  // True when pictures were built.
  bool LAYERS_CalculateMergedTablePictures(TVClass_VardokObject* AObject, const QString& ATabDesc,
                                           TSVO_LayerPics& AResDINPic);
  // The pictures of a ground-description borehole: one per admitted layer, an interbedding
  // of its ground types when it has several.
  bool LAYERS_CalculateGroundDescriptionPictures(TVClass_VardokObject* AObject, const TVClass_UGL_Borehole& ABorehole,
                                                 qint32 ASignLevel, TSVO_LayerPics& APics, qint32& ABreakProz);
  // The pictures of one sign level; ABreakProz is the break percent of the source.
  bool LAYERS_CalculateLevelPictures(TVClass_VardokObject* AObject, const QString& ATabDesc, qint32 ASignLevel,
                                     TSVO_LayerPics& APics, qint32& ABreakProz);

  // The soil components of the standard borehole-log object types as bands over their
  // own depths, from the component records of a layer table that are marked to be
  // plotted. False at once for other object types; else whether AResCOMPic holds any.
  bool LAYERS_ComponentsG1(TVClass_VardokObject* AObject, const QString& ATabDesc, TSVO_ComponentPics& AResCOMPic);

  // The text of one record without component texts (empty when there is none), its
  // depth variables taken from the record's own top and bottom.
  QString LAYERS_CalculateRecordMacro(TVClass_VardokObject* AObject, TFieldUnitType AFieldUnitType,
                                      const QString& AUnitSystem, const TVClass_Table* ATable,
                                      const TVClass_Record* AGRecord, const QString& AMacro, qint32 ATranslationID,
                                      TSVO_TransOpts ATransOpts);

  // The components of a layer table whose layer-type code has a graphic: symbols at one
  // depth and bands with a sign. False when the table, its components, the field or its
  // dictionary is missing; else whether AResCOMPic holds any.
  bool LAYERS_ComponentsWUMP_Z1(TVClass_VardokObject* AObject, const QString& ATabDesc,
                                const QString& ALayerTypeField, TSVO_ComponentPics& AResCOMPic);

  // ---- Wells (object_graphics_wells.cpp) -----------------------------------------------------
  // The measurement points (filters) of a well version: one picture for each casing
  // record of the piezometers 1 to 9 whose element code is a measurement-point code, its
  // sign in the translation type ATRCDrv and its graphic from the code. Visibility of
  // piezometers and drawing options are not asked. True when the list holds any.
  bool WELL_CalcFILPics(TVClass_VardokObject* AObject, qint32 AWellVersion, quint8 ATRCDrv, TSVO_WellPics& ResFILPics);
  // All pictures of a well version for a well drawing: borehole sections, annulus fills,
  // casings of the piezometers (hidden ones add to the sizes only), special elements,
  // ground-water marks in filters, depth labels and element texts, with the largest
  // diameters and the layout of the casing strings. ADrawWellElements is cleared first;
  // its option copies and language ids are read.
  void WELL_CalcPictures(TVClass_VardokObject* AObject, qint32 AWellVersion, TSVO_DrawWellElements& ADrawWellElements,
                         const TVClass_Piezometers* APiezometersSettings, const TVClass_WellText* AWellText,
                         double AAngleFactor, const QString& AUnitSystem);
  // The default label macro of a well table text in the sign translation type ATRCDrv:
  // the object type's default macro of the table when there is one, else one made from
  // the table's fields. Nothing without the object type's variables.
  void WELL_CreateDefaultTranslations(TVClass_VardokObject* AObject, quint8 ATRCDrv,
                                      TVClass_WellTableText& WellTableText);

  // The symbols of one symbol-log group (the codes' group plus 15) over the layers of a
  // layer table or a ground-description borehole; with component data the components or
  // sub-layers at their own depths and the layer's symbols in the gaps between them.
  // True when the list holds any picture; false for another kind of data source.
  bool LAYERS_CalcSymbolLogPictures(TVClass_VardokObject* AObject, const QString& ADataSourceDesc,
                                    qint32 ASymbolLogGroup, bool AUseComponentData,
                                    TVOG_SymbolLogPictures& ASymbolLogPictures, qint32 ASymbolLogTRC);

  // The sample pictures of the object's sample table: the selected samples within
  // Von..Bis (all with Auto), each with the sign of its symbol code and the macro text.
  // -2 when no sample can be selected, -1 when none gave a picture, else 0.
  qint32 SAMPLES_CalculatePictures(TVClass_VardokObject* AObject, qint32 ATRCDrv, qint32 TRCTx,
                                   const QString& AUnitSystem, double Von, double Bis, double Angle, bool Auto,
                                   const QString& SymbolField, const QString& Macro, const QString& PBArten,
                                   const QString& PBArtenField, bool PBArtenAsExcl, const QString& OptionalSelection,
                                   TSVO_SamplePics& ResPRBPic, const QString& SampleBegField,
                                   const QString& SampleEndField);
};
