// A document of 200 MB asked for on loopback by anonymous clients that do not read its
// answer, or that ask for it again and again: the service sends it from disk with its
// memory bounded, and holds the clients to their document budgets while a token holder
// reads, draws and gets the document too. The document is filed through the database's own
// document operations while the program is stopped; each flood stops by itself.

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

#include "document_filing.h"
#include "loopback_socket.h"
#include "service_program_fixture.h"

namespace {
using namespace std::chrono_literals;

// An answer read to its end on the connection, which is then closed: its first 4 KiB and
// how many bytes came in all.
struct TRead {
  std::string Start;
  qint64 Bytes = 0;
};
TRead ReadAnswer(int fd) {
  TRead read;
  if (fd < 0) return read;
  char chunk[1 << 16];
  for (ssize_t n; (n = RecvSome(fd, chunk, sizeof chunk)) > 0;) {
    if (read.Start.size() < 4096) read.Start.append(chunk, std::min<size_t>(size_t(n), 4096 - read.Start.size()));
    read.Bytes += n;
  }
  ::close(fd);
  return read;
}

constexpr qint64 kDocumentBytes = 200'000'000;
const std::string kDocumentRequest = "GET /ShowDocument?DOCUMENT=Large HTTP/1.1\r\nHost: x\r\nConnection: close\r\n";

class HostileLargeDocumentsTest : public ServiceProgramFixture {
 protected:
  void SetUp() override {
    ServiceProgramFixture::SetUp();
    StartListening();
    StopWithSigterm();
    // Sparse: it takes no room on the disk, but is read as 200 MB.
    ASSERT_TRUE(MakeSparseFile(documents.filePath(QStringLiteral("large.bin")), kDocumentBytes, "first bytes"));
    largeID = FileLinkedDocument(data.path(), documents.path(), QStringLiteral("large.bin"), QStringLiteral("Large"),
                                 QStringLiteral("BIN"));
    ASSERT_GT(largeID, 0);
    StartListening();
    token = program.Token().toStdString();
    ASSERT_FALSE(token.empty());
  }

  // The service's resident memory in KiB.
  qint64 ResidentKiB() const {
    QFile f(QStringLiteral("/proc/%1/status").arg(process.processId()));
    if (!f.open(QIODevice::ReadOnly)) return -1;
    for (const QByteArray& line : f.readAll().split('\n'))
      if (line.startsWith("VmRSS:")) return line.mid(6).trimmed().split(' ').first().toLongLong();
    return -1;
  }

  // The token holder (or an anonymous client of that address) reads the whole document: its
  // status, and its head, the first bytes of its body and the body's length as a text.
  std::pair<int, std::string> ReadWhole(const char* anonymousFrom = nullptr) const {
    const TRead read =
        ReadAnswer(SendFrom(anonymousFrom ? anonymousFrom : "127.0.0.1", httpPort,
                            kDocumentRequest + (anonymousFrom ? std::string() : Bearer()) + "\r\n", 20));
    const size_t end = read.Start.find("\r\n\r\n");
    if (end == std::string::npos) return {0, read.Start};
    return {StatusOfAnswer(read.Start),
            read.Start.substr(0, end + 4 + 11) + "\nbody " + std::to_string(read.Bytes - qint64(end) - 4)};
  }
  std::string Bearer() const { return "Authorization: Bearer " + token + "\r\n"; }

  QTemporaryDir documents;
  std::string token;
  qint32 largeID = 0;
};

// The head of the answer on the connection, read byte by byte so that nothing of its body
// is taken.
std::string ReadHead(int fd) {
  std::string head;
  char c;
  while (head.find("\r\n\r\n") == std::string::npos && RecvSome(fd, &c, 1) == 1) head += c;
  return head;
}

// Anonymous clients may ask for 2 GB of documents at once, so only the memory holds them back.
class NonReadingClientsTest : public HostileLargeDocumentsTest {
 protected:
  void SetUp() override {
    iniExtra = "AnonymousDocumentByteBurst=2000000000\r\n";
    HostileLargeDocumentsTest::SetUp();
  }
};
}  // namespace

