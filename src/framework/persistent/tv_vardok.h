#pragma once
// TV_Vardok: the property-bag base of every model class.
//
// A model object keeps its persistent data in numbered, typed property items and
// its persistent sub-structures in numbered child objects; both live in one
// ordered item list that the object owns. Everything that differs from class to
// class is expressed by overriding the virtual operations below, above all
// InitProperties, the declaration of the numbered items.
//
// Objects are created only through the creating operations (CreateRoot and its
// siblings, AddClassToCollection, the child declarations): C++ constructors
// cannot reach a derived class's overrides, so creation is two-phase: allocate a
// blank instance from the class descriptor, then run InitProperties,
// CreateRuntimeData, AfterInitProperties and InitHelp. Destruction runs the same
// way in reverse from the most-derived destructor (items first, then
// FreeRuntimeData), which VARDOK_CLASS declares for every class.
//
// Ownership: the object owns every item of its list. Operations named Free...
// free; AtDelete, Delete, DeleteAll and DeleteChildObject only remove and hand
// the item back to whoever holds it. A child is freed only through its parent.
// ParentVardok is a plain, non-owning link.

#include <QPoint>
#include <QRect>
#include <QString>
#include <QStringList>
#include <QtGlobal>
#include <memory>
#include <type_traits>
#include <typeinfo>
#include <nlohmann/json_fwd.hpp>
#include <functional>
#include <vector>

#include "core/collections.h"
#include "core/messages.h"
#include "core/ui_bridge.h"
#include "framework/persistent/collection_options.h"
#include "framework/persistent/known_types.h"
#include "framework/persistent/tv_item_list.h"
#include "framework/persistent/tv_object.h"
#include "framework/persistent/tv_property.h"
#include "framework/persistent/vardok_class_info.h"
#include "framework/persistent/vardok_stream.h"
#include "framework/persistent/vardok_variant.h"

class TV_Vardok;
class TV_VardokLoaded;
namespace vardok_items {
struct TItemBlock;
}
class TV_VardokCompare;
class TVClass_VardokCompareResult;
enum TClassCompareState : quint8;  // tree_compare.h
enum TMatchTrigger : quint8;       // tree_navigation.h

// The visitor of ProcessClass.
using TV_VardokClassProc = std::function<void(TV_Vardok* AVardokClass)>;
// Frees an object's compare record (defined with the record in tree_compare.cpp).
struct TV_VardokCompareDeleter {
  void operator()(TV_VardokCompare* ACompare) const;
};
class TVE_CustomTreeViewHandler;
class TVE_CustomListViewHandler;
class TIntegerList;
class QDomNode;
class QPainter;
class TTV_ValidInfo;
class TVClass_VardokTree;

// Options of TabList_BuildList.
enum TSelectTableOption : quint8 { tselt_ByName };
using TSelectTableOptions = TEnumSet<TSelectTableOption>;

// Options of the class XML writers; the output is the same with and without them.
enum TTV_ClassXMLOption : quint8 { tvxmlco_AddObjectPathInfo };
using TTV_ClassXMLOptions = TEnumSet<TTV_ClassXMLOption>;
class TVardokStringList;
struct TTV_ClipboardInfo;
enum TClipInsertOption : quint8;

// Visits every item of one object, properties and child objects alike, in list
// order. MoveNext first, then Current.
class TV_VardokEnumerator {
 public:
  explicit TV_VardokEnumerator(const TV_Vardok& AVardok) : FVardok(AVardok) {}
  bool MoveNext();
  TV_Object* Current() const;

 private:
  const TV_Vardok& FVardok;
  qint32 FIndex = -1;
};

class TV_Vardok : public TV_Object {
 public:
  using TItemList = TV_ItemList::TList;

  // ---- Class reference ---------------------------------------------------------
  static const TV_VardokClassInfo ClassInfo;
  static TV_VardokClass StaticClass() { return &ClassInfo; }
  virtual TV_VardokClass ClassType() const { return &ClassInfo; }
  // The base declares nothing (VARDOK_FIXED_DECLARATIONS).
  static constexpr bool FixedDeclarations() { return true; }
  QString ClassName() const { return ClassType()->Name(); }
  bool InheritsFrom(TV_VardokClass AClass) const { return ClassType()->InheritsFrom(AClass); }

  // ---- Creating operations (the class to create is the first argument) ----------
  // Create: declaration, run-time data and AfterInitProperties, without InitHelp.
  static std::unique_ptr<TV_Vardok> Create(TV_VardokClass AClass);
  // The usual constructor of a stand-alone object: Create, then InitHelp.
  static std::unique_ptr<TV_Vardok> CreateRoot(TV_VardokClass AClass = &ClassInfo);
  // Same as CreateRoot; they mark a temporary object, a global root and an object
  // that is not persisted.
  static std::unique_ptr<TV_Vardok> CreateLocal(TV_VardokClass AClass = &ClassInfo);
  static std::unique_ptr<TV_Vardok> CreateGlobal(TV_VardokClass AClass = &ClassInfo);
  static std::unique_ptr<TV_Vardok> CreateRuntime(TV_VardokClass AClass = &ClassInfo);
  // CreateRoot, then the parent link (set after InitProperties and InitHelp ran);
  // the object is not in the parent's list and belongs to whoever holds it.
  static std::unique_ptr<TV_Vardok> CreateRuntime(TV_VardokClass AClass, TV_Vardok* AParent);
  // Parent set first, then Create and InitHelp: the declarations see the parent.
  static std::unique_ptr<TV_Vardok> CreateWithParent(TV_VardokClass AClass, TV_Vardok* AParent);
  // A skeleton for the copy operations: no declaration and no hook runs except
  // SetClassFileName with the empty text. ARoom: the bytes behind the object for the
  // properties a copy places there (0: what its class's creations needed so far).
  static std::unique_ptr<TV_Vardok> CreateEmpty(TV_VardokClass AClass, TV_Vardok* AParent,
                                                std::size_t ARoom = 0);
  // A child rebuilt from a load shadow node (binary stream, class JSON).
  static std::unique_ptr<TV_Vardok> CreateFromLoaded(TV_VardokClass AClass,
                                                     TV_VardokLoaded* ShadowNode,
                                                     TV_Vardok* AParent);
  // The blank-instance factory of TV_Vardok itself.
  static TV_Vardok* NewInstance();
  // Raw forms for VARDOK_CLASS (the caller owns the result).
  static TV_Vardok* NewRoot(TV_VardokClass AClass);
  static TV_Vardok* NewRuntime(TV_VardokClass AClass, TV_Vardok* AParent);

  ~TV_Vardok() override;

  // ---- Fields -----------------------------------------------------------------------
  // Order key among siblings: a collection item's 1-based position after the
  // collection operations; for a declared child the value its declaration gives.
  qint32 SortID = 0;
  // State image of the object's tree node.
  qint32 StateIndex = -1;
  // The object that holds this object; nil for a root. Not owning.
  TV_Vardok* ParentVardok = nullptr;

  qint32 HelpClassID() const { return FHelpClassID; }
  void SetHelpClassID(qint32 V) { FHelpClassID = V; }
  TVE_CustomTreeViewHandler* TreeViewUI_Handler() const {
    return FViewBinding ? FViewBinding->TreeViewHandler : nullptr;
  }
  void SetTreeViewUI_Handler(TVE_CustomTreeViewHandler* V) {
    if (V || FViewBinding) ViewBinding().TreeViewHandler = V;
  }
  void* TreeViewUI_TreeNode() const { return FViewBinding ? FViewBinding->TreeNode : nullptr; }
  void SetTreeViewUI_TreeNode(void* V) {
    if (V || FViewBinding) ViewBinding().TreeNode = V;
  }
  TVE_CustomListViewHandler* ListViewUI_Handler() const {
    return FViewBinding ? FViewBinding->ListViewHandler : nullptr;
  }
  void* ListViewUI_ListItem() const { return FViewBinding ? FViewBinding->ListItem : nullptr; }
  // The load shadow while the object is rebuilt from stored data, else nil.
  TV_VardokLoaded* LoadedVardok() const { return FLoadedVardok; }

