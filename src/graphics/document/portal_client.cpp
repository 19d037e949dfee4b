// The portal operations of the desktop portal client: frame queries and object ids of a
// layout, the requests its links become, executing one, the layout check, and applying
// the quick-view settings.

#include <QFileInfo>

#include "core/messages.h"
#include "core/name_value_lists.h"
#include "core/text_search.h"
#include "core/vardok_error.h"
#include "graphics/document/graphic.h"
#include "graphics/document/layout_lists.h"
#include "graphics/document/portal.h"
#include "graphics/elements/element_data.h"
#include "graphics/elements/graphic_basic.h"
#include "graphics/elements/graphic_group.h"
#include "graphics/elements/graphic_objects.h"
#include "graphics/elements/link_map.h"

namespace {

// Walks only the graphic's own list in order and does not look inside groups. Entries that are
// null or have no Basic() are passed over, and a graphic without an object list gives null, as
// does a kind that is not found.
const TVClass_GraphicElementar* FirstTopElement(const TVClass_Graphic& AGraphic, quint8 AKind) {
  const TVClass_GraphicObjects* list = AGraphic.GetGraphicObjects();
  for (qint32 i = 0; list && i < list->Count(); ++i)
    if (const TVClass_GraphicElementar* e = list->Element(i); e && e->Basic() && e->Basic()->Ident() == AKind)
      return e;
  return nullptr;
}

// Casts the first element of the kind, not the first group of that kind: when that element is no
// group the answer is null, even if a group of the same kind follows later in the list.
const TVClass_GraphicGroup* FirstTopGroup(const TVClass_Graphic& AGraphic, quint8 AKind) {
  return dynamic_cast<const TVClass_GraphicGroup*>(FirstTopElement(AGraphic, AKind));
}

bool StartsWithNoCase(const QString& AText, const char* APrefix) {
  return AText.startsWith(QLatin1String(APrefix), Qt::CaseInsensitive);
}

// The lines of the query that begin with the key (in this letter case), under the
// section header, when there are any.
void AddQuerySection(QStringList& ALines, const QStringList& AQuery, const char* ASection, const char* AKey) {
  // The matches are gathered first, so that a section header is never written without lines below
  // it. Lines are copied whole, key included: from "ObjectID1=5" and "PageNumber=2" the key
  // "ObjectID" yields "[Objects]" and "ObjectID1=5".
  QStringList found;
  for (const QString& line : AQuery)
    if (line.startsWith(QLatin1String(AKey))) found << line;
  if (found.isEmpty()) return;
  ALines << QStringLiteral("[") + QLatin1String(ASection) + QStringLiteral("]");
  ALines << found;
}

}  // namespace

// Appends to ANames without clearing it. A frame of kind VLOT_SObjectFrame is preferred, and one
// of kind VLOT_MObjectFrame is looked for only when there is none; with neither, the list stays as
// it was.
void TVClass_Graphic::PORTAL_GetFrameQueryNames(QStringList& ANames) const {
  const TVClass_GraphicGroup* frame = FirstTopGroup(*this, VLOT_SObjectFrame);
  if (!frame) frame = FirstTopGroup(*this, VLOT_MObjectFrame);
  if (!frame) return;
  // A frame query's data source names it as "... [-> name]".
  QStringList sources;
  frame->DATA_GetFrameQueryDataSources(sources);
  const QString marker = QStringLiteral("-> ");
  for (const QString& source : sources) {
    // The last bracket pair counts, since the text before it may hold brackets too: "Data [a] [->
    // Wells]" gives "-> Wells" and then "Wells". Bracket text without the marker is taken whole.
    QString name = StrGetLastEnclosed(source, u'[', u']');
    if (name.startsWith(marker)) name = name.mid(marker.size());
    if (!name.isEmpty()) ANames << name;
  }
}

