// Object-type variables, ground water, general data and other queries about single
// object types.
#include <QLoggingCategory>
#include <QRegularExpression>

#include "core/matching.h"
#include "core/messages.h"
#include "core/number_text.h"
#include "core/text_macros.h"
#include "core/text_primitives.h"
#include "model/objecttypes/object_types.h"
#include "model/links/object_type_vars.h"
#include "framework/persistent/string_list.h"
#include "model/objecttypes/data_sequence_types.h"
#include "model/objecttypes/object_type_definitions.h"
#include "model/objecttypes/object_type_versions.h"
#include "model/objecttypes/structure_access.h"
#include "model/tables/field_defs.h"

namespace ots = objecttype_structures;

namespace {

// Answers questions about single object types and edits some of their field definitions. Most
// methods find the object type first, then walk its variables or tables in list order, and an
// unknown type gives null, false, zero or an empty text. Small finders for variables feed the
// value getters. GWater_DetectCalculations has to run before the ground water counts and names are
// asked for, since those only read the results it stores in each object type. RenameField,
// ResetGeneralDataDefaults and UserSQLFieldMapping write into field definitions directly, and the
// last methods compare versions to decide on installing.
Q_LOGGING_CATEGORY(lcObjectTypes, "vardok.objecttypes")

// One item of an ORDER BY list: a field name and an optional direction.
const QRegularExpression& OrderItemPattern() {
  // Compiled once and anchored at both ends, with the field name in group 1. "NAME desc" passes;
  // "T.NAME", "UPPER(NAME)" and "NAME ASC X" do not.
  static const QRegularExpression re(QStringLiteral("^([A-Za-z_][A-Za-z0-9_]*)(?:\\s+(ASC|DESC))?$"),
                                     QRegularExpression::CaseInsensitiveOption);
  return re;
}

}  // namespace

// ---- Variables -----------------------------------------------------------------------------

void TVClass_ObjectTypeDefinitions::AddRuntimeObjectTypeVars() {
  for (qint32 i = 0; i < ObjectTypeCount(); ++i) ObjectTypeAt(i)->ObjectTypeVars()->AddRuntimeObjectTypeVars();
}

// Undoes AddRuntimeObjectTypeVars for every object type, leaving the kind of content a saved file
// has.
void TVClass_ObjectTypeDefinitions::DeleteRuntimeObjectTypeVars() {
  for (qint32 i = 0; i < ObjectTypeCount(); ++i)
    ObjectTypeAt(i)->ObjectTypeVars()->DeleteRuntimeObjectTypeVars();
}

TVClass_ObjectTypeVars* TVClass_ObjectTypeDefinitions::FindObjectTypeVars(const QString& AObjectType) const {
  TVClass_ObjectType* ot = FindObjectType(AObjectType);
  // Null for an unknown type. The callers test it inside their loop condition, so such a type acts
  // like one without variables.
  return ot ? ot->ObjectTypeVars() : nullptr;
}

TVClass_ObjectTypeVar* TVClass_ObjectTypeDefinitions::FindObjectTypeVarByDescriptor(
    const QString& AObjectType, const QString& AVarDescriptor) const {
  // Descriptors are compared without regard to ASCII case.
  TVClass_ObjectTypeVars* vars = FindObjectTypeVars(AObjectType);
  for (qint32 i = 0; vars && i < vars->Count(); ++i)
    if (StrSameTextAscii(vars->Var(i)->Descriptor(), AVarDescriptor)) return vars->Var(i);
  return nullptr;
}

// Several variables may share a type; the first in list order is returned, so order matters to the
// callers.
TVClass_ObjectTypeVar* TVClass_ObjectTypeDefinitions::FindObjectTypeVarByType(const QString& AObjectType,
                                                                              qint32 AVarType) const {
  TVClass_ObjectTypeVars* vars = FindObjectTypeVars(AObjectType);
  for (qint32 i = 0; vars && i < vars->Count(); ++i)
    if (vars->Var(i)->VarType() == AVarType) return vars->Var(i);
  return nullptr;
}

