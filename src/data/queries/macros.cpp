/*
 * Turns formula, condition and message texts with "$" references into final texts. CheckAddMacro
 * takes in a text, PrepareMacroParameters cuts its references into parameters, and SetParsingInfo
 * and SetValueInfo hand a parsed reference to the parameters that share its name and condition.
 * FormatValues then derives FinalValue from the record value and the state, and BuildFinalMacros
 * puts it into the text or, for a condition, into the selection record. The order matters, because
 * each step reads what the one before it stored. ResetValueInfo makes the macros ready for new
 * values without parsing them again.
 */
#include "data/queries/macros.h"

#include "core/number_text.h"
#include "core/text_macros.h"
#include "core/text_search.h"
#include "model/dictionaries/dictionary.h"
#include "framework/persistent/tv_property.h"
#include "model/tables/field_def.h"
#include "model/tables/field_defs.h"
#include "model/tables/record.h"

// The ids here are the ones InitProperties and the accessors in the header use as plain numbers,
// so a property that changes its id must change in all three places. The two list classes declare
// their item under id 0.
VARDOK_IMPLEMENT_CLASS(TVClass_MacroParameter, TV_Vardok, 1095,
                       {1, "ParameterType", "TV_PropertyByte"},
                       {2, "ParameterState", "TV_PropertyByte"},
                       {3, "ParameterFormat", "TV_PropertyByte"},
                       {4, "ParameterRelation", "TV_PropertyString"},
                       {5, "Parameter", "TV_PropertyString"},
                       {6, "ParameterDef", "TVClass_FieldDef"},
                       {7, "ParameterIndex", "TV_PropertyInt16"},
                       {8, "TextBefore", "TV_PropertyString"},
                       {9, "TextAfter", "TV_PropertyString"},
                       {10, "Format", "TV_PropertyString"},
                       {11, "RecordCondition", "TV_PropertyString"},
                       {12, "VardokObjectTableName", "TV_PropertyString"},
                       {13, "VardokObjectFieldName", "TV_PropertyString"},
                       {14, "DataTypeDescriptor", "TV_PropertyString"},
                       {15, "RecordValue", "TV_PropertyString"},
                       {16, "BelowDetectionLimit", "TV_PropertyByte"},
                       {17, "BelowDetectionValue", "TV_PropertyReal"},
                       {18, "FinalValue", "TV_PropertyString"},
                       {19, "DepthFieldIndex", "TV_PropertyInt16"},
                       {20, "StatisticType", "TV_PropertyByte"})
VARDOK_IMPLEMENT_CLASS(TVClass_MacroParameters, TV_Vardok, 1096, {0, "MacroParameter", "TVClass_MacroParameter"})
VARDOK_IMPLEMENT_CLASS(TVClass_Macro, TV_Vardok, 1097,
                       {1, "Macro", "TV_PropertyString"},
                       {2, "MacroType", "TV_PropertyByte"},
                       {3, "FinalMacro", "TV_PropertyString"},
                       {4, "MacroParameters", "TVClass_MacroParameters"},
                       {5, "SelectionRecord", "TVClass_Record"},
                       {6, "SelectionFieldDefs", "TVClass_FieldDefs"})
VARDOK_IMPLEMENT_CLASS(TVClass_Macros, TV_Vardok, 1098, {0, "Macro", "TVClass_Macro"})

namespace {

// InitProperties creates the definition object along with the parameter, so a pointer that is not
// nil does not yet mean a known field. An empty field name marks the definition as unset.
bool HasDefinition(const TVClass_FieldDef* ADef) { return ADef && !ADef->Field_Name().isEmpty(); }

}  // namespace

// ---- TVClass_MacroParameter ----------------------------------------------------------------

