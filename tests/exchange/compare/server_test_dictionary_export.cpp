// The dictionary export against a real database: the default library's dictionaries,
// read back from their files, are written as code and sign tables and read back with
// the database's own reading. The same suite runs on SQLite and on the PostgreSQL test
// server (the kind in VARDOK_TEST_SERVER).

#include <gtest/gtest.h>

#include "core/process_values.h"
#include "core/vardok_error.h"
#include "db_servers/db_server_kind.h"
#include "exchange/compare/dictionary_export.h"
#include "exchange/export_server_fixture.h"
#include "model/database/vdo_database.h"
#include "model/dictionaries/dictionary.h"
#include "model/tables/field_defs.h"
#include "model/tables/record.h"

// Exports dictionaries into the fixture's database and checks the tables that result. Each test
// takes its own copy of a library dictionary, changes it where needed, passes it to the shared
// exporter and queries the code table, named by the descriptor, and the sign table with the suffix
// _SIGN. Sign rows are checked by field position, so the field order is part of what is tested.
// PrintTo makes gtest show a QString as quoted text when an expectation fails.
void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

namespace {

class DictionaryExportOnServer : public TExportServerTest {
 protected:
  DictionaryExportOnServer() : TExportServerTest(VardokTestServer()) {}

  // The library's dictionary as a stored file gives it back.
  std::unique_ptr<TVClass_Dictionary> LoadDictionary(const QString& ADescriptor) {
    // The round trip through a file gives the caller an object of its own, so changes to
    // standards, codes or the descriptor leave the library's entry as it was. An unknown
    // descriptor gives null, which the tests assert against before use.
    for (auto& d : Library.Dictionaries)
      if (d->Description()->Descriptor() == ADescriptor) {
        const QString file = FDir.filePath(ADescriptor + QStringLiteral(".GSD"));
        d->SaveVardokClassToFile(file);
        auto loaded = TVClass_Dictionary::CreateRoot();
        loaded->LoadVardokClassFromFile(file, true);
        return loaded;
      }
    return nullptr;
  }

  // AOrder must name a column of the table read: the default fits sign tables, while code tables
  // need CODE_INP. Both names go into the SQL text as they are.
  std::unique_ptr<TVClass_Table> Read(const QString& ATable, const QString& AOrder = QStringLiteral("SIGNCODE")) {
    auto t = TVClass_Table::CreateRoot();
    TVDOBASDatabase* gw = Db->VDODatabase();
    gw->ReadUnstructuredTableData(QStringLiteral("SELECT * FROM ") + gw->VDO_GetSchemaPrefixTabName(ATable) +
                                      QStringLiteral(" ORDER BY ") + AOrder,
                                  *t, {});
    return t;
  }

  QStringList FieldNames(const TVClass_Table& ATable) {
    QStringList names;
    // Upper case makes the names comparable on both servers, since PostgreSQL folds unquoted
    // identifiers to lower case.
    for (qint32 i = 0; i < ATable.FieldDefs()->Count(); ++i) names << ATable.FieldDefs()->GetFieldName(i).toUpper();
    return names;
  }

  // Looks the code up in field 0, which is SIGNCODE in a sign table. The record belongs to ATable,
  // so the table must stay alive while the pointer is used.
  const TVClass_Record* Row(const TVClass_Table& ATable, const QString& ACode) {
    for (qint32 i = 0; i < ATable.GetRecordCount(); ++i)
      if (ATable.GetRecord(i)->GetValue(0) == ACode) return ATable.GetRecord(i);
    return nullptr;
  }

  bool Exists(const QString& ATable) {
    TVDOBASDatabase* gw = Db->VDODatabase();
    return gw->VDO_TableExists(gw->VDO_GetPrefixTabName(ATable));
  }

