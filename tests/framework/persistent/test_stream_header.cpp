/*
 * Checks the header in front of a stored object: a two-byte old id, a two-byte identifier length,
 * the identifier, then one byte each for the major and minor version. TSWriter writes it,
 * CheckStream compares it and raises, HasCorrectHeader answers with a Boolean, and TSReader skips
 * it. CheckStream goes back to position 0, so a caller still has to skip the header before reading
 * data. The last part covers the list of identifiers and their loaded versions, which are kept per
 * thread and outlive a test.
 */
#include <gtest/gtest.h>

#include <QSet>
#include <thread>

#include "core/messages.h"
#include "framework/persistent/vardok_stream.h"

namespace {

// The two message texts the header checks raise, so the tests see the formatted
// arguments without the full message tables.
class THeaderMessages final : public IVardokMessageTable {
 public:
  // Other numbers give a null text, so an unexpected error shows up with an empty message.
  QString GetResource(qint32 id) const override {
    switch (id) {
      case 1627:
        return QStringLiteral(
            "The file version number is higher than %d.%d and was created with a newer "
            "program version of the Vardok-System.");
      case 1633:
        return QStringLiteral("The object type is not %s.");
      default:
        return QString();
    }
  }
  QString GetResourceLang(qint32 id, TResourceLanguage) const override { return GetResource(id); }
};

// Installs the small message table for one case at a time. TearDown must put the former one back,
// because the installed pointer refers to a member that dies with the fixture.
class StreamHeader : public ::testing::Test {
 protected:
  void SetUp() override {
    FPrevious = InstalledMessageTable();
    SetMessageTable(&FMessages);
  }
  void TearDown() override { SetMessageTable(FPrevious); }

  // Builds the header by hand, independently of the writer under test. Both 16-bit numbers go low
  // byte first: an old id of 1607 (0x0647) becomes 47 06.
  static QByteArray Header(const QByteArray& id, quint8 major, quint8 minor, quint16 oldId = 0) {
    QByteArray b;
    b.append(char(oldId & 0xFF)).append(char(oldId >> 8));
    b.append(char(id.size() & 0xFF)).append(char(id.size() >> 8));
    b.append(id).append(char(major)).append(char(minor));
    return b;
  }

