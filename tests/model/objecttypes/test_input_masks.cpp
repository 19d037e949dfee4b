// Input masks, their files and the mask registration ("MSKREG.SYS"): stream forms,
// loading on demand, binding to table fields, choosing masks and user rights.

#include <gtest/gtest.h>

#include <QFile>

#include "../../framework/persistent/legacy/legacy_stream_builder.h"
#include "framework/classes/localize_strings.h"
#include "framework/config/main_ini.h"
#include "framework/config/vardok_config.h"
#include "model/dictionaries/id_list.h"
#include "framework/persistent/legacy/legacy_objects.h"
#include "framework/persistent/legacy/legacy_objecttypes.h"
#include "framework/persistent/string_list.h"
#include "framework/persistent/valid_info.h"
#include "model/objecttypes/input_mask_registration.h"
#include "model/tables/field_defs.h"
#include "model/tables/import_record_state.h"
#include "model/tables/table_structure.h"
#include "objecttypes_fixture.h"

namespace {

// Runs the input mask registration and the masks against real files in a temporary folder that
// doubles as the system library. The fixture builds one registration per test. Helpers make masks
// in memory, store them as .GBM files and add registration items to named mask lists. Tests for
// older formats assemble the bytes by hand, load them and compare the converted objects. Loading
// goes through the global configuration and a shared stream text mode, so several tests also check
// that this mode is back at 3 afterwards.
class InputMasks : public ObjectTypesTest {
 protected:
  // The base comes first because the folder belongs to it. The configuration must exist before its
  // system library folder can be set, and that folder is where masks are looked up by descriptor
  // later on.
  void SetUp() override {
    ObjectTypesTest::SetUp();
    RegisterLegacyStreamClasses();
    CreateVardokConfig(FDir.path());
    VardokConfig->ConfigSystem()->SetSyslibFolder(Folder());
    FReg = TVClass_InputMaskRegistration::CreateRoot();
  }
  // Undoes SetUp in reverse, so the registration is destroyed while the configuration still exists
  // and before the base cleans up.
  void TearDown() override {
    FReg.reset();
    FreeVardokConfig();
    ObjectTypesTest::TearDown();
  }

  // A file that cannot be opened yields an empty array, so a missing file shows up as a failed
  // startsWith check in the caller.
  static QByteArray ReadBytes(const QString& AFile) {
    QFile f(AFile);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
  }
  // Builds the expected start of a stream: the class word, low byte first, then a 16-bit length,
  // the identifier and two version bytes. For 2083 and "Vardok20-MSKREG" that is 23 08, 0F 00, 15
  // characters and the version, 21 bytes in all.
  static QByteArray Header(quint16 AWord, const char* AId, quint8 AHi, quint8 ALo) {
    QByteArray h;
    h.append(char(AWord & 0xFF)).append(char(AWord >> 8));
    const QByteArray id(AId);
    h.append(char(id.size() & 0xFF)).append(char(id.size() >> 8)).append(id);
    return h.append(char(AHi)).append(char(ALo));
  }

  // A mask with one page: an input field per field name.
  std::unique_ptr<TVClass_Mask> MakeMask(const QString& ADescriptor, const QStringList& AFields) {
    auto mask = TVClass_Mask::CreateRoot();
    mask->SetDescriptor(ADescriptor);
    mask->SetName(ADescriptor + QStringLiteral(" mask"));
    // AddClassToCollection hands back a plain pointer into the collection. The page and its items
    // therefore live as long as the returned mask, and callers must keep the unique_ptr while they
    // use them.
    auto* page = mask->MaskPages()->AddClassToCollection<TVClass_MaskPage>();
    for (const QString& f : AFields) {
      auto* edit = page->MaskItems()->AddClassToCollection<TVClass_MaskItem_Edit>();
      edit->SetFieldName(f);
    }
    return mask;
  }
  // The file stem is separate from the mask's descriptor, so a test can store a mask under a name
  // that differs from the one inside it.
  void WriteMask(const TVClass_Mask& AMask, const QString& AFileStem) {
    const_cast<TVClass_Mask&>(AMask).SaveVardokClassToFile(Folder() + AFileStem + QStringLiteral(".GBM"));
  }
  // An empty AList registers the mask without putting it in a list. The returned item stays in the
  // registration's collection, so it must not be deleted by the caller.
  TVClass_InputMaskRegistrationItem* Register(const QString& ADescriptor, TVardokMaskType AType, bool APrimary,
                                              const QString& AList) {
    auto* item = FReg->RegistrationItems()->AddClassToCollection<TVClass_InputMaskRegistrationItem>();
    item->SetDescriptor(ADescriptor);
    item->DisplayName_LocalizeStrings()->SetString(gstr_english, ADescriptor + QStringLiteral(" name"));
    item->SetMaskType(AType);
    item->SetIsPrimaryMask(APrimary);
    if (!AList.isEmpty()) FReg->AddToMaskLists(AList, ADescriptor);
    return item;
  }

