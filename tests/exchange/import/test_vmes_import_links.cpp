// Measuring-point links and parameter links of the measurement import: reading link lines,
// finding a point or a destination field for a source text, unit conversion and automatic
// linking.

#include <gtest/gtest.h>

#include <QTemporaryDir>

#include "data/objects/object_fixture.h"
#include "exchange/import/vmes_import.h"
#include "exchange/import/vmes_import_mes_point_link.h"
#include "exchange/import/vmes_import_parameter_link.h"
#include "model/dictionaries/unit_system.h"
#include "model/dictionaries/unit_system_nodes.h"
#include "model/objecttypes/dictionary_registration.h"
#include "model/tables/field_def.h"
#include "model/tables/field_defs.h"
#include "model/tables/record.h"
#include "model/tables/table.h"
#include "model/tables/table_structure.h"

namespace {

class VMesImportLinks : public ::testing::Test {
 protected:
  void SetUp() override {
    object_test::InitRegistry();
    ASSERT_TRUE(FDir.isValid());
    CreateVardokDictionaryRegistration(FDir.path());
    CreateVardokUnitSystem();
    FillDefaultUnitSystem(*VardokUnitSystem);
  }
  void TearDown() override {
    FreeVardokUnitSystem();
    FreeVardokDictionaryRegistration();
  }

  QStringList Rows(const TVClass_Table* ATable, qint32 AColumns) const {
    QStringList rows;
    for (qint32 r = 0; r < ATable->GetRecordCount(); ++r) {
      QStringList values;
      for (qint32 c = 0; c < AColumns; ++c) values << ATable->GetRecord(r)->GetValue(c);
      rows << values.join(u'|');
    }
    return rows;
  }

