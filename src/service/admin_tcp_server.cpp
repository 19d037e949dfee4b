/*
 * Accepts loopback connections on one thread and serves each on a thread of its own, which cuts
 * the received bytes into lines, runs the registered function and sends its reply. FLock guards
 * the function lists, the connections and the peers; command functions run without it. The event
 * handlers, limits and clock are read without a common lock, so they are set before Start. Stop
 * ends the accept thread first and then the connections, which tidy up after themselves.
 */
#include "service/admin_tcp_server.h"


#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "core/messages.h"
#include "core/vardok_error.h"
#include "framework/persistent/tv_vardok.h"
#include "framework/persistent/vardok_stream.h"
#include "service/listening_socket.h"

// The length 11 is repeated in the header's extern declaration, so a new row changes both.
// ExecuteLine picks the reply form by the list a function is registered in, not by this table.
const TServerAdminCommand ServerAdminCommands[11] = {
    {"STARTUPTIME", crt_SingleLine},
    {"STOP_HTTP", crt_SingleLine},
    {"START_HTTP", crt_SingleLine},
    {"RELOADCONFIG", crt_SingleLine},
    {"GET_HTTPSTATE", crt_SingleLine},
    {"GET_VARDOK_INI", crt_SingleLine},
    {"GET_VARDOKSERVICE_EXE", crt_SingleLine},
    {"GET_HTTPSERVERINFOOBJECT", crt_ServiceInfoObject},
    {"GET_ServiceMessages", crt_ServiceInfoObject},
    {"GET_DatabaseList", crt_SingleLine},
    {"GET_VARDOK_SERVICEVERSION", crt_SingleLine},
};

// Both arguments stay untouched when there is no LF. From "STOP_HTTP\r\nGET" the line is
// "STOP_HTTP" and "GET" stays pending for the next bytes.
bool TakeAdminLine(QByteArray& APending, QByteArray& ALine) {
  const qsizetype eol = APending.indexOf('\n');
  if (eol < 0) return false;
  ALine = APending.left(eol);
  APending.remove(0, eol + 1);
  if (ALine.endsWith('\r')) ALine.chop(1);
  return true;
}

QString AdminCommandName(const QByteArray& line) {
  QString text;
  text.reserve(line.size());
  for (const char c : line) {
    const unsigned char u = static_cast<unsigned char>(c);
    text.append(u > 127 ? QChar(u'?') : QChar(u >= 'a' && u <= 'z' ? u - 32 : u));
  }
  return text;
}

namespace {

QByteArray AsciiLine(const QString& text) {
  QByteArray bytes;
  bytes.reserve(text.size() + 2);
  for (const QChar c : text) bytes.append(c.unicode() > 127 ? '?' : char(c.unicode()));
  bytes.append("\r\n");
  return bytes;
}

bool SendAll(int fd, const QByteArray& bytes) {
  qsizetype sent = 0;
  while (sent < bytes.size()) {
    // A send may take only part of the bytes, hence the loop. MSG_NOSIGNAL turns a write to a
    // closed connection into an error instead of a SIGPIPE that would end the process.
    const ssize_t n = ::send(fd, bytes.constData() + sent, size_t(bytes.size() - sent), MSG_NOSIGNAL);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    sent += n;
  }
  return true;
}
}  // namespace

// Destroying a std::thread that is still joinable terminates the process, so Stop joins them
// before the members go.
TVardokTCPServer::~TVardokTCPServer() { Stop(); }

bool TVardokTCPServer::IsLocalPeer(const QString& address) {
  return address.compare(QStringLiteral("127.0.0.1"), Qt::CaseInsensitive) == 0 ||
         address.compare(QStringLiteral("::1"), Qt::CaseInsensitive) == 0 ||
         address.compare(QStringLiteral("0:0:0:0:0:0:0:1"), Qt::CaseInsensitive) == 0;
}

QByteArray TVardokTCPServer::ObjectStreamBytes(TV_Vardok& object) {
  TVardokStream stream;
  object.SaveVardokClassToStream(stream);
  return stream.Data();
}

void TVardokTCPServer::RegisterStringFunction(const QString& command,
                                              TVardokTCPServer_StringFunction fn) {
  std::lock_guard lock(FLock);
  // Upper case matches what AdminCommandName makes of a received line: "GET_DatabaseList" is
  // stored and looked up as "GET_DATABASELIST".
  FStringFunctionList.insert(command.toUpper(), std::move(fn));
}

