/*
 * Gives quick-view setting elements their neutral defaults and lets a caller ask a class, known
 * only by its persistent id, for its portal parameters. Reading and writing the HTML fragment both
 * go through FrameHTMLIdent, so a derived class that overrides this one method gets both
 * directions.
 */
#include "model/links/quick_view_element.h"

#include <memory>

#include "core/messages.h"
#include "drawing/graphic_interfaces.h"
#include "framework/persistent/class_registry.h"

VARDOK_IMPLEMENT_CLASS(TVClass_QVC_Elementar, TV_Vardok, 481)

void TVClass_QVC_Elementar::CreateRuntimeData() {
  inherited::CreateRuntimeData();
  StateIndex = 0;
}

void* TVClass_QVC_Elementar::GetFrameInfoHandler() {
  IVardokGraphic* graphic = nullptr;
  return ParentSupports(graphic) ? graphic->QView_GetQVClassHandler(this) : nullptr;
}

QString TVClass_QVC_Elementar::GetPortalFrameHTML() const {
  const qint32 ident = FrameHTMLIdent();
  return ident ? GetPVString(ident) : QString();
}

void TVClass_QVC_Elementar::SetPortalFrameHTML(const QString& AValue) {
  // With ident 0 the value is dropped silently.
  if (const qint32 ident = FrameHTMLIdent()) SetPVString(ident, AValue);
}

qint32 GetQVCClassPortalInfo(quint16 AClassID, QString& AName, qint32& AImageIndex, QStringList* AList) {
  AName = GetMsgText(2893);
  AImageIndex = -1;
  if (!VardokClassRegistry().GetVardokClass(AClassID)) return -1;
  // The unique_ptr owns the temporary instance, so it is freed on the early return below as well.
  const std::unique_ptr<TV_Vardok> instance = VardokClassRegistry().CreateVardokClassByID(AClassID);
  const auto* element = dynamic_cast<const TVClass_QVC_Elementar*>(instance.get());
  if (!element) return -1;
  AName = element->GetUserClassName();
  AImageIndex = element->GetImageIndex();
  return element->GetPortalParameterInfo(AList);
}
