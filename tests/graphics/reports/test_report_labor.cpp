// The laboratory report: its line definitions and their names, the result fields it
// appends to a data table, the data types and programme it works on, collecting the
// records of several objects, and the defaults and comparison-list limits prepared
// for every parameter line.
#include <gtest/gtest.h>

#include <QTemporaryDir>

#include "../../model/measurements/measurement_fixture.h"
#include "framework/config/vardok_config.h"
#include "core/messages.h"
#include "data/objects/vardok_object.h"
#include "drawing/graphic_interfaces.h"
#include "graphics/elements/text_params.h"
#include "drawing/line.h"
#include "drawing/sign_outline.h"
#include "graphics/reports/mes_value_extensions.h"
#include "graphics/reports/report.h"
#include "graphics/reports/report_grid.h"
#include "graphics/reports/report_labor.h"
#include "graphics/reports/report_labor_lines.h"
#include "model/dictionaries/unit_system.h"
#include "framework/persistent/node_tree.h"
#include "model/measurements/measurement_data_type.h"
#include "model/measurements/measurement_parameter_groups.h"
#include "model/tables/comparison_lists.h"
#include "model/tables/field_def.h"
#include "model/tables/field_defs.h"
#include "model/tables/record.h"
#include "model/tables/table.h"
#include "model/tables/table_structure.h"
#include "support/message_suite.h"
#include "support/reloaded.h"

// Stands outside the unnamed namespace because GoogleTest looks it up through the namespace of its
// argument, and QString belongs to the global one. It makes failed comparisons print the text in
// quotes, so that an empty text or a trailing blank can be seen.
void PrintTo(const QString& AText, std::ostream* AStream) { *AStream << '"' << AText.toStdString() << '"'; }

// An element that names parameters and the fields of measurement programmes.
class TLaborTestElement : public TV_Vardok, public IVardokGraphicElementar {
  VARDOK_CLASS(TLaborTestElement, TV_Vardok)

 public:
  // The prefix tells an answer of the element from the bare parameter name: "HYD:CA" comes back as
  // "Long HYD:CA".
  QString INFO_GetGraphicParamName(const QString& AGraphicParam) const override {
    return QStringLiteral("Long ") + AGraphicParam;
  }
  // Like the other members that answer with nothing or false, this one is here to complete the
  // interface; the tests below build their expectations on the parameter names and the field
  // names.
  TV_VardokClass GetPositionFrameClass() const override { return nullptr; }
  void INFO_AppendMacroParameters(TLTO_CalculatedLocTypeVars*) const override {}
  // Clears the list first, so a data type other than HYD leaves it empty instead of keeping older
  // names. HYD without a programme gives CA, MG and CL; with a programme name, whatever it is, MG
  // drops out. The programme tests count their lines by this difference.
  void DATA_GetDataTypeFieldNames(const QString& ADescriptor, const QString& AProgram, QStringList& AStrings,
                                  bool) const override {
    AStrings.clear();
    if (ADescriptor == u"HYD") AStrings = AProgram.isEmpty() ? QStringList{"CA", "MG", "CL"} : QStringList{"CA", "CL"};
  }
  TV_Vardok* GetLayoutListPictureByName(const QString&) const override { return nullptr; }
  bool PORTAL_GetGraphicPageInfo(TPageInformation&) const override { return false; }
};
VARDOK_IMPLEMENT_CLASS(TLaborTestElement, TV_Vardok, 0)

