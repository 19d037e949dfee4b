/*
 * Rebuilds older drawings, layout lists and scene lists from a sequential stream. The elements
 * form a class hierarchy in which Load first calls the base class and then reads its own fields;
 * log columns add a parameter record, read by free functions that the scenes use as well. Fields
 * that came with later versions are guarded by tests on the loaded graphic version, which the
 * container's header sets before its contents are read. Nothing in the stream marks a field, so
 * one read too many or too few shifts everything after it. Nested objects are created by class id,
 * which needs the registration at the end.
 */
#include "framework/persistent/legacy/legacy_graphics.h"

#include <optional>

namespace {
// Consumes one byte; any value other than 0 counts as true.
bool ReadBool(TSReader& r) { return r.ReadByte() != 0; }
}  // namespace

// ---- Log-column parameter records --------------------------------------------------------

void ReadEDinColDP(TSReader& r, TVLPG_EDinColDP& v) {
  v.ActTabDesc = r.ReadDescriptor();
  v.ActTabAuto = ReadBool(r);
  v.ActQBEDesc = r.ReadDescriptor();
  // Not in the stream. It is set here, like the scale defaults below, so that a reused record
  // holds no old value.
  v.NullBased = false;
  v.ColDrawType = r.ReadByte();
  SetScaleDefault(v.DlgScaleP, v.DlgExtScaleP);
  v.TrcDrvBS = r.ReadByte();
  v.TrcDrvBSArt = r.ReadByte();
  // Streams below version 0.9 may only use 0 to 2: a stored 3 becomes 0 there but stays 3 from 0.9
  // on.
  if (v.TrcDrvBSArt > 2 && CADGRFBelow(0, 9)) v.TrcDrvBSArt = 0;
  v.TrcDrvBSWide = r.ReadInt16();
  v.BSColDraw = ReadBool(r);
  v.TrcDrvTxArt = r.ReadByte();
  v.TrcDrvTxAlign = r.ReadByte();
  v.TXWhat = r.ReadByte();
  v.TXFormel = r.ReadString();
  v.TXReducEqual = ReadBool(r);
  v.TXTeufe = ReadBool(r);
  v.TXTeufeNN = ReadBool(r);
  v.TXGeologie = ReadBool(r);
  ReadLogFont(r, v.TXFont);
  v.TXFontC = r.ReadUInt32();
  v.TXFontOpaque = ReadBool(r);
  ReadBaseLineParam(r, v.LNRand);
  ReadBaseLineParam(r, v.LNGrenze);
  ReadBaseLineParam(r, v.LNAnstrich);
  v.TabUmrType = r.ReadByte();
  ReadRasterFillParam(r, v.TabUmrFill);
  v.KSDraw = ReadBool(r);
  v.KSColor = r.ReadUInt32();
  v.BSDrawFilter = ReadBool(r);
  v.SignLineWide = r.ReadByte();
  v.WhatSignUse = r.ReadByte();
  v.NoDrawCol = ReadBool(r);
  v.DrawVertLine = ReadBool(r);
  v.BSTransparent = ReadBool(r);
  v.DepthRelSubs = ReadBool(r);
  v.IgnDBBS = ReadBool(r);
  // The query block exists from minor version 15 on. For older streams the other branch sets the
  // same fields to neutral values and reads nothing, so the record is fully defined either way.
  if (CADGRFLo() >= 15) {
    v.SignSVQuery = ReadBool(r);
    v.SVQueryType = r.ReadByte();
    v.SVQueryField = r.ReadString();
    v.SVQueryDef = r.ReadString();
    v.SVQuerySign.SignTab = r.ReadDescriptor();
    v.SVQuerySign.SignNr1 = r.ReadInt16();
    v.SVQuerySign.SignNr2 = r.ReadInt16();
    v.SVQuerySign.PenCol = r.ReadUInt32();
    v.SVQuerySign.BackCol = r.ReadUInt32();
    v.SVQueryFile = r.ReadString();
    v.SVQueryID = r.ReadInt16();
  } else {
    v.SignSVQuery = false;
    v.SVQueryType = 0;
    v.SVQueryField.clear();
    v.SVQueryDef.clear();
    SetQuerySignDefault(v.SVQuerySign);
    v.SVQueryFile.clear();
    v.SVQueryID = 0;
  }
  // The spare bytes at the end of the record are present in every version. Whoever reads the
  // record next depends on their being consumed, and the count differs from record to record.
  r.Skip(9);
}

void ReadEProbenDP(TSReader& r, TVLPG_EProbenDP& v) {
  v.PrbDrawType = r.ReadByte();
  SetScaleDefault(v.DlgScaleP, v.DlgExtScaleP);
  v.TrcDrvPB = r.ReadByte();
  v.TrcDrvPBArt = r.ReadByte();
  v.TrcDrvPBWide = r.ReadInt16();
  // A stored width of 0 means none was given and becomes 20; any other value is kept as read.
  if (v.TrcDrvPBWide == 0) v.TrcDrvPBWide = 20;
  v.TrcDrvPBHigh = r.ReadInt16();
  v.PBColDraw = ReadBool(r);
  v.PBDrawInt = ReadBool(r);
  v.PBArten = r.ReadString();
  v.TrcDrvTxArt = r.ReadByte();
  v.TrcDrvTxAlign = r.ReadByte();
  // Alignment 0 is likewise replaced, by 3.
  if (v.TrcDrvTxAlign == 0) v.TrcDrvTxAlign = 3;
  v.TXText = ReadBool(r);
  v.TXFormel = r.ReadString();
  v.TXTeufeNN = ReadBool(r);
  v.TXAnstrich = ReadBool(r);
  ReadLogFont(r, v.TXFont);
  v.TXFontC = r.ReadUInt32();
  ReadBaseLineParam(r, v.LNGrenze);
  ReadBaseLineParam(r, v.LNAnstrich);
  ReadBaseLineParam(r, v.LNRand);
  v.PBCorrBreite = ReadBool(r);
  v.PBIgnoreLapp = ReadBool(r);
  v.PBArtenAsExcl = ReadBool(r);
  r.Skip(13);
}

