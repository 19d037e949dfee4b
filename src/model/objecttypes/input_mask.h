#pragma once
// Input masks: a data-entry form for one kind of record of an object type. A mask
// holds pages, a page holds positioned items (texts, frames, input fields, radio
// buttons, buttons), and every input field carries a validation rule that
// PrepareGeneralDataGrid copies into the bound field definition.
//
// A mask is stored one per file (descriptor + ".GBM") with the header 2022
// "Vardok20-MASK" 6.0; files below major version 5 are the older record form and
// are converted on load.

#include <QString>

#include "framework/persistent/tv_vardok.h"
#include "framework/persistent/vardok_stream.h"
#include "model/objecttypes/mask_item_edit.h"
#include "model/objecttypes/mask_type.h"

class TVClass_Font;
class TVClass_IDList;
class TVClass_TableStructure;
class TMasken;


inline constexpr quint16 MaskOldStreamClassID = 2022;
// The file of a mask: its descriptor followed by this extension.
inline constexpr const char16_t MaskFileExtension[] = u".GBM";

// The edit-dimension setting of the data-entry windows (1: scaled masks); read
// once at core start from the user settings.
qint32 MaskEditDimension();
void SetMaskEditDimension(qint32 AValue);
void LoadMaskEditDimensionSetting();

class TVClass_MaskItem_Label : public TVClass_MaskItem_Basic {
  VARDOK_CLASS(TVClass_MaskItem_Label, TVClass_MaskItem_Basic)

 public:
  void* LabelComponent = nullptr;
  bool IsGroundDescriptionHeader = false;
  quint16 UGLPropertyGUID = 0;

  void InitProperties() override;
  QString GetUserClassName() const override;
  qint32 GetImageIndex() const override { return IsVarText() ? 50 : 21; }
  quint16 GetClassChangeMsg() const override { return 201; }
  TVClass_LocalizeStrings* LabelLocalizeStrings() const;
  TVClass_Font* Font() const;
  quint8 Border() const { return GetPVByte(4); }
  void SetBorder(quint8 V) { SetPVByte(4, V); }
  bool IsVarText() const { return GetPVBoolean(5); }
  void SetIsVarText(bool V) { SetPVBoolean(5, V); }
  QString Field_Name() const { return GetPVString(6); }
  void SetField_Name(const QString& V) { SetPVString(6, V); }
};

class TVClass_MaskItem_Bevel : public TVClass_MaskItem_Basic {
  VARDOK_CLASS(TVClass_MaskItem_Bevel, TVClass_MaskItem_Basic)

 public:
  QString GetUserClassName() const override;
  qint32 GetImageIndex() const override { return 204; }
  void GetClipboardInfo(TV_VardokClass ClipboardClass, TTV_ClipboardInfo& ClipboardInfo) override;
  void ExecutePasteFromClipboard(const TV_Vardok*, TClipInsertOption) override {}
};

class TVClass_MaskItem_Button : public TVClass_MaskItem_Basic {
  VARDOK_CLASS(TVClass_MaskItem_Button, TVClass_MaskItem_Basic)

 public:
  void* ButtonComponent = nullptr;

  void InitProperties() override;
  QString GetUserClassName() const override;
  qint32 GetImageIndex() const override { return 15; }
  quint16 GetClassChangeMsg() const override { return 201; }
  TVClass_LocalizeStrings* LabelLocalizeStrings() const;
  quint8 ButtonID() const { return GetPVByte(3); }
  void SetButtonID(quint8 V) { SetPVByte(3, V); }
};

class TVClass_MaskItem_Radio : public TVClass_MaskItem_Basic {
  VARDOK_CLASS(TVClass_MaskItem_Radio, TVClass_MaskItem_Basic)

 public:
  void* RadioComponent = nullptr;

  void InitProperties() override;
  QString GetUserClassName() const override;
  qint32 GetImageIndex() const override { return 110; }
  quint16 GetClassChangeMsg() const override { return 201; }
  TVClass_LocalizeStrings* LabelLocalizeStrings() const;
  quint8 RadioID() const { return GetPVByte(3); }
  void SetRadioID(quint8 V) { SetPVByte(3, V); }
  bool Checked() const { return GetPVBoolean(4); }
  void SetChecked(bool V) { SetPVBoolean(4, V); }
};

// The items of one page, of any class, in page order.
class TVClass_MaskItems : public TV_Vardok {
  VARDOK_CLASS(TVClass_MaskItems, TV_Vardok)

 public:
  void InitProperties() override;
};

class TVClass_MaskPage;

