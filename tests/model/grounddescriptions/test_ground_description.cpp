// Ground descriptions of objects: structure and depths, checks, ground types and
// their properties, generated texts, the layer table, samples and depth units.

#include <gtest/gtest.h>

#include <QFile>

#include "core/process_values.h"
#include "framework/persistent/collection_queries.h"
#include "framework/persistent/valid_info.h"
#include "framework/persistent/version_history.h"
#include "model/grounddescriptions/ugl_conf.h"
#include "model/grounddescriptions/ugl_configs.h"
#include "model/grounddescriptions/ugl_ground_description.h"
#include "model/grounddescriptions/ugl_object_intf.h"
#include "model/grounddescriptions/xslt_transform.h"
#include "model/objecttypes/input_mask.h"
#include "model/objecttypes/mask_item_edit.h"
#include "model/tables/field_defs.h"
#include "model/tables/record.h"
#include "model/tables/table.h"
#include "model/tables/table_data.h"
#include "model/tables/table_description.h"
#include "model/tables/table_structure.h"
#include "sep3_fixture.h"
#include "../../framework/persistent/stream_test_util.h"

// A stored object for the tests: tables by descriptor, sample records, structures.
class TTestStoredObject : public TV_Vardok, public IUGLVardokObject {
  VARDOK_CLASS(TTestStoredObject, TV_Vardok)

 public:
  // The object owns tables, structures and records; callers get plain pointers. These stay valid
  // when a vector grows, as the objects lie on the heap, and end when the entry is removed.
  std::vector<std::unique_ptr<TVClass_Table>> Tables;
  std::vector<std::unique_ptr<TVClass_TableStructure>> Structures;
  std::vector<std::unique_ptr<TVClass_Record>> SampleRecords;

  // Takes over AStructure and also copies it into the table, so the table and the structure lookup
  // each have their own. The descriptor is set on both, or lookups by table and by structure would
  // disagree.
  TVClass_Table* AddTable(const QString& ADescriptor, std::unique_ptr<TVClass_TableStructure> AStructure) {
    auto t = TVClass_Table::CreateRuntime(this);
    t->GetTableStructure()->AssignClass(AStructure.get());
    t->GetTableStructure()->Description()->SetTab_Desc(ADescriptor);
    Structures.push_back(std::move(AStructure));
    Structures.back()->Description()->SetTab_Desc(ADescriptor);
    Tables.push_back(std::move(t));
    return Tables.back().get();
  }
  // Returns the first class data of the wanted class and passes over tables that have none. ADesc
  // is written on a hit and left alone otherwise.
  TV_Vardok* TABLES_FindTableClassData(qint32 AClassID, QString& ADesc) const override {
    for (const auto& t : Tables)
      if (TV_Vardok* d = t->GetTableClassData())
        if (d->GetVardokClassRegGUID() == AClassID) {
          ADesc = t->TableDescriptor();
          return d;
        }
    return nullptr;
  }
  // Ignores case and returns the first match in the order of adding, as TABLES_FindTable does.
  TVClass_TableStructure* TABLES_FindDataStructure(const QString& ADesc) const override {
    for (const auto& s : Structures)
      if (s->StructureDescriptor().compare(ADesc, Qt::CaseInsensitive) == 0) return s.get();
    return nullptr;
  }
  QString TABLES_FindDataStructureDesc(qint32 AKind) const override {
    for (const auto& s : Structures)
      if (s->Description()->Tab_Type() == AKind) return s->StructureDescriptor();
    return QString();
  }
  TVClass_Table* TABLES_FindTable(const QString& ADesc) const override {
    for (const auto& t : Tables)
      if (t->TableDescriptor().compare(ADesc, Qt::CaseInsensitive) == 0) return t.get();
    return nullptr;
  }
  // An existing table is returned as it is. Otherwise one is made from the stored structure of
  // that name, and without such a structure the result is null.
  TVClass_Table* TABLES_TableNeeded(const QString& ADesc) override {
    if (TVClass_Table* t = TABLES_FindTable(ADesc)) return t;
    const TVClass_TableStructure* s = TABLES_FindDataStructure(ADesc);
    if (!s) return nullptr;
    // Both copies are made before the structure s points to is freed.
    auto copy = TVClass_TableStructure::CreateRoot();
    copy->AssignClass(s);
    auto again = TVClass_TableStructure::CreateRoot();
    again->AssignClass(s);
    // Removes the last entry, so the structure asked for has to be the one added last.
    Structures.pop_back();  // AddTable keeps its own copy of the structure again
    TVClass_Table* t = AddTable(ADesc, std::move(copy));
    // The table of the synthetic sample log carries a single borehole as its class data, whereas
    // the main table carries a whole ground description with a collection of boreholes.
    if (ADesc.startsWith(QStringLiteral("%G1SMPGD")))
      t->SetTableClassData(TV_Vardok::Create(TVClass_UGL_Borehole::StaticClass()));
    Structures.push_back(std::move(again));
    return t;
  }
  // Adds a structure with just a descriptor and a kind, and ignores the remaining arguments. It
  // makes no table; TABLES_TableNeeded can do that from this entry.
  TVClass_TableStructure* OBJECTTYPECHANGE_AddStructure_PrepareForGraphic(const QString& ADesc, const QString&,
                                                                          qint32 AKind, qint32, qint32) override {
    auto s = TVClass_TableStructure::CreateRoot();
    s->Description()->SetTab_Desc(ADesc);
    s->Description()->SetTab_Type(quint16(AKind));
    Structures.push_back(std::move(s));
    return Structures.back().get();
  }
  // Lists the value of field 2 with its record attached. Records without that value are left out.
  // The list points into SampleRecords, so a record must outlive it.
  void INVID_PrepareINVIDs(qint32, const QString&, const QString&, const QString&, bool,
                           TVardokStringList& AList) override {
    for (const auto& r : SampleRecords)
      if (!r->GetValue(2).isEmpty()) AList.Add(r->GetValue(2), r.get());
  }
  // Keeps what the last translation was called with, so a test can check it; -1 means there was no
  // call yet.
  qint32 LastLanguage = -1;
  QString LastUnitSystem;
  // Stands in for the macro translation: "$3$ layer" with "mS" in field "3" becomes "mS layer". A
  // structure without that field gives an empty text in its place.
  QString TRANSLATE_RecordData(const QString& AMacro, qint32 ALanguage, const QString& AUnitSystem,
                               const TVClass_Record* ARecord, const TVClass_TableStructure* AStructure,
                               quint32) override {
    LastLanguage = ALanguage;
    LastUnitSystem = AUnitSystem;
    // "$3$" stands for the value of field "3".
    QString s = AMacro;
    const qint32 f = AStructure->FindFieldIndex(QStringLiteral("3"));
    return s.replace(QStringLiteral("$3$"), f >= 0 ? ARecord->GetValue(f) : QString());
  }
};
VARDOK_IMPLEMENT_CLASS(TTestStoredObject, TV_Vardok, 0)

