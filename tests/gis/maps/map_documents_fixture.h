#pragma once
// The base of suites whose maps read their layers from documents: a SQLite database
// with its document tables in a temporary program-data folder, a map bound to it and
// a viewer for the map's kernel layers.

#include <gdal.h>
#include <ogr_api.h>
#include <ogr_srs_api.h>

#include <QFile>
#include <QTemporaryDir>
#include <memory>

#include "data/databases/document_item.h"
#include "gis/kernel/gis_gdal.h"
#include "gis/kernel/gis_viewer.h"
#include "gis/maps/vore_map.h"
#include "map_test_files.h"
#include "objectmanager/sqlite_database_fixture.h"
#include "support/message_suite.h"

// A polygon shapefile of two wells with the fields INVID and NAME, made through GDAL.
inline void WriteShapefile(const QString& AFileName) {
  WritePolygonShapefile(AFileName, 25832,
                        {{QStringLiteral("AB12CD0001"), QStringLiteral("B1"),
                          QStringLiteral("POLYGON ((500000 5700000, 500100 5700000, 500100 5700100, 500000 5700000))")},
                         {QStringLiteral("AB12CD0002"), QStringLiteral("B2"),
                          QStringLiteral("POLYGON ((500200 5700000, 500300 5700000, 500300 5700100, 500200 5700000))")}});
}

class MapDocumentsSuite : public MessageSuite {
 protected:
  void SetUp() override {
    MessageSuite::SetUp();
    ASSERT_TRUE(Dir.isValid());
    if (!UseGlobalDatabases) Databases = TVClass_Databases::CreateRoot();
    Db = OpenSQLiteDocumentsDatabase(Dir.path(), UseGlobalDatabases ? *VardokDatabases() : *Databases);
    ASSERT_NE(Db, nullptr);
    Map = TVClass_VORE_Map::CreateRoot();
    Map->SetDatabase(Db);
    Map->SetGISView(&View);
  }
  void TearDown() override {
    Map.reset();
    Databases.reset();
    if (UseGlobalDatabases) FreeVardokDatabases();
    FreeVardokConfig();
    MessageSuite::TearDown();
  }

  // A document of the database level stored through the database with the bytes, or
  // linking AFile when that is given.
  std::unique_ptr<TVClass_DocumentItem> AddDocument(const QString& AName, const QString& AType, const QByteArray& AData,
                                                    const QString& AFile = QString()) {
    auto item = TVClass_DocumentItem::CreateRoot();
    item->SetADC_NAME(AName);
    item->SetADC_TYPE(AType);
    item->SetADC_FILE(AFile);
    item->SetADCLink_PRJID(QStringLiteral("DBDEF"));
    item->SetADCLink_INVID(QStringLiteral("DATABASE"));
    item->SetADC_DATETIME(46000.5);
    if (AFile.isEmpty()) {
      item->SetData(AData);
      item->SetADC_SIZE(qint32(AData.size()));
    }
    Db->DOCUMENTS_AddDocument(*item, AFile.isEmpty());
    return item;
  }

  // Set by suites whose code finds the database in the global list (project nodes do).
  bool UseGlobalDatabases = false;
  QTemporaryDir Dir;
  TEGISViewer View;
  std::unique_ptr<TVClass_Databases> Databases;
  TVClass_Database* Db = nullptr;
  std::unique_ptr<TVClass_VORE_Map> Map;
};
