// Which of an element's portal links applies and what it computes: the condition link
// that holds for a frame object, the page-jump area of an element without frame data,
// and the values a user may pick while editing a link.

#include <memory>

#include "core/vardok_error.h"
#include "graphics/elements/element_data.h"
#include "graphics/elements/graphic_elementar.h"
#include "graphics/elements/link_map.h"
#include "model/links/portal_links.h"
#include "drawing/font.h"
#include "drawing/world_system.h"
#include "model/tables/field_defs.h"

namespace {

// The portal link a link part (a query, a quick-view setting) belongs to; nil when none.
const TVClass_VLLink* OwningLink(const TV_Vardok* APart) {
  // The search starts at the parent, so a link passed in is never returned as its own owner.
  for (const TV_Vardok* p = APart ? APart->ParentVardok : nullptr; p; p = p->ParentVardok)
    if (const auto* link = dynamic_cast<const TVClass_VLLink*>(p)) return link;
  return nullptr;
}

bool IsA(const TV_Vardok* AObject, TV_VardokClass AClass) { return AObject && AObject->InheritsFrom(AClass); }

// The object-type parameter tree of the object: its fields (all variable types, every
// head table) or its run-time variables.
void AddObjectParameters(const TVClass_LoadedVardokObject* AObject, TVClass_VardokTree* ATree, bool AVariables) {
  // A missing object or service adds nothing to the tree, so callers need not test for either.
  const TElementDataServices& s = ElementDataServices();
  if (!AObject || !s.ObjectTypeParameters || !s.ObjectDefinitions || !s.ObjectDescriptor) return;
  if (AVariables)
    s.ObjectTypeParameters(s.ObjectDefinitions(AObject), ATree, s.ObjectDescriptor(AObject), 3, -1,
                           1u << lbtvo_locvars);
  else
    s.ObjectTypeParameters(s.ObjectDefinitions(AObject), ATree, s.ObjectDescriptor(AObject), -1, -1,
                           1u << lbtvo_addallheadtables);
}

}  // namespace

// Fetches the frame object and its first record, finds the condition that holds for them, and
// builds that link's parameters. AMFrameObjIndex counts from 1, the DATA_ methods from 0.
// ALinkParams must come in as null or as a heap object, since it is deleted here; a new result
// belongs to the caller. With the portal disabled, both output arguments keep their values.
void TVClass_GraphicElementar::PORTAL_CalculateLink(const QString& ADataSourceQueryName, qint32 AMFrameObjIndex,
                                                    const TVClass_VLConditionLinks* AConditionLinks,
                                                    const QString& AConditionText,
                                                    TVClass_VLLinkParams*& ALinkParams,
                                                    qint32& AConditionFontColor) {
  if (!PortalEnabled()) return;
  // These defaults remain when there is no database: the conditions are then tested with an empty
  // object id and no record.
  bool isMesPoint = false;
  QString objectID;
  TVClass_LoadedVardokObject* object = nullptr;
  const TVClass_Record* record = nullptr;
  const TVClass_TableStructure* structure = nullptr;
  if (GetDATA_Database()) {
    isMesPoint = DATA_GetFrameObjectIdent(AMFrameObjIndex - 1, objectID);
    object = DATA_GetObject(AMFrameObjIndex - 1);
    try {
      TVClass_VQSingleQuery* query = DATA_GetSourceQuery(ADataSourceQueryName);
      const auto firstRecord = ElementDataServices().ResultFirstRecord;
      if (query && firstRecord)
        if (const TLoadedSingleQueryResult* result =
                DATA_FrameQueryResultNeeded(query, isMesPoint ? 1 : 0, objectID, nullptr, false);
            result && !firstRecord(result, record, structure)) {
          // Record and structure are cleared together, so the condition never sees one without the
          // other.
          record = nullptr;
          structure = nullptr;
        }
    } catch (const std::exception& e) {
      // The link is then evaluated without a record.
      INFO_AddGraphicException(e);
      // The exception may come after one of the two was set, so both are reset here as well.
      record = nullptr;
      structure = nullptr;
    }
  }
  // The old parameters go before the checks below, so a caller whose link no longer applies gets
  // null and not the result of an earlier call.
  delete ALinkParams;
  ALinkParams = nullptr;
  if (!AConditionLinks) return;
  const TVClass_VLConditionLink* condition =
      AConditionLinks->FindTrueCondition(AConditionText, record, structure, GetDATA_ObjectCount());
  if (!condition || !condition->GetVLLink()) return;
  // The colour is set before the parameters are built, so it changes even when GetLinkParams fails
  // and ALinkParams stays null.
  AConditionFontColor = condition->FontColor();
  // The local owner frees the parameters if GetLinkParams returns false or throws; only success
  // hands them to the caller.
  auto params = TVClass_VLLinkParams::CreateRoot();
  // Without a frame object the link works on the database object, while objectID keeps what the
  // frame lookup gave.
  if (!object) object = DATA_GetDBVardokObject();
  const auto storedOf = ElementDataServices().StoredObjectOf;
  const TVClass_VardokObject* stored = object && storedOf ? storedOf(object) : nullptr;
  if (condition->GetVLLink()->GetLinkParams(params.get(), objectID, stored, record, structure))
    ALinkParams = params.release();
}

