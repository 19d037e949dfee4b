// The document's side of the quick view: the settings a layout offers for quick change,
// filled from its elements and pushed back into them, the selector contents inserted
// into texts, the layout's thumbnail and the right-click information of an element.

#include <QBuffer>
#include <QImageWriter>
#include <QMap>

#include "framework/classes/vardok_rtf.h"
#include "core/number_text.h"
#include "core/ui_graphic_notify.h"
#include "graphics/document/graphic.h"
#include "graphics/document/graphic_page.h"
#include "graphics/document/picture.h"
#include "graphics/document/site_plan_document.h"
#include "graphics/elements/element_data.h"
#include "graphics/elements/embedded_layouts.h"
#include "graphics/elements/graphic_basic.h"
#include "graphics/elements/graphic_group.h"
#include "graphics/elements/graphic_layers.h"
#include "graphics/elements/graphic_objects.h"
#include "graphics/elements/quick_view_config.h"
#include "graphics/elements/quick_view_elements.h"
#include "graphics/elements/quick_view_text_settings.h"
#include "drawing/device_context.h"
#include "drawing/world_system.h"
#include "framework/persistent/class_registry.h"
#include "framework/persistent/string_list.h"
#include "framework/persistent/vardok_stream.h"

namespace {

// Keeps a layout's quick settings and its elements in step. Setting objects are made from the
// class list under child 10, dropped again when nothing in the layout handles them, and then
// filled from their handlers; changes go the other way through QView_DoPropChange. Selectors are
// collected afresh from the object frames on each lookup, and the one in use is noted in the
// selection setting's SelectorInstance. The thumbnail is cached in ThumbBitmap, which has to be
// emptied before a new picture can appear. The geothermic evaluation and the right-click query
// change document state while they run and put it back on every way out.
const QString kSelectorContentKey = QStringLiteral("$%SELECTORCONTENT:");
// The editor's selection handle size in pixels, which is also its pick tolerance.
constexpr qint32 kPickTolerancePixels = 3;
// The box the page is fitted into and the margin around it, in pixels.
constexpr qint32 kThumbBoxRight = 230;
constexpr qint32 kThumbBoxBottom = 195;
// Serves twice: as the origin of the box the page is fitted into and as the border around the
// finished image. A fitted page of 130 by 180 pixels gives an image of 140 by 190.
constexpr qint32 kThumbMargin = 5;
// PNG compression level 3 of the stored thumbnail, as Qt's writer takes it.
constexpr qint32 kThumbPngQuality = 66;

// Returns null when a link of the chain is missing. The callers test this in their loop
// conditions, so a layout without quick view data simply has no settings to visit.
TVClass_QVConfigs* QuickViewSettings(const TVClass_Graphic& AGraphic) {
  const auto* config = AGraphic.GetObjectAs<TVClass_GraphicQVConfig>(10);
  const TVClass_GraphicQVClasses* classes = config ? config->GraphicQVClasses() : nullptr;
  return classes ? classes->QVConfigs() : nullptr;
}

TVClass_Picture* StoredThumb(const TVClass_Graphic& AGraphic) {
  const auto* config = AGraphic.GetObjectAs<TVClass_GraphicQVConfig>(10);
  return config ? dynamic_cast<TVClass_Picture*>(config->Thumb()) : nullptr;
}

// The top-level groups of the kinds, in list order.
std::vector<TVClass_GraphicGroup*> TopFramesOfKind(const TVClass_Graphic& AGraphic, const QSet<quint8>& AKinds) {
  std::vector<TVClass_GraphicGroup*> frames;
  const TVClass_GraphicObjects* list = AGraphic.GetGraphicObjects();
  for (qint32 i = 0; list && i < list->Count(); ++i) {
    TVClass_GraphicElementar* e = list->Element(i);
    // Both tests are needed: the kind selects the frames wanted, the cast drops an element of that
    // kind which is no group. Groups nested in other groups are not searched.
    if (e && e->Basic() && AKinds.contains(e->Basic()->Ident()))
      if (auto* group = dynamic_cast<TVClass_GraphicGroup*>(e)) frames.push_back(group);
  }
  return frames;
}

std::vector<TVClass_GraphicGroup*> TopObjectFrames(const TVClass_Graphic& AGraphic) {
  return TopFramesOfKind(AGraphic, {quint8(VLOT_SObjectFrame), quint8(VLOT_MObjectFrame)});
}

// The selectors of the members of the top-level object frames: names sorted without
// duplicates (the first object of a name wins), each with its selector.
void CollectSelectors(const TVClass_Graphic& AGraphic, QStringList& ANames, QList<TV_Vardok*>& ASelectors) {
  // The map gives keys() and values() in the same order, so index i of ANames belongs to index i
  // of ASelectors. Keys differ by case: "Layer" and "layer" are both kept, the capital one first.
  QMap<QString, TV_Vardok*> sorted;
  for (const TVClass_GraphicGroup* frame : TopObjectFrames(AGraphic)) {
    if (!frame->GroupObjects()) continue;
    for (const TVClass_GraphicElementar* member : frame->GroupObjects()->AllElements()) {
      QStringList names;
      QList<TV_Vardok*> selectors;
      member->QView_CollectQVSelectors(names, selectors);
      // A member may report more names than selectors. The surplus names are still listed, with a
      // null selector.
      for (qint32 i = 0; i < names.size(); ++i)
        if (!sorted.contains(names[i])) sorted.insert(names[i], i < selectors.size() ? selectors[i] : nullptr);
    }
  }
  ANames = sorted.keys();
  ASelectors = sorted.values();
}

// Compares without case, so of "Layer" and "layer" the first in sort order is found. A null result
// means either an unknown name or a known name without a selector.
TV_Vardok* SelectorNamed(const QStringList& ANames, const QList<TV_Vardok*>& ASelectors, const QString& AName) {
  for (qint32 i = 0; i < ANames.size(); ++i)
    if (ANames[i].compare(AName, Qt::CaseInsensitive) == 0) return ASelectors.value(i);
  return nullptr;
}

// The setting whose selector name counts for text replacement and lookup by name. Further
// selection settings in the collection are passed over here.
TVClass_QVC_SelectionSelElement* FirstSelectionSetting(const TVClass_Graphic& AGraphic) {
  const TVClass_QVConfigs* settings = QuickViewSettings(AGraphic);
  for (qint32 i = 0; settings && i < settings->Count(); ++i)
    if (auto* s = dynamic_cast<TVClass_QVC_SelectionSelElement*>(settings->CollectionItemClass(i))) return s;
  return nullptr;
}

// The text the plain or rich-text walk works on: positions count characters of the
// plain text in both.
class TSelectorText {
 public:
  TSelectorText(const QString& AText, bool AIsRTF) : FIsRTF(AIsRTF), FText(AText) {
    if (FIsRTF) FRTF.SetRTFString(AText);
  }
  // The keyword's position from AFrom on, ignoring case; -1 when none.
  qint32 FindKey(qint32 AFrom) const {
    return FIsRTF ? FRTF.FindText(kSelectorContentKey, AFrom, 0)
                  : qint32(FText.toUpper().indexOf(kSelectorContentKey, AFrom));
  }
  qint32 FindDollar(qint32 AFrom) const {
    return FIsRTF ? FRTF.FindText(QStringLiteral("$"), AFrom, rtfso_MatchCase) : qint32(FText.indexOf(u'$', AFrom));
  }
  // AEnd is the position behind the last character: Range(18, 28) gives ten characters.
  QString Range(qint32 AStart, qint32 AEnd) const {
    return FIsRTF ? FRTF.GetTextRange(AStart, AEnd) : FText.mid(AStart, AEnd - AStart);
  }
  // The rich-text replacement wants the old text as well as its position, so it is read back from
  // the same range just before.
  void Replace(qint32 AStart, qint32 ALength, const QString& AWith) {
    if (FIsRTF)
      FRTF.ReplaceText(Range(AStart, AStart + ALength), AWith, AStart, ALength, rtfso_MatchCase);
    else
      FText.replace(AStart, ALength, AWith);
  }
  QString Result() const { return FIsRTF ? FRTF.RTFString() : FText; }

