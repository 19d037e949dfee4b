/*
 * Builds a complete starter system library in memory and writes it out as files.
 * BuildDefaultSystemLibrary makes the borehole object type, its dictionaries, input masks and
 * measurement description, runs the registered contributions, adds the sign and symbol libraries
 * and checks the structures. WriteDefaultSystemLibrary then saves every part whose file does not
 * exist yet. The parts refer to one another only by descriptor text, so a table, field or
 * dictionary must be renamed wherever its name appears. The list of contributions is shared and
 * guarded by a mutex.
 */
#include "model/syslib/default_system_library.h"

#include <algorithm>
#include <cstddef>
#include <iterator>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMutex>
#include <tuple>
#include <utility>

#include "framework/classes/localize_strings.h"
#include "framework/classes/translation_types.h"
#include "core/file_utils.h"
#include "core/vardok_error.h"
#include "drawing/default_libraries.h"
#include "drawing/sign_libraries.h"
#include "drawing/symbol_libraries.h"
#include "model/dictionaries/dictionary.h"
#include "model/dictionaries/unit_system.h"
#include "model/dictionaries/unit_systems.h"
#include "framework/persistent/string_list.h"
#include "model/links/object_type_vars.h"
#include "framework/persistent/vardok_stream.h"
#include "model/measurements/measurement_description.h"
#include "model/objecttypes/dictionary_registration.h"
#include "model/objecttypes/input_mask_registration.h"
#include "model/objecttypes/object_type.h"
#include "model/objecttypes/object_type_definitions.h"
#include "model/objecttypes/object_type_definitions_file.h"
#include "model/objecttypes/structure_access.h"
#include "model/tables/field_defs.h"
#include "model/tables/system_structures.h"
#include "model/tables/table_structure.h"

namespace ots = objecttype_structures;

