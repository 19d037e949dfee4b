// The user's map preferences: their defaults, the selection target captions, the
// object-map settings' check in the installation that uses them, and the stored ids.

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include "framework/config/main_ini.h"
#include "framework/config/vardok_config.h"
#include "core/ini_files.h"
#include "gis/maps/map_behavior.h"
#include "gis/maps/map_search_query.h"
#include "framework/persistent/valid_info.h"
#include "support/message_suite.h"

namespace {

using MapBehaviors = MessageSuite;

// Nothing is set before the reads, so CreateRoot has to build the nested preference objects as
// well as their values. A default changed in the classes has to be changed here too.
TEST_F(MapBehaviors, NewPreferencesHoldTheDefaults) {
  const auto b = TVClass_VORE_Behavior::CreateRoot();
  EXPECT_TRUE(b->ShowScalebar());
  EXPECT_FALSE(b->AntiAliasing());
  EXPECT_TRUE(b->FlashOnVOMHit());
  EXPECT_FALSE(b->InvertMouseWheel());
  const TVClass_VORE_BehaviorSelection* selection = b->GetVORE_BehaviorSelection();
  ASSERT_NE(selection, nullptr);
  EXPECT_EQ(selection->TargetMode(), tm_AllLayers);
  EXPECT_EQ(selection->Color(), 5285887);
  EXPECT_EQ(selection->InsertMode(), 0);
  EXPECT_FALSE(selection->ShowOnlySelectionOutline());
  EXPECT_EQ(b->GetVORE_BehaviorSeachMarker()->CrossColor(), 255);
  const TVClass_VORE_BehaviorQuickSearch* quick = b->GetVORE_BehaviorQuickSearch();
  EXPECT_TRUE(quick->UseFlash());
  EXPECT_FALSE(quick->UseSelect());
  EXPECT_TRUE(quick->UseZoom());
  EXPECT_EQ(quick->ZoomPercent(), 75);
  EXPECT_EQ(b->GetVORE_BehaviorScaleOptions()->ScaleUnitOption(), suo_UseMapUnitsystem);
  EXPECT_EQ(b->GetVORE_BehaviorTavelSubMap()->SourceFolder(), QString());
  EXPECT_EQ(b->GetUserClassName(), QStringLiteral("Preferences"));
  EXPECT_EQ(b->HelpClassID(), 7479);
  EXPECT_EQ(selection->GetUserClassName(), QStringLiteral("Selection properties"));
  EXPECT_EQ(quick->GetUserClassName(), QStringLiteral("Quick search"));
}

TEST_F(MapBehaviors, TargetModesByCaption) {
  // The stale entry shows that the list is replaced and not appended to.
  QStringList captions{QStringLiteral("stale")};
  TVClass_VORE_BehaviorSelection::FillSelectionTargets(captions);
  // The order matters: the position of a caption is the index that GetCurrentTargetModeIndex
  // returns, 0 for all layers and 2 for tm_TopMost.
  EXPECT_EQ(captions, (QStringList{QStringLiteral("All layers"), QStringLiteral("Active layer"),
                                   QStringLiteral("Foregfround layer")}));
  // Captions are matched without regard to case, and an unknown or empty one falls back to
  // tm_AllLayers. The "All layers" row therefore cannot tell a match from the fallback; the other
  // two captions do that.
  struct Case {
    const char* Name;
    TTargetModeEnum Mode;
  };
  for (const Case& c : {Case{"active layer", tm_ActiveOnly}, Case{"ACTIVE LAYER", tm_ActiveOnly},
                        Case{"Foregfround layer", tm_TopMost}, Case{"All layers", tm_AllLayers},
                        Case{"top layer", tm_AllLayers}, Case{"", tm_AllLayers}})
    EXPECT_EQ(TVClass_VORE_BehaviorSelection::GetTargetModeEnumByName(QString::fromLatin1(c.Name)), c.Mode) << c.Name;
  auto selection = TVClass_VORE_BehaviorSelection::CreateRoot();
  EXPECT_EQ(selection->GetCurrentTargetModeIndex(), 0);
  selection->SetTargetMode(tm_TopMost);
  EXPECT_EQ(selection->GetCurrentTargetModeIndex(), 2);
  // A value that belongs to no caption is kept by the setter and reported as index -1, not mapped
  // to the first entry.
  selection->SetTargetMode(TTargetModeEnum(7));
  EXPECT_EQ(selection->GetCurrentTargetModeIndex(), -1);
}

TEST_F(MapBehaviors, ObjectMapSettingsAreCheckedOnlyInTheirInstallation) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  // An empty file is enough, since the last case below passes with it: the check asks whether the
  // file exists, not what it holds.
  QFile shape(dir.filePath(QStringLiteral("areas.shp")));
  ASSERT_TRUE(shape.open(QIODevice::WriteOnly));
  shape.close();
  auto maps = TVClass_VORE_BehaviorTavelSubMap::CreateRoot();
  maps->SetSourceFolder(dir.filePath(QStringLiteral("missing")));
  TTV_ValidInfo info;
  // Without the installation anything goes.
  EXPECT_TRUE(maps->ClassIsValid(nullptr, &info));

