/*
 * Sets up the laboratory part of a report: the result fields, the data types its lines use, and
 * the default contents of each parameter. Result fields are addressed by index, so the order of
 * the field table, the key tables and the stored start indexes must fit together.
 * PrepareListCompareReferences has to run first, then AddLaborParams with list-compare values,
 * which notes where those fields start, and then PrepareLaborParameters, which fills contents by
 * these indexes. Source records are gathered separately in one object table, created by the first
 * source and dropped by DoneObjectData.
 */
#include "graphics/reports/report_labor.h"

#include <algorithm>
#include <span>

#include "core/messages.h"
#include "core/number_text.h"
#include "core/text_macros.h"
#include "core/text_search.h"
#include "drawing/graphic_interfaces.h"
#include "graphics/elements/text_params.h"
#include "graphics/reports/mes_value_extensions.h"
#include "graphics/reports/report.h"
#include "graphics/reports/report_labor_lines.h"
#include "model/dictionaries/unit_system.h"
#include "framework/persistent/node_tree.h"
#include "framework/persistent/tv_property.h"
#include "model/measurements/measurement_data_type.h"
#include "model/measurements/measurement_description.h"
#include "model/measurements/measurement_parameter_groups.h"
#include "model/tables/comparison_lists.h"
#include "model/tables/field_def.h"
#include "model/tables/field_defs.h"
#include "model/tables/table.h"
#include "model/tables/table_data.h"
#include "model/tables/table_structure.h"

VARDOK_IMPLEMENT_CLASS(TVClass_ReportLabor, TV_Vardok, 504, {1, "LaborLines", "TVClass_ReportLaborLines"},
                       {2, "ShowMultiAnalyses", "TV_PropertyBoolean"}, {3, "MultiAnalysesCount", "TV_PropertyWord16"})

