// The dictionary model: its stored form, code search and splitting, the code tree,
// translation parameters, option words and the conversion of older dictionaries.

#include <gtest/gtest.h>

#include "core/process_values.h"
#include "dictionary_fixture.h"
#include "model/dictionaries/dictionary_legacy.h"
#include "model/dictionaries/id_list.h"
#include "framework/persistent/collection_queries.h"
#include "framework/persistent/node_tree.h"
#include "framework/persistent/valid_info.h"
#include "framework/persistent/vardok_stream.h"

namespace {

class DictionaryTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { RegisterDictionaryTestClasses(); }
};

QStringList Lines(const TVardokStringList& AList) { return AList.Lines(); }

// ---- Stored form ---------------------------------------------------------------------------

TEST_F(DictionaryTest, BinaryStreamCarriesItsHeaderAndReadsBackTheSameTree) {
  auto dic = MakeDictionary(QStringLiteral("SOIL"), {{"S", "Sand"}, {"G", "Gravel"}, {"U", "Silt"}});
  AddParam(*dic, QStringLiteral("$TRPLUS"), QStringLiteral("and"), QStringLiteral("+"));
  AddClassNode(dic->DictionaryTree()->RootNode(), QStringLiteral("Coarse"), QStringLiteral("C"), {"G", "S"});
  dic->Codes()->Code(0)->CodeTypes()->Types()->AddID(3);

  TVardokStream s;
  dic->SaveVardokClassToStream(s);
  TSReader r(s);
  s.SetPosition(0);
  EXPECT_EQ(r.ReadWord(), 2049);
  EXPECT_EQ(QString::fromLatin1(r.ReadAnsiString()), QStringLiteral("Vardok20-DICSTM"));
  EXPECT_EQ(r.ReadByte(), 2);
  EXPECT_EQ(r.ReadByte(), 2);

  s.SetPosition(0);
  auto back = TVClass_Dictionary::CreateRoot();
  back->LoadVardokClassFromStream(s);
  EXPECT_TRUE(back->Compare_ClassIdenticalWith(dic.get()));
  EXPECT_EQ(back->SEARCH_DefaultLong(QStringLiteral("G"), false), QStringLiteral("Gravel"));
  EXPECT_EQ(back->Codes()->SEARCH_CodeByDefaultLong(QStringLiteral("Silt"))->Code(), QStringLiteral("U"));
}

TEST_F(DictionaryTest, ClassXMLReadsBackTheSameTree) {
  auto dic = MakeDictionary(QStringLiteral("COL"), {{"rt", "red"}, {"bl", "blue"}});
  auto back = TVClass_Dictionary::CreateRoot();
  back->LoadFromClassXMLString(dic->SaveToClassXMLString());
  EXPECT_TRUE(back->Compare_ClassIdenticalWith(dic.get()));
}

TEST_F(DictionaryTest, NewerStreamVersionsAreRefused) {
  auto dic = MakeDictionary(QStringLiteral("SOIL"), {{"S", "Sand"}});
  struct Case {
    quint8 Hi, Lo;
    bool Loads;
  };
  for (const Case& c : {Case{2, 0, true}, Case{2, 2, true}, Case{2, 3, false}, Case{3, 0, false}}) {
    TVardokStream s;
    dic->SaveVardokClassToStream(s);
    QByteArray bytes = s.Data();
    bytes[19] = char(c.Hi);
    bytes[20] = char(c.Lo);
    TVardokStream patched(bytes);
    auto back = TVClass_Dictionary::CreateRoot();
    if (c.Loads) {
      EXPECT_NO_THROW(back->LoadVardokClassFromStream(patched)) << int(c.Hi) << "." << int(c.Lo);
    } else {
      EXPECT_THROW(back->LoadVardokClassFromStream(patched), EVardokError) << int(c.Hi) << "." << int(c.Lo);
    }
  }
}

// ---- Search ------------------------------------------------------------------------------------

