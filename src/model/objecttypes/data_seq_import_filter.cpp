/*
 * Sets up stored import filters with their defaults, resets the state of an import run and tidies
 * series names. A filter holds its series collection as property 9, and the access by index goes
 * through Serie, which gives null outside the range, so a read yields an empty name or 0 and a
 * write does nothing. InitProperties creates the stored values, then AfterInitProperties clears
 * the run-time members of the filter and its series. ResetReduction is a separate reset for the
 * extremes and flags of the reduction.
 */
#include "model/objecttypes/data_seq_import_filter.h"

#include "core/messages.h"
#include "core/text_primitives.h"

// The number of each entry is the one used by InitProperty and by the accessors: Decimals is 2
// here, in InitProperty<TV_PropertyByte>(2) and in GetPVByte(2). They have to be changed together.
// Entry 0 names the item class of a collection.
VARDOK_IMPLEMENT_CLASS(TVClass_DataSeqImportSerie, TV_Vardok, 941,
                       {1, "SeriesName", "TV_PropertyString"},
                       {2, "Decimals", "TV_PropertyByte"})
VARDOK_IMPLEMENT_CLASS(TVClass_DataSeqImportSeries, TV_Vardok, 942,
                       {0, "DataSeqImportSerie", "TVClass_DataSeqImportSerie"})
VARDOK_IMPLEMENT_CLASS(TVClass_DataSeqImportFilter, TV_Vardok, 939,
                       {1, "Descriptor", "TV_PropertyString"},
                       {2, "DisplayName", "TV_PropertyString"},
                       {3, "Options", "TV_PropertyWord32"},
                       {4, "IsUniPlot", "TV_PropertyByte"},
                       {5, "DepthColumn", "TV_PropertyInt16"},
                       {6, "DataStart", "TV_PropertyInt16"},
                       {7, "DecimalDelimiter", "TV_PropertyString"},
                       {8, "Reduction", "TV_PropertyInt16"},
                       {9, "ImportSeries", "TVClass_DataSeqImportSeries"})
VARDOK_IMPLEMENT_CLASS(TVClass_DataSeqImportFilters, TV_Vardok, 940,
                       {0, "DataSeqImportFilter", "TVClass_DataSeqImportFilter"})

// ---- Series --------------------------------------------------------------------------------

void TVClass_DataSeqImportSerie::InitProperties() {
  inherited::InitProperties();
  InitProperty<TV_PropertyString>(1);
  // The default is written only when InitProperty reports true, so otherwise the value already
  // held stays.
  if (InitProperty<TV_PropertyByte>(2)) SetDecimals(2);
}

QString TVClass_DataSeqImportSerie::DefaultName() const {
  return GetMsgText(1746) + u' ' + QString::number(CollectionIndex() + 1);
}

void TVClass_DataSeqImportSerie::AfterAddCollectionItem() {
  inherited::AfterAddCollectionItem();
  // The position is read once, when the series joins the collection. Index 2 gives the number 3,
  // and removing an earlier series later does not rename this one.
  SetSeriesName(DefaultName());
}

// Leaves the extremes and the last and previous values alone; ResetReduction handles MaxS, MinS
// and the two flags. The table is only forgotten here, not freed.
void TVClass_DataSeqImportSerie::ResetRuntimeParams() {
  DepthOffset = 0;
  DataTable = nullptr;
  RecordCount = 0;
  CurrentReduction = 0;
  UniplotParamDescription.clear();
  SkipImport = false;
}

void TVClass_DataSeqImportSeries::InitProperties() {
  inherited::InitProperties();
  LoadClassCollection(TVClass_DataSeqImportSerie::StaticClass());
}

void TVClass_DataSeqImportSeries::GetCollectionClassInfo(TCollectionOptions& CollectionOptions) const {
  inherited::GetCollectionClassInfo(CollectionOptions);
  CollectionOptions.CollectionClass = TVClass_DataSeqImportSerie::StaticClass();
}

// ---- Filter --------------------------------------------------------------------------------

void TVClass_DataSeqImportFilter::InitProperties() {
  inherited::InitProperties();
  InitProperty<TV_PropertyString>(1);
  InitProperty<TV_PropertyString>(2);
  InitProperty<TV_PropertyWord32>(3);
  InitProperty<TV_PropertyByte>(4);
  if (InitProperty<TV_PropertyInt16>(5)) SetDepthColumn(1);
  if (InitProperty<TV_PropertyInt16>(6)) SetDataStart(2);
  if (InitProperty<TV_PropertyString>(7)) SetDecimalDelimiter(QStringLiteral("."));
  if (InitProperty<TV_PropertyInt16>(8)) SetReduction(1);
  // SeriesCount and the access by index dereference this object without a check, so it has to
  // exist before they are called.
  InitVardokClass<TVClass_DataSeqImportSeries>(9, 1);
}

void TVClass_DataSeqImportFilter::AfterInitProperties() {
  inherited::AfterInitProperties();
  ResetRuntimeParams();
}

QChar TVClass_DataSeqImportFilter::DecimalDelimiterC() const {
  const QString d = DecimalDelimiter();
  return d.isEmpty() ? QChar(u'\0') : d.at(0);
}

// Grows or shrinks at the end only, so the remaining series keep their index and settings. Going
// from 3 to 5 appends two series with default names; going from 5 to 3 frees index 4, then index
// 3.
void TVClass_DataSeqImportFilter::SetSeriesCount(qint32 ACount) {
  TVClass_DataSeqImportSeries* series = ImportSeries();
  while (series->Count() < ACount) series->AddClassToCollection<TVClass_DataSeqImportSerie>();
  // Without this test a negative count would never be reached, and the loop would go on to free
  // index -1 of an empty collection.
  if (ACount >= 0)
    while (series->Count() > ACount) series->AtFree(series->Count() - 1);
}

