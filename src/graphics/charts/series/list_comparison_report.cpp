// The list comparison of a report: measured values held against the limits of a
// comparison list, one result row per shown value with the limit and its ratios.

#include <cmath>
#include <memory>

#include "core/number_text.h"
#include "data/objects/measurements/dbdata_measurements.h"
#include "data/queries/query_model.h"
#include "graphics/charts/mesdata_invid_list.h"
#include "graphics/reports/list_comparison.h"
#include "model/dictionaries/unit_system.h"
#include "model/measurements/measurement_description.h"
#include "model/tables/comparison_lists.h"
#include "model/tables/field_def.h"
#include "model/tables/field_defs.h"
#include "model/tables/record.h"
#include "model/tables/table.h"

namespace {

// Offsets of the result fields behind the source and sample fields.
enum : qint32 {
  // These are added to the index of the first calculated field, so their order must match the
  // order in which ListComparisonResultFields() lists the fields. If the calculated fields start
  // at index 12, kMesPercent (5) addresses field 17.
  kParamLong, kParamShort, kListUnit, kListValue, kMesValue, kMesPercent, kMesFactor, kListValueSens, kSensitivity,
  kMesParamValue, kMesParamUnit
};

// Gives no value for text that doesn't parse and for results that aren't finite. A parsed 0 is a
// value, so callers must test the optional itself and not its content.
std::optional<double> ReadNumber(const QString& AText) {
  bool ok = false;
  const double v = StrParseFloatOk(AText.trimmed(), ok);
  return ok && std::isfinite(v) ? std::optional<double>(v) : std::nullopt;
}

}  // namespace

