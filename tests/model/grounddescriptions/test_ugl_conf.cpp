// Ground-description configurations: the file with and without its header, the
// layer table structure, validation of description types, and the registry.

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include "core/shell_dialogs.h"
#include "model/dictionaries/dictionary_fixture.h"
#include "framework/persistent/stream_test_util.h"
#include "framework/persistent/valid_info.h"
#include "framework/persistent/version_history.h"
#include "model/grounddescriptions/ugl_conf.h"
#include "model/grounddescriptions/ugl_configs.h"
#include "model/objecttypes/dictionary_registration.h"
#include "model/tables/field_defs.h"
#include "model/tables/table_description.h"
#include "model/tables/table_structure.h"

namespace {

class UGLConfTest : public ::testing::Test {
 protected:
  // GoogleTest calls this once per test suite. UGLConfigsTest inherits it, so the registration
  // runs again for that suite and has to tolerate the repetition.
  static void SetUpTestSuite() { RegisterDictionaryTestClasses(); }
};

// Standard 12 "SEP" with property 3 (dictionary S3PETRO) and property 4 (free text).
std::unique_ptr<TVClass_UGL_Conf> MakeConf() {
  // The caller owns the root; the raw pointers below are used only to fill in objects that the
  // collections have created.
  auto conf = TVClass_UGL_Conf::CreateRoot();
  conf->ConfDescriptor = QStringLiteral("BOREHOLES");
  auto* s = conf->GetUGL_Conf_Standards()->AddClassToCollection<TVClass_UGL_Conf_Standard>();
  s->SetStandardID(12);
  s->SetName(QStringLiteral("SEP"));
  s->SetClassLanguage(1);
  // A dictionary held by the standard itself and not by a property. It gets no layer field, but it
  // appears in the dictionary list and in the registration.
  s->SetInterbeddedDictionary(QStringLiteral("S3WECHS"));
  auto* p = s->UGL_Conf_Properties()->AddClassToCollection<TVClass_UGL_Conf_Property>();
  p->SetPropertyID(3);
  p->SetDictionary(QStringLiteral("S3PETRO"));
  p->Name_LocalizeStrings()->SetString(gstr_german, QStringLiteral("Petrographie"));
  p->Name_LocalizeStrings()->SetString(gstr_english, QStringLiteral("Petrography"));
  // Having no dictionary makes this property free text, which later shows in its field: options 0,
  // no Field_Dic and length 254.
  auto* free = s->UGL_Conf_Properties()->AddClassToCollection<TVClass_UGL_Conf_Property>();
  free->SetPropertyID(4);
  // Set in addition to the localized name, so that a test can delete the localized strings and
  // still have a name left.
  free->SetSingleName(QStringLiteral("Remark"));
  free->Name_LocalizeStrings()->SetString(gstr_english, QStringLiteral("Remark"));
  auto* g = s->UGL_Conf_GroundTypes()->AddClassToCollection<TVClass_UGL_Conf_GroundType>();
  g->SetGUID(1);
  g->SetCode(QStringLiteral("S"));
  g->UGL_Conf_PropertyLinks()->AddClassToCollection<TVClass_UGL_Conf_PropertyLink>()->SetPropertyID(3);
  conf->GetVersionHistory()->SetStreamGUID(QStringLiteral("{A}"));
  return conf;
}

TEST_F(UGLConfTest, WrittenWithHeaderReadsBackEqual) {
  auto conf = MakeConf();
  const QByteArray bytes = StoredBytes(*conf);
  TVardokStream s(bytes);
  TSReader r(s);
  // The reads must follow the header's order, since each moves the stream on: a zero word, the
  // identification, then the version as two bytes, 1 and 0.
  EXPECT_EQ(r.ReadWord(), 0);
  EXPECT_EQ(QString::fromLatin1(r.ReadAnsiString()), QStringLiteral("VARDOK-UGLCONFIG"));
  EXPECT_EQ(r.ReadByte(), 1);
  EXPECT_EQ(r.ReadByte(), 0);

  auto back = TVClass_UGL_Conf::CreateRoot();
  LoadBytes(*back, bytes);
  EXPECT_FALSE(back->WithOutStreamVersion);
  // The XML compares the content, and the bytes below compare the stored form, so a value lost in
  // loading or a change in writing shows up in one of them.
  EXPECT_EQ(back->SaveToClassXMLString(), conf->SaveToClassXMLString());
  EXPECT_EQ(StoredBytes(*back), bytes);
  // Writing adds no history item.
  EXPECT_EQ(back->GetVersionHistory()->HistoryItems()->Count(), 0);
}

TEST_F(UGLConfTest, StreamWithoutHeaderReadsAsTheOlderFormat) {
  // Root, standards, one standard whose name is an 8-bit string "Älter".
  const QByteArray bytes = TStreamBuilder()
                               .Node(0, 563, 1)
                               .Node(1, 562, 1)
                               .Node(0, 551, 1)
                               .Raw({2, 2, 5, 0, 0xC4, 'l', 't', 'e', 'r'})
                               .Bytes();
  auto conf = TVClass_UGL_Conf::CreateRoot();
  LoadBytes(*conf, bytes);
  ASSERT_EQ(conf->GetUGL_Conf_Standards()->Count(), 1);
  // The two bytes 5, 0 are the length, low byte first. The single byte 0xC4 must arrive as "Ä", so
  // the string is not read as UTF-8.
  EXPECT_EQ(conf->GetUGL_Conf_Standards()->Item(0)->Name(), QString::fromUtf8("Älter"));
  // False after loading does not mean here that the stream had a header.
  EXPECT_FALSE(conf->WithOutStreamVersion);  // cleared by the request
  // Written again it carries the header.
  TVardokStream out;
  conf->SaveVardokClassToStream(out);
  // Loading the older format does not make the object write it again.
  EXPECT_TRUE(out.HasCorrectHeader(STMIdf_UGLCONFIG));
  // A newer version than 1.0 is refused.
  QByteArray newer = StoredBytes(*MakeConf());
  // Offset of the major version: 2 bytes for the zero word, 2 for the string length and 16 for
  // "VARDOK-UGLCONFIG" make 20. Setting it to 2 turns version 1.0 into 2.0.
  newer[4 + 16] = 2;
  auto refused = TVClass_UGL_Conf::CreateRoot();
  EXPECT_THROW(LoadBytes(*refused, newer), EVardokError);
}

TEST_F(UGLConfTest, LayerTableStructureFields) {
  auto conf = MakeConf();
  // The table takes its name from ConfDescriptor and its language from the standard's class
  // language, 1.
  auto structure = conf->CreateLayerTableStructure(true);
  ASSERT_TRUE(structure);
  TVClass_FieldDefs* f = structure->FieldDefs();
  EXPECT_EQ(structure->Description()->Tab_Desc(), QStringLiteral("BOREHOLES"));
  EXPECT_EQ(structure->Description()->Tab_Opt(), 1280u);
  EXPECT_EQ(structure->Description()->Tab_Type(), 2);
  EXPECT_EQ(structure->Description()->Tab_Language(), 1);
  QStringList names;
  for (qint32 i = 0; i < f->Count(); ++i) names << f->FieldDef(i)->Field_Name();
  // Nine fixed fields come first, then one for each property. Its name is built from the standard
  // ID and the property ID, each padded to four decimal digits: 12 and 3 give "UGL_0012_0003".
  EXPECT_EQ(names, QStringList({"LOCID", "RECID", "LAYERID", "LAYERCNTR", "DEPTHFROM", "DEPTHTO", "GEOLDESC",
                                "GROUNDUNIT", "UNITSYMBOL", "UGL_0012_0003", "UGL_0012_0004"}));
  EXPECT_EQ(f->FindFieldDef(QStringLiteral("UGL_0012_0003"))->Field_Dic(), QStringLiteral("S3PETRO"));
  // The field with a dictionary has option value 4, the free text field 0.
  EXPECT_EQ(f->FindFieldDef(QStringLiteral("UGL_0012_0003"))->Field_Opt(), 4u);
  EXPECT_EQ(f->FindFieldDef(QStringLiteral("UGL_0012_0004"))->Field_Opt(), 0u);
  EXPECT_EQ(f->FindFieldDef(QStringLiteral("UGL_0012_0004"))->Field_Dic(), QString());
  EXPECT_EQ(f->FindFieldDef(QStringLiteral("UGL_0012_0004"))->Field_Len(), 254);
  EXPECT_EQ(conf->GetDictionaryDescriptor(QStringLiteral("UGL_0012_0003")), QStringLiteral("S3PETRO"));
  // An unknown field name yields an empty descriptor and no error.
  EXPECT_EQ(conf->GetDictionaryDescriptor(QStringLiteral("NOPE")), QString());
  QStringList vars;
  conf->GetVLQVarNames(vars);
  // Only the property with a dictionary is listed; the free text field is left out.
  EXPECT_EQ(vars, QStringList({"UGL_0012_0003"}));

  auto empty = TVClass_UGL_Conf::CreateRoot();
  auto plain = empty->CreateLayerTableStructure(true);
  // Without a standard there is no class language to take over, and 9 is used. The field count of
  // 9 then covers just the fixed fields.
  EXPECT_EQ(plain->Description()->Tab_Language(), 9);
  EXPECT_EQ(plain->FieldDefs()->Count(), 9);

  QStringList dictionaries;
  TIntegerList languages;
  conf->GetDictionaryList(dictionaries, &languages);
  // The standard's own dictionary comes before those of its properties, and the free text property
  // adds no empty entry. Both dictionaries share one language entry.
  EXPECT_EQ(dictionaries, QStringList({"S3WECHS", "S3PETRO"}));
  EXPECT_EQ(languages.Count(), 1);
}

TEST_F(UGLConfTest, ExtendedStyleSheetFieldsAndNames) {
  auto conf = MakeConf();
  TVClass_UGL_Conf_Standard* s = conf->GetUGL_Conf_Standards()->Item(0);
  // The second macro differs from the fixed field GEOLDESC only in case and must not create a
  // second field.
  for (const char* macro : {"SHORTDESC", "geoldesc"}) {
    auto* pair = s->UGL_Conf_ExtendedTransStyleSheets()->AddClassToCollection<TVClass_UGL_Conf_TransStyleSheets>();
    pair->SetMacroName(QString::fromLatin1(macro));
    pair->SetName(QStringLiteral("Short"));
  }
  auto structure = conf->CreateLayerTableStructure(false);
  // Taken before the call, because AddSpecialTranslationStyleFields extends this same collection
  // in place.
  const qint32 before = structure->FieldDefs()->Count();
  conf->AddSpecialTranslationStyleFields(structure->FieldDefs());
  ASSERT_EQ(structure->FieldDefs()->Count(), before + 1);  // "geoldesc" is GEOLDESC already
  EXPECT_EQ(structure->FieldDefs()->FindFieldDef(QStringLiteral("SHORTDESC"))->Field_Grp(),
            QStringLiteral("%UGLStyleSheet"));
  QStringList names;
  s->GetTranslationStyleNames(names);
  // Two pairs give three names: the entry at index 0 does not come from the loop above, and the
  // first pair follows at index 1 as its name with the macro in brackets.
  EXPECT_EQ(names.size(), 3);
  EXPECT_EQ(names[1], QStringLiteral("Short [SHORTDESC]"));
}

TEST_F(UGLConfTest, DescriptionTypeValidation) {
  auto conf = MakeConf();
  auto* s1 = conf->GetUGL_Conf_Standards()->Item(0);
  // Gets no name, which is why the full name checked below starts with a blank: an empty standard
  // name, the blank, then "Layers".
  auto* s2 = conf->GetUGL_Conf_Standards()->AddClassToCollection<TVClass_UGL_Conf_Standard>();
  // Fills in name, style sheet and macro, so each later failure comes from the one value that the
  // test changes.
  auto add = [](TVClass_UGL_Conf_Standard* s, const char* name, const char* macro) {
    auto* t = s->UGL_Conf_DescriptionTypes()->AddClassToCollection<TVClass_UGL_Conf_DescriptionType>();
    t->SetDescriptionTypeName(QString::fromLatin1(name));
    t->SetDescriptionTypeStylesheetRef(QStringLiteral("X"));
    t->SetDescriptionTypeDataSourceMacro(QString::fromLatin1(macro));
    return t;
  };
  add(s1, "Layers", "M1");
  TVClass_UGL_Conf_DescriptionType* t2 = add(s2, "Layers", "M2");
  TTV_ValidInfo info;
  // The name "Layers" occurs twice, but in different standards. Names have to be unique within one
  // standard only.
  EXPECT_TRUE(conf->ClassIsValid(nullptr, &info));
  EXPECT_EQ(conf->CountDescriptionTypes(), 2);
  EXPECT_EQ(conf->FindDescriptionType(QStringLiteral("M2")), t2);
  EXPECT_EQ(t2->DescriptionTypeFullName(), QStringLiteral(" Layers"));

  // Within s1 the name clashes with "Layers", as case does not count.
  TVClass_UGL_Conf_DescriptionType* t3 = add(s1, "LAYERS", "M3");
  EXPECT_FALSE(t3->ClassIsValid(t3, &info));
  EXPECT_EQ(info.ErrorMessage, GetMsgText(5619));
  t3->SetDescriptionTypeName(QStringLiteral("Other"));
  // Clashes with "M2" of the other standard. Unlike names, macros have to be unique across the
  // whole configuration, again ignoring case, which suits a lookup by macro alone as in
  // FindDescriptionType.
  t3->SetDescriptionTypeDataSourceMacro(QStringLiteral("m2"));
  EXPECT_FALSE(conf->ClassIsValid(nullptr, &info));
  EXPECT_EQ(info.ErrorMessage, GetMsgText(5628));
  t3->SetDescriptionTypeName(QString());
  // The macro is still "m2" at this point, yet the missing name is what gets reported.
  EXPECT_FALSE(t3->ClassIsValid(t3, &info));
  EXPECT_EQ(info.ErrorMessage, GetMsgText(5604));

  // A macro number without an entry gives an empty string.
  EXPECT_EQ(s1->UGL_Conf_DefaultMacros()->FindMacro(5), QString());
}

TEST_F(UGLConfTest, SingleLanguageNameOfAnOlderFileShowsInEveryLanguage) {
  auto conf = MakeConf();
  auto* old = conf->GetUGL_Conf_Standards()->Item(0)->UGL_Conf_Properties()->Item(1);
  // Item 1 is the free text property. With its localized strings gone before the bytes are stored,
  // only the single name "Remark" is left to be written.
  old->Name_LocalizeStrings()->FreeAll();
  const QByteArray bytes = StoredBytes(*conf);
  auto back = TVClass_UGL_Conf::CreateRoot();
  LoadBytes(*back, bytes);
  TVClass_UGL_Conf_Property* remark = back->GetUGL_Conf_Standards()->Item(0)->UGL_Conf_Properties()->Item(1);
  // The name must come back through the localized strings, although none were stored. Polish was
  // never set either and falls back to the same text.
  EXPECT_EQ(remark->Name_LocalizeStrings()->GetString(gstr_automatic), QStringLiteral("Remark"));
  EXPECT_EQ(remark->Name(), QStringLiteral("Remark"));
  EXPECT_EQ(remark->Name_LocalizeStrings()->GetUIString(gstr_polish), QStringLiteral("Remark"));
}

// ---- Registry ------------------------------------------------------------------------------------

class UGLConfigsTest : public UGLConfTest {
 protected:
  // Each test gets its own folder and its own global registration, which TearDown frees again, so
  // no dictionary entry passes from one test to the next.
  void SetUp() override {
    ASSERT_TRUE(FDir.isValid());
    CreateVardokDictionaryRegistration(Folder());
  }
  void TearDown() override { FreeVardokDictionaryRegistration(); }
  // The trailing slash is needed, because file names are simply appended to the result.
  QString Folder() const { return FDir.path() + QLatin1Char('/'); }
  void Write(const QString& AName, const QByteArray& ABytes) {
    QFile f(Folder() + AName);
    // A failed ASSERT leaves only this helper and not the calling test.
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // The file is flushed and closed when f goes out of scope, so the data is complete before the
    // test loads it.
    f.write(ABytes);
  }
  // Deletes the folder with its files when the test object is destroyed, which is after TearDown.
  QTemporaryDir FDir;
};

TEST_F(UGLConfigsTest, CheckLoadUGLLoadsOncePerDescriptorIgnoringCase) {
  Write(QStringLiteral("BOREHOLES.UGL"), StoredBytes(*MakeConf()));
  TUGLConfigs configs;
  configs.CheckLoadUGL(Folder(), QStringLiteral("BOREHOLES"));
  ASSERT_EQ(configs.Count(), 1);
  TVClass_UGL_Conf* first = configs.FindUGL(QStringLiteral("boreholes"));
  ASSERT_TRUE(first);
  EXPECT_EQ(first->ConfDescriptor, QStringLiteral("BOREHOLES"));
  configs.CheckLoadUGL(Folder(), QStringLiteral("Boreholes"));
  EXPECT_EQ(configs.Count(), 1);
  // The same pointer shows that the second call kept the loaded object and did not replace it by a
  // new one.
  EXPECT_EQ(configs.FindUGL(QStringLiteral("Boreholes")), first);
  configs.DeleteUGL(QStringLiteral("boreHOLES"));
  EXPECT_EQ(configs.Count(), 0);
}

TEST_F(UGLConfigsTest, CorruptOrMissingFileLeavesNoEntryAndIsTriedAgain) {
  QByteArray bytes = StoredBytes(*MakeConf());
  // Half of the bytes keep a valid header but end in the middle of the content.
  Write(QStringLiteral("BROKEN.UGL"), bytes.left(bytes.size() / 2));
  TUGLConfigs configs;
  configs.CheckLoadUGL(Folder(), QStringLiteral("BROKEN"));
  configs.CheckLoadUGL(Folder(), QStringLiteral("MISSING"));
  configs.CheckLoadUGL(Folder(), QStringLiteral("../BROKEN"));
  EXPECT_EQ(configs.Count(), 0);
  // WriteOnly truncates, so the full bytes replace the damaged file. The load below then succeeds,
  // which shows that the earlier failure was not remembered for this descriptor.
  Write(QStringLiteral("BROKEN.UGL"), bytes);
  configs.CheckLoadUGL(Folder(), QStringLiteral("BROKEN"));
  EXPECT_EQ(configs.Count(), 1);
  // Folder and file name are joined as they are, so the folder has to end with a slash.
  EXPECT_EQ(TUGLConfigs::GetUGLFileName(QStringLiteral("/sys/"), QStringLiteral("X")), QStringLiteral("/sys/X.UGL"));
}

TEST_F(UGLConfigsTest, AMissingConfigurationIsReportedWithItsFileName) {
  QStringList shown;
  // Dialogs have to be enabled for the presenter to be called; it then collects the text and
  // answers 1 in place of a user.
  NoUserInterface = false;
  SetMessageDialogPresenter([&](const TMessageDialogRequest& ARequest) {
    shown << ARequest.Caption + QLatin1Char('|') + ARequest.Text;
    return 1;
  });
  TUGLConfigs configs;
  EXPECT_EQ(configs.FindUGLErrorMessage(QStringLiteral("X")), nullptr);
  // Both globals are put back before the first ASSERT, which could leave the test early. The
  // presenter also refers to the local list shown and must not outlive it.
  SetMessageDialogPresenter(nullptr);
  NoUserInterface = true;
  ASSERT_EQ(shown.size(), 1);
  // Including the "|" in the comparison checks the whole caption and not just its beginning.
  EXPECT_TRUE(shown[0].startsWith(GetMsgText(2787) + QLatin1Char('|'))) << shown[0].toStdString();
  EXPECT_TRUE(shown[0].contains(QStringLiteral("X.UGL"))) << shown[0].toStdString();
}

TEST_F(UGLConfigsTest, UpdateCopiesMissingAndOlderConfigurations) {
  Write(QStringLiteral("NEW.UGL"), QByteArray("new"));
  Write(QStringLiteral("OTHER.TXT"), QByteArray("x"));
  // The test does not create this folder; UpdateConfigs has to do so.
  const QString target = Folder() + QStringLiteral("target/");
  TUGLConfigs::UpdateConfigs(Folder(), target);
  QFile copied(target + QStringLiteral("NEW.UGL"));
  ASSERT_TRUE(copied.open(QIODevice::ReadOnly));
  // "new" is no valid configuration, so the copy is made without reading the content.
  EXPECT_EQ(copied.readAll(), QByteArray("new"));
  EXPECT_FALSE(QFile::exists(target + QStringLiteral("OTHER.TXT")));
}

TEST_F(UGLConfigsTest, DictionariesAreRegisteredAndRemovedAgain) {
  Write(QStringLiteral("BOREHOLES.UGL"), StoredBytes(*MakeConf()));
  // An entry that does not come from a configuration, there to show that the removal below spares
  // it.
  VardokDictionaryRegistration->AddRegistrationItem(QStringLiteral("OTHER"), QStringLiteral("Other"), QString(), 0,
                                                   1, QString());
  TUGLConfigs configs;
  configs.CheckLoadUGL(Folder(), QStringLiteral("BOREHOLES"));
  configs.AddDictionariesToRegistration(*VardokDictionaryRegistration);
  TVClass_DictionaryRegistrationItem* petro =
      VardokDictionaryRegistration->GetRegistrationItemByDescriptor(QStringLiteral("S3PETRO"));
  ASSERT_TRUE(petro);
  EXPECT_EQ(petro->Options(), 560u);
  EXPECT_TRUE(petro->IsSEP3());
  EXPECT_EQ(petro->Delimiters(), QStringLiteral(",-()"));
  // Records which configuration the entry came from; the entry OTHER was registered by hand
  // instead.
  EXPECT_EQ(petro->Dic_UGLConfigDescriptor, QStringLiteral("BOREHOLES"));
  // Made up of the standard's name in brackets and the property's name in the same language.
  EXPECT_EQ(petro->DisplayName_LocalizeStrings()->GetString(gstr_german), QStringLiteral("(SEP) - Petrographie"));
  TVClass_DictionaryRegistrationItem* wechs =
      VardokDictionaryRegistration->GetRegistrationItemByDescriptor(QStringLiteral("S3WECHS"));
  ASSERT_TRUE(wechs);
  // The standard's own dictionary is registered with "-" as its one delimiter and without options,
  // unlike the property's dictionary with ",-()" and 560.
  EXPECT_EQ(wechs->Delimiters(), QStringLiteral("-"));
  EXPECT_EQ(wechs->Options(), 0u);

  // A static call that gets only the registration, so it has to tell from the entries themselves
  // which ones to remove.
  TUGLConfigs::RemoveDictionariesFromRegistration(*VardokDictionaryRegistration);
  EXPECT_FALSE(VardokDictionaryRegistration->GetRegistrationItemByDescriptor(QStringLiteral("S3PETRO")));
  EXPECT_TRUE(VardokDictionaryRegistration->GetRegistrationItemByDescriptor(QStringLiteral("OTHER")));
}

}  // namespace
