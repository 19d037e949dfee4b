/*
 * Lays out a borehole's well construction as one element of a log: it builds the pictures from the
 * loaded object, fits them to the page and draws them. CreateElementPictures fills FWellElements,
 * CalcDraw derives base offsets, pages and widths from it, and DrawToDevice passes the result on
 * in a TWellDrawContext. CalcOK is the gate between the last two: page depths read as 0 and no
 * well is drawn until a calculation has succeeded. A master computes the pages itself, while a
 * follower takes them over from the master of its frame.
 */
#include "graphics/logs/elements/draw_well.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "framework/classes/translation_types.h"
#include "core/number_text.h"
#include "core/real_numbers.h"
#include "core/vardok_error.h"
#include "data/objects/persistence/objects_cache.h"
#include "data/objects/vardok_object.h"
#include "model/links/calculated_loc_type_vars.h"
#include "graphics/elements/flex_pages.h"
#include "graphics/elements/legend_items.h"
#include "graphics/elements/quick_view_elements.h"
#include "graphics/elements/scale_params.h"
#include "graphics/logs/elements/log_element_names.h"
#include "graphics/logs/elements/well_construction.h"
#include "graphics/logs/elements/well_labels.h"
#include "graphics/logs/elements/well_settings.h"
#include "graphics/logs/well_pictures.h"
#include "drawing/draw_options.h"
#include "drawing/graphic_sign.h"
#include "drawing/graphic_symbol.h"
#include "drawing/grf_export.h"
#include "drawing/well_graphic_options.h"
#include "drawing/sign_outline.h"
#include "drawing/world_system.h"
#include "graphics/sections/objectgraphics/vardok_object_graphics.h"
#include "framework/persistent/vardok_files.h"
#include "model/tables/field_defs.h"
#include "model/tables/table.h"
#include "model/tables/table_structure.h"

// The number 2 given to WellParams here is the one that InitColumnSettings() creates and
// WellParams() fetches; the three have to stay equal.
VARDOK_IMPLEMENT_CLASS(TVClass_DrawWell, TVClass_GraphicElementar, 264,
                       {1, "Basic", "TVClass_GraphicBasic"},
                       {2, "WellParams", "TVClass_Well"})

namespace {
// Paging stops here: more pages would be a run-away range.
constexpr qint32 kMostPages = 1000;
// The margin kept free below the drawing of every page.
constexpr qint32 kPageReserve = 100;
// A largest diameter of 0 with a constant width is drawn as this one.
constexpr double kDefaultDiameter = 100;

// A value that cannot be rounded gives 0, and one beyond 32 bits is cut to the nearest limit, so
// callers can go on calculating without a check of their own.
qint32 RoundToInt(double V) {
  qint64 r = 0;
  return TryRound(V, r) ? SaturateInt32(r) : 0;
}
}  // namespace

void TVClass_DrawWell::InitColumnSettings() { InitVardokClass<TVClass_Well>(2, 2); }

void TVClass_DrawWell::CreateRuntimeData() {
  inherited::CreateRuntimeData();
  FWellElements = std::make_unique<TSVO_DrawWellElements>();
  NNHoehe = 0;
}

// The own graphics object goes as well; ObjectGraphics() creates a new one at the next need.
void TVClass_DrawWell::FreeRuntimeData() {
  FWellElements.reset();
  FOwnObjectGraphics.reset();
  inherited::FreeRuntimeData();
}

QString TVClass_DrawWell::GetUserClassName() const { return MasterMarked(ElementOrKindName(*this, 1065), IsMaster); }

QString TVClass_DrawWell::GetObjName() const { return MasterMarked(GetMsgText(1065), IsMaster); }

TV_Vardok* TVClass_DrawWell::TreeViewUI_DefaultClass() {
  return FindParentClassChild(TVClass_ScaleParams::StaticClass());
}

TVClass_Well* TVClass_DrawWell::WellParams() const { return GetObjectAs<TVClass_Well>(2); }

// Null exactly when the well parameters are missing or have no horizontal scale, so callers test
// this one pointer.
TVClass_WellHorScale* TVClass_DrawWell::WellHorScale() const {
  const TVClass_Well* w = WellParams();
  return w ? w->WellHorScale() : nullptr;
}

void TVClass_DrawWell::LoadSgnSymTabs(const QString&) {
  if (TVClass_Well* w = WellParams()) w->LoadSgnSymTabs();
}

// Also covers a missing FWellElements: code behind a successful HasPict() may use the pointer
// without a test.
bool TVClass_DrawWell::HasPict() const { return FWellElements && FWellElements->HasWellDesignElements; }

bool TVClass_DrawWell::UseAbsoluteTiefenText() const {
  const TVClass_Well* w = WellParams();
  return w && w->WellText()->WellTextOptions()->AbsoluteDepth();
}

bool TVClass_DrawWell::UseAngleTiefenText() const {
  const TVClass_Well* w = WellParams();
  return w && w->WellText()->WellTextOptions()->UseObjectAngle();
}

std::optional<quint16> TVClass_DrawWell::FrameObjectNumber() const {
  const TVClass_Well* w = WellParams();
  return w ? std::optional<quint16>(w->WellSourceOptions()->MFrameObjIndex()) : std::nullopt;
}

// ---- Units and scales ---------------------------------------------------------------------------

namespace {
// The borehole table's structure: of the borehole table, else of the versioned one.
const TVClass_TableStructure* BoreholeStructure(const TVClass_LoadedVardokObject* ALoaded) {
  const TVClass_VardokObject* o = ALoaded ? ALoaded->LoadedObject : nullptr;
  if (!o) return nullptr;
  const TVClass_Table* t = o->TABLES_FindTableByType(4);
  if (!t) t = o->TABLES_FindTableByType(27);
  return t ? t->TableStructure() : nullptr;
}
}  // namespace