void TVClass_MacroParameter::InitProperties() {
  inherited::InitProperties();
  InitProperty<TV_PropertyByte>(1);
  InitProperty<TV_PropertyByte>(2);
  InitProperty<TV_PropertyByte>(3);
  InitProperty<TV_PropertyString>(4);
  InitProperty<TV_PropertyString>(5);
  InitVardokClass<TVClass_FieldDef>(6, 1);
  // The index starts at -1 because 0 is a valid position; DepthFieldIndex below follows the same
  // rule.
  if (InitProperty<TV_PropertyInt16>(7)) SetPVInt16(7, -1);
  for (qint32 id = 8; id <= 15; ++id) InitProperty<TV_PropertyString>(id);
  InitProperty<TV_PropertyByte>(16);
  InitProperty<TV_PropertyReal>(17);
  InitProperty<TV_PropertyString>(18);
  if (InitProperty<TV_PropertyInt16>(19)) SetPVInt16(19, -1);
  InitProperty<TV_PropertyByte>(20);
}

TVClass_FieldDef* TVClass_MacroParameter::ParameterDef() const { return GetObjectAs<TVClass_FieldDef>(6); }

void TVClass_MacroParameter::SetParameterDef(const TVClass_FieldDef* ADef, qint32 AIndex) {
  // The definition is copied into the parameter's own object, so the caller keeps ownership of
  // ADef. Without one, the old definition is reset, which makes HasDefinition false again.
  if (ADef) ParameterDef()->AssignClass(ADef);
  else ResetVardokClass(TVClass_FieldDef::StaticClass(), 6);
  // The index is kept in 16 bits, so a position above 32767 would not survive the cast.
  SetParameterIndex(static_cast<qint16>(AIndex));
}

// Format, prefix and suffix are left out of the comparison on purpose of matching: one parsed
// reference can serve several parameters that read the same value but show it differently, such as
// one with a default and one without.
bool TVClass_MacroParameter::IsSameMacroParameter(const TVClass_MacroParameter* AOther) const {
  return AOther && Parameter().compare(AOther->Parameter(), Qt::CaseInsensitive) == 0 &&
         RecordCondition().compare(AOther->RecordCondition(), Qt::CaseInsensitive) == 0;
}

// Needs ParameterRelation to be set. The parts are stored as properties of their own, and
// ParseFormatSettings comes last because it reads the Format stored just before.
void TVClass_MacroParameter::ParseRelation() {
  QString name, prefix, suffix, modifier, condition;
  bool percent = false;
  StrParseMacroReference(ParameterRelation(), name, prefix, suffix, modifier, condition, percent);
  SetRecordCondition(condition);
  SetTextBefore(prefix);
  SetTextAfter(suffix);
  // A modifier after "~" is the text behind it.
  SetFormat(modifier.startsWith(u'~') ? modifier.mid(1) : modifier);
  // The percent sign is put back in front of the name, so "%X" and "X" stay different parameters
  // when names are compared.
  SetParameter(percent ? QLatin1Char('%') + name : name);
  ParseFormatSettings();
}

// Only the first character decides, and it must be a capital: "D(0,5)" gives
// mpfmt_UseDefaultValue, while its argument stays in Format for FormatArgument. Any other first
// character gives mpfmt_without.
void TVClass_MacroParameter::ParseFormatSettings() {
  const QString f = Format();
  TMacroParameterFormat fmt = mpfmt_without;
  if (!f.isEmpty()) {
    switch (f.at(0).unicode()) {
      case 'B': fmt = mpfmt_CalcDetectionLimit; break;
      case 'D': fmt = mpfmt_UseDefaultValue; break;
      case 'M': fmt = mpfmt_CalcMean; break;
      case 'O': fmt = mpfmt_OriginalValue; break;
      case 'R': fmt = mpfmt_DictionaryRecode; break;
      default: break;
    }
  }
  SetParameterFormat(fmt);
}

QString TVClass_MacroParameter::FormatArgument() const {
  const QString f = Format();
  if (!f.contains(u'(')) return {};
  return StrExtractBetween(f, QStringLiteral("("), QStringLiteral(")"), false, false);
}

