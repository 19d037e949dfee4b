// The small settings models: editor options and colour rules, grid views, command
// scripts and the change protocol, class descriptions and new-document templates.

#include <gtest/gtest.h>

#include <QTemporaryDir>

#include "core/user_registry.h"
#include "exchange/settings/class_descriptions.h"
#include "exchange/settings/data_change_protocol.h"
#include "exchange/settings/grid_views.h"
#include "exchange/settings/mes_edit_options.h"
#include "exchange/settings/new_documents.h"
#include "gis/generators/command_scripts.h"
#include "framework/persistent/class_registry.h"
#include "framework/persistent/collection_queries.h"
#include "framework/persistent/message_tables.h"
#include "framework/persistent/string_list.h"
#include "framework/persistent/vardok_stream.h"

namespace {

// Checks the settings models by what they answer after values are set in memory, read from the
// registry, or written to a stream and read back. The class tables and message tables are loaded
// once for the suite, before a test creates a model. Around each test the registry functions are
// pointed at an ini file in that test's own temporary directory, so written keys do not reach the
// next test. RoundTrip is the shared way through the stream: it saves a model, rewinds, and loads
// the bytes into a fresh root, which the test then compares with what it had set.
class SettingsModels : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    InitVardokClassRegistry();
    RegisterAllVardokClassTables();
    LoadMessageTables();
  }
  static void TearDownTestSuite() { FreeMessageTables(); }
  void SetUp() override {
    ASSERT_TRUE(reg.isValid());
    SetUserRegistryFileName(reg.filePath(QStringLiteral("registry.ini")));
  }
  // Runs before the fixture is destroyed, so the registry functions let go of the file name while
  // the directory still exists.
  void TearDown() override { SetUserRegistryFileName(QString()); }

  // The source stays with the caller and the result is a separate root owned by the returned
  // pointer, so a test can change or drop either one.
  template <class T>
  static std::unique_ptr<T> RoundTrip(T& AFrom) {
    TVardokStream s;
    AFrom.SaveVardokClassToStream(s);
    // Saving leaves the position behind the last byte; without the rewind the load would start at
    // the end of the data.
    s.SetPosition(0);
    auto back = T::CreateRoot();
    back->LoadVardokClassFromStream(s);
    return back;
  }
  QTemporaryDir reg;
};

TEST_F(SettingsModels, ColourRulesColourTheLastHoldingCondition) {
  // A rule reads "colour word;field operator number@style letters". The expected colours carry red
  // in the lowest byte, so RED is 0x0000FF and yellow, red plus green, is 0x00FFFF.
  struct Case {
    QStringList Rules;
    const char* Field;
    double Value;
    bool Result;
    quint32 Color;  // the colour passed in is 0x123456
    quint8 Style;   // the style passed in has every flag set
  };
  // With PH = 1 both the blue and the yellow rule hold, and the later one wins with 0x00FFFF. Its
  // lower-case "b" sets no flag, so the style ends at 0 and nothing of the first rule's "@S"
  // remains.
  const Case cases[] = {
      {{"RED;PH > 8@B"}, "PH", 9, true, 0x0000FF, mefs_Bold},
      {{"RED;PH > 8@B"}, "PH", 8, false, 0x123456, 0},
      {{"RED;PH > 8@B"}, "ph", 9, true, 0x0000FF, mefs_Bold},  // field name without case
      {{"RED;PH > 8@B"}, "LF", 9, false, 0x123456, 0},
      {{"green; PH >= 7 @IU ; PH < 0"}, "PH", 7, true, 0x008000, mefs_Italic | mefs_Underline},
      {{"blue;PH<=1@S", "yellow;PH=1@b"}, "PH", 1, true, 0x00FFFF, 0},  // letters case-sensitive
      {{"RED;PH > 8@B", "Purple;PH > 5"}, "PH", 9, true, 0, 0},         // unknown word: black
      {{"", "RED;PH > 1@B"}, "PH", 9, false, 0x123456, 0},             // empty first entry ends
      {{"RED", "BLUE;PH > 1"}, "PH", 9, false, 0x123456, 0},           // one part ends too
      {{"RED;PH > x"}, "PH", 9, false, 0x123456, 0},                   // no number
  };
  for (const Case& c : cases) {
    auto options = TVClass_MesEdit_DatTypOptions::CreateRoot();
    for (const QString& r : c.Rules) options->GetColorList()->AddString(r);
    // The start values tell "left alone" from "written": when no rule holds, the colour keeps
    // 0x123456 but the style is still cleared from 0x0F to 0.
    quint32 color = 0x123456;
    quint8 style = 0x0F;
    EXPECT_EQ(options->GetColorByExpr(QString::fromLatin1(c.Field), c.Value, color, style), c.Result)
        << c.Rules.join(" | ").toStdString();
    EXPECT_EQ(color, c.Color) << c.Rules.join(" | ").toStdString();
    EXPECT_EQ(style, c.Style) << c.Rules.join(" | ").toStdString();
  }
}

