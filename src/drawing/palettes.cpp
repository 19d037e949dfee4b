/*
 * Implements the persistent palettes of pen styles, brush styles and named colours, with the
 * colour arithmetic they share. Entries are addressed by position, so the order in which a
 * FillStandard adds them defines the style numbers. CreateGlobalPalettes makes and fills one
 * palette of each kind, and FreeGlobalPalettes drops them. For painting, CreateStyleBrush turns an
 * entry into a brush and changes colours of the device context, which ReleaseStyleBrush puts back
 * from the two values answered. Colours go through ResolveVardokColor before they are blended or
 * given to a brush.
 */
#include "drawing/palettes.h"

#include <QImage>
#include <array>

#include "core/real_numbers.h"
#include "core/vardok_error.h"

// The property numbers in these tables are the ones InitProperties creates and the accessors in
// the header read and write, so a number or type has to change in all three places together. The
// collection classes use number 0 for the class of their items.
VARDOK_IMPLEMENT_CLASS(TVClass_UserPenStyleItem, TV_Vardok, 979,
                       {1, "DashLen", "TV_PropertyWord32"},
                       {2, "SpaceLen", "TV_PropertyWord32"})
VARDOK_IMPLEMENT_CLASS(TVClass_UserPenStyleItems, TV_Vardok, 980, {0, "UserPenStyleItem", "TVClass_UserPenStyleItem"})
VARDOK_IMPLEMENT_CLASS(TVClass_NamedPenStyle, TV_Vardok, 981,
                       {1, "EntryName", "TV_PropertyString"},
                       {2, "WinPenStyle", "TV_PropertyWord32"},
                       {3, "UserPenStyleItems", "TVClass_UserPenStyleItems"})
VARDOK_IMPLEMENT_CLASS(TVClass_PenStylePalette, TV_Vardok, 982, {0, "NamedPenStyle", "TVClass_NamedPenStyle"})
VARDOK_IMPLEMENT_CLASS(TVClass_NamedBrushStyle, TV_Vardok, 983,
                       {1, "EntryName", "TV_PropertyString"},
                       {2, "WinBrushStyle", "TV_PropertyWord32"},
                       {3, "WinBrushHatch", "TV_PropertyWord32"},
                       {4, "HatchResourceName", "TV_PropertyString"})
VARDOK_IMPLEMENT_CLASS(TVClass_BrushStylePalette, TV_Vardok, 984, {0, "NamedBrushStyle", "TVClass_NamedBrushStyle"})
VARDOK_IMPLEMENT_CLASS(TVClass_NamedColor, TV_Vardok, 286,
                       {1, "EntryName", "TV_PropertyString"},
                       {2, "Color", "TV_PropertyInt32"})
VARDOK_IMPLEMENT_CLASS(TVClass_ColorPalette, TV_Vardok, 287, {0, "NamedColor", "TVClass_NamedColor"})

std::unique_ptr<TVClass_ColorPalette> GlobalColorPalette;
std::unique_ptr<TVClass_PenStylePalette> GlobalPenStylePalette;
std::unique_ptr<TVClass_BrushStylePalette> GlobalBrushStylePalette;

