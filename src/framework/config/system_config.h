#pragma once
// Two small stored trees of an installation:
// - the system configuration ("SystemConfig.sys" in the configuration folder) with
//   the user configuration, whose only content is the HTTP proxy setting. The proxy
//   values live in the user registry settings and never in the file;
// - the installation's own paper sizes ("PAPERSIZES.SYS" in the system-library
//   folder), a global root that core start creates.

#include <QString>
#include <QtGlobal>
#include <memory>

#include "framework/persistent/tv_vardok.h"
#include "framework/persistent/vardok_stream.h"

class TVClass_HTTP_ProxyConfig;
class TVClass_PaperSizes;

// ---- System configuration ------------------------------------------------------------------

class TVClass_User_Config : public TV_Vardok {
  VARDOK_CLASS(TVClass_User_Config, TV_Vardok)

 public:
  void InitProperties() override;
  void InitHelp() override;
  QString GetUserClassName() const override;
  qint32 GetImageIndex() const override { return 334; }

  TVClass_HTTP_ProxyConfig* HTTP_ProxyConfig() const;
};

class TVClass_SystemConfig : public TV_Vardok, public IVardokStream {
  VARDOK_CLASS(TVClass_SystemConfig, TV_Vardok)

 public:
  void InitProperties() override;
  void InitHelp() override;
  QString GetUserClassName() const override;
  qint32 GetImageIndex() const override { return 45; }
  TSTMIdf GetStmIdf(quint16& OldStreamClassID) override;
  // The proxy values go to the user registry and are cleared before the tree is
  // written, and come back from the registry afterwards.
  void BeforeTVStore() override;
  void AfterTVStore() override;
  // A node for the user configuration.
  void TreeViewUI_CreateChildNodes() override;

  TVClass_User_Config* User_Config() const;

  // Loads the object from the configuration root's SystemConfigFile when it exists,
  // then, in every case, takes the proxy values from the user registry.
  void LoadFromConfig();
  // Writes the object to SystemConfigFile.
  void SaveToConfig();
};

// ---- System paper sizes --------------------------------------------------------------------

class TVClass_SystemPaperSizes : public TV_Vardok, public IVardokStream {
  VARDOK_CLASS(TVClass_SystemPaperSizes, TV_Vardok)

 public:
  void InitProperties() override;
  TSTMIdf GetStmIdf(quint16& OldStreamClassID) override;

  TVClass_PaperSizes* PaperSizes() const;

  // The file of the system paper sizes in the system-library folder.
  static QString SystemPaperSizesFile();
  // Appends a copy of every item of ASizes that exists only because a graphic uses
  // it (IsGraphicOnly), in order, then saves this object to SystemPaperSizesFile.
  void AddGraphicToUser(const TVClass_PaperSizes* ASizes);
  // The name of the sheet of that size (in mm, either orientation), built-in sheets
  // winning over stored ones of the same size; message 2893 "unknown" when none.
  QString FindNameBySize(double AWidth, double AHeight) const;
};

// The installation's paper sizes: created by CreateSystemPaperSizes at core start,
// freed by FreeSystemPaperSizes at core stop.
extern std::unique_ptr<TVClass_SystemPaperSizes> VardokSystemPaperSizes;
// Creates the global instance and loads "PAPERSIZES.SYS" of the system-library folder
// when it exists (load errors propagate; the instance then stays empty).
void CreateSystemPaperSizes();
void FreeSystemPaperSizes();