void ReadESondiDP(TSReader& r, TVLPG_ESondiDP& v) {
  v.SondiName = r.ReadString();
  v.ActTabAuto = ReadBool(r);
  SetScaleDefault(v.DlgScaleP, v.DlgExtScaleP);
  v.SOVerStep = r.ReadReal();
  v.SOVerTeil = r.ReadByte();
  v.SOVerText = ReadBool(r);
  v.SOVerNN = ReadBool(r);
  v.SOVerKomma = r.ReadByte();
  ReadBaseLineParam(r, v.SOVerMainLine);
  ReadBaseLineParam(r, v.SOVerHelpLine);
  v.SOHorStep = r.ReadReal();
  v.SOHorTeil = r.ReadByte();
  v.SOHorLogScale = ReadBool(r);
  v.SOHorSpiegel = ReadBool(r);
  v.SOHorUser = ReadBool(r);
  v.SOHorUserVon = r.ReadReal();
  v.SOHorUserBis = r.ReadReal();
  v.SOHorAbstand = r.ReadInt16();
  v.SOHorText = ReadBool(r);
  v.SOHorKomma = r.ReadByte();
  ReadBaseLineParam(r, v.SOHorMainLine);
  ReadBaseLineParam(r, v.SOHorHelpLine);
  v.SOGittVorder = ReadBool(r);
  ReadLogFont(r, v.SOGittFont);
  v.SOGittFontC = r.ReadUInt32();
  v.SOHeaderDraw = ReadBool(r);
  ReadLogFont(r, v.SOWertFont);
  v.SOWertFontC = r.ReadUInt32();
  v.SOWertWHor = ReadBool(r);
  v.SOWertOverX = ReadBool(r);
  v.SOWertCenter = ReadBool(r);
  v.SOWertDNull = ReadBool(r);
  v.SOWertINull = ReadBool(r);
  ReadBaseLineParam(r, v.SOWertLine);
  v.SOTypVerb = r.ReadByte();
  v.SOPointWideX = r.ReadInt16();
  // Zero and negative widths are both replaced by 10.
  if (v.SOPointWideX <= 0) v.SOPointWideX = 10;
  v.SOCaptFontC = r.ReadUInt32();
  v.SOPointWideY = r.ReadInt16();
  ReadRasterFillParam(r, v.SOFill);
  v.SOLineToNull = ReadBool(r);
  v.SOGittEndLen = ReadBool(r);
  // The defaults are set before the version test, so streams below minor version 11 end up with a
  // usable grid fill, symbol and caption font. Newer streams overwrite them in the block below.
  SetRasterFillDefault(v.GittFill);
  v.GittFill.PenInd = 0;
  SetSymbolDefault(v.SymbParam);
  // Older streams have no caption font of their own, so the caption takes over the grid font.
  v.SOCaptFont = v.SOGittFont;
  v.SOCaptFontC = v.SOGittFontC;
  v.PBArten.clear();
  v.SecSondiName.clear();
  v.SecPBArten.clear();
  v.SODiffKomma = 0;
  if (CADGRFLo() >= 11) {
    ReadRasterFillParam(r, v.GittFill);
    ReadSymbolParam(r, v.SymbParam);
    ReadLogFont(r, v.SOCaptFont);
    v.PBArten = r.ReadString();
    v.SecSondiName = r.ReadString();
    v.SecPBArten = r.ReadString();
    v.SODiffKomma = r.ReadByte();
  }
  // These two flags follow in every version, after the optional block and before the optional
  // selections; they cannot be moved into either test.
  v.PBArtenAsExcl = ReadBool(r);
  v.SecPBArtenAsExcl = ReadBool(r);
  // Cleared first, so that loading an older stream into a used record does not keep the previous
  // selections.
  v.MessSelections.reset();
  v.SecMessSelections.reset();
  if (CADGRFLo() >= 14) {
    v.MessSelections = GetAs<TIVO_Selections>(r);
    v.SecMessSelections = GetAs<TIVO_Selections>(r);
  }
  // Called for every version, because older streams leave both pointers null at this point.
  EnsureOneDatSelection(v.MessSelections);
  EnsureOneDatSelection(v.SecMessSelections);
  r.Skip(13);
}

void TWBO_DSTransOpt::Load(TSReader& r) {
  TabType = r.ReadByte();
  UseText = ReadBool(r);
  TransKey = r.ReadString();
  TxAlign = r.ReadByte();
}

void ReadEAusbauDP(TSReader& r, TVLPG_EAusbauDP& v) {
  SetScaleDefault(v.DlgScaleP, v.DlgExtScaleP);
  v.ASBHorScale = r.ReadWord();
  v.ASBHorScaleKorr = r.ReadByte();
  v.ASBHorAutoScale = ReadBool(r);
  v.TrcDrvASB = r.ReadByte();
  v.TrcDrvASArt = r.ReadByte();
  v.ASBColDraw = ReadBool(r);
  v.ASBDrawWand = ReadBool(r);
  v.ASBWandColor = r.ReadUInt32();
  v.ASBLineWide = r.ReadInt16();
  v.TrcDrvTxArt = r.ReadByte();
  v.TXTeufe = ReadBool(r);
  v.TXTeufeNN = ReadBool(r);
  // The byte has to be consumed although its value is dropped; TXDummy is 0 whatever was stored.
  r.ReadByte();
  v.TXDummy = 0;
  v.TXTransOpt = GetAs<TColl>(r);
  ReadLogFont(r, v.TXFont);
  v.TXFontC = r.ReadUInt32();
  v.ASBHorConst = r.ReadByte();
  v.SignLineWide = r.ReadByte();
  // Streams below minor version 8 lack these fields and get automatic distances with all values 0.
  v.ASBAutoDist = true;
  v.ASBDistanzen = {};
  if (CADGRFLo() >= 8) {
    v.ASBAutoDist = ReadBool(r);
    // The array length fixes how many 16-bit numbers are consumed, so resizing ASBDistanzen would
    // change the format. The same goes for HideRT below.
    for (qint16& d : v.ASBDistanzen) d = r.ReadInt16();
  }
  v.HideBohrl = ReadBool(r);
  v.HideSEinb = ReadBool(r);
  for (bool& h : v.HideRT) h = ReadBool(r);
  r.Skip(3);
  // Not stored in the stream, hence emptied rather than read.
  v.DrawVersion.clear();
}

