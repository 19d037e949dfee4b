// Dictionaries and tables: rows (code, long text, norm text) become codes, a
// dictionary becomes an editing table with one column per language, and an edited
// table refreshes the dictionary's codes.

#include <QSet>

#include "framework/classes/translation_types.h"
#include "core/messages.h"
#include "core/text_primitives.h"
#include "core/vardok_error.h"
#include "model/dictionaries/dictionary.h"
#include "model/dictionaries/id_list.h"
#include "model/tables/field_def.h"
#include "model/tables/field_defs.h"
#include "model/tables/record_conditions.h"
#include "model/tables/table.h"
#include "model/tables/table_dictionaries.h"

namespace {

// Without the translation types object the number itself serves as the name, so captions and
// messages still get a text.
QString LanguageName(quint16 ALanguage) {
  return VardokTranslationTypes ? VardokTranslationTypes->GetTypeName(ALanguage) : QString::number(ALanguage);
}

// A parameter text with "'" behind a trailing blank, so the blank survives editing.
QString KeepTrailingBlank(const QString& AText) { return AText.endsWith(u' ') ? AText + u'\'' : AText; }

// The type, transition and attribute names of type lists, for the three type columns.
void SetTypeColumns(TVClass_Record* ARecord, const TVClass_Dictionary& ADictionary,
                    const TVClass_DictionaryCodeTypes* ATypes, qint32 AFirstColumn) {
  if (!ATypes) return;
  ARecord->SetValue(AFirstColumn, ADictionary.TYPES_GetTypeNames(ATypes->Types()));
  ARecord->SetValue(AFirstColumn + 1, ADictionary.TYPES_GetTypeNames(ATypes->Transitions()));
  ARecord->SetValue(AFirstColumn + 2, ADictionary.TYPES_GetTypeNames(ATypes->Attributes()));
}

}  // namespace

// Turns rows of (code, long text, norm text) into dictionary codes, in row order. A repeated code
// throws, while a repeated long text is first made unique with its code. The sets hold only the
// rows of this table, so codes already in the dictionary are not compared here.
void TVClass_Table::DICTIONARY_FillFromTable(TVClass_Dictionary* ADictionary, bool AReadNorm) const {
  if (!ADictionary) return;
  QSet<QString> codes;
  QSet<QString> longs;
  QSet<QString> generated;
  for (qint32 r = 0; r < GetRecordCount(); ++r) {
    const TVClass_Record* record = GetRecord(r);
    const QString code = StrTrimRightBlanks(record->GetValue(0));
    QString longText = StrTrimRightBlanks(record->GetValue(1));
    const QString norm = AReadNorm ? StrTrimRightBlanks(record->GetValue(2)) : QString();
    // Rows lacking a code or a long text are skipped before the checks, so several empty rows
    // raise no double entry error.
    if (code.isEmpty() || longText.isEmpty()) continue;
    if (codes.contains(code)) throw EVardokError::CreateResFmt(1740, {code});
    if (longs.contains(longText)) {
      // A text that equals one made unique before is a double entry of its own.
      const bool madeBefore = generated.contains(longText);
      // Rows (A, Sand) and (B, Sand) store "Sand" and "Sand [B]". A later row (C, Sand [B]) throws
      // because its text was generated before, and (B, Sand) throws too if a plain "Sand [B]" came
      // earlier.
      if (!madeBefore) longText += QStringLiteral(" [") + code + u']';
      if (madeBefore || longs.contains(longText))
        throw EVardokError::CreateResFmt(1742,
                                         {LanguageName(ADictionary->Description()->DefaultStandard()), longText});
      generated.insert(longText);
    }
    ADictionary->Codes()->CODE_Add(code, longText, norm);
    codes.insert(code);
    longs.insert(longText);
  }
}

