/*
 * Holds references to library symbols and builds painted symbols from the samples, consistency
 * marks and ground-water marks of logs. The library descriptor decides how a reference behaves:
 * the three special names, compared without regard to case, switch off rotation, and two of them
 * change the child nodes in the tree. The Prepare methods share one pattern: they set descriptor
 * and index on the reference, copy the line type to the outline, then adjust fill or colour where
 * the mark needs it. For ground water the index comes from a table searched by mark convention and
 * type.
 */
#include "drawing/graphic_symbol.h"

#include "drawing/line.h"

// The number in each entry is the index that InitProperties and the accessors in the header use,
// so the three must change together.
VARDOK_IMPLEMENT_CLASS(TVClass_SingleSymbol, TV_Vardok, 143,
                       {1, "Index", "TV_PropertyWord16"},
                       {2, "SymbTab", "TV_PropertyString"},
                       {3, "SymbolAngle", "TV_PropertyWord16"},
                       {4, "ScaleRotatedSymbol", "TV_PropertyByte"})
VARDOK_IMPLEMENT_CLASS(TVClass_GraphicSymbol, TV_Vardok, 144,
                       {1, "SymbolDefs", "TVClass_SingleSymbol"},
                       {2, "SignOutLine", "TVClass_SignOutLine"})

namespace {
constexpr qint32 UserSymbolClassId = 648;

bool SameLibrary(const QString& ADescriptor, const char* AName) {
  return ADescriptor.compare(QLatin1String(AName), Qt::CaseInsensitive) == 0;
}
}  // namespace

void TVClass_SingleSymbol::InitProperties() {
  inherited::InitProperties();
  // The defaults are set only when InitProperty reports true; a new reference thus names symbol 1
  // of "VARDDEF".
  if (InitProperty<TV_PropertyWord16>(1)) SetIndex(1);
  if (InitProperty<TV_PropertyString>(2)) SetSymbTab(QStringLiteral("VARDDEF"));
  InitProperty<TV_PropertyWord16>(3);
  if (InitProperty<TV_PropertyByte>(4)) SetScaleRotatedSymbol(true);
}

QString TVClass_SingleSymbol::GetUserClassName() const { return GetMsgText(1061); }

qint32 TVClass_SingleSymbol::GetImageIndex() const { return GetParentClass(UserSymbolClassId) ? 173 : 32; }

bool TVClass_SingleSymbol::IsConsistencySymbol() const { return SameLibrary(SymbTab(), "$Consistency"); }
bool TVClass_SingleSymbol::IsSampleTypesSymbol() const { return SameLibrary(SymbTab(), "$Sampletypes"); }
bool TVClass_SingleSymbol::IsGroundwaterSymbol() const { return SameLibrary(SymbTab(), "$Groundwater"); }

bool TVClass_SingleSymbol::UseSymbolAngle() const {
  return !IsConsistencySymbol() && !IsSampleTypesSymbol() && !IsGroundwaterSymbol();
}

// Brings any angle into one turn before it is narrowed to an unsigned word. For example -4050
// becomes -450 by the remainder and then 3150, while 3600 and -3600 both become 0.
quint16 TVClass_SingleSymbol::ConvertAngleToWord(qint32 AAngle) {
  qint32 a = AAngle;
  // The remainder keeps the sign of the angle (C++ % truncates toward zero).
  if (a >= 3600 || a <= -3600) a %= 3600;
  // Must follow the remainder: one added turn is enough only for values above -3600. Without it a
  // negative angle would wrap in the cast to quint16.
  if (a < 0) a += 3600;
  return quint16(a);
}

namespace {
constexpr std::array<qint32, 2> None{-1, -1};
}  // namespace

