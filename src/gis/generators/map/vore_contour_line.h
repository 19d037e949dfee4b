#pragma once
// A grid of the map becomes contour lines at a fixed spacing, or polygons of equal value;
// both keep the value in a numeric attribute rounded to a number of decimals, labelled
// with it, and are saved as shapefiles.

#include "gis/generators/map/vore_generator_abstract.h"

class TGIS_LayerPixel;

// The value rounded to ADecimals places, halves to the even neighbour.
double RoundToDecimals(double AValue, qint32 ADecimals);

// A proposal of base and spacing for contour lines over the grid: about ten lines
// between its smallest and largest value, the spacing a 1, 2 or 5 of a power of ten.
void CalculateContourInterval(const TGIS_LayerPixel& AGrid, double& ABase, double& AInterval);

// What the two generators share: the grid source, its preview copy "InputGrid" and the
// run into a vector result layer.
class TVClass_VORE_GridVectoriserBase : public TVClass_VORE_GeneratorAbstract {
  VARDOK_CLASS(TVClass_VORE_GridVectoriserBase, TVClass_VORE_GeneratorAbstract)

 public:
  void MapPreview_InitByLayer(TVClass_VORE_LayerElementar* ASourceLayer) override;
  void MapPreview_UpdateSources() override;
  bool CanSaveData() override;
  void SaveData(const QString& AFileName) override;
  QString GetDisplaySettings() override;
  void GetSuggestionSaveFileNames(TFileSuggestionList& AList) override;
  QString GetFinishedMessage() override { return FFinishedMessage; }
  TGIS_LayerPixel* PixelSource() const { return FPixelSource; }
  void SetPixelSource(TGIS_LayerPixel* ASource) { FPixelSource = ASource; }

 protected:
  virtual QString ResultLayerName() const { return QString(); }
  virtual QString FileNameSuffix() const { return QString(); }
  // Starts the run: the result layer is made on the main thread, filled by AFill on the
  // pool thread under the viewer's lock (the grid's path, the layer), then finished.
  void RunInto(std::unique_ptr<TGIS_LayerVector> ALayer,
               std::function<void(const QString& AGridPath, TGIS_LayerVector& ALayer)> AFill);
  TGIS_LayerPixel* FPixelSource = nullptr;
  QString FFinishedMessage;
};

class TVClass_VORE_ContourLine : public TVClass_VORE_GridVectoriserBase {
  VARDOK_CLASS(TVClass_VORE_ContourLine, TVClass_VORE_GridVectoriserBase)

 public:
  void InitProperties() override;
  void InitHelp() override { SetHelpClassID(10934); }
  QString GetUserClassName() const override;
  qint32 GetImageIndex() const override { return 534; }
  void AfterTVLoad() override { FWasLoaded = true; }

  quint8 Decimals() const { return GetPVByte(1); }
  void SetDecimals(quint8 V) { SetPVByte(1, V); }
  bool UseAttributeField() const { return GetPVByte(2) != 0; }
  void SetUseAttributeField(bool V) { SetPVByte(2, V ? 1 : 0); }
  QString AttributeField() const { return GetPVString(3); }
  void SetAttributeField(const QString& V) { SetPVString(3, V); }
  double Interval() const { return GetPVReal(4); }
  void SetInterval(double V) { SetPVReal(4, V); }
  double Base() const { return GetPVReal(5); }
  void SetBase(double V) { SetPVReal(5, V); }
  bool WasLoaded() const { return FWasLoaded; }

  void MapPreview_InitByLayer(TVClass_VORE_LayerElementar* ASourceLayer) override;
  void CalculateInterval();
  QString CanExecuteHint() override;
  void Execute() override;
  QString GetSaveDataDescription() override;

 protected:
  QString ResultLayerName() const override { return QStringLiteral("ContourLines"); }
  QString FileNameSuffix() const override { return QStringLiteral("_contour"); }

 private:
  bool FWasLoaded = false;
};

class TVClass_VORE_Polygonizer : public TVClass_VORE_GridVectoriserBase {
  VARDOK_CLASS(TVClass_VORE_Polygonizer, TVClass_VORE_GridVectoriserBase)

 public:
  void InitProperties() override;
  void InitHelp() override { SetHelpClassID(11253); }
  QString GetUserClassName() const override;
  qint32 GetImageIndex() const override { return 149; }

  quint8 Decimals() const { return GetPVByte(1); }
  void SetDecimals(quint8 V) { SetPVByte(1, V); }
  QString AttributeField() const { return GetPVString(2); }
  void SetAttributeField(const QString& V) { SetPVString(2, V); }
  double Tolerance() const { return GetPVReal(3); }
  void SetTolerance(double V) { SetPVReal(3, V); }
  bool IgnoreNoData() const { return GetPVByte(4) != 0; }
  void SetIgnoreNoData(bool V) { SetPVByte(4, V ? 1 : 0); }
  bool SplitShapes() const { return GetPVByte(5) != 0; }
  void SetSplitShapes(bool V) { SetPVByte(5, V ? 1 : 0); }

  QString CanExecuteHint() override;
  void Execute() override;
  QString GetSaveDataDescription() override;

 protected:
  QString ResultLayerName() const override { return QStringLiteral("Polygons"); }
  QString FileNameSuffix() const override { return QStringLiteral("_polygon"); }
};
