/*
 * Turns a graphic document into web output: a request is parsed into portal data, the data fills
 * the layout's object frames, site plans and section from a database, and the result leaves as an
 * image, report data, text or an HTML page with a link map. PORTAL_PrepareLayout comes first,
 * because it sets up the link map record (page number, image URL, temporary file, resolution) that
 * the page, image and link methods read later. That record belongs to the graphic and is shared by
 * these methods, so their order matters: building the link map sets its resolution and image type
 * back to the layout's own. The host program plugs in database access and page generation through
 * GraphicPortalServices.
 */
#include "graphics/document/portal.h"

#include <QDir>
#include <QFileInfo>
#include <QSaveFile>
#include <QUrl>

#include "core/identifiers.h"
#include "core/file_dialogs.h"
#include "core/file_utils.h"
#include "core/ini_files.h"
#include "core/messages.h"
#include "core/name_value_lists.h"
#include "core/number_text.h"
#include "core/portal_escaping.h"
#include "core/real_numbers.h"
#include "core/vardok_error.h"
#include "data/databases/database.h"
#include "data/queries/query.h"
#include "data/queries/query_result.h"
#include "graphics/document/graphic.h"
#include "graphics/document/graphic_page.h"
#include "graphics/document/graphic_site_plans.h"
#include "graphics/document/layout_lists.h"
#include "graphics/document/portal_request.h"
#include "graphics/document/section_export.h"
#include "graphics/elements/embedded_layouts.h"
#include "graphics/elements/graphic_basic.h"
#include "graphics/elements/graphic_group.h"
#include "graphics/elements/graphic_objects.h"
#include "graphics/elements/link_map.h"
#include "graphics/elements/quick_view_config.h"
#include "graphics/elements/scale_params.h"
#include "graphics/elements/section_params.h"
#include "drawing/world_system.h"
#include "graphics/reports/draw_report.h"

// Built on first use and shared by the whole process; PORTAL_ProduceImage leaves the page count of
// the latest request here.
TGraphicPortalState& GraphicPortalState() {
  static TGraphicPortalState state;
  return state;
}

