#pragma once
// The water levels of the AGS export. A stored level is a reading of one kind (the kind's
// ground-water type: 1 encountered, 2 fallen, 3 risen, 4 rest level, 6 at the end of
// drilling, ...), and the AGS 4.1 dictionary has three places for readings:
//   WSTG  a water strike, keyed by location and depth: an encountered level, the first at
//         its depth in the location;
//   WSTD  a reading of that strike, keyed by the minutes after it: a risen or fallen level
//         whose time and the strike's time are both known, at most one per minute;
//   MONG  one monitoring point per location with readings that are neither ("WL", at the
//   MOND  location's datum), and a monitoring reading each, keyed by its date and time and
//         a running reference, so any number of readings at one depth or on one day stay
//         apart.
// Headings, units and types are the dictionary's. A reading stored without a time of day
// is written at the day's start.

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>
#include <QTime>
#include <limits>
#include <utility>

struct TAGSWaterReading {
  // The LOCA_ID as written.
  QString Location;
  double Depth = std::numeric_limits<double>::quiet_NaN();
  QDate Date;
  // Invalid when none is stored.
  QTime Time;
  qint32 Kind = 0;
  QString KindText;
};

inline constexpr qint32 AGSWaterKindEncountered = 1;
inline constexpr qint32 AGSWaterKindFallen = 2;
inline constexpr qint32 AGSWaterKindRisen = 3;

// The groups WSTG, WSTD, MONG and MOND, each its four header rows and DATA rows, of the
// readings given (of any number of locations, each location's in the order stored); a group
// without rows is left out. A reading without a depth is no row: AProtocol names it.
QList<QList<QStringList>> AGSWaterGroups(const QList<TAGSWaterReading>& AReadings, QStringList& AProtocol);

// The headings the water groups are written with, for the units and types a file lists.
QList<std::pair<QString, QStringList>> AGSWaterHeadings();

// A date and time in the form of a DT unit of the dictionary ("yyyy-mm-dd",
// "yyyy-mm-ddThh:mm", "yyyy-mm-ddThh:mm:ss"); an invalid time is the day's start, an invalid
// date an empty text.
QString AGSDateTimeText(const QDate& ADate, const QTime& ATime, const QString& AUnit);
