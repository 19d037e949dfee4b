/*
 * Stores and adjusts the position record of a drawn element: its properties sit in numbered slots
 * with defaults, and the named getters and setters work on those slots. Anchor bits and the
 * coordinate origin are separate codes, which CalculatePositionWithOrigin combines when the page
 * size changes, moving or widening the stored rectangle in place. The owning element caches its
 * extent outside this record, so it has to refresh that cache after a change made here.
 */
#include "graphics/elements/graphic_basic.h"

#include "core/messages.h"
#include "graphics/elements/graphic_elementar.h"
#include "framework/persistent/tv_property.h"
#include "framework/persistent/vardok_files.h"

// The numbers in this table are the slot indexes that InitProperties and the accessors use, so the
// three must stay in step.
VARDOK_IMPLEMENT_CLASS(TVClass_GraphicBasic, TV_Vardok, 109,
                       {1, "Ident", "TV_PropertyWord16"},
                       {2, "Selected", "TV_PropertyBoolean"},
                       {3, "Layer", "TV_PropertyByte"},
                       {4, "Style", "TV_PropertyWord16"},
                       {5, "XPos", "TV_PropertyInt32"},
                       {6, "YPos", "TV_PropertyInt32"},
                       {7, "XWide", "TV_PropertyInt32"},
                       {8, "YWide", "TV_PropertyInt32"},
                       {9, "MinXWide", "TV_PropertyInt32"},
                       {10, "MinYWide", "TV_PropertyInt32"},
                       {11, "RXPos", "TV_PropertyReal"},
                       {12, "RYPos", "TV_PropertyReal"},
                       {13, "RXWide", "TV_PropertyReal"},
                       {14, "RYWide", "TV_PropertyReal"},
                       {15, "BasePX", "TV_PropertyInt32"},
                       {16, "BasePY", "TV_PropertyInt32"},
                       {17, "ElementName", "TV_PropertyString"},
                       {18, "Anchors", "TV_PropertyByte"},
                       {19, "AnchorDynamic", "TV_PropertyBoolean"},
                       {20, "CoordinateOrigin", "TV_PropertyByte"})
// Editor-frame markers: run-time classes without a stored id.
VARDOK_IMPLEMENT_CLASS(TVFrame_BasicRectPos, TVClass_GraphicBasic, 0)
VARDOK_IMPLEMENT_CLASS(TVFrame_SimpeGroupPos, TVClass_GraphicBasic, 0)
VARDOK_IMPLEMENT_CLASS(TVFrame_ComplexGroupPos, TVClass_GraphicBasic, 0)

void TVClass_GraphicBasic::InitProperties() {
  inherited::InitProperties();
  if (InitProperty<TV_PropertyWord16>(1)) SetPVWord16(1, VLOT_GraphicBasic);
  if (InitProperty<TV_PropertyByte>(2)) SetPVBoolean(2, false);
  InitProperty<TV_PropertyByte>(3);
  // 31 is 1 + 2 + 4 + 8 + 16: deletable in a group, movable and scalable both ways, with GBS_Fixed
  // and GBS_NotSelectable off. A default is written only when InitProperty returns true.
  if (InitProperty<TV_PropertyWord16>(4)) SetPVWord16(4, 31);
  for (qint32 i = 5; i <= 8; ++i) InitProperty<TV_PropertyInt32>(i);
  if (InitProperty<TV_PropertyInt32>(9)) SetPVInt32(9, -1);
  if (InitProperty<TV_PropertyInt32>(10)) SetPVInt32(10, -1);
  for (qint32 i = 11; i <= 14; ++i) InitProperty<TV_PropertyReal>(i);
  InitProperty<TV_PropertyInt32>(15);
  InitProperty<TV_PropertyInt32>(16);
  InitProperty<TV_PropertyString>(17);
  // 3 is left (1) plus top (2): with an origin at the left top the element stays put when the page
  // grows.
  if (InitProperty<TV_PropertyByte>(18)) SetPVByte(18, 3);
  if (InitProperty<TV_PropertyByte>(19)) SetPVBoolean(19, false);
  InitProperty<TV_PropertyByte>(20);
}

QString TVClass_GraphicBasic::GetUserClassName() const { return GetMsgText(1256); }

void TVClass_GraphicBasic::InitHelp() { SetHelpClassID(8971); }

void TVClass_GraphicBasic::GetClipboardInfo(TV_VardokClass, TTV_ClipboardInfo& ClipboardInfo) {
  ClipboardInfo = TTV_ClipboardInfo();
}

TV_VardokClass TVClass_GraphicBasic::GetFrameClass(TV_Vardok*) const {
  IVardokGraphicElementar* element = nullptr;
  if (ParentSupports(element)) return element->GetPositionFrameClass();
  return TVFrame_BasicRectPos::StaticClass();
}