TEST_F(DictionaryTest, ConcatenatedCodesSplitFromTheEnd) {
  struct Case {
    QStringList Codes;
    QString Text;
    QStringList Parts;
    QStringList WithoutObject;
  };
  const Case cases[] = {
      {{"G", "S", "GS"}, "GS", {"GS"}, {}},
      {{"G", "S"}, "GS", {"G", "S"}, {}},
      {{"G"}, "GS", {"G", "S"}, {"S"}},
      {{"t", "s"}, "ts=", {"t", "s", "="}, {"="}},
  };
  for (const Case& c : cases) {
    std::vector<std::pair<QString, QString>> codes;
    for (const QString& code : c.Codes) codes.push_back({code, code + QStringLiteral(" text")});
    auto dic = MakeDictionary(QStringLiteral("C"), codes);
    TVardokStringList parts;
    dic->SEARCH_ConcatCodes(c.Text, nullptr, parts);
    EXPECT_EQ(Lines(parts), c.Parts) << c.Text.toStdString();
    for (qint32 i = 0; i < parts.Count(); ++i)
      EXPECT_EQ(parts.Objects(i) == nullptr, c.WithoutObject.contains(parts.Strings(i)))
          << parts.Strings(i).toStdString();
  }
}

TEST_F(DictionaryTest, CodeSearchHonoursMarksPrefixesAndClasses) {
  auto dic = MakeDictionary(QStringLiteral("C"), {{"u", "u"}, {"u?", "u uncertain"}, {"x", "x"}, {"G", "g"}});
  QChar mark('?');
  TVClass_DictionaryCode* c = dic->SEARCH_CODEExt(QStringLiteral("u"), mark, nullptr);
  ASSERT_TRUE(c);
  EXPECT_EQ(c->Code(), QStringLiteral("u?"));
  EXPECT_EQ(mark, QLatin1Char(' '));

  mark = QLatin1Char('?');
  c = dic->SEARCH_CODEExt(QStringLiteral("x"), mark, nullptr);
  ASSERT_TRUE(c);
  EXPECT_EQ(c->Code(), QStringLiteral("x"));
  EXPECT_EQ(mark, QLatin1Char('?'));

  TDictionaryQueryRestriction r;
  r.CodeStartsWith = QStringLiteral("G");
  mark = QChar(0);
  EXPECT_FALSE(dic->SEARCH_CODEExt(QStringLiteral("x"), mark, &r));
  EXPECT_FALSE(r.EmptyClass);

  r.Clear();
  r.ClassNodes = QStringLiteral("U\tNOCLASS");
  EXPECT_FALSE(dic->SEARCH_CODEExt(QStringLiteral("x"), mark, &r));
  EXPECT_TRUE(r.EmptyClass);
}

TEST_F(DictionaryTest, RecodingAndExtIntCodes) {
  auto dic = MakeDictionary(QStringLiteral("C"), {{"fs", "fine sand"}, {"a1", "a one"}}, QStringLiteral(","),
                            1u << 5);
  dic->Codes()->SEARCH_SearchCode(QStringLiteral("fs"), false)->SetCodeDB(QStringLiteral("FS"));
  EXPECT_EQ(dic->SEARCH_GetRecodeDB(QStringLiteral("fs"), QChar(0)), QStringLiteral("FS"));
  EXPECT_EQ(dic->SEARCH_GetRecodeDB(QStringLiteral("a1"), QChar(0)), QStringLiteral("a1"));
  EXPECT_EQ(dic->SEARCH_GetRecodeDB(QStringLiteral("zz"), QChar(0)), QStringLiteral("zz"));
  EXPECT_TRUE(dic->SEARCH_CodeInExtIntCodes(QStringLiteral("a1")));
  EXPECT_FALSE(dic->SEARCH_CodeInExtIntCodes(QStringLiteral("fs2")));
}

TEST_F(DictionaryTest, EditedEntriesAreChecked) {
  auto dic = MakeDictionary(QStringLiteral("C"), {{"a", "alpha"}, {"b", "beta"}});
  AddParam(*dic, QStringLiteral("$TRPLUS"), QStringLiteral("and"));
  auto* p = dic->Params()->AddClassToCollection<TVClass_DictionaryParam>();
  p->SetParamName(QStringLiteral("$trplus"));
  TTV_ValidInfo info;
  EXPECT_FALSE(dic->VALID_IsValidParam(p, &info));
  EXPECT_FALSE(info.IsValid);

  TVClass_DictionaryCode* b = dic->Codes()->SEARCH_SearchCode(QStringLiteral("b"), false);
  struct Case {
    QString Code;
    bool Valid;
  };
  for (const Case& c : {Case{"A", true}, Case{"a", false}, Case{"", false}, Case{"a b", false}}) {
    b->SetCode(c.Code);
    TTV_ValidInfo i;
    EXPECT_EQ(dic->VALID_IsValidCode(b, &i), c.Valid) << c.Code.toStdString();
  }
}

