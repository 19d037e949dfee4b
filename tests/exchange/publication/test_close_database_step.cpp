// The close-database step: the job asks the host to close the database, and running
// the step queues the start-up request that does it.

#include <gtest/gtest.h>

#include "core/messages.h"
#include "data/objects/object_fixture.h"
#include "exchange/publication/publication.h"
#include "exchange/publication/publication_close_database_step.h"
#include "exchange/publication/publication_method.h"
#include "exchange/publication/publication_method_user_config.h"
#include "objectmanager/method_lists.h"

namespace {

// The list of start-up requests is shared by the whole process, so it is emptied both before and
// after a test. Requests left by other tests can't disturb the counts, and none queued here is
// left behind.
class CloseDatabaseStep : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { object_test::InitRegistry(); }
  void SetUp() override { StartupMethods().FreeAll(); }
  void TearDown() override { StartupMethods().FreeAll(); }
};

TEST_F(CloseDatabaseStep, AJobWithTheStepQueuesTheClosingOnce) {
  auto methods = TVClass_PublicationMethods::CreateRoot();
  auto* method = methods->AddClassToCollection<TVClass_PublicationMethodUserConfig>();
  EXPECT_FALSE(method->CloseMethodAfterExecute());
  // The same job without the step must queue nothing, so the request counted later can only come
  // from the step.
  method->Run();
  EXPECT_EQ(StartupMethods().Count(), 0);

  auto* step = method->PublicationConfig()->Elements()->AddClassToCollection<TVClass_PublicationElementCloseDatabase>();
  // A name is set on purpose: the step still shows the fixed message text instead.
  step->SetName(QStringLiteral("ignored"));
  EXPECT_EQ(step->GetUserClassName(), GetMsgText(2326));
  // Keeps the comparison above from passing merely because both texts are empty.
  EXPECT_FALSE(step->GetUserClassName().isEmpty());
  EXPECT_TRUE(method->CloseMethodAfterExecute());
  method->Run();
  ASSERT_EQ(StartupMethods().Count(), 1);
  EXPECT_EQ(StartupMethods()[0]->MethodIdent, 81);
  EXPECT_EQ(StartupMethods()[0]->MethodParam, 0);
}

}  // namespace
