/*
 * Covers the binary stream from both sides: TSWriter fields are compared byte for byte and read
 * back, TVardokStream is tested as a growing memory buffer and for whole texts, and TSReader is
 * fed hand-made bytes, both valid and damaged. Failed reads are expected to raise EVardokError
 * with one common text. How strings are decoded depends on a text mode per thread, set through
 * TStreamStringFormatScope, and for 8-bit texts on the ANSI code page setting. Tests that change
 * such settings or the object creation hook put them back. The end covers objects read recursively
 * by class id, where enclosing levels add their errors.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <cmath>
#include <functional>
#include <thread>

#include "core/identifiers.h"
#include "framework/persistent/stored_texts.h"
#include "framework/persistent/vardok_stream.h"

namespace {

QByteArray Hex(const char* hex) { return QByteArray::fromHex(hex); }

// Hands the error out as a copy so that several parts of it can be checked. When nothing is raised
// the message is null, which matches no expected text. Exceptions of other types pass through and
// fail the test.
template <typename F>
EVardokError Raised(F&& f) {
  try {
    f();
  } catch (const EVardokError& e) {
    return e;
  }
  return EVardokError(0, QString());
}

// The 6-byte real of a value (exact for the values used here).
QByteArray Real48(double v) {
  QByteArray b(6, '\0');
  // Zero has no leading 1 bit to drop, so the formula below would give a fraction of -1 for it.
  if (v == 0) return b;
  int exp = 0;
  // For 1/3 this gives m = 2/3 and exp = -1.
  const double m = std::frexp(std::fabs(v), &exp);  // m in [0.5, 1)
  // Doubling m to the range [1, 2) costs one from the exponent, hence the -1. 1.0 gets 129 (0x81)
  // and 1/3 gets 127 (0x7F).
  b[0] = char(exp - 1 + 129);
  // The leading 1 is implied and not stored; the rest fills 39 bits. For 2.5, m is 0.625, so 0.25
  // is left, which is 2^37.
  quint64 f = quint64(std::llround((m * 2 - 1) * double(quint64(1) << 39)));
  // The sign sits above the fraction, in the top bit of the last byte: -2.5 becomes 82 00 00 00 00
  // A0.
  if (v < 0) f |= quint64(1) << 39;
  for (int i = 1; i <= 5; ++i, f >>= 8) b[i] = char(f & 0xFF);
  return b;
}

// ---- Writer ---------------------------------------------------------------------

TEST(StreamWriter, ByteExactFields) {
  struct Case {
    const char* what;
    std::function<void(TSWriter&)> write;
    QByteArray expected;
  };
  // A string starts with a four-byte count of bytes, not characters: "AB" counts 4, and so does
  // the single surrogate pair. An STM_ID has a two-byte count and one byte per character, where
  // U+0142 keeps just its low byte 42.
  const Case cases[] = {
      {"empty string", [](TSWriter& w) { w.WriteString(u""); }, Hex("00000000")},
      {"string AB", [](TSWriter& w) { w.WriteString(u"AB"); }, Hex("0400000041004200")},
      {"memo is a string", [](TSWriter& w) { w.WriteMemo(u"\u00e4"); }, Hex("02000000e400")},
      {"surrogate pair", [](TSWriter& w) { w.WriteString(QString::fromUcs4(U"\U0001F600")); },
       Hex("040000003dd800de")},
      {"empty STM_ID", [](TSWriter& w) { w.WriteSTM_ID(QString()); }, Hex("0000")},
      {"STM_ID low bytes", [](TSWriter& w) { w.WriteSTM_ID(QStringLiteral("A\u0142")); },
       Hex("02004142")},
      {"byte", [](TSWriter& w) { w.WriteByte(0xAB); }, Hex("ab")},
      {"int16", [](TSWriter& w) { w.WriteInt16(-2); }, Hex("feff")},
      {"word", [](TSWriter& w) { w.WriteWord(0x1234); }, Hex("3412")},
      {"int32", [](TSWriter& w) { w.WriteInt32(-1); }, Hex("ffffffff")},
      {"uint32", [](TSWriter& w) { w.WriteUInt32(0x01020304); }, Hex("04030201")},
      {"uint64", [](TSWriter& w) { w.WriteUInt64(0x0102030405060708ULL); },
       Hex("0807060504030201")},
      {"double", [](TSWriter& w) { w.WriteDouble(1.0); }, Hex("000000000000f03f")},
  };
  for (const Case& c : cases) {
    // A new stream per row, so that one row's bytes and position cannot affect the next.
    TVardokStream s;
    TSWriter w(s);
    c.write(w);
    EXPECT_EQ(s.Data().toHex(), c.expected.toHex()) << c.what;
  }
}

// The numbers are chosen to change when read with the wrong sign: the byte 200 would become -56
// and the word 60000 would become -5536. Fields carry no type marks, so the reads must follow the
// order of the writes.
TEST(StreamWriter, TypedValuesRoundTrip) {
  TVardokStream s;
  TSWriter w(s);
  const QString text = QStringLiteral("Gr\u00fc\u00dfe \u0416 \u20ac");
  w.WriteByte(200);
  w.WriteShortInt(-100);
  w.WriteInt16(-30000);
  w.WriteWord(60000);
  w.WriteInt32(-2000000000);
  w.WriteUInt32(4000000000u);
  w.WriteInt64(-5);
  w.WriteUInt64(~0ULL);
  w.WriteSingle(1.5f);
  w.WriteDouble(-0.1);
  w.WriteString(text);
  w.WriteMemo(QString());

  s.SetPosition(0);
  TSReader r(s);
  EXPECT_EQ(r.ReadByte(), 200);
  EXPECT_EQ(r.ReadShortInt(), -100);
  EXPECT_EQ(r.ReadInt16(), -30000);
  EXPECT_EQ(r.ReadWord(), 60000);
  EXPECT_EQ(r.ReadInt32(), -2000000000);
  EXPECT_EQ(r.ReadUInt32(), 4000000000u);
  EXPECT_EQ(r.ReadInt64(), -5);
  EXPECT_EQ(r.ReadUInt64(), ~0ULL);
  EXPECT_EQ(r.ReadSingle(), 1.5f);
  EXPECT_EQ(r.ReadDouble(), -0.1);
  EXPECT_EQ(r.ReadString(), text);
  EXPECT_EQ(r.ReadMemo(), QString());
  // Nothing left over means that the readers together consumed exactly what was written.
  EXPECT_EQ(r.Remaining(), 0);
}

// ---- The memory stream ------------------------------------------------------------

TEST(VardokStream, PositionSizeAndGaps) {
  TVardokStream s;
  // Moving past the end is allowed and does not change the size; the write that follows does.
  s.SetPosition(3);
  s.Write("ab", 2);
  EXPECT_EQ(s.Data(), QByteArray("\0\0\0ab", 5)) << "a gap before the position is zero-filled";
  // Four bytes from position 1 end at 5, the present size, so the stream is overwritten and does
  // not grow.
  s.SetPosition(1);
  s.Write("XYZW", 4);
  EXPECT_EQ(s.Data(), QByteArray("\0XYZW", 5));
  EXPECT_EQ(s.Position(), 5);

  char buf[8];
  s.SetPosition(3);
  // A raw read gives what is there and reports the count, 0 at the end. It is the typed reads of
  // TSReader that raise.
  EXPECT_EQ(s.Read(buf, 8), 2);
  EXPECT_EQ(s.Read(buf, 8), 0);
  s.SetPosition(100);
  // Behind the end the remainder is 0, not negative.
  EXPECT_EQ(s.Remaining(), 0);
  EXPECT_EQ(s.Read(buf, 1), 0);

  // Shrinking pulls the position back from 100 to the new end.
  s.SetSize(2);
  EXPECT_EQ(s.Position(), 2);
  s.SetSize(4);
  EXPECT_EQ(s.Data(), QByteArray("\0X\0\0", 4));
  s.Clear();
  EXPECT_EQ(s.Size(), 0);
  EXPECT_EQ(s.Position(), 0);
}

TEST(VardokStream, BytesBeyondTheSizeNeverShowThrough) {
  // Shrinking keeps the bytes' room: growing again must give zeros, not the old bytes.
  struct Case {
    const char* what;
    std::function<void(TVardokStream&)> change;
    QByteArray expected;
  };
  // In the second row the bytes 2 to 4 held "cde" before the shrink and lie in the gap of the new
  // write. The last row relies on SetSize(0) moving the position to 0.
  const Case cases[] = {
      {"extended by SetSize", [](TVardokStream& s) { s.SetSize(3); s.SetSize(6); },
       QByteArray("abc\0\0\0", 6)},
      {"gap of a write past the end", [](TVardokStream& s) { s.SetSize(2); s.SetPosition(5); s.Write("Z", 1); },
       QByteArray("ab\0\0\0Z", 6)},
      {"overwrite within the size", [](TVardokStream& s) { s.SetSize(4); s.SetPosition(1); s.Write("XY", 2); },
       QByteArray("aXYd", 4)},
      {"emptied and written", [](TVardokStream& s) { s.SetSize(0); s.Write("Q", 1); }, QByteArray("Q")},
  };
  for (const Case& c : cases) {
    TVardokStream s;
    s.Write("abcdefghij", 10);
    c.change(s);
    EXPECT_EQ(s.Data(), c.expected) << c.what;
    EXPECT_EQ(s.Size(), c.expected.size()) << c.what;
  }

  // A copy of the content stays as it was when the stream goes on.
  TVardokStream s;
  // Many small writes make the buffer grow repeatedly.
  for (int i = 0; i < 1000; ++i) s.Write("0123456789", 10);
  const QByteArray copy = s.Data();
  s.SetPosition(0);
  // Writes in place right after the content was handed out; the stream must not change bytes that
  // the copy still shares.
  s.Write("X", 1);
  s.SetPosition(s.Size());
  s.Write("tail", 4);
  EXPECT_EQ(copy.size(), 10000);
  EXPECT_EQ(copy.left(2), QByteArray("01"));
  EXPECT_EQ(s.Size(), 10004);
  EXPECT_EQ(s.Data().left(2), QByteArray("X1"));
  EXPECT_TRUE(s.Data().endsWith("9tail"));
  // A copied stream also takes over the position. It stands at the end, so "more" is appended and
  // gives 10008 bytes; from position 0 it would overwrite and the size would stay 10004.
  TVardokStream copied(s);
  copied.Write("more", 4);
  EXPECT_EQ(s.Size(), 10004);
  EXPECT_EQ(copied.Data().size(), 10008);
}

// These calls treat the whole stream as one text and store no length.
TEST(VardokStream, SingleAnsiAndUtf8Strings) {
  TVardokStream s;
  const QString text = QStringLiteral("Gr\u00fc\u00dfe \u20ac 100");
  s.WriteSingleAnsiString(text);
  // The literal is split because the "e" would otherwise be taken as a further hex digit of the
  // escape.
  EXPECT_EQ(s.Data(), QByteArray("Gr\xfc\xdf" "e \x80 100"));
  s.SetPosition(0);
  EXPECT_EQ(s.ReadSingleAnsiString(), text);

  TVardokStream unmappable;
  // A character the code page lacks becomes "?" here and is lost, unlike in the marked form tested
  // next.
  unmappable.WriteSingleAnsiString(u"a\u0416b");
  EXPECT_EQ(unmappable.Data(), QByteArray("a?b"));

  TVardokStream utf8(QByteArray("\xc3\xa4x"));
  EXPECT_EQ(utf8.ReadSingleUTF8String(), QStringLiteral("\u00e4x"));
}

// Whole stored texts: the code page's bytes while it holds every character (what
// earlier programs wrote and read), else UTF-8 behind its mark; both read back.
TEST(VardokStream, StoredTextsAreTheCodePageOrMarkedUTF8) {
  struct TCase {
    QString Text;
    QByteArray Stored;
  };
  // The last row matters because "?" is also what a failed conversion puts in: a real question
  // mark must not be taken for a lost character. The empty text gets no mark either.
  const TCase cases[] = {
      {QString(), QByteArray()},
      {QStringLiteral("1.5\t12\r\n"), QByteArray("1.5\t12\r\n")},
      {QStringLiteral("Wert \u00fc \u20ac"), QByteArray("Wert \xfc \x80")},
      {QStringLiteral("Wert \u00fc \U0001F4A7"), QByteArray("\xef\xbb\xbfWert \xc3\xbc \xf0\x9f\x92\xa7")},
      {QStringLiteral("a\u0416b"), QByteArray("\xef\xbb\xbf" "a\xd0\x96" "b")},
      // Decomposed letters are kept as they were given, not composed into the code page's.
      {QStringLiteral("e\u0301"), QByteArray("\xef\xbb\xbf" "e\xcc\x81")},
      {QStringLiteral("?"), QByteArray("?")},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Text.toStdString());
    EXPECT_EQ(EncodeAnsiOrUTF8String(c.Text), c.Stored);
    EXPECT_EQ(DecodeAnsiOrUTF8String(c.Stored), c.Text);
  }
  // A blob of an earlier program, in the code page, reads as it always did.
  EXPECT_EQ(DecodeAnsiOrUTF8String(QByteArray("0.5\tGr\xfc\xdf" "e ?\r\n")), QStringLiteral("0.5\tGr\u00fc\u00dfe ?\r\n"));
}

TEST(VardokStream, ClipboardTransfer) {
  const quint32 formatA = 0xC001, formatB = 0xC002;
  TVardokStream source(QByteArray("object bytes"));
  // With true the call handles the clipboard on its own. The calls with false below run between an
  // Open and a Close of the caller.
  source.CopyToClipboardFormat(formatA, true);

  TVardokStream target(QByteArray("old"));
  target.PasteFromClipboardFormat(formatA);
  // Pasting replaces the old content as a whole and does not insert into it.
  EXPECT_EQ(target.Data(), QByteArray("object bytes"));

  TVardokStream untouched(QByteArray("keep"));
  untouched.PasteFromClipboardFormat(formatB);
  EXPECT_EQ(untouched.Data(), QByteArray("keep")) << "a format the clipboard lacks changes nothing";

  // A caller holding the clipboard open puts several formats on it; the first
  // format emptied what was there before.
  TVardokClipboard& clipboard = VardokClipboard();
  ASSERT_TRUE(clipboard.Open());
  TVardokStream(QByteArray("one")).CopyToClipboardFormat(formatB, false);
  TVardokStream(QByteArray("two")).CopyToClipboardFormat(formatB + 1, false);
  clipboard.Close();
  // No call cleared this format: the first copy after Open did. The second copy must not, or
  // formatB would be missing as well.
  EXPECT_FALSE(clipboard.HasFormat(formatA));
  EXPECT_EQ(clipboard.GetData(formatB), QByteArray("one"));
  EXPECT_EQ(clipboard.GetData(formatB + 1), QByteArray("two"));
}

// ---- Reader -------------------------------------------------------------------------

TEST(StreamReader, DamagedStreamsRaiseReadError) {
  struct Case {
    const char* what;
    QByteArray bytes;
    std::function<void(TSReader&)> read;
  };
  // Counts from the stream must be checked before memory is taken or the position is advanced. FF
  // FF FF 7F is 2147483647, to which nothing can be added in 32 bits, while FE FF FF FF is -2 and
  // 00 00 00 80 the lowest negative number. The string list of one text holds its "A" completely
  // but lacks the closing byte that sorted lists carry.
  const Case cases[] = {
      {"int32 of 3 bytes", Hex("010203"), [](TSReader& r) { r.ReadInt32(); }},
      {"double of 7 bytes", Hex("01020304050607"), [](TSReader& r) { r.ReadDouble(); }},
      {"string byte count beyond the data", Hex("ffffff7f41004200"),
       [](TSReader& r) { r.ReadString(); }},
      {"negative string byte count", Hex("feffffff41004200"), [](TSReader& r) { r.ReadString(); }},
      {"string ends inside the count", Hex("0400"), [](TSReader& r) { r.ReadString(); }},
      {"memo byte count beyond the data", Hex("00000080"), [](TSReader& r) { r.ReadMemo(); }},
      {"ansi string beyond the data", Hex("ffff414243"), [](TSReader& r) { r.ReadAnsiString(); }},
      {"ansi memo beyond the data", Hex("ffffff7f41"), [](TSReader& r) { r.ReadAnsiMemo(); }},
      {"negative ansi memo", Hex("ffffffff41"), [](TSReader& r) { r.ReadAnsiMemo(); }},
      {"8-bit string beyond the data", Hex("050041"),
       [](TSReader& r) {
         // The read raises while the scope is alive, so the mode is restored by stack unwinding,
         // which the last line of the test confirms.
         TStreamStringFormatScope mode(0);
         r.ReadString();
       }},
      {"8-bit memo beyond the data", Hex("ffffff7f41"),
       [](TSReader& r) {
         TStreamStringFormatScope mode(0);
         r.ReadMemo();
       }},
      {"string list with a huge count", Hex("4500ffffff7f0000000000000000"),
       [](TSReader& r) { r.ReadStrColl(); }},
      {"unsorted list with a huge count", Hex("4600ffffff7f00000000"),
       [](TSReader& r) { r.ReadUSStrColl(); }},
      {"string list without its last byte", Hex("450001000000020000004100"),
       [](TSReader& r) { r.ReadStrColl(); }},
      {"fixed 16 of 10 bytes", Hex("05414243444546474849"), [](TSReader& r) { r.ReadString16(); }},
      {"descriptor of 8 bytes", Hex("4142434445464748"), [](TSReader& r) { r.ReadDescriptor(); }},
      {"short descriptor of 3 bytes", Hex("414243"),
       [](TSReader& r) { r.ReadShortDescriptor(); }},
      {"real of 5 bytes", Hex("8100000000"), [](TSReader& r) { r.ReadReal(); }},
      {"rectangle of 7 bytes", Hex("01000200030004"), [](TSReader& r) { r.Rect16Read(); }},
      {"raw bytes beyond the data", Hex("0102"), [](TSReader& r) { r.ReadBytes(3); }},
      {"negative raw count", Hex("0102"), [](TSReader& r) { r.ReadBytes(-1); }},
      {"skip beyond the data", Hex("0102"), [](TSReader& r) { r.Skip(3); }},
  };
  for (const Case& c : cases) {
    TVardokStream s(c.bytes);
    TSReader r(s);
    const EVardokError e = Raised([&] { c.read(r); });
    EXPECT_EQ(e.Message(), QString::fromLatin1(StreamReadErrorText)) << c.what;
  }
  EXPECT_EQ(StreamStringFormat(), 3) << "the scopes restored the text mode after the failures";
}

// Three bytes hold one whole unit, "A", and half of another. The half is dropped from the text,
// yet the position moves by all three; otherwise the next read would give "B" and not "!".
TEST(StreamReader, OddByteCountKeepsWholeCodeUnits) {
  TVardokStream s(Hex("03000000410042") + "!");
  TSReader r(s);
  EXPECT_EQ(r.ReadString(), QStringLiteral("A"));
  EXPECT_EQ(r.ReadAnsiChar(), QChar(u'!')) << "the odd byte is consumed";
}

// A text read into a string that already holds one: the same text as a new read
// gives, whatever the string held, and never written into room another string shares.
TEST(StreamReader, ReadStringIntoAStringThatHeldText) {
  const QString longText = QStringLiteral("a text of some length, longer than the stored ones");
  struct Case {
    const char* what;
    QString before;
    bool shared;  // another string holds the former text
    QString stored;
    bool sameRoom;  // the text is decoded into the string's own room
  };
  const QString fitting = QStringLiteral("ABCDEFGH");
  // Room is reused when the string alone owns it and the new text fits, as with 5 characters in
  // room for 8. It is given up when another string shares it, when it is too small, and also when
  // it is far too large: 50 characters are not kept for 2.
  const Case cases[] = {
      {"null string", QString(), false, QStringLiteral("abc"), false},
      {"own room that fits", fitting, false, QStringLiteral("xyz12"), true},
      {"shared room that fits", fitting, true, QStringLiteral("xyz12"), false},
      {"own room of the same length", QStringLiteral("ABCDE"), false, QStringLiteral("xyz12"), true},
      {"shared room of the same length", QStringLiteral("ABCDE"), true, QStringLiteral("xyz12"), false},
      {"own room too small", QStringLiteral("ab"), false, QStringLiteral("a longer text"), false},
      {"own room far too large", longText, false, QStringLiteral("ab"), false},
      {"empty text over a text", fitting, false, QString(), false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TVardokStream w;
    TSWriter(w).WriteString(c.stored);
    QString dest = c.before;
    // The string shares its data with the table row until this call, so without it no row would
    // count as own room.
    dest.detach();  // its own room, as large as its text
    // A second holder makes the data shared, which forbids decoding in place.
    const QString held = c.shared ? dest : QString();
    // constData does not detach; data() would give a shared string new room and spoil the
    // comparison.
    const QChar* room = dest.constData();
    TVardokStream s(w.Data());
    // Starts filled to show that a UTF-16 text, which has no 8-bit form, clears the raw bytes and
    // does not leave old ones behind.
    QByteArray raw("old");
    TSReader(s).ReadStringInto(dest, &raw);
    TVardokStream again(w.Data());
    const QString fresh = TSReader(again).ReadString();
    EXPECT_EQ(dest, c.stored);
    // Equality does not tell null from empty, so this is checked separately; the row with the
    // empty text depends on it.
    EXPECT_EQ(dest.isNull(), fresh.isNull()) << "as a new read makes it";
    EXPECT_EQ(dest.constData() == room, c.sameRoom);
    EXPECT_TRUE(raw.isEmpty());
    if (c.shared) {
      EXPECT_EQ(held, c.before);
    }
  }

  // The 8-bit forms give the raw bytes too, and a damaged count leaves the string.
  TVardokStream ansi(Hex("0300") + "Abc");
  TStreamStringFormatScope mode(0);
  QString dest = QStringLiteral("former");
  QByteArray raw;
  TSReader(ansi).ReadStringInto(dest, &raw);
  EXPECT_EQ(dest, QStringLiteral("Abc"));
  EXPECT_EQ(raw, QByteArray("Abc"));
  // Nested scopes: the inner one applies until the end of the test, then both are undone in
  // reverse order, back to the mode before the test.
  TStreamStringFormatScope unicode(3);
  TVardokStream damaged(Hex("ffffff7f41004200"));
  EXPECT_EQ(Raised([&] { TSReader(damaged).ReadStringInto(dest); }).Message(),
            QString::fromLatin1(StreamReadErrorText));
  // The count is rejected before the string is touched, so the caller still has the former text
  // after the error.
  EXPECT_EQ(dest, QStringLiteral("Abc"));
}

TEST(StreamReader, FixedFieldsAndDescriptors) {
  struct Case {
    const char* what;
    QByteArray bytes;
    std::function<QString(TSReader&)> read;
    QString expected;
    qint64 consumed;
  };
  // 42 letters are enough to fill the widest field, which takes 1 + 40 bytes.
  const QByteArray letters = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnop";
  // A fixed string takes its full width whatever its length byte says: 5 characters of a
  // 16-character field still use 17 bytes, and a length of 200 is cut to 16. Descriptors have no
  // length byte; they take 9 or 4 bytes and end at the first zero, so the "XYZWV" behind it is
  // passed over but not returned.
  const Case cases[] = {
      {"string16 of length 5", char(5) + letters, [](TSReader& r) { return r.ReadString16(); },
       "ABCDE", 17},
      {"string16 length capped", char(200) + letters, [](TSReader& r) { return r.ReadString16(); },
       "ABCDEFGHIJKLMNOP", 17},
      {"string6", char(6) + letters, [](TSReader& r) { return r.ReadString6(); }, "ABCDEF", 7},
      {"string20", char(2) + letters, [](TSReader& r) { return r.ReadString20(); }, "AB", 21},
      {"string40 empty", char(0) + letters, [](TSReader& r) { return r.ReadString40(); }, "", 41},
      {"string16 ANSI", QByteArray("\x02\xe4\x80") + letters,
       [](TSReader& r) { return r.ReadString16(); }, QStringLiteral("\u00e4\u20ac"), 17},
      {"descriptor to zero", QByteArray("ABC\0XYZWV", 9) + letters,
       [](TSReader& r) { return r.ReadDescriptor(); }, "ABC", 9},
      {"descriptor full", letters, [](TSReader& r) { return r.ReadDescriptor(); }, "ABCDEFGHI", 9},
      {"short descriptor", QByteArray("B1\0\0", 4) + letters,
       [](TSReader& r) { return r.ReadShortDescriptor(); }, "B1", 4},
      {"ansi char", QByteArray("\xe4"), [](TSReader& r) { return QString(r.ReadAnsiChar()); },
       QStringLiteral("\u00e4"), 1},
  };
  for (const Case& c : cases) {
    TVardokStream s(c.bytes);
    TSReader r(s);
    EXPECT_EQ(c.read(r), c.expected) << c.what;
    EXPECT_EQ(s.Position(), c.consumed) << c.what;
  }
}

TEST(StreamReader, EightBitTextModes) {
  const QByteArray cyrillic = "\xcf\xf0\xe8\xe2\xe5\xf2";  // "Привет" in code page 1251
  const QString russian = QStringLiteral("\u041f\u0440\u0438\u0432\u0435\u0442");
  struct Case {
    quint8 mode;
    QByteArray text;
    QString expected;
  };
  // Mode 0 decodes with the ANSI code page and mode 1 as Cyrillic. Mode 2 decides per text: the
  // "(RDC)" mark or a run of high bytes selects Cyrillic, while the single DF in the last row
  // keeps the ANSI reading.
  const Case cases[] = {
      {0, "Abc", "Abc"},
      {0, cyrillic, QStringLiteral("\u00cf\u00f0\u00e8\u00e2\u00e5\u00f2")},
      {1, cyrillic, russian},
      {1, "\xe4", QStringLiteral("\u0434")},
      {2, cyrillic, russian},
      {2, "(RDC)\xcf", QStringLiteral("(RDC)\u041f")},
      {2, "Stra\xdf" "e", QStringLiteral("Stra\u00dfe")},
  };
  for (const Case& c : cases) {
    QByteArray bytes;
    // The high byte of the count is fixed at 0, so the texts in the table must stay below 256
    // bytes.
    bytes.append(char(c.text.size())).append('\0').append(c.text);
    TVardokStream s(bytes);
    TSReader r(s);
    // Set after the reader was created: the mode counts at the moment of the read.
    TStreamStringFormatScope mode(c.mode);
    QByteArray raw;
    EXPECT_EQ(r.ReadString(&raw), c.expected) << int(c.mode) << " " << c.text.toHex().constData();
    // The raw bytes are the stored ones in all three modes, so a wrong guess can be repaired
    // later.
    EXPECT_EQ(raw, c.text);
    EXPECT_EQ(r.Remaining(), 0);
  }

  // Mode 0 follows the system ANSI code page setting.
  {
    const quint32 previous = GetAnsiCodePage();
    SetAnsiCodePage(1251);
    TVardokStream s(Hex("0600") + cyrillic);
    TStreamStringFormatScope mode(0);
    const QString text = TSReader(s).ReadString();
    // Put back before the comparison, because the setting reaches beyond this stream.
    SetAnsiCodePage(previous);
    EXPECT_EQ(text, russian);
  }

  // Memos of the 8-bit forms carry a 4-byte length.
  TVardokStream memo(Hex("03000000") + "xyz");
  TSReader r(memo);
  TStreamStringFormatScope mode(0);
  EXPECT_EQ(r.ReadMemo(), QStringLiteral("xyz"));
}

TEST(StreamReader, CyrillicTest) {
  struct Case {
    QByteArray text;
    bool cyrillic;
  };
  // Two bytes from C0 upwards make a text Cyrillic and one does not. BF lies just below the limit,
  // so even three of them do not count.
  const Case cases[] = {
      {"", false},           {"(RDC)abc", true},     {"\xc0\xc1" "a", true},
      {"\xc0" "a", false},   {"\xbf\xbf\xbf", false}, {"plain", false},
  };
  for (const Case& c : cases)
    EXPECT_EQ(TSReader::IsCyrillicAnsiString(c.text), c.cyrillic) << c.text.toHex().constData();
}

// The 8-bit texts read as the code page says, in the system's code page and in the
// Cyrillic one, whether they hold only ASCII bytes or a byte above it anywhere (texts
// are checked eight bytes at a time); an empty text stays the null text.
TEST(StreamReader, AnsiTextsReadInTheirCodePage) {
  // Holds all 128 ASCII values. The zero is in the middle of the text, where it must not end the
  // decoding.
  QByteArray ascii;
  for (int b = 1; b < 0x80; ++b) ascii.append(char(b));
  ascii.append('\0');
  ascii.append("12.25\t1.370\r\n");
  QList<QByteArray> texts{ascii, "a", "0.01\t1.000\r\n0.02\t1.370"};
  // The positions lie on both sides of the eight-byte blocks. In a text of 41 bytes, 40 is the
  // single byte left after five full blocks, which a block-wise check could miss.
  for (qsizetype at : {0, 1, 7, 8, 9, 15, 16, 40})
    for (char high : {'\xe4', '\x80', '\xff'}) {
      QByteArray t = ascii.left(41);
      t[at] = high;
      texts.append(t);
    }
  const quint32 before = GetAnsiCodePage();
  for (quint32 cp : {1252u, 1250u, 65001u, 28591u, 20127u}) {
    SetAnsiCodePage(cp);
    for (const QByteArray& t : texts) {
      // The general conversion serves as the reference, so bytes that a code page does not define
      // are covered without listing their results.
      EXPECT_EQ(DecodeAnsiString(t), StrFromCodePage(t, cp)) << cp << " " << t.toHex().constData();
      // The Cyrillic form must not follow the system setting, whichever code page is set in this
      // loop.
      EXPECT_EQ(DecodeCyrillicString(t), StrFromCodePage(t, 1251)) << t.toHex().constData();
    }
  }
  SetAnsiCodePage(1252);
  EXPECT_EQ(DecodeAnsiString("\xe4" "bc"), QString::fromUtf8("\xc3\xa4" "bc"));
  EXPECT_EQ(DecodeCyrillicString("\xe4" "bc"), QString::fromUtf8("\xd0\xb4" "bc"));
  EXPECT_EQ(DecodeAnsiString("plain"), QStringLiteral("plain"));
  // A null and an empty byte array both give the null text, not merely an empty one.
  EXPECT_TRUE(DecodeAnsiString(QByteArray()).isNull());
  EXPECT_TRUE(DecodeAnsiString(QByteArray("")).isNull());
  SetAnsiCodePage(before);
}

TEST(StreamReader, TextModeIsPerThreadAndRestoredOnFailure) {
  EXPECT_EQ(StreamStringFormat(), 3);
  // The stream is empty, so the read raises inside the scope and the destructor has to restore the
  // mode.
  EXPECT_THROW(
      {
        TStreamStringFormatScope mode(0);
        TVardokStream s;
        TSReader(s).ReadString();
      },
      EVardokError);
  EXPECT_EQ(StreamStringFormat(), 3);

  // Two loads at once: one thread reads 8-bit texts, the other UTF-16 texts.
  const QByteArray ansi = Hex("0300") + "abc";
  const QByteArray unicode = Hex("06000000610062006300");
  // Atomic, since both threads count into it.
  std::atomic<int> failures{0};
  auto loop = [&](quint8 mode, const QByteArray& bytes) {
    // Created inside the thread, because the mode belongs to the thread that sets it. If the mode
    // were shared, the bytes 03 00 61 62 would sometimes be read as a four-byte count of
    // 0x62610003 and the read would fail.
    TStreamStringFormatScope scope(mode);
    // Many rounds, so that the two threads really overlap.
    for (int i = 0; i < 20000; ++i) {
      TVardokStream s(bytes);
      try {
        if (TSReader(s).ReadString() != QLatin1String("abc")) ++failures;
      } catch (const EVardokError&) {
        // Caught here, because an exception that leaves a thread function ends the program.
        ++failures;
      }
    }
  };
  std::thread a(loop, quint8(0), ansi);
  std::thread b(loop, quint8(3), unicode);
  a.join();
  b.join();
  EXPECT_EQ(failures.load(), 0);
}

TEST(StreamReader, StringLists) {
  // marker 69, count 3: "b", "a", "b", then one ignored byte.
  TVardokStream sorted(Hex("4500") + Hex("03000000") + Hex("0200000062000200000061000200000062"
                                                           "00") +
                       Hex("01"));
  TSReader r1(sorted);
  // The sorted list orders the texts and drops duplicates, so "b", "a", "b" becomes two entries.
  EXPECT_EQ(r1.ReadStrColl(), (QStringList{"a", "b"}));
  // The closing byte has to be consumed although its value is ignored, or the next read would
  // start one byte early.
  EXPECT_EQ(r1.Remaining(), 0);

  TVardokStream unsorted(Hex("4600") + Hex("03000000") +
                         Hex("020000006200020000006100020000006200"));
  TSReader r2(unsorted);
  // The unsorted form keeps order and duplicates and has no closing byte.
  EXPECT_EQ(r2.ReadUSStrColl(), (QStringList{"b", "a", "b"}));

  TVardokStream empty(Hex("4600ffffffff"));
  EXPECT_TRUE(TSReader(empty).ReadUSStrColl().isEmpty()) << "a negative count reads no texts";

  struct Case {
    QByteArray bytes;
    bool sortedList;
    const char* marker;
  };
  // Each reader gets the other one's marker: 0x46 is 70 and 0x45 is 69. The message must name the
  // marker that was found.
  const Case wrong[] = {{Hex("460000000000"), true, "70"}, {Hex("450000000000"), false, "69"}};
  for (const Case& c : wrong) {
    TVardokStream s(c.bytes);
    TSReader r(s);
    const EVardokError e = Raised([&] { c.sortedList ? r.ReadStrColl() : r.ReadUSStrColl(); });
    EXPECT_EQ(e.VDError(), 3208);
    EXPECT_TRUE(e.Message().contains(QLatin1String(c.marker))) << e.Message().toStdString();
  }
}

TEST(StreamReader, PointsAndRectangles) {
  // The four numbers of a rectangle are its edges, not a position with a size. They are taken as
  // stored, even with the bottom (-10) above the top (1).
  TVardokStream s(Hex("feff0200") + Hex("ffff01000a00f6ff") +
                  Hex("fffffffe020000000300000004000000") + Hex("0080"));
  TSReader r(s);
  EXPECT_EQ(r.Point16Read(), QPoint(-2, 2));
  const QRect r16 = r.Rect16Read();
  EXPECT_EQ(r16.left(), -1);
  EXPECT_EQ(r16.top(), 1);
  EXPECT_EQ(r16.right(), 10);
  EXPECT_EQ(r16.bottom(), -10);
  const QRect r32 = r.Rect32Read();
  // Low byte first, FF FF FF FE is 0xFEFFFFFF, which is negative as a signed number.
  EXPECT_EQ(r32.left(), -16777217);
  EXPECT_EQ(r32.top(), 2);
  EXPECT_EQ(r32.right(), 3);
  EXPECT_EQ(r32.bottom(), 4);
  // The 16-bit value 0x8000 keeps its sign when widened; as unsigned it would be 32768.
  EXPECT_EQ(r.IntB16To32Read(), -32768);
}

TEST(StreamReader, Real48) {
  struct Case {
    QByteArray bytes;
    double expected;
  };
  // The results are rounded to 8 decimals and 11 significant digits. 1/3 stops after 8 decimals,
  // 0.6e-8 rises to 1e-8 and 0.67e-9 drops to 0, while 12345.678901234 is cut by the 11 digits and
  // 1e12/3 even loses its last digit before the point.
  const Case cases[] = {
      {Real48(1.0 / 3.0), 0.33333333},
      {Real48(1.0), 1.0},
      {Real48(-2.5), -2.5},
      {Real48(0.0), 0.0},
      {Hex("00ffffffffff"), 0.0},  // exponent 0 is zero whatever the fraction
      {Real48(123456.789), 123456.789},
      {Real48(-1.0 / 3.0), -0.33333333},
      {Real48(2.0 / 3.0 * 1e-9), 0.0},
      {Real48(0.6e-8), 1e-8},
      {Real48(1e12 / 3.0), 333333333330.0},
      {Real48(12345.678901234), 12345.678901},
  };
  for (const Case& c : cases) {
    TVardokStream s(c.bytes);
    TSReader r(s);
    EXPECT_EQ(r.ReadReal(), c.expected) << c.bytes.toHex().constData();
    EXPECT_EQ(s.Position(), 6);
  }
  // 1/3 exactly as the 48-bit real encodes it: exponent 127, fraction 0x2AAAAAAAAB.
  TVardokStream third(Hex("7fabaaaaaa2a"));
  // These bytes are written by hand, so an error in the Real48 helper cannot hide one in the
  // reader.
  EXPECT_EQ(TSReader(third).ReadReal(), 0.33333333);
}

// ---- Record-by-record objects ----------------------------------------------------------

class TTestSObject : public TSObject {
 public:
  // The value 7 makes the object read another one from the same reader, so a test can nest objects
  // through its bytes alone.
  void Load(TSReader& reader) override {
    Value = reader.ReadInt32();
    if (Value == 7) Child = reader.Get();
  }
  qint32 Value = 0;
  std::unique_ptr<TSObject> Child;
};

// Knows the single id 3000, which is B8 0B in the stream. Any other raises 3208 with the id in its
// message, before an object exists.
std::unique_ptr<TSObject> CreateTestSObject(quint16 id) {
  if (id != 3000) throw EVardokError::CreateResFmt(3208, {QString::number(id)});
  return std::make_unique<TTestSObject>();
}

// The creation function is shared by all streams, so the fixture saves the former one and restores
// it after the case.
class StreamLegacyGet : public ::testing::Test {
 protected:
  void SetUp() override {
    FPrevious = GetSObjectCreateFunc();
    SetSObjectCreateFunc(&CreateTestSObject);
  }
  void TearDown() override { SetSObjectCreateFunc(FPrevious); }
  TSObjectCreateFunc FPrevious = nullptr;
};

TEST_F(StreamLegacyGet, ReadsObjectsAndWrapsFailures) {
  TVardokStream none(Hex("0000ff"));
  // The id 0 stands for "no object": null without an error, and just the two id bytes are
  // consumed.
  EXPECT_EQ(none.Get(), nullptr);
  EXPECT_EQ(none.Position(), 2);

  TVardokStream one(Hex("b80b2a000000") + "tail");
  auto object = one.Get();
  ASSERT_NE(object, nullptr);
  // The cast is unchecked but holds, as the creation function makes no other type.
  EXPECT_EQ(static_cast<TTestSObject*>(object.get())->Value, 42);
  // Two id bytes and four value bytes; what follows the object is left for the caller.
  EXPECT_EQ(one.Position(), 6);

  TVardokStream unknown(Hex("0f27"));
  EXPECT_EQ(Raised([&] { unknown.Get(); }).VDError(), 3208);
  // 0F 27 is 9999. A new stream is used because the first attempt has already read from the other
  // one.
  EXPECT_TRUE(Raised([&] { TVardokStream(Hex("0f27")).Get(); }).Message().contains("9999"));

  // The object's Load fails: the object is freed and the error wrapped with 1631.
  TVardokStream truncated(Hex("b80b2a00"));
  const EVardokError cut = Raised([&] { truncated.Get(); });
  EXPECT_EQ(cut.Errors().size(), 2);
  // The original cause comes first in the list, and the wrapping adds behind it.
  EXPECT_EQ(cut.Errors().first(), QString::fromLatin1(StreamReadErrorText));

  // An unknown class inside an object: 3208 wrapped as a bad block at its own
  // level and again by the enclosing read.
  TVardokStream nested(Hex("b80b07000000") + Hex("0f27"));
  const EVardokError inner = Raised([&] { nested.Get(); });
  // The number stays that of the innermost cause, however many levels wrap it.
  EXPECT_EQ(inner.VDError(), 3208);
  EXPECT_EQ(inner.Errors().size(), 3);
}

TEST(StreamLegacyGetWithoutClasses, UnknownIdRaises3208) {
  const TSObjectCreateFunc previous = GetSObjectCreateFunc();
  // Without a creation function even the id 3000, known in the tests above, must end in the error
  // for unknown classes and not in a call through a null pointer.
  SetSObjectCreateFunc(nullptr);
  TVardokStream s(Hex("b80b00000000"));
  const EVardokError e = Raised([&] { s.Get(); });
  // Restored before the checks, since this test has no fixture that would do it.
  SetSObjectCreateFunc(previous);
  EXPECT_EQ(e.VDError(), 3208);
  EXPECT_TRUE(e.Message().contains("3000"));
}

}  // namespace