  std::unique_ptr<TVClass_InputMaskRegistration> FReg;
};

TEST_F(InputMasks, RegistrationAndMaskFilesCarryTheirHeadersAndReadBack) {
  Register(QStringLiteral("GEN1"), gmaskt_GeneralData, true, QStringLiteral("BORE"));
  Register(QStringLiteral("LAY1"), gmaskt_LayerData, false, QStringLiteral("BORELAY"));
  // The file is read back through Folder(), so the save has to put the delimiter between the path
  // and MSKREG.SYS itself.
  FReg->SaveInputMaskRegistration(FDir.path());  // without trailing delimiter
  const QByteArray bytes = ReadBytes(Folder() + QStringLiteral("MSKREG.SYS"));
  EXPECT_TRUE(bytes.startsWith(Header(2083, "Vardok20-MSKREG", 2, 0))) << bytes.left(24).toHex().toStdString();

  auto back = TVClass_InputMaskRegistration::CreateRoot();
  back->LoadVardokClassFromFile(Folder() + QStringLiteral("MSKREG.SYS"), true);
  EXPECT_TRUE(back->Compare_ClassIdenticalWith(FReg.get()));
  // The lower-case lookup shows that descriptors are found regardless of case. The assertion also
  // guards the dereference in the next statement.
  ASSERT_NE(back->GetRegistrationItemByDescriptor(QStringLiteral("gen1")), nullptr);
  EXPECT_TRUE(back->GetRegistrationItemByDescriptor(QStringLiteral("GEN1"))->IsPrimaryMask());
  EXPECT_EQ(back->FindMaskLink(QStringLiteral("lay1")), QStringLiteral("BORELAY"));
  // The snapshot is taken after the load.
  EXPECT_EQ(back->SavedRegistrationItems()->Count(), 2);

  auto mask = MakeMask(QStringLiteral("GEN1"), {QStringLiteral("NAME")});
  // The blanks and the mixed case are deliberate input: " abc " must be found as ABC, while AB
  // must not match, so entries are compared whole and not by prefix.
  mask->SetMaskCategories(QStringLiteral(" abc ,DEF"));
  WriteMask(*mask, QStringLiteral("GEN1"));
  EXPECT_TRUE(ReadBytes(Folder() + QStringLiteral("GEN1.GBM")).startsWith(Header(2022, "Vardok20-MASK", 6, 0)));
  auto maskBack = TVClass_Mask::CreateRoot();
  maskBack->LoadVardokClassFromFile(Folder() + QStringLiteral("GEN1.GBM"), true);
  EXPECT_TRUE(maskBack->Compare_ClassIdenticalWith(mask.get()));
  EXPECT_TRUE(maskBack->HasInputCategory(QStringLiteral("ABC")));
  EXPECT_FALSE(maskBack->HasInputCategory(QStringLiteral("AB")));
}

// The old form packs kind and primary flag into one options number, which loading has to split
// into MaskType and IsPrimaryMask.
TEST_F(InputMasks, OlderRegistrationConvertsItsMaskTypes) {
  struct Case {
    const char* desc;
    qint32 options;
    TVardokMaskType type;
    bool primary;
  };
  // The values cannot be decoded bit by bit. 260 is 256 + 4 and gives a primary well design mask,
  // but 258 is 256 + 2 and gives a sub-layer mask that is not primary. 77 contains the bits 8 and
  // 4 and still falls back to general data.
  const Case cases[] = {{"SUB", 258, gmaskt_SubLayerData, false},
                        {"WELL", 260, gmaskt_GeneralDataWellDesign, true},
                        {"LAY", 2, gmaskt_LayerData, false},
                        {"DOC", 8, gmaskt_Documents, false},
                        {"ODD", 77, gmaskt_GeneralData, false},
                        {"GENP", 256, gmaskt_GeneralData, true}};
  TLegacyBuilder b;
  // The item count is written ahead of the items and must agree with the loop below, since the
  // mask lists follow directly after the last item.
  b.Id(2083).Header("Vardok20-MSKREG", 1, 0).Id(50).I32(qint32(std::size(cases)));
  for (const Case& c : cases) b.Id(2073).Desc(c.desc).Str(QByteArray(c.desc) + " form").I32(c.options);
  b.Id(50).I32(1).Id(2082).Desc("BORE").W16(69).I32(2).Str("WELL").Str("SUB").B(0);
  QFile f(Folder() + QStringLiteral("MSKREG.SYS"));
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.write(b.Bytes());
  // Closing flushes the buffered bytes. The registration opens the file again by name and would
  // otherwise find it incomplete.
  f.close();

  FReg->LoadVardokClassFromFile(f.fileName(), true);
  ASSERT_EQ(FReg->RegistrationItems()->Count(), qint32(std::size(cases)));
  for (const Case& c : cases) {
    const TVClass_InputMaskRegistrationItem* item = FReg->GetRegistrationItemByDescriptor(QLatin1String(c.desc));
    ASSERT_NE(item, nullptr) << c.desc;
    EXPECT_EQ(item->MaskType(), c.type) << c.desc;
    EXPECT_EQ(item->IsPrimaryMask(), c.primary) << c.desc;
    EXPECT_EQ(item->DisplayNameCLDefault(), QLatin1String(c.desc) + QStringLiteral(" form"));
  }
  // The list names WELL and SUB in capitals; asking for "sub" must still find the entry.
  EXPECT_TRUE(FReg->InputMaskListHasItem(QStringLiteral("BORE"), QStringLiteral("sub")));
  EXPECT_EQ(StreamStringFormat(), 3) << "the text mode is Unicode again";

  // Stored again, the current form reads back the same.
  FReg->SaveInputMaskRegistration(Folder());
  // A fresh object is loaded from the rewritten file, so the comparison covers what was stored and
  // not what stayed in memory.
  auto back = TVClass_InputMaskRegistration::CreateRoot();
  back->LoadVardokClassFromFile(f.fileName(), true);
  EXPECT_TRUE(back->Compare_ClassIdenticalWith(FReg.get()));
}

TEST_F(InputMasks, OlderMaskConvertsEntriesAndScales) {
  // Major version 2 without sizes: entries are shrunk by 0.8 and the mask counts as scaled.
  TLegacyBuilder b;
  // After the descriptor, name and number comes the caption at once. The version 3 streams in the
  // later tests carry a width, a height and one more byte at this place.
  b.Id(2022).Header("Vardok20-MASK", 2, 0).Desc("OLD").Str("Old mask").I32(0).Str("Caption");
  b.Id(50).I32(1).Id(2021).Str("Page 1").I16(0).Id(50).I32(3);
  // A static text, an edit with a range rule, a radio button.
  b.Id(2020).I16(100).I16(10).I16(50).I16(20).B(MEStatic).Str("Label").Str("").B(0).Str("").Str("").B(0).B(0);
  b.B(0).B(1).B(1).U32(0xFF);
  // Because the validation type is set, a range object with 1 and 9 follows it. The two other
  // entries have type 0 there and go straight on to their texts, so the reader must choose by this
  // byte.
  b.Id(2020).I16(200).I16(10).I16(60).I16(21).B(MEEdit).Str("").Str("DEPTH").B(VRangeV).Id(1556).I32(1).I32(9);
  b.Str("short").Str("long").B(1).B(1).B(2).B(0).B(0).U32(0);
  b.Id(2020).I16(10).I16(40).I16(80).I16(20).B(MERadio).Str("Yes").Str("").B(0).Str("").Str("").B(0).B(0);
  b.B(0).B(1).B(3).U32(0);
  QFile f(Folder() + QStringLiteral("OLD.GBM"));
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.write(b.Bytes());
  f.close();

  auto mask = TVClass_Mask::CreateRoot();
  mask->LoadVardokClassFromFile(f.fileName(), true);
  EXPECT_EQ(mask->Descriptor(), QStringLiteral("OLD"));
  // The stream holds no width, so this number has to be supplied by the loading code.
  EXPECT_EQ(mask->Width(), 506);
  ASSERT_EQ(mask->MaskPages()->Count(), 1);
  TVClass_MaskItems* items = mask->MaskPages()->Page(0)->MaskItems();
  ASSERT_EQ(items->Count(), 3);
  // Items keep the order of the stream. The dynamic casts check that the type byte of an entry
  // selected the right class: static text, edit, radio button.
  auto* label = dynamic_cast<TVClass_MaskItem_Label*>(items->CollectionItemClass(0));
  ASSERT_NE(label, nullptr);
  // 100 * 0.8 = 80. The stored height of 20 would become 16 by the same rule, which is why the
  // next check names the exception for texts.
  EXPECT_EQ(label->Position()->Left(), 80);
  EXPECT_EQ(label->Position()->Height(), 20) << "the height of a text is not scaled";
  auto* edit = dynamic_cast<TVClass_MaskItem_Edit*>(items->CollectionItemClass(1));
  ASSERT_NE(edit, nullptr);
  EXPECT_EQ(edit->FieldName(), QStringLiteral("DEPTH"));
  EXPECT_FALSE(edit->Enabled());
  EXPECT_TRUE(edit->Required());
  EXPECT_EQ(edit->CharCase(), miechc_Uppercase);
  EXPECT_EQ(edit->ValidationType(), VRangeV);
  EXPECT_EQ(edit->EditValidRange()->Max(), 9);
  auto* radio = dynamic_cast<TVClass_MaskItem_Radio*>(items->CollectionItemClass(2));
  ASSERT_NE(radio, nullptr);
  // The radio entry ends with the bytes 1 and 3 before its last number; they come back as the
  // checked state and the RadioID.
  EXPECT_EQ(radio->RadioID(), 3);
  EXPECT_TRUE(radio->Checked());
  EXPECT_EQ(StreamStringFormat(), 3);
}

// Covers the life of a loaded mask: first request, repeated request, failed requests, unloading
// and a missing library folder. The steps build on each other, so their order matters.
TEST_F(InputMasks, MasksLoadOnceFromTheSystemLibraryUnderTheRequestedDescriptor) {
  // The mask inside ABC.GBM calls itself OTHER, which makes it visible whether the stored or the
  // requested descriptor ends up in the loaded mask.
  auto stored = MakeMask(QStringLiteral("OTHER"), {QStringLiteral("NAME")});
  WriteMask(*stored, QStringLiteral("ABC"));
  Register(QStringLiteral("ABC"), gmaskt_LayerData, false, QString());

  TVClass_Mask* first = FReg->LoadVardokMask(QStringLiteral("abc"));
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->Descriptor(), QStringLiteral("abc")) << "the requested descriptor wins";
  // MakeMask sets no type, so this value must have been taken from the registration item.
  EXPECT_EQ(first->MaskType, gmaskt_LayerData);
  // The second request does not read the file: it is gone by now.
  ASSERT_TRUE(QFile::remove(Folder() + QStringLiteral("ABC.GBM")));
  EXPECT_EQ(FReg->LoadVardokMask(QStringLiteral("ABC")), first);
  EXPECT_EQ(FReg->LoadedMaskCount(), 1);

