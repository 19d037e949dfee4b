/*
 * Records what a measurement import found out about a row and its fields and turns it into hints,
 * state texts and cell colours; a second part holds the input settings of one field. A row info
 * carries a collection of value infos. The Add methods look an entry up by field index before they
 * create one, so validity and update state of a field meet in the same entry. Drawing goes through
 * GetFieldStates, which supplies states for fields without an entry. The field settings combine
 * stored properties with a run-time list of dictionary long texts that is created in
 * CreateRuntimeData and released in FreeRuntimeData.
 */
#include "model/tables/import_record_state.h"

#include "core/messages.h"
#include "model/dictionaries/dictionary.h"
#include "model/tables/record.h"

// The ids in braces are the ones InitProperties creates and the accessors in the header read and
// write. All three places have to change together, and so do the property types.
VARDOK_IMPLEMENT_CLASS(TVClass_VMesImportRecordValueInfo, TV_Vardok, 1160,
                       {1, "FieldIndex", "TV_PropertyInt16"}, {2, "ValidState", "TV_PropertyByte"},
                       {3, "ValidMessage", "TV_PropertyString"}, {4, "UpdateState", "TV_PropertyByte"},
                       {5, "OldValue", "TV_PropertyString"})
VARDOK_IMPLEMENT_CLASS(TVClass_VMesImportRecordValueInfos, TV_Vardok, 1161,
                       {0, "VMesImportRecordValueInfo", "TVClass_VMesImportRecordValueInfo"})
VARDOK_IMPLEMENT_CLASS(TVClass_VMesImportRecordInfo, TV_Vardok, 1159, {1, "RecordState", "TV_PropertyByte"},
                       {2, "ValueInfos", "TVClass_VMesImportRecordValueInfos"},
                       {3, "PlausiMessage", "TV_PropertyString"}, {4, "NeedINVZBEG", "TV_PropertyByte"},
                       {5, "NeedINVZEND", "TV_PropertyByte"}, {6, "NeedINVZNAME", "TV_PropertyByte"})
VARDOK_IMPLEMENT_CLASS(TVClass_FieldValidate, TV_Vardok, 1074, {1, "ValidateType", "TV_PropertyByte"},
                       {2, "ValidateRangeMin", "TV_PropertyInt32"}, {3, "ValidateRangeMax", "TV_PropertyInt32"},
                       {4, "ValidateFloatMinPre", "TV_PropertyByte"}, {5, "ValidateFloatMaxPre", "TV_PropertyByte"},
                       {6, "ValidateFloatMinDec", "TV_PropertyByte"}, {7, "ValidateFloatMaxDec", "TV_PropertyByte"},
                       {8, "ValidateFloatSigned", "TV_PropertyByte"},
                       {9, "ValidateFloatExponent", "TV_PropertyByte"},
                       {10, "ValidateMaxLength", "TV_PropertyInt32"},
                       {11, "ValidateFieldIsReadOnly", "TV_PropertyByte"},
                       {12, "ValidateAllowLookupEdit", "TV_PropertyByte"},
                       {13, "ValidateJoinedMemoInput", "TV_PropertyByte"},
                       {14, "ValidatePicture", "TV_PropertyString"},
                       {15, "ValidateImmediateChangeEvent", "TV_PropertyByte"},
                       {16, "ValidateDictionaryMissing", "TV_PropertyByte"},
                       {17, "DisableMouseWheel", "TV_PropertyByte"}, {18, "InputCharCase", "TV_PropertyByte"})

namespace {

// Rgb(217, 151, 149) gives 0x9597D9. The arguments are not masked, so each has to lie between 0
// and 255 or it spills into the next colour.
constexpr quint32 Rgb(quint32 r, quint32 g, quint32 b) { return r | (g << 8) | (b << 16); }
// The system colour of disabled (grey) text.
constexpr quint32 GrayTextColor = 0xFF000011;

}  // namespace

// ---- Value info ---------------------------------------------------------------------------

void TVClass_VMesImportRecordValueInfo::InitProperties() {
  inherited::InitProperties();
  InitProperty<TV_PropertyInt16>(1);
  InitProperty<TV_PropertyByte>(2);
  InitProperty<TV_PropertyString>(3);
  // Zero in this enum is gmius_WithoutParameter, so the start value has to be written explicitly.
  // An entry made only for a validity message then counts as new, and GetCellDrawInfo gives it the
  // colours of an invalid value.
  if (InitProperty<TV_PropertyByte>(4)) SetPVByte(4, gmius_New);
  InitProperty<TV_PropertyString>(5);
}

