// The editing rules a table gives its grid and form editors: edit and display
// texts, storing edited texts, editable and fixed columns, follow-up changes of
// particular tables, duplicate and insert behaviour, sample-name proposals,
// whole-table rewrites and the detail-row lookups.

#include <QLocale>
#include <cmath>

#include "core/codes.h"
#include "core/collections.h"
#include "core/date_order.h"
#include "core/date_text.h"
#include "core/number_formats.h"
#include "core/number_text.h"
#include "core/process_values.h"
#include "core/real_numbers.h"
#include "core/text_primitives.h"
#include "core/text_search.h"
#include "model/database/command_model.h"
#include "model/database/vdo_database.h"
#include "model/dictionaries/dictionary.h"
#include "model/dictionaries/id_list.h"
#include "model/tables/field_def.h"
#include "model/tables/field_defs.h"
#include "model/tables/import_record_state.h"
#include "model/tables/table.h"
#include "model/tables/table_data.h"
#include "model/tables/table_description.h"
#include "model/tables/table_dictionaries.h"
#include "model/tables/table_structure.h"

namespace {

QString L(const char* ALatin) { return QString::fromLatin1(ALatin); }

qint32 TabType(const TVClass_Table& ATable) { return ATable.GetTableStructure()->Description()->Tab_Type(); }

bool IsDesc(const TVClass_Table& ATable, const char* ADescriptor) {
  return StrSameTextAscii(ATable.TableDescriptor(), L(ADescriptor));
}

// The record's value in the target field becomes the source value when the target
// exists and is empty and the source is not.
void CopyWhenEmpty(TVClass_Table& ATable, TVClass_Record* ARecord, const QString& ASource, const char* ATarget,
                   TVClass_IDList& ACalculated) {
  const qint32 target = ATable.FindFieldIndex(L(ATarget));
  if (target < 0 || !ARecord->GetValue(target).isEmpty() || ASource.isEmpty()) return;
  ARecord->SetValue(target, ASource);
  ACalculated.AddNotExistingID(target);
}

// The number of decimals a number text has, trailing zeros not counted.
qint32 SignificantDecimals(const QString& AText) {
  return StrCountDecimals(StrTrimTrailingZeros(AText, u'.'));
}

}  // namespace

// ---- Edit and display texts ----------------------------------------------------------------------

void TVClass_Table::Edit_ContentToControlTexts(const TVClass_Record* AEditRecord, qint32 AFieldIndex,
                                               QString& AEditText, QString& ADisplayText) const {
  AEditText = AEditRecord ? AEditRecord->GetValue(AFieldIndex) : QString();
  QString rounded;
  bool haveRounded = false;
  TVClass_FieldDefs* defs = FieldDefs();
  TVClass_FieldDef* def = AFieldIndex >= 0 && AFieldIndex < defs->Count() ? defs->FieldDef(AFieldIndex) : nullptr;
  if (!AEditText.isEmpty() && def) {
    TVClass_FieldValidate& options = def->EnsureValidateOptions();
    if (options.GetPVByte(13) != 0) {  // joined memo input
      AEditText = AEditRecord->GetValueJoinedByFieldNameToControl(def->Field_Name());
    } else {
      if (def->DictionaryInputType() != TV_NoDict) AEditText = def->DictionaryContentToControl(AEditText);
      const QChar decimalPoint = QLocale().decimalPoint().at(0);
      switch (def->Field_TypeC().unicode()) {
        case u'D': {
          const double d = StrParseDateDMY(AEditText);
          if (d != 0) AEditText = StrFormatDateOrdered(d);
          break;
        }
        case u'N': {
          AEditText = def->UnitConvertFromBasic(AEditText, FieldAllowUserEditUnit, CurrentUnitSystemID(), false);
          if (options.ValidateType() == VRealV) {
            if (def->EditExponent()) {
              bool ok = false;
              const double v = StrParseFloatOk(AEditText, ok);
              if (ok) AEditText = StrFormatFloatExponentLocale(v);
            } else if (!GetTableStructure()->Description()->AllwaysShowContentDecimals()) {
              const qint32 maxDec = options.ValidateFloatMaxDec();
              rounded = StrFormatNumberTextRoundedLocale(AEditText, qint8(maxDec));
              haveRounded = true;
              if (!(def->EditFullDecimals() && SignificantDecimals(AEditText) > maxDec)) AEditText = rounded;
            }
          } else if (options.ValidateType() == VRangeV && SignificantDecimals(AEditText) == 0) {
            AEditText = StrFormatNumberDecimals(AEditText, 0);
          }
          AEditText.replace(u'.', decimalPoint);
          break;
        }
        case u'S':
          try {
            AEditText = StrFormatDateTimeTextOrdered(AEditText, true);
          } catch (const std::exception&) {
            // an unreadable stored time stamp is shown as stored
          }
          break;
        default: break;
      }
    }
  }
  ADisplayText = haveRounded ? rounded : AEditText;
}

