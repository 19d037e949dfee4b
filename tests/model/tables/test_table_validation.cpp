// Field validation of tables: the header and messages of each check, record and
// interactive modes, read-only and import runs, duplicate bottom depths.

#include <gtest/gtest.h>

#include "core/process_values.h"
#include "model/dictionaries/id_list.h"
#include "framework/persistent/valid_info.h"
#include "model/tables/edit_mask.h"
#include "model/tables/field_defs.h"
#include "model/tables/import_record_state.h"
#include "model/tables/table.h"
#include "model/tables/table_description.h"
#include "model/tables/table_structure.h"
#include "record_test_support.h"

namespace {

QString S(const char* t) { return QString::fromUtf8(t); }

struct TFixture {
  std::unique_ptr<TVClass_Table> Table = TVClass_Table::CreateRoot();
  TVClass_Record* Row = nullptr;

  TVClass_FieldDef* Field(const char* AName, const char* AType, quint8 ALen, TVAL_VType AVType) {
    TVClass_FieldDef* f = Table->FieldDefs()->AddField(S(AName), S(AType), ALen, 0);
    f->EnsureValidateOptions().SetValidateType(AVType);
    return f;
  }
  // Checks field AIndex with AContent; record mode stores it in the row first.
  TTV_ValidInfo Check(qint32 AIndex, const QString& AContent, bool ARecordMode) {
    if (!Row) Row = Table->AppendRecord();
    TTV_ValidInfo info;
    Table->GetTableStructure()->PrepareValidationInfo(AIndex, info);
    info.InFieldLongName = S("Name");
    if (ARecordMode) {
      Row->SetValue(AIndex, AContent);
      Table->Edit_ValidateStaticFieldContent(Row, info);
    } else {
      QString content = AContent;
      Table->Edit_ValidateFieldContent(Row, info, content);
      EXPECT_TRUE(content.isEmpty());
    }
    return info;
  }
};

const QString kHeaderEmpty = S("Data field: Name\r\nContent: \r\n\r\n");

}  // namespace

TEST(TableValidation, RequiredFieldAndItsSwitch) {
  TFixture f;
  f.Field("NAME", "C", 20, VNoV)->SetIsRequired(true);
  TTV_ValidInfo info = f.Check(0, QString(), false);
  EXPECT_FALSE(info.IsValid);
  EXPECT_TRUE(info.InvalidEmpty);
  EXPECT_EQ(info.ErrorMessage, kHeaderEmpty + S("An entry is required here."));
  EXPECT_EQ(info.InvalidClass, f.Row);

  SuspendRequiredChecks = true;
  EXPECT_TRUE(f.Check(0, QString(), false).IsValid);
  SuspendRequiredChecks = false;
}

TEST(TableValidation, TypeChecksByMode) {
  TFixture f;
  f.Field("D", "D", 10, VPxDate);
  f.Field("T", "C", 5, VPxTime);
  f.Field("TXT", "C", 10, VNoV);
  f.Field("R", "N", 10, VRealV);
  f.Field("L", "C", 10, VStrLV);
  f.Field("OPT", "C", 10, VPxDate);  // not required: empty passes every check
  const struct {
    qint32 Field;
    const char* Content;
    bool RecordMode, Valid;
    const char* Tail;
  } cases[] = {
      {0, "31.02.2020", true, false, "The date 31.02.2020 is invalid!"},
      {0, "31.02.2020", false, true, ""},
      {0, "28.02.2020", true, true, ""},
      {1, "25:00", false, false, "The time 25:00 is invalid."},
      {1, "25:00", true, false, "The time 25:00 is invalid."},
      {1, "12:30", true, true, ""},
      {2, "12345678901", true, false, "The length of the data field exceeds the maximum length of 10 characters."},
      {2, "12345678901", false, true, ""},
      // Characters count, not the units of the text: ten drops fill the field, eleven exceed it.
      {2, "💧💧💧💧💧💧💧💧💧💧", true, true, ""},
      {2, "💧💧💧💧💧💧💧💧💧💧💧", true, false, "The length of the data field exceeds the maximum length of 10 characters."},
      {3, "1x", true, false, "Identfields must contain numbers."},
      {3, "1,5", true, true, ""},
      {4, "zzz", false, false,
       "Entry could not be found in the pre-defined list. Please choose an entry from the list or use the "
       "shortcut Ctrl+F1 for more information on this data field."},
      {5, "", true, true, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Content);
    const TTV_ValidInfo info = f.Check(c.Field, S(c.Content), c.RecordMode);
    EXPECT_EQ(info.IsValid, c.Valid);
    if (!c.Valid) { EXPECT_TRUE(info.ErrorMessage.endsWith(S(c.Tail))) << info.ErrorMessage.toStdString(); }
  }
}

