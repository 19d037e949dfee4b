#pragma once
// Quick-view configuration elements: a setting a layout offers for quick change (a scale,
// a time range, a data-sequence interval, a selection parameter), with the HTML fragment
// a portal shows for it. The portal's quick-settings templates keep one of each kind.

#include <QString>
#include <QStringList>

#include "model/framework/tv_vardok.h"

class TLTO_CalculatedLocTypeVars;

class TVClass_QVC_Elementar : public TV_Vardok {
  VARDOK_CLASS(TVClass_QVC_Elementar, TV_Vardok)

 public:
  void CreateRuntimeData() override;

  // Calculated object-type variables for the layout's text macros; none in the base.
  virtual void AddCalculatedLocTypeVars(TLTO_CalculatedLocTypeVars& /*CalculatedLocTypeVars*/) const {}
  // The number of values a portal request hands the element, with one description line
  // per value appended to AList when given; -1 for an element without portal values.
  virtual qint32 GetPortalParameterInfo(QStringList* /*AList*/) const { return -1; }
  // The name by which a portal request addresses the element; empty when it has none.
  virtual QString GetPortalName() const { return QString(); }
  // Takes the values of a portal request, in order, without their names.
  virtual void AssignPortalParams(const QStringList& /*Params*/) {}
  // The current values as name=value lines.
  virtual void GetPortalParams(QStringList& /*Params*/) const {}
  // The portal's HTML fragment of the element; empty for elements without one.
  virtual QString GetPortalFrameHTML() const;
  virtual void SetPortalFrameHTML(const QString& AValue);

 protected:
  // The text property that holds the fragment; 0 for elements without one.
  virtual qint32 FrameHTMLIdent() const { return 0; }
};

class TVClass_QVC_ScaleParamsVerScale : public TVClass_QVC_Elementar {
  VARDOK_CLASS(TVClass_QVC_ScaleParamsVerScale, TVClass_QVC_Elementar)

 public:
  void InitProperties() override;
  QString GetUserClassName() const override;
  quint32 Scale() const { return GetPVWord32(1); }

 protected:
  qint32 FrameHTMLIdent() const override { return 2; }
};

class TVClass_QVC_ScaleParamsHorScale : public TVClass_QVC_Elementar {
  VARDOK_CLASS(TVClass_QVC_ScaleParamsHorScale, TVClass_QVC_Elementar)

 public:
  void InitProperties() override;
  QString GetUserClassName() const override;
  quint32 Scale() const { return GetPVWord32(1); }

 protected:
  qint32 FrameHTMLIdent() const override { return 2; }
};

class TVClass_QVC_DataSeqRangeSelElement : public TVClass_QVC_Elementar {
  VARDOK_CLASS(TVClass_QVC_DataSeqRangeSelElement, TVClass_QVC_Elementar)

 public:
  void InitProperties() override;
  QString GetUserClassName() const override;
  QString ElementName() const { return GetPVString(1); }
  double UserFrom() const { return GetPVReal(2); }
  double UserTo() const { return GetPVReal(3); }

 protected:
  qint32 FrameHTMLIdent() const override { return 4; }
};

class TVClass_QVC_TimeLineStartRelative : public TVClass_QVC_Elementar {
  VARDOK_CLASS(TVClass_QVC_TimeLineStartRelative, TVClass_QVC_Elementar)

 public:
  void InitProperties() override;
  QString GetUserClassName() const override;
  // A TTimeRange of the table model (years by default).
  quint8 StartRelativeType() const { return GetPVByte(1); }
  quint8 StartRelative() const { return GetPVByte(2); }

 protected:
  qint32 FrameHTMLIdent() const override { return 3; }
};

class TVClass_QVC_TimeLineAxisRange : public TVClass_QVC_Elementar {
  VARDOK_CLASS(TVClass_QVC_TimeLineAxisRange, TVClass_QVC_Elementar)

 public:
  void InitProperties() override;
  QString GetUserClassName() const override;
  double StartAbsolute() const { return GetPVTDateTime(1); }
  double EndAbsolute() const { return GetPVTDateTime(2); }

 protected:
  qint32 FrameHTMLIdent() const override { return 3; }
};

class TVClass_QVC_SelectionSelElement : public TVClass_QVC_Elementar {
  VARDOK_CLASS(TVClass_QVC_SelectionSelElement, TVClass_QVC_Elementar)

 public:
  void InitProperties() override;
  QString GetUserClassName() const override;
  QString SelectorName() const { return GetPVString(1); }
  QString Param() const { return GetPVString(2); }

 protected:
  qint32 FrameHTMLIdent() const override { return 3; }
};
