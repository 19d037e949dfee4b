/*
 * Registers the settings classes for a well's table texts and piezometers and creates their
 * numbered properties and sub-objects. The property numbers tie the code together: a table text
 * derives its table type and name from its identity, a piezometer its displayed number, and the
 * accessors fetch sub-objects by the same numbers. InitProperties has to create the texts and the
 * font before AfterInitProperties lets the font check the macros. The query methods treat a
 * missing sub-object as one with nothing to say, not as an error.
 */
#include "drawing/well_text_settings.h"

#include "drawing/font.h"
#include "drawing/line.h"
#include "drawing/well_graphic_options.h"

VARDOK_IMPLEMENT_CLASS(TVClass_WellTableText, TV_Vardok, 269,
                       {1, "DrawText", "TV_PropertyBoolean"},
                       {2, "TextType", "TV_PropertyByte"},
                       {3, "TextMacro", "TV_PropertyString"},
                       {4, "TickAlign", "TV_PropertyByte"})

VARDOK_IMPLEMENT_CLASS(TVClass_WellText, TV_Vardok, 270,
                       {1, "WellTextOptions", "TVClass_WellTextOptions"},
                       {2, "Schriftart", "TVClass_Font"},
                       {3, "TextBorehole", "TVClass_WellTableText"},
                       {4, "TextBackfill", "TVClass_WellTableText"},
                       {5, "TextWellDesign", "TVClass_WellTableText"},
                       {6, "TextSpecial", "TVClass_WellTableText"},
                       {7, "TextFilter", "TVClass_WellTableText"},
                       {8, "TextTicks", "TVClass_Line"})

VARDOK_IMPLEMENT_CLASS(TVClass_Piezometer, TV_Vardok, 271,
                       {1, "DrawPiezometer", "TV_PropertyBoolean"},
                       {2, "PiezometerOffset", "TV_PropertyInt16"})

VARDOK_IMPLEMENT_CLASS(TVClass_Piezometers, TV_Vardok, 272,
                       {1, "AutoOffsets", "TV_PropertyBoolean"},
                       {2, "Piezometer1", "TVClass_Piezometer"},
                       {3, "Piezometer2", "TVClass_Piezometer"},
                       {4, "Piezometer3", "TVClass_Piezometer"},
                       {5, "Piezometer4", "TVClass_Piezometer"},
                       {6, "Piezometer5", "TVClass_Piezometer"},
                       {7, "Piezometer6", "TVClass_Piezometer"},
                       {8, "Piezometer7", "TVClass_Piezometer"},
                       {9, "Piezometer8", "TVClass_Piezometer"},
                       {10, "Piezometer9", "TVClass_Piezometer"})

namespace {
// The table texts by identity 3 to 7: their names.
constexpr quint16 kTableTextNames[] = {1132, 1133, 1134, 1135, 1136};
// The class id of graphic elements: a table text lists the fields of the element it
// belongs to.
constexpr qint32 kGraphicElementClassId = 110;

// ADefault is written only when InitProperty returns true, so a value the object already holds is
// not overwritten. A false default writes nothing and leaves the property as InitProperty made it.
void InitBooleanDefault(TV_Vardok& AOwner, qint32 AIdent, bool ADefault) {
  if (AOwner.InitProperty<TV_PropertyByte>(AIdent) && ADefault) AOwner.SetPVBoolean(AIdent, true);
}
}  // namespace

void TVClass_WellTableText::InitProperties() {
  inherited::InitProperties();
  InitBooleanDefault(*this, 1, true);
  InitProperty<TV_PropertyByte>(2);
  InitProperty<TV_PropertyString>(3);
  InitProperty<TV_PropertyByte>(4);
}

// Identity 3 gives type 4 and identity 7 gives type 8. Renumbering the properties of
// TVClass_WellText would shift these types as well as the names.
quint8 TVClass_WellTableText::TabType() const {
  const quint8 ident = Ident();
  return ident >= 3 && ident <= 7 ? quint8(ident + 1) : 0;
}

