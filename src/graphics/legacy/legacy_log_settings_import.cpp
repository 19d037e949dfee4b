/*
 * Copies stored parameter records field by field into the settings trees of log-like elements.
 * InstallLegacyLogSettingsImports registers one callback per record type; each callback goes
 * through Apply, which checks the type of the settings object and then calls the matching
 * ImportLegacy function. These functions walk down the settings tree and share small helpers for
 * lines, fonts, numbered choices and table names. Alternatives such as graphic and table are
 * filled side by side, whichever one the draw type selects. The registration runs during static
 * initialisation and can be repeated.
 */
#include "graphics/legacy/legacy_log_settings_import.h"

#include "graphics/charts/model/chart_definition.h"
#include "graphics/legacy/legacy_time_series_import.h"

#include "data/queries/query_legacy.h"
#include "graphics/document/legacy_graphic_import.h"
#include "graphics/elements/data/graphic_attributes.h"
#include "graphics/elements/palette_legacy_import.h"
#include "graphics/logs/data_seq_symbol.h"
#include "graphics/logs/elements/data_seq_graphic.h"
#include "graphics/logs/elements/data_seq_series.h"
#include "graphics/logs/elements/data_sequence_settings.h"
#include "graphics/logs/elements/depth_scale_settings.h"
#include "graphics/logs/elements/ground_water_settings.h"
#include "graphics/logs/elements/log_settings.h"
#include "graphics/logs/elements/sample_settings.h"
#include "graphics/logs/elements/symbol_log_settings.h"
#include "graphics/logs/elements/well_settings.h"
#include "graphics/logs/value_axis.h"
#include "drawing/font.h"
#include "drawing/graphic_sign.h"
#include "drawing/line.h"
#include "drawing/graphic_symbol.h"
#include "drawing/sign_outline.h"
#include "drawing/well_graphic_options.h"
#include "framework/persistent/legacy/legacy_graphics.h"
#include "framework/persistent/legacy/legacy_measurements.h"
#include "framework/persistent/legacy/legacy_objecttypes.h"
#include "model/objecttypes/object_type_definitions.h"
#include "model/objecttypes/object_type_definitions_file.h"

namespace {

// A stored table name, or empty when the table is found automatically.
template <class R>
QString DataSourceText(const R& AParams) {
  // With ActTabAuto set, a name still standing in ActTabDesc is dropped, since the empty string is
  // what marks the automatic search.
  return AParams.ActTabAuto ? QString() : AParams.ActTabDesc;
}

// Accepts a null target, so callers can pass the result of a getter without testing it first.
void Line(const TVLBT_BaseLineParam& AParams, TVClass_Line* ALine) {
  if (ALine) ImportLegacyLine(AParams, *ALine);
}

// Null targets are skipped as in Line. Callers that adjust the font afterwards test the pointer
// themselves and call ImportLegacyFont directly.
void Font(const TLogFont& AFont, quint32 AColour, TVClass_Font* ATarget) {
  if (ATarget) ImportLegacyFont(AFont, AColour, *ATarget);
}

// The enumeration value when the stored number is one of 1 .. ALast, else AOther.
template <class E>
E Numbered(quint8 AValue, quint8 ALast, E AOther) {
  // With ALast 5, a stored 3 becomes the enumeration value 3, while 0 and 6 give AOther. The check
  // keeps numbers outside the range from being cast.
  return AValue >= 1 && AValue <= ALast ? static_cast<E>(AValue) : AOther;
}

// Type 1 is a single query. Every other number is an operation: 2 generalisation, 3 profile type,
// and the rest, 0 included, classification.
void ImportLayerQuery(const TVLPG_EDinColDP& P, TVClass_LogLayerQuery& Q) {
  if (P.SVQueryType == 1) {
    Q.SetLayerQueryType(dloglqt_singlequery);
  } else {
    Q.SetLayerQueryType(dloglqt_operation);
    Q.LayerQueryOperation()->SetOperationType(P.SVQueryType == 2   ? dloglct_generalisation
                                              : P.SVQueryType == 3 ? dloglct_profiletype
                                                                   : dloglct_classification);
  }
  // The single query is filled even when an operation was chosen above, and the operation's file
  // and ID below even for a single query; the type alone decides between them.
  TVClass_LogLayerSingleQuery* single = Q.LayerSingleQuery();
  single->SetQueryField(P.SVQueryField);
  single->SetQueryDefinition(P.SVQueryDef);
  if (TVClass_GraphicSign* sign = single->QuerySign()) {
    TVClass_MergedSign* defs = sign->GetSignDefs();
    // The record holds one sign table and two sign numbers, so both main signs come from the same
    // table, each with intensity 1.
    defs->SetSignTab(P.SVQuerySign.SignTab);
    defs->GetMainSign1()->SetIndex(quint16(P.SVQuerySign.SignNr1));
    defs->GetMainSign1()->SetIntensity(1);
    defs->GetMainSign2()->SetIndex(quint16(P.SVQuerySign.SignNr2));
    defs->GetMainSign2()->SetIntensity(1);
    sign->GetColors()->SetBackColor(qint32(P.SVQuerySign.BackCol));
    sign->GetColors()->SetSignColor(qint32(P.SVQuerySign.PenCol));
    sign->GetColors()->SetUserDefined(true);
  }
  // These two fields belong to the operation branch and complete the operation type set at the
  // top.
  Q.LayerQueryOperation()->SetOperationFileName(P.SVQueryFile);
  Q.LayerQueryOperation()->SetOperationID(P.SVQueryID);
}

// Both template types are deduced from the import function, so a callback names only that
// function. Settings of another class fail the cast and stay unchanged.
template <class C, class R>
void Apply(void (*AImport)(const R&, C&), const R& AParams, TV_Vardok& ASettings) {
  if (auto* settings = dynamic_cast<C*>(&ASettings)) AImport(AParams, *settings);
}

// The comma expression runs the installation while this constant is initialised; its value true is
// not used for anything else.
[[maybe_unused]] const bool kInstalled = (InstallLegacyLogSettingsImports(), true);

}  // namespace

