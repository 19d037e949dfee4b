#pragma once
// The objects a site plan shows: each one's identity, names and coordinates as read from
// the stored object, kept in the plan.

#include <QRect>
#include <QString>

#include "model/framework/tv_vardok.h"

class TVClass_VardokCollection;
class TVClass_VardokObject;

class TVClass_SitePlanObject : public TV_Vardok {
  VARDOK_CLASS(TVClass_SitePlanObject, TV_Vardok)

 public:
  void InitProperties() override;
  QString GetUserClassName() const override { return LongName(); }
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
  double XCalcCoord() const { return GetPVReal(7); }
  void SetXCalcCoord(double V) { SetPVReal(7, V); }
  double YCalcCoord() const { return GetPVReal(8); }
  void SetYCalcCoord(double V) { SetPVReal(8, V); }
  void CreateRuntimeData() override;
  void FreeRuntimeData() override;

  // Names and coordinates from the loaded stored object; nothing without one.
  void RefreshDataFromLocation(double AMeridian, const QString& AXCoordField, const QString& AYCoordField);
  // Whether the object lies inside the final frame; its page position when it does.
  bool CheckObjectInFinalPlan(double AMiR, double AMiH, double AMaR, double AMaH, double AScale, double ACoordFactor,
                              qint32 APlanXPos, qint32 APlanYPos, bool ASouthernHemisphere);
  // Every generated element moves by the offsets.
  void ChangeSitePlanPosition(qint32 AOffsetX, qint32 AOffsetY);

  // Not stored.
  qint32 MapPapX = 0, MapPapY = 0;
  TVClass_VardokObject* VardokObject = nullptr;
  TVClass_VardokCollection* GraphicObjects = nullptr;
  bool IsInFinalPlan = false;
  bool TextPosCalculated = false;
  bool HasRemovedGraphicElements = false;
  QRect SymbolDimension, SymbolRect, TextRect;
  qint32 CurrentTextW = 0, CurrentTextH = 0;
  qint32 FinalPapX = 0, FinalPapY = 0;
};

class TVClass_SitePlanObjects : public TV_Vardok {
  VARDOK_CLASS(TVClass_SitePlanObjects, TV_Vardok)

 public:
  void InitProperties() override;
  void InitHelp() override;
  QString GetUserClassName() const override;
  qint32 GetImageIndex() const override { return 126; }
  void GetClipboardInfo(TV_VardokClass ClipboardClass, TTV_ClipboardInfo& ClipboardInfo) override;
  void GetCollectionClassInfo(TCollectionOptions& CollectionOptions) const override;
  // The objects are shown in the plan's map, not as tree nodes.
  void TreeViewUI_CreateChildNodes() override {}
  TVClass_SitePlanObject* Object(qint32 AIndex) const;
  TVClass_SitePlanObject* AddObject(const QString& AProjectID, qint16 ALocationID);

  // Sorted by XCoord, largest first, then the extent.
  void HandleObjectsChange();
  bool CalcObjectsMinMax();
  TVClass_SitePlanObject* ReturnBrg(const QString& APrjID, qint16 ALocID) const;
  void CalcFinalPosition(double AMiR, double AMiH, double AMaR, double AMaH, double AScale, double ACoordFactor,
                         qint32 APlanXPos, qint32 APlanYPos, bool ASouthernHemisphere);
  void ChangeSitePlanPosition(qint32 AOffsetX, qint32 AOffsetY);

  // Not stored: the extent of the calculated coordinates.
  double ObjectsMinR = 1e27, ObjectsMinH = 1e27, ObjectsMaxR = -1e27, ObjectsMaxH = -1e27;
};
