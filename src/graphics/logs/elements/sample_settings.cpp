/*
 * Defines the stored settings of a sample column as a tree: the root owns source, drawing and text
 * branches, which in turn own lines, a font and translated texts. During setup a node adds the
 * properties and children it lacks, so loaded values survive and defaults fill the gaps. The text
 * macro then adopts its plain text as a translation, and after that the text node has it decoded
 * by the font. Getters reach children by property number, and several callers use the result
 * unchecked, so setup must come first.
 */
#include "graphics/logs/elements/sample_settings.h"

#include "framework/classes/localize_strings.h"
#include "graphics/logs/elements/log_settings_common.h"
#include "drawing/font.h"
#include "drawing/line.h"
#include "graphics/reports/table_selection.h"

// The number in each brace is the one that InitProperty, InitVardokClass, GetObjectAs and the
// header's accessors use, so a renumbered entry has to change in all of them. Booleans are named
// TV_PropertyBoolean here, yet InitBoolean creates them as TV_PropertyByte.
VARDOK_IMPLEMENT_CLASS(TVClass_SampleSourceOptions, TV_Vardok, 260,
                       {1, "Probenarten", "TV_PropertyString"},
                       {2, "ProbenartenExl", "TV_PropertyBoolean"},
                       {3, "ProbenartenField", "TV_PropertyString"},
                       {4, "Selection", "TVClass_TableSelection"},
                       {5, "MFrameObjIndex", "TV_PropertyWord16"},
                       {6, "SampleBeginField", "TV_PropertyString"},
                       {7, "SampleEndField", "TV_PropertyString"})
VARDOK_IMPLEMENT_CLASS(TVClass_SampleGraphic, TV_Vardok, 257,
                       {1, "SampleTRC", "TV_PropertyByte"},
                       {2, "DrawColors", "TV_PropertyBoolean"},
                       {3, "DrawTicks", "TV_PropertyBoolean"},
                       {4, "DrawIntervall", "TV_PropertyBoolean"},
                       {5, "RectangleWidth", "TV_PropertyWord16"},
                       {6, "RectangleHeight", "TV_PropertyWord16"},
                       {7, "UseIntervallHeight", "TV_PropertyBoolean"},
                       {8, "SymbolField", "TV_PropertyString"},
                       {9, "SymbolPosition", "TV_PropertyByte"},
                       {10, "ShowInLegend", "TV_PropertyBoolean"})
VARDOK_IMPLEMENT_CLASS(TVClass_SampleGraphicOptions, TV_Vardok, 258,
                       {1, "SampleGraphic", "TVClass_SampleGraphic"},
                       {2, "SymbolLine", "TVClass_Line"},
                       {3, "BottomTick", "TVClass_Line"},
                       {4, "DepthTick", "TVClass_Line"})
VARDOK_IMPLEMENT_CLASS(TVClass_SampleTable, TV_Vardok, 256,
                       {1, "Boundaries", "TVClass_Line"},
                       {2, "Sides", "TVClass_Line"},
                       {3, "Ticks", "TVClass_Line"})
VARDOK_IMPLEMENT_CLASS(TVClass_SampleDrawType, TV_Vardok, 259,
                       {1, "DrawType", "TV_PropertyByte"},
                       {2, "AutoXWide", "TV_PropertyBoolean"},
                       {3, "SampleGraphicOptions", "TVClass_SampleGraphicOptions"},
                       {4, "SampleTable", "TVClass_SampleTable"})
VARDOK_IMPLEMENT_CLASS(TVClass_SampleTextOptions, TV_Vardok, 253,
                       {1, "TextTRC", "TV_PropertyByte"},
                       {2, "DrawData", "TV_PropertyBoolean"},
                       {3, "TextAlignTRC", "TV_PropertyByte"},
                       {4, "AllowOverlapping", "TV_PropertyBoolean"})
VARDOK_IMPLEMENT_CLASS(TVClass_SampleTextMacro, TV_Vardok, 254,
                       {1, "TextType", "TV_PropertyByte"},
                       {2, "TextMacro", "TV_PropertyString"},
                       {3, "TextMacro_LocalizeStrings", "TVClass_LocalizeStrings"})
VARDOK_IMPLEMENT_CLASS(TVClass_SampleText, TV_Vardok, 255,
                       {1, "SampleTextOptions", "TVClass_SampleTextOptions"},
                       {2, "SampleTextMacro", "TVClass_SampleTextMacro"},
                       {3, "Schriftart", "TVClass_Font"})
VARDOK_IMPLEMENT_CLASS(TVClass_Samples, TV_Vardok, 261,
                       {2, "SampleSourceOptions", "TVClass_SampleSourceOptions"},
                       {3, "SampleDrawType", "TVClass_SampleDrawType"},
                       {4, "SampleText", "TVClass_SampleText"})

