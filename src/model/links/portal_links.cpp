/*
 * Stores the links an element of a layout can carry and turns a chosen link into a service action
 * and query text. FindTrueCondition walks a list of condition links and returns the first that
 * applies; GetLinkParams of its link then reads the one target that the link type selects, runs
 * the texts through the installed translator and fills a TVClass_VLLinkParams. AddQueryFieldNames
 * walks the same targets to collect the field names they mention. The object-id key and the
 * translator are process-wide and have to be set before links are resolved. The rest registers the
 * classes, sets up their properties and feeds the editor's trees and captions.
 */
#include "model/links/portal_links.h"

#include <QStringList>

#include "core/matching.h"
#include "core/messages.h"
#include "core/name_value_lists.h"
#include "core/portal_escaping.h"
#include "core/sql_values.h"
#include "core/text_macros.h"
#include "core/text_primitives.h"
#include "core/web_object_ids.h"
#include "model/links/calculated_loc_type_vars.h"
#include "model/links/quick_view_element.h"
#include "drawing/graphic_interfaces.h"
#include "framework/persistent/class_registry.h"
#include "framework/persistent/collection_options.h"
#include "framework/persistent/node_tree.h"
#include "framework/persistent/tv_property.h"
#include "model/tables/record_conditions.h"
#include "model/tables/table_structure.h"

// The first number in an entry is the property number, and it has to agree with the number used in
// InitProperties and in the SetPVByte calls below. Entry 0 names the item class of a list. The
// numbers need not be contiguous: TVClass_VLGetPortalData goes from 1 to 3.
VARDOK_IMPLEMENT_CLASS(TVClass_VLLinkParams, TV_Vardok, 583,
                       {1, "VardokServiceAction", "TV_PropertyString"},
                       {2, "URLParams", "TV_PropertyString"},
                       {3, "HREFMacro", "TV_PropertyString"})
VARDOK_IMPLEMENT_CLASS(TVClass_VLObjectID, TV_Vardok, 610, {1, "ObjectID", "TV_PropertyString"})
VARDOK_IMPLEMENT_CLASS(TVClass_VLObjectIDs, TV_Vardok, 611, {0, "VLObjectID", "TVClass_VLObjectID"})
VARDOK_IMPLEMENT_CLASS(TVClass_VLQueryParam, TV_Vardok, 494, {1, "Param", "TV_PropertyString"})
VARDOK_IMPLEMENT_CLASS(TVClass_VLQueryParams, TV_Vardok, 495, {0, "VLQueryParam", "TVClass_VLQueryParam"})
VARDOK_IMPLEMENT_CLASS(TVClass_VLQuery, TV_Vardok, 496,
                       {1, "QueryName", "TV_PropertyString"},
                       {2, "QueryParams", "TVClass_VLQueryParams"},
                       {3, "ExtendedParams", "TV_PropertyString"})
VARDOK_IMPLEMENT_CLASS(TVClass_VLQueries, TV_Vardok, 612, {0, "VLQuery", "TVClass_VLQuery"})
VARDOK_IMPLEMENT_CLASS(TVClass_VLQLSettingParam, TV_Vardok, 522, {1, "Param", "TV_PropertyString"})
VARDOK_IMPLEMENT_CLASS(TVClass_VLQLSettingParams, TV_Vardok, 523, {0, "VLQLSettingParam", "TVClass_VLQLSettingParam"})
VARDOK_IMPLEMENT_CLASS(TVClass_VLQLSetting, TV_Vardok, 524,
                       {1, "QVClassID", "TV_PropertyWord16"},
                       {2, "QVCParams", "TVClass_VLQLSettingParams"})
VARDOK_IMPLEMENT_CLASS(TVClass_VLQLSettings, TV_Vardok, 525, {0, "VLQLSetting", "TVClass_VLQLSetting"})
VARDOK_IMPLEMENT_CLASS(TVClass_VLGetPortalPage, TV_Vardok, 497,
                       {1, "LayoutName", "TV_PropertyString"},
                       {2, "ObjectIDs", "TVClass_VLObjectIDs"},
                       {3, "Queries", "TVClass_VLQueries"},
                       {4, "QLSettings", "TVClass_VLQLSettings"},
                       {5, "PortalPageOption", "TV_PropertyByte"})
VARDOK_IMPLEMENT_CLASS(TVClass_VLGoToPage, TV_Vardok, 507,
                       {1, "GoToPageAction", "TV_PropertyByte"},
                       {2, "CreateImageOnly", "TV_PropertyBoolean"})
VARDOK_IMPLEMENT_CLASS(TVClass_VLGoToURL, TV_Vardok, 584, {1, "URLMacro", "TV_PropertyString"})
VARDOK_IMPLEMENT_CLASS(TVClass_VLGetPortalReport, TV_Vardok, 521,
                       {1, "LayoutListName", "TV_PropertyString"},
                       {2, "ReportName", "TV_PropertyString"},
                       {3, "ObjectIDs", "TVClass_VLObjectIDs"},
                       {4, "Queries", "TVClass_VLQueries"})
VARDOK_IMPLEMENT_CLASS(TVClass_VLShowDocument, TV_Vardok, 862,
                       {1, "Params", "TV_PropertyString"},
                       {2, "ObjectIDs", "TVClass_VLObjectIDs"})
VARDOK_IMPLEMENT_CLASS(TVClass_VLGetPortalData, TV_Vardok, 998,
                       {1, "LayoutName", "TV_PropertyString"},
                       {3, "VLObjectIDs", "TVClass_VLObjectIDs"},
                       {4, "Queries", "TVClass_VLQueries"},
                       {5, "QLSettings", "TVClass_VLQLSettings"})
