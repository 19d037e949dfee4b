#pragma once
// While a caller expands many record texts of one object in a row (a report column
// over all layers), the object's general data does not change; the values every text
// reads from it are read once for the run instead of once per text.

#include <QHash>
#include <QString>
#include <QtGlobal>
#include <optional>

class TVClass_VardokObject;

// What a dictionary field's text is formatted from.
struct TDictionaryTextKey {
  const void* Structure = nullptr;
  QString Field;
  QString Dictionary;
  QString Code;
  QString Format;
  quint8 Language = 0;
  quint32 Options = 0;
  bool operator==(const TDictionaryTextKey&) const = default;
};

inline size_t qHash(const TDictionaryTextKey& AKey, size_t ASeed = 0) {
  return qHashMulti(ASeed, AKey.Structure, AKey.Field, AKey.Dictionary, AKey.Code, AKey.Format, AKey.Language,
                    AKey.Options);
}

// A "$" reference split into its parts, as StrParseMacroReference gives them.
struct TMacroReferenceParts {
  bool Valid = false;
  QString Name, Prefix, Suffix, Format, Condition;
  bool Percent = false;
};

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
  // Codes recur from layer to layer; each one's text is looked up in its dictionary once.
  const QString* DictionaryText(const TDictionaryTextKey& AKey) const;
  void KeepDictionaryText(const TDictionaryTextKey& AKey, const QString& AText);
  // A report's texts repeat their few references for every layer: each is split once.
  // Valid until the next call.
  const TMacroReferenceParts& ReferenceParts(const QString& AReference);

 private:
  TVClass_VardokObject* FObject;
  TVardokMacroBatch* FOuter;
  std::optional<double> FElevation;
  std::optional<qint32> FLanguageID;
  QHash<TDictionaryTextKey, QString> FDictionaryTexts;
  QHash<QString, TMacroReferenceParts> FReferences;
};

// The parts of a reference, from the open run for AObject when there is one.
TMacroReferenceParts MacroReferenceParts(const TVClass_VardokObject* AObject, const QString& AReference);

// The object's elevation and language, from the open run when there is one.
double MacroElevation(TVClass_VardokObject* AObject);
qint32 MacroLanguageID(const TVClass_VardokObject* AObject);
