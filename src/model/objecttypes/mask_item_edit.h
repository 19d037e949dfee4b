#pragma once
// Input-mask items: the positioned base, its position record, the input field
// (TVClass_MaskItem_Edit) and the five rule objects an input field always carries.
// Only the rule that matches the field's validation type is used.
//
// The input field's multi-language texts are recognised by their child ident: 14
// the short help, 15 the long help (edited as memos).

#include <QRect>

#include "framework/persistent/tv_vardok.h"
#include "model/tables/field_def.h"
#include "model/tables/import_record_state.h"

class TVClass_LocalizeStrings;
class TVClass_StringList;

enum TMaskItem_Edit_CharCase : quint8 { miechc_Normal, miechc_Lowercase, miechc_Uppercase };

// The factor by which scaled masks are drawn larger than their stored layout units.
inline constexpr double MaskScaleFactor = 1.25;
// Pixels per inch of the screen that shows masks; 96 means no screen factor.
qint32 MaskScreenPixelsPerInch();
void SetMaskScreenPixelsPerInch(qint32 APixelsPerInch);

class TVClass_MaskItem_Position : public TV_Vardok {
  VARDOK_CLASS(TVClass_MaskItem_Position, TV_Vardok)

 public:
  void InitProperties() override;
  QString GetUserClassName() const override;
  qint32 GetImageIndex() const override { return 24; }
  void GetClipboardInfo(TV_VardokClass ClipboardClass, TTV_ClipboardInfo& ClipboardInfo) override;

  qint16 Left() const { return GetPVInt16(1); }
  qint16 Top() const { return GetPVInt16(2); }
  qint16 Width() const { return GetPVInt16(3); }
  qint16 Height() const { return GetPVInt16(4); }
  void SetBounds(qint32 ALeft, qint32 ATop, qint32 AWidth, qint32 AHeight);
  // Left, top, width and height as stored (x, y, width, height of the rectangle).
  QRect UnscaledBounds() const;
  QRect Bounds(bool Scaled) const;
  // Each value times 1.25 when Scaled, then times the screen factor when that is
  // not 1; rounded half to even each time.
  static QRect CheckScaleBounds(const QRect& ScaleBound, bool Scaled);
  // Left, top, left + width, top + height, unscaled.
  QRect BoundsRect() const;
};

class TVClass_MaskItem_Basic : public TV_Vardok {
  VARDOK_CLASS(TVClass_MaskItem_Basic, TV_Vardok)

 public:
  void InitProperties() override;
  TVClass_MaskItem_Position* Position() const { return GetObjectAs<TVClass_MaskItem_Position>(1); }
  // A pasted item of the same class takes the copy's content and keeps its position.
  void ExecutePasteFromClipboard(const TV_Vardok* ClipClass, TClipInsertOption InsertOption) override;
};

class TVClass_MaskItem_EditValidRange : public TV_Vardok {
  VARDOK_CLASS(TVClass_MaskItem_EditValidRange, TV_Vardok)
  VARDOK_FIXED_DECLARATIONS(TVClass_MaskItem_EditValidRange)

 public:
  void InitProperties() override;
  QString GetUserClassName() const override;
  qint32 GetImageIndex() const override { return 58; }
  // A maximum below the minimum is refused (7326).
  bool ClassIsValid(TV_Vardok* AClass, TTV_ValidInfo* ValidInfo) override;
  qint32 Min() const { return GetPVInt32(1); }
  void SetMin(qint32 V) { SetPVInt32(1, V); }
  qint32 Max() const { return GetPVInt32(2); }
  void SetMax(qint32 V) { SetPVInt32(2, V); }
};

class TVClass_MaskItem_EditValidFloat : public TV_Vardok {
  VARDOK_CLASS(TVClass_MaskItem_EditValidFloat, TV_Vardok)

 public:
  void InitProperties() override;
  QString GetUserClassName() const override;
  qint32 GetImageIndex() const override { return 58; }
  bool ClassIsValid(TV_Vardok* AClass, TTV_ValidInfo* ValidInfo) override;
  quint8 MinPreDecimals() const { return GetPVByte(1); }
  quint8 MaxPreDecimals() const { return GetPVByte(2); }
  quint8 MinDecimals() const { return GetPVByte(3); }
  quint8 MaxDecimals() const { return GetPVByte(4); }
  bool Signed() const { return GetPVBoolean(5); }
  void SetDigits(quint8 AMinPre, quint8 AMaxPre, quint8 AMinDec, quint8 AMaxDec, bool ASigned);
};