namespace {

// The name is the key by which a later registration replaces an earlier one.
struct TContribution {
  QString Name;
  TDefaultSystemLibraryContribution Run;
};

// A local static is constructed on first use, so a registration made from another file's static
// initialiser finds it ready. Hold ContributionsLock while using the reference.
std::vector<TContribution>& Contributions() {
  static std::vector<TContribution> contributions;
  return contributions;
}

QMutex& ContributionsLock() {
  static QMutex lock;
  return lock;
}

// ---- Object type -------------------------------------------------------------------------

struct TField {
  // The initialisers are positional. A field with a unit but no dictionary has to pass an empty
  // dictionary first, as XCOORD does with "" before "m".
  const char* Name;
  const char* Type;
  quint8 Len;
  quint8 Dec;
  const char* Long;
  const char* Dic = "";
  const char* Unit = "";
};

// A core structure of the borehole: the system structure's fields of the kind
// first (so the structure check passes), then the type's own fields.
TV_Vardok* AddStructure(TVClass_ObjectTypeDefinitions& ADefs, const QString& ADescriptor, const QString& AName,
                        quint16 AKind, const QString& ASystemStructure, bool AMain, std::initializer_list<TField> AFields,
                        const QString& AInvType = QString()) {
  // AKind and ASystemStructure belong together, such as 1 with LOCHEAD or 2 with LOCDEPTH.
  // Changing one alone gives the table the fields of a different kind, and
  // CheckObjectTypeStructures looks at the result at the end of the build.
  TV_Vardok* s = ADefs.AddCoreTableStructure(ADescriptor);
  ots::SetupDisplayName(s, AName);
  ots::SetKind(s, AKind);
  // The whole option word is replaced: a main table ends up with the value 1, another with 0.
  ots::SetTabOpt(s, AMain ? (1u << ots::optIsMainTab) : 0u);
  if (!AInvType.isEmpty()) ots::SetInvestigationType(s, AInvType);
  TVClass_FieldDefs* fields = ots::FieldDefs(s);
  // Whatever fields the new structure came with are dropped first, so that the list begins with
  // the system fields.
  fields->FreeAll();
  if (TVClass_FieldDefs* system = ots::FieldDefs(SystemStructures()->GetSystemStructure(ASystemStructure)))
    fields->AddCollectionClassItems(system);
  // The running numbers of the own fields continue after the system fields. With 5 system fields
  // the first own field gets 6, because the counter is raised before it is used.
  quint16 cnt = quint16(fields->Count());
  for (const TField& f : AFields) {
    TVClass_FieldDef* fd = fields->AddField(QString::fromUtf8(f.Name), QString::fromUtf8(f.Type), f.Len, f.Dec, ++cnt,
                                            0, QString::fromUtf8(f.Long));
    fd->SetField_Dic(QString::fromUtf8(f.Dic));
    fd->SetField_Unit(QString::fromUtf8(f.Unit));
  }
  return s;
}

// Makes the borehole type and its eleven core tables. Tables are added to the definitions one by
// one and tied to the object type only at the end, by the list of descriptors. The dictionary
// names given to the fields must be those that BuildDictionaries creates.
void BuildBorehole(TVClass_ObjectTypeDefinitions& ADefs) {
  const QString bore = QString::fromUtf16(DefaultBoreholeObjectType);
  TVClass_ObjectType* ot = ADefs.AddObjectType(bore);
  ot->DisplayName_LocalizeStrings()->SetString(gstr_english, QStringLiteral("Borehole"));
  ot->DisplayName_LocalizeStrings()->SetString(gstr_german, QStringLiteral("Bohrung"));
  ot->SetDisplayName(QStringLiteral("Borehole"));
  ot->SetCanCreate(true);
  // A sheet names the vertical scale its frame draws at ("1:100") by this variable, so
  // the text follows a scale the request sets.
  auto* scale = ot->ObjectTypeVars()->AddClassToCollection<TVClass_ObjectTypeVar>();
  scale->SetDescriptor(QStringLiteral("SCALE"));
  scale->DisplayName_LocalizeStrings()->SetupNew(QStringLiteral("Vertical scale"));
  scale->SetVarType(3);
  scale->SetObjectTypeVarValue(QStringLiteral("3"));
  // The registry mirrors the names and coordinates of the general data, and an object's
  // INVID carries the investigation type of its general-data table.
  TV_Vardok* head =
      AddStructure(ADefs, QStringLiteral("BOREHEAD"), QStringLiteral("Borehole general data"), 1,
                   QStringLiteral("LOCHEAD"), true,
                   {{"NAME", "C", 40, 0, "Name"},
                    {"SHORTNAME", "C", 40, 0, "Short name"},
                    {"LONGNAME", "C", 254, 0, "Long name"},
                    {"XCOORD", "N", 20, 4, "Easting", "", "m"},
                    {"YCOORD", "N", 20, 4, "Northing", "", "m"},
                    {"EPSG", "N", 5, 0, "Coordinate system (EPSG code)"},
                    {"ZCOORDB", "N", 8, 2, "Ground level", "", "m"},
                    {"FINDEPTH", "N", 8, 2, "Final depth", "", "m"},
                    {"DRILLDAT", "D", 10, 0, "Drilling date"},
                    {"DRILLMTH", "C", 20, 0, "Drilling method", "DRILLMTH"},
                    {"DRILLCO", "C", 60, 0, "Drilling company"},
                    {"REMARK", "C", 250, 0, "Remark"}},
                   QStringLiteral("BOR"));
  // Coordinates mean nothing without their system: a borehole made without one gets the
  // installation's, which an administrator may change in the definitions.
  if (TVClass_FieldDef* epsg = ots::FieldDefs(head)->FindFieldDef(QStringLiteral("EPSG")))
    epsg->SetField_Def(QString::number(DefaultCoordinateSystemEPSG));
  // The pointer is kept because two of the fields get settings that a TField cannot carry.
  TV_Vardok* layers =
      AddStructure(ADefs, QStringLiteral("BORELAY"), QStringLiteral("Layers"), 2, QStringLiteral("LOCDEPTH"), true,
                   {{"SOIL", "C", 80, 0, "Soil", "SOIL"},
                    {"COLOR", "C", 40, 0, "Colour", "COLOR"},
                    {"LAYDESC", "C", 250, 0, "Description"}});
  // The soil gives the layer's sign in a log; depths show in centimetres.
  if (TVClass_FieldDef* soil = ots::FieldDefs(layers)->FindFieldDef(QStringLiteral("SOIL"))) soil->SetUseForSign(1, true);
  // DEPTH is not among the fields listed above and can only come from the system structure
  // LOCDEPTH. Should it be missing there, the format is simply not set.
  if (TVClass_FieldDef* depth = ots::FieldDefs(layers)->FindFieldDef(QStringLiteral("DEPTH")))
    depth->SetField_Fmt(QStringLiteral("8.2"));
  // "WCH" is also the descriptor of the investigation type that BuildMeasurementDescription adds,
  // with the data types FPA, ION and WAS. The two texts have to stay equal for samples to match
  // it.
  AddStructure(ADefs, QStringLiteral("BORESMP"), QStringLiteral("Samples"), 9, QStringLiteral("LOCPRBS"), true,
               {{"SMPKIND", "C", 20, 0, "Sample kind", "SMPKIND"}}, QStringLiteral("WCH"));
  // One level per record: its date, its depth and its kind coded in "GWTYPE", whose codes
  // give the mark a log draws. These are the fields by which the ground-water readers know
  // a table of dated, typed levels.
  AddStructure(ADefs, QStringLiteral("BOREGW"), QStringLiteral("Ground water"), 16, QStringLiteral("LOCHEADN"), true,
               {{"WDTGW", "D", 10, 0, "Date"},
                {"WDSTGW", "N", 8, 2, "Depth to water", "", "m"},
                {"GWTYPE", "C", 20, 0, "Kind of water level", "GWTYPE"}});
  // The well's filter screens, drawn in the middle of a log's layer column.
  AddStructure(ADefs, QStringLiteral("BOREFIL"), QStringLiteral("Filters"), 8, QStringLiteral("ASBFILTR"), true,
               {{"FILKIND", "C", 20, 0, "Filter kind"}}, QStringLiteral("FIL"));
  // The well's construction as the well drawing reads it: the borehole's sections with
  // their diameters, the annulus fills, the casing and the special elements, each coded
  // in a dictionary whose codes give the signs and shapes drawn.
  AddStructure(ADefs, QStringLiteral("BOREDIA"), QStringLiteral("Borehole sections"), 4, QStringLiteral("ASBBOHRL"),
               true, {{"BLCODE", "C", 8, 0, "Drilling tool", "WELLBORE"}});
  TV_Vardok* fill = AddStructure(ADefs, QStringLiteral("BOREBKF"), QStringLiteral("Annulus fill"), 5,
                                 QStringLiteral("ASBVERFL"), true, {{"VFWIDE", "N", 4, 0, "Fill diameter", "", "mm"}});
  TV_Vardok* casing = AddStructure(ADefs, QStringLiteral("BORECAS"), QStringLiteral("Casing"), 6,
                                   QStringLiteral("ASBRTOUR"), true, {{"ELTHICKN", "N", 4, 1, "Wall thickness", "", "mm"}});
  TV_Vardok* special = AddStructure(ADefs, QStringLiteral("BORESPE"), QStringLiteral("Special elements"), 7,
                                    QStringLiteral("ASBSEINB"), true, {});
  // The code fields come from the system structures, so no TField could name their dictionaries
  // and they are set afterwards. Casing and special elements both use the field ELCODE but with
  // different dictionaries, WELLPIPE and WELLSPEC. A structure without the field is left as it is.
  for (const auto& [structure, field, dictionary] :
       {std::tuple{fill, "VFCODE", "WELLFILL"}, std::tuple{casing, "ELCODE", "WELLPIPE"},
        std::tuple{special, "ELCODE", "WELLSPEC"}})
    if (TVClass_FieldDef* code = ots::FieldDefs(structure)->FindFieldDef(QLatin1String(field)))
      code->SetField_Dic(QLatin1String(dictionary));
  // The register holds each series packed in its SNDDATA column.
  AddStructure(ADefs, QStringLiteral("BORESNDR"), QStringLiteral("Data sequences"), 10, QStringLiteral("SNDREG"), true,
               {{"SNDDATA", "B", 0, 0, "Data-sequence values"}});
  AddStructure(ADefs, QStringLiteral("BORESNDD"), QStringLiteral("Data-sequence values"), 11, QStringLiteral("SNDDATA"),
               true, {});
  // AddStructure knows nothing of the object type, so this list is what links the tables to it. A
  // table added above must be entered here too, under the same descriptor.
  ot->SetCoreTableDescriptors({QStringLiteral("BOREHEAD"), QStringLiteral("BORELAY"), QStringLiteral("BORESMP"),
                               QStringLiteral("BOREGW"), QStringLiteral("BOREFIL"), QStringLiteral("BOREDIA"),
                               QStringLiteral("BOREBKF"), QStringLiteral("BORECAS"), QStringLiteral("BORESPE"),
                               QStringLiteral("BORESNDR"), QStringLiteral("BORESNDD")});
}

// ---- Dictionaries ------------------------------------------------------------------------

std::unique_ptr<TVClass_Dictionary> MakeDictionary(const QString& ADescriptor, const QString& AName,
                                                   std::initializer_list<std::pair<const char*, const char*>> ACodes) {
  auto dic = TVClass_Dictionary::CreateRoot();
  TVClass_DictionaryDescription* d = dic->Description();
  d->SetDescriptor(ADescriptor);
  d->SetDisplayName(AName);
  // The standard must be set before codes get definitions: DefineListedCodes files them under this
  // number, and AddSignLibraries derives the names of the sign and symbol libraries from it.
  d->SetDefaultStandard(1);
  // The same delimiters are given again when the dictionary is registered. Registration and
  // dictionary are saved to separate files, so a change has to be made in both places.
  d->SetDelimiters(QStringLiteral(",;"));
  for (const auto& [code, text] : ACodes) dic->Codes()->CODE_Add(QString::fromUtf8(code), QString::fromUtf8(text), QString());
  return dic;
}

// Each code of the dictionary that AEntries lists gets its definition in the dictionary's
// standard, with the code's text and norm, which ADefine completes from the code's entry.
template <class TEntry, std::size_t N, class TDefine>
void DefineListedCodes(TVClass_Dictionary& ADictionary, const TEntry (&AEntries)[N], TDefine ADefine) {
  // The loop runs over the dictionary's codes and not over the entries. An entry whose code the
  // dictionary lacks is therefore passed over without a message, and a code without an entry gets
  // no definition here.
  const quint16 standard = ADictionary.Description()->DefaultStandard();
  TVClass_DictionaryCodes* codes = ADictionary.Codes();
  for (qint32 i = 0; i < codes->Count(); ++i) {
    TVClass_DictionaryCode* code = codes->Code(i);
    // Codes are compared whole and with case, so "GW" does not pick up the entry of "GWF".
    const TEntry* entry = std::find_if(std::begin(AEntries), std::end(AEntries),
                                       [&](const TEntry& e) { return code->Code() == QLatin1String(e.Code); });
    if (entry == std::end(AEntries)) continue;
    TVClass_DictionaryCodeDef* def = code->CodeDefs()->LanguageCodeDefNeeded(standard);
    // Text and norm are filled in before ADefine runs, so that a definer could still replace them.
    def->SetLong(code->DefaultLong());
    def->SetNorm(code->Code());
    ADefine(*def, *entry);
  }
}

// The soils as main components of a layer in the dictionary's standard, each with the
// hatch of the default sign library that shows it and that hatch's back colour.
void AddSoilSigns(TVClass_Dictionary& ADictionary) {
  // The codes have to be spelled as in the SOIL dictionary of BuildDictionaries, whose nine codes
  // all have an entry here. Sand, "S", for example gets sign 2 with the back colour 0x00FFFF.
  static constexpr struct {
    const char* Code;
    quint16 Sign;
    quint32 BackColor;
  } kSoils[] = {{"Y", 5, 0x4080A0}, {"X", 4, 0x60A0C0}, {"G", 1, 0x80C0FF}, {"S", 2, 0x00FFFF},
                {"U", 3, 0xA0E0E0}, {"T", 6, 0xC0C0FF}, {"H", 7, 0x004080}, {"A", 8, 0xD0D0D0},
                {"F", 9, 0xA0A0A0}};
  DefineListedCodes(ADictionary, kSoils, [](TVClass_DictionaryCodeDef& ADef, const auto& ASoil) {
    TVClass_DictionaryCodeSign* sign = ADef.Sign();
    sign->SetPVByte(1, 10);  // a main component
    sign->SetPVWord16(2, ASoil.Sign);
    sign->SetPVWord32(4, 0x000000);
    sign->SetPVWord32(5, ASoil.BackColor);
  });
}

// The kinds of water level, each with the ground-water type its marks are drawn as.
void AddGroundWaterTypes(TVClass_Dictionary& ADictionary) {
  // The types cannot be derived from the position in the list: "GWE" is the fifth entry but has
  // type 6.
  static constexpr struct {
    const char* Code;
    quint16 Type;
  } kKinds[] = {{"GW", 1}, {"GWF", 2}, {"GWS", 3}, {"GWR", 4}, {"GWE", 6}};
  DefineListedCodes(ADictionary, kKinds, [](TVClass_DictionaryCodeDef& ADef, const auto& AKind) {
    ADef.Graphic()->SetPVWord16(1, AKind.Type);
  });
}

// Codes drawn as a symbol of the default symbol library (a site plan's object symbol, a
// sample's mark), their texts the legend's.
template <std::size_t N>
void AddCodeSymbols(TVClass_Dictionary& ADictionary, const std::pair<const char*, quint16> (&ASymbols)[N]) {
  // DefineListedCodes reads a member called Code, which a std::pair does not have, so the pairs
  // are copied into this small type first.
  struct TEntry {
    const char* Code;
    quint16 Symbol;
  };
  TEntry entries[N];
  for (std::size_t i = 0; i < N; ++i) entries[i] = {ASymbols[i].first, ASymbols[i].second};
  DefineListedCodes(ADictionary, entries, [](TVClass_DictionaryCodeDef& ADef, const TEntry& AEntry) {
    ADef.Graphic()->SetPVWord16(2, AEntry.Symbol);
    // The symbol number doubles as the order and is cut to one byte, so a symbol 256 would get
    // order 0. For the sample kinds, symbols 1, 2, 3, 4 and 7 give the order D, B, U, C, W.
    ADef.Graphic()->SetPVByte(4, quint8(AEntry.Symbol));  // the legend's order
  });
}

// Well-construction codes: the shape a well drawing gives the element, the order in which
// casing and special elements are drawn (1 to 7, each order special elements first; an
// element of order 0 is never drawn) and its fill.
struct TWellCode {
  // The initialisers are positional. The line style stands last with a default so that fills and
  // special elements can leave it out; only the pipes give one.
  const char* Code;
  quint16 Shape;
  quint8 DrawOrder;
  quint16 Sign;
  quint32 BackColor;
  // The line its outline is drawn with (0: none).
  quint8 LineStyle = 0;
};

template <std::size_t N>
void AddWellShapes(TVClass_Dictionary& ADictionary, const TWellCode (&ACodes)[N]) {
  DefineListedCodes(ADictionary, ACodes, [](TVClass_DictionaryCodeDef& ADef, const TWellCode& ACode) {
    ADef.Graphic()->SetPVWord16(1, ACode.Shape);
    ADef.Graphic()->SetPVByte(3, ACode.LineStyle);
    // AddCodeSymbols stores the legend order in this same byte, and property 1 holds the
    // water-level type in AddGroundWaterTypes. A dictionary should therefore go through only one
    // of these functions, or the later call overwrites the earlier one's values.
    ADef.Graphic()->SetPVByte(4, ACode.DrawOrder);
    TVClass_DictionaryCodeSign* sign = ADef.Sign();
    // The same value that marks a main component in AddSoilSigns.
    sign->SetPVByte(1, 10);
    sign->SetPVWord16(2, ACode.Sign);
    sign->SetPVWord32(4, 0x000000);
    sign->SetPVWord32(5, ACode.BackColor);
  });
}

// Registers a dictionary and creates it under the same descriptor in one step, so the two cannot
// differ. Descriptor and name are read as Latin-1 and should stay plain ASCII, while the codes and
// their texts are read as UTF-8. The dictionary belongs to L; the returned pointer is only for
// adding definitions.
TVClass_Dictionary* AddRegisteredDictionary(TDefaultSystemLibrary& L, const char* ADescriptor, const char* AName,
                                            std::initializer_list<std::pair<const char*, const char*>> ACodes) {
  L.DictionaryRegistration->AddRegistrationItem(QLatin1String(ADescriptor), QLatin1String(AName), QStringLiteral(",;"),
                                                0, 1, QString());
  return L.AddDictionary(MakeDictionary(QLatin1String(ADescriptor), QLatin1String(AName), ACodes));
}

// Creates the nine dictionaries that the borehole's fields name. Each needs two things, an item in
// the registration and the dictionary with its codes, which end up in different files. The first
// three and GWTYPE are registered by hand, the others through AddRegisteredDictionary.
void BuildDictionaries(TDefaultSystemLibrary& L) {
  L.DictionaryRegistration->AddRegistrationItem(QStringLiteral("SOIL"), QStringLiteral("Soils"), QStringLiteral(",;"),
                                                0, 1, QString());
  L.DictionaryRegistration->AddRegistrationItem(QStringLiteral("COLOR"), QStringLiteral("Colours"),
                                                QStringLiteral(",;"), 0, 1, QString());
  L.DictionaryRegistration->AddRegistrationItem(QStringLiteral("DRILLMTH"), QStringLiteral("Drilling methods"),
                                                QStringLiteral(",;"), 0, 1, QString());
  TVClass_Dictionary* soil =
      L.AddDictionary(MakeDictionary(QStringLiteral("SOIL"), QStringLiteral("Soils"),
                                     {{"Y", "Boulders"}, {"X", "Cobbles"}, {"G", "Gravel"}, {"S", "Sand"},
                                      {"U", "Silt"}, {"T", "Clay"}, {"H", "Peat"}, {"A", "Made ground"},
                                      {"F", "Rock"}}));
  AddSoilSigns(*soil);
  L.AddDictionary(MakeDictionary(QStringLiteral("COLOR"), QStringLiteral("Colours"),
                                 {{"WS", "white"}, {"GR", "grey"}, {"SW", "black"}, {"BR", "brown"}, {"GE", "yellow"},
                                  {"RT", "red"}, {"GN", "green"}, {"BL", "blue"}}));
  // A site plan marks each borehole by its drilling method, named in its legend.
  static constexpr std::pair<const char*, quint16> kDrillingSymbols[] = {{"RC", 1}, {"PC", 2}, {"AU", 3}, {"DP", 4}};
  // The codes must be in the dictionary before AddCodeSymbols runs, since it only completes codes
  // it finds there. The symbols 1 to 4 also put the legend in the order RC, PC, AU, DP.
  AddCodeSymbols(*L.AddDictionary(MakeDictionary(QStringLiteral("DRILLMTH"), QStringLiteral("Drilling methods"),
                                                 {{"RC", "rotary core drilling"}, {"PC", "percussion drilling"},
                                                  {"AU", "auger drilling"}, {"DP", "direct push"}})),
                 kDrillingSymbols);
  static constexpr std::pair<const char*, quint16> kSampleSymbols[] = {
      {"B", 2}, {"D", 1}, {"U", 3}, {"C", 4}, {"W", 7}};
  TVClass_Dictionary* sampleKinds = AddRegisteredDictionary(L, "SMPKIND", "Sample kinds",
                                                            {{"B", "bulk disturbed sample"},
                                                             {"D", "small disturbed sample"},
                                                             {"U", "undisturbed sample"},
                                                             {"C", "core sample"},
                                                             {"W", "water sample"}});
  AddCodeSymbols(*sampleKinds, kSampleSymbols);
  // A sample kind is drawn by its own symbol, so that a legend tells the kinds apart.
  const quint16 sampleStandard = sampleKinds->Description()->DefaultStandard();
  // Sets property 1 alone, so the symbol number that AddCodeSymbols stored in property 2 stays.
  // The loop covers the codes of the dictionary itself, so a kind added without a symbol would get
  // this value too.
  for (qint32 i = 0; i < sampleKinds->Codes()->Count(); ++i)
    sampleKinds->Codes()->Code(i)->CodeDefs()->LanguageCodeDefNeeded(sampleStandard)->Graphic()->SetPVWord16(1, 8);
  AddRegisteredDictionary(L, "WELLBORE", "Drilling tools",
                          {{"RB", "roller bit"}, {"CB", "core barrel"}, {"AG", "auger"}});
  // Annulus fills draw in depth order whatever their draw order.
  static constexpr TWellCode kFills[] = {{"KI", 1, 1, 1, 0x80C0FF},
                                         {"SA", 1, 1, 2, 0x00FFFF},
                                         {"TO", 1, 1, 6, 0xC0C0FF},
                                         {"ZE", 1, 1, 8, 0xD0D0D0}};
  AddWellShapes(*AddRegisteredDictionary(L, "WELLFILL", "Annulus fills",
                                         {{"KI", "filter gravel"},
                                          {"SA", "filter sand"},
                                          {"TO", "clay seal"},
                                          {"ZE", "cement"}}),
                kFills);
  // Screens over the blank casing they join; packers and centralisers over both. Pipes
  // show their walls, white on white ground as over a fill, as their legend boxes do.
  static constexpr TWellCode kPipes[] = {
      {"VR", 1, 2, 0, 0xFFFFFF, 1}, {"FR", 3, 3, 0, 0xFFFFFF, 1}, {"SU", 1, 2, 0, 0xC0C0C0, 1}};
  AddWellShapes(*AddRegisteredDictionary(L, "WELLPIPE", "Casing",
                                         {{"VR", "blank casing"}, {"FR", "filter screen"}, {"SU", "sump pipe"}}),
                kPipes);
  static constexpr TWellCode kSpecial[] = {{"PA", 5, 4, 0, 0x404040}, {"ZR", 6, 4, 0, 0x808080}};
  AddWellShapes(*AddRegisteredDictionary(L, "WELLSPEC", "Special elements",
                                         {{"PA", "packer"}, {"ZR", "centraliser"}}),
                kSpecial);
  L.DictionaryRegistration->AddRegistrationItem(QStringLiteral("GWTYPE"), QStringLiteral("Kinds of water level"),
                                                QStringLiteral(",;"), 0, 1, QString());
  AddGroundWaterTypes(*L.AddDictionary(MakeDictionary(QStringLiteral("GWTYPE"), QStringLiteral("Kinds of water level"),
                                                      {{"GW", "water level encountered"},
                                                       {"GWF", "water level fallen"},
                                                       {"GWS", "water level risen"},
                                                       {"GWR", "rest water level"},
                                                       {"GWE", "water level at the end of drilling"}})));
}

// ---- Masks -------------------------------------------------------------------------------

struct TMaskEdit {
  // Field must name a field of the table the mask edits, counting those that come from its system
  // structure, such as DEPTH.
  const char* Label;
  const char* Field;
  TVAL_VType Validation;
};

// Builds a mask of one page that has a label and an edit for each entry, stacked from top to
// bottom in the order given. Only English captions are set. The descriptor must equal the one
// passed to AddMaskItem, because the registration and the mask are separate objects.
std::unique_ptr<TVClass_Mask> MakeMask(const QString& ADescriptor, const QString& AName,
                                       std::initializer_list<TMaskEdit> AEdits) {
  auto mask = TVClass_Mask::CreateRoot();
  mask->SetDescriptor(ADescriptor);
  mask->SetName(AName);
  mask->CaptionLocalizeStrings()->SetString(gstr_english, AName);
  const qint16 rowHeight = 24;
  mask->SetWidth(400);
  // The height grows with the number of edits: 8 rows give 40 + 8 * 24 = 232, and 4 rows give 136.
  mask->SetHeight(qint16(40 + rowHeight * qint16(AEdits.size())));
  auto* page = mask->MaskPages()->AddClassToCollection<TVClass_MaskPage>();
  page->CaptionLocalizeStrings()->SetString(gstr_english, AName);
  qint16 top = 12;
  for (const TMaskEdit& e : AEdits) {
    auto* label = page->MaskItems()->AddClassToCollection<TVClass_MaskItem_Label>();
    label->LabelLocalizeStrings()->SetString(gstr_english, QString::fromUtf8(e.Label));
    label->SetBorder(0);
    // The label reaches from 12 to 142 and the edit from 150 to 380, which fits the mask's width
    // of 400. The label is 16 high beside an edit of 21, and the 3 added to its top roughly
    // centres it.
    label->Position()->SetBounds(12, top + 3, 130, 16);
    auto* edit = page->MaskItems()->AddClassToCollection<TVClass_MaskItem_Edit>();
    edit->SetFieldName(QString::fromUtf8(e.Field));
    edit->SetValidationType(e.Validation);
    // Only numbers and dictionary input get further settings here; for the other validation types
    // the type alone is set.
    if (e.Validation == VRealV) edit->EditValidFloat()->SetDigits(1, 6, 0, 2, false);
    if (e.Validation == VDictV) edit->EditValidDictionary()->SetDictionaryInputType(TVQC_Multi);
    edit->Position()->SetBounds(150, top, 230, 21);
    // The sum is an int, so it is narrowed back to the 16-bit coordinate by an explicit cast.
    top = qint16(top + rowHeight);
  }
  return mask;
}

// Registers a mask and enters it in the mask list AList. That list is named after what the mask
// serves: the object type for the general-data mask, the table BORELAY for the layer mask.
void AddMaskItem(TVClass_InputMaskRegistration& AReg, const QString& ADescriptor, const QString& AName,
                 TVardokMaskType AType, bool APrimary, const QString& AList) {
  auto* item = AReg.RegistrationItems()->AddClassToCollection<TVClass_InputMaskRegistrationItem>();
  item->SetDescriptor(ADescriptor);
  item->DisplayName_LocalizeStrings()->SetString(gstr_english, AName);
  item->SetMaskType(AType);
  item->SetIsPrimaryMask(APrimary);
  AReg.AddToMaskLists(AList, ADescriptor);
}

void BuildMasks(TDefaultSystemLibrary& L) {
  AddMaskItem(*L.InputMaskRegistration, QStringLiteral("BOREGEN"), QStringLiteral("Borehole"), gmaskt_GeneralData,
              true, QString::fromUtf16(DefaultBoreholeObjectType));
  AddMaskItem(*L.InputMaskRegistration, QStringLiteral("BORELAYM"), QStringLiteral("Layers"), gmaskt_LayerData, true,
              QStringLiteral("BORELAY"));
  // Eight of the twelve own fields of BOREHEAD can be edited here. The coordinates, the EPSG code
  // and the ground level have no edit, so on this mask a new borehole keeps the default EPSG code
  // that BuildBorehole sets.
  L.AddMask(MakeMask(QStringLiteral("BOREGEN"), QStringLiteral("Borehole"),
                     {{"Name", "NAME", VNoV},
                      {"Short name", "SHORTNAME", VNoV},
                      {"Long name", "LONGNAME", VNoV},
                      {"Final depth [m]", "FINDEPTH", VRealV},
                      {"Drilling date", "DRILLDAT", VPxDate},
                      {"Drilling method", "DRILLMTH", VDictV},
                      {"Drilling company", "DRILLCO", VNoV},
                      {"Remark", "REMARK", VNoV}}));
  L.AddMask(MakeMask(QStringLiteral("BORELAYM"), QStringLiteral("Layers"),
                     {{"Depth [m]", "DEPTH", VRealV},
                      {"Soil", "SOIL", VDictV},
                      {"Colour", "COLOR", VDictV},
                      {"Description", "LAYDESC", VNoV}}));
  // Comes after both AddMaskItem calls, so that it covers both items and their list entries.
  L.InputMaskRegistration->SaveRegistration();
}

// ---- Measurement description -------------------------------------------------------------

struct TParam {
  const char* Name;
  const char* Long;
  const char* Unit;
  // A quantity whose negative numbers are values (a temperature, a potential); elsewhere a
  // negative number is a code or a detection limit.
  bool Signed = false;
};

// Adds a data type with exactly one parameter group. AName serves as the display name of both, and
// AGroup is the group's descriptor and is repeated in each parameter's group field, so the two
// cannot drift apart.
void AddDataType(TVClass_MeasurementDescription& D, const QString& ADescriptor, const QString& AName,
                 const QString& AGroup, std::initializer_list<TParam> AParams) {
  auto* dt = D.DataTypes()->AddClassToCollection<TVClass_MeasurementDataType>();
  dt->SetDescriptor(ADescriptor);
  dt->DisplayName_LocalizeStrings()->SetString(gstr_english, AName);
  auto* g = dt->MeasurementParameterGroups()->AddClassToCollection<TVClass_MeasurementParameterGroup>();
  g->SetDescriptor(AGroup);
  g->DisplayName_LocalizeStrings()->SetString(gstr_english, AName);
  // The numbers start again at 1 for each data type, so a parameter has no fixed number of its
  // own: NO3 is 8 in ION but 12 in WAS.
  quint16 cnt = 0;
  for (const TParam& p : AParams) {
    TVClass_FieldDef* f = g->ParamDefs()->AddField(QString::fromUtf8(p.Name), QStringLiteral("N"), 12, 3, ++cnt, 0,
                                                   QString::fromUtf8(p.Long));
    f->SetField_Grp(AGroup);
    // Units such as "°C" and "µS/cm" hold characters outside ASCII and must be read as UTF-8; read
    // as Latin-1 each of those characters would turn into two.
    f->SetField_Unit(QString::fromUtf8(p.Unit));
    f->SetMesParamNegativeAllowed(p.Signed);
  }
}

// Fills the description with three data types and one investigation type that groups them. A
// parameter name may occur in several data types, each time with its own definition: CA stands in
// ION under the group MAJION and in WAS under WATANA. The same quantity may also have different
// names, as the conductivity does with ELCOND in FPA and LEITF in WAS.
void BuildMeasurementDescription(TVClass_MeasurementDescription& D) {
  AddDataType(D, QStringLiteral("FPA"), QStringLiteral("Field parameters"), QStringLiteral("FPARAM"),
              {{"WTEMP", "Water temperature", "°C", true},
               {"PH", "pH value", ""},
               {"ELCOND", "Electrical conductivity", "µS/cm"},
               {"OXYGEN", "Dissolved oxygen", "mg/l"},
               {"REDOX", "Redox potential", "mV", true}});
  AddDataType(D, QStringLiteral("ION"), QStringLiteral("Major ions"), QStringLiteral("MAJION"),
              {{"CA", "Calcium", "mg/l"},
               {"MG", "Magnesium", "mg/l"},
               {"NA", "Sodium", "mg/l"},
               {"K", "Potassium", "mg/l"},
               {"CL", "Chloride", "mg/l"},
               {"SO4", "Sulphate", "mg/l"},
               {"HCO3", "Hydrogen carbonate", "mg/l"},
               {"NO3", "Nitrate", "mg/l"}});
  // A water analysis as the hydrochemical charts (Piper, Durov, genesis) read it.
  AddDataType(D, QStringLiteral("WAS"), QStringLiteral("Water analysis"), QStringLiteral("WATANA"),
              {{"CA", "Calcium", "mg/l"},
               {"MG", "Magnesium", "mg/l"},
               {"NA", "Sodium", "mg/l"},
               {"K", "Potassium", "mg/l"},
               {"HCO3", "Hydrogen carbonate", "mg/l"},
               {"CO3", "Carbonate", "mg/l"},
               {"CL", "Chloride", "mg/l"},
               {"SO4", "Sulphate", "mg/l"},
               {"FE_G", "Iron, total", "mg/l"},
               {"MN", "Manganese", "mg/l"},
               {"NH4", "Ammonium", "mg/l"},
               {"NO3", "Nitrate", "mg/l"},
               {"NO2", "Nitrite", "mg/l"},
               {"PO4", "Phosphate", "mg/l"},
               {"AR", "Evaporation residue", "mg/l"},
               {"PH", "pH value", ""},
               {"MWERT", "m-value", "mmol/l", true},
               {"PWERT", "p-value", "mmol/l", true},
               {"KH", "Carbonate hardness", "°dH"},
               {"GH", "Total hardness", "°dH"},
               {"CSV_MN", "Chemical oxygen demand (permanganate)", "mg/l"},
               {"LEITF", "Electrical conductivity", "µS/cm"}});
  // The data types are listed by descriptor, so one added above belongs to the investigation type
  // only if its descriptor is added here as well.
  auto* inv = D.InvTypes()->AddClassToCollection<TVClass_MeasurementInvType>();
  inv->SetDescriptor(QStringLiteral("WCH"));
  inv->DisplayName_LocalizeStrings()->SetString(gstr_english, QStringLiteral("Water chemistry"));
  inv->SetOptions(3);
  inv->DataTypes()->AddString(QStringLiteral("FPA"));
  inv->DataTypes()->AddString(QStringLiteral("ION"));
  inv->DataTypes()->AddString(QStringLiteral("WAS"));
}

// ---- Writing -----------------------------------------------------------------------------

bool Exists(const QString& APath) {
  // The search ignores case, so that on a case-sensitive file system an existing "dicreg.sys"
  // counts as "DICREG.SYS" and no second file appears beside it. A name that comes back is still
  // checked on disk before it counts.
  const QString found = FindFileIgnoreCase(APath);
  return !found.isEmpty() && QFileInfo::exists(found);
}

// Core start loads the "VARDDEF" libraries, built from the program's own tables, and a
// dictionary loads the libraries of its standard: those start with the same signs under
// their own name, so the dictionaries' codes draw until real libraries replace them.
template <class TLib>
void WriteLibrary(const QString& AFileName, const QString& ADescriptor, std::unique_ptr<TLib> (*ADefault)()) {
  std::unique_ptr<TLib> lib = ADefault();
  // Only a library written under another name is renamed. The default one keeps the descriptor and
  // display name that its factory function gave it.
  if (ADescriptor.compare(DefaultSignSymbTable.toString(), Qt::CaseInsensitive) != 0) {
    lib->SetDescriptor(ADescriptor);
    lib->SetDisplayName(ADescriptor);
  }
  lib->SaveVardokClassToFile(AFileName);
}

// Collects the library names that the default standards of the dictionaries ask for, beside the
// default name, and adds a file for each. It has to run when all dictionaries are in L. The nine
// dictionaries of BuildBase share standard 1, so together they add at most one sign library and
// one symbol library.
void AddSignLibraries(TDefaultSystemLibrary& L) {
  auto types = TVClass_TranslationTypes::CreateRoot();
  QStringList signs{DefaultSignSymbTable.toString()};
  QStringList symbols{DefaultSignSymbTable.toString()};
  for (const auto& dic : L.Dictionaries) {
    QString sign, symbol;
    types->GetSignSymbTables(dic->Description()->DefaultStandard(), sign, symbol);
    // Names that differ only in case are taken as one, as they would otherwise lead to two writers
    // for what Exists treats as a single file.
    if (!signs.contains(sign, Qt::CaseInsensitive)) signs << sign;
    if (!symbols.contains(symbol, Qt::CaseInsensitive)) symbols << symbol;
  }
  // The writers run later, when WriteDefaultSystemLibrary goes through the files. By then the loop
  // variable is gone, so each lambda keeps its own copy of the name.
  for (const QString& sign : signs)
    L.AddFile(sign + QStringLiteral(".SGN"),
              [sign](const QString& f) { WriteLibrary<TVClass_SignLib>(f, sign, &CreateDefaultSignLib); });
  for (const QString& symbol : symbols)
    L.AddFile(symbol + QStringLiteral(".SYM"),
              [symbol](const QString& f) { WriteLibrary<TVClass_SymbolLib>(f, symbol, &CreateDefaultSymbolLib); });
}

void BuildBase(TDefaultSystemLibrary& L) {
  BuildBorehole(*L.ObjectTypeDefinitions);
  BuildDictionaries(L);
  BuildMasks(L);
  BuildMeasurementDescription(*L.MeasurementDescription);
  L.AddFile(QString::fromUtf16(UnitSystemsFileName), [](const QString& AFileName) {
    // Only user systems are stored; the predefined ones are made at every start.
    TVClass_UnitSystemsHolder::CreateLocal()->SaveVardokClassToFile(AFileName);
  });
}

}  // namespace

