// The fixed background drawings of the ternary, Piper, Durov, genesis and extended
// Durov charts: percentage grids, outlines, percentage labels and parameter names, all
// in chart units of the chart world.
#include <QtMath>
#include <algorithm>
#include <cmath>
#include <functional>
#include <vector>

#include "graphics/charts/chart_kinds.h"
#include "graphics/charts/draw_vd_chart.h"
#include "graphics/charts/hydrochemistry/diag_params.h"
#include "graphics/charts/model/chart_template.h"
#include "graphics/elements/draw_text.h"
#include "graphics/logs/chart_parameter.h"
#include "drawing/font.h"
#include "drawing/line.h"

namespace {

// End points in chart units, as fractions of the chart's side length. Line turns them into world
// coordinates, so the tables below stay independent of the size of the chart on the page.
struct TSegment {
  double X1, Y1, X2, Y2;
};
// One grid family: the line of step a.
using TFamily = std::function<TSegment(double)>;

// Anchor in chart units. Align goes unchanged to AlignedTextOut and decides on which side of the
// anchor the text lies.
struct TLabel {
  double X, Y;
  QString Text;
  quint16 Align;
};

// The drawing state of one template: the element, its template settings and the worlds.
class TTemplatePainter {
 public:
  // Everything but the text element is borrowed by reference or pointer, so a painter must not
  // outlive the arguments of the draw method that creates it. Each draw method keeps it as a
  // local.
  TTemplatePainter(TVClass_DrawVDChart& AChart, TVClass_VDChartTemplate& ATemplate, TVDeviceContext* ADC,
                   TV_Vardok* ABlock, const TWO_System& AWorld, const TWO_System& AChartWorld,
                   const TVL_DrawOptions& AOpt)
      : Chart(AChart), Template(ATemplate), DC(ADC), Block(ABlock), World(AWorld), ChartWorld(AChartWorld), Opt(AOpt),
        Text(TVClass_DrawText::CreateLocal()) {}

  // The layer comes from Chart.Basic() without a check. The draw methods build a painter only
  // after TemplateOf has returned a template, which implies that Basic() exists.
  void Line(const TVClass_Line* ALine, const TSegment& S) const {
    ALine->DrawWorld(DC, Block, World, Chart.Basic()->Layer(), ChartWorld.ConWX(S.X1), ChartWorld.ConWY(S.Y1),
                     ChartWorld.ConWX(S.X2), ChartWorld.ConWY(S.Y2));
  }
  // Steps 1 .. ASteps of every family; the steps in AMain use the main divisions.
  void Grid(const std::vector<TFamily>& AFamilies, qint32 ASteps, std::initializer_list<qint32> AMain,
            qint32 ALastFamilySteps = -1) const {
    for (size_t f = 0; f < AFamilies.size(); ++f) {
      // ALastFamilySteps shortens the last family only, and a negative value means no exception.
      // With 10 steps and a last count of 9, families one and two run from 1 to 10 and the third
      // from 1 to 9.
      const qint32 steps = f + 1 == AFamilies.size() && ALastFamilySteps >= 0 ? ALastFamilySteps : ASteps;
      for (qint32 a = 1; a <= steps; ++a) {
        // Main steps are chosen by number and apply to every family alike: with {5}, the middle
        // line of each family gets the main line and all others the help line.
        const bool main = std::find(AMain.begin(), AMain.end(), a) != AMain.end();
        Line(main ? Template.GetMainDivisions() : Template.GetHelpDivisions(), AFamilies[f](a));
      }
    }
  }
  // Without ALine the contour of the template is used. The extended Durov chart passes its main
  // divisions instead.
  void Outline(const std::vector<TSegment>& ASegments, const TVClass_Line* ALine = nullptr) const {
    for (const TSegment& s : ASegments) Line(ALine ? ALine : Template.GetContour(), s);
  }
  // The texts with the font of the option, when the option is on (or always with AAlways).
  void Labels(const TVClass_TextDrawOption* AOption, const std::vector<TLabel>& ALabels, bool AAlways = false) {
    // A missing option draws nothing, even with AAlways, because the font is taken from it.
    if (!AOption || (!AAlways && !AOption->DoDraw())) return;
    // The font is prepared once for the whole list; TextAt relies on this and draws with whatever
    // was prepared last.
    Text->PrepareSimpleText(&Chart, Chart.Basic()->Layer(), AOption->GetFont());
    // Empty texts are skipped, so an absent chart parameter, for which TitleOf gives an empty
    // string, leaves neither a text nor a blocked area.
    for (const TLabel& l : ALabels)
      if (!l.Text.isEmpty()) TextAt(ChartWorld.ConWX(l.X), ChartWorld.ConWY(l.Y), l.Text, l.Align);
  }
  // Each text drawn is kept in the chart's template texts for the point labels to avoid,
  // with half a millimetre around it: a name right beside "50%" read as one word with it.
  void TextAt(qint32 AX, qint32 AY, const QString& AText, quint16 AAlign) {
    constexpr qint32 kRoom = 5;
    // The first call only yields the rectangle that is stored; the second call below draws. The
    // rectangle is normalised before it grows, because adjusting one with swapped edges would
    // shrink it.
    Chart.TemplateTexts.push_back(Text->AlignedTextOut(DC, Block, World, Opt, AAlign, false, AX, AY, AText, true)
                                      .normalized()
                                      .adjusted(-kRoom, -kRoom, kRoom, kRoom));
    // The arguments must stay the same as in the call above, apart from the last flag, or the
    // stored rectangle no longer matches the text on the page.
    Text->AlignedTextOut(DC, Block, World, Opt, AAlign, false, AX, AY, AText, false);
  }
  // Needed before TextAt is called directly. Labels prepares its own font and thereby replaces the
  // one set here.
  void PrepareText(const TVClass_Font* AFont) { Text->PrepareSimpleText(&Chart, Chart.Basic()->Layer(), AFont); }