VARDOK_IMPLEMENT_CLASS(TVClass_VLLink, TV_Vardok, 498,
                       {1, "LinkType", "TV_PropertyByte"},
                       {2, "LinkGetPortalPage", "TVClass_VLGetPortalPage"},
                       {3, "LinkGoToPage", "TVClass_VLGoToPage"},
                       {4, "LinkGoToURL", "TVClass_VLGoToURL"},
                       {5, "LinkGetPortalReport", "TVClass_VLGetPortalReport"},
                       {6, "LinkShowDocument", "TVClass_VLShowDocument"},
                       {7, "HREFMacro", "TV_PropertyString"},
                       {8, "LinkGetPortalData", "TVClass_VLGetPortalData"})
VARDOK_IMPLEMENT_CLASS(TVClass_VLConditionLink, TV_Vardok, 572,
                       {1, "ConditionLinkName", "TV_PropertyString"},
                       {2, "ConditionLinkType", "TV_PropertyByte"},
                       {3, "Condition", "TV_PropertyString"},
                       {4, "CellTextFormat", "TV_PropertyByte"},
                       {5, "VLLink", "TVClass_VLLink"},
                       {6, "FontColor", "TV_PropertyInt32"})
VARDOK_IMPLEMENT_CLASS(TVClass_VLConditionLinks, TV_Vardok, 573, {0, "VLConditionLink", "TVClass_VLConditionLink"})
VARDOK_IMPLEMENT_CLASS(TVFrame_VLConditionLink_Simple, TVClass_VLConditionLink, 0)
VARDOK_IMPLEMENT_CLASS(TVFrame_VLConditionLink_NameOnly, TVClass_VLConditionLink, 0)

namespace {
// Read at the moment a link is resolved, so query texts built before a change of the key keep ids
// encoded with the earlier one.
quint16 GPortalLinkObjectIDKey = 0;

// Class ids handed to HasAsParent, which lets the code ask what kind of element a link sits under
// without including those classes. They have to stay equal to the ids of the classes meant.
constexpr quint16 kDrawVarTextClassID = 209;
constexpr qint32 kDrawPictureClassID = 148;
constexpr qint32 kTimeLineAxisClassID = 384;
constexpr qint32 kMapLayoutClassID = 884;

// Every list of a link opens its items on a double click.
void SetListInfo(TCollectionOptions& AOptions, TV_VardokClass AItemClass) {
  // Callers run the inherited GetCollectionClassInfo first, so the two values set here win over
  // what the base class filled in.
  AOptions.CollectionClass = AItemClass;
  AOptions.HintRes = 3256;
}
}  // namespace

quint16 PortalLinkObjectIDKey() { return GPortalLinkObjectIDKey; }
void SetPortalLinkObjectIDKey(quint16 AKey) { GPortalLinkObjectIDKey = AKey; }

// Returns a reference, so the translator is installed by assigning to the call's result. Being a
// local static, it is initialised on first use and can be assigned even while other globals are
// still being constructed. As long as it is null, link texts are handed out as written.
TPortalLinkTextTranslator& PortalLinkTextTranslator() {
  static TPortalLinkTextTranslator translator = nullptr;
  return translator;
}

// ---- Target lists ---------------------------------------------------------------------------

void TVClass_VLObjectID::InitProperties() {
  inherited::InitProperties();
  InitProperty<TV_PropertyString>(1);
}

// The item class appears in three places: the registration table, this load and
// GetCollectionClassInfo. All three have to name the same class; the other lists here follow the
// same pattern.
void TVClass_VLObjectIDs::InitProperties() {
  inherited::InitProperties();
  LoadClassCollection(TVClass_VLObjectID::StaticClass());
}

void TVClass_VLObjectIDs::GetCollectionClassInfo(TCollectionOptions& CollectionOptions) const {
  inherited::GetCollectionClassInfo(CollectionOptions);
  SetListInfo(CollectionOptions, TVClass_VLObjectID::StaticClass());
}

void TVClass_VLQueryParam::InitProperties() {
  inherited::InitProperties();
  InitProperty<TV_PropertyString>(1);
}

void TVClass_VLQueryParams::InitProperties() {
  inherited::InitProperties();
  LoadClassCollection(TVClass_VLQueryParam::StaticClass());
}

void TVClass_VLQueryParams::GetCollectionClassInfo(TCollectionOptions& CollectionOptions) const {
  inherited::GetCollectionClassInfo(CollectionOptions);
  SetListInfo(CollectionOptions, TVClass_VLQueryParam::StaticClass());
}

// The name and the positional parameters are kept apart from property 3, a free text that
// AppendQueries puts behind the numbered parameters.
void TVClass_VLQuery::InitProperties() {
  inherited::InitProperties();
  InitProperty<TV_PropertyString>(1);
  InitVardokClass<TVClass_VLQueryParams>(2);
  InitProperty<TV_PropertyString>(3);
}

void TVClass_VLQueries::InitProperties() {
  inherited::InitProperties();
  LoadClassCollection(TVClass_VLQuery::StaticClass());
}

void TVClass_VLQueries::GetCollectionClassInfo(TCollectionOptions& CollectionOptions) const {
  inherited::GetCollectionClassInfo(CollectionOptions);
  SetListInfo(CollectionOptions, TVClass_VLQuery::StaticClass());
}

void TVClass_VLQLSettingParam::InitProperties() {
  inherited::InitProperties();
  InitProperty<TV_PropertyString>(1);
}

void TVClass_VLQLSettingParams::InitProperties() {
  inherited::InitProperties();
  LoadClassCollection(TVClass_VLQLSettingParam::StaticClass());
}

void TVClass_VLQLSettingParams::GetCollectionClassInfo(TCollectionOptions& CollectionOptions) const {
  inherited::GetCollectionClassInfo(CollectionOptions);
  SetListInfo(CollectionOptions, TVClass_VLQLSettingParam::StaticClass());
}

