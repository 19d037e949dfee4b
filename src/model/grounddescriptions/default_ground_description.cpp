// The ground description of the default system library: a ground-description
// table for the borehole object type, its configuration ("BOREUGL.UGL") with one
// SEP3 standard, and the SEP3 dictionaries its properties use, so that a fresh
// installation can check, translate and describe layers.

#include "model/grounddescriptions/default_ground_description.h"

#include "framework/classes/localize_strings.h"
#include "model/dictionaries/dictionary.h"
#include "model/dictionaries/id_list.h"
#include "framework/persistent/version_history.h"
#include "model/grounddescriptions/ugl_conf.h"
#include "model/objecttypes/object_type.h"
#include "model/objecttypes/object_type_definitions.h"
#include "model/objecttypes/structure_access.h"
#include "model/syslib/default_system_library.h"
#include "model/tables/field_defs.h"
#include "model/tables/system_structures.h"
#include "model/tables/table_structure.h"

namespace ots = objecttype_structures;

namespace {

// One dictionary entry. Types holds the type ids the code belongs to, Transitions the ids it can
// share with its neighbours in a transition, and Attributes the type ids it accepts in brackets.
// The initializer lists own nothing and point at arrays that live no longer than the braces'
// expression, so a table has to be consumed within the call and not stored.
struct TCode {
  const char* Code;
  const char* Long;
  std::initializer_list<qint32> Types;
  std::initializer_list<qint32> Transitions;
  std::initializer_list<qint32> Attributes;
};

// Option is a second key beside the id: the syntax check asks for the type with option 2 and gets
// the main component of S3PETRO, id 1, without knowing that id.
struct TType {
  quint32 ID;
  const char* Name;
  quint32 Option;
};

// Type ids of the dictionaries: main components, attributes, layer types, numbers.
constexpr qint32 kMain = 1, kAttribute = 2, kLayerType = 86, kNumber = 72;

// Builds a complete dictionary from literal tables and hands ownership to the caller. Types are
// added first, then codes, then the optional word for transitions. The descriptor is the key by
// which the configuration and the syntax check refer to the dictionary.
std::unique_ptr<TVClass_Dictionary> MakeSEP3Dictionary(const char* ADescriptor, const char* AName,
                                                       std::initializer_list<TType> ATypes,
                                                       std::initializer_list<TCode> ACodes, const char* AMinus) {
  auto dic = TVClass_Dictionary::CreateRoot();
  TVClass_DictionaryDescription* d = dic->Description();
  d->SetDescriptor(QString::fromLatin1(ADescriptor));
  d->SetDisplayName(QString::fromLatin1(AName));
  d->SetDefaultStandard(1);
  // These are the same four characters that the syntax check treats as separators, so a code in
  // the tables must not contain one of them.
  d->SetDelimiters(QStringLiteral(",-()"));
  for (const TType& t : ATypes) {
    auto* p = dic->TypeParams()->AddClassToCollection<TVClass_DictionaryTypeParam>();
    p->SetTypeID(t.ID);
    p->SetTypeName(QString::fromLatin1(t.Name));
    p->SetTypeOption(t.Option);
    // Each type names itself in its own three lists; the layer type, for example, gets 86 as type,
    // transition and attribute id.
    p->TypeTypes()->Types()->AddID(qint32(t.ID));
    p->TypeTypes()->Transitions()->AddID(qint32(t.ID));
    p->TypeTypes()->Attributes()->AddID(qint32(t.ID));
  }
  // Codes are read as Latin-1 but long texts as UTF-8, so only the long texts can hold characters
  // beyond Latin-1. An empty id list leaves the matching collection empty, and the syntax check
  // reports 4036 for such a code when it stands in a transition with a different one.
  for (const TCode& c : ACodes) {
    TVClass_DictionaryCode* code = dic->Codes()->CODE_Add(QString::fromLatin1(c.Code), QString::fromUtf8(c.Long), QString());
    for (qint32 id : c.Types) code->CodeTypes()->Types()->AddID(id);
    for (qint32 id : c.Transitions) code->CodeTypes()->Transitions()->AddID(id);
    for (qint32 id : c.Attributes) code->CodeTypes()->Attributes()->AddID(id);
  }
  // A null AMinus leaves the parameter out altogether; the petrography and colour dictionaries
  // pass " to ", the other two pass null.
  if (AMinus) {
    auto* p = dic->Params()->AddClassToCollection<TVClass_DictionaryParam>();
    p->SetParamName(QStringLiteral("$TRMINUS"));
    p->SetDefaultContent(QString::fromLatin1(AMinus));
  }
  // Comes after the codes and their type lists are complete; new codes belong above this call.
  dic->Codes()->PrepareRuntimes();
  return dic;
}

// Adds the four dictionaries. S3PETRO, S3FARBE and S3SART are named again in the property table of
// MakeConfiguration, S3WECHS in its standard, and the syntax check compares with S3PETRO and
// S3SART literally, so a descriptor has to change in all these places together.
void AddDictionaries(TDefaultSystemLibrary& L) {
  const std::initializer_list<TType> petroTypes = {
      {kMain, "Main component", 2}, {kAttribute, "Attribute", 0}, {kNumber, "Number", 4}};
  // Case separates the codes: "G" is gravel, a main component, while "g" is gravelly, an
  // attribute. In "fS(u)" the code u has type 2, which fS lists among its attributes, so the pair
  // fits. In "fS-mS" both codes list transition id 1, so they may be joined. An attribute code
  // accepts no further attributes, because its last list is empty.
  L.AddDictionary(MakeSEP3Dictionary(
      "S3PETRO", "Petrography", petroTypes,
      {{"Y", "boulders", {kMain}, {kMain}, {kAttribute, kNumber}},
       {"X", "cobbles", {kMain}, {kMain}, {kAttribute, kNumber}},
       {"G", "gravel", {kMain}, {kMain}, {kAttribute, kNumber}},
       {"gG", "coarse gravel", {kMain}, {kMain}, {kAttribute, kNumber}},
       {"mG", "medium gravel", {kMain}, {kMain}, {kAttribute, kNumber}},
       {"fG", "fine gravel", {kMain}, {kMain}, {kAttribute, kNumber}},
       {"S", "sand", {kMain}, {kMain}, {kAttribute, kNumber}},
       {"gS", "coarse sand", {kMain}, {kMain}, {kAttribute, kNumber}},
       {"mS", "medium sand", {kMain}, {kMain}, {kAttribute, kNumber}},
       {"fS", "fine sand", {kMain}, {kMain}, {kAttribute, kNumber}},
       {"U", "silt", {kMain}, {kMain}, {kAttribute, kNumber}},
       {"T", "clay", {kMain}, {kMain}, {kAttribute, kNumber}},
       {"H", "peat", {kMain}, {kMain}, {kAttribute, kNumber}},
       {"A", "made ground", {kMain}, {kMain}, {kAttribute, kNumber}},
       {"x", "with cobbles", {kAttribute}, {kAttribute}, {}},
       {"g", "gravelly", {kAttribute}, {kAttribute}, {}},
       {"s", "sandy", {kAttribute}, {kAttribute}, {}},
       {"gs", "coarse sandy", {kAttribute}, {kAttribute}, {}},
       {"ms", "medium sandy", {kAttribute}, {kAttribute}, {}},
       {"fs", "fine sandy", {kAttribute}, {kAttribute}, {}},
       {"u", "silty", {kAttribute}, {kAttribute}, {}},
       {"t", "clayey", {kAttribute}, {kAttribute}, {}},
       {"h", "peaty", {kAttribute}, {kAttribute}, {}}},
      " to "));
  // Works like the petrography table with colours as main components: "bn-gr" shares transition id
  // 1, and "bn(hl)" fits because hl has type 2. Numbers are not among the accepted attributes
  // here.
  L.AddDictionary(MakeSEP3Dictionary("S3FARBE", "Colour", {{kMain, "Colour", 2}, {kAttribute, "Shade", 0}},
                                     {{"bn", "brown", {kMain}, {kMain}, {kAttribute}},
                                      {"gr", "grey", {kMain}, {kMain}, {kAttribute}},
                                      {"ge", "yellow", {kMain}, {kMain}, {kAttribute}},
                                      {"rt", "red", {kMain}, {kMain}, {kAttribute}},
                                      {"sw", "black", {kMain}, {kMain}, {kAttribute}},
                                      {"ws", "white", {kMain}, {kMain}, {kAttribute}},
                                      {"hl", "light", {kAttribute}, {kAttribute}, {}},
                                      {"dl", "dark", {kAttribute}, {kAttribute}, {}}},
                                     " to "));
  // Layer types carry id 86 instead of the main-component id, and the syntax check tests S3SART
  // texts and layer types in brackets against that literal. Changing kLayerType alone would make
  // it refuse "lag".
  L.AddDictionary(MakeSEP3Dictionary("S3SART", "Layer type", {{kLayerType, "Layer type", 0}, {kAttribute, "Attribute", 0}},
                                     {{"lag", "layer", {kLayerType}, {kLayerType}, {kAttribute}},
                                      {"lin", "lens", {kLayerType}, {kLayerType}, {kAttribute}},
                                      {"ban", "band", {kLayerType}, {kLayerType}, {kAttribute}},
                                      {"dn", "thin", {kAttribute}, {kAttribute}, {}},
                                      {"dk", "thick", {kAttribute}, {kAttribute}, {}}},
                                     nullptr));
  // Both codes have empty transition and attribute lists, so they can be neither joined by a
  // hyphen nor given attributes in brackets.
  L.AddDictionary(MakeSEP3Dictionary("S3WECHS", "Type of interbedding", {{kMain, "Interbedding", 0}},
                                     {{"no", "no interbedding", {kMain}, {}, {}},
                                      {"wl", "alternating beds", {kMain}, {}, {}}},
                                     nullptr));
}

// Properties joined by "; ", codes by ", ", attributes in brackets, transitions
// with the dictionary's word for them.
const char* const kStyleSheet = R"XSL(<xsl:stylesheet version="1.0" xmlns:xsl="http://www.w3.org/1999/XSL/Transform">
<xsl:output method="text" encoding="UTF-8"/>
<xsl:template match="/">
  <xsl:for-each select="*/INTERBEDDING/GROUNDTYPE/PROPERTY[*]">
    <xsl:if test="position() &gt; 1">; </xsl:if>
    <xsl:apply-templates select="*"/>
  </xsl:for-each>
</xsl:template>
<xsl:template match="CONTENT">
  <xsl:if test="preceding-sibling::*[1] and not(parent::TRANSITION)">, </xsl:if>
  <xsl:value-of select="@Value"/>
  <xsl:apply-templates select="ATTRIBUTES"/>
</xsl:template>
<xsl:template match="ATTRIBUTES"> (<xsl:apply-templates select="*"/>)</xsl:template>
<xsl:template match="TRANSITION">
  <xsl:if test="preceding-sibling::*[1] and not(parent::TRANSITION)">, </xsl:if>
  <xsl:for-each select="*[not(self::ATTRIBUTES)]">
    <xsl:if test="position() &gt; 1"><xsl:value-of select="../@Value"/></xsl:if>
    <xsl:apply-templates select="."/>
  </xsl:for-each>
  <xsl:apply-templates select="ATTRIBUTES"/>
</xsl:template>
<xsl:template match="UNKNOWN"><xsl:apply-templates select="*"/></xsl:template>
</xsl:stylesheet>)XSL";

