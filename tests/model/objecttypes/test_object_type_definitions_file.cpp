// The definitions file: class ids, header, store form, reload and refused versions.
#include <QFile>

#include "framework/classes/localize_strings.h"
#include "core/vardok_error.h"
#include "core/vardok_format.h"
#include "model/links/object_type_vars.h"
#include "framework/persistent/string_list.h"
#include "model/objecttypes/object_type_definitions.h"
#include "model/objecttypes/object_type_definitions_file.h"
#include "objecttypes_fixture.h"

namespace {

// These tests write the definitions to LTPDEF.SYS in the test folder, then inspect the raw bytes,
// reload them, or damage them and check the error. MakeDefinitions supplies one borehole type with
// a user variable plus the run-time variables. Those exist only in memory: saving leaves them out
// and loading puts them back, so most counts are compared with the number held before the save.
// The last test goes through the global system definitions, which have to be freed again.
class DefinitionsFile : public ObjectTypesTest {
 protected:
  static std::unique_ptr<TVClass_ObjectTypeDefinitions> MakeDefinitions() {
    auto defs = TVClass_ObjectTypeDefinitions::CreateRoot();
    TVClass_ObjectType* ot = defs->AddObjectType(QStringLiteral("G1BORE"));
    ot->DisplayName_LocalizeStrings()->SetString(gstr_english, QStringLiteral("Borehole"));
    ot->AddCoreTableDescriptor(QStringLiteral("G1LOC"));
    auto* var = ot->ObjectTypeVars()->AddClassToCollection<TVClass_ObjectTypeVar>();
    var->SetDescriptor(QStringLiteral("MYVAR"));
    var->SetVarType(27);
    var->SetObjectTypeVarValue(QStringLiteral("DEPTH"));
    // Comes last so that the object in memory matches a reloaded one, which also carries run-time
    // variables.
    defs->AddRuntimeObjectTypeVars();
    return defs;
  }
  // Returns an empty array when the file cannot be opened, so a missing file shows up as a failed
  // header check.
  QByteArray ReadBytes(const QString& name) const {
    QFile f(name);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
  }
  // Replaces the whole file. The local QFile closes on return, so the bytes are on disk before the
  // next load. A failed assertion leaves only this helper, not the calling test.
  void WriteBytes(const QString& name, const QByteArray& bytes) const {
    QFile f(name);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
  }
};

TEST_F(DefinitionsFile, ClassIdsComeFromTheRegistry) {
  EXPECT_EQ(GetVardokClass(818), TVClass_ObjectType::StaticClass());
  EXPECT_EQ(GetVardokClass(951), TVClass_ObjectTypeDefinitions::StaticClass());
  EXPECT_EQ(GetVardokClassGUID(QStringLiteral("TVClass_HaldenO_Actions")), 813);
  EXPECT_EQ(GetVardokClassGUID(QStringLiteral("tvclass_haldeno_action")), 810);
  EXPECT_EQ(GetVardokClass(819)->Name(), QStringLiteral("TVClass_ObjectTypes"));
  EXPECT_EQ(GetVardokClass(1393)->Name(), QStringLiteral("TVClass_ObjectTypeVersionOptionSets"));
}

TEST_F(DefinitionsFile, SaveUpdatesWritesHeaderAndStoreFormAndReloadsIdentical) {
  auto defs = MakeDefinitions();
  TVClass_ObjectTypeVars* vars = defs->FindObjectTypeVars(QStringLiteral("g1bore"));
  ASSERT_NE(vars, nullptr);
  const qint32 inMemory = vars->Count();
  // More than one variable proves that run-time ones were added to the user's own; without them
  // the checks below would show nothing.
  ASSERT_GT(inMemory, 1);
  defs->SaveUpdates(Folder());
  // Memory keeps its run-time variables after the store.
  EXPECT_EQ(vars->Count(), inMemory);

  const QByteArray bytes = ReadBytes(Folder() + QStringLiteral("LTPDEF.SYS"));
  // The header takes 21 bytes: 4, then the identifier's 15, then 2 for the version at offsets 19
  // and 20. Lengths are given explicitly because the literals contain zero bytes, which would
  // otherwise end them early.
  const QByteArray header = QByteArray("\x21\x08\x0f\x00", 4) + "Vardok20-LTPDEF" + QByteArray("\x02\x00", 2);
  ASSERT_TRUE(bytes.startsWith(header)) << bytes.left(24).toHex().toStdString();

  // The file holds the user's variable and none of the run-time ones.
  EXPECT_TRUE(bytes.contains(QByteArray("M\0Y\0V\0A\0R\0", 10)));
  // Names are stored with two bytes per character, so the search covers 16 bytes for 8 letters,
  // and its size must be given because of the zero bytes.
  EXPECT_FALSE(bytes.contains(QByteArray("C\0L\0I\0S\0T\0G\0R\0P\0", 16)));
  EXPECT_FALSE(bytes.contains(QByteArray("L\0B\0E\0G\0A\0", 10)));

  auto reloaded = LoadObjectTypeDefinitionsFile(Folder());
  ASSERT_NE(reloaded->FindObjectType(QStringLiteral("G1Bore")), nullptr);
  EXPECT_EQ(reloaded->FindObjectTypeVars(QStringLiteral("G1BORE"))->Count(), inMemory);
  EXPECT_TRUE(reloaded->Compare_ClassIdenticalWith(defs.get()));
  // Counted again because the comparison must not strip the run-time variables from the object it
  // reads.
  EXPECT_EQ(reloaded->FindObjectTypeVars(QStringLiteral("G1BORE"))->Count(), inMemory);
}

TEST_F(DefinitionsFile, TheFileIsFoundWithoutRegardToCase) {
  MakeDefinitions()->SaveUpdates(Folder());
  ASSERT_TRUE(QFile::rename(Folder() + QStringLiteral("LTPDEF.SYS"), Folder() + QStringLiteral("ltpdef.sys")));
  EXPECT_EQ(LoadObjectTypeDefinitionsFile(Folder())->ObjectTypeCount(), 1);
}

TEST_F(DefinitionsFile, RefusedFilesKeepTheirCauseUnder1686) {
  MakeDefinitions()->SaveUpdates(Folder());
  const QString name = Folder() + QStringLiteral("LTPDEF.SYS");
  const QByteArray good = ReadBytes(name);
  struct Case {
    const char* what;
    QByteArray bytes;
    quint16 number;
    QStringList lines;
  };
  QByteArray newer = good;
  newer[20] = 1;  // minor version 2.1
  QByteArray foreign = good;
  // Offset 4 is the first character of the identifier, right after the four leading bytes.
  foreign[4] = 'X';
  // Lines run from the cause outwards: the specific error, the file name, then 1686. VDError keeps
  // the number of the cause and not that of the outer message.
  const Case cases[] = {
      {"version 2.1", newer, 1627,
       {VFormat(GetMsgText(1627), {2, 0}), VFormat(GetMsgText(1629), {name}), VFormat(GetMsgText(1686), {name})}},
      {"other identifier", foreign, 1633,
       {VFormat(GetMsgText(1633), {QStringLiteral("Vardok20-LTPDEF")}), VFormat(GetMsgText(1629), {name}),
        VFormat(GetMsgText(1686), {name})}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    WriteBytes(name, c.bytes);
    try {
      LoadObjectTypeDefinitionsFile(Folder());
      ADD_FAILURE() << "no error";
    } catch (const EVardokError& e) {
      EXPECT_EQ(e.VDError(), c.number);
      EXPECT_EQ(e.Errors(), c.lines);
    }
  }
  // A file that does not exist is reported under its own number, unlike one that is present but
  // refused.
  QFile::remove(name);
  try {
    LoadObjectTypeDefinitionsFile(Folder());
    ADD_FAILURE() << "no error";
  } catch (const EVardokError& e) {
    EXPECT_EQ(e.VDError(), 3692);
  }
}

TEST_F(DefinitionsFile, CoreStartLoadsTheSystemDefinitions) {
  MakeDefinitions()->SaveUpdates(Folder());
  // The result is the global object itself, so the test does not own it and releases it through
  // FreeSystemObjectTypeDefinitions.
  TVClass_ObjectTypeDefinitions* system = LoadSystemObjectTypeDefinitions(Folder());
  ASSERT_NE(system, nullptr);
  EXPECT_EQ(GlobalObjectTypeDefinitions(), system);
  auto local = TVClass_ObjectTypeDefinitions::CreateRoot();
  // The local definitions are empty, so a true result depends on the system definitions loaded
  // above. They must not be freed before this call.
  EXPECT_TRUE(local->CheckInstallObjectType(QStringLiteral("g1bore")));
  EXPECT_FALSE(local->CheckInstallObjectType(QStringLiteral("NOTYPE")));  // no user interface: no question
  FreeSystemObjectTypeDefinitions();
  EXPECT_EQ(GlobalObjectTypeDefinitions(), nullptr);
  // A failed load must leave the global pointer null and not half set.
  EXPECT_THROW(LoadSystemObjectTypeDefinitions(Folder() + QStringLiteral("missing/")), EVardokError);
  EXPECT_EQ(GlobalObjectTypeDefinitions(), nullptr);
}

}  // namespace
