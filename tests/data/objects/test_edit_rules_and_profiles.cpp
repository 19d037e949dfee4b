// Edit rights and record validation, design profiles and layer-description versions
// of stored objects in memory.

#include <gtest/gtest.h>

#include <QDate>

#include "core/date_format_settings.h"
#include "core/messages.h"
#include "data/objects/object_query_hooks.h"
#include "data/objects/vardok_edit_object.h"
#include "model/dictionaries/id_list.h"
#include "model/dictionaries/unit_systems.h"
#include "model/objecttypes/data_sequence_types.h"
#include "model/objecttypes/object_type.h"
#include "model/objecttypes/object_type_definitions.h"
#include "framework/persistent/node_tree.h"
#include "framework/persistent/valid_info.h"
#include "model/tables/field_def.h"
#include "model/tables/field_defs.h"
#include "model/tables/table.h"
#include "model/tables/table_description.h"
#include "model/tables/table_structure.h"
#include "object_fixture.h"

// Checks stored objects built purely in memory: what an edited record may hold, how design
// profiles, layer versions, full texts and summary tables come about, and when a field is locked.
// Each fixture first fills its own type definitions, then creates objects that receive a raw
// pointer to them, so the definitions must outlive the objects. The tests fill tables record by
// record, call one operation and compare records, messages or text lines. Some tests replace the
// process-wide query hooks and put the saved copy back, since later tests share them. The function
// below lets GoogleTest print a QString as quoted text when a comparison fails.
void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

namespace {

using object_test::AddStructure;
using object_test::AddType;

// Adds two object types of its own, ABDBSEP3 with a layer table and WMP with a head table alone.
// The type BOR, used by the sample and profile tests, is not added here and has to come from
// MakeDefinitions.
class EditRulesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Defs = object_test::MakeDefinitions();
    // The number after the core class is the one TABLES_TableNeeded takes later: 1 reaches this
    // head table, 2 the layer table below. A field is written as name, type, width and decimals,
    // so "ZCOORDE:N:8:2" is a number of width 8 with two decimals.
    AddStructure(Defs.get(), "ABDBSEP3", "LOCHEAD", 1, 1u << 0, "ABD",
                 {"LONGNAME:C:60:0", "ZCOORDE:N:8:2", "BZEITA:D:8:0", "BZEITE:D:8:0", "DATUM:D:8:0",
                  "EPSG:C:5:0", "XCOORD:N:20:4", "XUTM32N:N:20:4", "ARCHIV:C:20:0"});
    AddStructure(Defs.get(), "ABDBLAY", "LOCDEPTH", 2, 0, "ABD", {"PETRO:C:40:0"});
    AddType(Defs.get(), "ABDBSEP3", {"ABDBSEP3", "ABDBLAY"});
    // Has XCOORD next to XUTM32N so that a test can see one coordinate field locked by the EPSG
    // value while the other stays open.
    AddStructure(Defs.get(), "ABDBWUMP", "LOCHEAD", 1, 1u << 0, "WMP",
                 {"LONGNAME:C:60:0", "EPSG:C:5:0", "XCOORD:N:20:4", "XUTM32N:N:20:4"});
    AddType(Defs.get(), "WMP", {"ABDBWUMP"});
    // Read-only once the general data holds a value.
    auto* s = static_cast<TVClass_TableStructure*>(Defs->FindDefinitionsCoreStructure(QStringLiteral("ABDBSEP3")));
    // The index is looked up by name because the core class may bring fields of its own ahead of
    // the listed ones; a position counted from the list above would hit the wrong field.
    s->FieldDefs()->FieldDef(s->FindFieldIndex(QStringLiteral("ARCHIV")))->SetField_Def(QStringLiteral("$%ReadOnlyAfterCreate$"));
  }

  // The caller owns the object. It is a local of the test body and so is gone before the fixture
  // releases the definitions it was initialised with.
  std::unique_ptr<TVClass_VardokEditObject> NewObject(const char* type) {
    auto o = TVClass_VardokEditObject::CreateRuntime(nullptr);
    o->RUNTIME_Initialisation(QStringLiteral("AB12CD"), 5, Defs.get(), QString::fromLatin1(type));
    return o;
  }

  // Layers with these bottoms in the object's layer table.
  static TVClass_Table* Layers(TVClass_VardokObject* o, std::initializer_list<double> bottoms) {
    // The table belongs to the object, so the returned pointer is valid only while the object
    // lives.
    TVClass_Table* t = o->TABLES_TableNeeded(2);
    // Records are appended in the order given and the tests rely on it: {2, 5, 9} makes record 1
    // the layer with bottom 5, between neighbours 2 and 9.
    for (double b : bottoms) t->AppendObjectRecord()->SetValueReal(QStringLiteral("DEPTH"), b, 2);
    return t;
  }

  // The field names stand for the fields the user has edited, not for the fields that exist.
  // Several rules run only when their field, or both fields of a pair, are in this list, so the
  // same record can pass with one list and fail with another.
  static TTV_ValidInfo ValidateField(TVClass_VardokEditObject* o, TVClass_Table* t, TVClass_Record* r,
                                     std::initializer_list<const char*> fields) {
    auto ids = TVClass_IDList::CreateRoot();
    for (const char* f : fields) ids->AddID(t->FindFieldIndex(QString::fromLatin1(f)));
    TTV_ValidInfo info;
    o->Edit_ValidateRecordContent(t, r, ids.get(), info);
    return info;
  }

  std::unique_ptr<TVClass_ObjectTypeDefinitions> Defs;
};

