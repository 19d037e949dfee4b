/*
 * Loads and saves the object-type definitions file of a folder and owns the one system-wide set of
 * definitions. A load runs from the folder path through the class's file loader into the stream
 * hook, which goes by the major version: it either hands over to the inherited tree loader or
 * reads one legacy record and converts it. The system loader first drops the current set,
 * completes the new one while it is still local, and then publishes it. Because the global pointer
 * refers to an object owned here, owner and pointer are changed together.
 */
#include "model/objecttypes/object_type_definitions_file.h"

#include "core/file_utils.h"
#include "core/text_primitives.h"
#include "core/vardok_error.h"
#include "framework/classes/localize_strings.h"
#include "model/objecttypes/object_types.h"
#include "model/links/object_type_vars.h"
#include "framework/persistent/legacy/legacy_objecttypes.h"
#include "framework/persistent/string_list.h"
#include "model/objecttypes/object_type_definitions.h"
#include "model/objecttypes/structure_access.h"
#include "model/tables/field_defs.h"

namespace ots = objecttype_structures;

QString ObjectTypeDefinitionsFilePath(const QString& AFolder) {
  // The name is appended as it is, so AFolder must end with a path delimiter: "data/" gives
  // "data/LTPDEF.SYS", but "data" would give "dataLTPDEF.SYS".
  const QString path = AFolder + QString::fromUtf16(ObjectTypeDefinitionsFileName);
  const QString found = FindFileIgnoreCase(path);
  return found.isEmpty() ? path : found;
}

std::unique_ptr<TVClass_ObjectTypeDefinitions> LoadObjectTypeDefinitionsFile(const QString& AFolder) {
  std::unique_ptr<TVClass_ObjectTypeDefinitions> defs = TVClass_ObjectTypeDefinitions::CreateRoot();
  defs->LoadVardokClassFromFile(ObjectTypeDefinitionsFilePath(AFolder), true);
  return defs;
}

// Works in two passes: object types with their variables, then core structures with their fields.
// A legacy list that is null counts as empty, and an entry that AtAs returns as null is skipped.
void AssignLegacyObjectTypeDefinitions(const TLTO_LTP& ALegacy, TVClass_ObjectTypeDefinitions* ADefinitions) {
  ADefinitions->ObjectTypes()->FreeAll();
  for (qint32 i = 0; ALegacy.LTP_LocTypes && i < ALegacy.LTP_LocTypes->Count(); ++i) {
    const auto* lt = ALegacy.LTP_LocTypes->AtAs<TLTO_LocType>(i);
    // Looks at the types added so far, which is why the collection is emptied first: a type left
    // over from before would block the record's own entry.
    if (!lt || ADefinitions->ObjectTypes()->ObjectTypeByDescriptor(lt->Descriptor)) continue;
    TVClass_ObjectType* ot = ADefinitions->AddObjectType(lt->Descriptor);
    ot->DisplayName_LocalizeStrings()->SetupNew(lt->DisplayName);
    ot->SetOptions(quint32(lt->LTypeOptions));
    ot->SetCoreTableDescriptors(lt->LocTables);
    for (qint32 v = 0; lt->LocVars && v < lt->LocVars->Count(); ++v) {
      const auto* lv = lt->LocVars->AtAs<TLTO_LocTypeVar>(v);
      if (!lv) continue;
      auto* var = ot->ObjectTypeVars()->AddClassToCollection<TVClass_ObjectTypeVar>();
      var->SetDescriptor(lv->Descriptor);
      var->DisplayName_LocalizeStrings()->SetupNew(lv->DisplayName);
      var->SetVarType(lv->VarOptions);
      var->SetObjectTypeVarValue(lv->VarValue);
    }
  }
  TV_Vardok* structures = ADefinitions->JSONExportCoreStructures();
  // Must come before the loop, whose duplicate test looks at all structures present.
  structures->FreeAll();
  for (qint32 i = 0; ALegacy.LTP_LocTabTy && i < ALegacy.LTP_LocTabTy->Count(); ++i) {
    const auto* ls = ALegacy.LTP_LocTabTy->AtAs<TLTO_LocStrs>(i);
    if (!ls) continue;
    bool present = false;
    for (qint32 k = 0; k < structures->Count() && !present; ++k)
      present = StrSameTextAscii(ots::Descriptor(structures->CollectionItemClass(k)), ls->Descriptor);
    if (present) continue;
    TV_Vardok* s = ADefinitions->AddCoreTableStructure(ls->Descriptor);
    ots::SetupDisplayName(s, ls->DisplayName);
    ots::SetTabOpt(s, quint32(ls->LocStrOptions));
    ots::SetKind(s, quint16(ls->LocStrTyp));
    ots::SetLanguage(s, ls->LocStrTrc);
    ots::SetInvestigationType(s, ls->LocStrInv);
    TVClass_FieldDefs* fields = ots::FieldDefs(s);
    if (!fields) continue;
    // Drops whatever fields the new structure came with, so that the record alone decides which
    // fields exist and in what order.
    fields->FreeAll();
    for (qint32 f = 0; ls->LocStrDes && f < ls->LocStrDes->Count(); ++f) {
      const auto* e = ls->LocStrDes->AtAs<TLTO_TblFldEntry>(f);
      if (!e) continue;
      auto* fd = fields->AddClassToCollection<TVClass_FieldDef>();
      fd->SetField_Name(e->FldName);
      fd->SetField_Type(QString(e->FldType));
      fd->SetField_Len(e->FldUnits1);
      fd->SetField_Dec(e->FldUnits2);
      fd->SetField_Cnt(e->FldCnt);
      fd->SetField_Opt(quint32(e->FldOpt));
      fd->Field_LongLocalizeStrings()->SetupNew(e->FldLong);
      fd->SetField_Dic(e->FldDict);
      fd->SetField_Grp(e->FldGroup);
      fd->SetField_Unit(e->FldUnit);
      fd->SetField_Fmt(e->FldFormat);
      fd->SetField_Fmt();
      fd->SetField_Def(e->FldDefault);
    }
  }
}

