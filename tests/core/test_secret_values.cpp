// Request texts as the logs, the request history and error answers keep them: tokens,
// passwords and keys are "***" in a URL (also percent-encoded, and a URL's login), in decoded
// query lines, in ini lines and in a URL held by an ini value, and "*****" in a connection
// text; everything else stays as it was.

#include <gtest/gtest.h>

#include "core/secret_values.h"

void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

namespace {

TEST(SecretValues, SecretNamesInAnySpelling) {
  for (const char* name : {"token", "Token", "access_token", "password", "DBPassWD", "pwd", "key", "apikey", "AccessKey",
                           "client_secret", "credentials", "Signature", "auth", "Authorization", "tok%65n", " token ",
                           "Object%Password", "%Token"})
    EXPECT_TRUE(IsSecretParameterName(QLatin1String(name))) << name;
  for (const char* name : {"", "LAYOUT", "ObjectID1", "PageCountOnly", "Resolution", "keys", "author", "POOL", "Query1"})
    EXPECT_FALSE(IsSecretParameterName(QLatin1String(name))) << name;
  // Names beyond ASCII, longer than usual or holding a nul are told apart alike.
  const QString longName = QString(70, u'x');
  const struct {
    QString Name;
    bool Secret;
  } cases[] = {
      {QString::fromUtf8("Zugangs-TOKEN-ü"), true},
      {QString::fromUtf8("Schüttung"), false},
      {QString::fromUtf8("ÄPIKEY"), true},
      {longName + QStringLiteral("Password"), true},
      {longName + QStringLiteral("Key"), true},
      {longName, false},
      {QStringLiteral("a") + QChar(0) + QStringLiteral("token"), true},
      {QStringLiteral("tok") + QChar(0) + QStringLiteral("en"), false},
  };
  for (const auto& c : cases) EXPECT_EQ(IsSecretParameterName(c.Name), c.Secret) << c.Name.toStdString();
}

TEST(SecretValues, ValuesOfSecretsAreMaskedInEveryTextForm) {
  const struct {
    const char* What;
    const char* Text;
    const char* Masked;
  } cases[] = {
      {"a URL", "/GetImage?LAYOUT=Demo&token=eyJ.abc.def&PageNumber=2",
       "/GetImage?LAYOUT=Demo&token=***&PageNumber=2"},
      {"a URL beginning with the secret", "/GetImage?token=a&LAYOUT=Demo", "/GetImage?token=***&LAYOUT=Demo"},
      {"percent-encoded names", "/x?tok%65n=a&pass%77ord=b&c=d", "/x?tok%65n=***&pass%77ord=***&c=d"},
      {"several secrets", "/x?key=1&Password=2&apikey=3&Resolution=4", "/x?key=***&Password=***&apikey=***&Resolution=4"},
      {"decoded query lines, a value with &", "LAYOUT=Demo\r\npassword=a&b=c\r\ntoken=t\r\n",
       "LAYOUT=Demo\r\npassword=***\r\ntoken=***\r\n"},
      {"ini lines", "[Database]\r\nName=Wells\r\nPassword=s3cret\nDBPassWD = other1\r[X]\r\npassword=",
       "[Database]\r\nName=Wells\r\nPassword=***\nDBPassWD =***\r[X]\r\npassword=***"},
      {"a URL in an ini value", "[Params]\r\nServiceQuery=LAYOUT=A&token=eyJ&x=1\r\n",
       "[Params]\r\nServiceQuery=LAYOUT=A&token=***&x=1\r\n"},
      {"an error line with its source", "02.01.2026|2|The layout [A] is missing.|/GetImage?LAYOUT=A&token=T",
       "02.01.2026|2|The layout [A] is missing.|/GetImage?LAYOUT=A&token=***"},
      {"a stray percent before the name", "[Objects]\r\nObject%Password=lone\r\n",
       "[Objects]\r\nObject%Password=***\r\n"},
      {"no secret", "/GetImage?LAYOUT=Demo&ObjectID1=AB", "/GetImage?LAYOUT=Demo&ObjectID1=AB"},
      {"a secret word in a value", "/x?Remark=my password is=x", "/x?Remark=my password is=x"},
      {"a URL inside a value", "/x?next=/y?token=t&a=1&back=/z&pwd=p", "/x?next=/y?token=***&a=1&back=/z&pwd=***"},
      {"no text", "", ""},
      // A query written into a log is percent-encoded, a value holding a URL once more: its
      // "?", "&" and "=" encoded once, twice or in small letters, and a URL's login lose their
      // secrets all the same; an "&" encoded deeper than its part belongs to the value.
      {"an encoded URL in a value", "/GetImage?LAYOUT=A&next=%2Fx%3Ftoken%3Dt-1%26b%3D2&c=3",
       "/GetImage?LAYOUT=A&next=%2Fx%3Ftoken%3D***%26b%3D2&c=3"},
      {"an encoded \"&\"", "/GetImage?a=b%26token%3Dt-2&c=3", "/GetImage?a=b%26token%3D***&c=3"},
      {"encoded twice", "/GetImage?next=%252Fx%253Ftoken%253Dt-3%2526b%253D2",
       "/GetImage?next=%252Fx%253Ftoken%253D***%2526b%253D2"},
      {"small letters", "/GetImage?a=b%26Password%3dt-4%26c%3d1", "/GetImage?a=b%26Password%3d***%26c%3d1"},
      {"an encoded name inside", "/x?next=%3Fpass%2577ord%3Dt-5", "/x?next=%3Fpass%2577ord%3D***"},
      {"a deeper \"&\" in the value", "/x?next=%3Ftoken%3Da%2526b%26c%3D1", "/x?next=%3Ftoken%3D***%26c%3D1"},
      {"a literal \"&\" ends every value", "/x?next=%3Ftoken%3Dabc&c=1", "/x?next=%3Ftoken%3D***&c=1"},
      {"a URL's login", "/x?url=https://geo:pw-6@db.example/x", "/x?url=https://***@db.example/x"},
      {"an encoded URL's login", "/x?url=https%3A%2F%2Fgeo%3Apw-7%40db.example%2Fx",
       "/x?url=https%3A%2F%2F***%40db.example%2Fx"},
      {"a login encoded twice", "/x?url=https%253A%252F%252Fgeo%253Apw-8%2540h%252Fx%26a%3D1",
       "/x?url=https%253A%252F%252F***%2540h%252Fx%26a%3D1"},
      {"the last \"@\" of the authority", "see ftp://u:p@ss@host/a@b", "see ftp://***@host/a@b"},
      {"a URL without login", "/x?url=https%3A%2F%2Fdb.example%2Fa%40b", "/x?url=https%3A%2F%2Fdb.example%2Fa%40b"},
      {"a login in a message", "The source https://u:p@h is not reached.", "The source https://***@h is not reached."},
      {"encoded texts without secrets", "/x?a=%2Fy%3Fb%3D1%26c%3D%25&d=100%", "/x?a=%2Fy%3Fb%3D1%26c%3D%25&d=100%"},
      {"a lone percent", "/x?a=%&tok%3=1&token%3=2&b=%2", "/x?a=%&tok%3=1&token%3=***&b=%2"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(MaskedSecretValues(QString::fromUtf8(c.Text)), QString::fromUtf8(c.Masked)) << c.What;
}

}  // namespace

// Connection texts: every spelling of a password or secret loses its value, also a quoted
// or braced one holding ";" or its own quote doubled; an unclosed quote takes the rest of
// the text; other items and the separators stay as written.
TEST(SecretValues, ConnectionTextsLoseTheValuesOfTheirSecrets) {
  const struct {
    const char* Text;
    const char* Masked;
  } cases[] = {
      {"DriverID=PG;Server=db;Password=s3cret", "DriverID=PG;Server=db;Password=*****"},
      {"PWD=a;passwd=b; Pass =c;DBPass=d;pass=e", "PWD=*****;passwd=*****; Pass =*****;DBPass=*****;pass=*****"},
      {"ClientSecret=a;AccessKey=b;Token=c;User_Name=u", "ClientSecret=*****;AccessKey=*****;Token=*****;User_Name=u"},
      {"Pwd=\"a;b\"\"c\";Database=x", "Pwd=*****;Database=x"},
      {"Password= 'a'';b' ;Server=s", "Password=*****;Server=s"},
      {"Driver={SQL Server};PWD={a;b}}c};Server=s", "Driver={SQL Server};PWD=*****;Server=s"},
      {"Database=x;Password=\"a;b;Server=s", "Database=x;Password=*****"},
      {" DriverID = PG ;;=;PWD;Database=\"p;w\"", " DriverID = PG ;;=;PWD;Database=\"p;w\""},
      {"Pass_Word=a;PassPhrase=b;P\xC3\xA4sswort=c;Kennwort=d;SSL Key=e;ApiKey=f;pw=g",
       "Pass_Word=*****;PassPhrase=*****;P\xC3\xA4sswort=*****;Kennwort=*****;SSL Key=*****;ApiKey=*****;pw=*****"},
      {"host=h port=5432 user=geo password=a sslpassword='b c' dbname=d",
       "host=h port=5432 user=geo password=***** sslpassword=***** dbname=d"},
      {"host=h password = a dbname=d;Database=\"x pwd =\tb \"", "host=h password = ***** dbname=d;Database=\"x pwd =\t***** \""},
      {"Database=postgresql://geo:a@h/db?sslmode=require&password=b&x=1",
       "Database=postgresql://*****@h/db?sslmode=require&password=*****&x=1"},
      {"Database=postgresql://geo@h/db;Server=s", "Database=postgresql://*****@h/db;Server=s"},
      {"PWD=a;b; c ;Server=s;d", "PWD=*****;*****;*****;Server=s;d"},
      {"Remark=user@host;Database=C:\\data\\x.db", "Remark=user@host;Database=C:\\data\\x.db"},
      {"", ""},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(MaskedConnectionText(QString::fromUtf8(c.Text)), QString::fromUtf8(c.Masked)) << c.Text;
    EXPECT_EQ(MaskedConnectionText(QString::fromUtf8(c.Masked)), QString::fromUtf8(c.Masked)) << c.Masked;
  }
}

// What a client is shown: no item naming a secret or a user, and none inside a value.
TEST(SecretValues, ConnectionTextsWithoutLoginNameNoSecretAndNoUser) {
  const struct {
    const char* Text;
    const char* Shown;
  } cases[] = {
      {"DriverID=PG;Server=db;User_Name=u;Password=s", "DriverID=PG;Server=db"},
      {"Database=d; pwd = a ;UID=geo;User ID=geo2;user=g;Login=l;Username=n", "Database=d"},
      {"Database=d;PWD={a;b};Server=s", "Database=d;Server=s"},
      {"host=h port=5432 dbname=d user=geo password=a sslpassword=b",
       "host=h port=5432 dbname=d user=***** password=***** sslpassword=*****"},
      {"DriverID=PG;Database=postgresql://geo:a@h/db?user=geo", "DriverID=PG;Database=postgresql://*****@h/db?user=*****"},
      {"password=a host=h", ""},
      {"host=h user = geo password = a dbname=d", "host=h user = ***** password = ***** dbname=d"},
      {"Database=d;PWD={a;Server=x};Server=s", "Database=d;Server=s"},
      {"Database=d;PWD=a;b;Server=s;c", "Database=d;Server=s;c"},
  };
  for (const auto& c : cases) EXPECT_EQ(ConnectionTextWithoutLogin(QString::fromUtf8(c.Text)), QString::fromUtf8(c.Shown)) << c.Text;
}
