// Field lists and record columns of a measurement data type.

#include <algorithm>
#include <set>

#include "core/messages.h"
#include "model/measurements/measurement_data_type.h"
#include "model/measurements/measurement_description.h"

namespace {

// A column of fixed layout. AddFixed passes Type, Len and Dec to AddField unchanged, so an entry
// has to be written in the form AddField takes.
struct TFixedColumn {
  const char16_t* Name;
  const char16_t* Type;
  quint8 Len;
  quint8 Dec;
};

// The sample columns of every record ("DATTABS", then "MESREGEXT"), in record order.
constexpr TFixedColumn kSampleColumns[] = {
    {u"INVID", u"C", 16, 0},  {u"INVTYPE", u"C", 3, 0}, {u"SMPID", u"N", 10, 0},
    {u"SMPNAME", u"C", 40, 0}, {u"SMPDATE", u"D", 10, 0}, {u"SMPTIME", u"C", 5, 0},
    {u"PARSMPID", u"N", 10, 0}, {u"VARDOKGUID", u"C", 40, 0},
};
// Positions in kSampleColumns, to be adjusted whenever a column is inserted or moved there:
// SMPDATE is the fifth entry and so has index 4. kColPARSMPID also serves as the exclusive end of
// the database table's sample columns.
constexpr qint32 kColSMPNAME = 3, kColSMPDATE = 4, kColSMPTIME = 5, kColPARSMPID = 6;

// Columns of the dttt_val table. INVID, SMPID and PARAM_DESC open all three value tables alike;
// the entry order also sets the field numbers, since AddFixed numbers by position.
constexpr TFixedColumn kLDMVal[] = {
    {u"INVID", u"C", 16, 0},     {u"SMPID", u"N", 10, 0},     {u"PARAM_DESC", u"C", 8, 0},
    {u"MESCHAR", u"C", 1, 0},    {u"MESVALUE", u"N", 20, 8},  {u"MESUNIT", u"C", 15, 0},
    {u"MESSENSIB", u"N", 20, 8}, {u"METHODID", u"N", 4, 0},   {u"MESOPT", u"N", 10, 0},
    {u"MESSIGNIF", u"C", 10, 0}, {u"MESCOMMENT", u"M", 0, 0},
};
constexpr TFixedColumn kLDMTxt[] = {
    {u"INVID", u"C", 16, 0}, {u"SMPID", u"N", 10, 0}, {u"PARAM_DESC", u"C", 8, 0},
    {u"MESTEXT", u"C", 254, 0}, {u"MESOPT", u"N", 10, 0},
};
// Columns of the dttt_dat table. Unlike the other two value tables it gets no option columns,
// because its case returns before they are appended.
constexpr TFixedColumn kLDMDat[] = {
    {u"INVID", u"C", 16, 0}, {u"SMPID", u"N", 10, 0}, {u"PARAM_DESC", u"C", 8, 0},
    {u"MESDATE", u"D", 10, 0}, {u"MESOPT", u"N", 10, 0},
};

// Extension columns: T text of a length, D double allowing negatives, A date, S time stamp.
struct TExtColumn {
  // Serves both as the field name and as the last argument of the Add call, as with the fixed
  // columns.
  const char16_t* Name;
  char Kind;
  // Read for kind T only; the other kinds ignore it, which is why their entries carry 0.
  qint32 Len;
};
// Appended to dttt_val alone, and only with Option_ExtendedParameters. They come before the
// laboratory and quality columns, so switching this option shifts the positions of those.
constexpr TExtColumn kExtendedParameters[] = {
    {u"MESLABORAT", 'T', 100}, {u"MESLABNR", 'T', 50},    {u"MESPREPARA", 'T', 100},
    {u"MESCONFIDE", 'D', 0},   {u"MESRESRELA", 'T', 100}, {u"MESEVIDENC", 'D', 0},
    {u"MESPLAUSI", 'T', 100},  {u"MESEXTRACT", 'T', 100}, {u"MESMATRIX", 'T', 100},
    {u"MESINTERPR", 'T', 100}, {u"MESLABDATE", 'A', 0},   {u"MESLABTIME", 'T', 5},
};
constexpr TExtColumn kLabCondition[] = {
    {u"MESCOND", 'T', 100},   {u"FIELD_LAB", 'T', 100}, {u"MESMATURE", 'A', 0},
    {u"MESCREADAT", 'S', 0},  {u"MESCREAUSR", 'T', 50}, {u"MESEDITDAT", 'S', 0},
    {u"MESEDITUSR", 'T', 50},
};
constexpr TExtColumn kQualityCheck[] = {
    {u"QUALI_FLAG", 'D', 0}, {u"QUALI_TEXT", 'T', 250}, {u"QUALI_DATE", 'S', 0}, {u"QUALI_USER", 'T', 50},
};

// Numbers the new field from the current count, so the first column of an empty list gets 1 and
// the numbers stay gapless only if the list was cleared beforehand. The new field is returned so
// that the caller can still change it.
TVClass_FieldDef* AddFixed(TVClass_FieldDefs* ADefs, const TFixedColumn& C) {
  const QString name = QString::fromUtf16(C.Name);
  return ADefs->AddField(name, QString::fromUtf16(C.Type), C.Len, C.Dec, static_cast<quint16>(ADefs->Count() + 1),
                         0, name);
}

// N is deduced from the array, so a column table can grow without a count being kept in step.
template <size_t N>
void AddFixedColumns(TVClass_FieldDefs* ADefs, const TFixedColumn (&AColumns)[N]) {
  for (const TFixedColumn& c : AColumns) AddFixed(ADefs, c);
}

template <size_t N>
void AddExtColumns(TVClass_FieldDefs* ADefs, const TExtColumn (&AColumns)[N]) {
  for (const TExtColumn& c : AColumns) {
    const QString name = QString::fromUtf16(c.Name);
    switch (c.Kind) {
      case 'T': ADefs->AddTextFieldDef(name, c.Len, name); break;
      case 'D': ADefs->AddDoubleFieldDef(name, name); break;
      case 'A': ADefs->AddDateFieldDef(name, name); break;
      // Takes S, but also any letter not handled above, so a new kind needs its own case or it
      // silently becomes a time stamp.
      default: ADefs->AddTimeStampFieldDef(name, name); break;
    }
  }
}

}  // namespace

