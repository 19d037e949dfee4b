#pragma once
// The progress of long model operations: one global TVAction that callers report
// to and that could let a user cancel. The service shows no progress, so every
// operation of it does nothing; the calls stay in the callers. Beside it, one
// global busy token that only the outermost of nested long operations owns.

#include <QString>
#include <QtGlobal>

enum TVDActionOption : quint8 { vdaOpt_AllowCancel, vdaOpt_StayOnTop, vdaOpt_ForceShow };
using TVDActionOptions = quint8;  // bit = option ordinal

class TVAction {
 public:
  QString ActionTxt;
  QString ActionTxtInc;
  QString LBCCaption;
  QString WebBarLabelCaption;
  qint32 Position = 0;
  qint32 Min = 0;
  qint32 Max = 0;
  qint32 Top = 0;
  qint32 WebBarPosition = 0;
  qint32 WebBarMax = 0;
  quint16 ActionRes = 0;
  quint16 ActionResInc = 0;
  bool Visible = false;

  void Start(const QString& /*FormCaption*/, qint32 /*MaxValue*/, TVDActionOptions /*Options*/ = 0) {}
  void Start(quint16 /*FormCaption*/, qint32 /*MaxValue*/, TVDActionOptions /*Options*/ = 0) {}
  void StartCaptureMain(const QString& /*FormCaption*/, qint32 /*MaxValue*/, TVDActionOptions /*Options*/ = 0) {}
  void StartCaptureMain(quint16 /*FormCaption*/, qint32 /*MaxValue*/, TVDActionOptions /*Options*/ = 0) {}
  void Stop() {}
  void StopAll() {}
  void StopCaptureMain() {}
  void IncProgressPosition() {}
  void CheckShowHandCancel(bool /*WithCancel*/) {}
  void SetWebStandAlone() {}
  void ResetWebStandAlone() {}
  void LocalizeCaptions() {}
};

// The progress object of the calling thread.
TVAction& VDAction();

// Start with no active token: a new GUID text in braces becomes the active token,
// is returned in Token and sets the busy flag. Otherwise, when Token is the active
// token, the busy flag is cleared; Token is never changed then.
void SetGlobalActionToken(bool Start, QString& Token);
// Whether a long operation holds the token.
bool GlobalActionBusy();

// The process-wide request to cancel long operations (AbortRequested of the core): loops
// over many objects poll it and end early; whoever offers cancelling sets it and clears it.
bool LongOperationCancelled();
void SetLongOperationCancelled(bool ACancelled);