TEST_F(DictionaryTest, SimpleNumbersFollowTheSEP3Rule) {
  auto plain = MakeDictionary(QStringLiteral("C"), {});
  auto sep = MakeDictionary(QStringLiteral("S"), {}, QStringLiteral(","), 1u << 4);
  struct Case {
    QString Text;
    bool Plain, Sep;
  };
  for (const Case& c : {Case{"50%", false, true}, Case{"2,5", true, true}, Case{"%5", false, false},
                       Case{"1.5", true, true}}) {
    EXPECT_EQ(plain->SYNTAX_CheckSimpleNumber(c.Text), c.Plain) << c.Text.toStdString();
    EXPECT_EQ(sep->SYNTAX_CheckSimpleNumber(c.Text), c.Sep) << c.Text.toStdString();
  }
}

// ---- Code tree -------------------------------------------------------------------------------------

TEST_F(DictionaryTest, ClassSelectionsUniteOrIntersect) {
  auto dic = MakeDictionary(QStringLiteral("C"), {{"x", "x"}, {"y", "y"}, {"z", "z"}});
  TVClass_DictionaryTreeNode* root = dic->DictionaryTree()->RootNode();
  AddClassNode(root, QStringLiteral("A"), QStringLiteral("A"), {"x", "y"});
  AddClassNode(root, QStringLiteral("B"), QStringLiteral("B"), {"y", "z"});
  struct Case {
    QString Selection;
    QStringList Codes;
  };
  const Case cases[] = {{"U\tA\tB", {"x", "y", "z"}}, {"I\tA\tB", {"y"}}, {"I\tA\tQ", {"x", "y"}}, {"U", {}}};
  for (const Case& c : cases) {
    std::vector<TVClass_DictionaryCode*> codes;
    dic->TREE_GetCodesForClassData(c.Selection, codes);
    QStringList got;
    for (auto* code : codes) got.append(code->Code());
    EXPECT_EQ(got, c.Codes) << c.Selection.toStdString();
  }
}

TEST_F(DictionaryTest, TreeLookupsAndValidKeys) {
  auto dic = MakeDictionary(QStringLiteral("C"), {{"a", "a"}, {"b", "b"}});
  TVClass_DictionaryTreeNode* root = dic->DictionaryTree()->RootNode();
  TVClass_DictionaryTreeNode* first = AddClassNode(root, QStringLiteral("One"), QStringLiteral("K"), {"a", "q"});
  TVClass_DictionaryTreeNode* second = AddClassNode(root, QStringLiteral("Two"), QStringLiteral("K"), {"b"});
  EXPECT_EQ(dic->DictionaryTree()->GetTreeClassEntryByClassData(QStringLiteral("K")), second);
  EXPECT_EQ(dic->TREE_GetTreeNodeByNodeData(QStringLiteral("K")), first);
  EXPECT_FALSE(dic->TREE_GetTreeNodeByCode(QStringLiteral("q")));
  TVClass_DictionaryTreeNode* unknown = first->ChildNodes()->Node(1);
  TTV_ValidInfo info;
  EXPECT_FALSE(dic->ClassIsValid(unknown, &info));
  EXPECT_TRUE(info.ErrorMessage.endsWith(QStringLiteral(" q")));

  const QString msg = dic->TREE_BuildValidKeysTree({"a", "x", "b", "y"});
  ASSERT_EQ(root->ChildNodes()->Count(), 2);
  EXPECT_EQ(root->ChildNodes()->Node(1)->NodeName(), QStringLiteral("b"));
  EXPECT_EQ(root->NodeData(), QStringLiteral("%ValidKeys"));
  EXPECT_TRUE(msg.contains(QLatin1Char('y')));
  EXPECT_FALSE(msg.contains(QLatin1String(" x ")));
}

// ---- Lists -------------------------------------------------------------------------------------------

