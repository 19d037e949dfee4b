#pragma once
// The AGS export: the objects of an object-query node, or the one object of an object
// node, as an AGS 4.0 or 4.1 transfer file in UTF-8. The method writes the TRAN group (from
// its one-row table) and the DETL group (layer descriptions) itself, and the water-level
// groups for a layout with the comment parameter "WATERLEVELS=1"; every other group is
// written by a layout of the configuration layout list (".AED") named in its report
// "AGSExport", each layout naming its group in the comment parameter "AGSEXPORT".

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <utility>

#include "exchange/publication/publication_method.h"
#include "objectmanager/publication_node_access.h"

class TVClass_Table;
class TVClass_Record;
class TVClass_VQQuery;
class TVClass_VQResult;
class TVClass_VQResultObject;
class TVClass_VardokObject;
struct TAGSWaterReading;
struct TAGSStoredPoint;

// The LOCA_ID of each object of a file. The configuration's rows name their object by an
// id that begins with the object's id (project and number, the first 10 characters of an
// object or record id); the export writes the object's long name as the file holds it (a
// character the rules do not allow as the stand-in, ags_lines.h), made unique where that
// repeats (the later objects by object id get "_2", "_3", ...), and says both in its protocol.
struct TAGSLocationIDs {
  struct TLocation {
    QString ObjectID;
    QString Name;
  };
  void Build(const QList<TLocation>& ALocations);
  // The LOCA_ID of the object the id belongs to; any other text stands as it is.
  QString ID(const QString& AObjectIDText) const;
  QHash<QString, QString> ByObject;
  QStringList Protocol;
};

// The files of an export of one file per object: the prefix, the object's display name made
// a valid file name (its id when it has none) and ".AGS"; a name longer than a file name can
// be (MaxFileNameBytes, the prefix's own part counted) is cut in whole characters; where that
// is another object's file already (by object id, case ignored) "_2", "_3", ... come before
// ".AGS". Each cut and each suffix is said in a protocol line.
class TAGSSingleFileNames {
 public:
  explicit TAGSSingleFileNames(const QString& APrefix) : FPrefix(APrefix) {}
  // The names of the query's objects that AWritten takes.
  void Build(const TVClass_VQQuery& AQuery, QStringList& AProtocol,
             const std::function<bool(const TVClass_VQResultObject&)>& AWritten);
  QString Name(const TVClass_VQResultObject* AObject) const { return FByObject.value(AObject); }

 private:
  QString FPrefix;
  QHash<const TVClass_VQResultObject*, QString> FByObject;
};

// Before a group's rows (GROUP, HEADING, UNIT, TYPE, DATA; fields without "DATA" etc.
// quoting) are written: the LOCA_ID column's object numbers become the objects' ids, and
// each field of a DATA, UNIT or TYPE row that is not written as it stands (a line break, a
// character written as the stand-in) adds a protocol line naming the object (or the row),
// the group and heading, and each change. A number a layout wrote in the exponent form in a
// column of the type "nDP" (a value of 1e300 or 1e-300) is written with n decimals where
// that takes 15 digits at most ("0.00"), else not at all, and named so.
void PrepareAGSRows(QList<QStringList>& ARows, const TAGSLocationIDs& AIDs, QStringList& AProtocol);

class TVClass_PublicationMethodExportAGS : public TVClass_PublicationMethod {
  VARDOK_CLASS(TVClass_PublicationMethodExportAGS, TVClass_PublicationMethod)
 public:
  // TRAN fields by index.
  enum : qint32 {
    tran_ISNO, tran_DATE, tran_PROD, tran_STAT, tran_DESC, tran_AGS, tran_RECV, tran_DLIM, tran_RCON, tran_REM,
    tran_FieldCount
  };