TEST_F(EditRulesTest, LayerDepthsAgainstNeighboursZeroNegativeAndTheEndDepth) {
  auto o = NewObject("ABDBSEP3");
  o->GENDATA_SetFieldContent(QStringLiteral("ZCOORDE"), QStringLiteral("12"), true, false);
  TVClass_Table* t = Layers(o.get(), {2, 5, 9});
  // DEPTH is not among the fields listed for ABDBLAY; it comes with the core class LOCDEPTH, hence
  // the lookup by name.
  const qint32 depth = t->FindFieldIndex(QStringLiteral("DEPTH"));
  struct Case {
    qint32 Row;
    double Bottom;
    qint32 Message;  // 0: valid
  } cases[] = {
      {1, 2, 1845},     // equal to the previous bottom
      {1, 1.5, 1845},   // above it
      {1, 9, 1863},     // not above the next
      {1, 4, 0},        // between
      {0, 0, 1845},     // zero without layers starting at 0
      {0, -1, 1865},    // negative
      {2, 12.5, 2597},  // below the end depth
      {2, 12, 0},       // at the end depth
  };
  // Each case changes one bottom, validates and restores the old text before the checks, so every
  // case starts from bottoms 2, 5, 9 and end depth 12. In the third case record 1 gets 9: that is
  // below the previous 2 but equal to the next 9, which gives message 1863.
  for (const Case& c : cases) {
    TVClass_Record* r = t->GetRecord(c.Row);
    const QString old = r->GetValue(depth);
    r->SetValueReal(depth, c.Bottom, 2);
    const TTV_ValidInfo info = ValidateField(o.get(), t, r, {"DEPTH"});
    r->SetValue(depth, old);
    SCOPED_TRACE(c.Bottom);
    EXPECT_EQ(info.IsValid, c.Message == 0);
    // This message alone carries an argument, the end depth with two decimals and the configured
    // separator. The stored "12" must therefore appear as "12.00" or "12,00", depending on the
    // settings.
    if (c.Message == 2597) {
      const QString end = QStringLiteral("12") + DateFormatSettings()->DecimalSeparator + QStringLiteral("00");
      EXPECT_EQ(info.ErrorMessage, GetMsgTextFmt(2597, {end}));
    } else if (c.Message != 0) {
      EXPECT_EQ(info.ErrorMessage, GetMsgText(quint16(c.Message)));
    }
    // The error must point at the depth field, so that an editor can place the cursor there.
    if (c.Message != 0) { EXPECT_EQ(info.InFieldIndex, depth); }
  }
  // The check runs only when the depth field is among the edited fields.
  t->GetRecord(1)->SetValueReal(depth, 2, 2);
  EXPECT_TRUE(ValidateField(o.get(), t, t->GetRecord(1), {"PETRO"}).IsValid);
  // An empty end depth never fails.
  o->GENDATA_SetFieldContent(QStringLiteral("ZCOORDE"), QString(), true, false);
  // Record 2 is the last layer, so the end depth is the only upper limit that could reject 50.
  t->GetRecord(2)->SetValueReal(depth, 50, 2);
  EXPECT_TRUE(ValidateField(o.get(), t, t->GetRecord(2), {"DEPTH"}).IsValid);
}

TEST_F(EditRulesTest, DrillingDatesMayNotLieInTheFutureNorEndBeforeTheyStart) {
  auto o = NewObject("ABDBSEP3");
  TVClass_Table* t = o->TABLES_TableNeeded(1);
  TVClass_Record* r = o->GENDATA_FindRecord(QStringLiteral("ABDBSEP3"));
  // Midnight of the current day as a date value in which one unit is one day, so today + 1 is
  // tomorrow. Today itself is still accepted.
  const double today = DateTimeValueFromQt(QDateTime(QDate::currentDate(), QTime(0, 0)));
  r->SetValueDate(QStringLiteral("BZEITA"), today);
  EXPECT_TRUE(ValidateField(o.get(), t, r, {"BZEITA"}).IsValid);
  r->SetValueDate(QStringLiteral("BZEITA"), today + 1);
  TTV_ValidInfo info = ValidateField(o.get(), t, r, {"BZEITA"});
  EXPECT_FALSE(info.IsValid);
  EXPECT_EQ(info.ErrorMessage, GetMsgText(1852));
  r->SetValueDate(QStringLiteral("BZEITA"), today - 10);
  // The end lies two days before the start. The error is expected on BZEITE, the end, although
  // both fields were edited.
  r->SetValueDate(QStringLiteral("BZEITE"), today - 12);
  info = ValidateField(o.get(), t, r, {"BZEITA", "BZEITE"});
  EXPECT_EQ(info.ErrorMessage, GetMsgText(2595));
  EXPECT_EQ(info.InFieldIndex, t->FindFieldIndex(QStringLiteral("BZEITE")));
  // Moves the end behind the start again, which leaves DATUM, one day before the start, as the
  // only date out of order.
  r->SetValueDate(QStringLiteral("BZEITE"), today - 5);
  r->SetValueDate(QStringLiteral("DATUM"), today - 11);
  info = ValidateField(o.get(), t, r, {"BZEITA", "DATUM"});
  EXPECT_EQ(info.ErrorMessage, GetMsgText(2596));
  // Compared with the start only when the start is among the edited fields.
  EXPECT_TRUE(ValidateField(o.get(), t, r, {"DATUM"}).IsValid);
}

TEST_F(EditRulesTest, TopAndBottomPairsAreCheckedOnlyWhenBothAreEdited) {
  auto o = NewObject("BOR");
  TVClass_Table* samples = o->TABLES_TableNeeded(9);
  TVClass_Record* r = samples->AppendObjectRecord();
  r->SetValue(QStringLiteral("INVZBEG"), QStringLiteral("4"));
  r->SetValue(QStringLiteral("INVZEND"), QStringLiteral("3"));
  // The record already runs from 4 to 3, yet passes, because a pair is compared only when both of
  // its fields are in the edited list.
  EXPECT_TRUE(ValidateField(o.get(), samples, r, {"INVZEND"}).IsValid);
  const TTV_ValidInfo info = ValidateField(o.get(), samples, r, {"INVZBEG", "INVZEND"});
  EXPECT_EQ(info.ErrorMessage, GetMsgText(1650));
  EXPECT_EQ(info.InFieldIndex, samples->FindFieldIndex(QStringLiteral("INVZEND")));
}

