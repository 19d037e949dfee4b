// Property items and typed access by number: the variant conversions, empty
// values, the exclusive flag, stream properties and the 8-bit text repair.

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <stdexcept>

#include "core/file_utils.h"
#include "framework_test_classes.h"

// SetUp runs before each case of the fixture, so a case may create the test classes whichever
// cases ran earlier or were filtered out.
class PropertyAccess : public ::testing::Test {
 protected:
  void SetUp() override { EnsureTestRegistry(); }
};

// Pins the pairing of tag, class name and XML ident. The tags are not contiguous: 13 has no class
// although 12 and 14 do, so a loop over tags must expect null.
TEST_F(PropertyAccess, PropertyClassesCarryTagXmlIdentAndZeroValue) {
  struct Row {
    quint8 tag;
    const char* className;
    const char* xml;
  };
  const Row rows[] = {{2, "TV_PropertyString", "ST"},   {3, "TV_PropertyByte", "BY"},
                      {4, "TV_PropertyInt16", "IS"},    {5, "TV_PropertyInt32", "IL"},
                      {6, "TV_PropertyWord16", "WS"},   {7, "TV_PropertyWord32", "WL"},
                      {8, "TV_PropertyReal", "FL"},     {9, "TV_PropertyDateTime", "DT"},
                      {10, "TV_PropertyStream", "BS"},  {11, "TV_PropertyMemo", "ME"},
                      {12, "TV_PropertyTime", "TI"},    {14, "TV_PropertyUInt64", "W6"}};
  for (const Row& r : rows) {
    SCOPED_TRACE(r.className);
    TV_PropertyClass c = TV_Property::PropertyClassOfTag(r.tag);
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(c->Name(), QLatin1String(r.className));
    // Both lookups must give the same class pointer, since classes are compared by address here.
    EXPECT_EQ(TV_Property::PropertyClassByName(QLatin1String(r.className)), c);
    auto p = TV_Property::NewProperty(c);
    EXPECT_EQ(p->GetClassXMLIdent(), QLatin1String(r.xml));
    EXPECT_EQ(p->Ident(), 0);
    EXPECT_TRUE(p->GetIsEmptyValue());
  }
  for (quint8 unused : {0, 1, 13, 15, 255}) EXPECT_EQ(TV_Property::PropertyClassOfTag(unused), nullptr);
}

// A missing item reads as a byte variant of 0, which is why the text getter gives "0" and not an
// empty text.
TEST_F(PropertyAccess, UndeclaredNumbersReadAsZeroAndIgnoreWrites) {
  auto o = TTestItem::CreateRoot();
  EXPECT_EQ(o->GetPVString(99), QStringLiteral("0"));
  EXPECT_EQ(o->GetPVInt32(99), 0);
  EXPECT_EQ(o->GetPVReal(99), 0.0);
  EXPECT_FALSE(o->GetPVBoolean(99));
  // GetPropertyValueVariant is the getter that tells a missing item (Null) from a stored 0. The
  // 257 below would become 1 if cut to a byte, and 1 is an item TTestItem does have.
  EXPECT_TRUE(o->GetPropertyValueVariant(99).IsNull());
  EXPECT_EQ(o->GetPropertyValue(99).Type(), vvtByte);
  // Numbers outside 0..255 never name an item, not even by their low byte.
  EXPECT_TRUE(o->GetPropertyValueVariant(257).IsNull());
  o->SetPVString(99, QStringLiteral("x"));
  // A write that created the item on demand would raise the count above the 4 declared ones.
  EXPECT_EQ(o->Count(), 4);
}

