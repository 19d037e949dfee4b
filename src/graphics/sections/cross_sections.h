#pragma once
// The cross sections and site plans a graphic document holds (its master cross
// section and site plan and the lists of further ones). A cross section keeps its
// section line, along which it turns drawn lines back into world objects for the 3D
// export of the document; its settings, scenes and objects join with the section
// drawing.

#include <QPoint>
#include <QString>
#include <QtGlobal>

#include "graphics/document/section_export.h"
#include "drawing/graphic_interfaces.h"
#include "graphics/elements/legend_items.h"
#include "drawing/preview_paint_box.h"
#include "graphics/sections/crosssections/section_scene.h"
#include "framework/persistent/tv_vardok.h"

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
  // The first vertex at exactly these coordinates; nil when none.
  TVClass_SectionPoint* FindSectionPoint(double AX, double AY) const;
  // The smallest and largest world coordinates of the vertices; an empty line gives
  // minimums of 1E27 and maximums of -1E27.
  void GetMaxLineKoord(double& MinR, double& MinH, double& MaxR, double& MaxH) const;
  // The line, in world coordinates, as an open line of an ungenerate line file.
  void SaveAsUngenerateLin(const QString& FileName) const;
};

enum TSectionPositionType : quint8 { spt_none = 0, spt_direct = 1, spt_projection = 2 };
// The tool of the section's overview map in the editor.
enum class TSectionMapToolType : quint8 { Zeiger = 0, ZoomIn = 1, ZoomOut = 2, Pan = 3, DrawLine = 4, DrawPrj = 5 };
// Where a placed object sits among the placed objects.
enum TSectionObjectHorPosition : quint8 { sohp_left = 0, sohp_middle = 1, sohp_right = 2, sohp_none = 3 };

class TVClass_IDList;
class TVClass_GraphicElementar;
class TVClass_DrawLog;

// The paper offset (0.1 mm) an object's element of one scene gets on top of its
// computed position.
class TVClass_SectionObjectScenePosition : public TV_Vardok {
  VARDOK_CLASS(TVClass_SectionObjectScenePosition, TV_Vardok)
  VARDOK_FIXED_DECLARATIONS(TVClass_SectionObjectScenePosition)

 public:
  void InitProperties() override;
  quint32 SceneID() const { return GetPVWord32(1); }
  void SetSceneID(quint32 V) { SetPVWord32(1, V); }
  qint32 X() const { return GetPVInt32(2); }
  void SetX(qint32 V) { SetPVInt32(2, V); }
  qint32 Y() const { return GetPVInt32(3); }
  void SetY(qint32 V) { SetPVInt32(3, V); }
};

class TVClass_SectionObjectScenePositions : public TV_Vardok {
  VARDOK_CLASS(TVClass_SectionObjectScenePositions, TV_Vardok)

 public:
  void InitProperties() override;
  void GetCollectionClassInfo(TCollectionOptions& CollectionOptions) const override;
  TVClass_SectionObjectScenePosition* Position(qint32 AIndex) const;
  // The first offset of the scene; nil when none.
  TVClass_SectionObjectScenePosition* FindPosition(quint32 ASceneID) const;
  // That offset, or a new one of (0, 0).
  TVClass_SectionObjectScenePosition* PositionNeed(quint32 ASceneID);
  // (0, 0) when the scene has none.
  QPoint GetPosition(quint32 ASceneID) const;
  void DeletePosition(quint32 ASceneID);
};

// An object offered to the section, placed along it or not (spt_none), with its stored
// and calculated coordinates, the scenes it shows and the document layer that holds its
// frame (0 for none).
class TVClass_SectionObject : public TV_Vardok {
  VARDOK_CLASS(TVClass_SectionObject, TV_Vardok)

 public:
  void InitProperties() override;
  void CreateRuntimeData() override;
  void FreeRuntimeData() override;
  QString GetUserClassName() const override { return LongName(); }
  // Sorting the objects orders them along the section.
  TVardokVariant GetSortValue() const override;

