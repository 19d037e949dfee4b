#pragma once
// How a template node or attribute obtains its text: the transform item with its kind
// and one settings child per kind, and the value functions of the value kinds. Table
// nodes and generators are run by the node passes (xml_template.h).

#include <QString>
#include <QStringList>
#include <functional>

#include "exchange/xml/xml_code_lists.h"
#include "framework/persistent/tv_vardok.h"

class TLTO_CalculatedLocTypeVars;
class TVClass_Dictionary;
class TVClass_Record;
class TVClass_Table;
class TVClass_VardokObject;

// What a node's transformation passes down the tree (by value).
struct TCallParam {
  TVClass_Record* Rec = nullptr;
  TLTO_CalculatedLocTypeVars* CalcVars = nullptr;
  TVClass_Table* MasterTab = nullptr;
};

// A value function: an empty result means "no value".
using TTransformTypeFunction = std::function<QString(const TCallParam& ACallParam)>;

enum TTransformItemType : quint8 {
  Transform_Simple = 0,
  Transform_SingleLayerQuery = 1,
  Transform_Nothing = 2,
  Transform_Table = 3,
  Transform_Macro = 4,
  Transform_LithoSEP3 = 5,
  Transform_LayerGenerator = 6,
  Transform_Coord = 7,
  Transform_LithoSachsen = 8,
  Transform_SubLayer = 9,
  Transform_ColorSEP3 = 10,
  Transform_GeneseSEP3 = 11,
  Transform_PiezoGenerator = 12,
  Transform_Piezo = 13,
  Transform_WKTCoords = 14,
  Transform_TreeMatch = 15,
};
enum TItemListType : quint8 { ilt_Internal, ilt_LinkedDBTable };
enum TGeneratorType : quint8 { gt_multiplyMyself, gt_multiplySubnodes };
enum TSourceTableType : quint8 { stt_VardokTable, stt_ExternalTable };
enum TZCOORDOption : quint8 { zco_Use3D, zco_use2D };
enum TSEP3ColorTarget : quint8 { s3ct_Color, s3ct_Mixture };

// The editor's message naming the kind.
quint16 TransformTypeMessage(TTransformItemType AType);

// Settings that carry a code list filled from the database at run time.
class TVClass_XML_TransformItem_WithRuntimeList : public TV_Vardok {
  VARDOK_CLASS(TVClass_XML_TransformItem_WithRuntimeList, TV_Vardok)
 public:
  void CreateRuntimeData() override;
  void FreeRuntimeData() override;
  void AssignRuntime(const TV_Vardok* Source) override;
  TVClass_XML_TransformNodes* RuntimeNodes() const { return FRuntimeNodes.get(); }
  // The property number of the list name in the database.
  virtual qint32 KeyListDescriptorIdent() const { return 0; }
  QString KeyListDescriptor() const { return KeyListDescriptorIdent() ? GetPVString(KeyListDescriptorIdent()) : QString(); }
  void SetKeyListDescriptor(const QString& V) { SetPVString(KeyListDescriptorIdent(), V); }
  // Fills the run-time list from the code-list database when a list name is set.
  virtual void InitRuntimeTransformNodes(bool DoRaiseExceptions);

 protected:
  std::unique_ptr<TVClass_XML_TransformNodes> FRuntimeNodes;
};