TEST_F(EditRulesTest, EditRightsOfReadOnlyAfterCreateAndCoordinateSystems) {
  auto o = NewObject("ABDBSEP3");
  TVClass_Record* head = o->GENDATA_FindRecord(QStringLiteral("ABDBSEP3"));
  const qint32 archive = head->FindFieldIndex(QStringLiteral("ARCHIV"));
  EXPECT_TRUE(o->Edit_CanEditField(head, archive));
  // The lock depends on the stored content: the same field of the same record was editable while
  // empty and is closed once "A-17" is in it.
  o->GENDATA_SetFieldContent(QStringLiteral("ARCHIV"), QStringLiteral("A-17"), true, false);
  EXPECT_FALSE(o->Edit_CanEditField(head, archive));

  auto w = NewObject("WMP");
  TVClass_Record* r = w->GENDATA_FindRecord(QStringLiteral("ABDBWUMP"));
  const qint32 x = r->FindFieldIndex(QStringLiteral("XCOORD"));
  const qint32 utm = r->FindFieldIndex(QStringLiteral("XUTM32N"));
  // As long as no EPSG code is stored, neither coordinate field is locked.
  EXPECT_TRUE(w->Edit_CanEditField(r, x));
  EXPECT_TRUE(w->Edit_CanEditField(r, utm));
  // EPSG 25832 is UTM zone 32N. With it set, the matching XUTM32N stays editable and the general
  // XCOORD is closed.
  w->GENDATA_SetFieldContent(QStringLiteral("EPSG"), QStringLiteral("25832"), true, false);
  EXPECT_FALSE(w->Edit_CanEditField(r, x));
  EXPECT_TRUE(w->Edit_CanEditField(r, utm));
}

TEST_F(EditRulesTest, ALayerSyntaxClassNamesTheFieldInItsMessage) {
  auto o = NewObject("ABDBSEP3");
  TVClass_Table* t = Layers(o.get(), {2});
  TStoredObjectQueryHooks& hooks = StoredObjectQueryHooks();
  // A full copy, needed because hooks is a reference to the shared object and the assignments
  // below change it for the whole process.
  const TStoredObjectQueryHooks saved = hooks;
  hooks.GetSyntaxOperationID = [](const QString& type, const QString& table) {
    return type == QLatin1String("ABDBSEP3") && table == QLatin1String("ABDBLAY") ? 7 : -1;
  };
  // The field name in brackets at the end is part of the protocol: the validation cuts it off
  // together with the blanks before it and turns it into the field index. The error thus lands on
  // PETRO although DEPTH was the edited field.
  hooks.CheckLayerSyntax = [](TVClass_VardokObject*, TVClass_Table*, TVClass_Record*) {
    return QStringLiteral("Petrography missing  [PETRO]");
  };
  const TTV_ValidInfo info = ValidateField(o.get(), t, t->GetRecord(0), {"DEPTH"});
  // Restored before the checks, so the following tests do not run with this fixed error text.
  hooks = saved;
  EXPECT_FALSE(info.IsValid);
  EXPECT_EQ(info.ErrorMessage, QStringLiteral("Petrography missing"));
  EXPECT_EQ(info.InFieldIndex, t->FindFieldIndex(QStringLiteral("PETRO")));
}

// ---- Design profiles ----------------------------------------------------------------------------

QList<double> Depths(TVClass_VardokObject* o, const char* sequence) {
  QList<double> d;
  const TVClass_Table* t = o->DATASEQ_FindTableByName(QString::fromLatin1(sequence));
  for (qint32 i = 0; t && i < t->GetRecordCount(); ++i) d.append(t->GetRecord(i)->GetValueReal(3));
  return d;
}

TEST_F(EditRulesTest, DesignProfilesAreSeededFromTheLayerBottoms) {
  auto o = NewObject("BOR");
  Layers(o.get(), {2, 5, 9});
  // The double-layer kind puts three depths around each inner boundary, 0.001 above, on and below
  // it: bottom 2 gives 1.999, 2 and 2.001. The start 0 and the last bottom 9 appear once, as there
  // is no layer beyond them.
  o->DATASEQ_CreateDesignProfile(QStringLiteral("P"), dpt_doubleLayer);
  const QList<double> expected{0, 1.999, 2, 2.001, 4.999, 5, 5.001, 9};
  for (const char* s : {"_DPBE:P", "_DPLE:P", "_DPHE:P"}) EXPECT_EQ(Depths(o.get(), s), expected) << s;
  // The single-layer kind takes just the start and each bottom, so three layers give four depths.
  o->DATASEQ_CreateDesignProfile(QStringLiteral("Q"), dpt_singleLayer);
  EXPECT_EQ(Depths(o.get(), "_DPLE:Q"), (QList<double>{0, 2, 5, 9}));
  // The user kind ignores the layers: its three sequences are created but stay empty. The ASSERT
  // is needed because Depths cannot tell an empty table from a missing one.
  o->DATASEQ_CreateDesignProfile(QStringLiteral("U"), dpt_user);
  ASSERT_NE(o->DATASEQ_FindTableByName(QStringLiteral("_DPHE:U")), nullptr);
  EXPECT_TRUE(Depths(o.get(), "_DPHE:U").isEmpty());
  // A second seeding appends the depths again.
  o->DATASEQ_CreateDesignProfile(QStringLiteral("Q"), dpt_singleLayer);
  // Four depths from the first call and four from the second; existing depths are neither replaced
  // nor merged.
  EXPECT_EQ(Depths(o.get(), "_DPBE:Q").size(), 8);
}

