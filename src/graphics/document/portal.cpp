#include "graphics/document/portal.h"

#include <QFileInfo>

#include "core/ini_files.h"
#include "core/vardok_error.h"
#include "graphics/document/graphic.h"
#include "graphics/document/graphic_page.h"
#include "graphics/document/layout_lists.h"

TGraphicPortalState& GraphicPortalState() {
  static TGraphicPortalState state;
  return state;
}

void TVO_PortalData::InitFromParams(TExtMemIniFile& AIni) {
  DataBase = AIni.ReadString(QStringLiteral("Database"), QStringLiteral("Name"), QString());
  UserName = AIni.ReadString(QStringLiteral("Database"), QStringLiteral("Username"), QString());
  Password = AIni.ReadString(QStringLiteral("Database"), QStringLiteral("Password"), QString());
  AIni.CheckSectionParams(QStringLiteral("Objects"), QStringLiteral("ObjectID"), ObjectIDs);
  QStringList queries;
  AIni.CheckSectionParams(QStringLiteral("QueryParams"), QStringLiteral("Query"), queries);
  for (const QString& line : queries) {
    QStringList parts;
    for (const QString& part : line.split(line.contains(QLatin1Char('~')) ? QLatin1Char('~') : QLatin1Char('+'))) {
      const QString trimmed = part.trimmed();
      if (!trimmed.isEmpty()) parts.append(trimmed);
    }
    if (parts.isEmpty()) continue;
    auto query = std::make_unique<TVO_PortalQuery>();
    query->QueryName = parts.takeFirst();
    query->QueryParams = parts;
    PortalQueries.push_back(std::move(query));
  }
  AIni.CheckSectionParams(QStringLiteral("QLConfigs"), QStringLiteral("QLConfig"), QLConfigs);
  Scale = AIni.ReadInteger(QStringLiteral("Params"), QStringLiteral("Scale"), 0);
  DocumentName = AIni.ReadString(QStringLiteral("DOCUMENT"), QStringLiteral("Name"), QString());
}

void TVO_PortalData::InitFromRequestString(const QString& AText) {
  TExtMemIniFile ini;
  ini.SetStringsFromString(AText);
  InitFromParams(ini);
}

// ---- The graphic document's portal steps -------------------------------------------------------

void TVClass_Graphic::PORTAL_PrepareLayout(const QString& ARequestParams, bool ALoadLayout, bool AClientRequest) {
  TExtMemIniFile ini;
  ini.SetStringsFromString(ARequestParams);
  const QString params = QStringLiteral("Params");
  if (ALoadLayout) {
    const QString layout = ini.ReadString(params, QStringLiteral("LAYOUT"), QString());
    if (layout.isEmpty()) throw EVardokError::CreateResFmt(3692, {layout});
    LoadVardokClassFromFile(layout, false);
  }
  PortalService = ini.ReadString(params, QStringLiteral("Service"), QString());
  PortalServiceQuery = ini.ReadString(params, QStringLiteral("ServiceQuery"), QString());
  PortalTmpImageFileName = ini.ReadString(params, QStringLiteral("TempFileName"), QString());
  PortalImageURL = PortalService + QStringLiteral("/getportalfile?FILE=") +
                   PortalTmpImageFileName.section(QLatin1Char('/'), -1).section(QLatin1Char('\\'), -1);
  bool ok = false;
  const qint32 page = ini.ReadString(params, QStringLiteral("PageNumber"), QString()).toInt(&ok);
  PortalPageNumber = ok && page >= 1 ? page : 1;
  // Page jumps of the portal links are built from the page's record.
  if (TVClass_GraphicPage* graphicPage = GetGraphicPageClass()) {
    graphicPage->PageInformation().LinkMapItemsPageNumber = PortalPageNumber;
    graphicPage->PageInformation().PortalServiceQuery = PortalServiceQuery;
  }
  const qint32 resolution = ini.ReadString(params, QStringLiteral("Resolution"), QString()).toInt(&ok);
  if (ok && resolution >= 50 && resolution <= 5000) PortalResolution = resolution;
  TVO_PortalData data;
  data.InitFromParams(ini);
  data.ClientCall = AClientRequest;
  PORTAL_DataToLayout(data);
}

bool TVClass_Graphic::PORTAL_DataToLayout(TVO_PortalData& /*APortalData*/) {
  // Frames take the portal's objects and queries; the document holds no frames yet,
  // so no multi-object frame receives data.
  return false;
}

QString TVClass_Graphic::PORTAL_GetPortalPage(bool /*AStaticPages*/) {
  // The page is the drawn image with its link map inside the layout's template.
  throw EVardokError::CreateRes(1094, EC_WebService_Config_Error);
}

QByteArray TVClass_Graphic::PORTAL_ProduceData(const QString& /*ARequestParams*/, bool /*ASaveAsFile*/) {
  // The lines come from the layout's first report table, an element kind the document
  // does not hold yet.
  throw EVardokError::CreateRes(1094, EC_WebService_Config_Error);
}

QByteArray TVClass_Graphic::PORTAL_ProduceImage(const QString& /*ARequestParams*/) {
  // Image and page count come from drawing the page.
  throw EVardokError::CreateRes(1094, EC_WebService_Config_Error);
}

TV_Vardok* TVClass_Graphic::PORTAL_PortalConfig() const {
  // The portal settings are child 2 of the extended configuration (child 11), which
  // layouts saved with portal functions carry.
  TV_Vardok* ext = GetObjectAs<TV_Vardok>(11);
  return ext ? ext->GetObjectAs<TV_Vardok>(2) : nullptr;
}

QList<QStringList> TVClass_Graphic::PORTAL_GetLayoutListReportNames(const QString& ALayoutListName) const {
  QList<QStringList> result;
  const QString file = GetClassFileName();
  // The name comes from a stored link: it names a file beside the graphic, never another folder.
  if (file.isEmpty() || ALayoutListName.isEmpty() || ALayoutListName.contains(QLatin1Char('/')) ||
      ALayoutListName.contains(QLatin1Char('\\')) || ALayoutListName == QLatin1String(".."))
    return result;
  const QString stem = QFileInfo(file).absolutePath() + QLatin1Char('/') + ALayoutListName;
  for (const bool referenceList : {false, true}) {
    const QString path = stem + (referenceList ? QStringLiteral(".VLC") : QStringLiteral(".VLL"));
    if (!QFileInfo(path).isFile()) continue;
    std::unique_ptr<TV_Vardok> list = TV_Vardok::CreateRoot(
        referenceList ? TVClass_LayoutReferenceList::StaticClass() : TVClass_LayoutList::StaticClass());
    list->LoadVardokClassFromFile(path, false);
    const TVClass_LayoutReports* reports =
        referenceList ? static_cast<TVClass_LayoutReferenceList*>(list.get())->LayoutReports()
                      : static_cast<TVClass_LayoutList*>(list.get())->Reports();
    if (!reports) continue;
    QStringList names;
    for (qint32 i = 0; i < reports->Count(); ++i)
      if (const TVClass_LayoutReport* report = reports->Report(i)) names << report->GetUserClassName();
    result << names;
  }
  return result;
}