  // A missing file raises and leaves nothing loaded; so does a descriptor that
  // would leave the system library.
  EXPECT_THROW(FReg->LoadVardokMask(QStringLiteral("NONE")), EVardokError);
  EXPECT_THROW(FReg->LoadVardokMask(QStringLiteral("../ABC")), EVardokError);
  EXPECT_EQ(FReg->LoadedMaskCount(), 1);
  // The mask was first requested as "abc" and is released as "ABC", so unloading has to ignore
  // case as well. It also empties the store before the next part, where a mask still loaded could
  // answer the request.
  FReg->UnloadVardokMask(QStringLiteral("ABC"));
  EXPECT_EQ(FReg->LoadedMaskCount(), 0);
  // Without a system library no file is read, not even one in the working folder.
  VardokConfig->ConfigSystem()->SetSyslibFolder(QString());
  EXPECT_TRUE(TVClass_InputMaskRegistration::MaskFileName(QStringLiteral("ABC")).isEmpty());
  EXPECT_THROW(FReg->LoadVardokMask(QStringLiteral("ABC")), EVardokError);
}

// Tries the prefixes of four streams. Running out of data at whatever point must end in
// EVardokError; another exception type would escape the handler and fail the test.
TEST_F(InputMasks, CutStreamsRaiseTheStreamError) {
  // A registration and a mask, each in both forms, cut at every length.
  Register(QStringLiteral("GEN1"), gmaskt_GeneralData, true, QStringLiteral("BORE"));
  TVardokStream current;
  FReg->SaveVardokClassToStream(current);
  auto mask = MakeMask(QStringLiteral("M"), {QStringLiteral("A"), QStringLiteral("B")});
  TVardokStream maskStream;
  mask->SaveVardokClassToStream(maskStream);
  TLegacyBuilder legacy;
  legacy.Id(2083).Header("Vardok20-MSKREG", 1, 0).Id(50).I32(1).Id(2073).Desc("A").Str("a").I32(258);
  legacy.Id(50).I32(1).Id(2082).Desc("BORE").W16(69).I32(1).Str("A").B(0);
  TLegacyBuilder legacyMask;
  legacyMask.Id(2022).Header("Vardok20-MASK", 3, 0).Desc("M").Str("Mask").I32(0).I32(400).I32(300).B(1);
  legacyMask.Str("Caption").Id(50).I32(1).Id(2021).Str("P").I16(0).Id(50).I32(1);
  // The edit entry uses a string list validation, so the cuts also fall inside a nested object.
  // Its part from 69 to the closing 0 has the same layout as the mask list in the older
  // registration above.
  legacyMask.Id(2020).I16(1).I16(2).I16(3).I16(4).B(MEEdit).Str("").Str("F").B(VStrLV).Id(1557);
  legacyMask.W16(69).I32(2).Str("x").Str("y").B(0).Str("").Str("").B(0).B(0).B(0).B(1).B(1).U32(0);
  struct Case {
    QByteArray bytes;
    bool mask;
  };
  for (const Case& c : {Case{current.Data(), false}, Case{legacy.Bytes(), false}, Case{maskStream.Data(), true},
                        Case{legacyMask.Bytes(), true}}) {
    // The upper bound is inclusive on purpose: the last round passes the whole stream, which has
    // to load. Without it a reader that refuses everything would pass.
    for (qsizetype n = 0; n <= c.bytes.size(); ++n) {
      TVardokStream in(c.bytes.left(n));
      try {
        // A new object is created per round and destroyed with the statement, also when loading
        // throws, so nothing half read carries over to the next length.
        if (c.mask)
          TVClass_Mask::CreateRoot()->LoadVardokClassFromStream(in);
        else
          TVClass_InputMaskRegistration::CreateRoot()->LoadVardokClassFromStream(in);
        EXPECT_EQ(n, c.bytes.size()) << "a cut stream loaded";
      } catch (const EVardokError&) {
        EXPECT_LT(n, c.bytes.size()) << "the whole stream was refused";
      }
      // This runs after failed loads too. The older forms switch the text mode while reading, and
      // an error in the middle must not leave it switched for the next stream.
      EXPECT_EQ(StreamStringFormat(), 3);
    }
  }
}