// Walks all go-to-page links without stopping, so the last one decides. If the first jump can be
// followed and the second cannot, no parameters remain and the colour is that of the text.
// Parameters passed in are reused or deleted on the way; if there is no go-to-page link, they pass
// through and still produce a link item.
void TVClass_GraphicElementar::PORTAL_BasicLinkMap(const TVClass_VLConditionLinks* AConditionLinks,
                                                   const QString& AHintText, const TWO_System& World,
                                                   TVClass_LinkMapItems* ALinkMapItems,
                                                   TVClass_VLLinkParams*& ALinkParams,
                                                   qint32& AConditionFontColor) const {
  if (!PortalEnabled() || !AConditionLinks) return;
  for (qint32 i = 0; i < AConditionLinks->Count(); ++i) {
    const TVClass_VLConditionLink* condition = AConditionLinks->Link(i);
    const TVClass_VLLink* link = condition ? condition->GetVLLink() : nullptr;
    if (!link || link->GetLinkType() != glinkt_GoToPage) continue;
    if (condition->CheckCanGoToPage()) {
      // A root is made only when none is left, so a second link that can be followed writes into
      // the parameters of the first.
      if (!ALinkParams) ALinkParams = TVClass_VLLinkParams::CreateRoot().release();
      if (link->GetLinkParams(ALinkParams, QString(), nullptr, nullptr, nullptr)) {
        AConditionFontColor = condition->FontColor();
      } else {
        // A failure also discards what an earlier link had filled in.
        delete ALinkParams;
        ALinkParams = nullptr;
      }
    } else {
      // A jump that cannot be followed shows in the element's text colour.
      delete ALinkParams;
      ALinkParams = nullptr;
      if (const TVClass_Font* font = Font()) AConditionFontColor = font->FontColor();
    }
  }
  // The map is optional: without it the caller still gets the parameters and the colour.
  if (!ALinkParams || !ALinkMapItems) return;
  ALinkMapItems->AddLinkItem(World, ExtR, *ALinkParams, AHintText)
      ->SetClientJumpPageNumber(quint16(ALinkParams->ClientJumpPageNumber));
}