void ReadEGrundwDP(TSReader& r, TVLPG_EGrundwDP& v) {
  v.ActTabDesc = r.ReadDescriptor();
  v.ActTabAuto = ReadBool(r);
  v.GWTrc = r.ReadByte();
  ReadLogFont(r, v.TXFont);
  v.TXFontC = r.ReadUInt32();
  v.GWTiefe = ReadBool(r);
  v.GWNN = ReadBool(r);
  v.GWText = ReadBool(r);
  v.TXKomma = r.ReadByte();
  v.GWAnstriche = ReadBool(r);
  v.GWASColor = r.ReadUInt32();
  v.GWDRColor = r.ReadUInt32();
  v.GWCorrBreite = ReadBool(r);
  v.TXFontOpaque = ReadBool(r);
  v.GWText2 = ReadBool(r);
  r.Skip(13);
}

void ReadEMSkalaDP(TSReader& r, TVLPG_EMSkalaDP& v) {
  v.MSTyp = r.ReadByte();
  v.MSOrient = r.ReadByte();
  v.MSColSk = r.ReadUInt32();
  v.MSColAn = r.ReadUInt32();
  v.MSMess = ReadBool(r);
  v.MSStep = r.ReadReal();
  v.MSUseO = ReadBool(r);
  v.MSBeg = r.ReadReal();
  v.MSEnd = r.ReadReal();
  v.MSTeil = r.ReadByte();
  ReadLogFont(r, v.TXFont);
  v.TXFontC = r.ReadUInt32();
  v.TXKomma = r.ReadByte();
  v.MSFact = r.ReadReal();
  // A factor of 0 or less is replaced by 1, so the scale factor is positive after loading.
  if (v.MSFact <= 0) v.MSFact = 1;
  r.Skip(10);
}

void TVLPG_LTableCol::Load(TSReader& r) {
  TextMakro = r.ReadString();
  r.ReadByte();  // replaced by the next byte
  TrcNumb = r.ReadByte();
  ReadLogFont(r, TXFont);
  TXFontC = r.ReadUInt32();
  HorAlign = r.ReadByte();
  VerAlign = r.ReadByte();
  ColWide = r.ReadInt16();
  IgnDBBS = ReadBool(r);
  RemoveDups = ReadBool(r);
  ReplBS = ReadBool(r);
  r.Skip(5);
}

void ReadLTableParam(TSReader& r, TVLPG_LTableParam& v) {
  v.ActTabDesc = r.ReadDescriptor();
  v.ActTabAuto = ReadBool(r);
  v.TopMargin = r.ReadInt16();
  // Before minor version 13 a single margin was stored: a TopMargin of 5 then gives 5 on all four
  // sides. Newer streams hold the other three separately.
  if (CADGRFLo() >= 13) {
    v.BottomMargin = r.ReadInt16();
    v.LeftMargin = r.ReadInt16();
    v.RightMargin = r.ReadInt16();
  } else {
    v.BottomMargin = v.LeftMargin = v.RightMargin = v.TopMargin;
  }
  ReadBaseLineParam(r, v.LNRand);
  ReadBaseLineParam(r, v.LNHorLines);
  ReadBaseLineParam(r, v.LNVerLines);
  // Each column definition is an object of its own in this collection, TVLPG_LTableCol being the
  // registered class for it, so their number comes from the stream.
  v.ColDefs = GetAs<TColl>(r);
  v.PBArten.clear();
  v.ReportDefs.reset();
  if (CADGRFLo() >= 13) {
    v.PBArten = r.ReadString();
    // Get accepts whatever registered class the stream names, whereas GetAs asks for a particular
    // type.
    v.ReportDefs = r.Get();
  }
  v.PBArtenAsExcl = ReadBool(r);
  v.CheckEmptyLines = ReadBool(r);
  v.CheckColBeg = r.ReadByte();
  v.MessSelections.reset();
  if (CADGRFLo() >= 14) v.MessSelections = GetAs<TIVO_Selections>(r);
  // Runs outside the version test, so a table from a stream without stored selections is handled
  // as well.
  EnsureOneDatSelection(v.MessSelections);
  r.Skip(13);
}

void ReadESonderDP(TSReader& r, TVLPG_ESonderDP& v) {
  v.ActTabDesc = r.ReadDescriptor();
  v.ActTabAuto = ReadBool(r);
  v.SpezCode = r.ReadInt16();
  v.DrawColor = r.ReadUInt32();
  v.DrawText = ReadBool(r);
  ReadLogFont(r, v.TXFont);
  v.TXFontC = r.ReadUInt32();
  // The spare bytes are kept in Dummy instead of being skipped, so the array must hold at least 15
  // bytes.
  r.Read(v.Dummy.data(), 15);
}

// Stands in for ReadESonderDP when a scene was stored without this record, and therefore sets
// every field that function reads. A field added there needs a value here too.
void SetSpecialColumnDefault(TVLPG_ESonderDP& v) {
  v.ActTabDesc.clear();
  v.ActTabAuto = true;
  v.SpezCode = 16;
  v.DrawColor = 0;
  v.DrawText = false;
  SetDefaultFont(v.TXFont);
  // Has to follow SetDefaultFont, which would otherwise overwrite the weight.
  v.TXFont.lfWeight = 200;
  v.TXFontC = 0;
  v.Dummy = {};
}

// ---- Elements ------------------------------------------------------------------------------