TDefaultSystemLibrary::TDefaultSystemLibrary()
    : ObjectTypeDefinitions(TVClass_ObjectTypeDefinitions::CreateRoot()),
      DictionaryRegistration(TVClass_DictionaryRegistration::CreateRoot()),
      InputMaskRegistration(TVClass_InputMaskRegistration::CreateRoot()),
      MeasurementDescription(TVClass_MeasurementDescription::CreateRoot()) {}
// Destructor and moves are defaulted here, where the included headers make the member classes
// complete; std::unique_ptr needs that to delete what it holds.
TDefaultSystemLibrary::~TDefaultSystemLibrary() = default;
TDefaultSystemLibrary::TDefaultSystemLibrary(TDefaultSystemLibrary&&) noexcept = default;
TDefaultSystemLibrary& TDefaultSystemLibrary::operator=(TDefaultSystemLibrary&&) noexcept = default;

// Stores the name and the writer and writes nothing yet. Whatever the writer captures by reference
// must live until WriteDefaultSystemLibrary calls it, and the library object itself may have been
// moved by then. AName is relative to the system library folder.
void TDefaultSystemLibrary::AddFile(const QString& AName, std::function<void(const QString& AFileName)> AWrite) {
  Files.push_back({AName, std::move(AWrite)});
}

