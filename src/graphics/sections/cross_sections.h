#pragma once
// The cross sections and site plans a graphic document holds (its master cross
// section and site plan and the lists of further ones). A cross section keeps its
// section line, along which it turns drawn lines back into world objects for the 3D
// export of the document; its settings, scenes and objects join with the section
// drawing.

#include <QString>
#include <QtGlobal>

#include "graphics/document/section_export.h"
#include "graphics/sections/crosssections/section_scene.h"
#include "model/framework/tv_vardok.h"

// A vertex of the section line: world coordinates, and the object it sits on (location
// id -1 for a free vertex).
class TVClass_SectionPoint : public TV_Vardok {
  VARDOK_CLASS(TVClass_SectionPoint, TV_Vardok)

 public:
  void InitProperties() override;

  double XCoord() const { return GetPVReal(1); }
  void SetXCoord(double V) { SetPVReal(1, V); }
  double YCoord() const { return GetPVReal(2); }
  void SetYCoord(double V) { SetPVReal(2, V); }
  QString ProjectID() const { return GetPVString(3); }
  void SetProjectID(const QString& V) { SetPVString(3, V); }
  qint16 LocationID() const { return GetPVInt16(4); }
  void SetLocationID(qint16 V) { SetPVInt16(4, V); }

  // Not stored: the overview-map position and the distance from the previous vertex.
  qint32 PapX = 0;
  qint32 PapY = 0;
  double StartDistance = 0;
};

class TVClass_SectionPoints : public TV_Vardok {
  VARDOK_CLASS(TVClass_SectionPoints, TV_Vardok)

 public:
  void InitProperties() override;
  void GetCollectionClassInfo(TCollectionOptions& CollectionOptions) const override;

  TVClass_SectionPoint* Point(qint32 AIndex) const;
  TVClass_SectionPoint* AddPoint(double AX, double AY, qint32 APaperX, qint32 APaperY, const QString& AProjectID,
                                 qint16 ALocationID);
};

enum TSectionPositionType : quint8 { spt_none = 0, spt_direct = 1, spt_projection = 2 };

// An object placed along the section (or not yet: spt_none) and the document layer
// that holds its frame (0 for none).
class TVClass_SectionObject : public TV_Vardok {
  VARDOK_CLASS(TVClass_SectionObject, TV_Vardok)

 public:
  void InitProperties() override;
  QString ProjectID() const { return GetPVString(1); }
  void SetProjectID(const QString& V) { SetPVString(1, V); }
  qint16 LocationID() const { return GetPVInt16(2); }
  void SetLocationID(qint16 V) { SetPVInt16(2, V); }
  // In the section's coordinate system.
  double XCalcCoord() const { return GetPVReal(9); }
  void SetXCalcCoord(double V) { SetPVReal(9, V); }
  double YCalcCoord() const { return GetPVReal(10); }
  void SetYCalcCoord(double V) { SetPVReal(10, V); }
  // The foot of the perpendicular on the line, and the segment (its first vertex) that
  // holds it, of a projected object.
  double XIntersectCoord() const { return GetPVReal(11); }
  void SetXIntersectCoord(double V) { SetPVReal(11, V); }
  double YIntersectCoord() const { return GetPVReal(12); }
  void SetYIntersectCoord(double V) { SetPVReal(12, V); }
  qint16 LineSection() const { return GetPVInt16(13); }
  void SetLineSection(qint16 V) { SetPVInt16(13, V); }
  TSectionPositionType PositionType() const { return TSectionPositionType(GetPVByte(14)); }
  void SetPositionType(TSectionPositionType V) { SetPVByte(14, V); }
  qint16 GraphicLayerID() const { return GetPVInt16(16); }
  void SetGraphicLayerID(qint16 V) { SetPVInt16(16, V); }
};

class TVClass_SectionObjects : public TV_Vardok {
  VARDOK_CLASS(TVClass_SectionObjects, TV_Vardok)

 public:
  void InitProperties() override;
  void GetCollectionClassInfo(TCollectionOptions& CollectionOptions) const override;
  TVClass_SectionObject* Object(qint32 AIndex) const;
  // The number of placed objects.
  qint32 SchnittBrgC() const;
  // The first placed object on the layer; nil when none.
  TVClass_SectionObject* FindSectionObjectByLayer(qint32 ALayer) const;
  // The first object of the project (exact case) and id; nil when none.
  TVClass_SectionObject* ReturnBrg(const QString& APrjID, qint16 ALocID) const;
  // The first object closer than 0.009 to the point in both axes; nil when none.
  TVClass_SectionObject* FirstOnPnt(double ARX, double ARY) const;
};

class TVClass_SectionParams;

