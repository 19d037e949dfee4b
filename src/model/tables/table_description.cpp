/*
 * Defines the stored layout of a table description and its extension options, and derives names,
 * option bits and geometry masks from it. Values sit in numbered slots: InitProperties creates
 * them, the accessors in the header use them, and the class tables below attach names and types to
 * the same numbers, so all three must change together. Localised names and extension options are
 * nested objects, which the readers here test for null before following them.
 */
#include "model/tables/table_description.h"

#include "framework/classes/localize_strings.h"
#include "core/messages.h"
#include "framework/persistent/vardok_published.h"

// Slot numbers follow their own order, not that of TGeometryMode: lines are slot 2 and multipoints
// slot 3, while gmLine is 2 and gmMultipoint is 1. GetSupportedGeometries translates between the
// two.
VARDOK_IMPLEMENT_CLASS(TVClass_TableExtOption_Geometry, TV_Vardok, 1527,
                       {1, "SupportsPoint", "TV_PropertyByte"}, {2, "SupportsLine", "TV_PropertyByte"},
                       {3, "SupportsMultiPoint", "TV_PropertyByte"}, {4, "SupportsPolygon", "TV_PropertyByte"})
VARDOK_IMPLEMENT_CLASS(TVClass_TableExtOption_MainTab, TV_Vardok, 1680,
                       {1, "ShowProjectsInUniqueLocationIDDatabases", "TV_PropertyByte"},
                       {2, "ProjectNameField", "TV_PropertyString"})
VARDOK_IMPLEMENT_CLASS(TVClass_TableExtOptions, TV_Vardok, 1528,
                       {1, "TableExtOption_Geometry", "TVClass_TableExtOption_Geometry"},
                       {2, "TableExtOption_MainTab", "TVClass_TableExtOption_MainTab"})
VARDOK_IMPLEMENT_CLASS(TVClass_TableDescription, TV_Vardok, 329, {1, "Tab_Desc", "TV_PropertyString"},
                       {2, "", "TV_PropertyString"}, {3, "Tab_Opt", "TV_PropertyWord32"},
                       {4, "Tab_Type", "TV_PropertyWord16"}, {5, "Tab_Language", "TV_PropertyWord16"},
                       {6, "Tab_InvestigationType", "TV_PropertyString"},
                       {7, "DisplayName_LocalizeStrings", "TVClass_LocalizeStrings"},
                       {8, "Tab_ExtOptions", "TVClass_TableExtOptions"})

VARDOK_PUBLISHED_PROPERTIES(TVClass_TableExtOption_Geometry,
                            VPublished("SupportsPoint", &TVClass_TableExtOption_Geometry::SupportsPoint),
                            VPublished("SupportsLine", &TVClass_TableExtOption_Geometry::SupportsLine),
                            VPublished("SupportsMultiPoint", &TVClass_TableExtOption_Geometry::SupportsMultiPoint),
                            VPublished("SupportsPolygon", &TVClass_TableExtOption_Geometry::SupportsPolygon))
VARDOK_PUBLISHED_PROPERTIES(TVClass_TableExtOptions,
                            VPublished("TableExtOption_Geometry", &TVClass_TableExtOptions::TableExtOption_Geometry))
VARDOK_PUBLISHED_PROPERTIES(TVClass_TableDescription,
                            VPublished("DisplayNameCLDefault", &TVClass_TableDescription::DisplayNameCLDefault),
                            VPublished("Tab_Opt", &TVClass_TableDescription::Tab_Opt),
                            VPublished("Tab_Type", &TVClass_TableDescription::Tab_Type),
                            VPublished("Tab_Language", &TVClass_TableDescription::Tab_Language),
                            VPublished("Tab_InvestigationType", &TVClass_TableDescription::Tab_InvestigationType),
                            VPublished("DisplayName_LocalizeStrings",
                                       &TVClass_TableDescription::DisplayName_LocalizeStrings),
                            VPublished("Tab_ExtOptions", &TVClass_TableDescription::Tab_ExtOptions))

// ---- Extension options --------------------------------------------------------------------

void TVClass_TableExtOption_Geometry::InitProperties() {
  inherited::InitProperties();
  InitProperty<TV_PropertyByte>(1);
  InitProperty<TV_PropertyByte>(2);
  InitProperty<TV_PropertyByte>(3);
  // Polygon is the one geometry switched on by default. The default is written only when
  // InitProperty answers true, because an unconditional write would replace a stored false each
  // time this method runs.
  if (InitProperty<TV_PropertyByte>(4)) SetPVBoolean(4, true);
}

// The list is replaced, not extended, so entries the caller put in are lost. The names are the
// ones published above for this class.
void TVClass_TableExtOption_Geometry::GetJSONExportPropertyNames(QStringList& AList) const {
  AList = {QStringLiteral("SupportsPoint"), QStringLiteral("SupportsLine"), QStringLiteral("SupportsMultiPoint"),
           QStringLiteral("SupportsPolygon")};
}

