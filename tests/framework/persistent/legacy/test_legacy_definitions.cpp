// Older chart, symbol, dictionary, object-type, mask, measurement and query
// definitions: the version rules, corrections and lookups of each family.

#include <gtest/gtest.h>

#include "legacy_stream_builder.h"
#include "framework/persistent/legacy/legacy_charts.h"
#include "framework/persistent/legacy/legacy_dictionaries.h"
#include "framework/persistent/legacy/legacy_measurements.h"
#include "framework/persistent/legacy/legacy_objecttypes.h"
#include "framework/persistent/legacy/legacy_queries.h"
#include "framework/persistent/legacy/legacy_symbols.h"

namespace {

// FAnsi holds the text mode at 0 for the whole of each test, which is the form that
// TLegacyBuilder::Str writes. Versions set through the STMIdf objects are shared state and are not
// reset here, so a test sets the version it depends on before it reads.
class LegacyDefinitions : public ::testing::Test {
 protected:
  void SetUp() override { RegisterLegacyStreamClasses(); }
  const TStreamStringFormatScope FAnsi{0};

  // Reads one object and checks that the stream was used up to its last byte, so a field read too
  // many or too few shows even when the checked values are right. The check is an EXPECT because
  // ASSERT cannot be used in a function that returns a value; a null result is left to the caller.
  template <class T>
  static std::unique_ptr<T> Read(const QByteArray& bytes) {
    TVardokStream s(bytes);
    TSReader r(s);
    auto o = GetAs<T>(r);
    EXPECT_EQ(s.Position(), s.Size());
    return o;
  }
};

TEST_F(LegacyDefinitions, ChartFontStylesAndTimeLineDates) {
  auto font = Read<TCTO_VDChartFont>(TLegacyBuilder().Id(3502).Str("Arial").I16(10).U32(0).B(1).B(0).B(2).B(1).Bytes());
  EXPECT_EQ(font->Style, fsBold | fsStrikeOut);
  struct Case {
    double stored, expected;
  };
  // A stored value above 693594 is reduced by that number: 730000 - 693594 = 36406. The value
  // 693594 itself stays as it is, so the limit does not belong to the converted range, and 40000
  // lies well below it.
  for (const Case& c : {Case{730000, 36406}, Case{40000, 40000}, Case{693594, 693594}})
    EXPECT_EQ(LegacyTimeLineDate(c.stored), c.expected) << c.stored;

  // An axis keeps its label size before its label style, the reverse of its fields.
  TLegacyBuilder axis;
  axis.Id(3509).B(1).B(0).B(0).Id(0).Str("0.0").Str("dd.mm.yy").B(0).Id(0).Dbl(2.5).B(0).B(1).I16(45).Id(0);
  // Separation 3 and size 7 differ on purpose of the check: if the reader took the style byte
  // before the size, every later field would shift.
  axis.B(0).I16(3).I16(7).B(talText).B(1).Dbl(100).Dbl(1).I16(4).I16(2).Id(0).B(0).I16(1).I16(3).B(0);
  axis.Id(0).Id(0).Id(0).I16(12).B(1);
  auto a = Read<TCTO_VDChartAxis>(axis.Bytes());
  EXPECT_EQ(a->LabelsSeparation, 3);
  EXPECT_EQ(a->LabelsSize, 7);
  EXPECT_EQ(a->LabelStyle, talText);
  EXPECT_TRUE(a->Logarithmic);
  EXPECT_EQ(a->Maximum, 100);
  EXPECT_EQ(a->TitleSize, 12);
  EXPECT_TRUE(a->Visible);
}

TEST_F(LegacyDefinitions, SymbolsAndSigns) {
  // A symbol without name is named by its number; a polygon of 0 points has none.
  TLegacyBuilder sym;
  sym.Id(1604).I16(17).Str("").Id(50).I32(1).Id(1603).B(SymPoly).I16(0).Id(50).I32(1).Id(1603).B(SymPoly).I16(2);
  sym.I16(1).I16(2).I16(3).I16(4);
  auto draw = Read<TSymDraw>(sym.Bytes());
  EXPECT_EQ(draw->SymName, QLatin1String("17"));
  EXPECT_TRUE(draw->EmptyDraw->AtAs<TSymPoly>(0)->PPolP.isEmpty());
  EXPECT_EQ(draw->FullDraw->AtAs<TSymPoly>(0)->PPolP, (QList<QPoint>{{1, 2}, {3, 4}}));
  // A polygon count beyond the stream is damage, not an allocation.
  TVardokStream huge(TLegacyBuilder().Id(1603).B(SymPoly).I16(32000).Bytes());
  EXPECT_THROW(huge.Get(), EVardokError);

  // Sign widths: none before minor version 1; from 1 on only for the wide types.
  struct Case {
    quint8 lo;
    quint8 type;
    qint16 width;
  };
  for (const Case& c : {Case{0, SgnWA, 100}, Case{1, SgnWA, 55}, Case{1, SgnWB, 55}, Case{1, Sgn4, 100}}) {
    // The sign stream has no header of its own, so the version rule depends on the shared
    // STMIdf_SGNLIB, which must be set before the read.
    STMIdf_SGNLIB.SetLoadedVersion(2, c.lo);
    TLegacyBuilder b;
    b.Id(1606).I16(3).Str("s").B(c.type).U32(0);
    for (int i = 0; i < 6; ++i) b.Id(0);
    b.I16(0).I16(0).I16(10).I16(10);
    // The bytes written must follow the same version rule as the reader, or Read finds the stream
    // not used up. Type Sgn4 at version 1 gets the 4-byte value but no widths, and so keeps 100,
    // while the wide types take 55 from the stream.
    if (c.lo >= 1) {
      b.U32(0xABCDEF);
      if (c.type == SgnWA || c.type == SgnWB) b.I16(55).I16(66);
    }
    auto sign = Read<TSgnDraw>(b.Bytes());
    EXPECT_EQ(sign->SgnHWide, c.width) << int(c.lo) << " " << int(c.type);
  }

  // A library whose descriptor is "rusymb" reads its texts from code page 1251.
  TLegacyBuilder lib;
  // The descriptor stands before the text, so the reader already knows the code page when it
  // reaches the display name.
  lib.Id(1605).Header("Vardok20-SYMLIB", 2, 0).Desc("rusymb").Str("\xD1\xE8\xEC\xE2\xEE\xEB\xFB").I32(0).Id(0);
  auto symbols = Read<TAllSym>(lib.Bytes());
  EXPECT_EQ(symbols->DisplayName, QStringLiteral("Символы"));
  EXPECT_EQ(StreamStringFormat(), 0) << "the text mode is back afterwards";

  TPALO_UserPals pals;
  // Only the fill palettes are set up, with one entry. Index 0 is valid, -1 and 1 lie just
  // outside, and the symbol palette lookup has to return null without any entries to look in.
  pals.FillPals = std::make_unique<TColl>();
  pals.FillPals->Insert(new TPALO_UsrFillPal());
  EXPECT_NE(pals.GetFillPal(0), nullptr);
  EXPECT_EQ(pals.GetFillPal(-1), nullptr);
  EXPECT_EQ(pals.GetFillPal(1), nullptr);
  EXPECT_EQ(pals.GetSymbPal(0), nullptr);
}

// Builds a code entry and, as a side effect, sets the loaded dictionary version to 2.lo, so the
// result must be read before the next call. At lo 0 neither tag nor lists is written. From 1 on,
// tag 0 stands for no lists, 50 for a collection of string lists holding L0, L1 and so on, and
// another tag is written bare to provoke an error.
QByteArray CodeDIN(quint8 lo, quint16 tag, qint32 lists) {
  STMIdf_DICSTM.SetLoadedVersion(2, lo);
  TLegacyBuilder b;
  b.Id(2047).Str("GS").Id(0);
  if (lo >= 1) {
    b.W16(tag);
    if (tag == 50) {
      b.I32(lists);
      for (qint32 i = 0; i < lists; ++i) b.W16(70).I32(1).Str(QByteArray("L") + QByteArray::number(i));
    }
  }
  return b.Bytes();
}

TEST_F(LegacyDefinitions, DictionaryCodesSignsAndVariables) {
  auto none = Read<TWBO_CodeDIN>(CodeDIN(0, 0, 0));
  EXPECT_TRUE(none->S3Types.isEmpty());
  auto empty = Read<TWBO_CodeDIN>(CodeDIN(1, 0, 0));
  EXPECT_TRUE(empty->S3Attributes.isEmpty());
  // The lists are assigned by position: L0 to the types, L1 to the transitions, L2 to the
  // attributes. L3 has no check of its own, but it must be consumed for Read to find the end of
  // the stream.
  auto four = Read<TWBO_CodeDIN>(CodeDIN(1, 50, 4));
  EXPECT_EQ(four->S3Types, QStringList{"L0"});
  EXPECT_EQ(four->S3Transitions, QStringList{"L1"});
  EXPECT_EQ(four->S3Attributes, QStringList{"L2"});
  // Tag 7 is neither the null id nor a collection, so the read must raise 3208 and name the number
  // it met.
  TVardokStream bad(CodeDIN(1, 7, 0));
  const EVardokError e = LegacyRaised([&] { bad.Get(); });
  EXPECT_EQ(e.VDError(), 3208);
  EXPECT_TRUE(e.Errors().first().contains(QLatin1String("7")));

  // Sign definitions before minor version 2 get line colour 0, width 100, no formula.
  STMIdf_DICSTM.SetLoadedVersion(2, 1);
  auto sign = Read<TWBO_SignDef>(
      TLegacyBuilder().Id(2046).B(1).I32(0).I32(0).I32(0).Str("").I16(0).I16(0).U32(0).U32(0xFFFFFF).Bytes());
  EXPECT_EQ(sign->TheSignDef.RelWide, 100);
  EXPECT_TRUE(sign->IsEmpty());

  TWBO_DINTAB table;
  for (const char* code : {"GS", "GS3", "U"}) {
    auto* c = new TWBO_CodeDIN();
    c->SignCode = QLatin1String(code);
    table.Insert(c);
  }
  qint32 index = -1;
  // The number given is tried as a suffix of the code. GS with 3 finds GS3 although GS is there
  // too; GS with 4 finds no GS4 and falls back to the plain GS. An empty code finds nothing.
  EXPECT_TRUE(table.SearchCode(QStringLiteral("GS"), index, 3));
  EXPECT_EQ(table.AtAs<TWBO_CodeDIN>(index)->SignCode, QLatin1String("GS3"));
  EXPECT_TRUE(table.SearchCode(QStringLiteral("GS"), index, 4));
  EXPECT_EQ(table.AtAs<TWBO_CodeDIN>(index)->SignCode, QLatin1String("GS"));
  EXPECT_FALSE(table.SearchCode(QString(), index, 0));

  TWBO_DIC dic;
  // The number 0 in a lookup stands for this default. The entry with number 0 is inserted first,
  // yet FindSysVar with 0 must return the one with 2. A number without an entry, such as 5, gives
  // null and does not fall back to the default.
  dic.Dic_DefTrc = 2;
  dic.Din_Params = std::make_unique<TColl>();
  for (quint8 trc : {quint8(0), quint8(2)}) {
    auto* p = new TWBO_DicPar();
    p->ParamName = QStringLiteral("$TYP1");
    p->ParamTrc = trc;
    p->ParamTxt = trc == 2 ? QStringLiteral("12") : QStringLiteral("0");
    dic.Din_Params->Insert(p);
  }
  EXPECT_EQ(dic.FindSysVar(DinVarTab, QStringLiteral("$typ1"), 0)->ParamTrc, 2);
  EXPECT_EQ(dic.FindSysVar(DinVarTab, QStringLiteral("$typ1"), 5), nullptr);
  // The type 1 leads to the variable $TYP1 under the default number 2, whose text is 12. Taking
  // the other entry would give 0.
  EXPECT_EQ(dic.GetNormTypeOfType(QStringLiteral("1")), 12);
  EXPECT_EQ(dic.GetNormTypeOfType(QString()), 0);
  TWBO_DicPar par;
  const struct {
    const char* name;
    qint32 number;
  } names[] = {{"$TYP12", 12}, {"$TYPx", 0}, {"TYP12", 0}};
  // The number is what follows $TYP. Text that is no number, or a name without the dollar sign,
  // gives 0.
  for (const auto& n : names) {
    par.ParamName = QLatin1String(n.name);
    EXPECT_EQ(par.GetTypeNumber(), n.number) << n.name;
  }
}

// A validator object with options 1 follows only for the types 1 to 6; for 0 and 7 nothing is
// written in its place, not even a null id.
QByteArray MaskEntry(quint8 type, qint16 left, qint16 height, quint8 vtype) {
  TLegacyBuilder b;
  b.Id(2020).I16(left).I16(3).I16(5).I16(height).B(type).Str("t").Str("").B(vtype);
  if (vtype >= 1 && vtype <= 6) b.Id(1558).I32(1);
  b.Str("").Str("").B(0).B(0);
  return b.Bytes();
}

TEST_F(LegacyDefinitions, MasksScaleAndConvertTheirEntries) {
  // A mask of major version 1: no sizes, scaled once by 0.8, text entries become static.
  STMIdf_MASK.SetLoadedVersion(1, 0);
  TLegacyBuilder b;
  b.Id(2022).Str("Vardok20-MASK").B(1).B(0).Desc("M").Str("Mask").I32(0).Str("Caption");
  b.Id(50).I32(1).Id(2021).Str("Page").I16(0).Id(50).I32(4);
  b.Raw(MaskEntry(METext, 10, 21, 0)).Raw(MaskEntry(MEEdit, 3, 21, 7)).Raw(MaskEntry(MEFrame, 5, 21, 6));
  b.Raw(MaskEntry(MEButton, 10, 21, 0));
  auto mask = Read<TMasken>(b.Bytes());
  ASSERT_TRUE(mask);
  EXPECT_EQ(mask->Width, 506);
  EXPECT_EQ(mask->Height, 281);
  EXPECT_TRUE(mask->IsScaled);
  // With the factor 0.8 the left edge 10 becomes 8 and the frame's 5 becomes 4, while its height
  // 21 gives 16.8 and rounds to 17.
  auto* page = mask->MaskPages->AtAs<TMaske>(0);
  auto* text = page->MaskItems->AtAs<TMEntry>(0);
  EXPECT_EQ(text->Params.EType, MEStatic);
  EXPECT_EQ(text->Border, 0);
  EXPECT_EQ(text->Left, 8);
  auto* edit = page->MaskItems->AtAs<TMEntry>(1);
  EXPECT_EQ(edit->Left, 2) << "2.4 rounds to 2";
  EXPECT_EQ(edit->Height, 21) << "edit fields keep their height";
  EXPECT_EQ(edit->Params.VObj, nullptr) << "type 7 reads no validator";
  auto* frame = page->MaskItems->AtAs<TMEntry>(2);
  EXPECT_EQ(frame->Left, 4);
  EXPECT_EQ(frame->Height, 17);
  // The stream holds options 1; setting bit 1 adds 2, which makes 3.
  EXPECT_EQ(dynamic_cast<TVAL_DictValid*>(frame->Params.VObj.get())->Options, 3) << "bit 1 set for type 6";
  EXPECT_EQ(page->MaskItems->AtAs<TMEntry>(3)->Left, 10) << "buttons are not scaled";
  EXPECT_EQ(page->CountEntryType(MEStatic), 1);

  const struct {
    qint32 options;
    quint8 type;
  } inputs[] = {{-1, 0}, {0, 1}, {1, 2}, {6, 6}, {2, 7}, {3, 8}, {8, 3}, {9, 5}, {24, 4}};
  // Apart from -1, the options count as a combination of bits and not as a plain number: 8 gives
  // type 3, 8 + 1 gives 5 and 8 + 16 gives 4. Likewise 2 gives 7, but 2 + 4 gives 6.
  TVAL_DictValid v;
  for (const auto& c : inputs) {
    v.Options = c.options;
    EXPECT_EQ(v.GetDictionaryInputType(), c.type) << c.options;
  }
}

TEST_F(LegacyDefinitions, TableStructureByKindPrefersMainTables) {
  // Builds tables of kind 1 named 1, 2, 3 in order, with option bit 0 marking a main table, and
  // returns the name of the one found. A null result becomes an empty string.
  auto make = [](std::initializer_list<bool> mains) {
    TLTO_LTP ltp;
    ltp.LTP_LocTabTy = std::make_unique<TColl>();
    int n = 0;
    for (bool main : mains) {
      auto* s = new TLTO_LocStrs();
      s->LocStrTyp = 1;
      s->LocStrOptions = main ? 1 : 0;
      s->Descriptor = QString::number(++n);
      ltp.LTP_LocTabTy->Insert(s);
    }
    return ltp.LTPTableStrucByType(1) ? ltp.LTPTableStrucByType(1)->Descriptor : QString();
  };
  // The last main table wins over earlier ones, and a main table also wins over a later ordinary
  // one. Without a main table the first of the kind is taken.
  EXPECT_EQ(make({false, true, true}), QLatin1String("3"));
  EXPECT_EQ(make({true, false}), QLatin1String("1"));
  EXPECT_EQ(make({false, false}), QLatin1String("1"));
  EXPECT_EQ(make({}), QString());
}

TEST_F(LegacyDefinitions, MeasurementDefinitions) {
  // A data type listed by an inventory type starting with R1 reads in code page 1251.
  const TCyrillicDataTypesScope cyrillic;
  STMIdf_INVDEF.SetLoadedVersion(2, 3);
  TLegacyBuilder b;
  b.Id(2104).Header("Vardok20-INVDEF", 2, 3);
  // The inventory types come before the data types in the stream, so R1A is already listed as
  // Cyrillic when its own name is read.
  b.Id(50).I32(1).Id(2103).Desc("R1X", 4).Str("inv").I32(0).W16(69).I32(1).Str("R1A").B(0);
  b.Id(50).I32(2);
  b.Id(2102).Desc("R1A", 4).Str("\xC2\xEE\xE4\xE0").I32(0).Id(0).Id(0);
  // X is not in that list and keeps the 8-bit reading. Both names begin with the byte 0xC2, so the
  // same byte has to come out as two different characters.
  b.Id(2102).Desc("X", 4).Str("\xC2").I32(0).Id(0).Id(0);
  auto inv = Read<TIVO_INV>(b.Bytes());
  ASSERT_TRUE(inv);
  ASSERT_NE(CyrillicDataTypes(), nullptr);
  EXPECT_EQ(*CyrillicDataTypes(), QStringList{"R1A"});
  EXPECT_EQ(inv->INV_DatTypes->AtAs<TIVO_DATTYP>(0)->IV_Name, QStringLiteral("Вода"));
  EXPECT_EQ(inv->INV_DatTypes->AtAs<TIVO_DATTYP>(1)->IV_Name, QString::fromLatin1("\xC2"));
  EXPECT_EQ(StreamStringFormat(), 0);

  TIVO_Selector selector;
  selector.Filter = QStringList{"A=1", "B=2"};
  EXPECT_EQ(selector.GetFilterString(), QLatin1String("A=1B=2"));

  // A component list at minor version 0: no short name, no formulas, options 0.
  STMIdf_CompListObj.SetLoadedVersion(2, 0);
  auto list = Read<TBWO_CompList>(TLegacyBuilder().Id(2106).Str("List").Str("Stand").Id(0).Bytes());
  EXPECT_TRUE(list->Short.isEmpty());
  EXPECT_TRUE(list->Formeln.isEmpty());
  EXPECT_EQ(list->Options, 0);
}

TEST_F(LegacyDefinitions, QueriesAndClassifications) {
  // The stored sort order 7 is not kept; the reader turns it into 2.
  auto field = Read<TVQ_VisualField>(TLegacyBuilder().Id(3604).Str("F").Str("").B(7).Bytes());
  EXPECT_EQ(field->SortOrder, 2);

  // The 12 characters sit in a field of 16 behind a length byte, so the 4 padding spaces must not
  // appear in the id.
  auto point = Read<TVQ_InvID>(TLegacyBuilder().Id(3601).I16(1).I16(2).Short("P10007ABC000", 16).Str("MP").Bytes());
  EXPECT_EQ(point->InvIDAsString(), QLatin1String("P10007ABC000"));

  // A classification of major version 3 takes over plain collections, in order.
  TLegacyBuilder b;
  b.Id(3613).Header("Vardok-VLQOBJECT", 3, 0).Desc("C").Desc("S").Id(0).Id(0);
  b.Id(50).I32(2).Id(3612).W16(1).Str("k1").Str("").Id(3612).W16(2).Str("k2").Str("");
  b.Desc("DIC").Dbl(44000.0);
  b.Id(0);
  b.Id(50).I32(1).Id(3617).W16(3).Str("g").Str("");
  auto cls = Read<TSVQ_Classification>(b.Bytes());
  ASSERT_TRUE(cls);
  ASSERT_EQ(cls->CLKlassen->Objekte->Count(), 2);
  EXPECT_EQ(cls->CLKlassen->Objekte->AtAs<TSVQ_Klass>(1)->ObjName, QLatin1String("k2"));
  EXPECT_EQ(cls->CLGenerals->Objekte->Count(), 1);
  EXPECT_EQ(cls->GUDicDesc, QLatin1String("DIC"));
  // No collection in the stream fills this list, yet the holder and its collection must exist, so
  // that Count can be called on them.
  EXPECT_EQ(cls->CLFolgen->Objekte->Count(), 0);

  // A query of the single-project kind stores no project and object lists;
  // major version 1 has sort option 0 and an empty selection list.
  auto query = Read<TVQ_ObjQuery>(
      TLegacyBuilder().Id(3606).Header("Vardok30-LOCMESQUERY", 1, 0).Str("Q").B(0).B(0).B(0).B(0).Id(0).Bytes());
  ASSERT_TRUE(query);
  // Nothing in the stream supplies these lists, but the reader must leave empty collections and
  // not null.
  EXPECT_EQ(query->QueryObjList->Count(), 0);
  EXPECT_EQ(query->TeilQuerySortO, 0);
  EXPECT_EQ(query->Selections->Count(), 0);
}

}  // namespace
