/*
 * Creates the two text columns first, then appends the codes by index; a dictionary without a code
 * collection, or with an empty one, still yields a table with columns and no rows.
 */
#include "model/tables/dictionary_mem_table.h"

#include "model/dictionaries/dictionary.h"
#include "model/tables/memory_table.h"

void GetDictionaryAsTable(const TVClass_Dictionary& ADictionary, TVardokMemTable& ATable, const QString& AField1,
                          const QString& AField2) {
  ATable.CreateDataSet({TVardokMemField{AField1, ftWideString, 255}, TVardokMemField{AField2, ftWideString, 255}});
  const TVClass_DictionaryCodes* codes = ADictionary.Codes();
  for (qint32 i = 0; codes && i < codes->Count(); ++i)
    if (const TVClass_DictionaryCode* code = codes->Code(i)) ATable.AppendRecord({code->Code(), code->DefaultLong()});
}
