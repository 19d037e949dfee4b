#pragma once
// The way from table operations to the dictionaries of the running system. The
// dictionary registration lives above the table model, so it installs these
// functions when it is created and clears them when it is freed; while nothing is
// installed, table operations see no dictionaries and translate nothing.

#include <QString>
#include <QtGlobal>
#include <functional>
#include <memory>

class TTV_ValidInfo;
class TVClass_Dictionary;
class TVardokEditSpellChecker;

// A registered database dictionary: where its rows come from and how it is described.
struct TTableDatabaseDictionary {
  QString Descriptor, DisplayName, Delimiters;
  quint32 Options = 0;
  quint16 DefaultStandard = 0;
  QString CodeField, LongField, NormField;
  // A record condition over the source rows (field names between "$"); empty: every row.
  QString Condition;
};

struct TTableDictionaryAccess {
  // The loaded dictionary of the descriptor; nil when there is none. Used only while the
  // field definitions' dictionary service (VardokFieldDictionaries) is not installed.
  std::function<TVClass_Dictionary*(const QString& ADescriptor)> GetDictionary;
  // Whether the descriptor is registered as a SEP3 dictionary.
  std::function<bool(const QString& ADescriptor)> IsSEP3Dictionary;
  // The coded content as text of the dictionary (the registration's translation).
  std::function<QString(const QString& AContent, const QString& ADictionaryDesc, quint16 ALanguage,
                        quint8 ATranslateType, quint32 ATranslateOptions, bool AUseSEP, qint32 ASEPDefaultIndex)>
      TranslateContent;
  // The input codes recoded for storing.
  std::function<QString(const QString& AContent, const QString& ADictionaryDesc, bool AUseSEP,
                        qint32 ASEPDefaultIndex)>
      RecodeCodes;
  // Adds a spell finding per unknown code or input-category warning of the content.
  std::function<void(TVardokEditSpellChecker& AChecker, TTV_ValidInfo* AValidInfo)> ValidateCodeSpell;
  // The registration of a database dictionary; false when the descriptor has none.
  std::function<bool(const QString& ADescriptor, TTableDatabaseDictionary& ASource)> DatabaseDictionary;
  // Hands a dictionary made here to the registration's loaded dictionaries.
  std::function<TVClass_Dictionary*(std::unique_ptr<TVClass_Dictionary> ADictionary)> AddLoadedDictionary;
};

TTableDictionaryAccess& TableDictionaryAccess();
// Shortcuts that answer nil, false or the content unchanged while nothing is installed.
TVClass_Dictionary* TableGetDictionary(const QString& ADescriptor);
bool TableIsSEP3Dictionary(const QString& ADescriptor);
