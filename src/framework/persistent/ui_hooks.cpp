// TV_Vardok: how a model object shows itself in a tree view and a list view
// through the abstract view handlers, and the user-interface hooks with their
// permissive defaults.

#include "framework/persistent/ui_hooks.h"

#include <QLocale>

#include "core/collections.h"
#include "core/shell_dialogs.h"
#include "core/text_search.h"
#include "framework/persistent/class_info.h"
#include "framework/persistent/tv_vardok.h"

namespace {

TTranslationTypeResourceLanguageFunc& TranslationTypeLanguage() {
  static TTranslationTypeResourceLanguageFunc func;
  return func;
}

TV_Vardok* AsChild(const std::unique_ptr<TV_Object>& Item) {
  return Item->IsVardok() ? static_cast<TV_Vardok*>(Item.get()) : nullptr;
}

// Runs the end of an update bracket on every way out.
template <class F>
class TScopeExit {
 public:
  explicit TScopeExit(F AFunc) : FFunc(std::move(AFunc)) {}
  ~TScopeExit() {
    if (FActive) FFunc();
  }
  void Release() { FActive = false; }
  TScopeExit(const TScopeExit&) = delete;
  TScopeExit& operator=(const TScopeExit&) = delete;

 private:
  F FFunc;
  bool FActive = true;
};

}  // namespace

void SetTranslationTypeResourceLanguageFunc(TTranslationTypeResourceLanguageFunc AFunc) {
  TranslationTypeLanguage() = std::move(AFunc);
}

bool TranslationTypesLoaded() { return static_cast<bool>(TranslationTypeLanguage()); }

// ---- Tree view -----------------------------------------------------------------------------

void TV_Vardok::TreeViewUI_AddClass(TVE_CustomTreeViewHandler* TreeViewHandler, void* ParentNode,
                                    void* SiblingNode) {
  SetTreeViewUI_Handler(TreeViewHandler);
  SetTreeViewUI_TreeNode(nullptr);
  if (!TreeViewHandler) return;
  SetTreeViewUI_TreeNode(TreeViewHandler->Add(this, ParentNode, SiblingNode, GetUserClassName(),
                                     GetDetails(), GetImageIndex(), StateIndex,
                                     GetTreeViewUI_NodeHasChildren()));
}

TV_Vardok* TV_Vardok::TreeViewUI_AddRootClassTree(TVE_CustomTreeViewHandler* TreeViewHandler) {
  SetTreeViewUI_Handler(TreeViewHandler);
  if (!TreeViewHandler) return TreeViewUI_DefaultClass();
  TreeViewHandler->BeginUpdate();
  TScopeExit end([TreeViewHandler] { TreeViewHandler->EndUpdate(); });
  TreeViewUI_AddClass(TreeViewHandler, nullptr, nullptr);
  TreeViewUI_CreateChildNodes();
  return TreeViewUI_DefaultClass();
}

void TV_Vardok::TreeViewUI_AddRootClassNode(TVE_CustomTreeViewHandler* TreeViewHandler) {
  SetTreeViewUI_Handler(TreeViewHandler);
  if (!TreeViewHandler) return;
  TreeViewHandler->BeginUpdate();
  TScopeExit end([TreeViewHandler] { TreeViewHandler->EndUpdate(); });
  TreeViewUI_AddClass(TreeViewHandler, nullptr, nullptr);
}

void TV_Vardok::TreeViewUI_AddChildClass(TV_Vardok* ChildClass) {
  if (!ChildClass || !TreeViewUI_HasConnection()) return;
  ChildClass->TreeViewUI_AddClass(TreeViewUI_Handler(), TreeViewUI_TreeNode(), nullptr);
  ChildClass->TreeViewUI_CreateChildNodes();
}

