#include "graphics/document/defaults/default_layouts.h"
#include "graphics/document/defaults/chart_layouts.h"
#include "graphics/document/defaults/grain_layout.h"
#include "graphics/document/defaults/timeline_layout.h"

#include "graphics/document/draw_var_text.h"
#include "graphics/document/site_plan_frame.h"
#include "graphics/document/site_plan_symbol.h"
#include "graphics/document/graphic.h"
#include "graphics/elements/draw_legend.h"
#include "graphics/elements/graphic_layers.h"
#include "graphics/elements/legend_settings.h"
#include "graphics/elements/graphic_objects.h"
#include "graphics/elements/scale_params.h"
#include "graphics/logs/data_seq_types.h"
#include "graphics/logs/elements/data_seq_graphic.h"
#include "graphics/logs/elements/data_seq_series.h"
#include "graphics/logs/elements/data_sequence_settings.h"
#include "graphics/logs/value_axis.h"
#include "graphics/logs/elements/draw_data_sequence.h"
#include "graphics/logs/elements/draw_depth_scale.h"
#include "graphics/logs/elements/draw_ground_water.h"
#include "graphics/logs/elements/ground_water_settings.h"
#include "graphics/logs/elements/draw_log.h"
#include "graphics/logs/elements/draw_samples.h"
#include "graphics/logs/elements/draw_well.h"
#include "graphics/logs/elements/well_settings.h"
#include "drawing/well_graphic_options.h"
#include "drawing/well_text_settings.h"
#include "graphics/logs/elements/log_settings.h"
#include "graphics/logs/elements/sample_settings.h"
#include "drawing/device_context.h"
#include "graphics/reports/draw_report.h"
#include "graphics/reports/report.h"
#include "drawing/font.h"
#include "drawing/line.h"
#include "drawing/sign_outline.h"
#include "graphics/elements/text_params.h"
#include "graphics/sections/cross_sections.h"
#include "graphics/sections/crosssections/section_scene.h"
#include "graphics/elements/section_params.h"
#include "graphics/logs/elements/depth_scale_settings.h"
#include "graphics/logs/tick_line.h"
#include "graphics/sections/frames/object_frames.h"
#include "graphics/sections/siteplans/site_plan.h"

