/*
 * Carries the digitising wizard from the choice of an object type to a saved object, with the
 * wizard's session as the shared state. The first step puts the object type, its table structures
 * and the project there, the second the mapping lines of the form field=layer.field, the third the
 * WKT of the drawing. When the geometry step ends, the mapping lines are turned into values read
 * from the map layers the drawing meets. The last step prepares the object from the session and
 * saves it with the WKT. The order matters because later steps read what earlier ones left in the
 * session, and each use of the session allows for its being null.
 */
#include "gis/editor/vore_assistent_steps.h"

#include <ogr_api.h>

#include "core/messages.h"
#include "data/databases/database.h"
#include "gis/kernel/gis_viewer.h"
#include "gis/maps/vore_layer_vector.h"
#include "gis/maps/vore_layers.h"
#include "gis/maps/vore_map.h"
#include "framework/persistent/tv_property.h"
#include "model/objecttypes/input_mask_registration.h"
#include "model/objecttypes/object_type_definitions.h"
#include "model/tables/field_def.h"
#include "model/tables/field_defs.h"
#include "model/tables/table_structure.h"

// The number in front of each property is the index that InitProperty, the getters and the setters
// of the class use, so an index can only be changed in all these places together.
VARDOK_IMPLEMENT_CLASS(TVClass_VORE_AssistentStep_SelectObjectType, TVClass_AssistentStepElementar, 1550,
                       {2, "Descriptor", "TV_PropertyString"},
                       {3, "ProjectAssignment", "TV_PropertyByte"},
                       {4, "AssignedPRJID", "TV_PropertyString"},
                       {5, "PRJIDFieldInMap", "TV_PropertyString"})
VARDOK_IMPLEMENT_CLASS(TVClass_VORE_AssistentStep_Geometrie, TVClass_AssistentStepElementar, 1551,
                       {2, "LastUsedGeometryType", "TV_PropertyByte"},
                       {3, "SnapLayer", "TV_PropertyString"})
VARDOK_IMPLEMENT_CLASS(TVClass_VORE_AssistentStep_MainDataMask, TVClass_AssistentStepElementar, 1552)
VARDOK_IMPLEMENT_CLASS(TVClass_VORE_AssistentStep_FieldMapping, TVClass_AssistentStepElementar, 1553)

namespace {
// The first key holds the saved settings of step 1, the second the user's editor behaviour of step
// 3.
const QString kVoreKey = QStringLiteral("ChildWindows\\VORE");
const QString kEditorKey = QStringLiteral("ChildWindows\\GeometryEditor");

// A parsed WKT text, freed with the holder.
struct TParsedWKT {
  // Geometry is already null when the body runs, and a text that cannot be parsed leaves it null,
  // so users of the holder test Geometry before they use it.
  explicit TParsedWKT(const QString& AWKT) {
    const QByteArray text = AWKT.toUtf8();
    // The parser moves the pointer it is given past the text it has read, so it gets this separate
    // pointer and not the buffer's own; the byte array has to live until the call returns.
    const char* p = text.constData();
    if (OGR_G_CreateFromWkt(const_cast<char**>(&p), nullptr, &Geometry) != OGRERR_NONE) Geometry = nullptr;
  }
  ~TParsedWKT() {
    if (Geometry) OGR_G_DestroyGeometry(Geometry);
  }
  // A copy would destroy the same OGR geometry a second time, so the holder stays where it was
  // built.
  TParsedWKT(const TParsedWKT&) = delete;
  TParsedWKT& operator=(const TParsedWKT&) = delete;
  OGRGeometryH Geometry = nullptr;
};

// "layer.field" split at the first "." (both empty without one).
void SplitLayerField(const QString& AText, QString& ALayer, QString& AField) {
  // Only the first dot counts: "Parcels.Use.Code" gives the layer "Parcels" and the field
  // "Use.Code". A layer whose own name holds a dot can therefore not be addressed this way.
  const qsizetype dot = AText.indexOf(u'.');
  ALayer = dot < 0 ? QString() : AText.left(dot);
  AField = dot < 0 ? QString() : AText.mid(dot + 1);
}

// The first map layer of that display name (case ignored).
TVClass_VORE_LayerElementar* MapLayerByName(const TVClass_VORE_Map* AMap, const QString& AName) {
  // A missing map or layer list counts as zero layers, so the loop is skipped and the result is
  // null.
  const qint32 count = AMap && AMap->VORE_Layers() ? AMap->VORE_Layers()->Count() : 0;
  for (qint32 i = 0; i < count; ++i)
    if (TVClass_VORE_LayerElementar* layer = AMap->GetLayer(i);
        layer && layer->GetDisplayName().compare(AName, Qt::CaseInsensitive) == 0)
      return layer;
  return nullptr;
}
}  // namespace

