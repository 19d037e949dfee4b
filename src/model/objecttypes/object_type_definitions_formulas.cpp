// Formulas of object variables and the formulas, rules and code-scan settings of
// an object's tables.
#include "framework/classes/localize_strings.h"
#include "core/messages.h"
#include "core/text_primitives.h"
#include "model/links/object_type_vars.h"
#include "model/objecttypes/object_type_definitions.h"
#include "model/objecttypes/object_type_versions.h"
#include "model/objecttypes/structure_access.h"
#include "model/tables/calc_formulas.h"
#include "model/tables/field_defs.h"
#include "model/tables/field_dependencies.h"
#include "model/tables/plausibility.h"
#include "model/tables/table_structure.h"

namespace ots = objecttype_structures;

namespace {

// Gives null for a null pointer as well as for an object of another class, so callers can pass on
// a failed lookup and test once.
TVClass_TableStructure* AsStructure(TV_Vardok* AStructure) { return dynamic_cast<TVClass_TableStructure*>(AStructure); }

// AOption is a bit number, not a mask: an option with the value 3 tests the bit 1u << 3, that is
// 8. Callers that build AOptions have to shift in the same way.
bool HasOption(quint32 AOptions, TFormulaCalculationOption AOption) { return (AOptions >> AOption) & 1u; }

// Removes the formulas of ADestination for which ADrop holds.
template <class F>
void DropFormulas(TVClass_CalcFormulas* ADestination, F ADrop) {
  // Runs backwards because removing an item moves the later ones down; a forward loop would skip
  // the item after each removed one.
  for (qint32 i = ADestination->Count() - 1; i >= 0; --i)
    if (ADrop(ADestination->Formula(i))) ADestination->AtFree(i);
}

}  // namespace

// ATarget is "TABLE.FIELD" or just "FIELD". "bore.depth" becomes "BORE.DEPTH", the dot is at 4, so
// the structure "BORE" and the field "DEPTH" are looked up. The structure is returned even when it
// has no such field; *AField is null then, and callers must test the two separately.
TV_Vardok* TVClass_ObjectTypeDefinitions::LocVar_FindTargetField(const QString& AObjectType, const QString& ATarget,
                                                                 TVClass_FieldDef** AField) const {
  const QString text = ATarget.toUpper();
  TV_Vardok* structure = nullptr;
  QString field = text;
  const qsizetype dot = text.indexOf(u'.');
  if (dot >= 0) {
    structure = FindObjectTypeCoreStructure(AObjectType, text.left(dot));
    field = text.mid(dot + 1);
  } else {
    structure = FindObjectTypeCoreStructure(AObjectType, 1, false, -1);
  }
  if (AField) {
    TVClass_FieldDefs* fields = ots::FieldDefs(structure);
    *AField = fields ? fields->FindFieldDef(field) : nullptr;
  }
  return structure;
}

