/*
 * Tests the two JSON forms of an object tree. The class form wraps the object in a member with a
 * short class name, adds "StmIdf" when the class has a format version, and can be loaded again;
 * the export form uses the full class name and is only written here. Most tests fill a tree, write
 * it, and then either parse the text and look at members or load it into a fresh object.
 * TreeBytes, the stream form of a tree, serves to show that two trees are equal or that a refused
 * document changed nothing. The date conversion functions are tested directly, with fixed time
 * zones.
 */
#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>
#include <QTimeZone>
#include <cmath>
#include <limits>

#include "core/real_numbers.h"
#include "core/vardok_error.h"
#include "forms_test_classes.h"
#include "framework/persistent/vardok_json.h"

namespace {

class ClassJSON : public ::testing::Test {
 protected:
  void SetUp() override { RegisterFormsTestClasses(); }
};

QByteArray TreeBytes(TV_Vardok& o) {
  TVardokStream s;
  o.SaveVardokClassToStream(s);
  return s.Data();
}

// With exceptions switched off the parser returns a discarded value for bad text, so the failure
// is reported together with the text itself.
TVardokJSON Parse(const QString& text) {
  TVardokJSON j = TVardokJSON::parse(text.toStdString(), nullptr, false);
  EXPECT_FALSE(j.is_discarded()) << text.toStdString();
  return j;
}

// The cast holds because the item has just been created from the class named in the call.
void AddString(TV_Vardok* list, const QString& v) {
  static_cast<TV_PropertyString*>(list->AddPropertyCollectionItem(TV_PropertyString::StaticClass()))
      ->SetValue(v);
}

// A tree with something in every place class JSON writes.
std::unique_ptr<TVClass_FormsParent> FilledParent() {
  auto parent = TVClass_FormsParent::CreateRoot();
  // A non-ASCII letter and quotes, so that both the encoding and the escaping are exercised.
  parent->SetPVString(2, QStringLiteral("Caption \u00fc \"q\""));
  parent->SetPVString(120, QStringLiteral("far ident"));
  TVClass_FormsItem* item = parent->Item();
  item->SetPVString(1, QStringLiteral("Line\r\nTwo"));
  item->SetPVInt32(2, -5);
  item->SetPVReal(3, 0.1);
  item->SetPVBoolean(4, false);
  item->SetPVTDateTime(5, 45322.5);  // 2024-01-31 12:00
  // The length is passed because the first byte is zero; taken as a C string the data would be
  // empty.
  static_cast<TV_PropertyStream*>(item->GetObject(6))->SetBytes(QByteArray("\x00\x7f\xff", 3));
  // Too large for a signed 64-bit integer and not exact as a double, so it survives only if
  // written as an unsigned integer.
  item->SetPVUInt64(7, std::numeric_limits<quint64>::max());
  item->SetPVString(8, QStringLiteral("memo"));
  item->SetPVTTime(9, 0.25);
  item->SetPVInt16(10, -300);
  item->SetPVWord16(11, 65535);
  // Above 2147483647, so a signed 32-bit step on the way would spoil it.
  item->SetPVWord32(12, 4000000000u);
  parent->Items()->AddClassToCollection<TVClass_FormsItem>()->SetPVString(1, QStringLiteral("a"));
  parent->Items()->AddClassToCollection<TVClass_FormsItem>()->SetPVReal(3, 1e300);
  AddString(parent->Strings(), QStringLiteral("s1"));
  // An empty text has to stay an element of its own, or the list would shrink from two entries to
  // one.
  AddString(parent->Strings(), QString());
  static_cast<TV_PropertyWord32*>(parent->IDs()->AddPropertyCollectionItem(TV_PropertyWord32::StaticClass()))
      ->SetValue(4294967295u);
  // JSON has no number for NaN; the class form writes it as null.
  for (double r : {1.5, -2.0, std::nan("")})
    static_cast<TV_PropertyReal*>(parent->Reals()->AddPropertyCollectionItem(TV_PropertyReal::StaticClass()))
        ->SetValue(r);
  return parent;
}

}  // namespace

