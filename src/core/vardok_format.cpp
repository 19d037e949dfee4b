#include "core/vardok_format.h"

#include <QLocale>
#include <cmath>

namespace {

// Widths and precisions beyond this are absurd; they come from a stored format or an
// argument, so they are cut here rather than allowed to allocate without bound.
constexpr int kMaxFieldSize = 100000;

// Reads a decimal number at pos; returns -1 when there is none.
int readNumber(const QString& f, qsizetype& pos) {
  int value = -1;
  while (pos < f.size() && f[pos].isDigit()) {
    value = (value < 0 ? 0 : value * 10) + f[pos].digitValue();
    if (value > kMaxFieldSize) value = kMaxFieldSize;
    ++pos;
  }
  return value;
}

// A width or precision taken from an argument ("*"): the same cap as a written one.
int sizeFromArg(const TVarArgs& args, qsizetype& argIndex) {
  if (argIndex >= args.size()) return -1;
  const QVariant& a = args[argIndex++];
  bool ok = false;
  const double d = a.toDouble(&ok);
  if (!ok || std::isnan(d)) return 0;  // as a text that is no number always gave
  if (d < 0) return -1;
  return d > kMaxFieldSize ? kMaxFieldSize : static_cast<int>(std::round(d));
}

// The integer of a %d/%u argument; false when it has none in the 64-bit range
// (texts such as "4e42", NaN), so the caller shows the argument as it stands.
bool argToInt64(const QVariant& arg, qlonglong& n) {
  const int type = arg.metaType().id();
  bool ok = false;
  if (type != QMetaType::Double && type != QMetaType::Float) {
    n = arg.toLongLong(&ok);
    if (ok) return true;
  }
  const double d = arg.toDouble(&ok);
  // 2^63 is exact as a double; every double below it and at or above -2^63 converts.
  if (!ok || !(d >= -9223372036854775808.0 && d < 9223372036854775808.0)) return false;
  // A real argument rounds, as the variant's own conversion does; a text truncates.
  const bool real = type == QMetaType::Double || type == QMetaType::Float;
  n = static_cast<qlonglong>(real ? std::round(d) : d);
  return true;
}

// The 64-bit pattern of an argument for %x and %p; a negative integer shows its
// two's complement.
bool argToUInt64(const QVariant& arg, qulonglong& n) {
  const int type = arg.metaType().id();
  bool ok = false;
  qlonglong signedValue = 0;
  if (type == QMetaType::Double || type == QMetaType::Float) {
    ok = argToInt64(arg, signedValue);
  } else {
    n = arg.toULongLong(&ok);
    if (ok) return true;
    signedValue = arg.toLongLong(&ok);
  }
  if (ok) n = static_cast<qulonglong>(signedValue);
  return ok;
}

// Zeros before the digits up to prec digits, in one step; a sign stays in front.
QString padDigits(const QString& s, int prec) {
  const bool neg = s.startsWith(QLatin1Char('-'));
  const qsizetype digits = s.size() - (neg ? 1 : 0);
  if (prec <= digits) return s;
  QString out;
  out.reserve(prec + 1);
  if (neg) out += QLatin1Char('-');
  out += QString(prec - digits, QLatin1Char('0'));
  out += QStringView(s).mid(neg ? 1 : 0);
  return out;
}

QString formatReal(double v, QChar type, int prec) {
  if (std::isnan(v)) return QStringLiteral("NAN");
  if (std::isinf(v)) return v > 0 ? QStringLiteral("INF") : QStringLiteral("-INF");
  switch (type.toLower().unicode()) {
    case 'e': {
      // Delphi's %e: precision counts significant digits (default 15), exponent with 3 digits.
      int p = prec < 0 ? 15 : qBound(1, prec, 18);
      QString s = QString::number(v, 'E', p - 1);
      qsizetype ePos = s.indexOf(QLatin1Char('E'));
      if (ePos >= 0) {
        QString mant = s.left(ePos);
        QString ex = s.mid(ePos + 1);
        QChar sign = ex[0];
        QString digits = ex.mid(1);
        while (digits.size() < 3) digits.prepend(QLatin1Char('0'));
        s = mant + QLatin1Char('E') + sign + digits;
      }
      return s;
    }
    case 'f':
      return QString::number(v, 'f', prec < 0 ? 2 : qMin(prec, 18));
    case 'n':
    case 'm': {
      QLocale c = QLocale::c();
      c.setNumberOptions(QLocale::DefaultNumberOptions);
      QString s = c.toString(v, 'f', prec < 0 ? 2 : qMin(prec, 18));
      return s;
    }
    default: {  // 'g': shortest of fixed and scientific with prec significant digits
      int p = prec < 0 ? 15 : qBound(1, prec, 18);
      return QString::number(v, 'g', p).toUpper();
    }
  }
}

QString formatArg(const QVariant& arg, QChar type, int prec) {
  const QChar t = type.toLower();
  if (t == QLatin1Char('s')) {
    QString s = arg.toString();
    if (prec >= 0 && s.size() > prec) s.truncate(prec);
    return s;
  }
  if (t == QLatin1Char('d') || t == QLatin1Char('u')) {
    // A real or text argument for %d: show what we have rather than fail.
    qlonglong n = 0;
    if (!argToInt64(arg, n)) return arg.toString();
    return padDigits(
        QString::number(t == QLatin1Char('u') ? static_cast<qlonglong>(static_cast<quint32>(n)) : n),
        prec);
  }
  if (t == QLatin1Char('x')) {
    bool ok = false;
    qulonglong n = 0;
    const int type = arg.metaType().id();
    if (type == QMetaType::Int || type == QMetaType::Short || type == QMetaType::SChar) {
      // A 32-bit argument shows its 32-bit pattern: -1 is FFFFFFFF.
      n = static_cast<quint32>(arg.toInt(&ok));
    } else {
      ok = argToUInt64(arg, n);
    }
    if (!ok) return arg.toString();
    return padDigits(QString::number(n, 16).toUpper(), prec);
  }
  if (t == QLatin1Char('p')) {
    qulonglong n = 0;
    argToUInt64(arg, n);
    return QString::number(n, 16).toUpper().rightJustified(16, QLatin1Char('0'));
  }
  bool ok = false;
  double d = arg.toDouble(&ok);
  if (!ok) return arg.toString();
  return formatReal(d, type, prec);
}

}  // namespace

