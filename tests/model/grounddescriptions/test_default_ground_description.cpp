// A fresh installation's system library carries a ground description: its
// configuration loads at start and its SEP3 texts check, translate and describe.

#include <gtest/gtest.h>

#include <QTemporaryDir>
#include <random>

#include "model/dictionaries/dictionary_fixture.h"
#include "framework/persistent/valid_info.h"
#include "model/grounddescriptions/default_ground_description.h"
#include "model/grounddescriptions/sep3_tree.h"
#include "model/grounddescriptions/ugl_conf.h"
#include "model/grounddescriptions/ugl_configs.h"
#include "model/grounddescriptions/ugl_ground_description.h"
#include "model/grounddescriptions/xslt_transform.h"
#include "model/objecttypes/dictionary_registration.h"
#include "model/objecttypes/object_type_definitions.h"
#include "model/objecttypes/object_type_definitions_file.h"
#include "model/syslib/default_system_library.h"
#include "model/tables/table.h"
#include "model/tables/table_structure.h"

namespace {

// Writes the default system library into an empty folder and then loads it in the order of a
// program start: object type definitions, dictionaries, ground description configurations. Tests
// therefore see the shipped files and not hand-made ones.
class DefaultGroundDescription : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { RegisterDictionaryTestClasses(); }
  void SetUp() override {
    ASSERT_TRUE(FDir.isValid());
    Syslib = FDir.path() + QStringLiteral("/SYSLIB/");
    // The program links every library whole, so the library's own registration runs;
    // a test links only what it names.
    RegisterDefaultSystemLibraryContribution(QStringLiteral("ground descriptions"),
                                             AddGroundDescriptionToDefaultSystemLibrary);
    const QStringList written = WriteDefaultSystemLibrary(Syslib);
    ASSERT_TRUE(written.contains(Syslib + QStringLiteral("BOREUGL.UGL"))) << written.join(u' ').toStdString();
    // What core start does with the files.
    Definitions = LoadObjectTypeDefinitionsFile(Syslib);
    // The global gets a plain pointer while the fixture keeps ownership, so TearDown has to reset
    // it before Definitions is destroyed.
    SetGlobalObjectTypeDefinitions(Definitions.get());
    Definitions->CheckObjectTypeStructures();
    CreateVardokDictionaryRegistration(Syslib);
    LoadVardokUGLConfigs(Syslib, GroundDescriptionStructureDescriptors());
  }
  // Takes things down in the reverse order of SetUp. The style sheet cache outlives a single test,
  // so it is emptied as well.
  void TearDown() override {
    FreeVardokUGLConfigs();
    FreeVardokDictionaryRegistration();
    SetGlobalObjectTypeDefinitions(nullptr);
    XSLTClearCache();
  }
  QTemporaryDir FDir;
  QString Syslib;
  std::unique_ptr<TVClass_ObjectTypeDefinitions> Definitions;
};

