#pragma once
// Object ids as the web answers hand them out: the id scrambled with the run's 16-bit
// key (StrScrambleToHex), followed by a keyed tag, all upper-case hexadecimal. The tag
// is an HMAC-SHA256 under the service's secret over the key and the scrambled text,
// cut to WebObjectIDTagDigits digits: the scrambling alone falls to a brute force of
// its key from one visible id, the tag does not, so an id cannot be made up, and one
// handed out by an earlier run (another key) is not taken either.

#include <QByteArray>
#include <QString>
#include <QtGlobal>

// 96 bits of tag.
inline constexpr qsizetype WebObjectIDTagDigits = 24;
// Room for a tagged object id (a 16-character id scrambles to 32 digits) in answer fields.
inline constexpr qint32 WebObjectIDFieldSize = 64;

// The secret of the tags; until one is set, a random one that lives as long as the process.
// The service sets it once at start, before requests run.
void SetWebObjectIDSecret(const QByteArray& ASecret);

QString EncodeWebObjectID(const QString& AINVID, quint16 AKey);
// The one decoder of the object ids a request names, on every road (data, portal,
// documents, maps): the text that EncodeWebObjectID made under the key and the current
// secret when it has the form of a stored id; empty for anything else (no tag, a tag that
// does not verify, no valid scrambling, a raw id), so that a made-up id is no id at all
// and reaches no look-up that could tell an existing object from a missing one.
QString DecodeWebObjectID(const QString& AEncoded, quint16 AKey);
// Whether a request field names an object id: its name begins with "ObjectID" in any
// case ("ObjectID", "objectid1", "OBJECTID2"); every such field is decoded.
bool IsWebObjectIDKey(const QString& AFieldName);