  // The persistent class id registered for the object's class name; message
  // 3208 for an unregistered class.
  qint32 GetVardokClassRegGUID() const;
  qint32 VardokClassRegGUID() const { return GetVardokClassRegGUID(); }

  // ---- Deep copy and reset -------------------------------------------------------------
  // Makes the object a deep copy of Source (its item list, unchanged, with new
  // children); nothing for nil or the object itself.
  void AssignClass(const TV_Vardok* Source);
  // Copies property values position by position into the existing items.
  void AssignProperties(const TV_Vardok* Source);
  // Frees all items and declares them again with their defaults; identity,
  // parent, ident and run-time members stay.
  void ResetProperties();
  // A new object of the class with this object as parent, not in the item list.
  std::unique_ptr<TV_Vardok> CreateRuntimeClass(TV_VardokClass VardokClass);
  // Keeps a run-time copy held in a field in step with SourceClass: nil frees
  // the copy, an existing copy is assigned, a missing one is created (parent
  // this object, not in the item list).
  void CheckAssignRuntimeClass(const TV_Vardok* SourceClass,
                               std::unique_ptr<TV_Vardok>& DestinationClass);
  // A deep copy of the object's own class whose parent link is the object's
  // parent (it is not inserted there), or without parent.
  std::unique_ptr<TV_Vardok> CreateCopy() const;
  std::unique_ptr<TV_Vardok> CreateRootClassCopy() const;

  // ---- Tree navigation (tree_navigation.h) -------------------------------------------------
  // Searches down by class, class id, user class name or GUID, walks up the
  // parent chain, a visitor over a subtree and interface queries along the
  // parents. Property items are never candidates. A class id that no class is
  // registered under finds nothing (nil or false, nothing raised).
  bool IsClassType(qint32 VardokClassGUID) const;
  // Depth first over the object and its descendants. A hit is not searched
  // below, and the walk goes on: the hit visited last wins.
  TV_Vardok* FindClass(TV_VardokClass VardokClass) const;
  TV_Vardok* FindClass(qint32 VardokClassGUID) const;
  // The first direct item of the class, in list order.
  TV_Vardok* FindChildClass(qint32 VardokClassGUID) const;
  TV_Vardok* FindChildClass(TV_VardokClass VardokClass) const;
  // A direct item of the class whose user class name (or GUID text) equals
  // AMatch, ignoring the case of A to Z only; with Recurse a child's items are
  // searched before the next item, and a later hit in an enclosing level wins.
  TV_Vardok* FindChildClassByStringMatch(TV_VardokClass VardokClass, const QString& AMatch,
                                         TMatchTrigger AMatchTrigger, bool Recurse) const;
  TV_Vardok* FindChildClassByUserClassName(TV_VardokClass VardokClass, const QString& AName,
                                           bool Recurse) const;
  TV_Vardok* FindChildClassByGUIDProperty(TV_VardokClass VardokClass, const QString& AGUID,
                                          bool Recurse) const;
  // Calls ClassProc for the object and each descendant of the class, pre-order.
  // The callback must not add or remove items of the objects being walked.
  void ProcessClass(TV_VardokClass VardokClass, const TV_VardokClassProc& ClassProc);
  // FindClass on each ancestor (parent first, whole subtree); the first hit.
  TV_Vardok* FindParentClassChild(TV_VardokClass VardokClass) const;
  TV_Vardok* FindParentClassChild(qint32 VardokClassGUID) const;
  bool HasParent() const { return ParentVardok != nullptr; }
  // The nearest ancestor of the class (the object itself is no candidate).
  TV_Vardok* GetParentClass(TV_VardokClass VardokClass) const;
  TV_Vardok* GetParentClass(qint32 VardokClassGUID) const;
  bool GetParentClass(qint32 VardokClassGUID, TV_Vardok*& AParentClass) const;
  // The object itself when it is of the class, else GetParentClass.
  TV_Vardok* GetParentClassSelf(TV_VardokClass VardokClass) const;
  bool HasAsParent(TV_VardokClass VardokClass) const;
  bool HasAsParent(qint32 VardokClassGUID) const;
  bool HasAsDirectParent(qint32 VardokClassGUID) const;
  // Whether that very object is an ancestor.
  bool HasClassAsParent(const TV_Vardok* AParent) const;
  // The first ancestor, parent first, that implements interface I. A failed cross-cast
  // walks the ancestor's whole class tree, and elements ask for their graphic, group and
  // frame tens of thousands of times in a layout: the classes found not to implement I
  // are remembered per interface and passed over.
  template <class I>
  bool ParentSupports(I*& AIntf) const {
    static TKnownTypes without;
    for (TV_Vardok* p = ParentVardok; p; p = p->ParentVardok) {
      const std::type_info* type = &typeid(*p);
      if (without.Has(type)) continue;
      if ((AIntf = dynamic_cast<I*>(p))) return true;
      without.Add(type);
    }
    AIntf = nullptr;
    return false;
  }
  // The object itself must implement I; else "iError: " and the interface id
  // (an interface names its id in a static member IID).
  template <class I>
  void NeedSupports(I*& AIntf) {
    AIntf = dynamic_cast<I*>(this);
    if (AIntf) return;
    if constexpr (requires { I::IID; })
      RaiseInterfaceError(I::IID);
    else
      RaiseInterfaceError(nullptr);
  }
  // The nearest drawn element above the object (class id 110); else what the
  // nearest scene above it (class id 221) names as its frame-info handler.
  TV_Vardok* GetParentGraphicElementar() const;
  // Appends every item to Destination (children re-parented, idents and
  // SortIDs kept) and empties the own list without freeing anything.
  void MoveStructureTo(TV_Vardok* Destination);

  // ---- Comparison and synchronisation (tree_compare.h) ---------------------------------------
  TV_VardokCompare* Compare_CompareInfo() const { return FVardokCompare.get(); }
  // Structural equality both ways: items pairwise by position, property values
  // equal, child objects of exactly the same class and equal below.
  bool Compare_ClassIdenticalWith(TV_Vardok* ACheckClass);
  // Adds the idents of differing properties (each direction once) to AProperties;
  // whether the list is not empty afterwards.
  bool Compare_ClassPropertiesDifferent(TV_Vardok* ACheckClass, QStringList& AProperties);
  // The counterpart of this collection item among SourceCollection's items
  // that are not matched yet: by identifier when the item has one, else the
  // first structurally equal item.
  TV_Vardok* FindCollectionCompareItem(TV_Vardok* SourceCollection, bool& ItemsEqual);
  bool IsDuplicateCollectionItem();
  bool IsDuplicateCollectionItemByProperty(qint32 APropertyIdent);
  // Of a group of identical items only the last one stays.
  void RemoveDuplicateCollectionItems();
  // Compares this object (left) with CompareClass (right) into two result trees
  // of compare nodes; the compared trees are left without compare records.
  void Compare_CompareClasses(TV_Vardok* CompareClass, TVClass_VardokCompareResult* LeftResult,
                              TVClass_VardokCompareResult* RightResult);
  // On a left result node with its partner: the left tree takes over the right
  // state of this node.
  void Compare_SynchronizeRightClass(TV_Vardok* RightCompareClass);
  void Compare_AssignCompareRightClass(TV_Vardok* RightCompareClass);
  void Compare_VardokCompareNeeded();
  // Frees the compare records of the object and all its descendants.
  void Compare_VardokCompareClear();
  TClassCompareState Compare_GetCompareState() const;
  TClassCompareState Compare_GetCompareClassCompareState() const;
  bool Compare_HasCompareInfo() const { return FVardokCompare != nullptr; }
  bool Compare_HasCompareClassCompareInfo() const;
  bool Compare_CanShowDifferenceDetails() const;
  TV_Vardok* Compare_FindParentClass(TClassCompareState CompareState) const;