// A row's position is the symbol index that gets stored, so inserting or reordering rows changes
// what existing indices mean. In each row the first pair repeats DrawTRC and GWType. A row left
// out would be filled with zeros at the end, and its pairs (0, 0) would then win the search for
// convention 0, type 0.
const std::array<TGroundwaterSymbol, GroundwaterSymbolCount> GroundwaterSymbols{{
    {0, 0, 0, 0, {{{0, 0}, None, None}}},
    {0, -10, 2, 0, {{{2, 0}, {2, 1}, None}}},
    {0, 0, 0, 1, {{{0, 1}, {4, 6}, None}}},
    {20, 0, 4, 1, {{{4, 1}, None, None}}},
    {0, 0, 0, 2, {{{0, 2}, {0, 3}, {0, 6}}}},
    {20, 0, 4, 2, {{{4, 2}, {4, 3}, {4, 4}}}},
    {0, -10, 2, 2, {{{2, 2}, None, None}}},
    {0, -10, 2, 3, {{{2, 3}, None, None}}},
    {0, 0, 0, 4, {{{0, 4}, None, None}}},
    {0, -10, 2, 4, {{{2, 4}, None, None}}},
    {0, 0, 0, 5, {{{0, 5}, None, None}}},
    {-20, -30, 0, 7, {{{0, 7}, None, None}}},
    {20, 0, 4, 7, {{{4, 7}, None, None}}},
    {-20, -15, 0, 10, {{{0, 10}, None, None}}},
    {0, 0, 0, 11, {{{0, 11}, {0, 12}, None}}},
    {20, 0, 0, 13, {{{0, 13}, None, None}}},
    {35, 0, 0, 14, {{{0, 14}, None, None}}},
    {0, -20, 0, 15, {{{0, 15}, None, None}}},
    {0, -20, 0, 16, {{{0, 16}, None, None}}},
    {0, -20, 0, 17, {{{0, 17}, None, None}}},
    {0, -20, 0, 18, {{{0, 18}, None, None}}},
    {0, 0, 0, 19, {{{0, 19}, None, None}}},
}};

namespace {
// Runs through the whole table without stopping, so a later row overrides an earlier one. Apart
// from the filler (-1, -1) no pair occurs twice at present, so the order of rows does not affect
// the result for real pairs. Returns -1 when nothing matches.
qint32 FindGroundwaterSymbol(qint32 AConvention, qint32 AGWType) {
  qint32 found = -1;
  for (qint32 i = 0; i < GroundwaterSymbolCount; ++i)
    for (const auto& pair : GroundwaterSymbols[size_t(i)].Pairs)
      if (pair[0] == AConvention && pair[1] == AGWType) found = i;
  return found;
}
}  // namespace

// Convention 4 with type 6 is found directly in row 2. Convention 2 with type 6 has no pair, so
// the second search finds (0, 6) in row 4. Type 8 is in no pair and gives 0, which is also the
// valid index of the mark for (0, 0); a caller cannot tell the two apart.
quint16 GroundwaterSymbolIndex(qint32 AConvention, qint32 AGWType) {
  qint32 found = FindGroundwaterSymbol(AConvention, AGWType);
  if (found < 0) found = FindGroundwaterSymbol(0, AGWType);
  return quint16(found < 0 ? 0 : found);
}

// ---- Graphic symbols ----------------------------------------------------------------

namespace {
constexpr qint32 White = 0xFFFFFF;
constexpr qint32 FillConsistencyMark = 43;
constexpr qint32 FilledSample = 0;
constexpr qint32 SymbolSample = 8;
}  // namespace

void TVClass_GraphicSymbol::InitProperties() {
  inherited::InitProperties();
  InitVardokClass<TVClass_SingleSymbol>(1);
  if (InitVardokClass<TVClass_SignOutLine>(2)) GetSignOutLine()->PrepareSymbolSignOutLine();
}