namespace {

// One fixed result field. A date becomes type D with width 10, any other field type C with width
// 254.
struct TLaborField {
  const char* Name;
  bool IsDate;
  quint16 LongMsg;
  // Method fields: "Method", a blank and this message; 0 for none.
  quint16 MethodMsg = 0;
  // Appended to the long name.
  const char* Suffix = "";
};

// The position in this table is the field's offset from the start of the laboratory fields, and
// the key tables below refer to it by number: 4 is %MESPARAMDEFAULTMETHOD, 9 is
// %MESPARAMMETHODNAME. An entry inserted in the middle shifts all later offsets. The array size is
// fixed, so a missing entry would leave a null name at the end without a compile error.
constexpr TLaborField kLaborFields[lfp_FixedFieldCount] = {
    {"%MESPARAMLONG", false, 3712},
    {"%MESPARAMSHORT", false, 3713},
    {"%MESPARAMVALUE", false, 6151},
    {"%MESPARAMDEFAULTUNIT", false, 5876},
    {"%MESPARAMDEFAULTMETHOD", false, 3687},
    {"%MESPARAMDEFAULTQUANTIFLIMIT", false, 3688},
    {"%MESPARAMADDCHAR", false, 7403},
    {"%MESPARAMUNIT", false, 6317},
    {"%MESPARAMQUANTIFLIMIT", false, 7441},
    {"%MESPARAMMETHODNAME", false, 7457},
    {"%MESPARAMMETHODDIN", false, 6575, 7452},
    {"%MESPARAMMETHODEU", false, 6575, 7454},
    {"%MESPARAMMETHODISO", false, 6575, 7455},
    {"%MESPARAMMETHODCOMMENT", false, 6575, 2778},
    {"%MESPARAMCOMMENT", false, 6802},
    {"%MESPARAMLABORATORY", false, 7891},
    {"%MESPARAMSAMPLENR", false, 7892},
    {"%MESPARAMDETECTIONLIMIT", false, 6607},
    {"%MESPARAMCONFIDENCE", false, 7893},
    {"%MESPARAMMATRIX", false, 7888},
    {"%MESPARAMEXTRACTION", false, 7894},
    {"%MESPARAMLABDATE", true, 6161},
    {"%MESPARAMLABTIME", false, 6167},
    {"%MESPARAMPLAUSIBILITY", false, 7895},
    {"%MESPARAMSAMPLEPREPARATION", false, 7896},
    {"%MESPARAMRESULTREFERENCE", false, 7897},
    {"%MESPARAMINTERPRETATION", false, 7898},
    {"%MESPARAMDEFAULTMETHDIN", false, 7912},
    {"%MESPARAMDEFAULTMETHEU", false, 7913},
    {"%MESPARAMDEFAULTMETHISO", false, 7914},
    {"%MESPARAMDEFAULTMETHCOMMENT", false, 7915},
    {"%MESPARAMDEFAULTCOMMENT", false, 7916},
    {"%MESPARAMDEFAULTLABORATORY", false, 7917},
    {"%MESPARAMDEFAULTSAMPLENR", false, 7918},
    {"%MESPARAMDEFAULTDETECTIONLIMIT", false, 7919},
    {"%MESPARAMDEFAULTCONFIDENCE", false, 7920},
    {"%MESPARAMDEFAULTMATRIX", false, 7921},
    {"%MESPARAMDEFAULTEXTRACTION", false, 7922},
    {"%MESPARAMDEFAULTLABDATE", false, 7923},
    {"%MESPARAMDEFAULTLABTIME", false, 7924},
    {"%MESPARAMDEFAULTPLAUSIBILITY", false, 7925},
    {"%MESPARAMDEFAULTSAMPLEPREPARATION", false, 7926},
    {"%MESPARAMDEFAULTRESULTREFERENCE", false, 7927},
    {"%MESPARAMDEFAULTINTERPRETATION", false, 7928},
    {"%MESPARAMLABCONDITION", false, 6044},
    {"%MESPARAMLABDEPARTMENT", false, 6047},
    {"%MESPARAMMATURITY", true, 6043},
    {"%MESPARAMCREATEDATE", true, 6048},
    {"%MESPARAMCREATEUSER", false, 6050},
    {"%MESPARAMMODIFYDATE", true, 6054},
    {"%MESPARAMMODIFYUSER", false, 6055},
    {"%MESPARAMLONGENG", false, 6072},
    {"%MESPARAMLONGFRA", false, 6073},
    {"%MESPARAMLONGPRT", false, 6074},
    {"%MESPARAMQUALITYFLAG", false, 6160},
    {"%MESPARAMQUALITYTEXT", false, 6162},
    {"%MESPARAMQUALITYDATE", false, 6165},
    {"%MESPARAMQUALITYUSER", false, 6166},
    {"%MESPARAMAGS", false, 8688},
    {"%MESPARAMSYSPROPEXP", false, 7095, 0, " EXP"},
    {"%MESPARAMSYSPROPCAS", false, 7095, 0, " CAS"},
};

QString LaborFieldLongName(const TLaborField& AField) {
  QString name = GetMsgText(AField.LongMsg);
  if (AField.MethodMsg) name += u' ' + GetMsgText(AField.MethodMsg);
  // The EXP and CAS fields share message 7095; only the suffix tells their long names apart.
  return name + QString::fromLatin1(AField.Suffix);
}

// A key whose default fills the result fields at the given positions.
struct TLaborKey {
  const char* Key;
  // Offsets into kLaborFields, not final field indexes. Only the first PositionCount entries are
  // read, so the 0 in a one-position row is filler and does not mean field 0.
  qint32 Positions[2];
  qint32 PositionCount;
  bool OnlyWithProject;
};

// In the order the contents are prepared; the list-compare values come after the
// AGS name. Three keys are spelled as the stored field properties spell them.
constexpr TLaborKey kKeysBeforeLimits[] = {
    {"DEFAULTMETHOD", {4, 9}, 2, false},
    {"DEFAULTQUANTIFLIMIT", {5, 8}, 2, false},
    {"DEFAULTCOMMENT", {14, 31}, 2, false},
    {"DEFAULTLABORATY", {15, 32}, 2, false},
    {"DEFAULTSAMPLENR", {16, 33}, 2, false},
    {"DEFAULTDETECTIONLIMIT", {17, 34}, 2, false},
    {"DEFAULTCONFIDENCE", {18, 35}, 2, false},
    {"DEFAULTMATRIX", {19, 36}, 2, false},
    {"DEFAULTEXTRACTION", {20, 37}, 2, false},
    {"DFEAULTLABDATE", {21, 38}, 2, false},
    {"DFEAULTLABTIME", {22, 39}, 2, false},
    {"DEFAULTPLAUSIBILITY", {23, 40}, 2, false},
    {"DEFAULTSAMPLEPREPARATION", {24, 41}, 2, false},
    {"DEFAULTRESULTREFERENCE", {25, 42}, 2, false},
    {"DEFAULTINTERPRETATION", {26, 43}, 2, false},
    {"%MESPARAMLONGENG", {lfp_LongEng, 0}, 1, true},
    {"%MESPARAMLONGFRA", {lfp_LongFra, 0}, 1, true},
    {"%MESPARAMLONGPRT", {lfp_LongPrt, 0}, 1, true},
    {"%MESPARAMAGS", {lfp_AGS, 0}, 1, true},
};
// None of these keys requires a project description; the properties of the system field are enough
// to fill them.
constexpr TLaborKey kKeysAfterLimits[] = {
    {"%MESPARAMQUALITYFLAG", {lfp_QualityFlag, 0}, 1, false},
    {"%MESPARAMQUALITYTEXT", {lfp_QualityText, 0}, 1, false},
    {"%MESPARAMQUALITYDATE", {lfp_QualityDate, 0}, 1, false},
    {"%MESPARAMQUALITYUSER", {lfp_QualityUser, 0}, 1, false},
    {"EXP", {lfp_SysPropEXP, 0}, 1, false},
    {"CAS", {lfp_SysPropCAS, 0}, 1, false},
};

// The parameter field S of data type D in a measurement description; nil when either is missing.
const TVClass_FieldDef* FindParameterField(const TVClass_MeasurementDescription* ADescription, const QString& ADatType,
                                           const QString& AShortName) {
  // A null description gives null here, so a caller without a project can pass its description on
  // unchecked.
  const TVClass_MeasurementDataType* dataType =
      ADescription ? ADescription->DATATYPE_COMPLEX_FindDataType(ADatType) : nullptr;
  return dataType ? dataType->MESPARAM_DATTYPE_FindFieldDef(AShortName) : nullptr;
}

// The project's field definition decides first (its method number and quantification
// limit before its properties); the system's properties fill what it leaves empty.
QString KeyDefault(const char* AKey, const TVClass_FieldDef* ASystemField, const TVClass_FieldDef* AProjectField) {
  const QString key = QString::fromLatin1(AKey);
  QString value;
  if (AProjectField) {
    // The method is stored as a number and shown by name. A text that is not a number leaves the
    // value empty, and so does a number without a name; both fall through to the property below.
    if (key == u"DEFAULTMETHOD") {
      bool ok = false;
      AProjectField->Field_Met().toInt(&ok);
      if (ok) value = TVClass_MesValueExtensions::GetMethodNameByID(AProjectField->Field_Met());
    } else if (key == u"DEFAULTQUANTIFLIMIT") {
      value = AProjectField->Field_Dtl();
    }
    if (value.isEmpty()) value = AProjectField->GetProperty(key);
  }
  // The system is asked only when the project gave nothing. A project limit of 0.05 therefore wins
  // over a system default of 0.1, and an empty project limit lets the project's property and then
  // the system's decide.
  if (value.isEmpty() && ASystemField) value = ASystemField->GetProperty(key);
  return value;
}

}  // namespace

