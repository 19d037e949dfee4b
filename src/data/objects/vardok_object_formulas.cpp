// Record formulas: the calculated values of an object's tables. Every edit, insert,
// duplicate, code scan, import and whole-object run fills record GUIDs, a few
// built-in formulas of particular tables, and the formulas configured for the
// table's structure, which the macro parser evaluates.

#include <QDate>
#include <cmath>
#include <limits>

#include "framework/config/main_ini.h"
#include "framework/config/vardok_config.h"
#include "core/ground_shares.h"
#include "core/identifiers.h"
#include "core/real_numbers.h"
#include "core/text_primitives.h"
#include "core/user_registry.h"
#include "data/databases/database.h"
#include "data/objects/vardok_object.h"
#include "data/queries/macro_parser.h"
#include "model/database/vdo_database.h"
#include "model/dictionaries/id_list.h"
#include "model/objecttypes/object_type_definitions.h"
#include "model/tables/calc_formulas.h"
#include "model/tables/field_def.h"
#include "model/tables/field_defs.h"
#include "model/tables/record.h"
#include "model/tables/table.h"
#include "model/tables/table_data.h"
#include "model/tables/table_description.h"
#include "model/tables/table_structure.h"

namespace {

bool SameName(const QString& A, const char* B) { return StrSameTextAscii(A, QString::fromLatin1(B)); }

// Writes the value only when it differs; a change marks the record updated and is
// reported in the calculated-field list.
void SetCalculated(TVClass_Record* ARecord, qint32 AField, const QString& AValue, TVClass_IDList* ACalculatedFields) {
  if (AField < 0 || ARecord->GetValue(AField) == AValue) return;
  ARecord->SetValue(AField, AValue);
  ARecord->SetRecordState(trst_update);
  if (ACalculatedFields) ACalculatedFields->AddNotExistingID(AField);
}

void SetCalculated(TVClass_Record* ARecord, const TVClass_FieldDefs* AFields, const QString& AName,
                   const QString& AValue, TVClass_IDList* ACalculatedFields) {
  SetCalculated(ARecord, AFields->FindFieldIndex(AName), AValue, ACalculatedFields);
}

// The parts of a stratigraphy text split at "," and "-", trimmed, empty ones dropped.
QStringList StratigraphyParts(const QString& AText) {
  QStringList parts;
  QString part;
  auto flush = [&] {
    const QString t = part.trimmed();
    if (!t.isEmpty()) parts.append(t);
    part.clear();
  };
  for (QChar c : AText) {
    if (c == u',' || c == u'-')
      flush();
    else
      part += c;
  }
  flush();
  return parts;
}

// The text cut before its first "," and then before its first "-".
QString FirstStratigraphy(const QString& AText) {
  QString t = AText;
  if (const qsizetype comma = t.indexOf(u','); comma >= 0) t.truncate(comma);
  if (const qsizetype dash = t.indexOf(u'-'); dash >= 0) t.truncate(dash);
  return t;
}

// A layer record is a main layer when its counter holds 0 or nothing; without a
// counter field every record is one.
bool IsMainLayerRecord(const TVClass_Record* ARecord, qint32 ACounterField) {
  return ACounterField < 0 || ARecord->GetValueEmpty(ACounterField) || ARecord->GetValueInt(ACounterField) == 0;
}

// The table row an editor's copy stands for (nil for a row itself).
const TVClass_Record* EditedOriginal(const TVClass_Record* ARecord) {
  if (!ARecord->VardokTag) return nullptr;
  return dynamic_cast<const TVClass_Record*>(static_cast<TV_Vardok*>(ARecord->VardokTag));
}

// 1. The top of an edited main layer is the bottom of the layer above it, and the
// layer below starts at the edited layer's bottom.
void CalculateLayerTop(TVClass_Table* ATable, const TVClass_TableStructure* AStructure, TVClass_Record* ARecord) {
  if (!AStructure->Description()->CalculateLayerFromDepth() || ARecord->GetRecordState() != trst_update) return;
  const qint32 counter = AStructure->GetDepthLayerCntFld();
  const qint32 fromField = AStructure->GetDepthFromFldNr();
  const qint32 toField = AStructure->GetDepthToFldNr();
  if (fromField < 0 || toField < 0 || !IsMainLayerRecord(ARecord, counter)) return;
  // A layer without a numeric bottom has no place among the others: nothing moves.
  const double d = ARecord->GetValueReal(toField);
  if (!std::isfinite(d)) return;
  const qint32 versionField = AStructure->FindFieldIndex(QStringLiteral("INTV"));
  const QString version = versionField >= 0 ? ARecord->GetValue(versionField) : QString();
  const TVClass_Record* original = EditedOriginal(ARecord);
  constexpr double kStartDistance = 2147483647.0;
  double aboveDistance = kStartDistance, belowDistance = kStartDistance;
  TVClass_Record* above = nullptr;
  TVClass_Record* below = nullptr;
  for (qint32 i = 0; i < ATable->GetRecordCount(); ++i) {
    TVClass_Record* r = ATable->GetRecord(i);
    if (r == ARecord || r == original || !IsMainLayerRecord(r, counter)) continue;
    if (versionField >= 0 && r->GetValue(versionField) != version) continue;
    const double to = r->GetValueReal(toField);
    if (!std::isfinite(to)) continue;  // no bottom: neither neighbour
    const qint8 side = CompareReals(to, d);
    if (side < 0 && CompareReals(d - to, aboveDistance) < 0) {
      aboveDistance = d - to;
      above = r;
    } else if (side > 0 && CompareReals(to - d, belowDistance) < 0) {
      belowDistance = to - d;
      below = r;
    }
  }
  if (below) {
    const double from = below->GetValueReal(fromField);
    if (!std::isfinite(from) || CompareReals(from, d) != 0) {
      below->SetValueReal(fromField, d);
      below->SetRecordState(trst_update);
    }
  }
  const double top = above ? above->GetValueReal(toField) : 0.0;
  const double current = ARecord->GetValueReal(fromField);
  if (!std::isfinite(current) || CompareReals(current, top) != 0) ARecord->SetValueReal(fromField, top);
}

}  // namespace