namespace {

// Matches both root elements, because the fixture uses it for layers and sub-layers alike. It
// writes the values of all CONTENT elements separated by commas, so "fS(u)" comes out as
// "Feinsand, schluffig".
const char* const kMainSheet = R"XSL(<xsl:stylesheet version="1.0" xmlns:xsl="http://www.w3.org/1999/XSL/Transform">
<xsl:output method="text"/>
<xsl:template match="/MAINLAYER|/SUBLAYER"><xsl:for-each select="INTERBEDDING//CONTENT"><xsl:value-of select="@Value"/><xsl:if test="position()!=last()">, </xsl:if></xsl:for-each></xsl:template>
</xsl:stylesheet>)XSL";

// Hands its input back unchanged, which lets a test look at the XML a layer gives to its style
// sheets.
const char* const kCopySheet = R"XSL(<xsl:stylesheet version="1.0" xmlns:xsl="http://www.w3.org/1999/XSL/Transform">
<xsl:output method="xml" encoding="UTF-8" omit-xml-declaration="yes"/>
<xsl:template match="/"><xsl:copy-of select="."/></xsl:template>
</xsl:stylesheet>)XSL";

// Adds a configuration and a stored object to the SEP3 dictionaries. The configuration is saved to
// a file and loaded through the global list, so tests have to change the loaded one, found with
// FindUGL. It has one standard with the properties 3, 4 and 5; ground type 1 uses 4 and 3, ground
// type 2 uses 3 and 5.
class GroundDescriptionTest : public SEP3Fixture {
 protected:
  void SetUp() override {
    SEP3Fixture::SetUp();
    CreateVardokUGLConfigs();
    auto conf = TVClass_UGL_Conf::CreateRoot();
    auto* s = conf->GetUGL_Conf_Standards()->AddClassToCollection<TVClass_UGL_Conf_Standard>();
    s->SetStandardID(1);
    s->SetName(QStringLiteral("SEP"));
    s->SetClassLanguage(1);
    for (quint16 id : {3, 4, 5}) {
      auto* p = s->UGL_Conf_Properties()->AddClassToCollection<TVClass_UGL_Conf_Property>();
      p->SetPropertyID(id);
      p->Name_LocalizeStrings()->SetString(gstr_english, QStringLiteral("P%1").arg(id));
      // Property 3 alone is coded with a dictionary; 4 and 5 take free text.
      if (id == 3) p->SetDictionary(QStringLiteral("S3PETRO"));
    }
    // The order of the links matters: a ground type's properties and the generated XML follow it.
    auto addType = [&](quint16 id, std::initializer_list<quint16> links) {
      auto* g = s->UGL_Conf_GroundTypes()->AddClassToCollection<TVClass_UGL_Conf_GroundType>();
      g->SetGUID(id);
      g->SetCode(QStringLiteral("G%1").arg(id));
      g->Name_LocalizeStrings()->SetString(gstr_english, QStringLiteral("Type %1").arg(id));
      for (quint16 l : links) g->UGL_Conf_PropertyLinks()->AddClassToCollection<TVClass_UGL_Conf_PropertyLink>()->SetPropertyID(l);
      return g;
    };
    // Item 1 is the second link, the one to property 3. It makes the petrography required for
    // ground type 1, which the checks of an empty layer rely on.
    addType(1, {4, 3})->UGL_Conf_PropertyLinks()->Item(1)->SetMainRequired(true);
    s->SetInterbeddedDictionary(QStringLiteral("S3WECHS"));
    // "wl" calls for two ground types and "no" for one; CheckGroundTypeCount is tested with both.
    Install("S3WECHS", "-", {{"no", "nicht", {1}, {}, {}}, {"wl", "Wechsellagerung", {1}, {}, {}}}, {});
    addType(2, {3, 5});
    s->UGL_Conf_TransStyleSheets()->MainLayerXSL()->SetContent(QString::fromLatin1(kMainSheet));
    s->UGL_Conf_TransStyleSheets()->SubLayerXSL()->SetContent(QString::fromLatin1(kMainSheet));
    s->UGL_Conf_Samples()->SetSampleTypes(QStringLiteral("SK"));
    // A layer takes over this mark when its text is generated, which shows the configuration the
    // text came from.
    conf->GetVersionHistory()->SetStreamGUID(QStringLiteral("{V1}"));
    // The file name without its ending is the descriptor the next call loads.
    conf->SaveVardokClassToFile(Folder() + QStringLiteral("BOREHOLES.UGL"));
    VardokUGLConfigs->CheckLoadUGL(Folder(), QStringLiteral("BOREHOLES"));
    ASSERT_TRUE(VardokUGLConfigs->FindUGL(QStringLiteral("BOREHOLES")));

    Object = TTestStoredObject::CreateRoot();
    // Made from the loaded configuration. The table is named like it, and that name is how the
    // borehole finds its configuration.
    auto structure = VardokUGLConfigs->FindUGL(QStringLiteral("BOREHOLES"))->CreateLayerTableStructure(false);
    Table = Object->AddTable(QStringLiteral("BOREHOLES"), std::move(structure));
    Table->SetTableClassData(TV_Vardok::Create(TVClass_UGL_ObjectGroundDescription::StaticClass()));
    Description = static_cast<TVClass_UGL_ObjectGroundDescription*>(Table->GetTableClassData());
    Borehole = Description->UGL_Boreholes()->AddClassToCollection<TVClass_UGL_Borehole>();
  }
  void TearDown() override {
    // The stored object goes first, while the configurations and dictionaries its boreholes look
    // up still exist. Table, Description and Borehole point into it and are invalid from here on.
    Object.reset();
    FreeVardokUGLConfigs();
    XSLTClearCache();
    SEP3Fixture::TearDown();
  }

