#include "model/tables/record_moves.h"

#include "model/tables/record.h"
#include "model/tables/table.h"
#include "model/tables/table_data.h"

std::vector<std::unique_ptr<TVClass_Record>> TakeRecords(TVClass_Table& ASource) {
  // Reading each record first makes any that wait to be made.
  const qint32 n = ASource.GetRecordCount();
  std::vector<TVClass_Record*> held;
  held.reserve(size_t(n));
  for (qint32 i = 0; i < n; ++i) held.push_back(ASource.GetRecord(i));
  std::vector<std::unique_ptr<TVClass_Record>> records;
  records.reserve(held.size());
  // The table lets go of them without freeing; from here on only the list owns them.
  ASource.GetTableData()->DeleteAll();
  for (TVClass_Record* r : held) records.emplace_back(r);
  return records;
}

TVClass_Record* AdoptRecord(TVClass_Table& ATarget, std::unique_ptr<TVClass_Record> ARecord) {
  TVClass_TableData* data = ATarget.GetTableData();
  TVClass_Record* record = ARecord.get();
  record->ParentVardok = data;
  record->SortID = data->Count() + 1;
  data->Insert(std::unique_ptr<TV_Object>(ARecord.release()));
  return record;
}

void MoveAllRecords(TVClass_Table& ASource, TVClass_Table& ATarget) {
  std::vector<std::unique_ptr<TVClass_Record>> records = TakeRecords(ASource);
  ATarget.GetTableData()->ReserveRecords(ATarget.GetRecordCount() + qint32(records.size()));
  for (std::unique_ptr<TVClass_Record>& record : records) AdoptRecord(ATarget, std::move(record));
}
