// The stored object in memory: identity, INVIDs, general data, tables, version
// tables, data sequences and the stream form.

#include <gtest/gtest.h>

#include <stdexcept>

#include "core/vardok_error.h"
#include "core/zip/zip_helpers.h"
#include "data/objects/vardok_object.h"
#include "framework/persistent/vardok_stream.h"
#include "model/tables/table.h"
#include "model/tables/table_data.h"
#include "model/tables/table_collection.h"
#include "object_fixture.h"

// Exercises a stored object through its public calls, from its identity and general data to its
// tables, data sequences and stream form. Objects are built from one set of type definitions,
// filled through records or GENDATA calls, and read back by another route, for example by INVID,
// by position or from a stream. An INVID ties the parts together: six characters of project, four
// digits of object number, three letters of kind and three digits of running number. Several tests
// depend on the order of their steps, because new numbers and version tables follow from what the
// object already holds.
void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

namespace {

// googletest creates a new fixture for each test, so changes to Defs do not carry over. The
// objects are locals of the test bodies and are destroyed before Defs.
class VardokObjectTest : public ::testing::Test {
 protected:
  void SetUp() override { Defs = object_test::MakeDefinitions(); }

  std::unique_ptr<TVClass_VardokObject> NewBorehole(const QString& prj = QStringLiteral("AB12CD"), qint32 loc = 17) {
    auto o = TVClass_VardokObject::Empty_Create();
    o->RUNTIME_Initialisation(prj, loc, Defs.get(), QStringLiteral("BOR"));
    return o;
  }

