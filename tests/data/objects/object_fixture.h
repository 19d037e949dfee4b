#pragma once
// Object-type definitions for the stored-object tests: a borehole type "BOR" with
// general data (two tables), layers, samples, filters and data sequences kept as
// blobs, and a type "ABC" with general data only.

#include <QStringList>
#include <cctype>
#include <memory>
#include <string>

#include "core/messages.h"
#include "data/databases/database.h"
#include "data/databases/project_params.h"
#include "model/objecttypes/object_types.h"
#include "framework/persistent/class_registry.h"
#include "framework/persistent/message_tables.h"
#include "framework/persistent/string_list.h"
#include "model/objecttypes/object_type.h"
#include "model/objecttypes/object_type_definitions.h"
#include "model/tables/field_def.h"
#include "model/tables/field_defs.h"
#include "model/tables/system_structures.h"
#include "model/tables/table_description.h"
#include "model/tables/table_structure.h"

namespace object_test {

// Creates a project of that id and name in the database; the refusal's text, empty on success.
inline QString CreateProject(TVClass_Database& ADb, const QString& APrj, const QString& AName) {
  auto params = TVClass_ProjectParams::CreateRoot();
  QString error;
  if (!ADb.PRJMAN_PrepareProjectParams(*params, APrj, AName, QStringLiteral("me"), {}, {}, {}, {}, {}, {}, {}, {},
                                       error))
    return error.isEmpty() ? QStringLiteral("refused") : error;
  ADb.PROJECT_Create(*params);
  return QString();
}

// The name of a parameterised test from its case's description: letters and digits kept,
// "_" for the rest.
inline std::string CaseTestName(const char* ADescription) {
  std::string name;
  for (const char* p = ADescription; *p; ++p) name += std::isalnum(static_cast<unsigned char>(*p)) ? *p : '_';
  return name;
}

inline void InitRegistry() {
  static bool done = false;
  if (done) return;
  InitVardokClassRegistry();
  RegisterAllVardokClassTables();
  LoadMessageTables();
  CurrentUILanguage = gstr_english;
  done = true;
}

// A core structure copied from the catalogue's system structure, with its kind,
// options and investigation type, and further fields "name:type:length:decimals".
inline TVClass_TableStructure* AddStructure(TVClass_ObjectTypeDefinitions* ADefs, const QString& ADescriptor,
                                            const QString& ASystem, quint16 AKind, quint32 AOptions,
                                            const QString& AInvType, const QStringList& AFields = {}) {
  auto* s = static_cast<TVClass_TableStructure*>(ADefs->AddCoreTableStructure(ADescriptor));
  if (const TVClass_TableStructure* sys = SystemStructures()->GetSystemStructure(ASystem))
    s->FieldDefs()->AssignClass(sys->FieldDefs());
  s->Description()->SetTab_Desc(ADescriptor);
  s->Description()->SetTab_Type(AKind);
  s->Description()->SetTab_Opt(AOptions);
  s->Description()->SetTab_InvestigationType(AInvType);
  for (const QString& field : AFields) {
    const QStringList p = field.split(u':');
    if (p[1] == u"B")
      s->FieldDefs()->AddTypedField(p[0], QString(), vardft_Blob, 0);
    else
      s->FieldDefs()->AddField(p[0], p[1], quint8(p[2].toInt()), quint8(p[3].toInt()));
  }
  return s;
}

inline void AddType(TVClass_ObjectTypeDefinitions* ADefs, const QString& AType, const QStringList& ATables) {
  TVClass_ObjectType* ot = ADefs->AddObjectType(AType);
  for (const QString& t : ATables) ot->CoreTableNames()->AddString(t);
}

inline std::unique_ptr<TVClass_ObjectTypeDefinitions> MakeDefinitions() {
  InitRegistry();
  auto defs = TVClass_ObjectTypeDefinitions::CreateRoot();
  // General data: main table (bit 0) with history (bit 9), and a second table.
  AddStructure(defs.get(), "BORHEAD", "LOCHEAD", 1, (1u << 0) | (1u << 9), "BOR",
               {"LONGNAME:C:60:0", "SHORTNAME:C:20:0", "XCOORD:N:20:4", "YCOORD:N:20:4", "ZCOORDB:N:8:2",
                "EPSG:N:5:0", "REMARK:C:40:0", "VARDOKGUID:C:38:0"});
  AddStructure(defs.get(), "BORHEAD2", "LOCHEAD", 1, 0, "BOR", {"REMARK:C:40:0", "VARDOKGUID:C:38:0"});
  AddStructure(defs.get(), "BORLAYER", "LOCDEPTH", 2, 0, "BOR", {"PETRO:C:40:0"});
  AddStructure(defs.get(), "BORSAMPL", "LOCPRBS", 9, 0, "PRB", {"SMPKIND:C:10:0"});
  AddStructure(defs.get(), "BORFILTR", "LOCPRBS", 8, 0, "FIL");
  // Data sequences: the register is a main table, so values are kept as blobs.
  AddStructure(defs.get(), "BORSNDREG", "SNDREG", 10, 1u << 0, "BOR", {"SNDDATA:B:0:0"});
  AddStructure(defs.get(), "BORSNDDAT", "SNDDATA", 11, 0, "BOR");
  AddType(defs.get(), "BOR", {"BORHEAD", "BORHEAD2", "BORLAYER", "BORSAMPL", "BORFILTR", "BORSNDREG", "BORSNDDAT"});
  // A well with design versions: register, pipe elements and filters per version.
  AddStructure(defs.get(), "WELHEAD", "LOCHEAD", 1, 1u << 0, "WEL", {"LONGNAME:C:60:0"});
  AddStructure(defs.get(), "WELVTI", "ASBVTI", 26, 0, "WEL");
  AddStructure(defs.get(), "WELVRT", "ASBVRT", 29, 0, "ROH");
  AddStructure(defs.get(), "WELVFI", "ASBVFI", 31, 0, "FIL");
  AddType(defs.get(), "WEL", {"WELHEAD", "WELVTI", "WELVRT", "WELVFI"});
  AddStructure(defs.get(), "ABCHEAD", "LOCHEAD", 1, 1u << 0, "ABC", {"LONGNAME:C:60:0"});
  AddType(defs.get(), "ABC", {"ABCHEAD"});
  return defs;
}

// The same definitions in the form the system tables store: descriptors of at most
// eight characters, fields counted from 1.
inline std::unique_ptr<TVClass_ObjectTypeDefinitions> MakeStorableDefinitions() {
  auto defs = MakeDefinitions();
  for (const char* name : {"BORSNDREG", "BORSNDDAT"}) {
    const QString from = QLatin1String(name), to = from.left(6) + from.right(2);
    static_cast<TVClass_TableStructure*>(defs->FindDefinitionsCoreStructure(from))->Description()->SetTab_Desc(to);
    defs->FindObjectType(QStringLiteral("BOR"))->ReplaceCoreTableDescriptor(from, to);
  }
  for (qint32 i = 0; i < defs->CoreStructureCount(); ++i)
    static_cast<TVClass_TableStructure*>(defs->CoreStructureAt(i))->FieldDefs()->RenumberFieldCnt();
  return defs;
}

}  // namespace object_test