bool TVClass_ObjectTypeDefinitions::GetObjectTypeVarValueByType(const QString& AObjectType, qint32 AVarType,
                                                                QString& AValue) const {
  TVClass_ObjectTypeVar* v = FindObjectTypeVarByType(AObjectType, AVarType);
  // On false the caller's value stays untouched, so a default set beforehand survives. A variable
  // with an empty value still counts as found.
  if (!v) return false;
  AValue = v->ObjectTypeVarValue();
  return true;
}

bool TVClass_ObjectTypeDefinitions::FindObjectTypeVarDefs(const QString& AObjectType,
                                                          const QString& AVarDescriptor, qint32& AVarType,
                                                          QString& AValue) const {
  TVClass_ObjectTypeVar* v = FindObjectTypeVarByDescriptor(AObjectType, AVarDescriptor);
  // Neither output is written unless the variable exists.
  if (!v) return false;
  AVarType = v->VarType();
  AValue = v->ObjectTypeVarValue();
  return true;
}

bool TVClass_ObjectTypeDefinitions::GetObjectTypeVarInfoByTypeAndValue(const QString& AObjectType,
                                                                       qint32 AVarType, const QString& AValue,
                                                                       QString& ADescriptor,
                                                                       QString& ADisplayName) const {
  TVClass_ObjectTypeVars* vars = FindObjectTypeVars(AObjectType);
  for (qint32 i = 0; vars && i < vars->Count(); ++i) {
    TVClass_ObjectTypeVar* v = vars->Var(i);
    // Type and value must both match, and the first such variable supplies descriptor and name.
    if (v->VarType() == AVarType && StrSameTextAscii(v->ObjectTypeVarValue(), AValue)) {
      ADescriptor = v->Descriptor();
      ADisplayName = v->DisplayNameCLDefault();
      return true;
    }
  }
  return false;
}

void TVClass_ObjectTypeDefinitions::AddObjectTypeVarsToList(const QString& AObjectType, qint32 AVarType,
                                                            qint32 AValue, QStringList& AList) const {
  TVClass_ObjectTypeVars* vars = FindObjectTypeVars(AObjectType);
  for (qint32 i = 0; vars && i < vars->Count(); ++i) {
    TVClass_ObjectTypeVar* v = vars->Var(i);
    // The value is compared as a number, not as text. Descriptor ABC is added as "%ABC", behind
    // whatever the list already holds.
    if (v->VarType() == AVarType && StrParseInt(v->ObjectTypeVarValue()) == AValue)
      AList.append(u'%' + v->Descriptor());
  }
}

void TVClass_ObjectTypeDefinitions::GetSpecialObjectTypeVarList(const QString& AObjectType, qint32 AVarType1,
                                                                qint32 AVarType2, QStringList& AList) const {
  TVClass_ObjectTypeVars* vars = FindObjectTypeVars(AObjectType);
  for (qint32 i = 0; vars && i < vars->Count(); ++i) {
    TVClass_ObjectTypeVar* v = vars->Var(i);
    const qint32 t = v->VarType();
    // -1 switches off one of the two types. A single pass keeps the variables in list order and
    // adds one that fits both types only once.
    if ((AVarType1 != -1 && t == AVarType1) || (AVarType2 != -1 && t == AVarType2))
      AList.append(v->ParameterListName());
  }
}

QString TVClass_ObjectTypeDefinitions::GetObjectTypeVarsSQLOrder(const QString& AObjectType,
                                                                 const QString& ATable) const {
  QString order;
  TVClass_ObjectTypeVars* vars = FindObjectTypeVars(AObjectType);
  for (qint32 i = 0; vars && i < vars->Count(); ++i) {
    TVClass_ObjectTypeVar* v = vars->Var(i);
    // No early exit here: unlike in the finders, the last matching variable decides.
    if (v->VarType() == 27 && StrSameTextAscii(v->DisplayNameCLDefault(), ATable)) order = v->ObjectTypeVarValue();
  }
  if (StrTrimBlanks(order).isEmpty()) return QString();
  // The text goes into SQL: only a list of the table's fields with ASC or DESC passes.
  TV_Vardok* structure = FindObjectTypeDataStructure(AObjectType, ATable);
  TVClass_FieldDefs* fields = ots::FieldDefs(structure);
  // One bad item refuses the whole order rather than being dropped. Empty parts are kept by the
  // split and fail the pattern, so "A,,B" and a trailing comma are refused too.
  for (const QString& part : order.split(u',')) {
    const QRegularExpressionMatch m = OrderItemPattern().match(StrTrimBlanks(part));
    if (!m.hasMatch() || (fields && !fields->HasField(m.captured(1)))) {
      qCWarning(lcObjectTypes, "Refused the sort order \"%s\" of table %s of object type %s",
                qUtf8Printable(order), qUtf8Printable(ATable), qUtf8Printable(AObjectType));
      return QString();
    }
  }
  // Returned as it was written, blanks and letter case included.
  return order;
}

