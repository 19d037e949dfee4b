/*
 * Implements the stored items of an input mask: geometry, input field and the rules that restrict
 * what may be typed. Each class registers a table of numbered properties, creates them in
 * InitProperties and reads them back by the same number. An input field builds on the positioned
 * base, which supplies its position, and holds one object of each rule kind; the validation type
 * decides which one the tree view shows. Geometry is stored in layout units and converted on
 * request, using a screen resolution shared by the whole process.
 */
#include "model/objecttypes/mask_item_edit.h"

#include <atomic>
#include <cmath>

#include "framework/classes/localize_strings.h"
#include "core/messages.h"
#include "framework/persistent/string_list.h"
#include "framework/persistent/valid_info.h"
#include "framework/persistent/vardok_files.h"
#include "framework/persistent/vardok_gui_clipboard.h"

// The idents and types in these tables are the ones InitProperties creates and the accessors read,
// so renumbering a property means changing all three places. TVClass_MaskItem_Edit lists Position
// again as ident 1, although the base class creates it.
VARDOK_IMPLEMENT_CLASS(TVClass_MaskItem_Position, TV_Vardok, 1173,
                       {1, "Left", "TV_PropertyInt16"},
                       {2, "Top", "TV_PropertyInt16"},
                       {3, "Width", "TV_PropertyInt16"},
                       {4, "Height", "TV_PropertyInt16"})
VARDOK_IMPLEMENT_CLASS(TVClass_MaskItem_Basic, TV_Vardok, 1170,
                       {1, "Position", "TVClass_MaskItem_Position"})
VARDOK_IMPLEMENT_CLASS(TVClass_MaskItem_EditValidRange, TV_Vardok, 638,
                       {1, "Min", "TV_PropertyInt32"},
                       {2, "Max", "TV_PropertyInt32"})
VARDOK_IMPLEMENT_CLASS(TVClass_MaskItem_EditValidFloat, TV_Vardok, 639,
                       {1, "MinPreDecimals", "TV_PropertyByte"},
                       {2, "MaxPreDecimals", "TV_PropertyByte"},
                       {3, "MinDecimals", "TV_PropertyByte"},
                       {4, "MaxDecimals", "TV_PropertyByte"},
                       {5, "Signed", "TV_PropertyByte"})
VARDOK_IMPLEMENT_CLASS(TVClass_MaskItem_EditValidFormat, TV_Vardok, 640,
                       {1, "Format", "TV_PropertyString"})
VARDOK_IMPLEMENT_CLASS(TVClass_MaskItem_EditValidLookup, TV_Vardok, 641,
                       {1, "Strings", "TVClass_StringList"})
VARDOK_IMPLEMENT_CLASS(TVClass_MaskItem_EditValidDictionary, TV_Vardok, 570,
                       {1, "DictionaryInputType", "TV_PropertyByte"})
VARDOK_IMPLEMENT_CLASS(TVClass_MaskItem_Edit, TVClass_MaskItem_Basic, 637,
                       {1, "Position", "TVClass_MaskItem_Position"},
                       {2, "FieldName", "TV_PropertyString"},
                       {3, "Required", "TV_PropertyByte"},
                       {4, "Enabled", "TV_PropertyByte"},
                       {5, "Multiline", "TV_PropertyByte"},
                       {6, "JoinFields", "TV_PropertyByte"},
                       {7, "CharCase", "TV_PropertyByte"},
                       {8, "ValidationType", "TV_PropertyByte"},
                       {9, "EditValidRange", "TVClass_MaskItem_EditValidRange"},
                       {10, "EditValidFloat", "TVClass_MaskItem_EditValidFloat"},
                       {11, "EditValidFormat", "TVClass_MaskItem_EditValidFormat"},
                       {12, "EditValidLookup", "TVClass_MaskItem_EditValidLookup"},
                       {13, "EditValidDictionary", "TVClass_MaskItem_EditValidDictionary"},
                       {14, "ShortHelpLocalizeStrings", "TVClass_LocalizeStrings"},
                       {15, "LongHelpLocalizeStrings", "TVClass_LocalizeStrings"})

