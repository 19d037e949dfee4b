// The memory table's JSON form, as stored and as posted to the data API (number columns
// taking texts with "," or "." as decimal point).
#include "fuzz_common.h"
#include "model/tables/memory_table.h"

VARDOK_FUZZ_TARGET {
  const QString text =
      QString::fromUtf8(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
  static TVardokMemTable* table = new TVardokMemTable();
  fuzz::Run([&] {
    table->LoadFromJSONString(text);
    table->SaveToJSONString();
  });
  fuzz::Run([&] {
    table->LoadFromJSONString(text, true);
    table->SaveToJSONString();
  });
}