// Collects the kinds of the tables named in the value, each once and in order of first mention.
QList<qint32> TVClass_ObjectTypeDefinitions::GetTabSetForObjectTypeVar(const QString& AObjectType,
                                                                       const QString& AValue) const {
  QList<qint32> kinds;
  QStringList references;
  QStringList tables;
  StrExtractDollarNames(AValue, references, &tables, true, false, false);
  for (const QString& table : tables) {
    TV_Vardok* s = FindObjectTypeDataStructure(AObjectType, table);
    const qint32 k = s ? ots::Kind(s) : -1;
    // An unknown table gives -1 and is left out; kinds are held to the range 0 to 255.
    if (k >= 0 && k <= 255 && !kinds.contains(k)) kinds.append(k);
  }
  return kinds;
}

TVClass_ObjectTypeVar* TVClass_ObjectTypeDefinitions::FindMesEditObjectNameVar(const QString& AObjectType,
                                                                               quint8 ARegisterType) const {
  // Register type 2 looks for variable type 20 and 3 for 21; any other value, 1 included, uses 19.
  const qint32 type = ARegisterType == 2 ? 20 : ARegisterType == 3 ? 21 : 19;
  TVClass_ObjectTypeVars* vars = FindObjectTypeVars(AObjectType);
  for (qint32 i = 0; vars && i < vars->Count(); ++i) {
    TVClass_ObjectTypeVar* v = vars->Var(i);
    if (v->VarType() == type &&
        (v->DisplayNameCLDefault() == u"Default" || StrSameTextAscii(v->Descriptor(), AObjectType)))
      return v;
  }
  return nullptr;
}

// Splits a variable into pool and table part. "VLQLAYER.TOP" gives "VLQ_" and "LAYER.TOP", plain
// "VLQLAYER" gives "LAYER", and "ABC.TOP" gives "LOC_" with the variable unchanged.
void TVClass_ObjectTypeDefinitions::GetPoolAndTabVar(const QString& AVariable, QString& APool,
                                                     QString& ATableVar) {
  const qsizetype dot = AVariable.indexOf(u'.');
  const QString table = dot < 0 ? AVariable : AVariable.left(dot);
  // This test is case-sensitive: a lower-case spelling goes to the LOC_ pool.
  if (table != u"VLQLAYER") {
    APool = QStringLiteral("LOC_");
    ATableVar = AVariable;
    return;
  }
  APool = QStringLiteral("VLQ_");
  ATableVar = QStringLiteral("LAYER");
  if (dot >= 0) ATableVar += u'.' + AVariable.mid(dot + 1);
}

// ---- Ground water and single-type queries --------------------------------------------------

