/*
 * Calculates, measures and draws the samples of a borehole along its depth, as signs with labels
 * or as rows of a table. CreateElementPictures turns the object's data into PRBPics, the list that
 * the depth queries, legend, hit test and drawing read. PrepareCalculation then settles the inner
 * edge and the width, and DrawProben places the samples one after the other through
 * CalculatePlace. They share a text cursor, so the order of the samples matters: a label can push
 * the next one down. When the calculation fails the list stays null, and callers must test for
 * that first.
 */
#include "graphics/logs/elements/draw_samples.h"

#include <algorithm>
#include <cmath>

#include "framework/classes/translation_types.h"
#include "core/messages.h"
#include "core/real_numbers.h"
#include "data/objects/persistence/objects_cache.h"
#include "data/objects/vardok_object.h"
#include "graphics/elements/draw_rectangle.h"
#include "graphics/elements/draw_text.h"
#include "graphics/elements/flex_pages.h"
#include "graphics/elements/legend_items.h"
#include "graphics/elements/scale_params.h"
#include "graphics/logs/elements/log_element_names.h"
#include "graphics/logs/elements/sample_settings.h"
#include "drawing/device_context.h"
#include "drawing/draw_options.h"
#include "drawing/font.h"
#include "drawing/grf_export.h"
#include "drawing/line.h"
#include "drawing/sign_libraries.h"
#include "drawing/sign_outline.h"
#include "drawing/world_system.h"
#include "graphics/reports/table_selection.h"
#include "graphics/sections/objectgraphics/vardok_object_graphics.h"
#include "framework/persistent/vardok_files.h"
#include "model/tables/field_defs.h"
#include "model/tables/table_structure.h"

// The child numbers are used elsewhere: SampleParams fetches child 2 by its number and
// InitColumnSettings passes the same one, so they have to change together.
VARDOK_IMPLEMENT_CLASS(TVClass_DrawSamples, TVClass_GraphicElementar, 262,
                       {1, "Basic", "TVClass_GraphicBasic"},
                       {2, "SampleParams", "TVClass_Samples"})

namespace {

// A symbol of this draw type is placed by the symbol position, not at the label.
constexpr quint8 kPositionedSymbol = 8;

const TVClass_SampleGraphic* GraphicOf(const TVClass_Samples* P) {
  return P ? P->SampleDrawType()->SampleGraphicOptions()->SampleGraphic() : nullptr;
}

const TVClass_SampleTextOptions* TextOptionsOf(const TVClass_Samples* P) {
  return P ? P->SampleText()->SampleTextOptions() : nullptr;
}

// Texts are measured on a device; without one on a scratch image.
struct TMeasureDC {
  // Filled only when no device is given. DC points to either device, so the struct must live as
  // long as DC is in use.
  std::unique_ptr<TVImageDeviceContext> Scratch;
  TVDeviceContext* DC;
  explicit TMeasureDC(TVDeviceContext* AGiven) : DC(AGiven) {
    if (!DC) {
      Scratch = std::make_unique<TVImageDeviceContext>(1, 1);
      DC = Scratch.get();
    }
  }
};

// Depths and extents without a finite value count as 0, so no NaN reaches a drawing.
qint32 RoundedTo32(double V) {
  qint64 r = 0;
  // A finite value too large for 32 bits is held at the limit instead of wrapping round to the
  // other side of the page.
  return TryRound(V, r) ? SaturateInt32(r) : 0;
}

}  // namespace

void TVClass_DrawSamples::InitColumnSettings() { InitVardokClass<TVClass_Samples>(2, 2); }

void TVClass_DrawSamples::CreateRuntimeData() {
  inherited::CreateRuntimeData();
  PRBPics.reset();
  // 0 stands for a calculation without error; GetProblemInfo reads the negative results.
  CalcRes = 0;
}

void TVClass_DrawSamples::FreeRuntimeData() {
  PRBPics.reset();
  inherited::FreeRuntimeData();
}

QString TVClass_DrawSamples::GetUserClassName() const {
  return MasterMarked(ElementOrKindName(*this, 1069), IsMaster);
}

QString TVClass_DrawSamples::GetObjName() const { return MasterMarked(GetMsgText(1069), IsMaster); }

TV_Vardok* TVClass_DrawSamples::TreeViewUI_DefaultClass() {
  return FindParentClassChild(TVClass_ScaleParams::StaticClass());
}

TVClass_Samples* TVClass_DrawSamples::SampleParams() const { return GetObjectAs<TVClass_Samples>(2); }

// False when the settings are absent, so callers then follow the column layout.
bool TVClass_DrawSamples::TableMode() const {
  const TVClass_Samples* p = SampleParams();
  return p && p->SampleDrawType()->DrawType() == dsmpdt_table;
}

void TVClass_DrawSamples::SignSymbolTables(QString& ASignTable, QString& ASymbolTable) const {
  // Cleared first, so the names are empty rather than left over when no translation types are
  // loaded.
  ASignTable.clear();
  ASymbolTable.clear();
  if (VardokTranslationTypes) VardokTranslationTypes->GetSignSymbTables(SignTRC, ASignTable, ASymbolTable);
}

