/*
 * Finds the fill sign for a value by testing it against ordered value ranges with optional, strict
 * or inclusive bounds. The collection asks its items in turn and the first one that admits the
 * value supplies the sign, so the order of the items decides where ranges overlap. All comparisons
 * of bounds go through CompareReals, in the validity check as well as in the lookup.
 */
#include "data/queries/layer/range_legend_items.h"

#include "core/number_text.h"
#include "core/real_numbers.h"
#include "drawing/graphic_sign.h"
#include "framework/persistent/valid_info.h"

VARDOK_IMPLEMENT_CLASS(TVClass_RangeLegendItem, TV_Vardok, 870,
                       {1, "MinState", "TV_PropertyByte"},
                       {2, "MinValue", "TV_PropertyReal"},
                       {3, "MaxState", "TV_PropertyByte"},
                       {4, "MaxValue", "TV_PropertyReal"},
                       {5, "Sign", "TVClass_GraphicSign"})
VARDOK_IMPLEMENT_CLASS(TVClass_RangeLegendItems, TV_Vardok, 871, {0, "RangeLegendItem", "TVClass_RangeLegendItem"})

void TVClass_RangeLegendItem::InitProperties() {
  inherited::InitProperties();
  // The defaults are an inclusive lower and a strict upper bound, so neighbouring ranges can share
  // a limit: with 1 to 2 and 2 to 3, the value 2 belongs to the second range only.
  if (InitProperty<TV_PropertyByte>(1)) SetMinState(trltc_Equal);
  InitProperty<TV_PropertyReal>(2);
  if (InitProperty<TV_PropertyByte>(3)) SetMaxState(trltc_notEqual);
  InitProperty<TV_PropertyReal>(4);
  InitVardokClass<TVClass_GraphicSign>(5);
}

TVClass_GraphicSign* TVClass_RangeLegendItem::Sign() const { return GetObjectAs<TVClass_GraphicSign>(5); }

QString TVClass_RangeLegendItem::GetUserClassName() const {
  // A bound that is not in use gives an empty text, which the code below takes as the sign to
  // leave out the joining word.
  auto bound = [](TRangeLegendItemComp AState, const char* AStrict, const char* AInclusive, double AValue) {
    if (AState == trltc_no) return QString();
    return QLatin1String(AState == trltc_notEqual ? AStrict : AInclusive) + u' ' + StrFormatFloatLocale(AValue);
  };
  const QString lower = bound(MinState(), ">", ">=", MinValue());
  const QString upper = bound(MaxState(), "<", "<=", MaxValue());
  if (!lower.isEmpty() && !upper.isEmpty()) return lower + QStringLiteral("  ") + GetMsgText(2402) + QStringLiteral("  ") + upper;
  return lower.isEmpty() ? upper : lower;
}

bool TVClass_RangeLegendItem::ClassIsValid(TV_Vardok*, TTV_ValidInfo* ValidInfo) {
  const bool noBound = MinState() == trltc_no && MaxState() == trltc_no;
  // Two bounds in use must differ, and at least one bound must be in use. ValidInfo may be null
  // when only the answer is wanted.
  const bool empty = MinState() != trltc_no && MaxState() != trltc_no && CompareReals(MinValue(), MaxValue()) == 0;
  if (!noBound && !empty) return true;
  if (ValidInfo) {
    ValidInfo->IsValid = false;
    ValidInfo->ErrorMessage = GetMsgText(2281);
  }
  return false;
}

bool TVClass_RangeLegendItem::Admits(double Value) const {
  // Both comparisons are made in advance, but a result counts only if its state is in use; a
  // stored limit with state trltc_no has no effect.
  const qint8 lower = CompareReals(Value, MinValue());
  const qint8 upper = CompareReals(Value, MaxValue());
  if (MinState() == trltc_notEqual && lower <= 0) return false;
  if (MinState() == trltc_Equal && lower < 0) return false;
  if (MaxState() == trltc_notEqual && upper >= 0) return false;
  if (MaxState() == trltc_Equal && upper > 0) return false;
  return true;
}

void TVClass_RangeLegendItems::InitProperties() {
  inherited::InitProperties();
  LoadClassCollection(TVClass_RangeLegendItem::StaticClass());
}

void TVClass_RangeLegendItems::GetCollectionClassInfo(TCollectionOptions& CollectionOptions) const {
  CollectionOptions.CollectionFrameOption = {tcfb_allbuttons, tcfb_hideworkbutton};
  CollectionOptions.CollectionClass = TVClass_RangeLegendItem::StaticClass();
  CollectionOptions.HintRes = 3256;
  CollectionOptions.MinItemCount = 0;
}

TVClass_RangeLegendItem* TVClass_RangeLegendItems::FindLegendItem(double Value) const {
  // The cast in Item can give null, so such entries are passed over.
  for (qint32 i = 0; i < Count(); ++i)
    if (TVClass_RangeLegendItem* item = Item(i); item && item->Admits(Value)) return item;
  return nullptr;
}

TVClass_GraphicSign* TVClass_RangeLegendItems::FindLegendSign(double Value) const {
  const TVClass_RangeLegendItem* item = FindLegendItem(Value);
  return item ? item->Sign() : nullptr;
}
