// The borehole log element: its answers without an object, the style it resolves from
// its settings and the object, its page geometry, the pictures it builds from a stored
// borehole and their merging and depth corrections, and its calculation.

#include <gtest/gtest.h>

#include <memory>

#include "framework/classes/translation_types.h"
#include "core/messages.h"
#include "data/databases/database.h"
#include "data/databases/project_params.h"
#include "data/objects/persistence/objects_cache.h"
#include "data/objects/vardok_object.h"
#include "graphics/document/graphic.h"
#include "graphics/document/section_tool.h"
#include "graphics/logs/elements/sub_layer_standards.h"
#include "graphics/elements/flex_pages.h"
#include "drawing/graphic_interfaces.h"
#include "graphics/elements/scale_params.h"
#include "graphics/logs/elements/draw_log.h"
#include "graphics/logs/elements/log_settings.h"
#include "graphics/elements/legend_items.h"
#include "drawing/graphic_sign.h"
#include "drawing/sign_outline.h"
#include "graphics/logs/log_frame.h"
#include "borehole_log_frame.h"
#include "drawing/device_context.h"
#include "drawing/draw_options.h"
#include "drawing/font.h"
#include "drawing/grf_export.h"
#include "drawing/world_system.h"
#include "graphics/sections/frame_query.h"
#include "model/dictionaries/dictionary.h"
#include "model/dictionaries/dictionary_fixture.h"
#include "model/dictionaries/id_list.h"
#include "framework/persistent/node_tree.h"
#include "framework/persistent/legacy/legacy_graphics.h"
#include "model/tables/record.h"
#include "model/tables/table.h"
#include "model/tables/table_description.h"
#include "model/tables/table_structure.h"
#include "graphics/elements/picture_log_pages.h"
#include "graphics/logs/elements/borehole_document_settings.h"
#include "support/borehole_pool.h"
#include "support/picture_log_items.h"
#include "support/gui_test_main.h"

// A neighbour of the log in its frame that answers each kind it is asked for with one
// entry of that kind, named after the kind and itself.
class TLegendNeighbour : public TTestElement {
  VARDOK_CLASS(TLegendNeighbour, TTestElement)

 public:
  // AItemTypes is a bit mask with one bit per kind, so several kinds can be asked for in one call.
  // The entry's text ends in the kind's number: a neighbour named "g" that is asked for kind 5
  // adds "g5", which tells a test both who answered and for which request.
  void LEGEND_AddItems(quint8 AItemTypes, TVClass_LegendItems* ADestinationItems) override {
    for (quint8 kind : {legit_Consistency, legit_Samples, legit_Groundwater})
      if (AItemTypes & (1u << kind))
        ADestinationItems->AddItem(Basic()->ElementName() + QString::number(kind), TLegendItemType(kind));
  }
};
VARDOK_IMPLEMENT_CLASS(TLegendNeighbour, TTestElement, 0)

namespace {

QString S(const char* AText) { return QString::fromUtf8(AText); }

// The pen colour of the dotted box among recorded calls; -1 without one.
qint64 ErrorBoxColour(const QStringList& ACalls) {
  // The first matching pen call wins. Its text is cut at the commas and the third field is the
  // colour: a call starting "SelectPen 2,1,255" gives 255. The result is wider than a colour so
  // that -1 cannot be mistaken for one.
  for (const QString& c : ACalls)
    if (c.startsWith(S("SelectPen 2,1,"))) return c.section(u',', 2, 2).toLongLong();
  return -1;
}

// The export groups below AParent of that name, at any depth.
void FindGroups(const TV_Vardok* AParent, const QString& AName, std::vector<const TVClass_GrfExpGroup*>& AFound) {
  // A null parent, or one that is not a group, ends the walk, because the cast gives null for
  // both. AParent itself is never added, only what lies below it. AFound is appended to and not
  // cleared, so callers pass an empty vector.
  const auto* group = dynamic_cast<const TVClass_GrfExpGroup*>(AParent);
  const TVClass_GrfExpElements* elements = group ? group->Elements() : nullptr;
  if (!elements) return;
  for (qint32 i = 0; i < elements->Count(); ++i) {
    const TV_Vardok* child = elements->CollectionItemClass(i);
    const auto* g = dynamic_cast<const TVClass_GrfExpGroup*>(child);
    // An empty AName matches each group that has base info. The descent goes on below a match too,
    // so groups of the same name nested in each other are both found, the outer one first.
    if (g && g->GrfExpBaseInfo() && (AName.isEmpty() || g->GrfExpBaseInfo()->Name() == AName)) AFound.push_back(g);
    FindGroups(child, AName, AFound);
  }
}

// The names of the groups directly below AGroup.
QStringList ChildGroupNames(const TVClass_GrfExpGroup* AGroup) {
  // Children that are not groups are skipped, and the names keep the order of the collection,
  // which the layer names in the vector output test rely on. A group without an element list gives
  // an empty list.
  QStringList names;
  const TVClass_GrfExpElements* elements = AGroup->Elements();
  for (qint32 i = 0; elements && i < elements->Count(); ++i)
    if (const auto* g = dynamic_cast<const TVClass_GrfExpGroup*>(elements->CollectionItemClass(i)))
      names << g->GrfExpBaseInfo()->Name();
  return names;
}

// A log element in a single-object frame of a graphic, its scale 1:100.
class LogElement : public BoreholeLogFrame {
 protected:
  void SetUp() override {
    MakeLog(QRect(100, 100, 1200, 2500));
    Log->Basic()->SetLayer(1);
  }
  TVClass_Log* Params() const { return Log->LogParams(); }
  TVClass_LogLayers* Layers() const { return Params()->LogGraphic()->LogBorhole()->LogLayers(); }
  TVClass_LogTextOptions* TextOptions() const { return Params()->LogText()->LogTextOptions(); }
  TVClass_LogTextMacro* TextMacro() const { return Params()->LogText()->LogTextMacro(); }
  TVClass_MainLayers* MainLayersSign() const { return Layers()->MainLayers(); }

  // The recorded drawing of the current page with the no-data marks asked for.
  QStringList Draw() {
    // The context is new for each call, so the calls of an earlier drawing cannot be taken for
    // those of this one. NoDataScreen has to be set here, since the tests read the reason for a
    // failed log from the colour of the box it asks for.
    TVRecordingDeviceContext dc;
    TVL_DrawOptions options;
    options.NoDataScreen = true;
    // At 1:100 a layer of 1.5 m is 15 mm on paper and 150 page units, so a unit is a tenth of a
    // millimetre and this page is an A4 sheet.
    const TWO_System world = TWO_System::CreatePage(2100, 2970);
    Log->DrawToDevice(&dc, nullptr, world, options);
    return dc.Calls;
  }

};

// Only LogElement's set-up has run, so no borehole is bound to the frame. The queries have to cope
// with that before and after the pictures are asked for.
TEST_F(LogElement, WithoutAnObjectItAnswersEmptyAndDrawsABlueBox) {
  EXPECT_EQ(Log->Basic()->Ident(), VLOT_DrawLog);
  EXPECT_EQ(Log->INFO_GetDepthUnitSymbol(), S("m"));
  EXPECT_FALSE(Log->HasPict());
  EXPECT_EQ(Log->PictCount(), 0);
  // With no pictures each number is out of range, 0 included, and has to give 0 instead of
  // reaching into the empty list.
  for (qint32 nr : {-1, 0, 1}) {
    EXPECT_EQ(Log->PictHG(nr), 0);
    EXPECT_EQ(Log->PictLG(nr), 0);
  }
  EXPECT_EQ(Log->GetMinTiefe(), 0);
  EXPECT_EQ(Log->GetMaxTiefe(), 0);
  EXPECT_EQ(Log->GetMaxTiefeParams(), 0);
  // Both start at 1, so the zeros checked below prove that the method writes its results even when
  // there is nothing to add up.
  double sum = 1, thickest = 1;
  Log->GetSumAndMae(sum, thickest);
  EXPECT_EQ(sum, 0);
  EXPECT_EQ(thickest, 0);
  EXPECT_TRUE(Log->GetDefaultTextMacro().isEmpty());
  EXPECT_TRUE(Log->GetBoreholeVersionName().isEmpty());
  EXPECT_FALSE(Log->LogEndsAboveTableDepth());

  Log->CreateElementPictures();
  Log->CalcDraw(nullptr);
  EXPECT_FALSE(Log->CalcOK);
  // The box colours hold blue in the high byte and red in the low one: 0xFF0000 is the blue box
  // for a missing object, 0x0000FF the red one for a failed calculation and 0xFF00FF the one for
  // missing layers.
  EXPECT_EQ(ErrorBoxColour(Draw()), 0xFF0000);
  EXPECT_EQ(Log->GetUserClassName(), GetMsgText(1064) + S(" ") + GetMsgText(1082));
}

// A stored borehole of the pool bound to the frame, loaded as a frame loads it.
class LogOfBorehole : public LogElement {
 protected:
  // The pool is opened before the frame is made, and Bind comes last because it needs both. Bind
  // also replaces Loaded, on which Object() and LayerTable() depend.
  void SetUp() override {
    OpenPool();
    LogElement::SetUp();
    Bind(1);
  }
  // Follows whatever Bind loaded last: after Bind(2) this is the second borehole, so a test that
  // still needs the first one must keep its own pointer.
  TVClass_VardokObject* Object() const { return Loaded->LoadedObject; }
  // The table is looked up by the name the log itself resolves, so a changed record is one that
  // the next CreateElementPictures will read.
  TVClass_Table* LayerTable() const { return Object()->TABLES_FindTable(Log->GetLayerTableDesc()); }

