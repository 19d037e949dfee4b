#pragma once
// Work on the objects an executed object query found: the ground-description export
// writes each object's layers into a flat table of the database for outside programs
// ("EXP_" and the ground-description type, one row per layer), and the unpacking
// rewrites data sequences stored as binary contents into rows of their value table.
// Both are made for one run and freed after it; the publication steps and methods
// of the node tree use them.

#include <QString>

#include "framework/persistent/tv_vardok.h"

class TVClass_Database;
class TVClass_VQQuery;

class TVClass_QueryMethod_ExportGroundDescriptions : public TV_Vardok {
  VARDOK_CLASS(TVClass_QueryMethod_ExportGroundDescriptions, TV_Vardok)
 public:
  // The table's name: the connection's prefix, "EXP_" and the descriptor's text before
  // its first ":" (the whole descriptor without one).
  static QString ExportTableName(TVClass_Database* ADatabase, const QString& ADescriptionTypeDesc);
  // ADescriptionTypeDesc: the ground description's table descriptor, optionally ":" and
  // a description type; objects of another ground description are skipped.
  void Execute(TVClass_Database* ADatabase, TVClass_VQQuery* AVQQuery, const QString& ADescriptionTypeDesc);
};

class TVClass_QueryMethod_ExtractDataSequences : public TV_Vardok {
  VARDOK_CLASS(TVClass_QueryMethod_ExtractDataSequences, TV_Vardok)
 public:
  void Execute(TVClass_Database* ADatabase, TVClass_VQQuery* AVQQuery);
};
