/*
 * Ties a map's vector layer to its kernel layer: selection by mouse, id or condition, field
 * reading, quick search, zooming and texts for web clients. Shapes are addressed by their kernel
 * index; a uid is turned into an index first. The selection is held twice, as flags in the kernel
 * layer and as ids in FSelectedObjectIDs, so code that changes one has to think of the other. A
 * click or a rectangle clears the old selection where the mode asks for it, then sets flags and
 * calls ShapeSelectionChanged. The kernel layer is nil before a build and after a failed one,
 * hence the many nil checks.
 */
#include "gis/maps/vore_layer_vector.h"

#include <ogr_api.h>

#include <QFile>
#include <QRegularExpression>
#include <algorithm>

#include "core/messages.h"
#include "core/name_value_lists.h"
#include "core/vardok_error.h"
#include "gis/kernel/coordinate_systems.h"
#include "gis/kernel/gis_layer_vector.h"
#include "gis/kernel/gis_viewer.h"
#include "gis/maps/vore_map.h"
#include "framework/persistent/class_registry.h"
#include "framework/persistent/tv_property.h"
#include "framework/persistent/vardok_published.h"

VARDOK_IMPLEMENT_CLASS(TVClass_VORE_QuickSearchParams, TV_Vardok, 967,
                       {1, "SearchField", "TV_PropertyString"},
                       {2, "UseQuickSearch", "TV_PropertyBoolean"})
VARDOK_IMPLEMENT_CLASS(TVClass_VORE_LayerElementarVector, TVClass_VORE_LayerElementar, 1210)
VARDOK_PUBLISHED_PROPERTIES(TVClass_VORE_LayerElementarVector,
                            VPublished("StyleLayerConfigString", &TVClass_VORE_LayerElementarVector::GetStyleLayerConfigString))

namespace {

// Keeps the low byte only, so the result has two digits for any input: 10 gives "0A", 256 gives
// "00".
QString Hex2(qint32 AValue) { return QStringLiteral("%1").arg(AValue & 0xFF, 2, 16, QLatin1Char('0')).toUpper(); }

// Strict: an empty or non-numeric part raises, and the error passes through StyleTextForClients to
// its caller. Blanks around the number are accepted.
qint32 DecimalPart(const QString& AText) {
  bool ok = false;
  const qint32 v = AText.trimmed().toInt(&ok);
  if (!ok) throw EVardokError::CreateStr(QStringLiteral("'%1' is not a valid integer value").arg(AText));
  return v;
}

// Rewrites the colour of one "key=value" line as "$RRGGBB". Lines without a key, keys not ending
// in "Color" (case ignored) and values in no known colour form come back unchanged.
QString StyleLineForClients(const QString& ALine) {
  const qsizetype eq = ALine.indexOf(u'=');
  if (eq <= 0) return ALine;
  const QString key = ALine.left(eq);
  const QString value = ALine.mid(eq + 1);
  if (!key.endsWith(QLatin1String("Color"), Qt::CaseInsensitive)) return ALine;
  // Names are tried first; a negative answer means that the value is no colour name. The number is
  // written as it is, without swapping bytes.
  if (const qint64 named = GISNamedColor(value); named >= 0)
    return key + QStringLiteral("=$") + QStringLiteral("%1").arg(named, 6, 16, QLatin1Char('0')).toUpper();
  if (value.contains(u':')) {
    // Decimal parts are already in output order: "255:128:0" becomes "$FF8000". With fewer than
    // three parts the line stays as it is; parts after the third are dropped.
    const QStringList parts = value.split(u':');
    if (parts.size() < 3) return ALine;
    return key + QStringLiteral("=$") + Hex2(DecimalPart(parts[0])) + Hex2(DecimalPart(parts[1])) +
           Hex2(DecimalPart(parts[2]));
  }
  if (value.startsWith(u'$')) {
    // Hex values have their first and last byte swapped: "$FF8000" becomes "$0080FF". Padding
    // comes first so that leading zeros left out still count: "$FF" is read as "0000FF" and
    // becomes "$FF0000".
    const QString digits = value.mid(1).rightJustified(6, u'0');
    return key + QStringLiteral("=$") + digits.mid(4, 2) + digits.mid(2, 2) + digits.mid(0, 2);
  }
  return ALine;
}

}  // namespace

