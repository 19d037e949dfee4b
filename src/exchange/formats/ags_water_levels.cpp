/*
 * Splits the water-level readings of each location into strikes, timed rises or falls after a
 * strike, and plain monitoring readings, and returns them as the rows of up to four AGS groups.
 * Readings are first collected per location, then put in time order, because a rise or fall is
 * matched to the strike that came before it. A reading that fits neither of the first two kinds
 * becomes a monitoring row, so no reading with a finite depth is lost. One without a depth yields
 * only a protocol line.
 */
#include "exchange/formats/ags_water_levels.h"

#include <QDateTime>
#include <QHash>
#include <QSet>
#include <algorithm>
#include <cmath>

#include "exchange/formats/ags_dictionary.h"
#include "exchange/formats/ags_export_method.h"
#include "model/tables/table.h"

namespace {

// Each monitoring row of a location repeats this pair, which ties the MOND rows to the location's
// single MONG row.
const QString kMonitoringPoint = QStringLiteral("WL");
const QString kMonitoringDistance = QStringLiteral("0.00");

// The values passed to Data() below follow the order of these lists; a heading inserted here alone
// would shift the later values under wrong headings.
const QStringList kWSTG = {"LOCA_ID", "WSTG_DPTH", "WSTG_DTIM", "WSTG_REM"};
const QStringList kWSTD = {"LOCA_ID", "WSTG_DPTH", "WSTD_NMIN", "WSTD_POST", "WSTD_REM"};
const QStringList kMONG = {"LOCA_ID", "MONG_ID", "MONG_DIS", "MONG_DETL"};
const QStringList kMOND = {"LOCA_ID",   "MONG_ID",   "MONG_DIS",  "MOND_DTIM", "MOND_TYPE",
                           "MOND_REF",  "MOND_RDNG", "MOND_UNIT", "MOND_REM"};

// An unknown heading gives an empty unit, with which AGSDateTimeText writes the date alone.
QString Unit(const char* AGroup, const char* AHeading) {
  const TAGSDictionaryHeading* h = AGS41Heading(QLatin1String(AGroup), QLatin1String(AHeading));
  return h ? QString::fromLatin1(h->Unit) : QString();
}

QStringList Data(QStringList AValues) {
  AValues.prepend(QStringLiteral("DATA"));
  return AValues;
}

// Readings in the order of their time; those without a date after the dated ones, each
// location's in its stored order where the time is the same.
struct TOrdered {
  const TAGSWaterReading* Reading;
  qsizetype Stored;
};
bool Earlier(const TOrdered& A, const TOrdered& B) {
  const TAGSWaterReading& a = *A.Reading;
  const TAGSWaterReading& b = *B.Reading;
  if (a.Date.isValid() != b.Date.isValid()) return a.Date.isValid();
  if (a.Date != b.Date) return a.Date < b.Date;
  // A missing time counts as midnight, so such a reading comes before the later ones of its day.
  const QTime ta = a.Time.isValid() ? a.Time : QTime(0, 0), tb = b.Time.isValid() ? b.Time : QTime(0, 0);
  if (ta != tb) return ta < tb;
  return A.Stored < B.Stored;
}

struct TStrike {
  QString Depth;
  QDateTime Time;  // invalid unless date and time are known
  // The minutes already used in this strike's WSTD rows.
  QSet<qint64> Minutes;
};

}  // namespace

// The unit decides the precision: 14:07:09 adds nothing for "yyyy-mm-dd", "T14:07" for a unit up
// to minutes and ":09" more for the one with seconds. A missing time is written as 00:00.
QString AGSDateTimeText(const QDate& ADate, const QTime& ATime, const QString& AUnit) {
  if (!ADate.isValid()) return QString();
  const QTime t = ATime.isValid() ? ATime : QTime(0, 0);
  QString text = ADate.toString(QStringLiteral("yyyy-MM-dd"));
  if (AUnit.startsWith(QStringLiteral("yyyy-mm-ddThh:mm"))) text += u'T' + t.toString(QStringLiteral("HH:mm"));
  if (AUnit == u"yyyy-mm-ddThh:mm:ss") text += u':' + t.toString(QStringLiteral("ss"));
  return text;
}

