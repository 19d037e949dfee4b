/*
 * Keeps object types, measurement description, input masks and dictionaries as four fixed parts of
 * one tree and moves them together between memory and a folder. Loading completes the object-type
 * definitions before the other parts are read, and saving checks them before they are written. The
 * update collection works on the system-wide definitions instead of a holder: it compares their
 * versions with a table of minimum versions and adds an item for each type that is too old.
 */
#include "model/objecttypes/object_type_definitions_holder.h"

#include "core/file_utils.h"
#include "core/messages.h"
#include "core/text_primitives.h"
#include "framework/persistent/string_list.h"
#include "model/measurements/measurement_description.h"
#include "model/objecttypes/dictionary_registration.h"
#include "model/objecttypes/input_mask_registration.h"
#include "model/objecttypes/object_type.h"
#include "model/objecttypes/object_type_definitions.h"
#include "model/objecttypes/object_type_definitions_file.h"
#include "model/objecttypes/object_type_versions.h"

// The numbers 1 to 4 identify the parts; InitProperties and the four accessors use the same ones,
// so a change has to be made in all three places.
VARDOK_IMPLEMENT_CLASS(TVClass_ObjectTypeDefinitionsHolder, TV_Vardok, 1256,
                       {1, "ObjectTypeDefinitions", "TVClass_ObjectTypeDefinitions"},
                       {2, "MeasurementDescription", "TVClass_MeasurementDescription"},
                       {3, "InputMaskRegistration", "TVClass_InputMaskRegistration"},
                       {4, "DictionaryRegistration", "TVClass_DictionaryRegistration"})
VARDOK_IMPLEMENT_CLASS(TVClass_ObjectTypeUpdates, TV_Vardok, 0, {0, "ObjectTypeUpdate", "TVClass_ObjectTypeUpdate"})

namespace {

// A file of the folder, found without regard to case.
QString FolderFile(const QString& AFolder, const QString& AName) {
  // AFolder must already end with a delimiter. Without a match the plain path is returned, which
  // leaves it to the loader to deal with the missing file.
  const QString path = AFolder + AName;
  const QString found = FindFileIgnoreCase(path);
  return found.isEmpty() ? path : found;
}

}  // namespace

void TVClass_ObjectTypeDefinitionsHolder::InitProperties() {
  inherited::InitProperties();
  InitVardokClass<TVClass_ObjectTypeDefinitions>(1, 1);
  InitVardokClass<TVClass_MeasurementDescription>(2, 2);
  InitVardokClass<TVClass_InputMaskRegistration>(3, 3);
  InitVardokClass<TVClass_DictionaryRegistration>(4, 4);
}

QString TVClass_ObjectTypeDefinitionsHolder::GetUserClassName() const { return GetMsgText(5518); }

TVClass_ObjectTypeDefinitions* TVClass_ObjectTypeDefinitionsHolder::ObjectTypeDefinitions() const {
  return GetObjectAs<TVClass_ObjectTypeDefinitions>(1);
}
TVClass_MeasurementDescription* TVClass_ObjectTypeDefinitionsHolder::MeasurementDescription() const {
  return GetObjectAs<TVClass_MeasurementDescription>(2);
}
TVClass_InputMaskRegistration* TVClass_ObjectTypeDefinitionsHolder::InputMaskRegistration() const {
  return GetObjectAs<TVClass_InputMaskRegistration>(3);
}
TVClass_DictionaryRegistration* TVClass_ObjectTypeDefinitionsHolder::DictionaryRegistration() const {
  return GetObjectAs<TVClass_DictionaryRegistration>(4);
}

// Fills the existing parts in place. An exception on the way leaves the parts already read with
// their new content and the later ones as they were.
void TVClass_ObjectTypeDefinitionsHolder::LoadStructures(const QString& AFolder) {
  // The path helpers join folder and name directly, so the delimiter is added once here for all of
  // them.
  const QString folder = IncludeTrailingPathDelimiter(AFolder);
  TVClass_ObjectTypeDefinitions* defs = ObjectTypeDefinitions();
  defs->LoadVardokClassFromFile(ObjectTypeDefinitionsFilePath(folder), true);
  // The same three steps, in the same order, as for the system definitions, but the global
  // definitions are not touched.
  defs->CheckObjectTypeStructures();
  defs->InitalizeInputCategories();
  defs->LoadDataSequenceTypes();
  InputMaskRegistration()->LoadVardokClassFromFile(
      FolderFile(folder, QString::fromUtf16(InputMaskRegistrationFileName)), true);
  MeasurementDescription()->DESCRIPTION_LoadFromFolder(folder);
  // Works on the data types just read, so it has to follow the load.
  MeasurementDescription()->DataTypes()->FIXInvalidFieldDefGroup();
  LoadDictionaryRegistrationFile(*DictionaryRegistration(), folder);
  DictionaryRegistration()->AddRuntimeDictionaries();
}

