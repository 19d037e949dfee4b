/*
 * Declares the states an import gives to rows and fields, the property classes that hold them, and
 * the input settings of a field. Most accessors are thin wrappers that read or write one property
 * by its id, so object state lies in the property store and not in members. The exceptions are the
 * source row and the list of dictionary long texts, which exist at run time only. An import fills
 * the value infos through the Add methods of the collection; display code then asks the row info
 * for texts and colours.
 */
#pragma once
// Three small classes of the table model: the import state a measurement import
// attaches to each row it checks (per row and per field), the input-validation
// settings of one field with its dictionary long-text lookup, and (in
// input_masks_ref.h) the marker of a structure's input masks.

#include <QString>
#include <QStringList>
#include <QtGlobal>
#include <memory>

#include "core/identifiers.h"
#include "framework/persistent/tv_vardok.h"

// Kept as a byte in property 2 of the value info, so the order of the values is part of the stored
// data. The last value marks an invalid value that is empty; it has its own background colour, and
// ClearInvalidValues skips it.
enum TVMesImportValueValidState : quint8 { gmivs_IsValid, gmivs_IsInValid, gmivs_IsInValidEmpty };
// Kept as a byte, so new values belong at the end. gmius_WithoutParameter is also what
// GetFieldStates reports for a field with neither an entry nor a link.
enum TVMesImportValueUpdateState : quint8 {
  gmius_WithoutParameter,
  gmius_New,
  gmius_Keep,
  gmius_Update,
  gmius_NoUpdate,
  gmius_Calculate,
};
// Kept as a byte in property 1 of the row info. A new value also needs a case in
// GetRecordStateText, or its text stays empty.
enum TVMesImportRecordState : quint8 {
  gmirs_WithoutMesParamLink,
  gmirs_WithoutMesPointLink,
  gmirs_WithoutData,
  gmirs_UpdateIgnore,
  gmirs_NewIgnore,
  gmirs_NotPlausible,
  gmirs_NewImport,
  gmirs_UpdateImport,
  gmirs_WithoutSampleData,
  gmirs_ErrorInSampleData,
  gmirs_ExistingSampleData,
};
// Kept as a byte in property 1 of the field settings. IsCxDateValidation singles out VPxDate,
// VPxDateTime and VPxTime.
enum TVAL_VType : quint8 {
  VNoV, VPxPV, VRangeV, VStrLV, VRealV, VDictV, VDictComboV, VMemoV, VPxDate, VPxDateTime, VPxTime, VLinkV, VUserBtn,
};

// The findings for one field of a row. Validity and update state are independent of each other,
// but an invalid state takes precedence in the hint.
class TVClass_VMesImportRecordValueInfo : public TV_Vardok {
  VARDOK_CLASS(TVClass_VMesImportRecordValueInfo, TV_Vardok)
  VARDOK_FIXED_DECLARATIONS(TVClass_VMesImportRecordValueInfo)

 public:
  void InitProperties() override;
  // The key by which the collection finds the entry. Changing it on an existing entry assigns the
  // findings to another field.
  qint16 FieldIndex() const { return GetPVInt16(1); }
  void SetFieldIndex(qint16 V) { SetPVInt16(1, V); }
  TVMesImportValueValidState ValidState() const { return TVMesImportValueValidState(GetPVByte(2)); }
  void SetValidState(TVMesImportValueValidState V) { SetPVByte(2, V); }
  QString ValidMessage() const { return GetPVString(3); }
  void SetValidMessage(const QString& V) { SetPVString(3, V); }
  TVMesImportValueUpdateState UpdateState() const { return TVMesImportValueUpdateState(GetPVByte(4)); }
  void SetUpdateState(TVMesImportValueUpdateState V) { SetPVByte(4, V); }
  QString OldValue() const { return GetPVString(5); }
  void SetOldValue(const QString& V) { SetPVString(5, V); }
  QString GetCellHint() const;
};

// The findings of one row, looked up by field index and not by position. Only fields for which
// something was recorded have an entry.
class TVClass_VMesImportRecordValueInfos : public TV_Vardok {
  VARDOK_CLASS(TVClass_VMesImportRecordValueInfos, TV_Vardok)