namespace {

// Page units are 1/10 mm: an A4 portrait page is 2100 x 2970, and at 1:100 one metre of
// depth takes 100 units.
constexpr qint32 kPageWidth = 2100;
constexpr quint32 kLogScale = 100;
constexpr quint32 kDarkBrown = 0x204080;  // the sheets' line and title colour (BGR)

std::unique_ptr<TVClass_Graphic> NewLayout(const QString& ADescription) {
  auto graphic = TVClass_Graphic::CreateRoot();
  graphic->SetIsLayout(true);
  graphic->SetDescription(ADescription);
  return graphic;
}

std::unique_ptr<TVClass_Font> Font(qint32 ASize, bool ABold) {
  auto font = TVClass_Font::CreateRoot();
  font->SetFontSize(ASize);
  font->SetFontBold(ABold);
  font->SetFontColor(kDarkBrown);
  return font;
}

// A text of the frame's object (its macros filled from the object's data).
TVClass_DrawVarText* AddObjectText(TVClass_GraphicGroup* AFrame, qint32 AX, qint32 AY, const QString& AText,
                                   const TVClass_Font& AFont, quint16 AAlign = TA_LEFT | TA_BOTTOM) {
  auto* text = AFrame->GroupObjects()->AddClassToCollection<TVClass_DrawVarText>();
  text->SetProperties(AX, AY, 1, AText, AAlign, &AFont, nullptr);
  return text;
}

// The number of a layer shown only on the pages AVisibility names.
quint8 PageLayer(TVClass_Graphic& AGraphic, const QString& AName, TLayerPageVisibility AVisibility) {
  TVClass_Layer* layer = AGraphic.GetGraphicLayers()->LayerNeeded(AName, true, false);
  layer->SetPageVisibility(AVisibility);
  return layer->Number();
}

void AddFrameOutline(TVClass_Graphic& AGraphic, const QRect& ARect) {
  auto outline = TVClass_SignOutLine::CreateRoot();
  outline->GetOutLine()->SetWidthHMM(35);
  outline->GetOutLine()->SetColor(kDarkBrown);
  AGraphic.OBJECTS_AddRectangle(AGraphic.GetGraphicObjects(), ARect.left(), ARect.top(), ARect.width(),
                                ARect.height(), 1, outline.get());
}

template <class TElement>
TElement* AddElement(TVClass_GraphicGroup* AFrame, const QRect& ARect, const QString& AName) {
  auto* element = AFrame->GroupObjects()->AddClassToCollection<TElement>();
  element->SetElementRectangle(ARect);
  element->Basic()->SetLayer(1);
  element->Basic()->SetElementName(AName);
  return element;
}

// An object frame over the page inside its margin, the frame of every element below it.
template <class TFrame>
TFrame* AddPageFrame(TVClass_Graphic& AGraphic, const QString& AName) {
  auto* frame = AGraphic.GetGraphicObjects()->AddClassToCollection<TFrame>();
  frame->Basic()->SetElementName(AName);
  frame->Basic()->SetLayer(1);
  frame->SetElementRectangle(QRect(100, 100, kPageWidth - 200, 2770));
  return frame;
}

void AtLogScale(TVClass_ScaleParams* AScale, bool ABreakIntoPages) {
  AScale->SetScale(kLogScale);
  AScale->SetAutoScale(false);
  AScale->SetAutoRange(true);
  AScale->SetAutoBreak(ABreakIntoPages);
}

// A fixed text of the page.
void AddPageText(TVClass_Graphic& AGraphic, qint32 AX, qint32 AY, const QString& AText, const TVClass_Font& AFont,
                 quint16 AAlign = TA_LEFT | TA_BOTTOM) {
  AGraphic.OBJECTS_AddText(AGraphic.GetGraphicObjects(), AX, AY, 1, AText, AAlign, &AFont);
}

void AddPageLine(TVClass_Graphic& AGraphic, qint32 AX, qint32 AY, qint32 AXWide, qint32 AYWide) {
  auto line = TVClass_Line::CreateRoot();
  line->SetWidthHMM(35);
  line->SetColor(kDarkBrown);
  AGraphic.OBJECTS_AddLine(AGraphic.GetGraphicObjects(), AX, AY, AXWide, AYWide, 1, line.get());
}

}  // namespace

const std::vector<TDefaultLayout>& DefaultLayouts() {
  static const std::vector<TDefaultLayout> layouts = {
      {QStringLiteral("BoreholeLog"), QStringLiteral("BoreholeLog.VLO"), &WriteBoreholeLogLayout},
      {QStringLiteral("Section"), QStringLiteral("Section.VLO"), &WriteSectionLayout},
      {QStringLiteral("LayerReport"), QStringLiteral("LayerReport.VLO"), &WriteLayerReportLayout},
      {QStringLiteral("Piper"), QStringLiteral("Piper.VLO"), &WritePiperLayout},
      {QStringLiteral("SitePlan"), QStringLiteral("SitePlan.VLO"), &WriteSitePlanLayout},
      {QStringLiteral("DataSequence"), QStringLiteral("DataSequence.VLO"), &WriteDataSequenceLayout},
      {QStringLiteral("GrainSize"), QStringLiteral("GrainSize.VLO"), &WriteGrainSizeLayout},
      {QStringLiteral("TimeLine"), QStringLiteral("TimeLine.VLO"), &WriteTimeLineLayout},
  };
  return layouts;
}

