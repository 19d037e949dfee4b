/*
 * Turns object trees read from the old stream format into the current graphic and layout list
 * classes. The two load functions at the end read one typed legacy object and hand it to an
 * importer, which fills a target the caller owns. A layout list passes its layouts to the graphic
 * importer, which rebuilds layers, page size and objects and sends single elements through a table
 * from old kind to new class id. Settings for logs, charts, sections, site plans and attributes go
 * through function pointers kept in function-local statics; they start out null, and must be set
 * before an import or those settings are skipped.
 */
#include "graphics/document/legacy_graphic_import.h"

#include <algorithm>
#include <limits>

#include "core/vardok_error.h"
#include "data/queries/query_legacy.h"
#include "graphics/document/draw_picture.h"
#include "graphics/document/draw_var_picture.h"
#include "graphics/document/graphic.h"
#include "graphics/document/graphic_page.h"
#include "graphics/document/layout_lists.h"
#include "graphics/elements/draw_polyline.h"
#include "graphics/elements/graphic_basic.h"
#include "graphics/elements/graphic_elementar.h"
#include "graphics/elements/graphic_group.h"
#include "graphics/elements/graphic_layers.h"
#include "graphics/elements/graphic_objects.h"
#include "graphics/elements/palette_legacy_import.h"
#include "graphics/elements/scale_params.h"
#include "graphics/elements/text_params.h"
#include "drawing/font.h"
#include "graphics/reports/draw_report.h"
#include "graphics/reports/report.h"
#include "drawing/graphic_symbol.h"
#include "drawing/line.h"
#include "drawing/poly_points.h"
#include "drawing/sjpg_image.h"
#include "drawing/sign_outline.h"
#include "model/dictionaries/id_list.h"
#include "framework/persistent/class_registry.h"
#include "framework/persistent/legacy/legacy_graphics.h"
#include "framework/persistent/vardok_stream.h"

