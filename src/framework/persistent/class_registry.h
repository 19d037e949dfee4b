#pragma once
// The class registry: persistent 16-bit class ids <-> classes and class names.
//
// Stored object trees name the class of each object by its class id, so the
// pairs of id and class name are part of the file format. The whole id table is
// data (class_id_table.h); the four registration tables enter its rows, and a
// row gets its factory from the catalogue of built classes (vardok_class_info.h)
// when that class exists in the program. A row without a built class still maps
// its name to its id (so stored names and ids never drift), but no object can be
// created from it.
//
// Registration runs on the main thread at start-up; afterwards the registry is
// only read, from any thread.

#include <QHash>
#include <QString>
#include <QtGlobal>
#include <memory>
#include <unordered_map>

#include "framework/persistent/vardok_class_info.h"

class TV_Vardok;

struct TV_ClassRegistryEntry {
  TV_VardokClass VardokClass = nullptr;  // nil for a listed class that is not built
  QString VardokClassName;
  quint16 VardokClassGUID = 0;
};

// Earlier class names that still map to the current classes' ids; the class XML
// writes these classes under their earlier name.
struct TVardokClassNameTranslate {
  quint16 CLASS_STM_ID;
  const char* XMLClassName;
  const char* CurrentClassName;
};
inline constexpr TVardokClassNameTranslate TVardokClassNamesTranslate[] = {
    {810, "TVClass_HaldenO_Action", "TVClass_HaldenO_Foundation"},
    {813, "TVClass_HaldenO_Actions", "TVClass_HaldenO_Foundations"},
};

class TV_ClassRegistry {
 public:
  TV_ClassRegistry() = default;
  TV_ClassRegistry(const TV_ClassRegistry&) = delete;
  TV_ClassRegistry& operator=(const TV_ClassRegistry&) = delete;

  // Adds to the name dictionary, then to the id dictionary (which owns the
  // entries). A name already present raises "Duplicates not allowed" and the
  // entry is in neither dictionary.
  void AddVardokClassEntry(std::unique_ptr<TV_ClassRegistryEntry> AEntry);
  // The class registered under the id; nil when there is none (or it is not built).
  TV_VardokClass GetVardokClass(quint16 VardokClassGUID) const;
  // The entry of an id, nil when the id is not listed.
  const TV_ClassRegistryEntry* GetEntry(quint16 VardokClassGUID) const;
  // The id of an exact class name, else of an earlier name (case ignored);
  // message 3208 for an unknown name.
  quint16 GetVardokClassGUID(const QString& ClassName) const;
  // Registers a class under an id: "Duplicate Class Registration: " and the
  // class name when the id is taken.
  void RegisterVardokClass(TV_VardokClass AClass, quint16 AGUID);
  // Registers a listed class by name only (its factory is not in this program).
  void RegisterVardokClassName(const QString& AClassName, quint16 AGUID);
  // A new root object (CreateRoot) of the class of the id's low 16 bits; message
  // 3208 with the id for an id without class.
  std::unique_ptr<TV_Vardok> CreateVardokClassByID(qint32 VardokClassGUID) const;
  qsizetype Count() const { return static_cast<qsizetype>(RegistryByGUID.size()); }

 private:
  void CheckFreeID(const QString& AClassName, quint16 AGUID) const;

  QHash<QString, TV_ClassRegistryEntry*> RegistryByName;
  std::unordered_map<quint16, std::unique_ptr<TV_ClassRegistryEntry>> RegistryByGUID;
};

// The process-wide registry; created with TV_Vardok under id 1 on first use.
TV_ClassRegistry& VardokClassRegistry();
// The framework's initialisation: a new registry (the old one is freed) holding
// only TV_Vardok under id 1.
void InitVardokClassRegistry();

// Shorthands on the process-wide registry.
void RegisterVardokClass(TV_VardokClass AClass, quint16 AGUID);
TV_VardokClass GetVardokClass(quint16 VardokClassGUID);
quint16 GetVardokClassGUID(const QString& ClassName);
std::unique_ptr<TV_Vardok> CreateVardokClassByID(qint32 VardokClassGUID);

// Runs one registration table (1: data core, 2: other model classes, 3: maps,
// 4: service host, after the message tables are loaded): every row of the id
// table in that table is registered, with its factory when the class is built.
// A built class whose declared id differs from its row raises an error.
void RegisterVardokClassTable(int TableNo);
// Tables 1 to 4 in order (programs and tests that need the full registry).
void RegisterAllVardokClassTables();