// Validity comes first: an invalid value shows its stored message, whatever its update state. Of
// the valid ones, only update, no update and calculate have a hint; the first two quote the old
// value, so SetOldValue has to be called for them.
QString TVClass_VMesImportRecordValueInfo::GetCellHint() const {
  if (ValidState() != gmivs_IsValid) return ValidMessage();
  switch (UpdateState()) {
    case gmius_Update: return GetMsgTextFmt(8909, {OldValue()});
    case gmius_NoUpdate: return GetMsgTextFmt(8915, {OldValue(), GetMsgText(8900)});
    case gmius_Calculate: return GetMsgText(7057);
    default: return {};
  }
}

void TVClass_VMesImportRecordValueInfos::InitProperties() {
  inherited::InitProperties();
  LoadClassCollection(TVClass_VMesImportRecordValueInfo::StaticClass());
}

TVClass_VMesImportRecordValueInfo* TVClass_VMesImportRecordValueInfos::Item(qint32 Index) const {
  // The cast yields nullptr for an entry of another class, so the searches below test the item
  // before they read it.
  return dynamic_cast<TVClass_VMesImportRecordValueInfo*>(CollectionItemClass(Index));
}

// Linear search; the first entry with the index wins, and nullptr means that nothing was recorded
// for the field.
TVClass_VMesImportRecordValueInfo* TVClass_VMesImportRecordValueInfos::FindValueInfo(qint32 FieldIndex) const {
  for (qint32 i = 0; i < Count(); ++i)
    if (Item(i) && Item(i)->FieldIndex() == FieldIndex) return Item(i);
  return nullptr;
}

// Finds or creates the entry. Going through here keeps the Add methods from making a second entry
// for a field, which FindValueInfo would never reach.
TVClass_VMesImportRecordValueInfo* TVClass_VMesImportRecordValueInfos::ValueInfoNeeded(qint32 FieldIndex) {
  TVClass_VMesImportRecordValueInfo* info = FindValueInfo(FieldIndex);
  if (!info) info = AddClassToCollection<TVClass_VMesImportRecordValueInfo>();
  info->SetFieldIndex(static_cast<qint16>(FieldIndex));
  return info;
}

// Sets only validity and message. An update state recorded earlier for the field stays, so this
// and AddUpdateInfo can be called in either order.
TVClass_VMesImportRecordValueInfo* TVClass_VMesImportRecordValueInfos::AddValidInfo(
    qint32 FieldIndex, TVMesImportValueValidState ValidState, const QString& ValidMessage) {
  TVClass_VMesImportRecordValueInfo* info = ValueInfoNeeded(FieldIndex);
  info->SetValidState(ValidState);
  info->SetValidMessage(ValidMessage);
  return info;
}

// Does not set the old value; the caller does that on the returned entry when the hint is to show
// it.
TVClass_VMesImportRecordValueInfo* TVClass_VMesImportRecordValueInfos::AddUpdateInfo(
    qint32 FieldIndex, TVMesImportValueUpdateState UpdateState) {
  TVClass_VMesImportRecordValueInfo* info = ValueInfoNeeded(FieldIndex);
  info->SetUpdateState(UpdateState);
  return info;
}

// Looks at recorded entries only. An empty collection gives false even for gmivs_IsValid, although
// GetFieldStates reports a field without an entry as valid.
bool TVClass_VMesImportRecordValueInfos::HasValidState(TVMesImportValueValidState ValidState) const {
  for (qint32 i = 0; i < Count(); ++i)
    if (Item(i) && Item(i)->ValidState() == ValidState) return true;
  return false;
}

bool TVClass_VMesImportRecordValueInfos::HasUpdateState(TVMesImportValueUpdateState UpdateState) const {
  for (qint32 i = 0; i < Count(); ++i)
    if (Item(i) && Item(i)->UpdateState() == UpdateState) return true;
  return false;
}

void TVClass_VMesImportRecordValueInfos::GetFieldStates(qint32 FieldIndex, bool FieldHasLink,
                                                        TVMesImportValueValidState& ValidState,
                                                        TVMesImportValueUpdateState& UpdateState) const {
  if (const TVClass_VMesImportRecordValueInfo* info = FindValueInfo(FieldIndex)) {
    ValidState = info->ValidState();
    UpdateState = info->UpdateState();
    return;
  }
  // Nothing recorded means no objection: the value is valid, and it counts as new if the field has
  // a link, otherwise as a field without a parameter.
  ValidState = gmivs_IsValid;
  UpdateState = FieldHasLink ? gmius_New : gmius_WithoutParameter;
}

