// The map cache file of a database connection: statement hashes and file names, query
// layers stored and given back, expiry, the comparison of the full statement and
// connection text, damaged or foreign files, and removal.

#include <gtest/gtest.h>


#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>

#include "framework/config/vardok_config.h"
#include "core/vardok_error.h"
#include "gis/kernel/gis_layer_vector.h"
#include "gis/maps/map_cache.h"

namespace {

// Two wells with a name and a depth, in UTM 32.
std::unique_ptr<TGIS_LayerVector> Wells() {
  // The layer gathers what is hard to store: quotes in a field name and in a value, a text beyond
  // ASCII, a deleted field, a shape without a depth, and a point next to a line.
  auto layer = std::make_unique<TGIS_LayerVector>();
  layer->SetEPSG(25832);
  layer->AddField(QStringLiteral("NAME"), 40);
  layer->AddField(QStringLiteral("DEPTH \"m\""), gisFieldFloat, 10, 2);
  layer->AddField(QStringLiteral("GONE"), 5);
  // The field is added and deleted again so that the cache has to leave it out: two fields come
  // back, with NAME at 0 and the depth at 1.
  layer->DeleteField(QStringLiteral("GONE"));
  const qint32 a = layer->AddShapeFromWKT(QStringLiteral("POINT (691000.25 5335000.5)"));
  layer->SetFieldValue(a, QStringLiteral("NAME"), QStringLiteral("B 'one'"));
  layer->SetFieldValue(a, QStringLiteral("DEPTH \"m\""), QStringLiteral("12.5"));
  const qint32 b = layer->AddShapeFromWKT(QStringLiteral("LINESTRING (0 0, 10 20)"));
  layer->SetFieldValue(b, QStringLiteral("NAME"), QStringLiteral("Profil Süd"));
  return layer;
}

QString WKTOf(const TGIS_LayerVector& ALayer, qint32 AShape) { return ALayer.GeometryWKT(AShape); }

// Every test gets its own temporary folder as the root of the configuration. The cache files
// therefore start out missing, although all the tests use the same connection text.
class MapCache : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(FDir.isValid());
    // QTemporaryDir gives its path without a closing separator, so one is added.
    CreateVardokConfig(FDir.path() + QLatin1Char('/'));
    // SQLite creates a missing file but not a missing folder.
    ASSERT_TRUE(QDir().mkpath(VardokConfig->ConfigSystem()->ConfigFolder()));
  }
  void TearDown() override { FreeVardokConfig(); }

  // A statement in the file's own SQL, as a tool would run it on the file.
  void ExecOnFile(const QString& AFile, const QString& ASQL) {
    {
      QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("test_direct"));
      db.setDatabaseName(AFile);
      ASSERT_TRUE(db.open());
      QSqlQuery q(db);
      ASSERT_TRUE(q.exec(ASQL)) << ASQL.toStdString();
    }
    // Qt wants a connection removed only when no QSqlDatabase or QSqlQuery uses it any more. The
    // inner block above ends the lifetime of both first.
    QSqlDatabase::removeDatabase(QStringLiteral("test_direct"));
  }

  QTemporaryDir FDir;
  const QString FConnection = QStringLiteral("DriverID=SQLite;Database=C:/data/vardok.sqlite");
  const QString FStatement = QStringLiteral("SELECT NAME, XCOORD, YCOORD FROM VARDOK_LOC_LOCREG WHERE NAME = 'x'");
};

TEST_F(MapCache, HashesNameLayersAndFiles) {
  EXPECT_EQ(TMapCacheDatabase::GetLayerTechname(5), QStringLiteral("L_5"));

  const QString folder = VardokConfig->ConfigSystem()->ConfigFolder();
  // The number is written out on purpose: if the hash changed, the caches already on disk would no
  // longer be found under their names.
  EXPECT_EQ(GetMapCacheFileName(FConnection), folder + QStringLiteral("MapCache_301758837.db"));
  EXPECT_EQ(GetMapCacheFileName(FConnection), GetMapCacheFileName(QString(FConnection)));
  EXPECT_EQ(TMapCacheDatabase::ForConnection(FConnection)->StorageFileName(), GetMapCacheFileName(FConnection));
}

