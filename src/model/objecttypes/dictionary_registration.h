#pragma once
// The dictionary registration ("DICREG.SYS"): the system-wide catalogue of code
// dictionaries and the cache of those loaded into memory. Each item names one
// dictionary by its descriptor and says where its content comes from: a dictionary
// file (system-library folder + descriptor + ".GSD", binary object form or class
// XML) or a database table, which the database layer loads. Everything that works
// with codes reaches dictionaries through the one global registration:
// GetDictionaryByDescriptor answers loaded ones, LoadStreamDictionary loads on
// demand. Descriptors are compared ignoring case; lookups of unknown descriptors
// answer nil, empty or false and raise nothing.
//
// On top of the cache: the cutter of coded texts (TDictionaryParseHelper), the
// translation of coded texts into prose, the recoding into database codes, and the
// validation of coded input.

#include <QChar>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QtGlobal>
#include <functional>
#include <memory>
#include <vector>

#include "model/dictionaries/dictionary.h"
#include "framework/persistent/tv_vardok.h"

#include "framework/classes/localize_strings.h"
class TTV_ValidInfo;
class TVardokEditSpellChecker;
class TVardokStringList;
class TVClass_DictionaryRegistration;
struct TDrawSign;

// The file, its header and version in one place.
inline constexpr const char* DictionaryRegistrationFileName = "DICREG.SYS";
inline constexpr const char* DictionaryFileExtension = ".GSD";
inline constexpr const char* DictionaryLocalFileExtension = ".dril";

enum TDictionarySourceType : quint8 { DictSourceGSD = 0, DictSourceDB = 1, DictSourceXML = 2 };
// Bit values: 1 GSD, 2 DB, 4 XML.
using TDictionarySourceTypes = quint8;

// Whether a descriptor can name a dictionary file: letters, digits and "_", "-",
// "$", "%", "." (no path delimiters, no "..", not empty).
bool IsSafeDictionaryDescriptor(const QString& ADescriptor);

class TVClass_DRIL_LinkInfo : public TV_Vardok {
  VARDOK_CLASS(TVClass_DRIL_LinkInfo, TV_Vardok)
  VARDOK_FIXED_DECLARATIONS(TVClass_DRIL_LinkInfo)

 public:
  void InitProperties() override;
  void InitHelp() override { SetHelpClassID(11315); }
  QString GetUserClassName() const override { return GetMsgText(10548); }
  qint32 GetImageIndex() const override { return 190; }

  QString LinkInfoBaseURL() const { return GetPVString(1); }
  void SetLinkInfoBaseURL(const QString& V) { SetPVString(1, V); }
  bool UseLinkInfo() const { return GetPVBoolean(2); }
  void SetUseLinkInfo(bool V) { SetPVBoolean(2, V); }
  // The address of the information on one code; both values percent-encoded.
  QString GetURL(const QString& ADicDesc, const QString& ACode) const;
};

class TVClass_DictionaryRegistrationItemLocal : public TV_Vardok, public IVardokStream {
  VARDOK_CLASS(TVClass_DictionaryRegistrationItemLocal, TV_Vardok)

 public:
  void InitProperties() override;
  void CreateRuntimeData() override;
  void FreeRuntimeData() override;
  void AssignRuntime(const TV_Vardok* Source) override;
  void InitHelp() override { SetHelpClassID(11310); }
  QString GetUserClassName() const override;
  qint32 GetImageIndex() const override { return 334; }
  TSTMIdf GetStmIdf(quint16& OldStreamClassID) override;

  TVClass_DRIL_LinkInfo* DRIL_LinkInfo() const;
  TVClass_LocalizeStrings* DisplayName_LocalizeStrings() const { return FDisplayName_LocalizeStrings.get(); }

 private:
  std::unique_ptr<TVClass_LocalizeStrings> FDisplayName_LocalizeStrings;
};

class TVClass_DRI_DBOption : public TV_Vardok {
  VARDOK_CLASS(TVClass_DRI_DBOption, TV_Vardok)

 public:
  void InitProperties() override;
  // The condition tree on the rows of the source table.
  TV_Vardok* VQWhere() const;
  QString VisibleCondition() const { return GetPVString(2); }
  QString ReloadTableStructureName() const { return GetPVString(3); }
  void SetReloadTableStructureName(const QString& V) { SetPVString(3, V); }
};

class TVClass_DictionaryRegistrationItem : public TV_Vardok {
  VARDOK_CLASS(TVClass_DictionaryRegistrationItem, TV_Vardok)

