// Named signs, lines, fonts and symbols with their palettes, and the user palettes: their
// entries, the selected entry, applying a fill sign, the files of three generations and
// the registry that core start loads from the palette folder.

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <functional>
#include <random>

#include "core/user_registry.h"
#include "element_fixtures.h"
#include "graphics/elements/palette_entries.h"
#include "graphics/elements/user_palette.h"
#include "drawing/basic_draw_commands.h"
#include "drawing/default_libraries.h"
#include "drawing/device_context.h"
#include "drawing/font.h"
#include "drawing/graphic_sign.h"
#include "drawing/graphic_symbol.h"
#include "drawing/line.h"
#include "drawing/palettes.h"
#include "drawing/sign_libraries.h"
#include "drawing/sign_outline.h"
#include "drawing/symbol_libraries.h"
#include "framework/persistent/collection_queries.h"
#include "framework/persistent/vardok_stream.h"
#include "support/ansi_stream.h"
#include "support/gui_test_main.h"
#include "support/legacy_user_palette.h"

namespace {

// Each test gets a temporary folder of its own and leaves the global state empty: the palettes,
// the two library registries and the selected entry index are shared by the whole program.
class UserPalettes : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { InitElementTests(); }
  void SetUp() override {
    // A fatal failure in SetUp keeps the test body from running, so no test writes to a folder
    // that could not be made.
    ASSERT_TRUE(FDir.isValid());
    SelectedPaletteEntryIndex = 0;
  }
  void TearDown() override {
    // Runs after each test, also after one that created no registry or that ended early at a
    // failed assertion.
    FreeUserPalettes();
    FreeSignRegistry();
    FreeSymbolRegistry();
    SelectedPaletteEntryIndex = 0;
  }
  QString Path(const QString& name) const { return FDir.filePath(name); }
  // A palette of that name saved through the product's own save.
  void SavePalette(const QString& file, const QString& name) const {
    auto palette = TVClass_UserPalette::CreateRoot();
    palette->SetPaletteName(name);
    // The file name has to be set before SaveChanges, which takes no path and writes to the file
    // the palette names.
    palette->PaletteFileName = Path(file);
    palette->SaveChanges();
  }
  // The stored form of an object as a snapshot. Comparing two of them covers everything the object
  // saves, without a check for each property.
  static QByteArray Bytes(TV_Vardok& object) {
    TVardokStream s;
    object.SaveVardokClassToStream(s);
    return s.Data();
  }
  // Removes the folder with its contents when the fixture is destroyed, which is after TearDown
  // has released the registries and palettes.
  QTemporaryDir FDir;
};

// ---- Named palettes --------------------------------------------------------------------------

struct TPaletteKind {
  const char* name;
  // A function rather than an object, because the tests need several fresh palettes of one kind:
  // one to save, others to load into.
  std::function<std::unique_ptr<TVNamedPaletteBase>()> create;
  QString unnamed;  // the display name of an entry without name
};

// The four kinds run through the same checks by way of their common base class. They differ only
// in the class created and in the name shown for an entry without one; for symbols that is empty.
const std::vector<TPaletteKind>& PaletteKinds() {
  static const std::vector<TPaletteKind> kinds = {
      {"signs", [] { return std::unique_ptr<TVNamedPaletteBase>(TVClass_GraphicSignPalette::CreateRoot()); },
       QStringLiteral("Fill")},
      {"lines", [] { return std::unique_ptr<TVNamedPaletteBase>(TVClass_LinePalette::CreateRoot()); },
       QStringLiteral("Line type")},
      {"fonts", [] { return std::unique_ptr<TVNamedPaletteBase>(TVClass_FontPalette::CreateRoot()); },
       QStringLiteral("Font")},
      {"symbols", [] { return std::unique_ptr<TVNamedPaletteBase>(TVClass_SymbolPalette::CreateRoot()); }, QString()},
  };
  return kinds;
}

