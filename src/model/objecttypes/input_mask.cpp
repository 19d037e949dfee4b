/*
 * Builds data-entry masks as trees of numbered properties, loads them from either of two stream
 * forms, and ties their input fields to the field definitions of a table structure.
 * PrepareGeneralDataGrid drives that last part: on each page CreateEditInfo sets EditFieldDef, the
 * enumerator then visits just the bound items, and PrepareValidationOptions writes their rules
 * into the field definitions. Binding has to come first, because the later steps pass over unbound
 * items. The results land in the structure's own definitions, so everything else that uses the
 * same structure sees them. Older files are read as a legacy object tree and copied into the same
 * properties.
 */
#include "model/objecttypes/input_mask.h"

#include <atomic>
#include <cmath>

#include "framework/classes/localize_strings.h"
#include "core/messages.h"
#include "core/process_values.h"
#include "core/text_primitives.h"
#include "core/user_registry.h"
#include "core/vardok_error.h"
#include "drawing/font.h"
#include "model/dictionaries/id_list.h"
#include "framework/persistent/legacy/legacy_objecttypes.h"
#include "framework/persistent/string_list.h"
#include "framework/persistent/vardok_gui_clipboard.h"
#include "model/objecttypes/dictionary_registration.h"
#include "model/objecttypes/input_mask_registration.h"
#include "model/tables/field_defs.h"
#include "model/tables/table_description.h"
#include "model/tables/table_structure.h"

// The numbers in braces are the property slots that InitProperties and the accessors use. A slot
// renumbered here has to change there as well.
VARDOK_IMPLEMENT_CLASS(TVClass_MaskItem_Label, TVClass_MaskItem_Basic, 634,
                       {1, "Position", "TVClass_MaskItem_Position"},
                       {2, "LabelLocalizeStrings", "TVClass_LocalizeStrings"},
                       {3, "Font", "TVClass_Font"},
                       {4, "Border", "TV_PropertyByte"},
                       {5, "IsVarText", "TV_PropertyByte"},
                       {6, "Field_Name", "TV_PropertyString"})
VARDOK_IMPLEMENT_CLASS(TVClass_MaskItem_Bevel, TVClass_MaskItem_Basic, 633, {1, "Position", "TVClass_MaskItem_Position"})
VARDOK_IMPLEMENT_CLASS(TVClass_MaskItem_Button, TVClass_MaskItem_Basic, 636,
                       {1, "Position", "TVClass_MaskItem_Position"},
                       {2, "LabelLocalizeStrings", "TVClass_LocalizeStrings"},
                       {3, "ButtonID", "TV_PropertyByte"})
VARDOK_IMPLEMENT_CLASS(TVClass_MaskItem_Radio, TVClass_MaskItem_Basic, 635,
                       {1, "Position", "TVClass_MaskItem_Position"},
                       {2, "LabelLocalizeStrings", "TVClass_LocalizeStrings"},
                       {3, "RadioID", "TV_PropertyByte"},
                       {4, "Checked", "TV_PropertyByte"})
VARDOK_IMPLEMENT_CLASS(TVClass_MaskItems, TV_Vardok, 642)
VARDOK_IMPLEMENT_CLASS(TVClass_MaskPage, TV_Vardok, 643,
                       {1, "CaptionLocalizeStrings", "TVClass_LocalizeStrings"},
                       {2, "MaskItems", "TVClass_MaskItems"})
VARDOK_IMPLEMENT_CLASS(TVClass_MaskPages, TV_Vardok, 644, {0, "MaskPage", "TVClass_MaskPage"})
VARDOK_IMPLEMENT_CLASS(TVClass_Mask, TV_Vardok, 645,
                       {1, "Descriptor", "TV_PropertyString"},
                       {2, "Name", "TV_PropertyString"},
                       {3, "CaptionLocalizeStrings", "TVClass_LocalizeStrings"},
                       {4, "Width", "TV_PropertyInt16"},
                       {5, "Height", "TV_PropertyInt16"},
                       {6, "MaskPages", "TVClass_MaskPages"},
                       {7, "MaskCategories", "TV_PropertyString"})

