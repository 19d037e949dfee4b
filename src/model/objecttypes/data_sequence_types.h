#pragma once
// Data-sequence types of an object type: series of values along the depth (cone
// penetration tests and the like), grouped as CPT types, design-profile types
// ("DP") and general data types ("GD"). Each type describes the value field and
// lists the sequence names that belong to it. The catalogue of one object type is
// the optional class-XML file descriptor + "_SNDTYPES.SYS" in the system library.
//
// Sequence names may carry a prefix that selects the collection: "_DPLE:",
// "_DPBE:", "_DPHE:" the design profiles, "_GDS:" the general data (case-sensitive,
// at the start); other names are CPT names. Kinds as numbers: 0 and 1 CPT, 2 design
// profile, 3 general data.

#include <QString>
#include <QStringList>
#include <memory>

#include "framework/persistent/tv_vardok.h"

class TVClass_FieldDef;
class TVardokStringList;

class TVClass_DataSequenceNameObj : public TV_Vardok {
  VARDOK_CLASS(TVClass_DataSequenceNameObj, TV_Vardok)

 public:
  void InitProperties() override;
  QString GetUserClassName() const override;
  qint32 GetImageIndex() const override { return 21; }

  QString SNDName() const { return GetPVString(1); }
  void SetSNDName(const QString& V) { SetPVString(1, V); }
  QString DisplayName() const { return GetPVString(2); }
  void SetDisplayName(const QString& V) { SetPVString(2, V); }
  QString ParDesc() const { return GetPVString(3); }
  void SetParDesc(const QString& V) { SetPVString(3, V); }
  QString KRBB_ID() const { return GetPVString(4); }
  void SetKRBB_ID(const QString& V) { SetPVString(4, V); }
};

class TVClass_DataSequenceNameObjs : public TV_Vardok {
  VARDOK_CLASS(TVClass_DataSequenceNameObjs, TV_Vardok)

 public:
  void InitProperties() override;
  QString GetUserClassName() const override;
  qint32 GetImageIndex() const override { return 9; }
  void GetCollectionClassInfo(TCollectionOptions& CollectionOptions) const override;
  void GetClipboardInfo(TV_VardokClass ClipboardClass, TTV_ClipboardInfo& ClipboardInfo) override;

  TVClass_DataSequenceNameObj* NameObj(qint32 Index) const;
  void List_AddSNDNAMES(QStringList& AList) const;
  void List_AddKRBB_IDS(QStringList& AList) const;
  void List_AddDisplayNames(TVardokStringList& AList) const;
  // Of the first item whose name equals ASimpleName (lower case by the user locale).
  QString GetDisplayName(const QString& ASimpleName) const;
  QString GetParDesc(const QString& ASimpleName) const;

 private:
  TVClass_DataSequenceNameObj* FindName(const QString& ASimpleName) const;
};

class TVClass_DataSequenceType : public TV_Vardok {
  VARDOK_CLASS(TVClass_DataSequenceType, TV_Vardok)

 public:
  void InitProperties() override;
  // The value field is always a double without input validation, named "Unit".
  void AfterInitProperties() override;
  QString GetUserClassName() const override;
  qint32 GetImageIndex() const override { return 205; }
  void GetClipboardInfo(TV_VardokClass ClipboardClass, TTV_ClipboardInfo& ClipboardInfo) override;

  QString Name() const { return GetPVString(1); }
  void SetName(const QString& V) { SetPVString(1, V); }
  QString DSTypeGUID() const { return GetPVString(2); }
  void SetDSTypeGUID(const QString& V) { SetPVString(2, V); }
  TVClass_FieldDef* FieldDef() const;
  TVClass_DataSequenceNameObjs* DataSequenceNameObjs() const;
};

class TVClass_DataSequenceTypes : public TV_Vardok {
  VARDOK_CLASS(TVClass_DataSequenceTypes, TV_Vardok)

 public:
  void InitProperties() override;
  QString GetUserClassName() const override;
  qint32 GetImageIndex() const override { return 9; }
  void GetCollectionClassInfo(TCollectionOptions& CollectionOptions) const override;
  void GetClipboardInfo(TV_VardokClass ClipboardClass, TTV_ClipboardInfo& ClipboardInfo) override;
  // Property 1: every sequence name, property 4: every non-empty KRBB_ID, in lower case.
  void BuildClassStringPropertyList(qint32 PropertyIdent, QStringList& AStringPropertyList) override;

