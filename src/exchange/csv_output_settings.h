#pragma once
// Settings of the CSV answers of a web data pool: the first character of Delimiter
// encloses text values, the first character of Separator separates values.

#include "framework/persistent/tv_vardok.h"

class TVClass_CSV_OutputSettings : public TV_Vardok {
  VARDOK_CLASS(TVClass_CSV_OutputSettings, TV_Vardok)
  VARDOK_FIXED_DECLARATIONS(TVClass_CSV_OutputSettings)

 public:
  void InitProperties() override;
  QString GetUserClassName() const override;

  QString Delimiter() const { return GetPVString(1); }
  void SetDelimiter(const QString& V) { SetPVString(1, V); }
  QString Separator() const { return GetPVString(2); }
  void SetSeparator(const QString& V) { SetPVString(2, V); }
};
