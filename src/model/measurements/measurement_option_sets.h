#pragma once
// Option sets of measurement operations, used as bit masks (bit n = option n).

#include <QtGlobal>

enum TAddObjectOption : quint8 {
  ObjectOption_RemoveLink = 0,
  ObjectOption_UseObjectID = 1,
  DocumentOption_HandleDocuments = 2,
  DocumentOption_Synchronize = 3,
  DocumentOption_Update = 4,
  DocumentOption_AddNew = 5,
  MeasurementOption_HandleMeasurements = 6,
  MeasurementOption_AddMissingDataTypes = 7,
  MeasurementOption_AddMissingMesParameters = 8,
  MeasurementOption_SkipEmptyDataTypes = 9,
};
using TAddObjectOptions = quint16;  // bit = option

// Options of loading measurement records (bits of TMESLoadOptions).
enum TMESLoadOption : quint8 {
  mlopt_LoadExtMesVal = 0,
  mlopt_LoadSMPIds = 1,       // the ids given are sample ids, not INVIDs
  mlopt_InterpreteNumeric = 2,
  mlopt_SortByDepth = 3,
  mlopt_GetStatParams = 4,
  mlopt_CountTimeRange = 5,
  mlopt_LoadTimeInterval = 6,
  mlopt_IntervalChanged = 7,
};
using TMESLoadOptions = quint32;

// Options of adding a data type to a database (bits of TMESAddDataTypeOptions).
enum TMESAddDataTypeOption : quint8 {
  madtop_AskLDM = 1,  // value: check the table width first
};
using TMESAddDataTypeOptions = quint8;
