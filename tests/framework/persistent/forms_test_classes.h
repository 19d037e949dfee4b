/*
 * Provides small model classes that cover single values, collections, nested objects and the
 * export lists used for JSON. A class creates its properties by ident in InitProperties, its class
 * table gives those idents names and kinds, and its published table ties names to getters; the
 * three have to agree. TVClass_FormsParent combines the item, the item collection and the value
 * lists into one tree. RegisterFormsTestClasses makes the classes known to the registry under the
 * same ids as in their class tables.
 */
#pragma once
// Model classes for the class XML and JSON tests, under ids no real class uses
// (and the service configuration's and the renamed foundation's own ids). Include
// from one test source per executable and call RegisterFormsTestClasses first.

#include <QStringList>

#include "framework/persistent/class_registry.h"
#include "framework/persistent/tv_vardok.h"
#include "framework/persistent/vardok_json.h"
#include "framework/persistent/vardok_published.h"

// 1 Name, 2 Count (Int32, default 7), 3 Value (real), 4 Active (Boolean, default
// true), 5 Created (date-time), 6 Data (stream), 7 Big (UInt64), 8 Notes (memo),
// 9 Start (time), 10 Small (Int16), 11 Port (Word16), 12 Mask (Word32).
class TVClass_FormsItem : public TV_Vardok {
  VARDOK_CLASS(TVClass_FormsItem, TV_Vardok)

 public:
  // The numbers are the idents of the class table below and of the getters, so a change to one has
  // to be made in all of them.
  void InitProperties() override {
    inherited::InitProperties();
    InitProperty<TV_PropertyString>(1);
    // The default is set only when InitProperty reports true. Setting it without the test would
    // put 7 there in the other case too. The Boolean below and the defaults in the later classes
    // follow the same pattern.
    if (InitProperty<TV_PropertyInt32>(2)) SetPVInt32(2, 7);
    InitProperty<TV_PropertyReal>(3);
    // A Boolean is kept in a byte property, although the class table calls its kind
    // TV_PropertyBoolean.
    if (InitProperty<TV_PropertyByte>(4)) SetPVBoolean(4, true);
    InitProperty<TV_PropertyDateTime>(5);
    InitProperty<TV_PropertyStream>(6);
    InitProperty<TV_PropertyUInt64>(7);
    InitProperty<TV_PropertyMemo>(8);
    InitProperty<TV_PropertyTime>(9);
    InitProperty<TV_PropertyInt16>(10);
    InitProperty<TV_PropertyWord16>(11);
    InitProperty<TV_PropertyWord32>(12);
  }
  QString Name() const { return GetPVString(1); }
  qint32 Count() const { return GetPVInt32(2); }
  double Value() const { return GetPVReal(3); }
  bool Active() const { return GetPVBoolean(4); }
  // Returns a double just as Value() does, so the return type cannot show that this is a date. The
  // published entry therefore adds vpkDateTime.
  double Created() const { return GetPVTDateTime(5); }
  quint64 Big() const { return GetPVUInt64(7); }
  // Replaces whatever the caller's list held. Three names do not simply match a readable published
  // property: "name" differs from Name in case, NoSuchProperty is not published at all, and Secret
  // is write-only. An export of this class therefore has to deal with all three.
  void GetJSONExportPropertyNames(QStringList& AList) const override {
    AList = {QStringLiteral("name"), QStringLiteral("Count"), QStringLiteral("Value"),
             QStringLiteral("Active"), QStringLiteral("Created"), QStringLiteral("Big"),
             QStringLiteral("NoSuchProperty"), QStringLiteral("Secret")};
  }
};
// Ident 1 carries two names, Title and Name, separated by a comma. The kind names are spelled with
// varying case, such as TV_PropertyINT32 and TV_PropertyWORD16, so code that looks up a kind must
// not depend on one spelling.
VARDOK_IMPLEMENT_CLASS(TVClass_FormsItem, TV_Vardok, 3101,
                       {1, "Title,Name", "TV_PropertyString"}, {2, "Count", "TV_PropertyINT32"},
                       {3, "Value", "TV_PropertyReal"}, {4, "Active", "TV_PropertyBoolean"},
                       {5, "Created", "TV_PropertyDateTime"}, {6, "Data", "TV_PropertyStream"},
                       {7, "Big", "TV_PropertyUInt64"}, {8, "Notes", "TV_PropertyMemo"},
                       {9, "Start", "TV_PropertyTime"}, {10, "Small", "TV_PropertyInt16"},
                       {11, "Port", "TV_PropertyWORD16"}, {12, "Mask", "TV_PropertyWORD32"})
VARDOK_PUBLISHED_PROPERTIES(TVClass_FormsItem, VPublished("Name", &TVClass_FormsItem::Name),
                            VPublished("Count", &TVClass_FormsItem::Count),
                            VPublished("Value", &TVClass_FormsItem::Value),
                            VPublished("Active", &TVClass_FormsItem::Active),
                            VPublished("Created", &TVClass_FormsItem::Created, vpkDateTime),
                            VPublished("Big", &TVClass_FormsItem::Big),
                            VPublishedWriteOnly("Secret", vpkString))

