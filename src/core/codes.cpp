#include "core/codes.h"

#include <algorithm>
#include <initializer_list>
#include <mutex>

#include "core/number_text.h"
#include "core/real_numbers.h"
#include "core/text_primitives.h"

namespace {

std::mutex GCustomerCodesMutex;
TCustomerLayerCodes GCustomerCodes;

bool SameCode(QStringView a, QStringView b) { return StrSameTextAscii(a, b); }

bool IsOneOf(const QString& code, std::initializer_list<const char16_t*> codes) {
  return std::any_of(codes.begin(), codes.end(),
                     [&code](const char16_t* c) { return SameCode(code, c); });
}

bool IsInList(const QString& code, const QStringList& codes) {
  return std::any_of(codes.begin(), codes.end(),
                     [&code](const QString& c) { return !c.isEmpty() && SameCode(code, c); });
}

// Counts come from stored records; never read past the arrays they count.
template <std::size_t N>
qint32 UsedCount(qint32 count) {
  return std::clamp<qint32>(count, 0, qint32(N));
}

bool SameSignQ(const TSignQ& a, const TSignQ& b) {
  return a.Index == b.Index && a.Quantity == b.Quantity;
}

}  // namespace

// ---- Fill signs ------------------------------------------------------------------------

void TDrawSign::Reset() {
  MainSignC = 0;
  for (TSignQ& s : MainSign) s = {0, 1};
  SubSign = {0, 1};
  BackColor = SignWhiteColor;
  SignColor = 0;
  Transparent = false;
  AddSign.fill(0);
  AddSignC = 0;
}

bool TDrawSign::EqualWith(const TDrawSign& drawSign) const {
  if (MainSignC != drawSign.MainSignC) return false;
  const qint32 mainCount = UsedCount<4>(MainSignC);
  for (qint32 i = 0; i < mainCount; ++i)
    if (!SameSignQ(MainSign[size_t(i)], drawSign.MainSign[size_t(i)])) return false;
  if (!SameSignQ(SubSign, drawSign.SubSign)) return false;
  if (BackColor != drawSign.BackColor || SignColor != drawSign.SignColor) return false;
  if (AddSignC != drawSign.AddSignC) return false;
  const qint32 addCount = UsedCount<4>(AddSignC);
  for (qint32 i = 0; i < addCount; ++i)
    if (AddSign[size_t(i)] != drawSign.AddSign[size_t(i)]) return false;
  return true;
}

bool TSubSignsRefs::EqualWith(const TSubSignsRefs& subSignsRefs) const {
  if (SubSignsC != subSignsRefs.SubSignsC) return false;
  const qint32 count = UsedCount<6>(SubSignsC);
  for (qint32 i = 0; i < count; ++i) {
    const TCodeSignRef& a = SubSigns[size_t(i)];
    const TCodeSignRef& b = subSignsRefs.SubSigns[size_t(i)];
    if (a.Index != b.Index || a.Quantity != b.Quantity || a.BackColor != b.BackColor ||
        a.SignColor != b.SignColor)
      return false;
  }
  return true;
}

void TLayerSign::Reset() {
  MainSignsC = 0;
  SubSignsC = 0;
  AddSignsC = 0;
  MainLegendSignsC = 0;
  SubLegendSignsC = 0;
}

TDrawSign TLayerSign::CreateMainSign(qint32 Offset) const {
  TDrawSign d;
  d.Reset();
  const qint32 count = UsedCount<4>(MainSignsC);
  if (Offset >= 0 && count > Offset) {
    for (qint32 i = Offset; i < count; ++i) {
      const TCodeSignRef& s = MainSigns[size_t(i)];
      if (s.Index == 0 && s.BackColor == SignWhiteColor) continue;
      d.MainSign[d.MainSignC] = {s.Index, s.Quantity};
      ++d.MainSignC;
      if (i == Offset) {
        d.BackColor = s.BackColor;
        d.SignColor = s.SignColor;
      }
    }
    if (d.MainSignC == 0) {
      d.BackColor = MainSigns[size_t(Offset)].BackColor;
      d.SignColor = MainSigns[size_t(Offset)].SignColor;
    }
  }
  d.AddSign = AddSigns;
  d.AddSignC = AddSignsC;
  return d;
}

void TLayerSign::AddSubSign(TDrawSign& DrawSign) const {
  if (SubSignsC <= 0) return;
  const TCodeSignRef& s = SubSigns[0];
  if (s.Index == 0 || s.Quantity < 10) return;
  DrawSign.SubSign.Index = s.Index;
  DrawSign.SubSign.Quantity = s.Quantity <= 15 ? 2 : 1;
}

