// What an error answer says, on every road: a missing thing 404, a wrong request 400, a
// fault of the service, the database or the disk 500, each with its reason; a foreign
// error by the kind of its fault, never its driver's text, and no secret in any reason.

#include <gtest/gtest.h>

#include <stdexcept>

#include "core/vardok_error.h"
#include "service/error_reasons.h"
#include "support/message_suite.h"

// Checks how an exception becomes an answer: its status on a page, its status as JSON, the reason
// shown to the client and the retry time. Driver, Busy and Wrapped build the errors, one table
// pairs each with its expected values, and one loop runs them all through the same four functions.
// This overload makes GoogleTest print a QString as readable text when a comparison fails.
void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

namespace {

class ErrorReasons : public MessageSuite {};

// The text imitates a driver's message and contains an SQL statement, so a reason that passed it
// on would be caught by the INSERT check in the loop. Only the fault kind differs between the
// cases.
EVardokError Driver(TVardokFaultKind AKind) {
  EVardokError e(2000, QStringLiteral("D: database or disk is full (INSERT INTO VARDOK_LOC_LOCREG ...)"), EC_VDO_Error);
  e.SetFaultKind(AKind);
  return e;
}

// The gateway's error of a wait for another connection's lock that gave up.
EVardokError Busy() {
  // Unlike Driver(FK_Busy), this message names the database and is meant for the client, so it is
  // expected word for word; the driver's version is replaced by a general sentence.
  EVardokError e = EVardokError::CreateStr(QStringLiteral("The database 'Vardok' is busy: another connection holds its lock."),
                                           EC_VDO_Error);
  e.SetFaultKind(FK_Busy);
  return e;
}

// Throws and catches at once to get the wrapped error as a value. The last return is reached only
// if nothing was thrown and then gives back the inner error unwrapped.
EVardokError Wrapped(const EVardokError& AInner) {
  try {
    RaiseWrappedErrorRes(AInner, 1, 2885);
  } catch (const EVardokError& e) {
    return e;
  }
  return AInner;
}

TEST_F(ErrorReasons, StatusAndReasonByTheKindOfError) {
  // The text holds a path, and the expected reason is a general sentence, so nothing of what() may
  // show through.
  const std::runtime_error foreign("std::bad_alloc in /srv/secret/path");
  // The entries made with new belong to the loop, which deletes them; foreign lives on the stack
  // and must outlive the table. The two statuses differ in one case only: a fault of the
  // configuration is 500 on a page but 400 as JSON. Wrapping changes nothing for a full disk,
  // while a wrapped busy error puts the outer message 2885 in front of the inner one.
  const struct {
    const char* What;
    const std::exception* Error;
    int Page;
    int JSON;
    QString Reason;
  } cases[] = {
      {"a full disk under the driver", new EVardokError(Driver(FK_DiskFull)), 500, 500,
       QStringLiteral("The database could not be written: the disk is full.")},
      {"a full disk, wrapped", new EVardokError(Wrapped(Driver(FK_DiskFull))), 500, 500,
       QStringLiteral("The database could not be written: the disk is full.")},
      {"a read-only database", new EVardokError(Driver(FK_ReadOnly)), 500, 500,
       QStringLiteral("The database could not be written: it is read-only.")},
      {"a database another connection holds", new EVardokError(Busy()), 503, 503,
       QStringLiteral("The database 'Vardok' is busy: another connection holds its lock.")},
      {"a busy database, wrapped", new EVardokError(Wrapped(Busy())), 503, 503,
       EVardokError::CreateRes(2885).Message() +
           QStringLiteral(" The database 'Vardok' is busy: another connection holds its lock.")},
      {"a busy database under the driver", new EVardokError(Driver(FK_Busy)), 503, 503,
       QStringLiteral("The database is busy: another connection holds it. Please try again.")},
      {"a driver error of no known kind", new EVardokError(Driver(FK_Database)), 500, 500,
       QStringLiteral("The database refused the operation.")},
      {"a value the database refused", new EVardokError(Driver(FK_RefusedValue)), 400, 400,
       QStringLiteral("The database refused a value of the request.")},
      {"a foreign exception", &foreign, 500, 500, QStringLiteral("The service failed: an internal error.")},
      {"a missing layout", new EVardokError(EVardokError::CreateResFmt(8511, EC_WebService_URL_Error, {QStringLiteral("X")})),
       404, 404, QStringLiteral("The requested layout [X] has not been configured for the website.")},
      {"report data without content", new EVardokError(EVardokError::CreateRes(4614)), 404, 404,
       QStringLiteral("There were no data collected.")},
      {"a wrong request", new EVardokError(EVardokError::CreateRes(11136, EC_WebRequestError)), 400, 400,
       QStringLiteral("Please only use one ObjectID in the SetData function")},
      {"a refused value", new EVardokError(EVardokError::CreateStr(QStringLiteral("Row 1: DEPTH is no number."), EC_ValidationError)),
       400, 400, QStringLiteral("Row 1: DEPTH is no number.")},
      {"a fault of the configuration", new EVardokError(EVardokError::CreateRes(10366, EC_WebService_Config_Error)), 500, 400,
       EVardokError::CreateRes(10366).Message()},
      {"a file that cannot be read", new EVardokError(EVardokError::CreateStr(QStringLiteral("The log cannot be read."), EC_IOError)),
       500, 500, QStringLiteral("The log cannot be read.")},
      {"a secret in a message", new EVardokError(EVardokError::CreateStr(QStringLiteral("Bad link /x?token=abc&b=1"), EC_WebRequestError)),
       400, 400, QStringLiteral("Bad link /x?token=***&b=1")},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(PageErrorStatus(*c.Error), c.Page) << c.What;
    EXPECT_EQ(JSONErrorStatus(*c.Error), c.JSON) << c.What;
    // In the case with a secret, token=abc must come out as token=*** while the harmless b=1 stays
    // readable.
    EXPECT_EQ(ErrorReason(*c.Error), c.Reason) << c.What;
    EXPECT_FALSE(ErrorReason(*c.Error).contains(QLatin1String("INSERT"))) << c.What;
    // Only a busy database's answer asks the client to try again after a while.
    EXPECT_EQ(BusyRetryAfter(*c.Error), c.JSON == 503 ? 2 : 0) << c.What;
    // Deleting through a pointer to std::exception is well defined because its destructor is
    // virtual.
    if (c.Error != &foreign) delete c.Error;
  }
}

}  // namespace
