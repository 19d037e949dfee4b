// Scale parameters (depth scale, range, breaks, units and the settings of older files),
// section parameters with their coordinate handling, and the projection they prepare.

#include <gtest/gtest.h>

#include "element_fixtures.h"
#include "graphics/elements/scale_params.h"
#include "graphics/elements/section_params.h"
#include "model/dictionaries/unit_system.h"
#include "framework/persistent/vardok_files.h"

namespace {

// The unit system is a global object, and a test runs without one until it calls UseDefaultUnits.
// TearDown frees it after each test, whether one was made or not. Without that, a later test that
// expects stored values to come back unconverted would depend on the order of the tests.
class ScaleParams : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { InitElementTests(); }
  void TearDown() override { FreeVardokUnitSystem(); }
  // The unit system of a program: metres, feet, inches and the rest.
  static void UseDefaultUnits() {
    CreateVardokUnitSystem();
    FillDefaultUnitSystem(*VardokUnitSystem);
  }
};

TEST_F(ScaleParams, ANewObjectDrawsOneToHundredInMetresOnCentimetrePaper) {
  auto p = TVClass_ScaleParams::CreateRoot();
  EXPECT_EQ(p->Scale(), 100u);
  EXPECT_TRUE(p->AutoScale());
  EXPECT_FALSE(p->FitToPage());
  EXPECT_TRUE(p->AutoRange());
  EXPECT_FALSE(p->UserBreak());
  EXPECT_FALSE(p->AutoBreak());
  EXPECT_EQ(p->ScaleFactor(), 1.0);
  EXPECT_EQ(p->ScaleUnitFactor(), scuf_ignore);
  EXPECT_EQ(p->ScaleBaseFactor(), su_cm);
  EXPECT_EQ(p->ScalePaperUnitSymbol(), QStringLiteral("cm"));
  EXPECT_EQ(p->ScaleUnitSymbol(), QStringLiteral("m"));
  EXPECT_FALSE(p->UseFactor());
  // Both ways to ask for the output scale agree here, because a new object has a factor of 1,
  // centimetre paper and metres as its unit. They part as soon as a factor is set.
  EXPECT_DOUBLE_EQ(p->GraphicOutScale(), 0.01);
  EXPECT_DOUBLE_EQ(p->GetGraphicOutScaleUCS(QStringLiteral("m")), 0.01);
  EXPECT_EQ(p->ScaleUnitFactorName(), QString());
  EXPECT_EQ(p->ScaleBaseFactorName(), QStringLiteral("cm"));

  EXPECT_EQ(p->GetUserClassName(), QStringLiteral("Scale"));
  EXPECT_EQ(p->GetImageIndex(), 5);
  EXPECT_EQ(p->HelpClassID(), 3035);
  EXPECT_EQ(p->GetClassChangeMsg(), 206);
  TVClass_ScaleParamsAngle* angle = p->AngleOptions();
  ASSERT_NE(angle, nullptr);
  EXPECT_EQ(angle->ParentVardok, p.get());
  // The inclination node has this object as its parent, yet it does not enter the count.
  EXPECT_EQ(p->Count(), 20) << "the inclination node is not stored";
  EXPECT_EQ(angle->GetUserClassName(), QStringLiteral("Inclination"));
  EXPECT_EQ(angle->GetImageIndex(), 399);
  // The help page depends on the parent: under scale parameters the node answers with their page,
  // and standing alone with its own.
  EXPECT_EQ(angle->GetHelpClassID(nullptr), 3035);
  EXPECT_EQ(TVClass_ScaleParamsAngle::CreateRoot()->GetHelpClassID(nullptr), 7402);
  EXPECT_EQ(angle->GetClassChangeMsg(), 207);
}

