// The grain-size tables of a laid-out report: one sieve, pre-sieve or hydrometer table,
// or one parameter text, per analysis. The analyses belong to a library above the
// reports, so their values are read by property number; the two computations that
// belong to an analysis come through the report data services.

#include <algorithm>
#include <cmath>

#include "core/number_text.h"
#include "core/process_values.h"
#include "data/objects/vardok_object.h"
#include "data/objects/vardok_object_texts.h"
#include "drawing/font.h"
#include "drawing/graphic_sign.h"
#include "drawing/sign_outline.h"
#include "graphics/reports/graphic_draw_report.h"
#include "graphics/reports/report.h"
#include "graphics/reports/report_cells.h"
#include "graphics/reports/report_data_services.h"
#include "graphics/reports/report_grain_config.h"
#include "graphics/reports/report_grid.h"
#include "graphics/reports/report_lines.h"

namespace {

// Property numbers of the grain-size analysis classes.
constexpr qint32 kAnalysisType = 1, kFilterAnalysis = 9, kAlluviumAnalysis = 10, kPreFilterAnalysis = 21;
// A combined analysis (2) satisfies both HasType checks, so it fills the sieve tables as well as
// the hydrometer table; types 0 and 1 fill only their own kind.
constexpr quint8 kFilter = 0, kAreometer = 1, kCombined = 2;
constexpr qint32 kFilterSet = 3, kFilters = 2;
// Property numbers count per class, so the same number means different things on different
// objects: 1 is the remainder on a sieve entry, but the reading itself on a hydrometer entry. Each
// constant is valid only on the object its table is reached through.
constexpr qint32 kFilterRemainder = 1, kFilterRemainderPercent = 2, kFilterPassPercent = 4, kFilterDiameter = 5,
                 kFilterPassPercentAll = 8;
constexpr qint32 kAreometerSet = 1, kAlluviumConf = 2, kStartTime = 17, kAreometers = 3;
constexpr qint32 kConfAreometer = 1, kFullKorr = 7;
constexpr qint32 kReadingR = 1, kReadingDiameter = 2, kReadingTime = 3, kReadingT = 4, kReadingPassPercentAll = 7;

// Null both for a missing parent and for an object of another type, so calls can be nested along a
// path without a check at each step.
const TV_Vardok* Child(const TV_Vardok* AParent, qint32 AIdent) {
  return AParent ? dynamic_cast<const TV_Vardok*>(AParent->GetObject(AIdent)) : nullptr;
}

// A missing object reads as 0, which lets a table print a zero in place of a value it cannot
// reach.
double Real(const TV_Vardok* AObject, qint32 AIdent) { return AObject ? AObject->GetPVReal(AIdent) : 0; }

QString Plain(double AValue) { return StrFormatFloatLocale(AValue); }
QString Fixed(double AValue, qint32 ADecimals) { return StrFormatFloatFixedLocale(AValue, ADecimals); }

// AGrainMain must not be null; the callers test it first in the same condition, and that order has
// to stay.
bool HasType(const TV_Vardok* AGrainMain, quint8 AType) {
  const quint8 type = AGrainMain->GetPVByte(kAnalysisType);
  return type == AType || type == kCombined;
}

// A cell of width AWide in a copy of AFont; a header cell also gets a copy of the
// background.
TVClass_VReportCell* AddGrainCell(TVClass_VReportCells* ACells, qint32 AWide, const QString& AText,
                                  const TVClass_Font* AFont, const TVClass_GraphicSign* ABackground = nullptr) {
  TVClass_VReportCell* cell = ACells->AddDesignCell(AWide, AText);
  // The font and background are assigned into the cell's own design, so later changes to a cell do
  // not reach the configuration. With a null AFont the cell keeps the font its design came with.
  TVClass_GraphicCellDesign* design = cell->CellDesignNeeded();
  if (AFont && design->Font()) design->Font()->AssignClass(AFont);
  if (ABackground && design->BackGround() && design->BackGround()->GetSign())
    design->BackGround()->GetSign()->AssignClass(ABackground);
  return cell;
}

void AddHeaderLine(TVClass_VReportLines* ALines, qint32 AWide, const QStringList& ATitles, const TVClass_Font* AFont,
                   const TVClass_GraphicSign* ABackground) {
  TVClass_VReportCells* cells = ALines->AddLine()->Cells();
  for (const QString& title : ATitles) AddGrainCell(cells, AWide, title, AFont, ABackground);
}

void AddValueLine(TVClass_VReportLines* ALines, qint32 AWide, const QStringList& ATexts, const TVClass_Font* AFont) {
  TVClass_VReportCells* cells = ALines->AddLine()->Cells();
  for (const QString& text : ATexts) AddGrainCell(cells, AWide, text, AFont);
}

// Whole seconds from AStart to ATime (both day numbers); stored times far apart give
// the largest count rather than an overflow.
qint64 ElapsedSeconds(double AStart, double ATime) {
  // One day is 86400 seconds: a reading 0.25 days after the start gives 21600. A reading before
  // the start gives a negative count.
  const double seconds = std::round((ATime - AStart) * 86400.0);
  // This test has to come before the cast, because converting NaN to an integer is undefined; such
  // times count as 0 seconds. The limit of 9.0e15 is inside the qint64 range and is exact as a
  // double.
  if (!std::isfinite(seconds)) return 0;
  return qint64(std::clamp(seconds, -9.0e15, 9.0e15));
}

}  // namespace

