// Physical table structures of object tables and structural checks of the core
// structures.
#include "core/number_text.h"
#include "core/text_primitives.h"
#include "core/text_search.h"
#include "model/links/object_type_vars.h"
#include "model/dictionaries/id_list.h"
#include "model/objecttypes/object_type_definitions.h"
#include "model/objecttypes/structure_access.h"
#include "model/tables/field_defs.h"

namespace ots = objecttype_structures;

namespace {

// Bit 1 of Field_Opt: the field has a unique index.
void SetUniqueIndex(TVClass_FieldDef* AField, bool AValue) {
  // A missing field is simply passed over.
  if (!AField) return;
  quint32 opt = AField->Field_Opt();
  // Only this bit changes: options 5 become 7 when set, and 7 becomes 5 again when cleared.
  opt = AValue ? (opt | 2u) : (opt & ~2u);
  AField->SetField_Opt(opt);
}

// Kinds 1 and 3 have a unique first field that must stop being unique on its own while the project
// field stands before it.
bool KeyMovesWithPrjID(const TV_Vardok* AStructure) {
  const qint32 k = ots::Kind(AStructure);
  return k == 1 || k == 3;
}

}  // namespace

void TVClass_ObjectTypeDefinitions::AddFieldPrjID() {
  for (qint32 i = 0; i < CoreStructureCount(); ++i) {
    TV_Vardok* s = CoreStructureAt(i);
    TVClass_FieldDefs* fields = ots::FieldDefs(s);
    if (!fields) continue;
    fields->AddFieldPrjID();
    // The former first field is expected at index 1 now, behind the project field; a table with a
    // single field has none to change.
    if (KeyMovesWithPrjID(s) && fields->Count() > 1) SetUniqueIndex(fields->FieldDef(1), false);
  }
}

void TVClass_ObjectTypeDefinitions::RemoveFieldPrjID() {
  for (qint32 i = 0; i < CoreStructureCount(); ++i) {
    TV_Vardok* s = CoreStructureAt(i);
    TVClass_FieldDefs* fields = ots::FieldDefs(s);
    if (!fields || fields->Count() == 0) continue;
    fields->RemoveFieldPrjID();
    // Renumbering follows the removal so that the field counters close the gap.
    fields->RenumberFieldCnt();
    // The reverse of AddFieldPrjID: the key is back at index 0 and becomes unique again. The count
    // is tested anew because the removal may have emptied the list.
    if (KeyMovesWithPrjID(s) && fields->Count() > 0) SetUniqueIndex(fields->FieldDef(0), true);
  }
}

// Fills the list with zero-based field indexes for a grid. A type 16 variable named after the
// table takes precedence; without a usable one the start column depends on the table kind.
void TVClass_ObjectTypeDefinitions::PrepareGridFldIndexes(const QString& AObjectType, TV_Vardok* AStructure,
                                                          TVClass_IDList* AList) const {
  TVClass_FieldDefs* fields = ots::FieldDefs(AStructure);
  if (!AList || !fields) return;
  const QString table = ots::Descriptor(AStructure);
  TVClass_ObjectTypeVars* vars = FindObjectTypeVars(AObjectType);
  for (qint32 i = 0; vars && i < vars->Count(); ++i) {
    TVClass_ObjectTypeVar* v = vars->Var(i);
    if (v->VarType() != 16 || v->ObjectTypeVarValue().isEmpty() ||
        !StrSameTextAscii(v->DisplayNameCLDefault(), table))
      continue;
    // The caller's entries are dropped only once a matching variable is found, and the first match
    // ends the search.
    AList->FreeAll();
    QStringList parts;
    StrSplit(v->ObjectTypeVarValue(), u',', parts, true, true);
    for (const QString& p : parts) {
      if (!StrIsInt(p)) continue;
      const qint32 n = StrParseInt(p);
      // The variable counts fields from 1 and cannot name the first two. With four fields, "1,3,5"
      // yields only index 2: 1 is too low and 5 lies past the end.
      if (n > 2 && n <= fields->Count()) AList->AddID(n - 1);
    }
    break;
  }
  // Reached with entries, the list stays as it is; a variable without any valid number falls
  // through to the defaults.
  if (AList->Count() > 0) return;
  qint32 start = 2;
  switch (ots::Kind(AStructure)) {
    case 6: {
      // Kind 6 starts at ELCODE wherever it stands, or at 2 if the table lacks it.
      const qint32 el = fields->FindFieldIndex(QStringLiteral("ELCODE"));
      start = el >= 0 ? el : 2;
      break;
    }
    case 9: case 11: case 23: start = 3; break;
    case 12: case 13: case 14: start = 4; break;
    default: break;
  }
  // For example, kind 9 with six fields gives 3, 4 and 5, less a VARDOKGUID field among them.
  for (qint32 f = start; f < fields->Count(); ++f)
    if (!StrSameTextAscii(fields->FieldDef(f)->Field_Name(), QStringLiteral("VARDOKGUID"))) AList->AddID(f);
}

