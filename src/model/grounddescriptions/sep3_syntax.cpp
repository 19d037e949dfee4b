// The syntax check of SEP3 layer texts: separators, brackets, codes,
// transitions, attributes, main components and layer types, stopping at the
// first problem found.

#include <functional>

#include "core/messages.h"
#include "model/dictionaries/dictionary.h"
#include "model/dictionaries/id_list.h"
#include "framework/persistent/collection_queries.h"
#include "framework/persistent/node_tree.h"
#include "model/grounddescriptions/sep3_tree.h"
#include "model/objecttypes/dictionary_registration.h"

namespace {

using TInfos = std::vector<std::unique_ptr<TSEP3_NodeCodeInfo>>;

TVClass_Dictionary* Loaded(const QString& ADescriptor) { return TVardokTreeSEP3::LoadedDictionary(ADescriptor); }

bool Is(const TVClass_VardokTreeNode* ANode, QChar AKind) { return ANode && ANode->Text() == QString(AKind); }

// Finds the first node behind the whole subtree by climbing until an ancestor has a next sibling.
// Null means the subtree reaches the end of the tree, so a walk then runs to its natural end.
TVClass_VardokTreeNode* EndOf(const TVClass_VardokTreeNode* ANode) {
  for (const TVClass_VardokTreeNode* n = ANode; n; n = n->ParentNode())
    if (TVClass_VardokTreeNode* s = n->GetNextSibling()) return s;
  return nullptr;
}

qint32 Children(const TVClass_VardokTreeNode* ANode) {
  return ANode && ANode->Items() ? ANode->Items()->NodeCount() : 0;
}

// Takes its text by value because it rewrites the decimal comma: "0,5" gives 0.5. Text that is not
// a number gives 0.
double ReadNumber(QString s) {
  s.replace(u',', u'.');
  bool ok = false;
  const double v = s.toDouble(&ok);
  return ok ? v : 0;
}

}  // namespace

// Builds the tree from the text and the layer data in AInfo, then runs all stages, since options 0
// leave none out. Returns the node at fault, or null for a correct text.
TVClass_VardokTreeNode* TVardokTreeSEP3::CheckSyntax(const QString& ADictionary, bool, const QString& AText,
                                                     TTV_ValidInfo& AInfo) {
  CreateTree(ADictionary, AText, AInfo.InLayerTop, AInfo.InLayerBottom, AInfo.InLayerSubLayer);
  return CheckSyntaxSEP3(AInfo, 0);
}

TVClass_VardokTreeNode* TVardokTreeSEP3::CheckSyntaxSEP3(TTV_ValidInfo& AInfo, quint32 ACheckOptions) {
  AInfo.ErrorNumber = 0;
  AInfo.ErrorNumber2 = 0;
  AInfo.ErrorExtInfo.clear();
  // An empty text counts as correct. Leaving here also protects the separator check, which reads
  // the first and last character.
  if (OriExpression.isEmpty() || !FirstNode()) return nullptr;
  // Bit 0 of the options skips the check of the raw text; the stages on the tree run in any case.
  if (!(ACheckOptions & 1))
    if (TVClass_VardokTreeNode* n = CheckTrennzeichen(AInfo)) return n;
  using TStage = TVClass_VardokTreeNode* (TVardokTreeSEP3::*)(TTV_ValidInfo&);
  // The order matters: codes that do not resolve are reported by CheckFormalCodes, while the later
  // stages collect only resolved codes and would pass over the others in silence.
  for (TStage stage : {&TVardokTreeSEP3::CheckKlammer, &TVardokTreeSEP3::CheckFormalCodes,
                       &TVardokTreeSEP3::CheckUebergang, &TVardokTreeSEP3::CheckAttribut,
                       &TVardokTreeSEP3::CheckAufzahl, &TVardokTreeSEP3::CheckSARTFld})
    if (TVClass_VardokTreeNode* n = (this->*stage)(AInfo)) return n;
  return nullptr;
}

