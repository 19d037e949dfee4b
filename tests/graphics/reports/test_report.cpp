// Report definitions: their class id, and rules kept below them are report rules.

#include <gtest/gtest.h>

#include "graphics/reports/report.h"
#include "model/framework/class_registry.h"
#include "model/tables/plausibility.h"

TEST(Report, RulesBelowAReportAreReportRules) {
  InitVardokClassRegistry();
  RegisterAllVardokClassTables();
  EXPECT_EQ(TVClass_Report::StaticClass()->ClassID, 249);
  auto report = TVClass_Report::CreateRoot();
  auto* rules = report->AddClassToCollection<TVClass_Plausibilities>();
  TVClass_Plausibility* rule = rules->AddPlausibility();
  EXPECT_TRUE(rule->IsReportPlausibility());
  auto plain = TVClass_Plausibilities::CreateRoot();
  EXPECT_FALSE(plain->AddPlausibility()->IsReportPlausibility());
}
