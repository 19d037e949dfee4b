#pragma once
// The description-type filter of the AGS export: the part after ":" of its
// description-type setting while an export runs, empty otherwise. Read by the
// preparation of stored objects for output. It belongs to the one export running on
// this thread, so two exports on two threads never see each other's filter.

#include <QString>

QString AGSExportDescriptionTypeFilter();
void SetAGSExportDescriptionTypeFilter(const QString& AFilter);

// Sets the filter for its lifetime and puts back the one before, also when the export
// ends by an error.
class TAGSExportFilterScope {
 public:
  explicit TAGSExportFilterScope(const QString& AFilter);
  ~TAGSExportFilterScope();
  TAGSExportFilterScope(const TAGSExportFilterScope&) = delete;
  TAGSExportFilterScope& operator=(const TAGSExportFilterScope&) = delete;

 private:
  QString FPrevious;
};
