// What the program tells a person who starts it, and how it ends when it cannot start:
// the start message on stderr (terminal or not), a taken port or a missing "-af" folder
// ending the program with a failure status and the reason, and a data folder that works
// wherever it is copied to. The getting-started walk of docs/ runs here as written, from the
// first login to the drawings of the borehole.

#include <gtest/gtest.h>

#include <QDir>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QImage>
#include <QRegularExpression>
#include <QTcpServer>

#include <functional>

#include <nlohmann/json.hpp>

#include "service_messages_fixture.h"
#include "service_program_helpers.h"
#include "service/config/datapools.h"
#include "service/config/web_layouts.h"

#ifndef VARDOK_SOURCE_DIR
#error "compile with VARDOK_SOURCE_DIR"
#endif

namespace {

class ProgramStart : public ServiceMessagesTest {
 protected:
  void SetUp() override { ASSERT_TRUE(Dir.isValid()); }

  QTemporaryDir Dir;
};

TEST_F(ProgramStart, TheStartMessageNamesWhereToGoOnStderr) {
  TServiceProgram program(Dir.path());
  program.Configure();
  program.LogToStderr = false;  // not a terminal, no log on stderr: the message comes all the same
  ASSERT_TRUE(program.Start()) << program.Output.toStdString();
  const QString text = QString::fromUtf8(program.Output);
  const QString base = QStringLiteral("http://localhost:%1").arg(program.HttpPort);
  EXPECT_TRUE(text.contains(base + QStringLiteral("/swagger/swagger.html"))) << text.toStdString();
  EXPECT_TRUE(text.contains(base + QStringLiteral("/"))) << text.toStdString();
  EXPECT_TRUE(text.contains(QStringLiteral("port %1").arg(program.AdminPort))) << text.toStdString();
  EXPECT_TRUE(text.contains(QStringLiteral("\"admin\""))) << text.toStdString();
  EXPECT_TRUE(text.contains(Dir.filePath(QStringLiteral("first-administrator-password.txt")))) << text.toStdString();
  EXPECT_TRUE(text.contains(QStringLiteral("docs/getting-started.md"))) << text.toStdString();
  EXPECT_FALSE(text.contains(program.AdminPassword())) << "the password stays in its file";
}

// Where no syslog socket is (a container has none), the detail of an error the client
// gets only as the kind of fault is on stderr: otherwise it would be nowhere.
TEST_F(ProgramStart, WithoutSyslogTheDetailOfAnErrorIsOnStderr) {
  if (QFileInfo::exists(QStringLiteral("/dev/log"))) GTEST_SKIP() << "syslog takes the entries here";
  TServiceProgram program(Dir.path());
  program.Configure();
  program.LogToStderr = false;
  ASSERT_TRUE(program.Start()) << program.Output.toStdString();
  program.Stop();
  // The database file is damaged: every read of it is a driver's error.
  QFile file(Dir.filePath(QStringLiteral("databases/Vardok.sqlite")));
  ASSERT_TRUE(file.open(QIODevice::ReadWrite));
  file.write(QByteArray(100, 'x'));
  file.close();
  ASSERT_TRUE(program.Start()) << program.Output.toStdString();
  const auto answer = Curl({QStringLiteral("-H"), QStringLiteral("Authorization: Bearer ") + program.Token(),
                            program.Base() + QStringLiteral("/api/GetProjects")});
  // A fault of the database, named by its kind.
  EXPECT_EQ(answer.first, QStringLiteral("500")) << answer.second.toStdString();
  EXPECT_TRUE(answer.second.contains("The database is damaged.")) << answer.second.toStdString();
  EXPECT_FALSE(answer.second.contains("not a database")) << answer.second.toStdString();
  EXPECT_TRUE(program.WaitFor("not a database", 5000)) << program.Output.toStdString();
}

TEST_F(ProgramStart, FatalStartErrorsEndTheProgramWithTheReason) {
  // The HTTP port is taken.
  TServiceProgram program(Dir.path());
  program.Configure();
  QTcpServer squatter;
  ASSERT_TRUE(squatter.listen(QHostAddress::Any, program.HttpPort));
  QElapsedTimer clock;
  clock.start();
  program.Launch();
  ASSERT_TRUE(program.Process.waitForFinished(20000)) << program.Output.toStdString();
  program.Output += program.Process.readAll();
  EXPECT_NE(program.Process.exitCode(), 0);
  EXPECT_LT(clock.elapsed(), 20000);
  const QString text = QString::fromUtf8(program.Output);
  EXPECT_TRUE(text.contains(QString::number(program.HttpPort))) << text.toStdString();
  EXPECT_TRUE(text.contains(QStringLiteral("Address already in use"), Qt::CaseInsensitive)) << text.toStdString();
  squatter.close();

  // A damaged users file or service configuration: the start ends with its reason.
  for (const char* damaged : {"CONFIG/UsersAndGroups.set", "VardokService.cfg"}) {
    QFile file(Dir.filePath(QLatin1String(damaged)));
    ASSERT_TRUE(file.open(QIODevice::ReadWrite)) << damaged;
    const QByteArray kept = file.readAll();
    file.resize(0);
    file.write("not a stored object");
    file.close();
    program.Launch();
    ASSERT_TRUE(program.Process.waitForFinished(20000)) << program.Output.toStdString();
    program.Output += program.Process.readAll();
    EXPECT_NE(program.Process.exitCode(), 0) << damaged;
    EXPECT_TRUE(program.Output.contains("could not start")) << damaged << program.Output.toStdString();
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(kept);
    file.close();
  }

  // "-af" naming a folder that is not there: refused before anything is written.
  const QString missing = Dir.filePath(QStringLiteral("no/such/folder"));
  program.Launch({QStringLiteral("-af") + missing});
  ASSERT_TRUE(program.Process.waitForFinished(20000));
  program.Output += program.Process.readAll();
  EXPECT_NE(program.Process.exitCode(), 0);
  EXPECT_TRUE(program.Output.contains(missing.toUtf8())) << program.Output.toStdString();
  EXPECT_FALSE(QFileInfo::exists(missing));
}

// An option the program does not know is answered with the usage and status 2, before
// anything is written: a copy of the program in a folder of its own leaves the folder as
// it was (the default installation would go there).
TEST_F(ProgramStart, AnUnknownOptionAnswersTheUsageAndWritesNothing) {
  const QString bin = Dir.filePath(QStringLiteral("bin"));
  ASSERT_TRUE(QDir().mkpath(bin));
  const QString exe = bin + QStringLiteral("/vardok-service");
  ASSERT_TRUE(QFile::copy(QStringLiteral(VARDOK_SERVICE_EXE), exe));
  for (const char* option : {"--help", "-x", "-AF/tmp"}) {
    QProcess process;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    process.setProcessEnvironment(env);
    process.setWorkingDirectory(bin);
    process.start(exe, {QString::fromLatin1(option)});
    ASSERT_TRUE(process.waitForFinished(20000)) << option;
    const QByteArray err = process.readAllStandardError();
    EXPECT_EQ(process.exitStatus(), QProcess::NormalExit) << option;
    EXPECT_EQ(process.exitCode(), 2) << option;
    EXPECT_TRUE(err.contains("usage: vardok-service")) << option << err.toStdString();
    EXPECT_TRUE(err.contains(option)) << option << err.toStdString();
    EXPECT_TRUE(process.readAllStandardOutput().isEmpty()) << option;
    QStringList written;
    QDirIterator it(Dir.path(), QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
    while (it.hasNext()) written << it.next().mid(Dir.path().size());
    written.sort();
    EXPECT_EQ(written, (QStringList{QStringLiteral("/bin"), QStringLiteral("/bin/vardok-service")}))
        << option << written.join(u' ').toStdString();
  }
}

// The number of projects a program's database answers.
size_t ProjectCount(const TServiceProgram& AProgram) {
  const QString token = AProgram.Token();
  const auto answer = Curl({QStringLiteral("-H"), QStringLiteral("Authorization: Bearer ") + token,
                            AProgram.Base() + QStringLiteral("/api/GetProjects")});
  const auto json = nlohmann::json::parse(answer.second.toStdString(), nullptr, false);
  return json.is_object() && json.contains("Rows") ? json["Rows"].size() : size_t(-1);
}

// The answer to posting a project of the template's columns.
QPair<QString, QByteArray> PostProject(const TServiceProgram& AProgram) {
  const QString auth = QStringLiteral("Authorization: Bearer ") + AProgram.Token();
  auto table = nlohmann::json::parse(
      Curl({QStringLiteral("-H"), auth, AProgram.Base() + QStringLiteral("/NewData?RequestData=Project")}).second.toStdString());
  nlohmann::json row = nlohmann::json::array();
  for (const auto& f : table["Fields"]) row.push_back(f["Name"] == "PRJ_NAME" ? nlohmann::json("P") : nlohmann::json());
  table["Rows"] = nlohmann::json::array({row});
  return Curl({QStringLiteral("-H"), auth, QStringLiteral("--data-binary"), QString::fromStdString(table.dump()),
               AProgram.Base() + QStringLiteral("/SetData?RequestData=Project")});
}

void AddProject(const TServiceProgram& AProgram) { EXPECT_EQ(PostProject(AProgram).first, QStringLiteral("200")); }

void CopyFolder(const QString& AFrom, const QString& ATo) {
  QDirIterator it(AFrom, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
  while (it.hasNext()) {
    const QString file = it.next();
    const QString target = ATo + file.mid(AFrom.size());
    QDir().mkpath(QFileInfo(target).absolutePath());
    QFile::copy(file, target);
  }
}

TEST_F(ProgramStart, ACopiedDataFolderUsesItsOwnDatabase) {
  const QString original = Dir.filePath(QStringLiteral("original"));
  const QString copy = Dir.filePath(QStringLiteral("copy"));
  ASSERT_TRUE(QDir().mkpath(original));
  TServiceProgram first(original);
  first.Configure();
  ASSERT_TRUE(first.Start()) << first.Output.toStdString();
  AddProject(first);
  EXPECT_EQ(ProjectCount(first), 1u);
  first.Stop();

  CopyFolder(original, copy);
  TServiceProgram second(copy);
  second.Configure();  // other ports; the copy keeps everything else
  ASSERT_TRUE(second.Start()) << second.Output.toStdString();
  EXPECT_EQ(ProjectCount(second), 1u);
  AddProject(second);
  EXPECT_EQ(ProjectCount(second), 2u);
  second.Stop();

  ASSERT_TRUE(first.Start()) << first.Output.toStdString();
  EXPECT_EQ(ProjectCount(first), 1u) << "the original's database is its own";
}

// Makes a folder and everything in it unchangeable (also for root, which the tests may
// run as) while it lives; Active() is false where the file system cannot do so.
class TImmutableFolder {
 public:
  explicit TImmutableFolder(const QString& AFolder) : FFolder(AFolder) {
    FActive = QProcess::execute(QStringLiteral("chattr"), {QStringLiteral("-R"), QStringLiteral("+i"), FFolder}) == 0;
  }
  ~TImmutableFolder() { QProcess::execute(QStringLiteral("chattr"), {QStringLiteral("-R"), QStringLiteral("-i"), FFolder}); }
  bool Active() const { return FActive; }

 private:
  QString FFolder;
  bool FActive = false;
};

TEST_F(ProgramStart, AReadOnlyInstallationAnswersReadsAndRefusesWrites) {
  const QString folder = Dir.filePath(QStringLiteral("installed"));
  ASSERT_TRUE(QDir().mkpath(folder));
  TServiceProgram program(folder);
  program.Configure();
  ASSERT_TRUE(program.Start()) << program.Output.toStdString();
  AddProject(program);
  program.Stop();

  TImmutableFolder readOnly(folder);
  if (!readOnly.Active()) GTEST_SKIP() << "the file system cannot make the folder read-only";
  ASSERT_TRUE(program.Start()) << program.Output.toStdString();
  EXPECT_EQ(ProjectCount(program), 1u);
  // A whole project as its template asks: the write reaches the database, which cannot
  // take it, a fault of the installation named by its kind.
  const auto write = PostProject(program);
  EXPECT_EQ(write.first, QStringLiteral("500")) << write.second.toStdString();
  EXPECT_TRUE(write.second.contains("\"errormessage\":\"The database could not be written: it is read-only.\""))
      << write.second.toStdString();
  EXPECT_EQ(ProjectCount(program), 1u);
  program.Stop();

  // A fresh folder that cannot be written: the start ends with a failure status.
  const QString fresh = Dir.filePath(QStringLiteral("fresh"));
  ASSERT_TRUE(QDir().mkpath(fresh));
  TServiceProgram empty(fresh);
  TImmutableFolder freshReadOnly(fresh);
  empty.Launch();
  ASSERT_TRUE(empty.Process.waitForFinished(20000)) << empty.Output.toStdString();
  empty.Output += empty.Process.readAll();
  EXPECT_NE(empty.Process.exitCode(), 0);
  EXPECT_TRUE(empty.Output.contains("could not start")) << empty.Output.toStdString();
}

// The shell blocks of docs/getting-started.md, run as they are written against the
// program started as the README's run command starts it (its data folder, its port), with
// VARDOK naming the address the walk talks to. Every answer the walk gets names its
// content type (curl keeps each answer's headers aside).
TEST_F(ProgramStart, TheGettingStartedWalkRunsAsWritten) {
  QFile doc(QStringLiteral(VARDOK_SOURCE_DIR "/docs/getting-started.md"));
  ASSERT_TRUE(doc.open(QIODevice::ReadOnly));
  const QString text = QString::fromUtf8(doc.readAll());
  static const QRegularExpression block(QStringLiteral("```sh\\n(.*?)```"),
                                        QRegularExpression::DotMatchesEverythingOption);
  QString script = QStringLiteral(
      "set -euo pipefail\n"
      "mkdir -p \"$PWD/.headers\"\n"
      "curl() { local h; h=$(mktemp -p \"$PWD/.headers\" XXXXXX); printf '%s' \"${@: -1}\" > \"$h.url\";"
      // A body posted without the JSON content type is noted: the service would read it as a form.
      " case \" $* \" in *' --data-binary '*) case \"$*\" in *'Content-Type: application/json'*) ;;"
      " *) printf '%s\\n' \"${@: -1}\" >> \"$PWD/.form-posts\";; esac;; esac;"
      " command curl -D \"$h\" \"$@\"; }\n");
  for (auto it = block.globalMatch(text); it.hasNext();) script += it.next().captured(1);
  ASSERT_TRUE(script.contains(QStringLiteral("curl")));

  TServiceProgram program(Dir.path());
  program.Configure();
  ASSERT_TRUE(program.Start()) << program.Output.toStdString();
  QProcess bash;
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  env.insert(QStringLiteral("VARDOK_DATA_DIR"), Dir.path());
  env.insert(QStringLiteral("VARDOK"), QStringLiteral("http://localhost:%1").arg(program.HttpPort));
  bash.setProcessEnvironment(env);
  bash.setProcessChannelMode(QProcess::MergedChannels);
  QTemporaryDir work;  // the walk's answer files
  bash.setWorkingDirectory(work.path());
  bash.start(QStringLiteral("bash"), {QStringLiteral("-c"), script});
  ASSERT_TRUE(bash.waitForFinished(120000));
  const QString out = QString::fromUtf8(bash.readAll());
  EXPECT_EQ(bash.exitCode(), 0) << out.toStdString();
  // The walk ends reading back the data sequence it wrote.
  static const QRegularExpression values(QStringLiteral("1\\.5,\\s*\"2\\.25\"\\s*\\]\\s*,\\s*\\[\\s*3(\\.0)?,\\s*\"n\\.b\\.\""));
  EXPECT_TRUE(values.match(out).hasMatch()) << out.toStdString();
  // On the way it listed soil codes and the layouts, and drew the borehole.
  EXPECT_TRUE(out.contains(QStringLiteral("\"Long\": \"Clay\""))) << out.toStdString();
  for (const char* layout : {"\"BoreholeLog\"", "\"Section\"", "\"LayerReport\"", "\"Piper\"", "\"SitePlan\"",
                             "\"DataSequence\"", "\"GrainSize\"", "\"TimeLine\""})
    EXPECT_TRUE(out.contains(QLatin1String(layout))) << layout;
  EXPECT_TRUE(out.contains(QStringLiteral("4.25,Clay,grey,clay"))) << out.toStdString();
  EXPECT_TRUE(out.contains(QStringLiteral("\"Boreholes\""))) << out.toStdString();
  // The borehole's remark, posted as JSON, reads back as written: "+", "%41" and "&" are
  // text, not form encoding.
  EXPECT_TRUE(out.contains(QStringLiteral("\"core 2+1 m & casing, sample ref. %41\""))) << out.toStdString();
  // Every body of the walk went as JSON.
  {
    QFile formPosts(QDir(work.path()).filePath(QStringLiteral(".form-posts")));
    EXPECT_FALSE(formPosts.exists()) << (formPosts.open(QIODevice::ReadOnly) ? formPosts.readAll().toStdString() : "");
  }
  // It wrote a ground-water level and read it back.
  EXPECT_TRUE(out.contains(QStringLiteral("\"WDSTGW\"")) && out.contains(QStringLiteral("\"GW\""))) << out.toStdString();
  // It built a well and read its casing back.
  EXPECT_TRUE(out.contains(QStringLiteral("\"BORECAS\"")) && out.contains(QStringLiteral("\"SU\""))) << out.toStdString();
  const QDir answers(work.path());
  // It wrote two water analyses and read them back.
  EXPECT_TRUE(out.contains(QStringLiteral("\"SMPNAME\"")) && out.contains(QStringLiteral("\"W2\""))) << out.toStdString();
  for (const char* png : {"borehole-log.png", "section.png", "piper.png", "site-plan.png", "data-sequence.png", "map.png",
                          "grain-size.png", "time-line.png"})
    EXPECT_FALSE(QImage(answers.filePath(QLatin1String(png))).isNull()) << png;
  // The project's AGS file holds the borehole in its location, layer, sample and water-strike groups.
  {
    QFile ags(answers.filePath(QStringLiteral("project.ags")));
    ASSERT_TRUE(ags.open(QIODevice::ReadOnly));
    const QByteArray text = ags.readAll();
    for (const char* group : {"\"GROUP\",\"LOCA\"", "\"GROUP\",\"GEOL\"", "\"GROUP\",\"SAMP\"", "\"GROUP\",\"WSTG\""})
      EXPECT_TRUE(text.contains(group)) << group;
    // The borehole's long name is its location id.
    EXPECT_TRUE(text.contains("\"DATA\",\"Borehole 1\",\"RC\"")) << text.left(2000).toStdString();
  }
  // Each answer's headers (the last block: a "100 Continue" may come before it).
  const QDir headerDir(work.filePath(QStringLiteral(".headers")));
  QStringList headerFiles = headerDir.entryList(QDir::Files);
  headerFiles.removeIf([](const QString& AName) { return AName.endsWith(u".url"); });
  EXPECT_GE(headerFiles.size(), 40) << "one file per request of the walk";
  for (const QString& name : headerFiles) {
    QFile f(headerDir.filePath(name));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QList<QByteArray> blocks = f.readAll().trimmed().split('\n');
    QByteArray status;
    bool typed = false;
    for (const QByteArray& raw : blocks) {
      const QByteArray line = raw.trimmed();
      if (line.startsWith("HTTP/")) {
        status = line;
        typed = false;
      } else if (line.toLower().startsWith("content-type:") && line.size() > 14) {
        typed = true;
      }
    }
    QFile url(headerDir.filePath(name + QStringLiteral(".url")));
    EXPECT_TRUE(typed) << (url.open(QIODevice::ReadOnly) ? url.readAll().toStdString() : std::string()) << ": "
                       << status.toStdString() << " without a content type";
  }
  for (const char* name : {"borehole-log.pdf", "layers.pdf", "piper.pdf", "site-plan.pdf", "grain-size.pdf", "time-line.pdf"}) {
    QFile pdf(answers.filePath(QLatin1String(name)));
    ASSERT_TRUE(pdf.open(QIODevice::ReadOnly)) << name;
    EXPECT_TRUE(pdf.readAll().startsWith("%PDF-")) << name;
  }
}

}  // namespace

namespace {

// The layout names "/SystemData?RequestData=Layouts" lists for the administrator.
QStringList ListedLayouts(const TServiceProgram& AProgram) {
  const auto answer = Curl({QStringLiteral("-H"), QStringLiteral("Authorization: Bearer ") + AProgram.Token(),
                            AProgram.Base() + QStringLiteral("/SystemData?RequestData=Layouts")});
  const auto pools = nlohmann::json::parse(answer.second.toStdString(), nullptr, false)["Datapools"];
  QStringList names;
  if (pools.is_array() && pools.size() == 1)
    for (const auto& name : pools[0]["Layouts"]) names << QString::fromStdString(name.get<std::string>());
  return names;
}

// The pool's web layouts as the service's configuration in the data folder keeps them; only
// those whose name AKeep accepts stay.
void KeepPoolLayouts(const QString& AFolder, const std::function<bool(const QString&)>& AKeep) {
  SetVardokServiceConfigFileBase(AFolder + QStringLiteral("/VardokService"));
  auto service = TVClass_VardokService::CreateRoot();
  service->LoadAllConfig();
  TVClass_VardokConfigWebLayouts* layouts = service->GetHTTP_Server()->ServerConfig()->Datapools()->Datapool(0)->Layouts();
  for (qint32 i = layouts->Count() - 1; i >= 0; --i)
    if (!AKeep(layouts->Layout(i)->URLName())) layouts->AtFree(i);
  service->SaveAllConfig();
  SetVardokServiceConfigFileBase(QString());
}

}  // namespace

// The first start of a data folder publishes the default layouts; an installation whose
// pool was made before keeps the layouts it has, also when their files are gone.
TEST_F(ProgramStart, OnlyTheFirstStartPublishesTheDefaultLayouts) {
  TServiceProgram program(Dir.path());
  program.Configure();
  ASSERT_TRUE(program.Start()) << program.Output.toStdString();
  EXPECT_EQ(ListedLayouts(program), (QStringList{QStringLiteral("Demo"), QStringLiteral("BoreholeLog"), QStringLiteral("Section"),
                                                QStringLiteral("LayerReport"), QStringLiteral("Piper"),
                                                QStringLiteral("SitePlan"), QStringLiteral("DataSequence"),
                                                QStringLiteral("GrainSize"), QStringLiteral("TimeLine")}));
  program.Stop();

  KeepPoolLayouts(Dir.path(), [](const QString& AName) { return AName == QLatin1String("Demo"); });
  QString sheet;
  for (QDirIterator it(Dir.path(), QDir::Files, QDirIterator::Subdirectories); it.hasNext();)
    if (it.next().endsWith(QLatin1String("/BoreholeLog.VLO"))) sheet = it.filePath();
  ASSERT_FALSE(sheet.isEmpty());
  ASSERT_TRUE(QFile::remove(sheet));
  program.Configure();
  ASSERT_TRUE(program.Start()) << program.Output.toStdString();
  EXPECT_EQ(ListedLayouts(program), QStringList{QStringLiteral("Demo")});
  EXPECT_FALSE(QFileInfo::exists(sheet));
}