namespace {

// The current class of each legacy element kind.
struct TKindClass {
  quint8 Kind;
  quint16 ClassID;
};
// Kind first, class id second: kind 16 becomes class 228. A kind that is not listed yields no
// element, so a new one needs a row here as well as a registered class.
constexpr TKindClass kKindClasses[] = {
    {5, 111},  {7, 146},  {8, 161},  {9, 166},  {10, 112}, {11, 115}, {13, 148}, {14, 178}, {15, 264}, {16, 228},
    {17, 279}, {18, 262}, {19, 209}, {35, 138}, {37, 145}, {39, 199}, {41, 212}, {43, 241}, {45, 250},
};
// Containers are kept apart from the table because ImportLegacyGraphic chooses between these two
// ids itself.
constexpr quint16 kGroupClassID = 117;
constexpr quint16 kSObjectFrameClassID = 137;

// Answers 0 for an unlisted kind, which AppendByClassID turns into nil: 35 gives 138, while 6
// gives 0.
quint16 ClassOfKind(quint8 AKind) {
  for (const TKindClass& k : kKindClasses)
    if (k.Kind == AKind) return k.ClassID;
  return 0;
}

// A new element of the class registered under the id at the end of the list; nil when
// this program holds no such class.
TVClass_GraphicElementar* AppendByClassID(TVClass_GraphicObjects& AList, quint16 AClassID) {
  // The registry is asked before anything is added, so an unknown class leaves the list unchanged.
  if (!AClassID || !GetVardokClass(AClassID)) return nullptr;
  return dynamic_cast<TVClass_GraphicElementar*>(AList.AddClassToCollection(AClassID));
}

// A position moved by its group's corner; a damaged stream's far-off values stay at the
// edge of the coordinate range instead of overflowing.
qint32 OffsetBy(qint32 APosition, qint32 AOffset) {
  // The sum is formed in 64 bits, since a 32-bit one would overflow before the clamp could act:
  // 2147483000 + 1000 gives 2147484000, which is cut to 2147483647.
  return qint32(std::clamp<qint64>(qint64(APosition) + AOffset, std::numeric_limits<qint32>::min(),
                                   std::numeric_limits<qint32>::max()));
}

// XPos and YPos are moved by the corner of GroupRect, so an XPos of 20 with a left edge of 100
// becomes 120. RXPos and RYPos are copied without that offset.
void ImportBasicPosition(const TVLO_EBasis& L, TVClass_GraphicBasic& B) {
  B.SetSelected(L.Selecte);
  B.SetLayer(L.Layer);
  B.SetStyle(L.Style);
  B.SetXPos(OffsetBy(L.XPos, L.GroupRect.left()));
  B.SetYPos(OffsetBy(L.YPos, L.GroupRect.top()));
  B.SetRXPos(L.RXPos);
  B.SetRYPos(L.RYPos);
}

// A template because rectangles, ellipses and groups are passed in as different legacy types that
// share these field names. Sizes are not positions, so the group offset does not apply to them.
template <class R>
void ImportSizedPosition(const R& L, TVClass_GraphicBasic& B) {
  ImportBasicPosition(L, B);
  B.SetXWide(L.XWide);
  B.SetYWide(L.YWide);
  B.SetMinXWide(L.MinXWide);
  B.SetMinYWide(L.MinYWide);
  B.SetRXWide(L.RXWide);
  B.SetRYWide(L.RYWide);
}

// The text output is property 2 of a text element; callers test the result for nil.
TVClass_TextOut* TextOutOf(TVClass_GraphicElementar& E) { return E.GetObjectAs<TVClass_TextOut>(2); }

// Appends in stored order and does not clear the target first. If either side is nil, nothing
// happens.
void ImportPolyPoints(const TColl* APoints, TVClass_PolyPoints* ATarget) {
  if (!APoints || !ATarget) return;
  for (const TVLO_EPolyPoint* p : CollItems<TVLO_EPolyPoint>(APoints)) ATarget->AddPoint(p->X, p->Y, p->RX, p->RY, false);
}

// The inner elements of a legacy group into AList, then numbered in order.
void ImportInnerElements(const TVLO_EGroup& AGroup, TVClass_GraphicObjects& AList) {
  // ImportLegacyElement refuses groups, so a group nested inside this one is dropped, along with
  // null entries and unknown kinds.
  if (AGroup.TheObjects)
    for (qint32 i = 0; i < AGroup.TheObjects->Count(); ++i)
      if (const TSObject* inner = AGroup.TheObjects->At(i)) ImportLegacyElement(*inner, AList);
  // Numbering has to wait until the last element is in the list; it also runs for a group without
  // objects.
  AList.SetSortIDsByOrder();
}

// Reaches the group interface by a cast across the class hierarchy; an element that does not
// implement it gives nil.
TVClass_GraphicObjects* GroupObjectsOf(TVClass_GraphicElementar& AElement) {
  auto* group = dynamic_cast<IVardokGraphicGroup*>(&AElement);
  return group ? group->GetGroupObjects() : nullptr;
}

// A null importer is no error: the settings simply keep the values they already have.
template <class R>
void ApplyIfLinked(void (*AImport)(const R&, TV_Vardok&), const R& AParams, TV_Vardok& ASettings) {
  if (AImport) AImport(AParams, ASettings);
}

// The settings of a log-like element from its parameter record.
template <class L>
bool ImportSettingsAs(const TVLO_PGElement& ALegacy, TV_Vardok& ASettings) {
  // The type of DrawParam picks the ApplyLegacyLogSettings overload at compile time. The answer
  // tells whether the element was of type L, not whether an importer was set, so a match ends the
  // search in either case.
  const auto* legacy = dynamic_cast<const L*>(&ALegacy);
  if (legacy) ApplyLegacyLogSettings(legacy->DrawParam, ASettings);
  return legacy;
}

// The first matching type ends the chain through short-circuit evaluation. An element of none of
// the seven types leaves the settings as they are.
void ImportLogLikeSettings(const TVLO_PGElement& ALegacy, TV_Vardok* ASettings) {
  if (!ASettings) return;
  (void)(ImportSettingsAs<TVLO_EDinCol>(ALegacy, *ASettings) || ImportSettingsAs<TVLO_EAusbau>(ALegacy, *ASettings) ||
         ImportSettingsAs<TVLO_EMSkala>(ALegacy, *ASettings) || ImportSettingsAs<TVLO_EGrundW>(ALegacy, *ASettings) ||
         ImportSettingsAs<TVLO_EProben>(ALegacy, *ASettings) || ImportSettingsAs<TVLO_ESonder>(ALegacy, *ASettings) ||
         ImportSettingsAs<TVLO_ESondi>(ALegacy, *ASettings));
}

}  // namespace

