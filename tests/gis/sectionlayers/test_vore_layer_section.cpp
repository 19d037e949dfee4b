// Cross-section layers: one line per section line of the referenced cross-section
// documents, read from the document's graphic or, while the document is unchanged,
// from the lines the reference keeps.

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "data/databases/document_item.h"
#include "data/databases/document_structure.h"
#include "gis/kernel/gis_layer_vector.h"
#include "gis/kernel/gis_viewer.h"
#include "gis/sectionlayers/section_layer_add.h"
#include "gis/sectionlayers/vore_layer_section.h"
#include "gis/maps/vore_map.h"
#include "graphics/document/graphic.h"
#include "graphics/elements/section_params.h"
#include "graphics/sections/cross_sections.h"
#include "framework/persistent/vardok_stream.h"
#include "gis/maps/map_documents_fixture.h"

namespace {

using S = QString;

// Lines given as plain points are packed into graphics, stored as documents, referenced by a layer
// and drawn by BuildLayer. The path runs from TLine through FillSection and GraphicBytes to AddVGF
// and AddDocReference. The tests then read the shapes from the kernel layer and the failures from
// the error stack. A changed reference or document shows after the next BuildLayer, so each check
// follows a build. Layer points into the map's own collection and is set anew by SetUp for every
// test.
struct TLine {
  QList<QPointF> Points;
  quint32 EPSG = 0;
};

// Points keep their order, which becomes the order in the drawn line. An EPSG left at 0 is
// accepted too: the document "Fine" below is drawn in a map set to 25832.
void FillSection(TVClass_Section& ASection, const TLine& ALine) {
  for (const QPointF& p : ALine.Points) ASection.SectionPoints()->AddPoint(p.x(), p.y(), 0, 0, QString(), -1);
  ASection.SectionParams()->SetEPSG(ALine.EPSG);
}

// A cross-section graphic whose master section has the first line and whose list of
// further sections has the others.
QByteArray GraphicBytes(const QList<TLine>& ALines) {
  auto doc = TVClass_Graphic::CreateRoot();
  // value(0) yields a default TLine for an empty list, so the master section would then get no
  // points and EPSG 0 instead of an access out of range.
  FillSection(*doc->GetObjectAs<TVClass_Section>(8), ALines.value(0));
  for (qsizetype i = 1; i < ALines.size(); ++i)
    FillSection(*doc->GetObjectAs<TVClass_Sections>(13)->AddClassToCollection<TVClass_Section>(), ALines[i]);
  TVardokStream s;
  doc->SaveVardokClassToStream(s);
  return s.Data();
}

class CrossSectionLayers : public MapDocumentsSuite {
 protected:
  void SetUp() override {
    // The base has to run first: the next statement already uses Map.
    MapDocumentsSuite::SetUp();
    Layer = static_cast<TVClass_VORE_LayerCrossSection*>(
        Map->VORE_Layers()->AddClassToCollection(TVClass_VORE_LayerCrossSection::StaticClass()));
    Layer->SetDisplayName(S("sections"));
  }
  std::unique_ptr<TVClass_DocumentItem> AddVGF(const QString& AName, const QByteArray& AData) {
    return AddDocument(AName, S("VGF"), AData);
  }
  // Asks the layer on each call, so no test keeps a kernel pointer across a rebuild.
  TGIS_LayerVector* Kernel() const { return Layer->TatukVectorLayer(); }
  QStringList Names() const {
    QStringList names;
    // A missing kernel layer ends the loop at once and gives an empty list.
    for (qint32 i = 0; Kernel() && i < Kernel()->ShapeCount(); ++i) names << Kernel()->FieldValue(i, S("Name"));
    return names;
  }

