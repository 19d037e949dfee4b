/*
 * Builds depth and value rows for drawing from the tables of a stored object, and hooks the
 * preparation of loaded objects into the loading. The three table-building methods share one
 * pattern: cut the source prefix off the parameter name, resolve the field, then append rows to
 * the caller's table with the depth in column 0 and the value in column 1. A source that cannot be
 * resolved ends the call before any row is added. Data sequences missing from the object are
 * fetched by a separate check.
 */
#include "graphics/sections/objectgraphics/vardok_object_graphics.h"

#include <cmath>

#include "core/number_text.h"
#include "core/real_numbers.h"
#include "data/objects/persistence/dbdata_object.h"
#include "data/objects/persistence/object_database.h"
#include "data/objects/persistence/objects_cache.h"
#include "data/objects/vardok_object.h"
#include "model/dictionaries/dictionary.h"
#include "model/tables/field_defs.h"
#include "model/tables/record.h"
#include "model/tables/table.h"
#include "model/tables/table_structure.h"

VARDOK_IMPLEMENT_CLASS(TVClass_VardokObjectGraphics, TV_Vardok, 1041)

void TVClass_VardokObjectGraphics::PrepareLoadedObject(TVClass_VardokObject* AObject, TVClass_Database* ADatabase,
                                                       const QString& AUnitSystem) {
  // The hook has to be a plain static function, while both steps are instance methods, so an
  // instance is made for the call.
  const auto graphics = TVClass_VardokObjectGraphics::CreateLocal();
  graphics->GENDATA_AddProjectInfo(AObject, ADatabase);
  graphics->CLASSDATA_PrepareForGraphic(AObject, ADatabase, AUnitSystem);
}

namespace {
// Wherever this class is linked, objects loaded for graphics are prepared by it.
const bool kPreparationInstalled = [] {
  // The constant exists only for its initializer: the hook is set during static initialization,
  // without any explicit call.
  SetGraphicObjectPreparation(&TVClass_VardokObjectGraphics::PrepareLoadedObject);
  return true;
}();
}  // namespace

namespace {

// Sample table: field 2 the sample's id, 3 and 4 its top and bottom depth.
constexpr qint32 kSampleINVID = 2;
constexpr qint32 kSampleTop = 3;
constexpr qint32 kSampleBottom = 4;

void AddRow(TVClass_Table* ATable, const QString& ADepth, const QString& AValue) {
  TVClass_Record* r = ATable->AppendObjectRecord();
  r->SetValue(0, ADepth);
  r->SetValue(1, AValue);
}

// "TABLE:FIELD" after the source prefix of APrefixLength characters; false without ":".
bool SplitTableField(const QString& AName, qint32 APrefixLength, QString& ATable, QString& AField) {
  // With prefix length 4, "-|  LAYER: COLOR" leaves "LAYER: COLOR" and yields "LAYER" and "COLOR".
  // Only the first colon splits, so a later one stays in the field name.
  const QString rest = AName.mid(APrefixLength);
  const qint32 colon = rest.indexOf(QLatin1Char(':'));
  if (colon < 0) return false;
  ATable = rest.left(colon).trimmed();
  AField = rest.mid(colon + 1).trimmed();
  // An empty side also gives false, but both outputs are already overwritten by then.
  return !ATable.isEmpty() && !AField.isEmpty();
}

// The mean bar width of the codes of a coded layer value; NaN when it names no code.
double MeanBarWide(const TVClass_Dictionary& ADictionary, const QString& AValue) {
  QStringList parts;
  // Commas and hyphens separate alike, so "a-b, c" becomes the three codes a, b and c.
  for (const QString& byComma : AValue.split(QLatin1Char(',')))
    for (const QString& part : byComma.split(QLatin1Char('-')))
      if (const QString p = part.trimmed(); !p.isEmpty()) parts.append(p);
  // A value of separators only names no code: it gives no value rather than a division by zero.
  if (parts.isEmpty()) return std::nan("");
  double sum = 0;
  for (const QString& code : parts) {
    // An unknown code, or one without a sign, adds nothing to the sum but still counts in the
    // divisor: widths 4 and unknown give 4 / 2 = 2.
    const TVClass_DictionaryCodeDef* def = ADictionary.SEARCH_CodeDef(code, 0);
    const TVClass_DictionaryCodeSign* sign = def ? def->Sign() : nullptr;
    if (sign) sum += sign->BarWide();
  }
  return sum / parts.count();
}

}  // namespace