 public:
  void InitProperties() override;
  void CreateRuntimeData() override;
  void FreeRuntimeData() override;
  void AfterInitProperties() override;
  void AfterTVLoad() override;
  void AssignRuntime(const TV_Vardok* Source) override;
  QString GetUserClassName() const override { return DisplayNameCLDefault(); }
  TVardokVariant GetSortValue() const override { return TVardokVariant(DisplayNameCLDefault()); }
  qint32 GetLanguageID() const override { return DefaultStandard(); }
  QString GetClassKeyText() const override { return Descriptor(); }
  qint32 GetImageIndex() const override { return 169; }
  void GetJSONExportPropertyNames(QStringList& AList) const override;

  QString Descriptor() const { return GetPVString(1); }
  void SetDescriptor(const QString& V) { SetPVString(1, V); }
  QString DisplayName() const { return GetPVString(2); }
  void SetDisplayName(const QString& V) { SetPVString(2, V); }
  quint32 Options() const { return GetPVWord32(3); }
  void SetOptions(quint32 V) { SetPVWord32(3, V); }
  quint16 DefaultStandard() const { return GetPVWord16(4); }
  void SetDefaultStandard(quint16 V) { SetPVWord16(4, V); }
  QString Delimiters() const { return GetPVString(5); }
  void SetDelimiters(const QString& V) { SetPVString(5, V); }
  bool IsDatabaseDictionary() const { return GetPVBoolean(6); }
  void SetIsDatabaseDictionary(bool V) { SetPVBoolean(6, V); }
  QString DatabaseSource() const { return GetPVString(7); }
  void SetDatabaseSource(const QString& V) { SetPVString(7, V); }
  QString DatabaseFieldCode() const { return GetPVString(8); }
  QString DatabaseFieldLong() const { return GetPVString(9); }
  QString DatabaseFieldNorm() const { return GetPVString(10); }
  TVClass_LocalizeStrings* DisplayName_LocalizeStrings() const;
  TVClass_DRI_DBOption* DRI_DBOption() const;

  bool OptionBit(qint32 Bit) const { return (Options() >> Bit) & 1u; }
  qint32 DRI_DictionaryType() const { return static_cast<qint32>(Options() & 7u); }
  bool AllowCodeChange() const { return !OptionBit(3); }
  bool IsSEP3() const { return OptionBit(4); }
  bool IsKA4() const { return OptionBit(10); }
  bool ClassXMLFormat() const { return OptionBit(11); }
  bool UniqueCodeInput() const { return OptionBit(12); }
  TDictionarySourceType SourceType() const;

  QString DisplayNameCLDefault() const;
  QString DisplayNameIPLocalized() const;
  bool Dic_UGLDict() const { return !Dic_UGLConfigDescriptor.isEmpty(); }
  // Loads the local ".dril" file when there is one and fills its display names.
  void AddDRIL();
  TVClass_DictionaryRegistrationItemLocal* DictionaryRegistrationItemLocal() const {
    return FDictionaryRegistrationItemLocal.get();
  }

  // Run-time members, set by the database layer and the ground-description configurations.
  bool Dic_DatabaseSuccLoad = false;
  QString Dic_DatabaseLoadError;
  QString Dic_DatabaseName;
  QString Dic_UGLConfigDescriptor;

 private:
  std::unique_ptr<TVClass_DictionaryRegistrationItemLocal> FDictionaryRegistrationItemLocal;
};

class TVClass_DictionaryRegistrationItems : public TV_Vardok {
  VARDOK_CLASS(TVClass_DictionaryRegistrationItems, TV_Vardok)

 public:
  void InitProperties() override;
  QString GetUserClassName() const override { return GetMsgText(5531); }
  qint32 GetImageIndex() const override { return 168; }
  void GetCollectionClassInfo(TCollectionOptions& CollectionOptions) const override;
  bool CanDeleteCollectionItem(TV_Vardok* Item, QString& MessageText) override;
  void BeforeDeleteCollectionItem(TV_Vardok* Item, bool& ItemRemoved) override;

  TVClass_DictionaryRegistrationItem* Item(qint32 Index) const;
};

// The cutter of coded texts: splits a field text into pieces (codes, quoted free
// texts, delimiters) one NextCut at a time. It only uses dictionaries that are
// loaded in the global registration.
class TDictionaryParseHelper {
 public:
  TDictionaryParseHelper(const QString& AContent, const QString& AFieldDictionaryDesc,
                         bool AUseSEPSpecialCmd, qint32 ASEPSpecialCmdIndex);

  void NextCut();
  bool SkipExcluseCodes();
  QString AppendCodeExtensions(const QString& AText) const;
  QString AppendCode(const QString& AText, const QString& ADelimiters,
                     const QString& AAlternateCode) const;

