#pragma once
// TVClass_DrawVarPicture: the data-bound picture element. It computes its pictures
// from data when the layout is calculated: a file name, a layout-list picture name, a
// document of the database or a bar-code text made by a text macro, once for the
// bound object or once per row of a data-source query (page n shows entry n). A map
// document is drawn through its display information, with the layout's north arrow,
// scale bar, legend and overlays over it (property 4, the map layout).
//
// The map documents, their display information, legend and overlay component belong
// to the database and map libraries above this one; their host installs
// VarPictureMapServices. Without them a document picture shows no map.

#include <QByteArray>
#include <QRect>
#include <QString>
#include <QtGlobal>

#include "graphics/document/draw_picture.h"
#include "graphics/document/map_layout.h"
#include "graphics/document/picture.h"

class TVardokVORELegend;
class TVardokVOREOverlayHelper;
class TVClass_VORE_MapLayout;

struct TVarPictureMapServices {
  // The display information of the document when it is a map, made on first use and
  // connected to the layout; nil for any other document.
  IVardokVOREMapInfo* (*DocumentMapInfo)(TV_Vardok* ADocument, TV_Vardok* AMapLayout) = nullptr;
  // Draws the prepared map of the document into the device rectangle; false when it
  // could not draw.
  bool (*DrawDocumentMap)(TV_Vardok* ADocument, TVDeviceContext* ADC, const QRect& ADeviceRect) = nullptr;
  // The map's legend and overlay component for the drawing; nil when it has none.
  TVardokVORELegend* (*DocumentMapLegend)(TV_Vardok* ADocument) = nullptr;
  TVardokVOREOverlayHelper* (*DocumentMapOverlays)(TV_Vardok* ADocument) = nullptr;
  // The document shows the map anew: the map itself (borrowed) or a copy of it,
  // prepared for drawing. Errors of the copy pass on, the document left unprepared.
  void (*RefreshDocumentMap)(TV_Vardok* ADocument, TV_Vardok* AMap, bool AUseMapInstance) = nullptr;
};
TVarPictureMapServices& VarPictureMapServices();

// The document list of pictures named by text (file and layout-list picture names, bar
// codes): one entry per name, its display name the name. Run-time only.
class TVClass_PictureName : public TV_Vardok {
  VARDOK_CLASS(TVClass_PictureName, TV_Vardok)
  VARDOK_FIXED_DECLARATIONS(TVClass_PictureName)

 public:
  void InitProperties() override;
  QString GetUserClassName() const override { return GetPVString(1); }
};

class TVClass_PictureNameList : public TV_Vardok {
  VARDOK_CLASS(TVClass_PictureNameList, TV_Vardok)

 public:
  void InitProperties() override;
  void GetCollectionClassInfo(TCollectionOptions& CollectionOptions) const override;
  void AddName(const QString& AName);
};

class TVClass_DrawVarPicture : public TVClass_DrawPicture, public IVardokVOREMapInfoSource {
  VARDOK_CLASS(TVClass_DrawVarPicture, TVClass_DrawPicture)

 public:
  void InitProperties() override;
  void CreateRuntimeData() override;
  void AfterInitProperties() override;
  QString GetUserClassName() const override;
  QString GetObjName() const override;
  qint32 GetImageIndex() const override { return 48; }
  // The computed picture is not written with the layout.
  void BeforeTVStore() override;
  void AfterTVStore() override;
  IVardokVOREMapLayout* VOREMapLayout() const override;
  QRect CalculateScreenRefreshRectangle() const override;
  void DrawToDevice(TVDeviceContext* DrawDC, TV_Vardok* ParentClass, const TWO_System& World,
                    TVL_DrawOptions& DrawOpt) override;
  void CalcDraw(TVDeviceContext* CalcDC) override;
  using TVClass_DrawPicture::CalcDraw;
  void ClearElementPictures() override;
  void CreateElementPictures() override;
  qint32 CALC_GetPageCount() const override;
  // A map is recalculated for printing.
  bool INFO_NeedPrintReCalc() const override { return VORE_GetMapInfo() != nullptr; }

  // The layout's map rotation setting: its angle is the north arrow's, and a changed
  // one turns the arrow and the map.
  // Answers the map rotation where the picture shows a map (ShowsMap).
  TV_Vardok* QView_IAmQVClassHandler(TV_Vardok* AConfig) override;
  // Whether the picture shows a map, or may show one once its documents are read.
  bool ShowsMap() const;
  bool QView_PrepareConfigClass(TV_Vardok* AConfig) override;
  void QView_DoPropChange(TV_Vardok* AConfig) override;

  TVClass_VORE_MapLayout* MapLayout() const;
  // ---- Maps
  IVardokVOREMapInfo* VORE_GetMapInfo() const override;
  void VORE_RefreshMapInfo();
  // With a user centre and a bound object: the centre moves to the point that the
  // layout's coordinate macros give for the object, converted from the EPSG code its
  // EPSG macro gives into the map's print EPSG code. Nothing when a macro reads as no
  // number, without map information, or when the conversion fails.
  void VORE_CheckUserCenterCoordinates();
  // The parts of the map layout (property 4); nil when it offers no map layout.
  TVClass_VORE_MapLayoutExtent* VORE_MapLayoutExtent() const;
  TMapRuntimeInformation* VORE_MapLayoutRuntime() const;
  TVClass_SitePlanFrames* VORE_SitePlanFrames() const;
  TVClass_VORE_MapNorthArrow* VORE_NorthArrow() const;
  TVClass_VORE_MapScaleBar* VORE_MapScaleBar() const;
  TVClass_VORE_MapLegend* VORE_MapLegend() const;
  TVClass_VORE_OverlayManager* VORE_OverlayManager() const;
  // A document picture of the macro "Map" (any case) takes the map document: its link
  // kind from ALinkType (4 project, 5 location, 6 object id, else database) and the
  // macro "%ADC_ID=" and the document's id. False for any other picture.
  bool VORE_AssignMap(const TV_Vardok* AMapADC, quint8 ALinkType);
  bool VORE_ContainsMap(qint32 ADocumentID) const;
  // When the element shows the document ADocumentID, it shows AMap (the instance
  // itself or a copy); a user centre is fitted to the map's print extent. False for
  // any other document.
  bool VORE_RefreshMap(TV_Vardok* AMap, qint32 ADocumentID, bool AUseMapInstance);
  // The element takes the size the shown extent has at 1 : AScale (its frame grows to
  // hold it); the map's resulting scale, 1 without a map.
  double VORE_ScaleMap(double AScale);
  // A user centre follows the new aspect ratio.
  void CornerMove(TVDeviceContext* CalcDC, quint8 ActCorner, bool CtrlPressed, qint32 ByX, qint32 ByY,
                  qint32 MinWide) override;
  // One more map frame: its borders only, no grid and no coordinate texts.
  void VORE_AddSingleFrame();
  // The layout's frames, north arrow, scale bar and legend over the drawn map, then the
  // overlays.
  void VORE_DrawFeatures(TVDeviceContext* DrawDC, TV_Vardok* ParentClass, const TWO_System& World,
                         const TVL_DrawOptions& DrawOpt);

  TGraphPictureType OriginalPictureType = gpt_empty;
  QByteArray OriginalPictureData;

 private:
  // The documents of the object the text names; false when they cannot be listed.
  bool CollectDocuments();
  QString ExpandForObject(const QString& AMacro) const;
  bool FStoreSetAside = false;
};