qint32 TLayerSign::CalcSubSignsRefs(qint32 BreakProz, TSubSignsRefs& TheS) const {
  TheS.SubSignsC = 0;
  qint32 sum = 0;
  const qint32 count = UsedCount<6>(SubSignsC);
  for (qint32 i = 0; i < count; ++i) {
    const TCodeSignRef& s = SubSigns[size_t(i)];
    if (s.Index == 0 || s.Quantity < 1 || s.Quantity > 99) continue;
    if (sum + s.Quantity > BreakProz) continue;
    TheS.SubSigns[size_t(TheS.SubSignsC)] = s;
    ++TheS.SubSignsC;
    sum += s.Quantity;
  }
  return sum;
}

void TLayerSign::CreateFromDrawSign(const TDrawSign& InpSgn) {
  Reset();
  const qint32 count = UsedCount<4>(InpSgn.MainSignC);
  for (qint32 i = 0; i < count && MainSignsC < 4; ++i) {
    const TSignQ& s = InpSgn.MainSign[size_t(i)];
    if (s.Index < 0) continue;
    TCodeSignRef& m = MainSigns[size_t(MainSignsC)];
    m.Index = s.Index;
    m.Quantity = s.Quantity;
    m.BackColor = InpSgn.BackColor;
    m.SignColor = InpSgn.SignColor;
    ++MainSignsC;
  }
  if (InpSgn.SubSign.Index != 0) {
    SubSignsC = 1;
    SubSigns[0].Index = InpSgn.SubSign.Index;
    SubSigns[0].Quantity = InpSgn.SubSign.Quantity;
    SubSigns[0].BackColor = InpSgn.BackColor;
    SubSigns[0].SignColor = InpSgn.SignColor;
  }
}

quint32 TLayerSign::GetMainBackColor() const {
  if (MainSignsC > 0 && MainSigns[0].Quantity != 0) return MainSigns[0].BackColor;
  return SignWhiteColor;
}

void TLayerSign::MergeSignAndBackColor(quint32 BackColor) {
  if (MainSignsC > 0) {
    const qint32 count = UsedCount<4>(MainSignsC);
    for (qint32 i = 0; i < count; ++i) {
      TCodeSignRef& s = MainSigns[size_t(i)];
      if (s.Index != 0 || s.BackColor != SignWhiteColor) s.BackColor = BackColor;
    }
    return;
  }
  MainSigns[0] = TCodeSignRef{};
  MainSigns[0].Index = 0;
  MainSigns[0].Quantity = 1;
  MainSigns[0].BackColor = BackColor;
  MainSigns[0].Percent = 100;
  MainSigns[0].StartPercent = 0;
  MainSignsC = 1;
}

bool TLayerSign::EqualWith(const TLayerSign& LayerSign, qint32 BreakPercent,
                           TLayerSignType LayerSignType) const {
  TDrawSign a = CreateMainSign(0);
  TDrawSign b = LayerSign.CreateMainSign(0);
  switch (LayerSignType) {
    case dlogst_merge:
      AddSubSign(a);
      LayerSign.AddSubSign(b);
      return a.EqualWith(b);
    case dlogst_nen: {
      if (!a.EqualWith(b)) return false;
      TSubSignsRefs sa, sb;
      if (CalcSubSignsRefs(BreakPercent, sa) != LayerSign.CalcSubSignsRefs(BreakPercent, sb))
        return false;
      return sa.EqualWith(sb);
    }
    case dlogst_maincols:
      return a.EqualWith(b);
    default:
      return true;
  }
}

bool ConsistencyRefsEqual(const TConsistencyRefs& a, const TConsistencyRefs& b) {
  for (size_t i = 0; i < a.size(); ++i) {
    if (a[i].DrawType != b[i].DrawType || a[i].SymbolNr != b[i].SymbolNr) return false;
    if (!a[i].FillSign.EqualWith(b[i].FillSign)) return false;
  }
  return true;
}

void ResetConsistencyRefs(TConsistencyRefs& refs) {
  for (TConsistencyRef& r : refs) {
    r.DrawType = 0;
    r.SymbolNr = 0;
    r.FillSign.Reset();
    r.LegendText.clear();
  }
}

// ---- Other records and enumerations ------------------------------------------------------

void TPJ_MiniPrjParam::CreateMiniPrjParams(const QString& S) {
  QStringList parts = S.split(QLatin1Char(','));
  if (S.isEmpty()) parts.clear();
  while (parts.size() < 4) parts.append(QString());
  PrjType = StrParseInt(parts.at(0));
  DBName = parts.at(1);
  PrjIdent = parts.at(2);
  PrjName = parts.at(3);
}