void TVClass_ObjectTypeDefinitions::GWater_DetectCalculations() {
  // Each calculation lists the fields a table must have, at most four; null fills the unused
  // places.
  static const struct {
    TGWaterCalculationType Type;
    const char16_t* Fields[4];
  } kCalculations[] = {
      {GWaterCalculation_GWTYPE, {u"GWTYPE", u"WDSTGW", nullptr, nullptr}},
      {GWaterCalculation_DrillWaterlevels, {u"DRILLDATE", u"WLSTART", u"WLEND", u"BHDEPTH"}},
      {GWaterCalculation_GW, {u"GW", nullptr, nullptr, nullptr}},
      {GWaterCalculation_OENORM, {u"GWART", u"GWTIEFEA", nullptr, nullptr}},
  };
  for (qint32 i = 0; i < ObjectTypeCount(); ++i) {
    TVClass_ObjectType* ot = ObjectTypeAt(i);
    // Earlier results go first, so a repeated run replaces them instead of doubling them.
    ot->FObjectTypeGWaterCalculations.FreeAll();
    for (TV_Vardok* s : ObjectTypeDataStructures(ot->Descriptor(), 16)) {
      TVClass_FieldDefs* fields = ots::FieldDefs(s);
      if (!fields) continue;
      for (const auto& calc : kCalculations) {
        // All listed fields must be present. The calculations are tested independently, so a table
        // with GWTYPE, WDSTGW and GW is entered twice, once for each of two calculations.
        bool all = true;
        for (const char16_t* f : calc.Fields)
          if (f && !fields->HasField(QString::fromUtf16(f))) all = false;
        if (!all) continue;
        auto c = std::make_unique<TObjectTypeGWaterCalculation>();
        c->TableDesciptor = ots::Descriptor(s);
        c->CalculationType = calc.Type;
        // The object type's list takes over ownership of the entry.
        ot->FObjectTypeGWaterCalculations.Insert(std::move(c));
      }
    }
  }
}

qint32 TVClass_ObjectTypeDefinitions::ObjectType_CountGWCalcTables(const QString& AObjectType) const {
  TVClass_ObjectType* ot = FindObjectType(AObjectType);
  // Counts the entries stored by GWater_DetectCalculations, so a table that fits two calculations
  // counts twice; 0 before the detection has run.
  return ot ? ot->FObjectTypeGWaterCalculations.Count() : 0;
}

QString TVClass_ObjectTypeDefinitions::ObjectType_GetGWSingleTableDesc(const QString& AObjectType) const {
  TVClass_ObjectType* ot = FindObjectType(AObjectType);
  return ot ? ot->FObjectTypeGWaterCalculations.GetGWSingleTableDesc() : QString();
}

void TVClass_ObjectTypeDefinitions::LoadDataSequenceTypes() {
  for (qint32 i = 0; i < ObjectTypeCount(); ++i) ObjectTypeAt(i)->LoadDataSequenceTypes();
}

TVClass_DataSequenceTypesHolder* TVClass_ObjectTypeDefinitions::GetDataSequenceTypesHolder(
    const QString& AObjectType) const {
  TVClass_ObjectType* ot = FindObjectType(AObjectType);
  // The holder belongs to the object type; callers must not delete it and must expect null for an
  // unknown type.
  return ot ? ot->DataSequenceTypesHolder() : nullptr;
}

bool TVClass_ObjectTypeDefinitions::HasObjectTypeDataSequenceTypes(const QString& AObjectType) const {
  TVClass_DataSequenceTypesHolder* holder = GetDataSequenceTypesHolder(AObjectType);
  return holder && holder->CountTypes() > 0;
}

bool TVClass_ObjectTypeDefinitions::OBJECTTYPES_HasSystemDataType(const QString& ADataType) const {
  // One object type using the data type is enough to end the search.
  for (qint32 i = 0; i < ObjectTypeCount(); ++i)
    if (ObjectTypeAt(i)->SystemDataTypes()->HasString(ADataType, true)) return true;
  return false;
}

bool TVClass_ObjectTypeDefinitions::NeedsENISO0002FILUpdate() const {
  TV_Vardok* s = FindDefinitionsCoreStructure(QStringLiteral("E2WDCAS"));
  // The second table is looked at only when the first is missing. If E2WDCAS exists with another
  // investigation type, the answer is false whatever E2WDFILD holds.
  if (!s) s = FindDefinitionsCoreStructure(QStringLiteral("E2WDFILD"));
  return s && StrSameTextAscii(ots::InvestigationType(s), QStringLiteral("FIL"));
}

QString TVClass_ObjectTypeDefinitions::GetHExtHint() const {
  QString hint;
  for (TV_Vardok* s : DefinitionsDataStructures()) {
    if (ots::Kind(s) != 16) continue;
    const QString name = ots::DisplayNameCLDefault(s);
    // Main tables are put in front and others at the end, so several main tables come out
    // reversed: A, then main B, then main C gives C, B, A.
    if (ots::HasOption(s, ots::optIsMainTab))
      hint = hint.isEmpty() ? name : name + QStringLiteral("\r\n") + hint;
    else
      hint = hint.isEmpty() ? name : hint + QStringLiteral("\r\n") + name;
  }
  // Without any kind 16 table a general message takes the place of the names.
  return hint.isEmpty() ? GetMsgText(2299) : hint;
}

