#pragma once
// What the macro parser needs of a stored object: the stored-object layer sits
// above the queries, so it installs these functions (InstallMacroParserObjectLinks
// in src/data/objects). Without them, references to the object stay empty.
//
// Also the design-profile arithmetic the object references use.

#include <QString>
#include <QVariant>
#include <QtGlobal>
#include <functional>
#include <vector>

#include "model/tables/field_def.h"

class TV_Vardok;
class TVClass_Table;
class TVClass_Record;
class TVClass_TableStructure;

struct TMacroParserObjectLinks {
  // The object's table of the descriptor; nil when it has none.
  std::function<TVClass_Table*(TV_Vardok* AObject, const QString& ADescriptor)> FindTable;
  // The object's table of the table type; nil when it has none.
  std::function<TVClass_Table*(TV_Vardok* AObject, qint32 ATableType)> FindTableByType;
  std::function<QString(TV_Vardok* AObject, const QString& AFieldName)> GeneralDataField;
  std::function<QString(TV_Vardok* AObject)> ProjectID;
  std::function<qint32(TV_Vardok* AObject)> ObjectID;
  // The greatest depth-to value of the table.
  std::function<double(TV_Vardok* AObject, const TVClass_Table* ATable)> MaxTableDepth;
  // The object's edit table of the named design profile (nil when none).
  std::function<TVClass_Table*(TV_Vardok* AObject, const QString& AProfileName)> DesignProfileTable;
  // The object's translation of a text macro in the current translation language and unit
  // system: against its general data (for the point AINVID), or against a record of one of
  // its structures. AFieldType receives the type of the translated value.
  std::function<QString(TV_Vardok* AObject, const QString& AMacro, const QString& AINVID, TVardokFieldType& AFieldType)>
      TranslateGeneralData;
  std::function<QString(TV_Vardok* AObject, const QString& AMacro, const TVClass_Record* ARecord,
                        const TVClass_TableStructure* AStructure, TVardokFieldType& AFieldType)>
      TranslateRecordData;
  // The macro translated against a record of the structure by a new object of the
  // database, in the unit system; AOptions are the bits of the translation options.
  std::function<QString(TV_Vardok* ADatabase, const QString& AMacro, const QString& AUnitSystem,
                        const TVClass_Record* ARecord, const TVClass_TableStructure* AStructure, quint32 AOptions)>
      TranslateDatabaseRecord;
  // Whether the general data has the field; AClassData tells whether its table holds class data.
  std::function<bool(TV_Vardok* AObject, const QString& AFieldName, bool& AClassData)> GeneralDataHasField;
  // The value of the layer-query variable a "%VLQ" parameter names for the record (the
  // query, operation kind and id come from the database's configuration); raises when it
  // cannot be worked out.
  std::function<QString(TV_Vardok* AObject, const QString& AParameter, const TVClass_Record* ARecord)>
      LayerQueryVariable;
  // The column of the object's own registry row, read from its database; null without one.
  std::function<QVariant(TV_Vardok* AObject, const QString& AFieldName)> RegistryField;
};
TMacroParserObjectLinks& MacroParserObjectLinks();

// One row of a design profile: depth and value text.
struct TDesignProfileRow {
  double Depth = 0;
  QString Value;
};
// The value at the depth: a row at that depth, else linear between the last row
// above and the first below with values; empty outside or at an empty row.
QString DesignProfileValueAtDepth(const std::vector<TDesignProfileRow>& ARows, double ADepth);
// The value integrated over depth from the top down to the depth; empty when the
// depth lies below all rows.
QString DesignProfileArea(const std::vector<TDesignProfileRow>& ARows, double ADepth);