TEST_F(DictionaryTest, DefaultLongListsSortOrFollowTheTree) {
  auto dic = MakeDictionary(QStringLiteral("C"), {{"b", "Sand"}, {"a", "sand"}, {"c", "Clay"}});
  TVardokStringList list;
  dic->GetDefaultLongs(list, dicblo_AddEmptyEntry, nullptr, gstr_automatic);
  EXPECT_EQ(list.Lines(), (QStringList{"", "Clay", "sand", "Sand [b]"}));
  EXPECT_EQ(list.Objects(1), dic->Codes()->SEARCH_SearchCode(QStringLiteral("c"), false));

  AddClassNode(dic->DictionaryTree()->RootNode(), QStringLiteral("K"), QStringLiteral("K"), {"c", "b"});
  dic->GetDefaultLongs(list, dicblo_OrderByTreeStructure, nullptr, gstr_automatic);
  EXPECT_EQ(list.Lines(), (QStringList{"Clay", "Sand"}));

  TDictionaryQueryRestriction r;
  r.CodeStartsWith = QStringLiteral("c");
  dic->GetDefaultLongs(list, 0, &r, gstr_automatic);
  EXPECT_EQ(list.Lines(), QStringList{"Clay"});
}

TEST_F(DictionaryTest, QueryHelperListsAndVisibleLines) {
  auto dic = MakeDictionary(QStringLiteral("C"), {{"gs", "Gravel sand"}, {"s", "Sand"}, {"u", "Silt"}});
  dic->Codes()->SEARCH_SearchCode(QStringLiteral("gs"), false)->SetDefaultNormText(QStringLiteral("GS"));
  dic->Codes()->SEARCH_SearchCode(QStringLiteral("s"), false)->SetDefaultNormText(QStringLiteral("GS"));
  TDictionaryQueryHelper helper;
  dic->SEARCH_FillQueryHelper(helper);
  EXPECT_EQ(helper.ShortCodes->Lines(), (QStringList{"gs", "s", "u"}));
  EXPECT_EQ(helper.LongCodes->Lines(), (QStringList{"Gravel sand", "Sand", "Silt"}));
  EXPECT_EQ(helper.DINCodes->Lines(), QStringList{"GS"});
  EXPECT_TRUE(helper.DuplDinCodes);
  bool noDin = true;
  EXPECT_FALSE(dic->SEARCH_UniqueDinCodes(noDin));
  EXPECT_FALSE(noDin);

  struct Case {
    QString Search;
    quint8 Kind;
    bool Contains;
    QStringList Lines;
  };
  for (const Case& c : {Case{"sand", 0, true, {"Gravel sand", "Sand"}}, Case{"s", 0, false, {"Sand", "Silt"}},
                        Case{"", 0, true, {}}, Case{"", 1, false, {"gs", "s", "u"}}, Case{"g", 7, false, {}}}) {
    TVardokStringList visible;
    helper.GetVisibleList(c.Search, visible, c.Kind, c.Contains);
    EXPECT_EQ(visible.Lines(), c.Lines) << c.Search.toStdString() << " " << int(c.Kind);
    // The user's code-list settings choose the same lines.
    DictionaryListKind = c.Kind;
    DictionaryListContains = c.Contains;
    TVardokStringList bySettings;
    helper.GetVisibleList(c.Search, bySettings);
    EXPECT_EQ(bySettings.Lines(), c.Lines) << c.Search.toStdString() << " " << int(c.Kind);
  }
  DictionaryListKind = 0;
  DictionaryListContains = true;
  TVardokStringList byDefault;
  helper.GetVisibleList(QStringLiteral("SAND"), byDefault);
  EXPECT_EQ(byDefault.Lines(), (QStringList{"Gravel sand", "Sand"})) << "long texts containing the text";
}