TEST_F(UserPalettes, APaletteIsNeverEmptyAndKeepsTheOrderOfItsEntries) {
  for (const TPaletteKind& kind : PaletteKinds()) {
    SCOPED_TRACE(kind.name);
    std::unique_ptr<TVNamedPaletteBase> palette = kind.create();
    ASSERT_EQ(palette->Count(), 1);
    EXPECT_EQ(palette->Entry(0)->EntryName(), QStringLiteral("untitled"));
    // A stream without entries loads as one "untitled" entry with the style's defaults.
    palette->FreeAll();
    TVardokStream s(Bytes(*palette));
    std::unique_ptr<TVNamedPaletteBase> loaded = kind.create();
    // This entry must be gone after the load. If loading added to what is there, the count would
    // not be 1.
    loaded->AddEntry(QStringLiteral("gone"));
    loaded->LoadVardokClassFromStream(s);
    ASSERT_EQ(loaded->Count(), 1);
    EXPECT_EQ(loaded->Entry(0)->EntryName(), QStringLiteral("untitled"));
    // Object 2 of an entry is its style: the sign, line, font or symbol the entry names. An entry
    // made by the load itself must have one too, or callers would find a name without a style.
    const TV_Vardok* style = loaded->Entry(0)->GetObjectAs<TV_Vardok>(2);
    ASSERT_NE(style, nullptr) << "the entry has its style";
    EXPECT_EQ(style->GetHelpClassID(nullptr), 3231);
    EXPECT_EQ(loaded->GetHelpClassID(nullptr), 3231);

    // Entries come back in their order with sort positions 1, 2, 3.
    palette->AddEntry(QStringLiteral("c"));
    // The palette was emptied above, so it now holds exactly c, a, b. The names are out of
    // alphabetical order on purpose: sorting by name would give a, b, c and fail.
    palette->AddEntry(QStringLiteral("a"));
    palette->AddEntry(QStringLiteral("b"));
    TVardokStream t(Bytes(*palette));
    std::unique_ptr<TVNamedPaletteBase> again = kind.create();
    again->LoadVardokClassFromStream(t);
    ASSERT_EQ(again->Count(), 3);
    for (qint32 i = 0; i < 3; ++i) {
      EXPECT_EQ(again->Entry(i)->EntryName(), QString(QChar(u"cab"[i])));
      // Positions count from 1 while indexes count from 0, so the entry "a" at index 1 has
      // position 2.
      EXPECT_EQ(again->Entry(i)->SortID, i + 1);
    }

    // Renaming to nothing names the entry "untitled"; an entry stored without name shows
    // the kind's name (a symbol shows nothing).
    again->Entry(0)->SetUserClassName(QString());
    EXPECT_EQ(again->Entry(0)->EntryName(), QStringLiteral("untitled"));
    // SetEntryName takes the empty name as it is, whereas SetUserClassName above replaces it by
    // "untitled". This is how the test gets an entry without name.
    again->Entry(1)->SetEntryName(QString());
    EXPECT_EQ(again->Entry(1)->GetUserClassName(), kind.unnamed);
    again->Entry(2)->SetUserClassName(QStringLiteral("Dashed"));
    EXPECT_EQ(again->Entry(2)->GetUserClassName(), QStringLiteral("Dashed"));
    TCollectionOptions options;
    again->GetCollectionClassInfo(options);
    EXPECT_EQ(options.CollectionClass, again->Entry(0)->ClassType());
    // States the same rule as the "untitled" entry above: a palette has at least one entry.
    EXPECT_EQ(options.MinItemCount, 1);
    EXPECT_EQ(options.HintRes, 3256);
  }
}

// ---- Entries of a user palette -------------------------------------------------------------

TEST_F(UserPalettes, ANewPaletteHasOneUntitledEntryInEachPalette) {
  auto palette = TVClass_UserPalette::CreateRoot();
  EXPECT_EQ(palette->GetUserClassName(), QStringLiteral("untitled"));
  EXPECT_TRUE(palette->AssignBackColor());
  EXPECT_TRUE(palette->AssignSignColor());
  EXPECT_TRUE(palette->AssignSymbolOutLine());
  // Each user style stands for one of the five lists of the palette, so a new palette must answer
  // for every one of them.
  for (TSignStyle style : {sbsUsrFill, sbsUsrLine, sbsUsrFont, sbsUsrSymb, sbsUsrColor}) {
    EXPECT_EQ(palette->PaletteCount(style), 1) << int(style);
    EXPECT_EQ(palette->GetEntryNameByIdx(style, 0), QStringLiteral("untitled")) << int(style);
  }
  // Only the user styles name the palette's lists.
  for (TSignStyle style : {sbsBitMap, sbsVector, sbsSymbol, sbsColor, sbsUniqueColor, sbsLine}) {
    // These styles must give a plain empty answer, that is count 0, index -1, an empty name and an
    // unchanged list, rather than fall through to one of the palette's lists.
    EXPECT_EQ(palette->PaletteCount(style), 0) << int(style);
    EXPECT_EQ(palette->GetEntryIndexByName(style, QStringLiteral("untitled")), -1) << int(style);
    EXPECT_EQ(palette->GetEntryNameByIdx(style, 0), QString()) << int(style);
    TVardokStringList list;
    palette->GetPaletteEntryNames(style, list);
    EXPECT_EQ(list.Count(), 0);
  }
}

TEST_F(UserPalettes, EntriesAreFoundByNameWithRegardToCaseAndListedWithTheirObjects) {
  auto palette = TVClass_UserPalette::CreateRoot();
  palette->GetLinePalette()->AddEntry(QStringLiteral("Dashed"));
  // Index 1, because the "untitled" entry of a new palette is at 0. The same name in capitals is
  // not found.
  EXPECT_EQ(palette->GetEntryIndexByName(sbsUsrLine, QStringLiteral("Dashed")), 1);
  EXPECT_EQ(palette->GetEntryIndexByName(sbsUsrLine, QStringLiteral("DASHED")), -1);
  EXPECT_EQ(palette->GetEntryNameByIdx(sbsUsrLine, 1), QStringLiteral("Dashed"));
  // Just past the last entry and just before the first: both give an empty name instead of an
  // error.
  EXPECT_EQ(palette->GetEntryNameByIdx(sbsUsrLine, 2), QString());
  EXPECT_EQ(palette->GetEntryNameByIdx(sbsUsrLine, -1), QString());
  TVardokStringList list;
  palette->GetPaletteEntryNames(sbsUsrLine, list);
  ASSERT_EQ(list.Count(), 2);
  EXPECT_EQ(list.Strings(1), QStringLiteral("Dashed"));
  // The list holds the palette's own entry, not a copy: the pointers are the same.
  EXPECT_EQ(list.Objects(1), palette->GetLinePalette()->Item(1));
}

