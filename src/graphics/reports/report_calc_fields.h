#pragma once
// The fields a report calculation appends to its result table: each field's name
// (also the text macro of report columns), type, width, decimals and display name.
// The list comparison and the statistic keep their tables beside their settings.

#include <QtGlobal>
#include <span>

class TVClass_FieldDefs;
class TVClass_VardokTree;
class TVClass_VardokTreeNode;

// Whether a calculation's parameters are generated from a data type or chosen by hand.
enum TParameterSourceType : quint8 { pms_Auto, pms_Manuell };

struct TReportCalcField {
  const char* MacroVarName;
  char VarType;         // "C", "N" or "D"
  quint8 VarUnit1;      // width
  quint8 VarUnit2;      // decimals
  quint16 LongnameRes;  // message of the display name
  const char* FldFormat = "";
};
using TLVCalcField = TReportCalcField;

// Appends the fields in table order, long name = name, with their display formats.
void AppendReportCalcFields(std::span<const TReportCalcField> AFields, TVClass_FieldDefs& AFieldDefs);
// One node per field below AParent (field name as descriptor, image 46), ordered by
// display name ignoring case; equal names keep table order.
void AddReportCalcFieldNodes(std::span<const TReportCalcField> AFields, TVClass_VardokTree& ATree,
                             TVClass_VardokTreeNode* AParent);