  // One pair of top and bottom in metres per picture, in picture order. A whole log can then be
  // compared in one step, and a missing or additional picture shows up as well as a wrong depth.
  std::vector<std::pair<double, double>> Depths() const {
    std::vector<std::pair<double, double>> d;
    for (qint32 i = 0; i < Log->PictCount(); ++i) d.emplace_back(Log->PictHG(i), Log->PictLG(i));
    return d;
  }

};

using TDepths = std::vector<std::pair<double, double>>;

TEST_F(LogOfBorehole, TheLayersBecomeOnePicturePerLayerWithOneTextEach) {
  Log->CreateElementPictures();
  ASSERT_TRUE(Log->HasPict());
  EXPECT_EQ(Depths(), TDepths({{0, 1.5}, {1.5, 4.0}, {4.0, 7.0}}));
  EXPECT_EQ(Log->GetMinTiefe(), 0);
  EXPECT_EQ(Log->GetMaxTiefe(), 7.0);
  EXPECT_EQ(Log->GetMaxTiefeParams(), 7.0);
  EXPECT_FALSE(Log->LogEndsAboveTableDepth());
  double sum = 0, thickest = 0;
  // The layers are 1.5, 2.5 and 3.0 m thick, which gives the sum of 7.0 and the thickest of 3.0.
  Log->GetSumAndMae(sum, thickest);
  EXPECT_DOUBLE_EQ(sum, 7.0);
  EXPECT_DOUBLE_EQ(thickest, 3.0);
  EXPECT_EQ(Log->INFO_GetDepthUnitSymbol(), S("m"));
  ASSERT_NE(Log->FLayerTexts, nullptr);
  EXPECT_EQ(Log->FLayerTexts->Count(), 3);
  // The texts keep no pointer into the object's records, which the objects cache frees.
  for (qint32 i = 0; i < Log->FLayerTexts->Count(); ++i) EXPECT_EQ(Log->FLayerTexts->Item(i)->LayerRecord, nullptr);
  // Three texts have the numbers 0 to 2, so 3 is the first number past the end. Both sides of the
  // range give an empty text.
  EXPECT_TRUE(Log->GetLayerText(3).isEmpty());
  EXPECT_TRUE(Log->GetLayerText(-1).isEmpty());
  EXPECT_EQ(Log->GetObjName(), GetMsgText(1064) + S(" ") + GetMsgText(1082) + S(" [") + Log->GetLayerDataSourceDesc() +
                                   S("]"));
}

// CalcDraw works on the pictures that CreateElementPictures has built, so the order of these two
// calls matters in each test that uses both.
TEST_F(LogOfBorehole, TheCalculationPagesTheLayersAndSetsTheColumnGeometry) {
  Log->CreateElementPictures();
  Log->CalcDraw(nullptr);
  ASSERT_TRUE(Log->CalcOK) << int(Log->CalcError);
  const TVClass_GraphicBasic* b = Log->Basic();
  EXPECT_EQ(b->MinXWide(), 400);
  EXPECT_EQ(Log->TRCBSWide, 100);
  EXPECT_EQ(Log->InnerRight, b->BasePX() + 100);
  // The texts get what is left of the element to the right of the column, less 120 units. The text
  // placing test turns this formula round to set a text width of its choice.
  EXPECT_EQ(Log->WideForText(), b->XWide() - Log->InnerRight - 120);
  EXPECT_EQ(Frame->Pages.PageCount, 1);
  EXPECT_EQ(Log->GetPageBeg(1), 0);
  // 1.5 m at 1:100 are 150 page units.
  const double outScale = Frame->Scale->GetGraphicOutScaleUCS(S("m"));
  // outScale is the length in metres that one page unit stands for, 0.01 at 1:100, so 1.5 / 0.01
  // gives 150. The division is rounded because 0.01 has no exact binary value.
  EXPECT_EQ(qint32(std::lround((Log->PictLG(0) - Log->PictHG(0)) / outScale)), 150);
  EXPECT_NE(Log->GetObjName().indexOf(GetMsgText(1064)), -1);

  // The table form: no column, texts across the element.
  Params()->LogGraphic()->SetDrawType(dlogdt_table);
  // The pictures are not built again: the change of form touches the geometry alone, which
  // CalcDraw works out anew. In an element 1200 wide the inner right edge would be at 1180 and the
  // texts 1160 wide.
  Log->CalcDraw(nullptr);
  ASSERT_TRUE(Log->CalcOK);
  EXPECT_EQ(b->MinXWide(), 30);
  EXPECT_EQ(Log->InnerRight, b->XWide() - 20);
  EXPECT_EQ(Log->WideForText(), b->XWide() - 40);
  EXPECT_EQ(b->BasePX(), 50);
  EXPECT_TRUE(Log->GetObjName().startsWith(GetMsgText(1081) + S(" ") + GetMsgText(1082) + S(" [")));
}

TEST_F(LogOfBorehole, TheColumnWidthAndTextAlignmentFollowTheTranslationType) {
  struct TCase {
    const char* Name;
    bool WidthAuto;
    quint16 TableLanguage;
    qint32 Wide;
    quint8 Align;
  };
  // The last case shows that a stored width and the alignment are settled separately: the width is
  // the stored 333, while the alignment still comes from table language 2.
  const TCase cases[] = {
      {"automatic width, NEN-like standard", true, 2, 200, 1},
      {"automatic width, DIN-like standard", true, 1, 100, 3},
      {"stored width", false, 2, 333, 1},
  };
  TVClass_TableStructure* structure = Object()->TABLES_FindDataStructure(Log->GetLayerTableDesc());
  ASSERT_NE(structure, nullptr) << Log->GetLayerTableDesc().toStdString();
  TVClass_TableDescription* description = structure->Description();
  for (const TCase& c : cases) {
    // The standard is changed in the object's own table description, which the log falls back on
    // as long as its settings leave the translation type at 0.
    description->SetTab_Language(c.TableLanguage);
    Layers()->SetLogWidthAuto(c.WidthAuto);
    // The width is stored in the automatic cases too, so their 200 and 100 prove that it is
    // ignored while the automatic width is on.
    Layers()->SetLogWidth(333);
    Layers()->SetLogTRC(0);
    TextOptions()->SetTextAlignTRC(0);
    // The style is resolved directly, without pictures or a calculation, so the results depend on
    // the settings and the table description only.
    Log->ResolveLogStyle();
    EXPECT_EQ(Log->TRCBSWide, c.Wide) << c.Name;
    EXPECT_EQ(Log->FTextAlignTC, c.Align) << c.Name;
    EXPECT_EQ(Log->FSignTRC, c.TableLanguage) << c.Name;
    EXPECT_EQ(Log->FTextTRC, c.TableLanguage) << c.Name;
    EXPECT_EQ(Log->FSignMergeTRC, c.TableLanguage == 2 ? TLayerSignType(2) : TLayerSignType(1)) << c.Name;
  }
  // Stored settings win over the object's standard.
  Layers()->SetLogTRC(1);
  // The last case left the automatic width off and the table at language 2. With the automatic
  // width on again, that language would give 200, so the 100 below can come only from the stored
  // translation type 1.
  Layers()->SetLogWidthAuto(true);
  TextOptions()->SetTextAlignTRC(2);
  TextOptions()->SetSetDecimals(true);
  TextOptions()->SetDecimalsValue(3);
  Log->ResolveLogStyle();
  EXPECT_EQ(Log->TRCBSWide, 100);
  EXPECT_EQ(Log->FTextAlignTC, 2);
  EXPECT_EQ(Log->FDepthDecimals, 3);
}

// CreateElementPictures writes the object's default macro into the settings themselves. A macro
// the user typed is therefore kept only under UserDef, and going back to UserDef afterwards does
// not restore "mine".
TEST_F(LogOfBorehole, ATextTypeOtherThanUserDefinedTakesTheObjectsDefaultMacro) {
  TextMacro()->SetTextType(UserDef);
  TextMacro()->SetTextMacro(S("mine"));
  Log->CreateElementPictures();
  EXPECT_EQ(TextMacro()->TextMacro(), S("mine"));
  TextMacro()->SetTextType(DIN);
  Log->CreateElementPictures();
  EXPECT_EQ(TextMacro()->TextMacro(), Log->GetDefaultTextMacro());
  EXPECT_FALSE(TextMacro()->TextMacro().isEmpty());
}

TEST_F(LogOfBorehole, ReducingMergesEqualNeighboursWithTheirTexts) {
  // All three layers of the same soil and description look alike.
  TVClass_Table* layers = LayerTable();
  for (qint32 i = 0; i < layers->GetRecordCount(); ++i) {
    // Layers merge when they look alike, so the soil and the colour have to agree as well as the
    // description used for the text.
    layers->GetRecord(i)->SetValue(S("SOIL"), S("S"));
    layers->GetRecord(i)->SetValue(S("COLOR"), S("BR"));
    layers->GetRecord(i)->SetValue(S("LAYDESC"), S("fine sand"));
  }
  TextMacro()->SetTextType(UserDef);
  // A macro of this one field makes the layer text depend on LAYDESC alone, so a single changed
  // record is enough further down to make the texts differ.
  TextMacro()->SetTextMacro(S("$LAYDESC$"));
  Log->CreateElementPictures();
  // Stops the test early if the macro did not produce the description, since the merging below
  // would then compare other texts than intended.
  ASSERT_EQ(Log->GetLayerText(0), S("fine sand")) << Log->GetDefaultTextMacro().toStdString();
  TextOptions()->SetDrawData(true);
  struct TCase {
    const char* Name;
    bool Reduce;
    TLogDrawType DrawType;
    TDepths Expected;
  };
  // One layer from 0 to 7.0 has to come with one text, so the expected number of pictures also
  // serves as the expected number of texts.
  const TCase cases[] = {
      {"column", true, dlogdt_Borhole, {{0, 7.0}}},
      {"table", true, dlogdt_table, {{0, 7.0}}},
      {"not reduced", false, dlogdt_Borhole, {{0, 1.5}, {1.5, 4.0}, {4.0, 7.0}}},
  };
  for (const TCase& c : cases) {
    TextMacro()->SetReduce(c.Reduce);
    Params()->LogGraphic()->SetDrawType(c.DrawType);
    Log->CreateElementPictures();
    EXPECT_EQ(Depths(), c.Expected) << c.Name;
    ASSERT_NE(Log->FLayerTexts, nullptr) << c.Name;
    EXPECT_EQ(Log->FLayerTexts->Count(), qint32(c.Expected.size())) << c.Name;
  }
  // Different texts keep the column layers apart when data texts are drawn.
  layers->GetRecord(1)->SetValue(S("LAYDESC"), S("other"));
  // The last case turned reducing off, so it has to be switched on again, and the table form of an
  // earlier case must not linger either.
  TextMacro()->SetReduce(true);
  Params()->LogGraphic()->SetDrawType(dlogdt_Borhole);
  Log->CreateElementPictures();
  EXPECT_EQ(Depths(), TDepths({{0, 1.5}, {1.5, 4.0}, {4.0, 7.0}}));
  // Without data texts the differing description is not shown and no longer keeps the layers
  // apart. Soil and colour are still equal, so all three merge again.
  TextOptions()->SetDrawData(false);
  Log->CreateElementPictures();
  EXPECT_EQ(Depths(), TDepths({{0, 7.0}}));
}

TEST_F(LogOfBorehole, AFrameElevationShiftsTheDepths) {
  // The borehole stands at 52.4.
  struct TCase {
    const char* Name;
    double FrameElevation;
    TDepths Expected;
    qint32 Texts;
  };
  // The gap is the difference of the elevations: 54.4 - 52.4 = 2.0. Each depth moves down by it,
  // so the bottoms 1.5, 4.0 and 7.0 become 3.5, 6.0 and 9.0 below a new first picture from 0 to
  // 2.0.
  const TCase cases[] = {
      {"frame above the object: a leading gap", 54.4, {{0, 2.0}, {2.0, 3.5}, {3.5, 6.0}, {6.0, 9.0}}, 4},
      {"same elevation", 52.4, {{0, 1.5}, {1.5, 4.0}, {4.0, 7.0}}, 3},
  };
  Log->CreateElementPictures();
  const QString FirstText = Log->GetLayerText(0);
  ASSERT_FALSE(FirstText.isEmpty());
  for (const TCase& c : cases) {
    // CalcElevations changes the pictures in place. Building them anew gives each case the
    // unshifted depths to start from instead of those the previous case left behind.
    Log->CreateElementPictures();
    Log->CalcElevations(c.FrameElevation);
    ASSERT_EQ(Log->PictCount(), qint32(c.Expected.size())) << c.Name;
    for (qint32 i = 0; i < Log->PictCount(); ++i) {
      // The difference of two elevations such as 54.4 and 52.4 is not exact in binary, so the
      // depths are compared with a tolerance.
      EXPECT_NEAR(Log->PictHG(i), c.Expected[size_t(i)].first, 1e-9) << c.Name << " " << i;
      EXPECT_NEAR(Log->PictLG(i), c.Expected[size_t(i)].second, 1e-9) << c.Name << " " << i;
    }
    ASSERT_NE(Log->FLayerTexts, nullptr);
    EXPECT_EQ(Log->FLayerTexts->Count(), c.Texts) << c.Name;
    // The gap takes number 0 in the texts as well as in the pictures. Its text is empty and the
    // first layer's text moves to number 1, which keeps text i beside picture i.
    if (c.Texts == 4) {
      EXPECT_EQ(Log->FLayerPics->Item(0)->DrawType, svoldt_nodraw);
      EXPECT_TRUE(Log->GetLayerText(0).isEmpty());
      EXPECT_EQ(Log->GetLayerText(1), FirstText);
    }
  }
}

TEST_F(LogOfBorehole, TheBoreholeAngleAndAScaleFactorStretchTheDepths) {
  struct TCase {
    const char* Name;
    bool UseAngle;
    double AngleFactor;
    double ScaleFactor;
    TDepths Expected;
  };
  // The two factors are multiplied: 0.5 * 2 = 1 leaves the depths as stored. The angle factor is
  // 0.5 in every case, so the first and the last show that it is ignored while the angle is not
  // used.
  const TCase cases[] = {
      {"scale factor", false, 0.5, 2, {{0, 3.0}, {3.0, 8.0}, {8.0, 14.0}}},
      {"angle", true, 0.5, 1, {{0, 0.75}, {0.75, 2.0}, {2.0, 3.5}}},
      {"angle and scale factor", true, 0.5, 2, {{0, 1.5}, {1.5, 4.0}, {4.0, 7.0}}},
      {"neither", false, 0.5, 1, {{0, 1.5}, {1.5, 4.0}, {4.0, 7.0}}},
  };
  for (const TCase& c : cases) {
    Frame->Scale->SetUseAngleInGraphic(c.UseAngle);
    Frame->Scale->AngleFactor = c.AngleFactor;
    Frame->Scale->SetScaleFactor(c.ScaleFactor);
    // The factors enter when the pictures are built, so a changed scale needs this call and not
    // just a new calculation. Scaling by 2 or 0.5 is exact for these depths, which allows the
    // plain comparison below.
    Log->CreateElementPictures();
    EXPECT_EQ(Depths(), c.Expected) << c.Name;
  }
}

TEST_F(LogOfBorehole, ALayerQueryOnAnObjectTypeWithoutQueriesGivesNoPicturesAndARedBox) {
  Params()->LogDataSource()->SetSignSourceType(dlogsst_query);
  // No object types with layer queries have been registered here, so the query source is refused
  // while the pictures are built. The reason stays in FClassError, from which GetProblemInfo later
  // finds its message.
  Log->CreateElementPictures();
  EXPECT_EQ(Log->FClassError, vlqce_loctype);
  EXPECT_FALSE(Log->HasPict());
  Log->CalcDraw(nullptr);
  EXPECT_FALSE(Log->CalcOK);
  TVL_ProblemInfo problem;
  Log->GetProblemInfo(problem);
  EXPECT_EQ(problem.TheProblem, 4450);
  EXPECT_EQ(ErrorBoxColour(Draw()), 0x0000FF);
}

// The pages come from the break length in metres: 7 / 0.01 gives 700, while 7 / 0.0069 is about
// 1014.5 and needs a page more for the rest, 1015.
TEST_F(LogOfBorehole, ALogNeedsAtMostAThousandPages) {
  Log->CreateElementPictures();
  struct TCase {
    const char* Name;
    double BreakLength;
    bool CalcOK;
    quint8 CalcError;
  };
  // 7 m broken every 10 mm give some 700 pages, every 6.9 mm more than 1000.
  const TCase cases[] = {{"700 pages", 0.01, true, 0}, {"1015 pages", 0.0069, false, 4}};
  for (const TCase& c : cases) {
    Frame->Scale->SetUserBreak(true);
    Frame->Scale->SetUserBreakBy(c.BreakLength);
    // The same pictures serve both cases, because the break length concerns the calculation only.
    // The first case also shows that a log calculated without trouble has the error 0.
    Log->CalcDraw(nullptr);
    EXPECT_EQ(Log->CalcOK, c.CalcOK) << c.Name;
    EXPECT_EQ(Log->CalcError, c.CalcError) << c.Name;
  }
}

TEST_F(LogOfBorehole, AnUncalculatedLogWithPicturesDrawsARedBox) {
  Log->CreateElementPictures();
  // A layer thicker than the page at a fixed scale cannot be placed.
  Frame->Scale->SetScale(10);
  Frame->Scale->SetAutoScale(false);
  // At 1:10 even the thinnest layer of 1.5 m needs 1500 units, and the element is now just 300
  // high. The scale is fixed so that the calculation cannot choose a smaller one that fits.
  Log->SetElementRectangle(QRect(100, 100, 1200, 300));
  Log->CalcDraw(nullptr);
  ASSERT_FALSE(Log->CalcOK);
  EXPECT_EQ(ErrorBoxColour(Draw()), 0x0000FF);
}

// The object number counts from 1 in the order of Frame->Objects. Number 2 is the borehole with
// layers to 2.0 and 5.0 m, number 1 the one with three layers.
TEST_F(LogOfBorehole, TheFramesObjectNumberChoosesTheObject) {
  // Bind(2) is about to replace Loaded, so the first borehole is kept here to go into the frame's
  // list beside the second.
  TVClass_LoadedVardokObject* first = Loaded;
  Bind(2);
  Frame->Objects = {first, Loaded};
  Params()->LogDataSource()->SetMFrameObjIndex(2);
  Log->CreateElementPictures();
  EXPECT_EQ(Depths(), TDepths({{0, 2.0}, {2.0, 5.0}}));
  Params()->LogDataSource()->SetMFrameObjIndex(1);
  Log->CreateElementPictures();
  EXPECT_EQ(Log->PictCount(), 3);
}

TEST_F(LogOfBorehole, PlacingATextFailsOnlyWhenAWrappedLineIsWiderThanItsColumn) {
  TextOptions()->SetDrawData(true);
  // With the depth texts off, the measured block consists of the layer's description alone.
  TextOptions()->SetDrawDepth(false);
  TextMacro()->SetTextType(UserDef);
  TextMacro()->SetTextMacro(S("$LAYDESC$"));
  Log->CreateElementPictures();
  TVRecordingDeviceContext dc;
  const TWO_System world = TWO_System::CreatePage(2100, 2970);
  struct TCase {
    const char* Name;
    qint32 TextWidth;
    quint16 FontAngle;
    bool Fits;
  };
  const TCase cases[] = {
      {"wide column", 900, 0, true},
      {"a word wider than the column", 20, 0, false},
      {"a turned font is not measured", 20, 900, true},
  };
  for (const TCase& c : cases) {
    Params()->LogText()->Schriftart()->SetFontAngle(c.FontAngle);
    // PrepareCalculation has to come first, because the element's width is built on the InnerRight
    // it leaves. For a text width of 900 the element becomes InnerRight + 120 + 900 wide, and
    // WideForText gives the 900 back.
    Log->PrepareCalculation(world);
    Log->Basic()->SetXWide(Log->InnerRight + 120 + c.TextWidth);
    ASSERT_EQ(Log->WideForText(), c.TextWidth);
    // CalculatePlace moves these cursors on as it places texts, so each call gets them afresh. The
    // range from 0 to 150 units is the first layer, 0 to 1.5 m at 1:100.
    Log->ScreenRealPictureBegin = 0;
    Log->ScreenActTextBegin = 0;
    Log->ScreenActTextEnd = 150;
    QString text;
    EXPECT_EQ(Log->CalculatePlace(&dc, world, 0, 1.5, text), c.Fits) << c.Name;
    // The text is handed back even when it does not fit, so a caller has to go by the return value
    // and not by whether the text is empty.
    EXPECT_EQ(text, S("fine sand")) << c.Name;
    // For a turned font the measured width stays 0, and so there is nothing that could be wider
    // than the column. This is why 20 units are enough for it although the same word fails
    // upright.
    if (c.FontAngle == 0) {
      EXPECT_GT(Log->ScreenTextBlockHigh, 0) << c.Name;
      EXPECT_GT(Log->RealMLineTextXWide, 0) << c.Name;
    } else {
      EXPECT_EQ(Log->RealMLineTextXWide, 0) << c.Name;
    }
  }
  // A bottom-aligned block ends at the layer's bottom, and the cursor with it.
  Params()->LogText()->Schriftart()->SetFontAngle(0);
  Log->PrepareCalculation(world);
  Log->Basic()->SetXWide(Log->InnerRight + 1020);
  Log->FTextAlignTC = 3;
  Log->ScreenRealPictureBegin = 0;
  Log->ScreenActTextBegin = 0;
  Log->ScreenActTextEnd = 150;
  QString text;
  ASSERT_TRUE(Log->CalculatePlace(&dc, world, 0, 1.5, text));
  // The block's top is worked out from its height: a block 40 high would start at 110. The text
  // cursor then stands at 150, so that the next layer's text cannot begin above it.
  EXPECT_EQ(Log->AlignedTextBlockTop + Log->ScreenTextBlockHigh, 150);
  EXPECT_EQ(Log->ScreenActTextBegin, 150);
  // Depth texts alone still need the height of one depth text.
  TextOptions()->SetDrawData(false);
  TextOptions()->SetDrawDepth(true);
  ASSERT_TRUE(Log->CalculatePlace(&dc, world, 0, 1.5, text));
  // The call before filled this string with the description, so an empty one shows that the call
  // sets it even when no data text is wanted.
  EXPECT_TRUE(text.isEmpty());
  EXPECT_GT(Log->ScreenTextBlockHigh, 0);
}

TEST_F(LogOfBorehole, AnUncalculatedLogReportsWhy) {
  struct TCase {
    const char* Name;
    const char* DataSource;
    quint32 Scale;
    // A log without layers is calculated all the same: it spans its borehole.
    bool Calculated;
    qint32 Problem;
    qint32 Hint;
    qint64 Box;
  };
  // CalcOK and a reported problem are separate answers: the log without a layer table is
  // calculated and still names problem 1186 and draws its box. In the second case the thickest
  // layer, 3 m at 1:10, would need 3000 units where the element has 300.
  const TCase cases[] = {
      {"no layer table", "NOTABLE", 100, true, 1186, 0, 0xFF00FF},
      {"thickest layer longer than the page", "", 10, false, 1187, 1188, 0x0000FF},
  };
  for (const TCase& c : cases) {
    Params()->LogDataSource()->SetDataSource(S(c.DataSource));
    // Scale, automatic scaling and rectangle are set again in each turn, so neither case depends
    // on what the other left.
    Frame->Scale->SetScale(c.Scale);
    Frame->Scale->SetAutoScale(false);
    Log->SetElementRectangle(QRect(100, 100, 1200, 300));
    Log->CreateElementPictures();
    Log->CalcDraw(nullptr);
    ASSERT_EQ(Log->CalcOK, c.Calculated) << c.Name;
    TVL_ProblemInfo problem;
    Log->GetProblemInfo(problem);
    EXPECT_EQ(problem.TheProblem, c.Problem) << c.Name;
    EXPECT_EQ(problem.TheLoesung, c.Hint) << c.Name;
    EXPECT_EQ(ErrorBoxColour(Draw()), c.Box) << c.Name;
  }
}

TEST_F(LogOfBorehole, VectorOutputPutsTheColumnAndTheTextsIntoTheElementsBlock) {
  TextOptions()->SetDrawData(true);
  TextOptions()->SetDrawDepth(true);
  Log->CreateElementPictures();
  Log->CalcDraw(nullptr);
  ASSERT_TRUE(Log->CalcOK);
  // The second argument of DrawToDevice is the group that collects the vector output; the other
  // tests pass null and get the device calls only. The root must outlive the pointers that
  // FindGroups returns from it.
  auto root = TV_Vardok::CreateLocal(TVClass_GrfExpGroup::StaticClass());
  TVL_DrawOptions options;
  options.OutDest = VLDT_Printer;
  TVRecordingDeviceContext dc;
  Log->DrawToDevice(&dc, root.get(), TWO_System::CreatePage(2100, 2970), options);
  // One block of the element, holding the named groups of the log.
  const QStringList blocks = ChildGroupNames(static_cast<const TVClass_GrfExpGroup*>(root.get()));
  ASSERT_EQ(blocks.size(), 1) << blocks.join(u',').toStdString();
  std::vector<const TVClass_GrfExpGroup*> block;
  // The block's name is taken from the output, so the test does not fix how it is formed. Finding
  // it exactly once at any depth also rules out a block nested in another of the same name.
  FindGroups(root.get(), blocks[0], block);
  ASSERT_EQ(block.size(), 1u);
  const QStringList groups = ChildGroupNames(block[0]);
  for (const char* name : {"BoreholeLog", "DepthText", "DataText"})
    EXPECT_TRUE(groups.contains(S(name))) << name << ": " << groups.join(u',').toStdString();
  std::vector<const TVClass_GrfExpGroup*> column;
  FindGroups(block[0], S("BoreholeLog"), column);
  ASSERT_EQ(column.size(), 1u);
  QStringList layers;
  // The column may hold other groups beside its layers, so only the names with this prefix are
  // compared. Their numbers count from 1 in depth order.
  for (const QString& n : ChildGroupNames(column[0]))
    if (n.startsWith(S("MAINLAYER"))) layers << n;
  EXPECT_EQ(layers, QStringList({S("MAINLAYER1"), S("MAINLAYER2"), S("MAINLAYER3")}));

  // The table form has no column.
  Params()->LogGraphic()->SetDrawType(dlogdt_table);
  Log->CalcDraw(nullptr);
  // A second root is needed: in the first one the column of the earlier drawing would still be
  // found.
  auto tableRoot = TV_Vardok::CreateLocal(TVClass_GrfExpGroup::StaticClass());
  Log->DrawToDevice(&dc, tableRoot.get(), TWO_System::CreatePage(2100, 2970), options);
  std::vector<const TVClass_GrfExpGroup*> none;
  FindGroups(tableRoot.get(), S("BoreholeLog"), none);
  EXPECT_TRUE(none.empty());
}

TEST_F(LogOfBorehole, ALayerQueryColoursTheLayersOfAnObjectTypeWithQueries) {
  TCustomerLayerCodes codes;
  // Registers the object type of the bound borehole as one that allows layer queries. Without this
  // entry the same settings end in vlqce_loctype and a red box.
  codes.VLQObjectTypes = {Log->INFO_GetLTPDesc()};
  SetCustomerLayerCodes(codes);
  TVClass_LogDataSource* source = Params()->LogDataSource();
  source->SetSignSourceType(dlogsst_query);
  TVClass_LogLayerQuery* query = source->LayerQuery();
  query->SetLayerQueryType(dloglqt_singlequery);
  // The query field is written as table and field with a dot between them, and the table is the
  // one the log resolves for its layers.
  query->LayerSingleQuery()->SetQueryField(Log->GetLayerTableDesc() + S(".SOIL"));
  query->LayerSingleQuery()->SetQueryDefinition(S("T"));
  Log->CreateElementPictures();
  EXPECT_EQ(Log->FClassError, vlqce_OK);
  ASSERT_TRUE(Log->HasPict());
  EXPECT_EQ(Depths(), TDepths({{0, 1.5}, {1.5, 4.0}, {4.0, 7.0}}));

  // An operation whose classification file cannot be read reports it.
  query->SetLayerQueryType(dloglqt_operation);
  query->LayerQueryOperation()->SetOperationFileName(S("missing.vlq"));
  Log->CreateElementPictures();
  // The pictures of the query that worked a moment ago must not survive the failed one, or the log
  // would show layers that do not match its settings.
  EXPECT_EQ(Log->FClassError, vlqce_classfile);
  EXPECT_FALSE(Log->HasPict());
  Log->CalcDraw(nullptr);
  TVL_ProblemInfo problem;
  Log->GetProblemInfo(problem);
  EXPECT_EQ(problem.TheProblem, 4402);
  EXPECT_EQ(problem.TheLoesung, 4403);
  // The codes belong neither to the log nor to the fixture, so the defaults are put back.
  // Otherwise a later test that expects an object type without queries would find one with them.
  SetCustomerLayerCodes(TCustomerLayerCodes());
}

TEST_F(LogOfBorehole, InAMultiObjectFrameAligningByElevationThePicturesFollowTheFrame) {
  Frame->Basic()->SetIdent(VLOT_MObjectFrame);
  Frame->AlignsByElevation = true;
  Frame->AlignElevation = 53.4;
  // In such a frame the building of the pictures applies the elevation itself, with no separate
  // call of CalcElevations. The borehole stands at 52.4, so 53.4 puts a gap of 1.0 m on top and
  // moves the last bottom from 7.0 to 8.0.
  Log->CreateElementPictures();
  ASSERT_EQ(Log->PictCount(), 4);
  EXPECT_EQ(Log->FLayerPics->Item(0)->DrawType, svoldt_nodraw);
  EXPECT_NEAR(Log->PictLG(0), 1.0, 1e-9);
  EXPECT_NEAR(Log->PictLG(3), 8.0, 1e-9);
  EXPECT_EQ(Log->FLayerTexts->Count(), 4);

  // The log names the object it shows, once.
  auto ids = TV_Vardok::CreateLocal(TVClass_IDList::StaticClass());
  auto* list = static_cast<TVClass_IDList*>(ids.get());
  Params()->LogDataSource()->SetMFrameObjIndex(1);
  // Several elements may add to the same list, so a number already in it must not be entered
  // again. The second call checks this.
  Log->MFrameGetUsedObjects(list);
  Log->MFrameGetUsedObjects(list);
  ASSERT_EQ(list->Count(), 1);
  EXPECT_EQ(list->GetID(0), 1);
}

TEST_F(LogOfBorehole, TheLegendListsEveryMainSignOnceSortedByText) {
  struct TCase {
    const char* Name;
    const char* FirstSoil;
    const char* ThirdSoil;
    qint32 Entries;
  };
  // The second layer stays clay throughout. Sand, clay and gravel give 3 entries, sand, clay and
  // sand give 2, and "S,U" adds silt as a second main sign beside sand, which makes 4.
  const TCase cases[] = {
      {"one sign per soil", "S", "G", 3},
      {"a soil used twice is listed once", "S", "S", 2},
      {"both main components of a mixed layer", "S,U", "G", 4},
  };
  for (const TCase& c : cases) {
    // Both records are written in every case, so no case inherits a soil from the one before it.
    LayerTable()->GetRecord(0)->SetValue(S("SOIL"), S(c.FirstSoil));
    LayerTable()->GetRecord(2)->SetValue(S("SOIL"), S(c.ThirdSoil));
    Log->CreateElementPictures();
    const TVClass_LegendItems* items = Log->LEGEND_GetItems();
    ASSERT_EQ(items->Count(), c.Entries) << c.Name;
    for (qint32 i = 0; i < items->Count(); ++i) {
      EXPECT_EQ(items->Item(i)->GetItemType(), legit_LayerMainSign) << c.Name;
      EXPECT_FALSE(items->Item(i)->Text().isEmpty()) << c.Name;
      // The strict comparison checks two things at once: the entries are sorted, and no text
      // occurs twice.
      if (i > 0) { EXPECT_LT(items->Item(i - 1)->Text().compare(items->Item(i)->Text()), 0) << c.Name; }
      const auto* outline =
          dynamic_cast<const TVClass_SignOutLine*>(items->Item(i)->LegendSymbols()->CollectionItemClass(0));
      ASSERT_NE(outline, nullptr) << c.Name;
      EXPECT_GT(outline->GetSign()->MainSignIndex(), 0) << c.Name;
    }
  }
}

// Without layer pictures the log still spans its borehole (for the columns beside it),
// and its legend has no layer entries.
TEST_F(LogOfBorehole, ALogWithoutLayerPicturesHasAnEmptyLegend) {
  Log->CreateElementPictures();
  // Makes sure that there are entries at first, so the empty legend at the end shows that it was
  // made anew and not that it never had any.
  ASSERT_GT(Log->LEGEND_GetItems()->Count(), 0);
  // Deleting from the end keeps the numbers of the records still to be deleted unchanged.
  for (qint32 i = LayerTable()->GetRecordCount() - 1; i >= 0; --i) LayerTable()->DeleteRecord(i);
  Log->CreateElementPictures();
  EXPECT_EQ(Log->PictCount(), 0);
  EXPECT_EQ(Log->LEGEND_GetItems()->Count(), 0);
}

TEST_F(LogOfBorehole, SubSignsAreListedByTheSignStyle) {
  // Silt becomes a secondary component: the first layer "S,U" is sand with a silt sub sign.
  TVClass_Dictionary* soils = VardokDictionaryRegistration->GetDictionaryByDescriptor(S("SOIL"));
  ASSERT_NE(soils, nullptr);
  TVClass_DictionaryCode* silt = soils->Codes()->SEARCH_SearchCode(S("U"), false);
  ASSERT_NE(silt, nullptr);
  // The sign is changed in each of the code's definitions, so it does not matter which of them the
  // log uses. These signs and the parameter belong to the registered dictionary, not to the
  // borehole.
  for (qint32 i = 0; i < silt->CodeDefs()->Count(); ++i) silt->CodeDefs()->Def(i)->Sign()->SetPVByte(1, 3);
  AddParam(*soils, S("$TRNUMB3"), S("30"));
  LayerTable()->GetRecord(0)->SetValue(S("SOIL"), S("S,U"));
  // The kinds are compared in order: in the merged style the sub sign has to come last, with its
  // own kind. In the standard style it counts as a main sign and can only be told by its text.
  const struct {
    const char* Name;
    TLayerSignType Style;
    std::vector<qint32> Kinds;
  } cases[] = {
      {"main columns: no sub signs", dlogst_maincols, {legit_LayerMainSign, legit_LayerMainSign, legit_LayerMainSign}},
      {"unset: the translation type's, merged", dlogst_auto,
       {legit_LayerMainSign, legit_LayerMainSign, legit_LayerMainSign, legit_LayerSubSign}},
      {"standard: among the main signs", dlogst_nen,
       {legit_LayerMainSign, legit_LayerMainSign, legit_LayerMainSign, legit_LayerMainSign}},
      {"merged: a block of their own after the main signs", dlogst_merge,
       {legit_LayerMainSign, legit_LayerMainSign, legit_LayerMainSign, legit_LayerSubSign}},
  };
  for (const auto& c : cases) {
    Layers()->MainLayers()->LayerSign()->SetSignType(c.Style);
    Log->CreateElementPictures();
    const TVClass_LegendItems* items = Log->LEGEND_GetItems();
    std::vector<qint32> kinds;
    QStringList texts;
    for (qint32 i = 0; i < items->Count(); ++i) {
      kinds.push_back(items->Item(i)->GetItemType());
      texts << items->Item(i)->Text();
    }
    EXPECT_EQ(kinds, c.Kinds) << c.Name << ": " << texts.join(u',').toStdString();
    EXPECT_EQ(texts.contains(S("Silt")), c.Style != dlogst_maincols) << c.Name;
  }
}

// A second log of the frame that shows the object's images, the layer log its master.
class ImageColumn : public LogOfBorehole {
 protected:
  // The layer log is made first and becomes the master. The image column starts at x 1300, where
  // the log ends, and is 100 wide. The data source ">DOC" is what makes this element build from
  // documents instead of layers.
  void SetUp() override {
    LogOfBorehole::SetUp();
    Images = dynamic_cast<TVClass_DrawLog*>(Frame->GetGroupObjects()->AddClassToCollection(178));
    ASSERT_NE(Images, nullptr);
    Images->SetElementRectangle(QRect(1300, 100, 100, 2500));
    Images->Basic()->SetLayer(1);
    Images->LogParams()->LogDataSource()->SetDataSource(S(">DOC"));
    ASSERT_TRUE(Images->BuildsFromDocuments());
  }
  TVClass_LogBoreholeDocuments* Conf() const { return Images->LogParams()->LogBoreholeDocuments(); }
  // An image of the object as the document list holds it, placed at ATop..ABottom.
  void AddImage(double ATop, double ABottom, qint32 AWidth, qint32 AHeight) {
    // The list is made with the first image and then shared by later ones. FGraphicADCs owns it,
    // and the raw pointer below serves only to reach its real type.
    if (!Images->FGraphicADCs->ADCList) Images->FGraphicADCs->ADCList = TVClass_DocumentItems::CreateRoot();
    auto* items = static_cast<TVClass_DocumentItems*>(Images->FGraphicADCs->ADCList.get());
    QImage bitmap(AWidth, AHeight, QImage::Format_RGB32);
    // A left half red and a right half blue show which columns were cut.
    for (qint32 x = 0; x < AWidth; ++x)
      for (qint32 y = 0; y < AHeight; ++y) bitmap.setPixel(x, y, x < AWidth / 2 ? qRgb(255, 0, 0) : qRgb(0, 0, 255));
    picture_log_items::AddPicture(*items, ATop, ABottom, std::move(bitmap));
  }
  void Calculate() {
    // The log has to be calculated before the image column, which takes its depths and pages from
    // its master. The column gets no call of CreateElementPictures here, since AddImage has
    // already put its images in place.
    Log->CreateElementPictures();
    Log->CalcDraw(nullptr);
    ASSERT_TRUE(Log->CalcOK);
    Images->CalcDraw(nullptr);
  }
  QImage DrawImages() {
    // The device has as many pixels as the page has units, so a rectangle on the page can be
    // looked up in the image almost directly.
    TVImageDeviceContext dc(2100, 2970);
    TVL_DrawOptions options;
    options.OutDest = VLDT_Printer;
    Images->DrawToDevice(&dc, nullptr, TWO_System::CreatePage(2100, 2970), options);
    return dc.TakeImage();
  }

