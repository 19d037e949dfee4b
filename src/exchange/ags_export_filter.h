#pragma once
// The description-type filter of the AGS export: the part after ":" of its
// description-type setting while an export runs, empty otherwise. Process-wide,
// read by the preparation of stored objects for output.

#include <QString>

QString AGSExportDescriptionTypeFilter();
void SetAGSExportDescriptionTypeFilter(const QString& AFilter);