TEST_F(MapCache, ACachedLayerComesBackForItsStatementUntilItExpires) {
  // Before the first write there is no file. The queries answer with not ready, size -1 and no
  // statistics instead of failing, and Layer_ToCache then creates the file.
  auto cache = TMapCacheDatabase::ForConnection(FConnection);
  EXPECT_FALSE(cache->Ready());
  EXPECT_EQ(cache->StorageSize(), -1);
  EXPECT_TRUE(cache->LayerStatistics().empty());
  std::vector<std::pair<qint32, qint32>> progress;
  cache->Layer_ToCache(*Wells(), FStatement, QStringLiteral("O'Brien's map"), 0,
                       [&](qint32 APos, qint32 AEnd, bool&) { progress.emplace_back(APos, AEnd); });
  // The last report has the position at the end, and the end is the number of shapes.
  EXPECT_EQ(progress.back(), std::make_pair(2, 2));
  EXPECT_TRUE(cache->Ready());
  EXPECT_GT(cache->StorageSize(), 0);

  // This number identifies the layer everywhere: in the table names, in the statistics and in
  // Layer_Get.
  const qint32 hash = VORE_StatementHashAbs(VORE_StatementHash(FStatement));
  ASSERT_EQ(cache->LayerStatistics().size(), 1u);
  // Written with a small l, though the tables are named with a capital one: the search ignores
  // case.
  const TLayerStatistic* row = cache->FindLayerStatistic(QStringLiteral("l_") + QString::number(hash));
  ASSERT_NE(row, nullptr);
  EXPECT_EQ(row->CreatorMap(), QStringLiteral("O'Brien's map"));
  EXPECT_EQ(row->Expiration(), 0);
  // Storing a layer is no use of it; the field stays empty until Layer_Get finds the layer.
  EXPECT_EQ(row->LastUse(), QString());
  const QDateTime created = QDateTime::fromString(row->Created(), QStringLiteral("yyyy-MM-dd HH:mm:ss"));
  ASSERT_TRUE(created.isValid()) << row->Created().toStdString();
  // The stored text is UTC but names no zone, and fromString takes it as local time. Date and time
  // are therefore put into a UTC value first, or the difference would include the local offset. A
  // minute is allowed for the run.
  EXPECT_LE(std::abs(QDateTime(created.date(), created.time(), Qt::UTC).secsTo(QDateTime::currentDateTimeUtc())), 60);

  TCacheState state;
  cache->GetCacheTableInfos(state, hash);
  EXPECT_TRUE(state.CacheItemOK());
  EXPECT_EQ(state.Tables[2].TableName, QStringLiteral("L_%1_IDX").arg(hash));

  // The number finds the layer, and the full statement has to match the stored one as well.
  auto back = cache->Layer_Get(hash, FStatement);
  ASSERT_NE(back, nullptr);
  EXPECT_EQ(back->EPSG(), 25832);
  ASSERT_EQ(back->ShapeCount(), 2);
  ASSERT_EQ(back->Fields().size(), 2);  // the deleted field is not kept
  EXPECT_EQ(back->Fields()[1].NewName, QStringLiteral("DEPTH \"m\""));
  EXPECT_EQ(back->Fields()[1].FieldType, gisFieldFloat);
  EXPECT_EQ(back->Fields()[1].Decimals, 2);
  EXPECT_EQ(back->Fields()[0].Width, 40);
  EXPECT_EQ(back->FieldValue(0, 0), QStringLiteral("B 'one'"));
  // The text is compared with that of a fresh layer, so the test does not depend on how a float
  // field writes its value. The number itself is checked in the next line.
  EXPECT_EQ(back->FieldValue(0, 1), Wells()->FieldValue(0, 1));
  EXPECT_EQ(back->FieldVariant(0, QStringLiteral("DEPTH \"m\"")).toDouble(), 12.5);
  EXPECT_EQ(back->FieldValue(1, 0), QStringLiteral("Profil Süd"));
  // The line was never given a depth, and the missing value comes back as an empty text.
  EXPECT_EQ(back->FieldValue(1, 1), QString());
  EXPECT_EQ(WKTOf(*back, 0), QStringLiteral("POINT (691000.25 5335000.5)"));
  // The layer's own output has no space after the comma, unlike the text that Wells passes in.
  EXPECT_EQ(WKTOf(*back, 1), QStringLiteral("LINESTRING (0 0,10 20)"));
  // The hit is recorded as the layer's last use.
  cache->ReloadLayerStatistics();
  // The record is looked up again because row was taken before the reload.
  EXPECT_FALSE(cache->FindLayerStatistic(QStringLiteral("L_%1").arg(hash))->LastUse().isEmpty());

  // Another statement of the same hash, or no row for the hash: nothing cached.
  EXPECT_EQ(VORE_StatementHash(QStringLiteral("ab")), VORE_StatementHash(QStringLiteral("`B")));
  cache->Layer_ToCache(*Wells(), QStringLiteral("ab"), QString(), 0);
  // The hash is used here without VORE_StatementHashAbs and still finds the layer, so for this
  // text the two agree.
  const qint32 abHash = VORE_StatementHash(QStringLiteral("ab"));
  EXPECT_NE(cache->Layer_Get(abHash, QStringLiteral("ab")), nullptr);
  // Both statements lead to the same number, and only the comparison of the full text keeps the
  // map of one from being shown for the other.
  EXPECT_EQ(cache->Layer_Get(abHash, QStringLiteral("`B")), nullptr);
  EXPECT_EQ(cache->Layer_Get(hash + 1, FStatement), nullptr);

  // Caching a statement again fails on the unique name; the first stays as it was.
  EXPECT_THROW(cache->Layer_ToCache(*Wells(), FStatement, QString(), 5), EVardokError);
  EXPECT_NE(cache->Layer_Get(hash, FStatement), nullptr);
  cache->GetCacheTableInfos(state, hash);
  // Still 0 and not the 5 of the failed attempt, so the second call changed nothing in the first
  // layer's record.
  EXPECT_EQ(state.Expiration, 0);
}

