#pragma once
// The database of a request: the data pool's database, opened through the collection of
// the application with the pool's login. Called by the answer producers on the thread
// that runs the request (the executor thread, which owns every connection).

class TVClass_Database;
class TVClass_HTTP_RequestWorker;
class IVardokRequestParams;

// Never nil: a request without a data pool raises 8159, an unknown database 2465 and a
// refused open 8797.
TVClass_Database* RequestDatabaseNeeded(IVardokRequestParams& AParams);
TVClass_Database* RequestDatabaseNeeded(TVClass_HTTP_RequestWorker& AWorker);