void TVClass_DrawSamples::LoadSgnSymTabs(const QString&) {
  if (TVClass_Samples* p = SampleParams()) p->LoadSgnSymTabs();
}

std::optional<quint16> TVClass_DrawSamples::FrameObjectNumber() const {
  const TVClass_Samples* p = SampleParams();
  return p ? std::optional<quint16>(p->SampleSourceOptions()->MFrameObjIndex()) : std::nullopt;
}

// Reports a problem just when an object is loaded and its calculation did not succeed. Without
// pictures the result kept in CalcRes selects the message, otherwise CalcError does; other values
// leave ProblemInfo as the frame check set it.
void TVClass_DrawSamples::GetProblemInfo(TVL_ProblemInfo& ProblemInfo) {
  GetProblemInfoFrameObjects(ProblemInfo);
  if (!DATA_GetObject(0) || CalcOK) return;
  auto set = [&](qint32 AProblem, qint32 ASolution) {
    ProblemInfo.TheProblem = AProblem;
    ProblemInfo.TheProblemStr = GetMsgText(AProblem);
    ProblemInfo.TheLoesung = ASolution;
    // A solution of 0 means there is none to offer and gives an empty text instead of looking up a
    // message.
    ProblemInfo.TheLoesungStr = ASolution ? GetMsgText(ASolution) : QString();
  };
  if (!HasPict()) {
    if (CalcRes == -2)
      set(6227, 6228);
    else if (CalcRes == -1)
      set(1238, 0);
  } else if (CalcError == 2) {
    set(1237, 1188);
  }
}

bool TVClass_DrawSamples::BuildParameterTree(TV_Vardok* PropVardok, qint32, TVClass_VardokTree* Tree,
                                             QString& InfoHint) {
  InfoHint = GetMsgText(2715);
  const TVClass_LoadedVardokObject* loaded = DATA_GetObject(0);
  TVClass_VardokObject* object = loaded ? loaded->LoadedObject : nullptr;
  if (!object || !Tree || !PropVardok) return true;
  const QString descriptor = object->TABLES_FindDataStructureDesc(9, false);
  // The class of the property being edited decides the last flag of the tree: true for the text
  // macro, false for the table selection. Other properties get the hint alone.
  if (dynamic_cast<TVClass_SampleTextMacro*>(PropVardok))
    object->TRANSLATE_BuildParameters(descriptor, Tree, nullptr, true);
  else if (dynamic_cast<TVClass_TableSelection*>(PropVardok))
    object->TRANSLATE_BuildParameters(descriptor, Tree, nullptr, false);
  return true;
}

// ---- Pictures -------------------------------------------------------------------------------------

QString TVClass_DrawSamples::GetDefaultTextMacro() const {
  const TVClass_LoadedVardokObject* loaded = DATA_GetObject(0);
  return loaded && loaded->LoadedObject ? loaded->LoadedObject->SAMPLES_CreateDefaultTranslation() : QString();
}

// Settles the two translation numbers used for the pictures. A setting of 0 means the object's own
// number: with 0 for the signs, 7 for the texts and an own number of 4, SignTRC becomes 4 and
// TextTRC 7. Without an object the earlier values stay.
void TVClass_DrawSamples::GetCalculateParams(TVClass_VardokObject* VardokObject) {
  TVClass_Samples* p = SampleParams();
  if (!VardokObject || !p) return;
  const quint8 own = quint8(VardokObject->TRC_GetPRBDrvNumb());
  const quint8 sign = GraphicOf(p)->SampleTRC();
  const quint8 text = TextOptionsOf(p)->TextTRC();
  SignTRC = sign != 0 ? sign : own;
  TextTRC = text != 0 ? text : own;
  TVClass_SampleTextMacro* macro = p->SampleText()->SampleTextMacro();
  // A macro not written by the user is renewed from the object at each call, so it follows the
  // data; a user's macro is left alone.
  if (macro->TextType() != dstmt_user) macro->SetTextMacro(VardokObject->SAMPLES_CreateDefaultTranslation());
}