class TVClass_Section : public TV_Vardok,
                        public IVardokSectionExport,
                        public IVardokDocumentSection,
                        public IVardokSceneProducer {
  VARDOK_CLASS(TVClass_Section, TV_Vardok)

 public:
  void InitProperties() override;
  void CreateRuntimeData() override;
  // A new scene gets the smallest free id.
  void SceneAdded(TV_Vardok* AScene) override;

  TVClass_SectionParams* SectionParams() const;
  TV_Vardok* GetSectionParams() const override;
  qint32 GetSchnittLCMM() const override { return SchnittLCMM; }
  qint32 GetSchnittHCMM() const override { return SchnittHCMM; }
  double GetMaxElevation() const override { return MaxElevation; }
  bool GetWorkStarted() const override { return WorkStarted; }
  bool HasSectionPoints() const override { return SectionPoints() && SectionPoints()->Count() > 0; }
  bool LoadTin(const TVClass_ProjectionParams& APrjSystem, const QList<std::array<double, 3>>& AWorldPoints,
               TVClass_PolyPoints& APolyPoints) override;
  // The distance along the line (metres) of the foot of the nearest perpendicular from
  // the world point onto a segment; false when no segment's foot lies within it, the
  // lower segment winning a tie (its index in ASegment when asked).
  bool ProjectedDistance(double AX, double AY, double& ADistance, qint32* ASegment = nullptr) const;
  QList<qint32> GetLayerNumbers() const override;
  bool IsLayerOfSection(qint32 ALayer) const override;
  // The objects have no frames of their own yet, so no update has elements to rebuild.
  void CheckSectionObjects(TSectionObjectsChangeFlag /*AChangeFlag*/) override {}
  void FreePlacingWork() override;
  bool MustShowFinishSectionDialog() const override;
  bool FinishSection(bool AUserCallOptions, const TSectionFinishDialog& ADialog) override;
  void BreakOffLegendScene(TV_Vardok* AScene) override;
  // A scene's element needs the objects' data linked into the section (reports and
  // charts).
  bool NeedsObjectLink() const;
  // Not stored: the drawn width and height (1/100 cm), the highest elevation and
  // whether objects are being placed.
  qint32 SchnittLCMM = 0;
  qint32 SchnittHCMM = 0;
  double MaxElevation = 0;
  bool WorkStarted = false;

  TVClass_SectionObjects* SectionObjects() const { return GetObjectAs<TVClass_SectionObjects>(1); }
  TVClass_SectionPoints* SectionPoints() const { return GetObjectAs<TVClass_SectionPoints>(4); }
  TVClass_SectionScenes* SectionScenes() const;
  // The number of placed objects when the section was loaded or last finished.
  qint32 LoadedUsedObjectCount = 0;
  // Every vertex but the first learns its distance from the one before; a vertex on an
  // object counts at the object's coordinates.
  void CalcSectionPointsDistance();
  // No line: every object is unplaced.
  void ClearSchnittLine();
  // The first polyline of the elements becomes the line; an object met by a vertex sits
  // on it directly.
  void LoadSectionLine(const TV_Vardok* ANewPolys);
  // The first polyline of a line file, read by the document; nothing without one. The
  // file name comes from the editor or the configuration, never from a request.
  void LoadSectionLine(const QString& AFileName);
  // The nearest perpendicular foot on a segment makes the object projected; false (the
  // object unchanged) when no segment's foot lies within it.
  bool CheckVerticalIntersection(TVClass_SectionObject& ASectionObject) const;
  // Projected objects that no longer project become unplaced; whether any did.
  bool CheckProjectedObjects();
  // The distance of a placed object along the line.
  double GetSectionDistance(const TVClass_SectionObject& AObject) const;
  // A position along (APX) and below (APY) the section, in hundredths of a metre, as
  // world x, y and elevation; beyond the end the last segment goes on. False before the
  // start and for a line of fewer than two vertices.
  bool CalcWorldVertex(double APX, double APY, double& ANX, double& ANY, double& ANZ) const;

  void Create3DObjects(const TV_Vardok* AGraphicObjects, TSection3DObjects& AObjects3D) override;
  // The vertices with their distance along the line (hundredths of a metre) as Z.
  void SaveSectionLineAsUngenerateTin(const QString& AFileName) override;
};

class TVLO_Schnitt;
// A legacy section's settings and section line.
void ImportLegacySection(const TVLO_Schnitt& ALegacySection, TVClass_Section& ASection);

class TVClass_Sections : public TV_Vardok {
  VARDOK_CLASS(TVClass_Sections, TV_Vardok)

 public:
  void InitProperties() override;
  void GetCollectionClassInfo(TCollectionOptions& CollectionOptions) const override;
};

// The scale and page placement of a site plan.
class TVClass_SitePlanParams : public TV_Vardok {
  VARDOK_CLASS(TVClass_SitePlanParams, TV_Vardok)

 public:
  void InitProperties() override;
  double MapScale() const { return GetPVReal(1); }
  void SetMapScale(double V) { SetPVReal(1, V); }
};

class TVClass_SitePlan : public TV_Vardok {
  VARDOK_CLASS(TVClass_SitePlan, TV_Vardok)

 public:
  void InitProperties() override;
  TVClass_SitePlanParams* SitePlanParams() const { return GetObjectAs<TVClass_SitePlanParams>(3); }
  QString SitePlanName() const { return GetPVString(5); }
  void SetSitePlanName(const QString& V) { SetPVString(5, V); }
};

class TVClass_Siteplans : public TV_Vardok {
  VARDOK_CLASS(TVClass_Siteplans, TV_Vardok)

 public:
  void InitProperties() override;
  void GetCollectionClassInfo(TCollectionOptions& CollectionOptions) const override;
};