TEST_F(SettingsModels, FastInputStepsByCalendarMonths) {
  struct Case {
    qint32 Year, Month, Day, Hour, Minute;
    double From, Expected;
  };
  // 45322 is 2024-01-31, 45351 2024-02-29, 44957 2023-01-31, 44985 2023-02-28.
  const Case cases[] = {
      {0, 1, 0, 0, 0, 45322.25, 45351.25}, {0, 1, 0, 0, 0, 44957, 44985},
      {1, 0, 0, 0, 0, 45351, 45351 + 365},  // 2025-02-28: clipped
      {0, 0, 1, 6, 30, 45000, 45001 + 6.5 / 24}, {0, -1, 0, 0, 0, 45351, 45322 - 2},
  };
  for (const Case& c : cases) {
    auto options = TVClass_MesEdit_DatTypOptions::CreateRoot();
    options->TimeSpanYear = c.Year;
    options->TimeSpanMonth = c.Month;
    options->TimeSpanDay = c.Day;
    options->TimeSpanHour = c.Hour;
    options->TimeSpanMinute = c.Minute;
    // Months are stepped on the calendar and the day is clipped to the month's end: 2024-01-31
    // plus one month is 2024-02-29, and the quarter day stays. Going back from 2024-02-29 gives
    // 45320, 2024-01-29. Hours and minutes are fractions of a day, 6:30 being 6.5 / 24, hence a
    // tolerance instead of equality.
    EXPECT_NEAR(options->AddTimeSpan(c.From), c.Expected, 1e-9) << c.From;
  }
}