TEST_F(UserPalettes, TheSelectedEntryOrItsNeutralValueOutsideThePalette) {
  auto palette = TVClass_UserPalette::CreateRoot();
  // Entry 0 gets a colour other than the second one, so an answer that ignored the selected index
  // would show red instead of green.
  palette->GetColorPalette()->Entry(0)->SetColor(0x0000FF);
  palette->GetColorPalette()->AddColor(QStringLiteral("green"), 0x00FF00);
  palette->GetLinePalette()->AddEntry(QStringLiteral("second"))->GetObjectAs<TVClass_Line>(2)->SetColor(7);
  palette->GetSignPalette()->AddEntry(QStringLiteral("second"));
  palette->GetFontPalette()->AddEntry(QStringLiteral("second"));
  palette->GetSymbolPalette()->AddEntry(QStringLiteral("second"));
  // One global index serves all five palettes, which is why each of them was given a second entry
  // above.
  SelectedPaletteEntryIndex = 1;
  EXPECT_EQ(palette->SelectedColor(), 0x00FF00);
  ASSERT_NE(palette->SelectedLine(), nullptr);
  EXPECT_EQ(palette->SelectedLine()->Color(), 7);
  EXPECT_EQ(palette->SelectedGraphicSign(), palette->GetSignPalette()->Item(1)->GraphicSign());
  EXPECT_EQ(palette->SelectedFont(), palette->GetFontPalette()->Item(1)->Font());
  EXPECT_EQ(palette->SelectedSymbol(), palette->GetSymbolPalette()->Item(1)->GraphicSymbol());
  // Index 5 is past the two entries and -1 is before them. The colour then reads as white and the
  // other four as null, so callers must check these pointers before using them.
  for (qint32 index : {5, -1}) {
    SCOPED_TRACE(index);
    SelectedPaletteEntryIndex = index;
    EXPECT_EQ(palette->SelectedColor(), 0xFFFFFF);
    EXPECT_EQ(palette->SelectedLine(), nullptr);
    EXPECT_EQ(palette->SelectedGraphicSign(), nullptr);
    EXPECT_EQ(palette->SelectedFont(), nullptr);
    EXPECT_EQ(palette->SelectedSymbol(), nullptr);
  }
}

TEST_F(UserPalettes, ApplyingTheSelectedFillSignFollowsTheAssignOptions) {
  // The inputs are the type of the selected sign, the two assign options and the kind of object
  // drawn. takesDefs tells whether the sign itself is taken over, apart from its colours.
  struct Case {
    const char* name;
    bool vector, backColor, signColor;
    TVL_OType kind;
    bool result, takesDefs;
    qint32 expectBack, expectSign;
    bool userDefined;
  };
  // The destination starts as back 1, sign 2, not user-defined; the selected sign is
  // back 0xAA, sign 0xBB, transparent, pen width 3, main sign 9.
  const Case cases[] = {
      {"brush, both colours", false, true, true, VLOT_DrawRectangle, true, true, 0xAA, 0xBB, true},
      {"brush, no colours", false, false, false, VLOT_DrawRectangle, true, true, 1, 2, false},
      {"vector for a rectangle", true, false, true, VLOT_DrawRectangle, true, true, 1, 0xBB, true},
      {"vector for a symbol, no colours", true, false, false, VLOT_DrawSymbol, false, false, 1, 2, false},
      {"vector for a symbol, sign colour", true, false, true, VLOT_DrawSymbol, true, false, 1, 0xBB, true},
      {"brush for a symbol, back colour", false, true, false, VLOT_DrawSymbol, true, true, 0xAA, 2, true},
  };
  // The sign is taken over except for a vector sign on a symbol. Colours go by their options
  // alone. The call returns true if either was taken: a vector sign on a symbol with the sign
  // colour option keeps main sign 4 but gets colour 0xBB and returns true; without options it
  // returns false.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto palette = TVClass_UserPalette::CreateRoot();
    palette->SetAssignBackColor(c.backColor);
    palette->SetAssignSignColor(c.signColor);
    TVClass_GraphicSign* selected = palette->GetSignPalette()->Item(0)->GraphicSign();
    selected->GetSignDefs()->SetSignType(c.vector ? FTVL_Vector : FTVL_Brush);
    selected->GetSignDefs()->MainSign(1)->SetIndex(9);
    selected->GetColors()->SetBackColor(0xAA);
    selected->GetColors()->SetSignColor(0xBB);
    selected->GetColors()->SetTransparent(true);
    selected->GetColors()->SetPenWidth(3);
    auto dest = TVClass_GraphicSign::CreateRoot();
    dest->GetSignDefs()->MainSign(1)->SetIndex(4);
    dest->GetColors()->SetBackColor(1);
    dest->GetColors()->SetSignColor(2);
    // Set explicitly, so a flag that is true afterwards comes from the call. It is expected
    // whenever at least one of the two colours was assigned.
    dest->GetColors()->SetUserDefined(false);
    EXPECT_EQ(palette->SelectedGraphicSignToSign(dest.get(), c.kind), c.result);
    EXPECT_EQ(dest->MainSignIndex(), c.takesDefs ? 9 : 4);
    // The pen width goes with the sign and not with the colours: the brush without colours still
    // brings width 3, the vector sign with only its colour for a symbol leaves 0.
    EXPECT_EQ(dest->GetColors()->PenWidth(), c.takesDefs ? 3 : 0);
    EXPECT_EQ(dest->GetColors()->BackColor(), c.expectBack);
    EXPECT_EQ(dest->GetColors()->SignColor(), c.expectSign);
    // Transparency belongs to the background, so it is taken over with the back colour and not
    // with the sign colour.
    EXPECT_EQ(dest->GetColors()->Transparent(), c.backColor);
    EXPECT_EQ(dest->GetColors()->UserDefined(), c.userDefined);
  }
  // Nothing selected: nothing changes.
  auto palette = TVClass_UserPalette::CreateRoot();
  // The palette has one entry, so index 3 selects nothing.
  SelectedPaletteEntryIndex = 3;
  auto dest = TVClass_GraphicSign::CreateRoot();
  const QByteArray before = Bytes(*dest);
  EXPECT_FALSE(palette->SelectedGraphicSignToSign(dest.get(), VLOT_DrawRectangle));
  EXPECT_EQ(Bytes(*dest), before);
}

