/*
 * Keeps the loaded ground-description configurations in one process-wide collection and makes the
 * dictionaries they name known to the dictionary registration. LoadVardokUGLConfigs drives the
 * sequence: it creates the collection when needed, empties it, loads the descriptors one by one
 * and then registers their dictionaries. The lookups and the forwarding methods rest on FindUGL,
 * so a descriptor that is not loaded gives null or leaves the caller's list as it was.
 * Registration walks from configuration to standard to property and replaces earlier items of the
 * same dictionary descriptor, so it can be repeated.
 */
#include "model/grounddescriptions/ugl_configs.h"

#include <QDir>
#include <QFileInfo>

#include "framework/classes/localize_strings.h"
#include "framework/config/system_config.h"
#include "framework/config/vardok_config.h"
#include "core/descriptor_files.h"
#include "core/file_utils.h"
#include "core/messages.h"
#include "core/shell_dialogs.h"
#include "model/grounddescriptions/ugl_conf.h"
#include "model/objecttypes/dictionary_registration.h"
#include "model/objecttypes/object_type_definitions.h"
#include "model/objecttypes/structure_access.h"

std::unique_ptr<TUGLConfigs> VardokUGLConfigs;

// Constructor and destructor are defined here because the header only forward-declares
// TVClass_UGL_Conf, and the unique_ptr member needs the complete type to destroy it.
TUGLFile::TUGLFile() = default;
TUGLFile::~TUGLFile() = default;

// The entry keeps ownership of the returned configuration, so the pointer must not be used after
// DeleteUGL, FreeAll or FreeVardokUGLConfigs has destroyed that entry.
TVClass_UGL_Conf* TUGLConfigs::FindUGL(const QString& ADescriptor) const {
  for (qint32 i = 0; i < Count(); ++i)
    if (TUGLFile* f = Entry(i))
      if (f->UGL_Descriptor.compare(ADescriptor, Qt::CaseInsensitive) == 0) return f->UGL_Conf.get();
  return nullptr;
}

// Still returns null after showing the message, so callers have to test the result. Use FindUGL
// for a mere probe, since each failed call here shows the message again.
TVClass_UGL_Conf* TUGLConfigs::FindUGLErrorMessage(const QString& ADescriptor) const {
  if (TVClass_UGL_Conf* c = FindUGL(ADescriptor)) return c;
  const QString folder = VardokConfig ? VardokConfig->ConfigSystem()->SyslibFolder() : QString();
  ShowMessageBox(GetMsgTextFmt(5811, {GetUGLFileName(IncludeTrailingPathDelimiter(folder), ADescriptor)}),
                 GetMsgText(2787), mtError);
  return nullptr;
}

void TUGLConfigs::DeleteUGL(const QString& ADescriptor) {
  for (qint32 i = 0; i < Count(); ++i)
    if (TUGLFile* f = Entry(i))
      if (f->UGL_Descriptor.compare(ADescriptor, Qt::CaseInsensitive) == 0) {
        // Stopping at the first match is enough because CheckLoadUGL refuses a descriptor that is
        // already present. It also means the loop does not go on over a collection that has just
        // changed.
        AtFree(i);
        return;
      }
}

// Plain concatenation: the folder must already end with its delimiter. Folder "sys/" and
// descriptor "ABC" give "sys/ABC.UGL".
QString TUGLConfigs::GetUGLFileName(const QString& AFolder, const QString& ADescriptor) {
  return AFolder + ADescriptor + QStringLiteral(".UGL");
}

void TUGLConfigs::CheckLoadUGL(const QString& AFolder, const QString& ADescriptor) {
  if (FindUGL(ADescriptor)) return;
  // The descriptor comes from stored definitions: it must not reach outside the folder.
  const QString path = DescriptorFilePath(IncludeTrailingPathDelimiter(AFolder), ADescriptor, QStringLiteral(".UGL"));
  // An empty path means the descriptor was refused, and it then stays unloaded like one whose file
  // is missing.
  if (path.isEmpty()) return;
  // The extension is built in upper case, so the search ignoring case lets a file stored as
  // "abc.ugl" be found on a case-sensitive file system too.
  const QString fileName = FindFileIgnoreCase(path);
  if (!QFileInfo(fileName).isFile()) return;
  auto entry = std::make_unique<TUGLFile>();
  try {
    entry->UGL_Conf = TVClass_UGL_Conf::CreateRoot();
    entry->UGL_Conf->ConfDescriptor = ADescriptor;
    entry->UGL_Conf->LoadVardokClassFromFile(fileName, false);
  } catch (const std::exception&) {
    return;  // the entry is freed; the descriptor stays unloaded
  }
  // The entry joins the collection only after the load has succeeded, so FindUGL cannot hand out a
  // half-read configuration.
  entry->UGL_Descriptor = ADescriptor;
  Add(std::move(entry));
}