TEST_F(ClassJSON, ServiceConfigurationWritesNameThenVersion) {
  // Port is not set in this test, so the 8090 in both texts is what CreateRoot gives the object.
  auto service = TVClass_VardokService::CreateRoot();
  service->SetPVString(1, QStringLiteral("Portal"));
  service->SetPVBoolean(3, true);
  const QString text = service->SaveToClassJSONString();
  EXPECT_EQ(text, QStringLiteral("{\n"
                                 "    \"VardokService\": {\n"
                                 "        \"Title\": \"Portal\",\n"
                                 "        \"Port\": 8090,\n"
                                 "        \"Logging\": 1\n"
                                 "    },\n"
                                 "    \"StmIdf\": 7\n"
                                 "}"));
  // The same object in the export: the Boolean is true, not 1.
  EXPECT_EQ(service->SaveToJSONExportString(),
            QStringLiteral("{\n"
                           "    \"TVClass_VardokService\": {\n"
                           "        \"Title\": \"Portal\",\n"
                           "        \"Port\": 8090,\n"
                           "        \"Logging\": true\n"
                           "    }\n"
                           "}"));

  auto back = TVClass_VardokService::CreateRoot();
  back->LoadFromClassJSONString(text);
  // Logging was written as 1 and has to come back as true.
  EXPECT_EQ(back->Title(), QStringLiteral("Portal"));
  EXPECT_TRUE(back->Logging());
}

TEST_F(ClassJSON, VersionOfTheDocumentIsChecked) {
  auto service = TVClass_VardokService::CreateRoot();
  service->SetPVString(1, QStringLiteral("kept"));
  // Both refused documents carry the title "x", so equal bytes afterwards show that the version
  // check keeps their contents out.
  const QByteArray before = TreeBytes(*service);
  // 7.1 is only just newer than the class's 7. The second document puts the version ahead of the
  // object, which must not matter.
  for (const char* doc : {"{\"VardokService\": {\"Title\": \"x\"}, \"StmIdf\": 7.1}",
                          "{\"StmIdf\": 8, \"VardokService\": {\"Title\": \"x\"}}"}) {
    try {
      service->LoadFromClassJSONString(QString::fromLatin1(doc));
      // ADD_FAILURE records the failure and goes on, so the second document is still tried.
      ADD_FAILURE() << "newer version accepted: " << doc;
    } catch (const EVardokError& e) {
      EXPECT_EQ(e.VDError(), 1627);
    }
    EXPECT_EQ(TreeBytes(*service), before);
  }
  // A version given as text is refused even though its digits equal the current version.
  EXPECT_THROW(service->LoadFromClassJSONString(
                   QStringLiteral("{\"VardokService\": {}, \"StmIdf\": \"7\"}")),
               EVardokError);
  EXPECT_EQ(TreeBytes(*service), before);

  // Older and equal versions load; a class without format identifier takes 0.0.
  service->LoadFromClassJSONString(
      QStringLiteral("{\"VardokService\": {\"Title\": \"old\"}, \"StmIdf\": 6.9}"));
  EXPECT_EQ(service->Title(), QStringLiteral("old"));
  auto item = TVClass_FormsItem::CreateRoot();
  // Compared with 0.0, version 1 counts as newer and is refused, while the 0 in the next document
  // is equal and loads.
  EXPECT_THROW(item->LoadFromClassJSONString(QStringLiteral("{\"FormsItem\": {}, \"StmIdf\": 1}")),
               EVardokError);
  item->LoadFromClassJSONString(QStringLiteral("{\"FormsItem\": {\"Count\": 3}, \"StmIdf\": 0}"));
  EXPECT_EQ(item->Count(), 3);
}