 private:
  bool FIsRTF;
  QString FText;
  TVardokRTF FRTF;
};

}  // namespace

// ---- Settings -------------------------------------------------------------------------------------

void TVClass_Graphic::QView_PrepareGraphic() {
  // The selection flags are dropped before the thumbnail is made. The cached thumbnail is cleared
  // ahead of QView_ThumbNeeded because that method returns an existing ThumbBitmap unchanged. The
  // quick layout mark comes last; from then on G4_RightInfoOK ignores the editor's selection and
  // groups.
  if (TVClass_GraphicObjects* list = GetGraphicObjects())
    for (qint32 i = 0; i < list->Count(); ++i)
      if (TVClass_GraphicElementar* e = list->Element(i)) e->SetSelectionFlag(false);
  QView_RefreshClasses();
  QView_ClearThumb();
  QView_ThumbNeeded();
  SetIsQuickLayout(true);
}

// The order is fixed: creating empties the collection and makes blank settings, preparing fills
// them. Setting pointers obtained before this call must not be used afterwards.
void TVClass_Graphic::QView_RefreshClasses() {
  QView_CreateClasses();
  QView_PrepareClasses();
}

void TVClass_Graphic::QView_CreateClasses() {
  const auto* config = GetObjectAs<TVClass_GraphicQVConfig>(10);
  const TVClass_GraphicQVClasses* classes = config ? config->GraphicQVClasses() : nullptr;
  TVClass_QVConfigs* settings = classes ? classes->QVConfigs() : nullptr;
  if (!settings) return;
  // Without this a second refresh would add each setting once more.
  settings->FreeAll();
  for (qint32 i = 0; i < classes->Count(); ++i) {
    const TV_Vardok* entry = classes->QVClass(i);
    // A class entry whose id the registry does not know is skipped, so the other settings are
    // still offered.
    const TV_VardokClass known = entry ? GetVardokClass(TVClass_GraphicQVClasses::QVClassID(*entry)) : nullptr;
    if (!known) continue;
    // The setting is added before it is known to be wanted, because the handlers recognise it by
    // the object itself.
    TV_Vardok* setting = settings->AddClassToCollection(known);
    // Only settings that some part of the layout serves are offered.
    if (setting && !QView_GetQVClassHandler(setting)) settings->FreeI(setting);
  }
}