// Answers a reference so that importers can be assigned through it. The static is built on the
// first call, so code may register during its own static initialisation, whatever the order of the
// units.
TLegacyLogSettingsImports& LegacyLogSettingsImports() {
  static TLegacyLogSettingsImports imports;
  return imports;
}

// ImportLegacyGraphic skips the attribute definitions as long as this pointer is null.
TLegacyAttributeDefImport& LegacyAttributeDefImport() {
  static TLegacyAttributeDefImport import = nullptr;
  return import;
}

TLegacySectionImport& LegacySectionImport() {
  static TLegacySectionImport import = nullptr;
  return import;
}

TLegacySitePlanImport& LegacySitePlanImport() {
  static TLegacySitePlanImport import = nullptr;
  return import;
}

void ImportLegacyScaleParams(const TVLPG_ScaleP& P, TVClass_ScaleParams& Scale) {
  Scale.SetScale(P.BSVerScale);
  Scale.SetAutoScale(P.BSAutoScale);
  Scale.SetFitToPage(P.BSPageScale);
  Scale.SetRangeFrom(P.BSDrawVon);
  Scale.SetRangeTo(P.BSDrawBis);
  Scale.SetAutoRange(P.BSDrawAuto);
  // From here on the values are constants, not fields of the record, so a scale object that was
  // used before does not carry its field or break settings into the import.
  Scale.SetScaleField(QString());
  Scale.SetUserBreak(false);
  Scale.SetUserBreakBy(0);
  Scale.SetAutoBreak(false);
}

// One overload per parameter record, each tied to its slot in LegacyLogSettingsImports.
// ImportSettingsAs relies on this to handle every log-like type with the same code; a new record
// type needs an overload and a slot.
void ApplyLegacyLogSettings(const TVLPG_EDinColDP& P, TV_Vardok& S) { ApplyIfLinked(LegacyLogSettingsImports().Log, P, S); }
void ApplyLegacyLogSettings(const TVLPG_EAusbauDP& P, TV_Vardok& S) { ApplyIfLinked(LegacyLogSettingsImports().Well, P, S); }
void ApplyLegacyLogSettings(const TVLPG_EMSkalaDP& P, TV_Vardok& S) {
  ApplyIfLinked(LegacyLogSettingsImports().DepthScale, P, S);
}
void ApplyLegacyLogSettings(const TVLPG_EGrundwDP& P, TV_Vardok& S) { ApplyIfLinked(LegacyLogSettingsImports().GWater, P, S); }
void ApplyLegacyLogSettings(const TVLPG_EProbenDP& P, TV_Vardok& S) { ApplyIfLinked(LegacyLogSettingsImports().Samples, P, S); }
void ApplyLegacyLogSettings(const TVLPG_ESonderDP& P, TV_Vardok& S) {
  ApplyIfLinked(LegacyLogSettingsImports().SymbolLog, P, S);
}
void ApplyLegacyLogSettings(const TVLPG_ESondiDP& P, TV_Vardok& S) { ApplyIfLinked(LegacyLogSettingsImports().DataSeq, P, S); }