namespace {
// The standard scheme's system colours by index (COLORREF values).
constexpr std::array<qint32, 31> kSystemColors = {
    0xC8D0D4, 0xA56E3A, 0x6A240A, 0x808080, 0xC8D0D4, 0xFFFFFF, 0x000000, 0x000000, 0x000000, 0xFFFFFF, 0xC8D0D4,
    0xC8D0D4, 0x808080, 0x6A240A, 0xFFFFFF, 0xC8D0D4, 0x808080, 0x808080, 0x000000, 0xC8D0D4, 0xFFFFFF, 0x404040,
    0xC8D0D4, 0x000000, 0xE1FFFF, 0xB5B5B5, 0x800000, 0xF0CAA6, 0xC0C0C0, 0xFF9933, 0xF0F0F0};

// Entries of a palette by name, ignoring case; -1 when none.
template <class T>
qint32 IndexByName(const TV_Vardok& APalette, const QString& AName) {
  // The scan runs in palette order, so the first of several entries with the same name wins. An
  // item that is not a T is passed over but still counts as a position, which keeps the result
  // usable as an index for Entry.
  for (qint32 i = 0; i < APalette.Count(); ++i)
    if (const auto* e = dynamic_cast<const T*>(APalette.CollectionItemClass(i));
        e && e->EntryName().compare(AName, Qt::CaseInsensitive) == 0)
      return i;
  return -1;
}

// Callers run the inherited GetCollectionClassInfo first, so the values set here replace the
// inherited ones.
void PaletteInfo(TCollectionOptions& O, TV_VardokClass AItemClass, quint16 AMinItems) {
  O.CollectionClass = AItemClass;
  O.CollectionFrameOption = {tcfb_onlymovedeletebuttons};
  O.HintRes = 3256;
  O.MinItemCount = AMinItems;
}

// Halves to the even neighbour, as every rounding of the graphics layer.
qint32 RoundChannel(double V) { return qint32(std::nearbyint(V)); }
}  // namespace

// Only a high byte of exactly 0x80 marks a system colour: 0x80000005 has index 5 and gives
// 0xFFFFFF. An index past the table's last one, 30, gives black. For other values the high byte is
// cut off, so 0x02FF0000 becomes 0xFF0000.
qint32 ResolveVardokColor(qint32 AColor) {
  if ((quint32(AColor) & 0xFF000000u) == 0x80000000u) {
    const quint32 index = quint32(AColor) & 0xFF;
    return index < kSystemColors.size() ? kSystemColors[index] : 0;
  }
  return AColor & 0xFFFFFF;
}

// The keys are spread evenly over 0..1 and each channel is blended linearly between the two keys
// around X. With three keys and X = 0.75, h is 2, j is 1 and f is (0.75 - 0.5) * 2 = 0.5, halfway
// between the second and third key.
qint32 GradientColor(const QList<qint32>& AKeys, double X) {
  if (AKeys.size() < 2) throw EVardokError::CreateStr(QStringLiteral("internal Error: 5253/310510"));
  const qint32 h = qint32(AKeys.size()) - 1;
  // At or beyond the ends the key itself is the answer, as it was passed in. This also keeps X
  // below 1 for the code that follows, so j is at most h - 1 and AKeys[j + 1] exists.
  if (X <= 0) return AKeys.first();
  if (X >= 1) return AKeys.last();
  const qint32 j = qint32(std::trunc(h * X));
  const double f = (X - double(j) / h) * h;
  const qint32 a = ResolveVardokColor(AKeys[j]), b = ResolveVardokColor(AKeys[j + 1]);
  qint32 result = 0;
  for (int shift : {0, 8, 16}) {
    const double ca = (a >> shift) & 0xFF, cb = (b >> shift) & 0xFF;
    // Since f lies between 0 and 1, the rounded channel stays within 0..255 and cannot spill into
    // its neighbour. Halfway between 0 and 255 is 127.5, which rounds to 128.
    result |= RoundChannel(ca + (cb - ca) * f) << shift;
  }
  return result;
}

// ---- Pen styles ---------------------------------------------------------------------

void TVClass_UserPenStyleItem::InitProperties() {
  inherited::InitProperties();
  InitProperty<TV_PropertyWord32>(1);
  InitProperty<TV_PropertyWord32>(2);
}

void TVClass_UserPenStyleItems::InitProperties() {
  inherited::InitProperties();
  LoadClassCollection(TVClass_UserPenStyleItem::StaticClass());
}

void TVClass_UserPenStyleItems::GetCollectionClassInfo(TCollectionOptions& CollectionOptions) const {
  inherited::GetCollectionClassInfo(CollectionOptions);
  PaletteInfo(CollectionOptions, TVClass_UserPenStyleItem::StaticClass(), 0);
  // Clears the hint that PaletteInfo has just set, so this line must stay after that call.
  CollectionOptions.HintRes = 0;
}

