// The code tree: class nodes group codes under a caption and a class-data key by
// which other definitions select all codes of a class. All walks are pre-order.

#include <algorithm>
#include <functional>

#include "framework/classes/translation_types.h"
#include "core/text_primitives.h"
#include "framework/persistent/collection_queries.h"
#include "framework/persistent/node_tree.h"
#include "framework/persistent/valid_info.h"
#include "model/dictionaries/dictionary.h"

namespace {
// Visits the node and its subtree in pre-order; the visitor answers whether to
// descend into the node's children.
void Walk(const TVClass_DictionaryTreeNode* ANode,
          const std::function<bool(const TVClass_DictionaryTreeNode*)>& AVisit) {
  // A refusal by the visitor cuts off only the subtree below that node; its siblings are still
  // visited. A visitor that wants to end the whole walk must therefore go on answering false.
  if (!ANode || !AVisit(ANode)) return;
  if (TVClass_DictionaryTreeNodes* children = ANode->ChildNodes())
    for (qint32 i = 0; i < children->Count(); ++i) Walk(children->Node(i), AVisit);
}

// Parts trimmed, empty parts dropped.
QStringList SelectionParts(const QString& ASelection) {
  QStringList parts;
  for (const QString& p : ASelection.split(QLatin1Char('\t'))) {
    const QString t = StrTrimBlanks(p);
    if (!t.isEmpty()) parts.append(t);
  }
  return parts;
}
}  // namespace

// Only class nodes count. The walk does not look below a match but does go on beside it, so if two
// sibling class nodes carry the same class data, the later one is returned. Null when nothing
// matches.
TVClass_DictionaryTreeNode* TVClass_DictionaryTree::GetTreeClassEntryByClassData(
    const QString& AClassData) const {
  const TVClass_DictionaryTreeNode* found = nullptr;
  Walk(RootNode(), [&](const TVClass_DictionaryTreeNode* n) {
    if (n->NodeType() == dicttn_class && n->NodeData() == AClassData) {
      found = n;
      return false;
    }
    return true;
  });
  return const_cast<TVClass_DictionaryTreeNode*>(found);
}

// Tree nodes refer to codes by name alone, so a renamed code has to be renamed here too, or
// TREE_GetTreeNodeCode would go on searching for the old name. The walk covers the whole tree
// because one code may hang under several classes. A class node whose caption equals the old code
// keeps its caption.
void TVClass_DictionaryTree::CodeChanged(const QString& AOldCode, const QString& ANewCode) {
  Walk(RootNode(), [&](const TVClass_DictionaryTreeNode* n) {
    if (n->NodeType() == dicttn_code && n->NodeName() == AOldCode)
      const_cast<TVClass_DictionaryTreeNode*>(n)->SetNodeName(ANewCode);
    return true;
  });
}

// A root without children does not count as a tree.
bool TVClass_Dictionary::TREE_HasTree() const {
  TVClass_DictionaryTreeNode* root = DictionaryTree()->RootNode();
  return root && root->ChildNodes() && root->ChildNodes()->Count() > 0;
}

// Resolves the node's name through the code search at each call; no pointer to the code is kept in
// the node. Class nodes and null give null, so callers can pass in whatever a walk delivers.
TVClass_DictionaryCode* TVClass_Dictionary::TREE_GetTreeNodeCode(
    const TVClass_DictionaryTreeNode* ANode) const {
  if (!ANode || ANode->NodeType() != dicttn_code) return nullptr;
  return Codes()->SEARCH_SearchCode(ANode->NodeName(), false);
}

// Appends in tree order without clearing the list. A code placed twice below the start node is
// appended twice; TREE_GetCodesForClassData filters such repeats out.
void TVClass_Dictionary::TREE_GetTreeNodeCodes(const TVClass_DictionaryTreeNode* AStart,
                                               std::vector<TVClass_DictionaryCode*>& AList) const {
  Walk(AStart, [&](const TVClass_DictionaryTreeNode* n) {
    if (TVClass_DictionaryCode* c = TREE_GetTreeNodeCode(n)) AList.push_back(c);
    return true;
  });
}

