/*
 * Checks how the main ini file, the start arguments, the folder rules and the root macro are read,
 * by writing small texts to temporary folders and comparing the results. The ConfigTest tests
 * share the global VardokConfig: the ini text is written first, CreateVardokConfig reads it, the
 * expectations follow, and TearDown frees the object. Start arguments, the help key and dictionary
 * rights take their input directly, so those tests create no global configuration. Expected paths
 * are compared as exact text with forward slashes, so a missing, closing or doubled slash makes a
 * difference.
 */
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <sys/stat.h>

#include "framework/config/vardok_config.h"
#include "core/date_format_settings.h"
#include "core/date_order.h"
#include "core/messages.h"
#include "core/system_helpers.h"
#include "core/vardok_error.h"

namespace {

// Creates the parent folders as well, so a test can name a file in a folder that does not exist
// yet. Existing content is replaced. The ASSERT leaves only this helper when the file cannot be
// opened; the calling test is marked as failed but runs on.
void WriteText(const QString& name, const QString& text) {
  QDir().mkpath(QFileInfo(name).path());
  QFile f(name);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate)) << name.toStdString();
  f.write(text.toUtf8());
}

QString Slash(const QString& folder) { return folder + QLatin1Char('/'); }

// GoogleTest builds a new fixture object for each test, so pd is a fresh folder every time, while
// VardokConfig is global and has to be freed between tests.
class ConfigTest : public ::testing::Test {
 protected:
  // Runs before pd is destroyed, so the configuration is gone before its folder is deleted. The
  // root macro test has already called FreeVardokConfig itself, which makes this a second call: it
  // must cope with having nothing to free.
  void TearDown() override { FreeVardokConfig(); }
  // Creates the configuration on the temporary folder with the given main ini text.
  void Create(const QString& ini) {
    // A null text means that no ini file is written, which lets a test run without one or put its
    // own file there first. An empty text that is not null would still create an empty VARDOK.INI.
    if (!ini.isNull()) WriteText(pd.path() + QStringLiteral("/VARDOK.INI"), ini);
    CreateVardokConfig(pd.path());
  }
  // Dereferences the global, so it can be used only between CreateVardokConfig and
  // FreeVardokConfig.
  TVClass_VardokConfigSystem* Sys() const { return VardokConfig->ConfigSystem(); }
  // Ends in a slash like the folders the configuration returns, so expected paths are formed by
  // appending the rest without a leading slash.
  QString PD() const { return Slash(pd.path()); }

  QTemporaryDir pd;
};

}  // namespace

TEST_F(ConfigTest, NoArgumentsAndNoIniFileGiveTheApplicationFolderAndDefaults) {
  // The application folder is the parent of the folder that holds the executable: for
  // /build/bin/tests the execute folder is /build/bin/ and the application folder /build/.
  const QString exeFolder = QFileInfo(QCoreApplication::applicationFilePath()).path();
  const QString appFolder = Slash(QFileInfo(exeFolder).path());
  ASSERT_FALSE(QFileInfo::exists(appFolder + QStringLiteral("VARDOK.INI")));

  // A null folder stands for a start without a program-data argument; program data then falls back
  // to the application folder, as the next expectations show.
  CreateVardokConfig(QString());
  TVClass_VardokConfigSystem* sys = Sys();
  EXPECT_EQ(sys->ApplicationFolder(), appFolder);
  EXPECT_EQ(sys->ProgramDataFolder(), appFolder);
  EXPECT_EQ(VardokConfig->ExecuteFolder(), Slash(exeFolder));
  EXPECT_EQ(VardokConfig->VardokIniFileName(), appFolder + QStringLiteral("VARDOK.INI"));
  EXPECT_EQ(sys->SyslibFolder(), appFolder + QStringLiteral("SYSLIB/"));

  // Every setting keeps its default.
  EXPECT_TRUE(sys->SystemEdit());
  EXPECT_FALSE(sys->SystemPasswordOK());
  EXPECT_TRUE(sys->SystemPassword().isEmpty());
  EXPECT_FALSE(sys->ComServerPlugins());
  EXPECT_TRUE(sys->UserInterfaceEffects());
  // 112 is the code that "F1" gives in the LongHelpShortCut test below.
  EXPECT_EQ(sys->LongHelpShortCut(), 112);
  // The closing slash is present even when no source is set, so an unset value is "/" and not an
  // empty text.
  EXPECT_EQ(sys->InstallSource(), QStringLiteral("/"));
  TVClass_VardokConfigDatabase* db = VardokConfig->ConfigDatabase();
  EXPECT_TRUE(db->AutoSave());
  EXPECT_TRUE(db->UserDatabases());
  EXPECT_TRUE(db->UseG78());
  EXPECT_FALSE(db->AutoCalcTK25());
  // Stays false here because the key is missing altogether; it tells a missing AutoCalcTK25 apart
  // from one that is explicitly switched off.
  EXPECT_FALSE(db->AutoCalcTK25SetFalse());
  EXPECT_EQ(db->QueryMesEditCount(), 0);
  EXPECT_FALSE(VardokConfig->ConfigSpecialFunctions()->NetworkTavel());
  EXPECT_EQ(VardokConfig->DataseqCalculations()->Count(), 0);
  EXPECT_TRUE(VardokConfig->SystemDatabasesGroups.isEmpty());

  // Displayed dates follow the order of the short date format from now on.
  EXPECT_EQ(DateFormatSettings()->ShortDateFormat, DateOrderFormat);
}

