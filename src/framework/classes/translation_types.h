#pragma once
// Translation types: the code standards for drawing layer (ground) descriptions.
// Each names the sign library ("*.SGN") and symbol library ("*.SYM") of the
// system-library folder with which codes are drawn, the borehole drawing convention
// (DIN or NEN) and the language of its texts. The system knows a fixed table of 41
// standards, identified by a 16-bit id that objects store; lookups of an id that no
// row has answer defaults, the library default being "VARDDEF".

#include <QString>
#include <QtGlobal>

#include "core/collections.h"
#include "core/messages.h"
#include "framework/persistent/tv_vardok.h"

class TVardokStringList;

enum TDrawBoreholeOption : quint8 { tdbopt_Din = 0, tdbopt_Nen = 1 };

// The library that stands in for a standard without one of its own.
inline constexpr QStringView DefaultSignSymbTable = u"VARDDEF";

class TVClass_TranslationType : public TV_Vardok {
  VARDOK_CLASS(TVClass_TranslationType, TV_Vardok)
  VARDOK_FIXED_DECLARATIONS(TVClass_TranslationType)

 public:
  void InitProperties() override;
  // Its TranslationName.
  QString GetUserClassName() const override { return TranslationName(); }

  quint16 TranslationID() const { return GetPVWord16(1); }
  void SetTranslationID(quint16 V) { SetPVWord16(1, V); }
  QString TranslationName() const { return GetPVString(2); }
  void SetTranslationName(const QString& V) { SetPVString(2, V); }
  QString TranslationSignTable() const { return GetPVString(3); }
  void SetTranslationSignTable(const QString& V) { SetPVString(3, V); }
  QString TranslationSymbTable() const { return GetPVString(4); }
  void SetTranslationSymbTable(const QString& V) { SetPVString(4, V); }
  TDrawBoreholeOption DrawBoreholeOption() const {
    return static_cast<TDrawBoreholeOption>(GetPVByte(5));
  }
  void SetDrawBoreholeOption(TDrawBoreholeOption V) { SetPVByte(5, V); }
  TResourceLanguage Language() const { return static_cast<TResourceLanguage>(GetPVByte(6)); }
  void SetLanguage(TResourceLanguage V) { SetPVByte(6, V); }
};

class TVClass_TranslationTypes : public TV_Vardok {
  VARDOK_CLASS(TVClass_TranslationTypes, TV_Vardok)

 public:
  void InitProperties() override;
  // A new collection receives the built-in table.
  void AfterInitProperties() override;
  void GetCollectionClassInfo(TCollectionOptions& CollectionOptions) const override;

  TVClass_TranslationType* GetTranslationType(quint16 ID) const;
  QString GetTypeName(quint16 ID) const;
  QString GetSignTable(quint16 ID) const;
  // The symbol library, possibly empty; "VARDDEF" when there is no row.
  QString GetSymbTable(quint16 ID) const;
  // Both libraries, each "VARDDEF" when empty or when there is no row.
  void GetSignSymbTables(quint16 ID, QString& ASignTable, QString& ASymbTable) const;
  // The sign library of the interface language's standard; "VARDDEF" when the
  // language has none.
  QString GetCurrentUILanguageSignTable() const;
  // The standard of a language (0: the interface language); 0 for a language
  // without one.
  static quint16 GetResourceLanguageTranslationType(TResourceLanguage ALanguage);
  // The language of the standard's texts; German when there is no row.
  TResourceLanguage GetTranslationTypeResourceLanguage(quint16 ID) const;
  TDrawBoreholeOption GetBoreholeOption(quint16 ID) const;
  // Log settings derived from the drawing convention (NEN / DIN).
  qint32 GetSignMergeType(quint16 ID) const;     // 2 / 1
  qint32 GetBoreholeLogWide(quint16 ID) const;   // 200 / 100
  qint32 GetBoreholeTextAlign(quint16 ID) const;  // 1 / 3
  // The same of a convention already looked up, for a caller that needs several.
  static qint32 SignMergeTypeOf(TDrawBoreholeOption AOption) { return AOption == tdbopt_Nen ? 2 : 1; }
  static qint32 BoreholeLogWideOf(TDrawBoreholeOption AOption) { return AOption == tdbopt_Nen ? 200 : 100; }
  static qint32 BoreholeTextAlignOf(TDrawBoreholeOption AOption) { return AOption == tdbopt_Nen ? 1 : 3; }

  void GetTypeNames(TVardokStringList& AList) const;
  // "(Automatic)", then GetTypeNames.
  void GetTypeNamesAuto(TVardokStringList& AList) const;
  // Appends "name [id]" with the row as object for every standard whose sign
  // library lies in the system-library folder; the list is not cleared.
  void GetInstalledTypeNames(TVardokStringList& AList) const;
  // Appends the id of every standard of the language, in table order.
  void PrepareSearchIDs(TResourceLanguage ALanguage, TIntegerList& AList) const;

  TVClass_TranslationType* AddTranslationType(quint16 ID, const QString& AName,
                                              const QString& ASignTable,
                                              const QString& ASymbTable,
                                              TDrawBoreholeOption ADrawOption,
                                              TResourceLanguage ALanguage);
  // Appends the built-in table, row by row.
  void PrepareVardokTranslationTypes();
};

// The process-wide instance, one of the global roots of core start.
extern std::unique_ptr<TVClass_TranslationTypes> VardokTranslationTypes;
void CreateVardokTranslationTypes();
void FreeVardokTranslationTypes();
