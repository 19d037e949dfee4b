// The layer operations and the drawing order of the document: bringing the selection
// or a layer to the front or the back, deleting by layer, clipped texts and the
// Ungenerate import.

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTextStream>

#include "core/vardok_error.h"
#include "graphics/document/graphic.h"
#include "graphics/document/ungenerate_import.h"
#include "model/database/access_driver.h"
#include "graphics/elements/draw_text.h"
#include "graphics/elements/graphic_basic.h"
#include "graphics/elements/graphic_group.h"
#include "graphics/elements/graphic_layers.h"
#include "graphics/elements/graphic_objects.h"
#include "drawing/font.h"

namespace {
// ActLayer() and LAYER_AllEnabled() are read once at the start of an arrangement, so every
// selection test in it, down into the groups, uses the same pair.
struct TSelectionMode {
  qint32 ActLayer;
  bool AllLayers;
};

// A missing element counts as unselected, so it can serve as the first or last unselected one in
// the walks below.
bool Selected(const TVClass_GraphicObjects& AList, qint32 AIndex, const TSelectionMode& AMode) {
  const TVClass_GraphicElementar* e = AList.Element(AIndex);
  return e && e->IsSelected(AMode.ActLayer, AMode.AllLayers);
}

// -1 stands for a missing element or one without a basic part, so such entries match no layer
// number from 0 up.
qint32 LayerAt(const TVClass_GraphicObjects& AList, qint32 AIndex) {
  const TVClass_GraphicElementar* e = AList.Element(AIndex);
  return e && e->Basic() ? e->Basic()->Layer() : -1;
}

// The selected elements to the start of the list, the walk starting at the first
// unselected one; whether the order changed.
bool SelectedToBack(TVClass_GraphicObjects& AList, qint32 AFirstUnselected, const TSelectionMode& AMode) {
  // Counts up with each move and so limits the moves to count - 1 - AFirstUnselected. Without this
  // limit the loop would not end: once the selected elements are gathered at the start, moving one
  // of them to 0 brings another selected one to k, again and again.
  qint32 i = AFirstUnselected;
  const qint32 count = AList.Count();
  // Below 0 there is no unselected element. At count - 1 all the others are selected and already
  // stand before it. Neither case needs a move.
  if (i < 0 || i >= count - 1) return false;
  bool moved = false;
  qint32 k = count - 1;
  while (k > 0 && i < count - 1) {
    if (Selected(AList, k, AMode)) {
      // k stays put, because the move shifts the element before k into its place. With a, b, C and
      // only C selected, i = 0 and k = 2: C goes to 0, giving C, a, b, then k runs down over b and
      // a.
      AList.MoveItem(k, 0);
      moved = true;
      ++i;
    } else {
      --k;
    }
  }
  return moved;
}

// Mirror of SelectedToBack: the walk goes up from the start and ALastUnselected is the number of
// moves allowed. At 0 only the first element is unselected and the rest already lie at the end.
bool SelectedToFront(TVClass_GraphicObjects& AList, qint32 ALastUnselected, const TSelectionMode& AMode) {
  qint32 n = ALastUnselected;
  const qint32 count = AList.Count();
  if (n <= 0) return false;
  bool moved = false;
  qint32 k = 0;
  while (k < count - 1 && n > 0) {
    if (Selected(AList, k, AMode)) {
      AList.MoveItem(k, count - 1);
      moved = true;
      --n;
    } else {
      ++k;
    }
  }
  return moved;
}

// Adds to AInvRect without clearing it, so the caller starts with a null QRect. Groups are entered
// whether selected or not, at any depth.
void UniteSelectedExtents(const TVClass_GraphicObjects& AList, const TSelectionMode& AMode, QRect& AInvRect) {
  for (qint32 i = 0; i < AList.Count(); ++i) {
    const TVClass_GraphicElementar* e = AList.Element(i);
    if (!e) continue;
    if (e->IsSelected(AMode.ActLayer, AMode.AllLayers)) AInvRect = AInvRect.united(e->ExtR);
    if (const auto* g = dynamic_cast<const TVClass_GraphicGroup*>(e))
      if (g->GroupObjects()) UniteSelectedExtents(*g->GroupObjects(), AMode, AInvRect);
  }
}

// Runs from the end so that freeing entry i leaves the indices still to be visited unchanged.
// Group members are handled before the group itself. A group that loses its members stays in the
// list unless its own layer matches.
void DeleteLayerElements(TVClass_GraphicObjects& AList, qint32 ALayer, bool AInGroup) {
  for (qint32 i = AList.Count() - 1; i >= 0; --i) {
    TVClass_GraphicElementar* e = AList.Element(i);
    if (!e) continue;
    if (auto* g = dynamic_cast<TVClass_GraphicGroup*>(e))
      if (g->GroupObjects()) DeleteLayerElements(*g->GroupObjects(), ALayer, true);
    const TVClass_GraphicBasic* b = e->Basic();
    if (!b || b->Layer() != ALayer) continue;
    // Inside a group only members with this style bit go; at the top level the layer alone
    // decides.
    if (AInGroup && !(b->Style() & GBS_DeleteInGroup)) continue;
    AList.AtFree(i);
  }
}
}  // namespace