// Rebuilds the list from scratch: first the sample columns that AKind asks for, then the
// parameters of the groups. With dtfltp_ParametersOnly the sample part stays empty.
void TVClass_MeasurementDataType::FIELDDEFS_DATTYPE_GetDataTypeFieldDefs(TVClass_FieldDefs* AFieldDefs,
                                                                         TDataTypeFieldListType AKind) const {
  if (!AFieldDefs) return;
  AFieldDefs->FreeAll();
  auto addColumn = [&](qint32 AColumn) {
    TVClass_FieldDef* f = AddFixed(AFieldDefs, kSampleColumns[AColumn]);
    // The column table holds SMPDATE as a plain date; the switch to a time stamp is made on the
    // new field, so the shared constant stays unchanged.
    if (AColumn == kColSMPDATE && INFO_UseTimeStamp()) f->MES_SMPDateToTimeStamp();
  };
  switch (AKind) {
    case dtfltp_CompleteTable:
      // MESPARAM_DATATYPE_ParameterStart is the first column after the sample columns. It may not
      // exceed the 8 entries of kSampleColumns, since it bounds the index into that array here and
      // in the lookups below.
      for (qint32 c = 0; c < MESPARAM_DATATYPE_ParameterStart; ++c) addColumn(c);
      break;
    case dtfltp_DatabaseTable:
      // Stops before PARSMPID: columns 0 to 5, INVID to SMPTIME, are taken, while PARSMPID and
      // VARDOKGUID are left out.
      for (qint32 c = 0; c < kColPARSMPID; ++c) addColumn(c);
      break;
    case dtfltp_UserParameters:
      if (Option_WithName()) addColumn(kColSMPNAME);
      if (Option_WithDateTime()) addColumn(kColSMPDATE);
      // A time is shown only together with a date, so Option_WithTime has no effect when
      // Option_WithDateTime is off.
      if (Option_WithDateTime() && Option_WithTime()) addColumn(kColSMPTIME);
      break;
    case dtfltp_ParametersOnly:
      break;
  }
  // The parameters have to follow the sample columns. In the complete table this puts the first
  // one at MESPARAM_DATATYPE_ParameterStart, the numbering FIELDDEFS_DATTYPE_FindFieldIndex relies
  // on.
  MeasurementParameterGroups()->MESPARAM_GetParameters(AFieldDefs);
}