TEST_F(ScaleParams, TheFactorAppliesOnlyAboveZeroAndNotOneAndOnlyToTheEndOfTheRange) {
  struct Case {
    double Factor;
    bool Used;
    double FinalTo;
    double OutScale;
  };
  // A factor counts only if it is above zero and differs from 1 by more than rounding, so 1 +
  // 1e-14 is treated as 1. A factor in use divides the end of the range and multiplies the output
  // scale: with 2, 50 becomes 25 and 0.01 becomes 0.02. Zero and negative factors are ignored,
  // which also keeps the division from failing.
  for (const Case& c : {Case{1, false, 50, 0.01}, Case{0, false, 50, 0.01}, Case{-2, false, 50, 0.01},
                        Case{1.0 + 1e-14, false, 50, 0.01}, Case{2, true, 25, 0.02}, Case{0.5, true, 100, 0.005}}) {
    SCOPED_TRACE(c.Factor);
    auto p = TVClass_ScaleParams::CreateRoot();
    p->SetRangeFrom(10);
    p->SetRangeTo(50);
    p->SetScaleFactor(c.Factor);
    EXPECT_EQ(p->UseFactor(), c.Used);
    EXPECT_DOUBLE_EQ(p->RangeFinalTo(), c.FinalTo);
    // The start of the range is never divided, so a factor changes the length of the range and
    // does not just rescale it.
    EXPECT_DOUBLE_EQ(p->RangeFinalFrom(), 10);
    EXPECT_DOUBLE_EQ(p->GraphicOutScale(), c.OutScale);
    EXPECT_DOUBLE_EQ(p->GetGraphicOutScaleUCS(QStringLiteral("m")), 0.01) << "the factor does not enter";
  }
}

TEST_F(ScaleParams, ThePaperUnitSetsCentimetresPerUnitOfTheOutputScale) {
  struct Case {
    TScaleUnit Unit;
    const char* Name;
    double OutScale;
  };
  // The output scale is divided by the centimetres in one paper unit: 0.01 / 100 = 0.0001 for
  // metres, and 0.01 / 2.54 for inches.
  for (const Case& c : {Case{su_cm, "cm", 0.01}, Case{su_m, "m", 0.0001}, Case{su_in, "in", 100 / 2.54 / 10000},
                        Case{su_ft, "ft", 100 / 30.48 / 10000}}) {
    SCOPED_TRACE(c.Name);
    auto p = TVClass_ScaleParams::CreateRoot();
    p->SetScaleBaseFactor(c.Unit);
    EXPECT_EQ(p->ScaleBaseFactorName(), QString::fromLatin1(c.Name));
    EXPECT_DOUBLE_EQ(p->GraphicOutScale(), c.OutScale);
    // The factor multiplies on top of the paper unit, so the two settings act independently of
    // each other.
    p->SetScaleFactor(3);
    EXPECT_DOUBLE_EQ(p->GraphicOutScale(), 3 * c.OutScale);
  }
}

TEST_F(ScaleParams, DepthUnitsAndInchPaperGiveTheScaleInDepthUnitsPerPageUnit) {
  UseDefaultUnits();
  auto p = TVClass_ScaleParams::CreateRoot();
  p->SetScalePaperUnitSymbol(QStringLiteral("in"));
  // The exact quotient 0.01 / 2.54 is about 0.0039370079. The tolerance of 1e-12 is far tighter
  // than the gap to 0.00393701, so the test pins the rounded constant, and a more exact conversion
  // would fail here.
  EXPECT_NEAR(p->GetGraphicOutScaleUCS(QStringLiteral("m")), 0.00393701, 1e-12);
  p->SetScalePaperUnitSymbol(QStringLiteral("cm"));
  // One centimetre of paper shows one metre, and a metre has 1 / 0.3048 feet, so the result is
  // 0.01 / 0.3048, about 0.0328.
  EXPECT_NEAR(p->GetGraphicOutScaleUCS(QStringLiteral("ft")), 100 / 0.3048 / 10000, 1e-12);
  EXPECT_NEAR(p->GetGraphicOutScaleUCS(QStringLiteral("cm")), 100 / 0.01 / 10000, 1e-9);
  EXPECT_DOUBLE_EQ(p->GetGraphicOutScaleUCS(QStringLiteral("furlongs")), 0.01) << "no conversion: counted as metres";
  EXPECT_DOUBLE_EQ(p->GetGraphicOutScaleUCS(QStringLiteral("kg")), 0.01) << "no length: counted as metres";
  // "IN" is not taken as inches, so the result is the same as for centimetre paper.
  p->SetScalePaperUnitSymbol(QStringLiteral("IN"));
  EXPECT_DOUBLE_EQ(p->GetGraphicOutScaleUCS(QStringLiteral("m")), 0.01) << "unit symbols compare exactly";
}

