#pragma once
// The SQL log: every gateway reports what it sends to its database (command sets,
// statements, DDL, blobs, metadata reads) to its own logger, and all loggers write
// lines into one process-wide log target. The system attaches no target by itself:
// without one, every logger operation returns at once.
//
// The target is shared without a lock, as the database work it records is: callers
// that log from several threads serialise their database work. Attach and detach a
// target only while no database work runs.

#include <QString>
#include <QStringList>
#include <QtGlobal>
#include <exception>

// The one log target of the process: the command-set counter, the last memory reading
// and the log lines. An entry may hold several lines joined by CR LF; an empty entry
// is an empty line.
class TVDODatabaseLogTarget {
 public:
  qint32 CommandCounter = 0;
  quint32 LastMemory = 0;
  QStringList Lines;

  void AddLine(const QString& AText) { Lines.append(AText); }
  void AddEmptyLine() { Lines.append(QString()); }
};

// Attaches the target (not owned; nil detaches). Returns the one attached before.
TVDODatabaseLogTarget* VDO_AttachLogTarget(TVDODatabaseLogTarget* ATarget);
TVDODatabaseLogTarget* VDO_LogTarget();

// Command-set tags.
inline constexpr const char* VDOLogTag_ReadCmdSet = "READCMDSET:";
inline constexpr const char* VDOLogTag_DDLCmdSet = "DDLCMDSET:";
inline constexpr const char* VDOLogTag_ExecCmdSet = "EXECCMDSET:";
inline constexpr const char* VDOLogTag_ReadBlob = "READBLOB:";
inline constexpr const char* VDOLogTag_WriteBlob = "WRITEBLOB:";
// Command tags.
inline constexpr const char* VDOLogTag_Query = "QUERY";
inline constexpr const char* VDOLogTag_ParamQuery = "PARAMQUERY";
inline constexpr const char* VDOLogTag_Execute = "EXECUTE";
inline constexpr const char* VDOLogTag_CreateTable = "CREATETABLE:";
inline constexpr const char* VDOLogTag_CreateIndex = "CREATEINDEX:";
inline constexpr const char* VDOLogTag_DropTable = "DROPTABLE:";
inline constexpr const char* VDOLogTag_DropFields = "DROPFIELDS:";
inline constexpr const char* VDOLogTag_AlterTable = "ALTERTABLE:";
inline constexpr const char* VDOLogTag_DropIndex = "DROPINDEX:";
inline constexpr const char* VDOLogTag_TableExist = "TABLEEXIST:";
inline constexpr const char* VDOLogTag_CheckTable = "CHECKTABLE:";
inline constexpr const char* VDOLogTag_GetTableNames = "GETTABLENAMES";
// Success messages of the existence test.
inline constexpr const char* VDOLogResult_True = "RESULT:TRUE";
inline constexpr const char* VDOLogResult_False = "RESULT:FALSE";

// The logger of one gateway.
class TVDODatabaseLogger {
 public:
  bool Suspended() const { return FSuspended; }
  void SetSuspended(bool V) { FSuspended = V; }
  // A target is attached and the logger is not suspended.
  bool Active() const;

  // Raises the command counter; "__________" + counter (5 digits) + "__Begin: " + header
  // + "____" + database name; an empty line.
  void VDO_AddLogHeader(const QString& AHeader, const QString& ADatabaseName);
  // An empty line; "___________________End: " + footer; an empty line.
  void VDO_AddLogFooter(const QString& AFooter);
  // Starts the command clock; the start time, four blanks, tag and ":"; an empty line;
  // the statement wrapped at 80 columns when there is one.
  void VDO_AddLogCmd(const QString& ACmdTag, const QString& AStatement);
  // The text wrapped at 80 columns; an empty line.
  void VDO_AddLogLine(const QString& AText);
  // An empty line; "Records: " + count.
  void VDO_AddLogRecordCount(qint32 ARecordCount);
  // Rows 1 to 20 only: "RECnn:-----", an empty line and the parameter text.
  void VDO_AddLogRecordParameters(qint32 ARowNumber, const QString& AParameterText);
  // Above 20 rows: message 2061 with the number of rows not listed.
  void VDO_AddLogRecordMore(qint32 ARecordCount);
  // An empty line; "OK:  " + elapsed time (+ "    -> " + message); 35 "_"; an empty line.
  void VDO_AddLogSuccess(const QString& AMessage = QString());
  // An empty line; "Exception:  " + elapsed time; an empty line; the error's detail
  // lines from the last to the first (another error's message); an empty line.
  void VDO_AddLogExc(const std::exception& E);
  // "MEM: " + time of day + "  -  " + allocated bytes + "  -  " + change since the last
  // reading; an empty line.
  void VDO_LOGMemory();
  // "REC" + number (zero-padded to the width) + ":-----" + CR LF + CR LF.
  static QString VDO_LogCounter(qint32 ANumber, qint32 AWidth);

 private:
  double FCmdStart = 0;
  bool FSuspended = false;
};
