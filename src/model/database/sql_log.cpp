/*
 * Writes the text lines of the SQL log into the attached target. One command runs through
 * VDO_AddLogCmd, which stores its start time in the logger, and ends in VDO_AddLogSuccess or
 * VDO_AddLogExc, which measure from that time, so the start must be logged first. The command
 * counter, the lines and the last memory reading live in the target and are therefore common to
 * all loggers, while the clock and the suspended switch belong to one logger.
 */
#include "model/database/sql_log.h"

#include <QDateTime>
#include <atomic>

#include "core/date_format_settings.h"
#include "core/date_text.h"
#include "core/messages.h"
#include "core/number_text.h"
#include "core/shell_dialogs.h"
#include "core/text_primitives.h"
#include "core/text_search.h"
#include "core/vardok_error.h"

namespace {

// Only the exchange and reading of this pointer are atomic; the counter and lines behind it have
// no such protection.
std::atomic<TVDODatabaseLogTarget*> gLogTarget{nullptr};

constexpr qint32 kWrapColumns = 80;
// Both the row listing and the message about the remaining rows use this limit, so the two always
// add up: of 23 rows, 20 are listed and 3 are reported as left out.
constexpr qint32 kListedRows = 20;

double NowValue() { return DateTimeValueFromQt(QDateTime::currentDateTime()); }

// Every line of the text word-wrapped at 80 columns, joined by CR LF, without
// leading empty lines.
QString Wrapped(const QString& AText) {
  QString wrapped = StrWrapLines(AText, kWrapColumns);
  const QString lineBreak = QStringLiteral("\r\n");
  while (wrapped.startsWith(lineBreak)) wrapped.remove(0, lineBreak.size());
  return wrapped;
}

// The time since the start of the command as hours:minutes:seconds:milliseconds.
QString Elapsed(double AStart) {
  double span = NowValue() - AStart;
  // The system clock can be set back while a command runs; the elapsed time is then shown as zero
  // instead of negative.
  if (span < 0) span = 0;
  return StrFormatTimeFull(span);
}

}  // namespace

TVDODatabaseLogTarget* VDO_AttachLogTarget(TVDODatabaseLogTarget* ATarget) {
  // Fetching the old target and storing the new one is a single step, so the caller can keep the
  // result and attach it again later.
  return gLogTarget.exchange(ATarget);
}

// Acquire pairs with the exchange above: a thread that sees the pointer also sees the target as it
// was set up before attaching.
TVDODatabaseLogTarget* VDO_LogTarget() { return gLogTarget.load(std::memory_order_acquire); }

bool TVDODatabaseLogger::Active() const { return !FSuspended && VDO_LogTarget() != nullptr; }

void TVDODatabaseLogger::VDO_AddLogHeader(const QString& AHeader, const QString& ADatabaseName) {
  if (!Active()) return;
  TVDODatabaseLogTarget* t = VDO_LogTarget();
  ++t->CommandCounter;
  t->AddLine(StrRepeatChar(u'_', 10) + StrFormatIntZeroPad(t->CommandCounter, 5) +
             QStringLiteral("__Begin: ") + AHeader + StrRepeatChar(u'_', 4) + ADatabaseName);
  t->AddEmptyLine();
}

void TVDODatabaseLogger::VDO_AddLogFooter(const QString& AFooter) {
  if (!Active()) return;
  TVDODatabaseLogTarget* t = VDO_LogTarget();
  t->AddEmptyLine();
  t->AddLine(StrRepeatChar(u'_', 19) + QStringLiteral("End: ") + AFooter);
  t->AddEmptyLine();
}

void TVDODatabaseLogger::VDO_AddLogCmd(const QString& ACmdTag, const QString& AStatement) {
  if (!Active()) return;
  TVDODatabaseLogTarget* t = VDO_LogTarget();
  // A logger has one clock, so a further command on it overwrites this start time.
  FCmdStart = NowValue();
  t->AddLine(StrFormatDateTimeISO(FCmdStart) + StrRepeatChar(u' ', 4) + ACmdTag + u':');
  t->AddEmptyLine();
  if (!AStatement.isEmpty()) t->AddLine(Wrapped(AStatement));
}

