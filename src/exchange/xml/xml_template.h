#pragma once
// The template-driven XML export's model: a template is a tree of element
// descriptions (TVClass_XML_Node) below a document (TVClass_XML_Document), kept with
// the other templates in one configuration file. Every node and attribute owns a
// transform item (xml_transform_item.h) that says how its text is obtained or which
// nodes it generates. A document is prepared once per run, then deep-copied per
// object; the copy is rewritten in place (structure pass, then value pass) until it
// is the object's XML tree, and written through TVStoreXML.

#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <vector>

#include "data/objects/vardok_object.h"
#include "model/links/calculated_loc_type_vars.h"
#include "exchange/xml/xml_code_lists.h"
#include "exchange/xml/xml_transform_item.h"
#include "framework/persistent/tv_vardok.h"
#include "framework/persistent/vardok_stream.h"

class QXmlStreamWriter;
class TVClass_Database;
class TVClass_Table;
class TVClass_VQResultObject;
class TVClass_XML_Document;
class TVClass_XML_Node;

enum TRelationType : quint8 { OneToOne, OneToMany };

// What a written document holds in place of a character XML 1.0 cannot hold: the
// replacement character.
inline constexpr char16_t XMLStandIn = u'\uFFFD';

// ---- Export errors ---------------------------------------------------------------

enum TExportErrorType : quint8 {
  eet_unknown,
  eet_Sep3Litho,
  eet_XMLTransform,
  eet_MemoryFail,
  eet_APIError,
  eet_DBObjAlreadyExists,
  eet_Sep3Genese,
  eet_Sep3Farbe
};

class TVClass_XML_ExportError : public TV_Vardok {
  VARDOK_CLASS(TVClass_XML_ExportError, TV_Vardok)
 public:
  void InitProperties() override;
  TExportErrorType ErrorType() const { return static_cast<TExportErrorType>(GetPVByte(1)); }
  void SetErrorType(TExportErrorType V) { SetPVByte(1, V); }
  QString NodeName() const { return GetPVString(2); }
  void SetNodeName(const QString& V) { SetPVString(2, V); }
  QString Description() const { return GetPVString(3); }
  void SetDescription(const QString& V) { SetPVString(3, V); }
};

class TVClass_XML_ExportErrorList : public TV_Vardok {
  VARDOK_CLASS(TVClass_XML_ExportErrorList, TV_Vardok)
 public:
  void InitProperties() override;
  void GetCollectionClassInfo(TCollectionOptions& CollectionOptions) const override;
  TVClass_XML_ExportError* Error(qint32 Index) const;
};

// ---- Attributes ------------------------------------------------------------------

class TVClass_XML_Attribute : public TV_Vardok {
  VARDOK_CLASS(TVClass_XML_Attribute, TV_Vardok)
 public:
  void InitProperties() override;
  QString GetUserClassName() const override { return Name(); }
  qint32 GetImageIndex() const override { return 265; }

  QString Name() const { return GetPVString(1); }
  void SetName(const QString& V) { SetPVString(1, V); }
  QString Content() const { return GetPVString(2); }
  void SetContent(const QString& V) { SetPVString(2, V); }
  TVClass_XML_TransformItem* TransformItem() const { return GetObjectAs<TVClass_XML_TransformItem>(3); }
};

class TVClass_XML_Attributes : public TV_Vardok {
  VARDOK_CLASS(TVClass_XML_Attributes, TV_Vardok)
 public:
  void InitProperties() override;
  void GetCollectionClassInfo(TCollectionOptions& CollectionOptions) const override;
  QString GetUserClassName() const override;
  qint32 GetImageIndex() const override { return 264; }
  TVClass_XML_Attribute* Attribute(qint32 Index) const;
};

// ---- Nodes -----------------------------------------------------------------------

class TVClass_XML_Nodes : public TV_Vardok {
  VARDOK_CLASS(TVClass_XML_Nodes, TV_Vardok)
 public:
  void InitProperties() override;
  void GetCollectionClassInfo(TCollectionOptions& CollectionOptions) const override;
  qint32 GetImageIndex() const override { return 275; }
  TVClass_XML_Node* Node(qint32 Index) const;
};

class TVClass_XML_Node : public TV_Vardok {
  VARDOK_CLASS(TVClass_XML_Node, TV_Vardok)
 public:
  // A generator: rewrites the tree around the node.
  using TTransformTypeProcedure = void (TVClass_XML_Node::*)(const TCallParam& ACallParam);

