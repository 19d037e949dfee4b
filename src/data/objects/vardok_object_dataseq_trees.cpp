// Selection trees of an object's data sequences, samples and layers, the summary
// table of several data sequences side by side by depth, and data sequences computed
// from a formula over others.

#include <QCollator>
#include <algorithm>

#include "core/messages.h"
#include "core/real_numbers.h"
#include "core/text_macros.h"
#include "core/text_primitives.h"
#include "model/tables/formula_tree.h"
#include "data/objects/vardok_object.h"
#include "model/dictionaries/tree_node_data.h"
#include "framework/persistent/node_tree.h"
#include "framework/persistent/string_list.h"
#include "model/objecttypes/object_type_definitions.h"
#include "model/tables/field_def.h"
#include "model/tables/field_defs.h"
#include "model/tables/record.h"
#include "model/tables/table.h"
#include "model/tables/table_description.h"
#include "model/tables/table_structure.h"

namespace {

constexpr qint32 kFieldImage = 110;
// Column positions in the value structure. The summary table keeps columns 0 to 3 of that
// structure under the same indexes, so depth is column 3 in both.
constexpr qint32 kDepthColumn = 3;
// In a sequence's own table this is its value; in the summary table it is the column of the first
// sequence, with the others following at 5, 6 and so on.
constexpr qint32 kValueColumn = 4;
// Marks a name as a data sequence reference. The summary columns, the tree entries and the formula
// parser all build names with it, so they must keep the same spelling.
const QString kDS = QStringLiteral(">DS:");

// ABit is a bit position, not a mask: ABit 3 tests the value 8. Code that builds options therefore
// writes 1u << constant.
bool Option(TLTO_BuildFieldListOptions AOptions, qint32 ABit) { return (AOptions >> ABit) & 1u; }

TVClass_VardokTreeNode* StructureNode(TVClass_VardokTree* ATree, TVClass_VardokTreeNode* AParent,
                                      const TVClass_TableStructure* AStructure) {
  return ATree->AddNameDescriptorNode(AParent, AStructure->Description()->DisplayNameCLDefault(),
                                      AStructure->StructureDescriptor(), AStructure->GetImageIndex(), nullptr);
}

// The numeric formula on one summary row: each "$" reference (">DS:" and a sequence
// name, or ">DS:" and a value-structure field) reads its column; a missing or empty
// value fails the evaluation.
bool RecordFormulaValue(const QString& AExpression, const TVClass_Table* ASummary, const TVClass_Record* ARow,
                        double& AValue) {
  // The expression is rebuilt as plain arithmetic in text, with each reference replaced by its
  // number, and only then evaluated. With 2.5 in column ">DS:A", "$>DS:a$*2" becomes "(2.5)*2" and
  // gives 5.
  QString text;
  qint32 pos = 0;
  while (pos < AExpression.size()) {
    const qint32 open = AExpression.indexOf(u'$', pos);
    const qint32 close = open < 0 ? -1 : AExpression.indexOf(u'$', open + 1);
    // With no further complete pair of "$", the rest is copied as it stands, including a single
    // unpaired "$", and is left to the evaluator.
    if (close < 0) {
      text += AExpression.mid(pos);
      break;
    }
    text += AExpression.mid(pos, open - pos);
    QString name = AExpression.mid(open + 1, close - open - 1).trimmed();
    // Summary columns carry the sequence name in upper case, so the reference is brought to the
    // same form: ">DS: gr" becomes ">DS:GR". A name without the prefix is looked up unchanged.
    if (name.startsWith(kDS)) name = kDS + name.mid(kDS.size()).trimmed().toUpper();
    const qint32 field = ASummary->FindFieldIndex(name);
    const QString value = field >= 0 ? ARow->GetValue(field) : QString();
    // An unknown column and an empty cell end the same way: the row has no result, and the gap
    // isn't counted as zero.
    if (value.isEmpty()) return false;
    // A value goes in as a number only, so a value can never change the formula.
    bool ok = false;
    const double number = value.toDouble(&ok);
    if (!ok) return false;
    // The brackets keep a negative value intact after an operator: "5-$x$" with -2 becomes
    // "5-(-2)". Seventeen significant digits are enough to carry a double through text without
    // loss.
    text += u'(' + QString::number(number, 'g', 17) + u')';
    pos = close + 1;
  }
  return CalcFormulaValue(text, AValue) && !std::isnan(AValue);
}

}  // namespace

