// Picture elements the document adds for generated drawings (map legends, overlays).

#include <QBuffer>

#include "graphics/document/draw_picture.h"
#include "graphics/document/graphic.h"
#include "graphics/document/picture.h"
#include "graphics/elements/graphic_objects.h"
#include "framework/persistent/vardok_stream.h"

// The image reaches the new element as BMP bytes in memory, because the element's data source is
// filled from a stream. Nil comes back for a missing list, a null image or a failed encoding.
TVClass_DrawPicture* TVClass_Graphic::OBJECTS_AddImage(TVClass_GraphicObjects* AElementList, quint8 ALayer,
                                                       const QImage& AImage, qint32 AXPos, qint32 AYPos,
                                                       qint32 AXWide, qint32 AYWide) {
  if (!AElementList || AImage.isNull()) return nullptr;
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  if (!AImage.save(&buffer, "BMP")) return nullptr;
  // Added only once the encoding has worked, so a failed save leaves no empty element in the list.
  auto* picture = AElementList->AddClassToCollection<TVClass_DrawPicture>();
  picture->SetBasicProperties(AXPos, AYPos, AXWide, AYWide, ALayer);
  TVardokStream stream(bytes);
  picture->DataSource()->PictureFromStream(stream);
  return picture;
}