TEST_F(ClassJSON, MembersOfEveryKind) {
  auto parent = FilledParent();
  const TVardokJSON doc = Parse(parent->SaveToClassJSONString());
  ASSERT_EQ(doc.size(), 1u);  // no format identifier, no "StmIdf"
  const TVardokJSON& p = doc.at("FormsParent");
  // Collected in document order and compared as a list, so the test fixes the order of the members
  // as well as their names.
  std::vector<std::string> keys;
  for (auto it = p.begin(); it != p.end(); ++it) keys.push_back(it.key());
  EXPECT_EQ(keys, (std::vector<std::string>{"Item", "Caption", "Items", "Strings", "IDs", "Reals",
                                            "Remark"}));
  const TVardokJSON& item = p.at("Item");
  EXPECT_EQ(item.at("Name"), "Line\r\nTwo");  // the last of "Title,Name"
  EXPECT_EQ(item.at("Count"), -5);
  EXPECT_EQ(item.at("Value"), 0.1);
  // False is written as 0 and not left out; at() would throw if the member were missing.
  EXPECT_EQ(item.at("Active"), 0);
  // Only the type is checked, because the text depends on the time zone of the machine.
  EXPECT_TRUE(item.at("Created").is_string());
  // Stream bytes are written as an array of unsigned numbers, so 0xff appears as 255 and not as
  // -1.
  EXPECT_EQ(item.at("Data"), TVardokJSON::array({0, 127, 255}));
  EXPECT_EQ(item.at("Big"), std::numeric_limits<quint64>::max());
  EXPECT_EQ(item.at("Mask"), 4000000000u);
  EXPECT_EQ(p.at("Items").size(), 2u);
  EXPECT_EQ(p.at("Items")[1].at("Value"), 1e300);
  EXPECT_EQ(p.at("Strings"), TVardokJSON::array({"s1", ""}));
  EXPECT_EQ(p.at("IDs"), TVardokJSON::array({4294967295u}));
  // JSON numbers compare by value, so the stored -2.0 equals the parsed integer -2.
  EXPECT_EQ(p.at("Reals"), TVardokJSON::parse("[1.5, -2, null]"));
  EXPECT_EQ(p.at("Remark"), "far ident");
}

TEST_F(ClassJSON, TreeReadsBackEqual) {
  auto parent = FilledParent();
  const QString classJSON = parent->SaveToClassJSONString();
  auto back = TVClass_FormsParent::CreateRoot();
  back->LoadFromClassJSONString(classJSON);
  // For the bytes to match, the null in "Reals" must become NaN again, and 0.1 and 1e300 must
  // return without losing a digit.
  EXPECT_EQ(TreeBytes(*back), TreeBytes(*parent));
  EXPECT_EQ(back->SaveToClassJSONString(), classJSON);
  EXPECT_EQ(back->SaveToJSONExportString(), parent->SaveToJSONExportString());
}

TEST_F(ClassJSON, EmptyObjectsAndEmptyStreams) {
  auto service = TVClass_VardokService::CreateRoot();
  // Removes what CreateRoot put in as well, the port included, so the object is written without
  // members.
  service->FreeAll();
  EXPECT_EQ(Parse(service->SaveToClassJSONString()).at("VardokService"), TVardokJSON::object());

  auto item = TVClass_FormsItem::CreateRoot();
  item->SetPVInt32(2, 11);
  const TVardokJSON doc = Parse(item->SaveToClassJSONString());
  EXPECT_EQ(doc.at("FormsItem").at("Data"), TVardokJSON::array());
  auto back = TVClass_FormsItem::CreateRoot();
  back->LoadFromClassJSONString(item->SaveToClassJSONString());
  // Reading the empty array creates no stream property. Count is checked next to show that the
  // rest of the document was loaded.
  EXPECT_EQ(back->GetStreamProperty(6), nullptr);
  EXPECT_EQ(back->Count(), 11);
}