QString StyleTextForClients(const QString& AText) {
  // The pair has to stand first in the pattern; otherwise each CR LF would count as two breaks and
  // add an empty line. Whatever breaks came in, the result has CR LF.
  static const QRegularExpression breaks(QStringLiteral("\r\n|\n|\r"));
  QStringList lines = AText.split(breaks);
  for (QString& line : lines) line = StyleLineForClients(line);
  return lines.join(QStringLiteral("\r\n"));
}

// ---- Quick search ---------------------------------------------------------------------------

void TVClass_VORE_QuickSearchParams::InitProperties() {
  inherited::InitProperties();
  // The default is written only when InitProperty answers true, so a search field that is already
  // there is not overwritten.
  if (InitProperty<TV_PropertyString>(1)) SetPVString(1, QStringLiteral("SHORTNAME"));
  InitProperty<TV_PropertyByte>(2);
}

QString TVClass_VORE_QuickSearchParams::GetUserClassName() const { return GetMsgText(8164); }

// Nil when these parameters do not sit below a vector layer; the callers then do nothing or answer
// false.
TVClass_VORE_LayerElementarVector* TVClass_VORE_QuickSearchParams::ParentVectorLayer() const {
  return dynamic_cast<TVClass_VORE_LayerElementarVector*>(
      GetParentClass(TVClass_VORE_LayerElementarVector::StaticClass()));
}

void TVClass_VORE_QuickSearchParams::GetFieldNames(QList<TLayerFieldName>& AList) const {
  AList.clear();
  if (const auto* layer = ParentVectorLayer()) layer->GetFieldNames(AList, lo_TatukField);
}

// Needs all three: a parent vector layer, the switch turned on, and a search field that the layer
// has.
bool TVClass_VORE_QuickSearchParams::CanQuickSearch() const {
  const auto* layer = ParentVectorLayer();
  return layer && UseQuickSearch() && layer->HasField(SearchField());
}

void TVClass_VORE_QuickSearchParams::UpdatePrefetchedFieldValues(QList<TLayerFieldValue>& AList) const {
  if (const auto* layer = ParentVectorLayer()) layer->GetFieldValues(SearchField(), AList, true);
}

// AShape is a kernel shape index; a negative one does nothing. Selecting, zooming and flashing are
// switched separately by the map's behavior settings, so any mix of them can run.
void TVClass_VORE_QuickSearchParams::DoQuickSearch(qint32 AShape) {
  auto* layer = ParentVectorLayer();
  TVClass_VORE_Map* map = layer ? layer->ParentMap() : nullptr;
  if (!map || AShape < 0 || !layer->TatukVectorLayer()) return;
  const TVORE_QuickSearchBehavior behavior = map->QuickSearchBehavior();
  if (behavior.UseSelect)
    if (auto* active = dynamic_cast<TVClass_VORE_LayerElementarVector*>(map->ActiveVardokLayer())) {
      active->DeselectAll();
      active->SelectShape(AShape, true);
      map->FireMapSelectionChanged();
    }
  TEGISViewer* viewer = map->GISView();
  if (behavior.UseZoom && viewer) {
    viewer->SetCenter(layer->TatukVectorLayer()->Centroid(AShape));
    // The setting is a percentage, the viewer takes a factor: 250 becomes 2.5.
    viewer->SetZoom(behavior.ZoomPercent / 100.0);
  }
  if (behavior.UseFlash) layer->TatukVectorLayer()->Flash(AShape);
}

// ---- Vector layer ---------------------------------------------------------------------------

void TVClass_VORE_LayerElementarVector::CreateRuntimeData() {
  // The base goes first here and last in FreeRuntimeData, so this class's lists are set up after
  // the base's data and cleared before it.
  inherited::CreateRuntimeData();
  FSelectedObjectIDs.clear();
  FFieldNames.clear();
  FUseForSearch = true;
  FSelectCondition.clear();
  FExternalQueryParams.clear();
}

