// Rows compared, combined and matched; key texts and display names by table kind;
// joined multi-part fields of edit controls; measurement-row helpers and field
// definitions built from rows of the object-type field-definition table.

#include <array>

#include "core/codes.h"
#include "core/collections.h"
#include "core/date_text.h"
#include "core/identifiers.h"
#include "core/messages.h"
#include "core/number_text.h"
#include "core/real_numbers.h"
#include "core/text_primitives.h"
#include "core/text_search.h"
#include "framework/classes/localize_strings.h"
#include "model/dictionaries/dictionary.h"
#include "model/dictionaries/id_list.h"
#include "model/tables/field_def.h"
#include "model/tables/field_defs.h"
#include "model/tables/record.h"
#include "model/tables/table.h"
#include "model/tables/table_description.h"
#include "model/tables/table_dictionaries.h"
#include "model/tables/table_structure.h"

namespace {

// Compares, merges, matches and names rows by their stored texts, reaching a value by field index
// or, through the owning table's field list, by field name. Keys and display names take one path:
// the row's structure gives the table kind, kCompareDefaults gives the field names for it,
// GetValuesByCompareDefaults collects the texts, and CollectionCompareItemID or
// GenerateDisplayName turns them into one text. Merging takes two calls: CanCombineRecord tests
// for conflicts and changes nothing, then CombineRecord fills gaps without testing again. The only
// data shared between calls is that constant table, so results depend on the rows, their
// structures and the attached objects.
struct TCompareDefault {
  qint32 TabType;
  // Comma-separated names; their order is the order of the pieces in the joined item ID.
  const char* KeyFields;
  // GenerateDisplayName reads these by position, so reordering a list here means changing the
  // matching case there.
  const char* DisplayFields;
};

// Key and display fields per table kind.
constexpr std::array<TCompareDefault, 20> kCompareDefaults{{
    {1, "SHORTNAME,LONGNAME", "SHORTNAME,LONGNAME,XCOORD,YCOORD"},
    {2, "DEPTH", "DEPTH"},
    {3, "RECID", "RECID"},
    {4, "BLBEG,BLEND", "BLBEG,BLEND,BLWIDE"},
    {5, "VFBEG,VFEND", "VFBEG,VFEND"},
    {6, "ELBEG,ELEND", "ELBEG,ELEND"},
    {7, "ELBEG,ELEND", "ELBEG,ELEND"},
    {8, "INVZBEG,INVZEND", "INVZBEG,INVZEND"},
    {9, "INVZBEG,INVZEND", "INVZBEG,INVZEND"},
    {10, "SNDNAME", "SNDNAME"},
    {11, "SNDID,DEPTH", "DEPTH,SNDVALUE"},
    {12, "", ""},
    {13, "", ""},
    {14, "", ""},
    {15, "SPBEG,SPEND", "SPBEG,SPEND"},
    {16, "RECID", "RECID"},
    {17, "SMPID", "SMPID"},
    {18, "INTV", "INTV"},
    {19, "INTV,DEPTHTO", "DEPTHTO"},
    {36, "SMPID", "SMPID"},
}};

// Null for a free-standing row, and also when the owner of the field list is not a
// TVClass_TableStructure.
const TVClass_TableStructure* OwnStructure(const TVClass_Record& ARecord) {
  return dynamic_cast<const TVClass_TableStructure*>(ARecord.GetTableStructure());
}

// Walks up the class chain, so an object of a derived class matches the id of its ancestor too. A
// null object matches nothing.
bool IsOfClassID(const TV_Vardok* AObject, quint16 AClassID) {
  for (TV_VardokClass c = AObject ? AObject->ClassType() : nullptr; c; c = c->Parent)
    if (c->ClassID == AClassID) return true;
  return false;
}

}  // namespace

// ---- Comparing and combining ---------------------------------------------------------------

void TVClass_Record::Compare_GetDifferentFields(const TVClass_Record* ARecord,
                                                TVardokIntegerCollection& ADiffList) const {
  if (!ARecord) return;
  // One-directional: a field that only ARecord holds is not reported, so a full difference needs a
  // second call with the rows swapped. ADiffList is appended to, not cleared.
  for (const auto& v : MEMValues) {
    const TMEMClass_RecordValue* other = ARecord->FindValue(v->FieldIndex());
    if (!other || !StrSameTextAscii(v->Value.Text(), other->Value.Text())) ADiffList.Add(v->FieldIndex());
  }
}