TEST_F(SettingsModels, EditorOptionsComeFromTheRegistry) {
  const QString section = QStringLiteral("ChildWindows\\MesEdit\\");
  RegWriteInteger(QString(), section, QStringLiteral("Defaults"), 5);
  // Only the entry numbered 1 is written. The list read back has three places, with empty texts at
  // 0 and 2, so a rule's index matches the number in its key.
  RegWriteString(QString(), section, QStringLiteral("Color1"), QStringLiteral("RED;PH > 8"));
  RegWriteString(QString(), section, QStringLiteral("GraphicPage"), QStringLiteral("ionbalance"));
  RegWriteInteger(QString(), section, QStringLiteral("FastInput_Month"), 2);
  auto options = TVClass_MesEdit_DatTypOptions::CreateRoot();
  // These are the values of a new object; reading the registry replaces the record default of 1
  // with 0, because the stored 5 is out of range.
  EXPECT_EQ(options->MesProgram(), "NULL");
  EXPECT_EQ(options->RecordDefault(), 1);
  options->ReadFromRegistry(nullptr);
  EXPECT_EQ(options->RecordDefault(), 0);  // above 3
  EXPECT_EQ(options->GetColorList()->Strings(), QStringList({"", "RED;PH > 8", ""}));
  // The page is stored as a name and found without regard to case; index and name are two views of
  // one setting, as the change to 9 shows below.
  EXPECT_EQ(options->GetGraphicPageIndex(), 5);
  EXPECT_EQ(options->TimeSpanMonth, 2);
  EXPECT_TRUE(options->ShowParameterGroups());  // the registry's default
  options->SetGraphicPageIndex(9);
  EXPECT_EQ(options->GraphicsPage(), "ColumnChart");

  auto adHoc = TVClass_MesEdit_DatTypOptions::CreateRoot();
  // For this program name the read leaves the colour list empty, although Color1 is still in the
  // registry from above.
  adHoc->SetMesProgram("ad hoc");
  adHoc->ReadFromRegistry(nullptr);
  EXPECT_EQ(adHoc->GetColorList()->StringCount(), 0);

  auto general = TVClass_MesEdit_Options::CreateRoot();
  general->ReadFromRegistry();
  // No height was written, so 120 is the default.
  EXPECT_EQ(general->GraphicHeight(), 120);
  general->SetLastDataType("GW");
  general->SetRulerRangeEditType(tlre_edit);
  general->WriteToRegistry();
  // A second object does the reading, so the values must have gone through the registry and not
  // merely stayed in memory.
  auto again = TVClass_MesEdit_Options::CreateRoot();
  again->ReadFromRegistry();
  EXPECT_EQ(again->LastDataType(), "GW");
  EXPECT_EQ(again->GetRulerRangeEditType(), tlre_edit);
  // 7 is stored behind the object's back; the next read replaces the earlier tlre_edit with
  // tlre_buttoncalendar.
  RegWriteInteger(QString(), QStringLiteral("ChildWindows\\MesEdit"), QStringLiteral("ControllerEditType"), 7);
  again->ReadFromRegistry();
  EXPECT_EQ(again->GetRulerRangeEditType(), tlre_buttoncalendar);
}