void ImportLegacyText(const TVLBT_TextParam& ATextParam, TVClass_TextOut& ATextOut) {
  if (TVClass_Font* font = ATextOut.Font()) ImportLegacyTextFont(ATextParam, *font);
  if (TVClass_TextParams* p = ATextOut.TextParams()) {
    p->SetText(ATextParam.TheText);
    p->SetTranslation(ATextParam.TrcNumb);
    p->SetWordBreak(ATextParam.WordBreak);
    p->SetIgnoreDBBackSlash(ATextParam.IgnDBBS);
    p->SetReplaceDBBackSlash(ATextParam.ReplBS);
  }
}

namespace {

void WriteBytes(TVardokStream& AStream, const QByteArray& ABytes) { AStream.Write(ABytes.constData(), ABytes.size()); }

// PictureDrawOptions is used without a null test, so the picture must already have its options
// object.
void ImportPictureDrawOptions(const TVLBT_PictParam& P, TVClass_Picture& Picture) {
  TVClass_PictureDrawOptions* options = Picture.PictureDrawOptions();
  options->SetTransparent(P.Transparent);
  options->SetMonochromeColor(P.MonoColor);
  options->SetKeepAspect(P.OriXYLen);
}

}  // namespace

// Replaces the picture's data according to BildType. Types 1, 3 and 4 store bytes, types 5 and 6
// store a name to look up, and an unknown type keeps the picture type but still loses its old
// data. The draw options are taken over in every case.
void ImportLegacyPicture(const TVLBT_PictParam& P, TVClass_Picture& Picture) {
  TVClass_PictureDataSource* source = Picture.PictureDataSource();
  // Must come before the next line, which dereferences PictureData.
  source->PictureDataNeeded();
  TVardokStream& data = *source->PictureData();
  // Cleared before the type is known, so bytes of a former picture cannot remain behind a shorter
  // one or behind a mere name.
  data.Clear();
  switch (P.BildType) {
    case 1:
      // Without a bitmap the picture type is not touched and the data stays empty; types 3 and 4
      // behave the same way.
      if (P.AnBitmap) {
        source->SetPictureType(gpt_mcm);
        source->SetPictureSubType(gifmt_bmp);
        WriteBytes(data, P.AnBitmap->FImage);
      }
      break;
    case 2:
      // The metafile itself was never carried over.
      source->SetPictureType(gpt_metafile);
      break;
    case 3:
      if (P.AnVardok) {
        source->SetPictureType(gpt_vardok);
        // The embedded graphic is converted in a temporary root and then saved in the current
        // format, so the stored bytes are no longer legacy data. It may contain pictures itself,
        // which makes this path recursive.
        auto graphic = TVClass_Graphic::CreateRoot();
        ImportLegacyGraphic(*P.AnVardok, *graphic);
        graphic->SaveVardokClassToStream(data);
      }
      break;
    case 4:
      if (P.AnJPG) {
        source->SetPictureType(gpt_mcm);
        // The stored number is cast directly, so the values of TVardokImageFormat must keep
        // matching those in old files.
        source->SetPictureSubType(TVardokImageFormat(P.AnJPG->ImageType));
        // The buffer can be longer than its used part: with 4096 bytes held and a Size of 3000,
        // only the first 3000 are written.
        if (P.AnJPG->ImageData) WriteBytes(data, P.AnJPG->ImageData->Data().left(qsizetype(P.AnJPG->ImageData->Size())));
      }
      break;
    // Only the name is kept; the picture data stays empty.
    case 5:
      source->SetPictureType(gpt_Layoutlist);
      source->SetDataSourceName(P.AnName);
      break;
    case 6:
      source->SetPictureType(gpt_adc);
      source->SetDataSourceName(P.AnName);
      break;
    default:
      break;
  }
  // Writing leaves the position at the end, so it is set back for whoever reads the data next.
  data.SetPosition(0);
  ImportPictureDrawOptions(P, Picture);
}

