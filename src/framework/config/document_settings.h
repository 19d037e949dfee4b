#pragma once
// Document settings of a database and the alias names of linked documents.
//
// A database may carry documents (files attached to the database, its projects,
// objects and measuring points), stored in the database or linked as files. The
// settings say whether documents are used, on which kinds of node, which document
// types (file extensions) are allowed and how each may be stored, and which
// folder trees are offered by default; they are read from the database's
// configuration file. Linked documents keep alias names ("$NAME$", "$%DBROOT$")
// in their stored paths; the alias list turns such a path into a physical name.

#include <QString>
#include <QStringList>
#include <QtGlobal>
#include <memory>

#include "core/collections.h"
#include "core/document_tree_entry_type.h"
#include "framework/persistent/collection_options.h"
#include "framework/persistent/tv_vardok.h"

class TCustomIniFile;

// How documents of a type are compressed when stored in the database.
enum TADCZipOption : quint8 {
  zo_Userdefined = 0,  // the user decides
  zo_compressedOnly = 1,
  zo_uncompressedOnly = 2,
};

// The kinds of node documents may be attached to.
enum TADCObjectNode : quint8 {
  adcn_Unknown = 0,
  adcn_DataBase = 1,
  adcn_Project = 2,
  adcn_Location = 3,
  adcn_Measurementpoint = 4,
};
using TADCObjectNodes = TEnumSet<TADCObjectNode>;  // bit n for value n


// The settings of one document type as the document handling sees them. A view
// onto the model object: no reference counting, it never frees the object.
class IVardokDatabaseSettingsDocType {
 public:
  static constexpr const char* IID = "{0C3E22AF-B87B-4C27-BFDB-72AA810D2D19}";

  virtual bool CanAdd() const = 0;
  virtual bool GetAllowEdit() const = 0;
  virtual void SetAllowEdit(bool Value) = 0;
  virtual TADCZipOption GetZipType() const = 0;
  virtual void SetZipType(TADCZipOption Value) = 0;

 protected:
  ~IVardokDatabaseSettingsDocType() = default;
};

// One allowed document type.
class TVClass_DatabaseSettingsDocType : public TV_Vardok, public IVardokDatabaseSettingsDocType {
  VARDOK_CLASS(TVClass_DatabaseSettingsDocType, TV_Vardok)
  VARDOK_FIXED_DECLARATIONS(TVClass_DatabaseSettingsDocType)

 public:
  void InitProperties() override;
  void CreateRuntimeData() override;
  void InitHelp() override;
  QString GetUserClassName() const override { return DocExtension(); }
  qint32 GetImageIndex() const override { return 203; }

  // The file extension without dot, e.g. "PDF".
  QString DocExtension() const { return GetPVString(1); }
  void SetDocExtension(const QString& V) { SetPVString(1, V); }
  TADCZipOption ZipType() const {
    return static_cast<TADCZipOption>(GetPropertyValueEnum(2).ToInt32());
  }
  void SetZipType(TADCZipOption V) override { SetPropertyValueEnum(2, TVardokVariant(quint8(V))); }
  QString PossibleDescriptors() const { return GetPVString(3); }
  void SetPossibleDescriptors(const QString& V) { SetPVString(3, V); }
  bool AllowStoreDB() const { return GetPVBoolean(4); }
  void SetAllowStoreDB(bool V) { SetPVBoolean(4, V); }
  bool AllowStoreLink() const { return GetPVBoolean(5); }
  void SetAllowStoreLink(bool V) { SetPVBoolean(5, V); }
  bool AllowEdit() const { return GetPVBoolean(6); }
  void SetAllowEdit(bool V) override { SetPVBoolean(6, V); }
  quint32 MaxDBSize() const { return GetPVWord32(7); }
  void SetMaxDBSize(quint32 V) { SetPVWord32(7, V); }

  // Documents of this type may be stored in the database or linked.
  bool CanAdd() const override { return AllowStoreDB() || AllowStoreLink(); }
  bool GetAllowEdit() const override { return AllowEdit(); }
  TADCZipOption GetZipType() const override { return ZipType(); }

  // Run-time choice of the link form; never stored.
  bool FavouredLink = false;
};

// The allowed document types.
class TVClass_DatabaseSettingsDocTypes : public TV_Vardok {
  VARDOK_CLASS(TVClass_DatabaseSettingsDocTypes, TV_Vardok)

 public:
  void InitProperties() override;
  void GetCollectionClassInfo(TCollectionOptions& CollectionOptions) const override;
  QString GetUserClassName() const override;
  qint32 GetImageIndex() const override { return 37; }

  TVClass_DatabaseSettingsDocType* DocType(qint32 Index) const;
  TVClass_DatabaseSettingsDocType* AddDocType(const QString& DocExtension);
};

// The document settings of one database.
class TVClass_DatabaseSettingsDocuments : public TV_Vardok {
  VARDOK_CLASS(TVClass_DatabaseSettingsDocuments, TV_Vardok)

