// A fresh installation: the program writes the default system library into an empty
// program-data folder and core start runs its whole sequence over it.

#include <gtest/gtest.h>

#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include "core/user_registry.h"
#include "exchange/dataseq/data_seq_import_filters_defs.h"
#include "model/dictionaries/unit_systems.h"
#include "framework/persistent/class_registry.h"
#include "framework/persistent/message_tables.h"
#include "model/measurements/measurement_description.h"
#include "model/objecttypes/dictionary_registration.h"
#include "model/objecttypes/input_mask_registration.h"
#include "model/objecttypes/object_type_definitions.h"
#include "service/config/server_config.h"
#include "service/config/users_and_groups.h"
#include "service/core_start.h"
#include "service/embedded_default.h"
#include "service/vardok_service.h"

namespace {

// Takes one installation through its life in a single test: writing the default files, refusing to
// write them twice, starting, stopping, and failing to start once a required file is gone. The
// class registry and message tables are set up first and the paths are pointed into a temporary
// folder before anything is written. There is no fixture, so the test itself resets the
// process-wide state at its end.
TEST(DefaultInstallation, AnEmptyFolderGetsTheLibraryAndCoreStartRunsOverIt) {
  InitVardokClassRegistry();
  RegisterAllVardokClassTables();
  LoadMessageTables();
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  SetUserRegistryFileName(dir.filePath(QStringLiteral("registry.ini")));
  SetVardokServiceConfigFileBase(dir.filePath(QStringLiteral("VardokService")));
  // The slash is needed because the file names below are appended directly.
  const QString folder = dir.path() + u'/';

  ASSERT_TRUE(WriteEmbeddedDefaultIfFresh(folder));
  for (const char* f : {"SYSLIB/LTPDEF.SYS", "SYSLIB/MSKREG.SYS", "SYSLIB/DICREG.SYS", "SYSLIB/INVDEF.SYS",
                        "SYSLIB/BOREGEN.GBM", "SYSLIB/VARDOKUNITSSYSTEMS.SYS", "CONFIG/VARDOKUNITCONVERSION.SYS"})
    EXPECT_TRUE(QFileInfo::exists(folder + QLatin1String(f))) << f;
  // The files from the call before mark the folder as an installation, so the second call must
  // return false.
  EXPECT_FALSE(WriteEmbeddedDefaultIfFresh(folder)) << "never over an existing installation";

  SetVardokCoreProgramDataFolder(folder);
  Start_VardokCore();
  EXPECT_TRUE(VardokSystemFilesLoaded());
  ASSERT_NE(GlobalObjectTypeDefinitions(), nullptr);
  EXPECT_NE(GlobalObjectTypeDefinitions()->FindObjectType(QStringLiteral("BORE")), nullptr);
  ASSERT_NE(VardokInputMaskRegistration, nullptr);
  // The name is in lower case while the library file is BOREGEN.GBM, so the lookup must not depend
  // on case.
  EXPECT_NE(VardokInputMaskRegistration->LoadVardokMask(QStringLiteral("boregen")), nullptr);
  EXPECT_NE(VardokDictionaryRegistration->GetRegistrationItemByDescriptor(QStringLiteral("SOIL")), nullptr);
  EXPECT_NE(VardokMeasurementDescription->DATATYPE_ROOT_FindDataType(QStringLiteral("ION")), nullptr);
  ASSERT_NE(VardokUnitSystems, nullptr);
  EXPECT_EQ(VardokUnitSystems->UnitSystems()->Count(), 3);
  ASSERT_NE(VardokDataSeqImportFilters, nullptr);
  EXPECT_NE(VardokDataSeqImportFilters->GetFilterByDescriptor(QStringLiteral("CPT3PARA")), nullptr);
  Stop_VardokCore();
  EXPECT_EQ(VardokInputMaskRegistration, nullptr);
  EXPECT_EQ(VardokUnitSystems, nullptr);

  // A missing mask registration stops the start.
  ASSERT_TRUE(QFile::remove(folder + QStringLiteral("SYSLIB/MSKREG.SYS")));
  EXPECT_THROW(Start_VardokCore(), EVardokError);
  // Clears what the failed start had built before it threw.
  Stop_VardokCore();

  // Without this, later tests in the same process would inherit paths into a folder that is
  // deleted when the test ends.
  FreeUsersAndGroups();
  SetVardokServiceConfigFileBase(QString());
  SetVardokCoreProgramDataFolder(QString());
  SetUserRegistryFileName(QString());
  FreeMessageTables();
}

}  // namespace