void TV_Vardok::TreeViewUI_AddChildNode(TV_Vardok* ChildClass, TV_Vardok* ViewParent) {
  const TV_Vardok* under = ViewParent ? ViewParent : this;
  if (!ChildClass || !under->TreeViewUI_HasConnection()) return;
  ChildClass->TreeViewUI_AddClass(under->TreeViewUI_Handler(), under->TreeViewUI_TreeNode(), nullptr);
}

void TV_Vardok::TreeViewUI_InsertChildNode(TV_Vardok* SiblingClass, TV_Vardok* ChildClass) {
  if (!ChildClass || !TreeViewUI_HasConnection()) return;
  void* sibling =
      SiblingClass && SiblingClass->TreeViewUI_HasConnection() ? SiblingClass->TreeViewUI_TreeNode() : nullptr;
  ChildClass->TreeViewUI_AddClass(TreeViewUI_Handler(), TreeViewUI_TreeNode(), sibling);
}

void TV_Vardok::TreeViewUI_AddChildNodes(TV_Vardok* /*ViewParent*/) {
  if (!TreeViewUI_HasConnection() || FItems.empty()) return;
  TVE_CustomTreeViewHandler* h = TreeViewUI_Handler();
  h->BeginUpdate();
  TScopeExit end([h] { h->EndUpdate(); });
  for (const auto& item : FItems)
    if (TV_Vardok* child = AsChild(item)) child->TreeViewUI_AddClass(h, TreeViewUI_TreeNode(), nullptr);
}

void TV_Vardok::TreeViewUI_RemoveChildNode(TV_Vardok* ChildClass) {
  if (!ChildClass) return;
  if (ChildClass->TreeViewUI_HasConnection()) {
    ChildClass->TreeViewUI_Handler()->Delete(ChildClass->TreeViewUI_TreeNode());
    ChildClass->TreeViewUI_ClearConnection();
  }
  if (IndexOf(ChildClass) >= 0) FreeI(ChildClass);
}

void TV_Vardok::TreeViewUI_RemoveChildNodes() {
  if (TreeViewUI_HasConnection()) {
    TreeViewUI_ClearChildsConnection();
    TreeViewUI_Handler()->DeleteChildren(TreeViewUI_TreeNode());
    TreeViewUI_Handler()->SetHasChildren(TreeViewUI_TreeNode(), true);
  }
  FreeAll();
}

void TV_Vardok::TreeViewUI_DeleteChildNodes() {
  if (!TreeViewUI_HasConnection()) return;
  TreeViewUI_ClearChildsConnection();
  TreeViewUI_Handler()->DeleteChildren(TreeViewUI_TreeNode());
}

void TV_Vardok::TreeViewUI_RemoveClass() {
  if (!TreeViewUI_HasConnection()) return;
  TreeViewUI_Handler()->Delete(TreeViewUI_TreeNode());
  TreeViewUI_ClearConnection();
}

void TV_Vardok::TreeViewUI_ClearConnection() {
  SetTreeViewUI_TreeNode(nullptr);
  SetTreeViewUI_Handler(nullptr);
  TreeViewUI_ClearChildsConnection();
}

void TV_Vardok::TreeViewUI_ClearChildsConnection() {
  for (const auto& item : FItems)
    if (TV_Vardok* child = AsChild(item)) child->TreeViewUI_ClearConnection();
}

void TV_Vardok::TreeViewUI_SelectNode() {
  if (TreeViewUI_HasConnection()) TreeViewUI_Handler()->Select(TreeViewUI_TreeNode(), true);
}

void TV_Vardok::TreeViewUI_ReSelectNode() {
  if (!TreeViewUI_HasConnection()) return;
  TreeViewUI_Handler()->Select(TreeViewUI_TreeNode(), false);
  TreeViewUI_Handler()->Select(TreeViewUI_TreeNode(), true);
}

bool TV_Vardok::TreeViewUI_NodeIsSelected() const {
  return TreeViewUI_HasConnection() && TreeViewUI_Handler()->IsSelected(TreeViewUI_TreeNode());
}

