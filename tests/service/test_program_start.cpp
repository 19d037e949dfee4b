// What the program tells a person who starts it, and how it ends when it cannot start:
// the start message on stderr (terminal or not), a taken port or a missing "-af" folder
// ending the program with a failure status and the reason, and a data folder that works
// wherever it is copied to. The getting-started walk of docs/ runs here as written, from the
// first login to the drawings of the borehole.

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QImage>
#include <QRegularExpression>
#include <QTcpServer>
#include <QUrl>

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

// The address a TCP socket of this host listens on with the port, as the system lists it
// ("0.0.0.0:8090"); empty when none listens there.
QString ListeningAddress(quint16 port) {
  QFile table(QStringLiteral("/proc/net/tcp"));
  if (!table.open(QIODevice::ReadOnly)) return QString();
  table.readLine();  // the heading
  for (QByteArray line; !(line = table.readLine()).isEmpty();) {
    const QList<QByteArray> fields = line.simplified().split(' ');
    // "sl local_address rem_address st ...": the address in the host's byte order, state 0A listens.
    if (fields.size() < 4 || fields[3] != "0A") continue;
    const QList<QByteArray> local = fields[1].split(':');
    if (local.size() != 2 || local[1].toUShort(nullptr, 16) != port) continue;
    const quint32 raw = local[0].toUInt(nullptr, 16);
    return QStringLiteral("%1.%2.%3.%4:%5")
        .arg(raw & 0xff).arg((raw >> 8) & 0xff).arg((raw >> 16) & 0xff).arg(raw >> 24).arg(port);
  }
  return QString();
}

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
  // The addresses named are those the system shows listening: HTTP on every interface,
  // the administration on loopback only.
  const QString http = ListeningAddress(program.HttpPort), admin = ListeningAddress(program.AdminPort);
  EXPECT_EQ(http, QStringLiteral("0.0.0.0:%1").arg(program.HttpPort));
  EXPECT_EQ(admin, QStringLiteral("127.0.0.1:%1").arg(program.AdminPort));
  EXPECT_TRUE(text.contains(QStringLiteral("HTTP listens on:    %1 (every network interface of this host)").arg(http)))
      << text.toStdString();
  EXPECT_TRUE(text.contains(QStringLiteral("Administration:     %1 (this host only)").arg(admin))) << text.toStdString();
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

// A client of the program that asks as the walk's user: with the first administrator's
// token, bodies posted as JSON; each answer is its status code and body.
class TWalkClient {
 public:
  explicit TWalkClient(const TServiceProgram& AProgram)
      : FBase(AProgram.Base()), FAuth(QStringLiteral("Authorization: Bearer ") + AProgram.Token()) {}
  QPair<QString, QByteArray> Get(const QString& APath, const QStringList& AOptions = {}) const {
    return Curl(QStringList{QStringLiteral("-H"), FAuth} + AOptions + QStringList{FBase + APath});
  }
  QPair<QString, QByteArray> Post(const QString& APath, const QByteArray& ABody) const {
    return Curl({QStringLiteral("-H"), FAuth, QStringLiteral("-H"), QStringLiteral("Content-Type: application/json"),
                 QStringLiteral("--data-binary"), QString::fromUtf8(ABody), FBase + APath});
  }
  nlohmann::json Json(const QString& APath) const {
    return nlohmann::json::parse(Get(APath).second.toStdString(), nullptr, false);
  }

 private:
  QString FBase, FAuth;
};

// The rows of the first table of an answer, a data container or a single table.
nlohmann::json FirstRows(const nlohmann::json& AAnswer) {
  if (AAnswer.is_object() && AAnswer.contains("TVClass_VardokDataContainer"))
    return AAnswer["TVClass_VardokDataContainer"]["VardokDatasets"][0]["Dataset"]["Rows"];
  return AAnswer.is_object() && AAnswer.contains("Rows") ? AAnswer["Rows"] : nlohmann::json::array();
}