TEST_F(DefaultGroundDescription, AFreshInstallationParsesAndTranslatesALayerDescription) {
  EXPECT_EQ(GroundDescriptionStructureDescriptors(), QStringList({"BOREUGL"}));
  TVClass_UGL_Conf* conf = VardokUGLConfigs->FindUGL(QStringLiteral("BOREUGL"));
  ASSERT_TRUE(conf);
  TVClass_DictionaryRegistrationItem* petro =
      VardokDictionaryRegistration->GetRegistrationItemByDescriptor(QStringLiteral("S3PETRO"));
  ASSERT_TRUE(petro);
  EXPECT_TRUE(petro->IsSEP3());
  // The dictionaries are loaded explicitly, since the translations below depend on them.
  for (const char* d : {"S3PETRO", "S3FARBE", "S3SART", "S3WECHS"})
    ASSERT_TRUE(VardokDictionaryRegistration->LoadStreamDictionary(QString::fromLatin1(d))) << d;

  // The "-" between two codes is read as "to", and the attribute group stays in brackets behind
  // its noun.
  EXPECT_EQ(TranslateSEP3(QStringLiteral("S3PETRO"), false, QStringLiteral("fS-mS(u)"), 0, Klartext, false, true),
            QStringLiteral("fine sand to medium sand (silty)"));
  // Layer types read differently: the attribute goes in front of the noun and the brackets
  // disappear.
  EXPECT_EQ(TranslateSEP3(QStringLiteral("S3SART"), false, QStringLiteral("lag(dn)"), 0, Klartext, false, true),
            QStringLiteral("thin layer"));
  auto tree = TVardokTreeSEP3::CreateRoot();
  TTV_ValidInfo info;
  // CheckSyntax returns true when it finds an error, so false is the good result here. The second
  // text fails because it begins with "u", an attribute, where a main code is expected.
  EXPECT_FALSE(tree->CheckSyntax(QStringLiteral("S3PETRO"), false, QStringLiteral("G,fS(u,t)"), info));
  EXPECT_EQ(info.ErrorNumber, 0);
  EXPECT_TRUE(tree->CheckSyntax(QStringLiteral("S3PETRO"), false, QStringLiteral("u,G"), info));
  EXPECT_EQ(info.ErrorNumber, 4031);

  // A layer of a borehole in the new table gets its text from the configuration's style sheet.
  auto table = TVClass_Table::CreateRoot();
  // The structure is copied into the table; the temporary it comes from ends with this statement.
  table->GetTableStructure()->AssignClass(conf->CreateLayerTableStructure(false).get());
  // The class data is in the table before a borehole is added, because a borehole finds its
  // configuration and standard through the table.
  table->SetTableClassData(TV_Vardok::Create(TVClass_UGL_ObjectGroundDescription::StaticClass()));
  auto* gd = static_cast<TVClass_UGL_ObjectGroundDescription*>(table->GetTableClassData());
  auto* borehole = gd->UGL_Boreholes()->AddClassToCollection<TVClass_UGL_Borehole>();
  ASSERT_TRUE(borehole->UGL_Config_Standard());
  auto* layer = borehole->LayerData()->UGL_Layers()->AddClassToCollection<TVClass_UGL_Layer>();
  layer->SetBottom(2.5);
  TVClass_UGL_GroundType* g = layer->UGL_Description()->MainGroundType();
  g->SetGroundTypeID(1);
  // Creates the property entries of ground type 1. The FindProperty calls below use their result
  // without a null test and rely on this step.
  g->PrepareNeededProperties(1, true);
  g->UGL_Properties()->FindProperty(1)->SetPropValue(QStringLiteral("fS(u),G"));
  g->UGL_Properties()->FindProperty(2)->SetPropValue(QStringLiteral("bn"));
  TTV_ValidInfo check;
  EXPECT_TRUE(layer->ClassIsValid(layer, &check)) << check.ErrorMessage.toStdString();
  EXPECT_TRUE(g->ClassIsValid(g, &check)) << check.ErrorMessage.toStdString();
  layer->GenerateDescription();
  // Property 1 gives "fine sand (silty), gravel" and property 2 gives "brown"; the style sheet
  // joins them with a semicolon.
  EXPECT_EQ(layer->Description(), QStringLiteral("fine sand (silty), gravel; brown"));
}

}  // namespace

namespace {

// Depth of "(" over ")" never below zero and zero at the end.
bool BracketsBalanced(const QString& AText) {
  qint32 depth = 0;
  for (QChar c : AText) {
    // The early return catches a wrong order that equal counts would hide: in "a)(b" the depth
    // drops to -1 at the first bracket. An empty text counts as balanced.
    if (c == u'(') ++depth;
    else if (c == u')' && --depth < 0) return false;
  }
  return depth == 0;
}

// Layer texts made of the library's codes: attribute groups, nested groups, bracketed
// transitions, numbers, codes of other and of unknown dictionaries, and stray brackets.
class TLayerTextGenerator {
 public:
  // By default the codes of all the library's dictionaries, of the unloaded S3STRAT and
  // unknown ones, numbers, nested groups and now and then a bracket too many or too few;
  // plain: one attribute group a code and codes joined by "," and "-", as the syntax
  // check accepts them.
  explicit TLayerTextGenerator(quint32 ASeed)
      : TLayerTextGenerator(ASeed,
                            {"G", "fS", "mS", "gS", "S", "U", "T", "H", "X", "Y", "fG", "mG", "gG", "A", "bn",
                             "gr", "rt", "lag", "lin", "ban", "wl", "no", "zz", "S:tmiF1", "P:fS", "G:x"},
                            {"u", "t", "s", "g", "h", "x", "fs", "ms", "gs", "hl", "dl", "dn", "dk", "10.5", "3",
                             "0.25", "50%", "S:tmiF1"},
                            true) {}
  TLayerTextGenerator(quint32 ASeed, const QStringList& AMains, const QStringList& AAttributes, bool AFree)
      : FRandom(ASeed), FMains(AMains), FAttributes(AAttributes), FFree(AFree) {}
  QString Text() { return List(0); }

