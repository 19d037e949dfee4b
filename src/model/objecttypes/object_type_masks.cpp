// Input masks of object types, merging of structures and parameter views, the
// masks loaded in advance, and the cache of GIS file layers.

#include <algorithm>

#include "core/descriptor_files.h"
#include "core/file_utils.h"
#include "core/vardok_error.h"
#include "model/database/progress_action.h"
#include "framework/persistent/collection_queries.h"
#include "framework/persistent/string_list.h"
#include "model/objecttypes/input_mask.h"
#include "model/objecttypes/input_mask_registration.h"
#include "model/objecttypes/mask_item_edit.h"
#include "model/objecttypes/object_type_definitions.h"
#include "model/objecttypes/structure_access.h"
#include "model/tables/field_defs.h"
#include "model/tables/table_description.h"
#include "model/tables/table_structure.h"

namespace ots = objecttype_structures;

namespace {

// Decides which structure kinds have their mask lists looked up, both when masks are loaded in
// advance and when dictionary display types are prepared. A structure of another kind is treated
// there as having no masks.
bool IsMaskKind(qint32 AKind) {
  switch (AKind) {
    case 1: case 2: case 3: case 8: case 10: case 18: case 19: case 22: case 26: case 31: return true;
    default: return false;
  }
}

}  // namespace

// The cast gives null both for a missing collection and for one of another class, and then nothing
// is inserted.
void TVClass_ObjectTypeDefinitions::InsertStructures(const TVClass_TableStructures* AStructures) {
  if (auto* own = dynamic_cast<TVClass_TableStructures*>(JSONExportCoreStructures())) own->InsertStructures(AStructures);
}

// Structures are paired by descriptor and fields by name. The loop runs over the fields already
// held here, so a field found only in the source is not added.
void TVClass_ObjectTypeDefinitions::UpdateParameterViews(const TVClass_ObjectTypeDefinitions* ASource) {
  if (!ASource) return;
  for (qint32 i = 0; i < ASource->CoreStructureCount(); ++i) {
    const TV_Vardok* source = ASource->CoreStructureAt(i);
    const TVClass_FieldDefs* sourceFields = ots::FieldDefs(source);
    TVClass_FieldDefs* fields = ots::FieldDefs(FindDefinitionsCoreStructure(ots::Descriptor(source)));
    // A structure known to one side only, or one without field definitions, is passed over and
    // keeps its views.
    if (!sourceFields || !fields) continue;
    for (qint32 f = 0; f < fields->Count(); ++f)
      fields->FieldDef(f)->SYSTEM_Update(sourceFields->FindFieldDef(fields->FieldDef(f)->Field_Name()));
  }
}

// Without a registration no mask counts as needed. The answer depends on the object types and core
// structures held at the time of the call, so a type being removed must leave the definitions
// first, or its own list still claims its masks.
bool TVClass_ObjectTypeDefinitions::NeedMask(const QString& AMask) const {
  if (!VardokInputMaskRegistration) return false;
  const TVClass_InputMaskLists* lists = VardokInputMaskRegistration->MaskLists();
  for (qint32 i = 0; lists && i < lists->Count(); ++i) {
    const TVClass_InputMaskList* list = lists->List(i);
    // A list may outlive the type or structure it was made for; such a list is ignored and does
    // not keep a mask in use.
    if (!list || !(HasObjectType(list->Descriptor()) || FindDefinitionsCoreStructure(list->Descriptor()))) continue;
    if (list->MaskDescriptors() && list->MaskDescriptors()->HasString(AMask, true)) return true;
  }
  return false;
}

// What stays in the list afterwards are the masks that no list of a held type or structure claims.
void TVClass_ObjectTypeDefinitions::RemoveNeededInputMasksFromList(QStringList& AMasks) const {
  AMasks.removeIf([&](const QString& m) { return NeedMask(m); });
}

// The lists are looked up under the descriptors of the core structures first, then under that of
// the type. AList is only appended to and may hold the same mask several times; a caller needing
// distinct names has to reduce it, as CopyObjectTypeMasks does.
void TVClass_ObjectTypeDefinitions::CollectObjectTypeMasks(const QString& AObjectType, QStringList& AList,
                                                           const TVClass_InputMaskRegistration& ASource,
                                                           TVClass_InputMaskRegistration* ADestination) const {
  if (!HasObjectType(AObjectType)) return;
  QStringList keys;
  for (TV_Vardok* s : ObjectTypeCoreStructures(AObjectType)) keys.append(ots::Descriptor(s));
  // The check at the top makes this lookup result usable without a null test.
  keys.append(FindObjectType(AObjectType)->Descriptor());
  for (const QString& key : keys) {
    const TVClass_InputMaskList* list = ASource.FindMaskList(key);
    if (!list || !list->MaskDescriptors()) continue;
    TVClass_InputMaskList* target = nullptr;
    if (ADestination) {
      target = ADestination->FindMaskList(key);
      // An existing destination list is extended, so masks it already had stay in it.
      if (!target) {
        target = ADestination->MaskLists()->AddClassToCollection<TVClass_InputMaskList>();
        target->SetDescriptor(key);
      }
    }
    for (qint32 i = 0; i < list->MaskDescriptors()->StringCount(); ++i) {
      const QString mask = list->MaskDescriptors()->GetString(i);
      AList.append(mask);
      // Unlike AList, the destination list takes a mask only once, so repeating a copy does not
      // grow it.
      if (target && !target->MaskDescriptors()->HasString(mask, true)) target->MaskDescriptors()->AddString(mask);
    }
  }
}