QString TVClass_Table::Edit_ContentToEditControl(const TVClass_Record* AEditRecord, qint32 AFieldIndex) const {
  QString edit, display;
  Edit_ContentToControlTexts(AEditRecord, AFieldIndex, edit, display);
  return edit;
}

QString TVClass_Table::Edit_ContentToDisplayControl(const TVClass_Record* AEditRecord, qint32 AFieldIndex) const {
  QString edit, display;
  Edit_ContentToControlTexts(AEditRecord, AFieldIndex, edit, display);
  return display;
}

bool TVClass_Table::Edit_ContentFromControl(TVClass_Record* AEditRecord, qint32 AFieldIndex,
                                            const QString& AEditContent, double AEditDateTime,
                                            TVClass_IDList* AUpdateFields) {
  TVClass_FieldDefs* defs = FieldDefs();
  if (!AEditRecord || AFieldIndex < 0 || AFieldIndex >= defs->Count()) return false;
  TVClass_FieldDef* def = defs->FieldDef(AFieldIndex);
  TVClass_FieldValidate& options = def->EnsureValidateOptions();
  if (options.ValidateFieldIsReadOnly() || def->DictionaryInputType() == TVQK_Multi) return false;

  const TVAL_VType type = options.ValidateType();
  if (AEditDateTime > 0 && (type == VPxDate || type == VPxDateTime || type == VPxTime)) {
    double current = 0;
    if (type == VPxDate) current = AEditRecord->GetValueDate(AFieldIndex);
    if (type == VPxTime) current = AEditRecord->GetValueTime(AFieldIndex);
    if (type == VPxDateTime) {
      try {
        current = AEditRecord->GetValueTimeStamp(AFieldIndex);
      } catch (const std::exception&) {
        current = -1;  // an unreadable stored value always differs
      }
    }
    if (current == AEditDateTime) return false;
    if (type == VPxDate) AEditRecord->SetValueDate(AFieldIndex, AEditDateTime);
    if (type == VPxTime) AEditRecord->SetValueTime(AFieldIndex, AEditDateTime);
    if (type == VPxDateTime) AEditRecord->SetValueTimeStamp(AFieldIndex, AEditDateTime);
    AEditRecord->SetRecordState(trst_update);
    if (AUpdateFields) AUpdateFields->AddNotExistingID(AFieldIndex);
    return true;
  }

  const QString text = StrTrimRightBlanks(AEditContent);
  const QString old = AEditRecord->GetValue(AFieldIndex);
  bool changed = false;
  if (options.GetPVByte(13) != 0) {  // joined memo input
    changed = AEditRecord->SetValueJoinedByFieldNameFromControl(def->Field_Name(), text, AUpdateFields);
    if (changed) AEditRecord->SetRecordState(trst_update);
  } else {
    QString stored = def->DictionaryInputType() != TV_NoDict ? def->DictionaryContentFromControl(text) : text;
    switch (def->Field_TypeC().unicode()) {
      case u'D':
        stored = StrOrderedDateToDMYOrEmpty(text);
        changed = stored != old;
        break;
      case u'N':
        stored = def->UnitConvertToBasic(text, FieldAllowUserEditUnit, CurrentUnitSystemID());
        stored.replace(QLocale().decimalPoint(), QStringLiteral("."));
        changed = !StrSameFloatStrict(old, stored);
        break;
      case u'S': {
        stored = StrOrderedDateTimeToDMY(text);
        try {
          changed = StrParseDateTimeDMY(stored) != StrParseDateTimeDMY(old);
        } catch (const std::exception&) {
          changed = stored != old;
        }
        break;
      }
      default: changed = stored != old; break;
    }
    if (changed) {
      AEditRecord->SetValue(AFieldIndex, stored);
      AEditRecord->SetRecordState(trst_update);
    }
  }
  if (changed && AUpdateFields) AUpdateFields->AddNotExistingID(AFieldIndex);
  return changed;
}

// ---- Columns -------------------------------------------------------------------------------------

