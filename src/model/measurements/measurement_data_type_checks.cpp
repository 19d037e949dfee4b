// Checks, differences and relation rows of measurement data types; the
// difference records and the editor's list of investigation types.

#include "core/messages.h"
#include "core/user_registry.h"
#include "core/vardok_error.h"
#include "model/dictionaries/unit_system.h"
#include "framework/persistent/collection_options.h"
#include "framework/persistent/tv_property.h"
#include "model/measurements/measurement_data_type.h"
#include "model/measurements/measurement_data_type_diffs.h"

// Compares a data type with a source definition, searches a family of types for clashing or
// reserved names, and flattens the nested types into numbered rows. The comparison reads both
// parameter lists into temporary roots, trims names and units on copies, and adds its findings to
// the caller's list, which it sorts last. The checks walk COMPLEX_List and either throw at the
// first clash or collect text. The rows come from a recursion that passes the next free number
// from call to call. The chooser list reads the last choice from the registry and leaves the
// matching to its overload.
VARDOK_IMPLEMENT_CLASS(TVClass_MeasurementDataTypeDiff, TV_Vardok, 1007,
                       {1, "DataTypeDiffType", "TV_PropertyByte"},
                       {2, "DataTypeName", "TV_PropertyString"},
                       {3, "SourceParameterName", "TV_PropertyString"},
                       {4, "DiffDescription", "TV_PropertyString"})
VARDOK_IMPLEMENT_CLASS(TVClass_MeasurementDataTypeDiffs, TV_Vardok, 1008,
                       {0, "MeasurementDataTypeDiff", "TVClass_MeasurementDataTypeDiff"})
VARDOK_IMPLEMENT_CLASS(TVClass_MESEditInvType, TV_Vardok, 1088,
                       {1, "InvTypeDesc", "TV_PropertyString"},
                       {2, "InvTypeName", "TV_PropertyString"},
                       {3, "InvTypeRegType", "TV_PropertyByte"},
                       {4, "SampleTypeName", "TV_PropertyString"},
                       {5, "SampleTypeNumber", "TV_PropertyInt32"})
VARDOK_IMPLEMENT_CLASS(TVClass_MESEditInvTypes, TV_Vardok, 1089,
                       {0, "MESEditInvType", "TVClass_MESEditInvType"})

// ---- Difference records ---------------------------------------------------------------------

void TVClass_MeasurementDataTypeDiff::InitProperties() {
  // Slot numbers and types here repeat the class table above, and the getters and setters in the
  // header use the same numbers, so a new or moved property has to change in all three places.
  inherited::InitProperties();
  InitProperty<TV_PropertyByte>(1);
  InitProperty<TV_PropertyString>(2);
  InitProperty<TV_PropertyString>(3);
  InitProperty<TV_PropertyString>(4);
}

void TVClass_MeasurementDataTypeDiffs::InitProperties() {
  inherited::InitProperties();
  // The item class is named here, in GetCollectionClassInfo and in the class table, and Diff casts
  // to it; the four must agree.
  LoadClassCollection(TVClass_MeasurementDataTypeDiff::StaticClass());
}

void TVClass_MeasurementDataTypeDiffs::GetCollectionClassInfo(TCollectionOptions& O) const {
  inherited::GetCollectionClassInfo(O);
  O.CollectionClass = TVClass_MeasurementDataTypeDiff::StaticClass();
}

TVClass_MeasurementDataTypeDiff* TVClass_MeasurementDataTypeDiffs::Diff(qint32 Index) const {
  return dynamic_cast<TVClass_MeasurementDataTypeDiff*>(CollectionItemClass(Index));
}

