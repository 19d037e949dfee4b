// The laboratory report's grid: the analyses of a data table go through the report's
// lines block by block; every parameter line writes the parameter's results into the
// block's first record and translates the report's columns against it.

#include <QRegularExpression>
#include <algorithm>
#include <vector>

#include "core/date_format_settings.h"
#include "core/date_text.h"
#include "core/number_text.h"
#include "core/process_values.h"
#include "core/vardok_error.h"
#include "core/vardok_format.h"
#include "data/objects/vardok_object.h"
#include "model/links/calculated_loc_type_vars.h"
#include "drawing/graphic_interfaces.h"
#include "graphics/elements/text_params.h"
#include "drawing/font.h"
#include "drawing/sign_outline.h"
#include "graphics/reports/mes_value_extensions.h"
#include "graphics/reports/report.h"
#include "graphics/reports/report_cells.h"
#include "graphics/reports/report_grid.h"
#include "graphics/reports/report_labor.h"
#include "graphics/reports/report_labor_lines.h"
#include "model/measurements/measurement_description.h"
#include "model/tables/field_def.h"
#include "model/tables/field_defs.h"
#include "model/tables/measurement_value_ext.h"
#include "model/tables/record.h"
#include "model/tables/table.h"
#include "model/tables/table_structure.h"

namespace {

// The fields the conditional designs compare as numbers; typed so only while they run.
class TNumericFieldTyping {
 public:
  // Keeps a reference to the index list, so that list must outlive the guard. Here it is a member
  // of the calculation, while the guard lives for one column's design.
  TNumericFieldTyping(TVClass_FieldDefs* AFields, const std::vector<qint32>& AIndexes)
      : FFields(AFields), FIndexes(AIndexes) {
    Type(QStringLiteral("N"), 20, 4);
  }
  // Sets the fixed text type of 254 characters and no decimals; it does not remember what was
  // there before. List only fields for which that is the right resting type.
  ~TNumericFieldTyping() { Type(QStringLiteral("C"), 254, 0); }
  // A copy going out of scope would turn the fields back to text while the first guard still needs
  // them numeric.
  TNumericFieldTyping(const TNumericFieldTyping&) = delete;
  TNumericFieldTyping& operator=(const TNumericFieldTyping&) = delete;

 private:
  void Type(const QString& AType, quint8 ALen, quint8 ADec) {
    for (qint32 index : FIndexes) {
      TVClass_FieldDef* field = FFields->FieldDef(index);
      if (!field) continue;
      field->SetField_Type(AType);
      field->SetField_Len(ALen);
      field->SetField_Dec(ADec);
    }
  }
  TVClass_FieldDefs* FFields;
  const std::vector<qint32>& FIndexes;
};

// Replaces every dot, so it is meant for a bare number: "12.5" becomes "12,5" when the runtime
// separator is a comma.
QString WithRuntimeSeparator(const QString& ADotText) {
  QString text = ADotText;
  text.replace(u'.', DateFormatSettings()->DecimalSeparator);
  return text;
}

// One calculation: the state the lines of every block share.
class TLaborCalculation {
 public:
  // The object, table, columns and grid are held by reference or pointer and must outlive the
  // calculation. The public members below are set by the caller after construction.
  TLaborCalculation(TVClass_ReportLabor& ALabor, TVClass_VardokObject* AObject, TVClass_Table& ATable,
                    quint8 ADefaultTrc, const QString& AUnitSystem, const TVClass_ReportCols& AColumns,
                    bool ARemoveEmptyMeasurementLines, TVClass_VReport& AGrid)
      : FLabor(ALabor),
        FObject(AObject),
        FTable(ATable),
        FStructure(ATable.GetTableStructure()),
        FDefaultTrc(ADefaultTrc),
        FUnitSystem(AUnitSystem),
        FColumns(AColumns),
        FRemoveEmpty(ARemoveEmptyMeasurementLines),
        FGrid(AGrid) {}