// Builds PRBPics anew. The old list goes first, so whichever exit is taken, no pictures of an
// earlier object remain.
void TVClass_DrawSamples::CreateElementPictures() {
  PRBPics.reset();
  const TVClass_ScaleParams* scale = INFO_GetScaleParams();
  const TVClass_LoadedVardokObject* loaded = DATA_GetObject(0);
  TVClass_VardokObject* object = loaded ? loaded->LoadedObject : nullptr;
  TVClass_Samples* p = SampleParams();
  if (!scale || !object || !p || !object->TABLES_FindTableByType(9)) return;
  // The preparer holds no state: the frame's one when it has one, else one for this call.
  std::unique_ptr<TV_Vardok> local;
  auto* graphics = dynamic_cast<TVClass_VardokObjectGraphics*>(CALC_GetVardokObjectGraphics());
  // The local one is owned by this function and is released at its end; graphics must not be kept
  // beyond that.
  if (!graphics) {
    local = TV_Vardok::CreateLocal(TVClass_VardokObjectGraphics::StaticClass());
    graphics = static_cast<TVClass_VardokObjectGraphics*>(local.get());
  }
  // Has to run before the calculation, which takes SignTRC, TextTRC and the text macro settled
  // there.
  GetCalculateParams(object);
  const TVClass_SampleSourceOptions* src = p->SampleSourceOptions();
  const TVClass_TableSelection* selection = src->Selection();
  auto pics = std::make_unique<TSVO_SamplePics>();
  // The pictures are collected in a local list and reach the member only after success and all
  // corrections, so no half-built list can be drawn. CalcRes keeps the reason of a failure.
  CalcRes = graphics->SAMPLES_CalculatePictures(
      object, SignTRC, TextTRC, INFO_UnitSystem(), scale->RangeFinalFrom(), scale->RangeFinalTo(),
      GetAngleFactorFromFrame(), scale->AutoRange(), GraphicOf(p)->SymbolField(),
      p->SampleText()->SampleTextMacro()->TextMacro(), src->Probenarten(), src->ProbenartenField(),
      src->ProbenartenExl(), selection ? selection->ExpressionMacro() : QString(), *pics, src->SampleBeginField(),
      src->SampleEndField());
  if (CalcRes != 0) return;
  // Both corrections use the same scaling, once with the frame's angle factor and once with its
  // depth factor. They come before the elevation shift, which would otherwise be scaled as well.
  if (UseAngleInGraphic()) pics->RecalcBoreholeAngle(GetAngleFactorFromFrame());
  if (UseDepthFactorInGraphic()) pics->RecalcBoreholeAngle(GetDepthFactorFromFrame());
  // Shifts the depths by the difference between the frame's elevation and the object's own: 105
  // against 100 gives 5. An own elevation that is NaN counts as 0, since it would spoil the depths
  // of the whole list.
  if (double elevation = 0; DATA_MFrameUseElevation(elevation)) {
    const double own = loaded->Elevation();
    pics->RecalcElevation(elevation - (std::isnan(own) ? 0.0 : own));
  }
  PRBPics = std::move(pics);
}

QString TVClass_DrawSamples::GetPRBTxt(qint32 I) const {
  // The depth queries below test PictCount in the same way before they touch the list, so it must
  // be 0 while PRBPics is null.
  return I >= 0 && I < PictCount() ? PRBPics->Item(I)->Text : QString();
}

// The unit selects the scale for drawing and hit test, so there has to be one: metres stand in
// when the structure, the field or its symbol is absent.
QString TVClass_DrawSamples::INFO_GetDepthUnitSymbol() const {
  const TVClass_LoadedVardokObject* loaded = DATA_GetObject(0);
  const TVClass_VardokObject* object = loaded ? loaded->LoadedObject : nullptr;
  const TVClass_TableStructure* structure = object ? object->TABLES_FindDataStructure(9, false) : nullptr;
  const TVClass_FieldDef* f = structure ? structure->GetDepthToFld() : nullptr;
  const QString unit = f ? f->GetUnitSymbol(FieldUnitSystemUnit, INFO_UnitSystem()) : QString();
  return unit.isEmpty() ? QStringLiteral("m") : unit;
}

// Takes the last picture, not the largest value, and so depends on the pictures being in order of
// depth.
double TVClass_DrawSamples::GetMaxTiefe() const { return PictCount() > 0 ? PRBPics->Item(PictCount() - 1)->LG : 0; }

double TVClass_DrawSamples::GetMaxTiefeParams() const {
  // Asks the table rather than the pictures, so it can answer before they are calculated.
  const TVClass_LoadedVardokObject* loaded = DATA_GetObject(0);
  return loaded && loaded->LoadedObject ? loaded->LoadedObject->TABLES_GetMaxTableDepth(9) : 0;
}

double TVClass_DrawSamples::PictLG(qint32 Nr) const { return Nr >= 0 && Nr < PictCount() ? PRBPics->Item(Nr)->LG : 0; }

// The first picture answers with the start of the range instead of its own top: for a first sample
// from 3 to 4 this is 0 with an automatic range, or else the range's start. The pages thus begin
// there and not at the sample.
double TVClass_DrawSamples::PictHG(qint32 Nr) const {
  const TVClass_ScaleParams* scale = INFO_GetScaleParams();
  if (!scale || Nr < 0 || Nr >= PictCount()) return 0;
  if (Nr > 0) return PRBPics->Item(Nr)->HG;
  return scale->AutoRange() ? 0 : scale->RangeFinalFrom();
}

// A master without user breaks ends a page where the next one begins: at that page's begin depth
// with automatic breaks, otherwise at the top of its first picture. The last page has no successor
// and, like the other cases, goes to the base class.
double TVClass_DrawSamples::GetPageEnd(qint32 OnPage) const {
  const TVClass_ScaleParams* scale = INFO_GetScaleParams();
  const TFlexPages* pages = CALC_GetFlexPages();
  if (!scale || !CalcOK || !HasPict() || scale->UserBreak() || !IsMaster || !pages || OnPage < 1 ||
      OnPage >= CALC_GetPageCount())
    return TVClass_GraphicElementar::GetPageEnd(OnPage);
  return scale->AutoBreak() ? pages->BeginDepth(OnPage + 1) : PictHG(pages->BeginPic(OnPage + 1));
}