void TVClass_Table::EDIT_PrepareGridFields(TVClass_IDList& AGridFields, qint32& AFixedCols) const {
  if (AGridFields.Count() == 0)
    for (qint32 i = 0; i < FieldDefs()->Count(); ++i) AGridFields.AddID(i);
  AFixedCols = 0;
  qint32 last = FieldDefs()->GetLastFixedCol();
  if (last < 0 && TabType(*this) == 9) last = FindFieldIndex(QStringLiteral("INVZEND"));
  if (last < 0) return;
  const qint32 at = AGridFields.IndexOfID(last);
  AFixedCols = at >= 0 ? at + 1 : 0;
}

bool TVClass_Table::EDIT_CanEditField(qint32 AFieldIndex) const {
  if (GetTableStructure()->HasTableOption(TVClass_TableDescription::optNoEdit)) return false;
  const TVClass_FieldDefs* defs = FieldDefs();
  return AFieldIndex >= 0 && AFieldIndex < defs->Count() && !defs->FieldDef(AFieldIndex)->IsReadOnly();
}

// ---- Follow-up changes ---------------------------------------------------------------------------

void TVClass_Table::Edit_FieldContentChanged(TVClass_Record* AEditRecord, qint32 AFieldIndex,
                                             TVClass_IDList& ACalculatedFields, QString& /*ACalculationMessage*/) {
  TVClass_FieldDefs* defs = FieldDefs();
  if (!AEditRecord || AFieldIndex < 0 || AFieldIndex >= defs->Count()) return;
  const TVClass_FieldDef* changed = defs->FieldDef(AFieldIndex);
  const QString name = changed->Field_Name();
  const QString value = AEditRecord->GetValue(AFieldIndex);
  auto is = [&](const char* n) { return changed->IsField(L(n)); };

  // 1. Dependent fields of particular tables.
  if (IsDesc(*this, "SHSTDAGD") && is("HFINHOEH")) CopyWhenEmpty(*this, AEditRecord, value, "HFINGHOE", ACalculatedFields);
  if (IsDesc(*this, "ABDBSEP3")) {
    static const char* const kCodes[][2] = {
        {"GEMEINDESL", "GEMEINDE"}, {"PROJEKTSL", "PROJEKT"}, {"AUFGEBSL", "AUFGEB"}, {"BFIRMASL", "BFIRMA"}};
    for (const auto& pair : kCodes) {
      if (!is(pair[0]) || changed->Field_Dic().isEmpty()) continue;
      const qint32 target = FindFieldIndex(L(pair[1]));
      if (target < 0) continue;
      const TVClass_Dictionary* dic = TableGetDictionary(changed->Field_Dic());
      AEditRecord->SetValue(target, dic ? dic->SEARCH_DefaultLong(value, true) : QString());
      ACalculatedFields.AddNotExistingID(target);
    }
  }
  if ((IsDesc(*this, "SHSTDAGD") || IsDesc(*this, "ABDBWUMP") || IsDesc(*this, "ALGBQARN")) && is("ZCOORDB"))
    CopyWhenEmpty(*this, AEditRecord, value, "GHOEHE", ACalculatedFields);
  if (IsDesc(*this, "MIRTGEOA") && is("UID")) CopyWhenEmpty(*this, AEditRecord, value, "SUID", ACalculatedFields);
  const qint32 waterDepth = FindFieldIndex(QStringLiteral("WATERDEPTH"));
  if (IsDesc(*this, "G1BORLOG") && waterDepth >= 0) {
    const QString method = AEditRecord->GetValue(QStringLiteral("WDMETHOD"));
    if (is("WDMETHOD")) {
      AEditRecord->SetValue(waterDepth, method.isEmpty() ? QString() : AEditRecord->GetValue(method));
      ACalculatedFields.AddNotExistingID(waterDepth);
    } else if ((name.contains(QStringLiteral("WLM")) || name.contains(QStringLiteral("WLR"))) &&
               StrSameTextAscii(name, method)) {
      AEditRecord->SetValue(waterDepth, value);
      ACalculatedFields.AddNotExistingID(waterDepth);
    }
  }

  // 2. Samples: a proposed name and the bottom taken from the top.
  const qint32 type = TabType(*this);
  if (type == 9) {
    const qint32 invName = FindFieldIndex(QStringLiteral("INVNAME"));
    const bool sampleTable = IsSampleOrComponentType(TableDescriptor());
    if ((is("INVZBEG") || is("INVNAME") || (is("TESTTYPE") && sampleTable)) && invName >= 0 &&
        AEditRecord->GetValue(invName).isEmpty()) {
      const QString proposal = Edit_GetNewG1TestID(AEditRecord);
      if (!proposal.isEmpty()) {
        AEditRecord->SetValue(invName, proposal);
        ACalculatedFields.AddNotExistingID(invName);
      }
    }
    if (is("INVZBEG")) CopyWhenEmpty(*this, AEditRecord, value, "INVZEND", ACalculatedFields);
  }

  // 3. Kinds of well construction and filters: the type text of the code.
  if (type == 5 || type == 6 || type == 7) {
    const char* target = is("VFCODE") ? "VFTYP" : is("ELCODE") ? "ELTYP" : nullptr;
    const qint32 targetIndex = target ? FindFieldIndex(L(target)) : -1;
    if (targetIndex < 0 || value.isEmpty()) return;
    QString text;
    const TVAL_InpFldType input = changed->DictionaryInputType();
    if (input == TVKK_NoEditK || input == TVKK_EditK) {
      text = StrTrimRightBlanks(StrGetTextBeforeChar(value, u'[', false));
    } else if (const TVClass_Dictionary* dic = TableGetDictionary(changed->Field_Dic())) {
      if (const TVClass_DictionaryCode* code = dic->Codes()->SEARCH_SearchCode(value, false)) text = code->TranslationInputLong();
    }
    if (text.isEmpty()) return;
    const qint32 maxLength = defs->FieldDef(targetIndex)->EnsureValidateOptions().ValidateMaxLength();
    AEditRecord->SetValue(targetIndex, maxLength > 0 ? StrLeftCharacters(text, maxLength) : text);
    ACalculatedFields.AddNotExistingID(targetIndex);
    AEditRecord->SetRecordState(trst_update);
  }
}

