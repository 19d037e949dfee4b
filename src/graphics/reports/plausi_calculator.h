#pragma once
// TVClass_PlausiCalculator: the rules of a plausibility report and the check that runs
// them over a table in memory. Each rule gets a text field "%P<index>_<name>" that
// holds its message on every record breaking it; references to neighbouring records
// ("$DEPTH(-1)$") become fields of their own filled from those records. Afterwards
// only the records the presentation asks for remain.

#include <QString>
#include <QStringList>
#include <QVector>
#include <memory>
#include <optional>

#include "framework/persistent/tv_vardok.h"
#include "model/tables/plausibility.h"

class TVClass_Record;
class TVClass_Table;
class TVClass_VardokObject;
class TVClass_VardokTree;

// One broken rule of a record and its message.
struct TPlausiMessage {
  QString Text;
  TVClass_Plausibility* Rule = nullptr;
};

class TVClass_PlausiCalculator : public TV_Vardok {
  VARDOK_CLASS(TVClass_PlausiCalculator, TV_Vardok)

 public:
  void InitProperties() override;
  void CreateRuntimeData() override;
  void FreeRuntimeData() override;
  QString GetUserClassName() const override;
  qint32 GetImageIndex() const override { return 286; }

  TVClass_Plausibilities* Plausibilities() const;
  TPlausiPresentation PlausiPresentation() const { return TPlausiPresentation(GetPVByte(2)); }
  void SetPlausiPresentation(TPlausiPresentation V) { SetPVByte(2, V); }

  // "%P", the rule's index, "_" and its name.
  static QString ResultFieldName(qint32 ARuleIndex, const QString& ARuleName);

  // Adds the offset and result fields to the table, writes every broken rule's message
  // into its field and keeps the records of the presentation. Rules whose condition
  // cannot be evaluated count as kept and are logged.
  void CalculatePlausis(TVClass_VardokObject* AObject, TVClass_Table* ADataTable);
  // Prepares the table as above, then checks ARecord alone: every rule's FIsPlausible
  // gets the outcome, and each broken rule adds its message to AList. Always false.
  bool CalculatePlausisOnSingleDS(TVClass_VardokObject* AObject, TVClass_Table* ADataTable, TVClass_Record* ARecord,
                                  QVector<TPlausiMessage>& AList);
  // The result fields as parameters of column definitions.
  void BuildPlausiCalculatorParameters(TVClass_VardokTree* ATree) const;

  const QStringList& AllMacroVariables() const { return *FAllMacroVariables; }

 private:
  void PrepareTable(TVClass_Table* ADataTable);
  // The rule's formula after the object's general macros.
  QString TranslatedFormula(TVClass_VardokObject* AObject, TVClass_Plausibility* ARule) const;
  // Whether the record breaks the rule, with the rule's message for it.
  bool CheckRecord(TVClass_VardokObject* AObject, TVClass_Table* ADataTable, TVClass_Plausibility* ARule,
                   const QString& AFormula, TVClass_Record* ARecord, QString& AMessage) const;

  std::unique_ptr<QStringList> FAllMacroVariables;
};
