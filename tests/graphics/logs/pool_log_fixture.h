#pragma once
// The fixture of the elements that follow a borehole log: borehole B1 of the pool
// (sand 0-1.5, clay 1.5-4, gravel 4-7 m) bound to the log frame, the log from
// (100, 100) as master. Included by one source of each test program.

#include <gtest/gtest.h>

#include <QStringList>

#include "graphics/document/graphic_page.h"
#include "graphics/elements/scale_params.h"
#include "graphics/logs/borehole_log_frame.h"
#include "graphics/logs/data_seq_symbol.h"
#include "drawing/device_context.h"
#include "drawing/draw_options.h"
#include "drawing/export_fixture.h"
#include "drawing/grf_export.h"
#include "drawing/world_system.h"

// The pen colour of the dotted no-data box among recorded calls; -1 without one.
inline qint64 ErrorBoxColour(const QStringList& ACalls) {
  for (const QString& c : ACalls)
    if (c.startsWith(QStringLiteral("SelectPen 2,1,"))) return c.section(u',', 2, 2).toLongLong();
  return -1;
}

// Every exported shape below AGroup, at any depth.
inline void AllElements(const TVClass_GrfExpGroup& AGroup, QStringList& AOut) {
  for (const QString& e : ExportedElements(AGroup))
    if (e != u"?") AOut << e;
  for (qint32 i = 0; i < AGroup.Elements()->Count(); ++i)
    if (const auto* g = dynamic_cast<const TVClass_GrfExpGroup*>(AGroup.Elements()->CollectionItemClass(i)))
      AllElements(*g, AOut);
}

class PoolBoreholeLog : public BoreholeLogFrame {
 protected:
  static void SetUpTestSuite() {
    BoreholeLogFrame::SetUpTestSuite();
    // Legend items make their symbols by class id; making one links the class in.
    (void)TVClass_DataSeqSymbol::CreateRoot();
  }
  void SetUp() override {
    OpenPool();
    if (HasFatalFailure()) return;
    MakeLog(QRect(100, 100, 1200, 2500));
    if (HasFatalFailure()) return;
    Log->Basic()->SetLayer(1);
    Bind(1);
  }
  // The log calculated as master.
  void CalculateLog() {
    Log->CreateElementPictures();
    Log->CalcDraw(nullptr);
    ASSERT_TRUE(Log->CalcOK) << int(Log->CalcError);
  }
  // The log at a fixed 1:10 in a box too low for its first layer: it cannot be calculated.
  void MakeLogUncalculable() {
    Frame->Scale->SetScale(10);
    Frame->Scale->SetAutoScale(false);
    Log->SetElementRectangle(QRect(100, 100, 1200, 300));
    Log->CreateElementPictures();
    Log->CalcDraw(nullptr);
  }

  // The shapes AElement exports on APage.
  QStringList ExportedOf(TVClass_GraphicElementar* AElement, qint32 APage = 1) {
    Graphic->GetGraphicPageClass()->PageInformation().CurrentPage = APage;
    auto root = TVClass_GrfExpGroup::CreateRoot();
    TVL_DrawOptions options;
    AElement->DrawToDevice(nullptr, root.get(), TWO_System::CreatePage(2100, 2970), options);
    QStringList out;
    AllElements(*root, out);
    return out;
  }
  // The calls of AElement's drawing when no-data marks are asked for.
  QStringList NoDataMarksOf(TVClass_GraphicElementar* AElement) {
    TVRecordingDeviceContext dc;
    TVL_DrawOptions options;
    options.NoDataScreen = true;
    AElement->DrawToDevice(&dc, nullptr, TWO_System::CreatePage(2100, 2970), options);
    return dc.Calls;
  }

};
