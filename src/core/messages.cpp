/*
 * Keeps the process-wide language settings and turns message numbers into text through one
 * installed table. Start-up code installs that table with SetMessageTable; until then lookups give
 * empty text. Language ids from the user's settings or locale are mapped through kLanguages to a
 * TResourceLanguage, and setting the interface language also rebuilds the month and day names from
 * messages. The label, ellipsis, bracket and similar helpers all go through GetMsgText and only
 * decorate its result.
 */
#include "core/messages.h"

#include <QLocale>
#include <array>
#include <atomic>

#include "core/date_format_settings.h"
#include "core/text_primitives.h"
#include "core/user_registry.h"
#include "core/vardok_format.h"

TResourceLanguage CurrentUILanguage = gstr_german;
// Dutch, Polish, Swedish and Lithuanian have rows in kLanguages but are absent here, so
// SetUILanguage turns them into English.
TResourceLanguages AvailableUILanguages{gstr_german, gstr_english, gstr_france,   gstr_russian,
                                        gstr_italian, gstr_portugese, gstr_turkish, gstr_spanish};
TResourceLanguage DataInputLanguage = gstr_automatic;
TResourceLanguage DataPreviewLanguage = gstr_automatic;
quint16 LongHelpKey = 112;

namespace {

// The table is installed once at start-up, before other threads read it.
std::atomic<const IVardokMessageTable*> gMessageTable{nullptr};

struct LanguageInfo {
  quint16 NameMessage;
  qint32 ImageIndex;
  qint32 PrimaryLanguageId;  // -1: no Windows language maps to it
};

// Indexed directly by TResourceLanguage, so the row order must follow the enum values; a new
// language needs its row at the same position and a larger ResourceLanguageCount.
constexpr std::array<LanguageInfo, ResourceLanguageCount> kLanguages{{
    {1038, 369, -1},   // automatic
    {4315, 370, 7},    // German
    {4316, 371, 9},    // English
    {1702, 473, 19},   // Dutch
    {4317, 372, 12},   // French
    {4318, 373, 25},   // Russian
    {4575, 383, 16},   // Italian
    {1703, 475, 22},   // Portuguese
    {5589, 465, 31},   // Turkish
    {5590, 466, 10},   // Spanish
    {1738, 474, 21},   // Polish
    {2497, 501, 29},   // Swedish
    {10587, 686, -1},  // Lithuanian
}};

QString EnsureColon(const QString& s) { return StrEnsureTrailingChar(s, QLatin1Char(':')); }

// Names from messages; a message without text keeps the name in place.
QStringList NamesFromMessages(std::initializer_list<quint16> ids, const QStringList& current) {
  QStringList names;
  qsizetype i = 0;
  for (quint16 id : ids) {
    QString text = GetMsgText(id);
    // The bounds test covers a current list shorter than ids: such a slot stays empty, and the
    // result still has one entry per id.
    if (text.isEmpty() && i < current.size()) text = current[i];
    names.append(text);
    ++i;
  }
  return names;
}

}  // namespace

void SetMessageTable(const IVardokMessageTable* table) { gMessageTable.store(table); }

const IVardokMessageTable* InstalledMessageTable() { return gMessageTable.load(); }

quint16 GetLanguageNameResourceID(TResourceLanguage lang) {
  // The enum's base type is unsigned, so the upper bound is the only check needed before indexing.
  return lang < ResourceLanguageCount ? kLanguages[lang].NameMessage : quint16(0);
}

qint32 GetLanguageImageIndex(TResourceLanguage lang) {
  return lang < ResourceLanguageCount ? kLanguages[lang].ImageIndex : kLanguages[0].ImageIndex;
}

TResourceLanguage GetVardokResourceLanguage(qint32 primaryLanguageId) {
  // Row 0 is skipped because automatic is the answer for no match. The test for >= 0 keeps an
  // argument of -1 from matching a row marked -1. Example: 7 stops at row 1, gstr_german.
  for (int l = 1; l < ResourceLanguageCount; ++l)
    if (kLanguages[l].PrimaryLanguageId >= 0 && kLanguages[l].PrimaryLanguageId == primaryLanguageId)
      return TResourceLanguage(l);
  return gstr_automatic;
}

void SetUILanguage(qint32 primaryLanguageId) {
  CurrentUILanguage = GetVardokResourceLanguage(primaryLanguageId);
  // Also catches unknown ids: 0 maps to gstr_automatic, which is not in the initial set, so the
  // interface becomes English.
  if (!AvailableUILanguages.Contains(CurrentUILanguage)) CurrentUILanguage = gstr_english;
  // Must come after the language is final, because the names are looked up in CurrentUILanguage.
  LocalizeFormatSettingsNames();
}

// The numbers must agree with the PrimaryLanguageId column of kLanguages, through which
// SetUILanguage maps them back.
qint32 UserLocalePrimaryLanguageId() {
  switch (QLocale::system().language()) {
    case QLocale::German: return 7;
    case QLocale::C:  // the neutral locale reads as English
    case QLocale::English: return 9;
    case QLocale::Dutch: return 19;
    case QLocale::French: return 12;
    case QLocale::Russian: return 25;
    case QLocale::Italian: return 16;
    case QLocale::Portuguese: return 22;
    case QLocale::Turkish: return 31;
    case QLocale::Spanish: return 10;
    case QLocale::Polish: return 21;
    case QLocale::Swedish: return 29;
    case QLocale::Lithuanian: return 39;
    default: return 0;
  }
}

