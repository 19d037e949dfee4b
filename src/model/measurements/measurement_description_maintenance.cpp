// Changing and checking a measurement description: taking data types over from
// another description, adding, extending and deleting data types, parameter
// numbering, user rights and checks.

#include "framework/config/main_ini.h"
#include "framework/config/vardok_config.h"
#include "core/messages.h"
#include "core/vardok_error.h"
#include "framework/persistent/string_list.h"
#include "model/measurements/measurement_data_type_diffs.h"
#include "framework/classes/translation_types.h"
#include "model/measurements/measurement_description.h"

// ---- Taking data types over -----------------------------------------------------------------

void TVClass_MeasurementDescription::DESCRIPTION_SYSTEM_Update(
    const TVClass_MeasurementDescription* ASourceDescription, bool AWithMessage) {
  // The update runs in three passes: compare levels, merge or add each source root, then refresh
  // the parameter views. A null source leaves the description as it is.
  if (!ASourceDescription) return;
  // Every conflict is found before anything changes.
  for (const TVClass_MeasurementDataType* source : ASourceDescription->COMPLEX_AllDataTypes()) {
    // The lookup covers sub data types as well as roots, so a descriptor used on another level of
    // the tree is found too.
    const TVClass_MeasurementDataType* own = DATATYPE_COMPLEX_FindDataType(source->Descriptor());
    if (!own) continue;
    // A descriptor has to stay on the same level in both descriptions. A root here that is a sub
    // data type in the source stops the update with 8773, and the reverse case stops it with 8772.
    if (own->INFO_IsRootDataType() && source->INFO_IsSubDatType())
      throw EVardokError::CreateResFmt(8773, {source->DisplayNameUIWithDescriptor()});
    if (own->INFO_IsSubDatType() && source->INFO_IsRootDataType())
      throw EVardokError::CreateResFmt(8772, {source->DisplayNameUIWithDescriptor()});
  }
  const TVClass_MeasurementDataTypes* sourceRoots = ASourceDescription->DataTypes();
  for (qint32 i = 0; i < sourceRoots->Count(); ++i) {
    const TVClass_MeasurementDataType* source = sourceRoots->DataType(i);
    if (TVClass_MeasurementDataType* own = DATATYPE_ROOT_FindDataType(source->Descriptor())) {
      // With AWithMessage set and a handler assigned, the handler is asked for each root that
      // already exists, and a false answer skips its merge. Roots that are new here are added
      // without asking.
      if (AWithMessage && OnDTImportMessage && !OnDTImportMessage(own)) continue;
      DESCRIPTION_COMPLEX_UpdateDataType(ASourceDescription, source, own, nullptr);
    } else {
      DATATYPE_COMPLEX_AddDataType(ASourceDescription, source, nullptr, nullptr);
    }
  }
  // This pass comes after the adding, so roots taken over a moment ago are visited as well. Own
  // roots without a counterpart among the source roots keep their views.
  for (qint32 i = 0; i < DataTypes()->Count(); ++i) {
    TVClass_MeasurementDataType* own = DataTypes()->DataType(i);
    if (const TVClass_MeasurementDataType* source = ASourceDescription->DATATYPE_ROOT_FindDataType(own->Descriptor()))
      own->SYSTEM_UpdateParameterViews(source);
  }
}

namespace {

// Merges S into D by adding only: parameters, groups and sub data types that D already has stay,
// and nothing is removed. It calls itself for sub data types present on both sides, so the whole
// tree below S is covered.
void MergeDataType(TVClass_MeasurementDescription& ADescription, const TVClass_MeasurementDataType* S,
                   TVClass_MeasurementDataType* D) {
  ADescription.DATATYPE_COMPLEX_ExtendDataType(S, D, nullptr, nullptr);
  const TVClass_MeasurementDataTypeGroups* sourceGroups = S->MeasurementDataTypeGroups();
  TVClass_MeasurementDataTypeGroups* ownGroups = D->MeasurementDataTypeGroups();
  for (qint32 g = 0; g < sourceGroups->Count(); ++g) {
    const TVClass_MeasurementDataTypeGroup* G = sourceGroups->Group(g);
    // Groups are matched by GUID, while the sub data types inside them are matched by descriptor.
    TVClass_MeasurementDataTypeGroup* own = ownGroups->FindByGUID(G->GUID());
    if (!own) {
      // The copied group brings its sub data types with it, so there is nothing left to merge
      // below it.
      ownGroups->AddClassCopyToCollection(G);
      continue;
    }
    const TVClass_MeasurementDataTypes* subs = G->MeasurementDataTypes();
    TVClass_MeasurementDataTypes* ownSubs = own->MeasurementDataTypes();
    for (qint32 i = 0; i < subs->Count(); ++i) {
      const TVClass_MeasurementDataType* T = subs->DataType(i);
      auto* match = dynamic_cast<TVClass_MeasurementDataType*>(
          ownSubs->CollectionClassItemByValue(1, TVardokVariant(T->Descriptor())));
      if (match)
        MergeDataType(ADescription, T, match);
      else
        ownSubs->AddClassCopyToCollection(T);
    }
  }
}

}  // namespace

