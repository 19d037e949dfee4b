#pragma once
// The compare tree of the object comparison: one compare object per compared object
// pair, below it groups, tables, records, record values and ground-description
// classes. Every element records how each side compares with the other one as a pair
// (destination state, source state) of TClassCompareState values, and the action the
// user asks for. The elements compare nothing themselves (the processing does).
//
// Ownership: an element owns its ChildCompareElements child, which owns the child
// elements as collection items; a compare object owns its CompareElements likewise.
// TChildClassElements is a filtered, non-owning view of an element's children.

#include <QString>
#include <QtGlobal>
#include <memory>
#include <vector>

#include "framework/persistent/tree_compare.h"
#include "framework/persistent/tv_vardok.h"

enum TCompareElementType : quint8 {
  CmpEl_Undefined = 0,
  CmpEl_LayerDataGroup = 1,
  CmpEl_LayerVersion = 2,
  CmpEl_DataTable = 3,
  CmpEl_Record = 4,
  CmpEl_Class = 5,
};

enum TCompareElementAction : quint8 {
  CmpElAction_Nothing = 0,
  CmpElAction_Source2Dest = 1,
  CmpElAction_DeleteDest = 2,
  CmpElAction_Assign = 3,
  CmpElAction_UpdateDetails = 4,
};

enum TCompareElementRecordType : quint8 {
  CmpRecType_GeneralData = 0,
  CmpRecType_Simple = 1,
  CmpRecType_Master = 2,
  CmpRecType_ComponentMainLayer = 3,
  CmpRecType_ComponentSubLayer = 4,
};

class TVClass_VardokCompareElement;
// A non-owning list of elements of one compare tree.
using TCompareElementList = std::vector<TVClass_VardokCompareElement*>;

// Walks a children collection, yielding only items of the filter class (or a subclass).
class TChildClassElementEnumerator {
 public:
  TChildClassElementEnumerator(TV_Vardok* AChildCompareElements, TV_VardokClass AChildClassType)
      : FChildCompareElements(AChildCompareElements), FChildClassType(AChildClassType) {}
  bool MoveNext();
  TV_Vardok* Current() const;
  // Range-for support over the same walk.
  TChildClassElementEnumerator& operator++() {
    FAtEnd = !MoveNext();
    return *this;
  }
  TV_Vardok* operator*() const { return Current(); }
  bool operator!=(const TChildClassElementEnumerator& AOther) const { return FAtEnd != AOther.FAtEnd; }

 private:
  friend class TChildClassElements;
  TV_Vardok* FChildCompareElements;
  TV_VardokClass FChildClassType;
  qint32 FChildIndex = -1;
  bool FAtEnd = false;
};

class TChildClassElements {
 public:
  explicit TChildClassElements(TV_Vardok* AChildCompareElements) : FChildCompareElements(AChildCompareElements) {}
  TChildClassElementEnumerator GetEnumerator() const {
    return TChildClassElementEnumerator(FChildCompareElements, FChildClassType);
  }
  TChildClassElementEnumerator begin() const;
  TChildClassElementEnumerator end() const;
  void SetChildClassType(TV_VardokClass AClass) { FChildClassType = AClass; }
  TV_Vardok* Collection() const { return FChildCompareElements; }

 private:
  TV_Vardok* FChildCompareElements;
  TV_VardokClass FChildClassType = nullptr;
};

class TVClass_VardokCompareElement : public TV_Vardok {
  VARDOK_CLASS(TVClass_VardokCompareElement, TV_Vardok)

 public:
  void InitProperties() override;
  void CreateRuntimeData() override;
  void FreeRuntimeData() override;
  QString GetUserClassName() const override { return ElementName(); }
  qint32 GetImageIndex() const override;
  void TreeViewUI_CreateChildNodes() override;

  QString ElementName() const { return GetPVString(1); }
  void SetElementName(const QString& V) { SetPVString(1, V); }
  TCompareElementType ElementType() const { return TCompareElementType(GetPVByte(2)); }
  void SetElementType(TCompareElementType V) { SetPVByte(2, V); }
  TClassCompareState DestinationCompareState() const { return TClassCompareState(GetPVByte(3)); }
  void SetDestinationCompareState(TClassCompareState V) { SetPVByte(3, V); }
  TClassCompareState SourceCompareState() const { return TClassCompareState(GetPVByte(4)); }
  void SetSourceCompareState(TClassCompareState V) { SetPVByte(4, V); }
  TCompareElementAction ElementAction() const { return TCompareElementAction(GetPVByte(5)); }
  void SetElementAction(TCompareElementAction V) { SetPVByte(5, V); }
  TV_Vardok* ChildCompareElements() const { return GetObjectAs<TV_Vardok>(6); }
  // The element at a position of ChildCompareElements; nil for another item.
  TVClass_VardokCompareElement* ChildElement(qint32 AIndex) const;
  qint32 ChildElementCount() const;
  template <class T>
  T* AddChildElement() {
    return ChildCompareElements()->AddClassToCollection<T>();
  }

  // The element's one filtered view, now filtering by AClass.
  TChildClassElements& ChildClassElements(TV_VardokClass AClass);
  void SetCompareStates(TClassCompareState ADestination, TClassCompareState ASource);
  bool SameClassState() const;
  bool HasDifferentChildElements() const;
  void CheckCompareState();
  bool IsUpdateElement() const;
  // Appends (non-owning) every descendant with an action; not below a DeleteDest.
  void GetChildActionElements(TCompareElementList& AList);
  void RemoveDeletedDestChilds();
  void RemoveChildCompareElements(TV_VardokClass AClass);
  void TreeViewUI_SaveHandler();
  void TreeViewUI_RestoreHandler();

