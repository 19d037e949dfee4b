// Checking and completing the stored definitions: the conversion of old combined
// structures, derived well-version tables, ground descriptions, general data,
// input categories and conditions.
#include "framework/config/main_ini.h"
#include "framework/config/vardok_config.h"
#include "core/text_primitives.h"
#include "core/user_registry.h"
#include "model/objecttypes/object_types.h"
#include "framework/persistent/string_list.h"
#include "model/objecttypes/object_type_definitions.h"
#include "model/objecttypes/object_type_input_categories.h"
#include "model/objecttypes/structure_access.h"
#include "model/tables/field_defs.h"

namespace ots = objecttype_structures;

namespace {

// Keeps the first ACount field definitions of the structure.
void CutFields(TV_Vardok* AStructure, qint32 ACount) {
  TVClass_FieldDefs* fields = ots::FieldDefs(AStructure);
  while (fields && fields->Count() > ACount) fields->AtFree(fields->Count() - 1);
}

}  // namespace

void TVClass_ObjectTypeDefinitions::CheckStructureUpdate() {
  if (TV_Vardok* old = FindDefinitionsCoreStructure(QStringLiteral("DINT4022"))) {
    TV_Vardok* list = JSONExportCoreStructures();
    TV_Vardok* first = list->AddClassCopyToCollection(old);
    CutFields(first, 107);
    ots::SetDescriptor(first, QStringLiteral("D4022_01"));
    ots::SetupDisplayName(first, QStringLiteral("Angaben zum Kopfblatt DIN 4022 (01)"));
    for (qint32 i = 0; i < ObjectTypeCount(); ++i)
      ObjectTypeAt(i)->ReplaceCoreTableDescriptor(QStringLiteral("DINT4022"), QStringLiteral("D4022_01"));

    TV_Vardok* second = list->AddClassCopyToCollection(old);
    CutFields(second, 2);
    TVClass_FieldDefs* oldFields = ots::FieldDefs(old);
    TVClass_FieldDefs* firstFields = ots::FieldDefs(first);
    TVClass_FieldDefs* secondFields = ots::FieldDefs(second);
    quint16 count = 3;
    for (qint32 f = 2; oldFields && f < oldFields->Count(); ++f) {
      TVClass_FieldDef* fd = oldFields->FieldDef(f);
      if (firstFields->HasField(fd->Field_Name())) continue;
      auto* copy = static_cast<TVClass_FieldDef*>(secondFields->AddClassCopyToCollection(fd));
      copy->SetField_Cnt(count++);
    }
    ots::SetDescriptor(second, QStringLiteral("D4022_02"));
    ots::SetupDisplayName(second, QStringLiteral("Angaben zum Kopfblatt DIN 4022 (02)"));
    for (qint32 i = 0; i < ObjectTypeCount(); ++i)
      ObjectTypeAt(i)->AddCoreTableDescriptorCondition(QStringLiteral("D4022_01"), QStringLiteral("D4022_02"));
    list->FreeCollectionItem(old);
  }
  if (TV_Vardok* s = FindDefinitionsCoreStructure(QStringLiteral("SSGSTDT1"))) CutFields(s, 127);
}

bool TVClass_ObjectTypeDefinitions::Well_HasVersions(const QString& AObjectType) const {
  return !FindObjectTypeDataStructureDesc(AObjectType, 26).isEmpty();
}

void TVClass_ObjectTypeDefinitions::Well_PrepareVersions(const QString& AObjectType, bool AUseDerivedStructures) {
  TVClass_ObjectType* ot = FindObjectType(AObjectType);
  if (!ot || !Well_HasVersions(AObjectType)) return;
  static const struct {
    qint32 VersionKind;
    quint16 DerivedKind;
    const char16_t* Descriptor;
  } kDerivations[] = {{26, 3, u"$%ABST"}, {27, 4, u"$%ABBL"}, {28, 5, u"$%ABVF"}, {29, 6, u"$%ABRT"},
                      {30, 7, u"$%ABSE"}, {31, 8, u"$%ABFI"}, {32, 15, u"$%ABSP"}};
  for (const auto& d : kDerivations) {
    if (!ObjectTypeDataStructures(AObjectType, d.DerivedKind).empty()) continue;
    const std::vector<TV_Vardok*> versions = ObjectTypeDataStructures(AObjectType, d.VersionKind);
    if (versions.empty()) continue;
    TV_Vardok* target = AUseDerivedStructures ? ot->FDerivativeTablesStructures.get() : JSONExportCoreStructures();
    if (!target) continue;
    TV_Vardok* copy = target->AddClassCopyToCollection(versions.front());
    ots::SetDescriptor(copy, QString::fromUtf16(d.Descriptor));
    ots::SetKind(copy, d.DerivedKind);
    if (!AUseDerivedStructures) ot->AddCoreTableDescriptor(QString::fromUtf16(d.Descriptor));
  }
}