// Rebuilds the formulas that come from object type variables. It can be run again after variables
// or structures have changed, since it starts by discarding the earlier result.
void TVClass_ObjectTypeDefinitions::LocVar_PrepareFormulas() {
  // Done for all structures before the first object type is handled: a structure can be the target
  // of several types, and a reset inside the type loop would throw away the formulas of the types
  // before.
  for (qint32 i = 0; i < CoreStructureCount(); ++i)
    if (TVClass_TableStructure* s = AsStructure(CoreStructureAt(i))) s->LocVarFormulas.reset();
  for (qint32 i = 0; i < ObjectTypeCount(); ++i) {
    TVClass_ObjectType* ot = ObjectTypeAt(i);
    TVClass_ObjectTypeVars* vars = ot->ObjectTypeVars();
    LocVar_AddBuiltInFormulas(ot->Descriptor());
    // The passes fix the order in which formulas are added, whatever the order of the variables.
    // Variables listed with the types 30, 18 and 15 give their formulas in the order 15, 18, 30;
    // within one pass the order of the list holds.
    static const QList<qint32> kPasses[] = {{15, 24, 28}, {18, 25, 29}, {30}};
    for (const QList<qint32>& pass : kPasses)
      for (qint32 v = 0; v < vars->Count(); ++v) {
        TVClass_ObjectTypeVar* var = vars->Var(v);
        if (!pass.contains(var->VarType()) || var->ObjectTypeVarValue().isEmpty()) continue;
        TVClass_FieldDef* field = nullptr;
        // The target is taken from the default text of the variable's display name, not from its
        // descriptor, so changing that text sends the formula to another field.
        TVClass_TableStructure* target =
            AsStructure(LocVar_FindTargetField(ot->Descriptor(), var->DisplayNameCLDefault(), &field));
        // An unknown table costs this one variable its formula; it is logged and the rest are
        // still prepared.
        if (!target) {
          LogMsg(GetMsgTextFmt(9362, {var->DisplayNameCLDefault(), ot->Descriptor()}));
          continue;
        }
        const TLocVarCalcMacroType macro = var->GetCalcMacroType();
        // A clear variable only marks its field. Leaving before LocVarFormulasNeeded keeps
        // LocVarFormulas null for a structure that has nothing but such variables. Without a
        // matching field the variable goes on as an ordinary formula.
        if (macro == cmt_clear && field) {
          field->FIsLocVarClearField = true;
          continue;
        }
        target->LocVarFormulasNeeded();
        auto* formulas = static_cast<TVClass_CalcFormulas*>(target->LocVarFormulas.get());
        TVClass_CalcFormula* f = formulas->AddFormula();
        // A known field gives its own spelling; otherwise the upper-case text after the dot is
        // used, so a formula may have a destination that is no field of the structure.
        f->SetDestination(field ? field->Field_Name() : LocVar_FindTargetFieldName(var->DisplayNameCLDefault()));
        f->SetActive(true);
        f->SetOnlyComplete(true);
        f->SetObjectTranslateMacro(true);
        // The variable's value and its overwrite setting are ignored here: the macro text is fixed
        // and overwriting stays off.
        if (macro == cmt_autocharid && field) {
          field->FIsLocVarAutoCharID = true;
          f->SetFormula(QStringLiteral("$%AUTOCHARID$"));
          f->SetOverwrite(false);
        } else {
          f->SetFormula(LocVar_ConvertVOREMacros(var->ObjectTypeVarValue()));
          f->SetOverwrite(var->OverwriteValue());
        }
        f->SetObjectChangeOnly(var->ObjectChangeCalculation());
        f->SetProvideText(var->TranslateMacro());
      }
  }
}

// Text part of LocVar_FindTargetField without any lookup. It cuts at the first dot: "bore.depth"
// gives "DEPTH", "depth" gives "DEPTH" and "a.b.c" gives "B.C".
QString TVClass_ObjectTypeDefinitions::LocVar_FindTargetFieldName(const QString& ATarget) {
  const QString text = ATarget.toUpper();
  const qsizetype dot = text.indexOf(u'.');
  return dot < 0 ? text : text.mid(dot + 1);
}

