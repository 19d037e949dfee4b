#pragma once
// Proxy settings of the HTTP client, kept in the current user's registry settings.

#include "framework/persistent/tv_vardok.h"

class TVClass_HTTP_ProxyConfig : public TV_Vardok {
  VARDOK_CLASS(TVClass_HTTP_ProxyConfig, TV_Vardok)
  VARDOK_FIXED_DECLARATIONS(TVClass_HTTP_ProxyConfig)

 public:
  void InitProperties() override;
  QString GetUserClassName() const override;

  bool UseProxy() const { return GetPVBoolean(1); }
  void SetUseProxy(bool v) { SetPVBoolean(1, v); }
  QString ProxyServer() const { return GetPVString(2); }
  void SetProxyServer(const QString& v) { SetPVString(2, v); }
  quint16 ProxyPort() const { return GetPVWord16(3); }
  void SetProxyPort(quint16 v) { SetPVWord16(3, v); }
  QString ProxyUserName() const { return GetPVString(4); }
  void SetProxyUserName(const QString& v) { SetPVString(4, v); }
  // The password as held: always the encoded form, never the plain text.
  QString ProxyPassword() const { return GetPVString(5); }

  QString DecodedProxyPassword() const;
  void SetDecodedProxyPassword(const QString& plain);

  // Writes properties 1 to 5 below "UserSettings\" section "Proxy".
  void REGSave() const;
  // Reads them back with the defaults false, empty, 80, empty, empty.
  void REGRestore();
};
