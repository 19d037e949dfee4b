#pragma once
// What a ground description asks of the stored object that owns its table: its
// tables and structures, its samples, graphic-only structures and the
// translation of macros against a record. Implemented by the stored object,
// which sits above this model; declared here so the model needs nothing of it.
// Interface only: no reference counting, the object's owner decides its lifetime.

#include <QString>

class TV_Vardok;
class TVClass_Record;
class TVClass_Table;
class TVClass_TableStructure;
class TVardokStringList;

class IUGLVardokObject {
 public:
  static constexpr const char* IID = "{7C1D5E0A-3B8E-4F2C-9A61-2E4B8D0C5F17}";

  // The class data of the first table whose class data has the persistent class
  // id; ATableDescriptor receives that table's descriptor. Nil when none.
  virtual TV_Vardok* TABLES_FindTableClassData(qint32 AClassID, QString& ATableDescriptor) const = 0;
  virtual TVClass_TableStructure* TABLES_FindDataStructure(const QString& ADescriptor) const = 0;
  // The descriptor of the first structure of the table kind; empty when none.
  virtual QString TABLES_FindDataStructureDesc(qint32 ATableKind) const = 0;
  virtual TVClass_Table* TABLES_FindTable(const QString& ADescriptor) const = 0;
  // The table, created from its structure when missing; nil when it cannot be.
  virtual TVClass_Table* TABLES_TableNeeded(const QString& ADescriptor) = 0;
  // A structure added for graphic output (key fields LOCID and RECID).
  virtual TVClass_TableStructure* OBJECTTYPECHANGE_AddStructure_PrepareForGraphic(const QString& ADescriptor,
                                                                                  const QString& ADisplayName,
                                                                                  qint32 ATableKind,
                                                                                  qint32 ALanguage,
                                                                                  qint32 AOptions) = 0;
  // The INVIDs of the object's measurement points of the register type with their
  // records (as the lines' objects), filtered by the comma-separated kinds in the
  // named field (AExclude turns the filter round).
  virtual void INVID_PrepareINVIDs(qint32 ARegisterType, const QString& AFrameINVID, const QString& AKinds,
                                   const QString& AFieldName, bool AExclude, TVardokStringList& AList) = 0;
  virtual QString TRANSLATE_RecordData(const QString& ATextMacro, qint32 ALanguage, const QString& AUnitSystem,
                                       const TVClass_Record* ARecord, const TVClass_TableStructure* AStructure,
                                       quint32 AOptions) = 0;

 protected:
  ~IUGLVardokObject() = default;
};
