#pragma once
// The root of the object-manager tree and its system branch: nodes that show the
// installation's system definitions (database connections, object types, fill patterns,
// symbols, system queries, configurations) and name the methods that edit them. They
// hold no definitions of their own; each expansion reads the global roots or the
// system folders again.

#include <QString>
#include <memory>

#include "model/objecttypes/dictionary_registration.h"
#include "objectmanager/nodes/om_node_kinds.h"

class TVClass_Database;
class TVClass_Publication;

// Set by the core start at its end and cleared by its stop: the tree shows its databases
// branch only after the start.
void SetVOMCoreStarted(bool AValue);
bool VOMCoreStarted();

// The tree root: the databases branch (once the core has started), then the system branch.
class TVOM_Vardok : public TVOM_Elementar {
  VARDOK_CLASS(TVOM_Vardok, TVOM_Elementar)
 public:
  QString GetUserClassName() const override { return QStringLiteral("Vardok"); }
  qint32 GetImageIndex() const override { return 95; }
  bool GetTreeViewUI_NodeHasChildren() const override { return true; }
  void TreeViewUI_AddChildsOnExpand() override;
};

class TVOMSY_System : public TVOM_Elementar {
  VARDOK_CLASS(TVOMSY_System, TVOM_Elementar)
 public:
  QString GetUserClassName() const override;
  qint32 GetImageIndex() const override { return 95; }
  bool GetTreeViewUI_NodeHasChildren() const override { return true; }
  void TreeViewUI_AddChildsOnExpand() override;
  void GetMethodList() override;
  // The node itself when it is of the class, else its first direct child of it.
  TVOM_Elementar* GetSystemClass(TV_VardokClass AClass);
};

// A node of the system branch whose children are listed again on each expansion.
class TVOMSY_Group : public TVOM_Elementar {
  VARDOK_CLASS(TVOMSY_Group, TVOM_Elementar)
 public:
  bool GetTreeViewUI_NodeHasChildren() const override { return true; }
};

class TVOMSY_DatabaseConfigs : public TVOMSY_Group {
  VARDOK_CLASS(TVOMSY_DatabaseConfigs, TVOMSY_Group)
 public:
  QString GetUserClassName() const override;
  qint32 GetImageIndex() const override { return 564; }
  void TreeViewUI_AddChildsOnExpand() override;
  void GetMethodList() override;
};

class TVOMSY_DatabaseConfig : public TVOM_Elementar {
  VARDOK_CLASS(TVOMSY_DatabaseConfig, TVOM_Elementar)
 public:
  void CreateRuntimeData() override;
  // The database's name.
  QString GetUserClassName() const override;
  qint32 GetImageIndex() const override { return 563; }
  void GetMethodList() override;
  // An entry of the database collection; not owned.
  TVClass_Database* FDatabaseRef = nullptr;
};

class TVOMSY_ObjectTypes : public TVOMSY_Group {
  VARDOK_CLASS(TVOMSY_ObjectTypes, TVOMSY_Group)
 public:
  QString GetUserClassName() const override;
  qint32 GetImageIndex() const override { return 170; }
  void TreeViewUI_AddChildsOnExpand() override;
  void GetMethodList() override;
};

class TVOMSY_ObjectType : public TVOM_Elementar {
  VARDOK_CLASS(TVOMSY_ObjectType, TVOM_Elementar)
 public:
  void CreateRuntimeData() override;
  // The type's display name; the descriptor when no such type is defined.
  QString GetUserClassName() const override;
  qint32 GetImageIndex() const override { return 171; }
  void GetMethodList() override;
  QString ObjectTypeDesc;
};

// The root data types of the system measurement description.
class TVOMSY_DataTypes : public TVOMSY_Group {
  VARDOK_CLASS(TVOMSY_DataTypes, TVOMSY_Group)
 public:
  QString GetUserClassName() const override;
  qint32 GetImageIndex() const override { return 122; }
  void TreeViewUI_AddChildsOnExpand() override;
  void GetMethodList() override;
};