namespace {

// Decodes UTF-8, which the "µg/l" in the preparation fixture needs; a Latin-1 conversion would
// turn the sign into two characters and the unit would no longer match.
QString Q(const char* A) { return QString::fromUtf8(A); }

// Takes its set-up from MessageSuite. The expected names are English message texts, such as "Page
// break" or "Measurement value".
class LaborReport : public MessageSuite {};

TEST_F(LaborReport, LinesAreNamedByPositionAndKind) {
  auto lines = TVClass_ReportLaborLines::CreateRoot();
  TVClass_ReportLaborLine* fresh = lines->AddLine(rplb_MesParam);
  // A new line is a parameter line without parameter.
  EXPECT_EQ(TVClass_ReportLaborLine::CreateRoot()->LineType(), rplb_MesParam);
  // Positions are shown from one. Without a parameter name the number, the colon and the blank
  // remain.
  EXPECT_EQ(fresh->GetUserClassName(), Q("1: "));

  fresh->LineParam()->SetParameterName(Q("HYD:CA"));
  TVClass_ReportLaborLine* text = lines->AddLine(rplb_Text);
  // The carriage return counts as one character: 25 letters and blanks before it, the break
  // itself, then "for " make 30. The cut therefore falls after a blank, which is why the expected
  // name has one before the dots.
  text->LineText()->TextParams()->SetText(Q("Results of the laboratory\rfor every sample"));
  TVClass_ReportLaborLine* page = lines->AddLine(rplb_NewPage);
  TVClass_ReportLaborLine* all = lines->AddLine(rplb_MesProg);
  all->LineMesProg()->SetDatType(Q("HYD"));
  TVClass_ReportLaborLine* named = lines->AddLine(rplb_MesProg);
  named->LineMesProg()->SetDatType(Q("HYD"));
  named->LineMesProg()->SetMesProgName(Q("Cations"));
  // Stays without a data type, so it shows the name of its kind. With the type HYD but no
  // programme name, the line above it reads "All parameters" instead.
  TVClass_ReportLaborLine* none = lines->AddLine(rplb_MesProg);
  TVClass_ReportLaborLine* captions = lines->AddLine(rplb_DynamicCaptions);
  TVClass_ReportLaborLine* withName = lines->AddLine(rplb_NewPage);
  // A name given to the line replaces the name of its kind but not the number: "8: Second page"
  // against "3: Page break".
  withName->SetLineName(Q("Second page"));
  const struct {
    TVClass_ReportLaborLine* Line;
    const char* Name;
  } cases[] = {
      {fresh, "1: HYD:CA"},
      // 42 characters with a line break: the first 30, the break as a blank.
      {text, "2: Results of the laboratory for ..."},
      {page, "3: Page break"},
      {all, "4: HYD:All parameters"},
      {named, "5: HYD:Cations"},
      {none, "6: Measurement program"},
      {captions, "7: Dynamic captions"},
      {withName, "8: Second page"},
  };
  // Names are read after all changes are made. The first line answered "1: " before and now gives
  // "1: HYD:CA", so a name follows the present contents and is not fixed when the line is added.
  for (const auto& c : cases) EXPECT_EQ(c.Line->GetUserClassName(), Q(c.Name));
  // The text shortens itself in the same way; the line merely puts its number in front.
  EXPECT_EQ(text->LineText()->GetUserClassName(), Q("Results of the laboratory for ..."));
  EXPECT_EQ(lines->GetUserClassName(), Q("Row definition"));
}

TEST_F(LaborReport, EveryLineKeepsAllChildrenAndLoadsBack) {
  auto lines = TVClass_ReportLaborLines::CreateRoot();
  // One kind is enough for this test: a line of captions has to offer the parameter, text and
  // programme children as well, since code may reach for them whatever the kind is.
  TVClass_ReportLaborLine* captions = lines->AddLine(rplb_DynamicCaptions);
  captions->SetRemoveHeaders(true);
  captions->SetRepeatDynamicCaptions(true);
  captions->DynamicCaptions()->AddCaption(Q("Parameter"));
  // A caption without text is still an entry and has to be counted after loading.
  captions->DynamicCaptions()->AddCaption(QString());
  for (TV_Vardok* child : std::initializer_list<TV_Vardok*>{captions->LineParam(), captions->LineText(),
                                                             captions->LineMesProg(), captions->DynamicCaptions()})
    EXPECT_NE(child, nullptr);
  // A new text has no outline around its background; programmes round to two digits.
  EXPECT_EQ(captions->LineText()->BackGround()->GetOutLine()->Style(), 0);
  // Two digits are preset, but rounding is off until it is switched on separately.
  EXPECT_EQ(captions->LineMesProg()->SignifikantAnzahl(), 2);
  EXPECT_FALSE(captions->LineMesProg()->UseSignifikant());

  // A stored outline style stays as it was stored.
  captions->LineText()->BackGround()->GetOutLine()->SetStyle(3);
  // Style 3 and four digits differ from the presets 0 and 2, so a value lost on the way, or
  // overwritten by a preset while loading, shows up in the comparisons below.
  captions->LineMesProg()->SetSignifikantAnzahl(4);
  auto back = Reloaded(*lines);
  ASSERT_EQ(back->Count(), 1);
  const TVClass_ReportLaborLine* line = back->Line(0);
  EXPECT_EQ(line->LineType(), rplb_DynamicCaptions);
  EXPECT_TRUE(line->RemoveHeaders());
  EXPECT_TRUE(line->RepeatDynamicCaptions());
  ASSERT_EQ(line->DynamicCaptions()->Count(), 2);
  EXPECT_EQ(line->DynamicCaptions()->Caption(0)->TextParams()->Text(), Q("Parameter"));
  EXPECT_EQ(line->DynamicCaptions()->Caption(1)->TextParams()->Text(), QString());
  EXPECT_EQ(line->LineText()->BackGround()->GetOutLine()->Style(), 3);
  EXPECT_EQ(line->LineMesProg()->SignifikantAnzahl(), 4);
}

TEST_F(LaborReport, AParameterNamesItsDataTypeAndAsksTheElementForItsName) {
  const struct {
    const char* Name;
    // placeholder
    const char* DatType;
  } cases[] = {{"HYD:CA", "HYD"}, {"CA", ""}, {"", ""}, {"HYD:X:Y", "HYD"}};
  // The data type is the text before the first colon. "HYD:X:Y" gives HYD, while "CA" has no colon
  // and gives an empty type, not CA.
  auto param = TVClass_ReportLaborLineParam::CreateRoot();
  for (const auto& c : cases) {
    param->SetParameterName(Q(c.Name));
    EXPECT_EQ(param->GetDatType(), Q(c.DatType)) << c.Name;
  }
  param->SetParameterName(Q("HYD:CA"));
  // Created without an owner, the parameter has no element to ask and returns its name as it
  // stands.
  EXPECT_EQ(param->GetUIMesParamName(), Q("HYD:CA"));
  auto element = TLaborTestElement::CreateRoot();
  // Created inside the element, the parameter gets its name from there. The element is declared
  // first, so it is destroyed after the parameter.
  auto inside = TVClass_ReportLaborLineParam::CreateRuntime(element.get());
  inside->SetParameterName(Q("HYD:CA"));
  EXPECT_EQ(inside->GetUIMesParamName(), Q("Long HYD:CA"));
}

// ---- Definition and result fields ----------------------------------------------------------------

TEST_F(LaborReport, TheResultFieldsFollowTheDataFieldsInAFixedOrder) {
  auto report = TVClass_Report::CreateRoot();
  report->SetReportType(grfrp_calculated);
  report->SetCalcReportType(grfcrp_Labor);
  // The macro names a comparison list as group, "#" and list. The reports's columns are searched
  // for such macros, so this text decides which reference, and later which result field, comes
  // into being.
  report->ReportCols()->Column(0)->GetTextParams()->SetText(Q("$%LCVALUE:Limits#Z0$"));
  TVClass_ReportLabor* labor = report->ReportLabor();
  ASSERT_NE(labor, nullptr);
  EXPECT_EQ(labor->MultiAnalysesCount(), 1);
  EXPECT_FALSE(labor->ShowMultiAnalyses());
  EXPECT_EQ(labor->GetUserClassName(), Q("Laboratory control report"));

  // The description has to exist and hold the group "Limits" with the list "Z0" before the
  // references are prepared, because preparing them looks the lists up there. Only HYD gets the
  // list here, hence a single reference.
  CreateVardokMeasurementDescription();
  VardokMeasurementDescription->AssignClass(MakeTestDescription().get());
  auto* group = VardokMeasurementDescription->DATATYPE_ROOT_FindDataType(Q("HYD"))
                    ->CompareLists()
                    ->AddClassToCollection<TVClass_CompListGroup>();
  group->SetGroupName(Q("Limits"));
  group->CompLists()->AddClassToCollection<TVClass_CompList>()->SetListName(Q("Z0"));
  labor->PrepareListCompareReferences();
  ASSERT_EQ(labor->ListCompareReferences().Count(), 1);

  // The first value has its place in the fixed block, so a count of 3 adds just the fields
  // numbered 2 and 3, and counts of 0 and 1 add none. Several analyses are in use when they are
  // both shown and more than one: 3 without the switch is not enough, nor is the switch with 0.
  const struct {
    quint16 Count;
    bool Show;
    bool LCValues;
    QStringList Tail;
    bool UseMulti;
  } cases[] = {
      {1, false, false, {}, false},
      {0, true, false, {}, false},
      {3, false, false, {"%MESPARAMVALUE2", "%MESPARAMVALUE3"}, false},
      {2, true, true, {"%LCVALUE:Limits#Z0", "%MESPARAMVALUE2"}, true},
  };
  for (const auto& c : cases) {
    labor->SetMultiAnalysesCount(c.Count);
    labor->SetShowMultiAnalyses(c.Show);
    // A new table for every case, as the fields are appended to what is there. The report is
    // reused, so the start positions it keeps have to be set anew by each call.
    auto table = TVClass_Table::CreateRoot();
    table->FieldDefs()->AddField(Q("OBJNAME"), Q("C"), 40, 0);
    table->FieldDefs()->AddField(Q("HYD:CA"), Q("N"), 10, 2);
    labor->AddLaborParams(*table->FieldDefs(), c.LCValues);
    const TVClass_FieldDefs* f = table->FieldDefs();
    // Two data fields, 61 fixed result fields, then the tail: the last case gives 2 + 61 + 2 = 65.
    // Position 63 is thus the first one behind the fixed block.
    ASSERT_EQ(f->Count(), 2 + 61 + qint32(c.Tail.size())) << c.Count;
    // The comparison field is left out when it is not asked for, although the reference is
    // prepared; -1 then marks that there is none.
    EXPECT_EQ(labor->LCValuesStartFld, c.LCValues ? 63 : -1);
    // Further analyses start behind the comparison fields, at 64 with one of them. The position is
    // set even when no such field follows; with a count of 1 it equals the number of fields.
    EXPECT_EQ(labor->MultiAnalysesStartFld, 63 + (c.LCValues ? 1 : 0));
    QStringList tail;
    for (qint32 i = 63; i < f->Count(); ++i) tail << f->FieldDef(i)->Field_Name();
    EXPECT_EQ(tail, c.Tail) << c.Count;
    EXPECT_EQ(labor->UseMultiAnalyses(), c.UseMulti) << c.Count;
    EXPECT_EQ(report->IsLaborReportMultiAnalyses(), c.UseMulti) << c.Count;
  }
  // This table has no data fields, so a position in it is the offset within the result fields. The
  // count of 2 from the last case still applies: 61 fixed fields, one comparison field and one
  // further value make 63.
  auto table = TVClass_Table::CreateRoot();
  labor->AddLaborParams(*table->FieldDefs(), true);
  const TVClass_FieldDefs* f = table->FieldDefs();
  // Samples from the fixed block and both fields behind it. The order matters because prepared
  // contents are addressed by offset, as the preparation tests do with 54 or 58; a field inserted
  // in between would shift all later ones. A comparison field has its macro name as long name too.
  const struct {
    qint32 Pos;
    const char* Name;
    const char* Type;
    quint8 Len;
    const char* Long;
  } fields[] = {
      {0, "%MESPARAMLONG", "C", 254, "Parameter name (long)"},
      {2, "%MESPARAMVALUE", "C", 254, "Measurement value"},
      {10, "%MESPARAMMETHODDIN", "C", 254, "Method DIN-Norm"},
      {13, "%MESPARAMMETHODCOMMENT", "C", 254, "Method Comment"},
      {21, "%MESPARAMLABDATE", "D", 10, "Date"},
      {46, "%MESPARAMMATURITY", "D", 10, "due"},
      {47, "%MESPARAMCREATEDATE", "D", 10, "created on"},
      {49, "%MESPARAMMODIFYDATE", "D", 10, "completed on"},
      {54, "%MESPARAMQUALITYFLAG", "C", 254, "Quality flag"},
      {58, "%MESPARAMAGS", "C", 254, "Parameter name (AGS)"},
      {59, "%MESPARAMSYSPROPEXP", "C", 254, "Additional properties EXP"},
      {60, "%MESPARAMSYSPROPCAS", "C", 254, "Additional properties CAS"},
      {61, "%LCVALUE:Limits#Z0", "C", 254, "%LCVALUE:Limits#Z0"},
      {62, "%MESPARAMVALUE2", "C", 254, "Measurement value 2"},
  };
  ASSERT_EQ(f->Count(), 63);
  for (const auto& c : fields) {
    const TVClass_FieldDef* d = f->FieldDef(c.Pos);
    EXPECT_EQ(d->Field_Name(), Q(c.Name)) << c.Pos;
    EXPECT_EQ(d->Field_Type(), Q(c.Type)) << c.Pos;
    EXPECT_EQ(d->Field_Len(), c.Len) << c.Pos;
    EXPECT_EQ(d->Field_Long(), Q(c.Long)) << c.Pos;
  }

  // The settings load back with the report.
  auto back = Reloaded(*report);
  // Both values were left by the last case: two analyses, and shown. Together they make the loaded
  // report one of several analyses again.
  EXPECT_EQ(back->ReportLabor()->MultiAnalysesCount(), 2);
  EXPECT_TRUE(back->IsLaborReportMultiAnalyses());
  // The description is global and does not go with the local objects, so the test that created it
  // frees it.
  FreeVardokMeasurementDescription();
}

TEST_F(LaborReport, TheResultFieldsAreOfferedBelowTheirOwnNode) {
  auto labor = TVClass_ReportLabor::CreateRoot();
  labor->SetMultiAnalysesCount(2);
  auto tree = TVClass_VardokTree::CreateRoot();
  labor->AddLaborParameters(tree.get());
  ASSERT_EQ(tree->Items()->NodeCount(), 1);
  const TVClass_VardokTreeNode* node = tree->Items()->Node(0);
  EXPECT_EQ(node->Text(), Q("Laboratory control report   [CALCPARS]"));
  // The 61 fixed fields and one for the second analysis. This definition has no prepared
  // references, so no comparison field is among them.
  EXPECT_EQ(node->Items()->NodeCount(), 62);
}

TEST_F(LaborReport, TheLinesNameTheDataTypesAndTheFirstProgramme) {
  auto report = TVClass_Report::CreateRoot();
  report->SetReportType(grfrp_calculated);
  report->SetCalcReportType(grfcrp_Labor);
  TVClass_ReportLaborLines* lines = report->ReportLabor()->LaborLines();
  lines->AddLine(rplb_MesParam)->LineParam()->SetParameterName(Q("HYD:CA"));
  // Without a colon no data type can be read, so this line adds nothing to the list checked below.
  lines->AddLine(rplb_MesParam)->LineParam()->SetParameterName(Q("NOCOLON"));
  lines->AddLine(rplb_Text)->LineText()->TextParams()->SetText(Q("Levels $GWL:LEVEL$ and $HYD:CL$"));
  lines->AddLine(rplb_NewPage);
  // XYZ does not turn up among the used types: macros in text lines are searched, those in dynamic
  // captions are not.
  lines->AddLine(rplb_DynamicCaptions)->DynamicCaptions()->AddCaption(Q("$XYZ:A$"));
  // Marker texts show that a report without a programme line returns false and leaves both
  // arguments alone.
  QString type = Q("unchanged");
  QString program = Q("unchanged");
  bool select = false;
  EXPECT_FALSE(report->GetMesProgram(type, program, select));
  EXPECT_EQ(type + program, Q("unchangedunchanged"));
  EXPECT_FALSE(report->SetMesProgram(Q("HYD"), Q("Cations")));

  // Has a data type but no programme name, which is enough to be taken as the programme of the
  // report.
  TVClass_ReportLaborLineMesProg* first = lines->AddLine(rplb_MesProg)->LineMesProg();
  first->SetDatType(Q("HYS"));
  TVClass_ReportLaborLineMesProg* second = lines->AddLine(rplb_MesProg)->LineMesProg();
  second->SetDatType(Q("HYT"));
  second->SetMesProgName(Q("Steps"));
  QStringList types;
  report->GetUsedDatTypes(types);
  // Types stand in the order of their first use and once each: HYD comes from the parameter line,
  // and its second mention in the text adds nothing.
  EXPECT_EQ(types, (QStringList{"HYD", "GWL", "HYS", "HYT"}));

  EXPECT_TRUE(report->GetMesProgram(type, program, select));
  // The first programme line answers, with its empty name: "HYS/", not "HYT/Steps".
  EXPECT_EQ(type + u'/' + program, Q("HYS/"));
  EXPECT_TRUE(select);
  // Writes to that same first line, data type and name both. The second programme line keeps its
  // own, as the last check shows.
  EXPECT_TRUE(report->SetMesProgram(Q("HYD"), Q("Cations")));
  EXPECT_EQ(first->DatType() + u'/' + first->MesProgName(), Q("HYD/Cations"));
  EXPECT_EQ(second->DatType() + u'/' + second->MesProgName(), Q("HYT/Steps"));
}

TEST_F(LaborReport, TheRecordsOfSeveralObjectsAreCollectedWithTheirObject) {
  // Puts each value into the first field of a record of its own; the other fields stay unset.
  auto table = [](std::initializer_list<const char*> AFields, std::initializer_list<const char*> AValues) {
    auto t = TVClass_Table::CreateRoot();
    for (const char* f : AFields) t->FieldDefs()->AddField(Q(f), Q("C"), 20, 0);
    for (const char* v : AValues) t->AppendRecord()->SetValue(0, Q(v));
    return t;
  };
  auto labor = TVClass_ReportLabor::CreateRoot();
  // Only the addresses of these two matter. They stand for the objects and come back as the tag of
  // each collected record.
  int first = 1;
  int second = 2;
  // The table passed in is a temporary and gone after the statement, while the records are read
  // further down. The collected data therefore cannot lean on the source table.
  labor->AppendToObjectData(table({"OBJNAME", "HYD:CA"}, {"Well 1", "Well 1b"}).get(), &first);
  // Field names compare ignoring case.
  labor->AppendToObjectData(table({"objname", "hyd:ca"}, {"Well 2"}).get(), &second);
  // One field instead of two: the structure does not fit the collected table, so its record is
  // left out and the count stays at three.
  labor->AppendToObjectData(table({"OBJNAME"}, {"Other"}).get(), &second);
  const TVClass_Table* data = labor->ObjectData();
  ASSERT_NE(data, nullptr);
  // The first table determines the fields; the other spelling in the second does not change their
  // names.
  EXPECT_EQ(data->FieldDefs()->FieldDef(1)->Field_Name(), Q("HYD:CA"));
  ASSERT_EQ(data->GetRecordCount(), 3);
  const struct {
    const char* Value;
    void* Tag;
  } rows[] = {{"Well 1", &first}, {"Well 1b", &first}, {"Well 2", &second}};
  for (qint32 i = 0; i < 3; ++i) {
    EXPECT_EQ(data->GetRecord(i)->GetValue(0), Q(rows[i].Value));
    EXPECT_EQ(data->GetRecord(i)->VardokTag, rows[i].Tag);
  }
  // Ends the collecting and drops the table, so the pointer taken above must not be used from here
  // on.
  labor->DoneObjectData();
  EXPECT_EQ(labor->ObjectData(), nullptr);
}

// ---- Preparing the parameter lines -----------------------------------------------------------------

class LaborPreparation : public LaborReport {
 protected:
  // Two descriptions are built from the same test data: the global one stands for the system,
  // Project for the database. They differ in the values set here, so each expected text reveals
  // its source. The configuration comes first because the folder is set on it.
  void SetUp() override {
    LaborReport::SetUp();
    ASSERT_TRUE(FDir.isValid());
    CreateVardokConfig(FDir.path());
    VardokConfig->ConfigSystem()->SetSyslibFolder(FDir.path() + u'/');
    CreateVardokMesValueExtensions();
    auto* method = VardokMesValueExtensions()->Methods()->AddClassToCollection<TVClass_MesValueMethod>();
    // The number by which a field refers to this method; Project's CA holds it as the text "12".
    method->SetIdent(12);
    method->SetName(Q("Titration"));
    // The unit system is global. The present one is put aside and a default one used, so that
    // conversions do not depend on what ran before; TearDown puts it back.
    FSavedUnits = std::move(VardokUnitSystem);
    VardokUnitSystem = TVClass_VUnitSystem::CreateRoot();
    FillDefaultUnitSystem(*VardokUnitSystem);

    // The system knows the defaults of CA and CL; the database gives its own for CA.
    CreateVardokMeasurementDescription();
    VardokMeasurementDescription->AssignClass(MakeTestDescription().get());
    TVClass_MeasurementDataType* hyd = VardokMeasurementDescription->DATATYPE_ROOT_FindDataType(Q("HYD"));
    // Properties are key=value pairs separated by carriage returns. The laboratory and the date
    // are found under exactly these keys, DEFAULTLABORATY and DFEAULTLABDATE; the value under
    // DEFAULTLABORATORY must not appear in the contents.
    hyd->MESPARAM_DATTYPE_FindFieldDef(Q("CA"))
        ->SetField_Prp(Q("DEFAULTMETHOD=System method\rDEFAULTCOMMENT=System comment\rDEFAULTLABORATY=Lab S\r"
                         "DEFAULTLABORATORY=not this spelling\rDFEAULTLABDATE=01.02.2020\rMESPARAMQUALITYFLAG=2\r"
                         "MESPARAMLONGENG=Calcium (system)\rEXP=1\rCAS=7440-70-2"));
    // CL gets a comment and nothing else, and MG no properties at all, which gives the tests a
    // short and an empty parameter.
    hyd->MESPARAM_DATTYPE_FindFieldDef(Q("CL"))->SetField_Prp(Q("DEFAULTCOMMENT=Chloride comment"));
    // Both data types get a list with the same group and list name, so one macro has to find two
    // lists. The limit of CL is given in g/l to force a conversion.
    AddLimits(*hyd, {{"CA", 5, "mg/l"}, {"CL", 250, "g/l"}});
    AddLimits(*VardokMeasurementDescription->DATATYPE_ROOT_FindDataType(Q("GWL")), {{"LEVEL", 1, "m"}});

    Project = MakeTestDescription();
    TVClass_FieldDef* ca = Project->DATATYPE_ROOT_FindDataType(Q("HYD"))->MESPARAM_DATTYPE_FindFieldDef(Q("CA"));
    ca->SetField_Met(Q("12"));
    ca->SetField_Dtl(Q("0.5"));
    ca->SetField_Unit(Q("µg/l"));
    // This method text yields to the one named by number 12 and comes into play when the number
    // names nothing.
    ca->SetField_Prp(Q("DEFAULTMETHOD=Project method\rDEFAULTCOMMENT=Project comment\rMESPARAMAGS=CA_AGS"));

    Report = TVClass_Report::CreateRoot();
    Report->SetReportType(grfrp_calculated);
    Report->SetCalcReportType(grfcrp_Labor);
    TVClass_ReportCols* cols = Report->ReportCols();
    cols->Column(0)->GetTextParams()->SetText(Q("$%MESPARAMVALUE$ $%LCVALUE:Limits#Z0$"));
    // The first macro repeats the one of column 0 in other letters, the second names an unknown
    // list, and the third has no name at all. None of them may add a reference name.
    cols->AddColumn()->GetTextParams()->SetText(Q("$%lcvalue:LIMITS#Z0$ $%LCVALUE:Limits#Z9$ $%LCVALUE:$"));
    Labor = Report->ReportLabor();
  }
  // The report goes first, since its references hold pointers to comparison lists of the global
  // description, which is freed next. The temporary folder is a member and is removed after this,
  // when the configuration is already freed.
  void TearDown() override {
    Report.reset();
    FreeVardokMeasurementDescription();
    VardokUnitSystem = std::move(FSavedUnits);
    FreeVardokMesValueExtensions();
    FreeVardokConfig();
    LaborReport::TearDown();
  }

