#include "service/request_database.h"

#include "core/vardok_error.h"
#include "data/databases/databases.h"
#include "service/request_params.h"
#include "service/request_worker.h"

TVClass_Database* RequestDatabaseNeeded(IVardokRequestParams& AParams) {
  auto* params = dynamic_cast<TRequestParams*>(&AParams);
  if (!params || !params->WebSiteInfoOK()) throw EVardokError::CreateRes(8159, EC_WebService_URL_Error);
  return VardokDatabases()->WebServiceDataBaseNeeded(params->DatabaseName(), params->UserName(),
                                                      params->Password(), false);
}

TVClass_Database* RequestDatabaseNeeded(TVClass_HTTP_RequestWorker& AWorker) {
  return RequestDatabaseNeeded(AWorker.GetRequestParams());
}
