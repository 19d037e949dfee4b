// The grain-size configuration: loading it once from the configuration folder, its stored
// forms with and without header, the default a fresh installation gets, the checks of its
// entries and the small operations of sieves and metering times.

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <functional>
#include <vector>

#include "../../framework/persistent/stream_test_util.h"
#include "framework/config/main_ini.h"
#include "framework/config/vardok_config.h"
#include "core/text_primitives.h"
#include "graphics/timelines/grainsize/grain_configuration.h"
#include "framework/persistent/class_registry.h"
#include "framework/persistent/message_tables.h"
#include "framework/persistent/valid_info.h"
#include "model/tables/field_defs.h"
#include "model/tables/formula_tree.h"
#include "model/tables/record.h"
#include "model/tables/table.h"

namespace {

QString Q(const char* A) { return QString::fromUtf8(A); }

// Each test runs on a new fixture object with its own temporary folder, configuration and global
// grain configuration, so a file written or a load done in one test does not reach the next. Class
// registry and message tables are set up once for the whole suite.
class GrainConfiguration : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    InitVardokClassRegistry();
    RegisterAllVardokClassTables();
    LoadMessageTables();
  }
  // The order matters: VardokConfig must exist before it can name its folder, and the folder must
  // exist before a test can write a file into it.
  void SetUp() override {
    ASSERT_TRUE(FDir.isValid());
    CreateVardokConfig(FDir.path());
    ASSERT_TRUE(QDir().mkpath(VardokConfig->ConfigSystem()->ConfigFolder()));
    CreateVardokGrainConfiguration();
  }
  // Frees in the reverse order of SetUp, the grain configuration before the configuration it was
  // created under.
  void TearDown() override {
    FreeVardokGrainConfiguration();
    FreeVardokConfig();
  }
  // Asked for at each call rather than kept, because VardokConfig is created anew for every test.
  static QString File() { return VardokConfig->ConfigSystem()->VardokGrainConfFile(); }
  // QString::number prints six significant digits by default, so diameters that differ by less
  // than that look the same in the result; the number of entries still tells them apart.
  static QStringList Diameters(const TVClass_GrainConfFilters* AFilters) {
    QStringList d;
    for (qint32 i = 0; i < AFilters->Count(); ++i) d << QString::number(AFilters->Filter(i)->FilterDiameter());
    return d;
  }
  // The message of a failed check; 0 when the object is valid.
  static qint32 CheckMessage(TV_Vardok& AObject) {
    // The error number is read only after a failed check, so a 0 in the tables below stands for a
    // valid object.
    TTV_ValidInfo info;
    return AObject.ClassIsValid(nullptr, &info) ? 0 : info.ErrorNumber;
  }
  // Removes the folder with its contents when the fixture is destroyed, which is after TearDown.
  QTemporaryDir FDir;
};

TEST_F(GrainConfiguration, LoadsItsFileOnceAndKeepsAnEmptyConfigurationWithoutIt) {
  TVClass_GrainConfiguration* conf = VardokGrainConfiguration();
  // No file: the configuration stays as created.
  TVClass_GrainConfiguration::LoadConfigFile();
  // A load without a file must leave the flag unset; otherwise the load further down, once the
  // file exists, would be taken for a repeated one and skipped.
  EXPECT_FALSE(conf->LoadedFromFile);
  EXPECT_EQ(conf->GetFilterSets()->Count(), 0);
  EXPECT_EQ(conf->GetAreometers()->Count(), 0);

  ASSERT_TRUE(WriteDefaultGrainConfiguration(File()));
  EXPECT_FALSE(WriteDefaultGrainConfiguration(File())) << "an existing file is never replaced";
  TVClass_GrainConfiguration::LoadConfigFile();
  EXPECT_TRUE(conf->LoadedFromFile);
  ASSERT_EQ(conf->GetFilterSets()->Count(), 1);
  EXPECT_FALSE(conf->ReadWithoutHeader());

  // A second call reads nothing, whatever the file now holds.
  auto other = TVClass_GrainConfiguration::CreateRoot();
  // Two sets instead of the one in the default, so a second read would show up as a count of 2.
  other->GetFilterSets()->AddFilterSet(Q("A"));
  other->GetFilterSets()->AddFilterSet(Q("B"));
  QFile::remove(File());
  other->SaveVardokClassToFile(File());
  TVClass_GrainConfiguration::LoadConfigFile();
  EXPECT_EQ(conf->GetFilterSets()->Count(), 1);
}

