#pragma once
// A dictionary as a two-column memory table (code, default long text), for
// lookups through the local SQL of memory tables.

#include <QString>

class TVClass_Dictionary;
class TVardokMemTable;

// Two text fields of 255 characters named AField1 and AField2, the table opened,
// one row (code, default long text) per code in collection order.
void GetDictionaryAsTable(const TVClass_Dictionary& ADictionary, TVardokMemTable& ATable, const QString& AField1,
                          const QString& AField2);
