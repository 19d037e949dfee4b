/*
 * Turns a SEP3 text into a tree of operators, codes and attribute groups, and explains single
 * nodes through the dictionaries. CreateTreeSEP3 hides or marks the special characters,
 * ParseIntoTree splits the text at its operators, and RewriteTree flattens the result and hangs
 * bracket contents below the code in front of them. GetNodeCodeInfo then reads a node on demand,
 * using DefDict for codes without a prefix and CurrentNumberUnit for numbers, so the unit has to
 * be set in text order. OriExpression keeps the text as entered for steps that need the
 * separators. ReplaceNodeChars overwrites the markers the other methods compare with, so it
 * belongs at the very end.
 */
#include "model/grounddescriptions/sep3_tree.h"

#include <stdexcept>
#include <vector>

#include "core/messages.h"
#include "core/sql_values.h"
#include "model/dictionaries/dictionary.h"
#include "model/dictionaries/id_list.h"
#include "framework/persistent/collection_queries.h"
#include "framework/persistent/node_tree.h"
#include "model/objecttypes/dictionary_registration.h"

VARDOK_IMPLEMENT_CLASS(TVardokTreeSEP3, TVardok_FormelTree, 0)

namespace {

// Parser symbols: "®" opens the brackets that follow a code; characters of the
// input that are not delimiters are hidden behind these while parsing.
constexpr QChar kBracketOp(0x00AE);
constexpr QChar kOpenText(0x00C5);
constexpr QChar kCloseText(0x00C6);
constexpr QChar kMinusText(0x00C7);
constexpr QChar kCommaText(0x00C8);

// A prefix must be two characters long, because GetNodeCodeInfo cuts off exactly two.
struct TDicPrefix {
  const char16_t* Prefix;
  const char* Dictionary;
};
constexpr TDicPrefix kPrefixes[] = {{u"S:", "S3STRAT"}, {u"P:", "S3PETRO"}, {u"G:", "S3GENES"},
                                    {u"F:", "S3FARBE"}, {u"Z:", "S3ZUSAT"}, {u"R:", "S3BOGRP"}};

// Cuts blanks and control characters at the end but leaves those at the start. A text made up of
// nothing else becomes empty.
QString TrimTrailingControl(const QString& s) {
  qsizetype n = s.size();
  while (n > 0 && s[n - 1].unicode() <= 32) --n;
  return s.left(n);
}

// A lower value is split earlier and so ends up higher in the tree: enumerations contain
// transitions, and transitions contain codes with their brackets. -1 means the character is no
// operator.
qint32 Precedence(QChar c) {
  if (c == sep3::Enumeration) return 0;
  if (c == sep3::Transition) return 3;
  if (c == kBracketOp) return 4;
  return -1;
}

// Trims and removes brackets that enclose the whole operand.
QString StripOperand(QString s) {
  for (;;) {
    s = s.trimmed();
    if (s.size() < 2 || s.front() != u'(' || s.back() != u')') return s;
    qint32 depth = 0;
    bool enclosesAll = true;
    for (qsizetype i = 0; i < s.size(); ++i) {
      if (s[i] == u'(') ++depth;
      else if (s[i] == u')') --depth;
      // Depth 0 before the last character means the first bracket closes early. "(a)(b)" is
      // therefore kept, while "((a))" loses one pair per round and ends as "a".
      if (depth == 0 && i < s.size() - 1) {
        enclosesAll = false;
        break;
      }
    }
    if (!enclosesAll) return s;
    s = s.mid(1, s.size() - 2);
  }
}

// The operator to split at: lowest bracket depth, then lowest precedence, then rightmost.
qsizetype FindSplit(const QString& s) {
  qsizetype best = -1;
  qint32 bestDepth = 0, bestPrec = 0;
  qint32 depth = 0;
  bool quoted = false;
  for (qsizetype i = 0; i < s.size(); ++i) {
    const QChar c = s[i];
    // Operators and brackets between apostrophes are plain text and do not count.
    if (c == u'\'') {
      quoted = !quoted;
      continue;
    }
    if (quoted) continue;
    if (c == u'(') {
      ++depth;
      continue;
    }
    if (c == u')') {
      --depth;
      continue;
    }
    const qint32 prec = Precedence(c);
    if (prec < 0) continue;
    // "<=" lets a later operator of equal rank win, so "a¶b¶c" splits into "a¶b" and "c". In
    // "fS®(gs¶ms)" the "®" at depth 0 beats the "¶" at depth 1 despite its higher precedence.
    if (best < 0 || depth < bestDepth || (depth == bestDepth && prec <= bestPrec)) {
      best = i;
      bestDepth = depth;
      bestPrec = prec;
    }
  }
  return best;
}

// Finds the node that follows the whole subtree of ANode by climbing until some ancestor has a
// next sibling. Null means the subtree is the last one in the tree.
TVClass_VardokTreeNode* NextOutside(const TVClass_VardokTreeNode* ANode) {
  for (const TVClass_VardokTreeNode* n = ANode; n; n = n->ParentNode())
    if (TVClass_VardokTreeNode* s = n->GetNextSibling()) return s;
  return nullptr;
}

qint32 ChildCount(const TVClass_VardokTreeNode* ANode) {
  return ANode && ANode->Items() ? ANode->Items()->NodeCount() : 0;
}

// Does not check the index or the child list, so callers test ChildCount first.
TVClass_VardokTreeNode* Child(const TVClass_VardokTreeNode* ANode, qint32 AIndex) {
  return ANode->Items()->Node(AIndex);
}

bool IsAsciiDigit(QChar c) { return c >= u'0' && c <= u'9'; }

// A real with "." as decimal separator, nothing else.
bool ReadsAsReal(const QString& s) {
  if (s.isEmpty()) return false;
  bool ok = false;
  s.toDouble(&ok);
  if (!ok) return false;
  for (QChar c : s)
    if (!(IsAsciiDigit(c) || c == u'.' || c == u'-' || c == u'+')) return false;
  return true;
}

}  // namespace