  TVClass_DrawLog* Images = nullptr;
};

TEST_F(ImageColumn, WithoutAMasterOrImagesTheColumnReportsWhy) {
  // The link is undone on both sides, in the frame and in the log, and restored on both sides
  // below.
  Frame->Master = nullptr;
  Log->IsMaster = false;
  Images->CreateElementPictures();
  Images->CalcDraw(nullptr);
  EXPECT_FALSE(Images->CalcOK);
  EXPECT_EQ(Images->Basic()->MinXWide(), 10);
  TVL_ProblemInfo problem;
  Images->GetProblemInfo(problem);
  EXPECT_EQ(problem.TheProblem, 2910);
  Frame->Master = Log;
  Log->IsMaster = true;
  // With a master again but still no images, the column fails for another reason. The two numbers
  // keep these causes apart for the user: 2910 for the missing master, 2880 with the hint 2882 for
  // missing images.
  Calculate();
  EXPECT_FALSE(Images->CalcOK);
  Images->GetProblemInfo(problem);
  EXPECT_EQ(problem.TheProblem, 2880);
  EXPECT_EQ(problem.TheLoesung, 2882);
}

TEST_F(ImageColumn, TheImageIsCutToTheColumnsAspectFromTheLeftCut) {
  // The log's 7 m take 700 units at 1:100, the column is 100 wide: a 400 by 700 image
  // shows 100 of its columns.
  AddImage(0, 7, 400, 700);
  Calculate();
  ASSERT_TRUE(Images->CalcOK);
  struct TCase {
    const char* Name;
    qint32 CutLeft;
    qint32 NewLeft;
  };
  // The image is as many pixels high as the column has units, so 100 of its 400 pixel columns fit
  // and the largest cut is 400 - 100 = 300. A cut of 350 is therefore drawn as 300.
  const TCase cases[] = {
      {"from the left edge", 0, 0},
      {"inside the image", 50, 50},
      {"a negative cut starts at the left edge", -5, 0},
      {"a cut beyond the right edge starts at width - shown width", 350, 300},
  };
  for (const TCase& c : cases) {
    Conf()->SetCutLeft(c.CutLeft);
    // The width shown and the cut in force are worked out while drawing, so the image must be
    // drawn before they are read. The stored cut itself is not what is checked here.
    DrawImages();
    EXPECT_EQ(Conf()->DisplayWidth, 100) << c.Name;
    EXPECT_EQ(Conf()->NewLeft, c.NewLeft) << c.Name;
    EXPECT_EQ(Conf()->MaxCutLeft, 300) << c.Name;
  }
  // Cut from the blue half, the column shows blue.
  Conf()->SetCutLeft(300);
  Conf()->SetAlign(Center);
  const QImage blue = DrawImages();
  const QRect column = TWO_System::CreatePage(2100, 2970).ConWRect(Conf()->PageRect);
  // With a cut of 300 the columns 300 to 399 are shown, all in the blue half that begins at 200;
  // with a cut of 0 they are 0 to 99, all red. The mask drops the alpha byte, and unlike the box
  // colours these pixels hold red in the high byte.
  EXPECT_EQ(blue.pixel(column.center()) & 0xFFFFFF, 0x0000FFu);
  Conf()->SetCutLeft(0);
  EXPECT_EQ(DrawImages().pixel(column.center()) & 0xFFFFFF, 0xFF0000u);
}

TEST_F(ImageColumn, APageImageIsBuiltOnceAndClearedByTheCalculation) {
  AddImage(0, 7, 40, 700);
  Calculate();
  ASSERT_TRUE(Images->CalcOK);
  DrawImages();
  ASSERT_NE(Images->FGraphicADCs->PictureLogPages, nullptr);
  ASSERT_EQ(Images->FGraphicADCs->PictureLogPages->Count(), 1);
  TSJPGImage* first = Images->GetPictureLogPage(1, Images->GetPageBeg(1), Images->GetPageEnd(1));
  DrawImages();
  EXPECT_EQ(Images->FGraphicADCs->PictureLogPages->Count(), 1);
  // The same pointer as before the second drawing shows that the page image was taken from the
  // stored pages and not built again.
  EXPECT_EQ(Images->GetPictureLogPage(1, Images->GetPageBeg(1), Images->GetPageEnd(1)), first);
  // An image narrower than the column's aspect is shown whole.
  EXPECT_EQ(Conf()->DisplayWidth, first->Width());
  EXPECT_EQ(Conf()->MaxCutLeft, 0);
  // A calculation can change the range and size of the pages, so the images made for the old ones
  // are dropped. The pointer in first must not be used after this call.
  Images->CalcDraw(nullptr);
  EXPECT_TRUE(!Images->FGraphicADCs->PictureLogPages || Images->FGraphicADCs->PictureLogPages->Count() == 0);
}

TEST_F(LogOfBorehole, TheEntriesOfTheGroundWaterSamplesAndSymbolLogNeighboursFollowInBlocks) {
  struct TNeighbour {
    quint8 Kind;
    const char* Name;
  };
  // A data sequence is no legend neighbour of the log.
  const TNeighbour neighbours[] = {
      {VLOT_DrawSamples, "s"}, {VLOT_DrawGWater, "g"}, {VLOT_DrawSymbolLog, "y"}, {VLOT_DrawDataSequence, "d"}};
  // The test elements take on the kinds the log looks for, with real legend code replaced by
  // entries that name their source. The data sequence would answer as well if asked, so the
  // absence of any "d" entry shows that it was not.
  for (const TNeighbour& n : neighbours)
    AddKind<TLegendNeighbour>(Frame->GetGroupObjects(), n.Kind, S(n.Name), QRect(1400, 100, 200, 2500));
  Log->CreateElementPictures();
  const TVClass_LegendItems* items = Log->LEGEND_GetItems();
  QStringList tail;
  qint32 main = 0;
  for (qint32 i = 0; i < items->Count(); ++i) {
    if (items->Item(i)->GetItemType() == legit_LayerMainSign) {
      // Once an entry of another kind has been seen, no main sign may follow, which keeps the
      // layers' own entries together at the top.
      EXPECT_EQ(tail.size(), 0) << "main sign after the blocks";
      ++main;
    } else {
      tail << items->Item(i)->Text();
    }
  }
  EXPECT_EQ(main, 3);
  // Consistencies, then ground water, then samples. The neighbours' entries show the
  // same (no) symbols, so each block joins them into one, its lines sorted; the blocks
  // stay apart.
  EXPECT_EQ(tail, QStringList({S("g3\r\ns3\r\ny3"), S("g5\r\ns5\r\ny5"), S("g4\r\ns4\r\ny4")}));
}

// ---- Editing and inspection ----------------------------------------------------------------------

// A calculated log of B1 (sand 0-1.5, clay 1.5-4.0, gravel 4.0-7.0 m at 1:100).
class EditedLog : public LogOfBorehole {
 protected:
  void SetUp() override {
    LogOfBorehole::SetUp();
    Log->CreateElementPictures();
    Log->CalcDraw(nullptr);
    ASSERT_TRUE(Log->CalcOK);
    // Probes the first layer one unit inside the column, so that a wrong Top() or Left() stops the
    // test here and not in the many positions derived from them.
    const TVL_RightInfo first = Log->GetRightInfo(1, QPoint(Log->Basic()->BeginPX() + 1, Top()));
    ASSERT_EQ(first.Parameter, 1);
  }
  // The top of the column on the page: the depth 0.
  qint32 Top() const { return Log->Basic()->YPos() + Log->Basic()->BasePY(); }
  qint32 Left() const { return Log->Basic()->BeginPX(); }
};

TEST_F(EditedLog, ThePointFindsTheLayerUnderItWithItsRectangle) {
  struct TCase {
    qint32 DX;
    qint32 DY;
    qint32 Layer;
  };
  // The column spans x 100..200 (the right edge excluded); layers 150, 250 and 300 units high.
  const TCase cases[] = {{1, 0, 1},   {1, 149, 1}, {1, 150, 2}, {99, 399, 2}, {1, 400, 3}, {1, 699, 3},
                         {1, 700, -1}, {1, -1, -1}, {-1, 10, -1}, {100, 10, -1}};
  for (const TCase& c : cases) {
    SCOPED_TRACE(testing::Message() << "dx " << c.DX << ", dy " << c.DY);
    const TVL_RightInfo info = Log->GetRightInfo(1, QPoint(Left() + c.DX, Top() + c.DY));
    EXPECT_EQ(info.Parameter, c.Layer);
    EXPECT_EQ(info.Text, c.Layer == -1 ? QString() : Log->GetLayerDataSourceDesc());
  }
  EXPECT_EQ(Log->GetRightInfo(1, QPoint(Left() + 1, Top() + 200)).Rectangle,
            RectLTRB(Left(), Top() + 150, Log->Basic()->XPos() + Log->InnerRight, Top() + 400));
  // A page the log is not on has no layers.
  EXPECT_EQ(Log->GetRightInfo(2, QPoint(Left() + 1, Top() + 200)).Parameter, -1);
}

TEST_F(EditedLog, TheMouseSnapsToTheNearestLayerBoundaryTiesGoingToTheLaterPoint) {
  struct TCase {
    const char* Name;
    bool Layers;
    bool Lines;
    qint16 Width;
    QPoint Mouse;
    bool Snapped;
    QPoint Point;
  };
  // Boundaries at y 0, 150, 400 and 700 below the top; the snap margin is 20.
  const TCase cases[] = {
      {"left corner of a boundary", true, false, 100, {5, 152}, true, {0, 150}},
      {"right corner of the top", true, false, 100, {95, 1}, true, {100, 0}},
      {"beyond the margin", true, false, 100, {50, 150}, false, {}},
      {"equal distance to both corners: the right", true, false, 30, {15, 400}, true, {30, 400}},
      {"the centre line of a boundary", false, true, 100, {52, 398}, true, {50, 400}},
      {"neither corners nor centre", false, false, 100, {0, 150}, false, {}},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    Layers()->SetDrawLayers(c.Layers);
    Params()->LogGraphic()->LogSpecialElements()->LogLines()->SetDrawLines(c.Lines);
    Layers()->SetLogWidthAuto(false);
    Layers()->SetLogWidth(c.Width);
    // Corners, centre line and column width are all settings, so the geometry must be calculated
    // again before points are snapped to it.
    Log->CalcDraw(nullptr);
    ASSERT_EQ(Log->TRCBSWide, c.Width);
    QPoint snapped(-1, -1);
    const QPoint origin(Left(), Top());
    EXPECT_EQ(Log->SnapPoint(1, origin + c.Mouse, snapped), c.Snapped);
    // The point is compared only after a hit; for a miss the return value alone counts.
    if (c.Snapped) { EXPECT_EQ(snapped, origin + c.Point); }
  }
}

TEST_F(EditedLog, TheSectionToolTakesAndCutsTheClickedLayers) {
  struct TCase {
    const char* Name;
    std::vector<qint32> Picks;  // layers clicked in turn, the first without Shift, the rest with it
    qint32 ShiftClick;
    bool Kept;
    qint32 Top;
    qint32 Bottom;
  };
  // Layer tops and bottoms below the column top: 0-150, 150-400, 400-700.
  const TCase cases[] = {
      {"the top layer of the range is cut off", {2, 1}, 1, true, 150, 400},
      {"the bottom layer of the range is cut off", {1, 2}, 2, true, 0, 150},
      {"a layer outside extends the range", {2}, 3, true, 150, 700},
      {"a layer inside removes the item", {1, 3}, 2, false, 0, 0},
      {"the only layer removes the item", {2}, 2, false, 0, 0},
  };
  // Indexed by layer number from 1, so entry 0 is a filler. The others are the middles of the
  // layers: 75 of 0 to 150, 275 of 150 to 400 and 550 of 400 to 700.
  const qint32 middle[] = {0, 75, 275, 550};
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    TVO_SectionTool tool;
    QRect changed;
    for (size_t i = 0; i < c.Picks.size(); ++i)
      ASSERT_TRUE(Log->FindSectionToolLayer(tool, 1, {Left() + 10, Top() + middle[c.Picks[i]]}, i > 0, changed));
    ASSERT_TRUE(Log->FindSectionToolLayer(tool, 1, {Left() + 10, Top() + middle[c.ShiftClick]}, true, changed));
    ASSERT_EQ(tool.SectionToolItems.Count(), c.Kept ? 1 : 0);
    if (!c.Kept) continue;
    const TVO_SectionToolItem* item = tool.SectionToolItems.At(0);
    EXPECT_EQ(item->GraphicElement, Log);
    EXPECT_EQ(item->RightInfo.Rectangle.top(), Top() + c.Top);
    // RectBottom is used because QRect::bottom() is one less than top plus height and would not
    // meet the next layer's top.
    EXPECT_EQ(RectBottom(item->RightInfo.Rectangle), Top() + c.Bottom);
  }
}

