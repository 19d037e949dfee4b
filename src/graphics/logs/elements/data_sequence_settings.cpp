/*
 * Registers the settings classes with their numbered children, fills in their defaults and carries
 * out the few operations that span several of them. Each InitProperties creates its own properties
 * and child objects and writes a default only when the init call returns true. AfterInitProperties
 * then applies what has to hold whatever was stored: default tick lengths, label alignments and
 * the master scale. Work across nodes either starts at TVClass_DataSeq, which reaches the series
 * through Serien, or climbs up to it, as SeparateAxisOnSeries does. Those walks test for missing
 * children before following them.
 */
#include "graphics/logs/elements/data_sequence_settings.h"

#include "drawing/graphic_symbol.h"
#include "drawing/sign_libraries.h"
#include "drawing/symbol_libraries.h"
#include "framework/persistent/vardok_files.h"

// The ident of a child must be the same in three places: this table, the InitProperties call below
// and the accessor in the header. MainTick, for example, is 2 here, is created with
// InitVardokClass(2, 2) and is read by GetObjectAs(2). Changing one of them alone makes the
// accessor look in the wrong slot.
VARDOK_IMPLEMENT_CLASS(TVClass_Axis, TV_Vardok, 118,
                       {1, "AxisLine", "TVClass_Line"},
                       {2, "MainTick", "TVClass_TickLine"},
                       {3, "HelpTick", "TVClass_TickLine"})
VARDOK_IMPLEMENT_CLASS(TVClass_AxisGraphic, TV_Vardok, 119,
                       {1, "TopLeft", "TVClass_Axis"},
                       {2, "BottomRight", "TVClass_Axis"})
VARDOK_IMPLEMENT_CLASS(TVClass_ValueAxisText, TV_Vardok, 124,
                       {1, "DrawText", "TV_PropertyBoolean"},
                       {2, "AnzKomma", "TV_PropertyByte"},
                       {3, "Schriftart", "TVClass_Font"},
                       {4, "CutDec", "TV_PropertyBoolean"},
                       {5, "UseExponent", "TV_PropertyBoolean"})
VARDOK_IMPLEMENT_CLASS(TVClass_ValueAxis, TV_Vardok, 125,
                       {1, "UseMasterSkala", "TV_PropertyBoolean"},
                       {2, "Skala", "TVClass_ValueAxisParams"},
                       {3, "Beschriftung", "TVClass_ValueAxisText"},
                       {4, "Darstellung", "TVClass_AxisGraphic"},
                       {5, "AllowQuickConfig", "TV_PropertyBoolean"})
VARDOK_IMPLEMENT_CLASS(TVClass_DepthAxisParams, TV_Vardok, 120,
                       {1, "Step", "TV_PropertyReal"},
                       {2, "AnzahlTeil", "TV_PropertyByte"},
                       {3, "UseAnzahlHaupt", "TV_PropertyBoolean"},
                       {4, "AnzahlHaupt", "TV_PropertyByte"})
VARDOK_IMPLEMENT_CLASS(TVClass_DepthAxisText, TV_Vardok, 121,
                       {1, "DrawText", "TV_PropertyBoolean"},
                       {2, "AbsTiefe", "TV_PropertyBoolean"},
                       {3, "AnzKomma", "TV_PropertyByte"},
                       {4, "Schriftart", "TVClass_Font"},
                       {5, "UseObjectAngle", "TV_PropertyBoolean"})
VARDOK_IMPLEMENT_CLASS(TVClass_DepthAxis, TV_Vardok, 122,
                       {1, "Skala", "TVClass_DepthAxisParams"},
                       {2, "Beschriftung", "TVClass_DepthAxisText"},
                       {3, "Darstellung", "TVClass_AxisGraphic"})
VARDOK_IMPLEMENT_CLASS(TVClass_DataSeqSeriesOptions, TV_Vardok, 140,
                       {1, "ArangeHorizontal", "TV_PropertyBoolean"},
                       {2, "DrawEmptySeries", "TV_PropertyBoolean"},
                       {3, "DrawStapel", "TV_PropertyBoolean"},
                       {4, "Stapel100", "TV_PropertyBoolean"},
                       {5, "AutoHorizontalWide", "TV_PropertyBoolean"},
                       {6, "UserHorizontalWide", "TV_PropertyInt16"},
                       {7, "AutoHorizontalDistance", "TV_PropertyBoolean"},
                       {8, "UserHorizontalDistance", "TV_PropertyInt16"},
                       {9, "ParameterAxisEachSerie", "TV_PropertyBoolean"})
