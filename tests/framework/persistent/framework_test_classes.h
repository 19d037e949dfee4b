#pragma once
// Small model classes for the framework tests, registered under ids no real
// class uses. Include from one test source per executable.

#include <QStringList>

#include "framework/persistent/class_registry.h"
#include "framework/persistent/tv_vardok.h"

// Hook calls in order, with the parent each hook saw ("InitHelp:parent").
inline QStringList& HookLog() {
  static QStringList log;
  return log;
}

class TTestPlain : public TV_Vardok {
  VARDOK_CLASS(TTestPlain, TV_Vardok)
};
VARDOK_IMPLEMENT_CLASS(TTestPlain, TV_Vardok, 2001)

// 1 Name (text), 2 Count (Int32, default 7), 3 Value (real), 4 Active (Boolean, default true).
class TTestItem : public TV_Vardok {
  VARDOK_CLASS(TTestItem, TV_Vardok)

 public:
  void InitProperties() override {
    inherited::InitProperties();
    InitProperty<TV_PropertyString>(1);
    if (InitProperty<TV_PropertyInt32>(2)) SetPVInt32(2, 7);
    InitProperty<TV_PropertyReal>(3);
    if (InitProperty<TV_PropertyByte>(4)) SetPVBoolean(4, true);
  }
  QString Name() const { return GetPVString(1); }
  void SetName(const QString& v) { SetPVString(1, v); }
  QString GetUserClassName() const override { return GetPVString(1); }
};
VARDOK_IMPLEMENT_CLASS(TTestItem, TV_Vardok, 2002, {1, "Name", "TV_PropertyString"},
                       {2, "Count", "TV_PropertyInt32"}, {3, "Value", "TV_PropertyReal"},
                       {4, "Active", "TV_PropertyByte"})

// A descendant of TTestItem with the sort value of its name.
class TTestNamedItem : public TTestItem {
  VARDOK_CLASS(TTestNamedItem, TTestItem)

 public:
  TVardokVariant GetSortValue() const override { return GetPropertyValue(1); }
};
VARDOK_IMPLEMENT_CLASS(TTestNamedItem, TTestItem, 2003)

// A collection of TTestItem (exactly that class).
class TTestCollection : public TV_Vardok {
  VARDOK_CLASS(TTestCollection, TV_Vardok)

 public:
  void InitProperties() override {
    inherited::InitProperties();
    LoadClassCollection(TTestItem::StaticClass());
  }
  void GetCollectionClassInfo(TCollectionOptions& o) const override {
    inherited::GetCollectionClassInfo(o);
    o.CollectionClass = TTestItem::StaticClass();
    o.OrderImportant = false;
  }
};
VARDOK_IMPLEMENT_CLASS(TTestCollection, TV_Vardok, 2004)

// A collection of any registered class.
class TTestAnyCollection : public TV_Vardok {
  VARDOK_CLASS(TTestAnyCollection, TV_Vardok)

 public:
  void InitProperties() override {
    inherited::InitProperties();
    LoadClassCollection(TV_Vardok::StaticClass());
  }
};
VARDOK_IMPLEMENT_CLASS(TTestAnyCollection, TV_Vardok, 2005)

// 1 fixed child TTestItem, 2 text, 3 variant child (only when stored), 4 collection.
class TTestParent : public TV_Vardok {
  VARDOK_CLASS(TTestParent, TV_Vardok)

 public:
  void InitProperties() override {
    inherited::InitProperties();
    InitVardokClass<TTestItem>(1, 10);
    if (InitProperty<TV_PropertyString>(2)) SetPVString(2, QStringLiteral("default"));
    if (LoaderHasClass(3)) InitVariantVardokClass(3);
    InitVardokClass<TTestCollection>(4);
  }
  TTestItem* Item() const { return GetObjectAs<TTestItem>(1); }
  TTestCollection* Collection() const { return GetObjectAs<TTestCollection>(4); }
};
VARDOK_IMPLEMENT_CLASS(TTestParent, TV_Vardok, 2006, {1, "Item", "TVClass_TestItem"},
                       {2, "Caption", "TV_PropertyString"})

// Records every hook with the parent it saw.
class THookRecorder : public TV_Vardok {
  VARDOK_CLASS(THookRecorder, TV_Vardok)