void TUGLConfigs::GetDictionaryList(const QString& ADescriptor, QStringList& AList, TIntegerList* ALanguages) const {
  if (const TVClass_UGL_Conf* c = FindUGL(ADescriptor)) c->GetDictionaryList(AList, ALanguages);
}

void TUGLConfigs::AddSpecialTranslationStyleFields(const QString& ADescriptor, TVClass_FieldDefs* AFieldDefs) const {
  if (const TVClass_UGL_Conf* c = FindUGL(ADescriptor)) c->AddSpecialTranslationStyleFields(AFieldDefs);
}

void TUGLConfigs::AddSpecialTranslationStyleFieldNames(const QString& ADescriptor, QStringList& AList) const {
  if (const TVClass_UGL_Conf* c = FindUGL(ADescriptor)) c->AddSpecialTranslationStyleFieldNames(AList);
}

namespace {

// Display names "(" + prefix + ")" + " - " + the text per language 1 to 12.
std::unique_ptr<TVClass_LocalizeStrings> DisplayNames(const QString& APrefix,
                                                      const std::function<QString(TResourceLanguage)>& AText) {
  // With prefix "G1" and the text "Units" for a language, that language gets "(G1) - Units". The
  // loop needs the enumerators from gstr_german to gstr_lithuanian to be consecutive.
  auto names = TVClass_LocalizeStrings::CreateRoot();
  for (int l = gstr_german; l <= gstr_lithuanian; ++l) {
    const auto lang = static_cast<TResourceLanguage>(l);
    names->SetString(lang, QLatin1Char('(') + APrefix + QStringLiteral(") - ") + AText(lang));
  }
  return names;
}

void Register(TVClass_DictionaryRegistration& ARegistration, const QString& ADescriptor,
              const TVClass_LocalizeStrings& ANames, const QString& ADelimiters, quint32 AOptions,
              qint32 AClassLanguage, const QString& AConfDescriptor) {
  // Removing first turns a repeated registration into a replacement. When two configurations name
  // the same dictionary, the one registered last determines its names, options and configuration
  // descriptor.
  ARegistration.RemoveRegistrationItemByDescriptor(ADescriptor);
  ARegistration.AddRegistrationItem(ADescriptor, &ANames, ADelimiters, AOptions, quint16(AClassLanguage),
                                    AConfDescriptor);
}

}  // namespace

void TUGLConfigs::AddDictionariesToRegistration(TVClass_DictionaryRegistration& ARegistration) const {
  for (qint32 i = 0; i < Count(); ++i) {
    const TUGLFile* f = Entry(i);
    const TVClass_UGL_Conf* conf = f ? f->UGL_Conf.get() : nullptr;
    const TVClass_UGL_Conf_Standards* standards = conf ? conf->GetUGL_Conf_Standards() : nullptr;
    // The null test sits in the loop condition, so an entry without configuration or standards
    // simply makes no pass.
    for (qint32 k = 0; standards && k < standards->Count(); ++k) {
      const TVClass_UGL_Conf_Standard* s = standards->Item(k);
      if (!s) continue;
      if (!s->InterbeddedDictionary().isEmpty()) {
        auto names = DisplayNames(s->Name(), [](TResourceLanguage l) { return GetMsgTextLang(5833, l); });
        Register(ARegistration, s->InterbeddedDictionary(), *names, QStringLiteral("-"), 0, s->ClassLanguage(),
                 conf->ConfDescriptor);
      }
      if (!s->UnitSymbolDictionary().isEmpty()) {
        // The unit symbol dictionary carries the fixed prefix "G1", while the other two kinds
        // carry the name of the standard.
        auto names = DisplayNames(QStringLiteral("G1"), [](TResourceLanguage l) { return GetMsgTextLang(2073, l); });
        Register(ARegistration, s->UnitSymbolDictionary(), *names, QString(), 0, s->ClassLanguage(),
                 conf->ConfDescriptor);
      }
      const TVClass_UGL_Conf_Properties* props = s->UGL_Conf_Properties();
      for (qint32 p = 0; props && p < props->Count(); ++p) {
        const TVClass_UGL_Conf_Property* prop = props->Item(p);
        if (!prop || prop->Dictionary().isEmpty()) continue;
        const TVClass_LocalizeStrings* propNames = prop->Name_LocalizeStrings();
        // The lambda captures local variables by reference, which holds because DisplayNames calls
        // it before returning. Without localized names, SingleName serves as the text for every
        // language.
        auto names = DisplayNames(s->Name(), [&](TResourceLanguage l) {
          return propNames ? propNames->GetUIString(l) : prop->SingleName();
        });
        // Bits 4, 5 and 9: SEP3 dictionary, external/internal codes, no free text.
        Register(ARegistration, prop->Dictionary(), *names, prop->Delimiters(), 560, s->ClassLanguage(),
                 conf->ConfDescriptor);
      }
    }
  }
}

