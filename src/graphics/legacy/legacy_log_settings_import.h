#pragma once
// The parameter records of the log-like elements of older graphics turned into today's
// settings trees: logs, wells, depth scales, ground water, samples, symbol logs and data
// sequences. Only
// the fields the records carry are set; everything else keeps its default. Linking this
// library hands the conversions to the graphic document's legacy import, which applies
// them to elements and section scenes.

class TSObject;
class TV_Vardok;
class TVClass_DataSeq;
class TVClass_DepthScale;
class TVClass_GWater;
class TVClass_Log;
class TVClass_Samples;
class TVClass_SymbolLog;
class TVClass_Well;
struct TVLPG_EAusbauDP;
struct TVLPG_EDinColDP;
struct TVLPG_EGrundwDP;
struct TVLPG_EMSkalaDP;
struct TVLPG_EProbenDP;
struct TVLPG_ESonderDP;
struct TVLPG_ESondiDP;

void ImportLegacyLogParams(const TVLPG_EDinColDP& AParams, TVClass_Log& ALog);
void ImportLegacyWellParams(const TVLPG_EAusbauDP& AParams, TVClass_Well& AWell);
void ImportLegacyDepthScaleParams(const TVLPG_EMSkalaDP& AParams, TVClass_DepthScale& ADepthScale);
void ImportLegacyGWaterParams(const TVLPG_EGrundwDP& AParams, TVClass_GWater& AGWater);
void ImportLegacySamplesParams(const TVLPG_EProbenDP& AParams, TVClass_Samples& ASamples);
void ImportLegacySymbolLogParams(const TVLPG_ESonderDP& AParams, TVClass_SymbolLog& ASymbolLog);
// One series in place of all, its presentation, both axes and the layout; the series take
// the value axis as their master. The first legacy data selection of each parameter
// becomes its pre-selection.
void ImportLegacyDataSeqParams(const TVLPG_ESondiDP& AParams, TVClass_DataSeq& ADataSeq);

// The first object type of the legacy object-type definitions binds the graphic's
// attributes; definitions without object types leave them alone.
void ImportLegacyAttributeDef(const TSObject& AAttributeDef, TV_Vardok& AGraphicAttributes);

// Hands the conversions to the document's legacy import; done on load of this library,
// callable again (programs that link only some members call it).
void InstallLegacyLogSettingsImports();