  // Appends to whatever Borehole points to at the moment, so a test can redirect it. A layer
  // stores just its bottom; its top is the bottom of the layer before it, so the order of the
  // calls matters.
  TVClass_UGL_Layer* AddLayer(double ABottom, quint16 AGroundType = 1, const QString& APetro = QString()) {
    auto* l = Borehole->LayerData()->UGL_Layers()->AddClassToCollection<TVClass_UGL_Layer>();
    l->SetBottom(ABottom);
    SetGroundType(l->UGL_Description(), AGroundType, APetro);
    return l;
  }
  // Serves layers and sub-layers. APetro may be given for ground types 1 and 2, which both have
  // property 3; for an unknown type it has to stay empty, as the property is used without a null
  // test.
  static void SetGroundType(TVClass_UGL_Description* ADesc, quint16 AGroundType, const QString& APetro) {
    TVClass_UGL_GroundType* g = ADesc->MainGroundType();
    g->SetGroundTypeID(AGroundType);
    g->PrepareNeededProperties(AGroundType, true);
    if (!APetro.isEmpty()) g->UGL_Properties()->FindProperty(3)->SetPropValue(APetro);
  }

  // Owns everything the three plain pointers below refer to.
  std::unique_ptr<TTestStoredObject> Object;
  TVClass_Table* Table = nullptr;
  TVClass_UGL_ObjectGroundDescription* Description = nullptr;
  TVClass_UGL_Borehole* Borehole = nullptr;
};

// An abstract load takes the tree as stored: a layer whose description and sub-layers are
// texts there loads without them and writes what it holds again.
TEST_F(GroundDescriptionTest, ALayerLoadedAsStoredMayLackItsDeclaredChildren) {
  const QByteArray stored = TStreamBuilder()
                                .Node(0, 0, 2)
                                .String(2, QStringLiteral("no description"))
                                .String(3, QStringLiteral("no sub-layers"))
                                .Bytes();
  auto layer = TVClass_UGL_Layer::CreateRoot();
  TVardokStream in(stored);
  layer->LoadAbstractVardokClassFromStream(in, 0, 0, 0);
  EXPECT_EQ(layer->UGL_Description(), nullptr);
  EXPECT_EQ(layer->UGL_SubLayers(), nullptr);
  EXPECT_EQ(layer->GetPVString(2), QStringLiteral("no description"));
  // Saving has to cope with the two missing children as well.
  TVardokStream out;
  layer->SaveVardokClassToStream(out);
  EXPECT_FALSE(out.Data().isEmpty());
}

TEST_F(GroundDescriptionTest, BoreholeFindsItsStandardThroughTheTable) {
  EXPECT_EQ(Borehole->UGL_Config_Descriptor(), QStringLiteral("BOREHOLES"));
  EXPECT_EQ(Borehole->StandardID(), 1);  // the first standard, set when it was added
  ASSERT_TRUE(Borehole->UGL_Config_Standard());
  EXPECT_FALSE(Description->InvalidConfigFile());
  TTV_ValidInfo info;
  EXPECT_TRUE(Borehole->ClassIsValid(Borehole, &info));
  // The configuration has no standard 5, so both the whole description and the borehole's own
  // check report it.
  Borehole->SetStandardID(5);
  EXPECT_TRUE(Description->InvalidConfigFile());
  EXPECT_FALSE(Borehole->ClassIsValid(Borehole, &info));
  EXPECT_EQ(info.ErrorMessage, GetMsgText(5863));
}

TEST_F(GroundDescriptionTest, DepthsOfLayersAndSubLayers) {
  TVClass_UGL_Layer* l1 = AddLayer(2);
  TVClass_UGL_Layer* l2 = AddLayer(5);
  EXPECT_EQ(l1->Top(), 0);
  EXPECT_EQ(l2->Top(), 2);
  TVClass_UGL_LayerData* data = Borehole->LayerData();
  EXPECT_EQ(data->FindMainLayerByDepth(2), l1);  // a boundary belongs to the upper layer
  // No layer lies above depth 0, so it belongs to the first one.
  EXPECT_EQ(data->FindMainLayerByDepth(0), l1);
  EXPECT_EQ(data->FindMainLayerByDepth(3), l2);
  EXPECT_EQ(data->FindMainLayerByDepth(6), nullptr);
  EXPECT_EQ(data->MaxDepth(), 5);

  auto* sub = l2->UGL_SubLayers()->AddClassToCollection<TVClass_UGL_SubLayer>();
  // A new sub-layer starts in the "at" form with one depth. That form has to be switched off
  // before a separate top or bottom is tried.
  EXPECT_TRUE(sub->AtDefined());
  TTV_ValidInfo info;
  EXPECT_FALSE(sub->ClassIsValid(sub, &info));
  EXPECT_EQ(info.ErrorMessage, GetMsgText(5890));
  sub->SetAtDefined(false);
  sub->SetBottomDefined(true);
  sub->SetBottom(5);
  // A depth on the lower edge of the layer is moved in by 0.001, so 5 becomes 4.999. The same
  // holds below, where the top is 5.
  EXPECT_DOUBLE_EQ(sub->RemarkDepth(), 4.999);
  // A top that is not defined falls back to the top of the layer, here 2.
  EXPECT_EQ(sub->TopCalculated(), 2);
  sub->SetBottomDefined(false);
  sub->SetTopDefined(true);
  sub->SetTop(5);
  EXPECT_DOUBLE_EQ(sub->RemarkDepth(), 4.999);
  // In the "at" form the bottom value counts although BottomDefined is off.
  sub->SetAtDefined(true);
  sub->SetBottom(4.5);
  EXPECT_EQ(sub->BottomCalculated(), 4.5);
  sub->SetAtDefined(false);
  // Depth 1 lies above the layer, which begins at 2.
  sub->SetTop(1);
  EXPECT_FALSE(sub->ClassIsValid(sub, &info));
  EXPECT_EQ(info.ErrorMessage, GetMsgText(1876));

  // A bottom of 0 has a message of its own. A bottom of 4 is refused for another reason: the layer
  // before it already reaches down to 5.
  TVClass_UGL_Layer* zero = AddLayer(0);
  EXPECT_FALSE(zero->ClassIsValid(zero, &info));
  EXPECT_EQ(info.ErrorMessage, GetMsgText(5983));
  zero->SetBottom(4);
  EXPECT_FALSE(zero->ClassIsValid(zero, &info));
  EXPECT_EQ(info.ErrorMessage, GetMsgText(1845));
}