void TVClass_GraphicSymbol::TreeViewUI_CreateChildNodes() {
  const TVClass_SingleSymbol* defs = GetSymbolDefs();
  TreeViewUI_AddChildClass(GetSymbolDefs());
  const bool consistency = defs->IsConsistencySymbol(), sample = defs->IsSampleTypesSymbol();
  // Ground-water marks take this branch too, together with the symbols of ordinary libraries.
  if (!consistency && !sample) {
    TreeViewUI_AddChildClass(GetSignOutLine());
    return;
  }
  // The same index means different things in the two libraries, so each number is tested only with
  // its own descriptor. A sample with index 8, for instance, shows the outline node alone.
  if ((consistency && defs->Index() == FillConsistencyMark) || (sample && defs->Index() == FilledSample))
    TreeViewUI_AddChildNode(GetSignOutLine()->GetSign(), this);
  TreeViewUI_AddChildNode(GetSignOutLine()->GetOutLine(), this);
}

void TVClass_GraphicSymbol::PrepareFromSample(const TSVO_SamplePic& SamplePic, const QString& SgnTabDesc,
                                              const QString& SymTabDesc, const TVClass_Line& LineType) {
  GetSymbolDefs()->SetSymbTab(QStringLiteral("$Sampletypes"));
  GetSymbolDefs()->SetIndex(SamplePic.DrawType);
  GetSignOutLine()->GetOutLine()->AssignClass(&LineType);
  TVClass_GraphicSign* sign = GetSignOutLine()->GetSign();
  // Draw types other than the two handled here leave the sign as it was.
  if (SamplePic.DrawType == FilledSample) {
    sign->GetSignDefs()->SetSignTab(SgnTabDesc);
    sign->BuildFromDrawSign(SamplePic.FillSign);
    TVClass_SignColors* colors = sign->GetColors();
    // A sign other than 0 is drawn in the line's colour. With sign 0 the background takes the
    // line's colour, but only if the colours are still black on white: 0 on 0xFFFFFF changes, 0 on
    // 0xC0C0C0 stays as it is.
    if (sign->MainSignIndex() != 0)
      colors->SetSignColor(LineType.Color());
    else if (colors->SignColor() == 0 && colors->BackColor() == White)
      colors->SetBackColor(LineType.Color());
  } else if (SamplePic.DrawType == SymbolSample) {
    // The symbol travels in the fill's sign reference: the symbol library's descriptor goes in as
    // the sign table and the symbol number as the index of main sign 1.
    sign->GetSignDefs()->SetSignTab(SymTabDesc);
    sign->GetSignDefs()->MainSign(1)->SetIndex(quint16(SamplePic.SymbolNr));
  }
}

void TVClass_GraphicSymbol::PrepareFromConsistency(const TConsistencyRef& ConsistencyRef, const QString& SgnTabDesc,
                                                   const TVClass_Line& LineType) {
  GetSymbolDefs()->SetSymbTab(QStringLiteral("$Consistency"));
  GetSymbolDefs()->SetIndex(quint16(ConsistencyRef.DrawType));
  GetSignOutLine()->GetOutLine()->AssignClass(&LineType);
  // Other marks keep the fill that the sign already had; they differ only in index and outline.
  if (ConsistencyRef.DrawType == FillConsistencyMark) {
    TVClass_GraphicSign* sign = GetSignOutLine()->GetSign();
    sign->BuildFromDrawSign(ConsistencyRef.FillSign);
    sign->GetSignDefs()->SetSignTab(SgnTabDesc);
  }
}

void TVClass_GraphicSymbol::PrepareFromGroundwater(quint8 GWType, qint32 GWColor, qint32 Language,
                                                   const TVClass_Line& LineType, bool SymbolColorFromDictionary) {
  GetSymbolDefs()->SetSymbTab(QStringLiteral("$Groundwater"));
  // Language is used as the mark convention of the table, and GWType as the second number of the
  // pair.
  GetSymbolDefs()->SetIndex(GroundwaterSymbolIndex(Language, GWType));
  GetSignOutLine()->GetOutLine()->AssignClass(&LineType);
  // Only -1 stands for a missing colour, so 0 (black) is taken as a real one.
  if (SymbolColorFromDictionary && GWColor != -1)
    GetSignOutLine()->SetSolidSingleColor(GWColor);
  else
    GetSignOutLine()->SetSolidSingleColor(LineType.Color());
}
