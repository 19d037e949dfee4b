/*
 * Sets up the settings objects of a drawn data-sequence series, their defaults, captions, icons
 * and help topics. The series graphic is the root: its InitProperties creates the children for
 * curve, table, symbols, peak values, link and angle, and each child creates its own parts in
 * turn. The draw type lives in the graphic alone, so curve, table and link search upwards for that
 * graphic whenever they are asked for a caption or icon, and use the plain variant when there is
 * none above them. Two free functions carry the clipboard rules for objects that own a font.
 */
#include "graphics/logs/elements/data_seq_graphic.h"

#include "graphics/logs/elements/data_seq_series.h"
#include "framework/persistent/vardok_files.h"

// The numbers in these tables are the slots that InitProperties creates and the accessors read.
// Decimals, for example, is 10 here, in InitProperty and in GetPVByte, so a slot must be
// renumbered in all of these places together. Boolean entries are created as byte properties and
// read through GetPVBoolean.
VARDOK_IMPLEMENT_CLASS(TVClass_DataSeqCurveLegend, TV_Vardok, 406,
                       {1, "UseLegend", "TV_PropertyBoolean"},
                       {2, "ChartName", "TV_PropertyString"},
                       {3, "ChartSerie", "TV_PropertyWord16"},
                       {4, "ColorLegendType", "TV_PropertyByte"},
                       {5, "DataSequenceParam", "TV_PropertyString"})
VARDOK_IMPLEMENT_CLASS(TVClass_DataSeqCurve, TV_Vardok, 141,
                       {1, "CloseToAxis", "TV_PropertyBoolean"},
                       {2, "SignOutLine", "TVClass_SignOutLine"},
                       {3, "CutCurve", "TV_PropertyBoolean"},
                       {4, "CutCurveDistance", "TV_PropertyReal"},
                       {5, "CurveLegend", "TVClass_DataSeqCurveLegend"})
VARDOK_IMPLEMENT_CLASS(TVClass_DataSeqTable, TV_Vardok, 128,
                       {1, "DrawValues", "TV_PropertyBoolean"},
                       {2, "UseNullValues", "TV_PropertyBoolean"},
                       {3, "InterpretValues", "TV_PropertyBoolean"},
                       {4, "Schriftart", "TVClass_Font"},
                       {5, "Zwischenlinie", "TVClass_Line"},
                       {6, "TextOffsetX", "TV_PropertyInt16"},
                       {7, "TextOffsetY", "TV_PropertyInt16"},
                       {8, "VerticalTextAlign", "TV_PropertyByte"},
                       {9, "UseDecimals", "TV_PropertyBoolean"},
                       {10, "Decimals", "TV_PropertyByte"},
                       {11, "OptionalMacro", "TV_PropertyString"})
VARDOK_IMPLEMENT_CLASS(TVClass_DataSeqPeakValues, TV_Vardok, 130,
                       {1, "DrawValues", "TV_PropertyBoolean"},
                       {2, "Schriftart", "TVClass_Font"},
                       {3, "Anstrich", "TVClass_Line"})
VARDOK_IMPLEMENT_CLASS(TVClass_DataSeqLink, TV_Vardok, 129,
                       {1, "UseLink", "TV_PropertyBoolean"},
                       {2, "DrawValues", "TV_PropertyBoolean"},
                       {3, "ParamDef", "TVClass_DataSeqParam"},
                       {4, "Line", "TVClass_Line"},
                       {5, "Schriftart", "TVClass_Font"},
                       {6, "AnzahlKomma", "TV_PropertyByte"})
// The curve is published under the name its declaration has always carried.
VARDOK_IMPLEMENT_CLASS(TVClass_DataSeqGraphic, TV_Vardok, 127,
                       {1, "DrawType", "TV_PropertyByte"},
                       {2, "SeriesExtOptions", "TVClass_DataSeqCurve"},
                       {3, "Tabelle", "TVClass_DataSeqTable"},
                       {4, "Symbol", "TVClass_DataSeqSymbol"},
                       {5, "Ausreisser", "TVClass_DataSeqPeakValues"},
                       {6, "Link", "TVClass_DataSeqLink"},
                       {7, "AngleParam", "TVClass_AngleParam"})

namespace {

// The cast is unchecked and relies on GetParentClass honouring the class it is asked for. The
// result is null for an object that stands outside a series graphic, so callers test it first.
const TVClass_DataSeqGraphic* GraphicAbove(const TV_Vardok* AObject) {
  return static_cast<const TVClass_DataSeqGraphic*>(AObject->GetParentClass(TVClass_DataSeqGraphic::StaticClass()));
}

bool InSymbols(const TV_Vardok* AObject) {
  const TVClass_DataSeqGraphic* g = GraphicAbove(AObject);
  return g && g->IsSymbolPresentation();
}

}  // namespace

