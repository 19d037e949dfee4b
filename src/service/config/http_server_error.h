#pragma once
// One logged error of the HTTP server.

#include <memory>

#include "core/vardok_error.h"
#include "framework/persistent/tv_vardok.h"
#include "framework/persistent/vardok_json.h"

// The JSON view of one error: time stamp as UTC ISO 8601 text, category as its number.
struct TJSON_HTTPServerError {
  double TimeStamp = 0;
  TVardokErrorCategorie ErrorType = EC_Unknown;
  QString EMessage;
  QString ESource;
  TVardokJSON ToJSON() const;
};

class TVClass_HTTPServerError : public TV_Vardok {
  VARDOK_CLASS(TVClass_HTTPServerError, TV_Vardok)

 public:
  void InitProperties() override;

  double TimeStamp() const { return GetPVTDateTime(1); }
  void SetTimeStamp(double v) { SetPVTDateTime(1, v); }
  TVardokErrorCategorie ErrorType() const {
    return static_cast<TVardokErrorCategorie>(GetPVByte(2));
  }
  void SetErrorType(TVardokErrorCategorie v) { SetPVByte(2, static_cast<quint8>(v)); }
  QString EMessage() const { return GetPVString(3); }
  void SetEMessage(const QString& v) { SetPVString(3, v); }
  QString ESource() const { return GetPVString(4); }
  void SetESource(const QString& v) { SetPVString(4, v); }

  // The line of the error log: time stamp, category, message and source separated by
  // "|"; line feeds are dropped and carriage returns become blanks.
  QString LogLine() const;
  // Fills the error from a log line; false when the line has too few fields.
  bool FromLogLine(const QString& ALine);
  // Written to the log already (run-time only).
  bool FWasSaved = false;
  // Made on the first call from the values of that moment.
  const TJSON_HTTPServerError& JSON_HTTPServerError();

  // The category as the error log writes it: its decimal ordinal.
  static QString ErrorTypeToLogField(TVardokErrorCategorie category);
  // The category of a log field: 0 to 3 are the web service's categories, anything else
  // EC_Unknown.
  static TVardokErrorCategorie ErrorTypeFromLogField(const QString& field);

 private:
  std::unique_ptr<TJSON_HTTPServerError> FJSON_HTTPServerError;
};