TVClass_MeasurementDataTypeDiff* TVClass_MeasurementDataTypeDiffs::Add(TMeasurementDataTypeDiffType AType,
                                                                      const QString& ADataTypeName,
                                                                      const QString& ASourceParameterName,
                                                                      const QString& ADescription) {
  // The record is created inside the collection first and filled afterwards. Nothing is sorted
  // here, so a caller that adds several records sorts once at the end.
  auto* d = AddClassToCollection<TVClass_MeasurementDataTypeDiff>();
  d->SetDataTypeDiffType(AType);
  d->SetDataTypeName(ADataTypeName);
  d->SetSourceParameterName(ASourceParameterName);
  d->SetDiffDescription(ADescription);
  return d;
}

// ---- Editor investigation types -------------------------------------------------------------

void TVClass_MESEditInvType::InitProperties() {
  inherited::InitProperties();
  InitProperty<TV_PropertyString>(1);
  InitProperty<TV_PropertyString>(2);
  InitProperty<TV_PropertyByte>(3);
  InitProperty<TV_PropertyString>(4);
  InitProperty<TV_PropertyInt32>(5);
}

void TVClass_MESEditInvTypes::InitProperties() {
  inherited::InitProperties();
  LoadClassCollection(TVClass_MESEditInvType::StaticClass());
}

void TVClass_MESEditInvTypes::GetCollectionClassInfo(TCollectionOptions& O) const {
  inherited::GetCollectionClassInfo(O);
  O.CollectionClass = TVClass_MESEditInvType::StaticClass();
}

TVClass_MESEditInvType* TVClass_MESEditInvTypes::Entry(qint32 Index) const {
  return dynamic_cast<TVClass_MESEditInvType*>(CollectionItemClass(Index));
}

// Several entries may share a registration type and differ only in their sample type; the first
// one in list order is returned.
TVClass_MESEditInvType* TVClass_MESEditInvTypes::FindINVType(TMesPointRegType ARegType) const {
  for (qint32 i = 0; i < Count(); ++i)
    if (Entry(i) && Entry(i)->InvTypeRegType() == ARegType) return Entry(i);
  return nullptr;
}

// The descriptor must match in case here, whereas BuildList ignores case when it looks for the
// last choice.
TVClass_MESEditInvType* TVClass_MESEditInvTypes::FindINVType(const QString& AInvTypeDescriptor) const {
  for (qint32 i = 0; i < Count(); ++i)
    if (Entry(i) && Entry(i)->InvTypeDesc() == AInvTypeDescriptor) return Entry(i);
  return nullptr;
}

void TVClass_MESEditInvTypes::FindINVTypeDesc(TMesPointRegType ARegType, QString& ADescriptor) const {
  if (const TVClass_MESEditInvType* e = FindINVType(ARegType)) ADescriptor = e->InvTypeDesc();
}

qint32 TVClass_MESEditInvTypes::BuildList(QStringList& AList) const {
  const QString sub = QStringLiteral("ChildWindows\\");
  return BuildList(AList, RegReadString(sub, QStringLiteral("MesEdit"), QStringLiteral("LastInvType"), QString()),
                   RegReadInteger(sub, QStringLiteral("MesEdit"), QStringLiteral("LastSampleType"), 0));
}

// One line is appended per entry, so the returned index is valid both for AList and for Entry.
// With entries A/1, B/1 and B/2 and the last choice "b" with sample type 2, the answer becomes 1
// at the first B and then 2 at the exact match. With sample type 5 it stays 1.
qint32 TVClass_MESEditInvTypes::BuildList(QStringList& AList, const QString& ALastInvType,
                                          qint32 ALastSampleType) const {
  AList.clear();
  qint32 answer = -1;
  for (qint32 i = 0; i < Count(); ++i) {
    const TVClass_MESEditInvType* e = Entry(i);
    QString text = e->InvTypeName();
    if (!e->SampleTypeName().isEmpty()) text += QStringLiteral(" : ") + e->SampleTypeName();
    AList.append(text);
    if (e->InvTypeDesc().compare(ALastInvType, Qt::CaseInsensitive) != 0) continue;
    if (answer == -1) answer = i;
    // An exact sample type overrides the first descriptor match. Number 0 counts as no sample
    // type, so it cannot win over that first match.
    if (e->SampleTypeNumber() != 0 && e->SampleTypeNumber() == ALastSampleType) answer = i;
  }
  // No match preselects the first line; -1 is left for an empty list alone.
  if (Count() > 0 && answer == -1) answer = 0;
  return answer;
}