// Answers the loaded dictionary if there is one; otherwise builds it from the rows of this table
// and hands it over. Null comes back when a needed access function is not installed or the
// descriptor has no registration. Until AddLoadedDictionary takes it, the new dictionary belongs
// to this function, so an exception from a double code frees it.
TVClass_Dictionary* TVClass_Table::DICTIONARY_LoadDatabaseDictionary(const QString& ADictionaryDescriptor) const {
  if (TVClass_Dictionary* loaded = TableGetDictionary(ADictionaryDescriptor)) return loaded;
  const TTableDictionaryAccess& access = TableDictionaryAccess();
  TTableDatabaseDictionary source;
  if (!access.DatabaseDictionary || !access.AddLoadedDictionary ||
      !access.DatabaseDictionary(ADictionaryDescriptor, source))
    return nullptr;
  auto dictionary = TVClass_Dictionary::CreateRuntime();
  TVClass_DictionaryDescription* d = dictionary->Description();
  d->SetDescriptor(source.Descriptor);
  d->SetDisplayName(source.DisplayName);
  d->SetOptions(source.Options);
  d->SetDefaultStandard(source.DefaultStandard);
  d->SetDelimiters(source.Delimiters);
  // The rows that pass the registration's condition, as (code, long, norm).
  const qint32 code = FindFieldIndex(source.CodeField);
  const qint32 longText = FindFieldIndex(source.LongField);
  const qint32 norm = source.NormField.isEmpty() ? -1 : FindFieldIndex(source.NormField);
  // Without a code field or a long text field no row is read, and the dictionary is handed over
  // without codes.
  if (code >= 0 && longText >= 0) {
    auto rows = TVClass_Table::CreateRoot();
    // DICTIONARY_FillFromTable reads columns 0, 1 and 2, so the order of these three fields is
    // fixed.
    for (const char* f : {"CODE", "LONG", "NORM"}) rows->FieldDefs()->AddField(QString::fromLatin1(f), QStringLiteral("C"), 254, 0);
    for (qint32 r = 0; r < GetRecordCount(); ++r) {
      const TVClass_Record* record = GetRecord(r);
      if (!source.Condition.isEmpty() && !EvaluateRecordCondition(source.Condition, record, FieldDefs())) continue;
      TVClass_Record* row = rows->AppendRecord();
      row->SetValue(0, record->GetValue(code).trimmed());
      row->SetValue(1, record->GetValue(longText).trimmed());
      if (norm >= 0) row->SetValue(2, record->GetValue(norm).trimmed());
    }
    rows->DICTIONARY_FillFromTable(dictionary.get(), norm >= 0);
  }
  dictionary->Codes()->SortUp(false);
  return access.AddLoadedDictionary(std::move(dictionary));
}

