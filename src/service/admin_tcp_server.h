#pragma once
// The administration server: one command line per request on a loopback TCP port;
// text commands answer one line, object commands a 4-byte little-endian length and
// the object's binary stream.

#include <QByteArray>
#include <QHash>
#include <QString>
#include <QStringList>
#include <atomic>
#include <chrono>
#include <functional>
#include <list>
#include <mutex>
#include <thread>

class TV_Vardok;

// The command table for administration clients.
enum TCmdResultType : quint8 { crt_SingleLine = 0, crt_ServiceInfoObject = 1 };
struct TServerAdminCommand {
  const char* Cmd;
  TCmdResultType CmdResultType;
};
extern const TServerAdminCommand ServerAdminCommands[11];

// Takes the first complete line (ended by LF, a CR before it dropped) out of the bytes
// received so far; false while no line is complete.
bool TakeAdminLine(QByteArray& APending, QByteArray& ALine);
// The command a line names: ASCII upper case, other bytes as "?".
QString AdminCommandName(const QByteArray& ALine);

class TVardokTCPServer {
 public:
  using TVardokTCPServer_StringFunction = std::function<QString()>;
  // An object reply: the object's stream, made under the owner's lock, and what to
  // do once it has been sent on this connection.
  struct TObjectReply {
    QByteArray Stream;
    std::function<void()> AfterSend;
  };
  using TVardokTCPServer_ObjectFunction = std::function<TObjectReply()>;
  using TNotifyEvent = std::function<void(const QString& peer)>;

  // Lines longer than this end the connection.
  static constexpr qsizetype MaxLineLength = 4096;
  // Connections beyond this many open ones are closed at once; a connection that sends
  // nothing for the idle time is closed.
  static constexpr int DefaultMaxConnections = 16;
  static constexpr int DefaultIdleTimeoutMs = 60 * 1000;

  TVardokTCPServer() = default;
  ~TVardokTCPServer();
  TVardokTCPServer(const TVardokTCPServer&) = delete;
  TVardokTCPServer& operator=(const TVardokTCPServer&) = delete;

  bool FLocalHostOnly = true;
  TNotifyEvent FOnConnectClient;
  TNotifyEvent FOnDisConnectClient;
  TNotifyEvent FOnStartSendServerCommand;
  TNotifyEvent FOnFinishSendServerCommand;

  void SetPort(quint16 port) { FPort = port; }
  void SetMaxConnections(int count) { FMaxConnections = count; }
  void SetIdleTimeoutMs(int ms) { FIdleTimeoutMs = ms; }
  // The idle time runs on this clock (the steady clock unless a test sets its own); a
  // connection looks at it at least every IdleCheckMs.
  using TClock = std::function<std::chrono::steady_clock::time_point()>;
  void SetClock(TClock clock) { FClock = std::move(clock); }
  static constexpr int IdleCheckMs = 250;
  // The bound port once active (the configured one, or the one picked for 0).
  quint16 Port() const { return FBoundPort; }
  // The address and port it listens on once active ("127.0.0.1:9099").
  const QString& ListenAddress() const { return FBoundAddress; }
  // Registering a command again replaces its function.
  void RegisterStringFunction(const QString& command, TVardokTCPServer_StringFunction fn);
  void RegisterObjectFunction(const QString& command, TVardokTCPServer_ObjectFunction fn);
  // Listens on 127.0.0.1 unless active; raises EVardokError when the port is taken.
  void Start();
  void Stop();
  bool Active() const { return FListenFd >= 0; }
  QStringList Peers() const;

  // The binary object stream of an object.
  static QByteArray ObjectStreamBytes(TV_Vardok& object);
  // Whether a peer address is this host.
  static bool IsLocalPeer(const QString& address);

 private:
  void AcceptLoop();
  void ServeConnection(int fd, QString peer);
  // One command line: the reply bytes, or false when the connection must close.
  // Sets answered to the clock's time as the reply goes out.
  bool ExecuteLine(const QByteArray& line, int fd, const QString& peer,
                   std::chrono::steady_clock::time_point& answered);

  quint16 FPort = 9099;
  int FMaxConnections = DefaultMaxConnections;
  int FIdleTimeoutMs = DefaultIdleTimeoutMs;
  TClock FClock = [] { return std::chrono::steady_clock::now(); };
  quint16 FBoundPort = 0;
  QString FBoundAddress;
  std::atomic<int> FListenFd{-1};
  std::thread FAcceptThread;
  mutable std::mutex FLock;
  QHash<QString, TVardokTCPServer_StringFunction> FStringFunctionList;
  QHash<QString, TVardokTCPServer_ObjectFunction> FObjectFunctionList;
  struct TConnection {
    int Fd;
    QString Peer;
    std::thread Thread;
  };
  std::list<TConnection> FConnections;
  QStringList FPeers;
};