// The default: the standard sieve series with its pan, the ranges T, U, S and G in order,
// and water whose formulas give its viscosity and density at 20 °C; all of it passes the
// checks of an editor.
TEST_F(GrainConfiguration, DefaultContentPassesItsChecks) {
  auto conf = MakeDefaultGrainConfiguration();
  TTV_ValidInfo info;
  // The message text is streamed into the failure output, because the bare result does not tell
  // which entry was refused.
  EXPECT_TRUE(conf->CheckClassValid(&info, true)) << info.ErrorMessage.toStdString();
  const TVClass_GrainConfFilterSet* din = conf->GetFilterSets()->FilterSet(0);
  // The sieves run from coarse to fine, and the pan is the entry with diameter 0 at the end.
  EXPECT_EQ(Diameters(din->GetFilters()).join(u' '), Q("63 31.5 16 8 4 2 1 0.5 0.25 0.125 0.063 0"));
  const TVClass_GrainConfIdentRanges* ranges = conf->GetIdents()->Ident(0)->GetGrainConfIdentRanges();
  QStringList r;
  // Short name and upper bound are enough here: the check passed above already demands that each
  // range starts where the one before it ends.
  for (qint32 i = 0; i < ranges->Count(); ++i)
    r << ranges->Range(i)->NameShort() + u':' + QString::number(ranges->Range(i)->ToV());
  EXPECT_EQ(r.join(u' '), Q("T:0.002 U:0.063 S:2 G:63"));
  const TVClass_GrainConfDispersion* water = conf->GetDispersions()->Dispersion(0);
  double eta = 0, rho = 0;
  // The formulas carry the temperature as the text $T$, which has to be replaced by a number
  // before they are evaluated. The assertion stops the test on a formula that cannot be evaluated,
  // since eta and rho would then mean nothing.
  ASSERT_TRUE(CalcFormulaValue(StrReplaceAllText(water->Toughness(), Q("$T$"), Q("20")), eta));
  ASSERT_TRUE(CalcFormulaValue(StrReplaceAllText(water->Density(), Q("$T$"), Q("20")), rho));
  EXPECT_NEAR(eta, 0.0101, 0.0001);
  EXPECT_NEAR(rho, 0.998, 0.001);
  EXPECT_EQ(conf->GetKoehnSets()->Count(), 0);
  // The two sieve-set collections name themselves by their place.
  EXPECT_EQ(conf->GetFilterSets()->GetUserClassName(), GetMsgText(5776));
  EXPECT_EQ(conf->GetKoehnSets()->GetUserClassName(), GetMsgText(5374));
}

