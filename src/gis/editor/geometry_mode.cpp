#include "gis/editor/geometry_mode.h"

TGeometryMode TGeometryModeState::getGeometryMode(const QString& AWKTString, TSupportedGeometries ASuppGeom) {
  TGeometryMode result = gmPoint;
  for (int bit = 0; bit < 8; ++bit)
    if (ASuppGeom & (1u << bit)) {
      // Bits above the last mode name no kind: the default stays the point.
      if (bit <= gmPolygon) result = TGeometryMode(bit);
      break;
    }
  const qsizetype bracket = AWKTString.indexOf(u'(');
  if (bracket < 0) return result;
  const QString word = AWKTString.left(bracket);
  static const struct {
    const char* Word;
    TGeometryMode Mode;
  } kWords[] = {{"POINT", gmPoint}, {"MULTIPOINT", gmMultipoint}, {"LINESTRING", gmLine}, {"POLYGON", gmPolygon}};
  for (const auto& w : kWords)
    if (word.compare(QLatin1String(w.Word), Qt::CaseInsensitive) == 0) return w.Mode;
  return result;
}