TEST_F(GroundDescriptionTest, GroundTypeCountAndPropertiesFollowTheConfiguration) {
  TVClass_UGL_Layer* l = AddLayer(2, 1, QStringLiteral("fS"));
  TVClass_UGL_Description* d = l->UGL_Description();
  EXPECT_EQ(d->UGL_GroundTypes()->Count(), 1);
  d->SetInterbeddedCode(QStringLiteral("wl"));
  d->CheckGroundTypeCount();
  EXPECT_EQ(d->UGL_GroundTypes()->Count(), 2);
  // Adds a third ground type, so the next check has to remove two and not just one.
  d->UGL_GroundTypes()->AddClassToCollection<TVClass_UGL_GroundType>();
  d->SetInterbeddedCode(QStringLiteral("no"));
  d->CheckGroundTypeCount();
  EXPECT_EQ(d->UGL_GroundTypes()->Count(), 1);
  // An empty code still counts as interbedded but not as a valid code, so the two questions must
  // be kept apart.
  d->SetInterbeddedCode(QString());
  EXPECT_TRUE(d->IsInterbedded());
  EXPECT_FALSE(d->HasValidInterbeddedCode());

  TVClass_UGL_GroundType* g = d->MainGroundType();
  TVClass_UGL_Properties* props = g->UGL_Properties();
  ASSERT_EQ(props->Count(), 2);
  EXPECT_EQ(props->Item(0)->PropertyGUID(), 4);
  props->Item(0)->SetPropValue(QStringLiteral("kept?"));
  QString loose;
  // Ground type 2 has no property 4, so its value would be lost with the change. The result is
  // true and the names are listed, each followed by a line break.
  EXPECT_TRUE(g->CheckLooseProperties(2, loose));
  EXPECT_EQ(loose, QStringLiteral("P4\r\n"));
  props->Item(0)->SetPropValue(QString());
  // An empty value is no loss, although the property itself will still go.
  EXPECT_FALSE(g->CheckLooseProperties(2, loose));
  // The new type is passed in, so the properties can be prepared before the type number is set.
  g->PrepareNeededProperties(2, true);
  g->SetGroundTypeID(2);
  ASSERT_EQ(props->Count(), 2);
  EXPECT_EQ(props->Item(0)->PropertyGUID(), 3);  // kept with its value and place
  EXPECT_EQ(props->Item(0)->PropValue(), QStringLiteral("fS"));
  // Property 4 has been dropped and 5 added, which leaves the links of ground type 2 in their
  // order.
  EXPECT_EQ(props->Item(1)->PropertyGUID(), 5);
  EXPECT_EQ(props->Item(1)->PropertyName(), QStringLiteral("P5"));
  EXPECT_EQ(g->GetUserClassName(), QStringLiteral("Type 2"));

  // Checks: a required empty property names itself; a coded value is checked as SEP3.
  TVClass_UGL_Layer* other = AddLayer(4, 1);
  TTV_ValidInfo info;
  EXPECT_FALSE(other->UGL_Description()->MainGroundType()->ClassIsValid(nullptr, &info));
  EXPECT_EQ(info.ErrorMessage, GetMsgTextFmt(5878, {QStringLiteral("P3")}));
  TVClass_UGL_GroundType* none = other->UGL_Description()->MainGroundType();
  // No ground type 9 is configured, and this is reported instead of a missing property.
  none->SetGroundTypeID(9);
  EXPECT_FALSE(none->ClassIsValid(nullptr, &info));
  EXPECT_EQ(info.ErrorMessage, GetMsgText(5865));
  EXPECT_EQ(d->AGSLegendNumber(), QString());
  // The number is shown without its empty decimals; with no result stored the text is empty.
  d->VLQ_RESULT = QStringLiteral("12.0000");
  EXPECT_EQ(d->AGSLegendNumber(), QStringLiteral("12"));
}

TEST_F(GroundDescriptionTest, GroundTypeNamesFromAMacroUseThePreviewLanguageAndBasicUnits) {
  TVClass_UGL_Conf_GroundType* confType =
      VardokUGLConfigs->FindUGL(QStringLiteral("BOREHOLES"))->GetUGL_Conf_Standards()->Item(0)->UGL_Conf_GroundTypes()->FindGroundType(2);
  ASSERT_TRUE(confType);
  // Changes the loaded configuration, which is freed in TearDown, so other tests do not see the
  // macro.
  confType->SetClassNameDescriptionMacro(QStringLiteral("$3$ layer"));
  TVClass_UGL_GroundType* g = AddLayer(3, 2, QStringLiteral("mS"))->UGL_Description()->MainGroundType();
  // Both settings are global and put back at the end. Use EXPECT and not ASSERT in between, since
  // ASSERT would leave the test before they are restored.
  const QString unitSystem = CurrentUnitSystemID();
  const TResourceLanguage preview = DataPreviewLanguage;
  // A user unit system must not reach the name; the preview language must.
  SetCurrentUnitSystemID(QStringLiteral("{6F1D3C0A-0000-4000-8000-000000000001}"));
  DataPreviewLanguage = gstr_english;
  EXPECT_EQ(g->GetUserClassName(), QStringLiteral("mS layer"));
  EXPECT_EQ(Object->LastLanguage, qint32(gstr_english));
  // The unit system arrives empty although the user has one set.
  EXPECT_EQ(Object->LastUnitSystem, QString());
  SetCurrentUnitSystemID(unitSystem);
  DataPreviewLanguage = preview;
}

TEST_F(GroundDescriptionTest, InputMaskHasALabelAndAnEditPerVisibleProperty) {
  TVClass_UGL_Layer* l = AddLayer(2, 1);
  std::unique_ptr<TVClass_Mask> mask = l->UGL_Description()->MainGroundType()->InputMaskNeeded(false, 100);
  ASSERT_TRUE(mask);
  EXPECT_EQ(mask->Descriptor(), QStringLiteral("$_UGLRT"));
  EXPECT_EQ(mask->Width(), 340);
  EXPECT_EQ(mask->Height(), 90);
  ASSERT_EQ(mask->MaskPages()->Count(), 1);
  const TV_Vardok* items = mask->MaskPages()->CollectionItemClass(0)->GetObjectAs<TV_Vardok>(2);
  // Ground type 1 has two properties and each gives a label followed by an edit. Item 0 is
  // therefore the label of property 4 and item 3 the edit of property 3.
  ASSERT_EQ(items->Count(), 4);
  auto* label = dynamic_cast<TVClass_MaskItem_Label*>(items->CollectionItemClass(0));
  auto* edit = dynamic_cast<TVClass_MaskItem_Edit*>(items->CollectionItemClass(3));
  ASSERT_TRUE(label && edit);
  EXPECT_EQ(label->UGLPropertyGUID, 4);
  // The field name is the property number as text. Property 3 is the one with a dictionary, and
  // its edit validates as VDictV.
  EXPECT_EQ(edit->FieldName(), QStringLiteral("3"));
  EXPECT_EQ(edit->ValidationType(), VDictV);
  // An unknown ground type gives no mask, so callers have to expect null.
  TVClass_UGL_GroundType* none = AddLayer(3, 7)->UGL_Description()->MainGroundType();
  EXPECT_FALSE(none->InputMaskNeeded(false, 100));
}

