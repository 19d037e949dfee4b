/*
 * Builds the items of a legend, merges those that show the same symbols and places them in a box.
 * The builders append an item with its text and kind first and then fill its symbol collection.
 * DropEarlierCopyOfLast can keep the list short while it grows; Compact removes repeats, sorts and
 * merges at the end. The text extents have to be measured before CalculatePositions, which reads
 * them and writes the rectangles. Ground-water texts also depend on the shared CurrentUILanguage,
 * which is switched for the length of one call.
 */
#include "graphics/elements/legend_items.h"

#include <QStringList>
#include <algorithm>

#include "framework/classes/translation_types.h"
#include "core/messages.h"
#include "core/name_value_lists.h"
#include "graphics/elements/legend_settings.h"
#include "drawing/graphic_sign.h"
#include "drawing/graphic_symbol.h"
#include "drawing/line.h"
#include "drawing/sign_outline.h"
#include "drawing/world_system.h"
#include "framework/persistent/vardok_string.h"

// The numbers in these tables are the slots that InitProperties creates and the accessors read, so
// a change has to be made in all three places.
VARDOK_IMPLEMENT_CLASS(TVClass_SymbolText, TV_Vardok, 1266,
                       {1, "UseRTFText", "TV_PropertyBoolean"},
                       {2, "SymbolString", "TVClass_String"})
VARDOK_IMPLEMENT_CLASS(TVClass_LegendSymbols, TV_Vardok, 473)
VARDOK_IMPLEMENT_CLASS(TVClass_LegendItem, TV_Vardok, 474,
                       {1, "Text", "TV_PropertyString"},
                       {2, "LegendSymbols", "TVClass_LegendSymbols"},
                       {3, "ItemType", "TV_PropertyByte"})
VARDOK_IMPLEMENT_CLASS(TVClass_LegendItems, TV_Vardok, 475, {0, "LegendItem", "TVClass_LegendItem"})

QString GroundwaterLegendText(quint8 GWType) {
  // Types 8 and 9 reach the default like unknown numbers. The language is the one set at the time
  // of the call, so a caller who wants another has to switch first.
  switch (GWType) {
    case 0: case 1: case 16: return GetMsgText(1812);
    case 2: case 18: return GetMsgText(2701);
    case 3: case 17: return GetMsgText(2702);
    case 4: case 15: return GetMsgText(2703);
    case 5: return QStringLiteral("-");
    case 6: return GetMsgText(2704);
    case 7: return GetMsgText(2705);
    case 10: return GetMsgText(2707);
    case 11: return GetMsgText(2716);
    case 12: return GetMsgText(2711);
    case 13: return GetMsgText(2717);
    case 14: return GetMsgText(2734);
    case 19: return GetMsgText(6134);
    default: return QString();
  }
}

namespace {
// Sets the interface language for a scope and puts the previous one back, also when
// the scope is left by an error.
class TUILanguageScope {
 public:
  // Needs a named local variable: an unnamed temporary would end with its own statement and put
  // the language back at once.
  explicit TUILanguageScope(TResourceLanguage ALanguage) : FOld(CurrentUILanguage) { CurrentUILanguage = ALanguage; }
  ~TUILanguageScope() { CurrentUILanguage = FOld; }
  // A copy would restore the old language a second time, possibly after another scope had changed
  // it.
  TUILanguageScope(const TUILanguageScope&) = delete;
  TUILanguageScope& operator=(const TUILanguageScope&) = delete;

 private:
  TResourceLanguage FOld;
};

// The data-sequence symbol of the log layer: its symbol reference (child 1) and size
// (2, 3). It lives above this library, so it is made and read through its class id.
constexpr qint32 kDataSeqSymbolClassID = 231;

bool IsDataSeqSymbol(const TV_Vardok* O) { return O && O->ClassName() == QLatin1String("TVClass_DataSeqSymbol"); }

// Identical in class, properties and children, compared both ways.
bool Identical(TV_Vardok* A, TV_Vardok* B) {
  // A null on either side counts as different, so entries that Item() cannot cast are not taken
  // for duplicates.
  return A && B && A->Compare_ClassIdenticalWith(B) && B->Compare_ClassIdenticalWith(A);
}
}  // namespace

// ---- TVClass_SymbolText ----------------------------------------------------------------------

void TVClass_SymbolText::InitProperties() {
  inherited::InitProperties();
  InitProperty<TV_PropertyByte>(1);
  InitVardokClass<TVClass_String>(2);
}

