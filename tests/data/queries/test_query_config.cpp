// Query configuration, favoured layouts and the application object.

#include <gtest/gtest.h>

#include <QTemporaryDir>

#include "core/file_utils.h"
#include "data/databases/databases.h"
#include "model/database/vdo_database.h"
#include "data/queries/query_config.h"
#include "model/dictionaries/id_list.h"
#include "query_test_support.h"

namespace {

// Kept outside the test because the macro lookup is given a plain function, which cannot carry the
// temporary path itself.
QString gRoot;
QString RootFolder() { return gRoot; }

TEST(QueryConfig, HiddenMethods) {
  auto c = TVClass_VQConfig::CreateRoot();
  TVClass_VQConfigVOM* vom = c->ConfigVOM();
  EXPECT_TRUE(vom->AllowOpenChildNodes());
  EXPECT_TRUE(vom->DetailsForChildsNodes());
  // An empty list hides nothing. Once it holds an id it works as a list of what is shown: with 7
  // in it, 7 stays visible and 8 is hidden. The list for result objects is separate and still
  // empty.
  for (qint32 id : {0, 7, 1000}) EXPECT_FALSE(vom->IsHiddenQueryMethod(id));
  vom->MethodListQuery()->AddID(7);
  EXPECT_FALSE(vom->IsHiddenQueryMethod(7));
  EXPECT_TRUE(vom->IsHiddenQueryMethod(8));
  EXPECT_FALSE(vom->IsHiddenResultObjectsMethod(8));
  EXPECT_EQ(c->ConfigSysExecute()->ParentNodeType(), gqqn_Database);
}

TEST(FavouredLayouts, RootMacroNamesAndLookups) {
  QTemporaryDir dir;
  gRoot = dir.path() + u'/';
  SetRootMacroFolderFunc(&RootFolder);
  auto q = TVClass_FavouredQueryLayouts::CreateRoot();
  TVClass_FavouredLayouts* list = q->QueryLayouts();
  EXPECT_EQ(list->FindStartLayout(), nullptr);
  // The macro is written in lower case and with backslashes, and must still resolve to the
  // temporary folder.
  TVClass_FavouredLayout* a = list->AddLayout(S("$%vardokroot$\\Layouts\\Log.VLO"), S("Log A"));
  TVClass_FavouredLayout* b = list->AddLayout(S("/x/Sec.v1.VLO"), QString());
  EXPECT_TRUE(a->FavLayoutFileName().startsWith(dir.path()));
  EXPECT_EQ(a->Layout(), S("Log"));
  // Just the last extension is cut off, so the inner dot of Sec.v1.VLO stays in the name.
  EXPECT_EQ(b->Layout(), S("Sec.v1"));
  EXPECT_EQ(a->GetUserClassName(), S("Log / Log A"));
  // While no layout is marked as the start, the first one serves. Marking b then takes precedence
  // over the order.
  EXPECT_EQ(list->FindStartLayout(), a);
  b->SetIsStartLayout(true);
  EXPECT_EQ(list->FindStartLayout(), b);
  // A layout is found by "name|path" or by the path alone, in both cases without regard to case.
  EXPECT_EQ(list->HasLayout(S("LOG A|") + a->FavLayoutFileName().toUpper()), a);
  EXPECT_EQ(list->HasLayout(S("/x/sec.v1.vlo")), b);
  // The identity is built from the stored path with its macro unexpanded, so it does not depend on
  // the folder of the machine. The parts follow each other without a separator, and the empty name
  // of b adds nothing.
  EXPECT_EQ(list->GetFullIdent(), S("$%VARDOKROOT$\\LAYOUTS\\LOG.VLOLOG A/X/SEC.V1.VLO"));
  EXPECT_EQ(list->GetUserClassName(), S("For query"));
  EXPECT_EQ(q->ResultLayouts()->GetUserClassName(), S("For results of the query"));
  // A stored path may not leave the program-data folder.
  list->AddLayout(S("$%VARDOKROOT$\\..\\..\\etc\\passwd"), QString());
  EXPECT_ANY_THROW(list->Layout(2)->FavLayoutFileName());
  // The function is global state: left in place, it would hand later tests a folder that is
  // deleted with dir.
  SetRootMacroFolderFunc(nullptr);
}

TEST(Application, OwnsTheDatabasesAndAnEmptyConfiguration) {
  auto app = TVClass_VardokApplication::CreateRoot();
  ASSERT_NE(app->GetDatabases(), nullptr);
  ASSERT_NE(app->GetSystemConfiguration(), nullptr);
  EXPECT_EQ(app->GetDatabases()->Count(), 0);
  EXPECT_EQ(app->GetSystemConfiguration()->Count(), 0);
}

}  // namespace
