#pragma once
// SEP3 coded layer texts as a tree. A text of dictionary codes joined by
// separators ("," enumeration, "-" transition, brackets for attributes) is parsed
// into enumeration, transition, attribute-group and code nodes; every code node
// is then resolved against its dictionary. The same tree serves the syntax check,
// code matching of layer queries, the plain-text translation and the component
// shares of a layer.
//
// Node texts tell the kind: "¥" the root, "¶" an enumeration, "-" a transition,
// U+009C an attribute group, anything else a code or number, empty a missing
// operand. Inside code texts a blank of the input is kept as U+009F.

#include <QChar>
#include <QString>
#include <vector>
#include <QStringList>
#include <memory>

#include "core/collections.h"
#include "framework/persistent/legacy/legacy_graphics.h"
#include "framework/persistent/valid_info.h"
#include "model/tables/formula_tree.h"

class TVClass_Dictionary;
class TVClass_DictionaryCode;
class TVClass_DictionaryCodeSign;
class TVClass_VardokTreeNode;
class TWBO_GAnteile;
struct TDrawSign;

enum class VardokFormulaType : quint8 { Empty, SEP3Syntax };
enum TCurrentNumberUnit : quint8 { NumberUnitMeter, NumberUnitGrad, NumberUnitEmpty };
enum TSEP3_CodeType : quint8 { sct_Unknown, sct_Code, sct_Zahl, sct_GradZahl, sct_ProzentZahl, sct_Munsell };

namespace sep3 {
inline constexpr QChar Root(0x00A5);          // "¥"
inline constexpr QChar Enumeration(0x00B6);   // "¶"
inline constexpr QChar Transition(u'-');
inline constexpr QChar AttributeGroup(0x009C);
inline constexpr QChar Blank(0x009F);
inline constexpr QChar TransitionMark(0x00C3);  // "Ã" while a transition is checked
inline constexpr QChar AttributeMark(0x00C4);   // "Ä" while an attribute group is checked
// Longer texts are not parsed: coded fields hold at most 254 characters, and the
// parser's work grows with the square of the length.
inline constexpr qint32 MaxTextLength = 4096;
}  // namespace sep3

// One resolved code node.
class TSEP3_NodeCodeInfo : public TObject {
 public:
  TSEP3_NodeCodeInfo();
  ~TSEP3_NodeCodeInfo() override;

  QString TheCode;
  TSEP3_CodeType TheType = sct_Unknown;
  bool HasSZ = false;
  QString DicDesc;
  TDictionaryQueryRestriction Restriction;
  qint32 Err = 0;
  QChar FZ = QLatin1Char(' ');
  qint32 Zahl = 0;
  QChar GGZ = QLatin1Char(' ');
  std::unique_ptr<TVClass_DictionaryCode> DictCode;
  bool CodeFound = false;
  bool TypOK = false;
  TVClass_VardokTreeNode* Node = nullptr;  // not owned
  QString CodeLong;
  QString Klar;
  QString AlterDict;

  void SetDictCode(const TVClass_DictionaryCode* ACode);
  // Whether a type id of the code has that type option in the code's dictionary.
  bool NormTypeInCodeTypeList(quint32 ATypeOption) const;
};

// The two consistency entries a layer's pattern may take from consistency codes.
struct TSEP3_KonsistenzEntry {
  qint32 GraphicType = 0;
  qint32 SymbolNumber = 0;
  qint32 Sign1 = 0;
  qint32 Sign2 = 0;
  qint32 SignColor = 0;
  qint32 BackColor = 0;
  bool Transparent = false;
  QString Long;
};
struct TSEP3_Konsistenz {
  TSEP3_KonsistenzEntry Entries[2];
};

class TVardokTreeSEP3 : public TVardok_FormelTree {
  VARDOK_CLASS(TVardokTreeSEP3, TVardok_FormelTree)

 public:
  void CreateRuntimeData() override;
  void SetOpNames() override;

  VardokFormulaType VardokType = VardokFormulaType::Empty;
  QString OriExpression;
  QString DefDict;
  double OK = 0;
  double UK = 0;
  bool IsSubLayer = false;
  TCurrentNumberUnit CurrentNumberUnit = NumberUnitMeter;