  TVClass_DataSequenceType* DSType(qint32 Index) const;
  TVClass_DataSequenceType* FindSNDName(const QString& AName) const;
  TVClass_DataSequenceType* FindTypeGUID(const QString& AID) const;
  QString FindDisplayName(const QString& AName) const;
  QString FindDSTypeGUIDBySNDName(const QString& AName) const;
  QString FindParDescBySNDName(const QString& AName) const;
  QString GetParDesc(const QString& AName) const { return FindParDescBySNDName(AName); }
  // Strips a design-profile prefix, then a following "_GDS:".
  static QString PrepareSNDName(const QString& AName);
  // Kind 2 for a design-profile prefix, 3 for "_GDS:", else 1; the simple name.
  static QString PrepareSNDName(const QString& AName, qint32& AKind);
  bool HasSNDName(const QString& AName) const { return FindSNDName(AName) != nullptr; }
  bool CheckUniqueSNDName(const QString& AText) { return CheckUniqueClassStringProperty(1, AText); }
  bool CheckUniqueKRBB_ID(const QString& AText) { return CheckUniqueClassStringProperty(4, AText); }
};

class TVClass_DataSequenceTypesHolder : public TV_Vardok, public IVardokStream {
  VARDOK_CLASS(TVClass_DataSequenceTypesHolder, TV_Vardok)

 public:
  QString FObjectTypeDesc;
  QString FSearchCondition;

  void InitProperties() override;
  void CreateRuntimeData() override;
  void FreeRuntimeData() override;
  void AssignRuntime(const TV_Vardok* Source) override;
  QString GetUserClassName() const override;
  qint32 GetImageIndex() const override { return 401; }
  TSTMIdf GetStmIdf(quint16& OldStreamClassID) override;

  TVClass_DataSequenceTypes* DataSequenceTypesCPT() const { return GetObjectAs<TVClass_DataSequenceTypes>(1); }
  TVClass_DataSequenceTypes* DataSequenceTypesDP() const { return GetObjectAs<TVClass_DataSequenceTypes>(2); }
  TVClass_DataSequenceTypes* DataSequenceTypesGD() const { return GetObjectAs<TVClass_DataSequenceTypes>(3); }
  // The file of an object type in the system library; empty for a descriptor
  // that cannot form a file name.
  static QString FileName(const QString& AObjectTypeDesc);
  // Loads the file when it exists; always sets FObjectTypeDesc.
  void LoadByObjecttypeDesc(const QString& AObjectTypeDesc);
  void SaveByObjecttypeDesc(const QString& AObjectTypeDesc);
  void GetListBySNDType(qint32 AKind, TVClass_DataSequenceTypes* ATarget) const;
  TVClass_FieldDef* FindDataSequenceTypeFieldDef(const QString& AValue) const;
  void PrepareDataSeqInfo(const QString& AUnitSystem, const QString& ATypeID, const QString& ASimpleName,
                          QString& ADisplayName, QString& AUnitSymbol);
  bool HasSNDName(const QString& AName, qint32 AKind) const;
  QString FindDisplayName(const QString& AName, qint32 AKind) const;
  QString FindDSTypeGUIDBySNDName(const QString& AName) const;
  QString FindParDescBySNDName(const QString& AName) const;
  QString PrepareSNDName(const QString& AName, qint32& AKind);
  QString GetUnitSymbol(const QString& AName, const QString& AUnitSystem) const;
  QString GetUnitFmt(const QString& AName, const QString& AUnitSystem) const;
  bool IsG1() const;
  qint32 CountTypes() const;
  TVClass_DataSequenceTypes* DSTypesComplete() const { return FDSTypesComplete.get(); }

 private:
  // The collection of a kind (0..3), nil above.
  TVClass_DataSequenceTypes* CollectionOfKind(qint32 AKind) const;
  // The collection the prefix of a full name selects.
  TVClass_DataSequenceTypes* CollectionOfName(const QString& AName) const;
  void RebuildComplete();
  std::unique_ptr<TVClass_DataSequenceTypes> FDSTypesComplete;
};