// The kind of the property decides what is stored, whichever setter is used. Integers that are too
// large are cut to their low bits without an error.
TEST_F(PropertyAccess, WritesConvertToTheKindOfTheProperty) {
  auto o = TTestAllKinds::CreateRoot();
  // 300 - 256 = 44.
  o->SetPropertyValue(2, TVardokVariant(qint32(300)));  // Byte keeps the low 8 bits
  EXPECT_EQ(o->GetPVByte(2), 44);
  // 70000 - 65536 = 4464.
  o->SetPropertyValue(3, TVardokVariant(qint32(70000)));  // Int16 keeps the low 16 bits
  EXPECT_EQ(o->GetPVInt16(3), 4464);
  o->SetPVWord32(6, std::numeric_limits<quint32>::max());
  EXPECT_EQ(o->GetPVWord32(6), std::numeric_limits<quint32>::max());
  // The largest 64-bit value shows a detour through a double or a signed type, because neither can
  // hold it exactly.
  o->SetPVUInt64(12, std::numeric_limits<quint64>::max());
  EXPECT_EQ(o->GetPVUInt64(12), std::numeric_limits<quint64>::max());
  o->SetPVBoolean(1, true);  // a Boolean is stored as the byte 1
  EXPECT_EQ(o->GetPVString(1), QStringLiteral("1"));
  o->SetPVBoolean(1, false);
  EXPECT_EQ(o->GetPVString(1), QStringLiteral("0"));
  // Two values are needed to tell the rounding modes apart: truncation would turn 3.5 into 3, and
  // rounding halves up would turn 2.5 into 3.
  o->SetPVReal(4, 2.5);  // reals round halves to even
  EXPECT_EQ(o->GetPVInt32(4), 2);
  o->SetPVReal(4, 3.5);
  EXPECT_EQ(o->GetPVInt32(4), 4);
  // Blanks around a number are ignored when text is converted.
  o->SetPVString(4, QStringLiteral(" 42 "));
  EXPECT_EQ(o->GetPVInt32(4), 42);
  o->SetPVString(7, QStringLiteral("1,5"));  // "," or "." as decimal separator
  EXPECT_EQ(o->GetPVReal(7), 1.5);
  // 0.25 and 45000.5 are exact binary fractions, so plain equality is enough.
  o->SetPVTTime(11, 0.25);
  EXPECT_EQ(o->GetPVTTime(11), 0.25);
  o->SetPVTDateTime(8, 45000.5);
  EXPECT_EQ(o->GetPVTDateTime(8), 45000.5);
  // A date keeps its own variant type and does not come back as a plain real.
  EXPECT_EQ(o->GetPropertyValue(8).Type(), vvtDate);
}

TEST_F(PropertyAccess, ReadsConvertFromTheKindOfTheProperty) {
  auto o = TTestAllKinds::CreateRoot();
  o->SetPVInt32(4, -17);
  EXPECT_EQ(o->GetPVString(4), QStringLiteral("-17"));
  o->SetPVString(1, QStringLiteral("12"));
  EXPECT_EQ(o->GetPVInt32(1), 12);
  EXPECT_EQ(o->GetPVReal(1), 12.0);
  // The word "True" in a text property reads as true, although the Boolean setter stores 1.
  o->SetPVString(1, QStringLiteral("True"));
  EXPECT_TRUE(o->GetPVBoolean(1));
  // Any other value than 0 would do here: 2 reads as true without being the stored form of true.
  o->SetPVInt32(4, 2);
  EXPECT_TRUE(o->GetPVBoolean(4));
  o->SetPVInt32(4, -1);
  // -1 has all bits set, so the unsigned getters give the largest value of their width and raise
  // no range error.
  EXPECT_EQ(o->GetPVWord16(4), 65535);
  EXPECT_EQ(o->GetPVWord32(4), 4294967295u);
  // A stream property reads as the byte 0 with every getter.
  o->SetPVInt32(9, 5);
  // The write of 5 above neither raises nor leaves a trace.
  EXPECT_EQ(o->GetPVInt32(9), 0);
  EXPECT_EQ(o->GetPVString(9), QStringLiteral("0"));
}

// The conversion happens before the value is stored, so a failed write leaves the 8 in place. A
// text property accepts anything, and there the error comes at the read.
TEST_F(PropertyAccess, TextThatIsNoNumberFailsAndKeepsTheOldValue) {
  auto o = TTestAllKinds::CreateRoot();
  o->SetPVInt32(4, 8);
  EXPECT_THROW(o->SetPVString(4, QStringLiteral("abc")), std::runtime_error);
  EXPECT_EQ(o->GetPVInt32(4), 8);
  // Digits at the start are not enough: the text is not read as 12.
  o->SetPVString(1, QStringLiteral("12abc"));
  try {
    o->GetPVInt32(1);
    // Without this line a getter that raised nothing would let the case pass.
    FAIL() << "no error";
  } catch (const std::runtime_error& e) {
    // The whole text is compared, so both type names belong to the expected behaviour.
    EXPECT_STREQ(e.what(), "Could not convert variant of type (UnicodeString) into type (Integer)");
  }
}

// Text holds at most 15 significant digits, so 123456789012345678 ends in ...346E17. The rows also
// fix where the exponent form starts: 0.0001 is still written out, while 0.00001 becomes 1E-5.
// Exponents carry no plus sign and no leading zeros.
TEST_F(PropertyAccess, RealsBecomeTextInTheGeneralFifteenDigitForm) {
  struct Row {
    double value;
    const char* text;
  };
  const Row rows[] = {{0.1, "0.1"},         {100, "100"},          {-2.5, "-2.5"},
                      {1e20, "1E20"},       {1.5e-7, "1.5E-7"},    {0.0001, "0.0001"},
                      {0.00001, "1E-5"},    {1.0 / 3, "0.333333333333333"},
                      {123456789012345678.0, "1.23456789012346E17"},
                      {std::nan(""), "NAN"}, {0, "0"}};
  for (const Row& r : rows) EXPECT_EQ(TVardokVariant(r.value).ToString(), QLatin1String(r.text));
  EXPECT_EQ(TVardokVariant(true).ToString(), QStringLiteral("True"));
  // The largest unsigned value must not pass through a signed type, which would print -1.
  EXPECT_EQ(TVardokVariant(quint64(18446744073709551615ull)).ToString(),
            QStringLiteral("18446744073709551615"));
}

