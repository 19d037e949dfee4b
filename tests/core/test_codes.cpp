#include <gtest/gtest.h>

#include <cmath>

#include "core/codes.h"

void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

namespace {

TCodeSignRef Ref(qint32 index, quint8 quantity, quint32 back = SignWhiteColor, quint32 sign = 0) {
  TCodeSignRef r;
  r.Index = index;
  r.Quantity = quantity;
  r.BackColor = back;
  r.SignColor = sign;
  return r;
}

TLayerSign WithSubSigns(std::initializer_list<TCodeSignRef> subs) {
  TLayerSign s;
  for (const TCodeSignRef& r : subs) s.SubSigns[size_t(s.SubSignsC++)] = r;
  return s;
}

}  // namespace

TEST(Codes, DrawSignResetAndEquality) {
  TDrawSign a;
  a.MainSignC = 3;
  a.Transparent = true;
  a.AddSignC = 2;
  a.Reset();
  EXPECT_EQ(a.MainSignC, 0);
  EXPECT_EQ(a.MainSign[3].Quantity, 1);
  EXPECT_EQ(a.SubSign.Quantity, 1);
  EXPECT_EQ(a.BackColor, SignWhiteColor);
  EXPECT_FALSE(a.Transparent);
  EXPECT_EQ(a.AddSignC, 0);

  TDrawSign b = a;
  b.Transparent = true;
  b.MainSign[2].Index = 9;  // beyond the used count
  EXPECT_TRUE(a.EqualWith(b));
  b.MainSignC = 1;
  EXPECT_FALSE(a.EqualWith(b));
  b = a;
  b.SubSign.Quantity = 2;
  EXPECT_FALSE(a.EqualWith(b));
  b = a;
  b.AddSignC = 1;
  b.AddSign[0] = 4;
  EXPECT_FALSE(a.EqualWith(b));
  a.AddSignC = 1;
  a.AddSign[0] = 4;
  EXPECT_TRUE(a.EqualWith(b));
}

TEST(Codes, CreateMainSign) {
  TLayerSign s;
  s.MainSigns[0] = Ref(0, 1);                 // no index, white: skipped
  s.MainSigns[1] = Ref(5, 50, 0x00FF00, 0x11);
  s.MainSigns[2] = Ref(0, 1, 0x0000FF);       // coloured background counts
  s.MainSignsC = 3;
  s.AddSigns = {7, 8, 0, 0};
  s.AddSignsC = 2;

  TDrawSign d = s.CreateMainSign(0);
  EXPECT_EQ(d.MainSignC, 2);
  EXPECT_EQ(d.MainSign[0].Index, 5);
  EXPECT_EQ(d.MainSign[1].Index, 0);
  // Colours come from the entry at the offset only when it is taken.
  EXPECT_EQ(d.BackColor, SignWhiteColor);
  EXPECT_EQ(d.AddSignC, 2);
  EXPECT_EQ(d.AddSign[1], 8);

  d = s.CreateMainSign(1);
  EXPECT_EQ(d.MainSignC, 2);
  EXPECT_EQ(d.BackColor, 0x00FF00u);
  EXPECT_EQ(d.SignColor, 0x11u);

  // Nothing appended: the colours of the offset entry anyway.
  s.MainSigns[0] = Ref(0, 1, SignWhiteColor, 0x22);
  s.MainSignsC = 1;
  d = s.CreateMainSign(0);
  EXPECT_EQ(d.MainSignC, 0);
  EXPECT_EQ(d.SignColor, 0x22u);

  for (const qint32 offset : {1, 4, -1}) {
    d = s.CreateMainSign(offset);
    EXPECT_EQ(d.MainSignC, 0);
    EXPECT_EQ(d.SignColor, 0u);
    EXPECT_EQ(d.AddSignC, 2);
  }
  s.MainSignsC = 99;  // a damaged count reads no further than the array
  EXPECT_LE(s.CreateMainSign(0).MainSignC, 4);
}