void TVClass_ObjectTypeDefinitions::CopyObjectTypeMasks(const QString& AObjectType,
                                                        const TVClass_InputMaskRegistration& ASource,
                                                        TVClass_InputMaskRegistration& ADestination,
                                                        const QString& ASourceFolder,
                                                        const QString& ADestinationFolder) const {
  // An unknown object type ends the call before the destination is changed or saved.
  if (!HasObjectType(AObjectType)) return;
  QStringList masks;
  // Passing the destination fills its mask lists here; the loop below then brings only the files
  // and the registration items.
  CollectObjectTypeMasks(AObjectType, masks, ASource, &ADestination);
  // The sort has to use the same case-insensitive comparison as the step below, because
  // std::unique drops only neighbours. From "m1", "A", "M1" it leaves "A" and one of the two
  // spellings of the other.
  std::sort(masks.begin(), masks.end(),
            [](const QString& a, const QString& b) { return QString::compare(a, b, Qt::CaseInsensitive) < 0; });
  masks.erase(std::unique(masks.begin(), masks.end(),
                          [](const QString& a, const QString& b) { return QString::compare(a, b, Qt::CaseInsensitive) == 0; }),
              masks.end());
  VDAction().Start(static_cast<quint16>(1977), static_cast<qint32>(masks.size()) + 1);
  for (const QString& mask : masks) {
    const QString source = DescriptorFilePath(IncludeTrailingPathDelimiter(ASourceFolder), mask, QStringLiteral(".GBM"));
    const QString target =
        DescriptorFilePath(IncludeTrailingPathDelimiter(ADestinationFolder), mask, QStringLiteral(".GBM"));
    // An empty path on either side skips the file copy alone; the registration item is still taken
    // over.
    if (!source.isEmpty() && !target.isEmpty()) CopyFileByMode(FindFileIgnoreCase(source), target, 0);
    if (const TVClass_InputMaskRegistrationItem* item = ASource.GetRegistrationItemByDescriptor(mask)) {
      // An item already registered is overwritten in place, which avoids a second item with the
      // same descriptor.
      if (TVClass_InputMaskRegistrationItem* existing = ADestination.GetRegistrationItemByDescriptor(mask))
        existing->AssignClass(item);
      else
        ADestination.RegistrationItems()->AddClassCopyToCollection(item);
    }
  }
  VDAction().Stop();
  // Saving comes last so that the mask lists and the registration items of this copy are written
  // together.
  ADestination.SaveInputMaskRegistration(ADestinationFolder);
}

// Connects the edit items of a registered mask with field definitions by name. ALink is read as an
// object type for a general-data mask and as a table descriptor otherwise.
void TVClass_ObjectTypeDefinitions::PrepareMaskEditFieldDefInfo(const QString& ALink, TVClass_Mask* AMask) const {
  if (!AMask || !VardokInputMaskRegistration ||
      !VardokInputMaskRegistration->GetRegistrationItemByDescriptor(AMask->Descriptor()))
    return;
  QStringList names;
  QList<TVClass_FieldDef*> fields;
  if (AMask->MaskType == gmaskt_GeneralData) {
    TVardokStringList list;
    GetFieldNamesExt(ALink, {1}, list, 1u << lbtvo_FieldNames, -1);
    for (qint32 i = 0; i < list.Count(); ++i) {
      names.append(list.Strings(i));
      // A null from the cast is appended too, since names and fields must stay the same length to
      // be joined by index.
      fields.append(dynamic_cast<TVClass_FieldDef*>(list.Objects(i)));
    }
  } else {
    GetFieldNamesExt(ALink, names, &fields, 1u << lbtvo_FieldNames);
  }
  const TVClass_MaskPages* pages = AMask->MaskPages();
  // Every edit item, bound or not (the page's enumerator yields bound ones only).
  for (qint32 p = 0; pages && p < pages->Count(); ++p) {
    const TVClass_MaskItems* items = pages->Page(p)->MaskItems();
    for (qint32 i = 0; items && i < items->Count(); ++i)
      if (auto* edit = dynamic_cast<TVClass_MaskItem_Edit*>(items->CollectionItemClass(i))) {
        // The match is case-sensitive. An edit item whose field name is not in the list keeps the
        // EditFieldDef it had.
        const qsizetype at = names.indexOf(edit->FieldName());
        if (at >= 0) edit->EditFieldDef = fields.at(at);
      }
  }
}