// The setting refers to its quick-view class by number, not by pointer. The number can therefore
// name a class that is not registered, which GetUserClassName checks for.
void TVClass_VLQLSetting::InitProperties() {
  inherited::InitProperties();
  InitProperty<TV_PropertyWord16>(1);
  InitVardokClass<TVClass_VLQLSettingParams>(2);
}

void TVClass_VLQLSettings::InitProperties() {
  inherited::InitProperties();
  LoadClassCollection(TVClass_VLQLSetting::StaticClass());
}

void TVClass_VLQLSettings::GetCollectionClassInfo(TCollectionOptions& CollectionOptions) const {
  inherited::GetCollectionClassInfo(CollectionOptions);
  SetListInfo(CollectionOptions, TVClass_VLQLSetting::StaticClass());
}

namespace {

// Replaces the whole list; an empty AList leaves it empty. Order and duplicates are kept, and the
// order matters because AppendObjectIDs numbers the ids by position.
void FillObjectIDs(TVClass_VLObjectIDs* AIDs, const QStringList& AList) {
  AIDs->FreeAll();
  for (const QString& id : AList) AIDs->AddClassToCollection<TVClass_VLObjectID>()->SetObjectID(id);
}

// Null both when no graphic element lies above the part and when the one above does not offer the
// interface, so callers need a single check.
const IVardokGraphicElementar* ElementAbove(const TV_Vardok& APart) {
  return dynamic_cast<const IVardokGraphicElementar*>(APart.GetParentGraphicElementar());
}

// The texts a link hands out are text macros: translated against the object's general
// data and then the record, or against the record alone; as written without either. The
// calculated variables are the element's (its frame's and its document's) macro values.
class TLinkTextTranslator {
 public:
  // Keeps plain pointers to the object, record and structure and owns none of them, so it must not
  // outlive the call that supplied them. The calculated variables are gathered once here, which
  // gives all texts of one link the same values; without an element above, the set stays empty.
  TLinkTextTranslator(const TVClass_VLLink& ALink, const TVClass_VardokObject* AObject, const TVClass_Record* ARecord,
                      const TVClass_TableStructure* AStructure)
      : FObject(AObject), FRecord(ARecord), FStructure(AStructure) {
    if (const IVardokGraphicElementar* element = ElementAbove(ALink)) element->INFO_AppendMacroParameters(&FVars);
  }
  // Object, record and structure may be null and are passed on as they are; the translator chooses
  // what to resolve against.
  QString operator()(const QString& AText) const {
    const TPortalLinkTextTranslator translate = PortalLinkTextTranslator();
    return translate ? translate(AText, FObject, FRecord, FStructure, &FVars) : AText;
  }
  // The translated text as one value of the query text.
  QString Value(const QString& AText) const { return StrEncodeUrlComponent((*this)(AText)); }

 private:
  const TVClass_VardokObject* FObject;
  const TVClass_Record* FRecord;
  const TVClass_TableStructure* FStructure;
  TLTO_CalculatedLocTypeVars FVars;
};

// "&ObjectID1=..." per object id, translated and then encoded with the service's key.
void AppendObjectIDs(QString& AParams, const TVClass_VLObjectIDs* AIDs, const TLinkTextTranslator& ATranslate) {
  // The order of the three steps matters: the macro has to become the real id before it is encoded
  // with the key, and the URL encoding comes last because it must cover the encoded result.
  // Numbers start at 1 and follow the list position, so a null item leaves a gap instead of moving
  // later ids up.
  for (qint32 i = 0; AIDs && i < AIDs->Count(); ++i)
    if (const TVClass_VLObjectID* id = AIDs->Item(i))
      AParams += QStringLiteral("&ObjectID%1=").arg(i + 1) +
                 StrEncodeUrlComponent(EncodeWebObjectID(ATranslate(id->ObjectID()), PortalLinkObjectIDKey()));
}

// "&Query1=name~Param2=v~extended": positions count the undefined parameters too.
void AppendQueries(QString& AParams, const TVClass_VLQueries* AQueries, const TLinkTextTranslator& ATranslate) {
  // With the name Sales and the parameters A, undefined, C the result is
  // "&Query1=Sales~Param1=A~Param3=C". Param3 keeps its number because the receiver gets
  // positions, not names; closing the gap would hand C to the second parameter. The extended text
  // has no number and follows last, and it is left out when empty.
  for (qint32 i = 0; AQueries && i < AQueries->Count(); ++i) {
    const TVClass_VLQuery* q = AQueries->Item(i);
    if (!q) continue;
    AParams += QStringLiteral("&Query%1=").arg(i + 1) + ATranslate.Value(q->QueryName());
    const TVClass_VLQueryParams* params = q->QueryParams();
    for (qint32 j = 0; params && j < params->Count(); ++j)
      if (const TVClass_VLQueryParam* p = params->Item(j); p && p->IsDefined())
        AParams += QStringLiteral("~Param%1=").arg(j + 1) + ATranslate.Value(p->Param());
    if (!q->ExtendedParams().isEmpty()) AParams += u'~' + ATranslate.Value(q->ExtendedParams());
  }
}

// "&QLConfig1=<class id>~Param1=v": every parameter, empty ones too.
void AppendQLSettings(QString& AParams, const TVClass_VLQLSettings* ASettings, const TLinkTextTranslator& ATranslate) {
  // The class id is written as a plain number without translation. Parameters are not tested with
  // IsDefined as in AppendQueries, so an empty one still appears, for example
  // "&QLConfig1=77~Param1=~Param2=x" for a class id of 77.
  for (qint32 i = 0; ASettings && i < ASettings->Count(); ++i) {
    const TVClass_VLQLSetting* q = ASettings->Item(i);
    if (!q) continue;
    AParams += QStringLiteral("&QLConfig%1=%2").arg(i + 1).arg(q->QVClassID());
    const TVClass_VLQLSettingParams* params = q->QVCParams();
    for (qint32 j = 0; params && j < params->Count(); ++j)
      if (const TVClass_VLQLSettingParam* p = params->Item(j))
        AParams += QStringLiteral("~Param%1=").arg(j + 1) + ATranslate.Value(p->Param());
  }
}

}  // namespace