void TVClass_SampleSourceOptions::InitProperties() {
  inherited::InitProperties();
  InitProperty<TV_PropertyString>(1);
  // A false default causes no write; InitBoolean sets a value only for a new property whose
  // default is true.
  InitBoolean(*this, 2, false);
  InitProperty<TV_PropertyString>(3);
  InitVardokClass<TVClass_TableSelection>(4, 1);
  // InitProperty returns true for a property it has just added, so the default cannot replace a
  // loaded value: a tree stored with index 4 keeps 4, one without the property gets 1.
  if (InitProperty<TV_PropertyWord16>(5)) SetMFrameObjIndex(1);
  if (InitProperty<TV_PropertyString>(6)) SetSampleBeginField(QStringLiteral("INVZBEG"));
  if (InitProperty<TV_PropertyString>(7)) SetSampleEndField(QStringLiteral("INVZEND"));
}

TVClass_TableSelection* TVClass_SampleSourceOptions::Selection() const {
  return GetObjectAs<TVClass_TableSelection>(4);
}

void TVClass_SampleGraphic::InitProperties() {
  inherited::InitProperties();
  InitProperty<TV_PropertyByte>(1);
  InitBoolean(*this, 2, true);
  InitBoolean(*this, 3, true);
  InitBoolean(*this, 4, false);
  // The default must not be 0 if new settings are to show a symbol, since a width of 0 means none.
  if (InitProperty<TV_PropertyWord16>(5)) SetRectangleWidth(20);
  if (InitProperty<TV_PropertyWord16>(6)) SetRectangleHeight(25);
  InitBoolean(*this, 7, false);
  InitProperty<TV_PropertyString>(8);
  InitProperty<TV_PropertyByte>(9);
  InitBoolean(*this, 10, true);
}

void TVClass_SampleGraphicOptions::InitProperties() {
  inherited::InitProperties();
  InitVardokClass<TVClass_SampleGraphic>(1);
  // Three children of the same class follow, so the property number alone tells them apart; the
  // second argument is the sort id.
  InitVardokClass<TVClass_Line>(2, 1);
  InitVardokClass<TVClass_Line>(3, 2);
  InitVardokClass<TVClass_Line>(4, 3);
}

// Uses the three line children without a null check, so InitProperties has to have created them.
void TVClass_SampleGraphicOptions::InitHelp() {
  SetHelpClassID(1174);
  SymbolLine()->SetHelpClassID(1268);
  BottomTick()->SetHelpClassID(1270);
  DepthTick()->SetHelpClassID(1269);
}

TVClass_SampleGraphic* TVClass_SampleGraphicOptions::SampleGraphic() const {
  return GetObjectAs<TVClass_SampleGraphic>(1);
}
TVClass_Line* TVClass_SampleGraphicOptions::SymbolLine() const { return GetObjectAs<TVClass_Line>(2); }
TVClass_Line* TVClass_SampleGraphicOptions::BottomTick() const { return GetObjectAs<TVClass_Line>(3); }
TVClass_Line* TVClass_SampleGraphicOptions::DepthTick() const { return GetObjectAs<TVClass_Line>(4); }

// Has the same layout as the line children of the graphic options, but with numbers 1 to 3 instead
// of 2 to 4, as no other child comes before them here.
void TVClass_SampleTable::InitProperties() {
  inherited::InitProperties();
  InitVardokClass<TVClass_Line>(1, 1);
  InitVardokClass<TVClass_Line>(2, 2);
  InitVardokClass<TVClass_Line>(3, 3);
}

TVClass_Line* TVClass_SampleTable::Boundaries() const { return GetObjectAs<TVClass_Line>(1); }
TVClass_Line* TVClass_SampleTable::Sides() const { return GetObjectAs<TVClass_Line>(2); }
TVClass_Line* TVClass_SampleTable::Ticks() const { return GetObjectAs<TVClass_Line>(3); }

void TVClass_SampleDrawType::InitProperties() {
  inherited::InitProperties();
  InitProperty<TV_PropertyByte>(1);
  InitBoolean(*this, 2, false);
  // Both forms get their settings whatever DrawType() says, so switching between graphic and table
  // finds the other branch in place with its values kept.
  InitVardokClass<TVClass_SampleGraphicOptions>(3);
  InitVardokClass<TVClass_SampleTable>(4);
}

TVClass_SampleGraphicOptions* TVClass_SampleDrawType::SampleGraphicOptions() const {
  return GetObjectAs<TVClass_SampleGraphicOptions>(3);
}
TVClass_SampleTable* TVClass_SampleDrawType::SampleTable() const { return GetObjectAs<TVClass_SampleTable>(4); }

void TVClass_SampleDrawType::TreeViewUI_CreateChildNodes() {
  // DrawType() casts the stored byte without a range check; a value such as 7 therefore takes the
  // else branch and shows the graphic options.
  if (DrawType() == dsmpdt_table)
    TreeViewUI_AddChildClass(SampleTable());
  else
    TreeViewUI_AddChildClass(SampleGraphicOptions());
}