TEST_F(EditRulesTest, TheEditTableMergesTheThreeEstimatesByDepth) {
  auto o = NewObject("BOR");
  // Renaming or deleting before the edit table exists does nothing.
  o->DATASEQ_CreateDesignProfile(QStringLiteral("P"), dpt_user);
  o->DATASEQ_DeleteDesignProfile(QStringLiteral("P"));
  EXPECT_NE(o->DATASEQ_FindTableByName(QStringLiteral("_DPBE:P")), nullptr);
  // Writes depth and value as text into fields 3 and 4. The sequences must exist already, which
  // the profile creation above has seen to.
  auto add = [&](const char* seq, const char* depth, const char* value) {
    TVClass_Record* r = o->DATASEQ_FindTableByName(QString::fromLatin1(seq))->AppendObjectRecord();
    r->SetValue(3, QString::fromLatin1(depth));
    r->SetValue(4, QString::fromLatin1(value));
  };
  add("_DPBE:P", "1", "10");
  add("_DPLE:P", "1", "8");
  add("_DPLE:P", "3", "7");  // only in the low estimate
  add("_DPHE:P", "1", "12");
  // Collects the three sequences into one row per depth, with the depth in field 3 and the
  // estimates in 4, 5 and 6. Depth 1 is in all three and becomes 10, 8, 12; depth 3 is only in the
  // low one and becomes a row with 7 in field 5 and an empty field 4.
  o->DATASEQ_PrepareDesignProfileTable(QStringLiteral("P"));
  // The pointer is kept through the rename and the second preparation below, so the object has to
  // go on using this one table instead of creating a new one.
  const TVClass_Table* e = o->DATASEQ_DesignProfileEditTable();
  ASSERT_EQ(e->GetRecordCount(), 2);
  EXPECT_EQ(e->FieldDefs()->GetFieldName(4), QStringLiteral("BE"));
  EXPECT_EQ(e->FieldDefs()->GetFieldName(6), QStringLiteral("HE"));
  EXPECT_EQ(e->GetRecord(0)->GetValue(4), QStringLiteral("10"));
  EXPECT_EQ(e->GetRecord(0)->GetValue(5), QStringLiteral("8"));
  EXPECT_EQ(e->GetRecord(0)->GetValue(6), QStringLiteral("12"));
  EXPECT_EQ(e->GetRecord(1)->GetValue(3), QStringLiteral("3"));
  EXPECT_TRUE(e->GetRecord(1)->GetValue(4).isEmpty());
  EXPECT_EQ(e->GetRecord(1)->GetValue(5), QStringLiteral("7"));
  EXPECT_EQ(e->DisplayName(), QStringLiteral("P"));

  // Only the new name is passed; the old one is that of the profile last loaded into the edit
  // table. The sequences and the display name have to change together.
  o->DATASEQ_RenameDesignProfile(QStringLiteral("R"));
  EXPECT_EQ(o->DATASEQ_FindTableByName(QStringLiteral("_DPLE:P")), nullptr);
  EXPECT_NE(o->DATASEQ_FindTableByName(QStringLiteral("_DPLE:R")), nullptr);
  EXPECT_EQ(e->DisplayName(), QStringLiteral("R"));

  // An unknown profile is no error: the rows of the previous one are cleared and the table takes
  // the requested name.
  o->DATASEQ_PrepareDesignProfileTable(QStringLiteral("none"));
  EXPECT_EQ(e->GetRecordCount(), 0);
  EXPECT_EQ(e->DisplayName(), QStringLiteral("none"));
  // Deletion goes by the name passed in, so it works on R although the edit table now shows
  // "none".
  o->DATASEQ_DeleteDesignProfile(QStringLiteral("R"));
  EXPECT_EQ(o->DATASEQ_FindTableByName(QStringLiteral("_DPHE:R")), nullptr);
}

// ---- Layer-description versions -------------------------------------------------------------------

class LayerVersionsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Defs = object_test::MakeDefinitions();
    AddStructure(Defs.get(), "SVHEAD", "LOCHEAD", 1, 1u << 0, "SVO", {"LONGNAME:C:60:0"});
    // RANK, the fourth field listed, ends up at index 6 behind the fields of the core class. That
    // is the field the choice of the preferred version reads, so changing the order here would
    // break that test.
    AddStructure(Defs.get(), "S3SCHTIT", "LOCSVZN", 18, 0, "SVO",
                 {"INTNAME:C:20:0", "INTGRUPPE:C:10:0", "INTNEU:C:2:0", "RANK:N:3:0", "INTBASIS:C:2:0"});
    AddStructure(Defs.get(), "S3SCHDAT", "LOCDEPTV", 19, 0, "SVO", {"PETRO:C:40:0", "INTKLASSE:C:10:0"});
    AddType(Defs.get(), "SVO", {"SVHEAD", "S3SCHTIT", "S3SCHDAT"});
  }

  std::unique_ptr<TVClass_VardokObject> NewObject() {
    auto o = TVClass_VardokObject::Empty_Create();
    o->RUNTIME_Initialisation(QStringLiteral("AB12CD"), 5, Defs.get(), QStringLiteral("SVO"));
    return o;
  }

  // A version with the given layer count.
  static qint32 AddVersion(TVClass_VardokObject* o, qint32 layers, const char* rank = "0") {
    qint32 index = -1;
    // The number must be fetched before the version is created, as it is the key under which
    // VersionNeeded sets up the layer table and the master record. The position of that record
    // comes back in index.
    const qint32 v = o->CATTABS_GetNewVersionNumber(CatT_LayerDescription);
    TVClass_Table* t = o->CATTABS_VersionNeeded(CatT_LayerDescription, v, index);
    o->CATTABS_FindMasterTable(CatT_LayerDescription)->GetRecord(index)->SetValue(QStringLiteral("RANK"),
                                                                                   QString::fromLatin1(rank));
    for (qint32 i = 0; i < layers; ++i) {
      TVClass_Record* r = t->AppendObjectRecord();
      // Layers do not get their version number by themselves here; it has to be written into field
      // 2 of each one.
      r->SetValueInt(2, v);
      r->SetValue(QStringLiteral("PETRO"), QStringLiteral("S") + QString::number(i));
    }
    return v;
  }

  std::unique_ptr<TVClass_ObjectTypeDefinitions> Defs;
};

