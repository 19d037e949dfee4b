// Ini files and the user registry (one ini file per user, in registry mode), and
// objects kept in the registry. Input: section, ident, file bytes.
#include <QFile>

#include "core/ini_files.h"
#include "core/user_registry.h"
#include "fuzz_common.h"
#include "framework/persistent/tv_vardok.h"
#include "framework/persistent/vardok_stream.h"

// Runs the same bytes first through the in-memory ini parser, once per setting of quoted names,
// then through the registry readers after writing them to the registry file.
VARDOK_FUZZ_TARGET {
  static const bool registryInTemp = [] {
    // Must happen before UserRegistryFileName() is used below, or the fuzz bytes would overwrite
    // the registry file of the user running the test.
    SetUserRegistryFileName(fuzz::TempFolder() + QStringLiteral("/registry.ini"));
    return true;
  }();
  (void)registryInTemp;
  fuzz::TInput in(data, size);
  const QString section = in.Text();
  const QString ident = in.Text();
  const QByteArray bytes = in.Rest();
  for (const bool quoted : {false, true}) {
    fuzz::Run([&] {
      TIniText ini;
      ini.SetQuotedNames(quoted);
      ini.SetBytes(bytes);
      for (const QString& name : ini.SectionNames()) ini.SectionEntries(name);
      QString value;
      ini.FindValue(section, ident, value);
      ini.Bytes();
      // Writing first lets DeleteKey follow a write of the same key, whether or not the input held
      // it.
      ini.WriteValue(section, ident, QStringLiteral("value"));
      ini.DeleteKey(section, ident);
      ini.EraseSection(section, true);
      ini.Bytes();
    });
  }
  QFile f(UserRegistryFileName());
  if (!f.open(QIODevice::WriteOnly) || f.write(bytes) != bytes.size()) return;
  f.close();
  fuzz::Run([&] { RegReadString(QString(), section, ident, QString()); });
  fuzz::Run([&] { RegReadInteger(QString(), section, ident, 0); });
  fuzz::Run([&] {
    QByteArray stream;
    RegReadStream(QString(), section, ident, stream);
  });
  fuzz::Run([&] {
    QStringList list;
    RegReadStringList(QString(), section, ident, list, 255);
  });
  fuzz::Run([&] {
    // The total input size picks the class: with 10 ids, 23 bytes give index 3. The id list must
    // not be empty.
    std::unique_ptr<TV_Vardok> o = CreateVardokClassByID(
        fuzz::ClassIds()[static_cast<size_t>(size) % fuzz::ClassIds().size()]);
    o->LoadFromUserRegistry(section, ident);
  });
}