// Falls back to "m" when any link of the chain is missing: object, table, structure, depth field
// or its unit. The result is therefore never empty, and every vertical scale is asked for in this
// unit.
QString TVClass_DrawWell::INFO_GetDepthUnitSymbol() const {
  const TVClass_TableStructure* s = BoreholeStructure(DATA_GetObject(0));
  const TVClass_FieldDef* f = s ? s->GetDepthToFld() : nullptr;
  const QString unit = f ? f->GetUnitSymbol(FieldUnitSystemUnit, INFO_UnitSystem()) : QString();
  return unit.isEmpty() ? QStringLiteral("m") : unit;
}

QString TVClass_DrawWell::INFO_GetWidthUnitSymbol() const {
  const TVClass_TableStructure* s = BoreholeStructure(DATA_GetObject(0));
  const TVClass_FieldDef* f = s ? s->GetWidthFld() : nullptr;
  const QString unit = f ? f->GetUnitSymbol(FieldUnitSystemUnit, INFO_UnitSystem()) : QString();
  return unit.isEmpty() ? QStringLiteral("mm") : unit;
}

// Width units of the well per drawing unit; widths are divided by it. With a constant width the
// scale is derived so that the largest diameter fills it exactly: diameter 200, factor 1 and
// constant width 100 give 2, and 200 / 2 is 100 again. Otherwise the set scale counts, converted
// for the width unit.
double TVClass_DrawWell::HorizontalScale() const {
  const TVClass_WellHorScale* hs = WellHorScale();
  if (!hs) return 1;
  double s = 0;
  if (hs->UseConstantWide()) {
    const double diameter = FWellElements ? FWellElements->MaxWellDiameter : 0;
    s = hs->ConstantWide() > 0 ? diameter * hs->GetBlFactor() / hs->ConstantWide() : 0;
  } else {
    s = hs->GetOutHorScaleUCS(INFO_GetWidthUnitSymbol());
  }
  // A scale of 0 (scale 0, no diameter) would divide by zero in every width.
  return s > 0 && std::isfinite(s) ? s : 1;
}

// Horizontal place of the well's centre line, measured from the element's left edge: the label
// column plus half the drawn width. With BasePX 150, diameter 200, factor 1 and scale 2 it is 150
// + 50 = 200.
qint32 TVClass_DrawWell::WellAxis() const {
  const TVClass_GraphicBasic* b = Basic();
  const TVClass_WellHorScale* hs = WellHorScale();
  const double diameter = FWellElements ? FWellElements->MaxWellDiameter : 0;
  const qint32 base = b ? b->BasePX() : 0;
  return base + (hs ? RoundToInt(diameter * hs->GetBlFactor() / HorizontalScale() / 2) : 0);
}

// Upper end of what can be shown: the start of the data, or the later of data start and range
// start when a range is set. Data from 3 with a range from 5 gives 5. Without pictures or scale
// parameters it is 0.
double TVClass_DrawWell::GetMinTiefe() const {
  const TVClass_ScaleParams* sp = INFO_GetScaleParams();
  if (!HasPict() || !sp) return 0;
  return sp->AutoRange() ? FWellElements->MinDepth : std::max(FWellElements->MinDepth, sp->RangeFinalFrom());
}

// Counterpart of GetMinTiefe(): a set range can only shorten the data here, never reach beyond
// them.
double TVClass_DrawWell::GetMaxTiefe() const {
  const TVClass_ScaleParams* sp = INFO_GetScaleParams();
  if (!HasPict() || !sp) return 0;
  return sp->AutoRange() ? FWellElements->MaxDepth : std::min(FWellElements->MaxDepth, sp->RangeFinalTo());
}

void TVClass_DrawWell::GetSumAndMae(double& SumM, double& Maecht) const {
  SumM = GetMaxTiefe() - GetMinTiefe();
  Maecht = 0;
}

// ---- Pictures -----------------------------------------------------------------------------------

void TVClass_DrawWell::SetDefaultTextMacro(TVClass_WellTableText* ATableText) {
  if (!ATableText) return;
  const TVClass_LoadedVardokObject* loaded = DATA_GetObject(0);
  TVClass_VardokObjectGraphics* graphics = ObjectGraphics();
  if (loaded && loaded->LoadedObject && graphics)
    graphics->WELL_CreateDefaultTranslations(loaded->LoadedObject, TextTRC, *ATableText);
  else
    ATableText->SetTextMacro(QString());
}

// Settles the translation types for this calculation: a number set in the well parameters wins, 0
// means that of the object's table. TextTRC has to be set before the loop, because
// SetDefaultTextMacro() uses it to create the texts. Only texts of the default type are refilled;
// the others keep their macro.
void TVClass_DrawWell::GetCalculateParams(TVClass_VardokObject* AObject) {
  TVClass_Well* w = WellParams();
  if (!w || !AObject) return;
  const qint32 tableTRC = AObject->TRC_GetASBDrvNumb();
  const quint8 wellTRC = w->WellGraphicOptions()->WellTRC();
  SignTRC = wellTRC != 0 ? wellTRC : quint8(tableTRC);
  const quint8 textTRC = w->WellText()->WellTextOptions()->TextTRC();
  TextTRC = textTRC != 0 ? textTRC : quint8(tableTRC);
  const TVClass_WellText* t = w->WellText();
  for (TVClass_WellTableText* text :
       {t->TextBorehole(), t->TextBackfill(), t->TextWellDesign(), t->TextSpecial(), t->TextFilter()})
    if (text && text->TextType() == wtmt_default) SetDefaultTextMacro(text);
}

QString TVClass_DrawWell::GetWellVersionName() const {
  const TVClass_LoadedVardokObject* loaded = DATA_GetObject(0);
  const TVClass_Well* w = WellParams();
  if (!loaded || !loaded->LoadedObject || !w) return QString();
  return loaded->LoadedObject->WELL_GetVersionNameByDesc(w->WellSourceOptions()->WellSource_VersionName());
}

// Prefers the graphics object that the surroundings supply. If there is none, or it is of another
// class, an own one is created at the first call and kept in FOwnObjectGraphics until
// FreeRuntimeData(). The returned pointer is not the caller's to delete.
TVClass_VardokObjectGraphics* TVClass_DrawWell::ObjectGraphics() const {
  if (auto* graphics = dynamic_cast<TVClass_VardokObjectGraphics*>(CALC_GetVardokObjectGraphics())) return graphics;
  if (!FOwnObjectGraphics) FOwnObjectGraphics = TV_Vardok::CreateLocal(TVClass_VardokObjectGraphics::StaticClass());
  return static_cast<TVClass_VardokObjectGraphics*>(FOwnObjectGraphics.get());
}