void TVClass_SampleTextOptions::InitProperties() {
  inherited::InitProperties();
  InitProperty<TV_PropertyByte>(1);
  InitBoolean(*this, 2, true);
  // A new alignment starts at 3, whereas a loaded one, 0 included, stays as it is.
  if (InitProperty<TV_PropertyByte>(3)) SetTextAlignTRC(3);
  InitBoolean(*this, 4, false);
}

void TVClass_SampleTextMacro::InitProperties() {
  inherited::InitProperties();
  InitProperty<TV_PropertyByte>(1);
  InitProperty<TV_PropertyString>(2);
  // The list is a second place for the text beside property 2; once it has entries, TextMacro()
  // reads the list and no longer the property.
  InitVardokClass<TVClass_LocalizeStrings>(3, 1);
}

void TVClass_SampleTextMacro::AfterInitProperties() {
  inherited::AfterInitProperties();
  // With "abc" in property 2 and no translations, the list gains the entry "abc"; with an entry
  // already there, nothing changes.
  AdoptMacroTranslation(*this, 2, TextMacro_LocalizeStrings());
}

TVClass_LocalizeStrings* TVClass_SampleTextMacro::TextMacro_LocalizeStrings() const {
  return GetObjectAs<TVClass_LocalizeStrings>(3);
}
QString TVClass_SampleTextMacro::TextMacro() const { return MacroText(*this, 2, TextMacro_LocalizeStrings()); }
// Goes through SetMacroText so that both places change together; writing property 2 alone would
// leave TextMacro() returning the old translation.
void TVClass_SampleTextMacro::SetTextMacro(const QString& V) { SetMacroText(*this, 2, TextMacro_LocalizeStrings(), V); }

void TVClass_SampleText::InitProperties() {
  inherited::InitProperties();
  InitVardokClass<TVClass_SampleTextOptions>(1);
  InitVardokClass<TVClass_SampleTextMacro>(2, 1);
  InitVardokClass<TVClass_Font>(3, 2);
}

// The decoding is done at this level because the macro and the font it depends on are both
// children of this node. It has to follow the macro's own adoption step, whose new entry may hold
// the text as first decoded.
void TVClass_SampleText::AfterInitProperties() {
  inherited::AfterInitProperties();
  TVClass_SampleTextMacro* macro = SampleTextMacro();
  // The test only keeps a null macro from being dereferenced for its list; CheckMacroCyrillic
  // itself returns at once when the macro or the font is null.
  CheckMacroCyrillic(macro, 2, macro ? macro->TextMacro_LocalizeStrings() : nullptr, Schriftart());
}

// Relies on the font child being there, so it must run after InitProperties.
void TVClass_SampleText::InitHelp() {
  SetHelpClassID(1163);
  Schriftart()->SetHelpClassID(1154);
}

TVClass_SampleTextOptions* TVClass_SampleText::SampleTextOptions() const {
  return GetObjectAs<TVClass_SampleTextOptions>(1);
}
TVClass_SampleTextMacro* TVClass_SampleText::SampleTextMacro() const { return GetObjectAs<TVClass_SampleTextMacro>(2); }
TVClass_Font* TVClass_SampleText::Schriftart() const { return GetObjectAs<TVClass_Font>(3); }

void TVClass_Samples::InitProperties() {
  inherited::InitProperties();
  // Numbering starts at 2, as in the class table above, and the getters below use the same 2, 3
  // and 4.
  InitVardokClass<TVClass_SampleSourceOptions>(2);
  InitVardokClass<TVClass_SampleDrawType>(3);
  InitVardokClass<TVClass_SampleText>(4);
}

TVClass_SampleSourceOptions* TVClass_Samples::SampleSourceOptions() const {
  return GetObjectAs<TVClass_SampleSourceOptions>(2);
}
TVClass_SampleDrawType* TVClass_Samples::SampleDrawType() const { return GetObjectAs<TVClass_SampleDrawType>(3); }
TVClass_SampleText* TVClass_Samples::SampleText() const { return GetObjectAs<TVClass_SampleText>(4); }

void TVClass_Samples::TreeViewUI_CreateChildNodes() {
  // Adds nothing when no enclosing graphic with scale parameters is found; the source options are
  // then the first node.
  AddGraphicScaleNode(*this, 1160);
  TreeViewUI_AddChildClass(SampleSourceOptions());
  TreeViewUI_AddChildClass(SampleDrawType());
  TreeViewUI_AddChildClass(SampleText());
}

void TVClass_Samples::LoadSgnSymTabs() {
  // Follows three child pointers without checks, so the tree must be set up first. The type is
  // read from the graphic branch even when the table form is chosen, which works because that
  // branch is created in either case. The text options' TextTRC plays no part here.
  LoadSgnSymTabsOfTRC(SampleDrawType()->SampleGraphicOptions()->SampleGraphic()->SampleTRC());
}
