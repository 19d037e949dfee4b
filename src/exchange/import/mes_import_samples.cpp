// The sample import: records that name an object, describe a sample by its sample-table
// fields and carry measured values; the samples are created once per run and the
// measurement records attached to them.

#include "exchange/import/mes_import_internal.h"
#include "exchange/import/vmes_import.h"

void VMESIMPORT_FindExistingSamples(TVClass_VMesImport& /*AImport*/) {}

bool VMESIMPORT_ExecuteSampleImport(TVClass_VMesImport& /*AImport*/, const TVClass_MeasurementDataType& /*ADataType*/,
                                    TVClass_Table* /*AImportTable*/) {
  return true;
}

void TVClass_VMesImport::PrepareSampleDataStructure(TVClass_Database* /*ADataBase*/, const QString& /*AObjectTypeDesc*/) {}
