/*
 * Registers the four settings classes of a ground-water column, creates their items with start
 * values and hands out the nested objects. TVClass_GWater owns the source, text and graphic
 * groups; the text group owns a font and the graphic group two lines. Every item is addressed by
 * its number, which has to agree between the registration, InitProperties and the getters.
 * InitProperties must run before InitHelp or a paste, because both work on the nested objects it
 * creates.
 */
#include "graphics/logs/elements/ground_water_settings.h"

#include "graphics/logs/elements/data_seq_graphic.h"  // DataSeqFontClipboardInfo
#include "graphics/logs/elements/log_settings_common.h"
#include "drawing/font.h"
#include "drawing/line.h"

// An item's number, name and type are tied together here. GetObjectAs<TVClass_Font>(6), for
// example, relies on item 6 of the text options being registered as TVClass_Font. Moving an item
// means changing this table, InitProperties and the accessors together.
VARDOK_IMPLEMENT_CLASS(TVClass_GWaterSource, TV_Vardok, 277,
                       {1, "DataSource", "TV_PropertyString"},
                       {2, "MFrameObjIndex", "TV_PropertyWord16"})
VARDOK_IMPLEMENT_CLASS(TVClass_GWaterTextOptions, TV_Vardok, 276,
                       {1, "DrawDepth", "TV_PropertyBoolean"},
                       {2, "AbsoluteDepth", "TV_PropertyBoolean"},
                       {3, "Decimals", "TV_PropertyByte"},
                       {4, "DrawData", "TV_PropertyBoolean"},
                       {5, "DrawDataExt", "TV_PropertyBoolean"},
                       {6, "Schriftart", "TVClass_Font"},
                       {7, "UseObjectAngle", "TV_PropertyBoolean"},
                       {8, "DepthAndAbsolute", "TV_PropertyBoolean"})
VARDOK_IMPLEMENT_CLASS(TVClass_GWaterGraphicOptions, TV_Vardok, 275,
                       {1, "DrawTicks", "TV_PropertyByte"},
                       {2, "AutoXWide", "TV_PropertyBoolean"},
                       {3, "Symbols", "TVClass_Line"},
                       {4, "Ticks", "TVClass_Line"},
                       {5, "DrawSymbol", "TV_PropertyBoolean"},
                       {6, "DrawToLeft", "TV_PropertyBoolean"},
                       {7, "SymbolColorFromDictionary", "TV_PropertyBoolean"},
                       {8, "TickColorFromDictionary", "TV_PropertyBoolean"},
                       {9, "TextColorFromDictionary", "TV_PropertyBoolean"},
                       {10, "Language", "TV_PropertyByte"},
                       {11, "ShowInLegend", "TV_PropertyBoolean"})
VARDOK_IMPLEMENT_CLASS(TVClass_GWater, TV_Vardok, 278,
                       {1, "GWaterDataSource", "TVClass_GWaterSource"},
                       {2, "TextOptions", "TVClass_GWaterTextOptions"},
                       {3, "GraphicOptions", "TVClass_GWaterGraphicOptions"})

void TVClass_GWaterSource::InitProperties() {
  inherited::InitProperties();
  InitProperty<TV_PropertyString>(1);
  // The start value 1 is written only when InitProperty returns true; on false the index stays as
  // it is.
  if (InitProperty<TV_PropertyWord16>(2)) SetMFrameObjIndex(1);
}

void TVClass_GWaterTextOptions::InitProperties() {
  inherited::InitProperties();
  // With these start values DrawAText() gives true at once, since the depth text of item 1 is on;
  // the data text of item 4 is on as well.
  InitBoolean(*this, 1, true);
  InitBoolean(*this, 2, false);
  if (InitProperty<TV_PropertyByte>(3)) SetDecimals(2);
  InitBoolean(*this, 4, true);
  InitBoolean(*this, 5, false);
  InitVardokClass<TVClass_Font>(6);
  InitBoolean(*this, 7, false);
  InitBoolean(*this, 8, false);
}

TVClass_Font* TVClass_GWaterTextOptions::Schriftart() const { return GetObjectAs<TVClass_Font>(6); }

// The clipboard rule is shared with the data sequence graphics, so a change in that helper also
// changes what is accepted here.
void TVClass_GWaterTextOptions::GetClipboardInfo(TV_VardokClass ClipboardClass, TTV_ClipboardInfo& ClipboardInfo) {
  DataSeqFontClipboardInfo(ClipboardClass, ClipboardInfo);
}

// The font of item 6 is handed over as the target, so the item has to exist before a paste.
void TVClass_GWaterTextOptions::ExecutePasteFromClipboard(const TV_Vardok* ClipClass, TClipInsertOption InsertOption) {
  DataSeqFontPaste(this, Schriftart(), ClipClass, InsertOption, true);
}

void TVClass_GWaterGraphicOptions::InitProperties() {
  inherited::InitProperties();
  InitBoolean(*this, 1, true);
  InitBoolean(*this, 2, true);
  InitVardokClass<TVClass_Line>(3, 1);
  InitVardokClass<TVClass_Line>(4, 2);
  InitBoolean(*this, 5, true);
  InitBoolean(*this, 6, true);
  // The three dictionary colour switches are separate items and all start off.
  InitBoolean(*this, 7, false);
  InitBoolean(*this, 8, false);
  InitBoolean(*this, 9, false);
  // Unlike the switches around it, the language gets no explicit start value here.
  InitProperty<TV_PropertyByte>(10);
  InitBoolean(*this, 11, true);
}

// Both lines are plain TVClass_Line objects, so their help topics come from this owner. They are
// used without a null check and must have been created before.
void TVClass_GWaterGraphicOptions::InitHelp() {
  SetHelpClassID(36);
  Symbols()->SetHelpClassID(37);
  Ticks()->SetHelpClassID(45);
}

TVClass_Line* TVClass_GWaterGraphicOptions::Symbols() const { return GetObjectAs<TVClass_Line>(3); }
TVClass_Line* TVClass_GWaterGraphicOptions::Ticks() const { return GetObjectAs<TVClass_Line>(4); }

void TVClass_GWater::InitProperties() {
  inherited::InitProperties();
  InitVardokClass<TVClass_GWaterSource>(1, 1);
  InitVardokClass<TVClass_GWaterTextOptions>(2, 2);
  InitVardokClass<TVClass_GWaterGraphicOptions>(3, 3);
}

TVClass_GWaterSource* TVClass_GWater::GWaterDataSource() const { return GetObjectAs<TVClass_GWaterSource>(1); }
TVClass_GWaterTextOptions* TVClass_GWater::TextOptions() const { return GetObjectAs<TVClass_GWaterTextOptions>(2); }
TVClass_GWaterGraphicOptions* TVClass_GWater::GraphicOptions() const {
  return GetObjectAs<TVClass_GWaterGraphicOptions>(3);
}