// Works on the raw text, not on nodes, so a failure can only point at the root.
TVClass_VardokTreeNode* TVardokTreeSEP3::CheckTrennzeichen(TTV_ValidInfo& AInfo) {
  const QString& s = OriExpression;
  TVClass_VardokTreeNode* root = FirstNode();
  // 1853 is set in advance as the main message, and most failures below add their detail in
  // ErrorNumber2. Unequal bracket counts and 4011 replace it, and a clean pass sets it back to 0
  // at the end.
  AInfo.ErrorNumber = 1853;
  if (s.count(u'(') != s.count(u')')) {
    AInfo.ErrorNumber = 2650;
    return root;
  }
  // The two sets differ in the bracket: a text may end with ")" and may start with "(", but not
  // the other way round.
  const QString endChars = QStringLiteral("-(,");
  const QString startChars = QStringLiteral("-),");
  if (endChars.contains(s.back())) {
    AInfo.ErrorNumber2 = 4008;
    return root;
  }
  if (startChars.contains(s.front())) {
    AInfo.ErrorNumber2 = 4009;
    return root;
  }
  if (s.contains(QStringLiteral(",,")) || s.contains(QStringLiteral("--")) || s.contains(u' ')) {
    AInfo.ErrorNumber2 = 4010;
    return root;
  }
  // Looks at each pair of neighbours. "fS(u)gS" fails with 4011 because a code follows the bracket
  // directly, "fS(u,)" with 4012 and "fS(u-)" with 4013.
  for (qsizetype i = 0; i + 1 < s.size(); ++i) {
    const QChar c = s[i], next = s[i + 1];
    if (c == u')' && !QStringLiteral(")(,-").contains(next)) {
      AInfo.ErrorNumber = 4011;
      return root;
    }
    if (c == u',' && (next == u')' || next == u'-')) {
      AInfo.ErrorNumber2 = 4012;
      return root;
    }
    if (c == u'-' && (next == u')' || next == u',')) {
      AInfo.ErrorNumber2 = 4013;
      return root;
    }
  }
  AInfo.ErrorNumber = 0;
  return nullptr;
}

// Counts the brackets again because the separator check may have been skipped, and here looks for
// a node that holds one. With equal counts, the first node without text is reported as 4002.
TVClass_VardokTreeNode* TVardokTreeSEP3::CheckKlammer(TTV_ValidInfo& AInfo) {
  if (OriExpression.count(u'(') != OriExpression.count(u')')) {
    AInfo.ErrorNumber = 2650;
    for (TVClass_VardokTreeNode* n = FirstNode(); n; n = n->GetNext())
      if (n->Text().contains(u'(') || n->Text().contains(u')')) return n;
    return nullptr;
  }
  for (TVClass_VardokTreeNode* n = FirstNode(); n; n = n->GetNext())
    if (n->Text().isEmpty()) {
      AInfo.ErrorNumber = 4002;
      return n;
    }
  return nullptr;
}

TVClass_VardokTreeNode* TVardokTreeSEP3::CheckFormalCodes(TTV_ValidInfo& AInfo) {
  for (TVClass_VardokTreeNode* n = FirstNode(); n; n = n->GetNext()) {
    TSEP3_NodeCodeInfo info;
    // The field's restriction goes in before the lookup, so the code is resolved under it. Nodes
    // for which the lookup gives false are passed over.
    info.Restriction.Assign(AInfo.InFieldDictionaryRestriction);
    if (GetNodeCodeInfo(n, 0, Klartext, info) && info.Err != 0) {
      AInfo.ErrorNumber = info.Err;
      return n;
    }
  }
  return nullptr;
}

namespace {

// The resolved codes below a node, skipping the inside of attribute groups.
void CollectCodes(TVardokTreeSEP3& ATree, TVClass_VardokTreeNode* AParent, TInfos& AList,
                  const std::function<void(TVClass_VardokTreeNode*)>& AOnNode = nullptr) {
  // The walk itself does not stop at the end of the subtree, so the node behind it serves as the
  // limit.
  const TVClass_VardokTreeNode* end = EndOf(AParent);
  for (TVClass_VardokTreeNode* n = AParent->GetNext(); n && n != end; n = TVardokTreeSEP3::DoNextSkipAtt(n)) {
    // The callback comes before the lookup, so a node it marks is already seen with the changed
    // text.
    if (AOnNode) AOnNode(n);
    auto info = std::make_unique<TSEP3_NodeCodeInfo>();
    if (ATree.GetNodeCodeInfo(n, 0, Klartext, *info)) AList.push_back(std::move(info));
  }
}

// Puts the kind characters back after a stage marked nodes.
void RestoreMarks(TVClass_VardokTreeNode* ARoot, QChar AMark, QChar AKind) {
  for (TVClass_VardokTreeNode* n = ARoot; n; n = n->GetNext())
    if (n->Text() == QString(AMark)) n->SetText(QString(AKind));
}

}  // namespace