void TVClass_VORE_LayerElementarVector::FreeRuntimeData() {
  FSelectedObjectIDs.clear();
  FFieldNames.clear();
  inherited::FreeRuntimeData();
}

// Empty hook for the layer kinds. OnDoSelect and OnDoSelectRect call it after the kernel flag is
// set; SelectShape does not, so code that calls SelectShape directly gets no correction of the id
// list from here.
void TVClass_VORE_LayerElementarVector::ShapeSelectionChanged(qint32 /*AShape*/) {}

void TVClass_VORE_LayerElementarVector::WEBMAP_LayerToJSON(const QString& /*ATempFileName*/) {}

// Tells what the ids in FSelectedObjectIDs refer to. For lt_SHP the object-id field decides, with
// case ignored: "adc_id" means documents, "gis_uid" nothing usable, another name objects.
TSelectedIDTarget TVClass_VORE_LayerElementarVector::SelectedIDTarget() const {
  switch (GetLayerBasic()->GetLayerType()) {
    case lt_VardokVGF:
      return sit_Documents;
    case lt_SHP: {
      const QString field = GetObjIDFieldname();
      if (field.compare(QLatin1String("ADC_ID"), Qt::CaseInsensitive) == 0) return sit_Documents;
      if (field.compare(QLatin1String("GIS_UID"), Qt::CaseInsensitive) == 0) return sit_None;
      return sit_Objects;
    }
    default:
      return sit_None;
  }
}

// Expects a built kernel layer and a valid index; the callers check both. Without an id field, or
// with an empty id, nothing is listed.
void TVClass_VORE_LayerElementarVector::AddSelectedID(qint32 AShape) {
  const QString field = GetObjIDFieldname();
  if (field.isEmpty()) return;
  const QString id = TatukVectorLayer()->FieldValue(AShape, field);
  if (id.isEmpty()) return;
  // Sorted, without duplicates.
  const auto it = std::lower_bound(FSelectedObjectIDs.begin(), FSelectedObjectIDs.end(), id);
  // The ids are ordered as text, so "10" stands before "9". The binary search relies on this
  // order: insert only at the position found.
  if (it == FSelectedObjectIDs.end() || *it != id) FSelectedObjectIDs.insert(it, id);
}

void TVClass_VORE_LayerElementarVector::DeselectAll() {
  FSelectedObjectIDs.clear();
  if (TGIS_LayerVector* layer = TatukVectorLayer()) layer->DeselectAll();
}

// Hotlink mode clears every time. Otherwise the old selection goes only in selModeNew without
// Shift; in the other modes, or with Shift held, the new shapes are added to or taken from it.
void TVClass_VORE_LayerElementarVector::DeselectIfNessesary() {
  TVClass_VORE_Map* map = ParentMap();
  if (!map) return;
  if (map->CurrentMethod == methHotlink || (map->SelectionMode == selModeNew && !map->ShiftHeld)) DeselectAll();
}

void TVClass_VORE_LayerElementarVector::OnDoSelect(TObject* /*Sender*/) {
  TVClass_VORE_Map* map = ParentMap();
  // GetCanSelect comes before any use of the kernel layer, which is dereferenced below without a
  // further check.
  if (!GetCanSelect() || !map) return;
  TEGISViewer* viewer = map->GISView();
  TEGISViewerLock lock(viewer);
  const double zoom = viewer ? viewer->Zoom() : 0;
  // The search radius shrinks as the zoom grows: 2.5 map units at zoom 2, 10 at zoom 0.5. A zoom
  // of zero or no viewer counts as no hit, which also avoids the division by zero.
  const qint32 shape = zoom > 0 ? TatukVectorLayer()->Locate(map->MouseDownPos.MapPoint, 5 / zoom) : -1;
  // Runs also when no shape was hit, so a click on empty ground can clear the selection. It must
  // stay before GetSelectionFlag, which gets the layer in its state after the clearing.
  DeselectIfNessesary();
  if (shape >= 0) {
    SelectShape(shape, map->GetSelectionFlag(*TatukVectorLayer(), shape));
    ShapeSelectionChanged(shape);
  }
}

