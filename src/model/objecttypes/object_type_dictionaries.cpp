/*
 * Works out which dictionaries, sign and symbol libraries and formula files an object type depends
 * on, then loads, copies, lists or renames them. The central step walks the core structures of an
 * object type and gathers the dictionary names of their fields, those of a ground-description
 * configuration and those listed at the type itself. Loading, copying and the dependency tree
 * start from that list and pass it to a dictionary registration. Ground-description knowledge
 * comes through function hooks that may be unset, so they are tested before each call. The global
 * registries and translation types may also be null, in which case the steps that need them are
 * left out.
 */
#include "model/objecttypes/object_type_dictionaries.h"

#include "core/descriptor_files.h"
#include "model/database/progress_action.h"
#include "model/objecttypes/ground_description_links.h"
#include "model/objecttypes/input_mask_registration.h"
#include "model/tables/calc_formulas.h"

#include <algorithm>

#include "framework/classes/translation_types.h"
#include "core/file_utils.h"
#include "framework/persistent/node_tree.h"
#include "core/text_primitives.h"
#include "core/vardok_error.h"
#include "drawing/sign_libraries.h"
#include "drawing/symbol_libraries.h"
#include "model/dictionaries/id_list.h"
#include "framework/persistent/string_list.h"
#include "model/objecttypes/dictionary_registration.h"
#include "model/objecttypes/object_type.h"
#include "model/objecttypes/object_type_definitions.h"
#include "model/tables/field_def.h"
#include "model/tables/field_defs.h"
#include "model/tables/table_description.h"
#include "model/tables/table_structure.h"

namespace {
// Gives null both for a null pointer and for an object of another class, so callers need only one
// test after the cast.
TVClass_TableStructure* AsStructure(TV_Vardok* AStructure) { return dynamic_cast<TVClass_TableStructure*>(AStructure); }

// Keeps the order of first appearance. The comparison is exact, so "Soil" and "SOIL" would both
// stay in the list.
void AddOnce(QStringList& AList, const QString& AText) {
  if (!AList.contains(AText)) AList.append(AText);
}

// The dictionary names of a structure's fields, each once.
void AddFieldDictionaries(const TVClass_TableStructure& AStructure, QStringList& AList) {
  TVClass_FieldDefs* fields = AStructure.FieldDefs();
  // The test of fields sits in the loop condition, so a structure without field definitions adds
  // nothing. Names are trimmed before they are compared, so a name padded with blanks does not
  // count as a second dictionary, and a field with a blank name is passed over.
  for (qint32 i = 0; fields && i < fields->Count(); ++i)
    if (const QString d = StrTrimBlanks(fields->FieldDef(i)->Field_Dic()); !d.isEmpty()) AddOnce(AList, d);
}

// A null list counts as empty, so callers can hand over an object type's list without testing it
// first.
bool ListsIgnoringCase(const TVClass_StringList* AList, const QString& AText) {
  return AList && AList->HasString(AText, true);
}
}  // namespace

