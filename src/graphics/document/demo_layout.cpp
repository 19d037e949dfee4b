#include "graphics/document/demo_layout.h"

#include "graphics/document/graphic.h"
#include "graphics/elements/draw_rectangle.h"
#include "graphics/elements/graphic_objects.h"
#include "graphics/primitives/line.h"
#include "graphics/primitives/sign_outline.h"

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
  graphic->SaveToFile(AFileName);
}