namespace {
// Owner of the system-wide definitions; the pointer given to SetGlobalObjectTypeDefinitions is a
// plain one into this object.
std::unique_ptr<TVClass_ObjectTypeDefinitions> GSystemObjectTypeDefinitions;
}  // namespace

TVClass_ObjectTypeDefinitions* LoadSystemObjectTypeDefinitions(const QString& ASyslibFolder) {
  // Pointers taken from the previous system definitions are invalid from here on, even if the load
  // below fails.
  FreeSystemObjectTypeDefinitions();
  std::unique_ptr<TVClass_ObjectTypeDefinitions> defs = LoadObjectTypeDefinitionsFile(ASyslibFolder);
  defs->CheckObjectTypeStructures();
  defs->InitalizeInputCategories();
  defs->LoadDataSequenceTypes();
  GSystemObjectTypeDefinitions = std::move(defs);
  // Published last, so that the checked and completed definitions are what other code gets to see.
  SetGlobalObjectTypeDefinitions(GSystemObjectTypeDefinitions.get());
  return GSystemObjectTypeDefinitions.get();
}

void FreeSystemObjectTypeDefinitions() {
  // The global pointer is cleared before the object is destroyed, so it does not refer to freed
  // definitions at any moment.
  SetGlobalObjectTypeDefinitions(nullptr);
  GSystemObjectTypeDefinitions.reset();
}

// ---- The definitions' stream hooks ---------------------------------------------------------

TSTMIdf TVClass_ObjectTypeDefinitions::GetStmIdf(quint16& OldStreamClassID) {
  OldStreamClassID = ObjectTypeDefinitionsOldStreamClassID;
  return ObjectTypeDefinitionsStmIdf;
}

void TVClass_ObjectTypeDefinitions::LoadVardokClassFromStream(TVardokStream& S) {
  const quint16 version = S.CheckStream(ObjectTypeDefinitionsStmIdf);
  // The low byte is the major version: a version word of 0x0002 gives 2 and takes the tree form.
  const quint8 major = quint8(version & 0xFF);
  if (major > 1) {
    inherited::LoadVardokClassFromStream(S);
    return;
  }
  // The older form: one legacy definitions record, read with ANSI texts and
  // converted; the text mode is Unicode again afterwards, also after an error.
  TStreamStringFormatScope ansi(0);
  // CheckStream has already read from the stream; the legacy reader needs it from the first byte.
  S.SetPosition(0);
  TSReader R(S);
  std::unique_ptr<TSObject> legacy = R.Get();
  auto* source = dynamic_cast<TLTO_LTP*>(legacy.get());
  // The cast gives null for a record of another class as well as for no record, so both end in the
  // same error.
  if (!source) throw EVardokError::CreateRes(1631);
  AssignLegacyObjectTypeDefinitions(*source, this);
  legacy.reset();
  AfterInitProperties();
}

// AFolder needs its trailing delimiter here too; the holder's SaveStructures adds it before
// calling.
void TVClass_ObjectTypeDefinitions::SaveUpdates(const QString& AFolder) {
  SaveVardokClassToFile(AFolder + QString::fromUtf16(ObjectTypeDefinitionsFileName));
}