// Takes one unmarked transition at a time and marks it together with the transitions found below
// it, so a nested chain is judged as one. Marking is also what ends the loop, because each search
// starts again from the root.
TVClass_VardokTreeNode* TVardokTreeSEP3::CheckUebergang(TTV_ValidInfo& AInfo) {
  TVClass_VardokTreeNode* result = nullptr;
  for (;;) {
    TVClass_VardokTreeNode* t = nullptr;
    for (TVClass_VardokTreeNode* n = FirstNode(); n && !t; n = n->GetNext())
      if (Is(n, sep3::Transition)) t = n;
    if (!t) break;
    t->SetText(QString(sep3::TransitionMark));
    TInfos codes;
    CollectCodes(*this, t, codes, [](TVClass_VardokTreeNode* n) {
      if (Is(n, sep3::Transition)) n->SetText(QString(sep3::TransitionMark));
    });
    if (codes.size() < 2) continue;
    bool allEqual = true;
    for (const auto& c : codes) allEqual = allEqual && c->TheCode == codes.front()->TheCode;
    // A transition between equal codes needs no shared type and is accepted before the lists are
    // read.
    if (allEqual) continue;
    for (const auto& c : codes)
      if (c->DictCode->CodeTypes()->Transitions()->Count() == 0) {
        AInfo.ErrorNumber = 4036;
        result = c->Node;
        break;
      }
    if (result) break;
    // Each code needs one transition id that all earlier codes have too. With the lists {1,2},
    // {1,2} and {3}, the second code passes and the third fails with 4018.
    for (size_t k = 1; k < codes.size() && !result; ++k) {
      const TVClass_IDList* own = codes[k]->DictCode->CodeTypes()->Transitions();
      bool ok = false;
      for (qint32 i = 0; i < own->Count() && !ok; ++i) {
        bool everyEarlier = true;
        for (size_t j = 0; j < k && everyEarlier; ++j)
          everyEarlier = codes[j]->DictCode->CodeTypes()->Transitions()->HasID(own->GetID(i));
        ok = everyEarlier;
      }
      if (ok) continue;
      AInfo.ErrorNumber = 4018;
      AInfo.ErrorNumber2 = 4019;
      AInfo.ErrorRelNode = codes[k - 1]->Node;
      // Gathers the ids that the codes before the failing one have in common, "1,2" in that
      // example. FillErrorShowList later uses them to offer codes that would fit.
      QStringList common;
      const TVClass_IDList* first = codes.front()->DictCode->CodeTypes()->Transitions();
      for (qint32 i = 0; i < first->Count(); ++i) {
        bool shared = true;
        for (size_t j = 1; j < k && shared; ++j)
          shared = codes[j]->DictCode->CodeTypes()->Transitions()->HasID(first->GetID(i));
        if (shared) common.append(QString::number(first->GetID(i)));
      }
      AInfo.ErrorExtInfo = common.join(u',');
      result = codes[k]->Node;
    }
    if (result) break;
  }
  // Every way out of the loop leads here, because later stages recognise transitions by the
  // original text.
  RestoreMarks(FirstNode(), sep3::TransitionMark, sep3::Transition);
  return result;
}