// Rebuilds all pictures from the current data and parameters. The old ones are cleared before the
// checks, so that a missing object or scale does not leave the previous well standing.
void TVClass_DrawWell::CreateElementPictures() {
  if (!FWellElements) FWellElements = std::make_unique<TSVO_DrawWellElements>();
  FWellElements->Clear();
  TVClass_VardokObjectGraphics* graphics = ObjectGraphics();
  const TVClass_ScaleParams* sp = INFO_GetScaleParams();
  const TVClass_LoadedVardokObject* loaded = DATA_GetObject(0);
  TVClass_VardokObject* object = loaded ? loaded->LoadedObject : nullptr;
  TVClass_Well* w = WellParams();
  if (!graphics || !sp || !object || !w) return;
  // Has to run before the language numbers are copied below, as it sets SignTRC and TextTRC and
  // fills the default text macros that WELL_CalcPictures() gets through WellText().
  GetCalculateParams(object);
  const qint32 version = object->WELL_HasVersions() ? w->WellSourceOptions()->WellSource_Intv() : 0;
  // The pictures get their own copy of the options. FillDrawContext() later hands this copy to the
  // drawing, so changed graphic options take effect there only after the pictures have been
  // created again.
  FWellElements->WellGraphicOptions()->AssignClass(w->WellGraphicOptions());
  FWellElements->WellTextOptions()->AssignClass(w->WellText()->WellTextOptions());
  FWellElements->SignLanguageID = SignTRC;
  FWellElements->TextLanguageID = TextTRC;
  FWellElements->BoreHolePercent = w->WellHorScale()->BoreHolePercent();
  graphics->WELL_CalcPictures(object, version, *FWellElements, w->Piezometers(), w->WellText(),
                              GetAngleFactorFromFrame(), INFO_UnitSystem());
  // The corrections work on finished pictures and thus follow WELL_CalcPictures(). Angle factor
  // and scale factor go through the same routine, one after the other when both are in use.
  if (UseAngleInGraphic()) FWellElements->RecalcBoreholeAngle(GetAngleFactorFromFrame());
  if (sp->UseFactor()) FWellElements->RecalcBoreholeAngle(sp->ScaleFactor());
  // Shifts the depths to the reference elevation of the frame. With a frame elevation of 120 and
  // an object at 115 the shift is 5; an object without an elevation counts as lying at 0.
  if (double frameElevation = 0; DATA_MFrameUseElevation(frameElevation)) {
    const double elevation = loaded->Elevation();
    FWellElements->RecalcElevation(frameElevation - (std::isnan(elevation) ? 0.0 : elevation));
  }
  // Without a world the header is measured on the page.
  CorrectBasePY(TWO_System::CreatePage(GetGraphPageFX(), GetGraphPageFY()));
}

// ---- Calculation --------------------------------------------------------------------------------

qint32 TVClass_DrawWell::CalculateBasePX(const TWO_System& World) {
  const TVClass_Well* w = WellParams();
  if (!w) return 150;
  return WELL_CalculateDepthLabelWidth(World, *w->WellText(), ALineHigh);
}

// Room needed above depth 0, in drawing units. A well starting at -2 with a scale of 0.01 per unit
// gives -200 and so a room of 200; a start at or below the surface gives 0. With a set range its
// start decides instead of the data.
qint32 TVClass_DrawWell::CalculateBasePY(const TWO_System&) {
  const TVClass_ScaleParams* sp = INFO_GetScaleParams();
  if (!sp) return 0;
  const double s = sp->GetGraphicOutScaleUCS(INFO_GetDepthUnitSymbol());
  if (!(s > 0) || !std::isfinite(s)) return 0;
  qint32 r = 0;
  if (sp->AutoRange())
    r = RoundToInt((FWellElements ? FWellElements->MinDepth : 0) / s);
  else if (sp->RangeFinalFrom() < 0)
    r = RoundToInt(sp->RangeFinalFrom() / s);
  // A drawing that starts above depth 0 gets room above its base line.
  return r < 0 ? -r : 0;
}

qint32 TVClass_DrawWell::CALC_GetYBaseOffset() const {
  const TVClass_GraphicBasic* b = Basic();
  return b ? b->BasePY() : 0;
}

// Fixes the right edge of the well, InnerRight, measured from the element's left edge. BasePX has
// to be corrected first, since the edge is counted from it. The return value becomes CalcError,
// where 0 lets the calculation go on.
quint8 TVClass_DrawWell::PrepareCalculation(const TWO_System& World) {
  CorrectBasePX(World);
  const TVClass_GraphicBasic* b = Basic();
  const TVClass_WellHorScale* hs = WellHorScale();
  if (!b || !hs) return 0;
  const double diameter = FWellElements ? FWellElements->MaxWellDiameter : 0;
  InnerRight = b->BasePX() + (hs->UseConstantWide() ? qint32(hs->ConstantWide())
                                                    : RoundToInt(diameter * hs->GetBlFactor() / HorizontalScale()));
  return 0;
}

