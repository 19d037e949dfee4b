#pragma once
// Table structures for the object-type tests. The definitions read structures by
// their stored numbering, so while the table model's structure classes are not in
// the program a small stand-in with the same numbering serves: description child 1
// (1 Tab_Desc, 2 plain name, 3 Tab_Opt, 4 Tab_Type, 5 Tab_Language,
// 6 Tab_InvestigationType, 7 localised names), field list child 2.

#include <QStringList>

#include "core/classes/localize_strings.h"
#include "model/framework/class_registry.h"
#include "model/objecttypes/object_type_definitions.h"
#include "model/objecttypes/structure_access.h"
#include "model/tables/field_defs.h"
#include "objecttypes_fixture.h"

class TTestTableDescription : public TV_Vardok {
  VARDOK_CLASS(TTestTableDescription, TV_Vardok)

 public:
  void InitProperties() override {
    inherited::InitProperties();
    InitProperty<TV_PropertyString>(1);
    InitProperty<TV_PropertyString>(2);
    InitProperty<TV_PropertyWord32>(3);
    InitProperty<TV_PropertyWord16>(4);
    InitProperty<TV_PropertyWord16>(5);
    InitProperty<TV_PropertyString>(6);
    InitVardokClass<TVClass_LocalizeStrings>(7);
  }
};
VARDOK_IMPLEMENT_CLASS(TTestTableDescription, TV_Vardok, 0)

class TTestTableStructure : public TV_Vardok {
  VARDOK_CLASS(TTestTableStructure, TV_Vardok)

 public:
  void InitProperties() override {
    inherited::InitProperties();
    InitVardokClass<TTestTableDescription>(1, 1);
    InitVardokClass<TVClass_FieldDefs>(2, 2);
  }
};
VARDOK_IMPLEMENT_CLASS(TTestTableStructure, TV_Vardok, 0)

namespace structure_test {

namespace ots = objecttype_structures;

// A structure appended to AList (a core-structure list or any collection):
// descriptor, kind, Tab_Opt and text fields of length 10 with the given names.
inline TV_Vardok* AddStructure(TV_Vardok* AList, const QString& ADescriptor, quint16 AKind, quint32 AOptions = 0,
                               const QStringList& AFields = {}) {
  TV_VardokClass real = GetVardokClass(ots::TableStructureClassID);
  TV_Vardok* s = AList->AddClassToCollection(real ? real : TTestTableStructure::StaticClass());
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
  TV_VardokClass real = GetVardokClass(ots::TableStructureClassID);
  return TV_Vardok::CreateRoot(real ? real : TTestTableStructure::StaticClass());
}

inline QStringList FieldNames(const TV_Vardok* AStructure) {
  QStringList names;
  TVClass_FieldDefs* fields = ots::FieldDefs(AStructure);
  for (qint32 i = 0; fields && i < fields->Count(); ++i) names.append(fields->FieldDef(i)->Field_Name());
  return names;
}

}  // namespace structure_test
