#pragma once
// Report elements drawn over the boreholes of the SQLite pool: the global palettes, a
// document stored among the database's own documents, a report element in a
// multi-object frame, and a page of it drawn onto a device context.

#include <gtest/gtest.h>

#include <QByteArray>
#include <QRect>
#include <QString>

#include "data/databases/database.h"
#include "data/databases/document_item.h"
#include "graphics/document/graphic.h"
#include "graphics/document/graphic_page.h"
#include "graphics/elements/graphic_basic.h"
#include "drawing/device_context.h"
#include "drawing/draw_options.h"
#include "drawing/palettes.h"
#include "drawing/world_system.h"
#include "graphics/reports/draw_report.h"
#include "graphics/sections/frames/object_frames.h"
#include "support/pool_layout_fixture.h"

class TReportPoolTest : public TPoolLayoutTest {
 protected:
  void SetUp() override {
    TPoolLayoutTest::SetUp();
    CreateGlobalPalettes();
  }
  void TearDown() override {
    TPoolLayoutTest::TearDown();
    FreeGlobalPalettes();
  }

  // A document of the database itself (owner "DBDEF", "DATABASE"), as a report column
  // with the text "DATABASE" finds it.
  void StoreDatabaseDocument(const QString& AName, const QString& AType, const QByteArray& ABytes) {
    Pool.Db->DOCUMENTS_CheckOrCreateDatabaseTables(tddl_CheckOrCreate);
    ASSERT_TRUE(Pool.Db->DOCUMENTS_CanUse());
    auto item = TVClass_DocumentItem::CreateRoot();
    item->SetADC_NAME(AName);
    item->SetADC_TYPE(AType);
    item->SetADCLink_PRJID(QStringLiteral("DBDEF"));
    item->SetADCLink_INVID(QStringLiteral("DATABASE"));
    item->SetData(ABytes);
    item->SetADC_SIZE(qint32(ABytes.size()));
    Pool.Db->DOCUMENTS_AddDocument(*item, true);
  }

  // A report element of the rectangle in a multi-object frame of the frame rectangle,
  // both on layer 1.
  TVClass_DrawReport* AddFrameReport(const QRect& AFrame, const QRect& AElement) {
    auto* frame = Graphic->GetGraphicObjects()->AddClassToCollection<TVClass_MObjectFrame>();
    frame->SetElementRectangle(AFrame);
    frame->Basic()->SetLayer(1);
    auto* element = frame->GroupObjects()->AddClassToCollection<TVClass_DrawReport>();
    element->SetElementRectangle(AElement);
    element->Basic()->SetLayer(1);
    return element;
  }

  // APage of the report as the graphic shows it, cut to AClip (world units).
  void DrawReportPage(TVClass_DrawReport& AReport, qint32 APage, TVDeviceContext& DC, const TWO_System& World,
                      const QRect& AClip, TVL_DestType ADest = VLDT_Printer) {
    Graphic->GetGraphicPageClass()->PageInformation().CurrentPage = APage;
    TVL_DrawOptions options;
    InitDrawOptions(1, options);
    options.OutDest = ADest;
    options.ClipRect = AClip;
    AReport.DrawToDevice(&DC, nullptr, World, options);
  }
};
