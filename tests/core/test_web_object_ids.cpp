// Object ids handed to web clients: they come back as the id they stand for, and nothing
// else does — not an altered id, not one made with the brute-forced scrambling key, not
// one of an earlier run (another key) or made under another secret.

#include <gtest/gtest.h>

#include "core/matching.h"
#include "core/web_object_ids.h"

namespace {

const QString kInvid = QStringLiteral("AB12CD0017BOR000");
constexpr quint16 kKey = 0x5A3C;

class WebObjectIDs : public ::testing::Test {
 protected:
  void SetUp() override { SetWebObjectIDSecret(QByteArray(32, '\x17')); }
  void TearDown() override { SetWebObjectIDSecret(QByteArray()); }
};

TEST_F(WebObjectIDs, AnIssuedIdComesBackAsItsObject) {
  const QString id = EncodeWebObjectID(kInvid, kKey);
  // The scrambled id as before, then the tag; a URL-safe token of hexadecimal digits.
  EXPECT_TRUE(id.startsWith(StrScrambleToHex(kInvid, kKey)));
  EXPECT_EQ(id.size(), 32 + WebObjectIDTagDigits);
  EXPECT_LE(id.size(), WebObjectIDFieldSize);
  for (const QChar c : id) EXPECT_TRUE(c.isDigit() || (c >= u'A' && c <= u'F')) << id.toStdString();
  EXPECT_EQ(DecodeWebObjectID(id, kKey), kInvid);
  EXPECT_EQ(DecodeWebObjectID(id.toLower(), kKey), kInvid);
  EXPECT_EQ(DecodeWebObjectID(u' ' + id + u' ', kKey), kInvid);
  EXPECT_EQ(EncodeWebObjectID(kInvid, kKey), id);
}

TEST_F(WebObjectIDs, ForgedAlteredAndForeignIdsAreNoIds) {
  const QString id = EncodeWebObjectID(kInvid, kKey);
  const QString other = QStringLiteral("ZZ9ZZZ0017BOR000");
  QString flipped = id;
  flipped[3] = flipped[3] == u'0' ? u'1' : u'0';
  QString flippedTag = id;
  flippedTag[id.size() - 1] = flippedTag[id.size() - 1] == u'0' ? u'1' : u'0';
  const struct {
    const char* What;
    QString Text;
  } cases[] = {
      {"the scrambling alone, as a caller who found the key makes it", StrScrambleToHex(other, kKey)},
      {"the scrambling of the own object alone", StrScrambleToHex(kInvid, kKey)},
      {"another object's scrambling with this id's tag",
       StrScrambleToHex(other, kKey) + id.right(WebObjectIDTagDigits)},
      {"a made-up tag", StrScrambleToHex(other, kKey) + QString(WebObjectIDTagDigits, u'0')},
      {"one digit of the scrambling changed", flipped},
      {"one digit of the tag changed", flippedTag},
      {"the tag cut short", id.left(id.size() - 1)},
      {"only a tag", id.right(WebObjectIDTagDigits)},
      {"not hexadecimal", id.left(id.size() - 1) + u'G'},
      {"the raw id", kInvid},
      {"a raw id of hexadecimal digits", QStringLiteral("0123456789ABCDEF0123456789ABCDEF0123")},
      {"empty", QString()},
  };
  for (const auto& c : cases) EXPECT_EQ(DecodeWebObjectID(c.Text, kKey), QString()) << c.What;
  // An id of an earlier run: another key.
  EXPECT_EQ(DecodeWebObjectID(id, kKey ^ 0x0101), QString());
  // An id made under another secret.
  SetWebObjectIDSecret(QByteArray(32, '\x18'));
  EXPECT_EQ(DecodeWebObjectID(id, kKey), QString());
  EXPECT_NE(EncodeWebObjectID(kInvid, kKey), id);
}

TEST(WebObjectIDKeys, EverySpellingOfTheKeyNamesAnObjectID) {
  for (const char* key : {"ObjectID", "ObjectID1", "objectid1", "OBJECTID2", "oBjEcTiD", "ObjectIDs"})
    EXPECT_TRUE(IsWebObjectIDKey(QLatin1String(key))) << key;
  for (const char* key : {"", "Object", "OBJECT_ID1", " ObjectID1", "MyObjectID", "ID"})
    EXPECT_FALSE(IsWebObjectIDKey(QLatin1String(key))) << key;
}

TEST(WebObjectIDsWithoutSecret, AProcessOwnSecretServesUntilOneIsSet) {
  SetWebObjectIDSecret(QByteArray());
  const QString id = EncodeWebObjectID(kInvid, kKey);
  EXPECT_EQ(DecodeWebObjectID(id, kKey), kInvid);
  SetWebObjectIDSecret(QByteArray(32, '\x17'));
  EXPECT_EQ(DecodeWebObjectID(id, kKey), QString());
  SetWebObjectIDSecret(QByteArray());
}

}  // namespace