// Appends to the output lists and never clears them, which lets a caller collect over several
// object types with the same lists. AConfigurations and ALanguages may be null when the caller
// does not need them. An unknown object type leaves everything unchanged.
void BuildDictionaryList(const TVClass_ObjectTypeDefinitions& ADefs, const QString& AObjectType, bool AFilter,
                         const TTableKindSet& ALoadKinds, const TTableKindSet& ASkipKinds,
                         QStringList& ADictionaries, QStringList* AConfigurations, TIntegerList* ALanguages) {
  TVClass_ObjectType* type = ADefs.FindObjectType(AObjectType);
  if (!type) return;
  for (TV_Vardok* s : ADefs.ObjectTypeCoreStructures(AObjectType)) {
    TVClass_TableStructure* structure = AsStructure(s);
    if (!structure || !structure->Description()) continue;
    const quint16 kind = structure->Description()->Tab_Type();
    // With AFilter set, an empty ALoadKinds admits each kind, while a non-empty one admits only
    // its members; ASkipKinds then excludes and wins over ALoadKinds. Example: load {1, 5} and
    // skip {5} lets kind 1 through and drops 5 and 7. The test kind < 256 guards the set index: a
    // kind of 300 passes when ALoadKinds is empty and is dropped otherwise.
    if (AFilter && ((ALoadKinds.any() && !(kind < 256 && ALoadKinds.test(kind))) || (kind < 256 && ASkipKinds.test(kind))))
      continue;
    AddFieldDictionaries(*structure, ADictionaries);
    // Ground-description structures bring the dictionaries of their configuration;
    // the structure is named so that the configuration can be consulted.
    if (structure->Description()->IsClassData()) {
      // The names go into a local list first, so that each one passes through AddOnce and a
      // dictionary already found at a field is not entered twice. The same hook call also receives
      // ALanguages, which may be null.
      if (GroundDescriptionLinks().GetDictionaryList) {
        QStringList configured;
        GroundDescriptionLinks().GetDictionaryList(structure->StructureDescriptor(), configured, ALanguages);
        for (const QString& d : configured) AddOnce(ADictionaries, d);
      }
      if (AConfigurations) AddOnce(*AConfigurations, structure->StructureDescriptor());
    }
    // Reached only by structures that passed the filter, so the languages of skipped structures
    // are not reported here.
    if (ALanguages && !ALanguages->Contains(structure->Description()->Tab_Language()))
      ALanguages->Add(structure->Description()->Tab_Language());
  }
  // The type's own list is added after the loop and is not subject to the kind filter, so these
  // dictionaries are included even if each structure was skipped.
  if (TVClass_StringList* own = type->ObjectTypeDictionaries())
    for (qint32 i = 0; i < own->StringCount(); ++i) AddOnce(ADictionaries, own->GetString(i));
}

// Runs the unfiltered collection for each object type into the same two lists. It relies on
// BuildDictionaryList appending without duplicates, so a dictionary shared by two types appears
// once.
void BuildDefinitionDictionaryList(const TVClass_ObjectTypeDefinitions& ADefs, QStringList& ADictionaries,
                                   QStringList& AConfigurations) {
  for (qint32 i = 0; i < ADefs.ObjectTypeCount(); ++i)
    BuildDictionaryList(ADefs, ADefs.ObjectTypeAt(i)->Descriptor(), false, {}, {}, ADictionaries, &AConfigurations,
                        nullptr);
}

// Takes out of the given lists whatever some object type still uses, leaving the entries that no
// object type refers to. Example: {A, B, C} with B in use becomes {A, C}. Either pointer may be
// null, and that list is then ignored. Names are matched exactly, including case.
void RemoveNeededDictionariesFromList(const TVClass_ObjectTypeDefinitions& ADefs, QStringList* ADictionaries,
                                      QStringList* AConfigurations) {
  QStringList needed, neededConfigurations;
  BuildDefinitionDictionaryList(ADefs, needed, neededConfigurations);
  if (ADictionaries)
    ADictionaries->erase(std::remove_if(ADictionaries->begin(), ADictionaries->end(),
                                        [&](const QString& d) { return needed.contains(d); }),
                         ADictionaries->end());
  if (AConfigurations)
    AConfigurations->erase(std::remove_if(AConfigurations->begin(), AConfigurations->end(),
                                          [&](const QString& c) { return neededConfigurations.contains(c); }),
                           AConfigurations->end());
}