// Takes over what the reference denotes, not its value. The parameter keeps its own relation,
// format, prefix and suffix, since those may differ between parameters that match the same
// reference.
void TVClass_MacroParameter::SetParsingInfo(const TVClass_MacroParameter* AParsed) {
  SetParameterType(AParsed->ParameterType());
  SetParameterState(AParsed->ParameterState());
  // An unset definition is passed as nil, so that the parameter's own is reset instead of being
  // overwritten with an empty copy.
  SetParameterDef(HasDefinition(AParsed->ParameterDef()) ? AParsed->ParameterDef() : nullptr,
                  AParsed->ParameterIndex());
  SetStatisticType(AParsed->StatisticType());
  SetVardokObjectTableName(AParsed->VardokObjectTableName());
  SetVardokObjectFieldName(AParsed->VardokObjectFieldName());
  SetDataTypeDescriptor(AParsed->DataTypeDescriptor());
  SetDepthFieldIndex(AParsed->DepthFieldIndex());
}

// Takes over the value and its state. BelowDetectionValue is not copied, because FormatValue works
// it out from the value.
void TVClass_MacroParameter::SetValueInfo(const TVClass_MacroParameter* AParsed) {
  SetParameterType(AParsed->ParameterType());
  SetParameterState(AParsed->ParameterState());
  SetPVString(15, AParsed->RecordValue());
  SetBelowDetectionLimit(AParsed->BelowDetectionLimit());
  // The definition is refreshed with the value, but the parameter keeps the field index it got
  // from SetParsingInfo.
  SetParameterDef(HasDefinition(AParsed->ParameterDef()) ? AParsed->ParameterDef() : nullptr, ParameterIndex());
}

// Leaves the detection limit flag as it was; SetRecordValueFromValue is the one that sets both.
void TVClass_MacroParameter::SetRecordValueFromString(const QString& AValue) {
  SetPVString(15, AValue);
  UpdateValueState();
}

void TVClass_MacroParameter::SetRecordValueFromValue(const QString& AValue, bool ABelowDetectionLimit) {
  SetPVString(15, AValue);
  SetBelowDetectionLimit(ABelowDetectionLimit);
  UpdateValueState();
}

// An empty text counts as a value that was found but is empty, which differs from a missing
// parameter: FormatValue uses the default of a "D" format only for the empty one.
void TVClass_MacroParameter::UpdateValueState() {
  SetParameterState(RecordValue().isEmpty() ? mpast_EmptyValue : mpast_RecordValue);
}

void TVClass_MacroParameter::DetectStatisticType(const QString& AStatisticOperator) {
  // The order must follow TMacroStatisticType from mpstat_Min on, because the type is the position
  // plus one: "SUM" at position 2 gives 3, mpstat_Sum. A word not in the list leaves the type
  // unchanged.
  static const char* const kWords[] = {"MIN", "MAX", "SUM", "COUNT", "MEAN", "STDDEV", "VARIANCE", "VARIANCECOEFF"};
  for (qint32 i = 0; i < 8; ++i)
    if (AStatisticOperator.compare(QLatin1StringView(kWords[i]), Qt::CaseInsensitive) == 0) {
      SetStatisticType(static_cast<TMacroStatisticType>(i + 1));
      return;
    }
}

bool TVClass_MacroParameter::IsTextParameter() const {
  const TVClass_FieldDef* def = ParameterDef();
  return HasDefinition(def) && def->IsTextMemo();
}

// The parameter sits in the list and the list in the macro, hence two steps up. The cast gives nil
// when the list belongs to something else.
TVClass_Macro* TVClass_MacroParameter::OwningMacro() const {
  return ParentVardok ? dynamic_cast<TVClass_Macro*>(ParentVardok->ParentVardok) : nullptr;
}