VARDOK_IMPLEMENT_CLASS(TVClass_DataSeqSeriesExtOptions, TV_Vardok, 252,
                       {1, "CutCurve", "TV_PropertyBoolean"},
                       {2, "CutCurveDistance", "TV_PropertyReal"},
                       {3, "OriginalDrawOrder", "TV_PropertyBoolean"})
VARDOK_IMPLEMENT_CLASS(TVClass_DataSeqDrawSeries, TV_Vardok, 232,
                       {1, "Series", "TVClass_DataSeqSeries"},
                       {2, "SeriesOptions", "TVClass_DataSeqSeriesOptions"},
                       {3, "SeriesExtOptions", "TVClass_DataSeqSeriesExtOptions"})
VARDOK_IMPLEMENT_CLASS(TVClass_DataSeqGridLines, TV_Vardok, 142,
                       {1, "MainLine", "TVClass_Line"},
                       {2, "HelpLine", "TVClass_Line"})
VARDOK_IMPLEMENT_CLASS(TVClass_DataSeqGrid, TV_Vardok, 133,
                       {1, "BisEndtiefe", "TV_PropertyBoolean"},
                       {2, "Vordergrund", "TV_PropertyBoolean"},
                       {3, "GridHor", "TVClass_DataSeqGridLines"},
                       {4, "GridVer", "TVClass_DataSeqGridLines"},
                       {5, "Begrenzungslinie", "TVClass_Line"},
                       {6, "DrawWithOutData", "TV_PropertyBoolean"})
VARDOK_IMPLEMENT_CLASS(TVClass_DataSeqCaption, TV_Vardok, 229,
                       {1, "DrawCaption", "TV_PropertyBoolean"},
                       {2, "Schriftart", "TVClass_Font"},
                       {3, "XOffset", "TV_PropertyInt16"},
                       {4, "YOffset", "TV_PropertyInt16"})
VARDOK_IMPLEMENT_CLASS(TVClass_DataSeqLayout, TV_Vardok, 230,
                       {1, "Gitter", "TVClass_DataSeqGrid"},
                       {2, "BackFill", "TVClass_SignOutLine"},
                       {3, "SeqCaption", "TVClass_DataSeqCaption"})
VARDOK_IMPLEMENT_CLASS(TVClass_DataSeq, TV_Vardok, 134,
                       {2, "DrawSeries", "TVClass_DataSeqDrawSeries"},
                       {3, "ParameterAchse", "TVClass_ValueAxis"},
                       {4, "TiefenAchse", "TVClass_DepthAxis"},
                       {5, "Layout", "TVClass_DataSeqLayout"})

namespace {

// Text alignments of the labels: bottom centred on the value axis, bottom right on
// the depth axis.
constexpr quint16 kValueLabelAlign = 14;
constexpr quint16 kDepthLabelAlign = 10;

// Creates one slot per pair, in list order, and writes the value only if the creation call returns
// true and the wanted value is true. A pair such as {2, false} therefore writes nothing and relies
// on a new property reading as false, but it must still be listed, as that is what creates the
// slot.
void SetBooleans(TV_Vardok& AObject, std::initializer_list<std::pair<qint32, bool>> AItems) {
  for (const auto& [ident, value] : AItems)
    if (AObject.InitProperty<TV_PropertyByte>(ident) && value) AObject.SetPVBoolean(ident, true);
}

// Does nothing for an empty name or while SignRegistry is null, so callers can pass a stored
// library name without testing it first.
void LoadSignLibrary(const QString& AName) {
  if (!AName.isEmpty() && SignRegistry) SignRegistry->LoadSignLib(AName, true);
}

// The symbol counterpart of LoadSignLibrary, with the same two conditions applied to
// SymbolRegistry.
void LoadSymbolLibrary(const QString& AName) {
  if (!AName.isEmpty() && SymbolRegistry) SymbolRegistry->LoadSymbolLib(AName, true);
}

// A non-empty AValue becomes the fill's library; the fill's library is loaded.
void TakeSignLibrary(TVClass_SignOutLine* AFill, const QString& AValue) {
  // A null fill, sign or definition carries through to defs, and the function then leaves without
  // loading anything, even for a non-empty AValue.
  TVClass_GraphicSign* sign = AFill ? AFill->GetSign() : nullptr;
  TVClass_MergedSign* defs = sign ? sign->GetSignDefs() : nullptr;
  if (!defs) return;
  // The name is replaced before it is read back for loading, so the new library is the one loaded.
  // With an empty AValue the stored name stays and is loaded instead.
  if (!AValue.isEmpty()) defs->SetSignTab(AValue);
  LoadSignLibrary(defs->SignTab());
}

}  // namespace

