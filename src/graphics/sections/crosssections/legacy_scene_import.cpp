/*
 * Rebuilds the scene lists of sections and site plans from legacy records. Both import functions
 * clear the target list, walk the legacy collection in its order, add a scene for each record they
 * accept, and then fill the object behind that scene. Section kinds are translated through a table
 * and unknown ones dropped, while site-plan kinds carry over with a single exception. Objects are
 * reached through dynamic_cast or a null check, so a scene whose object is missing or of another
 * type still keeps its name, width and offsets.
 */
#include "graphics/sections/crosssections/legacy_scene_import.h"

#include "graphics/document/legacy_graphic_import.h"
#include "graphics/document/site_plan_frame.h"
#include "graphics/document/site_plan_symbol.h"
#include "graphics/elements/graphic_basic.h"
#include "graphics/elements/palette_legacy_import.h"
#include "graphics/elements/text_params.h"
#include "drawing/line.h"
#include "graphics/sections/crosssections/section_scene.h"
#include "framework/persistent/legacy/legacy_graphics.h"

namespace {

// The legacy log-like scene kinds and the kinds they are now.
struct TKindMap {
  quint8 Legacy, Current;
};
// No Current value may be 0, because the section import uses 0 for "not found". A legacy kind
// without a row here loses its whole scene, not just its settings.
constexpr TKindMap kSectionKinds[] = {{29, 14}, {30, 15}, {31, 16}, {32, 17}, {33, 18}, {34, 19}, {36, 35}, {40, 39}};

// The settings of a log-like scene from the record of its legacy kind.
void ImportSceneSettings(const TVLO_SScene& L, TV_Vardok* ASettings) {
  // The reference taken below needs an object, and the caller passes SceneObject() on unchecked.
  if (!ASettings) return;
  // The switch is on the legacy number, since that decides which record is filled: kind 29 reads
  // DinColP although its scene is now kind 14. A row added to kSectionKinds brings no settings
  // across until it also has a case here.
  switch (L.ScType) {
    case 29: return ApplyLegacyLogSettings(L.DinColP, *ASettings);
    case 30: return ApplyLegacyLogSettings(L.AusbauP, *ASettings);
    case 31: return ApplyLegacyLogSettings(L.MSkalaP, *ASettings);
    case 32: return ApplyLegacyLogSettings(L.GrundwP, *ASettings);
    case 33: return ApplyLegacyLogSettings(L.ProbenP, *ASettings);
    case 36: return ApplyLegacyLogSettings(L.SondiP, *ASettings);
    case 40: return ApplyLegacyLogSettings(L.SonderP, *ASettings);
    default: return;
  }
}

// Borders, grid and grid texts of a site-plan frame scene.
void ImportFrameScene(const TVLP_LPRahmDef& L, TVClass_SitePlanFrame& AFrame) {
  TVClass_SitePlanBorders* borders = AFrame.Borders();
  // Stored as top, bottom, left, right.
  borders->SetDrawBorders(L.RahmDraw[2], L.RahmDraw[3], L.RahmDraw[0], L.RahmDraw[1]);
  ImportLegacyLine(L.RahmLineP, *borders->BorderLine());
  TVClass_SitePlanGrid* grid = AFrame.Grid();
  grid->SetDrawHorizontalGrid(L.GittDraw[0]);
  grid->SetDrawVerticalGrid(L.GittDraw[1]);
  grid->SetGridStep(L.GittStep);
  ImportLegacyLine(L.GittLineP, *grid->GridLine());
  TVClass_SitePlanGridText* text = AFrame.GridText();
  // The first switch stands for the left and right texts, the second for top and bottom.
  text->SetSideTexts(L.TextDraw[1], L.TextDraw[1], L.TextDraw[0], L.TextDraw[0]);
  text->SetTextDecimals(L.TextKomma);
  ImportLegacyFont(L.TextFontP, L.TextFontC, *text->Font());
}

// Which symbol, its colour and size, each fixed or from a data field, and the outline pen.
void ImportSymbolScene(const TVLP_LPSymDef& L, TVClass_SitePlanSymbol& ASymbol) {
  // Symbol, colour and size follow one pattern: the fixed value, a switch that any non-zero legacy
  // code turns on, and the data field. All three are copied whatever the switch says.
  TVClass_SitePlanSymbolType* type = ASymbol.SymbolType();
  type->SetSymbTab(L.SymbolP.SymbTab);
  type->SetIndex(quint16(L.SymbolP.SymbNr));
  type->SetReadFromData(L.SymType != 0);
  type->SetDataSource(L.SymFld);
  TVClass_SitePlanColorType* colour = ASymbol.ColorType();
  colour->SetColor(qint32(L.SymbolP.SymbDraw.FillSign.SignColor));
  colour->SetReadFromData(L.ColType != 0);
  colour->SetDataSource(L.ColFld);
  colour->SetTransparent(L.SymbolP.BackMode == 0);
  TVClass_SitePlanSizeType* size = ASymbol.SizeType();
  // The legacy record holds a single width, so both sides come out equal.
  size->SetSizeX(quint16(L.SWide));
  size->SetSizeY(quint16(L.SWide));
  size->SetReadFromData(L.WidType != 0);
  size->SetDataSource(L.WidFld);
  ASymbol.SymbolParams()->SetLineColorFromSymbol(L.PenType == 0);
}

}  // namespace

