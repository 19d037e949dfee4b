#pragma once
// The series of a data-sequence graphic: the parameter each shows, its own value
// axis and presentation, and the run-time data a drawing gathers per object: the
// loaded depth/value rows turned into depth-interval pictures for a page range,
// with the values just outside the range remembered. The collection computes the
// overall value range, stacks the series and aligns objects by elevation.

#include <QList>
#include <QString>
#include <QStringList>
#include <memory>

#include "core/collections.h"
#include "graphics/logs/data_seq_types.h"
#include "graphics/logs/data_seq_pics.h"
#include "graphics/logs/elements/data_seq_graphic.h"
#include "graphics/logs/value_axis.h"
#include "framework/persistent/tv_vardok.h"

class TVClass_LegendMacros;
class TVClass_LocalizeStrings;
class TVClass_PreSelection;
class TVClass_Selector;
class TVClass_Table;
class TVClass_VardokObject;
class TWO_System;

enum TDataSeqSerieType : quint8 { dsst_normal = 0, dsst_statistic = 1 };

// The parameter a series shows; its pre-selection restricts the rows.
class TVClass_DataSeqParam : public TV_Vardok {
  VARDOK_CLASS(TVClass_DataSeqParam, TV_Vardok)

 public:
  void InitProperties() override;
  // Its name inside a parameter list, else "Parameter".
  QString GetUserClassName() const override;
  qint32 GetImageIndex() const override { return 110; }
  quint16 GetClassChangeMsg() const override { return 203; }
  void* GetFrameInfoHandler() override { return GetParentGraphicElementar(); }

  QString ParamName() const { return GetPVString(1); }
  void SetParamName(const QString& V) { SetPVString(1, V); }
  QString Probenarten() const { return GetPVString(2); }
  void SetProbenarten(const QString& V) { SetPVString(2, V); }
  bool ProbenartenExl() const { return GetPVBoolean(3); }
  void SetProbenartenExl(bool V) { SetPVBoolean(3, V); }
  quint8 PunktDarstellung() const { return GetPVByte(4); }
  void SetPunktDarstellung(quint8 V) { SetPVByte(4, V); }
  QString ProbenartenField() const { return GetPVString(5); }
  void SetProbenartenField(const QString& V) { SetPVString(5, V); }
  TVClass_PreSelection* PreSelection() const;
  quint16 MFrameObjIndex() const { return GetPVWord16(7); }
  void SetMFrameObjIndex(quint16 V) { SetPVWord16(7, V); }
  QString Formel() const { return GetPVString(8); }
  void SetFormel(const QString& V) { SetPVString(8, V); }
  QString QueryName() const { return GetPVString(9); }
  void SetQueryName(const QString& V) { SetPVString(9, V); }
  QString DepthFieldName() const { return GetPVString(10); }
  void SetDepthFieldName(const QString& V) { SetPVString(10, V); }
  QString ParamNameDisplayName() const { return GetPVString(11); }
  void SetParamNameDisplayName(const QString& V) { SetPVString(11, V); }
  QString ParamUnit() const { return GetPVString(12); }
  void SetParamUnit(const QString& V) { SetPVString(12, V); }
  QString INVZBEGFieldName() const { return GetPVString(13); }
  void SetINVZBEGFieldName(const QString& V) { SetPVString(13, V); }

  // The source of AName (a query name set wins), or of the own parameter name.
  TSV_DataSequenceSource DataSequenceSource(const QString& AName) const;
  TSV_DataSequenceSource DataSequenceSource() const { return DataSequenceSource(ParamName()); }
  bool ParamFromMeasurement() const;
  bool ParamFromQuery() const { return DataSequenceSource() == dsqsource_Query; }
  qint32 DataSequenceSourceImage() const;
  // The name without its source prefix.
  static QString RemoveKennung(const QString& AField);
};

// One object's data of one series.
class TDataSequenceObjectData : public TObject {
 public:
  TDataSequenceObjectData(const QString& AINVID, double AElevation);
  ~TDataSequenceObjectData() override;

  TSVO_DataSeqPic* GetLastPic() const { return SONPics->Last(); }
  // A copy of the first row at MaxDepth, so that a general-data value covers 0..MaxDepth.
  void SetGeneralDataMaxDepth(double MaxDepth);
  // The values just above PageStart, for drawing into the page from above.
  void GetBeforePageRangeInfo(double PageStart, TSVO_DataSeqRangeInfo& PageRangeInfo) const;
  bool GetSonYWert(qint32 Index, double& Y, double& Wert, double& SecWert, bool& WertOK, bool& SecWertOK,
                   bool& YCalculated, QString& AnTxt, qint32& PicColor) const;
  bool GetSonAngle(qint32 Index, double& AAngle) const;

