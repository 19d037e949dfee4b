// Field-name lists and parameter trees of object types and their investigation types.

#include <algorithm>

#include "core/codes.h"
#include "framework/config/main_ini.h"
#include "framework/config/vardok_config.h"
#include "core/messages.h"
#include "core/text_primitives.h"
#include "core/ui_bridge.h"
#include "model/links/object_type_vars.h"
#include "model/dictionaries/tree_node_data.h"
#include "framework/persistent/collection_queries.h"
#include "framework/persistent/node_tree.h"
#include "model/objecttypes/dictionary_registration.h"
#include "model/objecttypes/ground_description_links.h"
#include "model/objecttypes/object_type_definitions.h"
#include "model/objecttypes/structure_access.h"
#include "model/tables/field_defs.h"
#include "model/tables/system_structures.h"
#include "model/tables/table_description.h"
#include "model/tables/table_structure.h"

namespace ots = objecttype_structures;

namespace {

// The option enumerators are bit positions, not masks, so option 3 is tested with the value 8.
bool Has(TLTO_BuildFieldListOptions AOptions, TLTO_BuildFieldListOption AOption) {
  return (AOptions & (1u << AOption)) != 0;
}
// Turns a bit position into a mask that can be combined with "|". An enumerator put into a set
// without it would switch on other options.
constexpr TLTO_BuildFieldListOptions Opt(TLTO_BuildFieldListOption AOption) { return 1u << AOption; }

// A list kept sorted by text (case ignored) that ignores a text it already holds.
void AddSortedOnce(QStringList& AList, const QString& AText) {
  // The binary search relies on the list having been filled in this order from the start. With
  // "Depth" and "Layer" held, "LAYER" stops at "Layer" and is dropped, so the first spelling
  // stays.
  const auto at = std::lower_bound(AList.begin(), AList.end(), AText, [](const QString& a, const QString& b) {
    return QString::compare(a, b, Qt::CaseInsensitive) < 0;
  });
  if (at != AList.end() && QString::compare(*at, AText, Qt::CaseInsensitive) == 0) return;
  AList.insert(at, AText);
}

// Variables whose value marks them for layer queries.
bool IsLayerQueryVar(const TVClass_ObjectTypeVar* AVar) {
  bool ok = false;
  const qint32 v = AVar->ObjectTypeVarValue().toInt(&ok);
  // A value that is not a number counts as 0, which lies outside the accepted values. So "16"
  // marks the variable, while "19" and "abc" do not.
  const qint32 value = ok ? v : 0;
  return value == 2 || (value >= 15 && value <= 18) || (value >= 36 && value <= 38);
}

// Compares without regard to ASCII case. The variables named here are left out of the tree of
// calculation parameters.
bool IsPageOrClockVar(const QString& ADescriptor) {
  for (const char* d : {"AKTBLATT", "MAXBLATT", "PRNBLATT", "DATUM", "UHRZEIT"})
    if (StrSameTextAscii(ADescriptor, QString::fromLatin1(d))) return true;
  return false;
}

}  // namespace

void TVClass_ObjectTypeDefinitions::GetFieldNamesExt(const QString& ATable, QStringList& AList,
                                                     QList<TVClass_FieldDef*>* AObjects, quint32 AOptions,
                                                     const QString& APrefix, qint32 AFirst, qint32 ALast) const {
  // An unknown table leaves both lists untouched, so a caller may gather several tables into the
  // same lists.
  if (const TVClass_FieldDefs* fields = ots::FieldDefs(FindDefinitionsDataStructure(ATable)))
    fields->GetFieldNamesExt(AList, AObjects, AOptions, APrefix, AFirst, ALast);
}

