// The objects of a cross section: how query hits from the stored boreholes enter it, how
// their coordinates are converted into the section's system and follow a change of it,
// the searches over the objects, and the section's scene bookkeeping and lifecycle.

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include <QPointF>

#include "../elements/element_fixtures.h"
#include "core/vardok_error.h"
#include "data/databases/document_structure.h"
#include "data/databases/object_registry.h"
#include "data/databases/project_params.h"
#include "data/queries/coordinate_transformation.h"
#include "data/queries/query.h"
#include "data/queries/query_result.h"
#include "gis/coordinates/coordinate_transformation_hooks.h"
#include "graphics/document/graphic.h"
#include "graphics/document/graphic_page.h"
#include "graphics/elements/section_params.h"
#include "graphics/sections/cross_sections.h"
#include "graphics/sections/crosssections/section_scene.h"
#include "model/dictionaries/id_list.h"
#include "framework/persistent/vardok_stream.h"
#include "support/borehole_pool.h"

namespace {

using borehole_pool::kProject;

// All projects made here share the id kProject and differ just in the database name. The default
// is the one the borehole pool tests read from; another name serves to provoke a database error.
std::unique_ptr<TVClass_ProjectParams> PoolProject(const QString& ADatabase = QStringLiteral("a")) {
  auto params = TVClass_ProjectParams::CreateRoot();
  params->SetPrjID(kProject);
  params->SetPrjDatabaseName(ADatabase);
  return params;
}

// Keeps the order of the list, so the comparisons below also check where an id was inserted.
QList<qint32> Ids(const TVClass_IDList& AList) {
  QList<qint32> ids;
  for (qint32 i = 0; i < AList.Count(); ++i) ids << AList.GetID(i);
  return ids;
}

// Lists the ids in scene order, which need not equal the index: after a scene is deleted the two
// drift apart.
QList<qint32> SceneIdsOf(const TVClass_SectionScenes& AScenes) {
  QList<qint32> ids;
  for (qint32 i = 0; i < AScenes.Count(); ++i) ids << AScenes.Scene(i)->ID();
  return ids;
}

// A row of the object registry as the database hands it over.
TObjectLOCRegistry Row(double AX, double AY, qint32 AEPSG = 0) {
  // Heights and names are fixed, so the tests can recognise them after intake or loading. An EPSG
  // of 0 stands for an object whose coordinate system is unknown.
  TObjectLOCRegistry row;
  row.XCOORD = AX;
  row.YCOORD = AY;
  row.ZCOORDB = 52.4;
  row.ZCOORDE = 7;
  row.EPSG = AEPSG;
  row.SHORTNAME = QStringLiteral("S");
  row.LONGNAME = QStringLiteral("Registry name");
  return row;
}

// A section that places its objects by the handling mode in the system of the code.
std::unique_ptr<TVClass_Section> SectionIn(TCoordinateHandlingMode AMode, quint32 AEPSG) {
  // The parameters are set before any object is added, because an object's calculated coordinates
  // are worked out as it enters the section.
  auto section = TVClass_Section::CreateRoot();
  section->SectionParams()->SetCoordinateHandlingMode(AMode);
  section->SectionParams()->SetEPSG(AEPSG);
  return section;
}

// ---- Query hits from the stored boreholes -----------------------------------------------------

class SectionIntake : public ::testing::Test {
 protected:
  // Prepares three boreholes: two with usable coordinates and number 3 at 0, 0, which the section
  // must refuse. The query result has to list the project, since hits are resolved through the
  // project entry there.
  void SetUp() override {
    InitElementTests();
    Pool.Open();
    ASSERT_NE(Pool.Db, nullptr);
    Pool.Locate(1, 3500100, 5800000);
    Pool.Locate(2, 3500110.5, 5800020);
    Pool.Locate(3, 0, 0);
    Query = TVClass_VQQuery::CreateRoot();
    auto project = PoolProject();
    Query->GetQueryResult()->CheckAddProject(project.get());
    Section = TVClass_Section::CreateRoot();
    // Without scenes the check that a new object is shown in every scene would compare two empty
    // lists.
    Section->SectionScenes()->CheckDefaultScenes();
  }
  // The section and the query are released before the pool they read from is closed.
  void TearDown() override {
    Section.reset();
    Query.reset();
    Pool.Close();
  }
  // The hit is added to the query result and stays there; the returned pointer is valid as long as
  // Query lives. An empty visible name makes the section fall back to the registry's long name.
  TVClass_VQResultObject* Hit(qint32 ANumber, const char* AVisName, const QString& AProject = kProject) {
    return Query->GetQueryResult()->Objects()->AddLocationObject(AProject, ANumber, QString::fromUtf8(AVisName));
  }

