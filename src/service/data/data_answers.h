#pragma once
// The data requests of the HTTP road answered by the data dispatcher.

#include "service/web_site.h"

class THTTP_DataHelper;
class THTTP_SystemHelper;
class TVClass_HTTP_RequestWorker;

// Answers GetData, SetData, NewData and raw-data requests (JSON, or CSV for raw data
// with Dataformat=CSV); false for every other request type.
bool ProduceDataAnswer(TVardokHTTPRequestType AType, TVClass_HTTP_RequestWorker& AWorker,
                       THTTP_DataHelper& ADispatcher);

// Answers "/SystemData" (JSON); false for every other request type.
bool ProduceSystemDataAnswer(TVardokHTTPRequestType AType, TVClass_HTTP_RequestWorker& AWorker,
                             THTTP_SystemHelper& AHelper);
