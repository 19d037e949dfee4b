// The settings tree of a borehole log: its defaults and what a stored tree keeps,
// the picture-log switch, the operation parameters a layer query aligns and a stored
// layout drops, the translated text macro, the libraries of the layer signs and the
// editor's tree, which follows the switches.

#include <gtest/gtest.h>

#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <functional>
#include <vector>

#include "framework/classes/localize_strings.h"
#include "framework/classes/translation_types.h"
#include "data/queries/layer/layer_query.h"
#include "data/queries/layer/layer_query_definitions.h"
#include "data/queries/layer/layer_query_registry.h"
#include "graphics/elements/element_fixtures.h"
#include "graphics/elements/scale_params.h"
#include "graphics/logs/elements/log_settings.h"
#include "drawing/default_libraries.h"
#include "drawing/font.h"
#include "drawing/graphic_sign.h"
#include "drawing/line.h"
#include "drawing/sign_outline.h"
#include "drawing/sign_libraries.h"
#include "drawing/symbol_libraries.h"
#include "framework/persistent/legacy/legacy_graphics.h"
#include "modules/foundation/input_properties.h"
#include "support/ansi_stream.h"
#include "support/reloaded.h"
#include "support/test_tree_handlers.h"

namespace {

using S = QString;

}  // namespace

// Readable failure messages.
inline void PrintTo(const QString& AText, std::ostream* AOut) { *AOut << '"' << AText.toStdString() << '"'; }

namespace {

// GoogleTest builds a new fixture object for each test, so Log starts out as a new tree and a test
// may change it freely. The interface language is global and outlives the fixture, which is why
// TearDown puts it back.
class LogSettings : public ::testing::Test {
 protected:
  // Inherited by the two derived fixtures, so it runs once per suite, not once per program, and
  // must bear repeated calls.
  static void SetUpTestSuite() { InitElementTests(); }
  // Runs even after a failed ASSERT has left the test early, so a test that switched to German,
  // Dutch or Russian does not pass that language on to the next one.
  void TearDown() override { CurrentUILanguage = gstr_english; }

  // The helpers take a const log but return mutable parts of it, so the same call serves for
  // checking and for changing. The pointers stay usable only as long as that log lives.
  static TVClass_LogLayers* Layers(const TVClass_Log& ALog) {
    return ALog.LogGraphic()->LogBorhole()->LogLayers();
  }
  static TVClass_LogTextOptions* TextOptions(const TVClass_Log& ALog) { return ALog.LogText()->LogTextOptions(); }
  static TVClass_LogLayerQueryOperation* Operation(const TVClass_Log& ALog) {
    return ALog.LogDataSource()->LayerQuery()->LayerQueryOperation();
  }
  // Adds a value for the macro to the operation's parameters.
  static void AddParam(TVClass_LogLayerQueryOperation* AOperation, const QString& AMacro, const QString& AValue) {
    // Appends without looking for a value of the same macro. The order of the calls is the order
    // in which ParamMacros lists the values.
    auto* v = AOperation->OperationParams()->AddClassToCollection<TVClass_InputPropertyValue>();
    v->PropertyDefinitions()->SetMacroName(AMacro);
    v->SetInputValue(AValue);
  }
  // Gives one "MACRO=value" text per parameter in collection order, so a single list comparison
  // checks names, values, order and count. A parameter without a value appears as "DEPTH=", an
  // operation without parameters as an empty list.
  static QStringList ParamMacros(const TVClass_LogLayerQueryOperation* AOperation) {
    QStringList out;
    const TVClass_InputPropertiesValues* values = AOperation->OperationParams();
    for (qint32 i = 0; i < values->Count(); ++i)
      out << values->Item(i)->PropertyDefinitions()->MacroName() + u'=' + values->Item(i)->InputValue();
    return out;
  }

