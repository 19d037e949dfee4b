/*
 * Turns posted sieve rows into stored grain-size analyses, one per sample. NewObject answers the
 * empty table a client fills in, and SetObject takes it back, groups its rows by sample, checks
 * them and writes the result. SetObject collects its complaints about columns first and about rows
 * afterwards, and raises each group as one error before it changes the database, so a refused post
 * stores no analysis. Both methods find the object through GrainObject, and the columns they
 * exchange are the three names declared at the top.
 */
#include "service/data/data_grain.h"

#include <QMap>
#include <algorithm>
#include <memory>
#include <vector>

#include "core/number_text.h"
#include "core/sql_values.h"
#include "core/vardok_error.h"
#include "data/databases/database.h"
#include "data/objects/measurements/dbdata_measurements.h"
#include "data/objects/measurements/measurement_database.h"
#include "data/objects/persistence/dbdata_object.h"
#include "data/objects/persistence/object_database.h"
#include "data/objects/vardok_object.h"
#include "graphics/timelines/grainsize/grain_analysis.h"
#include "model/measurements/measurement_data_type.h"
#include "model/measurements/measurement_description.h"
#include "model/objecttypes/object_type_definitions.h"
#include "model/tables/field_defs.h"
#include "model/tables/record.h"
#include "model/tables/table.h"
#include "model/tables/table_structure.h"
#include "service/data/data_dispatcher.h"
#include "service/data/data_helpers.h"
#include "service/data/data_json_writer.h"
#include "service/data/data_write_support.h"
#include "service/request_params.h"

using namespace VardokDataWrite;

namespace {

constexpr qint32 kSampleTableKind = 9;
// The record columns of a measurement the writer fills; the parameters follow.
constexpr qint32 kSampleNameColumn = 3;
const QString kSampleColumn = QStringLiteral("INVNAME");
const QString kDiameterColumn = QStringLiteral("DIAMETER");
const QString kPassingColumn = QStringLiteral("PASSING");

QString GrainType() { return QString::fromUtf16(TVClass_MeasurementDescription::SystemDataTypeDescriptor); }

QString Shown(double AValue) { return QString::number(AValue, 'g', 6); }

// The object whose samples the request names, with its sample table.
struct TGrainObject : TPostedObject {
  TVClass_TableStructure* Samples = nullptr;
};

TGrainObject GrainObject(TVClass_Database& ADatabase, const TRequestParams& AParams, quint16 AKey) {
  TGrainObject o;
  // The assignment fills only the inherited part with what PostedObject found, and the sample
  // table is looked up afterwards because it depends on the object type. Callers may use Samples
  // without a null check, since a type without a sample table raises here.
  static_cast<TPostedObject&>(o) = PostedObject(ADatabase, AParams, AKey);
  o.Samples = CoreStructure(ADatabase, o.ObjectType, kSampleTableKind);
  if (!o.Samples)
    throw EVardokError::CreateStr(QStringLiteral("The object type %1 has no sample table.").arg(o.ObjectType),
                                  EC_WebRequestError);
  return o;
}

struct TSieve {
  qint32 Row = 0;
  double Diameter = 0;
  double Passing = 0;
};

// One sample's posted sieves.
struct TSampleSieves {
  // The spelling of the first row that names the sample. The stored record and the answer carry
  // it, even where the sample table spells the name in another case.
  QString Name;
  // Empty when the object has no sample of that name. An error is noted in that case, so such an
  // entry never gets as far as the insert.
  QString INVID;
  std::vector<TSieve> Sieves;
};

// Accepts a decimal comma as well as a point, so "0,063" reads as 0.063. Null and blank give
// false; callers must not use ANumber then.
bool Number(const QVariant& AValue, double& ANumber) {
  if (AValue.isNull()) return false;
  QString text = AValue.toString().trimmed();
  text.replace(u',', u'.');
  return !text.isEmpty() && StrTryParseFloat(text, ANumber);
}

QString Text(const QVariant& AValue) { return AValue.isNull() ? QString() : AValue.toString().trimmed(); }

// The sieves from the coarsest down, checked: each size once, no more passing a finer
// sieve than a coarser one, at least two sieves for a curve.
void CheckSieves(TSampleSieves& ASample, QStringList& AErrors) {
  // Sorting puts equal sizes side by side, so comparing neighbours is enough to find duplicates
  // and rising shares. The order stays in ASample, and BuildAnalysis relies on it.
  std::sort(ASample.Sieves.begin(), ASample.Sieves.end(),
            [](const TSieve& A, const TSieve& B) { return A.Diameter > B.Diameter; });
  const QString prefix = QStringLiteral("Sample %1: ").arg(ASample.Name);
  if (ASample.Sieves.size() < 2) AErrors << prefix + QStringLiteral("a grain curve needs at least two sieves");
  // With 2 mm passing 80 and 1 mm passing 85 the second sieve is refused, as a finer sieve cannot
  // let more through. Equal shares are accepted and mean that nothing stayed on the finer sieve. A
  // size posted twice gets only the duplicate message, whatever its shares are.
  for (size_t i = 1; i < ASample.Sieves.size(); ++i) {
    const TSieve& coarse = ASample.Sieves[i - 1];
    const TSieve& fine = ASample.Sieves[i];
    if (coarse.Diameter == fine.Diameter)
      AErrors << prefix + QStringLiteral("the sieve %1 mm is posted twice").arg(Shown(fine.Diameter));
    else if (fine.Passing > coarse.Passing)
      AErrors << prefix + QStringLiteral("%1 % pass the sieve %2 mm, more than the %3 % that pass the coarser %4 mm")
                              .arg(Shown(fine.Passing), Shown(fine.Diameter), Shown(coarse.Passing),
                                   Shown(coarse.Diameter));
  }
}

// The sieve analysis of the passing shares: a dry mass of 100, so that what stays on a
// sieve is the drop of the passing share from the next coarser one, and the pan holds
// what passes the finest. The analysis derives its percentages itself.
std::unique_ptr<TVClass_GrainMain> BuildAnalysis(const TSampleSieves& ASample) {
  auto grain = TVClass_GrainMain::CreateRoot();
  grain->SetAnalysisType(an_Filter);
  TVClass_GrainFilterAnalysis* sieving = grain->GetFilterAnalysis();
  sieving->SetNetWeight(100);
  sieving->SetProbeWeight(100);
  TVClass_GrainFilters* filters = sieving->GetFilterSet()->GetFilters();
  double above = 100;
  // Each weight is the difference to the sieve before. Shares of 90, 60 and 10 give 10, 30 and 50
  // on the sieves and leave 10 for the pan, together the 100 set as the net weight. The sieves
  // must come from coarse to fine with shares that do not rise, or a weight would turn negative.
  for (const TSieve& s : ASample.Sieves) {
    filters->AddFilter(s.Diameter, above - s.Passing);
    above = s.Passing;
  }
  // The pan is added as a filter of diameter 0, after the real sieves. It is added even when the
  // finest sieve lets nothing through, and then weighs 0.
  filters->AddFilter(0, above);
  sieving->RecalcFilterData();
  return grain;
}

// The samples of the object that have an analysis stored already, by INVID.
bool HasStoredAnalysis(TVClass_Database& ADatabase, const QString& ASampleINVID) {
  // Asks for one sample at a time, and any row of this data type counts as an analysis. SetObject
  // calls it once for each different sample name it could resolve, not once per sieve row.
  auto found = TDataHelperBase::ReadTable(ADatabase,
                                          QStringLiteral("SELECT SMPID FROM ") +
                                              TDataHelperBase::PrefixTable(ADatabase, QStringLiteral("MES_MESREG")) +
                                              QStringLiteral(" WHERE INVID = :P0 AND DAT_TYPE = :P1"),
                                          {ASampleINVID, GrainType()});
  return !found->IsEmpty();
}

}  // namespace