// SumM is the span from the smallest top to the largest bottom. Maecht is the largest thickness or
// distance from one sample's top to the next one's bottom. Samples from 1 to 2 and from 4 to 5
// give a SumM of 4, and a Maecht of 4 for the step from 1 to 5.
void TVClass_DrawSamples::GetSumAndMae(double& SumM, double& Maecht) const {
  SumM = Maecht = 0;
  if (PictCount() == 0) return;
  // The first sample is compared with a previous top of 0, so its depth below the start counts as
  // a step too.
  double largest = -100000, smallest = 100000, previousHG = 0;
  for (qint32 i = 0; i < PictCount(); ++i) {
    const TSVO_SamplePic& p = *PRBPics->Item(i);
    largest = std::max(largest, p.LG);
    smallest = std::min(smallest, p.HG);
    Maecht = std::max(Maecht, p.LG - p.HG);
    if (p.LG > previousHG) Maecht = std::max(Maecht, p.LG - previousHG);
    previousHG = p.HG;
  }
  SumM = largest - smallest;
}

bool TVClass_DrawSamples::GetMinElWide(qint32 AUserWide, qint32& ObjXWide, double& ObjYBeg, double& ObjYEnd) {
  const TVClass_ScaleParams* scale = INFO_GetScaleParams();
  if (!scale) return false;
  // A width of -1 means that the user set none and gives 200; others are raised to at least 100,
  // so 60 becomes 100. It is set even when the function then returns false for lack of pictures.
  ObjXWide = std::max(AUserWide == -1 ? 200 : AUserWide, 100);
  if (!HasPict()) return false;
  // A NaN or infinite depth becomes 0, so the frame gets a finite range.
  const auto metres = [](double AValue) { return std::isfinite(AValue) ? AValue : 0.0; };
  if (scale->AutoRange()) {
    ObjYBeg = 0;
    ObjYEnd = metres(GetMaxTiefe());
  } else {
    ObjYBeg = metres(scale->RangeFrom());
    ObjYEnd = metres(scale->RangeTo());
  }
  return true;
}

// ---- Calculation --------------------------------------------------------------------------------

qint32 TVClass_DrawSamples::WideForText() const {
  const TVClass_GraphicBasic* b = Basic();
  const TVClass_Samples* p = SampleParams();
  if (!b || !p) return 0;
  // Takes 20 units off at both sides, the strips in which DrawProben draws the table's ticks.
  if (TableMode()) return b->XWide() - 40;
  // The space right of the sign, less 20 on either side of the label. With a width of 300 and
  // InnerRight 80 this leaves 180. InnerRight comes from PrepareCalculation, which must have run
  // before.
  return b->XWide() - InnerRight - (TextOptionsOf(p)->DrawData() ? 40 : 0);
}

quint8 TVClass_DrawSamples::PrepareCalculation(const TWO_System& World) {
  const TVClass_LoadedVardokObject* loaded = DATA_GetObject(0);
  GetCalculateParams(loaded ? loaded->LoadedObject : nullptr);
  CorrectBasePX(World);
  TVClass_GraphicBasic* b = Basic();
  const TVClass_Samples* p = SampleParams();
  if (!b || !p) return 0;
  // The inner edge is needed by WideForText and the drawing even when the width is not automatic,
  // so it is set before that exit.
  InnerRight = TableMode() ? b->XWide() - 20 : GraphicOf(p)->RectangleWidth();
  if (!p->SampleDrawType()->AutoXWide()) return 0;
  qint32 widest = 0;
  // Looks for the widest label without word breaks, measured on a scratch image because no device
  // is passed in.
  if (TextOptionsOf(p)->DrawData() && PictCount() > 0) {
    TMeasureDC m(nullptr);
    auto text = TV_Vardok::CreateLocal(TVClass_DrawText::StaticClass());
    auto* t = static_cast<TVClass_DrawText*>(text.get());
    t->PrepareSimpleText(this, b->Layer(), p->SampleText()->Schriftart());
    for (qint32 i = 0; i < PictCount(); ++i) {
      const QString& s = PRBPics->Item(i)->Text;
      if (s.isEmpty()) continue;
      qint32 w = 0, h = 0;
      t->CalcTextExtentionNoWordBreak(*m.DC, World, s, w, h);
      widest = std::max(widest, w);
      // Overwritten by each label in turn; CalculatePlace sets both again for the sample it
      // handles.
      ScreenTextBlockHigh = h;
      RealMLineTextXWide = w;
    }
  }
  // The reverse of WideForText: a widest label of 150 with InnerRight 80 needs 270, and
  // WideForText then returns 150 again. The element is widened if it falls short but not narrowed.
  const qint32 need = TableMode() ? widest + 40 : widest + InnerRight + 40;
  if (b->XWide() < need) b->SetXWide(need);
  return 0;
}