// ---- Files ---------------------------------------------------------------------------------

TEST_F(UserPalettes, SavedPalettesReloadWithTheirEntriesAndLibraries) {
  // A folder with the default libraries and one more sign library the palette names.
  const QString folder = FDir.path() + QLatin1Char('/');
  // The files have to be in the folder before the registries are created on it below.
  CreateDefaultSignLib()->SaveVardokClassToFile(folder + QStringLiteral("VARDDEF.SGN"));
  CreateDefaultSignLib()->SaveVardokClassToFile(folder + QStringLiteral("DIN4023.SGN"));
  CreateDefaultSymbolLib()->SaveVardokClassToFile(folder + QStringLiteral("VARDDEF.SYM"));
  CreateDefaultSymbolLib()->SaveVardokClassToFile(folder + QStringLiteral("GEO.SYM"));
  CreateSignRegistry(folder, QString());
  CreateSymbolRegistry(folder);
  // The library lies in the folder but creating the registry does not load it. Without this check,
  // finding it loaded at the end would prove nothing about the palette.
  ASSERT_FALSE(SignRegistry->IsLoaded(QStringLiteral("DIN4023")));

  auto palette = TVClass_UserPalette::CreateRoot();
  palette->SetPaletteName(QStringLiteral("Geology"));
  palette->SetAssignSignColor(false);
  // Written in small letters while the file is DIN4023.SGN: the library must be found regardless
  // of case.
  palette->GetSignPalette()->Item(0)->GraphicSign()->GetSignDefs()->SetSignTab(QStringLiteral("din4023"));
  // No file of this name exists. The entry must survive saving and loading all the same, with its
  // name and place in the list.
  palette->GetSignPalette()->AddEntry(QStringLiteral("missing"))->GetObjectAs<TVClass_GraphicSign>(2)->GetSignDefs()->SetSignTab(
      QStringLiteral("NOSUCH"));
  palette->GetSymbolPalette()->Item(0)->GraphicSymbol()->GetSymbolDefs()->SetSymbTab(QStringLiteral("GEO"));
  palette->GetColorPalette()->AddColor(QStringLiteral("red"), 0x0000FF);
  palette->PaletteFileName = Path(QStringLiteral("GEO.PAL"));
  palette->SaveChanges();

  auto back = TVClass_UserPalette::CreateRoot();
  back->LoadVardokClassFromFile(Path(QStringLiteral("GEO.PAL")), true);
  EXPECT_EQ(back->PaletteName(), QStringLiteral("Geology"));
  EXPECT_FALSE(back->AssignSignColor());
  // The first entry and "missing" make two signs; the first entry and "red" make two colours.
  EXPECT_EQ(back->PaletteCount(sbsUsrFill), 2);
  EXPECT_EQ(back->PaletteCount(sbsUsrColor), 2);
  EXPECT_EQ(back->GetEntryNameByIdx(sbsUsrFill, 1), QStringLiteral("missing"));
  // The named libraries are loaded; a missing one is no error.
  EXPECT_TRUE(SignRegistry->IsLoaded(QStringLiteral("DIN4023")));
  EXPECT_TRUE(SymbolRegistry->IsLoaded(QStringLiteral("GEO")));
  EXPECT_FALSE(SignRegistry->IsLoaded(QStringLiteral("NOSUCH")));
}

TEST_F(UserPalettes, OlderObjectFormReadsItsEightBitTexts) {
  auto palette = TVClass_UserPalette::CreateRoot();
  // The umlauts matter: plain ASCII letters would read the same in either text form and hide a
  // wrong decoding.
  palette->SetPaletteName(QStringLiteral("Böden"));
  palette->GetLinePalette()->Item(0)->SetEntryName(QStringLiteral("Grün"));
  TVardokStream current;
  palette->SaveVardokClassToStream(current);
  // Rewrites the current stream as version 2.0 with 8-bit texts, so the test needs no stored file
  // of that age.
  const QByteArray older = StreamToAnsiVersion(current.Data(), 2, 0);
  ASSERT_FALSE(older.isEmpty());
  TVardokStream s(older);
  auto back = TVClass_UserPalette::CreateRoot();
  back->LoadVardokClassFromStream(s);
  EXPECT_EQ(back->PaletteName(), QStringLiteral("Böden"));
  EXPECT_EQ(back->GetEntryNameByIdx(sbsUsrLine, 0), QStringLiteral("Grün"));
  // Loading the older form switches a mode that is shared by all streams. If it were not set back,
  // the next current stream would be read with the wrong kind of text.
  EXPECT_EQ(StreamStringFormat(), 3) << "the text mode is back afterwards";
}

