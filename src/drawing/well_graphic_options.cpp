/*
 * Declares the stored settings for drawing a well and fills in their defaults: one class for the
 * graphic, one for its texts and one for the line types. The graphic options hold the line types
 * as a child object in slot 8, while the text options stand apart from both. Each InitProperties
 * runs the inherited one first, then goes through its slots in the order of the class table.
 */
#include "drawing/well_graphic_options.h"

#include "core/messages.h"
#include "drawing/line.h"
#include "framework/persistent/tv_property.h"
#include "framework/persistent/vardok_files.h"

// The numbers in these tables are the slots that InitProperties and the accessors use, so a
// property that moves to another number must move in all of those places.
VARDOK_IMPLEMENT_CLASS(TVClass_WellGraphicOptions, TV_Vardok, 267,
                       {1, "WellTRC", "TV_PropertyByte"},
                       {2, "DrawColors", "TV_PropertyBoolean"},
                       {3, "SignPenWidth", "TV_PropertyByte"},
                       {4, "DrawWallThickness", "TV_PropertyBoolean"},
                       {5, "DrawBackfill", "TV_PropertyBoolean"},
                       {6, "DrawSpecialCasing", "TV_PropertyBoolean"},
                       {7, "WallColor", "TV_PropertyInt32"},
                       {8, "Lines", "TVClass_WellGraphicLines"},
                       {9, "DrawCasing", "TV_PropertyBoolean"},
                       {10, "DrawBorehole", "TV_PropertyBoolean"},
                       {11, "UseBLCODE", "TV_PropertyBoolean"})
VARDOK_IMPLEMENT_CLASS(TVClass_WellTextOptions, TV_Vardok, 268,
                       {1, "TextTRC", "TV_PropertyByte"},
                       {2, "DrawDepth", "TV_PropertyBoolean"},
                       {3, "AbsoluteDepth", "TV_PropertyBoolean"},
                       {4, "DrawData", "TV_PropertyBoolean"},
                       {5, "UseObjectAngle", "TV_PropertyBoolean"},
                       {6, "DepthAlign", "TV_PropertyByte"})
VARDOK_IMPLEMENT_CLASS(TVClass_WellGraphicLines, TV_Vardok, 282,
                       {1, "BoreholeLineOptions", "TVClass_Line"},
                       {2, "CasingLineOptions", "TVClass_Line"},
                       {3, "CenterLineOptions", "TVClass_Line"},
                       {4, "DrawCenterLine", "TV_PropertyBoolean"})

// ---- Line types -------------------------------------------------------------------------------

void TVClass_WellGraphicLines::InitProperties() {
  inherited::InitProperties();
  // All three slots hold the same class, so the slot number alone tells the lines apart: 1
  // borehole, 2 casing, 3 centre line. The getters below rely on this.
  InitVardokClass<TVClass_Line>(1);
  InitVardokClass<TVClass_Line>(2);
  InitVardokClass<TVClass_Line>(3);
  // The switch for the centre line gets no default here, unlike the drawing switches of the
  // graphic options that are turned on explicitly.
  InitProperty<TV_PropertyByte>(4);
}

QString TVClass_WellGraphicLines::GetUserClassName() const { return GetMsgText(1164); }

TVClass_Line* TVClass_WellGraphicLines::BoreholeLineOptions() const { return GetObjectAs<TVClass_Line>(1); }
TVClass_Line* TVClass_WellGraphicLines::CasingLineOptions() const { return GetObjectAs<TVClass_Line>(2); }
TVClass_Line* TVClass_WellGraphicLines::CenterLineOptions() const { return GetObjectAs<TVClass_Line>(3); }

// ---- Graphic options -----------------------------------------------------------------------------

void TVClass_WellGraphicOptions::InitProperties() {
  inherited::InitProperties();
  InitProperty<TV_PropertyByte>(1);
  // A default is set only if InitProperty returns true, so a user's choice to turn colours off is
  // not overwritten when it returns false. The other defaults below follow the same pattern.
  if (InitProperty<TV_PropertyByte>(2)) SetDrawColors(true);
  InitProperty<TV_PropertyByte>(3);
  InitProperty<TV_PropertyByte>(4);
  if (InitProperty<TV_PropertyByte>(5)) SetDrawBackfill(true);
  if (InitProperty<TV_PropertyByte>(6)) SetDrawSpecialCasing(true);
  // Three equal bytes, 200 each, make a light grey that reads the same whether red or blue comes
  // first.
  if (InitProperty<TV_PropertyInt32>(7)) SetWallColor(0xC8C8C8);
  // The child sets up its borehole, casing and centre lines in its own InitProperties; this class
  // adds no line defaults.
  InitVardokClass<TVClass_WellGraphicLines>(8, 1);
  if (InitProperty<TV_PropertyByte>(9)) SetDrawCasing(true);
  if (InitProperty<TV_PropertyByte>(10)) SetDrawBorehole(true);
  // Like slots 1, 3 and 4, this one gets no explicit value, so it starts with whatever
  // InitProperty leaves in it.
  InitProperty<TV_PropertyByte>(11);
}

QString TVClass_WellGraphicOptions::GetUserClassName() const { return GetMsgText(3240); }

// ---- Text options -----------------------------------------------------------------------------------

void TVClass_WellTextOptions::InitProperties() {
  inherited::InitProperties();
  InitProperty<TV_PropertyByte>(1);
  // Depth and data texts are switched on by default; absolute depth, object angle and alignment
  // are left as InitProperty sets them up.
  if (InitProperty<TV_PropertyByte>(2)) SetDrawDepth(true);
  InitProperty<TV_PropertyByte>(3);
  if (InitProperty<TV_PropertyByte>(4)) SetDrawData(true);
  InitProperty<TV_PropertyByte>(5);
  InitProperty<TV_PropertyByte>(6);
}