namespace {

// Stays 0 until a setter or the load from the user settings runs, so masks keep their unscaled
// size until then.
std::atomic<qint32> gEditDimension{0};

// CreateEditInfo disables the input item of a field whose Field_Def() equals this text.
const QString kReadOnlyAfterCreate = QStringLiteral("$%ReadOnlyAfterCreate");

// Overwrites the whole record, so nothing the caller put into it earlier survives.
void NoClipboard(TTV_ClipboardInfo& ClipboardInfo) { ClipboardInfo = TTV_ClipboardInfo(); }

// Gives null for a null structure, for an unknown name and for an entry of another class, so
// callers need just one check. The index found by name is used directly as the position in
// FieldDefs().
TVClass_FieldDef* StructureField(TVClass_TableStructure* AStructure, const QString& AName) {
  const qint32 index = AStructure ? AStructure->FindFieldIndex(AName) : -1;
  return index < 0 ? nullptr : dynamic_cast<TVClass_FieldDef*>(AStructure->FieldDefs()->CollectionItemClass(index));
}

// An empty text writes nothing, so a blank legacy text leaves the string of that language as it
// was.
void SetText(TVClass_LocalizeStrings* AStrings, TResourceLanguage ALanguage, const QString& AText) {
  if (AStrings && !AText.isEmpty()) AStrings->SetString(ALanguage, AText);
}

}  // namespace

qint32 MaskEditDimension() { return gEditDimension.load(); }
void SetMaskEditDimension(qint32 AValue) { gEditDimension.store(AValue); }
void LoadMaskEditDimensionSetting() {
  SetMaskEditDimension(RegReadInteger(QStringLiteral("ChildWindows\\LOCEDIT"), QStringLiteral("EditOptions"),
                                      QStringLiteral("EditDimension"), 0));
}

// ---- Label, frame, button, radio button ----------------------------------------------------

void TVClass_MaskItem_Label::InitProperties() {
  inherited::InitProperties();
  InitVardokClass<TVClass_LocalizeStrings>(2, 2);
  // The font name is set just when the call returns true; otherwise the font is left as it stands.
  // The border below follows the same pattern.
  if (InitVardokClass<TVClass_Font>(3, 3)) Font()->SetFontName(QStringLiteral("Tahoma"));
  if (InitProperty<TV_PropertyByte>(4)) SetBorder(1);
  InitProperty<TV_PropertyByte>(5);
  InitProperty<TV_PropertyString>(6);
}

QString TVClass_MaskItem_Label::GetUserClassName() const { return GetMsgText(1008); }
TVClass_LocalizeStrings* TVClass_MaskItem_Label::LabelLocalizeStrings() const {
  return GetObjectAs<TVClass_LocalizeStrings>(2);
}
TVClass_Font* TVClass_MaskItem_Label::Font() const { return GetObjectAs<TVClass_Font>(3); }

QString TVClass_MaskItem_Bevel::GetUserClassName() const { return GetMsgText(7412); }
void TVClass_MaskItem_Bevel::GetClipboardInfo(TV_VardokClass, TTV_ClipboardInfo& ClipboardInfo) {
  NoClipboard(ClipboardInfo);
}

void TVClass_MaskItem_Button::InitProperties() {
  inherited::InitProperties();
  InitVardokClass<TVClass_LocalizeStrings>(2, 2);
  InitProperty<TV_PropertyByte>(3);
}
QString TVClass_MaskItem_Button::GetUserClassName() const { return GetMsgText(1743); }
TVClass_LocalizeStrings* TVClass_MaskItem_Button::LabelLocalizeStrings() const {
  return GetObjectAs<TVClass_LocalizeStrings>(2);
}

void TVClass_MaskItem_Radio::InitProperties() {
  inherited::InitProperties();
  InitVardokClass<TVClass_LocalizeStrings>(2, 2);
  InitProperty<TV_PropertyByte>(3);
  InitProperty<TV_PropertyByte>(4);
}
QString TVClass_MaskItem_Radio::GetUserClassName() const { return GetMsgText(1739); }
TVClass_LocalizeStrings* TVClass_MaskItem_Radio::LabelLocalizeStrings() const {
  return GetObjectAs<TVClass_LocalizeStrings>(2);
}

void TVClass_MaskItems::InitProperties() {
  inherited::InitProperties();
  // The common base class is given because labels, frames, fields and buttons share this one list.
  // Readers therefore pick out their kind with dynamic_cast, and every loop has to expect a null
  // from it.
  LoadClassCollection(TV_Vardok::StaticClass());
}

// ---- Page ----------------------------------------------------------------------------------

