#include "framework/classes/translation_types.h"

#include <QFileInfo>

#include "framework/config/vardok_config.h"
#include "core/file_utils.h"
#include "framework/persistent/collection_queries.h"
#include "framework/persistent/ui_hooks.h"

VARDOK_IMPLEMENT_CLASS(TVClass_TranslationType, TV_Vardok, 932,
                       {1, "TranslationID", "TV_PropertyWord16"},
                       {2, "TranslationName", "TV_PropertyString"},
                       {3, "TranslationSignTable", "TV_PropertyString"},
                       {4, "TranslationSymbTable", "TV_PropertyString"},
                       {5, "DrawBoreholeOption", "TV_PropertyByte"},
                       {6, "Language", "TV_PropertyByte"})

VARDOK_IMPLEMENT_CLASS(TVClass_TranslationTypes, TV_Vardok, 933,
                       {0, "TranslationType", "TVClass_TranslationType"})

std::unique_ptr<TVClass_TranslationTypes> VardokTranslationTypes;

void CreateVardokTranslationTypes() {
  VardokTranslationTypes = TVClass_TranslationTypes::CreateGlobal();
  // Model objects answer their resource language through the loaded translation types.
  SetTranslationTypeResourceLanguageFunc([](qint32 ATranslationID) {
    if (!VardokTranslationTypes || ATranslationID < 0 || ATranslationID > 0xFFFF) return gstr_german;
    return VardokTranslationTypes->GetTranslationTypeResourceLanguage(static_cast<quint16>(ATranslationID));
  });
}

void FreeVardokTranslationTypes() {
  SetTranslationTypeResourceLanguageFunc({});
  VardokTranslationTypes.reset();
}

namespace {

struct TTranslationTypeRow {
  quint16 ID;
  const char16_t* Name;
  const char16_t* SignTable;
  const char16_t* SymbTable;
  TDrawBoreholeOption DrawOption;
  TResourceLanguage Language;
};

// The built-in standards, in table order. There is no standard 34.
constexpr TTranslationTypeRow kTranslationTypes[] = {
    {1, u"DIN (deutsch)", u"DIN4023", u"SLAYSYMB", tdbopt_Din, gstr_german},
    {2, u"NEN (nederlands)", u"NENNORM", u"", tdbopt_Nen, gstr_dutch},
    {3, u"UIS (deutsch)", u"UISNORM", u"", tdbopt_Din, gstr_german},
    {4, u"ÖNORM (deutsch)", u"OENORM", u"OENORM", tdbopt_Din, gstr_german},
    {5, u"INT (english)", u"INTENG", u"", tdbopt_Din, gstr_english},
    {6, u"FRE (french)", u"INTFRE", u"", tdbopt_Din, gstr_france},
    {7, u"PL (polish)", u"POLISH", u"", tdbopt_Din, gstr_polish},
    {8, u"P (português)", u"PORTSGN", u"", tdbopt_Din, gstr_portugese},
    {9, u"Geotechnical (english)", u"GEOT1ENG", u"", tdbopt_Nen, gstr_english},
    {10, u"KRELM LIMITED (english)", u"KRELMLIM", u"", tdbopt_Din, gstr_english},
    {11, u"Botswana (Dep. Geological Survey)", u"BOTSWANA", u"", tdbopt_Din, gstr_english},
    {12, u"WUMP (deutsch)", u"WUMP_SGN", u"WUMP_SYM", tdbopt_Din, gstr_german},
    {13, u"KA Boden (deutsch)", u"KAB", u"", tdbopt_Din, gstr_german},
    {14, u"KORVAL (deutsch)", u"KORVAL", u"", tdbopt_Din, gstr_german},
    {15, u"Zambia", u"ZAMBIA", u"", tdbopt_Din, gstr_english},
    {16, u"Krelm Laboratory Solution (english)", u"KRELMLAB", u"", tdbopt_Din, gstr_english},
    {17, u"USER 1", u"USERSGN1", u"", tdbopt_Din, gstr_german},
    {18, u"USER 2", u"USERSGN2", u"", tdbopt_Din, gstr_german},
    {19, u"USER 3", u"USERSGN3", u"", tdbopt_Din, gstr_german},
    {20, u"USER 4", u"USERSGN4", u"", tdbopt_Din, gstr_german},
    {21, u"BBT (deutsch)", u"BBTSGN", u"", tdbopt_Din, gstr_german},
    {22, u"RU (russisch)", u"RUSIGN", u"RUSYMB", tdbopt_Din, gstr_russian},
    {23, u"Jordan", u"JORDSIGN", u"", tdbopt_Din, gstr_english},
    {24, u"Schweiz", u"SCHWEIZ", u"SCHWEIZ", tdbopt_Din, gstr_german},
    {25, u"DIN EN ISO (deutsch)", u"DINENISO", u"DINENISO", tdbopt_Din, gstr_german},
    {26, u"QARN (deutsch)", u"QARN_SGN", u"QARN_SYM", tdbopt_Din, gstr_german},
    {27, u"Indian standards", u"ISSIGN", u"", tdbopt_Din, gstr_english},
    {28, u"Jemen", u"JEMEN", u"JEMEN", tdbopt_Din, gstr_english},
    {29, u"Stadt Nürnberg (deutsch)", u"NUESIGN", u"", tdbopt_Din, gstr_german},
    {30, u"AGS (english)", u"AGS", u"AGS", tdbopt_Din, gstr_english},
    {31, u"Español", u"ESPSIGN", u"", tdbopt_Din, gstr_spanish},
    {32, u"British Standard KRELM", u"BSKRELM", u"", tdbopt_Din, gstr_english},
    {33, u"US Standard KRELM", u"USKRELM", u"USKRELMSYM", tdbopt_Din, gstr_english},
    {35, u"Water resources", u"IWRM", u"", tdbopt_Din, gstr_english},
    {36, u"Swedish Standards (swedish)", u"SESIGNTB", u"SESYMBTB", tdbopt_Din, gstr_swedish},
    {37, u"Swedish Geotechnical Society (swedish)", u"SESIGNTB", u"SESYMBTB", tdbopt_Din,
     gstr_swedish},
    {38, u"Geological Survey of Sweden (swedish)", u"SESIGNTB", u"SESYMBTB", tdbopt_Din,
     gstr_swedish},
    {39, u"Nigerian Geological Survey Agency", u"NGASIGN", u"NGASYMB", tdbopt_Din, gstr_english},
    {40, u"Universal Geotechnical Borehole", u"GTSUSIGN", u"GTSUSYMB", tdbopt_Din, gstr_english},
    {41, u"Borehole ML", u"BMLSIGN", u"BMLSYMB", tdbopt_Din, gstr_german},
    {42, u"LIT (lithuanian)", u"GEOT1ENG", u"", tdbopt_Nen, gstr_lithuanian},
};

QString OrDefaultTable(const QString& ATable) {
  return ATable.isEmpty() ? DefaultSignSymbTable.toString() : ATable;
}

}  // namespace