  // VardokConfig is global. The test creates one only if there is none and later releases only its
  // own, so a configuration set up elsewhere survives.
  const bool ownConfig = !VardokConfig;
  if (ownConfig) VardokConfig = TVClass_VardokConfig::CreateRoot();
  const QString ini = dir.filePath(QStringLiteral("special.ini"));
  // Sends the switch through a real ini file: the first object writes the value to disk with
  // UpdateFile, the second reads it afresh, and the configuration takes it from there.
  auto readSwitch = [&](const char* AValue) {
    TExtIniFile f(ini);
    f.WriteString(QStringLiteral("SpecialFunctions"), QStringLiteral("NetworkTavel"), QString::fromLatin1(AValue));
    f.UpdateFile();
    TExtIniFile read(ini);
    VardokConfig->ConfigSpecialFunctions()->ReadFromVardokIni(read);
  };
  readSwitch("true");
  struct Case {
    QString Folder, Shape, Field, Error;
  };
  const QString missingShape = dir.filePath(QStringLiteral("none.shp"));
  // Each failing case has a single fault, so its message is certain whatever the order of the
  // checks. The third passes a folder as the shape file: the path exists but is no file, which
  // gives the same message as a missing one. The last case is complete and leaves the message
  // empty.
  for (const Case& c : {
           Case{dir.filePath(QStringLiteral("missing")), shape.fileName(), QStringLiteral("MAP"),
                QStringLiteral("The folder %1 does not exist.").arg(dir.filePath(QStringLiteral("missing")))},
           Case{dir.path(), missingShape, QStringLiteral("MAP"),
                QStringLiteral("The file %1 does not exist.").arg(missingShape)},
           Case{dir.path(), dir.path(), QStringLiteral("MAP"), QStringLiteral("The file %1 does not exist.").arg(dir.path())},
           Case{dir.path(), shape.fileName(), QString(), QStringLiteral("No field assigned!")},
           Case{dir.path(), shape.fileName(), QStringLiteral("MAP"), QString()},
       }) {
    maps->SetSourceFolder(c.Folder);
    maps->SetMappingShape(c.Shape);
    maps->SetMappingField(c.Field);
    // A new result for each case, so a message from the case before cannot be taken for this
    // one's.
    TTV_ValidInfo result;
    EXPECT_EQ(maps->ClassIsValid(nullptr, &result), c.Error.isEmpty()) << c.Error.toStdString();
    EXPECT_EQ(result.ErrorMessage, c.Error);
  }
  readSwitch("false");
  // The empty field failed while the switch was on. With the switch off the same settings pass,
  // and the check accepts a null result object.
  maps->SetMappingField(QString());
  EXPECT_TRUE(maps->ClassIsValid(nullptr, nullptr));
  if (ownConfig) VardokConfig.reset();
}

// The numbers are the keys by which a class is found and created, so each has to stay with its
// class. They have gaps, and a new class must not be slipped in by renumbering the others.
TEST_F(MapBehaviors, StoredIdsCreateThePreferenceAndSearchClasses) {
  struct Row {
    quint16 Id;
    TV_VardokClass Class;
  };
  for (const Row& r : {Row{954, TVClass_VORE_MapSearchQuery::StaticClass()},
                       Row{955, TVClass_VORE_MapSearchRequiredLayer::StaticClass()},
                       Row{956, TVClass_VORE_MapSearchRequiredLayers::StaticClass()},
                       Row{960, TVClass_VORE_Behavior::StaticClass()},
                       Row{961, TVClass_VORE_BehaviorSelection::StaticClass()},
                       Row{962, TVClass_VORE_BehaviorSearchMarker::StaticClass()},
                       Row{968, TVClass_VORE_BehaviorQuickSearch::StaticClass()},
                       Row{1024, TVClass_VORE_BehaviorTavelSubMap::StaticClass()},
                       Row{1376, TVClass_VORE_BehaviorScaleOptions::StaticClass()}}) {
    // Both directions of use are checked: the number yields the class, and creating by the number
    // yields an object of exactly that class, not of a base class.
    EXPECT_EQ(GetVardokClass(r.Id), r.Class) << r.Id;
    EXPECT_EQ(CreateVardokClassByID(r.Id)->ClassType(), r.Class) << r.Id;
  }
}

}  // namespace
