/*
 * Keeps the text blocks of a regression as property objects: each item holds its text type,
 * position, clipping, font and the settings of three tests, and a collection holds the items.
 * InitProperties fills numbered slots, and the accessors fetch the sub-objects by the same
 * numbers, so the registration, the initialisation and the accessors have to change together.
 * Items are added through the collection, which can also clear the display of all of them in one
 * pass.
 */
#include "graphics/charts/specials/regression_text_results.h"

#include "core/messages.h"
#include "graphics/primitives/font.h"
#include "graphics/timelines/regression/regression_settings.h"
#include "model/framework/collection_options.h"

VARDOK_IMPLEMENT_CLASS(TVClass_RegressionTextResult, TV_Vardok, 1135,
                       {1, "TextType", "TV_PropertyByte"},
                       {2, "RxPos", "TV_PropertyReal"},
                       {3, "RyPos", "TV_PropertyReal"},
                       {4, "ClipText", "TV_PropertyBoolean"},
                       {5, "Font", "TVClass_Font"},
                       {6, "TTestSettings", "TVClass_RegressionTTestSettings"},
                       {7, "ChiTestSettings", "TVClass_RegressionChiTestSettings"},
                       {8, "FTestSettings", "TVClass_RegressionFTestSettings"})
VARDOK_IMPLEMENT_CLASS(TVClass_RegressionTextResults, TV_Vardok, 1136,
                       {0, "RegressionTextResult", "TVClass_RegressionTextResult"})

void TVClass_RegressionTextResult::InitProperties() {
  inherited::InitProperties();
  // A default is written only when InitProperty returns true; otherwise the slot keeps the value
  // it has.
  if (InitProperty<TV_PropertyByte>(1)) SetTextType(rrtt_RegressionFormula);
  if (InitProperty<TV_PropertyReal>(2)) SetRxPos(0);
  if (InitProperty<TV_PropertyReal>(3)) SetRyPos(0);
  if (InitProperty<TV_PropertyByte>(4)) SetClipText(false);
  // Slots 5 to 8 hold objects, which carry their own defaults, so nothing is set on them here.
  InitVardokClass<TVClass_Font>(5, 5);
  InitVardokClass<TVClass_RegressionTTestSettings>(6, 6);
  InitVardokClass<TVClass_RegressionChiTestSettings>(7, 7);
  InitVardokClass<TVClass_RegressionFTestSettings>(8, 8);
}

QString TVClass_RegressionTextResult::GetUserClassName() const { return QString(); }
TVClass_Font* TVClass_RegressionTextResult::Font() const { return GetObjectAs<TVClass_Font>(5); }
TVClass_RegressionTTestSettings* TVClass_RegressionTextResult::TTestSettings() const {
  return GetObjectAs<TVClass_RegressionTTestSettings>(6);
}
TVClass_RegressionChiTestSettings* TVClass_RegressionTextResult::ChiTestSettings() const {
  return GetObjectAs<TVClass_RegressionChiTestSettings>(7);
}
TVClass_RegressionFTestSettings* TVClass_RegressionTextResult::FTestSettings() const {
  return GetObjectAs<TVClass_RegressionFTestSettings>(8);
}
QString TVClass_RegressionTextResult::DisplayText() const { return QString(); }

void TVClass_RegressionTextResults::InitProperties() {
  inherited::InitProperties();
  LoadClassCollection(TVClass_RegressionTextResult::StaticClass());
}
void TVClass_RegressionTextResults::GetCollectionClassInfo(TCollectionOptions& CollectionOptions) const {
  inherited::GetCollectionClassInfo(CollectionOptions);
  // Has to name the same item class that InitProperties passes to LoadClassCollection.
  CollectionOptions.CollectionClass = TVClass_RegressionTextResult::StaticClass();
}
QString TVClass_RegressionTextResults::GetUserClassName() const { return GetMsgText(8571); }
// Appends without looking for an item of the same type, so two calls with one type give two items.
// The type set here replaces the default from InitProperties. The item belongs to the collection;
// the caller only borrows the pointer.
TVClass_RegressionTextResult* TVClass_RegressionTextResults::AddTextResult(TRegrResTextType AType) {
  auto* t = AddClassToCollection<TVClass_RegressionTextResult>();
  t->SetTextType(AType);
  return t;
}
void TVClass_RegressionTextResults::ClearDisplays() {
  // Clears the displays only: the items and their settings stay in the collection. An index that
  // yields no item is skipped.
  for (qint32 i = 0; i < Count(); ++i)
    if (TVClass_RegressionTextResult* t = TextResult(i)) t->ClearDisplay();
}
