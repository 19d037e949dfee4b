#pragma once
// The stored-object test definitions with a plain located object type "XLO" (a main
// general-data table with a long name and a name), made the global definitions for
// the life of the object.

#include <memory>

#include "data/objects/object_fixture.h"
#include "model/objecttypes/object_type_definitions.h"

class TTestObjectTypes {
 public:
  TTestObjectTypes() {
    object_test::InitRegistry();
    FDefs = object_test::MakeDefinitions();
    object_test::AddStructure(FDefs.get(), QStringLiteral("X"), QStringLiteral("LOCHEAD"), 1, 1u << 0,
                              QStringLiteral("XLO"), {QStringLiteral("LONGNAME:C:60:0"), QStringLiteral("NAME:C:40:0")});
    object_test::AddType(FDefs.get(), QStringLiteral("XLO"), {QStringLiteral("X")});
    FSaved = GlobalObjectTypeDefinitions();
    SetGlobalObjectTypeDefinitions(FDefs.get());
  }
  ~TTestObjectTypes() { SetGlobalObjectTypeDefinitions(FSaved); }
  TTestObjectTypes(const TTestObjectTypes&) = delete;
  TTestObjectTypes& operator=(const TTestObjectTypes&) = delete;

 private:
  std::unique_ptr<TVClass_ObjectTypeDefinitions> FDefs;
  TVClass_ObjectTypeDefinitions* FSaved = nullptr;
};