// Finds the number of pages for a master, and sets CalcOK only at its very end: each return before
// that leaves the element uncalculated. The caller has checked HasPict(), on which the direct use
// of FWellElements relies.
void TVClass_DrawWell::CalculatePages(const TWO_System& World) {
  TFlexPages* pages = CALC_GetFlexPages();
  TVClass_ScaleParams* sp = INFO_GetScaleParams();
  TVClass_GraphicBasic* b = Basic();
  if (!pages || !sp || !b) return;
  pages->Clear();
  const QString unit = INFO_GetDepthUnitSymbol();
  const double breakBy = sp->GetUCSUserBreakBy(unit);
  double count = 0;
  // With a user break each page covers a fixed depth, whatever its height. A length of 25 at 10
  // per page is 2.5, cut to 2 and raised to 3 for the rest; a length of 20 gives exactly 2.
  if (sp->UserBreak() && breakBy > 0) {
    double length = 0;
    if (sp->AutoRange())
      length = GetMaxTiefe();
    else if (sp->RangeFinalTo() > GetMaxTiefe())
      length = GetMaxTiefe() - sp->RangeFinalFrom();
    else
      length = sp->RangeFinalTo() - sp->RangeFinalFrom();
    const double q = length / breakBy;
    count = std::trunc(q);
    if (q > count) count += 1;
  } else {
    // The scale is checked first, because the room above the base line corrected next depends on
    // it; both have to be final before the usable height is worked out.
    CheckAutoScaling();
    CorrectBasePY(World);
    const double s = sp->GetGraphicOutScaleUCS(unit);
    const qint32 usable = b->YWide() - b->BasePY() - kPageReserve;
    // No room for a line of drawing, or no scale: no page can be filled.
    if (!(s > 0) || !std::isfinite(s) || usable - 1 <= 0) {
      CalcError = 4;
      return;
    }
    // With the automatic range the pages are counted from depth 0, not from the first data, which
    // matches MasterPageBeg(), where page 2 starts one page height below 0. A set range is counted
    // from its own start.
    double range = 0;
    if (sp->AutoRange())
      range = FWellElements->MaxDepth;
    else
      range = std::min(GetMaxTiefe(), sp->RangeFinalTo()) - sp->RangeFinalFrom();
    // A range that is no usable number, or too large for the integer, ends here instead of giving
    // a random page count.
    qint64 d = 0;
    if (!TryRound(range / s, d)) {
      CalcError = 4;
      return;
    }
    // Whole pages plus one for the rest. A range of 50 at a scale of 0.05 is 1000 units high; with
    // 500 usable units that is 1000 / 499 = 2, plus 1, so 3 pages. The divisor cannot be 0, as the
    // check above has refused such a page.
    count = double(d / (usable - 1) + 1);
  }
  // Written as a negated comparison so that a count that is no number is refused too; "count >
  // kMostPages" would let it pass.
  if (!(count <= kMostPages)) {
    CalcError = 4;
    return;
  }
  pages->PageCount = std::max(1, qint32(count));
  // Height that PageHeightDepth() turns into depth per page. It is set in both branches, but only
  // when the page count was accepted.
  YWideForUse = b->YWide() - b->BasePY() - kPageReserve;
  CalcOK = true;
}

// Recalculates position, size and pages. CalcOK is taken back first, so every path that does not
// reach a success leaves the element uncalculated. The element still gets valid measures and its
// frame is informed, except when basic, scale or width parameters are missing.
void TVClass_DrawWell::CalcDraw(TVDeviceContext* CalcDC) {
  AddRectToUpdNew(ScreenRefreshRectangle);
  CalcOK = false;
  CalcError = 0;
  NNHoehe = 0;
  TVClass_GraphicBasic* b = Basic();
  TVClass_WellHorScale* hs = WellHorScale();
  if (!INFO_GetScaleParams() || !b || !hs) return;
  const TVClass_LoadedVardokObject* loaded = DATA_GetObject(0);
  if (loaded && HasPict()) {
    // Has to come before PrepareCalculation(): with a diameter of 0 the derived scale would fall
    // back to 1 and the well axis would lie on the edge of the label column instead of in the
    // middle of the constant width.
    if (hs->UseConstantWide() && FWellElements->MaxWellDiameter == 0)
      FWellElements->MaxWellDiameter = kDefaultDiameter;
    const double elevation = loaded->Elevation();
    NNHoehe = std::isnan(elevation) ? 0.0 : elevation;
    const TWO_System world = TWO_System::CreatePage(GetGraphPageFX(), GetGraphPageFY());
    CalcError = PrepareCalculation(world);
    if (CalcError == 0) {
      CorrectBasePY(world);
      if (IsMaster) {
        // Sets CalcOK or CalcError itself. A follower has no count of its own and can be
        // calculated only after its master, which is what the error codes 7 (no usable master) and
        // 1 (master not calculated) tell apart.
        CalculatePages(world);
      } else if (const TVClass_GraphicElementar* master = CALC_GetMaster(); !master || !master->Basic()) {
        CalcError = 7;
      } else if (!master->CalcOK) {
        CalcError = 1;
      } else {
        const TVClass_GraphicBasic* mb = master->Basic();
        // The drawing below the base line has to be at least as high as the master's, or the pages
        // taken from it would not fit. Master 1000 high with BasePY 100 has 900 below the line; a
        // follower with BasePY 200 and height 800 has 600 and grows to 1100. It is never made
        // smaller.
        if (b->YWide() - b->BasePY() < mb->YWide() - mb->BasePY())
          b->SetYWide(SaturateInt32(qint64(mb->YWide()) + b->BasePY() - mb->BasePY()));
        CalcOK = true;
      }
    }
  }
  if (CalcOK) {
    const qint32 w = hs->CalculateCurrentWidth(RoundToInt(FWellElements->MaxWellDiameter));
    // A last width of -1 means that none is known yet, so there is nothing to compare with and the
    // element stays where it is.
    if (hs->UseCenterAxis() && hs->LastGraphicWidth() != -1 && w != hs->LastGraphicWidth()) {
      // The well axis keeps its place on the page.
      const qint32 d = (w - hs->LastGraphicWidth()) / 2;
      b->SetXPos(b->XPos() - d);
      b->SetXWide(b->XWide() + d);
    }
    // The width is remembered in 16 bits; clamping keeps a very wide well from turning into a
    // negative number, which would shift the element at the next calculation.
    hs->SetLastGraphicWidth(qint16(std::clamp<qint32>(w, std::numeric_limits<qint16>::min(),
                                                      std::numeric_limits<qint16>::max())));
  } else {
    // Without a result the room above the base line is given up: the top edge moves down by it and
    // the height shrinks by it, so the lower edge stays. BasePY has to be zeroed last, as both
    // lines read it; repeated failures then move nothing further.
    b->SetYPos(b->YPos() + b->BasePY());
    b->SetYWide(b->YWide() - b->BasePY());
    b->SetBasePY(0);
    InnerRight = 150;
  }
  InnerBottom = b->YWide();
  // Needs the final XPos and InnerRight, so it follows all corrections of position and width.
  CalcWorldCoord();
  inherited::CalcDraw(CalcDC);
  FrameCALC_ChildUpdated(IsMaster ? VLPU_Master : VLPU_NoMaster);
}

