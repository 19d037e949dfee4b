/*
 * Keeps the scales, paper origin and coordinate mode of a cross section as numbered persistent
 * properties and turns them into a linear projection. InitProperties declares the properties and
 * fills defaults only where nothing was stored; AfterInitProperties needs them all in place,
 * because it converts a lone stored meridian into a coordinate mode. From then on
 * SetCoordinateHandlingMode keeps mode and meridian in step. PrepareProjectionParams reads the
 * settings and overwrites all fields of the projection object passed in. The elevation options
 * node lives beside the properties as runtime data.
 */
#include "graphics/elements/section_params.h"

#include <utility>

#include "core/messages.h"
#include "core/real_numbers.h"
#include "graphics/elements/scale_params.h"
#include "framework/persistent/tv_property.h"
#include "framework/persistent/vardok_files.h"

// The number in each entry is the index that InitProperties and the accessors in the header use
// for the same value, so an index can only change in all of these places together.
VARDOK_IMPLEMENT_CLASS(TVClass_ProjectionParams, TV_Vardok, 169,
                       {1, "PaperPosX", "TV_PropertyInt32"},
                       {2, "PaperPosY", "TV_PropertyInt32"},
                       {3, "WorldPosX", "TV_PropertyReal"},
                       {4, "WorldPosY", "TV_PropertyReal"},
                       {5, "ScaleX", "TV_PropertyReal"},
                       {6, "ScaleY", "TV_PropertyReal"},
                       {7, "XDirectionRight", "TV_PropertyBoolean"},
                       {8, "YDirectionDown", "TV_PropertyBoolean"},
                       {9, "UseProjection", "TV_PropertyBoolean"})
VARDOK_IMPLEMENT_CLASS(TVClass_SectionElevationOptions, TV_Vardok, 988)
VARDOK_IMPLEMENT_CLASS(TVClass_SectionParams, TV_Vardok, 218,
                       {1, "ScaleParams", "TVClass_ScaleParams"},
                       {2, "HorizontalScale", "TV_PropertyReal"},
                       {3, "Meridian", "TV_PropertyReal"},
                       {4, "XPosition", "TV_PropertyInt32"},
                       {5, "YPosition", "TV_PropertyInt32"},
                       {6, "CutAbsolute", "TV_PropertyBoolean"},
                       {7, "CutAbsoluteValue", "TV_PropertyReal"},
                       {8, "CalculateAbsoluteVar", "TV_PropertyString"},
                       {9, "SouthernHemisphere", "TV_PropertyBoolean"},
                       {10, "KonfigurePage", "TV_PropertyBoolean"},
                       {11, "KonfigureProjection", "TV_PropertyBoolean"},
                       {12, "KonfigureLayers", "TV_PropertyBoolean"},
                       {13, "CoordFactor", "TV_PropertyReal"},
                       {14, "LinkToObjects", "TV_PropertyBoolean"},
                       {15, "UseGroundLevelScale", "TV_PropertyBoolean"},
                       {16, "GroundLevelScale", "TV_PropertyWord32"},
                       {17, "CutGOK", "TV_PropertyBoolean"},
                       {18, "CutGOKValue", "TV_PropertyReal"},
                       {19, "CoordinateHandlingMode", "TV_PropertyByte"},
                       {20, "EPSG", "TV_PropertyWord32"})

namespace {
QString JoinedName(qint32 AFirst, qint32 ASecond) {
  return GetMsgText(AFirst) + QStringLiteral(" / ") + GetMsgText(ASecond);
}
}  // namespace

// ---- Projection -------------------------------------------------------------------------------

void TVClass_ProjectionParams::InitProperties() {
  inherited::InitProperties();
  InitProperty<TV_PropertyInt32>(1);
  InitProperty<TV_PropertyInt32>(2);
  InitProperty<TV_PropertyReal>(3);
  InitProperty<TV_PropertyReal>(4);
  // InitProperty yields true when it has just created the property, so the default goes into new
  // objects only and a loaded scale survives.
  if (InitProperty<TV_PropertyReal>(5)) SetScaleX(0.01);
  if (InitProperty<TV_PropertyReal>(6)) SetScaleY(0.01);
  if (InitProperty<TV_PropertyByte>(7)) SetXDirectionRight(true);
  if (InitProperty<TV_PropertyByte>(8)) SetYDirectionDown(true);
  InitProperty<TV_PropertyByte>(9);
}

// ---- Elevation options ------------------------------------------------------------------------

QString TVClass_SectionElevationOptions::GetUserClassName() const { return JoinedName(4297, 5821); }

// Replaces whatever the caller had in ClipboardInfo with a default-constructed value and does not
// consult the base class.
void TVClass_SectionElevationOptions::GetClipboardInfo(TV_VardokClass, TTV_ClipboardInfo& ClipboardInfo) {
  ClipboardInfo = TTV_ClipboardInfo();
}

// ---- Section parameters -----------------------------------------------------------------------

