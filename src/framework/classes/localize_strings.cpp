/*
 * Stores one text in several languages as a collection of language and content pairs and picks the
 * fitting one for display or data input. Changes go through SetString, which drops the pair of a
 * language whose text becomes empty, and the bulk edits further down write back the same way.
 * GetString looks for an exact language, and the other getters add chains of fallback languages to
 * it. Which language they start from depends on the shared settings CurrentUILanguage and
 * DataInputLanguage.
 */
#include "framework/classes/localize_strings.h"

#include "core/text_primitives.h"
#include "framework/persistent/vardok_published.h"

VARDOK_IMPLEMENT_CLASS(TVClass_LocalizeString, TV_Vardok, 1171,
                       {1, "Language", "TV_PropertyByte"},
                       {2, "Content", "TV_PropertyString"})

VARDOK_IMPLEMENT_CLASS(TVClass_LocalizeStrings, TV_Vardok, 1172,
                       {0, "LocalizeString", "TVClass_LocalizeString"})

VARDOK_PUBLISHED_PROPERTIES(TVClass_LocalizeString,
                            VPublished("Language", &TVClass_LocalizeString::Language),
                            VPublished("Content", &TVClass_LocalizeString::Content))

namespace {

// The classes of higher layers whose texts get their own captions, by class id:
// this layer knows them by id only.
constexpr qint32 kMaskItemEditClassID = 637;
constexpr qint32 kObjectTypeClassID = 818;
constexpr qint32 kPublicationClassID = 1184;
constexpr qint32 kPluginConfigurationClassID = 1542;

// The bulk methods count through the language enum between these two bounds, so an entry whose
// language lies outside them is left alone by clearing, trimming and resource setup.
constexpr int kFirstLanguage = gstr_german;
constexpr int kLastLanguage = gstr_lithuanian;

}  // namespace

// ---- One pair ----------------------------------------------------------------------------------

void TVClass_LocalizeString::InitProperties() {
  inherited::InitProperties();
  InitProperty<TV_PropertyByte>(1);
  InitProperty<TV_PropertyString>(2);
}

QString TVClass_LocalizeString::GetUserClassName() const {
  return GetMsgText(GetLanguageNameResourceID(Language()));
}

void TVClass_LocalizeString::GetJSONExportPropertyNames(QStringList& AList) const {
  inherited::GetJSONExportPropertyNames(AList);
  AList.append(QStringLiteral("Language"));
  AList.append(QStringLiteral("Content"));
}

bool TVClass_LocalizeString::CollectionCompareItemID(QString& ID) {
  // Entries are identified by language, not by position or content, so a changed text still counts
  // as the same entry when collections are compared. This fits the collection's declaration that
  // order does not matter.
  ID = QString::number(static_cast<quint8>(Language()));
  return true;
}

// ---- The collection --------------------------------------------------------------------------

void TVClass_LocalizeStrings::InitProperties() {
  inherited::InitProperties();
  LoadClassCollection(TVClass_LocalizeString::StaticClass());
}

void TVClass_LocalizeStrings::GetCollectionClassInfo(TCollectionOptions& CollectionOptions) const {
  inherited::GetCollectionClassInfo(CollectionOptions);
  CollectionOptions.CollectionClass = TVClass_LocalizeString::StaticClass();
  CollectionOptions.OrderImportant = false;
}

void TVClass_LocalizeStrings::TreeViewUI_CreateChildNodes() {
  // The single languages appear as tree nodes just while comparison data is present.
  if (!Compare_HasCompareInfo()) return;
  for (qint32 i = 0; i < Count(); ++i)
    if (TV_Vardok* item = CollectionItemClass(i)) TreeViewUI_AddChildClass(item);
}

void TVClass_LocalizeStrings::GetEditResourceLanguages(TV_Vardok* AFrameClass,
                                                       TResourceLanguages& EditLanguages) {
  // The choice of languages is left to the owner further up; without a parent the caller gets a
  // default-constructed set.
  if (ParentVardok)
    ParentVardok->GetEditResourceLanguages(AFrameClass, EditLanguages);
  else
    EditLanguages = TResourceLanguages();
}

