#pragma once
// A step-by-step wizard made of persistent model objects: an ordered collection of
// steps, the current step, a check before moving on, the step's own work when the
// user goes forward, and events for every step change and the finish. The wizard
// carries the digitising session its steps share. The user interface (pages, the
// Next and Back buttons, the step's messages) calls the operations below.

#include <QString>
#include <QStringList>
#include <QtGlobal>
#include <functional>
#include <memory>

#include "framework/persistent/tv_vardok.h"

class TGeometryEditorSessionVariables;
class TVClass_AssistentStepElementar;
class TVClass_VORE_Map;

enum TStepDirection : quint8 { tsd_next, tsd_prev };
using TOnStepEvent = std::function<void(TV_Vardok* Sender, qint32 AOldStepIndex, qint32 ANewStepIndex,
                                        TStepDirection AStepDirection)>;
using TNotifyEvent = std::function<void(TV_Vardok* Sender)>;
// A window handle the owner may set for notifications (opaque here).
using TMessageHandle = quintptr;

class TVClass_AssistentStepBase : public TV_Vardok {
  VARDOK_CLASS(TVClass_AssistentStepBase, TV_Vardok)
  VARDOK_FIXED_DECLARATIONS(TVClass_AssistentStepBase)

 public:
  void InitProperties() override;
  QString StepName() const { return GetPVString(1); }
  void SetStepName(const QString& V) { SetPVString(1, V); }
};

// The steps, items of any model class.
class TVClass_AssistentSteps : public TV_Vardok {
  VARDOK_CLASS(TVClass_AssistentSteps, TV_Vardok)

 public:
  void InitProperties() override;
};

class TVClass_Assistent : public TV_Vardok {
  VARDOK_CLASS(TVClass_Assistent, TV_Vardok)

 public:
  void InitProperties() override;
  void CreateRuntimeData() override;
  void FreeRuntimeData() override;
  qint32 GetImageIndex() const override { return 100; }

  TVClass_AssistentSteps* AssistentSteps() const;
  // A new last step of the class registered under the id; nil (nothing added) for an
  // id without a class.
  TV_Vardok* RegisterStep(qint32 AVardokClassGUID);
  // The step at the current index (std::out_of_range outside the collection); nil for
  // an item that is not a step.
  TVClass_AssistentStepElementar* CurrentStep() const;
  qint32 CurrentStepIndex() const { return FCurrentStepIndex; }
  void Start(qint32 AIndex);
  bool CanStepNext() const;
  bool CanStepPrev() const;
  bool IsLastStep() const;
  void DoStep(TStepDirection ADirection);

  TGeometryEditorSessionVariables* EditorSession() const { return FEditorSession.get(); }
  TMessageHandle MessageHandler() const { return FMessageHandler; }
  void SetMessageHandler(TMessageHandle V) { FMessageHandler = V; }

  TOnStepEvent FOnStepEvent;
  TNotifyEvent FOnFinish;

 private:
  qint32 StepCount() const;
  qint32 FCurrentStepIndex = -1;
  std::unique_ptr<TGeometryEditorSessionVariables> FEditorSession;
  TMessageHandle FMessageHandler = 0;
};

class TVClass_AssistentStepElementar : public TV_Vardok {
  VARDOK_CLASS(TVClass_AssistentStepElementar, TV_Vardok)

 public:
  void InitProperties() override;
  void CreateRuntimeData() override;
  void FreeRuntimeData() override;

  // Run when the step's page is shown, when it is left, and as its work when the
  // user goes forward.
  virtual void BeforeStep() {}
  virtual void AfterStep() {}
  virtual void DoStep() {}
  // Clears the messages and holds; descendants call it first, then add their checks.
  virtual bool StepValid();

  TVClass_AssistentStepBase* AssistentStepBase() const;
  // The wizard above the step; nil without one.
  TVClass_Assistent* Assistent() const;
  TGeometryEditorSessionVariables* EditorSession() const;
  TVClass_VORE_Map* VardokMap() const;
  TMessageHandle MessageHandler() const;
  void Fire_BeforeStep() { BeforeStep(); }
  void Fire_AfterStep() { AfterStep(); }
  // Why the step is not complete (or hints), for the user interface to show.
  const QStringList& Messages() const { return FMessages; }

 protected:
  QStringList FMessages;
};