  QString INVID;
  // Fields 0 depth, 1 value text, 2 text of the optional macro, 3 angle.
  std::unique_ptr<TVClass_Table> LoadedData;
  // Fields 0 depth, 1 value.
  std::unique_ptr<TVClass_Table> LinkedData;
  std::unique_ptr<TSVO_DataSeqPics> SONPics;
  double MinValue = 0;
  double MaxValue = 0;
  double Elevation;
};

// A series' run-time data; the first object data is the master object's.
class TDataSequenceSeriesData : public TObject {
 public:
  TDataSequenceSeriesData();
  ~TDataSequenceSeriesData() override;

  TDataSequenceObjectData* AddObjectData(const QString& INVID, double ObjectElevation);
  TDataSequenceObjectData* GetMasterObjectData() const { return ObjectData.IsEmpty() ? nullptr : ObjectData.First(); }
  // The master's pictures when there are any.
  TSVO_DataSeqPics* GetMasterSONPics() const;
  TVClass_Table* GetParamValueTab(qint32 Index) const;
  bool GetMinMaxData(double& MinData, double& MaxData);
  void StapelToSONPics();
  void ClearPictures();

  TVardokObjectCollectionBase<TDataSequenceObjectData> ObjectData;
  std::unique_ptr<TSVO_DataSeqPics> StapelPics;
  double MinValue = 0;
  double MaxValue = 0;
};

class TVClass_DataSeqSerie : public TV_Vardok {
  VARDOK_CLASS(TVClass_DataSeqSerie, TV_Vardok)

 public:
  void InitProperties() override;
  void CreateRuntimeData() override;
  void FreeRuntimeData() override;
  // A caption without localized texts becomes the current language's text.
  void AfterInitProperties() override;
  void InitHelp() override;
  QString GetUserClassName() const override;
  qint32 GetImageIndex() const override;
  quint16 GetClassChangeMsg() const override { return 203; }

  TVClass_DataSeqParam* ParamDef() const { return GetObjectAs<TVClass_DataSeqParam>(1); }
  TVClass_DataSeqGraphic* Graphic() const { return GetObjectAs<TVClass_DataSeqGraphic>(2); }
  TVClass_ValueAxisParams* ParamAxisSerie() const { return GetObjectAs<TVClass_ValueAxisParams>(3); }
  TVClass_LegendMacros* LegendMacros() const;
  TVClass_LocalizeStrings* UserCaption_LocalizeStrings() const;
  // The current language's text when localized captions exist, else property 4.
  QString UserCaption() const;
  void SetUserCaption(const QString& V);
  TDataSeqSerieType SerieType() const { return dsst_normal; }
  quint16 MFrameObjIndex() const;
  TDataSequenceSeriesData* SeriesData() const { return FSeriesData.get(); }

  // ---- Parameter names ----
  // A blank name is the object's first data sequence; a "$" macro is translated
  // against the object's general data.
  QString GetFinalParamName(const QString& AParamDefParamName, TVClass_VardokObject* AVardokObject) const;
  QString GetFinalFirstParamName(TVClass_VardokObject* AVardokObject) const;
  QString GetFinalSecondParamName(TVClass_VardokObject* VardokObject) const;
  // The display name and unit of a stored data sequence, from the data-sequence
  // types of the object's type in AUnitSystem.
  void PrepareParamDefUnit(const QString& AUnitSystem, TVClass_VardokObject* AVardokObject);
  QString GetCaptionParamName(TVClass_VardokObject* VardokObject) const;
  static QString GetLayerTabName(const QString& FinalParamName);
  // The user caption, else the parameter's name.
  QString SeriesName() const;

  // ---- Tests ----
  bool UseChartLegend() const;
  bool UseSeriesLegend() const;
  bool HasColorLegend() const { return UseChartLegend() || UseSeriesLegend(); }
  bool IsBasedOnGeneralData() const;
  bool ShowAllMFrameObjects() const;
  // The series' own axis is drawn: it is no table and its axis is on.
  bool DrawSeparateParamAxis() const;
  bool IsEmptySerie() const;
  bool ShouldUseOptionalMacro() const;
  // A series added in the editor takes the master scale.
  void AfterUserAddCollectionItem() override;