 private:
  // Gives 0 to ACount - 1, so ACount must be at least 1 and the word lists must not be empty. The
  // standard leaves the distribution's algorithm open, so a seed repeats its texts with the same
  // standard library but not necessarily with another.
  qint32 Pick(qint32 ACount) { return std::uniform_int_distribution<qint32>(0, ACount - 1)(FRandom); }
  QString From(const QStringList& AWords) { return AWords.at(Pick(qint32(AWords.size()))); }
  QString Main() { return From(FMains); }
  QString Attribute() { return From(FAttributes); }
  // One to three items, joined by "-" in one case of four and by "," otherwise.
  QString Group(qint32 ADepth) {
    QString g = QStringLiteral("(");
    const qint32 items = 1 + Pick(3);
    for (qint32 i = 0; i < items; ++i) {
      if (i > 0) g += Pick(4) == 0 ? u'-' : u',';
      // Kinds 0 to 3 are a plain attribute, 4 a bracketed transition and 5 an attribute with a
      // group of its own. Groups start at depth 1, so at depth 3 the choice falls back to plain
      // attributes and the recursion ends.
      const qint32 kind = FFree && ADepth < 3 ? Pick(6) : 0;
      if (kind == 4) g += u'(' + Main() + u'-' + Main() + u')';
      else if (kind == 5) g += Attribute() + Group(ADepth + 1);
      else g += Attribute();
    }
    return g + u')';
  }
  // One term in five is a bracketed transition such as "(G-fS)", the others are a single code. Up
  // to two attribute groups follow in free mode, at most one in plain mode.
  QString Term(qint32 ADepth) {
    QString t = Pick(5) == 0 ? u'(' + Main() + u'-' + Main() + u')' : Main();
    for (qint32 groups = Pick(FFree ? 3 : 2); groups > 0; --groups) t += Group(ADepth + 1);
    return t;
  }
  QString List(qint32 ADepth) {
    // The comma stands three times among six entries, so it is drawn half the time.
    static const QStringList joins = {",", "-", "+", "/", ",", ","};
    QString s = Term(ADepth);
    // Adds zero to three further terms, so a text has one to four.
    for (qint32 more = Pick(4); more > 0; --more) s += (FFree ? From(joins) : From({",", "-"})) + Term(ADepth);
    if (!FFree) return s;
    // Three draws of twelve damage the brackets: one too many of either kind, or the last closing
    // one removed. The other nine leave the text alone.
    switch (Pick(12)) {
      // The size plus one allows the position behind the last character too.
      case 0: s.insert(Pick(static_cast<qint32>(s.size()) + 1), u'('); break;
      case 1: s.insert(Pick(static_cast<qint32>(s.size()) + 1), u')'); break;
      case 2: if (const qsizetype at = s.lastIndexOf(u')'); at >= 0) s.remove(at, 1); break;
      default: break;
    }
    return s;
  }
  // Moves on with each draw, so repeated Text calls on one generator give a series of different
  // texts.
  std::mt19937 FRandom;
  QStringList FMains;
  QStringList FAttributes;
  bool FFree;
};

}  // namespace

