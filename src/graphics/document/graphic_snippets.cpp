// Layout snippets: other layout files whose elements a document draws on a layer of
// their own, their frames merged into the document's first object frame; and the
// first calculation of a loaded document, which loads them.

#include "core/messages.h"
#include "core/vardok_error.h"
#include "graphics/document/graphic.h"
#include "graphics/document/graphic_page.h"
#include "graphics/elements/embedded_layouts.h"
#include "graphics/elements/graphic_basic.h"
#include "graphics/elements/graphic_group.h"
#include "graphics/elements/graphic_layers.h"
#include "graphics/elements/graphic_objects.h"
#include "drawing/vardok_collection.h"

namespace {
// Draws other layout files inside this document and takes them out again by layer.
// CALC_Initialization loads the active snippets before the first calculation:
// LAYOUTSNIPPETS_LoadLayout opens each file as a temporary document, puts its elements on a new
// layer and moves them over. CurrentLayerID ties a snippet to that layer; removal and the copying
// back of layer options find their target through it, and -1 means not loaded.
// ParentEmbeddedLayout takes the messages of a load and is cleared before each snippet. Null here
// means the document has no snippet configuration.
TVClass_EmbeddedLayouts* SnippetsOf(const TVClass_Graphic& AGraphic) {
  const TVClass_GraphicExtConfig* ext = AGraphic.GetGraphicExtConfig();
  const TVClass_EmbeddedLayoutsConfig* config = ext ? ext->GetEmbeddedLayoutsConfig() : nullptr;
  return config ? config->GetEmbeddedLayouts() : nullptr;
}

// One lookup is enough at any depth, because LAYOUTSNIPPETS_LoadLayout hangs each loaded document
// directly under the top one.
TVClass_Graphic& TopDocument(TVClass_Graphic& AGraphic) {
  auto* parent = static_cast<TVClass_Graphic*>(AGraphic.GetParentClass(TVClass_Graphic::StaticClass()));
  return parent ? *parent : AGraphic;
}

// Moves the item out of its list into ADest, at the end or at APosition.
void MoveInto(TVClass_GraphicObjects& ASource, qint32 AIndex, TVClass_GraphicObjects& ADest, qint32 APosition) {
  TV_Object* item = ASource.At(AIndex);
  ASource.AtDelete(AIndex);
  // Without the new parent the item would still point to the list it left, which goes away with
  // the temporary document.
  if (item->IsVardok()) static_cast<TV_Vardok*>(item)->ParentVardok = &ADest;
  if (APosition < 0 || APosition >= ADest.Count())
    ADest.Insert(item);
  else
    ADest.AtInsert(APosition, item);
}

// Takes every item of ASource in order: appended in the foreground, else inserted in
// front of ADest's own items.
void MoveAll(TVClass_GraphicObjects& ASource, TVClass_GraphicObjects& ADest, bool AForeGround) {
  // The rising position keeps the order: A and B put before X give A, B, X, while a fixed 0 would
  // give B, A, X.
  qint32 at = 0;
  while (ASource.Count() > 0) MoveInto(ASource, 0, ADest, AForeGround ? -1 : at++);
}

// Needs an element that has a basic part; there is no test for null.
QRect BasicRect(const TVClass_GraphicElementar& AElement) {
  const TVClass_GraphicBasic* b = AElement.Basic();
  return QRect(b->XPos(), b->YPos(), b->XWide(), b->YWide());
}

TVClass_GraphicGroup* FirstFrame(const TVClass_GraphicObjects& AList) {
  for (qint32 i = 0; i < AList.Count(); ++i)
    if (TVClass_GraphicElementar* e = AList.Element(i); e && GroupFrameKind(*e))
      return dynamic_cast<TVClass_GraphicGroup*>(e);
  return nullptr;
}
}  // namespace

// True also guarantees that the snippet list exists, which LAYOUTSNIPPETS_LoadLayouts relies on
// when it uses the list untested.
bool TVClass_Graphic::LAYOUTSNIPPETS_HasActiveLayouts() const {
  const TVClass_GraphicExtConfig* ext = GetGraphicExtConfig();
  const TVClass_EmbeddedLayouts* list = SnippetsOf(*this);
  return ext && ext->EnableEmbeddedLayouts() && list && list->HasActiveLayouts();
}

