#pragma once
// PCX pictures (the platform's image readers have none): run-length encoded
// 1-bit, 4-plane 16-colour, 8-bit palette and 3-plane 24-bit pictures.

#include <QByteArray>
#include <QImage>

// The decoded picture; a null image for bytes that are no readable PCX picture or
// whose size exceeds AMaxPixels.
QImage ReadPCXImage(const QByteArray& AData, qint64 AMaxPixels);