TEST_F(UserPalettes, RecordByRecordPalettesAreConverted) {
  // Both versions must convert to the same palette, so one set of checks serves for the two.
  for (quint8 major : {quint8(0), quint8(1)}) {
    SCOPED_TRACE(int(major));
    TVardokStream s(LegacyUserPaletteStream(major));
    auto palette = TVClass_UserPalette::CreateRoot();
    // The converted stream brings no colours. The first entry and "kept" must both still be there
    // after the load, hence the count of 2 below.
    palette->GetColorPalette()->AddColor(QStringLiteral("kept"), 5);
    palette->LoadVardokClassFromStream(s);
    EXPECT_EQ(palette->PaletteName(), QStringLiteral("USER"));
    EXPECT_EQ(palette->PaletteCount(sbsUsrColor), 2) << "the colours are not touched";
    ASSERT_EQ(palette->PaletteCount(sbsUsrFill), 1);
    EXPECT_EQ(palette->GetEntryNameByIdx(sbsUsrFill, 0), QStringLiteral("untitled"));
    // The values checked from here on are those LegacyUserPaletteStream writes; a change there has
    // to be followed here.
    const TVClass_GraphicSign* sign = palette->GetSignPalette()->Item(0)->GraphicSign();
    EXPECT_EQ(sign->GetSignDefs()->SignTab(), QStringLiteral("DIN4023"));
    EXPECT_EQ(sign->GetSignDefs()->GetSignType(), FTVL_Vector);
    EXPECT_EQ(sign->GetSignDefs()->MainSign(1)->Index(), 12);
    EXPECT_EQ(sign->GetSignDefs()->MainSign(2)->Intensity(), 2);
    EXPECT_EQ(sign->GetSignDefs()->GetHelpSign()->Index(), 4);
    EXPECT_EQ(sign->GetColors()->SignColor(), 0x0000FF);
    EXPECT_TRUE(sign->GetColors()->UserDefined());
    EXPECT_EQ(sign->GetColors()->PenWidth(), 2);

    ASSERT_EQ(palette->PaletteCount(sbsUsrLine), 1);
    const TVClass_Line* line = palette->GetLinePalette()->Item(0)->Line();
    EXPECT_EQ(line->Style(), 2);
    // All three bytes of the colour differ, so red and blue in the wrong order would not go
    // unnoticed.
    EXPECT_EQ(line->Color(), 0x123456);
    EXPECT_EQ(line->Width(), 3);
    EXPECT_FALSE(line->ExtendedPen());

    ASSERT_EQ(palette->PaletteCount(sbsUsrFont), 1);
    const TVClass_Font* font = palette->GetFontPalette()->Item(0)->Font();
    EXPECT_EQ(font->FontName(), QStringLiteral("Arial"));
    EXPECT_EQ(font->FontSize(), 18);
    EXPECT_TRUE(font->FontBold());
    EXPECT_TRUE(font->FontItalic());
    // Angles are in tenths of a degree: 450 is 45 degrees, which makes the text oblique and forces
    // the alignment checked next.
    EXPECT_EQ(font->FontAngle(), 450);
    EXPECT_EQ(font->TextAlign(), 0) << "an oblique text is aligned left";
    EXPECT_EQ(font->FontColor(), 0x0000FF);
    EXPECT_TRUE(font->Transparent());
    EXPECT_EQ(font->BackColor(), 0xCCCCCC);

    // No symbol palette: one untitled entry.
    ASSERT_EQ(palette->PaletteCount(sbsUsrSymb), 1);
    EXPECT_EQ(palette->GetEntryNameByIdx(sbsUsrSymb, 0), QStringLiteral("untitled"));
  }
}

// A failed load must change nothing, however far it got. It is tried on both the converted and the
// current form.
TEST_F(UserPalettes, ADamagedPaletteStreamRaisesAndLeavesThePaletteAsItWas) {
  const QByteArray legacy = LegacyUserPaletteStream(1);
  auto current = TVClass_UserPalette::CreateRoot();
  // A name other than "kept" below, so a palette name taken over by a load that then fails would
  // show in the comparison.
  current->SetPaletteName(QStringLiteral("x"));
  const QByteArray currentBytes = Bytes(*current);
  for (const QByteArray& whole : {legacy, currentBytes}) {
    // The cuts fall near the start, in the middle and one byte before the end. The last is the
    // hardest: almost everything has been read when the error comes, and the palette must still be
    // as before.
    for (qsizetype cut : {qsizetype(10), whole.size() / 2, whole.size() - 1}) {
      SCOPED_TRACE(cut);
      auto palette = TVClass_UserPalette::CreateRoot();
      palette->SetPaletteName(QStringLiteral("kept"));
      // Taken after the name is set and before the load, so it is exactly the state that must be
      // there again after the exception.
      const QByteArray before = Bytes(*palette);
      TVardokStream s(whole.left(cut));
      EXPECT_ANY_THROW(palette->LoadVardokClassFromStream(s));
      EXPECT_EQ(Bytes(*palette), before);
    }
  }
}

TEST_F(UserPalettes, RandomDamageOfEachGenerationRaisesOrLoads) {
  auto palette = TVClass_UserPalette::CreateRoot();
  palette->GetLinePalette()->AddEntry(QStringLiteral("Dashed"));
  const QByteArray current = Bytes(*palette);
  // The fixed seed gives the same damage in every run, so a failure can be repeated.
  std::mt19937 random(44);
  // Three forms of stream with 300 rounds each make 900 loads.
  for (const QByteArray& whole : {current, StreamToAnsiVersion(current, 2, 0), LegacyUserPaletteStream(0)}) {
    for (int round = 0; round < 300; ++round) {
      QByteArray bytes = whole;
      // Replaces up to three bytes: a position may be drawn twice, and a new value may equal the
      // old one. The stream can therefore still be whole, which is why loading without an error is
      // accepted too.
      for (int k = 0; k < 3; ++k) bytes[qsizetype(random() % quint32(bytes.size()))] = char(random() & 0xFF);
      TVardokStream s(bytes);
      auto target = TVClass_UserPalette::CreateRoot();
      // Either outcome is right: an exception derived from std::exception, or a palette that keeps
      // the rule of at least one entry in each list. A crash or an exception of another type fails
      // the test.
      try {
        target->LoadVardokClassFromStream(s);
        // A palette that loads is never empty.
        for (TSignStyle style : {sbsUsrFill, sbsUsrLine, sbsUsrFont, sbsUsrSymb, sbsUsrColor})
          EXPECT_GE(target->PaletteCount(style), 1);
      } catch (const std::exception&) {
      }
    }
  }
}