// Measures one label, reserves the height its sample needs and has CheckTextAlign place the text
// in it. Leaves the block's height, width and top in members that DrawProben reads straight
// afterwards, so it must be called anew for each sample. Returns whether the widest line fits the
// text width.
bool TVClass_DrawSamples::CalculatePlace(TVDeviceContext* CalcDC, const TWO_System& World, qint32 PictNr,
                                         double PictHigh, QString& TheText) {
  TheText.clear();
  const TVClass_ScaleParams* scale = INFO_GetScaleParams();
  const TVClass_Samples* p = SampleParams();
  const TVClass_GraphicBasic* b = Basic();
  if (!scale || !p || !b) return true;
  // Cleared first, so a sample without a label does not inherit the size of the one before.
  ScreenTextBlockHigh = 0;
  RealMLineTextXWide = 0;
  if (TextOptionsOf(p)->DrawData()) {
    TheText = GetPRBTxt(PictNr);
    if (!TheText.isEmpty()) {
      TMeasureDC m(CalcDC);
      auto text = TV_Vardok::CreateLocal(TVClass_DrawText::StaticClass());
      auto* t = static_cast<TVClass_DrawText*>(text.get());
      t->PrepareSimpleText(this, b->Layer(), p->SampleText()->Schriftart());
      qint32 w = 0, h = 0;
      t->CalcTextExtentionWordBreak(*m.DC, World, TheText, WideForText(), w, h);
      ScreenTextBlockHigh = h;
      RealMLineTextXWide = w;
    }
  }
  const bool fits = WideForText() >= RealMLineTextXWide;
  const TVClass_SampleGraphic* g = GraphicOf(p);
  // The sample reserves at least the height of its label, and more when its sign is higher.
  qint32 block = ScreenTextBlockHigh;
  if (g->UseIntervallHeight()) {
    const double outScale = scale->GetGraphicOutScaleUCS(INFO_GetDepthUnitSymbol());
    qint64 h = 0;
    // A sample 0.5 thick at a scale of 0.01 needs 50 units, so a label 30 high reserves 50. The
    // test on outScale prevents a division by 0, and a quotient that cannot be rounded leaves the
    // label's height.
    if (outScale > 0 && TryRound(PictHigh / outScale, h)) block = std::max(block, SaturateInt32(h));
  } else if (g->RectangleHeight() > block) {
    // The 5 units part a sign from the next one. They are added only when the sign is higher than
    // its label: a sign of 40 beside a label of 30 reserves 45, one of 25 leaves 30.
    block = g->RectangleHeight() + 5;
  }
  CheckTextAlign(TextOptionsOf(p)->TextAlignTRC(), true, block, ScreenTextBlockHigh, AlignedTextBlockTop);
  return fits;
}

bool TVClass_DrawSamples::CalculatePlace(TVDeviceContext* CalcDC, const TWO_System& World, qint32 PictIndex,
                                         double Length, qint32&) {
  QString text;
  // For callers that need just the placing; the text is dropped and the last argument is not set.
  return CalculatePlace(CalcDC, World, PictIndex, Length, text);
}

void TVClass_DrawSamples::CalcDraw(TVDeviceContext* CalcDC) {
  // The area shown so far is recorded before the calculation can change it; the frame is told
  // last, when the new coordinates are in place.
  AddRectToUpdNew(ScreenRefreshRectangle);
  DoCalculation(CalcDC, false);
  CalcWorldCoord();
  inherited::CalcDraw(CalcDC);
  FrameCALC_ChildUpdated(IsMaster ? VLPU_Master : VLPU_NoMaster);
}

void TVClass_DrawSamples::LEGEND_AddItems(quint8 AItemTypes, TVClass_LegendItems* ADestinationItems) {
  // AItemTypes is a set of bits, one for each item type, so the samples are asked for by their own
  // bit. Without pictures nothing is added.
  const TVClass_Samples* p = SampleParams();
  if (!ADestinationItems || !p || !(AItemTypes & (1u << legit_Samples)) || !PRBPics || !GraphicOf(p)->ShowInLegend())
    return;
  QString signTable, symbolTable;
  SignSymbolTables(signTable, symbolTable);
  const TVClass_Line& line = *p->SampleDrawType()->SampleGraphicOptions()->SymbolLine();
  for (qint32 i = 0; i < PRBPics->Count(); ++i)
    ADestinationItems->AddSampleLegendSymbol(*PRBPics->Item(i), signTable, symbolTable, line);
}

// ---- Drawing ------------------------------------------------------------------------------------

