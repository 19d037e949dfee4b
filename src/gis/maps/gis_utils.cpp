/*
 * Maps viewer pixels to map points, builds the texts that describe web layers, cuts contained
 * polygons out of their containers and parses legend colours. The map and layer helpers are static
 * and keep no state; they work on the viewer or layer handed in. The colour parser fills its name
 * table once on construction and only reads it afterwards. It reduces a name to a "$" text, that
 * to a number and the number to bytes, so the forms share one byte order.
 */
#include "gis/maps/gis_utils.h"

#include <QUrl>
#include <ogr_api.h>

#include "core/number_text.h"
#include "gis/kernel/gis_gdal.h"
#include "gis/kernel/gis_layer_vector.h"
#include "gis/kernel/gis_style.h"
#include "gis/kernel/gis_viewer.h"

namespace {

// Each character is replaced on its own, so a CR LF pair becomes two spaces.
QString OneLine(const QString& AText) {
  QString s = AText;
  s.replace(u'\r', u' ');
  s.replace(u'\n', u' ');
  return s;
}

// An "&" or a space in a value becomes %26 or %20, so a layer name cannot start another query
// parameter; "image/png" passes unchanged.
QString QueryValue(const QString& AValue) {
  return QString::fromLatin1(QUrl::toPercentEncoding(AValue, QByteArrayLiteral("/:,")));
}

// A colour value (red in the low byte) of a colour identifier "cl" + a basic colour name.
bool ColorIdentValue(const QString& AText, qint32& AValue) {
  if (!AText.startsWith(QLatin1String("cl"), Qt::CaseInsensitive)) return false;
  const qint64 rgb = GISNamedColor(AText.mid(2));
  if (rgb < 0) return false;
  // Swaps the outer bytes: red arrives as 0xFF0000 and leaves as 0x0000FF.
  AValue = qint32(((rgb & 0xFF) << 16) | (rgb & 0xFF00) | ((rgb >> 16) & 0xFF));
  return true;
}

}  // namespace

// ---- TGisHelper ----------------------------------------------------------------------------

TGIS_Point TGisHelper::GetScreenToMapGisPoint(const TEGISViewer* aGIS, qint32 aX, qint32 aY) {
  if (!aGIS) return {0, 0};
  const TGIS_Extent e = aGIS->VisibleExtent();
  const double zoom = aGIS->Zoom();
  // Written as a negation so that NaN is caught as well as zero and negative zooms. Past it, zoom
  // counts pixels per map unit: with XMin 1000 and zoom 2, pixel 10 lies at 1005. Y is subtracted
  // because pixel rows grow downwards.
  if (!(zoom > 0)) return {e.XMin, e.YMax};
  // The visible extent has the viewer's aspect ratio, so one zoom serves both axes.
  return {e.XMin + double(aX) / zoom, e.YMax - double(aY) / zoom};
}

TGIS_LayerVector* TGisHelper::getLayerByName(const TEGISViewer* aGIS, const QString& aName) {
  return aGIS ? dynamic_cast<TGIS_LayerVector*>(aGIS->Get(aName)) : nullptr;
}

QString TGisHelper::GetTMSParamsString(const QString& ADisplayname, const QString& AURL) {
  const QString name = OneLine(ADisplayname);
  const QStringList lines{QStringLiteral("[TatukGIS Layer]"), QStringLiteral("Storage=WEBTILES"),
                          QStringLiteral("Type=TMS"),         QStringLiteral("Name=") + name,
                          QStringLiteral("Caption=") + name,  QStringLiteral("Url1=") + OneLine(AURL),
                          QStringLiteral("Format=png")};
  return lines.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n");
}

QString TGisHelper::GetWmsLayerPath(const QString& aURL, const QString& aLayerName, const QString& aFormat,
                                    const QString& aEPSG) {
  // The question mark is appended unconditionally and aURL is taken as it stands, so it has to be
  // an address without a query of its own.
  return aURL + QStringLiteral("?SERVICE=WMS") + QStringLiteral("&VERSION=1.1.0") + QStringLiteral("&STYLES=default") +
         QStringLiteral("&FORMAT=") + QueryValue(aFormat) + QStringLiteral("&SRS=EPSG:") + QueryValue(aEPSG) +
         QStringLiteral("&LAYERS=") + QueryValue(aLayerName);
}