TEST_F(DefaultGroundDescription, EveryTranslatedLayerTextHasBalancedBrackets) {
  for (const char* d : {"S3PETRO", "S3FARBE", "S3SART", "S3WECHS"})
    ASSERT_TRUE(VardokDictionaryRegistration->LoadStreamDictionary(QString::fromLatin1(d))) << d;
  // A bracket closed in front of a code of a dictionary that is not loaded, and a code
  // left unresolved by a bracket that is never closed.
  const struct {
    const char* Text;
    const char* Plain;
  } cases[] = {
      {"fG,G(ms),S:tmiF1", "fine gravel, gravel (medium sandy)"},
      {"G(u),S:tmiF1(t)", "gravel (silty) (clayey)"},
      {"fS(u)(S:tmiF1", "fine sand (silty)(S:tmiF1)"},
  };
  // In the first text the unloaded code vanishes together with its comma. In the second it
  // vanishes but its group remains, as "(clayey)". In the third the bracket is never closed, so
  // the code stays as typed and the missing bracket is added.
  for (const auto& c : cases)
    EXPECT_EQ(TranslateSEP3(QStringLiteral("S3PETRO"), false, QString::fromUtf8(c.Text), 0, Klartext, false, true),
              QString::fromUtf8(c.Plain))
        << c.Text;
  // A fixed seed, so a failure can be repeated by running the test again.
  TLayerTextGenerator generate(38);
  // Counts failures over both halves of the test; ten are enough to end the loops, which keeps the
  // output readable.
  qint32 unbalanced = 0;
  for (qint32 i = 0; i < 4000 && unbalanced < 10; ++i) {
    const QString text = generate.Text();
    // Every text goes through all four dictionaries, so codes of one are met as foreign codes by
    // the others.
    for (const char* d : {"S3PETRO", "S3FARBE", "S3SART", "S3WECHS"})
      for (bool blanks : {true, false}) {
        const QString plain = TranslateSEP3(QString::fromLatin1(d), false, text, 0, Klartext, false, blanks);
        if (!BracketsBalanced(plain)) {
          ++unbalanced;
          ADD_FAILURE() << d << ": " << text.toStdString() << " -> " << plain.toStdString();
        }
      }
  }

  // The description a layer gets from the configuration's style sheet, from generated
  // petrography, colour and layer-type texts.
  auto table = TVClass_Table::CreateRoot();
  TVClass_UGL_Conf* conf = VardokUGLConfigs->FindUGL(QStringLiteral("BOREUGL"));
  ASSERT_TRUE(conf);
  table->GetTableStructure()->AssignClass(conf->CreateLayerTableStructure(false).get());
  table->SetTableClassData(TV_Vardok::Create(TVClass_UGL_ObjectGroundDescription::StaticClass()));
  auto* gd = static_cast<TVClass_UGL_ObjectGroundDescription*>(table->GetTableClassData());
  auto* borehole = gd->UGL_Boreholes()->AddClassToCollection<TVClass_UGL_Borehole>();
  auto* layer = borehole->LayerData()->UGL_Layers()->AddClassToCollection<TVClass_UGL_Layer>();
  layer->SetBottom(2.5);
  TVClass_UGL_GroundType* g = layer->UGL_Description()->MainGroundType();
  g->SetGroundTypeID(1);
  g->PrepareNeededProperties(1, true);
  // Texts the syntax check accepts, one generator per property and its dictionary.
  const struct {
    // The number also seeds the property's generator, which gives the three properties different
    // series.
    quint16 Property;
    const char* Dictionary;
    QStringList Mains;
    QStringList Attributes;
  } properties[] = {
      {1, "S3PETRO", {"G", "fS", "mS", "gS", "S", "U", "T", "H", "X", "Y", "fG", "mG", "gG", "A"},
       {"u", "t", "s", "g", "h", "x", "fs", "ms", "gs", "10.5", "3"}},
      {2, "S3FARBE", {"bn", "gr", "rt", "sw", "ws", "ge"}, {"hl", "dl"}},
      {3, "S3SART", {"lag", "lin", "ban"}, {"dn", "dk"}},
  };
  std::vector<TLayerTextGenerator> generators;
  // Generator k belongs to row k of the table above; the loop below relies on this and on there
  // being three rows.
  for (const auto& p : properties) generators.emplace_back(p.Property, p.Mains, p.Attributes, false);
  qint32 described = 0;
  for (qint32 i = 0; i < 3000 && described < 300 && unbalanced < 10; ++i) {
    bool valid = true;
    // Stops at the first text that is refused. Later properties then still hold values of an
    // earlier round, which does no harm: this round is skipped, and a round that is described has
    // set all three.
    for (size_t k = 0; k < 3 && valid; ++k) {
      const QString text = generators[k].Text();
      auto tree = TVardokTreeSEP3::CreateRoot();
      TTV_ValidInfo info;
      valid = !tree->CheckSyntax(QString::fromLatin1(properties[k].Dictionary), false, text, info);
      g->UGL_Properties()->FindProperty(properties[k].Property)->SetPropValue(text);
    }
    if (!valid) continue;
    ++described;
    layer->GenerateDescription();
    // An empty description counts as a failure too, because its brackets would pass as balanced.
    if (layer->Description().isEmpty() || !BracketsBalanced(layer->Description())) {
      ++unbalanced;
      ADD_FAILURE() << "'" << layer->Description().toStdString() << "'";
    }
  }
  // Without this the test could pass with hardly any text having got through the syntax check.
  EXPECT_GE(described, 100);
}