// Handles one attribute group per pass, marking it so that the next search finds another. For each
// group it compares the codes inside with the codes they describe: first whether they are allowed,
// then the numbers, then, for S3PETRO, layer types used as attributes.
TVClass_VardokTreeNode* TVardokTreeSEP3::CheckAttribut(TTV_ValidInfo& AInfo) {
  const bool petro = DefDict.compare(QStringLiteral("S3PETRO"), Qt::CaseInsensitive) == 0;
  quint32 t2 = 0, t7 = 0;
  const TVClass_Dictionary* sart = nullptr;
  if (petro) {
    const TVClass_Dictionary* own = Loaded(QStringLiteral("S3PETRO"));
    sart = Loaded(QStringLiteral("S3SART"));
    // If either dictionary is not loaded, the whole stage is skipped without an error.
    if (!own || !sart) return nullptr;
    t2 = own->TYPES_GetTypeIDByTypeOption(2);
    t7 = own->TYPES_GetTypeIDByTypeOption(7);
  }
  TVClass_VardokTreeNode* result = nullptr;
  auto fail = [&](qint32 AError, qint32 AError2, TVClass_VardokTreeNode* ANode, TVClass_VardokTreeNode* ARel) {
    AInfo.ErrorNumber = AError;
    AInfo.ErrorNumber2 = AError2;
    AInfo.ErrorRelNode = ARel;
    result = ANode;
  };
  while (!result) {
    TVClass_VardokTreeNode* group = nullptr;
    for (TVClass_VardokTreeNode* n = FirstNode(); n && !group; n = n->GetNext())
      if (Is(n, sep3::AttributeGroup)) group = n;
    if (!group) break;
    group->SetText(QString(sep3::AttributeMark));
    TInfos attributes, attributed;
    CollectCodes(*this, group, attributes);
    TVClass_VardokTreeNode* parent = group->ParentNode();
    // If the parent is itself a code, it alone is described: "fS(u)" compares u with fS. Otherwise
    // the codes below the parent are described, without those inside attribute groups.
    auto own = std::make_unique<TSEP3_NodeCodeInfo>();
    if (parent && GetNodeCodeInfo(parent, 0, Klartext, *own)) attributed.push_back(std::move(own));
    else if (parent) CollectCodes(*this, parent, attributed);

    for (const auto& p : attributed) {
      for (const auto& q : attributes) {
        // "nf" may describe a single code only; with two or more it is refused before the general
        // attribute test.
        if (q->TheCode == u"nf" && attributed.size() > 1) {
          fail(4047, 0, q->Node, nullptr);
          break;
        }
        if (!q->DictCode->AllowedAttributeOf(p->DictCode.get())) {
          fail(4025, 4026, q->Node, p->Node);
          break;
        }
      }
      if (result) break;
    }
    if (result) break;

    // Counts the attributes of type 72 and notes whether one stands directly in an enumeration;
    // both decide further down whether several numbers are acceptable.
    qint32 numbers = 0;
    bool numberInEnumeration = false;
    for (const auto& q : attributes)
      if (q->DictCode->HasTypeID(72)) {
        ++numbers;
        numberInEnumeration = numberInEnumeration || Is(q->Node->ParentNode(), sep3::Enumeration);
      }
    // A number outside a transition passes. Inside one, at most two parts are allowed and the
    // first must be smaller: "1.2-1.5" passes, while "1.5-1.2" and "1.5-1.5" fail with 4052.
    auto intervalTest = [&](TSEP3_NodeCodeInfo& q) {
      TVClass_VardokTreeNode* t = q.Node->ParentNode();
      if (!Is(t, sep3::Transition)) return true;
      if (Children(t) > 2) {
        fail(4050, 0, q.Node, nullptr);
        return false;
      }
      if (Children(t) == 2 &&
          !(ReadNumber(t->Items()->Node(0)->Text()) < ReadNumber(t->Items()->Node(1)->Text()))) {
        fail(4052, 0, q.Node, nullptr);
        return false;
      }
      return true;
    };
    for (const auto& q : attributes) {
      if (!q->DictCode->HasTypeID(72)) continue;
      for (const auto& p : attributed) {
        // Codes that accept type 72 as an attribute get the strict test of decimals and range; for
        // other codes the quantity of numbers is limited instead.
        if (p->DictCode->HasAttributeID(72)) {
          const QString text = q->TheCode;
          const qsizetype dot = text.indexOf(u'.');
          // At most two decimals: for "1.25" the sum is 4 - 1 - 1 = 2 and passes, "1.255" gives 3
          // and fails.
          if (dot >= 0 && text.size() - dot - 1 > 2) {
            fail(4039, 0, q->Node, nullptr);
            break;
          }
          const double v = ReadNumber(text);
          // With OK and UK both 0 there is no range test. Otherwise values equal to either one
          // still pass.
          if ((OK != 0 || UK != 0) && (v < OK || v > UK)) {
            fail(4038, 0, q->Node, nullptr);
            break;
          }
          if (!intervalTest(*q)) break;
        } else {
          if (!intervalTest(*q)) break;
          // Two numbers are accepted only outside an enumeration, so "1-2" passes and "1,2" fails
          // with 4053; three fail in either form.
          if (numbers > 2 || (numbers > 1 && numberInEnumeration)) {
            fail(4053, 0, p->Node, nullptr);
            break;
          }
        }
      }
      if (result) break;
    }
    if (result) break;

    // A layer type such as "lag" is refused as an attribute of a main component while
    // CountParentAtt stays below the limit, 1 for a sublayer and 2 otherwise. The result picks the
    // message: 4051 for sublayers, 4029 with 4030 for the rest. A type id of 0 in t2 or t7
    // switches its half of the test off.
    if (petro && CountParentAtt(group) < (IsSubLayer ? 1 : 2)) {
      for (const auto& q : attributes) {
        if (!sart->TYPES_CodeHasType(q->TheCode, 86)) continue;
        for (const auto& p : attributed)
          if ((t2 && p->DictCode->HasTypeID(qint32(t2))) || (t7 && p->DictCode->HasTypeID(qint32(t7)))) {
            if (IsSubLayer) fail(4051, 0, q->Node, p->Node);
            else fail(4029, 4030, q->Node, p->Node);
            break;
          }
        if (result) break;
      }
    }
  }
  // Runs after success and failure alike, so the tree leaves this stage with its attribute groups
  // readable again.
  RestoreMarks(FirstNode(), sep3::AttributeMark, sep3::AttributeGroup);
  return result;
}