// ---- Duplicates and inserts ----------------------------------------------------------------------

void TVClass_Table::BeforeDuplicateObject() {
  if (TV_Vardok* data = GetTableClassData()) data->GUID_GenerateNew();
  const TVClass_FieldDefs* defs = FieldDefs();
  for (qint32 f = 0; f < defs->Count(); ++f) {
    const TVClass_FieldDef* def = defs->FieldDef(f);
    if (!def->IsField(QStringLiteral("VARDOKGUID")) && !def->FIsLocVarAutoCharID && !def->FIsLocVarClearField)
      continue;
    for (qint32 r = 0; r < GetRecordCount(); ++r) GetRecord(r)->SetValue(f, QString());
  }
}

void TVClass_Table::Edit_AfterRecordDuplicate(TVClass_Record* AEditRecord) {
  if (!AEditRecord) return;
  const qint32 type = TabType(*this);
  if (type == 6 || type == 9 || type == 29) AEditRecord->SetValue(QStringLiteral("INVID"), QString());
  if (type == 17) AEditRecord->SetValue(QStringLiteral("SMPID"), QString());
  const TVClass_FieldDefs* defs = FieldDefs();
  for (qint32 f = 0; f < defs->Count(); ++f) {
    const TVClass_FieldDef* def = defs->FieldDef(f);
    if (def->IsField(QStringLiteral("VARDOKGUID")) || def->FIsLocVarAutoCharID) AEditRecord->SetValue(f, QString());
  }
}

void TVClass_Table::Edit_AfterRecordsDuplicate() {
  for (qint32 r = 0; r < GetRecordCount(); ++r) Edit_AfterRecordDuplicate(GetRecord(r));
}

void TVClass_Table::Edit_BeforeInsertRecord(const TVClass_Record* ACurrentRecord) {
  if (!ACurrentRecord || !IsDesc(*this, "ASFKERN")) return;
  const TVClass_TableStructure* struc = GetTableStructure();
  const qint32 depthTo = struc->GetDepthToFldNr();
  if (TVClass_FieldDef* depth = FieldDefs()->FindFieldDef(QStringLiteral("DEPTH")))
    depth->SetField_Def(StrFormatFloatFixed(ACurrentRecord->GetValueRealZero(depthTo) + 1, 0));
  if (TVClass_FieldDef* descr = FieldDefs()->FindFieldDef(QStringLiteral("DESCR")))
    descr->SetField_Def(QStringLiteral("KLF"));
}