TMaskItem_Edit_Enumerator::TMaskItem_Edit_Enumerator(const TVClass_MaskPage* AMaskPage)
    : FItems(AMaskPage ? AMaskPage->MaskItems() : nullptr) {}

// FIndex starts at -1 and is raised before each test, so the first call looks at item 0. With a
// label, a bound field and an unbound field in the list, the first call stops at index 1 and the
// second returns false with Current() null. A null page gives null items and ends at once. Binding
// is tested during the walk, not when the enumerator is made.
bool TMaskItem_Edit_Enumerator::MoveNext() {
  FCurrent = nullptr;
  while (FItems && ++FIndex < FItems->Count()) {
    auto* edit = dynamic_cast<TVClass_MaskItem_Edit*>(FItems->CollectionItemClass(FIndex));
    if (edit && edit->EditFieldDef) {
      FCurrent = edit;
      return true;
    }
  }
  return false;
}

void TVClass_MaskPage::InitProperties() {
  inherited::InitProperties();
  InitVardokClass<TVClass_LocalizeStrings>(1, 1);
  InitVardokClass<TVClass_MaskItems>(2, 2);
}

QString TVClass_MaskPage::GetUserClassName() const {
  return CaptionLocalizeStrings()->GetUIString(TResourceLanguage(0));
}

void TVClass_MaskPage::GetClipboardInfo(TV_VardokClass, TTV_ClipboardInfo& ClipboardInfo) {
  NoClipboard(ClipboardInfo);
}

TVClass_LocalizeStrings* TVClass_MaskPage::CaptionLocalizeStrings() const {
  return GetObjectAs<TVClass_LocalizeStrings>(1);
}

// Can be run again for another structure, since each item's binding and dictionary error are
// rebuilt. Enabled is different: it may be switched off here, and nothing here switches it on
// again.
void TVClass_MaskPage::CreateEditInfo(TVClass_TableStructure* CurrentStructure) {
  TVClass_DictionaryRegistration* dictionaries = VardokDictionaryRegistration.get();
  qint32 available = 0;
  TVClass_MaskItems* items = MaskItems();
  for (qint32 i = 0; i < items->Count(); ++i) {
    auto* edit = dynamic_cast<TVClass_MaskItem_Edit*>(items->CollectionItemClass(i));
    if (!edit) continue;
    // Cleared before the checks below, because each of their early exits must leave the item
    // unbound. Otherwise a pointer into an earlier structure would remain and the enumerator would
    // still visit the item.
    edit->EditFieldDef = nullptr;
    edit->DictionaryError.clear();
    // These two names stay unbound even if the structure has such fields, so they take no part in
    // validation or in the grid's field list.
    if (StrSameTextAscii(edit->FieldName(), u"LOCID") || StrSameTextAscii(edit->FieldName(), u"RECID")) continue;
    TVClass_FieldDef* field = StructureField(CurrentStructure, edit->FieldName());
    if (!field) continue;
    edit->EditFieldDef = field;
    if (edit->Enabled()) {
      const QString dic = field->Field_Dic();
      // Without a dictionary registration, every named dictionary counts as unusable. A VDictV
      // item then stays editable and keeps the load error for PrepareValidationOptions, while an
      // item of any other type is disabled.
      if (!dic.isEmpty() && !(dictionaries && dictionaries->CanUseDictionary(dic))) {
        if (edit->ValidationType() == VDictV)
          edit->DictionaryError = dictionaries ? dictionaries->DatabaseLoadError(dic) : QString();
        else
          edit->SetEnabled(false);
      }
      if (field->Field_Def() == kReadOnlyAfterCreate) edit->SetEnabled(false);
    }
    // Worked out for disabled items too, as it depends on the field's dictionary and not on
    // whether the item can be edited.
    edit->SEPDictionary = dictionaries && !field->Field_Dic().isEmpty() && dictionaries->IsSEP3Dictionary(field->Field_Dic());
    // Counted after the steps that may disable the item. With one enabled field, one disabled by
    // the read-only marker and one unknown to the structure, the count is 1 and the page is
    // available.
    if (edit->Enabled()) ++available;
  }
  // A page whose items are all unbound or disabled becomes unavailable here, although the flag
  // starts as true.
  FMaskPageAvail = available > 0;
}

