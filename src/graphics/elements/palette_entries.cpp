/*
 * Implements palettes of named styles on two shared bases, one for the entries and one for the
 * palettes. Each concrete class supplies its style or entry class through a virtual method, and
 * the bases create, load, name and display the objects from that. The style is child 2 in every
 * entry kind, which lets the base handle it without knowing its type. A palette loads its entries
 * first, then makes sure there is at least one, and numbers them last.
 */
#include "graphics/elements/palette_entries.h"

#include "drawing/font.h"
#include "drawing/graphic_sign.h"
#include "drawing/graphic_symbol.h"
#include "drawing/line.h"

// Name and style must keep idents 1 and 2 in all entry classes, because TVNamedEntryBase reads
// them by these numbers.
VARDOK_IMPLEMENT_CLASS(TVClass_NamedGraphicSign, TVNamedEntryBase, 283,
                       {1, "EntryName", "TV_PropertyString"},
                       {2, "GraphicSign", "TVClass_GraphicSign"})
VARDOK_IMPLEMENT_CLASS(TVClass_NamedLine, TVNamedEntryBase, 288,
                       {1, "EntryName", "TV_PropertyString"},
                       {2, "Line", "TVClass_Line"})
VARDOK_IMPLEMENT_CLASS(TVClass_NamedFont, TVNamedEntryBase, 290,
                       {1, "EntryName", "TV_PropertyString"},
                       {2, "Font", "TVClass_Font"})
VARDOK_IMPLEMENT_CLASS(TVClass_NamedSymbol, TVNamedEntryBase, 292,
                       {1, "EntryName", "TV_PropertyString"},
                       {2, "GraphicSymbol", "TVClass_GraphicSymbol"})
VARDOK_IMPLEMENT_CLASS(TVClass_GraphicSignPalette, TVNamedPaletteBase, 284,
                       {0, "NamedGraphicSign", "TVClass_NamedGraphicSign"})
VARDOK_IMPLEMENT_CLASS(TVClass_LinePalette, TVNamedPaletteBase, 289, {0, "NamedLine", "TVClass_NamedLine"})
VARDOK_IMPLEMENT_CLASS(TVClass_FontPalette, TVNamedPaletteBase, 291, {0, "NamedFont", "TVClass_NamedFont"})
VARDOK_IMPLEMENT_CLASS(TVClass_SymbolPalette, TVNamedPaletteBase, 293, {0, "NamedSymbol", "TVClass_NamedSymbol"})

// ---- Entries ---------------------------------------------------------------------------------

// The entries and their styles share the palettes' help page, the sign and symbol
// entries also the parts of their styles.
void TVNamedEntryBase::InitHelp() {
  inherited::InitHelp();
  SetHelpClassID(3231);
  TV_Vardok* style = GetObjectAs<TV_Vardok>(2);
  // The bare base names no style class, so an entry may have no child 2.
  if (!style) return;
  style->SetHelpClassID(3231);
  if (!ShowStyleParts()) return;
  // These are the same two parts that TreeViewUI_CreateChildNodes puts in the tree, so help works
  // on the nodes shown there.
  for (qint32 part : {1, 2})
    if (TV_Vardok* p = style->GetObjectAs<TV_Vardok>(part)) p->SetHelpClassID(3231);
}

QString TVNamedEntryBase::GetUserClassName() const {
  const QString name = EntryName();
  // An unnamed sign entry shows message 1561; an unnamed symbol entry has UnnamedMsg 0 and shows
  // an empty name.
  return name.isEmpty() && UnnamedMsg() != 0 ? GetMsgText(UnnamedMsg()) : name;
}

void TVNamedEntryBase::SetUserClassName(const QString& AName) {
  // The replacement text is stored as the name, unlike the fallback in GetUserClassName, which is
  // only displayed. SetEntryName stores an empty name as it is.
  SetEntryName(AName.isEmpty() ? GetMsgText(1042) : AName);
}

