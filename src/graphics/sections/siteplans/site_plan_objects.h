#pragma once
// The objects a site plan shows: each one's identity, names and coordinates as read from
// the stored object, its page position and the extents of the symbol and label the plan
// generated for it. The collection keeps them sorted east to west, knows their extent,
// converts coordinates into page positions and finds a free place for each label.
//
// Page positions are integers in 1/100 cm, y growing downward. A site-plan object owns
// its loaded stored object; the generated elements belong to the graphic's element list
// and are only referred to.

#include <QString>
#include <QtGlobal>
#include <memory>
#include <vector>

#include "framework/persistent/tv_vardok.h"

class TVClass_VardokObject;
class TVClass_GraphicElementar;
class TVClass_DrawSymbol;
class TVClass_DrawText;
class TVClass_DrawLine;
class TVClass_SitePlanScene;
class TVClass_GraphicObjects;
class TVDeviceContext;

// Frees what the header only declares.
struct TSitePlanObjectDeleter {
  void operator()(TVClass_VardokObject* AObject) const;
};
class TSitePlanLabelIndex;
struct TSitePlanLabelIndexDeleter {
  void operator()(TSitePlanLabelIndex* AIndex) const;
};

// A page rectangle with a left and top edge that belong to it and a right and bottom edge
// that do not; an empty one (Right <= Left or Bottom <= Top) contains and overlaps nothing.
struct TSitePlanRect {
  qint32 Left = 0, Top = 0, Right = 0, Bottom = 0;

  qint32 Width() const { return Right - Left; }
  qint32 Height() const { return Bottom - Top; }
  bool IsEmpty() const { return Right <= Left || Bottom <= Top; }
  bool Contains(qint64 X, qint64 Y) const { return X >= Left && X < Right && Y >= Top && Y < Bottom; }
  bool Overlaps(const TSitePlanRect& R) const;
  // Moved by (DX, DY), each edge kept within the integer range.
  TSitePlanRect Moved(qint64 DX, qint64 DY) const;
  bool operator==(const TSitePlanRect&) const = default;
};

class TVClass_SitePlanObject : public TV_Vardok {
  VARDOK_CLASS(TVClass_SitePlanObject, TV_Vardok)

 public:
  void InitProperties() override;
  void CreateRuntimeData() override;
  void FreeRuntimeData() override;
  QString GetUserClassName() const override { return LongName(); }
  TVardokVariant GetSortValue() const override;

  QString ProjectID() const { return GetPVString(1); }
  void SetProjectID(const QString& V) { SetPVString(1, V); }
  qint16 LocationID() const { return GetPVInt16(2); }
  void SetLocationID(qint16 V) { SetPVInt16(2, V); }
  QString ShortName() const { return GetPVString(3); }
  void SetShortName(const QString& V) { SetPVString(3, V); }
  QString LongName() const { return GetPVString(4); }
  void SetLongName(const QString& V) { SetPVString(4, V); }
  double XCoord() const { return GetPVReal(5); }
  void SetXCoord(double V) { SetPVReal(5, V); }
  double YCoord() const { return GetPVReal(6); }
  void SetYCoord(double V) { SetPVReal(6, V); }
  // The point used for the map: moved into the plan's meridian strip, or the stored one.
  double XCalcCoord() const { return GetPVReal(7); }
  void SetXCalcCoord(double V) { SetPVReal(7, V); }
  double YCalcCoord() const { return GetPVReal(8); }
  void SetYCalcCoord(double V) { SetPVReal(8, V); }

  // Names and coordinates from the loaded stored object; nothing without one. A
  // coordinate that is not a number stays NaN, also with a meridian: such an object is
  // never inside a frame.
  void RefreshDataFromLocation(double AMeridian, const QString& AXCoordField, const QString& AYCoordField);
  // The calculated point from the stored one for the meridian (0: unchanged).
  void CalcCoordinates(double AMeridian);
  // Whether the object lies inside the final frame (bounds included); its page position
  // when it does. AScale is the map scale / 10000, so that a world length / AScale ×
  // ACoordFactor is a page length. A position that cannot be computed leaves it outside.
  bool CheckObjectInFinalPlan(double AMiR, double AMiH, double AMaR, double AMaH, double AScale, double ACoordFactor,
                              qint32 APlanXPos, qint32 APlanYPos, bool ASouthernHemisphere);
  // Configure an element the plan generated for this object from a scene.
  // A symbol read from data also enters its legend text and drawing order in the scene.
  void CheckSymbolScene(TVClass_DrawSymbol& ADrawSymbol, TVClass_SitePlanScene& AScene, TVDeviceContext* ACalcDC);
  void CheckTextScene(TVClass_DrawText& ADrawText, const TVClass_SitePlanScene& AScene, TVDeviceContext* ACalcDC);
  void CheckLineScene(TVClass_DrawLine& ADrawLine, const TVClass_SitePlanScene& AScene);
  // Every generated element moves by the offsets.
  void ChangeSitePlanPosition(qint32 AOffsetX, qint32 AOffsetY);
  // The list only points at elements of the document: one the document deleted on its own
  // (its layer cleared, an undo step restored) leaves it before any is used.
  void DropElementsGoneFromList(const TVClass_GraphicObjects& AList);

