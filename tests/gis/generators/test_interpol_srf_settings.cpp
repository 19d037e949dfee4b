// Surface-interpolation settings: the option texts the scripts are built from, the grid
// corners whatever the user's decimal separator, themes from property lines, the
// measuring-point list files, the look-ups, and the template file of the scripts.

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QLocale>
#include <QTemporaryDir>
#include <stdexcept>

#include "framework/config/main_ini.h"
#include "framework/config/vardok_config.h"
#include "core/shell_dialogs.h"
#include "core/user_registry.h"
#include "core/vardok_error.h"
#include "gis/generators/command_scripts.h"
#include "gis/generators/interpol_srf_settings.h"
#include "gis/generators/interpolation_export.h"
#include "framework/persistent/class_registry.h"
#include "framework/persistent/message_tables.h"

namespace {

using S = QString;

// Checks the settings objects of the surface interpolation through the texts, lists and files they
// produce. A test builds a root object with CreateRoot, fills it by setters, property lines or a
// list file, and compares the result exactly. The fixture prepares the persistent classes and
// message tables before a suite and puts the default locale back after each test, since some tests
// switch it to German. The derived fixture at the end adds temporary folders, a user registry file
// of its own and a prepared dialog answer, so that the template file can be written, aged and
// loaded again.
class InterpolSrfSettings : public ::testing::Test {
 protected:
  // GoogleTest runs this for each suite built on the fixture, so it runs again for
  // InterpolationTemplates, which inherits it. The registration calls must therefore bear being
  // repeated in one process; the message tables are freed in between.
  static void SetUpTestSuite() {
    InitVardokClassRegistry();
    RegisterAllVardokClassTables();
    LoadMessageTables();
  }
  static void TearDownTestSuite() { FreeMessageTables(); }
  // The default locale belongs to the whole process, so a German one left behind could change
  // number texts in later tests. Resetting it here also covers a test that an ASSERT ended early.
  void TearDown() override { QLocale::setDefault(QLocale::c()); }
};

TEST_F(InterpolSrfSettings, KrigingOptionsListTheSearchItemsOnlyWhenSearchIsOnAndTheAnisotropyWhenSet) {
  const struct {
    const char* Name;
    // A 0 in this or the next two values means that the setter is not called, so the first row
    // shows what a fresh object writes.
    qint32 DataPerSect;
    double Ratio, Angle;
    const char* Expected;
  } cases[] = {
      {"defaults", 0, 0, 0,
       ",SearchEnable:=true,SearchDataPerSect:=0,SearchMinData:=0,SearchMaxEmpty:=0,SearchRad1:=0,SearchRad2:=0,"
       "SearchAngle:=0,AnisotropyRatio:=0"},
      {"no search, isotropic", -1, 1, 0, ""},
      {"no search, ratio and angle", -1, 2.5, 30.25, ",AnisotropyRatio:=2.5,AnisotropyAngle:=30.25"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    auto k = TVClass_InterpolSrfKriging::CreateRoot();
    if (c.DataPerSect != 0) k->SetSearchDataPerSect(c.DataPerSect);
    if (c.Ratio != 0) k->SetAnisotropyRatio(c.Ratio);
    if (c.Angle != 0) k->SetAnisotropyAngle(c.Angle);
    EXPECT_EQ(k->GetOptions(), S(c.Expected));
  }
  // Search values in their order, the angle as a real.
  auto k = TVClass_InterpolSrfKriging::CreateRoot();
  // The six search values all differ, so two items that changed places would show in the text.
  k->SetSearchDataPerSect(4);
  k->SetSearchMinData(2);
  k->SetSearchMaxEmpty(1);
  k->SetSearchRad1(500);
  k->SetSearchRad2(250);
  k->SetSearchAngle(12.5);
  // Needed to keep the anisotropy part out: the ratio of a fresh object is 0, which would add
  // AnisotropyRatio:=0.
  k->SetAnisotropyRatio(1);
  EXPECT_EQ(k->GetOptions(), S(",SearchEnable:=true,SearchDataPerSect:=4,SearchMinData:=2,SearchMaxEmpty:=1,"
                               "SearchRad1:=500,SearchRad2:=250,SearchAngle:=12.5"));
}

// A German locale writes 2.5 as "2,5", and in these texts the comma already separates the
// arguments.
TEST_F(InterpolSrfSettings, VariogramAndLabelTextsUseTheDotUnderAGermanLocale) {
  QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
  auto v = TVClass_InterpolSrfVariogram::CreateRoot();
  v->SetVarioType(S("LinVarioComponent"));
  v->SetParam1(2.5);
  v->SetParam2(7);
  v->SetPower(3);
  v->SetAnisotropyRatio(1);
  // Param2 and Power were set but do not appear for this variogram type, whereas the angle is
  // written as 0 without having been set. Ratio 1 is written too, unlike in the Kriging options.
  EXPECT_EQ(v->GetVariogram(), S("VarioType:=LinVarioComponent, Param1:=2.5, AnisotropyRatio:=1, AnisotropyAngle:=0"));

  auto l = TVClass_InterpolSrfLabel::CreateRoot();
  EXPECT_TRUE(l->HasFrequencies());
  l->SetLabelFreqFirst(1);
  l->SetLabelFreqSet(2);
  l->SetLabelFreqSkip(3);
  EXPECT_EQ(l->GetFrequencies(), S("FirstIndex:=1,NumberToSet:=2,NumberToSkip:=3"));
  // A new label for each field shows that a single -1 in field 8, 9 or 10 is enough to switch the
  // frequencies off.
  for (const qint32 field : {8, 9, 10}) {
    auto m = TVClass_InterpolSrfLabel::CreateRoot();
    m->SetPVInt32(field, -1);
    EXPECT_FALSE(m->HasFrequencies()) << field;
  }
}

TEST_F(InterpolSrfSettings, CornersAndAreaUseTheDotWhateverTheDecimalSeparator) {
  for (const QLocale& locale : {QLocale::c(), QLocale(QLocale::German, QLocale::Germany)}) {
    SCOPED_TRACE(locale.name().toStdString());
    QLocale::setDefault(locale);
    auto monitoring = TVClass_InterpolSrfMonitoring::CreateRoot();
    TVClass_InterpolSrfProcess* p = monitoring->Processes()->AddProcess();
    // Seven digits before the dot matter here: a format of six significant digits would turn
    // 3500000.5 into 3.5e+06 and lose the position.
    p->SetXMin(3500000.5);
    p->SetYMin(5600000.25);
    p->SetXMax(3501000.75);
    // YMax lies below YMin on purpose. The corners are written as they were set, neither sorted
    // nor checked.
    p->SetYMax(-12);
    EXPECT_EQ(p->CornersAsString(), S("3500000.5/5600000.25/3501000.75/-12"));
    // The order differs from CornersAsString: both x values come first here, while the corner text
    // pairs x and y.
    EXPECT_EQ(p->GetArea(), S(",xMin:=3500000.5,xMax:=3501000.75,yMin:=5600000.25,yMax:=-12"));
  }
}

TEST_F(InterpolSrfSettings, ThemesComeFromTheirPropertyLines) {
  QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
  auto process = TVClass_InterpolSrfProcess::CreateRoot();
  struct Case {
    const char* Name;
    QStringList Lines;
    double Level;
    quint8 Visible;
    const char* GTL2;
    const char* LabelTyp;
  };
  const Case cases[] = {
      {"six lines, level with comma", {"Contour", "12,5", "Level A", "lvl", "gtl", "1"}, 12.5, 1, "", ""},
      {"six lines, level with dot", {"Contour", "7.25", "B", "", "", "0"}, 7.25, 0, "", ""},
      {"empty level keeps 0", {"Grid", "", "C", "", "", "1"}, 0, 1, "", ""},
      {"all nine lines", {"Post", "1", "D", "l", "g", "1", "g2", "dat", "lab"}, 1, 1, "g2", "lab"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    // AddTheme appends the theme to the list before it reads the lines, which explains the counts
    // after the failures below.
    TVClass_InterpolSrfTheme* t = process->AddTheme(c.Lines);
    ASSERT_TRUE(t);
    EXPECT_EQ(t->Typ(), c.Lines[0]);
    EXPECT_DOUBLE_EQ(t->Level(), c.Level);
    EXPECT_EQ(t->Name(), c.Lines[2]);
    EXPECT_EQ(t->LVL(), c.Lines[3]);
    EXPECT_EQ(t->GTL(), c.Lines[4]);
    EXPECT_EQ(t->Visible(), c.Visible);
    EXPECT_EQ(t->GTL2(), S(c.GTL2));
    EXPECT_EQ(t->LabelTyp(), S(c.LabelTyp));
  }
  // Four rows added one theme each to the same process; the following counts build on this.
  EXPECT_EQ(process->Themes()->Count(), 4);

  // A short list and a level that is no number fail, each after its theme was appended.
  EXPECT_THROW(process->AddTheme({"Contour", "1", "E", "", ""}), std::out_of_range);
  EXPECT_EQ(process->Themes()->Count(), 5);
  EXPECT_THROW(process->AddTheme({"Contour", "1x", "F", "", "", "1"}), EVardokError);
  EXPECT_THROW(process->AddTheme({"Contour", "1", "G", "", "", "yes"}), EVardokError);
  // 5 plus the two themes whose level "1x" and visible "yes" failed to parse. A caller that
  // catches the error still has the unfinished theme in the list.
  EXPECT_EQ(process->Themes()->Count(), 7);

  // The difference sub-process appends to its own themes.
  TVClass_InterpolSrfSubProcDifference* d = process->SubProcDifferences()->AddDifference();
  d->AddTheme({"Diff", "0,5", "H", "", "", "1"});
  EXPECT_EQ(d->Themes()->Count(), 1);
  EXPECT_EQ(process->Themes()->Count(), 7);
  EXPECT_DOUBLE_EQ(d->Themes()->Theme(0)->Level(), 0.5);
}

// The look-ups treat case differently. Process types are compared exactly, so "GW" and "gw" are
// two processes, while interpolations, variograms and labels are found in any case. A miss gives
// an empty text for a process name and nullptr for an object.
TEST_F(InterpolSrfSettings, LookUpsAndNames) {
  auto monitoring = TVClass_InterpolSrfMonitoring::CreateRoot();
  TVClass_InterpolSrfProcess* a = monitoring->Processes()->AddProcess();
  a->SetName(S("Groundwater"));
  a->SetTyp(S("GW"));
  a->SetDatPraefix(S("gw_"));
  a->SetTimeStampFile(S("20240105"));
  TVClass_InterpolSrfProcess* b = monitoring->Processes()->AddProcess();
  b->SetTyp(S("gw"));
  EXPECT_EQ(monitoring->GetProcessName(S("GW")), S("Groundwater"));
  EXPECT_EQ(monitoring->GetProcessName(S("gw")), S(""));  // the second one has no name
  EXPECT_EQ(monitoring->GetProcessName(S("XX")), S(""));
  // The same missing name that GetProcessName returns as an empty text is shown to the user as
  // "untitled".
  EXPECT_EQ(b->GetUserClassName(), S("untitled"));
  EXPECT_EQ(a->GetUserClassName(), S("Groundwater"));
  // Prefix and time stamp are joined without a separator; the underscore comes from the prefix
  // "gw_".
  EXPECT_EQ(a->GetDestFileBaseName(), S("gw_20240105"));
  EXPECT_FALSE(a->Active());

  // The position of a data source decides its role: the first one gives the MNr file, the second
  // the Ofw file. Each is an empty text until its source exists, so the order of adding matters.
  EXPECT_EQ(a->MNrFile(), S(""));
  a->Datasources()->AddDatasource()->SetFileName(S("mnr.txt"));
  EXPECT_EQ(a->MNrFile(), S("mnr.txt"));
  EXPECT_EQ(a->OfwFile(), S(""));
  a->Datasources()->AddDatasource()->SetFileName(S("ofw.txt"));
  EXPECT_EQ(a->OfwFile(), S("ofw.txt"));

  auto methods = TVClass_InterpolSrfInterpolations::CreateRoot();
  methods->AddInterpolation(S("Kriging"), S("Default"));
  // The type Kriging occurs twice, so the search has to match type and name together to return
  // this one.
  TVClass_InterpolSrfKriging* k2 = methods->AddInterpolation(S("Kriging"), S("Wide"));
  EXPECT_EQ(methods->FindInterpolation(S("KRIGING"), S("wide")), k2);
  EXPECT_EQ(methods->FindInterpolation(S("Other"), S("Wide")), nullptr);
  auto variograms = TVClass_InterpolSrfVariograms::CreateRoot();
  TVClass_InterpolSrfVariogram* v = variograms->AddVariogram(S("Linear"));
  EXPECT_EQ(variograms->FindVariogram(S("LINEAR")), v);
  EXPECT_EQ(variograms->FindVariogram(S("Spherical")), nullptr);
  auto labels = TVClass_InterpolSrfLabels::CreateRoot();
  TVClass_InterpolSrfLabel* l = labels->AddLabel(S("Isolines"));
  EXPECT_EQ(labels->FindLabel(S("isolines")), l);
  EXPECT_EQ(labels->FindLabel(S("x")), nullptr);
}

TEST_F(InterpolSrfSettings, MeasuringPointListsAndTheirProjects) {
  auto source = TVClass_InterpolSrfDatasource::CreateRoot();
  TVClass_InterpolSrfMespointList* list = source->MespointList();
  // An empty list needs no reading; one entry without an Invid is enough to ask for it.
  EXPECT_FALSE(source->NeedReadInvid());
  list->AddMespoint(S("P1"), S(""));
  list->AddMespoint(S("P2"), S("PRJ001000017"));
  list->AddMespoint(S("P3"), S("PRJ002000004"));
  list->AddMespoint(S("P4"), S("PRJ001000020"));
  list->AddMespoint(S("P1"), S("PRJ003000001"));
  EXPECT_TRUE(source->NeedReadInvid());
  // P1 is in the list twice. The entry without an Invid, entry 0, receives the new one, and entry
  // 4 keeps PRJ003000001.
  source->SetMespointInvid(S("P1"), S("PRJ002000009"));
  source->SetMespointInvid(S("p2"), S("changed"));  // case-sensitive: nothing
  EXPECT_FALSE(source->NeedReadInvid());
  EXPECT_EQ(list->Mespoint(0)->Invid(), S("PRJ002000009"));
  EXPECT_EQ(list->Mespoint(4)->Invid(), S("PRJ003000001"));
  EXPECT_EQ(list->Mespoint(1)->Invid(), S("PRJ001000017"));

  QStringList target{S("old")};
  source->GetPrjidList(target);
  // The old content of the target is dropped. Each project id is the first six characters of an
  // Invid and is listed once, in order of first appearance: PRJ002 comes from entry 0 and is not
  // repeated for P3.
  EXPECT_EQ(target, (QStringList{S("PRJ002"), S("PRJ001"), S("PRJ003")}));
  source->GetInvidListForPrjid(S("PRJ001"), target);
  // These lines put the Invid before the name, the reverse of the "name;Invid" lines in the list
  // file.
  EXPECT_EQ(target, (QStringList{S("PRJ001000017;P2"), S("PRJ001000020;P4")}));
  // The first six characters are compared with the whole id given.
  source->GetInvidListForPrjid(S("PRJ00"), target);
  EXPECT_TRUE(target.isEmpty());
}

TEST_F(InterpolSrfSettings, ListFilesWriteAndReadBack) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  const QString file = dir.filePath(S("points.txt"));
  auto source = TVClass_InterpolSrfDatasource::CreateRoot();
  const QStringList header{S("Wells"), S("GWM"), S("MP_TAB"), S("MP_ID"), S("Level"), S("WL"), S("HEIGHT")};
  // The persistent fields count from 1, so header[0] goes into field 1 and header[6] into field 7.
  for (qint32 i = 0; i < 7; ++i) source->SetPVString(i + 1, header[i]);
  source->SetFileName(file);
  source->MespointList()->AddMespoint(S("B1"), S("PRJ001000001"));
  source->MespointList()->AddMespoint(S("B2"), S(""));
  source->WriteTextFile();
  QFile f(file);
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  // The file is compared byte by byte: CRLF ends every line including the last, and a point
  // without an Invid keeps its semicolon.
  EXPECT_EQ(f.readAll(), QByteArray("Wells\r\nGWM\r\nMP_TAB\r\nMP_ID\r\nLevel\r\nWL\r\nHEIGHT\r\nB1;PRJ001000001\r\nB2;\r\n"));
  f.close();

  auto back = TVClass_InterpolSrfDatasource::CreateRoot();
  back->SetFileName(file);
  back->ReadDatasource();
  for (qint32 i = 0; i < 7; ++i) EXPECT_EQ(back->GetPVString(i + 1), header[i]);
  ASSERT_EQ(back->MespointList()->Count(), 2);
  EXPECT_EQ(back->MespointList()->Mespoint(1)->Name(), S("B2"));
  EXPECT_EQ(back->MespointList()->Mespoint(1)->Invid(), S(""));
  // Reading overwrites the header values but does not empty the point list, so 2 points become 4.
  // A caller that wants a fresh list must clear it or use a new source.
  back->ReadDatasource();  // appends again
  EXPECT_EQ(back->MespointList()->Count(), 4);

  // Points without ";" and with more than one; exactly seven lines add none; fewer fail
  // and change nothing.
  auto lines = TVClass_InterpolSrfDatasource::CreateRoot();
  lines->ReadDatasourceLines(header + QStringList{S("NAMEONLY"), S("A;B;C")});
  ASSERT_EQ(lines->MespointList()->Count(), 2);
  EXPECT_EQ(lines->MespointList()->Mespoint(0)->Name(), S("NAMEONLY"));
  EXPECT_EQ(lines->MespointList()->Mespoint(0)->Invid(), S(""));
  EXPECT_EQ(lines->MespointList()->Mespoint(1)->Name(), S("A"));
  // Only the first semicolon separates, so "A;B;C" gives the name A and the Invid B;C.
  EXPECT_EQ(lines->MespointList()->Mespoint(1)->Invid(), S("B;C"));
  auto seven = TVClass_InterpolSrfDatasource::CreateRoot();
  seven->ReadDatasourceLines(header);
  EXPECT_EQ(seven->MespointList()->Count(), 0);
  auto shortList = TVClass_InterpolSrfDatasource::CreateRoot();
  // Six lines are one short of the header. Name is still empty after the error, so the length is
  // checked before anything is stored.
  EXPECT_THROW(shortList->ReadDatasourceLines(header.mid(0, 6)), std::out_of_range);
  EXPECT_EQ(shortList->Name(), S(""));

  // A process reads each of its sources; a missing file raises.
  auto process = TVClass_InterpolSrfProcess::CreateRoot();
  process->Datasources()->AddDatasource()->SetFileName(file);
  process->ReadDatasources();
  EXPECT_EQ(process->Datasources()->Datasource(0)->MespointList()->Count(), 2);
  process->Datasources()->AddDatasource()->SetFileName(dir.filePath(S("missing.txt")));
  EXPECT_THROW(process->ReadDatasources(), EVardokError);
}

// ---- Template file of the scripts ----------------------------------------------------------

class InterpolationTemplates : public InterpolSrfSettings {
 protected:
  void SetUp() override {
    ASSERT_TRUE(pd.isValid());
    ASSERT_TRUE(reg.isValid());
    // The registry and the program folder both point into temporary directories, so the tests do
    // not depend on files of the user or of an installation.
    SetUserRegistryFileName(reg.filePath(S("registry.ini")));
    CreateVardokConfig(pd.path());
  }
  void TearDown() override {
    // The presenter holds a pointer to this fixture and must be gone before the fixture is
    // destroyed.
    SetMessageDialogPresenter(nullptr);
    NoUserInterface = true;
    FreeVardokConfig();
    SetUserRegistryFileName(QString());
    // GoogleTest calls only the overriding TearDown, so the base version that resets the locale
    // has to be called by hand.
    InterpolSrfSettings::TearDown();
  }
  // Lets dialogs through and answers each one with AResult. The requests are copied into Asked,
  // where a test can look at them after the call.
  void Answer(TModalResult AResult) {
    NoUserInterface = false;
    SetMessageDialogPresenter([this, AResult](const TMessageDialogRequest& r) {
      Asked.push_back(r);
      return qint32(AResult);
    });
  }
  // A template file as an older program wrote it: the stored major version set back.
  void WriteOldTemplateFile(const QString& AScriptName) {
    auto old = TVClass_InterpolationExport::CreateRoot();
    // The script makes the old file differ from the defaults, so a test can tell whether its
    // content was taken over.
    old->Scripts()->AddScript()->SetDisplayName(AScriptName);
    old->UpdateToFile();
    QFile f(TVClass_InterpolationExport::TemplateFileName());
    // ReadWrite keeps the existing content; opening for writing alone would empty the file before
    // it is read.
    ASSERT_TRUE(f.open(QIODevice::ReadWrite));
    QByteArray bytes = f.readAll();
    // The version byte follows the 28 characters of the class tag, which start at offset 4, so it
    // is at 32. The two checks below stop the helper if the layout or the current version 3
    // changes.
    const qsizetype at = 4 + qsizetype(qstrlen("Vardok20-InterpolationExport"));
    ASSERT_EQ(bytes.mid(4, at - 4), QByteArray("Vardok20-InterpolationExport"));
    ASSERT_EQ(bytes[at], char(3));
    bytes[at] = char(2);
    // readAll left the position at the end, so without the seek the changed copy would be appended
    // and the old version byte would stay in front.
    f.seek(0);
    f.write(bytes);
  }
  QTemporaryDir pd;
  QTemporaryDir reg;
  std::vector<TMessageDialogRequest> Asked;
};

TEST_F(InterpolationTemplates, AFirstRunStartsWithTheDefaultsAndWritesTheFileWithItsFolder) {
  const QString file = TVClass_InterpolationExport::TemplateFileName();
  EXPECT_TRUE(file.endsWith(S("InterpolationTemplates.set")));
  // The folder must be missing at this point, otherwise the later write would not show that
  // UpdateToFile creates it.
  EXPECT_FALSE(QDir(pd.filePath(S("CONFIG"))).exists());
  auto ex = TVClass_InterpolationExport::CreateRoot();
  EXPECT_FALSE(ex->Prepare());
  EXPECT_FALSE(ex->ScriptsOK());
  EXPECT_EQ(ex->ScriptContainer()->ScripterPath(),
            S("C:\\program files\\golden software\\surfer\\scripter\\scripter.exe"));
  EXPECT_EQ(ex->ScriptContainer()->ScripterExecuteParam(), S("-x"));
  EXPECT_EQ(ex->Scripts()->Count(), 0);
  EXPECT_EQ(ex->GetUserClassName(), S("Interpolation"));
  EXPECT_EQ(ex->ScriptContainer()->GetUserClassName(), S("Templates"));

  // A value other than the default "-x", so that reading "-q" back proves it came from the file.
  ex->ScriptContainer()->SetScripterExecuteParam(S("-q"));
  TVClass_CommandScript* script = ex->Scripts()->AddScript();
  script->SetDisplayName(S("Grid"));
  script->SetScript(S("Sub Main\r\nEnd Sub"));
  ex->UpdateToFile();
  ASSERT_TRUE(QFile::exists(file));

  auto again = TVClass_InterpolationExport::CreateRoot();
  EXPECT_TRUE(again->Prepare());
  EXPECT_TRUE(again->ScriptsOK());
  EXPECT_EQ(again->ScriptContainer()->ScripterExecuteParam(), S("-q"));
  ASSERT_EQ(again->Scripts()->Count(), 1);
  EXPECT_EQ(again->Scripts()->Script(0)->Script(), S("Sub Main\r\nEnd Sub"));
}

TEST_F(InterpolationTemplates, AnOlderFileIsSetAsideOnlyWhenTheUserAgrees) {
  const QString file = TVClass_InterpolationExport::TemplateFileName();
  const QString backup = pd.filePath(S("CONFIG/InterpolationTemplates.bak"));
  const struct {
    const char* Name;
    bool UI;
    TModalResult Reply;
  } cases[] = {{"yes", true, mrYes}, {"no", true, mrNo}, {"no user interface", false, mrYes}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    // A backup left by the "yes" row would make the later rows fail, as they expect none.
    QFile::remove(backup);
    WriteOldTemplateFile(S("Old"));
    Asked.clear();
    // The previous row may have left dialogs switched on; the last row needs them off.
    SetMessageDialogPresenter(nullptr);
    NoUserInterface = true;
    if (c.UI) Answer(c.Reply);
    auto ex = TVClass_InterpolationExport::CreateRoot();
    std::vector<TMessageDialogRequest> question;
    if (c.UI && c.Reply == mrYes) {
      // Prepare returns true although no template file remains, whereas on a first run the missing
      // file gives false.
      EXPECT_TRUE(ex->Prepare());
      // Copied now because Asked is cleared before the second Prepare.
      question = Asked;
      EXPECT_FALSE(QFile::exists(file));
      EXPECT_TRUE(QFile::exists(backup));
      EXPECT_EQ(ex->Scripts()->Count(), 0);
      EXPECT_EQ(ex->ScriptContainer()->ScripterExecuteParam(), S("-x"));
      // The next update writes the current format, which loads without a question.
      ex->UpdateToFile();
      Asked.clear();
      auto next = TVClass_InterpolationExport::CreateRoot();
      EXPECT_TRUE(next->Prepare());
      EXPECT_TRUE(Asked.empty());
    } else {
      // Refusing and having nobody to ask end alike: an error, with the old file left in place.
      EXPECT_THROW(ex->Prepare(), EVardokError);
      question = Asked;
      EXPECT_TRUE(QFile::exists(file));
      EXPECT_FALSE(QFile::exists(backup));
    }
    if (!c.UI) continue;
    ASSERT_EQ(question.size(), 1u);
    EXPECT_EQ(question[0].Caption, S("Confirmation"));
    EXPECT_EQ(question[0].Buttons, (QList<TMsgDlgBtn>{mbYes, mbNo}));
    // Index 1 is mbNo in the button list, so the preselected answer keeps the old file.
    EXPECT_EQ(question[0].DefaultButtonIndex, 1);
    EXPECT_TRUE(question[0].Text.contains(S("is out of date"))) << question[0].Text.toStdString();
    EXPECT_TRUE(question[0].Text.contains(S("InterpolationTemplates.bak"))) << question[0].Text.toStdString();
  }
}

}  // namespace