// ---- The registry --------------------------------------------------------------------------

TEST_F(UserPalettes, TheLastPaletteOfTheActiveNameBecomesActiveAndBadFilesAreSkipped) {
  // Three of the five files load. 0.PAL is no palette and 4.txt has the wrong extension, while
  // 3.pal counts in spite of its small letters. They are kept in the order of their file names, so
  // 3.pal is at index 2.
  SavePalette(QStringLiteral("1.PAL"), QStringLiteral("A"));
  SavePalette(QStringLiteral("2.PAL"), QStringLiteral("B"));
  SavePalette(QStringLiteral("3.pal"), QStringLiteral("A"));
  SavePalette(QStringLiteral("4.txt"), QStringLiteral("A"));
  {
    // The block closes the file, so its bytes are on disk before the folder is read.
    QFile bad(Path(QStringLiteral("0.PAL")));
    ASSERT_TRUE(bad.open(QIODevice::WriteOnly));
    bad.write("not a palette");
  }
  TVRF_UserPalettesREG registry;
  // The small letter matches the name "A" regardless of case. Two palettes bear that name, 1.PAL
  // and 3.pal, and the later one becomes active.
  registry.LoadPalettes(FDir.path(), QStringLiteral("a"));
  ASSERT_EQ(registry.Count(), 3);
  EXPECT_EQ(registry.Palette(1)->PaletteName(), QStringLiteral("B"));
  EXPECT_EQ(ActiveUserPalette, registry.Palette(2));
  EXPECT_EQ(ActiveUserPalette->PaletteFileName, Path(QStringLiteral("3.pal")));
  // No palette of the active name: the first one.
  TVRF_UserPalettesREG other;
  // Loading a second registry moves the global ActiveUserPalette to a palette of that registry,
  // although the first one still exists.
  other.LoadPalettes(FDir.path(), QStringLiteral("C"));
  EXPECT_EQ(ActiveUserPalette, other.Palette(0));
}

TEST_F(UserPalettes, WithoutPalettesOneDefaultPaletteIsActiveAndNotWritten) {
  struct Case {
    const char* name;
    QString folder;
    QString file;
  };
  const QString missing = FDir.filePath(QStringLiteral("none"));
  // The last two folders differ in their closing slash. In both cases the file name must come out
  // with exactly one slash before USER.PAL.
  for (const Case& c : {Case{"no folder", QString(), QStringLiteral("USER.PAL")},
                        Case{"a missing folder", missing, missing + QStringLiteral("/USER.PAL")},
                        Case{"an empty folder", FDir.path() + QLatin1Char('/'), FDir.filePath(QStringLiteral("USER.PAL"))}}) {
    SCOPED_TRACE(c.name);
    TVRF_UserPalettesREG registry;
    registry.LoadPalettes(c.folder, QStringLiteral("A"));
    ASSERT_EQ(registry.Count(), 1);
    EXPECT_EQ(ActiveUserPalette, registry.Palette(0));
    // The default palette does not take the name that was asked for: it stays "untitled" although
    // "A" was to be active.
    EXPECT_EQ(ActiveUserPalette->GetUserClassName(), QStringLiteral("untitled"));
    EXPECT_EQ(ActiveUserPalette->PaletteCount(sbsUsrLine), 1);
    // The palette knows its file although nothing is written yet, so a later save has a place to
    // go.
    EXPECT_EQ(ActiveUserPalette->PaletteFileName, c.file);
    EXPECT_FALSE(QFile::exists(c.file));
  }
}

TEST_F(UserPalettes, CoreStartLoadsTheFolderAndActivePaletteOfTheUserSettings) {
  // A registry of its own: the other tests of this program run at the same time on the shared one.
  SetUserRegistryFileName(FDir.filePath(QStringLiteral("registry.ini")));
  // The destructor sets the registry file name back also when a failed ASSERT leaves the test
  // early.
  struct TRestore {
    ~TRestore() { SetUserRegistryFileName(QString()); }
  } restore;
  SavePalette(QStringLiteral("a.PAL"), QStringLiteral("Rock"));
  SavePalette(QStringLiteral("b.PAL"), QStringLiteral("Soil"));
  const QString key = QStringLiteral("ChildWindows\\GRFMAIN");
  const QString section = QStringLiteral("UserPalOpt");
  // The start takes no arguments: the folder and the active name reach it through these two
  // values, so they have to be written first.
  RegWriteString(key, section, QStringLiteral("Directory"), FDir.path());
  // Written in capitals while the palette is named "Soil": the setting matches regardless of case.
  RegWriteString(key, section, QStringLiteral("Active"), QStringLiteral("SOIL"));
  LoadUserPalettesAtStartup();
  ASSERT_NE(UserPalettesRegistry, nullptr);
  EXPECT_EQ(UserPalettesRegistry->Count(), 2);
  ASSERT_NE(ActiveUserPalette, nullptr);
  EXPECT_EQ(ActiveUserPalette->PaletteName(), QStringLiteral("Soil"));
  // A second start loads afresh.
  RegWriteString(key, section, QStringLiteral("Directory"), QString());
  LoadUserPalettesAtStartup();
  // Without a folder there is the single default palette. A count of 3 would mean that the two
  // palettes of the first start had been kept.
  EXPECT_EQ(UserPalettesRegistry->Count(), 1);
  FreeUserPalettes();
  // Both globals are null after the release, so no pointer to a freed palette stays behind.
  EXPECT_EQ(UserPalettesRegistry, nullptr);
  EXPECT_EQ(ActiveUserPalette, nullptr);
  // Has to come before the end of the test, when the destructor of restore switches back to the
  // usual registry file; until then this still clears the test's own one.
  RegClearSection(key, section);
}