// ---- Link parameters and targets ------------------------------------------------------------

void TVClass_VLLinkParams::InitProperties() {
  inherited::InitProperties();
  InitProperty<TV_PropertyString>(1);
  InitProperty<TV_PropertyString>(2);
  InitProperty<TV_PropertyString>(3);
}

// The page number is run-time data outside the three registered properties, so it gets its start
// value here and not in InitProperties. GetLinkParams sets it for page jumps alone; with other
// link types it keeps its value.
void TVClass_VLLinkParams::CreateRuntimeData() {
  inherited::CreateRuntimeData();
  ClientJumpPageNumber = 0;
}

void TVClass_VLGetPortalPage::InitProperties() {
  inherited::InitProperties();
  InitProperty<TV_PropertyString>(1);
  InitVardokClass<TVClass_VLObjectIDs>(2);
  InitVardokClass<TVClass_VLQueries>(3);
  InitVardokClass<TVClass_VLQLSettings>(4);
  // The default is written on condition of InitProperty's result. Writing it unconditionally would
  // replace an option the property already holds. The other defaults in these classes are set the
  // same way.
  if (InitProperty<TV_PropertyByte>(5)) SetPVByte(5, ppo_CreateHTMLPage);
}

void TVClass_VLGetPortalPage::SetObjectIDsFromList(const QStringList& AObjectIDList) {
  FillObjectIDs(ObjectIDs(), AObjectIDList);
}

void TVClass_VLGetPortalPage::TreeViewUI_CreateChildNodes() {
  // Below a time-line axis the object ids are hidden from the tree but remain in the data, and
  // GetLinkParams still writes whatever ids the list holds.
  if (!HasAsParent(kTimeLineAxisClassID)) TreeViewUI_AddChildClass(ObjectIDs());
  TreeViewUI_AddChildClass(Queries());
  TreeViewUI_AddChildClass(QLSettings());
}

void TVClass_VLGoToPage::InitProperties() {
  inherited::InitProperties();
  if (InitProperty<TV_PropertyByte>(1)) SetPVByte(1, gotopa_first);
  InitProperty<TV_PropertyByte>(2);
}

void TVClass_VLGoToURL::InitProperties() {
  inherited::InitProperties();
  InitProperty<TV_PropertyString>(1);
}

void TVClass_VLGetPortalReport::InitProperties() {
  inherited::InitProperties();
  InitProperty<TV_PropertyString>(1);
  InitProperty<TV_PropertyString>(2);
  InitVardokClass<TVClass_VLObjectIDs>(3);
  InitVardokClass<TVClass_VLQueries>(4);
}

// Adds nothing unless there is a tree, a layout list name and a parent that supports
// IVardokGraphic; ParentSupports fills the graphic pointer as it tests.
void TVClass_VLGetPortalReport::AddReportNames(TVClass_VardokTree* Tree) const {
  IVardokGraphic* graphic = nullptr;
  if (!Tree || LayoutListName().isEmpty() || !ParentSupports(graphic)) return;
  // One group node is added per name list returned, so several lists give several groups with the
  // same descriptor. Names are sorted within their own group, on a copy because the source list is
  // const.
  for (const QStringList& names : graphic->PORTAL_GetLayoutListReportNames(LayoutListName())) {
    TVClass_VardokTreeNode* group = Tree->AddNameDescriptorNode(nullptr, 5944, LayoutListName(), 144, nullptr);
    QStringList sorted = names;
    sorted.sort();
    for (const QString& name : sorted) Tree->AddNameDescriptorNode(group, name, name, 266, nullptr);
  }
}

void TVClass_VLGetPortalReport::TreeViewUI_CreateChildNodes() {
  if (!HasAsParent(kTimeLineAxisClassID)) TreeViewUI_AddChildClass(ObjectIDs());
  TreeViewUI_AddChildClass(Queries());
}

void TVClass_VLShowDocument::InitProperties() {
  inherited::InitProperties();
  InitProperty<TV_PropertyString>(1);
  InitVardokClass<TVClass_VLObjectIDs>(2);
}

void TVClass_VLGetPortalData::InitProperties() {
  inherited::InitProperties();
  InitProperty<TV_PropertyString>(1);
  // The object ids sit at number 3 here but at 2 in the page target. Code that handles both
  // targets has to go through the accessors and not share property numbers.
  InitVardokClass<TVClass_VLObjectIDs>(3);
  InitVardokClass<TVClass_VLQueries>(4);
  InitVardokClass<TVClass_VLQLSettings>(5);
}

void TVClass_VLGetPortalData::SetObjectIDsFromList(const QStringList& AObjectIDList) {
  FillObjectIDs(VLObjectIDs(), AObjectIDList);
}

// ---- The link -------------------------------------------------------------------------------

void TVClass_VLLink::InitProperties() {
  // All six targets are created whatever the link type is. The type merely selects which one is
  // read, so changing it leaves the entries of the other targets in place.
  inherited::InitProperties();
  if (InitProperty<TV_PropertyByte>(1)) SetPVByte(1, glinkt_None);
  InitVardokClass<TVClass_VLGetPortalPage>(2);
  InitVardokClass<TVClass_VLGoToPage>(3);
  InitVardokClass<TVClass_VLGoToURL>(4);
  InitVardokClass<TVClass_VLGetPortalReport>(5);
  InitVardokClass<TVClass_VLShowDocument>(6);
  InitProperty<TV_PropertyString>(7);
  InitVardokClass<TVClass_VLGetPortalData>(8);
}