// Takes over a picture chosen at run time through a macro. No image bytes are written and existing
// data is not cleared; P supplies the draw options alone.
void ImportLegacyVarPicture(const TVLBT_PictParam& P, const TVLPG_VarPictParam& V, TVClass_Picture& Picture) {
  TVClass_PictureDataSource* source = Picture.PictureDataSource();
  switch (V.ImageSource) {
    case 1:
      source->SetPictureType(gpt_Layoutlist);
      source->SetVarPictureSource(gvps_layoutlist);
      break;
    case 2:
      source->SetPictureType(gpt_adc);
      source->SetVarPictureSource(gvps_adc);
      break;
    default:
      source->SetPictureType(gpt_empty);
      source->SetVarPictureSource(gvps_file);
      break;
  }
  // Set for every image source, not just for the adc one. A layer other than 1, 2 or 3, including
  // 0, means the location.
  source->SetPictureADCLink(V.ImageLayer == 1   ? gpadcl_project
                            : V.ImageLayer == 2 ? gpadcl_database
                            : V.ImageLayer == 3 ? gpadcl_invid
                                                : gpadcl_location);
  source->SetPictureSourceMacro(V.TheVar);
  source->SetMacroTRC(V.TrcNumb);
  source->SetPrintIcon(V.PrintIcon);
  ImportPictureDrawOptions(P, Picture);
}

void ImportLegacyReportParams(const TVLPG_LTableParam& P, TVClass_ReportParams& Params) {
  TVClass_Report* report = Params.Report();
  if (!report) return;
  report->SetReportType(grfrp_basic);
  TVClass_ReportCols* columns = report->ReportCols();
  // Existing columns are removed first, as the legacy ones would otherwise be appended behind
  // them. A table without ColDefs therefore ends up with no columns.
  columns->FreeAll();
  if (P.ColDefs)
    for (const TVLPG_LTableCol* legacy : CollItems<TVLPG_LTableCol>(P.ColDefs.get())) {
      TVClass_ReportCol* column = columns->AddColumn();
      TVClass_TextParams* text = column->GetTextParams();
      text->SetText(legacy->TextMakro);
      text->SetTranslation(legacy->TrcNumb);
      text->SetIgnoreDBBackSlash(legacy->IgnDBBS);
      text->SetReplaceDBBackSlash(legacy->ReplBS);
      TVClass_ReportColParams* options = column->GetColParams();
      options->SetColumnWidth(quint16(legacy->ColWide));
      options->SetHorAlign(legacy->HorAlign);
      options->SetVerAlign(legacy->VerAlign);
      options->SetRemoveDuplicateEntrys(legacy->RemoveDups);
    }
  TVClass_ReportDataSource* source = report->ReportDataSource();
  // With ActTabAuto set, the stored table name is ignored and an empty data source is written.
  source->SetDataSource(P.ActTabAuto ? QString() : P.ActTabDesc);
  source->SetINVArten(P.PBArten);
  source->SetINVArtenExcl(P.PBArtenAsExcl);
  source->SetRemoveEmptyLines(P.CheckEmptyLines);
  source->SetEmptyCheckCol(P.CheckColBeg);
  ConvertFirstDatSelectionToPreSelection(P.MessSelections.get(), source->PreSelection());
}