  THeaderMessages FMessages;
  const IVardokMessageTable* FPrevious = nullptr;
};

// Runs f and answers the error it raised (number 0 and no message when none).
template <typename F>
EVardokError Raised(F&& f) {
  try {
    f();
  } catch (const EVardokError& e) {
    return e;
  }
  return EVardokError(0, QString());
}

TEST_F(StreamHeader, ServiceConfigurationHeaderIsThePartBytes) {
  TVardokStream s;
  TSWriter w(s);
  w.WriteStreamHeader(STMIdf_VardokServiceConfiguration, 0);
  // 1A 00 is the identifier's length, 26, and 07 00 is version 7.0, major byte first.
  const QByteArray expected = QByteArray::fromHex("00001A00") +
                              QByteArray("VardokServiceConfiguration") +
                              QByteArray::fromHex("0700");
  EXPECT_EQ(s.Data(), expected);
  EXPECT_EQ(s.Size(), 2 + 2 + 26 + 2);
}

TEST_F(StreamHeader, OlderRootAndEmptyIdentifier) {
  TVardokStream s;
  TSWriter w(s);
  // The second argument lands in the first two bytes; the version comes from the identifier.
  w.WriteStreamHeader(STMIdf_SGNLIB, 1607);
  EXPECT_EQ(s.Data(), Header("Vardok20-SGNLIB", 2, 2, 1607));

  TVardokStream plain;
  TSWriter pw(plain);
  pw.WriteStreamHeader(STMIdf_None, 1607);
  EXPECT_EQ(plain.Size(), 0) << "objects without identifier are written without header";
}

TEST_F(StreamHeader, CheckStreamVersions) {
  const TSTMIdf program{QLatin1String("Vardok20-DICREG"), 2, 2};
  struct Case {
    quint8 major, minor;
    quint16 raised;
  };
  // The major version decides first and the minor one counts just for equal majors. So 1.9 and
  // 0.18 pass against 2.2 although 9 and 18 exceed 2, and 3.0 fails although 0 does not.
  const Case cases[] = {{2, 2, 0}, {1, 9, 0}, {0, 18, 0}, {2, 3, 1627}, {3, 0, 1627}};
  for (const Case& c : cases) {
    TVardokStream s(Header("Vardok20-DICREG", c.major, c.minor, 2051) + "payload");
    // Any start position will do: the check looks at the beginning of the stream and ends at 0,
    // also when it raises.
    s.SetPosition(9);
    quint16 version = 0;
    const EVardokError e = Raised([&] { version = s.CheckStream(program); });
    EXPECT_EQ(e.VDError(), c.raised) << int(c.major) << "." << int(c.minor);
    EXPECT_EQ(s.Position(), 0);
    if (c.raised == 0) {
      // The major version is the low byte and the minor one the high byte: 2.2 gives 514 and 0.18
      // gives 4608.
      EXPECT_EQ(version, c.major + 256 * c.minor);
    }
  }
}

// The message names the version the program knows, 2.2, and not the 2.3 found in the stream.
TEST_F(StreamHeader, NewerVersionNamesTheProgramVersion) {
  const TSTMIdf program{QLatin1String("Vardok20-DICREG"), 2, 2};
  TVardokStream s(Header("Vardok20-DICREG", 2, 3));
  const EVardokError e = Raised([&] { s.CheckStream(program); });
  ASSERT_EQ(e.VDError(), 1627);
  EXPECT_TRUE(e.Message().startsWith(QStringLiteral("The file version number is higher than 2.2 ")))
      << e.Message().toStdString();
}

TEST_F(StreamHeader, ForeignOrShortStreamRaises1633) {
  const TSTMIdf& idf = STMIdf_VardokServiceConfiguration;
  const QByteArray good = Header("VardokServiceConfiguration", 7, 0);
  // The fixed parts take 6 bytes, so a header is as long as its identifier plus 6. The rows below
  // cut exactly at that limit.
  ASSERT_EQ(good.size(), 26 + 6);

  struct Case {
    const char* what;
    QByteArray bytes;
    quint16 raised;
  };
  // The dots bring the foreign identifier to 26 bytes as well, so its content alone makes it fail.
  const Case cases[] = {
      {"exactly n + 6 bytes", good, 0},
      {"n + 5 bytes", good.left(good.size() - 1), 1633},
      {"empty", QByteArray(), 1633},
      {"foreign identifier", Header("VardokWMSConfiguration....", 1, 0), 1633},
      {"identifier differs in case", Header("vardokServiceConfiguration", 7, 0), 1633},
      // The stored length is not consulted; only the identifier bytes are.
      {"stored length wrong", QByteArray::fromHex("0000FF7F") + good.mid(4), 0},
  };
  for (const Case& c : cases) {
    TVardokStream s(c.bytes);
    const EVardokError e = Raised([&] { s.CheckStream(idf); });
    EXPECT_EQ(e.VDError(), c.raised) << c.what;
    EXPECT_EQ(s.Position(), 0) << c.what;
    if (c.raised == 1633) {
      EXPECT_EQ(e.Message(), QStringLiteral("The object type is not VardokServiceConfiguration."));
    }
  }
}

// Unlike CheckStream it raises nothing and accepts any version, even 9.9. Once the stream is long
// enough for a header, it ends at position 0 whether the answer is yes or no.
TEST_F(StreamHeader, HasCorrectHeader) {
  const TSTMIdf& idf = STMIdf_LOCOBJ;
  TVardokStream empty;
  EXPECT_FALSE(empty.HasCorrectHeader(idf));

  TVardokStream good(Header("Vardok20-LOCOBJ", 9, 9, 2000) + "rest");
  good.SetPosition(5);
  EXPECT_TRUE(good.HasCorrectHeader(idf)) << "the version is not compared";
  EXPECT_EQ(good.Position(), 0);

  TVardokStream foreign(Header("Vardok20-LTPDEF", 1, 1));
  foreign.SetPosition(3);
  EXPECT_FALSE(foreign.HasCorrectHeader(idf));
  EXPECT_EQ(foreign.Position(), 0);

  TVardokStream tooShort(QByteArray("abc"));
  tooShort.SetPosition(2);
  EXPECT_FALSE(tooShort.HasCorrectHeader(idf));
  EXPECT_EQ(tooShort.Position(), 2) << "a too short stream keeps its position";
}

TEST_F(StreamHeader, WriteThenSkipHeader) {
  TVardokStream s;
  TSWriter w(s);
  w.WriteStreamHeader(STMIdf_MASK, 2022);
  w.WriteByte(0x01);
  s.SetPosition(0);
  // 6 stands for version 6.0. The check leaves the position at 0, which the skip below relies on.
  EXPECT_EQ(s.CheckStream(STMIdf_MASK), 6);
  TSReader r(s);
  r.SkipStreamHeader(STMIdf_MASK);
  // The skip ends exactly behind the version bytes, at the first byte of data.
  EXPECT_EQ(r.ReadByte(), 0x01);

  // Without identifier nothing is skipped.
  s.SetPosition(0);
  r.SkipStreamHeader(STMIdf_None);
  EXPECT_EQ(s.Position(), 0);
}

// A skip that cannot finish raises EVardokError instead of stopping somewhere inside the data.
TEST_F(StreamHeader, SkipDamagedHeaderRaises) {
  const QByteArray cases[] = {
      QByteArray::fromHex("0000"),                  // ends before the length
      QByteArray::fromHex("0000FFFF"),              // negative length
      QByteArray::fromHex("0000FF7F") + "short",    // length beyond the data
      QByteArray::fromHex("000003004142430700").left(8),  // ends inside the version
  };
  for (const QByteArray& bytes : cases) {
    TVardokStream s(bytes);
    TSReader r(s);
    EXPECT_THROW(r.SkipStreamHeader(STMIdf_MASK), EVardokError) << bytes.toHex().constData();
  }
}

TEST(StreamIdentifiers, ListIsCompleteAndUnique) {
  const auto list = STMIdfList();
  EXPECT_EQ(list.size(), 68u);
  // The first entry is the empty identifier, and the loop finds that one by its text too.
  EXPECT_TRUE(list[0].Idf->IsEmpty());
  QSet<QString> ids;
  for (const TSTMIdfListEntry& e : list) {
    ids.insert(QString(e.Idf->STM_ID));
    EXPECT_EQ(FindSTMIdf(QString(e.Idf->STM_ID)), e.Idf);
  }
  // The set swallows repeated texts, so equal sizes mean unique identifiers.
  EXPECT_EQ(ids.size(), qsizetype(list.size()));
  EXPECT_EQ(FindSTMIdf(u"Vardok20-locobj"), nullptr) << "identifiers match exactly";

  const TSTMIdf* service = FindSTMIdf(u"VardokServiceConfiguration");
  ASSERT_NE(service, nullptr);
  EXPECT_EQ(service->STM_SVHi, 7);
  EXPECT_EQ(service->STM_SVLo, 0);
  const TSTMIdf* graphic = FindSTMIdf(u"Vardok20-CADGRF");
  ASSERT_NE(graphic, nullptr);
  EXPECT_EQ(graphic->STM_SVLo, 18);
  // 2.3 has no exact binary form, hence the comparison with a tolerance.
  EXPECT_DOUBLE_EQ(STMIdf_INVDEF.HiAsReal(), 2.3);
}

// Until something is loaded, an identifier reports its written version as the loaded one. A load
// may set another version, and just the loading thread sees it.
TEST(StreamIdentifiers, LoadedVersionsArePerThreadAndReset) {
  EXPECT_EQ(STMIdf_CADGRF.STM_LVHi(), 0);
  EXPECT_EQ(STMIdf_CADGRF.STM_LVLo(), 18);
  STMIdf_CADGRF.SetLoadedVersion(0, 2);
  STMIdf_LAYLST.SetLoadedVersion(0, 5);
  STMIdf_DICREG.SetLoadedVersion(1, 0);
  EXPECT_EQ(STMIdf_CADGRF.STM_LVLo(), 2);

  quint8 otherThread = 0;
  std::thread t([&] { otherThread = STMIdf_CADGRF.STM_LVLo(); });
  // Joining before the comparison makes the read of the captured variable well defined.
  t.join();
  EXPECT_EQ(otherThread, 18) << "another thread sees the written version";

  {
    // The scope must be a named local: it puts the version back when the block ends.
    TSTMIdfLoadedVersionScope keep(STMIdf_CADGRF);
    STMIdf_CADGRF.SetLoadedVersion(0, 9);
    EXPECT_EQ(STMIdf_CADGRF.STM_LVLo(), 9);
  }
  EXPECT_EQ(STMIdf_CADGRF.STM_LVLo(), 2) << "the scope puts the previous version back";

  ResetSTMIdfLoadedVersions();
  EXPECT_EQ(STMIdf_CADGRF.STM_LVLo(), 18);
  EXPECT_EQ(STMIdf_LAYLST.STM_LVLo(), 18);
  EXPECT_EQ(STMIdf_DICREG.STM_LVHi(), 1) << "only the five graphic identifiers are reset";
  // The reset leaves this identifier at 1.0, so it is set to its written version by hand for later
  // tests on this thread.
  STMIdf_DICREG.SetLoadedVersion(2, 2);
}

}  // namespace