namespace {

// Atomic, so one thread may set the resolution while another computes bounds.
std::atomic<qint32> gScreenPixelsPerInch{96};

// nearbyint follows the current floating-point rounding mode; ties go to the even neighbour under
// the default mode, so 2.5 gives 2 and 3.5 gives 4.
qint32 RoundHalfEven(double v) { return qint32(std::nearbyint(v)); }

// Shared result of the rule checks: true means valid. On success ValidInfo stays untouched, so a
// finding already in it is not overwritten; on failure it may be null, and then the return value
// alone carries the refusal.
bool RefuseMaxBelowMin(bool AInvalid, TV_Vardok* AClass, TTV_ValidInfo* ValidInfo) {
  if (!AInvalid) return true;
  if (ValidInfo) {
    ValidInfo->IsValid = false;
    ValidInfo->InvalidClass = AClass;
    ValidInfo->ErrorNumber = 7326;
    ValidInfo->ErrorMessage = GetMsgText(7326);
  }
  return false;
}

}  // namespace

qint32 MaskScreenPixelsPerInch() { return gScreenPixelsPerInch.load(); }
void SetMaskScreenPixelsPerInch(qint32 APixelsPerInch) {
  // Zero and negative values fall back to 96, which keeps the screen factor in CheckScaleBounds
  // above zero.
  gScreenPixelsPerInch.store(APixelsPerInch > 0 ? APixelsPerInch : 96);
}

// ---- Position ------------------------------------------------------------------------------

void TVClass_MaskItem_Position::InitProperties() {
  inherited::InitProperties();
  for (qint32 i = 1; i <= 4; ++i) InitProperty<TV_PropertyInt16>(i);
}

QString TVClass_MaskItem_Position::GetUserClassName() const { return GetMsgText(1256); }

void TVClass_MaskItem_Position::GetClipboardInfo(TV_VardokClass, TTV_ClipboardInfo& ClipboardInfo) {
  ClipboardInfo = TTV_ClipboardInfo();
}

// The record stores 16-bit values, so callers have to keep all four within -32768 to 32767.
void TVClass_MaskItem_Position::SetBounds(qint32 ALeft, qint32 ATop, qint32 AWidth, qint32 AHeight) {
  SetPVInt16(1, qint16(ALeft));
  SetPVInt16(2, qint16(ATop));
  SetPVInt16(3, qint16(AWidth));
  SetPVInt16(4, qint16(AHeight));
}

QRect TVClass_MaskItem_Position::UnscaledBounds() const { return QRect(Left(), Top(), Width(), Height()); }

// The screen factor applies even when Scaled is false: a stored width of 100 comes back as 200 at
// 192 pixels per inch. Only UnscaledBounds returns the stored units.
QRect TVClass_MaskItem_Position::Bounds(bool Scaled) const { return CheckScaleBounds(UnscaledBounds(), Scaled); }

// Rounding after each factor is part of the result, so the two steps can't be merged into one
// multiplication. A width of 10, scaled, at 120 pixels per inch goes 12.5 to 12, then 12 * 1.25 =
// 15; a single step would give 15.625 and thus 16.
QRect TVClass_MaskItem_Position::CheckScaleBounds(const QRect& ScaleBound, bool Scaled) {
  qint32 v[4] = {ScaleBound.x(), ScaleBound.y(), ScaleBound.width(), ScaleBound.height()};
  if (Scaled)
    for (qint32& x : v) x = RoundHalfEven(x * MaskScaleFactor);
  const double screen = MaskScreenPixelsPerInch() / 96.0;
  if (screen != 1.0)
    for (qint32& x : v) x = RoundHalfEven(x * screen);
  return QRect(v[0], v[1], v[2], v[3]);
}

