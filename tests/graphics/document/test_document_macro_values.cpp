// The macro values a document hands to the links and texts of its elements, in a program
// that has the document and no sections or site plans (those add their scales).

#include <gtest/gtest.h>

#include <QDate>
#include <QDir>
#include <QTemporaryDir>

#include "../elements/element_fixtures.h"
#include "graphics/document/graphic_page.h"
#include "model/links/calculated_loc_type_vars.h"

namespace {

using S = QString;

class DocumentMacroValues : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { InitElementTests(); }

  void SetUp() override {
    ASSERT_TRUE(Root.isValid());
    ASSERT_TRUE(QDir(Root.path()).mkdir(S("pool")));
    Pool = Root.filePath(S("pool")) + u'/';
    Main->SaveToFile(Pool + S("Main.VLO"));
  }

  QTemporaryDir Root;
  QString Pool;
  std::unique_ptr<TVClass_Graphic> Main = TVClass_Graphic::CreateRoot();
};

TEST_F(DocumentMacroValues, MacroValuesOfTheDocument) {
  Main->SetDescription(S("Well logs"));
  Main->G4_ActPrnPage = 4;
  TPageInformation& info = Main->GetGraphicPageClass()->PageInformation();
  info.PageCount = 3;
  info.CurrentPage = 2;
  TTestElement* e = AddElement(Main->GetGraphicObjects(), VLOT_DrawText, S("text"));
  TLTO_CalculatedLocTypeVars vars;
  const qint32 before = vars.Count();
  const qint64 today = QDate(1899, 12, 30).daysTo(QDate::currentDate());
  // An element's macro values end with its document's.
  e->INFO_AppendMacroParameters(&vars);
  EXPECT_EQ(vars.GetValue(7), S("2"));
  EXPECT_EQ(vars.GetValue(8), S("3"));
  EXPECT_EQ(vars.GetValue(33), S("4"));
  const qint64 day = vars.GetValue(11).toLongLong();
  EXPECT_TRUE(day == today || day == today + 1) << vars.GetValue(11).toStdString();
  bool number = false;
  const double time = QString(vars.GetValue(12)).replace(u',', u'.').toDouble(&number);
  EXPECT_TRUE(number && time >= 0 && time < 1) << vars.GetValue(12).toStdString();
  EXPECT_EQ(vars.GetValue(13), S("Main.VLO"));
  EXPECT_EQ(vars.GetValue(14), Pool);
  EXPECT_EQ(vars.GetValue(39), S("Well logs"));
  EXPECT_TRUE(!vars.HasValue(76) && vars.GetValue(76).isEmpty());
  EXPECT_TRUE(!vars.HasValue(77) && vars.GetValue(77).isEmpty());
  QList<qint32> order;
  for (qint32 i = before; i < vars.Count(); ++i) order << vars.Var(i).VarID;
  EXPECT_EQ(order, (QList<qint32>{7, 8, 33, 11, 12, 13, 14, 39, 76, 77}));
  // A folder's backslashes travel as character 17.
  Main->SetClassFileName(S("C:\\Pool\\Main.VLO"));
  TLTO_CalculatedLocTypeVars windows;
  Main->INFO_AddMacroParameters(&windows);
  EXPECT_EQ(windows.GetValue(14), S("C:") + QChar(17) + S("Pool") + QChar(17));
}

}  // namespace
