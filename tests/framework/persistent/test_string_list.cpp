/*
 * Exercises TVClass_StringList, a list of text lines held as string property items, through its
 * text, search, name=value, condition, transfer, registry and stream functions. The fixture sets
 * up the class registry and message tables once for the suite, then gives each test a new
 * parentless list in L with the UI language set to English. Most tests fill L through Set and
 * compare the whole content through Strings(), so the order of lines is checked as well. Two small
 * helpers support the presentation test: a parent object that holds a string list in slot 3, and a
 * list view handler that turns each added row into text.
 */
#include <gtest/gtest.h>

#include <QTemporaryDir>
#include <memory>
#include <stdexcept>

#include "core/collections.h"
#include "core/messages.h"
#include "core/ui_bridge.h"
#include "core/user_registry.h"
#include "framework/persistent/class_registry.h"
#include "framework/persistent/message_tables.h"
#include "framework/persistent/string_list.h"
#include "framework/persistent/vardok_stream.h"
#include "support/test_tree_handlers.h"

namespace {

// A stand-in parent with the object type's class id.
class TTestObjectTypeParent : public TV_Vardok {
  VARDOK_CLASS(TTestObjectTypeParent, TV_Vardok)

 public:
  // Puts a string list in slot 3 after the inherited properties are set up. The presentation test
  // fetches it with the same number, so the two must change together.
  void InitProperties() override {
    inherited::InitProperties();
    InitVardokClass<TVClass_StringList>(3);
  }
};

}  // namespace

// The registry lists id 818 for the real object type; this test class only borrows the
// id inside its descriptor and is never registered.
VARDOK_IMPLEMENT_CLASS(TTestObjectTypeParent, TV_Vardok, 818)

namespace {

// Records the rows a list view receives.
class TRecordingListHandler : public TNullListViewHandler {
 public:
  QStringList Rows;
  // Incremented before use, so the first handle is 1 and Add never returns null for an added row.
  // Clear leaves it running, so handles are not reused after a clear.
  qintptr Next = 0;
  qint32 GetItemsCount() override { return static_cast<qint32>(Rows.size()); }
  void* Add(TV_Object* Item, qint32 InsertIndex, const QString& Name, const QString& Details,
            qint32 ImageIndex) override {
    // One row reads kind|insert index|name|details|image index. The kind is P for a property and O
    // for everything else, including a null Item.
    Rows << QStringLiteral("%1|%2|%3|%4|%5")
                .arg(Item && Item->IsProperty() ? QStringLiteral("P") : QStringLiteral("O"))
                .arg(InsertIndex)
                .arg(Name, Details)
                .arg(ImageIndex);
    return reinterpret_cast<void*>(++Next);
  }
  void Clear() override { Rows.clear(); }
};

class StringListTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    InitVardokClassRegistry();
    RegisterAllVardokClassTables();
    LoadMessageTables();
  }
  static void TearDownTestSuite() { FreeMessageTables(); }
  void SetUp() override {
    // The language is a global, so it is saved here and put back in TearDown. English is needed
    // because one test compares a displayed class name.
    FSaved = CurrentUILanguage;
    CurrentUILanguage = gstr_english;
    L = TVClass_StringList::CreateRoot();
  }
  void TearDown() override { CurrentUILanguage = FSaved; }

  // Replaces the whole content of L. The literals are decoded as UTF-8, which lets a test pass
  // non-ASCII letters as escaped bytes.
  void Set(std::initializer_list<const char*> lines) {
    QStringList l;
    for (const char* s : lines) l << QString::fromUtf8(s);
    L->SetItems(l);
  }

  std::unique_ptr<TVClass_StringList> L;
  TResourceLanguage FSaved{};
};

