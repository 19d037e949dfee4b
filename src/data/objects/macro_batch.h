#pragma once
// While a caller expands many record texts of one object in a row (a report column
// over all layers), the object's general data does not change; the values every text
// reads from it are read once for the run instead of once per text.

#include <QtGlobal>
#include <optional>

class TVClass_VardokObject;

class TVardokMacroBatch {
 public:
  explicit TVardokMacroBatch(TVClass_VardokObject* AObject);
  ~TVardokMacroBatch();
  TVardokMacroBatch(const TVardokMacroBatch&) = delete;
  TVardokMacroBatch& operator=(const TVardokMacroBatch&) = delete;

  // The run open for AObject on this thread, or nullptr.
  static TVardokMacroBatch* For(const TVClass_VardokObject* AObject);

  double Elevation();
  qint32 LanguageID();

 private:
  TVClass_VardokObject* FObject;
  TVardokMacroBatch* FOuter;
  std::optional<double> FElevation;
  std::optional<qint32> FLanguageID;
};

// The object's elevation and language, from the open run when there is one.
double MacroElevation(TVClass_VardokObject* AObject);
qint32 MacroLanguageID(const TVClass_VardokObject* AObject);