TEST_F(ClassJSON, MemberNamesAndTypeSpellings) {
  // Property 1 answers to both "Title" and "Name", and with both present the title wins here.
  // Member names are case-sensitive, so "name" leaves the property empty.
  const struct {
    const char* json;
    const char* name;
  } cases[] = {
      {"{\"FormsItem\": {\"Title\": \"t\"}}", "t"},
      {"{\"FormsItem\": {\"Name\": \"n\"}}", "n"},
      {"{\"FormsItem\": {\"Name\": \"n\", \"Title\": \"t\"}}", "t"},
      {"{\"FormsItem\": {\"name\": \"wrong case\"}}", ""},
  };
  for (const auto& c : cases) {
    auto item = TVClass_FormsItem::CreateRoot();
    item->LoadFromClassJSONString(QString::fromLatin1(c.json));
    EXPECT_EQ(item->Name(), QString::fromLatin1(c.name)) << c.json;
  }
  // "TV_PropertyINT32", "TV_PropertyBoolean", "TV_PropertyWORD16" and "...WORD32"
  // name the Int32, Byte, Word16 and Word32 kinds.
  auto item = TVClass_FormsItem::CreateRoot();
  // 4294967295 is the largest Word32, and the 0 for Active is the form that the writer itself uses
  // for false.
  item->LoadFromClassJSONString(QStringLiteral(
      "{\"FormsItem\": {\"Count\": 42, \"Active\": 0, \"Port\": 80, \"Mask\": 4294967295}}"));
  EXPECT_EQ(item->Count(), 42);
  EXPECT_FALSE(item->Active());
  EXPECT_EQ(item->GetPVWord16(11), 80);
  EXPECT_EQ(item->GetPVWord32(12), 4294967295u);
  // A Boolean given as true or as a text converts.
  item->LoadFromClassJSONString(QStringLiteral("{\"FormsItem\": {\"Active\": true, \"Count\": \"9\"}}"));
  EXPECT_TRUE(item->Active());
  EXPECT_EQ(item->Count(), 9);

  for (const char* type : {"TV_PropertyBoolean", "TV_PropertyINT32", "TV_PropertyWORD16",
                           "TV_PropertyWORD32", "TV_PropertyUInt64", "TV_PropertyTime"}) {
    TVardokAttribute a{1, "X", type};
    EXPECT_NE(GetPropertyInstance(a), nullptr) << type;
  }
  // An unknown type name gives a null pointer and no exception, so callers have to test the
  // result.
  TVardokAttribute unknown{1, "X", "TV_PropertyFloat"};
  EXPECT_EQ(GetPropertyInstance(unknown), nullptr);
}

TEST_F(ClassJSON, DocumentsThatLoadNothing) {
  auto item = TVClass_FormsItem::CreateRoot();
  item->SetPVString(1, QStringLiteral("kept"));
  const QByteArray before = TreeBytes(*item);
  // None of these may throw. They are no JSON at all, cut short, or have no object as their first
  // member. In the last one the first member is the number 1, so the valid "FormsItem" behind it
  // is not looked at.
  for (const char* doc : {"", "not json", "[1, 2]", "{}", "\"text\"", "{\"FormsItem\": 5}",
                          "{\"FormsItem\": [ {\"Name\": \"x\"} ]}", "{\"FormsItem\": {\"Name\": \"x\"",
                          "{\"Other\": 1, \"FormsItem\": {\"Name\": \"x\"}}"}) {
    item->LoadFromClassJSONString(QString::fromLatin1(doc));
    EXPECT_EQ(TreeBytes(*item), before) << doc;
  }
  // The first member is the object, whatever its name.
  item->LoadFromClassJSONString(QStringLiteral("{\"Anything\": {\"Name\": \"x\"}}"));
  EXPECT_EQ(item->Name(), QStringLiteral("x"));
}

TEST_F(ClassJSON, ConversionFailuresLeaveTheObjectUnchanged) {
  auto item = TVClass_FormsItem::CreateRoot();
  item->SetPVString(1, QStringLiteral("kept"));
  const QByteArray before = TreeBytes(*item);
  // A byte must be a number from 0 to 255, which rules out 256, -1 and the text "1", and a stream
  // must be an array, which rules out a plain text. Where a good 1 comes first, it must not be
  // kept either.
  for (const char* doc : {"{\"FormsItem\": {\"Count\": \"abc\"}}",
                          "{\"FormsItem\": {\"Data\": [1, 256]}}",
                          "{\"FormsItem\": {\"Data\": [1, -1]}}",
                          "{\"FormsItem\": {\"Data\": [\"1\"]}}",
                          "{\"FormsItem\": {\"Data\": \"AQID\"}}"}) {
    EXPECT_ANY_THROW(item->LoadFromClassJSONString(QString::fromLatin1(doc))) << doc;
    EXPECT_EQ(TreeBytes(*item), before) << doc;
  }
  // Dates that do not parse read as 0.
  item->LoadFromClassJSONString(QStringLiteral("{\"FormsItem\": {\"Created\": \"yesterday\"}}"));
  EXPECT_EQ(item->Created(), 0.0);
}