// Works on the field definition, not on the item, so items that show the same field write to the
// same options. An item that CreateEditInfo has not bound is ignored.
void TVClass_MaskPage::PrepareValidationOptions(TVClass_TableStructure* ACurrentStructure,
                                                TVClass_MaskItem_Edit* AMaskItem_Edit) {
  if (!AMaskItem_Edit || !AMaskItem_Edit->EditFieldDef) return;
  TVClass_FieldDef* field = AMaskItem_Edit->EditFieldDef;
  // A disabled item does not replace options the field already has, but it does create them when
  // there are none yet.
  if (field->FValidateOptions && !AMaskItem_Edit->Enabled()) return;
  // This reference is used to the end of the method, so PrepareFieldValidationOptions has to fill
  // this object in place and not exchange it.
  TVClass_FieldValidate& options = field->EnsureValidateOptions();
  field->SetIsRequired(AMaskItem_Edit->Required());
  const TVAL_VType type = AMaskItem_Edit->ValidationType();
  // The input type goes to the field itself, and before the structure prepares the options, so
  // that call already runs with it in place.
  if (type == VDictV || type == VDictComboV)
    field->SetDictionaryInputType(AMaskItem_Edit->EditValidDictionary()->DictionaryInputType());
  // The field's own options from its structure first; the mask rule goes over them.
  if (ACurrentStructure)
    ACurrentStructure->PrepareFieldValidationOptions(field);
  else
    options.ResetSettings();
  // Runs after the structure's options or the reset, since either would undo what is written here.
  // A type without its own branch, such as VDictComboV, keeps the structure's options and adds
  // just the input type set above.
  switch (type) {
    // Hands over just the join flag; the validation type stays as the structure or the reset left
    // it.
    case VNoV: options.SetPVBoolean(13, AMaskItem_Edit->JoinFields()); break;
    case VPxPV:
      // Date and time stamp fields keep the validation the structure gave them; the mask's picture
      // is not used for them.
      if (!field->IsDateField() && !field->IsTimeStampField()) {
        options.SetValidateType(VPxPV);
        // The suffix is joined to the stored format, trailing blank included: a format of 00.00
        // becomes "00.00;1; ".
        options.SetValidatePicture(AMaskItem_Edit->EditValidFormat()->Format() + QStringLiteral(";1; "));
      }
      break;
    case VRangeV:
      options.SetValidateType(VRangeV);
      options.SetValidateRangeMin(AMaskItem_Edit->EditValidRange()->Min());
      options.SetValidateRangeMax(AMaskItem_Edit->EditValidRange()->Max());
      break;
    case VStrLV:
      options.SetValidateType(VStrLV);
      options.SetDictionaryLongItems(AMaskItem_Edit->EditValidLookup()->Strings()->Strings(), {});
      break;
    case VRealV: {
      options.SetValidateType(VRealV);
      // With a unit system set and a field that edits full decimals, the mask's digit limits are
      // left out and just the type is set. If either condition is missing, all five limits of the
      // rule are copied.
      const bool fullDecimals = !CurrentUnitSystemID().isEmpty() && field->EditFullDecimals();
      if (!fullDecimals) {
        const TVClass_MaskItem_EditValidFloat* rule = AMaskItem_Edit->EditValidFloat();
        options.SetValidateFloatMinPre(rule->MinPreDecimals());
        options.SetValidateFloatMaxPre(rule->MaxPreDecimals());
        options.SetValidateFloatMinDec(rule->MinDecimals());
        options.SetValidateFloatMaxDec(rule->MaxDecimals());
        options.SetValidateFloatSigned(rule->Signed());
      }
      break;
    }
    case VDictV:
      // CreateEditInfo left this item enabled despite the load error, so the flag is what tells
      // the validation that the dictionary is missing.
      if (!AMaskItem_Edit->DictionaryError.isEmpty()) options.SetValidateDictionaryMissing(true);
      break;
    default: break;
  }
  // Applies to every type, and comes last so that neither the structure's options nor the reset
  // can overwrite it.
  options.SetInputCharCase(AMaskItem_Edit->CharCase());
}

// Sees bound items only, so the answer depends on CreateEditInfo having run for the page.
// FindItem_Edit of the mask also finds unbound ones.
bool TVClass_MaskPage::HasEditField(const QString& FieldName) const {
  for (TMaskItem_Edit_Enumerator e = GetEnumerator(); e.MoveNext();)
    if (StrSameTextAscii(e.Current()->FieldName(), FieldName)) return true;
  return false;
}