// The third value marks the file for the configuration folder. Such a file is not written when
// WriteDefaultSystemLibrary is given no configuration folder.
void TDefaultSystemLibrary::AddConfigFile(const QString& AName, std::function<void(const QString& AFileName)> AWrite) {
  Files.push_back({AName, std::move(AWrite), true});
}

// The returned pointer stays valid when more dictionaries follow: a growing vector moves the
// std::unique_ptr objects but not the dictionaries they point to.
TVClass_Dictionary* TDefaultSystemLibrary::AddDictionary(std::unique_ptr<TVClass_Dictionary> ADictionary) {
  Dictionaries.push_back(std::move(ADictionary));
  return Dictionaries.back().get();
}

TVClass_Mask* TDefaultSystemLibrary::AddMask(std::unique_ptr<TVClass_Mask> AMask) {
  Masks.push_back(std::move(AMask));
  return Masks.back().get();
}

// A name that is already registered gets the new function in its old place. After A, B and again
// A, the new A still runs before B. The lock covers both the search and the append, so two threads
// cannot add the same name twice.
void RegisterDefaultSystemLibraryContribution(const QString& AName, TDefaultSystemLibraryContribution AContribution) {
  QMutexLocker lock(&ContributionsLock());
  for (TContribution& c : Contributions())
    if (c.Name == AName) {
      c.Run = std::move(AContribution);
      return;
    }
  Contributions().push_back({AName, std::move(AContribution)});
}

