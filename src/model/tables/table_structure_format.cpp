// Output texts of stored field values, the SEP1 numbering of layer columns, the
// break percentage of layer signs and the preparation of field validation.

#include <cmath>

#include "core/date_order.h"
#include "core/date_text.h"
#include "core/number_formats.h"
#include "core/number_text.h"
#include "core/text_primitives.h"
#include "core/text_search.h"
#include "model/dictionaries/dictionary.h"
#include "framework/persistent/legacy/legacy_graphics.h"
#include "framework/persistent/valid_info.h"
#include "model/tables/field_def.h"
#include "model/tables/field_defs.h"
#include "model/tables/import_record_state.h"
#include "model/tables/table_description.h"
#include "model/tables/table_dictionaries.h"
#include "model/tables/table_structure.h"

namespace {

// Field output, the SEP1 column numbers, the sign break percentage and validation all read the
// structure's field definitions and description. FormatFieldData finds the field by name and
// branches on its type letter; for dictionary fields it asks IsSEPCompatible and GetSEPDefWB how
// to translate. Those two depend on the table type and on IsSEPDIN4022Report, which recognises a
// report by the six columns listed here. PrepareValidationInfo hands the same two answers to the
// caller's validation record, while PrepareValidationOptions writes settings into the field
// definitions themselves.
const char* const kDIN4022Fields[] = {"VARDOK_LOC_SSGPROBE:PUNT",  "VARDOK_LOC_SSGPROBE:PCOMM", "ROWNUMBERS",
                                      "VARDOK_LOC_SSGSVGEO:PETRO", "VARDOK_LOC_SSGSVGEO:BEMERK", "DEPTHFROM"};

QString TranslateCode(const QString& AContent, const QString& ADictionary, quint16 ALanguage, TWB_WhatText AType,
                      TSVO_TransOpts AOptions, bool AUseSEP, qint32 ASEPIndex) {
  // The translation is reached through a replaceable function; while none is set, the stored code
  // comes back untranslated.
  const auto& f = TableDictionaryAccess().TranslateContent;
  return f ? f(AContent, ADictionary, ALanguage, AType, AOptions.Bits(), AUseSEP, ASEPIndex) : AContent;
}

// "<2" with the format "B(0.5)" is the limit 2 times 0.5; empty when either is no number.
QString LimitValueText(const QString& AText, const QString& AFormat, qint32 ADecimals) {
  QString inner;
  if (!StrFindLastEnclosed(AFormat, u'(', u')', inner)) return QString();
  bool ok1 = false, ok2 = false;
  // The first character, "<" or "-", is cut off before parsing, so "-2" and "<2" give the same
  // limit: 1 with "B(0.5)".
  const double value = StrParseFloatOk(AText.mid(1), ok1);
  const double factor = StrParseFloatOk(inner, ok2);
  if (!ok1 || !ok2) return QString();
  return StrFormatFloatFixedLocale(value * factor, ADecimals);
}

}  // namespace