  // ---- Item list (positions are 0-based; a bad index raises std::out_of_range) ---------
  qint32 Count() const { return static_cast<qint32>(FItems.size()); }
  TV_Object* At(qint32 Index) const;
  // Appends the item and takes it into the list (the list frees it unless it
  // is removed by a Delete operation first). The parent link is not touched.
  void Insert(TV_Object* Item);
  void Insert(std::unique_ptr<TV_Object> Item);
  void AtInsert(qint32 Index, TV_Object* Item);
  qint32 IndexOf(const TV_Object* Item) const;
  void Exchange(qint32 Index1, qint32 Index2);
  void MoveItem(qint32 CurIndex, qint32 NewIndex);
  // Moves the items at the positions of MoveList in front of the item at
  // DestIndex (after the last item when DestIndex is beyond it); false and no
  // change for empty input or a destination inside the moved group.
  bool ExchangeList(qint32 DestIndex, const TIntegerList& MoveList, qint32& MovedIdx);
  // Remove without freeing: the caller holds the item from now on.
  void AtDelete(qint32 Index);
  void Delete(const TV_Object* Item);
  void DeleteAll();
  // Remove and free.
  void AtFree(qint32 Index);
  void FreeI(const TV_Object* Item);
  void FreeAll();
  void Clear() { FreeAll(); }
  // The parent frees this object; it does not exist afterwards. Nothing without parent.
  void FreeMySelf();
  // Every child object's SortID := its position + 1.
  void SetSortIDsByOrder();
  TV_VardokEnumerator GetEnumerator() const { return TV_VardokEnumerator(*this); }
  const TItemList& Items() const { return FItems.List(); }
  // Marks the object and every item below it for watchers (TV_Object::Watch): a cache
  // built from the whole tree holds while the watched count stays.
  void WatchTree() const;

  // ---- Sorting and search ---------------------------------------------------------------
  virtual TVardokVariant GetSortValue() const;
  void SortUp(bool IgnoreCase);
  void SortDown(bool IgnoreCase);
  void SortUpByValue(quint8 PropertyID, bool IgnoreCase);
  void SortDownByValue(quint8 PropertyID, bool IgnoreCase);
  // Binary search by sort value over a collection sorted ascending; Index is the
  // position found or the insert position.
  bool Search(const TVardokVariant& Key, qint32& Index, bool IgnoreCase) const;
  // The comparison of all sorts: numbers by CompareReals, texts ordinally
  // (ASCII case-insensitive with IgnoreCase); the type of A decides; other types
  // raise "TV_OBJ: Variant Sort VarType undefined".
  static int CompareSortValues(const TVardokVariant& A, const TVardokVariant& B, bool IgnoreCase);

  // ---- Property declaration ------------------------------------------------------------
  // Appends a property with the ident (low 8 bits); true when it is new (the
  // class then sets its default), false when it took a stored value.
  bool InitProperty(TV_PropertyClass PropertyClass, qint32 PropertyIdent);
  // Read again in place, a property of a fixed kind or a text whose former item is
  // next in order with its ident and exactly its class, and whose stored item next in
  // order is of its kind and ident, takes its value inline (vardok_loaded.h).
  template <class P>
  bool InitProperty(qint32 PropertyIdent);
  // Appends a copy of every stored item of exactly that class (only while rebuilt).
  void InitPropertyCollection(TV_PropertyClass PropertyClass);
  // A new item of the class (ident 0, zero value), appended (Index -1) or inserted.
  TV_Property* AddPropertyCollectionItem(TV_PropertyClass PropertyClass, qint32 Index = -1);

  // ---- Typed access by number --------------------------------------------------------------
  // The value of the first item with the ident; the 8-bit value 0 when there is none.
  TVardokVariant GetPropertyValue(qint32 PropertyIdent) const;
  // The same, but Null when there is none.
  TVardokVariant GetPropertyValueVariant(qint32 PropertyIdent) const;
  TVardokVariant GetPropertyValueEnum(qint32 PropertyIdent) const {
    return GetPropertyValue(PropertyIdent);
  }
  // Nothing when no item has the ident; a Boolean becomes the 8-bit value 1 or 0.
  void SetPropertyValue(qint32 PropertyIdent, const TVardokVariant& Value);
  void SetPropertyValueEnum(qint32 PropertyIdent, const TVardokVariant& Value) {
    SetPropertyValue(PropertyIdent, Value);
  }

  QString GetPVString(qint32 PropertyIdent) const;
  void SetPVString(qint32 PropertyIdent, const QString& Value);
  quint8 GetPVByte(qint32 PropertyIdent) const;
  void SetPVByte(qint32 PropertyIdent, quint8 Value);
  bool GetPVBoolean(qint32 PropertyIdent) const;
  void SetPVBoolean(qint32 PropertyIdent, bool Value);
  quint16 GetPVWord16(qint32 PropertyIdent) const;
  void SetPVWord16(qint32 PropertyIdent, quint16 Value);
  quint32 GetPVWord32(qint32 PropertyIdent) const;
  void SetPVWord32(qint32 PropertyIdent, quint32 Value);
  quint64 GetPVUInt64(qint32 PropertyIdent) const;
  void SetPVUInt64(qint32 PropertyIdent, quint64 Value);
  qint16 GetPVInt16(qint32 PropertyIdent) const;
  void SetPVInt16(qint32 PropertyIdent, qint16 Value);
  qint32 GetPVInt32(qint32 PropertyIdent) const;
  void SetPVInt32(qint32 PropertyIdent, qint32 Value);
  qint64 GetPVInt64(qint32 PropertyIdent) const;
  void SetPVInt64(qint32 PropertyIdent, qint64 Value);
  double GetPVReal(qint32 PropertyIdent) const;
  void SetPVReal(qint32 PropertyIdent, double Value);
  double GetPVTDateTime(qint32 PropertyIdent) const;
  void SetPVTDateTime(qint32 PropertyIdent, double Value);
  double GetPVTTime(qint32 PropertyIdent) const;
  void SetPVTTime(qint32 PropertyIdent, double Value);
  // A stored path: the root macro stands for the program-data folder.
  QString GetPVPathString(qint32 PropertyIdent) const;
  void SetPVPathString(qint32 PropertyIdent, const QString& Value);

  // Radio-button rule among the items of the parent collection: true sets the
  // flag on this item and clears it on every sibling; false clears only this item.
  void SetPVBoolean_ExclusiveInCollection(qint32 PropertyIdent, bool AValue);
  // Decodes the raw 8-bit bytes of a string property with code page 1251.
  void PropertyValue2Cyrillic(qint32 PropertyIdent);

  // The stream held by a stream property (still owned by the property); nil when
  // there is no such item or it holds no stream.
  TVardokStream* GetStreamProperty(qint32 PropertyIdent) const;
  // The property owns Value from now on. The stream held before is handed back
  // to the caller (it may still be in use by whoever asked for it). Nothing
  // happens, and Value is handed back, when no item has that ident.
  std::unique_ptr<TVardokStream> SetStreamProperty(qint32 PropertyIdent,
                                                   std::unique_ptr<TVardokStream> Value);
  // Empties the held stream, or gives the property a new empty one.
  void PrepareStreamProperty(qint32 PropertyIdent);

