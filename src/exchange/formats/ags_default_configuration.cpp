#include "exchange/formats/ags_default_configuration.h"

#include <QRect>
#include <QStringList>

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
  // The header rows and, for fixed groups, their DATA rows: fields joined by ",".
  QStringList Header;
  // None for a group the export writes itself. The first report writes the header rows.
  QList<TAGSReport> Reports;
  // Connected to the pass's object only (one row per file and object).
  bool OnlyObject = false;
  // A list of codes: a row equal to an earlier one of any object is left out, and so is a
  // row without a code (the cells from the third on empty).
  bool Codes = false;
};

// A location's rows name it by its object id (a record's id begins with it); the export
// turns that into the LOCA_ID it writes for the object, unique in the file.
const QString kLocation = QStringLiteral("$%INVID$");

// The headings of each group stand in the order of the 4.1 dictionary.
QList<TAGSLayout> DefaultLayouts() {
  const TAGSReport project{QStringLiteral("PRJMGR"), {}};
  return {
      {"PROJ",
       {"GROUP,PROJ", "HEADING,PROJ_ID,PROJ_NAME", "UNIT,,", "TYPE,ID,X"},
       {{QStringLiteral("PRJMGR"), {"$PRJ_ID$", "$PRJ_NAME$"}}},
       true},
      // The codes of the PA fields written, each with its dictionary's text; the sample
      // kinds have no dictionary, so their code is their text.
      {"ABBR",
       {"GROUP,ABBR", "HEADING,ABBR_HDNG,ABBR_CODE,ABBR_DESC", "UNIT,,,", "TYPE,X,X,X"},
       {{QStringLiteral("BOREHEAD"), {"LOCA_TYPE", "$DRILLMTH@C$", "$DRILLMTH$"}},
        {QStringLiteral("BORELAY"), {"GEOL_LEG", "$SOIL@C$", "$SOIL$"}},
        {QStringLiteral("BORESMP"), {"SAMP_TYPE", "$SMPKIND@C$", "$SMPKIND$"}}},
       false,
       true},
      {"UNIT",
       {"GROUP,UNIT", "HEADING,UNIT_UNIT,UNIT_DESC", "UNIT,,", "TYPE,X,X", "DATA,m,metre", "DATA,min,minutes",
        "DATA,yyyy-mm-dd,year month day"},
       {project},
       true},
      {"TYPE",
       {"GROUP,TYPE", "HEADING,TYPE_TYPE,TYPE_DESC", "UNIT,,", "TYPE,X,X", "DATA,0DP,Value; 0 decimal places",
        "DATA,2DP,Value; 2 decimal places", "DATA,DT,Date time in international format",
        "DATA,ID,Unique identifier", "DATA,PA,Text listed in ABBR", "DATA,X,Text"},
       {project},
       true},
      // Two decimals with "." whatever the locale. The drilling method is the type of
      // activity, the drilling date its start.
      {"LOCA",
       {"GROUP,LOCA", "HEADING,LOCA_ID,LOCA_TYPE,LOCA_NATE,LOCA_NATN,LOCA_GL,LOCA_REM,LOCA_FDEP,LOCA_STAR",
        "UNIT,,,m,m,m,,m,yyyy-mm-dd", "TYPE,ID,PA,2DP,2DP,2DP,X,2DP,DT"},
       {{QStringLiteral("BOREHEAD"),
         {kLocation, "$DRILLMTH@C$", "$XCOORD@0.2DS.$", "$YCOORD@0.2DS.$", "$ZCOORDB@0.2DS.$", "$REMARK$",
          "$FINDEPTH@0.2DS.$", "$DRILLDAT@yyyy-mm-dd$"}}}},
      // A layer's top is the base of the one above, its base the layer table's depth; its
      // soil codes are its legend code.
      {"GEOL",
       {"GROUP,GEOL", "HEADING,LOCA_ID,GEOL_TOP,GEOL_BASE,GEOL_DESC,GEOL_LEG", "UNIT,,m,m,,",
        "TYPE,ID,2DP,2DP,X,PA"},
       {{QStringLiteral("BORELAY"), {kLocation, "$%LBEGA@0.2DS.$", "$%LENDA@0.2DS.$", "$LAYDESC$", "$SOIL@C$"}}}},
      {"SAMP",
       {"GROUP,SAMP", "HEADING,LOCA_ID,SAMP_TOP,SAMP_REF,SAMP_TYPE,SAMP_ID,SAMP_BASE", "UNIT,,m,,,,m",
        "TYPE,ID,2DP,X,PA,ID,2DP"},
       {{QStringLiteral("BORESMP"),
         {kLocation, "$INVZBEG@0.2DS.$", "$INVNAME$", "$SMPKIND@C$", "$INVID$", "$INVZEND@0.2DS.$"}}}},
      // Each stored water level is a strike at its depth and date, its kind the remark;
      // its one reading is the level at the strike itself (0 minutes after it).
      {"WSTG",
       {"GROUP,WSTG", "HEADING,LOCA_ID,WSTG_DPTH,WSTG_DTIM,WSTG_REM", "UNIT,,m,yyyy-mm-dd,", "TYPE,ID,2DP,DT,X"},
       {{QStringLiteral("BOREGW"), {kLocation, "$WDSTGW@0.2DS.$", "$WDTGW@yyyy-mm-dd$", "$GWTYPE$"}}}},
      {"WSTD",
       {"GROUP,WSTD", "HEADING,LOCA_ID,WSTG_DPTH,WSTG_DTIM,WSTD_NMIN,WSTD_POST", "UNIT,,m,yyyy-mm-dd,min,m",
        "TYPE,ID,2DP,DT,0DP,2DP"},
       {{QStringLiteral("BOREGW"),
         {kLocation, "$WDSTGW@0.2DS.$", "$WDTGW@yyyy-mm-dd$", "0", "$WDSTGW@0.2DS.$"}}}},
      {"DETL", {}, {}},
  };
}

std::unique_ptr<TVClass_Graphic> MakeLayout(const TAGSLayout& ALayout) {
  auto layout = TVClass_Graphic::CreateRoot();
  layout->SetIsLayout(true);
  layout->SetDescription(QStringLiteral("AGS ") + QString::fromLatin1(ALayout.Group));
  QString comments = QStringLiteral("AGSEXPORT=") + QString::fromLatin1(ALayout.Group);
  if (ALayout.OnlyObject) comments += QStringLiteral("\r\nLOCATIONS=1");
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
      report->Report()->ReportCols()->Column(0)->GetColParams()->SetColumnTitle(ALayout.Header.join(u'\r'));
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

