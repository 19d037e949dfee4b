// How elements find each other by name, refresh the elements that depend on them,
// and reach the document's attribute binding and quick-view selectors.

#include <algorithm>

#include "core/messages.h"
#include "graphics/elements/graphic_elementar.h"
#include "graphics/elements/graphic_objects.h"
#include "graphics/elements/legend_items.h"

namespace {

// Resolves links between drawing elements by name, ignoring case, and redraws the elements that
// depend on a changed one. A link target is sought in the enclosing element first, then among the
// members of the group, then among the site plans of the document. A property change rebuilds and
// recalculates the element, then collects its dependents and redraws the data sequences and
// legends among them, while FInLinkRefresh keeps this from running in circles. Attribute and
// quick-view calls are handed to the document interface and fall back to a neutral result without
// one.
const QString kObjectFrameLegend = QStringLiteral("%ObjectFrameLegend");

// A null element and one without Basic() both give VLOT_Null, so callers can compare kinds without
// testing for null first.
quint8 KindOf(const TVClass_GraphicElementar* AElement) {
  return AElement && AElement->Basic() ? AElement->Basic()->Ident() : quint8(VLOT_Null);
}

bool IsObjectFrame(const TVClass_GraphicElementar* AElement) {
  const quint8 kind = KindOf(AElement);
  return kind == VLOT_SObjectFrame || kind == VLOT_MObjectFrame;
}

// The element that holds this one (its group); nil at the top of the document.
TVClass_GraphicElementar* ParentElement(const TVClass_GraphicElementar& AElement) {
  // Owners that are not graphic elements are stepped over, so the result need not be the direct
  // parent.
  for (TV_Vardok* p = AElement.ParentVardok; p; p = p->ParentVardok)
    if (auto* e = dynamic_cast<TVClass_GraphicElementar*>(p)) return e;
  return nullptr;
}

// The members of the enclosing group, in list order; empty without a group.
std::vector<TVClass_GraphicElementar*> GroupMembers(const TVClass_GraphicElementar& AElement) {
  std::vector<TVClass_GraphicElementar*> members;
  IVardokGraphicGroup* group = nullptr;
  if (!AElement.GetGraphicGroupInterface(group)) return members;
  const TVClass_GraphicObjects* list = group->GetGroupObjects();
  if (!list) return members;
  // Null entries are dropped here, which is why the loops over the result use its members
  // unchecked.
  for (qint32 i = 0; i < list->Count(); ++i)
    if (TVClass_GraphicElementar* e = list->Element(i)) members.push_back(e);
  return members;
}

bool SameName(const QString& A, const QString& B) { return A.compare(B, Qt::CaseInsensitive) == 0; }

// Keeps the order of the list. An element already collected through its link name is not entered
// again as a frame legend, so it is redrawn once.
void InsertOnce(std::vector<TVClass_GraphicElementar*>& AList, TVClass_GraphicElementar* AElement) {
  if (std::find(AList.begin(), AList.end(), AElement) == AList.end()) AList.push_back(AElement);
}

}  // namespace

// Both kinds of object frame answer with one fixed name, so renaming a frame does not change what
// this returns.
QString TVClass_GraphicElementar::GetLink_CompareName() const {
  if (IsObjectFrame(this)) return kObjectFrameLegend;
  const QString name = Basic() ? Basic()->ElementName() : QString();
  bool isNumber = false;
  // The whole name must be a decimal integer: "12" goes on to the section lookup, "12a" is
  // returned as it is. A missing Basic() gives an empty name, which is no number, so the code
  // after the next test can rely on Basic().
  const qint32 number = name.toInt(&isNumber, 10);
  const IVardokGraphic* g = Graphic();
  if (!isNumber || !g) return name;
  // Scene objects of a cross section are named by their number on its layers.
  const qint32 layer = Basic()->Layer();
  if (!g->LAYER_IsSectionObjectLayer(layer)) return name;
  const QString sceneName = g->SECTION_GetSceneObjectName(layer, number);
  return sceneName.isEmpty() ? name : sceneName;
}

TV_Vardok* TVClass_GraphicElementar::Link_GetLinkTo() const {
  // A legend on a section object layer belongs to the section of that layer, whatever link name it
  // carries, and gets no name search even when no section is found.
  if (KindOf(this) == VLOT_DrawGraphicLegend && ElementInSectionObjectLayer()) {
    const IVardokGraphic* g = Graphic();
    return g ? g->SECTION_GetLayerSection(Basic()->Layer()) : nullptr;
  }
  const QString target = Link_LinkToName();
  // An empty name must stop here, since it would otherwise match the first element whose compare
  // name is empty too.
  if (target.isEmpty()) return nullptr;
  // The enclosing element is tested before the members, so it wins when a member has the same
  // compare name.
  if (TVClass_GraphicElementar* parent = ParentElement(*this); parent && SameName(parent->Link_CompareName(), target))
    return parent;
  for (TVClass_GraphicElementar* e : GroupMembers(*this))
    if (SameName(e->Link_CompareName(), target)) return e;
  const IVardokGraphic* g = Graphic();
  return g ? g->SITEPLAN_FindByName(target) : nullptr;
}

