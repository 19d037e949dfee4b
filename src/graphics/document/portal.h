#pragma once
// What a portal request hands the graphic document: the portal data read from the
// request's ini text, and the program-wide portal state the service and the graphics
// share (the last image's page count and size, the error state, the web-request flag).
// All of it lives on the executor thread, like every model object.

#include <QString>
#include <QStringList>
#include <memory>
#include <vector>

class TExtMemIniFile;

struct TVO_PortalQuery {
  QString QueryName;
  QStringList QueryParams;
};

class TVO_PortalData {
 public:
  QString DataBase;
  QString UserName;
  QString Password;
  QString ReportName;
  QString DocumentName;
  qint32 Scale = 0;
  std::vector<std::unique_ptr<TVO_PortalQuery>> PortalQueries;
  QStringList ObjectIDs;
  QStringList QLConfigs;
  // False: the request comes from the service.
  bool ClientCall = false;

  // Database name and login, object ids, queries ("name~p1~p2" or "name+p1+p2"),
  // quick-view settings, scale and document name; key prefixes ignore case.
  void InitFromParams(TExtMemIniFile& AIni);
  void InitFromRequestString(const QString& AText);
};

// Values of the portal error state.
enum : qint32 {
  PortalErrorState_None = 0,
  PortalErrorState_LayoutListLoad = 4,
  PortalErrorState_Database = 6,
};

struct TGraphicPortalState {
  qint32 LastPageCount = 0;
  qint32 LastImageWidth = 0;
  qint32 LastImageHeight = 0;
  qint32 ErrorState = PortalErrorState_None;
  // Set while a web request runs through the graphics.
  bool WebRequest = false;
};

TGraphicPortalState& GraphicPortalState();

// Sets the web-request flag for its lifetime and clears it on every way out.
class TGraphicWebRequestScope {
 public:
  TGraphicWebRequestScope() { GraphicPortalState().WebRequest = true; }
  ~TGraphicWebRequestScope() { GraphicPortalState().WebRequest = false; }
  TGraphicWebRequestScope(const TGraphicWebRequestScope&) = delete;
  TGraphicWebRequestScope& operator=(const TGraphicWebRequestScope&) = delete;
};