// QRect built from two points includes its bottom right corner, hence the -1: left 10 and width 5
// give a right edge of 14, and width() is 5 again.
QRect TVClass_MaskItem_Position::BoundsRect() const {
  // The rectangle by its four edges, as a drawing surface takes it.
  return QRect(QPoint(Left(), Top()), QPoint(Left() + Width() - 1, Top() + Height() - 1));
}

// ---- Positioned items --------------------------------------------------------------------

void TVClass_MaskItem_Basic::InitProperties() {
  inherited::InitProperties();
  InitVardokClass<TVClass_MaskItem_Position>(1, 1);
}

void TVClass_MaskItem_Basic::ExecutePasteFromClipboard(const TV_Vardok* ClipClass, TClipInsertOption InsertOption) {
  // Other insert options, a null source and pasting an item onto itself leave the item as it is.
  if (InsertOption != tclpo_PasteClass || !ClipClass || ClipClass == this) return;
  // The item keeps where it stands on the page.
  const QRect bounds = Position()->UnscaledBounds();
  // AssignClass takes over the source's position too, so the bounds have to be read before it and
  // written back after it. Size is kept along with place.
  AssignClass(ClipClass);
  Position()->SetBounds(bounds.x(), bounds.y(), bounds.width(), bounds.height());
}

// ---- Rules ---------------------------------------------------------------------------------

void TVClass_MaskItem_EditValidRange::InitProperties() {
  inherited::InitProperties();
  InitProperty<TV_PropertyInt32>(1);
  InitProperty<TV_PropertyInt32>(2);
}

QString TVClass_MaskItem_EditValidRange::GetUserClassName() const { return GetMsgText(2266); }

// Judges only the rule object itself; for another class it answers true. Equal limits pass, so a
// range of 5 to 5 is valid.
bool TVClass_MaskItem_EditValidRange::ClassIsValid(TV_Vardok* AClass, TTV_ValidInfo* ValidInfo) {
  if (AClass != this) return true;
  return RefuseMaxBelowMin(Max() < Min(), this, ValidInfo);
}

void TVClass_MaskItem_EditValidFloat::InitProperties() {
  inherited::InitProperties();
  for (qint32 i = 1; i <= 5; ++i) InitProperty<TV_PropertyByte>(i);
}

QString TVClass_MaskItem_EditValidFloat::GetUserClassName() const { return GetMsgText(5184); }

bool TVClass_MaskItem_EditValidFloat::ClassIsValid(TV_Vardok* AClass, TTV_ValidInfo* ValidInfo) {
  if (AClass != this) return true;
  // The digits before and after the decimal point are compared as separate pairs, and one bad pair
  // is enough: 1 to 3 before but 2 to 1 after is refused.
  return RefuseMaxBelowMin(MaxPreDecimals() < MinPreDecimals() || MaxDecimals() < MinDecimals(), this, ValidInfo);
}

// Stores the limits unchecked; a maximum below its minimum is noticed only when ClassIsValid runs.
void TVClass_MaskItem_EditValidFloat::SetDigits(quint8 AMinPre, quint8 AMaxPre, quint8 AMinDec, quint8 AMaxDec,
                                                bool ASigned) {
  SetPVByte(1, AMinPre);
  SetPVByte(2, AMaxPre);
  SetPVByte(3, AMinDec);
  SetPVByte(4, AMaxDec);
  SetPVBoolean(5, ASigned);
}

void TVClass_MaskItem_EditValidFormat::InitProperties() {
  inherited::InitProperties();
  InitProperty<TV_PropertyString>(1);
}

QString TVClass_MaskItem_EditValidFormat::GetUserClassName() const { return GetMsgText(3376); }

void TVClass_MaskItem_EditValidLookup::InitProperties() {
  inherited::InitProperties();
  InitVardokClass<TVClass_StringList>(1, 1);
}

QString TVClass_MaskItem_EditValidLookup::GetUserClassName() const { return GetMsgText(4216); }