// ---- Definition -----------------------------------------------------------------------------

void TVClass_ReportLabor::InitProperties() {
  inherited::InitProperties();
  InitVardokClass<TVClass_ReportLaborLines>(1, 1);
  InitProperty<TV_PropertyByte>(2);
  // The default of 1 is set only when InitProperty returns true. With a count of 1, AddLaborParams
  // adds no further value fields, because its loop starts at 2.
  if (InitProperty<TV_PropertyWord16>(3)) SetMultiAnalysesCount(1);
}

// Both lists start out empty with each new runtime, while the object table stays null until
// AppendToObjectData receives its first source.
void TVClass_ReportLabor::CreateRuntimeData() {
  inherited::CreateRuntimeData();
  FObjectData.reset();
  FLaborParameters = std::make_unique<TLaborParameters>();
  FListCompareReferences = std::make_unique<TLaborListCompareReferences>();
}

void TVClass_ReportLabor::FreeRuntimeData() {
  // The data of this class go before the inherited part, the reverse of the order in which
  // CreateRuntimeData sets them up.
  DoneObjectData();
  FLaborParameters.reset();
  FListCompareReferences.reset();
  inherited::FreeRuntimeData();
}

QString TVClass_ReportLabor::GetUserClassName() const { return GetMsgText(3681); }