// Loads the dictionaries of one object type and the sign and symbol libraries of its languages, at
// most once per type as long as DICSIGNLoaded stays set. The filter sets take effect only with
// dilopt_LoadTabsDictionaries; without that option the dictionaries of each core structure are
// loaded.
void LoadObjectTypeDictionaries(const TVClass_ObjectTypeDefinitions& ADefs, TVClass_DictionaryRegistration& ARegistration,
                                const QString& AObjectType, TDictionaryLoadOptions AOptions,
                                const TTableKindSet& ALoadKinds, const TTableKindSet& ASkipKinds,
                                QStringList* ADatabaseDictionaries) {
  TVClass_ObjectType* type = ADefs.FindObjectType(AObjectType);
  if (!type || type->DICSIGNLoaded) return;
  try {
    QStringList dictionaries;
    TIntegerList languages;
    BuildDictionaryList(ADefs, AObjectType, AOptions.Contains(dilopt_LoadTabsDictionaries), ALoadKinds, ASkipKinds,
                        dictionaries, nullptr, nullptr);
    // Detection runs over the whole list before the first dictionary is loaded. The source is
    // passed as a bit mask, hence the shift by DictSourceDB.
    ARegistration.DetectDictionaries(dictionaries, 1u << DictSourceDB, ADatabaseDictionaries);
    for (const QString& d : dictionaries) ARegistration.LoadStreamDictionary(d);
    // Languages are gathered here and not by BuildDictionaryList, which gets null for them above.
    // The kind filter therefore limits the dictionaries but not the languages: a skipped structure
    // still has its sign and symbol libraries loaded.
    for (TV_Vardok* s : ADefs.ObjectTypeCoreStructures(AObjectType))
      if (TVClass_TableStructure* structure = AsStructure(s); structure && structure->Description())
        if (!languages.Contains(structure->Description()->Tab_Language()))
          languages.Add(structure->Description()->Tab_Language());
    // The libraries can be left out by option, and the step is also skipped without translation
    // types, since these supply the library names for a language.
    if (!AOptions.Contains(dilopt_IgnoreSGNSYM) && VardokTranslationTypes)
      for (qint32 lang : languages) {
        const quint16 l = static_cast<quint16>(lang);
        if (SignRegistry) SignRegistry->LoadSignLib(VardokTranslationTypes->GetSignTable(l), true);
        if (SymbolRegistry) SymbolRegistry->LoadSymbolLib(VardokTranslationTypes->GetSymbTable(l), true);
        // Language 1 needs the extra symbol library SLAYSYMB besides the one named by its
        // translation type.
        if (l == 1 && SymbolRegistry) SymbolRegistry->LoadSymbolLib(QStringLiteral("SLAYSYMB"), true);
      }
  } catch (const std::exception& e) {
    RaiseWrappedErrorRes(e, 2, 2678, {type->DisplayNameCLDefault()});
  }
  // Set last, so that a load which leaves the function by an exception does not mark the type as
  // done and a later call tries again.
  type->DICSIGNLoaded = true;
}

// Appends copies of the registration items to AItems without loading a dictionary. Names for which
// the registration has no item are passed over, so the result can be shorter than the dictionary
// list.
void GetObjectTypeDictionaries(const TVClass_ObjectTypeDefinitions& ADefs,
                               const TVClass_DictionaryRegistration& ARegistration, const QString& AObjectType,
                               TVClass_DictionaryRegistrationItems& AItems) {
  QStringList dictionaries;
  BuildDictionaryList(ADefs, AObjectType, false, {}, {}, dictionaries, nullptr, nullptr);
  ARegistration.DetectDictionaries(dictionaries, 1u << DictSourceDB, nullptr);
  for (const QString& d : dictionaries)
    if (TVClass_DictionaryRegistrationItem* item = ARegistration.GetRegistrationItemByDescriptor(d))
      AItems.AddClassCopyToCollection(item);
}

// Looks only at the lists kept at the object types. A dictionary used merely by a field of a
// structure is not found here.
bool DICT_IsObjectTypeDictionary(const TVClass_ObjectTypeDefinitions& ADefs, const QString& ADictionary) {
  for (qint32 i = 0; i < ADefs.ObjectTypeCount(); ++i)
    if (ListsIgnoringCase(ADefs.ObjectTypeAt(i)->ObjectTypeDictionaries(), ADictionary)) return true;
  return false;
}

bool DICT_DictionaryIsEPSG(const TVClass_ObjectTypeDefinitions& ADefs, const QString& ADictionary) {
  for (qint32 i = 0; i < ADefs.CoreStructureCount(); ++i) {
    TVClass_TableStructure* s = AsStructure(ADefs.CoreStructureAt(i));
    // Only structures of table type 1 are considered. The dictionary counts as EPSG when the field
    // named EPSG in one of them refers to it, whatever the dictionary itself is called.
    if (!s || !s->Description() || s->Description()->Tab_Type() != 1 || !s->FieldDefs()) continue;
    TVClass_FieldDef* f = s->FieldDefs()->FindFieldDef(QStringLiteral("EPSG"));
    if (f && StrSameTextAscii(f->Field_Dic(), ADictionary)) return true;
  }
  return false;
}