// Counts bound and unbound fields alike: with five input items of which two are unbound, the
// result is 5, while the enumerator visits 3.
qint32 TVClass_MaskPage::EditFieldCount() const {
  qint32 n = 0;
  for (qint32 i = 0; i < MaskItems()->Count(); ++i)
    if (dynamic_cast<TVClass_MaskItem_Edit*>(MaskItems()->CollectionItemClass(i))) ++n;
  return n;
}

void TVClass_MaskPages::InitProperties() {
  inherited::InitProperties();
  LoadClassCollection(TVClass_MaskPage::StaticClass());
}

// ---- Mask ----------------------------------------------------------------------------------

void TVClass_Mask::InitProperties() {
  inherited::InitProperties();
  InitProperty<TV_PropertyString>(1);
  InitProperty<TV_PropertyString>(2);
  InitVardokClass<TVClass_LocalizeStrings>(3, 1);
  InitProperty<TV_PropertyInt16>(4);
  InitProperty<TV_PropertyInt16>(5);
  InitVardokClass<TVClass_MaskPages>(6, 2);
  InitProperty<TV_PropertyString>(7);
}

void TVClass_Mask::AssignRuntime(const TV_Vardok* Source) {
  inherited::AssignRuntime(Source);
  // MaskType is a plain member without a property slot, so it has to be copied by hand. A source
  // of another class leaves the present value.
  if (const auto* s = dynamic_cast<const TVClass_Mask*>(Source)) MaskType = s->MaskType;
}

TVClass_LocalizeStrings* TVClass_Mask::CaptionLocalizeStrings() const {
  return GetObjectAs<TVClass_LocalizeStrings>(3);
}

void TVClass_Mask::GetClipboardInfo(TV_VardokClass, TTV_ClipboardInfo& ClipboardInfo) { NoClipboard(ClipboardInfo); }

// Climbs the parents to the nearest mask registration and asks it for the language; the result is
// -1 when there is none above. The cast is needed because this method is const and the
// registration takes a non-const mask.
qint32 TVClass_Mask::GetLanguageID() const {
  for (const TV_Vardok* p = ParentVardok; p; p = p->ParentVardok)
    if (const auto* reg = dynamic_cast<const TVClass_InputMaskRegistration*>(p))
      return reg->GetChildClassLanguageID(const_cast<TVClass_Mask*>(this));
  return -1;
}

TSTMIdf TVClass_Mask::GetStmIdf(quint16& OldStreamClassID) {
  OldStreamClassID = MaskOldStreamClassID;
  return STMIdf_MASK;
}

void TVClass_Mask::LoadVardokClassFromStream(TVardokStream& S) {
  const quint16 version = S.CheckStream(STMIdf_MASK);
  // Only the low byte of the version is compared: 0x0104 gives 4 and takes the older path, 0x0005
  // gives 5 and takes the current one.
  if (quint8(version & 0xFF) >= 5) {
    inherited::LoadVardokClassFromStream(S);
    return;
  }
  // The older form: texts in the system code page (1251 for a Russian mask); the
  // scope puts the Unicode mode back, also after an error.
  const TStreamStringFormatScope format(GetLanguageID() == 22 ? 1 : 0);
  // The version check has already worked on the stream, so the legacy reader is put back to the
  // first byte.
  S.SetPosition(0);
  TSReader R(S);
  std::unique_ptr<TSObject> legacy = R.Get();
  auto* source = dynamic_cast<TMasken*>(legacy.get());
  // Also reached when the reader returned nothing, since the cast of a null pointer is null. No
  // property has been changed on this path yet, because the conversion starts after the check.
  if (!source) throw EVardokError::CreateRes(1631);
  ConvertLegacyMask(*source);
}

