// The definitions against the built-in system table structures: the structure
// check by table kind and the physical structures of object, layer-query and
// document tables.

#include <QHash>

#include "core/messages.h"
#include "core/text_primitives.h"
#include "core/vardok_error.h"
#include "model/objecttypes/object_type_definitions.h"
#include "model/objecttypes/object_type_units.h"
#include "model/objecttypes/ground_description_links.h"
#include "model/objecttypes/structure_access.h"
#include "model/tables/field_defs.h"
#include "model/tables/system_structures.h"
#include "model/tables/table_structure.h"

namespace ots = objecttype_structures;

namespace {

TSystemStructureLookup& SystemStructureLookup() {
  static TSystemStructureLookup lookup;
  return lookup;
}

// The system structure each table kind is checked against; empty for kinds that are not checked.
QString SystemStructureNameOfKind(qint32 AKind, bool AComponents) {
  switch (AKind) {
    case 1: case 25: return QStringLiteral("LOCHEAD");
    case 16: case 37: return QStringLiteral("LOCHEADN");
    case 22: case 23: return QStringLiteral("LOCHNM");
    case 18: return QStringLiteral("LOCSVZN");
    case 2: return AComponents ? QStringLiteral("LOCDEPTN") : QStringLiteral("LOCDEPTH");
    case 19: return AComponents ? QStringLiteral("LOCDEPNV") : QStringLiteral("LOCDEPTV");
    case 26: return QStringLiteral("ASBVTI");
    case 3: return QStringLiteral("ASBSTAMM");
    case 4: return QStringLiteral("ASBBOHRL");
    case 27: return QStringLiteral("ASBVBL");
    case 5: return QStringLiteral("ASBVERFL");
    case 28: return QStringLiteral("ASBVVF");
    case 6: return QStringLiteral("ASBRTOUR");
    case 29: return QStringLiteral("ASBVRT");
    case 7: return QStringLiteral("ASBSEINB");
    case 30: return QStringLiteral("ASBVSE");
    case 15: return QStringLiteral("ASBSPUEL");
    case 32: return QStringLiteral("ASBVSP");
    case 8: return QStringLiteral("ASBFILTR");
    case 31: return QStringLiteral("ASBVFI");
    case 9: return QStringLiteral("LOCPRBS");
    case 10: return QStringLiteral("SNDREG");
    case 11: return QStringLiteral("SNDDATA");
    case 12: case 13: case 14: return QStringLiteral("LNKREG");
    case 33: return QStringLiteral("ADCDESC");
    case 34: return QStringLiteral("EGISGEOM");
    default: return QString();
  }
}

bool IsRegistryTable(const QString& AName, bool ACaseSensitive) {
  for (const char16_t* n : {u"LOCREG", u"FILREG", u"PRBREG"})
    if (ACaseSensitive ? AName == QStringView(n) : StrSameTextAscii(AName, QStringView(n))) return true;
  return false;
}

}  // namespace

void SetSystemStructureLookup(TSystemStructureLookup ALookup) { SystemStructureLookup() = std::move(ALookup); }

namespace {

// The system structures are made once from the built-in catalogue, and every structure
// check asks for several of them by name: a walk of the whole list reads each descriptor
// on the way. Each thread keeps the position of every name; a position is taken only
// while the list is the same one with the same count and the structure found there
// still carries the name, else the list is walked as before.
TV_Vardok* FindIndexedSystemStructure(const QString& AName) {
  TVClass_TableStructures* list = SystemStructures()->TableStructures();
  if (!list) return nullptr;
  struct TPositions {
    const TVClass_TableStructures* List = nullptr;
    qint32 Count = -1;
    QHash<QString, qint32> ByName;  // upper-cased descriptor -> first position
  };
  thread_local TPositions positions;
  const qint32 count = list->Count();
  if (positions.List != list || positions.Count != count) {
    positions.ByName.clear();
    for (qint32 i = 0; i < count; ++i) {
      const TVClass_TableStructure* s = list->Structure(i);
      if (!s) continue;
      const QString key = s->StructureDescriptor().toUpper();
      if (!positions.ByName.contains(key)) positions.ByName.insert(key, i);
    }
    positions.List = list;
    positions.Count = count;
  }
  const auto known = positions.ByName.constFind(AName.toUpper());
  if (known == positions.ByName.cend()) return list->TableStructureByDescriptor(AName);
  TVClass_TableStructure* s = list->Structure(known.value());
  if (s && StrSameTextAscii(s->StructureDescriptor(), AName)) return s;
  positions.Count = -1;  // changed in place: indexed again on the next look-up
  return list->TableStructureByDescriptor(AName);
}

}  // namespace

TV_Vardok* FindSystemStructure(const QString& AName) {
  const TSystemStructureLookup& lookup = SystemStructureLookup();
  if (lookup) return lookup(AName);
  return FindIndexedSystemStructure(AName);
}

