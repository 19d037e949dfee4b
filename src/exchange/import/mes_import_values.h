#pragma once
// The conversion of one source value into the kind of its destination field, as the
// measurement import builds its records: numbers with the detection-limit mark "<" and
// the unit conversion, the two "not determined" texts, dates read by the source's date
// pattern or as ISO 8601, sample times as "hh:nn", texts cut to the field length on request;
// and the protocol's mark of a date or time that is not read.

#include <QString>

#include "core/messages.h"
#include "model/database/db_field_type.h"

class TAffineConstant;
class TVClass_FieldDef;
class TVClass_FieldDefs;
class TVClass_VMesImportRecordValueInfos;

struct TVMesImportValueSettings {
  QString DateFormat;  // the pattern the source's date texts are read with
  bool CutText = false;
  // The user-language texts of "not tested" and "not determined", read once per run.
  QString NotTested = GetMsgText(6771);
  QString NotDetermined = GetMsgText(6773);
};

// The destination text of source text AText (AConverter may be nil: no conversion;
// ASourceField may be nil: a text column). A number that cannot be read stays as text
// (without its leading "<"); the import's field check marks it. A date or a sample time that
// cannot be read gives an empty text (VMESIMPORT_ReadDateText, VMESIMPORT_ReadTimeText),
// which the build marks.
// A source's date text as "dd.mm.yyyy" (with AWithTime followed by a blank and
// "hh:nn:ss:zzz"): read by the source's date pattern, or else as ISO 8601; empty when
// neither reads it, so that an impossible date such as 31.02. is never taken.
QString VMESIMPORT_ReadDateText(const QString& AText, const QString& ADateFormat, bool AWithTime);

QString VMESIMPORT_ConvertValue(const QString& AText, const TVClass_FieldDef& ADestinationField,
                                const TVClass_FieldDef* ASourceField, const TAffineConstant* AConverter,
                                const TVMesImportValueSettings& ASettings);

// What the conversion takes from a destination field and its source column, read once for
// every row of a build: the field definitions answer each of these by a property look-up.
struct TVMesImportValueTarget {
  TVardokFieldType Kind = vardft_Unknown;
  bool SampleTime = false;    // the field "SMPTIME"
  bool SourceIsDate = false;  // the source column holds dates or time stamps already
  qint32 Len = 0;
  const TAffineConstant* Converter = nullptr;
};
TVMesImportValueTarget VMESIMPORT_ValueTarget(const TVClass_FieldDef& ADestinationField,
                                              const TVClass_FieldDef* ASourceField, const TAffineConstant* AConverter);
// VMESIMPORT_ConvertValue with the facts of its field read before.
QString VMESIMPORT_ConvertValueTo(const QString& AText, const TVMesImportValueTarget& ATarget,
                                  const TVMesImportValueSettings& ASettings);
// VMESIMPORT_IsUnreadDate with the facts of its field read before.
inline bool VMESIMPORT_IsUnreadDateTarget(const QString& AResult, const TVMesImportValueTarget& ATarget) {
  return AResult.isEmpty() && (ATarget.Kind == vardft_Date || ATarget.Kind == vardft_TimeStamp || ATarget.SampleTime);
}

// A source's time of day as "hh:nn" for the sample time: hours of one or two digits, two of
// minutes, optionally seconds and milliseconds; empty when the text is no such time, so that
// "25:61" is never taken (the stored time is read back by its first five characters).
QString VMESIMPORT_ReadTimeText(const QString& AText);

// Where a source value stands, for the protocol: "Row n, Column name: " (row from 1).
QString VMESIMPORT_SourcePlace(qint32 ARow, const QString& AColumn);
// Whether the conversion result AResult of a source text is a date the date rule, or a sample
// time the time rule, did not read.
bool VMESIMPORT_IsUnreadDate(const QString& AResult, const TVClass_FieldDef& ADestinationField);
// Marks field AField of a record invalid for the unread date or time text AText of source
// column AColumn (of ASource): "Row n, Column name: The date 'text' is invalid!" ("The time
// 'text' is invalid." for the sample time). The mark is one of missing information: the write
// step does not clear the field, so an update keeps the date the record already holds.
void VMESIMPORT_MarkUnreadDate(TVClass_VMesImportRecordValueInfos& AValues, const TVClass_FieldDef& ADestinationField,
                               qint32 AField, qint32 ARow, const TVClass_FieldDefs& ASource, qint32 AColumn,
                               const QString& AText);