// The first taker wins, asked in this order: the document for coordinates in a geothermic layout,
// the layers, the elements in list order, the master site plan. A coordinates setting in any other
// layout goes on to the elements, as does a layer setting when no layer is marked for quick view.
TV_Vardok* TVClass_Graphic::QView_GetQVClassHandler(TV_Vardok* AConfig) {
  if (!AConfig) return nullptr;
  if (dynamic_cast<TVClass_QVC_Coordinates*>(AConfig) && AdHocSpecialFunctionWELMGeothermic()) return this;
  TVClass_GraphicLayers* layers = GetGraphicLayers();
  if (dynamic_cast<TVClass_QVC_Layers*>(AConfig) && layers && layers->GetLayers() &&
      layers->GetLayers()->HasQVCLayers())
    return layers;
  if (TVClass_GraphicObjects* list = GetGraphicObjects())
    for (TVClass_GraphicElementar* e : list->AllElements())
      if (TV_Vardok* handler = e->QView_IAmQVClassHandler(AConfig)) return handler;
  IVardokDocumentSitePlan* master = SITEPLAN_Master();
  return master ? master->QView_IAmQVClassHandler(AConfig) : nullptr;
}

void TVClass_Graphic::QView_PrepareClasses() {
  // The layers' visibility table is rebuilt before the first setting is filled, so that no setting
  // is prepared against a table from an earlier state.
  if (TVClass_GraphicLayers* layers = GetGraphicLayers(); layers && layers->GetLayers())
    layers->GetLayers()->CreateVisTab();
  TVClass_QVConfigs* settings = QuickViewSettings(*this);
  for (qint32 i = 0; settings && i < settings->Count(); ++i) QView_PrepareClass(settings->CollectionItemClass(i));
}