void TVClass_ObjectTypeDefinitions::PreLoadInputMasks() const {
  if (!VardokInputMaskRegistration) return;
  for (qint32 i = 0; i < CoreStructureCount(); ++i) {
    const TV_Vardok* s = CoreStructureAt(i);
    if (!IsMaskKind(ots::Kind(s))) continue;
    // For kind 1 the mask list is registered under the object type, so the structure's descriptor
    // is first turned into that of its type.
    const QString key =
        ots::Kind(s) == 1 ? FindObjectTypeDescriptorByGenDataStructureDesc(ots::Descriptor(s)) : ots::Descriptor(s);
    const TVClass_InputMaskList* list = VardokInputMaskRegistration->FindMaskList(key);
    for (qint32 m = 0; list && list->MaskDescriptors() && m < list->MaskDescriptors()->StringCount(); ++m) {
      // A mask that cannot be loaded is left for the editor to report.
      try {
        // The returned mask is not used; the call is made for the loading itself, and a failure
        // moves on to the next mask of the list.
        VardokInputMaskRegistration->LoadVardokMask(list->MaskDescriptors()->GetString(m));
      } catch (const std::exception&) {
      }
    }
  }
}

void TVClass_ObjectTypeDefinitions::PrepareMaskDictionaryDisplayType(TVClass_TableStructure* AStructure) const {
  if (!AStructure || !AStructure->Description() || !AStructure->FieldDefs()) return;
  // A null list only means that no mask is consulted; the fields still get their validation
  // options below.
  const TVClass_InputMaskList* list =
      VardokInputMaskRegistration && IsMaskKind(AStructure->Description()->Tab_Type())
          ? VardokInputMaskRegistration->FindMaskList(AStructure->StructureDescriptor())
          : nullptr;
  TVClass_FieldDefs* fields = AStructure->FieldDefs();
  for (qint32 f = 0; f < fields->Count(); ++f) {
    TVClass_FieldDef* field = fields->FieldDef(f);
    for (qint32 m = 0; list && list->MaskDescriptors() && m < list->MaskDescriptors()->StringCount(); ++m) {
      const TVClass_Mask* mask = VardokInputMaskRegistration->FindLoadVardokMask(list->MaskDescriptors()->GetString(m));
      const TVClass_MaskItem_Edit* item = mask ? mask->FindItem_Edit(field->Field_Name()) : nullptr;
      if (!item) continue;
      // The first mask with an edit item for the field decides. If that item has no dictionary
      // validation, the field's input type stays as it is and later masks are not asked.
      if ((item->ValidationType() == VDictV || item->ValidationType() == VDictComboV) && item->EditValidDictionary())
        field->SetDictionaryInputType(item->EditValidDictionary()->DictionaryInputType());
      break;
    }
    // This runs for fields with and without a mask item, after the dictionary input type has been
    // settled.
    AStructure->PrepareFieldValidationOptions(field);
  }
}

// ---- GIS layers --------------------------------------------------------------------------------

void TVClass_ObjectTypeDefinitions::AddGISLayer(const QString& AFileName, std::shared_ptr<TGISLayer> ALayer) {
  // A file name can be entered once. A second layer under it raises the error and leaves the first
  // one registered.
  if (FLoadedVORELayers.count(AFileName)) throw EVardokError::CreateStr(QStringLiteral("Duplicates not allowed"));
  FLoadedVORELayers.emplace(AFileName, std::move(ALayer));
}

// The caller gets a borrowed pointer, as ownership stays with the shared pointer in the cache.
// Null means that no layer was added under this name.
TGISLayer* TVClass_ObjectTypeDefinitions::GetLoadedVOREFileLayer(const QString& AFileName) const {
  const auto at = FLoadedVORELayers.find(AFileName);
  return at == FLoadedVORELayers.end() ? nullptr : at->second.get();
}

// Starts out empty; until a source is assigned, asking for the codes leaves the caller's list as
// it was.
std::function<void(QList<qint32>&)> TVClass_ObjectTypeDefinitions::EPSGCodeSource;

void TVClass_ObjectTypeDefinitions::VOREGetAllEPGSCodes(QList<qint32>& AList) {
  if (EPSGCodeSource) EPSGCodeSource(AList);
}
