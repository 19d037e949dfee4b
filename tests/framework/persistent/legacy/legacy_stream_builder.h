#pragma once
// Hand-made streams of the record-by-record form for the legacy reader tests.

#include <QByteArray>
#include <QString>
#include <cmath>

#include "framework/persistent/vardok_stream.h"

class TLegacyBuilder {
 public:
  TLegacyBuilder() : FWriter(FStream) {}
  TLegacyBuilder& B(quint8 v) { FWriter.WriteByte(v); return *this; }
  TLegacyBuilder& I16(qint16 v) { FWriter.WriteInt16(v); return *this; }
  TLegacyBuilder& W16(quint16 v) { FWriter.WriteWord(v); return *this; }
  TLegacyBuilder& I32(qint32 v) { FWriter.WriteInt32(v); return *this; }
  TLegacyBuilder& U32(quint32 v) { FWriter.WriteUInt32(v); return *this; }
  TLegacyBuilder& Dbl(double v) { FWriter.WriteDouble(v); return *this; }
  TLegacyBuilder& Id(quint16 classId) { return W16(classId); }
  // An 8-bit text with a 2-byte length (the form of texts while the text mode is 0).
  TLegacyBuilder& Str(const QByteArray& latin) {
    W16(quint16(latin.size()));
    FWriter.Write(latin.constData(), latin.size());
    return *this;
  }
  TLegacyBuilder& Str(const char* latin) { return Str(QByteArray(latin)); }
  // A zero-padded fixed field of width bytes (descriptors).
  TLegacyBuilder& Desc(const char* text, int width = 9) {
    QByteArray b = QByteArray(text).left(width);
    b.append(QByteArray(width - b.size(), '\0'));
    FWriter.Write(b.constData(), width);
    return *this;
  }
  // A length byte and capacity characters (s6, s16, s20, s40).
  TLegacyBuilder& Short(const char* text, int capacity) {
    QByteArray b(text);
    B(quint8(b.size()));
    b.append(QByteArray(capacity - b.size(), ' '));
    FWriter.Write(b.constData(), capacity);
    return *this;
  }
  // Version header: text (2-byte length), major, minor.
  TLegacyBuilder& Header(const char* id, quint8 hi, quint8 lo) { return Str(id).B(hi).B(lo); }
  TLegacyBuilder& Raw(const QByteArray& bytes) {
    FWriter.Write(bytes.constData(), bytes.size());
    return *this;
  }
  TLegacyBuilder& Real48(double v) { return Raw(EncodeReal48(v)); }

  // The 6-byte real: exponent byte (bias 129, 0 for zero), 39-bit fraction
  // with the sign in the top bit of the last byte.
  static QByteArray EncodeReal48(double v) {
    QByteArray out(6, '\0');
    if (v == 0) return out;
    int e = 0;
    const double m = std::frexp(std::fabs(v), &e);  // m in [0.5, 1)
    // v = m * 2^e = (1 + f) * 2^(e-1)
    quint64 fraction = quint64(std::llround((m * 2 - 1) * double(quint64(1) << 39)));
    int exponent = e - 1 + 129;
    if (fraction >> 39) {
      fraction = 0;
      ++exponent;
    }
    if (v < 0) fraction |= quint64(1) << 39;
    out[0] = char(exponent);
    for (int i = 1; i <= 5; ++i) out[i] = char((fraction >> (8 * (i - 1))) & 0xFF);
    return out;
  }

  QByteArray Bytes() const { return FStream.Data(); }

 private:
  TVardokStream FStream;
  TSWriter FWriter;
};

#include <QStringList>

#include "core/vardok_error.h"

// The error that f raises; an empty error when it raises none.
template <class F>
EVardokError LegacyRaised(F&& f) {
  try {
    f();
  } catch (const EVardokError& e) {
    return e;
  }
  return EVardokError::CreateStr(QString());
}

// The text line that message id contributes to an error.
inline QString MsgLine(quint16 id) { return EVardokError::CreateRes(id).Errors().first(); }
