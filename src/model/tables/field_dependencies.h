#pragma once
// Two small definitions of a table structure: field dependency chains (each
// field's dictionary choices depend on the field before it) and the code-scan
// settings (how a scanned code creates a new record).

#include <QString>
#include <QStringList>

#include "framework/persistent/tv_vardok.h"

class TVClass_CalcFormulas;

class TVClass_FieldDependency : public TV_Vardok {
  VARDOK_CLASS(TVClass_FieldDependency, TV_Vardok)
  VARDOK_FIXED_DECLARATIONS(TVClass_FieldDependency)

 public:
  void InitProperties() override;
  QString GetUserClassName() const override;
  qint32 GetImageIndex() const override { return 110; }

  QString FieldName() const { return GetPVString(1); }
  void SetFieldName(const QString& V) { SetPVString(1, V); }
};

class TVClass_FieldDependencies : public TV_Vardok {
  VARDOK_CLASS(TVClass_FieldDependencies, TV_Vardok)

 public:
  void InitProperties() override;
  QString GetUserClassName() const override;
  qint32 GetImageIndex() const override { return 132; }
  void GetCollectionClassInfo(TCollectionOptions& CollectionOptions) const override;

  TVClass_FieldDependency* Item(qint32 Index) const;
  TVClass_FieldDependency* AddField(const QString& AFieldName);
};

class TVClass_FieldDependencyDef : public TV_Vardok {
  VARDOK_CLASS(TVClass_FieldDependencyDef, TV_Vardok)

 public:
  void InitProperties() override;
  QString GetUserClassName() const override;
  qint32 GetImageIndex() const override { return 58; }

  QString Name() const { return GetPVString(1); }
  void SetName(const QString& V) { SetPVString(1, V); }
  TVClass_FieldDependencies* FieldDependencies() const;
  // Appends the chain's field names in order; the list is not cleared.
  void GetFieldNames(QStringList& AList) const;
};

class TVClass_FieldDependencyDefs : public TV_Vardok {
  VARDOK_CLASS(TVClass_FieldDependencyDefs, TV_Vardok)

 public:
  void InitProperties() override;
  QString GetUserClassName() const override;
  qint32 GetImageIndex() const override { return 58; }
  void GetCollectionClassInfo(TCollectionOptions& CollectionOptions) const override;

  TVClass_FieldDependencyDef* Def(qint32 Index) const;
  TVClass_FieldDependencyDef* AddDef(const QString& AName);

  // The content that restricts the dictionary of AFieldName: the field before it in
  // the last chain that holds it at a later position; false when no chain does.
  bool GetRestrictingField(const QString& AFieldName, QString& ASourceField) const;
  // Adds (once each, ignoring case) every field after AFieldName in each chain.
  void GetFieldsToRefresh(const QString& AFieldName, QStringList& AFields) const;
};

class TVClass_CodeScanConfig : public TV_Vardok {
  VARDOK_CLASS(TVClass_CodeScanConfig, TV_Vardok)

 public:
  void InitProperties() override;
  void InitHelp() override { SetHelpClassID(10875); }
  QString GetUserClassName() const override;
  qint32 GetImageIndex() const override { return 531; }
  void TreeViewUI_CreateChildNodes() override;

  bool NewRecord() const { return GetPVBoolean(1); }
  void SetNewRecord(bool V) { SetPVBoolean(1, V); }
  QString NewRecordCodeField() const { return GetPVString(2); }
  void SetNewRecordCodeField(const QString& V) { SetPVString(2, V); }
  QString NewRecordSelectField() const { return GetPVString(3); }
  void SetNewRecordSelectField(const QString& V) { SetPVString(3, V); }
  bool NewRecordComplete() const { return GetPVBoolean(4); }
  void SetNewRecordComplete(bool V) { SetPVBoolean(4, V); }
  TVClass_CalcFormulas* Formulas() const;
};