TEST_F(MapCache, ExpiryCountsMinutesAfterTheCreationInUTC) {
  const QString now = QDateTime::currentDateTimeUtc().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
  // 150 seconds are two and a half minutes: an expiration of 2 ends after 120 seconds and has
  // passed, one of 3 ends after 180 and has not. The half minute on either side leaves room for a
  // slow run.
  const QString before =
      QDateTime::currentDateTimeUtc().addSecs(-150).toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
  struct Case {
    QString Created;
    qint32 Expiration;
    bool Expired;
  };
  // Expiration 0 means that a layer does not expire, however old it is. With another expiration, a
  // creation time that is empty or cannot be read counts as expired, so the layer would be fetched
  // again.
  const Case cases[] = {{before, 0, false},         {QStringLiteral("2001-01-01 00:00:00"), 0, false},
                        {before, 2, true},          {before, 3, false},
                        {now, 60, false},           {QStringLiteral("yesterday"), 10, true},
                        {QString(), 10, true}};
  for (const Case& c : cases)
    EXPECT_EQ(TLayerStatistic(QStringLiteral("L_1"), QString(), c.Created, QString(), c.Expiration).IsExpired(),
              c.Expired)
        << c.Created.toStdString() << " " << c.Expiration;

  // An expired layer is not used.
  auto cache = TMapCacheDatabase::ForConnection(FConnection);
  // Stored with one minute, then dated back by 150 seconds in the file, so the test need not wait.
  cache->Layer_ToCache(*Wells(), FStatement, QString(), 1);
  ExecOnFile(cache->StorageFileName(),
             QStringLiteral("UPDATE INFO_VardokLayers SET CREATED = '") + before + QStringLiteral("'"));
  // The row was changed through a separate connection, so the loaded statistics are read again
  // before the lookup.
  cache->ReloadLayerStatistics();
  EXPECT_EQ(cache->Layer_Get(VORE_StatementHashAbs(VORE_StatementHash(FStatement)), FStatement), nullptr);
}

