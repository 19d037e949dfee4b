// The measurement import definition: its defaults, its stored form with both link tables,
// and the title of each kind of import.

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>
#include <tuple>

#include "data/objects/object_fixture.h"
#include "exchange/import/mes_import.h"
#include "exchange/import/vmes_import.h"
#include "exchange/import/vmes_import_mes_point_link.h"
#include "exchange/import/vmes_import_parameter_link.h"
#include "framework/persistent/string_list.h"
#include "model/objecttypes/dictionary_registration.h"
#include "model/tables/comparison_lists.h"
#include "model/tables/record.h"
#include "model/tables/table.h"

namespace {

// Exercises the measurement import definition through its setters, its stored file and the
// conversion from TVClass_MesImport, and compares what it then gives back. Every test here runs on
// this fixture, which prepares the object registry and then a dictionary registration over a
// temporary folder, and frees the registration afterwards. The storing test writes one definition
// to a file and loads it into a second. The last two tests fill a TVClass_MesImport and pass it to
// AssignDefinitions. Link tables are compared as lines of text built by LinkRows.
class VMesImportDefinition : public ::testing::Test {
 protected:
  void SetUp() override {
    object_test::InitRegistry();
    // A fatal failure leaves SetUp here, before the registration is created. Googletest then skips
    // the test body but still calls TearDown.
    ASSERT_TRUE(FDir.isValid());
    // The measuring points an import offers are an in-memory dictionary.
    CreateVardokDictionaryRegistration(FDir.path());
  }
  // The fixture's members are destroyed only after TearDown, so the folder still exists while the
  // registration is freed.
  void TearDown() override { FreeVardokDictionaryRegistration(); }
  // Googletest builds a new fixture for each test, so no test sees a folder another one has used.
  // QTemporaryDir removes the folder when it is destroyed.
  QTemporaryDir FDir;
};

// Gives one text per record, its first AColumns values joined by a bar. Empty values stay visible
// as adjoining bars: six columns with only the first three filled read "CL|CL|Chloride|||". An
// empty table gives an empty list.
QStringList LinkRows(const TVClass_Table* ATable, qint32 AColumns) {
  QStringList rows;
  for (qint32 r = 0; r < ATable->GetRecordCount(); ++r) {
    QStringList values;
    for (qint32 c = 0; c < AColumns; ++c) values << ATable->GetRecord(r)->GetValue(c);
    rows << values.join(u'|');
  }
  return rows;
}

}  // namespace

TEST_F(VMesImportDefinition, AFreshDefinitionHasTheDefaults) {
  auto def = TVClass_VMesImport::CreateRoot();
  EXPECT_TRUE(def->DataSource()->FirstLineHeader());
  EXPECT_TRUE(def->DataSource()->TableName().isEmpty());
  // Compared with the class's own default rather than a written pattern, so this line holds
  // whichever pattern the class chooses.
  EXPECT_EQ(def->DataSource()->DateFormat(), TVClass_VMesImportDataSource::DefaultDateFormat());
  EXPECT_EQ(def->ImportFormat(), gmipfo_sdm);
  EXPECT_TRUE(def->Options()->Records()->AddRecords());
  EXPECT_FALSE(def->Options()->Records()->UpdateRecords());
  EXPECT_EQ(def->SearchBy(), gmirsb_SmpDate);
  EXPECT_EQ(def->UpdateType(), gmirup_Replace);
  EXPECT_TRUE(def->DestinationMesPoint().isEmpty());
  EXPECT_EQ(def->MesPointLink()->GenDataField(), QStringLiteral("LONGNAME"));
  // The check stands inside the loop, so each of the four values must be in the set on its own.
  for (TVMesImportLoadConfig c : {gmilcfg_DataSource, gmilcfg_MesPointLinks, gmilcfg_ParameterLinks, gmilcfg_Options})
    EXPECT_TRUE(def->LoadConfigs.Contains(c));
  // The six flags are joined by "or" under one EXPECT_FALSE: a single flag that is on fails the
  // check, and the message doesn't say which.
  const TVClass_VMesImportOptionsValidation* v = def->Options()->Validation();
  EXPECT_FALSE(v->CutText() || v->IgnorePlausibilityErrors() || v->UseAutoDate() || v->UseAutoName() ||
               v->DetailProtocol() || v->CalcRecordChanges());
  // A new definition dates its automatic sample date now.
  EXPECT_GT(v->AutoDate(), 40000.0);
  EXPECT_EQ(def->ImportMode(), VMesImport_Undefined);
  // The expected name is fetched from the message texts by number, so the check doesn't depend on
  // their wording.
  EXPECT_EQ(def->GetUserClassName(), GetMsgText(3219));

  // The link tables have their fixed columns.
  EXPECT_EQ(def->MesPointLink()->LinkItems()->FindFieldIndex(QStringLiteral("$%MESPOINTLINKSOURCE")), 1);
  // Indexes count from 0: 5 is the last of the six parameter columns, as 1 is the last of the two
  // measuring point columns. The storing test checks both column counts after loading.
  EXPECT_EQ(def->ParameterLink()->LinkItems()->FindFieldIndex(QStringLiteral("$%PARAMETERLINKSOURCEUNIT")), 5);
}