QString DigitisingStepCaption(qint32 AStepNumber, quint16 ATitleMessage) {
  return GetMsgTextFmt(11005, {AStepNumber, 4, GetMsgText(ATitleMessage)});
}

// ---- Step 1: object type and project ------------------------------------------------------

void TVClass_VORE_AssistentStep_SelectObjectType::InitProperties() {
  inherited::InitProperties();
  InitProperty<TV_PropertyString>(2);
  // The default is set only when InitProperty reports true; the same pattern serves the geometry
  // type of step 3.
  if (InitProperty<TV_PropertyByte>(3)) SetPVByte(3, pa_Manuel);
  InitProperty<TV_PropertyString>(4);
  InitProperty<TV_PropertyString>(5);
}

// Hands the object type to the session in three parts. The descriptor is set even when no
// definitions are loaded. A type without a geometry structure leaves that session entry untouched,
// while a missing general-data structure is passed on as null, which the field mapping step checks
// for before it lists or looks up fields.
void TVClass_VORE_AssistentStep_SelectObjectType::ApplyObjectType(const QString& ADescriptor) {
  TGeometryEditorSessionVariables* session = EditorSession();
  if (!session) return;
  session->SetOTDescriptor(ADescriptor);
  const TVClass_ObjectTypeDefinitions* defs = GlobalObjectTypeDefinitions();
  if (!defs) return;
  if (auto* geometry = static_cast<TVClass_TableStructure*>(defs->FindObjectTypeDataStructure(ADescriptor, 34)))
    session->SetGeometryTableStructure(geometry);
  session->SetGeneralDataTableStructure(
      static_cast<TVClass_TableStructure*>(defs->FindObjectTypeDataStructure(ADescriptor, 1)));
}

// Property and session are set together, as in the setters below; without a session only the
// property keeps the value.
void TVClass_VORE_AssistentStep_SelectObjectType::SetDescriptor(const QString& V) {
  SetPVString(2, V);
  ApplyObjectType(V);
}

void TVClass_VORE_AssistentStep_SelectObjectType::SetProjectAssignment(TProjectAssignment V) {
  SetPVByte(3, V);
  if (TGeometryEditorSessionVariables* session = EditorSession()) session->FProjectAssignment = V;
}

void TVClass_VORE_AssistentStep_SelectObjectType::SetAssignedPRJID(const QString& V) {
  SetPVString(4, V);
  if (TGeometryEditorSessionVariables* session = EditorSession()) session->VardokObjectSerialize().FAssignedPRJID = V;
}

void TVClass_VORE_AssistentStep_SelectObjectType::SetPRJIDFieldInMap(const QString& V) {
  SetPVString(5, V);
  if (TGeometryEditorSessionVariables* session = EditorSession()) session->FPRJIDFieldInMap = V;
}

void TVClass_VORE_AssistentStep_SelectObjectType::BeforeStep() {
  // A value of an older or damaged form is as good as none.
  try {
    LoadVardokClassFromStreamRegistry(kVoreKey, QStringLiteral("DigiToolSettings"), QStringLiteral("Step1"));
  } catch (const std::exception&) {
  }
}

void TVClass_VORE_AssistentStep_SelectObjectType::AfterStep() {
  // The settings are saved under the same key and names that BeforeStep loads, so the next run
  // starts with this choice.
  SaveVardokClassToStreamRegistry(kVoreKey, QStringLiteral("DigiToolSettings"), QStringLiteral("Step1"));
  // Applied once more so that the session matches the descriptor even when it did not come in
  // through SetDescriptor.
  ApplyObjectType(Descriptor());
}

// Each kind of assignment needs its own entry: manual a project id, from the map a "layer.field"
// text. An entry left over from the other kind does not count: with pa_FromMap, a filled
// AssignedPRJID and an empty PRJIDFieldInMap the step is refused. Both messages can be added in
// one call, so the user sees everything that is open.
bool TVClass_VORE_AssistentStep_SelectObjectType::StepValid() {
  inherited::StepValid();
  const bool project = (ProjectAssignment() == pa_Manuel && !AssignedPRJID().isEmpty()) ||
                       (ProjectAssignment() == pa_FromMap && !PRJIDFieldInMap().isEmpty());
  const bool type = !Descriptor().isEmpty();
  if (!project) FMessages.append(GetMsgText(11001));
  if (!type) FMessages.append(GetMsgText(11000));
  return project && type;
}

