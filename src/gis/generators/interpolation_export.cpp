/*
 * Holds the path, switch and command scripts of an outside scripting program and moves them
 * between memory and one template file. Prepare finds out whether the file exists and loads it;
 * LoadVardokClassFromStream then accepts or refuses the stored format by its version; UpdateToFile
 * writes the current state back. All three take the file name from TemplateFileName, so a loaded
 * configuration is needed before any of them is called.
 */
#include "gis/generators/interpolation_export.h"

#include <QDir>
#include <QFileInfo>

#include "framework/config/main_ini.h"
#include "framework/config/vardok_config.h"
#include "core/file_utils.h"
#include "core/messages.h"
#include "core/shell_dialogs.h"
#include "core/vardok_error.h"
#include "gis/generators/command_scripts.h"
#include "framework/persistent/collection_options.h"
#include "framework/persistent/tv_property.h"

// The numbers 1 to 3 are the keys by which InitProperties, the accessors in the header and
// Scripts() reach the properties. Renumbering one here means changing it in those places too.
VARDOK_IMPLEMENT_CLASS(TVClass_SurferScriptContainer, TV_Vardok, 958,
                       {1, "ScripterPath", "TV_PropertyString"},
                       {2, "ScripterExecuteParam", "TV_PropertyString"},
                       {3, "Scripts", "TVClass_CommandScripts"})
VARDOK_IMPLEMENT_CLASS(TVClass_InterpolationExport, TV_Vardok, 959,
                       {1, "ScriptContainer", "TVClass_SurferScriptContainer"})

// ---- Script container -----------------------------------------------------------------------

void TVClass_SurferScriptContainer::InitProperties() {
  inherited::InitProperties();
  // InitProperty's answer decides whether the default is written; on false the property keeps what
  // it holds.
  if (InitProperty<TV_PropertyString>(1))
    SetScripterPath(QStringLiteral("C:\\program files\\golden software\\surfer\\scripter\\scripter.exe"));
  if (InitProperty<TV_PropertyString>(2)) SetScripterExecuteParam(QStringLiteral("-x"));
  InitVardokClass<TVClass_CommandScripts>(3, 1);
}

void TVClass_SurferScriptContainer::InitHelp() {
  inherited::InitHelp();
  SetHelpClassID(7280);
}

void TVClass_SurferScriptContainer::GetCollectionClassInfo(TCollectionOptions& CollectionOptions) const {
  // The container is no collection itself: naming the scripts' collection class here would
  // make the stored forms take it for one and lose its path and switch. Its scripts are
  // edited through the collection child.
  inherited::GetCollectionClassInfo(CollectionOptions);
  CollectionOptions.CollectionFrameOption = {tcfb_onlymovedeletebuttons};
  CollectionOptions.HintRes = 5739;
  CollectionOptions.MinItemCount = 0;
}

QString TVClass_SurferScriptContainer::GetUserClassName() const { return GetMsgText(3489); }

TVClass_CommandScripts* TVClass_SurferScriptContainer::Scripts() const {
  return GetObjectAs<TVClass_CommandScripts>(3);
}

// ---- Interpolation export -------------------------------------------------------------------

void TVClass_InterpolationExport::InitProperties() {
  inherited::InitProperties();
  InitVardokClass<TVClass_SurferScriptContainer>(1, 1);
}

QString TVClass_InterpolationExport::GetUserClassName() const { return GetMsgText(4951); }

TSTMIdf TVClass_InterpolationExport::GetStmIdf(quint16& OldStreamClassID) {
  OldStreamClassID = 0;
  return STMIdf_InterpolationExport;
}

TVClass_SurferScriptContainer* TVClass_InterpolationExport::ScriptContainer() const {
  return GetObjectAs<TVClass_SurferScriptContainer>(1);
}

TVClass_CommandScripts* TVClass_InterpolationExport::Scripts() const {
  // A missing container gives nullptr just like missing scripts, so a caller has one result to
  // test.
  const TVClass_SurferScriptContainer* container = ScriptContainer();
  return container ? container->Scripts() : nullptr;
}

QString TVClass_InterpolationExport::TemplateFileName() {
  // Both the global configuration and its system part can be null; either case ends in the
  // exception below.
  const TVClass_VardokConfigSystem* sys = VardokConfig ? VardokConfig->ConfigSystem() : nullptr;
  if (!sys) throw EVardokError::CreateStr(QStringLiteral("The configuration is not loaded."));
  return sys->SurferTemplateFile();
}

void TVClass_InterpolationExport::LoadVardokClassFromStream(TVardokStream& S) {
  const quint16 version = S.CheckStream(STMIdf_InterpolationExport);
  // The low byte alone decides: 0x0103 gives 3 and loads, 0x0302 gives 2 and counts as old.
  if ((version & 0xFF) >= 3) {
    inherited::LoadVardokClassFromStream(S);
    return;
  }
  // An older format cannot be read: with the user's consent it is set aside and the
  // defaults stay, to be written in the current format by the next update.
  const QString file = TemplateFileName();
  const QString backup = ChangeFileExtension(file, QStringLiteral(".bak"));
  if (AskMessageBoxResFmt(10127, {file, backup}, 1732, TMsgDlgButtons{mbYes, mbNo}, mbNo, mtConfirmation) ==
      mrYes) {
    MoveFileChangeExt(file, QStringLiteral(".bak"));
    // Returns normally with nothing read, so the object keeps the values it had on entry.
    return;
  }
  throw EVardokError::CreateResFmt(1044, {file});
}

bool TVClass_InterpolationExport::Prepare() {
  const QString file = TemplateFileName();
  // Set before the load, so the flag records that the file was there at the time of the call,
  // whatever the load then does.
  FScriptsOK = QFileInfo(NativePath(file)).isFile();
  if (FScriptsOK) LoadVardokClassFromFile(file, false);
  return FScriptsOK;
}

void TVClass_InterpolationExport::UpdateToFile() {
  const QString file = TemplateFileName();
  const QString folder = ExtractFilePath(NativePath(file));
  // mkpath also succeeds for a folder that already exists; an empty folder part is refused before
  // it is tried.
  if (folder.isEmpty() || !QDir().mkpath(folder)) throw EVardokError::CreateResFmt(2759, {folder});
  SaveVardokClassToFile(file);
}
