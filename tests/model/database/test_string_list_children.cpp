// String lists held as child objects keep their lines through every stored form.

#include <gtest/gtest.h>

#include "model/database/user_restrictions.h"
#include "framework/persistent/class_registry.h"
#include "framework/persistent/string_list.h"
#include "framework/persistent/vardok_stream.h"

// Fills two child lists of one root object, saves it as class JSON and as class XML, and loads
// each text into a fresh root whose lists must match the source.
TEST(StringListChildren, LinesSurviveClassJSONAndClassXML) {
  InitVardokClassRegistry();
  RegisterAllVardokClassTables();
  auto r = TVClass_UserRestrictions::CreateRoot();
  r->UserGroupRefs()->AddString(QStringLiteral("Geologists"));
  // The equals sign and the umlaut must come back as plain text of the line.
  r->UserGroupRefs()->AddString(QStringLiteral("Labor=Müller"));
  r->SingleUserRefs()->AddString(QStringLiteral("anna"));

  auto fromJson = TVClass_UserRestrictions::CreateRoot();
  fromJson->LoadFromClassJSONString(r->SaveToClassJSONString());
  EXPECT_EQ(fromJson->UserGroupRefs()->Text(), r->UserGroupRefs()->Text());
  // Text() ends the last line with CR LF too, so the single entry "anna" reads "anna\r\n"; the
  // literal also fails if both lists were empty.
  EXPECT_EQ(fromJson->SingleUserRefs()->Text(), QStringLiteral("anna\r\n"));

  auto fromXml = TVClass_UserRestrictions::CreateRoot();
  fromXml->LoadFromClassXMLString(r->SaveToClassXMLString());
  EXPECT_EQ(fromXml->UserGroupRefs()->Text(), r->UserGroupRefs()->Text());
}