namespace {
// Names itself as the class of its child "Next": the reader follows the
// attributes, so a document can nest it as deep as it likes.
class TVClass_FormsChain : public TV_Vardok {
  VARDOK_CLASS(TVClass_FormsChain, TV_Vardok)
};
}  // namespace
// Attribute 1 names the class itself, so each "Next" in a document leads to one more object of the
// same class.
VARDOK_IMPLEMENT_CLASS(TVClass_FormsChain, TV_Vardok, 3107, {1, "Next", "TVClass_FormsChain"})

TEST_F(ClassJSON, DeepDocumentsAreRefused) {
  // Registered here because this class belongs to this one test. The number is the one given in
  // the class macro above.
  RegisterVardokClass(TVClass_FormsChain::StaticClass(), 3107);
  const auto nested = [](int depth) {
    // nested(1) gives {"FormsChain": {"Next": {}}}; each further level adds one "Next" and one
    // closing brace.
    std::string doc = "{\"FormsChain\": ";
    for (int i = 0; i < depth; ++i) doc += "{\"Next\": ";
    doc += "{}";
    for (int i = 0; i < depth; ++i) doc += "}";
    return QString::fromStdString(doc + "}");
  };
  auto chain = TVClass_FormsChain::CreateRoot();
  chain->LoadFromClassJSONString(nested(100));
  try {
    // The reader has to stop with its own error before the recursion uses up the stack. The limit
    // itself is not fixed here, only that 100 levels pass and 5000 do not.
    chain->LoadFromClassJSONString(nested(5000));
    FAIL() << "accepted";
  } catch (const EVardokError& e) {
    EXPECT_EQ(e.VDError(), 1631);
  }
}

TEST_F(ClassJSON, FilesAreUTF8) {
  auto parent = FilledParent();
  // Deletes the directory and the file in it when the test ends, also after a failed assertion.
  QTemporaryDir dir;
  const QString file = dir.filePath(QStringLiteral("p.json"));
  parent->SaveToClassJSONFile(file);
  QFile f(file);
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  // Compares the decoded file with the text made in memory. The caption contains a non-ASCII
  // letter, so another encoding would show.
  EXPECT_EQ(QString::fromUtf8(f.readAll()), parent->SaveToClassJSONString());
  auto back = TVClass_FormsParent::CreateRoot();
  back->LoadFromClassJSONFile(file);
  EXPECT_EQ(back->Caption(), parent->Caption());
  try {
    back->LoadFromClassJSONFile(dir.filePath(QStringLiteral("missing.json")));
    FAIL() << "missing file accepted";
  } catch (const EVardokError& e) {
    EXPECT_EQ(e.VDError(), 1686);
  }
}

TEST(JSONDates, ISO8601TextsWithOffset) {
  // Dates count in days, so 123 milliseconds are 123 / 86400000 of a day.
  const double noon = 45322.5 + 123.0 / 86400000.0;  // 2024-01-31 12:00:00.123
  const struct {
    int offsetSeconds;
    const char* text;
  } cases[] = {{0, "2024-01-31T12:00:00.123Z"},
               {3600, "2024-01-31T12:00:00.123+01:00"},
               {-19800, "2024-01-31T12:00:00.123-05:30"}};
  for (const auto& c : cases) {
    // A zone with a fixed offset in seconds makes the result independent of the machine; -19800 is
    // minus five and a half hours. The value is the clock time in that zone, so the three texts
    // all say 12:00 and differ only in the offset.
    const QTimeZone zone(c.offsetSeconds);
    EXPECT_EQ(DateTimeToISO8601Text(noon, zone), QString::fromLatin1(c.text));
    // Compared with a tolerance, since a fraction of a day cannot hold a millisecond exactly.
    EXPECT_EQ(CompareReals(ISO8601TextToDateTime(QString::fromLatin1(c.text), zone), noon), 0)
        << c.text;
  }
  // Another offset is converted into the zone; a text without offset is UTC.
  const QTimeZone plusOne(3600);
  // 10:00 UTC is 11:00 in the zone one hour ahead, which is noon less 3600000 milliseconds.
  EXPECT_EQ(CompareReals(ISO8601TextToDateTime(QStringLiteral("2024-01-31T10:00:00.123Z"), plusOne),
                         45322.5 - 3600000.0 / 86400000.0 + 123.0 / 86400000.0),
            0);
  // Read as UTC, 11:00 becomes 12:00 in the zone, the same value as noon.
  EXPECT_EQ(CompareReals(ISO8601TextToDateTime(QStringLiteral("2024-01-31T11:00:00.123"), plusOne),
                         noon),
            0);
  // A text in another date format gives 0.0 and no exception, and NaN gives an empty text.
  EXPECT_EQ(ISO8601TextToDateTime(QStringLiteral("31.01.2024"), plusOne), 0.0);
  EXPECT_EQ(DateTimeToISO8601Text(std::nan("")), QString());

  // Local time: written and read back on the same machine, also for the base date.
  for (double v : {noon, 0.0, 0.75, -36522.25})
    EXPECT_EQ(CompareReals(ISO8601TextToDateTime(DateTimeToISO8601Text(v)), v), 0) << v;
}

