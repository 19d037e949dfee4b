#pragma once
// Adding query layers to a map: from the object query of an object-manager node, or
// from a ready table whose rows carry their geometry. The layer builds completely with
// the map's added-layer handling, which removes it again when its build fails.

#include <QString>

class TVClass_Table;
class TVClass_VORE_LayerQuery;
class TVClass_VORE_Map;
class TVClass_VQQuery;

// AQuery is the node's object query and ANodeClassName its user class name; nil (and
// nothing added) without a query or when the layer failed. A query of several single
// queries that are not run in sequence is refused with 4858.
TVClass_VORE_LayerQuery* PrepareVardokQueryLayerFromVOMNode(TVClass_VORE_Map& AMap, const TVClass_VQQuery* AQuery,
                                                            const QString& ANodeClassName);
// "TableLayer_" and the layer's 1-based position, the table's record EPSG values, the
// layer in EPSG 3785. The table is not owned and must live while the layer does. Nil
// when the layer failed.
TVClass_VORE_LayerQuery* PrepareVardokQueryLayerFromTable(TVClass_VORE_Map& AMap, TVClass_Table* ATable);
