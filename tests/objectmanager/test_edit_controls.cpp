// The numeric edit (keys, validity, formatting, clamping, the stored form) and the
// validation sign of the combo box.

#include <gtest/gtest.h>

#include <QKeyEvent>
#include <QTemporaryDir>
#include <QLabel>

#include "core/messages.h"
#include "objectmanager/controls/vardok_combo_box.h"
#include "objectmanager/controls/vardok_numeric_edit.h"
#include "objectmanager/widget_test_main.h"
#include "support/message_suite.h"

namespace {

using P = TVardokCxNumericEditProperties;
// Tests the numeric edit first through its properties object, whose key, value and text rules need
// no widget, and then through real edits that receive key and focus events. The validation tests
// follow the same path: ValidationOf is checked on its own, then through the sign a combo box
// shows. The German locale makes the comma the decimal separator on screen, so displayed text can
// be told apart from the stored form, which uses a point.
const QLocale German(QLocale::German);

// Types the characters as key presses, as a keyboard would.
void Type(QWidget* AWidget, const QString& AText) {
  for (const QChar ch : AText) {
    // The key code is 0 and the character travels only in the event's text, so the control has to
    // judge the character itself. sendEvent delivers at once, so the text can be read right after
    // the call.
    QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(ch));
    QCoreApplication::sendEvent(AWidget, &press);
  }
}

// The bounds and EmptyZero keep their defaults: no range, and zero shown as empty text.
P Props(qint32 ADecimals, bool ASigned = false, bool AGeneral = false) {
  P p;
  p.Decimals = ADecimals;
  p.Signed = ASigned;
  p.General = AGeneral;
  return p;
}

TEST(NumericEdit, KeyFilter) {
  struct Case {
    const char* Name;
    P Props;
    QChar Key;
    QString Text;
    qint32 Caret;
    P::TKeyAction Expected;
  };
  // The caret counts the characters before it. In "1,25" with two decimals, position 4 is behind
  // the 5 and has no room left, position 3 lets the new digit take the place of the 5, and
  // position 1 is still in the whole-number part.
  const Case cases[] = {
      {"digit behind full decimals at the end is dropped", Props(2), u'7', "1,25", 4, P::ka_Drop},
      {"digit before the last decimal replaces it", Props(2), u'7', "1,25", 3, P::ka_ReplaceNext},
      {"digit before the separator passes", Props(2), u'7', "1,25", 1, P::ka_Pass},
      {"unsigned drops minus", Props(0), u'-', "", 0, P::ka_Drop},
      {"signed takes minus", Props(0, true), u'-', "", 0, P::ka_Pass},
      {"separator once", Props(2), u',', "1", 1, P::ka_Pass},
      {"no second separator", Props(2), u',', "1,2", 3, P::ka_Drop},
      {"no separator without decimals", Props(0), u',', "1", 1, P::ka_Drop},
      {"general takes e", Props(0, false, true), u'e', "1", 1, P::ka_Pass},
      {"letters are dropped", Props(2), u'x', "", 0, P::ka_Drop},
      {"control characters pass", Props(0), QChar(8), "1", 1, P::ka_Pass},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    EXPECT_EQ(c.Props.KeyAction(c.Key, c.Text, c.Caret, German), c.Expected);
  }
}

TEST(NumericEdit, TypedKeysReachTheText) {
  TVardokCxNumericEdit e;
  e.setLocale(German);
  e.DefineFloatInput(2, false, false, false);
  // "1,25" gets through; the 7 would be a third decimal, the minus is not allowed in an unsigned
  // edit, and x is no number character.
  Type(&e, "1,257-x");
  EXPECT_EQ(e.text(), "1,25");
  // Between the 2 and the 5, so the 9 replaces the 5 and the length stays the same.
  e.setCursorPosition(3);
  Type(&e, "9");
  EXPECT_EQ(e.text(), "1,29");
  TVardokCxNumericEdit g;
  g.setLocale(German);
  g.DefineFloatInput(0, false, false, true);
  // In general form the minus of the exponent passes although no decimals are allowed.
  Type(&g, "1e-3");
  EXPECT_EQ(g.text(), "1e-3");
}

