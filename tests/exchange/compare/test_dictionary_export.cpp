// The option words of the dictionary export's sign table, built from code definitions
// of a dictionary of the default library.

#include <gtest/gtest.h>

#include "data/objects/object_fixture.h"
#include "exchange/compare/dictionary_export.h"
#include "model/dictionaries/dictionary.h"
#include "model/syslib/default_system_library.h"

namespace {

TEST(DictionaryExportWords, TheByteSetterPlacesTheByteAndReversesTheWord) {
  struct Case {
    quint32 Word;
    qint32 Byte;
    quint8 Value;
    quint32 Expected;
  } cases[] = {
      {0, 1, 0x0A, 0x0000000Au},           {0, 4, 0x0A, 0x0A000000u},
      {0x11223344u, 2, 0xFF, 0x4433FF11u}, {0x0000000Au, 1, 0x10, 0x0A000010u},
      {0x12345678u, 5, 0xFF, 0x12345678u},  // no such byte
  };
  for (const Case& c : cases)
    EXPECT_EQ(SetLongByte(c.Word, c.Byte, c.Value), c.Expected) << std::hex << c.Word << " " << c.Byte;
}

class DictionaryExportOptions : public ::testing::Test {
 protected:
  void SetUp() override {
    object_test::InitRegistry();
    Library = BuildDefaultSystemLibrary();
    for (auto& d : Library.Dictionaries)
      if (d->Description()->Descriptor() == u"SOIL") Soil = d.get();
    ASSERT_NE(Soil, nullptr);
    for (qint32 i = 0; i < Soil->Codes()->Count(); ++i)
      if (Soil->Codes()->Code(i)->Code() == u"G") Gravel = Soil->Codes()->Code(i);
    ASSERT_NE(Gravel, nullptr);
    Def = Gravel->CodeDefs()->FindCodeDef(Soil->Description()->DefaultStandard());
    ASSERT_NE(Def, nullptr);
  }

  TDefaultSystemLibrary Library;
  TVClass_Dictionary* Soil = nullptr;
  TVClass_DictionaryCode* Gravel = nullptr;
  TVClass_DictionaryCodeDef* Def = nullptr;
};

TEST_F(DictionaryExportOptions, OptionOneCarriesIntensityGrammarAndTheDefaultBlocksOptions) {
  // The library's soils are main components: intensity 10 in byte 1, reversed into the low byte.
  EXPECT_EQ(TVClass_DictionaryExport::SignOption1(*Gravel, *Def, true), 10u);
  struct Case {
    quint8 Intensity, GrammarType;
    bool UseGrammar;
    quint32 BaseOptions;
    quint8 SymbolLogGroup;
    bool DefaultBlock;
    quint32 Expected;
  } cases[] = {
      {0, 5, false, 0, 0, true, (1u << 16) | (1u << 18)},
      {16, 0, false, 0, 0, true, 0},  // no byte for an intensity of 16 or more
      {3, 8, true, 0, 0, true, 3u | (1u << 20)},
      // Measurement point, well-design point, comma separator, top depth only.
      {0, 0, false, (1u << 4) | (1u << 5) | (1u << 6) | (1u << 7), 0, true, 0xF00u},
      {0, 0, false, (1u << 4) | (1u << 7), 0, false, 0},
      // A symbol group sets byte 1 once more: 0x00050100 becomes 0x11050100, reversed.
      {0, 5, false, 1u << 4, 2, true, 0x00010511u},
  };
  for (const Case& c : cases) {
    Def->Sign()->SetPVByte(1, c.Intensity);
    Def->Grammar()->SetGrammarType(TCWB_GrammatikType(c.GrammarType));
    Def->Grammar()->SetPVBoolean(1, c.UseGrammar);
    Gravel->SetCodeBaseOptions(c.BaseOptions);
    Gravel->SetSymbolLogGroup(c.SymbolLogGroup);
    EXPECT_EQ(TVClass_DictionaryExport::SignOption1(*Gravel, *Def, c.DefaultBlock), c.Expected)
        << std::hex << int(c.Intensity) << " " << int(c.GrammarType) << " " << c.BaseOptions;
  }
}

TEST_F(DictionaryExportOptions, OptionTwoCarriesTheGraphicSettings) {
  EXPECT_EQ(TVClass_DictionaryExport::SignOption2(*Def), 0u);
  TVClass_DictionaryCodeGraphic* g = Def->Graphic();
  g->SetPVWord16(1, 0x0102);  // graphic type: its low byte
  g->SetPVWord16(2, 7);       // symbol number
  g->SetPVByte(3, 4);         // line style
  g->SetPVByte(4, 3);         // draw order
  g->SetPVByte(5, 9);         // text alignment of 8 or more: no bits
  // 0x02 into byte 1, reversed: 0x00000002; 4 into byte 2: 0x00040002 reversed 0x02000400;
  // draw order 3 in bits 16, 17; 7 into byte 4 and reversed.
  const quint32 beforeLast = 0x02000400u | (3u << 16);
  const quint32 expected = SetLongByte(beforeLast, 4, 7);
  EXPECT_EQ(TVClass_DictionaryExport::SignOption2(*Def), expected);
  EXPECT_EQ(expected, 0x07040302u);
}

}  // namespace