// Builds the configuration in memory: one standard with its properties, one ground type that links
// to them by id, and the stylesheets. The caller owns the result.
std::unique_ptr<TVClass_UGL_Conf> MakeConfiguration() {
  auto conf = TVClass_UGL_Conf::CreateRoot();
  conf->ConfDescriptor = QString::fromUtf16(DefaultGroundDescriptionDescriptor);
  auto* s = conf->GetUGL_Conf_Standards()->AddClassToCollection<TVClass_UGL_Conf_Standard>();
  // The dictionaries built above set the same number, 1, as their default standard.
  s->SetStandardID(1);
  s->SetName(QStringLiteral("SEP3"));
  s->SetClassLanguage(1);
  s->SetInterbeddedDictionary(QStringLiteral("S3WECHS"));
  // The ID is the join key: it goes into the property and into the ground type's link, so it must
  // be unique within this table.
  const struct {
    quint16 ID;
    const char* Name;
    const char* Dictionary;
  } properties[] = {{1, "Petrography", "S3PETRO"}, {2, "Colour", "S3FARBE"}, {3, "Layer type", "S3SART"}, {4, "Remark", ""}};
  auto* ground = s->UGL_Conf_GroundTypes()->AddClassToCollection<TVClass_UGL_Conf_GroundType>();
  ground->SetGUID(1);
  ground->SetCode(QStringLiteral("B"));
  ground->Name_LocalizeStrings()->SetString(gstr_english, QStringLiteral("Soil"));
  // Each pass defines the property in the standard and links it to the ground type at once, so
  // neither can be left without the other.
  for (const auto& p : properties) {
    auto* prop = s->UGL_Conf_Properties()->AddClassToCollection<TVClass_UGL_Conf_Property>();
    prop->SetPropertyID(p.ID);
    prop->SetDictionary(QString::fromLatin1(p.Dictionary));
    prop->Name_LocalizeStrings()->SetString(gstr_english, QString::fromLatin1(p.Name));
    auto* link = ground->UGL_Conf_PropertyLinks()->AddClassToCollection<TVClass_UGL_Conf_PropertyLink>();
    link->SetPropertyID(p.ID);
    // True for Petrography alone: 1 == 1 holds, while ids 2, 3 and 4 give false.
    link->SetMainRequired(p.ID == 1);
  }
  // Main layers and sublayers get the same sheet. It is decoded as Latin-1, which fits as long as
  // its text stays plain ASCII; a UTF-8 character put into it would be split into several wrong
  // ones.
  s->UGL_Conf_TransStyleSheets()->MainLayerXSL()->SetContent(QString::fromLatin1(kStyleSheet));
  s->UGL_Conf_TransStyleSheets()->SubLayerXSL()->SetContent(QString::fromLatin1(kStyleSheet));
  // The GUID is a constant, so every generated configuration is given the same one.
  conf->GetVersionHistory()->SetStreamGUID(QStringLiteral("{5E0C7A21-9B44-4D0E-8F6A-3C2D1B7E9A10}"));
  return conf;
}

