/*
 * Holds the filter in a thread-local string; nested scopes each save the value they replace, so
 * they must end in reverse order.
 */
#include "model/grounddescriptions/ags_export_filter.h"

namespace {
thread_local QString tFilter;
}  // namespace

QString AGSExportDescriptionTypeFilter() { return tFilter; }

void SetAGSExportDescriptionTypeFilter(const QString& AFilter) { tFilter = AFilter; }

TAGSExportFilterScope::TAGSExportFilterScope(const QString& AFilter) : FPrevious(tFilter) { tFilter = AFilter; }

TAGSExportFilterScope::~TAGSExportFilterScope() { tFilter = FPrevious; }