TVClass_ReportLaborLines* TVClass_ReportLabor::LaborLines() const { return GetObjectAs<TVClass_ReportLaborLines>(1); }

// Appends the fixed fields in table order, so a caller has to remember the field count before the
// call: it is the ALaborStart of PrepareLaborParameters. With 5 fields already present, the method
// name at offset 9 gets index 14.
void TVClass_ReportLabor::AddLaborParams(TVClass_FieldDefs& ADestFields, bool AAddLCValues) {
  for (const TLaborField& f : kLaborFields)
    ADestFields.AddField(QString::fromLatin1(f.Name), f.IsDate ? QStringLiteral("D") : QStringLiteral("C"),
                         f.IsDate ? 10 : 254, 0, LaborFieldLongName(f));
  if (AAddLCValues) {
    // The start is taken before the first field is added, so that reference k owns field
    // LCValuesStartFld + k. The references must not change between this loop and
    // PrepareLaborParameter, which uses the same k.
    LCValuesStartFld = ADestFields.Count();
    for (qint32 i = 0; i < ListCompareReferences().Count(); ++i) {
      const QString name = ListCompareReferences().Reference(i)->FieldName;
      ADestFields.AddField(name, QStringLiteral("C"), 254, 0, name);
    }
  } else {
    // -1 states that the field list has no list-compare fields; an index from an earlier call must
    // not survive.
    LCValuesStartFld = -1;
  }
  MultiAnalysesStartFld = ADestFields.Count();
  // The first value is already in the fixed table as %MESPARAMVALUE, so numbering starts at 2: a
  // count of 3 adds %MESPARAMVALUE2 and %MESPARAMVALUE3.
  for (qint32 n = 2; n <= MultiAnalysesCount(); ++n)
    ADestFields.AddField(QStringLiteral("%MESPARAMVALUE") + QString::number(n), QStringLiteral("C"), 254, 0,
                         GetMsgText(6151) + u' ' + QString::number(n));
}

void TVClass_ReportLabor::AddLaborParameters(TVClass_VardokTree* ATree) {
  if (!ATree) return;
  TVClass_VardokTreeNode* node = ATree->AddNameDescriptorNode(nullptr, quint16(3681), QStringLiteral("CALCPARS"), 132, nullptr);
  // A temporary structure serves only to produce the field names for the tree. AddLaborParams also
  // writes the start indexes of this object, so after this call they describe the temporary
  // structure until the fields of a result table are added.
  auto structure = TVClass_TableStructure::CreateLocal();
  AddLaborParams(*structure->FieldDefs(), false);
  structure->FieldDefs()->AddFieldNamesToTree(ATree, node, 0, QString());
}

