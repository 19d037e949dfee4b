#pragma once
// A run of the GIS vector export that must fail: it raises the reason, reports no success
// (even after an earlier run's) and leaves no file.
#include <gtest/gtest.h>

#include <QFile>

#include "core/vardok_error.h"
#include "exchange/formats/shp_export_method.h"

inline void ExpectExportFails(TVClass_PublicationMethodExportSHP& AMethod, TVClass_PublicationMethods& AMethods,
                              const QString& ATarget, const QString& AReason) {
  AMethods.FAutomationParams = QStringLiteral("FileName=") + ATarget;
  AMethod.FExportOK = true;  // an earlier run's success
  try {
    AMethod.Run();
    ADD_FAILURE() << "no error";
  } catch (const EVardokError& e) {
    EXPECT_TRUE(e.Message().contains(AReason)) << e.Message().toStdString();
  }
  EXPECT_FALSE(AMethod.FExportOK);
  EXPECT_FALSE(QFile::exists(ATarget));
}
