/*
 * Implements the steps shared by the columns beside a log, leaving kind, own settings and frame
 * object to virtual methods of the derived class. InitProperties creates the basic settings first,
 * and the later steps read them through Basic() and tolerate their absence.
 */
#include "graphics/logs/elements/log_column_element.h"

#include <algorithm>

#include "model/dictionaries/id_list.h"
#include "framework/persistent/vardok_files.h"

void TVLogColumnElement::InitProperties() {
  TVClass_GraphicElementar::InitProperties();
  InitVardokClass<TVClass_GraphicBasic>(1, 1);
  InitColumnSettings();
}

void TVLogColumnElement::AfterInitProperties() {
  TVClass_GraphicElementar::AfterInitProperties();
  if (TVClass_GraphicBasic* b = Basic()) b->SetIdent(ColumnKind().Ident);
}

void TVLogColumnElement::InitHelp() {
  TVClass_GraphicElementar::InitHelp();
  const TLogColumnKind kind = ColumnKind();
  SetHelpClassID(kind.HelpClass);
  if (TVClass_GraphicBasic* b = Basic()) b->SetHelpClassID(kind.HelpBasic);
}

void TVLogColumnElement::GetClipboardInfo(TV_VardokClass, TTV_ClipboardInfo& ClipboardInfo) {
  ClipboardInfo = TTV_ClipboardInfo();
}

void TVLogColumnElement::FollowerWidth(qint32 AUserWide, qint32 ADefault, qint32 AMin, qint32& ObjXWide,
                                       double& ObjYBeg, double& ObjYEnd) {
  // Only -1 selects the default. With a default of 300 and a minimum of 400, -1 gives 400, 0 gives
  // 400 and 500 stays 500.
  ObjXWide = std::max(AUserWide == -1 ? ADefault : AUserWide, AMin);
  ObjYBeg = 0;
  ObjYEnd = 0;
}

bool TVLogColumnElement::DraggedColumn(TVDeviceContext* ActDC, qint32 FaxMode, const TWO_System& World,
                                       quint8 ActCorner, qint32 ByX, qint32 ByY, TDraggedColumn& AColumn) {
  // False here means the drawing is already done, so the caller must not draw a column as well.
  if (ActCorner != 0) {
    TVClass_GraphicElementar::DrawFaks(ActDC, FaxMode, World, ActCorner, ByX, ByY);
    return false;
  }
  const TVClass_GraphicBasic* b = Basic();
  if (!ActDC || !b) return false;
  AColumn.Left = b->XPos() + ByX;
  AColumn.Top = b->YPos() + ByY;
  AColumn.Wide = b->XWide();
  AColumn.High = b->YWide();
  AColumn.Right = AColumn.Left + AColumn.Wide;
  return true;
}

TVClass_LoadedVardokObject* TVLogDataColumn::DATA_GetObject(qint32) const {
  const std::optional<quint16> number = FrameObjectNumber();
  // The index passed in is ignored. Object number 3 becomes index 2; without a number index 0 is
  // used.
  return TVLogColumnElement::DATA_GetObject(number ? qint32(*number) - 1 : 0);
}

void TVLogDataColumn::MFrameGetUsedObjects(TV_Vardok* AObjects) {
  auto* ids = dynamic_cast<TVClass_IDList*>(AObjects);
  const std::optional<quint16> number = FrameObjectNumber();
  if (!ids || !number || !INFO_IsPartOfMFrame()) return;
  ids->AddNotExistingID(*number);
}

void TVLogDataColumn::GetNoPictureProblem(TVL_ProblemInfo& ProblemInfo, qint32 AProblem) {
  GetProblemInfoFrameObjects(ProblemInfo);
  // A missing object keeps what the frame check reported; otherwise AProblem replaces it.
  if (!DATA_GetObject(0) || CalcOK || HasPict()) return;
  ProblemInfo.TheProblem = AProblem;
  ProblemInfo.TheProblemStr = GetMsgText(AProblem);
}