// The document is sent whole from disk. Six anonymous clients at addresses of their own ask
// for it one after the other and read its head only: each is answered 200, and the service's memory grows by at
// most 100 MB while their answers wait (a copy in memory for each would be 1.2 GB).
TEST_F(NonReadingClientsTest, SixClientsThatDoNotReadALargeDocumentCostLittleMemory) {
  const auto whole = ReadWhole();
  ASSERT_EQ(whole.first, 200) << whole.second;
  EXPECT_NE(whole.second.find("Content-Length: 200000000\r\n"), std::string::npos) << whole.second;
  EXPECT_NE(whole.second.find("Content-Disposition: attachment; filename=\"Large.BIN\""), std::string::npos) << whole.second;
  EXPECT_NE(whole.second.find("\r\n\r\nfirst bytes\nbody 200000000"), std::string::npos) << whole.second;

  const qint64 before = ResidentKiB();
  ASSERT_GT(before, 0);
  std::vector<int> clients;
  for (int k = 1; k <= 6; ++k) {
    const std::string from = "127.0.6." + std::to_string(k);
    const int fd = SendFrom(from.c_str(), httpPort, kDocumentRequest + "\r\n", 20);
    ASSERT_GE(fd, 0) << from;
    clients.push_back(fd);
    const std::string head = ReadHead(fd);
    EXPECT_EQ(StatusOfAnswer(head), 200) << head;
  }
  qint64 peak = before;
  for (int k = 0; k < 20; ++k) {
    peak = std::max(peak, ResidentKiB());
    std::this_thread::sleep_for(100ms);
  }
  for (const int fd : clients) ::close(fd);
  EXPECT_LE(peak - before, 100 * 1000) << "resident " << before << " KiB before, " << peak << " KiB at the peak";
}

// Eight anonymous addresses ask for the document again and again, each reading every
// answer, while a token holder sends 120 requests (some six seconds). All of them together
// are sent no more than their budget holds (500 MB at once and 50 MB a second, one
// document more at most), each is sent some, and
// the rest are told to wait with a "Retry-After"; meanwhile the token holder's data
// requests, drawings and its own copy of the document are answered 200.
TEST_F(HostileLargeDocumentsTest, AnonymousClientsLoopingOnALargeDocumentKeepToTheirBudget) {
  // The service learns the document's size from a first answer, to an anonymous client: the
  // token holder's own budget holds its copy below.
  ASSERT_EQ(ReadWhole("127.0.7.100").first, 200);
  std::atomic<bool> stop{false};
  std::mutex lock;
  int sent = 0, refused = 0, refusedWithoutWait = 0, other = 0;
  std::vector<std::thread> flood;
  const auto started = std::chrono::steady_clock::now();
  for (int k = 1; k <= 8; ++k)
    flood.emplace_back([&, k] {
      const std::string from = "127.0.7." + std::to_string(k);
      while (!stop) {
        const TRead read = ReadAnswer(SendFrom(from.c_str(), httpPort, kDocumentRequest + "\r\n", 20));
        const std::string& head = read.Start;
        const qint64 bytes = read.Bytes;
        const int status = StatusOfAnswer(head);
        {
          std::lock_guard guard(lock);
          if (status == 200 && bytes > kDocumentBytes) ++sent;
          else if (status == 429) {
            ++refused;
            if (head.find("\r\nRetry-After: ") == std::string::npos) ++refusedWithoutWait;
          } else if (!stop) {
            ++other;
          }
        }
        if (status == 429) std::this_thread::sleep_for(200ms);
      }
    });
  // The token holder meanwhile.
  std::vector<int> reads, drawings;
  const int fd = ConnectFrom("127.0.0.1", httpPort, 20);
  ASSERT_GE(fd, 0);
  // A fixed number of its requests, however long they take on a busy machine: the bound
  // below counts the time they took.
  for (int k = 0; k < 120; ++k) {
    reads.push_back(StatusOfAnswer(ExchangeOn(
        fd, "GET /api/GetProjects?POOL=Vardok&Probe=" + std::to_string(k) + " HTTP/1.1\r\nHost: x\r\n" + Bearer() + "\r\n")));
    if (k % 20 == 10) {
      const int drawing = SendFrom("127.0.0.1", httpPort,
                                   "GET /GetImage?LAYOUT=Demo HTTP/1.1\r\nHost: x\r\nConnection: close\r\n" + Bearer() + "\r\n", 20);
      drawings.push_back(drawing < 0 ? 0 : StatusOf(drawing));
    }
    std::this_thread::sleep_for(50ms);
  }
  ::close(fd);
  const auto own = ReadWhole();
  const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
  stop = true;
  for (std::thread& t : flood) t.join();

  EXPECT_EQ(own.first, 200) << own.second;
  EXPECT_EQ(reads, std::vector<int>(reads.size(), 200));
  EXPECT_EQ(drawings, std::vector<int>(drawings.size(), 200));
  EXPECT_FALSE(drawings.empty());
  EXPECT_GT(sent, 0);
  EXPECT_LE(double(sent) * double(kDocumentBytes), 500e6 + 50e6 * seconds + double(kDocumentBytes))
      << sent << " documents sent in " << seconds << " s";
  EXPECT_GT(refused, 0);
  EXPECT_EQ(refusedWithoutWait, 0);
  EXPECT_EQ(other, 0);
}