// The folder and both files are created for real, because the result depends on what exists on
// disk: a missing folder or file in the arguments is passed over. The option letters must be lower
// case, and quotes around a whole argument are removed.
TEST(StartArguments, ParseStartArguments) {
  QTemporaryDir dir;
  const QString folder = dir.path() + QStringLiteral("/data");
  const QString fileA = dir.path() + QStringLiteral("/a.vlo");
  const QString fileB = dir.path() + QStringLiteral("/b.vlo");
  QDir().mkpath(folder);
  WriteText(fileA, QStringLiteral("a"));
  WriteText(fileB, QStringLiteral("b"));

  struct Case {
    const char* name;
    QStringList args;
    QString af;
    bool tray;
    QString method;
    QString file;
  };
  // In "second file wins" the missing nothing.vlo between the two files neither ends the search
  // nor clears the result, and the last existing file is kept. The -af cases with and without a
  // closing delimiter must both give exactly one closing slash.
  const Case cases[] = {
      {"plain -af", {QStringLiteral("-af") + folder}, Slash(folder), false, {}, {}},
      {"-af with trailing delimiter", {QStringLiteral("-af") + Slash(folder)}, Slash(folder), false, {}, {}},
      {"single quotes", {QStringLiteral("'-af") + folder + QLatin1Char('\'')}, Slash(folder), false, {}, {}},
      {"double quotes", {QStringLiteral("\"-af") + folder + QLatin1Char('"')}, Slash(folder), false, {}, {}},
      {"upper case -AF", {QStringLiteral("-AF") + folder}, {}, false, {}, {}},
      {"missing folder", {QStringLiteral("-af") + folder + QStringLiteral("/none")}, {}, false, {}, {}},
      {"tray and method", {QStringLiteral("-tiX"), QStringLiteral("-emShowLog")}, {}, true, QStringLiteral("ShowLog"), {}},
      {"second file wins", {fileA, QStringLiteral("nothing.vlo"), fileB}, {}, false, {}, fileB},
      {"a folder is no file", {folder}, {}, false, {}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    VARDOK_StartInfo info;
    // Filled beforehand so that the cases expecting an empty method prove that ParseStartArguments
    // resets the field instead of leaving an old value in it.
    info.ExecuteMethod = QStringLiteral("stale");
    ParseStartArguments(info, c.args);
    EXPECT_EQ(info.AF_Folder, c.af);
    EXPECT_EQ(info.StartAsTray, c.tray);
    EXPECT_EQ(info.ExecuteMethod, c.method);
    EXPECT_EQ(info.LoadGraphicFile, c.file);
    EXPECT_EQ(info.ApplicationEXE, QCoreApplication::applicationFilePath());
  }
}

// Known options, file names and empty arguments are left out of the result. What remains keeps its
// order and its original spelling, so the quoted option comes back with its quotes. A lone "-"
// counts as unknown, and so does -AF, since the option names are case-sensitive.
TEST(StartArguments, OptionsTheProgramDoesNotKnowAreListed) {
  const QStringList known{QStringLiteral("-af/data"), QStringLiteral("'-af/data'"), QStringLiteral("-tiX"),
                          QStringLiteral("-emShowLog"), QStringLiteral("a.vlo"), QString()};
  EXPECT_TRUE(UnknownStartOptions(known).isEmpty());
  const QStringList unknown{QStringLiteral("--help"), QStringLiteral("-h"), QStringLiteral("-AF/data"),
                            QStringLiteral("\"-x\""), QStringLiteral("-")};
  EXPECT_EQ(UnknownStartOptions(known + unknown), unknown);
}

TEST_F(ConfigTest, SectionSystemWithProgramDataRedirect) {
  QTemporaryDir other;
  // arg() replaces only a percent sign followed by digits, here %1, so the percent sign inside
  // $%VARDOKROOT$ survives. The C++ escapes halve the backslashes: the SysPath line ends in two of
  // them in the file.
  const QString ini = QStringLiteral(
                          "[System]\r\n"
                          "ProgramData=%1\r\n"
                          "SysPath=$%VARDOKROOT$SYS2\\\\\r\n"
                          "SysObjChange=no\r\n"
                          "SysPassword=s3cret\r\n"
                          "ExecutePath=C:\\Tools\r\n"
                          "SysGLL=System.GLL\r\n"
                          "ComServerPlugins=yes\r\n"
                          "ChangeUGLGUID=TRUE\r\n"
                          "EditHaldenConfig=1\r\n"
                          "InstallSource=\\\\server\\install\r\n"
                          "LongHelpShortCut=F05\r\n"
                          "UseOnlineUpdate=false\r\n"
                          "UserInterfaceEffects=0\r\n"
                          "GoogleAPIKey=AIza-test\r\n"
                          "[Help]\r\n"
                          "LocalRTF=$%vardokroot$HELP\r\n"
                          "[LayoutLists]\r\n"
                          "1=$%VARDOKROOT$\\LAYOUTS\\main.gll\r\n"
                          "2=/abs/other.gll\r\n"
                          "[LayoutFolders]\r\n"
                          "A=$%VARDOKROOT$LAYOUTS\r\n")
                          .arg(other.path());
  Create(ini);
  TVClass_VardokConfigSystem* sys = Sys();
  // The ProgramData entry moves the program-data folder away from pd. The root macro and the
  // default folders must then resolve against the new folder, also for entries in sections other
  // than [System].
  const QString newPD = Slash(other.path());
  EXPECT_EQ(sys->ProgramDataFolder(), newPD);
  // The main ini file stays the one read from the first folder.
  EXPECT_EQ(VardokConfig->VardokIniFileName(), PD() + QStringLiteral("VARDOK.INI"));
  // The two backslashes that end the ini value become one closing slash.
  EXPECT_EQ(sys->SyslibFolder(), newPD + QStringLiteral("SYS2/"));
  EXPECT_EQ(sys->ConfigFolder(), newPD + QStringLiteral("CONFIG/"));
  EXPECT_EQ(VardokConfig->LocalRTFFolder, newPD + QStringLiteral("HELP/"));
  // Only the values are kept, without their keys. The macro stands for the folder with its closing
  // slash, and the backslash that follows it in the first entry stays as a second slash; the
  // expected text therefore begins its rest with "/LAYOUTS". The layout folder checked next has no
  // backslash after the macro and ends without a slash.
  EXPECT_EQ(VardokConfig->SystemLayoutLists,
            (QStringList{newPD + QStringLiteral("/LAYOUTS/main.gll"), QStringLiteral("/abs/other.gll")}));
  EXPECT_EQ(VardokConfig->SystemLayoutFolders, QStringList{newPD + QStringLiteral("LAYOUTS")});

  EXPECT_TRUE(sys->SystemEdit());  // only false or 0 switch it off
  EXPECT_EQ(sys->SystemPassword(), QStringLiteral("s3cret"));
  // Backslashes are turned round, but unlike InstallSource below this path gets no closing slash.
  EXPECT_EQ(sys->ExecuteFolder(), QStringLiteral("C:/Tools"));
  EXPECT_FALSE(sys->ComServerPlugins());  // only true or 1 switch it on
  // Written as TRUE in the ini text, so the word is recognised regardless of case.
  EXPECT_TRUE(sys->ChangeUGLGUID());
  EXPECT_TRUE(sys->EditHaldenConfig());
  EXPECT_EQ(sys->InstallSource(), QStringLiteral("//server/install/"));
  EXPECT_EQ(sys->LongHelpShortCut(), 116);
  // Reading the ini file also sets this global, so the key is reachable without the configuration
  // object. F05 gives 111 + 5 = 116.
  EXPECT_EQ(LongHelpKey, 116);
  EXPECT_FALSE(sys->UseOnlineUpdate());
  EXPECT_FALSE(sys->UserInterfaceEffects());
  EXPECT_EQ(sys->GoogleAPIKey(), QStringLiteral("AIza-test"));

  // The name is compared with the SysGLL entry System.GLL ignoring case. An empty name is never a
  // match.
  EXPECT_TRUE(sys->FileIsSystemLayoutList(QStringLiteral("system.gll")));
  EXPECT_FALSE(sys->FileIsSystemLayoutList(QStringLiteral("other.gll")));
  EXPECT_FALSE(sys->FileIsSystemLayoutList(QString()));
}

// The result is 111 plus the number after a capital F, for the numbers 1 to 12; anything else
// returns the default passed in, here 100. F12 gives 111 + 12 = 123, and F123 gives the same
// because it is read as F12. F13 is out of range, and F1x is not a number.
TEST(MainIniKeys, LongHelpShortCut) {
  struct Case {
    const char* value;
    quint16 expected;
  };
  const Case cases[] = {{"F5", 116},   {"F05", 116}, {"F123", 123}, {"F1", 112},  {"F12", 123},
                        {"F13", 100},  {"f5", 100},  {"F1x", 100},  {"F", 100},   {"F0", 100},
                        {"", 100},     {"G5", 100}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.value);
    // A static method that works on the text alone, so no configuration has to exist.
    EXPECT_EQ(TVClass_VardokConfigSystem::ReadLongHelpShortCut(QString::fromLatin1(c.value), 100),
              c.expected);
  }
}