  QTemporaryDir FDir;
  std::unique_ptr<TVClass_VMesImport> FImport = TVClass_VMesImport::CreateRoot();
};

// ---- Measuring-point links ------------------------------------------------------------------------

TEST_F(VMesImportLinks, LinkLinesLoseOneQuoteAtEachEndOfTheSourceTextOnly) {
  struct Case {
    const char* Line;
    bool VardokLeft;
    const char* Link;  // INVID|source, empty: no link
  };
  const Case cases[] = {
      {"Station A=AB12CD0001'", false, "AB12CD0001'|Station A"},
      {"AB12CD0002='Well 2'", true, "AB12CD0002|Well 2"},
      {"AB12CD0003=''Well 3''", true, "AB12CD0003|'Well 3'"},
      {"'B 4'=AB12CD0004", false, "AB12CD0004|B 4"},
      {"AB12CD0005=a=b", true, "AB12CD0005|a=b"},
      {"no equals sign", true, ""},
      {"AB12CD0006=", true, ""},
      {"=Well 7", true, ""},
  };
  TVClass_VMesImportMesPointLink* links = FImport->MesPointLink();
  for (const Case& c : cases) {
    const QString line = QString::fromUtf8(c.Line);
    const QString first = links->ImportLinks({line, line}, c.VardokLeft);
    EXPECT_EQ(first, line.contains(u'=') ? line.section(u'=', 0, 0) : QString()) << c.Line;
    const QStringList expected =
        *c.Link ? QStringList{QString::fromUtf8(c.Link), QString::fromUtf8(c.Link)} : QStringList{};
    EXPECT_EQ(Rows(links->LinkItems(), 2), expected) << c.Line;
  }
  // Every reading starts from an empty table.
  links->ImportLinks({QStringLiteral("AB12CD0009=X")}, true);
  EXPECT_EQ(links->LinkItems()->GetRecordCount(), 1);
  EXPECT_TRUE(links->ImportLinks({}, true).isEmpty());
  EXPECT_EQ(links->LinkItems()->GetRecordCount(), 0);
}

TEST_F(VMesImportLinks, APointIsFoundOnlyWhileItIsOffered) {
  TVClass_VMesImportMesPointLink* links = FImport->MesPointLink();
  // Nothing is offered yet: no point for any text.
  links->AddLink(QStringLiteral("AB12CD0001"), QStringLiteral("Well North"));
  links->AddLink(QStringLiteral("AB12CD0002"), QStringLiteral("Well South"));
  EXPECT_TRUE(links->GetINVID(QStringLiteral("Well North")).isEmpty());

  links->SetupMesPoints({QStringLiteral("AB12CD0001\tNorth"), QStringLiteral("AB12CD0003\tEast")});
  EXPECT_EQ(links->INVIDs, (QStringList{QStringLiteral("AB12CD0001"), QStringLiteral("AB12CD0003")}));
  EXPECT_EQ(links->GetINVID(QStringLiteral("  well NORTH ")), QStringLiteral("AB12CD0001"));
  // Linked, but the point is no longer offered.
  EXPECT_TRUE(links->GetINVID(QStringLiteral("Well South")).isEmpty());
  EXPECT_TRUE(links->GetINVID(QStringLiteral("Well West")).isEmpty());

  // An empty list keeps what is offered.
  links->SetupMesPoints({});
  EXPECT_EQ(links->INVIDs.size(), 2);
  EXPECT_EQ(links->GetINVID(QStringLiteral("Well North")), QStringLiteral("AB12CD0001"));

  // Valid: an offered point and a text of the source's link column.
  auto source = TVClass_Table::CreateRoot();
  source->FieldDefs()->AddTextFieldDef(QStringLiteral("WELL"), 40, QStringLiteral("Well"));
  for (const char* text : {" Well North ", "well north", "", "Well South"})
    source->AppendRecord()->SetValue(0, QString::fromUtf8(text));
  links->SetLinkField(QStringLiteral("WELL"));
  links->SetupDataSourceItems(source.get());
  EXPECT_EQ(links->DataSourceItems, (QStringList{QStringLiteral("Well North"), QStringLiteral("Well South")}));
  EXPECT_TRUE(links->IsValidLink(links->LinkItems()->GetRecord(0)));
  EXPECT_FALSE(links->IsValidLink(links->LinkItems()->GetRecord(1)));
  EXPECT_TRUE(links->DeleteInvalid());
  EXPECT_EQ(Rows(links->LinkItems(), 2), QStringList{QStringLiteral("AB12CD0001|Well North")});
  EXPECT_FALSE(links->DeleteInvalid());
}

TEST_F(VMesImportLinks, ColumnWidthsFollowTheLongestPointName) {
  const std::pair<qint32, std::pair<const char*, const char*>> cases[] = {
      {40, {"37", "37"}}, {20, {"20", "55"}}, {38, {"38", "37"}}, {39, {"37", "37"}}};
  for (const auto& [length, widths] : cases) {
    auto import = TVClass_VMesImport::CreateRoot();
    TVClass_VMesImportMesPointLink* links = import->MesPointLink();
    links->SetupMesPoints({QStringLiteral("AB12CD0001\tshort"), QStringLiteral("AB12CD0002\t") + QString(length, u'x')});
    const TVClass_FieldDefs* defs = links->LinkItems()->FieldDefs();
    EXPECT_EQ(defs->FieldDef(0)->Field_Fmt(), QString::fromUtf8(widths.first)) << length;
    EXPECT_EQ(defs->FieldDef(1)->Field_Fmt(), QString::fromUtf8(widths.second)) << length;
  }
}

TEST_F(VMesImportLinks, AutomaticPointLinksPairEachCodeAndTextOnce) {
  TVClass_VMesImportMesPointLink* links = FImport->MesPointLink();
  links->SetupMesPoints({QStringLiteral("AB12CD0001\tNorth"), QStringLiteral("AB12CD0002\tab12cd0001"),
                         QStringLiteral("AB12CD0003\tEast"), QStringLiteral("AB12CD0004\tWest")});
  for (const char* text : {"ab12cd0001", "EAST", "Unknown", "AB12CD0004"}) links->AddDataSourceItem(QString::fromUtf8(text));
  // Already linked: neither the code nor the text is taken again.
  links->AddLink(QStringLiteral("AB12CD0004"), QStringLiteral("Unknown"));
  EXPECT_TRUE(links->AutoLink());
  // The first code wins the text that equals it; the second finds no other text equal to
  // its long name; the third matches its long name; the fourth was linked before.
  EXPECT_EQ(Rows(links->LinkItems(), 2), (QStringList{QStringLiteral("AB12CD0004|Unknown"),
                                                      QStringLiteral("AB12CD0001|ab12cd0001"),
                                                      QStringLiteral("AB12CD0003|EAST")}));
  EXPECT_FALSE(links->AutoLink());

  // Points added by a program: exactly the linked points are offered and valid.
  auto other = TVClass_VMesImport::CreateRoot();
  TVClass_VMesImportMesPointLink* added = other->MesPointLink();
  added->ImportLinks({QStringLiteral("AB12CD0007=Seven"), QStringLiteral("AB12CD0008=Eight")}, true);
  added->PrepareAddedLinks(QStringLiteral("STATION"));
  EXPECT_EQ(added->LinkField(), QStringLiteral("STATION"));
  EXPECT_EQ(added->GetINVID(QStringLiteral("eight")), QStringLiteral("AB12CD0008"));
  EXPECT_FALSE(added->DeleteInvalid());
  EXPECT_TRUE(added->GetINVID(QStringLiteral("One")).isEmpty());
}

// ---- Parameter links ---------------------------------------------------------------------------------

class VMesImportParameterLinks : public VMesImportLinks {
 protected:
  void SetUp() override {
    VMesImportLinks::SetUp();
    FLinks = FImport->ParameterLink();
    TVClass_FieldDefs* fields = FLinks->DataObjectTypeFields.get();
    fields->AddField(QStringLiteral("NA"), QStringLiteral("N"), 10, 3, QStringLiteral("Sodium"))
        ->SetField_Unit(QStringLiteral("mg/l"));
    fields->AddField(QStringLiteral("DEPTH"), QStringLiteral("N"), 10, 2, QStringLiteral("Depth"))
        ->SetField_Unit(QStringLiteral("m"));
    fields->AddField(QStringLiteral("TEMP"), QStringLiteral("N"), 10, 2, QStringLiteral("Temperature"))
        ->SetField_Unit(QStringLiteral("K"));
    fields->AddField(QStringLiteral("NOTE"), QStringLiteral("C"), 60, 0, QStringLiteral("Remark"));
    // The source columns as a reader of the source lists them, with their definitions.
    for (const auto& [name, unit] : {std::pair{"Sodium", ""}, {"Depth_cm", "cm"}, {"Depth_m", "m"},
                                     {"Temp_C", "°C"}, {"Remark", ""}}) {
      TVClass_FieldDef* def = FSourceFields->AddField(QString::fromUtf8(name), QStringLiteral("N"), 10, 2);
      def->SetField_Unit(QString::fromUtf8(unit));
      FLinks->DataSourceItems.Add(def->Field_Name(), def);
    }
  }