// Adds to AList without clearing it, so a caller can collect over several reports. Empty and
// already listed types are skipped, and the order of first use is kept.
void TVClass_ReportLabor::GetUsedDatTypes(QStringList& AList) const {
  auto add = [&AList](const QString& ADatType) {
    if (!ADatType.isEmpty() && !AList.contains(ADatType)) AList.append(ADatType);
  };
  const TVClass_ReportLaborLines* lines = LaborLines();
  for (qint32 i = 0; lines && i < lines->Count(); ++i) {
    const TVClass_ReportLaborLine* line = lines->Line(i);
    if (!line) continue;
    switch (line->LineType()) {
      case rplb_MesParam:
        add(line->LineParam()->GetDatType());
        break;
      case rplb_Text: {
        QStringList prefixes;
        // A text line has no data type of its own; the types are the prefixes of the dollar names
        // in its text, and one text can name several.
        StrCollectDollarPrefixes(line->LineText()->TextParams()->Text(), prefixes);
        for (const QString& prefix : prefixes) add(prefix);
        break;
      }
      case rplb_MesProg:
        add(line->LineMesProg()->DatType());
        break;
      // Page breaks and dynamic captions add no data type. They are listed explicitly so that the
      // switch shows each line type as handled.
      case rplb_NewPage:
      case rplb_DynamicCaptions:
        break;
    }
  }
}

namespace {

// GetMesProgram and SetMesProgram both go through this search, so they read and write the same
// line even when the report has several programme lines.
TVClass_ReportLaborLineMesProg* FirstProgrammeLine(const TVClass_ReportLaborLines* ALines) {
  for (qint32 i = 0; ALines && i < ALines->Count(); ++i)
    if (const TVClass_ReportLaborLine* line = ALines->Line(i); line && line->LineType() == rplb_MesProg)
      return line->LineMesProg();
  return nullptr;
}

}  // namespace

bool TVClass_ReportLabor::GetMesProgram(QString& DatType, QString& MesProgName) const {
  const TVClass_ReportLaborLineMesProg* programme = FirstProgrammeLine(LaborLines());
  // Without a programme line both output texts keep what the caller put there, so the result has
  // to be checked before they are used.
  if (!programme) return false;
  DatType = programme->DatType();
  MesProgName = programme->MesProgName();
  return true;
}

bool TVClass_ReportLabor::SetMesProgram(const QString& DatType, const QString& MesProgName) {
  TVClass_ReportLaborLineMesProg* programme = FirstProgrammeLine(LaborLines());
  // No line is created for a report that has none; the false result tells the caller that nothing
  // was stored.
  if (!programme) return false;
  programme->SetDatType(DatType);
  programme->SetMesProgName(MesProgName);
  return true;
}

// The first source decides the structure of the collected table. A later source with other fields
// is skipped without a message, because its records would not fit the columns.
void TVClass_ReportLabor::AppendToObjectData(const TVClass_Table* ASource, void* ACurrentObject) {
  if (!ASource) return;
  if (FObjectData) {
    if (!FObjectData->FieldDefs()->HasSameFields(ASource->FieldDefs())) return;
  } else {
    // The table changes hands from the local owner to FObjectData, which frees it through
    // TTableDeleter. Its structure must be assigned before the first records are appended below.
    FObjectData.reset(TVClass_Table::CreateLocal().release());
    FObjectData->GetTableStructure()->AssignClass(ASource->GetTableStructure());
  }
  FObjectData->GetTableData()->AppendRecords(ASource->GetTableData(), ACurrentObject);
}

void TVClass_ReportLabor::DoneObjectData() { FObjectData.reset(); }

// Defined here because deleting needs the complete table class, which this source includes.
void TVClass_ReportLabor::TTableDeleter::operator()(TVClass_Table* ATable) const { delete ATable; }

// ---- Preparation ----------------------------------------------------------------------------