class TVClass_XML_TransformItem_Simple : public TVClass_XML_TransformItem_WithRuntimeList {
  VARDOK_CLASS(TVClass_XML_TransformItem_Simple, TVClass_XML_TransformItem_WithRuntimeList)
 public:
  void InitProperties() override;
  qint32 KeyListDescriptorIdent() const override { return 5; }
  QString SourceTable() const { return GetPVString(1); }
  void SetSourceTable(const QString& V) { SetPVString(1, V); }
  QString MacroText() const { return GetPVString(2); }
  void SetMacroText(const QString& V) { SetPVString(2, V); }
  TVClass_XML_TransformNodes* InternalTransformNodes() const { return GetObjectAs<TVClass_XML_TransformNodes>(3); }
  TItemListType ItemListType() const { return static_cast<TItemListType>(GetPVByte(4)); }
  void SetItemListType(TItemListType V) { SetPVByte(4, V); }
  QString MacroCondition() const { return GetPVString(6); }
  void SetMacroCondition(const QString& V) { SetPVString(6, V); }
  bool GetUseLinkedDBTable() const { return ItemListType() == ilt_LinkedDBTable; }
  TVClass_XML_TransformNodes* TransformNodesForUse() const;
  bool RuntimeNodesPrepared() const { return FRuntimeNodes && FRuntimeNodes->Count() > 0; }
  // The sorted lookup of the key in the list in use; the list is emptied afterwards.
  QString TransformKeys(const QString& AKey);
  void ClearMemory();
};

class TVClass_XML_TransformItem_Table : public TV_Vardok {
  VARDOK_CLASS(TVClass_XML_TransformItem_Table, TV_Vardok)
 public:
  void InitProperties() override;
  QString SourceTable() const { return GetPVString(1); }
  void SetSourceTable(const QString& V) { SetPVString(1, V); }
  TGeneratorType GeneratorType() const { return static_cast<TGeneratorType>(GetPVByte(2)); }
  void SetGeneratorType(TGeneratorType V) { SetPVByte(2, V); }
  QString RecordCondition() const { return GetPVString(3); }
  void SetRecordCondition(const QString& V) { SetPVString(3, V); }
  TSourceTableType SourceTableType() const { return static_cast<TSourceTableType>(GetPVByte(4)); }
  void SetSourceTableType(TSourceTableType V) { SetPVByte(4, V); }
  bool CheckRecordCount() const { return GetPVBoolean(5); }
  void SetCheckRecordCount(bool V) { SetPVBoolean(5, V); }
};

class TVClass_XML_TransformItem_SingleLayerQuery : public TV_Vardok {
  VARDOK_CLASS(TVClass_XML_TransformItem_SingleLayerQuery, TV_Vardok)
  VARDOK_FIXED_DECLARATIONS(TVClass_XML_TransformItem_SingleLayerQuery)
 public:
  void InitProperties() override;
  QString GetUserClassName() const override;
  QString SingleCondition() const { return GetPVString(1); }
  void SetSingleCondition(const QString& V) { SetPVString(1, V); }
  QString DestKey() const { return GetPVString(2); }
  void SetDestKey(const QString& V) { SetPVString(2, V); }
};

class TVClass_XML_TransformItem_SingleLayerQuerys : public TV_Vardok {
  VARDOK_CLASS(TVClass_XML_TransformItem_SingleLayerQuerys, TV_Vardok)
 public:
  void InitProperties() override;
  void GetCollectionClassInfo(TCollectionOptions& CollectionOptions) const override;
  QString GetUserClassName() const override;
  TVClass_XML_TransformItem_SingleLayerQuery* Condition(qint32 Index) const;
};

class TVClass_XML_TransformItem_SLQ : public TV_Vardok {
  VARDOK_CLASS(TVClass_XML_TransformItem_SLQ, TV_Vardok)
 public:
  void InitProperties() override;
  QString SourceField() const { return GetPVString(1); }
  void SetSourceField(const QString& V) { SetPVString(1, V); }
  TVClass_XML_TransformItem_SingleLayerQuerys* XML_TransformItem_SingleLayerQuerys() const {
    return GetObjectAs<TVClass_XML_TransformItem_SingleLayerQuerys>(2);
  }
};

class TVClass_XML_TransformItem_Macro : public TV_Vardok {
  VARDOK_CLASS(TVClass_XML_TransformItem_Macro, TV_Vardok)
  VARDOK_FIXED_DECLARATIONS(TVClass_XML_TransformItem_Macro)
 public:
  void InitProperties() override;
  QString MacroText() const { return GetPVString(1); }
  void SetMacroText(const QString& V) { SetPVString(1, V); }
  QString MacroCondition() const { return GetPVString(2); }
  void SetMacroCondition(const QString& V) { SetPVString(2, V); }
};