// The investigation types are brought up to date after the merge, because only then are sub data
// types that were just added part of the destination and can be entered in the lists.
void TVClass_MeasurementDescription::DESCRIPTION_COMPLEX_UpdateDataType(
    const TVClass_MeasurementDescription* ASource, const TVClass_MeasurementDataType* ASourceDataType,
    TVClass_MeasurementDataType* ADestinationDataType, const QStringList* AValidInvTypes) {
  if (!ASourceDataType || !ADestinationDataType) return;
  MergeDataType(*this, ASourceDataType, ADestinationDataType);
  DATATYPE_COMPLEX_UpdateInvTypes(ASource, ADestinationDataType, AValidInvTypes);
}

// Copies a data type into the given collection, gives its parameters new ids and links it to the
// investigation types. Returns the copy, which the collection holds, or null if the collection or
// the source data type is null.
TVClass_MeasurementDataType* TVClass_MeasurementDescription::DATATYPE_COMPLEX_AddDataType(
    TVClass_MeasurementDataTypes* ADestinationDataTypes, const TVClass_MeasurementDescription* ASource,
    const TVClass_MeasurementDataType* ASourceDataType, const QStringList* AValidInvTypes,
    const QStringList* ASelectedFields) {
  if (!ADestinationDataTypes || !ASourceDataType) return nullptr;
  // The highest id has to be read before the copy goes in, because the copy still carries ids from
  // the other description. With 40 as the highest own id and 300 in the copy, reading it later
  // would give 300 instead of 40.
  const quint32 last = COMPLEX_PARAMID_GetLast();
  auto* copy = static_cast<TVClass_MeasurementDataType*>(ADestinationDataTypes->AddClassCopyToCollection(ASourceDataType));
  // Reducing comes before the numbering, so parameters that are dropped use up no ids.
  if (ASelectedFields) copy->MESPARAM_DATTYPE_ReduceOnFieldList(*ASelectedFields);
  // Numbering fills only parameters whose id is 0, so the ids brought along must be cleared first
  // or they would stay and could collide with own ones.
  copy->MESPARAM_COMPLEX_PARAMID_ClearAll();
  copy->MESPARAM_COMPLEX_PARAMID_Actualize(last);
  // The copy must already be in the collection here: updating an investigation type drops
  // descriptors that this description cannot find.
  DATATYPE_COMPLEX_UpdateInvTypes(ASource, copy, AValidInvTypes);
  return copy;
}

TVClass_MeasurementDataType* TVClass_MeasurementDescription::DATATYPE_COMPLEX_AddDataType(
    const TVClass_MeasurementDescription* ASource, const TVClass_MeasurementDataType* ASourceDataType,
    const QStringList* AValidInvTypes, const QStringList* ASelectedFields) {
  return DATATYPE_COMPLEX_AddDataType(DataTypes(), ASource, ASourceDataType, AValidInvTypes, ASelectedFields);
}

void TVClass_MeasurementDescription::DATATYPE_COMPLEX_UpdateInvTypes(
    const TVClass_MeasurementDescription* ASource, const TVClass_MeasurementDataType* ARootDataType,
    const QStringList* AValidInvTypes) {
  if (!ARootDataType) return;
  // Without a source description the first call changes nothing, and only the sub data types are
  // completed in the own investigation types by the second.
  InvTypes()->UpdateInvTypes(ARootDataType->Descriptor(), ASource ? ASource->InvTypes() : nullptr, AValidInvTypes);
  DATATYPE_COMPLEX_AddSubDataTypesToInvTypes(ARootDataType);
}