// A conflict needs a value on both sides. With StartField 5, own field 7 "A" against 7 "A" and 8
// "B" can be combined, since 8 is missing here; 7 "A" against 7 "C" can not. Differences below
// StartField are ignored.
bool TVClass_Record::CanCombineRecord(const TVClass_Record* CombineRecord, qint32 StartField) const {
  if (!CombineRecord) return true;
  for (const auto& v : CombineRecord->MEMValues) {
    if (v->FieldIndex() < StartField) continue;
    const TMEMClass_RecordValue* own = FindValue(v->FieldIndex());
    if (own && own->Value != v->Value) return false;
  }
  return true;
}

void TVClass_Record::CombineRecord(const TVClass_Record* CombineRecord, qint32 StartField) {
  if (!CombineRecord) return;
  // A value already present in this row wins, so nothing is overwritten. Only the text is taken
  // over, not the measurement extension.
  for (const auto& v : CombineRecord->MEMValues)
    if (v->FieldIndex() >= StartField && !FindValue(v->FieldIndex())) AddValue(v->FieldIndex(), v->Value.Text());
}

void TVClass_Record::CopyValue(const TVClass_Record* SourceRecord, qint32 SourceIndex, qint32 DestinationIndex) {
  const TMEMClass_RecordValue* source = SourceRecord ? SourceRecord->FindValue(SourceIndex) : nullptr;
  // A missing source value, or no source row at all, empties the destination, so the copy also
  // carries over absence.
  if (!source) {
    MEMValues.RemoveRecordValue(DestinationIndex);
    return;
  }
  // Null when DestinationIndex is outside 0..65535.
  TMEMClass_RecordValue* dest = ValueNeeded(DestinationIndex);
  if (!dest) return;
  dest->Value = source->Value;
  if (source->MesValExt) dest->MesValueExtensionNeed()->Assign(*source->MesValExt);
}

void TVClass_Record::AddValues(const TVClass_Record* ARecord, qint32 SourceCount, qint32 StartIndex,
                               bool CopyExtMesData) {
  if (!ARecord) return;
  for (qint32 i = 0; i < SourceCount; ++i) {
    // Source fields 0 to SourceCount - 1 land at StartIndex onwards: with SourceCount 3 and
    // StartIndex 10, fields 0, 1, 2 go to 10, 11, 12. An empty source text removes the value at
    // its target.
    SetValue(StartIndex + i, ARecord->GetValue(i));
    if (!CopyExtMesData) continue;
    const TMEMClass_RecordValue* source = ARecord->FindValue(i);
    // Looked up only after SetValue, which may have created or removed this value; after an empty
    // text there is none to carry an extension.
    TMEMClass_RecordValue* dest = FindValue(StartIndex + i);
    if (source && source->MesValExt && dest) dest->MesValueExtensionNeed()->Assign(*source->MesValExt);
  }
}

// SourceFields supplies the names for Source's indexes, so Source itself may be free-standing. Own
// fields without a namesake keep their value, while a namesake with an empty text clears it.
void TVClass_Record::AddValuesByName(const TVClass_Record* Source, const TVClass_FieldDefs* SourceFields) {
  const TVClass_FieldDefs* own = GetFieldDefs();
  if (!own || !Source || !SourceFields) return;
  for (qint32 i = 0; i < own->Count(); ++i) {
    const TVClass_FieldDef* f = own->FieldDef(i);
    const qint32 s = f ? SourceFields->FindFieldIndex(f->Field_Name()) : -1;
    if (s >= 0) SetValue(i, Source->GetValue(s));
  }
}

bool TVClass_Record::HasValueForFieldList(const QStringList& FieldList) const {
  for (const QString& name : FieldList) {
    // Unknown names are skipped, not treated as an error.
    const qint32 i = FindFieldIndex(name);
    if (i >= 0 && !GetValue(i).isEmpty()) return true;
  }
  return false;
}