// ---- Preview cells ----------------------------------------------------------------------------

// A windows colour value of an image pixel.
qint32 PixelColor(const QImage& AImage, qint32 AX, qint32 AY) {
  const QRgb p = AImage.pixel(AX, AY);
  // Blue goes to the highest of the three bytes and red to the lowest, the reverse of a QRgb: a
  // pure red pixel gives 0x0000FF, a pure blue one 0xFF0000.
  return qint32(qBlue(p)) << 16 | qGreen(p) << 8 | qRed(p);
}

// How many pixels of the rectangle are not white, and how many have the colour.
std::pair<qint32, qint32> Inked(const QImage& AImage, const QRect& ARect, qint32 AColor = -1) {
  // With the default colour of -1 the second count stays 0, since a pixel's value lies between 0
  // and 0xFFFFFF.
  qint32 inked = 0, colored = 0;
  // QRect's bottom and right are the last row and column inside the rectangle, hence the
  // comparison with <=.
  for (qint32 y = ARect.top(); y <= ARect.bottom(); ++y)
    for (qint32 x = ARect.left(); x <= ARect.right(); ++x) {
      const qint32 c = PixelColor(AImage, x, y);
      if (c != 0xFFFFFF) ++inked;
      if (c == AColor) ++colored;
    }
  return {inked, colored};
}