// ---- Code info ------------------------------------------------------------------------------------

TSEP3_NodeCodeInfo::TSEP3_NodeCodeInfo() : DictCode(TVClass_DictionaryCode::CreateRoot()) {}
TSEP3_NodeCodeInfo::~TSEP3_NodeCodeInfo() = default;

// Null leaves the info as it was. Finding a code and knowing its type are kept apart: a code with
// an empty type list has CodeFound set but not TypOK, which GetNodeCodeInfo reports as 4017.
void TSEP3_NodeCodeInfo::SetDictCode(const TVClass_DictionaryCode* ACode) {
  if (!ACode) return;
  DictCode->AssignClass(ACode);
  CodeFound = true;
  TypOK = DictCode->CodeTypes() && DictCode->CodeTypes()->Types() && DictCode->CodeTypes()->Types()->Count() > 0;
}

// The code stores type ids, and the dictionary named by DicDesc maps each to its option. Without
// types or without that dictionary the answer is false.
bool TSEP3_NodeCodeInfo::NormTypeInCodeTypeList(quint32 ATypeOption) const {
  if (!TypOK || !VardokDictionaryRegistration) return false;
  const TVClass_Dictionary* dic = VardokDictionaryRegistration->GetDictionaryByDescriptor(DicDesc);
  if (!dic) return false;
  const TVClass_IDList* ids = DictCode->CodeTypes()->Types();
  for (qint32 i = 0; i < ids->Count(); ++i)
    if (dic->TYPES_GetTypeOptionOfType(quint32(ids->GetID(i))) == ATypeOption) return true;
  return false;
}

// ---- Tree --------------------------------------------------------------------------------------------

void TVardokTreeSEP3::CreateRuntimeData() {
  inherited::CreateRuntimeData();
  // No functions in SEP3 texts.
  if (FunctionList) FunctionList->clear();
  VardokType = VardokFormulaType::Empty;
  CurrentNumberUnit = NumberUnitMeter;
}

void TVardokTreeSEP3::SetOpNames() {
  // The slots count from 1. The filler goes into all of them first, so the three names set below
  // have to come after the loop.
  for (qint32 i = 1; i <= OpSlotCount; ++i) OpName[i] = QStringLiteral("~");
  OpName[2] = QString(sep3::Transition);
  OpName[3] = QString(kBracketOp);
  OpName[12] = QString(sep3::Enumeration);
}

// Null is a normal result here, for an empty descriptor or while no registration exists, and
// callers have to check for it.
TVClass_Dictionary* TVardokTreeSEP3::LoadedDictionary(const QString& ADescriptor) {
  if (!VardokDictionaryRegistration || ADescriptor.isEmpty()) return nullptr;
  return VardokDictionaryRegistration->GetDictionaryByDescriptor(ADescriptor);
}

TVClass_VardokTreeNode* TVardokTreeSEP3::FirstNode() const { return Items() ? Items()->GetFirstNode() : nullptr; }