// ---- Step 2: field mapping ----------------------------------------------------------------

void TVClass_VORE_AssistentStep_FieldMapping::GetFieldNames(QStringList& AList) const {
  AList.clear();
  const TGeometryEditorSessionVariables* session = EditorSession();
  const TVClass_TableStructure* general = session ? session->GeneralDataTableStructure() : nullptr;
  if (!general) return;
  const TVClass_FieldDefs* fields = general->FieldDefs();
  for (qint32 i = 0; i < fields->Count(); ++i)
    if (const auto* field = dynamic_cast<const TVClass_FieldDef*>(fields->At(i)); field && !field->IsIDField())
      AList.append(field->GetUserClassName());
}

// Searches by GetFieldName, not by the GetUserClassName texts that GetFieldNames lists, and
// includes key fields, which that list leaves out.
TVClass_FieldDef* TVClass_VORE_AssistentStep_FieldMapping::GetVardokFieldDef(const QString& ADescriptor) const {
  const TGeometryEditorSessionVariables* session = EditorSession();
  const TVClass_TableStructure* general = session ? session->GeneralDataTableStructure() : nullptr;
  if (!general) return nullptr;
  const TVClass_FieldDefs* fields = general->FieldDefs();
  for (qint32 i = 0; i < fields->Count(); ++i)
    if (auto* field = dynamic_cast<TVClass_FieldDef*>(fields->At(i));
        field && field->GetFieldName().compare(ADescriptor, Qt::CaseInsensitive) == 0)
      return field;
  return nullptr;
}

void TVClass_VORE_AssistentStep_FieldMapping::SaveCurrentMappingToSession(const QStringList& AList) {
  if (TGeometryEditorSessionVariables* session = EditorSession()) session->SaveFieldMappings(AList);
}

// A mapping without any entry only adds a message; the result is true all the same, so this method
// does not hold the user back.
bool TVClass_VORE_AssistentStep_FieldMapping::StepValid() {
  inherited::StepValid();
  const TGeometryEditorSessionVariables* session = EditorSession();
  bool mapped = false;
  for (const QString& line : session ? session->FFieldMappings : QStringList()) {
    const qsizetype eq = line.indexOf(u'=');
    // A line counts as mapped when something follows its first equals sign. "Use=" has it at 3 and
    // a size of 4, so 4 < 4 fails; "Use=Parcels.Code" has a size of 16 and passes.
    mapped = mapped || (eq >= 0 && eq + 1 < line.size());
  }
  if (!mapped) FMessages.append(GetMsgText(11004));
  return true;
}

// ---- Step 3: geometry ---------------------------------------------------------------------

void TVClass_VORE_AssistentStep_Geometrie::InitProperties() {
  inherited::InitProperties();
  if (InitProperty<TV_PropertyByte>(2)) SetPVByte(2, gmPoint);
  InitProperty<TV_PropertyString>(3);
}

// The behaviour is loaded here so that it is ready when SetupComponents applies it to the new
// editor.
void TVClass_VORE_AssistentStep_Geometrie::CreateRuntimeData() {
  inherited::CreateRuntimeData();
  FEditorBehavior = TVClass_GeoEditor_Behavior::CreateRoot();
  FEditorBehavior->LoadFromUserRegistry(kEditorKey, QStringLiteral("UserSettings\\"));
}

// Undoes CreateRuntimeData and SetupComponents in an order that matters: the behaviour is saved
// before it is dropped, and the editor clears its drawing and goes before the kept layers, because
// it works on them.
void TVClass_VORE_AssistentStep_Geometrie::FreeRuntimeData() {
  if (FEditorBehavior) FEditorBehavior->SaveToUserRegistry(kEditorKey, QStringLiteral("UserSettings\\"));
  FEditorBehavior.reset();
  if (FGeometryEditor) FGeometryEditor->ClearLayer();
  FGeometryEditor.reset();
  FKeptLayers.clear();
  inherited::FreeRuntimeData();
}

