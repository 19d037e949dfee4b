#include "exchange/settings/data_change_protocol.h"

#include "framework/persistent/tv_property.h"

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
