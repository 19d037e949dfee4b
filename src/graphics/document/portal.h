#pragma once
// What a portal request hands the graphic document: the portal data read from the
// request's ini text, and the program-wide portal state the service and the graphics
// share (the last image's page count and size, the error state, the web-request flag).
// All of it lives on the executor thread, like every model object.

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>
#include <memory>
#include <vector>

#include "model/links/portal_links.h"

class TExtMemIniFile;
class TVClass_Database;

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
  // An open database the caller already holds: taken instead of opening one by name
  // and login, so no password needs to travel in a request text (run-time).
  TVClass_Database* OpenDatabase = nullptr;

  // Database name and login, object ids, queries ("name~p1~p2" or "name+p1+p2"),
  // quick-view settings, scale and document name; key prefixes ignore case.
  void InitFromParams(TExtMemIniFile& AIni);
  void InitFromRequestString(const QString& AText);
  // True when the first object id is "SelectedVOMObject" in any case.
  bool ObjectIsSelectedVOMObject(const QString& AText);
  // Login, scale and copies of the queries taken over; object ids and quick-view
  // settings appended.
  void AssignPortalData(const TVO_PortalData& ASource);
};

// A link of a layout made ready for the desktop portal client: its kind, the address (or
// the file it names once prepared) and the request text to execute.
class TVO_LinkJumpItem {
 public:
  TVLinkType LinkType = glinkt_None;
  QString URL;
  QStringList RequestParams;
  QString Hint;
  qint32 ClientJumpPageNumber = 0;
};

// What an image request answers: the image bytes, or only the page count when that was
// asked; the document's page count comes with both.
struct TPortalImageResult {
  QByteArray Data;
  qint32 PageCount = 0;
  bool PageCountOnly = false;
};

// What the document asks the layers above it during a portal request; the service
// installs them. Unset, no database opens (frames that need one raise 1094) and the
// page HTML comes from the body alone.
struct TGraphicPortalServices {
  // Opens the named database for the web service (AWebService: the request comes from
  // the service) and answers it; raises when it cannot be opened.
  TVClass_Database* (*WebServiceDataBaseNeeded)(const QString& AName, const QString& AUser, const QString& APassword,
                                                bool AWebService) = nullptr;
  // The portal page from the template (the server's default one when AFileName is
  // empty); empty when the template cannot be used.
  QString (*GeneratePortalPageHTML)(const QString& APageName, const QString& ALinkMapHTML, const QString& AImageRef,
                                    const QString& ABKColor, qint32 AWidth, qint32 AHeight,
                                    const QList<quint16>& AQuickViewClassIds, const QString& ATemplateFile) = nullptr;
  // The server's default portal page template file (resource configuration).
  QString (*DefaultPortalPageTemplate)() = nullptr;
  // The name of a database and the user and password of its connection, for the
  // requests the desktop portal client builds; false when they are not known.
  bool (*DatabaseLogin)(const TVClass_Database* ADatabase, QString& AName, QString& AUser,
                        QString& APassword) = nullptr;
};

TGraphicPortalServices& GraphicPortalServices();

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