TVClass_FieldDef* TVClass_ObjectTypeDefinitions::GetTableField(const QString& ATable, const QString& AField,
                                                               qint32* AIndex) const {
  TVClass_FieldDefs* fields = ots::FieldDefs(FindDefinitionsCoreStructure(ATable));
  // The index is -1 for an unknown table as well as an unknown field. The returned field is the
  // definitions' own, so RenameField can change it in place.
  qint32 index = fields ? fields->FindFieldIndex(AField) : -1;
  if (AIndex) *AIndex = index;
  return index >= 0 ? fields->FieldDef(index) : nullptr;
}

// Returns the display name of the first table that fails; an empty text means no failure was
// found.
QString TVClass_ObjectTypeDefinitions::CheckAllFldCnt() const {
  for (qint32 i = 0; i < CoreStructureCount(); ++i) {
    TV_Vardok* s = CoreStructureAt(i);
    TVClass_FieldDefs* fields = ots::FieldDefs(s);
    if (fields && !fields->FldCntOK()) return ots::DisplayNameCLDefault(s);
  }
  return QString();
}

QString TVClass_ObjectTypeDefinitions::CheckInvTypes() const {
  for (qint32 i = 0; i < CoreStructureCount(); ++i) {
    TV_Vardok* s = CoreStructureAt(i);
    const qint32 k = ots::Kind(s);
    const bool checked = (k == 1 && ots::HasOption(s, ots::optIsMainTab)) || k == 6 || k == 8 || k == 9 ||
                         k == 29 || k == 31;
    // Only the lower limit is tested here: "FI" is reported, "FIL" passes.
    // CheckObjectTypeStructures refuses types longer than three.
    if (checked && ots::InvestigationType(s).size() < 3) return ots::DisplayNameCLDefault(s);
  }
  return QString();
}

bool TVClass_ObjectTypeDefinitions::SearchReservedWords(QStringList& AList) const {
  bool found = false;
  for (qint32 i = 0; i < CoreStructureCount(); ++i) {
    TV_Vardok* s = CoreStructureAt(i);
    TVClass_FieldDefs* fields = ots::FieldDefs(s);
    for (qint32 f = 0; fields && f < fields->Count(); ++f) {
      const QString name = fields->FieldDef(f)->Field_Name();
      if (!IsReservedFieldName(name)) continue;
      // Hits are appended to what the list held, while the result tells only of this call.
      AList.append(ots::Descriptor(s) + QStringLiteral(":  ") + name.toUpper());
      found = true;
    }
  }
  return found;
}

qint32 TVClass_ObjectTypeDefinitions::FindObjectTypeTranslationID(const QString& AObjectType) const {
  // The language number comes from the type's kind 1 structure; -1 means there is none.
  TV_Vardok* s = FindObjectTypeCoreStructure(AObjectType, 1, false, -1);
  return s ? ots::Language(s) : -1;
}

qint32 TVClass_ObjectTypeDefinitions::FindInvTypeTranslationID(const QString& AInvType) const {
  TV_Vardok* s = FindInvTypeStructure(AInvType);
  return s ? ots::Language(s) : -1;
}

qint32 TVClass_ObjectTypeDefinitions::FindMaskTranslationID(const QString& ALink) const {
  // The link may name an object type or a table. The object type is tried first, and a result of
  // -1 falls through to the table.
  if (HasObjectType(ALink)) {
    const qint32 id = FindObjectTypeTranslationID(ALink);
    if (id != -1) return id;
  }
  TV_Vardok* s = FindDefinitionsCoreStructure(ALink);
  return s ? ots::Language(s) : -1;
}