namespace {

// The first code below the root, skipping attribute groups, without the type.
TVClass_VardokTreeNode* FirstCodeWithoutType(TVardokTreeSEP3& ATree, quint32 AType, bool& AIsFirst) {
  // AIsFirst is written only when a code is found; it tells the caller whether the very first code
  // is at fault, which selects the message.
  TInfos codes;
  CollectCodes(ATree, ATree.FirstNode(), codes);
  for (size_t i = 0; i < codes.size(); ++i)
    if (!codes[i]->DictCode->HasTypeID(qint32(AType))) {
      AIsFirst = i == 0;
      return codes[i]->Node;
    }
  return nullptr;
}

}  // namespace

// Outside brackets, S3PETRO texts may hold only main components, the type with option 2. With the
// default dictionary "u,fS" fails at its first code with 4031, and "fS,u" at a later one with
// 4027.
TVClass_VardokTreeNode* TVardokTreeSEP3::CheckAufzahl(TTV_ValidInfo& AInfo) {
  if (DefDict.compare(QStringLiteral("S3PETRO"), Qt::CaseInsensitive) != 0) return nullptr;
  const TVClass_Dictionary* own = Loaded(DefDict);
  if (!own) return nullptr;
  bool first = false;
  TVClass_VardokTreeNode* n = FirstCodeWithoutType(*this, own->TYPES_GetTypeIDByTypeOption(2), first);
  if (!n) return nullptr;
  AInfo.ErrorNumber = first ? 4031 : 4027;
  AInfo.ErrorNumber2 = 4032;
  AInfo.ErrorRelNode = n;
  return n;
}

// The same rule for S3SART with the fixed type 86: "dn,lag" gives 4033 and "lag,dn" gives 4453.
TVClass_VardokTreeNode* TVardokTreeSEP3::CheckSARTFld(TTV_ValidInfo& AInfo) {
  if (DefDict.compare(QStringLiteral("S3SART"), Qt::CaseInsensitive) != 0) return nullptr;
  bool first = false;
  TVClass_VardokTreeNode* n = FirstCodeWithoutType(*this, 86, first);
  if (!n) return nullptr;
  AInfo.ErrorNumber = first ? 4033 : 4453;
  AInfo.ErrorNumber2 = 4452;
  AInfo.ErrorRelNode = n;
  return n;
}

