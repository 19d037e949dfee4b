/*
 * Helpers append one node each to a measurement description and return a raw pointer to it, or to
 * the collection inside it, so calls nest from the root down to sub-types. MakeTestDescription
 * chains them into one standard tree and hands its root to the caller, who has to keep it alive
 * while using pointers into it. MeasurementTest prepares the class registry and message tables
 * that the tests rely on, and fixes the UI language around each test.
 */
#pragma once
// Small measurement descriptions made in code for tests.

#include <gtest/gtest.h>

#include <QString>
#include <initializer_list>
#include <memory>

#include "core/messages.h"
#include "framework/persistent/class_registry.h"
#include "framework/persistent/message_tables.h"
#include "model/measurements/measurement_description.h"

// Filled by position from brace lists, so the member order is part of every call. Unit comes last
// because it has a default: REMARK leaves it out and gets an empty unit.
struct TTestParam {
  const char* Name;
  const char* Type;
  quint8 Len;
  const char* Long;
  const char* Unit = "";
};

// Data types are linked by descriptor text alone and nothing is looked up here, so a name without
// a matching data type is accepted.
inline TVClass_MeasurementInvType* AddTestInvType(TVClass_MeasurementDescription& D, const char* ADesc,
                                                  quint32 ARegType,
                                                  std::initializer_list<const char*> ADataTypes) {
  auto* t = D.InvTypes()->AddClassToCollection<TVClass_MeasurementInvType>();
  t->SetDescriptor(QString::fromUtf8(ADesc));
  t->SetOptions(ARegType);
  for (const char* d : ADataTypes) t->DataTypes()->AddString(QString::fromUtf8(d));
  return t;
}

inline TVClass_MeasurementParameterGroup* AddTestGroup(TVClass_MeasurementDataType& DT, const char* ADesc,
                                                       std::initializer_list<TTestParam> AParams) {
  auto* g = DT.MeasurementParameterGroups()->AddClassToCollection<TVClass_MeasurementParameterGroup>();
  g->SetDescriptor(QString::fromUtf8(ADesc));
  g->DisplayName_LocalizeStrings()->SetupNew(QString::fromUtf8(ADesc));
  // Numbering restarts in each group and is raised before use: CA gets 1, MG 2, then CL in the
  // next group 1 again.
  quint16 cnt = 0;
  for (const TTestParam& p : AParams) {
    TVClass_FieldDef* f = g->ParamDefs()->AddField(QString::fromUtf8(p.Name), QString::fromUtf8(p.Type), p.Len,
                                                   0, ++cnt, 0, QString::fromUtf8(p.Long));
    // Read back from the group, so the descriptor must be set before this loop.
    f->SetField_Grp(g->Descriptor());
    f->SetField_Unit(QString::fromUtf8(p.Unit));
  }
  return g;
}

inline TVClass_MeasurementDataType* AddTestDataType(TVClass_MeasurementDataTypes& ATypes, const char* ADesc,
                                                    const char* AName) {
  auto* dt = ATypes.AddClassToCollection<TVClass_MeasurementDataType>();
  dt->SetDescriptor(QString::fromUtf8(ADesc));
  dt->DisplayName_LocalizeStrings()->SetupNew(QString::fromUtf8(AName));
  return dt;
}

// A sub-type group below a data type.
inline TVClass_MeasurementDataTypes* AddTestSubGroup(TVClass_MeasurementDataType& DT, const char* AName) {
  auto* g = DT.MeasurementDataTypeGroups()->AddClassToCollection<TVClass_MeasurementDataTypeGroup>();
  g->SetName(QString::fromUtf8(AName));
  return g->MeasurementDataTypes();
}

// "HYD" (hydrochemistry, two groups, sub-type "HYS" with sub-type "HYT" below
// it), "GWL" (water levels), investigation types "GWM" (sample register) and
// "PEG" (location register).
inline std::unique_ptr<TVClass_MeasurementDescription> MakeTestDescription() {
  auto d = TVClass_MeasurementDescription::CreateRoot();
  TVClass_MeasurementDataType* hyd = AddTestDataType(*d->DataTypes(), "HYD", "Hydrochemistry");
  // Tests rely on this order. Eight fixed columns come first in a record, so CA is column 8, MG 9,
  // CL 10 and REMARK 11; a parameter inserted here shifts those indexes and the expected parameter
  // ids.
  AddTestGroup(*hyd, "CAT", {{"CA", "N", 10, "Calcium", "mg/l"}, {"MG", "N", 10, "Magnesium", "mg/l"}});
  AddTestGroup(*hyd, "ANI", {{"CL", "N", 10, "Chloride", "mg/l"}, {"REMARK", "C", 60, "Remark"}});
  TVClass_MeasurementDataType* hys = AddTestDataType(*AddTestSubGroup(*hyd, "Series"), "HYS", "Hydro series");
  AddTestGroup(*hys, "SER", {{"STEP", "N", 10, "Step"}});
  TVClass_MeasurementDataType* hyt = AddTestDataType(*AddTestSubGroup(*hys, "Steps"), "HYT", "Hydro steps");
  AddTestGroup(*hyt, "STP", {{"DURATION", "N", 10, "Duration", "h"}});
  TVClass_MeasurementDataType* gwl = AddTestDataType(*d->DataTypes(), "GWL", "Water levels");
  AddTestGroup(*gwl, "LEV", {{"LEVEL", "N", 10, "Water level", "m"}});
  AddTestInvType(*d, "GWM", 3, {"HYD", "HYS", "HYT"});
  AddTestInvType(*d, "PEG", 1, {"GWL"});
  return d;
}

class MeasurementTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    InitVardokClassRegistry();
    RegisterAllVardokClassTables();
    LoadMessageTables();
  }
  static void TearDownTestSuite() { FreeMessageTables(); }
  void SetUp() override {
    // Expected messages in the tests are English, so the language is pinned here and the former
    // one put back in TearDown, even after a failed assertion.
    FSaved = CurrentUILanguage;
    CurrentUILanguage = gstr_english;
  }
  void TearDown() override { CurrentUILanguage = FSaved; }

  TResourceLanguage FSaved{};
};

inline QString Q(const char* s) { return QString::fromUtf8(s); }