class TVClass_MaskItem_EditValidFormat : public TV_Vardok {
  VARDOK_CLASS(TVClass_MaskItem_EditValidFormat, TV_Vardok)
  VARDOK_FIXED_DECLARATIONS(TVClass_MaskItem_EditValidFormat)

 public:
  void InitProperties() override;
  QString GetUserClassName() const override;
  qint32 GetImageIndex() const override { return 33; }
  QString Format() const { return GetPVString(1); }
  void SetFormat(const QString& V) { SetPVString(1, V); }
};

class TVClass_MaskItem_EditValidLookup : public TV_Vardok {
  VARDOK_CLASS(TVClass_MaskItem_EditValidLookup, TV_Vardok)

 public:
  void InitProperties() override;
  QString GetUserClassName() const override;
  qint32 GetImageIndex() const override { return 64; }
  TVClass_StringList* Strings() const;
};

class TVClass_MaskItem_EditValidDictionary : public TV_Vardok {
  VARDOK_CLASS(TVClass_MaskItem_EditValidDictionary, TV_Vardok)
  VARDOK_FIXED_DECLARATIONS(TVClass_MaskItem_EditValidDictionary)

 public:
  void InitProperties() override;
  QString GetUserClassName() const override;
  qint32 GetImageIndex() const override { return 169; }
  TVAL_InpFldType DictionaryInputType() const { return TVAL_InpFldType(GetPVByte(1)); }
  void SetDictionaryInputType(TVAL_InpFldType V) { SetPVByte(1, V); }
};

class TVClass_MaskItem_Edit : public TVClass_MaskItem_Basic {
  VARDOK_CLASS(TVClass_MaskItem_Edit, TVClass_MaskItem_Basic)

 public:
  // ---- Run-time members (not stored) ----
  TVClass_FieldDef* EditFieldDef = nullptr;  // bound by CreateEditInfo; not owned
  void* EditComponent = nullptr;
  QString DictionaryError;
  bool SEPDictionary = false;
  qint32 MaskEditTabOrder = 0;

  void InitProperties() override;
  void AssignRuntime(const TV_Vardok* Source) override;
  QString GetUserClassName() const override;
  qint32 GetImageIndex() const override { return 38; }
  quint16 GetClassChangeMsg() const override { return 201; }
  // The rule that matches the validation type, then position and the two helps.
  void TreeViewUI_CreateChildNodes() override;

  QString FieldName() const { return GetPVString(2); }
  void SetFieldName(const QString& V) { SetPVString(2, V); }
  bool Required() const { return GetPVBoolean(3); }
  void SetRequired(bool V) { SetPVBoolean(3, V); }
  bool Enabled() const { return GetPVBoolean(4); }
  void SetEnabled(bool V) { SetPVBoolean(4, V); }
  bool Multiline() const { return GetPVBoolean(5); }
  void SetMultiline(bool V) { SetPVBoolean(5, V); }
  bool JoinFields() const { return GetPVBoolean(6); }
  void SetJoinFields(bool V) { SetPVBoolean(6, V); }
  TMaskItem_Edit_CharCase CharCase() const { return TMaskItem_Edit_CharCase(GetPVByte(7)); }
  void SetCharCase(TMaskItem_Edit_CharCase V) { SetPVByte(7, V); }
  TVAL_VType ValidationType() const { return TVAL_VType(GetPVByte(8)); }
  void SetValidationType(TVAL_VType V) { SetPVByte(8, V); }
  TVClass_MaskItem_EditValidRange* EditValidRange() const { return GetObjectAs<TVClass_MaskItem_EditValidRange>(9); }
  TVClass_MaskItem_EditValidFloat* EditValidFloat() const { return GetObjectAs<TVClass_MaskItem_EditValidFloat>(10); }
  TVClass_MaskItem_EditValidFormat* EditValidFormat() const {
    return GetObjectAs<TVClass_MaskItem_EditValidFormat>(11);
  }
  TVClass_MaskItem_EditValidLookup* EditValidLookup() const {
    return GetObjectAs<TVClass_MaskItem_EditValidLookup>(12);
  }
  TVClass_MaskItem_EditValidDictionary* EditValidDictionary() const {
    return GetObjectAs<TVClass_MaskItem_EditValidDictionary>(13);
  }
  TVClass_LocalizeStrings* ShortHelpLocalizeStrings() const;
  TVClass_LocalizeStrings* LongHelpLocalizeStrings() const;
  bool IsMemoEdit() const { return ValidationType() == VNoV && Multiline(); }
};