TEST_F(StringListTest, TextRoundTripAndItems) {
  // All three line end styles are accepted, and Text() writes each line back with \r\n, the last
  // one included. The closing \r ends line c and does not open a fourth, empty line.
  L->SetText(QStringLiteral("a\r\nb\nc\r"));
  EXPECT_EQ(L->Text(), QStringLiteral("a\r\nb\r\nc\r\n"));
  EXPECT_EQ(L->StringCount(), 3);
  // One string item with ident 0 per line, nothing else.
  for (qint32 i = 0; i < L->Count(); ++i) {
    ASSERT_TRUE(L->At(i)->IsProperty());
    EXPECT_EQ(static_cast<TV_Property*>(L->At(i))->ClassType(), TV_PropertyString::StaticClass());
    EXPECT_EQ(L->At(i)->Ident(), 0);
  }
  // A null text gives no items at all, not one empty line.
  L->SetText(QString());
  EXPECT_EQ(L->Count(), 0);
  EXPECT_EQ(L->Text(), QString());
  L->SetText(QStringLiteral("\r\n\r\nx"));  // empty lines are kept
  EXPECT_EQ(L->Strings(), (QStringList{"", "", "x"}));

  L->SetItems({"b"});
  L->AddString(QStringLiteral("d"));
  L->AtInsertString(0, QStringLiteral("a"));
  L->AtInsertString(2, QStringLiteral("c"));
  // An index of -1 appends. The list grows from b, d to a, b, d, then a, b, c, d, and e goes to
  // the end; index 9 is beyond these five lines and throws.
  L->AtInsertString(-1, QStringLiteral("e"));
  EXPECT_EQ(L->Strings(), (QStringList{"a", "b", "c", "d", "e"}));
  EXPECT_THROW(L->AtInsertString(9, QStringLiteral("x")), std::out_of_range);
  EXPECT_EQ(L->GetString(4), QStringLiteral("e"));
  L->SetString(4, QStringLiteral("E"));
  EXPECT_EQ(L->GetString(4), QStringLiteral("E"));
  EXPECT_THROW(L->GetString(5), std::out_of_range);
  EXPECT_THROW(L->SetString(-1, QString()), std::out_of_range);
}

TEST_F(StringListTest, SearchingWithAndWithoutCase) {
  Set({"Sand", "kies", "SAND", "Ton"});
  struct Case {
    const char* value;
    bool ignoreCase;
    qint32 index;
  };
  // The first match wins: exact "SAND" passes over "Sand" and finds 2, while "sand" without case
  // stops at 0. An empty value finds nothing here because no line is empty.
  const Case cases[] = {{"SAND", false, 2}, {"sand", true, 0},  {"sand", false, -1},
                        {"KIES", true, 1},  {"KIES", false, -1}, {"", true, -1}};
  for (const Case& c : cases) {
    EXPECT_EQ(L->IndexOfString(QString::fromUtf8(c.value), c.ignoreCase), c.index) << c.value;
    EXPECT_EQ(L->HasString(QString::fromUtf8(c.value), c.ignoreCase), c.index >= 0) << c.value;
  }
  // Only A to Z ignore case.
  Set({"\xc3\xa4rger"});
  // The two words differ only in the case of their first letter, an umlaut, so they stay different
  // even when case is ignored.
  EXPECT_EQ(L->IndexOfString(QString::fromUtf8("\xc3\x84rger"), true), -1);

  Set({"Sand", "kies", "SAND"});
  // Only the first match is replaced: "Sand" at 0 changes and "SAND" at 2 stays. The delete below
  // then finds that remaining line.
  L->ReplaceString(QStringLiteral("sand"), QStringLiteral("Schluff"), true);
  EXPECT_EQ(L->Strings(), (QStringList{"Schluff", "kies", "SAND"}));
  L->ReplaceString(QStringLiteral("Kies"), QStringLiteral("x"), false);  // no such item
  L->DeleteString(QStringLiteral("sand"), true);
  EXPECT_EQ(L->Strings(), (QStringList{"Schluff", "kies"}));
  L->DeleteString(QStringLiteral("KIES"), false);
  EXPECT_EQ(L->Strings(), (QStringList{"Schluff", "kies"}));
}