// Needs SetParentGIS first; without a viewer no editor is made, and the mouse, mode and snapping
// methods below then do nothing.
void TVClass_VORE_AssistentStep_Geometrie::SetupComponents() {
  if (!FParentGIS) return;
  // A viewer that owns its layers gets a null list here; for any other viewer this step holds the
  // work layers in FKeptLayers, so they live as long as its runtime data.
  std::vector<std::unique_ptr<TGISLayer>>* keep = FParentGIS->OwnsLayers() ? nullptr : &FKeptLayers;
  TGeometrierEditor_LayerFactory::CreateWorkLayers(FParentGIS, FParentGIS->EPSG(), keep);
  FGeometryEditor = std::make_unique<TGeometryEditor>(FParentGIS, lnNo);
  // Capturing this is sound because the step owns the editor. The session is looked up at every
  // report and not stored in the handler.
  FGeometryEditor->OnChangeGeometryEvent = [this](const QString& AWKT) {
    if (TGeometryEditorSessionVariables* session = EditorSession()) session->FWKTString = AWKT;
  };
  // The editor starts with points whatever LastUsedGeometryType holds; calling
  // SetLastUsedGeometryType afterwards brings a stored type back.
  FGeometryEditor->SetGeometryMode(gmPoint);
  SetShapeProperties();
}

// The property is kept even before the editor exists; a running editor switches at once.
void TVClass_VORE_AssistentStep_Geometrie::SetLastUsedGeometryType(TGeometryMode V) {
  SetPVByte(2, V);
  if (FGeometryEditor) FGeometryEditor->SetGeometryMode(V);
}

void TVClass_VORE_AssistentStep_Geometrie::GISMouseDown(TMouseButton Button, quint8 Shift, qint32 X, qint32 Y) {
  if (FGeometryEditor) FGeometryEditor->GISMouseDown(Button, Shift, X, Y);
}
void TVClass_VORE_AssistentStep_Geometrie::GISMouseMove(quint8 Shift, qint32 X, qint32 Y) {
  if (FGeometryEditor) FGeometryEditor->GISMouseMove(Shift, X, Y);
}
void TVClass_VORE_AssistentStep_Geometrie::GISMouseUp(TMouseButton Button, quint8 Shift, qint32 X, qint32 Y) {
  if (FGeometryEditor) FGeometryEditor->GISMouseUp(Button, Shift, X, Y);
}
void TVClass_VORE_AssistentStep_Geometrie::SetEditMode(TEditMode aEditMode) {
  if (FGeometryEditor) FGeometryEditor->SetEditMode(aEditMode);
}

void TVClass_VORE_AssistentStep_Geometrie::ClearLayer() {
  if (!FGeometryEditor) return;
  FGeometryEditor->ClearLayer();
  // The session takes the text the editor gives after clearing, so the old geometry does not stay
  // behind for StepValid and AfterStep.
  if (TGeometryEditorSessionVariables* session = EditorSession()) session->FWKTString = FGeometryEditor->GetWKTString();
}

// With an item already checked the drawing is kept and only the mode is set; otherwise editor and
// session are cleared first, while the old mode still applies.
void TVClass_VORE_AssistentStep_Geometrie::ClearLayerAndSetNewMode(bool aItemIsChecked, TGeometryMode aGeometryMode) {
  if (!FGeometryEditor) return;
  if (!aItemIsChecked) ClearLayer();
  FGeometryEditor->SetGeometryMode(aGeometryMode);
}

void TVClass_VORE_AssistentStep_Geometrie::SetShapeProperties() {
  if (FGeometryEditor && FEditorBehavior) FGeometryEditor->SetShapeProperties(*FEditorBehavior);
}

void TVClass_VORE_AssistentStep_Geometrie::SetSnapping(bool aSnappingEnable, const QString& aLayerName) {
  if (FGeometryEditor) FGeometryEditor->SnappingOnOff(aSnappingEnable, aLayerName);
}

// Parses the session's WKT anew at each call, so the result follows the current drawing. It is
// empty for another kind of assignment, for a text that is no geometry and for a name that matches
// no vector layer.
QString TVClass_VORE_AssistentStep_Geometrie::ProjectIdFromMap() const {
  const TGeometryEditorSessionVariables* session = EditorSession();
  if (!session || session->FProjectAssignment != pa_FromMap) return QString();
  const TParsedWKT shape(session->FWKTString);
  if (!shape.Geometry) return QString();
  QString layerName, fieldName;
  SplitLayerField(session->FPRJIDFieldInMap, layerName, fieldName);
  const auto* layer = dynamic_cast<const TVClass_VORE_LayerElementarVector*>(MapLayerByName(VardokMap(), layerName));
  return layer ? layer->GetFieldValuesByMatchingShape(shape.Geometry, fieldName) : QString();
}