TEST(TableValidation, ReadOnlyMaskAndImport) {
  TFixture f;
  f.Field("RO", "D", 10, VPxDate)->EnsureValidateOptions().SetValidateFieldIsReadOnly(true);
  TVClass_FieldDef* masked = f.Field("M", "C", 10, VPxPV);
  masked->EnsureValidateOptions().SetValidatePicture(S("00-00;1;_"));
  masked->SetIsRequired(true);
  f.Field("X", "D", 10, VPxDate);

  // A read-only field is not checked while editing.
  EXPECT_TRUE(f.Check(0, S("99.99.9999"), true).IsValid);
  // The blank template counts as empty; a filled mask passes, a wrong one names the mask.
  EXPECT_TRUE(f.Check(1, S("__-__"), false).InvalidEmpty);
  EXPECT_TRUE(f.Check(1, S("12-34"), false).IsValid);
  const TTV_ValidInfo bad = f.Check(1, S("12-3a"), false);
  EXPECT_FALSE(bad.IsValid);
  EXPECT_TRUE(bad.ErrorMessage.endsWith(S("The entry does not comply with the required format: 00-00")));

  // The import checks read-only fields too and skips ignored fields and other states.
  f.Row->SetValue(2, S("31.02.2020"));
  auto state = TVClass_VMesImportRecordInfo::CreateRoot();
  state->SetRecordState(gmirs_NewImport);
  f.Row->SetRecordClassData(std::move(state));
  TVClass_Record* ignored = f.Table->AppendRecord();
  ignored->SetValue(0, S("31.02.2020"));
  auto ignoredState = TVClass_VMesImportRecordInfo::CreateRoot();
  ignoredState->SetRecordState(gmirs_NewIgnore);
  ignored->SetRecordClassData(std::move(ignoredState));

  auto ignore = TVClass_IDList::CreateRoot();
  ignore->AddID(2);
  f.Table->EDIT_ValidateImportData(ignore.get());
  auto* infos = static_cast<TVClass_VMesImportRecordInfo*>(f.Row->GetRecordClassData())->ValueInfos();
  ASSERT_EQ(infos->Count(), 2);  // the read-only date and the required mask; field 2 ignored
  EXPECT_EQ(static_cast<TVClass_VMesImportRecordInfo*>(ignored->GetRecordClassData())->ValueInfos()->Count(), 0);
}

