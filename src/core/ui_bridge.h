#pragma once
// The two seams between model code and a user interface that a host may or may
// not provide:
// - the abstract view handlers over a tree control and a list control, through
//   which a model object shows itself (the object keeps the handler and its node
//   or item handle);
// - the bridge, one process-wide set of optional callbacks through which model
//   code asks the host for a dialog or tells it about something. Every asking
//   caller tests whether the callback is assigned and takes its documented
//   default when it is not.
//
// The service assigns no callback and creates no handler, so every request takes
// its default. Model objects appear here only as pointers: the core knows
// nothing of the framework, the framework calls these classes.
//
// Everything here belongs to the main thread.

#include <QList>
#include <QObject>
#include <QPoint>
#include <QSize>
#include <QString>
#include <QStringList>
#include <QtGlobal>
#include <exception>
#include <functional>

class TV_Object;
class TV_Vardok;
struct TV_VardokClassInfo;
class TIntegerList;
class TVardokStringList;

// Where a moved node goes relative to the destination node (gnaAdd,
// gnaAddFirst, gnaInsert, gnaAddChild, gnaAddChildFirst); the values are
// defined with the node trees, which move their nodes the same way
// (framework/persistent/node_tree.h).
enum TVardokNodeAttachMode : quint8;

// ---- Tree view handler -----------------------------------------------------------
// Node handles are opaque: the control owns and interprets them.
class TVE_CustomTreeViewHandler {
 public:
  TVE_CustomTreeViewHandler() = default;
  TVE_CustomTreeViewHandler(const TVE_CustomTreeViewHandler&) = delete;
  TVE_CustomTreeViewHandler& operator=(const TVE_CustomTreeViewHandler&) = delete;
  virtual ~TVE_CustomTreeViewHandler() = default;

  // The tree control behind the handler (opaque).
  void* UITreeView() const { return FUITreeView; }
  void SetUITreeView(void* V) { FUITreeView = V; }

  virtual void BeginUpdate() = 0;
  virtual void EndUpdate() = 0;
  virtual void Clear() = 0;
  // A node showing Name for the object: before SiblingNode when given, else as
  // the last child of ParentNode when given, else at top level.
  virtual void* Add(TV_Vardok* VardokClass, void* ParentNode, void* SiblingNode,
                    const QString& Name, const QString& Details, qint32 ImageIndex,
                    qint32 StateIndex, bool HasChildren) = 0;
  virtual void Delete(void* Node) = 0;
  virtual void DeleteChildren(void* Node) = 0;
  virtual qint32 ChildCount(void* Node) = 0;
  virtual void Expand(void* Node, bool Recurse) = 0;
  virtual void Collapse(void* Node, bool Recurse) = 0;
  virtual void Select(void* Node, bool Value) = 0;
  // The object of the selected node when it is of that class, else nil.
  virtual TV_Vardok* SelectedObjectClass(const TV_VardokClassInfo* ObjectClass) = 0;
  virtual bool IsSelected(void* Node) = 0;
  virtual bool IsExpanded(void* Node) = 0;
  virtual void SetCaption(void* Node, const QString& Caption) = 0;
  virtual void SetNodeData(void* Node, TV_Vardok* Data) = 0;
  virtual void SetImageIndex(void* Node, qint32 Idx) = 0;
  virtual void SetDetailText(void* /*Node*/, const QString& /*Details*/) {}
  virtual void SetStateIndex(void* /*Node*/, qint32 /*Idx*/) {}
  virtual qint32 GetStateIndex(void* /*Node*/) { return -1; }
  virtual void SetHasChildren(void* Node, bool Value) = 0;
  // Descendants scroll the node to the top.
  virtual void AsTopItem(void* /*Node*/) {}
  virtual void MoveTo(void* Source, void* Destination, TVardokNodeAttachMode Mode) = 0;
  // Descendants answer the screen position of the node's text rectangle.
  virtual QPoint ScreenPosition(void* /*Node*/) { return QPoint(0, 0); }
  // Lets every shown object renew its caption / its detail text.
  virtual void RefreshNodeNames() = 0;
  virtual void RefreshDetailTexts() = 0;

 private:
  void* FUITreeView = nullptr;
};