// Missing entries read as empty strings, and a missing scale as 0, which PORTAL_DataToLayout takes
// as "keep the scale of the frame". Queries are appended to PortalQueries, so a second call on the
// same object keeps those of the first.
void TVO_PortalData::InitFromParams(TExtMemIniFile& AIni) {
  DataBase = AIni.ReadString(QStringLiteral("Database"), QStringLiteral("Name"), QString());
  UserName = AIni.ReadString(QStringLiteral("Database"), QStringLiteral("Username"), QString());
  Password = AIni.ReadString(QStringLiteral("Database"), QStringLiteral("Password"), QString());
  AIni.CheckSectionParams(QStringLiteral("Objects"), QStringLiteral("ObjectID"), ObjectIDs);
  QStringList queries;
  AIni.CheckSectionParams(QStringLiteral("QueryParams"), QStringLiteral("Query"), queries);
  for (const QString& line : queries) {
    QStringList parts;
    // A tilde anywhere in the line makes it the only separator, so parameters may then contain a
    // plus: "Q~A+B" gives query Q with the one parameter "A+B", while "Q+A+B" gives Q with "A" and
    // "B".
    for (const QString& part : line.split(line.contains(QLatin1Char('~')) ? QLatin1Char('~') : QLatin1Char('+'))) {
      const QString trimmed = part.trimmed();
      // Blank parts are dropped rather than kept as empty parameters, so "Q~~5" gives Q with "5"
      // as its first parameter.
      if (!trimmed.isEmpty()) parts.append(trimmed);
    }
    if (parts.isEmpty()) continue;
    auto query = std::make_unique<TVO_PortalQuery>();
    // The first part is the query's name; taking it out leaves just the parameters. The check
    // above guarantees that there is one.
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

// Fills this object from the text as a side effect, not just a test. Only the first object ID
// decides, in upper or lower case.
bool TVO_PortalData::ObjectIsSelectedVOMObject(const QString& AText) {
  InitFromRequestString(AText);
  return !ObjectIDs.isEmpty() && ObjectIDs.first().compare(QLatin1String("SelectedVOMObject"), Qt::CaseInsensitive) == 0;
}

// Queries are cloned, so both objects own theirs, and they replace the ones held here; object IDs
// and quick view configurations are added to those already present. ReportName, DocumentName and
// ClientCall are not taken over, the caller sets them. ASource must be another object, since the
// queries are cleared before the copy.
void TVO_PortalData::AssignPortalData(const TVO_PortalData& ASource) {
  DataBase = ASource.DataBase;
  UserName = ASource.UserName;
  Password = ASource.Password;
  PortalQueries.clear();
  for (const auto& query : ASource.PortalQueries) PortalQueries.push_back(std::make_unique<TVO_PortalQuery>(*query));
  ObjectIDs += ASource.ObjectIDs;
  QLConfigs += ASource.QLConfigs;
  Scale = ASource.Scale;
  OpenDatabase = ASource.OpenDatabase;
}

// The host's hooks, one set for the whole process. A hook may be unset, so test it before the
// call, as the callers below do.
TGraphicPortalServices& GraphicPortalServices() {
  static TGraphicPortalServices services;
  return services;
}

// ---- The graphic document's portal steps -------------------------------------------------------

namespace {

// The web settings of a layout, the class defaults where it has none.
struct TPortalWebSettings {
  qint32 Resolution = 800;
  qint32 RefreshIntervall = 0;
  quint32 BKColor = 0xFFFFFF;
  QString HTMLTemplateFile;
  TVardokPortalImageType ImageType = vpimt_png;
  // 1 is left and 3 is right; every other value, this default included, centres the image.
  quint8 ImageAlign = 2;
};

// The numbers are the property indexes of the stored web settings and must stay in step with them.
// A nil AWeb is allowed and gives the defaults, so callers pass PORTAL_WebConfig() unchecked.
TPortalWebSettings WebSettings(const TV_Vardok* AWeb) {
  TPortalWebSettings s;
  if (!AWeb) return s;
  s.Resolution = AWeb->GetPVInt16(1);
  s.RefreshIntervall = AWeb->GetPVInt16(2);
  s.BKColor = quint32(AWeb->GetPVInt32(3));
  s.HTMLTemplateFile = AWeb->GetPVString(4);
  // Any stored value other than JPG counts as PNG.
  s.ImageType = AWeb->GetPVByte(5) == vpimt_jpg ? vpimt_jpg : vpimt_png;
  s.ImageAlign = AWeb->GetPVByte(6);
  return s;
}

// Single and multi object frames alike; an element without a basic part is no frame.
bool IsObjectFrame(const TVClass_GraphicElementar& AElement) {
  const TVClass_GraphicBasic* basic = AElement.Basic();
  return basic && (basic->Ident() == VLOT_SObjectFrame || basic->Ident() == VLOT_MObjectFrame);
}

bool IsMultiObjectFrame(const TVClass_GraphicElementar& AElement) {
  const TVClass_GraphicBasic* basic = AElement.Basic();
  return basic && basic->Ident() == VLOT_MObjectFrame;
}

// Visits only the elements directly on the graphic, in list order. Members of groups are not
// visited, so work that must reach them has to descend by itself. A graphic without an element
// list is simply skipped.
template <class F>
void ForTopElements(const TVClass_Graphic& AGraphic, const F& AWork) {
  const TVClass_GraphicObjects* list = AGraphic.GetGraphicObjects();
  if (!list) return;
  for (qint32 i = 0; i < list->Count(); ++i)
    if (TVClass_GraphicElementar* e = list->Element(i)) AWork(*e);
}

// The pointers are borrowed from the graphic and hold only as long as its elements do. A frame
// nested in another group is not found.
std::vector<TVClass_GraphicGroup*> TopObjectFrames(const TVClass_Graphic& AGraphic) {
  std::vector<TVClass_GraphicGroup*> frames;
  ForTopElements(AGraphic, [&frames](TVClass_GraphicElementar& e) {
    if (!IsObjectFrame(e)) return;
    if (auto* group = dynamic_cast<TVClass_GraphicGroup*>(&e)) frames.push_back(group);
  });
  return frames;
}

// The first report element among the frame's members at any depth, nil when none.
const TVClass_DrawReport* FirstReportOf(const TVClass_GraphicGroup& AFrame) {
  const TVClass_GraphicObjects* members = AFrame.GroupObjects();
  if (!members) return nullptr;
  for (TVClass_GraphicElementar* e : members->AllElements())
    if (auto* report = dynamic_cast<const TVClass_DrawReport*>(e)) return report;
  return nullptr;
}

// The full page mapped onto an image of that size, aspect kept and centred.
TWO_System PageOnImage(const TVClass_Graphic& AGraphic, qint32 AWidth, qint32 AHeight) {
  return TWO_System(0, AGraphic.GetPageSizeY(), AGraphic.GetPageSizeX(), 0, 0, AHeight, AWidth, 0, true, Center);
}

// A graphic without a page record counts as one page.
qint32 PageCountOf(const TVClass_Graphic& AGraphic) {
  const TVClass_GraphicPage* page = AGraphic.GetGraphicPageClass();
  return page ? page->PageInformation().PageCount : 1;
}

// The quick view configuration is child 10 of the graphic; nil when the layout has none.
TVClass_GraphicQVClasses* QuickViewClasses(const TVClass_Graphic& AGraphic) {
  auto* config = AGraphic.GetObjectAs<TVClass_GraphicQVConfig>(10);
  return config ? config->GraphicQVClasses() : nullptr;
}


}  // namespace

// Made on the first call, even on a const graphic, and owned by the graphic from then on. The
// result is never nil, and the cast holds because the object is created from that very class.
TVClass_LinkMapItems* TVClass_Graphic::LinkMapItems() const {
  if (!FLinkMapItems) FLinkMapItems = TV_Vardok::CreateRoot(TVClass_LinkMapItems::StaticClass());
  return static_cast<TVClass_LinkMapItems*>(FLinkMapItems.get());
}

void TVClass_Graphic::PORTAL_PrepareLayout(const QString& ARequestParams, bool ALoadLayout, bool AClientRequest) {
  PORTAL_PrepareLayout(TPortalRequest::FromText(ARequestParams), ALoadLayout, AClientRequest);
}

// With ALoadLayout false the graphic is used as it stands. The layout has to be loaded before
// anything else, because the page information, the frames and the web settings are all read from
// it.
void TVClass_Graphic::PORTAL_PrepareLayout(const TPortalRequest& ARequest, bool ALoadLayout, bool AClientRequest) {
  if (ALoadLayout) LoadFromFileExt(ARequest.Layout, nullptr);
  TVClass_LinkMapItems* map = LinkMapItems();
  map->Service = ARequest.Service;
  map->ServiceQuery = ARequest.ServiceQuery;
  map->TmpImageFileName = ARequest.TempFileName;
  // Cuts at both kinds of slash, whatever the platform: "C:\tmp/a\p1.png" becomes "a\p1.png" and
  // then "p1.png". The URL thus carries the bare name, while TmpImageFileName keeps the full path
  // for writing.
  const QString fileName = ARequest.TempFileName.section(QLatin1Char('/'), -1).section(QLatin1Char('\\'), -1);
  map->ImageURL = ARequest.Service + QStringLiteral("/getportalfile?FILE=") +
                  QString::fromLatin1(QUrl::toPercentEncoding(fileName, "-._~"));
  // Percent encoding keeps a "&" or "=" inside the pool name from being read as a further URL
  // parameter: "a&b" is sent as "a%26b".
  if (!ARequest.Pool.isEmpty())
    map->ImageURL += QStringLiteral("&POOL=") + QString::fromLatin1(QUrl::toPercentEncoding(ARequest.Pool, "-._~"));
  map->PageNumber = ARequest.PageNumber;
  // Page jumps of the portal links are built from the page's record.
  INFO_PreparePageInformation();
  // Works on a copy, since the request is const and PORTAL_DataToLayout takes data it may change.
  // The report and document names are set by hand because AssignPortalData leaves them out.
  TVO_PortalData data;
  data.AssignPortalData(ARequest.Data);
  data.ReportName = ARequest.Data.ReportName;
  data.DocumentName = ARequest.Data.DocumentName;
  data.ClientCall = AClientRequest;
  PORTAL_DataToLayout(data);
  // Set after the frames are filled: rebuilding the link map there takes the layout's
  // resolution again, which would undo the request's.
  map->Resolution = ARequest.PageResolution.value_or(WebSettings(PORTAL_WebConfig()).Resolution);
}

// A layout is filled from the database with the request's objects; a graphic that is no layout
// only has its frames' queries refreshed with the request's parameters. The result is true only
// when a multi object frame of a layout was run, so false does not mean failure: errors are
// raised.
bool TVClass_Graphic::PORTAL_DataToLayout(TVO_PortalData& APortalData) {
  bool result = false;
  ExceptionStack.clear();
  const std::vector<TVClass_GraphicGroup*> frames = TopObjectFrames(*this);
  TVClass_GraphicQVClasses* quickViews = QuickViewClasses(*this);
  if (IsLayout()) {
    // All frames are emptied before the first one is filled, and the quick view parameters are in
    // the graphic before any query runs.
    for (TVClass_GraphicGroup* frame : frames) frame->DATA_Clear(false);
    if (quickViews) quickViews->SetPortalParams(APortalData.QLConfigs);
    QView_AllParamsToGraphic();
    // The database is asked for only when a frame or the overview objects need it, so a request
    // that needs none works without a configured service. A database already open in the request
    // wins over the service hook; with neither, the request fails as a configuration error.
    const auto openDatabase = [&APortalData]() {
      const auto open = GraphicPortalServices().WebServiceDataBaseNeeded;
      if (!open && !APortalData.OpenDatabase) throw EVardokError::CreateRes(1094, EC_WebService_Config_Error);
      return APortalData.OpenDatabase
                 ? APortalData.OpenDatabase
                 : open(APortalData.DataBase, APortalData.UserName, APortalData.Password, !APortalData.ClientCall);
    };
    for (TVClass_GraphicGroup* frame : frames) {
      const bool multi = IsMultiObjectFrame(*frame);
      // Without object IDs and without queries of its own a multi object frame has nothing to show
      // and stays empty. Single object frames are run in any case.
      if (multi && APortalData.ObjectIDs.isEmpty() && frame->DATA_FrameQueryCount() == 0) continue;
      if (multi) result = true;
      TVClass_Database* database = openDatabase();
      // A scale of 0 or less leaves the frame's own scale alone.
      if (APortalData.Scale > 0) frame->SetScale(quint32(APortalData.Scale));
      frame->DATA_ExecuteMasterFrameQuery(database, &APortalData);
      frame->DATA_ConnectAndCalcDrawElements();
    }
    // The site plans and the section show the request's objects as they show the layout
    // overview's selection; a request without objects leaves them as the layout holds them.
    IVardokDocumentSection* section = SECTION_Master();
    // Also false when there is no section, which is why the section can be used unchecked where
    // this is true.
    const bool sectionTakes = section && section->UsesLayoutOverviewObjects();
    if (!APortalData.ObjectIDs.isEmpty() && (HasLayoutOverviewSitePlan(*this) || sectionTakes)) {
      TVClass_Database* database = openDatabase();
      // Wraps the object IDs in a query result, the form in which the site plans and the section
      // take a selection. The query owns that result and must outlive both calls.
      auto objects = TVClass_VQQuery::CreateRoot();
      objects->MakeResultFromObjectIDs(database ? database->DatabaseName() : QString(), APortalData.ObjectIDs);
      SitePlansFromLayoutOverview(*this, objects->GetQueryResult());
      if (sectionTakes) {
        // The section's objects stand in frames of their own, which take the section's
        // vertical scale: the request's scale for the frames is the section's.
        if (APortalData.Scale > 0)
          if (auto* params = dynamic_cast<TVClass_SectionParams*>(section->GetSectionParams()))
            if (TVClass_ScaleParams* scale = params->ScaleParams()) scale->SetScale(quint32(APortalData.Scale));
        // The flag is saved and put back, so filling the section cannot change whether the graphic
        // counts as bad.
        const bool bad = IsBadGraph;
        section->ObjectsFromLayoutOverview(objects->GetQueryResult());
        IsBadGraph = bad;
      }
    }
  } else {
    // Without queries in the request the frames are not refreshed and keep the data they hold.
    if (!APortalData.PortalQueries.empty())
      for (TVClass_GraphicGroup* frame : frames) {
        frame->DATA_PortalParamsToFrameQueries(&APortalData);
        frame->DATA_Refresh();
      }
    if (quickViews) quickViews->SetPortalParams(APortalData.QLConfigs);
    QView_AllParamsToGraphic();
  }
  // Errors gathered on the stack during the steps above are raised together here, after all frames
  // had their turn. The page update below is skipped in that case.
  if (!ExceptionStack.isEmpty()) throw EVardokError::CreateList(ExceptionStack);
  SetGRLPagesC();
  return result;
}

TPortalImageResult TVClass_Graphic::PORTAL_ProduceImage(const QString& ARequestParams) {
  return PORTAL_ProduceImage(TPortalRequest::FromText(ARequestParams));
}

// The page count is worked out first, also for the shared state, so a request for the count alone
// returns without drawing anything.
TPortalImageResult TVClass_Graphic::PORTAL_ProduceImage(const TPortalRequest& ARequest) {
  TPortalImageResult result;
  result.PageCount = PageCountOf(*this);
  GraphicPortalState().LastPageCount = result.PageCount;
  if (ARequest.PageCountOnly()) {
    result.PageCountOnly = true;
    return result;
  }
  qint32 pageCount = 0;
  result.Data = GetImageData(ARequest.OutFileName, ARequest.ImageType, ARequest.ImageResolution, ARequest.Compression,
                             ARequest.PageNumber, pageCount);
  return result;
}

// Works on a graphic of its own, loaded from the request, so this one stays unchanged. ASaveAsFile
// also marks the request as a client call. The bytes are returned only when not saving; after the
// save dialog the result is empty, whether the user saved or cancelled.
QByteArray TVClass_Graphic::PORTAL_ProduceData(const QString& ARequestParams, bool ASaveAsFile) {
  auto graphic = TVClass_Graphic::CreateRoot();
  graphic->PORTAL_PrepareLayout(ARequestParams, true, ASaveAsFile);
  QStringList lines;
  const std::vector<TVClass_GraphicGroup*> frames = TopObjectFrames(*graphic);
  // Only the first report of the first frame is exported; later frames are not searched, even when
  // the first holds no report.
  if (!frames.empty())
    if (const TVClass_DrawReport* report = FirstReportOf(*frames.front())) {
      // The list separator of the user's locale, so that a spreadsheet splits the columns; a
      // semicolon where the locale gives none.
      const QString separator = LocaleListSeparator();
      ProduceDrawReportPortalData(*report, lines, separator.isEmpty() ? QChar(u';') : separator.front());
    }
  // Joined without line breaks, so lines that are all empty count as no data too.
  if (lines.join(QString()).isEmpty()) throw EVardokError::CreateRes(4614);
  // UTF-8 marked as such: every letter a layer text holds, for every reader (a code page
  // has no room for most of them).
  const QByteArray bytes = QByteArrayLiteral("\xEF\xBB\xBF") + StrListToVariantBytes(lines, tenc_UTF8);
  if (!ASaveAsFile) return bytes;
  QString fileName;
  if (ExecuteSaveFileDialog(GetMsgText(4690), fileName, QStringLiteral("ExportExcelReports"), false))
    SaveVariantBytesToFile(fileName, QVariant(bytes));
  return QByteArray();
}

// False leaves AText untouched: no element name in the request, nothing found, or a first hit that
// is no graphic element. Further hits are not tried.
bool TVClass_Graphic::PORTAL_ProduceText(const QString& ARequestParams, QString& AText) {
  const TPortalRequest request = TPortalRequest::FromText(ARequestParams);
  if (request.ElementName.isEmpty()) return false;
  // The list only points at the elements; it is emptied before it goes.
  std::unique_ptr<TV_Vardok> found = TV_Vardok::CreateRoot();
  FindElementsByName(request.ElementName, found.get());
  auto* first = found->Count() > 0 ? dynamic_cast<TVClass_GraphicElementar*>(found->CollectionItemClass(0)) : nullptr;
  found->DeleteAll();
  if (!first) return false;
  AText = first->PORTAL_RenderText();
  return true;
}

// Draws the page and resolution held in the link map record, so PORTAL_PrepareLayout must have
// run. Returns the size in pixels, which the link map and the HTML have to use as well. Without a
// temporary file name nothing is drawn and the size is 0 by 0.
QSize TVClass_Graphic::PORTAL_WriteTempImage() {
  TVClass_LinkMapItems* map = LinkMapItems();
  if (map->TmpImageFileName.isEmpty()) return QSize(0, 0);
  qint32 width = 0, height = 0;
  TVardokStream stream;
  if (map->ImageType == vpimt_jpg)
    GetJPGStream(map->PageNumber, map->Resolution, stream, VLDT_HTML, width, height);
  else
    GetPNGStream(map->PageNumber, map->Resolution, stream, VLDT_HTML, width, height);
  // QSaveFile writes beside the target and replaces it on commit, so a failed write leaves no half
  // image under the final name. A short write counts as a failure.
  QSaveFile file(map->TmpImageFileName);
  if (!file.open(QIODevice::WriteOnly) || file.write(stream.Data()) != stream.Data().size() || !file.commit())
    throw EVardokError::CreateResFmt(2759, EC_IOError, {map->TmpImageFileName});
  return QSize(width, height);
}

// Overwrites a resolution taken from a request with the layout's own.
void TVClass_Graphic::PORTAL_SetLinkMapParams() {
  const TPortalWebSettings web = WebSettings(PORTAL_WebConfig());
  LinkMapItems()->Resolution = web.Resolution;
  LinkMapItems()->ImageType = web.ImageType;
}

// Rebuilds the map for an image of the given size. It is emptied before the portal check, so a
// graphic with the portal switched off ends with no links instead of old ones.
void TVClass_Graphic::PORTAL_GetLinkMap(qint32 AWidth, qint32 AHeight) {
  TVClass_LinkMapItems* map = LinkMapItems();
  map->FreeAll();
  if (!PortalEnabled()) return;
  PORTAL_SetLinkMapParams();
  const TWO_System world = PageOnImage(*this, AWidth, AHeight);
  ForTopElements(*this, [&](TVClass_GraphicElementar& e) { e.PORTAL_GetLinkMap(world, map); });
}

// An image as large as the page makes the scale 1, so the link areas come out in page units, as
// PORTAL_FindLinkItem needs them.
void TVClass_Graphic::PORTAL_GetLinkMapFullPage() { PORTAL_GetLinkMap(GetPageSizeX(), GetPageSizeY()); }

// Converts the point to page units before the search, so the map must have been built by
// PORTAL_GetLinkMapFullPage. One built for an image size in pixels would not match.
TVClass_LinkMapItem* TVClass_Graphic::PORTAL_FindLinkItem(const TWO_System& AWorld, const QPoint& APoint) {
  const QPoint page(qint32(Round(AWorld.ConXW(APoint.x()))), qint32(Round(AWorld.ConYW(APoint.y()))));
  return LinkMapItems()->FindItem(page);
}

QString TVClass_Graphic::PORTAL_RenderDivs(qint32 AWidth, qint32 AHeight) {
  const TWO_System world = PageOnImage(*this, AWidth, AHeight);
  QString html;
  ForTopElements(*this, [&](TVClass_GraphicElementar& e) { html += e.PORTAL_RenderDiv(world); });
  return html;
}

void TVClass_Graphic::PORTAL_GetPageSizeForPortalResolution(qint32& AWidth, qint32& AHeight) const {
  qint32 pixelsPerMeter = 0;
  GetMaxExtendSize(WebSettings(PORTAL_WebConfig()).Resolution, AWidth, AHeight, pixelsPerMeter);
}

// AWidth and AHeight are the image's size in pixels; image, link map and element divs all use
// them, which keeps them aligned.
QString TVClass_Graphic::PORTAL_GetPortalPageBody(qint32 AWidth, qint32 AHeight, TVClass_LinkMapItems* AStaticPages) {
  const QString crlf = QStringLiteral("\r\n");
  const TPortalWebSettings web = WebSettings(PORTAL_WebConfig());
  QString html;
  // An interval of 30 reloads the page every 30 seconds; 0 or less writes no refresh tag.
  if (web.RefreshIntervall > 0)
    html += QStringLiteral("<META HTTP-EQUIV=\"REFRESH\" CONTENT=\"%1\">").arg(web.RefreshIntervall) + crlf;
  html += QStringLiteral("<BODY BGCOLOR=") + StrFormatHtmlColor(web.BKColor) + QStringLiteral(">") + crlf;
  // The page is made active before the links are collected, so that they belong to the page shown.
  SetActiveGraphPage(LinkMapItems()->PageNumber);
  PORTAL_GetLinkMap(AWidth, AHeight);
  const QString map = LinkMapItems()->GetHTML(AStaticPages, false);
  if (!map.isEmpty()) html += map + crlf;
  const char* align = web.ImageAlign == 1 ? "LEFT" : web.ImageAlign == 3 ? "RIGHT" : "CENTER";
  html += QStringLiteral("<DIV ALIGN=") + QLatin1String(align) + QStringLiteral(">") + crlf;
  // The relative position makes this box the reference for absolutely positioned divs inside it,
  // so they are placed from the image's corner.
  html += QStringLiteral("  <DIV STYLE=\"POSITION:RELATIVE;WIDTH:%1px;HEIGHT:%2px;\">").arg(AWidth).arg(AHeight) + crlf;
  html += QStringLiteral("  <IMG SRC=\"") + StrEscapeHtmlAttribute(LinkMapItems()->ImageURL) +
          QStringLiteral("\" ALT=\"\" WIDTH=\"%1\" HEIGHT=\"%2\" BORDER=\"0\"").arg(AWidth).arg(AHeight);
  // Refers to the map written above, so it is left out when that is empty.
  if (!map.isEmpty()) html += QStringLiteral(" USEMAP=\"#LinkMap\"");
  html += QStringLiteral(">") + crlf;
  html += PORTAL_RenderDivs(AWidth, AHeight);
  html += QStringLiteral("  </DIV>") + crlf + QStringLiteral("</DIV>") + crlf + QStringLiteral("</BODY>") + crlf;
  return html;
}

QString TVClass_Graphic::PORTAL_GetPortalPage(TVClass_LinkMapItems* AStaticPages) {
  TVClass_LinkMapItems* map = LinkMapItems();
  // Must come before the image is written, as the drawing takes its page number from the record.
  map->CheckPageNumber(PageCountOf(*this));
  // The image has to be written before the link map is built: the map needs its size, and building
  // it may replace the request's resolution with the layout's.
  const QSize size = PORTAL_WriteTempImage();
  SetActiveGraphPage(map->PageNumber);
  PORTAL_GetLinkMap(size.width(), size.height());
  const QString mapHTML = map->GetHTML(AStaticPages, true);
  const TPortalWebSettings web = WebSettings(PORTAL_WebConfig());
  const TGraphicPortalServices& services = GraphicPortalServices();
  QString templateFile;
  bool usable = true;
  if (!web.HTMLTemplateFile.isEmpty()) {
    // The template is a file of the layout's own folder or below it, never a path
    // that leads elsewhere.
    const QString name = QDir::fromNativeSeparators(web.HTMLTemplateFile);
    // Only a whole ".." part is refused, wherever it stands: "web/a..b.html" passes,
    // "web/../b.html" does not. A refused name does not fall back to the default template but ends
    // in the error below.
    usable = !QDir::isAbsolutePath(name) && !name.split(QLatin1Char('/')).contains(QStringLiteral(".."));
    // No separator is added between folder and name.
    templateFile = GetGraphSourceFolder() + name;
  } else if (services.DefaultPortalPageTemplate) {
    templateFile = services.DefaultPortalPageTemplate();
  }
  QList<quint16> quickViewIds;
  if (const TVClass_GraphicQVClasses* classes = QuickViewClasses(*this))
    for (qint32 i = 0; i < classes->Count(); ++i)
      if (const TV_Vardok* entry = classes->QVClass(i)) quickViewIds << TVClass_GraphicQVClasses::QVClassID(*entry);
  QString html;
  if (usable && services.GeneratePortalPageHTML)
    html = services.GeneratePortalPageHTML(GetUserClassName(), mapHTML, StrEscapeHtmlAttribute(map->ImageURL),
                                           StrFormatHtmlColor(web.BKColor), size.width(), size.height(), quickViewIds,
                                           templateFile);
  // One error for three causes: a refused template path, no page generator plugged in, or a
  // generator that returned nothing.
  if (html.isEmpty()) throw EVardokError::CreateRes(10366, EC_WebService_Config_Error);
  return html;
}

// Child 1 of the portal settings, nil when either is missing; WebSettings then supplies defaults.
TV_Vardok* TVClass_Graphic::PORTAL_WebConfig() const {
  TV_Vardok* portal = PORTAL_PortalConfig();
  return portal ? portal->GetObjectAs<TV_Vardok>(1) : nullptr;
}

TV_Vardok* TVClass_Graphic::PORTAL_PortalConfig() const {
  // The portal settings are child 2 of the extended configuration (child 11), which
  // layouts saved with portal functions carry.
  TV_Vardok* ext = GetObjectAs<TV_Vardok>(11);
  return ext ? ext->GetObjectAs<TV_Vardok>(2) : nullptr;
}

// Gives one list of names per file found, the layout list first and the reference list second.
// With only one entry the caller cannot tell which file it came from. A missing file adds no
// entry, while a file with an empty report list adds an empty one.
QList<QStringList> TVClass_Graphic::PORTAL_GetLayoutListReportNames(const QString& ALayoutListName) const {
  QList<QStringList> result;
  const QString file = GetClassFileName();
  // The name comes from a stored link: it names a file beside the graphic, never another folder.
  if (file.isEmpty() || ALayoutListName.isEmpty() || ALayoutListName.contains(QLatin1Char('/')) ||
      ALayoutListName.contains(QLatin1Char('\\')) || ALayoutListName == QLatin1String(".."))
    return result;
  // For a graphic in /p and the name "Wells" the files tried are /p/Wells.VLL and /p/Wells.VLC.
  const QString stem = QFileInfo(file).absolutePath() + QLatin1Char('/') + ALayoutListName;
  for (const bool referenceList : {false, true}) {
    const QString path = stem + (referenceList ? QStringLiteral(".VLC") : QStringLiteral(".VLL"));
    if (!QFileInfo(path).isFile()) continue;
    // The class made here must fit the extension, as the casts below rely on the same flag. The
    // list is freed at the end of each pass, so only the names are kept, not the reports.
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