void TVClass_SectionParams::InitProperties() {
  inherited::InitProperties();
  InitVardokClass<TVClass_ScaleParams>(1);
  if (InitProperty<TV_PropertyReal>(2)) SetHorizontalScale(1000);
  // Remembers whether the meridian came from storage; AfterInitProperties converts only in that
  // case. An object stored without property 3 counts as new.
  FWasLoaded = !InitProperty<TV_PropertyReal>(3);
  // Page units are 1/100 cm, so the default origin of 500 lies 5 cm along each axis.
  if (InitProperty<TV_PropertyInt32>(4)) SetXPosition(500);
  if (InitProperty<TV_PropertyInt32>(5)) SetYPosition(500);
  InitProperty<TV_PropertyByte>(6);
  InitProperty<TV_PropertyReal>(7);
  InitProperty<TV_PropertyString>(8);
  InitProperty<TV_PropertyByte>(9);
  if (InitProperty<TV_PropertyByte>(10)) SetKonfigurePage(true);
  if (InitProperty<TV_PropertyByte>(11)) SetKonfigureProjection(true);
  InitProperty<TV_PropertyByte>(12);
  if (InitProperty<TV_PropertyReal>(13)) SetCoordFactor(1);
  InitProperty<TV_PropertyByte>(14);
  InitProperty<TV_PropertyByte>(15);
  if (InitProperty<TV_PropertyWord32>(16)) SetGroundLevelScale(100);
  InitProperty<TV_PropertyByte>(17);
  InitProperty<TV_PropertyReal>(18);
  InitProperty<TV_PropertyByte>(19);
  InitProperty<TV_PropertyWord32>(20);
}

void TVClass_SectionParams::CreateRuntimeData() {
  inherited::CreateRuntimeData();
  // The node is not in the property list of the class; it exists only from here until
  // FreeRuntimeData.
  FSectionElevationOptions = TVClass_SectionElevationOptions::CreateRuntime(this);
}

void TVClass_SectionParams::FreeRuntimeData() {
  // The node goes first, then the runtime data of the base class, the reverse of the order of
  // creation.
  FSectionElevationOptions.reset();
  inherited::FreeRuntimeData();
}

// Leaves new objects, objects that already have a mode and objects with meridian 0 untouched. A
// stored meridian of 9 without a mode becomes chm_Meridian9; a stored 10 matches no entry and ends
// as 0.
void TVClass_SectionParams::AfterInitProperties() {
  inherited::AfterInitProperties();
  // Older files stored only the meridian: a known one becomes its mode, any other is dropped.
  if (!FWasLoaded || CoordinateHandlingMode() != chm_None || CompareReals(Meridian(), 0) == 0) return;
  const double m = Meridian();
  // A match returns at once, so the reset below the loop is reached only by meridians outside this
  // list.
  for (const auto& [meridian, mode] : {std::pair{6.0, chm_Meridian6}, std::pair{9.0, chm_Meridian9},
                                       std::pair{12.0, chm_Meridian12}, std::pair{15.0, chm_Meridian15}})
    if (CompareReals(m, meridian) == 0) return SetCoordinateHandlingMode(mode);
  SetMeridian(0);
}

QString TVClass_SectionParams::GetUserClassName() const { return JoinedName(3862, 1256); }

void TVClass_SectionParams::GetClipboardInfo(TV_VardokClass, TTV_ClipboardInfo& ClipboardInfo) {
  ClipboardInfo = TTV_ClipboardInfo();
}

void TVClass_SectionParams::TreeViewUI_CreateChildNodes() { TreeViewUI_AddChildClass(FSectionElevationOptions.get()); }

TVClass_ScaleParams* TVClass_SectionParams::ScaleParams() const { return GetObjectAs<TVClass_ScaleParams>(1); }

// Maps a stored number above chm_UseEPSG, such as 6, to chm_None, so callers get a declared
// enumerator. A mode added behind chm_UseEPSG needs this bound moved as well.
TCoordinateHandlingMode TVClass_SectionParams::CoordinateHandlingMode() const {
  const quint8 v = quint8(GetPropertyValueEnum(19).ToInt32());
  return v <= chm_UseEPSG ? TCoordinateHandlingMode(v) : chm_None;
}

// Calling SetMeridian alone leaves the mode as it was; changing both goes through here.
void TVClass_SectionParams::SetCoordinateHandlingMode(TCoordinateHandlingMode Value) {
  SetPropertyValueEnum(19, quint8(Value));
  switch (Value) {
    case chm_Meridian6: SetMeridian(6); break;
    case chm_Meridian9: SetMeridian(9); break;
    case chm_Meridian12: SetMeridian(12); break;
    case chm_Meridian15: SetMeridian(15); break;
    // Covers chm_None and chm_UseEPSG. The EPSG property keeps its value in either case.
    default: SetMeridian(0); break;
  }
}

// Does nothing without a target. The scales written here are world centimetres per page unit of
// 1/100 cm, which is why both denominators are divided by 100.
void TVClass_SectionParams::PrepareProjectionParams(TVClass_ProjectionParams* AProjectionParams,
                                                    double AMaxElevation) const {
  if (!AProjectionParams) return;
  AProjectionParams->SetPaperPosX(XPosition());
  AProjectionParams->SetWorldPosX(0);
  AProjectionParams->SetPaperPosY(YPosition());
  // Metres become centimetres: a highest elevation of 120.5 puts world Y 12050 at the paper
  // origin.
  AProjectionParams->SetWorldPosY(AMaxElevation * 100);
  // At 1:1000 one page unit of 0.01 cm covers 10 cm in the world, so the result is 10.
  AProjectionParams->SetScaleX(HorizontalScale() / 100);
  // Only the bare denominator of the scale parameters enters; their ScaleFactor and units have no
  // effect here. The default ground level scale of 100 gives a ScaleY of 1.
  const double vertical = UseGroundLevelScale() ? double(GroundLevelScale()) : double(ScaleParams()->Scale());
  AProjectionParams->SetScaleY(vertical / 100);
  AProjectionParams->SetXDirectionRight(true);
  // Elevation grows upwards while the origin sits at the highest elevation, so lower points fall
  // below it on the page.
  AProjectionParams->SetYDirectionDown(false);
  AProjectionParams->SetUseProjection(true);
}