bool TV_Vardok::TreeViewUI_NodeIsExpanded() const {
  return TreeViewUI_HasConnection() && TreeViewUI_Handler()->IsExpanded(TreeViewUI_TreeNode());
}

void TV_Vardok::TreeViewUI_ExpandNode(bool Recurse) {
  if (TreeViewUI_HasConnection()) TreeViewUI_Handler()->Expand(TreeViewUI_TreeNode(), Recurse);
}

void TV_Vardok::TreeViewUI_CollapseNode(bool Recurse) {
  if (TreeViewUI_HasConnection()) TreeViewUI_Handler()->Collapse(TreeViewUI_TreeNode(), Recurse);
}

qint32 TV_Vardok::TreeViewUI_ChildCount() const {
  return TreeViewUI_HasConnection() ? TreeViewUI_Handler()->ChildCount(TreeViewUI_TreeNode()) : 0;
}

void TV_Vardok::TreeViewUI_AsTopItem() {
  if (TreeViewUI_HasConnection()) TreeViewUI_Handler()->AsTopItem(TreeViewUI_TreeNode());
}

void TV_Vardok::TreeViewUI_SetStateIndex(qint32 Idx) {
  if (TreeViewUI_HasConnection()) TreeViewUI_Handler()->SetStateIndex(TreeViewUI_TreeNode(), Idx);
}

void TV_Vardok::TreeViewUI_SetHasChildren(bool Value) {
  if (TreeViewUI_HasConnection()) TreeViewUI_Handler()->SetHasChildren(TreeViewUI_TreeNode(), Value);
}

void TV_Vardok::TreeViewUI_RefreshNodeName() {
  if (TreeViewUI_HasConnection()) TreeViewUI_Handler()->SetCaption(TreeViewUI_TreeNode(), GetUserClassName());
}

void TV_Vardok::TreeViewUI_RefreshImage() {
  if (TreeViewUI_HasConnection()) TreeViewUI_Handler()->SetImageIndex(TreeViewUI_TreeNode(), GetImageIndex());
}

void TV_Vardok::TreeViewUI_RefreshDetailText() {
  if (TreeViewUI_HasConnection()) TreeViewUI_Handler()->SetDetailText(TreeViewUI_TreeNode(), GetDetails());
}

void TV_Vardok::TreeViewUI_RefreshNodeNames() {
  if (TreeViewUI_HasConnection()) TreeViewUI_Handler()->RefreshNodeNames();
}

void TV_Vardok::TreeViewUI_RefreshDetailTexts() {
  if (TreeViewUI_HasConnection()) TreeViewUI_Handler()->RefreshDetailTexts();
}

void TV_Vardok::TreeViewUI_BeginUpdate() {
  if (TreeViewUI_HasConnection()) TreeViewUI_Handler()->BeginUpdate();
}

void TV_Vardok::TreeViewUI_EndUpdate() {
  if (TreeViewUI_HasConnection()) TreeViewUI_Handler()->EndUpdate();
}

void TV_Vardok::TreeViewUI_RefreshChildNodes(bool WithExpand) {
  if (!TreeViewUI_HasConnection()) return;
  TVE_CustomTreeViewHandler* h = TreeViewUI_Handler();
  h->BeginUpdate();
  TScopeExit end([h] { h->EndUpdate(); });
  TreeViewUI_ClearChildsConnection();
  h->DeleteChildren(TreeViewUI_TreeNode());
  TreeViewUI_CreateChildNodes();
  if (WithExpand && TreeViewUI_HasConnection()) h->Expand(TreeViewUI_TreeNode(), false);
}

void TV_Vardok::TreeViewUI_RebuildParentClass(qint32 VardokClassGUID) {
  if (!TreeViewUI_HasConnection()) return;
  if (TV_Vardok* parent = GetParentClass(VardokClassGUID)) parent->TreeViewUI_RefreshChildNodes(true);
}