void TVardokTCPServer::RegisterObjectFunction(const QString& command,
                                              TVardokTCPServer_ObjectFunction fn) {
  std::lock_guard lock(FLock);
  FObjectFunctionList.insert(command.toUpper(), std::move(fn));
}

QStringList TVardokTCPServer::Peers() const {
  std::lock_guard lock(FLock);
  return FPeers;
}

void TVardokTCPServer::Start() {
  if (Active()) return;
  sockaddr_in addr{};
  addr.sin_family = AF_INET;
  addr.sin_port = htons(FPort);
  // Administration commands stop and reload the service: loopback only.
  addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  const int fd = ListenOn(addr, 16);
  if (fd < 0)
    throw EVardokError::CreateStr(QStringLiteral("The administration server could not listen on port ") +
                                      QString::number(FPort) + QStringLiteral(": ") +
                                      QString::fromLocal8Bit(std::strerror(errno)) + QLatin1Char('.'),
                                  EC_WebService_System_Error);
  FBoundPort = BoundPort(fd, FPort);
  FBoundAddress = BoundAddress(fd);
  // Set after the port and address, so whoever sees Active() finds them filled, and before the
  // thread starts, because AcceptLoop returns at once on a negative descriptor.
  FListenFd = fd;
  FAcceptThread = std::thread([this] { AcceptLoop(); });
}

void TVardokTCPServer::Stop() {
  // The exchange lets one caller alone take the descriptor; a second Stop sees -1 and returns.
  const int fd = FListenFd.exchange(-1);
  if (fd < 0) return;
  ::shutdown(fd, SHUT_RDWR);
  ::close(fd);
  if (FAcceptThread.joinable()) FAcceptThread.join();
  std::list<TConnection> connections;
  {
    std::lock_guard lock(FLock);
    for (TConnection& c : FConnections) ::shutdown(c.Fd, SHUT_RDWR);
    // The entries leave the shared list so that the joins below run without FLock. Each connection
    // thread needs that lock to finish, and joining under it would deadlock. For the same reason
    // Stop must not be called from a command function, whose thread would join itself.
    connections.splice(connections.end(), FConnections);
  }
  for (TConnection& c : connections)
    if (c.Thread.joinable()) c.Thread.join();
}

void TVardokTCPServer::AcceptLoop() {
  for (;;) {
    const int listenFd = FListenFd.load();
    if (listenFd < 0) return;
    pollfd p{listenFd, POLLIN, 0};
    // The 200 ms limit makes the loop look at FListenFd again even when nobody connects.
    if (::poll(&p, 1, 200) <= 0) continue;
    sockaddr_in6 peerAddr{};
    socklen_t len = sizeof peerAddr;
    const int fd = ::accept4(listenFd, reinterpret_cast<sockaddr*>(&peerAddr), &len, SOCK_CLOEXEC);
    if (fd < 0) continue;
    char buffer[INET6_ADDRSTRLEN] = {};
    const sockaddr* sa = reinterpret_cast<sockaddr*>(&peerAddr);
    if (sa->sa_family == AF_INET)
      inet_ntop(AF_INET, &reinterpret_cast<const sockaddr_in*>(sa)->sin_addr, buffer, sizeof buffer);
    else
      inet_ntop(AF_INET6, &peerAddr.sin6_addr, buffer, sizeof buffer);
    const QString peer = QString::fromLatin1(buffer);
    if (FLocalHostOnly && !IsLocalPeer(peer)) {
      ::close(fd);
      continue;
    }
    std::lock_guard lock(FLock);
    // Finished connections leave their thread behind; collect those first.
    for (auto it = FConnections.begin(); it != FConnections.end();) {
      if (it->Fd < 0) {
        // ServeConnection sets Fd to -1 under FLock and holds the lock to its end, so this join
        // waits only for the thread to return.
        it->Thread.join();
        it = FConnections.erase(it);
      } else {
        ++it;
      }
    }
    // Each connection holds a thread: past the cap a new one is closed unanswered.
    if (std::ssize(FConnections) >= FMaxConnections) {
      ::close(fd);
      continue;
    }
    FPeers.append(peer);
    // The lock is held until Thread is stored, so even a connection that ends at once cannot mark
    // its entry finished before then.
    FConnections.push_back({fd, peer, {}});
    TConnection& c = FConnections.back();
    c.Thread = std::thread([this, fd, peer] { ServeConnection(fd, peer); });
  }
}

