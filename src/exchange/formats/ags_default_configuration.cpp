#include "exchange/formats/ags_default_configuration.h"

#include <QHash>
#include <QRect>
#include <QStringList>
#include <algorithm>

#include "exchange/formats/ags_dictionary.h"
#include "exchange/formats/ags_export_method.h"
#include "exchange/formats/ags_water_levels.h"
#include "model/tables/table.h"

#include "graphics/document/graphic.h"
#include "graphics/document/layout_lists.h"
#include "graphics/elements/graphic_basic.h"
#include "graphics/elements/graphic_objects.h"
#include "graphics/elements/quick_view_config.h"
#include "graphics/elements/text_params.h"
#include "graphics/reports/draw_report.h"
#include "graphics/reports/report.h"
#include "graphics/sections/frames/object_frames.h"
#include "model/dictionaries/id_list.h"
#include "model/syslib/default_system_library.h"

namespace {

// One report of a group's layout: its data source and the DATA cells after "DATA".
struct TAGSReport {
  QString DataSource;
  QStringList Cells;
};

struct TAGSLayout {
  const char* Group;
  // The group's headings in dictionary order; its header rows (GROUP, HEADING, UNIT, TYPE)
  // take units and types from the dictionary.
  QStringList Headings;
  // None for a group the export writes itself. The first report writes the header rows.
  QList<TAGSReport> Reports;
  // Connected to the pass's object only (one row per file and object).
  bool OnlyObject = false;
  // A list of codes: a row equal to an earlier one of any object is left out, and so is a
  // row without a code (the cells from the third on empty).
  bool Codes = false;
  // Fixed DATA rows after the header: fields joined by ",".
  QStringList Fixed = {};
  // The water levels: the export writes their groups itself.
  bool WaterLevels = false;
};

// A location's rows name it by its object id (a record's id begins with it); the export
// turns that into the LOCA_ID it writes for the object, unique in the file.
const QString kLocation = QStringLiteral("$%INVID$");

// The layouts' groups without the fixed lists of units and types, which list what all
// groups use.
QList<TAGSLayout> GroupLayouts() {
  const TAGSReport project{QStringLiteral("PRJMGR"), {}};
  return {
      {"PROJ", {"PROJ_ID", "PROJ_NAME"}, {{QStringLiteral("PRJMGR"), {"$PRJ_ID$", "$PRJ_NAME$"}}}, true},
      // The codes of the PA fields written, each with its dictionary's text; the sample
      // kinds have no dictionary, so their code is their text. A water level read later is
      // a monitoring reading of the type "WDEP".
      {"ABBR",
       {"ABBR_HDNG", "ABBR_CODE", "ABBR_DESC"},
       {{QStringLiteral("BOREHEAD"), {"LOCA_TYPE", "$DRILLMTH@C$", "$DRILLMTH$"}},
        {QStringLiteral("BORELAY"), {"GEOL_LEG", "$SOIL@C$", "$SOIL$"}},
        {QStringLiteral("BORESMP"), {"SAMP_TYPE", "$SMPKIND@C$", "$SMPKIND$"}}},
       false,
       true,
       {"MOND_TYPE,WDEP,Depth to water from LOCA_ID datum"}},
      {"UNIT", {"UNIT_UNIT", "UNIT_DESC"}, {project}, true},
      {"TYPE", {"TYPE_TYPE", "TYPE_DESC"}, {project}, true},
      // Two decimals with "." whatever the locale. The drilling method is the type of
      // activity, the drilling date its start.
      {"LOCA",
       {"LOCA_ID", "LOCA_TYPE", "LOCA_NATE", "LOCA_NATN", "LOCA_GL", "LOCA_REM", "LOCA_FDEP", "LOCA_STAR"},
       {{QStringLiteral("BOREHEAD"),
         {kLocation, "$DRILLMTH@C$", "$XCOORD@0.2DS.$", "$YCOORD@0.2DS.$", "$ZCOORDB@0.2DS.$", "$REMARK$",
          "$FINDEPTH@0.2DS.$", "$DRILLDAT@yyyy-mm-dd$"}}}},
      // A layer's top is the base of the one above, its base the layer table's depth; its
      // soil codes are its legend code.
      {"GEOL",
       {"LOCA_ID", "GEOL_TOP", "GEOL_BASE", "GEOL_DESC", "GEOL_LEG"},
       {{QStringLiteral("BORELAY"), {kLocation, "$%LBEGA@0.2DS.$", "$%LENDA@0.2DS.$", "$LAYDESC$", "$SOIL@C$"}}}},
      {"SAMP",
       {"LOCA_ID", "SAMP_TOP", "SAMP_REF", "SAMP_TYPE", "SAMP_ID", "SAMP_BASE"},
       {{QStringLiteral("BORESMP"),
         {kLocation, "$INVZBEG@0.2DS.$", "$INVNAME$", "$SMPKIND@C$", "$INVID$", "$INVZEND@0.2DS.$"}}}},
      // Strikes, their readings and the monitoring readings (ags_water_levels.h).
      {"WSTG", {}, {}, false, false, {}, true},
      {"DETL", {}, {}},
  };
}

// The texts of the units and data types a file may list.
QString UnitText(const QString& AUnit) {
  static const QHash<QString, QString> texts = {{"m", "metre"},
                                                {"min", "minute"},
                                                {"yyyy-mm-dd", "year month day"},
                                                {"yyyy-mm-ddThh:mm", "year month day hours minutes"},
                                                {"yyyy-mm-ddThh:mm:ss", "year month day hours minutes seconds"}};
  return texts.value(AUnit, AUnit);
}
QString TypeText(const QString& AType) {
  static const QHash<QString, QString> texts = {{"0DP", "Value; 0 decimal places"},
                                                {"2DP", "Value; 2 decimal places"},
                                                {"DT", "Date time in international format"},
                                                {"ID", "Unique Identifier"},
                                                {"PA", "Text listed in ABBR Group"},
                                                {"PU", "Text listed in UNIT Group"},
                                                {"X", "Text"},
                                                {"XN", "Text/numeric"}};
  return texts.value(AType, AType);
}

// Every group with its headings as the configuration writes it: the layouts' groups, the
// ones the export writes itself and the water levels'.
QList<std::pair<QString, QStringList>> WrittenHeadings(const QList<TAGSLayout>& ALayouts) {
  QList<std::pair<QString, QStringList>> groups = AGSMethodHeadings();
  groups += AGSWaterHeadings();
  for (const TAGSLayout& l : ALayouts)
    if (!l.Headings.isEmpty()) groups << std::pair{QString::fromLatin1(l.Group), l.Headings};
  return groups;
}

// The headings of each group stand in the order of the 4.1 dictionary; UNIT and TYPE list
// every unit and data type the configuration writes (a PU value is a unit too: "m").
QList<TAGSLayout> DefaultLayouts() {
  QList<TAGSLayout> layouts = GroupLayouts();
  QStringList units = {QStringLiteral("m")}, types;
  for (const auto& [group, headings] : WrittenHeadings(layouts))
    for (const QString& h : headings)
      if (const TAGSDictionaryHeading* known = AGS41Heading(group, h)) {
        if (*known->Unit) units << QString::fromLatin1(known->Unit);
        types << QString::fromLatin1(known->Type);
      }
  units.removeDuplicates();
  types.removeDuplicates();
  std::sort(units.begin(), units.end());
  std::sort(types.begin(), types.end());
  for (TAGSLayout& l : layouts) {
    if (l.Group == QLatin1String("UNIT"))
      for (const QString& u : units) l.Fixed << u + u',' + UnitText(u);
    if (l.Group == QLatin1String("TYPE"))
      for (const QString& t : types) l.Fixed << t + u',' + TypeText(t);
  }
  return layouts;
}

// The header rows and the fixed rows of a layout's group, fields joined by ",".
QStringList HeaderLines(const TAGSLayout& ALayout) {
  QStringList lines;
  for (const QStringList& row : AGS41GroupHeader(QString::fromLatin1(ALayout.Group), ALayout.Headings))
    lines << row.join(u',');
  for (const QString& row : ALayout.Fixed) lines << QStringLiteral("DATA,") + row;
  return lines;
}

std::unique_ptr<TVClass_Graphic> MakeLayout(const TAGSLayout& ALayout) {
  auto layout = TVClass_Graphic::CreateRoot();
  layout->SetIsLayout(true);
  layout->SetDescription(QStringLiteral("AGS ") + QString::fromLatin1(ALayout.Group));
  QString comments = QStringLiteral("AGSEXPORT=") + QString::fromLatin1(ALayout.Group);
  if (ALayout.OnlyObject) comments += QStringLiteral("\r\nLOCATIONS=1");
  if (ALayout.WaterLevels) comments += QStringLiteral("\r\nWATERLEVELS=1");
  layout->GetObjectAs<TVClass_GraphicQVConfig>(10)->SetComments(comments);
  if (ALayout.Reports.isEmpty()) return layout;

  auto* frame = layout->GetGraphicObjects()->AddClassToCollection<TVClass_MObjectFrame>();
  frame->SetElementRectangle(QRect(100, 100, 1900, 2500));
  frame->Basic()->SetLayer(1);
  for (const TAGSReport& source : ALayout.Reports) {
    auto* report = frame->GroupObjects()->AddClassToCollection<TVClass_DrawReport>();
    report->SetElementRectangle(QRect(200, 200, 1600, 2200));
    report->Basic()->SetLayer(1);
    // A fixed group lays out one empty line per object, which adds no row.
    QStringList columns = {source.Cells.isEmpty() ? QString() : QStringLiteral("DATA")};
    columns += source.Cells;
    report->DATA_DefineCols(columns);
    report->Report()->ReportDataSource()->SetDataSource(source.DataSource);
    if (ALayout.Codes) {
      TVClass_ReportDataSource* data = report->Report()->ReportDataSource();
      data->SetRemoveLinesDistinct(true);
      data->SetRemoveEmptyLines(true);
      data->SetEmptyCheckCol(2);
    }
    // Only the first report's title holds the header rows: the group has one header.
    if (&source == &ALayout.Reports.first())
      report->Report()->ReportCols()->Column(0)->GetColParams()->SetColumnTitle(HeaderLines(ALayout).join(u'\r'));
  }
  return layout;
}

}  // namespace

std::unique_ptr<TVClass_LayoutList> BuildDefaultAGSConfiguration() {
  auto list = TVClass_LayoutList::CreateRoot();
  TVClass_LayoutReport* report = list->Reports()->AddReport(QStringLiteral("AGSExport"));
  for (const TAGSLayout& layout : DefaultLayouts()) report->LayoutIDs()->AddID(list->AddLayout(*MakeLayout(layout)));
  return list;
}

void WriteDefaultAGSConfiguration(const QString& AFileName) { BuildDefaultAGSConfiguration()->SaveToFileExt(AFileName); }

void AddAGSConfigurationToDefaultSystemLibrary(TDefaultSystemLibrary& ALibrary) {
  ALibrary.AddConfigFile(QString::fromUtf16(DefaultAGSConfigurationFileName), WriteDefaultAGSConfiguration);
}