TEST_F(SettingsModels, GridViewsKeepColumnOrderAndFindTheirViews) {
  auto user = TVClass_VardokCxUserView::CreateRoot();
  user->SetRelationName("LOC_WELL");
  EXPECT_EQ(user->GetViews()->Count(), 0);
  // Without a name and without a last view, ViewNeeded creates the automatic view. GetViewNames
  // leaves that view out when its second argument is false and lists it when it is true.
  TVClass_VardokCxView* automatic = user->ViewNeeded();
  ASSERT_NE(automatic, nullptr);
  EXPECT_TRUE(automatic->GetIsAutoSaveUserView());
  EXPECT_EQ(automatic->GetGUIViewName(), "<User defined view>");
  TVardokStringList names;
  user->GetViews()->GetViewNames(names, false);
  EXPECT_EQ(names.Count(), 0);

  TVClass_VardokCxView* mine = user->ViewNeeded("Mine");
  // The same pointer shows that the name is matched without case and that no second view is made.
  EXPECT_EQ(user->ViewNeeded("MINE"), mine);
  // The columns are added out of order, 2, 0, 1, so Column(0) has ColIndex 2. It gets the
  // descending sort as a marker: after loading, the columns stand by ColIndex and the marker is
  // found at Column(2).
  for (const qint32 index : {2, 0, 1}) mine->GetColumns()->AddColumn(QString::number(index))->SetColIndex(index);
  mine->GetColumns()->Column(0)->SetSortOrder(gcx_soDescending);
  user->SetLastView("Mine");
  EXPECT_EQ(user->ViewNeeded(), mine);

  auto back = RoundTrip(*user);
  // GetStmIdf wants a quint16 it can refer to. The dereferenced temporary supplies one that lives
  // to the end of the statement, and its value is not used.
  EXPECT_TRUE(back->GetStmIdf(*std::make_unique<quint16>()).STM_ID == STMIdf_VardokCxUserView.STM_ID);
  TVClass_VardokCxView* loaded = back->FindView("mine");
  ASSERT_NE(loaded, nullptr);
  ASSERT_EQ(loaded->GetColumns()->Count(), 3);
  for (qint32 i = 0; i < 3; ++i) EXPECT_EQ(loaded->GetColumns()->Column(i)->ColIndex(), i);
  EXPECT_EQ(loaded->GetColumns()->Column(2)->GetSortOrder(), gcx_soDescending);
  // Width and visibility were not set on this column, so -1 and visible are the defaults as they
  // come back from the stream.
  EXPECT_EQ(loaded->GetColumns()->Column(0)->Width(), -1);
  EXPECT_TRUE(loaded->GetColumns()->Column(0)->Visible());
  back->GetViews()->GetViewNames(names, true);
  EXPECT_EQ(names.Lines(), QStringList({"<User defined view>", "Mine"}));

  // Reset keeps the name and the header switches.
  loaded->SetShortNamesInHeader(true);
  loaded->SetFieldUnitsInHeader(false);
  loaded->SetFooterVisible(true);
  loaded->Reset();
  EXPECT_EQ(loaded->ViewName(), "Mine");
  EXPECT_TRUE(loaded->ShortNamesInHeader());
  EXPECT_FALSE(loaded->FieldUnitsInHeader());
  EXPECT_FALSE(loaded->FooterVisible());
  EXPECT_EQ(loaded->GetColumns()->Count(), 0);
  // The captions name what a click would switch to, not the present state: short names are on, so
  // the menu offers the long ones.
  EXPECT_EQ(loaded->GetHeaderNamesMenuCaption(), "Long field name");
  EXPECT_EQ(loaded->GetHeaderUnitsMenuCaption(), "With measurement units");

  // Deleting ignores case too. The stored last view is still "Mine", and ViewNeeded falls back to
  // the automatic view when it finds no view of that name.
  back->DeleteView("MINE");
  EXPECT_EQ(back->FindView("Mine"), nullptr);
  EXPECT_TRUE(back->ViewNeeded()->GetIsAutoSaveUserView());  // LastView names a deleted view
}

TEST_F(SettingsModels, ChangeProtocolListsAndCounts) {
  auto p = TVClass_DataChangeProtocol::CreateRoot();
  p->AddParameter(dcpChange, "A");
  p->AddParameter(dcpChange, "B");
  p->AddParameter(dcpChange, "A");
  p->AddParameter(dcpAdd, "");
  // Kinds outside the known range, 7 and -1, are dropped without an error and leave the lists
  // unchanged.
  p->AddParameter(7, "X");
  p->AddParameter(-1, "X");
  EXPECT_EQ(p->ParameterChange(), "A;B;A");
  EXPECT_EQ(p->ParameterCount(dcpChange), 3);
  EXPECT_EQ(p->ParameterAdd(), "");
  // The count cannot be derived from the text: one empty parameter gives "" with a count of 1,
  // while a reset list gives "" with 0.
  EXPECT_EQ(p->ParameterCount(dcpAdd), 1);
  auto back = RoundTrip(*p);
  EXPECT_EQ(back->ParameterChange(), "A;B;A");
  back->Reset();
  // The loop relies on the kinds being consecutive numbers from dcpAdd to dcpError.
  for (qint32 kind = dcpAdd; kind <= dcpError; ++kind) {
    EXPECT_EQ(back->ParameterList(kind), "");
    EXPECT_EQ(back->ParameterCount(kind), 0);
  }
  auto two = TVClass_DataChangeProtocol::CreateRoot();
  two->AddParameter(dcpChange, "A");
  two->AddParameter(dcpChange, "B");
  EXPECT_EQ(two->ParameterChange(), "A;B");
  EXPECT_EQ(two->ParameterCount(dcpChange), 2);
}