QString TDataHelperGrain::NewObject(TVClass_Database& ADatabase, const TRequestParams& AParams, quint16 ACurrentCryptKey) {
  const TGrainObject o = GrainObject(ADatabase, AParams, ACurrentCryptKey);
  const TVClass_FieldDefs* defs = o.Samples->FieldDefs();
  const qint32 nameField = o.Samples->FindFieldIndex(kSampleColumn);
  // The column length comes from the object type's own sample table, so a client sees how long a
  // name can be. A table without that column gives 0.
  const qint32 nameSize = nameField >= 0 ? qint32(defs->FieldDef(nameField)->Field_Len()) : 0;
  return WrittenAnswer(GrainType(),
                       {{kSampleColumn, ftWideString, nameSize}, {kDiameterColumn, ftFloat, 0}, {kPassingColumn, ftFloat, 0}},
                       {});
}

QString TDataHelperGrain::SetObject(TVardokMemTable& ASieveTable, TVClass_Database& ADatabase,
                                    const TRequestParams& AParams, quint16 ACurrentCryptKey) {
  const TGrainObject o = GrainObject(ADatabase, AParams, ACurrentCryptKey);
  // Refused before the rows are looked at, so a read-only project gives the same answer whatever
  // was posted.
  RefuseReadOnlyProject(ADatabase, o.ProjectID);
  if (ASieveTable.RecordCount() == 0)
    throw EVardokError::CreateStr(QStringLiteral("SetData found no rows to write."), EC_WebRequestError);
  TVClass_MeasurementDescription* description = ADatabase.MeasurementDescription();
  // Exactly one of type and systemType is set after the check below. The choice is kept to the
  // end: a set systemType means that the database still has to take the type over.
  const TVClass_MeasurementDataType* type = description ? description->DATATYPE_ROOT_FindDataType(GrainType()) : nullptr;
  // A database without analyses takes the type from the system library with its first ones.
  const TVClass_MeasurementDataType* systemType =
      !type && VardokMeasurementDescription ? VardokMeasurementDescription->DATATYPE_ROOT_FindDataType(GrainType()) : nullptr;
  if (!type && !systemType) throw EVardokError::CreateResFmt(6852, EC_WebRequestError, {GrainType()});

  QStringList errors;
  // An unknown column is an error and is not skipped, so a misspelt name cannot lose its values
  // silently. Case does not matter in the names.
  for (const TVardokMemField& field : ASieveTable.FieldDefs())
    if (field.Name.compare(kSampleColumn, Qt::CaseInsensitive) != 0 &&
        field.Name.compare(kDiameterColumn, Qt::CaseInsensitive) != 0 &&
        field.Name.compare(kPassingColumn, Qt::CaseInsensitive) != 0)
      errors << field.Name + QStringLiteral(": not a column of the grain-size analyses that SetData writes");
  const qint32 nameColumn = ASieveTable.FieldIndex(kSampleColumn);
  const qint32 diameterColumn = ASieveTable.FieldIndex(kDiameterColumn);
  const qint32 passingColumn = ASieveTable.FieldIndex(kPassingColumn);
  for (const auto& [column, name] : {std::pair{nameColumn, kSampleColumn}, std::pair{diameterColumn, kDiameterColumn},
                                     std::pair{passingColumn, kPassingColumn}})
    if (column < 0) errors << name + QStringLiteral(": the column is missing");
  // The column errors are raised on their own because the row loop uses the three indexes
  // unchecked. Past this point none of them is negative.
  if (!errors.isEmpty())
    throw EVardokError::CreateStr(
        QStringLiteral("Nothing was written to %1:\r\n").arg(GrainType()) + errors.join(QStringLiteral("\r\n")),
        EC_ValidationError);

  // The object's samples as they are stored.
  TVardokObjectDatabase objects(&ADatabase);
  // The linked object types are prepared before the object is created and loaded. Only the two
  // tables set in the mask are asked for, as just the sample names and their ids are needed here.
  objects.OBJECT_PrepareLinkedObjectTypes(o.ObjectType, 0);
  auto service = TVClass_DBData_Object::CreateLocal();
  auto* store = static_cast<TVClass_DBData_Object*>(service.get());
  auto loaded = TVClass_VardokObject::Database_Create(objects.ObjectParent());
  TLTO_TabSet tables;
  tables.set(1);
  tables.set(size_t(kSampleTableKind));
  store->OBJECT_LoadData(objects, loaded.get(), o.ProjectID, o.ObjectNumber, tables, {}, 0);
  const TVClass_Table* samples = loaded->TABLES_FindTable(o.Samples->StructureDescriptor());
  const qint32 storedName = o.Samples->FindFieldIndex(kSampleColumn);
  const qint32 storedID = o.Samples->FindFieldIndex(QStringLiteral("INVID"));
  // Compares trimmed names without regard to case and takes the first match. A missing table, a
  // missing column and an unknown name all give an empty string, which the row loop reports as a
  // sample the object does not have.
  const auto sampleINVID = [&](const QString& AName) {
    for (qint32 i = 0; samples && storedName >= 0 && storedID >= 0 && i < samples->GetRecordCount(); ++i)
      if (samples->GetRecord(i)->GetValue(storedName).trimmed().compare(AName, Qt::CaseInsensitive) == 0)
        return samples->GetRecord(i)->GetValue(storedID);
    return QString();
  };

  // In the order the samples are first named.
  QMap<QString, qint32> order;
  std::vector<TSampleSieves> posted;
  for (qint32 r = 0; r < ASieveTable.RecordCount(); ++r) {
    ASieveTable.SetRecNo(r);
    const QString name = Text(ASieveTable.Value(nameColumn));
    TSieve sieve{r, 0, 0};
    // A size of 0 is refused because BuildAnalysis uses that diameter for the pan. Size and share
    // are checked separately, so a row with two bad values gets two messages.
    const bool sized = Number(ASieveTable.Value(diameterColumn), sieve.Diameter) && sieve.Diameter > 0;
    if (!sized)
      errors << RowPrefix(r) + kDiameterColumn +
                    QStringLiteral(": '%1' is not a sieve size in mm").arg(Text(ASieveTable.Value(diameterColumn)));
    const bool share = Number(ASieveTable.Value(passingColumn), sieve.Passing) && sieve.Passing >= 0 && sieve.Passing <= 100;
    if (!share)
      errors << RowPrefix(r) + kPassingColumn +
                    QStringLiteral(": '%1' is not a percentage from 0 to 100").arg(Text(ASieveTable.Value(passingColumn)));
    if (name.isEmpty()) {
      errors << RowPrefix(r) + kSampleColumn + QStringLiteral(": the sieve belongs to no sample");
      continue;
    }
    // The lookups and their messages run only for the first row of a sample. The sample is entered
    // even when it was refused, so its later rows do not repeat the error and still find a place
    // for their sieves.
    if (!order.contains(name.toUpper())) {
      const QString invid = sampleINVID(name);
      if (invid.isEmpty())
        errors << RowPrefix(r) + kSampleColumn + QStringLiteral(": the object has no sample %1").arg(name);
      else if (HasStoredAnalysis(ADatabase, invid))
        errors << RowPrefix(r) + kSampleColumn + QStringLiteral(": the sample %1 has a grain-size analysis already").arg(name);
      order.insert(name.toUpper(), qint32(posted.size()));
      posted.push_back({name, invid, {}});
    }
    // Only a row with both values valid adds a sieve. Bad rows can thus leave a sample with fewer
    // than two, and CheckSieves then adds its own message to theirs.
    if (sized && share) posted[size_t(order.value(name.toUpper()))].Sieves.push_back(sieve);
  }
  for (TSampleSieves& s : posted) CheckSieves(s, errors);
  if (!errors.isEmpty())
    throw EVardokError::CreateStr(
        QStringLiteral("Nothing was written to %1:\r\n").arg(GrainType()) + errors.join(QStringLiteral("\r\n")),
        EC_ValidationError);

  // The data type is added only now, after every check of the posted rows, so a refused post does
  // not leave it behind. It is then looked up again, because the records below must follow the
  // database's own definition and not the library's.
  if (!type) {
    QStringList invTypes;
    if (ADatabase.ObjectTypeDefinitions()) ADatabase.ObjectTypeDefinitions()->GetObjectTypeInvTypes(o.ObjectType, invTypes);
    if (!ADatabase.MEASUREMENTS_ROOT_AddDataType(*systemType, 0, &invTypes, nullptr) ||
        !(type = ADatabase.MeasurementDescription()->DATATYPE_ROOT_FindDataType(GrainType())))
      throw EVardokError::CreateResFmt(6852, EC_WebRequestError, {GrainType()});
  }
  auto records = TVClass_Table::CreateRoot();
  type->FIELDDEFS_DATTYPE_GetDataTypeFieldDefs(records->FieldDefs(), dtfltp_CompleteTable);
  // The analysis goes into its field as XML text. A type without that field is refused before any
  // record is built.
  const qint32 resultField = type->FIELDDEFS_DATTYPE_FindFieldIndex(QStringLiteral("GRZRESULT"));
  if (resultField < 0) throw EVardokError::CreateResFmt(6852, EC_WebRequestError, {GrainType()});
  // One record per sample in the order of posted. The answer relies on this when it pairs records
  // and samples by index.
  for (const TSampleSieves& s : posted) {
    TVClass_Record* record = records->AppendRecord();
    record->SetValue(0, s.INVID);
    record->SetValue(kSampleNameColumn, s.Name);
    record->SetValue(resultField, BuildAnalysis(s)->SaveToClassXMLString());
  }
  TVardokMeasurementDatabase measurements(&ADatabase);
  // A type that was in the database before this call has its tables checked before the insert. One
  // that was just added skips the check.
  if (!systemType) measurements.MEASUREMENTS_CheckDataTypeStructures(*type);
  TVClass_DBData_Measurements::CreateLocal()->InsertMesTableData(measurements, *type, *records, 2393,
                                                                 1u << msop_NewSMPID);
  const QString objectID = THTTP_DataHelper::EncodeObjectID(o.INVID, ACurrentCryptKey);
  QList<QVariantList> rows;
  // Column 2 is read only after the insert, which was asked for new SMPIDs. SIEVES counts the
  // posted sieves, without the pan that BuildAnalysis adds.
  for (size_t i = 0; i < posted.size(); ++i)
    rows.append({objectID, THTTP_DataHelper::EncodeObjectID(posted[i].INVID, ACurrentCryptKey), posted[i].Name,
                 records->GetRecord(qint32(i))->GetValue(2).toLongLong(), qint32(posted[i].Sieves.size())});
  return WrittenAnswer(GrainType(),
                       {{QStringLiteral("OBJECTID"), ftString, 64},
                        {QStringLiteral("SAMPLEID"), ftString, 64},
                        {kSampleColumn, ftString, 50},
                        {QStringLiteral("SMPID"), ftInteger, 0},
                        {QStringLiteral("SIEVES"), ftInteger, 0}},
                       rows);
}