// Builds the columns of one physical table. Cases that end in break go on to the optional
// laboratory and quality columns; those that return are finished.
void TVClass_MeasurementDataType::FIELDDEFS_DATTYPE_GetDataTypeTableFieldDefs(TDataTypeTableType ATableKind,
                                                                              TVClass_FieldDefs* AFieldDefs) const {
  if (!AFieldDefs) return;
  switch (ATableKind) {
    case dttt_tab01:
      // The called method clears the list itself and adds the parameters too, so nothing may be
      // put into the list before this call.
      FIELDDEFS_DATTYPE_GetDataTypeFieldDefs(AFieldDefs, dtfltp_DatabaseTable);
      return;
    case dttt_val:
      AFieldDefs->FreeAll();
      AddFixedColumns(AFieldDefs, kLDMVal);
      if (Option_ExtendedParameters()) AddExtColumns(AFieldDefs, kExtendedParameters);
      break;
    case dttt_txt:
      AFieldDefs->FreeAll();
      AddFixedColumns(AFieldDefs, kLDMTxt);
      break;
    case dttt_dat:
      AFieldDefs->FreeAll();
      AddFixedColumns(AFieldDefs, kLDMDat);
      return;
  }
  if (Option_LabCondition()) AddExtColumns(AFieldDefs, kLabCondition);
  if (Option_QualityCheck()) AddExtColumns(AFieldDefs, kQualityCheck);
}

// The entries are the descriptors of the parameter groups, one for each group in stored order; the
// single parameters are not listed.
void TVClass_MeasurementDataType::PARAMS_GetNames(QStringList& AList) const {
  AList.clear();
  const TVClass_MeasurementParameterGroups* groups = MeasurementParameterGroups();
  for (qint32 i = 0; i < groups->Count(); ++i) AList.append(groups->Group(i)->Descriptor());
}

// Gives the column of a field in the complete record, or -1. Sample columns are tried first and
// therefore win over a parameter of the same name. Parameters are numbered on through all groups:
// the third one overall has the index MESPARAM_DATATYPE_ParameterStart + 2.
qint32 TVClass_MeasurementDataType::FIELDDEFS_DATTYPE_FindFieldIndex(const QString& AName) const {
  for (qint32 c = 0; c < MESPARAM_DATATYPE_ParameterStart; ++c)
    if (AName.compare(QString::fromUtf16(kSampleColumns[c].Name), Qt::CaseInsensitive) == 0) return c;
  qint32 column = MESPARAM_DATATYPE_ParameterStart;
  qint32 found = -1;
  MeasurementParameterGroups()->ForEachParameter([&](const TVClass_FieldDef* f) {
    // The walk goes on after a hit, so the test on found keeps the first match when two parameters
    // share a name.
    if (found < 0 && f->IsField(AName)) found = column;
    ++column;
  });
  return found;
}

// Finds sample columns as well as parameters and sets AIndex to the matching record column. The
// result is null exactly when no field was found, or when the index leads to no parameter. The
// returned field stays owned by this data type.
TVClass_FieldDef* TVClass_MeasurementDataType::FIELDDEFS_DATTYPE_FindFieldDef(const QString& AName,
                                                                              qint32& AIndex) const {
  AIndex = -1;
  for (qint32 c = 0; c < MESPARAM_DATATYPE_ParameterStart; ++c)
    if (AName.compare(QString::fromUtf16(kSampleColumns[c].Name), Qt::CaseInsensitive) == 0) {
      // The sample fields are no part of the parameter groups, so they are created on the first
      // hit and kept in FSampleColumns; later calls return the same objects.
      if (!FSampleColumns) {
        FSampleColumns = TVClass_FieldDefs::CreateRoot();
        AddFixedColumns(FSampleColumns.get(), kSampleColumns);
      }
      AIndex = c;
      return FSampleColumns->FieldDef(c);
    }
  AIndex = FIELDDEFS_DATTYPE_FindFieldIndex(AName);
  return AIndex >= 0 ? MESPARAM_DATTYPE_FindFieldDefByIndex(AIndex) : nullptr;
}

TVClass_FieldDef* TVClass_MeasurementDataType::FIELDDEFS_DATTYPE_FindFieldDef(const QString& AName) const {
  qint32 index = -1;
  return FIELDDEFS_DATTYPE_FindFieldDef(AName, index);
}

