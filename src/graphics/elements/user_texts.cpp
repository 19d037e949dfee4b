/*
 * Sets up the properties of a user text and of the collections holding texts, symbols and
 * polylines, and keeps the two stores of a text in step. GetText and SetText cover property 4
 * together with the translations; AfterInitProperties fills the translations from property 4, and
 * BeforeTVStore empties both for legend texts. The polyline collection also manages point regions:
 * PrepareRegions1000 builds them and determines NullPoly, and DeleteRegions1000 frees them
 * afterwards.
 */
#include "graphics/elements/user_texts.h"

#include "framework/classes/localize_strings.h"
#include "graphics/elements/draw_symbol.h"
#include "drawing/graphic_interfaces.h"
#include "drawing/font.h"
#include "drawing/poly_points.h"
#include "drawing/user_polyline.h"

// The number in each brace is the one InitProperties and the accessors use for that property, so a
// renumbering has to be made in all of them together.
VARDOK_IMPLEMENT_CLASS(TVClass_UserText, TV_Vardok, 407,
                       {1, "Name", "TV_PropertyString"},
                       {2, "RXPos", "TV_PropertyReal"},
                       {3, "RYPos", "TV_PropertyReal"},
                       {4, "Text", "TV_PropertyString"},
                       {5, "Font", "TVClass_Font"},
                       {6, "AbsoluteCoords", "TV_PropertyBoolean"},
                       {7, "ClipText", "TV_PropertyBoolean"},
                       {8, "Text_LocalizeStrings", "TVClass_LocalizeStrings"})
VARDOK_IMPLEMENT_CLASS(TVClass_UserTexts, TV_Vardok, 408, {0, "UserText", "TVClass_UserText"})
VARDOK_IMPLEMENT_CLASS(TVClass_UserSymbols, TV_Vardok, 649, {0, "UserSymbol", "TVClass_UserSymbol"})
VARDOK_IMPLEMENT_CLASS(TVClass_UserPolyLines, TV_Vardok, 404, {0, "UserPolyLine", "TVClass_UserPolyLine"})

namespace {
// The chart design's collection editors: every button, the properties and hint texts.
void UserItemsCollectionInfo(TCollectionOptions& AOptions, TV_VardokClass AItemClass) {
  AOptions.CollectionClass = AItemClass;
  AOptions.CollectionFrameOption = {tcfb_allbuttons};
  AOptions.PropsMsg = 201;
  AOptions.HintRes = 3256;
  // A lower limit of zero lets the collection be empty.
  AOptions.MinItemCount = 0;
}
}  // namespace

void TVClass_UserText::InitProperties() {
  inherited::InitProperties();
  InitProperty<TV_PropertyString>(1);
  InitProperty<TV_PropertyReal>(2);
  InitProperty<TV_PropertyReal>(3);
  InitProperty<TV_PropertyString>(4);
  InitVardokClass<TVClass_Font>(5, 1);
  InitProperty<TV_PropertyByte>(6);
  InitProperty<TV_PropertyByte>(7);
  InitVardokClass<TVClass_LocalizeStrings>(8, 2);
}

void TVClass_UserText::AfterInitProperties() {
  inherited::AfterInitProperties();
  if (const TVClass_Font* font = GetFont()) {
    font->CheckCyrillicProperty(this, 1);
    font->CheckCyrillicProperty(this, 4);
  }
  // The seeding follows the Cyrillic check because it copies property 4; done earlier, it would
  // copy the text before decoding.
  TVClass_LocalizeStrings* texts = GetText_LocalizeStrings();
  const QString text = GetText();
  // Without translations GetText returns property 4, so the emptiness test looks at the
  // single-language text. "Sand" in property 4 and no translations gives the entry "Sand";
  // existing translations are left as they are.
  if (texts && !text.isEmpty() && texts->Count() == 0) texts->SetUIString(GetPVString(4));
}

void TVClass_UserText::BeforeTVStore() {
  inherited::BeforeTVStore();
  IVardokGraphic* graphic = nullptr;
  // A text whose parent gives no graphic keeps its content, as does one in an undo step.
  if (!ParentSupports(graphic) || graphic->InBackStepStore()) return;
  // The marker may stand anywhere in the name and in any case, so "x%leg:1" counts too.
  if (!Name().contains(QLatin1String("%LEG:"), Qt::CaseInsensitive)) return;
  SetText(QString());
  // Clear comes after SetText, which itself writes to the translations. An entry left in any
  // language would make GetText ignore the emptied property 4.
  if (TVClass_LocalizeStrings* texts = GetText_LocalizeStrings()) texts->Clear();
}