 public:
  void InitProperties() override { Log("InitProperties"); }
  void CreateRuntimeData() override { Log("CreateRuntimeData"); }
  void FreeRuntimeData() override { HookLog().append(QStringLiteral("FreeRuntimeData:") + QString::number(Count())); }
  void AfterInitProperties() override { Log("AfterInitProperties"); }
  void AssignRuntime(const TV_Vardok*) override { Log("AssignRuntime"); }
  void InitHelp() override { Log("InitHelp"); }
  void AfterTVLoad() override { Log("AfterTVLoad"); }
  void SetClassFileName(const QString& v) override {
    FFileName = v;
    Log(("SetClassFileName(" + v + ")").toLatin1().constData());
  }
  QString GetClassFileName() const override { return FFileName; }
  void AfterAddCollectionItem() override { Log("AfterAddCollectionItem"); }

 private:
  void Log(const char* what) {
    HookLog().append(QString::fromLatin1(what) + (ParentVardok ? ":parent" : ":none"));
  }
  QString FFileName;
};
VARDOK_IMPLEMENT_CLASS(THookRecorder, TV_Vardok, 2007)

// One property of every kind: 1 String, 2 Byte, 3 Int16, 4 Int32, 5 Word16,
// 6 Word32, 7 Real, 8 DateTime, 9 Stream, 10 Memo, 11 Time, 12 UInt64.
class TTestAllKinds : public TV_Vardok {
  VARDOK_CLASS(TTestAllKinds, TV_Vardok)

 public:
  void InitProperties() override {
    inherited::InitProperties();
    InitProperty<TV_PropertyString>(1);
    InitProperty<TV_PropertyByte>(2);
    InitProperty<TV_PropertyInt16>(3);
    InitProperty<TV_PropertyInt32>(4);
    InitProperty<TV_PropertyWord16>(5);
    InitProperty<TV_PropertyWord32>(6);
    InitProperty<TV_PropertyReal>(7);
    InitProperty<TV_PropertyDateTime>(8);
    InitProperty<TV_PropertyStream>(9);
    InitProperty<TV_PropertyMemo>(10);
    InitProperty<TV_PropertyTime>(11);
    InitProperty<TV_PropertyUInt64>(12);
  }
};
VARDOK_IMPLEMENT_CLASS(TTestAllKinds, TV_Vardok, 2008)

// The same ident 10 as a Boolean (default true) and as an Int32 (default 5).
class TTestKindByte : public TV_Vardok {
  VARDOK_CLASS(TTestKindByte, TV_Vardok)

 public:
  void InitProperties() override {
    inherited::InitProperties();
    if (InitProperty<TV_PropertyByte>(10)) SetPVBoolean(10, true);
  }
};
VARDOK_IMPLEMENT_CLASS(TTestKindByte, TV_Vardok, 2009)

class TTestKindInt : public TV_Vardok {
  VARDOK_CLASS(TTestKindInt, TV_Vardok)

 public:
  void InitProperties() override {
    inherited::InitProperties();
    if (InitProperty<TV_PropertyInt32>(10)) SetPVInt32(10, 5);
  }
};
VARDOK_IMPLEMENT_CLASS(TTestKindInt, TV_Vardok, 2010)

// A list of texts kept as a property collection.
class TTestStrings : public TV_Vardok {
  VARDOK_CLASS(TTestStrings, TV_Vardok)

 public:
  void InitProperties() override {
    inherited::InitProperties();
    InitPropertyCollection(TV_PropertyString::StaticClass());
  }
};
VARDOK_IMPLEMENT_CLASS(TTestStrings, TV_Vardok, 2011)

// The full registry: the id table and the test classes, set up once per executable.
inline void EnsureTestRegistry() {
  static bool done = false;
  if (done) return;
  done = true;
  InitVardokClassRegistry();
  RegisterAllVardokClassTables();
  for (TV_VardokClass c :
       {TTestPlain::StaticClass(), TTestItem::StaticClass(), TTestNamedItem::StaticClass(),
        TTestCollection::StaticClass(), TTestAnyCollection::StaticClass(),
        TTestParent::StaticClass(), THookRecorder::StaticClass(), TTestAllKinds::StaticClass(),
        TTestKindByte::StaticClass(), TTestKindInt::StaticClass(), TTestStrings::StaticClass()})
    RegisterVardokClass(c, c->ClassID);
}