// The order of the calls is the order of the pattern: each item adds one dash and the gap after
// it.
TVClass_UserPenStyleItem* TVClass_UserPenStyleItems::AddPenStyleItem(quint32 ADashLen, quint32 ASpaceLen) {
  auto* item = AddClassToCollection<TVClass_UserPenStyleItem>();
  item->SetDashLen(ADashLen);
  item->SetSpaceLen(ASpaceLen);
  return item;
}

void TVClass_NamedPenStyle::InitProperties() {
  inherited::InitProperties();
  InitProperty<TV_PropertyString>(1);
  InitProperty<TV_PropertyWord32>(2);
  // FillStandard adds dash items through UserPenStyleItems() straight after creating an entry,
  // without a null check, so this sub-object has to be set up here.
  InitVardokClass<TVClass_UserPenStyleItems>(3);
}

// An entry without a name shows the text 1025, but EntryName itself stays empty.
QString TVClass_NamedPenStyle::GetUserClassName() const {
  return EntryName().isEmpty() ? GetMsgText(1025) : EntryName();
}

// Clearing the name stores the "untitled" text 1042 as a real name, so the substitute text of
// GetUserClassName does not appear afterwards.
void TVClass_NamedPenStyle::SetUserClassName(const QString& V) { SetEntryName(V.isEmpty() ? GetMsgText(1042) : V); }

void TVClass_PenStylePalette::InitProperties() {
  inherited::InitProperties();
  LoadClassCollection(TVClass_NamedPenStyle::StaticClass());
}

void TVClass_PenStylePalette::GetCollectionClassInfo(TCollectionOptions& CollectionOptions) const {
  inherited::GetCollectionClassInfo(CollectionOptions);
  // The palette asks for at least one entry, while a dash list may be empty, as it is for the null
  // and solid styles.
  PaletteInfo(CollectionOptions, TVClass_NamedPenStyle::StaticClass(), 1);
}

TVClass_NamedPenStyle* TVClass_PenStylePalette::AddPenStyle(const QString& AName, quint32 AWinStyle) {
  auto* e = AddClassToCollection<TVClass_NamedPenStyle>();
  e->SetEntryName(AName);
  e->SetWinPenStyle(AWinStyle);
  return e;
}

QString TVClass_PenStylePalette::GetPenStyleName(qint32 Index) const {
  const TVClass_NamedPenStyle* e = Entry(Index);
  return e ? e->EntryName() : QString();
}

// The result is the position that Entry and GetPenStyleName take, not the WinPenStyle value.
qint32 TVClass_PenStylePalette::GetPenStyleIndexByName(const QString& AName) const {
  return IndexByName<TVClass_NamedPenStyle>(*this, AName);
}

// Position and Windows style differ: entry 0 is the null pen (5), entry 1 is solid (0), and the
// dashed styles 1 to 4 follow at positions 2 to 5. Inserting or reordering entries would change
// what an existing line style number means.
void TVClass_PenStylePalette::FillStandard() {
  FreeAll();
  AddPenStyle(GetMsgText(4262), 5);
  AddPenStyle(GetMsgText(4263), 0);
  AddPenStyle(GetMsgText(4264), 1)->UserPenStyleItems()->AddPenStyleItem(600, 200);
  AddPenStyle(GetMsgText(4265), 2)->UserPenStyleItems()->AddPenStyleItem(100, 100);
  // Dash-dot is a 3 mm dash, a 2 mm gap, a 1 mm dot and a 2 mm gap, so the pattern repeats every 8
  // mm.
  TVClass_UserPenStyleItems* dashDot = AddPenStyle(GetMsgText(4266), 3)->UserPenStyleItems();
  dashDot->AddPenStyleItem(300, 200);
  dashDot->AddPenStyleItem(100, 200);
  TVClass_UserPenStyleItems* dashDotDot = AddPenStyle(GetMsgText(4267), 4)->UserPenStyleItems();
  dashDotDot->AddPenStyleItem(300, 100);
  dashDotDot->AddPenStyleItem(100, 100);
  dashDotDot->AddPenStyleItem(100, 100);
}