// ---- Axis appearance ---------------------------------------------------------------------------------

void TVClass_Axis::InitProperties() {
  inherited::InitProperties();
  InitVardokClass<TVClass_Line>(1, 1);
  InitVardokClass<TVClass_TickLine>(2, 2);
  // The help tick starts with length 0, while the main tick keeps the length its own class gives
  // it. If the init call returns false, the help tick's length is left alone.
  if (InitVardokClass<TVClass_TickLine>(3, 3)) HelpTick()->SetTickLength(0);
}

// One class serves four positions, so the name depends on the enclosing axis and on the ident
// within its TVClass_AxisGraphic. BottomRight of a depth axis has ident 2 and gets message 3041;
// TopLeft of a value axis has ident 1 and gets 3038. An axis under neither parent gets 3058.
QString TVClass_Axis::GetUserClassName() const {
  if (HasAsParent(TVClass_ValueAxis::StaticClass())) return GetMsgText(Ident() == 1 ? 3038 : 3039);
  if (HasAsParent(TVClass_DepthAxis::StaticClass())) return GetMsgText(Ident() == 1 ? 3040 : 3041);
  return GetMsgText(3058);
}

void TVClass_AxisGraphic::InitProperties() {
  inherited::InitProperties();
  InitVardokClass<TVClass_Axis>(1, 1);
  // Both ticks of the second axis start at length 0. They are used without a null check, so the
  // new axis must have built its own children by the time InitVardokClass returns.
  if (InitVardokClass<TVClass_Axis>(2, 2)) {
    BottomRight()->MainTick()->SetTickLength(0);
    BottomRight()->HelpTick()->SetTickLength(0);
  }
}

// Writes the DefaultLength field, not the length that InitProperties sets through SetTickLength.
// Both axis classes call this from AfterInitProperties, so the field is assigned again whenever
// that runs. Missing axes and ticks are skipped.
void TVClass_AxisGraphic::SetDefaultTickLengths() {
  for (TVClass_Axis* a : {TopLeft(), BottomRight()}) {
    if (!a) continue;
    // The comparison with TopLeft tells the two passes apart: the first gives its main tick 10,
    // the second gives 0.
    if (a->MainTick()) a->MainTick()->DefaultLength = a == TopLeft() ? 10 : 0;
    if (a->HelpTick()) a->HelpTick()->DefaultLength = 0;
  }
}

// ---- Value axis ---------------------------------------------------------------------------------------------

void TVClass_ValueAxisText::InitProperties() {
  inherited::InitProperties();
  // The slots are created in ident order, 1 to 5, which splits the booleans over two calls. Of the
  // three flags only DrawText starts as true.
  SetBooleans(*this, {{1, true}});
  if (InitProperty<TV_PropertyByte>(2)) SetAnzKomma(1);
  InitVardokClass<TVClass_Font>(3, 3);
  SetBooleans(*this, {{4, false}, {5, false}});
}

// The arrangement decides which setting counts. With the default options, where ArangeHorizontal
// and ParameterAxisEachSerie are both false, the result is false. Without a TVClass_DataSeq above
// this object, or without series options, it is false as well.
bool TVClass_ValueAxisText::SeparateAxisOnSeries() const {
  const auto* root = static_cast<const TVClass_DataSeq*>(GetParentClass(TVClass_DataSeq::StaticClass()));
  const TVClass_DataSeqSeriesOptions* options =
      root && root->DrawSeries() ? root->DrawSeries()->SeriesOptions() : nullptr;
  if (!options) return false;
  // In the horizontal arrangement ParameterAxisEachSerie is ignored and only the scale matters:
  // with UseMasterSkala true the result is false even if ParameterAxisEachSerie is true. A missing
  // value axis also gives false.
  if (options->ArangeHorizontal()) {
    const TVClass_ValueAxis* axis = root->ParameterAchse();
    return axis && !axis->UseMasterSkala();
  }
  return options->ParameterAxisEachSerie();
}