TEST_F(EditedLog, ANewSectionToolItemCarriesTheLayersSignAndAClickWithoutShiftChangesNothing) {
  TVO_SectionTool tool;
  QRect changed;
  // Ten units left of the column there is no layer, so nothing is added and the false tells the
  // caller that nothing needs redrawing.
  EXPECT_FALSE(Log->FindSectionToolLayer(tool, 1, {Left() - 10, Top() + 200}, false, changed));
  EXPECT_EQ(tool.SectionToolItems.Count(), 0);
  ASSERT_TRUE(Log->FindSectionToolLayer(tool, 1, {Left() + 10, Top() + 200}, false, changed));
  ASSERT_EQ(tool.SectionToolItems.Count(), 1);
  const TVO_SectionToolItem* item = tool.SectionToolItems.At(0);
  EXPECT_EQ(item->RightInfo.Parameter, 2);
  EXPECT_EQ(item->RightInfo.Element, Log);
  // The item numbers its layers from 1 and the pictures count from 0, so layer 2 is picture 1.
  EXPECT_EQ(item->LayerSign.GetMainBackColor(), Log->FLayerPics->Item(1)->FillSign.GetMainBackColor());
  EXPECT_EQ(item->SignMergeTRC, Log->FSignMergeTRC);
  EXPECT_EQ(changed, item->RightInfo.Rectangle);
  // The click hits layer 3, but as an item already exists and Shift is not held, the item keeps
  // its layer 2.
  EXPECT_FALSE(Log->FindSectionToolLayer(tool, 1, {Left() + 10, Top() + 500}, false, changed));
  EXPECT_EQ(tool.SectionToolItems.At(0)->RightInfo.Parameter, 2);
}