// ---- One standard ------------------------------------------------------------------------------

void TVClass_TranslationType::InitProperties() {
  inherited::InitProperties();
  InitProperty<TV_PropertyWord16>(1);
  InitProperty<TV_PropertyString>(2);
  InitProperty<TV_PropertyString>(3);
  InitProperty<TV_PropertyString>(4);
  InitProperty<TV_PropertyByte>(5);
  InitProperty<TV_PropertyByte>(6);
}

// ---- The table ---------------------------------------------------------------------------------

void TVClass_TranslationTypes::InitProperties() {
  inherited::InitProperties();
  LoadClassCollection(TVClass_TranslationType::StaticClass());
}

void TVClass_TranslationTypes::AfterInitProperties() {
  inherited::AfterInitProperties();
  // A table read back from stored data keeps its rows: appending the built-in rows
  // again would list every standard twice.
  if (Count() == 0) PrepareVardokTranslationTypes();
}

void TVClass_TranslationTypes::GetCollectionClassInfo(TCollectionOptions& CollectionOptions) const {
  inherited::GetCollectionClassInfo(CollectionOptions);
  CollectionOptions.CollectionClass = TVClass_TranslationType::StaticClass();
}

TVClass_TranslationType* TVClass_TranslationTypes::GetTranslationType(quint16 ID) const {
  for (qint32 i = 0; i < Count(); ++i) {
    auto* row = dynamic_cast<TVClass_TranslationType*>(CollectionItemClass(i));
    if (row && row->TranslationID() == ID) return row;
  }
  return nullptr;
}

QString TVClass_TranslationTypes::GetTypeName(quint16 ID) const {
  const TVClass_TranslationType* row = GetTranslationType(ID);
  return row ? row->TranslationName() : QString();
}

QString TVClass_TranslationTypes::GetSignTable(quint16 ID) const {
  const TVClass_TranslationType* row = GetTranslationType(ID);
  return row ? row->TranslationSignTable() : QString();
}

QString TVClass_TranslationTypes::GetSymbTable(quint16 ID) const {
  const TVClass_TranslationType* row = GetTranslationType(ID);
  return row ? row->TranslationSymbTable() : DefaultSignSymbTable.toString();
}

void TVClass_TranslationTypes::GetSignSymbTables(quint16 ID, QString& ASignTable,
                                                 QString& ASymbTable) const {
  const TVClass_TranslationType* row = GetTranslationType(ID);
  ASignTable = OrDefaultTable(row ? row->TranslationSignTable() : QString());
  ASymbTable = OrDefaultTable(row ? row->TranslationSymbTable() : QString());
}

