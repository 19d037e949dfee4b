#include "exchange/settings/command_scripts.h"

#include "core/messages.h"
#include "model/framework/tv_property.h"

VARDOK_IMPLEMENT_CLASS(TVClass_CommandScript, TV_Vardok, 659,
                       {1, "DisplayName", "TV_PropertyString"},
                       {2, "DescriptionText", "TV_PropertyString"},
                       {3, "Script", "TV_PropertyString"},
                       {4, "CSVTempFileFormat", "TV_PropertyByte"})
VARDOK_IMPLEMENT_CLASS(TVClass_CommandScripts, TV_Vardok, 660,
                       {0, "CommandScript", "TVClass_CommandScript"})
VARDOK_IMPLEMENT_CLASS(TVClass_DataChangeProtocol, TV_Vardok, 1105,
                       {1, "ParameterAdd", "TV_PropertyString"},
                       {2, "ParameterAddCount", "TV_PropertyInt16"},
                       {3, "ParameterChange", "TV_PropertyString"},
                       {4, "ParameterChangeCount", "TV_PropertyInt16"},
                       {5, "ParameterIgnore", "TV_PropertyString"},
                       {6, "ParameterIgnoreCount", "TV_PropertyInt16"},
                       {7, "ParameterDelete", "TV_PropertyString"},
                       {8, "ParameterDeleteCount", "TV_PropertyInt16"},
                       {9, "ParameterError", "TV_PropertyString"},
                       {10, "ParameterErrorCount", "TV_PropertyInt16"})

// ---- Command scripts -----------------------------------------------------------------------

void TVClass_CommandScript::InitProperties() {
  inherited::InitProperties();
  InitProperty<TV_PropertyString>(1);
  InitProperty<TV_PropertyString>(2);
  InitProperty<TV_PropertyString>(3);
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
  return dynamic_cast<TVClass_CommandScript*>(CollectionItemClass(Index));
}

TVClass_CommandScript* TVClass_CommandScripts::AddScript() {
  return AddClassToCollection<TVClass_CommandScript>();
}

// ---- Data change protocol ------------------------------------------------------------------

namespace {
bool IsKind(qint32 AKind) { return AKind >= dcpAdd && AKind <= dcpError; }
// The list of a kind is property 2k + 1, its counter the one after it.
qint32 ListIdent(qint32 AKind) { return 2 * AKind + 1; }
}  // namespace

void TVClass_DataChangeProtocol::InitProperties() {
  inherited::InitProperties();
  for (qint32 kind = dcpAdd; kind <= dcpError; ++kind) {
    InitProperty<TV_PropertyString>(ListIdent(kind));
    InitProperty<TV_PropertyInt16>(ListIdent(kind) + 1);
  }
}

QString TVClass_DataChangeProtocol::ParameterList(qint32 AKind) const {
  return IsKind(AKind) ? GetPVString(ListIdent(AKind)) : QString();
}

qint16 TVClass_DataChangeProtocol::ParameterCount(qint32 AKind) const {
  return IsKind(AKind) ? GetPVInt16(ListIdent(AKind) + 1) : 0;
}

void TVClass_DataChangeProtocol::AddParameter(qint32 AKind, const QString& AName) {
  if (!IsKind(AKind)) return;
  const QString list = ParameterList(AKind);
  SetPVString(ListIdent(AKind), list.isEmpty() ? AName : list + QLatin1Char(';') + AName);
  SetPVInt16(ListIdent(AKind) + 1, static_cast<qint16>(ParameterCount(AKind) + 1));
}

void TVClass_DataChangeProtocol::Reset() {
  for (qint32 kind = dcpAdd; kind <= dcpError; ++kind) {
    SetPVString(ListIdent(kind), QString());
    SetPVInt16(ListIdent(kind) + 1, 0);
  }
}
