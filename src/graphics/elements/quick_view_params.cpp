/*
 * Reads quick-view request text in stages: an entry is split into a target and its values, the
 * target is tested for being a class id, and single values then go through the integer, real,
 * date-time or scale reader. No state is kept between calls. Splitting and testing report failure
 * by returning false, while the readers that must deliver a value throw EVardokError.
 */
#include "graphics/elements/quick_view_params.h"

#include <cmath>

#include "core/date_text.h"
#include "core/number_text.h"
#include "core/vardok_error.h"

bool ReadQVPortalEntry(const QString& AEntry, TQVPortalEntry& AResult) {
  // One "~" anywhere makes "+" ordinary text: "12~A=+5" yields the value "+5", whereas "12+A=+5"
  // falls into "12", "A=" and "5" and yields two empty values.
  const QChar separator = AEntry.contains(QLatin1Char('~')) ? QLatin1Char('~') : QLatin1Char('+');
  QStringList parts;
  for (const QString& part : AEntry.split(separator)) {
    const QString trimmed = part.trimmed();
    // Dropped blank parts do not hold a position, so in "12~~A=1" the value "1" has index 0.
    if (!trimmed.isEmpty()) parts << trimmed;
  }
  if (parts.size() < 2) return false;
  AResult.Target = parts.takeFirst();
  AResult.Values.clear();
  for (const QString& part : parts) {
    const qsizetype eq = part.indexOf(QLatin1Char('='));
    // A part without "=" still adds an empty value, which keeps the later values at their
    // positions.
    AResult.Values << (eq < 0 ? QString() : part.mid(eq + 1));
  }
  return true;
}

bool QVPortalClassID(const QString& ATarget, quint16& AClassID) {
  // Five digits keep toUInt far from overflow; 65536 to 99999 are refused below.
  if (ATarget.isEmpty() || ATarget.size() > 5) return false;
  for (const QChar c : ATarget)
    if (c < QLatin1Char('0') || c > QLatin1Char('9')) return false;
  const uint id = ATarget.toUInt();
  if (id > 0xFFFF) return false;
  AClassID = quint16(id);
  return true;
}

qint32 QVPortalInteger(const QString& AValue) {
  const auto fail = [&AValue]() -> qint32 {
    throw EVardokError::CreateStr(QStringLiteral("'%1' is not a valid integer value").arg(AValue));
  };
  QString digits = AValue;
  bool negative = false;
  if (digits.startsWith(QLatin1Char('-')) || digits.startsWith(QLatin1Char('+'))) {
    negative = digits.startsWith(QLatin1Char('-'));
    digits.remove(0, 1);
  }
  int base = 10;
  if (digits.startsWith(QLatin1Char('$'))) {
    base = 16;
    digits.remove(0, 1);
  } else if (digits.startsWith(QLatin1String("0x"), Qt::CaseInsensitive)) {
    base = 16;
    digits.remove(0, 2);
  }
  if (digits.isEmpty() || digits.size() > 10) return fail();
  for (const QChar c : digits) {
    const bool decimal = c >= QLatin1Char('0') && c <= QLatin1Char('9');
    const bool hex = (c >= QLatin1Char('a') && c <= QLatin1Char('f')) || (c >= QLatin1Char('A') && c <= QLatin1Char('F'));
    // Checked by hand because toLongLong would itself accept surrounding blanks or a second sign.
    if (!decimal && !(base == 16 && hex)) return fail();
  }
  bool ok = false;
  const qint64 magnitude = digits.toLongLong(&ok, base);
  const qint64 value = negative ? -magnitude : magnitude;
  // Hexadecimal texts name the 32 bits, as "$FFFFFFFF" is -1.
  if (ok && base == 16 && !negative && magnitude <= 0xFFFFFFFFLL) return qint32(quint32(magnitude));
  // A signed hexadecimal text is held to the signed range: "-$80000000" gives -2147483648,
  // "-$FFFFFFFF" raises.
  if (!ok || value < INT32_MIN || value > INT32_MAX) return fail();
  return qint32(value);
}

bool QVPortalTryNumber(const QString& AValue, double& AResult) {
  const double value = StrParseFloat(AValue);
  if (!std::isfinite(value)) return false;
  AResult = value;
  return true;
}

double QVPortalDateTime(const QString& AValue) {
  double number = 0;
  // The number is tried first, so a text that reads as a real never reaches the date parser.
  if (QVPortalTryNumber(AValue, number)) return number;
  const double value = StrParseDateTimeDMY(AValue);
  if (!std::isfinite(value)) throw EVardokError::CreateStr(QStringLiteral("'%1' is not a valid date and time").arg(AValue));
  return value;
}

void QVPortalNeedValues(const QStringList& AValues, qint32 ACount) {
  if (AValues.size() < ACount) throw EVardokError::CreateResFmt(5941, {ACount});
}

quint32 QVPortalScale(const QString& AValue) {
  const qint32 scale = QVPortalInteger(AValue);
  // "$FFFFFFFF" arrives here as -1 and is refused too.
  if (scale <= 0) throw EVardokError::CreateStr(QStringLiteral("The scale %1 is not above 0.").arg(AValue));
  return quint32(scale);
}