// ---- Brush styles -----------------------------------------------------------------------

void TVClass_NamedBrushStyle::InitProperties() {
  inherited::InitProperties();
  InitProperty<TV_PropertyString>(1);
  InitProperty<TV_PropertyWord32>(2);
  InitProperty<TV_PropertyWord32>(3);
  InitProperty<TV_PropertyString>(4);
}

void TVClass_BrushStylePalette::InitProperties() {
  inherited::InitProperties();
  LoadClassCollection(TVClass_NamedBrushStyle::StaticClass());
}

void TVClass_BrushStylePalette::GetCollectionClassInfo(TCollectionOptions& CollectionOptions) const {
  inherited::GetCollectionClassInfo(CollectionOptions);
  PaletteInfo(CollectionOptions, TVClass_NamedBrushStyle::StaticClass(), 1);
}

// AWinBrushHatch matters only to a hatched entry. A non-empty AHatchResourceName is looked up by
// CreateStyleBrush whatever the style is, so entries that are no pattern should leave it empty.
TVClass_NamedBrushStyle* TVClass_BrushStylePalette::AddBrushStyle(const QString& AName, quint32 AWinBrushStyle,
                                                                  quint32 AWinBrushHatch,
                                                                  const QString& AHatchResourceName) {
  auto* e = AddClassToCollection<TVClass_NamedBrushStyle>();
  e->SetEntryName(AName);
  e->SetWinBrushStyle(AWinBrushStyle);
  e->SetWinBrushHatch(AWinBrushHatch);
  e->SetHatchResourceName(AHatchResourceName);
  return e;
}

QString TVClass_BrushStylePalette::GetBrushStyleName(qint32 Index) const {
  const TVClass_NamedBrushStyle* e = Entry(Index);
  return e ? e->EntryName() : QString();
}

qint32 TVClass_BrushStylePalette::GetBrushStyleIndexByName(const QString& AName) const {
  return IndexByName<TVClass_NamedBrushStyle>(*this, AName);
}

TDCBrush TVClass_BrushStylePalette::CreateStyleBrush(TVDeviceContext& DC, qint32 BrushStyle, qint32 FullColor,
                                                    qint32 SignColor, quint32& OldBKC, quint32& OldTextC) const {
  // System colour constants become their RGB values.
  const quint32 sign = quint32(ResolveVardokColor(SignColor)), full = quint32(ResolveVardokColor(FullColor));
  // This null brush remains the result for an unknown entry, for the hollow style and for a
  // pattern entry without a resource name.
  TDCBrush brush = TDCBrush::Null();
  brush.Color = 0;
  if (const TVClass_NamedBrushStyle* e = Entry(BrushStyle)) {
    QImage bits;
    // The pattern is looked up before the device context is touched, so when the name is unknown
    // the exception leaves the context's colours as they were.
    if (!e->HatchResourceName().isEmpty()) {
      bits = HatchPatternBitmap(e->HatchResourceName());
      if (bits.isNull()) throw EVardokError::CreateResFmt(2816, {e->HatchResourceName()});
    }
    switch (e->WinBrushStyle()) {
      case BS_SOLID: brush = TDCBrush::Solid(sign); break;
      case BS_HATCHED: brush = TDCBrush::Hatched(qint32(e->WinBrushHatch()), sign); break;
      case BS_PATTERN:
        // The 1-bit pattern takes the colours set below when it paints.
        if (!bits.isNull()) {
          brush = TDCBrush::FromPattern(bits);
          brush.Color = sign;
        }
        break;
      default: break;
    }
  }
  // In the standard palette, styles 0 and 1 are hollow and solid and have no gaps to colour. The
  // background colour is then only read, so that ReleaseStyleBrush can write it back without
  // knowing the style.
  if (BrushStyle < 2)
    OldBKC = DC.GetBkColor();
  else
    OldBKC = DC.SetBkColor(full);
  // The text colour changes for each style, even when the brush is null, so every successful call
  // needs its ReleaseStyleBrush.
  OldTextC = DC.SetTextColor(sign);
  return brush;
}