QString VFormat(const QString& fmt, const TVarArgs& args) {
  QString out;
  out.reserve(fmt.size() + 32);
  qsizetype argIndex = 0;
  qsizetype i = 0;
  const qsizetype n = fmt.size();
  while (i < n) {
    QChar c = fmt[i];
    if (c != QLatin1Char('%')) {
      out += c;
      ++i;
      continue;
    }
    qsizetype start = i++;
    if (i < n && fmt[i] == QLatin1Char('%')) {
      out += QLatin1Char('%');
      ++i;
      continue;
    }
    // [index ":"] ["-"] [width] ["." prec] type
    qsizetype save = i;
    int num = readNumber(fmt, i);
    if (i < n && fmt[i] == QLatin1Char(':') && num >= 0) {
      argIndex = num;
      ++i;
    } else if (i < n && fmt[i] == QLatin1Char('*') && save == i) {
      // handled below as width
    } else {
      i = save;
    }
    bool left = false;
    if (i < n && fmt[i] == QLatin1Char('-')) {
      left = true;
      ++i;
    }
    int width = -1;
    if (i < n && fmt[i] == QLatin1Char('*')) {
      width = sizeFromArg(args, argIndex);
      ++i;
    } else {
      width = readNumber(fmt, i);
    }
    int prec = -1;
    if (i < n && fmt[i] == QLatin1Char('.')) {
      ++i;
      if (i < n && fmt[i] == QLatin1Char('*')) {
        prec = sizeFromArg(args, argIndex);
        ++i;
      } else {
        prec = qMax(0, readNumber(fmt, i));
      }
    }
    if (i >= n || !QStringLiteral("dDuUeEfFgGnNmMpPsSxX").contains(fmt[i])) {
      // Not a placeholder: keep the text as it stands.
      out += fmt.mid(start, i - start);
      continue;
    }
    QChar type = fmt[i++];
    QString piece = argIndex < args.size() ? formatArg(args[argIndex], type, prec) : QString();
    ++argIndex;
    if (width > 0 && piece.size() < width)
      piece = left ? piece.leftJustified(width) : piece.rightJustified(width);
    out += piece;
  }
  return out;
}
