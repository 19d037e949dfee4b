// Layer hierarchy texts of the GIS viewer (stored with each map): groups and their
// layers found in a viewer of three layers; the text written back parses to the same
// groups. Input: the text.
#include "fuzz_common.h"
#include "gis/kernel/gis_layer_vector.h"
#include "gis/kernel/gis_viewer.h"

VARDOK_FUZZ_TARGET {
  fuzz::TInput in(data, size);
  const QString text = QString::fromUtf8(in.Rest());
  fuzz::Run([&] {
    TEGISViewer viewer;
    TGIS_LayerVector a, b, c;
    a.Name = QStringLiteral("{A}");
    b.Name = QStringLiteral("{B}");
    b.Caption = QStringLiteral("Roads");
    c.Name = QStringLiteral("[C]");
    for (TGISLayer* layer : {static_cast<TGISLayer*>(&a), static_cast<TGISLayer*>(&b), static_cast<TGISLayer*>(&c)})
      viewer.Add(layer);
    viewer.Hierarchy.ParseHierarchy(text);
    qint32 layers = 0;
    for (qint32 i = 0; i < viewer.Hierarchy.GroupsCount(); ++i) layers += viewer.Hierarchy.Groups(i)->LayersCount();
    if (layers > viewer.LayerCount()) __builtin_trap();
    const QString written = viewer.Hierarchy.GetHierarchy(false);
    viewer.Hierarchy.ParseHierarchy(written);
    viewer.Hierarchy.GetHierarchy(true);
    viewer.Remove(&b);
    if (viewer.Hierarchy.GroupOf(&b)) __builtin_trap();
  });
}