TEST_F(GrainConfiguration, StreamsCarryTheHeaderAndReadTheOlderFormWithoutIt) {
  auto conf = MakeDefaultGrainConfiguration();
  const QByteArray bytes = StoredBytes(*conf);
  {
    TVardokStream s(bytes);
    TSReader r(s);
    // The header is a zero word, the identification text and two version bytes, here 1 and 1 for
    // version 1.1.
    EXPECT_EQ(r.ReadWord(), 0);
    EXPECT_EQ(QString::fromLatin1(r.ReadAnsiString()), Q("VARDOK-GRAINCONFIG"));
    EXPECT_EQ(r.ReadByte(), 1);
    EXPECT_EQ(r.ReadByte(), 1);
  }
  auto back = TVClass_GrainConfiguration::CreateRoot();
  LoadBytes(*back, bytes);
  EXPECT_FALSE(back->ReadWithoutHeader());
  // The XML compares the contents and the bytes compare the stored form, so a value lost in
  // reading and one written differently both show.
  EXPECT_EQ(back->SaveToClassXMLString(), conf->SaveToClassXMLString());
  EXPECT_EQ(StoredBytes(*back), bytes);

  // A newer version than 1.1 is refused.
  QByteArray newer = bytes;
  // The zero word and the length of the text take two bytes each and the text has 18, so index 22
  // is the first version byte and the stream now claims version 2.1.
  newer[4 + 18] = 2;
  auto refused = TVClass_GrainConfiguration::CreateRoot();
  EXPECT_THROW(LoadBytes(*refused, newer), EVardokError);

  // An older file: no header, 8-bit texts. It is written back once without header,
  // then with it.
  const QByteArray older = TStreamBuilder()
                               .Node(0, 691, 1)
                               .Node(1, 697, 1)
                               .Node(0, 696, 1)
                               .Raw({2, 1, 5, 0, 0xC4, 'l', 't', 'e', 'r'})
                               .Bytes();
  {
    // The inner block closes the file before LoadConfigFile reads it, so that the bytes are no
    // longer held in the write buffer.
    QFile f(File());
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(older);
  }
  TVClass_GrainConfiguration* global = VardokGrainConfiguration();
  TVClass_GrainConfiguration::LoadConfigFile();
  ASSERT_TRUE(global->LoadedFromFile);
  EXPECT_TRUE(global->ReadWithoutHeader());
  ASSERT_EQ(global->GetFilterSets()->Count(), 1);
  EXPECT_EQ(global->GetFilterSets()->FilterSet(0)->FilterSetName(), QString::fromUtf8("Älter"));
  // Its sieves were not stored: the empty list got its one new sieve.
  EXPECT_EQ(global->GetFilterSets()->FilterSet(0)->GetFilters()->Count(), 1);
  // Saving changes the object: the first save uses up the mark for the form without header. The
  // two saves therefore have to stay in this order and on the same object.
  TVardokStream first, second;
  global->SaveVardokClassToStream(first);
  global->SaveVardokClassToStream(second);
  EXPECT_FALSE(first.HasCorrectHeader(STMIdf_GRAINCONFIG));
  EXPECT_TRUE(second.HasCorrectHeader(STMIdf_GRAINCONFIG));
}

// New entries: empty inner lists get their one item, a new hydrometer the default reading
// range; stored entries keep what they hold.
TEST_F(GrainConfiguration, NewEntriesTakeTheirDefaults) {
  // A list made by CreateRoot is not empty, which is why tests that need exact contents call
  // FreeAll before adding their own entries.
  auto ranges = TVClass_GrainConfIdentRanges::CreateRoot();
  ASSERT_EQ(ranges->Count(), 1);
  EXPECT_EQ(ranges->Range(0)->NameShort(), Q("T"));
  EXPECT_EQ(ranges->Range(0)->FromV(), 0);
  EXPECT_EQ(ranges->Range(0)->ToV(), 0.002);
  auto areas = TVClass_GrainConfAreas::CreateRoot();
  ASSERT_EQ(areas->Count(), 1);
  EXPECT_EQ(std::vector<double>({areas->Area(0)->Diameter(), areas->Area(0)->FromA(), areas->Area(0)->ToA()}),
            std::vector<double>({63, 0, 100}));
  EXPECT_EQ(TVClass_GrainConfFilters::CreateRoot()->Count(), 1);
  EXPECT_EQ(TVClass_GrainConfAreometerDefaultTimes::CreateRoot()->Count(), 1);
  auto h = TVClass_GrainConfAreometer::CreateRoot();
  EXPECT_EQ(h->Height1(), 0.995);
  EXPECT_EQ(h->Height8(), 1.03);
  // Loaded values are not replaced by the defaults.
  h->SetHeight1(10);
  h->SetHeight8(40);
  auto back = TVClass_GrainConfAreometer::CreateRoot();
  LoadBytes(*back, StoredBytes(*h));
  EXPECT_EQ(back->Height1(), 10);
  EXPECT_EQ(back->Height8(), 40);
}

