#pragma once
// Points of a map vector layer with one numeric attribute become a grid 400 cells wide
// over a chosen work extent (inverse distance weighting, Kriging, splines or a heat map),
// coloured green to red, saved as a grid file. The settings are a tree of their own stream ("*.mic").

#include <QStringList>
#include <QTemporaryDir>
#include <memory>

#include "gis/generators/map/grid_interpolators.h"
#include "gis/generators/map/vore_generator_abstract.h"
#include "framework/persistent/vardok_stream.h"

enum TEGIS_InterpolationType : quint8 { eit_IDW, eit_Kriging, eit_Spline, eit_HeatMap };
enum TEGIS_WorkExtentType : quint8 { wet_wholeMap, wet_currentView, wet_inputExtent };

class TVClass_VORE_GeneratorWorkExtent : public TV_Vardok {
  VARDOK_CLASS(TVClass_VORE_GeneratorWorkExtent, TV_Vardok)

 public:
  void InitProperties() override;
  QString GetUserClassName() const override;
  qint32 GetImageIndex() const override { return 150; }
  TEGIS_WorkExtentType BorderType() const { return TEGIS_WorkExtentType(GetPVByte(1)); }
  void SetBorderType(TEGIS_WorkExtentType V) { SetPVByte(1, V); }
  // The BorderType values offered to the user, as bits.
  quint8 PossibleOptions = 7;
};

class TVClass_VORE_InterpolIDW : public TV_Vardok {
  VARDOK_CLASS(TVClass_VORE_InterpolIDW, TV_Vardok)

 public:
  void InitProperties() override;
  QString GetUserClassName() const override;
  qint32 GetImageIndex() const override { return 33; }
  double Exponent() const { return GetPVReal(3); }
  void SetExponent(double V) { SetPVReal(3, V); }
};

class TVClass_VORE_InterpolKriging : public TV_Vardok {
  VARDOK_CLASS(TVClass_VORE_InterpolKriging, TV_Vardok)

 public:
  void InitProperties() override;
  QString GetUserClassName() const override;
  qint32 GetImageIndex() const override { return 33; }
  TEGIS_InterpolationSemivariance Semivariance() const { return TEGIS_InterpolationSemivariance(GetPVByte(1)); }
  void SetSemivariance(TEGIS_InterpolationSemivariance V) { SetPVByte(1, V); }
};

class TVClass_VORE_InterpolSpline : public TV_Vardok {
  VARDOK_CLASS(TVClass_VORE_InterpolSpline, TV_Vardok)

 public:
  QString GetUserClassName() const override;
  qint32 GetImageIndex() const override { return 33; }
};

class TVClass_VORE_InterpolHeatMap : public TV_Vardok {
  VARDOK_CLASS(TVClass_VORE_InterpolHeatMap, TV_Vardok)

 public:
  QString GetUserClassName() const override;
  qint32 GetImageIndex() const override { return 33; }
};

class TVClass_VORE_Interpolation : public TVClass_VORE_GeneratorAbstract, public IVardokStream {
  VARDOK_CLASS(TVClass_VORE_Interpolation, TVClass_VORE_GeneratorAbstract)

 public:
  static constexpr qint32 kGridColumns = 400;
  static constexpr qint32 kMaxObjects = 10000;
  // Each Kriging cell is estimated from this many nearest points.
  static constexpr qint32 kKrigingNeighbours = 24;

  void InitProperties() override;
  void InitHelp() override { SetHelpClassID(9015); }
  QString GetUserClassName() const override;
  qint32 GetImageIndex() const override { return 450; }
  void TreeViewUI_CreateChildNodes() override;

  QString NumericFieldName() const { return GetPVString(1); }
  void SetNumericFieldName(const QString& V) { SetPVString(1, V); }
  TEGIS_InterpolationType InterpolationType() const { return TEGIS_InterpolationType(GetPVByte(2)); }
  void SetInterpolationType(TEGIS_InterpolationType V) { SetPVByte(2, V); }
  TVClass_VORE_GeneratorWorkExtent* GetVORE_GeneratorWorkExtent() const;
  TVClass_VORE_InterpolIDW* GetVORE_InterpolIDW() const;
  TVClass_VORE_InterpolKriging* GetVORE_InterpolKriging() const;

  TSTMIdf GetStmIdf(quint16& OldStreamClassID) override {
    OldStreamClassID = 0;
    return STMIdf_VardokEmbeddedGISInterpolation;
  }

  void GetPossibleFields(QStringList& AFieldList) const;
  TGIS_Extent GetExtentToUse();
  qint32 ObjectCount() const { return FObjectCount; }

  void MapPreview_InitByLayer(TVClass_VORE_LayerElementar* ASourceLayer) override;
  void MapPreview_UpdateSources() override;
  QString CanExecuteHint() override;
  void Execute() override;
  void DoCancel() override;
  bool CanSaveData() override;
  void SaveData(const QString& AFileName) override;
  QString GetSaveDataDescription() override;
  void GetSuggestionSaveFileNames(TFileSuggestionList& AList) override;
  QString GetSaveConfigExtension() override;
  QString GetDisplaySettings() override;
  QString GetFinishedMessage() override { return FFinishedMessage; }

  // The preview's mouse handlers (installed by MapPreview_InitByLayer): a press remembers
  // the viewer's mode and a right-button press switches it to Drag, so the right button
  // pans; the release restores the remembered mode.
  void Handle_MouseDown(TMouseButton AButton, const QPoint& APixel);
  void Handle_MouseUp(TMouseButton AButton, const QPoint& APixel);

 private:
  struct TRun;
  static std::vector<float> RunInterpolator(const TRun& ARun);
  TGIS_LayerVector* FSourceLayer = nullptr;
  bool FExtentInitialized = false;
  TGIS_ViewerMode FOldMode = gisSelect;
  qint32 FObjectCount = 0;
  QString FFinishedMessage;
  std::shared_ptr<TRun> FRun;
  std::shared_ptr<QTemporaryDir> FGridFolder;
};

// The interpolated values over the extent, row 0 at the top (YMax), cell centres at
// half-cell offsets; nothing where no point lies (a no-data value). IDW by GDAL with the
// exponent and no smoothing.
std::vector<float> InterpolateIDW(const std::vector<double>& AX, const std::vector<double>& AY,
                                  const std::vector<double>& AZ, double AExponent, const TGIS_Extent& AExtent,
                                  qint32 AColumns, qint32 ARows);