void TVClass_ReportLabor::PrepareListCompareReferences() {
  // The old references go before the early returns, so a labor part outside a report ends with an
  // empty list rather than a stale one.
  ListCompareReferences().FreeAll();
  const auto* report = dynamic_cast<const TVClass_Report*>(GetParentClass(TVClass_Report::StaticClass()));
  if (!report) return;
  QStringList names;
  const TVClass_ReportCols* columns = report->ReportCols();
  for (qint32 i = 0; columns && i < columns->Count(); ++i) {
    const TVClass_ReportCol* column = columns->Column(i);
    if (!column || !column->GetTextParams()) continue;
    QStringList references;
    StrExtractDollarNames(column->GetTextParams()->Text(), references, nullptr, false, false, false);
    for (const QString& reference : references) {
      if (!StrContainsText(QStringLiteral("%LCVALUE:"), reference)) continue;
      // The part after the first colon is the name: "%LCVALUE:Soil#Limits" gives "Soil#Limits",
      // which is split at the # further down into group "Soil" and list "Limits".
      const QString name = reference.mid(reference.indexOf(u':') + 1);
      // Names are compared without case, so a list used in several columns is taken once, in the
      // spelling found first.
      const bool known = std::any_of(names.cbegin(), names.cend(), [&name](const QString& n) {
        return n.compare(name, Qt::CaseInsensitive) == 0;
      });
      if (!name.isEmpty() && !known) names.append(name);
    }
  }
  // Sorting makes the order of the fields independent of the order in which the report columns
  // mention the lists.
  std::stable_sort(names.begin(), names.end(),
                   [](const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive) < 0; });
  if (!VardokMeasurementDescription) return;
  const TMeasurementDataTypeList dataTypes = VardokMeasurementDescription->COMPLEX_AllDataTypes();
  for (const QString& name : names) {
    const qsizetype hash = name.indexOf(u'#');
    const QString groupName = hash < 0 ? name : name.left(hash);
    const QString listName = hash < 0 ? QString() : name.mid(hash + 1);
    // The search does not stop at the first hit: one name can exist in several data types, and
    // each of them gets its own reference. PrepareLaborParameter later picks the one that matches
    // its data type.
    for (const TVClass_MeasurementDataType* dataType : dataTypes) {
      const TVClass_CompListGroups* groups = dataType ? dataType->CompareLists() : nullptr;
      const auto* group = groups ? dynamic_cast<const TVClass_CompListGroup*>(groups->GROUP_Get(groupName)) : nullptr;
      const TVClass_CompList* list = group ? group->COMPLIST_Get(listName) : nullptr;
      if (!list) continue;
      auto reference = std::make_unique<TLaborListCompareReference>();
      reference->FieldName = QStringLiteral("%LCVALUE:") + name;
      reference->DatType = dataType->Descriptor();
      // The reference points at the list inside the system description and is no copy, so the
      // references have to be prepared again once those lists are replaced.
      reference->CompList = list;
      ListCompareReferences().Add(std::move(reference));
    }
  }
}

// Rebuilds the parameter contents from the report lines in their order. Lines of other types, such
// as texts and page breaks, add no entry. ALaborStart is the index of the first laboratory field
// in the result.
void TVClass_ReportLabor::PrepareLaborParameters(qint32 ALaborStart,
                                                 const TVClass_MeasurementDescription* AProjectDescription) {
  LaborParameters().FreeAll();
  const TVClass_ReportLaborLines* lines = LaborLines();
  for (qint32 i = 0; lines && i < lines->Count(); ++i) {
    const TVClass_ReportLaborLine* line = lines->Line(i);
    if (!line) continue;
    if (line->LineType() == rplb_MesParam) {
      PrepareLaborParameter(line->LineParam()->GetDatType(), line->LineParam()->ParameterName(), ALaborStart,
                            AProjectDescription);
    } else if (line->LineType() == rplb_MesProg) {
      const TVClass_ReportLaborLineMesProg* programme = line->LineMesProg();
      // A programme line becomes one entry for each parameter name of the programme. When the
      // parent offers no graphic element the names stay empty and the line adds nothing.
      QStringList names;
      const IVardokGraphicElementar* element = nullptr;
      if (ParentSupports(element))
        element->DATA_GetDataTypeFieldNames(programme->DatType(), programme->MesProgName(), names, false);
      // The names are put behind the data type and a colon, because PrepareLaborParameter takes
      // only what follows the first colon as the short name.
      for (const QString& name : names)
        PrepareLaborParameter(programme->DatType(), programme->DatType() + u':' + name, ALaborStart,
                              AProjectDescription);
    }
  }
}