void TVClass_ObjectTypeDefinitions::CheckObjectTypeStructures() {
  // Each system structure is looked up once: the checks change only these definitions'
  // own structures, and several of them ask for the same one.
  QHash<QString, TV_Vardok*> systemStructures;
  for (qint32 i = 0; i < CoreStructureCount(); ++i) {
    TV_Vardok* s = CoreStructureAt(i);
    try {
      const qint32 kind = ots::Kind(s);
      const QString name = SystemStructureNameOfKind(kind, ots::HasOption(s, ots::optLayerHasComponents));
      if (name.isEmpty()) continue;
      auto known = systemStructures.constFind(name);
      if (known == systemStructures.cend()) known = systemStructures.insert(name, FindSystemStructure(name));
      TVClass_FieldDefs* required = ots::FieldDefs(known.value());
      TVClass_FieldDefs* fields = ots::FieldDefs(s);
      if (required && fields) fields->CompareFieldDefs(required, required->Count());
      if ((kind == 1 && ots::HasOption(s, ots::optIsMainTab)) || kind == 6 || kind == 29 || kind == 8 ||
          kind == 31 || kind == 9) {
        // The investigation type fills three characters of every INVID these tables make: a
        // longer one would make INVIDs longer than 16 that the registry cuts, so it is refused.
        const QString invType = ots::InvestigationType(s);
        if (invType.size() > 3)
          throw EVardokError::CreateResFmt(
              2000, {QStringLiteral("The investigation type \"%1\" has more than 3 characters; an INVID has room "
                                    "for 3")
                         .arg(invType)});
        ots::CorrectInvType(s);
      }
    } catch (const std::exception& e) {
      RaiseWrappedErrorRes(e, 2, 1919, {ots::Descriptor(s), ots::DisplayNameCLDefault(s)});
    }
  }
}

bool TVClass_ObjectTypeDefinitions::FindVardokLOCTab(const QString& AShortName, TV_Vardok* AStructure) const {
  if (!AStructure) return false;
  if (IsRegistryTable(AShortName, true)) {
    TV_Vardok* system = FindSystemStructure(AShortName);
    if (!system) return false;
    AStructure->AssignClass(system);
    // The registry's depth columns carry the units and views of the object types' depth fields.
    if (TVClass_FieldDefs* fields = ots::FieldDefs(AStructure))
      for (const char* name : {"ZCOORDB", "ZCOORDE", "INVZBEG", "INVZEND"})
        if (TVClass_FieldDef* f = fields->FindFieldDef(QString::fromLatin1(name))) ApplyDepthRegisterFieldUnits(*this, f);
    return true;
  }
  TV_Vardok* core = FindDefinitionsCoreStructure(AShortName);
  if (!core) return false;
  AStructure->AssignClass(core);
  if (TVClass_FieldDefs* fields = ots::FieldDefs(AStructure)) fields->AddFieldPrjID();
  return true;
}

bool TVClass_ObjectTypeDefinitions::FindVardokVLQTab(const QString& AShortName, TV_Vardok* AStructure) const {
  if (!AStructure) return false;
  QString name = AShortName;
  if (StrSameTextAscii(name, QStringLiteral("LAYER")))
    name = QStringLiteral("VLQLAYER");
  else if (StrSameTextAscii(name, QStringLiteral("EXECUTE")))
    name = QStringLiteral("VLQEXEC");
  else if (StrSameTextAscii(name, QStringLiteral("RESDESC")))
    name = QStringLiteral("VLQDESC");
  TV_Vardok* system = FindSystemStructure(name);
  if (!system) return false;
  AStructure->AssignClass(system);
  return true;
}

bool TVClass_ObjectTypeDefinitions::FindVardokADCTab(const QString& AShortName, TV_Vardok* AStructure) const {
  if (!AStructure) return false;
  TV_Vardok* source = FindSystemStructure(AShortName);
  if (!source) source = FindDefinitionsCoreStructure(AShortName);
  if (!source) return false;
  AStructure->AssignClass(source);
  return true;
}

bool TVClass_ObjectTypeDefinitions::FindTableField(const QString& ATableField, TVClass_FieldDef* AField) const {
  const qsizetype dot = ATableField.indexOf(u'.');
  if (dot < 0 || !AField) return false;
  const QString table = ATableField.left(dot);
  const QString field = ATableField.mid(dot + 1);
  TVClass_FieldDef* found = nullptr;
  if (IsRegistryTable(table, false)) {
    TVClass_FieldDefs* fields = ots::FieldDefs(FindSystemStructure(table));
    found = fields ? fields->FindFieldDef(field) : nullptr;
  } else {
    found = GetTableField(table, field);
  }
  if (!found) return false;
  AField->AssignClass(found);
  return true;
}

QString TVClass_ObjectTypeDefinitions::GetTableDisplayName(const QString& AStructure) const {
  if (IsRegistryTable(AStructure, false) || StrSameTextAscii(AStructure, QStringLiteral("VLQLAYER")))
    return ots::DisplayNameCLDefault(FindSystemStructure(AStructure));
  return ots::DisplayNameCLDefault(FindDefinitionsDataStructure(AStructure));
}

void TVClass_ObjectTypeDefinitions::GroundDescription_LoadConfigs(const QString& AFolder) const {
  if (!GroundDescriptionLinks().LoadConfigs) return;
  QStringList structures;
  ListGroundDescriptionStructures(structures);
  GroundDescriptionLinks().LoadConfigs(AFolder, structures);
}