// The selection is tab-separated: first the mode, then class data. "U", "A", "B" collects the
// codes found under A or B; with another mode word a code must be under both. A class data value
// without a node is skipped rather than taken as an empty class, so an intersection of A with an
// unknown B yields all codes of A. Codes already in AList are not added again.
void TVClass_Dictionary::TREE_GetCodesForClassData(const QString& ASelection,
                                                   std::vector<TVClass_DictionaryCode*>& AList) const {
  const QStringList parts = SelectionParts(ASelection);
  // A mode word without at least one class selects nothing.
  if (parts.size() < 2) return;
  const bool unionMode = parts[0] == QLatin1String("U");
  std::vector<std::vector<TVClass_DictionaryCode*>> lists;
  for (qint32 i = 1; i < parts.size(); ++i)
    if (TVClass_DictionaryTreeNode* node = DictionaryTree()->GetTreeClassEntryByClassData(parts[i])) {
      lists.emplace_back();
      TREE_GetTreeNodeCodes(node, lists.back());
    }
  auto contains = [](const std::vector<TVClass_DictionaryCode*>& l, TVClass_DictionaryCode* c) {
    return std::find(l.begin(), l.end(), c) != l.end();
  };
  // Codes keep the order of the first list that holds them. In an intersection the first list
  // already yields the full result, and the later rounds find those codes in AList.
  for (size_t k = 0; k < lists.size(); ++k)
    for (TVClass_DictionaryCode* c : lists[k]) {
      if (contains(AList, c)) continue;
      bool take = true;
      if (!unionMode)
        for (size_t o = 0; o < lists.size() && take; ++o)
          if (o != k && !contains(lists[o], c)) take = false;
      if (take) AList.push_back(c);
    }
}

// Compares the code that the node resolves to, not the node name, so a node whose name finds no
// code can't match. The first hit in pre-order wins.
TVClass_DictionaryTreeNode* TVClass_Dictionary::TREE_GetTreeNodeByCode(const QString& ACode) const {
  const TVClass_DictionaryTreeNode* found = nullptr;
  Walk(DictionaryTree()->RootNode(), [&](const TVClass_DictionaryTreeNode* n) {
    // After a hit the walk still reaches siblings further up; leaving at once keeps a later match
    // from replacing the first.
    if (found) return false;
    if (TVClass_DictionaryCode* c = TREE_GetTreeNodeCode(n); c && c->Code() == ACode) found = n;
    return !found;
  });
  return const_cast<TVClass_DictionaryTreeNode*>(found);
}

// Looks at nodes of every type, whereas GetTreeClassEntryByClassData accepts class nodes only, and
// returns the first hit.
TVClass_DictionaryTreeNode* TVClass_Dictionary::TREE_GetTreeNodeByNodeData(const QString& AClassData) const {
  const TVClass_DictionaryTreeNode* found = nullptr;
  Walk(DictionaryTree()->RootNode(), [&](const TVClass_DictionaryTreeNode* n) {
    if (found) return false;
    if (n->NodeData() == AClassData) found = n;
    return !found;
  });
  return const_cast<TVClass_DictionaryTreeNode*>(found);
}

// Afterwards the former class data no longer selects a class; captions, node types and structure
// stay.
void TVClass_Dictionary::TREE_ClearNodeData() {
  Walk(DictionaryTree()->RootNode(), [](const TVClass_DictionaryTreeNode* n) {
    const_cast<TVClass_DictionaryTreeNode*>(n)->SetNodeData(QString());
    return true;
  });
}

// The root object survives and becomes an empty class node captioned with the dictionary's display
// name. Node pointers below it that were taken earlier are invalid afterwards.
void TVClass_Dictionary::TREE_Reset() {
  TVClass_DictionaryTreeNode* root = DictionaryTree()->RootNode();
  root->ChildNodes()->FreeAll();
  root->SetNodeType(dicttn_class);
  root->SetNodeName(Description()->DisplayName());
  root->SetNodeData(QString());
}

// Replaces the tree by a flat list of code nodes directly under the root. Unknown keys get no
// node, and the returned message names the last of them; an unset result means that each key was
// found.
QString TVClass_Dictionary::TREE_BuildValidKeysTree(const QStringList& AKeys) {
  QString result;
  TREE_Reset();
  TVClass_DictionaryTreeNode* root = DictionaryTree()->RootNode();
  // Has to follow the reset, which clears the root's data.
  root->SetNodeData(QStringLiteral("%ValidKeys"));
  for (const QString& key : AKeys) {
    if (SEARCH_CODEExists(key)) {
      TVClass_DictionaryTreeNode* n = root->ChildNodes()->AddNode();
      n->SetNodeType(dicttn_code);
      n->SetNodeName(key);
    } else {
      result = GetMsgTextFmt(8539, {key});
    }
  }
  return result;
}