  // A group "Limits" with the list "Z0" of these limits.
  struct TLimit {
    const char* Name;
    double Value;
    // The unit Value is given in. It may differ from the unit of the field, in which the limit is
    // finally written.
    const char* Unit;
  };
  // Every call adds a new group, so a second call for the same data type would give it two groups
  // named "Limits".
  static void AddLimits(TVClass_MeasurementDataType& ADataType, std::initializer_list<TLimit> ALimits) {
    auto* group = ADataType.CompareLists()->AddClassToCollection<TVClass_CompListGroup>();
    group->SetGroupName(Q("Limits"));
    auto* list = group->CompLists()->AddClassToCollection<TVClass_CompList>();
    list->SetListName(Q("Z0"));
    for (const TLimit& l : ALimits) {
      auto* f = list->CompListFields()->AddClassToCollection<TVClass_CompListField>();
      f->SetFieldName(Q(l.Name));
      f->SetValue(l.Value);
      f->SetFieldUnitSymbol(Q(l.Unit));
    }
  }

  // The prepared contents of one parameter line as "position=text", positions relative
  // to the result fields (which start at 10 here).
  QStringList Contents(qint32 AIndex) const {
    // Keeps the order in which the contents were prepared, so the comparisons check that order
    // too: 61 stands before 54 for CA. The subtraction fits only contents prepared with a start of
    // 10.
    QStringList r;
    const TLaborParameter* p = Labor->LaborParameters().Parameter(AIndex);
    for (qint32 i = 0; i < p->Count(); ++i)
      r << QString::number(p->Content(i)->FldIndex - 10) + u'=' + p->Content(i)->CellContent;
    return r;
  }