TEST(NumericEdit, ValuesTextsAndTheStoredForm) {
  struct Case {
    const char* Name;
    P Props;
    QString Text;
    double Value;
    QString Stored;
  };
  P ranged = Props(0);
  ranged.MinValue = 0;
  ranged.MaxValue = 10;
  // EmptyZero is on by default; switching it off keeps the formatted "0,00", stored as "0.00".
  P keepZero = Props(2);
  keepZero.EmptyZero = false;
  // The lower bound is 2 and not 0, so reading an empty text as MinValue gives a result that
  // differs from plain zero.
  P ranged2 = Props(0);
  ranged2.MinValue = 2;
  ranged2.MaxValue = 10;
  const Case cases[] = {
      {"comma decimals stored with a point", Props(2), "3,50", 3.5, "3.50"},
      {"integer", Props(0), "4", 4, "4"},
      {"clamped above the range", ranged, "12", 10, "10"},
      {"no range while both bounds are 0", Props(0), "12", 12, "12"},
      {"empty text reads as MinValue", ranged2, "", 2, "2"},
      {"zero with EmptyZero is stored empty", Props(2), "0,00", 0, ""},
      {"zero kept without EmptyZero", keepZero, "0,00", 0, "0.00"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    EXPECT_DOUBLE_EQ(c.Props.ValueOfText(c.Text, German), c.Value);
    EXPECT_EQ(c.Props.NumericText(c.Text, German), c.Stored);
  }
  // The value is padded to the number of decimals, and zero again becomes empty text.
  EXPECT_EQ(Props(2).TextOfValue(3.5, German), "3,50");
  EXPECT_EQ(Props(0).TextOfValue(2.5, German), "2");  // halves to even
  EXPECT_EQ(Props(2).TextOfValue(0, German), "");
  // Blanks around the number and fewer decimals than allowed are accepted; a decimal part without
  // allowed decimals is not.
  EXPECT_TRUE(Props(2).IsDisplayValueValid(" 3,5 ", German));
  EXPECT_FALSE(Props(0).IsDisplayValueValid("3,5", German));
  EXPECT_TRUE(Props(0).IsDisplayValueValid("", German));
}

TEST(NumericEdit, LeavingClampsIntoTheRange) {
  QWidget form;
  TVardokCxNumericEdit e(&form);
  TVardokCxNumericEdit other(&form);
  e.setLocale(German);
  e.DefineIntegerInput();
  // One bound other than 0 is enough to switch the range on, here 0 to 10.
  e.Properties().MaxValue = 10;
  form.show();
  e.setFocus();
  Type(&e, "12");
  EXPECT_EQ(e.text(), "12");
  // The event is sent directly, so the test does not depend on the window system moving the focus.
  // Until it arrives, 12 stands in the edit although it is above the range.
  QFocusEvent out(QEvent::FocusOut, Qt::TabFocusReason);
  QCoreApplication::sendEvent(&e, &out);
  EXPECT_EQ(e.text(), "10");
  EXPECT_EQ(e.ValueInt(), 10);
  EXPECT_EQ(e.AsVardokNumericText(), "10");
  e.SetValue(0);
  EXPECT_EQ(e.text(), "");
  EXPECT_DOUBLE_EQ(e.Value(), 0);
}

class EditNotify : public MessageSuite {};

TEST_F(EditNotify, ValidationSigns) {
  QTemporaryDir dir;
  const QString file = dir.filePath("a.txt");
  QFile f(file);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.close();
  const QString missing = dir.filePath("b.txt");
  struct Case {
    const char* Name;
    TSimpleCheckMethod Method;
    QString Text;
    qint32 Index;
    QString Message;
  };
  // Index 364 marks a text that passes, 420 one that is refused and carries a message, and -1
  // means no sign at all.
  const Case cases[] = {
      {"empty text", scm_CheckEmpty, "", 420, GetMsgText(10382)},
      {"blanks are not empty", scm_CheckEmpty, "  ", 364, ""},
      {"existing file", scm_FileName, file, 364, ""},
      {"missing file", scm_FileName, missing, 420, GetMsgTextFmt(3692, {missing})},
      {"file name empty says nothing", scm_FileName, "", -1, ""},
      {"existing folder", scm_FolderName, dir.path(), 364, ""},
      {"missing folder", scm_FolderName, missing, 420, GetMsgTextFmt(8212, {missing})},
      {"new file that exists", scm_FileNameNotExists, file, 420, GetMsgTextFmt(10105, {file})},
      {"new file", scm_FileNameNotExists, missing, 364, ""},
      {"no check", scm_None, "x", -1, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    const TVardokValidation v = ValidationOf(c.Method, c.Text);
    EXPECT_EQ(v.ImageIndex, c.Index);
    EXPECT_EQ(v.Message, c.Message);
  }
  // Compares with a literal, because the table above would also match if both sides were empty for
  // want of loaded messages.
  EXPECT_EQ(GetMsgText(10382), "This input must not be empty.");
}

TEST_F(EditNotify, ComboBoxShowsTheSignOfItsText) {
  QWidget form;
  auto* box = new TVardokComboBox(&form);
  box->setGeometry(10, 20, 100, 22);
  box->Notify().CheckMethod = scm_CheckEmpty;
  // Runs after the check method and may overwrite its result through the references. "x" passes
  // the empty check, yet ends with index 7; other texts keep the result of the check.
  box->Notify().OnRefreshValidationImage = [](const QString& AText, qint32& AIndex, QString& AMessage) {
    if (AText == "x") {
      AIndex = 7;
      AMessage = "changed";
    }
  };
  form.show();
  box->setEditText("a");
  EXPECT_EQ(box->Notify().LastValidation().ImageIndex, 364);
  box->setEditText("");
  EXPECT_EQ(box->Notify().LastValidation().ImageIndex, 420);
  EXPECT_EQ(box->Notify().ValidationImage()->toolTip(), GetMsgText(10382));
  EXPECT_TRUE(box->IsEmpty());
  box->setEditText("x");
  EXPECT_EQ(box->Notify().LastValidation().ImageIndex, 7);
  EXPECT_EQ(box->Notify().ValidationImage()->toolTip(), "changed");
  box->Notify().DoResize();
  // In the form's coordinates: the box ends at 10 + 100 = 110 and the sign stands 5 to its right;
  // its top is 20 + 2 = 22.
  EXPECT_EQ(box->Notify().ValidationImage()->pos(), QPoint(115, 22));

  TVardokCBDropDown drop(&form);
  drop.SetVardokHelpText("help");
  EXPECT_FALSE(drop.isEditable());
  EXPECT_EQ(drop.currentText(), "help");
}

}  // namespace

int main(int argc, char** argv) { return RunWidgetTests(argc, argv); }
