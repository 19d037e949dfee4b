#pragma once
// A pixel layer of the GIS kernel: a raster file read through GDAL (GeoTIFF, JPEG and
// PNG with world files, ECW where GDAL has it, grids). The file stays open while the
// layer lives; its cells are read on demand.

#include <QImage>
#include <QPolygonF>
#include <QSize>
#include <QString>
#include <memory>
#include <optional>

#include "gis/kernel/gis_layer.h"

typedef void* GDALDatasetH;

// What a web layer draws from: a service the kernel fetches from itself (through its
// checked web client), in one system over one extent.
class TGISWebSource {
 public:
  virtual ~TGISWebSource() = default;
  virtual qint32 EPSG() const = 0;
  virtual TGIS_Extent Extent() const = 0;
  // The service's picture of the extent (in its system) at the size; transparent where
  // nothing could be fetched.
  virtual QImage Picture(const TGIS_Extent& AExtent, const QSize& ASize) const = 0;
};

class TGIS_LayerPixel : public TGISLayer {
 public:
  TGIS_LayerPixel();
  ~TGIS_LayerPixel() override;

  // Opens the raster file; raises when it does not exist or is no raster. The layer's
  // system is the file's when it names an EPSG code, else 0.
  void Open(const QString& AFileName);
  // Opens the web source of the address; its pictures are fetched as they are drawn, and
  // a fetch that fails draws nothing. The layer's system is the source's.
  void OpenWeb(std::unique_ptr<TGISWebSource> ASource, const QString& AAddress);
  bool IsWeb() const { return FWeb; }
  bool IsOpen() const;
  QString Path() const { return FPath; }
  // Cells and bands of a raster file; 0 for a web layer, whose cells come per picture.
  qint32 BitWidth() const;   // cells across
  qint32 BitHeight() const;  // cells down
  qint32 BandCount() const;
  // The file's extent in its own system; empty without a georeference.
  TGIS_Extent Extent() const override;
  // Places the raster north up over AExtent in place of the file's own georeference; an
  // extent with a value that is no number or no width or height leaves it unplaced (drawn
  // nowhere).
  void SetExtent(const TGIS_Extent& AExtent);
  // The value of the band (from 1) in the cell holding the point; nothing outside the
  // raster, for the no-data value and for a band the file does not have.
  std::optional<double> Value(const TGIS_Point& APoint, qint32 ABand = 1) const;
  // The raster over the extent as a picture of the size, transparent where the raster
  // has no cells (null when it cannot be read); read at output size, so GDAL takes
  // the overviews. The extent is in the viewer's system AViewerEPSG: a raster in another
  // known system, and a rotated one, is warped north up into it (0: the layer's own).
  // One band is grey (or its colour table), three RGB, four RGBA; bands of other types
  // are stretched over their range; transparent outside the cutting polygon.
  QImage Picture(const TGIS_Extent& AExtent, const QSize& ASize, qint32 AViewerEPSG = 0) const;

  // Where the layer is drawn: only inside this polygon (in the layer's system); fewer than
  // three corners, the whole raster. Cells are still read everywhere.
  QPolygonF CuttingPolygon;

 private:
  struct TData;
  void TakeDataset(std::unique_ptr<TData> AData, const QString& APath);
  // The raster warped into ATargetEPSG (0: its own system, north up); kept for the next
  // picture; nil when GDAL cannot warp it.
  GDALDatasetH WarpedDataset(qint32 ATargetEPSG) const;
  // The picture of a north-up dataset with the transform t.
  QImage PictureOf(GDALDatasetH ADataset, const double* t, const TGIS_Extent& AExtent, const QSize& ASize,
                   const QPolygonF& ACut) const;
  // Leaves the picture transparent outside the polygon (in the picture's extent's system).
  static void CutToPolygon(QImage& APicture, const TGIS_Extent& AExtent, const QPolygonF& ACut);
  std::unique_ptr<TData> FData;
  QString FPath;
  bool FWeb = false;
  std::unique_ptr<TGISWebSource> FWebSource;
};