TEST_F(EditedLog, ANewColumnWidthGrowsTheColumnAboutItsAxisKeepingTheRightEdge) {
  struct TCase {
    qint16 From;
    qint16 To;
    bool Changed;
    qint32 BasePXBy;
  };
  // The column's offset grows by half the difference, rounded away from zero: 100 more gives 50, 1
  // more gives 1 and 1 less gives -1.
  const TCase cases[] = {{100, 200, true, 50}, {200, 100, true, -50}, {100, 101, true, 1},
                         {101, 100, true, -1}, {100, 100, false, 0}};
  for (const TCase& c : cases) {
    SCOPED_TRACE(testing::Message() << c.From << " to " << c.To);
    Log->TRCBSWide = c.From;
    TVClass_GraphicBasic* b = Log->Basic();
    // Read again in each turn, because every change moves the element and the next case starts
    // from where it was left.
    const qint32 x = b->XPos(), wide = b->XWide(), base = b->BasePX(), inner = Log->InnerRight;
    Layers()->SetLogWidth(c.To);
    EXPECT_EQ(Log->SetNewBSWide(), c.Changed);
    const qint32 d = c.To - c.From;
    // From 100 to 200 the element starts 100 further left and the offset is 50 larger, so the
    // column's left edge moves 50 left. With half of the new width, 100 instead of 50, the axis
    // stays where it was.
    EXPECT_EQ(b->XPos(), x - d);
    EXPECT_EQ(b->XWide(), wide + d);
    EXPECT_EQ(b->XPos() + b->XWide(), x + wide);
    EXPECT_EQ(b->BasePX(), base + c.BasePXBy);
    EXPECT_EQ(Log->InnerRight, c.Changed ? c.To + b->BasePX() : inner);
    EXPECT_EQ(Log->TRCBSWide, c.To);
  }
}