// Null also when the link leads to an object that is not a graphic element.
TVClass_GraphicElementar* TVClass_GraphicElementar::Link_GetLinkToElementar() const {
  return dynamic_cast<TVClass_GraphicElementar*>(Link_GetLinkTo());
}

// The names found are sorted among themselves and appended. Entries already in AItems keep their
// place and are not checked for duplicates.
void TVClass_GraphicElementar::Link_GetLinkToList(QStringList& AItems, TVL_OTypes AElementTypes) const {
  QStringList names;
  auto add = [&names](const QString& AName) {
    if (!AName.isEmpty() && !names.contains(AName, Qt::CaseInsensitive)) names.append(AName);
  };
  // The enclosing element is listed under a message text, not under its compare name.
  if (const TVClass_GraphicElementar* parent = ParentElement(*this); parent && OTypeInSet(KindOf(parent), AElementTypes))
    add(GetMsgText(1032));
  for (const TVClass_GraphicElementar* e : GroupMembers(*this))
    if (OTypeInSet(KindOf(e), AElementTypes) && !e->Basic()->ElementName().isEmpty()) add(e->Link_CompareName());
  if (OTypeInSet(VLOT_SitePlan, AElementTypes))
    if (const IVardokGraphic* g = Graphic())
      for (const QString& n : g->SITEPLAN_GetNames()) add(n);
  std::sort(names.begin(), names.end(),
            [](const QString& A, const QString& B) { return A.compare(B, Qt::CaseInsensitive) < 0; });
  AItems += names;
}

// Without a list this is a plain query that stops at the first member linked by name. With a list
// it also gathers the frame legends and, if there are some, recalculates the log legends, so the
// call then has an effect beyond its result.
bool TVClass_GraphicElementar::Link_HasDependingElements(std::vector<TVClass_GraphicElementar*>* AElementList) const {
  bool result = false;
  bool holdsLogs = false;
  const QString compareName = Link_CompareName();
  for (TVClass_GraphicElementar* p : GroupMembers(*this)) {
    const quint8 kind = KindOf(p);
    if (kind == VLOT_DrawLog || kind == VLOT_DrawGWater || kind == VLOT_DrawSamples || kind == VLOT_DrawSymbolLog)
      holdsLogs = true;
    if (!p->Link_IsLinkedTo(compareName)) continue;
    result = true;
    if (!AElementList) return true;
    AElementList->push_back(p);
  }
  // Legends of a log or frame count as dependents even if they are not linked to this element's
  // name, provided the group holds one of the log kinds noted above.
  if (AElementList && holdsLogs && Link_CollectFrameLegends(*AElementList)) {
    Link_RecalcLogLegends();
    result = true;
  }
  return result;
}

bool TVClass_GraphicElementar::Link_CollectFrameLegends(std::vector<TVClass_GraphicElementar*>& AElementList) const {
  bool found = false;
  for (TVClass_GraphicElementar* e : GroupMembers(*this)) {
    if (KindOf(e) != VLOT_DrawGraphicLegend) continue;
    const auto* target = dynamic_cast<const TVClass_GraphicElementar*>(e->Link_GetLinkTo());
    // A legend qualifies when its link resolves to a log or an object frame; one that points to a
    // section or to nothing is left out.
    if (!target || (KindOf(target) != VLOT_DrawLog && !IsObjectFrame(target))) continue;
    InsertOnce(AElementList, e);
    found = true;
  }
  return found;
}

void TVClass_GraphicElementar::Link_RecalcLogLegends() const {
  for (TVClass_GraphicElementar* e : GroupMembers(*this))
    if (KindOf(e) == VLOT_DrawLog) e->LEGEND_FinalCalculation();
  // The enclosing element comes last, after the logs it holds have their final legends.
  if (TVClass_GraphicElementar* parent = ParentElement(*this)) parent->LEGEND_FinalCalculation();
}

void TVClass_GraphicElementar::Link_RefreshDependingElements() {
  // Redrawing a data sequence leads back here through PropertyChangeCalcDrawPict. If A and B are
  // linked to each other, A redraws B, B redraws A, and this test ends the circle at the second
  // entry into A.
  if (FInLinkRefresh) return;
  FInLinkRefresh = true;
  struct TReset {
    bool& Flag;
    // The destructor clears the flag on the early return below as well; a flag left set would
    // block later refreshes of this element.
    ~TReset() { Flag = false; }
  } reset{FInLinkRefresh};
  std::vector<TVClass_GraphicElementar*> depending;
  if (!Link_HasDependingElements(&depending)) return;
  for (TVClass_GraphicElementar* e : depending) {
    switch (KindOf(e)) {
      case VLOT_DrawDataSequence:
        e->PropertyChangeCalcDrawPictDC();
        break;
      case VLOT_DrawGraphicLegend:
        e->CalcDrawCanvas();
        break;
      default:
        // This continues the for loop, so other kinds are neither redrawn nor added to the repaint
        // area.
        continue;
    }
    AddRectToUpdNew(e->ScreenRefreshRectangle);
  }
}