void TVClass_DrawSamples::DrawToDevice(TVDeviceContext* DrawDC, TV_Vardok* ParentClass, const TWO_System& World,
                                       TVL_DrawOptions& DrawOpt) {
  if (CalcOK) {
    // An active page below 1 is treated as the first page, so the depth queries get a valid
    // number.
    const qint32 page = std::max(1, GetGraphActPage());
    const double begin = GetPageBeg(page), end = GetPageEnd(page);
    if (!DRAW_IsOnPage(page)) return;
    TV_Vardok* parent = ParentClass;
    // When an export block is given, the elements go under it instead of the parent passed in.
    if (TVClass_GrfExpGroup* block = CheckExportBlock(ParentClass, QString())) parent = block;
    DrawProben(DrawDC, parent, World, DrawOpt, page, begin, end);
    return;
  }
  // Without a valid calculation a mark is drawn in place of the samples, and only on a device
  // whose options allow it. The three causes have their own colours: no object, pictures present
  // but not valid, and no pictures. The last is not marked in the object layer of a section.
  if (!DrawDC || !DrawOptionsShowNoData(DrawOpt)) return;
  if (!DATA_GetObject(0)) {
    DrawErrorFaks(DrawDC, World, 0xFF0000);
    return;
  }
  if (HasPict()) {
    DrawErrorFaks(DrawDC, World, 0x0000FF);
    return;
  }
  if (ElementInSectionObjectLayer()) return;
  DrawErrorFaks(DrawDC, World, 0xFF00FF);
}

