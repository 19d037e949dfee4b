// TABLES_ operations for lists and displays: table display names, the layer data
// behind a data source, drawable class data, field-name lists of measuring-point
// tables, grid columns, and the per-table steps before duplicating or saving.

#include "core/text_primitives.h"
#include "data/objects/vardok_object.h"
#include "model/dictionaries/dictionary.h"
#include "model/dictionaries/id_list.h"
#include "framework/persistent/collection_queries.h"
#include "model/grounddescriptions/ugl_ground_description.h"
#include "model/objecttypes/dictionary_registration.h"
#include "model/objecttypes/object_type_definitions.h"
#include "model/tables/field_defs.h"
#include "model/tables/table.h"
#include "model/tables/table_collection.h"
#include "model/tables/table_data.h"
#include "model/tables/table_description.h"
#include "model/tables/table_structure.h"

namespace {

// Answers questions that lists, grids and previews ask about an object's tables, and runs a few
// steps over all of them. Lookups start from a table or data source name and go on to the table's
// structure or its class data, such as a ground description with boreholes. Methods that fill a
// caller's list differ in when they empty it, so the state of the list after an unsuccessful
// lookup depends on the method.
const QString kDesignProfileEditStructure = QStringLiteral("$DPSTRUC");

bool HoldsClassData(const TVClass_Table* ATable) {
  // A table without a structure counts as holding no class data.
  const TVClass_TableStructure* s = ATable->GetTableStructure();
  return s && s->Description()->Option(10);
}

}  // namespace

QString TVClass_VardokObject::TABLES_GetDisplayName(const TVClass_Table* ATable, bool AProvideSEP3ERST,
                                                    QString& ADescriptor) const {
  if (!ATable) {
    ADescriptor.clear();
    return QString();
  }
  QString result = ATable->DisplayName();
  ADescriptor = ATable->TableDescriptor();
  // Only layer tables with this structure can get another name. For them the path goes from the
  // table version to the master record, its INTGRUPPE code and the dictionary text; if any step
  // finds nothing, the table's own name and descriptor stand.
  if (!StrSameTextAscii(ATable->StructureDescriptor(), QStringLiteral("S3SCHDAT"))) return result;
  const qint32 version = CATTABS_GetTableVersion(ADescriptor);
  const TVClass_Record* master = CATTABS_GetMasterRecordByVersion(CatT_LayerDescription, version);
  const TVClass_Table* masterTable = CATTABS_FindMasterTable(CatT_LayerDescription);
  if (!master || !masterTable) return result;
  const qint32 groupField = masterTable->FindFieldIndex(QStringLiteral("INTGRUPPE"));
  const QString group = groupField >= 0 ? master->GetValue(groupField) : QString();
  // The group ERST keeps the table's own name unless the caller asks for it.
  if (group.isEmpty() || (group == QLatin1String("ERST") && !AProvideSEP3ERST)) return result;
  const TVClass_Dictionary* dictionary =
      VardokDictionaryRegistration ? VardokDictionaryRegistration->GetDictionaryByDescriptor(QStringLiteral("S3INTGRP"))
                                   : nullptr;
  const QString text = dictionary ? dictionary->SEARCH_DefaultLong(group, false) : QString();
  if (text.isEmpty()) return result;
  // Changed together with the returned text, so name and descriptor match: group ERST gives
  // "SV_VERST".
  ADescriptor = QStringLiteral("SV_V") + group;
  return text;
}

TV_Vardok* TVClass_VardokObject::TABLES_FindLayerDataClass(const QString& ADataSource) const {
  QString detail;
  // The whole text is tried as a table name first, and only then split at its first colon into
  // table and detail. "T:" and ":x" are refused because one side is empty.
  TVClass_Table* t = TABLES_FindTable(ADataSource);
  if (!t) {
    const qsizetype colon = ADataSource.indexOf(u':');
    if (colon <= 0 || colon == ADataSource.size() - 1) return nullptr;
    t = TABLES_FindTable(ADataSource.left(colon));
    if (!t) return nullptr;
    detail = ADataSource.mid(colon + 1);
  }
  // A plain table is its own layer data, but it has nothing a detail could pick, so a detail gives
  // null.
  if (!HoldsClassData(t)) return detail.isEmpty() ? t : nullptr;
  TV_Vardok* data = t->GetTableClassData();
  if (auto* gd = dynamic_cast<TVClass_UGL_ObjectGroundDescription*>(data)) {
    TVClass_UGL_Boreholes* boreholes = gd->UGL_Boreholes();
    // A detail selects one borehole by its description type. Without one the first is taken, and
    // an empty collection gives null.
    if (!detail.isEmpty()) return boreholes->FindByDescriptionTypeMacro(detail);
    return boreholes->Count() > 0 ? boreholes->Item(0) : nullptr;
  }
  // Other class data is returned only if it is a borehole; a detail plays no part here.
  return dynamic_cast<TVClass_UGL_Borehole*>(data);
}