  std::unique_ptr<TVClass_Log> Log = TVClass_Log::CreateRoot();
};

// The first half pins the defaults. The second half stores values that differ from them, so a
// value lost on the way would come back as its default and fail the check.
TEST_F(LogSettings, ANewLogIsAGraphicColumnWithTheUsualSwitchesAndKeepsWhatWasChangedWhenStored) {
  const TVClass_LogLayers* layers = Layers(*Log);
  const TVClass_MainLayers* main = layers->MainLayers();
  const TVClass_LogTextOptions* text = TextOptions(*Log);
  const TVClass_LogSpecialElements* special = Log->LogGraphic()->LogSpecialElements();
  EXPECT_EQ(Log->LogGraphic()->DrawType(), dlogdt_Borhole);
  EXPECT_TRUE(layers->DrawLayers());
  EXPECT_TRUE(main->DrawMainLayers());
  EXPECT_TRUE(main->DrawColors());
  EXPECT_FALSE(main->Transparent());
  EXPECT_EQ(main->SignPenWidth(), 0);
  EXPECT_EQ(main->LayerSign()->SignType(), dlogst_auto);
  EXPECT_EQ(main->LayerSignLevel()->LevelType(), dlogsl_unique);
  EXPECT_EQ(layers->LogTRC(), 0);
  EXPECT_TRUE(layers->LogWidthAuto());
  EXPECT_EQ(layers->LogWidth(), 100);
  EXPECT_TRUE(text->DrawDepth());
  EXPECT_TRUE(text->DrawData());
  EXPECT_FALSE(text->AbsoluteDepth());
  EXPECT_FALSE(text->SetDecimals());
  EXPECT_EQ(text->Decimals(), 2);
  EXPECT_EQ(Log->LogText()->LogTextMacro()->TextType(), Klartext);
  EXPECT_TRUE(special->LogPlasticity()->DrawPlasticity());
  EXPECT_TRUE(special->LogPlasticity()->ShowInLegend());
  EXPECT_FALSE(special->LogLines()->DrawLines());
  EXPECT_FALSE(special->LogFilters()->DrawFilters());
  EXPECT_EQ(Log->LogDataSource()->SignSourceType(), dlogsst_data);
  // This default is also the value a loader has to supply when the stored tree has no index, which
  // a later test checks.
  EXPECT_EQ(Log->LogDataSource()->MFrameObjIndex(), 1);
  EXPECT_EQ(Log->LogDataSource()->LayerQuery()->LayerQueryType(), dloglqt_operation);
  EXPECT_EQ(Log->LogGraphic()->LogTable()->TableType(), dlogtt_table);
  ASSERT_NE(layers->SubLayers(), nullptr);
  ASSERT_NE(Log->LogBoreholeDocuments(), nullptr);

  Log->LogGraphic()->SetDrawType(dlogdt_table);
  Layers(*Log)->SetLogWidthAuto(false);
  Layers(*Log)->SetLogWidth(250);
  // The default is 2, so a loader that took 0 for "not set" would bring back 2 here.
  TextOptions(*Log)->SetDecimalsValue(0);
  TextOptions(*Log)->SetDrawDepth(false);
  Log->LogGraphic()->LogSpecialElements()->LogLines()->SetDrawLines(true);
  Log->LogText()->LogTextMacro()->SetTextType(UserDef);
  // The checks read a second, separate tree, so the values set on Log cannot satisfy them by
  // themselves.
  auto back = Reloaded(*Log);
  EXPECT_EQ(back->LogGraphic()->DrawType(), dlogdt_table);
  EXPECT_FALSE(Layers(*back)->LogWidthAuto());
  EXPECT_EQ(Layers(*back)->LogWidth(), 250);
  EXPECT_EQ(TextOptions(*back)->Decimals(), 0) << "a stored value is no missing one";
  EXPECT_FALSE(TextOptions(*back)->DrawDepth());
  EXPECT_TRUE(back->LogGraphic()->LogSpecialElements()->LogLines()->DrawLines());
  EXPECT_EQ(back->LogText()->LogTextMacro()->TextType(), UserDef);
}

// The prefix is the four characters ">DOC", the angle bracket included, and it decides between a
// picture log and a drawn one.
TEST_F(LogSettings, ADataSourceBeginningWithDOCMakesAPictureLog) {
  struct TCase {
    const char* DataSource;
    bool PictureLog;
  };
  // The cases mark the limits of the rule. Text may follow directly, as in ">DOCUMENTS", but case
  // counts (">doc" fails), a leading blank spoils the match, and "DOC" without the bracket or an
  // empty source does not qualify.
  for (const TCase& c : {TCase{">DOC", true}, TCase{">DOC Kernfotos", true}, TCase{">DOCUMENTS", true},
                         TCase{">doc Kernfotos", false}, TCase{">Doc", false}, TCase{" >DOC", false},
                         TCase{"DOC", false}, TCase{"Schichten", false}, TCase{"", false}}) {
    // One log serves all cases, so the answer has to follow the current data source: after three
    // picture logs, ">doc Kernfotos" must switch back to false.
    Log->LogDataSource()->SetDataSource(S(c.DataSource));
    EXPECT_EQ(Log->LogDataSource()->BuildFromDocuments(), c.PictureLog) << c.DataSource;
  }
}

TEST_F(LogSettings, TheObjectIndexOfAMultiObjectFrameIsOneOnlyWhenTheStoredTreeLacksIt) {
  TVClass_LogDataSource* source = Log->LogDataSource();
  // 0 is a valid index and must not be mistaken for a missing one, which would load as 1.
  source->SetMFrameObjIndex(0);
  EXPECT_EQ(Reloaded(*Log)->LogDataSource()->MFrameObjIndex(), 0);
  source->SetMFrameObjIndex(3);
  EXPECT_EQ(Reloaded(*Log)->LogDataSource()->MFrameObjIndex(), 3);
  // Removes the stored item itself instead of setting a value. As the index was 3 just before, the
  // 1 read back can only be the default filled in for a missing item.
  source->FreeObject(4);  // a tree stored before the index existed
  EXPECT_EQ(Reloaded(*Log)->LogDataSource()->MFrameObjIndex(), 1);
}

// Only a geothermic operation keeps parameter values in a stored layout, in every
// stored form.
TEST_F(LogSettings, StoringDropsTheParametersOfAllButGeothermicOperations) {
  struct TCase {
    TLayerQueryOperationType Type;
    QStringList Kept;
  };
  // The same two parameters are added for every type, so the expected list depends on the type
  // alone: empty for three of them, both values in the order of adding for the geothermic one.
  for (const TCase& c : {TCase{dloglct_classification, {}}, TCase{dloglct_generalisation, {}},
                         TCase{dloglct_profiletype, {}},
                         TCase{dloglct_geothermic, {S("POWER=2,5"), S("DEPTH=3")}}}) {
    // Form 0 is the round trip through Reloaded, form 1 the class XML and form 2 the class JSON.
    // Dropping the values in just one of these paths would fail the other passes.
    for (int form = 0; form < 3; ++form) {
      // A new log per pass is needed because AddParam appends; a reused one would hold four values
      // in the second pass.
      auto log = TVClass_Log::CreateRoot();
      TVClass_LogLayerQueryOperation* op = Operation(*log);
      op->SetOperationType(c.Type);
      AddParam(op, S("POWER"), S("2,5"));
      AddParam(op, S("DEPTH"), S("3"));
      // Forms 1 and 2 load into this empty root, while form 0 replaces it with the reloaded tree.
      auto back = TVClass_Log::CreateRoot();
      if (form == 0) {
        back = Reloaded(*log);
      } else if (form == 1) {
        back->LoadFromClassXMLString(log->SaveToClassXMLString());
      } else {
        back->LoadFromClassJSONString(log->SaveToClassJSONString());
      }
      EXPECT_EQ(ParamMacros(Operation(*back)), c.Kept) << int(c.Type) << " form " << form;
      // Shows that only the parameters were dropped: an operation lost as a whole would also give
      // an empty list, but not the type that was set.
      EXPECT_EQ(Operation(*back)->OperationType(), c.Type);
    }
  }
}

// The geothermic operation's input properties in its layer query decide which values
// the operation keeps.
class LogLayerQueryParams : public LogSettings {
 protected:
  // Writes a layer query with a single geothermic and the input properties POWER and DEPTH, then
  // builds a log that refers to it. The file has to exist before an operation is prepared, because
  // the query object ends with this method and the tests reach it only through the file.
  void SetUp() override {
    auto query = TVClass_SVQ_LayerQuery::CreateRoot();
    // The only geothermic in the query; NewOperation refers to it by the id 1.
    auto* g = query->Execute()->Geothermics()->AddClassToCollection<TVClass_SVQ_Geothermic>();
    g->SetGeothermicName(S("Heat"));
    for (const char* macro : {"POWER", "DEPTH"}) {
      auto* p = g->InputProperties()->AddClassToCollection<TVClass_InputProperty>();
      p->SetMacroName(S(macro));
      p->SetDescription(S("about ") + S(macro));
    }
    File = Dir.filePath(S("HEAT.VLQ"));
    query->SaveVardokClassToFile(File);
    NewOperation();
  }
  // The registry goes before the base class cleans up. The last case of the table test has freed
  // it already, so freeing must also work when there is none.
  void TearDown() override {
    FreeVardokLayerQueries();
    LogSettings::TearDown();
  }
  // A new log whose geothermic operation names operation 1 of the file and holds two values.
  void NewOperation() {
    // Called here and not once in SetUp, so that an operation built after a case has a registry to
    // look in, whatever that case did to it.
    CreateVardokLayerQueries(nullptr);
    // Replacing Log destroys the previous tree and with it the object Op points to, so Op must be
    // fetched again before its next use.
    Log = TVClass_Log::CreateRoot();
    Op = Operation(*Log);
    Op->SetOperationType(dloglct_geothermic);
    Op->SetOperationFileName(File);
    Op->SetOperationID(1);
    // "old" matches no input property of the query, while "power" differs from POWER only in case.
    // Together they show what is dropped and what is carried over.
    AddParam(Op, S("old"), S("x"));
    AddParam(Op, S("power"), S("2,5"));
  }