TVClass_String* TVClass_SymbolText::SymbolString() const { return GetObjectAs<TVClass_String>(2); }

// A missing text object reads as an empty string; the setter below then changes nothing.
QString TVClass_SymbolText::SymbolStringValue() const {
  const TVClass_String* s = SymbolString();
  return s ? s->StringValue() : QString();
}

void TVClass_SymbolText::SetSymbolStringValue(const QString& V) {
  if (TVClass_String* s = SymbolString()) s->SetStringValue(V);
}

// ---- TVClass_LegendSymbols -------------------------------------------------------------------

void TVClass_LegendSymbols::InitProperties() {
  inherited::InitProperties();
  // The base class is given because symbols of several unrelated classes stand side by side in
  // this list.
  LoadClassCollection(TV_Vardok::StaticClass());
}

bool TVClass_LegendSymbols::HasSymbol(const TVClass_SingleSymbol& SearchSymbol) const {
  for (qint32 i = 0; i < Count(); ++i) {
    const TV_Vardok* item = CollectionItemClass(i);
    // Tested first, since the meaning of child 1 used below holds only for this class.
    if (!IsDataSeqSymbol(item)) continue;
    const auto* symbol = item->GetObjectAs<TVClass_GraphicSymbol>(1);
    const auto* defs = symbol ? symbol->GetObjectAs<TVClass_SingleSymbol>(1) : nullptr;
    if (defs && defs->SymbTab().compare(SearchSymbol.SymbTab(), Qt::CaseInsensitive) == 0 &&
        defs->Index() == SearchSymbol.Index())
      return true;
  }
  return false;
}

// ---- TVClass_LegendItem ----------------------------------------------------------------------

void TVClass_LegendItem::InitProperties() {
  inherited::InitProperties();
  InitProperty<TV_PropertyString>(1);
  InitVardokClass<TVClass_LegendSymbols>(2);
  InitProperty<TV_PropertyByte>(3);
}

void TVClass_LegendItem::AddLineFromSignOutLine(const TVClass_SignOutLine& ASignOutLine) {
  if (const TVClass_Line* line = ASignOutLine.GetOutLine()) LegendSymbols()->AddClassCopyToCollection(line);
}

void TVClass_LegendItem::AddSignOutLineFromSignOutLine(const TVClass_SignOutLine& ASignOutLine) {
  LegendSymbols()->AddClassCopyToCollection(&ASignOutLine);
}

void TVClass_LegendItem::AddCurveLegendSymbol(const TVClass_SignOutLine& ASignOutLine) {
  const TVClass_GraphicSign* sign = ASignOutLine.GetSign();
  // A missing sign counts as an empty one, so the curve is then shown by its line alone.
  if (!sign || sign->IsEmptySign())
    AddLineFromSignOutLine(ASignOutLine);
  else
    AddSignOutLineFromSignOutLine(ASignOutLine);
}

void TVClass_LegendItem::AddSymbolLegendSymbol(const TV_Vardok& ASymbol) {
  LegendSymbols()->AddClassCopyToCollection(&ASymbol);
}

void TVClass_LegendItem::AddLineLegendSymbol(const TVClass_Line& ALine) { LegendSymbols()->AddClassCopyToCollection(&ALine); }

TVClass_GraphicSymbol* TVClass_LegendItem::AddDataSeqSymbol(qint16 XWide, qint16 YWide) {
  TV_Vardok* symbol = LegendSymbols()->AddClassToCollection(kDataSeqSymbolClassID);
  symbol->SetPVInt16(2, XWide);
  symbol->SetPVInt16(3, YWide);
  // This is the child of the new symbol, not a copy: what a caller sets through it lands in the
  // item.
  return symbol->GetObjectAs<TVClass_GraphicSymbol>(1);
}

void TVClass_LegendItem::AddLegendSymbol(const TVClass_GraphicSymbol& ASymbol, qint16 XWide, qint16 YWide) {
  if (TVClass_GraphicSymbol* own = AddDataSeqSymbol(XWide, YWide)) own->AssignClass(&ASymbol);
}

bool TVClass_LegendItem::HasTextSymbol() const {
  const TVClass_LegendSymbols* symbols = LegendSymbols();
  // The count is tested before entry 0 is read, so an empty collection gives false. A symbol text
  // in a later place does not count.
  return symbols && symbols->Count() > 0 && dynamic_cast<const TVClass_SymbolText*>(symbols->CollectionItemClass(0));
}

// ---- TVClass_LegendItems ---------------------------------------------------------------------

