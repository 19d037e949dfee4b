/*
 * Picks a field index, trying the structure's depth field before a lookup by name.
 */
#include "data/objects/water_level_fields.h"

#include "model/tables/table_structure.h"

qint32 WaterLevelDepthField(const TVClass_TableStructure& AStructure) {
  const qint32 depth = AStructure.GetDepthToFldNr();
  return depth >= 0 ? depth : AStructure.FindFieldIndex(QStringLiteral("WDSTGW"));
}
