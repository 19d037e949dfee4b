// A graphic document keeps its master cross section and site plan and its lists of
// further ones through its stored form.

#include <gtest/gtest.h>

#include "../elements/element_fixtures.h"
#include <QFile>
#include <cmath>
#include <QTemporaryDir>

#include "core/messages.h"
#include "graphics/document/run_protocol.h"
#include "graphics/document/world_3d_objects.h"
#include "drawing/world_points_3d.h"
#include "graphics/elements/data/graphic_attributes.h"
#include "graphics/elements/draw_line.h"
#include "graphics/elements/draw_polyline.h"
#include "drawing/extended_draw_options.h"
#include "drawing/poly_points.h"
#include "drawing/sign_outline.h"
#include "graphics/sections/cross_sections.h"
#include "graphics/sections/siteplans/site_plan.h"
#include "graphics/sections/crosssections/section_scene.h"
#include "framework/persistent/vardok_stream.h"

namespace {

// Slots 8 and 9 exist as soon as the graphic is created, so finding them after the load does not
// by itself show that they were stored. The proof lies in the lists at 13 and 14, which must come
// back with the two sections and one site plan added here.
TEST(CrossSections, AGraphicKeepsItsSectionsAndSitePlansThroughItsStoredForm) {
  InitElementTests();
  auto graphic = TVClass_Graphic::CreateRoot();
  ASSERT_NE(graphic->GetObjectAs<TVClass_Section>(8), nullptr);
  ASSERT_NE(graphic->GetObjectAs<TVClass_SitePlan>(9), nullptr);
  auto* sections = graphic->GetObjectAs<TVClass_Sections>(13);
  auto* plans = graphic->GetObjectAs<TVClass_Siteplans>(14);
  ASSERT_NE(sections, nullptr);
  ASSERT_NE(plans, nullptr);
  sections->AddClassToCollection<TVClass_Section>();
  sections->AddClassToCollection<TVClass_Section>();
  plans->AddClassToCollection<TVClass_SitePlan>();
  TVardokStream s;
  graphic->SaveVardokClassToStream(s);
  // Writing leaves the position at the end of the stream. Without this rewind the load would begin
  // behind the data.
  s.SetPosition(0);
  auto back = TVClass_Graphic::CreateRoot();
  back->LoadVardokClassFromStream(s);
  EXPECT_NE(back->GetObjectAs<TVClass_Section>(8), nullptr);
  EXPECT_NE(back->GetObjectAs<TVClass_SitePlan>(9), nullptr);
  EXPECT_EQ(back->GetObjectAs<TVClass_Sections>(13)->Count(), 2);
  EXPECT_EQ(back->GetObjectAs<TVClass_Siteplans>(14)->Count(), 1);
  // The count alone would pass if the items came back as some plainer class, so the last of the
  // two is also checked for its concrete type.
  EXPECT_NE(dynamic_cast<TVClass_Section*>(back->GetObjectAs<TVClass_Sections>(13)->CollectionItemClass(1)), nullptr);
}

// A straight line of 10 m east, then 5 m north.
void AddBentLine(TVClass_Section& ASection) {
  // The bend lies 10 m along the line and the end 15 m. Only the vertices are set here. A test
  // that converts positions calls CalcSectionPointsDistance afterwards.
  TVClass_SectionPoints* points = ASection.SectionPoints();
  points->AddPoint(0, 0, 0, 0, QString(), -1);
  points->AddPoint(10, 0, 0, 0, QString(), -1);
  points->AddPoint(10, 5, 0, 0, QString(), -1);
}

// Gives the whole file as Latin-1 text. It is opened without text mode, so CR LF stays visible to
// the comparisons. A file that cannot be opened gives "<missing>", which cannot be confused with
// an empty file and shows up plainly in a failed comparison.
QString FileText(const QString& AFile) {
  QFile f(AFile);
  return f.open(QIODevice::ReadOnly) ? QString::fromLatin1(f.readAll()) : QStringLiteral("<missing>");
}

TEST(CrossSections, TheLineGivesItsExtentAndItsUngenerateFile) {
  auto points = TVClass_SectionPoints::CreateRoot();
  double minR = 0, minH = 0, maxR = 0, maxH = 0;
  // Without points the search keeps its starting values: the minima stay at 1E27 and the maxima at
  // -1E27. A minimum above its maximum is thus the mark of an empty line, and a caller has to test
  // for it before using the extent.
  points->GetMaxLineKoord(minR, minH, maxR, maxH);
  EXPECT_EQ(minR, 1E27);
  EXPECT_EQ(minH, 1E27);
  EXPECT_EQ(maxR, -1E27);
  EXPECT_EQ(maxH, -1E27);
  // The extremes are spread over the vertices: the smallest y comes from the first, the smallest x
  // and largest y from the second, the largest x from the third. Taking just the first and last
  // vertex would therefore fail. The second pair of numbers, such as 10, 10, enters neither the
  // extent nor the file.
  points->AddPoint(3500100.5, 5600200, 0, 0, QString(), -1);
  points->AddPoint(3500000, 5600400.25, 10, 10, QString(), -1);
  points->AddPoint(3500300, 5600300, 20, 20, QString(), -1);
  points->GetMaxLineKoord(minR, minH, maxR, maxH);
  EXPECT_EQ(minR, 3500000);
  EXPECT_EQ(minH, 5600200);
  EXPECT_EQ(maxR, 3500300);
  EXPECT_EQ(maxH, 5600400.25);

  QTemporaryDir dir;
  const QString file = dir.filePath(QStringLiteral("line.lin"));
  points->SaveAsUngenerateLin(file);
  QFile in(file);
  // Read as binary, so that splitting at CR LF really checks the line ends. The empty last entry
  // of the expected list is what follows the final CR LF.
  ASSERT_TRUE(in.open(QIODevice::ReadOnly));
  // One open line: its vertices in world coordinates, not back to the first; every line ends in CR LF.
  EXPECT_EQ(QString::fromLatin1(in.readAll()).split(QStringLiteral("\r\n")),
            QStringList({"1", "3500100.50000 5600200.00000", "3500000.00000 5600400.25000", "3500300.00000 5600300.00000",
                         "END", "END", ""}));
}

// CalcWorldVertex turns a position along the line into x and y, and the paper's y into a depth z,
// both divided by 100. It works with the distances stored by CalcSectionPointsDistance, so that
// call comes again after each change of the vertices.
TEST(CrossSections, PaperPositionsBackToTheWorldAlongTheLine) {
  InitElementTests();
  auto section = TVClass_Section::CreateRoot();
  double x = 0, y = 0, z = 0;
  EXPECT_FALSE(section->CalcWorldVertex(0, 0, x, y, z)) << "no line";
  section->SectionPoints()->AddPoint(3, 4, 0, 0, QString(), -1);
  section->CalcSectionPointsDistance();
  EXPECT_FALSE(section->CalcWorldVertex(0, 0, x, y, z)) << "a line of one point";
  // The single vertex has to go first. Otherwise the bent line would start at (3, 4) and all
  // expected positions would shift.
  section->SectionPoints()->FreeAll();
  AddBentLine(*section);
  section->CalcSectionPointsDistance();
  // Positions in hundredths of a metre along (and below) the line.
  const struct {
    // For 1200, 100 the way is 12 m: 10 m use up the first segment and 2 m remain on the second,
    // giving (10, 2) at depth 1. For 2000 the remainder is 10 m, so y becomes 10 although the
    // segment ends at 5.
    double PX, PY;
    bool OK;
    double X, Y, Z;
  } cases[] = {
      {500, 250, true, 5, 0, 2.5},
      {1000, 0, true, 10, 0, 0},     // the bend lies on the second segment
      {1200, 100, true, 10, 2, 1},
      {2000, 0, true, 10, 10, 0},    // beyond the end the last segment goes on
      {-100, 0, false, 0, 0, 0},     // before the start
  };
  for (const auto& c : cases) {
    // Set to a value that no case expects, so that results left from the case before cannot pass
    // for new ones.
    x = y = z = -1;
    EXPECT_EQ(section->CalcWorldVertex(c.PX, c.PY, x, y, z), c.OK) << c.PX;
    // On failure only the return value is checked. The contents of x, y and z are then not to be
    // relied on.
    if (!c.OK) continue;
    EXPECT_DOUBLE_EQ(x, c.X) << c.PX;
    EXPECT_DOUBLE_EQ(y, c.Y) << c.PX;
    EXPECT_DOUBLE_EQ(z, c.Z) << c.PX;
  }
  // The line as TIN: the distance along it in hundredths of a metre as Z.
  QTemporaryDir dir;
  // The vertices are numbered from 1, each with x, y and its distance: 0, then 10 m as 1000, then
  // 15 m as 1500. Unlike the .lin file, this one ends with a single END.
  const QString tin = dir.filePath(QStringLiteral("line.pnt"));
  section->SaveSectionLineAsUngenerateTin(tin);
  EXPECT_EQ(FileText(tin), QStringLiteral("1 0.00000 0.00000 0.00000\r\n2 10.00000 0.00000 1000.00000\r\n"
                                          "3 10.00000 5.00000 1500.00000\r\nEND\r\n"))
      << FileText(tin).toStdString();
}

// A polyline and a line are drawn on the paper, turned into world objects along the section line
// and then compared after a save and load. The vertex 1200, 300 for example lies 12 m along and 3
// m down, which is (10, 2, 3).
TEST(CrossSections, DrawnLinesBecomeWorldObjectsThatKeepThroughTheirStoredForm) {
  InitElementTests();
  auto graphic = TVClass_Graphic::CreateRoot();
  auto* section = graphic->GetObjectAs<TVClass_Section>(8);
  AddBentLine(*section);
  TVClass_GraphicObjects* list = graphic->GetGraphicObjects();
  auto* poly = list->AddClassToCollection<TVClass_DrawPolyLine>();
  for (const auto& [rx, ry] : {std::pair(0.0, 0.0), {1000.0, 0.0}, {1200.0, 300.0}})
    poly->PolyPoints()->AddPoint(qint32(rx), qint32(ry), rx, ry);
  // The integer arguments put the line at x 0, the real values set below at 500. The expected
  // start of 5 m shows that the world position comes from the real values. The end is 500 + 500 =
  // 1000, so 10 m, at depth 1.
  TVClass_DrawLine* line = graphic->OBJECTS_AddLine(list, 0, 0, 500, 100, 1, nullptr);
  line->Basic()->SetRXPos(500);
  line->Basic()->SetRXWide(500);
  line->Basic()->SetRYWide(100);
  auto objects = TVClass_World3DObjects::CreateRoot();
  section->Create3DObjects(list, *objects);
  ASSERT_EQ(objects->Count(), 2);
  // An unfilled polyline is counted among the lines, which is why both elements are found there
  // and the polyline count stays 0.
  EXPECT_EQ(objects->LineObjectCount, 2);
  EXPECT_EQ(objects->PolyLineObjectCount, 0);
  // The objects follow the order of the drawn list, and each can lead back to the element it was
  // made from. This is checked before storing only.
  EXPECT_EQ(objects->Object(0)->GraphicDrawElement, poly);
  TVardokStream s;
  objects->SaveVardokClassToStream(s);
  s.SetPosition(0);
  auto back = TVClass_World3DObjects::CreateRoot();
  back->LoadVardokClassFromStream(s);
  ASSERT_EQ(back->Count(), 2);
  // x, y and the depth below the line of each vertex, in metres.
  const QList<QList<std::array<double, 3>>> expected = {{{0, 0, 0}, {10, 0, 0}, {10, 2, 3}},
                                                       {{5, 0, 0}, {10, 0, 1}}};
  for (qint32 i = 0; i < 2; ++i) {
    const TVClass_World3DObject* o = back->Object(i);
    EXPECT_EQ(o->ObjectType(), VLOT_DrawLine) << i;
    EXPECT_FALSE(o->HasAttributes()) << i;
    const TVClass_WorldPoints3D* points = o->WorldPoints3D();
    // An assertion rather than an expectation, since the loop below indexes the expected vertices
    // by this count.
    ASSERT_EQ(points->Count(), expected[i].size()) << i;
    for (qint32 k = 0; k < points->Count(); ++k) {
      EXPECT_DOUBLE_EQ(points->Point(k)->X(), expected[i][k][0]) << i << " " << k;
      EXPECT_DOUBLE_EQ(points->Point(k)->Y(), expected[i][k][1]) << i << " " << k;
      EXPECT_DOUBLE_EQ(points->Point(k)->Z(), expected[i][k][2]) << i << " " << k;
    }
  }
}

// Ids run from 1 to 50. The test fills the range, frees two ids, lets them be taken again and then
// goes one scene beyond the limit.
TEST(CrossSections, ScenesAddedToASectionTakeTheSmallestFreeId) {
  InitElementTests();
  auto section = TVClass_Section::CreateRoot();
  TVClass_SectionScenes* scenes = section->SectionScenes();
  // The four default scenes are numbered in order.
  scenes->CheckDefaultScenes();
  ASSERT_EQ(scenes->Count(), 4);
  for (qint32 i = 0; i < 4; ++i) EXPECT_EQ(scenes->Scene(i)->ID(), i + 1);
  EXPECT_EQ(scenes->Scene(1)->SceneElementNameIdent(), QStringLiteral("2"));
  while (scenes->Count() < 50) scenes->AddScene(QStringLiteral("Symbol"), VLOT_DrawSymbol, ssot_user);
  // The 46 scenes added to the four default ones take the ids 5 to 50 in turn, so the id stays one
  // above the index until a scene is freed.
  EXPECT_EQ(scenes->Scene(49)->ID(), 50);
  // The search reports -1 when the range is full, but a scene added then carries the id 0. Callers
  // must not expect the same mark from both.
  EXPECT_EQ(scenes->GetFreeSceneID(), -1);
  // Freed ids come back smallest first.
  scenes->FindSceneByID(30)->FreeMySelf();
  // The larger id was freed first, so handing ids back in the order of their release would give 30
  // before 7 and fail below.
  scenes->FindSceneByID(7)->FreeMySelf();
  EXPECT_EQ(scenes->AddScene(QStringLiteral("a"), VLOT_DrawLog, ssot_user)->ID(), 7);
  EXPECT_EQ(scenes->AddScene(QStringLiteral("b"), VLOT_DrawLog, ssot_user)->ID(), 30);
  // With all ids in use a further scene gets none.
  EXPECT_EQ(scenes->AddScene(QStringLiteral("c"), VLOT_DrawLog, ssot_user)->ID(), 0);

  // The stored section keeps its scenes and their ids.
  TVardokStream stream;
  section->SaveVardokClassToStream(stream);
  stream.SetPosition(0);
  auto back = TVClass_Section::CreateRoot();
  back->LoadVardokClassFromStream(stream);
  // The count is 50 less the two freed and plus the three added. Scenes without an id are stored
  // like the others.
  ASSERT_EQ(back->SectionScenes()->Count(), 51);
  // Comparing index by index also checks the order, which no longer follows the ids: 7, 30 and 0
  // stand at the end.
  for (qint32 i = 0; i < 51; ++i) EXPECT_EQ(back->SectionScenes()->Scene(i)->ID(), scenes->Scene(i)->ID()) << i;
}

// A projection needs a direction, and a position along the line needs a segment length to divide
// by. Both lines here have neither, so the methods must report failure instead of giving a result.
TEST(CrossSections, ALineWithoutLengthProjectsNothingAndConvertsNothingBack) {
  InitElementTests();
  // A line of one point projects nothing and converts nothing back.
  auto single = TVClass_Section::CreateRoot();
  single->SectionPoints()->AddPoint(3, 4, 0, 0, QString(), -1);
  single->CalcSectionPointsDistance();
  double distance = 0, x = 0, y = 0, z = 0;
  // The points tried are the vertex itself, one far off and one straight above. Even the exact hit
  // counts as no projection.
  for (const auto& [px, py] : {std::pair(3.0, 4.0), std::pair(0.0, 0.0), std::pair(3.0, 10.0)})
    EXPECT_FALSE(single->ProjectedDistance(px, py, distance)) << px << ',' << py;
  for (const double px : {-100.0, 0.0, 100.0}) EXPECT_FALSE(single->CalcWorldVertex(px, 0, x, y, z)) << px;

  // Two vertices on the same place make a segment without direction.
  auto doubled = TVClass_Section::CreateRoot();
  doubled->SectionPoints()->AddPoint(3, 4, 0, 0, QString(), -1);
  doubled->SectionPoints()->AddPoint(3, 4, 0, 0, QString(), -1);
  doubled->CalcSectionPointsDistance();
  // Both vertices have the distance 0, so position 0 might seem to match the first.
  EXPECT_FALSE(doubled->CalcWorldVertex(0, 0, x, y, z));
  // Position 100 lies beyond the end, where a normal line would go on in the direction of its last
  // segment. Here there is no such direction.
  EXPECT_FALSE(doubled->CalcWorldVertex(100, 0, x, y, z));
}

// Adds an object to the section's own collection, which keeps it; the returned pointer serves the
// test for as long as the section lives. Project and location id together are what ReturnBrg looks
// for. The position type is left as it is on creation.
TVClass_SectionObject* AddObject(TVClass_Section& ASection, const char* AProject, qint16 AID, double AX, double AY) {
  auto* o = ASection.SectionObjects()->AddClassToCollection<TVClass_SectionObject>();
  o->SetProjectID(QString::fromLatin1(AProject));
  o->SetLocationID(AID);
  o->SetXCalcCoord(AX);
  o->SetYCalcCoord(AY);
  return o;
}

TEST(CrossSections, ObjectsMetByAVertexSitOnTheLineAndOthersAreProjectedOntoIt) {
  InitElementTests();
  auto graphic = TVClass_Graphic::CreateRoot();
  auto* section = graphic->GetObjectAs<TVClass_Section>(8);
  ASSERT_NE(section, nullptr);
  // This object lies 8.9 mm from the bend and still counts as being on it, while the next one, 9
  // mm from the end of the line, does not. The two values enclose the tolerance, so changing it
  // even slightly breaks the test.
  TVClass_SectionObject* onBend = AddObject(*section, "P", 1, 10.0089, 0);
  TVClass_SectionObject* off = AddObject(*section, "P", 2, 10.009, 5);  // just too far from the end
  TVClass_SectionObject* beside = AddObject(*section, "P", 3, 4, -3);
  EXPECT_EQ(section->SectionObjects()->FirstOnPnt(10, 0), onBend);
  EXPECT_EQ(section->SectionObjects()->FirstOnPnt(10, 5), nullptr);
  EXPECT_EQ(section->SectionObjects()->ReturnBrg(QStringLiteral("p"), 1), nullptr) << "the project as written";

  // The line from a file the document reads; a vertex on an object takes its ids.
  QTemporaryDir dir;
  const QString file = dir.filePath(QStringLiteral("line.gen"));
  QFile f(file);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  // Each polyline is a number, its vertices and END, with another END closing the file. The second
  // polyline is there to show that reading stops after the first.
  f.write("1\n0 0\n10 0\n10 5\nEND\n2\n7 7\n8 8\nEND\nEND\n");
  // Closed before loading, so that the text has left the buffer when the section reads the file.
  f.close();
  section->LoadSectionLine(file);
  const TVClass_SectionPoints* points = section->SectionPoints();
  ASSERT_EQ(points->Count(), 3) << "the first polyline only";
  // The vertex at (10, 0) finds the object 8.9 mm away and takes over its ids. The load also sets
  // that object to spt_direct. The last vertex finds none and keeps -1.
  EXPECT_EQ(std::pair(points->Point(1)->ProjectID(), points->Point(1)->LocationID()), std::pair(QStringLiteral("P"), qint16(1)));
  EXPECT_EQ(points->Point(2)->LocationID(), -1);
  EXPECT_EQ(onBend->PositionType(), spt_direct);
  EXPECT_EQ(off->PositionType(), spt_none);
  section->CalcSectionPointsDistance();
  // The length is measured from (0, 0) to the object at 10.0089, not to the vertex at 10. A direct
  // object then has the distance of its vertex.
  EXPECT_DOUBLE_EQ(points->Point(1)->StartDistance, 10.0089) << "the vertex counts where its object is";
  EXPECT_DOUBLE_EQ(section->GetSectionDistance(*onBend), 10.0089);

  const struct {
    const char* Case;
    double X, Y;
    bool OK;
    qint16 Segment;
    // For (12, 3) the foot is (10, 3). The way from the object at (10.0089, 0) to it is about
    // 3.0000132, which gives about 13.0089132 in all and not 13. The foot itself is still found on
    // the segment between the vertices.
    double Distance;
  } cases[] = {
      {"beside the first segment", 4, -3, true, 0, 4},
      // From the vertex's object, which lies a little beside the line, to the foot.
      {"beside the second segment", 12, 3, true, 1, 10.0089 + std::hypot(0.0089, 3.0)},
      {"on the shared vertex", 10, 0, true, 0, 10},
      {"outside every segment", -5, -5, false, -1, 0},
  };
  // The shared vertex fits both segments and the first one wins, with the distance 10. For (-5,
  // -5) the feet would be (-5, 0) and (10, -5), both outside their segments, so the object stays
  // unplaced.
  for (const auto& c : cases) {
    beside->SetXCalcCoord(c.X);
    beside->SetYCalcCoord(c.Y);
    // One object serves all cases, so its type and segment are reset. Otherwise a failing case
    // could show the placement of the one before.
    beside->SetPositionType(spt_none);
    beside->SetLineSection(-1);
    EXPECT_EQ(section->CheckVerticalIntersection(*beside), c.OK) << c.Case;
    EXPECT_EQ(beside->LineSection(), c.Segment) << c.Case;
    EXPECT_EQ(beside->PositionType(), c.OK ? spt_projection : spt_none) << c.Case;
    // Without a placement the distance has no meaning and is not asked for.
    if (c.OK) {
      EXPECT_NEAR(section->GetSectionDistance(*beside), c.Distance, 1e-9) << c.Case;
    }
  }
  // A projected object that moved off every segment becomes unplaced.
  beside->SetXCalcCoord(4);
  beside->SetYCalcCoord(-3);
  // The object has to be projected first, as the check that follows deals with objects already
  // placed in this way.
  ASSERT_TRUE(section->CheckVerticalIntersection(*beside));
  // False means that nothing lost its place. After the move to (-5, -5) the same call returns true
  // and resets the type.
  EXPECT_FALSE(section->CheckProjectedObjects());
  beside->SetXCalcCoord(-5);
  beside->SetYCalcCoord(-5);
  EXPECT_TRUE(section->CheckProjectedObjects());
  EXPECT_EQ(beside->PositionType(), spt_none);

  // Clearing the line unplaces every object.
  section->ClearSchnittLine();
  // The pointer taken before the load is still good: clearing empties the point collection and
  // does not replace it.
  EXPECT_EQ(points->Count(), 0);
  EXPECT_EQ(onBend->PositionType(), spt_none);

  // Without a document the file is not read.
  auto alone = TVClass_Section::CreateRoot();
  alone->LoadSectionLine(file);
  EXPECT_EQ(alone->SectionPoints()->Count(), 0);
}

// The drawn lines go through the same conversion as above and are then written to files that share
// one base name: unfilled ones to .LIC, filled ones to .PLC. A first call just counts, a second
// writes, and a third adds the attributes.
TEST(CrossSections, TheDocumentExportsItsLinesInThreeDimensions) {
  InitElementTests();
  auto graphic = TVClass_Graphic::CreateRoot();
  auto* section = graphic->GetObjectAs<TVClass_Section>(8);
  ASSERT_NE(section, nullptr);
  AddBentLine(*section);
  TVClass_GraphicObjects* list = graphic->GetGraphicObjects();
  // A line along the first segment, 3 m down; one that starts before the line is left out.
  TVClass_DrawLine* line = graphic->OBJECTS_AddLine(list, 100, 300, 400, 0, 1, nullptr);
  // From 100 to 500 along and 300 down: (1, 0, 3) to (5, 0, 3) in the .LIC file.
  line->Basic()->SetRXPos(100);
  line->Basic()->SetRYPos(300);
  line->Basic()->SetRXWide(400);
  TVClass_DrawLine* before = graphic->OBJECTS_AddLine(list, 100, 300, 400, 0, 1, nullptr);
  // The start at -1 m has no world position. That is enough to drop the whole line, and it takes
  // no number in the export either.
  before->Basic()->SetRXPos(-100);
  // A filled (closed) polyline, an open one and one of a single point.
  const auto addPolyline = [&](std::initializer_list<std::pair<double, double>> APoints, bool AFilled) {
    auto* poly = list->AddClassToCollection<TVClass_DrawPolyLine>();
    poly->Basic()->SetLayer(1);
    for (const auto& [rx, ry] : APoints) poly->PolyPoints()->AddPoint(qint32(rx), qint32(ry), rx, ry);
    // The fill is what makes a polyline closed for the export. The outline is not closed by a
    // repeated vertex: the .PLC file holds the three points as given.
    if (AFilled) poly->SignOutLine()->SetSolidSingleColor(0x00FF00);
    poly->SetExtention();
  };
  addPolyline({{0, 0}, {1000, 0}, {1000, 200}}, true);
  // 12 m along is (10, 2) on the second segment, and 15 m is the end of the line, 1 m down there.
  addPolyline({{1200, 0}, {1500, 100}}, false);
  // One point makes no line, so this polyline leaves no entry in .LIC or .PLC.
  addPolyline({{300, 300}}, false);
  graphic->CalcAllDraw();
  TVL_DrawOptions options;
  InitDrawOptions(1, options);
  options.OutDest = VLDT_Printer;

  QTemporaryDir dir;
  const QString file = dir.filePath(QStringLiteral("cut.gen"));
  // The 2 stands for the line and the open polyline, the 1 for the filled one. The line before the
  // start and the single point are not counted there.
  const QString counts = GetMsgTextFmt(2775, {0, 2, 0, 1});
  EXPECT_EQ(graphic->Ungenerate(options, nullptr, false, true, file), counts) << "counts only";
  EXPECT_FALSE(QFile::exists(dir.filePath(QStringLiteral("cut.LIC"))));

  TPTO_Protokoll protocol;
  // When writing, the counts go to the protocol and the returned text is empty. The counting call
  // above does the reverse and needs no protocol.
  EXPECT_EQ(graphic->Ungenerate(options, &protocol, true, false, file), QString());
  // The extension of the given name is dropped, and each output file adds its own.
  const QString base = dir.path() + QStringLiteral("/cut");
  // The protocol shows the counts, underlined to their length but with at most 50 signs, and then
  // each file under the heading of its step.
  EXPECT_EQ(protocol.Lines(),
            QStringList({counts, QString(counts.size() > 50 ? 50 : counts.size(), u'='), QString(),
                         GetMsgText(2753) + QStringLiteral("..."), base + QStringLiteral(".LIC"),
                         base + QStringLiteral(".PLC"), GetMsgText(2776) + QStringLiteral("..."),
                         base + QStringLiteral(".PNT")}));
  // Each object under its number in the whole list: the line first, the open polyline third.
  EXPECT_EQ(FileText(base + QStringLiteral(".LIC")),
            QStringLiteral("1\r\n1.00000 0.00000 3.00000\r\n5.00000 0.00000 3.00000\r\nEND\r\n"
                           "3\r\n10.00000 2.00000 0.00000\r\n10.00000 5.00000 1.00000\r\nEND\r\nEND\r\n"));
  // The filled polyline has number 2 because all three exported objects share one numbering, which
  // leaves the gap between 1 and 3 in the .LIC file.
  EXPECT_EQ(FileText(base + QStringLiteral(".PLC")),
            QStringLiteral("2\r\n0.00000 0.00000 0.00000\r\n10.00000 0.00000 0.00000\r\n"
                           "10.00000 0.00000 2.00000\r\nEND\r\nEND\r\n"));
  EXPECT_TRUE(QFile::exists(base + QStringLiteral(".PNT")));
  EXPECT_TRUE(QFile::exists(base + QStringLiteral(".LOG")));
  EXPECT_FALSE(QFile::exists(base + QStringLiteral(".LIA"))) << "no attribute binding";

  // Bound to an object type, the export also lists the objects' attributes: here every
  // object by its number, none with values.
  auto* binding = dynamic_cast<TVClass_GraphicAttributes*>(graphic->GetGraphicAttributes());
  ASSERT_NE(binding, nullptr);
  // The descriptor is what switches the attribute files on. The export before it ran with none set
  // and wrote no .LIA.
  binding->ObjectTypeDescription()->SetDescriptor(QStringLiteral("PIPELINE"));
  TPTO_Protokoll attributed;
  graphic->Ungenerate(options, &attributed, true, false, file);
  EXPECT_TRUE(attributed.Lines().contains(GetMsgText(2751) + QStringLiteral("..."))) << attributed.Lines().join(u'|').toStdString();
  // The numbers repeat those of .LIC and .PLC, which lets a reader join attributes to geometry.
  EXPECT_EQ(FileText(base + QStringLiteral(".LIA")), QStringLiteral("1\r\n3\r\nEND\r\n"));
  EXPECT_EQ(FileText(base + QStringLiteral(".PLA")), QStringLiteral("2\r\nEND\r\n"));
}

}  // namespace