TEST_F(ScaleParams, RangeAndBreakInFeetAreGivenInMetres) {
  auto p = TVClass_ScaleParams::CreateRoot();
  p->SetScaleUnitSymbol(QStringLiteral("ft"));
  p->SetRangeFrom(10);
  p->SetRangeTo(100);
  p->SetUserBreakBy(50);
  // The range is held in feet, but without a unit system nothing can be converted and the stored
  // number comes back as it is.
  EXPECT_DOUBLE_EQ(p->RangeFinalTo(), 100) << "without unit system the stored value";
  EXPECT_DOUBLE_EQ(p->GetUCSUserBreakBy(QStringLiteral("m")), 50);

  // The same object now gives other answers although none of its settings changed: conversion
  // happens on reading, and the stored values stay in feet.
  UseDefaultUnits();
  // 100 ft * 0.3048 = 30.48 m.
  EXPECT_NEAR(p->RangeFinalTo(), 30.48, 1e-9);
  EXPECT_NEAR(p->RangeFinalFrom(), 3.048, 1e-9);
  EXPECT_NEAR(p->GetUCSUserBreakBy(QStringLiteral("m")), 15.24, 1e-9);
  EXPECT_NEAR(p->GetUCSUserBreakBy(QStringLiteral("cm")), 15.24, 1e-9) << "the argument does not change it";
  p->SetScaleFactor(2);
  // The end is converted and divided by the factor, 30.48 / 2 = 15.24, while the start is only
  // converted.
  EXPECT_NEAR(p->RangeFinalTo(), 15.24, 1e-9);
  EXPECT_NEAR(p->RangeFinalFrom(), 3.048, 1e-9);
  p->SetScaleUnitSymbol(QStringLiteral("parsec-ish"));
  EXPECT_DOUBLE_EQ(p->RangeFinalFrom(), 10) << "an unknown unit keeps the stored value";
}

TEST_F(ScaleParams, OlderCombinedUnitFactorsBecomeAFactorAndAPaperUnitWhenLoaded) {
  struct Case {
    TScaleUnitFactor Old;
    const char* OldName;
    double Factor;
    TScaleUnit Base;
    const char* Paper;
  };
  // Each older value joined two things that are now kept apart. A "/ft" form becomes the factor
  // 30.48, and its first unit becomes the paper unit.
  for (const Case& c : {Case{scuf_cmcm, "cm/cm", 1, su_cm, "cm"}, Case{scuf_cmft, "cm/ft", 30.48, su_cm, "cm"},
                        Case{scuf_inft, "in/ft", 30.48, su_in, "in"}, Case{scuf_mft, "m/ft", 30.48, su_m, ""}}) {
    SCOPED_TRACE(c.OldName);
    auto old = TVClass_ScaleParams::CreateRoot();
    // Setting the old value converts nothing, as the name check below shows. Only loading does it.
    old->SetScaleUnitFactor(c.Old);
    EXPECT_EQ(old->ScaleUnitFactorName(), QString::fromLatin1(c.OldName));
    auto back = Reloaded(*old);
    EXPECT_DOUBLE_EQ(back->ScaleFactor(), c.Factor);
    EXPECT_EQ(back->ScaleBaseFactor(), c.Base);
    // The reset to scuf_ignore marks the object as converted, so storing and loading it again
    // leaves the factor as it is.
    EXPECT_EQ(back->ScaleUnitFactor(), scuf_ignore);
    EXPECT_EQ(back->ScalePaperUnitSymbol(), QString::fromLatin1(c.Paper));
    auto again = Reloaded(*back);
    EXPECT_DOUBLE_EQ(again->ScaleFactor(), c.Factor) << "converted once";
  }

  // This object has no old combined value. Its two paper settings disagree on purpose, metres
  // against centimetres, so a conversion that ran anyway would be seen.
  auto current = TVClass_ScaleParams::CreateRoot();
  current->SetScaleBaseFactor(su_m);
  current->SetScalePaperUnitSymbol(QStringLiteral("cm"));
  current->SetScaleFactor(2);
  auto back = Reloaded(*current);
  EXPECT_EQ(back->ScaleBaseFactor(), su_m);
  EXPECT_EQ(back->ScalePaperUnitSymbol(), QStringLiteral("cm")) << "current settings are left alone";
  EXPECT_DOUBLE_EQ(back->ScaleFactor(), 2);
}