void WriteBoreholeLogLayout(const QString& AFileName) {
  auto graphic = NewLayout(QStringLiteral("Borehole log"));
  // Title block: 2 cm margin, 3.5 cm high, above the columns.
  AddFrameOutline(*graphic, QRect(100, 100, kPageWidth - 200, 350));
  AddFrameOutline(*graphic, QRect(100, 450, kPageWidth - 200, 2420));
  auto* frame = AddPageFrame<TVClass_SObjectFrame>(*graphic, QStringLiteral("Borehole"));
  AtLogScale(frame->FrameParams()->ScaleParams(), true);
  const auto title = Font(16, true), label = Font(9, false);
  AddObjectText(frame, 150, 190, QStringLiteral("Borehole $NAME$"), *title);
  // Three columns of fields below the name; a field without a value leaves its label.
  const struct {
    qint32 X, Row;
    const char* Text;
  } fields[] = {
      {150, 0, "$LONGNAME$"},
      {150, 1, "Project: $PRJMGR.PRJ_NAME$"},
      {150, 2, "Drilling method: $DRILLMTH$"},
      {150, 3, "Drilled: $DRILLDAT$$[ by ]DRILLCO$"},
      {800, 0, "Final depth: $FINDEPTH$ m"},
      {800, 1, "Ground level: $ZCOORDB[ m]$"},
      {800, 2, "East: $XCOORD$"},
      {800, 3, "North: $YCOORD$"},
      {1450, 0, "Coordinate system: $[EPSG ]EPSG$"},
      {1450, 1, "Scale $%SCALE$"},
      {1450, 2, "Page $%CURRENTPAGE$ of $%MAXIMUMPAGE$"},
      {1450, 3, "Printed: $%SYSDATE$"},
  };
  for (const auto& f : fields) AddObjectText(frame, f.X, 255 + 55 * f.Row, QString::fromUtf8(f.Text), *label);
  // A sheet of several pages says at its top right that the log goes on: on every page
  // but the first where it comes from, on every page but the last where it goes.
  AddObjectText(frame, 1950, 150, QStringLiteral("continued from the previous page"), *label, TA_RIGHT | TA_BOTTOM)
      ->Basic()
      ->SetLayer(PageLayer(*graphic, QStringLiteral("Continued from"), vglpvi_ExceptFirstPage));
  AddObjectText(frame, 1950, 205, QStringLiteral("continued on the next page"), *label, TA_RIGHT | TA_BOTTOM)
      ->Basic()
      ->SetLayer(PageLayer(*graphic, QStringLiteral("Continued on"), vglpvi_ExceptLastPage));
  // The columns from the left: depth scale, layers with their descriptions, samples,
  // ground water and well; the legend below them.
  const qint32 top = 550, height = 2000;
  AddElement<TVClass_DrawDepthScale>(frame, QRect(150, top, 150, height), QStringLiteral("Depth"));
  // The log writes the depths of its layer bottoms left of its column: it keeps room for
  // them beside the scale.
  AddElement<TVClass_DrawLog>(frame, QRect(480, top, 680, height), QStringLiteral("Layers"));
  // The sample table has no sign field of its own: its kind picks the symbol, and the legend
  // names each kind present with the kind's text. Each sample is named with its interval.
  auto* samples = AddElement<TVClass_DrawSamples>(frame, QRect(1180, top, 280, height), QStringLiteral("Samples"));
  TVClass_SampleGraphic* kinds = samples->SampleParams()->SampleDrawType()->SampleGraphicOptions()->SampleGraphic();
  kinds->SetSymbolField(QStringLiteral("SMPKIND"));
  kinds->SetShowInLegend(true);
  TVClass_SampleTextMacro* sampleText = samples->SampleParams()->SampleText()->SampleTextMacro();
  sampleText->SetTextType(dstmt_user);
  sampleText->SetTextMacro(QString::fromUtf8("$INVNAME$\\$INVZBEG$\u2013$INVZEND$ m"));
  // The borehole's ground-water table: a mark with its tick and depth at each level.
  auto* water = AddElement<TVClass_DrawGWater>(frame, QRect(1480, top, 220, height), QStringLiteral("Groundwater"));
  water->GWaterParams()->GWaterDataSource()->SetDataSource(QStringLiteral("BOREGW"));
  TVClass_GWaterGraphicOptions* marks = water->GWaterParams()->GraphicOptions();
  marks->SetShowInLegend(true);
  marks->SetDrawSymbol(true);
  marks->SetDrawTicks(true);
  marks->Ticks()->SetStyle(1);
  marks->Symbols()->SetStyle(1);
  water->GWaterParams()->TextOptions()->SetDrawDepth(true);
  water->GWaterParams()->TextOptions()->SetDecimals(2);
  // The well 8 mm wide at the right, the depths where its parts begin and end at its left
  // (the element widens to the left by their column); there is no room for the parts'
  // texts right of the pipe.
  auto* well = AddElement<TVClass_DrawWell>(frame, QRect(1860, top, 90, height), QStringLiteral("Well"));
  well->WellParams()->WellHorScale()->SetUseConstantWide(true);
  well->WellParams()->WellHorScale()->SetConstantWide(80);
  well->WellParams()->WellText()->WellTextOptions()->SetDrawDepth(true);
  well->WellParams()->WellText()->WellTextOptions()->SetDrawData(false);
  // The legend keeps its bottom at the foot of the frame and grows upwards; when it needs
  // more room than lies below the columns, they end higher and the sheet takes more pages.
  auto* legend = AddElement<TVClass_DrawGraphicLegend>(frame, QRect(150, 2840, 1800, 0), QStringLiteral("Legend"));
  legend->Basic()->SetAnchorType(at_Bottom);
  legend->GraphicLegend()->LegendOptions()->SetSourceElementName(QStringLiteral("Layers"));
  graphic->SaveToFile(AFileName);
}