TEST_F(GrainConfiguration, ClassificationRulesCheckTheirRangesInsideTheConfiguration) {
  struct TRange {
    double From, To;
    const char* Short;
  };
  // Ranges must join without gaps, starting at 0: a range from 0.0021 after one that ends at 0.002
  // gives 5341. Message 0 means the rule is valid.
  struct {
    const char* Name;
    std::vector<TRange> Ranges;
    qint32 Message;
  } cases[] = {
      {"DIN", {{0, 0.002, "T"}, {0.002, 0.063, "U"}}, 0},
      {"DIN", {{0, 0.002, "T"}, {0.0021, 0.063, "U"}}, 5341},  // a gap
      {"DIN", {{0.001, 0.002, "T"}}, 5341},                     // the first starts above 0
      {"DIN", {{0, 0.002, "T"}, {0.002, 0.001, "U"}}, 5339},    // from above to
      {"DIN", {{-1, 0.002, "T"}}, 5339},
      {"DIN", {{0, 3e9, "T"}, {3e9, 4e9, "U"}}, 5339},           // beyond the largest integer
      {"DIN", {{0, 0.002, ""}}, 5340},
      {"", {{0, 0.002, "T"}}, 1643},
      {"DIN", {{0, 0.002, ""}, {0.003, 0.063, "U"}}, 5341},      // the last failure counts
  };
  auto conf = TVClass_GrainConfiguration::CreateRoot();
  for (const auto& c : cases) {
    // The rule has to be added to the configuration, because its checks apply only there. Each
    // case checks just its own new rule, so the faulty ones left by earlier cases do not matter.
    TVClass_GrainConfIdent* rule = conf->GetIdents()->AddIdent(Q(c.Name));
    TVClass_GrainConfIdentRanges* ranges = rule->GetGrainConfIdentRanges();
    // Drops the range T from 0 to 0.002 that a new list brings along; it would otherwise stand
    // before the ranges of the case.
    ranges->FreeAll();
    for (const TRange& r : c.Ranges) ranges->AddRange(r.From, r.To, Q(r.Short));
    EXPECT_EQ(CheckMessage(*rule), c.Message) << c.Name << " " << c.Ranges.size();
  }
  // Outside a configuration (a copy in an analysis) nothing is checked.
  auto loose = TVClass_GrainConfIdent::CreateRoot();
  // From 5 to 1 and without a short name, this range would fail inside a configuration.
  loose->GetGrainConfIdentRanges()->AddRange(5, 1, Q(""));
  EXPECT_EQ(CheckMessage(*loose), 0);
}