// Fills the data source, the graphic and the text of a log in turn. The line records LNGrenze,
// LNRand and LNAnstrich each serve several parts, so one stored line style can show up in the
// borehole, the special elements, the table and the text.
void ImportLegacyLogParams(const TVLPG_EDinColDP& P, TVClass_Log& Log) {
  TVClass_LogDataSource* source = Log.LogDataSource();
  source->SetDataSource(DataSourceText(P));
  source->SetSignSourceType(P.SignSVQuery ? dlogsst_query : dlogsst_data);
  ImportLayerQuery(P, *source->LayerQuery());

  TVClass_LogGraphic* graphic = Log.LogGraphic();
  // Only 1 means the borehole drawing; any other number gives the table. Both branches are still
  // filled below.
  graphic->SetDrawType(P.ColDrawType == 1 ? dlogdt_Borhole : dlogdt_table);
  TVClass_LogLayers* layers = graphic->LogBorhole()->LogLayers();
  // The record stores the negative, so NoDrawCol true turns the layers off.
  layers->SetDrawLayers(!P.NoDrawCol);
  layers->SetLogTRC(P.TrcDrvBS);
  // A stored width of 0 stands for automatic. In that case the fixed width is not written and
  // keeps its default; 12 would switch automatic off and store 12.
  layers->SetLogWidthAuto(P.TrcDrvBSWide == 0);
  if (P.TrcDrvBSWide != 0) layers->SetLogWidth(P.TrcDrvBSWide);
  TVClass_MainLayers* main = layers->MainLayers();
  main->SetDrawColors(P.BSColDraw);
  main->SetTransparent(P.BSTransparent);
  main->SetSignPenWidth(P.SignLineWide);
  // Numbers 1 to 5 are taken over as sign types; 0 and anything above 5 become automatic.
  main->LayerSign()->SetSignType(Numbered(P.TrcDrvBSArt, 5, dlogst_auto));
  main->LayerSignLevel()->SetMergedLevel(P.WhatSignUse);
  Line(P.LNGrenze, main->LayerBorders()->Boundaries());
  Line(P.LNRand, main->LayerBorders()->Sides());

  TVClass_LogSpecialElements* special = graphic->LogSpecialElements();
  special->LogPlasticity()->SetDrawPlasticity(P.KSDraw);
  // The record has just a colour for this line, so its style and width stay as they are.
  if (TVClass_Line* line = special->LogPlasticity()->LineType()) line->SetColor(qint32(P.KSColor));
  special->LogLines()->SetDrawLines(P.DrawVertLine);
  // The special lines have no line records of their own and borrow the side line for the centre
  // and the boundary line for the bottom.
  Line(P.LNRand, special->LogLines()->CenterLine());
  Line(P.LNGrenze, special->LogLines()->BottomLine());
  special->LogFilters()->SetDrawFilters(P.BSDrawFilter);

  TVClass_LogTable* table = graphic->LogTable();
  // Table types 1 to 3 are taken over; other numbers fall back to the plain table.
  table->SetTableType(Numbered(P.TabUmrType, 3, dlogtt_table));
  Line(P.LNGrenze, table->Boundaries());
  Line(P.LNRand, table->Sides());
  Line(P.LNAnstrich, table->Ticks());
  if (TVClass_SignOutLine* fill = table->SignOutLine()) ImportLegacyRasterFill(P.TabUmrFill, *fill);

  TVClass_LogText* text = Log.LogText();
  TVClass_LogTextOptions* options = text->LogTextOptions();
  options->SetTextTRC(P.TrcDrvTxArt);
  options->SetDrawDepth(P.TXTeufe);
  options->SetAbsoluteDepth(P.TXTeufeNN);
  options->SetDrawData(P.TXGeologie);
  options->SetDepthRelatedComponents(P.DepthRelSubs);
  options->SetTextAlignTRC(P.TrcDrvTxAlign);
  Line(P.LNAnstrich, options->TextTicks());
  TVClass_LogTextMacro* macro = text->LogTextMacro();
  macro->SetTextType(static_cast<TWB_WhatText>(P.TXWhat));
  macro->SetTextMacro(P.TXFormel);
  macro->SetIgnoreBackSlashInDBFields(P.IgnDBBS);
  macro->SetReduce(P.TXReducEqual);
  if (TVClass_Font* font = text->Schriftart()) {
    // The conversion comes first because the angle test below reads the converted font, not the
    // record.
    ImportLegacyFont(P.TXFont, P.TXFontC, *font);
    // The record stores opacity and the font transparency, hence the negation.
    font->SetTransparent(!P.TXFontOpaque);
    // Turned layer texts are centred on their layer.
    if (font->FontAngle() != 0) font->SetTextAlign(6);
  }
}