qint32 ReadGraphicInt(TSReader& r) { return CADGRFLo() >= 10 ? r.ReadInt32() : r.ReadInt16(); }
// Graphic coordinates grew from 16 to 32 bits at minor version 10, so a rectangle takes 8 bytes
// before that and 16 from then on. Use these two helpers for every field that changed width, and a
// plain read for those that did not.
QRect ReadGraphicRect(TSReader& r) { return CADGRFLo() >= 10 ? r.Rect32Read() : r.Rect16Read(); }

// Common head of the drawing elements. Derived classes call it, directly or through their base,
// before reading anything of their own.
void TVLO_EBasis::Load(TSReader& r) {
  Ident = r.ReadByte();
  XPos = ReadGraphicInt(r);
  YPos = ReadGraphicInt(r);
  RXPos = r.ReadReal();
  RYPos = r.ReadReal();
  ObjAngle = r.ReadInt16();
  GroupRect = ReadGraphicRect(r);
  Selecte = ReadBool(r);
  Style = r.ReadWord();
  Layer = r.ReadByte();
  r.Read(BaseDummy.data(), 4);
}

// Adds the size to the common head. Boxes, groups, lines, texts, pictures and log columns all
// build on it, so an extra read here would shift each of them.
void TVLO_EBaseRectangle::Load(TSReader& r) {
  TVLO_EBasis::Load(r);
  XWide = ReadGraphicInt(r);
  YWide = ReadGraphicInt(r);
  RXWide = r.ReadReal();
  RYWide = r.ReadReal();
  MinXWide = r.ReadInt16();  // 16-bit in every version
  MinYWide = r.ReadInt16();
}

// Differs from the rectangle only in the minimum sizes, which do follow the version-dependent
// width here. Merging the two would misread one of them from minor version 10 on.
void TVLO_EBaseEllipse::Load(TSReader& r) {
  TVLO_EBasis::Load(r);
  XWide = ReadGraphicInt(r);
  YWide = ReadGraphicInt(r);
  RXWide = r.ReadReal();
  RYWide = r.ReadReal();
  MinXWide = ReadGraphicInt(r);
  MinYWide = ReadGraphicInt(r);
}

// The children come last, as a collection in which each object is created by its class id, so
// groups can contain further groups.
void TVLO_EGroup::Load(TSReader& r) {
  TVLO_EBaseRectangle::Load(r);
  WantSel = ReadBool(r);
  OriMinXWide = ReadGraphicInt(r);
  OriMinYWide = ReadGraphicInt(r);
  TheObjects = GetAs<TColl>(r);
}

// Common part of the log columns: each derived column calls this first and then reads its own
// parameter record.
void TVLO_PGElement::Load(TSReader& r) {
  TVLO_EBaseRectangle::Load(r);
  FirstPSet = ReadBool(r);
  InnRect = ReadGraphicRect(r);
  GOKBeg = ReadGraphicInt(r);
}

// Builds directly on the common head, because a circle stores a radius in place of two widths.
void TVLO_ECircle::Load(TSReader& r) {
  TVLO_EBasis::Load(r);
  Radius = ReadGraphicInt(r);
  RRadius = r.ReadReal();
  MinRadius = ReadGraphicInt(r);
  ReadBaseFillParam(r, DrawParam);
}

void TVLO_EEllipse::Load(TSReader& r) {
  TVLO_EBaseEllipse::Load(r);
  ReadBaseFillParam(r, DrawParam);
}

void TVLO_ERectangle::Load(TSReader& r) {
  TVLO_EBaseRectangle::Load(r);
  ReadBaseFillParam(r, DrawParam);
}

void TVLO_ESymbol::Load(TSReader& r) {
  TVLO_EBaseEllipse::Load(r);
  ReadSymbolParam(r, DrawParam);
}

void TVLO_ELine::Load(TSReader& r) {
  TVLO_EBaseRectangle::Load(r);
  ReadBaseLineParam(r, DrawParam);
  // Added in minor version 14. For older streams nothing is read and AttrDS stays as it was, which
  // is the case for polylines too.
  if (CADGRFLo() >= 14) AttrDS = r.Get();
}

void TVLO_EPolyPoint::Load(TSReader& r) {
  X = ReadGraphicInt(r);
  Y = ReadGraphicInt(r);
  RX = r.ReadReal();
  RY = r.ReadReal();
}

void TVLO_EPolyline::Load(TSReader& r) {
  TVLO_EBaseRectangle::Load(r);
  ReadBaseFillParam(r, DrawParam);
  // The points are objects of their own in a collection, so their number is not limited by this
  // class.
  PP = GetAs<TColl>(r);
  if (CADGRFLo() >= 14) AttrDS = r.Get();
}

void TVLO_EText::Load(TSReader& r) {
  TVLO_EBaseRectangle::Load(r);
  ReadTextParam(r, TextParam);
}

void TVLO_EPicture::Load(TSReader& r) {
  TVLO_EBaseRectangle::Load(r);
  ReadPictParam(r, PictParam);
}

// Extends the stored picture: the picture part comes first, then the fields that tell where the
// image is taken from.
void TVLO_EVarPict::Load(TSReader& r) {
  TVLO_EPicture::Load(r);
  VarPictParam.TheVar = r.ReadString();
  VarPictParam.TrcNumb = r.ReadByte();
  VarPictParam.TXWhat = r.ReadByte();
  VarPictParam.ImageSource = r.ReadByte();
  VarPictParam.ImageLayer = r.ReadByte();
  VarPictParam.PrintIcon = ReadBool(r);
  VarPictParam.Dummy = r.ReadByte();
}

void TVLO_EGGL::Load(TSReader& r) {
  TVLO_EPicture::Load(r);
  // The chart type is not stored but follows from the class; only the chart object and four spare
  // bytes are read.
  GRFChartParam.GRFChartType = grf_GGLChart;
  GRFChartParam.GRFChart = r.Get();
  r.Read(GRFChartParam.Dummy.data(), 4);
}