// Older texts are single bytes whose meaning depends on the language. The file does not state it,
// so the loader has to get it from the object type whose mask list contains the mask.
TEST_F(InputMasks, OlderMasksOfARussianObjectTypeReadCyrillicTexts) {
  TLegacyBuilder b;
  b.Id(2022).Header("Vardok20-MASK", 3, 0).Desc("CYR").Str("\xCC\xE0\xF1\xEA\xE0").I32(0).I32(400).I32(300).B(1);
  b.Str("").Id(50).I32(0);
  QFile f(Folder() + QStringLiteral("CYR.GBM"));
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.write(b.Bytes());
  f.close();
  // List and callback must be in place before the load, because the language is needed while the
  // texts are being read. The chain is CYR, found in list RUSTYPE, which the callback maps to 22.
  // Other links get -1.
  FReg->AddToMaskLists(QStringLiteral("RUSTYPE"), QStringLiteral("CYR"));
  FReg->FOnGLOBAL_ObjectTypeDefinitions_MaskTranslationID = [](const QString& ALink) {
    return ALink == QStringLiteral("RUSTYPE") ? 22 : -1;
  };
  TVClass_Mask* mask = FReg->LoadVardokMask(QStringLiteral("CYR"));
  EXPECT_EQ(mask->GetLanguageID(), 22);
  EXPECT_EQ(mask->Name(), QStringLiteral("Маска"));
  EXPECT_EQ(StreamStringFormat(), 3);
}