// ---- Row info -----------------------------------------------------------------------------

void TVClass_VMesImportRecordInfo::InitProperties() {
  inherited::InitProperties();
  // The enum's zero value is gmirs_WithoutMesParamLink, so this different start state has to be
  // set explicitly. Until a caller sets another state, the row counts as not imported.
  if (InitProperty<TV_PropertyByte>(1)) SetPVByte(1, gmirs_WithoutMesPointLink);
  InitVardokClass<TVClass_VMesImportRecordValueInfos>(2);
  InitProperty<TV_PropertyString>(3);
  InitProperty<TV_PropertyByte>(4);
  InitProperty<TV_PropertyByte>(5);
  InitProperty<TV_PropertyByte>(6);
}

TVClass_VMesImportRecordValueInfos* TVClass_VMesImportRecordInfo::ValueInfos() const {
  return GetObjectAs<TVClass_VMesImportRecordValueInfos>(2);
}

// Gives the reason why a row was not imported; the two imported states give an empty text. Some
// texts have several lines, separated by CR LF.
QString TVClass_VMesImportRecordInfo::GetRecordStateText(bool UpdateRecordsOption, bool ImportGenData) const {
  const QString crlf = QStringLiteral("\r\n");
  switch (RecordState()) {
    case gmirs_NewImport:
    case gmirs_UpdateImport: return {};
    case gmirs_WithoutMesParamLink: return GetMsgText(8939);
    case gmirs_WithoutMesPointLink: return GetMsgText(ImportGenData ? 6035 : 8904);
    case gmirs_WithoutData: return GetMsgText(8940);
    case gmirs_UpdateIgnore: return GetMsgText(8905) + crlf + GetMsgTextFmt(8906, {GetMsgText(8902)});
    case gmirs_NewIgnore:
      // The first line appears only with the update option on. With the option off, the text
      // consists of message 8908 alone.
      return (UpdateRecordsOption ? GetMsgText(8907) + crlf : QString()) + GetMsgTextFmt(8908, {GetMsgText(8898)});
    case gmirs_NotPlausible: return PlausiMessage();
    // One line is added per missing entry. With only the begin and end flags set, the text is
    // message 3639 followed by the lines #INVZBEG and #INVZEND.
    case gmirs_WithoutSampleData: {
      QString text = GetMsgText(3639);
      if (NeedINVZBEG()) text += crlf + QStringLiteral("#INVZBEG");
      if (NeedINVZEND()) text += crlf + QStringLiteral("#INVZEND");
      if (NeedINVZNAME()) text += crlf + QStringLiteral("#INVNAME");
      return text;
    }
    case gmirs_ErrorInSampleData: return GetMsgText(8982);
    case gmirs_ExistingSampleData: return GetMsgText(8981);
  }
  // Reached when the stored byte matches none of the enum values.
  return {};
}

// Works from the general to the special: white with grey text first, then fields without a
// parameter, then invalid values, and last the update states of valid values.
void TVClass_VMesImportRecordInfo::GetCellDrawInfo(qint32 FieldIndex, bool FieldHasLink, quint32& BackGroundColor,
                                                   quint32& TextColor) const {
  BackGroundColor = Rgb(255, 255, 255);
  TextColor = GrayTextColor;
  TVMesImportValueValidState valid = gmivs_IsValid;
  TVMesImportValueUpdateState update = gmius_New;
  ValueInfos()->GetFieldStates(FieldIndex, FieldHasLink, valid, update);
  // This test has to come before the validity test. A field without a parameter keeps its grey
  // text, and only an invalid empty value colours its background; any other validity leaves it
  // white.
  if (update == gmius_WithoutParameter) {
    if (valid == gmivs_IsInValidEmpty) BackGroundColor = Rgb(217, 151, 149);
    return;
  }
  if (valid != gmivs_IsValid) {
    BackGroundColor = valid == gmivs_IsInValidEmpty ? Rgb(217, 151, 149) : Rgb(192, 80, 77);
    TextColor = Rgb(255, 255, 255);
    return;
  }
  // From here on the value is valid and belongs to a parameter, so the text is black and the
  // background tells the update state. Update and no update share a colour; GetCellHint tells them
  // apart.
  TextColor = 0;
  switch (update) {
    case gmius_New: BackGroundColor = Rgb(166, 194, 107); break;
    case gmius_Keep: BackGroundColor = Rgb(215, 228, 188); break;
    case gmius_Update:
    case gmius_NoUpdate: BackGroundColor = Rgb(178, 161, 199); break;
    case gmius_Calculate: BackGroundColor = Rgb(149, 179, 215); break;
    default: break;
  }
}

