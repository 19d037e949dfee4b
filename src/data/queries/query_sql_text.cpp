/*
 * Turns template SQL into statements that can run, in two independent steps.
 * ReplaceNodePlaceholders checks and quotes the node values, then leaves the substitution to
 * ReplaceSQLPlaceholders, which walks the template once and tracks whether it stands inside a
 * quoted text. VQ_BindStatement renumbers the ":P" parameters of a statement so that names and
 * bound values run in step from 0. Bad values raise an exception instead of reaching the text.
 */
#include "data/queries/query_sql_text.h"

#include <stdexcept>
#include <vector>

#include "core/text_primitives.h"
#include "core/vardok_error.h"
#include "model/database/sql_text.h"

qint32 ParseIntOrRaise(const QString& AText) {
  bool ok = false;
  // Surrounding blanks are accepted, so " 42 " gives 42, while empty text and "4.2" raise.
  const qint32 v = StrTrimBlanks(AText).toInt(&ok, 10);
  if (!ok) throw std::runtime_error(("'" + AText + "' is not a valid integer value").toStdString());
  return v;
}

namespace {

bool IsWordChar(QChar c) { return c.isLetterOrNumber() || c == u'_'; }

}  // namespace

QString ReplaceNodePlaceholders(const QString& ASQL, const TVQNodeValues& AValues, TVDO_ProviderType AProvider) {
  std::vector<TSQLPlaceholder> placeholders;
  // The integer first: a value that is no integer stops the statement here.
  if (ASQL.contains(QStringLiteral("$LOCID"), Qt::CaseInsensitive))
    placeholders.push_back({QStringLiteral("$LOCID"), QString::number(ParseIntOrRaise(AValues.LocID)), true});
  placeholders.push_back({QStringLiteral("$PRJID"), VDO_QuoteSQLText(AValues.PrjID, AProvider), true});
  placeholders.push_back({QStringLiteral("$INVID"), VDO_QuoteSQLText(AValues.INVID, AProvider), true});
  placeholders.push_back({QStringLiteral("$ProjectGUID"), VDO_QuoteSQLText(AValues.ProjectGUID, AProvider), true});
  if (ASQL.contains(QStringLiteral("$Schema"), Qt::CaseInsensitive)) {
    // The owner is checked without its dot and gets it back below: "dbo." is tested as "dbo" and
    // written as "dbo.". An empty owner makes the placeholder vanish, leaving the bare table name.
    const QString owner = AValues.Schema.endsWith(u'.') ? AValues.Schema.left(AValues.Schema.size() - 1) : AValues.Schema;
    if (!owner.isEmpty() && !VDO_IsPlainSQLName(owner))
      throw EVardokError::CreateRes(5109, EC_ValidationError);
    placeholders.push_back({QStringLiteral("$Schema"), owner.isEmpty() ? QString() : owner + u'.', true});
  }
  return ReplaceSQLPlaceholders(ASQL, placeholders);
}

QString ReplaceSQLPlaceholders(const QString& ASQL, const std::vector<TSQLPlaceholder>& APlaceholders) {
  // One pass over the template: a literal put in is never searched again. Inside a
  // quoted text of the template a value goes in as the literal's escaped content;
  // a placeholder that is the whole quoted text takes the place of that text.
  QString r;
  bool inLiteral = false;
  // Index in r, not in ASQL, of the last opening quote; the two drift apart once a literal differs
  // in length from its name.
  qsizetype openQuote = -1;
  qsizetype i = 0;
  while (i < ASQL.size()) {
    const QChar c = ASQL.at(i);
    const TSQLPlaceholder* hit = nullptr;
    for (const TSQLPlaceholder& p : APlaceholders) {
      if (p.Name.isEmpty() || p.Name.at(0).toCaseFolded() != c.toCaseFolded()) continue;
      const qsizetype end = i + p.Name.size();
      if (QStringView(ASQL).mid(i, p.Name.size()).compare(p.Name, Qt::CaseInsensitive) == 0 &&
          (!p.WholeWord || end >= ASQL.size() || !IsWordChar(ASQL.at(end)))) {
        hit = &p;
        break;
      }
    }
    if (!hit) {
      if (c == u'\'') {
        inLiteral = !inLiteral;
        if (inLiteral) openQuote = r.size();
      }
      r += c;
      ++i;
      continue;
    }
    qsizetype end = i + hit->Name.size();
    if (hit->WholeWord && end < ASQL.size() && ASQL.at(end) == u'$') ++end;  // "$PRJID$"
    const bool quotedLiteral = hit->Literal.startsWith(u'\'');
    if (!inLiteral) {
      r += hit->Literal;
    } else if (openQuote == r.size() - 1 && end < ASQL.size() && ASQL.at(end) == u'\'') {
      // Nothing stands between the quotes, so both are dropped in favour of the literal's own:
      // '$PRJID' with the literal 'A1' becomes 'A1', not ''A1''.
      r.chop(1);
      r += hit->Literal;
      ++end;
      inLiteral = false;
    } else {
      r += quotedLiteral ? hit->Literal.mid(1, hit->Literal.size() - 2) : hit->Literal;
    }
    i = end;
  }
  return r;
}

QString VQ_BindStatement(const QString& ASQL, const QVariantList& AValues, QVariantList& ABound) {
  // Clearing comes first, so ABound and AValues must be different lists.
  ABound.clear();
  QString out;
  out.reserve(ASQL.size());
  const qsizetype n = ASQL.size();
  for (qsizetype i = 0; i < n; ++i) {
    const QChar c = ASQL.at(i);
    if (c == u'\'' || c == u'"') {
      const qsizetype close = ASQL.indexOf(c, i + 1);
      // An unclosed quote runs to the end of the text, so nothing behind it is taken for a
      // parameter.
      const qsizetype end = close < 0 ? n - 1 : close;
      out += ASQL.mid(i, end - i + 1);
      i = end;
      continue;
    }
    // Both colons are consumed together; otherwise the second one in "::P1" would start a
    // parameter.
    if (c == u':' && i + 1 < n && ASQL.at(i + 1) == u':') {
      out += QStringLiteral("::");
      ++i;
      continue;
    }
    if (c == u':' && i + 2 < n && ASQL.at(i + 1) == u'P' && ASQL.at(i + 2).isDigit()) {
      qsizetype end = i + 2;
      while (end < n && ASQL.at(end).isDigit()) ++end;
      const bool wordGoesOn = end < n && (ASQL.at(end).isLetterOrNumber() || ASQL.at(end) == u'_');
      if (!wordGoesOn) {
        bool ok = false;
        const qsizetype index = ASQL.mid(i + 2, end - i - 2).toLongLong(&ok);
        if (!ok || index < 0 || index >= AValues.size())
          throw EVardokError::CreateStr(QStringLiteral("internal Error: unbound parameter ") + ASQL.mid(i, end - i));
        // With three values a, b, c, the text ":P2 = :P0 OR :P2" becomes ":P0 = :P1 OR :P2" and
        // ABound holds c, a, c.
        out += QStringLiteral(":P") + QString::number(ABound.size());
        ABound.append(AValues.at(index));
        i = end - 1;
        continue;
      }
    }
    out += c;
  }
  return out;
}
