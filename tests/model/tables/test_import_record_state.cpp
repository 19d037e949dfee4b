// The import state of rows (per field and per row), the field validation settings
// with their dictionary long-text lookup, and the input-mask marker.

#include <gtest/gtest.h>

#include "model/dictionaries/dictionary.h"
#include "framework/persistent/vardok_stream.h"
#include "model/tables/import_record_state.h"
#include "model/tables/input_masks_ref.h"
#include "record_test_support.h"

namespace {

QString S(const char* t) { return QString::fromUtf8(t); }
// Red goes into the lowest byte and blue into the third, so Rgb(192, 80, 77) is 0x4D50C0.
constexpr quint32 Rgb(quint32 r, quint32 g, quint32 b) { return r | (g << 8) | (b << 16); }

}  // namespace

TEST(ImportRecordState, ValueInfosHoldBothStatesPerField) {
  auto infos = TVClass_VMesImportRecordValueInfos::CreateRoot();
  // Both calls name field 3 and must share one entry, which the count of 1 confirms; a second
  // entry would split the two states.
  infos->AddValidInfo(3, gmivs_IsInValid, S("bad"));
  infos->AddUpdateInfo(3, gmius_Update);
  ASSERT_EQ(infos->Count(), 1);
  TVMesImportValueValidState valid;
  TVMesImportValueUpdateState update;
  infos->GetFieldStates(3, false, valid, update);
  EXPECT_EQ(valid, gmivs_IsInValid);
  EXPECT_EQ(update, gmius_Update);
  // Field 4 has no entry, so the flag alone chooses the reported update state: WithoutParameter
  // for false, New for true.
  infos->GetFieldStates(4, false, valid, update);
  EXPECT_EQ(update, gmius_WithoutParameter);
  infos->GetFieldStates(4, true, valid, update);
  EXPECT_EQ(update, gmius_New);
  EXPECT_TRUE(infos->HasValidState(gmivs_IsInValid));
  EXPECT_FALSE(infos->HasUpdateState(gmius_Keep));
  // The hint of an invalid value is its message, not the replacement hint.
  EXPECT_EQ(infos->FindValueInfo(3)->GetCellHint(), S("bad"));
  // Once the value is valid again, the hint switches to the replaced old value, although the
  // message "bad" was never removed.
  infos->FindValueInfo(3)->SetValidState(gmivs_IsValid);
  infos->FindValueInfo(3)->SetOldValue(S("7"));
  EXPECT_EQ(infos->FindValueInfo(3)->GetCellHint(), GetMsgTextFmt(8909, {S("7")}));
}

TEST(ImportRecordState, RowTextsAndColours) {
  auto info = TVClass_VMesImportRecordInfo::CreateRoot();
  EXPECT_EQ(info->RecordState(), gmirs_WithoutMesPointLink);
  info->SetRecordState(gmirs_NewIgnore);
  EXPECT_EQ(info->GetRecordStateText(false, false), GetMsgTextFmt(8908, {GetMsgText(8898)}));
  info->SetRecordState(gmirs_WithoutSampleData);
  info->SetNeedINVZBEG(true);
  info->SetNeedINVZNAME(true);
  // Each missing item is added to the state text on a line of its own, separated by a carriage
  // return and line feed.
  EXPECT_EQ(info->GetRecordStateText(false, false), GetMsgText(3639) + S("\r\n#INVZBEG\r\n#INVNAME"));

  struct Case {
    TVMesImportValueValidState Valid;
    TVMesImportValueUpdateState Update;
    bool Link;
    quint32 Back;
    quint32 Text;
  };
  // An invalid state decides the colours before the update state is considered: the first two rows
  // have Update and New but show the error colours. The update state matters only for valid
  // values.
  const Case cases[] = {
      {gmivs_IsInValid, gmius_Update, true, Rgb(192, 80, 77), Rgb(255, 255, 255)},
      {gmivs_IsInValidEmpty, gmius_New, true, Rgb(217, 151, 149), Rgb(255, 255, 255)},
      {gmivs_IsValid, gmius_Calculate, true, Rgb(149, 179, 215), 0},
      {gmivs_IsValid, gmius_Keep, true, Rgb(215, 228, 188), 0},
  };
  for (const Case& c : cases) {
    auto row = TVClass_VMesImportRecordInfo::CreateRoot();
    row->ValueInfos()->AddValidInfo(1, c.Valid, S("m"));
    row->ValueInfos()->AddUpdateInfo(1, c.Update);
    quint32 back = 0, text = 0;
    row->GetCellDrawInfo(1, c.Link, back, text);
    EXPECT_EQ(back, c.Back);
    EXPECT_EQ(text, c.Text);
  }
  quint32 back = 0, text = 0;
  info->GetCellDrawInfo(9, false, back, text);  // no link: white on grey text
  EXPECT_EQ(back, Rgb(255, 255, 255));
}

