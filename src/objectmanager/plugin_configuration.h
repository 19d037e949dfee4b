#pragma once
// Plugins: outside programs offered as methods on the nodes of the object-manager tree.
// TVClass_PluginConfiguration is one plugin (its display conditions in a
// TVClass_PluginNode); TVClass_PluginContainer holds the installed plugins
// ("plugins.cfg" in the configuration folder) and the online catalogue of official
// plugins; TVClass_PluginNodeInfo describes a node to a plugin as JSON.
//
// The catalogue server is a setting and off by default (no address: nothing is
// fetched). Only an https address is used; a package is unpacked only when its
// SHA-256 digest, fetched from the same server, matches; archive entries never leave
// the plugin's folder, whose name is the plugin's GUID only when that is well formed.
// Fetches go through the installed fetch routine (the program's HTTP client, which
// verifies server certificates). Everything here runs on the thread that owns the model.

#include <QByteArray>
#include <QImage>
#include <QList>
#include <QString>
#include <QtGlobal>
#include <functional>
#include <memory>

#include "framework/persistent/tv_vardok.h"
#include "framework/persistent/vardok_stream.h"
#include "model/tables/memory_table.h"

class TVClass_LocalizeStrings;
class TVClass_UserRestrictions;

enum TPluginType : quint8 { pt_VardokMonitored = 0, pt_WPF = 1, pt_ExePlugin = 2, pt_ServerPlugin = 3 };
enum TPluginNodeState : quint8 { pns_open = 0, pns_closed = 1, pns_both = 2 };

// The display conditions of a plugin: on which nodes, in which state, it is offered.
class TVClass_PluginNode : public TV_Vardok {
  VARDOK_CLASS(TVClass_PluginNode, TV_Vardok)

 public:
  void InitProperties() override;
  void InitHelp() override;
  QString GetUserClassName() const override;
  qint32 GetImageIndex() const override { return 127; }

  bool AllowOpenMethods() const { return GetPVBoolean(1); }
  TPluginNodeState DBNodeState() const;
  void SetDBNodeState(TPluginNodeState V);
  bool AvailableOnDatabase() const { return GetPVBoolean(3); }
  bool AvailableOnProject() const { return GetPVBoolean(4); }
  bool AvailableOnObjectQuery() const { return GetPVBoolean(5); }
  bool AvailableOnMESQuery() const { return GetPVBoolean(6); }
  bool AvailableOnObject() const { return GetPVBoolean(7); }
  bool AvailableOnMESPoint() const { return GetPVBoolean(8); }
  bool NoOtherMethods() const { return GetPVBoolean(9); }
  TPluginNodeState ProjectNodeState() const;
  void SetProjectNodeState(TPluginNodeState V);
  bool WaitForFinish() const { return GetPVBoolean(11); }
};

class TVClass_PluginConfiguration : public TV_Vardok {
  VARDOK_CLASS(TVClass_PluginConfiguration, TV_Vardok)

 public:
  void InitProperties() override;
  void InitHelp() override;
  void AfterInitProperties() override;
  void AfterTVLoad() override;
  // The display name, "untitled" when it is empty.
  QString GetUserClassName() const override;
  qint32 GetImageIndex() const override { return 341; }
  void TreeViewUI_CreateChildNodes() override;
  // A duplicate is another plugin: a new GUID, and never official.
  void AfterUserDuplicateCollectionItem(TV_Vardok* ASourceClass) override;