TVClass_StringList* TVClass_MaskItem_EditValidLookup::Strings() const { return GetObjectAs<TVClass_StringList>(1); }

void TVClass_MaskItem_EditValidDictionary::InitProperties() {
  inherited::InitProperties();
  InitProperty<TV_PropertyByte>(1);
}

QString TVClass_MaskItem_EditValidDictionary::GetUserClassName() const { return GetMsgText(5832); }

// ---- Input field ---------------------------------------------------------------------------

void TVClass_MaskItem_Edit::InitProperties() {
  // Creates the position as ident 1, which is why the numbering goes on with 2 here.
  inherited::InitProperties();
  InitProperty<TV_PropertyString>(2);
  InitProperty<TV_PropertyByte>(3);
  // The default is set only when InitProperty returns true; otherwise the present value stays, so
  // a field that was disabled is not switched on again.
  if (InitProperty<TV_PropertyByte>(4)) SetEnabled(true);
  for (qint32 i = 5; i <= 8; ++i) InitProperty<TV_PropertyByte>(i);
  // All five rules are created whatever the validation type is, so changing the type needs no
  // object to be created or removed.
  InitVardokClass<TVClass_MaskItem_EditValidRange>(9, 0);
  InitVardokClass<TVClass_MaskItem_EditValidFloat>(10, 0);
  InitVardokClass<TVClass_MaskItem_EditValidFormat>(11, 0);
  InitVardokClass<TVClass_MaskItem_EditValidLookup>(12, 0);
  InitVardokClass<TVClass_MaskItem_EditValidDictionary>(13, 0);
  InitVardokClass<TVClass_LocalizeStrings>(14, 2);
  InitVardokClass<TVClass_LocalizeStrings>(15, 3);
}

// Copies just the field definition pointer. Both items then refer to the same definition, which
// neither owns, so it has to outlive them. The edit component, dictionary error and tab order are
// not taken over here, and a source of another class changes nothing in this step.
void TVClass_MaskItem_Edit::AssignRuntime(const TV_Vardok* Source) {
  inherited::AssignRuntime(Source);
  if (const auto* s = dynamic_cast<const TVClass_MaskItem_Edit*>(Source)) EditFieldDef = s->EditFieldDef;
}

QString TVClass_MaskItem_Edit::GetUserClassName() const { return GetMsgText(1744); }

TVClass_LocalizeStrings* TVClass_MaskItem_Edit::ShortHelpLocalizeStrings() const {
  return GetObjectAs<TVClass_LocalizeStrings>(14);
}

TVClass_LocalizeStrings* TVClass_MaskItem_Edit::LongHelpLocalizeStrings() const {
  return GetObjectAs<TVClass_LocalizeStrings>(15);
}

void TVClass_MaskItem_Edit::TreeViewUI_CreateChildNodes() {
  TV_Vardok* rule = nullptr;
  switch (ValidationType()) {
    case VPxPV:
      // The format rule is left out only for a bound date or timestamp field. Without a bound
      // definition it is shown, and the null test has to come first because the others dereference
      // the pointer.
      if (!EditFieldDef || !(EditFieldDef->IsDateField() || EditFieldDef->IsTimeStampField()))
        rule = EditValidFormat();
      break;
    case VRangeV: rule = EditValidRange(); break;
    case VStrLV: rule = EditValidLookup(); break;
    case VRealV: rule = EditValidFloat(); break;
    case VDictV:
    case VDictComboV: rule = EditValidDictionary(); break;
    default: break;
  }
  // Types without a case above, such as VNoV, leave the pointer null and get no rule node;
  // position and help texts are still added.
  if (rule) TreeViewUI_AddChildClass(rule);
  TreeViewUI_AddChildClass(Position());
  TreeViewUI_AddChildClass(ShortHelpLocalizeStrings());
  TreeViewUI_AddChildClass(LongHelpLocalizeStrings());
}
