#pragma once
// The editor's four work layers in a viewer (found by name); their display settings
// are the model classes of geo_editor_behavior.h.

#include <QRgb>
#include <QString>
#include <QtGlobal>
#include <memory>
#include <vector>

class TEGISViewer;
class TGISLayer;
class TGIS_LayerVector;

namespace editor_layers {
inline const QString kAuxiliary = QStringLiteral("gkHilfslayer");
inline const QString kKnotPoints = QStringLiteral("gkLayerVectorKnotPoints");
inline const QString kMiddlePoints = QStringLiteral("gkLayerVectorMiddlePoints");
inline const QString kLine = QStringLiteral("gkLayerVectorLine");
// The number field of the line layer that carries a shape's tag (44: a closed ring).
inline const QString kTagField = QStringLiteral("TAG");
constexpr qint32 kPolygonTag = 44;
}  // namespace editor_layers

// The vector layer of the name in the viewer; nil when absent or of another kind.
TGIS_LayerVector* EditorLayer(const TEGISViewer* AViewer, const QString& AName);
// Shapes of a layer that are not deleted.
qint32 LiveShapeCount(const TGIS_LayerVector* ALayer);
// Removes every shape of the layer.
void RevertShapes(TGIS_LayerVector* ALayer);

// Windows colour 0x00BBGGRR to opaque ARGB.
constexpr QRgb WindowsColorToArgb(qint32 AColor) {
  return 0xFF000000u | (quint32(AColor & 0xFF) << 16) | (quint32(AColor) & 0xFF00u) | ((quint32(AColor) >> 16) & 0xFFu);
}

class TGeometrierEditor_LayerFactory {
 public:
  // Adds each work layer the viewer lacks, in the order auxiliary, knots, midpoints,
  // line, in the system AUsedEPSG, and repaints the whole map. A viewer that owns its
  // layers frees them; for one that does not (a map's), AKeep takes them, and without
  // it the call raises rather than leave layers nobody frees.
  static void CreateWorkLayers(TEGISViewer* AViewer, qint32 AUsedEPSG,
                               std::vector<std::unique_ptr<TGISLayer>>* AKeep = nullptr);
};
