/*
 * Turns a table of calculated report fields into definitions of a result table and into tree
 * nodes. Both functions read the same entries and take MacroVarName as Latin-1 text, so a node's
 * descriptor matches the name of the field definition.
 */
#include "graphics/reports/report_calc_fields.h"

#include <QString>
#include <algorithm>
#include <vector>

#include "core/messages.h"
#include "framework/persistent/node_tree.h"
#include "model/tables/field_def.h"
#include "model/tables/field_defs.h"

void AppendReportCalcFields(std::span<const TReportCalcField> AFields, TVClass_FieldDefs& AFieldDefs) {
  for (const TReportCalcField& f : AFields) {
    const QString name = QString::fromLatin1(f.MacroVarName);
    TVClass_FieldDef* def = AFieldDefs.AddField(name, QString(QLatin1Char(f.VarType)), f.VarUnit1, f.VarUnit2, name);
    // An entry without a format relies on the default empty string, because a null FldFormat would
    // be dereferenced here.
    if (def && *f.FldFormat) def->SetField_Fmt(QString::fromLatin1(f.FldFormat));
  }
}

void AddReportCalcFieldNodes(std::span<const TReportCalcField> AFields, TVClass_VardokTree& ATree,
                             TVClass_VardokTreeNode* AParent) {
  // Field points into the caller's span, so entries must not outlive this call.
  struct TEntry {
    QString Key;
    QString Name;
    const TReportCalcField* Field;
  };
  std::vector<TEntry> entries;
  for (size_t i = 0; i < AFields.size(); ++i) {
    const QString name = GetMsgText(AFields[i].LongnameRes);
    // The position behind the name keeps equal names in table order.
    entries.push_back({name + QStringLiteral("   [") + QString::number(i) + u']', name, &AFields[i]});
  }
  std::stable_sort(entries.begin(), entries.end(), [](const TEntry& a, const TEntry& b) {
    return a.Key.compare(b.Key, Qt::CaseInsensitive) < 0;
  });
  for (const TEntry& e : entries)
    ATree.AddNameDescriptorNode(AParent, e.Name, QString::fromLatin1(e.Field->MacroVarName), 46, nullptr);
}
