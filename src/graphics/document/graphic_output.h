#pragma once
// Fixed values and small rules of the graphic document's output (graphic_output.cpp):
// the export defaults, the output kind of a portal image-type code, the file of a
// page, the JPEG quality of a compression and the metafile's coordinate divisor.

#include <QString>
#include <QtGlobal>

// Export defaults: the larger side of a bitmap, its pixel format code, JPEG quality.
inline constexpr qint32 kDefaultMaxBitmapExtent = 1000;
inline constexpr qint32 kDefaultPixelFormat = 4;
inline constexpr qint32 kDefaultJPEGQuality = 75;

enum class TImageOutputKind : quint8 { PNG, EMF, None, PDF, JPEG };

// 11/12 PNG, 21/22 EMF, 31/32 nothing, 41 PDF, any other JPEG.
TImageOutputKind ImageOutputKindOfType(qint32 AImageType);
// Whether the code asks frames without data for their marks (2, 12, 22, 32).
bool ImageTypeShowsNoData(qint32 AImageType);
// Page 1 is the file itself; page n from 2 on is the name without extension,
// " (n)" and the extension: plan.png, plan (2).png, ...
QString PageOutputFileName(const QString& AFileName, qint32 APage);
// A compression from 0 to 100 is the quality; any other value gives 75.
qint32 JPEGQualityOfCompression(qint32 ACompression);
// The divisor that keeps every metafile coordinate within 32000 units, and the
// page size divided by it.
void MetaFileSize(qint32 APageWidth, qint32 APageHeight, qint32& ADivisor, qint32& AWidth, qint32& AHeight);