// Number 0 always adds a layer. An unknown number also adds one, so the returned number can differ
// from the one passed in. Renaming leaves the options alone and ignores AOptionBit.
qint32 TVClass_Graphic::LAYER_AddOrRename(qint32 ALayerNumber, const QString& AName, qint32 AOptionBit) {
  TVClass_Layers* layers = GetGraphicLayers()->GetLayers();
  if (ALayerNumber != 0)
    if (TVClass_Layer* l = layers->ByNumber(ALayerNumber)) {
      l->SetName(AName);
      return ALayerNumber;
    }
  TVClass_Layer* l = layers->AddNewLayer(AName);
  // A bit outside 0 to 31 sets nothing, since such a shift is undefined. The unsigned arithmetic
  // allows bit 31 too; bit 3, for example, adds 8.
  if (AOptionBit >= 0 && AOptionBit < 32) l->SetOptions(qint32(quint32(l->Options()) | (1u << AOptionBit)));
  layers->CreateVisTab();
  return l->Number();
}

void TVClass_Graphic::LAYER_Delete(qint32 ALayerNumber) {
  TVClass_Layers* layers = GetGraphicLayers()->GetLayers();
  layers->DeleteLayer(ALayerNumber);
  layers->CreateVisTab();
}

void TVClass_Graphic::OBJECTS_RenumberSortIDs() { GetGraphicObjects()->SetSortIDsByOrder(); }

void TVClass_Graphic::OBJECTS_DeleteByLayer(qint32 ALayerNumber) {
  DeleteLayerElements(*GetGraphicObjects(), ALayerNumber, false);
}

TVClass_DrawText* TVClass_Graphic::OBJECTS_AddTextClipped(TVClass_GraphicObjects* AElementList, quint8 ALayer,
                                                          const QString& AText, const TVClass_Font* AFont,
                                                          qint32 AXPos, qint32 AYPos, qint32 AWidth) {
  if (AText.isEmpty() || !AElementList) return nullptr;
  const quint16 align = AFont ? AFont->TextAlign() : 0;
  TVClass_DrawText* t = OBJECTS_AddText(AElementList, AXPos, AYPos, ALayer, AText, align, AFont);
  QString rest = AText;
  // The width is known only from an element already created, so each try adds a text, measures it
  // and frees it if too wide. "abcd" becomes "abc...", "ab...", "a..." and at last "...", which is
  // kept even if it does not fit. A text exactly AWidth wide is shortened too.
  while (t->Basic()->XWide() >= AWidth && !rest.isEmpty()) {
    AElementList->FreeI(t);
    rest.chop(1);
    t = OBJECTS_AddText(AElementList, AXPos, AYPos, ALayer, rest + QStringLiteral("..."), align, AFont);
  }
  return t;
}