// Keeps the rule that an investigation type listing a data type also lists the sub data types
// below it. Investigation types that do not list ADataType are left alone.
void TVClass_MeasurementDescription::DATATYPE_COMPLEX_AddSubDataTypesToInvTypes(
    const TVClass_MeasurementDataType* ADataType) {
  if (!ADataType) return;
  QStringList descriptors;
  ADataType->INFO_COMPLEX_GetDescriptors(descriptors, true);
  InvTypes()->CheckComplexDataTypes(ADataType->Descriptor(), descriptors);
}

void TVClass_MeasurementDescription::DATATYPE_COMPLEX_ExtendDataType(
    const TVClass_MeasurementDataType* ASourceDataType, TVClass_MeasurementDataType* ADestinationDataType,
    const TVClass_FieldDefs* ASelectedFields, TVClass_FieldDefs* AAddedFields) {
  if (!ASourceDataType || !ADestinationDataType) return;
  // Ids continue from the highest one in the whole description, not just in the destination, so
  // that they stay unique across data types.
  quint32 n = COMPLEX_PARAMID_GetLast();
  auto candidates = TVClass_FieldDefs::CreateRoot();
  // A given selection replaces the source's parameter list entirely; without one, all parameters
  // of the source data type are candidates.
  if (ASelectedFields)
    candidates->AppendFields(ASelectedFields, TAppendFieldsOptions());
  else
    ASourceDataType->FIELDDEFS_DATTYPE_GetDataTypeFieldDefs(candidates.get(), dtfltp_ParametersOnly);
  TVClass_MeasurementParameterGroups* groups = ADestinationDataType->MeasurementParameterGroups();
  for (qint32 i = 0; i < candidates->Count(); ++i) {
    const TVClass_FieldDef* f = candidates->FieldDef(i);
    // A field name the destination already has is skipped, so its present definition and id
    // survive.
    if (ADestinationDataType->MESPARAM_DATTYPE_HasField(f->Field_Name())) continue;
    TVClass_MeasurementParameterGroup* group = groups->GROUPS_FindGroup(f->Field_Grp());
    if (!group) {
      const TVClass_MeasurementParameterGroup* sourceGroup =
          ASourceDataType->MeasurementParameterGroups()->GROUPS_FindGroup(f->Field_Grp());
      // If neither side knows the field's group there is no place to put the parameter, and it is
      // left out.
      if (!sourceGroup) continue;
      group = static_cast<TVClass_MeasurementParameterGroup*>(groups->AddClassCopyToCollection(sourceGroup));
      // The group is copied for its own properties such as descriptor and names. Its parameters
      // are freed at once, so that only candidates passing the checks come in, each with a new id.
      group->ParamDefs()->FreeAll();
    }
    auto* copy = static_cast<TVClass_FieldDef*>(group->ParamDefs()->AddClassCopyToCollection(f));
    // The counter moves only for parameters really added. With 40 as last id and three candidates
    // of which the second exists already, the first gets 41 and the third 42.
    copy->SetParam_ID(++n);
    copy->SetField_Cnt(static_cast<quint16>(group->ParamDefs()->GetHighestFieldCnt() + 1));
    // The caller's list is filled after the id and count are set, so its copies show the values as
    // stored in the group.
    if (AAddedFields) AAddedFields->AddClassCopyToCollection(copy);
  }
}

void TVClass_MeasurementDescription::API_AddMeasurementDescription(
    const QString& AINVType, const TVClass_MeasurementDescription* ASource) {
  if (AINVType.isEmpty() || !ASource) return;
  // An investigation type already present is reused, never duplicated.
  if (const TVClass_MeasurementInvType* inv = ASource->InvTypes()->FindInvType(AINVType))
    if (!InvTypes()->FindInvType(AINVType)) InvTypes()->AddClassCopyToCollection(inv);
  QStringList dataTypes;
  // mprt_Unknown switches the filter on the registration type off, so the list comes back whatever
  // kind the investigation type is.
  ASource->InvTypes()->API_GetDataTypesForInvType(AINVType, dataTypes, mprt_Unknown);
  for (const QString& d : dataTypes) {
    // A root that is already here is kept unchanged; unlike DESCRIPTION_SYSTEM_Update, nothing is
    // merged into it.
    if (DATATYPE_ROOT_FindDataType(d)) continue;
    if (const TVClass_MeasurementDataType* source = ASource->DATATYPE_ROOT_FindDataType(d))
      DataTypes()->AddClassCopyToCollection(source);
  }
}

