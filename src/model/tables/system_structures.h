#pragma once
// TVClass_SystemStructures: the catalogue of the system's own tables, built once
// from the compiled-in table and column records (system_catalogue.tsv) into one
// table structure per table. Databases create their system tables from it and
// tables are created from it by descriptor.

#include <QString>

#include "framework/persistent/tv_vardok.h"

class TVClass_TableStructure;
class TVClass_TableStructures;

class TVClass_SystemStructures : public TV_Vardok {
  VARDOK_CLASS(TVClass_SystemStructures, TV_Vardok)

 public:
  void InitProperties() override;
  // Builds the catalogue.
  void AfterInitProperties() override;

  TVClass_TableStructures* TableStructures() const;
  // The first structure of that descriptor (ASCII case ignored); nil when none. Not the caller's.
  TVClass_TableStructure* GetSystemStructure(const QString& TAB_DESC) const;
  // AStructure becomes a copy of that structure followed by the columns of its
  // extension structure TAB_DESC + "SYSEXTSTR" when there is one.
  void GetSystemStructureWithExt(const QString& TAB_DESC, TVClass_TableStructure* AStructure) const;
};

// The one catalogue of the process, made on first use.
TVClass_SystemStructures* SystemStructures();
void FreeSystemStructures();
