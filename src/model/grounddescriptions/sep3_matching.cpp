// Matching of resolved SEP3 codes against the search texts of layer queries.

#include "core/matching.h"
#include "model/dictionaries/dictionary.h"
#include "model/grounddescriptions/sep3_tree.h"

namespace {
const QString kInTree = QStringLiteral("INTREE");
}

// A search text is either a wildcard pattern or INTREE followed by a code. Whichever form applies,
// the quantity and mark tests must pass as well.
bool TVardokTreeSEP3::CodeMatching(const TSEP3_NodeCodeInfo& AInfo, const TVClass_Dictionary* ADictionary,
                                   const QString& ASearch, const QStringList& AQuantities, const QStringList& AMarks) {
  if (!ASearch.startsWith(kInTree, Qt::CaseInsensitive)) {
    // With % for any run of characters and _ for one, "_S" matches "fS" but not "S".
    if (!StrMatchesWildcards(AInfo.TheCode, ASearch, u'%', u'_', true)) return false;
  } else {
    if (!ADictionary || !ADictionary->TREE_HasTree()) return false;
    // "INTREEfS" leaves "fS", the node whose codes are then compared. Without a tree or such a
    // node nothing matches.
    const TVClass_DictionaryTreeNode* start = ADictionary->TREE_GetTreeNodeByCode(ASearch.mid(kInTree.size()));
    if (!start) return false;
    std::vector<TVClass_DictionaryCode*> codes;
    ADictionary->TREE_GetTreeNodeCodes(start, codes);
    bool found = false;
    for (const TVClass_DictionaryCode* c : codes)
      if (c && c->Code() == AInfo.TheCode) {
        found = true;
        break;
      }
    if (!found) return false;
  }
  return CodeQuantOK(AInfo, AQuantities) && CodeFZOK(AInfo, AMarks);
}

// One matching entry is enough; entries of another class are skipped, and an empty collection
// gives false.
bool TVardokTreeSEP3::CodeMatchingInList(const TVardokObjectCollection& AInfos, const TVClass_Dictionary* ADictionary,
                                         const QString& ASearch, const QStringList& AQuantities,
                                         const QStringList& AMarks) {
  for (qint32 i = 0; i < AInfos.Count(); ++i)
    if (const auto* info = AInfos.AtAs<TSEP3_NodeCodeInfo>(i))
      if (CodeMatching(*info, ADictionary, ASearch, AQuantities, AMarks)) return true;
  return false;
}

// The reverse case: one code against several search texts. An empty search list matches nothing,
// unlike empty quantity or mark lists, which set no limit.
bool TVardokTreeSEP3::NodeCodeMatchingInList(const TSEP3_NodeCodeInfo& AInfo, const TVClass_Dictionary* ADictionary,
                                             const QStringList& ASearches, const QStringList& AQuantities,
                                             const QStringList& AMarks) {
  for (const QString& s : ASearches)
    if (CodeMatching(AInfo, ADictionary, s, AQuantities, AMarks)) return true;
  return false;
}

// Entries that are not codes pass. A Zahl of 0 counts as "3", so such a code passes {"3"} and
// fails {"1", "2"}.
bool TVardokTreeSEP3::CodeQuantOK(const TSEP3_NodeCodeInfo& AInfo, const QStringList& AQuantities) {
  if (AQuantities.isEmpty() || AInfo.TheType != sct_Code) return true;
  return AQuantities.contains(AInfo.Zahl ? QString::number(AInfo.Zahl) : QStringLiteral("3"));
}

bool TVardokTreeSEP3::CodeFZOK(const TSEP3_NodeCodeInfo& AInfo, const QStringList& AMarks) {
  return AMarks.isEmpty() || AMarks.contains(QString(AInfo.FZ));
}
