#pragma once
// Shared by the row tests (one test executable includes it once): a small table
// that offers the table view over its rows and owns a field list, and the set-up
// of classes and message texts.

#include <gtest/gtest.h>

#include <memory>

#include "core/messages.h"
#include "framework/persistent/class_registry.h"
#include "framework/persistent/message_tables.h"
#include "model/tables/field_def.h"
#include "model/tables/field_defs.h"
#include "model/tables/record.h"
#include "model/database/table_interfaces.h"

namespace {

// Rows are the table's items; the field list is a run-time child outside the items.
// The table has no class id, so it is never stored itself.
class TTestTable : public TV_Vardok, public IVardokTable {
  VARDOK_CLASS(TTestTable, TV_Vardok)

 public:
  std::unique_ptr<TVClass_FieldDefs> Fields;

  void CreateRuntimeData() override {
    Fields = TVClass_FieldDefs::CreateRuntime(this);
  }

  TVClass_Record* AddRow() { return AddClassToCollection<TVClass_Record>(); }
  TVClass_Record* Row(qint32 i) const { return static_cast<TVClass_Record*>(At(i)); }

  IVardokRecord* AppendRecord_Intf(qint32 ARecordID) override {
    TVClass_Record* r = AddRow();
    r->RecordID = ARecordID;
    return r;
  }
  IVardokRecord* GetRecord_Intf(qint32 AIndex) const override { return Row(AIndex); }
  qint32 GetRecordCount() const override { return Count(); }
  void DeleteRecord(qint32 AIndex) override { AtFree(AIndex); }
  IVardokRecord* FindRecordByFieldValue(qint32, const QString&) const override { return nullptr; }
  void ClearRecords() override { FreeAll(); }
  IVardokFieldDefs* GetFieldDefs_Intf() const override { return Fields.get(); }
};

class TRecordTestEnvironment : public ::testing::Environment {
 public:
  void SetUp() override {
    InitVardokClassRegistry();
    RegisterAllVardokClassTables();
    LoadMessageTables();
    CurrentUILanguage = gstr_english;
  }
};

const ::testing::Environment* const kRecordTestEnvironment =
    ::testing::AddGlobalTestEnvironment(new TRecordTestEnvironment);

}  // namespace

VARDOK_IMPLEMENT_CLASS(TTestTable, TV_Vardok, 0)