namespace {
// With a document of 15 bytes beside the large one, filed while the program is stopped.
class DocumentSpellingsTest : public HostileLargeDocumentsTest {
 protected:
  void SetUp() override {
    HostileLargeDocumentsTest::SetUp();
    StopWithSigterm();
    QFile note(documents.filePath(QStringLiteral("note.txt")));
    ASSERT_TRUE(note.open(QIODevice::WriteOnly));
    ASSERT_EQ(note.write("fifteen bytes.\n"), 15);
    note.close();
    ASSERT_GT(FileLinkedDocument(data.path(), documents.path(), QStringLiteral("note.txt"), QStringLiteral("Note"),
                                 QStringLiteral("TXT")),
              0);
    StartListening();
  }
};
}  // namespace

// Forty anonymous addresses ask for the 200 MB document at once under six spellings and
// keys (its name, its number as written in four ways, a pool's number beside it) and read
// nothing of it: after a fresh start, and again with its size learned, they are sent no
// more than their budgets hold (250 MB each, 500 MB all together, and what the rates gave
// back meanwhile), the rest refused with a wait. A new anonymous address then gets a
// document of 15 bytes at once: the burst left the budget in no debt.
TEST_F(DocumentSpellingsTest, NonReadingAddressesAreSentNoMoreThanTheirBudgetsUnderAnySpelling) {
  const std::string id = std::to_string(largeID);
  const std::string spellings[] = {"DOCUMENT=Large", "DOCUMENT=" + id,      "DOCUMENT=0" + id,
                                   "DOCUMENT=%2B" + id, "DOCUMENT=" + id + "+++", "DOCUMENT=" + id + "&PORTAL=1"};
  std::vector<int> held;
  std::vector<int> sentTo(40, 0);
  int refusedWithoutWait = 0, other = 0;
  const auto started = std::chrono::steady_clock::now();
  int sent = 0;
  for (const int round : {0, 1}) {
    std::vector<int> asking;
    for (int k = 0; k < 40; ++k) {
      const std::string from = "127.0.12." + std::to_string(k + 1);
      const std::string request =
          "GET /ShowDocument?" + spellings[(k + round) % 6] + " HTTP/1.1\r\nHost: x\r\n\r\n";
      asking.push_back(SendFrom(from.c_str(), httpPort, request, 60));
      ASSERT_GE(asking.back(), 0) << from;
    }
    for (int k = 0; k < 40; ++k) {
      const std::string head = ReadHead(asking[k]);
      const int status = StatusOfAnswer(head);
      if (status == 200) {
        ++sent;
        ++sentTo[k];
        // It reads nothing and keeps the connection.
        held.push_back(asking[k]);
        continue;
      }
      if (status == 429 && head.find("\r\nRetry-After: ") == std::string::npos) ++refusedWithoutWait;
      if (status != 429) ++other;
      ::close(asking[k]);
    }
  }
  const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
  EXPECT_GT(sent, 0);
  EXPECT_LE(double(sent) * double(kDocumentBytes), 500e6 + 50e6 * seconds)
      << sent << " documents of 200 MB sent in " << seconds << " s";
  for (int k = 0; k < 40; ++k)
    EXPECT_LE(double(sentTo[k]) * double(kDocumentBytes), 250e6 + 20e6 * seconds) << "127.0.12." << k + 1;
  EXPECT_EQ(refusedWithoutWait, 0);
  EXPECT_EQ(other, 0);
  for (const int fd : held) ::close(fd);
  const TRead note = ReadAnswer(SendFrom("127.0.13.1", httpPort,
                                         "GET /ShowDocument?DOCUMENT=Note HTTP/1.1\r\nHost: x\r\nConnection: close\r\n\r\n", 60));
  EXPECT_EQ(StatusOfAnswer(note.Start), 200) << note.Start;
  EXPECT_NE(note.Start.find("\r\n\r\nfifteen bytes.\n"), std::string::npos) << note.Start;
}

