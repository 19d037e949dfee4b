// Validation records, the validation walk over object trees and the
// underlining of spell findings.

#include <gtest/gtest.h>

#include "support/gui_test_main.h"

#include <QImage>
#include <QPainter>

#include "framework/persistent/tv_vardok.h"
#include "framework/persistent/valid_info.h"

namespace {

// 1 Name, 2 Invalid; a collection of nodes of its own class.
class TValidNode : public TV_Vardok {
  VARDOK_CLASS(TValidNode, TV_Vardok)

 public:
  void InitProperties() override {
    inherited::InitProperties();
    InitProperty<TV_PropertyString>(1);
    InitProperty<TV_PropertyByte>(2);
    LoadClassCollection(TValidNode::StaticClass());
  }
  // Every call appends the node's name before any decision, so Asked() shows which nodes were
  // visited and in what order. The node answers only for itself: any other AClass gives false.
  // ErrorMessage is filled for a valid node too.
  bool ClassIsValid(TV_Vardok* AClass, TTV_ValidInfo* ValidInfo) override {
    Asked().append(GetPVString(1));
    if (AClass != this) return false;
    ValidInfo->ErrorMessage = GetPVString(1);
    return !GetPVBoolean(2);
  }
  // The returned pointer does not own the node. Callers use it to add children below it or to
  // change it later.
  TValidNode* Add(const QString& name, bool invalid = false) {
    auto* n = static_cast<TValidNode*>(AddClassToCollection(TValidNode::StaticClass()));
    n->SetPVString(1, name);
    n->SetPVBoolean(2, invalid);
    return n;
  }
  // One list serves all nodes of the program, so a test clears it before each walk it wants to
  // observe.
  static QStringList& Asked() {
    static QStringList asked;
    return asked;
  }
};
VARDOK_IMPLEMENT_CLASS(TValidNode, TV_Vardok, 2951, {1, "Name", "TV_PropertyString"},
                       {2, "Invalid", "TV_PropertyByte"})

TEST(ValidInfo, CheckClassValidWalksTheTreeAndNamesTheFirstInvalidObject) {
  auto root = TValidNode::CreateRoot();
  root->SetPVString(1, QStringLiteral("root"));
  TValidNode* a = root->Add(QStringLiteral("a"));
  a->Add(QStringLiteral("a1"));
  TValidNode* bad = a->Add(QStringLiteral("a2"), true);
  root->Add(QStringLiteral("b"));

  TTV_ValidInfo info;
  // A leftover number is planted here, so the zero expected below can only come from
  // CheckClassValid resetting the record.
  info.ErrorNumber = 99;
  TValidNode::Asked().clear();
  EXPECT_TRUE(root->CheckClassValid(&info, false)) << "only the object itself is asked";
  EXPECT_EQ(TValidNode::Asked(), QStringList{"root"});
  EXPECT_EQ(info.ErrorNumber, 0) << "the record is cleared first";

  TValidNode::Asked().clear();
  EXPECT_FALSE(root->CheckClassValid(&info, true));
  EXPECT_EQ(info.InvalidClass, bad) << "the invalid grandchild";
  // Parents come before their children and the walk goes deep first. It stops at the invalid "a2",
  // so "b" is never asked.
  EXPECT_EQ(TValidNode::Asked(), (QStringList{"root", "a", "a1", "a2"}));

  bad->SetPVBoolean(2, false);
  EXPECT_TRUE(root->CheckClassValid(&info, true));
  // InvalidClass is set after a successful walk as well, so callers must go by the return value
  // and not by this pointer.
  EXPECT_EQ(info.InvalidClass->GetPVString(1), QLatin1String("b")) << "the last object examined";
}

TEST(ValidInfo, DefaultsClearAndMessages) {
  TTV_ValidInfo info;
  EXPECT_EQ(info.InFieldIndex, -1);
  EXPECT_EQ(info.InFieldLayerSEP1Dict, 2);
  EXPECT_TRUE(info.WithShowMessage);
  EXPECT_TRUE(info.IsValid);
  info.IsWarning = true;
  info.IsValid = false;
  info.InFieldIndex = 4;
  info.Clear();
  EXPECT_TRUE(info.IsWarning) << "Clear keeps the warning flag";
  EXPECT_TRUE(info.IsValid);
  EXPECT_EQ(info.InFieldIndex, -1);

  info.ErrorNumber = 0;
  EXPECT_TRUE(info.ValidMessageByErrorNumber().isEmpty());

  TDictionaryQueryRestriction source;
  source.ClassNodes = QStringLiteral("A;B");
  source.InputCategoryWarning = true;
  TDictionaryQueryRestriction target;
  target.Assign(source);
  EXPECT_EQ(target.ClassNodes, source.ClassNodes);
  EXPECT_FALSE(target.InputCategoryWarning) << "a result is not copied";
}

// The columns of row y that hold the colour.
QList<int> ColouredColumns(const QImage& image, int y, QRgb colour) {
  QList<int> xs;
  for (int x = 0; x < image.width(); ++x)
    if (image.pixel(x, y) == colour) xs << x;
  return xs;
}

TEST(ValidInfo, SpellFindingsAreUnderlinedUpToTheBorder) {
  QImage image(200, 20, QImage::Format_RGB32);
  image.fill(Qt::white);
  QPainter painter(&image);
  QFont font;
  // The expected columns below are measured with this same font, so the test holds for whatever
  // font the platform supplies.
  font.setPixelSize(12);
  painter.setFont(font);
  const QFontMetrics metrics(font);

  TVardokEditSpellChecker checker;
  checker.SetContent(QStringLiteral("abc defgh ijklmnopqrstuvwxyz"));
  // Positions count characters from 0: "defgh" starts at 4 and the long word at 10. Position 28 is
  // just past the 28 characters of the text, so that element must leave no red.
  checker.FSpellElements.Add(std::make_unique<TSpellElement>(4, mispct_Error, QStringLiteral("defgh")));
  checker.FSpellElements.Add(std::make_unique<TSpellElement>(10, mispct_InputCategoryWarning, QStringLiteral("ijklmnopqrstuvwxyz")));
  checker.FSpellElements.Add(std::make_unique<TSpellElement>(28, mispct_Error, QStringLiteral("zz")));  // at the border
  const int border = 10 + metrics.horizontalAdvance(QStringLiteral("abc defgh ijklmn"));
  // The border falls after the "n" of the long word. The rectangle covers columns 10 to border -
  // 1, and its top row is 5.
  const QRect bounds(10, 5, border - 10, 10);
  checker.DrawSpellElements(&painter, bounds);
  painter.end();

  const QList<int> red = ColouredColumns(image, 6, qRgb(255, 0, 0));
  ASSERT_FALSE(red.isEmpty());
  EXPECT_EQ(red.first(), 10 + metrics.horizontalAdvance(QStringLiteral("abc ")));
  // Both ends are inclusive, hence the - 1: a word 30 pixels wide that starts at column 34 ends at
  // column 63.
  EXPECT_EQ(red.last(), red.first() + metrics.horizontalAdvance(QStringLiteral("defgh")) - 1);
  const QList<int> warn = ColouredColumns(image, 6, qRgb(75, 172, 198));
  ASSERT_FALSE(warn.isEmpty());
  EXPECT_EQ(warn.last(), border - 1) << "cut at the right border";
  EXPECT_TRUE(ColouredColumns(image, 5, qRgb(255, 0, 0)).isEmpty()) << "one pixel below the top only";
}

}  // namespace

// Qt's fonts and font metrics need a running GUI application, so the tests are started through
// RunGuiTests.
int main(int argc, char** argv) { return RunGuiTests(argc, argv); }