// Fills the tree with the values that may be picked for the edited property, chosen by the class
// of APropVardok. The first matching branch wins and IsA accepts descendants, so a class derived
// from one tested further down needs its branch above it. An object of no listed class leaves the
// tree unchanged.
void TVClass_GraphicElementar::PORTAL_BuildLinkParameters(const TVClass_LoadedVardokObject* ACurrentObject,
                                                          const QString& ADataSourceQueryName,
                                                          const TV_Vardok* APropVardok, qint32 APropID,
                                                          TVClass_VardokTree* ATree) const {
  if (!APropVardok || !ATree) return;
  const auto dataSourceFields = [&] { AddDataSourceQueryParams(ADataSourceQueryName, ATree); };
  if (const auto* condition = dynamic_cast<const TVClass_VLConditionLink*>(APropVardok)) {
    // A record condition compares fields of the data source; other conditions offer their cell
    // text parameters.
    if (condition->GetConditionLinkType() == tcl_recordcondition)
      dataSourceFields();
    else
      condition->BuildCellTextParameters(ATree);
  } else if (IsA(APropVardok, TVClass_VLGetPortalPage::StaticClass()) ||
             IsA(APropVardok, TVClass_VLGetPortalData::StaticClass())) {
    dataSourceFields();
    // The value 1 asks for layout names; the report branch below passes 2 for layout lists.
    PORTAL_AddPortalInformation(ATree, 1);
  } else if (const auto* report = dynamic_cast<const TVClass_VLGetPortalReport*>(APropVardok)) {
    dataSourceFields();
    // Property 1 of a report is picked from the layout lists, its other properties from the report
    // names.
    if (APropID == 1)
      PORTAL_AddPortalInformation(ATree, 2);
    else
      report->AddReportNames(ATree);
  } else if (IsA(APropVardok, TVClass_VLObjectID::StaticClass())) {
    // An object id is offered the run-time variables but not the object's fields, unlike the next
    // branch, which adds both around the data source fields.
    AddObjectParameters(ACurrentObject, ATree, true);
    dataSourceFields();
  } else if (IsA(APropVardok, TVClass_VLQueryParam::StaticClass()) ||
             IsA(APropVardok, TVClass_VLQLSettingParam::StaticClass()) ||
             IsA(APropVardok, TVClass_VLGoToURL::StaticClass()) ||
             IsA(APropVardok, TVClass_VLShowDocument::StaticClass()) ||
             IsA(APropVardok, TVClass_VLLink::StaticClass())) {
    AddObjectParameters(ACurrentObject, ATree, false);
    dataSourceFields();
    AddObjectParameters(ACurrentObject, ATree, true);
  } else if (IsA(APropVardok, TVClass_VLQuery::StaticClass())) {
    // This picks the overload that takes an object and finds the layout through the link owning
    // the query.
    PORTAL_AddLayoutQueryNames(APropVardok, ATree);
  }
}

void TVClass_GraphicElementar::PORTAL_AddLayoutQueryNames(const QString& ADestinationLayout,
                                                          TVClass_VardokTree* ATree) const {
  if (const IVardokGraphic* g = Graphic()) g->PORTAL_AddLayoutQueryNodes(ADestinationLayout, ATree);
}

void TVClass_GraphicElementar::PORTAL_AddLayoutQueryNames(const TV_Vardok* AVLQuery, TVClass_VardokTree* ATree) const {
  QString layout;
  // Nothing is added for a query outside any link, or when the link reports no destination layout.
  if (const TVClass_VLLink* link = OwningLink(AVLQuery); link && link->GetDestinationLayout(layout))
    PORTAL_AddLayoutQueryNames(layout, ATree);
}

void TVClass_GraphicElementar::PORTAL_AddLayoutQVCNames(const QString& ADestinationLayout, QStringList& AList) const {
  if (const IVardokGraphic* g = Graphic()) g->PORTAL_AddLayoutQVClassItems(ADestinationLayout, AList);
}

// Works like the lookup for query names, but starts from a quick-view setting and fills a string
// list.
void TVClass_GraphicElementar::PORTAL_AddLayoutQVCNames(const TV_Vardok* AVLQLSetting, QStringList& AList) const {
  QString layout;
  if (const TVClass_VLLink* link = OwningLink(AVLQLSetting); link && link->GetDestinationLayout(layout))
    PORTAL_AddLayoutQVCNames(layout, AList);
}
