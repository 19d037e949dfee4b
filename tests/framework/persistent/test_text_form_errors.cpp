#include <gtest/gtest.h>

#include "core/vardok_error.h"
#include "forms_test_classes.h"
#include "framework/persistent/vardok_xml.h"

namespace {

QByteArray TreeBytes(TV_Vardok& o) {
  TVardokStream s;
  o.SaveVardokClassToStream(s);
  return s.Data();
}

enum TTextForm { ClassXML, ClassJSON };

void LoadText(TV_Vardok& o, TTextForm form, const QString& text) {
  if (form == ClassXML)
    o.LoadFromClassXMLString(text);
  else
    o.LoadFromClassJSONString(text);
}

}  // namespace

// A value that does not convert to its property's kind is a damaged document: the
// string loaders raise the framework's error with the bad-block line, as the file
// loaders do, and the object keeps what it had.
TEST(TextFormErrors, UnconvertibleValuesRaiseBadBlockAndLeaveTheObject) {
  RegisterFormsTestClasses();
  const QString badBlock = EVardokError::CreateRes(1631).Errors().last();
  const struct {
    TTextForm form;
    const char* text;
  } cases[] = {
      {ClassXML, R"(<VardokClass><FormsParent><FormsItem ID="1" P02IL="twelve"/></FormsParent></VardokClass>)"},
      {ClassXML, R"(<VardokClass><FormsParent><FormsItem ID="1" P07W6="-x"/></FormsParent></VardokClass>)"},
      {ClassXML, R"(<VardokClass><FormsParent P02ST="kept?"><FormsItem ID="1" P10IS="1e99999"/></FormsParent></VardokClass>)"},
      {ClassJSON, R"({"FormsParent": {"Caption": "kept?", "Item": {"Count": "twelve"}}})"},
      {ClassJSON, R"({"FormsParent": {"Item": {"Big": "not a number"}}})"},
      {ClassJSON, R"({"FormsParent": {"Item": {"Data": "no bytes"}}})"},
      {ClassJSON, R"({"FormsParent": {"Item": {"Data": [1, 256]}}})"},
  };
  for (const auto& c : cases) {
    auto parent = TVClass_FormsParent::CreateRoot();
    parent->SetPVString(2, QStringLiteral("before"));
    parent->Item()->SetPVInt32(2, 41);
    const QByteArray before = TreeBytes(*parent);
    try {
      LoadText(*parent, c.form, QString::fromUtf8(c.text));
      ADD_FAILURE() << "accepted " << c.text;
    } catch (const EVardokError& e) {
      EXPECT_EQ(e.Errors().last(), badBlock) << c.text;
      EXPECT_GE(e.Errors().size(), 2) << "the cause is kept: " << c.text;
    } catch (const std::exception& e) {
      ADD_FAILURE() << "foreign error " << e.what() << " for " << c.text;
    }
    EXPECT_EQ(TreeBytes(*parent), before) << c.text;
  }
}