// Reals count as empty near zero, with a limit between 1e-13 and 1e-11, while a text of one blank
// is not empty.
TEST_F(PropertyAccess, EmptyValues) {
  auto o = TTestAllKinds::CreateRoot();
  // Asks the item itself, as the getters of the object do not tell emptiness. The cast is
  // unchecked, so the number must name a property.
  auto empty = [&](int ident) { return static_cast<TV_Property*>(o->GetObject(ident))->GetIsEmptyValue(); };
  o->SetPVReal(7, 1e-13);
  EXPECT_TRUE(empty(7));
  // NaN compares false with any limit, so a test for "close to zero" must not be turned round into
  // "not far from zero".
  o->SetPVReal(7, std::nan(""));
  EXPECT_FALSE(empty(7));
  o->SetPVReal(7, 1e-11);
  EXPECT_FALSE(empty(7));
  o->SetPVString(1, QStringLiteral(" "));
  EXPECT_FALSE(empty(1));
  o->PrepareStreamProperty(9);  // a stream of size 0 counts as empty
  // The stream has to exist here, so that the next line tests its size and not its absence.
  ASSERT_NE(o->GetStreamProperty(9), nullptr);
  EXPECT_TRUE(empty(9));
}

// The text is split at the first "=", so the value may hold further ones. Without any "=" both
// parts are empty; the text is not taken as a name.
TEST_F(PropertyAccess, StringPropertyHoldsANameValuePair) {
  TV_PropertyString p;
  p.SetValue(QStringLiteral("Key=a=b"));
  EXPECT_EQ(p.ParamName(), QStringLiteral("Key"));
  EXPECT_EQ(p.ParamValue(), QStringLiteral("a=b"));
  p.SetValue(QStringLiteral("plain"));
  EXPECT_EQ(p.ParamName(), QString());
  EXPECT_EQ(p.ParamValue(), QString());
}

TEST_F(PropertyAccess, ExclusiveFlagInACollection) {
  auto coll = TTestCollection::CreateRoot();
  TV_Vardok* items[3];
  for (auto& i : items) i = coll->AddClassToCollection<TTestItem>();
  items[1]->SetPVBoolean_ExclusiveInCollection(4, true);
  // A new item starts with this flag set, as the lone item below shows, so false here proves that
  // the sibling was cleared.
  EXPECT_FALSE(items[0]->GetPVBoolean(4));
  EXPECT_TRUE(items[1]->GetPVBoolean(4));
  EXPECT_FALSE(items[2]->GetPVBoolean(4));
  // The plain setter leaves siblings alone, so now two items carry the flag.
  items[0]->SetPVBoolean(4, true);
  items[1]->SetPVBoolean_ExclusiveInCollection(4, false);  // clears only the item itself
  EXPECT_TRUE(items[0]->GetPVBoolean(4));
  EXPECT_FALSE(items[1]->GetPVBoolean(4));

  auto lone = TTestItem::CreateRoot();
  // Even the item's own flag stays as it was, because without a parent the call returns with
  // nothing changed.
  lone->SetPVBoolean_ExclusiveInCollection(4, false);  // no parent: nothing
  EXPECT_TRUE(lone->GetPVBoolean(4));
}

TEST_F(PropertyAccess, StreamPropertiesHandOwnershipExplicitly) {
  auto o = TTestAllKinds::CreateRoot();
  EXPECT_EQ(o->GetStreamProperty(9), nullptr);
  auto first = std::make_unique<TVardokStream>(QByteArray("abc"));
  // The address is taken before the move, since afterwards the unique pointer is null.
  TVardokStream* firstRaw = first.get();
  // Nothing was held before, so nothing comes back.
  EXPECT_EQ(o->SetStreamProperty(9, std::move(first)), nullptr);
  EXPECT_EQ(o->GetStreamProperty(9), firstRaw);

  // The stream held before goes back to the caller, who may still use it.
  std::unique_ptr<TVardokStream> previous =
      o->SetStreamProperty(9, std::make_unique<TVardokStream>(QByteArray("xy")));
  // The same object is returned, not a copy, and it is still alive.
  EXPECT_EQ(previous.get(), firstRaw);
  EXPECT_EQ(previous->Data(), QByteArray("abc"));

  // No such property: the stream comes straight back.
  auto back = o->SetStreamProperty(1, std::make_unique<TVardokStream>());
  // Property 1 is a text, so the caller keeps the stream instead of losing it.
  EXPECT_NE(back, nullptr);

  // The "xy" held so far is gone afterwards: the property has a stream, and its size is 0.
  o->PrepareStreamProperty(9);
  EXPECT_EQ(o->GetStreamProperty(9)->Size(), 0);

  // AssignStreamData copies; an empty source leaves no stream.
  TV_PropertyStream p;
  TVardokStream src(QByteArray("data"));
  // The source lives on the stack, so the property has to own a separate stream with the same
  // bytes.
  p.AssignStreamData(&src);
  ASSERT_NE(p.Data(), nullptr);
  EXPECT_NE(p.Data(), &src);
  EXPECT_EQ(p.Bytes(), QByteArray("data"));
  TVardokStream none;
  // This also drops the "data" copied before. The result is null, unlike the empty stream that
  // PrepareStreamProperty leaves.
  p.AssignStreamData(&none);
  EXPECT_EQ(p.Data(), nullptr);
}