class TVOMSY_DataType : public TVOM_Elementar {
  VARDOK_CLASS(TVOMSY_DataType, TVOM_Elementar)
 public:
  void CreateRuntimeData() override;
  // The data type's display name; the descriptor when there is none.
  QString GetUserClassName() const override;
  qint32 GetImageIndex() const override { return 111; }
  void GetMethodList() override;
  QString DataTypeDesc;
};


// The dictionaries of the global registration.
class TVOMSY_Dictionaries : public TVOMSY_Group {
  VARDOK_CLASS(TVOMSY_Dictionaries, TVOMSY_Group)
 public:
  QString GetUserClassName() const override;
  qint32 GetImageIndex() const override { return 168; }
  // A registered name whose item cannot be found again raises a plain error.
  void TreeViewUI_AddChildsOnExpand() override;
  void GetMethodList() override;
};

class TVOMSY_Dictionary : public TVOM_Elementar {
  VARDOK_CLASS(TVOMSY_Dictionary, TVOM_Elementar)
 public:
  void CreateRuntimeData() override;
  void FreeRuntimeData() override;
  QString GetUserClassName() const override;
  qint32 GetImageIndex() const override { return 169; }
  // Also sets the default method: database dictionaries open their properties.
  void GetMethodList() override;
  // A run-time copy of the registration item, owned by the node.
  std::unique_ptr<TVClass_DictionaryRegistrationItem> RegistrationItem;
};

// Fill patterns ("*.SGA", names of up to 8 characters) and symbols ("*.SYA") of the
// source folder.
class TVOMSY_Signs : public TVOMSY_Group {
  VARDOK_CLASS(TVOMSY_Signs, TVOMSY_Group)
 public:
  QString GetUserClassName() const override;
  qint32 GetImageIndex() const override { return 30; }
  void TreeViewUI_AddChildsOnExpand() override;
  void GetMethodList() override;
};

class TVOMSY_Sign : public TVOM_Elementar {
  VARDOK_CLASS(TVOMSY_Sign, TVOM_Elementar)
 public:
  void CreateRuntimeData() override;
  QString GetUserClassName() const override { return SgnDesc; }
  qint32 GetImageIndex() const override { return 172; }
  void GetMethodList() override;
  QString SgnDesc;
  QString PhysFileName;
};

class TVOMSY_Symbols : public TVOMSY_Group {
  VARDOK_CLASS(TVOMSY_Symbols, TVOMSY_Group)
 public:
  QString GetUserClassName() const override;
  qint32 GetImageIndex() const override { return 32; }
  void TreeViewUI_AddChildsOnExpand() override;
  void GetMethodList() override;
};

class TVOMSY_Symbol : public TVOM_Elementar {
  VARDOK_CLASS(TVOMSY_Symbol, TVOM_Elementar)
 public:
  void CreateRuntimeData() override;
  QString GetUserClassName() const override { return SymDesc; }
  qint32 GetImageIndex() const override { return 173; }
  void GetMethodList() override;
  QString SymDesc;
  QString PhysFileName;
};

class TVOMSY_SystemQuery;

// The system queries of the query-definition folder, in its folder tree.
class TVOMSY_SystemQueries : public TVOMSY_Group {
  VARDOK_CLASS(TVOMSY_SystemQueries, TVOMSY_Group)
 public:
  QString GetUserClassName() const override;
  qint32 GetImageIndex() const override { return 192; }
  QString GetFolderName() const override;
  void TreeViewUI_AddChildsOnExpand() override;
  void GetMethodList() override;
  // The first direct item of that file (ignoring case); queries in folders are not found.
  TVOMSY_SystemQuery* FindQueryByFileName(const QString& AFileName) const;
};

class TVOMSY_SystemQuery : public TVOM_Elementar {
  VARDOK_CLASS(TVOMSY_SystemQuery, TVOM_Elementar)
 public:
  void CreateRuntimeData() override;
  // The file name without folder and extension.
  QString GetUserClassName() const override;
  qint32 GetImageIndex() const override { return 90; }
  void GetMethodList() override;
  QString FileName;
};

