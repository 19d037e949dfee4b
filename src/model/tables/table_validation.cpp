// Validation of field contents against the field definitions: interactive input,
// stored values, imports and spell findings, and the one cross-row rule of layer
// tables (one description per bottom depth). Findings go into the valid info;
// nothing here raises.

#include <vector>

#include "core/date_format_settings.h"
#include "core/date_text.h"
#include "core/messages.h"
#include "core/number_text.h"
#include "core/process_values.h"
#include "core/text_primitives.h"
#include "model/dictionaries/dictionary.h"
#include "model/dictionaries/id_list.h"
#include "framework/persistent/valid_info.h"
#include "model/tables/edit_mask.h"
#include "model/tables/field_def.h"
#include "model/tables/field_defs.h"
#include "model/tables/import_record_state.h"
#include "model/tables/table.h"
#include "model/tables/table_description.h"
#include "model/tables/table_dictionaries.h"
#include "model/tables/table_structure.h"

namespace {

const QString kCRLF = QStringLiteral("\r\n");

// The required check: an empty content of a required field while checks are on.
bool RequiredFails(const TVClass_FieldDef& ADef, const QString& AContent, TTV_ValidInfo& AInfo) {
  if (!ADef.IsRequired() || !AContent.isEmpty() || SuspendRequiredChecks.load()) return false;
  AInfo.IsValid = false;
  AInfo.InvalidEmpty = true;
  AInfo.ErrorMessage += GetMsgText(1637);
  return true;
}

void Fail(TTV_ValidInfo& AInfo, const QString& AText) {
  AInfo.IsValid = false;
  AInfo.ErrorMessage += AText;
}

// The finding's first line and the start of its second, up to the content.
QString FindingHeading(const QString& AFieldLongName) {
  return GetMsgLabel(5896) + u' ' + AFieldLongName + kCRLF + GetMsgLabel(4716) + u' ';
}

}  // namespace

// What the check of a field's content takes from the field's definition and the table's
// structure: read once by a caller that checks many rows of one table.
struct TFieldContentCheck {
  TVClass_FieldDef* Def = nullptr;  // nil: no such field, nothing is checked
  TVClass_FieldValidate* Options = nullptr;
  TVAL_VType Type = VNoV;
  TVAL_InpFldType Input = TV_NoDict;
  bool Numeric = false;
  bool ReadOnly = false;
  bool Text = false;
  qint32 Len = 0;
  bool DuplicateDepths = false;  // the bottom depth of a layer table without components
};

TFieldContentCheck TVClass_Table::Edit_FieldContentCheck(qint32 AFieldIndex) {
  TFieldContentCheck check;
  TVClass_FieldDefs* defs = FieldDefs();
  if (AFieldIndex < 0 || AFieldIndex >= defs->Count()) return check;
  TVClass_FieldDef* def = defs->FieldDef(AFieldIndex);
  check.Def = def;
  check.Options = &def->EnsureValidateOptions();
  check.Type = check.Options->ValidateType();
  check.Input = def->DictionaryInputType();
  check.Numeric = def->FieldTypeNumeric();
  check.ReadOnly = check.Options->ValidateFieldIsReadOnly();
  check.Text = def->FieldTypeType() == vardft_Text;
  check.Len = def->Field_Len();
  const TVClass_TableStructure* struc = GetTableStructure();
  const TVClass_TableDescription* description = struc->Description();
  check.DuplicateDepths = description && description->Tab_Type() == 2 && !description->LayerHasComponents() &&
                          AFieldIndex == struc->GetDepthToFldNr();
  return check;
}

void TVClass_Table::Edit_DoValidateFieldContent(TVClass_Record* AValidateRecord, TTV_ValidInfo& AValidInfo,
                                                QString& AContent, bool ACheckRecordContent,
                                                const QString* AHeading) {
  Edit_CheckFieldContent(Edit_FieldContentCheck(AValidInfo.InFieldIndex), AValidateRecord, AValidInfo, AContent,
                         ACheckRecordContent, AHeading);
}

