// Field definitions as structure-table rows, the basic definition check, the name and
// length rules and the comparison with the system's definition.

#include <gtest/gtest.h>

#include "core/vardok_error.h"
#include "field_def_fixture.h"
#include "model/database/command_model.h"

VARDOK_TEST_FIELD_PARENTS

namespace {

QString S(const char* t) { return QString::fromUtf8(t); }

class FieldRows : public FieldDefTestBase {
 protected:
  static std::unique_ptr<TVClass_FieldDef> Named(const char* name, const char* type, quint8 len,
                                                 quint8 dec) {
    auto f = NewField(name, type, len, dec);
    f->Field_LongLocalizeStrings()->SetString(gstr_automatic, S("Long name"));
    return f;
  }
};

TEST_F(FieldRows, RowsWriteAndReadBack) {
  auto f = Named("DEPTH", "N", 10, 2);
  f->SetField_Cnt(3);
  f->SetField_Opt(0x80000021u);  // above the signed range: written unsigned
  f->SetField_Dic(S("GEO"));
  f->SetField_Unit(S("m"));
  f->SetField_Lab(S("lab"));
  f->SetParam_ID(12);

  TVDO_DF_DataRecord loc;
  f->GetDFRecordLocStrs(S("BOREHOLE"), loc);
  EXPECT_EQ(loc.GetStringValue(0), S("BOREHOLE"));
  EXPECT_EQ(loc.GetStringValue(5), S("4"));  // positions counted from 1
  EXPECT_EQ(loc.GetStringValue(6), S("2147483681"));
  EXPECT_EQ(loc.GetStringValue(15), QString());  // object rows stop at column 12

  TVDO_DF_DataRecord mes;
  f->GetDFRecord(S("TEMP"), mes);
  EXPECT_EQ(mes.GetStringValue(0), S("TEMP00012"));
  EXPECT_EQ(mes.GetStringValue(5), S("3"));
  EXPECT_EQ(mes.GetStringValue(15), S("lab"));

  auto back = TVClass_FieldDef::CreateRoot();
  back->SetFromDFRecord(mes);
  EXPECT_EQ(back->Field_Name(), S("DEPTH"));
  EXPECT_EQ(back->Field_Type(), S("N"));
  EXPECT_EQ(back->Field_Len(), 10);
  EXPECT_EQ(back->Field_Dec(), 2);
  EXPECT_EQ(back->Field_Cnt(), 3);
  EXPECT_EQ(back->Field_Opt(), 0x80000021u);
  EXPECT_EQ(back->Field_Long(), S("Long name"));
  EXPECT_EQ(back->Field_Dic(), S("GEO"));
  EXPECT_EQ(back->Field_Lab(), S("lab"));
}

TEST_F(FieldRows, RowTextsAreCutAndTrimmed) {
  TVDO_DF_DataRecord row;
  row.SetStringValue(1, S("ABCDEFGHIJKL"));
  row.SetStringValue(2, S("CX"));
  row.SetStringValue(3, S("20"));
  row.SetStringValue(7, S("A long name"));
  row.SetStringValue(8, S(" DICTIONARY"));
  row.SetStringValue(9, S("GRPX"));
  row.SetStringValue(10, S(" m "));
  auto f = TVClass_FieldDef::CreateRoot();
  f->SetFromDFRecord(row);
  EXPECT_EQ(f->Field_Name(), S("ABCDEFGHIJ"));
  EXPECT_EQ(f->Field_Type(), S("C"));
  EXPECT_EQ(f->Field_Dic(), S("DICTION"));  // first 8 characters, trimmed
  EXPECT_EQ(f->Field_Grp(), S("GRP"));
  EXPECT_EQ(f->Field_Unit(), S("m"));

  // An invalid row stops with the structure message over the specific one.
  row.SetStringValue(3, S("255"));
  auto g = TVClass_FieldDef::CreateRoot();
  try {
    g->SetFromDFRecord(row);
    FAIL() << "no error";
  } catch (const EVardokError& e) {
    EXPECT_EQ(e.ErrorCategorie(), EC_DataStructureError);
    EXPECT_TRUE(e.Errors().contains(GetMsgTextFmt(1899, {S("ABCDEFGHIJ"), 255})));
    EXPECT_TRUE(e.Errors().contains(GetMsgText(1900)));
  }
}

TEST_F(FieldRows, BasicPropertiesAreChecked) {
  struct Case {
    const char* name;
    const char* type;
    quint8 len, dec;
    quint16 error;  // 0: valid
  };
  const Case cases[] = {
      {"F", "C", 254, 0, 0},   {"F", "C", 255, 0, 1899}, {"F", "C", 0, 0, 1899},
      {"F", "N", 20, 10, 0},   {"F", "N", 21, 0, 1898},  {"F", "N", 10, 11, 1898},
      {"F", "X", 10, 0, 1897}, {"", "C", 10, 0, 1896},   {"F", "", 10, 0, 0},
      {"F", "M", 0, 0, 0},     {"F", "D", 10, 0, 0},
  };
  for (const Case& c : cases) {
    auto f = Named(c.name, c.type, c.len, c.dec);
    SCOPED_TRACE(std::string(c.type) + " " + std::to_string(c.len));
    EXPECT_EQ(f->CheckBasicPropertiesSilent(), c.error == 0);
    if (c.error == 0) continue;
    try {
      f->CheckBasicProperties();
      ADD_FAILURE() << "no error";
    } catch (const EVardokError& e) {
      EXPECT_EQ(e.VDError(), c.error);
      EXPECT_TRUE(e.Message().startsWith(GetMsgText(1900))) << e.Message().toStdString();
    }
  }
}

TEST_F(FieldRows, NameAndLengthRules) {
  const std::pair<const char*, bool> names[] = {
      {"ABC_1", true}, {"AbC", false}, {"1ABC", false}, {"ABCDEFGHIJK", false}, {"", false}};
  for (const auto& [name, ok] : names) EXPECT_EQ(NewField(name, "C", 5, 0)->IsValidFieldName(), ok) << name;

  auto i = NewField("I", "N", 5, 0);
  ASSERT_EQ(i->FieldTypeType(), vardft_Int);
  EXPECT_TRUE(i->IsValidFieldLen(9, 0));
  EXPECT_FALSE(i->IsValidFieldLen(10, 0));
  auto d = NewField("D", "N", 10, 2);
  ASSERT_EQ(d->FieldTypeType(), vardft_Double);
  EXPECT_TRUE(d->IsValidFieldLen(20, 4));
  EXPECT_FALSE(d->IsValidFieldLen(5, 4));
  EXPECT_FALSE(d->IsValidFieldLen(21, 4));

  auto t = NewField("T", "C", 5, 0);
  t->SetValidFieldLen(300);
  EXPECT_EQ(t->Field_Len(), 254);

  EXPECT_TRUE(NewField("select", "C", 5, 0)->HasReservedName());
  EXPECT_TRUE(NewField("smpname", "C", 5, 0)->HasReservedName());
  EXPECT_FALSE(NewField("smpname", "C", 5, 0)->HasReservedNameObject());
  EXPECT_FALSE(NewField("SELECT_1", "C", 5, 0)->HasReservedName());
}

TEST_F(FieldRows, ComparisonWithTheSystemDefinition) {
  auto date = NewField("A", "D", 10, 0);
  auto stamp = NewField("A", "S", 20, 0);
  auto number = NewField("A", "N", 10, 2);
  auto text = NewField("A", "C", 20, 0);
  EXPECT_TRUE(date->DB_CanUpdateField(*stamp));
  EXPECT_FALSE(stamp->DB_CanUpdateField(*date));
  EXPECT_TRUE(number->DB_CanUpdateField(*text));
  EXPECT_TRUE(date->DB_FieldNeedsUpdate(*stamp));
  EXPECT_FALSE(text->DB_FieldNeedsUpdate(*NewField("A", "C", 20, 0)));
  EXPECT_TRUE(text->DB_FieldNeedsUpdate(*NewField("A", "C", 30, 0)));
  EXPECT_TRUE(NewField("A", "C", 10, 0)->DB_CanUpdateField(*text));
  EXPECT_FALSE(NewField("A", "C", 30, 0)->DB_CanUpdateField(*text));

  auto mine = Named("A", "N", 10, 2);
  auto sys = Named("A", "N", 10, 2);
  EXPECT_FALSE(mine->MES_DiffSysConfig(*sys));
  EXPECT_FALSE(mine->DB_FieldNeedsStructureUpdate(*sys));
  mine->SetField_Lab(S("other lab"));  // laboratory texts count only with LaborSolution
  EXPECT_FALSE(mine->MES_DiffSysConfig(*sys));
  mine->SetField_Unit(S("mm"));
  EXPECT_TRUE(mine->MES_DiffSysConfig(*sys));
  EXPECT_TRUE(mine->DB_FieldNeedsStructureUpdate(*sys));

  auto c = Named("A", "C", 10, 0);
  c->SetOptionBit(2, true);
  c->SetOptionBit(23, true);
  c->SetOptionBit(25, true);
  c->ResetOptions();
  EXPECT_FALSE(c->GetOptionBit(2));
  EXPECT_TRUE(c->GetOptionBit(23));
  EXPECT_FALSE(c->GetOptionBit(25));
  EXPECT_EQ(TVClass_FieldDef::GetOptionName(14), S("Read only"));
  EXPECT_EQ(TVClass_FieldDef::GetOptionName(3), QString());

  EXPECT_TRUE(NewField("A", "C", 20, 0)->CanAssignData(*NewField("B", "C", 10, 0)));
  EXPECT_FALSE(NewField("A", "C", 5, 0)->CanAssignData(*NewField("B", "C", 10, 0)));
  EXPECT_FALSE(NewField("A", "N", 10, 0)->CanAssignData(*NewField("B", "N", 10, 2)));
  EXPECT_FALSE(NewField("A", "N", 10, 0)->CanAssignData(*NewField("B", "C", 10, 0)));
}

}  // namespace
