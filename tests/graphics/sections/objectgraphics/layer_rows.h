#pragma once
// Rows of a layer table with components, written through the object's table.

#include <QString>
#include <initializer_list>
#include <utility>
#include <vector>

#include "model/tables/record.h"
#include "model/tables/table.h"

namespace objectgraphics_test {

// Layer id, component counter (0 for a main layer), top, bottom and further fields.
struct LayerRow {
  const char* id;
  const char* counter;
  const char* from;
  const char* to;
  std::vector<std::pair<const char*, const char*>> fields;
};

inline void AddLayerRows(TVClass_Table* ATable, std::initializer_list<LayerRow> ARows) {
  for (const LayerRow& row : ARows) {
    TVClass_Record* r = ATable->AppendObjectRecord();
    r->SetValue(QStringLiteral("LAYERID"), QString::fromUtf8(row.id));
    r->SetValue(QStringLiteral("LAYERCNTR"), QString::fromUtf8(row.counter));
    r->SetValue(QStringLiteral("DEPTHFROM"), QString::fromUtf8(row.from));
    r->SetValue(QStringLiteral("DEPTHTO"), QString::fromUtf8(row.to));
    for (const auto& [name, value] : row.fields) r->SetValue(QString::fromUtf8(name), QString::fromUtf8(value));
  }
}

}  // namespace objectgraphics_test
