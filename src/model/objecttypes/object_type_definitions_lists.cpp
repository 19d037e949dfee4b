// Table lists of object types for selections and queries.
#include "framework/classes/localize_strings.h"
#include "core/text_primitives.h"
#include "framework/persistent/collection_queries.h"
#include "model/objecttypes/ground_description_links.h"
#include "model/objecttypes/object_type_definitions.h"
#include "model/objecttypes/structure_access.h"
#include "model/tables/field_defs.h"
#include "model/tables/table_description.h"
#include "model/tables/table_structure.h"

namespace ots = objecttype_structures;

namespace {

// Turns table structures into list entries, filtered by table kind and by option bits; the lbtlo_
// options are bit numbers, not masks, so each is tested by shifting. The structures come either
// from the whole definitions or from one object type, and counting runs the same listing, so both
// follow the same filters. Query lists use prefixed pool names instead of display texts and are
// rebuilt from scratch, while the general listing appends. The remaining methods find a field in
// an object type's tables and create a core structure with its two leading key fields.
bool HasBit(quint32 AOptions, int ABit) { return (AOptions >> ABit) & 1u; }

// The table kinds an object query lists.
const QList<qint32> kObjectQueryKinds = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 15, 16, 18, 19};

}  // namespace

void TVClass_ObjectTypeDefinitions::AddTableNames(const QString& AObjectType, TVardokStringList& AList,
                                                  const QList<qint32>& AKinds, quint32 AOptions) const {
  // An empty object type means the whole definitions. The list is not cleared, so several calls
  // can collect into it.
  const bool coreOnly = HasBit(AOptions, lbtlo_CoreTablesOnly);
  std::vector<TV_Vardok*> structures;
  if (AObjectType.isEmpty()) {
    if (coreOnly)
      for (qint32 i = 0; i < CoreStructureCount(); ++i) structures.push_back(CoreStructureAt(i));
    else
      structures = DefinitionsDataStructures();
  } else {
    structures = coreOnly ? ObjectTypeCoreStructures(AObjectType) : ObjectTypeDataStructures(AObjectType);
  }
  AList.BeginUpdate();
  for (TV_Vardok* s : structures) {
    // An empty kind list therefore lists nothing; it does not stand for all kinds.
    if (!AKinds.contains(ots::Kind(s))) continue;
    if (HasBit(AOptions, lbtlo_ExcludeUnvisible) && ots::HasOption(s, ots::optUnVisible)) continue;
    // Null for a structure of another class: such a one is dropped when only calculated tables are
    // wanted and otherwise keeps its default name.
    auto* structure = dynamic_cast<TVClass_TableStructure*>(s);
    if (HasBit(AOptions, lbtlo_OnlyCalculatedTables) &&
        !(structure && structure->Description()->IsCalculated()))
      continue;
    QString entry;
    // With the descriptor bit the entry is the bare descriptor, and the name and image options
    // have no effect on it. Without it, name Layers, descriptor ABC and image 12 give "12", a tab
    // and "Layers [ABC]".
    if (HasBit(AOptions, lbtlo_Descriptor)) {
      entry = ots::Descriptor(s);
    } else {
      QString name = ots::DisplayNameCLDefault(s);
      if (HasBit(AOptions, lbtlo_LocalizeIPName) && structure)
        name = structure->Description()->DisplayNameIPLocalized();
      entry = name + QStringLiteral(" [") + ots::Descriptor(s) + u']';
      if (HasBit(AOptions, lbtlo_AddImageIndex)) entry = QString::number(s->GetImageIndex()) + u'\t' + entry;
    }
    AList.Add(entry, s);
    // Ground descriptions list their description types after the table.
    if (HasBit(AOptions, lbtlo_UGL_AddDescriptionTypes) && ots::IsObjectGroundDescription(s) &&
        GroundDescriptionLinks().AddDescriptionTypesNames) {
      TVardokStringList types;
      GroundDescriptionLinks().AddDescriptionTypesNames(ots::Descriptor(s), types, true);
      // Every description type carries the same structure as its table, so selecting one leads
      // back to the table.
      for (qint32 t = 0; t < types.Count(); ++t)
        AList.Add(HasBit(AOptions, lbtlo_AddImageIndex)
                      ? QString::number(s->GetImageIndex()) + u'\t' + types.Strings(t)
                      : types.Strings(t),
                  s);
    }
  }
  AList.EndUpdate();
}

// Counts entries, not tables: with description types switched on, a ground description with three
// types counts as four.
qint32 TVClass_ObjectTypeDefinitions::CountTables(const QString& AObjectType, const QList<qint32>& AKinds,
                                                  quint32 AOptions) const {
  TVardokStringList list;
  AddTableNames(AObjectType, list, AKinds, AOptions);
  return list.Count();
}

void TVClass_ObjectTypeDefinitions::AddQueryObjectTypeTables(const QString& AObjectType, TVardokStringList& AList,
                                                             const QList<qint32>& AKinds,
                                                             const QString& APrefix) const {
  // The old content goes first, so an unknown object type leaves an empty list.
  AList.BeginUpdate();
  AList.Clear();
  if (HasObjectType(AObjectType)) {
    const QString pool = APrefix + QStringLiteral("_LOC_");
    // Called twice to split main tables from the others; a kind must be both asked for and allowed
    // in object queries.
    auto add = [&](bool AMain) {
      for (TV_Vardok* s : ObjectTypeCoreStructures(AObjectType)) {
        const qint32 k = ots::Kind(s);
        if (ots::HasOption(s, ots::optIsMainTab) == AMain && AKinds.contains(k) && kObjectQueryKinds.contains(k))
          AList.Add(pool + ots::Descriptor(s), s);
      }
    };
    add(true);
    // LOCREG stands between the two groups whatever kinds were asked for, and has no structure
    // attached.
    AList.Add(pool + QStringLiteral("LOCREG"));
    add(false);
  }
  AList.EndUpdate();
}

TVClass_FieldDef* TVClass_ObjectTypeDefinitions::FindGeneralDataField(const QString& AObjectType,
                                                                      const QString& AField) const {
  // The first table that has the field wins; null when none has it.
  for (TV_Vardok* s : ObjectTypeDataStructures(AObjectType, 1))
    if (TVClass_FieldDefs* fields = ots::FieldDefs(s))
      if (TVClass_FieldDef* f = fields->FindFieldDef(AField)) return f;
  return nullptr;
}

TV_Vardok* TVClass_ObjectTypeDefinitions::AddStructure_PrepareForGraphic(const QString& AObjectType,
                                                                         const QString& ADescriptor,
                                                                         const QString& ADisplayName, quint16 AKind,
                                                                         quint16 ALanguage, quint32 AOptions) {
  TV_Vardok* s = AddCoreTableStructure(ADescriptor);
  ots::SetupDisplayName(s, ADisplayName);
  ots::SetTabOpt(s, AOptions);
  ots::SetKind(s, AKind);
  ots::SetLanguage(s, ALanguage);
  TVClass_FieldDefs* fields = ots::FieldDefs(s);
  // These two must come first: the default grid columns and ResetGeneralDataDefaults both skip
  // indexes 0 and 1.
  fields->AddIntFieldDef(QStringLiteral("LOCID"), QStringLiteral("LOCID"));
  fields->AddIntFieldDef(QStringLiteral("RECID"), QStringLiteral("RECID"));
  // For an unknown object type the structure still joins the definitions, only without a link to a
  // type.
  if (TVClass_ObjectType* ot = FindObjectType(AObjectType)) ot->AddCoreTableDescriptor(ADescriptor);
  return s;
}