// The layer-query files of the registry's search folders.
class TVOMSY_LayerQuery;

class TVOMSY_LayerQueries : public TVOMSY_Group {
  VARDOK_CLASS(TVOMSY_LayerQueries, TVOMSY_Group)
 public:
  QString GetUserClassName() const override;
  qint32 GetImageIndex() const override { return 22; }
  void TreeViewUI_AddChildsOnExpand() override;
  void GetMethodList() override;
  // The registry searches its folders again on the next expansion.
  void BeforeRefresh() override;
  // The first item of that file (case ignored); nil when none.
  TVOMSY_LayerQuery* GetSVQueryByFileName(const QString& AFileName) const;
};

class TVOMSY_LayerQuery : public TVOM_Elementar {
  VARDOK_CLASS(TVOMSY_LayerQuery, TVOM_Elementar)
 public:
  void CreateRuntimeData() override;
  // The file name without folder and extension.
  QString GetUserClassName() const override;
  qint32 GetImageIndex() const override { return 22; }
  void GetMethodList() override;
  // With system editing always; otherwise only outside the registry's system folder.
  bool AllowEdit() const;
  QString PhysFileName;
};

// The publication jobs of the global list; a refresh reads them again from the
// configuration folder.
class TVOMSY_Publication;

class TVOMSY_Publications : public TVOMSY_Group {
  VARDOK_CLASS(TVOMSY_Publications, TVOMSY_Group)
 public:
  QString GetUserClassName() const override;
  qint32 GetImageIndex() const override { return 492; }
  void TreeViewUI_AddChildsOnExpand() override;
  void GetMethodList() override;
  void BeforeRefresh() override;
  // A new item for the job, with its tree node.
  TVOMSY_Publication* AddPublication(TVClass_Publication* Publication);
};

class TVOMSY_Publication : public TVOM_Elementar {
  VARDOK_CLASS(TVOMSY_Publication, TVOM_Elementar)
 public:
  void CreateRuntimeData() override;
  // The job's file name without folder and extension.
  QString GetUserClassName() const override;
  qint32 GetImageIndex() const override { return 492; }
  void GetMethodList() override;
  // The node's job, looked up in the global list by its file each time: the list frees its
  // jobs on a refresh and at core stop, while the node may live on. Nil then.
  TVClass_Publication* Publication() const;
  // The file of the job the node shows.
  QString PublicationFile;
};

// The configuration files edited as a whole: one method each.
class TVOMSY_XMLConfiguration : public TVOM_Elementar {
  VARDOK_CLASS(TVOMSY_XMLConfiguration, TVOM_Elementar)
 public:
  void CreateRuntimeData() override;
  QString GetUserClassName() const override;
  qint32 GetImageIndex() const override { return 263; }
  void GetMethodList() override;
};

class TVOMSY_GrainConfiguration : public TVOM_Elementar {
  VARDOK_CLASS(TVOMSY_GrainConfiguration, TVOM_Elementar)
 public:
  void CreateRuntimeData() override;
  QString GetUserClassName() const override;
  qint32 GetImageIndex() const override { return 323; }
  void GetMethodList() override;
};

class TVOMSY_PluginConfig : public TVOM_Elementar {
  VARDOK_CLASS(TVOMSY_PluginConfig, TVOM_Elementar)
 public:
  void CreateRuntimeData() override;
  QString GetUserClassName() const override;
  qint32 GetImageIndex() const override { return 341; }
  void GetMethodList() override;
};

class TVOMSY_PaperSizes : public TVOM_Elementar {
  VARDOK_CLASS(TVOMSY_PaperSizes, TVOM_Elementar)
 public:
  void CreateRuntimeData() override;
  QString GetUserClassName() const override;
  qint32 GetImageIndex() const override { return 443; }
  void GetMethodList() override;
};
