// The editor's display settings as stored model objects, the step wizard and the
// digitising steps without a database: the steps are driven as a user interface would,
// on a headless viewer; the user registry is a file of the test's own.

#include <gtest/gtest.h>

#include <QTemporaryDir>

#include "core/messages.h"
#include "core/user_registry.h"
#include "data/objects/object_fixture.h"
#include "gis/editor/assistent.h"
#include "gis/editor/geo_editor_behavior.h"
#include "gis/editor/geometry_editor_session.h"
#include "gis/editor/vore_assistent_steps.h"
#include "gis/kernel/gis_layer_vector.h"
#include "gis/kernel/gis_viewer.h"
#include "gis/maps/vore_map.h"
#include "framework/persistent/vardok_stream.h"
#include "model/tables/table_description.h"

// Checks how the editor's display settings are stored, how the step wizard moves and how the
// digitising steps fill the session they share. The steps of one wizard write to the same session
// object: first type and project, then the field mappings, then the drawn geometry as text.
// Choices pass from one wizard to the next through the user registry, which the fixture redirects
// to a file in a temporary directory. Tests that need object types install their own definitions
// as the global ones and put the previous ones back. The interface language is set to English
// because messages and captions are compared as text.
void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

namespace {

struct DigitisingTest : ::testing::Test {
  // Runs once per suite. The aliases further down are suites of their own for gtest, so this is
  // called several times in one process and has to bear repetition.
  static void SetUpTestSuite() { object_test::InitRegistry(); }
  void SetUp() override {
    CurrentUILanguage = gstr_english;
    FSavedRegistry = UserRegistryFileName();
    // The directory is new for each test, so choices remembered by one test cannot turn up in
    // another.
    SetUserRegistryFileName(FDir.filePath(QStringLiteral("user.reg")));
  }
  void TearDown() override { SetUserRegistryFileName(FSavedRegistry); }