void TVClass_ReportLabor::PrepareLaborParameter(const QString& ADatType, const QString& AFullName, qint32 ALaborStart,
                                                const TVClass_MeasurementDescription* AProjectDescription) {
  auto owned = std::make_unique<TLaborParameter>();
  // The reference is taken before ownership passes to the list. The object itself does not move,
  // so it can still be filled afterwards.
  TLaborParameter& parameter = *owned;
  // Every parameter line keeps its place, found or not.
  LaborParameters().Add(std::move(owned));
  const qsizetype colon = AFullName.indexOf(u':');
  // "CHEM:PH" gives the short name "PH"; a name without a colon gives an empty one.
  const QString shortName = colon < 0 ? QString() : AFullName.mid(colon + 1);
  const TVClass_FieldDef* systemField = FindParameterField(VardokMeasurementDescription.get(), ADatType, shortName);
  const TVClass_FieldDef* projectField = FindParameterField(AProjectDescription, ADatType, shortName);
  // One known field is enough, in the system or in the project. With neither, the entry added
  // above remains in the list without contents.
  if (!systemField && !projectField) return;

  auto addKeys = [&](std::span<const TLaborKey> AKeys) {
    for (const TLaborKey& key : AKeys) {
      // The foreign-language names and the AGS name are filled only when there is a project, even
      // though their value may come from the system field.
      if (key.OnlyWithProject && !AProjectDescription) continue;
      const QString value = KeyDefault(key.Key, systemField, projectField);
      // An empty default adds no content, so the list holds only values that have something to
      // show.
      if (value.isEmpty()) continue;
      // One default can serve two fields. With ALaborStart 5, DEFAULTMETHOD goes to index 9, the
      // default method, and to index 14, the method name.
      for (qint32 p = 0; p < key.PositionCount; ++p)
        parameter.Add(std::make_unique<TLaborCellContent>(ALaborStart + key.Positions[p], value));
    }
  };
  addKeys(kKeysBeforeLimits);
  if (AProjectDescription) {
    // List limits need the project's graphic parameter, because its unit is the one they are
    // converted to. Without a project or without that parameter no limits are added.
    if (const TVClass_FieldDef* graphicField = AProjectDescription->COMPLEX_FindGraphicParam(ADatType + u':' + shortName)) {
      for (qint32 k = 0; k < ListCompareReferences().Count(); ++k) {
        const TLaborListCompareReference* reference = ListCompareReferences().Reference(k);
        // The references cover all data types. One that does not match is passed over, but k still
        // counts it, so the field index below stays right.
        if (reference->DatType != ADatType || !reference->CompList) continue;
        const TVClass_CompListField* listField = reference->CompList->FIELD_Get(shortName);
        if (!listField) continue;
        double limit = listField->Value();
        const QString listUnit = listField->FieldUnitSymbol();
        const QString fieldUnit = graphicField->Field_Unit();
        // An unconvertible unit leaves the limit as the list states it.
        if (VardokUnitSystem && !VardokUnitSystem->SameUnit(listUnit, fieldUnit) &&
            VardokUnitSystem->IsConvertable(listUnit, fieldUnit)) {
          // The result is taken over only when the conversion succeeds. A limit of 0.5 mg/l for a
          // field in µg/l becomes 500; after a failure it stays 0.5.
          double converted = limit;
          if (VardokUnitSystem->Convert(listUnit, fieldUnit, limit, converted)) limit = converted;
        }
        // k is the position of the reference, the same one that AddLaborParams used when it added
        // the fields: with a start of 70, reference 2 fills field 72. The call needs a valid
        // start, so AddLaborParams must have run with AAddLCValues set.
        parameter.Add(std::make_unique<TLaborCellContent>(LCValuesStartFld + k, StrFormatFloatShortLocale(limit)));
      }
    }
  }
  // These keys are added with or without a project and regardless of whether a limit was found.
  addKeys(kKeysAfterLimits);
}