// Shows the target of the current link type alone; the entries of the others stay stored but out
// of sight. Type None adds no node. A new link type needs a case here as well as in GetLinkParams
// and AddQueryFieldNames.
void TVClass_VLLink::TreeViewUI_CreateChildNodes() {
  TV_Vardok* target = nullptr;
  switch (GetLinkType()) {
    case glinkt_GetPortalPage: target = LinkGetPortalPage(); break;
    case glinkt_GoToPage: target = LinkGoToPage(); break;
    case glinkt_GoToURL: target = LinkGoToURL(); break;
    case glinkt_GetPortalReport: target = LinkGetPortalReport(); break;
    case glinkt_ShowDocument: target = LinkShowDocument(); break;
    case glinkt_GetPortalData: target = LinkGetPortalData(); break;
    case glinkt_None: break;
  }
  if (target) TreeViewUI_AddChildClass(target);
}

// False when there is no graphic element above the link or when that element has no page
// information. AInfo should be read after a true result only.
bool TVClass_VLLink::GetPageInformation(TPageInformation& AInfo) const {
  const IVardokGraphicElementar* element = ElementAbove(*this);
  return element && element->PORTAL_GetGraphicPageInfo(AInfo);
}

// Rebuilds the query of the current request for another page: empty items and PORTAL are dropped,
// the page number is replaced and the rest keeps its order. For target 3,
// "LAYOUT=A&PORTAL=1&pagenumber=2&X=5&PageNumber=9" becomes "LAYOUT=A&PageNumber=3&X=5". An empty
// query gives "PageNumber=3".
QString PortalPageJumpQuery(const QString& AServiceQuery, qint32 ATarget) {
  QStringList items;
  bool pageSet = false;
  const QString page = QStringLiteral("PageNumber=") + QString::number(ATarget);
  for (QString item : AServiceQuery.split(QLatin1Char('&'))) {
    item = item.trimmed();
    if (item.isEmpty()) continue;
    // Just the part before the first equals sign is compared, so an item such as "X=PORTAL" is
    // kept.
    const QString name = item.section(QLatin1Char('='), 0, 0).trimmed();
    if (name.compare(QLatin1String("PORTAL"), Qt::CaseInsensitive) == 0) continue;
    // Names compare ignoring case, as the request's own name lookup does; a second
    // PageNumber item would contradict the target.
    if (name.compare(QLatin1String("PageNumber"), Qt::CaseInsensitive) == 0) {
      // The new number takes the place of the first PageNumber item and later ones are dropped.
      // The flag also tells the code after the loop whether the number still has to be appended.
      if (!pageSet) items << page;
      pageSet = true;
      continue;
    }
    items << item;
  }
  if (!pageSet) items << page;
  return items.join(QLatin1Char('&'));
}