TEST_F(ConfigTest, SectionsDatabaseSpecialFunctionsAndLists) {
  Create(QStringLiteral(
      "[System]\r\n"
      "SysObjChange=FALSE\r\n"
      "[Database]\r\n"
      "DefaultDB=Main\r\n"
      "AutoSave=0\r\n"
      "AutoCalcTK25=0\r\n"
      "CheckLastLayerDepth=true\r\n"
      "UserADODatabases=false\r\n"
      "QueryMesEditCount=abc\r\n"
      "UseG78=\r\n"
      "[SpecialFunctions]\r\n"
      "NetworkTavel=1\r\n"
      "NetworkWUMP=true\r\n"
      "NetworkCEM=true\r\n"
      "PELKAGetHoehe=select h from t where x=%f\r\n"
      "FormulaExceptions=1\r\n"
      "TavelStreetListURL=https://streets.example/list\r\n"
      "TavelStreetsXMLToDataset=$%VARDOKROOT$\\CONFIG\\streets.xsl\r\n"
      "TavelMeasurementDatabase2= Field data \r\n"
      "[ROSQ_WFM]\r\n"
      "FireDACConnection=DriverID=MSSQL\r\n"
      "[SystemDataBasesGroups]\r\n"
      "1=zeta\r\n"
      "2=Alpha\r\n"
      "3=beta\r\n"
      "[DBHiddenList]\r\n"
      "a=Hidden1\r\n"
      "NoEquals\r\n"
      "[TextMacros]\r\n"
      "Well_MainLayerDescription=Layer %s\r\n"
      "[DatTypesOrder]\r\n"
      "1=Temp\r\n"
      "[Cardo]\r\n"
      "Run=cmd\r\n"
      "[Halden]\r\n"
      "DefaultUnitSystem=SI\r\n"
      "[InputCategories]\r\n"
      "Borehole=Drilling\r\n"
      "[DataSequenceCalculation]\r\n"
      "1=$%VARDOKROOT$\\LAYOUTS\\Temp.vlo\r\n"
      "2=$A$+$B$\r\n"
      "3=>DS:Level$*2\r\n"));
  TVClass_VardokConfigDatabase* db = VardokConfig->ConfigDatabase();
  EXPECT_EQ(db->DefaultDatabase(), QStringLiteral("Main"));
  EXPECT_FALSE(db->AutoSave());
  EXPECT_FALSE(db->AutoCalcTK25());
  // AutoCalcTK25 is false by default too, so the value alone could not show that the ini file
  // switched it off. This flag is true only because the key is present with 0.
  EXPECT_TRUE(db->AutoCalcTK25SetFalse());
  EXPECT_TRUE(db->CheckLastLayerDepth());
  EXPECT_FALSE(db->UserDatabases());
  // The text abc is not a number, so the default 0 remains.
  EXPECT_EQ(db->QueryMesEditCount(), 0);
  EXPECT_TRUE(db->UseG78());  // empty keeps the default

  TVClass_VardokConfigSpecialFunctions* sf = VardokConfig->ConfigSpecialFunctions();
  EXPECT_TRUE(sf->NetworkTavel());
  EXPECT_TRUE(sf->NetworkWUMP());
  EXPECT_FALSE(sf->NetworkALB());
  EXPECT_TRUE(sf->ExternalDataImport());
  EXPECT_TRUE(sf->SF_FormulaExceptions());
  // A line is split at its first equals sign only, so the one inside the query stays part of the
  // value, and %f is passed on unformatted. The connection text in the next expectation relies on
  // the same rule.
  EXPECT_EQ(sf->PELKAGetHoehe(), QStringLiteral("select h from t where x=%f"));
  EXPECT_EQ(sf->ROSQ_WFM_FireDACConnection(), QStringLiteral("DriverID=MSSQL"));
  EXPECT_EQ(sf->TavelSettings().StreetListURL, QStringLiteral("https://streets.example/list"));
  // Here the backslash after the macro does not lead to a doubled slash, unlike in the layout
  // lists and calculations. The file itself does not have to exist.
  EXPECT_EQ(sf->TavelSettings().StreetsXMLToDatasetFile, PD() + QStringLiteral("CONFIG/streets.xsl"));
  EXPECT_TRUE(sf->TavelSettings().AddressesDatasetToXMLFile.isEmpty());
  // The measurement-import databases: only the second key is given, read in upper case.
  EXPECT_EQ(sf->TavelSettings().MeasurementDatabases, QStringList{QStringLiteral("FIELD DATA")});

  // Sorted by name when the configuration is created, not in the order of the keys 1 to 3.
  // RefreshSystemDatabases at the end of this test does not sort, so the two lists are expected in
  // different orders.
  EXPECT_EQ(VardokConfig->SystemDatabasesGroups,
            (QStringList{QStringLiteral("Alpha"), QStringLiteral("beta"), QStringLiteral("zeta")}));
  // This list keeps only the text after the equals sign, so a line without one yields an empty
  // entry rather than being dropped.
  EXPECT_EQ(VardokConfig->DBHiddenList, (QStringList{QStringLiteral("Hidden1"), QString()}));
  // Unlike the lists above, the text macros keep the whole line with its key, as do DatTypesOrder
  // and CardoCommands below.
  EXPECT_EQ(VardokConfig->TextMacros, QStringList{QStringLiteral("Well_MainLayerDescription=Layer %s")});
  EXPECT_EQ(VardokConfig->DatTypesOrder, QStringList{QStringLiteral("1=Temp")});
  EXPECT_EQ(VardokConfig->CardoCommands, QStringList{QStringLiteral("Run=cmd")});
  EXPECT_EQ(VardokConfig->HaldenDefaultUnitSystem, QStringLiteral("SI"));
  // The object type is looked up ignoring case: the ini file has Borehole. A type without an entry
  // gives an empty text.
  EXPECT_EQ(VardokConfig->ConfigInputCategories()->ObjectTypeInputCategory(QStringLiteral("BOREHOLE")),
            QStringLiteral("Drilling"));
  EXPECT_TRUE(VardokConfig->ConfigInputCategories()->ObjectTypeInputCategory(QStringLiteral("Well")).isEmpty());

  TVClass_DataseqCalculations* calcs = VardokConfig->DataseqCalculations();
  // ASSERT and not EXPECT, because the items are fetched by index next. The items follow the order
  // of the ini lines.
  ASSERT_EQ(calcs->Count(), 3);
  auto* layout = dynamic_cast<TVClass_DataseqCalculation*>(calcs->CollectionItemClass(0));
  auto* formula = dynamic_cast<TVClass_DataseqCalculation*>(calcs->CollectionItemClass(1));
  auto* dsFormula = dynamic_cast<TVClass_DataseqCalculation*>(calcs->CollectionItemClass(2));
  // dynamic_cast gives null for an item of another class, so this has to stop the test before the
  // pointers are used.
  ASSERT_TRUE(layout && formula && dsFormula);
  // The value decides the type: the path ending in .vlo becomes a layout, the text with $ names a
  // formula. The image index differs between the two types as well.
  EXPECT_EQ(layout->CalculationType(), tdsct_layout);
  EXPECT_EQ(layout->Name(), PD() + QStringLiteral("/LAYOUTS/Temp.vlo"));
  // For a layout the displayed name is the file name without folder and extension.
  EXPECT_EQ(layout->UserClassName(), QStringLiteral("Temp"));
  EXPECT_EQ(layout->GetImageIndex(), 123);
  EXPECT_EQ(formula->CalculationType(), tdsct_formula);
  EXPECT_EQ(formula->Name(), QStringLiteral("$A$+$B$"));
  // The displayed name drops the $ signs around the names, while Name() keeps the formula as it
  // was stored.
  EXPECT_EQ(formula->UserClassName(), QStringLiteral("A+B"));
  EXPECT_EQ(formula->GetImageIndex(), 46);
  // The >DS: prefix is dropped along with the $ sign, so >DS:Level$*2 is shown as Level*2.
  EXPECT_EQ(dsFormula->UserClassName(), QStringLiteral("Level*2"));

  // The groups read again keep the file order; an edit of the file is seen.
  WriteText(VardokConfig->VardokIniFileName(),
            QStringLiteral("[SystemDataBasesGroups]\r\n1=zeta\r\n2=Alpha\r\n3=gamma\r\n"));
  // The configuration holds its own copy of the list, so the changed file counts only after this
  // call. Beta is gone and gamma is there: the old entries are replaced, not added to.
  VardokConfig->RefreshSystemDatabases();
  EXPECT_EQ(VardokConfig->SystemDatabasesGroups,
            (QStringList{QStringLiteral("zeta"), QStringLiteral("Alpha"), QStringLiteral("gamma")}));
}