TEST(ImportRecordState, RowsImportAndClearInvalidValues) {
  auto row = TVClass_Record::CreateRoot();
  // A row without import information attached is not imported.
  EXPECT_FALSE(VMesImportStateImport(row.get()));
  row->SetValue(1, S("bad"));
  row->SetValue(2, S("kept"));
  auto info = TVClass_VMesImportRecordInfo::CreateRoot();
  info->SetRecordState(gmirs_UpdateImport);
  info->ValueInfos()->AddValidInfo(1, gmivs_IsInValid, S("x"));
  info->ValueInfos()->AddValidInfo(2, gmivs_IsInValidEmpty, S("y"));
  // Ownership of the information moves into the row; info is empty from here on, so the later
  // calls reach it through the row.
  row->SetRecordClassData(std::move(info));
  EXPECT_TRUE(VMesImportStateImport(row.get()));
  // Only values marked gmivs_IsInValid are cleared. Field 2 is marked gmivs_IsInValidEmpty and
  // keeps its value.
  ClearInvalidValues(row.get());
  EXPECT_TRUE(row->GetValue(1).isEmpty());
  EXPECT_EQ(row->GetValue(2), S("kept"));
}

TEST(FieldValidate, MasksAndDictionaryTexts) {
  auto v = TVClass_FieldValidate::CreateRoot();
  // The mask is the part before the first semicolon; a picture without one is the mask as a whole.
  v->SetValidatePicture(S("99.99;1;_"));
  EXPECT_EQ(v->ValidateMask(), S("99.99"));
  v->SetValidatePicture(S("AAA"));
  EXPECT_EQ(v->ValidateMask(), S("AAA"));
  v->SetValidateType(VPxDateTime);
  EXPECT_TRUE(v->IsCxDateValidation());

  auto code = TVClass_DictionaryCode::CreateRoot();
  code->SetCode(S("Gr"));
  // The two lists run in parallel: "Gravel" belongs to the code at the same position, and an entry
  // may have no code object. The codes are passed as raw pointers, and the local variable code
  // keeps the object alive for the lookups.
  v->SetDictionaryLongItems({S("Gravel"), S("Sand")}, {code.get(), nullptr});
  EXPECT_EQ(v->GetDictionaryCodeString(S("Gravel")), S("Gr"));
  EXPECT_EQ(v->GetDictionaryCodeString(S("gravel")), S("gravel"));  // exact letter case only
  // The reverse lookup ignores letter case, so "GR" finds the code "Gr". In both directions an
  // unknown text is returned as it came.
  EXPECT_EQ(v->GetDictionaryLongString(S("GR")), S("Gravel"));
  EXPECT_EQ(v->GetDictionaryLongString(S("x")), S("x"));
  v->ResetSettings();
  EXPECT_EQ(v->ValidateType(), VNoV);
  // After the reset the list is gone, so the same lookup now returns its input.
  EXPECT_EQ(v->GetDictionaryCodeString(S("Gravel")), S("Gravel"));

  auto marker = TVClass_InputMasksRef::CreateRoot();
  EXPECT_EQ(marker->GetUserClassName(), GetMsgText(4130));
}
