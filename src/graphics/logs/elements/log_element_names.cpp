/*
 * Composes display names from element settings and message texts.
 */
#include "graphics/logs/elements/log_element_names.h"

#include "core/messages.h"
#include "graphics/elements/graphic_basic.h"
#include "graphics/elements/graphic_elementar.h"

QString MasterMarked(const QString& AName, bool AIsMaster) {
  // With a marker text M, the name Log becomes Log M.
  return AIsMaster ? AName + QStringLiteral(" ") + GetMsgText(1082) : AName;
}

QString ElementOrKindName(const TVClass_GraphicElementar& AElement, quint16 AKindMsg) {
  const TVClass_GraphicBasic* b = AElement.Basic();
  // Missing basic settings lead to the kind text too.
  return b && !b->ElementName().isEmpty() ? b->ElementName() : GetMsgText(AKindMsg);
}
