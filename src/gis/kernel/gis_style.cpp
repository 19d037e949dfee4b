/*
 * Keeps settings as the text lines they came in and finds a key by scanning those lines on each
 * read, so there is no parsed copy to keep in step. Number, flag and colour reads trim the raw
 * value and parse it, falling back to the caller's default when that fails. Writes go through
 * SetValue, which changes the first line of the key, the same line that reads use. Key matching
 * ignores case and the spaces around the key.
 */
#include "gis/kernel/gis_style.h"

#include <QRegularExpression>

namespace {

struct TKnownKey {
  const char* Key;
  TGIS_LayerParams::TKind Kind;
};

constexpr TKnownKey kKnownKeys[] = {
    {"Marker.Style", TGIS_LayerParams::pkText},       {"Marker.Size", TGIS_LayerParams::pkInteger},
    {"Marker.SmartSize", TGIS_LayerParams::pkInteger}, {"Marker.Color", TGIS_LayerParams::pkColor},
    {"Marker.OutlineColor", TGIS_LayerParams::pkColor}, {"Marker.OutlineWidth", TGIS_LayerParams::pkInteger},
    {"Marker.Symbol", TGIS_LayerParams::pkText},      {"Line.Style", TGIS_LayerParams::pkText},
    {"Line.Width", TGIS_LayerParams::pkInteger},       {"Line.Color", TGIS_LayerParams::pkColor},
    {"Line.OutlineColor", TGIS_LayerParams::pkColor},  {"Line.OutlineWidth", TGIS_LayerParams::pkInteger},
    {"Area.Pattern", TGIS_LayerParams::pkText},       {"Area.Color", TGIS_LayerParams::pkColor},
    {"Area.OutlineColor", TGIS_LayerParams::pkColor},  {"Area.OutlineWidth", TGIS_LayerParams::pkInteger},
    {"Label.Field", TGIS_LayerParams::pkText},        {"Label.Visible", TGIS_LayerParams::pkBoolean},
    {"Label.Color", TGIS_LayerParams::pkColor},        {"Label.FontName", TGIS_LayerParams::pkText},
    {"Label.FontSize", TGIS_LayerParams::pkInteger},   {"Label.Position", TGIS_LayerParams::pkText},
    {"MinScale", TGIS_LayerParams::pkReal},            {"MaxScale", TGIS_LayerParams::pkReal},
};

struct TBasicColor {
  const char* Name;
  quint32 RGB;
};

constexpr TBasicColor kBasicColors[] = {
    {"black", 0x000000}, {"maroon", 0x800000}, {"green", 0x008000},   {"olive", 0x808000},
    {"navy", 0x000080},  {"purple", 0x800080}, {"teal", 0x008080},    {"gray", 0x808080},
    {"silver", 0xC0C0C0}, {"red", 0xFF0000},   {"lime", 0x00FF00},    {"yellow", 0xFFFF00},
    {"blue", 0x0000FF},  {"fuchsia", 0xFF00FF}, {"aqua", 0x00FFFF},   {"white", 0xFFFFFF},
};

// A line without "=" gives an empty key, which IndexOf refuses to look for, so such a line is
// never taken for a setting.
QString KeyOf(const QString& ALine) {
  const qsizetype eq = ALine.indexOf(u'=');
  return eq < 0 ? QString() : ALine.left(eq).trimmed();
}

}  // namespace

// The result is wider than the colour, so that -1 cannot be confused with black, which is 0.
qint64 GISNamedColor(const QString& AName) {
  for (const TBasicColor& c : kBasicColors)
    if (AName.compare(QLatin1String(c.Name), Qt::CaseInsensitive) == 0) return c.RGB;
  return -1;
}

std::optional<TGIS_LayerParams::TKind> TGIS_LayerParams::KnownKey(const QString& AKey) {
  for (const TKnownKey& k : kKnownKeys)
    if (AKey.compare(QLatin1String(k.Key), Qt::CaseInsensitive) == 0) return k.Kind;
  return std::nullopt;
}

void TGIS_LayerParams::LoadFromText(const QString& AText) {
  static const QRegularExpression breaks(QStringLiteral("\r\n|\n|\r"));
  // CR LF stands first in the pattern so that it counts as one break; otherwise "a\r\nb" would
  // gain an empty line between a and b. Empty text splits into one empty line, which the next step
  // drops, leaving no lines.
  FLines = AText.split(breaks);
  if (!FLines.isEmpty() && FLines.last().isEmpty()) FLines.removeLast();
}

QString TGIS_LayerParams::SaveToText() const {
  // A last empty line needs its break, or reading the text back drops it.
  QString text = FLines.join(QStringLiteral("\r\n"));
  if (!FLines.isEmpty() && FLines.last().isEmpty()) text += QStringLiteral("\r\n");
  return text;
}

qint32 TGIS_LayerParams::IndexOf(const QString& AKey) const {
  const QString key = AKey.trimmed();
  if (key.isEmpty()) return -1;
  for (qint32 i = 0; i < FLines.size(); ++i)
    if (KeyOf(FLines[i]).compare(key, Qt::CaseInsensitive) == 0) return i;
  return -1;
}

