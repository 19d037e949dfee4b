#pragma once
// A check of AGS 4 transfer files for the tests of the AGS export.

#include <QRegularExpression>
#include <QSet>
#include <QString>
#include <QStringList>
#include <map>
#include <set>
#include <vector>

namespace {

// The rules of AGS 4 transfer files that the export controls, checked on the bytes of a
// file: CR LF line ends; every field quoted with inner quotes doubled; groups parted by
// one blank line, each GROUP, HEADING, UNIT, TYPE, then DATA rows, all as long as the
// HEADING; headings unique and known to the 4.1 dictionary with its data type; the
// groups PROJ, TRAN, UNIT and TYPE once each; every unit and type used listed in UNIT and
// TYPE; 2DP with two decimals, DT in its unit's form, every PA value listed in ABBR under
// its heading; LOCA_ID unique and known to every group that refers to it; headings in
// dictionary order, key and required headings present, required fields filled, no two
// rows of a group alike in all key fields.
// Answers the problems found and the fields of each group's DATA rows.
struct TAGSFile {
  QStringList Problems;
  std::map<QString, QList<QStringList>> Data;
  std::map<QString, QStringList> Headings;
};

// A part of the 4.1 dictionary: the groups this configuration writes, each with its
// headings in dictionary order, their types, and whether a heading is part of the group's
// key (no two rows alike in all key fields) or required (present, and filled in every row).
struct TAGSHeading {
  const char* Name;
  const char* Type;
  bool Key = false;
  bool Required = false;
};
const std::map<QString, std::vector<TAGSHeading>> kAGS41Dictionary = {
    {"PROJ", {{"PROJ_ID", "ID", true, true}, {"PROJ_NAME", "X"}, {"PROJ_LOC", "X"}, {"PROJ_CLNT", "X"}}},
    {"TRAN",
     {{"TRAN_ISNO", "X", false, true}, {"TRAN_DATE", "DT", false, true}, {"TRAN_PROD", "X", false, true},
      {"TRAN_STAT", "X", false, true}, {"TRAN_DESC", "X"}, {"TRAN_AGS", "X", false, true},
      {"TRAN_RECV", "X", false, true}, {"TRAN_DLIM", "X", false, true}, {"TRAN_RCON", "X", false, true},
      {"TRAN_REM", "X"}}},
    {"ABBR",
     {{"ABBR_HDNG", "X", true, true}, {"ABBR_CODE", "X", true, true}, {"ABBR_DESC", "X", false, true},
      {"ABBR_LIST", "X"}, {"ABBR_REM", "X"}}},
    {"UNIT", {{"UNIT_UNIT", "X", true, true}, {"UNIT_DESC", "X", false, true}, {"UNIT_REM", "X"}}},
    {"TYPE", {{"TYPE_TYPE", "X", true, true}, {"TYPE_DESC", "X", false, true}}},
    {"LOCA",
     {{"LOCA_ID", "ID", true, true}, {"LOCA_TYPE", "PA"}, {"LOCA_STAT", "PA"}, {"LOCA_NATE", "2DP"},
      {"LOCA_NATN", "2DP"}, {"LOCA_GREF", "PA"}, {"LOCA_GL", "2DP"}, {"LOCA_REM", "X"}, {"LOCA_FDEP", "2DP"},
      {"LOCA_STAR", "DT"}, {"LOCA_PURP", "X"}, {"LOCA_TERM", "X"}, {"LOCA_ENDD", "DT"}}},
    {"GEOL",
     {{"LOCA_ID", "ID", true, true}, {"GEOL_TOP", "2DP", true, true}, {"GEOL_BASE", "2DP", true, true},
      {"GEOL_DESC", "X"}, {"GEOL_LEG", "PA"}, {"GEOL_GEOL", "PA"}, {"GEOL_GEO2", "PA"}, {"GEOL_REM", "X"}}},
    {"SAMP",
     {{"LOCA_ID", "ID", true, true}, {"SAMP_TOP", "2DP", true, true}, {"SAMP_REF", "X", true},
      {"SAMP_TYPE", "PA", true}, {"SAMP_ID", "ID", true}, {"SAMP_BASE", "2DP"}, {"SAMP_REM", "X"}}},
    {"WSTG",
     {{"LOCA_ID", "ID", true, true}, {"WSTG_DPTH", "2DP", true, true}, {"WSTG_DTIM", "DT", true},
      {"WSTG_SUB", "2DP"}, {"WSTG_DEL", "X"}, {"WSTG_DEPW", "2DP"}, {"WSTG_REM", "X"}}},
    {"WSTD",
     {{"LOCA_ID", "ID", true, true}, {"WSTG_DPTH", "2DP", true, true}, {"WSTG_DTIM", "DT", true},
      {"WSTD_NMIN", "0DP", true, true}, {"WSTD_POST", "2DP"}, {"WSTD_REM", "X"}}},
    {"DETL",
     {{"LOCA_ID", "ID", true, true}, {"DETL_TOP", "2DP", true, true}, {"DETL_BASE", "2DP", true, true},
      {"DETL_DESC", "X"}}},
};

// The heading of the group in the dictionary, or none.
const TAGSHeading* DictionaryHeading(const QString& AGroup, const QString& AHeading) {
  const auto group = kAGS41Dictionary.find(AGroup);
  if (group == kAGS41Dictionary.end()) return nullptr;
  for (const TAGSHeading& h : group->second)
    if (AHeading == QLatin1String(h.Name)) return &h;
  return nullptr;
}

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

TAGSFile CheckAGS4Rules(const QByteArray& ABytes) {
  TAGSFile file;
  auto problem = [&](const QString& AText) { file.Problems << AText; };
  const QString text = QString::fromLatin1(ABytes);
  if (!text.endsWith(QStringLiteral("\r\n"))) problem("the last line has no CR LF");
  if (QString(text).remove(QStringLiteral("\r\n")).contains(QRegularExpression(QStringLiteral("[\r\n]"))))
    problem("a line ends without CR LF");
  QStringList lines = text.split(QStringLiteral("\r\n"));
  lines.removeLast();
  std::map<QString, qint32> groupCount;
  QSet<QString> unitsUsed, typesUsed;
  // Heading and code of every PA value.
  QSet<std::pair<QString, QString>> codesUsed;
  // The key fields of every DATA row so far, by group.
  std::map<QString, std::set<QString>> keys;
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
      ++groupCount[group];
      rowInGroup = 1;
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
      qsizetype lastPlace = -1;
      for (const QString& h : values) {
        const TAGSHeading* known = DictionaryHeading(group, h);
        if (!known) {
          problem(where + group + "." + h + " is not in the 4.1 dictionary");
          continue;
        }
        const qsizetype place = known - kAGS41Dictionary.at(group).data();
        if (place < lastPlace) problem(where + group + "." + h + " stands after a heading it precedes in the dictionary");
        lastPlace = qMax(lastPlace, place);
      }
      if (const auto known = kAGS41Dictionary.find(group); known != kAGS41Dictionary.end())
        for (const TAGSHeading& h : known->second)
          if ((h.Key || h.Required) && !values.contains(QLatin1String(h.Name)))
            problem(where + group + "." + h.Name + " is missing");
      continue;
    }
    if (values.size() != heading.size()) problem(where + kind + " has another number of fields than HEADING");
    if (kind == u"UNIT") {
      units = values;
      for (const QString& u : values)
        if (!u.isEmpty()) unitsUsed << u;
    } else if (kind == u"TYPE") {
      types = values;
      typesUsed += QSet<QString>(values.begin(), values.end());
      for (qsizetype c = 0; c < qMin(values.size(), heading.size()); ++c)
        if (const TAGSHeading* known = DictionaryHeading(group, heading.at(c)); known && known->Type != values.at(c))
          problem(where + heading.at(c) + " is of type " + known->Type + ", not " + values.at(c));
    } else if (kind == u"DATA") {
      file.Data[group] << values;
      QStringList key;
      for (qsizetype c = 0; c < qMin(values.size(), heading.size()); ++c) {
        const TAGSHeading* known = DictionaryHeading(group, heading.at(c));
        if (known && known->Required && values.at(c).isEmpty())
          problem(where + group + "." + heading.at(c) + " is required but empty");
        if (known && known->Key) key << values.at(c);
      }
      if (!keys[group].insert(key.join(u'\x1F')).second) problem(where + group + " repeats the key " + key.join(u'|'));
      for (qsizetype c = 0; c < qMin(values.size(), types.size()); ++c) {
        const QString& v = values.at(c);
        if (v.isEmpty()) continue;
        if (types.at(c) == u"2DP" && !QRegularExpression(QStringLiteral("^-?\\d+\\.\\d\\d$")).match(v).hasMatch())
          problem(where + v + " is no 2DP value");
        if (types.at(c) == u"0DP" && !QRegularExpression(QStringLiteral("^-?\\d+$")).match(v).hasMatch())
          problem(where + v + " is no 0DP value");
        if (types.at(c) == u"DT" && units.value(c) == u"yyyy-mm-dd" &&
            !QRegularExpression(QStringLiteral("^\\d{4}-\\d\\d-\\d\\d$")).match(v).hasMatch())
          problem(where + v + " is not of the form yyyy-mm-dd");
        if (types.at(c) == u"PA" && c < heading.size()) codesUsed.insert({heading.at(c), v});
      }
    } else {
      problem(where + "unknown row kind " + kind);
    }
  }
  for (const char* required : {"PROJ", "TRAN", "UNIT", "TYPE"})
    if (!groupCount.contains(required)) problem(QString::fromLatin1(required) + " is missing");
  for (const auto& [name, count] : groupCount)
    if (count > 1) problem(name + " is written more than once");
  QSet<QString> listedUnits, listedTypes;
  for (const QStringList& row : file.Data["UNIT"]) listedUnits << row.value(0);
  for (const QStringList& row : file.Data["TYPE"]) listedTypes << row.value(0);
  for (const QString& u : unitsUsed)
    if (!listedUnits.contains(u)) problem("the unit " + u + " is not listed in UNIT");
  for (const QString& t : typesUsed)
    if (!listedTypes.contains(t)) problem("the type " + t + " is not listed in TYPE");
  QSet<std::pair<QString, QString>> listedCodes;
  for (const QStringList& row : file.Data["ABBR"])
    if (!listedCodes.contains({row.value(0), row.value(1)}))
      listedCodes.insert({row.value(0), row.value(1)});
    else
      problem("ABBR lists " + row.value(0) + " " + row.value(1) + " twice");
  for (const auto& [h, code] : codesUsed)
    if (!listedCodes.contains({h, code})) problem("the code " + code + " of " + h + " is not listed in ABBR");
  QSet<QString> locations;
  for (const QStringList& row : file.Data["LOCA"])
    if (locations.contains(row.value(0)))
      problem("LOCA_ID " + row.value(0) + " twice");
    else
      locations << row.value(0);
  for (const char* child : {"DETL", "GEOL", "SAMP", "WSTG", "WSTD"})
    for (const QStringList& row : file.Data[child])
      if (!locations.contains(row.value(0)))
        problem(QString::fromLatin1(child) + " of " + row.value(0) + " without its LOCA row");
  return file;
}

}  // namespace