void TVClass_VORE_LayerElementarVector::OnDoSelectRect(TObject* /*Sender*/) {
  TVClass_VORE_Map* map = ParentMap();
  if (!GetCanSelect() || !map) return;
  TEGISViewer* viewer = map->GISView();
  TGIS_LayerVector* layer = TatukVectorLayer();
  TGIS_Extent extent = map->MouseSelRect.MapRect;
  // The rectangle is in viewer coordinates, the shapes in the layer's. It is converted only when
  // both systems are known; otherwise it is used as it stands.
  if (viewer && viewer->EPSG() > 0 && layer->EPSG() > 0)
    extent = TGIS_Transformations::Extent(viewer->EPSG(), layer->EPSG(), extent);
  {
    TEGISViewerLock lock(viewer);
    DeselectIfNessesary();
    for (qint32 shape : layer->Loop(extent)) {
      // Sets the flag directly instead of through SelectShape, so no id is listed here and the
      // redraw is requested once at the end, after the lock's block, not per shape.
      layer->SetSelected(shape, map->GetSelectionFlag(*layer, shape));
      ShapeSelectionChanged(shape);
    }
  }
  if (viewer) viewer->InvalidateSelection();
}

void TVClass_VORE_LayerElementarVector::InvertSelection() {
  // The id list is rebuilt from the shapes that end up selected, so it must be empty before the
  // loop. It is cleared even when there is no map or kernel layer.
  FSelectedObjectIDs.clear();
  TVClass_VORE_Map* map = ParentMap();
  TGIS_LayerVector* layer = TatukVectorLayer();
  if (!map || !layer) return;
  TEGISViewerLock lock(map->GISView());
  for (qint32 shape = 0; shape < layer->ShapeCount(); ++shape) {
    layer->SetSelected(shape, !layer->IsSelected(shape));
    if (layer->IsSelected(shape)) AddSelectedID(shape);
  }
}

void TVClass_VORE_LayerElementarVector::SelectShape(qint32 AShape, bool AFlag) {
  TGIS_LayerVector* layer = TatukVectorLayer();
  // An index outside 0 to ShapeCount - 1 is ignored without an error.
  if (!layer || AShape < 0 || AShape >= layer->ShapeCount()) return;
  layer->SetSelected(AShape, AFlag);
  if (TEGISViewer* viewer = layer->Viewer()) viewer->InvalidateSelection();
  // Listed also when deselected: the kinds correct the list in ShapeSelectionChanged.
  AddSelectedID(AShape);
}

void TVClass_VORE_LayerElementarVector::SelectShapeByID(qint64 AUID, bool AFlag) {
  TGIS_LayerVector* layer = TatukVectorLayer();
  if (!layer) return;
  // AUID is the shape's lasting id, not its index; an unknown one gives a negative index and
  // changes nothing.
  const qint32 shape = layer->IndexOfUid(AUID);
  if (shape >= 0) SelectShape(shape, AFlag);
}

// Replaces the selection by the shapes that meet the condition. Without a map or kernel layer the
// condition is not stored either.
void TVClass_VORE_LayerElementarVector::SetSelectCondition(const QString& V) {
  TVClass_VORE_Map* map = ParentMap();
  TGIS_LayerVector* layer = TatukVectorLayer();
  if (!layer || !map) return;
  {
    TEGISViewerLock lock(map->GISView());
    // A condition the kernel cannot read raises before the selection changes.
    const QList<qint32> shapes = layer->Loop(GISWholeWorld(), V);
    FSelectCondition = V;
    DeselectAll();
    for (qint32 shape : shapes) SelectShape(shape, true);
  }
  // Fired after the block has released the viewer lock, and once for the whole change instead of
  // once per shape.
  map->FireMapSelectionChanged();
}