bool TVClass_Record::FieldsContains(const QString& SearchString, const TVClass_IDList* FieldList) const {
  if (!FieldList) return false;
  for (qint32 i = 0; i < FieldList->Count(); ++i)
    if (StrContainsText(SearchString, GetValue(FieldList->GetID(i)))) return true;
  return false;
}

bool TVClass_Record::RecordMatch(const TVClass_Record* AImportRecord, const TRecordMatchItems& AItems) const {
  // An empty condition list matches anything, even a missing import row; with conditions, a
  // missing row never matches.
  if (!AImportRecord) return AItems.empty();
  for (const TRecordMatchItem& item : AItems) {
    const QString own = GetValue(item.DestValueIndex);
    const QString other = AImportRecord->GetValue(item.SourceValueIndex);
    bool holds = true;
    switch (item.DestFieldType) {
      case vardft_Text:
      case vardft_Memo:
        holds = item.MatchCaseSensitive ? own == other : StrSameTextAscii(own, other);
        break;
      // Integers are compared as texts, so "5" and "05" differ.
      case vardft_Int: holds = own == other; break;
      case vardft_Double:
        // Compared as numbers, so "1,5" and "1.5" match although their texts differ.
        holds = CompareReals(GetValueReal(item.DestValueIndex),
                             AImportRecord->GetValueReal(item.SourceValueIndex)) == 0;
        break;
      case vardft_Date:
        // GetValueDate gives 0 for both an empty and an invalid text. Without the format tests
        // "abc" would match an empty field.
        holds = (own.isEmpty() || StrIsDateDMY(own)) && (other.isEmpty() || StrIsDateDMY(other)) &&
                GetValueDate(item.DestValueIndex) == AImportRecord->GetValueDate(item.SourceValueIndex);
        break;
      case vardft_TimeStamp:
        // The format tests must stay in front: GetValueTimeStamp raises an error on an invalid
        // text, and the short circuit keeps such a text from reaching it.
        holds = (own.isEmpty() || StrIsDateTimeDMY(own)) && (other.isEmpty() || StrIsDateTimeDMY(other)) &&
                GetValueTimeStamp(item.DestValueIndex) == AImportRecord->GetValueTimeStamp(item.SourceValueIndex);
        break;
      // Field types not listed put no constraint on the match.
      default: break;
    }
    if (!holds) return false;
  }
  return true;
}

// ---- Keys and display names ----------------------------------------------------------------

void TVClass_Record::GetValuesByCompareDefaults(const TVClass_TableStructure* AStruc, TCombineMethod AMeth,
                                                QStringList& AList) const {
  if (!AStruc || !AStruc->Description()) return;
  const qint32 type = AStruc->Description()->Tab_Type();
  for (const TCompareDefault& row : kCompareDefaults) {
    if (row.TabType != type) continue;
    const QString fields = QString::fromLatin1(AMeth == trec_comb_ID ? row.KeyFields : row.DisplayFields);
    for (const QString& part : fields.split(u',')) {
      const QString name = part.trimmed();
      // Splitting an empty list still yields one empty piece, as for kinds 12 to 14.
      if (name.isEmpty()) continue;
      const qint32 i = AStruc->FindFieldIndex(name);
      // A field the structure lacks is left out and later texts move up, while a field with an
      // empty text keeps its place.
      if (i >= 0) AList.append(GetValue(i));
    }
    return;
  }
}

bool TVClass_Record::CollectionCompareItemID(QString& ID) {
  QStringList keys;
  // Without a structure no keys are added, and ID becomes empty while the result is still true.
  GetValuesByCompareDefaults(OwnStructure(*this), trec_comb_ID, keys);
  ID = keys.join(QString());
  return true;
}

