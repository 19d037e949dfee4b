/*
 * Loads sign and symbol libraries on demand and keeps their file content in memory. Both
 * registries share one loading path and differ in extension and stream identifier.
 * CreateSignLibraryRegistries has to run before the global pointers are used, and
 * FreeSignLibraryRegistries makes them null again.
 */
#include "graphics/primitives/sign_libraries.h"

#include <QFile>
#include <QFileInfo>

#include "core/file_utils.h"
#include "core/vardok_error.h"

std::unique_ptr<TSGN_SgnReg> SGN_SgnReg;
std::unique_ptr<TSGN_SymReg> SGN_SymReg;

namespace {
QString Key(const QString& ADescriptor) { return ADescriptor.toUpper(); }

// A library name becomes a file name: no path delimiters and no "..".
bool IsPlainName(const QString& ADescriptor) {
  // An empty name or an embedded null character is refused too, and so is a name such as "a..b".
  return !ADescriptor.isEmpty() && !ADescriptor.contains(QLatin1Char('/')) &&
         !ADescriptor.contains(QLatin1Char('\\')) && !ADescriptor.contains(QLatin1String("..")) &&
         !ADescriptor.contains(QChar(0));
}
}  // namespace

TSGN_LibraryRegistry::TSGN_LibraryRegistry(const QString& AFolder, const QString& AExtension,
                                           const TSTMIdf& AIdf)
    : FFolder(IncludeTrailingPathDelimiter(AFolder)), FExtension(AExtension), FIdf(AIdf) {}

bool TSGN_LibraryRegistry::IsLoaded(const QString& ADescriptor) const {
  return FLibraries.contains(Key(ADescriptor));
}

QByteArray TSGN_LibraryRegistry::LibraryData(const QString& ADescriptor) const {
  return FLibraries.value(Key(ADescriptor));
}

void TSGN_LibraryRegistry::LoadLibrary(const QString& ADescriptor, bool AIgnoreFailure) {
  if (IsLoaded(ADescriptor)) return;
  try {
    if (!IsPlainName(ADescriptor)) throw EVardokError::CreateResFmt(3692, {ADescriptor});
    const QString file = FindFileIgnoreCase(FFolder + ADescriptor + FExtension);
    QFile f(file);
    if (!QFileInfo(file).isFile() || !f.open(QIODevice::ReadOnly))
      throw EVardokError::CreateResFmt(3692, {file});
    // The content is stored only after CheckStream has accepted it, so a failed load leaves no
    // entry and a later call tries again.
    TVardokStream s(f.readAll());
    s.CheckStream(FIdf);
    FLibraries.insert(Key(ADescriptor), s.Data());
  } catch (const std::exception& e) {
    // Also covers a refused name; the caller can tell from IsLoaded whether the library is there.
    if (AIgnoreFailure) return;
    RaiseWrappedErrorRes(e, 2, 1614, {ADescriptor}, EC_IOError);
  }
}

TSGN_SgnReg::TSGN_SgnReg(const QString& AFolder)
    : TSGN_LibraryRegistry(AFolder, QStringLiteral(".SGN"), STMIdf_SGNLIB) {}

TSGN_SymReg::TSGN_SymReg(const QString& AFolder)
    : TSGN_LibraryRegistry(AFolder, QStringLiteral(".SYM"), STMIdf_SYMLIB) {}

void CreateSignLibraryRegistries(const QString& ASystemLibraryFolder) {
  // A second call replaces both registries, and libraries loaded before are read again when next
  // requested.
  SGN_SgnReg = std::make_unique<TSGN_SgnReg>(ASystemLibraryFolder);
  SGN_SymReg = std::make_unique<TSGN_SymReg>(ASystemLibraryFolder);
}

void FreeSignLibraryRegistries() {
  SGN_SgnReg.reset();
  SGN_SymReg.reset();
}