void TVClass_TableExtOption_MainTab::InitProperties() {
  inherited::InitProperties();
  InitProperty<TV_PropertyByte>(1);
  InitProperty<TV_PropertyString>(2);
}

QString TVClass_TableExtOption_MainTab::GetUserClassName() const { return GetMsgText(10493); }

void TVClass_TableExtOptions::InitProperties() {
  inherited::InitProperties();
  InitVardokClass<TVClass_TableExtOption_Geometry>(1);
  InitVardokClass<TVClass_TableExtOption_MainTab>(2);
}

// Only the geometry options are exported; the main table options are also absent from the
// published properties of this class.
void TVClass_TableExtOptions::GetJSONExportPropertyNames(QStringList& AList) const {
  AList = {QStringLiteral("TableExtOption_Geometry")};
}

TVClass_TableExtOption_Geometry* TVClass_TableExtOptions::TableExtOption_Geometry() const {
  return GetObjectAs<TVClass_TableExtOption_Geometry>(1);
}

TVClass_TableExtOption_MainTab* TVClass_TableExtOptions::TableExtOption_MainTab() const {
  return GetObjectAs<TVClass_TableExtOption_MainTab>(2);
}

// Builds a mask with one bit per supported geometry, at the position of its TGeometryMode ordinal.
// Point and polygon together give 1 + 8 = 9. A null geometry object gives 0, the same answer as an
// object with all four flags off.
TSupportedGeometries TVClass_TableExtOptions::GetSupportedGeometries() const {
  TSupportedGeometries result = 0;
  const TVClass_TableExtOption_Geometry* g = TableExtOption_Geometry();
  if (!g) return result;
  if (g->SupportsPoint()) result |= 1u << gmPoint;
  if (g->SupportsMultiPoint()) result |= 1u << gmMultipoint;
  if (g->SupportsLine()) result |= 1u << gmLine;
  if (g->SupportsPolygon()) result |= 1u << gmPolygon;
  return result;
}

// ---- Description --------------------------------------------------------------------------

void TVClass_TableDescription::InitProperties() {
  inherited::InitProperties();
  // The type of a slot has to match its accessor pair in the header, for example Word32 for
  // Tab_Opt and Word16 for Tab_Type.
  InitProperty<TV_PropertyString>(1);
  InitProperty<TV_PropertyString>(2);
  InitProperty<TV_PropertyWord32>(3);
  InitProperty<TV_PropertyWord16>(4);
  InitProperty<TV_PropertyWord16>(5);
  InitProperty<TV_PropertyString>(6);
  InitVardokClass<TVClass_LocalizeStrings>(7);
  InitVardokClass<TVClass_TableExtOptions>(8);
}

// The flag is a plain member outside the numbered slots, so it is set here and copied by
// AssignRuntime; a new runtime member needs a line in both.
void TVClass_TableDescription::CreateRuntimeData() {
  inherited::CreateRuntimeData();
  FAllwaysShowContentDecimals = false;
}

void TVClass_TableDescription::AfterInitProperties() {
  inherited::AfterInitProperties();
  // Descriptions stored before there were localised names keep their plain name.
  TVClass_LocalizeStrings* names = DisplayName_LocalizeStrings();
  // Seeds only an empty name list, so translations already present are kept. With the plain name
  // "Proben" and Count() 0 the list is set up from "Proben"; with Count() 2, or with an empty
  // plain name, nothing happens.
  if (names && names->Count() == 0 && !PlainDisplayName().isEmpty()) names->SetupNew(PlainDisplayName());
}

void TVClass_TableDescription::AssignRuntime(const TV_Vardok* Source) {
  inherited::AssignRuntime(Source);
  // The cast yields null for a source of another class, and the flag then keeps its value.
  if (const auto* s = dynamic_cast<const TVClass_TableDescription*>(Source))
    FAllwaysShowContentDecimals = s->FAllwaysShowContentDecimals;
}

// DisplayNameCLDefault is computed for the current interface language, so the exported name
// depends on the language set at that moment. Tab_Desc is not in the list.
void TVClass_TableDescription::GetJSONExportPropertyNames(QStringList& AList) const {
  AList = {QStringLiteral("DisplayNameCLDefault"),  QStringLiteral("Tab_Opt"),
           QStringLiteral("Tab_Type"),              QStringLiteral("Tab_Language"),
           QStringLiteral("Tab_InvestigationType"), QStringLiteral("DisplayName_LocalizeStrings"),
           QStringLiteral("Tab_ExtOptions")};
}

TVClass_LocalizeStrings* TVClass_TableDescription::DisplayName_LocalizeStrings() const {
  return GetObjectAs<TVClass_LocalizeStrings>(7);
}