// Asks for a drawing and, with pa_FromMap, for a project id that the database knows; both messages
// can appear together. With a manual project the second test is left out, as step 1 has already
// asked for the id.
bool TVClass_VORE_AssistentStep_Geometrie::StepValid() {
  inherited::StepValid();
  const TGeometryEditorSessionVariables* session = EditorSession();
  const bool drawn = session && !session->FWKTString.isEmpty();
  if (!drawn) FMessages.append(GetMsgText(11002));
  bool project = true;
  if (session && session->FProjectAssignment == pa_FromMap) {
    const QString id = ProjectIdFromMap();
    TVClass_Database* db = VardokMap() ? VardokMap()->Database() : nullptr;
    // The text is looked up as a whole. A drawing that meets shapes of two projects gives "P1;P2",
    // which is refused unless an id of exactly that text exists. Without a database the step is
    // refused too.
    project = db && !id.isEmpty() && db->PRJMAN_PrjIdExists(id);
    if (!project) FMessages.append(GetMsgTextFmt(2466, {id}));
  }
  return drawn && project;
}

void TVClass_VORE_AssistentStep_Geometrie::AfterStep() {
  TGeometryEditorSessionVariables* session = EditorSession();
  if (!session || session->FWKTString.isEmpty()) return;
  // The values start as a copy, so the mapping itself stays intact and the step can be run again
  // after the drawing has changed.
  session->FFieldValues = session->FFieldMappings;
  TEGISViewer* viewer = VardokMap() ? VardokMap()->GISView() : nullptr;
  // Held until the method returns, so it covers all the layer queries below.
  const TEGISViewerLock lock(viewer);
  const TParsedWKT shape(session->FWKTString);
  if (!shape.Geometry) return;
  for (QString& line : session->FFieldValues) {
    // For "Name=Parcels.Use" the sign is at 4, the rest splits into "Parcels" and "Use", and a
    // value "Forest" makes the line "Name =Forest". Lines with nothing after the sign are passed
    // over.
    const qsizetype eq = line.indexOf(u'=');
    if (eq < 0 || eq + 1 >= line.size()) continue;
    QString layerName, fieldName;
    SplitLayerField(line.mid(eq + 1), layerName, fieldName);
    const auto* layer = dynamic_cast<const TVClass_VORE_LayerElementarVector*>(MapLayerByName(VardokMap(), layerName));
    // A line naming no vector layer ends the pass: the rest keep their mapping text.
    if (!layer) return;
    if (!fieldName.isEmpty())
      line = line.left(eq) + QStringLiteral(" =") + layer->GetFieldValuesByMatchingShape(shape.Geometry, fieldName);
  }
  if (session->FProjectAssignment == pa_FromMap) session->VardokObjectSerialize().FAssignedPRJID = ProjectIdFromMap();
}

// ---- Step 4: general data -----------------------------------------------------------------

void TVClass_VORE_AssistentStep_MainDataMask::BeforeStep() {
  TGeometryEditorSessionVariables* session = EditorSession();
  if (!session) return;
  QStringList replaces;
  session->GetReplaceList(replaces);
  TVardokObjectSerialize& serializer = session->VardokObjectSerialize();
  // The serializer only gets a pointer to this local list. It has to be taken back on the normal
  // and on the failing path, or it would point to a destroyed list once the method ends.
  serializer.FValueReplaceList = &replaces;
  try {
    serializer.PrepareGeneralData();
  } catch (...) {
    serializer.FValueReplaceList = nullptr;
    throw;
  }
  serializer.FValueReplaceList = nullptr;
}

bool TVClass_VORE_AssistentStep_MainDataMask::StepValid() { return inherited::StepValid(); }

void TVClass_VORE_AssistentStep_MainDataMask::DoStep() {
  // The handler comes first because it carries the mask's values into the object; values written
  // after SaveFinal would miss the save.
  if (FOnFinalGetMaskData) FOnFinalGetMaskData(this);
  TGeometryEditorSessionVariables* session = EditorSession();
  // Without a prepared object nothing is saved, though the handler has run by then.
  if (session && session->VardokObjectSerialize().VardokObject())
    session->VardokObjectSerialize().SaveFinal(session->FWKTString);
}

// A mask that fails to load with a standard exception gives null just as a missing session or
// registration does, so callers need only one test.
TVClass_Mask* TVClass_VORE_AssistentStep_MainDataMask::Mask() const {
  const TGeometryEditorSessionVariables* session = EditorSession();
  if (!session || !VardokInputMaskRegistration) return nullptr;
  try {
    return VardokInputMaskRegistration->PrepareSpecificMask(session->OTDescriptor(), gmaskt_GeneralData, QString(),
                                                            rmo_MapsModule);
  } catch (const std::exception&) {
    return nullptr;
  }
}
