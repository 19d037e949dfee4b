#pragma once
// Scales and paper position of a cross section (TVClass_SectionParams): the vertical
// scale, the horizontal scale, the page position of the section origin, how object
// coordinates are handled (a Gauss-Krueger central meridian or an EPSG code) and the
// section options that the section element interprets. From them the section derives
// its projection (TVClass_ProjectionParams), the linear map between world coordinates
// (distance along the section, elevation) and page coordinates in 1/100 cm.

#include <QString>
#include <memory>

#include "framework/persistent/tv_vardok.h"

class TVClass_ScaleParams;

enum TCoordinateHandlingMode : quint8 {
  chm_None = 0, chm_Meridian6 = 1, chm_Meridian9 = 2, chm_Meridian12 = 3, chm_Meridian15 = 4, chm_UseEPSG = 5,
};

// The linear map between page positions and world coordinates.
class TVClass_ProjectionParams : public TV_Vardok {
  VARDOK_CLASS(TVClass_ProjectionParams, TV_Vardok)

 public:
  void InitProperties() override;

  qint32 PaperPosX() const { return GetPVInt32(1); }
  void SetPaperPosX(qint32 V) { SetPVInt32(1, V); }
  qint32 PaperPosY() const { return GetPVInt32(2); }
  void SetPaperPosY(qint32 V) { SetPVInt32(2, V); }
  double WorldPosX() const { return GetPVReal(3); }
  void SetWorldPosX(double V) { SetPVReal(3, V); }
  double WorldPosY() const { return GetPVReal(4); }
  void SetWorldPosY(double V) { SetPVReal(4, V); }
  double ScaleX() const { return GetPVReal(5); }
  void SetScaleX(double V) { SetPVReal(5, V); }
  double ScaleY() const { return GetPVReal(6); }
  void SetScaleY(double V) { SetPVReal(6, V); }
  bool XDirectionRight() const { return GetPVBoolean(7); }
  void SetXDirectionRight(bool V) { SetPVBoolean(7, V); }
  bool YDirectionDown() const { return GetPVBoolean(8); }
  void SetYDirectionDown(bool V) { SetPVBoolean(8, V); }
  bool UseProjection() const { return GetPVBoolean(9); }
  void SetUseProjection(bool V) { SetPVBoolean(9, V); }
};

// The elevation and inclination settings node below the section parameters; no data.
class TVClass_SectionElevationOptions : public TV_Vardok {
  VARDOK_CLASS(TVClass_SectionElevationOptions, TV_Vardok)

 public:
  void InitHelp() override { SetHelpClassID(7402); }
  QString GetUserClassName() const override;
  qint32 GetImageIndex() const override { return 5; }
  void GetClipboardInfo(TV_VardokClass ClipboardClass, TTV_ClipboardInfo& ClipboardInfo) override;
};

class TVClass_SectionParams : public TV_Vardok {
  VARDOK_CLASS(TVClass_SectionParams, TV_Vardok)

 public:
  void InitProperties() override;
  void CreateRuntimeData() override;
  void FreeRuntimeData() override;
  void AfterInitProperties() override;
  void InitHelp() override { SetHelpClassID(7400); }
  QString GetUserClassName() const override;
  qint32 GetImageIndex() const override { return 185; }
  void GetClipboardInfo(TV_VardokClass ClipboardClass, TTV_ClipboardInfo& ClipboardInfo) override;
  // The elevation options node is the only child node.
  void TreeViewUI_CreateChildNodes() override;

  TVClass_ScaleParams* ScaleParams() const;
  double HorizontalScale() const { return GetPVReal(2); }
  void SetHorizontalScale(double V) { SetPVReal(2, V); }
  double Meridian() const { return GetPVReal(3); }
  void SetMeridian(double V) { SetPVReal(3, V); }
  qint32 XPosition() const { return GetPVInt32(4); }
  void SetXPosition(qint32 V) { SetPVInt32(4, V); }
  qint32 YPosition() const { return GetPVInt32(5); }
  void SetYPosition(qint32 V) { SetPVInt32(5, V); }
  bool CutAbsolute() const { return GetPVBoolean(6); }
  void SetCutAbsolute(bool V) { SetPVBoolean(6, V); }
  double CutAbsoluteValue() const { return GetPVReal(7); }
  void SetCutAbsoluteValue(double V) { SetPVReal(7, V); }
  QString CalculateAbsoluteVar() const { return GetPVString(8); }
  void SetCalculateAbsoluteVar(const QString& V) { SetPVString(8, V); }
  bool SouthernHemisphere() const { return GetPVBoolean(9); }
  void SetSouthernHemisphere(bool V) { SetPVBoolean(9, V); }
  bool KonfigurePage() const { return GetPVBoolean(10); }
  void SetKonfigurePage(bool V) { SetPVBoolean(10, V); }
  bool KonfigureProjection() const { return GetPVBoolean(11); }
  void SetKonfigureProjection(bool V) { SetPVBoolean(11, V); }
  bool KonfigureLayers() const { return GetPVBoolean(12); }
  void SetKonfigureLayers(bool V) { SetPVBoolean(12, V); }
  double CoordFactor() const { return GetPVReal(13); }
  void SetCoordFactor(double V) { SetPVReal(13, V); }
  bool LinkToObjects() const { return GetPVBoolean(14); }
  void SetLinkToObjects(bool V) { SetPVBoolean(14, V); }
  bool UseGroundLevelScale() const { return GetPVBoolean(15); }
  void SetUseGroundLevelScale(bool V) { SetPVBoolean(15, V); }
  quint32 GroundLevelScale() const { return GetPVWord32(16); }
  void SetGroundLevelScale(quint32 V) { SetPVWord32(16, V); }
  bool CutGOK() const { return GetPVBoolean(17); }
  void SetCutGOK(bool V) { SetPVBoolean(17, V); }
  double CutGOKValue() const { return GetPVReal(18); }
  void SetCutGOKValue(double V) { SetPVReal(18, V); }
  TCoordinateHandlingMode CoordinateHandlingMode() const;
  // Stores the mode and sets Meridian to its central meridian (0 for the other modes).
  void SetCoordinateHandlingMode(TCoordinateHandlingMode Value);
  quint32 EPSG() const { return GetPVWord32(20); }
  void SetEPSG(quint32 V) { SetPVWord32(20, V); }

  // Fills AProjectionParams for a section whose highest elevation is AMaxElevation
  // metres: origin at (XPosition, YPosition) with world Y in centimetres, X to the
  // right and Y up, the projection in force.
  void PrepareProjectionParams(TVClass_ProjectionParams* AProjectionParams, double AMaxElevation) const;

  TVClass_SectionElevationOptions* SectionElevationOptions() const { return FSectionElevationOptions.get(); }
  // Meridian was taken from a stored object rather than created with its default.
  bool FWasLoaded = false;

 private:
  std::unique_ptr<TVClass_SectionElevationOptions> FSectionElevationOptions;
};
