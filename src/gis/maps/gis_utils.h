#pragma once
// Small helpers around the GIS kernel: TGisHelper (screen-to-map points, layer look-up,
// the layer texts of web map services, the removal of nested polygon overlaps) and
// TImageFromColorValues, the parser of the colour texts of pixel-layer legends.

#include <QHash>
#include <QString>
#include <QStringList>
#include <QtGlobal>

#include "gis/kernel/gis_layer.h"

class TEGISViewer;
class TGIS_LayerVector;

class TGisHelper {
 public:
  TGisHelper() = delete;

  // The map coordinates of the viewer's pixel; (0, 0) without a viewer.
  static TGIS_Point GetScreenToMapGisPoint(const TEGISViewer* aGIS, qint32 aX, qint32 aY);
  // The viewer's vector layer of the name (case ignored); nil without a viewer or when
  // the layer of that name is none or no vector layer.
  static TGIS_LayerVector* getLayerByName(const TEGISViewer* aGIS, const QString& aName);
  // The kernel's layer text of a tile-map service: seven lines, each ended by CR LF.
  // Line breaks inside the name or the URL become spaces, so they cannot add lines.
  static QString GetTMSParamsString(const QString& ADisplayname, const QString& AURL);
  // The WMS layer path: aURL with the query of version 1.1.0, style "default", the
  // format, "EPSG:" + the code and the layer; the three values are percent-encoded
  // ("/", ":" and "," stay as they are).
  static QString GetWmsLayerPath(const QString& aURL, const QString& aLayerName, const QString& aFormat,
                                 const QString& aEPSG);
  // Replaces every polygon that contains another by itself with a hole there, one
  // contained polygon per pass; the replaced shape is deleted (its attributes go to the
  // replacement). Passes repeat until one changes nothing, at most one more than the
  // layer had shapes; a pass that meets two shapes covering the same area ends at once.
  static void RemoveOverlappings(TGIS_LayerVector* ALayer);
};

struct TColorValuesResult {
  quint8 Alpha = 0;
  quint8 Red = 0;
  quint8 Green = 0;
  quint8 Blue = 0;
  bool Successful = false;
};

template <class T>
class IGetImageColor {
 public:
  virtual ~IGetImageColor() = default;
  virtual T GetColorFromHex(const QString& AText) const = 0;
  virtual T GetColorFromColorString(const QString& AText) const = 0;
  virtual T GetColorFrom(const QString& aColorAsString) const = 0;
};

// The colour names of legends (compared with case) and the checks on colour texts.
class TImageFromColorBase {
 public:
  TImageFromColorBase();
  virtual ~TImageFromColorBase() = default;

 protected:
  bool IsColorName(const QString& AText) const { return FColors.contains(AText); }
  static bool IsInteger(const QString& AText);
  // True for an empty list.
  static bool AreAllIntegers(const QStringList& ATexts);
  // Alpha 255 and the bytes of a colour value (red in the low byte).
  static TColorValuesResult FromColorValue(qint32 AValue);

  // The default colour: every byte 0.
  const TColorValuesResult FDefaultGisColor{};
  QHash<QString, QString> FColors;
};

// Colour texts as "$BBGGRR", "R:G:B", "R:G:B:A", a decimal colour value or a name of
// the table. Callers share one through a shared pointer.
class TImageFromColorValues : public TImageFromColorBase, public IGetImageColor<TColorValuesResult> {
 public:
  // A colour value ("$" hexadecimal or decimal) or a colour identifier ("clRed");
  // the default, unsuccessful, when the text is none.
  TColorValuesResult GetColorFromHex(const QString& AText) const override;
  TColorValuesResult GetColorFromColorString(const QString& AText) const override;
  // Never raises: a text that fits no form gives the default, unsuccessful.
  TColorValuesResult GetColorFrom(const QString& aColorAsString) const override;
};