void TVClass_LegendItems::InitProperties() {
  inherited::InitProperties();
  LoadClassCollection(TVClass_LegendItem::StaticClass());
}

void TVClass_LegendItems::GetCollectionClassInfo(TCollectionOptions& CollectionOptions) const {
  inherited::GetCollectionClassInfo(CollectionOptions);
  CollectionOptions.CollectionClass = TVClass_LegendItem::StaticClass();
}

TVClass_LegendItem* TVClass_LegendItems::AddItem(const QString& AText, TLegendItemType AItemType) {
  // The item is in the list before it has symbols, so comparing it with others has to wait until
  // its builder has finished.
  auto* item = AddClassToCollection<TVClass_LegendItem>();
  item->SetText(AText);
  item->SetItemType(AItemType);
  return item;
}

bool TVClass_LegendItems::HasSymbol(const TVClass_SingleSymbol& SearchSymbol) const {
  for (qint32 i = 0; i < Count(); ++i)
    if (const TVClass_LegendItem* item = Item(i); item && item->LegendSymbols()->HasSymbol(SearchSymbol)) return true;
  return false;
}

bool TVClass_LegendItems::HasTextSymbol() const {
  for (qint32 i = 0; i < Count(); ++i)
    if (const TVClass_LegendItem* item = Item(i); item && item->HasTextSymbol()) return true;
  return false;
}

void TVClass_LegendItems::Compact() {
  // Of a run of identical items the last one stays.
  for (qint32 i = 0; i < Count();) {
    // Entry i is compared only with those after it. When it is freed the next one moves to index
    // i, so i advances only past entries that stay: A, B, A loses its first A and becomes B, A.
    bool duplicate = false;
    for (qint32 j = i + 1; j < Count() && !duplicate; ++j) duplicate = Identical(Item(i), Item(j));
    if (duplicate)
      FreeCollectionItem(Item(i));
    else
      ++i;
  }
  // Stable by text: the sort ties on the sort ids, which are the present order.
  SetSortIDsByOrder();
  // Slot 1 is the text. Sorting before merging decides which item takes in the others: the one
  // whose text sorts first, with the further lines following in sorted order.
  SortUpByValue(1, false);
  MergeIdenticalSymbols();
}

void TVClass_LegendItems::DropEarlierCopyOfLast() {
  // The last item must be complete by now, with text, kind and symbols. With no item or a single
  // one, added stays null and nothing happens.
  const qint32 last = Count() - 1;
  TVClass_LegendItem* added = last > 0 ? Item(last) : nullptr;
  // The earlier items are distinct already: at most one of them is a copy.
  for (qint32 i = 0; added && i < last; ++i)
    if (Identical(Item(i), added)) {
      // Freeing moves the later entries down and makes last too large, so the loop must not go on.
      FreeCollectionItem(Item(i));
      return;
    }
}

void TVClass_LegendItems::MergeIdenticalSymbols() {
  for (qint32 i = 0; i < Count(); ++i) {
    TVClass_LegendItem* item = Item(i);
    // Only the symbols are compared, so items of different kinds can merge, and the first keeps
    // its own kind. After a merge j stays, because the next entry has moved to that index.
    for (qint32 j = i + 1; j < Count();) {
      TVClass_LegendItem* other = Item(j);
      if (!Identical(item->LegendSymbols(), other->LegendSymbols())) {
        ++j;
        continue;
      }
      // Read afresh for each merge, so lines taken over from an earlier item count as present.
      // "Sand" merged with "Sand" and "Gravel" on two lines gives "Sand" and "Gravel"; the
      // comparison heeds case, so "sand" would be added too.
      QStringList lines, otherLines;
      StrListSetText(lines, item->Text());
      StrListSetText(otherLines, other->Text());
      QString text = item->Text();
      for (const QString& line : otherLines)
        if (!lines.contains(line)) text += QStringLiteral("\r\n") + line;
      item->SetText(text);
      FreeCollectionItem(other);
    }
  }
}