QString TVClass_TableStructure::FormatFieldData(const QString& AFieldName, const QString& AFieldData,
                                                const QString& AFormatString, quint8 ATRCDrv, double AAbsDatum,
                                                TSVO_TransOpts ATransOpts) const {
  QString result = AFieldData;
  const qint32 index = FindFieldIndex(AFieldName);
  // An empty value leaves here before any quoting, so to_StringInApostroph gives an empty text for
  // it and not a pair of apostrophes.
  if (AFieldData.isEmpty() || index < 0) return result;
  const TVClass_FieldDef* def = FieldDefs()->FieldDef(index);
  const bool reformat = !ATransOpts.Contains(to_WithOutReformat);
  switch (def->Field_TypeC().unicode()) {
    case u'C':
    case u'M': {
      if (!def->Field_Dic().isEmpty()) {
        // The first letter of the format picks the kind of text: K adds to_OnlyKlarTexte, R asks
        // for the DIN text, and C skips translation and only spaces the punctuation. Unlike the
        // number format below, this branch ignores to_WithOutReformat.
        const QChar kind = AFormatString.isEmpty() ? QChar() : AFormatString.at(0).toUpper();
        TSVO_TransOpts options = ATransOpts;
        options.Include(to_AppendBlanks);
        TWB_WhatText what = Klartext;
        if (kind == u'K') options.Include(to_OnlyKlarTexte);
        if (kind == u'R') what = DIN;
        if (kind == u'C')
          result = StrSpaceAfterPunctuation(result);
        else
          result = TranslateCode(result, def->Field_Dic(), ATRCDrv, what, options, IsSEPCompatible(index),
                                 GetSEPDefWB(index));
        if (!AFormatString.isEmpty()) result = StrRemoveSeparatorChars(result, AFormatString);
      } else if (reformat && !AFormatString.isEmpty()) {
        result = StrApplyNumberFormat(result, AFormatString, AAbsDatum);
      }
      // Quoting comes last, so apostrophes that a translation or format brought in are doubled as
      // well: O'Neil becomes 'O''Neil'.
      if (ATransOpts.Contains(to_StringInApostroph))
        result = u'\'' + QString(result).replace(u'\'', QStringLiteral("''")) + u'\'';
      return result;
    }
    case u'D':
      if (!reformat) return result;
      if (ATransOpts.Contains(to_DateToFloat)) {
        const double d = StrParseDateDMY(result);
        // A parsed value of 0 counts as no date, and the stored text is kept.
        return d != 0 ? StrFormatFloatDot(d) : result;
      }
      if (AFormatString.isEmpty()) return StrDMYDateToOrdered(result);
      {
        const QString formatted = StrFormatDateText(result, AFormatString);
        return formatted.isEmpty() ? result : formatted;
      }
    case u'S':
      if (!reformat) return result;
      try {
        if (ATransOpts.Contains(to_DateToFloat)) return StrFormatFloatDot(StrParseDateTimeDMY(result));
        if (!AFormatString.isEmpty()) return StrFormatDateTimeTextAs(result, AFormatString);
      } catch (const std::exception&) {
        return AFieldData;  // an unreadable stored time stamp stays as stored
      }
      return result;
    case u'N': {
      if (!reformat) return result;
      TFormatNumberOptions options;
      // The field's own unit display gives the decimals and options; a format string is read on
      // top of them, and without one the factor stays 1.
      qint32 decimals = def->GetDatabaseUnitDisplayDecimals(options);
      double factor = 1;
      QChar decimalChar(0);
      quint8 significant = 0;
      if (!AFormatString.isEmpty()) {
        StrReadNumberFormatSpec(AFormatString, decimals, options, factor, decimalChar, significant);
        if (def->EditExponent()) result = StrExpandExponent(result);
      }
      // Where a field allows no negative values, a leading minus or "<" marks a limit, not a
      // number to format. "<2" with "B(0.5)" gives 1 in the chosen decimals; if either part is no
      // number, the text passes through. Fields that allow negatives take the normal path below,
      // so their minus stays a sign.
      if (AFormatString.left(2).toUpper() == u"B(" && !def->MesParamNegativeAllowed() &&
          (result.startsWith(u'-') || result.startsWith(u'<'))) {
        const QString limit = LimitValueText(result, AFormatString, decimals);
        return limit.isEmpty() ? result : limit;
      }
      return StrFormatNumberText(result, decimals, options, AAbsDatum, factor, decimalChar, significant);
    }
    default: return result;
  }
}

bool TVClass_TableStructure::IsSEPDIN4022Report() const {
  for (const char* name : kDIN4022Fields)
    if (FindFieldIndex(QString::fromLatin1(name)) < 0) return false;
  return true;
}

// Once this has run, IsSEPCompatible answers true for each field of the report, because type 2 and
// the SEP1 flag are both set.
void TVClass_TableStructure::SetSEPDIN4022Report() {
  if (!IsSEPDIN4022Report()) return;
  Description()->SetTab_Desc(QStringLiteral("SSGSVGEO"));
  Description()->SetIsSEP1Compatible(true);
  Description()->SetTab_Type(2);
}

bool TVClass_TableStructure::IsSEPCompatible(qint32 FieldIndex) const {
  const TVClass_TableDescription* d = Description();
  const qint32 type = d->Tab_Type();
  // Index -1 asks about the table as a whole. A DIN 4022 report gets that same answer for its
  // fields, since its column positions don't fit the ranges below.
  if (FieldIndex == -1 || IsSEPDIN4022Report()) return (type == 2 || type == 19) && d->IsSEP1Compatible();
  if (type == 2) return d->IsSEP1Compatible() && FieldIndex <= 12;
  // Type 19 numbers its SEP1 columns by whether layers have components (GetSEPDefWB);
  // the compatibility follows the same columns, so both answers agree for a field.
  if (type == 19) {
    const bool inRange = d->LayerHasComponents() ? (FieldIndex >= 8 && FieldIndex <= 17)
                                                 : (FieldIndex >= 4 && FieldIndex <= 13);
    return d->IsSEP1Compatible() && inRange;
  }
  return false;
}

qint32 TVClass_TableStructure::GetSEPDefWB(qint32 FieldIndex) const {
  // A report holds its layer columns 16 places further on: field 25 is treated as 9 and, in a type
  // 2 table, gets number 6.
  const qint32 i = IsSEPDIN4022Report() ? FieldIndex - 16 : FieldIndex;
  const TVClass_TableDescription* d = Description();
  const qint32 type = d->Tab_Type();
  // Five columns take 1 to 5, one column is skipped, and the next four take 6 to 9. In type 2,
  // columns 3 to 7 and 9 to 12 are numbered, while column 8 falls through to 2. Type 19 repeats
  // the pattern from column 8 with components and from column 4 without. A change to these ranges
  // must be matched in IsSEPCompatible.
  if (type == 2) {
    if (i >= 3 && i <= 7) return i - 2;
    if (i >= 9 && i <= 12) return i - 3;
  } else if (type == 19 && d->LayerHasComponents()) {
    if (i >= 8 && i <= 12) return i - 7;
    if (i >= 14 && i <= 17) return i - 8;
  } else if (type == 19) {
    if (i >= 4 && i <= 8) return i - 3;
    if (i >= 10 && i <= 13) return i - 4;
  }
  return 2;
}