// Merges the fields of the type's tables of the given kinds into one sorted list, in which each
// name appears once and carries its field definition. AList is not cleared, so earlier entries
// remain.
void TVClass_ObjectTypeDefinitions::GetFieldNamesExt(const QString& AObjectType, const QList<qint32>& AKinds,
                                                     TVardokStringList& AList, quint32 AOptions,
                                                     qint32 AFirst) const {
  TVardokStringList tables;
  AddTableNames(AObjectType, tables, AKinds, 0);
  QStringList names;
  QHash<QString, TVClass_FieldDef*> definitions;
  for (qint32 i = 0; i < tables.Count(); ++i) {
    QStringList tableNames;
    QList<TVClass_FieldDef*> tableFields;
    // The entry names its structure in brackets; the entry carries the structure itself.
    GetFieldNamesExt(ots::Descriptor(tables.Objects(i)), tableNames, &tableFields, AOptions, QString(), AFirst, -1);
    // The overload called above fills names and fields in parallel, so one index serves both.
    for (qsizetype k = 0; k < tableNames.size(); ++k) {
      // The upper-case key mirrors the case-insensitive comparison in AddSortedOnce. If the two
      // disagreed, a name could be listed without its definition.
      const QString key = tableNames.at(k).toUpper();
      // The first table that has the field supplies the definition. If two tables both have
      // "Depth", the entry carries the one from the table listed earlier.
      if (definitions.contains(key)) continue;
      definitions.insert(key, tableFields.at(k));
      AddSortedOnce(names, tableNames.at(k));
    }
  }
  AList.BeginUpdate();
  for (const QString& name : names) AList.Add(name, definitions.value(name.toUpper()));
  AList.EndUpdate();
}

void TVClass_ObjectTypeDefinitions::ListViewUI_GetFieldNamesExt(TVE_CustomListViewHandler* AHandler,
                                                                const QString& AObjectType,
                                                                const QList<qint32>& AKinds, quint32 AOptions,
                                                                qint32 AFirst) const {
  // Without a handler there is nothing to fill, and the names are not gathered at all.
  if (!AHandler) return;
  AHandler->BeginUpdate();
  AHandler->Clear();
  TVardokStringList names;
  GetFieldNamesExt(AObjectType, AKinds, names, AOptions, AFirst);
  AHandler->AddDescItems(names);
  AHandler->EndUpdate();
}

// True only if the dictionary is registered and the configuration database also switches the
// dialog on. A missing registration, configuration or database gives false.
bool TVClass_ObjectTypeDefinitions::HasKRELMEProjectManager() const {
  return VardokDictionaryRegistration &&
         VardokDictionaryRegistration->GetRegistrationItemByDescriptor(QStringLiteral("G1GEOZON")) && VardokConfig &&
         VardokConfig->ConfigDatabase() && VardokConfig->ConfigDatabase()->GeotechnicalProjectDialog();
}