  // Table position of the first result field. It must be set before PrepareNumericFields and
  // before a parameter line is added, as both compute absolute positions from it.
  qint32 LaborBase = 0;
  // The records shown side by side, in table order. The first one doubles as the work area for the
  // results; an empty block means the table has no records.
  std::vector<TVClass_Record*> Block;
  // Index of the current parameter line in the prepared LaborParameters; -1 stands before the
  // first. It has to restart with every block.
  qint32 ParameterPosition = -1;
  // Points to a local of the caller while records are processed and is null otherwise.
  const TLTO_CalculatedLocTypeVars* Vars = nullptr;

  void PrepareNumericFields();
  void AddLine(const TVClass_ReportLaborLine& ALine);
  void AddHeaderOnlyLine(const TVClass_ReportLaborLine& ALine);

 private:
  void AddParameterLine(const QString& ADatType, const QString& AFullName, qint32 ASignificant);
  void AddProgrammeLines(const TVClass_ReportLaborLineMesProg& AProgramme);
  void AddTextLine(const TVClass_ReportLaborLine& ALine);
  void AddPageBreakLine(const TVClass_ReportLaborLine& ALine);
  void AddDynamicCaptionLine(const TVClass_ReportLaborLine& ALine);
  void AddParameterCells(TVClass_Record* ARecord);
  QString FormattedValue(const TVClass_Record* ARecord, qint32 AField, qint32 ASignificant) const;
  void ApplyExtension(TVClass_Record* ARecord, const QString& ADatType, const QString& AShortName,
                      TMEMClass_MesValueExtension* AExtension);
  // APosition counts from the first result field: with LaborBase 40, lfp_Unit (7) writes field 47.
  void SetResult(TVClass_Record* ARecord, qint32 APosition, const QString& AText) {
    ARecord->SetValue(LaborBase + APosition, AText);
  }
  // Without an object there is nothing to resolve macros against, so the text comes back
  // unchanged, macros included.
  QString Expand(const QString& AText, TVClass_VardokObject* AObject, const TVClass_Record* ARecord,
                 const TLTO_CalculatedLocTypeVars* AVars, qint32 ALanguage, TSVO_TransOpts AOptions) const {
    return AObject ? AObject->TRANSLATE_RecordData(AText, ALanguage, FUnitSystem, ARecord, FStructure, AVars, AOptions)
                   : AText;
  }
  // A line exists in the grid only as the cells at the same index in all columns. Whoever adds a
  // line must therefore add exactly one cell to every column, or later lines shift against each
  // other.
  TVClass_VReportCell* AddCell(qint32 AColumn) { return FGrid.Columns()->Column(AColumn)->Cells()->AddCell(); }