  // ---- Child declarations -----------------------------------------------------------------
  // Declares the fixed child ClassIdent; true when it was created new with its
  // defaults, false when it was rebuilt from stored data. SortID -1 keeps the
  // child's own SortID.
  bool InitVardokClass(TV_VardokClass VardokClass, quint8 ClassIdent, qint32 ASortID = -1);
  template <class T>
  bool InitVardokClass(quint8 ClassIdent, qint32 ASortID = -1) {
    return InitVardokClass(T::StaticClass(), ClassIdent, ASortID);
  }
  // Declares a child whose class comes from the stored class id (a plain
  // TV_Vardok when there is no stored node or its id has no class).
  TV_Vardok* InitVariantVardokClass(quint8 ClassIdent);
  // True while rebuilt when the stored data holds an item with that ident.
  bool LoaderHasClass(quint8 ClassIdent) const;
  // Rebuilds the collection items from the stored data (nothing outside a rebuild).
  void LoadClassCollection(TV_VardokClass VardokClass);
  // The first item that is a child object and carries the ident.
  TV_Vardok* FindChildObject(quint8 ClassIdent) const;

  // ---- Child objects by ident --------------------------------------------------------------
  // The first item with the ident, property or child alike; nil when none.
  TV_Object* GetObject(qint32 ObjectIdent) const;
  // GetObject as a child object of class T (nil for another kind or class).
  template <class T>
  T* GetObjectAs(qint32 ObjectIdent) const {
    TV_Object* o = GetObject(ObjectIdent);
    if (!o || !o->IsVardok()) return nullptr;
    auto* v = static_cast<TV_Vardok*>(o);
    // A child is mostly of its very class: that is told by its type alone, without the
    // run-time cast's walk of the bases (child getters run at every field access).
    if constexpr (std::is_base_of_v<TV_Vardok, T>)
      if (typeid(*v) == typeid(T)) return static_cast<T*>(v);
    return dynamic_cast<T*>(v);
  }
  void FreeObject(qint32 ObjectIdent);
  void FreeObject(const TV_Vardok* AObject);
  void DeleteChildObject(qint32 ObjectIdent);
  void DeleteChildObject(const TV_Vardok* AObject);
  // Appends the object again (no change of ident or parent).
  void ReInsertObject(TV_Vardok* AObject);
  // Frees the item with the ident and appends NewObject under it at the end.
  void SetObject(qint32 ObjectIdent, std::unique_ptr<TV_Vardok> NewObject);
  // SetObject with a new object of the class.
  void ResetVardokClass(TV_VardokClass VardokClass, qint32 ObjectIdent);

  // ---- Collections ----------------------------------------------------------------------
  TV_Vardok* AddClassToCollection(TV_VardokClass VardokClass);
  // The class registered under the id; message 3208 for an id without class.
  TV_Vardok* AddClassToCollection(qint32 AVardokClassGUID);
  template <class T>
  T* AddClassToCollection() {
    return static_cast<T*>(AddClassToCollection(T::StaticClass()));
  }
  TV_Vardok* InsertClassToCollection(qint32 InsertIndex, TV_VardokClass VardokClass);
  TV_Vardok* AddClassCopyToCollection(const TV_Vardok* SourceClass);
  TV_Vardok* InsertClassCopyToCollection(qint32 InsertIndex, const TV_Vardok* SourceClass);
  TV_Vardok* AddImportClassToCollection() { return ImportVardokClass(); }
  void AddCollectionClassItems(const TV_Vardok* FromCollection);
  void AddCollectionClassItemsNoDuplicateByProperty(const TV_Vardok* FromCollection,
                                                    quint8 PropertyIndex);
  // Appends the very items of FromCollection (a collector view; no parent change).
  void InsertCollectionClassItems(const TV_Vardok* FromCollection);
  // Empties this list without freeing and takes over FromCollection's items
  // (no parent change); FromCollection is emptied without freeing.
  void MoveCollectionClassItems(TV_Vardok* FromCollection);
  // Frees all own items and takes over SourceClass's items, re-parented.
  void MoveCollectionItems(TV_Vardok* SourceClass);
  void MoveCollectionItemFrom(TV_Vardok* SourceClass, TV_Vardok* SourceItem);
  void MoveCollectionItemFrom(TV_Vardok* SourceClass, qint32 SourceIndex);
  void FreeCollectionItem(const TV_Vardok* Item);
  // The parent frees this object and renumbers; it does not exist afterwards.
  void RemoveFromCollection();
  // Appends the item without copy or parent change (a collector view).
  void AddToCollector(TV_Object* Item);

  TV_VardokClass CollectionClassType() const;
  bool CollectionOrderImportant() const;
  TV_PropertyClass CollectionPropertyClass() const;
  QString CollectionClassUserClassName() const;

  // ---- Navigation --------------------------------------------------------------------------
  // The item at Index as a child object; nil for a bad index or a property item.
  TV_Vardok* CollectionItemClass(qint32 Index) const;
  TV_Vardok* GetLastCollectionItem() const;
  qint32 CollectionIndex() const;
  bool IsLastCollectionItem() const;
  TV_Vardok* NextElement() const;
  qint32 CountChildClasses(TV_VardokClass VardokClass) const;

  // ---- Collection queries (collection_queries.h) --------------------------------------------
  // Lines for list boxes, unique names and ids, lookups by name, value, text and
  // class. They scan the item list from the first item and change nothing unless
  // their name says so; a missing item gives nil, -1, empty text or false.
  void GetCollectionItemNames(TVardokStringList& List) const;
  void GetCollectionItemNamesAndObjects(TVardokStringList& List, qint32 ADescIdent,
                                        qint32 ACheckIdent, qint32 ACheckBit) const;
  void GetCollectionPropertyNames(qint32 PropertyIdent, TVardokStringList& List,
                                  bool WithObjects) const;
  void GetCollectionItemIDList(qint32 PropertyIdent, TVardokStringList& List) const;
  QString CollectionItemName(qint32 Index) const;
  bool CollectionItemNameDuplicate(qint32 PropertyIdent, QString& DuplicateName,
                                   bool IgnoreCase) const;
  bool CollectionItemNameDuplicate(qint32 PropertyIdent, bool IgnoreCase) const;
  bool CollectionItemsHasDuplicateName(qint32 PropertyIdent, QString& DuplicateName,
                                       bool IgnoreCase) const;
  void NeedUniqueCollectionItemNames();
  qint32 NeedUniqueCollectionItemID(qint32 PropertyIdent) const;
  qint32 NeedNextFreeCollectionItemID(qint32 PropertyIdent) const;
  bool IsUniqueCollectionItemID(qint32 APropertyIdent, qint32 AID) const;
  bool CheckCollectionItemIDs(qint32 PropertyIdent, const QString& IDs) const;
  QString CheckUniqueStringProperty(qint32 PropertyIdent) const;
  bool CheckUniqueClassStringProperty(qint32 PropertyIdent, const QString& ACheckString);
  qint32 CollectionItemCountByName(const QString& AName, bool IgnoreCase) const;
  qint32 CollectionItemIndexByName(const QString& AName, bool IgnoreCase) const;
  TV_Vardok* CollectionClassItemByName(const QString& AName, bool IgnoreCase) const;
  virtual TV_Vardok* CollectionClassItemBestMatch(const QString& ASearchString,
                                                  bool IgnoreCase) const;
  qint32 CollectionClassItemIndexByValue(qint32 PropertyIdent, const TVardokVariant& AValue) const;
  TV_Vardok* CollectionClassItemByValue(qint32 PropertyIdent, const TVardokVariant& AValue) const;
  void RemoveCollectionClassItemByValue(qint32 PropertyIdent, const TVardokVariant& AValue);
  QString CollectionClassItemUserClassnameByValue(qint32 PropertyIdent,
                                                  const TVardokVariant& AValue) const;
  void CollectionGetCollectionByValue(
      qint32 PropertyIdent, const TVardokVariant& AValue,
      TVardokObjectCollectionBase<TV_Vardok, TVardokOwnership::References>& ACollection) const;
  void CollectionGetCollectionByValue(qint32 PropertyIdent, const TVardokVariant& AValue,
                                      TV_Vardok* ACollectionClass) const;
  qint32 CollectionClassItemIndexByStringValue(qint32 PropertyIdent, const QString& AValue,
                                               TStringSearchType StringSearchType) const;
  TV_Vardok* CollectionClassItemByStringValue(qint32 PropertyIdent, const QString& AValue,
                                              TStringSearchType StringSearchType) const;
  TV_Vardok* CollectionClassItemByClassType(TV_VardokClass ClassType) const;
  TV_Vardok* CollectionClassItemByClassGUID(qint32 VardokClassGUID) const;

