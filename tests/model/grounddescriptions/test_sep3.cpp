// The SEP3 code tree: parsing, code resolution, the syntax check, matching,
// translation and component shares.

#include <gtest/gtest.h>

#include "core/date_format_settings.h"
#include "core/ground_shares.h"
#include "model/grounddescriptions/sep3_tree.h"
#include "sep3_fixture.h"

namespace {

using SEP3Tree = SEP3Fixture;

// "," as the decimal separator while it lives.
struct TCommaDecimals {
  // Saved has to be copied before the separator changes, because the settings are global and the
  // destructor has nothing else to restore them from.
  TCommaDecimals() : Saved(*DateFormatSettings()) {
    TDateFormatSettings comma = Saved;
    comma.DecimalSeparator = u',';
    SetDateFormatSettings(comma);
  }
  // Runs on every way out of the test body, also when an ASSERT returns early, so a later test
  // does not inherit the comma.
  ~TCommaDecimals() { SetDateFormatSettings(Saved); }
  const TDateFormatSettings Saved;
};

// In the dumps "¥" is the root, "¶" joins the operands of a comma, "-" those of a transition, and
// "@" holds what stood in a bracket after a code. A transition binds tighter than a comma: "a,b-c"
// gives "¥[¶[a,-[b,c]]]". A bracket with no code before it leaves no node of its own but still
// groups, as "a,(b,c)" shows, and a second bracket nests inside the first, as in "a(b)(c)".
TEST_F(SEP3Tree, TextsParseToTheirTrees) {
  const struct {
    // The dictionary decides what separates: under NOCOMMA "1,5" stays a single node, while under
    // S3PETRO a comma splits the text.
    const char* Dic;
    const char* Text;
    const char* Tree;
  } cases[] = {
      {"S3PETRO", "Ms,fs(gs)", "¥[¶[Ms,fs[@[gs]]]]"},
      {"S3PETRO", "fS-mS", "¥[-[fS,mS]]"},
      {"S3PETRO", "a-b-c", "¥[-[a,b,c]]"},
      {"S3PETRO", "a,b-c", "¥[¶[a,-[b,c]]]"},
      {"S3PETRO", "(fS-mS)(u)", "¥[-[fS,mS,@[u]]]"},
      {"S3PETRO", "a(b)(c)", "¥[a[@[b,@[c]]]]"},
      {"S3PETRO", "(u)", "¥[u]"},
      {"S3PETRO", "fS,", "¥[¶[fS,]]"},
      {"S3PETRO", "a,(b,c)", "¥[¶[a,¶[b,c]]]"},
      {"S3PETRO", "fS+mS", "¥[-[fS,mS]]"},
      {"S3PETRO", "G(fS,u)", "¥[G[@[¶[fS,u]]]]"},
      {"NOCOMMA", "1,5", "¥[1,5]"},
  };
  for (const auto& c : cases) {
    auto tree = TVardokTreeSEP3::CreateRoot();
    tree->CreateTree(QString::fromLatin1(c.Dic), QString::fromUtf8(c.Text), 0, 0, false);
    // Has to be an ASSERT, since the lines below go on to use the node.
    ASSERT_TRUE(tree->FirstNode()) << c.Text;
    EXPECT_EQ(Dump(tree->FirstNode()), QString::fromUtf8(c.Tree)) << c.Text;
    EXPECT_EQ(tree->VardokType, VardokFormulaType::SEP3Syntax);
  }
  // The attribute group after a bracketed transition applies to its members.
  auto tree = TVardokTreeSEP3::CreateRoot();
  tree->CreateTree(QStringLiteral("S3PETRO"), QStringLiteral("(fS-mS)(u)"), 0, 0, false);
  // Goes from the root to "-" and on to fS. The group is the third child of "-", so a sibling of
  // fS and not its child, and HasAttribut must find it from there.
  TVClass_VardokTreeNode* fS = tree->FirstNode()->GetFirstChild()->GetFirstChild();
  TVClass_VardokTreeNode* group = nullptr;
  EXPECT_TRUE(TVardokTreeSEP3::HasAttribut(fS, group));
  // The group node's own text is the character U+009C, which the dump shows as "@".
  EXPECT_EQ(group->Text(), QString(QChar(0x009C)));
  // An empty text or an unloaded dictionary leave the tree as it was.
  tree->CreateTree(QStringLiteral("S3PETRO"), QStringLiteral("   "), 0, 0, false);
  tree->CreateTree(QStringLiteral("NOTLOADED"), QStringLiteral("a"), 0, 0, false);
  EXPECT_EQ(Dump(tree->FirstNode()), QStringLiteral("¥[-[fS,mS,@[u]]]"));
}

TEST_F(SEP3Tree, NodesResolveIntoCodesAndNumbers) {
  const struct {
    const char* Text;  // the node is the last code node in depth-first order
    // Expected info.Err, except for "fS(50%)", whose 0 is replaced by 4017 in the loop.
    qint32 Err;
    TSEP3_CodeType Type;
    const char* Klar;
  } cases[] = {
      {"fS", 0, sct_Code, "Feinsand"},
      {"P:fS", 0, sct_Code, "Feinsand"},
      {"P:", 4016, sct_Unknown, ""},
      {"fS(10.5)", 0, sct_Zahl, "10.5m"},
      {"fS(50%)", 0, sct_Unknown, ""},  // no type parameter of option 5: no types
      {"fS(5.5%)", 4014, sct_Unknown, ""},
      {"fS(1.123456)", 4015, sct_Unknown, ""},
      {"fS,12", 4080, sct_Unknown, ""},
      {"zz", 1857, sct_Unknown, "zz"},
      {"fS?", 0, sct_Code, "Feinsand?"},
  };
  for (const auto& c : cases) {
    auto tree = TVardokTreeSEP3::CreateRoot();
    tree->CreateTree(QStringLiteral("S3PETRO"), QString::fromLatin1(c.Text), 0, 0, false);
    TVClass_VardokTreeNode* last = nullptr;
    // For "fS(10.5)" this ends at the number in the bracket and not at fS, so the row tests how
    // the attribute resolves.
    for (TVClass_VardokTreeNode* n = tree->FirstNode(); n; n = n->GetNext()) last = n;
    TSEP3_NodeCodeInfo info;
    // True only says that the node is a code node. A code that does not resolve, such as "zz",
    // also returns true and carries its problem in info.Err.
    ASSERT_TRUE(tree->GetNodeCodeInfo(last, 0, Klartext, info)) << c.Text;
    EXPECT_EQ(info.Err, c.Err == 0 && QByteArray(c.Text) == "fS(50%)" ? 4017 : c.Err) << c.Text;
    // Type and Klar are compared only for rows with Err 0 and a type other than sct_Unknown; in
    // the other rows these two columns have no effect.
    if (c.Err == 0 && c.Type != sct_Unknown) {
      EXPECT_EQ(info.TheType, c.Type) << c.Text;
      EXPECT_EQ(info.Klar, QString::fromLatin1(c.Klar)) << c.Text;
    }
  }
  auto tree = TVardokTreeSEP3::CreateRoot();
  tree->CreateTree(QStringLiteral("S3PETRO"), QStringLiteral("P:fS"), 0, 0, false);
  TSEP3_NodeCodeInfo info;
  // This overload takes no output arguments beyond info. The prefix "P:" ends up in HasSZ and
  // DicDesc, and TheCode holds the bare "fS".
  ASSERT_TRUE(tree->GetNodeCodeInfo(tree->FirstNode()->GetFirstChild(), info));
  EXPECT_TRUE(info.HasSZ);
  EXPECT_EQ(info.DicDesc, QStringLiteral("S3PETRO"));
  EXPECT_EQ(info.TheCode, QStringLiteral("fS"));
  EXPECT_FALSE(tree->GetNodeCodeInfo(tree->FirstNode(), info));  // the root is no code
}

TEST_F(SEP3Tree, SyntaxCheckFindsTheFirstProblem) {
  const struct {
    const char* Dic;
    const char* Text;
    // ErrorNumber is the main message and ErrorNumber2 its detail, 0 if there is none. Several
    // texts share 1853 and differ only in the detail: "fS," gives 4008, ",fS" gives 4009 and
    // "fS,,mS" gives 4010.
    qint32 Error;
    qint32 Error2;
    // Layer depths handed in through info. With 2 and 5 the number in "X(7)" lies outside the
    // layer and gives 4038; with both at 0 the same text passes, so 0 and 0 switch the comparison
    // off.
    double Top, Bottom;
  } cases[] = {
      {"S3PETRO", "", 0, 0, 0, 0},
      {"S3PETRO", "fS,", 1853, 4008, 0, 0},
      {"S3PETRO", ",fS", 1853, 4009, 0, 0},
      {"S3PETRO", "fS,,mS", 1853, 4010, 0, 0},
      {"S3PETRO", "fS mS", 1853, 4010, 0, 0},
      {"S3PETRO", "fS(u)mS", 4011, 0, 0, 0},
      {"S3PETRO", "fS,-mS", 1853, 4012, 0, 0},
      {"S3PETRO", "fS-,mS", 1853, 4013, 0, 0},
      {"S3PETRO", "fS(u", 2650, 0, 0, 0},
      {"S3PETRO", "zz", 1857, 0, 0, 0},
      {"S3PETRO", "fS,12", 4080, 0, 0, 0},
      {"S3PETRO", "X(5.0-4.0)", 4052, 0, 0, 0},
      {"S3PETRO", "X(1-2-3)", 4050, 0, 0, 0},
      {"S3PETRO", "X(4.0-5.0)", 0, 0, 0, 0},
      {"S3PETRO", "X(10.255)", 4039, 0, 0, 0},
      {"S3PETRO", "X(7)", 4038, 0, 2, 5},
      {"S3PETRO", "X(7)", 0, 0, 0, 0},
      {"S3PETRO", "fS(u)", 0, 0, 0, 0},
      {"S3PETRO", "fS-mS(u)", 0, 0, 0, 0},
      {"S3PETRO", "fS(G)", 4025, 4026, 0, 0},
      {"S3PETRO", "u,fS", 4031, 4032, 0, 0},
      {"S3PETRO", "fS,u", 4027, 4032, 0, 0},
      {"S3PETRO", "fS(lag)", 4025, 4026, 0, 0},
      {"S3PETRO", "Sx(lag)", 4029, 4030, 0, 0},
      {"S3PETRO", "(fS,mS)(nf)", 4047, 0, 0, 0},
      {"S3PETRO", "fS(nf)", 0, 0, 0, 0},
      {"S3PETRO", "Z(1,2,3)", 4053, 0, 0, 0},
      {"S3PETRO", "Z(1)", 0, 0, 0, 0},
      {"S3SART", "dn", 4033, 4452, 0, 0},
      {"S3SART", "lag(dn)", 0, 0, 0, 0},
  };
  for (const auto& c : cases) {
    auto tree = TVardokTreeSEP3::CreateRoot();
    // A fresh info for each row, because it carries the depths in and the error numbers out.
    TTV_ValidInfo info;
    info.InLayerTop = c.Top;
    info.InLayerBottom = c.Bottom;
    // CheckSyntax parses the text itself, so no CreateTree call is needed before it.
    TVClass_VardokTreeNode* at = tree->CheckSyntax(QString::fromLatin1(c.Dic), false, QString::fromLatin1(c.Text), info);
    EXPECT_EQ(info.ErrorNumber, c.Error) << c.Text;
    EXPECT_EQ(info.ErrorNumber2, c.Error2) << c.Text;
    // The returned node and the error number must agree: a node comes back exactly when
    // ErrorNumber is not 0. The empty text is valid and returns null.
    EXPECT_EQ(at != nullptr, c.Error != 0) << c.Text;
    // Walks the tree after failed checks too: no node may be left with the single character U+00C3
    // or U+00C4 as its text, however early the check stopped.
    for (TVClass_VardokTreeNode* n = tree->FirstNode(); n; n = n->GetNext()) {
      EXPECT_NE(n->Text(), QString(QChar(0x00C3))) << c.Text;
      EXPECT_NE(n->Text(), QString(QChar(0x00C4))) << c.Text;
    }
  }
}

TEST_F(SEP3Tree, LayerTypeAsAttributeOfASubLayerNamesTheLayerTypeField) {
  auto tree = TVardokTreeSEP3::CreateRoot();
  TTV_ValidInfo info;
  // Must be set before the check. Without it the same text "Sx(lag)" gives 4029 with 4030, as in
  // the table of the test above.
  info.InLayerSubLayer = true;
  TVClass_VardokTreeNode* at = tree->CheckSyntax(QStringLiteral("S3PETRO"), false, QStringLiteral("Sx(lag)"), info);
  ASSERT_TRUE(at);
  EXPECT_EQ(at->Text(), QStringLiteral("lag"));
  EXPECT_EQ(info.ErrorNumber, 4051);
  // An error between two nodes names both: the attribute is the returned node, and the code it
  // belongs to is in ErrorRelNode.
  EXPECT_EQ(static_cast<TVClass_VardokTreeNode*>(info.ErrorRelNode)->Text(), QStringLiteral("Sx"));
  // The two carriage returns end the main message even when no detail follows them.
  EXPECT_EQ(tree->GetErrorMsgKAB(info), GetMsgText(4051) + QStringLiteral("\r\r"));
  // "lag" is a code of the petrography too, without the types "Attri_A"/"Attri_B".
  EXPECT_FALSE(tree->IsSubLayerNode(at));
}

TEST_F(SEP3Tree, TransitionWithoutCommonIdNamesTheEarlierCode) {
  auto tree = TVardokTreeSEP3::CreateRoot();
  TTV_ValidInfo info;
  TVClass_VardokTreeNode* at = tree->CheckSyntax(QStringLiteral("S3PETRO"), false, QStringLiteral("fS-gS"), info);
  ASSERT_TRUE(at);
  // The later code of the transition is returned as the faulty one, while the message text names
  // the earlier code, fS.
  EXPECT_EQ(at->Text(), QStringLiteral("gS"));
  EXPECT_EQ(info.ErrorNumber, 4018);
  EXPECT_EQ(info.ErrorNumber2, 4019);
  EXPECT_EQ(info.ErrorExtInfo, QStringLiteral("10"));
  EXPECT_TRUE(tree->GetErrorMsg(info).startsWith(GetMsgTextFmt(4018, {QStringLiteral("fS")}) + QStringLiteral("\r\r")));
  QStringList allowed;
  // Works from the info that the failed check has filled. The entries have the form "Feinsand
  // (fS)", and the rejected gS must not be offered.
  EXPECT_TRUE(tree->FillErrorShowList(info, allowed));
  EXPECT_TRUE(allowed.contains(QStringLiteral("Feinsand (fS)")));
  EXPECT_FALSE(allowed.contains(QStringLiteral("Grobsand (gS)")));

  // Without the separator stage the trailing comma is an empty operand.
  TTV_ValidInfo skip;
  auto t2 = TVardokTreeSEP3::CreateRoot();
  t2->CreateTree(QStringLiteral("S3PETRO"), QStringLiteral("fS,"), 0, 0, false);
  // Checks the tree that CreateTree has built. The full check reports "fS," as 1853 with 4008;
  // with the first stage left out, the empty second operand of "¶" is met later and gives 4002.
  TVClass_VardokTreeNode* empty = t2->CheckSyntaxSEP3(skip, 1);
  ASSERT_TRUE(empty);
  EXPECT_EQ(skip.ErrorNumber, 4002);
  EXPECT_TRUE(empty->Text().isEmpty());
}

TEST_F(SEP3Tree, CodesMatchPatternsAndFilters) {
  // Builds a resolved code by hand, so matching can be tested without parsing a text. The returned
  // pointer is a temporary that lives until the end of the full expression, long enough for the
  // call that dereferences it.
  auto info = [](const char* code, qint32 zahl = 0, QChar mark = u' ', TSEP3_CodeType type = sct_Code) {
    auto i = std::make_unique<TSEP3_NodeCodeInfo>();
    i->TheCode = QString::fromLatin1(code);
    i->Zahl = zahl;
    i->FZ = mark;
    i->TheType = type;
    return i;
  };
  const struct {
    const char* Pattern;
    const char* Code;
    bool Match;
  } cases[] = {{"G%", "G", true},   {"G%", "Gs", true},  {"G%", "Gr", true}, {"G%", "fG", false},
               {"_S", "fS", true},  {"_S", "mS", true},  {"_S", "S", false}, {"_S", "gfS", false},
               {"gs", "Gs", false}, {"gs", "gs", true}};
  // "%" stands for any run of characters, also an empty one, so "G%" matches "G". "_" stands for
  // exactly one, so "_S" matches "fS" but neither "S" nor "gfS". Case counts. The two empty filter
  // lists restrict nothing.
  for (const auto& c : cases)
    EXPECT_EQ(TVardokTreeSEP3::CodeMatching(*info(c.Code), nullptr, QString::fromLatin1(c.Pattern), {}, {}), c.Match)
        << c.Pattern << " " << c.Code;
  // A code with Zahl 0 counts as quantity 3, so the filter "3" accepts it and "2" does not. A
  // number node with the same Zahl is accepted by "2".
  EXPECT_TRUE(TVardokTreeSEP3::CodeQuantOK(*info("fS"), {QStringLiteral("3")}));
  EXPECT_FALSE(TVardokTreeSEP3::CodeQuantOK(*info("fS"), {QStringLiteral("2")}));
  EXPECT_TRUE(TVardokTreeSEP3::CodeQuantOK(*info("5", 0, u' ', sct_Zahl), {QStringLiteral("2")}));
  // A blank in the filter stands for a code without a mark.
  EXPECT_TRUE(TVardokTreeSEP3::CodeFZOK(*info("fS"), {QStringLiteral(" ")}));
  EXPECT_FALSE(TVardokTreeSEP3::CodeFZOK(*info("fS"), {QStringLiteral("?")}));
  // "intree" needs a dictionary to look up the tree; with null even the code named in the pattern
  // does not match.
  EXPECT_FALSE(TVardokTreeSEP3::CodeMatching(*info("fS"), nullptr, QStringLiteral("intreefS"), {}, {}));
  const TVClass_Dictionary* petro = VardokDictionaryRegistration->GetDictionaryByDescriptor(QStringLiteral("S3PETRO"));
  // The code named after "intree" matches as well as the codes below it, so G itself is accepted
  // along with fS and mS, but gS is not.
  for (const auto& [code, match] : std::initializer_list<std::pair<const char*, bool>>{
           {"fS", true}, {"mS", true}, {"G", true}, {"gS", false}})
    EXPECT_EQ(TVardokTreeSEP3::CodeMatching(*info(code), petro, QStringLiteral("intreeG"), {}, {}), match) << code;
  EXPECT_FALSE(TVardokTreeSEP3::CodeMatching(*info("fS"), petro, QStringLiteral("INTREEzz"), {}, {}));
  TVardokObjectCollection none;
  // Without patterns there is no match, unlike the empty filter lists above, which let everything
  // through.
  EXPECT_FALSE(TVardokTreeSEP3::CodeMatchingInList(none, nullptr, QStringLiteral("%"), {}, {}));
  EXPECT_FALSE(TVardokTreeSEP3::NodeCodeMatchingInList(*info("fS"), nullptr, {}, {}, {}));
}

TEST_F(SEP3Tree, TranslationMovesTheLayerTypeAndUsesTheLocaleSeparator) {
  // Has to outlive the loop, as the expected texts are written with a decimal comma: "10.5"
  // becomes "10,5m" and ".5" gains its leading zero, "0,5m".
  const TCommaDecimals comma;
  const struct {
    const char* Dic;
    const char* Text;
    // Adds a blank after a comma. An opening bracket brings its own blank in either case, which is
    // why "G,(fS-mS)" has two of them before the bracket.
    bool Blanks;
    const char* Plain;
  } cases[] = {
      {"S3SART", "lag(dn)", false, "dünn Lage"},
      {"S3PETRO", "fS(10.5)", false, "Feinsand 10,5m"},
      {"S3PETRO", "fS(.5)", false, "Feinsand 0,5m"},
      {"S3PETRO", "fS-mS", false, "Feinsand bis Mittelsand"},
      {"S3PETRO", "(fS-mS)", false, "Feinsand bis Mittelsand"},
      {"S3PETRO", "G,(fS-mS)", true, "Kies,  (Feinsand bis Mittelsand)"},
      {"S3PETRO", "fS,mS", true, "Feinsand, Mittelsand"},
      {"S3PETRO", "fS,mS", false, "Feinsand,Mittelsand"},
      {"S3PETRO", "fS(u)", false, "Feinsand (schluffig)"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(TranslateSEP3(QString::fromLatin1(c.Dic), false, QString::fromUtf8(c.Text), 0, Klartext, false, c.Blanks),
              QString::fromUtf8(c.Plain))
        << c.Text;
  // An unloaded dictionary gives an empty text. QString compares null and empty as equal, so
  // either result passes.
  EXPECT_EQ(TranslateSEP3(QStringLiteral("NOTLOADED"), false, QStringLiteral("fS"), 0, Klartext, false, false),
            QString());
}

TEST_F(SEP3Tree, EveryTranslatedTextHasBalancedBrackets) {
  const TCommaDecimals comma;
  const struct {
    const char* Text;
    const char* Plain;
  } cases[] = {
      // A bracket that holds more than the number keeps both its brackets.
      {"fS(u,10.5)", "Feinsand (schluffig, 10,5m)"},
      {"fS(10.5,u)", "Feinsand 10,5m, schluffig"},
      // A bracket that holds only the number still becomes a blank.
      {"fS(10.5)", "Feinsand 10,5m"},
      {"fS(u(10.5))", "Feinsand (schluffig 10,5m)"},
      // The code after the bracket belongs to a dictionary that is not loaded: its
      // bracket is not written, nor is the one that closes it.
      {"G(S:tmiF1)", "Kies"},
      {"G(S:tmiF1),fS", "Kies, Feinsand"},
      // A transition in brackets loses them inside an open bracket only.
      {"G(u,(fS-mS))", "Kies (schluffig, Feinsand bis Mittelsand)"},
      {"G(u),(fS-mS)", "Kies (schluffig),  (Feinsand bis Mittelsand)"},
  };
  for (const auto& c : cases) {
    const QString plain =
        TranslateSEP3(QStringLiteral("S3PETRO"), false, QString::fromUtf8(c.Text), 0, Klartext, false, true);
    EXPECT_EQ(plain, QString::fromUtf8(c.Plain)) << c.Text;
    qint32 depth = 0;
    // Checking only the final sum would accept ")(", which also ends at 0; the check inside the
    // loop catches a bracket that closes before one has opened.
    for (QChar ch : plain) {
      depth += ch == u'(' ? 1 : ch == u')' ? -1 : 0;
      EXPECT_GE(depth, 0) << c.Text;
    }
    EXPECT_EQ(depth, 0) << c.Text;
  }
}

TEST_F(SEP3Tree, ComponentSharesLeaveOutCodesAttributedByTypeOption8) {
  TWBO_GAnteile shares;
  TSEP3_Konsistenz k;
  CalculateSEP3GAnteile(QStringLiteral("S3PETRO"), QStringLiteral("fS,mS(t)"), 0, shares, k);
  // mS is attributed by "t", whose type has type option 8: only fS draws.
  ASSERT_EQ(shares.Count(), 1);
  EXPECT_EQ(shares.Item(0).Code, QStringLiteral("fS"));
  EXPECT_EQ(shares.Item(0).Percentage, 30);  // intensity 3 -> "$TRNUMB3"
  EXPECT_EQ(shares.Item(0).Sign1, 7);
  // Emptied so that the count below belongs to the next call alone. The same text without "(t)"
  // must give both codes, which shows that the attribute made the difference.
  shares.Clear();
  CalculateSEP3GAnteile(QStringLiteral("S3PETRO"), QStringLiteral("fS,mS"), 0, shares, k);
  EXPECT_EQ(shares.Count(), 2);
  shares.Clear();
  shares.AddAnteil(QStringLiteral("fS"), {}, {}, {}, 3, false, 2, 20, 0, 0, 1, 2, 0, 0);
  // The largest share stands in the middle on purpose of the order: 20, 30, 10 must leave one fS
  // entry with 30, so neither the first nor the last call wins.
  shares.AddAnteil(QStringLiteral("fS"), {}, {}, {}, 3, false, 3, 30, 0, 0, 1, 2, 0, 0);
  shares.AddAnteil(QStringLiteral("fS"), {}, {}, {}, 3, false, 1, 10, 0, 0, 1, 2, 0, 0);
  shares.AddAnteil(QStringLiteral("G"), {}, {}, {}, 0, false, 1, 10, 0, 0, 1, 2, 0, 0);
  shares.AddAnteil(QStringLiteral("G"), {}, {}, {}, 10, false, 1, 10, 0, 0, 0, 0, 0, 0xFFFFFF);
  // Only the second fS call brings 30, so the one remaining entry is fS and neither call for G has
  // left an entry.
  ASSERT_EQ(shares.Count(), 1);
  EXPECT_EQ(shares.Item(0).Percentage, 30);
}

}  // namespace

namespace {

// Damaged input of every shape parses, checks and translates without failing.
TEST_F(SEP3Tree, ArbitraryTextsNeverBreakTheTree) {
  // Separators, brackets, digits, marks and code letters are mixed, so that valid codes and broken
  // structures both turn up.
  const QString alphabet = QStringLiteral("(),-+/ fSmSuGX12.%?!<>'P:lag");
  // The fixed seed yields the same 3000 texts in each run, so a failing text can be reproduced.
  quint32 seed = 12345;
  auto next = [&] {
    // Unsigned arithmetic wraps at 32 bits by definition. The upper bits are returned because the
    // low bits of such a generator repeat quickly; results lie between 0 and 32767.
    seed = seed * 1103515245u + 12345u;
    return (seed >> 16) & 0x7FFF;
  };
  for (int i = 0; i < 3000; ++i) {
    QString text;
    // Lengths run from 0 to 23, so the empty text is covered too.
    const int length = int(next() % 24);
    for (int k = 0; k < length; ++k) text += alphabet[int(next() % alphabet.size())];
    for (const char* dic : {"S3PETRO", "S3SART"}) {
      auto tree = TVardokTreeSEP3::CreateRoot();
      TTV_ValidInfo info;
      // Depths other than 0 keep the comparison of numbers with the layer switched on.
      info.InLayerTop = 1;
      info.InLayerBottom = 3;
      TVClass_VardokTreeNode* at = tree->CheckSyntax(QString::fromLatin1(dic), false, text, info);
      EXPECT_EQ(at != nullptr, info.ErrorNumber != 0) << text.toStdString();
      for (TVClass_VardokTreeNode* n = tree->FirstNode(); n; n = n->GetNext())
        ASSERT_TRUE(n->Text() != QString(QChar(0x00C3)) && n->Text() != QString(QChar(0x00C4))) << text.toStdString();
      // The result is dropped on purpose: any text is acceptable here as long as the call returns.
      // The same holds for the shares below.
      TranslateSEP3(QString::fromLatin1(dic), false, text, 0, Klartext, true, true);
      TWBO_GAnteile shares;
      TSEP3_Konsistenz k;
      CalculateSEP3GAnteile(QString::fromLatin1(dic), text, 0, shares, k);
    }
  }
}

}  // namespace
