#pragma once
// What the master cross section of a document hands its 3D Ungenerate export: the
// collected lines and polylines turned back from paper into world objects along the
// section line (x, y and the elevation), with their attribute records, and the section
// line itself as a TIN file. The section classes sit above the document and offer it
// through this interface.

#include <QList>
#include <QString>
#include <QStringList>
#include <QtGlobal>
#include <array>
#include <functional>
#include <vector>

class TV_Vardok;
class TVClass_PolyPoints;
class TVClass_ProjectionParams;
class TVClass_World3DObjects;

class IVardokSectionExport {
 public:
  // The lines and polylines among the elements of the collection, in its order.
  virtual void Create3DObjects(const TV_Vardok* AGraphicObjects, TVClass_World3DObjects& AObjects3D) = 0;
  virtual void SaveSectionLineAsUngenerateTin(const QString& AFileName) = 0;

 protected:
  ~IVardokSectionExport() = default;
};

// Why a section updates its objects; the document asks only for the break-off.
enum TSectionObjectsChangeFlag : quint8 {
  socfl_SectionStart = 0, socfl_RecalcAllObjects = 1, socfl_NewObject = 2, socfl_DeleteObject = 3,
  socfl_ScenesChanged = 4, socfl_ScenesLoaded = 5, socfl_SceneObjectsChanged = 6, socfl_DimensionChanged = 7,
  socfl_BreakOff = 8, socfl_RefreshObjectData = 9,
};

// Asked when a section with placed objects is finished: the section, whether its
// elements may stay embedded instead of linked, and the proposed link setting, which
// the callback may change; false refuses the finish.
using TSectionFinishDialog = std::function<bool(TV_Vardok* ASender, bool AAllowEmbedd, bool& ALinkToObjects)>;

// What the document's page set-up and status questions ask of a cross section: the
// drawn size (1/100 cm) and highest elevation the section computed, its settings
// (a TVClass_SectionParams) and whether placing objects runs.
class IVardokDocumentSection {
 public:
  virtual TV_Vardok* GetSectionParams() const = 0;
  virtual qint32 GetSchnittLCMM() const = 0;
  virtual qint32 GetSchnittHCMM() const = 0;
  virtual double GetMaxElevation() const = 0;
  virtual bool GetWorkStarted() const = 0;
  virtual bool HasSectionPoints() const = 0;
  // World points (x, y, elevation) cut into the section as paper points of the
  // projection, those that project onto no segment left out; whether any was added.
  virtual bool LoadTin(const TVClass_ProjectionParams& APrjSystem, const QList<std::array<double, 3>>& AWorldPoints,
                       TVClass_PolyPoints& APolyPoints) = 0;
  // The layers of the placed section objects, in list order.
  virtual QList<qint32> GetLayerNumbers() const = 0;
  virtual bool IsLayerOfSection(qint32 ALayer) const = 0;
  virtual void CheckSectionObjects(TSectionObjectsChangeFlag AChangeFlag) = 0;
  // Ends placing: the section objects, the project list and the section line are freed.
  virtual void FreePlacingWork() = 0;
  virtual bool MustShowFinishSectionDialog() const = 0;
  // The number of section objects placed on the line.
  virtual qint32 PlacedObjectCount() const = 0;
  // The paper X of the foot of a world point on the line; ACalculateOK false when the
  // point does not project onto the line.
  virtual qint32 CalculatePaperX(double AWorldX, double AWorldY, bool& ACalculateOK) = 0;
  virtual bool FinishSection(bool AUserCallOptions, const TSectionFinishDialog& ADialog) = 0;
  // A legend scene's element becomes plain elements of the document and the scene goes.
  virtual void BreakOffLegendScene(TV_Vardok* AScene) = 0;
  // Whether the section shows the objects a request names: a layout's section with scenes.
  virtual bool UsesLayoutOverviewObjects() const = 0;
  // The section takes the objects of the query result (a TVClass_VQResult) in their order,
  // along a line through them, instead of the objects it had.
  virtual void ObjectsFromLayoutOverview(const TV_Vardok* AResult) = 0;

 protected:
  ~IVardokDocumentSection() = default;
};
