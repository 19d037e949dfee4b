// The memory table's JSON form.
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
}