QString TVClass_VardokObject::DatabaseUserName() const {
  const TVClass_Database* db = GetParentDatabase();
  const TVDOBASDatabase* gateway = db ? db->VDODatabase() : nullptr;
  return gateway && gateway->DatabaseSettings() ? gateway->DatabaseSettings()->UserName() : QString();
}

void TVClass_VardokObject::TABLES_CalculateHardCodedRecordFormulas(TVClass_Table* EditTable,
                                                                   TVClass_Record* EditRecord,
                                                                   TVClass_IDList* CalculatedFields,
                                                                   TFormulaCalculationOptions FormulaCalculationOptions) {
  if (!EditTable || !EditRecord) return;
  const TVClass_TableStructure* structure = EditTable->GetTableStructure();
  const TVClass_FieldDefs* fields = structure->FieldDefs();
  const QString descriptor = structure->StructureDescriptor();

  CalculateLayerTop(EditTable, structure, EditRecord);

  if (SameName(descriptor, "PLO2SVDA")) {
    const qint32 petro = fields->FindFieldIndex(QStringLiteral("PETRO"));
    QStringList headings;
    if (petro >= 0) {
      TWBO_GAnteile shares;
      TConsistencyRefs consistency{};
      LAYERS_CalulateFieldSignParts(EditRecord, structure, petro, shares, consistency,
                                    fields->FieldDef(petro)->Field_Dic(), 1, 1);
      for (qint32 i = 0; i < shares.Count() && headings.size() < 3; ++i)
        if (shares.Item(i).Intensity >= 10 && shares.Item(i).Intensity <= 14) headings.append(shares.Item(i).Code);
    }
    for (qint32 i = 0; i < 3; ++i)
      SetCalculated(EditRecord, fields, QStringLiteral("PETH") + QString::number(i + 1), headings.value(i),
                    CalculatedFields);
    const qint32 strat = fields->FindFieldIndex(QStringLiteral("STRAT"));
    const QStringList parts = strat >= 0 ? StratigraphyParts(EditRecord->GetValue(strat)) : QStringList();
    SetCalculated(EditRecord, fields, QStringLiteral("STRATV"), parts.value(0), CalculatedFields);
    SetCalculated(EditRecord, fields, QStringLiteral("STRATB"), parts.value(1), CalculatedFields);
  }

  if (SameName(descriptor, "MIRTSCHV") || SameName(descriptor, "MIRTHYDI") || SameName(descriptor, "MIRTINGI")) {
    for (qint32 i = 1; i <= 5; ++i) {
      const qint32 minor = fields->FindFieldIndex(QStringLiteral("NBS") + QString::number(i));
      const qint32 share = fields->FindFieldIndex(QStringLiteral("A") + QString::number(i));
      if (minor >= 0 && share >= 0 && !EditRecord->GetValueEmpty(minor) && EditRecord->GetValueEmpty(share))
        SetCalculated(EditRecord, share, QStringLiteral("3"), CalculatedFields);
    }
    bool typeW = false, typeK = false, sequence = false, regional = false;
    LAYERS_GetMIRTSchichtInfo(EditRecord, structure, typeW, typeK, sequence, regional);
    const qint32 hbs = fields->FindFieldIndex(QStringLiteral("HBS1"));
    auto emptyFrom = [&](qint32 AFirst, std::initializer_list<const char*> AKeep) {
      for (qint32 f = AFirst; f < fields->Count(); ++f) {
        const QString name = fields->GetFieldName(f);
        bool keep = false;
        for (const char* k : AKeep) keep = keep || SameName(name, k);
        if (!keep) SetCalculated(EditRecord, f, QString(), CalculatedFields);
      }
    };
    if (hbs >= 0) {
      if (typeW) emptyFrom(hbs + 1, {"BEMERKUNG"});
      if (typeK) emptyFrom(hbs + 1, {"BEMERKUNG", "CHRSTRAT", "REG", "KOPP"});
      if (sequence) {
        SetCalculated(EditRecord, fields, QStringLiteral("BES"), QString(), CalculatedFields);
        emptyFrom(hbs, {"BEMERKUNG", "ABFOLGE"});
      }
    }
    const qint32 reg = fields->FindFieldIndex(QStringLiteral("REG"));
    if (reg >= 0 && EditRecord->GetValueEmpty(reg))
      SetCalculated(EditRecord, fields, QStringLiteral("KOPP"), QString(), CalculatedFields);
  }

  if (SameName(descriptor, "QVBNXT") && (FLoadedTableTypes.test(2) || FLoadedTableTypes.test(19))) {
    for (const char* name : {"QVBSCHGE", "QVBSCHS3"}) {
      TVClass_Table* layers = TABLES_FindTable(QString::fromLatin1(name));
      if (!layers || !layers->STATE_CalculateUpdated()) continue;
      if (FormulaCalculationOptions & (1u << trecfcopt_ObjectEdit)) {
        const TVClass_VardokConfigSpecialFunctions* special =
            VardokConfig ? VardokConfig->ConfigSpecialFunctions() : nullptr;
        const QString user = special && special->NetworkDROSK() ? GetActiveDSUserName() : DatabaseUserName();
        SetCalculated(EditRecord, fields, QStringLiteral("ERFSD"), user, CalculatedFields);
        SetCalculated(EditRecord, fields, QStringLiteral("DATUMSD"),
                      QDate::currentDate().toString(QStringLiteral("dd.MM.yyyy")), CalculatedFields);
      }
      if (layers->GetRecordCount() > 0) {
        const TVClass_Record* last = layers->GetRecord(layers->GetRecordCount() - 1);
        SetCalculated(EditRecord, fields, QStringLiteral("ESTRAT"),
                      FirstStratigraphy(last->GetValue(QStringLiteral("STRAT"))), CalculatedFields);
      }
    }
  }
}

