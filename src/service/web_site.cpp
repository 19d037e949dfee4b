/*
 * Both default producers refuse by exception and leave the worker and the caching wish untouched.
 */
#include "service/web_site.h"

void IVardokWebSite::ProduceAnswer(TVardokHTTPRequestType /*type*/,
                                   TVClass_HTTP_RequestWorker& /*worker*/) {
  throw EVardokError::CreateRes(1094, EC_WebService_Config_Error);
}

QString IVardokWebSite::ProducePortalPage(TVClass_HTTP_RequestWorker& /*worker*/,
                                          TCacheOption& /*option*/) {
  // Raising keeps a missing producer from passing for an empty page.
  throw EVardokError::CreateRes(1094, EC_WebService_Config_Error);
}