TEST_F(LayerVersionsTest, CountNamesCopiesAndThePreferredVersion) {
  auto o = NewObject();
  // An object without a master table counts as having one version, whereas an existing but empty
  // master table counts as none. Code that creates the master table therefore changes the count
  // from 1 to 0 until a version is added.
  EXPECT_EQ(o->LAYERS_GetSVVersionCount(), 1);  // no master table
  o->CATTABS_MasterTableNeeded(CatT_LayerDescription);
  EXPECT_EQ(o->LAYERS_GetSVVersionCount(), 0);
  // The three calls produce versions 1, 2 and 3 with ranks 0, 3 and 3. Version 2 wins the tie with
  // 3 because it comes first, and it does so although it has no layers.
  const qint32 v1 = AddVersion(o.get(), 2, "0");
  AddVersion(o.get(), 0, "3");
  AddVersion(o.get(), 1, "3");
  // INTNAME was left empty for version 3, so the number serves as its name.
  EXPECT_EQ(o->LAYERS_GetVersionNameBySVDesc(TVClass_VardokObject::CATTABS_GetTableDescriptor(CatT_LayerDescription, 3)),
            QStringLiteral("3"));
  // The first record with the greatest positive value of field 6 wins.
  EXPECT_EQ(o->LAYERS_GetBestPLOV2(), TVClass_VardokObject::CATTABS_GetTableDescriptor(CatT_LayerDescription, 2));

  qint32 index = -1;
  TVClass_Table* master = o->CATTABS_FindMasterTable(CatT_LayerDescription);
  master->GetRecord(0)->SetValue(QStringLiteral("INTGRUPPE"), QStringLiteral("ERST"));
  EXPECT_TRUE(o->LAYERS_SEP3SchichtVersionIsERST(v1));
  // The copy gets the next free number, 4, while index is the zero-based position of its master
  // record, 3. The two differ by one here and must not be mixed up.
  const qint32 copy = o->LAYERS_CopyVersion(v1, index);
  EXPECT_EQ(copy, 4);
  EXPECT_EQ(index, 3);
  const TVClass_Record* m = master->GetRecord(3);
  // The copy is not identical to its source: the group "ERST" is dropped, and INTNEU and INTBASIS
  // get fixed values.
  EXPECT_TRUE(m->GetValue(QStringLiteral("INTGRUPPE")).isEmpty());
  EXPECT_EQ(m->GetValue(QStringLiteral("INTNEU")), QStringLiteral("2"));
  EXPECT_EQ(m->GetValue(QStringLiteral("INTBASIS")), QStringLiteral("0"));
  const TVClass_Table* layers = o->TTABS_FindTempTable(CatT_LayerDescription, copy);
  ASSERT_NE(layers, nullptr);
  ASSERT_EQ(layers->GetRecordCount(), 2);
  // Copied layers must carry the new number; with the old 1 in field 2 they would still claim to
  // belong to the source version.
  EXPECT_EQ(layers->GetRecord(1)->GetValueInt(2), copy);
  // A version without layers still gets its master record.
  EXPECT_EQ(o->LAYERS_CopyVersion(2, index), 5);
  EXPECT_EQ(master->GetRecordCount(), 5);

  // Interpretation classes lock the group of the version's master record.
  auto edit = TVClass_VardokEditObject::CreateRuntime(nullptr);
  edit->RUNTIME_Initialisation(QStringLiteral("AB12CD"), 5, Defs.get(), QStringLiteral("SVO"));
  qint32 i = -1;
  TVClass_Table* t = edit->CATTABS_VersionNeeded(CatT_LayerDescription, 1, i);
  TVClass_Record* l = t->AppendObjectRecord();
  TVClass_Record* mr = edit->CATTABS_FindMasterTable(CatT_LayerDescription)->GetRecord(i);
  // Field 2 gives the master record the number 1, the same version that VersionNeeded created
  // above and LAYERS_TableHasIntKlassen asks for below.
  mr->SetValueInt(2, 1);
  const qint32 group = mr->FindFieldIndex(QStringLiteral("INTGRUPPE"));
  // A layer alone does not lock the group; its INTKLASSE is still empty. One layer with a value is
  // enough to close it.
  EXPECT_TRUE(edit->Edit_CanEditField(mr, group));
  l->SetValue(QStringLiteral("INTKLASSE"), QStringLiteral("K1"));
  EXPECT_TRUE(edit->LAYERS_TableHasIntKlassen(1));
  EXPECT_FALSE(edit->Edit_CanEditField(mr, group));
}

TEST_F(LayerVersionsTest, AssigningAVersionTwiceKeepsOneVersion) {
  auto source = NewObject();
  source->CATTABS_MasterTableNeeded(CatT_LayerDescription);
  AddVersion(source.get(), 3);
  auto o = NewObject();
  // The result tells what happened: 2 when the version was added, 1 when it was already there, 0
  // when the source has no such version. After the repeated call there are still three layers, not
  // six.
  EXPECT_EQ(o->LAYERS_QUSP_AssignVersion(source.get(), QStringLiteral("0001"), true), 2);
  EXPECT_EQ(o->LAYERS_QUSP_AssignVersion(source.get(), QStringLiteral("0001"), true), 1);
  EXPECT_EQ(o->LAYERS_GetSVVersionCount(), 1);
  EXPECT_EQ(o->TTABS_FindTempTable(CatT_LayerDescription, 1)->GetRecordCount(), 3);
  EXPECT_EQ(o->LAYERS_QUSP_AssignVersion(source.get(), QStringLiteral("0009"), true), 0);
  // Unlike the assignment above, this adds a further version on each call for a known source and
  // returns its descriptor. It creates the layer table but leaves it empty.
  const QString added = o->LAYERS_AddSourceVersion(source.get(), QStringLiteral("SV_V0001"));
  EXPECT_EQ(added, TVClass_VardokObject::CATTABS_GetTableDescriptor(CatT_LayerDescription, 2));
  EXPECT_EQ(o->TTABS_FindTempTable(CatT_LayerDescription, 2)->GetRecordCount(), 0);
  // Version 1 goes and version 2 stays; "0042" does not exist and is passed over without
  // disturbing the rest.
  o->LAYERS_RemoveVersions({QStringLiteral("0001"), QStringLiteral("0042")});
  EXPECT_EQ(o->LAYERS_GetSVVersionCount(), 1);
}

}  // namespace

// ---- Layer full text and syntax check ---------------------------------------------------------------