// AAction selects the operation on the type's own list: 0 adds, 1 removes, 2 asks whether the name
// is listed. Only 2 can return true, so false after 0 or 1 does not mean failure. An unknown type,
// a missing list or another action value also gives false.
bool DoObjectTypeDictionary(TVClass_ObjectTypeDefinitions& ADefs, const QString& AObjectType,
                            const QString& ADictionary, qint32 AAction) {
  TVClass_ObjectType* type = ADefs.FindObjectType(AObjectType);
  TVClass_StringList* list = type ? type->ObjectTypeDictionaries() : nullptr;
  if (!list) return false;
  switch (AAction) {
    case 0:
      // Added without a look for an existing entry; a caller who wants no duplicates can ask with
      // action 2 first.
      list->AddString(ADictionary);
      return false;
    case 1:
      while (list->HasString(ADictionary, true)) list->DeleteString(ADictionary, true);
      return false;
    case 2:
      return list->HasString(ADictionary, true);
    default:
      return false;
  }
}

void CopyObjectTypeDictionaries(const TVClass_ObjectTypeDefinitions& ADefs, const QString& AObjectType,
                                const TVClass_DictionaryRegistration& ASource,
                                TVClass_DictionaryRegistration& ADestination, const QString& ASourceFolder,
                                const QString& ADestinationFolder) {
  // Without this test an unknown type would yield an empty list and the destination registration
  // would still be saved.
  if (!ADefs.FindObjectType(AObjectType)) return;
  QStringList dictionaries;
  BuildDictionaryList(ADefs, AObjectType, false, {}, {}, dictionaries, nullptr, nullptr);
  std::sort(dictionaries.begin(), dictionaries.end());
  ADestination.CopyDictionariesByList(dictionaries, &ASource, ASourceFolder, ADestinationFolder);
  // Saved after the copy, so that the stored registration reflects what the copy entered into
  // ADestination.
  ADestination.SaveDictionaryRegistration(ADestinationFolder);
}

void CopyObjectTypeSign(const TVClass_ObjectTypeDefinitions& ADefs, const QString& AObjectType,
                        const QString& ASourceFolder, const QString& ADestinationFolder) {
  TVClass_ObjectType* type = ADefs.FindObjectType(AObjectType);
  if (!type || !VardokTranslationTypes) return;
  QList<qint32> languages;
  // Languages come from two places, the core structures and the type's TRCList, so the same ID can
  // turn up several times.
  for (TV_Vardok* s : ADefs.ObjectTypeCoreStructures(AObjectType))
    if (TVClass_TableStructure* structure = AsStructure(s); structure && structure->Description())
      languages.append(structure->Description()->Tab_Language());
  if (TVClass_IDList* trc = type->TRCList())
    for (qint32 i = 0; i < trc->Count(); ++i) languages.append(trc->GetID(i));
  // std::unique removes only neighbouring equals, so the sort must come first: 3, 1, 3 becomes 1,
  // 3, 3 and then 1, 3. Each library is thus copied once per language.
  std::sort(languages.begin(), languages.end());
  languages.erase(std::unique(languages.begin(), languages.end()), languages.end());
  CopySignAndSymbolTables(languages, ASourceFolder, ADestinationFolder);
}

void CopySignAndSymbolTables(const QList<qint32>& ALanguages, const QString& ASourceFolder,
                             const QString& ADestinationFolder) {
  // Must stay ahead of Start, so that a return here does not leave the progress display without
  // its Stop.
  if (!VardokTranslationTypes) return;
  const QString src = IncludeTrailingPathDelimiter(ASourceFolder);
  const QString dst = IncludeTrailingPathDelimiter(ADestinationFolder);
  VDAction().Start(static_cast<quint16>(1978), static_cast<qint32>(ALanguages.size()) + 1);
  auto copy = [&](const QString& AName, const char* AExtension) {
    // Library names come from the translation types; a name that could leave the
    // folder is not copied.
    if (AName.isEmpty() || !IsSafeFileDescriptor(AName)) return;
    const QString file = AName + QLatin1String(AExtension);
    // The source file is looked up without regard to case, while the target takes the spelling of
    // the translation type plus the upper-case extension.
    CopyFileByMode(FindFileIgnoreCase(src + file), dst + file, 0);
  };
  for (qint32 lang : ALanguages) {
    const quint16 l = static_cast<quint16>(lang);
    copy(VardokTranslationTypes->GetSignTable(l), ".SGN");
    copy(VardokTranslationTypes->GetSymbTable(l), ".SYM");
  }
  VDAction().Stop();
}