void TVClass_MeasurementDescription::DATATYPE_AddEmptyDataTypeSampleImport(const QString& AINVTypeDesc) {
  const QString si = QStringLiteral("$SI");
  auto* dt = DataTypes()->AddClassToCollection<TVClass_MeasurementDataType>();
  dt->SetDescriptor(si);
  dt->DisplayName_LocalizeStrings()->SetupFromResource(6133);
  dt->SetOption(TVClass_MeasurementDataType::optWithoutDateTime, true);
  dt->SetOption(TVClass_MeasurementDataType::optWithoutName, true);
  TVClass_MeasurementInvType* inv = InvTypes()->FindInvType(AINVTypeDesc);
  // An unknown descriptor gets a new investigation type with nothing but that descriptor set, so
  // that the data type can be linked to it below.
  if (!inv) {
    inv = InvTypes()->AddClassToCollection<TVClass_MeasurementInvType>();
    inv->SetDescriptor(AINVTypeDesc);
  }
  inv->DataTypes()->AddString(si);
}

// ---- Deleting and assigning -----------------------------------------------------------------

void TVClass_MeasurementDescription::DATATYPE_COMPLEX_DeleteDataType(const QString& ADataTypeDescriptor) {
  // Only roots can be deleted this way. The descriptor of a sub data type finds nothing, and the
  // call ends without effect.
  TVClass_MeasurementDataType* root = DATATYPE_ROOT_FindDataType(ADataTypeDescriptor);
  if (!root) return;
  // The descriptors of the whole tree are collected before the root is freed, as they cannot be
  // read from it afterwards, and the investigation types need all of them to drop their entries.
  QStringList descriptors;
  root->INFO_COMPLEX_GetDescriptors(descriptors, true);
  DataTypes()->FreeI(root);
  InvTypes()->DataTypeDeleted(descriptors);
}

void TVClass_MeasurementDescription::DATATYPE_COMPLEX_DeleteDataTypes(const QStringList& ADataTypeDescriptors) {
  // If the global system description exists, the deletion works on it and not on the object the
  // method was called on; this object is used only when there is none.
  TVClass_MeasurementDescription* system = VardokMeasurementDescription ? VardokMeasurementDescription.get() : this;
  for (const QString& d : ADataTypeDescriptors) system->DATATYPE_COMPLEX_DeleteDataType(d);
}

void TVClass_MeasurementDescription::DATATYPE_COMPLEX_AddToSystemConfiguration(
    const TVClass_MeasurementDescription* ASource, const TVClass_MeasurementDataType* ASourceDataType) {
  if (!ASourceDataType) return;
  DATATYPE_COMPLEX_AddDataType(ASource, ASourceDataType, nullptr, nullptr);
  try {
    // Raised inside the try block on purpose of the rollback: without a configuration there is no
    // folder to save to, and the data type added above is taken out again.
    if (!VardokConfig) throw EVardokError::CreateResFmt(5032, {QStringLiteral("SYSLIB")});
    DESCRIPTION_SaveToFolder(VardokConfig->ConfigSystem()->SyslibFolder());
  } catch (...) {
    // Memory and the saved description must not drift apart, so a failed save removes the root
    // again before the error is passed on to the caller.
    DATATYPE_COMPLEX_DeleteDataType(ASourceDataType->Descriptor());
    throw;
  }
}

void TVClass_MeasurementDescription::DATATYPE_COMPLEX_AddInvType(const TVClass_MeasurementDataType* ADataType,
                                                                 TVClass_MeasurementInvType* AInvType) {
  if (!ADataType || !AInvType) return;
  QStringList descriptors;
  ADataType->INFO_COMPLEX_GetDescriptors(descriptors, true);
  // Sub data types are entered along with the data type itself, and descriptors already listed are
  // not added twice.
  for (const QString& d : descriptors)
    if (!AInvType->DataTypes()->HasString(d, false)) AInvType->DataTypes()->AddString(d);
}