void TVClass_VardokObjectGraphics::DATASEQ_CreateFromSamples(TVClass_VardokObject* AObject,
                                                             const QString& AGraphicParamName,
                                                             const QStringList& AINVIDList, quint8 APunktDarstellung,
                                                             TVClass_Table* ADestTable) {
  if (!AObject || !ADestTable) return;
  const TVClass_Table* samples = AObject->TABLES_FindTableByType(9);
  if (!samples || samples->GetRecordCount() == 0 || !samples->TableStructure()) return;
  // The field name starts after the three characters of "-> "; there is no table part, because the
  // source is the sample table itself.
  const qint32 field = samples->TableStructure()->FindFieldIndex(AGraphicParamName.mid(3));
  if (field < 0) return;
  for (qint32 i = 0; i < samples->GetRecordCount(); ++i) {
    const TVClass_Record* r = samples->GetRecord(i);
    if (!r || !AINVIDList.contains(r->GetValue(kSampleINVID))) continue;
    const QString topText = r->GetValue(kSampleTop);
    const QString bottomText = r->GetValue(kSampleBottom);
    const double top = StrParseFloat(topText);
    const double bottom = StrParseFloat(bottomText);
    const QString value = r->GetValue(field);
    // A point sample has no extent to choose a depth from, so APunktDarstellung is ignored and it
    // gives exactly one row.
    if (CompareReals(top, bottom) == 0) {
      AddRow(ADestTable, topText, value);
      continue;
    }
    // The record at index 0, if selected and not a point sample, gives a second row with an empty
    // value at its top depth.
    if (i == 0) AddRow(ADestTable, topText, QString());
    switch (APunktDarstellung) {
      // For a sample from 2 to 5 this is 2 + 3 / 2 = 3.5. Only the middle is formatted from
      // numbers; top and bottom keep their stored text.
      case 1: AddRow(ADestTable, StrFormatFloatShort(top + (bottom - top) / 2), value); break;
      case 2: AddRow(ADestTable, topText, value); break;
      default: AddRow(ADestTable, bottomText, value); break;
    }
  }
  // Rows were appended in record order, which need not follow the depth.
  ADestTable->SortBySingleField(0, QLatin1Char('N'));
}

void TVClass_VardokObjectGraphics::DATASEQ_CreateFromGenData(TVClass_VardokObject* AObject,
                                                             const QString& GraphicParamName,
                                                             TVClass_Table* FinalParamValues) {
  QString tableName, fieldName;
  if (!AObject || !FinalParamValues || !SplitTableField(GraphicParamName, 4, tableName, fieldName)) return;
  const TVClass_Table* table = AObject->TABLES_FindTable(tableName);
  // Only the record at index 0 is read; further records have no influence on the result.
  const TVClass_Record* first = table ? table->GetRecord(0) : nullptr;
  const qint32 field = table && table->TableStructure() ? table->TableStructure()->FindFieldIndex(fieldName) : -1;
  if (!first || field < 0) return;
  TVClass_Record* r = FinalParamValues->AppendObjectRecord();
  r->SetValue(0, QStringLiteral("0"));
  r->SetValueRealOrNAN(1, StrParseFloat(first->GetValue(field)), 4);
}

void TVClass_VardokObjectGraphics::DATASEQ_CreateFromLayers(TVClass_VardokObject* AObject,
                                                            const QString& GraphicParamName,
                                                            TVClass_Table* FinalParamValues) {
  QString tableName, fieldName;
  if (!AObject || !FinalParamValues || !SplitTableField(GraphicParamName, 4, tableName, fieldName)) return;
  const TVClass_Table* table = AObject->TABLES_FindTable(tableName);
  const TVClass_TableStructure* structure = table ? table->TableStructure() : nullptr;
  const qint32 field = structure ? structure->FindFieldIndex(fieldName) : -1;
  // The index is also -1 when the table or its structure is missing, so this one test covers the
  // uses of both pointers below.
  if (field < 0) return;
  // The dictionary decides how a value is read: with one the text is a list of codes, without one
  // it is a number.
  const TVClass_Dictionary* dictionary = structure->GetFieldDictionary(field);
  const qint32 bottomField = structure->GetDepthToFldNr();
  // Count and index belong to FindTypeDependedRecord, so they must not be mixed with
  // GetRecordCount and GetRecord.
  const qint32 layers = table->GetTypeDependedRecordCount(-1);
  for (qint32 i = 0; i < layers; ++i) {
    const TVClass_Record* layer = table->FindTypeDependedRecord(i);
    if (!layer) continue;
    const QString text = layer->GetValue(field);
    double value = 0;
    // A blank text gives 0, whereas a coded text of separators only, such as "-", gives NaN
    // through MeanBarWide.
    if (!text.trimmed().isEmpty()) value = dictionary ? MeanBarWide(*dictionary, text) : StrParseFloat(text);
    TVClass_Record* r = FinalParamValues->AppendObjectRecord();
    // Without a bottom depth field the row is still written, with an empty depth.
    r->SetValue(0, bottomField >= 0 ? layer->GetValue(bottomField) : QString());
    r->SetValueRealOrNAN(1, value, 4);
  }
}

void TVClass_VardokObjectGraphics::DATASEQ_CheckLoadData(TVClass_VardokObject* AObject, TVClass_Database* ADatabase,
                                                         bool, const QString& AUnitSystem, const QString*) {
  // The flag is tested but not set here, so reading only once relies on the loader setting it on
  // the object.
  if (!AObject || !ADatabase || AObject->DataSeqDataLoaded) return;
  TVardokObjectDatabase database(ADatabase);
  TVClass_DBData_Object::CreateLocal()->OBJECT_CheckLoadDataSeqData(database, AObject, AUnitSystem);
}