  TVClass_DrawVDChart& Chart;
  TVClass_VDChartTemplate& Template;
  TVDeviceContext* DC;
  TV_Vardok* Block;
  const TWO_System& World;
  const TWO_System& ChartWorld;
  const TVL_DrawOptions& Opt;

 private:
  std::unique_ptr<TVClass_DrawText> Text;
};

// Null when the chart has no parameters, no Basic() or no template. The draw methods return on
// null and may then use Basic() unchecked.
TVClass_VDChartTemplate* TemplateOf(const TVClass_DrawVDChart& AChart) {
  return AChart.VDChartParams() && AChart.Basic() ? AChart.VDChartParams()->ChartTemplate() : nullptr;
}

// The list maps the named parameter to a measurement field.
bool ParameterUsable(const TVClass_DiagParams* AParams, const QString& AName) {
  // A null list counts as empty. A match by name without a field does not end the search, so a
  // later entry of the same name can still make the parameter usable.
  for (qint32 i = 0; AParams && i < AParams->Count(); ++i)
    if (const TVClass_DiagParam* p = AParams->Item(i))
      if (p->GetUserClassName().compare(AName, Qt::CaseInsensitive) == 0 && !p->ParameterName().isEmpty()) return true;
  return false;
}

// Turns a missing parameter into an empty text, which the drawing code skips.
QString TitleOf(const TVClass_VDChartParameter* AParameter) { return AParameter ? AParameter->Title() : QString(); }

// The families, outline and labels the Durov and genesis charts share: the square with
// its grid and the left triangle.
std::vector<TFamily> SquareAndLeftTriangle() {
  // The first two families rule the square, the other three the triangle with corners (0, 0), (0,
  // 1) and (-0.866, 0.5). Step 5 gives y = 0.5, x = 0.5, two slanted lines that both end at (0,
  // 0.5), and the vertical from (-0.433, 0.75) to (-0.433, 0.25). The slanted lines end where
  // horizontals of the square begin, so the grid runs on across the shared side. Step 10 would
  // fall on an edge or shrink to the tip, hence the callers stop at 9.
  return {[](double a) { return TSegment{0, 0.1 * a, 1, 0.1 * a}; },
          [](double a) { return TSegment{0.1 * a, 0, 0.1 * a, 1}; },
          [](double a) { return TSegment{-0.0866 * a, 0.05 * a, 0, 0.1 * a}; },
          [](double a) { return TSegment{-0.0866 * a, 1 - 0.05 * a, 0, 1 - 0.1 * a}; },
          [](double a) { return TSegment{-0.0866 * a, 1 - 0.05 * a, -0.0866 * a, 0.05 * a}; }};
}

// Holds just the four sides of the square. The slanted edges of the triangle are appended by the
// callers; its third edge is the left side of the square.
const std::vector<TSegment> kSquareAndLeftTriangleOutline = {
    {0, 0, 0, 1}, {0, 0, 1, 0}, {0, 1, 1, 1}, {1, 0, 1, 1}};

}  // namespace