void TVClass_VardokObject::TABLES_AddVardokDrawClasses(TVardokStringList& List) const {
  for (TVClass_Table* t : *FObjectDataTables) {
    TV_Vardok* data = t->GetTableClassData();
    if (!data || !data->HasClassEditPreview()) continue;
    // The entry text is image index, tab and display name, with the table itself attached as the
    // object.
    List.Add(QString::number(data->ClassImageIndex()) + u'\t' + t->GetTableStructure()->Description()->DisplayNameDesc(),
             t);
  }
}

bool TVClass_VardokObject::TABLES_DrawVardokClass(const QString& Source, QPainter* DrawDC,
                                                  const QRect& DestinationRectangle) const {
  const TVClass_Table* t = TABLES_FindTable(Source);
  TV_Vardok* data = t ? t->GetTableClassData() : nullptr;
  // False means nothing was drawn, because the table, its class data or a preview is lacking.
  if (!data || !data->HasClassEditPreview()) return false;
  qint32 previewOptions = 2;
  data->DrawClassEditPreview(DrawDC, DestinationRectangle, &previewOptions);
  return true;
}

void TVClass_VardokObject::TABLES_BeforeDuplicateObject() {
  for (TVClass_Table* t : ObjectDataTables()) t->BeforeDuplicateObject();
}

void TVClass_VardokObject::TABLES_RecodeInputCodes() {
  // Tables without changes are passed over.
  for (TVClass_Table* t : ObjectDataTables())
    if (t->GetTableData()->WasUpdateC) t->RecodeInputCodes();
}

// Fills List with field names and their definitions and returns the long name of the first primary
// sign field, or an empty text if there is none.
QString TVClass_VardokObject::TABLES_GetINVTabFieldNames(qint32 InvTabType, TVardokStringList& List,
                                                         quint32 ABuildFieldListOptions, qint32 StartField) const {
  QString result;
  List.BeginUpdate();
  auto fromStructure = [&](qint32 AFirst) {
    const TVClass_TableStructure* s = TABLES_FindDataStructure(InvTabType, false);
    // This return leaves only the lambda, so EndUpdate below still matches BeginUpdate. List then
    // keeps its earlier content.
    if (!s) return;
    QStringList names;
    QList<TVClass_FieldDef*> defs;
    s->FieldDefs()->GetFieldNamesExt(names, &defs, ABuildFieldListOptions, QString(), AFirst);
    List.Clear();
    for (qsizetype i = 0; i < names.size(); ++i) List.Add(names[i], i < defs.size() ? defs[i] : nullptr);
    const qint32 sign = s->FieldDefs()->GetFirstPrimarySignField();
    if (sign >= 0) result = s->FieldDefs()->GetFieldLongName(sign);
  };
  if (InvTabType == 1) {
    List.Clear();
    if (!ObjectDescriptor().isEmpty())
      GetVardokObjectDefinitions()->GetFieldNamesExt(ObjectDescriptor(), {1}, List, ABuildFieldListOptions, -1);
  } else if (InvTabType == 8 || InvTabType == 9) {
    // Types 8 and 9 start at the caller's field, type 31 at field 2 regardless of StartField. A
    // type not named here leaves List as it was.
    fromStructure(StartField);
  } else if (InvTabType == 31) {
    fromStructure(2);
  }
  List.EndUpdate();
  return result;
}

void TVClass_VardokObject::TABLES_SetGridFldIndexes(const TVClass_TableStructure* TableStructure,
                                                    TVClass_IDList* FldIndexes) const {
  if (!FldIndexes) return;
  // Emptied before the structure is checked, so a null structure leaves an empty list and no old
  // columns.
  FldIndexes->FreeAll();
  if (!TableStructure) return;
  if (!StrSameTextAscii(TableStructure->StructureDescriptor(), kDesignProfileEditStructure)) {
    if (!ObjectDescriptor().isEmpty())
      GetVardokObjectDefinitions()->PrepareGridFldIndexes(ObjectDescriptor(),
                                                          const_cast<TVClass_TableStructure*>(TableStructure),
                                                          FldIndexes);
    return;
  }
  // The design-profile edit table (whose structure this is) shows its depth and
  // estimate columns.
  const qint32 count = TableStructure->FieldDefs()->Count();
  if (count < 4) return;
  // The first three fields are not shown: a structure with six fields gives the indexes 3, 4 and
  // 5.
  for (qint32 i = 3; i < count; ++i) FldIndexes->AddID(i);
}

void TVClass_VardokObject::TABLES_SetGridFldIndexes(const QString& TableDesc, TVClass_IDList* FldIndexes) const {
  // Emptied here too, because an unknown descriptor never reaches the other overload.
  if (FldIndexes) FldIndexes->FreeAll();
  if (const TVClass_TableStructure* s = TABLES_FindDataStructure(TableDesc)) TABLES_SetGridFldIndexes(s, FldIndexes);
}