// Only the font class itself is offered, compared by equality; for other classes ClipboardInfo
// stays as the caller filled it.
void DataSeqFontClipboardInfo(TV_VardokClass ClipboardClass, TTV_ClipboardInfo& ClipboardInfo) {
  if (ClipboardClass != TVClass_Font::StaticClass()) return;
  ClipboardInfo.ClipboardInfo.Include(tclpo_PasteClass);
  ClipboardInfo.ItemClassName = GetMsgText(1022);
}

void DataSeqFontPaste(TV_Vardok* ASelf, TVClass_Font* AOwnFont, const TV_Vardok* ClipClass,
                      TClipInsertOption InsertOption, bool AResetSimple) {
  if (InsertOption != tclpo_PasteClass || !ClipClass) return;
  if (ClipClass->InheritsFrom(TVClass_Font::StaticClass())) {
    // A font with no own font to receive it is dropped here. Falling through would assign the font
    // to ASelf, which is an object of another class.
    if (!AOwnFont) return;
    AOwnFont->AssignClass(ClipClass);
    if (AResetSimple) AOwnFont->ResetSimpleFontParams();
    return;
  }
  // Reached by non-font sources only, such as copied peak values pasted onto peak values. The
  // source's class is not compared with that of ASelf here.
  ASelf->AssignClass(ClipClass);
}

// ---- Curve ------------------------------------------------------------------------------------------

void TVClass_DataSeqCurveLegend::InitProperties() {
  inherited::InitProperties();
  InitProperty<TV_PropertyByte>(1);
  InitProperty<TV_PropertyString>(2);
  // The default is written only when InitProperty returns true; the other InitProperties methods
  // set their defaults in the same way.
  if (InitProperty<TV_PropertyWord16>(3)) SetChartSerie(1);
  InitProperty<TV_PropertyByte>(4);
  InitProperty<TV_PropertyString>(5);
}

void TVClass_DataSeqCurve::InitProperties() {
  inherited::InitProperties();
  if (InitProperty<TV_PropertyByte>(1)) SetCloseToAxis(true);
  // The default sign is reached through the outline in slot 2, so this block has to come after its
  // creation. It relies on the new outline bringing its own sign, sign definitions and colours.
  if (InitVardokClass<TVClass_SignOutLine>(2, 2)) {
    TVClass_GraphicSign* sign = SignOutLine()->GetSign();
    sign->GetSignDefs()->SetSignType(FTVL_Brush);
    sign->GetSignDefs()->MainSign(1)->SetIndex(17);
    sign->GetColors()->SetUserDefined(true);
    sign->GetColors()->SetSignColor(0x00FFFF);
  }
  InitProperty<TV_PropertyByte>(3);
  if (InitProperty<TV_PropertyReal>(4)) SetCutCurveDistance(1);
  InitVardokClass<TVClass_DataSeqCurveLegend>(5, 5);
}

void TVClass_DataSeqCurve::InitHelp() {
  inherited::InitHelp();
  SetHelpClassID(1476);
  // Help topics are set on the nested objects one by one, and each level is tested before the next
  // is entered, so a missing part only loses its own topics.
  if (TVClass_SignOutLine* s = SignOutLine()) {
    if (TVClass_GraphicSign* sign = s->GetSign()) {
      sign->SetHelpClassID(1460);
      if (sign->GetSignDefs()) sign->GetSignDefs()->SetHelpClassID(1462);
      if (sign->GetColors()) sign->GetColors()->SetHelpClassID(1464);
    }
    if (s->GetOutLine()) s->GetOutLine()->SetHelpClassID(1466);
  }
}

QString TVClass_DataSeqCurve::GetUserClassName() const {
  const TVClass_DataSeqGraphic* g = GraphicAbove(this);
  // Only the bar type gives 1290; curves, symbols and a curve without a graphic above it all give
  // 1289. GetImageIndex makes the same choice, so caption and icon must be changed together.
  return GetMsgText(g && g->DrawType() == dsqdt_bar ? 1290 : 1289);
}

qint32 TVClass_DataSeqCurve::GetImageIndex() const {
  const TVClass_DataSeqGraphic* g = GraphicAbove(this);
  return g && g->DrawType() == dsqdt_bar ? 315 : 65;
}

// ---- Table, peak values, link ----------------------------------------------------------------------------

void TVClass_DataSeqTable::InitProperties() {
  inherited::InitProperties();
  InitProperty<TV_PropertyByte>(1);
  InitProperty<TV_PropertyByte>(2);
  InitProperty<TV_PropertyByte>(3);
  InitVardokClass<TVClass_Font>(4, 4);
  InitVardokClass<TVClass_Line>(5, 5);
  InitProperty<TV_PropertyInt16>(6);
  InitProperty<TV_PropertyInt16>(7);
  InitProperty<TV_PropertyByte>(8);
  InitProperty<TV_PropertyByte>(9);
  // The number of decimals starts at 2 independently of UseDecimals, which is a separate switch in
  // slot 9.
  if (InitProperty<TV_PropertyByte>(10)) SetDecimals(2);
  InitProperty<TV_PropertyString>(11);
}

bool TVClass_DataSeqTable::InSymbolPresentation() const { return InSymbols(this); }

