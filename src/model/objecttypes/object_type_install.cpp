/*
 * Adds object types to a set of definitions, removes them with everything only they needed, and
 * lists those that packages offer. Removal depends on its order: the names of dictionaries,
 * configurations and masks are collected while the type still exists, the type is taken out, and
 * names the remaining types need are struck off before the rest is unregistered and reported as
 * files. DeleteObjectTypeFromConfiguration applies this to the global registrations, saves them
 * and then deletes the files. BuildObjectTypesTV loads each definitions file found, turns its
 * types into entries and hangs them in a tree whose leaves refer to those entries.
 */
#include "model/objecttypes/object_type_install.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QtDebug>
#include <set>

#include "core/collections.h"
#include "framework/config/main_ini.h"
#include "framework/config/vardok_config.h"
#include "core/descriptor_files.h"
#include "core/file_utils.h"
#include "core/messages.h"
#include "core/text_primitives.h"
#include "framework/persistent/collection_queries.h"
#include "framework/persistent/node_tree.h"
#include "framework/persistent/string_list.h"
#include "model/objecttypes/object_types.h"
#include "model/objecttypes/dictionary_registration.h"
#include "model/objecttypes/input_mask_registration.h"
#include "model/objecttypes/object_type.h"
#include "model/objecttypes/object_type_definitions.h"
#include "model/objecttypes/object_type_definitions_file.h"
#include "model/objecttypes/object_type_dictionaries.h"
#include "model/objecttypes/structure_access.h"
#include "model/tables/calc_formulas.h"
#include "model/tables/field_defs.h"
#include "model/tables/plausibility.h"
#include "model/tables/table_description.h"
#include "model/tables/table_structure.h"

namespace ots = objecttype_structures;

namespace {

// A sorted list without duplicates (case ignored), as the removal collects names.
void AddUnique(QStringList& AList, const QString& AText) {
  // Appends at the end and keeps the first spelling: "abc" after "ABC" changes nothing.
  // CollectObjectTypeMasks sorts once when it has everything.
  if (!AText.isEmpty() && !AList.contains(AText, Qt::CaseInsensitive)) AList.append(AText);
}

TVClass_TableStructure* AsStructure(TV_Vardok* AObject) { return dynamic_cast<TVClass_TableStructure*>(AObject); }

QString SyslibFolder() {
  TVClass_VardokConfigSystem* sys = VardokConfig ? VardokConfig->ConfigSystem() : nullptr;
  // Empty when there is no configuration or no system section; the deletion of files is skipped in
  // that case.
  return sys ? IncludeTrailingPathDelimiter(sys->SyslibFolder()) : QString();
}

void FreeCoreStructure(TVClass_ObjectTypeDefinitions& ADefs, TV_Vardok* AStructure) {
  TV_Vardok* list = ADefs.JSONExportCoreStructures();
  // The structure is destroyed here, so a caller must not use its pointer afterwards. A null list
  // or structure is ignored.
  if (list && AStructure) list->FreeCollectionItem(AStructure);
}

}  // namespace

// ---- Masks of object types -------------------------------------------------------------------

bool NeedMask(const TVClass_ObjectTypeDefinitions& ADefs, const TVClass_InputMaskRegistration& ARegistration,
              const QString& AMaskDescriptor) {
  const TVClass_InputMaskLists* lists = ARegistration.MaskLists();
  for (qint32 i = 0; i < lists->Count(); ++i) {
    const TVClass_InputMaskList* list = lists->List(i);
    if (!list) continue;
    // A mask list counts only while its object type or table is still in the definitions. A list
    // left behind by a removed type therefore keeps no mask alive, and the answer changes once
    // RemoveObjectType has run.
    const bool counts = ADefs.FindObjectType(list->Descriptor()) || ADefs.FindDefinitionsCoreStructure(list->Descriptor());
    if (counts && list->MaskDescriptors()->HasString(AMaskDescriptor, true)) return true;
  }
  return false;
}