// Works on a root object of its own and passes the user name in, so the outcome does not depend on
// who runs the test. A line is a dictionary name, an equals sign and a list of users separated by
// commas.
TEST(MainIniKeys, DictionaryEditRights) {
  auto dict = TVClass_VardokConfigDictionaryEdit::CreateRoot();
  const QStringList lines{QStringLiteral("Soil types=meier, SCHULZ"), QStringLiteral("Colours=meier"),
                          QStringLiteral("Empty="), QStringLiteral("Units= , schulz ,")};
  dict->ReadDictionaryLines(lines, QStringLiteral("SCHULZ"));
  EXPECT_TRUE(dict->CanEditDictionary(QStringLiteral("soil types")));
  // The list is " , schulz ,": empty parts are skipped, and the remaining one matches after
  // trimming and without regard to case.
  EXPECT_TRUE(dict->CanEditDictionary(QStringLiteral("Units")));
  EXPECT_FALSE(dict->CanEditDictionary(QStringLiteral("Colours")));
  EXPECT_FALSE(dict->CanEditDictionary(QStringLiteral("Empty")));
  // Reading again replaces the rights of the first reading. Without that, the right to Soil types
  // granted above would still be there for an empty user name.
  dict->ReadDictionaryLines(lines, QString());
  EXPECT_FALSE(dict->CanEditDictionary(QStringLiteral("Soil types")));
}