// ---- Selection trees -----------------------------------------------------------------------------

void TVClass_VardokObject::DATASEQ_BuildParameters(TVClass_VardokTree* ATree, TVClass_VardokTreeNode* AParentNode,
                                                   quint32 ABuildFieldListOptions,
                                                   const QString& AUnitSystem) {
  const TVClass_TableStructure* values = TABLES_FindDataStructure(11, false);
  if (!ATree || !values) return;
  TVClass_VardokTreeNode* node = StructureNode(ATree, AParentNode, values);
  // The list is used twice: first for the special entries, which keep the order in which they are
  // added here, then for the sequences, which are sorted. Sorting everything together would mix
  // the special entries in among the names.
  auto items = TVClass_TreeNodeDatas::CreateRoot();
  if (Option(ABuildFieldListOptions, lbtvo_AddAuto))
    items->AddFieldItem(u'(' + GetMsgText(1038) + QStringLiteral(") ") + DATASEQ_GetFirstName(), QString(), QString(),
                        kFieldImage, nullptr);
  if (Option(ABuildFieldListOptions, lbtvo_AddKein))
    items->AddFieldItem(GetMsgText(1810), QString(), QString(), kFieldImage, nullptr);
  if (Option(ABuildFieldListOptions, lbtvo_SndAddDepth))
    if (TVClass_FieldDef* depth = values->GetDepthToFld())
      items->AddFieldItem(depth->Field_Long(), kDS + depth->Field_Name(), depth->Field_Unit(), kFieldImage, depth);
  items->AddToTree(ATree, node);
  // Emptied before reuse, so that the second AddToTree below brings in the sequences alone.
  items->FreeAll();
  QStringList lines;
  DATASEQ_AddNames(lines, false, false, false, sndlt_all);
  lines.sort(Qt::CaseInsensitive);
  for (const QString& line : lines) {
    // A line has the form "name [descriptor]". Searching from the right lets the name contain
    // brackets itself: "A[1] [X]" gives the name "A[1]" and the descriptor "X". A line without "["
    // is all name and has an empty descriptor.
    const qint32 open = line.lastIndexOf(u'[');
    const qint32 close = line.lastIndexOf(u']');
    const QString desc = open >= 0 && close > open ? line.mid(open + 1, close - open - 1) : QString();
    const QString name = StrTrimRightBlanks(open >= 0 ? line.left(open) : line);
    // With lbtvo_SndForXY the entry carries the prefixed sequence name, as the depth entry above
    // does; otherwise it carries the type descriptor. The unit comes from the descriptor in both
    // cases.
    items->AddFieldItem(name, Option(ABuildFieldListOptions, lbtvo_SndForXY) ? kDS + name : desc,
                        DATASEQ_GetSystemValueFieldUnit(desc, AUnitSystem), kFieldImage, nullptr);
  }
  items->SortUp(true);
  items->AddToTree(ATree, node);
}

void TVClass_VardokObject::DATASEQ_BuildSampleParameters(TVClass_VardokTree* ATree, TVClass_VardokTreeNode* AParentNode,
                                                         QString& APrbInvTypeDesc) {
  // Cleared before the checks, so the caller gets an empty string and not an old value when
  // nothing is built.
  APrbInvTypeDesc.clear();
  const TVClass_TableStructure* samples = TABLES_FindDataStructure(9, false);
  if (!ATree || !samples) return;
  APrbInvTypeDesc = samples->Description()->GetInvTypeDesc();
  TVClass_VardokTreeNode* node = StructureNode(ATree, AParentNode, samples);
  auto items = TVClass_TreeNodeDatas::CreateRoot();
  samples->FieldDefs()->GetFieldNamesExt(items.get(), 1u << lbtvo_PrefixDelCharNone, QStringLiteral("-> "), 2, -1,
                                         kFieldImage);
  items->SortUp(true);
  items->AddToTree(ATree, node);
}

