#pragma once
// Tests of layout files: the element classes, the global palettes and a user registry
// of its own in a temporary folder, where the layouts are written too.

#include <gtest/gtest.h>

#include <QString>
#include <QTemporaryDir>

#include "core/user_registry.h"
#include "graphics/elements/element_fixtures.h"
#include "drawing/palettes.h"

class TLayoutFileTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { InitElementTests(); }
  void SetUp() override {
    CreateGlobalPalettes();
    ASSERT_TRUE(Dir.isValid());
    SetUserRegistryFileName(Dir.filePath(QStringLiteral("registry.ini")));
  }
  void TearDown() override {
    SetUserRegistryFileName(QString());
    FreeGlobalPalettes();
  }

  QTemporaryDir Dir;
};