void RemoveNeededInputMasksFromList(const TVClass_ObjectTypeDefinitions& ADefs,
                                    const TVClass_InputMaskRegistration& ARegistration, QStringList& AMasks) {
  // Keeps the order of the masks that stay. To find what a removed type leaves over, call it after
  // the removal; before that, the type's own mask lists would still count as a need.
  AMasks.erase(std::remove_if(AMasks.begin(), AMasks.end(),
                              [&](const QString& m) { return NeedMask(ADefs, ARegistration, m); }),
               AMasks.end());
}

void CollectObjectTypeMasks(const TVClass_ObjectTypeDefinitions& ADefs, const QString& AObjectType, QStringList& AMasks,
                            const TVClass_InputMaskRegistration& ASource, TVClass_InputMaskRegistration* ADestination) {
  const TVClass_ObjectType* type = ADefs.FindObjectType(AObjectType);
  if (!type) return;
  // Masks hang on the type's core tables as well as on the type itself, so both kinds of
  // descriptor are looked up. A table may be shared with other types, and so may its masks.
  QStringList links = type->CoreTableNames()->Strings();
  links.append(type->Descriptor());
  for (const QString& link : links) {
    const TVClass_InputMaskList* list = ASource.FindMaskList(link);
    if (!list) continue;
    for (const QString& mask : list->MaskDescriptors()->Strings()) {
      AddUnique(AMasks, mask);
      // Done for each pair of list and mask, even if AMasks already holds the mask: one mask
      // linked to two tables needs both links in the destination.
      if (ADestination) ADestination->AddToMaskLists(list->Descriptor(), mask);
    }
  }
  AMasks.sort(Qt::CaseInsensitive);
}

// ---- Adding and removing -----------------------------------------------------------------------

void AddObjectType(TVClass_ObjectTypeDefinitions& ADefs, const TVClass_ObjectTypeDefinitions& ASource,
                   const QString& AObjectType, bool AUpdate, bool ARemoveSystemData) {
  const TVClass_ObjectType* source = ASource.FindObjectType(AObjectType);
  // Does nothing when the type already exists in ADefs or is unknown in the source, so an existing
  // type is left as it is.
  if (ADefs.FindObjectType(AObjectType) || !source) return;
  // Its descriptor will name files of the system library.
  if (!IsSafeFileDescriptor(source->Descriptor())) {
    qWarning("Object type not installed: its descriptor cannot name a file");
    return;
  }
  ADefs.AddObjectType(&ASource, AObjectType, AUpdate, ARemoveSystemData, false);
}

void AddObjectTypeDef(TVClass_ObjectTypeDefinitions& ADefs, const TVClass_ObjectTypeDefinitions& ASource,
                      const QString& AObjectType) {
  const TVClass_ObjectType* source = ASource.FindObjectType(AObjectType);
  if (ADefs.FindObjectType(AObjectType) || !source || !IsSafeFileDescriptor(source->Descriptor())) return;
  ADefs.ObjectTypes()->AddClassCopyToCollection(source);
  // The type refers to its tables by name, so their structures are copied along with it.
  // PhysicalIndexFieldPRJ_ID is set separately on each copy.
  for (TV_Vardok* o : ASource.ObjectTypeCoreStructures(source->Descriptor()))
    if (const TVClass_TableStructure* s = AsStructure(o)) {
      auto* copy = AsStructure(ADefs.JSONExportCoreStructures()->AddClassCopyToCollection(s));
      if (copy) copy->PhysicalIndexFieldPRJ_ID = s->PhysicalIndexFieldPRJ_ID;
    }
  // Both calls work on the definitions as a whole and come after the loop, when all the copied
  // structures are in place.
  ADefs.GWater_DetectCalculations();
  ADefs.LocVar_PrepareFormulas();
}

void RemoveObjectType(TVClass_ObjectTypeDefinitions& ADefs, const QString& AObjectType) {
  // The type goes first, so that its own table names are missing from the set of used names built
  // next.
  if (TVClass_ObjectType* type = ADefs.FindObjectType(AObjectType)) ADefs.ObjectTypes()->FreeCollectionItem(type);
  std::set<QString> used;
  for (qint32 i = 0; i < ADefs.ObjectTypeCount(); ++i)
    for (const QString& name : ADefs.ObjectTypeAt(i)->CoreTableNames()->Strings()) used.insert(name.toUpper());
  // Frees the structures no remaining type names. If type A had T1 and T2 and type B has t2,
  // removing A leaves only T2 in the set: T1 is freed and T2 stays. The loop runs backwards
  // because freeing an item moves the later ones down.
  for (qint32 i = ADefs.CoreStructureCount() - 1; i >= 0; --i) {
    TV_Vardok* s = ADefs.CoreStructureAt(i);
    if (!used.count(ots::Descriptor(s).toUpper())) FreeCoreStructure(ADefs, s);
  }
}