TEST_F(DictionaryTest, DisplayTreeDropsClassesLeftEmptyByThePrefix) {
  auto dic = MakeDictionary(QStringLiteral("C"), {{"Sa", "Sand"}, {"Gr", "Gravel"}, {"Gs", "Gravel sand"}});
  TVClass_DictionaryTreeNode* root = dic->DictionaryTree()->RootNode();
  root->SetNodeName(QStringLiteral("All"));
  AddClassNode(root, QStringLiteral("Sands"), QStringLiteral("S"), {"Sa"});
  TVClass_DictionaryTreeNode* outer = AddClassNode(root, QStringLiteral("Outer"), QStringLiteral("O"), {});
  AddClassNode(outer, QStringLiteral("Gravels"), QStringLiteral("G"), {"Gr", "Gs"});

  TDictionaryQueryHelper helper;
  auto tree = TVClass_VardokTree::CreateRoot();
  dic->TREE_GenTree(tree.get(), helper, gstr_automatic);
  EXPECT_EQ(tree->Items()->Count(), 1);
  EXPECT_EQ(dic->MaxCodeLen(), 2);

  helper.Restriction->CodeStartsWith = QStringLiteral("S");
  auto filtered = TVClass_VardokTree::CreateRoot();
  dic->TREE_GenTree(filtered.get(), helper, gstr_automatic);
  QStringList texts;
  for (auto* n = dynamic_cast<TVClass_VardokTreeNode*>(filtered->Items()->CollectionItemClass(0)); n; n = n->GetNext())
    texts.append(n->Text());
  EXPECT_EQ(texts, (QStringList{"All", "Sands", "Sa\tSand"}));
}

// ---- Translation parameters ---------------------------------------------------------------------------

TEST_F(DictionaryTest, TranslationParametersByReservedName) {
  auto dic = MakeDictionary(QStringLiteral("C"), {{"a", "a"}});
  AddParam(*dic, QStringLiteral("$TRCODE3B"), QStringLiteral("some"));
  AddParam(*dic, QStringLiteral("$TRCODE3"), QStringLiteral("three"));
  AddParam(*dic, QStringLiteral("$TRNUMB2"), QStringLiteral("20"), QStringLiteral("-2"));
  AddParam(*dic, QStringLiteral("$trnumb5"), QStringLiteral("x"));
  AddParam(*dic, QStringLiteral("$TRNUMBP"), QStringLiteral("word"));
  dic->PARAMS_PrepareAllowedNumbers();
  EXPECT_EQ(dic->PARAMS_GetNumberTranslation(3, 0, dctnu_Anteil1), QStringLiteral("some"));
  EXPECT_EQ(dic->PARAMS_GetNumberTranslation(3, 0, dctnu_Empty), QStringLiteral("three"));
  EXPECT_EQ(dic->PARAMS_GetNumberTranslation(10, 0, dctnu_Empty), QString());
  EXPECT_EQ(dic->PARAMS_GetProzent(2), 20);
  EXPECT_EQ(dic->PARAMS_GetProzent(5), 0);
  EXPECT_EQ(dic->PARAMS_GetProzent(10), 0);
  EXPECT_EQ(dic->PARAMS_GetNormExtension(2, 0), QStringLiteral("-2"));
  EXPECT_EQ(dic->PARAMS_GetBreakProzent(), 0);
  EXPECT_EQ(dic->FDic_MinZahl, 2);
  EXPECT_EQ(dic->FDic_MaxZahl, 5);
  auto bare = MakeDictionary(QStringLiteral("D"), {});
  EXPECT_EQ(bare->PARAMS_GetBreakProzent(), 60);
  EXPECT_EQ(bare->FDic_MinZahl, 0);

  EXPECT_EQ(dic->SEARCH_ReplaceLich(QStringLiteral("SandoA"), 25), QStringLiteral("S\u00E4nd\u00F6Alich"));
  EXPECT_EQ(dic->SEARCH_ReplaceLich(QStringLiteral("sand"), 2), QStringLiteral("sand="));
  EXPECT_EQ(dic->TRANSLATE_MultiCodeInputContent(QStringLiteral(" a ,, zz")), QStringLiteral("a, zz"));
}

// ---- Options -------------------------------------------------------------------------------------------

TEST_F(DictionaryTest, OptionWordsAndDelimiters) {
  auto dic = MakeDictionary(QStringLiteral("%imdX"), {{"a", "a"}});
  EXPECT_TRUE(dic->Description()->IsInMem());
  dic->Description()->SetDescriptor(QStringLiteral("$gegbeha"));
  EXPECT_TRUE(dic->Description()->IsInMem());
  dic->Description()->SetDescriptor(QStringLiteral("$GEG"));
  EXPECT_FALSE(dic->Description()->IsInMem());

  dic->Description()->SetOptions(1u << 8);
  dic->Description()->SetDelimiters(QStringLiteral(","));
  EXPECT_EQ(dic->Description()->Dic_CutMain, QLatin1Char(','));
  EXPECT_TRUE(dic->Description()->Dic_CutDef.isNull());
  dic->Description()->SetOptions(0);
  dic->Description()->SetDelimiters(QStringLiteral(","));
  EXPECT_EQ(dic->Description()->Dic_CutDef, QLatin1Char(','));

  TVClass_DictionaryCode* c = dic->Codes()->Code(0);
  c->SetCodeGroupOptions((1u << 2) | (1u << 4));
  EXPECT_EQ(c->CodeGroupOptionType(), 3);
  c->SetCodeGroupOptionType(7);
  EXPECT_EQ(c->CodeGroupOptions(), 0u);
  c->SetObjectCodeOpt((1u << 2) | (1u << 3));
  EXPECT_EQ(c->TranslateNumberType(), dctnu_Anteil1);
  EXPECT_EQ(c->GetObjectCodeOpt(), 1u << 3);
}

