#pragma once
// The web module: picks the request type by path (and method), adds the query fields
// that select a data answer, and hands the request to the request manager.

#include <QString>
#include <functional>

#include "service/web_site.h"

class TVClass_HTTP_RequestManager;

struct TPathInfoMapping {
  const char16_t* Path;
  TVardokHTTPRequestType RequestType;
};

// The default handler's path table, searched in this order.
extern const TPathInfoMapping PathInfoMappings[13];

class TVardokHTTPModule {
 public:
  // The manager is taken afresh for every request: reloading the configuration
  // replaces it.
  using TManagerSource = std::function<TVClass_HTTP_RequestManager*()>;

  TVardokHTTPModule(IVardokWebSite& site, TManagerSource managerSource);

  // Chooses the action for the request: may rewrite its query fields; answers the
  // request type, or false when no action takes the request (a method the action
  // refuses).
  bool RouteRequest(TVardokWebRequest& request, TVardokHTTPRequestType& type) const;

  // Routes and runs the request through the request manager.
  void HandleRequest(TVardokWebRequest& request, TVardokWebResponse& response);

  // The request type of the default handler for a path.
  TVardokHTTPRequestType DefaultRequestType(const QString& pathInfo) const;

 private:
  IVardokWebSite& FSite;
  TManagerSource FManagerSource;
};

// The text after the first "/" of a path (empty when it holds none).
QString PathAfterFirstSlash(const QString& pathInfo);
// The web-root file a path names, or empty when the name leaves the web root.
QString WebRootFileName(const QString& webRoot, const QString& pathInfo);
// The existing web-root file a path names: the name itself, else the page of that name
// with ".html" ("/Info" is "info.html"), found without regard to case; empty when there
// is none.
QString WebRootPageFile(const QString& webRoot, const QString& pathInfo);