 public:
  void InitProperties() override;
  // May return nullptr; Index is the position in the collection, not the field index.
  TVClass_VMesImportRecordValueInfo* Item(qint32 Index) const;
  TVClass_VMesImportRecordValueInfo* FindValueInfo(qint32 FieldIndex) const;
  TVClass_VMesImportRecordValueInfo* AddValidInfo(qint32 FieldIndex, TVMesImportValueValidState ValidState,
                                                  const QString& ValidMessage);
  TVClass_VMesImportRecordValueInfo* AddUpdateInfo(qint32 FieldIndex, TVMesImportValueUpdateState UpdateState);
  bool HasValidState(TVMesImportValueValidState ValidState) const;
  bool HasUpdateState(TVMesImportValueUpdateState UpdateState) const;
  // Fills both output values in every case, also for a field without an entry.
  void GetFieldStates(qint32 FieldIndex, bool FieldHasLink, TVMesImportValueValidState& ValidState,
                      TVMesImportValueUpdateState& UpdateState) const;

 private:
  // Private, because it may create an entry; outside callers come in through the Add methods or
  // only search with FindValueInfo.
  TVClass_VMesImportRecordValueInfo* ValueInfoNeeded(qint32 FieldIndex);
};

// The import result of a row, attached to the record as its class data; VMesImportStateImport and
// ClearInvalidValues find it there by its type.
class TVClass_VMesImportRecordInfo : public TV_Vardok {
  VARDOK_CLASS(TVClass_VMesImportRecordInfo, TV_Vardok)

 public:
  void InitProperties() override;
  TVMesImportRecordState RecordState() const { return TVMesImportRecordState(GetPVByte(1)); }
  void SetRecordState(TVMesImportRecordState V) { SetPVByte(1, V); }
  TVClass_VMesImportRecordValueInfos* ValueInfos() const;
  // Shown as the state text only while the row state is gmirs_NotPlausible.
  QString PlausiMessage() const { return GetPVString(3); }
  void SetPlausiMessage(const QString& V) { SetPVString(3, V); }
  // The three Need flags matter for the text only in the state gmirs_WithoutSampleData, where each
  // adds a line.
  bool NeedINVZBEG() const { return GetPVBoolean(4); }
  void SetNeedINVZBEG(bool V) { SetPVBoolean(4, V); }
  bool NeedINVZEND() const { return GetPVBoolean(5); }
  void SetNeedINVZEND(bool V) { SetPVBoolean(5, V); }
  bool NeedINVZNAME() const { return GetPVBoolean(6); }
  void SetNeedINVZNAME(bool V) { SetPVBoolean(6, V); }
  // True for just these two states; every other state means that the row was left out.
  bool IsImported() const { return RecordState() == gmirs_NewImport || RecordState() == gmirs_UpdateImport; }
  QString GetRecordStateText(bool UpdateRecordsOption, bool ImportGenData) const;
  // Run-time, not stored: the source row the record was built from, counted from 1 (0 when
  // not known), so that the protocol can say where each invalid value stands.
  qint32 SourceRow = 0;
  // Windows colour values (red in the lowest byte).
  void GetCellDrawInfo(qint32 FieldIndex, bool FieldHasLink, quint32& BackGroundColor, quint32& TextColor) const;
};

// The input rules of one field. It only holds the settings; none of the methods here checks an
// input against them. ResetSettings prepares the object for another field.
class TVClass_FieldValidate : public TV_Vardok {
  VARDOK_CLASS(TVClass_FieldValidate, TV_Vardok)

 public:
  void InitProperties() override;
  void CreateRuntimeData() override;
  void FreeRuntimeData() override;