void CopyObjectTypeFormulas(const TVClass_ObjectTypeDefinitions& ADefs, const QString& AObjectType,
                            const QString& ASourceFolder, const QString& ADestinationFolder) {
  QStringList files;
  // The file names of all core structures with formulas are collected first and copied afterwards.
  for (TV_Vardok* s : ADefs.ObjectTypeCoreStructures(AObjectType))
    if (TVClass_TableStructure* structure = AsStructure(s); structure && structure->CalcFormulas())
      structure->CalcFormulas()->GetRequiredFileNamesInstall(files);
  const QString src = IncludeTrailingPathDelimiter(ASourceFolder);
  const QString dst = IncludeTrailingPathDelimiter(ADestinationFolder);
  for (const QString& name : files) {
    // Formula files are named by stored formulas; only plain names are copied.
    const QString source = DescriptorFilePath(src, name, QString());
    const QString target = DescriptorFilePath(dst, name, QString());
    // An empty path on either side means the name gave no usable file, and that entry is skipped
    // while the rest are still copied.
    if (!source.isEmpty() && !target.isEmpty()) CopyFileByMode(source, target, 0);
  }
}

// Asks the configurations directly, over the structures of the whole definitions and not of one
// object type. Without the hook no configuration can be consulted and the answer is false.
bool IsUGLDictionary(const TVClass_ObjectTypeDefinitions& ADefs, const QString& ADictionary) {
  if (!GroundDescriptionLinks().GetDictionaryList) return false;
  for (TV_Vardok* s : ADefs.DefinitionsDataStructures()) {
    TVClass_TableStructure* structure = AsStructure(s);
    if (!structure || !structure->Description() || !structure->Description()->IsClassData()) continue;
    QStringList dictionaries;
    GroundDescriptionLinks().GetDictionaryList(structure->StructureDescriptor(), dictionaries, nullptr);
    if (dictionaries.contains(ADictionary, Qt::CaseInsensitive)) return true;
  }
  return false;
}

void SetupSVQClauselFieldNames(const TVClass_ObjectTypeDefinitions& ADefs, const QString& ALayerTable,
                               QStringList& AList) {
  QStringList ground;
  ADefs.ListGroundDescriptionStructures(ground);
  // As soon as ground-description structures exist, the names come only from the hook. If it is
  // not set, AList stays as it was and the stored structure is not used as a substitute. Otherwise
  // the layer table's own structure supplies the names of its dictionary fields.
  if (!ground.isEmpty()) {
    if (GroundDescriptionLinks().GetVLQVarNames) GroundDescriptionLinks().GetVLQVarNames(ALayerTable, AList);
    return;
  }
  if (TVClass_TableStructure* s = AsStructure(ADefs.FindDefinitionsDataStructure(ALayerTable)); s && s->FieldDefs())
    s->FieldDefs()->GetFieldNamesExt(AList, nullptr, 1u << lbtvo_DictionaryFieldsOnly, QString(), 2, -1);
}

