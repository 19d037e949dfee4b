#pragma once
// Multi-language texts: a small persistent collection of (language, content) pairs
// that holds user-visible names and descriptions given in several languages.
// Lookups take the requested language and fall back to English, German and finally
// to whatever text exists, so that a name given in one language only is still
// shown everywhere. Language 0 (gstr_automatic) marks a text that is not tied to a
// language.

#include <QString>
#include <QStringList>
#include <QtGlobal>
#include <functional>

#include "core/messages.h"
#include "framework/persistent/tv_vardok.h"

enum TBuildLocalizeStringType : quint8 {
  BuildLocalizeUIString = 0,
  BuildLocalizeDataInputString = 1,
  BuildLocalizeLanguageString = 2,
};

// One pair: property 1 Language (byte), property 2 Content (text).
class TVClass_LocalizeString : public TV_Vardok {
  VARDOK_CLASS(TVClass_LocalizeString, TV_Vardok)
  VARDOK_FIXED_DECLARATIONS(TVClass_LocalizeString)

 public:
  void InitProperties() override;
  // The name of its language ("German", ...).
  QString GetUserClassName() const override;
  void GetJSONExportPropertyNames(QStringList& AList) const override;
  // The decimal language: items of two texts pair up by language when compared.
  bool CollectionCompareItemID(QString& ID) override;

  TResourceLanguage Language() const { return static_cast<TResourceLanguage>(GetPVByte(1)); }
  void SetLanguage(TResourceLanguage V) { SetPVByte(1, V); }
  QString Content() const { return GetPVString(2); }
  void SetContent(const QString& V) { SetPVString(2, V); }
};

class TVClass_LocalizeStrings : public TV_Vardok {
  VARDOK_CLASS(TVClass_LocalizeStrings, TV_Vardok)

 public:
  using TSetStringEvent = std::function<void(TVClass_LocalizeStrings* Sender)>;
  // Called after every SetString, whatever it changed. Run-time only, never stored.
  TSetStringEvent OnSetString_Event;

  void InitProperties() override;
  // "Translations", or the caption of the place where the text sits: display name
  // or description of a plugin configuration, property description or help of an
  // input-mask edit item, display name of an object type.
  QString GetUserClassName() const override;
  qint32 GetImageIndex() const override { return 369; }
  quint16 GetClassChangeMsg() const override { return 201; }
  void GetCollectionClassInfo(TCollectionOptions& CollectionOptions) const override;
  // Items get tree nodes only while the collection holds compare information
  // (a comparison shows each language); otherwise the texts are edited in place.
  void TreeViewUI_CreateChildNodes() override;
  // The editable languages are those of the parent; none without a parent.
  void GetEditResourceLanguages(TV_Vardok* AFrameClass, TResourceLanguages& EditLanguages) override;

  TVClass_LocalizeString* StringItem(qint32 Index) const;

  // Appends a pair without looking for an item of the language.
  void AddString(TResourceLanguage Language, const QString& S);
  // Sets the first item of the language: an empty S frees it, else its text
  // becomes S or a new item is appended. Then OnSetString_Event, in every case.
  void SetString(TResourceLanguage Language, const QString& S);
  void SetUIString(const QString& S);
  // The text of the first item of exactly that language; empty when there is none.
  QString GetString(TResourceLanguage Language) const;
  // Language (0: the interface language), else English, German, Dutch, else the
  // text of the first item.
  QString GetUIString(TResourceLanguage Language) const;
  // The language chosen by the purpose, else English, German, else the first item.
  QString GetLocalizeString(TBuildLocalizeStringType ABuildLocalizeStringType,
                            TResourceLanguage ALanguage) const;
  // GetUIString of the interface language, DefaultString when that is empty.
  QString BuildUIString(TResourceLanguage DefaultLanguage, const QString& DefaultString) const;
  // The same with the data-input language when one is set.
  QString BuildIPString(TResourceLanguage DefaultLanguage, const QString& DefaultString) const;

  // Stores every translation of the message (languages 1 to 12, no fallback);
  // items of other languages stay.
  void SetupFromResource(qint32 ResourceID);
  // One language-free text (none when AText is empty).
  void SetupNew(const QString& AText);
  // Frees the texts of languages 1 to 12; a language-free text stays.
  void ClearContent();
  // Removes the first "$%du...$" placeholder of each language's text; without
  // AKeepBrackets also the character on either side of it (its brackets).
  void RemoveDynamicUnits(bool AKeepBrackets);
  // Cuts each language's text before its first "[" and trims it.
  void RemoveBrackets();
  // Whether editors show the texts as multi-line memos: held as child 15 below an
  // input-mask edit item, or as child 3 below a publication job.
  bool MemoContent() const;

 private:
  TVClass_LocalizeString* FindLanguageItem(TResourceLanguage Language) const;
  // The ident under which a parent holds this collection.
  quint8 HeldAsChild() const { return Ident(); }
};