void AddGroundDescriptionTable(TVClass_ObjectTypeDefinitions& ADefs) {
  const QString descriptor = QString::fromUtf16(DefaultGroundDescriptionDescriptor);
  TV_Vardok* s = ADefs.AddCoreTableStructure(descriptor);
  ots::SetupDisplayName(s, QStringLiteral("Ground description"));
  ots::SetKind(s, 2);
  // The ots options are bit positions, so each has to be shifted into place before they are
  // combined.
  ots::SetTabOpt(s, (1u << ots::optIsClassData) | (1u << ots::optLayerHasComponents));
  TVClass_FieldDefs* fields = ots::FieldDefs(s);
  // Whatever fields the new structure came with are dropped first, so the table holds the LOCDEPTN
  // fields followed by the three text fields. Without field definitions for LOCDEPTN, the text
  // fields stand alone.
  fields->FreeAll();
  if (TVClass_FieldDefs* system = ots::FieldDefs(SystemStructures()->GetSystemStructure(QStringLiteral("LOCDEPTN"))))
    fields->AddCollectionClassItems(system);
  for (const char* name : {"GEOLDESC", "GROUNDUNIT", "UNITSYMBOL"}) fields->AddTextFieldDef(QString::fromLatin1(name), 254, QString::fromLatin1(name));
}

}  // namespace