// Derives FinalValue from RecordValue, which itself stays as it is. On the way it may correct the
// state and the detection limit properties, and the list's detection limit methods depend on that.
// A parameter without an owning macro is formatted as numeric.
void TVClass_MacroParameter::FormatValue() {
  const TVClass_Macro* macro = OwningMacro();
  const TMacroType m = macro ? macro->MacroType() : mpmact_Numeric;
  const TVClass_FieldDef* def = ParameterDef();
  const bool hasDef = HasDefinition(def);
  // A numeric formula needs a number in each place, so a value that is not there counts as 0;
  // texts and conditions get an empty one.
  const QString nothing = m == mpmact_Numeric ? QStringLiteral("0") : QString();
  QString value = RecordValue();

  switch (ParameterState()) {
    // These two states leave at once, so no default, prefix or suffix is applied to them.
    case mpast_undefined:
    case mpast_ParameterMissing:
      SetFinalValue(nothing);
      return;
    case mpast_EmptyValue:
      if (ParameterFormat() == mpfmt_UseDefaultValue) {
        value = FormatArgument().trimmed();
        // A default may be written with a decimal comma: "D(0,5)" on a numeric field gives "0.5".
        // For other fields the comma is kept, as it may be part of the text.
        if (hasDef && def->IsNumeric()) value.replace(u',', u'.');
      } else {
        value = nothing;
      }
      break;
    case mpast_RecordValue: {
      const TMacroParameterType t = ParameterType();
      // Values of the other parameter types skip recoding and the detection limit rules and go
      // straight to the final step.
      if (t != mpaty_VardokObject && t != mpaty_DataType && t != mpaty_RecordStructure) break;
      if (ParameterFormat() == mpfmt_DictionaryRecode && hasDef) {
        if (const TVClass_Dictionary* dic = def->DICT_GetDictionary()) {
          value = dic->SEARCH_CODEGetDefaultNormText(value);
          value.replace(u',', u'.');
          // A recoded text can hold several values divided by "|", and the format argument picks
          // one, counted from 1. With "10|20|30", "R(2)" gives "20" and "R(4)" gives an empty
          // value; without a usable number the whole list stays.
          if (value.contains(u'|') && Format().size() > 1) {
            bool ok = false;
            const qint32 n = FormatArgument().trimmed().toInt(&ok);
            const QStringList items = value.split(u'|');
            if (ok && n >= 1) value = n <= items.size() ? items.at(n - 1) : QString();
          }
        }
      }
      // In these values a minus sign marks a result below the detection limit, unless the field
      // allows real negative values. Object values are left out, so their sign is an ordinary one.
      if ((t == mpaty_DataType || t == mpaty_RecordStructure) && !(hasDef && def->MesParamNegativeAllowed())) {
        double v = 0;
        if (StrTryParseFloat(value, v)) {
          // A missing value code is a number but not a measurement. It becomes 0 and the state
          // changes to empty, so that HasParametersState and HasOnlyDetectionLimits called
          // afterwards do not take it for a value.
          if (IsMissingValueCode(v)) {
            value = QStringLiteral("0");
            SetParameterState(mpast_EmptyValue);
          } else {
            // A value can carry its limit as a flag instead of a sign. Both forms are brought to
            // the signed one here: 0.2 with the flag becomes -0.2, and the code below has one case
            // to handle.
            if (v > 0 && BelowDetectionLimit()) {
              value = QLatin1Char('-') + value;
              v = -v;
            }
            if (v < 0) {
              SetBelowDetectionLimit(true);
              SetBelowDetectionValue(v);
            }
            double factor = 0;
            // The limit is replaced by a share of it, made positive again: -0.2 with "B(0.5)"
            // gives -0.2 * 0.5 * -1 = 0.1. If the argument is not a number, the negative value
            // stays.
            if (BelowDetectionLimit() && ParameterFormat() == mpfmt_CalcDetectionLimit &&
                StrTryParseFloat(FormatArgument(), factor))
              value = StrFormatFloatShort(v * factor * -1);
          }
        }
      }
      break;
    }
  }
  if (m == mpmact_Numeric) {
    if (hasDef && def->EditExponent()) value = StrExpandExponent(value);
    // Brackets keep the sign apart from an operator before it: "5-$X$" with -3 becomes "5-(-3)"
    // and not "5--3".
    if (value.trimmed().startsWith(u'-')) value = QLatin1Char('(') + value + QLatin1Char(')');
  } else if (m == mpmact_Text && ParameterType() != mpaty_VardokObjectTranslate && !value.isEmpty()) {
    // Prefix and suffix belong to the value, so an empty one drops them as well. Condition macros
    // do not get them either, since their value goes into a record field and must stay comparable.
    value = TextBefore() + value + TextAfter();
  }
  SetFinalValue(value);
}