void TVClass_Table::Edit_CheckFieldContent(const TFieldContentCheck& ACheck, TVClass_Record* AValidateRecord,
                                           TTV_ValidInfo& AValidInfo, QString& AContent, bool ACheckRecordContent,
                                           const QString* AHeading) {
  AValidInfo.IsValid = true;
  AValidInfo.InLayerValidType = rt_standard;
  AValidInfo.ShowF1Text = true;
  QString content = AContent;
  AContent.clear();
  if (!ACheck.Def) return;
  TVClass_FieldDef* def = ACheck.Def;
  TVClass_FieldValidate& options = *ACheck.Options;
  const TVAL_VType type = ACheck.Type;

  AValidInfo.InvalidClass = AValidateRecord;
  QString shown = content;
  if (ACheck.Numeric) shown.replace(u'.', DateFormatSettings()->DecimalSeparator);
  AValidInfo.ErrorMessage =
      (AHeading ? *AHeading : FindingHeading(AValidInfo.InFieldLongName)) + shown + kCRLF + kCRLF;

  if (!(AValidInfo.CheckReadOnlyFields || !ACheck.ReadOnly || type == VLinkV || ACheck.Input == TVQK_Multi)) return;
  if (type == VMemoV) {
    RequiredFails(*def, content, AValidInfo);
    return;
  }
  if (RequiredFails(*def, content, AValidInfo) || content.isEmpty()) return;

  switch (type) {
    case VPxPV: {
      const TEditMask mask(options.ValidatePicture());
      if (content.trimmed() == mask.EmptyMaskText().trimmed()) {
        RequiredFails(*def, QString(), AValidInfo);
        return;
      }
      if (!mask.IsValid(content))
        Fail(AValidInfo, GetMsgTextFmt(1638, {TEditMask::MaskPart(options.ValidatePicture())}));
      return;
    }
    case VRealV:
      if (ACheckRecordContent && !StrIsFloat(content)) Fail(AValidInfo, GetMsgText(8777));
      return;
    case VPxDate:
      if (ACheckRecordContent && !StrIsDateDMY(content)) Fail(AValidInfo, GetMsgTextFmt(1645, {content}));
      return;
    case VPxDateTime:
      if (ACheckRecordContent && !StrIsDateTimeDMY(content)) Fail(AValidInfo, GetMsgTextFmt(1645, {content}));
      return;
    case VPxTime:
      if (!StrIsTime(content)) Fail(AValidInfo, GetMsgTextFmt(8896, {content}));
      return;
    default: break;
  }

  if (ACheckRecordContent && ACheck.Text && StrCharacterCount(content) > ACheck.Len) {
    Fail(AValidInfo, GetMsgTextFmt(8894, {ACheck.Len}));
    return;
  }
  if (OnGetExtendedValidationInfo) OnGetExtendedValidationInfo(this, AValidateRecord, AValidInfo);
  if (ACheck.Input != TV_NoDict) {
    def->DictionaryContentValidate(content, ACheckRecordContent, AValidInfo, AContent);
    return;
  }
  if (type == VStrLV) {
    if (!options.HasDictionaryLongItem(content)) Fail(AValidInfo, GetListEntryHintText(AValidInfo.ShowF1Text));
    return;
  }
  if (type == VRangeV && !def->ValidateRange(content, AValidInfo)) return;
  if (ACheck.DuplicateDepths) Edit_ValidDuplicateDepths(AValidateRecord, AValidInfo, content);
}

void TVClass_Table::Edit_ValidateFieldContent(TVClass_Record* AValidateRecord, TTV_ValidInfo& AValidInfo,
                                              QString& AEditContent) {
  Edit_DoValidateFieldContent(AValidateRecord, AValidInfo, AEditContent, false);
}

void TVClass_Table::Edit_ValidateStaticFieldContent(TVClass_Record* AValidateRecord, TTV_ValidInfo& AValidInfo) {
  QString content = AValidateRecord ? AValidateRecord->GetValue(AValidInfo.InFieldIndex) : QString();
  Edit_DoValidateFieldContent(AValidateRecord, AValidInfo, content, true);
}

bool TVClass_Table::Edit_ValidDuplicateDepths(TVClass_Record* AValidateRecord, TTV_ValidInfo& AValidInfo,
                                              const QString& ACurrentDepth) {
  const qint32 depthTo = GetTableStructure()->GetDepthToFldNr();
  if (depthTo < 0) return true;
  for (qint32 i = 0; i < GetRecordCount(); ++i) {
    const TVClass_Record* other = GetRecord(i);
    if (other == AValidateRecord || !StrSameFloat(other->GetValue(depthTo), ACurrentDepth)) continue;
    AValidInfo.InvalidClass = AValidateRecord;
    AValidInfo.IsValid = false;
    AValidInfo.ErrorMessage = GetMsgTextFmt(4749, {ACurrentDepth});
    return false;
  }
  return true;
}