  void InitProperties() override;
  void CreateRuntimeData() override;
  void AfterInitProperties() override;
  void InitHelp() override { SetHelpClassID(10870); }
  QString GetUserClassName() const override;
  qint32 GetImageIndex() const override;
  QDomNode TVStoreXML(QDomNode ParentNode) override;
  // The same rule as TVStoreXML, attributes in collection order; each character of a text
  // that XML 1.0 cannot hold is written as XMLStandIn and named in AChanges ("Tag: ..." or
  // "Tag/@name: ...").
  void WriteXML(QXmlStreamWriter& AWriter, QStringList& AChanges) const;
  // 5726 when the node has no tag name.
  bool ClassIsValid(TV_Vardok* AClass, TTV_ValidInfo* ValidInfo) override;

  QString TagName() const { return GetPVString(1); }
  void SetTagName(const QString& V) { SetPVString(1, V); }
  QString NodeText() const { return GetPVString(2); }
  void SetNodeText(const QString& V) { SetPVString(2, V); }
  TVClass_XML_Attributes* XML_Attributes() const { return GetObjectAs<TVClass_XML_Attributes>(3); }
  TVClass_XML_Nodes* XML_Nodes() const { return GetObjectAs<TVClass_XML_Nodes>(4); }
  TVClass_XML_TransformItem* XML_TransformItem() const { return GetObjectAs<TVClass_XML_TransformItem>(5); }
  TTransformItemType TransformType() const { return XML_TransformItem()->GetTransformType(); }

  // The first attribute of that name gets the content; a new one is appended when none has it.
  void SetAttributContent(const QString& AAttributeName, const QString& AContent);
  TRelationType GetRelationType() const;
  // The nearest node above (the node itself is no candidate).
  TVClass_XML_Node* ParentNode() const;
  TVClass_XML_Document* Document() const;
  TVClass_VardokObject* GetLocObj() const;

  // ---- Preparation and the two passes ----
  void PrepareTransformItems(bool DoRaiseExceptions);
  void OptimizeMemory();
  // True only for an expanded table node.
  bool TransformStructure(const TCallParam& ACallParam);
  void TransformSubStructures(const TCallParam& ACallParam);
  void TransformSelf(const TCallParam& ACallParam);
  void TransformSubNodes(const TCallParam& ACallParam);
  void TransformAttributes(const TCallParam& ACallParam);
  bool TransformTable(const TCallParam& ACallParam);
  // One copy per record at the node's place, in record order.
  void MultiplyMyself(const TCallParam& ACallParam, TVClass_Table* ATable, bool ARemoveNode);
  void MultiplySubNodes(const TCallParam& ACallParam, TVClass_Table* ATable);
  // Takes the node out of its parent into the document's free list.
  bool RemoveFromParent();

  // ---- Generators ----
  void DoLayerGenerator(const TCallParam& ACallParam);
  void DoSubLayerGenerator(const TCallParam& ACallParam);
  void DoPiezoGenerator(const TCallParam& ACallParam);
  void DoPiezo(const TCallParam& ACallParam);
  void DoLithoSEP3(const TCallParam& ACallParam);
  void DoLithoSachsen(const TCallParam& ACallParam);
  void DoColorSEP3(const TCallParam& ACallParam);
  void DoGeneseSEP3(const TCallParam& ACallParam);

  // Run-time.
  bool FAttributesFinished = false;
  bool FWasTransformed = false;
  bool FWasDeleted = false;
  TTransformTypeProcedure FMyTransformProc = nullptr;
  TTransformTypeFunction FMyTransFormFunc;

 private:
  // A copy of the node as a generator's template: kind Nothing, so it does not generate again.
  std::unique_ptr<TVClass_XML_Node> MakeTemplateCopy() const;
  // Appends a copy of ATemplate to the parent's sub-nodes (at AIndex, or last for -1).
  TVClass_XML_Node* AddCopyToParent(const TVClass_XML_Node* ATemplate, qint32 AIndex = -1);
  void GenerateLayerNodes(TVClass_Table* ATable, const TCallParam& ACallParam);
};

// ---- Documents -------------------------------------------------------------------

class TVClass_XML_Document : public TV_Vardok, public IVardokStream {
  VARDOK_CLASS(TVClass_XML_Document, TV_Vardok)
 public:
  using TNotifyEvent = std::function<void(TVClass_XML_Document* Sender)>;

  void InitProperties() override;
  void CreateRuntimeData() override;
  void FreeRuntimeData() override;
  void AssignRuntime(const TV_Vardok* Source) override;
  void InitHelp() override { SetHelpClassID(10870); }
  QString GetUserClassName() const override { return DisplayName(); }
  void SetUserClassName(const QString& V) override { SetDisplayName(V); }
  qint32 GetImageIndex() const override { return 263; }
  QDomNode TVStoreXML(QDomNode ParentNode) override;
  // The document as UTF-8 XML text with its declaration; unlike the DOM form, the
  // attributes stand in collection order. Each character a text cannot hold in XML 1.0
  // (U+0001, U+000B, a lone surrogate ...) is written as XMLStandIn, and each such change
  // is an export error of the document (its report names node, character and stand-in).
  QByteArray SaveToOrderedXML();
  // "Vardok20-VardokXMLDocumentTemplate" 1.0.
  TSTMIdf GetStmIdf(quint16& OldStreamClassID) override;
  // Prepares the document for the current database without raising.
  void BeforeConnectFrame() override;