TEST_F(ConfigTest, CanEditDictionaryForTheLoginUser) {
  const QString user = GetLoginUserName();
  ASSERT_FALSE(user.isEmpty());
  // The login name is written in lower case, so the match has to ignore case on accounts that
  // contain capitals. SysObjChange=0 switches general editing off, which leaves the list to
  // decide.
  Create(QStringLiteral("[System]\r\nSysObjChange=0\r\n[DictionaryEdit]\r\n"
                        "Soil types=meier, %1\r\nColours=meier\r\n")
             .arg(user.toLower()));
  EXPECT_FALSE(Sys()->SystemEdit());
  EXPECT_TRUE(VardokConfig->CanEditDictionary(QStringLiteral("Soil types")));
  EXPECT_FALSE(VardokConfig->CanEditDictionary(QStringLiteral("Colours")));
  // Unlocks the system objects. From then on the user list no longer restricts anything: Colours,
  // refused just before, may be edited.
  Sys()->FreeLookSysObjects();
  EXPECT_TRUE(Sys()->SystemPasswordOK());
  EXPECT_TRUE(VardokConfig->CanEditDictionary(QStringLiteral("Colours")));
}

TEST_F(ConfigTest, FoldersFilesAndSystemDatabases) {
  // Written under a lower-case name before Create, which gets a null text and so adds no second
  // ini file.
  WriteText(pd.path() + QStringLiteral("/vardok.ini"), QStringLiteral("[Database]\r\nDefaultDB=lower\r\n"));
  WriteText(pd.path() + QStringLiteral("/config/A.CON"), QStringLiteral("x"));
  WriteText(pd.path() + QStringLiteral("/config/b.con"), QStringLiteral("x"));
  WriteText(pd.path() + QStringLiteral("/config/x.y.CON"), QStringLiteral("x"));
  WriteText(pd.path() + QStringLiteral("/config/notes.txt"), QStringLiteral("x"));
  WriteText(pd.path() + QStringLiteral("/config/sub/z.CON"), QStringLiteral("x"));
  WriteText(pd.path() + QStringLiteral("/config/systemconfig.SYS"), QStringLiteral("x"));
  Create(QString());
  // System files are found without regard to case.
  EXPECT_EQ(VardokConfig->VardokIniFileName(), PD() + QStringLiteral("vardok.ini"));
  EXPECT_EQ(VardokConfig->ConfigDatabase()->DefaultDatabase(), QStringLiteral("lower"));
  TVClass_VardokConfigSystem* sys = Sys();
  // An existing folder is returned with its spelling on disk, here config and not CONFIG.
  EXPECT_EQ(sys->ConfigFolder(), PD() + QStringLiteral("config/"));
  EXPECT_EQ(VardokConfig->SystemConfigFile(), PD() + QStringLiteral("config/systemconfig.SYS"));
  // A database name is the file name up to its first dot, so x.y.CON gives x. The extension
  // matches in either case; notes.txt, the .SYS file and the file in the subfolder are left out.
  EXPECT_EQ(VardokConfig->SystemDataBases(),
            (QStringList{QStringLiteral("A"), QStringLiteral("b"), QStringLiteral("x")}));

  // Folders that do not exist keep the spelling of their rule.
  struct Case {
    QString value;
    const char* rest;
  };
  // The values are fetched while this table is built, before the program-data folder is changed
  // further down. Paths below config/ mix both rules: the folder exists and keeps its disk
  // spelling, the missing file keeps the spelling of its rule.
  const Case cases[] = {
      {sys->LayoutFolder(), "LAYOUTS/"},
      {sys->QueryDefFolder(), "QUERYDEF/"},
      {sys->SourceFolder(), "SOURCE/"},
      {sys->CGMLibFolder(), "CGMLIB/"},
      {sys->PluginFolder(), "PLUGIN/"},
      {sys->PortalFolder(), "PORTAL/"},
      {sys->WebSitesFolder(), "PORTAL/WEBSITES/"},
      {sys->WebTemplatesFolder(), "PORTAL/TEMPLATES/"},
      {sys->SRTMCacheFolder(), "VORE/SRTMCACHE/"},
      {sys->VORELayoutFolder(), "VORE/LAYOUTS/"},
      {sys->MxDatabasesFolder(), "databases/"},
      {sys->UpdateFolder(), "UPDATE/"},
      {sys->UpdateShuttleFolder(), "UPDATESHUTTLE/"},
      {sys->ShuttleFolder(), "SHUTTLE/"},
      {sys->XMLTemplateFile(), "config/XMLTemplates.vxc"},
      {sys->GrainConfFile(), "config/GrainConf.vxc"},
      {sys->VardokGrainConfFile(), "config/GrainConf.vxc"},
      {sys->HaldenConfFile(), "config/HaldenConfig.set"},
      {sys->UsersAndGroupsConfFile(), "config/UsersAndGroups.set"},
      {sys->MethodRestrictionConfig(), "config/MethodRestrictions.set"},
      {sys->SEP3ConvConf(), "config/ABDBSEP3.CNV"},
      {sys->SurferTemplateFile(), "config/InterpolationTemplates.set"},
  };
  for (const Case& c : cases) EXPECT_EQ(c.value, PD() + QString::fromLatin1(c.rest));

  // Nothing was created on disk by asking.
  EXPECT_FALSE(QFileInfo::exists(PD() + QStringLiteral("LAYOUTS")));

  // Folders are worked out from the current program-data folder, so MxDatabasesFolder follows at
  // once. The setter adds the closing slash and does not need the folder to exist.
  sys->SetProgramDataFolder(QStringLiteral("/SRV/DATA"));
  EXPECT_EQ(sys->MxDatabasesFolder(), QStringLiteral("/SRV/DATA/databases/"));
  EXPECT_EQ(sys->ProgramDataFolder(), QStringLiteral("/SRV/DATA/"));
  sys->SetApplicationFolder(QStringLiteral("C:\\Apps"));
  EXPECT_EQ(sys->ApplicationFolder(), QStringLiteral("C:/Apps/"));

  // A missing configuration folder gives no system databases.
  QDir(PD() + QStringLiteral("config")).removeRecursively();
  // Points back to the temporary folder, since the value set above is another path. Otherwise the
  // empty list would say nothing about the folder that was just removed.
  sys->SetProgramDataFolder(pd.path());
  EXPECT_TRUE(VardokConfig->SystemDataBases().isEmpty());
}