TEST_F(ScaleParams, EveryStoredFormKeepsThePaperUnitAndTheInclinationFactorFollowsACopy) {
  auto p = TVClass_ScaleParams::CreateRoot();
  p->SetScaleBaseFactor(su_in);
  p->SetScalePaperUnitSymbol(QStringLiteral("in"));
  p->SetScale(250);
  // AngleFactor is a plain member outside the stored properties. AssignClass has to carry it over
  // itself, and a reloaded object starts again at 1.
  p->AngleFactor = 0.5;
  // The targets are new objects with scale 100 and centimetre paper, so inches and 250 can only
  // have come from the text.
  auto fromJSON = TVClass_ScaleParams::CreateRoot();
  fromJSON->LoadFromClassJSONString(p->SaveToClassJSONString());
  auto fromXML = TVClass_ScaleParams::CreateRoot();
  fromXML->LoadFromClassXMLString(p->SaveToClassXMLString());
  for (TVClass_ScaleParams* back : {fromJSON.get(), fromXML.get()}) {
    EXPECT_EQ(back->ScaleBaseFactor(), su_in);
    EXPECT_EQ(back->Scale(), 250u);
  }
  auto copy = TVClass_ScaleParams::CreateRoot();
  copy->AssignClass(p.get());
  EXPECT_EQ(copy->AngleFactor, 0.5);
  EXPECT_EQ(Reloaded(*p)->AngleFactor, 1.0) << "not stored";
}

// ---- Section and projection ---------------------------------------------------------------------

TEST_F(ScaleParams, NewSectionParametersPrepareAProjectionUpwardFromTheirOrigin) {
  auto s = TVClass_SectionParams::CreateRoot();
  EXPECT_EQ(s->HorizontalScale(), 1000.0);
  EXPECT_EQ(s->XPosition(), 500);
  EXPECT_EQ(s->YPosition(), 500);
  EXPECT_TRUE(s->KonfigurePage());
  EXPECT_TRUE(s->KonfigureProjection());
  EXPECT_FALSE(s->KonfigureLayers());
  EXPECT_EQ(s->CoordFactor(), 1.0);
  EXPECT_EQ(s->GroundLevelScale(), 100u);
  EXPECT_EQ(s->CoordinateHandlingMode(), chm_None);
  EXPECT_EQ(s->Meridian(), 0.0);
  EXPECT_EQ(s->EPSG(), 0u);
  ASSERT_NE(s->ScaleParams(), nullptr);
  EXPECT_EQ(s->ScaleParams()->Scale(), 100u);
  ASSERT_NE(s->SectionElevationOptions(), nullptr);
  EXPECT_EQ(s->SectionElevationOptions()->ParentVardok, s.get());
  EXPECT_EQ(s->GetUserClassName(), QStringLiteral("Scales / Position"));
  EXPECT_EQ(s->SectionElevationOptions()->GetUserClassName(), QStringLiteral("Elevation adjustment / Inclination"));
  EXPECT_EQ(s->GetImageIndex(), 185);
  EXPECT_EQ(s->HelpClassID(), 7400);
  EXPECT_EQ(s->SectionElevationOptions()->HelpClassID(), 7402);

  // A new projection points down and is switched off. The checks after PrepareProjectionParams
  // therefore show that the call itself turns the direction up and enables the projection.
  auto projection = TVClass_ProjectionParams::CreateRoot();
  EXPECT_EQ(projection->ScaleX(), 0.01);
  EXPECT_EQ(projection->ScaleY(), 0.01);
  EXPECT_TRUE(projection->XDirectionRight());
  EXPECT_TRUE(projection->YDirectionDown());
  EXPECT_FALSE(projection->UseProjection());

  s->PrepareProjectionParams(projection.get(), 123.4);
  EXPECT_EQ(projection->PaperPosX(), 500);
  EXPECT_EQ(projection->PaperPosY(), 500);
  EXPECT_EQ(projection->WorldPosX(), 0.0);
  // The height is handed over in metres and kept in centimetres: 123.4 * 100 = 12340.
  EXPECT_DOUBLE_EQ(projection->WorldPosY(), 12340);
  // The scales are divided by 100 in the same way: 1000 gives 10 across, and 100 gives 1 upward.
  EXPECT_DOUBLE_EQ(projection->ScaleX(), 10);
  EXPECT_DOUBLE_EQ(projection->ScaleY(), 1);
  EXPECT_TRUE(projection->XDirectionRight());
  EXPECT_FALSE(projection->YDirectionDown());
  EXPECT_TRUE(projection->UseProjection());
}

