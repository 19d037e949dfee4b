#pragma once
// The construction of an object's well through the data API: its borehole sections with
// their diameters, the annulus fills, the casing (blank pipes, screens, sumps, one string
// per piezometer) and the special elements, each in its well table of the object's type
// (table kinds 4 to 7), as the well drawing reads them.

#include <QString>
#include <QStringList>
#include <memory>
#include <vector>

#include "model/tables/memory_table.h"

class TRequestParams;
class TVClass_Database;

// One posted table: the descriptor the container names it by and its rows.
struct TPostedTable {
  QString Descriptor;
  std::unique_ptr<TVardokMemTable> Rows;
};

class TDataHelperWell {
 public:
  // A data container with one dataset per well table of the objects' types, in the order
  // of the kinds, holding the objects' rows.
  static QString GetObject(const QStringList& AObjectIDs, TVClass_Database& ADatabase);
  // The empty well tables of the object's type, one dataset each.
  static QString NewObject(TVClass_Database& ADatabase, const TRequestParams& AParams, quint16 ACurrentCryptKey);
  // The posted container's tables, each named by its descriptor, become the object's
  // whole list of rows of that table; tables it does not hold stay as they are. Every
  // fault of every table is listed before anything is written, and everything is written
  // in one save. Answers one dataset per written table: the encoded OBJECTID and the
  // number of ROWS the table now holds.
  static QString SetObject(std::vector<TPostedTable>& ATables, TVClass_Database& ADatabase,
                           const TRequestParams& AParams, quint16 ACurrentCryptKey);
};