  QString ActContent;
  QString FieldDictionaryDesc;
  TVClass_Dictionary* FieldDictionary = nullptr;
  bool UseSEPSpecialCmd = false;
  qint32 SEPSpecialCmdIndex = 0;
  QString FinalDictionaryDesc;
  TVClass_Dictionary* FinalDictionary = nullptr;
  qint32 ContentLen = 0;
  QString CutTeil;
  QChar CutChar{0};
  QChar FZ{' '};
  quint8 CutCode = 0;
  quint8 VCutCode = 0;
  quint8 SatzCode = 0;
  quint8 LenKorr = 0;
  qint32 Zahl = 0;
  qint32 ActCutPos = 1;
  bool FieldZAn = false;
  bool SyntaxOptionColon = false;
  bool SyntaxOptionParenthesis = false;
  bool BracketOpen = false;
  // Codes already entered (case-sensitive).
  QSet<QString> CodeList;

 private:
  void SwitchSEPDictionary();
  void SplitQuantityDigit();
};

class TVClass_DictionaryRegistration : public TV_Vardok, public IVardokStream {
  VARDOK_CLASS(TVClass_DictionaryRegistration, TV_Vardok)

 public:
  void InitProperties() override;
  void CreateRuntimeData() override;
  void FreeRuntimeData() override;
  void GetJSONExportPropertyNames(QStringList& AList) const override;
  TSTMIdf GetStmIdf(quint16& OldStreamClassID) override;
  // Version 2 and newer are read directly; older registrations are converted.
  void LoadVardokClassFromStream(TVardokStream& S) override;

  TVClass_DictionaryRegistrationItems* RegistrationItems() const;

  // ---- Items
  TVClass_DictionaryRegistrationItem* GetRegistrationItemByDescriptor(const QString& ADescriptor) const;
  bool HasRegistrationItem(const QString& ADescriptor) const;
  TVClass_DictionaryRegistrationItem* GetRegistrationItemByDisplayName(const QString& AName) const;
  TVClass_DictionaryRegistrationItem* AddRegistrationItem(const QString& ADescriptor,
                                                          const QString& ADisplayName,
                                                          const QString& ADelimiters, quint32 AOptions,
                                                          quint16 AClassLanguage,
                                                          const QString& AUGLConfigDescriptor);
  TVClass_DictionaryRegistrationItem* AddRegistrationItem(const QString& ADescriptor,
                                                          const TVClass_LocalizeStrings* ADisplayNames,
                                                          const QString& ADelimiters, quint32 AOptions,
                                                          quint16 AClassLanguage,
                                                          const QString& AUGLConfigDescriptor);
  void UpdateObjectRegistrationItem(const TVClass_DictionaryRegistrationItem* AItem);
  void RemoveRegistrationItemByDescriptor(const QString& ADescriptor);
  QString GetDictionaryName(const QString& ADescriptor) const;
  QString GetDictionaryNameIPLocalized(const QString& ADescriptor) const;
  bool IsSEP3Dictionary(const QString& ADescriptor) const;
  bool IsKA4Dictionary(const QString& ADescriptor) const;
  bool CanUseDictionary(const QString& ADescriptor) const;
  QString DatabaseLoadError(const QString& ADescriptor) const;
  void GetDictionaryNameDescList(TVardokStringList& AList) const;
  QString GetDictionary_ReloadTableStructureName(const QString& ADescriptor) const;

  // ---- Loaded dictionaries
  TVClass_Dictionary* GetDictionaryByDescriptor(const QString& ADescriptor) const;
  TVClass_Dictionary* LoadStreamDictionary(const QString& ADescriptor);
  void SaveDictionary(const QString& ADescriptor, const QString& AFolder);
  void UnLoadDictionary(const QString& ADescriptor);
  void UnLoadDatabaseDictionaries();
  // The loaded dictionaries; the registration owns them.
  TV_Vardok* LoadedDictionaries() const { return FLoadedDictionaries.get(); }
  void DetectDictionaries(QStringList& ADescriptors, TDictionarySourceTypes ASourceTypes,
                          QStringList* AResult) const;
  void FindLoadedDBDictionaries(const QString& ATableName, QStringList& AResult) const;
  void CopyDictionariesByList(const QStringList& ADescriptors,
                              const TVClass_DictionaryRegistration* ASource,
                              const QString& ASourceFolder, const QString& ADestinationFolder);
  void UGL_CreateDictionary(qint32 AType, const QString& AFileName, const QString& ADescriptor,
                            const QString& ADisplayName, const QString& ADelimiters,
                            quint16 AClassLanguage);
  TVClass_Dictionary* CreateInMemDic(const QString& ADicDesc, const QString& ADicName, quint16 ATrc,
                                     const QStringList* ADicItems);
  void SaveDictionaryRegistration(const QString& ADestinationFolder);
  void AddRuntimeDictionaries() {}
  void RemoveRuntimeDictionaries() {}
  void CreateEmptyFiles(const QString& AFolderName, const QString& ASingleDicDescriptor);
  void PrepareRussianGrammatik();
  void GOTEONLY_GetLanguageList(TIntegerList& AList) const;
  TVClass_DictionaryCodeDef* SIGN_CalculateSingleSign(const QString& ACode, const QString& ADictionaryDesc,
                                                     quint16 ATranslateLanguage, TDrawSign& ACreatedSign,
                                                     bool& ATopDepthOnly) const;
  QString GetDefaultNormText(const QString& ACode, const QString& ADictionaryDesc) const;
  bool CODEIsMeasurementPointCode(const QString& ACode, const QString& ADictionaryDesc) const;
  bool CODEIsWellDesignPoint(const QString& ACode, const QString& ADictionaryDesc) const;

