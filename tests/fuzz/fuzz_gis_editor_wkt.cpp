// WKT texts read by the geometry editor: the kind detection and loading the text in
// each geometry kind, then writing it back in every format. Input: the text.
#include "fuzz_common.h"
#include "gis/editor/geometry_editor.h"
#include "gis/kernel/gis_viewer.h"

VARDOK_FUZZ_TARGET {
  fuzz::TInput in(data, size);
  const QString text = QString::fromUtf8(in.Rest());
  fuzz::Run([&] {
    TEGISViewer viewer(true);
    viewer.SetSize(100, 100);
    viewer.SetVisibleExtent({0, 0, 100, 100});
    TGeometryEditor editor(&viewer, lnYes);
    TGeometryModeState::getGeometryMode(text, 0xFF);
    for (TGeometryMode mode : {gmPoint, gmMultipoint, gmLine, gmPolygon}) {
      editor.SetGeometryMode(mode);
      editor.Setup(text, true);
      for (TGeometryFormat format : {gfWKT, gfEWKT, gfJSON}) {
        editor.GeometryFormat = format;
        editor.GetWKTString();
      }
    }
  });
}
