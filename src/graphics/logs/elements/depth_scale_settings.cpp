/*
 * Defines the settings of a depth scale as a small tree of persistent objects: the scale holds an
 * axis, a text and a graphic object, and the last two hold a font, a line and tick lines of their
 * own. Values live in numbered properties, which InitProperties creates and fills with defaults.
 * The accessors read them back by the same numbers, so the class tables, InitProperties and the
 * accessors have to agree. InitProperties must have run before child objects are fetched.
 */
#include "graphics/logs/elements/depth_scale_settings.h"

#include "graphics/logs/elements/data_seq_graphic.h"  // DataSeqFontClipboardInfo
#include "graphics/logs/elements/data_sequence_settings.h"  // TVClass_TickLine
#include "graphics/logs/elements/log_settings_common.h"
#include "drawing/font.h"
#include "drawing/line.h"

// These ids are repeated in InitProperties and in the header's getters and setters, so a changed
// number has to be changed in all of them. The sequence jumps from 6 to 8; 7 is not in use.
VARDOK_IMPLEMENT_CLASS(TVClass_DepthScaleAxis, TV_Vardok, 224,
                       {1, "Direction", "TV_PropertyByte"},
                       {2, "UserRange", "TV_PropertyBoolean"},
                       {3, "RangeFrom", "TV_PropertyReal"},
                       {4, "RangeTo", "TV_PropertyReal"},
                       {5, "Step", "TV_PropertyReal"},
                       {6, "AnzahlTeil", "TV_PropertyByte"},
                       {8, "UseAnzahlHaupt", "TV_PropertyBoolean"},
                       {9, "AnzahlHaupt", "TV_PropertyByte"},
                       {10, "UseObjectAngle", "TV_PropertyBoolean"},
                       {11, "StartByNull", "TV_PropertyBoolean"},
                       {12, "CrossSectionHeight", "TV_PropertyBoolean"},
                       {13, "ScaleAxisUnit", "TV_PropertyByte"})
VARDOK_IMPLEMENT_CLASS(TVClass_DepthScaleText, TV_Vardok, 225,
                       {1, "TickOrientation", "TV_PropertyByte"},
                       {2, "AnzKomma", "TV_PropertyByte"},
                       {3, "Schriftart", "TVClass_Font"},
                       {4, "StartValueAtTop", "TV_PropertyBoolean"})
VARDOK_IMPLEMENT_CLASS(TVClass_DepthScaleGraphic, TV_Vardok, 226,
                       {1, "DrawType", "TV_PropertyByte"},
                       {2, "RectangleWidth", "TV_PropertyByte"},
                       {3, "AxisLine", "TVClass_Line"},
                       {4, "MainTick", "TVClass_TickLine"},
                       {5, "HelpTick", "TVClass_TickLine"})
VARDOK_IMPLEMENT_CLASS(TVClass_DepthScale, TV_Vardok, 227,
                       {1, "Axis", "TVClass_DepthScaleAxis"},
                       {2, "Text", "TVClass_DepthScaleText"},
                       {3, "Graphic", "TVClass_DepthScaleGraphic"})

void TVClass_DepthScaleAxis::InitProperties() {
  inherited::InitProperties();
  InitProperty<TV_PropertyByte>(1);
  InitBoolean(*this, 2, false);
  InitProperty<TV_PropertyReal>(3);
  InitProperty<TV_PropertyReal>(4);
  // The default is written only when InitProperty returns true. The other defaults in this file
  // that hang on an if follow the same pattern, so a property for which it returns false keeps the
  // value it has.
  if (InitProperty<TV_PropertyReal>(5)) SetStep(1);
  InitProperty<TV_PropertyByte>(6);
  InitBoolean(*this, 8, false);
  if (InitProperty<TV_PropertyByte>(9)) SetAnzahlHaupt(2);
  InitBoolean(*this, 10, false);
  InitBoolean(*this, 11, false);
  InitBoolean(*this, 12, false);
  if (InitProperty<TV_PropertyByte>(13)) SetScaleAxisUnit(su_m);
}

// A section from 80 to 120 gives RangeFrom 120 and RangeTo 80, so From is the larger number here.
// An earlier user range is overwritten, and the CrossSectionHeight flag is not consulted; that
// decision is left to the caller.
void TVClass_DepthScaleAxis::CheckCrossSectionHeight(double SectionMinNN, double SectionMaxNN) {
  SetUserRange(true);
  SetRangeFrom(SectionMaxNN);
  SetRangeTo(SectionMinNN);
}

void TVClass_DepthScaleText::InitProperties() {
  inherited::InitProperties();
  InitProperty<TV_PropertyByte>(1);
  if (InitProperty<TV_PropertyByte>(2)) SetAnzKomma(1);
  InitVardokClass<TVClass_Font>(3);
  InitBoolean(*this, 4, false);
}

TVClass_Font* TVClass_DepthScaleText::Schriftart() const { return GetObjectAs<TVClass_Font>(3); }

void TVClass_DepthScaleText::GetClipboardInfo(TV_VardokClass ClipboardClass, TTV_ClipboardInfo& ClipboardInfo) {
  DataSeqFontClipboardInfo(ClipboardClass, ClipboardInfo);
}

void TVClass_DepthScaleText::ExecutePasteFromClipboard(const TV_Vardok* ClipClass, TClipInsertOption InsertOption) {
  DataSeqFontPaste(this, Schriftart(), ClipClass, InsertOption, true);
}

void TVClass_DepthScaleGraphic::InitProperties() {
  inherited::InitProperties();
  InitProperty<TV_PropertyByte>(1);
  if (InitProperty<TV_PropertyByte>(2)) SetRectangleWidth(10);
  InitVardokClass<TVClass_Line>(3);
  InitVardokClass<TVClass_TickLine>(4, 1);
  // HelpTick() looks up property 5, so the length can be set only once InitVardokClass has created
  // that object. The main tick keeps the length its own class gives it.
  if (InitVardokClass<TVClass_TickLine>(5, 2)) HelpTick()->SetTickLength(15);
}

// Both ticks are of the same class, so their separate help ids have to come from this parent. They
// are used without a null test, which requires InitProperties to have run.
void TVClass_DepthScaleGraphic::InitHelp() {
  SetHelpClassID(1931);
  MainTick()->SetHelpClassID(1934);
  HelpTick()->SetHelpClassID(1936);
}

TVClass_Line* TVClass_DepthScaleGraphic::AxisLine() const { return GetObjectAs<TVClass_Line>(3); }
TVClass_TickLine* TVClass_DepthScaleGraphic::MainTick() const { return GetObjectAs<TVClass_TickLine>(4); }
TVClass_TickLine* TVClass_DepthScaleGraphic::HelpTick() const { return GetObjectAs<TVClass_TickLine>(5); }

void TVClass_DepthScale::InitProperties() {
  inherited::InitProperties();
  InitVardokClass<TVClass_DepthScaleAxis>(1, 1);
  InitVardokClass<TVClass_DepthScaleText>(2, 2);
  InitVardokClass<TVClass_DepthScaleGraphic>(3, 3);
}

TVClass_DepthScaleAxis* TVClass_DepthScale::Axis() const { return GetObjectAs<TVClass_DepthScaleAxis>(1); }
TVClass_DepthScaleText* TVClass_DepthScale::Text() const { return GetObjectAs<TVClass_DepthScaleText>(2); }
TVClass_DepthScaleGraphic* TVClass_DepthScale::Graphic() const { return GetObjectAs<TVClass_DepthScaleGraphic>(3); }
