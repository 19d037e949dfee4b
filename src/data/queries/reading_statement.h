#pragma once
// Whether user-written SQL only reads.

#include <QString>

// True when the text is one statement that only reads: a SELECT (not SELECT ... INTO) or
// a WITH none of whose parts writes. AStatement gets the text without one closing ";".
bool VQ_OneReadingStatement(const QString& ASQL, QString& AStatement);
