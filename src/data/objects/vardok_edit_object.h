#pragma once
// TVClass_VardokEditObject: the editing form of a stored object. It answers whether
// a field may be edited and validates edited or imported records before they are
// accepted: layer depths, top/bottom pairs, dates, ground water, the layer syntax
// class, the fixed rules of customer object types and the configured plausibilities.

#include <memory>

#include "data/objects/vardok_object.h"
#include "model/tables/plausibility.h"

class TTV_ValidInfo;
class TVClass_IDList;
class TVClass_Record;
class TVClass_Table;
class TVClass_TableStructure;

class TVClass_VardokEditObject : public TVClass_VardokObject {
  VARDOK_CLASS(TVClass_VardokEditObject, TVClass_VardokObject)

 public:
  void FreeRuntimeData() override;

  bool Edit_CanEditField(TVClass_Record* EditRecord, qint32 FieldIndex);
  // Validates the listed fields of a record of ValidateTable; the first failing check
  // leaves its message and field in ValidInfo.
  void Edit_ValidateRecordContent(TVClass_Table* ValidateTable, TVClass_Record* ValidateRecord,
                                  const TVClass_IDList* Fields, TTV_ValidInfo& ValidInfo);
  void Edit_ValidateRecordPlausibilities(TVClass_Table* ValidateTable, TVClass_Record* AValidateRecord,
                                         TTV_ValidInfo& AValidInfo, TPlausiType PlausiType);
  // True when the record of a MIRT layer table passes.
  bool Edit_ValidateMirtLayer(const TVClass_TableStructure* AStructure, TVClass_Record* ARecord,
                              const TVClass_IDList* Fields, TTV_ValidInfo& ValidInfo);

  std::unique_ptr<TVClass_Table> FEditEmptyDataSequence;
};