  TVE_CustomTreeViewHandler* SaveTreeViewUI_Handler = nullptr;
  void* SaveTreeViewUI_TreeNode = nullptr;

 private:
  std::unique_ptr<TChildClassElements> FChildClassElements;
};

class TVClass_VardokCompareElementRecordValue : public TVClass_VardokCompareElement {
  VARDOK_CLASS(TVClass_VardokCompareElementRecordValue, TVClass_VardokCompareElement)
  VARDOK_FIXED_DECLARATIONS(TVClass_VardokCompareElementRecordValue)

 public:
  void InitProperties() override;
  qint32 GetImageIndex() const override;

  qint16 FieldIndex() const { return GetPVInt16(11); }
  void SetFieldIndex(qint16 V) { SetPVInt16(11, V); }
  QString FieldName() const { return GetPVString(12); }
  void SetFieldName(const QString& V) { SetPVString(12, V); }
  QString FieldLong() const { return GetPVString(13); }
  void SetFieldLong(const QString& V) { SetPVString(13, V); }
  QString DestValue() const { return GetPVString(14); }
  void SetDestValue(const QString& V) { SetPVString(14, V); }
  QString SourceValue() const { return GetPVString(15); }
  void SetSourceValue(const QString& V) { SetPVString(15, V); }
};

class TVClass_VardokCompareElementRecord : public TVClass_VardokCompareElement {
  VARDOK_CLASS(TVClass_VardokCompareElementRecord, TVClass_VardokCompareElement)
  VARDOK_FIXED_DECLARATIONS(TVClass_VardokCompareElementRecord)

 public:
  void InitProperties() override;
  qint32 GetImageIndex() const override;

  qint32 DestinationRecordID() const { return GetPVInt32(11); }
  void SetDestinationRecordID(qint32 V) { SetPVInt32(11, V); }
  qint32 SourceRecordID() const { return GetPVInt32(12); }
  void SetSourceRecordID(qint32 V) { SetPVInt32(12, V); }
  TCompareElementRecordType RecordType() const { return TCompareElementRecordType(GetPVByte(13)); }
  void SetRecordType(TCompareElementRecordType V) { SetPVByte(13, V); }

  bool HasDifferentRecordValues();
  bool HasDeleteDestinationRecordValues();
  void CheckRecordSameClassState();
  void AfterFullUpdateRecord(TClassCompareState ANewState);
};

class TVClass_VardokCompareElementRecord;

class TVClass_VardokCompareElementTable : public TVClass_VardokCompareElement {
  VARDOK_CLASS(TVClass_VardokCompareElementTable, TVClass_VardokCompareElement)
  VARDOK_FIXED_DECLARATIONS(TVClass_VardokCompareElementTable)

 public:
  void InitProperties() override;
  qint32 GetImageIndex() const override;

  qint16 TableType() const { return GetPVInt16(11); }
  void SetTableType(qint16 V) { SetPVInt16(11, V); }
  QString DestinationDescriptor() const { return GetPVString(12); }
  void SetDestinationDescriptor(const QString& V) { SetPVString(12, V); }
  QString SourceDescriptor() const { return GetPVString(13); }
  void SetSourceDescriptor(const QString& V) { SetPVString(13, V); }
  // Record ids are 32-bit, so the single record to load is one too.
  qint32 LoadDestinationRecordID() const { return GetPVInt32(14); }
  void SetLoadDestinationRecordID(qint32 V) { SetPVInt32(14, V); }
  qint32 LoadSourceRecordID() const { return GetPVInt32(15); }
  void SetLoadSourceRecordID(qint32 V) { SetPVInt32(15, V); }
  QString DestinationLayerVersionDesc() const { return GetPVString(16); }
  void SetDestinationLayerVersionDesc(const QString& V) { SetPVString(16, V); }
  QString SourceLayerVersionDesc() const { return GetPVString(17); }
  void SetSourceLayerVersionDesc(const QString& V) { SetPVString(17, V); }

  // All versioned layer tables share the structure of the first one.
  QString StructureDescriptor() const;
  TVClass_VardokCompareElementRecord* GetLayerVersionMasterRecord();
  TVClass_VardokCompareElementTable* GetLayerVersionTable();
};

class TVClass_VardokCompareElementClass : public TVClass_VardokCompareElement {
  VARDOK_CLASS(TVClass_VardokCompareElementClass, TVClass_VardokCompareElement)
  VARDOK_FIXED_DECLARATIONS(TVClass_VardokCompareElementClass)

 public:
  void InitProperties() override;
  qint32 GetImageIndex() const override { return 28; }

  qint16 TableType() const { return GetPVInt16(11); }
  void SetTableType(qint16 V) { SetPVInt16(11, V); }
  QString Descriptor() const { return GetPVString(12); }
  void SetDescriptor(const QString& V) { SetPVString(12, V); }
  qint16 VardokClassID() const { return GetPVInt16(13); }
  void SetVardokClassID(qint16 V) { SetPVInt16(13, V); }
  QString SearchID() const { return GetPVString(14); }
  void SetSearchID(const QString& V) { SetPVString(14, V); }
};
