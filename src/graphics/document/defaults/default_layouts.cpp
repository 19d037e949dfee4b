#include "graphics/document/defaults/default_layouts.h"
#include "graphics/document/defaults/chart_layouts.h"
#include "graphics/document/defaults/grain_layout.h"

#include "graphics/document/draw_var_text.h"
#include "graphics/document/graphic.h"
#include "graphics/elements/draw_legend.h"
#include "graphics/elements/legend_settings.h"
#include "graphics/elements/graphic_objects.h"
#include "graphics/elements/scale_params.h"
#include "graphics/logs/elements/draw_depth_scale.h"
#include "graphics/logs/elements/draw_ground_water.h"
#include "graphics/logs/elements/draw_log.h"
#include "graphics/logs/elements/draw_samples.h"
#include "graphics/logs/elements/draw_well.h"
#include "graphics/logs/elements/log_settings.h"
#include "graphics/primitives/device_context.h"
#include "graphics/reports/draw_report.h"
#include "graphics/reports/report.h"
#include "graphics/primitives/font.h"
#include "graphics/primitives/line.h"
#include "graphics/primitives/sign_outline.h"
#include "graphics/sections/frames/object_frames.h"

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
void AddObjectText(TVClass_GraphicGroup* AFrame, qint32 AX, qint32 AY, const QString& AText, const TVClass_Font& AFont,
                   quint16 AAlign = TA_LEFT | TA_BOTTOM) {
  auto* text = AFrame->GroupObjects()->AddClassToCollection<TVClass_DrawVarText>();
  text->SetProperties(AX, AY, 1, AText, AAlign, &AFont, nullptr);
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

}  // namespace

const std::vector<TDefaultLayout>& DefaultLayouts() {
  static const std::vector<TDefaultLayout> layouts = {
      {QStringLiteral("BoreholeLog"), QStringLiteral("BoreholeLog.VLO"), &WriteBoreholeLogLayout},
      {QStringLiteral("Section"), QStringLiteral("Section.VLO"), &WriteSectionLayout},
      {QStringLiteral("LayerReport"), QStringLiteral("LayerReport.VLO"), &WriteLayerReportLayout},
      {QStringLiteral("Piper"), QStringLiteral("Piper.VLO"), &WritePiperLayout},
      {QStringLiteral("GrainSize"), QStringLiteral("GrainSize.VLO"), &WriteGrainSizeLayout},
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
  AddObjectText(frame, 150, 200, QStringLiteral("Borehole $NAME$"), *title);
  AddObjectText(frame, 150, 280, QStringLiteral("$LONGNAME$"), *label);
  AddObjectText(frame, 150, 340, QStringLiteral("Final depth: $FINDEPTH$ m"), *label);
  AddObjectText(frame, 150, 400, QStringLiteral("Ground level: $ZCOORDB$ m"), *label);
  AddObjectText(frame, 1100, 340, QStringLiteral("East: $XCOORD$"), *label);
  AddObjectText(frame, 1100, 400, QStringLiteral("North: $YCOORD$"), *label);
  AddObjectText(frame, 1950, 200, QStringLiteral("Scale 1:100"), *label, TA_RIGHT | TA_BOTTOM);
  // The columns from the left: depth scale, layers with their descriptions, samples,
  // ground water and well; the legend below them.
  const qint32 top = 550, height = 2000;
  AddElement<TVClass_DrawDepthScale>(frame, QRect(150, top, 150, height), QStringLiteral("Depth"));
  // The log writes the depths of its layer bottoms left of its column: it keeps room for
  // them beside the scale.
  AddElement<TVClass_DrawLog>(frame, QRect(480, top, 740, height), QStringLiteral("Layers"));
  AddElement<TVClass_DrawSamples>(frame, QRect(1240, top, 220, height), QStringLiteral("Samples"));
  AddElement<TVClass_DrawGWater>(frame, QRect(1480, top, 220, height), QStringLiteral("Groundwater"));
  AddElement<TVClass_DrawWell>(frame, QRect(1720, top, 230, height), QStringLiteral("Well"));
  auto* legend = AddElement<TVClass_DrawGraphicLegend>(frame, QRect(150, 2600, 1800, 0), QStringLiteral("Legend"));
  legend->GraphicLegend()->LegendOptions()->SetSourceElementName(QStringLiteral("Layers"));
  graphic->SaveToFile(AFileName);
}

void WriteSectionLayout(const QString& AFileName) {
  auto graphic = NewLayout(QStringLiteral("Section"));
  AddFrameOutline(*graphic, QRect(100, 100, kPageWidth - 200, 2770));
  auto* frame = AddPageFrame<TVClass_MObjectFrame>(*graphic, QStringLiteral("Section"));
  AtLogScale(frame->FrameProperties()->ScaleParams(), false);
  frame->FrameProperties()->FrameElevation()->SetAlignElevation(true);
  const auto title = Font(16, true), label = Font(9, false);
  AddObjectText(frame, 150, 200, QStringLiteral("Section"), *title);
  AddObjectText(frame, 150, 270, QStringLiteral("Boreholes at their ground levels; depths below the first one's, scale 1:100"), *label);
  const qint32 top = 400, height = 2100;
  AddElement<TVClass_DrawDepthScale>(frame, QRect(150, top, 150, height), QStringLiteral("Depth"));
  constexpr qint32 kLogs = 4;
  for (qint32 i = 0; i < kLogs; ++i) {
    auto* log = AddElement<TVClass_DrawLog>(frame, QRect(340 + 420 * i, top, 380, height),
                                            QStringLiteral("Layers%1").arg(i + 1));
    log->LogParams()->LogDataSource()->SetMFrameObjIndex(quint16(i + 1));
  }
  // One legend over the soils of every log of the frame.
  auto* legend = AddElement<TVClass_DrawGraphicLegend>(frame, QRect(150, 2550, 1800, 0), QStringLiteral("Legend"));
  legend->GraphicLegend()->LegendOptions()->SetSourceElementName(QLatin1String(ObjectFrameLegendName));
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