// Without object type definitions nothing is added, not even the dictionaries. A missing borehole
// object type only skips the link to the table; the table, the dictionaries and the file are still
// added.
void AddGroundDescriptionToDefaultSystemLibrary(TDefaultSystemLibrary& ALibrary) {
  if (!ALibrary.ObjectTypeDefinitions) return;
  AddGroundDescriptionTable(*ALibrary.ObjectTypeDefinitions);
  if (TVClass_ObjectType* bore =
          ALibrary.ObjectTypeDefinitions->FindObjectType(QString::fromUtf16(DefaultBoreholeObjectType)))
    bore->AddCoreTableDescriptor(QString::fromUtf16(DefaultGroundDescriptionDescriptor));
  AddDictionaries(ALibrary);
  // The configuration is built when the callback runs with a file name, not here. The lambda
  // captures nothing, so it can be kept after this function returns, and the temporary
  // configuration is freed once it has been saved.
  ALibrary.AddFile(QString::fromUtf16(DefaultGroundDescriptionDescriptor) + QStringLiteral(".UGL"),
                   [](const QString& AFileName) { MakeConfiguration()->SaveVardokClassToFile(AFileName); });
}

namespace {
// The initializer runs during static initialisation and registers the contribution; the constant
// serves no other purpose. This works only if the object file is part of the linked program.
const bool gRegistered = [] {
  RegisterDefaultSystemLibraryContribution(QStringLiteral("ground descriptions"), AddGroundDescriptionToDefaultSystemLibrary);
  return true;
}();
}  // namespace