  QTemporaryDir FDir;
  QString FSavedRegistry;
};

// Size, colour and visibility of the three display sets of a behaviour.
struct TSets {
  qint32 LineSize, LineColor, MarkerSize, MarkerColor, VirtualSize, VirtualColor;
  bool Visible;
};
TSets SetsOf(const TVClass_GeoEditor_Behavior& B) {
  const auto* l = B.GeoEditor_Line()->GeoEditor_DisplaySet();
  const auto* m = B.GeoEditor_Marker()->GeoEditor_DisplaySet();
  const auto* v = B.GeoEditor_VirtualMarker()->GeoEditor_DisplaySet();
  // Filled by position, so the order has to follow the fields of TSets. Visible is true only if
  // all three sets are visible; which one is hidden has to be asked of the set itself.
  return {l->Size(), l->Color(), m->Size(), m->Color(), v->Size(), v->Color(),
          l->Visible() && m->Visible() && v->Visible()};
}

using DisplaySettings = DigitisingTest;

TEST_F(DisplaySettings, ANewTreeTakesTheDefaultsOfEachOwner) {
  auto b = TVClass_GeoEditor_Behavior::CreateRoot();
  const TSets s = SetsOf(*b);
  EXPECT_EQ(s.LineSize, 2);
  // Windows colours hold blue in the high byte and red in the low one: 0xEE0000 is blue 0xEE and
  // becomes 0xFF0000EE with full opacity.
  EXPECT_EQ(WindowsColorToArgb(s.LineColor), 0xFF0000EEu);
  EXPECT_EQ(s.MarkerSize, 8);
  EXPECT_EQ(WindowsColorToArgb(s.MarkerColor), 0xFFFF0000u);
  EXPECT_EQ(s.VirtualSize, 6);
  EXPECT_EQ(WindowsColorToArgb(s.VirtualColor), 0xFF22FF00u);
  EXPECT_TRUE(s.Visible);
  // Tells a tree with defaults from one that was read; the stored tree below expects the opposite.
  EXPECT_FALSE(b->GeoEditor_Marker()->GeoEditor_DisplaySet()->WasLoaded());
  // A set of its own (no owner) keeps the declared defaults.
  auto lone = TVClass_GeoEditor_DisplaySet::CreateRoot();
  // Size 2 and 0xEE0000 are also what the line shows above, while marker and virtual marker
  // replace them with values of their own.
  EXPECT_EQ(lone->Size(), 2);
  EXPECT_EQ(lone->Color(), 0xEE0000);
  EXPECT_EQ(b->GetUserClassName(), QStringLiteral("Display options"));
  EXPECT_EQ(b->GeoEditor_VirtualMarker()->GetUserClassName(), QStringLiteral("Help nodes"));
}

TEST_F(DisplaySettings, AStoredTreeKeepsItsSizesAndColoursInEveryForm) {
  auto stored = TVClass_GeoEditor_Behavior::CreateRoot();
  stored->GeoEditor_Line()->GeoEditor_DisplaySet()->SetSize(5);
  // Size 2, and 0xEE0000 further down, are the defaults of a set without an owner. A loader that
  // took them for "nothing stored" would leave the owner's 8 or 6 in place, which is the case
  // these values bring out.
  stored->GeoEditor_Marker()->GeoEditor_DisplaySet()->SetSize(2);
  stored->GeoEditor_Marker()->GeoEditor_DisplaySet()->SetColor(0x123456);
  stored->GeoEditor_VirtualMarker()->GeoEditor_DisplaySet()->SetSize(2);
  stored->GeoEditor_VirtualMarker()->GeoEditor_DisplaySet()->SetColor(0xEE0000);
  stored->GeoEditor_VirtualMarker()->GeoEditor_DisplaySet()->SetVisible(false);
  const struct {
    const char* Form;
    std::function<void(TVClass_GeoEditor_Behavior&)> Load;
  } forms[] = {
      {"binary",
       [&](TVClass_GeoEditor_Behavior& B) {
         TVardokStream s;
         stored->SaveVardokClassToStream(s);
         // Writing leaves the position at the end, so it has to go back to the start before
         // reading.
         s.SetPosition(0);
         B.LoadVardokClassFromStream(s);
       }},
      {"class XML", [&](TVClass_GeoEditor_Behavior& B) { B.LoadFromClassXMLString(stored->SaveToClassXMLString()); }},
      {"class JSON", [&](TVClass_GeoEditor_Behavior& B) { B.LoadFromClassJSONString(stored->SaveToClassJSONString()); }},
  };
  for (const auto& form : forms) {
    SCOPED_TRACE(form.Form);
    // A new tree for each form, so a value loaded by one form cannot hide a loss in the next.
    auto b = TVClass_GeoEditor_Behavior::CreateRoot();
    form.Load(*b);
    const TSets s = SetsOf(*b);
    EXPECT_EQ(s.LineSize, 5);
    EXPECT_EQ(s.MarkerSize, 2);
    EXPECT_EQ(s.MarkerColor, 0x123456);
    // Not the midpoint defaults (6, $00FF22): the stored values stand.
    EXPECT_EQ(s.VirtualSize, 2);
    EXPECT_EQ(s.VirtualColor, 0xEE0000);
    // Asked directly, because the combined flag in TSets would not say which of the sets is
    // hidden.
    EXPECT_FALSE(b->GeoEditor_VirtualMarker()->GeoEditor_DisplaySet()->Visible());
    EXPECT_TRUE(b->GeoEditor_Marker()->GeoEditor_DisplaySet()->WasLoaded());
  }
  // The stored classes are the registered ones.
  EXPECT_EQ(CreateVardokClassByID(1540)->ClassType(), TVClass_GeoEditor_Behavior::StaticClass());
  EXPECT_EQ(CreateVardokClassByID(1536)->ClassType(), TVClass_GeoEditor_DisplaySet::StaticClass());
}

TEST_F(DisplaySettings, EveryClassOfTheEditorAndTheWizardIsStoredUnderItsId) {
  for (qint32 id : {1536, 1537, 1538, 1539, 1540, 1546, 1547, 1548, 1549, 1550, 1551, 1552, 1553}) {
    SCOPED_TRACE(id);
    std::unique_ptr<TV_Vardok> o = CreateVardokClassByID(id);
    ASSERT_NE(o, nullptr);
    TVardokStream s;
    o->SaveVardokClassToStream(s);
    // Cut to the stream's size so that just the written bytes are compared. They are taken before
    // the stream is read again.
    const QByteArray bytes = s.Data().left(s.Size());
    s.SetPosition(0);
    std::unique_ptr<TV_Vardok> back = CreateVardokClassByID(id);
    back->LoadVardokClassFromStream(s);
    EXPECT_EQ(back->ClassType(), o->ClassType());
    TVardokStream again;
    back->SaveVardokClassToStream(again);
    // Comparing the second save with the first finds a value lost or changed on loading without
    // knowing the fields of the class. The objects are new, so this covers default values.
    EXPECT_EQ(again.Data().left(again.Size()), bytes);
  }
}

// ---- Wizard framework ----------------------------------------------------------------------

struct TWizard {
  std::unique_ptr<TVClass_Assistent> W = TVClass_Assistent::CreateRoot();
  QStringList Log;
  // Both callbacks capture this, so the struct has to stay where it was built; moving it would
  // leave them pointing at the old place.
  TWizard() {
    // An entry reads old index, new index, direction: "0>1+" is a step forward from 0 to 1 and
    // "2>1-" a step back.
    W->FOnStepEvent = [this](TV_Vardok*, qint32 AOld, qint32 ANew, TStepDirection ADir) {
      Log << QStringLiteral("%1>%2%3").arg(AOld).arg(ANew).arg(ADir == tsd_next ? "+" : "-");
    };
    // The question mark would show up in the log if the event came from anything but this wizard.
    W->FOnFinish = [this](TV_Vardok* ASender) { Log << (ASender == W.get() ? QStringLiteral("finish") : "?"); };
  }
};

using Wizard = DigitisingTest;

TEST_F(Wizard, StepsMoveForwardAndBackAndTheLastOneFinishes) {
  TWizard t;
  EXPECT_EQ(t.W->CurrentStepIndex(), -1);
  EXPECT_EQ(t.W->GetImageIndex(), 100);
  // Steps of this class ask for no input, so the moves below depend on the index alone.
  for (int i = 0; i < 3; ++i) ASSERT_NE(t.W->RegisterStep(1547), nullptr);
  t.W->DoStep(tsd_next);  // not started
  EXPECT_EQ(t.W->CurrentStepIndex(), -1);
  t.W->Start(0);
  t.W->DoStep(tsd_prev);  // nothing before the first step
  // Two of the three calls move from 0 to 2. The third meets the last step, fires the finish event
  // and leaves the index at 2.
  for (int i = 0; i < 3; ++i) t.W->DoStep(tsd_next);
  EXPECT_EQ(t.W->CurrentStepIndex(), 2);
  EXPECT_TRUE(t.W->IsLastStep());
  t.W->DoStep(tsd_prev);
  t.W->DoStep(tsd_prev);
  t.W->DoStep(tsd_prev);
  // The ignored calls leave no entry: the one before Start, the step back from 0 and the last of
  // the three steps back. Finishing does not lock the wizard, as the two moves after it show.
  EXPECT_EQ(t.Log, QStringList({"-1>0+", "0>1+", "1>2+", "finish", "2>1-", "1>0-"}));
  EXPECT_EQ(t.W->CurrentStepIndex(), 0);
}

TEST_F(Wizard, AnEmptyWizardAndUnknownStepClasses) {
  TWizard t;
  EXPECT_EQ(t.W->RegisterStep(65000), nullptr);
  EXPECT_EQ(t.W->AssistentSteps()->Count(), 0);
  t.W->Start(0);
  // Start takes the index even though there is no step behind it, and it fires no event. An index
  // of 0 is therefore no proof that a current step exists.
  EXPECT_EQ(t.W->CurrentStepIndex(), 0);
  EXPECT_TRUE(t.Log.isEmpty());
  EXPECT_FALSE(t.W->CanStepNext());
  // CurrentStep throws here instead of returning null. CanStepNext answers false, and DoStep below
  // comes back without throwing.
  EXPECT_THROW(t.W->CurrentStep(), std::out_of_range);
  t.W->DoStep(tsd_next);
  EXPECT_TRUE(t.Log.isEmpty());
}

TEST_F(Wizard, AStepThatIsNotCompleteKeepsTheIndexAndSaysWhy) {
  TWizard t;
  auto* select = static_cast<TVClass_VORE_AssistentStep_SelectObjectType*>(t.W->RegisterStep(1550));
  ASSERT_NE(select, nullptr);
  t.W->RegisterStep(1553);
  t.W->Start(0);
  // With this assignment the step asks for the map field that holds the project id, which is still
  // empty, as is the object type; hence two messages.
  select->SetProjectAssignment(pa_FromMap);
  t.W->DoStep(tsd_next);
  EXPECT_EQ(t.W->CurrentStepIndex(), 0);
  EXPECT_EQ(select->Messages(),
            QStringList({"Please choose a project assignment.", "First select the type of object to be created."}));
  select->SetPRJIDFieldInMap(QStringLiteral("parcels.PRJID"));
  // CanStepNext runs the same checks as DoStep without moving. The messages are built anew each
  // time, so the one already settled is gone.
  EXPECT_FALSE(t.W->CanStepNext());
  EXPECT_EQ(select->Messages(), QStringList({"First select the type of object to be created."}));
  // Chosen by hand the project needs its id.
  select->SetDescriptor(QStringLiteral("ABC"));
  select->SetProjectAssignment(pa_Manuel);
  // The map field set above does not count for a choice by hand; now the project id itself is
  // missing.
  EXPECT_FALSE(t.W->CanStepNext());
  EXPECT_EQ(select->Messages(), QStringList({"Please choose a project assignment."}));
  select->SetAssignedPRJID(QStringLiteral("AB12CD"));
  t.W->DoStep(tsd_next);
  EXPECT_EQ(t.W->CurrentStepIndex(), 1);
  EXPECT_TRUE(select->Messages().isEmpty());
  // The setters wrote the session of the wizard.
  TGeometryEditorSessionVariables* session = t.W->EditorSession();
  ASSERT_EQ(select->EditorSession(), session);
  EXPECT_EQ(session->FProjectAssignment, pa_Manuel);
  // The field name stays in the session although the assignment no longer uses it.
  EXPECT_EQ(session->FPRJIDFieldInMap, QStringLiteral("parcels.PRJID"));
  EXPECT_EQ(session->VardokObjectSerialize().FAssignedPRJID, QStringLiteral("AB12CD"));
  EXPECT_EQ(session->OTDescriptor(), QStringLiteral("ABC"));
  // This wizard has two steps, so the 4 in the caption is not taken from the number of registered
  // steps.
  EXPECT_EQ(select->GetFrameMainCaption(), QStringLiteral("Step 1 of 4: Choose object type and destination project"));
}

// ---- Digitising steps ----------------------------------------------------------------------

struct DigitisingSteps : DigitisingTest {
  void SetUp() override {
    DigitisingTest::SetUp();
    Defs = object_test::MakeDefinitions();
    object_test::AddStructure(Defs.get(), "AREHEAD", "LOCHEAD", 1, 1u << 0, "ARE",
                              {"SHORTNAME:C:20:0", "REMARK:C:40:0"});
    TVClass_TableStructure* geometry =
        object_test::AddStructure(Defs.get(), "AREGEOM", "LOCHEAD", 34, 1u << 0, "ARE", {"GEOWKT:M:0:0"});
    auto* options = geometry->Description()->Tab_ExtOptions()->TableExtOption_Geometry();
    // Point and polygon are switched on and line is not, so the test of supported geometries can
    // tell them apart.
    options->SetSupportsPoint(true);
    options->SetSupportsPolygon(true);
    object_test::AddType(Defs.get(), "ARE", {"AREHEAD", "AREGEOM"});
    FSavedDefinitions = GlobalObjectTypeDefinitions();
    SetGlobalObjectTypeDefinitions(Defs.get());
  }
  void TearDown() override {
    // The global must let go of Defs before the fixture's members are destroyed.
    SetGlobalObjectTypeDefinitions(FSavedDefinitions);
    DigitisingTest::TearDown();
  }
  // A wizard of the four steps in their order.
  static std::unique_ptr<TVClass_Assistent> FourSteps() {
    auto w = TVClass_Assistent::CreateRoot();
    // The position counts, not the number: 1553 is the field mapping in second place, 1551 the
    // geometry and 1552 the general data. The tests cast by index and rely on this.
    for (qint32 id : {1550, 1553, 1551, 1552}) w->RegisterStep(id);
    return w;
  }
  template <class T>
  static T* Step(TVClass_Assistent& W, qint32 AIndex) {
    return static_cast<T*>(W.AssistentSteps()->CollectionItemClass(AIndex));
  }
  std::unique_ptr<TVClass_ObjectTypeDefinitions> Defs;
  TVClass_ObjectTypeDefinitions* FSavedDefinitions = nullptr;
};

TEST_F(DigitisingSteps, TheObjectTypeGivesTheTablesAndATypeWithoutGeometryKeepsThePrevious) {
  auto w = FourSteps();
  auto* select = Step<TVClass_VORE_AssistentStep_SelectObjectType>(*w, 0);
  TGeometryEditorSessionVariables* session = w->EditorSession();
  select->SetDescriptor(QStringLiteral("ABC"));
  // ABC has a head table but no geometry table, and in a new session there is no earlier one to
  // keep, so the pointer is null and no geometry is supported.
  EXPECT_EQ(session->GeometryTableStructure(), nullptr);
  EXPECT_EQ(session->SupportedGeometries(), 0);
  ASSERT_NE(session->GeneralDataTableStructure(), nullptr);
  EXPECT_EQ(session->GeneralDataTableStructure()->Description()->Tab_Desc(), QStringLiteral("ABCHEAD"));
  select->SetDescriptor(QStringLiteral("ARE"));
  ASSERT_NE(session->GeometryTableStructure(), nullptr);
  EXPECT_EQ(session->SupportedGeometries(), GeometryBit(gmPoint) | GeometryBit(gmPolygon));
  select->SetDescriptor(QStringLiteral("ABC"));
  // After ARE and then ABC the two structures belong to different types: the geometry table is
  // still AREGEOM while the general data has moved to ABCHEAD.
  EXPECT_EQ(session->GeometryTableStructure()->Description()->Tab_Desc(), QStringLiteral("AREGEOM"));
  EXPECT_EQ(session->GeneralDataTableStructure()->Description()->Tab_Desc(), QStringLiteral("ABCHEAD"));
}

TEST_F(DigitisingSteps, AStoredWizardKeepsItsStepsOfEveryClass) {
  auto w = FourSteps();
  Step<TVClass_VORE_AssistentStep_SelectObjectType>(*w, 0)->SetDescriptor(QStringLiteral("ARE"));
  Step<TVClass_VORE_AssistentStep_Geometrie>(*w, 2)->SetSnapLayer(QStringLiteral("roads"));
  // No steps are registered here, so the four counted below come from the XML alone.
  auto back = TVClass_Assistent::CreateRoot();
  back->LoadFromClassXMLString(w->SaveToClassXMLString());
  ASSERT_EQ(back->AssistentSteps()->Count(), 4);
  const TV_VardokClass classes[] = {TVClass_VORE_AssistentStep_SelectObjectType::StaticClass(),
                                    TVClass_VORE_AssistentStep_FieldMapping::StaticClass(),
                                    TVClass_VORE_AssistentStep_Geometrie::StaticClass(),
                                    TVClass_VORE_AssistentStep_MainDataMask::StaticClass()};
  // The elements must return as their own classes, not as a common base; the casts below depend on
  // it.
  for (qint32 i = 0; i < 4; ++i) EXPECT_EQ(back->AssistentSteps()->CollectionItemClass(i)->ClassType(), classes[i]);
  EXPECT_EQ(Step<TVClass_VORE_AssistentStep_SelectObjectType>(*back, 0)->Descriptor(), QStringLiteral("ARE"));
  EXPECT_EQ(Step<TVClass_VORE_AssistentStep_Geometrie>(*back, 2)->SnapLayer(), QStringLiteral("roads"));
  EXPECT_EQ(back->CurrentStepIndex(), -1);
  ASSERT_NE(back->EditorSession(), nullptr);
}

TEST_F(DigitisingSteps, TheFirstStepRemembersItsChoicesForTheNextRun) {
  {
    // This wizard is gone before the next one is built, so what the second knows can only have
    // come through the registry.
    auto w = FourSteps();
    auto* select = Step<TVClass_VORE_AssistentStep_SelectObjectType>(*w, 0);
    select->SetDescriptor(QStringLiteral("ARE"));
    select->SetProjectAssignment(pa_FromMap);
    select->SetPRJIDFieldInMap(QStringLiteral("parcels.PRJID"));
    // Leaving the step writes its choices to the registry; the setters alone fill the session.
    select->Fire_AfterStep();
  }
  auto w = FourSteps();
  auto* select = Step<TVClass_VORE_AssistentStep_SelectObjectType>(*w, 0);
  select->Fire_BeforeStep();
  EXPECT_EQ(select->Descriptor(), QStringLiteral("ARE"));
  EXPECT_EQ(select->ProjectAssignment(), pa_FromMap);
  EXPECT_EQ(select->PRJIDFieldInMap(), QStringLiteral("parcels.PRJID"));
  // Leaving the step applies the loaded type.
  select->Fire_AfterStep();
  EXPECT_EQ(w->EditorSession()->OTDescriptor(), QStringLiteral("ARE"));
  ASSERT_NE(w->EditorSession()->GeometryTableStructure(), nullptr);
  // A damaged value is ignored.
  RegWriteString(QStringLiteral("ChildWindows\\VORE"), QStringLiteral("DigiToolSettings"), QStringLiteral("Step1"),
                 QStringLiteral("damaged"));
  // A new wizard is needed, because the step above already holds the loaded choices and would hide
  // whether the damaged text was ignored.
  auto fresh = FourSteps();
  auto* again = Step<TVClass_VORE_AssistentStep_SelectObjectType>(*fresh, 0);
  again->Fire_BeforeStep();
  EXPECT_TRUE(again->Descriptor().isEmpty());
}

TEST_F(DigitisingSteps, FieldMappingOffersNoKeyFieldsAndKeepsTheMappingForTheNextRun) {
  auto w = FourSteps();
  Step<TVClass_VORE_AssistentStep_SelectObjectType>(*w, 0)->SetDescriptor(QStringLiteral("ARE"));
  auto* mapping = Step<TVClass_VORE_AssistentStep_FieldMapping>(*w, 1);
  QStringList names{QStringLiteral("stale")};
  mapping->GetFieldNames(names);
  ASSERT_FALSE(names.isEmpty());
  for (const QString& n : names) {
    EXPECT_FALSE(n.contains(QStringLiteral("[LOCID]")) || n.contains(QStringLiteral("[PRJ_ID]"))) << n.toStdString();
  }
  EXPECT_TRUE(names.filter(QStringLiteral("SHORTNAME")).size() == 1) << names.join(u'|').toStdString();
  // Found in lower case, so the lookup does not mind the case of the name.
  ASSERT_NE(mapping->GetVardokFieldDef(QStringLiteral("shortname")), nullptr);
  // The key field is there, only not offered.
  ASSERT_NE(mapping->GetVardokFieldDef(QStringLiteral("LOCID")), nullptr);
  EXPECT_EQ(mapping->GetVardokFieldDef(QStringLiteral("NOSUCH")), nullptr);
  // Without any mapped value the step still holds and gives a hint.
  EXPECT_TRUE(mapping->StepValid());
  // A message does not mean that the step is incomplete: here it is a hint beside a valid step.
  EXPECT_EQ(mapping->Messages(), QStringList({"Now you can assign content from the map to Vardok data fields."}));
  // One line with a value is enough to end the hint; the Remark line stays without one.
  const QStringList lines{QStringLiteral("Short name [SHORTNAME]=parcels.NAME"), QStringLiteral("Remark [REMARK]=")};
  mapping->SaveCurrentMappingToSession(lines);
  EXPECT_TRUE(mapping->StepValid());
  EXPECT_TRUE(mapping->Messages().isEmpty());
  // A second session that shares nothing with the wizard. The mapping reaches it through the
  // registry, in the same order and with the unassigned line included.
  TGeometryEditorSessionVariables next;
  next.InitFieldMappingsFromRegistry();
  EXPECT_EQ(next.FFieldMappings, lines);
  // A step outside a wizard has no session and offers nothing.
  auto lone = TVClass_VORE_AssistentStep_FieldMapping::CreateRoot();
  // The list still holds the names from above, so an empty result shows that it is cleared even
  // without a session.
  lone->GetFieldNames(names);
  EXPECT_TRUE(names.isEmpty());
}

TEST(DigitisingSession, ReplaceLinesComeFromTheLastBracketsAndEndWithTheMapsCode) {
  EXPECT_EQ(LastBracketedText(QStringLiteral("Short name [SHORTNAME]")), QStringLiteral("SHORTNAME"));
  // The last group is found by matching brackets, so "[X [Y]]" gives "X [Y]" and not just "Y". An
  // opening bracket that is not closed gives an empty text.
  EXPECT_EQ(LastBracketedText(QStringLiteral("a [b] c [X [Y]]")), QStringLiteral("X [Y]"));
  EXPECT_EQ(LastBracketedText(QStringLiteral("no [bracket")), QString());
  TGeometryEditorSessionVariables session;
  session.FFieldValues = {QStringLiteral("Short name [SHORTNAME] =B 1"), QStringLiteral("Remark [REMARK] =a;b"),
                          QStringLiteral("Long [LONGNAME] ="), QStringLiteral("Again [SHORTNAME] =B 2")};
  QStringList list{QStringLiteral("KEPT=1")};
  session.GetReplaceList(list);
  // The existing line stays. SHORTNAME appears once, with the later "B 2" in place of "B 1". The
  // value with a semicolon and the empty one are left out, and without a map the code is 0.
  EXPECT_EQ(list, QStringList({"KEPT=1", "SHORTNAME=B 2", "EPSG=0"}));
  TEGISViewer viewer(true);
  viewer.SetEPSG(25832);
  auto map = TVClass_VORE_Map::CreateRoot();
  map->SetGISView(&viewer);
  session.SetVardokMap(map.get());
  list = {QStringLiteral("EPSG=4326")};
  session.FFieldValues.clear();
  session.GetReplaceList(list);
  // The code given beforehand is replaced, not joined by a second line: the map's 25832 wins over
  // 4326.
  EXPECT_EQ(list, QStringList({"EPSG=25832"}));
}

TEST_F(DigitisingSteps, TheGeometryStepKeepsTheDrawnGeometryInTheSession) {
  // Display settings of an earlier run.
  auto earlier = TVClass_GeoEditor_Behavior::CreateRoot();
  earlier->GeoEditor_Marker()->GeoEditor_DisplaySet()->SetSize(3);
  // Must be stored before the wizard is built, because the geometry step already shows these
  // settings without any event having been fired.
  earlier->SaveToUserRegistry(QStringLiteral("ChildWindows\\GeometryEditor"), QStringLiteral("UserSettings\\"));
  TEGISViewer viewer(true);
  viewer.SetSize(200, 150);
  viewer.SetVisibleExtent({0, 0, 200, 150});
  {
    // The wizard lives in an inner block: it is freed before the viewer its step was given, and
    // its settings can be read back after that.
    auto w = FourSteps();
    auto* geometry = Step<TVClass_VORE_AssistentStep_Geometrie>(*w, 2);
    EXPECT_EQ(geometry->GetFrameMainCaption(), QStringLiteral("Step 3 of 4: Create geometry in the map window"));
    EXPECT_EQ(geometry->EditorBehavior()->GeoEditor_Marker()->GeoEditor_DisplaySet()->Size(), 3);
    geometry->SetParentGIS(&viewer);
    geometry->SetupComponents();
    ASSERT_NE(geometry->GeometryEditor(), nullptr);
    EXPECT_EQ(geometry->GeometryEditor()->GeometryMode(), gmPoint);
    ASSERT_NE(EditorLayer(&viewer, editor_layers::kKnotPoints), nullptr);
    // The size of 3 arrives in the layer's parameters as -3. The fallback of 0 would show that the
    // parameter was not set.
    EXPECT_EQ(EditorLayer(&viewer, editor_layers::kKnotPoints)->ParamsList.Integer(QStringLiteral("Marker.Size"), 0), -3);
    EXPECT_FALSE(geometry->StepValid());
    EXPECT_EQ(geometry->Messages(), QStringList({"Now create a geometry directly in the map window."}));
    geometry->SetEditMode(emNew);
    // Mouse positions are pixels counted from the top: row 100 of 150 is map y 50, so the text is
    // POINT(50 50). It stands in the session as soon as the button is released.
    geometry->GISMouseDown(mbLeft, ssLeft, 50, 100);
    geometry->GISMouseUp(mbLeft, 0, 50, 100);
    EXPECT_EQ(w->EditorSession()->FWKTString, QStringLiteral("POINT(50 50)"));
    EXPECT_TRUE(geometry->StepValid());
    geometry->ClearLayerAndSetNewMode(true, gmPolygon);  // checked: the geometry stays
    EXPECT_EQ(w->EditorSession()->FWKTString, QStringLiteral("POINT(50 50)"));
    // Without the check the drawn point is dropped, the session text is emptied with it, and the
    // new mode takes effect.
    geometry->ClearLayerAndSetNewMode(false, gmLine);
    EXPECT_TRUE(w->EditorSession()->FWKTString.isEmpty());
    EXPECT_EQ(geometry->GeometryEditor()->GeometryMode(), gmLine);
    // Nothing saves this change explicitly; it is written when the block ends and the wizard frees
    // the step.
    geometry->EditorBehavior()->GeoEditor_Marker()->GeoEditor_DisplaySet()->SetSize(4);
  }
  // Freeing the step stored its settings.
  auto later = TVClass_GeoEditor_Behavior::CreateRoot();
  ASSERT_TRUE(later->LoadFromUserRegistry(QStringLiteral("ChildWindows\\GeometryEditor"), QStringLiteral("UserSettings\\")));
  EXPECT_EQ(later->GeoEditor_Marker()->GeoEditor_DisplaySet()->Size(), 4);
}

}  // namespace
