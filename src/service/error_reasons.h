#pragma once
// What an error answer says: its status (a missing thing 404, a wrong request 400, a busy
// database 503, a fault of the service, the database or the disk 500) and its reason in
// words, the same on
// every road (JSON errors of the data API, portal error pages, the HTTP bridge's last
// resort). A foreign error's text (a driver's, the platform's) may name statements,
// tables or paths: its reason is the kind of fault, and its text goes to the logs only.

#include <QString>

#include <exception>

class EVardokError;

// Messages that say a thing the request names is not there: a file, a data pool, a
// layout, a report, a map, a document, an object, report data of the objects.
bool NamesAMissingThing(const EVardokError& AError);
// A fault of the service, the database or the disk rather than of the request: foreign
// errors (message 2000), errors that carry a fault kind (but a value the database refused,
// which is the request's), and the categories of the database layer, of file access and of
// the system.
bool IsServiceFault(const std::exception& AError);
// The status of a portal page's or other HTML error answer: 404 for a missing thing, 503
// for a database another connection holds, 500 for a fault of the service, 400 for a fault
// of the request's fields (URL, request and validation categories), 500 for anything else.
int PageErrorStatus(const std::exception& AError);
// The status of a JSON error of the data API: 404 for a missing thing, 503 for a database
// another connection holds, 500 for a fault of the service, 400 for everything else.
int JSONErrorStatus(const std::exception& AError);
// The seconds a busy database's answer asks the client to wait before it tries again
// (its Retry-After); 0 for any other error.
int BusyRetryAfter(const std::exception& AError);
// The reason an answer gives: for a foreign error the kind of fault in words
// (`FaultKindText`), else the error's own message on one line; secrets masked and the
// paths of the data folder shown below it (WithoutDataFolder).
QString ErrorReason(const std::exception& AError);
// The text with every path of the program-data folder (as configured and as its real
// path) shown relative to it: where the service keeps its files is no client's business.
QString WithoutDataFolder(QString AText);