void TVClass_GraphicDrawReport::AddSieveTable(const TV_Vardok* GrainMain, qint32 AnalysisIdent,
                                              const TVClass_ReportGrainConfigF* Config) {
  // Switched off before the checks, so the column titles stay away even when no row is added.
  if (Header()) Header()->SetDrawHeader(false);
  if (GrainMain && Config && HasType(GrainMain, kFilter)) {
    const qint32 wide = Config->BasicCellWide();
    if (Config->DrawHeader() == 1)
      AddHeaderLine(Lines(), wide, {Config->Row1(), Config->Row2(), Config->Row3(), Config->Row4(), Config->Row5()},
                    Config->FontHeader(), Config->BackGround());
    // The path runs from the analysis to its sieve set and on to the list of sieves. If a step is
    // missing the count is 0, and the table consists of its title line, if drawn, and the page
    // break.
    const TV_Vardok* filters = Child(Child(Child(GrainMain, AnalysisIdent), kFilterSet), kFilters);
    const qint32 count = filters ? filters->Count() : 0;
    for (qint32 i = 0; i < count; ++i) {
      // A null entry still gives a row, filled with zeros by Real. With entries of 2, 0.5 and a
      // last one, the last size reads "< " and the 0.5 of the entry before it; with only one or
      // two entries the last one shows its own diameter.
      const TV_Vardok* filter = filters->CollectionItemClass(i);
      // The pan below the finest sieve holds what passed it.
      const QString size = i == count - 1 && count >= 3
                               ? QStringLiteral("< ") + Plain(Real(filters->CollectionItemClass(i - 1), kFilterDiameter))
                               : Plain(Real(filter, kFilterDiameter));
      AddValueLine(Lines(), wide,
                   {size, Plain(Real(filter, kFilterRemainder)), Fixed(Real(filter, kFilterRemainderPercent), 2),
                    Fixed(Real(filter, kFilterPassPercent), 2), Fixed(Real(filter, kFilterPassPercentAll), 2)},
                   Config->Font());
    }
  }
  Lines()->AddNewPageCommand();
}

void TVClass_GraphicDrawReport::AddToGrainFReport(const TV_Vardok* GrainMain,
                                                  const TVClass_ReportGrainConfigF* ReportGrainConfigF) {
  AddSieveTable(GrainMain, kFilterAnalysis, ReportGrainConfigF);
}

void TVClass_GraphicDrawReport::AddToGrainFPreReport(const TV_Vardok* GrainMain,
                                                     const TVClass_ReportGrainConfigF* ReportGrainConfigF) {
  AddSieveTable(GrainMain, kPreFilterAnalysis, ReportGrainConfigF);
}