QString TVClass_ObjectTypeDefinitions::GroundDescription_GetObjectStructureDescriptor() const {
  QStringList list;
  ListGroundDescriptionStructures(list);
  return list.isEmpty() ? QString() : list.first();
}

bool TVClass_ObjectTypeDefinitions::GroundDescription_Exists(const QString& AObjectType) const {
  for (TV_Vardok* s : ObjectTypeCoreStructures(AObjectType, 2))
    if (ots::IsObjectGroundDescription(s)) return true;
  return false;
}

QString TVClass_ObjectTypeDefinitions::GroundDescription_GetSelection(const QString& ASelection) const {
  const QString descriptor = GroundDescription_GetObjectStructureDescriptor();
  return ASelection.startsWith(descriptor) ? descriptor : ASelection;
}

QString TVClass_ObjectTypeDefinitions::FindObjectTypeDescriptorByGenDataStructureDesc(
    const QString& AStructure) const {
  for (qint32 i = 0; i < ObjectTypeCount(); ++i)
    for (TV_Vardok* s : ObjectTypeCoreStructures(ObjectTypeAt(i)->Descriptor(), 1))
      if (StrSameTextAscii(ots::Descriptor(s), AStructure)) return ObjectTypeAt(i)->Descriptor();
  return QString();
}

bool TVClass_ObjectTypeDefinitions::GeneralDataGridAllowed(const QString& AObjectType) const {
  TV_Vardok* s = FindObjectTypeDataStructure(AObjectType, 1, false, -1);
  return s && !ots::HasOption(s, ots::optIsClassData);
}

void TVClass_ObjectTypeDefinitions::GeneralDataBuildTableStructure(const QString& AObjectType,
                                                                   TV_Vardok* AStructure) const {
  if (!AStructure || !HasObjectType(AObjectType)) return;
  TV_Vardok* main = FindObjectTypeDataStructure(AObjectType, 1, false, -1);
  if (main) AStructure->AssignClass(main);
  TVClass_FieldDefs* target = ots::FieldDefs(AStructure);
  const QString mainDescriptor = ots::Descriptor(main);
  for (TV_Vardok* s : ObjectTypeCoreStructures(AObjectType, 1)) {
    if (ots::Descriptor(s) == mainDescriptor) continue;
    TVClass_FieldDefs* fields = ots::FieldDefs(s);
    for (qint32 f = 0; target && fields && f < fields->Count(); ++f)
      if (!target->HasField(fields->FieldDef(f)->Field_Name()))
        target->AddClassCopyToCollection(fields->FieldDef(f));
  }
  ots::SetDescriptor(AStructure, AObjectType);
}

void TVClass_ObjectTypeDefinitions::InitalizeInputCategories() {
  TVClass_VardokConfigInputCategories* configured =
      VardokConfig ? VardokConfig->ConfigInputCategories() : nullptr;
  for (qint32 i = 0; i < ObjectTypeCount(); ++i) {
    TVClass_ObjectType* ot = ObjectTypeAt(i);
    TVClass_ObjectTypeInputCategories* cats = ot->InputCategories();
    if (!cats || cats->Count() == 0) continue;
    const QString system = configured ? configured->ObjectTypeInputCategory(ot->Descriptor()) : QString();
    if (!system.isEmpty() && cats->HasCategoryCode(system)) {
      ot->CurrentInputCategory = system;
      ot->SystemInputCategory = true;
      continue;
    }
    const QString user = RegReadString(QString(), QStringLiteral("InputCategories"), ot->Descriptor(), QString());
    if (!user.isEmpty() && cats->HasCategoryCode(user)) ot->CurrentInputCategory = user;
  }
}

bool TVClass_ObjectTypeDefinitions::CheckObjectTypeConditions(const TVClass_StringList* AConditions) const {
  if (!AConditions) return true;
  QStringList values;
  AConditions->GetConditionList(QStringLiteral("LOCTYPE"), values);
  for (const QString& value : values) {
    bool met = false;
    for (const QString& d : value.split(u','))
      if (HasObjectType(StrTrimBlanks(d))) met = true;
    if (!met) return false;
  }
  return true;
}

QString TVClass_ObjectTypeDefinitions::LocVar_ConvertVOREMacros(const QString& AFormula) {
  QString result = AFormula;
  qsizetype from = 0;
  for (;;) {
    const qsizetype open = result.indexOf(u'$', from);
    if (open < 0) break;
    const qsizetype close = result.indexOf(u'$', open + 1);
    if (close < 0) break;
    const QString content = result.mid(open + 1, close - open - 1);
    if (content.startsWith(QStringLiteral("%VORE_GETPOINTVALUE"), Qt::CaseInsensitive)) {
      const qsizetype colon = content.indexOf(u':');
      QString replacement = QStringLiteral("$VORE(Method=GetPointValue ") +
                            (colon < 0 ? QString() : content.mid(colon + 1)) + QStringLiteral(")$");
      replacement.replace(u';', u' ');
      result.replace(open, close - open + 1, replacement);
      from = open + replacement.size();
    } else {
      from = close + 1;
    }
  }
  return result;
}