QString TVClass_Table::Edit_GetNewG1TestID(const TVClass_Record* AEditRecord) const {
  const qint32 testType = FindFieldIndex(QStringLiteral("TESTTYPE"));
  const qint32 invName = FindFieldIndex(QStringLiteral("INVNAME"));
  const qint32 top = FindFieldIndex(QStringLiteral("INVZBEG"));
  if (!AEditRecord || testType < 0 || invName < 0 || top < 0) return QString();
  const TVClass_Dictionary* dic = TableGetDictionary(FieldDefs()->FieldDef(testType)->Field_Dic());
  const QString code = AEditRecord->GetValue(testType);
  if (!dic || code.isEmpty()) return QString();
  const double depth = AEditRecord->GetValueReal(top);
  bool subNumbering = false;
  const qint32 sampleType = dic->TYPES_GetSampleTypeNumber(code, subNumbering);
  if (sampleType == -1) return QString();

  TVardokIntegerCollection numbers(false);
  qint32 sameDepth = -1;
  QChar nextLetter;
  for (qint32 r = 0; r < GetRecordCount(); ++r) {
    const TVClass_Record* other = GetRecord(r);
    if (other == AEditRecord || !dic->TYPES_CodeHasType(other->GetValue(testType), sampleType)) continue;
    qint32 number = 0;
    QString rest;
    if (!StrSplitLeadingInt(other->GetValue(invName), number, rest)) continue;
    numbers.Add(number);
    if (!subNumbering || CompareReals(other->GetValueReal(top), depth) != 0) continue;
    sameDepth = number;
    if (rest.isEmpty()) continue;
    const QChar candidate = QChar(rest.at(0).toUpper().unicode() + 1);
    if (nextLetter.isNull() || candidate > nextLetter) nextLetter = candidate;
  }
  if (sameDepth < 0) return QString::number(numbers.GetFirstFreeValue());
  return QString::number(sameDepth) + (nextLetter.isNull() ? QChar(u'A') : nextLetter);
}

// ---- Whole-table rewrites ------------------------------------------------------------------------

bool TVClass_Table::Edit_ReplaceTableContentInDB() const {
  const qint32 type = TabType(*this);
  return GetTableData()->DuplRecIDsLoaded || (type >= 26 && type <= 32);
}

void TVClass_Table::Edit_WriteReplacedContentToDB(TVDODatabase& ADatabase, const QString& AFinalTableName,
                                                  const QString& AWhereClausel, const QString& APRJID,
                                                  bool AOneTableSet, qint32 ALOCID) const {
  constexpr qint32 kBatch = 500;
  ADatabase.VDO_BeginTransaction();
  try {
    TVDO_DF_ExecuteCommandSet deletion;
    auto del = std::make_unique<TVDO_DF_ExecuteCommand>();
    del->SQLCmd = QStringLiteral("DELETE FROM ") + AFinalTableName + QStringLiteral(" WHERE ") + AWhereClausel;
    deletion.CommandSet.Add(std::move(del));
    ADatabase.VDO_ExecuteCommandSet(deletion);
    for (qint32 start = 0; start < GetRecordCount(); start += kBatch) {
      TVDO_DF_ExecuteCommandSet inserts;
      auto cmd = GetTableStructure()->LOCATION_CreateInsertCmd(AFinalTableName, APRJID, AOneTableSet, ALOCID, -1);
      for (qint32 r = start; r < GetRecordCount() && r < start + kBatch; ++r) GetRecord(r)->AddDFRecord(*cmd);
      inserts.CommandSet.Add(std::move(cmd));
      ADatabase.VDO_ExecuteCommandSet(inserts);
    }
    ADatabase.VDO_CommitTransaction();
  } catch (...) {
    ADatabase.VDO_RollbackTransaction();
    throw;
  }
}

// ---- Detail rows ---------------------------------------------------------------------------------

qint32 TVClass_Table::DetailRecordCount(qint32 ADetailKeyIndex, const QString& AMasterKey) const {
  qint32 n = 0;
  for (qint32 r = 0; r < GetRecordCount(); ++r)
    if (GetRecord(r)->GetValue(ADetailKeyIndex) == AMasterKey) ++n;
  return n;
}

TVClass_Record* TVClass_Table::FindDetailRecord(qint32 ARecordIndex, qint32 ADetailKeyIndex,
                                                const QString& AMasterKey) const {
  if (ARecordIndex < 0) return nullptr;
  qint32 n = 0;
  for (qint32 r = 0; r < GetRecordCount(); ++r)
    if (GetRecord(r)->GetValue(ADetailKeyIndex) == AMasterKey && n++ == ARecordIndex) return GetRecord(r);
  return nullptr;
}

qint32 TVClass_Table::GetDetailRecordIndex(const TVClass_Record* ADetailRecord, qint32 ADetailKeyIndex,
                                           const QString& AMasterKey) const {
  qint32 n = 0;
  for (qint32 r = 0; r < GetRecordCount(); ++r) {
    const TVClass_Record* rec = GetRecord(r);
    if (rec->GetValue(ADetailKeyIndex) != AMasterKey) continue;
    if (rec == ADetailRecord) return n;
    ++n;
  }
  return -1;
}