void TVClass_BrushStylePalette::ReleaseStyleBrush(TVDeviceContext& DC, quint32 OldBKC, quint32 OldTextC) {
  DC.SetBkColor(OldBKC);
  DC.SetTextColor(OldTextC);
}

// 16777215 is 0xFFFFFF, white. The test uses the colour as passed, before system colours are
// resolved, so 0x80000005 still gives a solid brush although it resolves to white.
TDCBrush TVClass_BrushStylePalette::CreateColorBrush(qint32 AColor, bool AWhiteToHollow) {
  return AWhiteToHollow && AColor == 16777215 ? CreateHollowBrush() : CreateSolidBrush(AColor);
}

// The row number is the brush style: row 0 is hollow, row 1 solid, rows 2 to 7 are hatches and
// rows 8 to 19 are patterns named by resource. CreateStyleBrush relies on the first two places
// when it compares the style with 2.
void TVClass_BrushStylePalette::FillStandard() {
  FreeAll();
  struct TRow {
    quint32 Style, Hatch;
    const char* Resource;
  };
  static constexpr TRow kRows[] = {{1, 0, ""},      {0, 0, ""},       {2, 3, ""},      {2, 4, ""},     {2, 5, ""},
                                   {2, 2, ""},      {2, 0, ""},       {2, 1, ""},      {3, 0, "Left2"}, {3, 0, "Right2"},
                                   {3, 0, "Down2"}, {3, 0, "Up2"},    {3, 0, "Dot1"},  {3, 0, "Dot2"}, {3, 0, "Dot3"},
                                   {3, 0, "Dot4"},  {3, 0, "Dot5"},   {3, 0, "Dot6"},  {3, 0, "Block"}, {3, 0, "Wand"}};
  // Names are taken from consecutive messages, 4268 for row 0 up to 4287 for row 19, so a row
  // added in the middle would shift the names of those after it.
  quint16 msg = 4268;
  for (const TRow& r : kRows) AddBrushStyle(GetMsgText(msg++), r.Style, r.Hatch, QString::fromLatin1(r.Resource));
}

// ---- Colours ---------------------------------------------------------------------------------

void TVClass_NamedColor::InitProperties() {
  inherited::InitProperties();
  InitProperty<TV_PropertyString>(1);
  InitProperty<TV_PropertyInt32>(2);
}

void TVClass_NamedColor::InitHelp() {
  inherited::InitHelp();
  SetHelpClassID(3231);
}

QString TVClass_NamedColor::GetUserClassName() const {
  return EntryName().isEmpty() ? GetMsgText(1031) : EntryName();
}

void TVClass_NamedColor::SetUserClassName(const QString& V) { SetEntryName(V.isEmpty() ? GetMsgText(1042) : V); }

void TVClass_ColorPalette::InitProperties() {
  inherited::InitProperties();
  LoadClassCollection(TVClass_NamedColor::StaticClass());
}

void TVClass_ColorPalette::AfterInitProperties() {
  inherited::AfterInitProperties();
  // The placeholder is added before the sort ids are assigned, so it gets one too.
  if (Count() == 0) AddColor(GetMsgText(1042), 0);
  SetSortIDsByOrder();
}

void TVClass_ColorPalette::GetCollectionClassInfo(TCollectionOptions& CollectionOptions) const {
  inherited::GetCollectionClassInfo(CollectionOptions);
  bool segment = false;
  // Walks up the owners until one has exactly this class name. A colour palette anywhere below
  // such an object needs two entries; elsewhere, or without a parent, one is enough. The answer
  // therefore depends on where the palette hangs when it is asked.
  for (const TV_Vardok* p = ParentVardok; p && !segment; p = p->ParentVardok)
    segment = p->ClassName() == QLatin1String("TVClass_ColoredSegmentDef");
  PaletteInfo(CollectionOptions, TVClass_NamedColor::StaticClass(), segment ? 2 : 1);
}