TEST_F(GroundDescriptionTest, TextsAreGeneratedByTheStyleSheet) {
  TVClass_UGL_Layer* l = AddLayer(2, 1, QStringLiteral("fS(u)"));
  l->GenerateDescription();
  EXPECT_EQ(l->Description(), QStringLiteral("Feinsand, schluffig"));
  EXPECT_EQ(l->UGL_LayerStreamGUID(), QStringLiteral("{V1}"));

  // The XML form: properties in the configuration's link order, not the stored one.
  auto sheet = TVClass_UGL_Conf_TransStyleSheet::CreateRoot();
  sheet->SetContent(QString::fromLatin1(kCopySheet));
  // Passes a style sheet of its own and returns the text, leaving the layer's stored description
  // alone.
  const QString form = Borehole->XSLGenerateDescription(l, sheet.get(), 1);
  EXPECT_TRUE(form.startsWith(QStringLiteral("<MAINLAYER "))) << form.toStdString();
  // Depths are written with four decimals, and the first layer begins at 0 although no top is
  // stored for it.
  EXPECT_TRUE(form.contains(QStringLiteral("From=\"0.0000\""))) << form.toStdString();
  EXPECT_TRUE(form.contains(QStringLiteral("To=\"2.0000\""))) << form.toStdString();
  // Attribute order in the text is the XML writer's; element order is what counts.
  EXPECT_LT(form.indexOf(QStringLiteral("Name=\"P4\"")), form.indexOf(QStringLiteral("Name=\"P3\"")))
      << form.toStdString();
  EXPECT_TRUE(form.contains(QStringLiteral("<INTERBEDDING ")));
  EXPECT_TRUE(form.contains(QStringLiteral("Name=\"Type 1\"")));
  EXPECT_TRUE(form.contains(QStringLiteral("<ATTRIBUTES>"))) << form.toStdString();

  // A user-written text survives a regeneration without overwrite.
  auto* sub = l->UGL_SubLayers()->AddClassToCollection<TVClass_UGL_SubLayer>();
  sub->SetTop(1);
  sub->SetTopDefined(true);
  SetGroundType(sub->UGL_Description(), 2, QStringLiteral("mS"));
  l->SetDescription(QStringLiteral("mine"));
  l->SetUserDefinedDescription(true);
  // Without overwrite the layer keeps "mine", while the sub-layer, which has no user text, is
  // generated.
  Borehole->GenerateDescriptionComplete(false);
  EXPECT_EQ(l->Description(), QStringLiteral("mine"));
  EXPECT_EQ(sub->Description(), QStringLiteral("Mittelsand"));
  // With overwrite the user text is replaced and its mark is cleared, so later runs treat the
  // layer as generated again.
  Borehole->GenerateDescriptionComplete(true);
  EXPECT_EQ(l->Description(), QStringLiteral("Feinsand, schluffig"));
  EXPECT_FALSE(l->UserDefinedDescription());

  // On one line every form of line break is one blank.
  l->SetDescription(QStringLiteral("a\r\nb\rc\nd"));
  sub->SetDescription(QStringLiteral("e\nf"));
  EXPECT_EQ(l->DescriptionWithoutLF(), QStringLiteral("a b c d"));
  EXPECT_EQ(sub->DescriptionWithoutLF(), QStringLiteral("e f"));
  // Puts the generated texts back, because the search at the end of the test needs them.
  Borehole->GenerateDescriptionComplete(true);

  // Changed data under a user text only marks the layer, whose check then fails.
  l->SetUserDefinedDescription(true);
  // The user text is not replaced here. The layer just remembers that text and data may differ,
  // and the check reports this until the matter is settled.
  l->CheckAutoCalcDescription();
  EXPECT_TRUE(l->MustCalcDescription);
  TTV_ValidInfo info;
  EXPECT_FALSE(l->ClassIsValid(l, &info));
  EXPECT_TRUE(info.ErrorMessage.startsWith(GetMsgTextFmt(5889, {GetMsgText(5844)})));

  EXPECT_EQ(Borehole->GetDefaultMacro(0), QStringLiteral("$GEOLDESC$\\§\\$GEOLDESC$§"));
  // Finds "Feinsand, schluffig" and "Mittelsand", one hit in each text. The field name is matched
  // without regard to case, and an unknown field gives 0.
  EXPECT_EQ(Borehole->SearchAndReplace(QStringLiteral("geoldesc"), QStringLiteral("sand"), QStringLiteral("SAND")), 2);
  EXPECT_EQ(Borehole->SearchAndReplace(QStringLiteral("OTHER"), QStringLiteral("S"), QStringLiteral("s")), 0);
}

TEST_F(GroundDescriptionTest, AdjectivesFollowTheFirstNounInTranslationTypes8And22) {
  TVClass_Dictionary* petro = VardokDictionaryRegistration->GetDictionaryByDescriptor(QStringLiteral("S3PETRO"));
  // Sets text, gender and inflection of a code for one translation type. The dictionary is changed
  // in memory and not in its file.
  auto define = [&](const char* code, quint16 standard, const QString& text, TCWB_GrammatikType type, bool inflects) {
    TVClass_DictionaryCodeDef* def =
        petro->Codes()->SEARCH_SearchCode(QString::fromLatin1(code), false)->CodeDefs()->LanguageCodeDefNeeded(standard);
    def->SetLong(text);
    def->Grammar()->SetGrammarType(type);
    def->Grammar()->SetPVBoolean(1, inflects);
  };
  define("fS", 8, QStringLiteral("sandx"), gcgrat_frau, false);
  // The adjective is entered in its masculine form and marked as inflected, while the noun is
  // feminine. In the output the ending must follow the noun: "siltyo" becomes "siltya", and the
  // Russian word changes in the same way.
  define("u", 8, QStringLiteral("siltyo"), gcgrat_man, true);
  define("fS", 22, QString::fromUtf8("песок"), gcgrat_frau, false);
  define("u", 22, QString::fromUtf8("пылеватый"), gcgrat_man, true);
  TVClass_UGL_Layer* l = AddLayer(2, 1, QStringLiteral("fS(u)"));
  auto sheet = TVClass_UGL_Conf_TransStyleSheet::CreateRoot();
  sheet->SetContent(QString::fromLatin1(kCopySheet));
  EXPECT_TRUE(Borehole->XSLGenerateDescription(l, sheet.get(), 8).contains(QStringLiteral("Value=\"siltya\"")));
  const QString russian = Borehole->XSLGenerateDescription(l, sheet.get(), 22);
  EXPECT_TRUE(russian.contains(QString::fromUtf8("Value=\"пылеватая\""))) << russian.toStdString();
}