// A collection of TVClass_FormsItem.
class TVClass_FormsItems : public TV_Vardok {
  VARDOK_CLASS(TVClass_FormsItems, TV_Vardok)

 public:
  void InitProperties() override {
    inherited::InitProperties();
    LoadClassCollection(TVClass_FormsItem::StaticClass());
  }
  // The inherited call fills the options first, and only the item class is then set. It has to be
  // the class that InitProperties passes to LoadClassCollection.
  void GetCollectionClassInfo(TCollectionOptions& o) const override {
    inherited::GetCollectionClassInfo(o);
    o.CollectionClass = TVClass_FormsItem::StaticClass();
  }
};
// Ident 0 describes the items of the collection and not a numbered property; the value lists below
// use it the same way.
VARDOK_IMPLEMENT_CLASS(TVClass_FormsItems, TV_Vardok, 3102, {0, "Item", "TVClass_FormsItem"})

// Property collections: strings, 32-bit unsigned numbers, reals.
template <class P>
class TFormsValueList : public TV_Vardok {
 public:
  // Both overrides take the value type from P, so the collection and its options cannot name
  // different kinds.
  void InitProperties() override { InitPropertyCollection(P::StaticClass()); }
  // Calls TV_Vardok by name, because the template has no VARDOK_CLASS entry that would give it a
  // class of its own. It sets PropertyClass, where the collection of objects sets CollectionClass.
  void GetCollectionClassInfo(TCollectionOptions& o) const override {
    TV_Vardok::GetCollectionClassInfo(o);
    o.PropertyClass = P::StaticClass();
  }
};
class TVClass_FormsStrings : public TFormsValueList<TV_PropertyString> {
  // Names TV_Vardok as the parent and not the template, which is no registered class. The same
  // holds for the two value lists that follow.
  VARDOK_CLASS(TVClass_FormsStrings, TV_Vardok)
};
VARDOK_IMPLEMENT_CLASS(TVClass_FormsStrings, TV_Vardok, 3103, {0, "Value", "TV_PropertyString"})
class TVClass_FormsIDs : public TFormsValueList<TV_PropertyWord32> {
  VARDOK_CLASS(TVClass_FormsIDs, TV_Vardok)
};
VARDOK_IMPLEMENT_CLASS(TVClass_FormsIDs, TV_Vardok, 3104, {0, "ID", "TV_PropertyWord32"})
class TVClass_FormsReals : public TFormsValueList<TV_PropertyReal> {
  VARDOK_CLASS(TVClass_FormsReals, TV_Vardok)
};
VARDOK_IMPLEMENT_CLASS(TVClass_FormsReals, TV_Vardok, 3105, {0, "Value", "TV_PropertyReal"})

// 1 Item (fixed child), 2 Caption, 3 Items (collection), 4 Strings, 5 IDs,
// 6 Reals, 120 Remark (a text under an ident above 99).
class TVClass_FormsParent : public TV_Vardok {
  VARDOK_CLASS(TVClass_FormsParent, TV_Vardok)

 public:
  // Creates the whole tree: a fixed child item, the collection and the three value lists under
  // idents 1 and 3 to 6, with a text of its own under 2. Caption starts as "default" and not
  // empty.
  void InitProperties() override {
    inherited::InitProperties();
    InitVardokClass<TVClass_FormsItem>(1);
    if (InitProperty<TV_PropertyString>(2)) SetPVString(2, QStringLiteral("default"));
    InitVardokClass<TVClass_FormsItems>(3);
    InitVardokClass<TVClass_FormsStrings>(4);
    InitVardokClass<TVClass_FormsIDs>(5);
    InitVardokClass<TVClass_FormsReals>(6);
    InitProperty<TV_PropertyString>(120);
  }
  // The type given to GetObjectAs has to be the one created under this ident in InitProperties;
  // the other object getters depend on the same pairing.
  TVClass_FormsItem* Item() const { return GetObjectAs<TVClass_FormsItem>(1); }
  QString Caption() const { return GetPVString(2); }
  TVClass_FormsItems* Items() const { return GetObjectAs<TVClass_FormsItems>(3); }
  TVClass_FormsStrings* Strings() const { return GetObjectAs<TVClass_FormsStrings>(4); }
  TVClass_FormsIDs* IDs() const { return GetObjectAs<TVClass_FormsIDs>(5); }
  TVClass_FormsReals* Reals() const { return GetObjectAs<TVClass_FormsReals>(6); }
  // Remark, ident 120, is neither listed here nor published, so it exists only as a property of
  // the class table.
  void GetJSONExportPropertyNames(QStringList& AList) const override {
    AList = {QStringLiteral("Caption"), QStringLiteral("Item"), QStringLiteral("Items"),
             QStringLiteral("Strings"), QStringLiteral("IDs"), QStringLiteral("Reals")};
  }
  // Together with AfterTVStore this records the order of the store hooks; nothing else is done in
  // them.
  void BeforeTVStore() override { StoreLog().append(QStringLiteral("Before")); }
  void AfterTVStore() override { StoreLog().append(QStringLiteral("After")); }
  // One list for all instances, which lives until the program ends. Nothing in this class clears
  // it, so a test that counts entries has to empty it first.
  static QStringList& StoreLog() {
    static QStringList log;
    return log;
  }
};
VARDOK_IMPLEMENT_CLASS(TVClass_FormsParent, TV_Vardok, 3106,
                       {1, "Item", "TVClass_FormsItem"}, {2, "Caption", "TV_PropertyString"},
                       {3, "Items", "TVClass_FormsItems"}, {4, "Strings", "TVClass_FormsStrings"},
                       {5, "IDs", "TVClass_FormsIDs"}, {6, "Reals", "TVClass_FormsReals"},
                       {120, "Remark", "TV_PropertyString"})
