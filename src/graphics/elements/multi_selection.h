#pragma once
// TVClass_MultiSelectedObjects: the elements of a graphic selected at once, as the
// graphic document keeps them while several are selected. It answers what the
// editor needs of the selection as a whole: which group commands are possible, the
// rectangle enclosing the selection and the common layer, and it anchors all
// selected elements at once. It refers to the elements without owning them.

#include <QRect>
#include <QString>

#include "core/collections.h"
#include "graphics/elements/graphic_basic.h"
#include "framework/persistent/tv_vardok.h"

class TVClass_GraphicElementar;

// The editor node of the group functions (no properties).
class TVClass_MultiObjectsGrp : public TV_Vardok {
  VARDOK_CLASS(TVClass_MultiObjectsGrp, TV_Vardok)

 public:
  void InitHelp() override { SetHelpClassID(2417); }
  QString GetUserClassName() const override;
  qint32 GetImageIndex() const override { return 62; }
};

// The editor node of the anchor functions (no properties).
class TVClass_MultiAnchorsGrp : public TV_Vardok {
  VARDOK_CLASS(TVClass_MultiAnchorsGrp, TV_Vardok)

 public:
  QString GetUserClassName() const override;
  qint32 GetImageIndex() const override { return 408; }
};

using TSelectedElements = TVardokObjectCollectionBase<TVClass_GraphicElementar, TVardokOwnership::References>;

class TVClass_MultiSelectedObjects : public TV_Vardok {
  VARDOK_CLASS(TVClass_MultiSelectedObjects, TV_Vardok)

 public:
  void InitProperties() override;
  void CreateRuntimeData() override;
  void FreeRuntimeData() override;
  void InitHelp() override { SetHelpClassID(2419); }
  QString GetUserClassName() const override;
  qint32 GetImageIndex() const override { return 20; }
  void GetClipboardInfo(TV_VardokClass ClipboardClass, TTV_ClipboardInfo& ClipboardInfo) override;
  TV_Vardok* TreeViewUI_DefaultClass() override;
  void TreeViewUI_CreateChildNodes() override;

  TVClass_MultiObjectsGrp* GroupFunctions() const { return GetObjectAs<TVClass_MultiObjectsGrp>(1); }
  TVClass_MultiAnchorsGrp* GroupAnchors() const { return GetObjectAs<TVClass_MultiAnchorsGrp>(2); }
  TSelectedElements& SelectedObjects() const { return *FSelectedObjects; }

  // The graphic document of the first selected element; nil without selection.
  TV_Vardok* GetParentGraphic() const;
  // More than one element and none of them a group or inside one; C the count.
  bool CanCreateGroup(qint32& C) const;
  // Selected groups, all plain ones (an object frame cannot be dissolved); C the groups.
  bool CanDestroyGroup(qint32& C) const;
  // Elements taken out of their groups: C the selected non-groups inside a group.
  bool CanDisableGrpElements(qint32& C) const;
  // C the selected groups.
  bool CanEnableGrpElements(qint32& C) const;
  // More than one plain group or object frame, not single- and multi-object frames mixed.
  bool CanJoinGroups(qint32& C) const;
  // The union of the selected elements' extents; false without selection.
  bool GetExtRSumme(QRect& ARect) const;
  bool HasElementsInGroup() const;
  void SetAnchorType(TGraphicAnchorType Value, bool ADynamic);
  // The common layer's name and number; "on different layers" and -1 when they differ.
  QString GetMultiSelectedLayerName(qint32& LayerNumber) const;

 private:
  std::unique_ptr<TSelectedElements> FSelectedObjects;
};
