// The measurement references of variable graphic texts ("$[pre]SMP(2).ION:CA@MAX[suf]$",
// "$ION:CA~US$", "<#...>" templates), plain or RTF, resolved against a value table or
// a stored object without a database. Input: option bits (bit 0 RTF, bit 1 a value
// table, bit 2 a stored object), the text, the table's field name, then its values.
#include "data/objects/measurements/dbdata_measurements.h"
#include "data/objects/vardok_object.h"
#include "fuzz_common.h"
#include "graphics/charts/mesdata_invid_list.h"
#include "model/measurements/measurement_description.h"
#include "model/objecttypes/object_type.h"
#include "model/objecttypes/object_type_definitions.h"
#include "model/syslib/default_system_library.h"
#include "model/tables/field_defs.h"
#include "model/tables/record.h"
#include "model/tables/table.h"
#include "model/tables/table_description.h"
#include "model/tables/table_structure.h"

namespace {

// Builds the definitions on the first call and keeps them for the whole process, so every run
// shares one set. The caller gets a borrowed pointer and must not delete it.
TVClass_ObjectTypeDefinitions* Definitions() {
  static std::unique_ptr<TVClass_ObjectTypeDefinitions> defs = [] {
    auto d = TVClass_ObjectTypeDefinitions::CreateRoot();
    const std::pair<const char*, qint32> tables[] = {{"FZHEAD", 1}, {"FZSMP", 9}, {"FZFIL", 8}};
    for (const auto& [name, type] : tables) {
      // The cast is unchecked and relies on AddCoreTableStructure handing back a
      // TVClass_TableStructure.
      auto* s = static_cast<TVClass_TableStructure*>(d->AddCoreTableStructure(QLatin1String(name)));
      s->Description()->SetTab_Desc(QLatin1String(name));
      s->Description()->SetTab_Type(type);
      s->FieldDefs()->AddField(QStringLiteral("LOCID"), QStringLiteral("N"), 4, 0);
      s->FieldDefs()->AddField(QStringLiteral("RECID"), QStringLiteral("N"), 4, 0);
      s->FieldDefs()->AddField(QStringLiteral("INVID"), QStringLiteral("C"), 16, 0);
    }
    TVClass_ObjectType* ot = d->AddObjectType(QStringLiteral("FZ"));
    // The object type refers to its tables by name, so the names come from the same array as the
    // structures above and the two cannot drift apart.
    for (const auto& [name, type] : tables) ot->CoreTableNames()->AddString(QLatin1String(name));
    return d;
  }();
  return defs.get();
}

// One list, set up from the default system library on first use, serves all runs; state left in it
// by one input is still there for the next.
TVClass_MesdataInvidList* List() {
  static std::unique_ptr<TVClass_MesdataInvidList> list = [] {
    auto l = TVClass_MesdataInvidList::CreateRoot();
    const TDefaultSystemLibrary library = BuildDefaultSystemLibrary();
    l->InitalizeMeasurementDescription(library.MeasurementDescription.get(), QString());
    return l;
  }();
  return list.get();
}

}  // namespace

VARDOK_FUZZ_TARGET {
  fuzz::TInput in(data, size);
  const uint8_t bits = in.Byte();
  QString macro = in.Text();
  const QString field = in.Text();
  QStringList values;
  while (!in.AtEnd() && values.size() < 4) values.append(in.Text());
  fuzz::Run([&] {
    // Object and table are owned here and must outlive the MakeGrfText call, which gets raw
    // pointers. Either stays null when its bit is clear: bits 2 gives only the table, 4 only the
    // object, 6 both, filled from the same values.
    std::unique_ptr<TVClass_VardokObject> object;
    if (bits & 4) {
      object = TVClass_VardokObject::Empty_Create();
      object->RUNTIME_Initialisation(QStringLiteral("FZ0001"), 1, Definitions(), QStringLiteral("FZ"));
      for (const QString& v : values)
        object->TABLES_TableNeeded(QStringLiteral("FZSMP"))->AppendObjectRecord()->SetValue(QStringLiteral("INVID"), v);
    }
    std::unique_ptr<TVClass_Table> table;
    if (bits & 2) {
      table = TVClass_Table::CreateRoot();
      // An empty name falls back to a measurement name that a macro such as "$ION:CA~US$" can
      // refer to. This is the table's only field, hence index 0 below.
      table->FieldDefs()->AddField(field.isEmpty() ? QStringLiteral("ION:CA") : field, QStringLiteral("N"), 10, 2);
      for (const QString& v : values) table->AppendRecord()->SetValue(0, v);
    }
    // value(0) yields an empty string when the input held no values, where indexing the list would
    // be out of range.
    List()->MakeGrfText(object.get(), table.get(), QString(), values.value(0), bits & 1, 0, macro);
  });
}