void TVClass_GraphicDrawReport::AddToGrainAReport(const TV_Vardok* GrainMain,
                                                  const TVClass_ReportGrainConfigA* ReportGrainConfigA) {
  if (Header()) Header()->SetDrawHeader(false);
  const TVClass_ReportGrainConfigA* config = ReportGrainConfigA;
  if (GrainMain && config && HasType(GrainMain, kAreometer)) {
    const qint32 wide = config->BasicCellWide();
    if (config->DrawHeader() == 1) {
      QStringList titles;
      // The eight titles stand in the order of the eight texts written per reading below; a column
      // added or moved in one place has to follow in the other.
      for (qint32 row = 1; row <= 8; ++row) titles << config->Row(row);
      AddHeaderLine(Lines(), wide, titles, config->FontHeader(), config->BackGround());
    }
    const TV_Vardok* analysis = Child(GrainMain, kAlluviumAnalysis);
    // One correction for the whole analysis, read once from its hydrometer configuration; it is 0
    // when that configuration is missing.
    const double fullKorr = Real(Child(Child(analysis, kAlluviumConf), kConfAreometer), kFullKorr);
    const double start = analysis ? analysis->GetPVTDateTime(kStartTime) : 0;
    // The service may be unset. The temperature correction is then 0, and the corrected reading in
    // the seventh column equals the raw one.
    const auto correction = ReportDataServices().GrainTemperatureCorrection;
    const TV_Vardok* readings = Child(Child(analysis, kAreometerSet), kAreometers);
    for (qint32 i = 0; readings && i < readings->Count(); ++i) {
      const TV_Vardok* reading = readings->CollectionItemClass(i);
      // Skipped, unlike an empty sieve entry, because the reading time is fetched directly from
      // the object and not through Real.
      if (!reading) continue;
      const double r = Real(reading, kReadingR), t = Real(reading, kReadingT);
      // Both corrections start from the raw reading and are not added together: with r = 12,
      // fullKorr = 0.5 and ct = -0.3 the third column shows 12.5 and the seventh 11.70, with the
      // locale's decimal sign.
      const double ct = correction ? correction(t) : 0;
      AddValueLine(Lines(), wide,
                   {QString::number(ElapsedSeconds(start, reading->GetPVTDateTime(kReadingTime))), Plain(r),
                    Plain(r + fullKorr), Fixed(Real(reading, kReadingDiameter), config->Decimals()), Fixed(t, 2),
                    Fixed(ct, 2), Fixed(r + ct, 2), Fixed(Real(reading, kReadingPassPercentAll), 2)},
                   config->Font());
    }
  }
  Lines()->AddNewPageCommand();
}

void TVClass_GraphicDrawReport::AddToGrainMainReport(TV_Vardok* GrainMain,
                                                     const TVClass_ReportGrainConfigMain* ReportGrainConfigMain,
                                                     TVClass_VardokObject* DummyObject) {
  if (Header()) Header()->SetDrawHeader(false);
  // Leaves without adding a line. Unlike the table methods, this one adds no page break in any
  // case.
  if (!GrainMain || !ReportGrainConfigMain) return;
  QString text = ReportGrainConfigMain->Params();
  // The analysis' values go in before the translation, so the translation works on the filled
  // text. Without the service the parameter text passes on unchanged.
  if (const auto values = ReportDataServices().GrainReportValues) text = values(GrainMain, text);
  if (DummyObject)
    text = DummyObject->TRANSLATE_GeneralData(text, CurrentTranslateLanguage.load(), CurrentUnitSystemID(),
                                              TSVO_TransOpts());
  // Limited while still unsigned; a width above 0x7FFFFFFF would otherwise turn negative in the
  // conversion to qint32.
  const qint32 wide = qint32(std::min<quint32>(ReportGrainConfigMain->Wide(), 0x7FFFFFFF));
  TVClass_VReportCell* cell = AddGrainCell(Lines()->AddLine()->Cells(), wide, text, ReportGrainConfigMain->Font());
  // Has to follow AddGrainCell, which assigns the configured font over the cell's font; set
  // earlier, the alignment could be overwritten. Only the cell's copy changes.
  if (TVClass_Font* font = cell->CellDesignNeeded()->Font()) font->SetTextAlign(0);
}
