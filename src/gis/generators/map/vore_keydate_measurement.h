#pragma once
// A point layer of measured values near a key date: per measuring point of the map's
// database the sample of a numeric parameter closest to the key date within a tolerance
// of days, placed at the object's coordinates and labelled with name, date and value.
// The values come from one statement per database kind. The query runs on the calling
// thread (which owns the connection); the layer is built on the pool.

#include <memory>

#include "gis/generators/map/vore_generator_abstract.h"
#include "model/database/provider_ddl.h"

class TVClass_Table;

class TVClass_VORE_KeyDateMeasurement : public TVClass_VORE_GeneratorAbstract {
  VARDOK_CLASS(TVClass_VORE_KeyDateMeasurement, TVClass_VORE_GeneratorAbstract)

 public:
  void InitProperties() override;
  QString GetUserClassName() const override;
  qint32 GetImageIndex() const override { return 511; }

  // The key date (a date-time value; the time is not used).
  double ReferenceDate() const { return GetPVTDateTime(1); }
  void SetReferenceDate(double V) { SetPVTDateTime(1, V); }
  qint32 Tolerance() const { return GetPVInt32(2); }
  void SetTolerance(qint32 V) { SetPVInt32(2, V); }
  // "data type descriptor:parameter field".
  QString ParameterName() const { return GetPVString(3); }
  void SetParameterName(const QString& V) { SetPVString(3, V); }

  // The statement template of the database kind; empty for a kind without one.
  static QString KeyDateSQLTemplate(TVDO_ProviderType AProvider);
  // The statement of the last run; empty when no run got as far as building it.
  const QString& LastSQL() const { return FLastSQL; }
  const TVClass_Table* ResultTable() const { return FResultTable.get(); }

  QString CanExecuteHint() override;
  void Execute() override;
  QString GetFinishedMessage() override;
  bool CanSaveData() override;
  void SaveData(const QString& AFileName) override;
  QString GetSaveDataDescription() override;
  void GetSuggestionSaveFileNames(TFileSuggestionList& AList) override;
  QString GetDisplaySettings() override;

 private:
  void internal_doFinish() { FinishRun(); }
  std::shared_ptr<TVClass_Table> FResultTable;
  QString FExceptionMessage;
  QString FLastSQL;
};