  // ---- Files, user registry and clipboard (vardok_files.h) ----------------------------------
  // Writes header and root node to a temporary file that replaces AFileName only
  // once it is complete.
  void SaveVardokClassToFile(const QString& AFileName);
  // Layered errors: the first failure's number, one line per level, 1686 outermost.
  virtual void LoadVardokClassFromFile(const QString& AFileName, bool CheckHeader);
  // Load a stream into the object as it stands in the stream, without re-declaration.
  void LoadAbstractVardokClassFromFile(const QString& FileName, qint32 StreamClassID,
                                       quint8 MinVHi, quint8 MinVLo);
  void LoadAbstractVardokClassFromStream(TVardokStream& S, qint32 StreamClassID, quint8 MinVHi,
                                         quint8 MinVLo);
  // The text carries the stream's bytes as Latin-1 characters; false for empty text.
  bool LoadVardokClassFromString(const QString& AString);
  void SaveVardokClassToStreamRegistry(const QString& Path, const QString& Section,
                                       const QString& Ident);
  bool LoadVardokClassFromStreamRegistry(const QString& Path, const QString& Section,
                                         const QString& Ident);
  void SaveToUserRegistry(const QString& ASectionName, const QString& AIdent);
  bool LoadFromUserRegistry(const QString& ASectionName, const QString& AIdent);
  virtual void CopyToClipboard();
  virtual void GetClipboardInfo(TV_VardokClass ClipboardClass, TTV_ClipboardInfo& ClipboardInfo);
  void CheckBasicClipboardInfo(TV_VardokClass ClipboardClass, quint16 PastePropertiesMsg,
                               TTV_ClipboardInfo& ClipboardInfo);
  void CheckCollectionClipboardInfo(TV_VardokClass ClipboardClass, TV_VardokClass CollectionClass,
                                    const QString& ItemClassName, quint16 ChangeItemsMsg,
                                    TTV_ClipboardInfo& ClipboardInfo);
  virtual void ExecutePasteFromClipboard(const TV_Vardok* ClipClass,
                                         TClipInsertOption InsertOption);

  // ---- Tree view and list view (ui_hooks.h) ---------------------------------------------------
  // An object is bound to a tree when it has a tree handler and a node, to a
  // list when it has a list handler and an item. Operations that talk to a
  // handler do nothing (or answer false, 0, nil or the point 0,0) without one.
  // Whenever a node or list item is deleted through them, the bindings of the
  // objects shown there are cleared.
  bool TreeViewUI_HasConnection() const { return TreeViewUI_Handler() && TreeViewUI_TreeNode(); }
  bool ListViewUI_HasConnection() const { return ListViewUI_Handler() && ListViewUI_ListItem(); }
  // Stores the handler and the node the handler makes for the object.
  void TreeViewUI_AddClass(TVE_CustomTreeViewHandler* TreeViewHandler, void* ParentNode,
                           void* SiblingNode);
  // The object as a root node with its visible subtree; the object to select first.
  TV_Vardok* TreeViewUI_AddRootClassTree(TVE_CustomTreeViewHandler* TreeViewHandler);
  void TreeViewUI_AddRootClassNode(TVE_CustomTreeViewHandler* TreeViewHandler);
  void TreeViewUI_AddChildClass(TV_Vardok* ChildClass);
  void TreeViewUI_AddChildNode(TV_Vardok* ChildClass, TV_Vardok* ViewParent);
  void TreeViewUI_InsertChildNode(TV_Vardok* SiblingClass, TV_Vardok* ChildClass);
  void TreeViewUI_AddChildNodes(TV_Vardok* ViewParent);
  // Deletes the child's node; frees the child when it is an item of the object.
  void TreeViewUI_RemoveChildNode(TV_Vardok* ChildClass);
  // Deletes the child nodes and frees all items of the object.
  void TreeViewUI_RemoveChildNodes();
  void TreeViewUI_DeleteChildNodes();
  void TreeViewUI_RemoveClass();
  void TreeViewUI_ClearConnection();
  void TreeViewUI_ClearChildsConnection();
  void TreeViewUI_SelectNode();
  void TreeViewUI_ReSelectNode();
  bool TreeViewUI_NodeIsSelected() const;
  bool TreeViewUI_NodeIsExpanded() const;
  void TreeViewUI_ExpandNode(bool Recurse);
  void TreeViewUI_CollapseNode(bool Recurse);
  qint32 TreeViewUI_ChildCount() const;
  void TreeViewUI_AsTopItem();
  void TreeViewUI_SetStateIndex(qint32 Idx);
  void TreeViewUI_SetHasChildren(bool Value);
  void TreeViewUI_RefreshImage();
  void TreeViewUI_RefreshDetailText();
  void TreeViewUI_RefreshNodeNames();
  void TreeViewUI_RefreshDetailTexts();
  void TreeViewUI_BeginUpdate();
  void TreeViewUI_EndUpdate();
  // The nearest ancestor of the class id rebuilds its child nodes, expanded.
  void TreeViewUI_RebuildParentClass(qint32 VardokClassGUID);
  // Bound objects with a state image read it back from their nodes.
  void TreeViewUI_GetStateIndexes();
  TV_Vardok* TreeViewUI_FindVisibleClass();
  TV_Vardok* TreeViewUI_SelectedObjectClass(TV_VardokClass ObjectClass) const;
  // Moves the node only; the model objects stay where they are.
  void TreeViewUI_MoveTo(TV_Vardok* Destination, TVardokNodeAttachMode Mode);
  QPoint TreeViewUI_ScreenPosition() const;

  void ListViewUI_AddListItem(TVE_CustomListViewHandler* ListViewHandler, qint32 InsertIndex);
  void ListViewUI_Build(TVE_CustomListViewHandler* ListViewHandler);
  void ListViewUI_BuildDesc(TVE_CustomListViewHandler* ListViewHandler, qint32 PropID,
                            const QString& SearchString);
  void ListViewUI_SetImageIndex(qint32 Idx);
  qint32 ListViewUI_GetImageIndex() const;
  bool ListViewUI_ItemIsSelected() const;
  bool ListViewUI_ItemIsVisible() const;
  void ListViewUI_SelectItem();
  void ListViewUI_AsTopItem();
  void ListViewUI_ClearConnection();
  // A new collection item (a copy of SourceInstance when given) shown in the
  // list and selected; nil without list handler.
  TV_Vardok* ListViewUI_AddItem(TV_VardokClass VardokClass, qint32 InsertIndex,
                                const TV_Vardok* SourceInstance);
  TV_Vardok* ListViewUI_DuplicateItem(TV_Vardok* SourceClass, bool SelectDuplicatedItem);
  bool ListViewUI_EnableDeleteItems();
  // Deletes the selected items that may be deleted; whether one was.
  bool ListViewUI_DeleteItems();
  bool ListViewUI_MoveItems(qint32 DestinationIdx);
  bool ListViewUI_UpItems(qint32 FirstSelectedIndex);
  bool ListViewUI_DownItems(qint32 FirstUnselectedIndex);
  bool ListViewUI_DragItems(qint32 DragDropDestinationIndex);
  void ListViewUI_ExportItems();
  // AfterUserAddCollectionItem on the object and every descendant, depth first.
  void AfterNewUserCollectionItem();

