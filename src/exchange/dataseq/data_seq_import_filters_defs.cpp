/*
 * Holds the import filters in one collection, fills it from the system file or from built-in
 * defaults, and looks filters up by descriptor. CreateVardokDataSeqImportFilters runs the load at
 * start and moves the finished object into the global pointer. The load accepts two stream forms;
 * the record form is converted filter by filter and then saved in the stored form.
 * ReplaceSpezialFilters runs on both paths, directly after a successful load and as the last step
 * of InitDefaultFilters, so the filters it supplies do not depend on the file.
 */
#include "exchange/dataseq/data_seq_import_filters_defs.h"

#include <QFileInfo>

#include "framework/config/vardok_config.h"
#include "core/file_utils.h"
#include "core/messages.h"
#include "core/text_primitives.h"
#include "core/vardok_error.h"
#include "framework/persistent/legacy/legacy_exchange.h"
#include "framework/persistent/legacy/legacy_objects.h"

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

// The series count comes from the list itself, so count and names always agree: "CPT3PARA" passes
// three message numbers and gets the names 0 to 2. All of its series get three decimals.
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

// A stream that fails either header test is read as the record form, so an unknown file ends in
// error 1633 or in an exception of the reader, not in an empty filter list.
void TVClass_DataSeqImportFiltersDefs::LoadVardokClassFromStream(TVardokStream& S) {
  // Both forms begin with the same identifier: the older one is version 1.0.
  if (S.HasCorrectHeader(STMIdf_SONFLT) && (S.CheckStream(STMIdf_SONFLT) >> 8) >= STMIdf_SONFLT.STM_SVLo) {
    inherited::LoadVardokClassFromStream(S);
    return;
  }
  // The record reader has to start at the first byte, wherever the header tests left the position.
  S.SetPosition(0);
  RegisterLegacyStreamClasses();
  std::unique_ptr<TSObject> legacy;
  {
    // The string format applies to this block only; it ends before the conversion and the save
    // below.
    const TStreamStringFormatScope ansi(0);
    TSReader R(S);
    legacy = R.Get();
  }
  const auto* source = dynamic_cast<const TColl*>(legacy.get());
  // The cast also gives null for a null object, so this one test covers both "nothing read" and
  // "another class read" before the loop uses source.
  if (!dynamic_cast<const TSVO_SONFltrs*>(legacy.get())) throw EVardokError::CreateResFmt(1633, {QString(STMIdf_SONFLT.STM_ID)});
  for (const TSVO_SONFltr* old : CollItems<const TSVO_SONFltr>(source)) {
    auto* f = Filters()->AddClassToCollection<TVClass_DataSeqImportFilter>();
    f->SetDescriptor(old->Descriptor);
    f->SetDisplayName(old->DisplayName);
    f->SetOptions(quint32(old->Options));
    f->SetIsUniPlot(old->IsUniPlot);
    f->SetDepthColumn(old->DepthNumb);
    f->SetDataStart(old->ColOffset);
    // A null character becomes an empty string, not a string that holds one null character.
    f->SetDecimalDelimiter(old->DecChar.isNull() ? QString() : QString(old->DecChar));
    f->SetReduction(old->DefRedukF);
    // Bounds the stored count before it indexes the series names and decimals: 20 becomes 16, a
    // negative count becomes 0.
    const qint32 series = qBound(0, qint32(old->ColNumb), 16);
    f->SetSeriesCount(series);
    for (qint32 i = 0; i < series; ++i) {
      f->SetSeriesName(i, old->SeriesName[size_t(i)]);
      // Only the low byte is the number of decimals passed on: 0x0103 gives 3.
      f->SetSeriesDecimals(i, quint8(old->DecV[size_t(i)] & 0xFF));
    }
  }
  legacy.reset();
  // From now on the file is in the stored form.
  const QString syslib = VardokConfig ? VardokConfig->ConfigSystem()->SyslibFolder() : QString();
  // Without a configuration or a system library folder the converted filters stay in memory only.
  // The save comes before ReplaceSpezialFilters is called by the creator, so the file receives the
  // filters as converted.
  if (!syslib.isEmpty())
    SaveImportFilterDefs(IncludeTrailingPathDelimiter(syslib) + QString::fromUtf16(DataSeqImportFiltersFileName));
}

// For callers that cannot go on without the filter: the result is never null, while
// GetFilterByDescriptor leaves that check to its caller.
TVClass_DataSeqImportFilter* TVClass_DataSeqImportFiltersDefs::NeedFilter(const QString& ADescriptor) const {
  TVClass_DataSeqImportFilter* f = GetFilterByDescriptor(ADescriptor);
  if (!f) throw EVardokError::CreateResFmt(3354, {ADescriptor});
  return f;
}