// An element must both claim the setting and report that it filled it; one that claims it but
// returns false leaves the search open for the next. The master site plan gets its turn when no
// element succeeded.
void TVClass_Graphic::QView_PrepareClass(TV_Vardok* AConfig) {
  if (!AConfig) return;
  if (auto* coordinates = dynamic_cast<TVClass_QVC_Coordinates*>(AConfig); coordinates && AdHocSpecialFunctionWELMGeothermic()) {
    // The search point of the evaluation comes from the extended parameters.
    const TVClass_GraphicExtConfig* ext = GetGraphicExtConfig();
    const TVClass_StringList* params = ext ? ext->GetGraphicExtParameters() : nullptr;
    double value = 0;
    // X and Y are taken over independently. A missing or unreadable parameter leaves that
    // coordinate of the setting as it was.
    if (params && StrTryParseFloat(params->GetValue(QStringLiteral("SearchX")), value)) coordinates->SetX(value);
    if (params && StrTryParseFloat(params->GetValue(QStringLiteral("SearchY")), value)) coordinates->SetY(value);
  }
  if (TVClass_GraphicObjects* list = GetGraphicObjects())
    for (TVClass_GraphicElementar* e : list->AllElements())
      if (e->QView_IAmQVClassHandler(AConfig) && e->QView_PrepareConfigClass(AConfig)) return;
  if (IVardokDocumentSitePlan* master = SITEPLAN_Master(); master && master->QView_IAmQVClassHandler(AConfig))
    master->QView_PrepareConfigClass(AConfig);
}

// The way back from a setting to the layout. Selection, coordinate and site plan scale settings
// have their own routes, all others go to the elements that claim them. Action 263 is dealt with
// before AConfig is looked at, so it needs no setting.
void TVClass_Graphic::QView_DoPropChange(TV_Vardok* AConfig, qint32 TheAction) {
  if (TheAction == 263) {
    // A new page size from the quick settings: applied, yet no unsaved change.
    SetNewPage();
    // Cleared after SetNewPage, so that a change mark set by the page change does not remain.
    IsBadGraph = false;
    SetGRLPagesC();
    return;
  }
  if (auto* selection = dynamic_cast<TVClass_QVC_SelectionSelElement*>(AConfig)) {
    for (TVClass_GraphicGroup* frame : TopObjectFrames(*this)) {
      if (!frame->GroupObjects()) continue;
      for (TVClass_GraphicElementar* member : frame->GroupObjects()->AllElements())
        if (member->QView_SelectorParamChange(selection)) {
          // Reached for members that report a real change, which spares the others the rebuild.
          // The dependent elements come last, so that they follow the finished state of this one.
          member->CreateElementPictures();
          member->CalcDrawCanvas();
          member->Link_RefreshDependingElements();
        }
    }
  } else if (auto* coordinates = dynamic_cast<TVClass_QVC_Coordinates*>(AConfig)) {
    if (TVClass_GraphicExtConfig* ext = GetGraphicExtConfig(); ext && ext->GetGraphicExtParameters()) {
      // Stored as text under the same names that QView_PrepareClass reads, so the search point
      // survives the next rebuild of the settings.
      ext->GetGraphicExtParameters()->SetValue(QStringLiteral("SearchX"), StrFormatFloatDot(coordinates->X()));
      ext->GetGraphicExtParameters()->SetValue(QStringLiteral("SearchY"), StrFormatFloatDot(coordinates->Y()));
    }
    if (TVClass_GraphicGroup* frame = G4_GetFirstGroupByType({quint8(VLOT_SObjectFrame)})) frame->DATA_Refresh(true);
  } else if (dynamic_cast<TVClass_QVC_SiteplanScale*>(AConfig)) {
    // The change marks the document as it was before.
    const bool bad = IsBadGraph;
    if (IVardokDocumentSitePlan* master = SITEPLAN_Master()) master->QView_DoPropChange(AConfig, TheAction);
    IsBadGraph = bad;
  } else if (AConfig) {
    // Each element that claims the setting receives the change, whereas filling a setting stops at
    // the first element that succeeds.
    if (TVClass_GraphicObjects* list = GetGraphicObjects())
      for (TVClass_GraphicElementar* e : list->AllElements())
        if (e->QView_IAmQVClassHandler(AConfig)) e->QView_DoPropChange(AConfig);
  }
  SetGRLPagesC();
}

