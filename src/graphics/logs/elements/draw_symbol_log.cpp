/*
 * Draws a column of symbols beside a log, one for each depth interval of a table in the bound
 * object. CreateElementPictures turns the table into a picture list and picks the language number;
 * CalcDraw then decides whether the column can be drawn, and DrawToDevice places the pictures that
 * fall on the current page. Page limits and depth unit come from the master element, so nothing is
 * drawn until the master has been calculated. Legend and drawing share the picture list and the
 * symbol tables chosen by FLanguageID, so both depend on the pictures having been built first.
 */
#include "graphics/logs/elements/draw_symbol_log.h"

#include <algorithm>
#include <cmath>

#include "framework/classes/translation_types.h"
#include "core/real_numbers.h"
#include "data/objects/persistence/objects_cache.h"
#include "data/objects/vardok_object.h"
#include "graphics/elements/legend_items.h"
#include "graphics/elements/scale_params.h"
#include "graphics/logs/elements/log_element_names.h"
#include "graphics/logs/elements/symbol_log_settings.h"
#include "drawing/device_context.h"
#include "drawing/draw_options.h"
#include "drawing/grf_export.h"
#include "drawing/line.h"
#include "drawing/sign_libraries.h"
#include "drawing/world_system.h"
#include "graphics/sections/objectgraphics/vardok_object_graphics.h"
#include "framework/persistent/vardok_files.h"
#include "model/tables/table_description.h"
#include "model/tables/table_structure.h"

// Index 2 of the settings object is repeated in InitColumnSettings and SymbolLogParams; the three
// must change together.
VARDOK_IMPLEMENT_CLASS(TVClass_DrawSymbolLog, TVClass_GraphicElementar, 199,
                       {1, "Basic", "TVClass_GraphicBasic"},
                       {2, "SymbolLogParams", "TVClass_SymbolLog"})

namespace {

// A symbol of this draw type stands for its whole interval once: on the page where it ends.
constexpr qint32 kDrawOnLastPage = 42;

}  // namespace

void TVClass_DrawSymbolLog::InitColumnSettings() { InitVardokClass<TVClass_SymbolLog>(2, 2); }

void TVClass_DrawSymbolLog::CreateRuntimeData() {
  inherited::CreateRuntimeData();
  FLanguageID = 0;
  FSymbolLogPictures.reset();
}

// The pictures are released before the inherited part is torn down, the reverse of the order in
// CreateRuntimeData.
void TVClass_DrawSymbolLog::FreeRuntimeData() {
  FSymbolLogPictures.reset();
  inherited::FreeRuntimeData();
}

QString TVClass_DrawSymbolLog::GetUserClassName() const { return ElementOrKindName(*this, 1507); }

TV_Vardok* TVClass_DrawSymbolLog::TreeViewUI_DefaultClass() {
  TVClass_SymbolLog* p = SymbolLogParams();
  return p ? p->SymbolLogDataSource() : nullptr;
}

TVClass_SymbolLog* TVClass_DrawSymbolLog::SymbolLogParams() const { return GetObjectAs<TVClass_SymbolLog>(2); }

// FollowerWidth is called with or without pictures; the return value only tells whether there are
// any.
bool TVClass_DrawSymbolLog::GetMinElWide(qint32 AUserWide, qint32& ObjXWide, double& ObjYBeg, double& ObjYEnd) {
  FollowerWidth(AUserWide, 20, 20, ObjXWide, ObjYBeg, ObjYEnd);
  return HasPict();
}

std::optional<quint16> TVClass_DrawSymbolLog::FrameObjectNumber() const {
  const TVClass_SymbolLog* p = SymbolLogParams();
  return p ? std::optional<quint16>(p->SymbolLogDataSource()->MFrameObjIndex()) : std::nullopt;
}

// Both names are cleared first, so without translation types the caller gets empty strings and not
// its old values. The result depends on FLanguageID, which is 0 until CreateElementPictures has
// found the table.
void TVClass_DrawSymbolLog::SignSymbolTables(QString& ASignTable, QString& ASymbolTable) const {
  ASignTable.clear();
  ASymbolTable.clear();
  if (VardokTranslationTypes) VardokTranslationTypes->GetSignSymbTables(quint16(FLanguageID), ASignTable, ASymbolTable);
}