// The range check also guards the array index: identity 5 reads entry 2, message 1134. Any
// identity outside 3 to 7 gets message 1136, the same name as identity 7.
QString TVClass_WellTableText::GetUserClassName() const {
  const quint8 ident = Ident();
  return GetMsgText(ident >= 3 && ident <= 7 ? kTableTextNames[ident - 3] : 1136);
}

void* TVClass_WellTableText::GetFrameInfoHandler() { return GetParentClass(kGraphicElementClassId); }

void TVClass_WellText::InitProperties() {
  inherited::InitProperties();
  InitVardokClass<TVClass_WellTextOptions>(1);
  InitVardokClass<TVClass_Font>(2);
  // The second argument runs from 1 to 5 for the table texts, and the tick line below continues
  // with 6.
  for (quint8 ident = 3; ident <= 7; ++ident) InitVardokClass<TVClass_WellTableText>(ident, ident - 2);
  InitVardokClass<TVClass_Line>(8, 6);
}

// Runs after the inherited step because it needs both the font and the texts. Property 3 of each
// text is its macro; without a font there is nothing to check against and the macros stay as they
// are.
void TVClass_WellText::AfterInitProperties() {
  inherited::AfterInitProperties();
  const TVClass_Font* font = Schriftart();
  if (!font) return;
  for (TVClass_WellTableText* text : {TextBorehole(), TextBackfill(), TextWellDesign(), TextSpecial(), TextFilter()})
    if (text) font->CheckCyrillicProperty(text, 3);
}

TVClass_WellTextOptions* TVClass_WellText::WellTextOptions() const { return GetObjectAs<TVClass_WellTextOptions>(1); }
TVClass_Font* TVClass_WellText::Schriftart() const { return GetObjectAs<TVClass_Font>(2); }
TVClass_Line* TVClass_WellText::TextTicks() const { return GetObjectAs<TVClass_Line>(8); }

// Missing options count as data texts switched off, and a missing table text is passed over. One
// text with DrawText set is enough, even if it is the last in the list.
bool TVClass_WellText::DataTextOn() const {
  const TVClass_WellTextOptions* options = WellTextOptions();
  if (!options || !options->DrawData()) return false;
  for (const TVClass_WellTableText* text : {TextBorehole(), TextBackfill(), TextWellDesign(), TextSpecial(), TextFilter()})
    if (text && text->DrawText()) return true;
  return false;
}

void TVClass_Piezometer::InitProperties() {
  inherited::InitProperties();
  InitBooleanDefault(*this, 1, true);
  InitProperty<TV_PropertyInt16>(2);
}

// The piezometers sit at properties 2 to 10, so one is taken off: identity 2 is shown as number 1
// and identity 10 as number 9.
QString TVClass_Piezometer::GetUserClassName() const {
  return GetMsgText(3248) + u' ' + QString::number(qint32(Ident()) - 1);
}

void TVClass_Piezometers::InitProperties() {
  inherited::InitProperties();
  InitBooleanDefault(*this, 1, true);
  for (quint8 ident = 2; ident <= 10; ++ident) InitVardokClass<TVClass_Piezometer>(ident, ident - 1);
}

// Index 1 maps to property 2 and index 8 to property 9. Everything else, such as 0, 9 or 12, ends
// at property 10.
TVClass_Piezometer* TVClass_Piezometers::Piezometer(qint32 Index) const {
  return GetObjectAs<TVClass_Piezometer>(Index >= 1 && Index <= 8 ? Index + 1 : 10);
}

// Indexes above 9 are answered before the lookup, since Piezometer would hand them the ninth
// object and its switch. Zero and negative indexes do take the ninth one's setting. A missing
// piezometer counts as not hidden.
bool TVClass_Piezometers::HidePiezometer(qint32 Index) const {
  if (Index > 9) return false;
  const TVClass_Piezometer* p = Piezometer(Index);
  return p && !p->DrawPiezometer();
}