  QString ProjectID() const { return GetPVString(1); }
  void SetProjectID(const QString& V) { SetPVString(1, V); }
  qint16 LocationID() const { return GetPVInt16(2); }
  void SetLocationID(qint16 V) { SetPVInt16(2, V); }
  QString ShortName() const { return GetPVString(3); }
  void SetShortName(const QString& V) { SetPVString(3, V); }
  QString LongName() const { return GetPVString(4); }
  void SetLongName(const QString& V) { SetPVString(4, V); }
  // As stored in the object registry.
  double XCoord() const { return GetPVReal(5); }
  void SetXCoord(double V) { SetPVReal(5, V); }
  double YCoord() const { return GetPVReal(6); }
  void SetYCoord(double V) { SetPVReal(6, V); }
  double ZCoordB() const { return GetPVReal(7); }
  void SetZCoordB(double V) { SetPVReal(7, V); }
  double ZCoordE() const { return GetPVReal(8); }
  void SetZCoordE(double V) { SetPVReal(8, V); }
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
  TVClass_IDList* SceneIDs() const;
  qint16 GraphicLayerID() const { return GetPVInt16(16); }
  void SetGraphicLayerID(qint16 V) { SetPVInt16(16, V); }
  TVClass_SectionObjectScenePositions* ScenePositions() const {
    return GetObjectAs<TVClass_SectionObjectScenePositions>(17);
  }
  // The system of XCoord and YCoord; 0 unknown.
  quint32 EPSG() const { return GetPVWord32(18); }
  void SetEPSG(quint32 V) { SetPVWord32(18, V); }

  // From the calculated coordinates to the foot of a projected object; 0 otherwise.
  double ProjectionDistance() const;
  double CalcDistanceBetween(const TVClass_SectionObject& AOther) const;
  // Placed, with a frame that has loaded its object.
  bool CanUsedForConstruction() const;

  // Not stored.
  qint32 MapPapX = 0;
  qint32 MapPapY = 0;
  qint32 MapVIX = 0;
  qint32 MapVIY = 0;
  // Along the line times the section's coordinate factor; -1 unplaced.
  double StartDistance = -1;
  bool AnyUse = false;
  double Elevation = 0;
  double BegT = 0;
  // The axis and top on paper, 0.1 mm.
  qint32 PapX = 0;
  qint32 PapY = 0;
  double MaxYWide = 0;
  qint32 PapYWide = 0;
  bool DrawEgo = false;
  TSectionObjectHorPosition ObjectHorPosition = sohp_none;
  // The frame that draws the object; the document owns it.
  TVClass_GraphicElementar* ObjectFrame = nullptr;
};

class TVClass_SectionObjects : public TV_Vardok {
  VARDOK_CLASS(TVClass_SectionObjects, TV_Vardok)

 public:
  void InitProperties() override;
  void AfterInitProperties() override;
  void GetCollectionClassInfo(TCollectionOptions& CollectionOptions) const override;
  QString GetUserClassName() const override;
  qint32 GetImageIndex() const override { return 126; }
  TVClass_SectionObject* Object(qint32 AIndex) const;
  // The calculated coordinates' extent (R = X, H = Y); a single value widens to 100.
  // False for no objects, the ranges left as they were set.
  bool CalcMinMax(double& AMinR, double& AMinH, double& AMaxR, double& AMaxH) const;
  // The first object whose map square of half width AW holds the point.
  TVClass_SectionObject* FirstInRect(const QPoint& AMPoint, qint32 AW) const;
  // The number of placed objects.
  qint32 SchnittBrgC() const;
  // The first placed object on the layer; nil when none.
  TVClass_SectionObject* FindSectionObjectByLayer(qint32 ALayer) const;
  // The first object of the project (exact case) and id; nil when none.
  TVClass_SectionObject* ReturnBrg(const QString& APrjID, qint16 ALocID) const;
  // The first object closer than 0.009 to the point in both axes; nil when none.
  TVClass_SectionObject* FirstOnPnt(double ARX, double ARY) const;
  void ResetSceneIDs();
  void AddSceneID(quint8 ASceneID);
  // The id and the object's offset of that scene go.
  void DeleteSceneID(quint8 ASceneID);
  bool HasObjectsWithTableClassData() const;
  bool HasProjectedObjects() const;
  // The nearest placed object before or after the index; nil when none.
  TVClass_SectionObject* FindPreviousObjectInSection(qint32 ACurrentIndex) const;
  TVClass_SectionObject* FindNextObjectInSection(qint32 ACurrentIndex) const;
  // PapX of the first and the last placed object; both 0 when none is placed.
  void GetObjectsStartEnd(qint32& APapXStart, qint32& APapXEnd) const;