// The rows of the table of a data container that the descriptor names.
nlohmann::json RowsOf(const nlohmann::json& AContainer, const std::string& ADescriptor) {
  if (AContainer.is_object() && AContainer.contains("TVClass_VardokDataContainer"))
    for (const auto& set : AContainer["TVClass_VardokDataContainer"]["VardokDatasets"])
      if (set["Descriptor"] == ADescriptor) return set["Dataset"]["Rows"];
  return nlohmann::json();
}

// The words of a PDF's pages as pdftotext reads them.
QStringList PdfWords(const QString& AFile) {
  QProcess text;
  text.start(QStringLiteral("pdftotext"), {QStringLiteral("-raw"), AFile, QStringLiteral("-")});
  text.waitForFinished(30000);
  return QString::fromUtf8(text.readAllStandardOutput()).split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts);
}

// What a PNG answer is: its size, or an empty size when it is none.
QSize PngSize(const QByteArray& AAnswer) { return QImage::fromData(AAnswer, "PNG").size(); }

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
  // The log at the 200 dpi the walk asks for, the other sheets at the default 1000 pixels
  // high, the map's thumbnail a picture of its own size.
  EXPECT_EQ(QImage(answers.filePath(QStringLiteral("borehole-log.png"))).size(), QSize(1654, 2339));
  for (const char* png : {"section.png", "piper.png", "site-plan.png", "data-sequence.png", "grain-size.png", "time-line.png"})
    EXPECT_EQ(QImage(answers.filePath(QLatin1String(png))).size(), QSize(707, 1000)) << png;
  EXPECT_FALSE(QImage(answers.filePath(QStringLiteral("map.png"))).isNull());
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
    const QByteArray bytes = pdf.readAll();
    EXPECT_TRUE(bytes.startsWith("%PDF-")) << name;
    // An A4 page, whatever the resolution.
    EXPECT_TRUE(bytes.contains("/MediaBox [ 0 0 595.000000 842.000000 ]")) << name;
  }

  // What the guide says besides its blocks, asked as its reader would.
  const TWalkClient client(program);
  const auto fileText = [&answers](const char* AName) {
    QFile f(answers.filePath(QLatin1String(AName)));
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
  };
  static const QRegularExpression idPattern(QStringLiteral("\"([0-9A-F]{32,})\""));
  const QString object = idPattern.match(fileText("borehole.json")).captured(1);
  const QString project = QRegularExpression(QStringLiteral("\\{[0-9A-F-]{36}\\}")).match(fileText("project.json")).captured(0);
  ASSERT_FALSE(object.isEmpty());
  ASSERT_FALSE(project.isEmpty());
  const QString objectQuery = QStringLiteral("&ObjectID=") + object;
  const QString projectQuery = QStringLiteral("ProjectGUID=") + QString::fromLatin1(QUrl::toPercentEncoding(project));
  const auto objectCount = [&client, &projectQuery] {
    return FirstRows(client.Json(QStringLiteral("/api/getobjects?") + projectQuery)).size();
  };
  const auto expectRefused = [](const QPair<QString, QByteArray>& AAnswer, const QStringList& AReasons) {
    EXPECT_EQ(AAnswer.first, QStringLiteral("400")) << AAnswer.second.toStdString();
    const auto body = nlohmann::json::parse(AAnswer.second.toStdString(), nullptr, false);
    ASSERT_TRUE(body.is_object() && body.contains("jSONVardokError")) << AAnswer.second.toStdString();
    EXPECT_EQ(body["jSONVardokError"]["code"], 400);
    const QString message = QString::fromStdString(body["jSONVardokError"]["errormessage"].get<std::string>());
    for (const QString& reason : AReasons) EXPECT_TRUE(message.contains(reason)) << reason.toStdString() << ": " << message.toStdString();
  };

  // The token is valid for one day.
  {
    const QStringList parts = program.Token().split(u'.');
    ASSERT_EQ(parts.size(), 3);
    const auto claims = nlohmann::json::parse(
        QByteArray::fromBase64(parts[1].toLatin1(), QByteArray::Base64UrlEncoding).toStdString(), nullptr, false);
    ASSERT_TRUE(claims.is_object());
    EXPECT_EQ(claims["exp"].get<qint64>() - claims["iat"].get<qint64>(), 24 * 3600);
  }
  // The project template is the walk's columns and the GUID the service fills in.
  {
    QStringList names;
    const auto projectTemplate = client.Json(QStringLiteral("/NewData?RequestData=Project"));
    for (const auto& f : projectTemplate["Fields"])
      names << QString::fromStdString(f["Name"].get<std::string>());
    EXPECT_EQ(names, QStringLiteral("PRJ_NAME PRJ_ALIAS PRJ_TYPE PRJ_OPT PRJ_USER PRJ_DATE PRJ_PATH VARDOKGUID").split(u' '));
  }
  // A body without the JSON content type is read as a form: "+" a blank, "%41" an "A".
  {
    const auto asForm = Curl({QStringLiteral("-H"), QStringLiteral("Authorization: Bearer ") + program.Token(),
                              QStringLiteral("--data-binary"),
                              QStringLiteral(R"({"Format":"VardokMemTable","Version":1,"Fields":[{"Name":"PRJ_NAME","Type":"String"},)"
                                             R"({"Name":"PRJ_ALIAS","Type":"String"},{"Name":"PRJ_TYPE","Type":"String"},)"
                                             R"({"Name":"PRJ_OPT","Type":"Integer"},{"Name":"PRJ_USER","Type":"String"},)"
                                             R"({"Name":"PRJ_DATE","Type":"String"},{"Name":"PRJ_PATH","Type":"String"}],)"
                                             R"("Rows":[["form+post %41",null,null,0,null,null,null]]})"),
                              program.Base() + QStringLiteral("/SetData?RequestData=Project")});
    EXPECT_EQ(asForm.first, QStringLiteral("200")) << asForm.second.toStdString();
    EXPECT_TRUE(client.Get(QStringLiteral("/api/GetProjects")).second.contains("\"form post A\""));
  }
  // The codes and texts the guide names are in their dictionaries.
  {
    const struct {
      const char* Dictionary;
      const char* Code;
      const char* Text;
    } codes[] = {{"DRILLMTH", "RC", "rotary core"}, {"DRILLMTH", "PC", "percussion"}, {"DRILLMTH", "AU", "auger"},
                 {"DRILLMTH", "DP", "direct push"}, {"SOIL", "G", "gravel"}, {"SOIL", "S", "sand"},
                 {"SOIL", "U", "silt"}, {"SOIL", "T", "clay"}, {"COLOR", "BR", "brown"}, {"COLOR", "GR", "grey"},
                 {"SMPKIND", "B", "bulk disturbed"}, {"SMPKIND", "D", "small disturbed"}, {"SMPKIND", "U", "undisturbed"},
                 {"SMPKIND", "C", "core"}, {"SMPKIND", "W", "water sample"}, {"GWTYPE", "GW", "encountered"},
                 {"GWTYPE", "GWF", "fallen"}, {"GWTYPE", "GWS", "risen"}, {"GWTYPE", "GWR", "rest"},
                 {"GWTYPE", "GWE", "end of drilling"}, {"WELLFILL", "TO", "clay seal"}, {"WELLFILL", "KI", "filter gravel"},
                 {"WELLFILL", "SA", "filter sand"}, {"WELLFILL", "ZE", "cement"}, {"WELLPIPE", "VR", "blank casing"},
                 {"WELLPIPE", "FR", "filter screen"}, {"WELLPIPE", "SU", "sump pipe"}, {"WELLSPEC", "PA", "packer"},
                 {"WELLSPEC", "ZR", "centraliser"}};
    for (const auto& c : codes) {
      const auto dictionary =
          client.Json(QStringLiteral("/SystemData?RequestData=Dictionary&Dictionary=") + QLatin1String(c.Dictionary));
      QString text;
      if (dictionary.is_object() && dictionary.contains("TVClass_Dictionary"))
        for (const auto& code : dictionary["TVClass_Dictionary"]["Codes"])
          if (code["Code"] == c.Code) text = QString::fromStdString(code["CodeDefs"][0]["Long"].get<std::string>());
      EXPECT_TRUE(text.contains(QLatin1String(c.Text), Qt::CaseInsensitive)) << c.Dictionary << " " << c.Code << ": " << text.toStdString();
    }
  }
  // Without a name the dictionaries are listed; a ground description's standards name the
  // dictionary of each property.
  {
    const QByteArray listed = client.Get(QStringLiteral("/SystemData?RequestData=Dictionary")).second;
    for (const char* name : {"\"SOIL\"", "\"COLOR\"", "\"DRILLMTH\"", "\"WELLSPEC\""})
      EXPECT_TRUE(listed.contains(name)) << name;
    const auto standards = nlohmann::json::parse(fileText("standards.json").toStdString(), nullptr, false);
    ASSERT_TRUE(standards.is_object() && standards.contains("TVClass_UGL_Conf_Standards")) << standards.dump();
    ASSERT_FALSE(standards["TVClass_UGL_Conf_Standards"].empty());
    EXPECT_FALSE(standards["TVClass_UGL_Conf_Standards"][0]["UGL_Conf_Properties"][0]["Dictionary"].get<std::string>().empty());
  }
  // A drilling method the dictionary lacks: refused naming the field and the code, no borehole made.
  {
    const size_t before = objectCount();
    // The guide's own record with another code.
    QString record = text.section(QStringLiteral("<<EOF | tee borehole.json\n"), 1).section(QStringLiteral("\nEOF"), 0, 0);
    record.replace(QStringLiteral("$PROJECT"), project).replace(QStringLiteral("\"RC\""), QStringLiteral("\"XX\""));
    ASSERT_TRUE(record.contains(QStringLiteral("\"XX\"")));
    expectRefused(client.Post(QStringLiteral("/SetData?RequestData=ObjectData&General=True&ObjectType=BORE"), record.toUtf8()),
                  {QStringLiteral("DRILLMTH XX")});
    EXPECT_EQ(objectCount(), before);
  }
  // The coordinates left without a system are the installation's, and the borehole is on
  // the data pool's map.
  {
    const auto general = RowsOf(client.Json(QStringLiteral("/api/GetGeneralData?ObjectID=") + object), "BOREHEAD");
    ASSERT_EQ(general.size(), 1u);
    EXPECT_EQ(general[0][5], 25832) << general.dump();
    const auto map = client.Json(QStringLiteral("/api/GetAutoMap"));
    bool onMap = false;
    if (map.is_object() && map.contains("features"))
      for (const auto& feature : map["features"]) onMap = onMap || feature["properties"]["ObjectID"] == object.toStdString();
    EXPECT_TRUE(onMap) << map.dump();
  }
  // Layers with a wrong code, a depth above the layer before and one below the final depth:
  // every reason, nothing written.
  {
    expectRefused(client.Post(QStringLiteral("/SetData?RequestData=ObjectData&LAYER=True") + objectQuery,
                              R"({"Format":"VardokMemTable","Version":1,"Fields":[{"Name":"DEPTH","Type":"Float"},)"
                              R"({"Name":"SOIL","Type":"String"}],"Rows":[[1.5,"Q"],[1.0,"T"],[14,"G"]]})"),
                  {QStringLiteral("Row 1: SOIL Q"), QStringLiteral("Row 2: DEPTH 1.00"), QStringLiteral("Row 3: DEPTH 14.00")});
    EXPECT_EQ(RowsOf(client.Json(QStringLiteral("/api/GetLayerData?ObjectID=") + object), "BORELAY").size(), 3u);
  }
  // The posted levels are the whole list: the walk's level posted again is the one level.
  {
    const auto levels = client.Post(QStringLiteral("/SetData?RequestData=ObjectData&GroundWater=True") + objectQuery,
                                    R"({"Format":"VardokMemTable","Version":1,"Fields":[{"Name":"WDTGW","Type":"Date"},)"
                                    R"({"Name":"WDSTGW","Type":"Float"},{"Name":"GWTYPE","Type":"String"}],)"
                                    R"("Rows":[["2026-03-01",2.3,"GW"]]})");
    EXPECT_EQ(FirstRows(nlohmann::json::parse(levels.second.toStdString(), nullptr, false)),
              nlohmann::json::parse("[[\"" + object.toStdString() + "\",1]]"))
        << levels.second.toStdString();
  }
  // The well: a special element needs its diameter; a refused post writes nothing, and the
  // packer posted alone left the casing as it was.
  {
    expectRefused(client.Post(QStringLiteral("/SetData?RequestData=ObjectData&Well=True") + objectQuery,
                              R"({"TVClass_VardokDataContainer":{"VardokDatasets":[{"Descriptor":"BORESPE","Dataset":)"
                              R"({"Format":"VardokMemTable","Version":1,"Fields":[{"Name":"ELCODE","Type":"String"},)"
                              R"({"Name":"ELBEG","Type":"Float"},{"Name":"ELEND","Type":"Float"}],"Rows":[["ZR",6,6.2]]}}]}})"),
                  {QStringLiteral("BORESPE Row 1: ELWIDE: a value is required")});
    const auto well = client.Json(QStringLiteral("/GetData?RequestData=ObjectData&Well=True") + objectQuery);
    EXPECT_EQ(RowsOf(well, "BORESPE"), nlohmann::json::parse(R"([["PA",3.5,4.0,324]])")) << well.dump();
    EXPECT_EQ(RowsOf(well, "BORECAS").size(), 3u) << well.dump();
  }
  // A data sequence stored again under its name replaces it.
  {
    EXPECT_EQ(client.Post(QStringLiteral("/SetData?RequestData=ObjectData&Datasequence=True&SNDNAME=CPT1") + objectQuery,
                          R"({"Format":"VardokMemTable","Version":1,"Fields":[{"Name":"DEPTH","Type":"Float"},)"
                          R"({"Name":"Value","Type":"String"}],"Rows":[[2,"7"]]})")
                  .first,
              QStringLiteral("200"));
    const auto series = RowsOf(client.Json(QStringLiteral("/api/GetDatasequenceData?ObjectID=") + object), "BORESNDR");
    ASSERT_EQ(series.size(), 1u) << series.dump();
    EXPECT_EQ(series[0][0], "CPT1");
    EXPECT_EQ(series[0][3]["Rows"], nlohmann::json::parse(R"([[2.0,"7"]])")) << series.dump();
  }
  // A picture's resolution is its longer side from 200 to 5000 pixels, else 1000; a layout
  // without ids draws its empty frames.
  for (const auto& [query, size] : {std::pair{QStringLiteral("&Resolution=3508"), QSize(2480, 3508)},
                                   std::pair{QStringLiteral("&Resolution=200"), QSize(141, 200)},
                                   std::pair{QStringLiteral("&Resolution=6000"), QSize(707, 1000)},
                                   std::pair{QStringLiteral("&Resolution=150"), QSize(707, 1000)}})
    EXPECT_EQ(PngSize(client.Get(QStringLiteral("/GetImage?LAYOUT=BoreholeLog") + objectQuery + query).second), size)
        << query.toStdString();
  EXPECT_EQ(PngSize(client.Get(QStringLiteral("/GetImage?LAYOUT=BoreholeLog")).second), QSize(707, 1000));
  // The scale texts of the sheets, and of a sheet drawn at the request's scale.
  {
    EXPECT_TRUE(PdfWords(answers.filePath(QStringLiteral("borehole-log.pdf"))).contains(QStringLiteral("1:100")));
    EXPECT_TRUE(PdfWords(answers.filePath(QStringLiteral("site-plan.pdf"))).join(u' ').contains(QStringLiteral("1:2500")));
    QFile scaled(answers.filePath(QStringLiteral("scaled.pdf")));
    ASSERT_TRUE(scaled.open(QIODevice::WriteOnly));
    scaled.write(client.Get(QStringLiteral("/GetImage?LAYOUT=BoreholeLog&ImageType=PDF&Scale=200") + objectQuery).second);
    scaled.close();
    EXPECT_TRUE(PdfWords(scaled.fileName()).contains(QStringLiteral("1:200")));
  }
  // The layer table as CSV: the column titles, then one line per layer.
  {
    const QStringList lines = fileText("layers.csv").split(QStringLiteral("\n"), Qt::SkipEmptyParts);
    ASSERT_EQ(lines.size(), 4) << lines.join(u'|').toStdString();
    EXPECT_TRUE(lines[0].contains(QStringLiteral("Soil"))) << lines[0].toStdString();
    EXPECT_TRUE(lines[1].startsWith(QStringLiteral("1.50,"))) << lines[1].toStdString();
  }
  // A wrong date, number and column and a sample name the borehole has: every reason, nothing written.
  {
    const QString was = QStringLiteral("/GetData?RequestData=ObjectData&Measurements=True&DAT_TYPE=WAS") + objectQuery;
    const size_t before = FirstRows(client.Json(was)).size();
    expectRefused(client.Post(QStringLiteral("/SetData?RequestData=ObjectData&Measurements=True&DAT_TYPE=WAS") + objectQuery,
                              R"({"Format":"VardokMemTable","Version":1,"Fields":[{"Name":"SMPNAME","Type":"String"},)"
                              R"({"Name":"SMPDATE","Type":"String"},{"Name":"CA","Type":"String"},{"Name":"XYZ","Type":"Float"}],)"
                              R"("Rows":[["W1","2026-13-45","abc",1],["W9","2026-05-05","5",1]]})"),
                  {QStringLiteral("XYZ"), QStringLiteral("'2026-13-45' is not a date"), QStringLiteral("'abc' is not a number"),
                   QStringLiteral("sample W1 of WAS already")});
    EXPECT_EQ(FirstRows(client.Json(was)).size(), before);
  }
  // The Piper diagram places a sample whose major ions are all given or lack one (sodium
  // and potassium count as one), whatever its ion balance, and with no mark; it leaves out
  // a sample that lacks two.
  {
    const auto posted =
        client.Post(QStringLiteral("/SetData?RequestData=ObjectData&Measurements=True&DAT_TYPE=WAS") + objectQuery,
                    R"({"Format":"VardokMemTable","Version":1,"Fields":[{"Name":"SMPNAME","Type":"String"},)"
                    R"({"Name":"SMPDATE","Type":"String"},{"Name":"CA","Type":"Float"},{"Name":"MG","Type":"Float"},)"
                    R"({"Name":"NA","Type":"Float"},{"Name":"K","Type":"Float"},{"Name":"HCO3","Type":"Float"},)"
                    R"({"Name":"CL","Type":"Float"},{"Name":"SO4","Type":"Float"}],"Rows":[)"
                    // An ion balance 72 % off: 11.4 mmol(eq)/l of cations against 5.4 of anions.
                    R"(["W3","2026-07-01",200,12,8,2,268,17,24],)"
                    R"(["W4","2026-07-02",80,12,8,2,268,17,null],)"
                    R"(["W5","2026-07-03",80,12,8,2,268,null,null],)"
                    R"(["W6","2026-07-04",80,12,null,null,268,17,24]]})");
    ASSERT_EQ(posted.first, QStringLiteral("200")) << posted.second.toStdString();
    QFile piper(answers.filePath(QStringLiteral("piper-more.pdf")));
    ASSERT_TRUE(piper.open(QIODevice::WriteOnly));
    piper.write(client.Get(QStringLiteral("/GetImage?LAYOUT=Piper&ImageType=PDF") + objectQuery).second);
    piper.close();
    QStringList added = PdfWords(piper.fileName());
    for (const QString& word : PdfWords(answers.filePath(QStringLiteral("piper.pdf")))) added.removeOne(word);
    added.sort();
    // Each placed sample is named at its three points, and nothing else is new.
    EXPECT_EQ(added, QStringLiteral("W3 W3 W3 W4 W4 W4 W6 W6 W6").split(u' ')) << added.join(u' ').toStdString();
  }
  // Sieve rows of a sample that has its analysis, of no sample and passing more through a
  // finer sieve: every reason; a curve of one sieve is none.
  {
    const QString grain = QStringLiteral("/SetData?RequestData=ObjectData&Grain=True") + objectQuery;
    const QByteArray fields = R"({"Format":"VardokMemTable","Version":1,"Fields":[{"Name":"INVNAME","Type":"String"},)"
                              R"({"Name":"DIAMETER","Type":"Float"},{"Name":"PASSING","Type":"Float"}],"Rows":)";
    expectRefused(client.Post(grain, fields + R"([["P1",2,100],["P1",0.5,92],["P2",2,50],["P2",1,60],["P9",1,50],["P9",0.5,20]]})"),
                  {QStringLiteral("the sample P1 has a grain-size analysis already"), QStringLiteral("the object has no sample P9"),
                   QStringLiteral("60 % pass the sieve 1 mm")});
    expectRefused(client.Post(grain, fields + R"([["P2",2,50]]})"), {QStringLiteral("at least two sieves")});
  }
  // A second borehole of the same long name is written "_2" in the AGS file, and the
  // protocol header names the change.
  {
    QString record = text.section(QStringLiteral("<<EOF | tee borehole.json\n"), 1).section(QStringLiteral("\nEOF"), 0, 0);
    record.replace(QStringLiteral("$PROJECT"), project).replace(QStringLiteral("\"B1\",\"B1\""), QStringLiteral("\"B2\",\"B2\""));
    ASSERT_EQ(client.Post(QStringLiteral("/SetData?RequestData=ObjectData&General=True&ObjectType=BORE"), record.toUtf8()).first,
              QStringLiteral("200"));
    const auto ags = client.Get(QStringLiteral("/RawData?RequestData=AGS&") + projectQuery, {QStringLiteral("-D"), QStringLiteral("-")});
    EXPECT_TRUE(ags.second.contains("\r\n\"DATA\",\"Borehole 1_2\",")) << ags.second.toStdString();
    const QByteArray headers = ags.second.left(ags.second.indexOf("\r\n\r\n"));
    EXPECT_TRUE(headers.contains("Vardok-Export-Protocol: ") && headers.contains("\"Borehole 1_2\"")) << headers.toStdString();
  }
  // Errors: a refusal answers 400 (above), an object id the service does not know 404, both
  // with the JSON body; no token 403 with an empty body.
  {
    const auto unknown = client.Get(QStringLiteral("/api/GetGeneralData?ObjectID=ABCDEF0123456789ABCDEF0123456789"));
    EXPECT_EQ(unknown.first, QStringLiteral("404"));
    const auto body = nlohmann::json::parse(unknown.second.toStdString(), nullptr, false);
    ASSERT_TRUE(body.is_object() && body.contains("jSONVardokError")) << unknown.second.toStdString();
    EXPECT_EQ(body["jSONVardokError"]["code"], 404);
    EXPECT_TRUE(body["jSONVardokError"].contains("errormessage") && body["jSONVardokError"].contains("sourcerequest"));
    const auto anonymous = Curl({program.Base() + QStringLiteral("/api/GetProjects")});
    EXPECT_EQ(anonymous.first, QStringLiteral("403"));
    EXPECT_TRUE(anonymous.second.isEmpty()) << anonymous.second.toStdString();
  }
  // After a restart the walk's id is unknown (404); the object list gives the new one.
  {
    program.Stop();
    ASSERT_TRUE(program.Start()) << program.Output.toStdString();
    const TWalkClient again(program);
    EXPECT_EQ(again.Get(QStringLiteral("/api/GetGeneralData?ObjectID=") + object).first, QStringLiteral("404"));
    QString renewed;
    for (const auto& row : FirstRows(again.Json(QStringLiteral("/api/getobjects?") + projectQuery)))
      if (row[1] == "B1") renewed = QString::fromStdString(row[0].get<std::string>());
    ASSERT_FALSE(renewed.isEmpty());
    EXPECT_NE(renewed, object);
    EXPECT_EQ(again.Get(QStringLiteral("/api/GetGeneralData?ObjectID=") + renewed).first, QStringLiteral("200"));
  }
}