void WriteSectionLayout(const QString& AFileName) {
  auto graphic = NewLayout(QStringLiteral("Section"));
  AddFrameOutline(*graphic, QRect(100, 100, kPageWidth - 200, 2770));
  const auto title = Font(16, true), label = Font(9, false);
  AddPageText(*graphic, 150, 200, QStringLiteral("Section"), *title);
  // The scales as drawn (the section grows them until its boreholes fit the page): a text
  // of the first borehole's frame, as only an object's text fills the variables.
  auto* heading = AddPageFrame<TVClass_SObjectFrame>(*graphic, QStringLiteral("Heading"));
  heading->SetElementRectangle(QRect(100, 100, kPageWidth - 200, 250));
  AddObjectText(heading, 150, 270,
                QStringLiteral("Elevations in m; vertical scale 1:$%SectionVerticalScale$, "
                               "horizontal scale 1:$%SectionHorizontalScale$"),
                *label);
  // The master section takes the boreholes a request names; its scales grow from 1:100
  // down and 1:200 across until the boreholes fit the page.
  auto* section = graphic->GetObjectAs<TVClass_Section>(8);
  section->SetSectionName(QStringLiteral("Section"));
  TVClass_SectionParams* params = section->SectionParams();
  params->SetKonfigurePage(false);
  params->SetKonfigureProjection(false);
  params->SetHorizontalScale(200);
  params->SetXPosition(650);
  params->SetYPosition(420);
  AtLogScale(params->ScaleParams(), false);
  TVClass_SectionScenes* scenes = section->SectionScenes();
  // The logs with their names, the elevation axis at both ends.
  scenes->CheckDefaultScenes();
  for (qint32 i = 0; i < scenes->Count(); ++i) {
    if (auto* name = dynamic_cast<TVClass_TextOut*>(scenes->Scene(i)->SceneObject()))
      name->TextParams()->SetText(QStringLiteral("$NAME$"));
    if (auto* axis = dynamic_cast<TVClass_DepthScale*>(scenes->Scene(i)->SceneObject())) {
      axis->Text()->SetAnzKomma(1);
      // The top label stands on its tick, not pushed below the one under it.
      axis->Text()->SetStartValueAtTop(true);
      // Ticks stand out of the bar by half a millimetre: reaching the labels, the tick at a
      // borehole's end, which falls between two labels, strikes one through or reads as a
      // minus sign in front of it.
      TVClass_TickLine* tick = axis->Graphic()->MainTick();
      tick->SetAutoLength(false);
      tick->SetTickLength(quint8(axis->Graphic()->RectangleWidth() + 5));
      // Right of the last log beyond its water levels' texts; left of the first one with
      // room for them where its right neighbour stands close.
      if (scenes->Scene(i)->SceneObjectsType() == ssot_right) scenes->Scene(i)->SetOffsetX(300);
      if (scenes->Scene(i)->SceneObjectsType() == ssot_left) scenes->Scene(i)->SetOffsetX(-500);
    }
  }
  // The water levels right of each log, as elevations.
  TVClass_SectionScene* water = scenes->AddScene(QStringLiteral("Groundwater"), VLOT_DrawGWater, ssot_user);
  water->SetOffsetX(60);
  water->SetUserWide(160);
  if (auto* w = dynamic_cast<TVClass_GWater*>(water->SceneObject())) {
    w->GWaterDataSource()->SetDataSource(QStringLiteral("BOREGW"));
    TVClass_GWaterGraphicOptions* marks = w->GraphicOptions();
    marks->SetShowInLegend(true);
    marks->SetDrawSymbol(true);
    marks->SetDrawTicks(true);
    marks->Ticks()->SetStyle(1);
    marks->Symbols()->SetStyle(1);
    w->TextOptions()->SetDrawDepth(true);
    w->TextOptions()->SetAbsoluteDepth(true);
    w->TextOptions()->SetDrawData(false);
    w->TextOptions()->SetDecimals(2);
    // On a white ground: the texts stand between the columns, on the linked layers' hatching.
    if (TVClass_Font* font = w->TextOptions()->Schriftart()) {
      font->SetTransparent(false);
      font->SetBackColor(0xFFFFFF);
    }
  }
  // The terrain: a line through the boreholes' tops.
  TVClass_SectionScene* terrain = scenes->AddScene(QStringLiteral("Ground level"), VLOT_DrawPolyLine, ssot_right);
  if (auto* ground = dynamic_cast<TVClass_SectionGroundLevel*>(terrain->SceneObject()))
    if (auto* line = ground->GetObjectAs<TVClass_Line>(2)) {
      line->SetStyle(1);
      line->SetWidthHMM(35);
      line->SetColor(0x206020);
    }
  // Below the section: the distances between neighbours, the scale bar and the legend.
  TVClass_SectionScene* distances =
      scenes->AddScene(QStringLiteral("Distances"), VLOT_DrawSectionObjectInfo, ssot_right);
  distances->SetOffsetY(80);
  TVClass_SectionScene* bar = scenes->AddScene(QStringLiteral("Horizontal scale"), VLOT_DrawSectionHorScale, ssot_right);
  bar->SetOffsetY(180);
  TVClass_SectionScene* legend = scenes->AddScene(QStringLiteral("Legend"), VLOT_DrawGraphicLegend, ssot_right);
  legend->SetOffsetY(300);
  // Rows close enough that the legend leaves the boreholes their height.
  if (auto* items = dynamic_cast<TVClass_GraphicLegend*>(legend->SceneObject()))
    items->LegendOptions()->SetElementSpaceY(25);
  graphic->SaveToFile(AFileName);
}

