/*
 * Brings the stored points of a file's objects into one coordinate system and writes them into the
 * rows of the AGS groups. Build has to run first: it chooses the system, transforms the points
 * that differ, settles a common number of decimals and keeps the finished texts by object.
 * PrepareRows then fills the LOCA group from them and adds the ABBR and TYPE rows that explain the
 * code and the data type used there. When Build keeps no point, the rows stay untouched.
 */
#include "exchange/formats/ags_coordinates.h"

#include <QMap>
#include <algorithm>
#include <cmath>

#include "core/number_text.h"
#include "exchange/formats/ags_dictionary.h"
#include "gis/coordinates/format_converter.h"

namespace {

const QString kLOCA = QStringLiteral("LOCA");

// The decimals a stored value has, up to AMost (beyond them a double holds no more than
// the noise of its binary form).
qint32 DecimalsOf(double AValue, qint32 AMost) {
  // The fixed format puts a point into the text, which stops the removal of zeros: 100 becomes
  // "100." and gives 0, while 12.5 gives 1.
  QString text = QString::number(AValue, 'f', AMost);
  while (text.endsWith(u'0')) text.chop(1);
  const qsizetype dot = text.indexOf(u'.');
  return dot < 0 ? 0 : qint32(text.size() - dot - 1);
}

QString CodeOf(qint32 AEPSG) { return QStringLiteral("EPSG:") + QString::number(AEPSG); }

// Where a heading goes among the group's headings: after the last one the dictionary puts
// before it.
qsizetype PlaceOf(const QString& AGroup, const QStringList& AHeading, const QString& AName) {
  // The scan runs from right to left, so place ends at the leftmost column that the dictionary
  // orders later. Headings the dictionary does not know are passed over, and column 0 is left out
  // because it holds the row's kind. A name unknown to the dictionary goes to the end.
  const TAGSDictionaryHeading* known = AGS41Heading(AGroup, AName);
  qsizetype place = AHeading.size();
  if (!known) return place;
  for (qsizetype c = AHeading.size() - 1; c >= 1; --c) {
    const TAGSDictionaryHeading* other = AGS41Heading(AGroup, AHeading.at(c));
    if (other && other->Order > known->Order) place = c;
  }
  return place;
}

}  // namespace

QString AGSDegreesMinutesSeconds(double ADegrees, qint32 ASecondDecimals) {
  // In whole units of the last decimal of the seconds, so a carry reaches the minutes.
  const double scale = std::pow(10.0, ASecondDecimals);
  // Rounding happens once, on the smallest unit. With two decimals 9.99999999 degrees is 3600000
  // units, which gives "10:00:00.00" and never a seconds part of 60.
  const qint64 units = qint64(std::llround(std::fabs(ADegrees) * 3600.0 * scale));
  const qint64 perSecond = qint64(scale);
  const qint64 seconds = units / perSecond;
  const qint64 fraction = units % perSecond;
  // The sign is written separately because the units are absolute: -0.5 degrees has 0 whole
  // degrees and would lose it otherwise. A value that rounds to zero gets no sign.
  QString text = ADegrees < 0 && units != 0 ? QStringLiteral("-") : QString();
  text += QString::number(seconds / 3600) + u':' + QString::number((seconds / 60) % 60).rightJustified(2, u'0') +
          u':' + QString::number(seconds % 60).rightJustified(2, u'0');
  if (ASecondDecimals > 0) text += u'.' + QString::number(fraction).rightJustified(ASecondDecimals, u'0');
  return text;
}

// Meaningful only after Build, which sets both fields; two decimals in a projected system give
// "2DP".
QString TAGSCoordinates::CoordinateType() const {
  return FGeographic ? QStringLiteral("DMS") : QString::number(FDecimals) + QStringLiteral("DP");
}