  // The user class name, " [", the value of property ADescIdent, "]".
  QString UserClassNameWithDesc(qint32 ADescIdent) const;
  // Bit AOption (0..31) of the integer value of property APropId.
  bool GetItemOption(qint32 APropId, qint32 AOption) const;
  void SetItemOption(qint32 APropId, qint32 AOption, bool Value);
  void TabList_AddListItem(QStringList& List, const QString& ACaption, qint32 AImageIndex);
  // Fills the tab list (a temporary one when List is nil) and answers the
  // index of DataSource in it.
  qint32 TabList_BuildList(TV_Vardok* PropVardok, qint32 PropID, qint32 DefaultImageIndex,
                           TSelectTableOptions SelectTableOptions, QStringList* List,
                           const QString& DataSource, QString& FullDataSourceName);
  // The language of the translation type named by LanguageID; German while the
  // translation types are not loaded.
  TResourceLanguage GetResourceLanguage() const;
  TResourceLanguage ResourceLanguage() const { return GetResourceLanguage(); }

  // ---- Binary object stream -----------------------------------------------------------------
  // Writes the object as a node (tag 01, ident, class id, count, items).
  void TVStore(TSWriter& W) override;
  void TVLoad(TSReader& R) override;
  // Header (when the class has a format identifier) and root node, from the
  // stream's current position.
  virtual void SaveVardokClassToStream(TVardokStream& S);
  // Reads header and root node and rebuilds the object in place.
  virtual void LoadVardokClassFromStream(TVardokStream& S);
  void ReadRootNode(TSReader& R);
  void RebuildFromLoaded();
  // The format identifier; the empty one for classes without header. Classes
  // with a header implement IVardokStream and override it.
  virtual TSTMIdf GetStmIdf(quint16& OldStreamClassID);
  void WriteStreamHeader(TSWriter& W);
  void SkipStreamHeader(TSReader& R);

  // ---- Class XML and the plain XML export (vardok_xml.h) ----------------------------------------
  // The class XML document: root "VardokClass" holding one element per object,
  // properties as attributes, child objects as child elements (UTF-8).
  void SaveToClassXMLStream(TVardokStream& S, TTV_ClassXMLOptions ClassXMLOptions = {});
  void SaveToClassXMLFile(const QString& FileName, TTV_ClassXMLOptions ClassXMLOptions = {});
  QString SaveToClassXMLString(TTV_ClassXMLOptions ClassXMLOptions = {});
  // Writes the document to the temporary folder as class name + Suffix + ".XML".
  void DebugXML(const QString& Suffix = QString());
  // The class name, or the earlier name under which the class XML writes the class.
  QString GetClassXMLName() const;
  // Reads the document (from the stream's position), finds the object's element
  // and rebuilds the object from it; 1631 when the element is missing.
  virtual void LoadFromClassXMLStream(TVardokStream& S);
  void LoadFromClassXMLFile(const QString& FileName);
  void LoadFromClassXMLString(const QString& AClassXML);
  // The document's bytes.
  void LoadFromClassXMLVariant(const QByteArray& AClassXML);
  // The class-specific plain XML export: a class adds its own elements below
  // ParentNode and answers the node it made; the base adds nothing (null node).
  virtual QDomNode TVStoreXML(QDomNode ParentNode);
  // TVStoreXML of every item, in list order, with the same parent.
  void TVStoreXMLCollection(QDomNode ParentNode);
  void SaveToXMLFile(const QString& FileName);
  void SaveToXMLStream(TVardokStream& S);
  QString SaveToXMLString();
  // The same export with the declaration naming AEncodingName as encoding.
  QString SaveToXMLString(const QString& AEncodingName);

  // ---- Class JSON and the JSON export (vardok_json.h) --------------------------------------------
  // Class JSON: the loadable form, members named by the class's item attributes.
  QString SaveToClassJSONString();
  void SaveToClassJSONFile(const QString& FileName);
  // Nothing happens for a text that is no JSON object; 1627 for a newer "StmIdf".
  void LoadFromClassJSONString(const QString& AClassJSON);
  void LoadFromClassJSONFile(const QString& FileName);
  // The one-way export of the published properties the class names.
  QString SaveToJSONExportString();
  // Called on the exported object after its properties were added; a class may
  // extend or replace it (null: the object exports nothing).
  virtual void AddSpecialJSONExport(nlohmann::ordered_json& AJSONObject);

  // ---- Virtual operations: construction ------------------------------------------------------
  virtual void InitProperties() {}
  virtual void CreateRuntimeData() {}
  virtual void FreeRuntimeData() {}
  virtual void AfterInitProperties() {}
  virtual void AssignRuntime(const TV_Vardok* /*Source*/) {}
  virtual void InitHelp() {}
  virtual void BeforeTVStore() {}
  virtual void AfterTVStore() {}
  virtual void AfterTVLoad() {}

  // ---- Virtual operations: names and presentation --------------------------------------------
  virtual QString GetClassFileName() const { return QString(); }
  virtual void SetClassFileName(const QString& /*V*/) {}
  QString ClassFileName() const { return GetClassFileName(); }
  virtual QString GetUserClassName() const { return QString(); }
  virtual void SetUserClassName(const QString& /*V*/) {}
  QString UserClassName() const { return GetUserClassName(); }
  virtual QString GetGUID() const { return QString(); }
  virtual QString GetDetails() const { return QString(); }
  virtual QString GetClipboardName() const { return GetUserClassName(); }
  virtual qint32 GetImageIndex() const { return -1; }
  qint32 ClassImageIndex() const { return GetImageIndex(); }
  // The LanguageID of the nearest ancestor that has one; -1 when none.
  virtual qint32 GetLanguageID() const;
  qint32 LanguageID() const { return GetLanguageID(); }
  virtual QString GetUniqueCollectionItemName() const { return QString(); }
  virtual void SetUniqueCollectionItemName(const QString& /*V*/) {}
  virtual QString GetFrameMainCaption() const { return GetUserClassName(); }
  virtual QString GetFrameMainHint() const { return QString(); }
  virtual QString GetCollectionItemListBoxText() const { return GetUserClassName(); }
  virtual bool GetTreeViewUI_NodeHasChildren() const { return false; }
  bool TreeViewUI_NodeHasChildren() const { return GetTreeViewUI_NodeHasChildren(); }
  virtual QString GetClassKeyText() const { return QString(); }
  virtual quint16 GetClassChangeMsg() const { return 0; }
  virtual QString GetRTFText() const { return QString(); }
  virtual void SetRTFText(const QString& /*V*/) {}
  virtual bool GetDisplayCompareFrame() const { return false; }
  virtual void BeforeCompare() {}
  virtual void AfterCompare() {}
  virtual void AssignPropertiesFromJSON(const QString& /*AJSONSource*/) {}
  virtual TV_Vardok* ImportVardokClass() { return nullptr; }
  virtual bool ExportVardokClass() { return false; }
  virtual void BeforeExportVardokClass() {}
  virtual void AfterExportVardokClass() {}
  virtual QString GetDocumentType() const { return QString(); }
  virtual void GetJSONExportPropertyNames(QStringList& AList) const { AList.clear(); }
  virtual void GUID_GenerateNew() {}