void WriteLayerReportLayout(const QString& AFileName) {
  auto graphic = NewLayout(QStringLiteral("Layer report"));
  AddFrameOutline(*graphic, QRect(100, 100, kPageWidth - 200, 2770));
  auto* frame = AddPageFrame<TVClass_SObjectFrame>(*graphic, QStringLiteral("Borehole"));
  const auto title = Font(16, true);
  AddObjectText(frame, 150, 200, QStringLiteral("Layers of borehole $NAME$"), *title);
  // One line per layer from the top down.
  auto* report = AddElement<TVClass_DrawReport>(frame, QRect(150, 300, 1800, 2450), QStringLiteral("Layers"));
  const struct {
    const char* Content;
    const char* Title;
  } columns[] = {{"$DEPTH$", "Bottom [m]"}, {"$SOIL$", "Soil"}, {"$COLOR$", "Colour"}, {"$LAYDESC$", "Description"}};
  QStringList macros;
  for (const auto& c : columns) macros << QLatin1String(c.Content);
  report->DATA_DefineCols(macros);
  TVClass_ReportCols* cols = report->Report()->ReportCols();
  for (qint32 i = 0; i < cols->Count(); ++i) cols->Column(i)->GetColParams()->SetColumnTitle(QLatin1String(columns[i].Title));
  graphic->SaveToFile(AFileName);
}

