#pragma once
// The editor options of graphic documents and the undo history's step list. The
// options are program-wide; the host that keeps the user's choices changes them,
// the editing operations of the document only read them. The handle size and the
// snap tolerance of the elements are the elements' interaction settings.

#include <QString>
#include <QtGlobal>
#include <memory>
#include <vector>

#include "framework/persistent/vardok_stream.h"

struct TVL_GraphicEditorOptions {
  bool SnapActive = true;
  bool ShowPositionAligns = true;
  quint32 PositionAlignColor = 0xFF6060;  // RGB 96, 96, 255
  bool ShowCursorPosition = true;
  bool HidePolyPoints = false;
  qint32 InvalidateMargin = 4;
  qint32 MaxBackSteps = 6;
  qint64 BackStepMemoryLimit = 5120000;
  qint32 SectionToolConnectMode = 1;
  bool SectionToolAutoConnect = false;
  bool SectionToolAutoFill = false;
  quint32 SectionToolColor = 0x0000FF;  // RGB 255, 0, 0
};
TVL_GraphicEditorOptions& GraphicEditorOptions();

// One undo step: the whole document as its object stream, and the menu text.
struct TVLO_BackStep {
  TVardokStream TheStream;
  QString StepName;
};

// The steps, oldest first; ActStep (1-based) is the step that matches the document
// now, 0 in a new list. Steps after it are the redo part.
class TVLO_BackSteps {
 public:
  std::vector<std::unique_ptr<TVLO_BackStep>> TheSteps;
  qint32 ActStep = 0;

  qint32 Count() const { return qint32(TheSteps.size()); }
  // The stream sizes of all steps, or of all but the newest.
  qint64 Memory(bool AWithLast) const;
  // Drops the oldest steps until the count (one more without the newest) and the
  // memory limit hold.
  void Freeze(bool AWithLast);
};