// Appends to ADestination and then filters it as a whole, including items it held before the call.
// The result also counts those items, so a caller that wants to know about ADescriptor alone must
// pass an empty collection.
bool TVClass_ObjectTypeDefinitions::GetObjectFormulas(const QString& ADescriptor, quint32 AOptions,
                                                      TV_Vardok* ADestination) const {
  auto* dest = dynamic_cast<TVClass_CalcFormulas*>(ADestination);
  if (!dest) return false;
  std::vector<TV_Vardok*> sources;
  // A descriptor is tried as a core structure first and as an object type second; a structure
  // therefore hides an object type of the same name.
  if (TV_Vardok* s = FindDefinitionsCoreStructure(ADescriptor))
    sources.push_back(s);
  else
    sources = ObjectTypeCoreStructures(ADescriptor, 1);
  for (TV_Vardok* source : sources) {
    TVClass_TableStructure* s = AsStructure(source);
    if (!s) continue;
    // A code scan takes the formulas of the scan settings alone, and the filters below are not
    // applied to them.
    if (HasOption(AOptions, trecfcopt_ObjectCodeScanRecord)) {
      if (TVClass_CodeScanConfig* scan = s->CodeScanConfig()) dest->AddCollectionClassItems(scan->Formulas());
      continue;
    }
    dest->AddCollectionClassItems(s->CalcFormulas());
    if (s->LocVarFormulas) dest->AddCollectionClassItems(s->LocVarFormulas.get());
    // This option works the other way round from the two below: set, it keeps change-only formulas
    // and drops the others; not set, it drops nothing. Take a plain, a change-only and a
    // create-only formula: with no option set the plain and the change-only one stay, with
    // ObjectChange alone just the change-only one does.
    if (HasOption(AOptions, trecfcopt_ObjectChange))
      DropFormulas(dest, [](TVClass_CalcFormula* f) { return !f->ObjectChangeOnly(); });
    if (!HasOption(AOptions, trecfcopt_ObjectEdit))
      DropFormulas(dest, [](TVClass_CalcFormula* f) { return f->ObjectEditOnly(); });
    if (!HasOption(AOptions, trecfcopt_ObjectCreate))
      DropFormulas(dest, [](TVClass_CalcFormula* f) { return f->ObjectCreateOnly(); });
  }
  return dest->Count() > 0;
}

// Collects into an empty local collection, so the answer takes the same options and filters into
// account as the real call.
bool TVClass_ObjectTypeDefinitions::HasObjectFormulas(const QString& ADescriptor, quint32 AOptions) const {
  auto formulas = TVClass_CalcFormulas::CreateLocal();
  return GetObjectFormulas(ADescriptor, AOptions, formulas.get());
}

bool TVClass_ObjectTypeDefinitions::ObjectType_HasFormulas(const QString& AObjectType) const {
  TVClass_ObjectType* ot = FindObjectType(AObjectType);
  if (!ot) return false;
  // Create and edit bits are not set, so a table whose formulas are all create-only or edit-only
  // does not count.
  for (const QString& name : ot->CoreTableNames()->Strings())
    if (HasObjectFormulas(name, 1u << trecfcopt_ObjectTable)) return true;
  return false;
}

// Finds its sources like GetObjectFormulas but appends the rules unfiltered. The result is true as
// well when ADestination was not empty before.
bool TVClass_ObjectTypeDefinitions::GetObjectPlausibilities(const QString& ADescriptor,
                                                            TV_Vardok* ADestination) const {
  if (!ADestination) return false;
  std::vector<TV_Vardok*> sources;
  if (TV_Vardok* s = FindDefinitionsCoreStructure(ADescriptor))
    sources.push_back(s);
  else
    sources = ObjectTypeCoreStructures(ADescriptor, 1);
  for (TV_Vardok* source : sources)
    if (TVClass_TableStructure* s = AsStructure(source)) ADestination->AddCollectionClassItems(s->Plausibilities());
  return ADestination->Count() > 0;
}

// Same lookup and same meaning of the result as in GetObjectPlausibilities, for field
// dependencies.
bool TVClass_ObjectTypeDefinitions::GetObjectFieldDependencyDefs(const QString& ADescriptor,
                                                                 TV_Vardok* ADestination) const {
  if (!ADestination) return false;
  std::vector<TV_Vardok*> sources;
  if (TV_Vardok* s = FindDefinitionsCoreStructure(ADescriptor))
    sources.push_back(s);
  else
    sources = ObjectTypeCoreStructures(ADescriptor, 1);
  for (TV_Vardok* source : sources)
    if (TVClass_TableStructure* s = AsStructure(source))
      ADestination->AddCollectionClassItems(s->FieldDependencyDefs());
  return ADestination->Count() > 0;
}

