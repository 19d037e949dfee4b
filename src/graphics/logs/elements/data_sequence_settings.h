#pragma once
// The settings tree of a data-sequence graphic as far as its quick view
// reaches: the value axis with its scale and the quick-configuration switch,
// the series with the selectors of their parameters and their own value axes. A
// master scale is copied into every series.

#include <QList>
#include <QString>
#include <QStringList>

#include "graphics/logs/value_axis.h"
#include "model/framework/tv_vardok.h"

class TVClass_PreSelection;
class TVClass_Selector;

enum TDataSeqDrawType : quint8 {
  dsqdt_Curve = 0,
  dsqdt_bar = 1,
  dsqdt_table = 2,
  dsqdt_symbols = 3,
  dsqdt_CurveSymbols = 4
};

// The parameter (value) axis of a data-sequence graphic.
class TVClass_ValueAxis : public TV_Vardok {
  VARDOK_CLASS(TVClass_ValueAxis, TV_Vardok)

 public:
  void InitProperties() override;
  QString GetUserClassName() const override { return GetMsgText(3063); }
  qint32 GetImageIndex() const override { return 6; }
  quint16 GetClassChangeMsg() const override { return 213; }

  // All series share the scale of this axis.
  bool UseMasterSkala() const { return GetPVBoolean(1); }
  void SetUseMasterSkala(bool V) { SetPVBoolean(1, V); }
  TVClass_ValueAxisParams* Skala() const { return GetObjectAs<TVClass_ValueAxisParams>(2); }
  // The axis may be changed by a quick view.
  bool AllowQuickConfig() const { return GetPVBoolean(5); }
  void SetAllowQuickConfig(bool V) { SetPVBoolean(5, V); }
};

// The parameter a series shows; its pre-selection restricts the rows.
class TVClass_DataSeqParam : public TV_Vardok {
  VARDOK_CLASS(TVClass_DataSeqParam, TV_Vardok)

 public:
  void InitProperties() override;

  QString ParamName() const { return GetPVString(1); }
  void SetParamName(const QString& V) { SetPVString(1, V); }
  TVClass_PreSelection* PreSelection() const;
};

// How a series is drawn.
class TVClass_DataSeqGraphic : public TV_Vardok {
  VARDOK_CLASS(TVClass_DataSeqGraphic, TV_Vardok)

 public:
  void InitProperties() override;

  TDataSeqDrawType DrawType() const { return TDataSeqDrawType(GetPVByte(1)); }
  void SetDrawType(TDataSeqDrawType V) { SetPVByte(1, V); }
};

class TVClass_DataSeqSerie : public TV_Vardok {
  VARDOK_CLASS(TVClass_DataSeqSerie, TV_Vardok)

 public:
  void InitProperties() override;

  TVClass_DataSeqParam* ParamDef() const { return GetObjectAs<TVClass_DataSeqParam>(1); }
  TVClass_DataSeqGraphic* Graphic() const { return GetObjectAs<TVClass_DataSeqGraphic>(2); }
  TVClass_ValueAxisParams* ParamAxisSerie() const { return GetObjectAs<TVClass_ValueAxisParams>(3); }
  QString UserCaption() const { return GetPVString(4); }
  void SetUserCaption(const QString& V) { SetPVString(4, V); }

  // The series' own axis is drawn: it is no table and its axis is on.
  bool DrawSeparateParamAxis() const;
  // The user caption, else the parameter's name.
  QString SeriesName() const;
};

// The series of a graphic: never empty, numbered by their order.
class TVClass_DataSeqSeries : public TV_Vardok {
  VARDOK_CLASS(TVClass_DataSeqSeries, TV_Vardok)

 public:
  void InitProperties() override;
  void AfterInitProperties() override;
  void GetCollectionClassInfo(TCollectionOptions& CollectionOptions) const override;

  TVClass_DataSeqSerie* Serie(qint32 AIndex) const;
  TVClass_DataSeqSerie* AddSerie();
  bool Contains(const TV_Vardok* ASerie) const;
  // Every series' axis becomes a copy of the master scale.
  void ParamAxisChange(const TVClass_ValueAxisParams* AMasterParams);
  // Some series' pre-selection has quick-view selectors; with a list every
  // series adds the names of its selectors (and the selectors to AObjects).
  bool HasQVSelectors(QStringList* AList = nullptr, QList<TVClass_Selector*>* AObjects = nullptr) const;
  // Every series' pre-selection is offered the value; true when one took it.
  bool HasChangedQVSelectors(const QString& ASelectorName, const QString& ASelectorParam);
};

class TVClass_DataSeqDrawSeries : public TV_Vardok {
  VARDOK_CLASS(TVClass_DataSeqDrawSeries, TV_Vardok)

 public:
  void InitProperties() override;
  QString GetUserClassName() const override { return GetMsgText(3051); }
  qint32 GetImageIndex() const override { return 8; }

  TVClass_DataSeqSeries* Series() const { return GetObjectAs<TVClass_DataSeqSeries>(1); }
};

// The root of the settings of a data-sequence element.
class TVClass_DataSeq : public TV_Vardok {
  VARDOK_CLASS(TVClass_DataSeq, TV_Vardok)

 public:
  void InitProperties() override;
  // A master scale reaches every series after creation and loading.
  void AfterInitProperties() override;
  QString GetUserClassName() const override { return GetMsgText(2494); }
  qint32 GetImageIndex() const override { return 33; }

  TVClass_DataSeqDrawSeries* DrawSeries() const { return GetObjectAs<TVClass_DataSeqDrawSeries>(2); }
  TVClass_ValueAxis* ParameterAchse() const { return GetObjectAs<TVClass_ValueAxis>(3); }
  TVClass_DataSeqSeries* Serien() const;
  // With a master scale every series takes a copy of it.
  void ParamAxisChange();
};