// ---- Checks ---------------------------------------------------------------------------------

void TVClass_MeasurementDataType::COMPLEX_CheckBasicDataTypeDefs() const {
  // Group descriptors must be unique within one data type, ignoring case; the same descriptor in
  // two different types of the family is accepted. The first clash ends the whole check with an
  // exception.
  for (const TVClass_MeasurementDataType* dt : COMPLEX_List()) {
    const TVClass_MeasurementParameterGroups* groups = dt->MeasurementParameterGroups();
    for (qint32 i = 0; i < groups->Count(); ++i)
      for (qint32 k = 0; k < groups->Count(); ++k)
        if (k != i && groups->Group(k)->Descriptor().compare(groups->Group(i)->Descriptor(),
                                                             Qt::CaseInsensitive) == 0)
          throw EVardokError::CreateResFmt(
              6843, {groups->Group(i)->Descriptor(), groups->Group(i)->DisplayNameCLDefault()});
    // Field names are checked over the complete table and not just the parameters, so a parameter
    // that takes the name of a fixed column is found too.
    auto fields = TVClass_FieldDefs::CreateRoot();
    dt->FIELDDEFS_DATTYPE_GetDataTypeFieldDefs(fields.get(), dtfltp_CompleteTable);
    for (qint32 i = 0; i < fields->Count(); ++i)
      for (qint32 k = 0; k < fields->Count(); ++k)
        if (k != i && fields->FieldDef(k)->IsField(fields->FieldDef(i)->Field_Name()))
          throw EVardokError::CreateResFmt(8331, {fields->FieldDef(i)->Field_Name()});
  }
}

void TVClass_MeasurementDataType::MESPARAM_COMPLEX_BuildFieldListWithReservedName(QStringList& AList) const {
  // Lines are added to what AList already holds, and a field found in several data types of the
  // family gives one line for each.
  for (const TVClass_MeasurementDataType* dt : COMPLEX_List())
    dt->MeasurementParameterGroups()->ForEachParameter([&](const TVClass_FieldDef* f) {
      if (IsReservedFieldName(f->Field_Name()))
        AList.append(f->Field_Long() + QStringLiteral(" :   ") + f->Field_Name());
    });
}

QString TVClass_MeasurementDataType::MESPARAM_COMPLEX_BuildFieldListWithReservedNameMessage() const {
  QStringList lines;
  MESPARAM_COMPLEX_BuildFieldListWithReservedName(lines);
  // An empty text tells the caller that no reserved name is in use, so the heading must not be
  // built before this test.
  if (lines.isEmpty()) return QString();
  QString text = GetMsgText(5222) + QStringLiteral(":\r\n\r\n");
  for (const QString& l : lines) text += l + QStringLiteral("\r\n");
  return text;
}

// ---- Differences ----------------------------------------------------------------------------