QString TVClass_DataSeqTable::GetUserClassName() const { return GetMsgText(InSymbols(this) ? 1292 : 1173); }

qint32 TVClass_DataSeqTable::GetImageIndex() const { return InSymbols(this) ? 21 : 64; }

bool TVClass_DataSeqTable::OptionalMacroAllowed() const {
  // The search goes up to the series, not just to the graphic, because the parameter definition
  // hangs there. Without a series or a definition the answer is false.
  const auto* serie = static_cast<const TVClass_DataSeqSerie*>(GetParentClass(TVClass_DataSeqSerie::StaticClass()));
  const TVClass_DataSeqParam* p = serie ? serie->ParamDef() : nullptr;
  return p && (p->ParamFromMeasurement() || p->ParamFromQuery());
}

void TVClass_DataSeqPeakValues::InitProperties() {
  inherited::InitProperties();
  InitProperty<TV_PropertyByte>(1);
  InitVardokClass<TVClass_Font>(2, 2);
  InitVardokClass<TVClass_Line>(3, 3);
}

void TVClass_DataSeqPeakValues::GetClipboardInfo(TV_VardokClass ClipboardClass, TTV_ClipboardInfo& ClipboardInfo) {
  // The inherited entries come first, so the font option is added to them.
  inherited::GetClipboardInfo(ClipboardClass, ClipboardInfo);
  DataSeqFontClipboardInfo(ClipboardClass, ClipboardInfo);
}

void TVClass_DataSeqPeakValues::ExecutePasteFromClipboard(const TV_Vardok* ClipClass, TClipInsertOption InsertOption) {
  // Passing true resets the angle and alignment of a pasted font, so the peak values take over its
  // other attributes only.
  DataSeqFontPaste(this, Schriftart(), ClipClass, InsertOption, true);
}

void TVClass_DataSeqLink::InitProperties() {
  inherited::InitProperties();
  InitProperty<TV_PropertyByte>(1);
  // Value drawing starts switched on, but ShowDifferenzValues stays false until the link is also
  // in use and names a parameter.
  if (InitProperty<TV_PropertyByte>(2)) SetDrawValues(true);
  InitVardokClass<TVClass_DataSeqParam>(3, 3);
  InitVardokClass<TVClass_Line>(4, 4);
  InitVardokClass<TVClass_Font>(5, 5);
  InitProperty<TV_PropertyByte>(6);
}

void TVClass_DataSeqLink::InitHelp() {
  inherited::InitHelp();
  SetHelpClassID(1605);
  if (TV_Vardok* p = ParamDef()) p->SetHelpClassID(4130);
  if (Line()) Line()->SetHelpClassID(4132);
  if (Schriftart()) Schriftart()->SetHelpClassID(4134);
}

TVClass_DataSeqParam* TVClass_DataSeqLink::ParamDef() const { return GetObjectAs<TVClass_DataSeqParam>(3); }

QString TVClass_DataSeqLink::GetUserClassName() const { return GetMsgText(InSymbols(this) ? 2604 : 4576); }

qint32 TVClass_DataSeqLink::GetImageIndex() const { return InSymbols(this) ? 67 : 384; }

bool TVClass_DataSeqLink::HasUseFullLink() const {
  const TVClass_DataSeqParam* p = ParamDef();
  // Trimming makes a name of blanks count as no name, so a link that is switched on with the name
  // "  " is still not a full link.
  return UseLink() && p && !p->ParamName().trimmed().isEmpty();
}

// ---- The series graphic ---------------------------------------------------------------------------------------

void TVClass_DataSeqGraphic::InitProperties() {
  inherited::InitProperties();
  // A new graphic starts with bars, which also decides the first caption and icon of its curve
  // child.
  if (InitProperty<TV_PropertyByte>(1)) SetDrawType(dsqdt_bar);
  InitVardokClass<TVClass_DataSeqCurve>(2, 2);
  InitVardokClass<TVClass_DataSeqTable>(3, 3);
  InitVardokClass<TVClass_DataSeqSymbol>(4, 4);
  InitVardokClass<TVClass_DataSeqPeakValues>(5, 5);
  InitVardokClass<TVClass_DataSeqLink>(6, 6);
  if (InitVardokClass<TVClass_AngleParam>(7, 7)) {
    AngleParam()->SetZeroPosition(0);
    AngleParam()->SetDirection(rot_positiv);
  }
}

bool TVClass_DataSeqGraphic::DrawMiniTable() const {
  const TVClass_DataSeqTable* t = Tabelle();
  // Switching on the table's DrawValues is not enough: with symbols as the draw type the result is
  // still false.
  return (DrawType() == dsqdt_Curve || DrawType() == dsqdt_bar) && t && t->DrawValues();
}

// This is not the opposite of IsSymbolPresentation: a draw type that is neither curve, bars nor
// symbols makes both false.
bool TVClass_DataSeqGraphic::LinkAsBand() const { return DrawType() == dsqdt_Curve || DrawType() == dsqdt_bar; }