// Carries the plan's current scale and position into the quick settings, the opposite direction of
// QView_DoPropChange. The first scale setting is updated and the window told; without a plan or
// such a setting nothing happens.
void TVClass_Graphic::SITEPLAN_UpdateQVScale(IVardokDocumentSitePlan* ASitePlan) {
  const TVClass_QVConfigs* settings = ASitePlan ? QuickViewSettings(*this) : nullptr;
  for (qint32 i = 0; settings && i < settings->Count(); ++i)
    if (auto* scale = dynamic_cast<TVClass_QVC_SiteplanScale*>(settings->CollectionItemClass(i))) {
      const TSitePlanPagePlacement map = ASitePlan->GetPagePlacement();
      scale->SetParams(map.MapScale, map.FinalMinR, map.FinalMinH, map.FitStepWide);
      GraphicNotify(MsgWinHandle, 26, 10, false);
      return;
    }
}

// Passes action 0, so the page size branch of QView_DoPropChange is not taken. The final page
// calculation also covers a layout without settings.
void TVClass_Graphic::QView_AllParamsToGraphic() {
  TVClass_QVConfigs* settings = QuickViewSettings(*this);
  for (qint32 i = 0; settings && i < settings->Count(); ++i) QView_DoPropChange(settings->CollectionItemClass(i), 0);
  SetGRLPagesC();
}

void TVClass_Graphic::QView_GetQVClassHandlerReferences(TV_Vardok* AConfig, TVL_OTypes AElementTypes,
                                                        TVClass_QVC_ElementReferences* AReferences) {
  if (!AReferences) return;
  // Emptied before the search, so an empty result does not show references from an earlier call.
  // Elements in hidden layers add none.
  AReferences->FreeAll();
  if (TVClass_GraphicObjects* list = GetGraphicObjects())
    for (TVClass_GraphicElementar* e : list->AllElements())
      if (e->ElementInVisibleLayer()) e->QView_AddElementReferences(AConfig, AElementTypes, AReferences);
}

// The switch for the whole geothermic path: it decides whether the document serves a coordinates
// setting and whether CALC_WELMGeothermic runs. Without extended parameters the answer is false.
bool TVClass_Graphic::AdHocSpecialFunctionWELMGeothermic() const {
  const TVClass_GraphicExtConfig* ext = GetGraphicExtConfig();
  const TVClass_StringList* params = ext ? ext->GetGraphicExtParameters() : nullptr;
  return params &&
         params->GetValue(QStringLiteral("SpecialFunction")).compare(QStringLiteral("WELMGEOTHERMIE"), Qt::CaseInsensitive) == 0;
}

QString TVClass_Graphic::CALC_AreaClassification(const TVClass_Record* ARecord, const QString& AText) {
  // With a chart in the frame its answer counts, even an empty one; AText is returned when there
  // is no chart.
  TVClass_GraphicElementar* chart = FIND_SFrameElementByIdent(VLOT_DrawVDChart, QString());
  return chart ? chart->CALC_AreaClassification(ARecord) : AText;
}