// The option bits choose independent parts, tested in a fixed order: the single table, the head
// tables, the summary of the head tables and the variables. Several can be set in one call, and
// their nodes then follow one another below AParent. Without any of these bits the tree stays
// unchanged.
void TVClass_ObjectTypeDefinitions::BuildObjectTypeParameters(TVClass_VardokTree* ATree,
                                                              TVClass_VardokTreeNode* AParent,
                                                              const QString& AObjectType, const QString& ATable,
                                                              qint32 AVarType1, qint32 AVarType2, quint32 AOptions,
                                                              const QString& ASpecialPrefix) const {
  if (!ATree) return;
  // The variables of the object type, or of every object type without one.
  auto variableLists = [&] {
    QStringList names;
    auto collect = [&](const QString& AType) {
      QStringList list;
      GetSpecialObjectTypeVarList(AType, AVarType1, AVarType2, list);
      for (const QString& n : list) AddSortedOnce(names, n);
    };
    // Lists of several types are merged through AddSortedOnce, so a variable known to many types
    // is offered once.
    if (!AObjectType.isEmpty())
      collect(AObjectType);
    else
      for (qint32 i = 0; i < ObjectTypeCount(); ++i) collect(ObjectTypeAt(i)->Descriptor());
    return names;
  };
  // The fields of a structure below ANode (from the third field on) with the extra items.
  auto addFields = [&](TVClass_VardokTreeNode* ANode, const TV_Vardok* AStructure, bool APrefixFlag, bool ASummary) {
    const QString descriptor = ots::Descriptor(AStructure);
    QString prefix;
    // In a summary the fields get the common name LOCREGHD in place of their own table. For a
    // structure "ABC" and the special prefix "X", the prefix is "XABC" with the flag or the
    // option, "XLOCREGHD" in a summary, and just "X" otherwise.
    if (APrefixFlag || Has(AOptions, lbtvo_AppendTabDesc)) prefix = ASummary ? QStringLiteral("LOCREGHD") : descriptor;
    prefix = ASpecialPrefix + prefix;
    // Fields, computed items and variables are first gathered in this local container, so that
    // they can be sorted together before they become nodes.
    auto items = TVClass_TreeNodeDatas::CreateLocal();
    if (const TVClass_FieldDefs* fields = ots::FieldDefs(AStructure))
      fields->GetFieldNamesExt(items.get(), AOptions, prefix, 2, -1, 110);
    QStringList extra;
    if (Has(AOptions, lbtvo_AddTableLocvars)) extra = variableLists();
    // These items are not fields of the structure; their descriptors contain a "%" followed by a
    // name to be evaluated.
    if (Has(AOptions, lbtvo_AddBegOffsetField)) {
      const QString mark = QStringLiteral("-}   ");
      items->AddFieldItem(mark + GetMsgText(5986), QStringLiteral("___:%BEG+OFF"), QString(), 110, nullptr);
      // The ground description items are offered only if the structure's descriptor passes as a
      // sample object type.
      if (IsSampleObjectType(descriptor)) {
        const QString ground = mark + GetMsgText(5985);
        items->AddFieldItem(ground, QStringLiteral("%GEOLDESC"), QString(), 110, nullptr);
        items->AddFieldItem(ground + u' ' + GetMsgText(1149), QStringLiteral("%GEOLDESC_FROM"), QString(), 110, nullptr);
        items->AddFieldItem(ground + u' ' + GetMsgText(1150), QStringLiteral("%GEOLDESC_TO"), QString(), 110, nullptr);
        items->AddFieldItem(ground + u' ' + GetMsgText(5984), QStringLiteral("%GEOLDESC_GROUNDUNIT"), QString(), 110,
                            nullptr);
        // The link is a replaceable function and may be unset; then only the four fixed items
        // above are offered.
        if (GroundDescriptionLinks().AddSpecialTranslationStyleFieldNames) {
          QStringList names;
          GroundDescriptionLinks().AddSpecialTranslationStyleFieldNames(GroundDescription_GetObjectStructureDescriptor(),
                                                                        names);
          // Going through the sorted insert keeps the list free of repeats when variable names
          // were already gathered into it.
          for (const QString& n : names) AddSortedOnce(extra, n);
        }
      }
    }
    items->AddNameDescList(extra, 110);
    // Sorting must follow the last addition and precede the transfer to the tree, or the variables
    // would trail behind the fields.
    items->SortUp(false);
    items->AddToTree(ATree, ANode);
  };
  // Creates one node per structure and puts its fields below it. APrefixFlag forces the table
  // descriptor into the prefix even if the caller did not set lbtvo_AppendTabDesc.
  auto addTable = [&](const TV_Vardok* AStructure, bool APrefixFlag) {
    auto* node = ATree->AddNameDescriptorNode(AParent, ots::DisplayNameCLDefault(AStructure),
                                              ots::Descriptor(AStructure), AStructure->GetImageIndex(), nullptr);
    addFields(node, AStructure, APrefixFlag, false);
  };
  auto generalData = [&] {
    // Without an object type, the kind 1 structures of all definitions are taken. The lambda is
    // called on the spot so that both branches of the condition yield the same vector type.
    return AObjectType.isEmpty() ? [&] {
      std::vector<TV_Vardok*> all;
      for (TV_Vardok* s : DefinitionsDataStructures())
        if (ots::Kind(s) == 1) all.push_back(s);
      return all;
    }()
                                 : ObjectTypeCoreStructures(AObjectType, 1);
  };

  // An empty table name, or a table that the object type does not have, adds nothing.
  if (Has(AOptions, lbtvo_addsingletable) && !ATable.isEmpty())
    if (const TV_Vardok* s = FindObjectTypeDataStructure(AObjectType, ATable)) addTable(s, false);
  if (Has(AOptions, lbtvo_addallheadtables)) {
    for (const TV_Vardok* s : generalData()) addTable(s, false);
    // The project table is a system structure and not one of the definitions, so it is fetched by
    // name, in one of two forms. Its fields are prefixed with its descriptor, unlike those of the
    // head tables beside it.
    const QString manager = HasKRELMEProjectManager() ? QStringLiteral("PRJMGR_KrelmE") : QStringLiteral("PRJMGR");
    if (const TV_Vardok* s = SystemStructures()->GetSystemStructure(manager)) addTable(s, true);
  }
  if (Has(AOptions, lbtvo_addsummaryheadtable)) {
    auto* node = ATree->AddNameDescriptorNode(AParent, GetMsgText(3318), QStringLiteral("LOCREGHD"), 34, nullptr);
    // The structures share this one node. The sort inside addFields covers one structure at a
    // time, so the fields are handed over structure by structure.
    for (const TV_Vardok* s : generalData()) addFields(node, s, false, true);
  }
  if (Has(AOptions, lbtvo_locvars)) {
    // The node is created before the variables are looked up, so it appears even if the object
    // type has none.
    auto* node = ATree->AddNameDescriptorNode(AParent, GetMsgText(3308), QStringLiteral("CALCPARS"), 46, nullptr);
    if (const TVClass_ObjectTypeVars* vars = FindObjectTypeVars(AObjectType)) {
      std::vector<std::pair<QString, const TVClass_ObjectTypeVar*>> listed;
      for (qint32 i = 0; i < vars->Count(); ++i) {
        const TVClass_ObjectTypeVar* v = vars->Var(i);
        // With lbtvo_glqlocvars the value of the variable decides and both type arguments are
        // ignored. Otherwise -1 switches an argument off: 4 and -1 take the variables of type 4
        // only, and -1 twice takes none.
        const bool take = Has(AOptions, lbtvo_glqlocvars)
                              ? IsLayerQueryVar(v)
                              : ((AVarType1 != -1 && v->VarType() == AVarType1) ||
                                 (AVarType2 != -1 && v->VarType() == AVarType2));
        if (!take) continue;
        const QString name = v->ParameterListName();
        // Variables with the same list name are shown once, the first one winning. The search is
        // linear because the entries are still in the order of the definitions.
        if (std::any_of(listed.begin(), listed.end(),
                        [&](const auto& e) { return QString::compare(e.first, name, Qt::CaseInsensitive) == 0; }))
          continue;
        listed.emplace_back(name, v);
      }
      std::stable_sort(listed.begin(), listed.end(), [](const auto& a, const auto& b) {
        return QString::compare(a.first, b.first, Qt::CaseInsensitive) < 0;
      });
      // The sort went by list name, while the node shows the localized display name. The "%"
      // before the descriptor marks the node as a variable rather than a field.
      for (const auto& [name, v] : listed)
        if (!IsPageOrClockVar(v->Descriptor()))
          ATree->AddNameDescriptorNode(node, v->DisplayNameUILocalized(), u'%' + v->Descriptor(), 110, nullptr);
    }
  }
}