// Fills the service action and the query text for the current link type and returns whether there
// is a query text to follow. LinkParams is required; object, record and structure are optional and
// just narrow what the texts can be resolved against. Layout, report and document targets give up
// with false when a name they need is empty.
bool TVClass_VLLink::GetLinkParams(TVClass_VLLinkParams* LinkParams, const QString& /*ActFrameObjectID*/,
                                   const TVClass_VardokObject* StoredObject, const TVClass_Record* Record,
                                   const TVClass_TableStructure* TableStructure) const {
  if (!LinkParams) return false;
  // Cleared first because the result is judged by whether URLParams is empty: in a reused
  // LinkParams, the text of an earlier link would otherwise count as success.
  LinkParams->SetVardokServiceAction(QString());
  LinkParams->SetURLParams(QString());
  const TLinkTextTranslator translate(*this, StoredObject, Record, TableStructure);
  // Has to run after the switch, since it tests the URLParams set there. The HREF macro is
  // translated for whichever type reaches this point but does not affect the result: a link of
  // type None with an HREF macro gets it translated and still returns false.
  const auto finish = [&]() {
    LinkParams->SetHREFMacro(translate(HREFMacro()));
    return !LinkParams->URLParams().isEmpty();
  };
  switch (GetLinkType()) {
    case glinkt_GetPortalPage: {
      const TVClass_VLGetPortalPage* target = LinkGetPortalPage();
      if (target->LayoutName().isEmpty()) return false;
      const TPortalPageOption option = target->PortalPageOption();
      // A PDF is requested from the image service with ImageType=PDF, while an image-only page
      // stays with the page service and adds IMAGEONLY=1. The action and the extra parameter
      // belong together, so a new option needs both decisions.
      LinkParams->SetVardokServiceAction(option == ppo_CreatePDF ? QStringLiteral("/getimage?")
                                                                 : QStringLiteral("/getportalpage?"));
      QString params = QStringLiteral("LAYOUT=") + translate.Value(target->LayoutName());
      if (option == ppo_CreateImageOnly) params += QLatin1String("&IMAGEONLY=1");
      if (option == ppo_CreatePDF) params += QLatin1String("&ImageType=PDF");
      AppendObjectIDs(params, target->ObjectIDs(), translate);
      AppendQueries(params, target->Queries(), translate);
      AppendQLSettings(params, target->QLSettings(), translate);
      LinkParams->SetURLParams(params);
      break;
    }
    case glinkt_GoToPage: {
      TPageInformation info;
      // Without page information URLParams stays empty, so finish returns false and no jump is
      // offered.
      if (!GetPageInformation(info)) break;
      // A tiled quick layout pages through its own tiles, so both the current and the last page
      // come from the tiled counters. Mixing the two sets would limit the jump to the wrong page
      // count.
      const qint32 current = info.IsTiledQuickLayout ? info.Tiled_CurrentPage : info.LinkMapItemsPageNumber;
      const qint32 last = info.IsTiledQuickLayout ? info.Tiled_MaxPageCount : info.PageCount;
      qint32 target = 1;
      switch (LinkGoToPage()->GoToPageAction()) {
        case gotopa_first: target = 1; break;
        case gotopa_prev: target = current - 1; break;
        case gotopa_next: target = current + 1; break;
        case gotopa_last: target = last; break;
      }
      // Keeps the jump within the pages: previous on page 1 gives 0 and is raised to 1, and next
      // on page 5 of 5 gives 6 and is lowered to 5.
      if (target < 1) target = 1;
      if (target > last) target = last;
      // The same limited number goes into the run-time field and into the query, so both describe
      // one jump.
      LinkParams->ClientJumpPageNumber = target;
      QString params = PortalPageJumpQuery(info.PortalServiceQuery, target);
      if (LinkGoToPage()->CreateImageOnly()) params += QLatin1String("&IMAGEONLY=1");
      LinkParams->SetURLParams(params);
      LinkParams->SetVardokServiceAction(QStringLiteral("/getportalpage?"));
      break;
    }
    case glinkt_GoToURL:
      // The macro yields a complete address, so it is translated but not encoded as a component,
      // which would break its own separators. The service action stays empty for the same reason.
      LinkParams->SetURLParams(translate(LinkGoToURL()->URLMacro()));
      break;
    case glinkt_GetPortalReport: {
      const TVClass_VLGetPortalReport* target = LinkGetPortalReport();
      // Both names are needed, as a report is addressed by its list and its own name together.
      if (target->LayoutListName().isEmpty() || target->ReportName().isEmpty()) return false;
      LinkParams->SetVardokServiceAction(QStringLiteral("/getportalreport?"));
      QString params = QStringLiteral("LAYOUTLIST=") + translate.Value(target->LayoutListName()) +
                       QStringLiteral("&REPORTNAME=") + translate.Value(target->ReportName());
      AppendObjectIDs(params, target->ObjectIDs(), translate);
      AppendQueries(params, target->Queries(), translate);
      LinkParams->SetURLParams(params);
      break;
    }
    case glinkt_ShowDocument: {
      const TVClass_VLShowDocument* target = LinkShowDocument();
      if (target->Params().isEmpty()) return false;
      LinkParams->SetVardokServiceAction(QStringLiteral("/showdocument?"));
      QString params = QStringLiteral("DOCUMENT=") + translate.Value(target->Params());
      AppendObjectIDs(params, target->ObjectIDs(), translate);
      LinkParams->SetURLParams(params);
      break;
    }
    case glinkt_GetPortalData: {
      const TVClass_VLGetPortalData* target = LinkGetPortalData();
      if (target->LayoutName().isEmpty()) return false;
      LinkParams->SetVardokServiceAction(QStringLiteral("/getportaldata?"));
      // Differs from the page target in the service, in the fixed Dataformat parameter and in
      // having no page option; ids, queries and settings are written by the same helpers in the
      // same order.
      QString params = QStringLiteral("LAYOUT=") + translate.Value(target->LayoutName()) + QStringLiteral("&Dataformat=1");
      AppendObjectIDs(params, target->VLObjectIDs(), translate);
      AppendQueries(params, target->Queries(), translate);
      AppendQLSettings(params, target->QLSettings(), translate);
      LinkParams->SetURLParams(params);
      break;
    }
    case glinkt_None:
      break;
  }
  return finish();
}

// Gives the layout name as stored, with any macro unresolved, and it may be empty even when the
// result is true. For the other link types the result is false and Name is left untouched.
bool TVClass_VLLink::GetDestinationLayout(QString& Name) const {
  switch (GetLinkType()) {
    case glinkt_GetPortalPage:
      Name = LinkGetPortalPage()->LayoutName();
      return true;
    case glinkt_GetPortalData:
      Name = LinkGetPortalData()->LayoutName();
      return true;
    default:
      return false;
  }
}

// ---- Condition links ------------------------------------------------------------------------

void TVClass_VLConditionLink::InitProperties() {
  inherited::InitProperties();
  InitProperty<TV_PropertyString>(1);
  // A new condition link starts without a condition, so FindTrueCondition accepts it as soon as
  // its turn comes.
  if (InitProperty<TV_PropertyByte>(2)) SetPVByte(2, tcl_withoutcondition);
  InitProperty<TV_PropertyString>(3);
  if (InitProperty<TV_PropertyByte>(4)) SetPVByte(4, 2);
  InitVardokClass<TVClass_VLLink>(5);
  InitProperty<TV_PropertyInt32>(6);
}

// The caption is the sort position and the name, for instance "3.) Details". An unnamed link shows
// its condition, shortened with a limit of 15, so that it can still be told apart in the list.
QString TVClass_VLConditionLink::GetUserClassName() const {
  const QString name = ConditionLinkName().isEmpty() ? StrTruncateEllipsis(Condition(), 15) : ConditionLinkName();
  return QString::number(SortID) + QStringLiteral(".) ") + name;
}

// The order of the tests decides when a link has more than one of these parents: the map layout
// wins over the time-line axis and the picture.
TV_VardokClass TVClass_VLConditionLink::GetFrameClass(TV_Vardok* ReferenzType) const {
  if (HasAsParent(kMapLayoutClassID)) return TVFrame_VLConditionLink_Simple::StaticClass();
  if (HasAsParent(kTimeLineAxisClassID) || HasAsParent(kDrawPictureClassID))
    return TVFrame_VLConditionLink_NameOnly::StaticClass();
  return inherited::GetFrameClass(ReferenzType);
}

