// Sign and symbol libraries of the record form load as current library objects.

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include "drawing/sign_libraries.h"
#include "drawing/symbol_libraries.h"
#include "framework/persistent/legacy/legacy_stream_builder.h"
#include "framework/persistent/class_registry.h"
#include "framework/persistent/legacy/legacy_objects.h"
#include "framework/persistent/message_tables.h"

namespace {

// Each test composes the bytes of a library with TLegacyBuilder, stores them through Write and
// loads the file into a current library object. The order of the builder calls is the layout of
// the record form, so a moved call changes the meaning of all that follows it.
class LegacySignLibraries : public ::testing::Test {
 protected:
  // Runs once before the first test of the suite, so both tests load with the same registrations.
  static void SetUpTestSuite() {
    InitVardokClassRegistry();
    RegisterAllVardokClassTables();
    LoadMessageTables();
    RegisterLegacyStreamClasses();
  }
  QString Write(const QString& AName, const QByteArray& ABytes) {
    const QString file = dir.path() + u'/' + AName;
    QFile f(file);
    // ASSERT_TRUE cannot be used here, since the function returns a value.
    EXPECT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(ABytes);
    // The QFile closes as it goes out of scope, so the bytes are on disk before the caller opens
    // the path.
    return file;
  }
  // Each test has its own directory, which is deleted with its contents when the fixture goes.
  QTemporaryDir dir;
};

// A rectangle command of the record form (types 1 to 3 and 8).
void CiRect(TLegacyBuilder& B, quint8 AType, qint16 X1, qint16 Y1, qint16 X2, qint16 Y2) {
  B.Id(1601).B(AType).I16(X1).I16(Y1).I16(X2).I16(Y2);
}

TEST_F(LegacySignLibraries, ASignLibraryOfTheRecordFormIsConverted) {
  TLegacyBuilder b;
  b.Id(1607).Header("Vardok20-SGNLIB", 1, 1).Desc("OLDSGN").Str("Old signs").I32(0);
  b.Id(50).I32(2);
  // Sign 4 "Kies", type 1A: an empty line in list 1, a filled polygon in list 1, an arc in
  // the empty list 3.
  b.Id(1606).I16(4).Str("Kies").B(Sgn12a).U32(0x00FFFF);
  // A sign holds six command lists: an empty and a filled one for each of three parts. Id 50 with
  // a count opens a list, and id 0 stands for a list without commands.
  b.Id(50).I32(1);
  CiRect(b, SymLine, -5, 0, 5, 0);
  // The polygon states its number of points, 3, before the coordinates. The arc below has no such
  // number, as it always has four points.
  b.Id(50).I32(1).Id(1603).B(SymPoly).I16(3).I16(0).I16(-5).I16(5).I16(5).I16(-5).I16(5);
  b.Id(0).Id(0);
  b.Id(50).I32(1).Id(1602).B(SymArc).I16(-5).I16(-5).I16(5).I16(5).I16(5).I16(0).I16(-5).I16(0);
  b.Id(0);
  // The drawing extent comes first, then the symbol colour, which SYColor returns below.
  b.I16(-5).I16(-5).I16(5).I16(5).U32(0x0000FF);
  // Sign 9, type 4A with its own raster, no name (named by its number).
  b.Id(1606).I16(9).Str("").B(SgnWA).U32(0xFFFFFF);
  for (int i = 0; i < 6; ++i) b.Id(0);
  // The last two values, 200 and 50, are the sign's horizontal and vertical width. Sign 4 is of
  // another type and ends with its colour.
  b.I16(0).I16(0).I16(100).I16(50).U32(0).I16(200).I16(50);
  const QString file = Write(QStringLiteral("OLDSGN.SGN"), b.Bytes());
  auto lib = TVClass_SignLib::CreateRoot();
  lib->LoadVardokClassFromFile(file, true);
  EXPECT_EQ(lib->Descriptor(), QStringLiteral("OLDSGN"));
  EXPECT_EQ(lib->DisplayName(), QStringLiteral("Old signs"));
  ASSERT_EQ(lib->SignCount(), 2);
  // GetSignByNumber looks for the sign's own number, while Sign(1) below takes the position in the
  // library.
  const TVClass_BasicSign* kies = lib->GetSignByNumber(4);
  ASSERT_TRUE(kies);
  EXPECT_EQ(kies->SignName(), QStringLiteral("Kies"));
  EXPECT_EQ(kies->SignType(), Sgn12a);
  EXPECT_EQ(kies->BKColor(), 0x00FFFF);
  EXPECT_EQ(kies->SYColor(), 0x0000FF);
  // The first argument counts the list pairs from 0, and the second chooses the filled list.
  EXPECT_EQ(kies->GetCommands(0, false)->Command(0)->CommandType(), SymLine);
  EXPECT_EQ(kies->GetCommands(0, false)->Command(0)->X2(), 5);
  EXPECT_EQ(kies->GetCommands(0, true)->Command(0)->Points()->Count(), 3);
  EXPECT_EQ(kies->GetCommands(2, false)->Command(0)->Points()->Count(), 4);
  EXPECT_EQ(kies->GetCommands(1, true)->Count(), 0);
  EXPECT_EQ((QList<qint32>{kies->DrawExt()->Left(), kies->DrawExt()->Top(), kies->DrawExt()->Right(),
                           kies->DrawExt()->Bottom()}),
            (QList<qint32>{-5, -5, 5, 5}));
  const TVClass_BasicSign* wide = lib->Sign(1);
  EXPECT_EQ(wide->SignName(), QStringLiteral("9"));
  EXPECT_EQ(wide->SignHWide(), 200);
  EXPECT_EQ(wide->SignVWide(), 50);
  EXPECT_EQ(lib->Colors()->GetColor(1), 0xFFFFFF);
  EXPECT_EQ(lib->UniqueColors()->Count(), 2);
}

TEST_F(LegacySignLibraries, ASymbolLibraryOfTheRecordFormIsConverted) {
  TLegacyBuilder b;
  b.Id(1605).Header("Vardok20-SYMLIB", 1, 0).Desc("OLDSYM").Str("Old").I32(0);
  b.Id(50).I32(2);
  b.Id(1604).I16(3).Str("Ring").Id(50).I32(1);
  CiRect(b, SymCircle, 50, 50, 40, 40);
  b.Id(50).I32(1);
  CiRect(b, SymRectangle, 10, 10, 90, 90);
  // The number 3 is used twice on purpose. Both symbols are kept, the search by number returns the
  // first, "Ring", and the second can be reached by its position.
  b.Id(1604).I16(3).Str("Twice").Id(0).Id(0);
  const QString file = Write(QStringLiteral("OLDSYM.SYM"), b.Bytes());
  auto lib = TVClass_SymbolLib::CreateRoot();
  lib->LoadVardokClassFromFile(file, true);
  EXPECT_EQ(lib->Descriptor(), QStringLiteral("OLDSYM"));
  ASSERT_EQ(lib->SymbolCount(), 2);
  const TVClass_BasicSymbol* ring = lib->GetSymbolByNumber(3);
  ASSERT_TRUE(ring);
  EXPECT_EQ(ring->SymbolName(), QStringLiteral("Ring"));
  EXPECT_EQ(ring->EmptyDrawCommands()->Command(0)->CommandType(), SymCircle);
  EXPECT_EQ(ring->EmptyDrawCommands()->Command(0)->X2(), 40);
  EXPECT_EQ(ring->FillDrawCommands()->Command(0)->CommandType(), SymRectangle);
  EXPECT_EQ(lib->Symbol(1)->FillDrawCommands()->Count(), 0);
  // A damaged record-form library is refused and leaves the object as it was loaded before.
  QByteArray damaged = b.Bytes();
  // The cut goes into the ids that close the last symbol, so the reader runs out of data only
  // after most of the library has been read.
  damaged.chop(3);
  auto other = TVClass_SymbolLib::CreateRoot();
  EXPECT_THROW(other->LoadVardokClassFromFile(Write(QStringLiteral("DAMAGED.SYM"), damaged), true), EVardokError);
}

}  // namespace
