// The layers of a web map service document, read from a loopback service: names and
// titles in the list, the allow-list of hosts and the wait for a silent service.

#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <mutex>
#include <string>
#include <thread>

#include "core/ui_bridge.h"
#include "core/vardok_error.h"
#include "data/databases/document_item.h"
#include "gis/kernel/gis_web_access.h"
#include "gis/maps/wms_layer_info.h"
#include "framework/persistent/class_registry.h"
#include "framework/persistent/message_tables.h"
#include "support/message_suite.h"
#include "support/test_tree_handlers.h"

namespace {

// A small HTTP service runs on its own thread, and GetWMSLayerInfo is pointed at it through the
// address stored in a document item. The call asks for the capabilities document, reads the named
// layers out of it and hands them to a list handler, which here merely records them. Before that
// the host has to be on the allow-list, which is global like the timeouts, so the tests set both
// and the fixture resets them. The request lines kept by the service show whether it was contacted
// at all.
QString S(const char* AText) { return QString::fromUtf8(AText); }

// A loopback HTTP service that answers every request with one body (or, silent, with
// nothing until it stops) and keeps the request lines.
class TLoopbackService {
 public:
  // The address is zeroed, so the port is 0 and the system picks a free one, which getsockname
  // reads back. Listening starts before the thread does: a client that connects straight after
  // construction waits in the queue instead of being refused.
  TLoopbackService() {
    FSocket = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    bind(FSocket, reinterpret_cast<sockaddr*>(&a), sizeof a);
    socklen_t len = sizeof a;
    getsockname(FSocket, reinterpret_cast<sockaddr*>(&a), &len);
    FPort = ntohs(a.sin_port);
    listen(FSocket, 8);
    FThread = std::thread([this] { Serve(); });
  }
  // The order matters: the flag ends the loops, shutting the socket down wakes a thread waiting in
  // accept, and only then can join return.
  ~TLoopbackService() {
    FStop = true;
    shutdown(FSocket, SHUT_RDWR);
    close(FSocket);
    FThread.join();
  }
  QString URL() const { return QStringLiteral("http://127.0.0.1:%1/wms").arg(FPort); }
  // Not covered by the lock, so it has to be set before a request is sent.
  std::string Body;
  // Atomic because the test switches it while the thread is running.
  std::atomic<bool> Silent{false};
  // Returns a copy made under the lock, since the thread may be appending at the same time.
  QStringList Requests() {
    std::lock_guard<std::mutex> g(FLock);
    return FRequests;
  }

 private:
  // Handles one connection after another; while a silent one is held open, further clients just
  // wait in the queue.
  void Serve() {
    while (!FStop) {
      const int c = accept(FSocket, nullptr, nullptr);
      // accept fails once the destructor has shut the socket down, which is the normal way out.
      if (c < 0) return;
      std::string request;
      char buffer[4096];
      // A request may arrive in pieces, so reading goes on until the blank line that ends the
      // header, or until the client closes.
      while (request.find("\r\n\r\n") == std::string::npos) {
        const ssize_t n = read(c, buffer, sizeof buffer);
        if (n <= 0) break;
        request.append(buffer, size_t(n));
      }
      {
        std::lock_guard<std::mutex> g(FLock);
        // Keeps the first line, method and address with its parameters, which is where
        // REQUEST=GetCapabilities appears.
        FRequests << QString::fromStdString(request.substr(0, request.find("\r\n")));
      }
      // The connection is held without an answer, so the client runs into its timeout. The flag is
      // looked at every 20 milliseconds, which lets the destructor finish.
      if (Silent) {
        while (!FStop) std::this_thread::sleep_for(std::chrono::milliseconds(20));
      } else {
        // The length is counted in bytes, as HTTP requires, and the connection is announced as
        // closing because it is closed right after the answer.
        const std::string answer = "HTTP/1.1 200 OK\r\nContent-Type: application/vnd.ogc.wms_xml\r\nContent-Length: " +
                                   std::to_string(Body.size()) + "\r\nConnection: close\r\n\r\n" + Body;
        (void)!write(c, answer.data(), answer.size());
      }
      close(c);
    }
  }
  int FSocket = -1;
  quint16 FPort = 0;
  std::atomic<bool> FStop{false};
  std::thread FThread;
  std::mutex FLock;
  QStringList FRequests;
};

// The document sends its requests back to the given address. The outer layer has a title but no
// name, so it is a mere group and must not appear in the list; "roads" and "rivers" must. "&amp;"
// in a title has to come back as "&".
std::string Capabilities(const QString& AURL) {
  const std::string url = AURL.toStdString() + "?";
  const std::string online = "<OnlineResource xmlns:xlink=\"http://www.w3.org/1999/xlink\" xlink:href=\"" + url + "\"/>";
  return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<WMT_MS_Capabilities version=\"1.1.1\">"
         "<Service><Name>OGC:WMS</Name><Title>Loopback</Title>" + online + "</Service><Capability><Request>"
         "<GetCapabilities><Format>application/vnd.ogc.wms_xml</Format><DCPType><HTTP><Get>" + online +
         "</Get></HTTP></DCPType></GetCapabilities><GetMap><Format>image/png</Format><DCPType><HTTP><Get>" + online +
         "</Get></HTTP></DCPType></GetMap></Request>"
         "<Layer><Title>All</Title><SRS>EPSG:4326</SRS>"
         "<LatLonBoundingBox minx=\"-10\" miny=\"40\" maxx=\"10\" maxy=\"60\"/>"
         "<Layer><Name>roads</Name><Title>Roads &amp; ways</Title>"
         "<LatLonBoundingBox minx=\"-10\" miny=\"40\" maxx=\"10\" maxy=\"60\"/></Layer>"
         "<Layer><Name>rivers</Name><Title>Rivers</Title>"
         "<LatLonBoundingBox minx=\"-10\" miny=\"40\" maxx=\"10\" maxy=\"60\"/></Layer>"
         "</Layer></Capability></WMT_MS_Capabilities>";
}

// A list that keeps what it is given.
class TRecordingList : public TNullListViewHandler {
 public:
  struct TItem {
    TV_Object* Data;
    QString Name, Sub;
  };
  QList<TItem> Items;
  // Goes up with BeginUpdate and down with EndUpdate, so 0 after a call means that the two were
  // paired, also when the call raised.
  qint32 Updates = 0;

