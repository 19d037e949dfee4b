/*
 * Gives each test its own temporary folder and a dictionary registration that reads from it.
 * Install builds a dictionary in memory, writes it there as a .GSD file and loads it back by
 * descriptor, so tests work with what survived saving and loading. The registration must exist
 * before the first Install and is freed in TearDown, before the folder goes with the fixture. Dump
 * is independent of this and turns a parsed tree into text that is easy to compare.
 */
#pragma once
// Small SEP3 dictionaries in a temporary system-library folder, loaded through
// the global dictionary registration.

#include <gtest/gtest.h>

#include <QTemporaryDir>
#include <initializer_list>

#include "model/dictionaries/dictionary_fixture.h"
#include "model/dictionaries/id_list.h"
#include "framework/persistent/node_tree.h"
#include "model/objecttypes/dictionary_registration.h"

// The lists hold type numbers: the types a code has, those it may be joined with and those it
// takes as attributes. They refer to temporary arrays, so an entry must not be kept beyond the
// Install call it is written in.
struct TSEP3TestCode {
  const char* Code;
  const char* Long;
  std::initializer_list<qint32> Types;
  std::initializer_list<qint32> Transitions;
  std::initializer_list<qint32> Attributes;
};

struct TSEP3TestType {
  quint32 ID;
  const char* Name;
  quint32 Option;
};