  TPluginType PluginType() const;
  void SetPluginType(TPluginType V);
  QString PluginVersion() const { return GetPVString(2); }
  void SetPluginVersion(const QString& V) { SetPVString(2, V); }
  QString RequiredVardokVersion() const { return GetPVString(3); }
  QString PluginGUID() const { return GetPVString(4); }
  void SetPluginGUID(const QString& V) { SetPVString(4, V); }
  // The file as a path (path macros expanded); DLLFileHint is the stored text.
  QString DLLFile() const { return GetPVPathString(5); }
  void SetDLLFile(const QString& V) { SetPVPathString(5, V); }
  QString DLLFileHint() const { return GetPVString(5); }
  bool Active() const { return GetPVBoolean(6); }
  TVClass_LocalizeStrings* DisplayNameLocalizeStrings() const;
  TVClass_PluginNode* PluginNode() const { return GetObjectAs<TVClass_PluginNode>(8); }
  QString ASMID() const { return GetPVString(9); }
  void SetASMID(const QString& V) { SetPVString(9, V); }
  QString ProgID() const { return GetPVString(10); }
  void SetProgID(const QString& V) { SetPVString(10, V); }
  TVClass_LocalizeStrings* DescriptionLocalizeStrings() const;
  TVClass_UserRestrictions* UserRestrictions() const;
  bool OfficialVardokPlugin() const { return GetPVBoolean(13); }
  void SetOfficialVardokPlugin(bool V) { SetPVBoolean(13, V); }

  // In the user's language, the language chosen automatically.
  QString DisplayName() const;
  QString Description() const;
  // The file exists and, for the monitored and WPF kinds, ASMID and ProgID are set.
  bool SettingValid() const;
  // The image of the plugin's method; -1 after creation.
  qint32 ImageIndex = -1;
};

class TVClass_PluginConfigurations : public TV_Vardok {
  VARDOK_CLASS(TVClass_PluginConfigurations, TV_Vardok)

 public:
  void InitProperties() override;
  void InitHelp() override;
  QString GetUserClassName() const override;
  qint32 GetImageIndex() const override { return 45; }
  void GetCollectionClassInfo(TCollectionOptions& CollectionOptions) const override;
  TVClass_PluginConfiguration* Configuration(qint32 Index) const;
  // The first item with that GUID; nil when none.
  TVClass_PluginConfiguration* FindByGUID(const QString& AGUID) const;
};

// Fetches one address into memory; false when the transfer fails. The caption
// names the work for a progress display.
using TPluginFetch = std::function<bool(quint16 ACaptionID, const QString& AURL, QByteArray& AContent)>;
// The routine the container fetches with; none installed: nothing is fetched.
void SetPluginFetch(TPluginFetch AFetch);
// The catalogue server's base address: the key "DownloadBaseURL" of the section
// "Plugins" of the main ini file, empty (off) by default. Only an https address
// counts; anything else answers empty.
QString PluginDownloadBaseURL();
// A GUID of 32 hex digits in the 8-4-4-4-12 form, without braces.
bool IsWellFormedPluginGUID(const QString& AGUID);

class TVClass_PluginContainer : public TV_Vardok, public IVardokStream {
  VARDOK_CLASS(TVClass_PluginContainer, TV_Vardok)

 public:
  void InitProperties() override;
  void CreateRuntimeData() override;
  void FreeRuntimeData() override;
  QString GetUserClassName() const override;
  qint32 GetImageIndex() const override { return 70; }
  TSTMIdf GetStmIdf(quint16& OldStreamClassID) override;

  TVClass_PluginConfigurations* PluginConfigurations() const {
    return GetObjectAs<TVClass_PluginConfigurations>(1);
  }
  // The catalogue: one row per offered plugin, text fields "PluginGUID", "Name" and
  // "Description".
  TVardokMemTable* MemTable() const { return FMemTable.get(); }
  TVClass_PluginConfigurations* OnlineConfigs() const { return FOnlineConfigs.get(); }
  // The plugin pictures, 128 by 128 pixels, in the order they were fetched.
  const QList<QImage>& ImageList() const;

  // "plugins.cfg" in the configuration folder; empty without a configuration.
  static QString ConfigFileName();
  // Loads the container from "plugins.cfg" when that exists; false otherwise.
  bool InitFromConfig();
  void SaveToConfig();

