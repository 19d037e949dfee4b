#pragma once
// The version history of a stored definition: the stream GUID that names the
// version a derived text was made from, and the list of changes (when and by whom).

#include <QString>

#include "framework/persistent/tv_vardok.h"

class TVClass_HistoryItem : public TV_Vardok {
  VARDOK_CLASS(TVClass_HistoryItem, TV_Vardok)

 public:
  void InitProperties() override;
  QString GetUserClassName() const override;

  double ChangeDateTime() const { return GetPVTDateTime(1); }
  void SetChangeDateTime(double V) { SetPVTDateTime(1, V); }
  QString User() const { return GetPVString(2); }
  void SetUser(const QString& V) { SetPVString(2, V); }
};

class TVClass_HistoryItems : public TV_Vardok {
  VARDOK_CLASS(TVClass_HistoryItems, TV_Vardok)

 public:
  void InitProperties() override;
  void GetCollectionClassInfo(TCollectionOptions& O) const override;
};

class TVClass_VersionHistory : public TV_Vardok {
  VARDOK_CLASS(TVClass_VersionHistory, TV_Vardok)

 public:
  void InitProperties() override;
  QString GetUserClassName() const override { return GetMsgText(11027); }

  QString StreamGUID() const { return GetPVString(1); }
  void SetStreamGUID(const QString& V) { SetPVString(1, V); }
  TVClass_HistoryItems* HistoryItems() const { return GetObjectAs<TVClass_HistoryItems>(2); }
};
