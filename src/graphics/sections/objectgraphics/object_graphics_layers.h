#pragma once
// Walking the layers of a layer table and the display range, shared by the layer
// texts and layer pictures of a log.

#include <functional>

#include "model/tables/record.h"
#include "model/tables/table.h"

class TSVO_ComponentPics;
class TVClass_TableStructure;
class TVClass_VardokObject;
class TVClass_VardokObjectGraphics;

namespace objectgraphics {

// Layer tables (kinds 2, 19 and 40) keep their record order; other tables are sorted
// by depth.
bool IsLayerTableType(quint16 AType);
// The layer overlaps Von..Bis; an empty range takes none.
bool InRange(double AHG, double ALG, double AVon, double ABis);
// Every main layer of ATable with its interval, valid ones only; a layer's top is the
// bottom of the layer before unless the record says otherwise.
void ForEachLayer(const TVClass_Table& ATable,
                  const std::function<void(const TVClass_Record& ARecord, double AHG, double ALG)>& ALayer);

// A band component of ARecord over ATop..ABottom, with the list's sign settings; with
// ANeedsSign only when the sign has a main or an additional sign.
void AddBandComponent(TVClass_VardokObjectGraphics& AGraphics, TVClass_VardokObject* AObject,
                      const TVClass_Record& ARecord, const TVClass_TableStructure* AStructure, double ATop,
                      double ABottom, bool ATransparent, TSVO_ComponentPics& APics, bool ANeedsSign = false);

}  // namespace objectgraphics