TEST_F(InputMasks, NewerMaskFilesAreRefused) {
  WriteMask(*MakeMask(QStringLiteral("NEW"), {}), QStringLiteral("NEW"));
  QFile f(Folder() + QStringLiteral("NEW.GBM"));
  ASSERT_TRUE(f.open(QIODevice::ReadWrite));
  QByteArray bytes = f.readAll();
  // Two bytes of class word, two of length and 13 characters put the major version at offset 17
  // and the minor at 18. The file then claims 6.1 where 6.0 is the version being written.
  bytes[4 + 13 + 1] = 1;  // minor version 1 after the identifier and major 6
  // readAll left the position at the end. Without going back, the write would append a second copy
  // and the file would still begin with the old version.
  f.seek(0);
  f.write(bytes);
  f.close();
  try {
    FReg->LoadVardokMask(QStringLiteral("NEW"));
    FAIL() << "a newer mask loaded";
  } catch (const EVardokError& e) {
    EXPECT_TRUE(QString::fromUtf8(e.what()).contains(QStringLiteral("NEW.GBM")));
  }
  // A refused file must not leave a partly read mask among the loaded ones.
  EXPECT_EQ(FReg->LoadedMaskCount(), 0);
}

// Binding works in both directions: items receive their field definition, and the definitions take
// over required state, case and validation from the items. A field's own read-only rule in turn
// disables the item.
TEST_F(InputMasks, BindingToFieldsMakesReadOnlyAndCopiesRules) {
  auto structure = TVClass_TableStructure::CreateRoot();
  TVClass_FieldDefs* fields = structure->FieldDefs();
  fields->AddField(QStringLiteral("LOCID"), QStringLiteral("N"), 4, 0, QStringLiteral("LOCID"));
  fields->AddField(QStringLiteral("NAME"), QStringLiteral("C"), 40, 0, QStringLiteral("Name"));
  fields->AddField(QStringLiteral("CODE"), QStringLiteral("C"), 10, 0, QStringLiteral("Code"))
      ->SetField_Def(QStringLiteral("$%ReadOnlyAfterCreate"));
  fields->AddField(QStringLiteral("DEPTH"), QStringLiteral("N"), 8, 2, QStringLiteral("Depth"));
  fields->AddField(QStringLiteral("DATE"), QStringLiteral("D"), 10, 0, QStringLiteral("Date"));

  // The names are chosen as cases: LOCID is exempt from binding, "name" differs in case from its
  // field, and GONE has no field at all.
  auto mask = MakeMask(QStringLiteral("M"), {QStringLiteral("LOCID"), QStringLiteral("name"), QStringLiteral("CODE"),
                                             QStringLiteral("DEPTH"), QStringLiteral("DATE"), QStringLiteral("GONE")});
  TVClass_MaskItems* items = mask->MaskPages()->Page(0)->MaskItems();
  // The static cast is valid because MakeMask fills the page with edit items and nothing else.
  auto edit = [&](qint32 i) { return static_cast<TVClass_MaskItem_Edit*>(items->CollectionItemClass(i)); };
  edit(1)->SetCharCase(miechc_Uppercase);
  edit(1)->SetRequired(true);
  edit(3)->SetValidationType(VRealV);
  edit(3)->EditValidFloat()->SetDigits(1, 4, 0, 2, true);
  edit(4)->SetValidationType(VPxPV);
  edit(4)->EditValidFormat()->SetFormat(QStringLiteral("99.99"));
  // A second page repeats NAME, disabled: the first input field of a field decides.
  auto* page2 = mask->MaskPages()->AddClassToCollection<TVClass_MaskPage>();
  auto* again = page2->MaskItems()->AddClassToCollection<TVClass_MaskItem_Edit>();
  again->SetFieldName(QStringLiteral("NAME"));
  again->SetEnabled(false);

  auto indexes = TVClass_IDList::CreateRoot();
  mask->PrepareGeneralDataGrid(structure.get(), indexes.get());
  // Items and fields stand at equal positions here, so 1 to 4 fits both. The repeated NAME on the
  // second page adds no second 1.
  EXPECT_EQ(indexes->GetSeparatedIDs(u','), QStringLiteral("1,2,3,4"));
  EXPECT_EQ(edit(0)->EditFieldDef, nullptr) << "LOCID stays unbound";
  EXPECT_EQ(edit(5)->EditFieldDef, nullptr);
  TVClass_FieldDef* name = fields->FieldDef(1);
  EXPECT_FALSE(name->IsReadOnly());
  EXPECT_TRUE(name->IsRequired());
  // The test yields 0 when no options were created, so the check fails with a message and does not
  // dereference null.
  EXPECT_EQ(name->FValidateOptions ? static_cast<TVClass_FieldValidate*>(name->FValidateOptions.get())->InputCharCase() : 0,
            quint8(miechc_Uppercase));
  EXPECT_TRUE(fields->FieldDef(2)->IsReadOnly()) << "the default $%ReadOnlyAfterCreate makes the field read-only";
  EXPECT_FALSE(edit(2)->Enabled());
  auto& depth = static_cast<TVClass_FieldValidate&>(*fields->FieldDef(3)->FValidateOptions);
  EXPECT_EQ(depth.ValidateType(), VRealV);
  EXPECT_EQ(depth.ValidateFloatMaxPre(), 4);
  EXPECT_TRUE(depth.ValidateFloatSigned());
  auto& date = static_cast<TVClass_FieldValidate&>(*fields->FieldDef(4)->FValidateOptions);
  // A picture on a date field changes nothing: the field keeps the options its
  // structure derives for it.
  auto own = TVClass_FieldDef::CreateRoot();
  // Works on a copy so that deriving the default options again does not touch the field under
  // test. Both must then agree on the type.
  own->AssignClass(fields->FieldDef(4));
  structure->PrepareFieldValidationOptions(own.get());
  EXPECT_EQ(date.ValidateType(), static_cast<TVClass_FieldValidate&>(*own->FValidateOptions).ValidateType());
  EXPECT_TRUE(date.ValidatePicture().isEmpty());
  EXPECT_TRUE(mask->MaskPages()->Page(0)->FMaskPageAvail);
  EXPECT_FALSE(page2->FMaskPageAvail) << "a page whose only field is disabled";

  // A picture on a text field gets its suffix.
  edit(1)->SetValidationType(VPxPV);
  edit(1)->EditValidFormat()->SetFormat(QStringLiteral("99.99"));
  // Dropping the options left by the first binding ensures that the picture checked below was
  // produced by this call.
  name->FValidateOptions.reset();
  mask->MaskPages()->Page(0)->PrepareValidationOptions(structure.get(), edit(1));
  EXPECT_EQ(static_cast<TVClass_FieldValidate&>(*name->FValidateOptions).ValidatePicture(), QStringLiteral("99.99;1; "));
}

