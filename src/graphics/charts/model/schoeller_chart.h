/*
 * Ties a parameter list to the chart that owns it through a small interface, so that items and
 * list can report a change without knowing the chart class. Stored settings live in numbered
 * property slots behind the accessors, while the plain data members exist only in the running
 * object. Titles and axis labels are read and written through localized strings, formulas
 * directly. After the parameters change, SetXAxis adjusts the axis and PrepareCategoriesLabels has
 * to be called for the captions.
 */
#pragma once
// The Schoeller chart: an ordered list of parameters, each a category on the X axis,
// plotted against a logarithmic Y axis.

#include <QString>
#include <QStringList>

#include "framework/persistent/tv_vardok.h"

class TVClass_LocalizeStrings;
class TVClass_ValueAxisParams;

// What a Schoeller parameter list asks of its chart when its items change.
class IVardokVDChartSchoeller {
 public:
  virtual ~IVardokVDChartSchoeller() = default;
  // Called after an item has been added or deleted; the implementation reads the count afresh, so
  // repeated calls do no harm.
  virtual void SetXAxis() = 0;
};

// One category of the chart. It reports its own insertion to the owner, while its removal is
// reported by the list.
class TVClass_SchoellerChartParam : public TV_Vardok {
  VARDOK_CLASS(TVClass_SchoellerChartParam, TV_Vardok)

 public:
  void InitProperties() override;
  void AfterInitProperties() override;
  void AfterAddCollectionItem() override;
  QString GetUserClassName() const override;
  qint32 GetImageIndex() const override { return 110; }
  void* GetFrameInfoHandler() override { return GetParentGraphicElementar(); }

  QString Formula() const { return GetPVString(1); }
  void SetFormula(const QString& V) { SetPVString(1, V); }
  QString GetTitle() const;
  void SetTitle(const QString& V);
  TVClass_LocalizeStrings* GetTitle_LocalizeStrings() const;

  // Belongs to no property slot, so it is a run-time value that starts at 0.
  double RuntimeValue = 0;
};

class TVClass_SchoellerChartParams : public TV_Vardok {
  VARDOK_CLASS(TVClass_SchoellerChartParams, TV_Vardok)

 public:
  void InitProperties() override;
  void AfterDeleteCollectionItem(qint32 AItemClassGUID) override;
  QString GetUserClassName() const override { return GetMsgText(3700); }
  qint32 GetImageIndex() const override { return 132; }
  void GetCollectionClassInfo(TCollectionOptions& CollectionOptions) const override;

  // May be null; check before use.
  TVClass_SchoellerChartParam* Param(qint32 AIndex) const;
  TVClass_SchoellerChartParam* AddParam();
  void GetUsedDatTypes(QStringList& AList) const;
};

class TVClass_VDChartSchoeller : public TV_Vardok, public IVardokVDChartSchoeller {
  VARDOK_CLASS(TVClass_VDChartSchoeller, TV_Vardok)

 public:
  void InitProperties() override;
  void AfterInitProperties() override;
  QString GetUserClassName() const override { return GetMsgText(5610); }
  qint32 GetImageIndex() const override { return 355; }

  TVClass_SchoellerChartParams* GetSchoellerChartParams() const;
  TVClass_ValueAxisParams* GetValueAxisParamsX() const;
  TVClass_ValueAxisParams* GetValueAxisParamsY() const;
  // When false, an empty category is placed before the first parameter, so its point stands off
  // the axis start.
  bool StartOnAxis() const { return GetPVBoolean(4); }
  void SetStartOnAxis(bool V) { SetPVBoolean(4, V); }
  // The same for the last parameter and the axis end.
  bool EndOnAxis() const { return GetPVBoolean(5); }
  void SetEndOnAxis(bool V) { SetPVBoolean(5, V); }
  QString GetXAxisLabel() const;
  void SetXAxisLabel(const QString& V);
  QString GetYAxisLabel() const;
  void SetYAxisLabel(const QString& V);
  TVClass_LocalizeStrings* GetXAxisLabel_LocalizeStrings() const;
  TVClass_LocalizeStrings* GetYAxisLabel_LocalizeStrings() const;

  // The X axis spans the current number of parameters.
  void SetXAxis() override;
  // Discards the former labels first, so call it again after a change of the titles, the
  // parameters or the two end flags.
  void PrepareCategoriesLabels();

  // Carries the result for the X axis slot from InitProperties to AfterInitProperties, which sets
  // the axis defaults only when it is true.
  bool FWasInitialized = false;
  QStringList Protokoll;
};
