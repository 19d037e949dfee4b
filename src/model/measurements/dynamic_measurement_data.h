#pragma once
// Result tables that graphic macros address as "$>DYM:TABLE.FIELD$". The set is
// stored on its own with a stream header.

#include <QString>

#include "framework/persistent/tv_vardok.h"
#include "framework/persistent/vardok_stream.h"

class TVClass_Table;
class TVClass_Tables;

class TVClass_DynamicMeasurementData : public TV_Vardok, public IVardokStream {
  VARDOK_CLASS(TVClass_DynamicMeasurementData, TV_Vardok)

 public:
  void InitProperties() override;
  QString GetUserClassName() const override;
  qint32 GetImageIndex() const override { return 71; }
  TSTMIdf GetStmIdf(quint16& OldStreamClassID) override;
  void TreeViewUI_CreateChildNodes() override;

  TVClass_Tables* DynTables() const;

  // The table of the last reference of the macro text; nil as soon as one
  // reference names no table of DynTables, and nil for a text without references.
  TVClass_Table* FindGraphicMacroTable(const QString& AMacroText) const;
  // Field names become ">DYM:" + structure descriptor + "." + name.
  static void PrepareDynFieldNames(TVClass_Table* ATable);
  // Field names become the text after their first "." (empty without one).
  static void ResetDynFieldNames(TVClass_Table* ATable);
};