// Visits the input fields of a page that CreateEditInfo bound to a field.
class TMaskItem_Edit_Enumerator {
 public:
  explicit TMaskItem_Edit_Enumerator(const TVClass_MaskPage* AMaskPage);
  bool MoveNext();
  TVClass_MaskItem_Edit* Current() const { return FCurrent; }

 private:
  const TV_Vardok* FItems;
  qint32 FIndex = -1;
  TVClass_MaskItem_Edit* FCurrent = nullptr;
};

class TVClass_MaskPage : public TV_Vardok {
  VARDOK_CLASS(TVClass_MaskPage, TV_Vardok)

 public:
  bool FMaskPageAvail = true;
  qint32 EditCount = 0;
  qint32 MemoCount = 0;

  void InitProperties() override;
  QString GetUserClassName() const override;
  qint32 GetImageIndex() const override { return 107; }
  void GetClipboardInfo(TV_VardokClass ClipboardClass, TTV_ClipboardInfo& ClipboardInfo) override;

  TVClass_LocalizeStrings* CaptionLocalizeStrings() const;
  TVClass_MaskItems* MaskItems() const { return GetObjectAs<TVClass_MaskItems>(2); }
  TMaskItem_Edit_Enumerator GetEnumerator() const { return TMaskItem_Edit_Enumerator(this); }

  // Binds the input fields to the structure's field definitions; FMaskPageAvail
  // tells whether at least one bound field can be edited.
  void CreateEditInfo(TVClass_TableStructure* CurrentStructure);
  // Copies the input field's rule into the validation options of its field.
  void PrepareValidationOptions(TVClass_TableStructure* ACurrentStructure, TVClass_MaskItem_Edit* AMaskItem_Edit);
  bool HasEditField(const QString& FieldName) const;
  qint32 EditFieldCount() const;
};

class TVClass_MaskPages : public TV_Vardok {
  VARDOK_CLASS(TVClass_MaskPages, TV_Vardok)

 public:
  void InitProperties() override;
  TVClass_MaskPage* Page(qint32 Index) const { return dynamic_cast<TVClass_MaskPage*>(CollectionItemClass(Index)); }
};

class TVClass_Mask : public TV_Vardok, public IVardokStream {
  VARDOK_CLASS(TVClass_Mask, TV_Vardok)

 public:
  TVardokMaskType MaskType = gmaskt_GeneralData;

  void InitProperties() override;
  void AssignRuntime(const TV_Vardok* Source) override;
  QString GetUserClassName() const override { return Name(); }
  qint32 GetImageIndex() const override { return 107; }
  void GetClipboardInfo(TV_VardokClass ClipboardClass, TTV_ClipboardInfo& ClipboardInfo) override;
  qint32 GetLanguageID() const override;
  TSTMIdf GetStmIdf(quint16& OldStreamClassID) override;
  // Current files as the binary object stream; major versions below 5 are the
  // older record form, read with single-byte texts (code page 1251 for language 22).
  void LoadVardokClassFromStream(TVardokStream& S) override;

  QString Descriptor() const { return GetPVString(1); }
  void SetDescriptor(const QString& V) { SetPVString(1, V); }
  QString Name() const { return GetPVString(2); }
  void SetName(const QString& V) { SetPVString(2, V); }
  TVClass_LocalizeStrings* CaptionLocalizeStrings() const;
  qint16 Width() const { return GetPVInt16(4); }
  void SetWidth(qint16 V) { SetPVInt16(4, V); }
  qint16 Height() const { return GetPVInt16(5); }
  void SetHeight(qint16 V) { SetPVInt16(5, V); }
  TVClass_MaskPages* MaskPages() const { return GetObjectAs<TVClass_MaskPages>(6); }
  QString MaskCategories() const { return GetPVString(7); }
  void SetMaskCategories(const QString& V) { SetPVString(7, V); }

  bool CanScale() const { return MaskType <= gmaskt_FilterData; }
  bool ShouldScale() const { return CanScale() && MaskEditDimension() == 1; }
  qint32 DisplayWidth() const;
  qint32 DisplayHeight() const;
  qint32 MaskFontSize() const { return ShouldScale() ? 10 : 8; }

  TVClass_MaskItem_Edit* FindItem_Edit(const QString& FieldName) const;
  TVClass_MaskItem_Edit* FindFirstItem_Edit() const;
  TVClass_MaskItem_Radio* FindItem_Radio(quint8 RadioID) const;
  bool HasInputCategory(const QString& InputCategory) const;
  // Binds every page to the structure and lists in AFldIndexes the fields the mask
  // shows, in mask order; the first input field of a field decides its settings.
  void PrepareGeneralDataGrid(TVClass_TableStructure* AStructure, TVClass_IDList* AFldIndexes);

  // Fills this mask from the older record form.
  void ConvertLegacyMask(const TMasken& ALegacy);
};
