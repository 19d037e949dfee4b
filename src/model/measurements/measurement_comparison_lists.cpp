// Comparison lists of measurement data types: the list file and the list tree.

#include "core/messages.h"
#include "core/name_value_lists.h"
#include "core/number_text.h"
#include "core/shell_dialogs.h"
#include "core/text_search.h"
#include "framework/persistent/node_tree.h"
#include "model/measurements/measurement_data_type.h"
#include "model/tables/comparison_lists.h"

namespace {

// The import compares the whole first line with this text, including case.
const QString kCompListHeader = QStringLiteral("[COMPLIST]");

}  // namespace

void TVClass_MeasurementDataType::COMPLIST_ExportToFile(const TVClass_CompList* AList, const QString& AFileName) const {
  // The group is found through the parents of the list, so a list that is not held by a group
  // can't be exported; the method then returns without touching the file.
  const auto* group =
      AList ? static_cast<const TVClass_CompListGroup*>(AList->GetParentClass(TVClass_CompListGroup::StaticClass()))
            : nullptr;
  if (!group) return;
  // The position of these lines is the file format: the import reads name, Stand and Short from
  // indexes 2 to 4 and fields from index 5 on. The group name at index 1 is written but not read
  // back.
  QStringList lines{kCompListHeader, group->GroupName(), AList->ListName(), AList->Stand(), AList->Short()};
  const TVClass_CompListFields* fields = AList->CompListFields();
  for (qint32 i = 0; fields && i < fields->Count(); ++i) {
    const TVClass_CompListField* f = fields->Item(i);
    // A field Cl with value 250, no decimals and the unit mg/l becomes "Cl=250[mg/l]".
    lines.append(f->FieldName() + QLatin1Char('=') + StrFormatFloatFixed(f->Value(), f->Decimals()) +
                 QLatin1Char('[') + f->FieldUnitSymbol() + QLatin1Char(']'));
  }
  StrSaveToFile(AFileName, lines.join(QStringLiteral("\r\n")));
}

void TVClass_MeasurementDataType::COMPLIST_ImportFromFile(const QString& AFileName,
                                                          TVClass_CompList* ADestination) const {
  if (!ADestination) return;
  QStringList lines;
  StrListLoadFromFileDetect(AFileName, lines);
  // An empty list of lines gets the same message as a foreign header, and the destination has not
  // been changed at this point.
  if (lines.isEmpty() || lines.first() != kCompListHeader) {
    ShowMessageBoxRes(7380, 6037, mtError);
    return;
  }
  // Each size check lets a shortened file pass; a value whose line is missing keeps what the
  // destination had.
  if (lines.size() > 2) ADestination->SetListName(lines.at(2));
  if (lines.size() > 3) ADestination->SetStand(lines.at(3));
  if (lines.size() > 4) ADestination->SetShort(lines.at(4));
  TVClass_CompListFields* fields = ADestination->CompListFields();
  // The fields are replaced, not merged, so fields absent from the file are gone afterwards.
  fields->FreeAll();
  for (qsizetype i = 5; i < lines.size(); ++i) {
    const QString& line = lines.at(i);
    // "Cl=250[mg/l]" splits into the name "Cl" and the value "250[mg/l]"; below, the unit "mg/l"
    // is taken out and "250" remains. The unit has to be read before the value is cut at the
    // bracket.
    const QString name = line.section(QLatin1Char('='), 0, 0);
    QString value = line.section(QLatin1Char('='), 1, 1);
    QString unit;
    if (value.contains(QLatin1Char('['))) {
      StrFindLastEnclosed(value, u'[', u']', unit);
      value = value.left(value.indexOf(QLatin1Char('[')));
    }
    double number = 0;
    const TVClass_FieldDef* param = MESPARAM_DATTYPE_FindFieldDef(name);
    // Lines with a parameter unknown to this data type or a value that is no number are skipped
    // without a message.
    if (!param || !StrTryParseFloat(value, number)) continue;
    auto* f = fields->AddClassToCollection<TVClass_CompListField>();
    f->SetValue(number);
    f->SetFieldName(name);
    // A missing or empty unit falls back to the unit of the parameter definition.
    f->SetFieldUnitSymbol(unit.isEmpty() ? param->Field_Unit() : unit);
    // The file carries no separate count of decimals, so the definition supplies it, and a later
    // export formats the value with that count.
    f->SetDecimals(param->GetDatabaseUnitDisplayDecimals());
  }
}

void TVClass_MeasurementDataTypes::COMPLISTS_BuildParameters(TVClass_VardokTree* ATree) const {
  if (!ATree) return;
  TVClass_VardokTreeNode* top = ATree->AddNameNode(nullptr, GetMsgText(4070), 131, nullptr);
  for (qint32 i = 0; i < Count(); ++i) {
    TVClass_MeasurementDataType* dt = DataType(i);
    const TVClass_CompListGroups* groups = dt->CompareLists();
    // Data types without groups get no node, whereas the top node is there even when nothing
    // follows below it.
    if (!groups || groups->Count() == 0) continue;
    TVClass_VardokTreeNode* dtNode = ATree->AddNameNode(top, dt->DisplayNameCLDefault(), 131, dt);
    for (qint32 g = 0; g < groups->Count(); ++g) {
      auto* group = dynamic_cast<TVClass_CompListGroup*>(groups->CollectionItemClass(g));
      if (!group) continue;
      TVClass_VardokTreeNode* groupNode = ATree->AddNameNode(dtNode, group->GroupName(), 131, group);
      const TVClass_CompLists* lists = group->CompLists();
      for (qint32 l = 0; lists && l < lists->Count(); ++l) {
        TVClass_CompList* list = lists->Item(l);
        // The label carries the macro text for the list: group "Limits" and list "Water" give
        // "Water   [%LCVALUE:Limits#Water]".
        ATree->AddNameNode(groupNode,
                           list->ListName() + QStringLiteral("   [%LCVALUE:") + group->GroupName() + QLatin1Char('#') +
                               list->ListName() + QLatin1Char(']'),
                           131, list);
      }
    }
  }
}