namespace {

class LayerFullTextTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Defs = object_test::MakeDefinitions();
    AddStructure(Defs.get(), "FTHEAD", "LOCHEAD", 1, 1u << 0, "FTO", {"LONGNAME:C:60:0"});
    // The fields are named after their index: the core class takes 0 to 2, with the depth in 2, so
    // F3 is field 3. The tests address fields by number and depend on this.
    AddStructure(Defs.get(), "FTLAY", "LOCDEPTH", 2, 0, "FTO",
                 {"F3:C:20:0", "F4:C:20:0", "F5:C:20:0", "F6:C:20:0", "F7:C:20:0", "F8:C:20:0", "F9:C:20:0",
                  "F10:C:20:0", "F11:C:20:0", "F12:C:20:0", "F13:C:20:0"});
    AddType(Defs.get(), "FTO", {"FTHEAD", "FTLAY"});
    O = TVClass_VardokObject::Empty_Create();
    O->RUNTIME_Initialisation(QStringLiteral("AB12CD"), 5, Defs.get(), QStringLiteral("FTO"));
    T = O->TABLES_TableNeeded(QStringLiteral("FTLAY"));
  }

  // Appends one layer from its depth and pairs of field index and text. The order of the pairs has
  // no influence on the result; fields not named stay empty.
  TVClass_Record* Layer(const char* depth, std::initializer_list<std::pair<qint32, const char*>> values) {
    TVClass_Record* r = T->AppendObjectRecord();
    r->SetValue(2, QString::fromLatin1(depth));
    for (const auto& [f, v] : values) r->SetValue(f, QString::fromLatin1(v));
    return r;
  }

  std::unique_ptr<TVClass_ObjectTypeDefinitions> Defs;
  std::unique_ptr<TVClass_VardokObject> O;
  TVClass_Table* T = nullptr;
};

TEST_F(LayerFullTextTest, SEPExportLinesEndWithDollarAndTheLastLayerWithEt) {
  Layer("1", {{3, "S"}, {4, "fs"}, {12, "x"}, {8, "q"}, {7, "a"}});
  Layer("2", {{3, "U"}, {5, "m"}});
  Layer("3", {{3, "G"}, {7, "b"}, {9, "n"}});
  QStringList text;
  O->LAYERS_CreateFullTextSEPExport(QStringLiteral("FTLAY"), text);
  ASSERT_EQ(text.size(), 3);
  EXPECT_TRUE(text[0].endsWith(u'$')) << text[0].toStdString();
  EXPECT_FALSE(text[0].contains(QLatin1String("et")));
  // The export does not follow the field order: field 12, "x", comes directly after field 4, and
  // field 8 is set in single quotes.
  EXPECT_TRUE(text[0].contains(QLatin1String("fs,x,'q'"))) << text[0].toStdString();
  EXPECT_TRUE(text[2].endsWith(QLatin1String("b,n,et$"))) << text[2].toStdString();
  // A last layer that holds "et" already gets no second one.
  T->GetRecord(2)->SetValue(7, QStringLiteral("bet"));
  text.clear();
  O->LAYERS_CreateFullTextSEPExport(QStringLiteral("FTLAY"), text);
  EXPECT_TRUE(text[2].endsWith(QLatin1String("bet,n$"))) << text[2].toStdString();
}

TEST_F(LayerFullTextTest, EditorLinesKeepInnerGapsAndWriteBackByNumberAndText) {
  Layer("1.5", {{3, "S"}, {5, "x"}});
  Layer("2.5", {{3, "U"}});
  Layer("4", {{3, "G"}});
  QStringList text;
  // Starts as true so that the false expected afterwards can only come from the call.
  bool components = true;
  O->LAYERS_CreateFullTextEditor(QStringLiteral("FTLAY"), text, u'.', components, nullptr, nullptr);
  EXPECT_FALSE(components);
  ASSERT_EQ(text.size(), 3);
  // Field 4 is empty between 3 and 5 and leaves two slashes in a row, which keeps "x" in its place
  // when the line is read back. Empty fields behind the last value add no slashes, as the next
  // line shows.
  EXPECT_TRUE(text[0].endsWith(QLatin1String("/S//x"))) << text[0].toStdString();
  EXPECT_TRUE(text[1].endsWith(QLatin1String("/U"))) << text[1].toStdString();
  // Serves as a marker: if the update wrote to this record, its state would no longer be
  // trst_read.
  T->GetRecord(1)->SetRecordState(trst_read);
  // Two lines: the third layer goes; "2.50" is the stored 2.5.
  O->LAYERS_UpdateFullText(QStringLiteral("FTLAY"), {QStringLiteral("1.5/S/y"), QStringLiteral("2.50/U")});
  ASSERT_EQ(T->GetRecordCount(), 2);
  // Lines are matched to layers by position. "1.5/S/y" puts "y" into field 4, and field 5, which
  // the line no longer reaches, is emptied.
  EXPECT_EQ(T->GetRecord(0)->GetValue(4), QStringLiteral("y"));
  EXPECT_TRUE(T->GetRecord(0)->GetValue(5).isEmpty());
  // "2.50" equals the stored depth as a number, so the old text "2.5" remains and the record does
  // not count as changed.
  EXPECT_EQ(T->GetRecord(1)->GetValue(2), QStringLiteral("2.5"));
  EXPECT_EQ(T->GetRecord(1)->GetRecordState(), trst_read);
}