void TVClass_Graphic::PORTAL_GetMFrameObjectIDs(QStringList& AIDs) const {
  // Stays null when the graphic has no such frame; both tests below then fail and AIDs is left
  // unchanged.
  const TVClass_GraphicElementar* frame = FirstTopElement(*this, VLOT_MObjectFrame);
  // A frame answers its own result; an element asks the frame around it.
  if (const auto* own = dynamic_cast<const IVardokObjectFrame*>(frame))
    own->DATA_AddFrameObjectIDs(AIDs);
  else if (frame)
    frame->DATA_AddFrameObjectIDs(AIDs);
}

// The first top-level group that has a database decides for the whole layout. Null means that no
// group has one; PORTAL_ClientPrepareRequest then writes no "[Database]" section and
// PORTAL_CheckGraphic stops early.
TVClass_Database* TVClass_Graphic::PORTAL_ClientGetDBFromLayout() const {
  const TVClass_GraphicObjects* list = GetGraphicObjects();
  for (qint32 i = 0; list && i < list->Count(); ++i)
    if (const auto* group = dynamic_cast<const TVClass_GraphicGroup*>(list->Element(i)))
      if (TVClass_Database* database = group->GetDATA_Database()) return database;
  return nullptr;
}

// Turns a link address into ini lines. In a document in "D:/p" without a layout list,
// "/getportalpage?LAYOUT=Map&PageNumber=3" gets the URL "D:/p/Map.VLO" and, under "[Params]", the
// original query, EXECUTE, LAYOUT, page 3, resolution and compression. The database and query
// sections follow.
void TVClass_Graphic::PORTAL_ClientPrepareRequest(const TVClass_LinkMapItem& ALinkItem,
                                                  TVO_LinkJumpItem& AJumpItem) const {
  const QString address = ALinkItem.FullURL();
  AJumpItem.URL = address;
  AJumpItem.ClientJumpPageNumber = ALinkItem.ClientJumpPageNumber();
  AJumpItem.RequestParams.clear();
  if (StartsWithNoCase(address, "/getportalpage"))
    AJumpItem.LinkType = glinkt_GetPortalPage;
  else if (StartsWithNoCase(address, "/getportaldata"))
    AJumpItem.LinkType = glinkt_GetPortalData;
  else if (StartsWithNoCase(address, "/getportalreport"))
    AJumpItem.LinkType = glinkt_GetPortalReport;
  else if (StartsWithNoCase(address, "/showdocument"))
    AJumpItem.LinkType = glinkt_ShowDocument;
  else {
    // An ordinary address is kept in URL as it is and has no request lines.
    AJumpItem.LinkType = glinkt_GoToURL;
    return;
  }
  const qsizetype mark = address.indexOf(u'?');
  // A portal address without a query names no target, so its kind is reset to glinkt_None;
  // PORTAL_CheckGraphic skips such links.
  if (mark < 0) {
    AJumpItem.LinkType = glinkt_None;
    return;
  }
  const QString queryText = address.mid(mark + 1);
  QStringList query;
  StrSplit(queryText, u'&', query, false, false);
  QStringList& lines = AJumpItem.RequestParams;
  // Ini entries belong to the last header above them, so every "Params" entry must be added before
  // "[Database]" or one of the query sections starts.
  lines << QStringLiteral("[Params]");
  StrListAddNameValue(lines, QStringLiteral("ServiceQuery"), queryText);
  // A document without a file name gives an empty folder, and the layout path is then just the
  // name with its extension.
  const QString folder = GetClassFileName().isEmpty() ? QString() : QFileInfo(GetClassFileName()).absolutePath() + u'/';
  // The layout a page or data link names: a layout of the same list by name, else a file
  // beside the document.
  const auto layoutPath = [&] {
    const QString name = StrListGetValue(query, QStringLiteral("LAYOUT"));
    return GetPictureLayoutList() ? name : folder + name + QStringLiteral(".VLO");
  };
  switch (AJumpItem.LinkType) {
    case glinkt_GetPortalPage: {
      StrListAddNameValue(lines, QStringLiteral("EXECUTE"), QStringLiteral("ProducePortalPage"));
      AJumpItem.URL = layoutPath();
      StrListAddNameValue(lines, QStringLiteral("LAYOUT"), AJumpItem.URL);
      bool ok = false;
      // A missing or unreadable number becomes 1. A readable one is passed on unchanged, even 0;
      // TPortalRequest::FromIni raises values below 1 to 1.
      const qint32 page = StrListGetValue(query, QStringLiteral("PageNumber")).trimmed().toInt(&ok);
      StrListAddNameValue(lines, QStringLiteral("PageNumber"), QString::number(ok ? page : 1));
      StrListAddNameValue(lines, QStringLiteral("Resolution"), QStringLiteral("1000"));
      StrListAddNameValue(lines, QStringLiteral("Compression"), QStringLiteral("70"));
      break;
    }
    case glinkt_GetPortalReport: {
      StrListAddNameValue(lines, QStringLiteral("EXECUTE"), QStringLiteral("ProducePortalReport"));
      // Report lists are always addressed as files in the graph source folder, even when the
      // document itself belongs to a layout list.
      AJumpItem.URL = GetGraphSourceFolder() + StrListGetValue(query, QStringLiteral("LAYOUTLIST")) + QStringLiteral(".VLL");
      StrListAddNameValue(lines, QStringLiteral("LAYOUTLIST"), AJumpItem.URL);
      StrListAddNameValue(lines, QStringLiteral("REPORTNAME"), StrListGetValue(query, QStringLiteral("REPORTNAME")));
      StrListAddNameValue(lines, QStringLiteral("RESULTTYPE"), QStringLiteral("FileName"));
      break;
    }
    case glinkt_ShowDocument:
      StrListAddNameValue(lines, QStringLiteral("EXECUTE"), QStringLiteral("ShowDocument"));
      AJumpItem.URL = StrListGetValue(query, QStringLiteral("DOCUMENT"));
      StrListAddNameValue(lines, QStringLiteral("DOCUMENT"), AJumpItem.URL);
      break;
    case glinkt_GetPortalData:
      StrListAddNameValue(lines, QStringLiteral("EXECUTE"), QStringLiteral("ProducePortalData"));
      AJumpItem.URL = layoutPath();
      StrListAddNameValue(lines, QStringLiteral("LAYOUT"), AJumpItem.URL);
      StrListAddNameValue(lines, QStringLiteral("Dataformat"), StrListGetValue(query, QStringLiteral("Dataformat")));
      break;
    default:
      break;
  }
  if (const TVClass_Database* database = PORTAL_ClientGetDBFromLayout()) {
    QString name, user, password;
    // Both service handlers may be unset, so each is tested before its call. Without a login the
    // section still carries the database name, or an empty one when that is not known either.
    const auto login = GraphicPortalServices().DatabaseLogin;
    if (!login || !login(database, name, user, password)) {
      const auto databaseName = ElementDataServices().DatabaseName;
      name = databaseName ? databaseName(database) : QString();
    }
    lines << QStringLiteral("[Database]");
    StrListAddNameValue(lines, QStringLiteral("Name"), name);
    StrListAddNameValue(lines, QStringLiteral("Username"), user);
    StrListAddNameValue(lines, QStringLiteral("Password"), password);
  }
  AddQuerySection(lines, query, "Objects", "ObjectID");
  AddQuerySection(lines, query, "QueryParams", "Query");
  AddQuerySection(lines, query, "QLConfigs", "QLConfig");
}