// ---- JSON export ----------------------------------------------------------------------

namespace {
// Publishes one property of its own ahead of its ancestor's, and adds a member.
class TVClass_FormsItemEx : public TVClass_FormsItem {
  VARDOK_CLASS(TVClass_FormsItemEx, TVClass_FormsItem)

 public:
  QString Extra() const { return QStringLiteral("extra"); }
  QChar Initial() const { return QLatin1Char('I'); }
  // The ancestor's names come first in this list, yet the test expects Extra and Initial first:
  // the list only selects, while the published order decides the sequence.
  void GetJSONExportPropertyNames(QStringList& AList) const override {
    inherited::GetJSONExportPropertyNames(AList);
    AList << QStringLiteral("EXTRA") << QStringLiteral("Initial");
  }
  // Receives the finished object by reference, so an override can add a member or, as with
  // Replace, put a different JSON value in its place.
  void AddSpecialJSONExport(TVardokJSON& AJSONObject) override {
    if (Replace)
      AJSONObject = TVardokJSON::array({1, 2});
    else
      AJSONObject["Special"] = true;
  }
  bool Replace = false;
};
}  // namespace
VARDOK_IMPLEMENT_CLASS(TVClass_FormsItemEx, TVClass_FormsItem, 0)
VARDOK_PUBLISHED_PROPERTIES(TVClass_FormsItemEx, VPublished("Extra", &TVClass_FormsItemEx::Extra),
                            VPublished("Initial", &TVClass_FormsItemEx::Initial))

TEST_F(ClassJSON, ExportTakesTheNamedPublishedProperties) {
  auto item = TVClass_FormsItemEx::CreateRoot();
  item->SetPVString(1, QStringLiteral("n"));
  item->SetPVReal(3, 2.5);
  item->SetPVTDateTime(5, 45322.5);
  const TVardokJSON doc = Parse(item->SaveToJSONExportString());
  const TVardokJSON& e = doc.at("TVClass_FormsItemEx");
  std::vector<std::string> keys;
  for (auto it = e.begin(); it != e.end(); ++it) keys.push_back(it.key());
  // Own properties first, then the ancestor's in their order; names match
  // without case; unknown and unreadable names are skipped.
  EXPECT_EQ(keys, (std::vector<std::string>{"Extra", "Initial", "Name", "Count", "Value", "Active",
                                            "Created", "Big", "Special"}));
  // A single character is exported as a text of length one.
  EXPECT_EQ(e.at("Initial"), "I");
  EXPECT_EQ(e.at("Active"), true);
  EXPECT_EQ(e.at("Value"), 2.5);
  EXPECT_EQ(e.at("Created"), DateTimeToISO8601Text(45322.5).toStdString());

  // The same item is exported again, and the array now stands where the object was, still under
  // the class name.
  item->Replace = true;
  EXPECT_EQ(Parse(item->SaveToJSONExportString()).at("TVClass_FormsItemEx"),
            TVardokJSON::array({1, 2}));
}

namespace {
// Names numbered properties and a child for the export without publishing accessors.
class TVClass_FormsUnpublished : public TV_Vardok {
  VARDOK_CLASS(TVClass_FormsUnpublished, TV_Vardok)