// ---- List view handler -------------------------------------------------------------
// Item handles are opaque: the control owns and interprets them.
class TVE_CustomListViewHandler {
 public:
  TVE_CustomListViewHandler() = default;
  TVE_CustomListViewHandler(const TVE_CustomListViewHandler&) = delete;
  TVE_CustomListViewHandler& operator=(const TVE_CustomListViewHandler&) = delete;
  virtual ~TVE_CustomListViewHandler() = default;

  // The list control behind the handler (opaque).
  void* UIListView() const { return FUIListView; }
  void SetUIListView(void* V) { FUIListView = V; }
  qint32 ItemsCount() { return GetItemsCount(); }

  virtual qint32 GetItemsCount() = 0;
  virtual void BeginUpdate() = 0;
  virtual void EndUpdate() = 0;
  // Appends an item (or inserts it at InsertIndex unless that is -1) showing
  // Name, with the object as its data. Lists also show plain property items.
  virtual void* Add(TV_Object* VardokClass, qint32 InsertIndex, const QString& Name,
                    const QString& Details, qint32 ImageIndex) = 0;
  // Descendants add two sub-item texts.
  virtual void AddSubItems(void* /*Item*/, const QString& /*S1*/, const QString& /*S2*/) {}
  virtual void SetImageIndex(void* Item, qint32 Idx) = 0;
  virtual qint32 GetImageIndex(void* Item) = 0;
  virtual void Clear() = 0;
  virtual bool IsSelected(void* Item) = 0;
  virtual void Select(void* Item, bool Value) = 0;
  // Appends the objects of all selected items.
  virtual void GetSelectedClasses(QList<TV_Vardok*>& Classes) = 0;
  virtual bool IsVisible(void* Item) = 0;
  // Deletes the items, clearing their data first.
  virtual void DeleteItems(const QList<void*>& Items) = 0;
  // Removes selection and focus from all items.
  virtual void UnSelectAll() = 0;
  // The indexes of the selected items; false when the destination is one of
  // them or nothing is selected.
  virtual bool GetMovedItems(qint32 DestinationIndex, TIntegerList& MovedItems) = 0;
  // After a move: selects as many items from the destination on as were moved
  // and scrolls to the destination.
  virtual void SelectMovedItems(qint32 DestinationIndex, const TIntegerList& MovedItems) = 0;
  // An item with a name, one sub-item (the descriptor) and data.
  virtual void AddDescItem(const QString& AName, const QString& ADescriptor, TV_Vardok* AData) = 0;
  // For each line with an object: AddDescItem of the text before "[", the text
  // between "[" and "]" and the object.
  virtual void AddDescItems(const TVardokStringList& List) = 0;
  // Descendants scroll the item into view at the top.
  virtual void AsTopItem(void* /*Item*/) {}

 private:
  void* FUIListView = nullptr;
};

// ---- Bridge ------------------------------------------------------------------------------
// Callback types; "var" arguments of the host are references here.
using TUIOnGetCurrentActiveForm = std::function<QObject*()>;
using TUIOnGetCurrentActiveCenter = std::function<QPoint()>;
using TUIOnInstallObjectType =
    std::function<bool(const QString& ObjectTypeDesc, const QString& ObjectTypeName)>;
using TUIOnGetSaveFileName = std::function<bool(const QString& AFilter, QString& FileName,
                                                const QString& VardokRegKey,
                                                bool ExtensionDifferent)>;
using TUIOnGetOpenFileName =
    std::function<bool(const QString& AFilters, QString& FileName, const QString& VardokRegKey)>;
using TUIOnCompareClasses = std::function<bool(
    TV_Vardok* LeftVardokClass, TV_Vardok* RightVardokClass, const QString& Caption,
    const QString& MainTitle, const QString& HintTitle, const QString& LeftColumnCaption,
    const QString& RightColumnCaption, qint32 HelpClassID)>;
using TUIOnChooseGraphicLinkDatabase =
    std::function<bool(const QString& DatabaseName, QString& NewDatabaseName)>;
using TUIOnInputQueryParams = std::function<bool(TV_Vardok* Database, TV_Vardok* VQSingleQuery)>;
using TUIOnQuerySequence = std::function<bool(TV_Vardok* Database, TV_Vardok* VQQuery)>;
using TUIOnDatabaseOpen = std::function<void(const QString& DatabaseName)>;
using TUIOnProjectOpen = std::function<void(const QString& ProjectID)>;
using TUIOnShowProtokoll =
    std::function<void(const QStringList& ALines, const QString& ACaption, const QString& AComment)>;