// ---- TVClass_MacroParameters ---------------------------------------------------------------

void TVClass_MacroParameters::InitProperties() {
  inherited::InitProperties();
  LoadClassCollection(TVClass_MacroParameter::StaticClass());
}

void TVClass_MacroParameters::GetCollectionClassInfo(TCollectionOptions& CollectionOptions) const {
  inherited::GetCollectionClassInfo(CollectionOptions);
  CollectionOptions.CollectionClass = TVClass_MacroParameter::StaticClass();
}

// The loops below use the result without a nil check, so the collection must hold nothing but
// macro parameters.
TVClass_MacroParameter* TVClass_MacroParameters::Item(qint32 AIndex) const {
  return dynamic_cast<TVClass_MacroParameter*>(CollectionItemClass(AIndex));
}

// Compares the name alone and returns the first match, so parameters that differ only in their
// condition are not told apart. The overload below compares the condition too.
TVClass_MacroParameter* TVClass_MacroParameters::FindMacroParameter(const QString& AParameter) const {
  for (qint32 i = 0; i < Count(); ++i)
    if (Item(i)->Parameter().compare(AParameter, Qt::CaseInsensitive) == 0) return Item(i);
  return nullptr;
}

TVClass_MacroParameter* TVClass_MacroParameters::FindMacroParameter(const TVClass_MacroParameter* AMacroParameter) const {
  for (qint32 i = 0; i < Count(); ++i)
    if (Item(i)->IsSameMacroParameter(AMacroParameter)) return Item(i);
  return nullptr;
}

// Compares with case, unlike the searches by name, because BuildFinalMacro also replaces
// references with case: "$a$" and "$A$" each need an entry of their own.
TVClass_MacroParameter* TVClass_MacroParameters::FindRelation(const QString& ARelation) const {
  for (qint32 i = 0; i < Count(); ++i)
    if (Item(i)->ParameterRelation() == ARelation) return Item(i);
  return nullptr;
}

bool TVClass_MacroParameters::HasParametersState(TMacroParameterState AState) const {
  for (qint32 i = 0; i < Count(); ++i)
    if (Item(i)->ParameterState() == AState) return true;
  return false;
}

bool TVClass_MacroParameters::HasParametersType(TMacroParameterType AType) const {
  for (qint32 i = 0; i < Count(); ++i)
    if (Item(i)->ParameterType() == AType) return true;
  return false;
}

bool TVClass_MacroParameters::HasParametersFormat(TMacroParameterFormat AFormat) const {
  for (qint32 i = 0; i < Count(); ++i)
    if (Item(i)->ParameterFormat() == AFormat) return true;
  return false;
}

void TVClass_MacroParameters::RemoveParametersByState(TMacroParameterState AState, bool AIgnoreTextParams) {
  // Runs from the end, so that freeing an entry does not move those still to be visited.
  for (qint32 i = Count() - 1; i >= 0; --i) {
    const TVClass_MacroParameter* p = Item(i);
    if (p->ParameterState() == AState && !(AIgnoreTextParams && p->IsTextParameter())) AtFree(i);
  }
}

void TVClass_MacroParameters::RemoveParametersByType(TMacroParameterType AType) {
  for (qint32 i = Count() - 1; i >= 0; --i)
    if (Item(i)->ParameterType() == AType) AtFree(i);
}

void TVClass_MacroParameters::FormatValues() {
  for (qint32 i = 0; i < Count(); ++i) Item(i)->FormatValue();
}