TVClass_NamedColor* TVClass_ColorPalette::AddColor(const QString& AName, qint32 AColor) {
  auto* e = AddClassToCollection<TVClass_NamedColor>();
  e->SetEntryName(AName);
  e->SetColor(AColor);
  return e;
}

QString TVClass_ColorPalette::GetColorName(qint32 Index) const {
  const TVClass_NamedColor* e = Entry(Index);
  return e ? e->EntryName() : QString();
}

qint32 TVClass_ColorPalette::GetColorIndexByName(const QString& AName) const {
  return IndexByName<TVClass_NamedColor>(*this, AName);
}

// The colour comes back as stored, so a system colour constant is not resolved here. A result of 0
// can be a black entry as well as a missing one.
qint32 TVClass_ColorPalette::GetColor(qint32 Index) const {
  const TVClass_NamedColor* e = Entry(Index);
  return e ? e->Color() : 0;
}

// Compares stored values exactly and answers the first match: a system colour constant does not
// match the RGB value it stands for.
qint32 TVClass_ColorPalette::GetColorIndexByColor(qint32 AColor) const {
  for (qint32 i = 0; i < Count(); ++i)
    if (const TVClass_NamedColor* e = Entry(i); e && e->Color() == AColor) return i;
  return -1;
}

void TVClass_ColorPalette::AddGradientColors(const QList<qint32>& AKeys, qint32 ACount) {
  FreeAll();
  for (qint32 i = 0; i < ACount; ++i) {
    // The position is i / ACount, so the first colour is the first key and the last key is
    // approached but not reached. Black to white in 4 steps uses 0, 0.25, 0.5 and 0.75 and gives
    // 0x000000h, 0x404040h, 0x808080h and 0xBFBFBFh.
    const qint32 c = GradientColor(AKeys, double(i) / ACount);
    AddColor(QStringLiteral("0x") + QStringLiteral("%1").arg(c, 6, 16, QLatin1Char('0')).toUpper() + u'h', c);
  }
}

// The values have red in the low byte, so 0x000080 is dark red and 0xFF0000 is blue. Their names
// are the messages 4246 to 4261 in the same order.
void TVClass_ColorPalette::FillStandard() {
  FreeAll();
  static constexpr qint32 kColors[] = {0x000000, 0x000080, 0x008000, 0x008080, 0x800000, 0x800080,
                                       0x808000, 0x808080, 0xC0C0C0, 0x0000FF, 0x00FF00, 0x00FFFF,
                                       0xFF0000, 0xFF00FF, 0xFFFF00, 0xFFFFFF};
  quint16 msg = 4246;
  for (qint32 c : kColors) AddColor(GetMsgText(msg++), c);
}

// May be called again: existing palette objects are kept and only their entries are replaced,
// because each FillStandard starts with FreeAll. That also removes a placeholder colour added by
// AfterInitProperties. Pointers to single entries should not be held across this call.
void CreateGlobalPalettes() {
  if (!GlobalColorPalette) GlobalColorPalette = TVClass_ColorPalette::CreateGlobal();
  GlobalColorPalette->FillStandard();
  if (!GlobalPenStylePalette) GlobalPenStylePalette = TVClass_PenStylePalette::CreateGlobal();
  GlobalPenStylePalette->FillStandard();
  if (!GlobalBrushStylePalette) GlobalBrushStylePalette = TVClass_BrushStylePalette::CreateGlobal();
  GlobalBrushStylePalette->FillStandard();
}

// Can be called when nothing was created; a later CreateGlobalPalettes makes new objects.
void FreeGlobalPalettes() {
  GlobalColorPalette.reset();
  GlobalPenStylePalette.reset();
  GlobalBrushStylePalette.reset();
}
