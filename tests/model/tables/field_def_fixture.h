#pragma once
// Shared set-up of the field definition tests: a registry holding the field and
// message table classes and stand-in parents with the ids of the table structure (330), the
// measurement parameter group (576) and the input property (864), the message
// tables and English as the interface language.

#include <gtest/gtest.h>

#include <QString>

#include "framework/classes/localize_strings.h"
#include "core/messages.h"
#include "framework/persistent/class_registry.h"
#include "framework/persistent/message_tables.h"
#include "framework/persistent/string_list.h"
#include "model/tables/field_def.h"

// A parent that holds field definitions as collection items.
class TTestFieldParent : public TV_Vardok {
  VARDOK_CLASS(TTestFieldParent, TV_Vardok)

 public:
  void InitProperties() override {
    inherited::InitProperties();
    LoadClassCollection(TVClass_FieldDef::StaticClass());
  }
};
class TTestTableStructure : public TTestFieldParent {
  VARDOK_CLASS(TTestTableStructure, TTestFieldParent)
};
class TTestParameterGroup : public TTestFieldParent {
  VARDOK_CLASS(TTestParameterGroup, TTestFieldParent)
};
class TTestInputProperty : public TTestFieldParent {
  VARDOK_CLASS(TTestInputProperty, TTestFieldParent)
};

class FieldDefTestBase : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    InitVardokClassRegistry();
    for (TV_VardokClass c :
         {TVClass_FieldDef::StaticClass(), TVClass_ParameterView::StaticClass(),
          TVClass_ParameterViews::StaticClass(), TVClass_LocalizeStrings::StaticClass(),
          TVClass_LocalizeString::StaticClass(), TVClass_StringList::StaticClass(),
          TTestTableStructure::StaticClass(), TTestParameterGroup::StaticClass(),
          TTestInputProperty::StaticClass(), TVClass_StringResources::StaticClass(),
          TVClass_StringResourceEntry::StaticClass()})
      RegisterVardokClass(c, c->ClassID);
    LoadMessageTables();
  }
  static void TearDownTestSuite() { FreeMessageTables(); }
  void SetUp() override {
    FSaved = CurrentUILanguage;
    CurrentUILanguage = gstr_english;
  }
  void TearDown() override { CurrentUILanguage = FSaved; }

  static std::unique_ptr<TVClass_FieldDef> NewField(const char* AName, const char* AType,
                                                    quint8 ALen, quint8 ADec) {
    auto f = TVClass_FieldDef::CreateRoot();
    f->SetField_Name(QString::fromUtf8(AName));
    f->SetField_Type(QString::fromUtf8(AType));
    f->SetField_Len(ALen);
    f->SetField_Dec(ADec);
    return f;
  }

  TResourceLanguage FSaved{};
};

// Test stand-ins borrow the persistent ids of the real parent classes.
#define VARDOK_TEST_FIELD_PARENTS                                         \
  VARDOK_IMPLEMENT_CLASS(TTestFieldParent, TV_Vardok, 0)                  \
  VARDOK_IMPLEMENT_CLASS(TTestTableStructure, TTestFieldParent, 330)      \
  VARDOK_IMPLEMENT_CLASS(TTestParameterGroup, TTestFieldParent, 576)      \
  VARDOK_IMPLEMENT_CLASS(TTestInputProperty, TTestFieldParent, 864)