void ImportLegacySectionScenes(const TVLO_SScenen* ALegacyScenes, TVClass_SectionScenes& AScenes) {
  if (!ALegacyScenes) return;
  // A missing container leaves AScenes as it was, but one without a SceneList still empties it, so
  // this call has to stay between the two checks.
  AScenes.FreeAll();
  if (!ALegacyScenes->SceneList) return;
  for (const TVLO_SScene* legacy : CollItems<TVLO_SScene>(ALegacyScenes->SceneList.get())) {
    quint8 kind = 0;
    for (const TKindMap& k : kSectionKinds)
      if (k.Legacy == legacy->ScType) kind = k.Current;
    // Kind 30 arrives here as 15; a kind outside the table is still 0 and is skipped before any
    // scene is added.
    if (!kind) continue;
    TVClass_SectionScene* scene = AScenes.AddScene(legacy->ScName, kind, ssot_user);
    scene->SetUserWide(legacy->UsrWide);
    scene->SetOffsetX(legacy->OffX);
    scene->SetOffsetY(legacy->OffY);
    // The object's type decides here, not the kind: whichever scene holds a text object takes over
    // the legacy text.
    if (auto* text = dynamic_cast<TVClass_TextOut*>(scene->SceneObject())) ImportLegacyText(legacy->VTextP, *text);
    ImportSceneSettings(*legacy, scene->SceneObject());
  }
}

void ImportLegacySitePlanScenes(const TVLO_PScenen* ALegacyScenes, TVClass_SitePlanScenes& AScenes) {
  if (!ALegacyScenes) return;
  AScenes.FreeAll();
  if (!ALegacyScenes->SceneList) return;
  for (const TVLO_PScene* legacy : CollItems<TVLO_PScene>(ALegacyScenes->SceneList.get())) {
    // The older variable text is a plain text on site plans.
    const quint8 kind = legacy->ScType == VLOT_Vardok3DrawVarText ? quint8(VLOT_DrawText) : legacy->ScType;
    // Unlike in sections, no record is skipped. Kinds without a branch below get just their name,
    // width and offsets.
    TVClass_SitePlanScene* scene = AScenes.AddScene(legacy->ScName, kind);
    scene->SetUserWide(legacy->UsrWide);
    scene->SetOffsetX(legacy->OffX);
    scene->SetOffsetY(legacy->OffY);
    // Tests the translated kind, so variable texts take this branch too.
    if (kind == VLOT_DrawText) {
      if (auto* text = dynamic_cast<TVClass_TextOut*>(scene->SceneObject())) ImportLegacyText(legacy->VTextP, *text);
    } else if (kind == VLOT_DrawLine) {
      if (auto* line = dynamic_cast<TVClass_Line*>(scene->SceneObject())) ImportLegacyLine(legacy->AnstrichP, *line);
    } else if (kind == VLOT_DrawRectangle) {
      if (auto* frame = dynamic_cast<TVClass_SitePlanFrame*>(scene->SceneObject())) ImportFrameScene(legacy->LPRahmP, *frame);
    } else if (kind == VLOT_DrawSymbol) {
      if (auto* symbol = dynamic_cast<TVClass_SitePlanSymbol*>(scene->SceneObject())) ImportSymbolScene(legacy->LPSymP, *symbol);
    }
  }
}