TEST_F(EditedLog, SwitchingToTheTableKeepsTheRightEdge) {
  TVClass_GraphicBasic* b = Log->Basic();
  const qint32 x = b->XPos(), right = b->XPos() + b->XWide(), base = b->BasePX();
  Params()->LogGraphic()->SetDrawType(dlogdt_table);
  // SwitchDrawType adjusts the element to the form already stored, so the draw type has to be set
  // before it. With a column offset of 150, for example, the left edge moves 100 to the left and
  // the width grows by as much.
  Log->SwitchDrawType();
  // The table's column offset is 50.
  EXPECT_EQ(b->XPos(), x + 50 - base);
  EXPECT_EQ(b->XPos() + b->XWide(), right);
}

TEST_F(EditedLog, TheLeastWidthAndTheDepthRangeForALayout) {
  struct TCase {
    qint32 UserWide;
    bool AutoRange;
    qint32 Wide;
    double Begin;
    double End;
  };
  // The range in metres as it is: a section places its logs by it.
  const TCase cases[] = {{-1, true, 800, 0, 7}, {500, true, 500, 0, 7}, {-1, false, 800, 2.5, 6.25}};
  Frame->Scale->SetRangeFrom(2.5);
  Frame->Scale->SetRangeTo(6.25);
  for (const TCase& c : cases) {
    SCOPED_TRACE(testing::Message() << c.UserWide << (c.AutoRange ? " auto" : " stored"));
    Frame->Scale->SetAutoRange(c.AutoRange);
    qint32 wide = 0;
    double begin = -1, end = -1;
    EXPECT_TRUE(Log->GetMinElWide(c.UserWide, wide, begin, end));
    EXPECT_EQ(wide, c.Wide);
    EXPECT_EQ(begin, c.Begin);
    EXPECT_EQ(end, c.End);
  }
}