// Draws an equilateral triangle of side 1 with corners (0, 0), (1, 0) and (0.5, 0.866), the height
// being the sine of 60 degrees. The grid comes first, so that the outline covers the ends of its
// lines.
void TVClass_DrawVDChart::DrawTriangleTemplate(TVDeviceContext* ADrawDC, TV_Vardok* ATemplateBlock,
                                               const TWO_System& AWorld, const TWO_System& AChartWorld,
                                               const TVL_DrawOptions& ADrawOpt) {
  TVClass_VDChartTemplate* tpl = TemplateOf(*this);
  if (!tpl) return;
  // The families run parallel to the left, bottom and right edge in this order. Step 5 of the
  // first goes from (0.5, 0) to (0.75, 0.433). In step 10 the first two shrink to the corners (1,
  // 0) and (0.5, 0.866).
  TTemplatePainter p(*this, *tpl, ADrawDC, ATemplateBlock, AWorld, AChartWorld, ADrawOpt);
  // The third family leaves out step 10: it would repeat the right edge.
  p.Grid({[](double a) { return TSegment{0.1 * a, 0, 0.5 + 0.05 * a, 0.866 - 0.0866 * a}; },
          [](double a) { return TSegment{1 - 0.05 * a, 0.0866 * a, 0.05 * a, 0.0866 * a}; },
          [](double a) { return TSegment{0.1 * a, 0, 0.05 * a, 0.0866 * a}; }},
         10, {5, 10}, 9);
  p.Outline({{0, 0, 0.5, 0.866}, {0, 0, 1, 0}, {1, 0, 0.5, 0.866}});
  const QString p20 = QStringLiteral("20%"), p50 = QStringLiteral("50%"), p80 = QStringLiteral("80%");
  // The percentages run round the triangle: left to right along the bottom, up the right edge and
  // down the left one. So 20% on the left edge stands at 0.69, about 0.8 of the height 0.866, and
  // 80% at 0.175.
  p.Labels(tpl->GetLabels(), {{0.2, -0.02, p20, 6},
                              {0.5, -0.02, p50, 6},
                              {0.8, -0.02, p80, 6},
                              {0.38, 0.69, p20, 10},
                              {0.23, 0.433, p50, 10},
                              {0.08, 0.175, p80, 10},
                              {0.92, 0.175, p20, 8},
                              {0.77, 0.433, p50, 8},
                              {0.62, 0.69, p80, 8}});
  const TVClass_VDChartTriangle* tri = VDChart()->Triangle();
  // Without triangle settings the grid, outline and percentages remain and only the corner titles
  // are left out.
  if (!tri) return;
  p.Labels(tpl->GetParameters(), {{-0.02, 0, TitleOf(tri->LeftEdge()), 10},
                                  {0.5, 0.87, TitleOf(tri->UpperEdge()), 14},
                                  {1.02, 0, TitleOf(tri->RightEdge()), 8}});
}

