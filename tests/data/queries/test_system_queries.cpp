// The installation's system queries: loading the "*.VSQ" files of a folder tree
// (damaged files keep their item), finding, replacing and writing them, and the
// list of files an edit of a copy changed.

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include "data/queries/query.h"
#include "data/queries/system_queries.h"
#include "query_test_support.h"

namespace {

QStringList gWarnings;
void CollectWarning(QtMsgType AType, const QMessageLogContext&, const QString& AText) {
  if (AType == QtWarningMsg) gWarnings.append(AText);
}

class SystemQueries : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(Dir.isValid());
    Folder = Dir.filePath(S("QUERYDEF")) + u'/';
  }
  // A query file written as the query editor writes it.
  void WriteQuery(const QString& AFile, const QString& AName, TVQ_QueryType AType) {
    auto q = TVClass_VQQuery::CreateRoot();
    q->SetQueryName(AName);
    q->SetQueryType(AType);
    q->InitLocTypeQuery(S("BOR"), S("VARDOK"));
    ASSERT_TRUE(QDir().mkpath(QFileInfo(AFile).path()));
    q->SaveVardokClassToFile(AFile);
  }
  static QStringList Names(const TVClass_VQSystemQueries& AList) {
    QStringList names;
    for (qint32 i = 0; i < AList.Count(); ++i) names.append(AList.SystemQuery(i)->GetUserClassName());
    return names;
  }
  QTemporaryDir Dir;
  QString Folder;
};

TEST_F(SystemQueries, FilesOfTheFolderTreeLoadSortedAndADamagedOneKeepsItsItem) {
  WriteQuery(Folder + S("A.VSQ"), S("all boreholes"), gqgqt_SysTemplate);
  WriteQuery(Folder + S("sub/B.VSQ"), S("in sub-folder"), gqgqt_User);
  WriteQuery(Folder + S("C.TXT"), S("other extension"), gqgqt_User);
  {
    QFile damaged(Folder + S("AA.VSQ"));
    ASSERT_TRUE(damaged.open(QIODevice::WriteOnly));
    damaged.write("not a query stream at all");
    // A file cut off in the middle of the query.
    QFile whole(Folder + S("A.VSQ"));
    ASSERT_TRUE(whole.open(QIODevice::ReadOnly));
    QFile cut(Folder + S("AB.VSQ"));
    ASSERT_TRUE(cut.open(QIODevice::WriteOnly));
    cut.write(whole.readAll().chopped(40));
  }
  auto list = TVClass_VQSystemQueries::CreateRoot();
  gWarnings.clear();
  const QtMessageHandler previous = qInstallMessageHandler(CollectWarning);
  list->LoadSysQueries(Dir.filePath(S("QUERYDEF")));
  qInstallMessageHandler(previous);
  EXPECT_EQ(list->FFolder, Folder);
  EXPECT_EQ(Names(*list), (QStringList{S("A"), S("AA"), S("AB"), S("B")}));
  // Each damaged file is logged by its name.
  ASSERT_EQ(gWarnings.size(), 2);
  EXPECT_TRUE(gWarnings.at(0).contains(Folder + S("AA.VSQ")));
  EXPECT_TRUE(gWarnings.at(1).contains(Folder + S("AB.VSQ")));
  list->FreeCollectionItem(list->SystemQuery(2));
  ASSERT_EQ(list->Count(), 3);
  EXPECT_EQ(list->SystemQuery(0)->GetVQQuery()->QueryName(), S("all boreholes"));
  EXPECT_EQ(list->SystemQuery(0)->GetVQQuery()->GetQueryType(), gqgqt_SysTemplate);
  EXPECT_EQ(list->SystemQuery(1)->FileName, Folder + S("AA.VSQ"));
  EXPECT_NE(list->SystemQuery(1)->GetVQQuery(), nullptr);
  EXPECT_EQ(list->SystemQuery(2)->FileName, Folder + S("sub/B.VSQ"));
  EXPECT_EQ(list->SystemQuery(2)->GetVQQuery()->QueryName(), S("in sub-folder"));

  // A reload replaces the list; a folder that does not exist leaves it empty.
  list->LoadSysQueries(Dir.filePath(S("QUERYDEF")));
  EXPECT_EQ(list->Count(), 4);
  list->LoadSysQueries(Dir.filePath(S("missing")));
  EXPECT_EQ(list->Count(), 0);
}

TEST_F(SystemQueries, FindReplaceSaveAndTheFilesAnEditChanged) {
  WriteQuery(Folder + S("Q.VSQ"), S("q"), gqgqt_User);
  WriteQuery(Folder + S("R.VSQ"), S("r"), gqgqt_User);
  auto list = TVClass_VQSystemQueries::CreateRoot();
  list->LoadSysQueries(Folder);
  ASSERT_EQ(list->Count(), 2);
  EXPECT_EQ(list->FindSystemQueryByFileName(Folder.toLower() + S("q.vsq")), list->SystemQuery(0));
  EXPECT_EQ(list->FindSystemQueryByFileName(Folder + S("X.VSQ")), nullptr);

  // The editor works on a copy; the files to write are those of changed and new items.
  auto edited = TVClass_VQSystemQueries::CreateRoot();
  edited->AssignClass(list.get());
  ASSERT_EQ(edited->SystemQuery(1)->FileName, Folder + S("R.VSQ"));
  QStringList changed{S("left over")};
  edited->GetChangedQueryFiles(changed, list.get());
  EXPECT_TRUE(changed.isEmpty());

  auto renamed = TVClass_VQQuery::CreateRoot();
  renamed->AssignClass(edited->SystemQuery(1)->GetVQQuery());
  renamed->SetQueryName(S("r, renamed"));
  edited->SysQueryChanged(renamed.get(), Folder.toLower() + S("r.vsq"));
  edited->SysQueryChanged(renamed.get(), Folder + S("NONE.VSQ"));
  EXPECT_EQ(edited->SystemQuery(0)->GetVQQuery()->QueryName(), S("q"));
  EXPECT_EQ(edited->SystemQuery(1)->GetVQQuery()->QueryName(), S("r, renamed"));
  auto* added = edited->AddClassToCollection<TVClass_VQSystemQuery>();
  added->FileName = Folder + S("new/N.VSQ");
  added->GetVQQuery()->SetQueryName(S("n"));
  edited->GetChangedQueryFiles(changed, list.get());
  EXPECT_EQ(changed, (QStringList{Folder + S("R.VSQ"), Folder + S("new/N.VSQ")}));

  // Writing creates missing folders; a name without an item only gets its folder.
  edited->SaveSysQueries(changed + QStringList{Folder + S("empty/E.VSQ")});
  EXPECT_TRUE(QFileInfo(Folder + S("empty")).isDir());
  EXPECT_FALSE(QFileInfo::exists(Folder + S("empty/E.VSQ")));
  list->LoadSysQueries(Folder);
  EXPECT_EQ(Names(*list), (QStringList{S("N"), S("Q"), S("R")}));
  EXPECT_EQ(list->SystemQuery(0)->GetVQQuery()->QueryName(), S("n"));
  EXPECT_EQ(list->SystemQuery(2)->GetVQQuery()->QueryName(), S("r, renamed"));
}

}  // namespace