void TAGSCoordinates::Build(const QList<TAGSStoredPoint>& APoints, QStringList& AProtocol) {
  FByObject.clear();
  FAny = false;
  QList<TAGSStoredPoint> located;
  // A point at exactly 0 / 0 counts as having no coordinates and is dropped without a protocol
  // line; one with a single zero is kept.
  for (const TAGSStoredPoint& p : APoints)
    if (std::isfinite(p.X) && std::isfinite(p.Y) && (p.X != 0 || p.Y != 0)) located << p;
  // Sorting by object makes the order of the protocol lines independent of the order in which the
  // objects came; the points of one object keep theirs.
  std::stable_sort(located.begin(), located.end(),
                   [](const TAGSStoredPoint& A, const TAGSStoredPoint& B) { return A.ObjectID < B.ObjectID; });
  // The system most objects are stored in; the first object's wins a tie.
  QMap<qint32, qint32> counts;
  QList<qint32> order;
  for (const TAGSStoredPoint& p : located) {
    // Points without a system have no vote. FEPSG therefore stays 0 only when no located point
    // names one.
    if (p.EPSG == 0) continue;
    if (!counts.contains(p.EPSG)) order << p.EPSG;
    ++counts[p.EPSG];
  }
  FEPSG = 0;
  // The codes are tried in the order they first appeared, and only a higher count replaces the
  // choice: with two points each the earlier code stays.
  for (const qint32 code : order)
    if (FEPSG == 0 || counts.value(code) > counts.value(FEPSG)) FEPSG = code;
  // Every system the installation knows, as the maps know them: the projection registry's
  // and those of the configuration's "*.PRJ" files.
  const auto system = GetCoordinateSystemByEPSG(FEPSG);
  FGeographic = system && system->IsGeographic();
  FSystemName = system ? system->Name() : QString();
  if (FSystemName.isEmpty() && FEPSG != 0) FSystemName = CodeOf(FEPSG);

  struct TValue {
    QString ObjectID;
    double First, Second;
  };
  QList<TValue> values;
  TEGISFormatConverter converter;
  bool transformed = false;
  // Starts at 0, so a geographic value with fewer than two decimals of a degree cannot make it
  // negative.
  qint32 decimals = 0;
  for (const TAGSStoredPoint& p : located) {
    double x = p.X, y = p.Y;
    // A point without a system is left out as soon as the file has one, since its numbers cannot
    // be related to it. When FEPSG is 0 all points lack a system and go on unconverted.
    if (FEPSG != 0 && p.EPSG == 0) {
      AProtocol << QStringLiteral("LOCA: object %1 has no coordinate system; its coordinates %2 / %3 are not written, "
                                  "as the file's are in %4 (%5).")
                       .arg(p.ObjectID, StrFormatFloatShort(p.X), StrFormatFloatShort(p.Y), CodeOf(FEPSG), FSystemName);
      continue;
    }
    if (p.EPSG != FEPSG) {
      // The result is tested for finite numbers as well, so a conversion that reports success with
      // an unusable value is handled like a failed one.
      if (!converter.CoordConvert2D(p.EPSG, FEPSG, p.X, p.Y, x, y) || !std::isfinite(x) || !std::isfinite(y)) {
        const QString why = !GetCoordinateSystemByEPSG(p.EPSG)
                                ? QStringLiteral("the installation knows no system %1").arg(CodeOf(p.EPSG))
                                : QStringLiteral("no transformation reaches the point");
        AProtocol << QStringLiteral("LOCA: the coordinates %1 / %2 of object %3 in %4 cannot be transformed into the "
                                    "file's %5 (%6); they are not written.")
                         .arg(StrFormatFloatShort(p.X), StrFormatFloatShort(p.Y), p.ObjectID, CodeOf(p.EPSG),
                              CodeOf(FEPSG), why);
        continue;
      }
      // A transformed value does not count its own decimals, which would be arithmetic noise; it
      // only raises the minimum used below.
      transformed = true;
      AProtocol << QStringLiteral("LOCA: object %1 is stored in %2; its coordinates are written in the file's %3 (%4).")
                       .arg(p.ObjectID, CodeOf(p.EPSG), CodeOf(FEPSG), FSystemName);
    } else if (FGeographic) {
      // A stored value of k decimals of a degree has k - 2 decimals of a second.
      decimals = std::max({decimals, DecimalsOf(x, 9) - 2, DecimalsOf(y, 9) - 2});
    } else {
      // The column has one type for all rows, so the value with the most decimals decides: 3.5 and
      // 7.125 are both written with three.
      decimals = std::max({decimals, DecimalsOf(x, 6), DecimalsOf(y, 6)});
    }
    // Geographic: latitude first, as the dictionary's columns stand.
    values << (FGeographic ? TValue{p.ObjectID, y, x} : TValue{p.ObjectID, x, y});
  }
  // A transformed value to the millimetre (1 mm is about 0.00003 seconds of latitude).
  if (FGeographic)
    FDecimals = std::clamp(std::max(decimals, transformed ? 5 : 0), 3, 7);
  else
    FDecimals = std::clamp(std::max(decimals, transformed ? 3 : 0), 2, 6);
  // The texts are made in a second pass because the common number of decimals is known only after
  // all points have been seen. It lies between 3 and 7 for seconds and between 2 and 6 for
  // projected values.
  for (const TValue& v : values) {
    FByObject.insert(v.ObjectID, FGeographic ? TWritten{AGSDegreesMinutesSeconds(v.First, FDecimals),
                                                        AGSDegreesMinutesSeconds(v.Second, FDecimals)}
                                             : TWritten{StrFormatFloatFixed(v.First, FDecimals),
                                                        StrFormatFloatFixed(v.Second, FDecimals)});
  }
  FAny = !FByObject.isEmpty();
}

