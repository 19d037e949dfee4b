#pragma once
// LOCA's coordinates in one coordinate system per file. The file's system is the one most
// of its located objects are stored in (on a tie, that of the first by object id); an
// object stored in another is transformed into it. The systems are those the installation
// knows, as the maps know them (the projection registry's and those of the configuration's
// "*.PRJ" files), transformed as the maps transform them. A projected system is written in
// LOCA_NATE and LOCA_NATN, a geographic one in LOCA_LAT and LOCA_LON (degrees, minutes and
// seconds, as the dictionary has them); LOCA_GREF names the system by its EPSG code, listed
// in ABBR with the system's name. The values keep the stored precision: as many decimals as
// a stored value has (a transformed one to the millimetre), the type of the column saying
// how many ("3DP"), listed in TYPE.

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <QtGlobal>

struct TAGSStoredPoint {
  QString ObjectID;
  double X = 0;
  double Y = 0;
  qint32 EPSG = 0;
};

class TAGSCoordinates {
 public:
  // The plan for the file's objects; a point at 0/0 has no coordinates. Each transformed
  // object, and each whose coordinates cannot be written, adds a protocol line.
  void Build(const QList<TAGSStoredPoint>& APoints, QStringList& AProtocol);

  // The rows of one group as a layout gave them (GROUP, HEADING, UNIT, TYPE, DATA; the
  // LOCA_ID column still the object ids): LOCA gets the coordinates where its heading has a
  // coordinate column; ABBR the system's code and TYPE the coordinates' types, each once.
  void PrepareRows(QList<QStringList>& ARows) const;

  qint32 FileEPSG() const { return FEPSG; }
  bool Geographic() const { return FGeographic; }
  // The type of the coordinate columns: "nDP" (projected or unknown system) or "DMS".
  QString CoordinateType() const;

 private:
  struct TWritten {
    QString First;  // easting or latitude
    QString Second; // northing or longitude
  };
  void PrepareLOCA(QList<QStringList>& ARows) const;

  qint32 FEPSG = 0;
  bool FGeographic = false;
  QString FSystemName;
  qint32 FDecimals = 2;
  QHash<QString, TWritten> FByObject;
  bool FAny = false;
};

// A geographic coordinate in degrees written as the dictionary's DMS type: "-d:mm:ss.s..."
// with the seconds' decimals given.
QString AGSDegreesMinutesSeconds(double ADegrees, qint32 ASecondDecimals);