void DeleteObjectTypeFromDefinitions(TVClass_ObjectTypeDefinitions& ADefs, const QString& AObjectType,
                                     TVClass_DictionaryRegistration* ADictionaries,
                                     TVClass_InputMaskRegistration* AMasks,
                                     const std::function<void(const QString&)>& ADeleteUGL, QStringList* AFiles) {
  if (!ADefs.FindObjectType(AObjectType)) return;
  // Everything is collected before RemoveObjectType, since both collecting functions start from
  // the type and its tables. The dictionaries are taken unfiltered, so tables of every kind count.
  QStringList dictionaries, configurations, masks;
  BuildDictionaryList(ADefs, AObjectType, false, {}, {}, dictionaries, &configurations, nullptr);
  if (AMasks) CollectObjectTypeMasks(ADefs, AObjectType, masks, *AMasks, nullptr);
  RemoveObjectType(ADefs, AObjectType);
  // Only now that the type is gone do these calls tell what others still need; a dictionary shared
  // with a remaining type drops out of the list here and keeps its registration and file.
  RemoveNeededDictionariesFromList(ADefs, &dictionaries, &configurations);
  if (AMasks) RemoveNeededInputMasksFromList(ADefs, *AMasks, masks);
  for (const QString& d : dictionaries) {
    if (ADictionaries) ADictionaries->RemoveRegistrationItemByDescriptor(d);
    // AFiles receives bare names such as "WELL.GSD", without a folder, and receives them even when
    // no registration was given.
    if (AFiles) AFiles->append(d + QStringLiteral(".GSD"));
  }
  for (const QString& c : configurations) {
    if (ADeleteUGL) ADeleteUGL(c);
    if (AFiles) AFiles->append(c + QStringLiteral(".UGL"));
  }
  for (const QString& m : masks) {
    if (AMasks) AMasks->RemoveRegistrationItemByDescriptor(m);
    if (AFiles) AFiles->append(m + QString::fromUtf16(MaskFileExtension));
  }
  if (!AMasks) return;
  TVClass_InputMaskLists* lists = AMasks->MaskLists();
  // Drops the mask lists whose object type or table no longer exists. It runs backwards because
  // AtFree shortens the list.
  for (qint32 i = lists->Count() - 1; i >= 0; --i) {
    const QString link = lists->List(i)->Descriptor();
    if (!ADefs.FindObjectType(link) && !ADefs.FindDefinitionsCoreStructure(link)) lists->AtFree(i);
  }
}

void DeleteObjectTypeFromConfiguration(TVClass_ObjectTypeDefinitions& ADefs, const QString& AObjectType,
                                       bool ADeleteFiles, const std::function<void(const QString&)>& ADeleteUGL) {
  QStringList files;
  DeleteObjectTypeFromDefinitions(ADefs, AObjectType, VardokDictionaryRegistration.get(),
                                  VardokInputMaskRegistration.get(), ADeleteUGL, &files);
  const QString syslib = SyslibFolder();
  // The changed definitions and registrations are written before any file is deleted. If a save
  // raises an exception, the files are all still there and the stored registrations do not point
  // at missing ones.
  ADefs.SaveUpdates(syslib);
  if (VardokDictionaryRegistration) VardokDictionaryRegistration->SaveDictionaryRegistration(syslib);
  if (VardokInputMaskRegistration) VardokInputMaskRegistration->SaveInputMaskRegistration(syslib);
  if (!ADeleteFiles || syslib.isEmpty()) return;
  // The canonical path has symbolic links resolved, so the comparison below is between real
  // folders. It asks for equality, which also rules out files in subfolders.
  const QString root = QFileInfo(syslib).canonicalFilePath();
  for (const QString& name : files) {
    // Only a plain file name of a safe descriptor, and only inside the system library.
    const qsizetype dot = name.lastIndexOf(u'.');
    // Split at the last dot, so a descriptor may contain dots itself: "A.B.UGL" gives "A.B" and
    // ".UGL".
    const QString path = DescriptorFilePath(syslib, name.left(dot), name.mid(dot));
    if (path.isEmpty()) continue;
    // The name on disk may differ in case from the descriptor, which matters on a case-sensitive
    // file system. Without a match the built path is kept, and the test for a regular file
    // decides.
    const QString found = FindFileIgnoreCase(path);
    const QFileInfo info(found.isEmpty() ? path : found);
    if (!info.isFile() || QFileInfo(info.absolutePath()).canonicalFilePath() != root) continue;
    QFile::remove(info.filePath());
  }
}

