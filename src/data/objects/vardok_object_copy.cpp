// Copying object data between objects (of the same or another object type) and
// replacing codes inside coded field texts.

#include <QHash>

#include "core/text_primitives.h"
#include "data/objects/vardok_object.h"
#include "model/objecttypes/dictionary_registration.h"
#include "model/tables/field_def.h"
#include "model/tables/field_defs.h"
#include "model/tables/table.h"
#include "model/tables/table_data.h"
#include "model/tables/table_description.h"
#include "model/tables/table_structure.h"
#include "model/tables/table_collection.h"

// Moves field data from one object into another, and exchanges single codes inside a coded field
// text. The full mapping runs in three steps: general data, then class data of tables with option
// 10, then the rows of each source table whose structure type is not 1. Tables are paired by
// descriptor and fields by name, so the two objects may be of different types; what has no
// counterpart is left out. Written tables get WasUpdateC set in their table data.
void TVClass_VardokObject::TABLES_AssignGENDATA(TVClass_VardokObject* SourceObject) {
  for (TVClass_TableStructure* s : SourceObject->GENDATA_Structures()) {
    const TVClass_FieldDefs* fields = s->FieldDefs();
    for (qint32 i = 0; i < fields->Count(); ++i) {
      const QString name = fields->GetFieldName(i);
      GENDATA_SetFieldContent(name, SourceObject->GENDATA_GetFieldContent(name), true, false);
    }
  }
  const QString guid = QStringLiteral("VARDOKGUID");
  for (TVClass_Table* source : SourceObject->ObjectDataTables()) {
    // The GUID goes from first record to first record, and only when both tables have the field
    // and at least one row; otherwise the target keeps what it has.
    if (StructureType(source->GetTableStructure()) != 1 || source->FindFieldIndex(guid) < 0) continue;
    TVClass_Table* own = GetDataTables()->FindTableByDescriptor(source->TableDescriptor());
    if (!own || own->FindFieldIndex(guid) < 0 || own->GetRecordCount() == 0 || source->GetRecordCount() == 0) continue;
    TVClass_Record* r = own->GetRecord(0);
    r->SetValue(own->FindFieldIndex(guid), source->GetRecord(0)->GetValue(source->FindFieldIndex(guid)));
    r->SetRecordState(trst_update);
    own->GetTableData()->WasUpdateC = true;
  }
}

// Replaces the rows of the target table with those of the source table. A missing or empty source
// returns before ClearRecords, so the target then keeps its rows. Source and target must be
// different tables, because the target is cleared before the source rows are read.
void TVClass_VardokObject::TABLES_AssignDataByFieldName(TVClass_VardokObject* SourceObject, const QString& STabDesc,
                                                        const QString& DTabDesc, const QStringList* ChangeList) {
  const TVClass_Table* s = SourceObject->TABLES_FindTable(STabDesc);
  if (!s || s->GetRecordCount() == 0) return;
  TVClass_Table* d = TABLES_TableNeeded(DTabDesc);
  if (!d) return;
  d->ClearRecords();
  const TVClass_FieldDefs* sf = s->FieldDefs();
  const TVClass_FieldDefs* df = d->FieldDefs();
  QHash<qint32, qint32> map;
  // Fields 0 and 1 are never mapped; the record ID is passed to AppendRecord instead. A source
  // with five fields maps at most 2, 3 and 4.
  for (qint32 i = 2; i <= 1024 && i < sf->Count(); ++i) {
    QString name = sf->GetFieldName(i);
    if (ChangeList)
      for (const QString& line : *ChangeList) {
        // A line "OLD|NEW" sends source field OLD to target field NEW. The first matching line
        // wins, and a line without a bar is ignored.
        const qsizetype bar = line.indexOf(u'|');
        if (bar >= 0 && line.left(bar) == name) {
          name = line.mid(bar + 1);
          break;
        }
      }
    // Fields that are missing in the target, or that its definition refuses through CanAssignData,
    // stay out of the map, and their values are dropped silently below.
    const qint32 j = df->FindFieldIndex(name);
    if (j >= 0 && df->FieldDef(j)->CanAssignData(*sf->FieldDef(i))) map.insert(i, j);
  }
  for (qint32 r = 0; r < s->GetRecordCount(); ++r) {
    const TVClass_Record* source = s->GetRecord(r);
    if (source->IsEmpty()) continue;
    TVClass_Record* copy = d->GetTableData()->AppendRecord(source->RecordID, true);
    for (TRecordValueEnumerator e = source->GetEnumerator(); e.MoveNext();) {
      const TReadGRecValue v = e.Current();
      const auto it = map.constFind(v.FieldIndex);
      if (it != map.constEnd()) copy->SetValue(*it, v.Value);
    }
  }
  d->GetTableData()->WasUpdateC = true;
}

void TVClass_VardokObject::TABLES_AssignClassData(TVClass_VardokObject* SourceObject) {
  for (TVClass_Table* source : SourceObject->ObjectDataTables()) {
    if (!source->GetTableStructure()->Description()->Option(10)) continue;
    TVClass_Table* d = TABLES_TableNeeded(source->TableDescriptor());
    if (!d || !d->GetTableStructure()->Description()->Option(10)) continue;
    d->GetTableData()->WasUpdateC = true;
    // The target gets the result of CreateRootClassCopy, not the source's own pointer. Empty class
    // data is replaced by a fresh root, so older class data of the target does not survive.
    const TV_Vardok* data = source->GetTableClassData();
    d->SetTableClassData(data && !source->GetEmptyTableClassData() ? data->CreateRootClassCopy()
                                                                   : TV_Vardok::CreateRoot());
  }
}

