#include "graphics/document/graphic_page.h"

VARDOK_IMPLEMENT_CLASS(TVClass_GraphicPage, TV_Vardok, 172)

void TVClass_GraphicPage::CreateRuntimeData() {
  inherited::CreateRuntimeData();
  FPageInformation = TPageInformation();
  FObjPosPoint = TVL_ObjPKoord();
}
