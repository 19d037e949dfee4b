/*
 * Implements a persistent script entry of three texts and a format byte, and the collection that
 * holds such entries. The entry supplies its defaults and caption; the collection names the entry
 * class both when it loads its items and when it describes itself, and gives typed access to them.
 */
#include "gis/generators/command_scripts.h"

#include "core/messages.h"
#include "framework/persistent/tv_property.h"

// The idents in this table are the numbers that InitProperties and the accessors use, so a
// renumbered row must be changed there too.
VARDOK_IMPLEMENT_CLASS(TVClass_CommandScript, TV_Vardok, 659,
                       {1, "DisplayName", "TV_PropertyString"},
                       {2, "DescriptionText", "TV_PropertyString"},
                       {3, "Script", "TV_PropertyString"},
                       {4, "CSVTempFileFormat", "TV_PropertyByte"})
VARDOK_IMPLEMENT_CLASS(TVClass_CommandScripts, TV_Vardok, 660,
                       {0, "CommandScript", "TVClass_CommandScript"})
// ---- Command scripts -----------------------------------------------------------------------

void TVClass_CommandScript::InitProperties() {
  inherited::InitProperties();
  InitProperty<TV_PropertyString>(1);
  InitProperty<TV_PropertyString>(2);
  InitProperty<TV_PropertyString>(3);
  // The US default is written only when InitProperty answers true; otherwise the stored byte is
  // left alone.
  if (InitProperty<TV_PropertyByte>(4)) SetCSVTempFileFormat(sctf_US);
}

void TVClass_CommandScript::InitHelp() {
  inherited::InitHelp();
  SetHelpClassID(7284);
}

QString TVClass_CommandScript::GetUserClassName() const {
  const QString name = DisplayName();
  return name.isEmpty() ? GetMsgText(5740) : name;
}

TSurferCSVTempFileFormat TVClass_CommandScript::GetCSVTempFileFormat() const {
  // Only the exact value 1 selects the local settings; a stored 7 reads as sctf_US, so callers
  // never meet a value outside the enum.
  return GetPVByte(4) == sctf_LocalSettings ? sctf_LocalSettings : sctf_US;
}

void TVClass_CommandScripts::InitProperties() {
  inherited::InitProperties();
  LoadClassCollection(TVClass_CommandScript::StaticClass());
}

void TVClass_CommandScripts::GetCollectionClassInfo(TCollectionOptions& CollectionOptions) const {
  inherited::GetCollectionClassInfo(CollectionOptions);
  CollectionOptions.CollectionFrameOption = {tcfb_onlymovedeletebuttons};
  CollectionOptions.CollectionClass = TVClass_CommandScript::StaticClass();
  CollectionOptions.PropsMsg = 0;
  CollectionOptions.HintRes = 3256;
  CollectionOptions.MinItemCount = 0;
}

QString TVClass_CommandScripts::GetUserClassName() const { return GetMsgText(5739); }

TVClass_CommandScript* TVClass_CommandScripts::Script(qint32 Index) const {
  // An item of another class gives null, so the result must be tested.
  return dynamic_cast<TVClass_CommandScript*>(CollectionItemClass(Index));
}

TVClass_CommandScript* TVClass_CommandScripts::AddScript() {
  return AddClassToCollection<TVClass_CommandScript>();
}