TEST_F(PropertyAccess, CyrillicRepairDecodesTheRawBytes) {
  auto o = TTestItem::CreateRoot();
  auto* p = static_cast<TV_PropertyString*>(o->GetObject(1));
  p->SetValue(QStringLiteral("garbled"));
  // The raw bytes are kept beside the text. In code page 1251 CF, F0 and E8 are the three letters
  // expected below.
  p->SetAnsiValue(QByteArray("\xCF\xF0\xE8", 3));
  o->PropertyValue2Cyrillic(1);
  EXPECT_EQ(o->GetPVString(1), QString::fromUtf8("При"));
  o->SetPVString(1, QStringLiteral("x"));
  EXPECT_EQ(p->AnsiValue(), QByteArray("\xCF\xF0\xE8", 3));  // writing the text keeps the bytes

  TV_PropertyString fresh;
  fresh.SetValue(QStringLiteral("plain"));
  auto holder = TTestStrings::CreateRoot();
  // Adds a string item and numbers it 3, so that the typed access can find it.
  holder->AddPropertyCollectionItem(TV_PropertyString::StaticClass())->SetIdent(3);
  holder->SetPVString(3, QStringLiteral("no bytes"));
  holder->PropertyValue2Cyrillic(3);
  // The repair replaces the text even when there are no raw bytes, so a text without them is lost.
  // Call it just for items that were read from 8-bit data.
  EXPECT_EQ(holder->GetPVString(3), QString());
}

// Numbers compare by value across kinds, and text that reads as a number takes part. Text that
// does not is simply unequal, without the conversion error a getter would raise.
TEST_F(PropertyAccess, VariantEqualityOfLookups) {
  EXPECT_TRUE(TVardokVariant::SameValue(TVardokVariant(qint32(3)), TVardokVariant(3.0)));
  EXPECT_TRUE(TVardokVariant::SameValue(TVardokVariant(quint8(3)), TVardokVariant(qint64(3))));
  EXPECT_TRUE(TVardokVariant::SameValue(TVardokVariant("3"), TVardokVariant(qint32(3))));
  EXPECT_FALSE(TVardokVariant::SameValue(TVardokVariant("a"), TVardokVariant("A")));
  EXPECT_FALSE(TVardokVariant::SameValue(TVardokVariant("x"), TVardokVariant(qint32(0))));
  // Both have the same 64 bits, so comparing after a cast would call them equal.
  EXPECT_FALSE(TVardokVariant::SameValue(TVardokVariant(quint64(~0ull)), TVardokVariant(qint64(-1))));
}

TEST_F(PropertyAccess, PathStringsStoreTheRootMacro) {
  // The folder function applies beyond this object, so it is taken back at the end. The checks
  // between do not leave the function when they fail, so that line is still reached.
  SetRootMacroFolderFunc([] { return QStringLiteral("/data/vardok/"); });
  auto o = TTestItem::CreateRoot();
  o->SetPVPathString(1, QStringLiteral("/data/vardok/SYSLIB/LTPDEF.SYS"));
  // The folder, including its closing slash, gives way to the macro, and the rest is stored with
  // backslashes. Reading with GetPVPathString turns both back, while GetPVString shows the stored
  // form.
  EXPECT_EQ(o->GetPVString(1), QStringLiteral("$%VARDOKROOT$\\SYSLIB\\LTPDEF.SYS"));
  EXPECT_EQ(o->GetPVPathString(1), QStringLiteral("/data/vardok/SYSLIB/LTPDEF.SYS"));
  o->SetPVPathString(1, QStringLiteral("/elsewhere/file.txt"));  // outside: kept as given
  EXPECT_EQ(o->GetPVString(1), QStringLiteral("/elsewhere/file.txt"));
  SetRootMacroFolderFunc(nullptr);
}