TEST(Codes, SubSigns) {
  struct AddCase { quint8 quantity; qint32 index; quint8 drawQuantity; };
  const AddCase adds[] = {{9, 0, 1}, {12, 3, 2}, {15, 3, 2}, {16, 3, 1}};
  for (const AddCase& c : adds) {
    TDrawSign d;
    d.Reset();
    WithSubSigns({Ref(3, c.quantity)}).AddSubSign(d);
    EXPECT_EQ(d.SubSign.Index, c.index) << int(c.quantity);
    EXPECT_EQ(d.SubSign.Quantity, c.drawQuantity) << int(c.quantity);
  }

  const TLayerSign s = WithSubSigns({Ref(1, 40), Ref(2, 50), Ref(0, 10), Ref(3, 20), Ref(4, 100)});
  TSubSignsRefs refs;
  EXPECT_EQ(s.CalcSubSignsRefs(70, refs), 60);
  ASSERT_EQ(refs.SubSignsC, 2);
  EXPECT_EQ(refs.SubSigns[0].Index, 1);
  EXPECT_EQ(refs.SubSigns[1].Index, 3);

  TSubSignsRefs other = refs;
  other.SubSigns[1].Percent = 77;
  EXPECT_TRUE(refs.EqualWith(other));
  other.SubSigns[1].SignColor = 5;
  EXPECT_FALSE(refs.EqualWith(other));
}

TEST(Codes, LayerSignFromDrawSignAndColours) {
  TDrawSign d;
  d.Reset();
  d.MainSign[0] = {4, 30};
  d.MainSign[1] = {-1, 20};
  d.MainSign[2] = {6, 50};
  d.MainSignC = 3;
  d.SubSign = {9, 2};
  d.BackColor = 0x123456;

  TLayerSign s;
  s.CreateFromDrawSign(d);
  ASSERT_EQ(s.MainSignsC, 2);
  EXPECT_EQ(s.MainSigns[1].Index, 6);
  EXPECT_EQ(s.MainSigns[1].BackColor, 0x123456u);
  ASSERT_EQ(s.SubSignsC, 1);
  EXPECT_EQ(s.SubSigns[0].Index, 9);
  EXPECT_EQ(s.GetMainBackColor(), 0x123456u);
  s.MainSigns[0].Quantity = 0;
  EXPECT_EQ(s.GetMainBackColor(), SignWhiteColor);

  TLayerSign empty;
  EXPECT_EQ(empty.GetMainBackColor(), SignWhiteColor);
  empty.MergeSignAndBackColor(0xABCDEF);
  ASSERT_EQ(empty.MainSignsC, 1);
  EXPECT_EQ(empty.MainSigns[0].Quantity, 1);
  EXPECT_EQ(empty.MainSigns[0].BackColor, 0xABCDEFu);
  EXPECT_EQ(empty.MainSigns[0].Percent, 100);

  TLayerSign merged;
  merged.MainSigns[0] = Ref(0, 1);           // plain white: left alone
  merged.MainSigns[1] = Ref(2, 1);
  merged.MainSignsC = 2;
  merged.MergeSignAndBackColor(0x111111);
  EXPECT_EQ(merged.MainSignsC, 2);
  EXPECT_EQ(merged.MainSigns[0].BackColor, SignWhiteColor);
  EXPECT_EQ(merged.MainSigns[1].BackColor, 0x111111u);
}

TEST(Codes, LayerSignEquality) {
  TLayerSign a;
  a.MainSigns[0] = Ref(5, 100);
  a.MainSignsC = 1;
  a.SubSigns[0] = Ref(7, 12);
  a.SubSignsC = 1;
  TLayerSign b = a;
  b.SubSigns[0] = Ref(7, 13);  // same draw sub sign (quantity 2), other sum

  struct Case { TLayerSignType type; bool equal; };
  const Case cases[] = {{dlogst_merge, true},  {dlogst_nen, false},
                        {dlogst_maincols, true}, {dlogst_auto, true},
                        {dlogst_mainprozent, true}};
  for (const Case& c : cases) EXPECT_EQ(a.EqualWith(b, 100, c.type), c.equal) << int(c.type);

  b.SubSigns[0] = Ref(7, 20);  // draw sub sign quantity 1
  EXPECT_FALSE(a.EqualWith(b, 100, dlogst_merge));
  EXPECT_TRUE(a.EqualWith(b, 100, dlogst_maincols));
  b = a;
  EXPECT_TRUE(a.EqualWith(b, 100, dlogst_nen));
  b.MainSigns[0].Index = 6;
  EXPECT_FALSE(a.EqualWith(b, 100, dlogst_maincols));
}