TEST_F(InputMasks, ScalingRoundsHalfToEvenWithTheScreenFactor) {
  SetMaskScreenPixelsPerInch(120);
  // With true a factor of 1.25 is applied first, then the screen factor 120 / 96 = 1.25, rounding
  // after each step. A single multiplication would differ: the width 2 would give 3.125 and so 3,
  // and the height 6 would give 9.375 and so 9.
  const QRect r = TVClass_MaskItem_Position::CheckScaleBounds(QRect(100, 10, 2, 6), true);
  EXPECT_EQ(r.x(), 156);  // 125, then 156.25
  EXPECT_EQ(r.width(), 2);  // 2.5 -> 2, then 2.5 -> 2
  EXPECT_EQ(r.height(), 10);  // 7.5 -> 8, then 10
  // At 96 the screen factor is 1 and false leaves out the first step, so the rectangle stays
  // unchanged. It also puts the setting back after the 120 used above.
  SetMaskScreenPixelsPerInch(96);
  EXPECT_EQ(TVClass_MaskItem_Position::CheckScaleBounds(QRect(100, 10, 2, 6), false), QRect(100, 10, 2, 6));

  auto range = TVClass_MaskItem_EditValidRange::CreateRoot();
  range->SetMin(5);
  // A minimum above the maximum is an error, while equal limits are valid: 5 to 4 fails, 5 to 5
  // passes.
  range->SetMax(4);
  TTV_ValidInfo info;
  EXPECT_FALSE(range->ClassIsValid(range.get(), &info));
  EXPECT_EQ(info.ErrorNumber, 7326);
  range->SetMax(5);
  EXPECT_TRUE(range->ClassIsValid(range.get(), &info));
}

