// Text translation of object data: the object-level entries that pick language,
// structure and record for the macro expander, layer descriptions from configured
// macros, the parameters a table's macros may use, the tags of the translation
// page producer and the parser messages.

#include <QDateTime>
#include <QRegularExpression>

#include "framework/config/vardok_config.h"
#include "core/name_value_lists.h"
#include "core/number_text.h"
#include "core/process_values.h"
#include "core/text_primitives.h"
#include "data/objects/macro_batch.h"
#include "data/objects/vardok_object.h"
#include "data/objects/vardok_object_texts.h"
#include "model/links/calculated_loc_type_vars.h"
#include "model/measurements/measurement_description.h"
#include "model/objecttypes/object_type.h"
#include "model/objecttypes/object_type_definitions.h"
#include "model/tables/field_def.h"
#include "model/tables/field_defs.h"
#include "model/tables/record.h"
#include "model/tables/table_description.h"
#include "model/tables/table_structure.h"

// Expands text macros into finished texts for one object, its records and its layer descriptions.
// The TRANSLATE_RecordData and general-data overloads fill in defaults and end in a single one,
// which settles the language and calls TRANSLATE_ExpandMacroText. TRANSLATE_GenerateDescription
// builds on this and writes its result into the record. Separately, the page producer cuts a
// template at its "<#...>" tags, and TRANSLATE_OnMacroText supplies the replacements. The language
// below is shared by the whole process and atomic, so it can be read while another thread sets it.
std::atomic<qint32> CurrentTranslateLanguage{0};

// ---- The translation page producer ------------------------------------------------------------

QString TranslateTagParam(const QStringList& ATagParams, const QString& AName) {
  for (const QString& line : ATagParams) {
    const qsizetype eq = line.indexOf(u'=');
    // A line without a name before the equals sign is skipped. The first matching line wins, and
    // later equals signs stay part of the value.
    if (eq > 0 && line.left(eq).trimmed().compare(AName, Qt::CaseInsensitive) == 0) {
      QString v = line.mid(eq + 1).trimmed();
      // Takes off one surrounding pair of quotes; the size check keeps a single quote character
      // from counting as both ends.
      if (v.size() >= 2 && v.startsWith(u'"') && v.endsWith(u'"')) v = v.mid(1, v.size() - 2);
      return v;
    }
  }
  return QString();
}

// Copies the text between tags and puts in what the event returns: "a<#X N=1>b" calls it with "X"
// and "N=1" and gives "a", the replacement and "b".
QString TVardokTranslateCOREProducer::ContentFromString(const QString& ATemplate) {
  QString result;
  qsizetype from = 0;
  while (true) {
    const qsizetype open = ATemplate.indexOf(QLatin1String("<#"), from);
    if (open < 0) break;
    const qsizetype close = ATemplate.indexOf(u'>', open + 2);
    // An opening without a closing bracket is no tag; the rest of the template is then copied
    // literally after the loop.
    if (close < 0) break;
    // "<#Tag A=1 B=2>": the tag name, then name=value parameters separated by blanks.
    const QStringList words =
        ATemplate.mid(open + 2, close - open - 2).split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts);
    QString replace;
    // An empty tag "<#>" does not reach the event and simply disappears, as does every tag when no
    // event is set.
    if (!words.isEmpty() && OnHTMLTag) OnHTMLTag(this, words.first(), words.mid(1), replace);
    result += QStringView(ATemplate).mid(from, open - from);
    result += replace;
    from = close + 1;
  }
  result += QStringView(ATemplate).mid(from);
  return result;
}

// ---- Record and general-data translation --------------------------------------------------------

QString TVClass_VardokObject::TRANSLATE_RecordData(const QString& ATextMacro, qint32 a, const QString& AUnitSystem,
                                                   const TVClass_Record* ATranslateRecord,
                                                   const TVClass_TableStructure* ATableStructure,
                                                   const TLTO_CalculatedLocTypeVars* ATheValueList,
                                                   TVardokFieldType& ACalcVarType, const QString& AnInvid,
                                                   TSVO_TransOpts ATransOpts) {
  // An empty macro skips the expansion, so ACalcVarType keeps the value the caller gave it.
  if (ATextMacro.isEmpty()) return QString();
  // Language 0 means automatic and is replaced here, before the expander sees it; the other
  // overloads can pass 0 on untouched.
  const qint32 language = a == 0 ? MacroLanguageID(this) : a;
  return TRANSLATE_ExpandMacroText(ATextMacro, language, AUnitSystem, ATranslateRecord, ATableStructure,
                                   ATheValueList, ATransOpts, ACalcVarType, AnInvid);
}

