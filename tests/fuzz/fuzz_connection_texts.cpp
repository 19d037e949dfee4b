// What answers show of a connection text: the value of every item naming a password or a
// secret masked, and the settings' shown form holding no such item. Input: the connection
// text. The masked text has the same items with the same names (each secret one with
// "*****" as its value, every other one holding no secret in its value: no keyword naming
// a secret with a value left, no user or password in a URI), masking it again changes
// nothing, and the shown form of the settings names no secret and no user, neither as an
// item nor inside a value ("password = x" included), and holds only items of the text.
#include <cstdlib>

#include "core/secret_values.h"
#include "fuzz_common.h"
#include "model/database/database_settings.h"

namespace {

QStringList Items(const QString& AText) {
  QStringList items;
  for (const auto& [start, length] : ConnectionTextItems(AText)) {
    if (start < 0 || length < 0 || start + length > AText.size()) abort();
    items << AText.mid(start, length);
  }
  return items;
}

// Whether the value holds no secret (nor a user, when AUsers): every "name=" whose name,
// blanks before the "=" set aside, from the last blank, "&", "?" or "=" on, names one is
// followed, after any blanks, by "*****", "&" or nothing, and every URI's authority holds
// no "@" but after "*****".
bool HoldsNoSecret(const QString& AValue, bool AUsers) {
  for (qsizetype i = 0; (i = AValue.indexOf(u'=', i)) >= 0; ++i) {
    qsizetype end = i;
    while (end > 0 && AValue.at(end - 1).isSpace()) --end;
    qsizetype start = end;
    while (start > 0 && !AValue.at(start - 1).isSpace() && !QStringLiteral("&?=").contains(AValue.at(start - 1)))
      --start;
    const QStringView name = QStringView(AValue).mid(start, end - start);
    if (name.isEmpty() || !(IsConnectionSecretName(name) || (AUsers && IsConnectionUserName(name)))) continue;
    qsizetype value = i + 1;
    while (value < AValue.size() && AValue.at(value).isSpace()) ++value;
    const QStringView rest = QStringView(AValue).mid(value);
    if (!rest.isEmpty() && !rest.startsWith(QLatin1String("*****")) && rest.at(0) != u'&') return false;
  }
  for (qsizetype i = 0; (i = AValue.indexOf(QLatin1String("://"), i)) >= 0; i += 3) {
    qsizetype end = i + 3;
    while (end < AValue.size() && !QStringLiteral("/?#").contains(AValue.at(end)) && !AValue.at(end).isSpace()) ++end;
    const QStringView authority = QStringView(AValue).mid(i + 3, end - i - 3);
    const qsizetype at = authority.lastIndexOf(u'@');
    if (at >= 0 && authority.left(at) != QLatin1String("*****")) return false;
  }
  return true;
}

QString ValueOf(const QString& AItem) {
  const qsizetype eq = AItem.indexOf(u'=');
  return eq < 0 ? QString() : AItem.mid(eq + 1);
}

}  // namespace

VARDOK_FUZZ_TARGET {
  const QString text = QString::fromUtf8(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
  const QStringList items = Items(text);
  if (items.join(u';') != text) abort();
  const QString masked = MaskedConnectionText(text);
  if (MaskedConnectionText(masked) != masked) abort();
  const QStringList maskedItems = Items(masked);
  if (maskedItems.size() != items.size()) abort();
  for (qsizetype i = 0; i < items.size(); ++i) {
    if (!IsConnectionSecretItem(items[i])) {
      if (ConnectionItemName(maskedItems[i]) != ConnectionItemName(items[i]) ||
          !HoldsNoSecret(ValueOf(maskedItems[i]), false))
        abort();
      continue;
    }
    if (!maskedItems[i].endsWith(QLatin1String("=*****")) ||
        ConnectionItemName(maskedItems[i]) != ConnectionItemName(items[i]))
      abort();
  }
  // The settings as an answer shows them: the items of the text that name neither a secret
  // nor a user, in their order, each as written or masked inside its value; nothing that
  // was part of another item (a braced password's tail) becomes an item of its own.
  auto settings = TVClass_DatabaseSettings::CreateRoot();
  settings->SetConnectionString(FDC_DataBase, text);
  const QString shown = settings->ConnectionStringWithoutLogin();
  qsizetype next = 0;
  for (const QString& item : shown.isEmpty() ? QStringList() : Items(shown)) {
    if (IsConnectionSecretItem(item) || IsConnectionUserItem(item) || !HoldsNoSecret(ValueOf(item), true)) abort();
    while (next < items.size() &&
           (IsConnectionSecretItem(items[next]) || IsConnectionUserItem(items[next]) ||
            items[next].left(items[next].indexOf(u'=') + 1) != item.left(item.indexOf(u'=') + 1) ||
            (items[next] != item && !item.contains(QLatin1String("*****")))))
      ++next;
    if (next == items.size()) abort();
    ++next;
  }
}