  TVClass_ReportLabor& FLabor;
  TVClass_VardokObject* FObject;
  TVClass_Table& FTable;
  TVClass_TableStructure* FStructure;
  quint8 FDefaultTrc;
  QString FUnitSystem;
  const TVClass_ReportCols& FColumns;
  bool FRemoveEmpty;
  TVClass_VReport& FGrid;
  // Absolute table positions, not positions relative to LaborBase.
  std::vector<qint32> FNumericFields;
};

// Collects the fields that TNumericFieldTyping switches. It relies on LaborBase and on the start
// positions AddLaborParams leaves behind, so it runs after both are set.
void TLaborCalculation::PrepareNumericFields() {
  for (qint32 position : {qint32(lfp_ParamValue), qint32(lfp_DefaultQuantifLimit), qint32(17), qint32(34)})
    FNumericFields.push_back(LaborBase + position);
  // The first analysis uses lfp_ParamValue, so numbering starts at 2: a count of 3 with the group
  // starting at field 103 adds fields 103 and 104.
  if (FLabor.UseMultiAnalyses())
    for (qint32 n = 2; n <= FLabor.MultiAnalysesCount(); ++n) FNumericFields.push_back(FLabor.MultiAnalysesStartFld + n - 2);
  // The start stays negative as long as no list-compare group has been appended.
  if (FLabor.LCValuesStartFld >= 0)
    for (qint32 k = 0; k < FLabor.ListCompareReferences().Count(); ++k)
      FNumericFields.push_back(FLabor.LCValuesStartFld + k);
}

void TLaborCalculation::AddLine(const TVClass_ReportLaborLine& ALine) {
  switch (ALine.LineType()) {
    case rplb_MesParam:
      // A significant count of 0 switches rounding off, so a single parameter line shows the
      // stored text.
      AddParameterLine(ALine.LineParam()->GetDatType(), ALine.LineParam()->ParameterName(), 0);
      break;
    case rplb_Text:
      AddTextLine(ALine);
      break;
    case rplb_NewPage:
      AddPageBreakLine(ALine);
      break;
    case rplb_MesProg:
      AddProgrammeLines(*ALine.LineMesProg());
      break;
    case rplb_DynamicCaptions:
      AddDynamicCaptionLine(ALine);
      break;
  }
}

// Used when the table has no records: parameter, programme and dynamic caption lines are left out.
// Removable headers added here are dropped again by RemoveHeadersWithoutData unless a parameter
// line follows.
void TLaborCalculation::AddHeaderOnlyLine(const TVClass_ReportLaborLine& ALine) {
  if (ALine.LineType() == rplb_Text)
    AddTextLine(ALine);
  else if (ALine.LineType() == rplb_NewPage)
    AddPageBreakLine(ALine);
}

// Reads the value as a number with the wanted significant digits. If that read fails, or no digits
// are asked for, the stored text is returned as it is, so entries that are not numbers still
// appear.
QString TLaborCalculation::FormattedValue(const TVClass_Record* ARecord, qint32 AField, qint32 ASignificant) const {
  if (ASignificant > 0) {
    bool ok = false;
    const double value = ARecord->GetValueReal(AField, ASignificant, ok);
    if (ok) return WithRuntimeSeparator(StrFormatFloatDot(value));
  }
  return ARecord->GetValue(AField);
}

// Writes the parameter's results into the block's first record in layers, prepared defaults first
// and then the analyses' own details, and finally expands the columns against that record. Later
// layers overwrite earlier ones, so their order decides what is shown.
void TLaborCalculation::AddParameterLine(const QString& ADatType, const QString& AFullName, qint32 ASignificant) {
  // Counts before any early return. The prepared entries are stored one per parameter line, so a
  // skipped line that did not count would give the following lines the wrong defaults.
  ++ParameterPosition;
  if (Block.empty()) return;
  qint32 field = -1;
  const TVClass_FieldDef* fieldDef = FTable.FieldDefs()->FindFieldDef(AFullName, field);
  if (FRemoveEmpty) {
    // One filled value anywhere in the block keeps the line. A parameter whose field is not in the
    // table counts as empty.
    const bool anyValue = fieldDef && std::any_of(Block.cbegin(), Block.cend(), [field](const TVClass_Record* r) {
                            return !r->GetValue(field).isEmpty();
                          });
    if (!anyValue) return;
  }
  TVClass_Record* record = Block.front();
  // The same record served the previous parameter line, so its method, comment or limit would
  // otherwise show up here. Clearing runs to the last field, which requires that nothing but
  // result fields follows LaborBase.
  for (qint32 f = LaborBase; f < FTable.FieldDefs()->Count(); ++f) record->ClearColumn(f);
  if (fieldDef) {
    // Must come after the clearing and before the results below, which may replace a prepared
    // default.
    if (const TLaborParameter* prepared = FLabor.LaborParameters().Parameter(ParameterPosition))
      for (qint32 c = 0; c < prepared->Count(); ++c)
        record->SetValue(prepared->Content(c)->FldIndex, prepared->Content(c)->CellContent);
    const QString name = fieldDef->Field_Name();
    // The part after the first colon is the short name: "AB:CD" gives "CD". A name without a colon
    // gives an empty short name.
    const qsizetype colon = name.indexOf(u':');
    const QString shortName = colon < 0 ? QString() : name.mid(colon + 1);
    SetResult(record, lfp_ParamLong, fieldDef->Field_Long());
    SetResult(record, lfp_ParamShort, shortName);
    SetResult(record, lfp_ParamValue, FormattedValue(record, field, ASignificant));
    SetResult(record, lfp_DefaultUnit, fieldDef->Field_Unit());
    SetResult(record, lfp_Unit, fieldDef->Field_Unit());
    ApplyExtension(record, ADatType, shortName, record->GetValueExtRead(field));
    // Block[1] goes to the first extra field, the one for %MESPARAMVALUE2, Block[2] to the next.
    // If the last block is short, the remaining fields stay cleared.
    for (size_t k = 1; k < Block.size(); ++k) {
      const QString value = FormattedValue(Block[k], field, ASignificant);
      record->SetValue(FLabor.MultiAnalysesStartFld + qint32(k) - 1, value);
      // A later analysis's details replace the earlier ones.
      if (!value.isEmpty()) ApplyExtension(record, ADatType, shortName, Block[k]->GetValueExtRead(field));
    }
  }
  // Reached also for a parameter without a field when empty lines are kept; the columns are then
  // expanded against cleared results.
  AddParameterCells(record);
}

// Fills the method and laboratory details from one value's extension. With a null extension only
// the parameter's default method is written, and the other fields keep what they hold.
void TLaborCalculation::ApplyExtension(TVClass_Record* ARecord, const QString& ADatType, const QString& AShortName,
                                       TMEMClass_MesValueExtension* AExtension) {
  if (const TVClass_MesValueExtensions* catalogue = VardokMesValueExtensions()) {
    const TVClass_MesValueMethods* methods = catalogue->Methods();
    // Writes the name and four consecutive detail fields: the default method uses 27 to 30, the
    // method of the value itself 10 to 13. A method without a name leaves the name field as it
    // was, while its details are still written.
    const auto setMethod = [&](const TVClass_MesValueMethod* AMethod, qint32 AName, qint32 AFirstDetail) {
      if (!AMethod) return;
      if (!AMethod->Name().isEmpty()) SetResult(ARecord, AName, AMethod->Name());
      SetResult(ARecord, AFirstDetail, AMethod->DIN());
      SetResult(ARecord, AFirstDetail + 1, AMethod->EU());
      SetResult(ARecord, AFirstDetail + 2, AMethod->ISO());
      SetResult(ARecord, AFirstDetail + 3, AMethod->Comment());
    };
    if (VardokMeasurementDescription && methods) {
      bool ok = false;
      const qint32 defaultMethod =
          VardokMeasurementDescription->COMPLEX_GetFieldProperty(ADatType, AShortName, QStringLiteral("DEFAULTMETHODID"))
              .toInt(&ok);
      // A default method property that is empty or not an integer means there is no default
      // method, and the prepared one stays.
      if (ok) setMethod(methods->FindMethod(defaultMethod), lfp_DefaultMethod, 27);
    }
    // Method numbers of 0 and below mean that the value names no method.
    if (AExtension && AExtension->MesMethod() > 0 && methods)
      setMethod(methods->FindMethod(AExtension->MesMethod()), lfp_MethodName, 10);
  }
  if (!AExtension) return;
  // A non-const reference, because the exponent expansions below are written back into the
  // extension and remain there after the report is done.
  TMEMClass_MesValueExtension& x = *AExtension;
  SetResult(ARecord, lfp_AddChar, x.MesChar());
  if (!x.MesSensib().isEmpty()) {
    // The exponent form is expanded before parsing, and the parse runs on the dot form; the locale
    // separator is applied only to the text put into the result field.
    x.SetMesSensib(StrExpandExponent(x.MesSensib()));
    bool ok = false;
    const double sensib = StrParseFloatOk(x.MesSensib(), ok);
    // Nothing in this calculation catches the error, so one unreadable limit ends the whole
    // report.
    if (!ok)
      throw EVardokError::CreateStr(
          VFormat(QStringLiteral("'%s' is not a valid floating point value"), {x.MesSensib()}));
    // A limit of zero is not shown; the field keeps its earlier content.
    if (sensib != 0) SetResult(ARecord, lfp_QuantifLimit, StrUseLocaleDecimalSeparator(x.MesSensib()));
  }
  // From here on the fields are written even when the source is empty. In a block, a later
  // analysis with a value can therefore blank a comment or laboratory that an earlier one
  // supplied, unlike the limit above.
  SetResult(ARecord, lfp_Comment, x.MesComment());
  SetResult(ARecord, 15, x.MesLaboratory());
  SetResult(ARecord, 16, x.MesLabNr());
  // Only items that are there are rewritten: an empty one would be added as a line.
  if (!x.MesEvidence().isEmpty()) x.SetMesEvidence(StrExpandExponent(x.MesEvidence()));
  if (!x.MesConfidence().isEmpty()) x.SetMesConfidence(StrExpandExponent(x.MesConfidence()));
  SetResult(ARecord, 17, StrUseLocaleDecimalSeparator(x.MesEvidence()));
  SetResult(ARecord, 18, StrUseLocaleDecimalSeparator(x.MesConfidence()));
  SetResult(ARecord, 19, x.MesMatrix());
  SetResult(ARecord, 20, x.MesExtraction());
  SetResult(ARecord, lfp_LabDate, StrFormatDateDMY(x.MesDate()));
  SetResult(ARecord, 22, x.MesTime());
  SetResult(ARecord, 23, x.MesPlausibility());
  SetResult(ARecord, 24, x.MesPreparation());
  SetResult(ARecord, 25, x.MesResultRelation());
  SetResult(ARecord, 26, x.MesInterpretation());
  SetResult(ARecord, 44, x.MesCond());
  SetResult(ARecord, 45, x.FieldLab());
  SetResult(ARecord, 46, StrFormatDateDMY(x.MesMature()));
  SetResult(ARecord, 47, StrFormatDateDMY(x.CreateDate()));
  SetResult(ARecord, 48, x.CreateUser());
  SetResult(ARecord, 49, StrFormatDateDMY(x.EditDate()));
  SetResult(ARecord, 50, x.EditUser());
  SetResult(ARecord, lfp_QualityFlag, QString::number(x.QualiFlag()));
  SetResult(ARecord, lfp_QualityText, x.QualiText());
  SetResult(ARecord, lfp_QualityDate, StrFormatDateDMY(x.QualiDate()));
  SetResult(ARecord, lfp_QualityUser, x.QualiUser());
}

// Adds one cell per report column. A missing column still gets its cell, which keeps the line
// complete.
void TLaborCalculation::AddParameterCells(TVClass_Record* ARecord) {
  for (qint32 i = 0; i < FColumns.Count(); ++i) {
    const TVClass_ReportCol* column = FColumns.Column(i);
    const TVClass_TextParams* text = column ? column->GetTextParams() : nullptr;
    qint32 language = FDefaultTrc;
    TSVO_TransOpts options;
    // The language starts as the report's default and is handed over for the column's text
    // settings to adjust.
    if (text) text->PrepareTranslationParams(FDefaultTrc, language, options);
    TVClass_VReportCell* cell = AddCell(i);
    cell->SetCellText(Expand(text ? text->Text() : QString(), FObject, ARecord, Vars, language, options));
    if (!column) continue;
    // Created after the cell text is expanded, so macros see the fields as text and only the
    // design comparison sees numbers. It is destroyed at the end of each pass, before the next
    // column's text is expanded.
    TNumericFieldTyping typing(FTable.FieldDefs(), FNumericFields);
    column->CalculateCellDesignAndURL(cell, FObject, ARecord, FStructure, true);
  }
}

// Expands one programme line into a parameter line per field name. The names come from the parent
// element; if the parent lacks that interface the list stays empty and no line is added.
void TLaborCalculation::AddProgrammeLines(const TVClass_ReportLaborLineMesProg& AProgramme) {
  QStringList names;
  const IVardokGraphicElementar* element = nullptr;
  if (FLabor.ParentSupports(element))
    element->DATA_GetDataTypeFieldNames(AProgramme.DatType(), AProgramme.MesProgName(), names, false);
  const qint32 significant = AProgramme.UseSignifikant() ? AProgramme.SignifikantAnzahl() : 0;
  // Every name advances ParameterPosition, so the prepared entries must cover the same names in
  // the same order. Data type "AB" and name "CD" look up the field "AB:CD".
  for (const QString& name : names) AddParameterLine(AProgramme.DatType(), AProgramme.DatType() + u':' + name, significant);
}

// Puts the whole text into the first column's cell and marks the others as null cells.
void TLaborCalculation::AddTextLine(const TVClass_ReportLaborLine& ALine) {
  const TVClass_ReportLaborLineText* lineText = ALine.LineText();
  // This record still holds the results of the last parameter line filled for the block, so result
  // macros in a text line show those. Without records the text is expanded against no record.
  const TVClass_Record* record = Block.empty() ? nullptr : Block.front();
  qint32 language = FDefaultTrc;
  TSVO_TransOpts options;
  lineText->TextParams()->PrepareTranslationParams(FDefaultTrc, language, options);
  for (qint32 i = 0; i < FGrid.ColumnCount(); ++i) {
    TVClass_VReportCell* cell = AddCell(i);
    if (i > 0) {
      cell->SetCellType(rpct_Null);
      continue;
    }
    cell->SetCellType(rpct_SimpleBottomWide);
    // Only the first column carries the flag; RemoveHeadersWithoutData looks at no other column.
    cell->LaborCellFlag = ALine.RemoveHeaders() ? vrcf_ReportLaborTextLineRemove : vrcf_ReportLaborTextLineFixed;
    cell->SetCellText(Expand(lineText->TextParams()->Text(), FObject, record, nullptr, language, options));
    TVClass_GraphicCellDesign* design = cell->CellDesignNeeded();
    design->Font()->AssignClass(lineText->Font());
    design->BackGround()->AssignClass(lineText->BackGround());
  }
}

// Builds the line like a text line: the first cell carries the page break and its flag, the null
// cells only keep the columns equally long.
void TLaborCalculation::AddPageBreakLine(const TVClass_ReportLaborLine& ALine) {
  for (qint32 i = 0; i < FGrid.ColumnCount(); ++i) {
    TVClass_VReportCell* cell = AddCell(i);
    if (i > 0) {
      cell->SetCellType(rpct_Null);
      continue;
    }
    cell->SetCellType(rpct_NewPage);
    cell->LaborCellFlag = ALine.RemoveHeaders() ? vrcf_ReportLaborNewPageRemove : vrcf_ReportLaborNewPageFixed;
  }
}

// Works in two passes: first every column gets a cell with its own width and caption, then cells
// without caption text are merged into the caption to their left. The merge needs all widths, so
// it cannot be done in the first pass.
void TLaborCalculation::AddDynamicCaptionLine(const TVClass_ReportLaborLine& ALine) {
  const TVClass_ReportLaborDynamicCaptions* captions = ALine.DynamicCaptions();
  const qint32 captionCount = captions ? captions->Count() : 0;
  qint32 language = FDefaultTrc;
  TSVO_TransOpts options;
  for (qint32 c = 0; c < captionCount; ++c)
    if (const TVClass_ReportLaborLineText* caption = captions->Caption(c))
      caption->TextParams()->PrepareTranslationParams(FDefaultTrc, language, options);
  static const QRegularExpression kValueReference(QStringLiteral("\\$%MESPARAMVALUE(\\d+)"),
                                                  QRegularExpression::CaseInsensitiveOption);
  // A caption that is missing and one with empty text are treated alike, so both get absorbed in
  // the merge.
  const auto captionText = [&](qint32 AIndex) {
    const TVClass_ReportLaborLineText* caption = AIndex < captionCount ? captions->Caption(AIndex) : nullptr;
    return caption ? caption->TextParams()->Text() : QString();
  };

  std::vector<TVClass_VReportCell*> cells;
  for (qint32 i = 0; i < FColumns.Count(); ++i) {
    const TVClass_ReportCol* column = FColumns.Column(i);
    TVClass_VReportCell* cell = AddCell(i);
    cells.push_back(cell);
    TVClass_GraphicCellDesign* design = cell->CellDesignNeeded();
    design->SetCellWide(column ? column->GetColParams()->ColumnWidth() : 0);
    const TVClass_ReportLaborLineText* caption = i < captionCount ? captions->Caption(i) : nullptr;
    if (!caption) {
      cell->SetCellType(rpct_Simple);
      continue;
    }
    if (i == 0) {
      cell->LaborCellFlag =
          ALine.RemoveHeaders() ? vrcf_ReportLaborDynCaptionRemove : vrcf_ReportLaborDynCaptionFixed;
      cell->RepeatDynCaption = ALine.RepeatDynamicCaptions();
    }
    const TVClass_Record* record = nullptr;
    if (!Block.empty()) {
      const QString columnText = column && column->GetTextParams() ? column->GetTextParams()->Text() : QString();
      // The caption should describe the analysis its column shows. A column text with
      // $%MESPARAMVALUE2 gives index 1 and so Block[1]; a column without such a reference uses the
      // first record.
      const QRegularExpressionMatch match = kValueReference.match(columnText);
      if (match.hasMatch()) {
        bool ok = false;
        const qint64 index = match.captured(1).toLongLong(&ok) - 1;
        // In a short last block the referenced analysis may not exist; the record then stays null.
        if (ok && index >= 1 && index < qint64(Block.size())) record = Block[size_t(index)];
      } else {
        record = Block.front();
      }
    }
    const QString text = caption->TextParams()->Text();
    // Without a record only texts that cannot contain a complete "$...$" macro are expanded,
    // meaning those with at most one dollar sign. Others leave the cell empty instead of showing a
    // caption for an absent analysis.
    if (record || text.count(u'$') <= 1) {
      // Collected records carry the frame object they came from.
      TVClass_VardokObject* object = record && record->VardokTag ? static_cast<TVClass_VardokObject*>(record->VardokTag)
                                                                 : FObject;
      cell->SetCellText(Expand(text, object, record, nullptr, language, options));
    }
    design->Font()->AssignClass(caption->Font());
    design->BackGround()->AssignClass(caption->BackGround());
  }
  // A caption runs on over the following columns that have none of their own.
  for (size_t i = 0; i < cells.size(); ++i) {
    // Already absorbed by a caption further left, so it must not start a run of its own.
    if (cells[i]->CellType() == rpct_Null) continue;
    for (size_t j = i + 1; j < cells.size() && captionText(qint32(j)).isEmpty(); ++j) {
      TVClass_GraphicCellDesign* target = cells[i]->CellDesignNeeded();
      TVClass_GraphicCellDesign* absorbed = cells[j]->CellDesignNeeded();
      // Widths 20, 30 and 25 with captions "A", none and "B" become 50, 0 and 25: the total width
      // of the line stays the same.
      target->SetCellWide(quint16(target->CellWide() + absorbed->CellWide()));
      cells[j]->SetCellType(rpct_Null);
      absorbed->SetCellWide(0);
    }
  }
}

// The three flags set for lines whose RemoveHeaders is on; the fixed variants never qualify.
bool IsRemovableHeader(TVReportLaborCellFlag AFlag) {
  return AFlag == vrcf_ReportLaborTextLineRemove || AFlag == vrcf_ReportLaborNewPageRemove ||
         AFlag == vrcf_ReportLaborDynCaptionRemove;
}

// A removable header line stays only when a parameter line follows it directly.
void RemoveHeadersWithoutData(TVClass_VReport& AGrid) {
  qint32 line = 0;
  while (line < AGrid.LineCount()) {
    const TVClass_VReportCell* first = AGrid.GetCell(0, line);
    const TVClass_VReportCell* next = line + 1 < AGrid.LineCount() ? AGrid.GetCell(0, line + 1) : nullptr;
    // Of several removable headers in a row only the last survives. With text, caption, parameter,
    // the text goes because a caption follows it, and the caption stays. A header at the very end
    // has no next line and goes too.
    if (first && IsRemovableHeader(first->LaborCellFlag) &&
        (!next || next->LaborCellFlag != vrcf_ReportLaborParameterLine)) {
      AGrid.Columns()->DeleteLine(line);
      // The following line has moved up to this index, so the index must not advance.
      continue;
    }
    ++line;
  }
}

}  // namespace