void TVClass_ValueAxis::InitProperties() {
  inherited::InitProperties();
  // UseMasterSkala starts as true, so in a new tree ParamAxisChange passes this axis's scale on to
  // the series until the option is switched off.
  SetBooleans(*this, {{1, true}});
  InitVardokClass<TVClass_ValueAxisParams>(2, 2);
  InitVardokClass<TVClass_ValueAxisText>(3, 3);
  InitVardokClass<TVClass_AxisGraphic>(4, 4);
  SetBooleans(*this, {{5, true}});
}

// The ticks are reached through Darstellung, which InitProperties creates, so the default lengths
// can only be set after it. TVClass_DepthAxis does the same for its own pair of axes.
void TVClass_ValueAxis::AfterInitProperties() {
  inherited::AfterInitProperties();
  if (TVClass_AxisGraphic* g = Darstellung()) g->SetDefaultTickLengths();
}

// ---- Depth axis -----------------------------------------------------------------------------------------------

void TVClass_DepthAxisParams::InitProperties() {
  inherited::InitProperties();
  // A new depth axis gets step 1, AnzahlTeil 1 and AnzahlHaupt 2, with UseAnzahlHaupt off. Each
  // number is written only if its own property's init call returns true, so one newly added
  // property gets its default without touching the others.
  if (InitProperty<TV_PropertyReal>(1)) SetStep(1);
  if (InitProperty<TV_PropertyByte>(2)) SetAnzahlTeil(1);
  SetBooleans(*this, {{3, false}});
  if (InitProperty<TV_PropertyByte>(4)) SetAnzahlHaupt(2);
}

void TVClass_DepthAxisText::InitProperties() {
  inherited::InitProperties();
  SetBooleans(*this, {{1, true}, {2, false}});
  if (InitProperty<TV_PropertyByte>(3)) SetAnzKomma(1);
  InitVardokClass<TVClass_Font>(4, 4);
  SetBooleans(*this, {{5, false}});
}

// The inherited class adds its entries first, then the shared font helper gets the same
// ClipboardInfo. ExecutePasteFromClipboard below is the matching half and uses the same helper
// family.
void TVClass_DepthAxisText::GetClipboardInfo(TV_VardokClass ClipboardClass, TTV_ClipboardInfo& ClipboardInfo) {
  inherited::GetClipboardInfo(ClipboardClass, ClipboardInfo);
  DataSeqFontClipboardInfo(ClipboardClass, ClipboardInfo);
}

// Hands the paste to the shared helper with this object's own font. The last argument is true here
// and false in TVClass_DataSeqCaption, so the two pastes are not interchangeable.
void TVClass_DepthAxisText::ExecutePasteFromClipboard(const TV_Vardok* ClipClass, TClipInsertOption InsertOption) {
  DataSeqFontPaste(this, Schriftart(), ClipClass, InsertOption, true);
}

void TVClass_DepthAxis::InitProperties() {
  inherited::InitProperties();
  InitVardokClass<TVClass_DepthAxisParams>(1, 1);
  InitVardokClass<TVClass_DepthAxisText>(2, 2);
  InitVardokClass<TVClass_AxisGraphic>(3, 3);
}

void TVClass_DepthAxis::AfterInitProperties() {
  inherited::AfterInitProperties();
  if (TVClass_AxisGraphic* g = Darstellung()) g->SetDefaultTickLengths();
}

// ---- Series options ----------------------------------------------------------------------------------------------

void TVClass_DataSeqSeriesOptions::InitProperties() {
  inherited::InitProperties();
  // Both Auto flags start as true, and the User values next to them are still given starting
  // numbers, 400 for the width and 100 for the distance, so they hold something usable once a flag
  // is switched off.
  SetBooleans(*this, {{1, false}, {2, true}, {3, false}, {4, false}, {5, true}});
  if (InitProperty<TV_PropertyInt16>(6)) SetUserHorizontalWide(400);
  SetBooleans(*this, {{7, true}});
  if (InitProperty<TV_PropertyInt16>(8)) SetUserHorizontalDistance(100);
  SetBooleans(*this, {{9, false}});
}

void TVClass_DataSeqSeriesExtOptions::InitProperties() {
  inherited::InitProperties();
  SetBooleans(*this, {{1, false}});
  // The distance gets its default of 1 although CutCurve starts as false, so switching the option
  // on does not start from a distance of 0.
  if (InitProperty<TV_PropertyReal>(2)) SetCutCurveDistance(1);
  SetBooleans(*this, {{3, false}});
}