namespace {
// These three messages take the text of the related node as a parameter. The dynamic_cast also
// turns down a null pointer.
bool FormatsWithRelatedNode(const TTV_ValidInfo& AInfo) {
  return (AInfo.ErrorNumber == 4018 || AInfo.ErrorNumber == 4025 || AInfo.ErrorNumber == 4029) &&
         dynamic_cast<TVClass_VardokTreeNode*>(AInfo.ErrorRelNode);
}
QString Msg(qint32 AId) { return AId ? GetMsgText(quint16(AId)) : QString(); }
// Call this only after FormatsWithRelatedNode returned true; the static_cast and the access to the
// node depend on it.
QString RelatedFormatted(const TTV_ValidInfo& AInfo) {
  return GetMsgTextFmt(quint16(AInfo.ErrorNumber),
                       {static_cast<TVClass_VardokTreeNode*>(AInfo.ErrorRelNode)->Text()});
}
const QString kTwoCR = QStringLiteral("\r\r");
}  // namespace

// With number 0 the message text already stored in AInfo is returned. A related node must still
// exist here, since its text is read now and not at the time of the check.
QString TVardokTreeSEP3::GetErrorMsg(const TTV_ValidInfo& AInfo) const {
  if (AInfo.ErrorNumber == 0) return AInfo.ErrorMessage;
  const QString head = FormatsWithRelatedNode(AInfo) ? RelatedFormatted(AInfo) : Msg(AInfo.ErrorNumber);
  return head + kTwoCR + Msg(AInfo.ErrorNumber2);
}

// Differs from GetErrorMsg in that a message with a related node stands alone, without the second
// text.
QString TVardokTreeSEP3::GetErrorMsgKAB(const TTV_ValidInfo& AInfo) const {
  if (FormatsWithRelatedNode(AInfo)) return RelatedFormatted(AInfo);
  return Msg(AInfo.ErrorNumber) + kTwoCR + Msg(AInfo.ErrorNumber2);
}

// Collects codes that could replace the wrong one. The result tells whether the error is of a kind
// that has such a list, so true can come with nothing added, for instance when the related node
// does not resolve.
bool TVardokTreeSEP3::FillErrorShowList(const TTV_ValidInfo& AInfo, QStringList& AList) {
  const qint32 e = AInfo.ErrorNumber;
  if (e != 4018 && e != 4025 && e != 4027 && e != 4031 && e != 4033 && e != 4453) return false;
  auto* rel = dynamic_cast<TVClass_VardokTreeNode*>(AInfo.ErrorRelNode);
  TSEP3_NodeCodeInfo info;
  if (!rel || !GetNodeCodeInfo(rel, info) || !info.TypOK) return true;
  const TVClass_Dictionary* dic = Loaded(info.DicDesc);
  if (!dic) return true;
  qint32 listNumber = 0;
  QStringList ids;
  if (e == 4018) {
    listNumber = 1;
    // The ids are those stored by CheckUebergang; list number 1 goes with them, while the other
    // errors use 0.
    ids = AInfo.ErrorExtInfo.split(u',', Qt::SkipEmptyParts);
  } else if (e == 4025) {
    // For 4025 the related node is the described code, so its accepted attribute types are wanted:
    // for fS these are 2 and 72.
    const TVClass_IDList* att = info.DictCode->CodeTypes()->Attributes();
    for (qint32 i = 0; i < att->Count(); ++i) ids.append(QString::number(att->GetID(i)));
  } else if (e == 4033 || e == 4453) {
    ids = {QStringLiteral("86")};
  } else {
    // Errors 4027 and 4031 remain here, and both ask for main components.
    ids = {QString::number(dic->TYPES_GetTypeIDByTypeOption(2))};
  }
  TVardokStringList found;
  dic->TYPES_GetCodesByTypeList(listNumber, ids, found, false);
  AList.append(found.Lines());
  return true;
}