// The source version, scale and graphic options are copied in turn; the hide flags of the record
// turn into draw flags.
void ImportLegacyWellParams(const TVLPG_EAusbauDP& P, TVClass_Well& Well) {
  TVClass_WellHorScale* scale = Well.WellHorScale();
  scale->SetScale(P.ASBHorScale);
  scale->SetBoreHolePercent(P.ASBHorScaleKorr);
  // A constant width of 0 means none was set, and the scale keeps its defaults. Otherwise the
  // value is stored times ten: 3 becomes 30.
  if (P.ASBHorConst != 0) {
    scale->SetUseConstantWide(true);
    scale->SetConstantWide(quint16(P.ASBHorConst * 10));
  }
  Well.WellSourceOptions()->SetWellSource_VersionName(P.DrawVersion);
  TVClass_WellGraphicOptions* graphic = Well.WellGraphicOptions();
  graphic->SetWellTRC(P.TrcDrvASB);
  graphic->SetDrawColors(P.ASBColDraw);
  graphic->SetSignPenWidth(P.SignLineWide);
  graphic->SetDrawWallThickness(P.ASBDrawWand);
  graphic->SetWallColor(qint32(P.ASBWandColor));
  // HideBohrl and HideSEinb say what to leave out, while the settings say what to draw, so both
  // are negated.
  graphic->SetDrawBorehole(!P.HideBohrl);
  graphic->SetDrawSpecialCasing(!P.HideSEinb);
  // Style and colour of the casing line are not touched; the record supplies a width alone.
  if (TVClass_Line* casing = graphic->Lines()->CasingLineOptions()) {
    casing->SetExtendedPen(false);
    casing->SetWidth(quint8(P.ASBLineWide));
  }
}

