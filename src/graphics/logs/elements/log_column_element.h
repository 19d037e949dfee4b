#pragma once
// TVLogColumnElement: what the narrow columns beside a borehole log share: the basic
// settings at item 1 and the column's own at item 2, the ident and help topics, no
// pasting, and the width rule of a follower.
// TVLogDataColumn adds the one object of the frame a column draws, chosen by its
// settings. The class registry knows the columns as children of
// TVClass_GraphicElementar; these layers only share their code.

#include <QtGlobal>
#include <optional>

#include "graphics/elements/graphic_basic.h"
#include "graphics/elements/graphic_elementar.h"

// A column dragged without a corner: its moved box in world units and its size.
struct TDraggedColumn {
  double Left = 0, Top = 0, Right = 0;
  qint32 Wide = 0, High = 0;
};

// What tells the columns apart in the operations they share.
struct TLogColumnKind {
  quint8 Ident = 0;      // the element ident kept in the basic settings
  qint32 HelpClass = 0;  // the help topic of the element
  qint32 HelpBasic = 0;  // the help topic of its basic settings
};

class TVLogColumnElement : public TVClass_GraphicElementar {
 public:
  void InitProperties() override;
  void AfterInitProperties() override;
  void InitHelp() override;
  // Nothing may be pasted into the element.
  void GetClipboardInfo(TV_VardokClass ClipboardClass, TTV_ClipboardInfo& ClipboardInfo) override;
  bool KeepInSectionBreakOff() const override { return CalcOK; }

 protected:
  virtual TLogColumnKind ColumnKind() const = 0;
  // Declares the column's own settings at item 2.
  virtual void InitColumnSettings() = 0;
  // ADefault wide for -1, else the width asked for, at least AMin; no depth range of
  // its own.
  static void FollowerWidth(qint32 AUserWide, qint32 ADefault, qint32 AMin, qint32& ObjXWide, double& ObjYBeg,
                            double& ObjYEnd);
  // A drag by a corner draws the element's own rubber band and gives false; a drag of
  // the whole column gives its moved box in AColumn, false without device or settings.
  bool DraggedColumn(TVDeviceContext* ActDC, qint32 FaxMode, const TWO_System& World, quint8 ActCorner, qint32 ByX,
                     qint32 ByY, TDraggedColumn& AColumn);
};

class TVLogDataColumn : public TVLogColumnElement {
 public:
  // The frame object the settings name; the first one without settings.
  TVClass_LoadedVardokObject* DATA_GetObject(qint32 AObjectIndex) const override;
  using TVClass_GraphicElementar::DATA_GetObject;
  // Adds the number of that object when the element is part of a master frame.
  void MFrameGetUsedObjects(TV_Vardok* AObjects) override;

 protected:
  // The 1-based number of the frame object the settings name; none without settings.
  virtual std::optional<quint16> FrameObjectNumber() const = 0;
  // The frame's problems, then AProblem for an uncalculated column over an object that
  // gave no pictures.
  void GetNoPictureProblem(TVL_ProblemInfo& ProblemInfo, qint32 AProblem);
};