// ---- Pages --------------------------------------------------------------------------------------

double TVClass_DrawWell::PageHeightDepth() const {
  const TVClass_ScaleParams* sp = INFO_GetScaleParams();
  if (!sp) return 0;
  const qint32 h = YWideForUse - (sp->MoveNullBase() ? CALC_GetMaxYBaseOffset() : 0);
  return h * sp->GetGraphicOutScaleUCS(INFO_GetDepthUnitSymbol());
}

// Start depth of a page for a master. Page 1 starts with the data or the set range; with 25 per
// page, page 3 starts at 50. Scale parameters and FWellElements are used without a test, which
// GetPageBeg() and GetPageEnd() make beforehand.
double TVClass_DrawWell::MasterPageBeg(qint32 OnPage) const {
  const TVClass_ScaleParams* sp = INFO_GetScaleParams();
  if (OnPage <= 1) return sp->AutoRange() ? FWellElements->MinDepth : sp->RangeFinalFrom();
  const double begin = sp->UserBreak() ? GetDrawVonUserBreak(OnPage) : PageHeightDepth() * (OnPage - 1);
  return sp->AutoRange() ? begin : std::max(begin, sp->RangeFinalFrom());
}

// End of a page, cut off at the last data so that the final page does not run on into empty depth.
double TVClass_DrawWell::MasterPageEndAuto(qint32 OnPage) const {
  const TVClass_ScaleParams* sp = INFO_GetScaleParams();
  const double end = sp->UserBreak() ? GetDrawBisUserBreak(OnPage) : PageHeightDepth() * OnPage;
  return std::min(end, FWellElements->MaxDepth);
}

// Gives 0 until CalcDraw() has succeeded, so a 0 alone does not prove that a page starts at the
// surface.
double TVClass_DrawWell::GetPageBeg(qint32 OnPage) const {
  const TVClass_ScaleParams* sp = INFO_GetScaleParams();
  const TVClass_GraphicBasic* b = Basic();
  if (!sp || !b || !CalcOK || !FWellElements) return 0;
  if (IsMaster) return MasterPageBeg(OnPage);
  // A follower with room above its base line starts where its own drawing starts.
  if (OnPage == 1 && b->BasePY() > 0 && sp->AutoRange()) return FWellElements->MinDepth;
  return CALC_GetMasterPageStartDepth(OnPage);
}

double TVClass_DrawWell::GetPageEnd(qint32 OnPage) const {
  const TVClass_ScaleParams* sp = INFO_GetScaleParams();
  if (!sp || !CalcOK || !FWellElements) return 0;
  if (!IsMaster) return CALC_GetMasterPageEndDepth(OnPage);
  // A page after the last one has no depth and is answered with 0.
  if (sp->AutoRange()) return OnPage > CALC_GetPageCount() ? 0 : MasterPageEndAuto(OnPage);
  // Without the automatic range the page runs from its begin, at most to the range's end.
  return std::min(MasterPageBeg(OnPage) + MasterPageEndAuto(OnPage), sp->RangeFinalTo());
}

// ---- Size, position and editing -----------------------------------------------------------------

bool TVClass_DrawWell::GetMinElWide(qint32, qint32& ObjXWide, double& ObjYBeg, double& ObjYEnd) {
  const TVClass_ScaleParams* sp = INFO_GetScaleParams();
  const TVClass_Well* w = WellParams();
  if (!sp || !w || !HasPict()) return false;
  qint64 wide = qint64(w->WellHorScale()->CalculateCurrentWidth(RoundToInt(FWellElements->MaxWellDiameter))) + 150;
  if (w->WellText()->DataTextOn()) wide += 500;
  ObjXWide = SaturateInt32(std::max<qint64>(wide, 400));
  double from = 0, to = 0;
  if (sp->AutoRange()) {
    to = FWellElements->MaxDepth;
  } else {
    from = sp->RangeFrom();
    to = sp->RangeTo();
  }
  // Data above depth 0 need extra length: from -2 to 30 the end becomes 32.
  if (FWellElements->MinDepth < 0) to -= FWellElements->MinDepth;
  // The depth range in metres as it is, a value that is no number as 0.
  ObjYBeg = std::isfinite(from) ? from : 0;
  ObjYEnd = std::isfinite(to) ? to : 0;
  return true;
}

// Turns the position point, which lies on the well axis at the base line, into the element's upper
// left corner. It is the reverse of SetPosPoint() and has to halve the width in the same way, or a
// point would wander by one unit on its way there and back. BasePX 150 and InnerRight 250 give an
// offset of 200.
void TVClass_DrawWell::PosPoint2XY(qint32 PosPX, qint32 PosPY, qint32& AX, qint32& AY) const {
  const TVClass_GraphicBasic* b = Basic();
  const qint32 base = b ? b->BasePX() : 0;
  AX = PosPX - base - (InnerRight - base) / 2;
  AY = PosPY - (b ? b->BasePY() : 0);
}

// The base class sets the corner of the element; here the point is moved from there to the well
// axis at the base line. The world coordinates are taken afterwards, from the moved point.
void TVClass_DrawWell::SetPosPoint(quint8 AMode, quint8 ActCorner, qint32 ByX, qint32 ByY) {
  inherited::SetPosPoint(AMode, ActCorner, ByX, ByY);
  IVardokGraphicPage* page = GetGraphicPage();
  const TVClass_GraphicBasic* b = Basic();
  if (!page || !b) return;
  TVL_ObjPKoord& p = page->ObjPosPoint();
  p.ObjPointX1 = SaturateInt32(qint64(p.ObjPointX1) + b->BasePX() + (InnerRight - b->BasePX()) / 2);
  p.ObjPointY1 = SaturateInt32(qint64(p.ObjPointY1) + b->BasePY());
  p.ObjPointWX1 = page->GetWX(p.ObjPointX1);
  p.ObjPointWY1 = page->GetWY(p.ObjPointY1);
}

