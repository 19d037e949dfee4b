#include "graphics/document/demo_layout.h"

#include "graphics/document/graphic.h"
#include "graphics/elements/draw_rectangle.h"
#include "graphics/elements/draw_text.h"
#include "graphics/elements/graphic_objects.h"
#include "drawing/device_context.h"
#include "drawing/font.h"
#include "drawing/line.h"
#include "drawing/sign_outline.h"

void WriteDemoLayout(const QString& AFileName) {
  auto graphic = TVClass_Graphic::CreateRoot();
  graphic->SetIsLayout(true);
  graphic->SetDescription(QStringLiteral("Demo"));
  // A new document's page is A4 portrait (2100 x 2970 in 1/100 cm); the frame keeps a
  // margin of 2 cm.
  auto outline = TVClass_SignOutLine::CreateRoot();
  outline->GetOutLine()->SetWidthHMM(50);
  outline->GetOutLine()->SetColor(0x804000);
  graphic->OBJECTS_AddRectangle(graphic->GetGraphicObjects(), 200, 200, 1700, 2570, 1, outline.get());
  // The title sits centred in the upper part of the frame, its baseline 5 cm below the top.
  auto font = TVClass_Font::CreateRoot();
  font->SetFontSize(28);
  font->SetFontBold(true);
  font->SetFontColor(0x804000);
  graphic->OBJECTS_AddText(graphic->GetGraphicObjects(), 1050, 700, 1, QStringLiteral("Vardok"),
                           TA_CENTER | TA_BOTTOM, font.get());
  graphic->SaveToFile(AFileName);
}