// Walks the core structures and gives each one of type 2 or 40 its own node and its own sorted
// field list. The structure descriptor is part of the prefix, which keeps fields of the same name
// from different structures apart.
void TVClass_VardokObject::DATASEQ_BuildLayerParameters(TVClass_VardokTree* ATree, TVClass_VardokTreeNode* AParentNode) {
  if (!ATree) return;
  for (TVClass_TableStructure* s : ObjectTypeCoreStructures(-1)) {
    const qint32 type = StructureType(s);
    if (type != 2 && type != 40) continue;
    TVClass_VardokTreeNode* node = StructureNode(ATree, AParentNode, s);
    auto items = TVClass_TreeNodeDatas::CreateRoot();
    s->FieldDefs()->GetFieldNamesExt(items.get(), 1u << lbtvo_PrefixDelCharDD,
                                     QStringLiteral("-|  ") + s->StructureDescriptor(), 2, -1, kFieldImage);
    items->SortUp(true);
    items->AddToTree(ATree, node);
  }
}

void TVClass_VardokObject::TABLES_AddFieldNames(const QString& TableDescriptor, TVClass_VardokTree* Tree,
                                                TVClass_VardokTreeNode* ParentNode,
                                                quint32 BuildFieldListOptions,
                                                const QString& Prefix) {
  const TVClass_TableStructure* s = TABLES_FindDataStructure(TableDescriptor);
  // Checked before StructureNode is called, so an unknown descriptor leaves no empty node in the
  // tree.
  if (!Tree || !s) return;
  s->FieldDefs()->AddFieldNamesToTree(Tree, StructureNode(Tree, ParentNode, s), BuildFieldListOptions, Prefix);
}

// Resolves the type number to a descriptor and hands over to the overload above; a type without a
// descriptor adds nothing.
void TVClass_VardokObject::TABLES_AddFieldNames(qint32 TableType, TVClass_VardokTree* Tree,
                                                TVClass_VardokTreeNode* ParentNode,
                                                quint32 BuildFieldListOptions,
                                                const QString& Prefix) {
  const QString desc = TABLES_FindDataStructureDesc(TableType, false);
  if (!desc.isEmpty()) TABLES_AddFieldNames(desc, Tree, ParentNode, BuildFieldListOptions, Prefix);
}

void TVClass_VardokObject::TABLES_AddTableNamesImages(TVardokStringList& AList, const QList<qint32>& ATabs) const {
  using D = TVClass_ObjectTypeDefinitions;
  GetVardokObjectDefinitions()->AddTableNames(
      ObjectDescriptor(), AList, ATabs, (1u << D::lbtlo_ExcludeUnvisible) | (1u << D::lbtlo_AddImageIndex) |
                                            (1u << D::lbtlo_LocalizeUIName));
}

// ---- Summary table ----------------------------------------------------------------------------------

