#pragma once
// A layer's parameter text: one "Key=Value" line per setting, in the kernel's own
// form (docs/design/graphics.md, "GIS kernel", lists the keys). The lines are kept in
// their order and as written; known keys are read typed on demand, so a key the
// kernel does not know, a line without "=" and a value that does not parse are all
// kept verbatim and written back unchanged.
//
// Colours are written "R:G:B" (decimal, opaque) or "R:G:B:A"; reading also takes
// one of the 16 basic colour names and "$BBGGRR" / "$AABBGGRR" (hexadecimal, blue
// first).

#include <QRgb>
#include <QString>
#include <QStringList>
#include <QtGlobal>
#include <optional>

class TGIS_LayerParams {
 public:
  // The keys of our subset, with the kind of their value.
  enum TKind : quint8 { pkText, pkInteger, pkReal, pkColor, pkBoolean };
  // The kind of a known key (case ignored); nothing for any other key.
  static std::optional<TKind> KnownKey(const QString& AKey);

  // Replaces every line by the lines of the text (CR LF, LF or CR separated); an empty
  // last line is dropped.
  void LoadFromText(const QString& AText);
  // The lines joined with CR LF.
  QString SaveToText() const;
  const QStringList& Lines() const { return FLines; }
  void Clear() { FLines.clear(); }

  // The raw value of the first line of the key (case ignored); nothing when none.
  std::optional<QString> Value(const QString& AKey) const;
  // Sets the value of the key's first line, or appends a line.
  void SetValue(const QString& AKey, const QString& AValue);
  void Remove(const QString& AKey);

  // Typed reads: ADefault when the key is missing or its value does not parse.
  QString Text(const QString& AKey, const QString& ADefault = QString()) const;
  qint32 Integer(const QString& AKey, qint32 ADefault) const;
  double Real(const QString& AKey, double ADefault) const;
  bool Boolean(const QString& AKey, bool ADefault) const;
  QRgb Color(const QString& AKey, QRgb ADefault) const;
  void SetInteger(const QString& AKey, qint32 AValue) { SetValue(AKey, QString::number(AValue)); }
  void SetReal(const QString& AKey, double AValue) { SetValue(AKey, QString::number(AValue, 'g', 17)); }
  void SetBoolean(const QString& AKey, bool AValue) { SetValue(AKey, AValue ? QStringLiteral("TRUE") : QStringLiteral("FALSE")); }
  void SetColor(const QString& AKey, QRgb AValue) { SetValue(AKey, ColorToText(AValue)); }

  // A colour value of the text in any of the forms above; nothing when it is none.
  static std::optional<QRgb> ParseColor(const QString& AText);
  static QString ColorToText(QRgb AValue);

 private:
  qint32 IndexOf(const QString& AKey) const;
  QStringList FLines;
};

// The 16 basic colour names and their RGB values (0xRRGGBB); -1 for any other text.
qint64 GISNamedColor(const QString& AName);