// The administration port as the guide's last section says: 9099 unless the data folder's
// "VardokService.ini" says otherwise, a file a fresh folder does not hold and the program
// reads at its start. The folder's ports are set in its binary configuration only, so
// that the first start finds no ini file; then the guide's own line writes one.
TEST_F(ProgramStart, TheAdministrationPortIsMovedByAnIniFileTheGuideWrites) {
  QFile doc(QStringLiteral(VARDOK_SOURCE_DIR "/docs/getting-started.md"));
  ASSERT_TRUE(doc.open(QIODevice::ReadOnly));
  static const QRegularExpression writeIni(QStringLiteral("`(printf '[^`]*' > \"\\$DATA/VardokService\\.ini\")`"));
  QString line = writeIni.match(QString::fromUtf8(doc.readAll()).simplified()).captured(1);
  ASSERT_FALSE(line.isEmpty()) << "the guide shows how to write the ini file";

  const QString ini = Dir.filePath(QStringLiteral("VardokService.ini"));
  TServiceProgram program(Dir.path());
  program.HttpPort = FreePort();
  do program.AdminPort = FreePort();
  while (program.AdminPort == program.HttpPort);
  SetVardokServiceConfigFileBase(Dir.filePath(QStringLiteral("VardokService")));
  {
    auto service = TVClass_VardokService::CreateRoot();
    EXPECT_EQ(service->Adminport(), 9099u) << "the default administration port";
    service->GetHTTP_Server()->ServerConfig()->SetPort(program.HttpPort);
    service->SetAdminport(program.AdminPort);
    service->SaveAllConfig();
  }
  SetVardokServiceConfigFileBase(QString());
  ASSERT_TRUE(program.Start()) << program.Output.toStdString();
  EXPECT_FALSE(QFileInfo::exists(ini)) << "a fresh data folder holds no ini file";
  EXPECT_TRUE(program.Output.contains(QStringLiteral("port %1.").arg(program.AdminPort).toUtf8())) << program.Output.toStdString();
  program.Stop();

  quint16 moved = 0;
  do moved = FreePort();
  while (moved == program.HttpPort || moved == program.AdminPort);
  line.replace(QStringLiteral("9199"), QString::number(moved));
  QProcess shell;
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  env.insert(QStringLiteral("DATA"), Dir.path());
  shell.setProcessEnvironment(env);
  shell.start(QStringLiteral("bash"), {QStringLiteral("-c"), line});
  ASSERT_TRUE(shell.waitForFinished(10000));
  ASSERT_EQ(shell.exitCode(), 0) << line.toStdString();
  ASSERT_TRUE(QFileInfo::exists(ini));
  ASSERT_TRUE(program.Start()) << program.Output.toStdString();
  EXPECT_TRUE(program.Output.contains(QStringLiteral("Administration server listening on 127.0.0.1 port %1.").arg(moved).toUtf8()))
      << program.Output.toStdString();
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