// Stores the world position of the well axis rather than of the element's edge, so that a changed
// label column does not change the place the well stands for. Without a page there is no
// conversion and both values become 0.
void TVClass_DrawWell::CalcWorldCoord() {
  inherited::CalcWorldCoord();
  TVClass_GraphicBasic* b = Basic();
  if (!b) return;
  const IVardokGraphicPage* page = GetGraphicPage();
  if (!page) {
    b->SetRXPos(0);
    b->SetRYPos(0);
    return;
  }
  b->SetRXPos(page->GetWX(SaturateInt32(qint64(b->BeginPX()) + (InnerRight - b->BasePX()) / 2)));
  b->SetRYPos(page->GetWY(b->BeginPY()));
}

void TVClass_DrawWell::DrawPositionFaks(TVDeviceContext* FaksDC, const TWO_System& World) {
  IVardokGraphicPage* page = GetGraphicPage();
  const TVClass_GraphicBasic* b = Basic();
  if (!page || !FaksDC || !b) return;
  const TVL_ObjPKoord& p = page->ObjPosPoint();
  // The first pair is a position point on the axis, the second pair a width and a height, not a
  // second corner.
  const auto mark = [&](qint32 PX, qint32 PY, qint32 W, qint32 H) {
    qint32 x = 0, y = 0;
    PosPoint2XY(PX, PY, x, y);
    World.RectangleEdges(*FaksDC, x, y, double(x) + W, double(y) + H, 5);
    World.Rectangle(*FaksDC, double(x) + b->BasePX(), y, double(x) + InnerRight, double(y) + H);
  };
  // Status 0 marks only the new place, 2 only the old one and 1 both, the old one first.
  if (p.ChangeStatus == 1 || p.ChangeStatus == 2) mark(p.OldNewPointX1, p.OldNewPointY1, p.OldNewPointX2, p.OldNewPointY2);
  if (p.ChangeStatus == 0 || p.ChangeStatus == 1) mark(p.NewPointX1, p.NewPointY1, p.NewPointX2, p.NewPointY2);
}

// Pulling a corner is left to the base class. When the whole element is moved, the outline shows
// its outer edges and, as a closed box, the well without its label column.
void TVClass_DrawWell::DrawFaks(TVDeviceContext* ActDC, qint32 FaxMode, const TWO_System& World, quint8 ActCorner,
                                qint32 ByX, qint32 ByY) {
  if (ActCorner != 0) {
    inherited::DrawFaks(ActDC, FaxMode, World, ActCorner, ByX, ByY);
    return;
  }
  const TVClass_GraphicBasic* b = Basic();
  if (!ActDC || !b) return;
  const double l = double(b->XPos()) + ByX, t = double(b->YPos()) + ByY;
  World.RectangleEdges(*ActDC, l, t, l + b->XWide(), t + b->YWide(), 5);
  World.Rectangle(*ActDC, double(b->BeginPX()) + ByX, t, l + InnerRight, t + b->YWide());
}

TVL_RightInfo TVClass_DrawWell::GetRightInfo(qint32 APage, const QPoint& MousePnt) const {
  TVL_RightInfo info = inherited::GetRightInfo(APage, MousePnt);
  if (CalcOK) info.Parameter = 1;
  return info;
}

void TVClass_DrawWell::GetProblemInfo(TVL_ProblemInfo& ProblemInfo) {
  GetProblemInfoFrameObjects(ProblemInfo);
  if (!DATA_GetObject(0) || CalcOK) return;
  const auto set = [&](qint32 AProblem, qint32 ASolution) {
    ProblemInfo.TheProblem = AProblem;
    ProblemInfo.TheProblemStr = GetMsgText(AProblem);
    if (ASolution) {
      ProblemInfo.TheLoesung = ASolution;
      ProblemInfo.TheLoesungStr = GetMsgText(ASolution);
    }
  };
  // Missing pictures are asked for first, since CalcDraw() leaves CalcError at 0 in that case and
  // the codes below would say nothing.
  if (!HasPict())
    set(1197, 0);
  else if (CalcError == 2)
    set(1187, 1188);
  else if (CalcError == 6)
    set(1198, 1199);
}

// AItemTypes is a set of bits, one per legend type; nothing is added unless the measurement point
// bit is set. Parts without a legend text or not drawn normally are left out.
void TVClass_DrawWell::LEGEND_AddItems(quint8 AItemTypes, TVClass_LegendItems* ADestinationItems) {
  if (!ADestinationItems || !(AItemTypes & (1u << legit_MeasurementPoint)) || !FWellElements) return;
  const QString signTable = VardokTranslationTypes ? VardokTranslationTypes->GetSignTable(SignTRC) : QString();
  // A part as a box in its fill, as the soils are shown: parts of one fill become one
  // entry naming them all, as the legend merges identical symbols.
  const auto add = [&](const QString& AText, const TDrawSign& AFill, TSVO_WellPicDrawType ADrawn) {
    if (AText.isEmpty() || ADrawn != svowpdt_draw) return;
    TLegendSign sign;
    if (AFill.MainSignC > 0) sign.SignIndex1 = AFill.MainSign[0].Index;
    if (AFill.MainSignC > 1) sign.SignIndex2 = AFill.MainSign[1].Index;
    sign.BackColor = AFill.BackColor;
    sign.SignColor = AFill.SignColor;
    sign.LegendText = AText;
    ADestinationItems->AddSignOutLineItem(AText, legit_MeasurementPoint, signTable, sign);
  };
  const TSVO_DrawWellElements& e = *FWellElements;
  for (qint32 i = 0; i < e.BackFillElements.Count(); ++i) {
    const TSVO_BackFillPic& fill = *e.BackFillElements.Item(i);
    add(fill.LegendText, fill.FillSign, fill.DrawElType);
  }
  for (const TSVO_WellPics* parts : {&e.CasingElements, &e.SpecialElements})
    for (qint32 i = 0; i < parts->Count(); ++i) {
      const TSVO_WellPic& part = *parts->Item(i);
      add(part.LegendText, part.FillSign, part.DrawElType);
      // A part drawn as its walls only shows the annulus between them: its box gets that
      // inner strip in the annulus fill at its depth, so that it is not taken for a pipe
      // of the same fill.
      if (part.DrawType == kWallsOnly && !part.LegendText.isEmpty() && part.DrawElType == svowpdt_draw)
        AddWallsInterior(*ADestinationItems, part, signTable);
    }
}