void TV_Vardok::TreeViewUI_GetStateIndexes() {
  if (StateIndex != -1 && TreeViewUI_HasConnection())
    StateIndex = TreeViewUI_Handler()->GetStateIndex(TreeViewUI_TreeNode());
  for (const auto& item : FItems)
    if (TV_Vardok* child = AsChild(item)) child->TreeViewUI_GetStateIndexes();
}

TV_Vardok* TV_Vardok::TreeViewUI_FindVisibleClass() {
  for (TV_Vardok* o = this; o; o = o->ParentVardok)
    if (o->TreeViewUI_HasConnection()) return o;
  return nullptr;
}

TV_Vardok* TV_Vardok::TreeViewUI_SelectedObjectClass(TV_VardokClass ObjectClass) const {
  return TreeViewUI_HasConnection() ? TreeViewUI_Handler()->SelectedObjectClass(ObjectClass) : nullptr;
}

void TV_Vardok::TreeViewUI_MoveTo(TV_Vardok* Destination, TVardokNodeAttachMode Mode) {
  if (!TreeViewUI_HasConnection() || !Destination || !Destination->TreeViewUI_TreeNode()) return;
  TreeViewUI_Handler()->MoveTo(TreeViewUI_TreeNode(), Destination->TreeViewUI_TreeNode(), Mode);
}

QPoint TV_Vardok::TreeViewUI_ScreenPosition() const {
  return TreeViewUI_HasConnection() ? TreeViewUI_Handler()->ScreenPosition(TreeViewUI_TreeNode()) : QPoint(0, 0);
}

void TV_Vardok::TreeViewUI_CreateChildNodes() {
  TV_VardokReferenceCollection children;
  CollectChildrenWithSortID(this, children);
  children.Sort(TV_VardokSortIDComparer::Compare);
  for (TV_Vardok* child : children) TreeViewUI_AddChildClass(child);
}

// ---- List view -------------------------------------------------------------------------------

void TV_Vardok::ListViewUI_AddListItem(TVE_CustomListViewHandler* ListViewHandler,
                                       qint32 InsertIndex) {
  SetListViewUI_Handler(ListViewHandler);
  SetListViewUI_ListItem(nullptr);
  if (!ListViewHandler) return;
  SetListViewUI_ListItem(ListViewHandler->Add(this, InsertIndex, GetUserClassName(), GetDetails(),
                                     GetImageIndex()));
}

void TV_Vardok::ListViewUI_Build(TVE_CustomListViewHandler* ListViewHandler) {
  SetListViewUI_Handler(ListViewHandler);
  if (!ListViewHandler) return;
  ListViewHandler->BeginUpdate();
  TScopeExit end([ListViewHandler] { ListViewHandler->EndUpdate(); });
  for (const auto& item : FItems)
    if (TV_Vardok* child = AsChild(item)) child->ListViewUI_ClearConnection();
  ListViewHandler->Clear();
  // The collector lists items owned elsewhere: emptied, never freeing them.
  std::unique_ptr<TV_Vardok> collector = CreateLocal();
  TScopeExit release([&collector] { collector->DeleteAll(); });
  ListViewUI_AddClasses(collector.get());
  for (const auto& item : collector->Items()) {
    if (TV_Vardok* child = AsChild(item)) {
      child->ListViewUI_AddListItem(ListViewHandler, -1);
    } else if (item->IsProperty()) {
      const auto* p = static_cast<const TV_Property*>(item.get());
      ListViewHandler->Add(item.get(), -1, p->GetVariantValue().ToString(), QString(), -1);
    }
  }
}