void TVDODatabaseLogger::VDO_AddLogLine(const QString& AText) {
  if (!Active()) return;
  TVDODatabaseLogTarget* t = VDO_LogTarget();
  t->AddLine(Wrapped(AText));
  t->AddEmptyLine();
}

void TVDODatabaseLogger::VDO_AddLogRecordCount(qint32 ARecordCount) {
  if (!Active()) return;
  VDO_LogTarget()->AddEmptyLine();
  VDO_AddLogLine(GetMsgLabel(5210) + u' ' + QString::number(ARecordCount));
}

void TVDODatabaseLogger::VDO_AddLogRecordParameters(qint32 ARowNumber,
                                                    const QString& AParameterText) {
  // Row numbers count from 1: row 20 is still written, row 21 is not.
  if (!Active() || ARowNumber > kListedRows) return;
  VDO_AddLogLine(VDO_LogCounter(ARowNumber, 2) + AParameterText);
}

void TVDODatabaseLogger::VDO_AddLogRecordMore(qint32 ARecordCount) {
  if (!Active() || ARecordCount <= kListedRows) return;
  VDO_AddLogLine(GetMsgTextFmt(2061, {ARecordCount - kListedRows}));
}

void TVDODatabaseLogger::VDO_AddLogSuccess(const QString& AMessage) {
  if (!Active()) return;
  TVDODatabaseLogTarget* t = VDO_LogTarget();
  t->AddEmptyLine();
  QString line = QStringLiteral("OK:  ") + Elapsed(FCmdStart);
  if (!AMessage.isEmpty()) line += QStringLiteral("    -> ") + AMessage;
  t->AddLine(line);
  t->AddLine(StrRepeatChar(u'_', 35));
  t->AddEmptyLine();
}

void TVDODatabaseLogger::VDO_AddLogExc(const std::exception& E) {
  if (!Active()) return;
  TVDODatabaseLogTarget* t = VDO_LogTarget();
  t->AddEmptyLine();
  t->AddLine(QStringLiteral("Exception:  ") + Elapsed(FCmdStart));
  t->AddEmptyLine();
  const auto* ve = dynamic_cast<const EVardokError*>(&E);
  // An EVardokError with an empty list has nothing to show here and takes the other branch too.
  if (ve && !ve->Errors().isEmpty()) {
    const QStringList& lines = ve->Errors();
    for (qsizetype i = lines.size() - 1; i >= 0; --i) t->AddLine(lines.at(i));
  } else {
    // An error without detail lines still says what went wrong.
    t->AddLine(ErrorMessage(E));
  }
  t->AddEmptyLine();
}

void TVDODatabaseLogger::VDO_LOGMemory() {
  if (!Active()) return;
  TVDODatabaseLogTarget* t = VDO_LogTarget();
  const quint32 m = static_cast<quint32>(GetAllocatedMemorySize());
  // Subtracting in signed 64 bits lets a drop come out negative: 60 after 100 gives -40. The first
  // reading of a new target is compared with 0, so its change equals the whole amount.
  const qint64 change = static_cast<qint64>(m) - static_cast<qint64>(t->LastMemory);
  t->AddLine(QStringLiteral("MEM: ") + StrFormatTimeFull(NowValue()) + QStringLiteral("  -  ") +
             QString::number(m) + QStringLiteral("  -  ") + QString::number(change));
  t->AddEmptyLine();
  t->LastMemory = m;
}

QString TVDODatabaseLogger::VDO_LogCounter(qint32 ANumber, qint32 AWidth) {
  return QStringLiteral("REC") + StrFormatIntZeroPad(ANumber, AWidth) +
         QStringLiteral(":-----\r\n\r\n");
}