// Adds the strip to the last item of the list, so it has to be called directly after the part's
// own entry was added.
void TVClass_DrawWell::AddWallsInterior(TVClass_LegendItems& AItems, const TSVO_WellPic& APart,
                                        const QString& ASignTable) const {
  TVClass_LegendItem* item = AItems.Count() > 0 ? AItems.Item(AItems.Count() - 1) : nullptr;
  if (!item) return;
  // The annulus fill that meets the part over the longest interval; without one the
  // strip stays open (white).
  TDrawSign inside{};
  inside.BackColor = 0xFFFFFF;
  double longest = 0;
  const TSVO_DrawWellElements& e = *FWellElements;
  for (qint32 i = 0; i < e.BackFillElements.Count(); ++i) {
    const TSVO_BackFillPic& fill = *e.BackFillElements.Item(i);
    // Length shared by fill and part; it is negative when they do not meet, and then cannot beat
    // the starting value 0. For a part with HG 10 and LG 40, a fill from 0 to 15 shares 5 and one
    // from 15 to 50 shares 25, so the second is taken. Of equal lengths the first stays.
    const double overlap = std::min(fill.DepthTo, APart.LG) - std::max(fill.DepthFrom, APart.HG);
    if (overlap > longest) {
      longest = overlap;
      inside = fill.FillSign;
    }
  }
  TVClass_GraphicSymbol* strip = item->AddDataSeqSymbol(kWallsInteriorWidth, -1);
  strip->GetSymbolDefs()->SetSymbTab(QStringLiteral("$Sampletypes"));
  strip->GetSymbolDefs()->SetIndex(0);
  TVClass_GraphicSign* sign = strip->GetSignOutLine()->GetSign();
  sign->GetSignDefs()->SetSignTab(ASignTable);
  sign->BuildFromDrawSign(inside);
}

void TVClass_DrawWell::INFO_AddMacroParameters(TLTO_CalculatedLocTypeVars* ACalcVars) {
  const TVClass_WellHorScale* hs = WellHorScale();
  if (!ACalcVars || !hs) return;
  // A value that is already there is kept, so parameters set earlier by others take precedence.
  const auto add = [ACalcVars](qint32 AId, const QString& AValue) {
    if (ACalcVars->GetValue(AId).isEmpty()) ACalcVars->Insert({AId, AValue});
  };
  add(4, QStringLiteral("1:%1").arg(hs->Scale()));
  add(5, QString::number(hs->BoreHolePercent()));
  add(6, StrFormatFloatFixedLocale(hs->GetBlFactor(), 2));
  // The nine casing lengths take the numbers 24 to 32; without pictures each is written as zero
  // with two decimals.
  for (qint32 n = 1; n <= 9; ++n)
    add(23 + n, StrFormatFloatFixedLocale(FWellElements ? FWellElements->CasingElements.GetRohrFolgenLen(n) : 0, 2));
}

// Offers the fields of the table that a well text belongs to. Other property classes get no
// entries, yet the answer is true and the hint is set.
bool TVClass_DrawWell::BuildParameterTree(TV_Vardok* PropVardok, qint32, TVClass_VardokTree* Tree, QString& InfoHint) {
  InfoHint = GetMsgText(2715);
  const auto* text = dynamic_cast<const TVClass_WellTableText*>(PropVardok);
  const TVClass_LoadedVardokObject* loaded = DATA_GetObject(0);
  if (text && Tree && loaded && loaded->LoadedObject) {
    TVClass_VardokObject* o = loaded->LoadedObject;
    const QString desc = o->TABLES_FindDataStructureDesc(text->TabType(), false);
    if (!desc.isEmpty()) o->TRANSLATE_BuildParameters(desc, Tree, nullptr, true);
  }
  return true;
}

// ---- Drawing ------------------------------------------------------------------------------------

void TVClass_DrawWell::DrawNoData(TVDeviceContext* DrawDC, const TWO_System& World, TVL_DrawOptions& DrawOpt) {
  if (!DrawDC || !DrawOptionsShowNoData(DrawOpt)) return;
  if (!DATA_GetObject(0)) {
    DrawErrorFaks(DrawDC, World, 0xFF0000);
    return;
  }
  if (!HasPict() && ElementInSectionObjectLayer()) return;
  DrawErrorFaks(DrawDC, World, HasPict() ? 0x0000FF : 0xFF00FF);
}

// Collects all that the drawing classes need. False means that nothing can be drawn, for instance
// without a positive, finite vertical scale. The context only borrows its pointers, among them
// World, DrawOpt and FWellElements, so it must not outlive the DrawToDevice() call.
bool TVClass_DrawWell::FillDrawContext(TWellDrawContext& C, TV_Vardok* ParentClass, TVDeviceContext* DrawDC,
                                       const TWO_System& World, TVL_DrawOptions& DrawOpt) {
  const TVClass_ScaleParams* sp = INFO_GetScaleParams();
  const TVClass_GraphicBasic* b = Basic();
  const TVClass_Well* w = WellParams();
  if (!sp || !b || !w || !FWellElements) return false;
  C.VerticalScale = sp->GetGraphicOutScaleUCS(INFO_GetDepthUnitSymbol());
  if (!(C.VerticalScale > 0) || !std::isfinite(C.VerticalScale)) return false;
  // NNHoehe comes from the last CalcDraw(), where a missing elevation was already replaced by 0.
  if (double frameElevation = 0; DATA_MFrameUseElevation(frameElevation)) C.ElevationOffset = frameElevation - NNHoehe;
  C.ParentClass = ParentClass;
  // An export block, when there is one, takes the place of the parent, so that the parts of the
  // well are put into it as a group.
  if (TVClass_GrfExpGroup* block = CheckExportBlock(ParentClass, QString())) C.ParentClass = block;
  const qint32 page = std::max(1, GetGraphActPage());
  C.PageBegin = GetPageBeg(page);
  C.PageEnd = GetPageEnd(page);
  C.Element = this;
  C.DC = DrawDC;
  C.World = &World;
  C.DrawOptions = &DrawOpt;
  C.Layer = b->Layer();
  C.OnScreen = DrawOpt.OutDest == VLDT_Screen;
  C.HorScale = HorizontalScale();
  C.Widening = w->WellHorScale()->GetBlFactor();
  C.XPos = b->XPos();
  C.YPos = b->YPos();
  C.XWide = b->XWide();
  C.YWide = b->YWide();
  C.BasePX = b->BasePX();
  C.InnerRight = InnerRight;
  C.Axis = WellAxis();
  C.SignTRC = SignTRC;
  if (VardokTranslationTypes) C.SignTable = VardokTranslationTypes->GetSignTable(SignTRC);
  C.Elements = FWellElements.get();
  C.Graphic = FWellElements->WellGraphicOptions();
  C.Piezometers = w->Piezometers();
  C.NNHoehe = NNHoehe;
  return true;
}