void TVClass_Graphic::CALC_WELMGeothermic() {
  // FInWELMGeothermic stops a nested call, since the evaluation and the recalculation below work
  // on the same document and could lead back here.
  if (FInWELMGeothermic || !AdHocSpecialFunctionWELMGeothermic()) return;
  TVClass_GraphicGroup* frame = G4_GetFirstGroupByType({quint8(VLOT_SObjectFrame)});
  const TVClass_GraphicExtConfig* ext = GetGraphicExtConfig();
  const TVClass_StringList* params = ext ? ext->GetGraphicExtParameters() : nullptr;
  if (!frame || !params) return;
  // Runs on each exit below, early returns and exceptions included. The evaluation thus leaves the
  // unsaved-change mark as it found it, and the nesting guard cannot stay set.
  struct TRestore {
    TVClass_Graphic& G;
    bool BadGraph;
    ~TRestore() {
      G.IsBadGraph = BadGraph;
      G.FInWELMGeothermic = false;
    }
  } restore{*this, IsBadGraph};
  FInWELMGeothermic = true;
  TVClass_GraphicGroup::TGeothermicResult result;
  if (!frame->DATA_ShowGeothermicEvaluation(*params, result)) return;
  CalcAllDraw();
  // The evaluation shown in the frame stands by itself. The site plan is involved when the result
  // asks for it and holds a search result.
  if (!result.CreateSitePlan || !result.SearchResult) return;
  if (IVardokDocumentSitePlan* plan = SITEPLAN_Master())
    plan->ShowGeothermicSearchResult(result.Database, *result.SearchResult, result.SearchXField, result.SearchYField,
                                     result.SearchX, result.SearchY, result.MaxDistance);
}

// ---- Selectors -----------------------------------------------------------------------------------

void TVClass_Graphic::QView_GetQVSelectorNames(TV_Vardok* AConfig, QStringList& AList) const {
  AList.clear();
  QList<TV_Vardok*> selectors;
  CollectSelectors(*this, AList, selectors);
  // Changes the setting although the method is const. When the name is no longer found
  // SelectorInstance becomes null, so it does not keep pointing to a selector that is gone.
  if (auto* selection = dynamic_cast<TVClass_QVC_SelectionSelElement*>(AConfig))
    selection->SelectorInstance = SelectorNamed(AList, selectors, selection->SelectorName());
}

TV_Vardok* TVClass_Graphic::QView_GetSelectorByName(const QString& AName) const {
  TVClass_QVC_SelectionSelElement* selection = FirstSelectionSetting(*this);
  // A layout without a selection setting gives null here even if one of its frames has a selector
  // of that name.
  if (!selection) return nullptr;
  QStringList names;
  QList<TV_Vardok*> selectors;
  CollectSelectors(*this, names, selectors);
  selection->SelectorInstance = SelectorNamed(names, selectors, selection->SelectorName());
  return SelectorNamed(names, selectors, AName);
}

// Replaces each placeholder by its selector's content. In "$%SELECTORCONTENT:Wells@name$" the
// keyword takes positions 0 to 17, the body runs from 18 to 27 and the closing dollar is at 28.
// The selector is "Wells", the option "name", and 29 characters are replaced.
QString TVClass_Graphic::QView_ReplaceSelectorContent(const QString& AText, bool AIsRTF, bool& AReplaced) const {
  AReplaced = false;
  TVClass_QVC_SelectionSelElement* selection = FirstSelectionSetting(*this);
  if (!selection) return AText;
  QStringList names;
  QList<TV_Vardok*> selectors;
  CollectSelectors(*this, names, selectors);
  selection->SelectorInstance = SelectorNamed(names, selectors, selection->SelectorName());
  const auto contentOf = ElementDataServices().SelectorContentText;
  TSelectorText text(AText, AIsRTF);
  for (qint32 start = text.FindKey(0); start >= 0; start = text.FindKey(start)) {
    const qint32 bodyStart = start + qint32(kSelectorContentKey.size());
    const qint32 close = text.FindDollar(bodyStart);
    // A placeholder without a closing dollar ends the walk; replacements made before it are kept.
    if (close < 0) break;
    const QString body = text.Range(bodyStart, close);
    // The first @ separates name and option, later ones belong to the option: "A@b@c" gives "A"
    // and "b@c".
    const qsizetype at = body.indexOf(u'@');
    const QString name = at < 0 ? body : body.left(at);
    const QString option = at < 0 ? QString() : body.mid(at + 1);
    const TV_Vardok* selector = SelectorNamed(names, selectors, name);
    // An unknown selector ends the walk: the rest of the text stays as it is.
    if (!selector) break;
    // Without a registered content service the placeholder is removed, which still counts as a
    // replacement.
    const QString replacement = contentOf ? contentOf(selector, option) : QString();
    text.Replace(start, close + 1 - start, replacement);
    AReplaced = true;
    // The search goes on behind the inserted text. Content that itself contains the keyword is not
    // expanded, so the loop cannot feed on its own output.
    start += qint32(replacement.size());
  }
  // Untouched text is returned as it came in, so rich text without placeholders is not written
  // anew by the RTF class.
  return AReplaced ? text.Result() : AText;
}