// Two triangles of side 1 stand 0.02 to either side of x = 0, with a diamond above and between
// them. The diamond's lowest corner is at 0.02, its side corners at 0.886 = 0.866 + 0.02 and its
// top at 1.752 = 2 * 0.866 + 0.02. A change to the gap has to be made in the grid, the outline
// and, by eye, the labels.
void TVClass_DrawVDChart::DrawPiperTemplate(TVDeviceContext* ADrawDC, TV_Vardok* ATemplateBlock,
                                            const TWO_System& AWorld, const TWO_System& AChartWorld,
                                            const TVL_DrawOptions& ADrawOpt) {
  TVClass_VDChartTemplate* tpl = TemplateOf(*this);
  if (!tpl) return;
  TTemplatePainter p(*this, *tpl, ADrawDC, ATemplateBlock, AWorld, AChartWorld, ADrawOpt);
  // Three families rule the right triangle, three the left one as its mirror image, and two the
  // diamond. Step 5 of the second is the horizontal at 0.433 from 0.77 to 0.27. Nine steps
  // suffice, as step 10 would repeat an edge or shrink to a corner.
  p.Grid({[](double a) { return TSegment{0.02 + 0.1 * a, 0, 0.52 + 0.05 * a, 0.866 - 0.0866 * a}; },
          [](double a) { return TSegment{1.02 - 0.05 * a, 0.0866 * a, 0.02 + 0.05 * a, 0.0866 * a}; },
          [](double a) { return TSegment{0.02 + 0.1 * a, 0, 0.02 + 0.05 * a, 0.0866 * a}; },
          [](double a) { return TSegment{0.05 * a - 1.02, 0.0866 * a, -0.02 - 0.05 * a, 0.0866 * a}; },
          [](double a) { return TSegment{-0.02 - 0.1 * a, 0, -0.02 - 0.05 * a, 0.0866 * a}; },
          [](double a) { return TSegment{-0.02 - 0.1 * a, 0, -0.52 - 0.05 * a, 0.866 - 0.0866 * a}; },
          [](double a) { return TSegment{0.05 * a - 0.5, 0.886 + 0.0866 * a, 0.05 * a, 0.02 + 0.0866 * a}; },
          [](double a) { return TSegment{0.05 * a, 1.752 - 0.0866 * a, 0.05 * a - 0.5, 0.886 - 0.0866 * a}; }},
         9, {5});
  // The last segment is no edge but the horizontal diagonal of the diamond at 0.886.
  p.Outline({{-0.02, 0, -1.02, 0},
             {-1.02, 0, -0.52, 0.866},
             {-0.52, 0.866, -0.02, 0},
             {0.02, 0, 1.02, 0},
             {1.02, 0, 0.52, 0.866},
             {0.52, 0.866, 0.02, 0},
             {0, 0.02, -0.5, 0.886},
             {-0.5, 0.886, 0, 1.752},
             {0.5, 0.886, 0, 1.752},
             {0.5, 0.886, 0, 0.02},
             {-0.5, 0.886, 0.5, 0.886}});
  // The names follow the parameters the chart maps: nitrate and iron only when present.
  const TVClass_VDChartPiper* piper = VDChart()->PiperChart();
  // Without Piper settings the list is null, both flags below become false and the short names are
  // used.
  const TVClass_DiagParams* params = piper ? piper->Params() : nullptr;
  // Each flag changes two names together, one at a triangle and one at the diamond: nitrate turns
  // SO4 into SO4+NO3 and Cl+SO4 into Cl+SO4+NO3, and iron does the same for the calcium names.
  const bool no3 = ParameterUsable(params, QStringLiteral("NO3"));
  const bool fe = ParameterUsable(params, QStringLiteral("Fe"));
  p.Labels(tpl->GetParameters(),
           {{-0.15, -0.05, QStringLiteral("Na+K"), 6},
            {0.15, -0.05, QStringLiteral("HCO3"), 6},
            {-1.02, -0.05, fe ? QStringLiteral("Ca+Fe") : QStringLiteral("Ca"), 6},
            {1.02, -0.05, QStringLiteral("Cl"), 6},
            {-0.62, 0.84, QStringLiteral("Mg"), 10},
            {0.61, 0.84, no3 ? QStringLiteral("SO4+NO3") : QStringLiteral("SO4"), 8},
            {-0.11, 1.7, no3 ? QStringLiteral("Cl+SO4+NO3") : QStringLiteral("Cl+SO4"), 10},
            {0.11, 1.7, fe ? QStringLiteral("Ca+Mg+Fe") : QStringLiteral("Ca+Mg"), 8}});
  const QString p50 = QStringLiteral("50%");
  // One label for the middle of each outer edge, set a little outside it: the right triangle's
  // edge is at x = 0.77 at height 0.433, its label at 0.85.
  p.Labels(tpl->GetLabels(), {{0.52, -0.05, p50, 6},
                              {-0.52, -0.05, p50, 6},
                              {-0.845, 0.433, p50, 10},
                              {0.85, 0.433, p50, 8},
                              {-0.325, 1.32, p50, 10},
                              {0.325, 1.32, p50, 8}});
}