void TVClass_DataSeqDrawSeries::InitProperties() {
  inherited::InitProperties();
  InitVardokClass<TVClass_DataSeqSeries>(1, 1);
  InitVardokClass<TVClass_DataSeqSeriesOptions>(2, 2);
  InitVardokClass<TVClass_DataSeqSeriesExtOptions>(3, 3);
}

// ---- Layout -------------------------------------------------------------------------------------------------------

void TVClass_DataSeqGridLines::InitProperties() {
  inherited::InitProperties();
  InitVardokClass<TVClass_Line>(1, 1);
  InitVardokClass<TVClass_Line>(2, 2);
}

void TVClass_DataSeqGrid::InitProperties() {
  inherited::InitProperties();
  SetBooleans(*this, {{1, false}, {2, false}});
  InitVardokClass<TVClass_DataSeqGridLines>(3, 3);
  InitVardokClass<TVClass_DataSeqGridLines>(4, 4);
  InitVardokClass<TVClass_Line>(5, 5);
  SetBooleans(*this, {{6, false}});
}

// GridHor and GridVer share one class, so the class cannot choose between their help ids; the
// parent, which knows which child is which, assigns 1632 and 1633. Children that do not exist are
// skipped.
void TVClass_DataSeqGrid::InitHelp() {
  inherited::InitHelp();
  SetHelpClassID(1630);
  if (GridHor()) GridHor()->SetHelpClassID(1632);
  if (GridVer()) GridVer()->SetHelpClassID(1633);
  if (Begrenzungslinie()) Begrenzungslinie()->SetHelpClassID(1634);
}

void TVClass_DataSeqCaption::InitProperties() {
  inherited::InitProperties();
  SetBooleans(*this, {{1, true}});
  // Alignment 6 is only a starting value: it is set when the init call returns true and, unlike
  // the axis label alignments, is not forced again in AfterInitProperties.
  if (InitVardokClass<TVClass_Font>(2, 2)) Schriftart()->SetTextAlign(6);
  // The two offsets are created without a default being written.
  InitProperty<TV_PropertyInt16>(3);
  InitProperty<TV_PropertyInt16>(4);
}

void TVClass_DataSeqCaption::GetClipboardInfo(TV_VardokClass ClipboardClass, TTV_ClipboardInfo& ClipboardInfo) {
  inherited::GetClipboardInfo(ClipboardClass, ClipboardInfo);
  DataSeqFontClipboardInfo(ClipboardClass, ClipboardInfo);
}

void TVClass_DataSeqCaption::ExecutePasteFromClipboard(const TV_Vardok* ClipClass, TClipInsertOption InsertOption) {
  DataSeqFontPaste(this, Schriftart(), ClipClass, InsertOption, false);
}

void TVClass_DataSeqLayout::InitProperties() {
  inherited::InitProperties();
  InitVardokClass<TVClass_DataSeqGrid>(1, 1);
  InitVardokClass<TVClass_SignOutLine>(2, 2);
  InitVardokClass<TVClass_DataSeqCaption>(3, 3);
}

// Assigns ids down to the sign definitions, colours and outline of the back fill. Those classes
// are not specific to this layout, so their ids are set here from the outside, and each level is
// tested before the next is reached.
void TVClass_DataSeqLayout::InitHelp() {
  inherited::InitHelp();
  SetHelpClassID(1609);
  if (SeqCaption()) SeqCaption()->SetHelpClassID(1628);
  if (TVClass_SignOutLine* fill = BackFill()) {
    fill->SetHelpClassID(1626);
    if (TVClass_GraphicSign* sign = fill->GetSign()) {
      sign->SetHelpClassID(1618);
      if (sign->GetSignDefs()) sign->GetSignDefs()->SetHelpClassID(1620);
      if (sign->GetColors()) sign->GetColors()->SetHelpClassID(1622);
    }
    if (fill->GetOutLine()) fill->GetOutLine()->SetHelpClassID(1624);
  }
}

// ---- Root -----------------------------------------------------------------------------------------------------------

void TVClass_DataSeq::InitProperties() {
  inherited::InitProperties();
  // Child idents start at 2, as in the class table; ident 1 is not created here.
  InitVardokClass<TVClass_DataSeqDrawSeries>(2, 2);
  InitVardokClass<TVClass_ValueAxis>(3, 3);
  InitVardokClass<TVClass_DepthAxis>(4, 4);
  InitVardokClass<TVClass_DataSeqLayout>(5, 5);
}