void TVClass_VORE_LayerElementarVector::ZoomToShape(qint64 AUID) {
  TGIS_LayerVector* layer = TatukVectorLayer();
  TEGISViewer* viewer = GetGISView();
  const qint32 shape = layer ? layer->IndexOfUid(AUID) : -1;
  if (shape < 0 || !viewer) return;
  // A point has no extent to fit, so the view is only centred and the zoom stays.
  if (layer->ShapeKind(shape) == gisShapePoint) {
    viewer->SetCenter(layer->Centroid(shape));
    return;
  }
  TGIS_Extent extent = layer->ShapeExtent(shape);
  if (viewer->EPSG() > 0 && layer->EPSG() > 0) extent = TGIS_Transformations::Extent(layer->EPSG(), viewer->EPSG(), extent);
  viewer->SetVisibleExtent(extent);
  // Fitting the extent exactly would put the shape against the window's edge; a zoom of 10 becomes
  // 8 and leaves a margin.
  viewer->SetZoom(viewer->Zoom() * 0.8);
}

qint32 TVClass_VORE_LayerElementarVector::CreateShapeFromExtent(const TGIS_Extent& AExtent,
                                                                 TGIS_LayerVector& AParentLayer) {
  // The ring repeats its first corner because a WKT polygon must be closed: 0, 0 to 10, 5 gives
  // "POLYGON ((0 0, 10 0, 10 5, 0 5, 0 0))". Seventeen digits keep a double exact through the
  // text.
  const QString wkt = QStringLiteral("POLYGON ((%1 %2, %3 %2, %3 %4, %1 %4, %1 %2))")
                          .arg(AExtent.XMin, 0, 'g', 17)
                          .arg(AExtent.YMin, 0, 'g', 17)
                          .arg(AExtent.XMax, 0, 'g', 17)
                          .arg(AExtent.YMax, 0, 'g', 17);
  return AParentLayer.AddShapeFromWKT(wkt);
}

// AAppendObject chooses the pointer stored with each name: the kernel layer, this layer, the
// field's info, or nil. The list does not own it. AList is emptied even when there is no kernel
// layer.
void TVClass_VORE_LayerElementarVector::GetFieldNames(QList<TLayerFieldName>& AList,
                                                      TConnectedObject AAppendObject) const {
  AList.clear();
  const TGIS_LayerVector* layer = TatukVectorLayer();
  if (!layer) return;
  for (const TGIS_FieldInfo& f : layer->Fields()) {
    if (f.Deleted) continue;
    const void* object = nullptr;
    switch (AAppendObject) {
      case lo_TatukLayer: object = layer; break;
      case lo_ElementarLayer: object = this; break;
      case lo_TatukField: object = &f; break;
      default: break;
    }
    AList.append({f.NewName, object});
  }
}

void TVClass_VORE_LayerElementarVector::GetNumericFieldNames(QList<TLayerFieldName>& AList,
                                                             TConnectedObject AAppendObject) const {
  GetFieldNames(AList, AAppendObject);
  const TGIS_LayerVector* layer = TatukVectorLayer();
  AList.erase(std::remove_if(AList.begin(), AList.end(),
                             [&](const TLayerFieldName& n) {
                               // A nil layer is not reached here: GetFieldNames then leaves the
                               // list empty and the test never runs.
                               const TGIS_FieldInfo* f = layer->FieldInfo(n.Name);
                               return !f || (f->FieldType != gisFieldNumber && f->FieldType != gisFieldFloat);
                             }),
              AList.end());
}

const QStringList& TVClass_VORE_LayerElementarVector::GetFieldNameList() {
  // Filled at the first call and then kept, so later changes to the fields do not show until
  // FFieldNames is cleared. An empty result is not kept: a call before the build does no harm to
  // later ones.
  if (FFieldNames.isEmpty()) {
    QList<TLayerFieldName> names;
    GetFieldNames(names, lo_None);
    for (const TLayerFieldName& n : names) FFieldNames.append(n.Name);
  }
  return FFieldNames;
}

const TGIS_FieldInfo* TVClass_VORE_LayerElementarVector::GetFieldInfo(const QString& AFieldName) const {
  const TGIS_LayerVector* layer = TatukVectorLayer();
  return layer ? layer->FieldInfo(AFieldName) : nullptr;
}

