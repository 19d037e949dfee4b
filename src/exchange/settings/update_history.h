#pragma once
// The update history of an installation: per major program version, the build updates
// applied, kept in a file of its own. It sits with the build updates because their
// operations need the configured folders, which the configuration library provides.

#include <QString>
#include <QtGlobal>

#include "framework/persistent/tv_vardok.h"
#include "framework/persistent/vardok_stream.h"

class TVClass_BuildUpdate;
class TVClass_BuildUpdates;

class TVClass_Update : public TV_Vardok {
  VARDOK_CLASS(TVClass_Update, TV_Vardok)

 public:
  void InitProperties() override;
  TVardokVariant GetSortValue() const override;
  QString GetUserClassName() const override;
  // A node for the build updates.
  void TreeViewUI_CreateChildNodes() override;

  quint8 MajorVersion() const { return GetPVByte(1); }
  void SetMajorVersion(quint8 V) { SetPVByte(1, V); }
  TVClass_BuildUpdates* BuildUpdates() const;

  // The last build update of this major version that updated "vardok.exe"; nil when none.
  TVClass_BuildUpdate* GetLastBuildUpdate() const;
};

class TVClass_Updates : public TV_Vardok, public IVardokStream {
  VARDOK_CLASS(TVClass_Updates, TV_Vardok)

 public:
  void InitProperties() override;
  QString GetUserClassName() const override;
  void GetCollectionClassInfo(TCollectionOptions& CollectionOptions) const override;
  TSTMIdf GetStmIdf(quint16& OldStreamClassID) override;
  // Histories written with major version 1 hold texts in the older 8-bit form.
  void LoadVardokClassFromStream(TVardokStream& S) override;

  TVClass_Update* Update(qint32 Index) const;
  // The item of a major version: for 0 the first item whatever its version, else the
  // first item with that MajorVersion; nil when none.
  TVClass_Update* FindMajorVersion(quint8 AMajorVersion) const;

  // Loads this object from the history file (replacing its content) and answers the
  // build update of the major version found by GetLastUpdateByUpdateFile; nil when the
  // file does not exist, holds no item or no item of the version.
  TVClass_BuildUpdate* GetLastUpdateFromFileByUpdateFile(const QString& AHistoryFile,
                                                         const QString& AUpdateFile,
                                                         quint8 AMajorVersion,
                                                         qint32 ASkipCount);
  // The last build update of the major version (0 or less: the first item).
  TVClass_BuildUpdate* GetLastBuildUpdate(qint32 AMajorVersion) const;
  // Records a copy of the build update under its major version (the number before
  // the first "." of its Version) unless it equals the last one recorded there. A
  // Version that is no number from 0 to 255 raises the conversion error.
  void AddBuildUpdate(TVClass_BuildUpdate* ABuildUpdate);
};