// The unit square with a triangle on its left side and one on its top side, the latter with its
// tip at (0.5, 1.866).
void TVClass_DrawVDChart::DrawDurovTemplate(TVDeviceContext* ADrawDC, TV_Vardok* ATemplateBlock,
                                            const TWO_System& AWorld, const TWO_System& AChartWorld,
                                            const TVL_DrawOptions& ADrawOpt) {
  TVClass_VDChartTemplate* tpl = TemplateOf(*this);
  if (!tpl) return;
  TTemplatePainter p(*this, *tpl, ADrawDC, ATemplateBlock, AWorld, AChartWorld, ADrawOpt);
  std::vector<TFamily> families = SquareAndLeftTriangle();
  // These three families rule the top triangle. In step 5 they give the horizontal at 1.433 from
  // 0.75 to 0.25 and two slanted lines that meet at (0.5, 1), where the square's vertical x = 0.5
  // ends.
  families.push_back([](double a) { return TSegment{1 - 0.05 * a, 1 + 0.0866 * a, 0.05 * a, 1 + 0.0866 * a}; });
  families.push_back([](double a) { return TSegment{1 - 0.05 * a, 1 + 0.0866 * a, 1 - 0.1 * a, 1}; });
  families.push_back([](double a) { return TSegment{0.05 * a, 1 + 0.0866 * a, 0.1 * a, 1}; });
  p.Grid(families, 9, {5});
  // A copy, since the constant also serves the genesis chart. Only slanted edges are added; the
  // bases of both triangles are sides of the square.
  std::vector<TSegment> outline = kSquareAndLeftTriangleOutline;
  outline.insert(outline.end(), {{0, 0, -0.866, 0.5}, {0, 1, -0.866, 0.5}, {0, 1, 0.5, 1.866}, {1, 1, 0.5, 1.866}});
  p.Outline(outline);
  // Na and HCO3 share one anchor at the corner between the two triangles and differ only in
  // alignment. Moving one means checking the other.
  p.Labels(tpl->GetParameters(), {{-0.05, 1.09, QStringLiteral("Na"), 2},
                                  {-0.05, 1.09, QStringLiteral("HCO3"), 10},
                                  {-0.9, 0.5, QStringLiteral("Mg"), 10},
                                  {-0.05, -0.035, QStringLiteral("Ca"), 6},
                                  {1.0, 1.09, QStringLiteral("Cl"), 8},
                                  {0.5, 1.9, QStringLiteral("SO4"), 14}});
  const QString p50 = QStringLiteral("50%");
  p.Labels(tpl->GetLabels(), {{-0.45, 0.8, p50, 14}, {-0.45, 0.2, p50, 6}, {0.18, 1.44, p50, 10}, {0.82, 1.44, p50, 8}});
}

