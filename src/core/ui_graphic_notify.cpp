/*
 * Passes notifications to one function-local std::function, created on first use; while it is
 * empty the call does nothing.
 */
#include "core/ui_graphic_notify.h"

TUIOnGraphicNotify& UIOnGraphicNotify() {
  static TUIOnGraphicNotify hook;
  return hook;
}

void GraphicNotify(void* AMsgWinHandle, qint32 AWParam, qint32 ALParam, bool ASent) {
  if (const TUIOnGraphicNotify& hook = UIOnGraphicNotify()) hook(AMsgWinHandle, AWParam, ALParam, ASent);
}