// Fixes the vertical lines of the layout, then draws the samples in order through drawOne. DrawDC
// may be null in an export: measuring goes through m.DC, while the drawing calls get the device as
// it was passed.
void TVClass_DrawSamples::DrawProben(TVDeviceContext* DrawDC, TV_Vardok* ParentClass, const TWO_System& World,
                                     TVL_DrawOptions& DrawOpt, qint32 ThePage, double BegPage, double EndPage) {
  TVClass_Samples* p = SampleParams();
  const TVClass_GraphicBasic* b = Basic();
  if (!p || !b || !PRBPics) return;
  QString signTable, symbolTable;
  SignSymbolTables(signTable, symbolTable);
  const qint32 x = b->XPos(), w = b->XWide();
  // The cursor starts at the top for each page and moves down as CalculatePlace reserves room.
  ScreenActTextBegin = b->YPos();
  const qint32 elementBottom = b->YPos() + b->YWide();
  const bool table = TableMode();
  // With x 100, a width of 300 and InnerRight 80 a column's label starts at 200, the interval bar
  // runs from 376 to 380, and the ticks bend at 390 and end at 400. The label's width from
  // WideForText ends at 380 and so just covers the bar.
  const qint32 tickEndL = x + 10, tableLeft = x + 20, textLeft = table ? x + 20 : x + InnerRight + 20,
               barLeft = x + w - 24, innerRight = x + w - 20, tickStartR = x + w - 10, right = x + w;
  const TVClass_ScaleParams* scale = INFO_GetScaleParams();
  if (!scale) return;
  const double outScale = scale->GetGraphicOutScaleUCS(INFO_GetDepthUnitSymbol());
  const TFlexPages* pages = CALC_GetFlexPages();
  TMeasureDC m(DrawDC);
  auto holder = TV_Vardok::CreateLocal(TVClass_DrawText::StaticClass());
  auto* writer = static_cast<TVClass_DrawText*>(holder.get());
  writer->PrepareSimpleText(this, b->Layer(), p->SampleText()->Schriftart());
  qint32 lineHigh = 0;
  if (TVClass_Font* f = writer->Font()) {
    f->SetTextAlign(0);
    lineHigh = f->GetLineHighWorld(World);
  }
  TVClass_SampleGraphicOptions* go = p->SampleDrawType()->SampleGraphicOptions();
  const TVClass_SampleGraphic* g = go->SampleGraphic();
  const TVClass_SampleTable* tl = p->SampleDrawType()->SampleTable();
  const TVClass_SampleTextOptions* to = TextOptionsOf(p);
  const quint8 layer = b->Layer();
  const bool onScreen = DrawOpt.OutDest == VLDT_Screen;
  // C tells how many of the four points count; the unused ones stay 0. A line that is not set is
  // skipped.
  auto line = [&](const TVClass_Line* L, qint32 C, qint32 X1, qint32 Y1, qint32 X2, qint32 Y2, qint32 X3 = 0,
                  qint32 Y3 = 0, qint32 X4 = 0, qint32 Y4 = 0) {
    if (L) L->DrawWorldAnstrich(DrawDC, ParentClass, World, layer, C, X1, Y1, X2, Y2, X3, Y3, X4, Y4);
  };
  // Draws one sample. Top and Bottom are its true y values and Span its thickness in depth units;
  // the cursor may already lie lower because of earlier labels.
  auto drawOne = [&](qint32 I, double Span, qint32 Top, qint32 Bottom) {
    QString text;
    CalculatePlace(m.DC, World, I, Span, text);
    // With overlapping allowed the cursor returns to the sample's own bottom, so labels do not
    // push one another down. A block that would reach lower is lifted: 30 high with a Bottom of
    // 200 it starts at 170.
    if (to->AllowOverlapping()) {
      ScreenActTextBegin = Bottom;
      if (Bottom < ScreenTextBlockHigh + AlignedTextBlockTop) AlignedTextBlockTop = Bottom - ScreenTextBlockHigh;
    }
    // Left out on the screen once the cursor is past the element; other outputs still get the
    // sample.
    if (onScreen && elementBottom < ScreenActTextBegin) return;
    const TSVO_SamplePic& pic = *PRBPics->Item(I);
    qint32 signMiddle = 0;
    if (!table) {
      qint32 top = 0, bottom = ScreenActTextBegin;
      if (g->UseIntervallHeight()) {
        // The sign keeps the height of its interval but ends at the cursor: with Top 180, Bottom
        // 200 and the cursor at 250 it runs from 230 to 250.
        top = ScreenActTextBegin + Top - Bottom;
      } else {
        const qint32 h = g->RectangleHeight();
        top = bottom - h;
        // Such a sign is placed by its depth and ignores the cursor. In the default position a
        // sign 40 high in an interval from 100 to 200 lies from 130 to 170.
        if (pic.DrawType == kPositionedSymbol) {
          switch (g->SymbolPosition()) {
            case dsmpsp_top: top = Top; break;
            case dsmpsp_bottom: top = Bottom - h; break;
            default: top = Top + (Bottom - Top) / 2 - h / 2; break;
          }
          bottom = top + h;
        }
      }
      signMiddle = top + (bottom - top) / 2;
      // A width of 0 means that no sign is wanted; the leader further down uses the same test.
      if (g->RectangleWidth() != 0 && SignRegistry)
        SignRegistry->DrawSample(DrawDC, ParentClass, World, layer, onScreen, pic, *go->SymbolLine(),
                                 RectLTRB(x, top, x + g->RectangleWidth(), bottom), signTable,
                                 symbolTable, g->DrawColors());
      // The bar uses Top and Bottom directly, so it shows the true interval even when sign and
      // label have moved.
      if (g->DrawIntervall()) {
        auto outline = TV_Vardok::CreateLocal(TVClass_SignOutLine::StaticClass());
        auto* o = static_cast<TVClass_SignOutLine*>(outline.get());
        o->SetSolidSingleColor(go->BottomTick()->Color());
        auto rect = TV_Vardok::CreateLocal(TVClass_DrawRectangle::StaticClass());
        static_cast<TVClass_DrawRectangle*>(rect.get())
            ->SimpleRectangleOut(this, layer, DrawDC, ParentClass, World, o, DrawOpt,
                                 RectLTRB(barLeft, Top, innerRight, Bottom));
        if (g->DrawTicks()) {
          line(go->DepthTick(), 2, barLeft, Top, right, Top);
          line(go->DepthTick(), 2, barLeft, Bottom, right, Bottom);
        }
      }
    }
    if (to->DrawData() && !text.isEmpty()) {
      writer->RectangleTextOut(DrawDC, ParentClass, World, DrawOpt, 0, true,
                               RectLTRB(textLeft, AlignedTextBlockTop, textLeft + WideForText(),
                                        AlignedTextBlockTop + ScreenTextBlockHigh),
                               text);
      // Close samples push their labels down while their signs stay at their depths: a
      // label that no longer stands beside its sign is joined to it by a leader from the
      // sign to its first line, so that it never reads as the label of the sign beside it.
      if (!table && g->RectangleWidth() != 0 &&
          (signMiddle < AlignedTextBlockTop || signMiddle > AlignedTextBlockTop + ScreenTextBlockHigh)) {
        // The middle of the first line. The smaller height is taken so that the point stays inside
        // a block lower than a line.
        const qint32 first = AlignedTextBlockTop + std::min(lineHigh, ScreenTextBlockHigh) / 2;
        const qint32 from = x + g->RectangleWidth();
        line(go->DepthTick(), 4, from + 2, signMiddle, from + 6, signMiddle, textLeft - 6, first, textLeft - 2, first);
      }
    }
    // The lower end of the sample on the label's side: its own bottom, or the cursor if the label
    // reaches further. With Bottom 200 and the cursor at 230 the lines inside run at 230 and bend
    // to 200 at the outer edge.
    const qint32 y1 = std::max(Bottom, ScreenActTextBegin);
    if (table) {
      line(tl->Boundaries(), 2, tableLeft, y1, innerRight, y1);
      line(tl->Boundaries(), 2, x, AlignedTextBlockTop, right, AlignedTextBlockTop);
      line(tl->Ticks(), 3, x, Bottom, tickEndL, Bottom, tableLeft, y1);
      line(tl->Ticks(), 3, innerRight, y1, tickStartR, Bottom, right, Bottom);
      line(tl->Sides(), 2, x, AlignedTextBlockTop, x, Bottom);
      line(tl->Sides(), 2, right, AlignedTextBlockTop, right, Bottom);
    } else if (g->DrawTicks()) {
      line(go->BottomTick(), 2, x + InnerRight, y1, innerRight, y1);
      line(go->DepthTick(), 3, innerRight, y1, tickStartR, Bottom, right, Bottom);
    }
  };
  // A master without breaks draws the pictures assigned to the page, with their full thickness;
  // any other case goes through the whole list and takes what the page shows.
  const bool pictureTaking = IsMaster && !scale->UserBreak() && !scale->AutoBreak() && pages;
  if (pictureTaking) {
    const qint32 last = std::min(pages->EndPic(ThePage), PictCount() - 1);
    // Both ends are cut to the existing pictures, so a page without samples leaves the loop at
    // once.
    for (qint32 i = std::max(0, pages->BeginPic(ThePage)); i <= last; ++i) {
      const TSVO_SamplePic& pic = *PRBPics->Item(i);
      qint32 top = 0, bottom = 0;
      if (!CalculateLayerY(BegPage, EndPage, pic.HG, pic.LG, outScale, top, bottom, true)) continue;
      drawOne(i, pic.LG - pic.HG, top, bottom);
    }
    return;
  }
  for (qint32 i = 0; i < PictCount(); ++i) {
    const TSVO_SamplePic& pic = *PRBPics->Item(i);
    double s = 0, e = 0;
    QRect r;
    if (!CalculateLayerY(BegPage, EndPage, pic.HG, pic.LG, outScale, s, e, r)) continue;
    // A sample the page end cuts is drawn on the page where it ends.
    if (!g->UseIntervallHeight() && CompareReals(pic.LG, e) != 0) continue;
    qint32 top = 0, bottom = 0;
    CalculateLayerY(BegPage, EndPage, pic.HG, pic.LG, outScale, top, bottom, true);
    // Passes the thickness of the visible part, so the reserved height matches what this page
    // shows.
    drawOne(i, e - s, top, bottom);
  }
}