void ImportLegacyDepthScaleParams(const TVLPG_EMSkalaDP& P, TVClass_DepthScale& Scale) {
  TVClass_DepthScaleAxis* axis = Scale.Axis();
  // 1 runs down, 2 runs up, and any other number gives the absolute scale.
  axis->SetDirection(P.MSTyp == 1 ? dsc_down : P.MSTyp == 2 ? dsc_up : dsc_absolute);
  axis->SetStep(P.MSStep);
  // The limits below are stored even when MSUseO is off, so they are kept although the user range
  // is not in use.
  axis->SetUserRange(P.MSUseO);
  axis->SetRangeFrom(P.MSBeg);
  axis->SetRangeTo(P.MSEnd);
  axis->SetAnzahlTeil(P.MSTeil);
  TVClass_DepthScaleText* text = Scale.Text();
  // Any value but 0 puts the ticks on the left.
  text->SetTickOrientation(P.MSOrient != 0 ? dsto_left : dsto_right);
  Font(P.TXFont, P.TXFontC, text->Schriftart());
  text->SetAnzKomma(P.TXKomma);
  TVClass_DepthScaleGraphic* graphic = Scale.Graphic();
  graphic->SetDrawType(P.MSMess ? dsdt_rectangles : dsdt_simple);
  if (TVClass_Line* axisLine = graphic->AxisLine()) axisLine->SetColor(qint32(P.MSColSk));
  // Main and help ticks share the one tick colour of the record. Either tick, or its line, may be
  // null and is then skipped.
  for (TVClass_TickLine* tick : {graphic->MainTick(), graphic->HelpTick()})
    if (tick && tick->Line()) tick->Line()->SetColor(qint32(P.MSColAn));
}

// Copies the source table, the text options and the graphic options; symbols and ticks get
// separate colours and keep the rest of their line settings.
void ImportLegacyGWaterParams(const TVLPG_EGrundwDP& P, TVClass_GWater& Water) {
  Water.GWaterDataSource()->SetDataSource(DataSourceText(P));
  TVClass_GWaterTextOptions* text = Water.TextOptions();
  text->SetDrawDepth(P.GWTiefe);
  text->SetAbsoluteDepth(P.GWNN);
  text->SetDecimals(P.TXKomma);
  text->SetDrawData(P.GWText);
  text->SetDrawDataExt(P.GWText2);
  if (TVClass_Font* font = text->Schriftart()) {
    ImportLegacyFont(P.TXFont, P.TXFontC, *font);
    // As with the layer texts of a log, the stored flag means opaque and has to be turned round.
    font->SetTransparent(!P.TXFontOpaque);
  }
  TVClass_GWaterGraphicOptions* graphic = Water.GraphicOptions();
  graphic->SetDrawTicks(P.GWAnstriche);
  graphic->SetAutoXWide(P.GWCorrBreite);
  if (TVClass_Line* symbols = graphic->Symbols()) symbols->SetColor(qint32(P.GWDRColor));
  if (TVClass_Line* ticks = graphic->Ticks()) ticks->SetColor(qint32(P.GWASColor));
}

