#pragma once
// TVClass_Invid: one inventory identifier (INVID) of 16 characters, taken apart by
// position: project id (1-6), location id (7-10, four digits), investigation type
// code (11-13) and running number (14-16, three digits).

#include <QString>

#include "framework/persistent/tv_vardok.h"

class TVClass_Invid : public TV_Vardok {
  VARDOK_CLASS(TVClass_Invid, TV_Vardok)
  VARDOK_FIXED_DECLARATIONS(TVClass_Invid)

 public:
  static constexpr qint32 InvidLength = 16;
  static constexpr qint32 MaxNr = 999;
  static constexpr qint32 MaxLocid = 9999;

  void InitProperties() override;
  QString Invid() const { return GetPVString(1); }
  void SetInvid(const QString& V) { SetPVString(1, V); }

  QString PrjId() const;
  // -1 when empty or when characters 7 to 10 are no integer.
  qint32 Locid() const;
  // Characters 11 to 13 of a 16-character INVID, else empty.
  QString InvTyp() const;
  // The integer from character 14 on; raises a conversion error for other text.
  qint32 Nr() const;
  // Nothing for a negative value; a value above 999 does not fit the field and is
  // refused (the INVID never grows beyond 16 characters).
  void SetNr(qint32 Value);
  // A location id above 9999 (or below 0) is refused for the same reason.
  void SetLocid(qint32 Value);
  // "PRJ_ID = '<project>' AND LOCID = <locid>", the project id as SQL text literal.
  QString GetClauselPrjIDLocId() const;
  bool HasSameInvid(const QString& AInvid) const { return Invid() == AInvid; }
  bool HasSameInvTyp(const QString& AInvTyp) const { return InvTyp() == AInvTyp; }
};