// The caption depends on who holds the texts and under which property number. The plugin
// configuration cases return at once, while the later checks overwrite one another, so a direct
// object type parent wins over a mask item further up.
QString TVClass_LocalizeStrings::GetUserClassName() const {
  QString caption = GetMsgText(1880);
  const quint8 ident = HeldAsChild();
  if (HasAsParent(kPluginConfigurationClassID)) {
    if (ident == 7) return GetMsgText(5519);
    if (ident == 11) return GetMsgText(8590);
  }
  if (HasAsParent(kMaskItemEditClassID)) caption = GetMsgText(ident == 14 ? 2237 : 3005);
  if (HasAsDirectParent(kObjectTypeClassID)) caption = GetMsgText(5519);
  return caption;
}

TVClass_LocalizeString* TVClass_LocalizeStrings::StringItem(qint32 Index) const {
  return dynamic_cast<TVClass_LocalizeString*>(CollectionItemClass(Index));
}

// Returns the first match, so a second entry for the same language would stay hidden behind it.
TVClass_LocalizeString* TVClass_LocalizeStrings::FindLanguageItem(TResourceLanguage Language) const {
  for (qint32 i = 0; i < Count(); ++i) {
    TVClass_LocalizeString* item = StringItem(i);
    if (item && item->Language() == Language) return item;
  }
  return nullptr;
}

// Appends without looking for an existing entry; SetString does that check first and is the way to
// change a text.
void TVClass_LocalizeStrings::AddString(TResourceLanguage Language, const QString& S) {
  auto* item = AddClassToCollection<TVClass_LocalizeString>();
  item->SetLanguage(Language);
  item->SetContent(S);
}

void TVClass_LocalizeStrings::SetString(TResourceLanguage Language, const QString& S) {
  TVClass_LocalizeString* item = FindLanguageItem(Language);
  // An empty text means "no entry", which lets the getters go on to the next fallback language.
  if (S.isEmpty()) {
    if (item) FreeCollectionItem(item);
  } else if (item) {
    item->SetContent(S);
  } else {
    AddString(Language, S);
  }
  // Raised on each call, even when the text is unchanged or there was nothing to remove, so the
  // bulk methods can raise it once per language.
  if (OnSetString_Event) OnSetString_Event(this);
}

void TVClass_LocalizeStrings::SetUIString(const QString& S) { SetString(CurrentUILanguage, S); }

QString TVClass_LocalizeStrings::GetString(TResourceLanguage Language) const {
  const TVClass_LocalizeString* item = FindLanguageItem(Language);
  return item ? item->Content() : QString();
}

QString TVClass_LocalizeStrings::GetUIString(TResourceLanguage Language) const {
  // If the UI language is itself automatic, the lookup is for an entry stored under
  // gstr_automatic, which is where SetupNew puts its text.
  const TResourceLanguage lang = Language == gstr_automatic ? CurrentUILanguage : Language;
  // With entries in Dutch and Lithuanian, a request for German finds neither German nor English
  // and returns the Dutch text. The first entry is the last resort and also reaches a text stored
  // by SetupNew.
  QString s = GetString(lang);
  if (s.isEmpty()) s = GetString(gstr_english);
  if (s.isEmpty()) s = GetString(gstr_german);
  if (s.isEmpty()) s = GetString(gstr_dutch);
  if (s.isEmpty() && Count() > 0)
    if (const TVClass_LocalizeString* first = StringItem(0)) s = first->Content();
  return s;
}

QString TVClass_LocalizeStrings::GetLocalizeString(TBuildLocalizeStringType ABuildLocalizeStringType,
                                                   TResourceLanguage ALanguage) const {
  // The UI language is the starting point for all three kinds, and it remains in force when the
  // data input language or the requested one is automatic.
  TResourceLanguage lang = CurrentUILanguage;
  switch (ABuildLocalizeStringType) {
    case BuildLocalizeUIString:
      if (lang == gstr_automatic) lang = gstr_german;
      break;
    case BuildLocalizeDataInputString:
      if (DataInputLanguage != gstr_automatic) lang = DataInputLanguage;
      break;
    case BuildLocalizeLanguageString:
      if (ALanguage != gstr_automatic) lang = ALanguage;
      break;
  }
  // This chain has no Dutch step, unlike GetUIString: with Lithuanian stored first and Dutch
  // second, a request for German gives the Lithuanian text.
  QString s = GetString(lang);
  if (s.isEmpty()) s = GetString(gstr_english);
  if (s.isEmpty()) s = GetString(gstr_german);
  if (s.isEmpty() && Count() > 0)
    if (const TVClass_LocalizeString* first = StringItem(0)) s = first->Content();
  return s;
}

