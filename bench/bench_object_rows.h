#pragma once
// The size of a stored object's data for the growth figures: the UTF-8 bytes of every
// value of every row of its data tables, as the rows hold them.

#include "data/objects/vardok_object.h"
#include "model/tables/record.h"
#include "model/tables/record_values.h"
#include "model/tables/table.h"
#include "model/tables/table_collection.h"

inline double BenchObjectRowsMB(const TVClass_VardokObject& AObject) {
  qint64 bytes = 0;
  const TVClass_Tables* tables = AObject.GetDataTables();
  for (qint32 t = 0; tables && t < tables->Count(); ++t) {
    const TVClass_Table* table = tables->Table(t);
    for (qint32 r = 0; r < table->GetRecordCount(); ++r) {
      TRecordValueEnumerator values(table->GetRecord(r));
      while (values.MoveNext()) bytes += values.Current().Value.toUtf8().size();
    }
  }
  return double(bytes) / (1024.0 * 1024.0);
}