// Settings are moved off the defaults checked in the test before, such as the header line from
// true to false and the search from date to ID. A property lost in the file would come back as its
// default and fail.
TEST_F(VMesImportDefinition, SavingAndLoadingKeepsEveryPropertyAndBothLinkTables) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  auto def = TVClass_VMesImport::CreateRoot();
  def->SetDestinationMesPoint(QStringLiteral("AB12CD0001"));
  TVClass_VMesImportDataSource* source = def->DataSource();
  source->SetTableName(QStringLiteral("lab.csv"));
  source->SetFirstLineHeader(false);
  source->SetDateFormat(QStringLiteral("YYYY-MM-DD"));
  def->SetImportFormat(gmipfo_ldm);
  source->OptionsLDM()->GroupFields()->AddString(QStringLiteral("WELL"));
  source->OptionsLDM()->SetParameterField(QStringLiteral("PARAM"));
  source->OptionsLDM()->SetValueField(QStringLiteral("VALUE"));
  TVClass_VMesImportOptionsValidation* v = def->Options()->Validation();
  v->SetCutText(true);
  v->SetIgnorePlausibilityErrors(true);
  v->SetUseAutoDate(true);
  v->SetAutoDate(45000.5);
  v->SetUseAutoName(true);
  v->SetAutoName(QStringLiteral("auto"));
  v->SetDetailProtocol(true);
  v->SetCalcRecordChanges(true);
  def->Options()->Records()->SetAddRecords(false);
  def->Options()->Records()->SetUpdateRecords(true);
  def->SetSearchBy(gmirsb_SmpID);
  def->SetUpdateType(gmirup_Ignore);
  def->MesPointLink()->SetLinkField(QStringLiteral("WELL"));
  def->MesPointLink()->SetGenDataField(QStringLiteral("SHORTNAME"));
  // In each text the part before the equals sign becomes the first column and the rest the second.
  // The quotes around 'Well 2' are dropped, as the rows compared after loading show.
  def->MesPointLink()->ImportLinks({QStringLiteral("AB12CD0001=Well 1"), QStringLiteral("AB12CD0002='Well 2'")}, true);
  def->ParameterLink()->SetDataObjectTypeDesc(QStringLiteral("GWCHEM"));
  // A number before the asterisk is split off as the factor: "NA=2,5*Sodium" gives NA in the first
  // two columns, Sodium in the third and "2,5" in the fifth, its comma kept. Without an asterisk,
  // as for CL, the factor column stays empty.
  def->ParameterLink()->ImportLinks({QStringLiteral("NA=2,5*Sodium"), QStringLiteral("CL=Chloride")});
  // The mode and the protocol line are set so that the last two checks mean something: left
  // untouched, they would hold even if both were stored.
  def->SetImportMode(VMesImportMesData_Samples);
  def->ImportProtocol << QStringLiteral("run-time only");

  const QString file = dir.filePath(QStringLiteral("import.cfg"));
  def->SaveVardokClassToFile(file);
  // The file is read as plain bytes, apart from the class's own loader, so the marker is proved to
  // be in the file itself. Its position is not checked.
  QFile raw(file);
  ASSERT_TRUE(raw.open(QIODevice::ReadOnly));
  EXPECT_TRUE(raw.readAll().contains("VARDOK-MESIMPORTCFG"));

  // Loading goes into a fresh definition, so a value that matches can't be left over from the one
  // that was saved.
  auto loaded = TVClass_VMesImport::CreateRoot();
  loaded->LoadVardokClassFromFile(file, true);
  EXPECT_EQ(loaded->DestinationMesPoint(), QStringLiteral("AB12CD0001"));
  EXPECT_EQ(loaded->DataSource()->TableName(), QStringLiteral("lab.csv"));
  EXPECT_FALSE(loaded->DataSource()->FirstLineHeader());
  EXPECT_EQ(loaded->DataSource()->DateFormat(), QStringLiteral("YYYY-MM-DD"));
  EXPECT_EQ(loaded->ImportFormat(), gmipfo_ldm);
  EXPECT_EQ(loaded->DataSource()->OptionsLDM()->GroupFields()->Strings(), QStringList{QStringLiteral("WELL")});
  EXPECT_EQ(loaded->DataSource()->OptionsLDM()->ParameterField(), QStringLiteral("PARAM"));
  EXPECT_EQ(loaded->DataSource()->OptionsLDM()->ValueField(), QStringLiteral("VALUE"));
  const TVClass_VMesImportOptionsValidation* lv = loaded->Options()->Validation();
  EXPECT_TRUE(lv->CutText() && lv->IgnorePlausibilityErrors() && lv->UseAutoDate() && lv->UseAutoName() &&
              lv->DetailProtocol() && lv->CalcRecordChanges());
  // The stored date, not the time of loading.
  EXPECT_DOUBLE_EQ(lv->AutoDate(), 45000.5);
  EXPECT_EQ(lv->AutoName(), QStringLiteral("auto"));
  EXPECT_FALSE(loaded->Options()->Records()->AddRecords());
  EXPECT_TRUE(loaded->Options()->Records()->UpdateRecords());
  EXPECT_EQ(loaded->SearchBy(), gmirsb_SmpID);
  EXPECT_EQ(loaded->UpdateType(), gmirup_Ignore);
  EXPECT_EQ(loaded->MesPointLink()->LinkField(), QStringLiteral("WELL"));
  EXPECT_EQ(loaded->MesPointLink()->GenDataField(), QStringLiteral("SHORTNAME"));
  EXPECT_EQ(LinkRows(loaded->MesPointLink()->LinkItems(), 2),
            (QStringList{QStringLiteral("AB12CD0001|Well 1"), QStringLiteral("AB12CD0002|Well 2")}));
  EXPECT_EQ(loaded->ParameterLink()->DataObjectTypeDesc(), QStringLiteral("GWCHEM"));
  // The first comparison shows that storing changed nothing. The second, against written rows,
  // also catches a link parsed wrongly before saving, which would look the same on both sides.
  EXPECT_EQ(LinkRows(loaded->ParameterLink()->LinkItems(), 6), LinkRows(def->ParameterLink()->LinkItems(), 6));
  EXPECT_EQ(LinkRows(loaded->ParameterLink()->LinkItems(), 6),
            (QStringList{QStringLiteral("NA|NA|Sodium||2,5|"), QStringLiteral("CL|CL|Chloride|||")}));
  // The link tables keep their own structure after loading.
  EXPECT_EQ(loaded->MesPointLink()->LinkItems()->FieldDefs()->Count(), 2);
  EXPECT_EQ(loaded->ParameterLink()->LinkItems()->FieldDefs()->Count(), 6);
  // Run-time members are not stored.
  EXPECT_EQ(loaded->ImportMode(), VMesImport_Undefined);
  EXPECT_TRUE(loaded->ImportProtocol.isEmpty());
}

