// Writes the five message tables from the message texts, at build time.
//
//   vardok_make_message_tables <messages.tsv> <output folder>
//
// The texts file has one line per message and language: the id, the language code
// (DEU, ENG, FRA, RUS, ITA, TUR, SPA, PRT) and the text, separated by tabs, with
// "\\", "\t", "\n" and "\r" escaped; lines starting with "#" are comments. Each table
// is one TVClass_StringResources tree in the binary object stream form, without
// stream header, its entries in ascending id order, every entry with all eight
// language slots (empty texts included).
//
// Which table holds an id: 9000..9370 "V3ORI_SRES" (German slot only); 10800..10813
// "V3MSG4_SRES"; from 3700 on, a message without English text "V3MSG2_SRES"; then up
// to 8992 "V3MSG_SRES", up to 10589 "V3MSG3_SRES" and the rest "V3MSG2_SRES". This
// keeps every table within its id range and keeps the German-only messages in the
// table that has them.

#include <QDir>
#include <QFile>
#include <QSaveFile>
#include <QString>
#include <cstdio>
#include <map>
#include <stdexcept>

#include "core/messages.h"
#include "framework/persistent/class_registry.h"
#include "framework/persistent/message_tables.h"

namespace {

using TTexts = std::map<TResourceLanguage, QString>;

[[noreturn]] void Fail(const QString& text) { throw std::runtime_error(text.toStdString()); }

TResourceLanguage LanguageOfCode(const QString& code) {
  static const std::pair<const char*, TResourceLanguage> codes[] = {
      {"DEU", gstr_german},  {"ENG", gstr_english}, {"FRA", gstr_france},
      {"RUS", gstr_russian}, {"ITA", gstr_italian}, {"TUR", gstr_turkish},
      {"SPA", gstr_spanish}, {"PRT", gstr_portugese}};
  for (const auto& [name, lang] : codes)
    if (code == QLatin1String(name)) return lang;
  return gstr_automatic;
}

QString Unescape(const QString& s, qsizetype lineNo) {
  QString out;
  out.reserve(s.size());
  for (qsizetype i = 0; i < s.size(); ++i) {
    if (s[i] != QLatin1Char('\\')) {
      out += s[i];
      continue;
    }
    if (++i >= s.size()) Fail(QStringLiteral("line %1: dangling escape").arg(lineNo));
    switch (s[i].unicode()) {
      case '\\': out += QLatin1Char('\\'); break;
      case 't': out += QLatin1Char('\t'); break;
      case 'n': out += QLatin1Char('\n'); break;
      case 'r': out += QLatin1Char('\r'); break;
      default: Fail(QStringLiteral("line %1: unknown escape \\%2").arg(lineNo).arg(s[i]));
    }
  }
  return out;
}

std::map<quint32, TTexts> ReadTexts(const QString& path) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) Fail(QStringLiteral("cannot read ") + path);
  const QStringList lines = QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'));
  std::map<quint32, TTexts> texts;
  for (qsizetype n = 0; n < lines.size(); ++n) {
    QString line = lines[n];
    if (line.endsWith(QLatin1Char('\r'))) line.chop(1);
    if (line.isEmpty() || line.startsWith(QLatin1Char('#'))) continue;
    const QStringList fields = line.split(QLatin1Char('\t'));
    if (fields.size() != 3) Fail(QStringLiteral("line %1: expected 3 fields").arg(n + 1));
    bool ok = false;
    const quint32 id = fields[0].toUInt(&ok);
    if (!ok || id < 1001 || id > 11207)
      Fail(QStringLiteral("line %1: bad message id %2").arg(n + 1).arg(fields[0]));
    const TResourceLanguage lang = LanguageOfCode(fields[1]);
    if (lang == gstr_automatic)
      Fail(QStringLiteral("line %1: unknown language %2").arg(n + 1).arg(fields[1]));
    const QString text = Unescape(fields[2], n + 1);
    if (text.isEmpty()) Fail(QStringLiteral("line %1: empty text").arg(n + 1));
    if (!texts[id].emplace(lang, text).second)
      Fail(QStringLiteral("line %1: second text of message %2 in %3").arg(n + 1).arg(id).arg(
          fields[1]));
  }
  return texts;
}

const char* TableOf(quint32 id, const TTexts& texts) {
  if (id >= 9000 && id <= 9370) return "V3ORI_SRES";
  if (id >= 10800 && id <= 10813) return "V3MSG4_SRES";
  if (id >= 3700 && !texts.count(gstr_english)) return "V3MSG2_SRES";
  if (id <= 8992) return "V3MSG_SRES";
  if (id <= 10589) return "V3MSG3_SRES";
  return "V3MSG2_SRES";
}

void RegisterMessageClasses() {
  // Only the two message classes are needed to write the tables.
  if (!GetVardokClass(440)) RegisterVardokClass(TVClass_StringResourceEntry::StaticClass(), 440);
  if (!GetVardokClass(441)) RegisterVardokClass(TVClass_StringResources::StaticClass(), 441);
}

// Writes the file only when its content changes, so the resources are not rebuilt
// for nothing.
void WriteIfChanged(const QString& path, const QByteArray& data) {
  QFile old(path);
  if (old.open(QIODevice::ReadOnly) && old.readAll() == data) return;
  old.close();
  QSaveFile file(path);
  if (!file.open(QIODevice::WriteOnly) || file.write(data) != data.size() || !file.commit())
    Fail(QStringLiteral("cannot write ") + path);
}

void MakeTables(const QString& textsPath, const QString& outDir) {
  RegisterMessageClasses();
  const auto texts = ReadTexts(textsPath);
  std::map<QString, std::unique_ptr<TVClass_StringResources>> tables;
  for (const char* name : MessageTableResourceNames)
    tables[QString::fromLatin1(name)] = TVClass_StringResources::CreateRoot();
  const TResourceLanguage languages[] = {gstr_german,  gstr_english, gstr_france,  gstr_russian,
                                         gstr_italian, gstr_turkish, gstr_spanish, gstr_portugese};
  for (const auto& [id, byLang] : texts) {  // ascending ids
    const QString table = QString::fromLatin1(TableOf(id, byLang));
    if (table == QLatin1String("V3ORI_SRES") &&
        (byLang.size() != 1 || !byLang.count(gstr_german)))
      Fail(QStringLiteral("message %1 of V3ORI_SRES has a text besides the German one").arg(id));
    auto* entry = tables[table]->AddClassToCollection<TVClass_StringResourceEntry>();
    entry->SetPVWord32(1, id);
    for (TResourceLanguage lang : languages) {
      auto it = byLang.find(lang);
      if (it != byLang.end()) entry->SetResourceString(lang, it->second);
    }
  }
  if (!QDir().mkpath(outDir)) Fail(QStringLiteral("cannot create ") + outDir);
  for (const auto& [name, table] : tables) {
    TVardokStream stream;
    table->SaveVardokClassToStream(stream);
    WriteIfChanged(outDir + QLatin1Char('/') + name, stream.Data());
  }
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: %s <messages.tsv> <output folder>\n", argv[0]);
    return 2;
  }
  try {
    MakeTables(QString::fromLocal8Bit(argv[1]), QString::fromLocal8Bit(argv[2]));
  } catch (const std::exception& e) {
    std::fprintf(stderr, "%s: %s\n", argv[0], e.what());
    return 1;
  }
  return 0;
}
