#pragma once
// The editor's four work layers in a viewer (found by name); their display settings
// are the model classes of geo_editor_behavior.h.

#include <QRgb>
#include <QString>
#include <QtGlobal>
#include <memory>
#include <vector>

class QIODevice;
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

// The four work layers by their role.
struct TEditorLayers {
  QString hilfsLayer = editor_layers::kAuxiliary;
  QString knotPointsLayer = editor_layers::kKnotPoints;
  QString midPointsLayer = editor_layers::kMiddlePoints;
  QString layerLineVector = editor_layers::kLine;
};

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

// Layers made for a viewer that does not own its layers: the caller keeps them.
using TEditorLayerKeeper = std::vector<std::unique_ptr<TGISLayer>>;

class TGeometrierEditor_LayerFactory {
 public:
  // Adds the tile layer of the default OpenStreetMap service (its layer text as path) and
  // answers the EPSG code of the layer's system. A service that cannot be opened (a host
  // off the allow-list, no answer) is logged and the layer stays, drawing nothing, so the
  // editor still works without a background.
  static qint32 CreateBackgroundLayer(TEGISViewer* AViewer, TEditorLayerKeeper* AKeep = nullptr);
  // Adds each work layer the viewer lacks, in the order auxiliary, knots, midpoints,
  // line, in the system AUsedEPSG, and repaints the whole map. A viewer that owns its
  // layers frees them; for one that does not (a map's), AKeep takes them, and without
  // it the call raises rather than leave layers nobody frees.
  static void CreateWorkLayers(TEGISViewer* AViewer, qint32 AUsedEPSG,
                               TEditorLayerKeeper* AKeep = nullptr);
  // Adds an inactive vector layer read from the GeoJSON text of the stream (read to its
  // end) and answers it; raises when the stream holds no GeoJSON layer.
  static TGIS_LayerVector* BuildContinentLayerFromMemoryStream(TEGISViewer* AViewer, QIODevice& AJSONStream,
                                                               TEditorLayerKeeper* AKeep = nullptr);
};