  void CreateRuntimeData() override;
  void FreeRuntimeData() override;
  void AfterInitProperties() override;
  void InitHelp() override { SetHelpClassID(56); }
  QString GetUserClassName() const override;
  void InitMethod() override;
  void Execute() override;
  bool GetExecuteEnabled() const override;
  qint32 MethodVUID() const override { return 73; }

  // TRAN_AGS "4.1" when the name holds "AGSExport_4-1" (case-sensitive), else "4.0".
  void SetAGSVersion(const QString& AFileName);
  // "GEOL", "DETL", "TRAN" and the groups the configuration's layouts name.
  void PrepareBlockList();
  bool IsGroupEnabled(const QString& AGroupName) const;
  // Sorted, no duplicates, case ignored.
  void AddToBlockList(const QString& AGroupName);
  const QStringList& BlockList() const { return FBlockList; }

  TVClass_Table* TRANTable() const { return FTRANTable.get(); }
  QString TRANValue(qint32 AIndex) const;
  void SetTRANValue(qint32 AIndex, const QString& AValue);

  // The query's objects written per the mode and switches; answers the warning text, the
  // protocol (empty when there is none): the legend calculation's failure first, then one
  // line per repeated or missing name, per value not written as stored and per water level
  // without a depth. Raises 3304 when the configuration has no report "AGSExport", 3692 when
  // the configuration file is missing.
  QString ExportQueryToAGS(TVClass_VQQuery& AQuery, const QString& AProjectID, qint32 AObjectNumber);

  // The DETL rows of one loaded object for the description descriptor, named by AKey (by
  // the object's long name when AKey is null); answers the legend calculation's error text
  // (empty when none).
  QString AddDETLRows(TVClass_VardokObject& AObject, const QString& ADescriptor, QList<QStringList>& ARows,
                      const QString& AKey = QString()) const;

  // What a desktop shows in a box at the end of a run; the service logs it.
  struct TNotice {
    QString Text;
    QString Caption;
    bool Warning = false;
  };
  TNotice LastNotice;

  QString FUsedConfigFile;
  bool FUseSingleFiles = false;
  bool FUseBlockList = false;
  qint32 FDescriptionItemIndex = -1;
  QString FDescriptionTypeDesc;
  TExportMode FExportMode = em_Query;
  QString FExportFileName;

 private:
  void CreateTRANTable();
  void RegisterAGSVersionDictionary();
  void ExportToAGS();
  // An empty TRAN_PROD, TRAN_STAT or TRAN_RECV is written with its setting (same name, in
  // the export's registry section) or a default, as the 4.1 rules require them.
  void AddTRANGroup(QStringList& ALines, QStringList& AProtocol) const;
  void AddDETLGroup(QStringList& ALines, const TVClass_VQResult& ASource, const TAGSLocationIDs& ALocations,
                    QString& AWarning, QStringList& AProtocol) const;
  // The groups of the water levels of the pass's objects (ags_water_levels.h), for a layout
  // with the comment parameter "WATERLEVELS=1".
  void AddWaterLevelGroups(QStringList& ALines, const TVClass_VQResult& ASource, const TAGSLocationIDs& ALocations,
                           QStringList& AProtocol) const;
  static void AddWaterReadings(const TVClass_VardokObject& AObject, const QString& ALocation,
                               QList<TAGSWaterReading>& AReadings);
  // The source's objects by id with their names and stored coordinates.
  QList<TAGSLocationIDs::TLocation> Locations(const TVClass_VQResult& ASource, QList<TAGSStoredPoint>& APoints) const;
  void Notify(const QString& AText, quint16 ACaption, bool AWarning);

  std::unique_ptr<TVClass_Table> FTRANTable;
  TVClass_Record* FTRANRecord = nullptr;
  QStringList FBlockList;
};

// The groups the method writes itself (TRAN, DETL) with their headings.
QList<std::pair<QString, QStringList>> AGSMethodHeadings();

// The depth text of AGS rows: 2 decimals, ".", rounded half away from zero.
QString AGSDepthText(double ADepth);