// Makes the same choice of source as SetupSVQClauselFieldNames, so that a field name offered there
// is looked up in the matching structure. Null is returned if the structure or field is not found
// or the field has no dictionary.
TVClass_Dictionary* GetSVQClauselFieldDictionary(const TVClass_ObjectTypeDefinitions& ADefs,
                                                 TVClass_DictionaryRegistration& ARegistration,
                                                 const QString& ALayerTable, const QString& AFieldName) {
  QStringList ground;
  ADefs.ListGroundDescriptionStructures(ground);
  // Owns the structure made by the hook. The plain pointers structure and field point into it, so
  // it must live until the dictionary has been loaded at the end.
  std::unique_ptr<TVClass_TableStructure> configured;
  const TVClass_TableStructure* structure = nullptr;
  if (!ground.isEmpty()) {
    if (GroundDescriptionLinks().CreateLayerTableStructure)
      configured = GroundDescriptionLinks().CreateLayerTableStructure(ALayerTable);
    structure = configured.get();
  } else {
    structure = AsStructure(ADefs.FindDefinitionsDataStructure(ALayerTable));
  }
  const TVClass_FieldDef* field =
      structure && structure->FieldDefs() ? structure->FieldDefs()->FindFieldDef(AFieldName) : nullptr;
  if (!field || field->Field_Dic().isEmpty()) return nullptr;
  return ARegistration.LoadStreamDictionary(field->Field_Dic());
}

void DICT_DictionaryUsageTree(const TVClass_ObjectTypeDefinitions& ADefs,
                              const TVClass_DictionaryRegistrationItem& AItem, TVClass_VardokTree& ATree) {
  const QString dictionary = AItem.Descriptor();
  // Handled apart from the scan below and left with a return: such a dictionary is tied to its
  // configuration's structure. If no object type has that table, the tree gets no node.
  if (AItem.Dic_UGLDict()) {
    // A dictionary of a ground-description configuration: the object type with that structure.
    if (TVClass_ObjectType* type = ADefs.FindObjectTypeByTable(AItem.Dic_UGLConfigDescriptor)) {
      TVClass_VardokTreeNode* root =
          ATree.AddNameDescriptorNode(nullptr, type->DisplayNameCLDefault(), type->Descriptor(), 171, nullptr);
      ATree.AddNameDescriptorNode(root, GetMsgText(5985), AItem.Dic_UGLConfigDescriptor, 521, nullptr);
    }
    return;
  }
  for (qint32 i = 0; i < ADefs.ObjectTypeCount(); ++i) {
    TVClass_ObjectType* type = ADefs.ObjectTypeAt(i);
    TVClass_VardokTreeNode* root = nullptr;
    // Creates the type's node on first use and returns the same one afterwards. Types that do not
    // use the dictionary therefore leave no empty node in the tree.
    auto typeNode = [&] {
      if (!root) root = ATree.AddNameDescriptorNode(nullptr, type->DisplayNameCLDefault(), type->Descriptor(), 171, nullptr);
      return root;
    };
    for (TV_Vardok* s : ADefs.ObjectTypeCoreStructures(type->Descriptor())) {
      TVClass_TableStructure* structure = AsStructure(s);
      if (!structure || !structure->FieldDefs()) continue;
      bool uses = false;
      // Stops at the first matching field, so a structure with several fields on this dictionary
      // gets a single node.
      for (qint32 f = 0; f < structure->FieldDefs()->Count() && !uses; ++f)
        uses = StrSameTextAscii(StrTrimBlanks(structure->FieldDefs()->FieldDef(f)->Field_Dic()), dictionary);
      if (uses)
        ATree.AddNameDescriptorNode(typeNode(), structure->Description()->DisplayNameCLDefault(),
                                    structure->StructureDescriptor(), 505, nullptr);
    }
    // A type that only lists the dictionary itself appears as a node without children; if
    // structures were already found, the existing node is reused.
    if (ListsIgnoringCase(type->ObjectTypeDictionaries(), dictionary)) typeNode();
  }
}