// Returns the investigation type of the structure whether or not any nodes were built. An empty
// result also covers an object type that has no structure of this kind.
QString TVClass_ObjectTypeDefinitions::BuildInvTypeParameters(TVClass_VardokTree* ATree, const QString& AObjectType,
                                                              qint32 AKind, quint32 AOptions) const {
  const TV_Vardok* s = FindObjectTypeDataStructure(AObjectType, AKind);
  if (!s) return QString();
  if (Has(AOptions, lbtvo_AddInvTables)) {
    // From the caller's options only lbtvo_AddTableLocvars is passed on, so other bits set there
    // do not reach the tree of the single table.
    const TLTO_BuildFieldListOptions single =
        Opt(lbtvo_addsingletable) | (AOptions & Opt(lbtvo_AddTableLocvars));
    const TLTO_BuildFieldListOptions heads =
        Opt(lbtvo_addallheadtables) | Opt(lbtvo_addsummaryheadtable) | Opt(lbtvo_AppendTabDesc);
    const QString table = ots::Descriptor(s);
    switch (AKind) {
      case 1:
        // Two calls are needed because lbtvo_AppendTabDesc applies to a whole call. Here the head
        // tables stay without a table prefix and only the summary gets one, whereas the combined
        // set in "heads" prefixes both.
        BuildObjectTypeParameters(ATree, nullptr, AObjectType, QString(), -1, -1, Opt(lbtvo_addallheadtables), QString());
        BuildObjectTypeParameters(ATree, nullptr, AObjectType, QString(), -1, -1,
                                  Opt(lbtvo_addsummaryheadtable) | Opt(lbtvo_AppendTabDesc), QString());
        break;
      case 8:
      case 31:
      case 9:
        // The variable type is 4 for kind 9 and 12 for kinds 8 and 31, and it matters only if
        // table variables were requested. The begin-and-offset items are limited to kind 9.
        BuildObjectTypeParameters(ATree, nullptr, AObjectType, table, AKind == 9 ? 4 : 12, -1,
                                  single | (AKind == 9 ? Opt(lbtvo_AddBegOffsetField) : 0u), QString());
        if (Has(AOptions, lbtvo_AddHeadTablesForPRBAndFil))
          BuildObjectTypeParameters(ATree, nullptr, AObjectType, QString(), -1, -1, heads, QString());
        break;
      default:
        break;
    }
  }
  return ots::InvestigationType(s);
}

