/*
 * Sets up the stored settings of a legend with their starting values and converts the name of its
 * source between stored and displayed form. TVClass_GraphicLegend holds the options, the item
 * structure and the frame outline as children; the layout of the legend items reads symbol size,
 * gaps and borders from them. A starting value is written only when InitProperty answers true.
 */
#include "graphics/elements/legend_settings.h"

#include "graphics/elements/text_params.h"
#include "drawing/font.h"
#include "drawing/sign_outline.h"

// These slot numbers have to agree with InitProperties below and with the accessors in the header.
VARDOK_IMPLEMENT_CLASS(TVClass_LegendItemStructure, TV_Vardok, 470,
                       {1, "TextAlign", "TV_PropertyByte"},
                       {2, "SymbolWidth", "TV_PropertyInt32"},
                       {3, "SymbolHeight", "TV_PropertyInt32"},
                       {4, "Font", "TVClass_Font"},
                       {5, "TextFrame", "TVClass_TextFrame"})
VARDOK_IMPLEMENT_CLASS(TVClass_LegendOptions, TV_Vardok, 471,
                       {1, "SourceElementName", "TV_PropertyString"},
                       {2, "ElementSpaceX", "TV_PropertyInt32"},
                       {3, "ElementSpaceY", "TV_PropertyInt32"},
                       {4, "Align", "TV_PropertyByte"},
                       {5, "BorderSpaceX", "TV_PropertyInt32"},
                       {6, "BorderSpaceY", "TV_PropertyInt32"},
                       {7, "UseFixedWidth", "TV_PropertyBoolean"},
                       {8, "FixedWidth", "TV_PropertyWord16"})
VARDOK_IMPLEMENT_CLASS(TVClass_GraphicLegend, TV_Vardok, 472,
                       {1, "LegendOptions", "TVClass_LegendOptions"},
                       {2, "LegendItemStructure", "TVClass_LegendItemStructure"},
                       {3, "SignOutline", "TVClass_SignOutLine"},
                       {4, "LegendStartOffsetX", "TV_PropertyInt16"},
                       {5, "LegendEndOffsetX", "TV_PropertyInt16"})

void TVClass_LegendItemStructure::InitProperties() {
  inherited::InitProperties();
  if (InitProperty<TV_PropertyByte>(1)) SetTextAlign(1);
  // In units of 0.1 mm the symbol box starts as 10 mm by 5 mm.
  if (InitProperty<TV_PropertyInt32>(2)) SetSymbolWidth(100);
  if (InitProperty<TV_PropertyInt32>(3)) SetSymbolHeight(50);
  InitVardokClass<TVClass_Font>(4, 1);
  InitVardokClass<TVClass_TextFrame>(5, 2);
}

// Defined here because the header only forward-declares the two classes.
TVClass_Font* TVClass_LegendItemStructure::Font() const { return GetObjectAs<TVClass_Font>(4); }
TVClass_TextFrame* TVClass_LegendItemStructure::TextFrame() const { return GetObjectAs<TVClass_TextFrame>(5); }

void TVClass_LegendOptions::InitProperties() {
  inherited::InitProperties();
  InitProperty<TV_PropertyString>(1);
  // With these gaps and borders and the default symbol box, a single item whose text is 300 by 40
  // takes 100 + 300 + 2 * 50 + 2 * 30 = 560 by 90.
  if (InitProperty<TV_PropertyInt32>(2)) SetElementSpaceX(50);
  if (InitProperty<TV_PropertyInt32>(3)) SetElementSpaceY(50);
  if (InitProperty<TV_PropertyByte>(4)) SetAlign(1);
  if (InitProperty<TV_PropertyInt32>(5)) SetBorderSpaceX(30);
  if (InitProperty<TV_PropertyInt32>(6)) SetBorderSpaceY(20);
  InitProperty<TV_PropertyByte>(7);
  // Set independently of UseFixedWidth, so a width of 50 mm is ready when the flag is turned on.
  if (InitProperty<TV_PropertyWord16>(8)) SetFixedWidth(500);
}

QString TVClass_LegendOptions::DisplaySourceElementName() const {
  const QString name = SourceElementName();
  return name.compare(QLatin1String(ObjectFrameLegendName), Qt::CaseInsensitive) == 0 ? GetMsgText(1032) : name;
}

void TVClass_LegendOptions::SetDisplaySourceElementName(const QString& V) {
  // The marker is stored instead of the message text, so the setting does not depend on the
  // interface language. Any text equal to that message is taken for the object frame.
  SetSourceElementName(V.compare(GetMsgText(1032), Qt::CaseInsensitive) == 0 ? QString::fromLatin1(ObjectFrameLegendName)
                                                                             : V);
}

void TVClass_GraphicLegend::InitProperties() {
  inherited::InitProperties();
  InitVardokClass<TVClass_LegendOptions>(1, 1);
  InitVardokClass<TVClass_LegendItemStructure>(2, 2);
  InitVardokClass<TVClass_SignOutLine>(3, 3);
  // Negative values lie before the first section object: the element starts 20 mm before it and
  // ends 20 mm after the last.
  if (InitProperty<TV_PropertyInt16>(4)) SetLegendStartOffsetX(-200);
  if (InitProperty<TV_PropertyInt16>(5)) SetLegendEndOffsetX(200);
}

TVClass_SignOutLine* TVClass_GraphicLegend::SignOutline() const { return GetObjectAs<TVClass_SignOutLine>(3); }