  std::unique_ptr<TVClass_ObjectTypeDefinitions> Defs;
};

TEST_F(VardokObjectTest, RuntimeObjectsAndINVIDs) {
  auto o = TVClass_VardokObject::Empty_Create();
  // Without a project and number the object gets the fixed identity 030164 and 9999, which also
  // goes into its INVID.
  o->RUNTIME_Initialisation(Defs.get(), QStringLiteral("ABC"));
  EXPECT_EQ(o->ProjectID(), QStringLiteral("030164"));
  EXPECT_EQ(o->ObjectID(), 9999);
  EXPECT_EQ(o->GetParams()->INVID(), QStringLiteral("0301649999ABC000"));
  EXPECT_EQ(o->ObjectDescriptor(), QStringLiteral("ABC"));

  auto b = NewBorehole();
  EXPECT_EQ(b->GetParams()->INVID(), QStringLiteral("AB12CD0017BOR000"));
  // The object's own copy holds only its type, without plausibility rules.
  EXPECT_EQ(b->VardokObjectDefinitions()->ObjectTypeCount(), 1);

  TVClass_Table* filters = b->TABLES_TableNeeded(8);
  ASSERT_NE(filters, nullptr);
  // A table without rows starts at 001. The kind FIL belongs to the table, not to the object type
  // BOR.
  EXPECT_EQ(b->TABLES_GetNewInvID(filters), QStringLiteral("AB12CD0017FIL001"));
  filters->AppendObjectRecord()->SetValue(QStringLiteral("INVID"), QStringLiteral("AB12CD0017FIL001"));
  filters->AppendObjectRecord()->SetValue(QStringLiteral("INVID"), QStringLiteral("AB12CD0017FIL004"));
  // The new number is the highest one plus one, 004 + 1 = 005; the gap at 002 and 003 is not
  // filled.
  EXPECT_EQ(b->TABLES_GetNewInvID(filters), QStringLiteral("AB12CD0017FIL005"));

  // Replaces the first ten characters, padding 3 to 0003, and keeps the kind and running number
  // FIL004.
  EXPECT_EQ(TVClass_VardokObject::INVID_ChangeObject(QStringLiteral("AB12CD0017FIL004"), QStringLiteral("ZZ99YY"), 3),
            QStringLiteral("ZZ99YY0003FIL004"));
  // -1 keeps the object number, so 0017 stays and the project alone changes. The change also
  // reaches the INVIDs already stored in table rows.
  b->INVID_ChangeINVID(QStringLiteral("ZZ99YY"), -1);
  EXPECT_EQ(b->GetParams()->INVID(), QStringLiteral("ZZ99YY0017BOR000"));
  EXPECT_EQ(filters->GetRecord(1)->GetValue(QStringLiteral("INVID")), QStringLiteral("ZZ99YY0017FIL004"));
}

TEST_F(VardokObjectTest, MeasuringPointNamesByPosition) {
  auto b = NewBorehole();
  b->GENDATA_SetLongName(QStringLiteral("Borehole 17"));
  TVClass_Table* samples = b->TABLES_TableNeeded(9);
  for (const char* name : {"P1", "P2"}) {
    // Asked for before the row is appended; the second pass then finds 001 in the table and gets
    // 002.
    const QString invid = b->TABLES_GetNewInvID(samples);
    TVClass_Record* r = samples->AppendObjectRecord();
    r->SetValue(QStringLiteral("INVID"), invid);
    r->SetValue(QStringLiteral("INVNAME"), QLatin1String(name));
    // The second character of the name picks the depths: P1 gets 1 to 1.5 and P2 gets 2 to 2.5.
    r->SetValue(QStringLiteral("INVZBEG"), name[1] == '1' ? QStringLiteral("1") : QStringLiteral("2"));
    r->SetValue(QStringLiteral("INVZEND"), name[1] == '1' ? QStringLiteral("1.5") : QStringLiteral("2.5"));
  }
  samples->AppendObjectRecord();  // a point without INVID
  struct Case {
    qint32 type, position;
    const char* name;
  };
  // Sample positions count from 1. Position 3 is the row without an INVID, 4 lies behind the last
  // row and 0 before the first, and all three give an empty name. No rows were added for types 8
  // and 2. Type 1 at position 0 stands for the object itself.
  const Case cases[] = {{1, 0, "Borehole 17"}, {9, 1, "P1 (1 - 1.5)"}, {9, 2, "P2 (2 - 2.5)"}, {9, 3, ""},
                        {9, 4, ""},            {9, 0, ""},            {8, 1, ""},             {2, 1, ""}};
  for (const Case& c : cases)
    EXPECT_EQ(b->INVID_GetLongNameByDataSourcePosition(c.type, c.position), QString::fromUtf8(c.name))
        << c.type << "/" << c.position;
}

TEST_F(VardokObjectTest, OverlongINVIDsAreRefused) {
  auto b = NewBorehole();
  // 10000 needs five digits where an INVID has room for four. The refusal must come before
  // anything is written, as the next check shows.
  EXPECT_THROW(b->INVID_ChangeINVID(QStringLiteral("AB12CD"), 10000), EVardokError);
  EXPECT_EQ(b->GetParams()->INVID(), QStringLiteral("AB12CD0017BOR000"));  // unchanged
  EXPECT_THROW(TVClass_VardokObject::INVID_ChangeObject(QStringLiteral("AB12CD0017FIL004"), QStringLiteral("X"), 12345),
               EVardokError);
  TVClass_Table* filters = b->TABLES_TableNeeded(8);
  // The next number would be 1000, which does not fit the three digits at the end.
  filters->AppendObjectRecord()->SetValue(QStringLiteral("INVID"), QStringLiteral("AB12CD0017FIL999"));
  EXPECT_THROW(b->TABLES_GetNewInvID(filters), EVardokError);

  auto big = TVClass_VardokObject::Empty_Create();
  EXPECT_THROW(big->RUNTIME_Initialisation(QStringLiteral("AB12CD"), 10000, Defs.get(), QStringLiteral("BOR")),
               EVardokError);
}

TEST_F(VardokObjectTest, GeneralDataAcrossTables) {
  auto b = NewBorehole();
  // A field in two tables is read from the first table where it is filled, written to both.
  b->GENDATA_FindRecord(QStringLiteral("BORHEAD2"))->SetValue(QStringLiteral("REMARK"), QStringLiteral("x"));
  // REMARK is still empty in BORHEAD, so the value comes from BORHEAD2.
  EXPECT_EQ(b->GENDATA_GetFieldContent(QStringLiteral("REMARK")), QStringLiteral("x"));
  b->GENDATA_SetFieldContent(QStringLiteral("REMARK"), QStringLiteral("y"), true, false);
  EXPECT_EQ(b->GENDATA_FindRecord(QStringLiteral("BORHEAD"))->GetValue(QStringLiteral("REMARK")), QStringLiteral("y"));
  EXPECT_EQ(b->GENDATA_FindRecord(QStringLiteral("BORHEAD2"))->GetValue(QStringLiteral("REMARK")), QStringLiteral("y"));
  // Without override a filled value stays, an empty one is filled.
  b->GENDATA_SetFieldContent(QStringLiteral("REMARK"), QStringLiteral("z"), false, false);
  EXPECT_EQ(b->GENDATA_GetFieldContent(QStringLiteral("REMARK")), QStringLiteral("y"));
  // SHORTNAME was empty, so it is written although override is false.
  b->GENDATA_SetFieldContent(QStringLiteral("SHORTNAME"), QStringLiteral("S1"), false, false);
  EXPECT_EQ(b->GENDATA_GetShortName(), QStringLiteral("S1"));
  // The object GUID only from the main table.
  b->GENDATA_FindRecord(QStringLiteral("BORHEAD2"))->SetValue(QStringLiteral("VARDOKGUID"), QStringLiteral("{G}"));
  EXPECT_EQ(b->GENDATA_GetFieldContent(QStringLiteral("VARDOKGUID")), QString());
  // Registry columns mark the registry row; other fields and unchanged values do not.
  b->TABLES_ResetUpdateFlags();
  // Writes the value REMARK already has, after the flags were reset, so that a mark could come
  // from this call alone.
  b->GENDATA_SetFieldContent(QStringLiteral("REMARK"), QStringLiteral("y"), true, false);
  EXPECT_FALSE(b->LocRegUpdate);
  b->GENDATA_SetLongName(QStringLiteral("B 1"));
  EXPECT_TRUE(b->LocRegUpdate);
  EXPECT_THROW(b->GENDATA_UpdateRecordFromGrid(nullptr, nullptr, nullptr), std::runtime_error);
}

TEST_F(VardokObjectTest, CoordinatesAreAbsentWhenEmpty) {
  struct Case {
    const char* x;
    const char* y;
    bool has;
  };
  // Zero and unreadable text count as no coordinate. One value other than zero is enough, and it
  // may be negative.
  for (const Case& c : {Case{"", "", false}, Case{"0", "0", false}, Case{"abc", "", false}, Case{"5.5", "", true},
                        Case{"", "-3", true}}) {
    // A new object per case, so that no coordinate of the previous case is left over.
    auto b = NewBorehole();
    b->GENDATA_SetFieldContent(QStringLiteral("XCOORD"), QString::fromLatin1(c.x), true, false);
    b->GENDATA_SetFieldContent(QStringLiteral("YCOORD"), QString::fromLatin1(c.y), true, false);
    EXPECT_EQ(b->GENDATA_HasCoordinates(), c.has) << c.x << "/" << c.y;
  }
  // The digits are taken from inside the project name; a name without digits gives 0.
  EXPECT_EQ(TVClass_VardokObject::GENDATA_CHECK_GETTK25PRJID(QStringLiteral("X5813Y")), 5813);
  EXPECT_EQ(TVClass_VardokObject::GENDATA_CHECK_GETTK25PRJID(QStringLiteral("ABCDEF")), 0);
}

TEST_F(VardokObjectTest, StructureAndTableLookups) {
  auto b = NewBorehole();
  // The part before the colon names the table and the part after it a structure belonging to it.
  // Both are needed, as the next two lookups show.
  EXPECT_NE(b->TABLES_FindDataStructure(QStringLiteral("BORLAYER:CODES")), nullptr);
  EXPECT_EQ(b->TABLES_FindDataStructure(QStringLiteral(":CODES")), nullptr);
  EXPECT_EQ(b->TABLES_FindDataStructure(QStringLiteral("BORLAYER:")), nullptr);
  // The lookup does not create the table and reports -1, while the type-dependent count below
  // gives 0 for the same table.
  EXPECT_EQ(b->TABLES_GetRecordCount(QStringLiteral("BORLAYER")), -1);
  EXPECT_EQ(b->TABLES_GetTypeDependedRecordCount(QStringLiteral("BORLAYER"), -1), 0);
  TVClass_Table* samples = b->TABLES_TableNeeded(9);
  for (const char* d : {"2.5", "7", "3"}) samples->AppendObjectRecord()->SetValue(QStringLiteral("INVZEND"), QString::fromLatin1(d));
  // The numeric maximum of 2.5, 7 and 3, not the depth of the last row.
  EXPECT_DOUBLE_EQ(b->TABLES_GetMaxTableDepth(9), 7.0);

  QString name, separator;
  qint32 rec = 0;
  struct Case {
    const char* macro;
    qint32 record;
    const char* separator;
  };
  // The number in brackets counts from 1 and the result from 0, so (3) gives 2. With three rows
  // (~) also gives 2, the last one. The negative results are markers: -3 for the asterisk, -1 for
  // an unreadable argument and -2 for no brackets. Text after the asterisk replaces the line break
  // as separator.
  for (const Case& c : {Case{"BORSAMPL(3)", 2, "\r\n"}, Case{"BORSAMPL(~)", 2, "\r\n"}, Case{"BORSAMPL(*; )", -3, "; "},
                        Case{"BORSAMPL(X)", -1, "\r\n"}, Case{"BORSAMPL", -2, "\r\n"}, Case{"PRBREG(1)", 0, "\r\n"}}) {
    b->TABLES_FindMacroTable(QString::fromLatin1(c.macro), QString(), name, rec, separator);
    EXPECT_EQ(rec, c.record) << c.macro;
    EXPECT_EQ(separator, QString::fromLatin1(c.separator)) << c.macro;
  }
  // The last macro of the loop was PRBREG(1), so the name must be the table's descriptor and not
  // the word used in the macro.
  EXPECT_EQ(name, QStringLiteral("BORSAMPL"));

  // An object that was never initialised answers with neutral values instead of failing.
  auto empty = TVClass_VardokObject::Empty_Create();
  EXPECT_TRUE(empty->ObjectDescriptor().isEmpty());
  EXPECT_EQ(empty->GetLanguageID(), 0);
  EXPECT_FALSE(empty->IsSEP3());
  EXPECT_EQ(empty->ObjectLinkType(), 0);
  // Without own definitions and without a cache the object cannot resolve its type.
  b->ClearObjectTypeDefinitionsInstance();
  // A try block instead of EXPECT_THROW, because the message itself is compared.
  try {
    b->ObjectDescriptor();
    FAIL() << "no error";
  } catch (const std::runtime_error& e) {
    EXPECT_STREQ(e.what(), "IERR:ZQ20171101");
  }
}

TEST_F(VardokObjectTest, VersionTablesOfDataSequences) {
  auto b = NewBorehole();
  EXPECT_EQ(TVClass_VardokObject::CATTABS_GetTableDescriptor(CatT_DataSequence, 3), QStringLiteral("SOND0003"));
  EXPECT_EQ(TVClass_VardokObject::CATTABS_GetTableVersion(QStringLiteral("SOND0003")), 3);
  // The name starts with SOND but has no number behind it, so it is no version table.
  EXPECT_EQ(TVClass_VardokObject::CATTABS_GetTableVersion(QStringLiteral("SONDDATA")), -1);
  EXPECT_EQ(b->CATTABS_GetNewVersionNumber(CatT_DataSequence), 1);

  TVClass_Table* cpt = b->DATASEQ_CreateNew(QStringLiteral("cpt qc"));
  ASSERT_NE(cpt, nullptr);
  EXPECT_EQ(cpt->TableDescriptor(), QStringLiteral("SOND0001"));
  // Registered in lower case and found in upper case: names are compared without regard to case,
  // and this also makes the next creation a duplicate.
  EXPECT_TRUE(b->DATASEQ_IsRegistered(QStringLiteral("CPT QC")));
  EXPECT_THROW(b->DATASEQ_CreateNew(QStringLiteral("CPT QC")), EVardokError);
  EXPECT_EQ(b->TABLES_FindTable(QStringLiteral("SOND0001")), cpt);
  EXPECT_EQ(b->TABLES_FindTable(QStringLiteral("SOND0099")), nullptr);

  TVClass_Table* fs = b->DATASEQ_CreateNew(QStringLiteral("fs"));
  EXPECT_EQ(b->CATTABS_GetNewVersionNumber(CatT_DataSequence), 3);
  // Column 3 holds the depth and column 4 the value. Column 2 takes the sequence number in the
  // summary table.
  auto row = [](TVClass_Table* t, const char* depth, const char* value) {
    TVClass_Record* r = t->AppendObjectRecord();
    r->SetValue(3, QString::fromLatin1(depth));
    r->SetValue(4, QString::fromLatin1(value));
  };
  row(cpt, "1.5", "12");
  row(cpt, "", "7");
  row(cpt, "2.0", "");
  // The row without a depth is left out. The row without a value stays, with nothing behind the
  // tab.
  EXPECT_EQ(TVClass_VardokObject::DATASEQ_CreateSndBlobString(cpt), QStringLiteral("1.5\t12\r\n2.0\t\r\n"));
  row(fs, "1", "");
  row(fs, "1", "4");
  // Both rows lie at depth 1. The second is expected because the first has no value.
  EXPECT_EQ(TVClass_VardokObject::DATASEQ_GetRecordByLG(fs, 1.0), fs->GetRecord(1));

  // Merged into the value table and split again, every row keeps its sequence.
  b->TTABS_UpdateSummaryTable(CatT_DataSequence);
  // 3 rows of the first sequence plus 2 of the second. The row without a depth counts here,
  // although the blob text leaves it out.
  EXPECT_EQ(b->TABLES_GetRecordCount(11), 5);
  b->TTABS_CreateTempTableSet(CatT_DataSequence);
  EXPECT_EQ(b->DATASEQ_GetTable(1)->GetRecordCount(), 3);
  EXPECT_EQ(b->DATASEQ_GetTable(2)->GetRecordCount(), 2);

  // The marker up to and including the colon is cut off; a name without one stays as it is.
  EXPECT_EQ(TVClass_VardokObject::DATASEQ_MakeSimpleSNDNAME(QStringLiteral("_DPBE:Prof")), QStringLiteral("Prof"));
  EXPECT_EQ(TVClass_VardokObject::DATASEQ_MakeSimpleSNDNAME(QStringLiteral("_VDS:Gamma")), QStringLiteral("Gamma"));
  EXPECT_EQ(TVClass_VardokObject::DATASEQ_MakeSimpleSNDNAME(QStringLiteral("plain")), QStringLiteral("plain"));

  TVClass_Table* empty = b->DATASEQ_CreateNew(QStringLiteral("empty"));
  // A row without any value does not keep the sequence alive. fs stays because one of its rows has
  // a value.
  empty->AppendObjectRecord();
  b->DATASEQ_DeleteEmptySndTables();
  EXPECT_FALSE(b->DATASEQ_IsRegistered(QStringLiteral("empty")));
  EXPECT_TRUE(b->DATASEQ_IsRegistered(QStringLiteral("fs")));
}

TEST_F(VardokObjectTest, DataSequenceBlobSurvivesTheZipRoundTrip) {
  const QString text = QStringLiteral("1.5\t12\r\n2.0\t\r\n");
  TVardokStream s;
  s.WriteSingleAnsiString(text);
  QByteArray bytes = s.Data();
  // Replaces the content of bytes with an archive holding one entry; a zip archive starts with PK.
  // Unpacking works on the same array and must restore what TVardokStream wrote.
  ZipStreamAsEntry(bytes, QStringLiteral("SNDDATA"));
  ASSERT_TRUE(bytes.startsWith("PK"));
  UnzipFirstEntryInStream(bytes);
  TVardokStream back(bytes);
  EXPECT_EQ(back.ReadSingleAnsiString(), text);

  auto b = NewBorehole();
  TVClass_Table* values = b->TABLES_TableNeeded(11);
  // 4 is the sequence number and goes into column 2 of every row made from the text. The two lines
  // give two rows, the second with an empty value.
  values->AddDataSequenceBlobString(4, text);
  ASSERT_EQ(values->GetRecordCount(), 2);
  EXPECT_EQ(values->GetRecord(0)->GetValue(2), QStringLiteral("4"));
  EXPECT_EQ(values->GetRecord(0)->GetValue(3), QStringLiteral("1.5"));
  EXPECT_EQ(values->GetRecord(0)->GetValue(4), QStringLiteral("12"));
  EXPECT_EQ(values->GetRecord(1)->GetValue(4), QString());
  EXPECT_EQ(TVClass_VardokObject::DATASEQ_CreateSndBlobString(values), text);
}

TEST_F(VardokObjectTest, StreamFormReadsBackAndRefusesOtherIdentifiers) {
  auto b = NewBorehole();
  b->GENDATA_SetLongName(QStringLiteral("B 1"));
  b->TABLES_TableNeeded(9)->AppendObjectRecord()->SetValue(QStringLiteral("INVZBEG"), QStringLiteral("2.5"));
  TVardokStream s;
  b->SaveVardokClassToStream(s);
  // Writing leaves the position behind the data, so it goes back to the start before the header is
  // read.
  s.SetPosition(0);
  EXPECT_TRUE(s.HasCorrectHeader(STMIdf_LOCOBJ));

  // This object is never given a project, number or type, so all three must come from the stream.
  // Loading follows the header check without another SetPosition, so that check must leave the
  // stream readable for it.
  auto back = TVClass_VardokObject::Empty_Create();
  back->LoadVardokClassFromStream(s);
  EXPECT_EQ(back->ProjectID(), QStringLiteral("AB12CD"));
  EXPECT_EQ(back->ObjectID(), 17);
  EXPECT_EQ(back->ObjectDescriptor(), QStringLiteral("BOR"));
  EXPECT_EQ(back->GENDATA_GetLongName(), QStringLiteral("B 1"));
  EXPECT_EQ(back->TABLES_FindTableByType(9)->GetRecord(0)->GetValue(QStringLiteral("INVZBEG")), QStringLiteral("2.5"));

  // Another identifier in the header is refused.
  QByteArray other = s.Data();
  const qsizetype at = other.indexOf("LOCOBJ");
  // replace needs a valid position. The new identifier has the same length, so everything behind
  // it stays in place and the identifier is the one difference.
  ASSERT_GE(at, 0);
  other.replace(at, 6, "LOCOBX");
  TVardokStream bad(other);
  auto refused = TVClass_VardokObject::Empty_Create();
  EXPECT_THROW(refused->LoadVardokClassFromStream(bad), EVardokError);
}

}  // namespace