// ---- Pictures -------------------------------------------------------------------------------------

void TVClass_DrawSymbolLog::CreateElementPictures() {
  // Dropping the old list first means that each early return below leaves the element without
  // pictures, not with outdated ones.
  FSymbolLogPictures.reset();
  const TVClass_LoadedVardokObject* loaded = DATA_GetObject(0);
  TVClass_VardokObject* object = loaded ? loaded->LoadedObject : nullptr;
  const TVClass_SymbolLogDataSource* ds = SymbolLogParams() ? SymbolLogParams()->SymbolLogDataSource() : nullptr;
  if (!object || !ds) return;
  // The preparer holds no state: the frame's one when it has one, else one for this call.
  std::unique_ptr<TV_Vardok> local;
  // The local owner is declared outside the branch so that a preparer created here lives until the
  // calculation is done.
  auto* graphics = dynamic_cast<TVClass_VardokObjectGraphics*>(CALC_GetVardokObjectGraphics());
  if (!graphics) {
    local = TV_Vardok::CreateLocal(TVClass_VardokObjectGraphics::StaticClass());
    graphics = static_cast<TVClass_VardokObjectGraphics*>(local.get());
  }
  const QString descriptor = GetFinalLogDataSourceDesc(ds->DataSource());
  const TVClass_TableStructure* structure = object->TABLES_FindDataStructure(descriptor);
  if (!structure) return;
  // A language set in the data source wins; 0 means the table's own. With a setting of 0 and a
  // table language of 3 the result is 3, with a setting of 5 it is 5.
  FLanguageID = ds->SymbolLogTRC() != 0 ? ds->SymbolLogTRC() : structure->Description()->Tab_Language();
  auto pics = std::make_unique<TVOG_SymbolLogPictures>();
  if (!graphics->LAYERS_CalcSymbolLogPictures(object, descriptor, ds->GroupCode(), ds->UseComponentData(), *pics,
                                              FLanguageID))
    return;
  if (UseAngleInGraphic()) pics->RecalcBoreholeAngle(GetAngleFactorFromFrame());
  if (UseDepthFactorInGraphic()) pics->RecalcBoreholeAngle(GetDepthFactorFromFrame());
  // Shifts the pictures by the frame's elevation minus the object's own, where an unknown own
  // elevation (NaN) counts as 0. Frame 120 and own 115.5 give 4.5; with NaN the shift is 120.
  if (double elevation = 0; DATA_MFrameUseElevation(elevation)) {
    const double own = loaded->Elevation();
    pics->RecalcElevation(elevation - (std::isnan(own) ? 0.0 : own));
  }
  // The member is set only now, so a failed calculation never leaves a half-built list behind.
  FSymbolLogPictures = std::move(pics);
}

void TVClass_DrawSymbolLog::LEGEND_AddItems(quint8 AItemTypes, TVClass_LegendItems* ADestinationItems) {
  const TVClass_SymbolLog* p = SymbolLogParams();
  // legit_Consistency is a bit number, hence the shift before it is tested against AItemTypes.
  if (!ADestinationItems || !p || !(AItemTypes & (1u << legit_Consistency)) || !FSymbolLogPictures ||
      !p->SymbolLogDataSource()->ShowInLegend())
    return;
  QString signTable, symbolTable;
  SignSymbolTables(signTable, symbolTable);
  for (qint32 i = 0; i < FSymbolLogPictures->Count(); ++i)
    ADestinationItems->AddConsistencyLegendSymbol(FSymbolLogPictures->Item(i)->ConsistencyRefs, signTable,
                                                  *p->LineType());
}

// ---- Calculation and drawing ----------------------------------------------------------------------

void TVClass_DrawSymbolLog::CalcDraw(TVDeviceContext* CalcDC) {
  AddRectToUpdNew(ScreenRefreshRectangle);
  CalcOK = false;
  // CalcOK needs both pictures and a calculated master. CalcError tells the two master cases
  // apart: 1 for one not yet calculated, 10 for none. Without pictures it is not touched here.
  if (HasPict()) {
    const TVClass_GraphicElementar* master = CALC_GetMaster();
    if (master && master->CalcOK)
      CalcOK = true;
    else
      CalcError = master ? 1 : 10;
  }
  CalcWorldCoord();
  inherited::CalcDraw(CalcDC);
}