TEST_F(InputMasks, ChoosingMasksByListKindCategoryAndPrimary) {
  for (const char* d : {"A", "B", "C"}) WriteMask(*MakeMask(QLatin1String(d), {QStringLiteral("NAME")}), QLatin1String(d));
  Register(QStringLiteral("A"), gmaskt_GeneralData, false, QStringLiteral("BORE"));
  Register(QStringLiteral("B"), gmaskt_GeneralData, true, QStringLiteral("BORE"));
  Register(QStringLiteral("L"), gmaskt_LayerData, true, QStringLiteral("BORE"));
  // A list may name a mask that has no registration item. Such an entry must not appear among the
  // names collected below.
  FReg->AddToMaskLists(QStringLiteral("BORE"), QStringLiteral("NOITEM"));
  FReg->AddToMaskLists(QStringLiteral("BORE"), QStringLiteral("noitem"));

  QStringList names;
  FReg->GetMaskNames(QStringLiteral("bore"), gmaskt_GeneralData, QString(), names);
  EXPECT_EQ(names, (QStringList{QStringLiteral("A name [A]"), QStringLiteral("B name [B]")}));
  // A is not primary and L is primary but of the layer kind, which leaves B. The choice is also
  // recorded as the last used mask of its kind.
  TVClass_Mask* primary = FReg->PrepareSpecificMask(QStringLiteral("BORE"), gmaskt_GeneralData, QString(), rmo_Primary);
  ASSERT_NE(primary, nullptr);
  EXPECT_EQ(primary->Descriptor(), QStringLiteral("B"));
  EXPECT_EQ(FReg->LastUsedMasks[gmaskt_GeneralData], QStringLiteral("B"));
  EXPECT_EQ(FReg->PrepareSpecificMask(QStringLiteral("BORE"), gmaskt_GeneralData, QString(), rmo_Primary | rmo_MapsModule),
            nullptr);

  bool changed = false;
  // The result is null although changed is true, so a caller has to test the pointer and cannot
  // rely on the flag alone.
  EXPECT_EQ(FReg->LoadVardokEditMask(QStringLiteral("BORE"), gmaskt_GeneralData, mslop_ShowDialog, changed), nullptr);
  EXPECT_TRUE(changed) << "the dialog step always reports a change";
  // Without the dialog option the remembered mask is taken. The same pointer shows that it was not
  // loaded a second time.
  TVClass_Mask* again = FReg->LoadVardokEditMask(QStringLiteral("BORE"), gmaskt_GeneralData, 0, changed);
  EXPECT_EQ(again, primary);
  EXPECT_FALSE(changed);
  // The test has not called PutIniMask yet, so the entry was written by the choices made above.
  EXPECT_EQ(FReg->GetIniMask(QStringLiteral("BORE"), gmaskt_GeneralData), QStringLiteral("B"));
  FReg->PutIniMask(QStringLiteral("LTP"), QStringLiteral("X"), gmaskt_SubLayerData);
  EXPECT_TRUE(FReg->MaskInitRegistry.contains(QStringLiteral("LTP_=X")));

  FReg->DeleteFromMaskLists(QStringLiteral("BORE"), QStringLiteral("NOITEM"));
  FReg->AddToMaskLists(QStringLiteral("ONE"), QStringLiteral("A"));
  FReg->DeleteFromMaskLists(QStringLiteral("ONE"), QStringLiteral("a"));
  EXPECT_EQ(FReg->FindMaskList(QStringLiteral("ONE")), nullptr) << "an empty list is removed";
}