  // The number of placed objects when the section was loaded or last finished.
  qint32 LoadedUsedObjectCount = 0;
};

class TVClass_SectionParams;
class TVClass_ProjectList;
class TVClass_Database;
class TVClass_Graphic;
class TVClass_GraphicGroup;
class TVClass_ProjectParams;
class TVClass_VardokObject;

// What a cross section asks of the single-object frame that draws one of its objects;
// the frame class lives above this library and answers it.
class IVardokSectionObjectFrame {
 public:
  // The frame keeps its object itself (not linked to the database entry).
  virtual bool SECTION_IsDataConnection() const = 0;
  // Linked to the database entry, or keeping the object.
  virtual void SECTION_SetConnection(bool ALinked) = 0;
  virtual void SECTION_ClearObjectsCache() = 0;
  virtual qint32 SECTION_CachedObjectCount() const = 0;
  // The object of the project read from the database into the frame's cache, the frame
  // bound to it; raises when it cannot be read (nothing is cached then).
  virtual TVClass_VardokObject* SECTION_LoadObject(TVClass_Database* ADatabase, const TVClass_ProjectParams& AProject,
                                                   qint16 ALocationID, bool ALinked) = 0;
  // The object the frame shows; nil when none is loaded.
  virtual TVClass_VardokObject* SECTION_LoadedObject() const = 0;
  // The location id the frame is bound to.
  virtual qint16 SECTION_LocationID() const = 0;
  // The ground elevation the section places an object without a stored one at; NaN for
  // none, the object's own elevation holding.
  virtual void SECTION_SetAssumedElevation(double AElevation) = 0;
  // Where on paper the section places the object's ground.
  virtual void SECTION_SetGroundY(qint32 AY) = 0;

 protected:
  ~IVardokSectionObjectFrame() = default;
};

class TVClass_ProjectParams;
class TVClass_VQQuery;
class TVClass_VQResultObject;
class TVClass_VardokObject;
struct TObjectLOCRegistry;