bool TVClass_MacroParameters::HasTextParameter() const {
  for (qint32 i = 0; i < Count(); ++i)
    if (Item(i)->IsTextParameter()) return true;
  return false;
}

// Tells whether no parameter contributes a real measured value. Parameters without a record value
// are passed over, so a list without values gives true. A limit converted by "B" counts as a real
// value. FormatValues must have run, because it sets the flag for negative values.
bool TVClass_MacroParameters::HasOnlyDetectionLimits() const {
  for (qint32 i = 0; i < Count(); ++i) {
    const TVClass_MacroParameter* p = Item(i);
    if (p->ParameterState() != mpast_RecordValue) continue;
    if (!p->BelowDetectionLimit() || p->ParameterFormat() == mpfmt_CalcDetectionLimit) return false;
  }
  return true;
}

// Limits are stored as negative numbers, so the minimum is the one with the greatest amount: of
// -0.5 and -0.1 it is -0.5. A result of 0 means there was none, as only values below 0 are
// considered. The values come from FormatValue.
double TVClass_MacroParameters::GetMinBelowDetectionValue() const {
  double r = 0;
  bool found = false;
  for (qint32 i = 0; i < Count(); ++i) {
    const TVClass_MacroParameter* p = Item(i);
    if (p->ParameterState() != mpast_RecordValue || !p->BelowDetectionLimit() ||
        p->ParameterFormat() == mpfmt_CalcDetectionLimit || !(p->BelowDetectionValue() < 0))
      continue;
    if (!found || p->BelowDetectionValue() < r) r = p->BelowDetectionValue();
    found = true;
  }
  return r;
}

double TVClass_MacroParameters::GetMaxBelowDetectionValue() const {
  double r = 0;
  // The flag is needed because r starts at 0, which is greater than any limit; without it no
  // negative value would replace the start.
  bool found = false;
  for (qint32 i = 0; i < Count(); ++i) {
    const TVClass_MacroParameter* p = Item(i);
    if (p->ParameterState() != mpast_RecordValue || !p->BelowDetectionLimit() ||
        p->ParameterFormat() == mpfmt_CalcDetectionLimit || !(p->BelowDetectionValue() < 0))
      continue;
    if (!found || p->BelowDetectionValue() > r) r = p->BelowDetectionValue();
    found = true;
  }
  return r;
}

// ---- TVClass_Macro -------------------------------------------------------------------------

void TVClass_Macro::InitProperties() {
  inherited::InitProperties();
  InitProperty<TV_PropertyString>(1);
  InitProperty<TV_PropertyByte>(2);
  InitProperty<TV_PropertyString>(3);
  InitVardokClass<TVClass_MacroParameters>(4, 1);
  InitVardokClass<TVClass_Record>(5, 2);
  InitVardokClass<TVClass_FieldDefs>(6, 3);
}

TVClass_Record* TVClass_Macro::SelectionRecord() const { return GetObjectAs<TVClass_Record>(5); }
TVClass_FieldDefs* TVClass_Macro::SelectionFieldDefs() const { return GetObjectAs<TVClass_FieldDefs>(6); }

// Works on a copy of the text, so the macro itself keeps its references for BuildFinalMacro. A "$"
// without a partner ends the search and stays plain text. References already in the list are kept,
// so a second call adds nothing for them.
void TVClass_Macro::PrepareMacroParameters() {
  QString rest = Macro();
  TVClass_MacroParameters* params = MacroParameters();
  for (;;) {
    const qsizetype open = rest.indexOf(u'$');
    if (open < 0) break;
    const qsizetype close = rest.indexOf(u'$', open + 1);
    if (close < 0) break;
    const QString relation = rest.mid(open, close - open + 1);
    // The reference is cut out before the check for a repeat; otherwise a repeated one would be
    // found again at the same place and the loop would not end.
    rest.remove(open, close - open + 1);
    if (params->FindRelation(relation)) continue;
    TVClass_MacroParameter* p = params->AddParameter();
    p->SetParameterRelation(relation);
    p->ParseRelation();
  }
}

