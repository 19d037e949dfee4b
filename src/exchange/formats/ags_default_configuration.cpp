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

struct TAGSLayout {
  const char* Group;
  // The header rows and, for fixed groups, their DATA rows: fields joined by ",".
  QStringList Header;
  // Empty for a group the export writes itself.
  QString DataSource;
  // The DATA cells after "DATA".
  QStringList Cells;
  // Connected to the pass's object only (one row per file and object).
  bool OnlyObject = false;
  // A list of codes: a row equal to an earlier one of any object is left out, and so is a
  // row without a code (the cells from the third on empty).
  bool Codes = false;
};

QList<TAGSLayout> DefaultLayouts() {
  return {
      {"PROJ",
       {"GROUP,PROJ", "HEADING,PROJ_ID,PROJ_NAME", "UNIT,,", "TYPE,ID,X"},
       QStringLiteral("PRJMGR"),
       {"$PRJ_ID$", "$PRJ_NAME$"},
       true},
      // The codes of the PA fields written: the sample kinds.
      {"ABBR",
       {"GROUP,ABBR", "HEADING,ABBR_HDNG,ABBR_CODE,ABBR_DESC", "UNIT,,,", "TYPE,X,X,X"},
       QStringLiteral("BORESMP"),
       {"SAMP_TYPE", "$SMPKIND$", "$SMPKIND$"},
       false,
       true},
      {"UNIT",
       {"GROUP,UNIT", "HEADING,UNIT_UNIT,UNIT_DESC", "UNIT,,", "TYPE,X,X", "DATA,m,metre",
        "DATA,yyyy-mm-dd,year month day"},
       QStringLiteral("PRJMGR"),
       {},
       true},
      {"TYPE",
       {"GROUP,TYPE", "HEADING,TYPE_TYPE,TYPE_DESC", "UNIT,,", "TYPE,X,X", "DATA,2DP,Value; 2 decimal places",
        "DATA,DT,Date time in international format", "DATA,ID,Unique identifier",
        "DATA,PA,Text listed in ABBR", "DATA,X,Text"},
       QStringLiteral("PRJMGR"),
       {},
       true},
      // Two decimals with "." whatever the locale.
      {"LOCA",
       {"GROUP,LOCA", "HEADING,LOCA_ID,LOCA_NATE,LOCA_NATN,LOCA_GL,LOCA_FDEP,LOCA_REM", "UNIT,,m,m,m,m,",
        "TYPE,ID,2DP,2DP,2DP,2DP,X"},
       QStringLiteral("BOREHEAD"),
       {"$LONGNAME$", "$XCOORD@0.2DS.$", "$YCOORD@0.2DS.$", "$ZCOORDB@0.2DS.$", "$FINDEPTH@0.2DS.$", "$REMARK$"}},
      // A detail row names its object through the general data. A layer's top is the base
      // of the one above, its base the layer table's depth.
      {"GEOL",
       {"GROUP,GEOL", "HEADING,LOCA_ID,GEOL_TOP,GEOL_BASE,GEOL_DESC", "UNIT,,m,m,", "TYPE,ID,2DP,2DP,X"},
       QStringLiteral("BORELAY"),
       {"$BOREHEAD.LONGNAME$", "$%LBEGA@0.2DS.$", "$%LENDA@0.2DS.$", "$LAYDESC$"}},
      {"SAMP",
       {"GROUP,SAMP", "HEADING,LOCA_ID,SAMP_TOP,SAMP_REF,SAMP_TYPE,SAMP_ID,SAMP_BASE", "UNIT,,m,,,,m",
        "TYPE,ID,2DP,X,PA,ID,2DP"},
       QStringLiteral("BORESMP"),
       {"$BOREHEAD.LONGNAME$", "$INVZBEG@0.2DS.$", "$INVNAME$", "$SMPKIND$", "$INVID$", "$INVZEND@0.2DS.$"}},
      {"DETL", {}, QString(), {}},
  };
}

std::unique_ptr<TVClass_Graphic> MakeLayout(const TAGSLayout& ALayout) {
  auto layout = TVClass_Graphic::CreateRoot();
  layout->SetIsLayout(true);
  layout->SetDescription(QStringLiteral("AGS ") + QString::fromLatin1(ALayout.Group));
  QString comments = QStringLiteral("AGSEXPORT=") + QString::fromLatin1(ALayout.Group);
  if (ALayout.OnlyObject) comments += QStringLiteral("\r\nLOCATIONS=1");
  layout->GetObjectAs<TVClass_GraphicQVConfig>(10)->SetComments(comments);
  if (ALayout.DataSource.isEmpty()) return layout;

  auto* frame = layout->GetGraphicObjects()->AddClassToCollection<TVClass_MObjectFrame>();
  frame->SetElementRectangle(QRect(100, 100, 1900, 2500));
  frame->Basic()->SetLayer(1);
  auto* report = frame->GroupObjects()->AddClassToCollection<TVClass_DrawReport>();
  report->SetElementRectangle(QRect(200, 200, 1600, 2200));
  report->Basic()->SetLayer(1);
  // A fixed group lays out one empty line per object, which adds no row.
  QStringList columns = {ALayout.Cells.isEmpty() ? QString() : QStringLiteral("DATA")};
  columns += ALayout.Cells;
  report->DATA_DefineCols(columns);
  report->Report()->ReportDataSource()->SetDataSource(ALayout.DataSource);
  if (ALayout.Codes) {
    TVClass_ReportDataSource* source = report->Report()->ReportDataSource();
    source->SetRemoveLinesDistinct(true);
    source->SetRemoveEmptyLines(true);
    source->SetEmptyCheckCol(2);
  }
  report->Report()->ReportCols()->Column(0)->GetColParams()->SetColumnTitle(ALayout.Header.join(u'\r'));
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