// Copies values out of the legacy tree, which the caller frees afterwards, so no pointer into it
// may be kept. MaskCategories is not set here and keeps its value.
void TVClass_Mask::ConvertLegacyMask(const TMasken& ALegacy) {
  const TResourceLanguage language = ResourceLanguage();
  SetDescriptor(ALegacy.Descriptor);
  SetName(ALegacy.DisplayName);
  SetWidth(qint16(ALegacy.Width));
  SetHeight(qint16(ALegacy.Height));
  SetText(CaptionLocalizeStrings(), language, ALegacy.Caption);
  // Empties the page list first, so converting into a mask that already has pages replaces them
  // instead of adding to them.
  MaskPages()->FreeAll();
  for (const TMaske* legacyPage : CollItems<TMaske>(ALegacy.MaskPages.get())) {
    auto* page = MaskPages()->AddClassToCollection<TVClass_MaskPage>();
    SetText(page->CaptionLocalizeStrings(), language, legacyPage->Name);
    for (const TMEntry* e : CollItems<TMEntry>(legacyPage->MaskItems.get())) {
      const TMEntryParams& p = e->Params;
      // Stays null for a kind the switch does not handle; such an entry is dropped and the rest of
      // the page is still converted.
      TVClass_MaskItem_Basic* item = nullptr;
      switch (p.EType) {
        case MEStatic:
        case MEVarText: {
          auto* label = page->MaskItems()->AddClassToCollection<TVClass_MaskItem_Label>();
          SetText(label->LabelLocalizeStrings(), language, p.EText);
          label->Font()->SetFontColor(qint32(e->Color));
          // Align 0 stays 0, 1 becomes 6, and every other value becomes 2.
          label->Font()->SetTextAlign(e->Align == 0 ? 0 : e->Align == 1 ? 6 : 2);
          label->SetBorder(e->Border);
          label->SetIsVarText(p.EType == MEVarText);
          item = label;
          break;
        }
        case MEFrame: item = page->MaskItems()->AddClassToCollection<TVClass_MaskItem_Bevel>(); break;
        case MEEdit: {
          auto* edit = page->MaskItems()->AddClassToCollection<TVClass_MaskItem_Edit>();
          edit->SetFieldName(p.DataFld);
          SetText(edit->ShortHelpLocalizeStrings(), language, p.ShortHlp);
          SetText(edit->LongHelpLocalizeStrings(), language, p.LongHlp);
          edit->SetEnabled(!p.Disabled);
          edit->SetRequired(p.Pflicht);
          edit->SetMultiline(p.AsMemo);
          edit->SetJoinFields(p.JoinFields);
          // A value above the last known case is not cast to the enumeration; the item then keeps
          // the setting it was created with.
          if (p.CharCase <= miechc_Uppercase) edit->SetCharCase(TMaskItem_Edit_CharCase(p.CharCase));
          // The type is taken over even if no fitting rule follows. The chain below copies a rule
          // only when its class and VType agree, so a range object stored with VRealV is ignored,
          // and a null rule fails every cast.
          edit->SetValidationType(TVAL_VType(p.VType));
          const TSObject* rule = p.VObj.get();
          if (const auto* pic = dynamic_cast<const TVAL_PictureValid*>(rule); pic && p.VType == VPxPV)
            edit->EditValidFormat()->SetFormat(pic->Picture);
          else if (const auto* range = dynamic_cast<const TVAL_RangeValid*>(rule); range && p.VType == VRangeV) {
            edit->EditValidRange()->SetMin(range->Min);
            edit->EditValidRange()->SetMax(range->Max);
          } else if (const auto* look = dynamic_cast<const TVAL_LookUpValid*>(rule); look && p.VType == VStrLV)
            edit->EditValidLookup()->Strings()->SetText(look->LookUpStr.join(QStringLiteral("\r\n")));
          else if (const auto* real = dynamic_cast<const TVAL_RealValid*>(rule); real && p.VType == VRealV)
            edit->EditValidFloat()->SetDigits(real->VorMin, real->VorMax, real->NachMin, real->NachMax, real->Signed);
          else if (const auto* dict = dynamic_cast<const TVAL_DictValid*>(rule);
                   dict && (p.VType == VDictV || p.VType == VDictComboV))
            edit->EditValidDictionary()->SetDictionaryInputType(TVAL_InpFldType(dict->GetDictionaryInputType()));
          item = edit;
          break;
        }
        case MERadio: {
          auto* radio = page->MaskItems()->AddClassToCollection<TVClass_MaskItem_Radio>();
          SetText(radio->LabelLocalizeStrings(), language, p.EText);
          // In a radio entry the legacy fields carry other meanings: Border holds the ID, and
          // Align 1 means checked. A button likewise keeps its ID in Border.
          radio->SetRadioID(e->Border);
          radio->SetChecked(e->Align == 1);
          item = radio;
          break;
        }
        case MEButton: {
          auto* button = page->MaskItems()->AddClassToCollection<TVClass_MaskItem_Button>();
          SetText(button->LabelLocalizeStrings(), language, p.EText);
          button->SetButtonID(e->Border);
          item = button;
          break;
        }
        default: break;
      }
      // Done once for all kinds, after the switch, so a new kind gets its place and size as long
      // as its branch sets item.
      if (item) item->Position()->SetBounds(e->Left, e->Top, e->Width, e->Height);
    }
  }
}

