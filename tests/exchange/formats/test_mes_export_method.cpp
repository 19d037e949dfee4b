// The measurement export method without a database: its defaults, the settings it reads
// and writes, when it can run, and a run without a data type that writes nothing.

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include "core/user_registry.h"
#include "exchange/formats/mes_export_method.h"

namespace {

// Runs the export method against a settings file in a temporary directory, so the tests share no
// stored state. Settings pass from one method object to the next only through that file:
// WriteSettings stores them and a later CreateRoot picks them up. The remaining tests set options
// on a fresh method and check either GetExecuteEnabled or what Execute leaves behind.
class MesExportMethod : public ::testing::Test {
 protected:
  // Each test starts from an empty settings file of its own.
  void SetUp() override {
    // A fatal failure here makes gtest skip the test body, so no test runs with settings outside
    // the temporary directory.
    ASSERT_TRUE(FDir.isValid());
    SetUserRegistryFileName(FDir.filePath(QStringLiteral("registry.ini")));
  }
  // Runs before FDir is destroyed, so the registry stops naming the file before its directory is
  // removed.
  void TearDown() override { SetUserRegistryFileName(QString()); }
  QTemporaryDir FDir;
};

TEST_F(MesExportMethod, DefaultsWithoutSettings) {
  auto m = TVClass_PublicationMethodExportMES::CreateRoot();
  EXPECT_EQ(m->GetOutputFormat(), meff_Excel);
  EXPECT_FALSE(m->ExportIdFields());
  EXPECT_TRUE(m->ExportObjectFields());
  EXPECT_FALSE(m->ExportVisName());
  EXPECT_EQ(m->MethodVUID(), 26);
  // Without stored settings the spreadsheet gets no header row.
  EXPECT_EQ(m->GetExportOptions_Excel()->GetHeaderType(), meh_None);
  EXPECT_TRUE(m->GetExportOptions_Excel()->StartExcel());
  EXPECT_EQ(m->GetExportOptions_CSV()->GetHeaderType(), meh_Shortname);
  ASSERT_NE(m->FParameterSelection, nullptr);
}

TEST_F(MesExportMethod, SettingsWrittenAreReadByTheNextMethod) {
  {
    // The inner scope destroys this method before the second is created, so the values checked
    // below must have come through the settings file. The flags and header type set here differ
    // from the defaults tested above, for example StartExcel goes from true to false, so a lost
    // value shows up.
    auto m = TVClass_PublicationMethodExportMES::CreateRoot();
    m->SetDataTypeDescriptor(QStringLiteral("GWL"));
    m->SetExportIdFields(true);
    m->SetExportObjectFields(false);
    m->GetExportOptions_Excel()->SetHeaderType(meh_LongWithUnit);
    m->GetExportOptions_Excel()->SetMesPointWorkSheets(true);
    m->GetExportOptions_Excel()->SetStartExcel(false);
    m->WriteSettings();
  }
  auto m = TVClass_PublicationMethodExportMES::CreateRoot();
  EXPECT_EQ(m->DataTypeDescriptor(), QStringLiteral("GWL"));
  EXPECT_TRUE(m->ExportIdFields());
  EXPECT_FALSE(m->ExportObjectFields());
  EXPECT_EQ(m->GetExportOptions_Excel()->GetHeaderType(), meh_LongWithUnit);
  EXPECT_TRUE(m->GetExportOptions_Excel()->MesPointWorkSheets());
  EXPECT_FALSE(m->GetExportOptions_Excel()->StartExcel());
}

// Excel and CSV need a file name, Access needs a file and a table name. The first row has a file
// but no data type and must stay disabled.
TEST_F(MesExportMethod, ExecuteEnabledByOutputKind) {
  struct TCase {
    const char* DataType;
    TExportFileFormat Format;
    const char* File;
    const char* Table;
    bool Enabled;
  };
  const TCase cases[] = {
      {"", meff_Excel, "a.xlsx", "", false},     {"GWL", meff_Excel, "a.xlsx", "", true},
      {"GWL", meff_Excel, "", "", false},        {"GWL", meff_Access, "a.mdb", "", false},
      {"GWL", meff_Access, "a.mdb", "T", true},  {"GWL", meff_Access, "", "T", false},
      {"GWL", meff_CSV, "a.csv", "", true},      {"GWL", meff_CSV, "", "", false},
      {"GWL", meff_UserDefined, "a", "T", false},
  };
  for (const TCase& c : cases) {
    // A new method for each row keeps file and table names from carrying over to the next.
    auto m = TVClass_PublicationMethodExportMES::CreateRoot();
    m->SetDataTypeDescriptor(QString::fromLatin1(c.DataType));
    m->SetOutputFormat(c.Format);
    const QString file = QString::fromLatin1(c.File);
    switch (c.Format) {
      case meff_Excel: m->GetExportOptions_Excel()->SetOutFileName(file); break;
      case meff_CSV: m->GetExportOptions_CSV()->SetOutFileName(file); break;
      // Takes meff_UserDefined as well as Access. That row has data type, file "a" and table "T"
      // filled in, yet expects false, so the format alone disables it.
      default:
        m->GetExportOptions_Access()->SetOutFileName(file);
        m->GetExportOptions_Access()->SetTablename(QString::fromLatin1(c.Table));
    }
    EXPECT_EQ(m->GetExecuteEnabled(), c.Enabled) << c.DataType << ' ' << int(c.Format) << ' ' << c.File;
  }
}

TEST_F(MesExportMethod, UnknownDataTypeWritesNothing) {
  QTemporaryDir dir;
  auto m = TVClass_PublicationMethodExportMES::CreateRoot();
  m->SetDataTypeDescriptor(QStringLiteral("NONE"));
  m->GetExportOptions_Excel()->SetOutFileName(dir.filePath(QStringLiteral("out.xlsx")));
  // Called directly, without asking GetExecuteEnabled first, so Execute itself has to cope with
  // the unknown type "NONE".
  m->Execute();
  EXPECT_EQ(m->FExportCount, 0);
  EXPECT_FALSE(QFile::exists(dir.filePath(QStringLiteral("out.xlsx"))));
  // Nothing ran, so no settings were written either.
  EXPECT_TRUE(RegReadString(QStringLiteral("ChildWindows\\"), QStringLiteral("MesExport"), QStringLiteral("DATATYPE"),
                            QStringLiteral("unset")) == QStringLiteral("unset"));
}

}  // namespace