void TVClass_GraphicElementar::ATTRIBUTES_Clear() {
  if (IVardokElementAttributes* a = Attributes()) a->ClearAttributeRecord();
}

void TVClass_GraphicElementar::ATTRIBUTES_CheckType() {
  IVardokElementAttributes* a = Attributes();
  // A record that already has the right type keeps its contents. On a mismatch it is emptied
  // before it gets the new type.
  if (!a || a->AttributeType() == ATTRIBUTES_GetType()) return;
  a->ClearAttributeRecord();
  a->SetAttributeType(ATTRIBUTES_GetType());
}

TV_Vardok* TVClass_GraphicElementar::ATTRIBUTES_GraphicAttributes() const {
  const IVardokGraphic* g = Graphic();
  return g ? g->GetGraphicAttributes() : nullptr;
}

bool TVClass_GraphicElementar::ATTRIBUTES_Defined() const {
  const auto* a = dynamic_cast<const IVardokGraphicAttributes*>(ATTRIBUTES_GraphicAttributes());
  return a && a->Defined();
}

QString TVClass_GraphicElementar::QView_ParseQVSelectors(const QString& ATranslatedText, bool AUseRTFText) {
  // Reset first, so that without a document interface no result of an earlier text remains.
  HasSelectorContent = false;
  const IVardokGraphic* g = Graphic();
  return g ? g->QView_ReplaceSelectorContent(ATranslatedText, AUseRTFText, HasSelectorContent) : ATranslatedText;
}

TV_Vardok* TVClass_GraphicElementar::QView_FindSelectorInstance(const QString& ASelectorName) const {
  const IVardokGraphic* g = Graphic();
  return g ? g->QView_FindSelector(ASelectorName) : nullptr;
}

bool TVClass_GraphicElementar::DRAW_IsOnPage(qint32 APageNumber) const {
  // A master is measured by its own page count, a dependent element by that of its master.
  return (IsMaster ? CALC_GetPageCount() : CALC_GetMasterPageCount()) >= APageNumber;
}

bool TVClass_GraphicElementar::EDIT_Explose(qint32 AValue) {
  IVardokGraphicGroup* group = nullptr;
  return GetGraphicGroupInterface(group) && group->EDIT_FrameExplose(AValue);
}

void TVClass_GraphicElementar::PropertyChangeCalcDrawPict(TVDeviceContext* CalcDC) {
  // The old and the new area are both repainted.
  AddRectToUpdNew(ScreenRefreshRectangle);
  ClearElementPictures();
  CreateElementPictures();
  const quint8 kind = KindOf(this);
  // These kinds are calculated through their master, the others directly.
  if (kind == VLOT_DrawLog || kind == VLOT_DrawWell || kind == VLOT_DrawSamples || kind == VLOT_DrawDataSequence)
    CALC_CalcDrawByMaster(CalcDC);
  else
    CalcDraw(CalcDC);
  // Comes after the element's own calculation, so that dependents are redrawn from the new state.
  Link_RefreshDependingElements();
  AddRectToUpdNew(ScreenRefreshRectangle);
}

void TVClass_GraphicElementar::PropertyChangeCalcDrawPictDC() {
  WithRenderCanvas([this](TVDeviceContext* ADC) { PropertyChangeCalcDrawPict(ADC); });
}

// ---- Legend collection -----------------------------------------------------------------------------

void TVClass_GraphicElementar::LEGEND_CollectItems(quint8 AItemTypes, TVClass_LegendItems* ADestinationItems) {
  if (!ADestinationItems) return;
  const TVClass_LegendItems* own = LEGEND_GetItems();
  // An element without an item list of its own adds its items directly. Otherwise copies of the
  // items whose kind has its bit set in the mask are added: mask 5 takes kinds 0 and 2.
  if (!own) {
    LEGEND_AddItems(AItemTypes, ADestinationItems);
    return;
  }
  // Kinds of 8 and above have no bit in the mask.
  for (qint32 i = 0; i < own->Count(); ++i)
    if (const TVClass_LegendItem* item = own->Item(i);
        item && quint8(item->GetItemType()) < 8 && (AItemTypes & (1u << quint8(item->GetItemType()))))
      ADestinationItems->AddClassCopyToCollection(item);
}