// ---- Older dictionaries ---------------------------------------------------------------------------------

TLegacyDictSignDef SignDef(quint16 AStandard, quint32 AOptionWord) {
  TLegacyDictSignDef s;
  s.Standard = AStandard;
  s.OptionWord = AOptionWord;
  s.NormText = QStringLiteral("N") + QString::number(AStandard);
  return s;
}

TEST_F(DictionaryTest, LegacyDictionaryConvertsIntoTheModel) {
  TLegacyDictionary L;
  L.Descriptor = QStringLiteral("OLD");
  L.DisplayName = QStringLiteral("Old codes");
  L.Dic_DefTrc = 1;
  L.Dic_Char = QStringLiteral(",;");
  L.CodeTab = {{"z", "Z", 0, 0}, {"a", "", 1 << 3, 1}, {"m", "", 0, 2}};
  L.LongTab = {QStringLiteral("zed"), QStringLiteral("alpha"), QStringLiteral("em")};
  L.LngTabs[1][0] = QStringLiteral("not read");
  L.LngTabs[2][1] = QStringLiteral("alpha en");
  L.LngTabs[5][1] = QStringLiteral("alpha fr");
  TLegacyDictCodeDIN dz;
  dz.SignCode = QStringLiteral("z");
  dz.SignDefs = {SignDef(1, 20 | (6u << 16) | (1u << 8)), SignDef(2, 7)};
  dz.S3Types = QStringList{"3", "x", "7"};
  TLegacyDictCodeDIN da;
  da.SignCode = QStringLiteral("a");
  da.SignDefs = {SignDef(1, 7 | (2u << 16) | (1u << 20))};
  L.Dic_DinTab = {da, dz};
  L.Dic_Params = {{"$TYP3", 0, "Soil", nullptr}, {"$TYP3", 0, "Again", nullptr}, {"$TRPLUS", 0, "and", nullptr}};
  L.Din_Params = {{"$TYP3", 1, "4", nullptr}, {"$TRPLUS", 0, "+", nullptr}};
  L.HasTree = true;
  L.HasTreeClassEntries = true;
  L.Dic_TCE = {{"Class A", 0, "CA"}};
  L.Dic_Tree = {{1, 0, 0, DicTet_Class, 0}, {2, 1, 2, DicTet_Code, 0}, {3, 1, 1, DicTet_Class, 9}};

  auto dic = TVClass_Dictionary::CreateRoot();
  ConvertLegacyDictionary(L, *dic);
  TVClass_DictionaryCodes* codes = dic->Codes();
  ASSERT_EQ(codes->Count(), 3);
  EXPECT_EQ(codes->Code(0)->Code(), QStringLiteral("a"));  // sorted by code
  EXPECT_EQ(codes->Code(2)->Code(), QStringLiteral("z"));

  TVClass_DictionaryCode* z = codes->SEARCH_SearchCode(QStringLiteral("z"), false);
  EXPECT_EQ(z->SymbolLogGroup(), 5);
  EXPECT_EQ(z->CodeDefs()->DefaultCodeDef()->Sign()->Intensity(), 0);
  EXPECT_EQ(z->CodeDefs()->DefaultCodeDef()->Grammar()->GrammarType(), gcgrat_unknown);
  EXPECT_TRUE(z->SyntaxOptionMeasurementPoint());
  EXPECT_EQ(z->CodeDefs()->FindCodeDef(2)->Sign()->Intensity(), 7);
  EXPECT_EQ(z->CodeDB(), QStringLiteral("Z"));
  EXPECT_EQ(z->CodeTypes()->Types()->Count(), 2);
  EXPECT_EQ(z->DefaultLong(), QStringLiteral("zed"));

  TVClass_DictionaryCode* a = codes->SEARCH_SearchCode(QStringLiteral("a"), false);
  EXPECT_EQ(a->SymbolLogGroup(), 0);
  EXPECT_EQ(a->CodeDefs()->DefaultCodeDef()->Sign()->Intensity(), 7);
  EXPECT_EQ(a->CodeDefs()->DefaultCodeDef()->Grammar()->GrammarType(), gcgrat_frau);
  EXPECT_TRUE(a->CodeDefs()->DefaultCodeDef()->Grammar()->UseGrammar());
  EXPECT_EQ(a->TranslateNumberType(), dctnu_Anteil1);
  EXPECT_EQ(a->TranslationLong(2, false), QStringLiteral("alpha en"));
  EXPECT_EQ(a->TranslationLong(5, false), QStringLiteral("alpha fr"));
  EXPECT_EQ(a->DefaultLong(), QStringLiteral("alpha"));
  EXPECT_EQ(z->TranslationLong(1, false), QStringLiteral("zed"));

  ASSERT_EQ(dic->TypeParams()->Count(), 1);
  EXPECT_EQ(dic->TypeParams()->TypeParam(0)->TypeName(), QStringLiteral("Soil"));
  EXPECT_EQ(dic->TypeParams()->TypeParam(0)->TypeOption(), 4u);
  ASSERT_EQ(dic->Params()->Count(), 1);
  EXPECT_EQ(dic->Params()->GetParamNorm(QStringLiteral("$TRPLUS"), 0), QStringLiteral("+"));
  EXPECT_EQ(dic->Params()->GetParamContent(QStringLiteral("$TRPLUS"), 0), QStringLiteral("and"));

  TVClass_DictionaryTreeNode* root = dic->DictionaryTree()->RootNode();
  EXPECT_EQ(root->NodeName(), QStringLiteral("Class A"));
  ASSERT_EQ(root->ChildNodes()->Count(), 2);
  EXPECT_EQ(root->ChildNodes()->Node(0)->NodeType(), dicttn_class);  // SortID 1 first
  EXPECT_TRUE(root->ChildNodes()->Node(0)->NodeName().isEmpty());
  EXPECT_EQ(root->ChildNodes()->Node(1)->NodeName(), QStringLiteral("z"));
}