std::unique_ptr<TVClass_VReport> TVClass_ReportLabor::CreateVReportFromData(
    TVClass_VardokObject* AVardokObject, TVClass_Table* ADataTable, quint8 ADefaultTrc, const QString& AUnitSystem,
    const TVClass_ReportCols* AReportCols, bool ARemoveDuplicateLines, bool ARemoveEmptyMeasurementLines,
    bool ARemoveEmptyLines, quint8 AEmptyCheckCol, const TVClass_MeasurementDescription* APrjInv,
    bool ARemoveLinesDistinct) {
  if (!ADataTable || !AReportCols || AReportCols->Count() == 0) return nullptr;
  // Taken before AddLaborParams appends its fields, since the old field count is the position of
  // the first new one: a table with 40 fields gets its results from field 40 on.
  const qint32 laborBase = ADataTable->FieldDefs()->Count();
  AddLaborParams(*ADataTable->FieldDefs(), true);
  // Needs the appended fields and their start position, and must run before the first parameter
  // line reads the prepared contents.
  PrepareLaborParameters(laborBase, APrjInv);

  auto grid = TVClass_VReport::CreateRoot();
  // One grid column per report column, created up front because AddCell addresses them by the same
  // index.
  for (qint32 i = 0; i < AReportCols->Count(); ++i) grid->Columns()->AddColumn();
  TLaborCalculation calculation(*this, AVardokObject, *ADataTable, ADefaultTrc, AUnitSystem, *AReportCols,
                                ARemoveEmptyMeasurementLines, *grid);
  calculation.LaborBase = laborBase;
  calculation.PrepareNumericFields();
  const TVClass_ReportLaborLines* lines = LaborLines();
  const qint32 lineCount = lines ? lines->Count() : 0;
  const qint32 recordCount = ADataTable->GetRecordCount();
  if (recordCount == 0) {
    for (qint32 l = 0; l < lineCount; ++l)
      if (const TVClass_ReportLaborLine* line = lines->Line(l)) calculation.AddHeaderOnlyLine(*line);
  } else {
    // Shared by all blocks, so calculated variables can carry over from one analysis to the next.
    // The pointer is reset before this local goes out of scope.
    TLTO_CalculatedLocTypeVars vars;
    calculation.Vars = &vars;
    const qint32 blockSize = UseMultiAnalyses() ? MultiAnalysesCount() : 1;
    for (qint32 r = 0; r < recordCount; ++r) {
      // An abort stops before the next record; the lines finished so far still go through the
      // removal steps and are returned.
      if (GlobalAbortFlag) break;
      calculation.Block.push_back(ADataTable->GetRecord(r));
      // Collects until the block is full or the records end: five records with a block size of 2
      // give blocks of 2, 2 and 1.
      if (qint32(calculation.Block.size()) < blockSize && r + 1 < recordCount) continue;
      // The prepared parameters are stored per line and not per block, so each block reads them
      // from the start again.
      calculation.ParameterPosition = -1;
      for (qint32 l = 0; l < lineCount; ++l)
        if (const TVClass_ReportLaborLine* line = lines->Line(l)) calculation.AddLine(*line);
      calculation.Block.clear();
    }
    calculation.Vars = nullptr;
  }
  // Must precede the header removal: a header whose parameter lines were all dropped as empty or
  // duplicate is only then recognised as having no data.
  grid->CheckRemoveLines(AReportCols, ARemoveDuplicateLines, ARemoveEmptyLines, AEmptyCheckCol, ARemoveLinesDistinct);
  RemoveHeadersWithoutData(*grid);
  return grid;
}