// ---- Thumbnail -----------------------------------------------------------------------------------

void TVClass_Graphic::QView_CreateThumb() {
  // Emptied first, so that a page without a drawable size leaves a null image, which
  // QView_MakeStoredThumb tests for.
  ThumbBitmap = QImage();
  const QRect fitted = GetFittedGraphicRect(kThumbMargin, kThumbMargin, kThumbBoxRight, kThumbBoxBottom);
  const qint32 width = fitted.width(), height = fitted.height();
  if (width <= 0 || height <= 0) return;
  TVImageDeviceContext dc(width + 2 * kThumbMargin, height + 2 * kThumbMargin);
  const QRect page = RectLTRB(kThumbMargin, kThumbMargin, kThumbMargin + width, kThumbMargin + height);
  const TWO_System world = InitStretchDraw(page, true);
  // The page is painted before the elements, which are to lie on top of it.
  world.DrawWorldPage(dc);
  TVL_DrawOptions options;
  InitDrawOptions(ActLayer(), options);
  options.DrawGroup = false;
  options.ClipRect = GetFullPageRect();
  if (TVClass_GraphicObjects* list = GetGraphicObjects()) list->DrawAll(&dc, nullptr, world, options);
  ThumbBitmap = dc.TakeImage().convertToFormat(QImage::Format_RGB888);
}

// Tries the cached image, then the stored picture, then a fresh drawing. A stored picture
// therefore wins over the layout's current look until it is cleared or replaced.
QImage TVClass_Graphic::QView_ThumbNeeded() {
  if (!ThumbBitmap.isNull()) return ThumbBitmap;
  if (QView_HasStoredThumbNeeded()) {
    TVClass_Picture* thumb = StoredThumb(*this);
    try {
      thumb->PreparePicture();
      // The stored picture may have no image or an empty one. ThumbBitmap then stays null and the
      // drawing below steps in, just as after an exception.
      if (const TSJPGImage* image = thumb->PictureDataSource()->GetMCMImage()) ThumbBitmap = image->Image();
    } catch (const std::exception&) {
      // A stored thumbnail that does not read is drawn anew.
    }
  }
  if (ThumbBitmap.isNull()) QView_CreateThumb();
  return ThumbBitmap;
}

bool TVClass_Graphic::QView_HasStoredThumbNeeded() const {
  const TVClass_Picture* thumb = StoredThumb(*this);
  // The picture object can exist without content. The type is the one QView_MakeStoredThumb sets
  // after storing its data.
  return thumb && thumb->PictureDataSource() && thumb->PictureDataSource()->PictureType() == gpt_mcm;
}

void TVClass_Graphic::QView_ClearThumbFull() {
  // Both copies have to go: with the cached image alone cleared, QView_ThumbNeeded would load the
  // stored one again.
  QView_ClearThumb();
  if (TVClass_Picture* thumb = StoredThumb(*this); thumb && thumb->PictureDataSource())
    thumb->PictureDataSource()->ClearPicture();
}

