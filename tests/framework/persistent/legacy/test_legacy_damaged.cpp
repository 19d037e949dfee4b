// Damaged files of the older form: every cut and every flipped byte of valid
// streams raises an error or reads, never crashes, and leaves the text mode
// as it was.

#include <gtest/gtest.h>

#include "legacy_stream_builder.h"
#include "framework/persistent/legacy/legacy_exchange.h"

namespace {

QByteArray FilterList() { return WriteSEP1FilterList(DefaultSEP1Filters()); }

// The type definitions and the table both carry the byte 22, for which values are read in code
// page 1251. The reader therefore changes the text mode partway, and damage after that point shows
// whether the mode comes back.
QByteArray ObjectWithDefinitions() {
  TLegacyBuilder b;
  b.Id(2000).Header("Vardok20-LOCOBJ", 1, 1).W16(1).Short("P1", 6).I16(7);
  b.Id(2073).Desc("BOHR").Str("Borehole").I32(0);
  b.Id(2081).Header("Vardok20-LTPDEF", 1, 0);
  b.Id(50).I32(1).Id(2076).Desc("BOHR").Str("Bohrung").I32(0).W16(69).I32(1).Str("LOCHEAD").B(0).Id(0);
  b.Id(50).I32(1).Id(2080).Desc("LOCHEAD").Str("Head").I32(1).I32(1).B(22).Desc("INV", 4).Id(0);
  b.Id(50).I32(1).Id(2003).Desc("LOCHEAD").Str("Head").I32(0).I32(1).B(22).Desc("INV", 4);
  b.Id(50).I32(1).Id(2002).Id(50).I32(1).Id(2001).I16(1).Str("value");
  return b.Bytes();
}

QByteArray Graphic() {
  TLegacyBuilder b;
  b.Id(3000).Header("Vardok20-CADGRF", 0, 18).B(0).I16(1).B(0).Raw(QByteArray(17, '\0'));
  b.I32(1).Id(3014);  // one circle
  b.B(5).I32(10).I32(20).Real48(1.5).Real48(2.5).I16(0).I32(0).I32(0).I32(1).I32(1).B(0).W16(0).B(0).U32(0);
  b.I32(100).Real48(1.0).I32(1);
  b.Desc("VARDDEF").B(0).B(1).Raw(QByteArray(15, '\0')).U32(0xFFFFFF).U32(0).B(1).I16(0).I16(1).U32(0).I16(0).U32(0);
  b.Str("Page").B(0).Id(0).Id(0).Id(0).Id(0).Id(0);
  return b.Bytes();
}

// A stream of n bytes is read once whole, n times cut and 3n times with one changed byte.
TEST(LegacyDamagedStreams, CutsAndFlippedBytesNeverCrash) {
  RegisterLegacyStreamClasses();
  const QByteArray streams[] = {FilterList(), ObjectWithDefinitions(), Graphic()};
  for (const QByteArray& full : streams) {
    {
      // The whole stream reads.
      const TStreamStringFormatScope ansi(0);
      // Reading the undamaged stream to its last byte proves the sample valid; otherwise the loops
      // below would only exercise streams that fail early.
      TVardokStream s(full);
      EXPECT_NE(s.Get(), nullptr);
      EXPECT_EQ(s.Position(), full.size());
    }
    for (qsizetype len = 0; len < full.size(); ++len) {
      const TStreamStringFormatScope ansi(0);
      TVardokStream s(full.left(len));
      // Damage may go unnoticed or raise EVardokError, and both pass. An exception of another type
      // is not caught here and fails the test.
      try {
        s.Get();
      } catch (const EVardokError&) {
      }
      EXPECT_EQ(StreamStringFormat(), 0) << len;
    }
    for (qsizetype at = 0; at < full.size(); ++at)
      for (char flip : {char(0xFF), char(0x80), char(0x01)}) {
        // A fresh copy keeps the damage to one byte. A byte 0x32 becomes 0xCD, 0xB2 and 0x33 in
        // turn.
        QByteArray bytes = full;
        bytes[at] = char(bytes[at] ^ flip);
        const TStreamStringFormatScope ansi(0);
        TVardokStream s(bytes);
        try {
          s.Get();
        } catch (const EVardokError&) {
        }
        EXPECT_EQ(StreamStringFormat(), 0) << at;
      }
  }
}

}  // namespace