// Appends the current counterpart of one legacy element to ATarget and answers it, or nil when the
// element is a group, has no known kind or its class is not registered. The position comes first,
// then the parameters that belong to its legacy type.
TVClass_GraphicElementar* ImportLegacyElement(const TSObject& ALegacyElement, TVClass_GraphicObjects& ATarget) {
  const auto* basis = dynamic_cast<const TVLO_EBasis*>(&ALegacyElement);
  // Groups and frames are built only at the document level.
  if (!basis || dynamic_cast<const TVLO_EGroup*>(basis)) return nullptr;
  // The kind number selects the new class, while the branches below go by the legacy C++ type. The
  // two are independent, which is why the new element's parts are tested before use.
  TVClass_GraphicElementar* e = AppendByClassID(ATarget, ClassOfKind(basis->Ident));
  if (!e) return nullptr;
  TVClass_GraphicBasic* b = e->Basic();
  if (const auto* rect = dynamic_cast<const TVLO_EBaseRectangle*>(basis))
    ImportSizedPosition(*rect, *b);
  else if (const auto* ellipse = dynamic_cast<const TVLO_EBaseEllipse*>(basis))
    ImportSizedPosition(*ellipse, *b);
  else
    ImportBasicPosition(*basis, *b);

  // The first matching type wins, so a legacy class derived from another one tested here has to be
  // tested before its base.
  if (const auto* r = dynamic_cast<const TVLO_ERectangle*>(basis)) {
    if (e->SignOutLine()) ImportLegacyFillOutline(r->DrawParam, *e->SignOutLine());
  } else if (const auto* el = dynamic_cast<const TVLO_EEllipse*>(basis)) {
    if (e->SignOutLine()) ImportLegacyFillOutline(el->DrawParam, *e->SignOutLine());
  } else if (const auto* c = dynamic_cast<const TVLO_ECircle*>(basis)) {
    // The radius itself goes into the width, not the diameter: a Radius of 50 gives an XWide of
    // 50. The height fields are not set in this branch.
    b->SetXWide(c->Radius);
    b->SetRXWide(c->RRadius);
    b->SetMinXWide(c->MinRadius);
    if (e->SignOutLine()) ImportLegacyFillOutline(c->DrawParam, *e->SignOutLine());
  } else if (const auto* t = dynamic_cast<const TVLO_EText*>(basis)) {
    if (TVClass_TextOut* out = TextOutOf(*e)) ImportLegacyText(t->TextParam, *out);
  } else if (const auto* l = dynamic_cast<const TVLO_ELine*>(basis)) {
    if (e->OutLine()) ImportLegacyLine(l->DrawParam, *e->OutLine());
  } else if (const auto* p = dynamic_cast<const TVLO_EPolyline*>(basis)) {
    // Points and outline are independent: a polyline without points still receives its line and
    // fill settings.
    if (auto* poly = dynamic_cast<TVClass_DrawPolyLine*>(e)) ImportPolyPoints(p->PP.get(), poly->PolyPoints());
    if (e->SignOutLine()) ImportLegacyFillOutline(p->DrawParam, *e->SignOutLine());
  } else if (const auto* vp = dynamic_cast<const TVLO_EVarPict*>(basis)) {
    if (auto* picture = dynamic_cast<TVClass_DrawPicture*>(e); picture && picture->Picture())
      ImportLegacyVarPicture(vp->PictParam, vp->VarPictParam, *picture->Picture());
  } else if (const auto* chart = dynamic_cast<const TVLO_EGGL*>(basis)) {
    // The chart parameters are property 2 of the chart element.
    if (TV_Vardok* params = e->GetObjectAs<TV_Vardok>(2))
      ApplyIfLinked(LegacyLogSettingsImports().Chart, chart->GRFChartParam, *params);
  } else if (const auto* pic = dynamic_cast<const TVLO_EPicture*>(basis)) {
    if (auto* picture = dynamic_cast<TVClass_DrawPicture*>(e); picture && picture->Picture())
      ImportLegacyPicture(pic->PictParam, *picture->Picture());
  } else if (const auto* s = dynamic_cast<const TVLO_ESymbol*>(basis)) {
    if (TVClass_GraphicSymbol* symbol = e->Symbol()) ImportLegacySymbol(s->DrawParam, *symbol);
  } else if (const auto* pg = dynamic_cast<const TVLO_PGElement*>(basis)) {
    // Logs, wells and data sequences start their drawing at the inner rectangle.
    const quint8 kind = basis->Ident;
    if (kind == VLOT_DrawLog || kind == VLOT_DrawWell || kind == VLOT_DrawDataSequence) {
      b->SetBasePX(pg->InnRect.left());
      // A well is shifted by GOKBeg: with an inner top of 200 and a GOKBeg of 30 it gets 230,
      // where a log or data sequence gets 200.
      b->SetBasePY(pg->InnRect.top() + (kind == VLOT_DrawWell ? pg->GOKBeg : 0));
    }
    // Every drawing element keeps its settings tree as property 2.
    if (const auto* table = dynamic_cast<const TVLO_ELTable*>(pg)) {
      if (auto* report = dynamic_cast<TVClass_DrawReport*>(e); report && report->ReportParams())
        ImportLegacyReportParams(table->DrawParam, *report->ReportParams());
    } else {
      // The settings object may be nil here; ImportLogLikeSettings tests for that.
      ImportLogLikeSettings(*pg, e->GetObjectAs<TV_Vardok>(2));
    }
  }
  // Called once position, sizes and parameters are all in place; new import steps belong before
  // it.
  e->SetExtention();
  return e;
}

