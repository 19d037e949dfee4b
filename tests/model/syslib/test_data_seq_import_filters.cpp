// Data-sequence import filters: series handling, UniPlot names and the filter
// definitions of the system file with the program's special filters.

#include <gtest/gtest.h>

#include <QFile>

#include "../../framework/persistent/legacy/legacy_stream_builder.h"
#include "../objecttypes/objecttypes_fixture.h"
#include "framework/config/vardok_config.h"
#include "core/vardok_error.h"
#include "exchange/dataseq/data_seq_import_filters_defs.h"

namespace {

// The tests fill filters and filter lists in memory, or write a file's bytes by hand, and check
// what a start makes of them. CreateRoot gives objects that belong to the test, while
// CreateVardokDataSeqImportFilters reads SONIFLTR.SYS from a folder into the global
// VardokDataSeqImportFilters. A test that uses the global therefore frees it at its end. The path
// checked is file, load or conversion, replacement of special filters, then lookup by descriptor.
class DataSeqImportFilters : public ObjectTypesTest {};

TEST_F(DataSeqImportFilters, SeriesCountNamesAndDecimals) {
  auto filter = TVClass_DataSeqImportFilter::CreateRoot();
  EXPECT_EQ(filter->DepthColumn(), 1);
  EXPECT_EQ(filter->DataStart(), 2);
  EXPECT_EQ(filter->DecimalDelimiterC(), QChar(u'.'));
  filter->SetSeriesCount(2);
  EXPECT_EQ(filter->GetSeriesName(0), QStringLiteral("Series 1"));
  EXPECT_EQ(filter->GetSeriesName(1), QStringLiteral("Series 2"));
  EXPECT_EQ(filter->GetSeriesDecimals(1), 2);
  filter->SetSeriesCount(5);
  // A negative count is ignored, not taken as zero: the five series stay.
  filter->SetSeriesCount(-1);
  EXPECT_EQ(filter->SeriesCount(), 5);
  filter->SetSeriesCount(3);
  EXPECT_EQ(filter->SeriesCount(), 3);
  // Indexes outside the three series are answered with 0 or an empty name, so callers need no
  // range check of their own.
  EXPECT_EQ(filter->GetSeriesDecimals(7), 0);
  EXPECT_EQ(filter->GetSeriesName(-1), QString());
  filter->SetAllSeriesDecimals(4);
  EXPECT_EQ(filter->GetSeriesDecimals(2), 4);
  // An empty name falls back to the default built from the position, counted from 1: index 2 gives
  // "Series 3", and the prefix is put before that.
  filter->SetSeriesName(2, QString());
  filter->SeriesNamePrefix = QStringLiteral("P:");
  EXPECT_EQ(filter->BuildSeriesName(filter->ImportSeries()->Serie(2)), QStringLiteral("P:Series 3"));
  filter->SetDecimalDelimiter(QString());
  EXPECT_EQ(filter->DecimalDelimiterC(), QChar(u'\0'));
  // The descriptor is given in lower case to show that case doesn't matter for recognising the
  // free filter.
  filter->SetDescriptor(QStringLiteral("sonduser"));
  EXPECT_TRUE(filter->IsFreeFilter());
}

TEST_F(DataSeqImportFilters, UniPlotNamesSplitAndNumberDuplicates) {
  auto filter = TVClass_DataSeqImportFilter::CreateRoot();
  filter->SetSeriesCount(3);
  filter->SetSeriesName(0, QStringLiteral("Temp, deg C"));
  filter->SetSeriesName(1, QStringLiteral("Temp"));
  filter->SetSeriesName(2, QStringLiteral("temp"));
  // The split at the comma has to come before the search for duplicates: "Temp, deg C" equals the
  // other names only once it is cut to "Temp". Names are compared without case but keep their own
  // spelling, hence "temp (3)".
  filter->CheckUniplotParamDescription();
  EXPECT_EQ(filter->GetSeriesName(0), QStringLiteral("Temp (1)"));
  EXPECT_EQ(filter->GetSeriesName(1), QStringLiteral("Temp (2)"));
  EXPECT_EQ(filter->GetSeriesName(2), QStringLiteral("temp (3)"));
  EXPECT_EQ(filter->ImportSeries()->Serie(0)->UniplotParamDescription, QStringLiteral("deg C"));
}

TEST_F(DataSeqImportFilters, SpecialFiltersAlwaysComeFromTheProgram) {
  auto defs = TVClass_DataSeqImportFiltersDefs::CreateRoot();
  defs->InitDefaultFilters();
  QStringList descriptors;
  for (qint32 i = 0; i < defs->Filters()->Count(); ++i) descriptors << defs->Filters()->Filter(i)->Descriptor();
  // The order counts too: the test of the filter names relies on SONDUSER being at index 0 and
  // CPT3PARA at index 1.
  EXPECT_EQ(descriptors, (QStringList{"SONDUSER", "CPT3PARA", "CPT4PARA", "CPT5PARA", "DUNIPLOT", "ROSTSOND"}));
  EXPECT_EQ(defs->GetFilterByDescriptor(QStringLiteral("cpt5para"))->SeriesCount(), 5);
  EXPECT_TRUE(defs->GetFilterByDescriptor(QStringLiteral("DUNIPLOT"))->IsUniPlot());

  // A stored file with a changed free filter and its own UniPlot filter: the start
  // puts the program's versions back.
  defs->GetFilterByDescriptor(QStringLiteral("SONDUSER"))->SetSeriesCount(4);
  // The stored values 4 and 9 differ from the program's 1 and 4, so the checks after the start can
  // tell a replaced filter from a loaded one.
  defs->GetFilterByDescriptor(QStringLiteral("DUNIPLOT"))->SetDataStart(9);
  defs->SaveVardokClassToFile(Folder() + QStringLiteral("SONIFLTR.SYS"));
  CreateVardokDataSeqImportFilters(Folder());
  ASSERT_NE(VardokDataSeqImportFilters, nullptr);
  // Still six: the special filters take the place of the stored ones and are not added beside
  // them.
  EXPECT_EQ(VardokDataSeqImportFilters->Filters()->Count(), 6);
  EXPECT_EQ(VardokDataSeqImportFilters->GetFilterByDescriptor(QStringLiteral("SONDUSER"))->SeriesCount(), 1);
  EXPECT_EQ(VardokDataSeqImportFilters->GetFilterByDescriptor(QStringLiteral("DUNIPLOT"))->DataStart(), 4);

  // A damaged file gives the default filters.
  QFile f(Folder() + QStringLiteral("SONIFLTR.SYS"));
  ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
  f.write("damaged");
  f.close();
  CreateVardokDataSeqImportFilters(Folder());
  EXPECT_EQ(VardokDataSeqImportFilters->Filters()->Count(), 6);
  FreeVardokDataSeqImportFilters();
}

TEST_F(DataSeqImportFilters, DescriptorsNamesAndTheFilterThatMustBeInstalled) {
  auto defs = TVClass_DataSeqImportFiltersDefs::CreateRoot();
  defs->InitDefaultFilters();
  QString descriptor = defs->GetNewDescriptor();
  EXPECT_EQ(descriptor, QStringLiteral("SFLT0001"));
  // In list order the numbers read are 3, then 1, and "SFLTxx" has none, so 1 is the last one and
  // the next descriptor ends in 0002.
  for (const char* d : {"SFLT0003", "sflt0001", "SFLTxx"}) {
    auto* f = defs->Filters()->AddClassToCollection<TVClass_DataSeqImportFilter>();
    f->SetDescriptor(QString::fromLatin1(d));
    f->SetDisplayName(QStringLiteral("Mine"));
  }
  // The last readable user number counts, not the highest.
  EXPECT_EQ(defs->GetNewDescriptor(), QStringLiteral("SFLT0002"));

  // The old entry shows that the list is emptied before it is filled. Six default filters and
  // three added ones make nine, or eight without the free filter.
  QStringList names{QStringLiteral("stale")};
  defs->GetFilterNames(names, false);
  ASSERT_EQ(names.size(), 8);
  EXPECT_EQ(names[0], defs->Filters()->Filter(1)->DisplayName() + QStringLiteral(" [CPT3PARA]"));
  EXPECT_FALSE(names.join(u'|').contains(QStringLiteral("[SONDUSER]")));
  defs->GetFilterNames(names, true);
  EXPECT_EQ(names.size(), 9);
  EXPECT_TRUE(names[0].endsWith(QStringLiteral(" [SONDUSER]")));

  EXPECT_EQ(defs->NeedFilter(QStringLiteral("cpt4para"))->SeriesCount(), 4);
  try {
    // Unlike GetFilterByDescriptor, which answers nullptr for an unknown descriptor, NeedFilter
    // throws, so its result can be used unchecked.
    defs->NeedFilter(QStringLiteral("NOPE"));
    FAIL() << "no error for a filter that is not installed";
  } catch (const EVardokError& e) {
    EXPECT_EQ(e.VDError(), 3354);
    EXPECT_TRUE(QString::fromUtf8(e.what()).contains(QStringLiteral("NOPE")));
  }
}

// The older record form: converted at start, written back in the stored form, its UniPlot
// filter replaced by the program's.
TEST_F(DataSeqImportFilters, TheOlderFileFormIsConvertedAndWrittenBack) {
  CreateVardokConfig(FDir.path());
  VardokConfig->ConfigSystem()->SetSyslibFolder(Folder());
  TLegacyBuilder b;
  b.Id(2008).Header("Vardok-SONFLT", 1, 0).I32(2);
  b.Id(2007).Desc("SFLT0007").Str("Field CPT").I32(5).B(0).I16(3).I16(20).I16(2).B(',').I16(4);
  // The values run from 0x100 to 0x10F, and the check below expects 3 for series 3 (0x103): only
  // the low byte becomes the decimals.
  for (int i = 0; i < 16; ++i) b.I16(qint16(0x100 + i));
  for (int i = 0; i < 16; ++i) b.Str(QByteArray("S") + QByteArray::number(i));
  b.Id(2007).Desc("MYUNI").Str("Old UniPlot").I32(0).B(1).I16(4).I16(1).I16(2).B('.').I16(1);
  for (int i = 0; i < 16; ++i) b.I16(0);
  for (int i = 0; i < 16; ++i) b.Str("");
  const QString file = Folder() + QStringLiteral("SONIFLTR.SYS");
  {
    // The inner block closes the file, and so flushes it, before the start reads it.
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(b.Bytes());
  }
  // The first pass converts the older form, the second reads what the first wrote back. The same
  // checks in both show that nothing is lost on the way.
  for (int pass = 0; pass < 2; ++pass) {
    CreateVardokDataSeqImportFilters(Folder());
    ASSERT_NE(VardokDataSeqImportFilters, nullptr);
    const TVClass_DataSeqImportFilter* f = VardokDataSeqImportFilters->GetFilterByDescriptor(QStringLiteral("SFLT0007"));
    ASSERT_NE(f, nullptr) << pass;
    EXPECT_EQ(f->DisplayName(), QStringLiteral("Field CPT"));
    EXPECT_EQ(f->Options(), 5u);
    EXPECT_EQ(f->DataStart(), 3);
    EXPECT_EQ(f->DepthColumn(), 2);
    EXPECT_EQ(f->DecimalDelimiterC(), QChar(u','));
    EXPECT_EQ(f->Reduction(), 4);
    ASSERT_EQ(f->SeriesCount(), 16);
    EXPECT_EQ(f->GetSeriesName(15), QStringLiteral("S15"));
    EXPECT_EQ(f->GetSeriesDecimals(3), 3);
    EXPECT_EQ(VardokDataSeqImportFilters->GetFilterByDescriptor(QStringLiteral("MYUNI")), nullptr);
    // SFLT0007 and two more: a readable file is not filled up to the six defaults that a damaged
    // one gets.
    EXPECT_EQ(VardokDataSeqImportFilters->Filters()->Count(), 3);
    // The file is in the stored form after the first start.
    TVardokStream written;
    QFile in(file);
    ASSERT_TRUE(in.open(QIODevice::ReadOnly));
    written.Write(in.readAll().constData(), in.size());
    // The expected 257 is two version numbers of 1 packed into two bytes. The header built above
    // carries 1 and 0, so a file left as it was would not pass.
    EXPECT_EQ(written.CheckStream(STMIdf_SONFLT), 1 + 256 * 1);
  }
  FreeVardokDataSeqImportFilters();
  FreeVardokConfig();
}

}  // namespace