void TVClass_Graphic::QView_MakeStoredThumb() {
  QView_CreateThumb();
  TVClass_Picture* thumb = StoredThumb(*this);
  if (!thumb || !thumb->PictureDataSource() || ThumbBitmap.isNull()) return;
  QByteArray png;
  QBuffer buffer(&png);
  buffer.open(QIODevice::WriteOnly);
  QImageWriter writer(&buffer, "png");
  writer.setQuality(kThumbPngQuality);
  // Encoding goes to a separate buffer first, so a failed write leaves the picture stored before
  // untouched.
  if (!writer.write(ThumbBitmap)) return;
  TVClass_PictureDataSource* source = thumb->PictureDataSource();
  // Makes sure the data object exists before it is used in the next line. The type and subtype set
  // below have to match the PNG bytes.
  source->PictureDataNeeded();
  source->PictureData()->SetData(png);
  source->SetPictureType(gpt_mcm);
  source->SetPictureSubType(gifmt_png);
  // The prepared image is rebuilt from the stored bytes.
  source->ClearPRDATA();
}

// ---- Right-click information and frames ------------------------------------------------------------

bool TVClass_Graphic::G4_RightInfoOK(const TWO_System& World, const QPoint& AMousePos, TVL_RightInfo& ARightInfo) {
  const QPoint point(qRound(World.ConXW(AMousePos.x())), qRound(World.ConYW(AMousePos.y())));
  // The pick tolerance is kept at three world units or more. If three pixels equal 25.4 world
  // units it is 25, if they equal 0.8 it is 3. The absolute value allows for a scale with a
  // negative direction.
  const qint32 tolerance = qMax(3, qint32(qRound(qAbs(World.ConToW(kPickTolerancePixels)))));
  V4_UpdRectNew = QRect();
  V4_UpdRectOld = QRect();
  // Set before the search, so a miss reports no parameter and no text from an earlier query.
  ARightInfo.Parameter = -1;
  ARightInfo.Text.clear();
  TVClass_GraphicLayers* layers = GetGraphicLayers();
  const bool oldUseAll = layers && layers->UseAllLayers();
  struct TRestore {
    TVClass_GraphicLayers* Layers;
    bool Old;
    ~TRestore() {
      if (Layers) Layers->SetUseAllLayers(Old);
    }
  } restore{layers, oldUseAll};
  // Elements on any layer can be hit during the query; the guard above puts the old setting back
  // on each return.
  if (layers) layers->SetUseAllLayers(true);
  // The editor's selected element takes precedence over what lies under the mouse. Otherwise
  // single elements are tried first, then groups. A quick layout looks for single elements alone.
  TVClass_GraphicElementar* element = IsQuickLayout() ? nullptr : G4_SelectedElement;
  TVClass_GraphicObjects* list = GetGraphicObjects();
  if (!element && list) element = list->GetSelectableElementByMouse(point, tolerance, false);
  if (!element && list && !IsQuickLayout()) element = list->GetSelectableGroupByMouse(false, point, tolerance);
  ARightInfo.Element = element;
  if (!element) return false;
  const TVL_RightInfo info = element->GetRightInfo(element->GetGraphActPage(), point);
  // Copied field by field, because assigning the whole structure would overwrite the Element set
  // above.
  ARightInfo.Parameter = info.Parameter;
  ARightInfo.Text = info.Text;
  ARightInfo.Rectangle = info.Rectangle;
  return true;
}

void TVClass_Graphic::QView_SetSelectedObjectIDsToMFrames(const QString& AInvid) {
  for (TVClass_GraphicGroup* frame : TopFramesOfKind(*this, {quint8(VLOT_MObjectFrame)}))
    frame->DATA_SetFrameSelectedINVID(AInvid);
}

void TVClass_Graphic::QView_RedrawAllMFrameDataSequences() {
  // Starts from an empty update rectangle, so that the area of an earlier operation is not carried
  // into this redraw.
  V4_UpdRectNew = QRect();
  for (TVClass_GraphicGroup* frame : TopFramesOfKind(*this, {quint8(VLOT_MObjectFrame)}))
    frame->RedrawAllMFrameDataSequences();
}