std::optional<QString> TGIS_LayerParams::Value(const QString& AKey) const {
  const qint32 i = IndexOf(AKey);
  if (i < 0) return std::nullopt;
  // The value starts after the first "=", so "Label.Field=a=b" gives "a=b". Spaces are kept here;
  // the typed reads trim them.
  return FLines[i].mid(FLines[i].indexOf(u'=') + 1);
}

void TGIS_LayerParams::SetValue(const QString& AKey, const QString& AValue) {
  // A value cannot span lines: a break would start a line of its own.
  QString value = AValue;
  value.replace(u'\r', u' ').replace(u'\n', u' ');
  const QString line = AKey.trimmed() + u'=' + value;
  // An existing line keeps its place and its key as spelled, spaces included; just the part after
  // the first "=" changes.
  const qint32 i = IndexOf(AKey);
  if (i < 0)
    FLines.append(line);
  else
    FLines[i] = FLines[i].left(FLines[i].indexOf(u'=')) + u'=' + value;
}

void TGIS_LayerParams::Remove(const QString& AKey) {
  // The search starts again after each removal, as the positions shift. Duplicates go too;
  // otherwise a later line of the key would become its value.
  for (qint32 i = IndexOf(AKey); i >= 0; i = IndexOf(AKey)) FLines.removeAt(i);
}

QString TGIS_LayerParams::Text(const QString& AKey, const QString& ADefault) const {
  return Value(AKey).value_or(ADefault);
}

qint32 TGIS_LayerParams::Integer(const QString& AKey, qint32 ADefault) const {
  bool ok = false;
  // A missing key turns into empty text, which toInt refuses, so missing, malformed ("12.5") and
  // overflowing values all end at the default.
  const qint32 v = Value(AKey).value_or(QString()).trimmed().toInt(&ok);
  return ok ? v : ADefault;
}

double TGIS_LayerParams::Real(const QString& AKey, double ADefault) const {
  bool ok = false;
  const double v = Value(AKey).value_or(QString()).trimmed().toDouble(&ok);
  return ok ? v : ADefault;
}

bool TGIS_LayerParams::Boolean(const QString& AKey, bool ADefault) const {
  const QString v = Value(AKey).value_or(QString()).trimmed();
  // Other words, such as "yes", are neither true nor false and give the default.
  if (v.compare(QLatin1String("TRUE"), Qt::CaseInsensitive) == 0 || v == QLatin1String("1")) return true;
  if (v.compare(QLatin1String("FALSE"), Qt::CaseInsensitive) == 0 || v == QLatin1String("0")) return false;
  return ADefault;
}

QRgb TGIS_LayerParams::Color(const QString& AKey, QRgb ADefault) const {
  const std::optional<QString> v = Value(AKey);
  if (!v) return ADefault;
  return ParseColor(*v).value_or(ADefault);
}

std::optional<QRgb> TGIS_LayerParams::ParseColor(const QString& AText) {
  const QString text = AText.trimmed();
  if (text.isEmpty()) return std::nullopt;
  // The table holds 0xRRGGBB, the order of QRgb, so adding the alpha byte is enough: "red" becomes
  // 0xFFFF0000.
  if (const qint64 named = GISNamedColor(text); named >= 0) return QRgb(0xFF000000u | quint32(named));
  if (text.contains(u':')) {
    const QStringList parts = text.split(u':');
    if (parts.size() != 3 && parts.size() != 4) return std::nullopt;
    // The preset 255 stays in place when the text has three parts, making the colour opaque.
    int v[4] = {0, 0, 0, 255};
    for (qsizetype i = 0; i < parts.size(); ++i) {
      bool ok = false;
      v[i] = parts[i].trimmed().toInt(&ok);
      // One bad part rejects the whole colour: "256:0:0" is not clamped to 255.
      if (!ok || v[i] < 0 || v[i] > 255) return std::nullopt;
    }
    return qRgba(v[0], v[1], v[2], v[3]);
  }
  if (text.startsWith(u'$')) {
    const QString hex = text.mid(1);
    // Eight hexadecimal digits fill the 32 bits read below.
    if (hex.isEmpty() || hex.size() > 8) return std::nullopt;
    bool ok = false;
    const quint32 raw = hex.toUInt(&ok, 16);
    if (!ok) return std::nullopt;
    // Blue first; without an alpha byte the colour is opaque.
    const quint32 alpha = hex.size() > 6 ? (raw >> 24) & 0xFF : 0xFF;
    // The low byte is red: "$0000FF" gives opaque red, and "$800000FF" the same red with alpha
    // 128. The number of digits decides whether there is an alpha byte, so "$000000FF" is fully
    // transparent.
    return qRgba(int(raw & 0xFF), int((raw >> 8) & 0xFF), int((raw >> 16) & 0xFF), int(alpha));
  }
  return std::nullopt;
}

QString TGIS_LayerParams::ColorToText(QRgb AValue) {
  // Alpha is written just when it is not 255: 0xFFFF0000 becomes "255:0:0" and 0x80FF0000 becomes
  // "255:0:0:128". ParseColor reads both back to the same value.
  QString text = QStringLiteral("%1:%2:%3").arg(qRed(AValue)).arg(qGreen(AValue)).arg(qBlue(AValue));
  if (qAlpha(AValue) != 255) text += u':' + QString::number(qAlpha(AValue));
  return text;
}