// Layers and objects of G are replaced, not merged. Sections, plans and attributes are taken over
// when the legacy graphic has them, an importer is set and G holds the matching property.
void ImportLegacyGraphic(const TVL_Coll& L, TVClass_Graphic& G) {
  G.SetLListID(quint16(L.LListID));
  G.SetDescription(L.LongName);
  // The option is only ever switched on here; for other layout types G keeps its present value.
  if (L.LayoutType == 1) G.SetGraphicOption(1, true);

  if (TVClass_GraphicLayers* layers = G.GetGraphicLayers()) {
    TVClass_Layers* list = layers->GetLayers();
    // Happens even when the old graphic has no layers, so the defaults of G do not survive.
    list->FreeAll();
    if (L.GraphLayer)
      for (const TVLO_Layer* legacy : CollItems<TVLO_Layer>(L.GraphLayer.get())) {
        auto* layer = list->AddClassToCollection<TVClass_Layer>();
        layer->SetNumber(legacy->Number);
        layer->SetName(legacy->Name);
        layer->SetVisible(legacy->IsVisible());
      }
    layers->SetActLayer(L.ActLayer);
    // Comes after the loop so that the numbers and visibility of all layers are known.
    list->CreateVisTab();
  }
  if (L.PrjSystem)
    if (TVClass_GraphicPage* page = G.GetGraphicPageClass()) {
      // Only the two page dimensions are carried over; the other page parameters of G stay as they
      // are.
      page->GetPageParams()->SetPageSizeX(L.PrjSystem->PageParams.PageFX);
      page->GetPageParams()->SetPageSizeY(L.PrjSystem->PageParams.PageFY);
    }

  TVClass_GraphicObjects* objects = G.GetGraphicObjects();
  objects->FreeAll();
  for (qint32 i = 0; i < L.Count(); ++i) {
    // Top-level entries that are not groups are skipped, and so are null entries, because the cast
    // of a null pointer is null.
    const auto* group = dynamic_cast<const TVLO_EGroup*>(L.At(i));
    if (!group) continue;
    // The kind decides what becomes of the group: real groups and frames are rebuilt as
    // containers, wrappers are dissolved into their elements, and groups of other kinds are left
    // out.
    const quint8 kind = group->Ident;
    if (kind == VLOT_GraphicGroup || kind == VLOT_SObjectFrame) {
      TVClass_GraphicElementar* g =
          AppendByClassID(*objects, kind == VLOT_GraphicGroup ? kGroupClassID : kSObjectFrameClassID);
      TVClass_GraphicObjects* inner = g ? GroupObjectsOf(*g) : nullptr;
      // If the container could not be created or offers no inner list, its whole content is
      // skipped rather than moved to the top level.
      if (!inner) continue;
      ImportSizedPosition(*group, *g->Basic());
      ImportInnerElements(*group, *inner);
    } else if ((kind >= VLOT_DrawRectangle && kind <= VLOT_DrawPicture) || kind == VLOT_DrawSymbol) {
      // A wrapper of one basic element leaves only that element.
      if (group->TheObjects)
        for (qint32 k = 0; k < group->TheObjects->Count(); ++k)
          if (const TSObject* inner = group->TheObjects->At(k)) ImportLegacyElement(*inner, *objects);
    }
  }
  // Groups and unwrapped elements share one sequence: a group followed by a wrapper holding two
  // elements gives three entries numbered in that order.
  objects->SetSortIDsByOrder();

  // The master cross section is property 8 of the graphic.
  if (L.SchnittParams && LegacySectionImport())
    if (TV_Vardok* section = G.GetObjectAs<TV_Vardok>(8)) LegacySectionImport()(*L.SchnittParams, *section);
  // The master site plan is property 9.
  if (L.PlanParams && LegacySitePlanImport())
    if (TV_Vardok* plan = G.GetObjectAs<TV_Vardok>(9)) LegacySitePlanImport()(*L.PlanParams, *plan);
  if (L.AttributeDef && LegacyAttributeDefImport())
    if (TV_Vardok* attributes = G.GetGraphicAttributes()) LegacyAttributeDefImport()(*L.AttributeDef, *attributes);
}