void TVClass_DrawSymbolLog::DrawToDevice(TVDeviceContext* DrawDC, TV_Vardok* ParentClass, const TWO_System& World,
                                         TVL_DrawOptions& DrawOpt) {
  const TVClass_GraphicElementar* master = CALC_GetMaster();
  const TVClass_ScaleParams* scale = INFO_GetScaleParams();
  TVClass_GraphicBasic* b = Basic();
  const TVClass_SymbolLog* p = SymbolLogParams();
  if (master && CalcOK && scale && b && p) {
    if (!FSymbolLogPictures || !SignRegistry) return;
    const double outScale = scale->GetGraphicOutScaleUCS(master->INFO_GetDepthUnitSymbol());
    // Written as a negation so that NaN is rejected along with zero and negative scales.
    if (!(outScale > 0)) return;
    QString signTable, symbolTable;
    SignSymbolTables(signTable, symbolTable);
    const qint32 page = GetGraphActPage();
    const double pageStart = master->GetPageBeg(page);
    const double pageEnd = master->GetPageEnd(page);
    // A strip half the element wide, centred in it.
    const qint32 half = b->XWide() / 2;
    // With XPos 100 and XWide 40, half is 20 and the strip runs from 110 to 130.
    const qint32 x1 = b->XPos() + half - b->XWide() / 4;
    // With an export block, the symbols below are attached to it instead of the caller's parent.
    if (TVClass_GrfExpGroup* block = CheckExportBlock(ParentClass, QString())) ParentClass = block;
    for (qint32 i = 0; i < FSymbolLogPictures->Count(); ++i) {
      const TVOG_SymbolLogPicture* pic = FSymbolLogPictures->Item(i);
      qint32 top = 0, bottom = 0;
      if (!CalculateLayerY(pageStart, pageEnd, pic->PictureTop, pic->PictureBottom, outScale, top, bottom, false))
        continue;
      // The first reference decides for the whole picture. With pages 0 to 10 and 10 to 20, an
      // interval from 8 to 12 is skipped on the first page, as 12 lies past its end, and drawn on
      // the second.
      if (pic->ConsistencyRefs[0].DrawType == kDrawOnLastPage &&
          (CompareReals(pic->PictureBottom, pageStart) < 0 || CompareReals(pic->PictureBottom, pageEnd) > 0))
        continue;
      SignRegistry->DrawKons(DrawDC, ParentClass, World, b->Layer(), QStringLiteral("SYMBOLLOG"),
                             DrawOpt.OutDest == VLDT_Screen, x1, top, bottom, half, half, pic->ConsistencyRefs,
                             symbolTable, signTable, *p->LineType());
    }
    // Leaves even if no interval fell on this page, so an empty page is not marked as an error.
    return;
  }
  // Reached only when the column could not be drawn. A missing object is marked even in a
  // section's object layer, while the other two cases, told apart by HasPict, stay unmarked there.
  if (!DrawDC || !DrawOptionsShowNoData(DrawOpt)) return;
  if (!DATA_GetObject(0)) {
    DrawErrorFaks(DrawDC, World, 0xFF0000);
    return;
  }
  if (ElementInSectionObjectLayer()) return;
  DrawErrorFaks(DrawDC, World, HasPict() ? 0x0000FF : 0xFF00FF);
}

// The drag outline is the top and bottom edge with an ellipse in the middle third: for a height of
// 90 it spans 30 to 60 below the top. DraggedColumn supplies the rectangle, and nothing is drawn
// when it returns false.
void TVClass_DrawSymbolLog::DrawFaks(TVDeviceContext* ActDC, qint32 FaxMode, const TWO_System& World,
                                     quint8 ActCorner, qint32 ByX, qint32 ByY) {
  TDraggedColumn c;
  if (!DraggedColumn(ActDC, FaxMode, World, ActCorner, ByX, ByY, c)) return;
  const double x = c.Left, y = c.Top, r = c.Right;
  World.Line(*ActDC, x, y, r, y);
  World.Line(*ActDC, x, y + c.High, r, y + c.High);
  World.Ellipse(*ActDC, x, y + c.High / 3, r, y + c.High / 3 + c.High / 3);
}
