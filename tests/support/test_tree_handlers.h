#pragma once
// Tree-view handlers for tests: one that ignores every request, and one that
// records each added node as "parent/name"; and a list-view handler that ignores
// every request, for recording lists to build on.

#include <QString>
#include <QStringList>
#include <memory>
#include <vector>

#include "core/ui_bridge.h"
#include "framework/persistent/tv_vardok.h"

class TNullTreeViewHandler : public TVE_CustomTreeViewHandler {
 public:
  void BeginUpdate() override {}
  void EndUpdate() override {}
  void Clear() override {}
  void* Add(TV_Vardok*, void*, void*, const QString&, const QString&, qint32, qint32,
            bool) override {
    return nullptr;
  }
  void Delete(void*) override {}
  void DeleteChildren(void*) override {}
  qint32 ChildCount(void*) override { return 0; }
  void Expand(void*, bool) override {}
  void Collapse(void*, bool) override {}
  void Select(void*, bool) override {}
  TV_Vardok* SelectedObjectClass(const TV_VardokClassInfo*) override { return nullptr; }
  bool IsSelected(void*) override { return false; }
  bool IsExpanded(void*) override { return false; }
  void SetCaption(void*, const QString&) override {}
  void SetNodeData(void*, TV_Vardok*) override {}
  void SetImageIndex(void*, qint32) override {}
  void SetHasChildren(void*, bool) override {}
  void MoveTo(void*, void*, TVardokNodeAttachMode) override {}
  void RefreshNodeNames() override {}
  void RefreshDetailTexts() override {}
};

// A list of no items: every request is ignored.
class TNullListViewHandler : public TVE_CustomListViewHandler {
 public:
  qint32 GetItemsCount() override { return 0; }
  void BeginUpdate() override {}
  void EndUpdate() override {}
  void* Add(TV_Object*, qint32, const QString&, const QString&, qint32) override { return nullptr; }
  void SetImageIndex(void*, qint32) override {}
  qint32 GetImageIndex(void*) override { return 0; }
  void Clear() override {}
  bool IsSelected(void*) override { return false; }
  void Select(void*, bool) override {}
  void GetSelectedClasses(QList<TV_Vardok*>&) override {}
  bool IsVisible(void*) override { return true; }
  void DeleteItems(const QList<void*>&) override {}
  void UnSelectAll() override {}
  bool GetMovedItems(qint32, TIntegerList&) override { return false; }
  void SelectMovedItems(qint32, const TIntegerList&) override {}
  void AddDescItem(const QString&, const QString&, TV_Vardok*) override {}
  void AddDescItems(const TVardokStringList&) override {}
};

// Each node is its object's class name; Nodes lists "parent class/class" ("-" for top level).
class TClassNodeRecorder : public TNullTreeViewHandler {
 public:
  QStringList Nodes;

  void* Add(TV_Vardok* Obj, void* ParentNode, void*, const QString&, const QString&, qint32, qint32,
            bool) override {
    const QString parent =
        ParentNode ? static_cast<TV_Vardok*>(ParentNode)->ClassName() : QStringLiteral("-");
    Nodes << parent + QLatin1Char('/') + Obj->ClassName();
    return Obj;
  }
};

// Each node is its caption; Nodes lists "parent caption/caption" ("-" for top level).
class TNodeRecorder : public TNullTreeViewHandler {
 public:
  QStringList Nodes;

  void* Add(TV_Vardok*, void* ParentNode, void*, const QString& Name, const QString&, qint32,
            qint32, bool) override {
    const QString parent = ParentNode ? *static_cast<QString*>(ParentNode) : QStringLiteral("-");
    Nodes << parent + QLatin1Char('/') + Name;
    Captions.push_back(std::make_unique<QString>(Name));
    return Captions.back().get();
  }

 private:
  std::vector<std::unique_ptr<QString>> Captions;
};