// Builds the source rows, gives the result table its structure, loads the list's limits into the
// parameters and then tests every parameter against every row. The limits are stored in the
// parameters of ALV and remain there after the call.
void TVClass_MesdataInvidList::CalcLV(TVClass_VardokObject* AVardokObject, TVClass_VQSingleQuery* ASourceSingleQuery,
                                      TVQResultObjectType AActFrameObjectType, const QString& AActFrameObjectID,
                                      quint8 AINVIDType, const QStringList& AINVIDList,
                                      const QStringList& ADATTYPESList, const TVClass_PreSelection* APreSelection,
                                      const QString& ATableSelectionString, TVClass_ListComparison* ALV,
                                      TVClass_Table* AResultTable) const {
  if ((AINVIDList.isEmpty() && !ASourceSingleQuery) || !ALV || !AResultTable || !ALV->GetBase()) return;
  const TVClass_ListComparisonBase* base = ALV->GetBase();
  TVClass_ListComparisonManualParams* params = ALV->GetParams();
  if (base->ListGroup().isEmpty() || base->Listname().isEmpty() || !params || params->Count() == 0) return;

  auto source = TVClass_Table::CreateLocal();
  if (ASourceSingleQuery) {
    ASourceSingleQuery->GetActFrameResult(AActFrameObjectType, AActFrameObjectID, APreSelection, ATableSelectionString,
                                          TSVO_InterpretationTypes{tsvo_DoInterpret}, source.get());
    // The leading result fields depend on where the samples come from, so each branch adds its own
    // structure to the result table.
    ASourceSingleQuery->AddActResultStructure(AActFrameObjectType, AActFrameObjectID, AResultTable);
  } else {
    MakeSummaryTable(AVardokObject, AINVIDType, AINVIDList, ADATTYPESList, APreSelection, ATableSelectionString,
                     TSVO_InterpretationTypes{tsvo_DoInterpret, tsvo_MakeLayerSelection}, source.get());
    AppendObjectDataStructures(AVardokObject, AINVIDType, AResultTable);
  }
  if (source->GetRecordCount() == 0) return;

  TVClass_FieldDefs* fields = AResultTable->FieldDefs();
  const QString prefix = base->DataType() + QLatin1Char(':');
  fields->AddTextFieldDef(prefix + QStringLiteral("SMPNAME"), 40, QString());
  // The date field follows the source: a time stamp stays a time stamp. A plain date is used
  // otherwise, also when the source has no such field and the index is -1.
  const qint32 sourceDate = source->FindFieldIndex(prefix + QStringLiteral("SMPDATE"));
  if (sourceDate >= 0 && source->FieldDefs()->FieldDef(sourceDate)->FieldTypeType() == vardft_TimeStamp)
    fields->AddTimeStampFieldDef(prefix + QStringLiteral("SMPDATE"), QString());
  else
    fields->AddDateFieldDef(prefix + QStringLiteral("SMPDATE"), QString());
  fields->AddTextFieldDef(prefix + QStringLiteral("SMPTIME"), 5, QString());
  // Must be taken after the sample fields and before the calculated ones. It marks the end of the
  // fields copied from the source and is also the base for the offsets of the enum.
  const qint32 b = fields->Count();
  AppendReportCalcFields(ListComparisonResultFields(), *fields);

  // The limits of the list, each to the first parameter that names its field.
  if (FMesDescription)
    if (const auto* list =
            dynamic_cast<const TVClass_CompList*>(FMesDescription->COMPLIST_FindList(base->DataType(), base->ListGroup(), base->Listname()));
        list && list->CompListFields())
      for (qint32 i = 0; i < list->CompListFields()->Count(); ++i) {
        const TVClass_CompListField* field = list->CompListFields()->Item(i);
        // List fields carry no data type, so the prefix is added for the comparison: with data
        // type "A", list field "B" matches the parameter "A:B". Matching stops at the first hit,
        // so a second parameter of the same name gets no limit from this field.
        for (qint32 k = 0; field && k < params->Count(); ++k)
          if (TVClass_ListComparisonParam* p = params->Param(k); p && p->ParameterName() == prefix + field->FieldName()) {
            p->FListValue = field->Value();
            p->FListValueUnit = field->FieldUnitSymbol();
            p->FListDecimals = field->Decimals();
            break;
          }
      }

  // Where a result field takes each source value.
  std::vector<std::pair<qint32, qint32>> copied;
  // The lookup by name is done once for all rows. Result fields that the source doesn't have are
  // left out and stay unset.
  for (qint32 j = 0; j < b; ++j)
    if (const qint32 s = source->FindFieldIndex(fields->FieldDef(j)->Field_Name()); s >= 0) copied.emplace_back(j, s);

  for (qint32 r = 0; r < source->GetRecordCount(); ++r) {
    const TVClass_Record* row = source->GetRecord(r);
    for (qint32 k = 0; k < params->Count(); ++k) {
      TVClass_ListComparisonParam* p = params->Param(k);
      const qint32 field = p ? source->FindFieldIndex(p->ParameterName()) : -1;
      // A parameter without a field in the source, or with a blank value in this row, gives no
      // result row, whatever its view options say.
      if (field < 0 || row->GetValue(field).trimmed().isEmpty()) continue;
      const QString text = row->GetValue(field);
      const std::optional<double> value = ReadNumber(text);
      // Two numbers are kept from here on: value stays in the measured unit, while display is
      // converted to the unit of the limit and is the one compared.
      std::optional<double> display = value;
      const TVClass_FieldDef* graphic = FMesDescription ? FMesDescription->COMPLEX_FindGraphicParam(p->ParameterName()) : nullptr;
      // Without a parameter definition there is no known unit, so the number is compared as it
      // stands.
      if (graphic && VardokUnitSystem && !VardokUnitSystem->SameUnit(graphic->Field_Unit(), p->FListValueUnit)) {
        double converted = 0;
        if (VardokUnitSystem->IsConvertable(graphic->Field_Unit(), p->FListValueUnit)) {
          if (display && VardokUnitSystem->Convert(graphic->Field_Unit(), p->FListValueUnit, *display, converted))
            display = converted;
        } else {
          // A limit in a unit the values cannot take says nothing about them.
          p->FListValue = -1;
        }
      }
      // A limit of -1 stands for "no limit". Such a parameter can't be exceeded, but its values
      // still appear when all are to be shown.
      const bool hasLimit = p->FListValue != -1;
      const double limit = p->FListValue;
      // The sensitivity is a percentage of the limit. With a limit of 50 and a sensitivity of 80
      // the threshold is 40: a value of 45 exceeds it, while exactly 40 doesn't.
      const bool exceeds = hasLimit && display && *display > limit * p->Sensitivity() / 100.0;
      bool shown = p->ViewOptListParam() == lcmpAll || exceeds;
      // This applies to text that isn't blank but has no readable number, and it overrides the
      // choice to show all.
      if (p->ViewOptNILParam() == lcmpNoDisplayNILParam && !value) shown = false;
      if (!shown) continue;

      TVClass_Record* out = AResultTable->AppendRecord();
      for (auto [to, from] : copied) out->SetValue(to, row->GetValue(from));
      // Parameters without a definition are labelled with their own name in both fields.
      out->SetValue(b + kParamLong, graphic ? graphic->Field_Long() : p->ParameterName());
      out->SetValue(b + kParamShort, graphic ? graphic->Field_Name() : p->ParameterName());
      if (graphic) out->SetValue(b + kListUnit, p->FListValueUnit);
      // The list's number of decimals is used only with a definition; otherwise 4 are written.
      const qint32 decimals = graphic ? p->FListDecimals : 4;
      if (hasLimit) out->SetValue(b + kListValue, StrFormatFloatFixed(limit, decimals));
      // A measured 0 keeps its own text (a "0" may stand for "below the limit of detection").
      const bool zero = display && *display == 0;
      // Text that isn't a number is also passed on unchanged. This field holds the value in the
      // limit's unit, kMesParamValue below the one in the measured unit.
      out->SetValue(b + kMesValue, zero || !display ? text : StrFormatFloatFixed(*display, decimals));
      out->SetValue(b + kMesParamValue, zero || !value ? text : StrFormatFloatFixed(*value, decimals));
      out->SetValue(b + kMesParamUnit, graphic ? graphic->Field_Unit() : QString());
      if (hasLimit) {
        // The ratios need a positive value and a limit other than 0, which also avoids dividing by
        // 0. A value of 45 against a limit of 50 gives 90.00 percent and the factor 0.90.
        if (display && *display > 0 && limit != 0) {
          out->SetValue(b + kMesPercent, StrFormatFloatFixed(*display * 100 / limit, 2));
          out->SetValue(b + kMesFactor, StrFormatFloatFixed(*display / limit, 2));
        }
        // The threshold from the comparison above is shown with 2 decimals, independent of the
        // list's own decimals. It is also written for rows that don't exceed it.
        out->SetValue(b + kListValueSens, StrFormatFloatFixed(limit * p->Sensitivity() / 100.0, 2));
        out->SetValue(b + kSensitivity, QString::number(p->Sensitivity()));
      }
    }
  }
}