TEST_F(StringListTest, NameValueLines) {
  // Setting an unknown name appends a line. Setting an empty value removes the line, and the name
  // is matched without regard to case.
  L->SetValue(QStringLiteral("A"), QStringLiteral("1"));
  EXPECT_EQ(L->Strings(), QStringList{QStringLiteral("A=1")});
  EXPECT_EQ(L->GetValue(QStringLiteral("a")), QStringLiteral("1"));
  L->SetValue(QStringLiteral("a"), QString());
  EXPECT_EQ(L->Count(), 0);

  Set({"Depth", "depth=3=4", "Name=x", "Name=y"});
  EXPECT_EQ(L->IndexOfName(QStringLiteral("DEPTH")), 1);  // a line without "=" is no name
  // The line is split at its first "=", so "depth=3=4" has the value "3=4".
  EXPECT_EQ(L->GetValue(QStringLiteral("Depth")), QStringLiteral("3=4"));
  EXPECT_EQ(L->IndexOfName(QStringLiteral("Nam")), -1);
  EXPECT_EQ(L->GetValue(QStringLiteral("missing")), QString());
  L->SetValue(QStringLiteral("NAME"), QStringLiteral("z"));  // the first match, spelled as passed
  EXPECT_EQ(L->Strings(), (QStringList{"Depth", "depth=3=4", "NAME=z", "Name=y"}));
  L->SetValue(QStringLiteral("New"), QStringLiteral("1"));
  EXPECT_EQ(L->GetString(4), QStringLiteral("New=1"));
  L->SetValue(QStringLiteral("gone"), QString());  // nothing to free
  EXPECT_EQ(L->Count(), 5);

  QStringList params{QStringLiteral("before")};
  Set({"a=1", "=2", "plain", "b=", "c=3"});
  // Names are appended to what the caller's list already holds. "=2" has an empty name and "plain"
  // has no "=", so both are left out; "b=" counts although its value is empty.
  L->GetParamList(params);
  EXPECT_EQ(params, (QStringList{"before", "a", "b", "c"}));
}

TEST_F(StringListTest, Conditions) {
  Set({"Layer=SAND", "Layer=KIES", "Soil=SA,KI", "Empty"});
  // One equal value among the lines of the type is enough, ignoring case. A type with no line at
  // all, such as Colour, sets no condition and gives true.
  EXPECT_TRUE(L->ConditionOR(QStringLiteral("Layer"), QStringLiteral("kies")));
  EXPECT_FALSE(L->ConditionOR(QStringLiteral("Layer"), QStringLiteral("TON")));
  EXPECT_TRUE(L->ConditionOR(QStringLiteral("Colour"), QStringLiteral("TON")));
  EXPECT_TRUE(L->ConditionOR(QStringLiteral("layer"), QStringLiteral("Sand")));

  // Here the stored value is searched for inside the argument, not the reverse. "SA,KI" is split
  // at the comma and either part will do: "fine sand" contains SA, "Kies" contains KI, "Ton"
  // contains neither.
  EXPECT_TRUE(L->ConditionContains(QStringLiteral("Soil"), QStringLiteral("fine sand")));
  EXPECT_TRUE(L->ConditionContains(QStringLiteral("Soil"), QStringLiteral("Kies")));
  EXPECT_FALSE(L->ConditionContains(QStringLiteral("Soil"), QStringLiteral("Ton")));
  EXPECT_TRUE(L->ConditionContains(QStringLiteral("Colour"), QStringLiteral("x")));
  // Every value of the type needs a matching part.
  EXPECT_FALSE(L->ConditionContains(QStringLiteral("Layer"), QStringLiteral("SAND")));
  EXPECT_TRUE(L->ConditionContains(QStringLiteral("Layer"), QStringLiteral("SAND+KIES")));
  // A line without "=" belongs to its type with an empty value; empty parts never count.
  EXPECT_FALSE(L->ConditionContains(QStringLiteral("Empty"), QStringLiteral("anything")));
  Set({"T=,,"});
  // The type does have a line, so the result for an absent type does not apply, and its parts are
  // all empty, so nothing can match.
  EXPECT_FALSE(L->ConditionContains(QStringLiteral("T"), QStringLiteral("x")));

  auto empty = TVClass_StringList::CreateRoot();
  EXPECT_TRUE(empty->ConditionOR(QStringLiteral("Layer"), QStringLiteral("x")));
  EXPECT_TRUE(empty->ConditionContains(QStringLiteral("Layer"), QStringLiteral("x")));

  Set({"Layer=SAND", "Soil=SA", "layer=KIES", "Layer"});
  QStringList list{QStringLiteral("x"), QStringLiteral("y")};
  // The result is the size of the list after appending, 2 + 3 = 5, not the number of values added.
  EXPECT_EQ(L->GetConditionList(QStringLiteral("LAYER"), list), 5);
  EXPECT_EQ(list, (QStringList{"x", "y", "SAND", "KIES", ""}));
}