TEST(Codes, ConsistencyRefs) {
  TConsistencyRefs a;
  a[1].LegendText = "x";
  a[1].DrawType = 3;
  ResetConsistencyRefs(a);
  EXPECT_EQ(a[1].DrawType, 0);
  EXPECT_TRUE(a[1].LegendText.isEmpty());
  EXPECT_EQ(a[0].FillSign.BackColor, SignWhiteColor);

  TConsistencyRefs b = a;
  b[0].LegendText = "other";
  EXPECT_TRUE(ConsistencyRefsEqual(a, b));
  b[1].SymbolNr = 2;
  EXPECT_FALSE(ConsistencyRefsEqual(a, b));
  b = a;
  b[0].FillSign.SignColor = 1;
  EXPECT_FALSE(ConsistencyRefsEqual(a, b));
}

TEST(Codes, SmallRecords) {
  struct Case { const char* text; qint32 type; const char* db; const char* ident; const char* name; };
  const Case cases[] = {{"2,DB1,PRJ,Name,rest", 2, "DB1", "PRJ", "Name"},
                        {"x", 0, "", "", ""},
                        {"", 0, "", "", ""},
                        {"3,,P", 3, "", "P", ""}};
  for (const Case& c : cases) {
    TPJ_MiniPrjParam p;
    p.PrjName = "stale";
    p.CreateMiniPrjParams(c.text);
    EXPECT_EQ(p.PrjType, c.type) << c.text;
    EXPECT_EQ(p.DBName, c.db);
    EXPECT_EQ(p.PrjIdent, c.ident);
    EXPECT_EQ(p.PrjName, c.name);
  }

  const std::pair<qint32, TVardokExtNode> nodes[] = {
      {0, gen_Object}, {1, gen_Mes}, {2, gen_None}, {3, gen_ADC}, {-1, gen_None}};
  for (const auto& [v, node] : nodes) EXPECT_EQ(ExtNodeFromInt(v), node) << v;

  struct PageInfo {
    qint32 FFolderMaxPage = 0, FFolderPageStartsAt = 0, FPrintPreviewPageCount = 0,
           FPrintPreviewCurrentPage = 0, PageCount = 0, CurrentPage = 0;
    bool FUsePrintPreviewPageCounts = false;
  };
  PageInfo info{0, 10, 7, 3, 5, 2, false};
  EXPECT_EQ(GetPageInfoPageCount(info), 5);
  EXPECT_EQ(GetPageInfoCurrentPage(info), 12);
  info.FFolderMaxPage = 40;
  EXPECT_EQ(GetPageInfoPageCount(info), 40);
  info.FUsePrintPreviewPageCounts = true;
  EXPECT_EQ(GetPageInfoPageCount(info), 7);
  EXPECT_EQ(GetPageInfoCurrentPage(info), 3);

  EXPECT_EQ(GetWaterSignSize1(2), 30);
  EXPECT_EQ(GetWaterSignSize1(1), 15);
  EXPECT_EQ(GetWaterSignSize2(2), 20);
  EXPECT_EQ(GetWaterSignSize2(0), 30);
}