TEST_F(MapCache, FilesThatCannotServeAreMisses) {
  const qint32 hash = VORE_StatementHashAbs(VORE_StatementHash(FStatement));
  {
    // Made for another connection whose text has the same file name.
    TMapCacheDatabase other(GetMapCacheFileName(FConnection), QStringLiteral("another connection"));
    other.Layer_ToCache(*Wells(), FStatement, QString(), 0);
  }
  auto cache = TMapCacheDatabase::ForConnection(FConnection);
  // The file is there, yet the cache is not ready: the connection text stored in it differs.
  // Reading then gives a miss, while writing throws, so layers of two connections never share a
  // file.
  EXPECT_TRUE(cache->StorageFileOK());
  EXPECT_FALSE(cache->Ready());
  EXPECT_TRUE(cache->LayerStatistics().empty());
  EXPECT_EQ(cache->Layer_Get(hash, FStatement), nullptr);
  EXPECT_THROW(cache->Layer_ToCache(*Wells(), QStringLiteral("SELECT 1"), QString(), 0), EVardokError);

  // Not a database at all.
  const QString broken = FDir.filePath(QStringLiteral("broken.db"));
  {
    QFile file(broken);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // The bytes lack the header of an SQLite file. SQLite notices that only when it first reads
    // the file, so a successful open proves nothing yet.
    file.write(QByteArray(4096, 'x'));
  }
  TMapCacheDatabase garbage(broken);
  EXPECT_TRUE(garbage.StorageFileOK());
  EXPECT_FALSE(garbage.Ready());
  EXPECT_TRUE(garbage.LayerStatistics().empty());
  EXPECT_EQ(garbage.Layer_Get(5, QStringLiteral("x")), nullptr);

  // A database without the information table: layer tables alone are no cached layer.
  const QString bare = FDir.filePath(QStringLiteral("bare.db"));
  // The table has the name form of a cached layer with the number 5, the one asked for below.
  ExecOnFile(bare, QStringLiteral("CREATE TABLE L_5_GEO (UID INTEGER)"));
  TMapCacheDatabase noInfo(bare);
  EXPECT_TRUE(noInfo.Ready());
  EXPECT_TRUE(noInfo.LayerStatistics().empty());
  EXPECT_EQ(noInfo.Layer_Get(5, QStringLiteral("x")), nullptr);
}

TEST_F(MapCache, TheStateShowsMissingPartsAndRemovalTakesEveryPart) {
  auto cache = TMapCacheDatabase::ForConnection(FConnection);
  cache->Layer_ToCache(*Wells(), FStatement, QString(), 30);
  const qint32 hash = VORE_StatementHashAbs(VORE_StatementHash(FStatement));
  // Only one of the layer's parts is taken away. The state reports each part by itself, and
  // CacheItemOK needs all of them.
  ExecOnFile(cache->StorageFileName(), QStringLiteral("DROP TABLE L_%1_IDX").arg(hash));
  TCacheState state;
  cache->GetCacheTableInfos(state, hash);
  EXPECT_TRUE(state.GeometryOK());
  EXPECT_TRUE(state.AttributesOK());
  EXPECT_FALSE(state.IndexOK());
  EXPECT_TRUE(state.TatukRegistryRecordOK);
  EXPECT_TRUE(state.InfoRegistryRecordOK);
  EXPECT_EQ(state.Expiration, 30);
  EXPECT_FALSE(state.CacheItemOK());
  // A missing table stops the removal with its error; the later parts stay.
  EXPECT_THROW(cache->Layer_Remove(hash), EVardokError);
  cache->GetCacheTableInfos(state, hash);
  EXPECT_TRUE(state.InfoRegistryRecordOK);

  cache->Layer_ToCache(*Wells(), QStringLiteral("ab"), QString(), 0);
  const qint32 ab = VORE_StatementHash(QStringLiteral("ab"));
  std::vector<qint32> steps;
  // The callback runs once at 0 and once after each of the five parts, six calls in all. The parts
  // are the three tables and the two registry records tested below.
  cache->Layer_Remove(ab, [&](qint32 APos, qint32 AEnd, bool&) {
    EXPECT_EQ(AEnd, 5);
    steps.push_back(APos);
  });
  EXPECT_EQ(steps, (std::vector<qint32>{0, 1, 2, 3, 4, 5}));
  TCacheState gone;
  cache->GetCacheTableInfos(gone, ab);
  EXPECT_FALSE(gone.GeometryOK() || gone.AttributesOK() || gone.IndexOK() || gone.TatukRegistryRecordOK ||
               gone.InfoRegistryRecordOK);
  EXPECT_EQ(cache->Layer_Get(ab, QStringLiteral("ab")), nullptr);
  // The layer can be cached anew.
  cache->Layer_ToCache(*Wells(), QStringLiteral("ab"), QString(), 0);
  // Removal frees the unique name. While the old record stood, storing the same statement again
  // would have thrown, as the test of the cached layer shows.
  EXPECT_NE(cache->Layer_Get(ab, QStringLiteral("ab")), nullptr);
}

}  // namespace