  TVAL_VType ValidateType() const { return TVAL_VType(GetPVByte(1)); }
  void SetValidateType(TVAL_VType V) { SetPVByte(1, V); }
  qint32 ValidateRangeMin() const { return GetPVInt32(2); }
  void SetValidateRangeMin(qint32 V) { SetPVInt32(2, V); }
  qint32 ValidateRangeMax() const { return GetPVInt32(3); }
  void SetValidateRangeMax(qint32 V) { SetPVInt32(3, V); }
  quint8 ValidateFloatMinPre() const { return GetPVByte(4); }
  void SetValidateFloatMinPre(quint8 V) { SetPVByte(4, V); }
  quint8 ValidateFloatMaxPre() const { return GetPVByte(5); }
  void SetValidateFloatMaxPre(quint8 V) { SetPVByte(5, V); }
  quint8 ValidateFloatMinDec() const { return GetPVByte(6); }
  void SetValidateFloatMinDec(quint8 V) { SetPVByte(6, V); }
  quint8 ValidateFloatMaxDec() const { return GetPVByte(7); }
  void SetValidateFloatMaxDec(quint8 V) { SetPVByte(7, V); }
  // This and the other yes/no settings are stored as bytes: any value other than 0 reads as true,
  // and the setters write 1 or 0.
  bool ValidateFloatSigned() const { return GetPVByte(8) != 0; }
  void SetValidateFloatSigned(bool V) { SetPVByte(8, V ? 1 : 0); }
  bool ValidateFloatExponent() const { return GetPVByte(9) != 0; }
  void SetValidateFloatExponent(bool V) { SetPVByte(9, V ? 1 : 0); }
  qint32 ValidateMaxLength() const { return GetPVInt32(10); }
  void SetValidateMaxLength(qint32 V) { SetPVInt32(10, V); }
  bool ValidateFieldIsReadOnly() const { return GetPVByte(11) != 0; }
  void SetValidateFieldIsReadOnly(bool V) { SetPVByte(11, V ? 1 : 0); }
  bool ValidateAllowLookupEdit() const { return GetPVByte(12) != 0; }
  void SetValidateAllowLookupEdit(bool V) { SetPVByte(12, V ? 1 : 0); }
  // A change of the value is handled at once, not when the input is left.
  bool ValidateImmediateChangeEvent() const { return GetPVByte(15) != 0; }
  void SetValidateImmediateChangeEvent(bool V) { SetPVByte(15, V ? 1 : 0); }
  bool ValidateDictionaryMissing() const { return GetPVByte(16) != 0; }
  void SetValidateDictionaryMissing(bool V) { SetPVByte(16, V ? 1 : 0); }
  bool DisableMouseWheel() const { return GetPVByte(17) != 0; }
  void SetDisableMouseWheel(bool V) { SetPVByte(17, V ? 1 : 0); }
  // The complete picture, including anything after a semicolon; ValidateMask returns only the mask
  // part.
  QString ValidatePicture() const { return GetPVString(14); }
  void SetValidatePicture(const QString& V) { SetPVString(14, V); }
  quint8 InputCharCase() const { return GetPVByte(18); }
  void SetInputCharCase(quint8 V) { SetPVByte(18, V); }

  void ResetSettings();
  bool IsCxDateValidation() const;
  QString ValidateMask() const;
  // Lines of dictionary long texts, each with its dictionary code (not owned).
  void SetDictionaryLongItems(const QStringList& Items, const QList<TV_Vardok*>& Codes);
  QString GetDictionaryCodeString(const QString& LongString) const;
  QString GetDictionaryLongString(const QString& CodeString) const;
  // Whether the text is exactly one of the long texts, and the code object it carries.
  bool HasDictionaryLongItem(const QString& Text, TV_Vardok** ACode = nullptr) const {
    // Unlike the other lookups, this one may be called without run-time data; the answer is then
    // false.
    const qint32 i = FDictionaryLongItems ? FDictionaryLongItems->IndexOf(Text) : -1;
    // On a miss the caller's pointer is set to nullptr, so no old value remains in it. A hit can
    // also give nullptr, if the text was added without a code.
    if (ACode) *ACode = i >= 0 ? FDictionaryLongItems->Objects(i) : nullptr;
    return i >= 0;
  }

 private:
  // Owns the list and its texts. The list is sorted, so its positions need not match the order in
  // which SetDictionaryLongItems received the lines.
  std::unique_ptr<TSortedStringList<TV_Vardok>> FDictionaryLongItems;
};

// Row operations of the import state attached to a row.
class TVClass_Record;
bool VMesImportStateImport(const TVClass_Record* ARecord);
void ClearInvalidValues(TVClass_Record* ARecord);
