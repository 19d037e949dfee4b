#pragma once
// Object-type variables: named values of an object type that macros in tables,
// masks, layouts and queries refer to. A list holds the user's variables and the
// built-in run-time variables, which the definitions add after every load and
// remove before every store, so stored files never hold them.

#include <QString>
#include <QtGlobal>

#include "framework/persistent/tv_vardok.h"

class TVClass_LocalizeStrings;

enum TLocVarCalcMacroType : quint8 {
  cmt_macro = 0,
  cmt_autocharid = 1,
  cmt_dbusername = 2,
  cmt_now = 3,
  cmt_clear = 4,
  cmt_WUserName = 5,
};

class TVClass_ObjectTypeVar : public TV_Vardok {
  VARDOK_CLASS(TVClass_ObjectTypeVar, TV_Vardok)

 public:
  enum : quint8 {
    pidDescriptor = 1,
    pidDisplayName = 2,
    pidVarType = 3,
    pidObjectTypeVarValue = 4,
    pidDisplayName_LocalizeStrings = 5,
    pidVarLanguage = 6,
  };

  void InitProperties() override;
  // A display name held only in property 2 moves into the localised names.
  void AfterInitProperties() override;
  // Language-bound types carry their language in the high byte of the stored type.
  void BeforeTVStore() override;
  void AfterTVStore() override;
  QString GetUserClassName() const override { return DisplayNameCLDefault(); }
  QString GetClassKeyText() const override { return Descriptor(); }
  bool CollectionCompareItemID(QString& ID) override;
  void GetJSONExportPropertyNames(QStringList& AList) const override;
  // A row of the list's grid view: the interface-language name from field 1.
  void CollectionItemFromRecord(TV_Vardok* SourceRecord) override;
  // In a comparison the localised names show, so that their differences can be seen.
  void TreeViewUI_CreateChildNodes() override;

  QString Descriptor() const { return GetPVString(pidDescriptor); }
  void SetDescriptor(const QString& V) { SetPVString(pidDescriptor, V); }
  QString DisplayName() const { return GetPVString(pidDisplayName); }
  void SetDisplayName(const QString& V) { SetPVString(pidDisplayName, V); }
  qint32 VarType() const { return GetPVInt32(pidVarType); }
  void SetVarType(qint32 V) { SetPVInt32(pidVarType, V); }
  QString ObjectTypeVarValue() const { return GetPVString(pidObjectTypeVarValue); }
  void SetObjectTypeVarValue(const QString& V) { SetPVString(pidObjectTypeVarValue, V); }
  qint16 VarLanguage() const { return GetPVInt16(pidVarLanguage); }
  void SetVarLanguage(qint16 V) { SetPVInt16(pidVarLanguage, V); }
  TVClass_LocalizeStrings* DisplayName_LocalizeStrings() const;

  // The localised name in the interface language when there is one, else property 2.
  QString DisplayNameCLDefault() const;
  QString DisplayNameUILocalized() const;
  // The localised name for the data-input language setting, else DisplayNameCLDefault.
  QString DisplayNameIPLocalized() const;
  // DisplayNameUILocalized + " [%" + descriptor + "]".
  QString ParameterListName() const;
  TLocVarCalcMacroType GetCalcMacroType() const;
  // VarType 15, 18, 28, 29 or 30.
  bool OverwriteValue() const;
  // VarType 28, 29 or 30.
  bool ObjectChangeCalculation() const;
  // VarType 15, 24, 26 or 28.
  bool TranslateMacro() const;

 private:
  // Splits a stored type whose low byte is language-bound into type and language.
  void SplitLanguageBoundType();
};

class TVClass_ObjectTypeVars : public TV_Vardok {
  VARDOK_CLASS(TVClass_ObjectTypeVars, TV_Vardok)

 public:
  void InitProperties() override;
  // "Object type parameter".
  QString GetUserClassName() const override;
  qint32 GetImageIndex() const override { return 64; }
  void GetCollectionClassInfo(TCollectionOptions& CollectionOptions) const override;
  // Directly below a compare object type the list is the comparison's: its own frame, and
  // every variable in the tree; elsewhere the variables are edited in the list alone.
  TV_VardokClass GetFrameClass(TV_Vardok* ReferenzType) const override;
  void TreeViewUI_CreateChildNodes() override;
  // A comparison sees only the user's variables.
  void BeforeCompare() override { DeleteRuntimeObjectTypeVars(); }
  void AfterCompare() override { AddRuntimeObjectTypeVars(); }

  TVClass_ObjectTypeVar* Var(qint32 Index) const;
  // Replaces the run-time variables by the built-in set.
  void AddRuntimeObjectTypeVars();
  // Removes the built-in run-time variables (page and date variables stay).
  void DeleteRuntimeObjectTypeVars();
  // Removes every variable of the type whose value read as an integer (0 when it
  // is none) equals AVarValue.
  void DeleteObjectTypeVar(qint32 AVarType, qint32 AVarValue);
  // The first variable of type 15 or 24 whose display name is the field (case ignored).
  TVClass_ObjectTypeVar* FindFLDMACROVar(const QString& ADestinationField) const;
  bool FindDefaultMacro(const QString& ATableDescriptor, bool AIsMainTab, qint32 AVarType,
                        qint32 AVarLanguage, QString& AResultValue) const;

 private:
  // Adds a run-time variable unless one of the descriptor exists.
  void AddRuntimeVar(qint32 AVarType, qint32 AValue, const QString& ADescriptor,
                     quint16 AMessageID);
  void AddRuntimeVar(qint32 AVarType, qint32 AValue, const QString& ADescriptor,
                     const QString& ADisplayName);
  TVClass_ObjectTypeVar* FindByDescriptor(const QString& ADescriptor) const;
  // The descriptor of the object type above the list, empty when none.
  QString OwnerObjectTypeDescriptor() const;
};

// The editor frame of the variables of a compared object type.
class TVFrame_ObjectTypeVarsCompare : public TVClass_ObjectTypeVars {
  VARDOK_CLASS(TVFrame_ObjectTypeVarsCompare, TVClass_ObjectTypeVars)
};
