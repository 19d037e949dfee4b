#pragma once
// The grain-size analyses of an object's samples through the data API: the sieves of a
// sample with the share of the sample that passes each, stored as the sample's analysis.

#include <QString>

class TRequestParams;
class TVClass_Database;
class TVardokMemTable;

class TDataHelperGrain {
 public:
  // The empty table of the sieves: INVNAME (the object's sample), DIAMETER (mm) and
  // PASSING (percent of the sample's dry mass that passes that sieve).
  static QString NewObject(TVClass_Database& ADatabase, const TRequestParams& AParams, quint16 ACurrentCryptKey);
  // The posted sieves grouped by sample become one sieve analysis per sample, stored with
  // it; a sample that has an analysis already is refused. Answers one row per analysis: the
  // encoded OBJECTID and SAMPLEID, INVNAME, the new SMPID and the number of SIEVES.
  static QString SetObject(TVardokMemTable& ASieveTable, TVClass_Database& ADatabase, const TRequestParams& AParams,
                           quint16 ACurrentCryptKey);
};