void TVClass_Macro::SetParsingInfo(const TVClass_MacroParameter* AParsed) {
  TVClass_MacroParameters* params = MacroParameters();
  // Goes through the whole list instead of stopping at the first match, because references with
  // different formats can stand for the same parameter.
  for (qint32 i = 0; i < params->Count(); ++i)
    if (params->Item(i)->IsSameMacroParameter(AParsed)) params->Item(i)->SetParsingInfo(AParsed);
}

void TVClass_Macro::SetValueInfo(const TVClass_MacroParameter* AParsed) {
  TVClass_MacroParameters* params = MacroParameters();
  for (qint32 i = 0; i < params->Count(); ++i)
    if (params->Item(i)->IsSameMacroParameter(AParsed)) params->Item(i)->SetValueInfo(AParsed);
}

// Resets the states only. Old values stay in RecordValue, but FormatValue ignores them while the
// state is undefined.
void TVClass_Macro::ResetValueInfo() {
  TVClass_MacroParameters* params = MacroParameters();
  for (qint32 i = 0; i < params->Count(); ++i) params->Item(i)->ResetValueInfo();
}

// Reads FinalValue, so the parameters must be formatted first. It starts from the original text
// each time and can therefore be repeated with new values.
void TVClass_Macro::BuildFinalMacro() {
  QString final = Macro();
  const TVClass_MacroParameters* params = MacroParameters();
  if (MacroType() != mpmact_Condition) {
    for (qint32 i = 0; i < params->Count(); ++i)
      final.replace(params->Item(i)->ParameterRelation(), params->Item(i)->FinalValue(), Qt::CaseSensitive);
    SetPVString(3, final);
    return;
  }
  TVClass_Record* record = SelectionRecord();
  TVClass_FieldDefs* defs = SelectionFieldDefs();
  // Both are emptied first, so that the definition added in round i gets position i, the same
  // position its value takes in the record.
  record->Clear();
  defs->FreeAll();
  for (qint32 i = 0; i < params->Count(); ++i) {
    const TVClass_MacroParameter* p = params->Item(i);
    const QString relation = p->ParameterRelation();
    // The number keeps field names apart when references are alike except for case, and the "$"
    // signs at both ends are dropped: "$A$" as the first parameter becomes "FLD0#A", and the
    // condition then reads "$FLD0#A$".
    const QString field = QStringLiteral("FLD%1#").arg(i) + relation.mid(1, relation.size() - 2);
    // A copy is needed because name and type are changed below, while the parameter's own
    // definition must keep its field.
    auto* def = static_cast<TVClass_FieldDef*>(defs->AddClassCopyToCollection(p->ParameterDef()));
    def->SetField_Name(field);
    if (!HasDefinition(p->ParameterDef())) def->SetFieldTypeType(vardft_Text);
    // A count is a whole number whatever the type of the counted field. This comes after the
    // fallback to text so that it also holds for a parameter without a definition.
    if (p->StatisticType() == mpstat_Count) def->SetFieldTypeType(vardft_Int);
    record->SetValue(i, p->FinalValue());
    final.replace(relation, QLatin1Char('$') + field + QLatin1Char('$'), Qt::CaseSensitive);
  }
  SetPVString(3, final);
}

// A text macro is returned without its first three characters, which gives an empty text if there
// are no more than three. In the other types each comma becomes a point, so "0,5" is read as "0.5"
// and a comma cannot serve as a separator.
QString TVClass_Macro::CalculationMacro() const {
  if (MacroType() == mpmact_Text) return FinalMacro().mid(3);
  QString r = FinalMacro();
  r.replace(u',', u'.');
  return r;
}

// ---- TVClass_Macros ------------------------------------------------------------------------

void TVClass_Macros::InitProperties() {
  inherited::InitProperties();
  LoadClassCollection(TVClass_Macro::StaticClass());
}

void TVClass_Macros::GetCollectionClassInfo(TCollectionOptions& CollectionOptions) const {
  inherited::GetCollectionClassInfo(CollectionOptions);
  CollectionOptions.CollectionClass = TVClass_Macro::StaticClass();
}

