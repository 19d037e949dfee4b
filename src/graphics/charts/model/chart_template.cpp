/*
 * Sets up the stored settings for a chart's look (template, design, point labels, line
 * connections) and uses the design's polygons to classify series points. Each class registers
 * numbered properties, creates them in InitProperties and reads them back by the same numbers
 * through its getters. The two calculations of the design share one path: they prepare the polygon
 * regions, look up the polygon under each point's fields 0 and 1, then take a colour or a formula
 * from it. The lookup finds polygons only while those regions exist, so both calculations hold a
 * guard object for their whole run.
 */
#include "graphics/charts/model/chart_template.h"

#include <cmath>
#include <map>

#include "framework/classes/localize_strings.h"
#include "core/process_values.h"
#include "graphics/charts/model/chart_definition.h"
#include "graphics/elements/draw_text.h"
#include "graphics/elements/user_texts.h"
#include "graphics/logs/data_seq_pics.h"
#include "graphics/logs/tick_line.h"
#include "drawing/font.h"
#include "drawing/graphic_sign.h"
#include "drawing/line.h"
#include "drawing/poly_points.h"
#include "drawing/sign_outline.h"
#include "drawing/user_polyline.h"
#include "model/tables/formula_tree.h"
#include "model/tables/record.h"
#include "model/tables/table.h"

// The number in each entry is the key that InitProperties and the getters use below, so an entry
// and its uses must change together.
VARDOK_IMPLEMENT_CLASS(TVClass_VDChartTemplate, TV_Vardok, 309,
                       {1, "Labels", "TVClass_TextDrawOption"},
                       {2, "Parameters", "TVClass_TextDrawOption"},
                       {3, "Contour", "TVClass_Line"},
                       {4, "MainDivisions", "TVClass_Line"},
                       {5, "HelpDivisions", "TVClass_Line"},
                       {6, "BackGroundOpaque", "TV_PropertyBoolean"},
                       {7, "MainOuterLine", "TVClass_Line"},
                       {8, "HelpOuterLine", "TVClass_Line"})
VARDOK_IMPLEMENT_CLASS(TVClass_VDChartDesign, TV_Vardok, 405,
                       {1, "DrawPolys", "TV_PropertyBoolean"},
                       {2, "UserPolyLines", "TVClass_UserPolyLines"},
                       {3, "DrawTexts", "TV_PropertyBoolean"},
                       {4, "UserTexts", "TVClass_UserTexts"},
                       {5, "DrawSymbols", "TV_PropertyBoolean"},
                       {6, "UserSymbols", "TVClass_UserSymbols"})
VARDOK_IMPLEMENT_CLASS(TVClass_VDChartPointLabel, TV_Vardok, 337,
                       {1, "DrawLabel", "TV_PropertyBoolean"},
                       {2, "TextMacro", "TV_PropertyString"},
                       {3, "Font", "TVClass_Font"},
                       {4, "TickLine", "TVClass_TickLine"},
                       {5, "TextMacro_LocalizeStrings", "TVClass_LocalizeStrings"})
VARDOK_IMPLEMENT_CLASS(TVClass_VDChartLineConnection, TV_Vardok, 585,
                       {1, "DrawConnection", "TV_PropertyBoolean"},
                       {2, "SortField", "TV_PropertyString"},
                       {3, "LineConnectionType", "TV_PropertyByte"},
                       {4, "Line", "TVClass_Line"},
                       {5, "PolyCurve", "TVClass_PolyCurve"},
                       {6, "ShowInLegend", "TV_PropertyBoolean"})

namespace {

// Equals 0xC0C0C0; the three channels are the same, so red-first or blue-first byte order makes no
// difference.
constexpr qint32 kLightGrey = 12632256;

}  // namespace

// Defaults are applied only where the init call answers true. The second argument of
// InitVardokClass is numbered separately from the property: property 5 passes 6, and property 7
// passes 5.
void TVClass_VDChartTemplate::InitProperties() {
  inherited::InitProperties();
  InitVardokClass<TVClass_TextDrawOption>(1, 1);
  if (InitVardokClass<TVClass_TextDrawOption>(2, 2)) {
    GetParameters()->GetFont()->SetFontBold(true);
    GetParameters()->GetFont()->SetFontSize(9);
  }
  InitVardokClass<TVClass_Line>(3, 3);
  if (InitVardokClass<TVClass_Line>(4, 4)) GetMainDivisions()->SetColor(kLightGrey);
  if (InitVardokClass<TVClass_Line>(5, 6)) {
    GetHelpDivisions()->SetStyle(3);
    GetHelpDivisions()->SetColor(kLightGrey);
  }
  InitProperty<TV_PropertyByte>(6);
  // Both outer lines take their initial look from the contour, so property 3 has to be initialised
  // before this point.
  if (InitVardokClass<TVClass_Line>(7, 5)) GetMainOuterLine()->AssignProperties(GetContour());
  if (InitVardokClass<TVClass_Line>(8, 7)) GetHelpOuterLine()->AssignProperties(GetContour());
}