// Overwrites the stored alignment of both label fonts on every run, so a different alignment set
// on these fonts does not survive it. Each font is looked up through its axis and label object,
// and a gap in that chain only skips that font.
void TVClass_DataSeq::AfterInitProperties() {
  inherited::AfterInitProperties();
  const TVClass_ValueAxis* value = ParameterAchse();
  if (TVClass_Font* f = value && value->Beschriftung() ? value->Beschriftung()->Schriftart() : nullptr)
    f->SetTextAlign(kValueLabelAlign);
  const TVClass_DepthAxis* depth = TiefenAchse();
  if (TVClass_Font* f = depth && depth->Beschriftung() ? depth->Beschriftung()->Schriftart() : nullptr)
    f->SetTextAlign(kDepthLabelAlign);
  // Comes after the properties exist, since it needs both the value axis and the series list.
  ParamAxisChange();
}

// The value and depth axes are built from the same TVClass_AxisGraphic and TVClass_Axis classes,
// so the ids that separate their ends are handed out from here: TopLeft gets 1387 on the value
// axis and 1404 on the depth axis.
void TVClass_DataSeq::InitHelp() {
  inherited::InitHelp();
  SetHelpClassID(1375);
  if (TVClass_ValueAxis* v = ParameterAchse()) {
    v->SetHelpClassID(1381);
    if (v->Skala()) v->Skala()->SetHelpClassID(1383);
    if (v->Beschriftung()) v->Beschriftung()->SetHelpClassID(1385);
    if (TVClass_AxisGraphic* g = v->Darstellung()) {
      if (g->TopLeft()) g->TopLeft()->SetHelpClassID(1387);
      if (g->BottomRight()) g->BottomRight()->SetHelpClassID(1388);
    }
  }
  if (TVClass_DepthAxis* d = TiefenAchse()) {
    d->SetHelpClassID(1398);
    if (d->Skala()) d->Skala()->SetHelpClassID(1400);
    if (d->Beschriftung()) d->Beschriftung()->SetHelpClassID(1402);
    if (TVClass_AxisGraphic* g = d->Darstellung()) {
      if (g->TopLeft()) g->TopLeft()->SetHelpClassID(1404);
      if (g->BottomRight()) g->BottomRight()->SetHelpClassID(1405);
    }
  }
}

// Returns null when DrawSeries is missing, and the callers in this class test for that.
TVClass_DataSeqSeries* TVClass_DataSeq::Serien() const {
  const TVClass_DataSeqDrawSeries* d = DrawSeries();
  return d ? d->Series() : nullptr;
}

// Does nothing while UseMasterSkala is false, so the series keep their own scales.
// SetUseMasterSkala does not call this method.
void TVClass_DataSeq::ParamAxisChange() {
  const TVClass_ValueAxis* axis = ParameterAchse();
  TVClass_DataSeqSeries* series = Serien();
  if (axis && series && axis->UseMasterSkala()) series->ParamAxisChange(axis->Skala());
}

// An empty Value renames nothing and just loads the libraries already named in the settings.
void TVClass_DataSeq::LoadSgnSymTabs(const QString& Value) {
  if (TVClass_DataSeqSeries* series = Serien())
    for (qint32 i = 0; i < series->Count(); ++i) {
      const TVClass_DataSeqSerie* s = series->Serie(i);
      const TVClass_DataSeqGraphic* g = s ? s->Graphic() : nullptr;
      // A series without a graphic is passed over; the loop goes on with the next one, and the
      // back fill below is still handled.
      if (!g) continue;
      if (g->Curve()) TakeSignLibrary(g->Curve()->SignOutLine(), Value);
      // Curve and symbol are handled independently, so a series without a curve still gets its
      // symbol library loaded.
      const TVClass_GraphicSymbol* symbol = g->Symbol() ? g->Symbol()->Symbol() : nullptr;
      // Value names a sign library and is not applied here: the symbol keeps its own library name,
      // which is only loaded.
      if (symbol && symbol->GetSymbolDefs()) LoadSymbolLibrary(symbol->GetSymbolDefs()->SymbTab());
    }
  if (const TVClass_DataSeqLayout* l = Layout()) TakeSignLibrary(l->BackFill(), Value);
}