void TV_Vardok::ListViewUI_BuildDesc(TVE_CustomListViewHandler* ListViewHandler, qint32 PropID,
                                     const QString& SearchString) {
  SetListViewUI_Handler(ListViewHandler);
  if (!ListViewHandler) return;
  ListViewHandler->BeginUpdate();
  TScopeExit end([ListViewHandler] { ListViewHandler->EndUpdate(); });
  for (const auto& item : FItems)
    if (TV_Vardok* child = AsChild(item)) child->ListViewUI_ClearConnection();
  ListViewHandler->Clear();
  const QLocale locale = QLocale::system();
  const QString search = locale.toUpper(SearchString);
  for (const auto& item : FItems) {
    TV_Vardok* child = AsChild(item);
    if (!child) continue;
    const QString text = child->GetPropertyValue(PropID).ToString();
    if (!search.isEmpty() && !locale.toUpper(text).contains(search)) continue;
    child->ListViewUI_AddListItem(ListViewHandler, -1);
    ListViewHandler->AddSubItems(child->ListViewUI_ListItem(), text, QString());
  }
}

void TV_Vardok::ListViewUI_SetImageIndex(qint32 Idx) {
  if (ListViewUI_HasConnection()) ListViewUI_Handler()->SetImageIndex(ListViewUI_ListItem(), Idx);
}

qint32 TV_Vardok::ListViewUI_GetImageIndex() const {
  return ListViewUI_HasConnection() ? ListViewUI_Handler()->GetImageIndex(ListViewUI_ListItem()) : 0;
}

bool TV_Vardok::ListViewUI_ItemIsSelected() const {
  return ListViewUI_HasConnection() && ListViewUI_Handler()->IsSelected(ListViewUI_ListItem());
}

bool TV_Vardok::ListViewUI_ItemIsVisible() const {
  return ListViewUI_HasConnection() && ListViewUI_Handler()->IsVisible(ListViewUI_ListItem());
}

void TV_Vardok::ListViewUI_SelectItem() {
  if (ListViewUI_HasConnection()) ListViewUI_Handler()->Select(ListViewUI_ListItem(), true);
}

void TV_Vardok::ListViewUI_AsTopItem() {
  if (ListViewUI_HasConnection()) ListViewUI_Handler()->AsTopItem(ListViewUI_ListItem());
}

void TV_Vardok::ListViewUI_ClearConnection() {
  SetListViewUI_Handler(nullptr);
  SetListViewUI_ListItem(nullptr);
}

TV_Vardok* TV_Vardok::ListViewUI_AddItem(TV_VardokClass VardokClass, qint32 InsertIndex,
                                         const TV_Vardok* SourceInstance) {
  TVE_CustomListViewHandler* h = ListViewUI_Handler();
  if (!h || !VardokClass) return nullptr;
  // The place is checked before anything is added: a bad index adds nothing.
  if (InsertIndex != -1 && (InsertIndex < 0 || InsertIndex > Count()))
    RaiseListIndexError(InsertIndex, Count());
  InitVardokClass(VardokClass, 0);
  auto* item = static_cast<TV_Vardok*>(FItems.back().get());
  if (SourceInstance) item->AssignClass(SourceInstance);
  if (item->GetUserClassName().isEmpty()) item->SetUserClassName(QString());
  qint32 listPos = -1;
  if (InsertIndex == -1) {
    if (ListViewUI_AddFirst()) {
      Exchange(0, Count() - 1);
      listPos = 0;
    }
  } else {
    MoveItem(Count() - 1, InsertIndex);
    listPos = InsertIndex;
  }
  SetSortIDsByOrder();
  item->ListViewUI_AddListItem(h, listPos);
  item->AfterAddCollectionItem();
  item->AfterNewUserCollectionItem();
  h->UnSelectAll();
  item->ListViewUI_SelectItem();
  return item;
}