void TVClass_Graphic::PORTAL_ClientExecuteRequest(const QStringList& ARequestLines) {
  // The layout is prepared before the page is set, because the page number is read from the link
  // map afterwards.
  PORTAL_PrepareLayout(StrListGetText(ARequestLines), false, true);
  SetActiveGraphPage(LinkMapItems()->PageNumber);
}

bool TVClass_Graphic::PORTAL_ObjectIsSelectedVOMObject(const QString& ARequestParams) const {
  TVO_PortalData data;
  return data.ObjectIsSelectedVOMObject(ARequestParams);
}

// Collects problems in three steps: each top-level element reports its own, then the target of
// each portal link is looked up, then the queries a link passes are compared with those of the
// target layout. Without a database only message 1582 is added and nothing else is checked.
void TVClass_Graphic::PORTAL_CheckGraphic(QStringList& AProtocol) {
  const QString crlf = QStringLiteral("\r\n");
  if (!PORTAL_ClientGetDBFromLayout()) {
    AProtocol << QStringLiteral("- ") + GetMsgText(1582);
    return;
  }
  if (TVClass_GraphicObjects* list = GetGraphicObjects())
    for (qint32 i = 0; i < list->Count(); ++i)
      if (TVClass_GraphicElementar* e = list->Element(i)) e->PORTAL_CheckGraphic(AProtocol);
  // Null when the graphic belongs to no TVClass_LayoutList; link targets are then looked for as
  // files.
  const auto* layoutList = dynamic_cast<const TVClass_LayoutList*>(GetPictureLayoutList());
  const auto inList = [layoutList](const QString& ATarget, bool AReport) {
    if (AReport) {
      const TVClass_LayoutReports* reports = layoutList->Reports();
      for (qint32 i = 0; reports && i < reports->Count(); ++i)
        if (const TVClass_LayoutReport* r = reports->Report(i);
            r && r->GetUserClassName().compare(ATarget, Qt::CaseInsensitive) == 0)
          return true;
      return false;
    }
    for (qint32 i = 0; i < layoutList->LayoutCount(); ++i)
      if (const TVClass_Graphic* layout = layoutList->Layouts()->Layout(i);
          layout && layout->GetUserClassName().compare(ATarget, Qt::CaseInsensitive) == 0)
        return true;
    return false;
  };
  TVClass_LinkMapItems* links = LinkMapItems();
  for (qint32 i = 0; i < links->Count(); ++i) {
    const TVClass_LinkMapItem* link = links->Item(i);
    if (!link) continue;
    TVO_LinkJumpItem jump;
    // Uses the same preparation as a real jump, so the name or path tested here is the one the
    // request would use.
    PORTAL_ClientPrepareRequest(*link, jump);
    const bool layoutLink = jump.LinkType == glinkt_GetPortalPage || jump.LinkType == glinkt_GetPortalData;
    // Plain addresses, document links and portal links without a query have no layout or report
    // list to look up.
    if (!layoutLink && jump.LinkType != glinkt_GetPortalReport) continue;
    const QString address = link->FullURL();
    if (layoutLink && layoutList) {
      // Each finding adds two entries to the protocol, the link address and then the message.
      if (!inList(jump.URL, false))
        AProtocol << address << QStringLiteral("- ") + GetMsgTextFmt(3304, {jump.URL}) + crlf;
    } else if (!QFileInfo(jump.URL).isFile()) {
      AProtocol << address << QStringLiteral("- ") + GetMsgTextFmt(3692, {jump.URL}) + crlf;
      continue;
    }
    // Queries are compared only for page and data links that lead to a layout file; report links
    // and layouts found by list name end here.
    if (!layoutLink || layoutList) continue;
    TVO_PortalData data;
    data.InitFromRequestString(StrListGetText(jump.RequestParams));
    // A link that passes no queries spares loading the target.
    if (data.PortalQueries.empty()) continue;
    // A target that raises EVardokError becomes a protocol entry, and the loop goes on with the
    // next link.
    try {
      auto target = TVClass_Graphic::CreateRoot();
      target->LoadFromFileExt(jump.URL);
      QStringList names;
      target->PORTAL_GetFrameQueryNames(names);
      // The comparison respects letter case: a link query "wells" is reported when the target's
      // frame names it "Wells".
      for (const auto& query : data.PortalQueries)
        if (!names.contains(query->QueryName))
          AProtocol << address << QStringLiteral("- ") + GetMsgTextFmt(1581, {query->QueryName}) + crlf;
    } catch (const EVardokError& e) {
      AProtocol << address << e.Message() + crlf;
    }
  }
}