// Lays out column 0 for the code, 1 for the database code, 2 for the options, 3 for the main
// language, then one per further language from 4 on, then the type columns if wanted. Values are
// written by these numbers, so the table must have no fields on entry. Rows follow for codes,
// parameters and type parameters, in that order.
void TVClass_Table::Dictionary_BuildTable(const TVClass_Dictionary* ADictionary, bool AForDictionaryEdit) {
  if (!ADictionary) return;
  TVClass_FieldDefs* defs = FieldDefs();
  const quint16 main = ADictionary->Description()->DefaultStandard();
  TVClass_FieldDef* code = defs->AddField(QStringLiteral("CODE_INP"), QStringLiteral("C"), 80, 0, GetMsgText(1778));
  code->SetIsRequired(true);
  code->SetField_Fmt(QStringLiteral("30"));
  defs->AddField(QStringLiteral("CODE_DB"), QStringLiteral("C"), 80, 0, GetMsgText(1779));
  defs->AddIntFieldDef(QStringLiteral("CODE_OPT"), GetMsgText(1367));
  TVClass_FieldDef* mainLong =
      defs->AddField(QStringLiteral("CODE_L") + QString::number(main), QStringLiteral("C"), 254, 0, LanguageName(main));
  mainLong->SetIsRequired(true);
  mainLong->SetField_Dic(QStringLiteral("@BTN3DOTS"));
  QList<quint16> further;
  const TIntegerList& languages = ADictionary->Codes()->Languages();
  for (qint32 i = 0; i < languages.Count(); ++i) {
    const quint16 language = static_cast<quint16>(languages[i]);
    // With main language 1 and languages 1, 5 and 7 the columns are CODE_L1 at 3, CODE_L5 at 4 and
    // CODE_L7 at 5. Skipping the main language keeps entry k of further in column 4 + k.
    if (language == main) continue;
    further.append(language);
    defs->AddField(QStringLiteral("CODE_L") + QString::number(language), QStringLiteral("C"), 254, 0,
                   LanguageName(language))
        ->SetField_Dic(QStringLiteral("@BTN3DOTS"));
  }
  const bool typeColumns = !AForDictionaryEdit && ADictionary->TypeParams()->Count() > 0;
  // Taken before the type columns are added, so it is the index of the first one: 6 with two
  // further languages.
  const qint32 typeColumn = defs->Count();
  if (typeColumns)
    for (const char* n : {"CODE_TYP1", "CODE_TYP2", "CODE_TYP3"})
      defs->AddField(QString::fromLatin1(n), QStringLiteral("C"), 254, 0, QString::fromLatin1(n));

  const TVClass_DictionaryCodes* codes = ADictionary->Codes();
  for (qint32 i = 0; i < codes->Count(); ++i) {
    const TVClass_DictionaryCode* c = codes->Code(i);
    if (!c) continue;
    TVClass_Record* record = AppendRecord();
    // The tag leads from the row back to the dictionary's own entry. Const is cast away for that,
    // so code that follows the tag can change the dictionary.
    record->VardokTag = const_cast<TVClass_DictionaryCode*>(c);
    record->SetValue(0, c->Code());
    // Categories have no column of their own and travel as the comment of the code cell.
    if (!c->CodeCategories().isEmpty()) record->GetValueExtWrite(0)->SetMesComment(c->CodeCategories());
    record->SetValue(1, c->CodeDB());
    record->SetValueInt(2, static_cast<qint32>(c->GetObjectCodeOpt()));
    record->SetValue(3, c->DefaultLong());
    for (qint32 k = 0; k < further.size(); ++k) {
      const TVClass_DictionaryCodeDef* def = c->CodeDefs() ? c->CodeDefs()->FindCodeDef(further[k]) : nullptr;
      if (def) record->SetValue(4 + k, def->Long());
    }
    if (typeColumns) SetTypeColumns(record, *ADictionary, c->CodeTypes(), typeColumn);
  }
  const TVClass_DictionaryParams* params = ADictionary->Params();
  for (qint32 i = 0; params && i < params->Count(); ++i) {
    const TVClass_DictionaryParam* p = params->Param(i);
    if (!p) continue;
    TVClass_Record* record = AppendRecord();
    record->VardokTag = const_cast<TVClass_DictionaryParam*>(p);
    record->SetValue(0, p->ParamName());
    // The name is compared in upper case, so "$trNumb1" counts as numbered. Outside dictionary
    // editing its content goes to the option column 2; otherwise it goes to the main language
    // column 3 like other parameters.
    const bool numbered = p->ParamName().toUpper().startsWith(QStringLiteral("$TRNUMB"));
    record->SetValue(numbered && !AForDictionaryEdit ? 2 : 3, KeepTrailingBlank(p->DefaultContent()));
    for (qint32 k = 0; k < further.size(); ++k)
      record->SetValue(4 + k, KeepTrailingBlank(p->ParamDefs() ? p->ParamDefs()->ParamContent(further[k]) : QString()));
  }
  const TVClass_DictionaryTypeParams* types = ADictionary->TypeParams();
  for (qint32 i = 0; types && i < types->Count(); ++i) {
    const auto* t = dynamic_cast<const TVClass_DictionaryTypeParam*>(types->CollectionItemClass(i));
    if (!t) continue;
    TVClass_Record* record = AppendRecord();
    record->VardokTag = const_cast<TVClass_DictionaryTypeParam*>(t);
    record->SetValue(0, QStringLiteral("$TYP") + QString::number(t->TypeID()));
    record->SetValueInt(2, static_cast<qint32>(t->TypeOption()));
    record->SetValue(3, t->TypeName());
    if (typeColumns) SetTypeColumns(record, *ADictionary, t->TypeTypes(), typeColumn);
  }
}