TVClass_TextDrawOption* TVClass_VDChartTemplate::GetLabels() const { return GetObjectAs<TVClass_TextDrawOption>(1); }
TVClass_TextDrawOption* TVClass_VDChartTemplate::GetParameters() const {
  return GetObjectAs<TVClass_TextDrawOption>(2);
}
TVClass_Line* TVClass_VDChartTemplate::GetContour() const { return GetObjectAs<TVClass_Line>(3); }
TVClass_Line* TVClass_VDChartTemplate::GetMainDivisions() const { return GetObjectAs<TVClass_Line>(4); }
TVClass_Line* TVClass_VDChartTemplate::GetHelpDivisions() const { return GetObjectAs<TVClass_Line>(5); }
TVClass_Line* TVClass_VDChartTemplate::GetMainOuterLine() const { return GetObjectAs<TVClass_Line>(7); }
TVClass_Line* TVClass_VDChartTemplate::GetHelpOuterLine() const { return GetObjectAs<TVClass_Line>(8); }

// Each of the three lists is paired with a switch in the property before it, and the switch is
// turned on when its init call answers true.
void TVClass_VDChartDesign::InitProperties() {
  inherited::InitProperties();
  if (InitProperty<TV_PropertyByte>(1)) SetDrawPolys(true);
  InitVardokClass<TVClass_UserPolyLines>(2, 1);
  if (InitProperty<TV_PropertyByte>(3)) SetDrawTexts(true);
  InitVardokClass<TVClass_UserTexts>(4, 2);
  if (InitProperty<TV_PropertyByte>(5)) SetDrawSymbols(true);
  InitVardokClass<TVClass_UserSymbols>(6, 3);
}

TVClass_UserPolyLines* TVClass_VDChartDesign::GetUserPolyLines() const {
  return GetObjectAs<TVClass_UserPolyLines>(2);
}
TVClass_UserTexts* TVClass_VDChartDesign::GetUserTexts() const { return GetObjectAs<TVClass_UserTexts>(4); }
TVClass_UserSymbols* TVClass_VDChartDesign::GetUserSymbols() const { return GetObjectAs<TVClass_UserSymbols>(6); }

// Properties 2 and 5 belong together: the stored macro text and its list of localized texts.
// AfterInitProperties and the text accessors rely on both numbers.
void TVClass_VDChartPointLabel::InitProperties() {
  inherited::InitProperties();
  InitProperty<TV_PropertyByte>(1);
  InitProperty<TV_PropertyString>(2);
  if (InitVardokClass<TVClass_Font>(3, 2)) GetFont()->SetFontSize(6);
  InitVardokClass<TVClass_TickLine>(4, 3);
  InitVardokClass<TVClass_LocalizeStrings>(5, 1);
}

// Runs the text migration once both text properties have been set up. The tick line's default
// length is assigned on every pass, not only when the tick line is first created.
void TVClass_VDChartPointLabel::AfterInitProperties() {
  inherited::AfterInitProperties();
  KeepChartTextLocalized(*this, 2, 5);
  if (GetFont()) GetFont()->CheckCyrillicProperty(this, 2);
  if (GetTickLine()) GetTickLine()->DefaultLength = 10;
}

QString TVClass_VDChartPointLabel::GetTextMacro() const { return ChartLocalizedText(*this, 2, 5); }

void TVClass_VDChartPointLabel::SetTextMacro(const QString& V) { SetChartLocalizedText(*this, 2, 5, V); }

TVClass_Font* TVClass_VDChartPointLabel::GetFont() const { return GetObjectAs<TVClass_Font>(3); }
TVClass_TickLine* TVClass_VDChartPointLabel::GetTickLine() const { return GetObjectAs<TVClass_TickLine>(4); }
TVClass_LocalizeStrings* TVClass_VDChartPointLabel::GetTextMacro_LocalizeStrings() const {
  return GetObjectAs<TVClass_LocalizeStrings>(5);
}

// Scans the macro as GetTextMacro answers it, so references that occur only in another language's
// text are not collected.
void TVClass_VDChartPointLabel::GetUsedDatTypes(QStringList& List) const { AddUsedDatTypes(GetTextMacro(), List); }

void TVClass_VDChartLineConnection::InitProperties() {
  inherited::InitProperties();
  InitProperty<TV_PropertyByte>(1);
  InitProperty<TV_PropertyString>(2);
  InitProperty<TV_PropertyByte>(3);
  InitVardokClass<TVClass_Line>(4, 1);
  InitVardokClass<TVClass_PolyCurve>(5, 2);
  InitProperty<TV_PropertyByte>(6);
}

TVClass_Line* TVClass_VDChartLineConnection::GetLine() const { return GetObjectAs<TVClass_Line>(4); }
TVClass_PolyCurve* TVClass_VDChartLineConnection::GetPolyCurve() const { return GetObjectAs<TVClass_PolyCurve>(5); }

