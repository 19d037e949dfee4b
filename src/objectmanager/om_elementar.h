#pragma once
// TVOM_Elementar: the base of the object-manager tree nodes. A node may stand for
// one stored object, named by its inventory identifier, and shows method entries
// that the database's user rights can hide or mark as the user's own.

#include <QString>
#include <memory>

#include "model/framework/tv_vardok.h"
#include "model/objecttypes/invid.h"

class TVClass_UserRights;

class TVOM_Elementar : public TV_Vardok {
  VARDOK_CLASS(TVOM_Elementar, TV_Vardok)

 public:
  // The rights of the node's database (not owned; nil: every method shows).
  const TVClass_UserRights* UserRights = nullptr;

  void CreateRuntimeData() override;
  void FreeRuntimeData() override;
  void AssignRuntime(const TV_Vardok* Source) override;

  // The object the node stands for.
  void SetInvid(const QString& AInvid);
  QString Invid() const;
  QString PrjId() const;
  qint32 Locid() const;
  QString InvTyp() const;

  // A method entry shows unless the rights hide it; a user method is marked.
  bool ShowsMethod(qint32 AMethodVUID) const;
  bool IsUserMethod(qint32 AMethodVUID) const;

 private:
  std::unique_ptr<TVClass_Invid> FInvid;
};
