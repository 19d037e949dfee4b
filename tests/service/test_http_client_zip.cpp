/*
 * Checks the HTTP client against a server on the loopback address, and the zip helpers against
 * archives that the tests build and in places patch byte by byte. The fixture gives the client
 * tests fixed answers, a zipped package and a settings file in a temporary folder; the zip tests
 * need no server. Refused inputs are mostly paired with close ones that pass, so a helper that
 * refused everything would fail too. The last tests share the global AbortRequested flag, which a
 * client's Abort raises and the tests clear by hand.
 */
#include <gtest/gtest.h>

#include <QtEndian>
#include <algorithm>

#include "service_messages_fixture.h"

#include <minizip/zip.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTextStream>

#include "framework/config/http_proxy_config.h"
#include "core/user_registry.h"
#include "core/process_values.h"
#include "core/zip/zip_helpers.h"
#include "drawing/world_points_3d.h"
#include "service/http_bridge.h"
#include "service/vardok_http_client.h"
#include "support/zip_entries.h"

namespace {
QByteArray ReadFile(const QString& name) {
  QFile f(name);
  // The marker keeps a file that cannot be opened apart from one that is empty, so a failed
  // comparison shows which it was.
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

void WriteFile(const QString& name, const QByteArray& bytes) {
  QDir().mkpath(QFileInfo(name).absolutePath());
  QFile f(name);
  // A failed ASSERT returns from this helper only; the calling test runs on and fails at its later
  // checks.
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.write(bytes);
}

// An archive with the given raw entry names, each holding its own name.
QByteArray RawArchive(const QString& folder, const QList<QByteArray>& names) {
  // Each call overwrites the same raw.zip. The bytes are handed back, so archives from earlier
  // calls stay usable.
  const QString path = folder + QStringLiteral("/raw.zip");
  zipFile z = zipOpen(QFile::encodeName(path).constData(), APPEND_STATUS_CREATE);
  for (const QByteArray& n : names) {
    zip_fileinfo zi{};
    // The name goes in as given, which lets a test store "../evil.txt" or an absolute path as an
    // entry name.
    zipOpenNewFileInZip(z, n.constData(), &zi, nullptr, 0, nullptr, 0, nullptr, Z_DEFLATED, 6);
    zipWriteInFileInZip(z, n.constData(), unsigned(n.size()));
    zipCloseFileInZip(z);
  }
  // Closing writes the archive's directory, so it has to come before the file is read back. With
  // no names the result is a valid archive without entries.
  zipClose(z, nullptr);
  return ReadFile(path);
}

class HTTPClientTest : public ServiceMessagesTest {
 protected:
  void SetUp() override {
    // Settings saved by a test, such as the proxy, go to a file in the temporary folder and vanish
    // with it.
    SetUserRegistryFileName(dir.filePath(QStringLiteral("registry.ini")));
    QByteArray package = QByteArray("unit definitions");
    ZipStreamAsEntry(package, QStringLiteral("units/VARDOKUNITS.SYS"));
    server.Start(0, true);
    // The port is known only once the server runs, so the address is built after Start.
    base = QStringLiteral("http://127.0.0.1:%1").arg(server.Port());
    // The handler looks at this member when a request comes in, so it is enough to fill it before
    // the first request.
    Package = package;
  }
  void TearDown() override { SetUserRegistryFileName(QString()); }

  QTemporaryDir dir;
  QByteArray Package;
  // The handler reaches Package through this. Declared after Package, the server is destroyed
  // before it.
  TVardokHTTPBridge server{[this](TVardokWebRequest& r, TVardokWebResponse& a) {
    if (r.PathInfo() == u"/ok") a.SetContentText(QStringLiteral("{\"a\":1}"));
    else if (r.PathInfo() == u"/list") a.SetContentText(QStringLiteral("[1]"));
    else if (r.PathInfo() == u"/my_package.zip") a.SetContent(Package);
    else {
      a.SetStatusCode(404);
      a.SetContentText(QStringLiteral("not here"));
    }
  }};
  QString base;
};
}  // namespace

TEST_F(HTTPClientTest, OnlyA2xxAnswerIsASuccessfulTransfer) {
  TVardokHTTPHelper helper;
  QStringList errors;
  helper.FOnErrorProc = [&errors](const QString& t) { errors.append(t); };
  QByteArray content;
  EXPECT_TRUE(helper.Get(base + u"/ok"_qs, content));
  EXPECT_EQ(content, QByteArray("{\"a\":1}"));
  EXPECT_FALSE(helper.Get(base + u"/missing"_qs, content));
  // ASSERT rather than EXPECT, since the next check indexes the list. A count of one also shows
  // that the successful request reported nothing.
  ASSERT_EQ(errors.size(), 1);
  EXPECT_TRUE(errors[0].startsWith(base + u"/missing\r\n\r\nData transfer error."_qs));

  // A failed download leaves the file as it was.
  const QString file = dir.filePath(QStringLiteral("target.json"));
  WriteFile(file, "old");
  EXPECT_FALSE(helper.GetFile(base + u"/missing"_qs, file));
  EXPECT_EQ(ReadFile(file), QByteArray("old"));
  EXPECT_TRUE(helper.GetFile(base + u"/ok"_qs, file));
  EXPECT_EQ(ReadFile(file), QByteArray("{\"a\":1}"));

  // The global client raises instead.
  TVardokHTTP http;
  EXPECT_THROW(http.Get(0, base + u"/missing"_qs), EVardokError);
  nlohmann::ordered_json object;
  EXPECT_TRUE(http.GetJSONObject(0, base + u"/ok"_qs, object));
  EXPECT_EQ(object["a"], 1);
  // The body "[1]" is valid JSON, but an array, so it is not accepted as an object.
  EXPECT_FALSE(http.GetJSONObject(0, base + u"/list"_qs, object));
}

TEST_F(HTTPClientTest, TheStoredProxyIsUsedOnlyWhenSwitchedOn) {
  auto proxy = TVClass_HTTP_ProxyConfig::CreateRoot();
  proxy->SetUseProxy(false);
  proxy->SetProxyServer(QStringLiteral("127.0.0.1"));
  proxy->SetProxyPort(1);  // nothing listens there
  proxy->REGSave();
  TVardokHTTPHelper helper;
  QByteArray content;
  EXPECT_TRUE(helper.Get(base + u"/ok"_qs, content));
  proxy->SetUseProxy(true);
  proxy->REGSave();
  // The same helper served the earlier request, so the saved switch must take effect without a new
  // helper. The failure shows that the request went to the dead port instead of straight to the
  // server.
  EXPECT_FALSE(helper.Get(base + u"/ok"_qs, content));
}

TEST_F(HTTPClientTest, DownloadAndUnzipNamesTheFileSafely) {
  TVardokHTTPHelper helper;
  const QString folder = dir.filePath(QStringLiteral("unpacked"));
  // The server knows the package only as /my_package.zip and answers 404 to other spellings. The
  // blank must therefore have become an underscore by the time the request arrives.
  EXPECT_TRUE(helper.DownloadAndUnzip(base + u"/my package.zip"_qs, folder, true));
  EXPECT_EQ(ReadFile(folder + u"/units/VARDOKUNITS.SYS"_qs), QByteArray("unit definitions"));
}

TEST(ZipHelpersTest, StreamsRoundTripAndEmptyArchivesAreRefused) {
  for (const QByteArray& bytes : {QByteArray(), QByteArray("x"), QByteArray(300000, '\x07')}) {
    QByteArray stream = bytes;
    ZipStreamAsEntry(stream, QStringLiteral("blob.bin"));
    EXPECT_TRUE(stream.startsWith("PK\x03\x04"));
    // Both helpers replace the array's content in place, so the original is kept in bytes for the
    // comparison.
    UnzipFirstEntryInStream(stream);
    EXPECT_EQ(stream, bytes);
  }
  QTemporaryDir dir;
  QByteArray empty = RawArchive(dir.path(), {});
  try {
    UnzipFirstEntryInStream(empty);
    FAIL() << "no error";
  } catch (const EVardokError& e) {
    // The number tells an archive without entries from other failures; for the garbage below, the
    // exception type is enough.
    EXPECT_EQ(e.VDError(), 2916);
  }
  QByteArray garbage("not an archive");
  EXPECT_THROW(UnzipFirstEntryInStream(garbage), EVardokError);
}

// An entry is read into the room its stated size gives; data that do not end where
// the archive says they end fail the entry, whichever side they miss it on. The
// largest size stands for one the directory does not know: the data decide, read
// in pieces.
TEST(ZipHelpersTest, AnEntryMustEndWhereItsStatedSizeSays) {
  QByteArray bytes;
  // This gives 194280 bytes, varied enough that a cut or shifted result would not compare equal.
  for (int i = 0; i < 50000; ++i) bytes += QByteArray::number(i % 977) + '\t';
  auto stated = [&](qint64 ADelta) {
    QByteArray archive = bytes;
    ZipStreamAsEntry(archive, QStringLiteral("SNDDATA"));
    // With a delta of -1 the headers state 194279. The last case adds 4294967295 - 194280, so the
    // sum is exactly 0xFFFFFFFF, the largest size the field can hold.
    const auto size = quint32(bytes.size() + ADelta);
    auto patch = [&](qsizetype AAt) {
      // Only a field that holds the true size is changed; a header that states something else
      // there is left alone.
      if (qFromLittleEndian<quint32>(archive.constData() + AAt) == quint32(bytes.size()))
        qToLittleEndian(size, archive.data() + AAt);
    };
    patch(22);  // the local header's
    patch(archive.indexOf("PK\x01\x02") + 24);  // the directory's
    return archive;
  };
  struct TCase {
    qint64 Delta;
    bool Whole;
  };
  for (const TCase& c : {TCase{0, true}, TCase{-1, false}, TCase{1, false}, TCase{100000, false},
                         TCase{qint64(0xFFFFFFFF) - bytes.size(), true}}) {
    QByteArray archive = stated(c.Delta);
    if (c.Whole) {
      UnzipFirstEntryInStream(archive);
      EXPECT_EQ(archive, bytes) << c.Delta;
    } else {
      EXPECT_THROW(UnzipFirstEntryInStream(archive), EVardokError) << c.Delta;
    }
  }
}

// A zipped stored value unpacks to at most what an answer may hold: beyond it, it is
// refused with the error that names the cap, and the refusal is reported (the service
// logs it), whether the entry's header tells its size or only its data do.
TEST(ZipHelpersTest, AStoredValueUnpacksToNoMoreThanTheCap) {
  QStringList reported;
  SetUnzipRefusalReport([&reported](const QString& AText) { reported << AText; });
  // The archive is taken by value, so the caller's copy keeps its true sizes.
  const auto noSize = [](QByteArray AArchive) {
    // The sizes in both headers say "not known" (as a streamed entry's may).
    for (const qsizetype at : {qsizetype(22), AArchive.indexOf("PK\x01\x02") + 24})
      qToLittleEndian(quint32(0xFFFFFFFF), AArchive.data() + at);
    return AArchive;
  };
  const struct {
    const char* name;
    qint64 bytes;
    bool headerTells;
    bool refused;
  } cases[] = {
      {"the cap itself", kMaxUnzippedStoredValue, true, false},
      {"a byte past the cap", kMaxUnzippedStoredValue + 1, true, true},
      {"196 MB", 196'000'000, true, true},
      {"196 MB, the size not told", 196'000'000, false, true},
  };
  for (const auto& c : cases) {
    // Emptied for each case, so the count below belongs to this case alone.
    reported.clear();
    const QByteArray archive = ZerosArchiveOf(QStringLiteral("SNDDATA"), c.bytes);
    QByteArray stream = c.headerTells ? archive : noSize(archive);
    // The zipped form is small in each case, so what gets refused is the unpacked size, not the
    // input.
    ASSERT_LT(stream.size(), 400'000) << c.name;
    if (!c.refused) {
      UnzipFirstEntryInStream(stream);
      EXPECT_EQ(stream.size(), c.bytes) << c.name;
      EXPECT_TRUE(reported.isEmpty()) << c.name;
      continue;
    }
    try {
      UnzipFirstEntryInStream(stream);
      ADD_FAILURE() << c.name << ": not refused";
    } catch (const EVardokError& e) {
      EXPECT_TRUE(e.Message().contains(QStringLiteral("unpack to more than %1 bytes").arg(kMaxUnzippedStoredValue)))
          << c.name << ": " << e.Message().toStdString();
    }
    ASSERT_EQ(reported.size(), 1) << c.name;
    // The size is taken from stream after the throw, so this also requires a refusal to leave the
    // zipped bytes in place.
    EXPECT_EQ(reported.first(), QStringLiteral("A stored value is refused: its %1 zipped bytes unpack to more than %2 "
                                               "bytes, more than an answer may hold.")
                                    .arg(stream.size())
                                    .arg(kMaxUnzippedStoredValue))
        << c.name;
  }
  SetUnzipRefusalReport(nullptr);
}

TEST(ZipHelpersTest, ExtractionNeverLeavesItsFolder) {
  QTemporaryDir dir;
  const QString target = dir.filePath(QStringLiteral("target"));
  for (const QByteArray& evil : {QByteArray("../evil.txt"), QByteArray("a/../../evil.txt"),
                                 QByteArray("/tmp/evil.txt"), QByteArray("..\\evil.txt")}) {
    // The harmless entry comes first, so the throw must come from the second one.
    const QByteArray archive = RawArchive(dir.path(), {"good.txt", evil});
    EXPECT_THROW(UnzipStreamToFolder(archive, target, 0), EVardokError) << evil.constData();
    // From target, "../evil.txt" and "a/../../evil.txt" both lead to this path, one level above
    // the folder.
    EXPECT_FALSE(QFile::exists(dir.filePath(QStringLiteral("evil.txt"))));
  }
  const QByteArray archive = RawArchive(dir.path(), {"a/b/c.txt", "top.txt"});
  UnzipStreamToFolder(archive, target, 0);
  EXPECT_EQ(ReadFile(target + u"/a/b/c.txt"_qs), QByteArray("a/b/c.txt"));
  const QString flat = dir.filePath(QStringLiteral("flat"));
  UnzipStreamToFolder(archive, flat, zf_NoSubFolders);
  // The folders are dropped from the path, but the content is still the full entry name, which
  // shows where the file came from.
  EXPECT_EQ(ReadFile(flat + u"/c.txt"_qs), QByteArray("a/b/c.txt"));
}

// An archive of one deflated entry of a megabyte of zeros whose directory lists that
// entry's data again and again under other names: tiny, yet it expands without bound.
QByteArray OverlappingArchive(int copies) {
  QByteArray archive(1 << 20, '\0');
  ZipStreamAsEntry(archive, QStringLiteral("zeros0.bin"));
  // Searched from the back, because the end record is the archive's last part.
  const qsizetype eocd = archive.lastIndexOf(QByteArray("PK\x05\x06", 4));
  // Without the uchar casts a byte above 0x7F could be negative and spoil the upper bits.
  const auto u16 = [&](qsizetype at) { return quint16(uchar(archive[at]) | uchar(archive[at + 1]) << 8); };
  const auto u32 = [&](qsizetype at) { return quint32(u16(at) | quint32(u16(at + 2)) << 16); };
  const auto put16 = [](QByteArray& b, qsizetype at, quint16 v) { b[at] = char(v & 0xFF); b[at + 1] = char(v >> 8); };
  const auto put32 = [&](QByteArray& b, qsizetype at, quint32 v) { put16(b, at, quint16(v)); put16(b, at + 2, quint16(v >> 16)); };
  const qsizetype cdOffset = u32(eocd + 16);
  // The archive has a single entry, so everything between the directory's start and the end record
  // is that entry's one record.
  const QByteArray entry = archive.mid(cdOffset, eocd - cdOffset);
  QByteArray directory;
  for (int i = 0; i < copies; ++i) {
    QByteArray copy = entry;
    // The name starts after the record's 46 fixed bytes, and the digit of "zeros0.bin" is at index
    // 5. Eight copies become zeros0 to zeros7; beyond ten the names repeat. The record's pointer
    // to the data is not touched.
    copy[46 + 5] = char('0' + i % 10);  // "zerosN.bin": a name of its own, the same data
    directory += copy;
  }
  QByteArray end = archive.mid(eocd);
  // The counts and the directory's size must match the copies. The directory's offset stays right,
  // because the new directory starts where the old one did.
  put16(end, 8, quint16(copies));
  put16(end, 10, quint16(copies));
  put32(end, 12, quint32(directory.size()));
  return archive.left(cdOffset) + directory + end;
}

TEST(ZipHelpersTest, ExtractionHasATotalSizeAnEntryCountAndAnExpansionLimit) {
  QTemporaryDir dir;
  const QByteArray bomb = OverlappingArchive(8);
  ASSERT_LT(bomb.size(), 3000);
  struct Case {
    const char* what;
    QByteArray archive;
    // The cases fill this in the order of the test's name: total bytes, entry count, expansion.
    // Empty braces keep the type's own initial values.
    TZipExtractLimits limits;
    bool refused;
  };
  QList<QByteArray> twelve;
  for (int i = 0; i < 12; ++i) twelve << QByteArray("entry") + QByteArray::number(i) + ".txt";
  // The last two cases set the other limits high, so the total decides: eight entries of 1 MiB
  // make 8388608 bytes, above 4 << 20 = 4194304 but below 9 << 20 = 9437184.
  const Case cases[] = {
      {"8 MiB from a tiny archive", bomb, {}, true},
      {"one copy of the same data", OverlappingArchive(1), {}, false},
      {"12 entries, 10 allowed", RawArchive(dir.path(), twelve), {1 << 20, 10, 1100}, true},
      {"12 entries, 12 allowed", RawArchive(dir.path(), twelve), {1 << 20, 12, 1100}, false},
      {"8 MiB past a 4 MiB total", bomb, {4 << 20, 10000, 1 << 20}, true},
      {"8 MiB within a 9 MiB total", bomb, {9 << 20, 10000, 1 << 20}, false},
  };
  int n = 0;
  for (const Case& c : cases) {
    // A folder of its own for each case, so files from one cannot hide or fake the result of the
    // next.
    const QString target = dir.filePath(QStringLiteral("t%1").arg(++n));
    if (!c.refused) {
      EXPECT_NO_THROW(UnzipStreamToFolder(c.archive, target, 0, c.limits)) << c.what;
      EXPECT_FALSE(QDir(target).isEmpty()) << c.what;
      continue;
    }
    try {
      UnzipStreamToFolder(c.archive, target, 0, c.limits);
      ADD_FAILURE() << c.what << ": not refused";
    } catch (const EVardokError& e) {
      // The text is checked so that an archive refused as damaged does not pass for one refused by
      // a limit.
      EXPECT_TRUE(e.Message().contains(u"extraction limits"_qs)) << c.what << ": " << e.Message().toStdString();
    }
    // Refused from its directory: nothing was written.
    EXPECT_TRUE(!QDir(target).exists() || QDir(target).isEmpty(QDir::AllEntries | QDir::NoDotAndDotDot)) << c.what;
  }
}

TEST(ZipHelpersTest, FolderArchivesNameEntriesRelativeToTheBase) {
  QTemporaryDir dir;
  const QString x = dir.filePath(QStringLiteral("X"));
  WriteFile(x + u"/one.txt"_qs, "1");
  WriteFile(x + u"/sub/two.txt"_qs, "2");
  WriteFile(dir.filePath(QStringLiteral("outside.txt")), "3");
  const QString zip = dir.filePath(QStringLiteral("out.zip"));
  // The base is passed in capitals while the folder keeps its own spelling, so the names come out
  // relative only if the base is matched regardless of case.
  ZipFolderList({x}, {dir.filePath(QStringLiteral("outside.txt"))}, x.toUpper().left(x.size() - 1) + u'X',
                zip, 0);
  const QString back = dir.filePath(QStringLiteral("back"));
  // The file outside the base keeps its whole path, which is absolute: refused on the
  // way back, after the entries before it.
  EXPECT_THROW(ZipExtractAllFromFile(zip, back, 0), EVardokError);
  EXPECT_EQ(ReadFile(back + u"/one.txt"_qs), QByteArray("1"));
  EXPECT_EQ(ReadFile(back + u"/sub/two.txt"_qs), QByteArray("2"));
  EXPECT_EQ(QDir(back).entryList(QDir::Files), QStringList({u"one.txt"_qs}));

  // The HTTP client's abort stops a zip routine that may be stopped.
  TVardokHTTP().Abort();
  const QString aborted = dir.filePath(QStringLiteral("aborted.zip"));
  // The abort was raised before this call and must still count, so the routine may not clear the
  // flag when it starts.
  ZipFolder(x, x, aborted, zf_CanAbort);
  // The flag outlives the client that raised it. Cleared here, it cannot be the reason why the
  // next call leaves no file.
  AbortRequested = false;
  EXPECT_FALSE(QFile::exists(aborted));
  // With nothing to pack, no archive is created, not even an empty one.
  ZipFolderList({}, {}, x, aborted, 0);
  EXPECT_FALSE(QFile::exists(aborted));
}

namespace {
// Point lines whose reading asks the HTTP client to abort once AAbortAt lines are read,
// as an abort that arrives while a long loop runs.
class TAbortingLines : public QIODevice {
 public:
  TAbortingLines(qint32 ALines, qint32 AAbortAt) : FLines(ALines), FAbortAt(AAbortAt) { open(ReadOnly); }
  bool isSequential() const override { return true; }

 protected:
  qint64 readData(char* AData, qint64 AMax) override {
    // The end is -1, while 0 means no data for now. The 64 bytes are ample: even a ten-digit
    // number makes a line of only 23 bytes.
    if (FRead >= FLines || AMax < 64) return FRead >= FLines ? -1 : 0;
    // FRead counts up from 0, so an FAbortAt of -1 never matches and the lines run through without
    // an abort.
    if (FRead == FAbortAt) FClient.Abort();
    const QByteArray line = QByteArray::number(FRead) + " 1.0 2.0 3.0\n";
    ++FRead;
    memcpy(AData, line.constData(), size_t(line.size()));
    return line.size();
  }
  qint64 writeData(const char*, qint64) override { return -1; }

 private:
  TVardokHTTP FClient;
  qint32 FLines, FAbortAt, FRead = 0;
};
}  // namespace

// One flag for every long operation: the HTTP client's abort stops a loop over many
// items that is already running, and the loop keeps nothing half read.
TEST(AbortTest, TheHTTPClientsAbortStopsARunningLongLoop) {
  AbortRequested = false;
  TVLU_UngResult result;
  auto whole = TVClass_WorldPoints3D::CreateRoot();
  // The run without an abort shows that the device delivers all 2000 points, so a lower count
  // below is due to the abort.
  TAbortingLines all(2000, -1);
  QTextStream allStream(&all);
  whole->LoadFromUngenerateTin(allStream, result);
  EXPECT_EQ(result.PntC, 2000);

  auto points = TVClass_WorldPoints3D::CreateRoot();
  TAbortingLines lines(2000, 500);
  QTextStream stream(&lines);
  points->LoadFromUngenerateTin(stream, result);
  EXPECT_TRUE(AbortRequested);
  // The text stream reads ahead of the parser, so the loop need not stop at exactly 500 points;
  // the check asks only for fewer than all.
  EXPECT_LT(result.PntC, 2000);
  // Points counted before the stop are not kept: the object stays empty rather than partly filled.
  EXPECT_EQ(points->Count(), 0);
  AbortRequested = false;
}
