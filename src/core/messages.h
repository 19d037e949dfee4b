#pragma once
// The numbered multi-language message store: the process-wide language settings,
// the message lookups every part of the system uses, and the language tables.
//
// The texts themselves live in the message tables of the object framework
// (framework/persistent/message_tables.h); loading them installs the table here with
// SetMessageTable, so the core answers lookups without depending on the framework.

#include <QString>
#include <QStringList>
#include <QVariant>
#include <QtGlobal>
#include <initializer_list>

using TVarArgs = QList<QVariant>;

enum TResourceLanguage : quint8 {
  gstr_automatic = 0,
  gstr_german = 1,
  gstr_english = 2,
  gstr_dutch = 3,
  gstr_france = 4,
  gstr_russian = 5,
  gstr_italian = 6,
  gstr_portugese = 7,
  gstr_turkish = 8,
  gstr_spanish = 9,
  gstr_polish = 10,
  gstr_swedish = 11,
  gstr_lithuanian = 12,
};
inline constexpr int ResourceLanguageCount = 13;

// A set of languages in 16 bits: bit n stands for the language of value n.
class TResourceLanguages {
 public:
  constexpr TResourceLanguages() = default;
  constexpr explicit TResourceLanguages(quint16 bits) : FBits(bits) {}
  constexpr TResourceLanguages(std::initializer_list<TResourceLanguage> langs) {
    for (TResourceLanguage l : langs) FBits |= Bit(l);
  }
  constexpr bool Contains(TResourceLanguage l) const { return (FBits & Bit(l)) != 0; }
  constexpr void Include(TResourceLanguage l) { FBits |= Bit(l); }
  constexpr void Exclude(TResourceLanguage l) { FBits &= static_cast<quint16>(~Bit(l)); }
  constexpr quint16 Bits() const { return FBits; }
  constexpr bool operator==(const TResourceLanguages&) const = default;

 private:
  static constexpr quint16 Bit(TResourceLanguage l) {
    return l < 16 ? static_cast<quint16>(1u << l) : quint16(0);
  }
  quint16 FBits = 0;
};

// ---- Process-wide language settings (written on the main thread only) --------
extern TResourceLanguage CurrentUILanguage;         // initially German
extern TResourceLanguages AvailableUILanguages;     // initially 0x03F6
extern TResourceLanguage DataInputLanguage;         // 0: the interface language
extern TResourceLanguage DataPreviewLanguage;       // 0: the interface language
extern quint16 LongHelpKey;                         // virtual-key code, 112 = F1

// ---- The installed message table ----------------------------------------------
// What the core needs of a loaded message table.
class IVardokMessageTable {
 public:
  virtual ~IVardokMessageTable() = default;
  // The text in the current interface language, else English, else German; empty
  // when no message has the id.
  virtual QString GetResource(qint32 id) const = 0;
  // The text of exactly that language; empty without a message, slot or text.
  virtual QString GetResourceLang(qint32 id, TResourceLanguage lang) const = 0;
};
// Installs the table that lookups read (nullptr: none, every lookup gives empty text).
// The table must outlive its installation.
void SetMessageTable(const IVardokMessageTable* table);
const IVardokMessageTable* InstalledMessageTable();

// The language rule of message entries: the text of the current interface
// language, else English, else German. textOf answers the text of one language.
template <class F>
QString TextInUILanguage(F&& textOf) {
  QString s = textOf(CurrentUILanguage);
  if (s.isEmpty()) s = textOf(gstr_english);
  if (s.isEmpty()) s = textOf(gstr_german);
  return s;
}

// ---- Languages -------------------------------------------------------------------
// Message id of the language's own name; 0 outside the table.
quint16 GetLanguageNameResourceID(TResourceLanguage lang);
// Image index of the language's flag; 369 (automatic) outside the table.
qint32 GetLanguageImageIndex(TResourceLanguage lang);
// The language of a Windows primary language id; automatic for any other id.
TResourceLanguage GetVardokResourceLanguage(qint32 primaryLanguageId);
// Sets CurrentUILanguage from a Windows primary language id; a language without
// message texts becomes English. Then localizes the date names.
void SetUILanguage(qint32 primaryLanguageId);
// The Windows primary language id of the user's locale (0 when it has none).
qint32 UserLocalePrimaryLanguageId();
// Sets the three language values of the user from raw settings values:
// the interface language id (a Windows primary language id), the data-input
// language (kept only within 0..12, else 0) and the data-preview language (unchecked).
void SetUserLanguageValues(qint32 userLId, qint32 dataInputLId, qint32 dataPreviewLId);
// Reads "UserLId" (default: the locale's language), "UserDataInputLId" and
// "UserDataPreviewLId" (default 0) of the section "System\" of the user registry
// and applies them as SetUserLanguageValues does.
void SetUserLanguageFromRegistry();

// ---- Message functions ---------------------------------------------------------
QString GetMsgText(quint16 id);
QString GetMsgTextLang(quint16 id, TResourceLanguage lang);
// Formats a non-empty text printf-like; never throws on a mismatched placeholder.
QString GetMsgTextFmt(quint16 id, const TVarArgs& args);
QString GetMsgLabel(quint16 id);
QString GetMsgLabelFmt(quint16 id, const TVarArgs& args);
QString GetMsgLabelSpaced(quint16 id);
QString GetMsgTextCapitalized(quint16 id);
QString GetMsgLabelCapitalized(quint16 id);
QString GetMsgTextEllipsis(quint16 id);
QString GetMsgTextEquals(quint16 id);
QString GetMsgTextInParens(quint16 id);
QString GetMsgTextInAngles(quint16 id);
QString GetAutomaticCaption();
QString GetListEntryHintText(bool withHelpKey);

// Sets the month and day names of date formatting from the messages, in the
// current interface language.
void LocalizeFormatSettingsNames();