namespace {

// The site plan's map: 14 x 17 cm at 1:2500 (350 x 425 m) in the middle of the sheet,
// centred on the boreholes; boreholes further apart take 1:25000.
constexpr double kPlanScale = 2500;
constexpr qint32 kPlanLeft = 350, kPlanTop = 550, kPlanWidth = 1400, kPlanHeight = 1700;
// The grid's cell on paper in mm.
constexpr qint32 kPlanGridMM = 20;

// North arrow: a shaft with its head, "N" above it.
void AddNorthArrow(TVClass_Graphic& AGraphic, qint32 AX, qint32 ATop) {
  const auto font = Font(14, true);
  AddPageText(AGraphic, AX, ATop, QStringLiteral("N"), *font, TA_CENTER | TA_TOP);
  const qint32 tip = ATop + 90, foot = ATop + 300;
  AddPageLine(AGraphic, AX, tip, 0, foot - tip);
  AddPageLine(AGraphic, AX - 50, tip + 90, 50, -90);
  AddPageLine(AGraphic, AX + 50, tip + 90, -50, -90);
}

// The scale the plan is drawn at, which is 1:2500 unless its boreholes need a smaller one,
// and a ground length of APaperMM at it in metres.
const QString kPlanScaleText = QStringLiteral("1:$%SiteplanScale$");
QString PlanMetres(qint32 APaperMM) { return QStringLiteral("%CALC[$%SiteplanScale$*%1/1000]").arg(APaperMM); }

// Scale bar of 4 cm in two halves, the ground lengths at the plan's scale written below.
void AddScaleBar(TVClass_Graphic& AGraphic, TVClass_GraphicGroup* AFrame, qint32 AX, qint32 AY) {
  const qint32 half = 200;  // 2 cm in 1/10 mm
  AddFrameOutline(AGraphic, QRect(AX, AY, half, 40));
  AddFrameOutline(AGraphic, QRect(AX + half, AY, half, 40));
  AddPageLine(AGraphic, AX, AY + 20, half, 0);
  const auto label = Font(9, false);
  AddPageText(AGraphic, AX, AY + 60, QStringLiteral("0"), *label, TA_CENTER | TA_TOP);
  AddObjectText(AFrame, AX + half, AY + 60, PlanMetres(20), *label, TA_CENTER | TA_TOP);
  AddObjectText(AFrame, AX + 2 * half, AY + 60, PlanMetres(40) + QStringLiteral(" m"), *label, TA_CENTER | TA_TOP);
}

}  // namespace

