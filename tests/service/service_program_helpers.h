#pragma once
// Helpers of the tests that start the service program: a free loopback port and curl.

#include <QPair>
#include <QProcess>
#include <QString>
#include <QStringList>
#include <QTcpServer>

inline quint16 FreePort() {
  QTcpServer probe;
  probe.listen(QHostAddress::LocalHost, 0);
  return probe.serverPort();
}

// curl on loopback: the status code and the body.
inline QPair<QString, QByteArray> Curl(const QStringList& args) {
  QProcess curl;
  curl.start(QStringLiteral("curl"),
             QStringList{QStringLiteral("-s"), QStringLiteral("-w"), QStringLiteral("\n%{http_code}")} + args);
  curl.waitForFinished(15000);
  QByteArray out = curl.readAllStandardOutput();
  const qsizetype nl = out.lastIndexOf('\n');
  return {QString::fromLatin1(out.mid(nl + 1)), out.left(nl)};
}