void TVClass_VardokObject::TABLES_AssignMapObjectType(TVClass_VardokObject* SourceObject, bool ClearSourceTableData) {
  TABLES_AssignGENDATA(SourceObject);
  TABLES_AssignClassData(SourceObject);
  for (TVClass_Table* source : SourceObject->ObjectDataTables()) {
    // Tables of structure type 1 were already served by the GENDATA step; they are neither copied
    // by row nor cleared here.
    if (StructureType(source->GetTableStructure()) == 1) continue;
    TABLES_AssignDataByFieldName(SourceObject, source->TableDescriptor(), source->TableDescriptor(), nullptr);
    if (ClearSourceTableData) source->ClearRecords();
  }
}

// Discards the object's present tables, then builds one table with a single record for each data
// structure. Fields of types other than C, D, M and N stay unset.
void TVClass_VardokObject::TABLES_CreateDummyRecordWithData() {
  GetDataTables()->FreeAll();
  for (TVClass_TableStructure* s : ObjectTypeDataStructures(-1)) {
    TVClass_Table* t = TABLES_CreateObjectTable(s);
    TVClass_Record* r = t->AppendObjectRecord();
    const TVClass_FieldDefs* fields = t->FieldDefs();
    for (qint32 i = 0; i < fields->Count(); ++i) {
      const QChar type = fields->FieldDef(i)->Field_TypeC();
      if (type == u'C') r->SetValue(i, QStringLiteral("A"));
      else if (type == u'D') r->SetValue(i, QStringLiteral("03.01.1964"));
      else if (type == u'M') r->SetValue(i, QStringLiteral("B"));
      else if (type == u'N') r->SetValue(i, QStringLiteral("1"));
    }
  }
}

// Returns whether ToSearch was found. NewInh is cleared before OldInh is read, so the two must not
// be the same string. After a parse without a hit, NewInh holds the reassembled text although the
// result is false.
bool TVClass_VardokObject::TABLES_ReplaceCodes(const TVClass_TableStructure* TabDef, qint32 FieldNr,
                                               const QString& OldInh, const QString& ToSearch,
                                               const QString& ToReplace, QString& NewInh) const {
  NewInh.clear();
  if (OldInh.isEmpty() || ToSearch.isEmpty()) return false;
  const QString dict = TabDef->FieldDefs()->GetFieldDictionaryDesc(FieldNr);
  if (dict.isEmpty()) {
    // Without a dictionary the text is plain, and only the first occurrence changes: "AA-AA" with
    // AA to B gives "B-AA".
    const qsizetype at = OldInh.indexOf(ToSearch);
    if (at < 0) return false;
    NewInh = OldInh;
    NewInh.replace(at, ToSearch.size(), ToReplace);
    return true;
  }
  if (!VardokDictionaryRegistration || !VardokDictionaryRegistration->GetDictionaryByDescriptor(dict)) return false;
  static const char* const kSentence[] = {"S:", "P:", "G:", "F:", "Z:"};
  const bool quotedSearch = ToSearch.startsWith(u'\'');
  bool found = false;
  // The field's own SEP definition number is not kept by the table model yet; 2 is
  // its value outside the SEP positions.
  TDictionaryParseHelper p(OldInh, dict, TabDef->Description()->IsSEP1Compatible(), 2);
  for (p.NextCut(); p.CutCode != 0 && p.CutCode != 1; p.NextCut()) {
    const QString delimiter = p.CutChar.isNull() ? QString() : QString(p.CutChar);
    // Quoted text matches only a search that carries the quotes itself. The replacement is
    // inserted as it stands, so it has to bring its own quotes.
    if (p.CutCode == 2) {
      if (quotedSearch && ToSearch == u'\'' + p.CutTeil + u'\'') {
        found = true;
        NewInh += ToReplace;
      } else {
        NewInh += u'\'' + p.CutTeil + u'\'';
      }
      NewInh += delimiter;
      continue;
    }
    QString text = p.SatzCode >= 4 && p.SatzCode <= 8 ? QLatin1String(kSentence[p.SatzCode - 4]) : QString();
    text += p.CutTeil;
    // The comparison needs the whole assembled code: part "A" with number 2 and mark "?" becomes
    // "A2?", which a search for "A" does not match.
    if (p.Zahl > 0) text += QString::number(p.Zahl);
    if (p.FZ != u' ') text += p.FZ;
    if (quotedSearch || text != ToSearch) {
      NewInh += text + delimiter;
    } else {
      found = true;
      // An empty replacement removes the delimiter along with the code, so "A,B,C" without B
      // becomes "A,C" and not "A,,C".
      if (!ToReplace.isEmpty()) NewInh += ToReplace + delimiter;
    }
  }
  // Cut code 1 ends the loop with a quoted rest that has no closing quote; it is put back with the
  // opening quote only.
  if (p.CutCode == 1) NewInh += u'\'' + p.CutTeil;
  return found;
}
