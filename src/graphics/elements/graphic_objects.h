#pragma once
// TVClass_GraphicObjects: the ordered list of drawn elements. The list order is the
// painting order: the first element is painted first, later ones lie above it, so
// hit tests walk from the end. A graphic keeps one as its page content, every group
// one as its members. Beside finders, collectors and hit tests it offers three views
// to walk: all elements one level into groups, only groups, only object frames.

#include <QPoint>
#include <QString>
#include <QtGlobal>

#include "graphics/elements/graphic_basic.h"
#include "drawing/draw_options.h"
#include "framework/persistent/tv_vardok.h"

class TVClass_GraphicElementar;
class TVClass_GraphicObjects;
class TVDeviceContext;
class TWO_System;

// Every element; after a group its direct members.
class TAllElementsEnumerator {
 public:
  explicit TAllElementsEnumerator(const TVClass_GraphicObjects* AGraphicObjects) : FGraphicObjects(AGraphicObjects) {}
  bool MoveNext();
  TVClass_GraphicElementar* GetCurrent() const;
  TVClass_GraphicElementar* Current() const { return GetCurrent(); }

 private:
  qint32 FElementIndex = -1;
  qint32 FGroupIndex = -2;
  const TVClass_GraphicObjects* FGraphicObjects;
};

// The elements that pass a test, in list order.
class TFilteredElementsEnumerator {
 public:
  using TTest = bool (*)(const TVClass_GraphicElementar*);
  TFilteredElementsEnumerator(const TVClass_GraphicObjects* AGraphicObjects, TTest ATest)
      : FGraphicObjects(AGraphicObjects), FTest(ATest) {}
  bool MoveNext();
  TVClass_GraphicElementar* GetCurrent() const;
  TVClass_GraphicElementar* Current() const { return GetCurrent(); }

 private:
  qint32 FElementIndex = -1;
  const TVClass_GraphicObjects* FGraphicObjects;
  TTest FTest;
};

// The elements that are groups.
class TGroupElementsEnumerator : public TFilteredElementsEnumerator {
 public:
  explicit TGroupElementsEnumerator(const TVClass_GraphicObjects* AGraphicObjects);
};

// The single- and multi-object frames.
class TFrameElementsEnumerator : public TFilteredElementsEnumerator {
 public:
  explicit TFrameElementsEnumerator(const TVClass_GraphicObjects* AGraphicObjects);
};

// An enumerator walked with range-for: MoveNext before each element.
template <class E>
class TElementRange {
 public:
  explicit TElementRange(const TVClass_GraphicObjects* AGraphicObjects) : FGraphicObjects(AGraphicObjects) {}
  E GetEnumerator() const { return E(FGraphicObjects); }
  struct Iterator {
    E Enumerator;
    bool AtEnd;
    TVClass_GraphicElementar* operator*() const { return Enumerator.GetCurrent(); }
    Iterator& operator++() {
      AtEnd = !Enumerator.MoveNext();
      return *this;
    }
    bool operator!=(const Iterator& O) const { return AtEnd != O.AtEnd; }
  };
  Iterator begin() const {
    Iterator i{E(FGraphicObjects), false};
    i.AtEnd = !i.Enumerator.MoveNext();
    return i;
  }
  Iterator end() const { return Iterator{E(FGraphicObjects), true}; }

 private:
  const TVClass_GraphicObjects* FGraphicObjects;
};
using TAllElements = TElementRange<TAllElementsEnumerator>;
using TGroupElements = TElementRange<TGroupElementsEnumerator>;
using TFrameElements = TElementRange<TFrameElementsEnumerator>;

// Loading keeps items of every class. The list names no item class for editors, as
// the other lists of mixed classes: class JSON writes items without their class, so
// only a list of one class could come back from it.
class TVClass_GraphicObjects : public TV_Vardok {
  VARDOK_CLASS(TVClass_GraphicObjects, TV_Vardok)

 public:
  void InitProperties() override;
  void CreateRuntimeData() override;
  void InitHelp() override;
  QString GetUserClassName() const override;
  qint32 GetImageIndex() const override { return 61; }
  void GetClipboardInfo(TV_VardokClass ClipboardClass, TTV_ClipboardInfo& ClipboardInfo) override;
  // A tree-visible element may be deleted; message 2059 for the others.
  bool CanDeleteCollectionItem(TV_Vardok* Item, QString& MessageText) override;
  void TreeViewUI_CreateChildNodes() override;

  // The item at an index as an element; nil for an item of another class.
  TVClass_GraphicElementar* Element(qint32 AIndex) const;

  TAllElements AllElements() const { return TAllElements(this); }
  TGroupElements GroupElements() const { return TGroupElements(this); }
  TFrameElements FrameElements() const { return TFrameElements(this); }

  // The element of the kinds with the smallest XPos (the earlier on a tie); with
  // AOnlySelected only selected ones as the graphic judges them.
  TVClass_GraphicElementar* ELEMENTS_FindMostLeft(TVL_OTypes AElementTypes, bool AOnlySelected) const;
  qint32 CountByType(quint8 WhatType) const;
  TVClass_GraphicElementar* FindByName(quint8 WhatType, const QString& AName) const;
  TVClass_GraphicElementar* FindByNameAndLayer(quint8 WhatType, const QString& AName, qint32 ALayer) const;
  // Collectors take the elements without owning them.
  void CollectObjects(TV_Vardok* Destination, quint8 ObjectType, qint32 ObjectLayer) const;
  void CollectObjects(TV_Vardok* Destination, TVL_OTypes ObjectTypes) const;
  void CollectObjects(TV_Vardok* Destination, const QString& ObjectName) const;
  // The named elements on the layers of a ","-separated list of numbers; a list entry
  // that is no whole number raises the id list's conversion error.
  void CollectObjects(TV_Vardok* Destination, const QString& ObjectName, const QString& LayerIDList) const;
  void ChangeLayer(quint8 NewLayer);
  // Paints every element in list order with one copy of the options; re-entered
  // from painting it does nothing.
  void DrawAll(TVDeviceContext* DrawDC, TV_Vardok* ParentClass, const TWO_System& World,
               const TVL_DrawOptions& DrawOpt);
  // Frees the elements that other elements generated (their parent is not the list).
  void DeleteGraphicSubElements();
  TVClass_GraphicElementar* GetSelectableGroupByMouse(bool CtrlPress, const QPoint& MousePos, qint32 ASelWide) const;
  TVClass_GraphicElementar* GetSelectableElementByMouse(const QPoint& MousePos, qint32 ASelWide,
                                                        bool OnlySubElements) const;
  // Not on a section-object, site-plan or embedded-layout layer, and visible or with a visible member.
  bool IsTreeVisibleElement(const TVClass_GraphicElementar* AElement) const;

  bool InDrawToDevice = false;
};