void TVardokTCPServer::ServeConnection(int fd, QString peer) {
  if (FOnConnectClient) FOnConnectClient(peer);
  QByteArray pending;
  char chunk[1024];
  bool open = true;
  auto heard = FClock();
  while (open) {
    QByteArray line;
    // Lines already received are answered first and in order, before more is read.
    if (TakeAdminLine(pending, line)) {
      open = ExecuteLine(line, fd, peer, heard);
      continue;
    }
    // No LF is pending here, so this is an unfinished line that has already grown too long.
    if (pending.size() > MaxLineLength) break;
    const auto left = std::chrono::milliseconds(FIdleTimeoutMs) - (FClock() - heard);
    if (left <= std::chrono::milliseconds::zero()) break;  // idle too long
    pollfd p{fd, POLLIN, 0};
    // Waits at most 250 ms, or less near the end: with 100 ms left it waits 100. Rounding up keeps
    // a rest below 1 ms from becoming a zero wait that spins.
    const int ready = ::poll(
        &p, 1, int(std::min<std::chrono::milliseconds::rep>(
                   IdleCheckMs, std::chrono::ceil<std::chrono::milliseconds>(left).count())));
    if (ready < 0 && errno == EINTR) continue;
    if (ready < 0) break;
    if (ready == 0) continue;
    const ssize_t n = ::recv(fd, chunk, sizeof chunk, 0);
    if (n < 0 && errno == EINTR) continue;
    // A client that hangs up and the shutdown in Stop both end up here with 0.
    if (n <= 0) break;
    heard = FClock();
    pending.append(chunk, n);
  }
  ::shutdown(fd, SHUT_RDWR);
  std::lock_guard lock(FLock);
  // FPeers has one entry per connection, so two from the same address need just one removed.
  for (qsizetype k = 0; k < FPeers.size(); ++k)
    if (FPeers.at(k).compare(peer, Qt::CaseInsensitive) == 0) {
      FPeers.removeAt(k);
      break;
    }
  // Marked before the close, since the system may give the same number to the next connection at
  // once.
  for (TConnection& c : FConnections)
    if (c.Fd == fd) c.Fd = -1;
  ::close(fd);
  if (FOnDisConnectClient) FOnDisConnectClient(peer);
}

bool TVardokTCPServer::ExecuteLine(const QByteArray& line, int fd, const QString& peer,
                                   std::chrono::steady_clock::time_point& answered) {
  // A whole line can still be too long: 4000 pending bytes plus a chunk of 1024 ending in LF make
  // 5023.
  if (line.size() > MaxLineLength) return false;
  // A long command's time is not the client's silence: the idle time runs from its reply,
  // read before the client can see the reply.
  const auto reply = [&](const QByteArray& bytes) {
    answered = FClock();
    return SendAll(fd, bytes);
  };
  const QString command = AdminCommandName(line);
  TVardokTCPServer_StringFunction textFn;
  TVardokTCPServer_ObjectFunction objectFn;
  {
    std::lock_guard lock(FLock);
    // Copies are taken so that a slow command does not hold the lock. A missing name yields an
    // empty function, which tests false.
    textFn = FStringFunctionList.value(command);
    objectFn = FObjectFunctionList.value(command);
  }
  try {
    if (textFn) {
      const QString text = textFn();
      if (!reply(AsciiLine(text))) return false;
      if (FOnFinishSendServerCommand) FOnFinishSendServerCommand(peer);
      return true;
    }
    if (objectFn) {
      if (FOnStartSendServerCommand) FOnStartSendServerCommand(peer);
      TObjectReply object = objectFn();
      const quint32 size = quint32(object.Stream.size());
      QByteArray block;
      block.reserve(4 + object.Stream.size());
      // Low byte first: a stream of 300 bytes starts with 2C 01 00 00.
      for (int i = 0; i < 4; ++i) block.append(char((size >> (8 * i)) & 0xFF));
      block.append(object.Stream);
      if (!reply(block)) return false;
      // Runs only after the whole block went out, so after a failed send the messages are not
      // marked transmitted.
      if (object.AfterSend) object.AfterSend();
      if (FOnFinishSendServerCommand) FOnFinishSendServerCommand(peer);
      return true;
    }
  } catch (...) {
    // A failing command ends its connection without a reply; the server goes on.
    return false;
  }
  // An unknown command gets a text line and the connection stays open.
  return reply(AsciiLine(GetMsgText(9363)));
}
