#pragma once
// Method restrictions: program methods of the object-manager tree limited to users and
// groups, checked against the account running the program. One global root, loaded at
// core start from "MethodRestrictions.set" in the configuration folder.

#include <QString>
#include <functional>
#include <span>
#include <memory>

#include "model/database/user_restrictions.h"
#include "framework/persistent/tv_vardok.h"
#include "framework/persistent/vardok_stream.h"

class TVClass_MethodRestriction : public TV_Vardok {
  VARDOK_CLASS(TVClass_MethodRestriction, TV_Vardok)

 public:
  void InitProperties() override;
  // The name of the method's row among the restrictable methods; empty for another id.
  QString GetUserClassName() const override;

  // Stored as 32 bits, read as a signed number: the default, all bits set, is -1 (no method).
  qint32 MethodIdent() const { return static_cast<qint32>(GetPVWord32(1)); }
  void SetMethodIdent(qint32 V) { SetPVWord32(1, static_cast<quint32>(V)); }
  TVClass_UserRestrictions* UserRestrictions() const {
    return GetObjectAs<TVClass_UserRestrictions>(2);
  }
};

class TVClass_MethodRestrictions : public TV_Vardok {
  VARDOK_CLASS(TVClass_MethodRestrictions, TV_Vardok)

 public:
  void InitProperties() override;
  void GetCollectionClassInfo(TCollectionOptions& CollectionOptions) const override;
  TVClass_MethodRestriction* Restriction(qint32 Index) const;
  // The first item of that method id; nil when none.
  TVClass_MethodRestriction* FindRestriction(qint32 AMethodID) const;
};

class TVClass_MethodRestrictionConfig : public TV_Vardok, public IVardokStream {
  VARDOK_CLASS(TVClass_MethodRestrictionConfig, TV_Vardok)

 public:
  void InitProperties() override;
  QString GetUserClassName() const override;
  TSTMIdf GetStmIdf(quint16& OldStreamClassID) override;

  TVClass_MethodRestrictions* MethodRestrictions() const {
    return GetObjectAs<TVClass_MethodRestrictions>(1);
  }
  // Adds an open item for every restrictable method that has none.
  void AddMissingRestrictions();
  // Whether the method is available to that desktop login (an alias first maps the id
  // to its governing method, one step only).
  bool MethodAvailable(qint32 AMethodID, const QString& ADesktopLogin) const;
  // For the account running the program.
  bool MethodAvailable(qint32 AMethodID) const;
  // As MethodAvailable for the running account; when refused and the id itself is a
  // restrictable method, tells the handler once.
  bool MethodAvailableFeedbackMessage(qint32 AMethodID) const;

  std::function<void(const QString&)> FRestrictionMessageEvent;

  // The method-restriction file of the configuration; empty without one.
  static QString ConfigFileName();
  // Loads the global root from its file when that exists, then adds the missing items.
  static void LoadConfigFile();
  static void SaveConfigFile();
};

// The restrictable methods: method id and the message id of its name, in table order.
struct TRestrictableMethod {
  qint32 MethodID;
  qint32 MessageID;
};
std::span<const TRestrictableMethod> RestrictableMethods();
// The governing method of an aliased method; the id itself when it has no alias.
qint32 MethodRestrictionGoverningID(qint32 AMethodID);

extern std::unique_ptr<TVClass_MethodRestrictionConfig> VardokMethodRestrictions;
void CreateMethodRestrictions();
void FreeMethodRestrictions();