void TVardokTreeSEP3::CreateTreeSEP3(const QString& ADictionary, const QString& AText, double ATop, double ABottom,
                                     bool ASubLayer) {
  const QString text = TrimTrailingControl(AText);
  // Up to the dictionary check nothing has been changed, so a refused text leaves the earlier tree
  // and its fields in place.
  if (text.isEmpty() || text.size() > sep3::MaxTextLength) return;
  const TVClass_Dictionary* dic = LoadedDictionary(ADictionary);
  if (!dic) return;
  DefDict = ADictionary;
  VardokType = VardokFormulaType::SEP3Syntax;
  // Stored before "+" and "/" are replaced. TranslateTree and GenerateDelimiterInfo need the real
  // separators, which the nodes no longer show.
  OriExpression = text;
  const QString delims = dic->Description()->Delimiters();
  QString work = text;
  // All three signs build the same kind of node, so "a+b" and "a/b" are parsed like "a-b",
  // provided the dictionary lists the sign as a delimiter.
  if (delims.contains(u'+')) work.replace(u'+', u'-');
  if (delims.contains(u'/')) work.replace(u'/', u'-');
  OK = ATop;
  UK = ABottom;
  IsSubLayer = ASubLayer;
  Items()->FreeAll();

  QString mapped;
  mapped.reserve(work.size() * 2);
  for (qsizetype i = 0; i < work.size(); ++i) {
    const QChar c = work[i];
    if (c == u' ') mapped += sep3::Blank;
    else if (c == u'(') {
      // The operator is put in front of the bracket, which itself stays: "fS(gs)" becomes
      // "fS®(gs)", with fS as the left operand and gs as the right one.
      if (delims.contains(u'(')) {
        mapped += kBracketOp;
        mapped += u'(';
        // An empty pair gets a blank mark, so that its operand is not an empty text.
        if (i + 1 < work.size() && work[i + 1] == u')') mapped += sep3::Blank;
      } else {
        mapped += kOpenText;
      }
    } else if (c == u')') mapped += delims.contains(u')') ? c : kCloseText;
    else if (c == u',') mapped += delims.contains(u',') ? sep3::Enumeration : kCommaText;
    else if (c == u'-') mapped += delims.contains(u'-') ? c : kMinusText;
    else mapped += c;
  }
  ParseIntoTree(TrimTrailingControl(mapped));
  RewriteTree();
}

// Builds a tree with up to two children per operator. "fS®(gs¶ms)" gives "®" with the children fS
// and "¶", and "¶" holds gs and ms. RewriteTree brings this into its final form.
void TVardokTreeSEP3::ParseIntoTree(const QString& AMapped) {
  TVClass_VardokTreeNodes* nodes = Items();
  TVClass_VardokTreeNode* root = nodes->AddChild(nullptr, QString(sep3::Root));
  // Split without recursion: a work list of nodes and the text they stand for.
  std::vector<std::pair<TVClass_VardokTreeNode*, QString>> work;
  work.emplace_back(nodes->AddChild(root, QString()), StripOperand(AMapped));
  while (!work.empty()) {
    // The entry is moved out before pop_back destroys it, and the loop may then append to the list
    // freely.
    auto [node, s] = std::move(work.back());
    work.pop_back();
    const qsizetype k = FindSplit(s);
    // A text without an operator is a leaf and becomes the node text as it stands.
    if (k < 0) {
      node->SetText(s);
      continue;
    }
    const QChar op = s[k];
    node->SetText(QString(op));
    // Stripping the outer brackets brings the operators inside them to depth 0, so that they can
    // be split in a later round.
    const QString left = StripOperand(s.left(k));
    const QString right = StripOperand(s.mid(k + 1));
    // Children are added in text order; the work list takes the right part first
    // so that nothing depends on the order in which they are filled.
    TVClass_VardokTreeNode* leftNode = nullptr;
    // A transition with nothing in front of it, as in "-fS", keeps a single child. Other operators
    // get an empty left node, and pass 3 removes it where it belongs to a bracket.
    if (!(op == sep3::Transition && left.isEmpty())) leftNode = nodes->AddChild(node, QString());
    TVClass_VardokTreeNode* rightNode = nodes->AddChild(node, QString());
    work.emplace_back(rightNode, right);
    if (leftNode) work.emplace_back(leftNode, left);
  }
}

