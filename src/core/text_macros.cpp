#include "core/text_macros.h"

#include "core/name_value_lists.h"
#include "core/sql_values.h"
#include "core/text_primitives.h"
#include "core/text_search.h"

namespace {

// The references of a text from left to right: each "$" opens one and the next
// "$" closes it; a "$" without a partner ends the search.
QStringList FindReferences(const QString& text) {
  QStringList refs;
  qsizetype from = 0;
  for (;;) {
    const qsizetype open = text.indexOf(QLatin1Char('$'), from);
    if (open < 0) break;
    const qsizetype close = text.indexOf(QLatin1Char('$'), open + 1);
    if (close < 0) break;
    refs.append(text.mid(open, close - open + 1));
    from = close + 1;
  }
  return refs;
}

// The name a Name=Value list knows the reference by; empty when it has no name.
QString LookupName(const QString& reference) {
  QString name, prefix, suffix, modifier, condition;
  bool percent = false;
  if (!StrParseMacroReference(reference, name, prefix, suffix, modifier, condition, percent))
    return {};
  return percent ? QLatin1Char('%') + name : name;
}

// Value text inside a quoted SQL literal: quotes doubled (and backslashes).
QString EscapeInsideLiteral(const QString& value, bool backslashEscapes) {
  const QString quoted = StrQuoteSQLText(value, backslashEscapes);
  return quoted.mid(1, quoted.size() - 2);
}

// Replaces every occurrence of reference (ignoring case) in an SQL text: inside a
// quoted literal by the escaped value, outside by the value checked as a number.
// Escaped values hold an even number of quotes, so the quote parity of the text
// after earlier replacements still tells where literals are.
QString ReplaceInSql(const QString& sql, const QString& reference, const QString& value,
                     bool backslashEscapes) {
  const QString upperSql = StrUpperLocale(sql);
  const QString upperRef = StrUpperLocale(reference);
  QString r;
  bool insideLiteral = false;
  qsizetype from = 0;
  for (;;) {
    const qsizetype at = upperSql.indexOf(upperRef, from);
    if (at < 0) break;
    for (qsizetype i = from; i < at; ++i)
      if (sql.at(i) == u'\'') insideLiteral = !insideLiteral;
    r += QStringView(sql).mid(from, at - from);
    r += insideLiteral ? EscapeInsideLiteral(value, backslashEscapes) : StrCheckSQLNumber(value);
    from = at + reference.size();
  }
  r += QStringView(sql).mid(from);
  return r;
}

// Values may hold references themselves, and each entry replaces every occurrence in
// the current text: a reference listed twice, or values that repeat the next
// reference, would multiply the text with every step. So each reference is replaced
// once, and a replacement that would make the text longer than this is not made.
constexpr qsizetype kMaxMacroResultSize = qsizetype(1) << 20;

template <class F>
QString ReplaceReferences(const QString& text, const QStringList& nameValues, F&& replace) {
  QStringList refs;
  StrListDollarNames(text, refs);
  QStringList done;
  QString r = text;
  for (const QString& ref : refs) {
    if (done.contains(ref, Qt::CaseInsensitive)) continue;
    done.append(ref);
    const QString name = LookupName(ref);
    if (name.isEmpty()) continue;
    const QString value = StrListGetValue(nameValues, name);
    if (value.isEmpty()) continue;
    // SQL literals may double every character of the value and add quotes.
    const qsizetype growth = 2 * value.size() + 2 - ref.size();
    if (growth > 0 && r.size() + r.count(ref, Qt::CaseInsensitive) * growth > kMaxMacroResultSize)
      continue;
    r = replace(r, ref, value);
  }
  // Lines break by CR: a lone LF (as JSON clients send one) is a break too.
  return StrUnifyLineBreaks(r, u"\r");
}

}  // namespace

void StrExtractDollarNames(const QString& text, QStringList& target, QStringList* owners,
                           bool split, bool keepDollars, bool wholeName) {
  target.clear();
  if (text.isEmpty()) return;
  for (const QString& ref : FindReferences(text)) {
    QString name;
    bool percent = false;
    if (split) {
      QString prefix, suffix, modifier, condition;
      StrParseMacroReference(ref, name, prefix, suffix, modifier, condition, percent);
    } else {
      name = ref.mid(1, ref.size() - 2);
    }
    if (name.isEmpty()) continue;

    QString entry;
    if (percent) {
      entry = QLatin1Char('%') + name;
    } else if (wholeName) {
      entry = name;
    } else {
      const qsizetype dot = name.indexOf(QLatin1Char('.'));
      if (dot < 0 || name.contains(u"%LCVALUE")) {
        entry = name;
      } else {
        entry = name.mid(dot + 1);
        if (owners) owners->append(StrCopyBefore(name.left(dot), QLatin1Char('('), true));
      }
    }
    target.append(keepDollars ? QLatin1Char('$') + entry + QLatin1Char('$') : entry);
  }
}