QString TVClass_VardokObject::TRANSLATE_RecordData(const QString& TextMacro, qint32 TranslateLanguage,
                                                   const QString& AUnitSystem, const TVClass_Record* TranslateRecord,
                                                   const TVClass_TableStructure* TableStructure,
                                                   const TLTO_CalculatedLocTypeVars* TheValueList,
                                                   TSVO_TransOpts TransOpts) {
  // The computed field type is dropped here; callers who need it use the overload with
  // ACalcVarType.
  TVardokFieldType kind = vardft_Text;
  return TRANSLATE_RecordData(TextMacro, TranslateLanguage, AUnitSystem, TranslateRecord, TableStructure,
                              TheValueList, kind, QString(), TransOpts);
}

QString TVClass_VardokObject::TRANSLATE_RecordData(const QString& TextMacro, qint32 TranslateLanguage,
                                                   const QString& AUnitSystem, const TVClass_Record* TranslateRecord,
                                                   const TVClass_TableStructure* TableStructure,
                                                   TSVO_TransOpts TransOpts) {
  // No value list: macros are expanded without precalculated variables.
  return TRANSLATE_RecordData(TextMacro, TranslateLanguage, AUnitSystem, TranslateRecord, TableStructure, nullptr,
                              TransOpts);
}

QString TVClass_VardokObject::TRANSLATE_RecordData(const QString& ATextMacro, qint32 ALanguage,
                                                   const QString& AUnitSystem, const TVClass_Record* ARecord,
                                                   const TVClass_TableStructure* AStructure, quint32 AOptions) {
  return TRANSLATE_RecordData(ATextMacro, ALanguage, AUnitSystem, ARecord, AStructure, TransOptsFromBits(AOptions));
}

TSVO_TransOpts TransOptsFromBits(quint32 ABits) {
  TSVO_TransOpts options;
  // Bit n stands for the option with ordinal n, up to and including to_SymboltoGK: 5 is binary 101
  // and selects options 0 and 2. Higher bits are ignored.
  for (quint8 bit = 0; bit <= quint8(to_SymboltoGK); ++bit)
    if (ABits & (1u << bit)) options.Include(TSVO_TransOpt(bit));
  return options;
}

QString TVClass_VardokObject::TRANSLATE_GeneralData(const QString& TextMacro, qint32 TranslateLanguage,
                                                    const QString& AUnitSystem,
                                                    const TLTO_CalculatedLocTypeVars* TheValueList,
                                                    TVardokFieldType& CalcVarType, const QString& AnInvid,
                                                    TSVO_TransOpts TransOpts) {
  // General data means no record, with the structure of type 1 as context. An object type without
  // that structure passes null on.
  return TRANSLATE_RecordData(TextMacro, TranslateLanguage, AUnitSystem, nullptr, TABLES_FindDataStructure(1, false),
                              TheValueList, CalcVarType, AnInvid, TransOpts);
}

QString TVClass_VardokObject::TRANSLATE_GeneralData(const QString& TextMacro, qint32 TranslateLanguage,
                                                    const QString& AUnitSystem, TSVO_TransOpts TransOpts) {
  return TRANSLATE_GeneralData(TextMacro, TranslateLanguage, AUnitSystem, nullptr, TransOpts);
}

QString TVClass_VardokObject::TRANSLATE_GeneralData(const QString& TextMacro, qint32 TranslateLanguage,
                                                    const QString& AUnitSystem,
                                                    const TLTO_CalculatedLocTypeVars* TheValueList,
                                                    TSVO_TransOpts TransOpts) {
  // The method called differs from this one in the case of its name and takes AnInvid ahead of the
  // value list; here AnInvid is empty.
  return Translate_GeneralData(TextMacro, TranslateLanguage, AUnitSystem, QString(), TheValueList, TransOpts);
}

QString TVClass_VardokObject::Translate_GeneralData(const QString& TextMacro, qint32 TranslateLanguage,
                                                    const QString& AUnitSystem, const QString& AnInvid,
                                                    const TLTO_CalculatedLocTypeVars* TheValueList,
                                                    TSVO_TransOpts TransOpts) {
  TVardokFieldType kind = vardft_Text;
  return TRANSLATE_GeneralData(TextMacro, TranslateLanguage, AUnitSystem, TheValueList, kind, AnInvid, TransOpts);
}