void TVClass_ObjectTypeDefinitions::ListViewUI_GetObjectTypeNames(TVE_CustomListViewHandler* AHandler,
                                                                  qint32 AOptionBit1, qint32 AOptionBit2,
                                                                  const QString& AOnlyTypes) const {
  if (!AHandler) return;
  AHandler->BeginUpdate();
  AHandler->Clear();
  TVardokStringList names;
  GetObjectTypeNames(names, AOptionBit1, AOptionBit2, true, AOnlyTypes);
  std::vector<std::pair<QString, TV_Vardok*>> sorted;
  // Name and object travel as a pair, so the sort cannot separate an entry from its type.
  for (qint32 i = 0; i < names.Count(); ++i) sorted.emplace_back(names.Strings(i), names.Objects(i));
  std::stable_sort(sorted.begin(), sorted.end(), [](const auto& a, const auto& b) {
    return QString::compare(a.first, b.first, Qt::CaseInsensitive) < 0;
  });
  TVardokStringList list;
  for (const auto& [name, object] : sorted) list.Add(name, object);
  AHandler->AddDescItems(list);
  AHandler->EndUpdate();
}

// Appends to AList the fields usable in layer queries, type by type. A type whose query table is
// not among the data structures contributes nothing.
void TVClass_ObjectTypeDefinitions::GetLayerQueryFields(QStringList& AList) const {
  TVardokStringList types;
  GetObjectTypeNames(types, QStringLiteral("$VLQTYPES"));
  for (qint32 i = 0; i < types.Count(); ++i) {
    // The entry names its type in brackets; the entry carries the type itself.
    const auto* objectType = dynamic_cast<const TVClass_ObjectType*>(types.Objects(i));
    if (!objectType) continue;
    const QString type = objectType->Descriptor();
    const QString table = GetLayerQueryTableDescriptor(type);
    const TV_Vardok* s = FindDefinitionsDataStructure(table);
    if (!s) continue;
    if (ots::IsObjectGroundDescription(s)) {
      // A ground description gets its names from the link alone. If the link is unset, nothing is
      // added, and the field list below is not used in its place.
      if (GroundDescriptionLinks().GetVLQVarNames) GroundDescriptionLinks().GetVLQVarNames(table, AList);
    } else if (const TVClass_FieldDefs* fields = ots::FieldDefs(s)) {
      // The object type serves as prefix, which keeps equal field names of different types apart.
      // Only dictionary fields from the third field on are taken.
      fields->GetFieldNamesExt(AList, nullptr, Opt(lbtvo_DictionaryFieldsOnly), type, 2, -1);
    }
  }
}

bool TVClass_ObjectTypeDefinitions::ObjectTypeStructuresPhysicalChecked(const QString& AObjectType) const {
  // One unchecked structure, or an object that is not a table structure, makes the result false. A
  // type without core structures gives true.
  for (TV_Vardok* s : ObjectTypeCoreStructures(AObjectType)) {
    const auto* structure = dynamic_cast<const TVClass_TableStructure*>(s);
    if (!structure || !structure->StructurePhysicalChecked) return false;
  }
  return true;
}