void DisplayDependencies(const TVClass_ObjectTypeDefinitions& ADefs, const TVClass_DictionaryRegistration& ARegistration,
                         const QString& AObjectType, TVClass_VardokTree& ATree) {
  TVClass_ObjectType* type = ADefs.FindObjectType(AObjectType);
  if (!type) return;
  TVClass_VardokTreeNode* root = ATree.AddNameNode(nullptr, type->DisplayNameCLDefault(), 171, nullptr);
  TVClass_VardokTreeNode* dictionaries = ATree.AddNameDescriptorNode(root, 1781, QString(), 168, nullptr);
  QStringList list;
  BuildDictionaryList(ADefs, AObjectType, false, {}, {}, list, nullptr, nullptr);
  // Registered items by display name, a later one with the same name dropped.
  auto addNamed = [&](TVClass_VardokTreeNode* AParent, const QStringList& ADescriptors, qint32 AImage,
                      const auto& AItemOf) {
    std::vector<std::pair<QString, QString>> named;
    for (const QString& d : ADescriptors)
      if (const auto* item = AItemOf(d)) {
        const QString name = item->DisplayNameCLDefault();
        // Runs before the sort, so the order of ADescriptors decides which item survives. If two
        // items are both shown as "Soil", the first one's descriptor goes into the tree.
        if (std::none_of(named.begin(), named.end(), [&](const auto& n) { return n.first == name; }))
          named.push_back({name, item->Descriptor()});
      }
    std::sort(named.begin(), named.end());
    for (const auto& [name, desc] : named) ATree.AddNameDescriptorNode(AParent, name, desc, AImage, nullptr);
  };
  addNamed(dictionaries, list, 169, [&](const QString& d) { return ARegistration.GetRegistrationItemByDescriptor(d); });
  TVClass_VardokTreeNode* forms = ATree.AddNameDescriptorNode(root, 4130, QString(), 107, nullptr);
  // The forms node is created before this test, so without a mask registration it is shown empty.
  if (VardokInputMaskRegistration) {
    QStringList masks;
    ADefs.CollectObjectTypeMasks(AObjectType, masks, *VardokInputMaskRegistration, nullptr);
    addNamed(forms, masks, 107,
             [&](const QString& d) { return VardokInputMaskRegistration->GetRegistrationItemByDescriptor(d); });
  }
  TVClass_VardokTreeNode* libraries =
      ATree.AddNameNode(root, GetMsgText(2556) + QLatin1Char('/') + GetMsgText(2557), 30, nullptr);
  if (VardokTranslationTypes) {
    // Uses the one translation ID of the object type, whereas loading and copying go through the
    // languages of the single structures.
    const quint16 lang = static_cast<quint16>(ADefs.FindObjectTypeTranslationID(AObjectType));
    if (const QString sign = VardokTranslationTypes->GetSignTable(lang); !sign.isEmpty())
      ATree.AddNameNode(libraries, sign, 172, nullptr);
    if (const QString symb = VardokTranslationTypes->GetSymbTable(lang); !symb.isEmpty())
      ATree.AddNameNode(libraries, symb, 173, nullptr);
  }
}

// Renames in both places that hold a dictionary name: the lists of the object types and the fields
// of the data structures. Changing only one would leave the other pointing at the old descriptor.
void ObjectType_ChangeDictionaryItemDescriptor(TVClass_ObjectTypeDefinitions& ADefs, const QString& AOldDescriptor,
                                               const QString& ANewDescriptor) {
  for (qint32 i = 0; i < ADefs.ObjectTypeCount(); ++i)
    if (TVClass_StringList* own = ADefs.ObjectTypeAt(i)->ObjectTypeDictionaries())
      own->ReplaceString(AOldDescriptor, ANewDescriptor, true);
  for (TV_Vardok* s : ADefs.DefinitionsDataStructures()) {
    TVClass_TableStructure* structure = AsStructure(s);
    TVClass_FieldDefs* fields = structure ? structure->FieldDefs() : nullptr;
    for (qint32 f = 0; fields && f < fields->Count(); ++f)
      if (StrSameTextAscii(fields->FieldDef(f)->Field_Dic(), AOldDescriptor))
        fields->FieldDef(f)->SetField_Dic(ANewDescriptor);
  }
}

void ConnectEPSGDictionaryCheck(TVClass_DictionaryRegistration& ARegistration,
                                const TVClass_ObjectTypeDefinitions& ADefs) {
  // The callback keeps a reference to ADefs, not a copy. It therefore sees later changes to the
  // definitions, but ADefs must outlive the registration's use of the callback.
  ARegistration.OnDictionaryIsEPSG = [&ADefs](const QString& d) { return DICT_DictionaryIsEPSG(ADefs, d); };
}