TEST_F(LogElement, WithoutPicturesTheLeastWidthIsNotAnswered) {
  qint32 wide = 0;
  double begin = -1, end = -1;
  // The width is filled in even though the answer is false, so the return value, not the width,
  // tells a caller whether the depth range can be used.
  EXPECT_FALSE(Log->GetMinElWide(-1, wide, begin, end));
  EXPECT_EQ(wide, 800);
}

TEST_F(LogElement, TheLayerPreviewSetsTheLogUpForTheDrawTable) {
  struct TCase {
    const char* ObjectType;
    TWB_WhatText TextType;
    bool Merged;
  };
  // Two of the types are written in lower case to check that the case of the name makes no
  // difference. An empty or unlisted type gives plain text and separate signs.
  const TCase cases[] = {{"", Klartext, false},         {"ABDBWUMP", Klartext, true}, {"tirbolk", Klartext, true},
                         {"G1BORLOG", DIN, false},      {"gtborlog", DIN, false},     {"UGBORLOG", DIN, false},
                         {"ABDBSEP3", Klartext, false}};
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.ObjectType);
    // What the log had before goes back to the defaults.
    MainLayersSign()->SetDrawColors(!MainLayersSign()->DrawColors());
    // The colour setting has just been turned away from its default, and this keeps the changed
    // value. A different one after the call shows that the settings were reset and not merely
    // added to.
    const bool colours = MainLayersSign()->DrawColors();
    Log->LayerPreview_Init(S(c.ObjectType), S("LAYERS"), 7, nullptr);
    EXPECT_NE(MainLayersSign()->DrawColors(), colours);
    EXPECT_EQ(Params()->LogDataSource()->DataSource(), S("LAYERS"));
    EXPECT_EQ(Params()->LogGraphic()->DrawType(), dlogdt_Borhole);
    EXPECT_FALSE(Layers()->LogWidthAuto());
    EXPECT_EQ(Layers()->LogTRC(), 7);
    EXPECT_TRUE(Layers()->SubLayers()->DrawSubLayers());
    EXPECT_FALSE(TextOptions()->DrawDepth());
    EXPECT_FALSE(TextOptions()->DrawData());
    EXPECT_EQ(TextOptions()->TextTRC(), 7);
    EXPECT_TRUE(TextMacro()->IgnoreUnknownFields());
    EXPECT_EQ(TextMacro()->TextType(), c.TextType);
    // The main layers and the sub layers hold their sign levels separately, and the preview has to
    // set both alike.
    const TVClass_LayerSignLevel* levels[] = {
        MainLayersSign()->LayerSignLevel(),
        Layers()->SubLayers()->SubLayersWUMP()->SubLayersWUMPLayers()->LayerSignLevel()};
    for (const TVClass_LayerSignLevel* level : levels) {
      EXPECT_EQ(level->LevelType(), c.Merged ? dlogsl_merge : dlogsl_unique);
      if (!c.Merged) continue;
      EXPECT_EQ(level->BackColorLevel(), 2);
      EXPECT_EQ(level->SignLevel(), 1);
    }
  }
}