TEST_F(LayerFullTextTest, TheSyntaxCheckStopsAtTheFirstErrorOrLogsThemAll) {
  // Each pair of equal or falling bottoms fails on both of its layers.
  Layer("1", {{3, "S"}});
  Layer("1", {{3, "U"}});
  Layer("3", {{3, "G"}});
  Layer("2", {{3, "G"}});
  // Without a log the check returns the index of the first faulty layer, here 0. With a log it
  // runs to the end and returns the last one, 3.
  EXPECT_EQ(O->LAYERS_CheckSyntax(T, nullptr), 0);
  QStringList log;
  EXPECT_EQ(O->LAYERS_CheckSyntax(T, &log), 3);
  // Bottoms 1, 1, 3, 2 hold two bad pairs. In each, the upper layer fails against its successor
  // and the lower against its predecessor, which makes four entries.
  EXPECT_EQ(log.size(), 4);
  // Object key, object number padded to four digits and table name lead the line, separated by
  // tabs.
  EXPECT_TRUE(log[0].startsWith(QLatin1String("AB12CD\t0005\tFTLAY\t"))) << log[0].toStdString();

  // The layer syntax class runs on main layers and its text is logged as it stands.
  TStoredObjectQueryHooks& hooks = StoredObjectQueryHooks();
  const TStoredObjectQueryHooks saved = hooks;
  hooks.GetSyntaxOperationID = [](const QString&, const QString&) { return 1; };
  hooks.CheckLayerSyntax = [](TVClass_VardokObject*, TVClass_Table*, TVClass_Record* r) {
    return r->GetValue(3) == QLatin1String("G") ? QStringLiteral("Gravel needs a grain size") : QString();
  };
  // Turns the bottoms into 1, 2, 3, 4, so that no depth error mixes with the messages of the hook.
  // Layers 2 and 3 hold "G", giving two equal lines and the last index 3.
  T->GetRecord(1)->SetValue(2, QStringLiteral("2"));
  T->GetRecord(3)->SetValue(2, QStringLiteral("4"));
  log.clear();
  const qint32 last = O->LAYERS_CheckSyntax(T, &log);
  hooks = saved;
  EXPECT_EQ(last, 3);
  EXPECT_EQ(log, (QStringList{QStringLiteral("Gravel needs a grain size"), QStringLiteral("Gravel needs a grain size")}));
}

}  // namespace

// ---- Data-sequence summary table, formulas and trees -------------------------------------------------

namespace {

class DataSequenceSummaryTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Defs = object_test::MakeDefinitions();
    O = TVClass_VardokObject::Empty_Create();
    O->RUNTIME_Initialisation(QStringLiteral("AB12CD"), 5, Defs.get(), QStringLiteral("BOR"));
  }

  // Depth and value go in as text, so the tests can store one depth in different spellings such as
  // "2" and "2.0".
  void Sequence(const char* name, std::initializer_list<std::pair<const char*, const char*>> values) {
    TVClass_Table* t = O->DATASEQ_TableNeeded(QString::fromLatin1(name));
    for (const auto& [d, v] : values) {
      TVClass_Record* r = t->AppendObjectRecord();
      r->SetValue(3, QString::fromLatin1(d));
      r->SetValue(4, QString::fromLatin1(v));
    }
  }

  std::unique_ptr<TVClass_ObjectTypeDefinitions> Defs;
  std::unique_ptr<TVClass_VardokObject> O;
};

TEST_F(DataSequenceSummaryTest, SequencesMeetInOneRowPerDepthMatchedAsNumbers) {
  Sequence("A", {{"1", "10"}, {"2", "20"}});
  Sequence("B", {{"2.0", "5"}, {"3", "7"}});
  // Creating the table yields only its columns, the depth in field 3 and then one per name in the
  // order given; the rows come from the separate fill call. The name "b" also shows that upper and
  // lower case do not matter.
  auto t = O->DATASEQ_CreateSummaryTable(QStringList{QStringLiteral("A"), QStringLiteral("b")}, QString());
  O->DATASEQ_FillSummaryTable({QStringLiteral("A"), QStringLiteral("b")}, t.get());
  EXPECT_EQ(t->FieldDefs()->GetFieldName(3), QStringLiteral(">DS:DEPTH"));
  EXPECT_EQ(t->FieldDefs()->GetFieldName(5), QStringLiteral(">DS:B"));
  ASSERT_EQ(t->GetRecordCount(), 3);
  // "2" from A and "2.0" from B are the same number and share the middle row. A depth known to one
  // sequence only leaves the other column empty.
  const QStringList rows[3] = {{"1", "10", ""}, {"2", "20", "5"}, {"3", "", "7"}};
  for (qint32 i = 0; i < 3; ++i) {
    EXPECT_EQ(t->GetRecord(i)->GetValueReal(3), rows[i][0].toDouble());
    EXPECT_EQ(t->GetRecord(i)->GetValue(4), rows[i][1]) << i;
    EXPECT_EQ(t->GetRecord(i)->GetValue(5), rows[i][2]) << i;
  }
  // No names, no fields.
  EXPECT_EQ(O->DATASEQ_CreateSummaryTable(QStringList{}, QString())->FieldDefs()->Count(), 0);
}

// With a unit system, a value column shows the unit and display format of its
// sequence's type; without one it keeps the value field's.
TEST_F(DataSequenceSummaryTest, ValueColumnsTakeTheUnitAndFormatOfTheirSequenceType) {
  // Adds the field that ties a registered sequence to its type. The definitions are changed first
  // and the object is then created anew, so that it is set up with the extended structure.
  static_cast<TVClass_TableStructure*>(Defs->FindDefinitionsCoreStructure(QStringLiteral("BORSNDREG")))
      ->FieldDefs()
      ->AddField(QStringLiteral("TYPEGUID"), QStringLiteral("C"), 38, 0);
  auto* type = Defs->FindObjectType(QStringLiteral("BOR"))
                   ->DataSequenceTypesHolder()
                   ->DataSequenceTypesGD()
                   ->AddClassToCollection<TVClass_DataSequenceType>();
  type->SetName(QStringLiteral("Strength"));
  type->SetDSTypeGUID(QStringLiteral("{STRENGTH}"));
  type->FieldDef()->SetField_Unit(QStringLiteral("kPa"));
  type->FieldDef()->SetField_Fmt(QStringLiteral("0.000"));
  TVClass_ObjectTypeDefinitions* saved = GlobalObjectTypeDefinitions();
  SetGlobalObjectTypeDefinitions(Defs.get());
  O = TVClass_VardokObject::Empty_Create();
  O->RUNTIME_Initialisation(QStringLiteral("AB12CD"), 5, Defs.get(), QStringLiteral("BOR"));
  Sequence("A", {{"1", "10"}});
  Sequence("B", {{"1", "4"}});
  QString desc;
  ASSERT_TRUE(O->DATASEQ_IsRegistered(QStringLiteral("A"), desc));
  // Only A is linked to the type, by the same GUID text the type carries; B stays without one to
  // serve as the counterexample.
  O->DATASEQ_ReturnSndRegRecord(desc)->SetValue(QStringLiteral("TYPEGUID"), QStringLiteral("{STRENGTH}"));

  auto t = O->DATASEQ_CreateSummaryTable(QStringList{QStringLiteral("A"), QStringLiteral("B")},
                                         QString::fromUtf16(MetricUnitSystemGUID));
  const TVClass_FieldDef* a = t->FieldDefs()->FieldDef(4);
  EXPECT_EQ(a->Field_Unit(), QStringLiteral("kPa"));
  EXPECT_EQ(a->Field_Fmt(), QStringLiteral("0.000"));
  // B has no type: the column is the plain value field.
  const TVClass_FieldDef* b = t->FieldDefs()->FieldDef(5);
  EXPECT_NE(b->Field_Fmt(), QStringLiteral("0.000"));
  // With an empty unit system the same sequence A loses the unit of its type, so the type link
  // alone has no effect.
  auto plain = O->DATASEQ_CreateSummaryTable(QStringList{QStringLiteral("A")}, QString());
  EXPECT_NE(plain->FieldDefs()->FieldDef(4)->Field_Unit(), QStringLiteral("kPa"));
  SetGlobalObjectTypeDefinitions(saved);
}

