#pragma once
// A layout over the boreholes of the SQLite pool: the pool opened for each test, the
// portal's database look-up answering the pool's database, and requests that bind
// objects to the layout's frames and calculate it.

#include <gtest/gtest.h>

#include <QString>
#include <QStringList>
#include <memory>

#include "../graphics/elements/element_fixtures.h"
#include "framework/classes/translation_types.h"
#include "data/queries/query_database_hooks.h"
#include "graphics/document/graphic.h"
#include "graphics/document/portal.h"
#include "graphics/sections/frame_query.h"
#include "support/borehole_pool.h"

class TPoolLayoutTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    InitElementTests();
    InstallElementDataServices();
    if (!VardokTranslationTypes) CreateVardokTranslationTypes();
    // Frame queries run on the databases as the service runs them.
    VQ_InstallDatabaseHooks();
  }
  void SetUp() override {
    Pool.Open();
    ASSERT_NE(Pool.Db, nullptr);
    PoolDb() = Pool.Db;
    FSaved = GraphicPortalServices();
    GraphicPortalServices().WebServiceDataBaseNeeded = [](const QString&, const QString&, const QString&,
                                                          bool) -> TVClass_Database* { return PoolDb(); };
    Graphic->SetIsLayout(true);
  }
  void TearDown() override {
    Graphic.reset();
    GraphicPortalServices() = FSaved;
    PoolDb() = nullptr;
    Pool.Close();
  }

  // The object id of the pool's borehole with the 1-based number.
  QString Id(qint32 ANumber) { return Pool.Load(ANumber)->GetParams()->INVID(); }

  // The objects bound to the layout as a portal request binds them, then calculated.
  void Request(const QStringList& AIds) {
    TVO_PortalData portal;
    portal.ObjectIDs = AIds;
    Graphic->PORTAL_DataToLayout(portal);
    Graphic->CalcAllDraw();
  }

  static TVClass_Database*& PoolDb() {
    static TVClass_Database* database = nullptr;
    return database;
  }

  borehole_pool::TBoreholePool Pool;
  std::unique_ptr<TVClass_Graphic> Graphic = TVClass_Graphic::CreateRoot();
  TGraphicPortalServices FSaved;
};