  // Hooks of the stored-object layer on the class-specific data of a stored object.
  virtual void VObjectClassData_AfterLoad() {}
  virtual void VObjectClassData_AfterCreate(bool /*CreateCopy*/) {}
  virtual void VObjectClassData_SetName(const QString& /*NewName*/) {}
  virtual QString VObjectClassData_GetVersion() const { return QString(); }
  virtual void VObjectClassData_SetVersion() {}
  virtual void VObjectClassData_PrepareForGraphic(TV_Vardok* /*ADatabase*/,
                                                  const QString& /*AUnitSystem*/) {}
  virtual void VObjectClassData_ObjectDeleted() {}

  // ---- Virtual operations: collections --------------------------------------------------------
  virtual TV_Vardok* AddCollectionClassItemFromJSON(const QString& /*AJSONString*/,
                                                    TVardokStream* /*AStream*/) {
    return nullptr;
  }
  virtual bool ImportCollectionClass() { return false; }
  // Describes the collection; the base describes none.
  virtual void GetCollectionClassInfo(TCollectionOptions& CollectionOptions) const;
  // The item with ident 2 in the base.
  virtual TV_Vardok* NamedCollectionItems() const;
  virtual void BuildClassStringPropertyList(qint32 /*PropertyIdent*/,
                                            QStringList& /*AStringPropertyList*/) {}
  virtual void CollectionItemToRecord(TV_Vardok* /*DestinationRecord*/) {}
  virtual void CollectionItemFromRecord(TV_Vardok* /*SourceRecord*/) {}
  virtual bool CollectionCompareItemID(QString& /*ID*/) { return false; }
  virtual bool BeforeUserAddCollectionItem() { return true; }
  virtual bool BeforeUserDuplicateCollectionItem(TV_Vardok* /*AItem*/) { return true; }
  // Called on every new collection item by AddClassToCollection.
  virtual void AfterAddCollectionItem() {}
  virtual void AfterUserAddCollectionItem() {}
  virtual void AfterUserDuplicateCollectionItem(TV_Vardok* /*ASourceClass*/) {}
  virtual bool EnableDeleteCollectionItem(TV_Vardok* /*Item*/) { return true; }
  virtual bool CanDeleteCollectionItem(TV_Vardok* /*Item*/, QString& MessageText) {
    MessageText.clear();
    return true;
  }
  virtual void BeforeDeleteCollectionItem(TV_Vardok* /*Item*/, bool& /*ItemRemoved*/) {}
  virtual void AfterDeleteCollectionItem(qint32 /*ItemClassGUID*/) {}
  // Whether a dialog for adding several items was shown.
  virtual bool DoUserDlgNewCollectionItems(const QPoint& /*LeftTopPos*/) { return false; }

  // ---- Virtual operations: editor side -----------------------------------------------------------
  virtual bool TreeViewUI_CanAddChildClass(TV_Vardok* /*ChildClass*/) { return true; }
  // Object-manager nodes load their children here.
  virtual void TreeViewUI_AddChildsOnExpand() {}
  virtual bool TreeViewUI_CanAddChildsOnExpand() { return true; }
  // Inside BeginUpdate/EndUpdate: the child nodes made anew, expanded on request.
  virtual void TreeViewUI_RefreshChildNodes(bool WithExpand);
  // The node caption := GetUserClassName.
  virtual void TreeViewUI_RefreshNodeName();
  // A node for each child whose SortID is not 0, in SortID order, each with its subtree.
  virtual void TreeViewUI_CreateChildNodes();
  virtual void TreeViewUI_ToggleNodeState(TV_Vardok* /*NodeClass*/, qint32 /*Idx*/) {}
  virtual TV_Vardok* TreeViewUI_DefaultClass() { return nullptr; }
  virtual void TreeViewUI_HandleOnDblClick() {}
  virtual void TreeViewUI_HandleExpandingEvent(bool& AllowExpansion) { AllowExpansion = true; }
  // Appends to the collector every child whose SortID is not 0 (no copy, no re-parenting).
  virtual void ListViewUI_AddClasses(TV_Vardok* ListViewClasses);
  virtual void ListViewUI_AddClassesByIDs(TV_Vardok* /*ListViewClasses*/, TV_Vardok* /*IDList*/) {}
  virtual bool ListViewUI_AddFirst() { return false; }
  // The caption of the new-item choice (message 1084); classes that offer
  // several item classes add a template instance per class to NewClasses.
  virtual QString ListViewUI_SelectNewClass(TV_Vardok* NewClasses);
  virtual void GetEditResourceLanguages(TV_Vardok* /*AFrameClass*/,
                                        TResourceLanguages& EditLanguages) {
    EditLanguages = TResourceLanguages();
  }
  virtual qint32 GetChildClassLanguageID(TV_Vardok* /*AClass*/) const { return GetLanguageID(); }
  virtual TV_VardokClass GetFrameClass(TV_Vardok* /*ReferenzType*/) const { return ClassType(); }
  virtual void BeforeConnectFrame() {}
  // Expands the object's own node, not recursively.
  virtual void AfterInitEditor() { TreeViewUI_ExpandNode(false); }
  virtual void BeforeLeaveNode() {}
  virtual qint32 GetHelpClassID(TV_Vardok* /*ReferenzType*/) const { return FHelpClassID; }
  virtual QString ClassBaseEditTitle() const { return QString(); }
  virtual bool ClassIsValid(TV_Vardok* /*AClass*/, TTV_ValidInfo* /*ValidInfo*/) { return true; }
  // Clears ValidInfo and asks the object, and with Recursive its child objects
  // in item order, whether they are valid; the first invalid one ends the walk
  // and is ValidInfo->InvalidClass.
  bool CheckClassValid(TTV_ValidInfo* ValidInfo, bool Recursive);
  virtual bool CheckClassWarning(QString& /*WarningCaption*/, QString& /*WarningMessage*/) {
    return true;
  }
  virtual void* GetFrameInfoHandler() { return this; }
  virtual QString TabList_GetInfoHint(qint32 /*PropID*/) { return QString(); }
  virtual void TabList_AddListItems(TV_Vardok* /*PropVardok*/, qint32 /*PropID*/,
                                    QStringList& /*List*/) {}
  virtual bool BuildParameterTree(TV_Vardok* /*PropVardok*/, qint32 /*PropID*/,
                                  TVClass_VardokTree* /*Tree*/, QString& InfoHint) {
    InfoHint.clear();
    return false;
  }
  virtual bool ParameterTreeWithCAS() { return false; }
  virtual bool HasClassEditPreview() { return false; }
  virtual void PrepareDrawVardokClass(void* /*ExtendedPrepareOptions*/) {}
  virtual void DrawClassEditPreview(QPainter* /*DrawDC*/, const QRect& /*DestinationRectangle*/,
                                    void* /*ClassPreviewOptions*/) {}
  // Whether anything was drawn.
  virtual bool DrawVardokClass(QPainter* /*DrawDC*/, qint32 /*PixelsPerInch*/,
                               QRect& /*DestinationRectangle*/, const QRect& /*ClipRectangle*/,
                               void* /*ExtendedDrawOptions*/) {
    return false;
  }
  virtual void ChangeInternalDocumentLinks(TV_Vardok* /*ChangeInfo*/) {}

 protected:
  TV_Vardok();
  // The destruction sequence: free the items, then FreeRuntimeData. Runs once,
  // from the most-derived destructor, where the overrides are still reachable.
  void DestroySequence();