  qint32 GetItemsCount() override { return qint32(Items.size()); }
  void BeginUpdate() override { ++Updates; }
  void EndUpdate() override { --Updates; }
  // The handle is the new number of items, not an address: the first item gets 1, which keeps it
  // apart from null, and AddSubItems subtracts 1 to find position 0. It must not be dereferenced.
  void* Add(TV_Object* VardokClass, qint32, const QString& Name, const QString&, qint32) override {
    Items.append({VardokClass, Name, QString()});
    return reinterpret_cast<void*>(quintptr(Items.size()));
  }
  void AddSubItems(void* Item, const QString& S1, const QString&) override {
    Items[qsizetype(quintptr(Item)) - 1].Sub = S1;
  }
  void Clear() override { Items.clear(); }
};

class WMSLayerInfo : public MessageSuite {
 protected:
  // Runs after a failed test as well, so an allowed host or a short timeout does not reach the
  // next one.
  void TearDown() override {
    MessageSuite::TearDown();
    SetGISWebHosts({});
    SetGISWebTimeouts(10, 30);
  }
};

TEST_F(WMSLayerInfo, TheServiceLayersAreListedWithTheirTitles) {
  TLoopbackService service;
  service.Body = Capabilities(service.URL());
  // The host is listed without a port, although the service runs on a changing one.
  SetGISWebHosts({S("127.0.0.1")});
  auto doc = TVClass_DocumentItem::CreateRoot();
  doc->SetADC_FILE(service.URL());
  TRecordingList list;
  GetWMSLayerInfo(doc.get(), &list);
  ASSERT_EQ(list.Items.size(), 2);
  EXPECT_EQ(list.Items[0].Name, S("roads"));
  EXPECT_EQ(list.Items[0].Sub, S("Roads & ways"));
  // The entry carries the document item it was read from.
  EXPECT_EQ(list.Items[0].Data, doc.get());
  EXPECT_EQ(list.Items[1].Name, S("rivers"));
  EXPECT_EQ(list.Items[1].Sub, S("Rivers"));
  EXPECT_EQ(list.Updates, 0);
  ASSERT_FALSE(service.Requests().isEmpty());
  EXPECT_TRUE(service.Requests()[0].contains(S("REQUEST=GetCapabilities"), Qt::CaseInsensitive));

  // A missing item or a missing list ends the call quietly. The two entries stay, so the list is
  // not cleared either.
  GetWMSLayerInfo(nullptr, &list);
  GetWMSLayerInfo(doc.get(), nullptr);
  EXPECT_EQ(list.Items.size(), 2);
}

TEST_F(WMSLayerInfo, OnlyListedHostsAreAsked) {
  TLoopbackService service;
  service.Body = Capabilities(service.URL());
  auto doc = TVClass_DocumentItem::CreateRoot();
  doc->SetADC_FILE(service.URL());
  TRecordingList list;
  struct TCase {
    QStringList Hosts;
    QString Address;
  } cases[] = {
      {{}, service.URL()},
      {{S("localhost"), S("maps.example.org")}, service.URL()},
      {{S("127.0.0.1")}, S("file:///etc/passwd")},
      {{S("127.0.0.1")}, S("ftp://127.0.0.1/wms")},
      {{S("127.0.0.1")}, S("not an address")},
  };
  for (const TCase& c : cases) {
    SetGISWebHosts(c.Hosts);
    doc->SetADC_FILE(c.Address);
    EXPECT_THROW(GetWMSLayerInfo(doc.get(), &list), EVardokError) << c.Address.toStdString();
  }
  EXPECT_TRUE(list.Items.isEmpty());
  // No request line was recorded, so the refusal comes before a connection is used.
  EXPECT_TRUE(service.Requests().isEmpty());
  // Blanks around an entry are cut off and empty entries dropped. The check takes the scheme in
  // any case and any port.
  SetGISWebHosts({S(" 127.0.0.1 "), S("")});
  EXPECT_TRUE(GISWebAddressAllowed(S("HTTP://127.0.0.1:1/x")));
  EXPECT_EQ(GISWebHosts(), QStringList{S("127.0.0.1")});
}

TEST_F(WMSLayerInfo, ASilentOrBrokenServiceRaisesAfterItsTimeout) {
  TLoopbackService service;
  SetGISWebHosts({S("127.0.0.1")});
  auto doc = TVClass_DocumentItem::CreateRoot();
  doc->SetADC_FILE(service.URL());
  TRecordingList list;
  // The service answers promptly, but the text is no readable XML; this raises the same exception
  // type as a timeout.
  service.Body = "<not capabilities";
  EXPECT_THROW(GetWMSLayerInfo(doc.get(), &list), EVardokError);
  service.Silent = true;
  // Short timeouts keep the test quick.
  SetGISWebTimeouts(1, 1);
  const auto start = std::chrono::steady_clock::now();
  EXPECT_THROW(GetWMSLayerInfo(doc.get(), &list), EVardokError);
  // A generous bound: it tells a wait that ends from one that does not, without failing on a slow
  // machine.
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(20));
  EXPECT_TRUE(list.Items.isEmpty());
  EXPECT_EQ(list.Updates, 0);
}

}  // namespace