// The ids are of two kinds: German is 7 as userLId but 1 as dataInputLId or dataPreviewLId. An
// input value of 13 or -1 becomes automatic, while the preview value just keeps its low 8 bits.
void SetUserLanguageValues(qint32 userLId, qint32 dataInputLId, qint32 dataPreviewLId) {
  SetUILanguage(userLId);
  DataInputLanguage = (dataInputLId >= 0 && dataInputLId <= 12)
                          ? TResourceLanguage(dataInputLId)
                          : gstr_automatic;
  // Stored as given: the value is not checked here.
  DataPreviewLanguage = TResourceLanguage(static_cast<quint8>(dataPreviewLId));
}

void SetUserLanguageFromRegistry() {
  const QString section = QStringLiteral("System\\");
  const qint32 userLId =
      RegReadInteger(QString(), section, QStringLiteral("UserLId"), UserLocalePrimaryLanguageId());
  const qint32 inputLId = RegReadInteger(QString(), section, QStringLiteral("UserDataInputLId"), 0);
  const qint32 previewLId =
      RegReadInteger(QString(), section, QStringLiteral("UserDataPreviewLId"), 0);
  SetUserLanguageValues(userLId, inputLId, previewLId);
}

QString GetMsgText(quint16 id) {
  if (id == 0) return QString();
  // Loaded once into a local, so the null test and the call use the same pointer.
  const IVardokMessageTable* table = gMessageTable.load();
  return table ? table->GetResource(id) : QString();
}

QString GetMsgTextLang(quint16 id, TResourceLanguage lang) {
  if (id == 0) return QString();
  const IVardokMessageTable* table = gMessageTable.load();
  // Unlike GetMsgText, this has no fallback to another language, so callers must expect empty
  // text.
  return table ? table->GetResourceLang(id, lang) : QString();
}

QString GetMsgTextFmt(quint16 id, const TVarArgs& args) {
  const QString text = GetMsgText(id);
  // An empty text skips VFormat, so the arguments are ignored when the message is missing.
  return text.isEmpty() ? text : VFormat(text, args);
}

QString GetMsgLabel(quint16 id) { return EnsureColon(GetMsgText(id)); }

QString GetMsgLabelFmt(quint16 id, const TVarArgs& args) {
  return EnsureColon(GetMsgTextFmt(id, args));
}

QString GetMsgLabelSpaced(quint16 id) { return GetMsgLabel(id) + QLatin1Char(' '); }

QString GetMsgTextCapitalized(quint16 id) { return StrCapitalize(GetMsgText(id)); }

QString GetMsgLabelCapitalized(quint16 id) { return EnsureColon(GetMsgTextCapitalized(id)); }

// With a missing message the decoration remains: this gives "..." and GetMsgTextInParens gives
// "()".
QString GetMsgTextEllipsis(quint16 id) { return GetMsgText(id) + QStringLiteral("..."); }

QString GetMsgTextEquals(quint16 id) { return GetMsgText(id) + QLatin1Char('='); }

QString GetMsgTextInParens(quint16 id) {
  return QLatin1Char('(') + GetMsgText(id) + QLatin1Char(')');
}

QString GetMsgTextInAngles(quint16 id) {
  return QLatin1Char('<') + GetMsgText(id) + QLatin1Char('>');
}

QString GetAutomaticCaption() { return GetMsgTextInParens(1038); }

QString GetListEntryHintText(bool withHelpKey) {
  QString text = GetMsgText(1636);
  if (!withHelpKey) return text + QLatin1Char('.');
  QString help = GetMsgText(2788);
  // Function keys have consecutive codes from 112, so 112 - 111 gives F1 and 115 gives F4.
  // LongHelpKey must therefore be a function key's code.
  help.replace(QStringLiteral("F1"),
               QLatin1Char('F') + QString::number(static_cast<int>(LongHelpKey) - 111));
  return text + QLatin1Char(' ') + help;
}

void LocalizeFormatSettingsNames() {
  const auto current = DateFormatSettings();
  // Ids stand in slot order, not numeric order: 10543 fills the first short day name and 10537 the
  // second. Sorting them would shift the names.
  SetDateFormatNames(
      NamesFromMessages({10525, 10526, 10527, 10528, 10529, 10530, 10531, 10532, 10533, 10534,
                         10535, 10536},
                        current->ShortMonthNames),
      NamesFromMessages({6338, 6335, 6341, 6331, 6342, 6340, 6339, 6332, 6348, 6346, 6345, 6334},
                        current->LongMonthNames),
      NamesFromMessages({10543, 10537, 10538, 10539, 10540, 10541, 10542},
                        current->ShortDayNames),
      NamesFromMessages({1603, 1517, 1551, 1593, 1594, 1596, 1598}, current->LongDayNames));
}
