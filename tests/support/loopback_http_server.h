/*
 * The constructor opens a listening socket and starts one thread, which takes connections in turn:
 * it reads the request head, records the path, calls the handler and closes the connection. The
 * handler therefore runs on that thread, not on the test's, while the path list is shared between
 * both under a mutex. The destructor ends the thread by shutting the socket down. Two free
 * functions make a one-coloured PNG to serve and measure how much of a rendered picture shows that
 * colour.
 */
#pragma once
// A web server of the test's own on loopback: every GET is answered by the handler
// (status, content type, body, redirect target) and its path recorded; with the share of a picture's
// pixels in a served colour.

#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <QBuffer>
#include <QByteArray>
#include <QColor>
#include <QImage>
#include <QMutex>
#include <QString>
#include <QStringList>
#include <atomic>
#include <cstdlib>
#include <functional>
#include <thread>

struct TLoopbackAnswer {
  int Status = 200;
  QByteArray ContentType;
  QByteArray Body;
  QByteArray Location;  // sent as a Location header when not empty
};

class TLoopbackHttpServer {
 public:
  using THandler = std::function<TLoopbackAnswer(const QString& APath)>;
  explicit TLoopbackHttpServer(THandler AHandler) : FHandler(std::move(AHandler)) {
    FSocket = ::socket(AF_INET, SOCK_STREAM, 0);
    const int on = 1;
    ::setsockopt(FSocket, SOL_SOCKET, SO_REUSEADDR, &on, sizeof on);
    // The port stays 0, so the system picks a free one and servers running side by side do not
    // collide; getsockname below reads back which one it was.
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ::bind(FSocket, reinterpret_cast<sockaddr*>(&address), sizeof address);
    ::listen(FSocket, 16);
    socklen_t length = sizeof address;
    ::getsockname(FSocket, reinterpret_cast<sockaddr*>(&address), &length);
    FPort = ntohs(address.sin_port);
    // Started last, as Serve uses the socket at once.
    FThread = std::thread([this] { Serve(); });
  }
  ~TLoopbackHttpServer() {
    // Set before the shutdown, which wakes a waiting accept with an error, so that Serve returns
    // and the join can finish.
    FStop = true;
    ::shutdown(FSocket, SHUT_RDWR);
    ::close(FSocket);
    FThread.join();
  }
  QString URL() const { return QStringLiteral("http://127.0.0.1:%1/").arg(FPort); }
  QStringList Paths() {
    QMutexLocker lock(&FLock);
    return FPaths;
  }
  void ClearPaths() {
    QMutexLocker lock(&FLock);
    FPaths.clear();
  }

 private:
  void Serve() {
    while (!FStop) {
      const int client = ::accept(FSocket, nullptr, nullptr);
      if (client < 0) return;
      QByteArray request;
      char chunk[4096];
      while (!request.contains("\r\n\r\n")) {
        const ssize_t n = ::recv(client, chunk, sizeof chunk, 0);
        if (n <= 0) break;
        request.append(chunk, n);
      }
      // The second word of the request line with its query: "GET /a?x=1 HTTP/1.1" gives "/a?x=1".
      const QString path = QString::fromLatin1(request).section(u' ', 1, 1);
      {
        // Recorded before the answer goes out, so a client holding its answer finds its path in
        // the list. The lock ends before the handler runs, which may thus call Paths itself.
        QMutexLocker lock(&FLock);
        FPaths << path;
      }
      const TLoopbackAnswer answer = FHandler(path);
      const QByteArray text = "HTTP/1.1 " + QByteArray::number(answer.Status) + " X\r\nContent-Type: " +
                              answer.ContentType + "\r\n" +
                              (answer.Location.isEmpty() ? QByteArray() : "Location: " + answer.Location + "\r\n") +
                              "Connection: close\r\nContent-Length: " +
                              QByteArray::number(answer.Body.size()) + "\r\n\r\n" + answer.Body;
      ::send(client, text.constData(), size_t(text.size()), MSG_NOSIGNAL);
      ::close(client);
    }
  }
  THandler FHandler;
  int FSocket = -1;
  quint16 FPort = 0;
  std::atomic<bool> FStop{false};
  std::thread FThread;
  QMutex FLock;
  QStringList FPaths;
};

// A PNG of the size in one colour.
inline QByteArray LoopbackPNG(const QSize& ASize, const QColor& AColour) {
  // The alpha channel keeps a translucent colour translucent in the PNG.
  QImage picture(ASize, QImage::Format_ARGB32);
  picture.fill(AColour);
  QByteArray png;
  QBuffer buffer(&png);
  buffer.open(QIODevice::WriteOnly);
  picture.save(&buffer, "PNG");
  return png;
}

// The share of the picture's opaque pixels near the colour.
inline double ColourShare(const QImage& APicture, const QColor& AColour, int ATolerance = 4) {
  // Without this a null picture would divide zero by zero.
  if (APicture.isNull()) return 0;
  qint64 hits = 0;
  for (int y = 0; y < APicture.height(); ++y)
    for (int x = 0; x < APicture.width(); ++x) {
      const QColor c = APicture.pixelColor(x, y);
      // The tolerance is exclusive: at 4, a compared channel may be off by 3.
      if (c.alpha() > 200 && std::abs(c.red() - AColour.red()) < ATolerance &&
          std::abs(c.green() - AColour.green()) < ATolerance)
        ++hits;
    }
  // Transparent pixels count in the divisor: 50 hits among 100 pixels give 0.5, even if the other
  // 50 are transparent.
  return double(hits) / double(APicture.width() * APicture.height());
}