// Arranges the top level first, then the members of each unselected top-level group. Groups nested
// deeper are not rearranged, though their selected elements still count towards AInvRect.
void TVClass_Graphic::OBJECTS_ArangeBackward(QRect& AInvRect) {
  const TSelectionMode mode{ActLayer(), LAYER_AllEnabled()};
  TVClass_GraphicObjects& list = *GetGraphicObjects();
  qint32 first = -1;
  for (qint32 i = 0; i < list.Count() && first < 0; ++i)
    if (!Selected(list, i, mode)) first = i;
  // Sort IDs are renumbered only after a real move, so that they follow the new list order.
  if (SelectedToBack(list, first, mode)) list.SetSortIDsByOrder();
  for (qint32 i = 0; i < list.Count(); ++i) {
    auto* g = dynamic_cast<TVClass_GraphicGroup*>(list.Element(i));
    // A selected group has moved as a whole, so its members keep their order.
    if (!g || !g->GroupObjects() || g->IsSelected(mode.ActLayer, mode.AllLayers)) continue;
    TVClass_GraphicObjects& members = *g->GroupObjects();
    const TVClass_GraphicElementar* u = g->GetFirstUnSelected(mode.ActLayer, mode.AllLayers);
    if (u && SelectedToBack(members, members.IndexOf(u), mode)) members.SetSortIDsByOrder();
  }
  AInvRect = QRect();
  UniteSelectedExtents(list, mode, AInvRect);
  // Set even when nothing moved, unlike in ArrangeLayer.
  IsBadGraph = true;
}

// Same sequence as OBJECTS_ArangeBackward, but searching for the last unselected element, from
// which SelectedToFront takes its limit.
void TVClass_Graphic::OBJECTS_ArangeForward(QRect& AInvRect) {
  const TSelectionMode mode{ActLayer(), LAYER_AllEnabled()};
  TVClass_GraphicObjects& list = *GetGraphicObjects();
  qint32 last = -1;
  for (qint32 i = list.Count() - 1; i >= 0 && last < 0; --i)
    if (!Selected(list, i, mode)) last = i;
  if (SelectedToFront(list, last, mode)) list.SetSortIDsByOrder();
  for (qint32 i = 0; i < list.Count(); ++i) {
    auto* g = dynamic_cast<TVClass_GraphicGroup*>(list.Element(i));
    if (!g || !g->GroupObjects() || g->IsSelected(mode.ActLayer, mode.AllLayers)) continue;
    TVClass_GraphicObjects& members = *g->GroupObjects();
    const TVClass_GraphicElementar* u = g->GetLastUnSelected(mode.ActLayer, mode.AllLayers);
    if (u && SelectedToFront(members, members.IndexOf(u), mode)) members.SetSortIDsByOrder();
  }
  AInvRect = QRect();
  UniteSelectedExtents(list, mode, AInvRect);
  IsBadGraph = true;
}

// Returns true as soon as one element of the layer is found in a list of two or more, even if the
// order ends up the same. AInvRect is extended, not reset, so that several lists can add to it.
bool TVClass_Graphic::OBJECTS_ArangeElementsBackward(TVClass_GraphicObjects* AObjects, qint32 ALayerNumber,
                                                     QRect& AInvRect) {
  if (!AObjects || AObjects->Count() <= 1) return false;
  bool moved = false;
  qint32 k = AObjects->Count() - 1, low = 0;
  // The first low entries are those already moved, and the walk stops on reaching them. Moving the
  // last match first keeps the layer's own order: a, B, c, D with B and D on the layer becomes D,
  // a, B, c and then B, D, a, c.
  while (k >= low) {
    if (LayerAt(*AObjects, k) == ALayerNumber) {
      AInvRect = AInvRect.united(AObjects->Element(k)->ExtR);
      AObjects->MoveItem(k, 0);
      moved = true;
      ++low;
    } else {
      --k;
    }
  }
  if (moved) AObjects->SetSortIDsByOrder();
  return moved;
}