VARDOK_PUBLISHED_PROPERTIES(TVClass_FormsParent,
                            VPublished("Caption", &TVClass_FormsParent::Caption),
                            VPublished("Item", &TVClass_FormsParent::Item),
                            VPublished("Items", &TVClass_FormsParent::Items),
                            VPublished("Strings", &TVClass_FormsParent::Strings),
                            VPublished("IDs", &TVClass_FormsParent::IDs),
                            VPublished("Reals", &TVClass_FormsParent::Reals))

// The service configuration's format identifier and class name: 1 Title, 2 Port,
// 3 Logging (Boolean).
// A stand-in under the product class's name, in a namespace of its own: programs that load
// the whole product library have the real class as well.
namespace standin {
// The namespace keeps the C++ name apart from the real class, but the class id 1226 is not changed
// by it. IVardokStream adds the format identifier that GetStmIdf returns.
class TVClass_VardokService : public TV_Vardok, public IVardokStream {
  VARDOK_CLASS(TVClass_VardokService, TV_Vardok)

 public:
  void InitProperties() override {
    inherited::InitProperties();
    InitProperty<TV_PropertyString>(1);
    // Port starts at 8090 when InitProperty reports true; Title and Logging get no default here.
    if (InitProperty<TV_PropertyWord16>(2)) SetPVWord16(2, 8090);
    InitProperty<TV_PropertyByte>(3);
  }
  // The reference parameter is an output and is set on every call, so the caller never reads a
  // leftover value; 0 means that no older class id is given.
  TSTMIdf GetStmIdf(quint16& OldStreamClassID) override {
    OldStreamClassID = 0;
    return STMIdf_VardokServiceConfiguration;
  }
  QString Title() const { return GetPVString(1); }
  quint16 Port() const { return GetPVWord16(2); }
  bool Logging() const { return GetPVBoolean(3); }
  void GetJSONExportPropertyNames(QStringList& AList) const override {
    AList = {QStringLiteral("Title"), QStringLiteral("Port"), QStringLiteral("Logging")};
  }
};
VARDOK_IMPLEMENT_CLASS(TVClass_VardokService, TV_Vardok, 1226, {1, "Title", "TV_PropertyString"},
                       {2, "Port", "TV_PropertyWord16"}, {3, "Logging", "TV_PropertyBoolean"})
VARDOK_PUBLISHED_PROPERTIES(TVClass_VardokService,
                            VPublished("Title", &TVClass_VardokService::Title),
                            VPublished("Port", &TVClass_VardokService::Port),
                            VPublished("Logging", &TVClass_VardokService::Logging))
}  // namespace standin
using standin::TVClass_VardokService;

// The class whose class XML keeps its earlier name "TVClass_HaldenO_Action".
class TVClass_HaldenO_Foundation : public TV_Vardok {
  VARDOK_CLASS(TVClass_HaldenO_Foundation, TV_Vardok)

 public:
  // Ident 2 holds a whole item object, so class XML of this class contains a nested class as well
  // as the plain text under ident 1.
  void InitProperties() override {
    inherited::InitProperties();
    InitProperty<TV_PropertyString>(1);
    InitVardokClass<TVClass_FormsItem>(2);
  }
};
VARDOK_IMPLEMENT_CLASS(TVClass_HaldenO_Foundation, TV_Vardok, 810,
                       {1, "Name", "TV_PropertyString"}, {2, "Item", "TVClass_FormsItem"})

inline void RegisterFormsTestClasses() {
  // Has to come first, since the calls below add their classes to the registry it sets up.
  InitVardokClassRegistry();
  // The id is given both here and in VARDOK_IMPLEMENT_CLASS, so a new number has to be entered in
  // both places; the same is true of the classes below.
  RegisterVardokClass(TVClass_FormsItem::StaticClass(), 3101);
  RegisterVardokClass(TVClass_FormsItems::StaticClass(), 3102);
  RegisterVardokClass(TVClass_FormsStrings::StaticClass(), 3103);
  RegisterVardokClass(TVClass_FormsIDs::StaticClass(), 3104);
  RegisterVardokClass(TVClass_FormsReals::StaticClass(), 3105);
  RegisterVardokClass(TVClass_FormsParent::StaticClass(), 3106);
  RegisterVardokClass(TVClass_VardokService::StaticClass(), 1226);
  RegisterVardokClass(TVClass_HaldenO_Foundation::StaticClass(), 810);
}