  // Removes the folder and the query files in it when the fixture is destroyed.
  QTemporaryDir Dir;
  QString File;
  // Points into Log and owns nothing; valid until Log is replaced.
  TVClass_LogLayerQueryOperation* Op = nullptr;
};

TEST_F(LogLayerQueryParams, TheParametersFollowTheOperationsInputProperties) {
  Op->PrepareOperationParams();
  // The query sets names and order. "old" has no counterpart and goes, "power" hands its 2,5 to
  // POWER in the query's spelling, and DEPTH, which had no value, is added with an empty one.
  EXPECT_EQ(ParamMacros(Op), (QStringList{S("POWER=2,5"), S("DEPTH=")}));
  // The definition comes over with its description too, not just with the macro name.
  EXPECT_EQ(Op->OperationParams()->Item(1)->PropertyDefinitions()->Description(), S("about DEPTH"));
}

// When there is nothing to align with, the values entered must survive untouched, including "old"
// and the lower-case "power" that a successful alignment would have changed.
TEST_F(LogLayerQueryParams, WithoutQueryOperationOrGeothermicKindTheParametersStay) {
  const QStringList before{S("old=x"), S("power=2,5")};
  struct TCase {
    const char* Name;
    std::function<void()> Change;
  };
  // Each entry changes one thing in an otherwise working operation, so the list staying as it was
  // can be put down to that one change.
  const std::vector<TCase> cases = {
      {"a missing file", [&] { Op->SetOperationFileName(Dir.filePath(S("NONE.VLQ"))); }},
      {"a file that is no layer query",
       [&] {
         QFile f(Dir.filePath(S("BAD.VLQ")));
         // ASSERT returns only from this lambda. After a failure here the loop still prepares and
         // checks the operation, with the file name left as it was.
         ASSERT_TRUE(f.open(QIODevice::WriteOnly));
         f.write("no query");
         f.close();
         Op->SetOperationFileName(f.fileName());
       }},
      {"an operation id the query lacks", [&] { Op->SetOperationID(7); }},
      {"a classification", [&] { Op->SetOperationType(dloglct_classification); }},
      {"no layer-query registry", [&] { FreeVardokLayerQueries(); }},
  };
  for (const TCase& c : cases) {
    // Must come before the change: it restores the file name, id, type and registry altered by the
    // case before.
    NewOperation();
    c.Change();
    Op->PrepareOperationParams();
    EXPECT_EQ(ParamMacros(Op), before) << c.Name;
  }
}

TEST_F(LogSettings, AMacroStoredBeforeTranslationsBecomesTheInterfaceLanguagesText) {
  TVClass_LogTextMacro* macro = Log->LogText()->LogTextMacro();
  // Writes property 2 directly, because SetTextMacro would enter a translation as well and the
  // older state would not arise.
  macro->SetPVString(2, S("$SCHICHT$"));  // as an older layout holds it: no translations
  ASSERT_EQ(macro->TextMacro_LocalizeStrings()->Count(), 0);
  // With no translation to choose from, the getter falls back to the text of property 2.
  EXPECT_EQ(macro->TextMacro(), S("$SCHICHT$"));
  // Loading is what makes the translation: the source had none, and the reloaded macro holds its
  // text under the current interface language, English here.
  auto back = Reloaded(*Log);
  const TVClass_LogTextMacro* loaded = back->LogText()->LogTextMacro();
  EXPECT_EQ(loaded->TextMacro_LocalizeStrings()->GetString(gstr_english), S("$SCHICHT$"));
  EXPECT_EQ(loaded->TextMacro(), S("$SCHICHT$"));

  // Written, the text goes to property 2 and to the interface language; read, the
  // interface language's translation wins, with the usual fallbacks.
  TVClass_LogTextMacro* m = back->LogText()->LogTextMacro();
  // Written while English is the interface language, so this becomes the English text and later
  // serves as the fallback for Dutch.
  m->SetTextMacro(S("$LAYER$"));
  CurrentUILanguage = gstr_german;
  m->SetTextMacro(S("$SCHICHT_DE$"));
  // Property 2 holds whatever was written last, regardless of language. Back in English it still
  // has the German text, yet the getter returns "$LAYER$" from the translations.
  EXPECT_EQ(m->GetPVString(2), S("$SCHICHT_DE$"));
  EXPECT_EQ(m->TextMacro(), S("$SCHICHT_DE$"));
  CurrentUILanguage = gstr_english;
  EXPECT_EQ(m->TextMacro(), S("$LAYER$"));
  CurrentUILanguage = gstr_dutch;
  EXPECT_EQ(m->TextMacro(), S("$LAYER$")) << "no Dutch text: the English one";
}

TEST_F(LogSettings, AMacroOfAnOlderRussianLayoutIsDecodedWithTheTextFontsSet) {
  CurrentUILanguage = gstr_russian;
  // The same stored bytes are read with two character sets of the text font: 204 must give the
  // Cyrillic letters back, 0 must decode them as ordinary ANSI text.
  for (const quint8 charSet : {quint8(204), quint8(0)}) {
    auto log = TVClass_Log::CreateRoot();
    // Set before saving, since the loader can learn the character set only from the stored tree.
    log->LogText()->Schriftart()->SetFontCharSet(charSet);
    log->LogText()->LogTextMacro()->SetPVString(2, S("Песок $A$"));
    TVardokStream current;
    log->SaveVardokClassToStream(current);
    // The log is saved in the current form first and its texts are then turned into Cyrillic ANSI
    // bytes, which gives an older layout without a stored sample file.
    const QByteArray older = ObjectStreamToCyrillicAnsi(current.Data());
    ASSERT_FALSE(older.isEmpty());
    TVardokStream s(older);
    auto back = TVClass_Log::CreateRoot();
    {
      // Switches the text format of streams only for this block, so that the load sees ANSI texts
      // and the checks after it run with the former setting.
      const TStreamStringFormatScope ansiTexts(0);
      back->LoadVardokClassFromStream(s);
    }
    // For character set 0 the expected text is computed from the same bytes with DecodeAnsiString,
    // so the test does not spell out the resulting letters.
    const QString expected =
        charSet == 204 ? S("Песок $A$") : DecodeAnsiString(EncodeCyrillicAnsi(u"Песок $A$"));
    const TVClass_LogTextMacro* macro = back->LogText()->LogTextMacro();
    EXPECT_EQ(macro->GetPVString(2), expected) << int(charSet);
    EXPECT_EQ(macro->TextMacro(), expected) << "the translation follows: " << int(charSet);
  }
}

TEST_F(LogSettings, TheLibrariesOfTheLayerSignsAreLoadedAndAMissingOneIsLeftOut) {
  QTemporaryDir dir;
  // The slash is needed because the file names are simply appended to the folder.
  const QString folder = dir.path() + u'/';
  // Standard 1 draws with DIN4023 signs and SLAYSYMB symbols; only the signs are there
  // besides the default libraries.
  CreateDefaultSignLib()->SaveVardokClassToFile(folder + S("VARDDEF.SGN"));
  CreateDefaultSymbolLib()->SaveVardokClassToFile(folder + S("VARDDEF.SYM"));
  // The content is that of the default library; only the file name matters, as the registry is
  // asked for "DIN4023".
  CreateDefaultSignLib()->SaveVardokClassToFile(folder + S("DIN4023.SGN"));
  // The registries are set up only once the library files are in the folder, and the translation
  // types, created first, are freed last. Only EXPECT checks are used here, so a failed one does
  // not skip the freeing at the end.
  CreateVardokTranslationTypes();
  CreateSignRegistry(folder, QString());
  CreateSymbolRegistry(folder);
  Layers(*Log)->SetLogTRC(1);
  // The missing symbol library must neither throw nor keep the sign library from being loaded,
  // which the next two checks tell apart.
  EXPECT_NO_THROW(Log->LoadSgnSymTabs());
  EXPECT_TRUE(SignRegistry->IsLoaded(S("DIN4023")));
  EXPECT_FALSE(SymbolRegistry->IsLoaded(S("SLAYSYMB")));
  FreeSymbolRegistry();
  FreeSignRegistry();
  EXPECT_NO_THROW(Log->LoadSgnSymTabs()) << "no registries: nothing to load";
  FreeVardokTranslationTypes();
}

TEST_F(LogSettings, TheEditorsAskTheElementThatOwnsTheSettings) {
  auto graphic = TVClass_Graphic::CreateRoot();
  auto* element = static_cast<TTestElement*>(
      graphic->GetGraphicObjects()->AddClassToCollection(TTestElement::StaticClass()));
  // Hangs the log below an element, so parts at different depths, the data source and the text
  // macro, have an owner to find. The log of the fixture is a root and has none.
  auto* log = element->AddClassToCollection<TVClass_Log>();
  EXPECT_EQ(log->LogDataSource()->GetFrameInfoHandler(), element);
  EXPECT_EQ(log->LogText()->LogTextMacro()->GetFrameInfoHandler(), element);
  EXPECT_EQ(Log->LogDataSource()->GetFrameInfoHandler(), nullptr) << "no element above";
}

// The help ids the editor shows, on a new tree and on one read back: some parts take
// the id of the class that holds them.
TEST_F(LogSettings, TheTreeCarriesItsHelpIdsAlsoWhenReadBack) {
  auto loaded = Reloaded(*Log);
  // The reloaded tree gets the same checks because the ids must also be right on parts that were
  // created by loading.
  for (const TVClass_Log* log : {Log.get(), loaded.get()}) {
    const TVClass_LogTable* table = log->LogGraphic()->LogTable();
    const TVClass_LogText* text = log->LogText();
    const TVClass_LogLayerSingleQuery* single = log->LogDataSource()->LayerQuery()->LayerSingleQuery();
    // Built anew for each log, as it holds pointers into that log. The ticks of the text options
    // show an id taken from above: they carry 3041, the id of the log text.
    const std::vector<std::pair<const TV_Vardok*, qint32>> ids = {
        {log, 2468},
        {log->LogDataSource(), 3036},
        {Operation(*log), 3143},
        {single, 3145},
        {single->QuerySign(), 3147},
        {Layers(*log), 3043},
        {table, 3045},
        {table->Boundaries(), 3264},
        {table->Sides(), 3266},
        {table->Ticks(), 3270},
        {table->SignOutLine(), 3273},
        {text, 3041},
        {text->LogTextMacro(), 3286},
        {text->Schriftart(), 3288},
        {text->LogTextOptions()->TextTicks(), 3041},
    };
    for (const auto& [object, id] : ids)
      EXPECT_EQ(object->HelpClassID(), id) << object->ClassName().toStdString() << (log == Log.get() ? " new" : " read");
  }
}

// The editor's tree by class names, "parent/child", with the log as root.
class LogEditorTree : public LogSettings {
 protected:
  // Builds the editor's tree into a recorder and returns one "parent/child" entry per node, in the
  // order of adding. The recorder is local, so the log is disconnected from it, children first,
  // before the method returns.
  QStringList Tree(TVClass_Log& ALog) {
    TClassNodeRecorder recorder;
    ALog.TreeViewUI_AddRootClassTree(&recorder);
    ALog.TreeViewUI_ClearChildsConnection();
    ALog.TreeViewUI_ClearConnection();
    return recorder.Nodes;
  }
};

TEST_F(LogEditorTree, TheTreeShowsTheChildrenTheSwitchesUse) {
  const QStringList plain = Tree(*Log);
  // An exact comparison, so order and completeness count as well. The root has "-" for a parent.
  // The layer query, the table and the document settings exist in the log but are left out,
  // because no default switch uses them.
  EXPECT_EQ(plain, (QStringList{
                       S("-/TVClass_Log"),
                       S("TVClass_Log/TVClass_LogDataSource"),
                       S("TVClass_Log/TVClass_LogGraphic"),
                       S("TVClass_LogGraphic/TVClass_LogLayers"),
                       S("TVClass_LogLayers/TVClass_MainLayers"),
                       S("TVClass_MainLayers/TVClass_LayerSign"),
                       S("TVClass_MainLayers/TVClass_LayerSignLevel"),
                       S("TVClass_MainLayers/TVClass_LayerBorders"),
                       S("TVClass_LogLayers/TVClass_SubLayers"),
                       S("TVClass_LogGraphic/TVClass_LogSpecialElements"),
                       S("TVClass_LogSpecialElements/TVClass_LogPlasticity"),
                       S("TVClass_LogSpecialElements/TVClass_LogLines"),
                       S("TVClass_LogSpecialElements/TVClass_LogFilters"),
                       S("TVClass_Log/TVClass_LogText"),
                       S("TVClass_LogText/TVClass_LogTextMacro"),
                       S("TVClass_LogTextMacro/TVClass_LocalizeStrings"),
                       S("TVClass_LogText/TVClass_Font"),
                       S("TVClass_LogText/TVClass_Line"),
                   }));

  // Added and Gone name only the differences from the default tree that a switch must cause; other
  // nodes are not checked.
  struct TCase {
    const char* Name;
    std::function<void(TVClass_Log&)> Switch;
    QStringList Added, Gone;
  };
  const std::vector<TCase> cases = {
      {"a picture log shows its document settings instead of drawing and text",
       [](TVClass_Log& l) { l.LogDataSource()->SetDataSource(S(">DOC")); },
       {S("TVClass_Log/TVClass_LogBoreholeDocuments")},
       {S("TVClass_Log/TVClass_LogGraphic"), S("TVClass_Log/TVClass_LogText")}},
      {"colouring by a layer query shows the query and its operation",
       [](TVClass_Log& l) { l.LogDataSource()->SetSignSourceType(dlogsst_query); },
       {S("TVClass_LogDataSource/TVClass_LogLayerQuery"),
        S("TVClass_LogLayerQuery/TVClass_LogLayerQueryOperation")},
       {}},
      {"a single condition shows itself and its sign",
       [](TVClass_Log& l) {
         // Both settings are needed: the query type has no visible effect until the signs are
         // taken from a query.
         l.LogDataSource()->SetSignSourceType(dlogsst_query);
         l.LogDataSource()->LayerQuery()->SetLayerQueryType(dloglqt_singlequery);
       },
       {S("TVClass_LogDataSource/TVClass_LogLayerQuery"),
        S("TVClass_LogLayerQuery/TVClass_LogLayerSingleQuery"),
        S("TVClass_LogLayerSingleQuery/TVClass_GraphicSign")},
       {}},
      {"a geothermic operation shows its parameters and display options",
       [](TVClass_Log& l) {
         // The query type can stay as it is, since a new log already uses an operation; only its
         // kind has to change.
         l.LogDataSource()->SetSignSourceType(dlogsst_query);
         Operation(l)->SetOperationType(dloglct_geothermic);
       },
       {S("TVClass_LogLayerQueryOperation/TVClass_InputPropertiesValues"),
        S("TVClass_LogLayerQueryOperation/TVClass_LogLayerQueryGeothermic")},
       {}},
      {"the table form shows only the table and its lines",
       [](TVClass_Log& l) { l.LogGraphic()->SetDrawType(dlogdt_table); },
       {S("TVClass_LogGraphic/TVClass_LogTable"), S("TVClass_LogTable/TVClass_Line")},
       {S("TVClass_LogGraphic/TVClass_LogLayers"), S("TVClass_LogGraphic/TVClass_LogSpecialElements")}},
      {"table shapes show only their outline",
       [](TVClass_Log& l) {
         // The circle matters only in table form. The default table type shows lines, as the case
         // before checks, and the circle puts the outline in their place.
         l.LogGraphic()->SetDrawType(dlogdt_table);
         l.LogGraphic()->LogTable()->SetTableType(dlogtt_circle);
       },
       {S("TVClass_LogGraphic/TVClass_LogTable"), S("TVClass_LogTable/TVClass_SignOutLine")},
       {S("TVClass_LogTable/TVClass_Line")}},
      {"without layers the column shows no layer settings",
       [](TVClass_Log& l) { Layers(l)->SetDrawLayers(false); },
       {},
       {S("TVClass_LogLayers/TVClass_MainLayers"), S("TVClass_LogLayers/TVClass_SubLayers")}},
      {"without main layers their three settings go",
       [](TVClass_Log& l) { Layers(l)->MainLayers()->SetDrawMainLayers(false); },
       {},
       {S("TVClass_MainLayers/TVClass_LayerSign"), S("TVClass_MainLayers/TVClass_LayerSignLevel"),
        S("TVClass_MainLayers/TVClass_LayerBorders")}},
  };
  for (const TCase& c : cases) {
    // A new log per case keeps the switches from adding up.
    auto log = TVClass_Log::CreateRoot();
    c.Switch(*log);
    const QStringList nodes = Tree(*log);
    for (const QString& n : c.Added) EXPECT_TRUE(nodes.contains(n)) << c.Name << ": " << n.toStdString();
    for (const QString& n : c.Gone) EXPECT_FALSE(nodes.contains(n)) << c.Name << ": " << n.toStdString();
  }
}

TEST_F(LogEditorTree, InsideAGraphicDocumentItsScaleComesFirst) {
  auto graphic = TVClass_Graphic::CreateRoot();
  // The scale is a neighbour of the log inside the graphic, not a part of it, and yet the editor
  // has to list it under the log, ahead of the log's own parts.
  auto* scale = graphic->AddClassToCollection<TVClass_ScaleParams>();
  auto* log = graphic->AddClassToCollection<TVClass_Log>();
  const QStringList nodes = Tree(*log);
  // Keeps just the direct children of the log. The anchor and the slash shut out the root entry
  // "-/TVClass_Log" and parents such as TVClass_LogGraphic, whose names begin the same way.
  const QStringList top = nodes.filter(QRegularExpression(S("^TVClass_Log/")));
  EXPECT_EQ(top, (QStringList{S("TVClass_Log/TVClass_ScaleParams"), S("TVClass_Log/TVClass_LogDataSource"),
                              S("TVClass_Log/TVClass_LogGraphic"), S("TVClass_Log/TVClass_LogText")}));
  EXPECT_EQ(scale->HelpClassID(), 3035);
  // Disconnected by itself, because the scale belongs to the graphic and not to the log.
  scale->TreeViewUI_ClearConnection();
}

// The stored forms name every item as the settings do, and read back what they wrote.
TEST_F(LogSettings, EveryStoredFormNamesTheItemsAndReadsThemBack) {
  // The values are spread over the data source, the graphic and the text, so a branch that a
  // stored form leaves out shows up in the comparison.
  Log->LogDataSource()->SetDataSource(S("Schichten"));
  Log->LogDataSource()->SetDocumentSource(S("$OBJID$"));
  Operation(*Log)->SetOperationFileName(S("HEAT.VLQ"));
  Log->LogDataSource()->LayerQuery()->LayerSingleQuery()->SetQueryField(S("SCHICHTEN.PETRO"));
  Layers(*Log)->MainLayers()->LayerSignLevel()->SetMergedLevel(3);
  Log->LogText()->LogTextMacro()->SetTextMacro(S("$PETRO$"));
  Log->LogText()->Schriftart()->SetFontName(S("Arial"));
  // The tag names looked for below end in a blank, so a longer tag with the same beginning does
  // not count as a match.
  const QString xml = Log->SaveToClassXMLString();
  const QString json = Log->SaveToClassJSONString();
  // Class XML names the child objects by their classes, class JSON every item by its name.
  for (const char* name : {"<LogDataSource ", "<LogBorhole ", "<LayerSignLevel ", "<LogTextMacro ",
                           "<LogBoreholeDocuments ", "<SubLayers "})
    EXPECT_TRUE(xml.contains(S(name))) << name;
  // The quotes belong to the search text, so only a complete name matches.
  for (const char* name : {"\"LogDataSource\"", "\"OperationFile\"", "\"GraphicSign\"", "\"MFrameObjIndex\"",
                           "\"LogBorhole\"", "\"MergedLevel\"", "\"TextMacro_LocalizeStrings\"", "\"Schriftart\"",
                           "\"LogBoreholeDocuments\"", "\"SubLayers\"", "\"SetDecimals\""})
    EXPECT_TRUE(json.contains(S(name))) << name;
  std::vector<std::unique_ptr<TVClass_Log>> back;
  // The XML and the JSON text are each loaded into a new root, so neither can profit from values
  // the other brought in.
  back.push_back(TVClass_Log::CreateRoot());
  back.back()->LoadFromClassXMLString(xml);
  back.push_back(TVClass_Log::CreateRoot());
  back.back()->LoadFromClassJSONString(json);
  back.push_back(Reloaded(*Log));
  for (const auto& b : back) {
    // Compares the whole tree with the source. The three checks after it name single items from
    // different branches, which makes a failure easier to place.
    EXPECT_TRUE(b->Compare_ClassIdenticalWith(Log.get()));
    EXPECT_EQ(Operation(*b)->OperationFileName(), S("HEAT.VLQ"));
    EXPECT_EQ(b->LogText()->Schriftart()->FontName(), S("Arial"));
    EXPECT_EQ(b->LogText()->LogTextMacro()->TextMacro(), S("$PETRO$"));
  }
}

}  // namespace
