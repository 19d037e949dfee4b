#pragma once
// The four steps of the digitising wizard that creates a new stored object from a map:
// object type and project, mapping of map attributes to general-data fields, the
// geometry drawn in the map, and the general-data mask. Each reaches the session of
// its wizard; the pages of a user interface call them in the wizard's order.

#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <vector>

#include "gis/editor/assistent.h"
#include "gis/editor/geo_editor_behavior.h"
#include "gis/editor/geometry_editor.h"
#include "gis/editor/geometry_editor_session.h"

class TEGISViewer;
class TGISLayer;
class TVClass_FieldDef;
class TVClass_Mask;

// The caption of a step's frame: "Step n of 4: title".
QString DigitisingStepCaption(qint32 AStepNumber, quint16 ATitleMessage);

class TVClass_VORE_AssistentStep_SelectObjectType : public TVClass_AssistentStepElementar {
  VARDOK_CLASS(TVClass_VORE_AssistentStep_SelectObjectType, TVClass_AssistentStepElementar)
  VARDOK_FIXED_DECLARATIONS(TVClass_VORE_AssistentStep_SelectObjectType)

 public:
  void InitProperties() override;
  QString GetFrameMainCaption() const override { return DigitisingStepCaption(1, 11006); }
  void BeforeStep() override;
  void AfterStep() override;
  bool StepValid() override;

  QString Descriptor() const { return GetPVString(2); }
  // Also applies the object type to the session.
  void SetDescriptor(const QString& V);
  TProjectAssignment ProjectAssignment() const { return TProjectAssignment(GetPVByte(3)); }
  void SetProjectAssignment(TProjectAssignment V);
  QString AssignedPRJID() const { return GetPVString(4); }
  void SetAssignedPRJID(const QString& V);
  // "layer.field" of the map attribute holding the project id.
  QString PRJIDFieldInMap() const { return GetPVString(5); }
  void SetPRJIDFieldInMap(const QString& V);

 private:
  // Descriptor, geometry structure (kept only when found) and general-data structure.
  void ApplyObjectType(const QString& ADescriptor);
};

class TVClass_VORE_AssistentStep_FieldMapping : public TVClass_AssistentStepElementar {
  VARDOK_CLASS(TVClass_VORE_AssistentStep_FieldMapping, TVClass_AssistentStepElementar)

 public:
  QString GetFrameMainCaption() const override { return DigitisingStepCaption(2, 11007); }
  bool StepValid() override;

  // The display texts of the general-data fields that are not key fields, in order.
  void GetFieldNames(QStringList& AList) const;
  // The general-data field of that name (case ignored); nil when none.
  TVClass_FieldDef* GetVardokFieldDef(const QString& ADescriptor) const;
  void SaveCurrentMappingToSession(const QStringList& AList);
};

class TVClass_VORE_AssistentStep_Geometrie : public TVClass_AssistentStepElementar {
  VARDOK_CLASS(TVClass_VORE_AssistentStep_Geometrie, TVClass_AssistentStepElementar)
  VARDOK_FIXED_DECLARATIONS(TVClass_VORE_AssistentStep_Geometrie)

 public:
  void InitProperties() override;
  void CreateRuntimeData() override;
  void FreeRuntimeData() override;
  QString GetFrameMainCaption() const override { return DigitisingStepCaption(3, 11008); }
  bool StepValid() override;
  void AfterStep() override;

  TGeometryMode LastUsedGeometryType() const { return TGeometryMode(GetPVByte(2)); }
  void SetLastUsedGeometryType(TGeometryMode V);
  QString SnapLayer() const { return GetPVString(3); }
  void SetSnapLayer(const QString& V) { SetPVString(3, V); }

  // The map viewer the page shows (not owned).
  TEGISViewer* ParentGIS() const { return FParentGIS; }
  void SetParentGIS(TEGISViewer* AViewer) { FParentGIS = AViewer; }
  // The editor on the page's viewer, with the work layers in the viewer's system;
  // every geometry it reports becomes the session's WKT.
  void SetupComponents();
  TGeometryEditor* GeometryEditor() const { return FGeometryEditor.get(); }
  TVClass_GeoEditor_Behavior* EditorBehavior() const { return FEditorBehavior.get(); }

  void GISMouseDown(TMouseButton Button, quint8 Shift, qint32 X, qint32 Y);
  void GISMouseMove(quint8 Shift, qint32 X, qint32 Y);
  void GISMouseUp(TMouseButton Button, quint8 Shift, qint32 X, qint32 Y);
  void SetEditMode(TEditMode aEditMode);
  void ClearLayer();
  void ClearLayerAndSetNewMode(bool aItemIsChecked, TGeometryMode aGeometryMode);
  void SetShapeProperties();
  void SetSnapping(bool aSnappingEnable, const QString& aLayerName);

  // With pa_FromMap: the values of the "layer.field" attribute of the map's vector
  // layer for the shapes the drawn geometry meets, joined by ";"; else empty.
  QString ProjectIdFromMap() const;

 private:
  std::unique_ptr<TGeometryEditor> FGeometryEditor;
  std::unique_ptr<TVClass_GeoEditor_Behavior> FEditorBehavior;
  // Work layers made in a map viewer that does not own its layers.
  std::vector<std::unique_ptr<TGISLayer>> FKeptLayers;
  TEGISViewer* FParentGIS = nullptr;
};

class TVClass_VORE_AssistentStep_MainDataMask : public TVClass_AssistentStepElementar {
  VARDOK_CLASS(TVClass_VORE_AssistentStep_MainDataMask, TVClass_AssistentStepElementar)

 public:
  QString GetFrameMainCaption() const override { return DigitisingStepCaption(4, 11009); }
  // Creates the object with the mapped values (and EPSG) as its general data.
  void BeforeStep() override;
  bool StepValid() override;
  // The page writes the mask's values into the new object; then the geometry is saved.
  void DoStep() override;
  // The general-data input mask of the session's object type; nil when none loads.
  TVClass_Mask* Mask() const;

  std::function<void(TV_Vardok* Sender)> FOnFinalGetMaskData;
};