TEST_F(InputMasks, UserRightsAdjustMasksProjectsAndMethods) {
  Register(QStringLiteral("A"), gmaskt_GeneralData, false, QStringLiteral("BORE"));
  Register(QStringLiteral("B"), gmaskt_GeneralData, false, QStringLiteral("BORE"));
  // Saving takes the snapshot that SetUserRights later restores from. It has to happen before
  // items are removed, or A could not come back.
  FReg->SaveRegistration();

  auto rights = TVClass_UserRights::CreateRoot();
  // For right 4 the value 0 removes the mask. "B=x" is not 0 and has no effect, and "B=0" belongs
  // to another selector, so B stays. Mask and selector are matched without regard to case.
  rights->AddRight(4, QStringLiteral("a=0"), QStringLiteral("field"));
  rights->AddRight(4, QStringLiteral("B=x"), QStringLiteral("field"));
  rights->AddRight(4, QStringLiteral("B=0"), QStringLiteral("office"));
  FReg->SetUserRights(rights.get(), QStringLiteral("FIELD"));
  EXPECT_EQ(FReg->GetRegistrationItemByDescriptor(QStringLiteral("A")), nullptr);
  EXPECT_NE(FReg->GetRegistrationItemByDescriptor(QStringLiteral("B")), nullptr);
  EXPECT_FALSE(FReg->InputMaskListHasItem(QStringLiteral("BORE"), QStringLiteral("A")));
  // An empty selector restores the snapshot first.
  FReg->SetUserRights(nullptr, QString());
  EXPECT_NE(FReg->GetRegistrationItemByDescriptor(QStringLiteral("A")), nullptr);

  // Right 7 carries a number per project. "12x" is no integer and P3 has no value, so both fall
  // back to the default 5 given by the caller.
  rights->AddRight(7, QStringLiteral("P1=12"));
  rights->AddRight(7, QStringLiteral("P2=12x"));
  rights->AddRight(7, QStringLiteral("P3"));
  rights->AddRight(8, QStringLiteral("17"));
  rights->AddRight(9, QStringLiteral("abc"));
  EXPECT_EQ(rights->CheckProjectOptions(QStringLiteral("P1"), 5), 12);
  EXPECT_EQ(rights->CheckProjectOptions(QStringLiteral("P2"), 5), 5);
  EXPECT_EQ(rights->CheckProjectOptions(QStringLiteral("P3"), 5), 5);
  EXPECT_TRUE(rights->IsHiddenMethod(17));
  EXPECT_FALSE(rights->IsHiddenMethod(-1));
  EXPECT_TRUE(rights->IsUserMethod(0)) << "a value that is no integer counts as 0";
  // This call does more than answer: no right names P9, so the following check can succeed only
  // because P9 was marked as hidden here. The two must stay in this order.
  EXPECT_TRUE(rights->CheckProjectHidden(QStringLiteral("P9"), 1 << 5));
  EXPECT_TRUE(rights->IsHiddenProject(QStringLiteral("p9")));
  EXPECT_FALSE(rights->CheckProjectHidden(QStringLiteral("P8"), 1));
}

}  // namespace