  TVClass_XML_Node* RootNode() const { return GetObjectAs<TVClass_XML_Node>(1); }
  QString DisplayName() const { return GetPVString(2); }
  void SetDisplayName(const QString& V) { SetPVString(2, V); }
  QString OTDescriptor() const { return GetPVString(3); }
  void SetOTDescriptor(const QString& V) { SetPVString(3, V); }
  QString Description() const { return GetPVString(4); }
  void SetDescription(const QString& V) { SetPVString(4, V); }
  TVClass_XML_KeyListConfig* KeyListConfig() const { return GetObjectAs<TVClass_XML_KeyListConfig>(5); }
  QString PostProcXSLT() const { return GetPVPathString(7); }
  void SetPostProcXSLT(const QString& V) { SetPVPathString(7, V); }
  QString DefaultFileExtension() const { return GetPVString(8); }
  void SetDefaultFileExtension(const QString& V) { SetPVString(8, V); }
  bool WriteBOM() const { return GetPVBoolean(9); }
  void SetWriteBOM(bool V) { SetPVBoolean(9, V); }

  // A template file ("*.VXT") read into a new document named after the file.
  static std::unique_ptr<TVClass_XML_Document> LoadTemplateFile(const QString& AFileName);
  void SaveTemplateFile(const QString& AFileName) { SaveVardokClassToFile(AFileName); }
  // The save-file dialog for a "*.VXT" file; true when the template was written.
  bool ExportVardokClass() override;

  void PrepareDocument(bool DoRaiseExceptions, TVClass_Database* ADatabase);
  void RegisterNeededTableType(qint32 ATableType);
  void RegisterNeededExternalTable(const QString& AExternalTablename);
  // Registers the table types of the core structures that the macro text names.
  void RegisterMacroTables(const QString& AMacroText);
  // The object's run: external tables, structure pass, value pass.
  void RunTransformation();
  bool GetHasError() const;
  void AddExportError(TExportErrorType AErrorType, const QString& ANodeName, const QString& ADescription);
  QStringList CreateSummaryErrorReport() const;
  void AddNodeToFreeList(TVClass_XML_Node* ANode);
  void FreeCalcVarsAndFireFinishEvent();
  TVClass_XML_ExportErrorList* ExportErrors() const { return FExportErrorList.get(); }

  // Run-time.
  std::unique_ptr<TVClass_VardokObject> FLocObj;
  TVClass_VQResultObject* FQueryResultSource = nullptr;
  std::unique_ptr<TVClass_XML_ExportErrorList> FExportErrorList;
  TLTO_TabSet FTabsetToLoad;
  std::unique_ptr<TLTO_CalculatedLocTypeVars> FCalcVars;
  TNotifyEvent FOnTransformationFinished;
  QString FOutFileName;
  qint32 FRowNumber = -1;
  std::vector<std::unique_ptr<TVClass_XML_Node>> FNotNeededNodes;
  QStringList FExternalTableNames;
  TVClass_Database* FDatabase = nullptr;

 private:
  void InitCalcVars();
  void LoadExternalTables();
};

class TVClass_XML_Documents : public TV_Vardok {
  VARDOK_CLASS(TVClass_XML_Documents, TV_Vardok)
 public:
  void InitProperties() override;
  QString GetUserClassName() const override;
  qint32 GetImageIndex() const override { return 270; }
  void GetCollectionClassInfo(TCollectionOptions& CollectionOptions) const override;
  // The open-file dialog for a "*.VXT" file; the new document (the caller adds it), nil when cancelled.
  TV_Vardok* ImportVardokClass() override;
  TVClass_XML_Document* Document(qint32 Index) const;
};

class TVClass_XML_TemplateConfig : public TV_Vardok, public IVardokStream {
  VARDOK_CLASS(TVClass_XML_TemplateConfig, TV_Vardok)
 public:
  void InitProperties() override;
  QString GetUserClassName() const override;
  qint32 GetImageIndex() const override { return 33; }
  // "Vardok20-VardokXMLTemplateConfiguration" 3.0.
  TSTMIdf GetStmIdf(quint16& OldStreamClassID) override;
  // Files of major version 1 hold 8-bit texts.
  void LoadVardokClassFromStream(TVardokStream& S) override;

  TVClass_XML_Documents* XML_Documents() const { return GetObjectAs<TVClass_XML_Documents>(1); }
  // The first document of that display name, or nil.
  TVClass_XML_Document* DocumentByName(const QString& AName) const;
};
