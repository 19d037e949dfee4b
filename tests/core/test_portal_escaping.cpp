// The escaping of portal references: query values, script strings and attribute values.

#include <gtest/gtest.h>

#include "core/portal_escaping.h"

TEST(PortalEscaping, QueryScriptAndAttribute) {
  const struct {
    const char* Text;
    const char* Query;
    const char* Script;
    const char* Attribute;
  } cases[] = {
      // Plain references come out as they stand.
      {"LAYOUT=A&PAGE=2", "LAYOUT=A&PAGE=2", "LAYOUT=A&PAGE=2", "LAYOUT=A&PAGE=2"},
      {"S/getportalpage?X=1,2|3", "S/getportalpage%3FX=1,2|3", "S/getportalpage?X=1,2|3", "S/getportalpage?X=1,2|3"},
      {"a'b", "a%27b", "a\\'b", "a'b"},
      {"a\"b", "a%22b", "a\\x22b", "a&quot;b"},
      {"<i>", "%3Ci%3E", "\\x3Ci\\x3E", "&lt;i&gt;"},
      {"x=a=b", "x=a%3Db", "x=a=b", "x=a=b"},
      {"n=Ö ü", "n=%C3%96%20%C3%BC", "n=Ö ü", "n=Ö ü"},
      {"back\\slash\r\n", "back%5Cslash%0D%0A", "back\\\\slash\\r\\n", "back\\slash\r\n"},
      // An ampersand is escaped only where it would start a character reference.
      {"a&amp;b&#39;c&PORTAL=0&x;", "a&amp%3Bb&%2339%3Bc&PORTAL=0&x%3B", "a&amp;b&#39;c&PORTAL=0&x;",
       "a&amp;amp;b&amp;#39;c&PORTAL=0&amp;x;"},
  };
  for (const auto& c : cases) {
    const QString text = QString::fromUtf8(c.Text);
    EXPECT_EQ(StrEncodeUrlQuery(text), QString::fromUtf8(c.Query)) << c.Text;
    EXPECT_EQ(StrEscapeScriptString(text), QString::fromUtf8(c.Script)) << c.Text;
    EXPECT_EQ(StrEscapeHtmlAttribute(text), QString::fromUtf8(c.Attribute)) << c.Text;
  }
  EXPECT_EQ(StrEscapeScriptString(QString(QChar(0x2028))), "\\u2028");
}

TEST(PortalEscaping, EncodedValuesAreNotEncodedTwice) {
  const struct {
    const char* Text;
    const char* Query;
  } cases[] = {
      {"x=a%26b%3D", "x=a%26b%3D"},
      {"x=100%&y=%4", "x=100%25&y=%254"},
      {"x=%zz%2G%", "x=%25zz%252G%25"},
      {"x=%C3%A9 é", "x=%C3%A9%20%C3%A9"},
  };
  for (const auto& c : cases) EXPECT_EQ(StrEncodeUrlQuery(QString::fromUtf8(c.Text)), QString::fromUtf8(c.Query)) << c.Text;
  // A single value keeps only letters, digits and "-._~".
  EXPECT_EQ(StrEncodeUrlComponent(QString::fromUtf8("Az09-._~ &=%+/?#é")), "Az09-._~%20%26%3D%25%2B%2F%3F%23%C3%A9");
  // Encoded once as a value, the text survives the query encoding unchanged.
  const QString value = StrEncodeUrlComponent(QString::fromUtf8("a&b=c%"));
  EXPECT_EQ(StrEncodeUrlQuery(QStringLiteral("K=") + value), QStringLiteral("K=") + value);
}
