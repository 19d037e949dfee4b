// Passes of field lists, structures and structure collections: keeping fields by index,
// preparing lists for the comparison with a database, recoding dictionaries, field
// dictionaries of a structure and the protocol of unknown units.

#include <gtest/gtest.h>

#include "core/messages.h"
#include "model/dictionaries/dictionary_fixture.h"
#include "model/dictionaries/id_list.h"
#include "model/tables/field_def.h"
#include "model/tables/field_defs.h"
#include "model/tables/parameter_views.h"
#include "model/tables/table_description.h"
#include "model/tables/table_structure.h"

namespace {

QString S(const char* t) { return QString::fromUtf8(t); }

// Stands in for the application's dictionary service with at most one dictionary. It owns the
// dictionary and hands out a plain pointer, which is valid only while this object lives.
// Descriptors are compared exactly, including case, and without a dictionary or a match the answer
// is null.
class TLentDictionaries : public IVardokFieldDictionaries {
 public:
  std::unique_ptr<TVClass_Dictionary> Dictionary;
  bool CanUseDictionary(const QString& d) const override { return GetDictionaryByDescriptor(d); }
  TVClass_Dictionary* GetDictionaryByDescriptor(const QString& d) const override {
    return Dictionary && d == Dictionary->Description()->Descriptor() ? Dictionary.get() : nullptr;
  }
  bool ValidateDictionary(qint32, const QString&, TTV_ValidInfo*) override { return true; }
};

class FieldListPasses : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { RegisterDictionaryTestClasses(); }
  // Runs after a failed ASSERT as well. The test below registers an object on its own stack, so
  // without this reset the global pointer could outlive it and reach the next test.
  void TearDown() override { SetVardokFieldDictionaries(nullptr); }

  static std::unique_ptr<TVClass_TableStructure> Structure(const char* descriptor,
                                                           std::initializer_list<const char*> fields) {
    auto s = TVClass_TableStructure::CreateRoot();
    s->Description()->SetTab_Desc(S(descriptor));
    for (const char* f : fields) s->FieldDefs()->AddTypedField(S(f), QString(), vardft_Text, 10);
    return s;
  }
};

TEST_F(FieldListPasses, KeepsTheFieldsAnIdListNames) {
  auto s = Structure("T", {"A", "B", "C"});
  auto ids = TVClass_IDList::CreateRoot();
  // The IDs are field positions, not names. Position 0 keeps A, position 5 lies beyond the three
  // fields and has no effect, and B and C go because they are not listed.
  ids->AddIDs({0, 5});
  s->FieldDefs()->DeleteByNotInIDList(ids.get());
  ASSERT_EQ(s->FieldDefs()->Count(), 1);
  EXPECT_EQ(s->FieldDefs()->FieldDef(0)->Field_Name(), S("A"));
}

TEST_F(FieldListPasses, ListsBecomeComparableWithTheDatabase) {
  const TResourceLanguage saved = CurrentUILanguage;
  // The result depends on this global: the long text in the current language survives the
  // preparation, those in other languages are emptied. Fixing it to English makes the expected
  // texts below definite.
  CurrentUILanguage = gstr_english;
  auto s = Structure("T", {"NAME"});
  TVClass_FieldDef* depth = s->FieldDefs()->AddTypedField(S("DEPTH"), QString(), vardft_Double, 10);
  // From here the field is given one of each thing the preparation must remove: the negative flag,
  // a plain long text, a second language and a parameter view.
  depth->SetMesParamNegativeAllowed(true);
  depth->SetField_PlainLong(S("Depth plain"));
  depth->Field_LongLocalizeStrings()->SetString(gstr_english, S("Depth"));
  depth->Field_LongLocalizeStrings()->SetString(gstr_german, S("Tiefe"));
  depth->Field_ParameterViews()->AddClassToCollection<TVClass_ParameterView>();
  auto structures = TVClass_TableStructures::CreateRoot();
  // The collection gets its own structure filled from s, and the checks below read that one. DEPTH
  // is its field 1, because NAME was added first.
  structures->AddStructure(S("T"))->AssignClass(s.get());
  structures->PrepareForDBCompare();
  const TVClass_FieldDef* d = structures->Structure(0)->FieldDefs()->FieldDef(1);
  EXPECT_EQ(d->Field_ParameterViews()->Count(), 0);
  EXPECT_TRUE(d->Field_PlainLong().isEmpty());
  EXPECT_EQ(d->Field_LongLocalizeStrings()->GetString(gstr_english), S("Depth"));
  EXPECT_TRUE(d->Field_LongLocalizeStrings()->GetString(gstr_german).isEmpty());
  EXPECT_FALSE(d->MesParamNegativeAllowed());
  CurrentUILanguage = saved;
}

TEST_F(FieldListPasses, FieldDictionariesAndRecoding) {
  TLentDictionaries lent;
  lent.Dictionary = MakeDictionary(S("SOIL"), {{S("G"), S("Gravel")}});
  SetVardokFieldDictionaries(&lent);
  auto s = Structure("T", {"A", "STRAT"});
  s->FieldDefs()->FieldDef(1)->SetField_Dic(S("SOIL"));
  // The field name is matched without regard to case, and the result is the very object that was
  // lent, not a copy.
  EXPECT_EQ(s->GetFieldDictionary(S("strat")), lent.Dictionary.get());
  EXPECT_EQ(s->GetFieldDictionary(0), nullptr);
  // An index past the two fields gives null, just like field 0, which names no dictionary.
  EXPECT_EQ(s->GetFieldDictionary(7), nullptr);
  EXPECT_FALSE(s->FieldDefs()->HasRecodeDictionaries());
  // Bit 7 of the dictionary's own options marks it for recoding. The field definition stays
  // untouched, so the answer is worked out from the dictionary at the time of the call.
  lent.Dictionary->Description()->SetOptions(1u << 7);
  EXPECT_TRUE(s->FieldDefs()->HasRecodeDictionaries());
  // The field still names SOIL and the bit is still set, but with no service registered the name
  // leads to no dictionary and the answer turns false.
  SetVardokFieldDictionaries(nullptr);
  EXPECT_FALSE(s->FieldDefs()->HasRecodeDictionaries());
}

// No unit system is loaded here, so every unit counts as unknown.
TEST_F(FieldListPasses, UnknownUnitsAreListedPerStructure) {
  auto structures = TVClass_TableStructures::CreateRoot();
  structures->AddStructure(S("PLAIN"))->FieldDefs()->AddTypedField(S("A"), QString(), vardft_Text, 5);
  TVClass_FieldDef* f =
      structures->AddStructure(S("UNITS"))->FieldDefs()->AddTypedField(S("DEPTH"), QString(), vardft_Double, 10);
  f->SetField_Unit(S("zz"));
  QStringList protocol;
  structures->DetectUnknownUnitSymbols(protocol);
  // PLAIN has no field with a unit and adds nothing, not even a heading. UNITS adds two entries: a
  // heading that holds several lines in one string, and one line for its field.
  ASSERT_EQ(protocol.size(), 2);
  EXPECT_TRUE(protocol.at(0).startsWith(S("\r\n") + QString(80, u'_') + S("\r\n")));
  EXPECT_TRUE(protocol.at(0).endsWith(S(":\r\nUNITS\r\n")));
  EXPECT_EQ(protocol.at(1), S("DEPTH: zz"));
}

}  // namespace
