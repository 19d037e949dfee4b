#include "framework/config/http_proxy_config.h"

#include "core/matching.h"
#include "core/messages.h"
#include "core/user_registry.h"
#include "framework/persistent/tv_property.h"

VARDOK_IMPLEMENT_CLASS(TVClass_HTTP_ProxyConfig, TV_Vardok, 743,
                       {1, "UseProxy", "TV_PropertyByte"},
                       {2, "ProxyServer", "TV_PropertyString"},
                       {3, "ProxyPort", "TV_PropertyWord16"},
                       {4, "ProxyUserName", "TV_PropertyString"},
                       {5, "ProxyPassword", "TV_PropertyString"})

namespace {
const QString kSubKey = QStringLiteral("UserSettings\\");
const QString kSection = QStringLiteral("Proxy");
}  // namespace

void TVClass_HTTP_ProxyConfig::InitProperties() {
  inherited::InitProperties();
  if (InitProperty<TV_PropertyByte>(1)) SetPVBoolean(1, false);
  InitProperty<TV_PropertyString>(2);
  if (InitProperty<TV_PropertyWord16>(3)) SetPVWord16(3, 80);
  InitProperty<TV_PropertyString>(4);
  InitProperty<TV_PropertyString>(5);
}

QString TVClass_HTTP_ProxyConfig::GetUserClassName() const { return GetMsgText(1701); }

QString TVClass_HTTP_ProxyConfig::DecodedProxyPassword() const {
  return StrUnscramblePassword(GetPVString(5));
}

void TVClass_HTTP_ProxyConfig::SetDecodedProxyPassword(const QString& plain) {
  SetPVString(5, StrScramblePassword(plain));
}

void TVClass_HTTP_ProxyConfig::REGSave() const {
  RegWriteBool(kSubKey, kSection, QStringLiteral("ProxyUse"), UseProxy());
  RegWriteString(kSubKey, kSection, QStringLiteral("Proxyserver"), ProxyServer());
  RegWriteInteger(kSubKey, kSection, QStringLiteral("ProxyPort"), ProxyPort());
  RegWriteString(kSubKey, kSection, QStringLiteral("ProxyUserName"), ProxyUserName());
  RegWriteString(kSubKey, kSection, QStringLiteral("ProxyPassword"), ProxyPassword());
}

void TVClass_HTTP_ProxyConfig::REGRestore() {
  SetUseProxy(RegReadBool(kSubKey, kSection, QStringLiteral("ProxyUse"), false));
  SetProxyServer(RegReadString(kSubKey, kSection, QStringLiteral("Proxyserver"), QString()));
  SetProxyPort(static_cast<quint16>(RegReadInteger(kSubKey, kSection, QStringLiteral("ProxyPort"), 80)));
  SetProxyUserName(RegReadString(kSubKey, kSection, QStringLiteral("ProxyUserName"), QString()));
  SetPVString(5, RegReadString(kSubKey, kSection, QStringLiteral("ProxyPassword"), QString()));
}