QString TVClass_Record::GenerateDisplayName(qint32 ATabType, const QStringList& V) {
  if (V.isEmpty()) return QString();
  switch (ATabType) {
    case 1:
      // {"B1", "Well", "10", "20"} gives "B1 - Well (x:10 | y:20)". With fewer than four texts, as
      // when a coordinate field is missing, the first one stands alone.
      return V.size() >= 4 ? V[0] + QStringLiteral(" - %1 (x:%2 | y:%3)").arg(V[1], V[2], V[3]) : V[0];
    case 2:
    case 19: return StrEnsureTrailingChar(GetMsgText(2791), u':') + u' ' + V[0];
    case 4: case 5: case 6: case 7: case 8: case 9: case 15:
      return V.size() >= 2 ? QStringLiteral("%1 - %2").arg(V[0], V[1]) : QString();
    case 11: return V.size() >= 2 ? QStringLiteral("%1 : %2").arg(V[0], V[1]) : QString();
    case 18: {
      bool ok = false;
      const qint32 n = V[0].trimmed().toInt(&ok);
      // The stored number counts from 0 and is shown from 1: "0" is displayed as 1. A text that is
      // no integer gets a fixed message instead.
      return ok ? GetMsgTextFmt(10110, {QString::number(n + 1)}) : GetMsgText(3957);
    }
    default: return V[0];
  }
}

QString TVClass_Record::GetUserClassName() const {
  const TVClass_TableStructure* struc = OwnStructure(*this);
  if (!struc) return QString();
  QStringList values;
  GetValuesByCompareDefaults(struc, trec_comb_Display, values);
  // Any collected text, even an empty one, settles the name here; the attached object counts only
  // when no display field was found. A non-empty list also proves that Description() exists.
  if (!values.isEmpty()) return GenerateDisplayName(struc->Description()->Tab_Type(), values);
  const TV_Vardok* attached = GetRecordClassData();
  if (!attached) return QString();
  if (IsOfClassID(attached, 1011)) return QStringLiteral("Geometrie");
  for (quint16 id : {quint16(1270), quint16(804), quint16(810), quint16(811), quint16(897)})
    if (IsOfClassID(attached, id)) return QStringLiteral("HaldenObject");
  if (dynamic_cast<const TVClass_Table*>(attached)) return struc->Description()->DisplayNameCLDefault();
  return QString();
}

void TVClass_Record::TreeViewUI_CreateChildNodes() {
  TV_Vardok* attached = GetRecordClassData();
  if (!attached) return;
  if (dynamic_cast<TVClass_Table*>(attached)) {
    // An attached table becomes a node itself; for class 342 only its items do, not the container.
    TreeViewUI_AddChildClass(attached);
  } else if (IsOfClassID(attached, 342)) {
    for (qint32 i = 0; i < attached->Count(); ++i)
      if (TV_Vardok* item = attached->CollectionItemClass(i)) TreeViewUI_AddChildClass(item);
  }
}

// ---- Joined fields of edit controls ----------------------------------------------------------

QString TVClass_Record::GetValueJoinedByFieldNameToControl(const QString& FieldName) const {
  if (FieldName.isEmpty()) return QString();
  // Only a name ending in 1 stands for the whole group; "REM2" reads just that field, "REM1" joins
  // REM1 to REM9. Missing numbers add nothing.
  if (!FieldName.endsWith(u'1')) return GetValue(FieldName);
  const QString base = FieldName.left(FieldName.size() - 1);
  QString joined;
  for (qint32 i = 1; i <= 9; ++i) joined += GetValue(FindFieldIndex(base + QString::number(i)));
  return joined;
}

bool TVClass_Record::SetValueJoinedByFieldNameFromControl(const QString& FieldName, const QString& Value,
                                                          TVClass_IDList* UpdateFields) {
  if (FieldName.isEmpty()) return false;
  bool changed = false;
  auto setField = [&](qint32 AIndex, const QString& AText) {
    // Equal texts stop here, so an unchanged field neither alters the row state nor enters
    // UpdateFields.
    if (AIndex < 0 || GetValue(AIndex) == AText) return;
    SetValue(AIndex, AText);
    SetRecordState(trst_update);
    if (UpdateFields) UpdateFields->AddNotExistingID(AIndex);
    changed = true;
  };
  if (!FieldName.endsWith(u'1')) {
    setField(FindFieldIndex(FieldName), Value);
    return changed;
  }
  const QString base = FieldName.left(FieldName.size() - 1);
  const TVClass_FieldDefs* defs = GetFieldDefs();
  QString rest = Value;
  for (qint32 i = 1; i <= 9; ++i) {
    const qint32 index = FindFieldIndex(base + QString::number(i));
    // A missing number uses up no text; the next existing part continues where the last one ended.
    if (index < 0 || !defs) continue;
    const qint32 len = defs->FieldDef(index)->Field_Len();
    // With lengths 5, 5 and 5, "ABCDEFG" is stored as "ABCDE", "FG" and an empty text. The empty
    // pieces matter: they clear parts left over from a longer earlier value.
    const QString piece = StrLeftCharacters(rest, len);
    rest.remove(0, piece.size());
    setField(index, piece);
  }
  return changed;
}

