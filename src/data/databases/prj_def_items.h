#pragma once
// Stored definitions of a project or of a whole database: queries and object groups
// kept as rows of "SYS_PRJDEFS", each with its query object.

#include <QString>
#include <memory>

#include "framework/persistent/tv_vardok.h"

class TVardokStream;

class TVClass_PrjDefItem : public TV_Vardok {
  VARDOK_CLASS(TVClass_PrjDefItem, TV_Vardok)
  VARDOK_FIXED_DECLARATIONS(TVClass_PrjDefItem)

 public:
  void InitProperties() override;
  void CreateRuntimeData() override;
  void FreeRuntimeData() override;
  QString GetClassKeyText() const override { return Obj_Name(); }

  qint32 Obj_Ident() const { return GetPVInt32(1); }
  void SetObj_Ident(qint32 V) { SetPVInt32(1, V); }
  QString Obj_Desc() const { return GetPVString(2); }
  void SetObj_Desc(const QString& V) { SetPVString(2, V); }
  QString Obj_Name() const { return GetPVString(3); }
  void SetObj_Name(const QString& V) { SetPVString(3, V); }
  qint32 Obj_Opt() const { return GetPVInt32(4); }
  void SetObj_Opt(qint32 V) { SetPVInt32(4, V); }
  QString Obj_Owner() const { return GetPVString(5); }
  void SetObj_Owner(const QString& V) { SetPVString(5, V); }

  // The definition object (a stored query), owned; nil when none is loaded.
  TV_Vardok* Obj_Data() const { return FObj_Data.get(); }
  QString Obj_EnhDesc;
  bool Obj_Modifyed = false;
  bool Obj_System = false;
  bool Obj_Config = false;
  bool Obj_Free = false;

  bool IsLocQuery() const;
  bool IsDBLocGroup() const;
  bool IsLocGroup() const;
  bool IsDBLocQueryOrGroup() const;
  bool IsMesQuery() const;
  bool IsDBMesGroup() const;
  bool IsMesGroup() const;
  bool IsDBMesQueryOrGroup() const;

  // Makes the definition object (a stored query, when missing) a deep copy of AQuery.
  void InitializeQuery(const TV_Vardok& AQuery);
  // Loads the definition object from the stream; a failure leaves the item without one.
  void LoadQueryStream(TVardokStream& AObjStream);

 private:
  void CreateQueryObject();
  std::unique_ptr<TV_Vardok> FObj_Data;
};

class TVClass_PrjDefItems : public TV_Vardok {
  VARDOK_CLASS(TVClass_PrjDefItems, TV_Vardok)

 public:
  void InitProperties() override;
  void GetCollectionClassInfo(TCollectionOptions& CollectionOptions) const override;

  TVClass_PrjDefItem* Item(qint32 Index) const;
  // Ident -1 searches the items by their enhanced descriptor (ignoring case).
  TVClass_PrjDefItem* GetDefObjByIdent(qint32 AIdent, const QString& AEnhDesc) const;
  bool HasObjects(const QString& AObjDesc) const;
  // The default query (ident -1) of the object type (empty: all objects; case
  // ignored) or of the investigation type (case kept); nil when none.
  TVClass_PrjDefItem* QUERREL_HasObjectTypeQuery(const QString& ObjectTypeDesc) const;
  TVClass_PrjDefItem* QUERREL_HasInvTypeQuery(const QString& InvTypeDesc) const;

 private:
  TVClass_PrjDefItem* FindDefaultQuery(bool AMesQuery, const QString& ADescriptor, Qt::CaseSensitivity ACase) const;
};