  // ---- Coded content
  QString TRANSLATE_Content(const QString& AContent, const QString& ADictionaryDesc,
                            quint16 ATranslationLanguage, quint8 ATranslateType,
                            quint32 ATranslateOptions, bool AUseSEP, qint32 ASEPDefaultIndex) const;
  QString TRANSLATE_Content(const QString& AContent, const QString& ADictionaryDesc,
                            quint16 ATranslationLanguage, quint8 ATranslateType,
                            quint32 ATranslateOptions) const;
  bool TRANSLATE_GroundWater(quint16 ATranslationLanguage, TDictionaryParseHelper& ACutter,
                             double& AValue, quint16& ADrawType, qint32& ADrawColor,
                             QString& APlainText, QString& ARemark, QString& ACompleteStatement) const;
  QString EDIT_RecodeCodes(const QString& AContent, const QString& ADictionaryDesc, bool AUseSEP,
                           qint32 ASEPDefaultIndex) const;
  void SEP3_PrepareDicsForConv();

  // ---- Validation of coded input
  bool ValidateDictionary(qint32 AInpFldType, const QString& AFieldData, TTV_ValidInfo* AValidInfo);
  bool ValidateCode(TDictionaryParseHelper& ACutter, TTV_ValidInfo* AValidInfo) const;
  bool ValidateMultiCode(const QString& AFieldData, const QString& ADictionary, QString& AErrorMsg);
  void ValidateCodeSpell(TVardokEditSpellChecker& AEditSpellChecker, TTV_ValidInfo* AValidInfo) const;
  QString ValidateMessage_EmptyClass(const TTV_ValidInfo* AValidInfo) const;

  // The dictionary-in-use event: true refuses deleting the item.
  std::function<bool(TVClass_DictionaryRegistrationItem*)> FOnGLOBAL_MeasurementDescription_DictionaryUsed;
  // Whether the object-type definitions call a descriptor an EPSG dictionary, and
  // the EPSG codes that the map kernel supports; unset: no filtering.
  std::function<bool(const QString&)> OnDictionaryIsEPSG;
  std::function<QList<qint32>()> OnGetSupportedEPSGCodes;
  // The folder of the dictionary files; empty: the system-library folder.
  QString DictionaryFolder() const;
  void SetDictionaryFolder(const QString& AFolder) { FDictionaryFolder = AFolder; }

 private:
  TVClass_Dictionary* LoadedDictionary(qint32 Index) const;
  void LoadSignLibraries(TVClass_Dictionary& ADictionary) const;
  void FilterEPSGCodes(TVClass_Dictionary& ADictionary) const;
  bool MultiCodeCheck(const QString& AData, TVClass_Dictionary& ADictionary, TTV_ValidInfo* AValidInfo);
  // A loaded dictionary, or one loaded now for validation; nil when it cannot be.
  TVClass_Dictionary* DictionaryForValidation(const QString& ADescriptor, TTV_ValidInfo* AValidInfo);
  std::unique_ptr<TV_Vardok> FLoadedDictionaries;
  QString FDictionaryFolder;
};

// The system-wide registration; created and loaded at core start.
extern std::unique_ptr<TVClass_DictionaryRegistration> VardokDictionaryRegistration;
// Creates the registration and loads "DICREG.SYS" from the folder (the system-library
// folder when empty): a missing file leaves it empty.
void CreateVardokDictionaryRegistration(const QString& AFolder = QString());
void FreeVardokDictionaryRegistration();
// Lets table operations reach the global registration's dictionaries (done by the creation above).
void InstallTableDictionaryAccess();
// Loads "DICREG.SYS" of the folder into the registration.
void LoadDictionaryRegistrationFile(TVClass_DictionaryRegistration& ARegistration, const QString& AFolder);

// The Russian adjective endings by grammatical gender, filled by PrepareRussianGrammatik.
extern QString RussianGrammatikEndings[5];