// Reads up to four characters after "SFLT" as the number; a suffix that is no number is passed
// over. With "SFLT0012" as the only such filter the result is "SFLT0013", and without one it is
// "SFLT0001".
QString TVClass_DataSeqImportFiltersDefs::GetNewDescriptor() const {
  qint32 last = 0;
  for (qint32 i = 0; i < Filters()->Count(); ++i) {
    const TVClass_DataSeqImportFilter* f = Filters()->Filter(i);
    if (!f || !f->Descriptor().startsWith(u"SFLT", Qt::CaseInsensitive)) continue;
    bool ok = false;
    const qint32 n = f->Descriptor().mid(4, 4).toInt(&ok);
    if (ok) last = n;
  }
  return QStringLiteral("SFLT%1").arg(last + 1, 4, 10, QLatin1Char('0'));
}

void TVClass_DataSeqImportFiltersDefs::GetFilterNames(QStringList& AList, bool AWithUser) const {
  QStringList names;
  for (qint32 i = 0; i < Filters()->Count(); ++i) {
    const TVClass_DataSeqImportFilter* f = Filters()->Filter(i);
    if (!f || (!AWithUser && f->IsFreeFilter())) continue;
    names << f->DisplayName() + QStringLiteral(" [") + f->Descriptor() + u']';
  }
  // Replaces what the caller's list held; nothing is appended to it.
  AList = names;
}

void TVClass_DataSeqImportFiltersDefs::SaveImportFilterDefs(const QString& AFileName) { SaveVardokClassToFile(AFileName); }

TVClass_DataSeqImportFilter* TVClass_DataSeqImportFiltersDefs::GetFilterByDescriptor(const QString& ADescriptor) const {
  for (qint32 i = 0; i < Filters()->Count(); ++i)
    if (TVClass_DataSeqImportFilter* f = Filters()->Filter(i); f && StrSameTextAscii(f->Descriptor(), ADescriptor))
      return f;
  return nullptr;
}

// Only appends, so the collection has to be empty before the call. The result is six filters in
// this order: the free filter, the three CPT filters, "DUNIPLOT" and "ROSTSOND".
void TVClass_DataSeqImportFiltersDefs::InitDefaultFilters() {
  TVClass_DataSeqImportFilter* user =
      AddFilter(Filters(), QString::fromUtf16(TVClass_DataSeqImportFilter::FreeFilterDescriptor), FreeFilterName());
  user->SetSeriesCount(1);
  AddCPTFilter(Filters(), QStringLiteral("CPT3PARA"), 9061, {9073, 9074, 9075});
  AddCPTFilter(Filters(), QStringLiteral("CPT4PARA"), 9072, {9073, 9074, 9076, 9075});
  AddCPTFilter(Filters(), QStringLiteral("CPT5PARA"), 9078, {9073, 9074, 9076, 9077, 9075});
  ReplaceSpezialFilters();
}

// The free filter is reset in place and keeps its position, and is not created when it is absent.
// The other two are removed and appended again, so they end up last.
void TVClass_DataSeqImportFiltersDefs::ReplaceSpezialFilters() {
  if (TVClass_DataSeqImportFilter* user =
          GetFilterByDescriptor(QString::fromUtf16(TVClass_DataSeqImportFilter::FreeFilterDescriptor))) {
    user->SetReduction(1);
    user->SetDisplayName(FreeFilterName());
    user->SetSeriesCount(1);
    user->SetSeriesName(0, GetMsgText(1746) + QStringLiteral(" 1"));
  }
  // Counts down so that removing an entry does not shift the ones still to be looked at.
  for (qint32 i = Filters()->Count() - 1; i >= 0; --i) {
    const TVClass_DataSeqImportFilter* f = Filters()->Filter(i);
    if (f && (f->IsUniPlot() || StrSameTextAscii(f->Descriptor(), u"ROSTSOND"))) Filters()->AtFree(i);
  }
  AddFilter(Filters(), QStringLiteral("DUNIPLOT"), GetMsgText(9140))->PrepareBasicUniplot();
  AddFilter(Filters(), QStringLiteral("ROSTSOND"), GetMsgText(9090));
}

// ASyslib must end with a path delimiter, because the file name is appended to it directly.
void CreateVardokDataSeqImportFilters(const QString& ASyslib) {
  auto defs = TVClass_DataSeqImportFiltersDefs::CreateGlobal();
  try {
    const QString path = ASyslib + QString::fromUtf16(DataSeqImportFiltersFileName);
    const QString found = FindFileIgnoreCase(path);
    // The older record form has no header of its own: the stream read decides.
    defs->LoadVardokClassFromFile(found.isEmpty() ? path : found, false);
    defs->ReplaceSpezialFilters();
  } catch (const std::exception&) {
    // Clears what a load that broke off may have left, as InitDefaultFilters appends to the
    // collection.
    defs->ResetProperties();
    defs->InitDefaultFilters();
  }
  // The global changes only once the filters are complete; an earlier object is freed by this
  // assignment.
  VardokDataSeqImportFilters = std::move(defs);
}

void FreeVardokDataSeqImportFilters() { VardokDataSeqImportFilters.reset(); }