TVClass_TableExtOptions* TVClass_TableDescription::Tab_ExtOptions() const {
  return GetObjectAs<TVClass_TableExtOptions>(8);
}

// Reads the whole word, changes one bit and writes it back, which leaves the other options as they
// were. From Tab_Opt 1, setting bit 4 gives 17 and clearing it again gives 1. ABit must lie in 0
// to 31, since a shift outside the width of the word is undefined.
void TVClass_TableDescription::SetOption(qint32 ABit, bool V) {
  quint32 bits = Tab_Opt();
  if (V) bits |= 1u << ABit;
  else bits &= ~(1u << ABit);
  SetTab_Opt(bits);
}

QString TVClass_TableDescription::DisplayNameCLDefault() const {
  const TVClass_LocalizeStrings* names = DisplayName_LocalizeStrings();
  // An empty list counts like a missing one, so the plain name shows until there is at least one
  // localised entry.
  if (names && names->Count() > 0) return names->GetUIString(CurrentUILanguage);
  return PlainDisplayName();
}

QString TVClass_TableDescription::DisplayNameIPLocalized() const {
  const TVClass_LocalizeStrings* names = DisplayName_LocalizeStrings();
  return names ? names->BuildIPString(CurrentUILanguage, DisplayNameCLDefault()) : DisplayNameCLDefault();
}

QString TVClass_TableDescription::DisplayNameDesc() const {
  return DisplayNameCLDefault() + QStringLiteral(" [") + Tab_Desc() + u']';
}

QString TVClass_TableDescription::GetInvTypeDesc() const {
  const QString t = Tab_InvestigationType();
  return t.size() < 3 ? QStringLiteral("???") : t.left(3);
}

// Filter tables and their versioned form (8 and 31) share one result; types without a case, such
// as 2, answer 0.
qint32 TVClass_TableDescription::GetInvTypeRegType() const {
  switch (Tab_Type()) {
    case 1: return 1;
    case 8:
    case 31: return 2;
    case 9: return 3;
    default: return 0;
  }
}

QString TVClass_TableDescription::GetTabTypeAsString(qint32 AType) {
  static const struct {
    qint32 Type;
    const char* Text;
  } texts[] = {
      {1, "Stammdatentabelle"},
      {2, "Schichtdatentabelle"},
      {3, "Ausbau Stammdaten"},
      {4, "Ausbau Bohrloch"},
      {5, "Ausbau Verfüllung"},
      {6, "Ausbau Rohre und Einbau"},
      {7, "Ausbau Sondereinbauten"},
      {8, "Ausbau Filterangaben"},
      {9, "Sedimentproben"},
      {10, "Sondierungsregistratur"},
      {11, "Sondierungsdaten"},
      {12, "Link von LOC"},
      {13, "Link von FIL"},
      {14, "Link von PRB"},
      {15, "Ausbau Spülung"},
      {16, "undifferenzierte Datentabelle 1:n zu Objekt"},
      {18, "Titeldaten versionierter Schichtdaten"},
      {19, "Schichtdaten versionierter Schichtdaten"},
      {22, "Datentabelle 1:n zu Objekt mit SUBID"},
      {23, "Datentabelle 1:n zu Objekt mit SUBID zu CLTO_HNMTab"},
      {25, "Grafikattribute (nur Objektarttyp Attribute)"},
      {26, "Ausbau Titeldaten Versionen (nur KORVAL)"},
      {27, "Ausbau Bohrloch Versionen (nur KORVAL)"},
      {28, "Ausbau Verfüllung Versionen (nur KORVAL)"},
      {29, "Ausbau Rohre und Einbau Versionen (nur KORVAL)"},
      {30, "Ausbau Sondereinbauten Versionen (nur KORVAL)"},
      {31, "Ausbau Filterangaben Versionen (nur KORVAL)"},
      {32, "Ausbau Spülung Versionen (nur KORVAL)"},
      {33, "Dokumentbeschreibung Stammdaten -  Objektart (nur Objektarttyp Dokumente)"},
      {34, "VORE-Geometrien"},
      {37, "Vardok-Klasse an Objektart"},
      {41, "Projektstruktur"},
  };
  for (const auto& t : texts) {
    if (t.Type == AType) return QString::fromUtf8(t.Text);
  }
  // Numbers without an entry, such as 17, 20, 21 and 24, end here with a null string.
  return {};
}

// Among the types named in GetTabTypeAsString this leaves out 10, 12 to 14, 18, 25, 34, 37 and 41.
// A new table type answers false until it is added here.
bool TVClass_TableDescription::CanHaveUnits() const {
  const quint16 t = Tab_Type();
  return (t >= 1 && t <= 9) || t == 11 || t == 15 || t == 16 || t == 19 || t == 22 || t == 23 ||
         (t >= 26 && t <= 33);
}
