// Data-sequence import filters: series handling, UniPlot names and the filter
// definitions of the system file with the program's special filters.

#include <gtest/gtest.h>

#include <QFile>

#include "../objecttypes/objecttypes_fixture.h"
#include "exchange/dataseq/data_seq_import_filters_defs.h"

namespace {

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
  filter->SetSeriesCount(-1);
  EXPECT_EQ(filter->SeriesCount(), 5);
  filter->SetSeriesCount(3);
  EXPECT_EQ(filter->SeriesCount(), 3);
  EXPECT_EQ(filter->GetSeriesDecimals(7), 0);
  EXPECT_EQ(filter->GetSeriesName(-1), QString());
  filter->SetAllSeriesDecimals(4);
  EXPECT_EQ(filter->GetSeriesDecimals(2), 4);
  filter->SetSeriesName(2, QString());
  filter->SeriesNamePrefix = QStringLiteral("P:");
  EXPECT_EQ(filter->BuildSeriesName(filter->ImportSeries()->Serie(2)), QStringLiteral("P:Series 3"));
  filter->SetDecimalDelimiter(QString());
  EXPECT_EQ(filter->DecimalDelimiterC(), QChar(u'\0'));
  filter->SetDescriptor(QStringLiteral("sonduser"));
  EXPECT_TRUE(filter->IsFreeFilter());
}

TEST_F(DataSeqImportFilters, UniPlotNamesSplitAndNumberDuplicates) {
  auto filter = TVClass_DataSeqImportFilter::CreateRoot();
  filter->SetSeriesCount(3);
  filter->SetSeriesName(0, QStringLiteral("Temp, deg C"));
  filter->SetSeriesName(1, QStringLiteral("Temp"));
  filter->SetSeriesName(2, QStringLiteral("temp"));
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
  EXPECT_EQ(descriptors, (QStringList{"SONDUSER", "CPT3PARA", "CPT4PARA", "CPT5PARA", "DUNIPLOT", "ROSTSOND"}));
  EXPECT_EQ(defs->GetFilterByDescriptor(QStringLiteral("cpt5para"))->SeriesCount(), 5);
  EXPECT_TRUE(defs->GetFilterByDescriptor(QStringLiteral("DUNIPLOT"))->IsUniPlot());

  // A stored file with a changed free filter and its own UniPlot filter: the start
  // puts the program's versions back.
  defs->GetFilterByDescriptor(QStringLiteral("SONDUSER"))->SetSeriesCount(4);
  defs->GetFilterByDescriptor(QStringLiteral("DUNIPLOT"))->SetDataStart(9);
  defs->SaveVardokClassToFile(Folder() + QStringLiteral("SONIFLTR.SYS"));
  CreateVardokDataSeqImportFilters(Folder());
  ASSERT_NE(VardokDataSeqImportFilters, nullptr);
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

}  // namespace