void TVClass_GraphicBasic::SetElementRectangle(const QRect& R) {
  SetXPos(R.x());
  SetYPos(R.y());
  SetXWide(R.width());
  SetYWide(R.height());
}

TGraphicAnchorType TVClass_GraphicBasic::AnchorType() const {
  switch (Anchors()) {
    case 11: return at_Left;
    case 9: return at_LeftBottom;
    case 7: return at_Top;
    case 15: return at_Center;
    case 13: return at_Bottom;
    case 6: return at_RightTop;
    case 14: return at_Right;
    case 12: return at_RightBottom;
    // Combinations without a case, such as 5 (left and right only), also read as left top.
    default: return at_LeftTop;
  }
}

void TVClass_GraphicBasic::SetAnchorType(TGraphicAnchorType V) {
  static const quint8 Bits[] = {3, 11, 9, 7, 15, 13, 6, 14, 12};
  // The table is indexed by the enum value and inverts AnchorType: at_Top (3) gives 7, left + top
  // + right, which AnchorType turns back into at_Top. A value past at_RightBottom falls back to 3.
  SetAnchors(V <= at_RightBottom ? Bits[V] : 3);
}

namespace {
bool OriginIn(quint8 AOrigin, std::initializer_list<quint8> ASet) {
  for (quint8 o : ASet)
    if (o == AOrigin) return true;
  return false;
}
}  // namespace

// Codes 0 to 8 form a grid read row by row from the left top, so 5 is right and centred
// vertically. Codes 9 to 14 fix one axis only, and the tests for the other axis are then all
// false.
bool TVClass_GraphicBasic::OriginIsLeft() const { return OriginIn(CoordinateOrigin(), {0, 3, 6, 11}); }
bool TVClass_GraphicBasic::OriginIsRight() const { return OriginIn(CoordinateOrigin(), {2, 5, 8, 12}); }
bool TVClass_GraphicBasic::OriginIsCenterX() const { return OriginIn(CoordinateOrigin(), {1, 4, 7, 9}); }
bool TVClass_GraphicBasic::OriginIsTop() const { return OriginIn(CoordinateOrigin(), {0, 1, 2, 13}); }
bool TVClass_GraphicBasic::OriginIsBottom() const { return OriginIn(CoordinateOrigin(), {6, 7, 8, 14}); }
bool TVClass_GraphicBasic::OriginIsCenterY() const { return OriginIn(CoordinateOrigin(), {3, 4, 5, 10}); }

quint8 TVClass_GraphicBasic::RemoveOriginY() const {
  if (OriginIsLeft()) return 11;
  if (OriginIsRight()) return 12;
  if (OriginIsCenterX()) return 9;
  // Reached when the code has no X part, as with 13, which is top only.
  return 255;
}

quint8 TVClass_GraphicBasic::RemoveOriginX() const {
  if (OriginIsTop()) return 13;
  if (OriginIsBottom()) return 14;
  if (OriginIsCenterY()) return 10;
  return 255;
}

// The differences are added to the stored values, so each change of the page size must be applied
// exactly once.
void TVClass_GraphicBasic::CalculatePositionWithOrigin(qint32 XDiff, qint32 YDiff) {
  enum Rule { Low, High, Stretch };
  Rule x = Low, y = Low;
  switch (Anchors()) {
    case 6: x = High, y = Low; break;
    case 7: x = Stretch, y = Low; break;
    case 9: x = Low, y = High; break;
    case 11: x = Low, y = Stretch; break;
    case 12: x = High, y = High; break;
    case 13: x = Stretch, y = High; break;
    case 14: x = High, y = Stretch; break;
    case 15: x = Stretch, y = Stretch; break;
    default: break;
  }
  // 32-bit arithmetic that wraps like the stored integers do.
  auto add = [](qint32 a, qint32 b) { return qint32(quint32(a) + quint32(b)); };
  // Low moves only for a centred or right origin, High moves for every origin, and Stretch alters
  // the width alone, whatever the origin. With XDiff 100, anchors 6 move XPos by 100, or by 50
  // under a centred origin; anchors 7 turn a width of 500 into 600. Halving truncates toward zero,
  // so -5 moves by -2.
  switch (x) {
    case Low:
      if (OriginIsCenterX())
        SetXPos(add(XPos(), XDiff / 2));
      else if (OriginIsRight())
        SetXPos(add(XPos(), XDiff));
      break;
    case High: SetXPos(add(XPos(), OriginIsCenterX() ? XDiff / 2 : XDiff)); break;
    case Stretch: SetXWide(add(XWide(), XDiff)); break;
  }
  switch (y) {
    case Low:
      if (OriginIsCenterY())
        SetYPos(add(YPos(), YDiff / 2));
      else if (OriginIsBottom())
        SetYPos(add(YPos(), YDiff));
      break;
    case High: SetYPos(add(YPos(), OriginIsCenterY() ? YDiff / 2 : YDiff)); break;
    case Stretch: SetYWide(add(YWide(), YDiff)); break;
  }
}