void TVClass_ObjectTypeDefinitionsHolder::SaveStructures(const QString& AFolder) {
  const QString folder = IncludeTrailingPathDelimiter(AFolder);
  TVClass_ObjectTypeDefinitions* defs = ObjectTypeDefinitions();
  // Runs on the definitions in memory, so what the check changes is both saved and kept.
  defs->CheckObjectTypeStructures();
  // The definitions' own save stores without the run-time variables and puts them
  // back afterwards, so the definitions in memory stay complete.
  defs->SaveUpdates(folder);
  InputMaskRegistration()->SaveInputMaskRegistration(folder);
  DictionaryRegistration()->SaveDictionaryRegistration(folder);
  MeasurementDescription()->DESCRIPTION_SaveToFolder(folder);
}

// With several object types the first one counts; without any the result is an empty string.
QString TVClass_ObjectTypeDefinitionsHolder::GetObjectTypeDescriptor() const {
  const TVClass_ObjectTypeDefinitions* defs = ObjectTypeDefinitions();
  return defs->ObjectTypeCount() > 0 ? defs->ObjectTypeAt(0)->Descriptor() : QString();
}

void TVClass_ObjectTypeDefinitionsHolder::RemoveSysDTFromObjectTypes(const QString& ADataTypeDescriptor) {
  const TVClass_ObjectTypeDefinitions* defs = ObjectTypeDefinitions();
  for (qint32 i = 0; i < defs->ObjectTypeCount(); ++i) {
    TVClass_StringList* list = defs->ObjectTypeAt(i)->SystemDataTypes();
    // A missing list and a list without the data type both give -1. One entry is removed per
    // object type.
    const qint32 index = list ? list->IndexOfString(ADataTypeDescriptor, true) : -1;
    if (index >= 0) list->AtFree(index);
  }
}

// ---- Updates -------------------------------------------------------------------------------

const std::vector<TCriticalObjectType>& CriticalObjectTypes() {
  // Built on the first call and kept, so the returned reference stays valid.
  static const std::vector<TCriticalObjectType> rows = {
      {QStringLiteral("BORE"), QStringLiteral("1.0.0"), QStringLiteral("BORE_UPDATE.ZIP")},
      {QStringLiteral("WELL"), QStringLiteral("1.0.0"), QStringLiteral("WELL_UPDATE.ZIP")},
      {QStringLiteral("GWMP"), QStringLiteral("1.0.0"), QStringLiteral("GWMP_UPDATE.ZIP")},
  };
  return rows;
}

void TVClass_ObjectTypeUpdates::InitProperties() {
  inherited::InitProperties();
  LoadClassCollection(TVClass_ObjectTypeUpdate::StaticClass());
}

void TVClass_ObjectTypeUpdates::GetCollectionClassInfo(TCollectionOptions& CollectionOptions) const {
  inherited::GetCollectionClassInfo(CollectionOptions);
  // The same item class that InitProperties passes to LoadClassCollection; the two have to agree.
  CollectionOptions.CollectionClass = TVClass_ObjectTypeUpdate::StaticClass();
  CollectionOptions.CollectionFrameOption = {tcfb_onlymovedeletebuttons};
  CollectionOptions.HintRes = 0;
  CollectionOptions.MinItemCount = 0;
}

bool TVClass_ObjectTypeUpdates::CheckCriticalObjectTypes() {
  FUpdateList.clear();
  const TVClass_ObjectTypeDefinitions* system = GlobalObjectTypeDefinitions();
  for (const TCriticalObjectType& row : CriticalObjectTypes()) {
    TVClass_ObjectType* type = system ? system->FindObjectType(row.ObjectType) : nullptr;
    // A type that the system does not have needs no update, and without system definitions no row
    // matches. For the minimum "1.0.0" a type at 0.9.0 is listed, one at 1.0.0 is not.
    if (!type || !type->VersionIsLower(row.MinVersion)) continue;
    FUpdateList.append(type->Descriptor());
    auto* update = AddClassToCollection<TVClass_ObjectTypeUpdate>();
    update->SetUpdatePackageFile(row.UpdatePackageFile);
    // The item gets the type's content in its own source object, next to the package file that
    // belongs to the row.
    update->SourceObjectType()->AssignClass(type);
  }
  return !FUpdateList.isEmpty();
}

void TVClass_ObjectTypeUpdates::FireAddDownloadUpdate() {
  // The callback is optional; with none set the call does nothing.
  if (FAddDownloadUpdate) FAddDownloadUpdate(this);
}

// Stops at the first update with an error; an empty collection has none.
bool TVClass_ObjectTypeUpdates::HasError() const {
  for (qint32 i = 0; i < Count(); ++i)
    if (const auto* update = dynamic_cast<const TVClass_ObjectTypeUpdate*>(CollectionItemClass(i)); update && update->HasError())
      return true;
  return false;
}
