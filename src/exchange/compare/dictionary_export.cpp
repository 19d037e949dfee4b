/*
 * Writes a dictionary into two database tables: one for its codes, and a sign table with one row
 * per code and per parameter, holding the packed settings of each code standard. Both table names
 * are checked before either table is touched; PrepareTable then shapes and empties each table, and
 * one insert call fills it. The sign table repeats a block of nine columns per standard, so
 * kSignTemplate, TBlockField and the column arithmetic must stay in step. SignOption1 and
 * SignOption2 pack their words through SetLongByte, where the order of calls decides the final bit
 * positions.
 */
#include "exchange/compare/dictionary_export.h"

#include <QList>

#include "core/process_values.h"
#include "core/vardok_error.h"
#include "model/database/vdo_database.h"
#include "model/database/progress_action.h"
#include "model/database/sql_text.h"
#include "model/dictionaries/dictionary.h"
#include "model/tables/field_def.h"
#include "model/tables/field_defs.h"
#include "model/tables/record.h"
#include "model/tables/table.h"

VARDOK_IMPLEMENT_CLASS(TVClass_DictionaryExport, TV_Vardok, 815)

namespace {

struct TSignTemplateField {
  const char* Name;
  const char* Type;
  quint8 Length;
};

// Field 0 names the row; fields 1 to 9 form the block of one code standard.
constexpr TSignTemplateField kSignTemplate[] = {
    {"SIGNCODE", "C", 80}, {"L1_OPT1", "N", 10}, {"L1_OPT2", "N", 10}, {"L1_OPT3", "N", 10},
    {"L1_REPL", "C", 80},  {"L1_SNO", "N", 10},  {"L1_FCOL", "N", 10}, {"L1_BCOL", "N", 10},
    {"L1_PROZ", "N", 3},   {"L1_FORMEL", "C", 80},
};
constexpr qint32 kBlockSize = 9;
// Offsets within a block, in the order of template fields 1 to 9. A column is 1 + block *
// kBlockSize + offset, so bfRepl (3) in the second block is column 13.
enum TBlockField { bfOpt1, bfOpt2, bfOpt3, bfRepl, bfSno, bfFcol, bfBcol, bfProz, bfFormel };

// "L" + the standard + the template name from its "_" on, at most 10 characters.
QString BlockFieldName(qint32 ATemplateIndex, quint16 AStandard) {
  // Template field 9 gives "L2_FORMEL" for standard 2; for standard 100 the eleven characters of
  // "L100_FORMEL" are cut to "L100_FORME".
  const QString name = QString::fromLatin1(kSignTemplate[ATemplateIndex].Name);
  return (u'L' + QString::number(AStandard) + name.mid(name.indexOf(u'_'))).left(10);
}

void AddTemplateField(TVClass_FieldDefs& AFields, qint32 ATemplateIndex, const QString& AName) {
  const TSignTemplateField& f = kSignTemplate[ATemplateIndex];
  AFields.AddField(AName, QString::fromLatin1(f.Type), f.Length, 0);
}

// Bits AFirst to AFirst + 2 cleared, then set to the value's low three bits when it is below 8.
quint32 PutThreeBits(quint32 AWord, qint32 AFirst, quint32 AValue) {
  AWord &= ~(7u << AFirst);
  if (AValue < 8) AWord |= (AValue & 7u) << AFirst;
  return AWord;
}

quint32 PutBit(quint32 AWord, qint32 ABit, bool AOn) {
  return AOn ? AWord | (1u << ABit) : AWord & ~(1u << ABit);
}

// The code table's and the sign table's names must reach SQL as they stand.
QString CheckedTableName(TVDOBASDatabase& ADatabase, const QString& ADescriptor) {
  const QString name = ADatabase.VDO_GetPrefixTabName(ADescriptor);
  // The blank test needs the descriptor itself, since a prefix could turn an empty one into a
  // valid name. The name test covers the schema-qualified form, but the caller gets the prefixed
  // name.
  if (ADescriptor.trimmed().isEmpty() || !VDO_IsPlainSQLName(ADatabase.VDO_GetSchemaTabName(name)))
    throw EVardokError::CreateStr(
        QStringLiteral("The dictionary \"%1\" cannot be exported: its descriptor is no table name.").arg(ADescriptor),
        EC_ValidationError);
  return name;
}

// Makes the table exist with the fields (their physical types come back) and empties it.
// A table of another shape (a standard or language added since the last export) is made
// again: its rows would be replaced anyway, and the insert could not fill it.
void PrepareTable(TVDOBASDatabase& ADatabase, const QString& ATabName, TVClass_FieldDefs& AFields) {
  // The check may change AFields even when it fails, so the second attempt starts again from this
  // copy of the requested fields.
  auto wanted = TVClass_FieldDefs::CreateRoot();
  wanted->AssignClass(&AFields);
  try {
    ADatabase.CheckTableInDB(ATabName, tddl_CheckOrCreate, AFields, TCheckTableOptions());
  } catch (const std::exception&) {
    // If the table does not exist, a differing shape cannot be the cause, so the error goes on to
    // the caller and nothing is dropped.
    if (!ADatabase.VDO_TableExists(ATabName)) throw;
    ADatabase.DoNotUse_DropTableInDB(ATabName);
    AFields.AssignClass(wanted.get());
    ADatabase.CheckTableInDB(ATabName, tddl_CheckOrCreate, AFields, TCheckTableOptions());
  }
  ADatabase.DeleteTableData(ATabName, QString());
}

}  // namespace