TEST_F(SettingsModels, CommandScriptsAndClassDescriptions) {
  auto scripts = TVClass_CommandScripts::CreateRoot();
  TVClass_CommandScript* s = scripts->AddScript();
  // A script without a display name answers the general word; once a name is set, that name takes
  // its place.
  EXPECT_EQ(s->GetUserClassName(), "Script");
  EXPECT_EQ(s->GetCSVTempFileFormat(), sctf_US);
  s->SetDisplayName("Grid");
  s->SetCSVTempFileFormat(sctf_LocalSettings);
  EXPECT_EQ(scripts->GetUserClassName(), "Script assemblage");
  auto back = RoundTrip(*scripts);
  EXPECT_EQ(back->Script(0)->GetUserClassName(), "Grid");
  EXPECT_EQ(back->Script(0)->GetCSVTempFileFormat(), sctf_LocalSettings);

  auto doc = TVClass_VardokDeveloperDocumentation::CreateRoot();
  // Classes and properties are added in descending order on purpose: finding TVClass_B and Zeta
  // first after the round trip shows that the stored order is kept and nothing is sorted.
  for (const char* name : {"TVClass_B", "TVClass_A"}) {
    auto* c = doc->GetVardokClassDescriptions()->AddClassToCollection<TVClass_VardokClassDescription>();
    c->SetVardokClassName(name);
    for (const char* prop : {"Zeta", "Alpha"})
      c->GetVardokPropertyDescriptions()->AddClassToCollection<TVClass_VardokPropertyDescription>()->SetPropertyName(prop);
    c->GetVardokSubClassDescriptions()->AddClassToCollection<TVClass_VardokClassDescriptionRef>()->SetVClassName("Child");
  }
  auto docBack = RoundTrip(*doc);
  EXPECT_TRUE(docBack->Compare_ClassIdenticalWith(doc.get()));
  // The collection hands out its items by a base type; the cast holds because the loop above added
  // objects of this one class.
  auto* first = static_cast<TVClass_VardokClassDescription*>(docBack->GetVardokClassDescriptions()->CollectionItemClass(0));
  EXPECT_EQ(first->VardokClassName(), "TVClass_B");
  EXPECT_EQ(first->GetVardokPropertyDescriptions()->CollectionItemClass(0)->GetUserClassName(), "Zeta");
}

TEST_F(SettingsModels, RTFTemplatesStartWithTheEmptyDocument) {
  auto t = TVClass_ADC_NewRTFTemplate::CreateRoot();
  const QByteArray expected =
      "{\\rtf1\\ansi\\ansicpg1252\\deff0\\deflang1031{\\fonttbl{\\f0\\fswiss\\fcharset0 "
      "Verdana;}}\\viewkind4\\uc1\\pard\\f0\\fs20\\par}";
  EXPECT_EQ(t->RTFTemplateData(), expected);
  EXPECT_FALSE(t->RTFTemplateData().endsWith('\0'));
  EXPECT_EQ(t->GetDocumentType(), "RTF");

  // A stored template keeps its own text.
  t->SetRTFTemplateData("{\\rtf1 own}");
  EXPECT_EQ(RoundTrip(*t)->RTFTemplateData(), "{\\rtf1 own}");
  // Preparing empties the text. An empty text is what makes the next load put the empty document
  // in, whereas "{\rtf1 own}" came back unchanged.
  t->PrepareRTFTemplateData();
  EXPECT_TRUE(t->RTFTemplateData().isEmpty());
  EXPECT_EQ(RoundTrip(*t)->RTFTemplateData(), expected);  // read back, it starts anew

  auto list = TVClass_ADC_NewDocument::CreateRoot();
  EXPECT_EQ(list->GetUserClassName(), "Create document");
  // The round-trip result is a temporary that dies at the end of this statement, so the list must
  // hold its own copy.
  list->AddClassCopyToCollection(RoundTrip(*t).get());
  EXPECT_EQ(RoundTrip(*list)->Count(), 1);
}

}  // namespace