void ImportLegacySamplesParams(const TVLPG_EProbenDP& P, TVClass_Samples& Samples) {
  Samples.SampleSourceOptions()->SetProbenarten(P.PBArten);
  Samples.SampleSourceOptions()->SetProbenartenExl(P.PBArtenAsExcl);
  TVClass_SampleDrawType* draw = Samples.SampleDrawType();
  // 1 selects the graphic and any other number the table; the options of both are filled below.
  draw->SetDrawType(P.PrbDrawType == 1 ? dsmpdt_graphic : dsmpdt_table);
  draw->SetAutoXWide(P.PBCorrBreite);
  TVClass_SampleGraphicOptions* options = draw->SampleGraphicOptions();
  TVClass_SampleGraphic* graphic = options->SampleGraphic();
  graphic->SetSampleTRC(P.TrcDrvPB);
  graphic->SetDrawColors(P.PBColDraw);
  graphic->SetDrawTicks(P.TXAnstrich);
  graphic->SetDrawIntervall(P.PBDrawInt);
  graphic->SetRectangleWidth(quint16(P.TrcDrvPBWide));
  // A height of 0 means the sample is as high as its interval. A stored 5 turns that off and sets
  // a rectangle height of 5; with 0 the rectangle height keeps its default.
  graphic->SetUseIntervallHeight(P.TrcDrvPBHigh == 0);
  if (P.TrcDrvPBHigh != 0) graphic->SetRectangleHeight(quint16(P.TrcDrvPBHigh));
  Line(P.LNGrenze, options->BottomTick());
  Line(P.LNAnstrich, options->DepthTick());
  TVClass_SampleTable* table = draw->SampleTable();
  // Pairs each stored line with its target so that the style change below applies to boundaries,
  // sides and ticks alike.
  const std::pair<const TVLBT_BaseLineParam*, TVClass_Line*> tableLines[] = {
      {&P.LNGrenze, table->Boundaries()}, {&P.LNRand, table->Sides()}, {&P.LNAnstrich, table->Ticks()}};
  for (const auto& [legacy, line] : tableLines) {
    // The conversion has to come before the style change, which would otherwise be replaced by the
    // stored style.
    Line(*legacy, line);
    // Without ticks the table draws no lines at all.
    if (line && !P.TXAnstrich) line->SetStyle(0);
  }
  TVClass_SampleText* text = Samples.SampleText();
  TVClass_SampleTextOptions* textOptions = text->SampleTextOptions();
  textOptions->SetTextTRC(P.TrcDrvTxArt);
  textOptions->SetDrawData(P.TXText);
  textOptions->SetTextAlignTRC(P.TrcDrvTxAlign);
  textOptions->SetAllowOverlapping(P.PBIgnoreLapp);
  // The text type is fixed to the user macro, so that the formula stored in TXFormel supplies the
  // text.
  text->SampleTextMacro()->SetTextType(dstmt_user);
  text->SampleTextMacro()->SetTextMacro(P.TXFormel);
  Font(P.TXFont, P.TXFontC, text->Schriftart());
}

void ImportLegacySymbolLogParams(const TVLPG_ESonderDP& P, TVClass_SymbolLog& Log) {
  // The source table follows the same automatic rule as in the log and ground water records; the
  // group code is copied as it stands.
  Log.SymbolLogDataSource()->SetDataSource(DataSourceText(P));
  Log.SymbolLogDataSource()->SetGroupCode(P.SpezCode);
  if (TVClass_Line* line = Log.LineType()) line->SetColor(qint32(P.DrawColor));
}

namespace {

// The axis lines, main ticks and help ticks of both axes of a data sequence.
void ImportAxisLines(const TVLBT_BaseLineParam& AAxis, const TVLBT_BaseLineParam& AMain,
                     const TVLBT_BaseLineParam& AHelp, TVClass_AxisGraphic* AGraphic) {
  // A missing axis graphic, axis or tick is passed over, so a partly built axis still receives the
  // lines it can hold.
  if (!AGraphic) return;
  for (TVClass_Axis* axis : {AGraphic->TopLeft(), AGraphic->BottomRight()}) {
    if (!axis) continue;
    Line(AAxis, axis->AxisLine());
    if (axis->MainTick()) Line(AMain, axis->MainTick()->Line());
    if (axis->HelpTick()) Line(AHelp, axis->HelpTick()->Line());
  }
}

}  // namespace

