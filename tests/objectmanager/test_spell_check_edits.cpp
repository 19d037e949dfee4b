// The spell-check hook of the numeric edit, the button edit and the combo box: the
// owner's handler is asked at once and after every change with the text and caret, and
// the findings it reports are underlined below the text in red (errors) or blue-green
// (input-category warnings).

#include <gtest/gtest.h>

#include <QImage>
#include <QRegularExpression>

#include <functional>

#include "objectmanager/controls/vardok_numeric_edit.h"
#include "objectmanager/controls/vardok_spell_check.h"
#include "objectmanager/widget_test_main.h"

namespace {

// One edit of the three, driven alike.
struct TEditUnderTest {
  const char* Name;
  std::function<QWidget*(QWidget*)> Make;
  std::function<TVardokSpellCheckHook&(QWidget*)> Hook;
  std::function<void(QWidget*, TV_EditSpellCheck)> SetHandler;
  std::function<void(QWidget*, bool, TV_EditSpellCheck)> Changed;
  std::function<void(QWidget*, const QString&)> SetText;
  std::function<QRect(QWidget*)> Area;
};

template <class E>
TEditUnderTest LineEditCase(const char* AName) {
  return {AName,
          [](QWidget* p) -> QWidget* { return new E(p); },
          [](QWidget* w) -> TVardokSpellCheckHook& { return static_cast<E*>(w)->SpellCheck(); },
          [](QWidget* w, TV_EditSpellCheck h) { static_cast<E*>(w)->SetOnEditSpellCheck(std::move(h)); },
          [](QWidget* w, bool v, TV_EditSpellCheck h) { static_cast<E*>(w)->SpellCheckChanged(v, std::move(h)); },
          [](QWidget* w, const QString& t) { static_cast<E*>(w)->setText(t); },
          [](QWidget* w) { return VardokLineEditUnderlineArea(*static_cast<E*>(w)); }};
}

std::vector<TEditUnderTest> Edits() {
  return {LineEditCase<TVardokCxNumericEdit>("numeric edit"), LineEditCase<TVardokPxButtonEdit>("button edit"),
          {"combo box",
           [](QWidget* p) -> QWidget* {
             auto* b = new TVardokPxComboBox(p);
             b->addItems({"one", "two"});
             return b;
           },
           [](QWidget* w) -> TVardokSpellCheckHook& { return static_cast<TVardokPxComboBox*>(w)->SpellCheck(); },
           [](QWidget* w, TV_EditSpellCheck h) { static_cast<TVardokPxComboBox*>(w)->SetOnEditSpellCheck(std::move(h)); },
           [](QWidget* w, bool v, TV_EditSpellCheck h) {
             static_cast<TVardokPxComboBox*>(w)->SpellCheckChanged(v, std::move(h));
           },
           [](QWidget* w, const QString& t) { static_cast<TVardokPxComboBox*>(w)->setEditText(t); },
           [](QWidget* w) { return static_cast<TVardokPxComboBox*>(w)->UnderlineArea(); }}};
}

struct TCall {
  void* Sender;
  QString Content;
  qint32 Caret;
};

// Marks every "1" as an error and every "2" as a warning; remembers each call.
TV_EditSpellCheck Marker(std::vector<TCall>& ACalls) {
  return [&ACalls](void* ASender, TVardokEditSpellChecker* AChecker) {
    ACalls.push_back({ASender, AChecker->Content(), AChecker->CursorPos()});
    for (qint32 i = 0; i < AChecker->Content().size(); ++i) {
      const QChar c = AChecker->Content()[i];
      if (c == QLatin1Char('1') || c == QLatin1Char('2'))
        AChecker->FSpellElements.Add(std::make_unique<TSpellElement>(
            i, c == QLatin1Char('1') ? mispct_Error : mispct_InputCategoryWarning, QString(c)));
    }
  };
}

// How many pixels of the area have the colour.
qint32 PixelsOf(QWidget* AEdit, const QRect& AArea, QRgb AColour) {
  const QImage image = AEdit->grab().toImage();
  qint32 n = 0;
  for (int y = AArea.top(); y <= AArea.bottom(); ++y)
    for (int x = AArea.left(); x <= AArea.right(); ++x)
      if (image.rect().contains(x, y) && (image.pixel(x, y) & 0xFFFFFF) == (AColour & 0xFFFFFF)) ++n;
  return n;
}

// The leftmost column of the area holding the colour; -1 when none does.
int FirstColumnOf(QWidget* AEdit, const QRect& AArea, QRgb AColour) {
  const QImage image = AEdit->grab().toImage();
  for (int x = AArea.left(); x <= AArea.right(); ++x)
    for (int y = AArea.top(); y <= AArea.bottom(); ++y)
      if (image.rect().contains(x, y) && (image.pixel(x, y) & 0xFFFFFF) == (AColour & 0xFFFFFF)) return x;
  return -1;
}

// The leftmost column with a dark (text) pixel above the area.
int FirstTextColumn(QWidget* AEdit, const QRect& AArea) {
  const QImage image = AEdit->grab().toImage();
  for (int x = AArea.left() - 10; x <= AArea.right(); ++x)
    for (int y = 0; y < AArea.top(); ++y)
      if (image.rect().contains(x, y) && qGray(image.pixel(x, y)) < 80) return x;
  return -1;
}

const QRgb Red = qRgb(255, 0, 0);
const QRgb BlueGreen = qRgb(75, 172, 198);

TEST(SpellCheckEdits, TheHandlerIsAskedAtOnceAndAfterEveryChange) {
  for (const TEditUnderTest& t : Edits()) {
    SCOPED_TRACE(t.Name);
    QWidget form;
    QWidget* edit = t.Make(&form);
    edit->setGeometry(0, 0, 200, 30);
    t.SetText(edit, "11");
    std::vector<TCall> calls;
    EXPECT_EQ(t.Hook(edit).Checker(), nullptr);
    t.SetHandler(edit, Marker(calls));
    // At once, with caret 0.
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].Sender, edit);
    EXPECT_EQ(calls[0].Content, "11");
    EXPECT_EQ(calls[0].Caret, 0);
    ASSERT_NE(t.Hook(edit).Checker(), nullptr);
    EXPECT_EQ(t.Hook(edit).Checker()->SpellElements().Count(), 2);
    // A change: the findings are made anew, not added to the last ones.
    t.SetText(edit, "312");
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_EQ(calls[1].Content, "312");
    EXPECT_EQ(calls[1].Caret, 3);
    EXPECT_EQ(t.Hook(edit).Checker()->SpellElements().Count(), 2);
    EXPECT_EQ(t.Hook(edit).Checker()->SpellElements().At(0)->ErrorPosition, 1);
    // Switched off: the checker is gone and changes ask nobody.
    t.Changed(edit, false, Marker(calls));
    EXPECT_EQ(t.Hook(edit).Checker(), nullptr);
    EXPECT_FALSE(t.Hook(edit).OnEditSpellCheck());
    t.SetText(edit, "1");
    EXPECT_EQ(calls.size(), 2u);
    t.Changed(edit, true, Marker(calls));
    EXPECT_EQ(calls.size(), 3u);
    EXPECT_TRUE(t.Hook(edit).HasFindings());
  }
}