// The order is the layering: borehole and backfill lie at the bottom, the parts follow in their
// orders 1 to 7, and labels and centre line come last so that no fill covers them.
void TVClass_DrawWell::DrawToDevice(TVDeviceContext* DrawDC, TV_Vardok* ParentClass, const TWO_System& World,
                                    TVL_DrawOptions& DrawOpt) {
  if (!CalcOK) {
    DrawNoData(DrawDC, World, DrawOpt);
    return;
  }
  TWellDrawContext C;
  if (!FillDrawContext(C, ParentClass, DrawDC, World, DrawOpt)) return;
  const TVClass_Well* w = WellParams();
  try {
    TWellConstructionDrawing drawing(C);
    drawing.DrawBoreholeSections();
    drawing.DrawBackFill();
    for (qint32 order = 1; order <= 7; ++order) drawing.DrawElements(order);
    qint32 start = C.YPos;
    if (const TVClass_ScaleParams* sp = INFO_GetScaleParams(); sp && sp->MoveNullBase()) start += CALC_GetMaxYBaseOffset();
    WELL_DrawLabels(C, *w->WellText(), ALineHigh, start, ScreenActTextBegin);
    if (const TVClass_WellGraphicLines* lines = C.Graphic ? C.Graphic->Lines() : nullptr; lines && lines->DrawCenterLine())
      drawing.DrawCenterLine();
  } catch (const EVardokError& e) {
    // The error keeps its own details and only gains its message in the list and the layout
    // category. Other standard exceptions are wrapped as message 2000, so callers see one error
    // type for both.
    EVardokError err = EVardokError::CreateE(e);
    err.ErrorsRef().append(e.Message());
    err.SetErrorCategorie(EC_LayoutEngine_Error);
    throw err;
  } catch (const std::exception& e) {
    const QString message = QString::fromUtf8(e.what());
    EVardokError err = EVardokError::CreateResFmt(2000, EC_LayoutEngine_Error, {message});
    err.ErrorsRef().append(message);
    throw err;
  }
}

// Applies a changed width without a full calculation and keeps the axis in place. From 100 to 160
// wide, the element moves 30 to the left while the axis lies 30 further inside it. UpRect then
// covers the old and the new extent, the area to be redrawn. It does nothing on an uncalculated
// element or without changed parameters.
bool TVClass_DrawWell::SetNewHorScale(QRect& UpRect) {
  TVClass_WellHorScale* hs = WellHorScale();
  TVClass_GraphicBasic* b = Basic();
  if (!CalcOK || !hs || !b || !hs->ParamsChanged()) return false;
  UpRect = ExtR;
  const qint32 diameter = RoundToInt(FWellElements ? FWellElements->MaxWellDiameter : 0);
  const qint32 previous = hs->CalculatePreviousWidth(diameter);
  const qint32 current = hs->CalculateCurrentWidth(diameter);
  const qint32 d = (current - previous) / 2;
  b->SetXPos(b->XPos() - d);
  b->SetXWide(b->XWide() + d);
  SetExtention();
  UpRect = UpRect.united(ExtR);
  // The new width is remembered here, so the next CalcDraw() finds no difference and does not
  // shift the element a second time.
  hs->SetLastGraphicWidth(qint16(current));
  hs->SaveParams();
  return true;
}

bool TVClass_DrawWell::SetNewHorScale() {
  QRect r;
  return SetNewHorScale(r);
}

TV_Vardok* TVClass_DrawWell::QView_IAmQVClassHandler(TV_Vardok* AConfig) {
  return dynamic_cast<TVClass_QVC_ScaleParamsHorScale*>(AConfig) ? this : nullptr;
}

bool TVClass_DrawWell::QView_PrepareConfigClass(TV_Vardok* AConfig) {
  auto* config = dynamic_cast<TVClass_QVC_ScaleParamsHorScale*>(AConfig);
  const TVClass_WellHorScale* hs = WellHorScale();
  if (!config || !hs) return false;
  config->SetScale(hs->Scale());
  return true;
}

void TVClass_DrawWell::QView_DoPropChange(TV_Vardok* AConfig) {
  const auto* config = dynamic_cast<const TVClass_QVC_ScaleParamsHorScale*>(AConfig);
  TVClass_WellHorScale* hs = WellHorScale();
  // A constant width does not depend on the scale, so the entry is ignored then.
  if (!config || !hs || hs->UseConstantWide()) return;
  // The stored scale has 16 bits: a larger one would wrap to a wrong width, 0
  // has no width.
  if (config->Scale() < 1 || config->Scale() > std::numeric_limits<quint16>::max()) return;
  // All values in force now are the previous ones, not only the scale: after
  // loading, the saved copies are still empty and would give a wrong previous
  // width.
  hs->SaveParams();
  // The order counts: SetNewHorScale() compares the values saved just before with the new scale,
  // so saving after this line would leave no difference and the axis would not be kept.
  hs->SetScale(quint16(config->Scale()));
  SetNewHorScale();
  PropertyChangeCalcDrawPictDC();
}
