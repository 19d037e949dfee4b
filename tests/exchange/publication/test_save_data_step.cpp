// The save-data step's file name for a run: the date or date-time added, the extension
// by the format, and the checks of a job being edited and of a run.

#include <gtest/gtest.h>

#include "framework/classes/localize_strings.h"
#include "core/date_format_settings.h"
#include "data/objects/object_fixture.h"
#include "exchange/publication/publication.h"
#include "exchange/publication/publication_method.h"
#include "exchange/publication/publication_method_user_config.h"
#include "exchange/publication/publication_save_data_step.h"
#include "framework/persistent/valid_info.h"

namespace {

// Checks how a save-data step arrives at the file name of a run and when the step counts as valid.
// The fixture fixes the current time and puts each step into a method's copy of a job, so the
// steps behave as in a run; one test builds a job outside a method to reach the rules for editing.
// BeforeCreateUserUI derives UserFileName from the configured name, and AfterDestroyUserUI clears
// it again.
QString S(const char* t) { return QString::fromUtf8(t); }

class SaveDataStep : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { object_test::InitRegistry(); }
  void SetUp() override {
    double day = 0;
    ASSERT_TRUE(TryEncodeDateParts(2024, 3, 5, day));
    // Times are day numbers with the time of day as a fraction: 12:30:15 is 45015 of 86400
    // seconds, about 0.521. The name with date and time therefore ends in 20240305123015.
    TVClass_PublicationElementSaveData::SetNowForFileNames(day + (12.0 * 3600 + 30 * 60 + 15) / 86400);
    Methods = TVClass_PublicationMethods::CreateRoot();
    Method = Methods->AddClassToCollection<TVClass_PublicationMethodUserConfig>();
  }
  // The fixed time is static and would outlast the test, so NAN, which is no time at all, takes
  // its place.
  void TearDown() override { TVClass_PublicationElementSaveData::SetNowForFileNames(NAN); }

  TVClass_PublicationElementSaveData* AddSave(const QString& AFileName) {
    auto* step = Method->PublicationConfig()->Elements()->AddClassToCollection<TVClass_PublicationElementSaveData>();
    step->ExportFileNameLocalizeStrings()->SetupNew(AFileName);
    return step;
  }

  std::unique_ptr<TVClass_PublicationMethods> Methods;
  // Points into Methods, which owns the object, and is set anew in SetUp.
  TVClass_PublicationMethodUserConfig* Method = nullptr;
};

TEST_F(SaveDataStep, TheRunsFileNameTakesDateAndExtension) {
  struct TCase {
    const char* FileName;
    TExportFileFormat Format;
    TExportFileNameEnhancement Enhancement;
    const char* Expected;
  } cases[] = {
      {"/data/out/wells.xlsx", meff_Excel, mefne_Date, "/data/out/wells_20240305.xlsx"},
      {"/data/out/wells.xlsx", meff_CSV, mefne_DateTime, "/data/out/wells_20240305123015.csv"},
      {"/data/out/wells", meff_Access, mefne_Without, "/data/out/wells.mdb"},
      {"/data/out/wells.txt", meff_UserDefined, mefne_Without, "/data/out/wells.xlsx"},  // UserFormat Excel
      {"", meff_Excel, mefne_Date, ""},
  };
  for (const TCase& c : cases) {
    TVClass_PublicationElementSaveData* step = AddSave(S(c.FileName));
    step->SetExportFormat(c.Format);
    step->SetExportFileNameEnhancement(c.Enhancement);
    // The leftover shows that BeforeCreateUserUI overwrites the name, even with an empty one in
    // the last row.
    step->UserFileName = S("left from before");
    step->BeforeCreateUserUI();
    EXPECT_EQ(step->UserFileName, S(c.Expected)) << c.FileName;
    step->AfterDestroyUserUI();
    if (*c.FileName) { EXPECT_TRUE(step->UserFileName.isEmpty()); }
  }
}

TEST_F(SaveDataStep, DefaultsAndDerivedValues) {
  TVClass_PublicationElementSaveData* step = AddSave(QString());
  EXPECT_EQ(step->ExportFormat(), meff_UserDefined);
  EXPECT_EQ(step->ExportHeaderType(), meh_UserDefined);
  // A user-defined format or header type is resolved through the user's choice, which starts as
  // Excel and long names with unit. A fixed type set on the step goes before that choice, as
  // meh_None shows below.
  EXPECT_EQ(step->FinalFormat(), meff_Excel);
  EXPECT_EQ(step->FinalHeaderType(), meh_LongWithUnit);
  step->UserFormat = meff_CSV;
  EXPECT_EQ(step->FinalFormat(), meff_CSV);
  step->SetExportHeaderType(meh_None);
  EXPECT_EQ(step->FinalHeaderType(), meh_None);
  // For Access one string holds both parts, split at the bar; without a bar the table name is
  // empty.
  step->UserFileName = S("/data/x.mdb|WELLS");
  EXPECT_EQ(step->AccessDatabaseName(), S("/data/x.mdb"));
  EXPECT_EQ(step->AccessTableName(), S("WELLS"));
  step->UserFileName = S("/data/x.mdb");
  EXPECT_EQ(step->AccessTableName(), QString());
}

TEST_F(SaveDataStep, OnlyALaterAppendingStepWithoutItsOwnFileShowsNoFileName) {
  TVClass_PublicationElementSaveData* first = AddSave(S("/data/a.xlsx"));
  TVClass_PublicationElementSaveData* second = AddSave(QString());
  EXPECT_TRUE(first->ShowExportFileName());
  EXPECT_TRUE(second->ShowExportFileName());
  // Three things together hide the name: the step appends, has no file of its own, and an active
  // step stands before it. Switching the first step off shows the name again.
  second->SetExcelAppend(true);
  EXPECT_FALSE(second->ShowExportFileName());
  first->SetActive(false);
  EXPECT_TRUE(second->ShowExportFileName());
}

TEST_F(SaveDataStep, ChecksWhileRunningAndWhileEditing) {
  TVClass_PublicationElementSaveData* step = AddSave(QString());
  TTV_ValidInfo info;
  EXPECT_FALSE(step->ClassIsValid(step, &info));  // in a run: no file chosen
  EXPECT_FALSE(info.ErrorMessage.isEmpty());
  // An appending step needs no file of its own. The info argument may be null when only the result
  // matters.
  step->SetExcelAppend(true);
  EXPECT_TRUE(step->ClassIsValid(step, nullptr));
  step->SetExcelAppend(false);
  step->UserFileName = S("/data/a.xlsx");
  EXPECT_TRUE(step->ClassIsValid(step, nullptr));
  // An inactive step is not checked, so the missing file no longer counts.
  step->SetActive(false);
  step->UserFileName.clear();
  EXPECT_TRUE(step->ClassIsValid(step, nullptr));

  // In the job list (outside a method): a file name needs its folder.
  auto job = TVClass_Publication::CreateRoot();
  auto* edited = job->Elements()->AddClassToCollection<TVClass_PublicationElementSaveData>();
  edited->ExportFileNameLocalizeStrings()->SetupNew(S("wells.xlsx"));
  TTV_ValidInfo editInfo;
  EXPECT_FALSE(edited->ClassIsValid(edited, &editInfo));
  // Only the closing mark is compared, so the wording of the message may change.
  EXPECT_TRUE(editInfo.ErrorMessage.endsWith(u'!'));
  edited->ExportFileNameLocalizeStrings()->SetupNew(S("/data/wells.xlsx"));
  EXPECT_TRUE(edited->ClassIsValid(edited, nullptr));
}

}  // namespace
