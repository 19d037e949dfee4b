#pragma once
// A digitising session: what the wizard's steps collect to create one new stored
// object from a geometry drawn on a map (object type, project, attribute mappings from
// map layers, the drawn WKT), and the serializer that creates the object with its
// general data and finally writes the geometry into the type's geometry table.

#include <QString>
#include <QStringList>
#include <QtGlobal>
#include <memory>

#include "gis/editor/geometry_mode.h"

class TVClass_Database;
class TVClass_DBData_Object;
class TVClass_Record;
class TVClass_TableStructure;
class TVClass_VardokObject;
class TVClass_VORE_Map;

// The text inside the last pair of "[" "]" of the text, nested pairs counted; empty
// when "]" is missing.
QString LastBracketedText(const QString& AText);

class TVardokObjectSerialize {
 public:
  TVardokObjectSerialize();
  ~TVardokObjectSerialize();
  TVardokObjectSerialize(const TVardokObjectSerialize&) = delete;
  TVardokObjectSerialize& operator=(const TVardokObjectSerialize&) = delete;

  // Creates the object of the type in the project (once: a second call does nothing),
  // sets the general-data values of the replace list and holds the stored new object.
  // A failure after the creation deletes the object again and travels on.
  void PrepareGeneralData();
  // Writes the text into the field "GEOWKT" when the geometry table holds exactly one
  // record, then saves the object. Nothing without an object or its geometry table.
  void SaveFinal(const QString& AWKTString);
  // Record 0 of the new object's general data table; nil when there is none.
  TVClass_Record* GENDATA_Record() const;
  // Deletes the created object from the database (nothing when none was created).
  void RemoveObject();

  QString FAssignedPRJID;
  qint32 FAssignedLOCID = -1;
  bool FDataSaved = false;
  TVClass_TableStructure* FGeometryTableStructure = nullptr;
  TVClass_TableStructure* FGeneralDataTableStructure = nullptr;
  TVClass_Database* FDatabase = nullptr;
  QString FOTDescriptor;
  // General-data values to set, name=value (not owned).
  const QStringList* FValueReplaceList = nullptr;

  TVClass_VardokObject* VardokObject() const { return FVardokObject.get(); }

 private:
  std::unique_ptr<TVClass_VardokObject> FVardokObject;
  std::unique_ptr<TVClass_DBData_Object> FDBDataObject;
};

class TGeometryEditorSessionVariables {
 public:
  TGeometryEditorSessionVariables();
  ~TGeometryEditorSessionVariables();
  TGeometryEditorSessionVariables(const TGeometryEditorSessionVariables&) = delete;
  TGeometryEditorSessionVariables& operator=(const TGeometryEditorSessionVariables&) = delete;

  TVClass_VORE_Map* VardokMap() const { return FVardokMap; }
  // Also gives the serializer the map's database.
  void SetVardokMap(TVClass_VORE_Map* AMap);
  TVardokObjectSerialize& VardokObjectSerialize() { return FVardokObjectSerialize; }

  QString OTDescriptor() const { return FVardokObjectSerialize.FOTDescriptor; }
  void SetOTDescriptor(const QString& V) { FVardokObjectSerialize.FOTDescriptor = V; }
  TVClass_TableStructure* GeometryTableStructure() const { return FVardokObjectSerialize.FGeometryTableStructure; }
  void SetGeometryTableStructure(TVClass_TableStructure* V) { FVardokObjectSerialize.FGeometryTableStructure = V; }
  TVClass_TableStructure* GeneralDataTableStructure() const {
    return FVardokObjectSerialize.FGeneralDataTableStructure;
  }
  void SetGeneralDataTableStructure(TVClass_TableStructure* V) {
    FVardokObjectSerialize.FGeneralDataTableStructure = V;
  }
  // The kinds the geometry table accepts; empty without a geometry table.
  TSupportedGeometries SupportedGeometries() const;

  // Replaces the mapping lines and keeps them in the user's registry for the next run.
  void SaveFieldMappings(const QStringList& AList);
  // The mapping lines of the last run (at most 255).
  void InitFieldMappingsFromRegistry();
  // name=value lines of the mapped values (a value with ";" names several map values
  // and is left out), keyed by the descriptor in the name's last brackets, then "EPSG"
  // with the map viewer's code.
  void GetReplaceList(QStringList& AList) const;

  QString FWKTString;
  QStringList FFieldMappings;
  QStringList FFieldValues;
  TProjectAssignment FProjectAssignment = pa_Manuel;
  QString FPRJIDFieldInMap;

 private:
  TVClass_VORE_Map* FVardokMap = nullptr;
  TVardokObjectSerialize FVardokObjectSerialize;
};