void TVClass_LegendItems::CalculatePositions(const TVClass_GraphicLegend& ALegendStructure, qint32& ASizeX,
                                             qint32& ASizeY, qint32 AMaxSizeX, qint32 AMaxSizeY) {
  const TVClass_LegendItemStructure* structure = ALegendStructure.LegendItemStructure();
  const TVClass_LegendOptions* options = ALegendStructure.LegendOptions();
  // The box fits the largest symbol text when an item has one.
  const bool textSymbols = HasTextSymbol();
  // One item with a symbol text changes the box size for the whole list. TextSymbolX and
  // TextSymbolY must be set by then; their initial 0 would give boxes without extent.
  const qint64 SW = textSymbols ? TextSymbolX : structure->SymbolWidth();
  const qint64 SH = textSymbols ? TextSymbolY : structure->SymbolHeight();
  const qint64 GX = options->ElementSpaceX(), GY = options->ElementSpaceY();
  const qint64 BX = options->BorderSpaceX(), BY = options->BorderSpaceY();
  // Widened like the values above, so that the sums and products below do not wrap at 32 bits
  // before clamp32 limits them.
  const qint64 MX = AMaxSizeX, MY = AMaxSizeY;
  const quint8 align = structure->TextAlign();
  const bool vertical = align == 2 || align == 3;
  // RP and CP are the distances from one row or column to the next, trailing gap included. Where
  // text and symbol follow each other a second gap lies between them. With a symbol of 100 by 50,
  // a largest text of 300 by 40, gaps of 50 and the text at the right, RP is 50 + 50 = 100 and CP
  // is 100 + 300 + 100 = 500.
  const qint64 RP = vertical ? SH + MY + 2 * GY : std::max(SH, MY) + GY;
  const qint64 CP = vertical ? std::max(SW, MX) + GX : SW + MX + 2 * GX;
  // A pitch of 0 or less (zero or negative settings) still gives one column.
  const qint64 C = std::max<qint64>(1, CP > 0 ? (qint64(ASizeX) + GX - 2 * BX) / CP : 1);
  // With borders of 30 and 20 and a width of 1010, the example gives C = (1010 + 50 - 60) / 500 =
  // 2; the added gap is the one the last column does not need.
  const qint64 N = Count();
  const qint64 perRow = N > C ? C : N;
  // Five items then use 2 * 500 + 60 - 50 = 1010. A single column keeps its trailing gap and uses
  // 560.
  const qint64 usedX = perRow * CP + 2 * BX - (perRow > 1 ? GX : 0);
  const qint64 R = std::max<qint64>(1, N / C + (N % C > 0 ? 1 : 0));
  // Three rows give 3 * 100 + 40 - 50 = 290. An empty list still counts as one row, here 90 high.
  const qint64 usedY = R * RP + 2 * BY - GY;
  // Saturated: the layout is written into 32-bit extents.
  auto clamp32 = [](qint64 V) { return qint32(std::clamp<qint64>(V, INT32_MIN, INT32_MAX)); };
  ASizeX = clamp32(usedX);
  ASizeY = clamp32(usedY);
  const qint64 H = std::max(MY, SH);
  for (qint64 k = 0; k < N; ++k) {
    TVClass_LegendItem* item = Item(qint32(k));
    if (!item) continue;
    // Rows fill from left to right. Item 3 of the example, counted from 0, stands in column 1 of
    // row 1 and starts at 530, 120. An entry skipped above leaves its cell empty.
    const qint64 x0 = (k % C) * CP + BX, y0 = (k / C) * RP + BY;
    const qint64 TX = item->TextSizeX, TY = item->TextSizeY;
    qint64 tl = 0, tt = 0, tr = 0, tb = 0, sl = 0, st = 0, sr = 0, sb = 0;
    if (vertical) {
      // Text above (2) or below (3) the symbol, both centred in the column.
      tl = x0 + (MX - TX) / 2;
      tr = tl + TX;
      // Centred on the middle of this item's text: a text 200 wide starting at 80 puts a symbol
      // 100 wide at 80 + 100 - 50 = 130.
      sl = tl + TX / 2 - SW / 2;
      if (align == 2) {
        tt = y0;
        st = y0 + MY + GY;
      } else {
        st = y0;
        tt = y0 + SH + GY;
      }
      tb = tt + MY;
    } else {
      tt = y0 + H / 2 - TY / 2;
      // The symbol is centred when the largest text is at least as tall; otherwise it is the
      // taller part and starts at the top of the row.
      st = H == MY ? y0 + H / 2 - SH / 2 : y0;
      if (align == 0) {
        // Text left of the symbol, right-aligned in the text column.
        tl = x0 + MX - TX;
        tr = tl + TX;
        // Each text ends at x0 + MX, whatever its width, so the symbols of a column line up.
        sl = tr + GX;
        tb = tt + TY;
      } else {
        // Text right of the symbol (also for an alignment value without a meaning).
        sl = x0;
        tl = x0 + SW + GX;
        tr = tl + MX;
        // Right and bottom use the largest text extents, not the item's own. Item 3 of the
        // example, with a text 40 high, gets 680, 125 to 980, 165.
        tb = tt + MY;
      }
    }
    sr = sl + SW;
    sb = st + SH;
    item->TextRect = RectLTRB(clamp32(tl), clamp32(tt), clamp32(tr), clamp32(tb));
    item->SymbolRect = RectLTRB(clamp32(sl), clamp32(st), clamp32(sr), clamp32(sb));
  }
}