// ---- Packages ----------------------------------------------------------------------------------

TObjectTypeEntry* TObjectTypeEntries::Add() {
  // Each entry is allocated on its own, so the returned pointer stays valid while the list grows.
  // Tree leaves and the caller's lists rely on that until the entries are cleared.
  FItems.push_back(std::make_unique<TObjectTypeEntry>());
  return FItems.back().get();
}

TObjectTypeEntry* TObjectTypeEntries::FindEntry(const QString& ADescriptor) const {
  for (const auto& e : FItems)
    if (StrSameTextAscii(e->LTPDesc, ADescriptor)) return e.get();
  return nullptr;
}

namespace {

QStringList PathParts(const QString& APath) {
  QString p = QDir::fromNativeSeparators(APath);
  while (p.endsWith(u'/')) p.chop(1);
  // Skipping empty parts drops the one before a leading slash: "/data/packs/" gives "data" and
  // "packs".
  return p.split(u'/', Qt::SkipEmptyParts);
}

TVClass_VardokTreeNode* ChildByName(TVClass_VardokTree* ATree, TVClass_VardokTreeNode* AParent, const QString& AName) {
  // Looks at direct children only and compares case-sensitively; a null parent has none.
  for (TVClass_VardokTreeNode* n = AParent ? AParent->GetFirstChild() : nullptr; n; n = n->GetNextSibling())
    if (n->Text() == AName) return n;
  (void)ATree;
  return nullptr;
}

}  // namespace