QString TVClass_LocalizeStrings::BuildUIString(TResourceLanguage /*DefaultLanguage*/,
                                               const QString& DefaultString) const {
  // The default is used when even the fallback languages and the first entry give no text. The
  // language passed for it plays no part.
  const QString s = GetUIString(CurrentUILanguage);
  return s.isEmpty() ? DefaultString : s;
}

QString TVClass_LocalizeStrings::BuildIPString(TResourceLanguage /*DefaultLanguage*/,
                                               const QString& DefaultString) const {
  const TResourceLanguage lang =
      DataInputLanguage != gstr_automatic ? DataInputLanguage : CurrentUILanguage;
  const QString s = GetUIString(lang);
  return s.isEmpty() ? DefaultString : s;
}

void TVClass_LocalizeStrings::SetupFromResource(qint32 ResourceID) {
  // Message ids are 16-bit; any other number names no message.
  if (ResourceID < 0 || ResourceID > 0xFFFF) return;
  for (int l = kFirstLanguage; l <= kLastLanguage; ++l) {
    const auto lang = static_cast<TResourceLanguage>(l);
    const QString s = GetMsgTextLang(static_cast<quint16>(ResourceID), lang);
    // Languages without a message keep their present text; passing the empty string on would
    // delete their entry.
    if (!s.isEmpty()) SetString(lang, s);
  }
}

void TVClass_LocalizeStrings::SetupNew(const QString& AText) {
  // Emptying first leaves the new text as the sole entry, or no entry at all if AText is empty.
  FreeAll();
  SetString(gstr_automatic, AText);
}

void TVClass_LocalizeStrings::ClearContent() {
  for (int l = kFirstLanguage; l <= kLastLanguage; ++l)
    SetString(static_cast<TResourceLanguage>(l), QString());
}

// Cuts the first placeholder, from "$%du" up to the next "$", out of each language's text. "Depth
// [$%du1$]" becomes "Depth", or "Depth []" if the brackets are kept.
void TVClass_LocalizeStrings::RemoveDynamicUnits(bool AKeepBrackets) {
  for (int l = kFirstLanguage; l <= kLastLanguage; ++l) {
    const auto lang = static_cast<TResourceLanguage>(l);
    QString s = GetString(lang);
    if (s.isEmpty()) continue;
    const qsizetype open = s.indexOf(QLatin1String("$%du"));
    if (open < 0) continue;
    // The search starts one character on, or it would find the placeholder's own opening "$". A
    // placeholder without an end leaves the text as it is.
    const qsizetype close = s.indexOf(u'$', open + 1);
    if (close < 0) continue;
    qsizetype from = open;
    qsizetype to = close + 1;  // exclusive
    if (!AKeepBrackets) {
      // The brackets around the placeholder; nothing beyond either end of the text.
      if (from > 0) --from;
      if (to < s.size()) ++to;
    }
    s.remove(from, to - from);
    // A text that consisted of the placeholder alone is now empty, and its entry disappears.
    SetString(lang, StrTrimBlanks(s));
  }
}

void TVClass_LocalizeStrings::RemoveBrackets() {
  for (int l = kFirstLanguage; l <= kLastLanguage; ++l) {
    const auto lang = static_cast<TResourceLanguage>(l);
    const QString s = GetString(lang);
    if (s.isEmpty()) continue;
    const qsizetype bracket = s.indexOf(u'[');
    // Everything from the first bracket on goes, including text behind the closing one: "Depth [m]
    // top" becomes "Depth". A text without a bracket is still trimmed, and one that begins with a
    // bracket loses its entry.
    SetString(lang, StrTrimBlanks(bracket < 0 ? s : s.left(bracket)));
  }
}

// True for two particular holders, recognised by property number together with a class somewhere
// above; the number alone would not do, since other classes can use it for something else.
bool TVClass_LocalizeStrings::MemoContent() const {
  const quint8 ident = HeldAsChild();
  if (ident == 15 && HasAsParent(kMaskItemEditClassID)) return true;
  if (ident == 3 && HasAsParent(kPublicationClassID)) return true;
  return false;
}