// ---- A dictionary file of the older generation (version 1.0), written field by field.

class TLegacyWriter {
 public:
  TVardokStream S;
  TSWriter W{S};
  void Str(const char* t) {  // 8-bit text with a 2-byte length
    W.WriteWord(quint16(qstrlen(t)));
    W.Write(t, qstrlen(t));
  }
  void Fixed(const char* t, int width, bool lengthByte) {
    QByteArray b(width, '\0');
    const int n = int(qstrlen(t));
    if (lengthByte) {
      b[0] = char(n);
      for (int i = 0; i < n; ++i) b[i + 1] = t[i];
    } else {
      for (int i = 0; i < n; ++i) b[i] = t[i];
    }
    W.Write(b.constData(), width);
  }
};

QByteArray LegacyDictionaryBytes() {
  TLegacyWriter w;
  w.W.WriteWord(2049);
  w.W.WriteSTM_ID(QStringLiteral("Vardok20-DICSTM"));
  w.W.WriteByte(1);
  w.W.WriteByte(0);
  w.Fixed("OLD", 9, false);
  w.Str("Old codes");
  w.W.WriteInt32(0);
  w.W.WriteInt16(1);
  w.Fixed(",;", 17, true);
  // Codes (sorted by code), each with the position of its long text.
  w.W.WriteWord(2042);
  w.W.WriteInt32(2);
  for (auto [code, longIdx] : {std::pair{"a", 0}, std::pair{"z", 1}}) {
    w.W.WriteWord(2040);
    w.Str(code);
    w.Str("");
    w.W.WriteInt32(0);
    w.W.WriteInt16(qint16(longIdx));
  }
  w.W.WriteByte(0);
  w.W.WriteWord(2043);
  w.W.WriteInt32(2);
  for (auto [text, codeIdx] : {std::pair{"alpha", 0}, std::pair{"zed", 1}}) {
    w.W.WriteWord(2041);
    w.Str(text);
    w.W.WriteInt16(qint16(codeIdx));
  }
  w.W.WriteByte(0);
  // Long texts per standard: only standard 2 has a table.
  for (int n = 1; n <= 32; ++n) {
    if (n != 2) {
      w.W.WriteWord(0);
      continue;
    }
    w.W.WriteWord(50);
    w.W.WriteInt32(1);
    w.W.WriteWord(2041);
    w.Str("zed en");
    w.W.WriteInt16(1);
  }
  w.W.WriteWord(50);  // dictionary parameters
  w.W.WriteInt32(1);
  w.W.WriteWord(2045);
  w.Str("$TRPLUS");
  w.W.WriteByte(0);
  w.Str("and");
  w.W.WriteWord(2048);  // the DIN table: code z with its sign definition of standard 1
  w.W.WriteInt32(1);
  w.W.WriteWord(2047);
  w.Str("z");
  w.W.WriteWord(50);
  w.W.WriteInt32(1);
  w.W.WriteWord(2046);
  w.W.WriteByte(1);
  w.W.WriteInt32(20);               // option word: low byte 20
  w.W.WriteInt32(qint32(7u << 24));  // graphic word: symbol 7
  w.W.WriteInt32(0);
  w.Str("Z-norm");
  w.W.WriteInt16(12);
  w.W.WriteInt16(0);
  w.W.WriteUInt32(0x0000FF);
  w.W.WriteUInt32(0xFFFFFF);
  w.W.WriteByte(0);
  w.W.WriteWord(50);  // DIN parameters
  w.W.WriteInt32(0);
  w.W.WriteWord(69);  // ext/int codes
  w.W.WriteInt32(0);
  w.W.WriteByte(0);
  return w.S.Data();
}