// A layout without a file name is passed over. An EVardokError ends up as a message on the layout,
// so one unreadable file does not stop the others; other exceptions pass through to the caller.
void TVClass_Graphic::LAYOUTSNIPPETS_LoadLayout(TVClass_EmbeddedLayout* ALayout) {
  if (!ALayout) return;
  ALayout->CurrentMessage.clear();
  if (ALayout->LayoutFileName().isEmpty()) return;
  TVClass_Graphic& top = TopDocument(*this);
  if (!ParentEmbeddedLayout) ParentEmbeddedLayout = ALayout;
  QString message;
  try {
    ALayout->SetAbsoluteFileName(ALayout->GetAbsoluteLayoutFileName());
    const QString file = ALayout->AbsoluteFileName();
    const TVClass_EmbeddedLayouts* topList = SnippetsOf(top);
    // A file name the top document's list already reports is not opened; it only leaves a message.
    if (topList && topList->HasLayoutName(file)) {
      message = GetMsgTextFmt(2003, {u'"' + file + u'"'});
    } else {
      auto loaded = TVClass_Graphic::CreateRoot();
      // Both links have to stand before the file is read, since a loaded document loads its own
      // snippets in its first calculation and finds the top document through its parent.
      loaded->ParentVardok = &top;
      loaded->ParentEmbeddedLayout = ALayout;
      loaded->LoadFromFileExt(file);
      // The snippet's own snippets come along, for recursion and dependency checks.
      if (TVClass_EmbeddedLayouts* children = SnippetsOf(*loaded))
        while (children->Count() > 0) {
          TV_Object* child = children->At(0);
          // Taken out of the temporary document's list first, so that the child is not freed with
          // it.
          children->AtDelete(0);
          if (child->IsVardok()) static_cast<TV_Vardok*>(child)->ParentVardok = ALayout->EmbeddedChildLayouts();
          ALayout->EmbeddedChildLayouts()->Insert(child);
        }

      TVClass_Layer* layer = GetGraphicLayers()->GetLayers()->AddNewLayer(ALayout->GetUserClassName());
      const TVClass_EmbeddedLayoutLayer* options = ALayout->GetLayoutLayer();
      layer->SetEmbeddedLayoutLayer(true);
      // Without options the layer is visible, on screen and in print, and not in the quick
      // setting.
      layer->SetVisible(!options || options->LayerVisible());
      layer->SetNoScreen(options && !options->LayerScreen());
      layer->SetNoPrinter(options && !options->LayerPrinter());
      layer->SetOption(lyo_QuickSetting, options && options->LayerQuickSetting());
      GetGraphicLayers()->GetLayers()->CreateVisTab();
      ALayout->CurrentLayerID = layer->Number();
      TVClass_GraphicObjects& source = *loaded->GetGraphicObjects();
      if (ALayout->FitToDestination()) {
        // The snippet takes this page's size first, so that its elements adapt.
        const qint32 ox = loaded->GetPageSizeX(), oy = loaded->GetPageSizeY();
        for (qint32 i = 0; i < source.Count(); ++i)
          if (TVClass_GraphicElementar* e = source.Element(i)) e->PageSizeChanged(ox, oy, GetPageSizeX(), GetPageSizeY());
        loaded->GetGraphicPageClass()->GetPageParams()->SetPageSizeX(GetPageSizeX());
        loaded->GetGraphicPageClass()->GetPageParams()->SetPageSizeY(GetPageSizeY());
      }
      // Has to happen before the move: afterwards the layer is what tells these elements from the
      // document's own when the snippet is removed.
      for (qint32 i = 0; i < source.Count(); ++i)
        if (TVClass_GraphicElementar* e = source.Element(i)) e->ChangeLayer(quint8(layer->Number()), false);

      TVClass_GraphicObjects& own = *GetGraphicObjects();
      TVClass_GraphicGroup* master = FirstFrame(own);
      const bool fore = ALayout->ForeGround();
      qint32 at = 0;
      while (source.Count() > 0) {
        TVClass_GraphicElementar* e = source.Element(0);
        auto* frame = e && GroupFrameKind(*e) ? dynamic_cast<TVClass_GraphicGroup*>(e) : nullptr;
        if (frame && master) {
          // The first frame grows to enclose both: 0,0 sized 100 by 200 and 50,0 sized 100 by 300
          // become 0,0 sized 150 by 300.
          master->SetElementPosition(BasicRect(*master).united(BasicRect(*frame)));
          MoveAll(*frame->GroupObjects(), *master->GroupObjects(), fore);
          master->GroupObjects()->SetSortIDsByOrder();
          // The frame is freed only now that its members have moved to the master; freeing it
          // earlier would take them along.
          source.AtFree(0);
          continue;
        }
        // A document without a frame adopts the snippet's first one, and later frames of the
        // snippet merge into it.
        if (frame) master = frame;
        MoveInto(source, 0, own, fore ? -1 : at++);
      }
      own.SetSortIDsByOrder();
    }
  } catch (const EVardokError& e) {
    QStringList lines;
    GetErrorLinesReversed(e, lines);
    message = lines.join(QStringLiteral("\r\n"));
  }
  if (!message.isEmpty())
    ParentEmbeddedLayout->AddMessage(GetMsgLabelSpaced(2015) + u'"' + GetClassFileName() + QStringLiteral("\":\r\n") +
                                     message);
  // Nested documents skip the summary; the top document builds it once everything below has
  // reported.
  if (&top == this) ALayout->BuildSummaryMessage();
}