TV_Vardok* TV_Vardok::ListViewUI_DuplicateItem(TV_Vardok* SourceClass, bool SelectDuplicatedItem) {
  TVE_CustomListViewHandler* h = ListViewUI_Handler();
  if (!h || !SourceClass) return nullptr;
  InitVardokClass(SourceClass->ClassType(), 0);
  auto* item = static_cast<TV_Vardok*>(FItems.back().get());
  item->AssignClass(SourceClass);
  qint32 listPos = -1;
  if (ListViewUI_AddFirst()) {
    Exchange(0, Count() - 1);
    SetSortIDsByOrder();
    listPos = 0;
  } else {
    item->SortID = Count();
  }
  item->ListViewUI_AddListItem(h, listPos);
  item->AfterAddCollectionItem();
  item->AfterNewUserCollectionItem();
  item->AfterUserDuplicateCollectionItem(SourceClass);
  if (SelectDuplicatedItem) {
    h->UnSelectAll();
    item->ListViewUI_SelectItem();
  }
  return item;
}

bool TV_Vardok::ListViewUI_EnableDeleteItems() {
  if (!ListViewUI_Handler()) return false;
  QList<TV_Vardok*> selected;
  ListViewUI_Handler()->GetSelectedClasses(selected);
  for (TV_Vardok* item : std::as_const(selected))
    if (!item || !EnableDeleteCollectionItem(item)) return false;
  return true;
}

bool TV_Vardok::ListViewUI_DeleteItems() {
  TVE_CustomListViewHandler* h = ListViewUI_Handler();
  if (!h) return false;
  QList<TV_Vardok*> selected;
  h->GetSelectedClasses(selected);
  QList<void*> listItems;
  // The list items of objects that are already freed leave the list also when
  // a hook fails half-way.
  TScopeExit removeItems([h, &listItems] { h->DeleteItems(listItems); });
  bool deleted = false;
  qint32 firstClassID = 0;
  for (TV_Vardok* item : std::as_const(selected)) {
    if (!item) continue;
    QString message;
    if (!CanDeleteCollectionItem(item, message)) {
      if (!message.isEmpty()) ShowMessageBox(message, GetMsgText(1086), mtCustom);
      continue;
    }
    if (!deleted) firstClassID = item->VardokClassRegGUID();
    if (item->ListViewUI_ListItem()) listItems.append(item->ListViewUI_ListItem());
    item->TreeViewUI_ClearConnection();
    item->ListViewUI_ClearConnection();
    deleted = true;
    if (IndexOf(item) < 0) continue;
    bool removed = false;
    BeforeDeleteCollectionItem(item, removed);
    if (!removed) {
      const qint32 index = IndexOf(item);
      if (index >= 0) AtFree(index);
    }
  }
  removeItems.Release();
  h->DeleteItems(listItems);
  if (deleted) {
    SetSortIDsByOrder();
    AfterDeleteCollectionItem(firstClassID);
  }
  return deleted;
}

bool TV_Vardok::ListViewUI_MoveItems(qint32 DestinationIdx) {
  TVE_CustomListViewHandler* h = ListViewUI_Handler();
  if (!h) return false;
  TIntegerList moved;
  qint32 movedIndex = 0;
  if (!h->GetMovedItems(DestinationIdx, moved) || !ExchangeList(DestinationIdx, moved, movedIndex))
    return false;
  SetSortIDsByOrder();
  ListViewUI_Build(h);
  h->SelectMovedItems(movedIndex, moved);
  return true;
}

bool TV_Vardok::ListViewUI_UpItems(qint32 FirstSelectedIndex) {
  if (FirstSelectedIndex < 1) return false;
  return ListViewUI_MoveItems(FirstSelectedIndex - 1);
}

bool TV_Vardok::ListViewUI_DownItems(qint32 FirstUnselectedIndex) {
  if (FirstUnselectedIndex == -1) return false;
  return ListViewUI_MoveItems(FirstUnselectedIndex + 1);
}

bool TV_Vardok::ListViewUI_DragItems(qint32 DragDropDestinationIndex) {
  if (DragDropDestinationIndex == -1) return false;
  return ListViewUI_MoveItems(DragDropDestinationIndex);
}

void TV_Vardok::ListViewUI_ExportItems() {
  if (!ListViewUI_Handler()) return;
  BeforeExportVardokClass();
  QList<TV_Vardok*> selected;
  ListViewUI_Handler()->GetSelectedClasses(selected);
  for (TV_Vardok* item : std::as_const(selected))
    if (item) item->ExportVardokClass();
  AfterExportVardokClass();
}