TEST_F(GrainConfiguration, HydrometersFlocculantsAndSetsCheckTheirEntries) {
  auto conf = TVClass_GrainConfiguration::CreateRoot();
  // Each row changes one aspect of an otherwise valid hydrometer. The reading range must rise from
  // Height1 to Height8: equal values (0.995 and 0.995) fail just as reversed ones (40 and -10) do.
  struct {
    std::function<void(TVClass_GrainConfAreometer&)> Change;
    qint32 Message;
  } hydrometers[] = {
      {[](TVClass_GrainConfAreometer&) {}, 0},
      {[](TVClass_GrainConfAreometer& H) { H.SetVolume(0); }, 5791},
      {[](TVClass_GrainConfAreometer& H) { H.SetCrossSectionSurface(0); }, 5791},
      {[](TVClass_GrainConfAreometer& H) { H.SetName(QString()); }, 1643},
      {[](TVClass_GrainConfAreometer& H) { H.SetHeight8(0.995); }, 5692},
      {[](TVClass_GrainConfAreometer& H) { H.SetHeight1(40); H.SetHeight8(-10); }, 5692},
  };
  for (const auto& c : hydrometers) {
    TVClass_GrainConfAreometer* h = conf->GetAreometers()->AddAreometer(Q("H1"));
    // The valid values come first and the change last; the other way round, SetVolume(70) would
    // overwrite the 0 under test. The heights keep the defaults 0.995 and 1.03.
    h->SetHeightScale(15);
    h->SetVolume(70);
    h->SetCrossSectionSurface(28);
    h->SetHeightBody(14);
    c.Change(*h);
    EXPECT_EQ(CheckMessage(*h), c.Message);
  }
  EXPECT_EQ(CheckMessage(*TVClass_GrainConfAreometer::CreateRoot()), 0) << "a copy outside the configuration";

  // The first row shows that a formula with $T$ passes the check, later ones that a plain number
  // does too. A broken viscosity and a broken density have separate messages.
  struct {
    const char* Name;
    const char* Viscosity;
    const char* Density;
    qint32 Message;
  } flocculants[] = {
      {"Water", "0.01+0*$T$", "1", 0},
      {"", "0.01", "1", 1643},
      {"Water", "0.01*(", "1", 5466},
      {"Water", "0.01", "1+", 5467},
  };
  for (const auto& c : flocculants) {
    TVClass_GrainConfDispersion* d = conf->GetDispersions()->AddDispersion(Q(c.Name));
    d->SetToughness(Q(c.Viscosity));
    d->SetDensity(Q(c.Density));
    EXPECT_EQ(CheckMessage(*d), c.Message) << c.Viscosity << " / " << c.Density;
  }

  EXPECT_EQ(CheckMessage(*conf->GetFilterSets()->AddFilterSet(QString())), 1643);
  EXPECT_EQ(CheckMessage(*conf->GetFilterSets()->AddFilterSet(Q("DIN"))), 0);

  // Curve areas: one area needs nothing; more are sorted by diameter and need a name.
  TVClass_GrainConfCurveAreas* single = conf->GetCurvesAreas()->AddCurveAreas(QString());
  EXPECT_EQ(CheckMessage(*single), 0);
  TVClass_GrainConfCurveAreas* band = conf->GetCurvesAreas()->AddCurveAreas(QString());
  // The new set already holds its area for 63, so the areas are added in the order 63, 0.06, 2,
  // and the order expected below can only come from sorting. It holds although the name is still
  // refused.
  band->GetGrainConfAreas()->AddArea(0.06, 0, 20);
  band->GetGrainConfAreas()->AddArea(2, 30, 70);
  EXPECT_EQ(CheckMessage(*band), 1643);
  QStringList order;
  for (qint32 i = 0; i < band->GetGrainConfAreas()->Count(); ++i)
    order << QString::number(band->GetGrainConfAreas()->Area(i)->Diameter());
  EXPECT_EQ(order.join(u' '), Q("0.06 2 63"));
  band->SetName(Q("Filter sand"));
  EXPECT_EQ(CheckMessage(*band), 0);
}

