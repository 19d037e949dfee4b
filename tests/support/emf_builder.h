#pragma once
// Small enhanced metafiles for tests: a header, a solid brush and rectangles, and
// the end record.

#include <QByteArray>
#include <QtEndian>
#include <QtGlobal>

class TEmfBuilder {
 public:
  // Bounds in device pixels; the frame in 1/100 mm at 96 dpi-like reference values.
  TEmfBuilder(qint32 AWidth, qint32 AHeight) : FWidth(AWidth), FHeight(AHeight) {}

  // A filled rectangle in the colour (red in the low byte).
  TEmfBuilder& Rect(qint32 L, qint32 T, qint32 R, qint32 B, quint32 AColour) {
    Record(39, {1, 0, qint32(AColour), 0});  // brush 1, solid
    Record(37, {1});                          // select it
    Record(43, {L, T, R, B});
    Record(40, {1});                          // delete it
    ++FRecords;
    return *this;
  }

  QByteArray Bytes() const {
    QByteArray header;
    auto put = [&](QByteArray& a, qint32 v) {
      char b[4];
      qToLittleEndian<qint32>(v, b);
      a.append(b, 4);
    };
    const QByteArray eof = [&] {
      QByteArray e;
      for (qint32 v : {14, 20, 0, 16, 20}) put(e, v);
      return e;
    }();
    const qint32 total = 88 + FBody.size() + eof.size();
    for (qint32 v : {1, 88, 0, 0, FWidth - 1, FHeight - 1, 0, 0, FWidth * 2646 / 100, FHeight * 2646 / 100,
                     0x464D4520, 0x10000, total, FRecords * 4 + 2})
      put(header, v);
    header.append("\x02\x00\x00\x00", 4);  // two handles, reserved
    for (qint32 v : {0, 0, 0, 1000, 1000, 264, 264}) put(header, v);
    return header + FBody + eof;
  }

 private:
  void Record(qint32 AType, std::initializer_list<qint32> AValues) {
    auto put = [&](qint32 v) {
      char b[4];
      qToLittleEndian<qint32>(v, b);
      FBody.append(b, 4);
    };
    put(AType);
    put(8 + 4 * qint32(AValues.size()));
    for (qint32 v : AValues) put(v);
  }
  qint32 FWidth, FHeight;
  qint32 FRecords = 0;
  QByteArray FBody;
};