using TUIOnShowException = std::function<void(const std::exception& E)>;
using TUIOnAskDatatypeModelChange =
    std::function<bool(const QString& AAction, TV_Vardok* ADataType)>;
using TUIOnShowObjectTypeVersion = std::function<void(TV_Vardok* AObjectTypeVersionOptionSets)>;
using TUIOnDisplayDocument =
    std::function<bool(const QString& AFileName, TV_Vardok* ADocumentItem)>;
using TUIOnSelectHaldenTemplate = std::function<bool(
    TV_Vardok* ADatabase, const QString& AProjectID, const QString& ADescriptor)>;
using TUIOnDuplicateUGL_Borhole = std::function<bool(
    const QString& ASourceDescriptionName, const QStringList& APossibleDescriptionTypes,
    QString& ADestinationDescriptionTypeMacro)>;
using TUIOnSelectLinkObject = std::function<bool(
    TV_Vardok* ADatabase, const QString& ALnkTabStr, qint32 AObjectID,
    const QString& AObjectInvT, QString& AInv, QString& AInvT)>;
using TUIOnDatabaseLogin = std::function<bool(const QString& ADatabaseName, QString& AUserName,
                                              QString& APassword, bool UserEnabled)>;
using TUIOnShowDBDataSequenceError =
    std::function<void(TV_Vardok* ADatabase, const QStringList& AErrorList)>;
using TUIOnShowErrorMessage = std::function<void(const QString& AMessage)>;

// The callbacks are public and read-write; an empty one is not assigned. The
// bridge keeps no other state.
class TVardokUIBridge {
 public:
  TVardokUIBridge() = default;
  TVardokUIBridge(const TVardokUIBridge&) = delete;
  TVardokUIBridge& operator=(const TVardokUIBridge&) = delete;

  TUIOnGetCurrentActiveForm UIOnGetCurrentActiveForm;
  TUIOnGetCurrentActiveCenter UIOnGetCurrentActiveCenter;
  TUIOnInstallObjectType UIOnInstallObjectType;
  TUIOnGetSaveFileName UIOnGetSaveFileName;
  TUIOnGetOpenFileName UIOnGetOpenFileName;
  TUIOnCompareClasses UIOnCompareClasses;
  TUIOnChooseGraphicLinkDatabase UIOnChooseGraphicLinkDatabase;
  TUIOnInputQueryParams UIOnInputQueryParams;
  TUIOnQuerySequence UIOnQuerySequence;
  TUIOnDatabaseOpen UIOnDatabaseOpen;
  TUIOnProjectOpen UIOnProjectOpen;
  TUIOnShowProtokoll UIOnShowProtokoll;
  TUIOnShowException UIOnShowException;
  TUIOnAskDatatypeModelChange UIOnAskDatatypeModelChange;
  TUIOnShowObjectTypeVersion UIOnShowObjectTypeVersion;
  TUIOnDisplayDocument UIOnDisplayDocument;
  TUIOnSelectHaldenTemplate UIOnSelectHaldenTemplate;
  TUIOnDuplicateUGL_Borhole UIOnDuplicateUGL_Borhole;
  TUIOnSelectLinkObject UIOnSelectLinkObject;
  TUIOnDatabaseLogin UIOnDatabaseLogin;
  TUIOnShowDBDataSequenceError UIOnShowDBDataSequenceError;
  TUIOnShowErrorMessage UIOnShowErrorMessage;

  // The owner window for dialogs: the callback's answer, else none.
  QObject* UICurrentActiveForm() const;
  // The point on which dialogs are centred: the callback's answer; else the
  // centre of the application's main window; else the centre of the screen.
  QPoint UICurrentActiveCenter() const;
};

// The process-wide bridge: exists from first use to program end.
TVardokUIBridge& VardokUIBridge();

// The application's main window, registered by a host that shows one (nil:
// none). Read through its "x", "y", "width" and "height" properties, which
// widgets and windows both have; it is forgotten when it is destroyed.
void SetApplicationMainWindow(QObject* AMainWindow);
QObject* ApplicationMainWindow();
// The primary screen's size; empty without a graphical application.
QSize PrimaryScreenSize();
