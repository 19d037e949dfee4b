/*
 * Manages result tables whose fields are addressed through macros with the prefix >DYM:.
 * FindGraphicMacroTable resolves a macro text to a table by the descriptor between prefix and dot.
 * PrepareDynFieldNames writes the same form into the field names of a table, and
 * ResetDynFieldNames takes it off again, so the two belong together as a pair.
 */
#include "model/measurements/dynamic_measurement_data.h"

#include <QStringList>

#include "core/messages.h"
#include "core/text_macros.h"
#include "framework/persistent/vardok_class_info.h"
#include "framework/persistent/vardok_stream.h"
#include "model/tables/field_defs.h"
#include "model/tables/table.h"
#include "model/tables/table_collection.h"
#include "model/tables/table_structure.h"

VARDOK_IMPLEMENT_CLASS(TVClass_DynamicMeasurementData, TV_Vardok, 897, {1, "DynTables", "TVClass_Tables"})

namespace {

const QString kDynPrefix = QStringLiteral(">DYM:");

}  // namespace

void TVClass_DynamicMeasurementData::InitProperties() {
  inherited::InitProperties();
  InitVardokClass<TVClass_Tables>(1);
}

QString TVClass_DynamicMeasurementData::GetUserClassName() const { return GetMsgText(8875); }

TSTMIdf TVClass_DynamicMeasurementData::GetStmIdf(quint16& OldStreamClassID) {
  OldStreamClassID = 0;
  return STMIdf_DynamicMeasurementData;
}

void TVClass_DynamicMeasurementData::TreeViewUI_CreateChildNodes() {
  if (TVClass_Tables* tables = DynTables())
    for (qint32 i = 0; i < tables->Count(); ++i) TreeViewUI_AddChildClass(tables->Table(i));
}

TVClass_Tables* TVClass_DynamicMeasurementData::DynTables() const { return GetObjectAs<TVClass_Tables>(1); }

TVClass_Table* TVClass_DynamicMeasurementData::FindGraphicMacroTable(const QString& AMacroText) const {
  QStringList refs;
  StrExtractDollarNames(AMacroText, refs, nullptr, false, false, true);
  TVClass_Table* found = nullptr;
  for (const QString& ref : refs) {
    const qsizetype dyn = ref.indexOf(kDynPrefix, 0, Qt::CaseInsensitive);
    // For the reference ">DYM:RES.Q" the prefix is found at 0, the name becomes "RES.Q" and the
    // table "RES". A reference without the prefix is used as it is, and one without a dot is
    // looked up with an empty descriptor.
    const QString name = dyn >= 0 ? ref.mid(dyn + kDynPrefix.size()) : ref;
    const qsizetype dot = name.indexOf(QLatin1Char('.'));
    const QString table = dot >= 0 ? name.left(dot) : QString();
    found = DynTables() ? DynTables()->FindTableByDescriptor(table) : nullptr;
    if (!found) return nullptr;
  }
  return found;
}

void TVClass_DynamicMeasurementData::PrepareDynFieldNames(TVClass_Table* ATable) {
  TVClass_TableStructure* s = ATable ? ATable->GetTableStructure() : nullptr;
  if (!s || !s->FieldDefs()) return;
  // With the structure descriptor "RES" the field "Q" becomes ">DYM:RES.Q". Call this once per
  // reset, since a second call would put another prefix in front.
  const QString prefix = kDynPrefix + s->StructureDescriptor() + QLatin1Char('.');
  for (qint32 i = 0; i < s->FieldDefs()->Count(); ++i) {
    TVClass_FieldDef* f = s->FieldDefs()->FieldDef(i);
    f->SetField_Name(prefix + f->Field_Name());
  }
}

void TVClass_DynamicMeasurementData::ResetDynFieldNames(TVClass_Table* ATable) {
  TVClass_TableStructure* s = ATable ? ATable->GetTableStructure() : nullptr;
  if (!s || !s->FieldDefs()) return;
  for (qint32 i = 0; i < s->FieldDefs()->Count(); ++i) {
    TVClass_FieldDef* f = s->FieldDefs()->FieldDef(i);
    // Cuts at the first dot, so ">DYM:RES.Q" gives "Q" again. This relies on a descriptor without
    // a dot and on names that have been prepared before.
    const qsizetype dot = f->Field_Name().indexOf(QLatin1Char('.'));
    f->SetField_Name(dot >= 0 ? f->Field_Name().mid(dot + 1) : QString());
  }
}