// False just for a page jump that would lead nowhere. Other link types pass, and so does a jump
// whose page information cannot be had, because then nothing shows that it is pointless.
bool TVClass_VLConditionLink::CheckCanGoToPage() const {
  const TVClass_VLLink* link = GetVLLink();
  if (!link || link->GetLinkType() != glinkt_GoToPage) return true;
  TPageInformation info;
  if (!link->GetPageInformation(info)) return true;
  // Tiled layouts are judged by object index, others by page number. With start index 20, 10
  // objects per frame and 30 objects in all, 20 + 10 >= 30 means the end is reached; with 31
  // objects one more page follows.
  const bool atStart = info.IsTiledQuickLayout ? info.Tiled_ObjectStartIndex == 0 : info.CurrentPage == 1;
  const bool atEnd = info.IsTiledQuickLayout
                         ? info.Tiled_ObjectStartIndex + info.Tiled_SingleFrameCount >= info.Tiled_VOMObjectCount
                         : info.CurrentPage == info.PageCount;
  switch (link->LinkGoToPage()->GoToPageAction()) {
    case gotopa_first:
    case gotopa_prev:
      return !atStart;
    case gotopa_next:
    case gotopa_last:
      return !atEnd;
  }
  return true;
}

// Offers the names a condition text can use. FindTrueCondition looks for %ObjectCount between
// dollar signs, so renaming the descriptor here without changing the search there would leave the
// placeholder unreplaced.
void TVClass_VLConditionLink::BuildCellTextParameters(TVClass_VardokTree* Tree) const {
  if (!Tree) return;
  TVClass_VardokTreeNode* group = Tree->AddNameDescriptorNode(nullptr, 3308, QStringLiteral("CALCPARS"), 46, nullptr);
  Tree->AddNameDescriptorNode(group, 3439, QStringLiteral("%CELLTEXT"), 110, nullptr);
  Tree->AddNameDescriptorNode(group, 4133, QStringLiteral("%ObjectCount"), 110, nullptr);
}

void TVClass_VLConditionLinks::InitProperties() {
  inherited::InitProperties();
  LoadClassCollection(TVClass_VLConditionLink::StaticClass());
}

void TVClass_VLConditionLinks::GetCollectionClassInfo(TCollectionOptions& CollectionOptions) const {
  inherited::GetCollectionClassInfo(CollectionOptions);
  SetListInfo(CollectionOptions, TVClass_VLConditionLink::StaticClass());
  // A time-line axis keeps a single link.
  if (HasAsParent(kTimeLineAxisClassID)) CollectionOptions.MaxItemCount = 1;
}

// Takes the links in list order and stops at the first that applies, so a link without a condition
// hides those behind it and belongs at the end. Returns null when none applies. The result points
// to the list's own item, which the caller must not free.
TVClass_VLConditionLink* TVClass_VLConditionLinks::FindTrueCondition(const QString& ConditionText,
                                                                     const TVClass_Record* Record,
                                                                     const TVClass_TableStructure* TableStructure,
                                                                     qint32 ObjectCount) const {
  for (qint32 i = 0; i < Count(); ++i) {
    TVClass_VLConditionLink* link = Link(i);
    // A page jump that leads nowhere is passed over before its condition is looked at, so a later
    // link gets its chance: on the last page a "next" link gives way to the one after it.
    if (!link || !link->CheckCanGoToPage()) continue;
    switch (link->GetConditionLinkType()) {
      case tcl_withoutcondition:
        return link;
      case tcl_recordcondition: {
        // A record without its structure cannot be read: the condition does not hold.
        if (!TableStructure || !Record || link->Condition().isEmpty()) break;
        // Filled by the call but not looked at afterwards; the returned truth value alone decides.
        bool unknownOrEmpty = false;
        if (EvaluateRecordConditionExt(link->Condition(), Record, TableStructure->FieldDefs(), false, unknownOrEmpty))
          return link;
        break;
      }
      case tcl_resultcondition: {
        if (link->Condition().isEmpty()) break;
        // Works on a copy, since the stored condition has to keep its placeholder for the next
        // call. With 7 objects "$%ObjectCount$ > 5" becomes "7 > 5"; upper and lower case make no
        // difference.
        QString condition = link->Condition();
        condition.replace(QStringLiteral("$%ObjectCount$"), QString::number(ObjectCount), Qt::CaseInsensitive);
        // The cell text is read in the kind of its format: "3,5" is the number 3.5.
        const quint8 kind = link->CellFieldType();
        if (EvaluateValueCondition(StrNormalizeValueText(ConditionText, kind), condition, TVardokFieldType(kind), false))
          return link;
        break;
      }
    }
  }
  return nullptr;
}

// Covers the whole list and not just the link that applies, because which one applies is known
// only once a record is there. Result conditions are left out, as they test the cell text and the
// object count instead of record fields.
void TVClass_VLConditionLinks::AddQueryFieldNames(QStringList& List) const {
  for (qint32 i = 0; i < Count(); ++i) {
    const TVClass_VLConditionLink* link = Link(i);
    if (!link) continue;
    if (link->GetConditionLinkType() == tcl_recordcondition) StrCollectDollarNames(link->Condition(), List);
    if (const TVClass_VLLink* target = link->GetVLLink()) target->AddQueryFieldNames(List);
  }
}

quint8 TVClass_VLConditionLink::CellFieldType() const { return GetValueKindForFieldType(CellTextFormat()); }

// ---- Field names, kinds and quick-view descriptions ------------------------------------------