// The scan settings come from the system definitions, while these definitions decide whether they
// can be used. The returned object belongs to the system definitions and must not be kept beyond
// their next load or release.
TV_Vardok* TVClass_ObjectTypeDefinitions::GetCodeScanSupport(const QString& ADescriptor) const {
  const TVClass_ObjectTypeDefinitions* system = GlobalObjectTypeDefinitions();
  if (ADescriptor.isEmpty() || !system) return nullptr;
  TV_Vardok* found = system->FindDefinitionsCoreStructure(ADescriptor);
  if (!found) found = system->FindObjectTypeCoreStructure(ADescriptor, 1, false, -1);
  TVClass_TableStructure* s = AsStructure(found);
  if (!s || !s->HasCodeScanSupport()) return nullptr;
  // Searched by the descriptor of the structure found, since ADescriptor may name an object type.
  // If the own structure lacks the field that takes the code of a new record, there is no scan
  // support.
  TVClass_FieldDefs* own = ots::FieldDefs(FindDefinitionsCoreStructure(ots::Descriptor(s)));
  return own && own->HasField(s->CodeScanConfig()->NewRecordCodeField()) ? s->CodeScanConfig() : nullptr;
}

// An unknown table and a table without history fields both give false.
bool TVClass_ObjectTypeDefinitions::HasCheckedHistoryTable(const QString& ATable) const {
  TVClass_TableStructure* s = AsStructure(FindDefinitionsCoreStructure(ATable));
  return s && s->HistoryTableFieldDefs;
}

// Fills AStructure as the history table of a core structure; when it returns false, AStructure is
// unchanged.
bool TVClass_ObjectTypeDefinitions::FindVardokHISTab(const QString& AShortName, TV_Vardok* AStructure) const {
  TVClass_TableStructure* core = AsStructure(FindDefinitionsCoreStructure(AShortName));
  if (!core || !core->HistoryTableFieldDefs || !AStructure) return false;
  AStructure->AssignClass(core);
  // Has to follow the copy of the whole structure, which would otherwise put the ordinary fields
  // back over the history fields.
  if (TVClass_FieldDefs* fields = ots::FieldDefs(AStructure)) fields->AssignClass(core->HistoryTableFieldDefs.get());
  ots::DisplayNames(AStructure)->SetupNew(GetMsgText(5841) + QStringLiteral(": ") + ots::DisplayNameCLDefault(core));
  return true;
}

// Brings names, variables and field settings of the system definitions into these definitions, for
// types and structures found in both by descriptor.
void TVClass_ObjectTypeDefinitions::AddSystemObjectTypeParameters() {
  const TVClass_ObjectTypeDefinitions* system = GlobalObjectTypeDefinitions();
  // The system definitions themselves must not be run through this, as each part would be assigned
  // to itself.
  if (!system || system == this) return;
  for (qint32 i = 0; i < ObjectTypeCount(); ++i) {
    TVClass_ObjectType* ot = ObjectTypeAt(i);
    TVClass_ObjectType* sys = system->FindObjectType(ot->Descriptor());
    if (!sys) continue;
    // The type's own variables are replaced, not merged.
    ot->ObjectTypeVars()->AssignClass(sys->ObjectTypeVars());
    ot->DisplayName_LocalizeStrings()->AssignClass(sys->DisplayName_LocalizeStrings());
  }
  GWater_DetectCalculations();
  // Needs the variables assigned above, because the formulas are built from them.
  LocVar_PrepareFormulas();
  for (qint32 i = 0; i < CoreStructureCount(); ++i) {
    TVClass_TableStructure* s = AsStructure(CoreStructureAt(i));
    if (!s) continue;
    TVClass_TableStructure* sys = AsStructure(system->FindDefinitionsCoreStructure(ots::Descriptor(s)));
    TVClass_FieldDefs* fields = s->FieldDefs();
    TVClass_FieldDefs* sysFields = sys ? sys->FieldDefs() : nullptr;
    if (sys) {
      ots::DisplayNames(s)->AssignClass(ots::DisplayNames(sys));
      if (sys->HasCodeScanSupport())
        if (TVClass_FieldDef* f = fields->FindFieldDef(sys->CodeScanConfig()->NewRecordCodeField())) f->FEditOnce = true;
    }
    const TResourceLanguage language = s->GetResourceLanguage();
    for (qint32 f = 0; f < fields->Count(); ++f) {
      TVClass_FieldDef* field = fields->FieldDef(f);
      // Stays null for a structure or field that the system does not know; the field is still
      // prepared, with the language of its own structure.
      TVClass_FieldDef* sysField = sysFields ? sysFields->FindFieldDef(field->Field_Name()) : nullptr;
      field->PrepareLocalizeStrings(sysField, language);
      field->AssignSystemParameterViews(sysField);
    }
  }
}