bool TVClass_Graphic::OBJECTS_ArangeElementsForward(TVClass_GraphicObjects* AObjects, qint32 ALayerNumber,
                                                    QRect& AInvRect) {
  if (!AObjects || AObjects->Count() <= 1) return false;
  bool moved = false;
  qint32 k = 0, high = AObjects->Count() - 1;
  // Entries after high are already moved. After a move the next element slides into k, so k
  // advances only past elements of other layers.
  while (k <= high) {
    if (LayerAt(*AObjects, k) == ALayerNumber) {
      AInvRect = AInvRect.united(AObjects->Element(k)->ExtR);
      AObjects->MoveItem(k, AObjects->Count() - 1);
      moved = true;
      --high;
    } else {
      ++k;
    }
  }
  if (moved) AObjects->SetSortIDsByOrder();
  return moved;
}

// Works on the top-level list only: group members keep their order, IsBadGraph is not set and -1
// is not replaced by the selected layer.
bool TVClass_Graphic::OBJECTS_ArangeElementsForward(qint32 ALayerNumber) {
  QRect r;
  return OBJECTS_ArangeElementsForward(GetGraphicObjects(), ALayerNumber, r);
}

namespace {
// AArrange supplies the direction and is applied to the main list and then to each top-level
// group, all adding to one rectangle. It must accept a null list, since GroupObjects() is passed
// on unchecked.
template <class F>
bool ArrangeLayer(TVClass_Graphic& AGraphic, qint32 ALayerNumber, QRect& AInvRect, F AArrange) {
  AInvRect = QRect();
  if (ALayerNumber == -1) ALayerNumber = AGraphic.GetGraphicLayers()->SelectedLayer;
  TVClass_GraphicObjects* list = AGraphic.GetGraphicObjects();
  bool moved = AArrange(list, ALayerNumber, AInvRect);
  for (qint32 i = 0; i < list->Count(); ++i)
    if (auto* g = dynamic_cast<TVClass_GraphicGroup*>(list->Element(i)))
      moved = AArrange(g->GroupObjects(), ALayerNumber, AInvRect) || moved;
  if (moved) AGraphic.IsBadGraph = true;
  return moved;
}
}  // namespace

void TVClass_Graphic::OBJECTS_ArangeLayerBackward(QRect& AInvRect, qint32 ALayerNumber) {
  ArrangeLayer(*this, ALayerNumber, AInvRect, [this](TVClass_GraphicObjects* l, qint32 n, QRect& r) {
    return OBJECTS_ArangeElementsBackward(l, n, r);
  });
}

void TVClass_Graphic::OBJECTS_ArangeLayerForward(QRect& AInvRect, qint32 ALayerNumber) {
  ArrangeLayer(*this, ALayerNumber, AInvRect, [this](TVClass_GraphicObjects* l, qint32 n, QRect& r) {
    return OBJECTS_ArangeElementsForward(l, n, r);
  });
}

// The sign table is optional and sought beside the line file under the same base name: "a.b.lin"
// leads to "a.b.MDB". A missing table, a missing driver and an empty table all lead to an import
// without signs.
void TVClass_Graphic::OBJECTS_LoadUngenerateLin(TVClass_GraphicObjects* AElementList, const QString& AFileName,
                                                quint8 APolyLayer, TVL_ELM_UngResult& AUngResult) {
  AUngResult = TVL_ELM_UngResult();
  QList<TUngSignRow> signs;
  const QFileInfo info(AFileName);
  const QString mdb = info.dir().filePath(info.completeBaseName() + QStringLiteral(".MDB"));
  if (QFileInfo::exists(mdb)) {
    if (VDO_MSAccessDriverAvailable()) {
      signs = ReadUngenerateSignTable(mdb);
    } else {
      // Without an Access driver the lines still come in, in their default outline.
      ExceptionStack.append(QStringLiteral("The sign table %1 was not read: no ODBC driver for Access databases "
                                           "is installed.").arg(mdb));
      qWarning("Ungenerate import: no ODBC driver for Access databases, %s read without signs",
               qUtf8Printable(AFileName));
    }
  }
  AUngResult.HasSignDefs = !signs.isEmpty();
  QFile file(AFileName);
  // Thrown before anything is added to AElementList, but AUngResult has already been reset by
  // then.
  if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) throw EVardokError::CreateResFmt(1686, {AFileName});
  QTextStream in(&file);
  ReadUngenerateLines(in, *AElementList, APolyLayer, AUngResult.HasSignDefs ? &signs : nullptr, AUngResult);
}
