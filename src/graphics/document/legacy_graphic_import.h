#pragma once
// The import of graphics and layout lists of older releases, read as record-by-record
// objects by the legacy reader: layers, page size, groups, wrapped single elements and
// single-object frames with the basic elements, texts, lines, polylines, shapes,
// symbols, pictures and the log-like elements with their settings. Each element kind
// becomes the current class of this program registered for it; a kind without one is
// dropped.
// The import fills the objects it is given and frees what it replaces.

#include <QtGlobal>

class TSObject;
class TV_Vardok;
class TVardokStream;
class TVClass_Graphic;
class TVClass_GraphicElementar;
class TVClass_GraphicObjects;
class TVClass_LayoutList;
class TVClass_Picture;
class TVClass_ReportParams;
class TVClass_TextOut;
class TVL_Coll;
class TVL_LayoutList;
class TVLO_EBasis;
class TVLO_Schnitt;
class TVLO_Plan;
class TVClass_ScaleParams;
struct TVLBT_PictParam;
struct TVLPG_ScaleP;
struct TVLBT_TextParam;
struct TVLPG_EAusbauDP;
struct TVLPG_GRFChartParam;
struct TVLPG_EDinColDP;
struct TVLPG_EGrundwDP;
struct TVLPG_EMSkalaDP;
struct TVLPG_EProbenDP;
struct TVLPG_ESonderDP;
struct TVLPG_ESondiDP;
struct TVLPG_LTableParam;
struct TVLPG_VarPictParam;

// The settings trees of the log-like elements are classes of the log library, which sits
// above this one; the library that converts them fills these in when it is linked. Each
// leaves a settings object of another class alone; an empty entry keeps the defaults.
// Section scenes use the same conversions.
struct TLegacyLogSettingsImports {
  void (*Log)(const TVLPG_EDinColDP&, TV_Vardok&) = nullptr;
  void (*Well)(const TVLPG_EAusbauDP&, TV_Vardok&) = nullptr;
  void (*DepthScale)(const TVLPG_EMSkalaDP&, TV_Vardok&) = nullptr;
  void (*GWater)(const TVLPG_EGrundwDP&, TV_Vardok&) = nullptr;
  void (*Samples)(const TVLPG_EProbenDP&, TV_Vardok&) = nullptr;
  void (*SymbolLog)(const TVLPG_ESonderDP&, TV_Vardok&) = nullptr;
  void (*DataSeq)(const TVLPG_ESondiDP&, TV_Vardok&) = nullptr;
  // Charts: their parameters belong to the chart library.
  void (*Chart)(const TVLPG_GRFChartParam&, TV_Vardok&) = nullptr;
};
TLegacyLogSettingsImports& LegacyLogSettingsImports();
// The master cross section of a graphic is a class of the section library above this one,
// which sets this when it is linked; without it the section keeps its defaults.
using TLegacySectionImport = void (*)(const TVLO_Schnitt& ALegacySection, TV_Vardok& ASection);
TLegacySectionImport& LegacySectionImport();
// The same for the master site plan, a class of the site-plan library.
using TLegacySitePlanImport = void (*)(const TVLO_Plan& ALegacyPlan, TV_Vardok& ASitePlan);
TLegacySitePlanImport& LegacySitePlanImport();
// The object-type binding of the graphic's lines and polylines is a class of the element
// data library above this one; the library that converts it sets this when it is linked.
using TLegacyAttributeDefImport = void (*)(const TSObject& AAttributeDef, TV_Vardok& AGraphicAttributes);
TLegacyAttributeDefImport& LegacyAttributeDefImport();
// The linked conversion of each record into a settings object; nothing without one.
void ApplyLegacyLogSettings(const TVLPG_EDinColDP& AParams, TV_Vardok& ASettings);
void ApplyLegacyLogSettings(const TVLPG_EAusbauDP& AParams, TV_Vardok& ASettings);
void ApplyLegacyLogSettings(const TVLPG_EMSkalaDP& AParams, TV_Vardok& ASettings);
void ApplyLegacyLogSettings(const TVLPG_EGrundwDP& AParams, TV_Vardok& ASettings);
void ApplyLegacyLogSettings(const TVLPG_EProbenDP& AParams, TV_Vardok& ASettings);
void ApplyLegacyLogSettings(const TVLPG_ESonderDP& AParams, TV_Vardok& ASettings);
void ApplyLegacyLogSettings(const TVLPG_ESondiDP& AParams, TV_Vardok& ASettings);

// The element for one legacy element appended to ATarget; nil when the kind is dropped.
TVClass_GraphicElementar* ImportLegacyElement(const TSObject& ALegacyElement, TVClass_GraphicObjects& ATarget);
void ImportLegacyText(const TVLBT_TextParam& ATextParam, TVClass_TextOut& ATextOut);
// By the legacy picture kind: a bitmap, an image, an embedded older graphic (converted and
// stored in the object form), a metafile without its data, or a layout-list or document
// reference by name; then the draw options.
void ImportLegacyPicture(const TVLBT_PictParam& APictParam, TVClass_Picture& APicture);
// Scale, range and whether either is automatic; no scale field and no breaks.
void ImportLegacyScaleParams(const TVLPG_ScaleP& AScaleP, TVClass_ScaleParams& AScaleParams);
// A basic report with the columns' texts and options and where its rows come from.
void ImportLegacyReportParams(const TVLPG_LTableParam& AParams, TVClass_ReportParams& AReportParams);
// Where a variable picture comes from and its macro; no image data.
void ImportLegacyVarPicture(const TVLBT_PictParam& APictParam, const TVLPG_VarPictParam& AVarParam,
                            TVClass_Picture& APicture);
void ImportLegacyGraphic(const TVL_Coll& ALegacyGraphic, TVClass_Graphic& AGraphic);
void ImportLegacyLayoutList(const TVL_LayoutList& ALegacyList, TVClass_LayoutList& AList);

// The stream loaders' road for older versions: the one legacy object after the header is
// read with 8-bit texts and converted. An object of another class is damage (1631).
void LoadLegacyGraphicFromStream(TVardokStream& AStream, TVClass_Graphic& AGraphic);
void LoadLegacyLayoutListFromStream(TVardokStream& AStream, TVClass_LayoutList& AList);