void TAGSCoordinates::PrepareRows(QList<QStringList>& ARows) const {
  if (ARows.isEmpty() || ARows.first().value(0) != u"GROUP" || !FAny) return;
  const QString group = ARows.first().value(1);
  if (group == kLOCA) return PrepareLOCA(ARows);
  // GROUP, HEADING, UNIT and TYPE rows must be there before anything is added.
  if (ARows.size() < 4 || ARows.at(1).value(0) != u"HEADING") return;
  // A row of the group's first two headings, when no row has it yet.
  auto add = [&](const QString& AFirst, const QString& ASecond, const QString& AThird) {
    // A null AThird marks a group whose first column alone is the key, as in TYPE; otherwise the
    // first two columns are compared. The ABBR call never passes null, because Build falls back to
    // the code when the system has no name.
    for (const QStringList& row : ARows)
      if (row.value(0) == u"DATA" && row.value(1) == AFirst && (AThird.isNull() || row.value(2) == ASecond)) return;
    // The row is filled up with empty cells to the width of the HEADING row.
    QStringList row = {QStringLiteral("DATA"), AFirst, ASecond};
    if (!AThird.isNull()) row << AThird;
    while (row.size() < ARows.at(1).size()) row << QString();
    ARows << row;
  };
  if (group == u"ABBR" && FEPSG != 0 && ARows.at(1).mid(1, 3) == QStringList({"ABBR_HDNG", "ABBR_CODE", "ABBR_DESC"}))
    add(QStringLiteral("LOCA_GREF"), CodeOf(FEPSG), FSystemName);
  // For a projected system with two decimals this adds "2DP" with "Value; 2 decimal places", the
  // type PrepareLOCA puts into the TYPE row.
  if (group == u"TYPE" && ARows.at(1).mid(1, 2) == QStringList({"TYPE_TYPE", "TYPE_DESC"}))
    add(CoordinateType(),
        FGeographic ? QStringLiteral("Degrees:Minutes:Seconds")
                    : QStringLiteral("Value; %1 decimal places").arg(FDecimals),
        QString());
}

void TAGSCoordinates::PrepareLOCA(QList<QStringList>& ARows) const {
  if (ARows.size() < 4 || ARows.at(1).value(0) != u"HEADING") return;
  const QStringList& heading = ARows.at(1);
  const QStringList projected = {"LOCA_NATE", "LOCA_NATN"}, geographic = {"LOCA_LAT", "LOCA_LON"};
  // A layout without any of the four coordinate columns gets none added, and without LOCA_ID the
  // rows could not be matched to objects.
  bool coordinates = false;
  for (const QString& h : projected + geographic) coordinates = coordinates || heading.contains(h);
  if (!coordinates || !heading.contains(QStringLiteral("LOCA_ID"))) return;
  // The columns the file's system fills, added where the layout has them not.
  QStringList wanted = FGeographic ? geographic : projected;
  if (FEPSG != 0) wanted << QStringLiteral("LOCA_GREF");
  for (const QString& name : wanted) {
    // The headings are read afresh in each round, as an inserted column shifts the ones behind it.
    if (ARows.at(1).contains(name)) continue;
    const qsizetype place = PlaceOf(kLOCA, ARows.at(1), name);
    const TAGSDictionaryHeading* known = AGS41Heading(kLOCA, name);
    // Starts at the HEADING row, because the GROUP row has no columns to keep in line.
    for (qsizetype r = 1; r < ARows.size(); ++r) {
      const QString kind = ARows.at(r).value(0);
      const QString value = kind == u"HEADING" ? name
                            : kind == u"UNIT"  ? QString::fromLatin1(known ? known->Unit : "")
                            : kind == u"TYPE"  ? QString::fromLatin1(known ? known->Type : "")
                                               : QString();
      // The minimum lets a row shorter than the headings take the cell at its end.
      ARows[r].insert(std::min(place, ARows.at(r).size()), value);
    }
  }
  // The positions are looked up only now, after the last column has been inserted.
  const QStringList& h = ARows.at(1);
  const qsizetype id = h.indexOf(QStringLiteral("LOCA_ID"));
  const qsizetype gref = h.indexOf(QStringLiteral("LOCA_GREF"));
  const qsizetype first = h.indexOf(wanted.at(0)), second = h.indexOf(wanted.at(1));
  // The other pair is another system's: left empty.
  QList<qsizetype> others;
  for (const QString& name : FGeographic ? projected : geographic)
    if (h.contains(name)) others << h.indexOf(name);
  for (qsizetype r = 2; r < ARows.size(); ++r) {
    QStringList& row = ARows[r];
    if (row.value(0) == u"TYPE") {
      // Replaces the type the layout gave, so that it fits the texts Build has made.
      row[first] = row[second] = CoordinateType();
      continue;
    }
    if (row.value(0) != u"DATA" || row.size() != h.size()) continue;
    // Objects are found by the first ten characters of the trimmed LOCA_ID, so the ObjectID of the
    // points has to have the same form.
    const QString object = row.at(id).trimmed().left(10);
    const auto it = FByObject.constFind(object);
    // An object without an entry, such as one whose transformation failed, gets empty cells, and
    // values the layout had put there are removed.
    row[first] = it != FByObject.cend() ? it->First : QString();
    row[second] = it != FByObject.cend() ? it->Second : QString();
    for (const qsizetype c : others) row[c].clear();
    if (gref > 0) row[gref] = it != FByObject.cend() ? CodeOf(FEPSG) : QString();
  }
}
