// Plain-text translation of SEP3 layer texts and the component shares of a layer.

#include <QRegularExpression>
#include <vector>

#include "core/date_format_settings.h"
#include "core/ground_shares.h"
#include "core/system_helpers.h"
#include "core/text_search.h"
#include "model/dictionaries/dictionary.h"
#include "model/dictionaries/id_list.h"
#include "framework/persistent/node_tree.h"
#include "model/grounddescriptions/sep3_tree.h"
#include "model/objecttypes/dictionary_registration.h"

namespace {

TVClass_Dictionary* Loaded(const QString& ADescriptor) { return TVardokTreeSEP3::LoadedDictionary(ADescriptor); }

// A match has to begin with a letter or one of the listed signs, and digits are accepted from the
// second character on. A bracketed pair of numbers such as "(1-2)" therefore does not match and
// keeps its brackets. The class lists lower-case letters, so the patterns built from it add
// "(?i)".
const QString kCode = QStringLiteral(R"([a-z\*\+\^\"]{1,}[a-z0-9\*\+\^\"]{0,})");

// Brackets around a transition of two codes add nothing to the plain text: at the
// very start they go, and elsewhere when they stand inside another bracket that is
// still open there.
QString UnwrapBracketedTransitions(QString AText) {
  const QString inner = QStringLiteral(R"(\()") + kCode + QLatin1Char('-') + kCode + QStringLiteral(R"(\))");
  QStringList matches;
  if (RegExAllMatches(AText, QStringLiteral("^(?i)") + inner, matches, true))
    for (const QString& m : matches) AText.replace(m, StrGetLastEnclosed(m, u'(', u')'));
  static const QRegularExpression anywhere(QStringLiteral("(?i)") + inner);
  // Positions are collected first and the text is changed afterwards, because the running match
  // iterator and the depth scan both rely on unchanged offsets.
  std::vector<std::pair<qsizetype, qsizetype>> inside;
  qint32 depth = 0;
  qsizetype scanned = 0;
  for (auto it = anywhere.globalMatch(AText); it.hasNext();) {
    const QRegularExpressionMatch m = it.next();
    // The scan resumes where it stopped for the previous match, so a bracket is counted once. A
    // ")" without an open partner is ignored; a negative depth would make a later open bracket
    // look closed.
    for (; scanned < m.capturedStart(0); ++scanned) {
      if (AText.at(scanned) == u'(') ++depth;
      else if (AText.at(scanned) == u')' && depth > 0) --depth;
    }
    // In "fS(gs,(ms-fs))" the match starts at index 6 with one bracket open, so it is noted and
    // the text becomes "fS(gs,ms-fs)". In "fS(ms-fs)" the depth at the match is 0 and the brackets
    // stay.
    if (depth > 0) inside.emplace_back(m.capturedStart(0), m.capturedLength(0));
  }
  // From the back, so the positions in front stay valid.
  for (auto it = inside.rbegin(); it != inside.rend(); ++it)
    AText.replace(it->first, it->second, AText.mid(it->first + 1, it->second - 2));
  return AText;
}

// A ")" of the text closes the innermost open bracket and is written when that one was.
bool CloseBracket(std::vector<bool>& ABrackets) {
  // The stack holds one entry per open bracket, true when its "(" went into the output. With an
  // empty stack the ")" has no partner and is dropped.
  if (ABrackets.empty()) return false;
  const bool written = ABrackets.back();
  ABrackets.pop_back();
  return written;
}

// AText appended as it stands, its brackets counted with those written before: a ")"
// whose "(" was not written goes.
void AppendBalanced(QString& AResult, const QString& AText, std::vector<bool>& ABrackets) {
  for (QChar c : AText) {
    if (c == u'(') ABrackets.push_back(true);
    if (c != u')' || CloseBracket(ABrackets)) AResult += c;
  }
}

// A standard of 0 stands for no choice by the caller and falls back to the default of the
// dictionary. ADic must not be null here.
quint16 Language(const TVClass_Dictionary* ADic, quint8 ATranslateTRC) {
  return ATranslateTRC ? ATranslateTRC : ADic->Description()->DefaultStandard();
}

}  // namespace

