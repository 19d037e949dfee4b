/*
 * Keeps one HTTP error as a persistent record of time, category, message and source, and converts
 * the category to and from a log field. The category is written as its plain number and checked
 * when read back.
 */
#include "service/http_server_error.h"

#include <QDateTime>

#include "core/date_format_settings.h"
#include "model/framework/tv_property.h"

VARDOK_IMPLEMENT_CLASS(TVClass_HTTPServerError, TV_Vardok, 1223,
                       {1, "TimeStamp", "TV_PropertyDateTime"},
                       {2, "ErrorType", "TV_PropertyByte"},
                       {3, "EMessage", "TV_PropertyString"},
                       {4, "ESource", "TV_PropertyString"})

void TVClass_HTTPServerError::InitProperties() {
  inherited::InitProperties();
  // The current time and EC_Unknown are filled in only when InitProperty returns true for their
  // property.
  if (InitProperty<TV_PropertyDateTime>(1))
    SetPVTDateTime(1, DateTimeValueFromQt(QDateTime::currentDateTime()));
  if (InitProperty<TV_PropertyByte>(2)) SetPVByte(2, EC_Unknown);
  InitProperty<TV_PropertyString>(3);
  InitProperty<TV_PropertyString>(4);
}

QString TVClass_HTTPServerError::ErrorTypeToLogField(TVardokErrorCategorie category) {
  return QString::number(static_cast<int>(category));
}

// Blanks around the number are ignored, so " 2 " reads as 2. An empty or non-numeric field, a
// negative number and 9 give EC_Unknown.
TVardokErrorCategorie TVClass_HTTPServerError::ErrorTypeFromLogField(const QString& field) {
  bool ok = false;
  const int value = field.trimmed().toInt(&ok);
  // Every defined category reads back; limiting this to 0..3 would turn the
  // logged categories of later values into EC_Unknown.
  if (!ok || value < 0 || value > EC_ValidationError || value == 9) return EC_Unknown;
  return static_cast<TVardokErrorCategorie>(value);
}
