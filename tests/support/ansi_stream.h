#pragma once
// The older stored form of version 8: the same object tree as today's, with its texts
// as 8-bit texts of the system code page (a 2-byte length for a string, a 4-byte one for
// a memo). No writer of that form exists, so tests and fuzz seeds make it by rewriting a
// current stream. Empty when the stream holds a property kind of no known layout.

#include <QByteArray>
#include <QString>
#include <QtEndian>
#include <functional>

#include "framework/persistent/vardok_stream.h"

// The object tree of ACurrent from AStart on with its texts as 8-bit texts made by
// AEncode, appended to AOut; false for a property kind of no known layout.
inline bool AppendAnsiObjectTree(const QByteArray& ACurrent, qint64 AStart, QByteArray& AOut,
                                 const std::function<QByteArray(QStringView)>& AEncode) {
  QByteArray& out = AOut;
  qint64 at = AStart;
  bool ok = true;
  const auto copy = [&](qint64 n) {
    out.append(ACurrent.mid(at, n));
    at += n;
  };
  const auto int32At = [&](qint64 p) { return qFromLittleEndian<qint32>(ACurrent.constData() + p); };
  std::function<void()> node = [&] {
    copy(3);  // ident, class id
    const qint32 count = int32At(at);
    copy(4);
    for (qint32 i = 0; ok && i < count; ++i) {
      const quint8 tag = quint8(ACurrent.at(at));
      copy(1);
      if (tag == 1) {
        node();
        continue;
      }
      copy(1);  // the item's ident
      static const qint32 widths[16] = {0, 0, 0, 1, 2, 4, 2, 4, 8, 8, 0, 0, 8, 0, 8, 0};
      if (tag < 16 && widths[tag] > 0) {
        copy(widths[tag]);
      } else if (tag == 10) {
        copy(4 + int32At(at));
      } else if (tag == 2 || tag == 11) {
        const qint32 bytes = int32At(at);
        const QString text =
            QString::fromUtf16(reinterpret_cast<const char16_t*>(ACurrent.constData() + at + 4), bytes / 2);
        at += 4 + bytes;
        const QByteArray ansi = AEncode(text);
        QByteArray length(tag == 2 ? 2 : 4, '\0');
        if (tag == 2)
          qToLittleEndian<quint16>(quint16(ansi.size()), length.data());
        else
          qToLittleEndian<qint32>(qint32(ansi.size()), length.data());
        out.append(length).append(ansi);
      } else {
        ok = false;
      }
    }
  };
  copy(1);
  node();
  return ok && at == ACurrent.size();
}

// A current stream with its header's version set to AMajor.AMinor and its texts as
// 8-bit texts: the object form of older generations.
inline QByteArray StreamToAnsiVersion(const QByteArray& ACurrent, quint8 AMajor, quint8 AMinor) {
  const qint64 idLength = qFromLittleEndian<qint16>(ACurrent.constData() + 2);
  const qint64 header = 4 + idLength + 2;
  if (ACurrent.size() <= header || ACurrent.at(header) != 1) return {};
  QByteArray out = ACurrent.left(header);
  out[4 + idLength] = char(AMajor);
  out[5 + idLength] = char(AMinor);
  return AppendAnsiObjectTree(ACurrent, header, out, [](QStringView t) { return EncodeAnsiString(t); }) ? out
                                                                                                      : QByteArray();
}

inline QByteArray StreamToVersion8(const QByteArray& ACurrent) { return StreamToAnsiVersion(ACurrent, 8, 0); }

// Cyrillic letters (U+0410 to U+044F) in code page 1251, everything else as Latin-1:
// the texts a Russian installation stored in the older form.
inline QByteArray EncodeCyrillicAnsi(QStringView AText) {
  QByteArray b;
  for (QChar c : AText) {
    const char16_t u = c.unicode();
    b.append(char(u >= 0x410 && u <= 0x44F ? u - 0x410 + 0xC0 : u));
  }
  return b;
}

// The older form of an object stored without a stream header, its texts made by
// EncodeCyrillicAnsi.
inline QByteArray ObjectStreamToCyrillicAnsi(const QByteArray& ACurrent) {
  QByteArray out;
  return AppendAnsiObjectTree(ACurrent, 0, out, EncodeCyrillicAnsi) ? out : QByteArray();
}