// Like the Durov chart, but the second triangle hangs below the square with its tip at (0.5,
// -0.866).
void TVClass_DrawVDChart::DrawGeneseTemplate(TVDeviceContext* ADrawDC, TV_Vardok* ATemplateBlock,
                                             const TWO_System& AWorld, const TWO_System& AChartWorld,
                                             const TVL_DrawOptions& ADrawOpt) {
  TVClass_VDChartTemplate* tpl = TemplateOf(*this);
  if (!tpl) return;
  TTemplatePainter p(*this, *tpl, ADrawDC, ATemplateBlock, AWorld, AChartWorld, ADrawOpt);
  std::vector<TFamily> families = SquareAndLeftTriangle();
  // The Durov top triangle mirrored at y = 0.5, so 1 + 0.0866 * a becomes -0.0866 * a. Step 5 is
  // the horizontal at -0.433.
  families.push_back([](double a) { return TSegment{1 - 0.05 * a, -0.0866 * a, 0.05 * a, -0.0866 * a}; });
  families.push_back([](double a) { return TSegment{1 - 0.05 * a, -0.0866 * a, 1 - 0.1 * a, 0}; });
  families.push_back([](double a) { return TSegment{0.05 * a, -0.0866 * a, 0.1 * a, 0}; });
  p.Grid(families, 9, {5});
  std::vector<TSegment> outline = kSquareAndLeftTriangleOutline;
  // The first segment is the diagonal of the square; the others are the slanted edges of the two
  // triangles.
  outline.insert(outline.end(), {{0, 0, 1, 1},
                                 {0, 0, -0.866, 0.5},
                                 {0, 1, -0.866, 0.5},
                                 {0, 0, 0.5, -0.866},
                                 {1, 0, 0.5, -0.866}});
  p.Outline(outline);
  p.Labels(tpl->GetParameters(), {{0, 1.04, QStringLiteral("Na2SO4"), 14},
                                  {-0.9, 0.5, QStringLiteral("NaHCO3"), 10},
                                  {-0.05, -0.05, QStringLiteral("NaCl"), 2},
                                  {1.04, -0.05, QStringLiteral("MgCl2"), 0},
                                  {1.04, 1.04, QStringLiteral("MgSO4"), 8},
                                  {0.5, -0.92, QStringLiteral("CaCl2"), 6}});
  const QString p50 = QStringLiteral("50%");
  p.Labels(tpl->GetLabels(), {{0.5, 1.04, p50, 14},
                              {1.08, 0.5, p50, 8},
                              {-0.45, 0.8, p50, 10},
                              {-0.45, 0.2, p50, 2},
                              {0.18, -0.44, p50, 10},
                              {0.82, -0.44, p50, 8}});
}