TEST_F(VMesImportDefinition, TheTitleFollowsTheImportMode) {
  const std::pair<TVMesImportMode, quint16> cases[] = {
      {VMesImport_Undefined, 7125},           {VMesImportMesData_MesData, 7125},
      {VMesImportMesData_Samples, 6125},      {VMesImportGenData_NewObjects, 4143},
      {VMesImportGenData_UpdateObjects, 4034},
  };
  auto def = TVClass_VMesImport::CreateRoot();
  // One definition passes through the modes in turn, so the caption must follow the current mode
  // and not the first one set. The undefined mode shares its caption with
  // VMesImportMesData_MesData.
  for (const auto& [mode, caption] : cases) {
    def->SetImportMode(mode);
    EXPECT_EQ(def->MethodCaptionID(), caption) << int(mode);
  }
}

TEST_F(VMesImportDefinition, AnOlderDefinitionBecomesRecordOptions) {
  // The first four members are set on the older definition, the last four are expected after the
  // conversion.
  struct Case {
    bool DoUpdate;
    bool Ignore;
    bool SearchDateTime;
    IV_upMode Handling;
    bool AddRecords;
    bool UpdateRecords;
    TVMesImportRecordSearchBy SearchBy;
    TVMesImportRecordUpdateType UpdateType;
  };
  // In these rows UpdateRecords equals DoUpdate, and AddRecords is off only where DoUpdate and
  // Ignore are both on. SearchDateTime alone picks date or name. The update type goes with the
  // handling: both IV_upExistIgnore and IV_upNewIgnore give gmirup_Ignore.
  const Case cases[] = {
      {false, true, true, IV_upExistChange, true, false, gmirsb_SmpDate, gmirup_Replace},
      {false, false, false, IV_upExistComplete, true, false, gmirsb_SmpName, gmirup_Extend},
      {true, true, true, IV_upExistIgnore, false, true, gmirsb_SmpDate, gmirup_Ignore},
      {true, false, true, IV_upNewIgnore, true, true, gmirsb_SmpDate, gmirup_Ignore},
      {true, false, false, IV_upImportParams, true, true, gmirsb_SmpName, gmirup_Replace},
  };
  // Both definitions are made anew for each row, so no option set by one row reaches the next. The
  // handling differs in every row and therefore names the failing one.
  for (const Case& c : cases) {
    auto older = TVClass_MesImport::CreateRoot();
    older->MesImportOptions()->SetDoUpdate(c.DoUpdate);
    older->MesImportOptions()->SetRecordHandlingIgnore(c.Ignore);
    older->MesImportOptions()->SetSearchDateTime(c.SearchDateTime);
    older->MesImportOptions()->SetRecordHandlingType(c.Handling);
    auto def = TVClass_VMesImport::CreateRoot();
    def->AssignDefinitions(*older);
    const TVClass_VMesImportOptionsRecords* r = def->Options()->Records();
    EXPECT_EQ(r->AddRecords(), c.AddRecords) << int(c.Handling);
    EXPECT_EQ(r->UpdateRecords(), c.UpdateRecords) << int(c.Handling);
    EXPECT_EQ(r->SearchBy(), c.SearchBy) << int(c.Handling);
    EXPECT_EQ(r->UpdateType(), c.UpdateType) << int(c.Handling);
  }
}