// A row without class data, or with class data of another kind, counts as not imported.
bool VMesImportStateImport(const TVClass_Record* ARecord) {
  const auto* info = dynamic_cast<const TVClass_VMesImportRecordInfo*>(ARecord->GetRecordClassData());
  return info && info->IsImported();
}

// Empties the record's fields marked gmivs_IsInValid; those marked gmivs_IsInValidEmpty are left
// alone. The entries keep their state and message, so hints and colours still show what was wrong.
void ClearInvalidValues(TVClass_Record* ARecord) {
  const auto* info = dynamic_cast<const TVClass_VMesImportRecordInfo*>(ARecord->GetRecordClassData());
  if (!info) return;
  const TVClass_VMesImportRecordValueInfos* infos = info->ValueInfos();
  for (qint32 i = 0; i < infos->Count(); ++i)
    if (infos->Item(i)->ValidState() == gmivs_IsInValid) ARecord->SetValue(infos->Item(i)->FieldIndex(), QString());
}

// ---- Field validation settings ------------------------------------------------------------

void TVClass_FieldValidate::InitProperties() {
  inherited::InitProperties();
  InitProperty<TV_PropertyByte>(1);
  InitProperty<TV_PropertyInt32>(2);
  InitProperty<TV_PropertyInt32>(3);
  for (qint32 id : {4, 5, 6, 7, 8, 9}) InitProperty<TV_PropertyByte>(id);
  InitProperty<TV_PropertyInt32>(10);
  for (qint32 id : {11, 12, 13}) InitProperty<TV_PropertyByte>(id);
  InitProperty<TV_PropertyString>(14);
  for (qint32 id : {15, 16, 17, 18}) InitProperty<TV_PropertyByte>(id);
}

// The list is created after the inherited part and released before it. The methods below, from
// ResetSettings on, use it without a test for null and so need this call first.
void TVClass_FieldValidate::CreateRuntimeData() {
  inherited::CreateRuntimeData();
  FDictionaryLongItems = CreateSortedStringList<TV_Vardok>();
}

void TVClass_FieldValidate::FreeRuntimeData() {
  FDictionaryLongItems.reset();
  inherited::FreeRuntimeData();
}

// Properties and long texts are cleared together, so that a reused object does not offer the
// dictionary lines of the previous field.
void TVClass_FieldValidate::ResetSettings() {
  ResetProperties();
  FDictionaryLongItems->Clear();
}

bool TVClass_FieldValidate::IsCxDateValidation() const {
  const TVAL_VType t = ValidateType();
  return t == VPxDate || t == VPxDateTime || t == VPxTime;
}

// The mask is the part of the picture before the first semicolon: "00.00;1;_" gives "00.00".
// Without a semicolon the whole picture is the mask.
QString TVClass_FieldValidate::ValidateMask() const {
  const QString picture = ValidatePicture();
  const qsizetype semicolon = picture.indexOf(u';');
  return semicolon < 0 ? picture : picture.left(semicolon);
}

void TVClass_FieldValidate::SetDictionaryLongItems(const QStringList& Items, const QList<TV_Vardok*>& Codes) {
  FDictionaryLongItems->Clear();
  // Texts and codes belong together by position. If Codes is shorter than Items, value(i) yields
  // nullptr, and the text is kept without a code.
  for (qsizetype i = 0; i < Items.size(); ++i) FDictionaryLongItems->Add(Items[i], Codes.value(i));
}

// A text that is not in the list, or that has no dictionary code, comes back unchanged, so free
// input passes through.
QString TVClass_FieldValidate::GetDictionaryCodeString(const QString& LongString) const {
  const qint32 i = FDictionaryLongItems->IndexOf(LongString);
  if (i >= 0)
    if (const auto* code = dynamic_cast<const TVClass_DictionaryCode*>(FDictionaryLongItems->Objects(i)))
      return code->Code();
  return LongString;
}

// The list is searched by long text, not by code, hence the loop over all lines. Case is ignored,
// the first match wins, and an unknown code is returned as it is.
QString TVClass_FieldValidate::GetDictionaryLongString(const QString& CodeString) const {
  for (qint32 i = 0; i < FDictionaryLongItems->Count(); ++i) {
    const auto* code = dynamic_cast<const TVClass_DictionaryCode*>(FDictionaryLongItems->Objects(i));
    if (code && code->Code().compare(CodeString, Qt::CaseInsensitive) == 0) return FDictionaryLongItems->Strings(i);
  }
  return CodeString;
}
