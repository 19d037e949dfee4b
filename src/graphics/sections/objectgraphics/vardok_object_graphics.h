#pragma once
// TVClass_VardokObjectGraphics: turns a loaded stored object into what the graphic
// elements draw. It keeps nothing between calls: every operation takes the object
// and writes into the object or into a table the caller owns.
//
// What it holds so far: the loading of an object's stored data sequences and the
// depth/value tables a data-sequence series builds from the object's samples,
// general data and layers.

#include <QString>
#include <QStringList>

#include "model/framework/tv_vardok.h"

class TVClass_Database;
class TVClass_Table;
class TVClass_VardokObject;

class TVClass_VardokObjectGraphics : public TV_Vardok {
  VARDOK_CLASS(TVClass_VardokObjectGraphics, TV_Vardok)

 public:
  // Reads the stored data sequences of an object that was loaded without them into
  // its sequence tables, in the unit system (name or GUID; empty: as stored); once,
  // a second call reads nothing. The database's loader reads all sequences of the
  // object at once into its value table, so ASequenceName (nil: all) and
  // AAddToDataTable choose nothing yet.
  void DATASEQ_CheckLoadData(TVClass_VardokObject* AObject, TVClass_Database* ADatabase, bool AAddToDataTable,
                             const QString& AUnitSystem, const QString* ASequenceName);
  // One row per sample of AINVIDList in the sample table: depth (the middle for
  // APunktDarstellung 1, the top for 2, else the bottom; the top for a point sample)
  // and the value of the field named after "-> "; sorted by depth.
  void DATASEQ_CreateFromSamples(TVClass_VardokObject* AObject, const QString& AGraphicParamName,
                                 const QStringList& AINVIDList, quint8 APunktDarstellung, TVClass_Table* ADestTable);
  // "-+  TABLE:FIELD": one row at depth 0 with the field of the table's first record.
  void DATASEQ_CreateFromGenData(TVClass_VardokObject* AObject, const QString& GraphicParamName,
                                 TVClass_Table* FinalParamValues);
  // "-|  TABLE:FIELD": one row per layer at its bottom depth; a coded field gives
  // the mean bar width of its codes.
  void DATASEQ_CreateFromLayers(TVClass_VardokObject* AObject, const QString& GraphicParamName,
                                TVClass_Table* FinalParamValues);
};
