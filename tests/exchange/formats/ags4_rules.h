#pragma once
// A check of AGS 4 transfer files for the tests of the AGS export, against the export's own
// table of the 4.1 dictionary (generated from the published one, exchange/formats/ags_dictionary.h).

#include <QDate>
#include <QRegularExpression>
#include <QSet>
#include <QString>
#include <QStringDecoder>
#include <QStringList>
#include <QTime>
#include <cmath>
#include <map>
#include <set>

#include "exchange/formats/ags_dictionary.h"

namespace {

// The rules checked on the bytes of a file:
// - UTF-8 without byte-order mark; CR LF line ends, the last line's too;
// - only ASCII and the extended characters U+00A0 to U+00FF (rule 1 as the published
//   checkers read a UTF-8 file: every code point up to 255; the C1 controls, which an
//   8-bit reader takes for other characters, are none of them);
// - every field quoted, inner quotes doubled, fields parted by ",";
// - groups parted by one blank line, each GROUP (with only its name), HEADING, UNIT, TYPE,
//   then DATA rows, all as long as the HEADING; group names of 4 and headings of at most 9
//   capitals, digits and "_";
// - groups and headings of the 4.1 dictionary, headings once each and in its order, each
//   with its unit and type;
// - every KEY and REQUIRED heading present, REQUIRED fields filled, no two rows of a group
//   alike in all KEY fields, every row's keys of its parent group found there;
// - PROJ and TRAN with one row each, UNIT and TYPE present, no group written twice;
// - values of their type: nDP with n decimals, nSF with n significant figures, nSCI in
//   scientific notation with n decimals, DT in its unit's form and a real date, T in its
//   unit's form, U a number, YN yes or no;
// - every unit used (UNIT rows, PU values) listed in UNIT, every type (TYPE rows, PT
//   values) in TYPE, every PA value (each part of a "+"-joined one) in ABBR under its heading.
// Answers the problems found and the fields of each group's DATA rows.
struct TAGSFile {
  QStringList Problems;
  std::map<QString, QList<QStringList>> Data;
  std::map<QString, QStringList> Headings;
};

// The quoted fields of a row; false when the row is not made of them.
bool AGSFields(const QString& ALine, QStringList& AFields) {
  AFields.clear();
  qsizetype i = 0;
  while (true) {
    if (i >= ALine.size() || ALine.at(i) != u'"') return false;
    QString field;
    for (++i;; ++i) {
      if (i >= ALine.size()) return false;
      if (ALine.at(i) != u'"') {
        field += ALine.at(i);
      } else if (i + 1 < ALine.size() && ALine.at(i + 1) == u'"') {
        field += u'"';
        ++i;
      } else {
        break;
      }
    }
    AFields << field;
    if (++i == ALine.size()) return true;
    if (ALine.at(i++) != u',') return false;
  }
}

// The problem with a value of the type (and unit), empty when there is none.
QString AGSValueProblem(const QString& AValue, const QString& AType, const QString& AUnit) {
  static const QRegularExpression decimals(QStringLiteral("^(\\d+)DP$")), figures(QStringLiteral("^(\\d+)SF$")),
      scientific(QStringLiteral("^(\\d+)SCI$"));
  const auto match = [&](const QString& APattern) {
    return QRegularExpression(QStringLiteral("^") + APattern + QStringLiteral("$")).match(AValue).hasMatch();
  };
  if (const auto m = decimals.match(AType); m.hasMatch()) {
    const int n = m.captured(1).toInt();
    const QString pattern = n == 0 ? QStringLiteral("-?\\d+") : QStringLiteral("-?\\d+\\.\\d{%1}").arg(n);
    return match(pattern) ? QString() : AValue + " is no " + AType + " value";
  }
  if (const auto m = figures.match(AType); m.hasMatch()) {
    if (!match(QStringLiteral("-?\\d+(\\.\\d+)?"))) return AValue + " is no " + AType + " value";
    QString digits = QString(AValue).remove(u'-').remove(u'.');
    while (digits.startsWith(u'0') && digits.size() > 1) digits.remove(0, 1);
    // Trailing zeros of an integer need not count.
    const bool integer = !AValue.contains(u'.');
    const int n = m.captured(1).toInt();
    const int count = int(digits.size());
    const bool ok = integer ? count >= n && QString(digits).remove(0, n).count(u'0') == count - n : count == n;
    return ok ? QString() : AValue + " has not " + m.captured(1) + " significant figures";
  }
  if (const auto m = scientific.match(AType); m.hasMatch()) {
    const int n = m.captured(1).toInt();
    const QString pattern = n == 0 ? QStringLiteral("-?\\d[eE][+-]?\\d+")
                                   : QStringLiteral("-?\\d\\.\\d{%1}[eE][+-]?\\d+").arg(n);
    return match(pattern) ? QString() : AValue + " is no " + AType + " value";
  }
  if (AType == u"DT" || AType == u"T") {
    // The unit's letters become digits; "T" and the separators stand as they are.
    if (AUnit.isEmpty()) return AValue + " has no unit giving its form";
    QString pattern = QRegularExpression::escape(AUnit);
    for (const char* part : {"yyyy", "mm", "dd", "hh", "ss"})
      pattern.replace(QLatin1String(part), QStringLiteral("\\d{%1}").arg(qstrlen(part)));
    if (!match(pattern)) return AValue + " is not of the form " + AUnit;
    if (AType == u"DT" && AUnit.startsWith(QStringLiteral("yyyy-mm-dd"))) {
      const QDate date = QDate::fromString(AValue.left(10), QStringLiteral("yyyy-MM-dd"));
      if (!date.isValid()) return AValue + " is no date";
      if (AValue.size() > 11) {
        const QTime time = QTime::fromString(AValue.mid(11), AValue.size() > 16 ? QStringLiteral("HH:mm:ss")
                                                                               : QStringLiteral("HH:mm"));
        if (!time.isValid()) return AValue + " is no time of day";
      }
    }
    return QString();
  }
  if (AType == u"U" && !match(QStringLiteral("-?\\d+(\\.\\d+)?([eE][+-]?\\d+)?"))) return AValue + " is no number";
  if (AType == u"YN" && !QStringList{"Y", "N", "Yes", "No"}.contains(AValue, Qt::CaseInsensitive))
    return AValue + " is not yes or no";
  return QString();
}

TAGSFile CheckAGS4Rules(const QByteArray& ABytes) {
  TAGSFile file;
  auto problem = [&](const QString& AText) { file.Problems << AText; };
  QStringDecoder utf8(QStringConverter::Utf8, QStringConverter::Flag::Stateless);
  const QString text = utf8.decode(ABytes);
  if (utf8.hasError()) problem("the file is no UTF-8 text");
  if (ABytes.startsWith("\xEF\xBB\xBF")) problem("the file begins with a byte-order mark");
  if (!text.endsWith(QStringLiteral("\r\n"))) problem("the last line has no CR LF");
  if (QString(text).remove(QStringLiteral("\r\n")).contains(QRegularExpression(QStringLiteral("[\r\n]"))))
    problem("a line ends without CR LF");
  QStringList lines = text.split(QStringLiteral("\r\n"));
  lines.removeLast();
  for (qsizetype n = 0; n < lines.size(); ++n)
    for (const char32_t code : lines.at(n).toUcs4())
      if (!(code < 0x80 || (code >= 0xA0 && code <= 0xFF))) {
        problem(QStringLiteral("line %1: rule 1: U+%2 is no ASCII or extended ASCII character")
                    .arg(n + 1)
                    .arg(QString::number(quint32(code), 16).toUpper().rightJustified(4, u'0')));
        break;
      }
  std::map<QString, qint32> groupCount;
  QSet<QString> unitsUsed, typesUsed;
  // Heading and code of every PA value.
  QSet<std::pair<QString, QString>> codesUsed;
  // The key fields of every DATA row so far, by group.
  std::map<QString, std::set<QString>> keys;
  static const QRegularExpression groupName(QStringLiteral("^[A-Z0-9]{4}$")),
      headingName(QStringLiteral("^[A-Z0-9]{4}_[A-Z0-9]{1,4}$"));
  QString group;
  QStringList heading, units, types;
  qint32 rowInGroup = 0;
  for (qsizetype n = 0; n < lines.size(); ++n) {
    const QString& line = lines.at(n);
    const QString where = QStringLiteral("line %1: ").arg(n + 1);
    if (line.isEmpty()) {
      if (group.isEmpty() || rowInGroup < 4) problem(where + "a blank line inside a group's header");
      group.clear();
      continue;
    }
    QStringList f;
    if (!AGSFields(line, f)) {
      problem(where + "not a row of quoted fields: " + line);
      continue;
    }
    const QString kind = f.value(0);
    if (kind == u"GROUP") {
      if (!group.isEmpty() || (n > 0 && !lines.at(n - 1).isEmpty())) problem(where + "no blank line before GROUP");
      group = f.value(1);
      if (f.size() != 2) problem(where + "GROUP has more than the group's name");
      if (!groupName.match(group).hasMatch()) problem(where + "the group name " + group + " is not 4 capitals or digits");
      if (!AGS41Group(group)) problem(where + "the group " + group + " is not in the 4.1 dictionary");
      ++groupCount[group];
      rowInGroup = 1;
      heading.clear();
      continue;
    }
    if (group.isEmpty()) {
      problem(where + "a row outside a group");
      continue;
    }
    ++rowInGroup;
    const QStringList values = f.mid(1);
    const char* expected[] = {"", "", "HEADING", "UNIT", "TYPE"};
    if (rowInGroup <= 4 && kind != QString::fromLatin1(expected[rowInGroup])) {
      problem(where + kind + " where " + expected[rowInGroup] + " belongs");
      continue;
    }
    if (kind == u"HEADING") {
      heading = values;
      file.Headings[group] = values;
      if (QSet<QString>(values.begin(), values.end()).size() != values.size()) problem(where + "repeated headings");
      int lastPlace = 0;
      for (const QString& h : values) {
        if (!headingName.match(h).hasMatch()) problem(where + "the heading " + h + " is not of the form XXXX_YYYY");
        const TAGSDictionaryHeading* known = AGS41Heading(group, h);
        if (!known) {
          problem(where + group + "." + h + " is not in the 4.1 dictionary");
          continue;
        }
        if (known->Order < lastPlace) problem(where + group + "." + h + " stands after a heading it precedes in the dictionary");
        lastPlace = qMax(lastPlace, known->Order);
      }
      for (const TAGSDictionaryHeading* h : AGS41Headings(group))
        if ((h->Key() || h->Required()) && !values.contains(QLatin1String(h->Heading)))
          problem(where + group + "." + h->Heading + " is missing");
      continue;
    }
    if (values.size() != heading.size()) problem(where + kind + " has another number of fields than HEADING");
    if (kind == u"UNIT") {
      units = values;
      for (qsizetype c = 0; c < values.size(); ++c) {
        if (!values.at(c).isEmpty()) unitsUsed << values.at(c);
        if (const TAGSDictionaryHeading* known = AGS41Heading(group, heading.value(c));
            known && values.at(c) != QLatin1String(known->Unit))
          problem(where + heading.at(c) + " has the unit \"" + values.at(c) + "\", not \"" + known->Unit + "\"");
      }
    } else if (kind == u"TYPE") {
      types = values;
      typesUsed += QSet<QString>(values.begin(), values.end());
      // The TYPE row gives a value's decimals (rule 8): a heading of the dictionary's nDP
      // may be written with other decimals.
      static const QRegularExpression decimalType(QStringLiteral("^\\d+DP$"));
      for (qsizetype c = 0; c < values.size(); ++c)
        if (const TAGSDictionaryHeading* known = AGS41Heading(group, heading.value(c));
            known && values.at(c) != QLatin1String(known->Type) &&
            !(decimalType.match(values.at(c)).hasMatch() && decimalType.match(QLatin1String(known->Type)).hasMatch()))
          problem(where + heading.at(c) + " is of type " + known->Type + ", not " + values.at(c));
    } else if (kind == u"DATA") {
      file.Data[group] << values;
      QStringList key;
      for (qsizetype c = 0; c < qMin(values.size(), heading.size()); ++c) {
        const TAGSDictionaryHeading* known = AGS41Heading(group, heading.at(c));
        if (known && known->Required() && values.at(c).isEmpty())
          problem(where + group + "." + heading.at(c) + " is required but empty");
        if (known && known->Key()) key << values.at(c);
      }
      if (!keys[group].insert(key.join(u'\x1F')).second) problem(where + group + " repeats the key " + key.join(u'|'));
      for (qsizetype c = 0; c < qMin(values.size(), qMin(types.size(), heading.size())); ++c) {
        const QString& v = values.at(c);
        if (v.isEmpty()) continue;
        if (const QString p = AGSValueProblem(v, types.at(c), units.value(c)); !p.isEmpty())
          problem(where + group + "." + heading.at(c) + ": " + p);
        if (types.at(c) == u"PA") codesUsed.insert({heading.at(c), v});
        if (types.at(c) == u"PU") unitsUsed << v;
        if (types.at(c) == u"PT") typesUsed << v;
      }
    } else {
      problem(where + "unknown row kind " + kind);
    }
  }
  for (const char* required : {"PROJ", "TRAN", "UNIT", "TYPE"})
    if (!groupCount.contains(required)) problem(QString::fromLatin1(required) + " is missing");
  for (const auto& [name, count] : groupCount)
    if (count > 1) problem(name + " is written more than once");
  for (const char* single : {"PROJ", "TRAN"})
    if (file.Data.contains(single) && file.Data.at(single).size() != 1)
      problem(QString::fromLatin1(single) + " has not exactly one row");
  QSet<QString> listedUnits, listedTypes;
  for (const QStringList& row : file.Data["UNIT"]) listedUnits << row.value(0);
  for (const QStringList& row : file.Data["TYPE"]) listedTypes << row.value(0);
  for (const QString& u : unitsUsed)
    if (!listedUnits.contains(u)) problem("the unit " + u + " is not listed in UNIT");
  for (const QString& t : typesUsed)
    if (!listedTypes.contains(t)) problem("the type " + t + " is not listed in TYPE");
  QSet<std::pair<QString, QString>> listedCodes;
  for (const QStringList& row : file.Data["ABBR"]) listedCodes.insert({row.value(0), row.value(1)});
  // A PA value may join several codes with the concatenator.
  QString concatenator = QStringLiteral("+");
  if (file.Data.contains("TRAN") && file.Headings.contains("TRAN") && !file.Data.at("TRAN").isEmpty()) {
    const qsizetype c = file.Headings.at("TRAN").indexOf(QStringLiteral("TRAN_RCON"));
    if (c >= 0 && !file.Data.at("TRAN").first().value(c).isEmpty()) concatenator = file.Data.at("TRAN").first().value(c);
  }
  for (const auto& [h, code] : codesUsed)
    for (const QString& part : code.split(concatenator))
      if (!listedCodes.contains({h, part})) problem("the code " + part + " of " + h + " is not listed in ABBR");
  // Every row's keys of its parent group, where it has them, are a row of the parent.
  for (const auto& [child, rows] : file.Data) {
    const TAGSDictionaryGroup* g = AGS41Group(child);
    if (!g || QLatin1String(g->Parent) == u"-") continue;
    const QString parent = QString::fromLatin1(g->Parent);
    const QStringList& childHeadings = file.Headings[child];
    QList<std::pair<qsizetype, qsizetype>> shared;  // place in the child, in the parent
    for (const TAGSDictionaryHeading* h : AGS41Headings(parent))
      if (h->Key() && childHeadings.contains(QLatin1String(h->Heading)))
        shared << std::pair{childHeadings.indexOf(QLatin1String(h->Heading)),
                            file.Headings[parent].indexOf(QLatin1String(h->Heading))};
    if (shared.isEmpty()) continue;
    if (!file.Data.contains(parent)) {
      problem(child + " without its parent group " + parent);
      continue;
    }
    QSet<QString> parentKeys;
    for (const QStringList& row : file.Data.at(parent)) {
      QStringList key;
      for (const auto& s : shared) key << (s.second >= 0 ? row.value(s.second) : QString());
      parentKeys << key.join(u'\x1F');
    }
    for (const QStringList& row : rows) {
      QStringList key;
      for (const auto& s : shared) key << row.value(s.first);
      if (!parentKeys.contains(key.join(u'\x1F'))) problem(child + " of " + key.join(u'|') + " without its " + parent + " row");
    }
  }
  return file;
}

}  // namespace