// An import run over many rows finds per row and field what the single record check of
// that field finds, with the field's own name at the head of each finding.
TEST(TableValidation, AnImportRunFindsWhatTheRecordCheckOfEachFieldFinds) {
  TFixture f;
  struct TColumn {
    const char* Name;
    const char* Type;
    quint8 Len;
    TVAL_VType VType;
    const char* Long;
  };
  const TColumn columns[] = {{"SMPDATE", "D", 10, VPxDate, "Sample date"},
                             {"NOTE", "C", 5, VNoV, "Note"},
                             {"VALUE", "N", 10, VRealV, "Value"},
                             {"NAME", "C", 10, VNoV, "Name of sample"}};
  for (const TColumn& c : columns) {
    TVClass_FieldDef* def = f.Field(c.Name, c.Type, c.Len, c.VType);
    def->Field_LongLocalizeStrings()->SetString(gstr_english, S(c.Long));
    def->Field_LongLocalizeStrings()->SetString(gstr_german, S(c.Long));
  }
  f.Table->FieldDefs()->FieldDef(3)->SetIsRequired(true);
  const std::vector<std::vector<const char*>> rows = {{"31.02.2020", "too long", "abc", ""},
                                                      {"01.01.2020", "ok", "15", "S1"},
                                                      {"", "sixsix", "2", ""},
                                                      {"15.13.2021", "", "1e", "S3"}};
  for (const auto& values : rows) {
    TVClass_Record* row = f.Table->AppendRecord();
    for (qint32 c = 0; c < qint32(values.size()); ++c) row->SetValue(c, S(values[c]));
    auto state = TVClass_VMesImportRecordInfo::CreateRoot();
    state->SetRecordState(gmirs_NewImport);
    row->SetRecordClassData(std::move(state));
  }
  f.Table->EDIT_ValidateImportData(nullptr);

  qint32 findings = 0;
  for (qint32 r = 0; r < f.Table->GetRecordCount(); ++r) {
    TVClass_Record* row = f.Table->GetRecord(r);
    auto* infos = static_cast<TVClass_VMesImportRecordInfo*>(row->GetRecordClassData())->ValueInfos();
    for (qint32 c = 0; c < 4; ++c) {
      SCOPED_TRACE(testing::Message() << "row " << r << ", field " << c);
      TTV_ValidInfo single;
      f.Table->GetTableStructure()->PrepareValidationInfo(c, single);
      single.CheckReadOnlyFields = true;
      f.Table->Edit_ValidateStaticFieldContent(row, single);
      const TVClass_VMesImportRecordValueInfo* found = infos->FindValueInfo(c);
      ASSERT_EQ(found != nullptr, !single.IsValid);
      if (!found) continue;
      ++findings;
      EXPECT_EQ(found->ValidMessage(), single.ErrorMessage);
      EXPECT_TRUE(found->ValidMessage().startsWith(S("Data field: ") + S(columns[c].Long) + S("\r\nContent: ")));
      EXPECT_EQ(found->ValidState(), single.InvalidEmpty ? gmivs_IsInValidEmpty : gmivs_IsInValid);
    }
  }
  // Dates, text lengths, whole numbers and the required name each fail somewhere; row 1 is clean.
  EXPECT_EQ(findings, 8);
  EXPECT_EQ(static_cast<TVClass_VMesImportRecordInfo*>(f.Table->GetRecord(1)->GetRecordClassData())->ValueInfos()->Count(), 0);
}

TEST(TableValidation, DuplicateBottomDepths) {
  TFixture f;
  f.Table->GetTableStructure()->Description()->SetTab_Type(2);
  f.Field("LOCID", "C", 10, VNoV);
  f.Field("RECID", "C", 10, VNoV);
  TVClass_FieldDef* depth = f.Field("DEPTH", "N", 10, VRangeV);
  depth->EnsureValidateOptions().SetValidateRangeMin(0);
  depth->EnsureValidateOptions().SetValidateRangeMax(100);
  f.Table->AppendRecord()->SetValue(2, S("2.5"));
  TVClass_Record* other = f.Table->AppendRecord();

  TTV_ValidInfo info;
  EXPECT_FALSE(f.Table->Edit_ValidDuplicateDepths(other, info, S("2.50")));
  EXPECT_EQ(info.ErrorMessage, S("The depth entered (2.50) has already been entered for another record. There is "
                                 "only one description per depth allowed."));
  TTV_ValidInfo fine;
  EXPECT_TRUE(f.Table->Edit_ValidDuplicateDepths(other, fine, S("3")));

  // Through the record check the message replaces the header.
  f.Table->GetRecord(0)->SetValue(2, S("3"));
  f.Row = other;
  const TTV_ValidInfo viaCheck = f.Check(2, S("3"), true);
  EXPECT_FALSE(viaCheck.IsValid);
  EXPECT_TRUE(viaCheck.ErrorMessage.startsWith(S("The depth entered (3)")));
}

TEST(EditMask, TemplateAndAcceptance) {
  const TEditMask mask(S("!99/LL;0; "));
  EXPECT_EQ(mask.EmptyMaskText(), S("  /  "));
  EXPECT_TRUE(mask.IsValid(S("12AB")));  // literals not saved
  EXPECT_FALSE(mask.IsValid(S("12A1")));
  EXPECT_EQ(TEditMask::MaskPart(S("00-00;1;_")), S("00-00"));
  EXPECT_EQ(TEditMask::MaskPart(S("00")), S("00"));
}