  // ---- Building (sep3_tree.cpp)
  void CreateTreeSEP3(const QString& ADictionary, const QString& AText, double ATop, double ABottom,
                      bool ASubLayer);
  void CreateTree(const QString& ADictionary, const QString& AText, double ATop, double ABottom, bool ASubLayer) {
    CreateTreeSEP3(ADictionary, AText, ATop, ABottom, ASubLayer);
  }
  // The dictionary of a loaded descriptor, nil when not loaded.
  static TVClass_Dictionary* LoadedDictionary(const QString& ADescriptor);
  void ChangeToSublayer() { IsSubLayer = true; }
  void ChangeInhalt(const QString& AText) { OriExpression = AText; }
  TVClass_VardokTreeNode* FirstNode() const;
  QString GetDicDesc(const QString& ANodeText, bool& AHasSZ) const;
  bool GetNodeCodeInfo(TVClass_VardokTreeNode* ANode, quint8 ATranslateTRC, TWB_WhatText ATranslateTXWhat,
                       TSEP3_NodeCodeInfo& AInfo);
  bool GetNodeCodeInfo(TVClass_VardokTreeNode* ANode, TSEP3_NodeCodeInfo& AInfo) {
    return GetNodeCodeInfo(ANode, 0, SEP, AInfo);
  }
  static bool NodeIsAttributChar(const TVClass_VardokTreeNode* ANode);
  static bool IsAttribut(const TVClass_VardokTreeNode* ANode);
  static qint32 CountParentAtt(const TVClass_VardokTreeNode* ANode);
  static bool HasDirectAttribut(const TVClass_VardokTreeNode* ANode, TVClass_VardokTreeNode*& AAttribute);
  static bool HasAttribut(const TVClass_VardokTreeNode* ANode, TVClass_VardokTreeNode*& AAttribute);
  static TVClass_VardokTreeNode* DoNextSkipAtt(const TVClass_VardokTreeNode* ANode);
  void GetSubCodeList(TVClass_VardokTreeNode* AParent, const TVClass_VardokTreeNode* AExcluded,
                      TVardokObjectCollection& AList);
  bool IsSubLayerNode(TVClass_VardokTreeNode* ANode);
  bool IsDepthInLayerBounds(double ADepth) const;
  double GetDepthFromObThickness(double AThickness) const;
  double GetDepthFromUnThickness(double AThickness) const;
  bool CheckTyp(TVClass_VardokTreeNode* ANode, const QString& ANodeType);
  void ReplaceNodeChars();
  void GenerateDelimiterInfo();

  // ---- Matching (sep3_matching.cpp)
  static bool CodeMatching(const TSEP3_NodeCodeInfo& AInfo, const TVClass_Dictionary* ADictionary,
                           const QString& ASearch, const QStringList& AQuantities, const QStringList& AMarks);
  static bool CodeMatchingInList(const TVardokObjectCollection& AInfos, const TVClass_Dictionary* ADictionary,
                                 const QString& ASearch, const QStringList& AQuantities, const QStringList& AMarks);
  static bool NodeCodeMatchingInList(const TSEP3_NodeCodeInfo& AInfo, const TVClass_Dictionary* ADictionary,
                                     const QStringList& ASearches, const QStringList& AQuantities,
                                     const QStringList& AMarks);
  static bool CodeQuantOK(const TSEP3_NodeCodeInfo& AInfo, const QStringList& AQuantities);
  static bool CodeFZOK(const TSEP3_NodeCodeInfo& AInfo, const QStringList& AMarks);

  // ---- Syntax check (sep3_syntax.cpp)
  TVClass_VardokTreeNode* CheckSyntax(const QString& ADictionary, bool AKA4, const QString& AText,
                                      TTV_ValidInfo& AInfo);
  TVClass_VardokTreeNode* CheckSyntaxSEP3(TTV_ValidInfo& AInfo, quint32 ACheckOptions);
  TVClass_VardokTreeNode* CheckTrennzeichen(TTV_ValidInfo& AInfo);
  TVClass_VardokTreeNode* CheckKlammer(TTV_ValidInfo& AInfo);
  TVClass_VardokTreeNode* CheckFormalCodes(TTV_ValidInfo& AInfo);
  TVClass_VardokTreeNode* CheckUebergang(TTV_ValidInfo& AInfo);
  TVClass_VardokTreeNode* CheckAttribut(TTV_ValidInfo& AInfo);
  TVClass_VardokTreeNode* CheckAufzahl(TTV_ValidInfo& AInfo);
  TVClass_VardokTreeNode* CheckSARTFld(TTV_ValidInfo& AInfo);
  QString GetErrorMsg(const TTV_ValidInfo& AInfo) const;
  QString GetErrorMsgKAB(const TTV_ValidInfo& AInfo) const;
  bool FillErrorShowList(const TTV_ValidInfo& AInfo, QStringList& AList);

  // ---- Translation and component shares (sep3_translate.cpp)
  QString Translate(const QString& ADictionary, bool AKA4, const QString& AText, quint8 ATranslateTRC,
                    TWB_WhatText ATranslateTXWhat, bool ADisplayCaptions, bool AAppendBlanks);
  QString TranslateTree(quint8 ATranslateTRC, TWB_WhatText ATranslateTXWhat, bool AAppendBlanks);
  void GAnteile(const QString& ADictionary, const QString& AText, quint8 ATranslateTRC, TWBO_GAnteile& AList,
                TSEP3_Konsistenz& AKonsistenz);

 private:
  void ParseIntoTree(const QString& AMapped);
  void RewriteTree();
  // ABrackets: the brackets opened so far, each whether it was written; a ")" is written
  // only when its "(" was, so the text stays balanced.
  QString TranslateBetween(const QString& AText, const TVClass_Dictionary* ADictionary, quint8 ATranslateTRC,
                           TWB_WhatText ATranslateTXWhat, bool AAppendBlanks, bool& ANumberMode, QChar& APrevious,
                           std::vector<bool>& ABrackets);
};

QString TranslateSEP3(const QString& ADictionary, bool AKA4, const QString& AText, quint8 ATranslateTRC,
                      TWB_WhatText ATranslateTXWhat, bool ADisplayCaptions, bool AAppendBlanks);
void CalculateSEP3GAnteile(const QString& ADictionary, const QString& AText, quint8 ATranslateTRC,
                           TWBO_GAnteile& AList, TSEP3_Konsistenz& AKonsistenz);
