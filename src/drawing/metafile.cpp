#include "drawing/metafile.h"

#include <QPainter>
#include <QSvgRenderer>
#include <QtEndian>
#include <cmath>

#include <emf2svg.h>
#include <uemf_safe.h>

#include "core/vardok_error.h"
#include "framework/persistent/vardok_stream.h"

namespace {
constexpr quint32 kEmrHeader = 1;
constexpr quint32 kEmfSignature = 0x464D4520;  // " EMF"
constexpr qint32 kHeaderSize = 88;
// Larger stored metafiles are refused before they are played.
constexpr qint64 kMaxMetafileSize = qint64(256) << 20;

qint32 Int32At(const QByteArray& A, qint32 Offset) {
  return qFromLittleEndian<qint32>(reinterpret_cast<const uchar*>(A.constData()) + Offset);
}

[[noreturn]] void RaiseNoMetafile() { throw EVardokError::CreateResFmt(2816, {QStringLiteral("EMF")}); }

// The picture size in reference-device pixels: the frame (1/100 mm) at the device's
// resolution, else the bounds.
void HeaderSize(const QByteArray& A, qint32& AWidth, qint32& AHeight) {
  const double frameW = double(Int32At(A, 32)) - Int32At(A, 24);
  const double frameH = double(Int32At(A, 36)) - Int32At(A, 28);
  const qint32 devW = Int32At(A, 72), devH = Int32At(A, 76), mmW = Int32At(A, 80), mmH = Int32At(A, 84);
  if (frameW > 0 && frameH > 0 && devW > 0 && devH > 0 && mmW > 0 && mmH > 0) {
    AWidth = qint32(std::lround(std::min(frameW * devW / (mmW * 100.0), 1e9)));
    AHeight = qint32(std::lround(std::min(frameH * devH / (mmH * 100.0), 1e9)));
  } else {
    AWidth = qint32(std::clamp(double(Int32At(A, 16)) - Int32At(A, 8) + 1, 0.0, 1e9));
    AHeight = qint32(std::clamp(double(Int32At(A, 20)) - Int32At(A, 12) + 1, 0.0, 1e9));
  }
}
constexpr quint32 kEmrEof = 14;

// The converter trusts the sizes and offsets inside the records, so a damaged stored
// metafile could make it read past its buffer. Every record must lie inside the data and
// pass the record library's own checks, the header's text and pixel-format blocks must lie
// inside the header, and the records must end with an end-of-file record. The result is the
// length up to and including that record; 0 when the data fail.
qint64 CheckedRecordsLength(const QByteArray& A) {
  const qint64 size = A.size();
  qint64 offset = 0;
  bool first = true;
  while (offset + 8 <= size) {
    const quint32 type = quint32(Int32At(A, qint32(offset)));
    const qint64 recordSize = quint32(Int32At(A, qint32(offset + 4)));
    if (recordSize < 8 || recordSize % 4 != 0 || recordSize > size - offset) return 0;
    if (first != (type == kEmrHeader)) return 0;
    if (first) {
      if (recordSize < kHeaderSize) return 0;
      const qint64 nDescription = quint32(Int32At(A, 60));
      const qint64 offDescription = quint32(Int32At(A, 64));
      // The converter reads the text up to its terminating zero whenever an offset is set.
      if (nDescription > 0 || offDescription > 0) {
        if (nDescription == 0 || offDescription < kHeaderSize ||
            offDescription + 2 * nDescription > recordSize)
          return 0;
        const qint64 last = offset + offDescription + 2 * (nDescription - 1);
        if (A.at(last) != 0 || A.at(last + 1) != 0) return 0;
      }
      if (recordSize >= 100) {
        const qint64 cbPixelFormat = quint32(Int32At(A, 88));
        const qint64 offPixelFormat = quint32(Int32At(A, 92));
        if (cbPixelFormat > 0 &&
            (offPixelFormat < kHeaderSize || offPixelFormat + cbPixelFormat > recordSize))
          return 0;
      }
    }
    // Records start at multiples of four, so the library reads them in place.
    if (!U_emf_record_safe(A.constData() + offset)) return 0;
    offset += recordSize;
    first = false;
    if (type == kEmrEof) return offset;
  }
  return 0;
}
}  // namespace

TVardokMetafile::TVardokMetafile() = default;
TVardokMetafile::~TVardokMetafile() = default;

void TVardokMetafile::LoadFromStream(TVardokStream& Source) {
  FData.clear();
  FRenderer.reset();
  FWidth = FHeight = 0;
  const QByteArray data = Source.Data();
  if (data.size() < kHeaderSize || data.size() > kMaxMetafileSize) RaiseNoMetafile();
  const quint32 type = quint32(Int32At(data, 0));
  const qint32 headerSize = Int32At(data, 4);
  if (type != kEmrHeader || quint32(Int32At(data, 40)) != kEmfSignature || headerSize < kHeaderSize ||
      headerSize > data.size())
    RaiseNoMetafile();
  qint32 w = 0, h = 0;
  HeaderSize(data, w, h);
  generatorOptions options{};
  options.nameSpace = const_cast<char*>("svg");
  options.verbose = false;
  options.emfplus = true;
  options.svgDelimiter = true;
  options.imgWidth = w;
  options.imgHeight = h;
  char* out = nullptr;
  size_t outLength = 0;
  const qint64 length = CheckedRecordsLength(data);
  if (length <= 0) RaiseNoMetafile();
  QByteArray copy = data.left(length);
  // The converter walks the records by the header's byte count.
  qToLittleEndian<quint32>(quint32(length), reinterpret_cast<uchar*>(copy.data()) + 48);
  const int ok = emf2svg(copy.data(), size_t(copy.size()), &out, &outLength, &options);
  QByteArray svg = out ? QByteArray(out, qsizetype(outLength)) : QByteArray();
  free(out);
  auto renderer = std::make_unique<QSvgRenderer>();
  if (!ok || svg.isEmpty() || !renderer->load(svg)) RaiseNoMetafile();
  FData = data;
  FWidth = w;
  FHeight = h;
  FRenderer = std::move(renderer);
}

void TVardokMetafile::StretchDraw(QPainter* DrawDC, const QRect& DestRect) const {
  if (!DrawDC || !FRenderer) return;
  FRenderer->render(DrawDC, QRectF(DestRect));
}