  // ---- Not stored --------------------------------------------------------------------
  // Position in the preview map, pixels.
  qint32 MapPapX = 0, MapPapY = 0;
  // The loaded stored object; nil until loaded.
  std::unique_ptr<TVClass_VardokObject, TSitePlanObjectDeleter> VardokObject;
  // The elements generated for the object, in the graphic's element list; not owned.
  std::vector<TVClass_GraphicElementar*> GraphicObjects;
  bool IsInFinalPlan = false;
  bool TextPosCalculated = false;
  // The label and tag line were removed because no free place was found.
  bool HasRemovedGraphicElements = false;
  // The union of the symbols of all symbol scenes around the object's page point, which
  // it always includes.
  TSitePlanRect SymbolDimension;
  // SymbolDimension at the page position.
  TSitePlanRect SymbolRect;
  // The placed label.
  TSitePlanRect TextRect;
  // The largest width + OffsetX and height + OffsetY of the object's texts.
  qint32 CurrentTextW = 0, CurrentTextH = 0;
  qint32 FinalPapX = 0, FinalPapY = 0;
};

// What the label placement gives besides its result.
struct TSitePlanLabelPlace {
  // Start of the tag line (LBDiff closer to the symbol than the label).
  qint32 DXPos = 0, DYPos = 0;
  // End of the tag line towards the symbol (the anchor at ToFactor).
  qint32 DXToPos = 0, DYToPos = 0;
  // The label's anchor.
  qint32 GXPos = 0, GYPos = 0;
  // 1 to 18.
  qint32 DRichtung = 1;
};

// How the label placement finds the rectangles near a label.
enum TSitePlanObstacleSearch : quint8 { spos_Grid = 0, spos_EveryObject = 1 };

// The text alignment (GDI flags) of a label in the direction 1 to 18.
quint16 SitePlanLabelAlign(qint32 ADirection);

class TVClass_SitePlanObjects : public TV_Vardok {
  VARDOK_CLASS(TVClass_SitePlanObjects, TV_Vardok)

 public:
  void InitProperties() override;
  void CreateRuntimeData() override;
  void FreeRuntimeData() override;
  // The order and extent after creation or load.
  void AfterInitProperties() override;
  void InitHelp() override;
  QString GetUserClassName() const override;
  qint32 GetImageIndex() const override { return 126; }
  void GetClipboardInfo(TV_VardokClass ClipboardClass, TTV_ClipboardInfo& ClipboardInfo) override;
  void GetCollectionClassInfo(TCollectionOptions& CollectionOptions) const override;
  // The objects are shown in the plan's map, not as tree nodes.
  void TreeViewUI_CreateChildNodes() override {}
  TVClass_SitePlanObject* Object(qint32 AIndex) const;
  TVClass_SitePlanObject* AddObject(const QString& AProjectID, qint16 ALocationID);

  // Sorted by XCoord, largest first (of equal ones the later first), then the extent.
  void HandleObjectsChange();
  // The extent of the calculated coordinates; false (and the extent inverted) without
  // objects. A single point widens by 50 each way.
  bool CalcObjectsMinMax();
  TVClass_SitePlanObject* ReturnBrg(const QString& APrjID, qint16 ALocID) const;
  // The first object whose preview position lies within AW pixels of the point; nil
  // (AIdx unchanged) when none.
  TVClass_SitePlanObject* FirstInRect(qint32 AX, qint32 AY, qint32 AW, qint32& AIdx) const;
  // Page positions of all objects inside; their symbol rectangles, and no label yet.
  void CalcFinalPosition(double AMiR, double AMiH, double AMaR, double AMaH, double AScale, double ACoordFactor,
                         qint32 APlanXPos, qint32 APlanYPos, bool ASouthernHemisphere);
  // Moves every object's elements that are still in the document's list.
  void ChangeSitePlanPosition(qint32 AOffsetX, qint32 AOffsetY, const TVClass_GraphicObjects& AList);

  // The label placement for one object: a label of ARB × ARH beside its symbol in the
  // first free direction at the smallest distance from ABegDiff in steps of ASFactor
  // below AMaxDiff, free of the symbols of the other objects inside and the labels
  // already placed (TextPosCalculated), and unless AIgnoreLimit inside the map. 2 when a
  // place was found or there is no label, else 0 with direction 1 at ABegDiff. Sets the
  // object's TextRect; the caller sets TextPosCalculated when it keeps the label, so
  // objects must be placed one after the other. The other objects are looked up in a
  // grid of their rectangles, or, with spos_EveryObject, each tested in turn; both give
  // the same results.
  quint8 CalcPlace(TVClass_SitePlanObject& AObject, qint32 ARH, qint32 ARB, qint32 AMiniX, qint32 AMiniY,
                   qint32 AMaxiX, qint32 AMaxiY, bool AIgnoreLimit, qint32 ABegDiff, qint32 AMaxDiff, qint32 ASFactor,
                   qint32 AToFactor, qint32 ALBDiff, TSitePlanLabelPlace& APlace,
                   TSitePlanObstacleSearch ASearch = spos_Grid);

  // Not stored: the extent of the calculated coordinates.
  double ObjectsMinR = 1e27, ObjectsMinH = 1e27, ObjectsMaxR = -1e27, ObjectsMaxH = -1e27;

 private:
  // The grid of symbol and label rectangles; it follows the objects' rectangles by itself.
  std::unique_ptr<TSitePlanLabelIndex, TSitePlanLabelIndexDeleter> FLabelIndex;
};
