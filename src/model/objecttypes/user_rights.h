#pragma once
// The user rights of a database: items that hide projects or override project
// options for users. A database creates its list empty; the rights that project
// lists ask for are answered here.

#include <QString>
#include <QStringList>
#include <QtGlobal>

#include "model/framework/tv_vardok.h"

// One right: who it applies to, its kind and its value text.
class TVClass_UserRight : public TV_Vardok {
  VARDOK_CLASS(TVClass_UserRight, TV_Vardok)

 public:
  void InitProperties() override;
  QString GetUserClassName() const override { return Val(); }

  qint32 Id() const { return GetPVInt32(1); }
  void SetId(qint32 V) { SetPVInt32(1, V); }
  QString User() const { return GetPVString(2); }
  void SetUser(const QString& V) { SetPVString(2, V); }
  qint32 Typ() const { return GetPVInt32(3); }
  void SetTyp(qint32 V) { SetPVInt32(3, V); }
  qint32 Opt() const { return GetPVInt32(4); }
  void SetOpt(qint32 V) { SetPVInt32(4, V); }
  QString Val() const { return GetPVString(5); }
  void SetVal(const QString& V) { SetPVString(5, V); }
  QString Des() const { return GetPVString(6); }
  void SetDes(const QString& V) { SetPVString(6, V); }
  QString Sel() const { return GetPVString(7); }
  void SetSel(const QString& V) { SetPVString(7, V); }
};

class TVClass_UserRights : public TV_Vardok {
  VARDOK_CLASS(TVClass_UserRights, TV_Vardok)

 public:
  // The kind of right that replaces the stored options of a project.
  static constexpr qint32 RightKindProjectOptions = 7;

  void InitProperties() override;
  void CreateRuntimeData() override;
  void GetCollectionClassInfo(TCollectionOptions& CollectionOptions) const override;

  TVClass_UserRight* Right(qint32 Index) const;
  // The options of the first right of kind 7 whose value is the project id, "=" and
  // an integer; else AOptions. A value whose options are no integer is skipped.
  qint32 CheckProjectOptions(const QString& APrjID, qint32 AOptions) const;
  // True when bit 5 of AOptions is set; the project id is then remembered as hidden.
  bool CheckProjectHidden(const QString& APrjID, qint32 AOptions);
  bool IsHiddenProject(const QString& APrjID) const;
  const QStringList& HiddenProjects() const { return FHiddenProjects; }

 private:
  // Sorted, without duplicates.
  QStringList FHiddenProjects;
  bool FDatabaseHasUserConfigEntries = false;
};