// Searches the parameters only, so a name such as SMPDATE is found here only if a group defines
// it. Case is ignored, and for duplicate names the first group in stored order wins.
TVClass_FieldDef* TVClass_MeasurementDataType::MESPARAM_DATTYPE_FindFieldDef(const QString& AName) const {
  const TVClass_MeasurementParameterGroups* groups = MeasurementParameterGroups();
  for (qint32 g = 0; g < groups->Count(); ++g)
    if (const TVClass_FieldDefs* defs = groups->Group(g)->ParamDefs())
      for (qint32 f = 0; f < defs->Count(); ++f)
        if (defs->FieldDef(f)->Field_Name().compare(AName, Qt::CaseInsensitive) == 0) return defs->FieldDef(f);
  return nullptr;
}

QString TVClass_MeasurementDataType::MESPARAM_DATTYPE_GetFieldLongDisplay(const QString& AFieldName) const {
  const TVClass_FieldDef* f = MESPARAM_DATTYPE_FindFieldDef(AFieldName);
  return f ? f->Field_Long() : QString();
}

// Turns a record column back into its parameter, the reverse of FIELDDEFS_DATTYPE_FindFieldIndex.
// Columns below the parameter start are sample columns and give null, as does an index past the
// last parameter. Both methods count in ForEachParameter order and have to stay in step.
TVClass_FieldDef* TVClass_MeasurementDataType::MESPARAM_DATTYPE_FindFieldDefByIndex(qint32 AColumn) const {
  if (AColumn < MESPARAM_DATATYPE_ParameterStart) return nullptr;
  qint32 column = MESPARAM_DATATYPE_ParameterStart;
  TVClass_FieldDef* found = nullptr;
  MeasurementParameterGroups()->ForEachParameter([&](TVClass_FieldDef* f) {
    if (column++ == AColumn) found = f;
  });
  return found;
}

TVClass_FieldDef* TVClass_MeasurementDataType::MESPARAM_DATTYPE_FindFieldDefByParamID(quint32 AID) const {
  return MeasurementParameterGroups()->MESPARAM_FindFieldDefByParamID(AID);
}

// DEPTH takes precedence over VDEPTH. Each name is first checked among the parameters and only
// then turned into a record column; -1 means that neither exists.
qint32 TVClass_MeasurementDataType::MESPARAM_DATTYPE_FindDEPTHFieldIndex() const {
  qint32 index = -1;
  if (MESPARAM_DATTYPE_FindFieldDef(QStringLiteral("DEPTH")))
    index = FIELDDEFS_DATTYPE_FindFieldIndex(QStringLiteral("DEPTH"));
  else if (MESPARAM_DATTYPE_FindFieldDef(QStringLiteral("VDEPTH")))
    index = FIELDDEFS_DATTYPE_FindFieldIndex(QStringLiteral("VDEPTH"));
  return index;
}

qint32 TVClass_MeasurementDataType::MESPARAM_COMPLEX_Count() const {
  qint32 n = 0;
  for (const TVClass_MeasurementDataType* dt : COMPLEX_List()) n += dt->INFO_FieldCount();
  return n;
}

// Files a copy under the group named in the field's own Field_Grp. The group must already exist:
// none is created, and false is returned instead. Names are not checked for duplicates.
bool TVClass_MeasurementDataType::MESPARAM_DATTYPE_AddFieldDef(const TVClass_FieldDef* AFieldDef) {
  if (!AFieldDef) return false;
  TVClass_MeasurementParameterGroup* g = MeasurementParameterGroups()->GROUPS_FindGroup(AFieldDef->Field_Grp());
  if (!g) return false;
  g->ParamDefs()->AddClassCopyToCollection(AFieldDef);
  return true;
}

void TVClass_MeasurementDataType::MESPARAM_DATTYPE_ClearAllParameters() {
  const TVClass_MeasurementParameterGroups* groups = MeasurementParameterGroups();
  for (qint32 g = 0; g < groups->Count(); ++g) groups->Group(g)->ParamDefs()->FreeAll();
}

// The list that holds a field decides its group, and the group name stored in the field is brought
// into line with it. MESPARAM_DATTYPE_AddFieldDef chooses the target by that stored name, so a
// stale one would send a copy elsewhere. Names differing only in case are left alone.
void TVClass_MeasurementDataType::FIXInvalidFieldDefGroup() {
  const TVClass_MeasurementParameterGroups* groups = MeasurementParameterGroups();
  for (qint32 g = 0; g < groups->Count(); ++g) {
    TVClass_MeasurementParameterGroup* group = groups->Group(g);
    TVClass_FieldDefs* defs = group->ParamDefs();
    for (qint32 f = 0; f < defs->Count(); ++f)
      if (defs->FieldDef(f)->Field_Grp().compare(group->Descriptor(), Qt::CaseInsensitive) != 0)
        defs->FieldDef(f)->SetField_Grp(group->Descriptor());
  }
}