TEST(SpellCheckEdits, FindingsAreUnderlinedBelowTheText) {
  for (const TEditUnderTest& t : Edits()) {
    SCOPED_TRACE(t.Name);
    QWidget form;
    QWidget* edit = t.Make(&form);
    edit->setGeometry(0, 0, 200, 30);
    form.resize(220, 40);
    form.show();
    std::vector<TCall> calls;
    const QRect area = t.Area(edit);
    EXPECT_GE(area.height(), 1);
    EXPECT_LE(area.bottom(), edit->rect().bottom());
    t.SetText(edit, "1");
    t.SetHandler(edit, Marker(calls));
    EXPECT_GT(PixelsOf(edit, area, Red), 0);
    EXPECT_EQ(PixelsOf(edit, area, BlueGreen), 0);
    t.SetText(edit, "2");
    EXPECT_EQ(PixelsOf(edit, area, Red), 0);
    EXPECT_GT(PixelsOf(edit, area, BlueGreen), 0);
    t.SetText(edit, "3");
    EXPECT_EQ(PixelsOf(edit, area, Red) + PixelsOf(edit, area, BlueGreen), 0);
    // The underline starts below the finding, behind the text before it.
    t.SetText(edit, "www1");
    const QRect shown = t.Area(edit);
    EXPECT_EQ(FirstColumnOf(edit, shown, Red), shown.left() + edit->fontMetrics().horizontalAdvance("www"));
    EXPECT_NEAR(FirstTextColumn(edit, shown), shown.left(), 2);
  }
}

TEST(SpellCheckEdits, TheButtonReportsItsIndexAndTheComboKeepsFreeText) {
  TVardokPxButtonEdit edit;
  qint32 pressed = -1;
  edit.OnButtonClick = [&](qint32 AIndex) { pressed = AIndex; };
  ASSERT_EQ(edit.actions().size(), 1);
  edit.actions().first()->trigger();
  EXPECT_EQ(pressed, 0);

  TVardokPxComboBox box;
  box.addItems({"sand", "clay"});
  EXPECT_TRUE(box.isEditable());
  box.setEditText("silt");
  EXPECT_EQ(box.currentText(), "silt");
  EXPECT_EQ(box.count(), 2);
}

}  // namespace

int main(int argc, char** argv) { return RunWidgetTests(argc, argv); }