// Translates the separators between two codes. ANumberMode, APrevious and ABrackets are carried
// from call to call by TranslateTree, because a bracket opened in front of one code is often
// closed in the text before a later one.
QString TVardokTreeSEP3::TranslateBetween(const QString& AText, const TVClass_Dictionary* ADictionary,
                                          quint8 ATranslateTRC, TWB_WhatText ATranslateTXWhat, bool AAppendBlanks,
                                          bool& ANumberMode, QChar& APrevious, std::vector<bool>& ABrackets) {
  if (!ADictionary) {
    // Nothing of the text is written, but its brackets still open and close: a ")" that
    // closes a bracket written before is written, or that bracket would stay open.
    QString out;
    for (QChar c : AText) {
      if (c == u'(') ABrackets.push_back(false);
      else if (c == u')' && CloseBracket(ABrackets)) out += c;
    }
    return out;
  }
  const quint16 lang = Language(ADictionary, ATranslateTRC);
  const bool content = ATranslateTXWhat != DIN;
  QString out;
  for (QChar c : AText) {
    if (c == u'(') {
      // The blank sets the bracket off from the word before it. A "(" directly after another "("
      // gets none, so "((" does not become "( (".
      if (APrevious != u'(') out += QLatin1Char(' ');
      // A bracket in front of a number becomes the blank alone, and its ")" goes with it.
      ABrackets.push_back(!ANumberMode);
      // TranslateTree switches number mode on before it passes the text in front of a number. For
      // "fS(12)" the "(" is thus reduced to a blank, and false on the stack later removes the ")".
      if (!ANumberMode) out += c;
    } else if (c == u')') {
      // A closing bracket ends the number, so a "(" that follows in the same stretch is written as
      // a real bracket again.
      ANumberMode = false;
      if (CloseBracket(ABrackets)) out += c;
    } else if (c == u'+' || c == u'-' || c == u'/') {
      const QString word = c == u'+'   ? ADictionary->PARAMS_GetPlusTranslation(lang, content)
                           : c == u'-' ? ADictionary->PARAMS_GetMinusTranslation(lang, content)
                                       : ADictionary->PARAMS_GetSlashTranslation(lang, content);
      // A dictionary without a word for the sign leaves the sign itself in the text, so the
      // separator is not lost.
      out += word.isEmpty() ? QString(c) : word;
    } else if (c == u',') {
      out += AAppendBlanks ? QStringLiteral(", ") : QStringLiteral(",");
    } else {
      out += c;
    }
    APrevious = c;
  }
  return out;
}

// Walks the tree and the original text side by side. The nodes supply the codes in order, while
// the text supplies the separators, which the tree no longer tells apart because "+", "-" and "/"
// can share one operator.
QString TVardokTreeSEP3::TranslateTree(quint8 ATranslateTRC, TWB_WhatText ATranslateTXWhat, bool AAppendBlanks) {
  QString result;
  qint32 layerTypeLength = -1;
  bool numberMode = false;
  QChar previous;
  std::vector<bool> brackets;
  // GetNodeCodeInfo reads this unit when it writes a number. It starts at metres so that nothing
  // is carried over from an earlier run.
  CurrentNumberUnit = NumberUnitMeter;
  QString rest = UnwrapBracketedTransitions(OriExpression);
  const QChar decimal = DateFormatSettings()->DecimalSeparator;
  for (TVClass_VardokTreeNode* n = FirstNode(); n; n = n->GetNext()) {
    TSEP3_NodeCodeInfo info;
    // Structure nodes such as the root or an attribute group have no text of their own to write,
    // but they do end number mode.
    if (!GetNodeCodeInfo(n, ATranslateTRC, ATranslateTXWhat, info)) {
      numberMode = false;
      continue;
    }
    if (layerTypeLength < 0 && info.DicDesc.compare(QStringLiteral("S3SART"), Qt::CaseInsensitive) == 0)
      layerTypeLength = static_cast<qint32>(info.Klar.size());
    // A code sets the unit for the numbers after it, and number nodes leave it alone, so several
    // numbers behind one code share its unit.
    if (info.TheType == sct_Code) {
      if (n->Text() == u"kgr") CurrentNumberUnit = NumberUnitEmpty;
      else if (info.TypOK && info.DictCode->CodeTypes()->Attributes()->HasID(24)) CurrentNumberUnit = NumberUnitGrad;
      else CurrentNumberUnit = NumberUnitMeter;
    }
    const bool isNumber = info.TheType == sct_Zahl || info.TheType == sct_GradZahl || info.TheType == sct_ProzentZahl;
    // This has to be set before TranslateBetween runs, since the bracket in front of the number is
    // part of the text handed over there.
    if (isNumber) numberMode = true;
    QString text = n->Text();
    // The parser stored blanks as sep3::Blank, and the search runs in text that still has real
    // blanks.
    text.replace(sep3::Blank, u' ');
    // The search covers what is left after the previous code, so a code that occurs twice is found
    // at its own place each time. If it is not found, rest stays as it is and its separators go to
    // the next code.
    const qsizetype at = rest.indexOf(text);
    if (at >= 0) {
      result += TranslateBetween(rest.left(at), Loaded(info.DicDesc), ATranslateTRC, ATranslateTXWhat, AAppendBlanks,
                                 numberMode, previous, brackets);
      QString klar = info.Klar;
      // With a decimal comma, ".5m" first becomes "0.5m" and then "0,5m". Outside number mode the
      // points of a text are left alone.
      if (numberMode) {
        if (klar.startsWith(u'.')) klar.prepend(u'0');
        klar.replace(u'.', decimal);
      }
      // A code that is not found stands as its own text, which may hold a bracket.
      AppendBalanced(result, klar, brackets);
      previous = text.isEmpty() ? previous : text.back();
      rest = rest.mid(at + text.size());
    }
    if (!isNumber) numberMode = false;
  }
  // The rest after the last code is taken as it stands; every "(" written and still
  // open is closed.
  AppendBalanced(result, rest, brackets);
  for (bool written : brackets)
    if (written) result += u')';
  if (layerTypeLength >= 0) {
    // The layer type stands first in the text but last in the translation. With a length of 5,
    // "Abcde fg" becomes "fg Abcde". The length was taken from Klar, so the cut must come before
    // the brackets are removed, which would shift it.
    result = result.mid(layerTypeLength).trimmed() + QLatin1Char(' ') + result.left(layerTypeLength);
    result.remove(u'(');
    result.remove(u')');
  }
  CurrentNumberUnit = NumberUnitMeter;
  return result;
}