void TVClass_Table::EDIT_ValidateStaticRecordContent(TVClass_Record* AValidateRecord, const TVClass_IDList* AFields,
                                                     TTV_ValidInfo& AValidInfo) {
  AValidInfo.InLayerValidType = rt_standard;
  AValidInfo.InvalidClass = AValidateRecord;
  if (!AFields) return;
  for (qint32 i = 0; i < AFields->Count(); ++i) {
    GetTableStructure()->PrepareValidationInfo(AFields->GetID(i), AValidInfo);
    Edit_ValidateStaticFieldContent(AValidateRecord, AValidInfo);
    if (!AValidInfo.IsValid) return;
  }
}

void TVClass_Table::EDIT_ValidateImportData(const TVClass_IDList* AIgnoreFields, bool AWithRefused) {
  const TVClass_TableStructure* struc = GetTableStructure();
  struc->PrepareValidationOptions();
  const qint32 fieldCount = FieldDefs()->Count();
  // What a field's check needs from its definition is the same for every row: made once.
  struct TPreparedField {
    bool Checked = false;
    TFieldContentCheck Check;
    TTV_ValidInfo Info;
    QString Heading;
  };
  std::vector<TPreparedField> fields(static_cast<size_t>(fieldCount));
  for (qint32 f = 0; f < fieldCount; ++f) {
    TPreparedField& field = fields[static_cast<size_t>(f)];
    field.Checked = !(AIgnoreFields && AIgnoreFields->HasID(f));
    if (!field.Checked) continue;
    field.Check = Edit_FieldContentCheck(f);
    struc->PrepareValidationInfo(f, field.Info);
    field.Info.CheckReadOnlyFields = true;
    field.Heading = FindingHeading(field.Info.InFieldLongName);
  }
  TTV_ValidInfo info;
  for (qint32 r = 0; r < GetRecordCount(); ++r) {
    TVClass_Record* record = GetRecord(r);
    auto* state = dynamic_cast<TVClass_VMesImportRecordInfo*>(record->GetRecordClassData());
    if (!state || !(state->IsImported() || (AWithRefused && state->RecordState() == gmirs_NotPlausible))) continue;
    for (qint32 f = 0; f < fieldCount; ++f) {
      const TPreparedField& field = fields[static_cast<size_t>(f)];
      if (!field.Checked) continue;
      // As Clear and PrepareValidationInfo would leave it: every field reset but IsWarning.
      const bool warning = info.IsWarning;
      info = field.Info;
      info.IsWarning = warning;
      QString content = record->GetValue(f);
      Edit_CheckFieldContent(field.Check, record, info, content, true, &field.Heading);
      if (!info.IsValid)
        state->ValueInfos()->AddValidInfo(f, info.InvalidEmpty ? gmivs_IsInValidEmpty : gmivs_IsInValid,
                                          info.ErrorMessage);
    }
  }
}

void TVClass_Table::Edit_SpellFieldContent(TVardokEditSpellChecker& AEditSpellChecker, TTV_ValidInfo& AValidInfo) {
  const QString content = AEditSpellChecker.FContent;
  TVClass_FieldDefs* defs = FieldDefs();
  const qint32 index = AValidInfo.InFieldIndex;
  if (content.isEmpty() || index < 0 || index >= defs->Count()) return;
  TVClass_FieldDef* def = defs->FieldDef(index);
  TVClass_FieldValidate& options = def->EnsureValidateOptions();
  auto add = [&](TSpellErrorType AType) {
    AEditSpellChecker.FSpellElements.Add(std::make_unique<TSpellElement>(0, AType, content));
  };
  const TVAL_InpFldType input = def->DictionaryInputType();
  switch (options.ValidateType()) {
    case VRangeV:
      if (!def->ValidateRange(content, AValidInfo)) add(mispct_Error);
      break;
    case VRealV:
      if (!def->ValidateFloat(content, AValidInfo)) add(mispct_Error);
      break;
    case VDictV:
      if ((input == TVQC_Single || input == TVQC_Multi) && TableDictionaryAccess().ValidateCodeSpell)
        TableDictionaryAccess().ValidateCodeSpell(AEditSpellChecker, &AValidInfo);
      break;
    case VDictComboV: {
      if (input != TVKK_NoEditC && input != TVKK_NoEditK) break;
      TV_Vardok* entry = nullptr;
      if (!options.HasDictionaryLongItem(content, &entry)) {
        add(mispct_Error);
        break;
      }
      const QString category = AValidInfo.InFieldDictionaryRestriction.InputCategory;
      const auto* code = dynamic_cast<const TVClass_DictionaryCode*>(entry);
      if (!category.isEmpty() && code && !code->CodeHasInputCategory(category)) add(mispct_InputCategoryWarning);
      break;
    }
    default: break;
  }
}
