// The sign and symbol library registries and the font settings.

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include "core/vardok_error.h"
#include "graphics/primitives/font.h"
#include "graphics/primitives/sign_libraries.h"
#include "model/framework/class_registry.h"
#include "model/framework/vardok_stream.h"

namespace {

// Small library files are written to a temporary folder and loaded by name through the two global
// registries, and a font is stored in a stream and read back. Each file holds a zero word, the id
// of its descriptor and two bytes, and the tests vary the id and the second byte to provoke
// failures. The registry pointers are used between the calls that create and free them.
void WriteLibrary(const QString& AFile, const TSTMIdf& AIdf, quint8 AHi, quint8 ALo) {
  TVardokStream s;
  TSWriter w(s);
  w.WriteWord(0);
  w.WriteSTM_ID(QString(AIdf.STM_ID));
  w.WriteByte(AHi);
  w.WriteByte(ALo);
  QFile f(AFile);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.write(s.Data());
}

TEST(SignLibraries, LoadOnceByDescriptorAndReportFailuresUnlessIgnored) {
  QTemporaryDir dir;
  const QString folder = dir.path() + QLatin1Char('/');
  WriteLibrary(folder + QStringLiteral("DIN4023.SGN"), STMIdf_SGNLIB, 2, 2);
  WriteLibrary(folder + QStringLiteral("NEWER.SGN"), STMIdf_SGNLIB, 2, 3);
  WriteLibrary(folder + QStringLiteral("WRONG.SGN"), STMIdf_SYMLIB, 2, 0);
  WriteLibrary(folder + QStringLiteral("SLAYSYMB.SYM"), STMIdf_SYMLIB, 2, 0);
  CreateSignLibraryRegistries(folder);

  SGN_SgnReg->LoadSignLib(QStringLiteral("din4023"), false);
  EXPECT_TRUE(SGN_SgnReg->IsLoaded(QStringLiteral("DIN4023")));
  SGN_SymReg->LoadSymbolLib(QStringLiteral("SLAYSYMB"), false);
  EXPECT_EQ(SGN_SymReg->Count(), 1);

  // Each name fails for its own reason: no file, a low byte of 3 instead of 2, the id of the
  // symbol library, a path inside the name, and a file that exists only with the symbol ending.
  for (const char* name : {"MISSING", "NEWER", "WRONG", "../DIN4023", "SLAYSYMB"}) {
    try {
      SGN_SgnReg->LoadSignLib(QString::fromLatin1(name), false);
      // Reached only when the load did not throw; it records the failure and the loop goes on to
      // the next name.
      ADD_FAILURE() << "no error for " << name;
    } catch (const EVardokError& e) {
      EXPECT_TRUE(e.Errors().last().contains(QString::fromLatin1(name))) << name;
    }
    EXPECT_NO_THROW(SGN_SgnReg->LoadSignLib(QString::fromLatin1(name), true)) << name;
    EXPECT_FALSE(SGN_SgnReg->IsLoaded(QString::fromLatin1(name))) << name;
  }
  // The ten failed attempts left no entry behind.
  EXPECT_EQ(SGN_SgnReg->Count(), 1);
  FreeSignLibraryRegistries();
  EXPECT_FALSE(SGN_SgnReg);
}

TEST(SignLibraries, FontSettingsReadBack) {
  InitVardokClassRegistry();
  RegisterAllVardokClassTables();
  auto font = TVClass_Font::CreateRoot();
  font->SetFontName(QStringLiteral("Liberation Sans"));
  font->SetFontColor(0x0000FF);
  font->SetTextAlign(6);
  TVardokStream s;
  font->SaveVardokClassToStream(s);
  // Writing left the position at the end, so reading has to start again from zero.
  s.SetPosition(0);
  auto back = TVClass_Font::CreateRoot();
  back->LoadVardokClassFromStream(s);
  EXPECT_EQ(back->FontName(), QStringLiteral("Liberation Sans"));
  EXPECT_EQ(back->FontColor(), 0x0000FF);
  EXPECT_EQ(back->TextAlign(), 6);
}

}  // namespace
