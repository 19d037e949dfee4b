#pragma once
// TVClass_QVC_Elementar: the base of the quick-view configuration elements, the small
// objects through which a layout offers one adjustable setting (a scale, a time range, a
// selection, a text) to its quick-view configuration and to the portal. A portal link
// carries values for such an element in its quick-view settings ("&QLConfig1=..."); the
// portal page code hands them to the element. The hooks here give neutral answers; the
// concrete elements (graphics/elements/quick_view_elements.h) override what they take part in.

#include <QString>
#include <QStringList>
#include <QtGlobal>

#include "framework/persistent/tv_vardok.h"

class TLTO_CalculatedLocTypeVars;

class TVClass_QVC_Elementar : public TV_Vardok {
  VARDOK_CLASS(TVClass_QVC_Elementar, TV_Vardok)

 public:
  void CreateRuntimeData() override;
  // The element of the graphic above that handles this setting; nil outside a graphic.
  void* GetFrameInfoHandler() override;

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

// Describes the portal parameters of a quick-view element class without an element at
// hand: a temporary instance of the class with that persistent id is asked and freed.
// AName is its user class name and AImageIndex its class image; both keep their presets
// ("unknown", -1) and the result is -1, AList untouched, when the id names no class or a
// class that is no quick-view element.
qint32 GetQVCClassPortalInfo(quint16 AClassID, QString& AName, qint32& AImageIndex, QStringList* AList);
