#pragma once
// Table structures for the object-type tests.

#include <QStringList>

#include "framework/classes/localize_strings.h"
#include "framework/persistent/class_registry.h"
#include "model/objecttypes/object_type_definitions.h"
#include "model/objecttypes/structure_access.h"
#include "model/tables/field_defs.h"
#include "model/tables/table_structure.h"
#include "objecttypes_fixture.h"

namespace structure_test {

namespace ots = objecttype_structures;

// A structure appended to AList (a core-structure list or any collection):
// descriptor, kind, Tab_Opt and text fields of length 10 with the given names.
inline TV_Vardok* AddStructure(TV_Vardok* AList, const QString& ADescriptor, quint16 AKind, quint32 AOptions = 0,
                               const QStringList& AFields = {}) {
  TV_Vardok* s = AList->AddClassToCollection(TVClass_TableStructure::StaticClass());
  ots::SetDescriptor(s, ADescriptor);
  ots::SetKind(s, AKind);
  ots::SetTabOpt(s, AOptions);
  TVClass_FieldDefs* fields = ots::FieldDefs(s);
  quint16 n = 0;
  for (const QString& f : AFields) fields->AddField(f, QStringLiteral("C"), 10, 0, ++n, 0, f);
  return s;
}

// A structure not held by any list (a target for the physical-table lookups).
inline std::unique_ptr<TV_Vardok> NewStructure() {
  return TV_Vardok::CreateRoot(TVClass_TableStructure::StaticClass());
}

inline QStringList FieldNames(const TV_Vardok* AStructure) {
  QStringList names;
  TVClass_FieldDefs* fields = ots::FieldDefs(AStructure);
  for (qint32 i = 0; fields && i < fields->Count(); ++i) names.append(fields->FieldDef(i)->Field_Name());
  return names;
}

}  // namespace structure_test