bool TVClass_TableStructure::HasDictionarySEP3() const {
  const TVClass_FieldDefs* defs = FieldDefs();
  for (qint32 i = 0; i < defs->Count(); ++i) {
    const QString dic = defs->FieldDef(i)->Field_Dic();
    if (!dic.isEmpty() && TableIsSEP3Dictionary(dic)) return true;
  }
  return false;
}

qint32 TVClass_TableStructure::CalcBreakProz(qint32 WhatSignUse) const {
  qint32 result = 60;
  const TVClass_FieldDefs* defs = FieldDefs();
  const qint32 depthTo = GetDepthToFldNr();
  // Only columns after the depth-to column are looked at, or all of them when the table has none.
  for (qint32 i = depthTo >= 0 ? depthTo + 1 : 0; i < defs->Count(); ++i) {
    const TVClass_FieldDef* def = defs->FieldDef(i);
    if (def->Field_Dic().isEmpty()) continue;
    bool used = false;
    // 0 accepts a field used for any of the sign kinds 1 to 3; another value asks for just that
    // kind.
    if (WhatSignUse == 0) {
      for (qint32 kind = 1; kind <= 3 && !used; ++kind) used = def->UseForSign(kind);
    } else {
      used = def->UseForSign(WhatSignUse);
    }
    if (!used) continue;
    if (const TVClass_Dictionary* dic = TableGetDictionary(def->Field_Dic()))
      result = std::max(result, dic->PARAMS_GetBreakProzent());
  }
  return result;
}

void TVClass_TableStructure::PrepareValidationInfo(qint32 FieldIndex, TTV_ValidInfo& ValidInfo) const {
  // The index is stored even when it is out of range; the other members then keep what the caller
  // had in them.
  ValidInfo.InFieldIndex = FieldIndex;
  const TVClass_FieldDefs* defs = FieldDefs();
  if (FieldIndex < 0 || FieldIndex >= defs->Count()) return;
  const TVClass_FieldDef* def = defs->FieldDef(FieldIndex);
  ValidInfo.InFieldLongName = def->Field_LocalizedLong();
  ValidInfo.InFieldMaxLen = def->Field_Len();
  ValidInfo.InFieldDictionary = def->Field_Dic();
  ValidInfo.InFieldLayerSEP1 = IsSEPCompatible(FieldIndex);
  ValidInfo.InFieldLayerSEP1Dict = GetSEPDefWB(FieldIndex);
}

void TVClass_TableStructure::PrepareFieldValidationOptions(TVClass_FieldDef* AFieldDef) const {
  if (!AFieldDef) return;
  // The field's general preparation runs first, and the table-specific settings are laid over it.
  // Although the method is const, it changes the field definition passed in.
  AFieldDef->PrepareValidationOptions();
  TVClass_FieldValidate& options = AFieldDef->EnsureValidateOptions();
  auto immediate = [&](std::initializer_list<const char*> names) {
    for (const char* n : names)
      if (AFieldDef->IsField(QString::fromLatin1(n))) options.SetPVByte(15, 1);
  };
  // Read-only is only switched on here; an editable table does not clear it.
  if (!Description()->AllowEdit()) options.SetValidateFieldIsReadOnly(true);
  switch (Description()->Tab_Type()) {
    case 5: immediate({"VFCODE"}); break;
    case 6:
    case 7: immediate({"ELCODE"}); break;
    case 12:
    case 14:
      // In these two table types the link fields become required and read-only, even when the
      // table itself allows editing.
      if (AFieldDef->IsField(QStringLiteral("INVIDT")) || AFieldDef->IsField(QStringLiteral("LNKINVIDT"))) {
        AFieldDef->SetIsRequired(true);
        options.SetValidateType(VLinkV);
        options.SetValidateFieldIsReadOnly(true);
      }
      break;
    default: break;
  }
  const QString desc = StructureDescriptor();
  auto isDesc = [&](const char* d) { return StrSameTextAscii(desc, QString::fromLatin1(d)); };
  // The descriptor rules add to those chosen by table type; a field can receive settings from
  // both.
  if (isDesc("MIRTSCHV") || isDesc("MIRTHYDI") || isDesc("MIRTINGI")) immediate({"HBS1", "ABFOLGE"});
  if (isDesc("ABDBSEP3")) immediate({"GEMEINDESL", "PROJEKTSL", "AUFGEBSL", "BFIRMASL"});
  if (isDesc("G1BORLOG")) {
    immediate({"WDMETHOD"});
    const QString name = AFieldDef->Field_Name();
    // These columns are matched by the start of their name, with upper and lower case
    // distinguished.
    if (name.startsWith(QStringLiteral("WLM")) || name.startsWith(QStringLiteral("WLR"))) options.SetPVByte(15, 1);
  }
}

// Table type, descriptor and edit permission are read at the time of the call, so they must be set
// beforehand.
void TVClass_TableStructure::PrepareValidationOptions() const {
  const TVClass_FieldDefs* defs = FieldDefs();
  for (qint32 i = 0; i < defs->Count(); ++i) PrepareFieldValidationOptions(defs->FieldDef(i));
}