TEST_F(ScaleParams, TheVerticalScaleOfTheProjectionIsTheGroundLevelScaleWhenAsked) {
  auto s = TVClass_SectionParams::CreateRoot();
  auto projection = TVClass_ProjectionParams::CreateRoot();
  s->ScaleParams()->SetScale(500);
  s->SetHorizontalScale(2500);
  s->SetXPosition(-40);
  s->PrepareProjectionParams(projection.get(), -12.5);
  EXPECT_DOUBLE_EQ(projection->ScaleY(), 5);
  EXPECT_DOUBLE_EQ(projection->ScaleX(), 25);
  EXPECT_EQ(projection->PaperPosX(), -40);
  // A height below zero keeps its sign: -12.5 * 100 = -1250.
  EXPECT_DOUBLE_EQ(projection->WorldPosY(), -1250);
  s->SetUseGroundLevelScale(true);
  s->SetGroundLevelScale(250);
  // The same projection is filled a second time, so each call has to overwrite what the last one
  // left. The vertical scale is now 250 / 100 = 2.5, although the scale parameters still hold 500.
  s->PrepareProjectionParams(projection.get(), 0);
  EXPECT_DOUBLE_EQ(projection->ScaleY(), 2.5) << "whatever the scale parameters hold";
}

TEST_F(ScaleParams, SettingACoordinateModeSetsItsCentralMeridian) {
  struct Case {
    TCoordinateHandlingMode Mode;
    double Meridian;
  };
  // One object runs through all modes, so each step starts from the meridian of the step before.
  // This shows that chm_UseEPSG clears the 15 and chm_None clears the 9, instead of leaving the
  // old value in place.
  auto s = TVClass_SectionParams::CreateRoot();
  for (const Case& c : {Case{chm_Meridian6, 6}, Case{chm_Meridian9, 9}, Case{chm_Meridian12, 12},
                        Case{chm_Meridian15, 15}, Case{chm_UseEPSG, 0}, Case{chm_Meridian9, 9}, Case{chm_None, 0}}) {
    SCOPED_TRACE(int(c.Mode));
    s->SetCoordinateHandlingMode(c.Mode);
    EXPECT_EQ(s->CoordinateHandlingMode(), c.Mode);
    EXPECT_EQ(s->Meridian(), c.Meridian);
  }
}

TEST_F(ScaleParams, AStoredMeridianWithoutModeBecomesItsModeWhenLoaded) {
  struct Case {
    TCoordinateHandlingMode StoredMode;
    double StoredMeridian;
    TCoordinateHandlingMode Mode;
    double Meridian;
  };
  // Only a stored mode of chm_None is filled in from the meridian. A meridian that belongs to no
  // mode, such as 3, is cleared to 0. Where a mode is stored, both values stay as they were, even
  // if they disagree, as with chm_Meridian6 and 9.
  for (const Case& c : {Case{chm_None, 9, chm_Meridian9, 9}, Case{chm_None, 6, chm_Meridian6, 6},
                        Case{chm_None, 15, chm_Meridian15, 15}, Case{chm_None, 3, chm_None, 0},
                        Case{chm_None, 0, chm_None, 0}, Case{chm_UseEPSG, 12, chm_UseEPSG, 12},
                        Case{chm_Meridian6, 9, chm_Meridian6, 9}}) {
    SCOPED_TRACE(testing::Message() << int(c.StoredMode) << " " << c.StoredMeridian);
    auto s = TVClass_SectionParams::CreateRoot();
    s->SetCoordinateHandlingMode(c.StoredMode);
    // The meridian must be set after the mode, because setting the mode overwrites it.
    s->SetMeridian(c.StoredMeridian);
    auto back = Reloaded(*s);
    EXPECT_TRUE(back->FWasLoaded);
    EXPECT_EQ(back->CoordinateHandlingMode(), c.Mode);
    EXPECT_EQ(back->Meridian(), c.Meridian);
  }
  auto fresh = TVClass_SectionParams::CreateRoot();
  EXPECT_FALSE(fresh->FWasLoaded);
  fresh->SetMeridian(9);
  // A reset clears the meridian and does not derive a mode from the 9, so that step belongs to
  // loading alone.
  fresh->ResetProperties();
  EXPECT_EQ(fresh->CoordinateHandlingMode(), chm_None);
  EXPECT_EQ(fresh->Meridian(), 0.0);
}

}  // namespace