namespace {

// The long name cut before its last "[" (else before its last tab), trailing
// blanks and control characters removed.
QString DiffLongName(const QString& ALong) {
  // "Depth [m]" becomes "Depth", and "Depth [top] [m]" becomes "Depth [top]", because only the
  // last bracket is taken as the unit.
  qsizetype cut = ALong.lastIndexOf(QLatin1Char('['));
  if (cut < 0) cut = ALong.lastIndexOf(QLatin1Char('\t'));
  QString s = cut >= 0 ? ALong.left(cut) : ALong;
  while (!s.isEmpty() && s.back().unicode() <= 32) s.chop(1);
  return s;
}

// Cut before the first "_", then before the first "@"; digits 2 and 3 as superscripts.
QString DiffUnit(const QString& AUnit) {
  // "m3@20" becomes "m³" and "kg/m3_dry" becomes "kg/m³". Both cuts come before the replacement,
  // so digits in the removed tail play no part.
  QString u = AUnit;
  qsizetype at = u.indexOf(QLatin1Char('_'));
  if (at >= 0) u.truncate(at);
  at = u.indexOf(QLatin1Char('@'));
  if (at >= 0) u.truncate(at);
  u.replace(QLatin1Char('2'), QChar(0x00B2));
  u.replace(QLatin1Char('3'), QChar(0x00B3));
  return u;
}

// Def points into the object owned by Copy and is valid only as long as this struct lives. Moving
// the struct keeps it valid, since the copied field itself stays where it is.
struct TPreparedField {
  std::unique_ptr<TV_Vardok> Copy;
  TVClass_FieldDef* Def = nullptr;
  QString Long;
  QString Unit;
};

// Works on a copy because the shortened name and unit are written back into the field; the
// definition passed in must stay unchanged.
TPreparedField PrepareDiffField(const TVClass_FieldDef* AField) {
  TPreparedField p;
  p.Copy = AField->CreateCopy();
  p.Def = static_cast<TVClass_FieldDef*>(p.Copy.get());
  p.Long = DiffLongName(AField->Field_Long());
  if (p.Def->Field_LongLocalizeStrings()) p.Def->Field_LongLocalizeStrings()->SetupNew(p.Long);
  p.Unit = DiffUnit(AField->Field_Unit());
  p.Def->SetField_Unit(p.Unit);
  return p;
}

}  // namespace

// The comparison runs one way: parameters that exist only in this data type give no record.
// Existing records in ADiffs are kept and sorted together with the new ones. One source parameter
// can give up to three records, for unit, field type and long name.
void TVClass_MeasurementDataType::CalculateDataTypeDiffs(const TVClass_MeasurementDataType* ASource,
                                                         TVClass_MeasurementDataTypeDiffs* ADiffs) const {
  if (!ASource || !ADiffs) return;
  auto own = TVClass_FieldDefs::CreateRoot();
  auto source = TVClass_FieldDefs::CreateRoot();
  FIELDDEFS_DATTYPE_GetDataTypeFieldDefs(own.get(), dtfltp_ParametersOnly);
  ASource->FIELDDEFS_DATTYPE_GetDataTypeFieldDefs(source.get(), dtfltp_ParametersOnly);
  const QString dataTypeName = DisplayNameCLDefault() + QStringLiteral("  [") + Descriptor() + QLatin1Char(']');
  auto add = [&](TMeasurementDataTypeDiffType AType, const TPreparedField& S, const QString& ADescription) {
    // Gives for example "Depth [DEPTH] [m]", or "Depth [DEPTH]" without a unit. This text is also
    // the sort key of the record.
    QString param = S.Long + QStringLiteral(" [") + S.Def->Field_Name() + QLatin1Char(']');
    if (!S.Unit.isEmpty()) param += QStringLiteral(" [") + S.Unit + QLatin1Char(']');
    ADiffs->Add(AType, dataTypeName, param, ADescription);
  };
  for (qint32 i = 0; i < source->Count(); ++i) {
    const TPreparedField S = PrepareDiffField(source->FieldDef(i));
    const TVClass_FieldDef* ownField = own->FindFieldDef(source->FieldDef(i)->Field_Name());
    if (!ownField) {
      add(measdtdt_ParameterMissing, S, GetMsgText(4677));
      // Without a counterpart there is nothing to compare, so a missing parameter gives just this
      // one record.
      continue;
    }
    const TPreparedField O = PrepareDiffField(ownField);
    // Different units are accepted if the unit system can convert between them; when no unit
    // system is loaded, every difference is reported. The trimmed units are compared, so "m3@20"
    // and "m3_dry" count as equal.
    if (S.Unit != O.Unit && !(VardokUnitSystem && VardokUnitSystem->IsConvertable(S.Unit, O.Unit)))
      add(measdtdt_ParameterUnitDiff, S, GetMsgTextFmt(4678, {O.Unit}));
    // Two numeric types count as compatible even if they differ. Other type differences share the
    // unit kind of record and are told apart by their description.
    if (O.Def->FieldTypeType() != S.Def->FieldTypeType() &&
        !(O.Def->FieldTypeNumeric() && S.Def->FieldTypeNumeric()))
      add(measdtdt_ParameterUnitDiff, S,
          GetMsgTextFmt(5175, {O.Def->FieldTypeDescription(), S.Def->FieldTypeDescription()}));
    // The shortened names are compared, so "Depth [m]" against "Depth [cm]" gives no record here,
    // but a difference in case does.
    if (O.Long != S.Long) add(measdtdt_ParameterLongNameDiff, S, GetMsgTextFmt(4679, {O.Long}));
  }
  ADiffs->SortUp(false);
}