QString TVardokTreeSEP3::Translate(const QString& ADictionary, bool, const QString& AText, quint8 ATranslateTRC,
                                   TWB_WhatText ATranslateTXWhat, bool ADisplayCaptions, bool AAppendBlanks) {
  CreateTree(ADictionary, AText, 0, 0, false);
  const QString s = TranslateTree(ATranslateTRC, ATranslateTXWhat, AAppendBlanks);
  // This must come after TranslateTree. The captions replace the marker characters by which
  // GetNodeCodeInfo recognises structure nodes, and afterwards those nodes would be looked up as
  // codes.
  if (ADisplayCaptions) ReplaceNodeChars();
  return s;
}

QString TranslateSEP3(const QString& ADictionary, bool AKA4, const QString& AText, quint8 ATranslateTRC,
                      TWB_WhatText ATranslateTXWhat, bool ADisplayCaptions, bool AAppendBlanks) {
  auto tree = TVardokTreeSEP3::CreateRoot();
  return tree->Translate(ADictionary, AKA4, AText, ATranslateTRC, ATranslateTXWhat, ADisplayCaptions, AAppendBlanks);
}

// Collects the codes in two rounds, first those outside attribute groups and then those in the
// groups belonging to them, and sorts the result into consistency entries and shares. A tree
// without a root leaves both outputs unchanged.
void TVardokTreeSEP3::GAnteile(const QString& ADictionary, const QString& AText, quint8 ATranslateTRC,
                               TWBO_GAnteile& AList, TSEP3_Konsistenz& AKonsistenz) {
  CreateTree(ADictionary, AText, 0, 0, false);
  TVClass_VardokTreeNode* root = FirstNode();
  if (!root) return;
  std::vector<std::unique_ptr<TSEP3_NodeCodeInfo>> shares;
  std::vector<const TVClass_VardokTreeNode*> taken;
  // A code whose attributes hold a code of type option 8 contributes no share.
  auto excluded = [&](TVClass_VardokTreeNode* ANode) {
    TVClass_VardokTreeNode* group = nullptr;
    if (!HasAttribut(ANode, group)) return false;
    TVardokObjectCollection codes;
    GetSubCodeList(group, nullptr, codes);
    for (qint32 i = 0; i < codes.Count(); ++i)
      if (codes.AtAs<TSEP3_NodeCodeInfo>(i)->NormTypeInCodeTypeList(8)) return true;
    return false;
  };
  auto take = [&](TVClass_VardokTreeNode* ANode) {
    // Codes joined by one enumeration or transition lead to the same group below, so without this
    // test its codes would be added once per member.
    if (std::find(taken.begin(), taken.end(), ANode) != taken.end()) return;
    auto info = std::make_unique<TSEP3_NodeCodeInfo>();
    if (!GetNodeCodeInfo(ANode, ATranslateTRC, Klartext, *info) || excluded(ANode)) return;
    taken.push_back(ANode);
    shares.push_back(std::move(info));
  };
  for (TVClass_VardokTreeNode* n = root->GetNext(); n; n = DoNextSkipAtt(n)) take(n);
  const size_t mainCount = shares.size();
  if (mainCount > 0) {
    std::vector<TVClass_VardokTreeNode*> mains;
    // The nodes are copied out because take() appends to shares while the groups are visited. The
    // second round covers the main codes alone, and groups nested in a group are not opened.
    for (size_t i = 0; i < mainCount; ++i) mains.push_back(shares[i]->Node);
    auto takeGroup = [&](TVClass_VardokTreeNode* AOwner) {
      TVClass_VardokTreeNode* group = nullptr;
      if (!HasDirectAttribut(AOwner, group)) return;
      const TVClass_VardokTreeNode* end = group->GetNextSibling();
      // The group may be the last child, which makes end null. HasAsParent then stops the walk
      // before it runs on into the rest of the tree.
      for (TVClass_VardokTreeNode* n = group->GetNext(); n && n != end && n->HasAsParent(group); n = DoNextSkipAtt(n))
        take(n);
    };
    for (TVClass_VardokTreeNode* m : mains) {
      takeGroup(m);
      TVClass_VardokTreeNode* p = m->ParentNode();
      // In "(fS,mS)(gs)" the group hangs on the enumeration and not on fS or mS, so it has to be
      // fetched through the parent.
      if (p && (p->Text() == QString(sep3::Enumeration) || p->Text() == QString(sep3::Transition))) takeGroup(p);
    }
  }
  for (const auto& s : shares) {
    if (!s->CodeFound) continue;
    const TVClass_Dictionary* dic = Loaded(s->DicDesc);
    const quint16 lang = dic ? Language(dic, ATranslateTRC) : ATranslateTRC;
    const TVClass_DictionaryCodeDef* def = s->DictCode->CodeDefs()->FindCodeDef(lang);
    if (!def) continue;
    const TVClass_DictionaryCodeSign* sign = def->Sign();
    if (s->DictCode->IsKonsistenz()) {
      // A GraphicType of 0 marks a free entry. Entry 0 is filled before entry 1, and once entry 1
      // is in use further consistencies are skipped.
      if (AKonsistenz.Entries[1].GraphicType != 0) continue;
      TSEP3_KonsistenzEntry& e = AKonsistenz.Entries[AKonsistenz.Entries[0].GraphicType == 0 ? 0 : 1];
      e.GraphicType = def->Graphic()->GraphicType();
      e.SymbolNumber = def->Graphic()->SymbolNumber();
      e.Sign1 = sign->Sign1();
      e.Sign2 = sign->Sign2();
      e.SignColor = qint32(sign->SignColor());
      e.BackColor = qint32(sign->BackColor());
      e.Transparent = sign->Transparent();
      e.Long = s->CodeLong;
    } else if (s->DictCode->SymbolLogGroup() == 0) {
      // The digit written behind the code wins over the intensity of its sign.
      const qint32 quantity = s->Zahl ? s->Zahl : sign->Intensity();
      qint32 percentage = 0;
      QString normExtension;
      // Quantities from 10 to 25 carry their percentage directly, so 12 gives 120. Others are
      // looked up in the dictionary, and without one the percentage stays 0.
      if (quantity >= 10 && quantity <= 25) {
        percentage = quantity * 10;
      } else if (dic) {
        percentage = dic->PARAMS_GetProzent(quantity);
        normExtension = dic->PARAMS_GetNormExtension(quantity, lang);
      }
      AList.AddAnteil(s->TheCode, def->Norm(), normExtension, s->CodeLong, sign->Intensity(),
                      s->DictCode->TranslateOptionUseCommaSeparator(), quantity, percentage, sign->BarWide(), 0,
                      sign->Sign1(), sign->Sign2(), qint32(sign->SignColor()), qint32(sign->BackColor()));
    }
  }
}

void CalculateSEP3GAnteile(const QString& ADictionary, const QString& AText, quint8 ATranslateTRC,
                           TWBO_GAnteile& AList, TSEP3_Konsistenz& AKonsistenz) {
  auto tree = TVardokTreeSEP3::CreateRoot();
  tree->GAnteile(ADictionary, AText, ATranslateTRC, AList, AKonsistenz);
}
