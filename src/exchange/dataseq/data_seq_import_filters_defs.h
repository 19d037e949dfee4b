#pragma once
// The data-sequence import filter definitions of the system file "SONIFLTR.SYS"
// (header 2008 "Vardok-SONFLT" 1.1): the installed filters plus the special filters
// the program always supplies itself (the free filter "SONDUSER" reset, UniPlot and
// ROST filters made anew).

#include <QString>
#include <memory>

#include "framework/persistent/tv_vardok.h"
#include "framework/persistent/vardok_stream.h"
#include "model/objecttypes/data_seq_import_filter.h"

inline constexpr const char16_t DataSeqImportFiltersFileName[] = u"SONIFLTR.SYS";

class TVClass_DataSeqImportFiltersDefs : public TV_Vardok, public IVardokStream {
  VARDOK_CLASS(TVClass_DataSeqImportFiltersDefs, TV_Vardok)

 public:
  void InitProperties() override;
  TSTMIdf GetStmIdf(quint16& OldStreamClassID) override;
  TVClass_DataSeqImportFilters* Filters() const { return GetObjectAs<TVClass_DataSeqImportFilters>(1); }

  // The stored form, or the older record form of the filters, which is converted and
  // written back to the system library in the stored form.
  void LoadVardokClassFromStream(TVardokStream& S) override;

  TVClass_DataSeqImportFilter* GetFilterByDescriptor(const QString& ADescriptor) const;
  // The filter; raises 3354 when it is not installed.
  TVClass_DataSeqImportFilter* NeedFilter(const QString& ADescriptor) const;
  // "SFLT" and four digits: one more than the last user filter's number.
  QString GetNewDescriptor() const;
  // "<display name> [<descriptor>]" of every filter in order; the free filter only with AWithUser.
  void GetFilterNames(QStringList& AList, bool AWithUser) const;
  void SaveImportFilterDefs(const QString& AFileName);
  // "SONDUSER" with one series and the CPT filters with three, four and five named
  // series, then the special filters.
  void InitDefaultFilters();
  void ReplaceSpezialFilters();
};

// Core start: "SONIFLTR.SYS" of the system library with the special filters; a
// missing or damaged file gives the default filters (the start goes on).
extern std::unique_ptr<TVClass_DataSeqImportFiltersDefs> VardokDataSeqImportFilters;
void CreateVardokDataSeqImportFilters(const QString& ASyslib);
void FreeVardokDataSeqImportFilters();
