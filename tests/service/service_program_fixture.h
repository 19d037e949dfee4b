#pragma once
// The fixture of the tests that start the service program: a data folder whose service
// configuration names free loopback ports, the program started on it with its log on
// the merged output, and its first administrator's password (a TServiceProgram).

#include <gtest/gtest.h>

#include <QDeadlineTimer>
#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>

#include <csignal>
#include <iostream>

#include "framework/persistent/class_registry.h"
#include "framework/persistent/message_tables.h"
#include "service/config/server_config.h"
#include "service/vardok_service.h"
#include "service_program_helpers.h"

class ServiceProgramFixture : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    InitVardokClassRegistry();
    RegisterAllVardokClassTables();
    LoadMessageTables();
  }
  static void TearDownTestSuite() { FreeMessageTables(); }

  // The service's own configuration lives in the data folder: its HTTP port here, the
  // administration port (and any further ini lines) in the ini file.
  void SetUp() override {
    ASSERT_TRUE(data.isValid());
    program.Configure(iniExtra);
  }
  void TearDown() override {
    if (process.state() == QProcess::Running) program.Stop();
    // What the program said explains most failures that only show at the client.
    if (HasFailure()) std::cerr << "The program's output:\n" << output.right(8000).toStdString() << '\n';
  }

  void Start() {
    program.Launch();
    ASSERT_TRUE(process.state() != QProcess::NotRunning);
  }
  bool WaitFor(const QByteArray& text) { return program.WaitFor(text); }
  // Starts the program and waits until it has started and HTTP listens; ports another test
  // took since they were chosen are chosen anew.
  void StartListening() {
    ASSERT_TRUE(program.Start()) << output.toStdString();
    ASSERT_TRUE(output.contains("HTTP server listening on port " + QByteArray::number(httpPort))) << output.toStdString();
  }
  void StopWithSigterm() {
    program.Stop();
    ASSERT_EQ(process.state(), QProcess::NotRunning);
  }

  QString PasswordFile() const { return program.PasswordFile(); }
  QString AdminPassword() const { return program.AdminPassword(); }
  QString Base() const { return program.Base(); }

  QTemporaryDir data;
  // Lines appended to the ini file by a test's own SetUp before the base's.
  QByteArray iniExtra;
  TServiceProgram program{data.path()};
  quint16& httpPort = program.HttpPort;
  quint16& adminPort = program.AdminPort;
  QProcess& process = program.Process;
  QByteArray& output = program.Output;
};
