#pragma once
// Code lists of the XML export: ordered pairs source key to target key, kept inside a
// template or loaded at run time from the code-list database named by the template's
// document (one key table holding many lists, told apart by a list-name column).

#include <QString>
#include <QStringList>
#include <memory>

#include "model/database/vdo_database.h"
#include "framework/persistent/tv_vardok.h"


class TVClass_XML_TransformNode : public TV_Vardok {
  VARDOK_CLASS(TVClass_XML_TransformNode, TV_Vardok)
  VARDOK_FIXED_DECLARATIONS(TVClass_XML_TransformNode)
 public:
  void InitProperties() override;
  QString GetUserClassName() const override;
  TVardokVariant GetSortValue() const override { return SourceKey(); }

  QString SourceKey() const { return GetPVString(1); }
  void SetSourceKey(const QString& V) { SetPVString(1, V); }
  QString DestKey() const { return GetPVString(2); }
  void SetDestKey(const QString& V) { SetPVString(2, V); }
};

class TVClass_XML_TransformNodes : public TV_Vardok {
  VARDOK_CLASS(TVClass_XML_TransformNodes, TV_Vardok)
 public:
  void InitProperties() override;
  void GetCollectionClassInfo(TCollectionOptions& CollectionOptions) const override;
  QString GetUserClassName() const override;

  TVClass_XML_TransformNode* Entry(qint32 Index) const;
  void AddTransformNode(const QString& ASourceKey, const QString& ADestKey);
  // The first entry whose source key equals the key exactly (linear); empty when none.
  QString TryTransform(const QString& AInputKey) const;
  // Binary search by source key (the list must be ascending); false when not found.
  bool SortedLookup(const QString& AKey, QString& ADestKey) const;
  // Loads the list from the code-list database of the enclosing document, only while it is empty.
  void InitNodesFromDB(const QString& AKeyListDescriptor, bool DoRaiseExceptions);
};

class TVClass_XML_KeyListConfig : public TV_Vardok {
  VARDOK_CLASS(TVClass_XML_KeyListConfig, TV_Vardok)
 public:
  void InitProperties() override;
  void CreateRuntimeData() override;
  void FreeRuntimeData() override;
  QString GetUserClassName() const override;

  // The database file; any kind the gateway opens by its file (Access, SQLite).
  QString DBFileName() const { return GetPVPathString(1); }
  void SetDBFileName(const QString& V) { SetPVPathString(1, V); }
  QString KeyTableName() const { return GetPVString(2); }
  void SetKeyTableName(const QString& V) { SetPVString(2, V); }
  QString Fld_SourceKey() const { return GetPVString(3); }
  void SetFld_SourceKey(const QString& V) { SetPVString(3, V); }
  QString Fld_DestKey() const { return GetPVString(4); }
  void SetFld_DestKey(const QString& V) { SetPVString(4, V); }
  QString Fld_ListDescriptor() const { return GetPVString(5); }
  void SetFld_ListDescriptor(const QString& V) { SetPVString(5, V); }

  // Empties the target, then loads the named list sorted by source key.
  void PrepareRuntimeNodes(TVClass_XML_TransformNodes* ATransformNodeCollection, const QString& AKeyListDescriptor,
                           bool DoRaiseExceptions);
  void GetTableNames(QStringList& AList, bool ReloadDatabase);
  void ReadTableNames();

  // The gateway's connection text for the file: Access files by their driver, others as SQLite.
  static QString ConnectionStringForFile(const QString& AFileName);

  // Run-time.
  QStringList FTableNames;
  std::unique_ptr<TVDOBASDatabase> FMappingDB;

 private:
  // The configured table and columns must exist in the open database (they go into the
  // statement as names, not as values).
  void CheckConfiguredNames() const;
};
