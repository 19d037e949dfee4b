#pragma once
// The map layer whose kernel layer is a vector layer: selection of shapes (with the
// ids of the selected objects), fields and their values, spatial look-ups, the scope
// filter, the style text for web clients and the quick-search settings. Abstract:
// the concrete kinds build the kernel layer and write it as GeoJSON.

#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QVariant>

#include "gis/kernel/gis_layer.h"
#include "gis/maps/vore_layer_elementar.h"

class TGIS_LayerVector;
class TVClass_VORE_MiniLayouts;
struct TGIS_FieldInfo;
typedef void* OGRGeometryH;

// Where the ids of a layer's selected shapes go for the host's follow-up.
enum TSelectedIDTarget : quint8 { sit_None, sit_Objects, sit_Measurements, sit_Documents };

// What a field-name list carries as the object of each entry.
enum TConnectedObject : quint8 { lo_TatukLayer = 0, lo_ElementarLayer = 1, lo_TatukField = 2, lo_None = 3 };

// A field name with the object asked for (the kernel layer, this layer, the kernel's
// field information, or nothing).
struct TLayerFieldName {
  QString Name;
  const void* Object = nullptr;
};

// A field value with its shape (index into the kernel layer; -1 without).
struct TLayerFieldValue {
  QString Value;
  qint32 Shape = -1;
};

class TVClass_VORE_QuickSearchParams : public TV_Vardok {
  VARDOK_CLASS(TVClass_VORE_QuickSearchParams, TV_Vardok)
  VARDOK_FIXED_DECLARATIONS(TVClass_VORE_QuickSearchParams)

 public:
  void InitProperties() override;
  QString GetUserClassName() const override;
  qint32 GetImageIndex() const override { return 322; }
  QString SearchField() const { return GetPVString(1); }
  void SetSearchField(const QString& V) { SetPVString(1, V); }
  bool UseQuickSearch() const { return GetPVBoolean(2); }
  void SetUseQuickSearch(bool V) { SetPVBoolean(2, V); }

  void GetFieldNames(QList<TLayerFieldName>& AList) const;
  bool CanQuickSearch() const;
  void UpdatePrefetchedFieldValues(QList<TLayerFieldValue>& AList) const;
  // Selects, zooms to or flashes the shape as the map's behaviour settings say.
  void DoQuickSearch(qint32 AShape);

 private:
  class TVClass_VORE_LayerElementarVector* ParentVectorLayer() const;
};

class TVClass_VORE_LayerElementarVector : public TVClass_VORE_LayerElementar {
  VARDOK_CLASS(TVClass_VORE_LayerElementarVector, TVClass_VORE_LayerElementar)

 public:
  void CreateRuntimeData() override;
  void FreeRuntimeData() override;

  // Called after the mouse set a shape's selection state; nothing here.
  virtual void ShapeSelectionChanged(qint32 AShape);
  // The field that holds an object's id; empty here.
  virtual QString GetObjIDFieldname() const { return QString(); }
  // Writes the layer as GeoJSON into the file; nothing here (the kinds write).
  virtual void WEBMAP_LayerToJSON(const QString& ATempFileName);
  // Whether the layer's polygons are listed among the map's polygon layers (query
  // layers: only with WKT geometries).
  virtual bool CanHoldPolygons() const { return true; }
  // Shape files by their id field ("ADC_ID": documents, "GIS_UID": none, else
  // objects), cross-section layers to documents, every other kind nowhere; query
  // layers by their query's result type.
  virtual TSelectedIDTarget SelectedIDTarget() const;
  // The layer's query offers favoured layouts for several objects (query layers).
  virtual bool HasFavouredQueryLayouts() const { return false; }
  // Whether the layer finds and flashes the object of the id (query layers).
  virtual bool FlashObject(const QString& /*AObjectID*/) const { return false; }
  // The mini layouts drawn beside the layer's objects; nil for kinds without.
  virtual TVClass_VORE_MiniLayouts* MiniLayouts() const { return nullptr; }

  TGIS_LayerVector* TatukVectorLayer() const { return AsVectorLayer(); }
  const QStringList& SelectedObjectIDs() const { return FSelectedObjectIDs; }
  QString ObjIDFldName() const { return GetObjIDFieldname(); }
  bool UseForSearch() const { return FUseForSearch; }
  void SetUseForSearch(bool V) { FUseForSearch = V; }
  // The request fields a web export hands to the layer (query layers fill their
  // parameters from them).
  const QStringList& ExternalQueryParams() const { return FExternalQueryParams; }
  void SetExternalQueryParams(const QStringList& V) { FExternalQueryParams = V; }

  // Selection.
  void DeselectAll();
  void DeselectIfNessesary();
  void OnDoSelect(TObject* Sender);
  void OnDoSelectRect(TObject* Sender);
  void InvertSelection();
  void SelectShape(qint32 AShape, bool AFlag);
  void SelectShapeByID(qint64 AUID, bool AFlag);
  QString SelectCondition() const { return FSelectCondition; }
  void SetSelectCondition(const QString& V);
  void ZoomToShape(qint64 AUID);
  // A polygon of the extent's corners added to the layer; -1 when none was made.
  static qint32 CreateShapeFromExtent(const TGIS_Extent& AExtent, TGIS_LayerVector& AParentLayer);

  // Fields and values.
  void GetFieldNames(QList<TLayerFieldName>& AList, TConnectedObject AAppendObject) const;
  void GetNumericFieldNames(QList<TLayerFieldName>& AList, TConnectedObject AAppendObject) const;
  const QStringList& GetFieldNameList();
  const TGIS_FieldInfo* GetFieldInfo(const QString& AFieldName) const;
  bool HasField(const QString& AFieldName) const { return GetFieldInfo(AFieldName) != nullptr; }
  void GetFieldValues(const QString& AFieldName, const QString& ACondition, QList<TLayerFieldValue>& AValueList,
                      bool noDuplicates, qint32 AMaxToFetch, bool withObjects) const;
  void GetFieldValues(const QString& AFieldName, QList<TLayerFieldValue>& AValueList, bool withObjects) const {
    GetFieldValues(AFieldName, QString(), AValueList, false, -1, withObjects);
  }
  QString GetFieldValuesAtPoint(const TGIS_Point& AGisPoint, const QString& AFieldName) const;
  QString GetFieldValuesByMatchingShape(OGRGeometryH AShape, const QString& AFieldName) const;

  // Scope and kinds.
  QString ScopeCondition() const;
  void SetScopeCondition(const QString& V);
  bool HasScopeCondition() const { return !ScopeCondition().isEmpty(); }
  bool HasPoints() const;
  bool HasLines() const;
  bool HasPolygons() const;

  // Web export: the text of the file WEBMAP_LayerToJSON wrote; empty when it wrote none.
  QString WEBMAP_ExportToJSON(const QString& ATempFileName);
  // The layer's parameter text with its colours in the form $RRGGBB.
  QString GetStyleLayerConfigString() const;

 protected:
  QStringList FSelectedObjectIDs;
  QStringList FFieldNames;
  bool FUseForSearch = true;
  QString FSelectCondition;
  QStringList FExternalQueryParams;

 private:
  void AddSelectedID(qint32 AShape);
};

// The colour values of a style text in the form $RRGGBB: lines whose key ends with
// "Color" (case ignored) and whose value is a basic colour name, "R:G:B" or "$BBGGRR".
// Every other line stays as it is; a ":" part that is no number raises.
QString StyleTextForClients(const QString& AText);