TEST_F(VMesImportDefinition, AnOlderDefinitionFromItsClassXMLFileBringsItsLinks) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  auto older = TVClass_MesImport::CreateRoot();
  for (const auto& [source, dest, factor] : {std::tuple{"Sodium", "NA", 0.001}, {"Chloride", "CL", 1.0}}) {
    auto* p = older->MesImportParams()->AddClassToCollection<TVClass_MesImportParam>();
    p->SetSourceField(QString::fromUtf8(source));
    p->SetDestField(QString::fromUtf8(dest));
    // The factor 1 is not set, so Chloride keeps the default of its class. The expected "1" in its
    // row shows that this default survives the file and the conversion.
    if (factor != 1.0) p->SetFactor(factor);
    p->SetCommand(QStringLiteral("unused"));
  }
  older->MesImportInvids()->SetSourceField(QStringLiteral("STATION"));
  for (const auto& [invid, text] : {std::pair{"AB12CD0001", "North"}, {"AB12CD0002", "South"}}) {
    auto* i = older->MesImportInvids()->MesImportInvidList()->AddClassToCollection<TVClass_MesImportInvid>();
    i->SetInvId(QString::fromUtf8(invid));
    i->SetValue(QString::fromUtf8(text));
  }
  const QString file = dir.filePath(QStringLiteral("import.xml"));
  older->SaveToClassXMLFile(file);
  // The conversion takes the definition read back from the file, so the links must pass through
  // the XML before they are compared.
  auto read = TVClass_MesImport::CreateRoot();
  read->LoadFromClassXMLFile(file);

  auto def = TVClass_VMesImport::CreateRoot();
  def->AssignDefinitions(*read);
  // The destination field fills the first two columns and the source field the third. The factor
  // stands in the fifth as text, here with a point.
  EXPECT_EQ(LinkRows(def->ParameterLink()->LinkItems(), 5),
            (QStringList{QStringLiteral("NA|NA|Sodium||0.001"), QStringLiteral("CL|CL|Chloride||1")}));
  EXPECT_EQ(LinkRows(def->MesPointLink()->LinkItems(), 2),
            (QStringList{QStringLiteral("AB12CD0001|North"), QStringLiteral("AB12CD0002|South")}));
  EXPECT_EQ(def->MesPointLink()->LinkField(), QStringLiteral("STATION"));
  // The stored text is "South": the lookup ignores case.
  EXPECT_EQ(def->MesPointLink()->GetINVID(QStringLiteral("south")), QStringLiteral("AB12CD0002"));

  // A second conversion appends the links again.
  def->AssignDefinitions(*read);
  // Rows with the same key are not merged: two from the first conversion and two from the second
  // make 4.
  EXPECT_EQ(def->ParameterLink()->LinkItems()->GetRecordCount(), 4);
  EXPECT_EQ(def->MesPointLink()->LinkItems()->GetRecordCount(), 4);
}