void TVClass_MeasurementDescription::DATATYPE_COMPLEX_DeleteInvType(const TVClass_MeasurementDataType* ADataType,
                                                                    TVClass_MeasurementInvType* AInvType) {
  if (!ADataType || !AInvType) return;
  QStringList descriptors;
  ADataType->INFO_COMPLEX_GetDescriptors(descriptors, true);
  for (const QString& d : descriptors) {
    // The position is looked up anew for each descriptor, because freeing an entry moves the ones
    // behind it.
    const qint32 at = AInvType->DataTypes()->IndexOfString(d, true);
    if (at >= 0) AInvType->DataTypes()->AtFree(at);
  }
}

// ---- Parameter ids and units ----------------------------------------------------------------

quint32 TVClass_MeasurementDescription::COMPLEX_PARAMID_GetLast() const {
  // A description without parameters gives 0, so the first id handed out is 1.
  quint32 last = 0;
  for (qint32 i = 0; i < DataTypes()->Count(); ++i)
    last = std::max(last, DataTypes()->DataType(i)->MESPARAM_COMPLEX_PARAMID_GetHighest());
  return last;
}

// Renumbers the whole description, so ids held elsewhere no longer match afterwards. Clearing is a
// loop of its own: with old ids still present in later data types, the highest id would not start
// from 0.
void TVClass_MeasurementDescription::COMPLEX_PARAMID_RepairAll() {
  for (qint32 i = 0; i < DataTypes()->Count(); ++i) DataTypes()->DataType(i)->MESPARAM_COMPLEX_PARAMID_ClearAll();
  // The last id is determined again for each data type, so each continues after the ones before
  // it. If the first has three parameters and the second two, they get 1 to 3 and 4 to 5.
  for (qint32 i = 0; i < DataTypes()->Count(); ++i)
    DataTypes()->DataType(i)->MESPARAM_COMPLEX_PARAMID_Actualize(COMPLEX_PARAMID_GetLast());
}

void TVClass_MeasurementDescription::DATATYPE_COMPLEX_ConvertDynamicUnitToUCSSystem() {
  for (qint32 i = 0; i < DataTypes()->Count(); ++i) DataTypes()->DataType(i)->COMPLEX_ConvertDynamicUnitToUCSSystem();
}

qint32 TVClass_MeasurementDescription::DATATYPE_COMPLEX_DetectUnknownUnitSymbols(QStringList& AProtocol) const {
  qint32 n = 0;
  for (qint32 i = 0; i < DataTypes()->Count(); ++i) n += DataTypes()->DataType(i)->COMPLEX_DetectUnknownUnitSymbols(AProtocol);
  return n;
}

// Holds callbacks into code this file does not call directly. Each may be unset, and the methods
// below test it before the call.
TMeasurementObjectTypeLinks MeasurementObjectTypeLinks;

qint32 TVClass_MeasurementDescription::DATATYPE_COMPLEX_Language(const QString& ADescriptor,
                                                                 const TV_Vardok* ADefinitions) const {
  if (!MeasurementObjectTypeLinks.InvTypeTranslationID) return -1;
  QStringList invTypes;
  // A data type has no language of its own here: the first investigation type that lists it
  // decides. If none does, or the callback is unset, the result is -1.
  InvTypes()->INVTYPES_GetDescListForDatTyp(ADescriptor, invTypes);
  if (invTypes.isEmpty()) return -1;
  return MeasurementObjectTypeLinks.InvTypeTranslationID(ADefinitions, invTypes.first());
}

qint32 TVClass_MeasurementDescription::DATATYPE_COMPLEX_ResourceLanguage(const QString& ADescriptor,
                                                                         const TV_Vardok* ADefinitions) const {
  if (!VardokTranslationTypes) return 1;
  const qint32 id = DATATYPE_COMPLEX_Language(ADescriptor, ADefinitions);
  return static_cast<qint32>(VardokTranslationTypes->GetTranslationTypeResourceLanguage(static_cast<quint16>(id)));
}

void TVClass_MeasurementDescription::INVTYPES_ChangesToTableStructures(const QString& AOldInvDesc,
                                                                      const QString& ANewInvDesc) {
  if (MeasurementObjectTypeLinks.ChangesToTableStructures)
    MeasurementObjectTypeLinks.ChangesToTableStructures(AOldInvDesc, ANewInvDesc);
}