std::unique_ptr<TVClass_Table> TVClass_VardokObject::DATASEQ_CreateSummaryTable(const QStringList& ASndNames,
                                                                                const QString& AUnitsystem) {
  auto table = TVClass_Table::CreateRoot();
  const TVClass_TableStructure* values = TABLES_FindDataStructure(11, false);
  // The result is then a table without fields, not a null pointer. The count check is needed
  // because field 4 is copied below, which takes at least five fields.
  if (!values || ASndNames.isEmpty() || values->FieldDefs()->Count() <= kValueColumn) return table;
  TVClass_FieldDefs* fields = table->FieldDefs();
  for (qint32 i = 0; i <= kDepthColumn; ++i) {
    auto* f = static_cast<TVClass_FieldDef*>(fields->AddClassCopyToCollection(values->FieldDefs()->FieldDef(i)));
    f->SetField_Name(kDS + f->Field_Name());
  }
  // The column order is the order of the names: name i becomes column 4 + i.
  // DATASEQ_FillSummaryTable relies on this and must be given the same list in the same order.
  for (const QString& name : ASndNames) {
    auto* f = static_cast<TVClass_FieldDef*>(
        fields->AddClassCopyToCollection(values->FieldDefs()->FieldDef(kValueColumn)));
    // The upper-case name is the key that formula references are matched against, while the long
    // name set below keeps the spelling of the caller.
    f->SetField_Name(kDS + name.toUpper());
    f->SetMesParamNegativeAllowed(true);
    f->Field_LongLocalizeStrings()->SetupNew(name);
    QString desc;
    // Without a unit system, or for a sequence that isn't registered, the column keeps the unit
    // and format copied from the value field.
    if (!AUnitsystem.isEmpty() && DATASEQ_IsRegistered(name, desc))
      if (const TVClass_FieldDef* type = DATASEQ_FindSystemValueFieldDef(DATASEQ_GetTypeGUIDByDesc(desc))) {
        // The column shows its values as the sequence's type does in that unit system.
        const QString unit = type->GetUnitSymbol(FieldUnitSystemUnit, AUnitsystem);
        const QString format = type->GetUnitFmt(AUnitsystem);
        if (!unit.isEmpty()) f->SetField_Unit(unit);
        if (!format.isEmpty()) f->SetField_Fmt(format);
      }
  }
  return table;
}

std::unique_ptr<TVClass_Table> TVClass_VardokObject::DATASEQ_CreateSummaryTable(bool AWithData,
                                                                                const QString& AUnitsystem) {
  QStringList names;
  DATASEQ_AddNames(names, false, true, false, sndlt_all);
  // Sorted before both calls, since the one list fixes the columns and then fills them.
  names.sort(Qt::CaseInsensitive);
  auto table = DATASEQ_CreateSummaryTable(names, AUnitsystem);
  if (AWithData) DATASEQ_FillSummaryTable(names, table.get());
  return table;
}

void TVClass_VardokObject::DATASEQ_FillSummaryTable(const QStringList& SndNames, TVClass_Table* SummaryTable) {
  if (!SummaryTable) return;
  SummaryTable->ClearRecords();
  // A name without a table is skipped but still uses up its index, so its column stays empty and
  // the later ones don't shift.
  for (qint32 i = 0; i < SndNames.size(); ++i)
    if (const TVClass_Table* t = DATASEQ_FindTableByName(SndNames[i]))
      DATASEQ_AddSNDToSummaryTable(t, SummaryTable, kValueColumn + i);
  // Sorting has to wait until the end, because a depth that first occurs in a later sequence is
  // appended after the existing rows.
  SummaryTable->SortByField(kDepthColumn);
}

// Merges one sequence into column AFieldIndex by depth. A depth already present gets the value in
// its row, otherwise a row is appended. If the sequence has the same depth twice, the later value
// replaces the earlier one.
void TVClass_VardokObject::DATASEQ_AddSNDToSummaryTable(const TVClass_Table* OriginalTable,
                                                        TVClass_Table* SummaryTable, qint32 AFieldIndex) {
  if (!OriginalTable || !SummaryTable || OriginalTable->GetRecordCount() == 0) return;
  // The records are listed before any row is appended, so the loop covers just the rows present at
  // the start, even if both arguments are the same table.
  std::vector<const TVClass_Record*> records;
  for (qint32 i = 0; i < OriginalTable->GetRecordCount(); ++i) records.push_back(OriginalTable->GetRecord(i));
  for (const TVClass_Record* r : records) {
    const double depth = r->GetValueReal(kDepthColumn);
    TVClass_Record* target = nullptr;
    // Depths are matched as numbers: "2" and "2.0" are one row.
    for (qint32 k = 0; k < SummaryTable->GetRecordCount() && !target; ++k)
      if (CompareReals(SummaryTable->GetRecord(k)->GetValueReal(kDepthColumn), depth) == 0)
        target = SummaryTable->GetRecord(k);
    if (target) {
      target->SetValue(AFieldIndex, r->GetValue(kValueColumn));
      continue;
    }
    TVClass_Record* added = SummaryTable->AppendRecord();
    // The copy puts the value in column 4, which belongs to the first sequence. For another one it
    // is moved: with AFieldIndex 6, a value of 2.65 goes to column 6 and column 4 is blanked.
    for (qint32 f = 0; f <= kValueColumn; ++f) added->SetValue(f, r->GetValue(f));
    if (AFieldIndex != kValueColumn) {
      added->SetValue(AFieldIndex, r->GetValue(kValueColumn));
      added->SetValue(kValueColumn, QString());
    }
  }
}