 public:
  void InitProperties() override;
  void CreateRuntimeData() override;
  void FreeRuntimeData() override;
  void InitHelp() override;
  QString GetUserClassName() const override;
  qint32 GetImageIndex() const override { return 157; }

  bool Enabled() const { return GetPVBoolean(1); }
  void SetEnabled(bool V) { SetPVBoolean(1, V); }
  bool VOMHideEmptyAutoFolders() const { return GetPVBoolean(2); }
  void SetVOMHideEmptyAutoFolders(bool V) { SetPVBoolean(2, V); }
  bool FolderStructureReadOnly() const { return GetPVBoolean(3); }
  void SetFolderStructureReadOnly(bool V) { SetPVBoolean(3, V); }
  bool AllowOnDatabase() const { return GetPVBoolean(4); }
  void SetAllowOnDatabase(bool V) { SetPVBoolean(4, V); }
  bool AllowOnProject() const { return GetPVBoolean(5); }
  void SetAllowOnProject(bool V) { SetPVBoolean(5, V); }
  bool AllowOnLocation() const { return GetPVBoolean(6); }
  void SetAllowOnLocation(bool V) { SetPVBoolean(6, V); }
  bool AllowOnMeasurementpoint() const { return GetPVBoolean(7); }
  void SetAllowOnMeasurementpoint(bool V) { SetPVBoolean(7, V); }
  QString CompatibilityConfigs() const { return GetPVString(8); }
  void SetCompatibilityConfigs(const QString& V) { SetPVString(8, V); }
  TVClass_DatabaseSettingsDocTypes* DatabaseSettingsDocTypes() const;
  bool RegisteredDocTypesOnly() const { return GetPVBoolean(10); }
  void SetRegisteredDocTypesOnly(bool V) { SetPVBoolean(10, V); }
  bool AllowURL() const { return GetPVBoolean(11); }
  void SetAllowURL(bool V) { SetPVBoolean(11, V); }
  bool AllowLinks() const { return GetPVBoolean(12); }
  void SetAllowLinks(bool V) { SetPVBoolean(12, V); }
  bool AllowNULL() const { return GetPVBoolean(13); }
  void SetAllowNULL(bool V) { SetPVBoolean(13, V); }

  // The kinds of node that allow documents.
  TADCObjectNodes ObjectNodes() const;

  // Reads the sections "Documents", "DocumentLinks", "DocumentTypes" (with one
  // section per type) and the four "..._DocumentTree" sections of the database's
  // configuration file. Missing sections and keys keep the current values.
  void ReadFromConfigFile(TCustomIniFile& IniFile);

  // The default folder tree of a link kind (3 to 6); nil for other kinds and for a
  // tree whose section was never read. Owned by this object.
  QStringList* GetDefTree(TADC_TreeEntryType LinkType) const;
  QStringList* GetDefTree(qint32 LinkType) const;

  // The first document type with exactly that extension; nil when none.
  IVardokDatabaseSettingsDocType* GetDocTypeIntf(const QString& DocType) const;

  // Run-time: automatic documents may be edited ("AllowEditAutoDocuments").
  bool AllowEditAutoDocuments = false;

 private:
  std::unique_ptr<QStringList> FDefTreeDataBase;
  std::unique_ptr<QStringList> FDefTreeProject;
  std::unique_ptr<QStringList> FDefTreeLocation;
  std::unique_ptr<QStringList> FDefTreeMPoint;
};

// One alias of stored document paths.
class TADCAliasName : public TObject {
 public:
  QString Alias;  // as written in stored paths, e.g. "$NAME$" or "$%DBROOT$"
  QString Param;  // the physical folder it stands for
  // Folder levels below the alias left out when document trees are built, in
  // general and for the database, projects, objects and measuring points.
  QString RemoveFolders;
  QString RemoveFoldersD;
  QString RemoveFoldersP;
  QString RemoveFoldersO;
  QString RemoveFoldersM;
};

// The aliases of one database, in insertion order.
class TADCAliasNames : public TVardokObjectCollection {
 public:
  TADCAliasName* Item(qint32 Index) const { return AtAs<TADCAliasName>(Index); }
  // Appends a new entry and answers it.
  TADCAliasName* AddAlias(const QString& Alias, const QString& Param);

  // The first entry whose Alias equals the text, ignoring case; nil when none.
  TADCAliasName* GetAlias(const QString& AAlias) const;
  bool HasAlias(const QString& AAlias) const { return GetAlias(AAlias) != nullptr; }

  // The physical file of a stored name: each entry's Alias (in collection order,
  // every occurrence, ignoring case) replaced by its Param. The result is a clean
  // native path; when an alias was replaced it must lie below the folder of one of
  // the replaced aliases, else 4401 (EC_IOError) is raised, so that ".." in stored
  // data cannot leave the document folders. A name without alias is only cleaned.
  QString GetPhysicalFileName(const QString& AStoredFileName) const;
};