TEST_F(DataSequenceSummaryTest, AFormulaWritesTheTargetWithItsFormat) {
  Sequence("A", {{"1", "10"}, {"2", "20"}});
  Sequence("B", {{"2", "0.5"}, {"3", "7"}});
  // The brackets after the target name hold its format, the decimal separator followed by the
  // number of decimals: ",3" writes 20 + 0.5 as "20,500". The target sequence C is created by the
  // call.
  O->DATASEQ_CalculateFormula(QStringLiteral("$C[,3]$ = $>DS:A$ + $>DS:B$"));
  const TVClass_Table* c = O->DATASEQ_FindTableByName(QStringLiteral("C"));
  ASSERT_NE(c, nullptr);
  ASSERT_EQ(c->GetRecordCount(), 3);
  // A depth with a missing operand still gets a record, but with an empty value; the gap is not
  // counted as zero.
  EXPECT_TRUE(c->GetRecord(0)->GetValue(4).isEmpty());  // B is missing at 1
  EXPECT_EQ(c->GetRecord(1)->GetValue(4), QStringLiteral("20,500"));
  EXPECT_TRUE(c->GetRecord(2)->GetValue(4).isEmpty());
  // The default format is "." and two decimals; the depth is a value too.
  O->DATASEQ_CalculateFormula(QStringLiteral("$D$=$>DS:A$*$>DS:DEPTH$"));
  // Record 1 is depth 2 with value 20, hence 20 * 2 = 40, written in the default format.
  EXPECT_EQ(O->DATASEQ_FindTableByName(QStringLiteral("D"))->GetRecord(1)->GetValue(4), QStringLiteral("40.00"));
  // Without "=" nothing happens.
  O->DATASEQ_CalculateFormula(QStringLiteral("$E$ $>DS:A$"));
  EXPECT_EQ(O->DATASEQ_FindTableByName(QStringLiteral("E")), nullptr);
}

TEST_F(DataSequenceSummaryTest, TheParameterTreeOffersAutomaticBeforeTheSequences) {
  auto tree = TVClass_VardokTree::CreateRoot();
  // The options are a bit mask, so the enum value is used as a bit position and must be shifted.
  // The object has no sequences of its own making here; the automatic entry has to appear
  // regardless.
  O->DATASEQ_BuildParameters(tree.get(), nullptr, 1u << lbtvo_AddAuto, QString());
  const TVClass_VardokTreeNode* node = tree->Items()->GetFirstNode();
  ASSERT_NE(node, nullptr);
  const TVClass_VardokTreeNode* first = node->GetFirstChild();
  ASSERT_NE(first, nullptr);
  // The entry is the message text in parentheses, and the blank after the closing one belongs to
  // it.
  EXPECT_EQ(first->Text(), u'(' + GetMsgText(1038) + QStringLiteral(") "));
}

}  // namespace

namespace {

TEST_F(EditRulesTest, PlausibilityMessagesAreWarnings) {
  auto o = NewObject("ABDBSEP3");
  TVClass_Table* t = o->TABLES_TableNeeded(1);
  TVClass_Record* r = o->GENDATA_FindRecord(QStringLiteral("ABDBSEP3"));
  TStoredObjectQueryHooks& hooks = StoredObjectQueryHooks();
  const TStoredObjectQueryHooks saved = hooks;
  // Starts with a kind that neither call below is expected to pass, so a hook that was never run
  // would show up.
  TPlausiType seen = pt_RecordReadOnly;
  // The hook captures seen by reference and must not stay installed beyond this test. It reports
  // an invalid record but leaves IsWarning alone, so that flag has to come from the code calling
  // the hook.
  hooks.ValidatePlausibilities = [&](TVClass_VardokObject*, TVClass_Table*, TVClass_Record*, TTV_ValidInfo& info,
                                     TPlausiType type) {
    seen = type;
    info.IsValid = false;
    info.ErrorMessage = QStringLiteral("implausible");
  };
  TTV_ValidInfo info;
  o->Edit_ValidateRecordPlausibilities(t, r, info, pt_Message);
  EXPECT_EQ(seen, pt_Message);
  EXPECT_TRUE(info.IsWarning);
  // The record check ends with the error kind.
  const TTV_ValidInfo checked = ValidateField(o.get(), t, r, {"LONGNAME"});
  hooks = saved;
  EXPECT_EQ(seen, pt_Error);
  EXPECT_FALSE(checked.IsWarning);
  EXPECT_EQ(checked.ErrorMessage, QStringLiteral("implausible"));
}

}  // namespace
