#pragma once
// What the document's page set-up, layer and quick-view operations ask of a site plan.
// The site-plan classes sit above the document and offer it through this interface.

#include <QList>
#include <QtGlobal>

class QString;
class TVClass_Database;
class TVClass_Table;
class TVClass_VQResult;

// The map of a site plan on the page as the plan last computed it: the switches of its
// settings, the map's top-left corner and size (1/100 cm), its scale denominator, the
// final coordinate range and the step of its grid fit.
struct TSitePlanPagePlacement {
  bool KonfigurePage = false;
  bool KonfigureProjection = false;
  qint32 XPosition = 0;
  qint32 YPosition = 0;
  qint32 PlanLCMM = 0;
  qint32 PlanHCMM = 0;
  double MapScale = 0;
  double FinalMinR = 0;
  double FinalMinH = 0;
  double FinalMaxH = 0;
  double FitStepWide = 0;
};

class TV_Vardok;

class IVardokDocumentSitePlan {
 public:
  virtual TSitePlanPagePlacement GetPagePlacement() const = 0;
  // Whether the plan holds any object.
  virtual bool HasSitePlanObjects() const = 0;
  // The non-zero layers of the plan's scenes, in scene order.
  virtual QList<qint32> GetLayerNumbers() const = 0;
  // Ends placing: objects and projects are freed and the plan is no longer worked on;
  // its elements stay in the document.
  virtual void FreePlacingWork() = 0;
  // A plan used in the layout overview takes the objects of the document's new query
  // result, or drops its objects for nil.
  virtual void ObjectsFromLayoutOverview(const TVClass_VQResult* AVOMObjects) = 0;
  // The boreholes a geothermic evaluation used fill the plan: their coordinates are read
  // from the two named fields, the plan shows ADistance around the point (AX, AY), and
  // frame and objects are brought up to date.
  virtual void ShowGeothermicSearchResult(TVClass_Database* ADatabase, const TVClass_Table& AObjects,
                                          const QString& AXField, const QString& AYField, double AX, double AY,
                                          double ADistance) = 0;
  // The quick view's site-plan settings: the plan when it serves AConfig (else nil), the
  // settings filled from the plan, and a changed setting applied with the action code.
  virtual TV_Vardok* QView_IAmQVClassHandler(TV_Vardok* AConfig) = 0;
  virtual bool QView_PrepareConfigClass(TV_Vardok* AConfig) = 0;
  virtual void QView_DoPropChange(TV_Vardok* AConfig, qint32 ATheAction) = 0;

 protected:
  ~IVardokDocumentSitePlan() = default;
};