// Byte 1 is the most significant. After the byte is set, the whole word is returned with its four
// bytes reversed, so SetLongByte(0, 1, 0x12) gives 0x00000012, and every further call moves what
// earlier calls placed. A byte number outside 1 to 4 returns the word unchanged and not reversed.
quint32 SetLongByte(quint32 AWord, qint32 AByteNumber, quint8 AValue) {
  if (AByteNumber < 1 || AByteNumber > 4) return AWord;
  const qint32 shift = (4 - AByteNumber) * 8;
  AWord = (AWord & ~(0xFFu << shift)) | (quint32(AValue) << shift);
  return ((AWord & 0xFFu) << 24) | ((AWord & 0xFF00u) << 8) | ((AWord >> 8) & 0xFF00u) | (AWord >> 24);
}

quint32 TVClass_DictionaryExport::SignOption1(const TVClass_DictionaryCode& ACode,
                                              const TVClass_DictionaryCodeDef& ADef, bool ADefaultBlock) {
  quint32 word = 0;
  const TVClass_DictionaryCodeSign* sign = ADef.Sign();
  const TVClass_DictionaryCodeGrammar* grammar = ADef.Grammar();
  if (sign && sign->Intensity() < 16) word = SetLongByte(word, 1, sign->Intensity());
  word = PutThreeBits(word, 16, grammar ? quint32(grammar->GrammarType()) : 0u);
  if (grammar && grammar->UseGrammar()) word |= 1u << 20;
  if (ADefaultBlock) {
    word = PutBit(word, 8, ACode.SyntaxOptionMeasurementPoint());
    word = PutBit(word, 9, ACode.SyntaxOptionWellDesignPoint());
    word = PutBit(word, 10, ACode.TranslateOptionUseCommaSeparator());
    word = PutBit(word, 11, ACode.TranslateOptionTopDepthOnly());
    // Group 1 becomes 16, one above the highest intensity accepted earlier. This call reverses the
    // word again: the group lands in bits 0 to 7, the intensity moves to bits 24 to 31, the four
    // flags to bits 16 to 19 and the grammar bits to 8 to 12.
    if (ACode.SymbolLogGroup() != 0) word = SetLongByte(word, 1, quint8(ACode.SymbolLogGroup() + 15));
  }
  return word;
}

// Three reversals leave the graphic type in bits 0 to 7, draw order and alignment in 8 to 13, line
// style in 16 to 23 and the symbol number in 24 to 31. Type 2, line style 3, draw order 1,
// alignment 1 and symbol 5 give 0x05030902. Reordering the calls changes this layout; without a
// graphic the word is 0.
quint32 TVClass_DictionaryExport::SignOption2(const TVClass_DictionaryCodeDef& ADef) {
  quint32 word = 0;
  const TVClass_DictionaryCodeGraphic* graphic = ADef.Graphic();
  if (!graphic) return word;
  // Line style, draw order and text alignment are properties 3 to 5 of the graphic.
  word = SetLongByte(word, 1, quint8(graphic->GraphicType() & 0xFF));
  word = SetLongByte(word, 2, graphic->GetPVByte(3));
  word = PutThreeBits(word, 16, graphic->GetPVByte(4));
  word = PutThreeBits(word, 19, graphic->GetPVByte(5));
  word = SetLongByte(word, 4, quint8(graphic->SymbolNumber() & 0xFF));
  return word;
}