// Brings the dictionary into line with this table: rows update or add codes, and codes without a
// row are deleted at the end. A negative ANormTextIdx or ACategoriesIdx means that there is no
// such column. When a row throws, the rows before it are already applied and nothing has been
// deleted.
void TVClass_Table::Dictionary_RefreshCodes(TVClass_Dictionary* ADictionary, qint32 ACodeTextIdx, qint32 ALongTextIdx,
                                            qint32 ANormTextIdx, qint32 ACategoriesIdx, qint32 ADefaultCodeBaseOptions,
                                            const QString& AInputCategoriesCodes, bool ASEP3Mode,
                                            QStringList* AErrors) const {
  if (!ADictionary) return;
  TVClass_DictionaryCodes* codes = ADictionary->Codes();
  const QString descriptor = ADictionary->Description()->Descriptor();
  QSet<QString> seen;
  QStringList allowed;
  for (const QString& part : AInputCategoriesCodes.split(u','))
    if (!part.trimmed().isEmpty()) allowed.append(part.trimmed());
  const bool withNormInLong =
      StrSameTextAscii(descriptor, QStringLiteral("BL30192")) || StrSameTextAscii(descriptor, QStringLiteral("RP30192"));

  for (qint32 r = 0; r < GetRecordCount(); ++r) {
    const TVClass_Record* record = GetRecord(r);
    const QString code = record->GetValue(ACodeTextIdx);
    if (ASEP3Mode) {
      // Rows skipped here are not entered in seen, so a code that occurs only in such rows is
      // deleted from the dictionary below.
      if (code.isEmpty() || code.contains(u'.')) continue;
      if (ADictionary->Description()->IsSEP3() && record->GetValue(4).isEmpty()) continue;
    }
    // In SEP3 mode a code may repeat; the later row then overwrites the texts of the earlier one.
    if (seen.contains(code) && !ASEP3Mode) throw EVardokError::CreateResFmt(1740, {code});
    seen.insert(code);
    QString longText = record->GetValue(ALongTextIdx);
    const QString norm = ANormTextIdx >= 0 ? record->GetValue(ANormTextIdx) : QString();
    if (longText.isEmpty()) throw EVardokError::CreateResFmt(1737, {descriptor});

    TVClass_DictionaryCode* item = codes->SEARCH_SearchCode(code, false);
    if (!item) {
      // A new code starts without texts, which are filled in below, and the list is sorted again
      // before the next row searches it.
      item = codes->CODE_Add(code, QString(), QString());
      item->SetCodeBaseOptions(static_cast<quint32>(ADefaultCodeBaseOptions));
      codes->SortUp(false);
    }
    if (withNormInLong && !norm.isEmpty()) longText += QStringLiteral(" (") + norm + u')';
    if (item->DefaultLong() != longText) {
      // The item's own text is emptied and the references are prepared again before the search, so
      // that its old text does not take part. If A holds "Sand", row (B, Sand) becomes "Sand [B]",
      // or "Sand [fS]" with the norm text "fS".
      item->SetDefaultLong(QString());
      codes->PrepareLongReferences();
      const TVClass_DictionaryCode* other = codes->SEARCH_CodeByDefaultLong(longText);
      if (other && other != item)
        longText += QStringLiteral(" [") + (norm.isEmpty() ? code : norm) + u']';
    }
    item->SetDefaultLong(longText);
    item->SetDefaultNormText(norm);

    if (ACategoriesIdx < 0) continue;
    // Splitting an empty string gives one empty entry, hence the separate case.
    QStringList categories = item->CodeCategories().isEmpty() ? QStringList() : item->CodeCategories().split(u',');
    // Categories are added and not removed: "A,B" on the code and "B, C" in the row give "A,B,C".
    for (const QString& c : QString(record->GetValue(ACategoriesIdx)).remove(u' ').split(u','))
      if (!c.isEmpty() && !categories.contains(c)) categories.append(c);
    item->SetCodeCategories(categories.join(u','));
    if (!AErrors) continue;
    // Goes through the merged list, so categories the code had before are reported too. Unknown
    // ones stay on the code and add a message, once per text, instead of throwing.
    for (const QString& c : categories) {
      if (allowed.contains(c)) continue;
      const QString message = GetMsgTextFmt(9319, {c});
      if (!AErrors->contains(message)) AErrors->append(message);
    }
  }
  // Runs backwards, because deleting an entry moves the later ones down.
  for (qint32 i = codes->Count() - 1; i >= 0; --i) {
    const TVClass_DictionaryCode* c = codes->Code(i);
    if (c && !seen.contains(c->Code())) codes->CODE_DeleteCode(c->Code());
  }
  ADictionary->REFRESH_CodesRuntimes();
}