// ---- Editing ------------------------------------------------------------------------------------

TVL_RightInfo TVClass_DrawSamples::GetRightInfo(qint32 APage, const QPoint& MousePnt) const {
  TVL_RightInfo info = inherited::GetRightInfo(APage, MousePnt);
  const TVClass_ScaleParams* scale = INFO_GetScaleParams();
  const TVClass_GraphicBasic* b = Basic();
  // Without valid pictures or on another page the answer of the base class stands, as it does when
  // no sample is hit.
  if (!CalcOK || !scale || !b || !PRBPics || !DRAW_IsOnPage(APage)) return info;
  const double outScale = scale->GetGraphicOutScaleUCS(INFO_GetDepthUnitSymbol());
  const double begin = GetPageBeg(APage), end = GetPageEnd(APage);
  // Tests the full width of the element with its edges included. Parameter counts from 1, while
  // the pictures count from 0. The caller stops at the first hit, so on a shared edge the earlier
  // sample wins.
  auto hit = [&](qint32 I, qint32 ATop, qint32 ABottom) {
    if (MousePnt.x() < b->XPos() || MousePnt.x() > b->XPos() + b->XWide() || MousePnt.y() < ATop ||
        MousePnt.y() > ABottom)
      return false;
    info.Parameter = I + 1;
    info.Rectangle = RectLTRB(b->XPos(), ATop, b->XPos() + b->XWide(), ABottom);
    return true;
  };
  const TFlexPages* pages = CALC_GetFlexPages();
  if (!IsMaster || scale->UserBreak() || !pages) {
    for (qint32 i = 0; i < PictCount(); ++i) {
      double s = 0, e = 0;
      QRect r;
      if (CalculateLayerY(begin, end, PRBPics->Item(i)->HG, PRBPics->Item(i)->LG, outScale, s, e, r) &&
          hit(i, r.top(), r.bottom()))
        break;
    }
    return info;
  }
  // Written this way round so that a NaN scale is turned away as well as 0 or a negative one.
  if (!(outScale > 0)) return info;
  const qint32 first = std::max(0, pages->BeginPic(APage)), last = std::min(pages->EndPic(APage), PictCount() - 1);
  if (first > last) return info;
  const double a = PRBPics->Item(first)->HG;
  for (qint32 i = first; i <= last; ++i) {
    const TSVO_SamplePic& pic = *PRBPics->Item(i);
    // The page's first picture begins at the top of the element, and depths are measured from
    // there. With a first top of 10, a scale of 0.01 and YPos 100, a sample from 12 to 13 can be
    // hit between 300 and 400.
    if (hit(i, b->YPos() + RoundedTo32((pic.HG - a) / outScale), b->YPos() + RoundedTo32((pic.LG - a) / outScale))) break;
  }
  return info;
}

void TVClass_DrawSamples::DrawFaks(TVDeviceContext* ActDC, qint32 FaxMode, const TWO_System& World, quint8 ActCorner,
                                   qint32 ByX, qint32 ByY) {
  // A corner is handled by the base class. Corner 0 shifts the whole outline by ByX and ByY.
  if (ActCorner != 0) {
    inherited::DrawFaks(ActDC, FaxMode, World, ActCorner, ByX, ByY);
    return;
  }
  const TVClass_GraphicBasic* b = Basic();
  if (!ActDC || !b) return;
  const double left = ExtR.left() + ByX, right = RectRight(ExtR) + ByX;
  const double top = ExtR.top() + ByY, bottom = RectBottom(ExtR) + ByY;
  // The shifted outline consists of the upper and lower edge and a box in the middle third: at a
  // height of 300 the box runs from 100 to 200 below the top.
  const qint32 third = b->YWide() / 3;
  World.Line(*ActDC, left, top, right, top);
  World.Line(*ActDC, left, bottom, right, bottom);
  World.Rectangle(*ActDC, left, top + third, right, top + 2 * third);
}