TEST_F(ConfigTest, RootMacroExpandsAndCollapsesBack) {
  Create(QString());
  const QString root = PD();
  struct Case {
    const char* stored;
    const char* rest;  // below the program-data folder
  };
  // The macro is recognised in either case, with a backslash, a slash or nothing after it. Steps
  // such as x/.. are resolved, and a closing delimiter is kept. The macro alone gives the root
  // folder itself.
  const Case cases[] = {
      {"$%vardokroot$\\LAYOUTS\\a.vlo", "LAYOUTS/a.vlo"},
      {"$%VARDOKROOT$LAYOUTS\\a.vlo", "LAYOUTS/a.vlo"},
      {"$%VARDOKROOT$/LAYOUTS/x/../a.vlo", "LAYOUTS/a.vlo"},
      {"$%VARDOKROOT$\\LAYOUTS\\", "LAYOUTS/"},
      {"$%VARDOKROOT$\\", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.stored);
    const QString expanded = ExpandRootMacro(QString::fromLatin1(c.stored));
    EXPECT_EQ(expanded, root + QString::fromLatin1(c.rest));
    // The round trip is checked on the expanded path and not on the stored text, because
    // collapsing writes one fixed form: the macro in upper case followed by a backslash.
    EXPECT_EQ(ExpandRootMacro(CollapseRootMacro(expanded)), expanded);
  }
  // The stored form comes back unchanged.
  const QString stored = QStringLiteral("$%VARDOKROOT$\\LAYOUTS\\a.vlo");
  EXPECT_EQ(CollapseRootMacro(ExpandRootMacro(stored)), stored);
  // The folder is matched ignoring case, only at the start of the path.
  EXPECT_EQ(CollapseRootMacro(root.toUpper() + QStringLiteral("LAYOUTS\\a.vlo")), stored);
  // The root folder occurs here in the middle of the path, so nothing is replaced.
  EXPECT_EQ(CollapseRootMacro(QStringLiteral("/elsewhere") + root + QStringLiteral("a.vlo")),
            QStringLiteral("/elsewhere") + root + QStringLiteral("a.vlo"));
  EXPECT_EQ(CollapseRootMacro(QStringLiteral("/srv/other/a.vlo")), QStringLiteral("/srv/other/a.vlo"));
  // Paths without the macro are only cleaned.
  EXPECT_EQ(ExpandRootMacro(QStringLiteral("C:\\x\\..\\y.vlo")), QStringLiteral("C:/y.vlo"));

  // Stored data cannot lead out of the program-data folder.
  for (const char* bad : {"$%VARDOKROOT$\\..\\etc\\passwd", "$%VARDOKROOT$..\\..\\x",
                          "/tmp/$%VARDOKROOT$\\a", "$%VARDOKROOT$\\a\\..\\..\\b"}) {
    SCOPED_TRACE(bad);
    try {
      // The return value is ignored because only the exception counts. The last text goes into a
      // and then up twice, which ends one level above the root; the third fails because the macro
      // does not stand at the start.
      ExpandRootMacro(QString::fromLatin1(bad));
      ADD_FAILURE() << "expanded outside the root";
    } catch (const EVardokError& e) {
      EXPECT_EQ(e.VDError(), 4401);
    }
  }

  // Without a configuration the macro stays as it is.
  FreeVardokConfig();
  // The text is returned untouched, backslashes included, so not even the cleaning of separators
  // takes place.
  EXPECT_EQ(ExpandRootMacro(stored), stored);
  EXPECT_EQ(CollapseRootMacro(QStringLiteral("/data/a.vlo")), QStringLiteral("/data/a.vlo"));
}

TEST_F(ConfigTest, WrittenIniFileWithSecretsIsPrivate) {
  Create(QString());
  // The file must not exist yet, so that the permissions checked below are the ones given by
  // saving and not those of an older file.
  ASSERT_FALSE(QFileInfo::exists(VardokConfig->VardokIniFileName()));
  VardokConfig->WriteString(QStringLiteral("System"), QStringLiteral("SysPassword"),
                            QStringLiteral("new-secret"));
  // With a null name the text goes to VardokIniFileName(), which is where the checks below look
  // for it.
  VardokConfig->SaveVardokIniFile(QString());
  struct stat st {};
  ASSERT_EQ(::stat(QFile::encodeName(VardokConfig->VardokIniFileName()).constData(), &st), 0);
  // The mask removes the file type bits from st_mode. 0600 lets only the owner read and write; a
  // file created in the ordinary way under the common umask 022 would have 0644 and fail here.
  EXPECT_EQ(st.st_mode & 0777, 0600u);
  QFile f(VardokConfig->VardokIniFileName());
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  // Makes sure the mode was checked on a file that really contains the password entry.
  EXPECT_TRUE(f.readAll().contains("SysPassword=new-secret"));
}