  borehole_pool::TBoreholePool Pool;
  std::unique_ptr<TVClass_VQQuery> Query;
  std::unique_ptr<TVClass_Section> Section;
};

// The intake looks up the hit's registry row, copies its location and names into a new object,
// enters the project once and gives the object all scene ids. The object starts as spt_none, which
// means it is not yet placed on the line.
TEST_F(SectionIntake, AHitBecomesAnUnplacedObjectWithItsRegistryLocationAndEveryScene) {
  TVClass_SectionObject* o = Section->AddQueryResult(*Query, *Hit(1, "First hole"));
  ASSERT_NE(o, nullptr);
  EXPECT_EQ(o->ProjectID(), kProject);
  EXPECT_EQ(o->LocationID(), 1);
  EXPECT_DOUBLE_EQ(o->XCoord(), 3500100);
  EXPECT_DOUBLE_EQ(o->YCoord(), 5800000);
  // The calculated pair equals the stored one here because the section's coordinate handling was
  // left as created.
  EXPECT_DOUBLE_EQ(o->XCalcCoord(), 3500100);
  EXPECT_DOUBLE_EQ(o->YCalcCoord(), 5800000);
  EXPECT_DOUBLE_EQ(o->ZCoordB(), 52.4);
  EXPECT_EQ(o->LongName(), QStringLiteral("First hole"));
  EXPECT_EQ(o->PositionType(), spt_none);
  EXPECT_EQ(Ids(*o->SceneIDs()), SceneIdsOf(*Section->SectionScenes()));
  ASSERT_EQ(Section->ProjectList()->Count(), 1);
  EXPECT_EQ(Section->ProjectList()->Project(0)->PrjID(), kProject);

  // Without a name of its own the hit keeps the registry's long name.
  TVClass_SectionObject* second = Section->AddQueryResult(*Query, *Hit(2, ""));
  ASSERT_NE(second, nullptr);
  EXPECT_EQ(second->LongName(), QStringLiteral("Borehole B2"));
  EXPECT_DOUBLE_EQ(second->XCoord(), 3500110.5);
  // The second hit belongs to the same project, so the list still has a single entry.
  EXPECT_EQ(Section->ProjectList()->Count(), 1);
}

// A refused hit returns null and must leave both the objects and the project list as they were.
// One good object is added first, so the duplicate case has something to collide with and the
// counts stay at 1.
TEST_F(SectionIntake, HitsThatCannotBeAddedLeaveTheSectionAsItWas) {
  ASSERT_NE(Section->AddQueryResult(*Query, *Hit(1, "B1")), nullptr);
  struct TCase {
    const char* Name;
    qint32 Number;
    QString Project;
  } cases[] = {
      {"the same project and id again", 1, kProject},
      {"a registry row at 0, 0", 3, kProject},
      {"a project the query result does not list", 2, QStringLiteral("XX0001")},
      {"a registry row without coordinates", Pool.AddLayeredBorehole(2), kProject},
  };
  // Hit enters the case in the query result every time. What is refused is the step from there
  // into the section.
  for (const TCase& c : cases) {
    EXPECT_EQ(Section->AddQueryResult(*Query, *Hit(c.Number, "x", c.Project)), nullptr) << c.Name;
    EXPECT_EQ(Section->SectionObjects()->Count(), 1) << c.Name;
    EXPECT_EQ(Section->ProjectList()->Count(), 1) << c.Name;
  }
  // The row at 0, 0 adds no project entry to a section without any.
  auto fresh = TVClass_Section::CreateRoot();
  EXPECT_EQ(fresh->AddQueryResult(*Query, *Hit(3, "B3")), nullptr);
  EXPECT_EQ(fresh->ProjectList()->Count(), 0);
}

// Unlike an unusable row, which gives null, a failing lookup throws. The first query lists the
// project under a database that cannot be reached, the second asks for a number missing from the
// registry. Neither may leave a half-made object behind.
TEST_F(SectionIntake, DatabaseErrorsReachTheCallerAndAddNothing) {
  auto query = TVClass_VQQuery::CreateRoot();
  auto elsewhere = PoolProject(QStringLiteral("nosuchdatabase"));
  query->GetQueryResult()->CheckAddProject(elsewhere.get());
  TVClass_VQResultObject* hit = query->GetQueryResult()->Objects()->AddLocationObject(kProject, 1, QStringLiteral("B1"));
  EXPECT_THROW(Section->AddQueryResult(*query, *hit), EVardokError);
  // An object the registry does not know.
  EXPECT_THROW(Section->AddQueryResult(*Query, *Hit(77, "none")), EVardokError);
  EXPECT_EQ(Section->SectionObjects()->Count(), 0);
}

// RefreshSectionObjects reads the registry again for unplaced objects. An object whose row is
// missing keeps its old coordinates, and the loop goes on to the objects after it.
TEST_F(SectionIntake, ARefreshReadsTheUnplacedObjectsAgainAndSkipsOnesThatFail) {
  // An object whose registry row went away, listed before the others.
  TVClass_SectionObject* gone = Section->AddSectionObject(*PoolProject(), 55, Row(10, 20), QString());
  ASSERT_NE(gone, nullptr);
  TVClass_SectionObject* b1 = Section->AddQueryResult(*Query, *Hit(1, "B1"));
  TVClass_SectionObject* b2 = Section->AddQueryResult(*Query, *Hit(2, "B2"));
  ASSERT_TRUE(b1 && b2);
  b2->SetPositionType(spt_direct);
  // Both rows change, so the check on b2 shows that it was passed over and not merely that nothing
  // had moved.
  Pool.Locate(1, 3500200, 5800100);
  Pool.Locate(2, 3500300, 5800300);
  Section->RefreshSectionObjects();
  EXPECT_DOUBLE_EQ(b1->XCalcCoord(), 3500200);
  EXPECT_DOUBLE_EQ(b1->YCalcCoord(), 5800100);
  EXPECT_DOUBLE_EQ(gone->XCoord(), 10);
  // A placed object reloads through its frame, not from the registry.
  EXPECT_DOUBLE_EQ(b2->XCoord(), 3500110.5);
}

// A directly placed object and the line vertex carrying its project and number belong together:
// when the stored data move, both get the new position.
TEST_F(SectionIntake, AReloadedStoredObjectMovesItsObjectAndTheVertexOnIt) {
  TVClass_SectionObject* b1 = Section->AddQueryResult(*Query, *Hit(1, "B1"));
  ASSERT_NE(b1, nullptr);
  b1->SetPositionType(spt_direct);
  TVClass_SectionPoint* vertex = Section->SectionPoints()->AddPoint(3500100, 5800000, 0, 0, kProject, 1);
  // A free vertex has an empty project id and -1 as its number, so it belongs to no object. It
  // gives the line its second point.
  Section->SectionPoints()->AddPoint(3500500, 5800000, 0, 0, QString(), -1);
  Pool.Locate(1, 3500150, 5800010);
  // Loaded after the new location was written, so the object brings the moved coordinates.
  auto stored = Pool.Load(1);
  // The flag is reset by hand before each call, because the test needs to see whether that one
  // call raises it.
  Section->CoordinatesChanged = false;
  Section->UpdateObjectFromData(*b1, *stored);
  EXPECT_TRUE(Section->CoordinatesChanged);
  EXPECT_DOUBLE_EQ(b1->XCalcCoord(), 3500150);
  EXPECT_DOUBLE_EQ(vertex->XCoord(), 3500150);
  EXPECT_DOUBLE_EQ(vertex->YCoord(), 5800010);
  // The same data again changes nothing.
  Section->CoordinatesChanged = false;
  Section->UpdateObjectFromData(*b1, *stored);
  EXPECT_FALSE(Section->CoordinatesChanged);
}

// ---- Coordinates in the section's system ------------------------------------------------------

TEST(SectionCoordinates, StoredCoordinatesConvertByTheSectionsHandlingMode) {
  InitElementTests();
  // The conversion is the GIS's, lent to the queries as core start does.
  SetCoordinateTransformationHooks(GISCoordinateTransformationHooks());
  struct TCase {
    const char* Name;
    TCoordinateHandlingMode Mode;
    quint32 SectionEPSG;
    qint32 ObjectEPSG;
    double X, Y;
    double ExpectedX, ExpectedY;
  } cases[] = {
      {"as stored", chm_None, 25832, 4326, 9, 0, 9, 0},
      {"object system unknown", chm_UseEPSG, 25832, 0, 9, 0, 9, 0},
      {"section system unknown", chm_UseEPSG, 0, 4326, 9, 0, 9, 0},
      {"same system", chm_UseEPSG, 4326, 4326, 9, 0, 9, 0},
      {"geographic to UTM 32", chm_UseEPSG, 25832, 4326, 9, 0, 500000, 0},
      {"a code no registry knows", chm_UseEPSG, 25832, 999999, 9, 1, 9, 1},
      {"already in the strip", chm_Meridian9, 0, 0, 3500000, 5500000, 3500000, 5500000},
  };
  // Longitude 9 degrees is the central meridian of UTM zone 32, whose easting is 500000 there, and
  // the equator has northing 0. That gives exact expected numbers for the geographic case. XCoord
  // and EPSG must come through unchanged in every case.
  for (const TCase& c : cases) {
    auto section = TVClass_Section::CreateRoot();
    section->SectionParams()->SetCoordinateHandlingMode(c.Mode);
    section->SectionParams()->SetEPSG(c.SectionEPSG);
    TVClass_SectionObject* o = section->AddSectionObject(*PoolProject(), 1, Row(c.X, c.Y, c.ObjectEPSG), QString());
    ASSERT_NE(o, nullptr) << c.Name;
    EXPECT_NEAR(o->XCalcCoord(), c.ExpectedX, 1e-6) << c.Name;
    EXPECT_NEAR(o->YCalcCoord(), c.ExpectedY, 1e-6) << c.Name;
    EXPECT_DOUBLE_EQ(o->XCoord(), c.X) << c.Name;
    EXPECT_EQ(o->EPSG(), quint32(c.ObjectEPSG)) << c.Name;
  }
  // Without the GIS no conversion succeeds, so the stored coordinates stay.
  SetCoordinateTransformationHooks({});
  auto section = SectionIn(chm_UseEPSG, 25832);
  TVClass_SectionObject* o = section->AddSectionObject(*PoolProject(), 1, Row(9, 0, 4326), QString());
  ASSERT_NE(o, nullptr);
  EXPECT_DOUBLE_EQ(o->XCalcCoord(), 9);
  EXPECT_DOUBLE_EQ(o->YCalcCoord(), 0);
}

// The unit text needs the EPSG handling mode and a code whose system is known: metres for the
// projected system, a degree sign for the geographic one. Otherwise it is empty, even if a code is
// set, as with chm_None.
TEST(SectionCoordinates, TheScaleBarNamesTheUnitsOfTheSectionsSystem) {
  InitElementTests();
  // The hooks are shared by all sections and the previous test ends with empty ones, so they are
  // set again here.
  SetCoordinateTransformationHooks(GISCoordinateTransformationHooks());
  struct TCase {
    const char* Name;
    TCoordinateHandlingMode Mode;
    quint32 EPSG;
    const char* Unit;
  } cases[] = {
      {"projected", chm_UseEPSG, 25832, "m"},
      {"geographic", chm_UseEPSG, 4326, "\u00B0"},
      {"no system", chm_UseEPSG, 0, ""},
      {"a code no registry knows", chm_UseEPSG, 999999, ""},
      {"stored coordinates", chm_None, 25832, ""},
  };
  for (const TCase& c : cases)
    EXPECT_EQ(SectionIn(c.Mode, c.EPSG)->GetSectionEPSGText(), QString::fromUtf8(c.Unit)) << c.Name;
  // Without the GIS's names no system has one.
  SetCoordinateTransformationHooks({});
  EXPECT_EQ(SectionIn(chm_UseEPSG, 25832)->GetSectionEPSGText(), QString());
}

// In a Gauss-Krueger easting the leading digit is the strip number, which is the central meridian
// divided by 3, followed by a value that is 500000 on that meridian. The strip of a stored point
// is recognised from the easting itself, since these rows carry no EPSG.
TEST(SectionCoordinates, GaussKruegerPointsMoveIntoTheSectionsStripAndBack) {
  InitElementTests();
  // Places one point in a new section of the given mode and returns its calculated position, so
  // that nothing carries over between the conversions.
  const auto inStrip = [](TCoordinateHandlingMode AMode, double AX, double AY) {
    auto section = TVClass_Section::CreateRoot();
    section->SectionParams()->SetCoordinateHandlingMode(AMode);
    const TVClass_SectionObject* o = section->AddSectionObject(*PoolProject(), 1, Row(AX, AY), QString());
    return QPointF(o->XCalcCoord(), o->YCalcCoord());
  };
  // On the equator at 9 degrees east (strip 3), seen from 12 degrees: 3 degrees west.
  const QPointF east = inStrip(chm_Meridian12, 3500000, 0);
  // Strip 4 has 4500000 on its meridian at 12 degrees. Three degrees on the equator are about 334
  // km, so the point lands near 4166000; the wide tolerance covers the rounded distance.
  EXPECT_NEAR(east.x(), 4500000 - 334000, 1000);
  EXPECT_NEAR(east.y(), 0, 1e-6);
  const QPointF there = inStrip(chm_Meridian15, 3600000, 5800000);
  // Seen from 15 degrees the point lies roughly 300 km to the west, which still leaves an easting
  // above 5000000 and therefore a readable strip number for the way back.
  EXPECT_GT(there.x(), 5000000);
  const QPointF back = inStrip(chm_Meridian9, there.x(), there.y());
  // There and back must agree to a millimetre.
  EXPECT_NEAR(back.x(), 3600000, 1e-3);
  EXPECT_NEAR(back.y(), 5800000, 1e-3);
  // A row whose easting is no number has no location; set on an object it is refused.
  const double nan = std::numeric_limits<double>::quiet_NaN();
  auto section = TVClass_Section::CreateRoot();
  section->SectionParams()->SetCoordinateHandlingMode(chm_Meridian12);
  // The two paths treat a bad number differently: adding returns null, while changing an existing
  // object throws.
  EXPECT_EQ(section->AddSectionObject(*PoolProject(), 2, Row(nan, 1), QString()), nullptr);
  TVClass_SectionObject* o = section->AddSectionObject(*PoolProject(), 2, Row(3500000, 1), QString());
  EXPECT_THROW(section->SetObjectLocation(*o, nan, 1, 0, 0, 0), EVardokError);
}

// TransformCoordinates recalculates the object from its stored coordinates. A vertex follows when
// its object is placed directly and the vertex lay on the object's old position; otherwise it
// keeps its place.
TEST(SectionCoordinates, AChangeOfHandlingMovesOnlyTheVerticesOfDirectlyPlacedObjects) {
  InitElementTests();
  SetCoordinateTransformationHooks(GISCoordinateTransformationHooks());
  struct TCase {
    const char* Name;
    TSectionPositionType Position;
    bool VertexOnObject;
    bool VertexMoves;
  } cases[] = {
      {"direct object, vertex on it", spt_direct, true, true},
      {"direct object, vertex elsewhere", spt_direct, false, false},
      {"projected object, vertex on it", spt_projection, true, false},
  };
  for (const TCase& c : cases) {
    auto section = TVClass_Section::CreateRoot();
    section->SectionParams()->SetCoordinateHandlingMode(chm_None);
    section->SectionParams()->SetEPSG(25832);
    TVClass_SectionObject* o = section->AddSectionObject(*PoolProject(), 1, Row(9, 0, 4326), QString());
    o->SetPositionType(c.Position);
    // The object is at 9, 0. A vertex at 9 lies on it, while one at 8 names the same object but
    // has been moved away.
    TVClass_SectionPoint* p = section->SectionPoints()->AddPoint(c.VertexOnObject ? 9 : 8, 0, 0, 0, kProject, 1);
    section->SectionPoints()->AddPoint(1000000, 0, 0, 0, QString(), -1);
    // The mode changes after the object and vertices exist, so the positions under chm_None are
    // the old ones that the vertex is compared with.
    section->SectionParams()->SetCoordinateHandlingMode(chm_UseEPSG);
    section->TransformCoordinates();
    // The object itself is converted whatever the case, from 9 degrees to easting 500000; the
    // cases differ in the vertex alone.
    EXPECT_NEAR(o->XCalcCoord(), 500000, 1e-6) << c.Name;
    EXPECT_NEAR(p->XCoord(), c.VertexMoves ? 500000 : (c.VertexOnObject ? 9 : 8), 1e-6) << c.Name;
  }
}

// With both a source and a destination project id, just the matching project changes its id and
// database, and its objects follow. With one of the ids missing, every project entry gets the new
// database name and no id changes.
TEST(SectionCoordinates, CopiedDocumentsMoveTheirProjectReferences) {
  InitElementTests();
  auto section = TVClass_Section::CreateRoot();
  section->AddSectionObject(*PoolProject(), 1, Row(1, 1), QString());
  auto other = TVClass_ProjectParams::CreateRoot();
  other->SetPrjID(QStringLiteral("OT0001"));
  other->SetPrjDatabaseName(QStringLiteral("a"));
  section->AddSectionObject(*other, 2, Row(2, 2), QString());
  auto info = TVClass_DocumentLinksChangeInfo::CreateRoot();
  info->SetDstDatabasename(QStringLiteral("b"));
  // Without both project ids only the database names change.
  info->SetSrcProjectID(kProject);
  section->ChangeInternalDocumentLinks(info.get());
  EXPECT_EQ(section->ProjectList()->Project(0)->PrjDatabaseName(), QStringLiteral("b"));
  EXPECT_EQ(section->ProjectList()->Project(1)->PrjDatabaseName(), QStringLiteral("b"));
  EXPECT_EQ(section->SectionObjects()->Object(0)->ProjectID(), kProject);
  // The first call has already set both entries to "b". Using "c" now shows that the second call
  // reaches the matching project and leaves OT0001 at "b".
  info->SetDstDatabasename(QStringLiteral("c"));
  info->SetDstProjectID(QStringLiteral("NW0001"));
  section->ChangeInternalDocumentLinks(info.get());
  EXPECT_EQ(section->ProjectList()->Project(0)->PrjID(), QStringLiteral("NW0001"));
  EXPECT_EQ(section->ProjectList()->Project(0)->PrjDatabaseName(), QStringLiteral("c"));
  EXPECT_EQ(section->ProjectList()->Project(1)->PrjDatabaseName(), QStringLiteral("b"));
  EXPECT_EQ(section->SectionObjects()->Object(0)->ProjectID(), QStringLiteral("NW0001"));
  EXPECT_EQ(section->SectionObjects()->Object(1)->ProjectID(), QStringLiteral("OT0001"));
}

// ---- Searches over the objects ----------------------------------------------------------------

TVClass_SectionObject* AddAt(TVClass_Section& ASection, qint16 AId, double AX, double AY,
                             TSectionPositionType APosition = spt_none) {
  // The result is used at once, so callers must pass coordinates that the section accepts. By
  // default the object stays unplaced, and a position type given here sets the state without any
  // projection onto the line.
  TVClass_SectionObject* o = ASection.AddSectionObject(*PoolProject(), AId, Row(AX, AY), QString());
  o->SetPositionType(APosition);
  return o;
}

// CalcMinMax collects the range of the objects in both directions. A direction in which all values
// are equal is widened by 50 to each side, so that the extent never has zero size.
TEST(SectionObjects, TheExtentOfTheObjectsWidensASingleValueTo100) {
  InitElementTests();
  auto section = TVClass_Section::CreateRoot();
  double minR = 0, minH = 0, maxR = 0, maxH = 0;
  // With no objects the result is false and the limits hold their start values, the minimum huge
  // and the maximum hugely negative. A caller must check the result before using them.
  EXPECT_FALSE(section->SectionObjects()->CalcMinMax(minR, minH, maxR, maxH));
  EXPECT_EQ(minR, 1e27);
  EXPECT_EQ(maxH, -1e27);
  AddAt(*section, 1, 200, 300);
  ASSERT_TRUE(section->SectionObjects()->CalcMinMax(minR, minH, maxR, maxH));
  // One object at 200, 300 has no extent in either direction, giving 150 to 250 and 250 to 350.
  EXPECT_EQ(QList<double>({minR, minH, maxR, maxH}), QList<double>({150, 250, 250, 350}));
  AddAt(*section, 2, 260, 300);
  ASSERT_TRUE(section->SectionObjects()->CalcMinMax(minR, minH, maxR, maxH));
  // The two objects now span 200 to 260 in one direction, which stays as it is, but share 300 in
  // the other, which is still widened.
  EXPECT_EQ(QList<double>({minR, minH, maxR, maxH}), QList<double>({200, 250, 260, 350}));
}

// FirstOnPnt compares section coordinates and FirstInRect the map positions in MapPapX and
// MapPapY, which are set by hand here because nothing is drawn.
TEST(SectionObjects, PointAndMapSearchesFindTheFirstObjectWithinReach) {
  InitElementTests();
  auto section = TVClass_Section::CreateRoot();
  TVClass_SectionObject* o = AddAt(*section, 1, 100, 100);
  o->MapPapX = 50;
  o->MapPapY = 60;
  const TVClass_SectionObjects* objects = section->SectionObjects();
  // The reach is just under 0.009 in each direction: a difference of 0.009 misses and 0.0089 hits.
  EXPECT_EQ(objects->FirstOnPnt(100.009, 100), nullptr);
  EXPECT_EQ(objects->FirstOnPnt(100, 99.991), nullptr);
  EXPECT_EQ(objects->FirstOnPnt(100.0089, 99.9911), o);
  struct TCase {
    QPoint Point;
    bool Found;
  } cases[] = {{{47, 57}, true}, {{52, 62}, true}, {{53, 60}, false}, {{50, 63}, false}, {{46, 60}, false}};
  for (const TCase& c : cases)
    EXPECT_EQ(objects->FirstInRect(c.Point, 3) == o, c.Found) << c.Point.x() << "," << c.Point.y();
  // The project id is compared with its case, so the lower-case form finds nothing.
  EXPECT_EQ(objects->ReturnBrg(kProject.toLower(), 1), nullptr);
  EXPECT_EQ(objects->ReturnBrg(kProject, 1), o);
}

// The searches run by index over the whole list but skip objects of type spt_none. The placed
// objects sit at indexes 1 and 3, with unplaced ones before and between them, so every skip is
// exercised.
TEST(SectionObjects, NeighboursAndEndsCountOnlyPlacedObjects) {
  InitElementTests();
  auto section = TVClass_Section::CreateRoot();
  TVClass_SectionObjects* objects = section->SectionObjects();
  qint32 start = -1, end = -1;
  objects->GetObjectsStartEnd(start, end);
  // No placed object gives 0 and 0, which replaces the -1 the variables came with.
  EXPECT_EQ(QList<qint32>({start, end}), QList<qint32>({0, 0}));
  AddAt(*section, 1, 1, 1);
  TVClass_SectionObject* a = AddAt(*section, 2, 2, 2, spt_direct);
  AddAt(*section, 3, 3, 3);
  TVClass_SectionObject* b = AddAt(*section, 4, 4, 4, spt_projection);
  a->PapX = 700;
  b->PapX = 1900;
  objects->GetObjectsStartEnd(start, end);
  EXPECT_EQ(QList<qint32>({start, end}), QList<qint32>({700, 1900}));
  b->SetPositionType(spt_none);
  objects->GetObjectsStartEnd(start, end);
  // With a single placed object left, its paper position is both start and end.
  EXPECT_EQ(QList<qint32>({start, end}), QList<qint32>({700, 700}));
  b->SetPositionType(spt_projection);
  EXPECT_EQ(objects->SchnittBrgC(), 2);
  EXPECT_EQ(objects->FindPreviousObjectInSection(0), nullptr);
  // Going back from index 3 passes the unplaced object at 2 and reaches the one at 1. The object
  // at the given index is itself not considered, as the search from index 1 below shows.
  EXPECT_EQ(objects->FindPreviousObjectInSection(3), a);
  EXPECT_EQ(objects->FindNextObjectInSection(0), a);
  EXPECT_EQ(objects->FindNextObjectInSection(1), b);
  EXPECT_EQ(objects->FindNextObjectInSection(3), nullptr);
}

// The projection distance runs from the object to its intersection point on the line, and counts
// as 0 for a directly placed object even when an intersection is set.
TEST(SectionObjects, DistancesOfAnObject) {
  InitElementTests();
  auto section = TVClass_Section::CreateRoot();
  TVClass_SectionObject* o = AddAt(*section, 1, 10, 10, spt_direct);
  o->SetXIntersectCoord(13);
  o->SetYIntersectCoord(14);
  EXPECT_EQ(o->ProjectionDistance(), 0);
  o->SetPositionType(spt_projection);
  // From 10, 10 to 13, 14 the sides are 3 and 4, so the distance is 5. The next check has sides 6
  // and 8, giving 10.
  EXPECT_DOUBLE_EQ(o->ProjectionDistance(), 5);
  EXPECT_DOUBLE_EQ(o->CalcDistanceBetween(*AddAt(*section, 2, 4, 2)), 10);
  // Without a frame that loaded its object nothing is built from it.
  EXPECT_FALSE(o->CanUsedForConstruction());
  // The object is of type spt_projection, yet it does not count while it cannot be used for
  // construction.
  EXPECT_FALSE(section->SectionObjects()->HasProjectedObjects());
}

// Each object has a list of scene ids and, separately, offsets for some scenes. Ids added or
// deleted through the collection reach every object, and deleting an id also removes the offset
// stored for it.
TEST(SectionObjects, SceneIdsAndOffsetsOfTheObjects) {
  InitElementTests();
  auto section = TVClass_Section::CreateRoot();
  TVClass_SectionObject* a = AddAt(*section, 1, 1, 1);
  TVClass_SectionObject* b = AddAt(*section, 2, 2, 2);
  TVClass_SectionObjects* objects = section->SectionObjects();
  objects->AddSceneID(3);
  objects->AddSceneID(7);
  // An id that is already present is not entered a second time.
  objects->AddSceneID(3);
  EXPECT_EQ(Ids(*a->SceneIDs()), QList<qint32>({3, 7}));
  // PositionNeed creates the entry when there is none and returns the existing one afterwards, so
  // the pointer is the same on the second call.
  TVClass_SectionObjectScenePosition* p = b->ScenePositions()->PositionNeed(7);
  p->SetX(40);
  p->SetY(-20);
  EXPECT_EQ(b->ScenePositions()->PositionNeed(7), p);
  EXPECT_EQ(b->ScenePositions()->GetPosition(7), QPoint(40, -20));
  // Reading the offset of a scene without an entry gives 0, 0 and creates nothing: the count below
  // is still 1.
  EXPECT_EQ(b->ScenePositions()->GetPosition(3), QPoint(0, 0));
  objects->DeleteSceneID(9);
  EXPECT_EQ(Ids(*b->SceneIDs()), QList<qint32>({3, 7}));
  EXPECT_EQ(b->ScenePositions()->Count(), 1);
  objects->DeleteSceneID(7);
  EXPECT_EQ(Ids(*b->SceneIDs()), QList<qint32>({3}));
  EXPECT_EQ(b->ScenePositions()->FindPosition(7), nullptr);
  // Gives the object an offset again, so that the reset has both an id and an offset to remove.
  b->ScenePositions()->PositionNeed(3);
  objects->ResetSceneIDs();
  EXPECT_EQ(a->SceneIDs()->Count() + b->SceneIDs()->Count() + b->ScenePositions()->Count(), 0);
}

// Writes a section to a stream and reads it into a new one. The object is given values that differ
// from a fresh object's, so that a property lost on the way shows up.
TEST(SectionObjects, ObjectsKeepTheirDataThroughTheStoredForm) {
  InitElementTests();
  auto section = TVClass_Section::CreateRoot();
  section->SetSectionName(QStringLiteral("A-A'"));
  TVClass_SectionObject* o = section->AddSectionObject(*PoolProject(), 12, Row(3.5, 4.5, 25832), QStringLiteral("B 12"));
  o->SetPositionType(spt_projection);
  o->SetLineSection(1);
  // Deliberately not in ascending order: the stored form must keep the order of the ids.
  o->SceneIDs()->AddIDs({4, 2});
  o->ScenePositions()->PositionNeed(2)->SetY(30);
  TVardokStream s;
  section->SaveVardokClassToStream(s);
  // Writing leaves the position at the end, so it goes back to the start before loading.
  s.SetPosition(0);
  auto back = TVClass_Section::CreateRoot();
  back->LoadVardokClassFromStream(s);
  EXPECT_EQ(back->SectionName(), QStringLiteral("A-A'"));
  ASSERT_EQ(back->SectionObjects()->Count(), 1);
  const TVClass_SectionObject* b = back->SectionObjects()->Object(0);
  EXPECT_EQ(b->LongName(), QStringLiteral("B 12"));
  EXPECT_EQ(b->ShortName(), QStringLiteral("S"));
  EXPECT_EQ(b->LocationID(), 12);
  EXPECT_EQ(QList<double>({b->XCoord(), b->YCoord(), b->ZCoordB(), b->ZCoordE()}), QList<double>({3.5, 4.5, 52.4, 7}));
  EXPECT_EQ(b->EPSG(), 25832u);
  EXPECT_EQ(b->PositionType(), spt_projection);
  EXPECT_EQ(b->LineSection(), 1);
  EXPECT_EQ(Ids(*b->SceneIDs()), QList<qint32>({4, 2}));
  EXPECT_EQ(b->ScenePositions()->GetPosition(2), QPoint(0, 30));
  // The count is taken on loading; the one object is placed, so it is 1.
  EXPECT_EQ(back->SectionObjects()->LoadedUsedObjectCount, 1);
  EXPECT_EQ(back->ProjectList()->Count(), 1);
}

// The line runs 100 to the right and then 50 up. Objects are ordered by their distance from its
// start, measured along the line and multiplied by the coordinate factor; unplaced ones get -1 and
// come first.
TEST(SectionObjects, SortingOrdersThePlacedObjectsAlongTheLine) {
  InitElementTests();
  for (const double factor : {1.0, 2.0}) {
    auto section = TVClass_Section::CreateRoot();
    section->SectionParams()->SetCoordFactor(factor);
    TVClass_SectionPoints* points = section->SectionPoints();
    points->AddPoint(0, 0, 0, 0, QString(), -1);
    points->AddPoint(100, 0, 0, 0, kProject, 1);
    points->AddPoint(100, 50, 0, 0, QString(), -1);
    // Added in an order that differs from the expected one, so the sort has to move objects.
    TVClass_SectionObject* onVertex = AddAt(*section, 1, 100, 0, spt_direct);
    TVClass_SectionObject* late = AddAt(*section, 4, 103, 20);
    TVClass_SectionObject* early = AddAt(*section, 2, 30, 5);
    TVClass_SectionObject* off = AddAt(*section, 3, 500, 500);
    // Drops a perpendicular onto the line and places the object if it meets a segment. For 103, 20
    // that is the second segment at 100, 20; for 30, 5 it is the first at 30, 0. The object at
    // 500, 500 is left unplaced.
    ASSERT_TRUE(section->CheckVerticalIntersection(*late));
    ASSERT_TRUE(section->CheckVerticalIntersection(*early));
    section->SortObjectsByDistance();
    const TVClass_SectionObjects* objects = section->SectionObjects();
    ASSERT_EQ(objects->Count(), 4);
    const QList<TVClass_SectionObject*> order = {objects->Object(0), objects->Object(1), objects->Object(2),
                                                 objects->Object(3)};
    EXPECT_EQ(order, QList<TVClass_SectionObject*>({off, early, onVertex, late})) << factor;
    // The late object is 100 along the first segment and 20 along the second, so 120. With factor
    // 2 the distances are 60, 200 and 240, and the -1 is not scaled.
    EXPECT_EQ(QList<double>({off->StartDistance, early->StartDistance, onVertex->StartDistance, late->StartDistance}),
              QList<double>({-1, 30 * factor, 100 * factor, 120 * factor}));
    EXPECT_EQ(QList<qint32>({off->ObjectHorPosition, early->ObjectHorPosition, onVertex->ObjectHorPosition,
                             late->ObjectHorPosition}),
              QList<qint32>({sohp_none, sohp_left, sohp_middle, sohp_right}));
    // A single placed object is the left end.
    early->SetPositionType(spt_none);
    late->SetPositionType(spt_none);
    // The sort has to run again after a change of position types, since the horizontal positions
    // are assigned during it.
    section->SortObjectsByDistance();
    EXPECT_EQ(onVertex->ObjectHorPosition, sohp_left);
    // The two objects that lost their place now sort before the remaining one, which moves to the
    // end of the list.
    EXPECT_EQ(objects->Object(3), onVertex);
  }
}

// ---- The section's scenes and lifecycle -------------------------------------------------------

TEST(SectionLifecycle, StartingMakesTheDefaultScenesAndEveryObjectShowsThem) {
  InitElementTests();
  auto section = TVClass_Section::CreateRoot();
  EXPECT_EQ(section->GetUserClassName(), QStringLiteral("Cross-section"));
  section->SetSectionName(QStringLiteral("North"));
  EXPECT_EQ(section->GetUserClassName(), QStringLiteral("North"));
  TVClass_SectionObject* o = AddAt(*section, 1, 1, 1);
  // Id 40 belongs to no scene, and starting the section must remove it.
  o->SceneIDs()->AddID(40);
  EXPECT_EQ(section->SectionScenes()->Count(), 0);
  section->SectionStart();
  EXPECT_TRUE(section->WorkStarted);
  EXPECT_EQ(SceneIdsOf(*section->SectionScenes()), QList<qint32>({1, 2, 3, 4}));
  // Ids of scenes that no longer exist are dropped; the new scenes were added to it.
  EXPECT_EQ(Ids(*o->SceneIDs()), QList<qint32>({1, 2, 3, 4}));
  // A second start finds the scenes in place and adds none.
  section->SectionStart();
  EXPECT_EQ(section->SectionScenes()->Count(), 4);

  // Scene takes an index, so this is the second scene, with id 2. Its deletion must remove that id
  // and its offset from the object.
  TVClass_SectionScene* scene = section->SectionScenes()->Scene(1);
  o->ScenePositions()->PositionNeed(2);
  section->DeleteScene(scene);
  EXPECT_EQ(Ids(*o->SceneIDs()), QList<qint32>({1, 3, 4}));
  EXPECT_EQ(o->ScenePositions()->Count(), 0);
  section->SectionScenes()->AddScene(QStringLiteral("again"), VLOT_DrawSectionHorScale, ssot_user);
  // The new scene takes the freed id 2, and the object gets it at the end of its list and not at
  // the old place.
  EXPECT_EQ(Ids(*o->SceneIDs()), QList<qint32>({1, 3, 4, 2}));
  // Empties the list by hand; SetFullSceneUsing then restores every scene in the order of the
  // scenes.
  o->SceneIDs()->FreeAll();
  section->SetFullSceneUsing();
  EXPECT_EQ(Ids(*o->SceneIDs()), SceneIdsOf(*section->SectionScenes()));

  // Starts with a text so that the empty result after the failed search shows the name is cleared
  // and not left over.
  QString name = QStringLiteral("old");
  o->SetGraphicLayerID(5);
  // The layer belongs to the object, but an object that is not placed is not found. Once it is
  // placed, the scene id must exist too, which 9 does not.
  EXPECT_FALSE(section->FindSectionSceneName(5, 1, name));
  EXPECT_TRUE(name.isEmpty());
  o->SetPositionType(spt_direct);
  EXPECT_FALSE(section->FindSectionSceneName(5, 9, name));
  ASSERT_TRUE(section->FindSectionSceneName(5, 1, name));
  EXPECT_EQ(name, section->SectionScenes()->FindSceneByID(1)->SceneName());

  // A section cannot be broken off between its start and its stop.
  EXPECT_FALSE(section->CanBreakoff());
  section->SectionStop(nullptr);
  EXPECT_FALSE(section->WorkStarted);
  EXPECT_TRUE(section->CanBreakoff());
  // Releases the objects from the line before the section goes away.
  section->BeforeDelete();
  EXPECT_EQ(o->PositionType(), spt_none);
}

// After a copy in a document the section moves by 100 in both directions so that it does not cover
// the original. The layer number copied along would be the original's, so it is replaced.
TEST(SectionLifecycle, ADuplicateInADocumentMovesBy100AndLosesItsLayers) {
  InitElementTests();
  auto graphic = TVClass_Graphic::CreateRoot();
  // The section is the graphic's own property in slot 8, not a separate object, so it belongs to
  // the document and must not be freed here.
  auto* section = graphic->GetObjectAs<TVClass_Section>(8);
  ASSERT_NE(section, nullptr);
  section->SectionParams()->SetXPosition(500);
  section->SectionParams()->SetYPosition(300);
  TVClass_SectionObject* o = AddAt(*section, 1, 1, 1, spt_direct);
  o->SetGraphicLayerID(7);
  section->AfterUserDuplicateCollectionItem(nullptr);
  EXPECT_EQ(section->SectionParams()->XPosition(), 600);
  EXPECT_EQ(section->SectionParams()->YPosition(), 400);
  // The placed object of the copy gets a section layer of its own.
  EXPECT_NE(o->GraphicLayerID(), 7);
  EXPECT_NE(o->GraphicLayerID(), 0);
  EXPECT_TRUE(graphic->LAYER_IsSectionObjectLayer(o->GraphicLayerID()));
  EXPECT_TRUE(section->WorkStarted);
  // Outside a document the copy stays where it is.
  auto loose = TVClass_Section::CreateRoot();
  loose->SectionParams()->SetXPosition(500);
  loose->AfterUserDuplicateCollectionItem(nullptr);
  EXPECT_EQ(loose->SectionParams()->XPosition(), 500);
  // Work starts for the copy in either case; just the move depends on having a document.
  EXPECT_TRUE(loose->WorkStarted);
}

// CalculatePaperX projects the point onto the line and converts the distance to paper units,
// counted from the page's start position. Any missing ingredient gives 0 with ok set to false, so
// 0 alone does not tell a failure.
TEST(SectionLifecycle, APaperXNeedsADocumentPageAndAProjectedPoint) {
  InitElementTests();
  auto graphic = TVClass_Graphic::CreateRoot();
  auto* section = graphic->GetObjectAs<TVClass_Section>(8);
  section->SectionParams()->SetHorizontalScale(1000);
  section->SectionPoints()->AddPoint(0, 0, 0, 0, QString(), -1);
  section->SectionPoints()->AddPoint(100, 0, 0, 0, QString(), -1);
  graphic->GetGraphicPageClass()->GetProjectionParams()->SetPaperPosX(500);
  bool ok = false;
  // The point 25, 3 projects to 25 along the line. At a scale of 1 to 1000 that is 25 mm, or 250
  // tenths, and with the start at 500 the result is 750.
  EXPECT_EQ(section->CalculatePaperX(25, 3, ok), 750);
  EXPECT_TRUE(ok);
  // A point at -5 lies before the start of the line, where no perpendicular meets a segment.
  EXPECT_EQ(section->CalculatePaperX(-5, 3, ok), 0);
  EXPECT_FALSE(ok);
  // A scale of 0 has to be caught before it is used as a divisor.
  section->SectionParams()->SetHorizontalScale(0);
  EXPECT_EQ(section->CalculatePaperX(25, 3, ok), 0);
  EXPECT_FALSE(ok);
  // The same line and scale as above but no document, so there is no page to take the start
  // position from.
  auto loose = TVClass_Section::CreateRoot();
  loose->SectionParams()->SetHorizontalScale(1000);
  loose->SectionPoints()->AddPoint(0, 0, 0, 0, QString(), -1);
  loose->SectionPoints()->AddPoint(100, 0, 0, 0, QString(), -1);
  EXPECT_EQ(loose->CalculatePaperX(25, 3, ok), 0);
  EXPECT_FALSE(ok);
}

}  // namespace