void TVClass_VORE_LayerElementarVector::GetFieldValues(const QString& AFieldName, const QString& ACondition,
                                                       QList<TLayerFieldValue>& AValueList, bool noDuplicates,
                                                       qint32 AMaxToFetch, bool withObjects) const {
  AValueList.clear();
  const TGIS_LayerVector* layer = TatukVectorLayer();
  if (!layer) return;
  QSet<QString> seen;
  for (qint32 shape : layer->Loop(GISWholeWorld(), ACondition)) {
    // The limit counts values taken, not shapes visited; -1 means no limit. With noDuplicates and
    // a limit of 2, the values A, A, empty, B give A and B.
    if (AMaxToFetch != -1 && AValueList.size() >= AMaxToFetch) break;
    const QString value = layer->FieldValue(shape, AFieldName);
    if (value.isEmpty()) continue;
    if (noDuplicates) {
      if (seen.contains(value)) continue;
      seen.insert(value);
    }
    // The second part is the shape's index, or -1 when the caller wants no objects. With
    // noDuplicates it is the first shape that has the value.
    AValueList.append({value, withObjects ? shape : -1});
  }
}

QString TVClass_VORE_LayerElementarVector::GetFieldValuesAtPoint(const TGIS_Point& AGisPoint,
                                                                 const QString& AFieldName) const {
  const TGIS_LayerVector* layer = TatukVectorLayer();
  TVClass_VORE_Map* map = ParentMap();
  // Written as "not greater than zero" so that a NaN zoom is refused too, before it is used as a
  // divisor.
  if (!layer || !layer->FieldInfo(AFieldName) || !map || !map->GISView() || !(map->GISView()->Zoom() > 0)) return QString();
  const qint32 shape = layer->Locate(AGisPoint, 5 / map->GISView()->Zoom());
  return shape < 0 ? QString() : layer->FieldValue(shape, AFieldName);
}

QString TVClass_VORE_LayerElementarVector::GetFieldValuesByMatchingShape(OGRGeometryH AShape,
                                                                         const QString& AFieldName) const {
  const TGIS_LayerVector* layer = TatukVectorLayer();
  if (!layer || !AShape) return QString();
  QStringList values;
  // Every shape that is not disjoint from AShape: touching counts.
  for (qint32 shape : layer->FindRelated(AShape, QStringLiteral("FF*FF****"), true))
    values.append(layer->FieldValue(shape, AFieldName));
  return values.join(u';');
}

QString TVClass_VORE_LayerElementarVector::ScopeCondition() const {
  const TGIS_LayerVector* layer = TatukVectorLayer();
  return layer ? layer->Scope() : QString();
}

void TVClass_VORE_LayerElementarVector::SetScopeCondition(const QString& V) {
  if (TGIS_LayerVector* layer = TatukVectorLayer()) layer->SetScope(V);
}

// Asks which shape kinds the layer supports, as bits, not which shapes it holds now. The same goes
// for HasLines and HasPolygons.
bool TVClass_VORE_LayerElementarVector::HasPoints() const {
  const TGIS_LayerVector* layer = TatukVectorLayer();
  return layer && (layer->SupportedShapes() & gisShapePoint);
}

bool TVClass_VORE_LayerElementarVector::HasLines() const {
  const TGIS_LayerVector* layer = TatukVectorLayer();
  return layer && (layer->SupportedShapes() & gisShapeArc);
}

bool TVClass_VORE_LayerElementarVector::HasPolygons() const {
  const TGIS_LayerVector* layer = TatukVectorLayer();
  return layer && (layer->SupportedShapes() & gisShapePolygon);
}

QString TVClass_VORE_LayerElementarVector::WEBMAP_ExportToJSON(const QString& ATempFileName) {
  WEBMAP_LayerToJSON(ATempFileName);
  // WEBMAP_LayerToJSON writes nothing in this class, so a missing file is a normal case and gives
  // an empty text.
  if (!QFile::exists(ATempFileName)) return QString();
  // Layers write their GeoJSON as UTF-8 (GeoJSON knows no other encoding).
  return StrLoadFromFileUTF8(ATempFileName);
}

// Only the returned copy has its colours rewritten; the stored text stays in the kernel's form. A
// decimal colour with a non-numeric part raises here.
QString TVClass_VORE_LayerElementarVector::GetStyleLayerConfigString() const {
  return StyleTextForClients(GetLayerBasic()->GetLayerConfigString());
}