// ---- Layer descriptions ---------------------------------------------------------------------

QString TVClass_VardokObject::TRANSLATE_GenerateDescription(TVClass_Record* TranslateRecord,
                                                            const TVClass_TableStructure* TableStructure,
                                                            qint32 GDescNr, qint32 ActLayerID) {
  // -1 stands for no description field, and without record or structure there is nothing to fill;
  // the record stays unchanged.
  if (GDescNr == -1 || !TranslateRecord || !TableStructure) return QString();
  const QString desc = TableStructure->StructureDescriptor();
  QString macro;
  // This structure has a fixed macro, so the configuration and the object type are not asked.
  if (desc.compare(QLatin1String("IBBSGRND"), Qt::CaseInsensitive) == 0) {
    macro = QStringLiteral(
        "$DEPTH$ $PARTTYPE[ ]$$DOMFRACT$$[, ]SECFRACT$$[, ]RDENSITY$$[, ]CONSIST$$[, ]CEMENT$$[, ]STRENGTH$$[, "
        "]STRUCPROP$$[, ]COLOUR$$[, ]ADDCOMP$");
  } else {
    // An ActLayerID of -1 selects the main layer text, any other value the sub-layer text.
    const QString key = ActLayerID == -1 ? QStringLiteral("MainLayerDescription") : QStringLiteral("SubLayerDescription");
    if (VardokConfig) {
      // The search goes from special to general: first "Z1SRCLAS_MainLayerDescription" for that
      // structure, then plain "MainLayerDescription". If both are empty, the object type supplies
      // the macro.
      macro = StrListGetValue(VardokConfig->TextMacros, desc + u'_' + key);
      if (macro.isEmpty()) macro = StrListGetValue(VardokConfig->TextMacros, key);
    }
    if (macro.isEmpty())
      if (const TVClass_ObjectTypeDefinitions* defs = VardokObjectDefinitions())
        defs->GetObjectTypeVarValueByType(ObjectDescriptor(), 13, macro);
  }
  // Uses the language of the table rather than CurrentTranslateLanguage, because the text is
  // stored in the record and must not vary with the current output language.
  QString text = TRANSLATE_RecordData(macro, TableStructure->Description()->Tab_Language(), CurrentUnitSystemID(),
                                      TranslateRecord, TableStructure, TSVO_TransOpts{});
  // When the first parts of the macro are empty, the text can begin with separators: ", fine sand"
  // becomes "fine sand". Commas and blanks further inside are kept.
  qsizetype lead = 0;
  while (lead < text.size() && (text.at(lead) == u' ' || text.at(lead) == u',')) ++lead;
  text.remove(0, lead);
  const TVClass_FieldDef* target = TableStructure->FieldDefs()->FieldDef(GDescNr);
  // A field without a usable length gets a limit of 4096 characters.
  const qint32 length = target && target->Field_Len() > 0 ? target->Field_Len() : 4096;
  // QString cuts by UTF-16 units while the limit counts characters, so the limit is converted
  // before truncating.
  text.truncate(StrCharacterUnits(text, length));
  // The emptiness check has to come first, as there may be no character to raise. Only this
  // structure gets a capital at the start.
  if (!text.isEmpty() && desc.compare(QLatin1String("Z1SRCLAS"), Qt::CaseInsensitive) == 0)
    text[0] = text.at(0).toUpper();
  // Also written when the text is empty, which clears an older description.
  TranslateRecord->SetValue(GDescNr, text);
  // Marks the row as changed, so that the new text counts as an update of the record.
  TranslateRecord->SetRecordState(trst_update);
  return text;
}

// ---- Parameters of a table's macros ------------------------------------------------------

void TVClass_VardokObject::TRANSLATE_BuildParameters(const QString& TabDesc, TVClass_VardokTree* Tree,
                                                     TVClass_VardokTreeNode* ParentNode, bool AddLocVars) {
  const TVClass_TableStructure* s = TABLES_FindDataStructure(TabDesc);
  if (!s) return;
  // -1 means no kind. Type 2 gives kinds 1 and 2, type 28 gives 12 and -1, and a type outside the
  // branches keeps both at -1.
  qint32 kind1 = -1, kind2 = -1;
  const qint32 type = StructureType(s);
  if (type == 2 || type == 19 || type == 40) {
    kind1 = 1;
    kind2 = 2;
  } else if ((type >= 4 && type <= 8) || type == 15 || (type >= 27 && type <= 32)) {
    kind1 = 12;
  } else if (type == 9) {
    kind1 = 4;
  }
  const TVClass_ObjectTypeDefinitions* defs = VardokObjectDefinitions();
  // The table's own parameters are added in every case; the second call adds the location
  // variables of the chosen kinds under the same parent node.
  defs->BuildObjectTypeParameters(Tree, ParentNode, ObjectDescriptor(), TabDesc, -1, -1, 1, QString());
  if (AddLocVars)
    defs->BuildObjectTypeParameters(Tree, ParentNode, ObjectDescriptor(), TabDesc, kind1, kind2, 8, QString());
}

