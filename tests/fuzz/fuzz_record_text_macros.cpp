// Record-text macros of stored objects: configured texts with "$" references,
// conditions, prefixes, formats, "%CALC" calculations and "{a|b}" alternatives,
// expanded against a layer record. Input: option bits (two bytes), the macro, then
// the record's values.
#include "data/objects/vardok_object.h"
#include "fuzz_common.h"
#include "model/objecttypes/object_type.h"
#include "model/objecttypes/object_type_definitions.h"
#include "model/tables/field_defs.h"
#include "model/tables/record.h"
#include "model/tables/table.h"
#include "model/tables/table_description.h"
#include "model/tables/table_structure.h"

namespace {

// Expands one fuzzed macro twice against a stored object, first with a layer record and then as
// general data. The object type behind it, with one head and one layer table, is built on the
// first call and kept in a static for the whole process, so a change one input made to it would be
// seen by the next. The pointer returned is only lent, and what it points to outlives the objects
// made in each run.
TVClass_ObjectTypeDefinitions* Definitions() {
  static std::unique_ptr<TVClass_ObjectTypeDefinitions> defs = [] {
    auto d = TVClass_ObjectTypeDefinitions::CreateRoot();
    auto* head = static_cast<TVClass_TableStructure*>(d->AddCoreTableStructure(QStringLiteral("FZHEAD")));
    head->Description()->SetTab_Desc(QStringLiteral("FZHEAD"));
    head->Description()->SetTab_Type(1);
    head->FieldDefs()->AddField(QStringLiteral("LOCID"), QStringLiteral("N"), 4, 0);
    head->FieldDefs()->AddField(QStringLiteral("RECID"), QStringLiteral("N"), 4, 0);
    head->FieldDefs()->AddField(QStringLiteral("NAME"), QStringLiteral("C"), 40, 0);
    auto* layer = static_cast<TVClass_TableStructure*>(d->AddCoreTableStructure(QStringLiteral("FZLAYER")));
    layer->Description()->SetTab_Desc(QStringLiteral("FZLAYER"));
    layer->Description()->SetTab_Type(2);
    // The first letter picks type and size: PETRO and COLOR become "C" with 40 and 0, DEPTH "N"
    // with 20 and 4, LOCID and RECID "N" with 40 and 0.
    for (const char* f : {"LOCID", "RECID", "DEPTH", "PETRO", "COLOR"})
      layer->FieldDefs()->AddField(QLatin1String(f), QLatin1String(f[0] == 'P' || f[0] == 'C' ? "C" : "N"),
                                   f[0] == 'D' ? 20 : 40, f[0] == 'D' ? 4 : 0);
    TVClass_ObjectType* ot = d->AddObjectType(QStringLiteral("FZ"));
    ot->CoreTableNames()->AddString(QStringLiteral("FZHEAD"));
    ot->CoreTableNames()->AddString(QStringLiteral("FZLAYER"));
    return d;
  }();
  return defs.get();
}

}  // namespace

VARDOK_FUZZ_TARGET {
  fuzz::TInput in(data, size);
  const quint32 bits = in.Word();
  const QString macro = in.Text();
  QStringList values;
  while (!in.AtEnd() && values.size() < 4) values.append(in.Text());
  fuzz::Run([&] {
    auto object = TVClass_VardokObject::Empty_Create();
    object->RUNTIME_Initialisation(QStringLiteral("FZ0001"), 1, Definitions(), QStringLiteral("FZ"));
    TVClass_Table* layers = object->TABLES_TableNeeded(QStringLiteral("FZLAYER"));
    TVClass_Record* r = layers->AppendObjectRecord();
    // At most four values were read, so the indexes written run from 2 to 5.
    for (qint32 i = 0; i < values.size(); ++i) r->SetValue(2 + i, values.at(i));
    // The first value serves the head too; value(0) gives an empty string when the input held
    // none.
    object->GENDATA_SetFieldContent(QStringLiteral("NAME"), values.value(0), true, false);
    TSVO_TransOpts options;
    // Bit n includes the option with ordinal n: bits = 5 (binary 101) includes options 0 and 2.
    for (quint8 bit = 0; bit <= quint8(to_SymboltoGK); ++bit)
      if (bits & (1u << bit)) options.Include(TSVO_TransOpt(bit));
    object->TRANSLATE_RecordData(macro, 0, QString(), r, layers->GetTableStructure(), options);
    object->TRANSLATE_GeneralData(macro, 0, QString(), options);
  });
}