// As with the other columns, the frame comes first and the parameter record second. The scenes use
// the same record reader without a frame, so a change to it affects both.
void TVLO_EMSkala::Load(TSReader& r) {
  TVLO_PGElement::Load(r);
  ReadEMSkalaDP(r, DrawParam);
}

void TVLO_ELTable::Load(TSReader& r) {
  TVLO_PGElement::Load(r);
  ReadLTableParam(r, DrawParam);
}

void TVLO_ESonder::Load(TSReader& r) {
  TVLO_PGElement::Load(r);
  ReadESonderDP(r, DrawParam);
}

void TVLO_EDinCol::Load(TSReader& r) {
  TVLO_PGElement::Load(r);
  ReadEDinColDP(r, DrawParam);
}

void TVLO_EProben::Load(TSReader& r) {
  TVLO_PGElement::Load(r);
  ReadEProbenDP(r, DrawParam);
}

void TVLO_ESondi::Load(TSReader& r) {
  TVLO_PGElement::Load(r);
  ReadESondiDP(r, DrawParam);
}

void TVLO_EAusbau::Load(TSReader& r) {
  TVLO_PGElement::Load(r);
  ReadEAusbauDP(r, DrawParam);
}

void TVLO_EGrundW::Load(TSReader& r) {
  TVLO_PGElement::Load(r);
  ReadEGrundwDP(r, DrawParam);
}

// A group with log settings behind it. The group's children are read first, then the project, the
// location and the scale, with the version-dependent fields in between and TheSV at the very end.
void TVLO_Profil::Load(TSReader& r) {
  TVLO_EGroup::Load(r);
  TVLPG_ProfilDP& p = PGParams;
  p.JoinTyp = r.ReadByte();
  p.ThePrjID = std::make_unique<TPJO_PrjID>();
  // Load is called on an object made here because Get would take the first bytes of the project
  // data for a class id.
  p.ThePrjID->Load(r);  // in place, without class id
  p.ActLocID = r.ReadInt16();
  // Streams below minor version 13 have no such text, so it becomes empty.
  p.ActINVID = CADGRFLo() >= 13 ? r.ReadString16() : QString();
  ReadScaleP(r, p.ScaleP);
  // Defaults for the fields that came with minor versions 10 and 11. A stream of version 0.10
  // replaces the first two and keeps UserBreak false with depth 0.
  p.ScaleVon.clear();
  p.VertAlign = true;
  p.UserBreak = false;
  p.UserBreakD = 0;
  if (CADGRFLo() >= 10) {
    p.ScaleVon = r.ReadString();
    p.VertAlign = ReadBool(r);
  }
  if (CADGRFLo() >= 11) {
    p.UserBreak = ReadBool(r);
    p.UserBreakD = r.ReadReal();
  }
  if (CADGRFLo() >= 13) p.FrameDefs = r.Get();
  // Present in every version and stored last, so it must be read after the version tests.
  TheSV = r.Get();
}

// ---- Document level ------------------------------------------------------------------------

void TVLO_Layer::Load(TSReader& r) {
  Number = r.ReadByte();
  Name = r.ReadString();
  Options = r.ReadInt32();
  ObjCount = r.ReadWord();
}

// Layers are keyed by name, not by Number; an item of another class gets an empty key.
QString TVLO_Layers::KeyOf(const TSObject* item) const {
  const auto* l = dynamic_cast<const TVLO_Layer*>(item);
  return l ? l->Name : QString();
}

void TVLO_Unit::Load(TSReader& r) {
  Faktor = r.ReadReal();
  ProjectionUnitName = r.ReadString();
}

// Units are keyed by their factor, so the collection is ordered by size and not by name. An item
// of another class gets key 0.
TSKey TVLO_Units::KeyOf(const TSObject* item) const {
  const auto* u = dynamic_cast<const TVLO_Unit*>(item);
  return u ? u->Faktor : 0.0;
}

void TVLO_PrjSystem::Load(TSReader& r) {
  // Paper positions follow the version-dependent width, while the world coordinates after them are
  // doubles in every version.
  PrjParams.PapX = ReadGraphicInt(r);
  PrjParams.PapY = ReadGraphicInt(r);
  PrjParams.WldX = r.ReadDouble();
  PrjParams.WldY = r.ReadDouble();
  PrjParams.WldXS = r.ReadDouble();
  PrjParams.WldYS = r.ReadDouble();
  PrjParams.ToRight = ReadBool(r);
  PrjParams.ToDown = ReadBool(r);
  PrjParams.IsOn = ReadBool(r);
  PageParams.PageFormat = r.ReadByte();
  PageParams.PageOrient = r.ReadByte();
  PageParams.PageFX = ReadGraphicInt(r);
  PageParams.PageFY = ReadGraphicInt(r);
  DefFaktor = r.ReadReal();
  DefUnit = r.ReadString();
  // Two separate lists follow each other, first for positions and then for sizes. Both have the
  // same type, so swapping the reads would go unnoticed by the compiler.
  PosUnits = GetAs<TVLO_Units>(r);
  SizeUnits = GetAs<TVLO_Units>(r);
}

TVL_Coll::TVL_Coll() = default;
TVL_Coll::~TVL_Coll() = default;

void TVL_Coll::Load(TSReader& r) {
  // Has to come first: the header supplies the version that every CADGRFLo test inside the nested
  // objects relies on.
  ReadLegacyVersionHeader(r, STMIdf_CADGRF);
  Precision = r.ReadByte();
  LListID = r.ReadInt16();
  LayoutType = r.ReadByte();
  r.Read(Reserved.data(), 17);
  // The elements sit in the middle of the stream; name, layers, projection and the section and
  // plan settings follow after them.
  TColl::Load(r);
  LongName = r.ReadString();
  ActLayer = r.ReadByte();
  GraphLayer = GetAs<TVLO_Layers>(r);
  PrjSystem = GetAs<TVLO_PrjSystem>(r);
  // Sections came with minor version 2 and site plans with version 4. A drawing of version 0.3
  // therefore reads its section but gets a default plan object, so neither pointer is null for
  // want of a stored record.
  if (CADGRFLo() >= 2)
    SchnittParams = GetAs<TVLO_Schnitt>(r);
  else
    SchnittParams = std::make_unique<TVLO_Schnitt>();
  if (CADGRFLo() >= 4)
    PlanParams = GetAs<TVLO_Plan>(r);
  else
    PlanParams = std::make_unique<TVLO_Plan>();
  if (CADGRFLo() >= 14) AttributeDef = r.Get();
}