TEST(Codes, FileTypeCodes) {
  TVardokImageFormat f = gifmt_unknown;
  EXPECT_TRUE(FindImageFormat("jpg", f));
  EXPECT_EQ(f, gifmt_jpg);
  EXPECT_TRUE(FindImageFormat("Tif", f));
  EXPECT_EQ(f, gifmt_tif);
  EXPECT_FALSE(FindImageFormat("", f));
  EXPECT_FALSE(FindImageFormat("GIF", f));

  struct Case { const char* code; bool image, emf, graphic, internal; };
  const Case cases[] = {
      {"rtf", false, false, false, true}, {"Tif", true, false, false, true},
      {"PDF", false, false, false, false}, {"emf", false, true, false, true},
      {"vlo", false, false, true, true},   {"VGM", false, false, false, true},
      {"", false, false, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.code);
    EXPECT_EQ(IsImageFileType(c.code), c.image);
    EXPECT_EQ(IsEmfFileType(c.code), c.emf);
    EXPECT_EQ(IsGraphicFileType(c.code), c.graphic);
    EXPECT_EQ(IsInternalDocumentType(c.code), c.internal);
  }
}

TEST(Codes, ObjectTypeCodes) {
  struct Case { const char* code; bool sample, sampleOrComponent, mirt, vlq; };
  const Case cases[] = {
      {"g1sample", true, true, false, false}, {"G2SAMPLE", false, true, false, false},
      {"UGSAMPLE", true, false, false, false}, {"LBAUTEIL", false, true, false, false},
      {"MirtHydi", false, false, true, false}, {"g1borlog", false, false, false, true},
      {"KA5LOKAT", false, false, false, true}, {"PLOVSTV2", false, false, false, true},
      {"CUST0001", false, false, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.code);
    EXPECT_EQ(IsSampleObjectType(c.code), c.sample);
    EXPECT_EQ(IsSampleOrComponentType(c.code), c.sampleOrComponent);
    EXPECT_EQ(IsMirtObjectType(c.code), c.mirt);
    EXPECT_EQ(IsVLQObjectType(c.code), c.vlq);
  }
  EXPECT_TRUE(IsVLQLayerTable("abdbsep3", "ANY"));
  EXPECT_FALSE(IsVLQLayerTable("G1BORLOG", "ANY"));
  EXPECT_FALSE(IsVLQLayerTable("CUST0001", "CUSTLAY"));
  EXPECT_TRUE(IsSEP3LayerTableCode("s3schdat"));
  EXPECT_FALSE(IsSEP3LayerTableCode("CUSTLAY"));

  TCustomerLayerCodes custom;
  custom.VLQObjectTypes = {"CUST0001", "CUST0002"};
  custom.LayerTableObjectType = "CUST0002";
  custom.LayerTable = "CUSTLAY";
  custom.SEP3LayerTables = {"CUSTLAY"};
  SetCustomerLayerCodes(custom);
  EXPECT_TRUE(IsVLQObjectType("cust0001"));
  EXPECT_TRUE(IsVLQLayerTable("CUST0001", "ANY"));
  EXPECT_TRUE(IsVLQLayerTable("CUST0002", "custlay"));
  EXPECT_FALSE(IsVLQLayerTable("CUST0002", "OTHER"));
  EXPECT_TRUE(IsSEP3LayerTableCode("CUSTLAY"));
  SetCustomerLayerCodes({});
  EXPECT_FALSE(IsVLQObjectType("CUST0001"));
}

TEST(Codes, SpecialValues) {
  for (const double v : {-99.0, -88.0, -66.0, -77.0}) EXPECT_TRUE(IsMissingValueCode(v)) << v;
  for (const double v : {-99.5, 0.0, 99.0, std::nan("")}) EXPECT_FALSE(IsMissingValueCode(v)) << v;

  struct Case { const char* text; bool isText; bool isNumber; };
  const Case cases[] = {{"-99", true, true},     {"-99.0", false, true}, {"-99,0", false, true},
                        {" -77 ", false, true},  {"-66", true, true},    {"-88", true, true},
                        {"-98", false, false},   {"abc", false, false},  {"", false, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(IsMissingValueText(c.text), c.isText);
    EXPECT_EQ(StrIsMissingValueNumber(c.text), c.isNumber);
  }
  EXPECT_TRUE(StrEqualsNumber("1,5", 1.5));
  EXPECT_FALSE(StrEqualsNumber("1.5001", 1.5));
}