// The order of the passes matters. Merging runs while bracket nodes still separate the levels, so
// "a,(b,c)" keeps its inner enumeration as a node of its own. Merging after pass 4 would flatten
// it to three equal members.
void TVardokTreeSEP3::RewriteTree() {
  TVClass_VardokTreeNode* root = FirstNode();
  if (!root) return;
  // Passes 1 and 2: "¶" inside "¶", "-" inside "-" move up into their parent.
  for (const QChar kind : {sep3::Enumeration, sep3::Transition}) {
    for (TVClass_VardokTreeNode* n = root; n; n = n->GetNext()) {
      if (n->Text() != QString(kind)) continue;
      bool changed = true;
      // FindSplit cuts at the rightmost operator, so "a,b,c" arrives as an enumeration within an
      // enumeration. Moving children changes the list being indexed, so the search starts again
      // after each merge until no child of the same kind is left.
      while (changed) {
        changed = false;
        for (qint32 i = 0; i < ChildCount(n); ++i) {
          TVClass_VardokTreeNode* c = Child(n, i);
          if (c->Text() != QString(kind)) continue;
          // Its children go, in order, to the front of n's list.
          for (qint32 m = ChildCount(c) - 1; m >= 0; --m) Child(c, m)->MoveTo(n, gnaAddChildFirst);
          // By now the children of c have moved to n, so just the superfluous operator node goes.
          c->Delete();
          changed = true;
          break;
        }
      }
    }
  }
  const QString bracket(kBracketOp);
  auto findBracket = [&](auto&& accept) -> TVClass_VardokTreeNode* {
    // The search begins at the root each time, because the step before it has moved or deleted
    // nodes. The loops of passes 3 to 5 end because each round removes a node.
    for (TVClass_VardokTreeNode* n = root; n; n = n->GetNext())
      if (n->Text() == bracket && accept(n)) return n;
    return nullptr;
  };
  // Pass 3: a bracket with nothing before it loses its empty first child.
  while (TVClass_VardokTreeNode* n = findBracket(
             [](TVClass_VardokTreeNode* b) { return ChildCount(b) > 0 && Child(b, 0)->Text().isEmpty(); }))
    Child(n, 0)->Delete();
  // Pass 4: a bracket with one child is replaced by it.
  while (TVClass_VardokTreeNode* n = findBracket([](TVClass_VardokTreeNode* b) { return ChildCount(b) == 1; })) {
    // The child takes its place beside the bracket before the bracket is deleted; in the other
    // order there would be no place left to insert it.
    Child(n, 0)->MoveTo(n, gnaInsert);
    n->Delete();
  }
  // Pass 5: the first child takes the further children as its attribute group.
  while (TVClass_VardokTreeNode* n = findBracket([](TVClass_VardokTreeNode* b) { return ChildCount(b) >= 2; })) {
    TVClass_VardokTreeNode* first = Child(n, 0);
    // For "fS(gs)" the group is added below fS, gs moves into it, and fS then takes the place of
    // the bracket. Codes inside the group are recognised as attributes later through this parent.
    TVClass_VardokTreeNode* group = Items()->AddChild(first, QString(sep3::AttributeGroup));
    while (ChildCount(n) > 1) Child(n, 1)->MoveTo(group, gnaAddChild);
    first->MoveTo(n, gnaInsert);
    n->Delete();
  }
  // A bracket left without children (only possible for damaged input) becomes an empty operand.
  while (TVClass_VardokTreeNode* n = findBracket([](TVClass_VardokTreeNode*) { return true; })) n->SetText(QString());
  // The hidden characters return after all passes. Put back earlier, a text consisting of "-"
  // could be taken for a transition and rewritten.
  for (TVClass_VardokTreeNode* n = root; n; n = n->GetNext()) {
    QString t = n->Text();
    if (t.contains(kOpenText) || t.contains(kCloseText) || t.contains(kMinusText) || t.contains(kCommaText)) {
      t.replace(kOpenText, u'(').replace(kCloseText, u')').replace(kMinusText, u'-').replace(kCommaText, u',');
      n->SetText(t);
    }
  }
}

// The comparison is case-sensitive, and without a known prefix the dictionary of the whole text
// applies. AHasSZ tells the caller whether a prefix has to be cut off.
QString TVardokTreeSEP3::GetDicDesc(const QString& ANodeText, bool& AHasSZ) const {
  for (const TDicPrefix& p : kPrefixes)
    if (ANodeText.startsWith(QStringView(p.Prefix))) {
      AHasSZ = true;
      return QString::fromLatin1(p.Dictionary);
    }
  AHasSZ = false;
  return DefDict;
}