// ---- Sections, site plans, scenes ----------------------------------------------------------

namespace {
// The fields that boreholes on site plans and on sections share, in stream order.
template <class B>
void ReadPlacedBorehole(TSReader& r, B& b) {
  // Works for any type with these six members. Both callers go on with fields of their own, so
  // only this common beginning can be shared.
  b.PrjID = r.ReadString6();
  b.LocID = r.ReadInt16();
  b.XCoord = r.ReadDouble();
  b.YCoord = r.ReadDouble();
  b.XCoordKorr = r.ReadDouble();
  b.YCoordKorr = r.ReadDouble();
}
}  // namespace

void TVLO_LPBrg::Load(TSReader& r) {
  ReadPlacedBorehole(r, *this);
  ShortName = r.ReadString();
  LongName = r.ReadString();
}

// Ordered by the original X coordinate; XCoordKorr has no influence on the position in the list.
TSKey TVLO_LPBrgL::KeyOf(const TSObject* item) const {
  const auto* b = dynamic_cast<const TVLO_LPBrg*>(item);
  return b ? b->XCoord : 0.0;
}

void TVLO_PSBrg::Load(TSReader& r) {
  ReadPlacedBorehole(r, *this);
  VIXCoord = r.ReadReal();
  VIYCoord = r.ReadReal();
  Abschnitt = r.ReadInt16();
  ShortName = r.ReadString();
  LongName = r.ReadString();
  ZBeg = r.ReadReal();
  ZEnd = r.ReadReal();
  PosArt = r.ReadByte();
  // Taken over as 50 raw bytes without interpretation, always in full length.
  ScUse = r.ReadBytes(50);
}

// The same ordering as for boreholes on site plans: by XCoord, with key 0 for an item of another
// class.
TSKey TVLO_SchnittBrg::KeyOf(const TSObject* item) const {
  const auto* b = dynamic_cast<const TVLO_PSBrg*>(item);
  return b ? b->XCoord : 0.0;
}

void TVLO_SLinePoint::Load(TSReader& r) {
  RX = r.ReadDouble();
  RY = r.ReadDouble();
  PrjID = r.ReadString6();
  LocID = r.ReadInt16();
}

void TVLO_PScene::Load(TSReader& r) {
  ScName = r.ReadString();
  ScType = r.ReadByte();
  UsrWide = r.ReadInt16();
  OffX = r.ReadInt16();
  OffY = r.ReadInt16();
  // The short names only shorten the lines below; they are references, so the values land in the
  // scene itself.
  TVLP_LPRahmDef& f = LPRahmP;
  ReadBaseLineParam(r, f.RahmLineP);
  // Flags are read as raw bytes into the arrays, so the counts 4, 2 and 2 here must not exceed the
  // array sizes.
  r.Read(f.RahmDraw.data(), 4);
  ReadBaseLineParam(r, f.GittLineP);
  r.Read(f.GittDraw.data(), 2);
  f.GittStep = r.ReadReal();
  ReadLogFont(r, f.TextFontP);
  f.TextFontC = r.ReadUInt32();
  r.Read(f.TextDraw.data(), 2);
  f.TextKomma = r.ReadByte();
  TVLP_LPSymDef& s = LPSymP;
  ReadSymbolParam(r, s.SymbolP);
  s.SymType = r.ReadByte();
  s.SymFld = r.ReadString();
  s.ColType = r.ReadByte();
  s.ColFld = r.ReadString();
  s.WidType = r.ReadByte();
  s.WidFld = r.ReadString();
  s.SWide = r.ReadInt16();
  s.PenType = r.ReadByte();
  ReadBaseLineParam(r, AnstrichP);
  ReadTextParam(r, VTextP);
  // The six column records have to stay in this order. Several of them test the graphic version,
  // which LoadSceneList adjusts for scene files of their own.
  ReadEDinColDP(r, DinColP);
  ReadEAusbauDP(r, AusbauP);
  ReadESondiDP(r, SondiP);
  ReadEProbenDP(r, ProbenP);
  ReadEGrundwDP(r, GrundwP);
  ReadEMSkalaDP(r, MSkalaP);
  r.Skip(16);
}

void TVLO_SScene::Load(TSReader& r) {
  ScName = r.ReadString();
  ScType = r.ReadByte();
  UsrWide = r.ReadInt16();
  OffX = r.ReadInt16();
  OffY = r.ReadInt16();
  // Same six column records as in the site-plan scene, but the text parameters come after them
  // instead of before.
  ReadEDinColDP(r, DinColP);
  ReadEAusbauDP(r, AusbauP);
  ReadESondiDP(r, SondiP);
  ReadEProbenDP(r, ProbenP);
  ReadEGrundwDP(r, GrundwP);
  ReadEMSkalaDP(r, MSkalaP);
  ReadTextParam(r, VTextP);
  r.Skip(16);
  // This test looks at the scene list's own version, not the graphic version, and comes after the
  // spare bytes. Scenes from before minor version 5 get the default special column.
  if (STMIdf_SSCENE.STM_LVLo() >= 5)
    ReadESonderDP(r, SonderP);
  else
    SetSpecialColumnDefault(SonderP);
}