QList<std::pair<QString, QStringList>> AGSWaterHeadings() {
  return {{QStringLiteral("WSTG"), kWSTG},
          {QStringLiteral("WSTD"), kWSTD},
          {QStringLiteral("MONG"), kMONG},
          {QStringLiteral("MOND"), kMOND}};
}

QList<QList<QStringList>> AGSWaterGroups(const QList<TAGSWaterReading>& AReadings, QStringList& AProtocol) {
  const QString strikeUnit = Unit("WSTG", "WSTG_DTIM"), readingUnit = Unit("MOND", "MOND_DTIM");
  const QString depthUnit = Unit("WSTG", "WSTG_DPTH");
  // Each location's readings, locations in the order they come.
  QStringList locations;
  QHash<QString, QList<TOrdered>> byLocation;
  for (qsizetype i = 0; i < AReadings.size(); ++i) {
    const TAGSWaterReading& r = AReadings.at(i);
    if (!byLocation.contains(r.Location)) locations << r.Location;
    if (std::isfinite(r.Depth)) {
      byLocation[r.Location] << TOrdered{&r, i};
      continue;
    }
    AProtocol << QStringLiteral("%1, water level \"%2\" of %3: it has no depth and is not written.")
                     .arg(r.Location, r.KindText,
                          r.Date.isValid() ? r.Date.toString(QStringLiteral("yyyy-MM-dd")) : QStringLiteral("no date"));
    // Creates an empty entry, so that a later reading of this location does not list it again and
    // write its rows twice.
    byLocation[r.Location];
  }
  QList<QStringList> strikes, details, points, readings;
  for (const QString& location : locations) {
    QList<TOrdered> ordered = byLocation.value(location);
    std::stable_sort(ordered.begin(), ordered.end(), Earlier);
    QList<TStrike> known;
    qint32 reference = 0;
    for (const TOrdered& o : ordered) {
      const TAGSWaterReading& r = *o.Reading;
      const QString depth = AGSDepthText(r.Depth);
      const bool newDepth = std::none_of(known.begin(), known.end(), [&](const TStrike& s) { return s.Depth == depth; });
      // Depths are compared as written: 3.201 and 3.204 are both "3.20", so the second one becomes
      // a monitoring row and a location's strike depths stay unique.
      if (r.Kind == AGSWaterKindEncountered && newDepth) {
        known << TStrike{depth, r.Date.isValid() && r.Time.isValid() ? QDateTime(r.Date, r.Time) : QDateTime(), {}};
        strikes << Data({location, depth, AGSDateTimeText(r.Date, r.Time, strikeUnit), r.KindText});
        continue;
      }
      // A risen or fallen level belongs to the latest strike when the minutes after it are known.
      if ((r.Kind == AGSWaterKindRisen || r.Kind == AGSWaterKindFallen) && !known.isEmpty() &&
          known.last().Time.isValid() && r.Date.isValid() && r.Time.isValid()) {
        TStrike& strike = known.last();
        // Whole minutes, the rest dropped: a strike at 10:00:00 and a level at 10:20:40 give 20. A
        // second level in the same minute goes to the monitoring rows.
        const qint64 minutes = strike.Time.secsTo(QDateTime(r.Date, r.Time)) / 60;
        if (minutes >= 0 && !strike.Minutes.contains(minutes)) {
          strike.Minutes << minutes;
          details << Data({location, strike.Depth, QString::number(minutes), depth, r.KindText});
          continue;
        }
      }
      // The point's row is written once, before the location's first monitoring reading; the
      // reference then counts from 1 in each location.
      if (reference == 0)
        points << Data({location, kMonitoringPoint, kMonitoringDistance, QStringLiteral("Water levels read in the borehole")});
      readings << Data({location, kMonitoringPoint, kMonitoringDistance, AGSDateTimeText(r.Date, r.Time, readingUnit),
                        QStringLiteral("WDEP"), QString::number(++reference), depth, depthUnit, r.KindText});
    }
  }
  QList<QList<QStringList>> groups;
  const QList<QList<QStringList>> rows = {strikes, details, points, readings};
  const auto headings = AGSWaterHeadings();
  // Rows and headings are paired by index, so both lists must keep the same order; a group without
  // rows is left out with its header.
  for (qsizetype g = 0; g < headings.size(); ++g) {
    if (rows.at(g).isEmpty()) continue;
    groups << AGS41GroupHeader(headings.at(g).first, headings.at(g).second) + rows.at(g);
  }
  return groups;
}