  // ---- Pictures ----
  void CalculateSeriesLegend(TVClass_VardokObject* VardokObject);
  void ClearPictures();
  // Copies a stored data sequence into a depth/value table, with gap rows where
  // the layer depth selection rejects rows.
  void AddValuesFromSndTable(TVClass_Table* DestTable, TVClass_VardokObject* VardokObject,
                             const TVClass_Table* SourceTable, const TVClass_PreSelection* PreSelection);
  // The loaded rows of one object as pictures of the range Von..Bis (with Auto,
  // from depth 0 to the last row); whether there are pictures.
  bool CalcSONPic(TDataSequenceObjectData* ObjectData, double Von, double Bis, bool Auto);
  void GetMaxTxtLen(const TWO_System& World, qint32& Einzelwerte, qint32& Ausreisser) const;
  // Interrupts curves at gaps of at least the distance.
  void SchneideLeerStellen(TSVO_DataSeqPics* APictures, bool ACutAll, double ACutAllDistance) const;

 private:
  std::unique_ptr<TDataSequenceSeriesData> FSeriesData;
};

// The series of a graphic: never empty, numbered by their order.
// The parameter list of a data-sequence series: at least one parameter, sorted as listed.
class TVClass_DataSeqParams : public TV_Vardok {
  VARDOK_CLASS(TVClass_DataSeqParams, TV_Vardok)

 public:
  void InitProperties() override;
  void AfterInitProperties() override;
  void InitHelp() override {}
  QString GetUserClassName() const override { return GetMsgText(3700); }
  qint32 GetImageIndex() const override { return 132; }
  void GetCollectionClassInfo(TCollectionOptions& CollectionOptions) const override;

  TVClass_DataSeqParam* Param(qint32 AIndex) const;
};

class TVClass_DataSeqSeries : public TV_Vardok {
  VARDOK_CLASS(TVClass_DataSeqSeries, TV_Vardok)

 public:
  void InitProperties() override;
  void AfterInitProperties() override;
  void InitHelp() override { SetHelpClassID(1422); }
  QString GetUserClassName() const override { return GetMsgText(3175); }
  qint32 GetImageIndex() const override { return 58; }
  quint16 GetClassChangeMsg() const override { return 203; }
  void GetCollectionClassInfo(TCollectionOptions& CollectionOptions) const override;
  // Stacked series are added in front.
  bool ListViewUI_AddFirst() override;

  TVClass_DataSeqSerie* Serie(qint32 AIndex) const;
  TVClass_DataSeqSerie* AddSerie();
  bool Contains(const TV_Vardok* ASerie) const;
  // Every series' axis becomes a copy of the master scale.
  void ParamAxisChange(const TVClass_ValueAxisParams* AMasterParams);
  // The series whose object data reaches deepest, with those pictures.
  TVClass_DataSeqSerie* GetMasterSerie(TSVO_DataSeqPics*& MasterPics) const;
  TVClass_DataSeqSerie* GetMasterSerie() const;
  void CalcMinMaxValues();
  double FirstSeriesElevation() const;
  void CalcElevations(double MaxElevation);
  // Stacks the values of the series at equal depths; depths missing in a series
  // are dropped.
  void CalcStapel(bool Stapel100);
  bool IsLinkedTo(const QString& ALinkToName) const;
  void ClearSeriesPictures();
  bool AllSeriesAsTabelle() const;
  bool HasGraphWithTab() const;
  void GetMaxTxtLen(const TWO_System& World, qint32& Einzelwerte, qint32& Ausreisser) const;
  // Some series' pre-selection has quick-view selectors; with a list every
  // series adds the names of its selectors (and the selectors to AObjects).
  bool HasQVSelectors(QStringList* AList = nullptr, QList<TVClass_Selector*>* AObjects = nullptr) const;
  // Every series' pre-selection is offered the value; true when one took it.
  bool HasChangedQVSelectors(const QString& ASelectorName, const QString& ASelectorParam);
  void CalculateMinMaxDepth(double& MinDepth, double& MaxDepth) const;
  bool HasMeasurementSerie() const;
  bool HasAllMFrameSeries() const;

  // Run-time range of all series.
  double MinSonValue = 0;
  double MaxSonValue = 0;
};