TEST_F(GrainConfiguration, MeteringTimesKeepTheirOrderAndOneDefaultSet) {
  auto sets = TVClass_GrainConfAreometerDefaultTimesSets::CreateRoot();
  TVClass_GrainConfAreometerDefaultTimesSet* a = sets->AddSet(Q("A"));
  TVClass_GrainConfAreometerDefaultTimesSet* b = sets->AddSet(Q("B"));
  TVClass_GrainConfAreometerDefaultTimesSet* c = sets->AddSet(Q("C"));
  EXPECT_EQ(sets->GetDefaultSet(), nullptr);
  // The check is not a pure query: with no set marked, it marks the first one, which the next line
  // relies on.
  EXPECT_EQ(CheckMessage(*sets), 0);
  EXPECT_EQ(sets->GetDefaultSet(), a) << "the first becomes the default";
  // SetIsDefault leaves the other sets alone, so b and c are both marked here. SetDefaultSet below
  // takes an index and clears the marks of the others.
  b->SetIsDefault(true);
  c->SetIsDefault(true);
  a->SetIsDefault(false);
  EXPECT_EQ(sets->GetDefaultSet(), b) << "of two marked sets the first";
  sets->SetDefaultSet(2);
  EXPECT_EQ(std::vector<bool>({a->IsDefault(), b->IsDefault(), c->IsDefault()}), std::vector<bool>({false, false, true}));

  TVClass_GrainConfAreometerDefaultTimes* times = a->GetGrainConfAreometerDefaultTimes();
  times->FreeAll();
  times->AddTime(0, 0, 0, 30);
  TVClass_GrainConfAreometerDefaultTime* two = times->AddTime(0, 0, 2, 30);
  // 2 min 30 s are 2 × 60 + 30 = 150 seconds; ToDateTime gives the same time as a fraction of a
  // day.
  EXPECT_EQ(two->MakeSeconds(), 150u);
  EXPECT_DOUBLE_EQ(two->ToDateTime(), 150.0 / 86400);
  EXPECT_EQ(CheckMessage(*a), 0);
  // With this entry the times run 30, 150, 60 seconds. The last is earlier than the one before it,
  // which the check refuses.
  times->AddTime(0, 0, 1, 0);
  EXPECT_EQ(CheckMessage(*a), 5446);

  // The editor's grid row: hours above 23 and minutes or seconds above 59 are limited in
  // the entry and in the row.
  auto grid = TVClass_Table::CreateRoot();
  // The positions count: 0 to 3 are days, hours, minutes and seconds, and 4 takes the computed
  // time with ten decimals.
  for (const char* f : {"D", "H", "M", "S"}) grid->FieldDefs()->AddField(Q(f), Q("N"), 8, 0);
  grid->FieldDefs()->AddField(Q("T"), Q("N"), 16, 10);
  TVClass_Record* row = grid->AppendRecord();
  for (qint32 i = 0; i < 4; ++i) row->SetValueInt(i, std::vector<qint32>{1, 25, 70, 5}[size_t(i)]);
  auto t = TVClass_GrainConfAreometerDefaultTime::CreateRoot();
  // Works in both directions: it reads the four numbers from the row, limits them, and writes the
  // limited numbers and the resulting time back into it.
  t->UpdateFromRecord(row);
  EXPECT_EQ(std::vector<qint32>({t->Days(), t->Hours(), t->Minutes(), t->Seconds()}),
            std::vector<qint32>({1, 23, 59, 5}));
  EXPECT_EQ(std::vector<qint32>({row->GetValueInt(1), row->GetValueInt(2)}), std::vector<qint32>({23, 59}));
  // The time is built from the limited values: 86400 + 82800 + 3540 + 5 = 172745 seconds, about
  // 1.99936 days. The tolerance matches the ten decimals of the field.
  EXPECT_NEAR(row->GetValueReal(4), (86400 + 23 * 3600 + 59 * 60 + 5) / 86400.0, 1e-10);
}

TEST_F(GrainConfiguration, RemoveDuplicatesKeepsTheFirstOfEqualSieves) {
  // The run of three equal sieves checks that no entry is skipped after a removal. In the last
  // case the leading -1 equals the start value and is dropped, then the first 0 stays and the
  // second goes.
  struct {
    std::vector<double> Diameters;
    const char* Kept;
  } cases[] = {
      {{2, 2, 1}, "2 1"},
      {{2, 1, 1, 1, 0.5}, "2 1 0.5"},
      {{2, 2 + 1e-13, 1}, "2 1"},  // within the tolerance
      {{2, 1, 2}, "2 1 2"},        // only neighbours count
      {{-1, 0, 0}, "0"},           // the walk starts at -1
  };
  for (const auto& c : cases) {
    auto filters = TVClass_GrainConfFilters::CreateRoot();
    // Without this the sieve that a new list starts with would be compared with the first diameter
    // of the case and appear in the result.
    filters->FreeAll();
    for (double d : c.Diameters) filters->AddFilter(d);
    filters->RemoveDuplicates();
    EXPECT_EQ(Diameters(filters.get()).join(u' '), Q(c.Kept));
  }
}

}  // namespace