class SEP3Fixture : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { RegisterDictionaryTestClasses(); }
  void SetUp() override {
    ASSERT_TRUE(FDir.isValid());
    // Comes before the Install calls, which load through this global registration.
    CreateVardokDictionaryRegistration(Folder());
    // Petrography: main components (type 2), attributes (30), numbers (72, type option 4).
    Install("S3PETRO", "(),-+/",
            {{"fS", "Feinsand", {2}, {10}, {30, 72}},
             {"mS", "Mittelsand", {2}, {10}, {30, 72}},
             {"gS", "Grobsand", {2}, {11}, {30}},
             {"G", "Kies", {2}, {10}, {30}},
             {"u", "schluffig", {30}, {10}, {}},
             {"t", "tonig", {30, 8}, {10}, {}},
             {"X", "Probe", {2}, {10}, {72}},
             {"Ms", "Mergelstein", {2}, {10}, {30}},
             {"fs", "feinsandig", {30}, {10}, {}},
             {"gs", "grobsandig", {30}, {10}, {}},
             {"lag", "Lage", {86}, {10}, {}},
             {"Sx", "Sand X", {2}, {10}, {30, 86}},
             {"nf", "Nachfall", {30}, {10}, {}},
             {"Z", "Zahlcode", {2}, {10}, {73}}},
            {{2, "Haupt", 2}, {72, "Zahl", 4}, {73, "Anzahl", 4}, {30, "Attri", 0}, {8, "Ohne", 8}},
            [](TVClass_Dictionary& d) {
              AddParam(d, QStringLiteral("$TRMINUS"), QStringLiteral(" bis "));
              AddParam(d, QStringLiteral("$TRNUMB3"), QStringLiteral("30"));
              // Signs for the component shares: fS and mS draw, with intensity 3.
              for (const char* c : {"fS", "mS"}) {
                // Runs on the dictionary being built, before it is saved, so the signs and the
                // tree below reach the file too.
                TVClass_DictionaryCodeDef* def = d.Codes()->SEARCH_SearchCode(QString::fromLatin1(c), false)->CodeDefs()->DefaultCodeDef();
                def->Sign()->SetPVByte(1, 3);
                def->Sign()->SetPVWord16(2, 7);
              }
              // A code tree: the code node G holds fS and mS below it.
              TVClass_DictionaryTreeNode* g = d.DictionaryTree()->RootNode()->ChildNodes()->AddNode();
              // Nodes name their code as text; G, fS and mS are all defined in the list above.
              g->SetNodeType(dicttn_code);
              g->SetNodeName(QStringLiteral("G"));
              for (const char* c : {"fS", "mS"}) {
                TVClass_DictionaryTreeNode* n = g->ChildNodes()->AddNode();
                n->SetNodeType(dicttn_code);
                n->SetNodeName(QString::fromLatin1(c));
              }
            });
    // "dn" has type 30, which "lag" lists as an attribute. "lag" also exists in S3PETRO, so a test
    // has to name the dictionary it means.
    Install("S3SART", "(),-", {{"lag", "Lage", {86}, {10}, {30}}, {"dn", "dünn", {30}, {10}, {}}},
            {{86, "Schichtart", 0}, {30, "Attri", 0}});
    // A dictionary whose delimiters lack the comma, for tests of that case.
    Install("NOCOMMA", "()-", {{"a", "a", {2}, {}, {}}}, {});
  }
  void TearDown() override { FreeVardokDictionaryRegistration(); }
  // Ends in a slash, so callers append the bare file name.
  QString Folder() const { return FDir.path() + QLatin1Char('/'); }

  // Codes and types go in first, then the runtimes are prepared, then AMore may change the result,
  // and saving comes last. The pointer returned is the loaded dictionary, not the one built here;
  // changes made to it later do not reach the file.
  TVClass_Dictionary* Install(const char* ADesc, const char* ADelims, std::initializer_list<TSEP3TestCode> ACodes,
                              std::initializer_list<TSEP3TestType> ATypes,
                              const std::function<void(TVClass_Dictionary&)>& AMore = nullptr) {
    auto dic = MakeDictionary(QString::fromLatin1(ADesc), {}, QString::fromLatin1(ADelims));
    for (const auto& c : ACodes) {
      TVClass_DictionaryCode* code = dic->Codes()->CODE_Add(QString::fromLatin1(c.Code), QString::fromUtf8(c.Long), QString());
      code->SetTranslateNumberType(dctnu_Anteil1);
      for (qint32 id : c.Types) code->CodeTypes()->Types()->AddID(id);
      for (qint32 id : c.Transitions) code->CodeTypes()->Transitions()->AddID(id);
      for (qint32 id : c.Attributes) code->CodeTypes()->Attributes()->AddID(id);
    }
    for (const auto& t : ATypes) {
      auto* p = dic->TypeParams()->AddClassToCollection<TVClass_DictionaryTypeParam>();
      p->SetTypeID(t.ID);
      p->SetTypeName(QString::fromLatin1(t.Name));
      p->SetTypeOption(t.Option);
      // A type lists itself in all three roles: type 72 gets 72 as type, transition and attribute.
      p->TypeTypes()->Types()->AddID(qint32(t.ID));
      p->TypeTypes()->Transitions()->AddID(qint32(t.ID));
      p->TypeTypes()->Attributes()->AddID(qint32(t.ID));
    }
    // Done once all codes are in and before AMore, which already searches them.
    dic->Codes()->PrepareRuntimes();
    if (AMore) AMore(*dic);
    // The file name is the descriptor plus ".GSD"; the load in the next step passes just the
    // descriptor.
    dic->SaveVardokClassToFile(Folder() + QString::fromLatin1(ADesc) + QStringLiteral(".GSD"));
    return VardokDictionaryRegistration->LoadStreamDictionary(QString::fromLatin1(ADesc));
  }

  // The tree as text: a node, then its children in brackets; U+009C shows as "@".
  static QString Dump(const TVClass_VardokTreeNode* ANode) {
    // A node "G" with the children "fS" and "mS" gives "G[fS,mS]"; a leaf gives its bare text
    // without brackets.
    QString t = ANode->Text();
    t.replace(QChar(0x009C), u'@');
    // A node may have no item collection at all, which counts as having no children.
    const qint32 n = ANode->Items() ? ANode->Items()->NodeCount() : 0;
    if (n == 0) return t;
    QStringList children;
    for (qint32 i = 0; i < n; ++i) children << Dump(ANode->Items()->Node(i));
    return t + u'[' + children.join(u',') + u']';
  }

  QTemporaryDir FDir;
};