// Draws its own grid in steps of 20 percent with numbers at the line ends, then the turned titles
// and, in the extended form, the value axes of the two added squares. The numbers and titles
// depend on the axis direction and parameters of the chart, so they are not fixed tables as in the
// other templates.
void TVClass_DrawVDChart::DrawDurovNTemplate(TVDeviceContext* ADrawDC, TV_Vardok* ATemplateBlock,
                                             const TWO_System& AWorld, const TWO_System& AChartWorld,
                                             const TVL_DrawOptions& ADrawOpt, TVClass_VDChartDurovN* ADurovN,
                                             TV_Vardok* AParentClass) {
  TVClass_VDChartTemplate* tpl = TemplateOf(*this);
  if (!tpl || !ADurovN) return;
  TTemplatePainter p(*this, *tpl, ADrawDC, ATemplateBlock, AWorld, AChartWorld, ADrawOpt);
  const double s = std::sin(M_PI / 3), c = std::cos(M_PI / 3);
  const bool ext = ADurovN->UseExt();
  // Far ends of the square's grid lines. In the extended form they run on through a second square
  // on the right, up to x = 2, and one below, down to y = -1; the numbers and titles at those ends
  // move along.
  const double x0 = ext ? 2 : 1, y0 = ext ? -1 : 0;
  std::vector<TSegment> outline = {{0, 0, 0, 1},     {0, 0, 1, 0},     {1, 1, 0, 1},         {1, 1, 1, 0},
                                   {-s, c, 0, 0},    {-s, c, 0, 1},    {0, 1, c, 1 + s},     {1, 1, c, 1 + s}};
  if (ext)
    outline.insert(outline.end(), {{1, 0, 2, 0}, {1, 1, 2, 1}, {2, 1, 2, 0}, {0, 0, 0, -1}, {1, -1, 0, -1}, {1, 0, 1, -1}});
  p.Outline(outline, tpl->GetMainDivisions());

  const TVClass_VDChartTriangleDurov* left = ADurovN->VDChartTriangleDurovLeft();
  const TVClass_VDChartTriangleDurov* top = ADurovN->VDChartTriangleDurovTop();
  // A reverted axis swaps the two counting directions of its triangle. A missing triangle counts
  // as not reverted.
  const bool l = left && left->RevertAxis(), t = top && top->RevertAxis();
  // The grid's numbers are drawn whatever the template's text switches say.
  const TVClass_TextDrawOption* numbers = tpl->GetParameters();
  // The numbers take the font of the parameter names, not that of the percentage labels. It must
  // be prepared before the loop, because number goes straight to TextAt.
  p.PrepareText(numbers ? numbers->GetFont() : nullptr);
  auto number = [&](double AX, double AY, qint32 AValue, quint16 AAlign, double ADX = 0) {
    p.TextAt(AChartWorld.ConWX(AX + ADX), AChartWorld.ConWY(AY), QString::number(AValue), AAlign);
  };
  // Only the inner steps 20, 40, 60 and 80 are drawn; 0 and 100 lie on the outline.
  for (qint32 i = 1; i <= 4; ++i) {
    const double f = i / 5.0;
    // For i = 1, f is 0.2, up is 20 and down is 80. The two ends of a line in the left triangle
    // get opposite counts, so reverting the axis exchanges them.
    const qint32 up = 20 * i, down = 100 - 20 * i;
    const TVClass_Line* help = tpl->GetHelpDivisions();
    // For i = 1 the vertical at x = -0.173 from 0.1 to 0.9, with its numbers on both slanted
    // edges.
    p.Line(help, {-f * s, f * c, -f * s, 1 - f * c});
    number(-f * s, 1 - f * c, l ? down : up, 14);
    p.Line(help, {-f * s, f * c, 0, f});
    number(-f * s, f * c, l ? up : down, 6);
    // This line gets no number of its own: it starts on the upper edge where the vertical of step
    // 5 - i puts one. For i = 1 that is (-0.693, 0.6), numbered by step 4.
    p.Line(help, {f * s - s, c + f * c, 0, f});
    p.Line(help, {f, 1, f * c, 1 + f * s});
    number(f * c, 1 + f * s, t ? up : down, 10);
    p.Line(help, {1 - f, 1, 1 - f * c, 1 + f * s});
    number(1 - f * c, 1 + f * s, t ? down : up, 8);
    // Joins the numbered points of the two lines above, which keeps the three directions of the
    // top triangle consistent.
    p.Line(help, {f * c, 1 + f * s, 1 - f * c, 1 + f * s});
    // The horizontals follow the direction of the left triangle and the verticals below that of
    // the top one, since each continues the grid of its triangle.
    p.Line(help, {0, f, x0, f});
    number(x0, f, l ? down : up, 8, 0.02);
    p.Line(help, {f, y0, f, 1});
    number(f, y0, t ? down : up, 6);
  }

  // Unlike the numbers, the titles obey the switch, and they need a font to copy.
  if (numbers && numbers->DoDraw() && numbers->GetFont()) {
    // Each title turned by its angle, moved by its own extent in world units.
    auto font = TVClass_Font::CreateLocal();
    // A local copy is turned, so the angle of the template's own font stays untouched. The pointer
    // is borrowed from font, which lives until the last title is drawn.
    auto* f = static_cast<TVClass_Font*>(font.get());
    auto title = [&](const TVClass_VDChartParameter* AParameter, qint32 AAngle, double AX, double AY,
                     const std::function<QPoint(qint32, qint32)>& AShift, quint16 AAlign) {
      const QString text = TitleOf(AParameter);
      if (text.isEmpty()) return;
      // Copied afresh for every title. Otherwise the title with angle -1 would inherit the angle
      // of the one before it.
      f->AssignProperties(numbers->GetFont());
      // Angles are in tenths of a degree: 600 follows the 60 degree rise of the top triangle's
      // left edge, 3300 the 30 degree fall of the left triangle's lower edge. A negative value
      // keeps the angle of the template's font.
      if (AAngle >= 0) f->SetFontAngle(quint16(AAngle));
      qint32 w = 0, h = 0;
      f->GetTextExtend(AWorld, text, w, h);
      const QPoint shift = AShift(w, h);
      p.PrepareText(f);
      // The shift is added after the conversion because it is in world units: it depends on the
      // size of the text, not on the scale of the chart.
      p.TextAt(AChartWorld.ConWX(AX) + shift.x(), AChartWorld.ConWY(AY) + shift.y(), text, AAlign);
    };
    // Sideways shift that belongs to a text height along a 60 degree edge: a height of 10 gives
    // 17.
    auto tanShift = [](qint32 h) { return qint32(std::lround(std::tan(M_PI / 3) * h)); };
    if (left) {
      // A quarter of the text width up or down, with opposite signs for the two edges: a width of
      // 100 gives -25 here and 25 for the upper edge.
      title(left->VDChartParameterBottom(), 3300, -0.5, 0.12, [](qint32 w, qint32) { return QPoint(0, -w / 4); }, 6);
      title(left->VDChartParameterTop(), 300, -0.49, 0.87, [](qint32 w, qint32) { return QPoint(0, w / 4); }, 14);
    }
    if (top) {
      // For a width of 100 and a height of 10 the shift is (-17, -50); the title on the opposite
      // edge uses the same amounts with x mirrored.
      title(top->VDChartParameterTop(), 600, 0.27, 1.52,
            [&](qint32 w, qint32 h) { return QPoint(-tanShift(h), -w / 2); }, 6);
      title(top->VDChartParameterBottom(), 3000, 0.73, 1.52,
            [&](qint32 w, qint32 h) { return QPoint(tanShift(h), -w / 2); }, 6);
      // The numbers of the verticals stand at the same height y0, so the title moves past them by
      // its own height plus 3. The title on the right does the same in x.
      title(top->VDChartParameterRight(), -1, 0.5, y0, [](qint32, qint32 h) { return QPoint(0, h + 3); }, 6);
    }
    if (left)
      title(left->VDChartParameterRight(), 900, x0 + 0.02, 0.5, [](qint32 w, qint32 h) { return QPoint(h + 3, w / 2); },
            8);
  }

  const TVClass_VDChartDurovExt* sides = ADurovN->VDChartDurovExt();
  // Value axes belong to the extended form only; the grid and titles are complete at this point.
  if (!ext || !sides) return;
  // Skips an axis without parameters, so either axis may be missing without affecting the other.
  // The axes go into AParentClass, not into the template block that takes everything else.
  auto axis = [&](const TVClass_VDChartAxis* AAxis, Tvap_DrawOptions AOptions) {
    if (AAxis && AAxis->GetAxisParams())
      DrawValueAxis(ADrawDC, AParentClass, AWorld, AChartWorld, AAxis->GetAxisParams(), AOptions,
                    TitleOf(AAxis->GetChartParameter()), ADrawOpt, nullptr, 0);
  };
  if (sides->VDChartDurovXYRight())
    axis(sides->VDChartDurovXYRight()->VDChartAxis(), vapdo_Outerticks | vapdo_Innerticks | vapdo_DurovXYRight);
  if (sides->VDChartDurovXYBottom())
    axis(sides->VDChartDurovXYBottom()->VDChartAxis(),
         vapdo_AsLeftYAxis | vapdo_Outerticks | vapdo_Innerticks | vapdo_DurovXYBottom);
}
