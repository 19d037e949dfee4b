/*
 * Cuts one fixed-position identifier string into its parts and puts changed parts back. Nothing is
 * cached: each getter slices the stored text anew, and each setter rebuilds the string around a
 * zero-padded number and stores it whole, so the parts behind it keep their offsets. The SQL
 * condition is assembled from the same getters.
 */
#include "model/objecttypes/invid.h"

#include "core/sql_values.h"
#include "core/vardok_error.h"

VARDOK_IMPLEMENT_CLASS(TVClass_Invid, TV_Vardok, 849, {1, "Invid", "TV_PropertyString"})

void TVClass_Invid::InitProperties() {
  inherited::InitProperties();
  InitProperty<TV_PropertyString>(1);
}

QString TVClass_Invid::PrjId() const { return Invid().left(6); }

// The -1 for unreadable text also reaches GetClauselPrjIDLocId, which then yields "LOCID = -1".
qint32 TVClass_Invid::Locid() const {
  const QString text = Invid().mid(6, 4);
  bool ok = false;
  const qint32 value = text.toInt(&ok);
  return ok ? value : -1;
}

QString TVClass_Invid::InvTyp() const {
  const QString invid = Invid();
  return invid.size() == InvidLength ? invid.mid(10, 3) : QString();
}

qint32 TVClass_Invid::Nr() const {
  const QString text = Invid().mid(13, 4);
  bool ok = false;
  const qint32 value = text.toInt(&ok);
  if (!ok) throw EVardokError::CreateStr(QStringLiteral("'%1' is not a valid integer value").arg(text));
  return value;
}

void TVClass_Invid::SetNr(qint32 Value) {
  if (Value < 0) return;
  if (Value > MaxNr)
    throw EVardokError::CreateStr(QStringLiteral("The running number %1 does not fit an INVID (at most %2).")
                                      .arg(Value)
                                      .arg(MaxNr));
  SetInvid(Invid().left(13) + QStringLiteral("%1").arg(Value, 3, 10, QLatin1Char('0')));
}

void TVClass_Invid::SetLocid(qint32 Value) {
  if (Value < 0 || Value > MaxLocid)
    throw EVardokError::CreateStr(QStringLiteral("The object number %1 does not fit an INVID (0 to %2).")
                                      .arg(Value)
                                      .arg(MaxLocid));
  // Padding to ten characters first keeps the number at offset 6 when the project id is short:
  // "AB12" with 42 becomes "AB12", two blanks, "0042".
  const QString invid = Invid().leftJustified(10, u' ');
  SetInvid(invid.left(6) + QStringLiteral("%1").arg(Value, 4, 10, QLatin1Char('0')) + invid.mid(10));
}

QString TVClass_Invid::GetClauselPrjIDLocId() const {
  return QStringLiteral("PRJ_ID = ") + StrQuoteSQLText(PrjId()) + QStringLiteral(" AND LOCID = ") +
         QString::number(Locid());
}