TEST_F(GroundDescriptionTest, ExtendedStyleSheetsServeTheUsersChoiceAndTheirOwnFields) {
  TVClass_UGL_Conf* conf = VardokUGLConfigs->FindUGL(QStringLiteral("BOREHOLES"));
  TVClass_UGL_Conf_Standard* standard = conf->GetUGL_Conf_Standards()->Item(0);
  // A further pair of style sheets, found by its macro name without regard to case. Just the main
  // layer sheet is filled, as the test has no sub-layers.
  auto* pair = standard->UGL_Conf_ExtendedTransStyleSheets()->AddClassToCollection<TVClass_UGL_Conf_TransStyleSheets>();
  pair->SetMacroName(QStringLiteral("SHORT"));
  pair->SetName(QStringLiteral("Short"));
  pair->MainLayerXSL()->SetContent(QStringLiteral(
      "<xsl:stylesheet version=\"1.0\" xmlns:xsl=\"http://www.w3.org/1999/XSL/Transform\"><xsl:output method=\"text\"/>"
      "<xsl:template match=\"/\">short:<xsl:value-of select=\"count(//CONTENT)\"/></xsl:template></xsl:stylesheet>"));
  TVClass_UGL_Layer* l = AddLayer(2, 1, QStringLiteral("fS(u)"));
  EXPECT_EQ(Borehole->FindSpecialTranslationStyle(QStringLiteral("short")), pair);
  EXPECT_EQ(Borehole->FindSpecialTranslationStyle(QStringLiteral("none")), nullptr);

  auto structure = Borehole->CreateLayerTableStructure();
  // Adds a field named after the macro. It has to exist before TranslateSpecialStyles writes its
  // text to the record.
  Borehole->AddSpecialTranslationStyleFields(structure->FieldDefs());
  auto record = TVClass_Record::CreateRoot();
  Borehole->TranslateSpecialStyles(l, structure.get(), record.get());
  // The sheet counts the CONTENT elements: "fS" and "u" make two.
  EXPECT_EQ(record->GetValue(structure->FindFieldIndex(QStringLiteral("SHORT"))), QStringLiteral("short:2"));

  // While this entry is set, the layer's normal description comes from the extended sheet. Once
  // the list is cleared, the standard's own sheet serves again.
  conf->UserTranslationStyles = {QStringLiteral("1=short")};
  l->GenerateDescription();
  EXPECT_EQ(l->Description(), QStringLiteral("short:2"));
  conf->UserTranslationStyles.clear();
  l->GenerateDescription();
  EXPECT_EQ(l->Description(), QStringLiteral("Feinsand, schluffig"));

  Borehole->FillOutLayerRecord(l, record.get());
  EXPECT_TRUE(Borehole->CalulateLayerSelection(1, QStringLiteral("$GEOLDESC$ = 'Feinsand, schluffig'")));
  EXPECT_FALSE(Borehole->CalulateLayerSelection(1, QStringLiteral("$GEOLDESC$ = 'Kies'")));
  // A condition that fits is not enough: with 9 as the first argument the result is false,
  // although the same condition holds with 1.
  EXPECT_FALSE(Borehole->CalulateLayerSelection(9, QStringLiteral("$GEOLDESC$ = 'Feinsand, schluffig'")));
}

TEST_F(GroundDescriptionTest, StyleSheetsMayNotReachFilesOrTheNetwork) {
  TVClass_UGL_Layer* l = AddLayer(2, 1, QStringLiteral("fS"));
  l->SetDescription(QStringLiteral("before"));
  // The file exists and can be read, so an error below cannot come from a missing file.
  QFile secret(Folder() + QStringLiteral("secret.xml"));
  ASSERT_TRUE(secret.open(QIODevice::WriteOnly));
  secret.write("<s>secret</s>");
  secret.close();
  auto sheet = TVClass_UGL_Conf_TransStyleSheet::CreateRoot();
  // Three bodies: one reads the file, one a network address, and one leaves a quote open, so the
  // sheet is not well-formed XML. Each has to end in an error that carries message 2660.
  for (const QString& body :
       {QStringLiteral("<xsl:value-of select=\"document('%1')\"/>").arg(Folder() + QStringLiteral("secret.xml")),
        QStringLiteral("<xsl:value-of select=\"document('http://127.0.0.1:9/x')\"/>"),
        QStringLiteral("<xsl:value-of select=\"")}) {
    sheet->SetContent(QStringLiteral("<xsl:stylesheet version=\"1.0\" xmlns:xsl=\"http://www.w3.org/1999/XSL/Transform\">"
                                     "<xsl:output method=\"text\"/><xsl:template match=\"/\">") +
                      body + QStringLiteral("</xsl:template></xsl:stylesheet>"));
    try {
      const QString out = Borehole->XSLGenerateDescription(l, sheet.get(), 0);
      EXPECT_FALSE(out.contains(QStringLiteral("secret"))) << body.toStdString();
      // Reached when no exception came, so a sheet that ran without an error fails the test even
      // if its output is harmless.
      ADD_FAILURE() << "no error for " << body.toStdString();
    } catch (const EVardokError& e) {
      EXPECT_TRUE(e.Errors().join(u'\n').contains(GetMsgText(2660))) << body.toStdString();
    }
  }
  // An entity that names a file is not loaded.
  try {
    // Two outcomes are accepted here: an error, or a text without the file's content.
    const QString out = XSLTTransform(
        QStringLiteral("<!DOCTYPE a [<!ENTITY x SYSTEM \"%1\">]><a>&x;</a>").arg(Folder() + QStringLiteral("secret.xml")),
        QStringLiteral("<xsl:stylesheet version=\"1.0\" xmlns:xsl=\"http://www.w3.org/1999/XSL/Transform\">"
                       "<xsl:output method=\"text\"/><xsl:template match=\"/\"><xsl:value-of select=\".\"/>"
                       "</xsl:template></xsl:stylesheet>"));
    EXPECT_FALSE(out.contains(QStringLiteral("secret")));
  } catch (const EVardokError&) {
  }
  // The transformations above return or throw; none of them may touch the stored description.
  EXPECT_EQ(l->Description(), QStringLiteral("before"));
}