// Data types are paired by descriptor and their parameters by field name. A parameter missing on
// either side is skipped: nothing is added to or removed from the targets.
void TVClass_MeasurementDataType::SYSTEM_UpdateParameterViews(const TVClass_MeasurementDataType* ASource) {
  if (!ASource) return;
  const TMeasurementDataTypeList targets = COMPLEX_List();
  for (const TVClass_MeasurementDataType* D : ASource->COMPLEX_List())
    for (TVClass_MeasurementDataType* T : targets) {
      if (T->Descriptor() != D->Descriptor()) continue;
      D->MeasurementParameterGroups()->ForEachParameter([&](const TVClass_FieldDef* f) {
        if (TVClass_FieldDef* own = T->MESPARAM_DATTYPE_FindFieldDef(f->Field_Name())) own->SYSTEM_Update(f);
      });
    }
}

// ---- Relation rows --------------------------------------------------------------------------

namespace {

// Writes the rows depth first, parent before children, and returns the next unused number.
// Starting at 1, a root with one group of two plain types gets 1 for itself, 2 for the group, 3
// and 4 for the types, and returns 5. The fourth value of a row is 1 for the root, 2 for a group
// and 3 for a nested type.
qint32 AppendRelationRows(const TVClass_MeasurementDataType* ADataType, const QString& ARoot, qint32 AParent,
                          qint32 ASort, bool AIsRoot, qint32 ANext,
                          std::vector<TVClass_MeasurementDataType::TRelationRow>& ARows) {
  const qint32 own = ANext++;
  ARows.push_back({own, AParent, ASort, AIsRoot ? 1 : 3, ADataType->Descriptor(), ARoot, ADataType->GUID()});
  const TVClass_MeasurementDataTypeGroups* groups = ADataType->MeasurementDataTypeGroups();
  for (qint32 g = 0; groups && g < groups->Count(); ++g) {
    const TVClass_MeasurementDataTypeGroup* group = groups->Group(g);
    const qint32 groupRow = ANext++;
    ARows.push_back({groupRow, own, g + 1, 2, group->Name(), ARoot, group->GUID()});
    const TVClass_MeasurementDataTypes* types = group->MeasurementDataTypes();
    // The returned number must be taken over, since a nested type may use up many numbers of its
    // own; otherwise its sibling would repeat them.
    for (qint32 i = 0; types && i < types->Count(); ++i)
      ANext = AppendRelationRows(types->DataType(i), ARoot, groupRow, i + 1, false, ANext, ARows);
  }
  return ANext;
}

}  // namespace

// The root has parent 0, so AStartID should be above 0 to keep that value distinct from the row
// numbers. The result can serve as the start of a further call that appends to the same rows.
qint32 TVClass_MeasurementDataType::COMPLEX_BuildRelations(std::vector<TRelationRow>& ARows,
                                                           qint32 AStartID) const {
  return AppendRelationRows(this, Descriptor(), 0, 1, true, AStartID, ARows);
}
