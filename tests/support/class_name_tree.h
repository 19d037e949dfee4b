#pragma once
// A tree-view handler for tests that records the class names of the nodes added
// directly under the root node.

#include <QStringList>

#include "framework/persistent/tv_vardok.h"
#include "support/test_tree_handlers.h"

class TClassNameTree : public TNullTreeViewHandler {
 public:
  QStringList Added;
  void* Add(TV_Vardok* Obj, void* ParentNode, void*, const QString&, const QString&, qint32, qint32, bool) override {
    if (!ParentNode) return &FRoot;
    if (ParentNode == &FRoot) Added << Obj->ClassName();
    return &FInner;
  }

 private:
  int FRoot = 0, FInner = 0;
};