TEST_F(DictionaryTest, OlderDictionaryFileConvertsOnLoad) {
  TVardokStream s(LegacyDictionaryBytes());
  auto dic = TVClass_Dictionary::CreateRoot();
  dic->LoadVardokClassFromStream(s);
  EXPECT_EQ(StreamStringFormat(), 3);
  EXPECT_EQ(dic->Descriptor(), QStringLiteral("OLD"));
  EXPECT_EQ(dic->Description()->DisplayName(), QStringLiteral("Old codes"));
  EXPECT_EQ(dic->Description()->Delimiters(), QStringLiteral(",;"));
  ASSERT_EQ(dic->Codes()->Count(), 2);
  TVClass_DictionaryCode* z = dic->Codes()->SEARCH_SearchCode(QStringLiteral("z"), false);
  ASSERT_TRUE(z);
  EXPECT_EQ(z->SymbolLogGroup(), 5);
  TVClass_DictionaryCodeDef* def = z->CodeDefs()->DefaultCodeDef();
  EXPECT_EQ(def->Sign()->Intensity(), 0);
  EXPECT_EQ(def->Sign()->Sign1(), 12);
  EXPECT_EQ(def->Graphic()->SymbolNumber(), 7);
  EXPECT_EQ(def->Norm(), QStringLiteral("Z-norm"));
  EXPECT_EQ(z->DefaultLong(), QStringLiteral("zed"));
  EXPECT_EQ(z->TranslationLong(2, false), QStringLiteral("zed en"));
  EXPECT_EQ(dic->SEARCH_DefaultLong(QStringLiteral("a"), false), QStringLiteral("alpha"));
  EXPECT_EQ(dic->PARAMS_GetPlusTranslation(0, true), QStringLiteral("and"));

  // Saved again, it is a current file that reads back the same.
  TVardokStream again;
  dic->SaveVardokClassToStream(again);
  again.SetPosition(0);
  auto back = TVClass_Dictionary::CreateRoot();
  back->LoadVardokClassFromStream(again);
  EXPECT_TRUE(back->Compare_ClassIdenticalWith(dic.get()));
}

TEST_F(DictionaryTest, DamagedOlderDictionaryFilesFailCleanly) {
  const QByteArray whole = LegacyDictionaryBytes();
  for (qint32 n = 21; n < whole.size(); ++n) {
    TVardokStream cut(whole.left(n));
    auto dic = TVClass_Dictionary::CreateRoot();
    EXPECT_ANY_THROW(dic->LoadVardokClassFromStream(cut)) << n;
    EXPECT_EQ(StreamStringFormat(), 3) << n;
  }
}

}  // namespace