void TV_Vardok::AfterNewUserCollectionItem() {
  AfterUserAddCollectionItem();
  for (const auto& item : FItems)
    if (TV_Vardok* child = AsChild(item)) child->AfterNewUserCollectionItem();
}

void TV_Vardok::ListViewUI_AddClasses(TV_Vardok* ListViewClasses) {
  if (!ListViewClasses) return;
  for (const auto& item : FItems) {
    TV_Vardok* child = AsChild(item);
    if (child && child->SortID != 0) ListViewClasses->AddToCollector(child);
  }
}

QString TV_Vardok::ListViewUI_SelectNewClass(TV_Vardok* /*NewClasses*/) { return GetMsgText(1084); }

// ---- Other operations ------------------------------------------------------------------------------

QString TV_Vardok::UserClassNameWithDesc(qint32 ADescIdent) const {
  const TVardokVariant v = GetPropertyValue(ADescIdent);
  const QString desc = v.Type() == vvtString ? v.ToString() : QString::number(v.ToInt32());
  return GetUserClassName() + QStringLiteral(" [") + desc + QLatin1Char(']');
}

bool TV_Vardok::GetItemOption(qint32 APropId, qint32 AOption) const {
  if (AOption < 0 || AOption > 31) return false;
  const auto bits = static_cast<quint32>(GetPropertyValue(APropId).ToInt32());
  return (bits >> AOption) & 1u;
}

void TV_Vardok::SetItemOption(qint32 APropId, qint32 AOption, bool Value) {
  if (AOption < 0 || AOption > 31) return;
  auto bits = static_cast<quint32>(GetPropertyValue(APropId).ToInt32());
  if (Value)
    bits |= 1u << AOption;
  else
    bits &= ~(1u << AOption);
  SetPropertyValue(APropId, TVardokVariant(static_cast<qint32>(bits)));
}

void TV_Vardok::TabList_AddListItem(QStringList& List, const QString& ACaption,
                                    qint32 AImageIndex) {
  AddTabListEntry(List, ACaption, AImageIndex);
}

qint32 TV_Vardok::TabList_BuildList(TV_Vardok* PropVardok, qint32 PropID, qint32 DefaultImageIndex,
                                    TSelectTableOptions SelectTableOptions, QStringList* List,
                                    const QString& DataSource, QString& FullDataSourceName) {
  FullDataSourceName.clear();
  QStringList temporary;
  QStringList& lines = List ? *List : temporary;
  TabList_AddListItems(PropVardok, PropID, lines);
  qint32 result = -1;
  if (DataSource.isEmpty()) {
    result = 0;
  } else if (SelectTableOptions.Contains(tselt_ByName)) {
    for (qint32 i = 0; i < lines.size() && result < 0; ++i) {
      const QString& line = lines.at(i);
      const qsizetype tab = line.indexOf(QLatin1Char('\t'));
      if ((tab < 0 ? line : line.mid(tab + 1)) == DataSource) result = i;
    }
  } else {
    QString content;
    for (qint32 i = 0; i < lines.size() && result < 0; ++i)
      if (StrFindLastEnclosed(lines.at(i), u'[', u']', content) && content == DataSource) result = i;
    if (result < 0) {
      TabList_AddListItem(lines, QLatin1Char('[') + DataSource + QLatin1Char(']'),
                          DefaultImageIndex);
      result = static_cast<qint32>(lines.size()) - 1;
    }
  }
  if (result >= 0 && result < lines.size()) FullDataSourceName = lines.at(result);
  return result;
}

TResourceLanguage TV_Vardok::GetResourceLanguage() const {
  const TTranslationTypeResourceLanguageFunc& f = TranslationTypeLanguage();
  return f ? f(GetLanguageID()) : gstr_german;
}