  QTemporaryDir FDir;
  std::unique_ptr<TVClass_VUnitSystem> FSavedUnits;
  std::unique_ptr<TVClass_MeasurementDescription> Project;
  std::unique_ptr<TVClass_Report> Report;
  // Owned by Report and valid until TearDown resets that.
  TVClass_ReportLabor* Labor = nullptr;
};

TEST_F(LaborPreparation, TheColumnsListCompareMacrosFindTheListsOfEveryDataType) {
  Labor->PrepareListCompareReferences();
  // One name for both spellings, found in both data types that have it; Z9 exists nowhere.
  ASSERT_EQ(Labor->ListCompareReferences().Count(), 2);
  const struct {
    const char* DatType;
  } refs[] = {{"HYD"}, {"GWL"}};
  for (qint32 i = 0; i < 2; ++i) {
    const TLaborListCompareReference* r = Labor->ListCompareReferences().Reference(i);
    // The spelling of the first column is kept, not the "%lcvalue:LIMITS#Z0" of the second.
    EXPECT_EQ(r->FieldName, Q("%LCVALUE:Limits#Z0"));
    EXPECT_EQ(r->DatType, Q(refs[i].DatType));
    ASSERT_NE(r->CompList, nullptr);
    EXPECT_EQ(r->CompList->ListName(), Q("Z0"));
  }
  // Outside a report the references are only cleared.
  auto alone = TVClass_ReportLabor::CreateRoot();
  alone->PrepareListCompareReferences();
  EXPECT_EQ(alone->ListCompareReferences().Count(), 0);
}

TEST_F(LaborPreparation, DefaultsComeFromTheDatabaseFieldThenFromTheSystemField) {
  TVClass_ReportLaborLines* lines = Labor->LaborLines();
  // An unknown parameter comes first on purpose: if it were skipped, the contents of CA and CL
  // would move up by one.
  lines->AddLine(rplb_MesParam)->LineParam()->SetParameterName(Q("XXX:NONE"));
  lines->AddLine(rplb_MesParam)->LineParam()->SetParameterName(Q("HYD:CA"));
  lines->AddLine(rplb_Text);
  lines->AddLine(rplb_MesParam)->LineParam()->SetParameterName(Q("HYD:CL"));
  Labor->PrepareListCompareReferences();
  auto table = TVClass_Table::CreateRoot();
  // Ten leading fields put the result fields at 10 and the comparison field at 10 + 61 = 71. The
  // same 10 has to be passed when the parameters are prepared, or the contents would land in other
  // fields.
  for (qint32 i = 0; i < 10; ++i) table->FieldDefs()->AddField(Q("F") + QString::number(i), Q("C"), 10, 0);
  Labor->AddLaborParams(*table->FieldDefs(), true);
  ASSERT_EQ(Labor->LCValuesStartFld, 71);

  // Needs the references and the comparison position from the two calls before. Four lines give
  // three entries, as the text line has no parameter. For CA, 5 mg/l become 5000 in the field's
  // µg/l; for CL, 250 g/l become 250000 in mg/l. Methods, comments, laboratory and date are each
  // written to two positions, such as 4 and 9.
  Labor->PrepareLaborParameters(10, Project.get());
  ASSERT_EQ(Labor->LaborParameters().Count(), 3);
  // Found nowhere: the line keeps its place without contents.
  EXPECT_TRUE(Contents(0).isEmpty());
  // The method by its number, the limit of the field; the system's properties fill the rest.
  // The list's limit of 5 mg/l in the field's unit; the second reference is another data type's.
  EXPECT_EQ(Contents(1), (QStringList{"4=Titration", "9=Titration", "5=0.5", "8=0.5", "14=Project comment",
                                      "31=Project comment", "15=Lab S", "32=Lab S", "21=01.02.2020", "38=01.02.2020",
                                      "51=Calcium (system)", "58=CA_AGS", "61=5000", "54=2", "59=1", "60=7440-70-2"}));
  // The database's CL has no defaults: the system's; a limit in g/l is converted into the field's mg/l.
  EXPECT_EQ(Contents(2), (QStringList{"14=Chloride comment", "31=Chloride comment", "61=250000"}));

  // Without the database's description: no translations, AGS name or limits.
  Labor->PrepareLaborParameters(10, nullptr);
  // The number 12 and the limit of 0.5 belonged to Project's field, so positions 5 and 8 are gone
  // and the method is the system's text. The new call replaces the earlier contents.
  EXPECT_EQ(Contents(1), (QStringList{"4=System method", "9=System method", "14=System comment", "31=System comment",
                                      "15=Lab S", "32=Lab S", "21=01.02.2020", "38=01.02.2020", "54=2", "59=1",
                                      "60=7440-70-2"}));
}

TEST_F(LaborPreparation, AMethodNumberThatIsNoNumberFallsBackToThePropertyAndUnitsThatDoNotConvertStay) {
  TVClass_FieldDef* ca = Project->DATATYPE_ROOT_FindDataType(Q("HYD"))->MESPARAM_DATTYPE_FindFieldDef(Q("CA"));
  ca->SetField_Met(Q("abc"));
  // An amount of substance cannot be reached from mg/l by a mere factor, so the limit is expected
  // as the unchanged 5.
  ca->SetField_Unit(Q("mmol/l"));
  Labor->LaborLines()->AddLine(rplb_MesParam)->LineParam()->SetParameterName(Q("HYD:CA"));
  Labor->PrepareListCompareReferences();
  // Without leading fields the result fields start at 0, and the comparison field stands at 61
  // itself.
  auto structure = TVClass_TableStructure::CreateRoot();
  Labor->AddLaborParams(*structure->FieldDefs(), true);
  Labor->PrepareLaborParameters(0, Project.get());
  const TLaborParameter* p = Labor->LaborParameters().Parameter(0);
  QStringList texts;
  // Picks the default method and the limit. The method's second position is passed over, so its
  // text is expected once.
  for (qint32 i = 0; i < p->Count(); ++i)
    if (p->Content(i)->FldIndex == lfp_DefaultMethod || p->Content(i)->FldIndex == 61)
      texts << p->Content(i)->CellContent;
  EXPECT_EQ(texts, (QStringList{"Project method", "5"}));

  // Without the method catalogue the number names nothing either.
  ca->SetField_Met(Q("12"));
  // Number 12 named "Titration" as long as the catalogue existed. Now it leads nowhere, and the
  // text from Project's properties takes its place.
  FreeVardokMesValueExtensions();
  Labor->PrepareLaborParameters(0, Project.get());
  EXPECT_EQ(Labor->LaborParameters().Parameter(0)->Content(0)->CellContent, Q("Project method"));
}

TEST_F(LaborPreparation, AProgrammeLinePreparesEveryParameterTheElementNames) {
  auto element = TLaborTestElement::CreateRoot();
  // Uses a definition inside the element, not the fixture's own, because the names of a
  // programme's parameters are asked from there.
  auto labor = TVClass_ReportLabor::CreateRuntime(element.get());
  TVClass_ReportLaborLineMesProg* programme = labor->LaborLines()->AddLine(rplb_MesProg)->LineMesProg();
  programme->SetDatType(Q("HYD"));
  labor->LaborLines()->AddLine(rplb_MesParam)->LineParam()->SetParameterName(Q("HYD:MG"));
  labor->PrepareLaborParameters(0, nullptr);
  // CA, MG and CL of the programme-less line, then the parameter line's MG.
  ASSERT_EQ(labor->LaborParameters().Count(), 4);
  EXPECT_EQ(labor->LaborParameters().Parameter(0)->Content(0)->CellContent, Q("System method"));
  // MG has no defaults but keeps its entry, so that CL stays at index 2.
  EXPECT_EQ(labor->LaborParameters().Parameter(1)->Count(), 0);
  EXPECT_EQ(labor->LaborParameters().Parameter(2)->Content(0)->CellContent, Q("Chloride comment"));
  programme->SetMesProgName(Q("Anything"));
  labor->PrepareLaborParameters(0, nullptr);
  // The element names two parameters for a programme, CA and CL; with the MG line that makes
  // three. The four entries of the previous call are gone.
  EXPECT_EQ(labor->LaborParameters().Count(), 3);
  // Without an element a programme line has no parameters.
  Labor->LaborLines()->AddLine(rplb_MesProg)->LineMesProg()->SetDatType(Q("HYD"));
  // The fixture's definition belongs to a report without an element, so nobody can name the
  // parameters of HYD.
  Labor->PrepareLaborParameters(0, nullptr);
  EXPECT_EQ(Labor->LaborParameters().Count(), 0);
}

TEST_F(LaborPreparation, ProgrammeLinesAddALinePerParameterRoundedToTheirDigits) {
  // The catalogue's method 12 is the system's default method of CA.
  VardokMeasurementDescription->DATATYPE_ROOT_FindDataType(Q("HYD"))
      ->MESPARAM_DATTYPE_FindFieldDef(Q("CA"))
      ->SetField_Prp(Q("DEFAULTMETHODID=12\rDEFAULTCOMMENT=System comment"));
  auto element = TLaborTestElement::CreateRoot();
  auto labor = TVClass_ReportLabor::CreateRuntime(element.get());
  TVClass_ReportLaborLineMesProg* cations = labor->LaborLines()->AddLine(rplb_MesProg)->LineMesProg();
  cations->SetDatType(Q("HYD"));
  cations->SetMesProgName(Q("Cations"));
  // Two digits are the preset: 1.234 becomes 1.2 and 56.78 becomes 57.
  cations->SetUseSignifikant(true);
  // The element names no parameters of GWL: no line, and the next line keeps its place.
  labor->LaborLines()->AddLine(rplb_MesProg)->LineMesProg()->SetDatType(Q("GWL"));
  // Repeats CL outside the programme, so the same value appears once rounded and once as 56.78.
  labor->LaborLines()->AddLine(rplb_MesParam)->LineParam()->SetParameterName(Q("HYD:CL"));
  // The third column shows the default method of the parameter, the fourth the method stored with
  // the value. Keeping them apart shows that neither stands in for the other.
  auto columns = TVClass_ReportCols::CreateRoot();
  columns->Column(0)->GetTextParams()->SetText(Q("$%MESPARAMSHORT$=$%MESPARAMVALUE$"));
  columns->AddColumn()->GetTextParams()->SetText(Q("$%MESPARAMDEFAULTCOMMENT$"));
  columns->AddColumn()->GetTextParams()->SetText(Q("$%MESPARAMDEFAULTMETHOD$"));
  columns->AddColumn()->GetTextParams()->SetText(Q("$%MESPARAMMETHODNAME$"));
  auto data = TVClass_Table::CreateRoot();
  data->FieldDefs()->AddField(Q("HYD:CA"), Q("C"), 20, 0, Q("Calcium"));
  data->FieldDefs()->AddField(Q("HYD:CL"), Q("C"), 20, 0, Q("Chloride"));
  TVClass_Record* analysis = data->AppendRecord();
  analysis->SetValue(0, Q("1.234"));
  analysis->SetValue(1, Q("56.78"));
  // Only the value of CL gets a method. CA therefore has an empty last column, and CL an empty
  // third one, as it has no default method.
  analysis->GetValueExtWrite(1)->SetMesMethod(12);
  auto object = TVClass_VardokObject::Empty_Create();

  // Expected are three lines: CA and CL of the programme, nothing for GWL, then CL of the
  // parameter line.
  std::unique_ptr<TVClass_VReport> grid = labor->CreateVReportFromData(object.get(), data.get(), 0, QString(),
                                                                       columns.get(), false, false, false, 0, nullptr,
                                                                       false);
  ASSERT_NE(grid, nullptr);
  QStringList lines;
  for (qint32 l = 0; l < grid->LineCount(); ++l)
    lines << QStringList{grid->GetCellText(0, l), grid->GetCellText(1, l), grid->GetCellText(2, l),
                         grid->GetCellText(3, l)}.join(u'|');
  // The value's own method comes from its extension; the parameter line does not round.
  EXPECT_EQ(lines, (QStringList{Q("CA=1.2|System comment|Titration|"), Q("CL=57|Chloride comment||Titration"),
                                Q("CL=56.78|Chloride comment||Titration")}));
}

}  // namespace
