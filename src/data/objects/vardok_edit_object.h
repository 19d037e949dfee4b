#pragma once
// TVClass_VardokEditObject: the editing form of a stored object. It answers whether
// a field may be edited and validates edited or imported records before they are
// accepted: layer depths, top/bottom pairs, dates, ground water, the layer syntax
// class, the fixed rules of customer object types and the configured plausibilities.

#include <memory>

#include "data/objects/vardok_object.h"
#include "model/tables/plausibility.h"

class TDictionaryQueryRestriction;
class TTV_ValidInfo;
class TVClass_IDList;
class TVClass_Record;
class TVClass_Table;
class TVClass_TableStructure;

enum TEditorNavigation : quint8 { engd_GotoFirst, engd_GotoLast, engd_GotoPrev, engd_GotoNext, engd_Create };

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

  // ---- Editing operations (vardok_edit_object_ops.cpp) ----
  bool Edit_GetDictionaryRestriction(TVClass_Record* AEditRecord, qint32 AFieldIndex, const QString& ADefaultClassName,
                                     TDictionaryQueryRestriction& ADictionaryQueryRestriction);
  void Edit_FieldContentChanged(TVClass_Table* AEditTable, TVClass_Record* AEditRecord, qint32 AFieldIndex,
                                TVClass_IDList& ACalculatedFields, TVClass_IDList& ADictionaryRefreshFields);
  void Edit_AfterInsertRecord(TVClass_Table* AEditTable, TVClass_Record* ANewRecord, bool DuplicatedRecord);
  void Edit_RecordPost(TVClass_Table* AEditTable, TVClass_Record* AEditRecord);
  bool Edit_NewCodeScanRecord(TVClass_Table* EditTable, TVClass_Record* EditRecord, const QString& ACodeScan,
                              qint32& SelectFieldIndex, bool& RecordComplete);
  TVClass_Table* EDIT_PrepareVersion(TCategorieTableType ACategorieTableType, qint32& AVersion,
                                     qint32& AVersionRecordIndex);
  TVClass_Table* EDIT_PrepareVersion(TCategorieTableType ACategorieTableType, qint32& AVersion);
  // The version reached (made sure to exist), -1 when none; VersionRecordIndex is
  // left alone then.
  qint32 EDIT_NavigateVersion(TCategorieTableType ACategorie, TEditorNavigation Navigation,
                              qint32& VersionRecordIndex);
  TVClass_Table* Edit_FindDataSequenceTable(TSVO_SndListType ASndListType, const QString& ADataSeqDesc) const;
  TVClass_TableStructure* Edit_GetDataSequenceStructure(TSVO_SndListType ASndListType, const QString& ADataSeqDesc);
  TVClass_Table* Edit_PrepareDataSequenceTable(TSVO_SndListType ASndListType, const QString& ADataSeqDesc);
  void Edit_CreateDataSequenceTable(TSVO_SndListType ASndListType, const QString& ADesc, const QString& ADataSeqName);
  void Edit_CheckDataSequenceUpdate(TVClass_Table* AEditTable, const QString& ADataSeqDesc);
  void Edit_UpdateDesignProfileSequences();
  bool Edit_CanEditDataSequenceRegisterRecord(TVClass_TableStructure*& RegisterStructure) const;
  bool Edit_CanEditDataSequenceRegisterRecord() const;
  // Writes "<folder><long name>_<sequence name>.CSV"; the name part cannot leave the folder.
  void DATASEQ_ExportCsv(TSVO_SndListType ASndListType, const QString& ADataSeqDesc, const QString& ADataSeqName,
                         const QString& AFolderName);
  bool GENDATA_SetMaskFromLocVars();

  std::unique_ptr<TVClass_Table> FEditEmptyDataSequence;
};