void WriteSitePlanLayout(const QString& AFileName) {
  auto graphic = NewLayout(QStringLiteral("Site plan"));
  AddFrameOutline(*graphic, QRect(100, 100, kPageWidth - 200, 2770));
  const auto title = Font(16, true), label = Font(9, false);
  AddPageText(*graphic, 150, 200, QStringLiteral("Site plan"), *title);
  // The texts that name the plan's scale belong to a frame of the request's boreholes, whose
  // variables give the scale the plan is drawn at.
  auto* scaled = AddPageFrame<TVClass_MObjectFrame>(*graphic, QStringLiteral("Boreholes"));
  AddObjectText(scaled, 150, 270,
                QStringLiteral("Boreholes with their names, marked by drilling method; scale %1, grid %2 m")
                    .arg(kPlanScaleText, PlanMetres(kPlanGridMM)),
                *label);
  auto* plan = graphic->GetObjectAs<TVClass_SitePlan>(9);
  plan->SetSitePlanName(QStringLiteral("Boreholes"));
  // Filled with the objects each request names.
  plan->SetUseInLayoutOverview(true);
  TVClass_SitePlanScenes* scenes = plan->SitePlanScenes();
  scenes->CheckDefaultScenes();
  TVClass_SitePlanParams* params = plan->SitePlanParams();
  params->SetKonfigurePage(false);
  params->SetKonfigureProjection(false);
  params->SetMapScale(kPlanScale);
  params->SetXPosition(kPlanLeft);
  params->SetYPosition(kPlanTop);
  params->SetRoundMapLimits(false);
  params->SetDefineMapSize(true);
  params->SetMapSizeX(kPlanWidth);
  params->SetMapSizeY(kPlanHeight);
  params->SetMapScaleConstrains(QString::number(kPlanScale));
  for (qint32 i = 0; i < scenes->Count(); ++i) {
    TVClass_SitePlanScene* scene = scenes->Scene(i);
    if (auto* frame = dynamic_cast<TVClass_SitePlanFrame*>(scene->SceneObject())) {
      // Seven cells across the map's width, 50 m at 1:2500, as many at a smaller scale.
      frame->Grid()->SetUseStepCount(true);
      frame->Grid()->SetStepCount(kPlanWidth / 10 / kPlanGridMM);
      scene->SetOffsetX(50);
      scene->SetOffsetY(50);
    } else if (auto* symbol = dynamic_cast<TVClass_SitePlanSymbol*>(scene->SceneObject())) {
      // The drilling method's code picks the mark; the legend names it with the code's text.
      symbol->SymbolType()->SetReadFromData(true);
      symbol->SymbolType()->SetDataSource(QStringLiteral("DRILLMTH"));
    } else if (auto* text = dynamic_cast<TVClass_TextOut*>(scene->SceneObject())) {
      text->TextParams()->SetText(QStringLiteral("$NAME$"));
    }
  }
  AddNorthArrow(*graphic, 1000, 2380);
  AddScaleBar(*graphic, scaled, kPlanLeft, 2400);
  auto* legend = graphic->GetGraphicObjects()->AddClassToCollection<TVClass_DrawGraphicLegend>();
  legend->GraphicLegend()->LegendOptions()->SetSourceElementName(plan->SitePlanName());
  legend->Basic()->SetLayer(1);
  legend->SetElementPosition(1300, 2400, 650, 300);
  // Without objects the plan shows an empty grid of the same size.
  params->SetMinRP(0);
  params->SetMaxRP(250);
  params->SetMinHP(0);
  params->SetMaxHP(250);
  plan->FrameChanged();
  plan->SitePlanStartStop();
  graphic->SaveToFile(AFileName);
}

void WriteDataSequenceLayout(const QString& AFileName) {
  auto graphic = NewLayout(QStringLiteral("Data sequence"));
  AddFrameOutline(*graphic, QRect(100, 100, kPageWidth - 200, 2770));
  auto* frame = AddPageFrame<TVClass_SObjectFrame>(*graphic, QStringLiteral("Borehole"));
  // From the surface down to the sequence's deepest value, over further pages when it
  // goes deeper than the page: at 1:100 as every portal request without a scale of its
  // own draws it, the text naming the scale the frame draws at.
  AtLogScale(frame->FrameParams()->ScaleParams(), true);
  const auto title = Font(16, true), label = Font(9, false);
  AddObjectText(frame, 150, 200, QStringLiteral("Data sequence of borehole $NAME$"), *title);
  AddObjectText(frame, 150, 270,
                QStringLiteral("Values over depth below ground level$[ ]ZCOORDB[ m]$, scale $%SCALE$"), *label);
  // The object's first stored sequence as a line through its values; the element writes
  // the depths beside its own axis.
  auto* sequence =
      AddElement<TVClass_DrawDataSequence>(frame, QRect(400, 450, 1450, 2300), QStringLiteral("Sequence"));
  TVClass_DataSeqSeries* series = sequence->Series();
  TVClass_DataSeqSerie* first = series->Count() > 0 ? series->Serie(0) : series->AddSerie();
  first->Graphic()->SetDrawType(dsqdt_Curve);
  // The value axis goes out to rounded values in four steps of one significant digit, so
  // both ends are labelled and the labels fall on round values whatever the data.
  if (TVClass_ValueAxisParams* axis = sequence->GetMainValueAxisParams()) {
    axis->SetRoundAuto(true);
    axis->SetUseAnzahlHaupt(true);
    axis->SetAnzahlHaupt(4);
  }
  sequence->ParamAxisChange();
  graphic->SaveToFile(AFileName);
}
