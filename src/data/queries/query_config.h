/*
 * Declares typed access to values kept in numbered slots: the accessors read and write through the
 * base class by slot number and hold no fields of their own. InitProperties fills the slots, so it
 * has to run before getters that hand out nested objects are used. TVClass_VQConfig is the entry
 * to the two configuration parts, and TVClass_FavouredQueryLayouts the entry to two lists of the
 * same class, told apart by their slot alone.
 */
#pragma once
// What completes the query model: a query's configuration (where the database
// offers it and which object-manager methods show), favoured layouts of a query
// and of its results, and the application object through which all code reaches
// the configured databases.

#include <QString>

#include "data/queries/query_types.h"
#include "framework/persistent/tv_vardok.h"

// These types appear here as pointers only. The getters that return them are defined in the source
// file, which includes the full classes.
class TVClass_StringList;
class TVClass_IDList;
class TVClass_Databases;

// InitProperties sets the parent node type to gqqn_Database when the slot is new. SQL building
// reads this type for queries of type gqgqt_SysExecute to decide how the node's id restricts the
// statement.
class TVClass_VQConfigSysExecute : public TV_Vardok {
  VARDOK_CLASS(TVClass_VQConfigSysExecute, TV_Vardok)

 public:
  void InitProperties() override;
  QString GetUserClassName() const override { return GetMsgText(3488); }
  qint32 GetImageIndex() const override { return 127; }
  quint16 GetClassChangeMsg() const override { return 305; }

  // The enum is kept as one byte, so its values must fit into 0 to 255.
  TVQ_QueryParentNodeType ParentNodeType() const { return static_cast<TVQ_QueryParentNodeType>(GetPVByte(1)); }
  void SetParentNodeType(TVQ_QueryParentNodeType V) { SetPVByte(1, V); }
  TVClass_StringList* NodeConditions() const;
  // The flag sits in a byte property and is read as a boolean, like the other flags in these
  // classes.
  bool OnlyIfResultsExists() const { return GetPVBoolean(3); }
  void SetOnlyIfResultsExists(bool V) { SetPVBoolean(3, V); }
  qint32 OrderID() const { return GetPVInt32(4); }
  void SetOrderID(qint32 V) { SetPVInt32(4, V); }
};

// The two method lists work as lists of what is shown: a list with entries hides the methods it
// does not name, and an empty one hides none.
class TVClass_VQConfigVOM : public TV_Vardok {
  VARDOK_CLASS(TVClass_VQConfigVOM, TV_Vardok)

 public:
  void InitProperties() override;
  QString GetUserClassName() const override { return GetMsgText(5814); }
  qint32 GetImageIndex() const override { return 96; }
  quint16 GetClassChangeMsg() const override { return 305; }

  bool AllowOpenChildNodes() const { return GetPVBoolean(1); }
  void SetAllowOpenChildNodes(bool V) { SetPVBoolean(1, V); }
  bool DetailsForChildsNodes() const { return GetPVBoolean(2); }
  void SetDetailsForChildsNodes(bool V) { SetPVBoolean(2, V); }
  TVClass_IDList* MethodListQuery() const;
  TVClass_IDList* MethodListResultObjects() const;
  // True when the list names methods and not this one.
  bool IsHiddenQueryMethod(qint32 AMethodID) const;
  // Reads the list for result objects and takes no account of the query's own list.
  bool IsHiddenResultObjectsMethod(qint32 AMethodID) const;
};

class TVClass_VQConfig : public TV_Vardok {
  VARDOK_CLASS(TVClass_VQConfig, TV_Vardok)

 public:
  void InitProperties() override;
  QString GetUserClassName() const override { return GetMsgText(3477); }
  qint32 GetImageIndex() const override { return 25; }
  quint16 GetClassChangeMsg() const override { return 305; }

  // These conditions belong to the query as a whole; NodeConditions of the nested ConfigSysExecute
  // is a separate list.
  TVClass_StringList* QueryConditions() const;
  TVClass_VQConfigSysExecute* ConfigSysExecute() const { return GetObjectAs<TVClass_VQConfigSysExecute>(2); }
  TVClass_VQConfigVOM* ConfigVOM() const { return GetObjectAs<TVClass_VQConfigVOM>(3); }
};

// Stores the path as given, with a possible root macro, and works out the expanded path and the
// display texts on each call. A change through SetFavLayoutFile therefore shows at once in Layout
// and GetCOMParameter.
class TVClass_FavouredLayout : public TV_Vardok {
  VARDOK_CLASS(TVClass_FavouredLayout, TV_Vardok)
  VARDOK_FIXED_DECLARATIONS(TVClass_FavouredLayout)

 public:
  void InitProperties() override;
  void InitHelp() override { SetHelpClassID(11479); }
  QString GetUserClassName() const override;
  qint32 GetImageIndex() const override;
  void AddSpecialJSONExport(nlohmann::ordered_json& AJSONObject) override;

  QString FavLayoutFile() const { return GetPVString(1); }
  void SetFavLayoutFile(const QString& V) { SetPVString(1, V); }
  QString FavLayoutName() const { return GetPVString(2); }
  void SetFavLayoutName(const QString& V) { SetPVString(2, V); }
  bool IsStartLayout() const { return GetPVBoolean(3); }
  // Sets the flag on this layout alone and does not clear it on others in the list;
  // FindStartLayout then settles on the first one flagged.
  void SetIsStartLayout(bool V) { SetPVBoolean(3, V); }

  // The file with the root macro replaced by the program-data folder.
  QString FavLayoutFileName() const;
  // The file name without folder and extension.
  QString Layout() const;
  QString GetCOMParameter() const;
};

class TVClass_FavouredLayouts : public TV_Vardok {
  VARDOK_CLASS(TVClass_FavouredLayouts, TV_Vardok)

 public:
  void InitProperties() override;
  void GetCollectionClassInfo(TCollectionOptions& CollectionOptions) const override;
  QString GetUserClassName() const override;
  qint32 GetImageIndex() const override { return 144; }

  // Gives null when the item is not a TVClass_FavouredLayout, so callers test the pointer before
  // use.
  TVClass_FavouredLayout* Layout(qint32 Index) const;
  TVClass_FavouredLayout* AddLayout(const QString& AFile, const QString& AName);
  QString GetFullIdent() const;
  TVClass_FavouredLayout* FindStartLayout() const;
  TVClass_FavouredLayout* HasLayout(const QString& AText) const;
};

class TVClass_FavouredQueryLayouts : public TV_Vardok {
  VARDOK_CLASS(TVClass_FavouredQueryLayouts, TV_Vardok)

 public:
  void InitProperties() override;
  void InitHelp() override;
  QString GetUserClassName() const override { return GetMsgText(1058); }
  qint32 GetImageIndex() const override { return 291; }

  // Either getter can return null if its list is absent, which is why InitHelp tests both.
  TVClass_FavouredLayouts* QueryLayouts() const { return GetObjectAs<TVClass_FavouredLayouts>(1); }
  TVClass_FavouredLayouts* ResultLayouts() const { return GetObjectAs<TVClass_FavouredLayouts>(2); }
};

class TVClass_SystemConfiguration : public TV_Vardok {
  VARDOK_CLASS(TVClass_SystemConfiguration, TV_Vardok)
};

class TVClass_VardokApplication : public TV_Vardok {
  VARDOK_CLASS(TVClass_VardokApplication, TV_Vardok)

 public:
  void InitProperties() override;
  TVClass_Databases* GetDatabases() const;
  TVClass_SystemConfiguration* GetSystemConfiguration() const {
    return GetObjectAs<TVClass_SystemConfiguration>(2);
  }
};