TVardokExtNode ExtNodeFromInt(qint32 value) {
  switch (value) {
    case 0:
      return gen_Object;
    case 1:
      return gen_Mes;
    case 3:
      return gen_ADC;
    default:
      return gen_None;
  }
}

qint32 GetWaterSignSize1(quint8 kind) { return kind == 2 ? 30 : 15; }
qint32 GetWaterSignSize2(quint8 kind) { return kind == 2 ? 20 : 30; }

// ---- Code tests -----------------------------------------------------------------------------

bool FindImageFormat(const QString& code, TVardokImageFormat& format) {
  static const std::pair<const char16_t*, TVardokImageFormat> kFormats[] = {
      {u"JPEG", gifmt_jpeg}, {u"JPG", gifmt_jpg}, {u"BMP", gifmt_bmp}, {u"PNG", gifmt_png},
      {u"TIFF", gifmt_tiff}, {u"ICO", gifmt_ico}, {u"PCX", gifmt_pcx}, {u"TIF", gifmt_tif}};
  if (code.isEmpty()) return false;
  for (const auto& [name, value] : kFormats) {
    if (SameCode(code, name)) {
      format = value;
      return true;
    }
  }
  return false;
}

bool IsImageFileType(const QString& code) {
  TVardokImageFormat format = gifmt_unknown;
  return FindImageFormat(code, format);
}

bool IsEmfFileType(const QString& code) { return SameCode(code, u"EMF"); }

bool IsGraphicFileType(const QString& code) { return IsOneOf(code, {u"VLO", u"VGF", u"VLL"}); }

bool IsInternalDocumentType(const QString& code) {
  return IsEmfFileType(code) || IsImageFileType(code) || IsGraphicFileType(code) ||
         IsOneOf(code, {u"RTF", u"VGM"});
}

bool IsSampleObjectType(const QString& code) {
  return IsOneOf(code, {u"G1SAMPLE", u"GTSAMPLE", u"UGSAMPLE"});
}

bool IsSampleOrComponentType(const QString& code) {
  return IsOneOf(code, {u"G1SAMPLE", u"G2SAMPLE", u"LBAUTEIL"});
}

bool IsMirtObjectType(const QString& code) {
  return IsOneOf(code, {u"MIRTSCHV", u"MIRTHYDI", u"MIRTINGI"});
}

bool IsVLQObjectType(const QString& code) {
  if (IsOneOf(code, {u"ABDBSEP3", u"KA5LOKAT", u"G1BORLOG", u"PLOVSTV2"})) return true;
  return IsInList(code, GetCustomerLayerCodes().VLQObjectTypes);
}

bool IsVLQLayerTable(const QString& objectTypeCode, const QString& tableCode) {
  const TCustomerLayerCodes custom = GetCustomerLayerCodes();
  const bool isCustomType = !custom.LayerTableObjectType.isEmpty() &&
                            SameCode(objectTypeCode, custom.LayerTableObjectType);
  if (isCustomType)
    return !custom.LayerTable.isEmpty() && SameCode(tableCode, custom.LayerTable);
  return IsVLQObjectType(objectTypeCode) && !SameCode(objectTypeCode, u"G1BORLOG");
}

bool IsSEP3LayerTableCode(const QString& tableCode) {
  return SameCode(tableCode, u"S3SCHDAT") ||
         IsInList(tableCode, GetCustomerLayerCodes().SEP3LayerTables);
}

TCustomerLayerCodes GetCustomerLayerCodes() {
  std::lock_guard<std::mutex> lock(GCustomerCodesMutex);
  return GCustomerCodes;
}

void SetCustomerLayerCodes(const TCustomerLayerCodes& codes) {
  std::lock_guard<std::mutex> lock(GCustomerCodesMutex);
  GCustomerCodes = codes;
}

// ---- Special value codes ---------------------------------------------------------------------

bool IsMissingValueCode(double value) {
  for (const double code : {-99.0, -88.0, -66.0, -77.0})
    if (CompareReals(value, code) == 0) return true;
  return false;
}

bool IsMissingValueText(const QString& text) {
  return text == u"-99" || text == u"-88" || text == u"-66" || text == u"-77";
}

bool StrEqualsNumber(const QString& text, double value) {
  return CompareReals(StrParseFloat(text), value) == 0;
}

bool StrIsMissingValueNumber(const QString& text) {
  return StrEqualsNumber(text, -66) || StrEqualsNumber(text, -77) ||
         StrEqualsNumber(text, -88) || StrEqualsNumber(text, -99);
}