// False means a null node or a structure node. True says merely that the node holds text to
// interpret; problems are reported in Err, often with Klar already filled. Err and the flags are
// not reset at the start, so pass a fresh AInfo for each node.
bool TVardokTreeSEP3::GetNodeCodeInfo(TVClass_VardokTreeNode* ANode, quint8 ATranslateTRC,
                                      TWB_WhatText ATranslateTXWhat, TSEP3_NodeCodeInfo& AInfo) {
  if (!ANode) return false;
  const QString text = ANode->Text();
  if (text.isEmpty() || text == QString(sep3::Enumeration) || text == QString(sep3::Transition) ||
      text == QString(sep3::AttributeGroup) || text == QString(sep3::Root) ||
      text == QString(sep3::TransitionMark) || text == QString(sep3::AttributeMark))
    return false;
  AInfo.Node = ANode;
  AInfo.TheCode = text;
  AInfo.DicDesc = GetDicDesc(text, AInfo.HasSZ);
  if (AInfo.HasSZ) {
    AInfo.TheCode = text.mid(2);
    if (AInfo.TheCode.isEmpty()) {
      AInfo.Err = 4016;
      return true;
    }
  }
  // AlterDict, when the caller has set it, replaces the dictionary for the lookup, while DicDesc
  // keeps the one derived from the text.
  const TVClass_Dictionary* dic = LoadedDictionary(AInfo.AlterDict.isEmpty() ? AInfo.DicDesc : AInfo.AlterDict);
  if (!dic) {
    AInfo.Err = 1861;
    return true;
  }
  const quint16 lang = ATranslateTRC ? ATranslateTRC : dic->Description()->DefaultStandard();
  bool munsellStart = false;
  bool found = false;
  bool number = false;
  const bool inAttribute = IsAttribut(ANode);

  // Numbers and colours without a dictionary code borrow their types from a type option. If the
  // dictionary has no such option, TypOK stays false and the checks at the end report 4017.
  auto copyTypesOfOption = [&](quint32 AOption) {
    if (const TVClass_DictionaryTypeParam* tp = dic->TypeParams()->FindParamByTypeOption(AOption)) {
      AInfo.DictCode->CodeTypes()->AssignClass(tp->TypeTypes());
      AInfo.CodeFound = true;
      AInfo.TypOK = AInfo.DictCode->CodeTypes()->Types()->Count() > 0;
    }
  };

  bool munsellComplete = false;
  if (AInfo.DicDesc.compare(QStringLiteral("S3FARBE"), Qt::CaseInsensitive) == 0) {
    munsellStart = StrIsMunsellColor(AInfo.TheCode, munsellComplete);
    // A complete Munsell colour is accepted inside an attribute group alone and skips the code
    // lookup. An incomplete one goes through the lookup and, if that fails, gives 4037 in place of
    // 1857.
    if (munsellComplete) {
      if (!inAttribute) {
        AInfo.Err = 4040;
        return true;
      }
      copyTypesOfOption(6);
      AInfo.Klar = AInfo.TheCode;
      AInfo.TheType = sct_Munsell;
      found = true;
    }
  }

  if (!munsellComplete) {
    QString code = AInfo.TheCode;
    if (!code.isEmpty() && (code.back() == u'?' || code.back() == u'!' || code.back() == u'%')) {
      AInfo.FZ = code.back();
      code.chop(1);
    }
    // "gs2" becomes the code gs with Zahl 2, unless the dictionary knows "gs2" itself. A digit
    // after another digit stays, so "12" is not split. "0.5" is split into "0." and 5 and put
    // together again further down, where numbers are read.
    if (!dic->SEARCH_CodeInExtIntCodes(code) && code.size() >= 1) {
      const QChar last = code.back();
      const bool prevDigit = code.size() >= 2 && IsAsciiDigit(code[code.size() - 2]);
      if (last >= u'1' && last <= u'5' && !prevDigit) {
        AInfo.Zahl = last.unicode() - u'0';
        code.chop(1);
      }
    }
    AInfo.TheCode = code;

    QString longText;
    bool lookedUp = false;
    if (dic->Description()->AllowConcatCode()) {
      TVardokStringList parts;
      dic->SEARCH_ConcatCodes(code, &AInfo.Restriction, parts);
      bool all = parts.Count() > 0;
      bool firstCode = true;
      for (qint32 i = 0; i < parts.Count(); ++i) {
        const QString part = parts.Strings(i);
        auto* pc = dynamic_cast<TVClass_DictionaryCode*>(parts.Objects(i));
        if (!pc) {
          if (part == u"=") continue;
          longText += part;
          all = false;
          continue;
        }
        // The first code found supplies types and signs for the whole combination; later parts add
        // to the long text alone.
        if (firstCode) {
          AInfo.SetDictCode(pc);
          firstCode = false;
        }
        QString t = pc->TranslationLong(lang, true);
        const bool nextIsLich = i + 1 < parts.Count() && parts.Strings(i + 1) == u"=";
        if (nextIsLich) t = dic->SEARCH_ReplaceLich(t, lang);
        else if (lang == 5 && !longText.isEmpty()) t = QLatin1Char('-') + t;
        longText += t;
      }
      found = all && !firstCode;
      lookedUp = true;
      // SetDictCode has already set both flags if a first part was found. They are withdrawn,
      // because one unknown part makes the whole combination unknown.
      if (!found) {
        AInfo.CodeFound = false;
        AInfo.TypOK = false;
      }
    } else {
      // The search works on a copy, so FZ keeps the character that is appended to Klar below.
      QChar mark = AInfo.FZ;
      const TVClass_DictionaryCode* dc = dic->SEARCH_CODEExt(code, mark, &AInfo.Restriction);
      if (dc) {
        AInfo.SetDictCode(dc);
        found = true;
        longText = ATranslateTXWhat != DIN ? dc->TranslationLong(lang, true)
                                           : dc->TranslationNorm(lang) + dic->PARAMS_GetNormExtension(AInfo.Zahl, lang);
      }
      lookedUp = true;
    }
    if (lookedUp) {
      // An unknown code stands as its own text, so a translation shows it and does not drop it.
      if (longText.isEmpty()) longText = code;
      AInfo.CodeLong = longText;
      QString klar = longText;
      if (found && ATranslateTXWhat != DIN) {
        const QString numberText =
            dic->PARAMS_GetNumberTranslation(AInfo.Zahl, lang, AInfo.DictCode->TranslateNumberType());
        if (!numberText.isEmpty()) klar = numberText + QLatin1Char(' ') + klar;
      } else if (!found && AInfo.Zahl != 0) {
        // The digit was cut from the code above. Since nothing was found, it is put back so that
        // the text reads as entered.
        klar += QString::number(AInfo.Zahl);
      }
      if (AInfo.FZ != u' ') klar += AInfo.FZ;
      AInfo.Klar = klar;
    }
    if (found) {
      AInfo.TheType = sct_Code;
      // The code exists but takes no number. The digit goes back into TheCode, so the message can
      // name the full text.
      if (AInfo.Zahl != 0 && AInfo.DictCode->TranslateNumberType() == dctnu_Empty) {
        AInfo.Err = 4022;
        AInfo.TheCode += QString::number(AInfo.Zahl);
        return true;
      }
    } else {
      // A number: digits of an attribute, a percentage with "%".
      QString n = AInfo.TheCode;
      if (AInfo.Zahl != 0) n += QString::number(AInfo.Zahl);
      QChar ggz = u' ';
      if (!n.isEmpty() && (n.front() == u'<' || n.front() == u'>')) {
        ggz = n.front();
        n = n.mid(1);
      }
      if (ReadsAsReal(n)) {
        // The digit now belongs to the number itself. Left in Zahl, it would also count as a
        // quantity.
        AInfo.Zahl = 0;
        AInfo.GGZ = ggz;
        AInfo.TheCode = n;
        if (!inAttribute) {
          AInfo.Err = 4080;
          return true;
        }
        // Drops the fallback text of the failed lookup and starts again with the comparison sign.
        // "<0.5" with metres as unit ends as "<0.5m".
        AInfo.Klar = ggz == u' ' ? QString() : QString(ggz);
        if (AInfo.FZ == u'%') {
          if (n.contains(u'.')) {
            AInfo.Err = 4014;
            return true;
          }
          copyTypesOfOption(5);
          AInfo.Klar += n + QLatin1Char('%');
          AInfo.TheType = sct_ProzentZahl;
        } else {
          const qsizetype dot = n.indexOf(u'.');
          // Five decimals are accepted and six give 4015. Percentages, handled above, take no
          // decimal point at all.
          if (dot >= 0 && n.size() - dot - 1 > 5) {
            AInfo.Err = 4015;
            return true;
          }
          AInfo.Klar += n;
          // The unit comes from the code visited before this node, so the result depends on nodes
          // being read in text order.
          if (CurrentNumberUnit == NumberUnitGrad) {
            AInfo.TheType = sct_GradZahl;
            AInfo.Klar += QChar(0x00B0);
          } else {
            AInfo.TheType = sct_Zahl;
            if (CurrentNumberUnit == NumberUnitMeter) AInfo.Klar += QLatin1Char('m');
          }
          dic->TYPES_DefineNumberType(AInfo.DictCode->CodeTypes());
          AInfo.CodeFound = true;
          AInfo.TypOK = true;
        }
        number = true;
      }
    }
  }
  // Just one error is reported, in this order: nothing recognised, no type known, then type 89
  // used outside an attribute group.
  if (!found && !number) {
    AInfo.Err = munsellStart ? 4037 : 1857;
  } else if (!AInfo.TypOK) {
    AInfo.Err = 4017;
  } else if (AInfo.DictCode->HasTypeID(89) && !inAttribute) {
    AInfo.Err = 4055;
  }
  return true;
}