  std::unique_ptr<TVClass_DictionaryExport> Export = TVClass_DictionaryExport::CreateRoot();
};

TEST_F(DictionaryExportOnServer, CodesOfTheDefaultStandardOnlyGiveASignTableOfTenFields) {
  auto soil = LoadDictionary(QStringLiteral("SOIL"));
  ASSERT_NE(soil, nullptr);
  Export->ExportDictionaryToDatabase(soil.get(), Db->VDODatabase());
  auto codes = Read(QStringLiteral("SOIL"), QStringLiteral("CODE_INP"));
  EXPECT_EQ(codes->GetRecordCount(), soil->Codes()->Count());
  auto signs = Read(QStringLiteral("SOIL_SIGN"));
  // SIGNCODE is field 0 and the nine fields of the first standard follow, so L1_OPT1 is 1, L1_REPL
  // 4, L1_SNO 5, L1_BCOL 7 and L1_PROZ 8. The value checks below rely on these positions.
  EXPECT_EQ(FieldNames(*signs), (QStringList{"SIGNCODE", "L1_OPT1", "L1_OPT2", "L1_OPT3", "L1_REPL", "L1_SNO",
                                             "L1_FCOL", "L1_BCOL", "L1_PROZ", "L1_FORMEL"}));
  ASSERT_EQ(signs->GetRecordCount(), soil->Codes()->Count());
  const TVClass_Record* gravel = Row(*signs, QStringLiteral("G"));
  ASSERT_NE(gravel, nullptr);
  // A main component: intensity 10; hatch 1 of the library, its back colour and the default bar width.
  EXPECT_EQ(gravel->GetValueInt(1), 10);
  EXPECT_EQ(gravel->GetValue(4), QStringLiteral("G"));
  EXPECT_EQ(gravel->GetValueInt(5), 1);
  EXPECT_EQ(gravel->GetValueInt(7), 0x80C0FF);
  EXPECT_EQ(gravel->GetValueInt(8), 100);
  // A second export replaces the rows.
  Export->ExportDictionaryToDatabase(soil.get(), Db->VDODatabase());
  // Rows appended by the second export would double both counts.
  EXPECT_EQ(Read(QStringLiteral("SOIL_SIGN"))->GetRecordCount(), soil->Codes()->Count());
  EXPECT_EQ(Read(QStringLiteral("SOIL"), QStringLiteral("CODE_INP"))->GetRecordCount(), soil->Codes()->Count());
}

TEST_F(DictionaryExportOnServer, FurtherStandardsGetBlocksAndParametersTheirNormTexts) {
  auto color = LoadDictionary(QStringLiteral("COLOR"));
  ASSERT_NE(color, nullptr);
  const quint16 main = color->Description()->DefaultStandard();
  TVClass_DictionaryCode* whiteCode = nullptr;
  for (qint32 i = 0; i < color->Codes()->Count(); ++i)
    if (color->Codes()->Code(i)->Code() == u"WS") whiteCode = color->Codes()->Code(i);
  ASSERT_NE(whiteCode, nullptr);
  // A second standard for the codes there are; a code added afterwards has none in it.
  whiteCode->CodeDefs()->LanguageCodeDefNeeded(main)->SetNorm(QStringLiteral("ws"));
  color->CopyLanguage(main, 2);
  color->Codes()->CODE_Add(QStringLiteral("VI"), QStringLiteral("violet"), QString());
  color->Codes()->PrepareLanguageList();
  // The grammar type is set after the copy and on the default standard only, so the two blocks of
  // WS must differ in their first option field.
  TVClass_DictionaryCodeDef* white = whiteCode->CodeDefs()->FindCodeDef(main);
  ASSERT_NE(white, nullptr);
  white->Grammar()->SetGrammarType(TCWB_GrammatikType(5));
  struct Param {
    const char* Name;
    const char* Norm;
    // A norm ending in a space is stored with an apostrophe after it, so "mm " becomes "mm '".
    // Text without a trailing space and empty text are stored unchanged.
    const char* Stored;
  } params[] = {{"UNIT", "mm ", "mm '"}, {"SEP", "-", "-"}, {"PLAIN", "", ""}};
  for (const Param& p : params) {
    auto* param = color->Params()->AddClassToCollection<TVClass_DictionaryParam>();
    param->SetParamName(QString::fromLatin1(p.Name));
    param->ParamDefs()->LanguageParamDefNeeded(main)->SetNorm(QString::fromLatin1(p.Norm));
  }
  Export->ExportDictionaryToDatabase(color.get(), Db->VDODatabase());

  auto signs = Read(QStringLiteral("COLOR_SIGN"));
  const QStringList names = FieldNames(*signs);
  // One code field and two blocks of nine give 19, so the second block covers fields 10 to 18.
  ASSERT_EQ(names.size(), 19);
  EXPECT_EQ(names.mid(10), (QStringList{"L2_OPT1", "L2_OPT2", "L2_OPT3", "L2_REPL", "L2_SNO", "L2_FCOL", "L2_BCOL",
                                        "L2_PROZ", "L2_FORMEL"}));
  const TVClass_Record* ws = Row(*signs, QStringLiteral("WS"));
  ASSERT_NE(ws, nullptr);
  // Bits 16 and 18 together are 327680, the same number as 5 shifted left by 16.
  EXPECT_EQ(ws->GetValueInt(1), (1 << 16) | (1 << 18));  // grammar type 5 in the default block
  EXPECT_EQ(ws->GetValueInt(10), 0);                     // not in the block of standard 2
  EXPECT_EQ(ws->GetValue(13), QStringLiteral("ws"));
  const TVClass_Record* violet = Row(*signs, QStringLiteral("VI"));
  ASSERT_NE(violet, nullptr);
  // VI has no definition in standard 2, so its fields there are empty. WS has one without options,
  // and its option field holds 0 instead.
  for (qint32 f = 10; f < 19; ++f) EXPECT_TRUE(violet->GetValue(f).isEmpty()) << names[f].toStdString();
  for (const Param& p : params) {
    // Parameters share the sign table with the codes, with their name in SIGNCODE. Only the text
    // field is filled from the norm; the first option field stays empty, unlike that of a code.
    const TVClass_Record* row = Row(*signs, QString::fromLatin1(p.Name));
    ASSERT_NE(row, nullptr) << p.Name;
    EXPECT_EQ(row->GetValue(4), QString::fromLatin1(p.Stored)) << p.Name;
    EXPECT_TRUE(row->GetValue(1).isEmpty()) << p.Name;
  }
}

TEST_F(DictionaryExportOnServer, AStandardAddedLaterGivesTheSignTableItsBlock) {
  auto color = LoadDictionary(QStringLiteral("COLOR"));
  ASSERT_NE(color, nullptr);
  Export->ExportDictionaryToDatabase(color.get(), Db->VDODatabase());
  // The sign table must already exist with a single block, so that the next export meets a table
  // that is too narrow for the dictionary.
  ASSERT_EQ(FieldNames(*Read(QStringLiteral("COLOR_SIGN"))).size(), 10);
  color->CopyLanguage(color->Description()->DefaultStandard(), 3);
  Export->ExportDictionaryToDatabase(color.get(), Db->VDODatabase());
  auto signs = Read(QStringLiteral("COLOR_SIGN"));
  EXPECT_EQ(FieldNames(*signs).size(), 19);
  // The prefix comes from the number of the standard, not from its position: the second block is
  // L3 although there is no standard 2.
  EXPECT_EQ(FieldNames(*signs).value(10), QStringLiteral("L3_OPT1"));
  EXPECT_EQ(signs->GetRecordCount(), color->Codes()->Count());
  // The code table has no block per standard and keeps five fields with two standards present.
  EXPECT_EQ(FieldNames(*Read(QStringLiteral("COLOR"), QStringLiteral("CODE_INP"))).size(), 5);
}

TEST_F(DictionaryExportOnServer, ADescriptorThatIsNoTableNameIsRefusedBeforeAnyWrite) {
  auto soil = LoadDictionary(QStringLiteral("SOIL"));
  ASSERT_NE(soil, nullptr);
  soil->Description()->SetDescriptor(QStringLiteral("SOIL; DROP TABLE X"));
  EXPECT_THROW(Export->ExportDictionaryToDatabase(soil.get(), Db->VDODatabase()), EVardokError);
  // The descriptor begins with a valid table name, so this also shows that no table was created
  // from its first part.
  EXPECT_FALSE(Exists(QStringLiteral("SOIL")));
}

TEST_F(DictionaryExportOnServer, AnAbortAfterTheCodeTableLeavesTheSignTableAlone) {
  auto drill = LoadDictionary(QStringLiteral("DRILLMTH"));
  ASSERT_NE(drill, nullptr);
  // The flag is global and is set before the export starts, yet the code table is still written in
  // full; the abort takes effect before the sign table. It must be cleared again before other work
  // runs.
  GlobalAbortFlag = true;
  Export->ExportDictionaryToDatabase(drill.get(), Db->VDODatabase());
  GlobalAbortFlag = false;
  EXPECT_EQ(Read(QStringLiteral("DRILLMTH"), QStringLiteral("CODE_INP"))->GetRecordCount(), drill->Codes()->Count());
  EXPECT_FALSE(Exists(QStringLiteral("DRILLMTH_SIGN")));
}

}  // namespace