bool TVClass_Record::GetValueHasCodeType(const QString& FieldName, qint32 CodeTypeNumber) const {
  const TVClass_FieldDef* def = FindFieldDef(FieldName);
  const TVClass_Dictionary* dic = def ? TableGetDictionary(def->Field_Dic()) : nullptr;
  const QString value = GetValue(FieldName);
  // An empty value, an unknown field or a field without a dictionary gives false.
  return dic && !value.isEmpty() && dic->TYPES_CodeHasType(value, CodeTypeNumber);
}

// ---- Measurement rows ----------------------------------------------------------------------

QString TVClass_Record::MES_GetMasterRecordKey() const {
  const qint32 i = FindFieldIndex(QStringLiteral("PARSMPID"));
  return i >= 0 ? GetValue(i) : QString();
}

// Relies on fixed positions: the id in field 0, the type derived from it in field 1.
void TVClass_Record::MES_SetINVTYPEFromID() { SetValue(1, GetInvTypeFromId(GetValue(0))); }

void TVClass_Record::MES_MapMemoryToDatabaseRecord(const TVClass_Record* SourceRecord) {
  if (!SourceRecord) return;
  AssignClass(SourceRecord);
  AssignRuntime(SourceRecord);
  AssignValues(SourceRecord);
  // Must follow AssignValues, because it renumbers this row's own copies and leaves the source
  // alone. Fields 0 to 5 stay, 6 and 7 map to -1, and 8 becomes 6, 9 becomes 7 and so on.
  MEMValues.RemapFieldIndexes([](quint16 AIndex) -> qint64 { return MES_DatabaseFieldIndex(AIndex); });
}

// Reads the row by fixed column positions 1 to 17, so the column order of the field-definition
// table must not change.
void TVClass_Record::BuildFieldDef(TVClass_FieldDef* AFieldDef) const {
  if (!AFieldDef) return;
  AFieldDef->SetField_Name(GetValue(1).left(10));
  const QString type = GetValue(2);
  // An empty type becomes one blank, so the definition gets exactly one character.
  AFieldDef->SetField_Type(type.isEmpty() ? QStringLiteral(" ") : type.left(1));
  AFieldDef->SetField_Len(static_cast<quint8>(StrParseInt(GetValue(3))));
  AFieldDef->SetField_Dec(static_cast<quint8>(StrParseInt(GetValue(4))));
  AFieldDef->SetField_Cnt(static_cast<quint16>(StrParseInt(GetValue(5))));
  // Parsed as 64 bits before narrowing, so an option value with the top bit set, such as
  // 2147483648, is kept. An unreadable text gives 0.
  AFieldDef->SetField_Opt(static_cast<quint32>(GetValue(6).trimmed().toLongLong()));
  if (TVClass_LocalizeStrings* longs = AFieldDef->Field_LongLocalizeStrings())
    longs->SetString(gstr_automatic, GetValue(7));
  // Cut first, trimmed second: leading blanks count towards the 8 characters.
  AFieldDef->SetField_Dic(GetValue(8).left(8).trimmed());
  AFieldDef->SetField_Grp(GetValue(9).left(3).trimmed());
  AFieldDef->SetField_Unit(GetValue(10).trimmed());
  AFieldDef->SetField_Fmt(GetValue(11).trimmed());
  AFieldDef->SetField_Def(GetValue(12).trimmed());
  AFieldDef->SetField_Dtl(GetValue(13).trimmed());
  AFieldDef->SetField_Met(GetValue(14).trimmed());
  AFieldDef->SetField_Lab(GetValue(15).trimmed());
  AFieldDef->SetField_Com(GetValue(16).trimmed());
  AFieldDef->SetField_Prp(GetValue(17).trimmed());
  // Runs after the columns are set, so that it sees the complete definition.
  AFieldDef->CheckBasicProperties();
  AFieldDef->SetField_Fmt();
}
