#pragma once
// The message tables: every numbered message with its text per language, as
// model objects. Five tables are compiled into the program as resources in the
// binary object stream form; LoadMessageTables reads them into one sorted table
// and installs it as the message store of the core (core/messages.h).

#include <QString>
#include <QtGlobal>

#include "core/messages.h"
#include "framework/persistent/tv_vardok.h"

// One message: its id and one text per language that has a slot.
class TVClass_StringResourceEntry : public TV_Vardok {
  VARDOK_CLASS(TVClass_StringResourceEntry, TV_Vardok)

 public:
  void InitProperties() override;
  // The id as an integer.
  TVardokVariant GetSortValue() const override;

  quint32 ResourceID() const { return GetPVWord32(1); }
  // The property number of a language's text; 0 for a language without a slot.
  static qint32 LanguageSlot(TResourceLanguage Lang);
  // The text of exactly that language; empty for a language without a slot.
  QString GetResourceString(TResourceLanguage Lang) const;
  // The text in the current interface language, else English, else German.
  QString GetResourceString() const;
  void SetResourceString(TResourceLanguage Lang, const QString& Text);
};

// A message table: a collection of entries kept in ascending id order.
class TVClass_StringResources : public TV_Vardok, public IVardokMessageTable {
  VARDOK_CLASS(TVClass_StringResources, TV_Vardok)

 public:
  void InitProperties() override;
  void AfterInitProperties() override;
  void GetCollectionClassInfo(TCollectionOptions& CollectionOptions) const override;

  // The entry with the id (search by halving), or nil.
  TVClass_StringResourceEntry* FindResourceEntry(qint32 ResourceID) const;
  QString GetResource(qint32 ResourceID) const override;
  QString GetResourceLang(qint32 ResourceID, TResourceLanguage Lang) const override;

  // The language services of the message store.
  static quint16 GetLanguageNameResourceID(TResourceLanguage Lang) {
    return ::GetLanguageNameResourceID(Lang);
  }
  static qint32 GetLanguageImageIndex(TResourceLanguage Lang) {
    return ::GetLanguageImageIndex(Lang);
  }
  static TResourceLanguage GetVardokResourceLanguage(qint32 PrimaryLanguageId) {
    return ::GetVardokResourceLanguage(PrimaryLanguageId);
  }
  static void SetUILanguage(qint32 PrimaryLanguageId) { ::SetUILanguage(PrimaryLanguageId); }
  static void SetUserLanguageFromRegistry() { ::SetUserLanguageFromRegistry(); }
};

// The resource names of the five message tables, in loading order.
inline constexpr const char* MessageTableResourceNames[] = {
    "V3MSG_SRES", "V3MSG2_SRES", "V3MSG3_SRES", "V3MSG4_SRES", "V3ORI_SRES"};

// The process-wide message table; nil outside LoadMessageTables .. FreeMessageTables.
TVClass_StringResources* MessageTable();
// Reads the five tables into MessageTable, sorts it, installs it as the message
// store and sets the interface language from the user's locale. The message
// classes (ids 440 and 441) must be registered. A missing or damaged table raises
// an error and leaves no table installed.
void LoadMessageTables();
// Appends the entries of one compiled-in table to MessageTable.
void LoadMessageTableResource(const QString& ResourceName);
// Uninstalls and frees MessageTable.
void FreeMessageTables();
// Registers the compiled-in table resources (called by LoadMessageTables; defined
// in the generated resource library).
void InitMessageTableResources();