void TVNamedEntryBase::InitProperties() {
  inherited::InitProperties();
  InitProperty<TV_PropertyString>(1);
  // StyleClass is virtual, so this must run on the finished object: called from the base
  // constructor it would return nil and no style would be created.
  if (TV_VardokClass style = StyleClass()) InitVardokClass(style, 2);
}

void TVNamedEntryBase::TreeViewUI_CreateChildNodes() {
  TV_Vardok* style = GetObjectAs<TV_Vardok>(2);
  // Entries that do not show style parts, such as lines and fonts, keep the inherited child nodes.
  if (!ShowStyleParts() || !style) {
    inherited::TreeViewUI_CreateChildNodes();
    return;
  }
  // The definitions and the colours (or fill and outline) of the style, in its place.
  TreeViewUI_AddChildClass(style->GetObjectAs<TV_Vardok>(1));
  TreeViewUI_AddChildClass(style->GetObjectAs<TV_Vardok>(2));
}

// These bodies stand here because the header only forward-declares the style classes, while
// StaticClass needs their full definition.
TV_VardokClass TVClass_NamedGraphicSign::StyleClass() const { return TVClass_GraphicSign::StaticClass(); }
TVClass_GraphicSign* TVClass_NamedGraphicSign::GraphicSign() const { return GetObjectAs<TVClass_GraphicSign>(2); }
TV_VardokClass TVClass_NamedLine::StyleClass() const { return TVClass_Line::StaticClass(); }
TVClass_Line* TVClass_NamedLine::Line() const { return GetObjectAs<TVClass_Line>(2); }
TV_VardokClass TVClass_NamedFont::StyleClass() const { return TVClass_Font::StaticClass(); }
TVClass_Font* TVClass_NamedFont::Font() const { return GetObjectAs<TVClass_Font>(2); }
TV_VardokClass TVClass_NamedSymbol::StyleClass() const { return TVClass_GraphicSymbol::StaticClass(); }
TVClass_GraphicSymbol* TVClass_NamedSymbol::GraphicSymbol() const { return GetObjectAs<TVClass_GraphicSymbol>(2); }

// ---- Palettes --------------------------------------------------------------------------------

void TVNamedPaletteBase::InitProperties() {
  inherited::InitProperties();
  // EntryClass is nil for the bare base, which then loads no collection.
  if (TV_VardokClass cls = EntryClass()) LoadClassCollection(cls);
}

void TVNamedPaletteBase::AfterInitProperties() {
  inherited::AfterInitProperties();
  // The check has to follow the loading, or a palette with stored entries would look empty and
  // gain an extra one. It precedes the numbering so that an entry added here also gets its sort
  // position.
  CheckMinOneEntry();
  SetSortIDsByOrder();
}

void TVNamedPaletteBase::InitHelp() {
  inherited::InitHelp();
  SetHelpClassID(3231);
}

void TVNamedPaletteBase::GetCollectionClassInfo(TCollectionOptions& CollectionOptions) const {
  inherited::GetCollectionClassInfo(CollectionOptions);
  CollectionOptions.CollectionClass = EntryClass();
  CollectionOptions.CollectionFrameOption = {tcfb_allbuttons};
  CollectionOptions.PropsMsg = 0;
  CollectionOptions.HintRes = 3256;
  // The lower limit of one matches CheckMinOneEntry.
  CollectionOptions.MinItemCount = 1;
}

TVNamedEntryBase* TVNamedPaletteBase::AddEntry(const QString& AName) {
  TV_VardokClass cls = EntryClass();
  if (!cls) return nullptr;
  // The name is set only if the new object really is a named entry; otherwise the result is nil,
  // as it is without an entry class.
  auto* entry = dynamic_cast<TVNamedEntryBase*>(AddClassToCollection(cls));
  if (entry) entry->SetEntryName(AName);
  return entry;
}

void TVNamedPaletteBase::CheckMinOneEntry() {
  // Does nothing once an entry exists, so it can be called repeatedly. Message 1042 is also the
  // text SetUserClassName stores for an empty name.
  if (Count() == 0) AddEntry(GetMsgText(1042));
}
