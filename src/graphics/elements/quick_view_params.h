#pragma once
// The quick-view parameters of a portal request: each entry addresses one quick-view
// configuration element, by persistent class id or portal name, and carries its values as
// name=value parts, split at "~" (or at "+" when the entry holds no "~"). The text comes
// from the request, so this one reader takes it apart and hands the elements typed values:
// a value that is not what the element reads raises, a missing value is never read.

#include <QString>
#include <QStringList>
#include <QtGlobal>

struct TQVPortalEntry {
  // The first part: a class id or a portal name.
  QString Target;
  // The remaining parts, each its text after the first "=" (empty without "=").
  QStringList Values;
};

// False, and nothing to apply, for an entry of fewer than two non-empty parts.
bool ReadQVPortalEntry(const QString& AEntry, TQVPortalEntry& AResult);
// The target as a persistent class id (decimal, 0 to 65535); false for a portal name.
bool QVPortalClassID(const QString& ATarget, quint16& AClassID);

// The strict integer reading: an optional sign and decimal digits, or hexadecimal after "$"
// or "0x", within 32 bits; anything else raises "'<text>' is not a valid integer value".
qint32 QVPortalInteger(const QString& AValue);
// A real with "," or "." as decimal separator; false (AResult unchanged) when it is none.
bool QVPortalTryNumber(const QString& AValue, double& AResult);
// A date-time: a number is the date-time number itself, anything else a date "dd.mm.yyyy"
// with an optional time "hh:nn:ss.zzz"; a text that is neither raises.
double QVPortalDateTime(const QString& AValue);
// Raises message 5941 ("%d Parameters required") when AValues holds fewer than ACount.
void QVPortalNeedValues(const QStringList& AValues, qint32 ACount);
// A scale denominator: a strict integer above 0 (a scale of 0 would divide by zero where the
// scale is applied); raises otherwise.
quint32 QVPortalScale(const QString& AValue);
