#pragma once
// Data-sequence import filters: how a text file of a probing instrument is read
// (first data line, depth column, decimal separator, reduction) and which value
// series it holds. A UniPlot filter reads series names that carry a parameter
// description after a comma. The filter definitions of the system file are held by
// the exchange layer; the import itself belongs to the stored objects.

#include <QString>

#include "framework/persistent/tv_vardok.h"

class TVClass_DataSeqImportSerie : public TV_Vardok {
  VARDOK_CLASS(TVClass_DataSeqImportSerie, TV_Vardok)

 public:
  // ---- Run-time members (not stored) ----
  double DepthOffset = 0;
  TV_Vardok* DataTable = nullptr;  // the table being filled; not owned
  qint32 RecordCount = 0;
  qint32 CurrentReduction = 0;
  QString UniplotParamDescription;
  double MaxS = 0, MinS = 0, MinST = 0, MaxST = 0;
  bool FirstWert = false, LastIstDa = false;
  double LastWert = 0, LastTiefe = 0, PrevWert = 0, PrevTiefe = 0;
  bool SkipImport = false;

  void InitProperties() override;
  // A series added to its collection is named "Series <position>".
  void AfterAddCollectionItem() override;
  QString GetUserClassName() const override { return SeriesName(); }
  QString SeriesName() const { return GetPVString(1); }
  void SetSeriesName(const QString& V) { SetPVString(1, V); }
  quint8 Decimals() const { return GetPVByte(2); }
  void SetDecimals(quint8 V) { SetPVByte(2, V); }
  void ResetRuntimeParams();
  // Message 1746, a blank and the one-based position in the collection.
  QString DefaultName() const;
};

class TVClass_DataSeqImportSeries : public TV_Vardok {
  VARDOK_CLASS(TVClass_DataSeqImportSeries, TV_Vardok)

 public:
  void InitProperties() override;
  void GetCollectionClassInfo(TCollectionOptions& CollectionOptions) const override;
  TVClass_DataSeqImportSerie* Serie(qint32 Index) const {
    return Index >= 0 && Index < Count() ? dynamic_cast<TVClass_DataSeqImportSerie*>(CollectionItemClass(Index)) : nullptr;
  }
};

enum TImportDataSeqMode : quint8 {
  idsqm_UpdateCurrent,
  idsqm_ErrorWhenExisting,
  idsqm_KeepExisting,
  idsqm_OverwriteExisting,
};

class TVClass_DataSeqImportFilter : public TV_Vardok {
  VARDOK_CLASS(TVClass_DataSeqImportFilter, TV_Vardok)

 public:
  static constexpr const char16_t* FreeFilterDescriptor = u"SONDUSER";

  // ---- Run-time members (not stored; reset after every creation and load) ----
  QString ImportFileName;
  QString SeriesNamePrefix;
  qint16 UsedReduction = 1;
  TImportDataSeqMode ImportDataSeqMode = idsqm_ErrorWhenExisting;
  QString ImportCurrentDesc;
  QChar AlternatDecChar = u' ';
  double RostBaseLine = 0;

  void InitProperties() override;
  void AfterInitProperties() override;
  QString GetUserClassName() const override { return DisplayName(); }

  QString Descriptor() const { return GetPVString(1); }
  void SetDescriptor(const QString& V) { SetPVString(1, V); }
  QString DisplayName() const { return GetPVString(2); }
  void SetDisplayName(const QString& V) { SetPVString(2, V); }
  quint32 Options() const { return GetPVWord32(3); }
  void SetOptions(quint32 V) { SetPVWord32(3, V); }
  bool IsUniPlot() const { return GetPVBoolean(4); }
  void SetIsUniPlot(bool V) { SetPVBoolean(4, V); }
  qint16 DepthColumn() const { return GetPVInt16(5); }
  void SetDepthColumn(qint16 V) { SetPVInt16(5, V); }
  qint16 DataStart() const { return GetPVInt16(6); }
  void SetDataStart(qint16 V) { SetPVInt16(6, V); }
  QString DecimalDelimiter() const { return GetPVString(7); }
  void SetDecimalDelimiter(const QString& V) { SetPVString(7, V); }
  qint16 Reduction() const { return GetPVInt16(8); }
  void SetReduction(qint16 V) { SetPVInt16(8, V); }
  TVClass_DataSeqImportSeries* ImportSeries() const { return GetObjectAs<TVClass_DataSeqImportSeries>(9); }

  // The first character of the decimal delimiter; #0 when it is empty.
  QChar DecimalDelimiterC() const;
  qint32 SeriesCount() const { return ImportSeries()->Count(); }
  // Appends series up to the count; a count of 0 or more frees series from the end.
  void SetSeriesCount(qint32 ACount);
  QString GetSeriesName(qint32 AIndex) const;
  void SetSeriesName(qint32 AIndex, const QString& AName);
  quint8 GetSeriesDecimals(qint32 AIndex) const;
  void SetSeriesDecimals(qint32 AIndex, quint8 AValue);
  void SetAllSeriesDecimals(quint8 AValue);
  void ResetRuntimeParams();
  void ResetReduction();
  void PrepareBasicUniplot();
  // Splits "name, description" names and numbers equal names " (1)", " (2)", ...
  void CheckUniplotParamDescription();
  bool IsFreeFilter() const;
  // Names an unnamed series; the prefix followed by the series name.
  QString BuildSeriesName(TVClass_DataSeqImportSerie* ASerie) const;
};

class TVClass_DataSeqImportFilters : public TV_Vardok {
  VARDOK_CLASS(TVClass_DataSeqImportFilters, TV_Vardok)

 public:
  void InitProperties() override;
  void GetCollectionClassInfo(TCollectionOptions& CollectionOptions) const override;
  TVClass_DataSeqImportFilter* Filter(qint32 Index) const {
    return dynamic_cast<TVClass_DataSeqImportFilter*>(CollectionItemClass(Index));
  }
};