// ---- Producer tags and parser messages ------------------------------------------------------

void TVClass_VardokObject::TRANSLATE_OnMacroText(TVardokTranslateCOREProducer* Sender, const QString& TagString,
                                                 const QStringList& TagParams, QString& ReplaceText) {
  if (!Sender) return;
  // Producer type and tag name must fit together. For other combinations ReplaceText is left
  // alone, and the producer then drops the tag.
  if (Sender->FProducerType == transpt_MesUnit && TagString.compare(QLatin1String("MesUnit"), Qt::CaseInsensitive) == 0) {
    // Producers built from a field name alone carry no structure, so there is no unit to look up.
    if (!Sender->FTableStructure) return;
    const TVClass_FieldDef* f =
        Sender->FTableStructure->FieldDefs()->FindFieldDef(TranslateTagParam(TagParams, QStringLiteral("FieldName")));
    if (f)
      ReplaceText = TRANSLATE_GetFieldUnitText(Sender->FTableStructure, nullptr, f, Sender->FTranslateLanguage,
                                               Sender->FUnitSystem, QString());
  } else if (Sender->FProducerType == transpt_ParamExt &&
             TagString.compare(QLatin1String("ParamExt"), Qt::CaseInsensitive) == 0) {
    // FFieldName has the form "type:field", split at the first colon: "AB:CD" gives "AB" and "CD".
    // Without a colon both parts are empty, and the description is still asked.
    const qsizetype colon = Sender->FFieldName.indexOf(u':');
    const QString dataType = colon < 0 ? QString() : Sender->FFieldName.left(colon);
    const QString field = colon < 0 ? QString() : Sender->FFieldName.mid(colon + 1);
    if (VardokMeasurementDescription)
      ReplaceText = VardokMeasurementDescription->COMPLEX_GetFieldProperty(
          dataType, field, TranslateTagParam(TagParams, QStringLiteral("ExtType")));
  }
}

void TVClass_VardokObject::FireParserMessage(const QString& AMessage) {
  if (!FOnParserMessage) return;
  // The message is held back only if each condition applies: this object type, a global definition
  // of it and a version below 3.4.3. If the definitions or the type are missing, the message is
  // sent.
  if (ObjectDescriptor().compare(QLatin1String("ABDBSEP3"), Qt::CaseInsensitive) == 0)
    if (const TVClass_ObjectTypeDefinitions* system = GlobalObjectTypeDefinitions())
      if (const TVClass_ObjectType* type = system->FindObjectType(QStringLiteral("ABDBSEP3")))
        if (type->VersionIsLower(QStringLiteral("3.4.3"))) return;
  FOnParserMessage(AMessage);
}

// ---- Run-time macros ------------------------------------------------

QString TVClass_VardokObject::RUNTIME_CalcSimpleMacros(const QString& Macro) {
  TLTO_CalculatedLocTypeVars vars;
  // Read once for both variables, so date and time belong to the same moment even around midnight.
  const QDateTime now = QDateTime::currentDateTime();
  // Days are counted from 30 December 1899, so 1 January 1900 is day 2.
  const qint64 days = QDate(1899, 12, 30).daysTo(now.date());
  vars.Insert(TLTO_CalculatedLocTypeVar(11, QString::number(days)));
  // The time is given as a fraction of the day: noon is 43200000 / 86400000 = 0.5, written with
  // the decimal sign of the locale.
  vars.Insert(TLTO_CalculatedLocTypeVar(12, StrFormatFloatLocale(now.time().msecsSinceStartOfDay() / 86400000.0)));
  // The list lives on this stack frame and is passed by address, so it may be used only during the
  // call.
  return TRANSLATE_GeneralData(Macro, CurrentTranslateLanguage.load(), CurrentUnitSystemID(), &vars, TSVO_TransOpts{});
}