namespace {
bool SubtreeHasCategory(const TVClass_DictionaryTreeNode* ANode, const QString& ACategory) {
  bool found = false;
  Walk(ANode, [&](const TVClass_DictionaryTreeNode* n) {
    if (n->NodeType() == dicttn_code && n->NodeHasInputCategory(ACategory)) found = true;
    return !found;
  });
  return found;
}
}  // namespace

// Copies the code tree into the shown tree, applying the filters of the restriction on the way. A
// node that is filtered out takes its whole subtree with it.
void TVClass_Dictionary::TREE_GenTree(TVClass_VardokTree* ATree, const TDictionaryQueryHelper& AHelper,
                                      TResourceLanguage AListLanguage) {
  FMaxCodeLen = 0;
  const TResourceLanguage lang = AListLanguage != gstr_automatic ? AListLanguage : CurrentUILanguage;
  TIntegerList standards;
  if (VardokTranslationTypes) VardokTranslationTypes->PrepareSearchIDs(lang, standards);
  const TDictionaryQueryRestriction& r = *AHelper.Restriction;
  const QStringList shortCodes = AHelper.ShortCodes->Lines();

  std::function<void(const TVClass_DictionaryTreeNode*, TVClass_VardokTreeNode*)> add =
      [&](const TVClass_DictionaryTreeNode* n, TVClass_VardokTreeNode* parent) {
        TVClass_DictionaryCode* code = TREE_GetTreeNodeCode(n);
        QString text;
        if (n->NodeType() == dicttn_class) {
          text = n->NodeName();
        } else if (code) {
          text = code->Code() + QLatin1Char('\t') + code->FindLong(false, standards);
          // Measured before the filters below, so the width also counts codes that are then left
          // out.
          FMaxCodeLen = std::max(FMaxCodeLen, static_cast<qint32>(code->Code().size()));
          if (!r.CodeStartsWith.isEmpty() && !code->Code().startsWith(r.CodeStartsWith)) return;
        }
        bool plain = false;
        // A node outside the category stays as a plain path node if a code below it belongs to the
        // category; otherwise the matching codes would lose their place in the tree.
        if (!r.InputCategory.isEmpty() && !n->NodeHasInputCategory(r.InputCategory)) {
          if (!SubtreeHasCategory(n, r.InputCategory)) return;
          plain = true;
          if (code) text = code->DefaultLong();
        }
        // Applies to codes only; class nodes pass, because code is null for them.
        if (!r.ClassNodes.isEmpty() && code &&
            std::none_of(shortCodes.begin(), shortCodes.end(),
                         [&](const QString& s) { return QString::compare(s, code->Code(), Qt::CaseInsensitive) == 0; }))
          return;
        void* data = plain ? nullptr : const_cast<TVClass_DictionaryTreeNode*>(n);
        TVClass_VardokTreeNode* shown = ATree->AddNameNode(parent, text, 0, data);
        for (qint32 i = 0; n->ChildNodes() && i < n->ChildNodes()->Count(); ++i) add(n->ChildNodes()->Node(i), shown);
      };
  add(DictionaryTree()->RootNode(), nullptr);
  // Both filters can leave class nodes with nothing below them.
  if (!r.CodeStartsWith.isEmpty() || !r.InputCategory.isEmpty()) TREE_RemoveEmptyClassNodes(ATree);
}

// Deletes one node per round and starts again, since a deletion can empty the parent. With root >
// A > B and no codes, the first round removes B, the second A, and the third stops at the
// childless root.
void TVClass_Dictionary::TREE_RemoveEmptyClassNodes(TVClass_VardokTree* ATree) {
  for (;;) {
    auto* first = dynamic_cast<TVClass_VardokTreeNode*>(ATree->Items()->CollectionItemClass(0));
    // Also keeps the top node itself from being removed.
    if (!first || !first->HasChildren()) return;
    TVClass_VardokTreeNode* victim = nullptr;
    for (TVClass_VardokTreeNode* n = first; n && !victim; n = n->GetNext()) {
      // Relies on the data set by TREE_GenTree: a dictionary node, or null for plain path nodes,
      // which are never removed here.
      auto* node = static_cast<TVClass_DictionaryTreeNode*>(n->Data());
      if (node && node->NodeType() == dicttn_class && !n->HasChildren()) victim = n;
    }
    if (!victim) return;
    victim->Delete();
  }
}
