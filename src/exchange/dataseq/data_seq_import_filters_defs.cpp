#include "exchange/dataseq/data_seq_import_filters_defs.h"

#include <QFileInfo>

#include "core/file_utils.h"
#include "core/messages.h"
#include "core/text_primitives.h"

VARDOK_IMPLEMENT_CLASS(TVClass_DataSeqImportFiltersDefs, TV_Vardok, 943,
                       {1, "Filters", "TVClass_DataSeqImportFilters"})

std::unique_ptr<TVClass_DataSeqImportFiltersDefs> VardokDataSeqImportFilters;

namespace {

TVClass_DataSeqImportFilter* AddFilter(TVClass_DataSeqImportFilters* AFilters, const QString& ADescriptor,
                                       const QString& AName) {
  auto* f = AFilters->AddClassToCollection<TVClass_DataSeqImportFilter>();
  f->SetDescriptor(ADescriptor);
  f->SetDisplayName(AName);
  return f;
}

void AddCPTFilter(TVClass_DataSeqImportFilters* AFilters, const QString& ADescriptor, quint16 AName,
                  std::initializer_list<quint16> ASeries) {
  TVClass_DataSeqImportFilter* f = AddFilter(AFilters, ADescriptor, GetMsgText(AName));
  f->SetSeriesCount(qint32(ASeries.size()));
  qint32 i = 0;
  for (quint16 msg : ASeries) f->SetSeriesName(i++, GetMsgText(msg));
  f->SetAllSeriesDecimals(3);
}

QString FreeFilterName() { return GetMsgText(5928) + QStringLiteral("..."); }

}  // namespace

void TVClass_DataSeqImportFiltersDefs::InitProperties() {
  inherited::InitProperties();
  InitVardokClass<TVClass_DataSeqImportFilters>(1, 1);
}

TSTMIdf TVClass_DataSeqImportFiltersDefs::GetStmIdf(quint16& OldStreamClassID) {
  OldStreamClassID = 2008;
  return STMIdf_SONFLT;
}

TVClass_DataSeqImportFilter* TVClass_DataSeqImportFiltersDefs::GetFilterByDescriptor(const QString& ADescriptor) const {
  for (qint32 i = 0; i < Filters()->Count(); ++i)
    if (TVClass_DataSeqImportFilter* f = Filters()->Filter(i); f && StrSameTextAscii(f->Descriptor(), ADescriptor))
      return f;
  return nullptr;
}

void TVClass_DataSeqImportFiltersDefs::InitDefaultFilters() {
  TVClass_DataSeqImportFilter* user =
      AddFilter(Filters(), QString::fromUtf16(TVClass_DataSeqImportFilter::FreeFilterDescriptor), FreeFilterName());
  user->SetSeriesCount(1);
  AddCPTFilter(Filters(), QStringLiteral("CPT3PARA"), 9061, {9073, 9074, 9075});
  AddCPTFilter(Filters(), QStringLiteral("CPT4PARA"), 9072, {9073, 9074, 9076, 9075});
  AddCPTFilter(Filters(), QStringLiteral("CPT5PARA"), 9078, {9073, 9074, 9076, 9077, 9075});
  ReplaceSpezialFilters();
}

void TVClass_DataSeqImportFiltersDefs::ReplaceSpezialFilters() {
  if (TVClass_DataSeqImportFilter* user =
          GetFilterByDescriptor(QString::fromUtf16(TVClass_DataSeqImportFilter::FreeFilterDescriptor))) {
    user->SetReduction(1);
    user->SetDisplayName(FreeFilterName());
    user->SetSeriesCount(1);
    user->SetSeriesName(0, GetMsgText(1746) + QStringLiteral(" 1"));
  }
  for (qint32 i = Filters()->Count() - 1; i >= 0; --i) {
    const TVClass_DataSeqImportFilter* f = Filters()->Filter(i);
    if (f && (f->IsUniPlot() || StrSameTextAscii(f->Descriptor(), u"ROSTSOND"))) Filters()->AtFree(i);
  }
  AddFilter(Filters(), QStringLiteral("DUNIPLOT"), GetMsgText(9140))->PrepareBasicUniplot();
  AddFilter(Filters(), QStringLiteral("ROSTSOND"), GetMsgText(9090));
}

void CreateVardokDataSeqImportFilters(const QString& ASyslib) {
  auto defs = TVClass_DataSeqImportFiltersDefs::CreateGlobal();
  try {
    const QString path = ASyslib + QString::fromUtf16(DataSeqImportFiltersFileName);
    const QString found = FindFileIgnoreCase(path);
    defs->LoadVardokClassFromFile(found.isEmpty() ? path : found, true);
    defs->ReplaceSpezialFilters();
  } catch (const std::exception&) {
    defs->ResetProperties();
    defs->InitDefaultFilters();
  }
  VardokDataSeqImportFilters = std::move(defs);
}

void FreeVardokDataSeqImportFilters() { VardokDataSeqImportFilters.reset(); }