void TVClass_MeasurementDataType::MESPARAM_DATTYPE_ReduceOnFieldList(const QStringList& AFieldList) {
  MeasurementParameterGroups()->MESPARAM_ReduceOnFieldList(AFieldList);
}

// ---- Parameter ids --------------------------------------------------------------------------

bool TVClass_MeasurementDataType::MESPARAM_DATATYPE_CheckParamIDs(quint32 ALastUsedParamID) {
  // Stays true only if no id had to be replaced. The first field with an id keeps it; zeros and
  // repeats get new ones: ids 7, 0, 7 with a last used id of 20 become 7, 21, 22, and the result
  // is false.
  bool unchanged = true;
  std::set<quint32> seen;
  MeasurementParameterGroups()->ForEachParameter([&](TVClass_FieldDef* f) {
    const quint32 id = f->Param_ID();
    if (id == 0 || seen.count(id)) {
      // New ids are not compared with those already seen, so the caller has to pass a value at
      // least as high as the highest id in use.
      f->SetParam_ID(++ALastUsedParamID);
      unchanged = false;
    }
    // Read again from the field, because the id may just have been replaced.
    seen.insert(f->Param_ID());
  });
  return unchanged;
}

quint32 TVClass_MeasurementDataType::MESPARAM_COMPLEX_PARAMID_GetHighest() const {
  quint32 highest = 0;
  for (const TVClass_MeasurementDataType* dt : COMPLEX_List())
    highest = std::max(highest, dt->MeasurementParameterGroups()->PARAMID_GetHighest());
  return highest;
}

void TVClass_MeasurementDataType::MESPARAM_COMPLEX_PARAMID_ClearAll() {
  for (TVClass_MeasurementDataType* dt : COMPLEX_List()) dt->MeasurementParameterGroups()->PARAMID_ClearAll();
}

quint32 TVClass_MeasurementDataType::MESPARAM_COMPLEX_PARAMID_Actualize(quint32 AHighestParamID) {
  // Numbering starts no lower than 50000: an argument of 120 is raised to 50000, while 60000 is
  // kept.
  quint32 current = std::max<quint32>(AHighestParamID, 50000);
  for (TVClass_MeasurementDataType* dt : COMPLEX_List()) {
    TVClass_MeasurementParameterGroups* groups = dt->MeasurementParameterGroups();
    groups->PARAMID_Actualize(current);
    // The highest id this data type reports after its pass becomes the starting value for the next
    // one in the list.
    current = groups->PARAMID_GetHighest();
  }
  return current;
}

void TVClass_MeasurementDataType::MESPARAM_COMPLEX_ResetValueCount() {
  for (TVClass_MeasurementDataType* dt : COMPLEX_List())
    dt->MeasurementParameterGroups()->MESPARAM_ResetValueCount();
}

void TVClass_MeasurementDataType::MESPARAM_COMPLEX_ChangeDictionaryItemDescriptor(const QString& AOld,
                                                                                  const QString& ANew) {
  for (TVClass_MeasurementDataType* dt : COMPLEX_List())
    dt->MeasurementParameterGroups()->MESPARAM_ChangeDictionaryItemDescriptor(AOld, ANew);
}

// Asks this data type alone, without its sub-types. An empty descriptor never counts as needed,
// and case is ignored.
bool TVClass_MeasurementDataType::DICT_Need(const QString& ADescriptor) const {
  if (ADescriptor.isEmpty()) return false;
  QStringList list;
  MeasurementParameterGroups()->DICT_GetList(list);
  return list.contains(ADescriptor, Qt::CaseInsensitive);
}

// Adds to the caller's list without clearing it, so the lists of several data types can be
// gathered in one.
void TVClass_MeasurementDataType::DICT_COMPLEX_GetList(QStringList& AList) const {
  for (const TVClass_MeasurementDataType* dt : COMPLEX_List()) dt->MeasurementParameterGroups()->DICT_GetList(AList);
}

void TVClass_MeasurementDataType::COMPLEX_ConvertDynamicUnitToUCSSystem() {
  for (TVClass_MeasurementDataType* dt : COMPLEX_List()) {
    dt->MeasurementParameterGroups()->ConvertDynamicUnitToUCSSystem();
    // Formulas written for the old dynamic units would convert twice.
    if (dt->CalcFormulas()) dt->CalcFormulas()->RemoveFPSFormulas();
  }
}