  // Fetches every catalogue row's "config.json" into OnlineConfigs and fills its
  // name and description; rows whose fetch fails stay as they are.
  void PrepareOnlineConfigs();
  // Fetches every row's picture into ImageList; failed fetches add nothing.
  void PrepareImages();
  // Of the current row: whether it is installed and whether the installed version is
  // older than the online one.
  void CheckCurrentPluginConfig(bool& AInstalled, bool& AOutdated) const;
  // Installs the current row's plugin: 11155 without its online configuration; false
  // when the package or its digest cannot be fetched or they do not match, and then
  // nothing is unpacked or changed.
  bool InstallOnlinePlugin();

 private:
  std::unique_ptr<TVardokMemTable> FMemTable;
  std::unique_ptr<TVClass_PluginConfigurations> FOnlineConfigs;
  std::unique_ptr<QList<QImage>> FImageList;
};

// ---- The description of a node for a plugin ------------------------------------------------

class TVClass_PluginNodeInfo_DB : public TV_Vardok {
  VARDOK_CLASS(TVClass_PluginNodeInfo_DB, TV_Vardok)

 public:
  void InitProperties() override;
  void GetJSONExportPropertyNames(QStringList& AList) const override;
  QString Name() const { return GetPVString(1); }
  void SetName(const QString& V) { SetPVString(1, V); }
  QString Connection() const { return GetPVString(2); }
  void SetConnection(const QString& V) { SetPVString(2, V); }
  QString Schema() const { return GetPVString(3); }
  void SetSchema(const QString& V) { SetPVString(3, V); }
};

class TVClass_PluginNodeInfo_Project : public TV_Vardok {
  VARDOK_CLASS(TVClass_PluginNodeInfo_Project, TV_Vardok)
  VARDOK_FIXED_DECLARATIONS(TVClass_PluginNodeInfo_Project)

 public:
  void InitProperties() override;
  void GetJSONExportPropertyNames(QStringList& AList) const override;
  QString Name() const { return GetPVString(1); }
  void SetName(const QString& V) { SetPVString(1, V); }
  QString ProjectID() const { return GetPVString(2); }
  void SetProjectID(const QString& V) { SetPVString(2, V); }
};

class TVClass_PluginNodeInfo_Query : public TV_Vardok {
  VARDOK_CLASS(TVClass_PluginNodeInfo_Query, TV_Vardok)
  VARDOK_FIXED_DECLARATIONS(TVClass_PluginNodeInfo_Query)

 public:
  void InitProperties() override;
  void GetJSONExportPropertyNames(QStringList& AList) const override;
  QString Name() const { return GetPVString(1); }
  void SetName(const QString& V) { SetPVString(1, V); }
};

class TVClass_PluginNodeInfo : public TV_Vardok {
  VARDOK_CLASS(TVClass_PluginNodeInfo, TV_Vardok)

 public:
  void InitProperties() override;
  void GetJSONExportPropertyNames(QStringList& AList) const override;
  quint32 ScreenX() const { return GetPVWord32(1); }
  void SetScreenX(quint32 V) { SetPVWord32(1, V); }
  quint32 ScreenY() const { return GetPVWord32(2); }
  void SetScreenY(quint32 V) { SetPVWord32(2, V); }
  QString NodeType() const { return GetPVString(3); }
  void SetNodeType(const QString& V) { SetPVString(3, V); }
  QString INVID() const { return GetPVString(4); }
  void SetINVID(const QString& V) { SetPVString(4, V); }
  TVClass_PluginNodeInfo_DB* PluginNodeInfo_DB() const { return GetObjectAs<TVClass_PluginNodeInfo_DB>(5); }
  TVClass_PluginNodeInfo_Project* PluginNodeInfo_Project() const {
    return GetObjectAs<TVClass_PluginNodeInfo_Project>(6);
  }
  TVClass_PluginNodeInfo_Query* PluginNodeInfo_Query() const {
    return GetObjectAs<TVClass_PluginNodeInfo_Query>(7);
  }
};