qint32 TVClass_Mask::DisplayWidth() const {
  // nearbyint follows the current rounding mode, which by default takes halves to the even number.
  // With a factor of 1.5, a width of 101 gives 151.5 and so 152, while 103 gives 154.5 and so 154.
  return ShouldScale() ? qint32(std::nearbyint(Width() * MaskScaleFactor)) : Width();
}

qint32 TVClass_Mask::DisplayHeight() const {
  return ShouldScale() ? qint32(std::nearbyint(Height() * MaskScaleFactor)) : Height();
}

// Searches pages and items in order, whether bound or not, and returns the first match, so a field
// shown on two pages yields the item on the earlier one.
TVClass_MaskItem_Edit* TVClass_Mask::FindItem_Edit(const QString& FieldName) const {
  for (qint32 p = 0; p < MaskPages()->Count(); ++p) {
    const TVClass_MaskItems* items = MaskPages()->Page(p)->MaskItems();
    for (qint32 i = 0; i < items->Count(); ++i)
      if (auto* edit = dynamic_cast<TVClass_MaskItem_Edit*>(items->CollectionItemClass(i)))
        if (StrSameTextAscii(edit->FieldName(), FieldName)) return edit;
  }
  return nullptr;
}

// Pages without an input field are passed over, so the result need not lie on the first page; null
// means the mask has none at all.
TVClass_MaskItem_Edit* TVClass_Mask::FindFirstItem_Edit() const {
  for (qint32 p = 0; p < MaskPages()->Count(); ++p) {
    const TVClass_MaskItems* items = MaskPages()->Page(p)->MaskItems();
    for (qint32 i = 0; i < items->Count(); ++i)
      if (auto* edit = dynamic_cast<TVClass_MaskItem_Edit*>(items->CollectionItemClass(i))) return edit;
  }
  return nullptr;
}

// The search runs across all pages, so an ID used twice always leads to the first radio button
// that has it.
TVClass_MaskItem_Radio* TVClass_Mask::FindItem_Radio(quint8 RadioID) const {
  for (qint32 p = 0; p < MaskPages()->Count(); ++p) {
    const TVClass_MaskItems* items = MaskPages()->Page(p)->MaskItems();
    for (qint32 i = 0; i < items->Count(); ++i)
      if (auto* radio = dynamic_cast<TVClass_MaskItem_Radio*>(items->CollectionItemClass(i)))
        if (radio->RadioID() == RadioID) return radio;
  }
  return nullptr;
}

// Treats the categories as a comma-separated list. "A, B,,C" gives A, B and C after trimming, and
// the empty part is skipped, so asking for an empty category returns false.
bool TVClass_Mask::HasInputCategory(const QString& InputCategory) const {
  for (const QString& part : MaskCategories().split(u',')) {
    const QString p = part.trimmed();
    if (!p.isEmpty() && StrSameTextAscii(p, InputCategory)) return true;
  }
  return false;
}

// A null structure is tolerated: CreateEditInfo then binds nothing, and the inner loop has no
// items to visit.
void TVClass_Mask::PrepareGeneralDataGrid(TVClass_TableStructure* AStructure, TVClass_IDList* AFldIndexes) {
  for (qint32 p = 0; p < MaskPages()->Count(); ++p) {
    TVClass_MaskPage* page = MaskPages()->Page(p);
    // Must precede the enumerator, which stops only at items whose EditFieldDef was set by this
    // call.
    page->CreateEditInfo(AStructure);
    for (TMaskItem_Edit_Enumerator e = page->GetEnumerator(); e.MoveNext();) {
      TVClass_MaskItem_Edit* edit = e.Current();
      const qint32 index = AStructure->FindFieldIndex(edit->FieldName());
      // Indexes the caller already had in the list are skipped as well, and their fields stay
      // untouched. If two pages show field 4, the list gets 4 once, and the second item changes
      // neither the read-only state nor the options.
      if (index < 0 || AFldIndexes->HasID(index)) continue;
      // Taken after binding, so an item that CreateEditInfo disabled, for instance over an
      // unusable dictionary, also makes its field read-only.
      edit->EditFieldDef->SetIsReadOnly(!edit->Enabled());
      page->PrepareValidationOptions(AStructure, edit);
      AFldIndexes->AddID(index);
    }
  }
}