bool TVardokTreeSEP3::NodeIsAttributChar(const TVClass_VardokTreeNode* ANode) {
  if (!ANode) return false;
  const QString t = ANode->Text();
  // The caption from message 4044 counts too, so attributes are still recognised after
  // ReplaceNodeChars has renamed the groups.
  return t == QString(sep3::AttributeGroup) || t == QString(sep3::AttributeMark) || t == GetMsgText(4044);
}

bool TVardokTreeSEP3::IsAttribut(const TVClass_VardokTreeNode* ANode) { return CountParentAtt(ANode) > 0; }

// Counts the attribute groups above the node, not counting the node itself. 0 means it stands
// outside any attribute, and higher values show how deeply groups are nested.
qint32 TVardokTreeSEP3::CountParentAtt(const TVClass_VardokTreeNode* ANode) {
  qint32 n = 0;
  for (const TVClass_VardokTreeNode* p = ANode ? ANode->ParentNode() : nullptr; p; p = p->ParentNode())
    if (NodeIsAttributChar(p)) ++n;
  return n;
}

// AAttribute is null whenever the result is false, and the first group among the children is the
// one returned.
bool TVardokTreeSEP3::HasDirectAttribut(const TVClass_VardokTreeNode* ANode, TVClass_VardokTreeNode*& AAttribute) {
  AAttribute = nullptr;
  for (qint32 i = 0; i < ChildCount(ANode); ++i)
    if (Child(ANode, i)->Text() == QString(sep3::AttributeGroup)) {
      AAttribute = Child(ANode, i);
      return true;
    }
  return false;
}