TEST_F(GroundDescriptionTest, LayerTableHasOneRecordPerLayerAndSubLayer) {
  TVClass_UGL_Layer* l1 = AddLayer(2, 1, QStringLiteral("fS"));
  AddLayer(5, 2, QStringLiteral("mS"));
  for (double top : {0.5, 1.0}) {
    auto* sub = l1->UGL_SubLayers()->AddClassToCollection<TVClass_UGL_SubLayer>();
    sub->SetAtDefined(false);
    sub->SetTop(top);
    sub->SetTopDefined(true);
    SetGroundType(sub->UGL_Description(), 2, QStringLiteral("G"));
  }
  // The code is set after the petrography, so the layer now has two ground types, and its own
  // record can no longer show a single value.
  l1->UGL_Description()->SetInterbeddedCode(QStringLiteral("wl"));
  l1->UGL_Description()->CheckGroundTypeCount();
  auto table = TVClass_Table::CreateRoot();
  Borehole->LayerData()->CreateVardokLayerTable(table.get(), QString(), false);
  // Two layers and the two sub-layers of the first one make four records.
  ASSERT_EQ(table->GetRecordCount(), 4);
  const TVClass_TableStructure* s = table->GetTableStructure();
  const qint32 id = s->GetDepthLayerIDFld(), cnt = s->GetDepthLayerCntFld();
  const qint32 from = s->GetDepthFromFldNr(), to = s->GetDepthToFldNr();
  // Standard 1 and property 3 make up the field name.
  const qint32 petro = s->FindFieldIndex(QStringLiteral("UGL_0001_0003"));
  // Each pair is the layer's index and a counter within the layer. The counter is 0 for the layer
  // itself and 1 or 2 for its sub-layers, which follow it directly.
  const std::pair<int, int> expected[] = {{0, 0}, {0, 1}, {0, 2}, {1, 0}};
  for (int i = 0; i < 4; ++i) {
    const TVClass_Record* r = table->GetRecord(i);
    EXPECT_EQ(r->GetValueInt(id), expected[i].first) << i;
    EXPECT_EQ(r->GetValueInt(cnt), expected[i].second) << i;
    EXPECT_TRUE(r->VardokTag) << i;
  }
  // The first layer has no stored top, and its field stays empty instead of showing 0.
  EXPECT_TRUE(table->GetRecord(0)->GetValue(from).isEmpty());
  EXPECT_EQ(table->GetRecord(0)->GetValueReal(to), 2);
  EXPECT_TRUE(table->GetRecord(0)->GetValue(petro).isEmpty());  // interbedded: no values
  EXPECT_EQ(table->GetRecord(1)->GetValue(petro), QStringLiteral("G"));
  EXPECT_EQ(table->GetRecord(1)->GetValueReal(from), 0.5);
  EXPECT_EQ(table->GetRecord(3)->GetValue(petro), QStringLiteral("mS"));
}

TEST_F(GroundDescriptionTest, SamplesFollowTheSampleTableAndFormASyntheticLog) {
  // Field 2 holds the identifier, 3 and 4 the depths, 5 the name and 7 the sample type, which is
  // the "SK" named in the configuration.
  auto sampleRecord = [&](const char* invid, double top, double bottom, const char* name) {
    auto r = TVClass_Record::CreateRoot();
    r->SetValue(2, QString::fromLatin1(invid));
    r->SetValueReal(3, top);
    r->SetValueReal(4, bottom);
    r->SetValue(5, QString::fromLatin1(name));
    r->SetValue(7, QStringLiteral("SK"));
    Object->SampleRecords.push_back(std::move(r));
  };
  // The deeper sample is added first, so the order found later can only come from sorting. The
  // third record has no identifier and must give no entry.
  sampleRecord("PRJ0010007009002", 3, 4, "B");
  sampleRecord("PRJ0010007009001", 1, 2, "A");
  sampleRecord("", 5, 6, "none");
  Borehole->UGL_PrepareSamples();
  TVClass_UGL_Samples* samples = Borehole->SampleData()->UGL_Samples();
  ASSERT_EQ(samples->Count(), 2);
  EXPECT_EQ(samples->Item(0)->SampleName, QStringLiteral("A"));  // sorted by top
  for (qint32 i = 0; i < 2; ++i) {
    auto* l = samples->Item(i)->LayerData()->UGL_Layers()->AddClassToCollection<TVClass_UGL_Layer>();
    // Depths within a sample count from the sample's top. Sample A begins at 1, so this bottom of
    // 1 lies at depth 2 in the borehole.
    l->SetBottom(1);
  }
  EXPECT_EQ(samples->Item(0)->LayerData()->UGL_Layers()->Item(0)->BottomSampleLayer(), 2);
  // The identifier is matched without regard to case, and the depth is one in the borehole: 3.5
  // falls into the layer of sample B, from 3 to 4. With true as the last argument the same depth
  // finds nothing, as it is not where the layer begins.
  EXPECT_EQ(Borehole->SampleData()->FindLayerByFromDepth(QStringLiteral("prj0010007009002"), 3.5, false),
            samples->Item(1)->LayerData()->UGL_Layers()->Item(0));
  EXPECT_EQ(Borehole->SampleData()->FindLayerByFromDepth(QStringLiteral("PRJ0010007009002"), 3.5, true), nullptr);

  // Builds the log as a table of its own in the stored object, under the name looked up next.
  Borehole->CreateSampleBorelog_PrepareForGraphic(QStringLiteral("BOREHOLES"), true);
  TVClass_Table* log = Object->TABLES_FindTable(QStringLiteral("%G1SMPGD"));
  ASSERT_TRUE(log);
  auto* logBorehole = dynamic_cast<TVClass_UGL_Borehole*>(log->GetTableClassData());
  ASSERT_TRUE(logBorehole);
  const TVClass_UGL_Layers* layers = logBorehole->LayerData()->UGL_Layers();
  // The samples cover 1 to 2 and 3 to 4. Two empty layers fill the gaps from 0 to 1 and from 2 to
  // 3, so the log runs without a break from the surface.
  ASSERT_EQ(layers->Count(), 4);
  const struct {
    double Bottom;
    bool Gap;
  } expected[] = {{1, true}, {2, false}, {3, true}, {4, false}};
  for (qint32 i = 0; i < 4; ++i) {
    EXPECT_EQ(layers->Item(i)->Bottom(), expected[i].Bottom) << i;
    EXPECT_EQ(layers->Item(i)->RuntimeEmptySampleLayer, expected[i].Gap) << i;
  }
  EXPECT_EQ(logBorehole->UGL_Config_Descriptor(), QStringLiteral("BOREHOLES"));

  // Replaces the leading "PRJ001" and the four digits after it, so 0007 becomes 0012. The rest,
  // "009001", stays.
  samples->ChangeINVID(QStringLiteral("PRJ002"), 12);
  EXPECT_EQ(samples->Item(0)->INVID(), QStringLiteral("PRJ0020012009001"));
  // Entries follow the records: the renumbered ones go, the listed one comes back empty.
  Object->SampleRecords.erase(Object->SampleRecords.begin());
  // The record removed is that of sample B, which was added first. A is left under its old
  // identifier, which no longer matches the renumbered entry, so a new one without layers is made.
  Borehole->UGL_PrepareSamples();
  ASSERT_EQ(samples->Count(), 1);
  EXPECT_EQ(samples->Item(0)->INVID(), QStringLiteral("PRJ0010007009001"));
  EXPECT_EQ(samples->Item(0)->LayerData()->UGL_Layers()->Count(), 0);
}

