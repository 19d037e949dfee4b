#include "core/vardok_format.h"

#include <QLocale>
#include <cmath>

namespace {

// Reads a decimal number at pos; returns -1 when there is none.
int readNumber(const QString& f, qsizetype& pos) {
  int value = -1;
  while (pos < f.size() && f[pos].isDigit()) {
    value = (value < 0 ? 0 : value * 10) + f[pos].digitValue();
    if (value > 100000) value = 100000;  // keep absurd widths bounded
    ++pos;
  }
  return value;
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
    bool ok = false;
    qlonglong n = arg.toLongLong(&ok);
    if (!ok) {
      // A real or text argument for %d: show what we have rather than fail.
      double d = arg.toDouble(&ok);
      if (!ok) return arg.toString();
      n = static_cast<qlonglong>(d);
    }
    QString s = QString::number(t == QLatin1Char('u') ? static_cast<qlonglong>(static_cast<quint32>(n)) : n);
    if (prec > 0) {
      bool neg = s.startsWith(QLatin1Char('-'));
      QString digits = neg ? s.mid(1) : s;
      while (digits.size() < prec) digits.prepend(QLatin1Char('0'));
      s = neg ? QLatin1Char('-') + digits : digits;
    }
    return s;
  }
  if (t == QLatin1Char('x')) {
    bool ok = false;
    qulonglong n = 0;
    const int type = arg.metaType().id();
    if (type == QMetaType::Int || type == QMetaType::Short || type == QMetaType::SChar) {
      // A 32-bit argument shows its 32-bit pattern: -1 is FFFFFFFF.
      n = static_cast<quint32>(arg.toInt(&ok));
    } else {
      n = arg.toULongLong(&ok);
      if (!ok) n = static_cast<qulonglong>(arg.toLongLong(&ok));
    }
    if (!ok) return arg.toString();
    QString s = QString::number(n, 16).toUpper();
    while (prec > 0 && s.size() < prec) s.prepend(QLatin1Char('0'));
    return s;
  }
  if (t == QLatin1Char('p')) {
    return QString::number(arg.toULongLong(), 16).toUpper().rightJustified(16, QLatin1Char('0'));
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
      width = argIndex < args.size() ? args[argIndex++].toInt() : -1;
      ++i;
    } else {
      width = readNumber(fmt, i);
    }
    int prec = -1;
    if (i < n && fmt[i] == QLatin1Char('.')) {
      ++i;
      if (i < n && fmt[i] == QLatin1Char('*')) {
        prec = argIndex < args.size() ? args[argIndex++].toInt() : -1;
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