void ImportLegacyDataSeqParams(const TVLPG_ESondiDP& P, TVClass_DataSeq& Seq) {
  TVClass_DataSeqSeries* series = Seq.Serien();
  // Without a series list nothing is imported at all, neither the axes nor the layout.
  if (!series) return;
  // The record describes exactly one sequence, so existing series are removed before the new one
  // is added; a second import therefore replaces the first instead of adding to it.
  series->FreeAll();
  TVClass_DataSeqSerie* serie = series->AddSerie();
  TVClass_DataSeqParam* param = serie->ParamDef();
  // In automatic mode the stored name is dropped, as DataSourceText does for table names.
  param->SetParamName(P.ActTabAuto ? QString() : P.SondiName);
  param->SetProbenarten(P.PBArten);
  param->SetProbenartenExl(P.PBArtenAsExcl);
  ConvertFirstDatSelectionToPreSelection(P.MessSelections.get(), param->PreSelection());
  TVClass_DataSeqGraphic* graphic = serie->Graphic();
  // 1 is a curve, 2 bars, 3 a table, and every other number symbols. Curve, table and symbol
  // settings are all filled below in any case.
  graphic->SetDrawType(P.SOTypVerb == 1   ? dsqdt_Curve
                       : P.SOTypVerb == 2 ? dsqdt_bar
                       : P.SOTypVerb == 3 ? dsqdt_table
                                          : dsqdt_symbols);
  graphic->Curve()->SetCloseToAxis(P.SOLineToNull);
  if (TVClass_SignOutLine* fill = graphic->Curve()->SignOutLine()) ImportLegacyRasterFill(P.SOFill, *fill);
  TVClass_DataSeqTable* table = graphic->Tabelle();
  // SOWertWHor asks for values, but type 4 suppresses them here. Type 3 with the flag set draws
  // the values; type 4 with the same flag does not, although the link below still receives the
  // flag.
  table->SetDrawValues(P.SOWertWHor && P.SOTypVerb != 4);
  table->SetUseNullValues(P.SOWertDNull);
  table->SetInterpretValues(P.SOWertINull);
  // The one value font and value line of the record serve the table, the peak values and the link.
  Font(P.SOWertFont, P.SOWertFontC, table->Schriftart());
  Line(P.SOWertLine, table->Zwischenlinie());
  if (TVClass_GraphicSymbol* symbol = graphic->Symbol()->Symbol()) ImportLegacySymbol(P.SymbParam, *symbol);
  graphic->Symbol()->SetXWide(P.SOPointWideX);
  graphic->Symbol()->SetYWide(P.SOPointWideY);
  TVClass_DataSeqPeakValues* peaks = graphic->Ausreisser();
  peaks->SetDrawValues(P.SOWertOverX);
  Font(P.SOWertFont, P.SOWertFontC, peaks->Schriftart());
  Line(P.SOWertLine, peaks->Anstrich());
  TVClass_DataSeqLink* link = graphic->Link();
  // A link needs a second parameter, so a non-empty second name is what turns it on.
  link->SetUseLink(!P.SecSondiName.isEmpty());
  link->SetDrawValues(P.SOWertWHor);
  if (TVClass_DataSeqParam* second = link->ParamDef()) {
    second->SetParamName(P.SecSondiName);
    second->SetProbenarten(P.SecPBArten);
    second->SetProbenartenExl(P.SecPBArtenAsExcl);
    ConvertFirstDatSelectionToPreSelection(P.SecMessSelections.get(), second->PreSelection());
  }
  Line(P.SOWertLine, link->Line());
  Font(P.SOWertFont, P.SOWertFontC, link->Schriftart());
  link->SetAnzahlKomma(P.SODiffKomma);

  TVClass_ValueAxis* valueAxis = Seq.ParameterAchse();
  TVClass_ValueAxisParams* scale = valueAxis->Skala();
  // A logarithmic axis kept its decimals where the step stood.
  scale->SetStep(P.SOHorLogScale ? P.SOHorKomma : P.SOHorStep);
  scale->SetAnzahlTeil(P.SOHorTeil);
  scale->SetUserRange(P.SOHorUser);
  scale->SetUserVon(P.SOHorUserVon);
  scale->SetUserBis(P.SOHorUserBis);
  // The spacing is stored times ten: 5 becomes 50.
  scale->SetUserAbstCMM(qint16(P.SOHorAbstand * 10));
  scale->SetLogScale(P.SOHorLogScale);
  scale->SetSpiegel(P.SOHorSpiegel);
  valueAxis->Beschriftung()->SetDrawText(P.SOHorText);
  valueAxis->Beschriftung()->SetAnzKomma(P.SOHorKomma);
  Font(P.SOGittFont, P.SOGittFontC, valueAxis->Beschriftung()->Schriftart());
  // The lines are taken crosswise. The axis line of the value axis uses the vertical main line,
  // while its ticks use the horizontal records; the depth axis below does the reverse.
  ImportAxisLines(P.SOVerMainLine, P.SOHorMainLine, P.SOHorHelpLine, valueAxis->Darstellung());
  // Called once the value axis is completely set and the series exists, because the series take
  // this axis as their master.
  Seq.ParamAxisChange();

  TVClass_DepthAxis* depthAxis = Seq.TiefenAchse();
  depthAxis->Skala()->SetStep(P.SOVerStep);
  depthAxis->Skala()->SetAnzahlTeil(P.SOVerTeil);
  depthAxis->Beschriftung()->SetDrawText(P.SOVerText);
  depthAxis->Beschriftung()->SetAbsTiefe(P.SOVerNN);
  depthAxis->Beschriftung()->SetAnzKomma(P.SOVerKomma);
  Font(P.SOGittFont, P.SOGittFontC, depthAxis->Beschriftung()->Schriftart());
  ImportAxisLines(P.SOHorMainLine, P.SOVerMainLine, P.SOVerHelpLine, depthAxis->Darstellung());

  TVClass_DataSeqLayout* layout = Seq.Layout();
  TVClass_DataSeqGrid* grid = layout->Gitter();
  grid->SetBisEndtiefe(P.SOGittEndLen);
  grid->SetVordergrund(P.SOGittVorder);
  // The same crossing holds for the grid: horizontal grid lines use the SOVer records, which
  // belong to the depth steps, and vertical ones the SOHor records. The border line shares the
  // vertical grid's main line.
  Line(P.SOVerMainLine, grid->GridHor()->MainLine());
  Line(P.SOVerHelpLine, grid->GridHor()->HelpLine());
  Line(P.SOHorMainLine, grid->GridVer()->MainLine());
  Line(P.SOHorHelpLine, grid->GridVer()->HelpLine());
  Line(P.SOHorMainLine, grid->Begrenzungslinie());
  if (TVClass_SignOutLine* back = layout->BackFill()) ImportLegacyRasterFill(P.GittFill, *back);
  layout->SeqCaption()->SetDrawCaption(P.SOHeaderDraw);
  Font(P.SOCaptFont, P.SOCaptFontC, layout->SeqCaption()->Schriftart());
}