TEST_F(GroundDescriptionTest, DepthsWithoutADepthFieldStayInMetres) {
  // The stored object now has two tables of this name and a lookup returns the older one, so the
  // new table is used through its pointer.
  TVClass_Table* plain = Object->AddTable(QStringLiteral("BOREHOLES"), TVClass_TableStructure::CreateRoot());
  plain->GetTableStructure()->FieldDefs()->FreeAll();
  plain->SetTableClassData(TV_Vardok::Create(TVClass_UGL_ObjectGroundDescription::StaticClass()));
  // Redirects the fixture's borehole, so AddLayer writes to the table without fields.
  Borehole = static_cast<TVClass_UGL_ObjectGroundDescription*>(plain->GetTableClassData())
                 ->UGL_Boreholes()
                 ->AddClassToCollection<TVClass_UGL_Borehole>();
  AddLayer(1.5);
  EXPECT_EQ(Borehole->DepthValueToView(1.5, false), 1.5);
  // Two decimals apply when no field sets them: 1.5 is shown as "1.50".
  EXPECT_EQ(Borehole->DepthValueDisplayDecimals(false), 2);
  EXPECT_EQ(Borehole->DepthValueToXML(1.5, false), QStringLiteral("1.50"));
  EXPECT_EQ(Borehole->UnitSystemSymbol(false, -1), QStringLiteral("m"));
  EXPECT_TRUE(Borehole->UIUnitSystemSI());
  EXPECT_EQ(Borehole->LayerData()->UGL_Layers()->Item(0)->BottomDisplayText(), QStringLiteral("1.50m"));
}

TEST_F(GroundDescriptionTest, DescriptionTypesChooseTheFirstFreeOne) {
  TVClass_UGL_Conf* conf = VardokUGLConfigs->FindUGL(QStringLiteral("BOREHOLES"));
  auto* s2 = conf->GetUGL_Conf_Standards()->AddClassToCollection<TVClass_UGL_Conf_Standard>();
  s2->SetStandardID(2);
  s2->SetName(QStringLiteral("S2"));
  // The macro is the name with "M" appended, so type "A" has the macro "AM".
  auto add = [](TVClass_UGL_Conf_Standard* s, const char* name) {
    auto* t = s->UGL_Conf_DescriptionTypes()->AddClassToCollection<TVClass_UGL_Conf_DescriptionType>();
    t->SetDescriptionTypeName(QString::fromLatin1(name));
    t->SetDescriptionTypeDataSourceMacro(QString::fromLatin1(name) + QStringLiteral("M"));
  };
  TVClass_UGL_Conf_Standard* s1 = conf->GetUGL_Conf_Standards()->Item(0);
  add(s1, "A");
  add(s1, "B");
  add(s2, "C");
  add(s2, "D");
  TVClass_UGL_Boreholes* boreholes = Description->UGL_Boreholes();
  Borehole->SetDescriptionTypeMacro(QStringLiteral("AM"));
  auto* c = boreholes->AddClassToCollection<TVClass_UGL_Borehole>();
  // "AM" is taken by the first borehole, so the new one gets the next free type by itself.
  EXPECT_EQ(c->DescriptionTypeMacro(), QStringLiteral("BM"));
  // Moving the second borehole to "CM" frees "BM", which is then offered again.
  c->SetDescriptionTypeMacro(QStringLiteral("CM"));
  EXPECT_EQ(boreholes->GetFirstAvailableDescriptionType(QStringLiteral("BOREHOLES")), QStringLiteral("BM"));
  EXPECT_EQ(boreholes->FindByDescriptionTypeMacro(QStringLiteral("CM")), c);
  QStringList list;
  boreholes->GetDescriptionTypesAsList(QStringLiteral("T"), list);
  // Lists the types in use, not all that are configured: the standard, the type and, in brackets,
  // the given prefix with the macro.
  EXPECT_EQ(list, QStringList({"SEP A [T:AM]", "S2 C [T:CM]"}));
  // The standard follows from the macro: "CM" belongs to the second one, though nothing set its
  // number here.
  EXPECT_EQ(c->UGL_Config_Standard(), s2);
  EXPECT_EQ(c->GetUserClassName(), QStringLiteral("S2 C"));
  EXPECT_FALSE(boreholes->BeforeUserDuplicateCollectionItem(c));  // no handler in a service
}

TEST_F(GroundDescriptionTest, SingleBoreholeClassXMLLoadsAsACollection) {
  AddLayer(3, 1, QStringLiteral("fS"));
  // The XML holds one borehole and not the description around it. Loading it into a whole
  // description has to wrap it into the collection, with its layer intact.
  const QString xml = Borehole->SaveToClassXMLString();
  auto description = TVClass_UGL_ObjectGroundDescription::CreateRoot();
  TVardokStream stream(xml.toUtf8());
  description->LoadFromClassXMLStream(stream);
  ASSERT_EQ(description->UGL_Boreholes()->Count(), 1);
  EXPECT_EQ(description->UGL_Boreholes()->Item(0)->LayerData()->UGL_Layers()->Count(), 1);
}

}  // namespace