// Region coordinates are whole thousandths: the point (0.2504, 0.7) is tested as (250, 700). Where
// polygons overlap, the first in list order wins. Polygons without a prepared region are skipped,
// and a point that hits none gets the list's NullPoly; nullptr is returned directly only when
// there is no list.
TVClass_UserPolyLine* TVClass_VDChartDesign::FindRegionPolyLine(double AX, double AY) const {
  TVClass_UserPolyLines* lines = GetUserPolyLines();
  if (!lines) return nullptr;
  const QPoint p(qint32(std::nearbyint(AX * 1000)), qint32(std::nearbyint(AY * 1000)));
  for (qint32 i = 0; i < lines->Count(); ++i) {
    TVClass_UserPolyLine* line = lines->Item(i);
    TVClass_PolyPoints* points = line ? line->PolyPoints() : nullptr;
    if (points && points->PolyRegion1000 && points->PolyRegion1000->contains(p)) return line;
  }
  return lines->NullPoly;
}

// Colours each picture whose LG equals the depth of a series point, using the sign of the polygon
// found there. Pictures with no matching point, or whose polygon has no sign, keep their colour.
// An abort leaves the pictures handled so far recoloured.
void TVClass_VDChartDesign::CalculateLegend(TVClass_VDChartSerie* ASerie, TSVO_DataSeqPics* ASONPics) {
  TVClass_UserPolyLines* lines = GetUserPolyLines();
  if (!lines || lines->Count() == 0 || !ASerie || !ASerie->Pictures() || !ASONPics) return;
  const TRegions regions(lines);
  // The picture records by their value 3 (the depth of the data-sequence picture).
  std::map<double, const TVClass_Record*> byDepth;
  const TVClass_Table* pictures = ASerie->Pictures();
  // emplace ignores a key that is already present, so of several points at one depth the first
  // record counts.
  for (qint32 r = 0; r < pictures->GetRecordCount(); ++r)
    byDepth.emplace(pictures->GetRecord(r)->GetValueReal(3), pictures->GetRecord(r));
  for (qint32 i = 0; i < ASONPics->Count(); ++i) {
    if (GlobalAbortFlag) return;
    TSVO_DataSeqPic* pic = ASONPics->Item(i);
    // The match is on exactly equal doubles, without tolerance.
    const auto it = byDepth.find(pic->LG);
    if (it == byDepth.end()) continue;
    const TVClass_UserPolyLine* line = FindRegionPolyLine(it->second->GetValueReal(0), it->second->GetValueReal(1));
    if (line && line->SignOutLine() && line->SignOutLine()->GetSign())
      pic->PicColor = line->SignOutLine()->GetSign()->GetMasterColor();
  }
}

// Scope guard that prepares the regions and deletes them on every exit, including early returns.
// It uses the list without a null test and keeps the pointer, so the list must exist and outlive
// the guard.
TVClass_VDChartDesign::TRegions::TRegions(TVClass_UserPolyLines* ALines) : Lines(ALines) { Lines->PrepareRegions1000(); }

TVClass_VDChartDesign::TRegions::~TRegions() { Lines->DeleteRegions1000(); }

// Appends one record per series point, with the depth in field 3 and, where the polygon's formula
// can be calculated, its result in field 4. Records already in the table stay and are sorted along
// with the new ones.
void TVClass_VDChartDesign::CalculateDataSequence(TVClass_VDChartSerie* ASerie, TVClass_Table* ADataS) {
  TVClass_UserPolyLines* lines = GetUserPolyLines();
  if (!lines || !ASerie || !ASerie->Pictures() || !ADataS) return;
  const TRegions regions(lines);
  const TVClass_Table* pictures = ASerie->Pictures();
  for (qint32 r = 0; r < pictures->GetRecordCount(); ++r) {
    const TVClass_Record* pic = pictures->GetRecord(r);
    TVClass_Record* rec = ADataS->AppendObjectRecord();
    // Set before the polygon is looked up, so a point without a usable formula still leaves a
    // record with its depth.
    rec->SetValue(3, pic->GetValue(3));
    const TVClass_UserPolyLine* line = FindRegionPolyLine(pic->GetValueReal(0), pic->GetValueReal(1));
    if (!line) continue;
    const QString formula = line->Formula();
    const qint32 eq = formula.indexOf(QLatin1Char('='));
    // Only the part after the first equals sign is calculated: "Y=$XVALUE$*2" gives "$XVALUE$*2",
    // which becomes "1.5*2" when field 4 holds 1.5. Without an equals sign the text is empty and
    // the point is skipped.
    QString text = eq < 0 ? QString() : formula.mid(eq + 1).trimmed();
    if (text.isEmpty()) continue;
    const qint32 colour =
        line->SignOutLine() && line->SignOutLine()->GetSign() ? line->SignOutLine()->GetSign()->GetMasterColor() : 0;
    // The placeholders take the texts of fields 4 and 5, not fields 0 and 1, which served to find
    // the polygon.
    text.replace(QStringLiteral("$XVALUE$"), pic->GetValue(4), Qt::CaseInsensitive);
    text.replace(QStringLiteral("$YVALUE$"), pic->GetValue(5), Qt::CaseInsensitive);
    text.replace(QStringLiteral("$RGBCOLOR$"), QString::number(colour), Qt::CaseInsensitive);
    double value = 0;
    if (CalcFormulaValue(text, value)) rec->SetValueReal(4, value, line->Decimals());
  }
  ADataS->SortByField(3);
}