// A group behind a bracketed list applies to its members: in "(fS,mS)(gs)" both fS and mS answer
// with the group of their enumeration. The step up goes one level and no further.
bool TVardokTreeSEP3::HasAttribut(const TVClass_VardokTreeNode* ANode, TVClass_VardokTreeNode*& AAttribute) {
  if (HasDirectAttribut(ANode, AAttribute)) return true;
  const TVClass_VardokTreeNode* p = ANode ? ANode->ParentNode() : nullptr;
  if (p && (p->Text() == QString(sep3::Enumeration) || p->Text() == QString(sep3::Transition)))
    return HasDirectAttribut(p, AAttribute);
  return false;
}

TVClass_VardokTreeNode* TVardokTreeSEP3::DoNextSkipAtt(const TVClass_VardokTreeNode* ANode) {
  if (!ANode) return nullptr;
  const QString t = ANode->Text();
  // The walk does reach the group node itself but not its contents. Callers sort it out because
  // GetNodeCodeInfo returns false for it.
  if (t == QString(sep3::AttributeGroup) || t == QString(sep3::AttributeMark)) return NextOutside(ANode);
  return ANode->GetNext();
}

void TVardokTreeSEP3::GetSubCodeList(TVClass_VardokTreeNode* AParent, const TVClass_VardokTreeNode* AExcluded,
                                     TVardokObjectCollection& AList) {
  if (!AParent) return;
  // The first node after the subtree marks the end. It is null for the last subtree, and the walk
  // then stops at the end of the tree.
  const TVClass_VardokTreeNode* end = NextOutside(AParent);
  for (TVClass_VardokTreeNode* n = AParent->GetNext(); n && n != end; n = DoNextSkipAtt(n)) {
    if (n == AExcluded) continue;
    auto info = std::make_unique<TSEP3_NodeCodeInfo>();
    // Codes with an error are listed too, so callers have to check the flags. The list takes over
    // ownership of the info.
    if (GetNodeCodeInfo(n, 0, Klartext, *info)) AList.Add(std::move(info));
  }
}