void ImportLegacyAttributeDef(const TSObject& AAttributeDef, TV_Vardok& AGraphicAttributes) {
  const auto* legacy = dynamic_cast<const TLTO_LTP*>(&AAttributeDef);
  auto* attributes = dynamic_cast<TVClass_GraphicAttributes*>(&AGraphicAttributes);
  // Definitions of another class, attributes of another class, and a missing or empty type list
  // all leave the attributes unchanged.
  if (!legacy || !attributes || !legacy->LTP_LocTypes || legacy->LTP_LocTypes->Count() == 0) return;
  // The definitions are converted into a temporary tree, held here only until the function
  // returns.
  auto definitions = TVClass_ObjectTypeDefinitions::CreateRoot();
  AssignLegacyObjectTypeDefinitions(*legacy, definitions.get());
  // Counted again after the conversion, since a filled legacy list does not by itself promise a
  // converted object type. Further types after the first are not used.
  if (definitions->ObjectTypeCount() > 0) attributes->SetFromObjectType(definitions->ObjectTypeAt(0));
}

// Plain assignments of fixed functions, so calling this again just writes the same entries.
void InstallLegacyLogSettingsImports() {
  LegacyAttributeDefImport() = &ImportLegacyAttributeDef;
  // Must stay a reference: a copy would be filled and thrown away, and the shared table would
  // remain as it was.
  TLegacyLogSettingsImports& imports = LegacyLogSettingsImports();
  imports.Log = [](const TVLPG_EDinColDP& P, TV_Vardok& S) { Apply(&ImportLegacyLogParams, P, S); };
  imports.Well = [](const TVLPG_EAusbauDP& P, TV_Vardok& S) { Apply(&ImportLegacyWellParams, P, S); };
  imports.DepthScale = [](const TVLPG_EMSkalaDP& P, TV_Vardok& S) { Apply(&ImportLegacyDepthScaleParams, P, S); };
  imports.GWater = [](const TVLPG_EGrundwDP& P, TV_Vardok& S) { Apply(&ImportLegacyGWaterParams, P, S); };
  imports.Samples = [](const TVLPG_EProbenDP& P, TV_Vardok& S) { Apply(&ImportLegacySamplesParams, P, S); };
  imports.SymbolLog = [](const TVLPG_ESonderDP& P, TV_Vardok& S) { Apply(&ImportLegacySymbolLogParams, P, S); };
  imports.DataSeq = [](const TVLPG_ESondiDP& P, TV_Vardok& S) { Apply(&ImportLegacyDataSeqParams, P, S); };
  // The time series chart is converted elsewhere but registered here, with the same type check
  // through Apply.
  imports.Chart = [](const TVLPG_GRFChartParam& P, TV_Vardok& S) { Apply(&ImportLegacyTimeSeriesChart, P, S); };
}
