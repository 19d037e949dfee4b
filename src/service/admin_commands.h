#pragma once
// The commands the service registers on its administration server.

#include <QDateTime>
#include <QString>

#include "service/admin_tcp_server.h"

// What the commands ask of the host (the main window and the service object).
class IVardokAdminHost {
 public:
  virtual ~IVardokAdminHost() = default;
  // The time of the last HTTP start; invalid before the first.
  virtual QDateTime StartupTime() const = 0;
  virtual bool HTTPActive() const = 0;
  // Empty when HTTP listens afterwards; otherwise why it does not (the port could not be
  // bound, the configuration names no valid port).
  virtual QString StartHTTP(bool reload) = 0;
  virtual void StopHTTP(bool reload) = 0;
  // Reads the service configuration again; raises when that fails.
  virtual void ReadVardokServiceConfig() = 0;
  virtual QString MainIniFileName() const = 0;
  virtual QString FileVersion() const = 0;
  virtual QString ExecutablePath() const = 0;
  virtual QString GetDatabaseList() = 0;
  // The message stack and the request history as streams, made under their locks;
  // the after-send action marks them transmitted.
  virtual TVardokTCPServer::TObjectReply ServiceMessagesReply() = 0;
  virtual TVardokTCPServer::TObjectReply RequestHistoryReply() = 0;
};

// Registers the command set on the server, in the order of the command table.
void RegisterAdminCommands(TVardokTCPServer& server, IVardokAdminHost& host);