class TVClass_XML_TransformItem_Coord : public TVClass_XML_TransformItem_WithRuntimeList {
  VARDOK_CLASS(TVClass_XML_TransformItem_Coord, TVClass_XML_TransformItem_WithRuntimeList)
 public:
  void InitProperties() override;
  qint32 KeyListDescriptorIdent() const override { return 6; }
  QString Macro_SourceEPSG() const { return GetPVString(1); }
  void SetMacro_SourceEPSG(const QString& V) { SetPVString(1, V); }
  QString Macro_SourceCoordX() const { return GetPVString(2); }
  void SetMacro_SourceCoordX(const QString& V) { SetPVString(2, V); }
  QString Macro_SourceCoordY() const { return GetPVString(3); }
  void SetMacro_SourceCoordY(const QString& V) { SetPVString(3, V); }
  QString Macro_SourceCoordZ() const { return GetPVString(4); }
  void SetMacro_SourceCoordZ(const QString& V) { SetPVString(4, V); }
  QString Macro_DestEPSG() const { return GetPVString(5); }
  void SetMacro_DestEPSG(const QString& V) { SetPVString(5, V); }
  TZCOORDOption ZCoordOption() const { return static_cast<TZCOORDOption>(GetPVByte(7)); }
  void SetZCoordOption(TZCOORDOption V) { SetPVByte(7, V); }
  QString DoTransform_Coord(const TCallParam& ACallParam);
};

class TVClass_XML_TransformItem_ColorSEP3 : public TVClass_XML_TransformItem_WithRuntimeList {
  VARDOK_CLASS(TVClass_XML_TransformItem_ColorSEP3, TVClass_XML_TransformItem_WithRuntimeList)
 public:
  void InitProperties() override;
  qint32 KeyListDescriptorIdent() const override { return 2; }
  TSEP3ColorTarget Target() const { return static_cast<TSEP3ColorTarget>(GetPVByte(1)); }
  void SetTarget(TSEP3ColorTarget V) { SetPVByte(1, V); }
};

class TVClass_XML_TransformItem_GeneseSEP3 : public TVClass_XML_TransformItem_WithRuntimeList {
  VARDOK_CLASS(TVClass_XML_TransformItem_GeneseSEP3, TVClass_XML_TransformItem_WithRuntimeList)
  VARDOK_FIXED_DECLARATIONS(TVClass_XML_TransformItem_GeneseSEP3)
 public:
  void InitProperties() override;
  qint32 KeyListDescriptorIdent() const override { return 1; }
};

class TVClass_XML_TransformItem_WKTCoords : public TV_Vardok {
  VARDOK_CLASS(TVClass_XML_TransformItem_WKTCoords, TV_Vardok)
  VARDOK_FIXED_DECLARATIONS(TVClass_XML_TransformItem_WKTCoords)
 public:
  void InitProperties() override;
  QString MacroText() const { return GetPVString(1); }
  void SetMacroText(const QString& V) { SetPVString(1, V); }
};

class TVClass_XML_TransformItem_TreeMatch : public TVClass_XML_TransformItem_WithRuntimeList {
  VARDOK_CLASS(TVClass_XML_TransformItem_TreeMatch, TVClass_XML_TransformItem_WithRuntimeList)
 public:
  void InitProperties() override;
  qint32 KeyListDescriptorIdent() const override { return 4; }
  QString MacroText() const { return GetPVString(1); }
  void SetMacroText(const QString& V) { SetPVString(1, V); }
  QString Separator() const { return GetPVString(2); }
  void SetSeparator(const QString& V) { SetPVString(2, V); }
  QString DicDescriptor() const { return GetPVString(3); }
  void SetDicDescriptor(const QString& V) { SetPVString(3, V); }
  QString DoTreeMatch(const TCallParam& ACallParam);
  // The code list; with DoRaiseExceptions also the dictionary check, so that a wrong
  // dictionary is reported before the export starts.
  void PrepareTransformItem(bool DoRaiseExceptions);
  // The dictionary DicDescriptor with its code tree: loaded or loaded now; 8506 when it
  // cannot be loaded, 8507 when it has no tree.
  TVClass_Dictionary* GetCheckedDictionary() const;
  // The registered dictionaries that have a code tree (editor choice).
  static void LoadPossibleDictionaries(QStringList& AList);
  // The nearest ancestor name of the first code's tree node that is also an ancestor of
  // the second code's; empty when a code is not in the tree or none is shared.
  static QString GetSameParent(const TVClass_Dictionary* ADictionary, const QStringList& AInputKeyList);
};