void BuildObjectTypesTV(const TVClass_ObjectTypeDefinitions& ASystem, const QString& ASourceFolders,
                        TVClass_VardokTree* ATree, TObjectTypeEntries& AEntries, const QString& ASelection,
                        qint32 AOptions) {
  // Entries of an earlier call are destroyed here, so a tree built from them must no longer use
  // its leaf objects.
  AEntries.Clear();
  QStringList selection;
  // Without otsb_Selection the text is ignored. " gw,,sw " gives "gw" and "sw": blanks are trimmed
  // and empty parts dropped.
  if ((AOptions & otsb_Selection) && !ASelection.isEmpty())
    for (const QString& s : ASelection.split(u',', Qt::SkipEmptyParts))
      if (!s.trimmed().isEmpty()) selection.append(s.trimmed());
  auto selected = [&](const QString& d) { return selection.contains(d, Qt::CaseInsensitive); };

  QStringList files;
  CollectFiles(ASourceFolders, QString::fromUtf16(ObjectTypeDefinitionsFileName), files, true);
  if (files.isEmpty()) return;
  // Without a tree only the entries are filled. The root is made only after files were found, so
  // an empty search adds no node.
  TVClass_VardokTreeNode* root = ATree ? ATree->AddNameDescriptorNode(nullptr, 1982, QString(), 170, nullptr) : nullptr;
  const QString syslib = QFileInfo(SyslibFolder()).absoluteFilePath();
  for (const QString& file : files) {
    const QFileInfo info(file);
    if (!info.isFile()) continue;
    const QString folder = info.absolutePath();
    // Passes over the definitions of the system library itself unless asked for. Both paths get a
    // trailing delimiter, so the same folder written with and without one still compares equal.
    if (!(AOptions & otsb_WithSyslib) && !syslib.isEmpty() &&
        IncludeTrailingPathDelimiter(folder).compare(IncludeTrailingPathDelimiter(syslib), Qt::CaseInsensitive) == 0)
      continue;
    // The word may stand anywhere in the full path and in any case; install mode lists such
    // packages all the same.
    if (!(AOptions & otsb_InstallMode) && file.toUpper().contains(QStringLiteral("DISCONTINUED"))) continue;
    std::unique_ptr<TVClass_ObjectTypeDefinitions> package = LoadObjectTypeDefinitionsFile(IncludeTrailingPathDelimiter(folder));
    TVardokStringList names;
    package->GetObjectTypeNames(names, QString());
    std::vector<TObjectTypeEntry*> added;
    for (qint32 i = 0; i < names.Count(); ++i) {
      const QString name = names.Strings(i);
      // Takes the name apart at the last brackets. "Wells [GW]" has them at 6 and 9, so two
      // characters from position 7 give "GW" and the trimmed left part gives "Wells". Brackets
      // earlier in the name stay part of it; without any, the descriptor is empty.
      const qsizetype open = name.lastIndexOf(u'[');
      const QString desc = open < 0 ? QString() : name.mid(open + 1, name.lastIndexOf(u']') - open - 1);
      if ((AOptions & otsb_Selection) && (AOptions & otsb_OnlySelected) && !selected(desc)) continue;
      // In install mode the package decides, against the installed definitions, which types are
      // shown at all; ObjectType_CanInstall below then decides which of those can be chosen.
      if ((AOptions & otsb_InstallMode) && !package->ObjectType_ShowInstall(desc, &ASystem)) continue;
      TObjectTypeEntry* e = AEntries.Add();
      e->SourceDir = IncludeTrailingPathDelimiter(folder);
      e->LTPName = (open < 0 ? name : name.left(open)).trimmed();
      e->LTPDesc = desc;
      e->LinkInfo = package->OBJECTTYPE_LinkInfo(desc);
      e->VersionStr = package->OBJECTTYPE_VersionStr(desc);
      e->Enabled = !(AOptions & otsb_Disabled);
      if ((AOptions & otsb_InstallMode) && e->Enabled) e->Enabled = package->ObjectType_CanInstall(desc, &ASystem);
      // A disabled type is never checked, even if the selection names it.
      e->Checked = e->Enabled && (AOptions & otsb_Selection) && selected(desc);
      added.push_back(e);
    }
    // Leaving here keeps folders without a listed type out of the tree.
    if (added.empty() || !root) continue;
    // The folder path below the source folder (or the last folder name).
    QStringList parts;
    // With otsb_OnlySelected but not otsb_Selection the parts stay empty and the types hang
    // directly below the root.
    if (!((AOptions & otsb_OnlySelected) && !(AOptions & otsb_Selection))) {
      parts = PathParts(folder);
      const QStringList source = PathParts(ASourceFolders.section(u';', 0, 0));
      // Cuts off as many parts as the first source folder has. With source "/data/packs", the
      // folder "/data/packs/north/wells" leaves "north" and "wells"; the source folder itself has
      // nothing below it and shows as "packs".
      parts = source.size() < parts.size() ? parts.mid(source.size()) : parts.mid(parts.size() - 1);
    }
    TVClass_VardokTreeNode* node = root;
    qint32 k = 0;
    // Follows the folder nodes that earlier packages created, so "north/wells" and "north/springs"
    // share one "north" node. At the first missing part the loop stops, and the next one creates
    // the remainder.
    while (k < parts.size()) {
      TVClass_VardokTreeNode* child = ChildByName(ATree, node, parts[k]);
      if (!child) break;
      node = child;
      ++k;
    }
    for (; k < parts.size(); ++k) {
      node = ATree->AddNameNode(node, parts[k], 129, nullptr);
      node->StateIndex = 2;
    }
    for (TObjectTypeEntry* e : added) {
      // The leaf refers to the entry itself, so AEntries must live as long as the tree uses it.
      TVClass_VardokTreeNode* leaf =
          ATree->AddNameNode(node, e->LTPName + QStringLiteral(" [") + e->LTPDesc + u']', 171, e);
      // State 1 is checked, 2 is unchecked and 4 is disabled; the folder nodes above start
      // unchecked.
      leaf->StateIndex = e->Enabled ? (e->Checked ? 1 : 2) : 4;
    }
  }
}