TEST_F(UserPalettes, PreviewCellsShowTheEntryOfTheirPaletteOrLibrary) {
  const QString folder = FDir.path() + QLatin1Char('/');
  // The libraries are written first because the registries created below read them from this
  // folder.
  CreateDefaultSignLib()->SaveVardokClassToFile(folder + QStringLiteral("VARDDEF.SGN"));
  CreateDefaultSymbolLib()->SaveVardokClassToFile(folder + QStringLiteral("VARDDEF.SYM"));
  CreateGlobalPalettes();
  CreateSignRegistry(folder, QString());
  CreateSymbolRegistry(folder);
  const QString sgn = QStringLiteral("VARDDEF"), sym = QStringLiteral("VARDDEF");
  TVClass_SignLib* signs = SignRegistry->FindSignLib(sgn);
  ASSERT_NE(signs, nullptr);
  // A library sign with a background of its own.
  qint32 colouredSign = -1;
  // Stops at the first sign that fits. White is left out because a white background could not be
  // told from the empty cell.
  for (qint32 i = 0; i < signs->SignCount() && colouredSign < 0; ++i)
    if (signs->Sign(i)->BKColor() != 0xFFFFFF && signs->Sign(i)->SignType() != SgnInvalid) colouredSign = i;
  ASSERT_GE(colouredSign, 0);
  const qint32 signBack = signs->Sign(colouredSign)->BKColor();

  UserPalettesRegistry = std::make_unique<TVRF_UserPalettesREG>();
  // Without a folder this gives the default palette with one entry in each list and makes it the
  // active one; the entries are then changed in place below.
  UserPalettesRegistry->LoadPalettes(QString(), QString());
  TVClass_UserPalette* palette = ActiveUserPalette;
  ASSERT_NE(palette, nullptr);
  // Goes to index 1, behind the "untitled" colour; the palette colour case below uses that index.
  palette->GetColorPalette()->AddColor(QStringLiteral("red"), 0x0000FF);
  palette->GetLinePalette()->Item(0)->Line()->SetColor(0xFF0000);
  TVClass_Font* font = palette->GetFontPalette()->Item(0)->Font();
  // From here on each entry gets a colour of its own, so a cell that showed the wrong list would
  // miss the colour expected for it.
  font->SetFontColor(0x00AA00);
  palette->GetFontPalette()->Item(0)->SetEntryName(QStringLiteral("Sandy"));
  TVClass_GraphicSign* fill = palette->GetSignPalette()->Item(0)->GraphicSign();
  fill->GetSignDefs()->SetSignType(FTVL_Brush);
  fill->GetSignDefs()->MainSign(1)->SetIndex(4);
  fill->GetColors()->SetSignColor(0x800000);
  TVClass_GraphicSymbol* symbol = palette->GetSymbolPalette()->Item(0)->GraphicSymbol();
  symbol->GetSymbolDefs()->SetSymbTab(sym);
  // A symbol is stored by its number in the library, not by its position, so the number of the
  // symbol at position 1 is looked up.
  symbol->GetSymbolDefs()->SetIndex(quint16(SymbolRegistry->FindSymbolLib(sym)->GetSymbolNumberByIndex(1)));
  symbol->GetSignOutLine()->SetSolidSingleColor(0x0000AA);

  struct Case {
    const char* name;
    TSignStyle style;
    qint32 index;
    bool defaultColors;
    // The least number of inked pixels inside the frame, and a colour that must be there.
    qint32 minInk;
    qint32 color;
  };
  // The position in this table is the row in the image. The checks after the loop name rows 2, 4
  // and 9 directly: the library sign in its colours, the colour of the library's table and the
  // palette font. A case added before them shifts these rows.
  const Case cases[] = {
      {"brush of the global palette", sbsBitMap, 4, false, 50, 0x000000},
      {"library sign in black", sbsVector, colouredSign, false, 20, 0x000000},
      {"library sign in its colours", sbsVector, colouredSign, true, 200, signBack},
      {"library symbol", sbsSymbol, 1, false, 20, 0x000000},
      {"colour of the library's table", sbsColor, 9, false, 1000, 0x0000FF},
      {"distinct colour of the table", sbsUniqueColor, 9, false, 1000, 0x0000FF},
      {"pen style", sbsLine, 1, false, 20, 0x000000},
      {"palette fill", sbsUsrFill, 0, false, 50, 0x800000},
      {"palette line", sbsUsrLine, 0, false, 20, 0xFF0000},
      {"palette font", sbsUsrFont, 0, false, 10, 0x00AA00},
      {"palette symbol", sbsUsrSymb, 0, false, 20, 0x0000AA},
      {"palette colour", sbsUsrColor, 1, false, 1000, 0x0000FF},
  };
  constexpr qint32 W = 80, H = 40;
  const qint32 rows = qint32(std::size(cases));
  // Column 0 the entry, column 1 index -1, column 2 an index beyond the source.
  TVImageDeviceContext dc(3 * W, rows * H, 0x777777);
  for (qint32 r = 0; r < rows; ++r) {
    const Case& c = cases[r];
    // Each case is drawn three times, with its own index and with one on either side of the valid
    // range.
    const qint32 indexes[] = {c.index, -1, 999};
    for (qint32 col = 0; col < 3; ++col)
      UserPalettesRegistry->DrawCell(dc, c.style, sgn, sym, QStringLiteral("NOTLOADED"), indexes[col], c.defaultColors,
                                     QRect(col * W, r * H, W, H));
  }
  // Taken after all cells are drawn; the checks below read this one image.
  const QImage image = dc.TakeImage();
  image.save(folder + QStringLiteral("cells.png"));
  // The copy in the temporary folder goes away with it. Setting the variable keeps one in the
  // current directory for viewing.
  if (qEnvironmentVariableIsSet("VARDOK_KEEP_IMAGES")) image.save(QStringLiteral("palette_cells.png"));
  for (qint32 r = 0; r < rows; ++r) {
    const Case& c = cases[r];
    SCOPED_TRACE(c.name);
    const QRect cell(0, r * H, W, H);
    // The cell is white, its outer pixel row included; the drawing stays inside.
    EXPECT_EQ(PixelColor(image, cell.left(), cell.top()), 0xFFFFFF);
    EXPECT_EQ(PixelColor(image, cell.right(), cell.bottom()), 0xFFFFFF);
    // Leaves out the outer pixel row on each side, so 78 x 38 = 2964 pixels are counted. The 1000
    // asked of the colour cells is thus about a third of the area, far more than a frame alone
    // would give.
    const auto [ink, colored] = Inked(image, cell.adjusted(1, 1, -1, -1), c.color);
    EXPECT_GE(ink, c.minInk);
    EXPECT_GT(colored, 0);
    // The image starts out grey, and grey counts as ink. The cells with an invalid index must
    // therefore have been painted white all over, not just left alone.
    for (qint32 col = 1; col < 3; ++col)
      EXPECT_EQ(Inked(image, QRect(col * W, r * H, W, H)).first, 0) << "column " << col;
  }
  // The colour cells are framed in black; the font cell starts 3 pixels in.
  EXPECT_EQ(PixelColor(image, 1, 4 * H + 1), 0x000000);
  // The middle of row 4, at x 40 and y 180, lies well inside the frame and shows the colour
  // itself.
  EXPECT_EQ(PixelColor(image, W / 2, 4 * H + H / 2), 0x0000FF);
  // Row 9 covers y 360 to 399. Its columns 0 to 3 must be white, so the text begins at column 4 at
  // the earliest.
  EXPECT_EQ(Inked(image, QRect(0, 9 * H, 4, H)).first, 0);
  // A library sign in its colours fills the cell's inner rectangle with its background.
  EXPECT_EQ(PixelColor(image, 1, 2 * H + 1), signBack);
  // Styles that name no source draw nothing; without palette the user styles neither.
  TVImageDeviceContext other(W, H, 0x777777);
  UserPalettesRegistry->DrawCell(other, TSignStyle(6), sgn, sym, sgn, 0, false, QRect(0, 0, W, H));
  // Only the global pointer is cleared; the registry still holds its palette. The index 1 would be
  // valid with the palette active, so the empty cell comes from the missing palette alone.
  ActiveUserPalette = nullptr;
  TVImageDeviceContext none(W, H, 0x777777);
  UserPalettesRegistry->DrawCell(none, sbsUsrColor, sgn, sym, sgn, 1, false, QRect(0, 0, W, H));
  // As above, a count of 0 on a grey ground means that the cell was still painted white.
  EXPECT_EQ(Inked(other.TakeImage(), QRect(0, 0, W, H)).first, 0);
  EXPECT_EQ(Inked(none.TakeImage(), QRect(0, 0, W, H)).first, 0);
  // TearDown does not release the global palettes, so the one test here that creates them does it
  // itself.
  FreeGlobalPalettes();
}

}  // namespace

// The preview cells write texts, which need a graphical application.
int main(int argc, char** argv) { return RunGuiTests(argc, argv); }
