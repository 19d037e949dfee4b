// What answers show of a connection text: the value of every item naming a password or a
// secret masked, and the settings' shown form holding no such item. Input: the connection
// text. The masked text has the same items (each secret one with "*****" as its value,
// every other one unchanged), masking it again changes nothing, and the shown form of the
// settings names no secret and no user.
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
      if (maskedItems[i] != items[i]) abort();
      continue;
    }
    if (!maskedItems[i].endsWith(QLatin1String("=*****")) ||
        ConnectionItemName(maskedItems[i]) != ConnectionItemName(items[i]))
      abort();
  }
  // The settings as an answer shows them.
  auto settings = TVClass_DatabaseSettings::CreateRoot();
  settings->SetConnectionString(FDC_DataBase, text);
  const QString shown = settings->ConnectionStringWithoutLogin();
  for (const QString& item : Items(shown))
    if (IsConnectionSecretItem(item) ||
        ConnectionItemName(item).compare(QLatin1String("User_Name"), Qt::CaseInsensitive) == 0)
      abort();
}