namespace {
// One flag per thread, so a scene file read on one thread does not change how another thread
// treats an embedded scene list.
thread_local bool tSceneStreamReadAlone = false;

// Reads a scene list; read from a scene file of its own, the graphic version
// tests inside follow the scene file's version, and the graphic loaded version
// is put back afterwards.
void LoadSceneList(TSReader& r, const TSTMIdf& idf, TVLPG_ScaleP& scale, std::unique_ptr<TColl>& list) {
  ReadLegacyVersionHeader(r, idf);
  std::optional<TSTMIdfLoadedVersionScope> keep;
  if (tSceneStreamReadAlone) {
    // The scope must exist before the version is changed, because it is what puts the old one
    // back, on an exception as well. With a scene file of version 0.5, the tests inside then see
    // 0.5 and leave out the fields added at 8 or later. An embedded list skips this and keeps the
    // version of its drawing.
    keep.emplace(STMIdf_CADGRF);
    STMIdf_CADGRF.SetLoadedVersion(idf.STM_LVHi(), idf.STM_LVLo());
  }
  ReadScaleP(r, scale);
  list = GetAs<TColl>(r);
}
}  // namespace

bool SceneStreamReadAlone() { return tSceneStreamReadAlone; }
// Remembers the earlier value instead of assuming false, so scopes can be nested: leaving the
// inner one keeps the flag set for the outer one.
TSceneStreamReadAloneScope::TSceneStreamReadAloneScope() : FPrevious(tSceneStreamReadAlone) {
  tSceneStreamReadAlone = true;
}
TSceneStreamReadAloneScope::~TSceneStreamReadAloneScope() { tSceneStreamReadAlone = FPrevious; }

// The two lists share one reader and differ in the version header they expect and in the scene
// class found in the stream.
void TVLO_PScenen::Load(TSReader& r) { LoadSceneList(r, STMIdf_PSCENE, SaveScaleP, SceneList); }
void TVLO_SScenen::Load(TSReader& r) { LoadSceneList(r, STMIdf_SSCENE, SaveScaleP, SceneList); }

// The lists come first because they are stored that way; the boreholes, projects, line points and
// scenes are each read as a nested object.
void TVLO_Schnitt::Load(TSReader& r) {
  BrgList = GetAs<TVLO_SchnittBrg>(r);
  PrjList = GetAs<TColl>(r);
  SchnittL = GetAs<TColl>(r);
  Scenen = GetAs<TVLO_SScenen>(r);
  Meridian = r.ReadDouble();
  ReadScaleP(r, ScaleP);
  HorScale = r.ReadReal();
  PosX = ReadGraphicInt(r);
  PosY = ReadGraphicInt(r);
  KonfPage = ReadBool(r);
  KonfPrj = ReadBool(r);
  KonfLay = ReadBool(r);
  // With a major version other than 0 the record ends here. The cut, the southern flag and
  // CalcNNVar then keep the values they had before.
  if (STMIdf_CADGRF.STM_LVHi() != 0) return;
  // Minor version 9 added the cut and the southern flag, and 11 added CalcNNVar: a 0.10 stream
  // reads the first three fields and leaves the last alone.
  if (CADGRFLo() >= 9) {
    CutNN = ReadBool(r);
    CutNNValue = r.ReadReal();
    Sueden = ReadBool(r);
  }
  if (CADGRFLo() >= 11) CalcNNVar = r.ReadString();
}

void TVLO_Plan::Load(TSReader& r) {
  BrgList = GetAs<TVLO_LPBrgL>(r);
  PrjList = GetAs<TColl>(r);
  Scenen = GetAs<TVLO_PScenen>(r);
  Meridian = r.ReadDouble();
  ReadScaleP(r, ScaleP);
  RoundEcken = ReadBool(r);
  StepWide = r.ReadReal();
  MapScale = r.ReadReal();
  PosX = ReadGraphicInt(r);
  PosY = ReadGraphicInt(r);
  KonfPage = ReadBool(r);
  KonfPrj = ReadBool(r);
  DPBZAnWide = r.ReadInt16();
  DPBZIgnLimit = ReadBool(r);
  DPBZOver = ReadBool(r);
  DPBZCenter = ReadBool(r);
  // The major version has to be tested as well, since a 1.0 stream has minor version 0 and would
  // fail the test for 9. Older streams get false without consuming a byte.
  Sueden = (STMIdf_CADGRF.STM_LVHi() >= 1 || CADGRFLo() >= 9) ? ReadBool(r) : false;
}

void TVL_LayoutList::Load(TSReader& r) {
  ReadLegacyVersionHeader(r, STMIdf_LAYLST);
  CodeWord1 = r.ReadByte();
  LayoutList = GetAs<TColl>(r);
  CodeWord2 = r.ReadByte();
  // Depends on the layout list's own version. Older lists get empty collections instead of null,
  // so code that walks groups, reports or images needs no special case for them.
  if (STMIdf_LAYLST.STM_LVLo() >= 13) {
    LayoutGroups = GetAs<TColl>(r);
    LayoutReports = GetAs<TColl>(r);
    LayoutImages = GetAs<TColl>(r);
  } else {
    LayoutGroups = std::make_unique<TColl>();
    LayoutReports = std::make_unique<TColl>();
    LayoutImages = std::make_unique<TColl>();
  }
}

void TVL_LayoutGroup::Load(TSReader& r) {
  GroupName = r.ReadString();
  LayoutIDs = GetAs<TColl>(r);
}

void TVL_LayoutReport::Load(TSReader& r) {
  ReportName = r.ReadString();
  LayoutIDs = GetAs<TColl>(r);
}

void TVL_LayoutImage::Load(TSReader& r) {
  ImageName = r.ReadString();
  // The same picture record as in TVLO_EPicture, so a change to ReadPictParam affects layout
  // images and picture elements alike.
  ReadPictParam(r, Image);
}