void TUGLConfigs::RemoveDictionariesFromRegistration(TVClass_DictionaryRegistration& ARegistration) {
  TVClass_DictionaryRegistrationItems* items = ARegistration.RegistrationItems();
  // Runs from the end because freeing an item moves the later ones down, and a forward loop would
  // skip the neighbour. A missing list starts at -1 and makes no pass.
  for (qint32 i = items ? items->Count() - 1 : -1; i >= 0; --i)
    if (TVClass_DictionaryRegistrationItem* item = items->Item(i))
      if (item->Dic_UGLDict()) items->AtFree(i);
}

void TUGLConfigs::UpdateConfigs(const QString& ASourceFolder, const QString& ADestinationFolder) {
  const QDir source(NativePath(ASourceFolder));
  const QStringList files = source.entryList({QStringLiteral("*.UGL"), QStringLiteral("*.ugl")}, QDir::Files);
  // Returning before mkpath keeps an empty or missing source folder from creating the destination
  // folder.
  if (files.isEmpty()) return;
  QDir().mkpath(NativePath(ADestinationFolder));
  for (const QString& name : files)
    CopyFileByMode(source.filePath(name), IncludeTrailingPathDelimiter(ADestinationFolder) + name, 1);
}

// Replaces an existing collection, which destroys its entries and with them the configurations
// that callers may still point to.
void CreateVardokUGLConfigs() { VardokUGLConfigs = std::make_unique<TUGLConfigs>(); }

void FreeVardokUGLConfigs() { VardokUGLConfigs.reset(); }

void LoadVardokUGLConfigs(const QString& ASyslibFolder, const QStringList& ADescriptors) {
  if (!VardokUGLConfigs) CreateVardokUGLConfigs();
  VardokUGLConfigs->FreeAll();
  // Repeated descriptors do no harm, since CheckLoadUGL returns at once for one that is already
  // loaded.
  for (const QString& d : ADescriptors) VardokUGLConfigs->CheckLoadUGL(ASyslibFolder, d);
  VardokUGLConfigs->RestoreUserSettings();
  if (VardokDictionaryRegistration) VardokUGLConfigs->AddDictionariesToRegistration(*VardokDictionaryRegistration);
}

TVClass_Dictionary* GetUGLDictionary(const QString& ADescriptor, const QString& AFieldName) {
  if (!VardokUGLConfigs || !VardokDictionaryRegistration) return nullptr;
  // A configuration that is not loaded is reported to the user, whereas a field without dictionary
  // or a dictionary that fails to load gives null silently.
  const TVClass_UGL_Conf* conf = VardokUGLConfigs->FindUGLErrorMessage(ADescriptor);
  if (!conf) return nullptr;
  const QString dic = conf->GetDictionaryDescriptor(AFieldName);
  if (dic.isEmpty()) return nullptr;
  try {
    return VardokDictionaryRegistration->LoadStreamDictionary(dic);
  } catch (const std::exception&) {
    return nullptr;
  }
}

QStringList GroundDescriptionStructureDescriptors() {
  QStringList list;
  const TVClass_ObjectTypeDefinitions* defs = GlobalObjectTypeDefinitions();
  for (qint32 i = 0; defs && i < defs->CoreStructureCount(); ++i) {
    const TV_Vardok* s = defs->CoreStructureAt(i);
    if (objecttype_structures::IsObjectGroundDescription(s)) {
      const QString d = objecttype_structures::Descriptor(s);
      // Duplicates are dropped ignoring case and the first spelling is kept: "ABC" followed by
      // "abc" leaves only "ABC". The list can go to LoadVardokUGLConfigs as it is.
      if (!list.contains(d, Qt::CaseInsensitive)) list.append(d);
    }
  }
  return list;
}