 public:
  // The numbers must agree with the attribute table below, because the export goes from a name to
  // its number there and from the number to the property.
  void InitProperties() override {
    inherited::InitProperties();
    InitProperty<TV_PropertyString>(1);
    InitProperty<TV_PropertyInt32>(2);
    InitVardokClass<TVClass_FormsItem>(3);
    InitProperty<TV_PropertyDateTime>(4);
  }
  // Assigns the list instead of adding to it, so any inherited names are dropped. "count" differs
  // in case from the attribute "Count", and "Missing" has no attribute.
  void GetJSONExportPropertyNames(QStringList& AList) const override {
    AList = {QStringLiteral("count"), QStringLiteral("Title"), QStringLiteral("Missing"), QStringLiteral("Item"),
             QStringLiteral("Stamp")};
  }
};
}  // namespace
VARDOK_IMPLEMENT_CLASS(TVClass_FormsUnpublished, TV_Vardok, 0, {1, "Title", "TV_PropertyString"},
                       {2, "Count", "TV_PropertyInt32"}, {3, "Item", "TVClass_FormsItem"},
                       {4, "Stamp", "TV_PropertyDateTime"})

TEST_F(ClassJSON, ExportTakesNamedPropertiesWithoutAccessorFromTheirNumberedProperty) {
  auto x = TVClass_FormsUnpublished::CreateRoot();
  x->SetPVString(1, QStringLiteral("t"));
  x->SetPVInt32(2, -7);
  x->SetPVTDateTime(4, 45322.5);
  // InitProperties has already created child 3, so the lookup finds it and the cast to its class
  // holds.
  static_cast<TVClass_FormsItem*>(x->FindChildObject(3))->SetPVString(1, QStringLiteral("inner"));
  const TVardokJSON e = Parse(x->SaveToJSONExportString()).at("TVClass_FormsUnpublished");
  std::vector<std::string> keys;
  for (auto it = e.begin(); it != e.end(); ++it) keys.push_back(it.key());
  // In the order of the names, as the class spells them; an unknown name is skipped.
  EXPECT_EQ(keys, (std::vector<std::string>{"count", "Title", "Item", "Stamp"}));
  // The key keeps the spelling of the name list, "count", unlike published properties, which
  // appear as they were published.
  EXPECT_EQ(e.at("count"), -7);
  EXPECT_EQ(e.at("Title"), "t");
  // The child is exported as a nested object with names from its own class.
  EXPECT_EQ(e.at("Item").at("Name"), "inner");
  EXPECT_EQ(e.at("Stamp"), DateTimeToISO8601Text(45322.5).toStdString());
}

TEST_F(ClassJSON, ExportOfChildrenAndCollections) {
  auto parent = FilledParent();
  // The log is static and may hold entries from earlier exports. The 12 expected below are 2 for
  // the parent and 2 for each of its children Item, Items, Strings, IDs and Reals.
  TVClass_FormsParent::StoreLog().clear();
  const TVardokJSON doc = Parse(parent->SaveToJSONExportString());
  // Before/After around the whole export and around each exported child object.
  EXPECT_EQ(TVClass_FormsParent::StoreLog().size(), 2 + 2 * 5);
  const TVardokJSON& p = doc.at("TVClass_FormsParent");
  EXPECT_EQ(p.at("Item").at("Name"), "Line\r\nTwo");
  // Stops the test if the size is wrong, because indexing a constant JSON array is not
  // range-checked.
  ASSERT_EQ(p.at("Items").size(), 2u);
  EXPECT_EQ(p.at("Items")[0].at("Name"), "a");
  EXPECT_EQ(p.at("Strings"), TVardokJSON::array({"s1", ""}));
  EXPECT_EQ(p.at("IDs"), TVardokJSON::array({4294967295u}));
  // The same list is [1.5, -2, null] in the class form; the export writes out lists of texts and
  // of Word32 numbers here, but not of reals.
  EXPECT_EQ(p.at("Reals"), TVardokJSON::array());  // other kinds: empty

  // A collection whose items export nothing is an empty array; an object whose
  // class names nothing exports nothing.
  auto items = TVClass_FormsItems::CreateRoot();
  // A plain TV_Vardok names no properties for the export, so it leaves no empty object in the
  // array.
  items->AddClassToCollection(TV_Vardok::StaticClass());
  EXPECT_EQ(Parse(items->SaveToJSONExportString()),
            TVardokJSON::parse("{\"TVClass_FormsItems\": []}"));
  auto plain = TV_Vardok::CreateRoot();
  EXPECT_EQ(plain->SaveToJSONExportString(), QStringLiteral("{}"));
}