void TVClass_Graphic::LAYOUTSNIPPETS_LoadLayouts() {
  if (!LAYOUTSNIPPETS_HasActiveLayouts()) return;
  TVClass_EmbeddedLayouts* list = SnippetsOf(*this);
  for (qint32 i = 0; i < list->LayoutCount(); ++i) {
    ParentEmbeddedLayout = nullptr;
    if (TVClass_EmbeddedLayout* l = list->Layout(i); l && l->IsActive()) LAYOUTSNIPPETS_LoadLayout(l);
  }
}

// Objects of another class and layouts that are not loaded are ignored, so a second call does
// nothing. The child layouts are freed too, because loading fills that list again.
void TVClass_Graphic::LAYOUTSNIPPETS_RemoveLayout(TV_Vardok* ALayout) {
  auto* l = dynamic_cast<TVClass_EmbeddedLayout*>(ALayout);
  if (!l || l->CurrentLayerID == -1) return;
  OBJECTS_DeleteByLayer(l->CurrentLayerID);
  LAYER_Delete(l->CurrentLayerID);
  l->CurrentLayerID = -1;
  l->CurrentMessage.clear();
  l->EmbeddedChildLayouts()->FreeAll();
}

void TVClass_Graphic::LAYOUTSNIPPETS_RemoveLayouts() {
  if (TVClass_EmbeddedLayouts* list = SnippetsOf(*this))
    for (qint32 i = 0; i < list->LayoutCount(); ++i) LAYOUTSNIPPETS_RemoveLayout(list->Layout(i));
}

// Removal comes first, or the elements would stand in the document twice. The drawing is not
// recalculated here.
void TVClass_Graphic::LAYOUTSNIPPETS_RefreshLayouts() {
  LAYOUTSNIPPETS_RemoveLayouts();
  LAYOUTSNIPPETS_LoadLayouts();
}

// Copies the layer's switches back into the snippet's options, so that the next load sets up its
// new layer the same way. The screen and print flags are stored the other way round: NoScreen true
// becomes LayerScreen false.
void TVClass_Graphic::LAYOUTSNIPPETS_LayerOptionChanged(const TVClass_Layer& ALayer) {
  TVClass_EmbeddedLayouts* list = SnippetsOf(*this);
  for (qint32 i = 0; list && i < list->LayoutCount(); ++i) {
    TVClass_EmbeddedLayout* l = list->Layout(i);
    if (!l || l->CurrentLayerID != ALayer.Number()) continue;
    TVClass_EmbeddedLayoutLayer* o = l->GetLayoutLayer();
    o->SetLayerVisible(ALayer.Visible());
    o->SetLayerScreen(!ALayer.NoScreen());
    o->SetLayerPrinter(!ALayer.NoPrinter());
    o->SetLayerQuickSetting(ALayer.Option(lyo_QuickSetting));
  }
}

void TVClass_Graphic::LAYOUTSNIPPETS_CheckChanges(const QString& AAbsoluteFileName, bool ARecalculate) {
  TVClass_EmbeddedLayouts* list = SnippetsOf(*this);
  if (!list) return;
  bool reloaded = false;
  for (qint32 i = 0; i < list->LayoutCount(); ++i) {
    TVClass_EmbeddedLayout* l = list->Layout(i);
    if (!l) continue;
    if (!l->IsActive()) return;
    if (!l->DependingOn(AAbsoluteFileName)) continue;
    // Loading overwrites CurrentLayerID, so the old layer has to go while its number is still
    // known.
    LAYOUTSNIPPETS_RemoveLayout(l);
    ParentEmbeddedLayout = nullptr;
    LAYOUTSNIPPETS_LoadLayout(l);
    reloaded = true;
  }
  // One recalculation after the loop serves all reloaded layouts.
  if (ARecalculate && reloaded) CalcAllDraw();
}

void TVClass_Graphic::CALC_SelectorContentTextElements() {
  if (TVClass_GraphicObjects* list = GetGraphicObjects())
    for (TVClass_GraphicElementar* e : list->AllElements())
      if (e->Basic() && e->Basic()->Ident() == VLOT_DrawVarText && e->HasSelectorContent) {
        // The pictures are made anew before the canvas is calculated from the element.
        e->CreateElementPictures();
        e->CalcDrawCanvas();
      }
}

void TVClass_Graphic::CALC_Initialization() {
  struct TResetOnExit {
    TVClass_Graphic& G;
    // Runs after the calculation and also when it throws, so no element of the top list starts out
    // selected.
    ~TResetOnExit() {
      TVClass_GraphicObjects* list = G.GetGraphicObjects();
      for (qint32 i = 0; list && i < list->Count(); ++i)
        if (TVClass_GraphicElementar* e = list->Element(i)) e->SetSelectionFlag(false);
    }
  } reset{*this};
  // Before CalcAllDraw, so that the snippets' elements are calculated with the rest.
  LAYOUTSNIPPETS_LoadLayouts();
  QView_RefreshClasses();
  CalcAllDraw();
}