bool TVardokTreeSEP3::IsSubLayerNode(TVClass_VardokTreeNode* ANode) {
  const TVClass_Dictionary* sart = LoadedDictionary(QStringLiteral("S3SART"));
  if (!sart || !ANode) return false;
  TSEP3_NodeCodeInfo info;
  if (!GetNodeCodeInfo(ANode, info) || info.TheCode.isEmpty()) return false;
  // A prefix other than that of S3PETRO rules out a sublayer, while a code without a prefix goes
  // on to the checks below.
  if (info.HasSZ && info.DicDesc.compare(QStringLiteral("S3PETRO"), Qt::CaseInsensitive) != 0) return false;
  QString code = info.TheCode;
  // GetNodeCodeInfo may have put a digit back into TheCode, and the type lookup wants the bare
  // code.
  if (!code.isEmpty() && code.back() >= u'1' && code.back() <= u'5') code.chop(1);
  if (!sart->TYPES_CodeHasType(code, 86)) return false;
  // A layer type that its own dictionary does not know as a code is accepted at once. If it is
  // known there as well, it needs one of the two attribute types to count as a sublayer.
  if (!info.CodeFound || info.TheType != sct_Code) return true;
  const TVClass_Dictionary* own = LoadedDictionary(info.DicDesc);
  return own && (own->TYPES_CodeHasTypeNameInList(code, QStringLiteral("Attri_A"), 0) ||
                 own->TYPES_CodeHasTypeNameInList(code, QStringLiteral("Attri_B"), 0));
}

bool TVardokTreeSEP3::IsDepthInLayerBounds(double ADepth) const { return OK <= ADepth && ADepth <= UK; }

// A value smaller than the layer thickness is measured down from the top; others are returned as
// depths. For a layer from 2 to 5, 1 gives 3 and 4 stays 4.
double TVardokTreeSEP3::GetDepthFromObThickness(double AThickness) const {
  return AThickness < UK - OK ? OK + AThickness : AThickness;
}

// Measures up from the bottom in the same way: for a layer from 2 to 5, 1 gives 4, while 3 is no
// longer below the thickness and stays 3.
double TVardokTreeSEP3::GetDepthFromUnThickness(double AThickness) const {
  return AThickness < UK - OK ? UK - AThickness : AThickness;
}

// ANodeType is either one of the structure markers, compared with the node text, or the decimal id
// of a type. Other strings raise an exception, but a null node returns false before that check.
bool TVardokTreeSEP3::CheckTyp(TVClass_VardokTreeNode* ANode, const QString& ANodeType) {
  if (!ANode) return false;
  if (ANodeType == QString(sep3::Enumeration) || ANodeType == QString(sep3::Transition) ||
      ANodeType == QString(sep3::AttributeGroup) || ANodeType == QString(sep3::Root))
    return ANode->Text() == ANodeType;
  bool ok = false;
  const qint32 id = ANodeType.toInt(&ok);
  if (!ok) throw std::runtime_error(("'" + ANodeType + "' is not a valid integer value").toStdString());
  TSEP3_NodeCodeInfo info;
  return GetNodeCodeInfo(ANode, info) && info.TypOK && info.DictCode->HasTypeID(id);
}

void TVardokTreeSEP3::ReplaceNodeChars() {
  const struct {
    QChar Kind;
    quint16 Msg;
  } captions[] = {{sep3::Root, 4041}, {sep3::Enumeration, 4042}, {sep3::Transition, 4043},
                  {sep3::AttributeGroup, 4044}, {sep3::Blank, 2651}};
  for (TVClass_VardokTreeNode* n = FirstNode(); n; n = n->GetNext())
    for (const auto& c : captions)
      if (n->Text() == QString(c.Kind)) {
        n->SetText(GetMsgText(c.Msg));
        break;
      }
}

// Follows the nodes through OriExpression, because "+", "-" and "/" can look the same in the tree.
// In "fS/mS" fS gets state 4 and mS gets state 5.
void TVardokTreeSEP3::GenerateDelimiterInfo() {
  QString rest = OriExpression;
  for (TVClass_VardokTreeNode* n = FirstNode(); n; n = n->GetNext()) {
    TSEP3_NodeCodeInfo info;
    if (!GetNodeCodeInfo(n, info)) continue;
    QString t = n->Text();
    t.replace(sep3::Blank, u' ');
    const qsizetype at = rest.indexOf(t);
    if (at < 0) continue;
    // The separator directly in front of the code tells how it is joined.
    const QChar before = at > 0 ? rest[at - 1] : QChar();
    // 4 covers everything that is not a separator, including the start of the text and an opening
    // bracket.
    qint32 state = 4;
    if (before == u',') state = 1;
    else if (before == u'-') state = 2;
    else if (before == u'+') state = 3;
    else if (before == u'/') state = 5;
    n->StateIndex = state;
    // Continuing behind the code just found lets a repeated code meet its own occurrence and not
    // the first one again.
    rest = rest.mid(at + t.size());
  }
}