void TVClass_UserText::InitHelp() {
  SetHelpClassID(1682);
  if (TVClass_Font* font = GetFont()) font->SetHelpClassID(4143);
}

QString TVClass_UserText::GetUserClassName() const {
  const QString name = Name();
  return name.isEmpty() ? GetMsgText(1118) : name;
}

QString TVClass_UserText::GetText() const {
  const TVClass_LocalizeStrings* texts = GetText_LocalizeStrings();
  // One translation in any language is enough to leave property 4 unread.
  if (texts && texts->Count() > 0) return texts->GetUIString(gstr_automatic);
  return GetPVString(4);
}

void TVClass_UserText::SetText(const QString& V) {
  SetPVString(4, V);
  if (TVClass_LocalizeStrings* texts = GetText_LocalizeStrings()) texts->SetUIString(V);
}

TVClass_Font* TVClass_UserText::GetFont() const { return GetObjectAs<TVClass_Font>(5); }

TVClass_LocalizeStrings* TVClass_UserText::GetText_LocalizeStrings() const {
  return GetObjectAs<TVClass_LocalizeStrings>(8);
}

void TVClass_UserTexts::InitProperties() {
  inherited::InitProperties();
  LoadClassCollection(TVClass_UserText::StaticClass());
}

void TVClass_UserTexts::GetCollectionClassInfo(TCollectionOptions& CollectionOptions) const {
  inherited::GetCollectionClassInfo(CollectionOptions);
  UserItemsCollectionInfo(CollectionOptions, TVClass_UserText::StaticClass());
}

void TVClass_UserSymbols::InitProperties() {
  inherited::InitProperties();
  LoadClassCollection(TVClass_UserSymbol::StaticClass());
}

void TVClass_UserSymbols::GetCollectionClassInfo(TCollectionOptions& CollectionOptions) const {
  inherited::GetCollectionClassInfo(CollectionOptions);
  UserItemsCollectionInfo(CollectionOptions, TVClass_UserSymbol::StaticClass());
}

void TVClass_UserPolyLines::InitProperties() {
  inherited::InitProperties();
  LoadClassCollection(TVClass_UserPolyLine::StaticClass());
}

void TVClass_UserPolyLines::CreateRuntimeData() {
  inherited::CreateRuntimeData();
  NullPoly = nullptr;
}

void TVClass_UserPolyLines::GetCollectionClassInfo(TCollectionOptions& CollectionOptions) const {
  inherited::GetCollectionClassInfo(CollectionOptions);
  UserItemsCollectionInfo(CollectionOptions, TVClass_UserPolyLine::StaticClass());
}

TVClass_UserPolyLine* TVClass_UserPolyLines::Item(qint32 AIndex) const {
  // Gives null when the item is no polyline, so callers check the result.
  return dynamic_cast<TVClass_UserPolyLine*>(CollectionItemClass(AIndex));
}

void TVClass_UserPolyLines::PrepareRegions1000() {
  // Reset first, so that a repeated call cannot keep an area from an earlier run.
  NullPoly = nullptr;
  for (qint32 i = 0; i < Count(); ++i) {
    TVClass_UserPolyLine* area = Item(i);
    TVClass_PolyPoints* points = area ? area->PolyPoints() : nullptr;
    if (!points) continue;
    points->CreatePolyRegion1000();
    // With point counts 4, 0, 0 the second area is taken and the third ignored. An area without a
    // point object was skipped above and cannot become NullPoly.
    if (!NullPoly && points->Count() == 0) NullPoly = area;
  }
}

// Counterpart of PrepareRegions1000. NullPoly keeps its value here and is reset by the next
// preparation.
void TVClass_UserPolyLines::DeleteRegions1000() {
  for (qint32 i = 0; i < Count(); ++i)
    if (TVClass_UserPolyLine* area = Item(i))
      if (TVClass_PolyPoints* points = area->PolyPoints()) points->FreePolyRegion1000();
}