// The version decides first: with an equal or higher own version the answer is false, however much
// the fields differ. With a lower version an update is still reported only if a structure really
// differs.
bool TVClass_ObjectTypeDefinitions::ObjectType_StructureNeedsUpdate(const QString& AObjectType) const {
  const TVClass_ObjectTypeDefinitions* system = GlobalObjectTypeDefinitions();
  TVClass_ObjectType* ot = FindObjectType(AObjectType);
  TVClass_ObjectType* sys = system ? system->FindObjectType(AObjectType) : nullptr;
  if (!ot || !sys || !ot->VersionIsLower(sys->VersionStr())) return false;
  for (TV_Vardok* sysStructure : system->ObjectTypeCoreStructures(AObjectType)) {
    TV_Vardok* own = FindDefinitionsCoreStructure(ots::Descriptor(sysStructure));
    if (!own || ots::TabOpt(own) != ots::TabOpt(sysStructure)) return true;
    TVClass_FieldDefs* sysFields = ots::FieldDefs(sysStructure);
    TVClass_FieldDefs* ownFields = ots::FieldDefs(own);
    // Compares in one direction. If the system has the fields A and B, own fields A, B and C need
    // no update, but A alone does.
    for (qint32 f = 0; sysFields && f < sysFields->Count(); ++f) {
      TVClass_FieldDef* mine = ownFields ? ownFields->FindFieldDef(sysFields->FieldDef(f)->Field_Name()) : nullptr;
      if (!mine || !mine->Compare_ClassIdenticalWith(sysFields->FieldDef(f))) return true;
    }
  }
  return false;
}

// AFlags is a set of bits: 2 means overwrite and only on creation, 1 means overwrite, 4 leaves out
// text and macro translation. Bit 2 wins over bit 1, so 3 acts like 2, while 5 overwrites without
// text. The formula belongs to the structure and lasts until LocVar_PrepareFormulas next resets
// the collection.
TVClass_CalcFormula* TVClass_ObjectTypeDefinitions::LocVar_AddFormula(TV_Vardok* AStructure, const QString& ADestination,
                                                                    const QString& AFormula, qint32 AFlags) {
  TVClass_TableStructure* target = AsStructure(AStructure);
  if (!target) return nullptr;
  target->LocVarFormulasNeeded();
  auto* formulas = static_cast<TVClass_CalcFormulas*>(target->LocVarFormulas.get());
  TVClass_CalcFormula* f = formulas->AddFormula();
  f->SetDestination(ADestination);
  f->SetFormula(AFormula);
  f->SetActive(true);
  f->SetOnlyComplete(true);
  if (AFlags & 2) {
    f->SetOverwrite(true);
    f->SetObjectCreateOnly(true);
  } else if (AFlags & 1) {
    f->SetOverwrite(true);
  }
  if (!(AFlags & 4)) {
    f->SetProvideText(true);
    f->SetObjectTranslateMacro(true);
  }
  return f;
}

void TVClass_ObjectTypeDefinitions::LocVar_AddBuiltInFormulas(const QString& AObjectType) {
  // The formulas built in for particular customer installations are installation
  // data of those customers; this system carries no such rows.
  Q_UNUSED(AObjectType);
}
