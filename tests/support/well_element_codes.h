#pragma once
// A well object type "WEE" whose casing table "WEEELEM" codes its elements in the
// dictionary "ELC": "MP" a measuring point (long text "Measuring point [screen]"),
// "RR" a plain pipe. The dictionary is registered in the folder given, as a database's
// dictionaries are.

#include <gtest/gtest.h>

#include <QString>
#include <memory>

#include "model/dictionaries/dictionary_fixture.h"
#include "data/objects/object_fixture.h"
#include "model/objecttypes/dictionary_registration.h"
#include "model/objecttypes/object_type_definitions.h"
#include "model/objecttypes/table_dictionary_service.h"
#include "model/tables/field_defs.h"
#include "model/tables/table_structure.h"

namespace well_element_codes {

// The registration, the table dictionary service and the dictionary; ADefs gets the type.
inline void Install(const QString& AFolder, TVClass_ObjectTypeDefinitions& ADefs) {
  object_test::InitRegistry();
  CreateVardokDictionaryRegistration(AFolder + u'/');
  InstallTableDictionaryService();
  auto dic = MakeDictionary(QStringLiteral("ELC"), {{QStringLiteral("MP"), QStringLiteral("Measuring point [screen]")},
                                                    {QStringLiteral("RR"), QStringLiteral("Pipe")}});
  dic->Codes()->SEARCH_SearchCode(QStringLiteral("MP"), false)->SetBaseOption(4, true);
  dic->SaveVardokClassToFile(AFolder + QStringLiteral("/ELC.GSD"));
  VardokDictionaryRegistration->AddRegistrationItem(QStringLiteral("ELC"), QStringLiteral("Elements"),
                                                    QStringLiteral(",;()"), 0, 1, QString());
  ASSERT_NE(VardokDictionaryRegistration->LoadStreamDictionary(QStringLiteral("ELC")), nullptr);
  object_test::AddStructure(&ADefs, "WEEHEAD", "LOCHEAD", 1, 1u << 0, "WEE", {"LONGNAME:C:60:0"});
  TVClass_TableStructure* s = object_test::AddStructure(&ADefs, "WEEELEM", "ASBRTOUR", 6, 0, "ROH");
  s->FieldDefs()->FindFieldDef(QStringLiteral("ELCODE"))->SetField_Dic(QStringLiteral("ELC"));
  object_test::AddType(&ADefs, "WEE", {"WEEHEAD", "WEEELEM"});
}

inline void Remove() {
  RemoveTableDictionaryService();
  FreeVardokDictionaryRegistration();
}

}  // namespace well_element_codes
