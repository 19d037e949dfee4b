/*
 * Runs a wizard over an ordered collection of persistent steps. RegisterStep fills the collection,
 * Start sets the index, and DoStep moves it by one after CanStepNext or CanStepPrev agrees.
 * Listeners learn of a move through FOnStepEvent, of the end through FOnFinish. Steps reach the
 * shared editor session and the message handle by looking up their parent wizard, so those
 * accessors give nil or 0 for a step outside one.
 */
#include "gis/editor/assistent.h"

#include "gis/editor/geometry_editor_session.h"
#include "framework/persistent/class_registry.h"
#include "framework/persistent/tv_property.h"

// The slot number in braces is the one InitProperties and the accessors use: slot 1 here is read
// by GetPVString(1), and child objects by FindChildObject(1). Change them together, as the
// accessors cast without a check.
VARDOK_IMPLEMENT_CLASS(TVClass_AssistentStepBase, TV_Vardok, 1546, {1, "StepName", "TV_PropertyString"})
VARDOK_IMPLEMENT_CLASS(TVClass_AssistentStepElementar, TV_Vardok, 1547,
                       {1, "AssistentStepBase", "TVClass_AssistentStepBase"})
VARDOK_IMPLEMENT_CLASS(TVClass_AssistentSteps, TV_Vardok, 1548, {0, "AssistentStep", "TV_Vardok"})
VARDOK_IMPLEMENT_CLASS(TVClass_Assistent, TV_Vardok, 1549, {1, "AssistentSteps", "TVClass_AssistentSteps"})

void TVClass_AssistentStepBase::InitProperties() {
  inherited::InitProperties();
  InitProperty<TV_PropertyString>(1);
}

void TVClass_AssistentSteps::InitProperties() {
  inherited::InitProperties();
  LoadClassCollection(TV_Vardok::StaticClass());
}

// ---- Wizard -------------------------------------------------------------------------------

void TVClass_Assistent::InitProperties() {
  inherited::InitProperties();
  InitVardokClass<TVClass_AssistentSteps>(1);
}

// Index -1 stands for not started: both CanStepNext and CanStepPrev refuse it, so DoStep does
// nothing before Start.
void TVClass_Assistent::CreateRuntimeData() {
  inherited::CreateRuntimeData();
  FCurrentStepIndex = -1;
  FEditorSession = std::make_unique<TGeometryEditorSessionVariables>();
}

void TVClass_Assistent::FreeRuntimeData() {
  FEditorSession.reset();
  inherited::FreeRuntimeData();
}

TVClass_AssistentSteps* TVClass_Assistent::AssistentSteps() const {
  return static_cast<TVClass_AssistentSteps*>(FindChildObject(1));
}

qint32 TVClass_Assistent::StepCount() const { return AssistentSteps() ? AssistentSteps()->Count() : 0; }

TV_Vardok* TVClass_Assistent::RegisterStep(qint32 AVardokClassGUID) {
  // Checked before the narrowing to 16 bits, where 65537 would wrap to 1 and pick another class.
  if (AVardokClassGUID < 0 || AVardokClassGUID > 0xFFFF) return nullptr;
  const TV_VardokClass cls = GetVardokClass(quint16(AVardokClassGUID));
  if (!cls || !AssistentSteps()) return nullptr;
  return AssistentSteps()->AddClassToCollection(cls);
}

TVClass_AssistentStepElementar* TVClass_Assistent::CurrentStep() const {
  if (!AssistentSteps()) throw std::out_of_range("wizard without steps");
  // The collection accepts items of any model class, so the cast is a checked one and callers must
  // expect nil.
  return dynamic_cast<TVClass_AssistentStepElementar*>(AssistentSteps()->At(FCurrentStepIndex));
}

// The event reports -1 as the old index even on a restart. With no steps the index is still set,
// but no event is fired.
void TVClass_Assistent::Start(qint32 AIndex) {
  FCurrentStepIndex = AIndex;
  if (StepCount() > 0 && FOnStepEvent) FOnStepEvent(this, -1, AIndex, tsd_next);
}

bool TVClass_Assistent::CanStepNext() const {
  if (FCurrentStepIndex < 0 || FCurrentStepIndex > StepCount() - 1) return false;
  TVClass_AssistentStepElementar* step = CurrentStep();
  // StepValid rebuilds the step's messages, so merely asking whether Next is possible refreshes
  // what the user interface shows.
  return step && step->StepValid();
}

bool TVClass_Assistent::CanStepPrev() const {
  return FCurrentStepIndex >= 1 && FCurrentStepIndex <= 255 && FCurrentStepIndex <= StepCount() - 1;
}

bool TVClass_Assistent::IsLastStep() const { return StepCount() == FCurrentStepIndex + 1; }

void TVClass_Assistent::DoStep(TStepDirection ADirection) {
  const qint32 old = FCurrentStepIndex;
  if (ADirection == tsd_prev) {
    if (!CanStepPrev()) return;
    FCurrentStepIndex = old - 1;
    if (FOnStepEvent) FOnStepEvent(this, old, old - 1, tsd_prev);
    return;
  }
  if (!CanStepNext()) return;
  // The step works while it is still the current one, and the count is read afterwards, so steps
  // it registers meanwhile are still visited. At index 2 of 3 steps the finish event is fired and
  // the index stays 2.
  CurrentStep()->DoStep();
  if (!IsLastStep()) {
    FCurrentStepIndex = old + 1;
    if (FOnStepEvent) FOnStepEvent(this, old, old + 1, tsd_next);
  } else if (FOnFinish) {
    FOnFinish(this);
  }
}

// ---- Step ---------------------------------------------------------------------------------

void TVClass_AssistentStepElementar::InitProperties() {
  inherited::InitProperties();
  InitVardokClass<TVClass_AssistentStepBase>(1);
}

void TVClass_AssistentStepElementar::CreateRuntimeData() {
  inherited::CreateRuntimeData();
  FMessages.clear();
}

void TVClass_AssistentStepElementar::FreeRuntimeData() {
  FMessages.clear();
  inherited::FreeRuntimeData();
}

bool TVClass_AssistentStepElementar::StepValid() {
  FMessages.clear();
  return true;
}

TVClass_AssistentStepBase* TVClass_AssistentStepElementar::AssistentStepBase() const {
  return static_cast<TVClass_AssistentStepBase*>(FindChildObject(1));
}

TVClass_Assistent* TVClass_AssistentStepElementar::Assistent() const {
  return static_cast<TVClass_Assistent*>(GetParentClass(TVClass_Assistent::StaticClass()));
}

TGeometryEditorSessionVariables* TVClass_AssistentStepElementar::EditorSession() const {
  const TVClass_Assistent* wizard = Assistent();
  return wizard ? wizard->EditorSession() : nullptr;
}

TVClass_VORE_Map* TVClass_AssistentStepElementar::VardokMap() const {
  const TGeometryEditorSessionVariables* session = EditorSession();
  return session ? session->VardokMap() : nullptr;
}

TMessageHandle TVClass_AssistentStepElementar::MessageHandler() const {
  const TVClass_Assistent* wizard = Assistent();
  return wizard ? wizard->MessageHandler() : 0;
}