void StrListDollarNames(const QString& text, QStringList& target) {
  StrExtractDollarNames(text, target, nullptr, false, true, false);
}

void StrAddDollarNames(const QString& text, QStringList& target, bool split) {
  QStringList names;
  StrExtractDollarNames(text, names, nullptr, split, false, false);
  target.append(names);
}

void StrCollectDollarNames(const QString& text, QStringList& target) {
  QStringList names;
  StrExtractDollarNames(StrUpperLocale(text), names, nullptr, true, false, false);
  StrListAddUniqueDotted(names, target);
}

void StrCollectDollarPrefixes(const QString& text, QStringList& target) {
  QStringList names;
  StrExtractDollarNames(text, names, nullptr, true, false, false);
  for (const QString& name : names) {
    if (name.indexOf(QLatin1Char(':')) != 3) continue;
    const QString prefix = name.left(3);
    if (!target.contains(prefix, Qt::CaseInsensitive)) target.append(prefix);
  }
}

QString StrReplaceDollarValues(const QString& text, const QStringList& nameValues) {
  return ReplaceReferences(text, nameValues, [](const QString& r, const QString& ref,
                                                const QString& value) {
    return StrReplaceAllText(r, ref, value);
  });
}

QString StrReplaceDollarValuesSQL(const QString& text, const QStringList& nameValues,
                                  bool backslashEscapes) {
  return ReplaceReferences(text, nameValues, [backslashEscapes](const QString& r, const QString& ref,
                                                                const QString& value) {
    return ReplaceInSql(r, ref, value, backslashEscapes);
  });
}

bool StrParseMacroReference(const QString& reference, QString& name, QString& prefix,
                            QString& suffix, QString& modifier, QString& condition,
                            bool& percent) {
  name.clear();
  prefix.clear();
  suffix.clear();
  modifier.clear();
  condition.clear();
  percent = false;
  if (reference.size() < 3) return false;

  QString body = reference.mid(1, reference.size() - 2);
  if (body.startsWith(u"%COND", Qt::CaseInsensitive)) {
    QString inner;
    const qint32 openPos = StrExtractBalanced(body, QLatin1Char('['), QLatin1Char(']'), inner);
    if (openPos > 0) {
      condition = StrReplaceChar(inner, QLatin1Char('#'), QLatin1Char('$'));
      body = body.mid(openPos + inner.size() + 1);
    }
  }
  if (body.isEmpty()) return false;

  if (body.startsWith(QLatin1Char('['))) {
    const qsizetype close = body.indexOf(QLatin1Char(']'));
    if (close > 0) {
      prefix = body.mid(1, close - 1);
      body = body.mid(close + 1);
    }
  }
  if (body.endsWith(QLatin1Char(']')) && !body.contains(u">DS:") && body.size() >= 2) {
    const qsizetype open = body.lastIndexOf(QLatin1Char('['), body.size() - 2);
    if (open >= 0) {
      suffix = body.mid(open + 1, body.size() - open - 2);
      body = body.left(open);
    }
  }
  modifier = StrSplitMacroModifier(body);
  body = StrTrimBlanks(body);
  if (body.startsWith(QLatin1Char('%'))) {
    percent = true;
    body.remove(0, 1);
  }
  name = body;
  return !name.isEmpty();
}

QString StrSplitMacroModifier(QString& name) {
  const qsizetype at = name.indexOf(QLatin1Char('@'));
  if (at >= 0) {
    const QString modifier = name.mid(at + 1);
    name = StrTrimRightBlanks(name.left(at));
    return modifier;
  }
  const qsizetype tag = name.indexOf(u"<#", 0, Qt::CaseInsensitive);
  if (tag >= 0) {
    const qsizetype close = name.indexOf(QLatin1Char('>'), tag + 2);
    const QString modifier = close < 0 ? QString() : StrTrimBlanks(name.mid(tag, close - tag + 1));
    name = StrTrimRightBlanks(name.left(tag));
    return modifier;
  }
  // "(~", "(-~" and "(+~" are record offsets (the last and the first record), no modifier.
  const qsizetype tilde = name.lastIndexOf(QLatin1Char('~'));
  const bool signedOffset = tilde >= 2 && (name.at(tilde - 1) == u'-' || name.at(tilde - 1) == u'+') &&
                            name.at(tilde - 2) == u'(';
  if (tilde > 0 && name.at(tilde - 1) != u'(' && !signedOffset) {
    const QString modifier = name.mid(tilde);
    name = name.left(tilde);
    return modifier;
  }
  return {};
}