  TVClass_VORE_LayerCrossSection* Layer = nullptr;
};

TEST_F(CrossSectionLayers, EachSectionLineBecomesALineOfItsDocument) {
  const TLine a{{{500000, 5700000}, {500100, 5700050}, {500200, 5700000}}, 25832};
  const TLine b{{{500000, 5700200}, {500300, 5700200}}, 25832};
  auto doc = AddVGF(S("Profile A"), GraphicBytes({a, b}));
  Layer->AddDocReference(*doc);
  Layer->BuildLayer(UseCompleteLoading);
  EXPECT_TRUE(Layer->ErrorStack().isEmpty()) << qPrintable(Layer->GetErrorText());
  ASSERT_NE(Kernel(), nullptr);
  EXPECT_EQ(Kernel()->Viewer(), &View);
  // Both lines carry the name of their document, so the same name appears twice. The master
  // section comes first, which makes b shape 1 below.
  EXPECT_EQ(Names(), (QStringList{S("Profile A"), S("Profile A")}));
  EXPECT_EQ(Kernel()->FieldValue(0, S("ADC_ID")), QString::number(doc->ADC_ID()));
  EXPECT_EQ(Kernel()->GeometryWKT(1), S("LINESTRING (500000 5700200,500300 5700200)"));
  EXPECT_EQ(Kernel()->EPSG(), 25832);
  EXPECT_EQ(Layer->ObjectIDInfo.FldName, S("ADC_ID"));
  // The selection is changed on the kernel layer and then reported by hand. The layer follows the
  // shape's current state: the id enters the list on true and leaves it on false.
  Kernel()->SetSelected(1, true);
  Layer->ShapeSelectionChanged(1);
  EXPECT_EQ(Layer->SelectedObjectIDs(), QStringList{QString::number(doc->ADC_ID())});
  Kernel()->SetSelected(1, false);
  Layer->ShapeSelectionChanged(1);
  EXPECT_TRUE(Layer->SelectedObjectIDs().isEmpty());
  TVClass_CrossSectionRef* ref = Layer->CrossSectionRefs()->Ref(0);
  // The build has filled the reference's buffer with both lines and kept the document's time
  // stamp; the next two builds depend on this pair.
  EXPECT_EQ(ref->BufferedSectionPoints()->Count(), 2);
  EXPECT_NE(ref->CSTimeStamp(), 0);

  // Unchanged: the buffered lines are drawn, the graphic is not read (it is broken now).
  ASSERT_TRUE(Db->DOCUMENTS_UpdateDocumentData(*doc, QByteArray("no graphic"), ref->CSTimeStamp()));
  Layer->BuildLayer(UseCompleteLoading);
  EXPECT_TRUE(Layer->ErrorStack().isEmpty()) << qPrintable(Layer->GetErrorText());
  EXPECT_EQ(Names().size(), 2);
  // Changed: the graphic is read again, and fails.
  ASSERT_TRUE(Db->DOCUMENTS_UpdateDocumentData(*doc, QByteArray("no graphic"), ref->CSTimeStamp() + 1));
  // A stamp one above the kept one is enough to make the buffer out of date.
  Layer->BuildLayer(UseCompleteLoading);
  EXPECT_EQ(Layer->ErrorStack().value(0), GetMsgTextFmt(4876, {S("sections")}));
  // The failed read also empties the buffer, so the old lines are gone as well.
  EXPECT_EQ(ref->BufferedSectionPoints()->Count(), 0);
}

TEST_F(CrossSectionLayers, LinesOfAnotherSystemAndUnusableLinesAreLeftOut) {
  // Fixes the map's system, so that the line in 31467 cannot set it.
  Map->MapSettings()->SetEPSGCode(25832);
  const TLine other{{{3500000, 5700000}, {3500100, 5700000}}, 31467};
  const TLine single{{{500000, 5700000}}, 25832};
  // The document item is a temporary that ends with this statement; the reference must take what
  // it needs during the call.
  Layer->AddDocReference(*AddVGF(S("GK"), GraphicBytes({other})));
  Layer->BuildLayer(UseCompleteLoading);
  EXPECT_EQ(Kernel()->EPSG(), 25832);
  // Compares the whole stack: one message and nothing else. The kernel layer still exists, but
  // without shapes.
  EXPECT_EQ(Layer->ErrorStack(), QStringList{GetMsgText(10326)});
  EXPECT_TRUE(Names().isEmpty());

  // One reference: a one-point line is an error; with two it is not.
  Layer->CrossSectionRefs()->FreeAll();
  Layer->AddDocReference(*AddVGF(S("Point"), GraphicBytes({single})));
  Layer->BuildLayer(UseCompleteLoading);
  EXPECT_EQ(Layer->ErrorStack(), QStringList{GetMsgText(3747)});
  Layer->AddDocReference(*AddVGF(S("Fine"), GraphicBytes({{{{500000, 5700000}, {500001, 5700001}}, 0}})));
  QStringList messages;
  // Set after the earlier builds, so the list holds the messages of the next build alone. With two
  // references the one-point line is reported here, headed by its document's name, and not on the
  // error stack.
  Map->OnMapMessage = [&](TVClass_VORE_Map*, const QString& AText) { messages << AText; };
  Layer->BuildLayer(UseCompleteLoading);
  EXPECT_TRUE(Layer->ErrorStack().isEmpty()) << qPrintable(Layer->GetErrorText());
  EXPECT_EQ(messages, QStringList{S("Point: ") + GetMsgText(3747)});
  EXPECT_EQ(Names(), QStringList{S("Fine")});
}

TEST_F(CrossSectionLayers, AMissingDocumentIsAnErrorLineAndTheBuildGoesOn) {
  auto missing = TVClass_DocumentItem::CreateRoot();
  missing->SetADC_ID(999);
  Layer->AddDocReference(*missing);
  // The missing document comes first, so a drawn "B" shows that the loop went on after the
  // failure.
  Layer->AddDocReference(*AddVGF(S("B"), GraphicBytes({{{{0, 0}, {10, 10}}, 0}})));
  Layer->BuildLayer(UseCompleteLoading);
  // Two entries for one failure: the general one with the layer's name, then the one with the
  // missing id 999.
  EXPECT_EQ(Layer->ErrorStack(), (QStringList{GetMsgTextFmt(4876, {S("sections")}), GetMsgTextFmt(2132, {999})}));
  EXPECT_EQ(Names(), QStringList{S("B")});
}

TEST_F(CrossSectionLayers, ADocumentWithoutDateIsReadEachTime) {
  auto doc = AddVGF(S("Undated"), GraphicBytes({{{{0, 0}, {10, 10}}, 0}}));
  // Stores an equal graphic again, this time with time stamp 0.
  ASSERT_TRUE(Db->DOCUMENTS_UpdateDocumentData(*doc, GraphicBytes({{{{0, 0}, {10, 10}}, 0}}), 0));
  Layer->AddDocReference(*doc);
  // The second build is the telling one: by then the reference has been through a build and must
  // still give its line.
  for (int build = 0; build < 2; ++build) {
    Layer->BuildLayer(UseCompleteLoading);
    EXPECT_EQ(Names(), QStringList{S("Undated")});
  }
}

TEST_F(CrossSectionLayers, StoredFormKindLinksAndWebExport) {
  auto twelve = TVClass_DocumentItem::CreateRoot();
  twelve->SetADC_ID(12);
  auto other = TVClass_DocumentItem::CreateRoot();
  other->SetADC_ID(13);
  Layer->AddDocReference(*twelve);
  Layer->AddDocReference(*other);
  auto info = TVClass_DocumentLinksChangeInfo::CreateRoot();
  // Maps 12 to 40 and says nothing of 13, so the second reference has to keep its id.
  info->ADCIDMap()->AddString(S("12=40"));
  Map->ChangeInternalDocumentLinks(info.get());
  EXPECT_EQ(Layer->CrossSectionRefs()->Ref(0)->ADCID(), 40u);
  EXPECT_EQ(Layer->CrossSectionRefs()->Ref(1)->ADCID(), 13u);

  // A kind that does not fit the class is set before saving; the loaded layer reports lt_VardokVGF
  // all the same.
  Layer->GetLayerBasic()->SetLayerType(lt_SHP);
  Layer->SetEPSGCode(25832);
  TVardokStream s;
  Map->SaveVardokClassToStream(s);
  auto back = TVClass_VORE_Map::CreateRoot();
  TVardokStream in(s.Data());
  back->LoadVardokClassFromStream(in);
  // The cast gives null if the stream did not bring back this very class, and the assert stops
  // there.
  auto* loaded = dynamic_cast<TVClass_VORE_LayerCrossSection*>(back->GetLayer(0));
  ASSERT_NE(loaded, nullptr);
  EXPECT_EQ(loaded->GetLayerBasic()->GetLayerType(), lt_VardokVGF);
  EXPECT_EQ(loaded->CrossSectionRefs()->Count(), 2);
  EXPECT_EQ(loaded->EPSGCode(), 25832u);

  Layer->CrossSectionRefs()->FreeAll();
  Layer->AddDocReference(*AddVGF(S("Profile"), GraphicBytes({{{{500000, 5700000}, {500100, 5700000}}, 25832}})));
  const QString out = QDir(Dir.path()).filePath(S("sections.json"));
  const QString json = Map->LayerToJSON(S("0"), out, {}, &View);
  EXPECT_TRUE(json.contains(S("Profile")));
  // The document's name goes out to the web, its internal id field does not.
  EXPECT_FALSE(json.contains(S("ADC_ID")));
}

TEST_F(CrossSectionLayers, AMapTakesCrossSectionDocumentsOneByOneOrAsAList) {
  // Neither a document of another kind nor null adds a layer; the count of 1 is the layer from
  // SetUp.
  PrepareCrossSectionFromDoc(*Map, AddDocument(S("Wells"), S("SHP"), "x").get());
  PrepareCrossSectionFromDoc(*Map, nullptr);
  ASSERT_EQ(Map->VORE_Layers()->Count(), 1);
  // The kind is written in small letters here and is still taken as a cross-section.
  auto a = AddDocument(S("Profile A"), S("vgf"), GraphicBytes({{{{500000, 5700000}, {500100, 5700050}}, 25832}}));
  auto b = AddVGF(S("Profile B"), GraphicBytes({{{{500000, 5700200}, {500300, 5700200}}, 25832}}));
  PrepareCrossSectionFromDoc(*Map, a.get());
  ASSERT_EQ(Map->VORE_Layers()->Count(), 2);
  auto* one = dynamic_cast<TVClass_VORE_LayerCrossSection*>(Map->GetLayer(1));
  ASSERT_NE(one, nullptr);
  EXPECT_EQ(one->GetDisplayName(), S("Profile A"));
  ASSERT_NE(one->TatukVectorLayer(), nullptr) << qPrintable(one->GetErrorText());
  EXPECT_EQ(one->TatukVectorLayer()->ShapeCount(), 1);
  EXPECT_EQ(Map->ActiveLayer(), one->TatukLayer());

  TVClass_VORE_LayerCrossSection* both = PrepareCrossSectionFromMultiDoc(*Map, {b.get(), a.get()});
  ASSERT_NE(both, nullptr);
  EXPECT_EQ(Map->GetLayer(2), both);
  EXPECT_EQ(both->GetDisplayName(), GetMsgText(4310));
  ASSERT_EQ(both->CrossSectionRefs()->Count(), 2);
  // The references keep the order of the list passed in, b before a, not the order in which the
  // documents were stored.
  EXPECT_EQ(both->CrossSectionRefs()->Ref(0)->ADCID(), quint32(b->ADC_ID()));
  EXPECT_EQ(both->CrossSectionRefs()->Ref(1)->ADCID(), quint32(a->ADC_ID()));
  EXPECT_EQ(both->TatukVectorLayer()->ShapeCount(), 2);
}

}  // namespace