namespace {
// With a document of 50 MB kept in the database itself, filed while the program is stopped.
class StoredDocumentTest : public HostileLargeDocumentsTest {
 protected:
  void SetUp() override {
    HostileLargeDocumentsTest::SetUp();
    StopWithSigterm();
    QByteArray bytes(kStoredBytes, 'v');
    bytes.replace(0, 12, "stored bytes");
    ASSERT_TRUE(WithInstallationDatabase(data.path(), [&bytes](TVClass_Database& db) {
      FileDocument(db, QStringLiteral("DBDEF"), QStringLiteral("DATABASE"), QStringLiteral("Stored"), QStringLiteral("BIN"),
                   bytes);
    }));
    StartListening();
  }

  // The files of the service's open descriptors that are deleted and hold the stored
  // document's size: the copies it keeps on the disk for the answers.
  std::set<ino_t> OpenCopies() const {
    std::set<ino_t> copies;
    const QString fds = QStringLiteral("/proc/%1/fd").arg(process.processId());
    for (const QString& fd : QDir(fds).entryList(QDir::Files | QDir::System)) {
      const QString path = fds + u'/' + fd;
      struct stat st {};
      if (QFile::symLinkTarget(path).endsWith(QStringLiteral(" (deleted)")) &&
          ::stat(QFile::encodeName(path).constData(), &st) == 0 && S_ISREG(st.st_mode) && st.st_size == kStoredBytes)
        copies.insert(st.st_ino);
    }
    return copies;
  }

  static constexpr qint64 kStoredBytes = 50'000'000;
};
}  // namespace

// Five anonymous clients at addresses of their own ask for the document kept in the
// database and read nothing of it: each is answered 200 from one copy on the disk, which
// goes when the last of them does.
TEST_F(StoredDocumentTest, NonReadersOfAStoredDocumentShareOneCopy) {
  std::vector<int> clients;
  for (int k = 1; k <= 5; ++k) {
    const std::string from = "127.0.14." + std::to_string(k);
    clients.push_back(SendFrom(from.c_str(), httpPort, "GET /ShowDocument?DOCUMENT=Stored HTTP/1.1\r\nHost: x\r\n\r\n", 60));
    ASSERT_GE(clients.back(), 0) << from;
    const std::string head = ReadHead(clients.back());
    EXPECT_EQ(StatusOfAnswer(head), 200) << head;
    EXPECT_NE(head.find("Content-Length: 50000000\r\n"), std::string::npos) << head;
  }
  const std::set<ino_t> copies = OpenCopies();
  EXPECT_EQ(copies.size(), 1u);
  for (const int fd : clients) ::close(fd);
  // A reader gets the whole document.
  const TRead whole = ReadAnswer(SendFrom("127.0.14.9", httpPort,
                                          "GET /ShowDocument?DOCUMENT=Stored HTTP/1.1\r\nHost: x\r\nConnection: close\r\n\r\n", 60));
  EXPECT_EQ(StatusOfAnswer(whole.Start), 200) << whole.Start;
  EXPECT_NE(whole.Start.find("\r\n\r\nstored bytes"), std::string::npos) << whole.Start;
  EXPECT_GT(whole.Bytes, kStoredBytes);
}