class TVClass_Section : public TV_Vardok,
                        public IVardokSectionExport,
                        public IVardokDocumentSection,
                        public IVardokSceneProducer,
                        public IVardokLegendItemProducer {
  VARDOK_CLASS(TVClass_Section, TV_Vardok)

 public:
  void InitProperties() override;
  void CreateRuntimeData() override;
  // SectionName, or "Cross-section" without one.
  QString GetUserClassName() const override;
  // A new scene gets the smallest free id, and every object shows it.
  void SceneAdded(TV_Vardok* AScene) override;
  void BeforeDeleteCollectionItem(TV_Vardok* AItem, bool& AItemRemoved) override;
  // The copy of a duplicated section sits 10 mm further right and down, its objects on
  // no layer yet.
  void AfterUserDuplicateCollectionItem(TV_Vardok* ASourceClass) override;
  // Project entries and objects of a copied document follow it into its project.
  void ChangeInternalDocumentLinks(TV_Vardok* AChangeInfo) override;

  TVClass_ProjectList* ProjectList() const;
  QString SectionName() const { return GetPVString(6); }
  void SetSectionName(const QString& V) { SetPVString(6, V); }

  // ---- Objects entering the section and their coordinates
  // One query hit as a new, unplaced object; nil when it is in the section already, its
  // project is not among the query result's or its registry row has no coordinates.
  // Database errors reach the caller.
  TVClass_SectionObject* AddQueryResult(const TVClass_VQQuery& AnQuery, const TVClass_VQResultObject& AnLoc);
  TVClass_SectionObject* AddSectionObject(const TVClass_ProjectParams& AProjectParams, qint16 ALocID,
                                          const TObjectLOCRegistry& ARow, const QString& ALongName);
  // Stores the location and recalculates; whether X or Y moved.
  bool SetObjectLocation(TVClass_SectionObject& AObject, double AX, double AY, quint32 AEPSG, double AZB, double AZE);
  // The stored coordinates in the section's system (meridian strip or EPSG code).
  void CalcObjectCoordinates(TVClass_SectionObject& AObject) const;
  // After a change of coordinate handling: every object recalculated, the vertices of
  // direct objects moved along.
  void TransformCoordinates();
  // A vertex follows its directly placed object.
  void MovePointToObject(TVClass_SectionPoint& APoint, const TVClass_SectionObject& AObject) const;
  // A frame reloaded the stored object: its location is taken over.
  void UpdateObjectFromData(TVClass_SectionObject& AObject, TVClass_VardokObject& AStored);
  // The unplaced objects read their registry rows again (a failing one keeps its old
  // location), then the placed ones reload through their frames.
  void RefreshSectionObjects();
  // Set when a reload moved a placed object.
  bool CoordinatesChanged = false;

  // ---- Scenes of the objects
  // Every object shows every scene.
  void SetFullSceneUsing();
  // Ids of scenes that are gone leave the objects.
  void PurgeSceneIDs();
  void SceneRemoved(const TVClass_SectionScene& AScene);
  void DeleteScene(TVClass_SectionScene* AScene);
  // The name of the scene for an element on a placed object's layer.
  bool FindSectionSceneName(qint32 AElementLayer, qint32 ASectionSceneID, QString& ASceneName) const;

  // ---- Lifecycle
  // Placing objects starts: the default scenes are made sure of, ids of removed scenes
  // are dropped and the objects are brought up to date. A second call does nothing.
  void SectionStart();
  void SectionStop(const TSectionFinishDialog& ADialog);
  bool CanBreakoff() const;
  void BeforeDelete();
  void SectionObjectsChanged(TSectionObjectsChangeFlag AChangeFlag);
  // The document learns of the change and refreshes.
  void SectionDimensionChanged(TSectionObjectsChangeFlag AChangeFlag);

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
  // Sorts the objects along the line, then every placed object gets its layer, frame and
  // scene elements and every unplaced one loses them. Nothing without a document.
  void CheckSectionObjects(TSectionObjectsChangeFlag AChangeFlag) override;
  void FreePlacingWork() override;
  bool MustShowFinishSectionDialog() const override;
  qint32 PlacedObjectCount() const override { return SectionObjects() ? SectionObjects()->SchnittBrgC() : 0; }
  bool FinishSection(bool AUserCallOptions, const TSectionFinishDialog& ADialog) override;
  void BreakOffLegendScene(TV_Vardok* AScene) override;

  // ---- A layout's section filled from a request (section_layout_overview.cpp) ----------------
  bool UsesLayoutOverviewObjects() const override;
  // Each result object with coordinates becomes a vertex of the line in the result's order;
  // the section is built, its scales fitted to the page (FitScalesToPage) and the layers of
  // neighbouring logs linked (LinkNeighbouringLayers).
  void ObjectsFromLayoutOverview(const TV_Vardok* AResult) override;
  // The smallest scales of the series 1, 2, 2.5 and 5 times a power of ten, not below the
  // section's own, at which the placed objects' content and the section-wide elements below
  // it fit the page inside a margin: the vertical one for the section's elevation range,
  // the horizontal one for the line's length. The section is placed again when one changed.
  // Its legends are spread across the page inside the margin before the height is taken.
  void FitScalesToPage();
  // Between each two neighbouring logs, layers of like sign near in elevation are joined
  // in their order by a polygon filled with their sign, the same links whichever log
  // stands left; a layer without a partner above a link closes as a wedge of its own
  // sign. All on a layer of their own drawn under everything else; the links of a former
  // call go first.
  void LinkNeighbouringLayers();
  qint32 LayerLinkLayer = 0;
  // The texts of the laid-out section kept apart (section_labels.cpp): water levels right
  // of their column, else left of it, else their marks without numbers; the names raised
  // above water levels, neighbours' columns and names they would stand on.
  void PlaceLabelsApart();
  // The column of a log on the page: the union of its layers' rectangles; empty when it
  // has none there.
  static QRect LogColumnOnPage(const TVClass_DrawLog& ALog, qint32 APage);
  // The column of the object's log of the first visible log scene on the first page;
  // empty without one.
  QRect LogColumnOf(const TVClass_SectionObject& AObject) const;
  // The object's name written with its ground level marked "~" where the section assumes
  // it (AAssumed), as its scene has it otherwise.
  void MarkAssumedGround(const TVClass_SectionObject& AObject, bool AAssumed, double AElevation);
  // Whether a constructible object has no ground level of its own.
  bool HasAssumedGround() const;
  // A scene's element needs the objects' data linked into the section (reports and
  // charts), or a placed object's data has table-class data.
  bool NeedsObjectLink() const;
  // Not stored: the drawn width and height (1/100 cm), the highest elevation and
  // whether objects are being placed.
  qint32 SchnittLCMM = 0;
  qint32 SchnittHCMM = 0;
  double MaxElevation = 0;
  bool WorkStarted = false;
  double MinElevation = 0;
  double LowElevation = 0;
  // The lowest paper edge of the object elements, and their paper extent.
  qint32 FSectionInnerHeight = 0;
  qint32 FMinElementX = 0;
  qint32 FMaxElementX = 0;
  qint32 FMinElementY = 0;
  qint32 FMaxElementY = 0;

  // ---- Frames and elements of the placed objects
  // The owning document; nil when the section has none.
  TVClass_Graphic* GetGraphic() const;
  // The object's layer, named after the section and the object, made or renamed.
  void NeedObjectLayer(TVClass_SectionObject& AObject);
  void CheckSectionLayerNames();
  // The object's layer goes with everything on it; the object forgets layer and frame.
  void CheckRemoveGraphicObjects(TVClass_SectionObject& AObject);
  // The frame on the object's layer becomes its frame, connected as the section links.
  void RelinkObjectFrame(TVClass_SectionObject& AObject);
  // Frame, loaded object and one element per scene the object shows. An object that
  // cannot be loaded raises (message 4300).
  void BuildObjectElements(TVClass_SectionObject& AObject, TSectionObjectsChangeFlag AChangeFlag);
  // The element of the scene in the object's frame; nil when it has none.
  TVClass_GraphicElementar* FindObjectSceneElement(const TVClass_SectionObject& AObject,
                                                   const TVClass_SectionScene& AScene) const;
  // The element of the scene in the frame of the last constructible object that has one.
  TVClass_GraphicElementar* FindSceneElement(const TVClass_SectionScene& AScene) const;
  // The elevation of a loaded object, raised by its general-data field that the
  // section's settings name.
  double GetObjectElevation(TVClass_VardokObject& AObject) const;
  // Objects without elevation (9999) take the average of the others; the average.
  double CalcObjectElevations();
  void CalcElevationRange();
  // The paper position of every placed object and of its elements, and the section's size.
  void CalculateSection();
  void PlaceObjectElements(TVClass_SectionObject& AObject);
  // The annotations spanning the placed objects: connection lines through their tops,
  // the object-information row, the horizontal scale and the legend.
  void UpdateConnectionLines();
  void UpdateObjectInfo();
  void UpdateHorizontalScale();
  // The unit name of the section's EPSG system when it converts by EPSG; else empty.
  QString GetSectionEPSGText() const;
  void UpdateLegendPosition();
  // A changed setting of a scene (Sender inside it) reaches its elements: numbered change
  // actions 201 to 213, 233 and 234; others are ignored.
  void SectionPropChange(TV_Vardok* ASender, qint32 ATheAction);
  // Every element of the scene takes its settings anew and reacts to the action, told
  // which object of the scene changed.
  void ApplySceneChange(TVClass_SectionScene& AScene, TV_Vardok* ASender, qint32 ATheAction);
  // The legend items of the placed objects' logs, samples and ground water, one kind after
  // the other, each kind compacted; the section's legends show them.
  void CollectLegendItems();
  TVClass_LegendItems* LegendItems() const { return GetObjectAs<TVClass_LegendItems>(7); }
  TVClass_LegendItems* LEGEND_GetItems() const override { return LegendItems(); }

 private:
  // PapX of the first and last placed object, at least 10 apart.
  void SectionSpan(qint32& AStart, qint32& AEnd) const;
  template <class TVisit>
  void ForVisibleSceneElements(quint8 AKind, TVisit AVisit);
  // Above the objects' elements, or below their lowest edge.
  qint32 AnnotationTop(const TVClass_SectionScene& AScene, qint32 AHeight) const;
  void LoadFrameObject(TVClass_SectionObject& AObject, TSectionObjectsChangeFlag AChangeFlag, bool& AChanged);
  void CreateSceneElements(TVClass_SectionObject& AObject, TSectionObjectsChangeFlag AChangeFlag, bool AChanged);
  // The frame's depth range ends at the cut levels of the section's settings.
  void ApplyFrameDepthRange(TVClass_SectionObject& AObject);

 public:

  // ---- Overview map of the editor: objects and line in pixels on a small canvas
  // The objects' extent with the line's vertices and a tenth of the width around it;
  // nothing without objects.
  void CalcMap();
  void ExtendMapRange(double AX, double AY);
  // Map pixels of objects, feet of projections and vertices (MaR is not used); a vertex
  // whose position cannot be computed gets 2147483647 in both.
  void CalcMapObjectsCoords(double MiR, double MiH, double MaR, double MaH, double Scale);
  void ClearMap(TPreviewPaintBox& TheMap) const;
  // Sets MapScreenScale and draws the extent with the canvas's pen and brush.
  void DrawMapFrame(qint32 VX, qint32 VY, TPreviewPaintBox& TheMap);
  void DrawMapObjects(qint32 VX, qint32 VY, TPreviewPaintBox& TheMap);
  void DrawMapObjectsLine(qint32 VX, qint32 VY, TPreviewPaintBox& TheMap);
  // Zooms about the point; the bars move so that the point under the mouse stays.
  void MapZoom(TSectionMapToolType ActPntType, const QPoint& MPoint, TPreviewScrollBar& HorSB,
               TPreviewScrollBar& VerSB);
  QPoint ClientMousePosToMap(const QPoint& ClientMousePos, const TPreviewScrollBar& HorSB,
                             const TPreviewScrollBar& VerSB) const;
  // A wheel turn over the map zooms about the mouse; false when the mouse is elsewhere.
  bool CheckMouseWheel(TPreviewPaintBox& TheMap, TSectionMapToolType ActPntType, const QPoint& MousePos,
                       TPreviewScrollBar& HorSB, TPreviewScrollBar& VerSB);
  double MinSectionXCoord = 0;
  double MaxSectionXCoord = 0;
  double MinSectionYCoord = 0;
  double MaxSectionYCoord = 0;
  double FMaxExtend = 0;
  double MapScreenScale = 1.0;
  qint32 MapScaleFactor = 1;
  qint32 MapScrollX = 0;
  qint32 MapScrollY = 0;

  TVClass_SectionObjects* SectionObjects() const { return GetObjectAs<TVClass_SectionObjects>(1); }
  TVClass_SectionPoints* SectionPoints() const { return GetObjectAs<TVClass_SectionPoints>(4); }
  TVClass_SectionScenes* SectionScenes() const;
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
  // The paper X (page projection) of the foot of a world point on the line; 0 and
  // ACalculateOK false without a page or when no segment takes the point.
  qint32 CalculatePaperX(double AWorldX, double AWorldY, bool& ACalculateOK) override;
  // The placed objects in order along the line (times the coordinate factor), unplaced
  // ones first; the first placed one is the left end, a placed one last in the list the
  // right end.
  void SortObjectsByDistance();
  // The distance of a placed object along the line.
  double GetSectionDistance(const TVClass_SectionObject& AObject) const;
  // A position along (APX) and below (APY) the section, in hundredths of a metre, as
  // world x, y and elevation; beyond the end the last segment goes on. False before the
  // start and for a line of fewer than two vertices.
  bool CalcWorldVertex(double APX, double APY, double& ANX, double& ANY, double& ANZ) const;

  void Create3DObjects(const TV_Vardok* AGraphicObjects, TVClass_World3DObjects& AObjects3D) override;
  // The page projection of the section from the leftmost single-object frame of the
  // document and its object: 0 when set; 1 no element list, page or frame, 2 the frame
  // gives no elevation, 3 it holds no log, 4 no section object is the frame's.
  qint32 SectionProjectionOK(TVClass_ProjectionParams* AAdjustedProjectionParams);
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
  void InitHelp() override;
  QString GetUserClassName() const override;
  qint32 GetImageIndex() const override;
  void GetClipboardInfo(TV_VardokClass ClipboardClass, TTV_ClipboardInfo& ClipboardInfo) override;
  void GetCollectionClassInfo(TCollectionOptions& CollectionOptions) const override;
  // The document's master shown in the same list is not deleted here.
  bool EnableDeleteCollectionItem(TV_Vardok* Item) override;
  // One that still holds objects is deleted only when the user confirms.
  bool CanDeleteCollectionItem(TV_Vardok* Item, QString& MessageText) override;
  void BeforeDeleteCollectionItem(TV_Vardok* Item, bool& ItemRemoved) override;
  // The document's master first, then the items; nothing outside a document.
  void TreeViewUI_CreateChildNodes() override;
  void ListViewUI_AddClasses(TV_Vardok* ListViewClasses) override;
};

class TVClass_Siteplans : public TV_Vardok {
  VARDOK_CLASS(TVClass_Siteplans, TV_Vardok)

 public:
  void InitProperties() override;
  void InitHelp() override;
  QString GetUserClassName() const override;
  qint32 GetImageIndex() const override;
  void GetClipboardInfo(TV_VardokClass ClipboardClass, TTV_ClipboardInfo& ClipboardInfo) override;
  void GetCollectionClassInfo(TCollectionOptions& CollectionOptions) const override;
  // The document's master shown in the same list is not deleted here.
  bool EnableDeleteCollectionItem(TV_Vardok* Item) override;
  // One that still holds objects is deleted only when the user confirms.
  bool CanDeleteCollectionItem(TV_Vardok* Item, QString& MessageText) override;
  void BeforeDeleteCollectionItem(TV_Vardok* Item, bool& ItemRemoved) override;
  // The document's master first, then the items; nothing outside a document.
  void TreeViewUI_CreateChildNodes() override;
  void ListViewUI_AddClasses(TV_Vardok* ListViewClasses) override;
};