QString TVClass_TranslationTypes::GetCurrentUILanguageSignTable() const {
  const quint16 id = GetResourceLanguageTranslationType(CurrentUILanguage);
  return id == 0 ? DefaultSignSymbTable.toString() : GetSignTable(id);
}

quint16 TVClass_TranslationTypes::GetResourceLanguageTranslationType(TResourceLanguage ALanguage) {
  const TResourceLanguage lang = ALanguage == gstr_automatic ? CurrentUILanguage : ALanguage;
  switch (lang) {
    case gstr_german: return 1;
    case gstr_english: return 5;
    case gstr_dutch: return 2;
    case gstr_france: return 6;
    case gstr_russian: return 22;
    case gstr_portugese: return 8;
    case gstr_spanish: return 31;
    case gstr_polish: return 7;
    case gstr_swedish: return 36;
    default: return 0;
  }
}

TResourceLanguage TVClass_TranslationTypes::GetTranslationTypeResourceLanguage(quint16 ID) const {
  const TVClass_TranslationType* row = GetTranslationType(ID);
  return row ? row->Language() : gstr_german;
}

TDrawBoreholeOption TVClass_TranslationTypes::GetBoreholeOption(quint16 ID) const {
  const TVClass_TranslationType* row = GetTranslationType(ID);
  return row ? row->DrawBoreholeOption() : tdbopt_Din;
}

qint32 TVClass_TranslationTypes::GetSignMergeType(quint16 ID) const { return SignMergeTypeOf(GetBoreholeOption(ID)); }

qint32 TVClass_TranslationTypes::GetBoreholeLogWide(quint16 ID) const {
  return BoreholeLogWideOf(GetBoreholeOption(ID));
}

qint32 TVClass_TranslationTypes::GetBoreholeTextAlign(quint16 ID) const {
  return BoreholeTextAlignOf(GetBoreholeOption(ID));
}

void TVClass_TranslationTypes::GetTypeNames(TVardokStringList& AList) const {
  GetInstalledTypeNames(AList);
}

void TVClass_TranslationTypes::GetTypeNamesAuto(TVardokStringList& AList) const {
  AList.Add(u'(' + GetMsgText(1038) + u')');
  GetTypeNames(AList);
}

void TVClass_TranslationTypes::GetInstalledTypeNames(TVardokStringList& AList) const {
  // Without a configuration there is no system-library folder, so nothing is installed.
  if (!VardokConfig || !VardokConfig->ConfigSystem()) return;
  const QString folder = VardokConfig->ConfigSystem()->SyslibFolder();
  if (folder.isEmpty()) return;
  AList.BeginUpdate();
  for (qint32 i = 0; i < Count(); ++i) {
    auto* row = dynamic_cast<TVClass_TranslationType*>(CollectionItemClass(i));
    if (!row) continue;
    // Library files are found without regard to case.
    const QString file =
        FindFileIgnoreCase(folder + row->TranslationSignTable() + QStringLiteral(".SGN"));
    if (!QFileInfo(file).isFile()) continue;
    AList.Add(row->TranslationName() + QStringLiteral(" [") +
                  QString::number(row->TranslationID()) + u']',
              row);
  }
  AList.EndUpdate();
}

void TVClass_TranslationTypes::PrepareSearchIDs(TResourceLanguage ALanguage,
                                                TIntegerList& AList) const {
  for (qint32 i = 0; i < Count(); ++i) {
    const auto* row = dynamic_cast<const TVClass_TranslationType*>(CollectionItemClass(i));
    if (row && row->Language() == ALanguage) AList.Add(row->TranslationID());
  }
}

TVClass_TranslationType* TVClass_TranslationTypes::AddTranslationType(
    quint16 ID, const QString& AName, const QString& ASignTable, const QString& ASymbTable,
    TDrawBoreholeOption ADrawOption, TResourceLanguage ALanguage) {
  auto* row = AddClassToCollection<TVClass_TranslationType>();
  row->SetTranslationID(ID);
  row->SetTranslationName(AName);
  row->SetTranslationSignTable(ASignTable);
  row->SetTranslationSymbTable(ASymbTable);
  row->SetDrawBoreholeOption(ADrawOption);
  row->SetLanguage(ALanguage);
  return row;
}

void TVClass_TranslationTypes::PrepareVardokTranslationTypes() {
  for (const TTranslationTypeRow& r : kTranslationTypes)
    AddTranslationType(r.ID, QString::fromUtf16(r.Name), QString::fromUtf16(r.SignTable),
                       QString::fromUtf16(r.SymbTable), r.DrawOption, r.Language);
}
