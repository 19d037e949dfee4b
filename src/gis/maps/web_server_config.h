#pragma once
// Web map servers the user keeps: one entry (display name, URL, kind WMS, TMS or WMTS)
// exchanged as a small ".srv" text file, their collection, and the settings object
// that keeps the list in the user registry.
//
// A ".srv" file holds name=value lines "DisplayName", "URL" and "Type" in this order; a
// line whose value would be empty is not written; the comment stays out of it. Files
// are read and written as UTF-8.

#include <QString>
#include <QStringList>

#include "gis/maps/vore_layer_types.h"
#include "framework/persistent/tv_vardok.h"
#include "framework/persistent/vardok_stream.h"

class TVClass_VORE_WebServerConfig : public TV_Vardok {
  VARDOK_CLASS(TVClass_VORE_WebServerConfig, TV_Vardok)

 public:
  void InitProperties() override;
  // The display name; "untitled" while it is empty.
  QString GetUserClassName() const override;
  qint32 GetImageIndex() const override { return 297; }
  // Asks for a ".srv" file name and writes the entry; false when cancelled.
  bool ExportVardokClass() override;
  // Valid with a display name and a URL; else message 10811.
  bool ClassIsValid(TV_Vardok* AClass, TTV_ValidInfo* ValidInfo) override;

  QString DisplayName() const { return GetPVString(1); }
  void SetDisplayName(const QString& V) { SetPVString(1, V); }
  TEGISLayerType ServerType() const { return TEGISLayerType(GetPVByte(2)); }
  void SetServerType(TEGISLayerType V) { SetPVByte(2, V); }
  QString URL() const { return GetPVString(3); }
  void SetURL(const QString& V) { SetPVString(3, V); }
  QString Comment() const { return GetPVString(4); }
  void SetComment(const QString& V) { SetPVString(4, V); }

  // Takes "DisplayName", "URL" and "Type" of name=value lines (names with any case; a
  // missing name gives an empty value; a missing or unknown type gives WMS).
  void AssignFromKeyValueList(const QStringList& AList);
  // The lines of the ".srv" form.
  QStringList SrvLines() const;
};

class TVClass_VORE_WebServerConfigs : public TV_Vardok {
  VARDOK_CLASS(TVClass_VORE_WebServerConfigs, TV_Vardok)

 public:
  void InitProperties() override;
  QString GetUserClassName() const override;
  qint32 GetImageIndex() const override { return 295; }
  // Asks for a ".srv" file and reads it into a new entry, which the caller adds and
  // owns; nil when cancelled. An unreadable file raises.
  TV_Vardok* ImportVardokClass() override;
  void GetCollectionClassInfo(TCollectionOptions& CollectionOptions) const override;

  TVClass_VORE_WebServerConfig* Server(qint32 AIndex) const;
};

class TVClass_VORE_WebServerSettings : public TV_Vardok, public IVardokStream {
  VARDOK_CLASS(TVClass_VORE_WebServerSettings, TV_Vardok)

 public:
  void InitProperties() override;
  QString GetUserClassName() const override;
  qint32 GetImageIndex() const override { return 33; }
  TSTMIdf GetStmIdf(quint16& OldStreamClassID) override;

  TVClass_VORE_WebServerConfigs* VORE_WebServerConfigs() const;
  // Loads the list kept in the user registry (a missing or unreadable value leaves the
  // settings as they are). A server list is never downloaded here: a downloaded object
  // stream would be loaded unchecked into the process. Always false.
  bool PrepareFromConfig();
};

// The ".srv" name of a server kind: "WMS", "TMS" or "WMTS"; "WMS" for any other.
QString WebServerTypeName(TEGISLayerType AType);
// Reads the ".srv" file into the entry; raises when the file cannot be read.
void LoadWebServerConfigFile(const QString& AFileName, TVClass_VORE_WebServerConfig& AConfig);
// Writes the entry's ".srv" lines into the file (replaced); raises when it cannot be written.
void SaveWebServerConfigFile(const QString& AFileName, const TVClass_VORE_WebServerConfig& AConfig);