bool TVClass_ObjectTypeDefinitions::RenameField(const QString& ATable, const QString& AOldName,
                                                const QString& ANewName) {
  TVClass_FieldDef* f = GetTableField(ATable, AOldName);
  if (!f) return false;
  // Changes the definition in place; texts that mention the old name, such as sort orders in
  // variables, are not adapted here.
  f->SetField_Name(ANewName);
  return true;
}

// Copies field defaults from these definitions into the destination, not the other way round. Only
// kind 1 tables take part, and tables or fields the destination lacks are skipped.
void TVClass_ObjectTypeDefinitions::ResetGeneralDataDefaults(TVClass_ObjectTypeDefinitions* ADestination) const {
  if (!ADestination) return;
  for (qint32 i = 0; i < CoreStructureCount(); ++i) {
    TV_Vardok* s = CoreStructureAt(i);
    if (ots::Kind(s) != 1) continue;
    TVClass_FieldDefs* dst = ots::FieldDefs(ADestination->FindDefinitionsCoreStructure(ots::Descriptor(s)));
    TVClass_FieldDefs* src = ots::FieldDefs(s);
    if (!dst || !src) continue;
    // The first two fields keep their defaults. The rest are matched by name, so the field order
    // may differ between the two sides.
    for (qint32 f = 2; f < src->Count(); ++f)
      if (TVClass_FieldDef* d = dst->FindFieldDef(src->FieldDef(f)->Field_Name()))
        d->SetField_Def(src->FieldDef(f)->Field_Def());
  }
}

void TVClass_ObjectTypeDefinitions::ObjectType_ChangeTableDescriptor(const QString& AOld, const QString& ANew,
                                                                     bool AKeepOld) {
  // Only the references held by the object types are changed here, not the descriptor of the table
  // structure itself.
  ObjectTypes()->SetTableDescs(AOld, ANew, AKeepOld);
}

bool TVClass_ObjectTypeDefinitions::ObjectType_GeneralDataVardokClass(const QString& AObjectType,
                                                                      QString* AStructure) const {
  TV_Vardok* s = FindObjectTypeDataStructure(AObjectType, 1, false, -1);
  if (!s || !ots::HasOption(s, ots::optIsClassData)) return false;
  // The name is written only on success, and the caller may pass null if it needs just the answer.
  if (AStructure) *AStructure = ots::Descriptor(s);
  return true;
}

bool TVClass_ObjectTypeDefinitions::ObjectType_Identical(const QString& AObjectType,
                                                         const TVClass_ObjectTypeDefinitions* AOther) const {
  if (!AOther) return false;
  // The comparison starts from this side: each of its core tables must exist in the other
  // definitions with identical fields. Tables that only the other side has are not noticed, and a
  // type without core tables counts as identical.
  for (TV_Vardok* s : ObjectTypeCoreStructures(AObjectType)) {
    TV_Vardok* o = AOther->FindDefinitionsCoreStructure(ots::Descriptor(s));
    TVClass_FieldDefs* mine = ots::FieldDefs(s);
    TVClass_FieldDefs* theirs = ots::FieldDefs(o);
    if (!o || !mine || !theirs || !mine->Compare_ClassIdenticalWith(theirs)) return false;
  }
  return true;
}