TVClass_SignOutLine* TVClass_LegendItems::AddSignOutLineItem(const QString& ItemText, TLegendItemType ItemType,
                                                             const QString& SgnTabDesc, const TLegendSign& LegendSign) {
  TVClass_LegendItem* item = AddItem(ItemText, ItemType);
  // The item owns this outline. The returned pointer is no longer valid once Compact or
  // DropEarlierCopyOfLast has freed the item.
  auto* outline = item->LegendSymbols()->AddClassToCollection<TVClass_SignOutLine>();
  outline->GetSign()->BuildFromLegendSign(SgnTabDesc, LegendSign);
  return outline;
}

void TVClass_LegendItems::AddComponentLegendSymbol(const QString& SymTabDesc, const QString& ItemText, qint32 Index,
                                                   qint16 XWide, qint16 YWide, const TVClass_SignOutLine& SignOutLine) {
  TVClass_GraphicSymbol* symbol = AddItem(ItemText, legit_LayerComponent)->AddDataSeqSymbol(XWide, YWide);
  symbol->GetSymbolDefs()->SetSymbTab(SymTabDesc);
  // Index has to lie between 0 and 65535, as the cast keeps only the low 16 bits.
  symbol->GetSymbolDefs()->SetIndex(quint16(Index));
  symbol->GetSignOutLine()->AssignClass(&SignOutLine);
}

void TVClass_LegendItems::AddConsistencyLegendSymbol(const TConsistencyRefs& Consistency, const QString& SgnTabDesc,
                                                     const TVClass_Line& LineType) {
  for (const TConsistencyRef& ref : Consistency) {
    // Tested before AddItem, so a skipped reference leaves no item without a symbol behind.
    if (ref.DrawType == 0 || ref.DrawType == 42) continue;
    AddItem(ref.LegendText, legit_Consistency)->AddDataSeqSymbol(-1, -1)->PrepareFromConsistency(ref, SgnTabDesc, LineType);
  }
}

void TVClass_LegendItems::AddFilterLegendSymbol(const TSVO_WellPic& WellPic, const QString& SgnTabDesc) {
  TVClass_GraphicSymbol* symbol = AddItem(WellPic.LegendText, legit_MeasurementPoint)->AddDataSeqSymbol(35, -1);
  symbol->GetSymbolDefs()->SetSymbTab(QStringLiteral("$Sampletypes"));
  symbol->GetSymbolDefs()->SetIndex(0);
  TVClass_GraphicSign* sign = symbol->GetSignOutLine()->GetSign();
  sign->GetSignDefs()->SetSignTab(SgnTabDesc);
  sign->BuildFromDrawSign(WellPic.FillSign);
}

void TVClass_LegendItems::AddSampleLegendSymbol(const TSVO_SamplePic& SamplePic, const QString& SgnTabDesc,
                                                const QString& SymTabDesc, const TVClass_Line& LineType) {
  AddItem(SamplePic.LegendText, legit_Samples)
      ->AddDataSeqSymbol(30, -1)
      ->PrepareFromSample(SamplePic, SgnTabDesc, SymTabDesc, LineType);
}

void TVClass_LegendItems::AddGroundwaterLegendSymbol(quint8 GWType, qint32 GWColor, qint32 Language,
                                                     const TVClass_Line& LineType, bool SymbolColorFromDictionary) {
  // Other types without a text, such as 20, still get an item, with an empty text.
  if (GWType == 8 || GWType == 9) return;
  const TResourceLanguage language =
      VardokTranslationTypes ? VardokTranslationTypes->GetTranslationTypeResourceLanguage(quint16(Language))
                             : CurrentUILanguage;
  // Has to come before the next statement, which looks up the text as an argument of AddItem;
  // PrepareFromGroundwater runs in this language too.
  TUILanguageScope scope(language);
  AddItem(GroundwaterLegendText(GWType), legit_Groundwater)
      ->AddDataSeqSymbol(-1, -1)
      ->PrepareFromGroundwater(GWType, GWColor, Language, LineType, SymbolColorFromDictionary);
}