TEST_F(LogElement, ATemplateLogGivesTheLayerPreviewItsSettings) {
  auto* templ = dynamic_cast<TVClass_DrawLog*>(Frame->GetGroupObjects()->AddClassToCollection(178));
  ASSERT_NE(templ, nullptr);
  TVClass_Log* t = templ->LogParams();
  t->LogText()->LogTextMacro()->SetTextType(UserDef);
  t->LogGraphic()->LogBorhole()->LogLayers()->SubLayers()->SetDrawSubLayers(false);
  t->LogGraphic()->LogBorhole()->LogLayers()->SetLogWidth(333);
  t->LogText()->LogTextOptions()->SetDrawDepth(true);
  // The object type alone would ask for the text type DIN, so it also shows that the template's
  // settings come after those derived from the type.
  Log->LayerPreview_Init(S("G1BORLOG"), S("LAYERS"), 4, templ);
  // Copied from the template, the text type too.
  EXPECT_EQ(TextMacro()->TextType(), UserDef);
  EXPECT_FALSE(Layers()->SubLayers()->DrawSubLayers());
  EXPECT_EQ(Layers()->LogWidth(), 333);
  // Set for the preview in any case.
  EXPECT_EQ(Params()->LogDataSource()->DataSource(), S("LAYERS"));
  EXPECT_EQ(Layers()->LogTRC(), 4);
  // The template has the depth texts on, but the draw table shows depths in its own way, so the
  // preview turns them off after copying.
  EXPECT_FALSE(TextOptions()->DrawDepth());
  EXPECT_EQ(TextOptions()->TextTRC(), 4);
  Log->LayerPreview_SetTextTRC(9);
  EXPECT_EQ(TextOptions()->TextTRC(), 9);
}

TEST_F(LogElement, WithoutAnObjectTheEditorListHasTheAutomaticLineOnly) {
  QStringList list;
  Log->TabList_AddListItems(nullptr, 0, list);
  ASSERT_EQ(list.size(), 1);
  EXPECT_NE(list.first().indexOf(S("(") + GetMsgText(1038) + S(")")), -1);
  EXPECT_EQ(Log->TabList_GetInfoHint(0), GetMsgText(2715));
  auto tree = TVClass_VardokTree::CreateLocal();
  QString hint;
  // True although there is no object: the tree can be offered, it just has no entries, and the
  // hint is set all the same.
  EXPECT_TRUE(Log->BuildParameterTree(nullptr, 0, tree.get(), hint));
  EXPECT_EQ(hint, GetMsgText(2715));
  EXPECT_EQ(tree->Items()->GetFirstNode(), nullptr);
}

TEST_F(EditedLog, TheEditorListsTheObjectsTablesAndTheLayerMacrosParameters) {
  QStringList list;
  Log->TabList_AddListItems(nullptr, 0, list);
  // There are at least three lines: the automatic choice first, one or more of the object's
  // tables, and the documents last.
  ASSERT_GE(list.size(), 3);
  EXPECT_NE(list.first().indexOf(GetMsgText(1038)), -1);
  EXPECT_NE(list.last().indexOf(GetMsgText(2857) + S(" [>DOC]")), -1);
  // The layer table is offered.
  QStringList layers;
  Object()->LAYERS_AddTableNamesLV(layers, true);
  ASSERT_FALSE(layers.isEmpty());
  // The object is asked for its table names directly, and they have to stand in the same order
  // right after the automatic line.
  EXPECT_EQ(list.mid(1, layers.size()), layers);
  auto tree = TVClass_VardokTree::CreateLocal();
  QString hint;
  EXPECT_TRUE(Log->BuildParameterTree(nullptr, 0, tree.get(), hint));
  EXPECT_EQ(hint, GetMsgText(2715));
  EXPECT_NE(tree->Items()->GetFirstNode(), nullptr);
}

TEST_F(EditedLog, WhileMovedTheColumnShowsItsOutlineAndACornerDragTheBasePlaceholder) {
  struct TCase {
    const char* Name;
    TLogDrawType DrawType;
    quint8 Corner;
    bool Column;
  };
  const TCase cases[] = {{"moving the column", dlogdt_Borhole, 0, true},
                         {"dragging a corner", dlogdt_Borhole, 2, false},
                         {"moving the table", dlogdt_table, 0, false}};
  const TWO_System world = TWO_System::CreatePage(2100, 2970);
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    Params()->LogGraphic()->SetDrawType(c.DrawType);
    TVRecordingDeviceContext own, base;
    Log->DrawFaks(&own, 0, world, c.Corner, 10, 20);
    // The qualified call goes past the override and records what the base class draws on its own,
    // which gives the expected calls for the cases without a column.
    Log->TVClass_GraphicElementar::DrawFaks(&base, 0, world, c.Corner, 10, 20);
    if (!c.Column) {
      EXPECT_EQ(own.Calls, base.Calls);
      continue;
    }
    // The extent's corners as angles and the column from its left edge, both moved by (10, 20).
    const QRect e = Log->ExtR;
    EXPECT_EQ(own.Calls.filter(S("Polyline")).size(), 4);
    // The two minimums hold the column inside the extent: in a very narrow one its left side stays
    // 50 and its right side 20 units before the extent's right edge.
    EXPECT_TRUE(own.Calls.contains(S("Rectangle %1,%2,%3,%4")
                                       .arg(std::min(RectRight(e) - 50, Left()) + 10)
                                       .arg(e.top() + 20)
                                       .arg(std::min(RectRight(e) - 20, Left() + Log->TRCBSWide) + 10 + 1)
                                       .arg(RectBottom(e) + 20 + 1)))
        << own.Calls.join(S("; ")).toStdString();
  }
}

TEST_F(EditedLog, ThePositionPointOfTheColumnIsTheBoreholeAxis) {
  for (const TLogDrawType type : {dlogdt_Borhole, dlogdt_table}) {
    SCOPED_TRACE(int(type));
    Params()->LogGraphic()->SetDrawType(type);
    IVardokGraphicPage* page = Log->GetGraphicPage();
    ASSERT_NE(page, nullptr);
    // The base class is asked first for the element's corner. The override then writes to the same
    // point of the page, so the corner has to be copied before the second call.
    Log->TVClass_GraphicElementar::SetPosPoint(0, 0, 0, 0);
    const QPoint corner(page->ObjPosPoint().ObjPointX1, page->ObjPosPoint().ObjPointY1);
    Log->SetPosPoint(0, 0, 0, 0);
    const TVL_ObjPKoord& p = page->ObjPosPoint();
    // For the column the point lies at its offset plus half its width, so a column 100 wide adds
    // 50; for the table it is the plain corner.
    const QPoint axis = type == dlogdt_table ? corner
                                             : corner + QPoint(Log->Basic()->BasePX() + Log->TRCBSWide / 2,
                                                               Log->Basic()->BasePY());
    EXPECT_EQ(QPoint(p.ObjPointX1, p.ObjPointY1), axis);
    if (type == dlogdt_Borhole) { EXPECT_EQ(p.ObjPointWX1, page->GetWX(axis.x())); }
    // The way back must undo exactly the offset that SetPosPoint added, or an element placed by
    // its shown position would jump by that amount.
    EXPECT_EQ(Log->PagePointToElement(axis.x(), axis.y()), corner);
  }
}

}  // namespace

int main(int argc, char** argv) { return RunGuiTests(argc, argv); }