void TGisHelper::RemoveOverlappings(TGIS_LayerVector* ALayer) {
  if (!ALayer) return;
  qint32 live = 0;
  for (qint32 i = 0; i < ALayer->ShapeCount(); ++i)
    if (!ALayer->IsDeleted(i)) ++live;
  // Each pass replaces one contained polygon of every container; more passes than
  // shapes mean geometry that does not settle.
  for (qint32 pass = 0; pass <= live; ++pass) {
    bool changed = false;
    QList<qint64> toDelete;
    // Taken before the loops, so the pieces added in this pass are first examined in the next one.
    // If A holds B and B holds C, and A meets C first, pass one gives A-C and B-C; pass two cuts
    // B-C out of A-C, which leaves A-B.
    const qint32 count = ALayer->ShapeCount();
    bool stop = false;
    for (qint32 a = 0; a < count && !stop; ++a) {
      if (ALayer->IsDeleted(a) || toDelete.contains(TGIS_LayerVector::Uid(a))) continue;
      TGISGeometryOwner ga(ALayer->CloneGeometry(a));
      if (!ga.G) continue;
      for (qint32 b = 0; b < count; ++b) {
        if (b == a || ALayer->IsDeleted(b)) continue;
        TGISGeometryOwner gb(ALayer->CloneGeometry(b));
        if (!gb.G || !OGR_G_Contains(ga.G, gb.G)) continue;
        TGISGeometryOwner diff(OGR_G_Difference(ga.G, gb.G));
        // Nothing is left when both shapes cover the same area; replacing one would erase it. The
        // flag ends the outer loop too, but only for this pass: if an earlier container was
        // replaced, another pass follows.
        if (!diff.G || OGR_G_IsEmpty(diff.G)) {
          stop = true;
          break;
        }
        const qint32 added = ALayer->AddShape(diff.G);
        if (added >= 0)
          for (const TGIS_FieldInfo& f : ALayer->Fields())
            if (!f.Deleted) ALayer->SetFieldVariant(added, f.NewName, ALayer->FieldVariant(a, f.NewName));
        // Only noted here: the container remains in the layer until the loops are done and can
        // still be compared as a contained shape.
        toDelete.append(TGIS_LayerVector::Uid(a));
        changed = true;
        break;
      }
    }
    // Deleted after each pass, an early end included, so no replaced shape stays.
    for (qint64 uid : toDelete) ALayer->DeleteShape(ALayer->IndexOfUid(uid));
    if (!changed) break;
  }
}

// ---- Colours ---------------------------------------------------------------------------------

TImageFromColorBase::TImageFromColorBase() {
  // Values are written blue, green, red, so RED is $0000FF. Look-up is by exact case: "Creme" is
  // found, "creme" is not.
  static const char* const kColors[][2] = {
      {"AQUA", "$FFFF00"},    {"BLACK", "$000000"},  {"BLUE", "$FF0000"},    {"Creme", "$F0FBFF"},
      {"DkGray", "$808080"},  {"FUCHSIA", "$FF00FF"}, {"GRAY", "$808080"},   {"GREEN", "$008000"},
      {"LIME", "$00FF00"},    {"LtGray", "$C0C0C0"}, {"WHITE", "$FFFFFF"},   {"MAROON", "$000080"},
      {"MedGray", "$A4A0A0"}, {"MoneyGreen", "$C0DCC0"}, {"NAVY", "$800000"}, {"OLIVE", "$008080"},
      {"PURPLE", "$800080"},  {"RED", "$0000FF"},    {"SILVER", "$C0C0C0"},  {"SkyBlue", "$F0CAA6"},
      {"TEAL", "$808000"},    {"YELLOW", "$00FFFF"},
  };
  for (const auto& c : kColors) FColors.insert(QString::fromLatin1(c[0]), QString::fromLatin1(c[1]));
}

bool TImageFromColorBase::IsInteger(const QString& AText) { return StrIsInt(AText); }

bool TImageFromColorBase::AreAllIntegers(const QStringList& ATexts) {
  for (const QString& t : ATexts)
    if (!IsInteger(t)) return false;
  return true;
}

TColorValuesResult TImageFromColorBase::FromColorValue(qint32 AValue) {
  // Unsigned, so that the shifts bring in no sign bits; whatever lies above the lowest 24 bits is
  // ignored.
  const quint32 v = quint32(AValue);
  return {255, quint8(v & 255), quint8((v >> 8) & 255), quint8((v >> 16) & 255), true};
}

TColorValuesResult TImageFromColorValues::GetColorFromColorString(const QString& AText) const {
  qint32 v = 0;
  // Numbers are tried before identifiers, and only the identifier is trimmed first.
  if (StrIsInt(AText))
    v = StrParseInt(AText);
  else if (!ColorIdentValue(AText.trimmed(), v))
    return FDefaultGisColor;
  return FromColorValue(v);
}

TColorValuesResult TImageFromColorValues::GetColorFromHex(const QString& AText) const {
  return GetColorFromColorString(AText);
}

TColorValuesResult TImageFromColorValues::GetColorFrom(const QString& aColorAsString) const {
  // The tests run one after another and a later match overwrites an earlier result; a text that
  // matches none leaves the default in place.
  TColorValuesResult result = FDefaultGisColor;
  if (aColorAsString.startsWith(u'$')) result = GetColorFromHex(aColorAsString);
  if (aColorAsString.contains(u':')) {
    const QStringList parts = aColorAsString.split(u':');
    // "10:20:30" gives red 10, green 20, blue 30 and alpha 255; a fourth part sets the alpha.
    // Further parts must be integers too but are not used. Two parts are too few and leave the
    // default.
    if (parts.size() >= 3 && AreAllIntegers(parts)) {
      // Only the low byte counts: 256 becomes 0 and -1 becomes 255.
      auto part = [&](qsizetype i) { return quint8(quint32(StrParseInt(parts[i])) & 255); };
      result = {parts.size() == 3 ? quint8(255) : part(3), part(0), part(1), part(2), true};
    }
  }
  if (IsInteger(aColorAsString)) result = FromColorValue(StrParseInt(aColorAsString));
  // The table yields a "$" text, which goes through the number branch: "RED" becomes "$0000FF" and
  // so red 255.
  if (IsColorName(aColorAsString)) result = GetColorFromColorString(FColors.value(aColorAsString));
  return result;
}