  TVClass_VMesImportParameterLink* FLinks = nullptr;
  std::unique_ptr<TVClass_FieldDefs> FSourceFields = TVClass_FieldDefs::CreateRoot();
};

TEST_F(VMesImportParameterLinks, LinkLinesGiveTheDestinationAndTheConversionOfASourceColumn) {
  struct Case {
    const char* Line;
    const char* Link;     // the six columns
    const char* Source;   // asked of GetDatabaseFieldInfo
    const char* Field;    // its answer
    double Converted;     // 10 converted; NaN: no conversion
    bool Valid;
  };
  const double none = std::nan("");
  const Case cases[] = {
      {"NA=2,5*Sodium", "Sodium|NA|Sodium|mg/l|2,5|", "sodium", "NA", 25.0, true},
      {"na=0.5*Sodium", "Sodium|NA|Sodium|mg/l|0.5|", "Sodium", "NA", 5.0, true},
      {"NA=Sodium", "Sodium|NA|Sodium|mg/l|1|", "Sodium", "NA", none, true},
      {"NA=abc*Sodium", "Sodium|NA|Sodium|mg/l|1|", "Sodium", "NA", none, true},
      // The units convert: the unit system's factor, whatever the line said.
      {"DEPTH=Depth_cm", "Depth|DEPTH|Depth_cm|m|0.01|cm", "Depth_cm", "DEPTH", 0.1, true},
      {"DEPTH=5*Depth_m", "Depth|DEPTH|Depth_m|m|1|m", "Depth_m", "DEPTH", none, true},
      // An affine conversion shows its offset.
      {"TEMP=Temp_C", "Temperature|TEMP|Temp_C|K|273.15|°C", "Temp_C", "TEMP", 283.15, true},
      {"NOTE=Remark", "Remark|NOTE|Remark|||", "Remark", "NOTE", none, true},
      // A destination that is no field keeps its factor text as it stands, or none.
      {"XX=3*Sodium", "XX|XX|Sodium||3|", "Sodium", "XX", 30.0, false},
      {"XX=abc*Sodium", "XX|XX|Sodium|||", "Sodium", "XX", none, false},
      {"NA=Nowhere", "Sodium|NA|Nowhere|mg/l|1|", "Nowhere", "NA", none, false},
      {"no equals sign", "|||||", "Sodium", "", none, false},
  };
  for (const Case& c : cases) {
    FLinks->ImportLinks({QString::fromUtf8(c.Line)});
    ASSERT_EQ(FLinks->LinkItems()->GetRecordCount(), 1) << c.Line;
    EXPECT_EQ(Rows(FLinks->LinkItems(), 6), QStringList{QString::fromUtf8(c.Link)}) << c.Line;
    EXPECT_EQ(FLinks->IsValidLink(FLinks->LinkItems()->GetRecord(0)), c.Valid) << c.Line;
    auto converter = std::make_unique<TAffineConstant>(0.0, 7.0);
    const QString field = FLinks->GetDatabaseFieldInfo(QString::fromUtf8(c.Source), converter);
    EXPECT_EQ(field, QString::fromUtf8(c.Field)) << c.Line;
    if (field.isEmpty()) {
      // No link for the column: the converter is left as it was.
      ASSERT_NE(converter, nullptr) << c.Line;
      EXPECT_DOUBLE_EQ(converter->Factor(), 7.0) << c.Line;
    } else if (std::isnan(c.Converted) && !FLinks->LinkItems()->GetRecord(0)->GetValue(5).isEmpty()) {
      // Units that convert without changing a value give no conversion at all.
      EXPECT_EQ(converter, nullptr) << c.Line;
    } else if (std::isnan(c.Converted)) {
      // A factor of 1 leaves the conversion the caller had.
      ASSERT_NE(converter, nullptr) << c.Line;
      EXPECT_DOUBLE_EQ(converter->Factor(), 7.0) << c.Line;
    } else {
      ASSERT_NE(converter, nullptr) << c.Line;
      EXPECT_NEAR(converter->Transform(10.0), c.Converted, 1e-9) << c.Line;
    }
  }
}

TEST_F(VMesImportParameterLinks, LookUpsIgnoreCase) {
  FLinks->ImportLinks({QStringLiteral("NA=Sodium"), QStringLiteral("DEPTH=Depth_cm")});
  EXPECT_TRUE(FLinks->HasDatabaseParameter(QStringLiteral("depth")));
  EXPECT_FALSE(FLinks->HasDatabaseParameter(QStringLiteral("TEMP")));
  EXPECT_TRUE(FLinks->HasParameterDataSource(QStringLiteral("SODIUM")));
  EXPECT_EQ(FLinks->GetDatabaseFieldName(QStringLiteral("depth_CM")), QStringLiteral("DEPTH"));
  EXPECT_EQ(FLinks->GetDataSourceFieldName(QStringLiteral("na")), QStringLiteral("Sodium"));
  EXPECT_TRUE(FLinks->GetDatabaseFieldName(QStringLiteral("Temp_C")).isEmpty());
  EXPECT_TRUE(FLinks->ParameterUCSConvertable(FLinks->LinkItems()->GetRecord(1)));
  EXPECT_FALSE(FLinks->ParameterUCSConvertable(FLinks->LinkItems()->GetRecord(0)));
}

TEST_F(VMesImportParameterLinks, AutomaticLinksMatchNamesSampleFieldsAndLongNames) {
  // A sample field the import may fill becomes "#" plus its name; the keys never do.
  auto samples = TVClass_TableStructure::CreateRoot();
  for (const char* name : {"INVID", "SMPNAME", "SMPDEPTH", "RECID"})
    samples->FieldDefs()->AddTextFieldDef(QString::fromUtf8(name), 40, QString::fromUtf8(name));
  FLinks->AddSampleTableFields(samples.get(), {QStringLiteral("#SMPNAME"), QStringLiteral("#INVID")});
  ASSERT_NE(FLinks->DataObjectTypeFields->FindFieldDef(QStringLiteral("#SMPNAME")), nullptr);
  EXPECT_EQ(FLinks->DataObjectTypeFields->FindFieldDef(QStringLiteral("#INVID")), nullptr);
  EXPECT_EQ(FLinks->DataObjectTypeFields->FindFieldDef(QStringLiteral("#SMPDEPTH")), nullptr);

  auto* name = FSourceFields->AddField(QStringLiteral("SMPNAME"), QStringLiteral("C"), 40, 0);
  FLinks->DataSourceItems.Add(name->Field_Name(), name);
  auto* note = FSourceFields->AddField(QStringLiteral("note"), QStringLiteral("C"), 40, 0);
  FLinks->DataSourceItems.Add(note->Field_Name(), note);
  // Linked before: "Remark", the long name of NOTE, is not taken again.
  FLinks->AddLink(QStringLiteral("TEMP"), QStringLiteral("Remark"), QString());

  EXPECT_TRUE(FLinks->AutoLink());
  EXPECT_EQ(Rows(FLinks->LinkItems(), 3),
            (QStringList{QStringLiteral("TEMP|TEMP|Remark"), QStringLiteral("Sodium|NA|Sodium"),
                         QStringLiteral("Remark|NOTE|note"), QStringLiteral("SMPNAME|#SMPNAME|SMPNAME")}));
  EXPECT_FALSE(FLinks->AutoLink());

  // A link to a column the source no longer has, or to no field, is invalid.
  FLinks->AddLink(QStringLiteral("NA"), QStringLiteral("Gone"), QString());
  EXPECT_TRUE(FLinks->DeleteInvalid());
  EXPECT_EQ(FLinks->LinkItems()->GetRecordCount(), 4);
  EXPECT_FALSE(FLinks->DeleteInvalid());
}

}  // namespace
