/*
 * Splits a parameter text into name=value items once, at construction, and answers every later
 * query by scanning that list, so an object never changes after it is built. Lookups take the
 * first match. StartMethod draws on the same items, has VOMMethodParamsText shape the parameters,
 * and passes the result on through the user registry and a window message.
 */
#include "objectmanager/nodes/om_url_params.h"

#include "core/user_registry.h"
#include "core/vardok_error.h"
#include "objectmanager/nodes/om_elementar.h"

namespace {

// The method that starts a plugin with its parameters.
constexpr qint32 kPluginMethodID = 14;

QStringList TrimmedItems(const QString& AText, QChar ASeparator) {
  QStringList items;
  for (const QString& part : AText.split(ASeparator)) {
    const QString item = part.trimmed();
    if (!item.isEmpty()) items << item;
  }
  return items;
}

}  // namespace

TVOMURLParams::TVOMURLParams(const QString& AURLParams) {
  QString text = AURLParams;
  // Runs before the split, so blanks written as "%20" around an item are trimmed too; other
  // percent codes stay as they are.
  text.replace(QStringLiteral("%20"), QStringLiteral(" "));
  FItems = TrimmedItems(text, QLatin1Char('&'));
}

// Tells an empty value from a missing one: "MethodID=" counts as present, a bare "MethodID" does
// not.
bool TVOMURLParams::Has(const QString& AName) const {
  for (const QString& item : FItems)
    if (item.section(QLatin1Char('='), 0, 0).compare(AName, Qt::CaseInsensitive) == 0 &&
        item.contains(QLatin1Char('=')))
      return true;
  return false;
}

QString TVOMURLParams::Value(const QString& AName) const {
  for (const QString& item : FItems) {
    const qsizetype eq = item.indexOf(QLatin1Char('='));
    // Later "=" signs stay in the value: "A=b=c" gives "b=c" for A.
    if (eq >= 0 && item.left(eq).compare(AName, Qt::CaseInsensitive) == 0) return item.mid(eq + 1);
  }
  return QString();
}

QString TVOMURLParams::ObjectIDLines() const {
  QString ids = Value(QStringLiteral("ObjectID"));
  ids.replace(QLatin1Char(':'), QLatin1Char('\n'));
  return ids;
}

TVOMExtNodeType TVOMURLParams::ExtNodeType() const {
  bool ok = false;
  const qint32 type = Value(QStringLiteral("ObjectType")).toInt(&ok);
  if (!ok || type == 0) return vomen_Objects;
  if (type == 1) return vomen_MesPoints;
  if (type == 3) return vomen_Documents;
  return vomen_Nothing;
}

void TVOMURLParams::StartMethod() const {
  if (!Has(QStringLiteral("MethodID"))) return;
  const QString idText = Value(QStringLiteral("MethodID"));
  bool ok = false;
  const qint32 methodID = idText.trimmed().toInt(&ok);
  if (!ok) throw EVardokError::CreateStr(QStringLiteral("'%1' is not a valid integer value").arg(idText));
  // The caller gets its objects shown even when the method cannot be handed on.
  try {
    // The message carries only the id, so the text is stored first; if storing throws, nothing is
    // posted.
    RegWriteStringFixedKey(QStringLiteral("System\\"), QString(), QStringLiteral("ExecuteMethod"),
                           VOMMethodParamsText(methodID, Value(QStringLiteral("MethodParams"))));
    VOMMainWindowMessages().Post(VOMMsg_RunStoredMethod, methodID);
  } catch (const std::exception&) {
  }
}

QString VOMMethodParamsText(qint32 AMethodID, const QString& AMethodParams) {
  if (AMethodID != kPluginMethodID) return AMethodParams;
  const QStringList items = TrimmedItems(AMethodParams, QLatin1Char(':'));
  const QString crlf = QStringLiteral("\r\n");
  QString text = QStringLiteral("[Params]") + crlf + QStringLiteral("Plugin=") + items.value(0) + crlf +
                 QStringLiteral("[PluginParams]") + crlf;
  // Numbering follows the list without its empty items: "Tool::b" gives Plugin=Tool and Param1=b.
  for (qint32 i = 1; i < items.size(); ++i) text += QStringLiteral("Param%1=").arg(i) + items[i] + crlf;
  return text;
}