TVClass_Macro* TVClass_Macros::Item(qint32 AIndex) const {
  return dynamic_cast<TVClass_Macro*>(CollectionItemClass(AIndex));
}

TVClass_Macro* TVClass_Macros::FindMacro(const QString& AMacro) const {
  for (qint32 i = 0; i < Count(); ++i)
    if (Item(i)->Macro() == AMacro) return Item(i);
  return nullptr;
}

// A new macro has only its text and type; the caller must still run PrepareMacroParameters to get
// its parameters. A macro found by its text keeps its type, even if AMacroType differs.
TVClass_Macro* TVClass_Macros::CheckAddMacro(const QString& AMacro, TMacroType AMacroType) {
  if (AMacro.isEmpty()) return nullptr;
  if (TVClass_Macro* m = FindMacro(AMacro)) return m;
  auto* m = AddClassToCollection<TVClass_Macro>();
  m->SetMacro(AMacro);
  m->SetMacroType(AMacroType);
  return m;
}

void TVClass_Macros::SetParsingInfo(const TVClass_MacroParameter* AParsed) {
  for (qint32 i = 0; i < Count(); ++i) Item(i)->SetParsingInfo(AParsed);
}

void TVClass_Macros::SetValueInfo(const TVClass_MacroParameter* AParsed) {
  for (qint32 i = 0; i < Count(); ++i) Item(i)->SetValueInfo(AParsed);
}

// One parameter in the state is enough to free the whole macro. With AIgnoreTextParameter, any
// text parameter spares the macro, even if another parameter has the state;
// RemoveParametersByState instead checks both on the same parameter.
void TVClass_Macros::RemoveMacrosByState(TMacroParameterState AState, bool AIgnoreTextParameter) {
  for (qint32 i = Count() - 1; i >= 0; --i) {
    const TVClass_MacroParameters* params = Item(i)->MacroParameters();
    if (!params->HasParametersState(AState)) continue;
    if (AIgnoreTextParameter && params->HasTextParameter()) continue;
    AtFree(i);
  }
}

void TVClass_Macros::RemoveMacrosByType(TMacroParameterType AType) {
  for (qint32 i = Count() - 1; i >= 0; --i)
    if (Item(i)->MacroParameters()->HasParametersType(AType)) AtFree(i);
}

bool TVClass_Macros::HasMacroParameter(const QString& AParameter) const {
  for (qint32 i = 0; i < Count(); ++i)
    if (Item(i)->MacroParameters()->FindMacroParameter(AParameter)) return true;
  return false;
}

// The comparison is by name alone, so a reference stays as long as some macro uses its name, even
// with another condition.
void TVClass_Macros::RemoveUselessParameterReferences(TVClass_MacroParameters* AParameterReferences) const {
  for (qint32 i = AParameterReferences->Count() - 1; i >= 0; --i)
    if (!HasMacroParameter(AParameterReferences->Item(i)->Parameter())) AParameterReferences->AtFree(i);
}

// Belongs after the values are set and before BuildFinalMacros, which would otherwise insert the
// final values of the previous run.
void TVClass_Macros::FormatValues() {
  for (qint32 i = 0; i < Count(); ++i) Item(i)->MacroParameters()->FormatValues();
}

void TVClass_Macros::BuildFinalMacros() {
  for (qint32 i = 0; i < Count(); ++i) Item(i)->BuildFinalMacro();
}

bool TVClass_Macros::HasMacroParametersFormat(TMacroParameterFormat AFormat) const {
  for (qint32 i = 0; i < Count(); ++i)
    if (Item(i)->MacroParameters()->HasParametersFormat(AFormat)) return true;
  return false;
}

// Call it before filling in new values: a parameter that then gets none is formatted as missing
// instead of repeating its old value.
void TVClass_Macros::ResetValueInfo() {
  for (qint32 i = 0; i < Count(); ++i) Item(i)->ResetValueInfo();
}
