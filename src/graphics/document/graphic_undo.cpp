// The undo history of the graphic document: after each finished change the whole
// document is written as one object stream into a new step, bounded by a step count
// and a memory size. Loading a step back is the editor's part.

#include "core/messages.h"
#include "graphics/document/graphic.h"
#include "graphics/document/graphic_editing.h"
#include "graphics/elements/graphic_elementar.h"
#include "model/database/progress_action.h"

// Holds the undo steps as complete streams of the document and limits their number and memory.
// StoreToBackStream writes a step, cuts off the steps after ActStep, has Freeze make room and
// appends; PrepareBackFunction must have created the history first, or nothing is stored. ActStep
// counts from 1 and marks the step of the current state, from which AllowBack and AllowRecall
// follow. The options are one static object shared by all documents.
TVL_GraphicEditorOptions& GraphicEditorOptions() {
  static TVL_GraphicEditorOptions options;
  return options;
}

qint64 TVLO_BackSteps::Memory(bool AWithLast) const {
  qint64 sum = 0;
  const qint32 n = AWithLast ? Count() : Count() - 1;
  for (qint32 i = 0; i < n; ++i) sum += TheSteps[size_t(i)]->TheStream.Size();
  return sum;
}

// With AWithLast there must be room for one more step: a maximum of 5 leaves 4 steps, otherwise 5.
// Each dropped step lowers ActStep, so it keeps pointing at the same state.
void TVLO_BackSteps::Freeze(bool AWithLast) {
  const TVL_GraphicEditorOptions& o = GraphicEditorOptions();
  const qint32 limit = AWithLast ? o.MaxBackSteps : o.MaxBackSteps + 1;
  auto dropOldest = [this] {
    TheSteps.erase(TheSteps.begin());
    --ActStep;
  };
  while (!TheSteps.empty() && Count() >= limit) dropOldest();
  while (!TheSteps.empty() && Memory(true) > o.BackStepMemoryLimit) dropOldest();
  if (ActStep < 1) ActStep = 1;
}

void TVClass_Graphic::InitialisizeBackSteps() { BackSteps = std::make_shared<TVLO_BackSteps>(); }

void TVClass_Graphic::StoreToBackStream(const QString& APrefix, qint32 ATextId, bool ADisableProgress) {
  SIG_Change();
  const TVL_GraphicEditorOptions& o = GraphicEditorOptions();
  if (!BackSteps || o.MaxBackSteps <= 1) return;
  // With at most one step, a document that would exceed the memory limit is not stored; with more,
  // Freeze can drop old ones.
  if (!(o.BackStepMemoryLimit >= BackSteps->Memory(true) + TheSize || BackSteps->Count() > 1)) return;
  try {
    auto step = std::make_unique<TVLO_BackStep>();
    const bool wasLayout = (GraphicOptions() & 1) != 0;
    const bool progress = !ADisableProgress && TheSize > 1024000;
    SetIsLayout(false);
    if (progress) {
      VDAction().ActionRes = 3252;
      VDAction().Start(quint16(1547), 0);
    }
    GraphicStates.insert(gsta_InBackStepStore);
    // Runs on success and failure alike, so a failed write leaves neither the store state nor the
    // cleared layout flag behind.
    auto restore = [&] {
      GraphicStates.remove(gsta_InBackStepStore);
      if (progress) VDAction().Stop();
      SetIsLayout(wasLayout);
    };
    try {
      SaveVardokClassToStream(step->TheStream);
    } catch (...) {
      restore();
      throw;
    }
    restore();
    // The history is touched only after the write succeeded. At step 3 of 5, steps 4 and 5 go and
    // the new one becomes 4.
    step->StepName = APrefix + (ATextId != 0 ? GetMsgText(ATextId) : QString());
    while (BackSteps->ActStep < BackSteps->Count()) BackSteps->TheSteps.pop_back();
    BackSteps->Freeze(true);
    BackSteps->TheSteps.push_back(std::move(step));
    BackSteps->ActStep = BackSteps->Count();
  } catch (...) {
    // An undo step that cannot be written is left out; the edit itself stands.
  }
}

void TVClass_Graphic::ResetBackStream() {
  if (!BackSteps) return;
  BackSteps->TheSteps.clear();
  StoreToBackStream(QString(), 0, false);
  BackSteps->ActStep = 1;
}

void TVClass_Graphic::PrepareBackFunction() {
  InitialisizeBackSteps();
  ResetBackStream();
}

void TVClass_Graphic::FreezeBackStream() {
  if (BackSteps) BackSteps->Freeze(false);
}

qint32 TVClass_Graphic::GetActBackStep() const { return BackSteps ? BackSteps->ActStep : 0; }

qint32 TVClass_Graphic::GetBackStepCount() const { return BackSteps ? BackSteps->Count() : 0; }

qint32 TVClass_Graphic::GetBackStepMemory() const { return BackSteps ? qint32(BackSteps->Memory(false)) : 0; }

bool TVClass_Graphic::BackStepInProps() const { return IsChangedGraph && G4_SelectedElement; }

// Step 1 is the starting state, so going back needs a later step or a pending change to the
// selected element.
bool TVClass_Graphic::AllowBack() const {
  const qint32 act = GetActBackStep();
  return CanEdit() && (act > 1 || (act > 0 && BackStepInProps()));
}

bool TVClass_Graphic::AllowRecall() const { return CanEdit() && GetActBackStep() < GetBackStepCount(); }

QString TVClass_Graphic::GetBackStepMenuName() const {
  QString text = GetMsgText(1667);
  if (!BackSteps) return text;
  QString step;
  if (BackStepInProps())
    step = G4_SelectedElement->GetObjName() + u' ' + GetMsgText(1520);
  else if (BackSteps->ActStep >= 1 && BackSteps->ActStep <= BackSteps->Count())
    step = BackSteps->TheSteps[size_t(BackSteps->ActStep - 1)]->StepName;
  // The step name goes before the tab; a text without a tab stays unchanged.
  const qsizetype tab = text.indexOf(u'\t');
  if (tab >= 0) text.insert(tab, QStringLiteral(": ") + step);
  return text;
}