// Connects the class ids in stored streams with the classes to create. An id must stay with its
// class, or existing drawings would be read with the wrong layout. Element classes such as
// TVLO_ELine and TVLO_Line have separate ids and so are told apart in the stream. This has to run
// before any of these objects is read.
void RegisterLegacyGraphicClasses() {
  RegisterSObject<TInt16Obj>("TInt16Obj", 71);
  RegisterSObject<TSBitmap>("TSBitmap", 1559);
  RegisterSObject<TWBO_DSTransOpt>("TWBO_DSTransOpt", 2052);
  RegisterSObject<TVL_Coll>("TVL_Coll", 3000);
  RegisterSObject<TVLO_Layer>("TVLO_Layer", 3001);
  RegisterSObject<TVLO_Layers>("TVLO_Layers", 3002);
  RegisterSObject<TVLO_PrjSystem>("TVLO_PrjSystem", 3003);
  RegisterSObject<TVLO_Unit>("TVLO_Unit", 3004);
  RegisterSObject<TVLO_Units>("TVLO_Units", 3005);
  RegisterSObject<TVL_LayoutList>("TVL_LayoutList", 3006);
  RegisterSObject<TVL_LayoutGroup>("TVL_LayoutGroup", 3007);
  RegisterSObject<TVL_LayoutReport>("TVL_LayoutReport", 3008);
  RegisterSObject<TVL_LayoutImage>("TVL_LayoutImage", 3009);
  RegisterSObject<TVLO_EBasis>("TVLO_EBasis", 3010);
  RegisterSObject<TVLO_EBaseRectangle>("TVLO_EBaseRectangle", 3011);
  RegisterSObject<TVLO_ERectangle>("TVLO_ERectangle", 3012);
  RegisterSObject<TVLO_EEllipse>("TVLO_EEllipse", 3013);
  RegisterSObject<TVLO_ECircle>("TVLO_ECircle", 3014);
  RegisterSObject<TVLO_ELine>("TVLO_ELine", 3015);
  RegisterSObject<TVLO_EPolyPoint>("TVLO_EPolyPoint", 3016);
  RegisterSObject<TVLO_EPolyline>("TVLO_EPolyline", 3017);
  RegisterSObject<TVLO_EText>("TVLO_EText", 3018);
  RegisterSObject<TVLO_EPicture>("TVLO_EPicture", 3019);
  RegisterSObject<TVLO_ESymbol>("TVLO_ESymbol", 3020);
  RegisterSObject<TVLO_GroupElements>("TVLO_GroupElements", 3030);
  RegisterSObject<TVLO_EGroup>("TVLO_EGroup", 3031);
  RegisterSObject<TVLO_Rectangle>("TVLO_Rectangle", 3032);
  RegisterSObject<TVLO_Ellipse>("TVLO_Ellipse", 3033);
  RegisterSObject<TVLO_Circle>("TVLO_Circle", 3034);
  RegisterSObject<TVLO_Line>("TVLO_Line", 3035);
  RegisterSObject<TVLO_PolyLine>("TVLO_PolyLine", 3036);
  RegisterSObject<TVLO_Text>("TVLO_Text", 3037);
  RegisterSObject<TVLO_Picture>("TVLO_Picture", 3038);
  RegisterSObject<TVLO_Symbol>("TVLO_Symbol", 3039);
  RegisterSObject<TVLO_PGElement>("TVLO_PGElement", 3050);
  RegisterSObject<TVLO_EDinCol>("TVLO_EDinCol", 3051);
  RegisterSObject<TVLO_DinCol>("TVLO_DinCol", 3052);
  RegisterSObject<TVLO_Profil>("TVLO_Profil", 3053);
  RegisterSObject<TVLO_EAusbau>("TVLO_EAusbau", 3054);
  RegisterSObject<TVLO_Ausbau>("TVLO_Ausbau", 3055);
  RegisterSObject<TVLO_EProben>("TVLO_EProben", 3056);
  RegisterSObject<TVLO_Proben>("TVLO_Proben", 3057);
  RegisterSObject<TVLO_ESCText>("TVLO_ESCText", 3058);
  RegisterSObject<TVLO_SCText>("TVLO_SCText", 3059);
  RegisterSObject<TVLO_EMSkala>("TVLO_EMSkala", 3060);
  RegisterSObject<TVLO_MSkala>("TVLO_MSkala", 3061);
  RegisterSObject<TVLO_EGrundW>("TVLO_EGrundW", 3062);
  RegisterSObject<TVLO_Grundw>("TVLO_Grundw", 3063);
  RegisterSObject<TVLO_ESondi>("TVLO_ESondi", 3064);
  RegisterSObject<TVLO_Sondi>("TVLO_Sondi", 3065);
  RegisterSObject<TVLO_ESonder>("TVLO_ESonder", 3066);
  RegisterSObject<TVLO_Sonder>("TVLO_Sonder", 3067);
  RegisterSObject<TVLO_EVarPict>("TVLO_EVarPict", 3068);
  RegisterSObject<TVLO_VarPict>("TVLO_VarPict", 3069);
  RegisterSObject<TVLO_EGGL>("TVLO_EGGL", 3070);
  RegisterSObject<TVLO_GGL>("TVLO_GGL", 3071);
  RegisterSObject<TVLPG_LTableCol>("TVLPG_LTableCol", 3072);
  RegisterSObject<TVLO_ELTable>("TVLO_ELTable", 3073);
  RegisterSObject<TVLO_LTable>("TVLO_LTable", 3074);
  RegisterSObject<TVLO_SScene>("TVLO_SScene", 3100);
  RegisterSObject<TVLO_SScenen>("TVLO_SScenen", 3101);
  RegisterSObject<TVLO_PSBrg>("TVLO_PSBrg", 3102);
  RegisterSObject<TVLO_SchnittBrg>("TVLO_SchnittBrg", 3103);
  RegisterSObject<TVLO_SLinePoint>("TVLO_SLinePoint", 3104);
  RegisterSObject<TVLO_Schnitt>("TVLO_Schnitt", 3105);
  RegisterSObject<TVLO_LPBrg>("TVLO_LPBrg", 3106);
  RegisterSObject<TVLO_LPBrgL>("TVLO_LPBrgL", 3107);
  RegisterSObject<TVLO_PScene>("TVLO_PScene", 3108);
  RegisterSObject<TVLO_PScenen>("TVLO_PScenen", 3109);
  RegisterSObject<TVLO_Plan>("TVLO_Plan", 3110);
}
