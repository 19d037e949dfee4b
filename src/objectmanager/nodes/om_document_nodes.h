#pragma once
// The documents branch of a node: TVOMDB_Documents holds the documents of its owner
// (database, project, object or measuring point) with their stored folder structure;
// each folder and document below it is a TVOMDB_DocumentElement.

#include <memory>

#include "data/databases/document_structure.h"
#include "objectmanager/nodes/om_elementar.h"

class TVClass_DocumentStructureNode;

class TVOMDB_Documents : public TVOM_Elementar {
  VARDOK_CLASS(TVOMDB_Documents, TVOM_Elementar)

 public:
  void CreateRuntimeData() override;
  void FreeRuntimeData() override;
  QString GetUserClassName() const override;
  qint32 GetImageIndex() const override { return 157; }
  // "3 Document(s)".
  QString GetDetails() const override;
  void ExpandingEvent(bool& AllowExpansion) override { AllowExpansion = true; }
  void GetMethodList() override;
  bool Publication_CanSHPExport() override;
  TVClass_DocumentsOfObject* GetADCObjects() const override { return ADCObjects.get(); }
  // The documents of the whole structure (with AGraphicFilesOnly only "VGF" ones).
  bool GetADCIds(TIntegerList* AIDs, bool AGraphicFilesOnly) override;

  std::unique_ptr<TVClass_DocumentsOfObject> ADCObjects;
};

class TVOMDB_DocumentElement : public TVOM_Elementar {
  VARDOK_CLASS(TVOMDB_DocumentElement, TVOM_Elementar)

 public:
  void CreateRuntimeData() override;
  // A folder's name, a document's name.
  QString GetUserClassName() const override;
  qint32 GetImageIndex() const override;
  QString GetHint() const override;
  QString GetDetails() const override { return GetHint(); }
  void ExpandingEvent(bool& AllowExpansion) override { AllowExpansion = true; }
  void GetMethodList() override;
  bool Publication_CanSHPExport() override;
  void RefreshDocuments() override;

  bool IsDocument() const override;
  bool IsDocumentFolder() const override;
  qint32 ADC_ID() const override;
  TVClass_DocumentItem* GetADCObject() const override;
  TVClass_DocumentsOfObject* GetADCObjects() const override;
  // A folder: its documents and those of its sub-folders. A document: its id, with
  // AGraphicFilesOnly only when it is a graphic file.
  bool GetADCIds(TIntegerList* AIDs, bool AGraphicFilesOnly) override;
  void CloseADCData() override;
  bool IsReadOnly() const;
  // The node when it is a folder, else its folder above; nil when none.
  TVOMDB_DocumentElement* GetDocumentFolder() const;

  // Not owned: it belongs to the documents node's record.
  TVClass_DocumentStructureNode* DocumentStructureNode = nullptr;
};