// ---- Formulas ---------------------------------------------------------------------------------------

void TVClass_VardokObject::DATASEQ_CalculateFormula(const QString& Formula) {
  const qint32 equals = Formula.indexOf(u'=');
  if (equals < 0) return;
  const QString targetPart = Formula.left(equals);
  const qint32 close = targetPart.lastIndexOf(u'$');
  // The check on close matters because lastIndexOf takes a start of -1 as the last character, so a
  // "$" at position 0 would otherwise be found again as its own partner.
  const qint32 open = close > 0 ? targetPart.lastIndexOf(u'$', close - 1) : -1;
  if (open < 0) return;
  const QString content = targetPart.mid(open + 1, close - open - 1);
  if (content.isEmpty()) return;
  const qint32 bracket = content.indexOf(u'[');
  const QString target = (bracket >= 0 ? content.left(bracket) : content).trimmed();
  QChar separator = u'.';
  qint32 decimals = 2;
  const qint32 fOpen = content.lastIndexOf(u'[');
  const qint32 fClose = content.lastIndexOf(u']');
  if (fOpen >= 0 && fClose > fOpen) {
    QString format = content.mid(fOpen + 1, fClose - fOpen - 1);
    // A first character that isn't a digit is the decimal separator: "[,3]" gives a comma and 3
    // decimals, "[3]" a point and 3 decimals. If no number remains, as in "[,]", 2 decimals are
    // kept.
    if (!format.isEmpty() && !format.at(0).isDigit()) {
      separator = format.at(0);
      format.remove(0, 1);
    }
    bool ok = false;
    const qint32 n = format.toInt(&ok);
    if (ok) decimals = n;
  }
  const QString expression = Formula.mid(equals + 1);
  if (expression.isEmpty() || target.isEmpty()) return;
  QStringList names;
  StrAddDollarNames(expression, names, false);
  // The names are needed without the prefix here, because the tables are looked up by plain name
  // and the summary table adds the prefix itself.
  for (QString& n : names)
    if (n.startsWith(kDS)) n = n.mid(kDS.size()).trimmed();
  auto summary = DATASEQ_CreateSummaryTable(names, QString());
  DATASEQ_FillSummaryTable(names, summary.get());
  TVClass_Table* result = DATASEQ_TableNeeded(target);
  if (!result) return;
  // Cleared only after the summary has been filled, so a formula may use its own target as input:
  // the old values have been read by then.
  result->ClearRecords();
  for (qint32 i = 0; i < summary->GetRecordCount(); ++i) {
    const TVClass_Record* row = summary->GetRecord(i);
    TVClass_Record* r = result->AppendObjectRecord();
    r->SetValue(kDepthColumn, row->GetValue(kDepthColumn));
    double value = VNaN;
    // A depth where the evaluation fails still keeps its record, with the depth set and no value
    // written.
    if (RecordFormulaValue(expression, summary.get(), row, value))
      r->SetValueReal(kValueColumn, value, decimals, separator);
  }
}