void TVClass_DictionaryExport::ExportDictionaryToDatabase(const TVClass_Dictionary* ADictionary,
                                                          TVDOBASDatabase* ADatabase) {
  if (!ADictionary || !ADatabase) return;
  const QString descriptor = ADictionary->Description()->Descriptor();
  const QString codeTable = CheckedTableName(*ADatabase, descriptor);
  const QString signTable = CheckedTableName(*ADatabase, descriptor + QStringLiteral("_SIGN"));

  // 1. The code table.
  {
    auto codes = TVClass_Table::CreateRoot();
    codes->Dictionary_BuildTable(ADictionary, false);
    auto fields = TVClass_FieldDefs::CreateRoot();
    fields->AssignClass(codes->FieldDefs());
    PrepareTable(*ADatabase, codeTable, *fields);
    // The insert works from codes, so the field definitions that came back with physical types
    // have to be copied into it first.
    codes->FieldDefs()->AssignClass(fields.get());
    ADatabase->InsertTableData(codeTable, *codes, true);
  }

  // 2. The sign table's layout: the default standard's block, then one per further standard.
  const quint16 defaultStandard = ADictionary->Description()->DefaultStandard();
  // The default standard must stay first, because block 0 is treated as the default block when the
  // rows are filled. Default 2 with languages 1, 2 and 3 gives the blocks 2, 1, 3; the repeated 2
  // would otherwise produce the same column names twice.
  QList<quint16> standards{defaultStandard};
  const TIntegerList& languages = ADictionary->Codes()->Languages();
  for (qint32 i = 0; i < languages.Count(); ++i)
    if (const quint16 s = static_cast<quint16>(languages[i]); !standards.contains(s)) standards.append(s);
  auto signs = TVClass_Table::CreateRoot();
  TVClass_FieldDefs* fields = signs->FieldDefs();
  AddTemplateField(*fields, 0, QString::fromLatin1(kSignTemplate[0].Name));
  for (quint16 standard : standards)
    for (qint32 t = 1; t <= kBlockSize; ++t) AddTemplateField(*fields, t, BlockFieldName(t, standard));

  // 3. The abort flag ends the export before the sign table is touched.
  VDAction().ActionTxt = ADictionary->Description()->DisplayName();
  // The code table has already been refilled here, so an abort leaves the new codes beside the
  // previous sign table.
  if (GlobalAbortFlag) return;

  // 4. The rows: one per code, one per parameter.
  {
    auto checked = TVClass_FieldDefs::CreateRoot();
    checked->AssignClass(fields);
    PrepareTable(*ADatabase, signTable, *checked);
    fields->AssignClass(checked.get());
  }
  const TVClass_DictionaryCodes* codes = ADictionary->Codes();
  for (qint32 i = 0; i < codes->Count(); ++i) {
    const TVClass_DictionaryCode* code = codes->Code(i);
    if (!code) continue;
    TVClass_Record* row = signs->AppendRecord();
    row->SetValue(0, code->Code());
    for (qint32 b = 0; b < standards.size(); ++b) {
      const TVClass_DictionaryCodeDef* def = code->CodeDefs()->FindCodeDef(standards[b]);
      // A code without a definition for this standard keeps its row, with the block's columns left
      // unset.
      if (!def) continue;
      const qint32 first = 1 + b * kBlockSize;
      const bool defaultBlock = b == 0;
      row->SetValueInt(first + bfOpt1, static_cast<qint32>(SignOption1(*code, *def, defaultBlock)));
      row->SetValueInt(first + bfOpt2, static_cast<qint32>(SignOption2(*def)));
      row->SetValueInt(first + bfOpt3, defaultBlock ? static_cast<qint32>(code->CodeGroupOptions()) : 0);
      row->SetValue(first + bfRepl, def->Norm());
      if (const TVClass_DictionaryCodeSign* sign = def->Sign()) {
        // Both numbers are taken as signed 16-bit values, so a negative Sign1 borrows from the
        // upper half: Sign2 = 1 and Sign1 = -1 give 65535, not 131071. The 64-bit sum cannot
        // overflow, and the casts below keep its low 32 bits.
        const qint64 numbers = qint64(qint16(sign->Sign2())) * 65536 + qint16(sign->Sign1());
        row->SetValueInt(first + bfSno, static_cast<qint32>(static_cast<quint32>(numbers)));
        row->SetValueInt(first + bfFcol, static_cast<qint32>(sign->SignColor()));
        row->SetValueInt(first + bfBcol, static_cast<qint32>(sign->BackColor()));
        row->SetValueInt(first + bfProz, sign->BarWide());
        row->SetValue(first + bfFormel, sign->PercentFormula());
      }
    }
  }
  const TVClass_DictionaryParams* params = ADictionary->Params();
  for (qint32 i = 0; params && i < params->Count(); ++i) {
    const TVClass_DictionaryParam* param = params->Param(i);
    if (!param) continue;
    TVClass_Record* row = signs->AppendRecord();
    row->SetValue(0, param->ParamName());
    for (qint32 b = 0; b < standards.size(); ++b) {
      // Parameter rows fill only the bfRepl column of each block. A norm of "5 " is stored as "5
      // '", so whoever reads the table meets the added quote.
      QString norm = param->ParamDefs()->ParamNorm(standards[b]);
      // A trailing blank would be lost on the way through the database.
      if (norm.endsWith(u' ')) norm += u'\'';
      row->SetValue(1 + b * kBlockSize + bfRepl, norm);
    }
  }
  ADatabase->InsertTableData(signTable, *signs, true);
}