TDefaultSystemLibrary BuildDefaultSystemLibrary() {
  TDefaultSystemLibrary library;
  BuildBase(library);
  std::vector<TContribution> contributions;
  {
    // The list is copied under the lock and run without it. QMutex is not recursive by default, so
    // a contribution that registers another one would otherwise block itself; the one it registers
    // takes part from the next build on.
    QMutexLocker lock(&ContributionsLock());
    contributions = Contributions();
  }
  // The contributions run in the order of their registration and after BuildBase, so they can
  // extend the borehole type and the dictionaries made there.
  for (const TContribution& c : contributions) c.Run(library);
  // After the contributions, which may add dictionaries.
  AddSignLibraries(library);
  // What core start will check must hold before anything is written.
  library.ObjectTypeDefinitions->CheckObjectTypeStructures();
  return library;
}

// Writes the library and returns the paths of the files made in this call. A file that exists
// already is neither overwritten nor listed, so a repeated call fills in only what is missing.
// Files written before an exception stay on disk.
QStringList WriteDefaultSystemLibrary(const QString& ASyslib, const QString& AConfigFolder) {
  // The paths below are made by joining texts, so the folder has to end with a delimiter.
  const QString folder = IncludeTrailingPathDelimiter(ASyslib);
  // mkpath also succeeds when the folder exists already. A failure ends the call before the
  // library is built.
  if (!QDir().mkpath(folder)) throw EVardokError::CreateResFmt(2759, {folder});
  TDefaultSystemLibrary library = BuildDefaultSystemLibrary();
  QStringList written;
  auto write = [&](const QString& AName, const std::function<void(const QString&)>& AWrite) {
    const QString path = folder + AName;
    if (Exists(path)) return;
    // The path is listed only after the writer has returned, so a writer that throws leaves no
    // entry for its file.
    AWrite(path);
    written.append(path);
  };
  write(QString::fromUtf16(ObjectTypeDefinitionsFileName),
        [&](const QString& f) { library.ObjectTypeDefinitions->SaveVardokClassToFile(f); });
  write(QStringLiteral("DICREG.SYS"), [&](const QString& f) { library.DictionaryRegistration->SaveVardokClassToFile(f); });
  // The file name comes from the descriptor: the dictionary SOIL goes to SOIL.GSD. Dictionaries
  // added by contributions are written here as well.
  for (const auto& dic : library.Dictionaries)
    write(dic->Description()->Descriptor() + QStringLiteral(".GSD"), [&](const QString& f) { dic->SaveVardokClassToFile(f); });
  write(QString::fromUtf16(InputMaskRegistrationFileName),
        [&](const QString& f) { library.InputMaskRegistration->SaveVardokClassToFile(f); });
  for (const auto& mask : library.Masks)
    write(mask->Descriptor() + QString::fromUtf16(MaskFileExtension), [&](const QString& f) { mask->SaveVardokClassToFile(f); });
  // The description is saved by folder and not by path, so the writer ignores its argument. The
  // name given here serves the test for an existing file and the returned list.
  write(QString::fromUtf16(TVClass_MeasurementDescription::FileName), [&](const QString&) {
    library.MeasurementDescription->DESCRIPTION_SaveToFolder(folder);
  });
  for (const TDefaultSystemLibraryFile& file : library.Files)
    if (!file.InConfigFolder) write(file.Name, file.Write);
  // Without a configuration folder neither the files marked for it nor the unit conversion file
  // are made.
  if (!AConfigFolder.isEmpty()) {
    const QString config = IncludeTrailingPathDelimiter(AConfigFolder);
    if (!QDir().mkpath(config)) throw EVardokError::CreateResFmt(2759, {config});
    // The write helper puts the system library folder before each name, so the test, the writing
    // and the listing are spelled out here for the other folder.
    for (const TDefaultSystemLibraryFile& file : library.Files)
      if (file.InConfigFolder && !Exists(config + file.Name)) {
        file.Write(config + file.Name);
        written.append(config + file.Name);
      }
    // The unit conversion file is no member of the library; it is created and filled on the spot,
    // and only if it is missing, so conversions already stored there are kept.
    const QString path = config + QString::fromUtf16(UnitConversionFileName);
    if (!Exists(path)) {
      auto units = TVClass_VUnitSystem::CreateLocal();
      FillDefaultUnitSystem(*units);
      units->SaveVardokClassToFile(path);
      written.append(path);
    }
  }
  return written;
}
