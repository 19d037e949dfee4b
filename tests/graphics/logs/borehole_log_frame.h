#pragma once
// A borehole log element in a single-object frame at 1:100 and the boreholes of the
// SQLite pool bound to that frame as a frame loads them. It includes the frame class,
// so one source of each test program includes it.

#include <gtest/gtest.h>

#include <memory>

#include "framework/classes/translation_types.h"
#include "data/databases/database.h"
#include "data/databases/project_params.h"
#include "data/objects/persistence/objects_cache.h"
#include "graphics/document/graphic.h"
#include "graphics/elements/scale_params.h"
#include "graphics/logs/elements/draw_log.h"
#include "graphics/logs/log_frame.h"
#include "graphics/sections/frame_query.h"
#include "support/borehole_pool.h"

class BoreholeLogFrame : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    InitElementTests();
    InstallElementDataServices();
    if (!VardokTranslationTypes) CreateVardokTranslationTypes();
  }
  void TearDown() override {
    if (Frame) Frame->Objects.clear();
    Cache.reset();
    if (Pool.Db) Pool.Close();
  }

  // The frame 2000 x 2900 and the log, master of its frame, in AElement.
  void MakeLog(const QRect& AElement) {
    Frame = AddKind<TLogFrame>(Graphic->GetGraphicObjects(), VLOT_SObjectFrame, QStringLiteral("frame"),
                               QRect(0, 0, 2000, 2900));
    Log = dynamic_cast<TVClass_DrawLog*>(Frame->GetGroupObjects()->AddClassToCollection(178));
    ASSERT_NE(Log, nullptr);
    Log->SetElementRectangle(AElement);
    Frame->Master = Log;
    Log->IsMaster = true;
    Frame->Scale->SetScale(100);
    Frame->Scale->SetAutoRange(true);
    Frame->Scale->SetAutoBreak(false);
  }

  void OpenPool() {
    Pool.Open();
    ASSERT_NE(Pool.Db, nullptr);
  }

  // The pool's borehole with the 1-based number as the frame's only object.
  void Bind(qint32 ANumber) {
    auto params = TVClass_ProjectParams::CreateRoot();
    params->SetPrjID(borehole_pool::kProject);
    Pool.Db->PROJECT_Needed(borehole_pool::kProject);
    Loaded = Cache->LoadVardokObjectToGraphic(nullptr, Pool.Db, params.get(), ANumber, QString());
    ASSERT_NE(Loaded, nullptr);
    Frame->ProjectID = borehole_pool::kProject;
    Frame->ObjectIDs = {Loaded->ObjectINVID()};
    Frame->Objects = {Loaded};
  }

  borehole_pool::TBoreholePool Pool;
  std::unique_ptr<TVClass_VardokObjectsCache> Cache = TVClass_VardokObjectsCache::CreateLocal();
  std::unique_ptr<TVClass_Graphic> Graphic = TVClass_Graphic::CreateRoot();
  TLogFrame* Frame = nullptr;
  TVClass_DrawLog* Log = nullptr;
  TVClass_LoadedVardokObject* Loaded = nullptr;
};