// Reads lines of the form name=table.field and gives the named target field the definition of the
// source field. Lines that cannot be resolved are skipped without a message, so the other lines
// still take effect.
void TVClass_ObjectTypeDefinitions::UserSQLFieldMapping(const QString& AMapping, TV_Vardok* AStructure) const {
  TVClass_FieldDefs* target = ots::FieldDefs(AStructure);
  if (!target) return;
  // The two-character line end is tried first, so it is not split into two ends with an empty line
  // between.
  for (const QString& line : AMapping.split(QRegularExpression(QStringLiteral("\r\n|\n|\r")))) {
    const qsizetype eq = line.indexOf(u'=');
    if (eq < 0) continue;
    const QString name = line.left(eq);
    const QString value = line.mid(eq + 1);
    // The field is what follows the last dot. Of the rest, one more part is cut if a dot remains:
    // "ABC.NAME" and "ABC.X.NAME" both give table ABC and field NAME.
    QString structure = value.left(qMax<qsizetype>(0, value.lastIndexOf(u'.')));
    if (structure.contains(u'.')) structure = structure.left(structure.lastIndexOf(u'.'));
    const QString sourceField = value.mid(value.lastIndexOf(u'.') + 1);
    // Without a dot there is no table part, and the line is ignored.
    if (name.isEmpty() || structure.isEmpty() || value.lastIndexOf(u'.') < 0) continue;
    TVClass_FieldDefs* sourceFields = ots::FieldDefs(FindDefinitionsDataStructure(structure));
    TVClass_FieldDef* source = sourceFields ? sourceFields->FindFieldDef(sourceField) : nullptr;
    if (!source) continue;
    TVClass_FieldDef* dest = target->FindFieldDef(name);
    if (!dest) {
      // The full name is tried first; "T.NAME" then falls back to "NAME", the text after the first
      // dot.
      const qsizetype dot = name.indexOf(u'.');
      if (dot >= 0) dest = target->FindFieldDef(name.mid(dot + 1));
    }
    if (!dest) continue;
    // The assignment takes over the source's definition, so the target's own name is saved and put
    // back; otherwise a later line could no longer find the field by it.
    const QString keep = dest->Field_Name();
    dest->AssignClass(source);
    dest->SetField_Name(keep);
  }
}

// ---- Versions ------------------------------------------------------------------------------

QString TVClass_ObjectTypeDefinitions::OBJECTTYPE_VersionStr(const QString& AObjectType) const {
  TVClass_ObjectType* ot = FindObjectType(AObjectType);
  // An unknown type reports the same "1.0.0" that ObjectType_ShowInstall treats as a reason to
  // show a type.
  return ot ? ot->VersionStr() : QStringLiteral("1.0.0");
}

QString TVClass_ObjectTypeDefinitions::OBJECTTYPE_LinkInfo(const QString& AObjectType) const {
  TVClass_ObjectType* ot = FindObjectType(AObjectType);
  return ot ? ot->LinkInfo() : QString();
}

void TVClass_ObjectTypeDefinitions::GetObjectTypeValidVersionMessage(
    const QString& AObjectType, const QString& ADBVersion, TActionType AActionType,
    TVClass_ObjectTypeVersionOptionSets* ADestination) const {
  TVClass_ObjectType* ot = FindObjectType(AObjectType);
  // The destination is left as it was when the type is unknown.
  if (!ot) return;
  ot->ObjectTypeVersionOptionSets()->GetObjectTypeValidVersionMessage(
      ADBVersion, ot->VersionStr(), ot->DisplayNameCLDefault(), AActionType, ADestination);
}

bool TVClass_ObjectTypeDefinitions::ObjectType_CanInstall(const QString& AObjectType,
                                                          const TVClass_ObjectTypeDefinitions* ADestination) const {
  TVClass_ObjectType* ot = FindObjectType(AObjectType);
  if (!ot) return false;
  // If the destination already has the type, the version comparison alone decides and the type's
  // own CanInstall is not asked; it counts only for a new type or when no destination is given.
  if (TVClass_ObjectType* dst = ADestination ? ADestination->FindObjectType(AObjectType) : nullptr)
    return dst->VersionIsLower(ot->VersionStr());
  return ot->CanInstall();
}

bool TVClass_ObjectTypeDefinitions::ObjectType_ShowInstall(const QString& AObjectType,
                                                           const TVClass_ObjectTypeDefinitions* ADestination) const {
  TVClass_ObjectType* ot = FindObjectType(AObjectType);
  if (!ot) return false;
  // Wider than ObjectType_CanInstall: a type already present is shown whatever its version, so a
  // shown type need not be installable.
  if (ADestination && ADestination->HasObjectType(AObjectType)) return true;
  return ot->CanInstall() || ot->VersionStr() == u"1.0.0";
}