// ---- User rights and checks -----------------------------------------------------------------

void TVClass_MeasurementDescription::USERRIGHTS_SetDataTypeOptions(const QStringList& ADataTypeRights) {
  for (const QString& right : ADataTypeRights) {
    const qsizetype eq = right.indexOf(QLatin1Char('='));
    // Entries have the form descriptor=number. One without an equals sign, or with nothing before
    // it, is skipped, as are those whose number cannot be read or whose data type is unknown.
    if (eq <= 0) continue;
    bool ok = false;
    const qint64 bits = right.mid(eq + 1).toLongLong(&ok);
    if (!ok) continue;
    TVClass_MeasurementDataType* dt = DATATYPE_COMPLEX_FindDataType(right.left(eq));
    if (!dt) continue;
    // Bit 8 hides the data type and bit 9 makes it read-only; other bits are ignored here. 256
    // sets only hidden, 768 sets both, and 0 clears both, since the options are written either
    // way.
    dt->SetOption(TVClass_MeasurementDataType::optHidden, (bits >> 8) & 1);
    dt->SetOption(TVClass_MeasurementDataType::optReadOnly, (bits >> 9) & 1);
  }
}

void TVClass_MeasurementDescription::DESCRIPTION_COMPLEX_CheckBasicDataTypeDefs() const {
  try {
    QString duplicate;
    if (InvTypes()->CollectionItemsHasDuplicateName(1, duplicate, true))
      throw EVardokError::CreateResFmt(6835, {duplicate});
    QStringList seen;
    // Descriptors must be unique over roots and sub data types together and regardless of case, so
    // "abc" below one root clashes with "ABC" elsewhere.
    for (const TVClass_MeasurementDataType* dt : COMPLEX_AllDataTypes()) {
      if (seen.contains(dt->Descriptor(), Qt::CaseInsensitive))
        throw EVardokError::CreateResFmt(6819, {dt->Descriptor()});
      seen.append(dt->Descriptor());
    }
    DataTypes()->COMPLEX_CheckBasicDataTypeDefs();
  } catch (const std::exception& e) {
    // Errors from the checks above are wrapped in message 6834, so the caller sees one common
    // heading with the cause inside.
    RaiseWrappedErrorRes(e, 1, 6834);
  }
}

bool TVClass_MeasurementDescription::DESCRIPTION_CheckDataTypeConditions(const TVClass_StringList* AConditions) const {
  if (!AConditions) return true;
  QStringList values;
  AConditions->GetConditionList(QStringLiteral("DatType"), values);
  // All data types named in the DatType conditions must exist here, as root or sub data type. With
  // no such condition the result is true.
  for (const QString& v : values)
    if (!DATATYPE_COMPLEX_FindDataType(v)) return false;
  return true;
}

void TVClass_MeasurementDescription::CalculateDataTypeDiffs(const TVClass_MeasurementDescription* ASource,
                                                            const QStringList& ADataTypes,
                                                            TVClass_MeasurementDataTypeDiffs* ADataTypeDiffs) const {
  if (!ASource || !ADataTypeDiffs) return;
  // Two passes put the data types this description lacks at the front of the list, before the
  // differences of those present on both sides. Descriptors the source does not know are passed
  // over in both.
  for (const QString& d : ADataTypes) {
    const TVClass_MeasurementDataType* source = ASource->DATATYPE_COMPLEX_FindDataType(d);
    if (source && !DATATYPE_COMPLEX_FindDataType(d))
      ADataTypeDiffs->Add(measdtdt_DataTypeMissing, source->DisplayNameUIWithDescriptor(),
                          QLatin1Char('(') + GetMsgText(1733) + QLatin1Char(')'), GetMsgText(5170));
  }
  for (const QString& d : ADataTypes) {
    const TVClass_MeasurementDataType* source = ASource->DATATYPE_COMPLEX_FindDataType(d);
    const TVClass_MeasurementDataType* own = DATATYPE_COMPLEX_FindDataType(d);
    if (!source || !own) continue;
    auto diffs = TVClass_MeasurementDataTypeDiffs::CreateRoot();
    own->CalculateDataTypeDiffs(source, diffs.get());
    ADataTypeDiffs->AddCollectionClassItems(diffs.get());
  }
}