namespace {

// For entries that stand for one name as a whole: "$CustomerNo$" gives "CustomerNo". Texts that
// may mix names with other words go through StrCollectDollarNames instead.
QString Stripped(const QString& AText) { return StrStripEnclosingChar(AText, u'$'); }

void StrippedObjectIDs(const TVClass_VLObjectIDs* AIDs, QStringList& AFields) {
  for (qint32 i = 0; AIDs && i < AIDs->Count(); ++i)
    if (const TVClass_VLObjectID* id = AIDs->Item(i)) AFields << Stripped(id->ObjectID());
}

// The query name is taken as a single name, whereas a parameter may contain several names in
// dollar signs.
void QueryFields(const TVClass_VLQueries* AQueries, QStringList& AFields) {
  for (qint32 i = 0; AQueries && i < AQueries->Count(); ++i) {
    const TVClass_VLQuery* q = AQueries->Item(i);
    if (!q) continue;
    AFields << Stripped(q->QueryName());
    const TVClass_VLQueryParams* params = q->QueryParams();
    for (qint32 j = 0; params && j < params->Count(); ++j)
      if (const TVClass_VLQueryParam* p = params->Item(j)) StrCollectDollarNames(p->Param(), AFields);
  }
}

void QLSettingFields(const TVClass_VLQLSettings* ASettings, QStringList& AFields) {
  for (qint32 i = 0; ASettings && i < ASettings->Count(); ++i) {
    const TVClass_VLQLSetting* q = ASettings->Item(i);
    // A null setting gives null parameters, which ends the inner loop at once, so no separate
    // check is needed.
    const TVClass_VLQLSettingParams* params = q ? q->QVCParams() : nullptr;
    for (qint32 j = 0; params && j < params->Count(); ++j)
      if (const TVClass_VLQLSettingParam* p = params->Item(j)) StrCollectDollarNames(p->Param(), AFields);
  }
}

}  // namespace

// Collects the names from the parts of the target that the current link type uses; entries left
// over in the other targets are ignored. It has to follow GetLinkParams: a text translated there
// but not searched here could refer to a field that the caller was not told about.
void TVClass_VLLink::AddQueryFieldNames(QStringList& List) const {
  QStringList fields;
  switch (GetLinkType()) {
    case glinkt_GetPortalPage: {
      const TVClass_VLGetPortalPage* t = LinkGetPortalPage();
      fields << Stripped(t->LayoutName());
      StrippedObjectIDs(t->ObjectIDs(), fields);
      QueryFields(t->Queries(), fields);
      QLSettingFields(t->QLSettings(), fields);
      break;
    }
    case glinkt_GetPortalData: {
      const TVClass_VLGetPortalData* t = LinkGetPortalData();
      fields << Stripped(t->LayoutName());
      StrippedObjectIDs(t->VLObjectIDs(), fields);
      QueryFields(t->Queries(), fields);
      QLSettingFields(t->QLSettings(), fields);
      break;
    }
    case glinkt_GoToURL:
      StrCollectDollarNames(LinkGoToURL()->URLMacro(), fields);
      break;
    case glinkt_GetPortalReport: {
      const TVClass_VLGetPortalReport* t = LinkGetPortalReport();
      fields << Stripped(t->LayoutListName()) << Stripped(t->ReportName());
      StrippedObjectIDs(t->ObjectIDs(), fields);
      QueryFields(t->Queries(), fields);
      break;
    }
    case glinkt_ShowDocument:
      StrCollectDollarNames(LinkShowDocument()->Params(), fields);
      StrippedObjectIDs(LinkShowDocument()->ObjectIDs(), fields);
      break;
    // A page jump takes its values from the page information, not from a record, so the HREF macro
    // below is its one source of names.
    case glinkt_GoToPage:
    case glinkt_None:
      break;
  }
  // Outside the switch because GetLinkParams translates the HREF macro whatever the link type is.
  StrCollectDollarNames(HREFMacro(), fields);
  // Names are gathered locally and merged in one step, so what earlier links have put into List
  // stays there.
  StrListAddUniqueDotted(fields, List);
}

// A page jump is offered only below an element of class 209; the other known types are available
// anywhere. The parameter is a plain byte, so a number outside the known types can arrive and is
// answered with false.
bool TVClass_VLLink::LinkTypeAvailable(quint8 ALinkType) const {
  switch (ALinkType) {
    case glinkt_GoToPage:
      return HasAsParent(qint32(kDrawVarTextClassID));
    case glinkt_None:
    case glinkt_GetPortalPage:
    case glinkt_GoToURL:
    case glinkt_GetPortalReport:
    case glinkt_ShowDocument:
    case glinkt_GetPortalData:
      return true;
    default:
      return false;
  }
}

QString TVClass_VLQLSetting::GetUserClassName() const {
  // Checked first because the stored number may belong to no registered class; a fixed message
  // then stands in for the name and count.
  if (!VardokClassRegistry().GetVardokClass(QVClassID())) return GetMsgText(3469);
  QString name;
  qint32 image = -1;
  const qint32 count = GetQVCClassPortalInfo(QVClassID(), name, image, nullptr);
  return name + QStringLiteral(" (") + GetMsgTextFmt(5941, {count}) + u')';
}

// The image starts at -1, which is what comes back if the class information supplies none.
qint32 TVClass_VLQLSetting::GetImageIndex() const {
  QString name;
  qint32 image = -1;
  GetQVCClassPortalInfo(QVClassID(), name, image, nullptr);
  return image;
}

// Index counts from 0. With three descriptions, 0 to 2 return their text, while -1 or 3 gives the
// general message, so a setting holding more parameters than its class describes still gets
// captions.
QString TVClass_VLQLSetting::QVParamDescription(qint32 Index) const {
  QStringList descriptions;
  QString name;
  qint32 image = -1;
  GetQVCClassPortalInfo(QVClassID(), name, image, &descriptions);
  return Index >= 0 && Index < descriptions.size() ? descriptions.at(Index) : GetMsgText(5942);
}

// The setting is two levels up: the direct parent is the parameter list, and its parent is the
// setting. A parameter's meaning comes from its position alone, so moving it within the list
// changes its caption. Without such a parent, as for a detached item, the general message is used.
QString TVClass_VLQLSettingParam::GetUserClassName() const {
  const auto* setting = dynamic_cast<const TVClass_VLQLSetting*>(ParentVardok ? ParentVardok->ParentVardok : nullptr);
  return setting ? setting->QVParamDescription(CollectionIndex()) : GetMsgText(5942);
}