void TVClass_VardokObject::TABLES_CalculateRecordFormulas(TVClass_Table* AEditTable, TVClass_Record* AEditRecord,
                                                          qint32 AFieldIndex, TVClass_IDList* ACalculatedFields,
                                                          TFormulaCalculationOptions AFormulaCalculationOptions) {
  if (!AEditTable) return;
  FAnyDataChangeDetected = true;
  const TVClass_TableStructure* structure = AEditTable->GetTableStructure();
  const qint32 tableType = structure->Description()->Tab_Type();
  std::vector<TVClass_Record*> records;
  if (AEditRecord)
    records.push_back(AEditRecord);
  else
    for (qint32 i = 0; i < AEditTable->GetRecordCount(); ++i) records.push_back(AEditTable->GetRecord(i));

  const qint32 guidField = structure->FindFieldIndex(QStringLiteral("VARDOKGUID"));
  if (guidField >= 0)
    for (TVClass_Record* r : records)
      if (r->GetValueEmpty(guidField) && (tableType != 10 || r->GetRecordState() == trst_update)) {
        r->SetValue(guidField, CreateGUIDString());
        r->SetRecordState(trst_update);
      }

  for (TVClass_Record* r : records)
    TABLES_CalculateHardCodedRecordFormulas(AEditTable, r, ACalculatedFields, AFormulaCalculationOptions);

  const TVClass_ObjectTypeDefinitions* system = GlobalObjectTypeDefinitions();
  if (!system) return;
  auto formulas = TVClass_CalcFormulas::CreateLocal();
  if (!system->GetObjectFormulas(structure->StructureDescriptor(), AFormulaCalculationOptions, formulas.get())) return;
  auto parser = TVClass_MacroParser::CreateLocal();
  parser->DataBaseUserName = DatabaseUserName();
  parser->ObjectTypeDefinitions = GetVardokObjectDefinitions();
  parser->OnGetVardokObjectDescriptor = [this](TVClass_MacroParser*, const QString&) { return ObjectDescriptor(); };
  parser->OnGetVardokObject = [this](TVClass_MacroParser*, const QString&) -> TV_Vardok* { return this; };
  parser->FormulaCalculationOptions = AFormulaCalculationOptions;
  const TVClass_FieldDefs* fields = structure->FieldDefs();
  for (TVClass_Record* r : records) {
    parser->CalculateRecordFormulas(formulas.get(), r, AFieldIndex);
    for (qint32 field : parser->FCalculatedFields) {
      if (ACalculatedFields) ACalculatedFields->AddNotExistingID(field);
      if (tableType == 1 && field >= 0 && field < fields->Count())
        GENDATA_SetFieldContent(fields->GetFieldName(field), r->GetValue(field), true, false);
    }
  }
}

void TVClass_VardokObject::TABLES_CalculateObjectFormulas(TFormulaCalculationOptions AFormulaCalculationOptions) {
  auto general = TVClass_Table::CreateLocal();
  GENDATA_BuildTableStructure(general->GetTableStructure());
  TVClass_Record* record = general->AppendRecord();
  GENDATA_BuildRecord(general.get(), record);
  if (GENDATA_WasChanged()) record->SetRecordState(trst_update);
  TABLES_CalculateRecordFormulas(general.get(), nullptr, -1, nullptr, AFormulaCalculationOptions);
  GENDATA_UpdateRecord(general.get(), record, true);

  for (TVClass_Table* t : ObjectDataTables()) {
    const TVClass_TableStructure* s = t->GetTableStructure();
    if (s->Description()->Tab_Type() == 1 || s->Description()->HasClassData()) continue;
    TABLES_CalculateRecordFormulas(t, nullptr, -1, nullptr, AFormulaCalculationOptions);
  }
}