QString TVClass_DataSeqImportFilter::GetSeriesName(qint32 AIndex) const {
  const TVClass_DataSeqImportSerie* s = ImportSeries()->Serie(AIndex);
  return s ? s->SeriesName() : QString();
}

void TVClass_DataSeqImportFilter::SetSeriesName(qint32 AIndex, const QString& AName) {
  if (TVClass_DataSeqImportSerie* s = ImportSeries()->Serie(AIndex)) s->SetSeriesName(AName);
}

quint8 TVClass_DataSeqImportFilter::GetSeriesDecimals(qint32 AIndex) const {
  const TVClass_DataSeqImportSerie* s = ImportSeries()->Serie(AIndex);
  return s ? s->Decimals() : 0;
}

void TVClass_DataSeqImportFilter::SetSeriesDecimals(qint32 AIndex, quint8 AValue) {
  if (TVClass_DataSeqImportSerie* s = ImportSeries()->Serie(AIndex)) s->SetDecimals(AValue);
}

void TVClass_DataSeqImportFilter::SetAllSeriesDecimals(quint8 AValue) {
  for (qint32 i = 0; i < SeriesCount(); ++i) SetSeriesDecimals(i, AValue);
}

void TVClass_DataSeqImportFilter::ResetRuntimeParams() {
  ImportFileName.clear();
  SeriesNamePrefix.clear();
  UsedReduction = 1;
  ImportDataSeqMode = idsqm_ErrorWhenExisting;
  ImportCurrentDesc.clear();
  AlternatDecChar = u' ';
  for (qint32 i = 0; i < SeriesCount(); ++i) ImportSeries()->Serie(i)->ResetRuntimeParams();
}

// Every finite value within the two limits is above MaxS and below MinS, so the first one compared
// can replace both.
void TVClass_DataSeqImportFilter::ResetReduction() {
  for (qint32 i = 0; i < SeriesCount(); ++i) {
    TVClass_DataSeqImportSerie* s = ImportSeries()->Serie(i);
    s->MaxS = -1.7e38;
    s->MinS = 1.7e38;
    s->CurrentReduction = 0;
    s->FirstWert = true;
    s->LastIstDa = false;
  }
}

// Differs from the defaults of InitProperties in the data start (4, not 2) and the depth column
// (2, not 1). The series, the descriptor and the options stay as they are.
void TVClass_DataSeqImportFilter::PrepareBasicUniplot() {
  SetIsUniPlot(true);
  SetDataStart(4);
  SetDepthColumn(2);
  SetDecimalDelimiter(QStringLiteral("."));
  SetReduction(1);
}

// Works in two passes, because names may become equal only after their descriptions are cut off.
// Only the first comma splits: "qc, a, b" becomes the name "qc" with the description "a, b".
void TVClass_DataSeqImportFilter::CheckUniplotParamDescription() {
  TVClass_DataSeqImportSeries* series = ImportSeries();
  for (qint32 i = 0; i < series->Count(); ++i) {
    TVClass_DataSeqImportSerie* s = series->Serie(i);
    const QString name = s->SeriesName();
    const qsizetype comma = name.indexOf(u',');
    if (comma < 0) continue;
    s->UniplotParamDescription = name.mid(comma + 1).trimmed();
    s->SetSeriesName(name.left(comma).trimmed());
  }
  for (qint32 i = 0; i < series->Count(); ++i) {
    TVClass_DataSeqImportSerie* s = series->Serie(i);
    const QString name = s->SeriesName();
    // The first of several equal names gets its " (1)" last, once a match has raised the counter
    // above 2. "qc", "QC", "fs" become "qc (1)", "QC (2)", "fs". The comparison uses the copy in
    // name, and a numbered series no longer equals it at its own turn.
    qint32 counter = 2;
    for (qint32 k = i + 1; k < series->Count(); ++k) {
      TVClass_DataSeqImportSerie* later = series->Serie(k);
      if (later->SeriesName().compare(name, Qt::CaseInsensitive) != 0) continue;
      later->SetSeriesName(later->SeriesName() + QStringLiteral(" (%1)").arg(counter++));
    }
    if (counter > 2) s->SetSeriesName(name + QStringLiteral(" (1)"));
  }
}

bool TVClass_DataSeqImportFilter::IsFreeFilter() const {
  return StrSameTextAscii(Descriptor(), QStringView(FreeFilterDescriptor));
}

QString TVClass_DataSeqImportFilter::BuildSeriesName(TVClass_DataSeqImportSerie* ASerie) const {
  if (!ASerie) return SeriesNamePrefix;
  // The default name is stored in the series, so this const method of the filter can change one of
  // its series.
  if (ASerie->SeriesName().isEmpty()) ASerie->SetSeriesName(ASerie->DefaultName());
  return SeriesNamePrefix + ASerie->SeriesName();
}

void TVClass_DataSeqImportFilters::InitProperties() {
  inherited::InitProperties();
  LoadClassCollection(TVClass_DataSeqImportFilter::StaticClass());
}

void TVClass_DataSeqImportFilters::GetCollectionClassInfo(TCollectionOptions& CollectionOptions) const {
  inherited::GetCollectionClassInfo(CollectionOptions);
  CollectionOptions.CollectionClass = TVClass_DataSeqImportFilter::StaticClass();
}
