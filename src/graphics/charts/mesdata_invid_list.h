#pragma once
// TVClass_MesdataInvidList: the measurement data a graphic group loads for its
// objects, kept per object id (INVID, compared exactly) and data type, loaded from
// one database at most once until unloaded. It is never stored.
//
// What this holds so far: its own copy of the measurement description prepared for
// a unit system, the loading of measurement data and the access to it; the chart
// series, tables and statistics built from them come with the charts.

#include <QString>
#include <QStringList>
#include <map>
#include <memory>

#include "model/framework/collection_options.h"
#include "model/framework/tv_vardok.h"

class TVClass_DBData_Measurements;
class TVClass_MeasurementDescription;

enum TInvIDList_LoadOption : quint8 { ivllo_LoadComplexSubDatTypes = 0, ivllo_WithoutTableStructures = 1 };
using TInvIDList_LoadOptions = TEnumSet<TInvIDList_LoadOption>;

// The elements reach a list's description and loading through these (they sit
// below this library); installed at start and by every list made.
void InstallMesdataServices();

class TVClass_MesdataInvidList : public TV_Vardok {
  VARDOK_CLASS(TVClass_MesdataInvidList, TV_Vardok)

 public:
  void CreateRuntimeData() override;
  void FreeRuntimeData() override;

  TVClass_MeasurementDescription* MesDescription() const { return FMesDescription.get(); }
  // A copy of the description whose data types are prepared for graphic output in the unit system.
  void InitalizeMeasurementDescription(const TVClass_MeasurementDescription* AMeasurementDescription,
                                       const QString& AUnitSystem);
  // Loads, from the database of that name, the records of the ids and data types
  // not loaded yet: one load per project and data type. Nothing without such a
  // database; data types the database does not describe are left out.
  void LoadDataGraphic(const QString& ADatabaseName, const QStringList& AInvidList, const QStringList& ADatTypList,
                       TInvIDList_LoadOptions ALoadOptions, const QString& AUnitSystem);
  // The loaded data of the id, owned by the list; nil when none.
  TVClass_DBData_Measurements* GetInvidMesdataData(const QString& AInvid) const;
  void UnloadData();

 private:
  std::map<QString, std::unique_ptr<TVClass_DBData_Measurements>> Invids;
  std::unique_ptr<TVClass_MeasurementDescription> FMesDescription;
};