TEST_F(StringListTest, ItemTransfers) {
  Set({"a", "B", "c"});
  QStringList items{QStringLiteral("b")};
  L->GetItems(items, true);  // B is already held, ignoring case
  EXPECT_EQ(items, (QStringList{"b", "a", "c"}));
  items = {QStringLiteral("b")};
  L->GetItems(items, false);
  EXPECT_EQ(items, (QStringList{"b", "a", "B", "c"}));

  // "c" is skipped as an exact duplicate, but "C" is added beside it. GetItems above differs, as
  // its check ignores case. Without the flag, the next call adds a second "a".
  L->AddItems(QStringList{"c", "C", "d"}, true);  // case-sensitive duplicates skipped
  EXPECT_EQ(L->Strings(), (QStringList{"a", "B", "c", "C", "d"}));
  L->AddItems(QStringList{"a"});
  EXPECT_EQ(L->StringCount(), 6);
  L->SetItems(QStringList{"z"});
  EXPECT_EQ(L->Strings(), QStringList{QStringLiteral("z")});
}

TEST_F(StringListTest, UserRegistry) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  // Sends registry access to a file in the temporary directory, and must come before the first
  // write so that the test does not touch the user's own settings.
  SetUserRegistryFileName(dir.filePath(QStringLiteral("registry.ini")));
  const QString path = QStringLiteral("Test\\");
  const QString section = QStringLiteral("Recent");
  Set({"one", "two", "three"});
  L->REGWriteStrings(path, section);
  // Values are named E plus the index from 0, so the third line is stored under E2.
  EXPECT_EQ(RegReadString(path, section, QStringLiteral("E2"), QString()), QStringLiteral("three"));
  auto back = TVClass_StringList::CreateRoot();
  back->REGReadStrings(path, section);
  EXPECT_EQ(back->Strings(), (QStringList{"one", "two", "three"}));

  // Reading stops at the first empty value.
  RegWriteString(path, section, QStringLiteral("E2"), QString());
  // E3 lies behind the emptied E2 and is therefore not reached. The read also replaces the three
  // lines that back held before.
  RegWriteString(path, section, QStringLiteral("E3"), QStringLiteral("four"));
  back->REGReadStrings(path, section);
  EXPECT_EQ(back->Strings(), (QStringList{"one", "two"}));

  // At most 100 values.
  QStringList many;
  // Of the 120 lines "0" to "119", only the first 100 come back, so the last index is 99 and holds
  // "99". This write also fills the E2 emptied above, otherwise reading would stop after two
  // lines.
  for (int i = 0; i < 120; ++i) many << QString::number(i);
  L->SetItems(many);
  L->REGWriteStrings(path, section);
  back->REGReadStrings(path, section);
  EXPECT_EQ(back->StringCount(), 100);
  EXPECT_EQ(back->GetString(99), QStringLiteral("99"));
  SetUserRegistryFileName(QString());
}

TEST_F(StringListTest, PresentationAndStream) {
  // L has no parent, so it has no display name and image index 0. The same class in slot 3 of the
  // parent below reports "Tables" and 476, so both depend on where the list is placed.
  EXPECT_EQ(L->GetUserClassName(), QString());
  EXPECT_EQ(L->GetImageIndex(), 0);
  TCollectionOptions o;
  L->GetCollectionClassInfo(o);
  EXPECT_EQ(o.PropertyClass, TV_PropertyString::StaticClass());

  auto parent = TTestObjectTypeParent::CreateRoot();
  auto* tables = parent->GetObjectAs<TVClass_StringList>(3);
  ASSERT_NE(tables, nullptr);
  EXPECT_EQ(tables->GetUserClassName(), QStringLiteral("Tables"));
  EXPECT_EQ(tables->GetImageIndex(), 476);

  // A list view shows every line as a plain text row.
  Set({"x=1", "", "y"});
  TRecordingListHandler h;
  L->ListViewUI_Build(&h);
  // The line text goes into the name column and details stay empty. Both -1 values are the insert
  // index and the image index, and an empty line still gets its own row.
  EXPECT_EQ(h.Rows, (QStringList{"P|-1|x=1||-1", "P|-1|||-1", "P|-1|y||-1"}));
  EXPECT_EQ(L->Count(), 3);  // the collector took nothing away

  // Stored and read back with the items in order.
  Set({"x=1", "", "y"});
  TVardokStream s;
  L->SaveVardokClassToStream(s);
  // Saving leaves the position behind the written data, so the stream must be rewound before
  // loading.
  s.SetPosition(0);
  auto back = TVClass_StringList::CreateRoot();
  back->LoadVardokClassFromStream(s);
  EXPECT_EQ(back->Strings(), (QStringList{"x=1", "", "y"}));
  EXPECT_EQ(back->GetVardokClassRegGUID(), 236);
}

}  // namespace