// Appends to the layouts, groups and reports already in List, so an empty list is needed for an
// exact copy. Layouts keep their old list ids, which the groups and reports refer to.
void ImportLegacyLayoutList(const TVL_LayoutList& L, TVClass_LayoutList& List) {
  if (L.LayoutList)
    for (const TVL_Coll* legacy : CollItems<TVL_Coll>(L.LayoutList.get())) {
      auto* layout = List.Layouts()->AddClassToCollection<TVClass_Graphic>();
      ImportLegacyGraphic(*legacy, *layout);
    }
  // Ids are copied in stored order, which is the page order for reports, without checking that a
  // layout of that id exists. A group or report without an id list is kept with no ids added.
  auto importIDs = [](const TColl* AIDs, TVClass_IDList* ATarget) {
    if (!AIDs || !ATarget) return;
    for (const TInt16Obj* id : CollItems<TInt16Obj>(AIDs)) ATarget->AddID(id->Wert);
  };
  if (L.LayoutGroups)
    for (const TVL_LayoutGroup* legacy : CollItems<TVL_LayoutGroup>(L.LayoutGroups.get())) {
      auto* group = List.LayoutGroups()->AddClassToCollection<TVClass_LayoutGroup>();
      group->NamedIDs()->SetName(legacy->GroupName);
      importIDs(legacy->LayoutIDs.get(), group->LayoutIDs());
    }
  if (L.LayoutReports)
    for (const TVL_LayoutReport* legacy : CollItems<TVL_LayoutReport>(L.LayoutReports.get())) {
      TVClass_LayoutReport* report = List.Reports()->AddReport(legacy->ReportName);
      importIDs(legacy->LayoutIDs.get(), report->LayoutIDs());
    }
}

namespace {

template <class L>
std::unique_ptr<L> ReadLegacyObject(TVardokStream& AStream) {
  // The legacy classes must be registered before Get, which has to create the object from its
  // stored class.
  RegisterLegacyStreamClasses();
  // A named object, because the text format has to stay in force during the read below; an unnamed
  // temporary would end at once.
  const TStreamStringFormatScope texts(0);
  std::unique_ptr<TSObject> object = AStream.Get();
  auto* typed = dynamic_cast<L*>(object.get());
  // Covers both a null result and an object of another type. The object still belongs to the first
  // pointer here, so it is freed when the exception leaves the function.
  if (!typed) throw EVardokError::CreateRes(1631);
  // Ownership is given up only after the type check; nothing between this line and the new pointer
  // can throw, so the object is never without an owner for long.
  object.release();
  return std::unique_ptr<L>(typed);
}

}  // namespace

// The read is finished before the import starts, so a failed read leaves AGraphic unchanged. The
// legacy object lives until the end of the statement, so the graphic must not keep pointers into
// it.
void LoadLegacyGraphicFromStream(TVardokStream& AStream, TVClass_Graphic& AGraphic) {
  ImportLegacyGraphic(*ReadLegacyObject<TVL_Coll>(AStream), AGraphic);
}

// Expects a whole legacy layout list at the stream position; a single graphic there raises the
// error in ReadLegacyObject before AList is touched.
void LoadLegacyLayoutListFromStream(TVardokStream& AStream, TVClass_LayoutList& AList) {
  ImportLegacyLayoutList(*ReadLegacyObject<TVL_LayoutList>(AStream), AList);
}
