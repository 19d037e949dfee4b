#pragma once
// TVClass_DataEditNodeInfo: what a tree node tells a data editor about the objects it
// stands for: whether their measurement data are read-only, their object type and the
// investigation types the editor offers. Query, object and measuring-point nodes fill it.

#include <memory>

#include "framework/persistent/tv_vardok.h"
#include "model/measurements/measurement_data_type_diffs.h"

class TVClass_DataEditNodeInfo : public TV_Vardok {
  VARDOK_CLASS(TVClass_DataEditNodeInfo, TV_Vardok)
  VARDOK_FIXED_DECLARATIONS(TVClass_DataEditNodeInfo)
 public:
  void InitProperties() override;
  void CreateRuntimeData() override;
  void FreeRuntimeData() override;

  bool NodeReadOnly() const { return GetPVBoolean(2); }
  void SetNodeReadOnly(bool V) { SetPVBoolean(2, V); }
  QString NodeObjectType() const { return GetPVString(3); }
  void SetNodeObjectType(const QString& V) { SetPVString(3, V); }
  // Owned by the info for its life (not stored).
  TVClass_MESEditInvTypes* GetNodeInvTypes() const { return FNodeInvTypes.get(); }

 private:
  std::unique_ptr<TVClass_MESEditInvTypes> FNodeInvTypes;
};