  // Whether the object holds nothing a new one of its class would not, beside its items
  // and its own members: no view binding, compare information, load shadow, watch mark,
  // waiting items, ident, help class or state image. A table taking its former rows again
  // for its next fill asks it.
  bool HoldsOnlyItems() const {
    return !FViewBinding && !FVardokCompare && !FLoadedVardok && !FDestroyed && !FReusing && !Watched() &&
           !ItemsPending() && Ident() == 0 && FHelpClassID == -1 && StateIndex == -1;
  }

  // Every non-const access counts as a change for watchers (tv_item_list.h).
  TV_ItemList FItems{*this};
  TV_VardokLoaded* FLoadedVardok = nullptr;  // not owned
  qint32 FHelpClassID = -1;

 private:
  // Beside the id above, in the room its word leaves.
  bool FDestroyed = false;
  // Set while the object declares its items again in place (RebuildReusing): only
  // then may a declaration take a former item.
  bool FReusing = false;

 protected:
  void SetListViewUI_Handler(TVE_CustomListViewHandler* V) {
    if (V || FViewBinding) ViewBinding().ListViewHandler = V;
  }
  void SetListViewUI_ListItem(void* V) {
    if (V || FViewBinding) ViewBinding().ListItem = V;
  }

 private:
  // Where the object is shown in a tree or a list view. Few objects ever are, and
  // every object of a table's hundred thousand rows would carry the four words: they
  // live in a block of their own, made when the object is first bound to a view.
  struct TViewBinding {
    TVE_CustomTreeViewHandler* TreeViewHandler = nullptr;
    void* TreeNode = nullptr;
    TVE_CustomListViewHandler* ListViewHandler = nullptr;
    void* ListItem = nullptr;
  };
  TViewBinding& ViewBinding() {
    if (!FViewBinding) FViewBinding = std::make_unique<TViewBinding>();
    return *FViewBinding;
  }
  std::unique_ptr<TViewBinding> FViewBinding;

 private:
  friend class TV_VardokLoaded;
  static TV_Vardok* NewBlank(TV_VardokClass AClass, std::size_t AListRoom = 0);
  // NewBlank with ARoom bytes behind the object, whatever its class's creations needed.
  static TV_Vardok* NewBlankWithRoom(TV_VardokClass AClass, std::size_t ARoom);
  // A property of the class for this object's own list, placed in the room behind
  // the object when there is some left (item_blocks.h).
  std::unique_ptr<TV_Property> NewOwnProperty(TV_PropertyClass PropertyClass);
  // Reading again in place (tv_vardok_stream.cpp): while the object rebuilds from
  // its load shadow, its former items wait to be taken by the declarations that
  // make the same item again. A property is taken when it has the class and the
  // ident and the shadow gives it its value; a child when it has the class and
  // the ident and its class keeps its state in its items, and it is read again
  // in place from Node. Nil when nothing fits.
  std::unique_ptr<TV_Property> TakeReusedProperty(TV_PropertyClass PropertyClass, quint8 Ident);
  std::unique_ptr<TV_Vardok> TakeReusedChild(TV_VardokClass VardokClass, quint8 Ident,
                                             TV_VardokLoaded* Node);
  // Declares the items again from the load shadow, offering the former ones;
  // what no declaration took is freed afterwards (the general road, where
  // ReadAgainAsDeclared does not hold). AHooks are the read's hooks the object's
  // class overrides.
  void RebuildReusing(quint32 AHooks, bool WithRuntimeData);
  // The rebuild of an object of a class of fixed declarations whose items are those
  // declarations and whose stored items are too, in the same order: the stored values
  // overwrite the items where they stand and the hooks run as the rebuild runs them.
  // False when any of that does not hold (TV_VardokLoaded::TakeAsDeclared).
  bool ReadAgainAsDeclared(TV_VardokClass AClass, quint32 AHooks, bool WithRuntimeData);
  // The read's hooks after the declarations that the class overrides, in their order.
  void RunHooksAfterDeclarations(quint32 AHooks, bool WithRuntimeData);
  // After InitProperties: a class of fixed declarations notes what they made the
  // first time; with AVerify, it stops taking the road above once they make
  // something else.
  void NoteDeclaredItems(bool AVerify) const;
  // Without AClassFileName the class's SetClassFileName is not asked (a read skips
  // it for a class that does not override it).
  void InitFields(bool AClassFileName = true);
  // InitFields but for the items.
  void ResetFields(bool AClassFileName);
  void RunCreateSequence();
  void CopyStructureFrom(const TV_Vardok& S);
  // The room a copy of an object's items takes behind the copy: its properties and,
  // when short, its item list.
  struct TCopyRoom {
    std::size_t Properties = 0;
    std::size_t List = 0;
    quint32 PropertyCount = 0;
  };
  static TCopyRoom CopyRoomOf(const TItemList& ASource);
  // CopyStructureFrom into this object, whose list is empty; ARoom is CopyRoomOf S's items.
  void CopyItemsFrom(const TV_Vardok& S, const TCopyRoom& ARoom);
  TV_Object* AppendItem(std::unique_ptr<TV_Object> Item);
  qint32 IndexOfIdent(qint32 Ident) const;
  // The first item with the ident, nil when none.
  TV_Object* FindItem(qint32 Ident) const;
  TV_Property* FindProperty(qint32 PropertyIdent) const;
  void SortItems(bool Descending, bool IgnoreCase, bool ByValue, quint8 PropertyID);
  void CheckIndex(qint32 Index) const;

  [[noreturn]] static void RaiseInterfaceError(const char* AIID);
  // Compare information, made on demand by the comparison and owned here.
  std::unique_ptr<TV_VardokCompare, TV_VardokCompareDeleter> FVardokCompare;
  // The block the object was allocated in with room for its properties; nil when
  // it took no room.
  vardok_items::TItemBlock* FItemBlock = nullptr;
};

// Inline: a read asks it of every child it reads again in place.
inline void TV_Vardok::ResetFields(bool AClassFileName) {
  SortID = 0;
  StateIndex = -1;
  FViewBinding.reset();
  FHelpClassID = -1;
  if (AClassFileName) SetClassFileName(QString());
}

// Inline: a read asks it of every child it reads again in place.
inline bool TV_VardokClassInfo::KeepsStateInItems() const { return InstanceSize == sizeof(TV_Vardok); }

// Inline, as GetObject and FindProperty: every access by number asks them, and most
// find their item among the first few.
inline TV_Object* TV_Vardok::FindItem(qint32 Ident) const {
  if (quint32(Ident) > 255) return nullptr;
  // The list taken once: every access of the item list checks for items still to be made.
  const TItemList& items = FItems.List();
  for (const auto& item : items)
    if (item->Ident() == Ident) return item.get();
  return nullptr;
}

inline qint32 TV_Vardok::IndexOfIdent(qint32 Ident) const {
  if (quint32(Ident) > 255) return -1;
  const TItemList& items = FItems.List();
  const size_t n = items.size();
  for (size_t i = 0; i < n; ++i)
    if (items[i]->Ident() == Ident) return qint32(i);
  return -1;
}

inline TV_Object* TV_Vardok::GetObject(qint32 ObjectIdent) const { return FindItem(ObjectIdent); }

// The first item with the ident when it is a property. A child object under the
// number is a caller's mistake; it is treated as no property.
inline TV_Property* TV_Vardok::FindProperty(qint32 PropertyIdent) const {
  TV_Object* o = FindItem(PropertyIdent);
  return o && o->IsProperty() ? static_cast<TV_Property*>(o) : nullptr;
}

// Inline: every declaration of a read appends its item.
inline TV_Object* TV_Vardok::AppendItem(std::unique_ptr<TV_Object> Item) {
  // Taken before the push: the list's non-const back() would count a second change.
  TV_Object* added = Item.get();
  FItems.push_back(std::move(Item));
  return added;
}

// The declaration's inline road of a read again in place asks the load node.
#include "framework/persistent/vardok_loaded.h"