class TVClass_XML_TransformItem : public TV_Vardok {
  VARDOK_CLASS(TVClass_XML_TransformItem, TV_Vardok)
 public:
  void InitProperties() override;
  QString GetUserClassName() const override;

  TTransformItemType GetTransformType() const { return static_cast<TTransformItemType>(GetPVByte(1)); }
  void SetTransformType(TTransformItemType V) { SetPVByte(1, V); }
  bool UseForExport() const { return GetPVBoolean(3); }
  TVClass_XML_TransformItem_Table* XML_TransformItem_Table() const { return GetObjectAs<TVClass_XML_TransformItem_Table>(2); }
  TVClass_XML_TransformItem_SLQ* XML_TransformItem_SLQ() const { return GetObjectAs<TVClass_XML_TransformItem_SLQ>(4); }
  TVClass_XML_TransformItem_Simple* XML_TransformItem_Simple() const { return GetObjectAs<TVClass_XML_TransformItem_Simple>(5); }
  TVClass_XML_TransformItem_Macro* XML_TransformItem_Macro() const { return GetObjectAs<TVClass_XML_TransformItem_Macro>(6); }
  TVClass_XML_TransformItem_Coord* XML_TransformItem_Coord() const { return GetObjectAs<TVClass_XML_TransformItem_Coord>(7); }
  TVClass_XML_TransformItem_ColorSEP3* XML_TransformItem_ColorSEP3() const {
    return GetObjectAs<TVClass_XML_TransformItem_ColorSEP3>(8);
  }
  TVClass_XML_TransformItem_GeneseSEP3* XML_TransformItem_GeneseSEP3() const {
    return GetObjectAs<TVClass_XML_TransformItem_GeneseSEP3>(9);
  }
  TVClass_XML_TransformItem_WKTCoords* XML_TransformItem_WKTCoords() const {
    return GetObjectAs<TVClass_XML_TransformItem_WKTCoords>(10);
  }
  TVClass_XML_TransformItem_TreeMatch* XML_TransformItem_TreeMatch() const {
    return GetObjectAs<TVClass_XML_TransformItem_TreeMatch>(11);
  }

  // The object being exported, from the nearest document above.
  TVClass_VardokObject* GetLocObj() const;
  // Record macros against the current record, then general-data macros.
  QString TranslateMacro(const QString& AText, const TCallParam& ACallParam) const;
  // The macro expanded, when the condition is empty or holds; else empty.
  QString InternalTransform_Macro(const QString& AMacroText, const QString& ACondition, const TCallParam& ACallParam) const;

  QString DoTransform_Simple(const TCallParam& ACallParam);
  QString DoTransform_SingleLayerQuery(const TCallParam& ACallParam);
  QString DoTransform_Macro(const TCallParam& ACallParam);
  QString DoTransform_WKTCoords(const TCallParam& ACallParam);
  // The value function bound to the kind; none for the other kinds.
  TTransformTypeFunction ValueFunction();

  // Drops the settings of the inactive kinds.
  void OptimizeMemory();
  // The field choice for macros (editor): the fields of the nearest table node's source
  // table, or the component fields below a lithology generator.
  void GetPossibleFieldNames(QStringList& AList) const;
};

// The coordinate part of a WKT text: inside the first parentheses, commas as blanks.
QString WKTCoordinateText(const QString& AText);
