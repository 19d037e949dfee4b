/*
 * Holds the in-memory form of a graphic page and declares the reading that fills it from a
 * TSReader. Classes derived from TSObject read themselves through their Load overrides, while the
 * column parameter records are plain structs filled by the free Read functions. TVL_Coll is the
 * top of a page: it is itself a collection and also owns the layers, the projection system and the
 * section or site-plan parameters. Elements build on TVLO_EBasis by inheritance, and a TVLO_EGroup
 * owns a further collection, so a page can form a tree. The loaded graphic version must be known
 * before the first version-dependent read, because the reading functions receive only the reader
 * and their target.
 */
#pragma once
// Older graphic and layout pages: their elements, log-column parameter
// records, section and site-plan parameters, scenes and layout lists. Every
// version test reads the loaded graphic version ("Vardok20-CADGRF") unless a
// class names another.

#include <QRect>
#include <QString>
#include <QtGlobal>
#include <array>
#include <memory>

#include "framework/persistent/legacy/legacy_exchange.h"
#include "framework/persistent/legacy/legacy_measurements.h"
#include "framework/persistent/legacy/legacy_records.h"

// The values follow from the order, DIN being 0 and UserDef 3. Inserting a name in the middle
// would renumber those after it, so any stored byte compared with them would change its meaning.
enum TWB_WhatText : quint8 { DIN, SEP, Klartext, UserDef };

// ---- Log-column parameter records --------------------------------------------------------

struct TVLPG_EDinColDP {
  // Held by value in TVLO_EDinCol, TVLO_PScene and TVLO_SScene, so a field added or retyped here
  // changes all three.
  QString ActTabDesc;
  bool ActTabAuto = false;
  QString ActQBEDesc;
  bool NullBased = false;
  // Selector fields like this one are plain bytes, not enums. Any value from 0 to 255 can be held,
  // including one that no enum names, so code that switches on them needs a default branch.
  quint8 ColDrawType = 0;
  TVLPG_ScaleP DlgScaleP;
  TVLPG_ExtScaleP DlgExtScaleP;
  quint8 TrcDrvBS = 0;
  quint8 TrcDrvBSArt = 0;
  qint16 TrcDrvBSWide = 0;
  bool BSColDraw = false;
  quint8 TrcDrvTxArt = 0;
  quint8 TrcDrvTxAlign = 0;
  quint8 TXWhat = 0;
  QString TXFormel;
  bool TXReducEqual = false;
  bool TXTeufe = false;
  bool TXTeufeNN = false;
  bool TXGeologie = false;
  TLogFont TXFont;
  quint32 TXFontC = 0;
  bool TXFontOpaque = false;
  TVLBT_BaseLineParam LNRand, LNGrenze, LNAnstrich;
  quint8 TabUmrType = 0;
  TVLBT_RasterFillParam TabUmrFill;
  bool KSDraw = false;
  quint32 KSColor = 0;
  bool BSDrawFilter = false;
  quint8 SignLineWide = 0;
  quint8 WhatSignUse = 0;
  bool NoDrawCol = false;
  bool DrawVertLine = false;
  bool BSTransparent = false;
  bool DepthRelSubs = false;
  bool IgnDBBS = false;
  bool SignSVQuery = false;
  quint8 SVQueryType = 0;
  QString SVQueryField;
  QString SVQueryDef;
  TQuerySign SVQuerySign;
  QString SVQueryFile;
  qint16 SVQueryID = 0;
};

// Has no owning pointer of its own, unlike TVLPG_ESondiDP, so adding one here would also take
// copying away from the classes that embed it.
struct TVLPG_EProbenDP {
  quint8 PrbDrawType = 0;
  TVLPG_ScaleP DlgScaleP;
  TVLPG_ExtScaleP DlgExtScaleP;
  quint8 TrcDrvPB = 0;
  quint8 TrcDrvPBArt = 0;
  qint16 TrcDrvPBWide = 0;
  qint16 TrcDrvPBHigh = 0;
  bool PBColDraw = false;
  bool PBDrawInt = false;
  QString PBArten;
  quint8 TrcDrvTxArt = 0;
  quint8 TrcDrvTxAlign = 0;
  bool TXText = false;
  QString TXFormel;
  bool TXTeufeNN = false;
  bool TXAnstrich = false;
  TLogFont TXFont;
  quint32 TXFontC = 0;
  // The same three line names occur in TVLPG_EDinColDP, but there LNRand is declared first and
  // here last. Carry them from one record to the other by name, not by position.
  TVLBT_BaseLineParam LNGrenze, LNAnstrich, LNRand;
  bool PBCorrBreite = false;
  bool PBIgnoreLapp = false;
  bool PBArtenAsExcl = false;
};

// Move-only, because it owns its two selections through unique_ptr. TVLO_ESondi and both scene
// classes embed this record and therefore cannot be copied member by member either.
struct TVLPG_ESondiDP {
  QString SondiName;
  bool ActTabAuto = false;
  TVLPG_ScaleP DlgScaleP;
  TVLPG_ExtScaleP DlgExtScaleP;
  // Both this step and SOHorStep are 0 until the record is filled. A loop that advances by either
  // must first test for a value above 0, or it never reaches its end.
  double SOVerStep = 0;
  quint8 SOVerTeil = 0;
  bool SOVerText = false;
  bool SOVerNN = false;
  quint8 SOVerKomma = 0;
  TVLBT_BaseLineParam SOVerMainLine, SOVerHelpLine;
  double SOHorStep = 0;
  quint8 SOHorTeil = 0;
  bool SOHorLogScale = false;
  bool SOHorSpiegel = false;
  bool SOHorUser = false;
  double SOHorUserVon = 0;
  double SOHorUserBis = 0;
  qint16 SOHorAbstand = 0;
  bool SOHorText = false;
  quint8 SOHorKomma = 0;
  TVLBT_BaseLineParam SOHorMainLine, SOHorHelpLine;
  bool SOGittVorder = false;
  TLogFont SOGittFont;
  quint32 SOGittFontC = 0;
  bool SOHeaderDraw = false;
  TLogFont SOWertFont;
  quint32 SOWertFontC = 0;
  bool SOWertWHor = false, SOWertOverX = false, SOWertCenter = false, SOWertDNull = false,
       SOWertINull = false;
  TVLBT_BaseLineParam SOWertLine;
  quint8 SOTypVerb = 0;
  qint16 SOPointWideX = 0;
  quint32 SOCaptFontC = 0;
  qint16 SOPointWideY = 0;
  TVLBT_RasterFillParam SOFill;
  bool SOLineToNull = false;
  bool SOGittEndLen = false;
  TVLBT_RasterFillParam GittFill;
  TVLBT_SymbolParam SymbParam;
  TLogFont SOCaptFont;
  QString PBArten;
  // The Sec fields repeat SondiName, PBArten, PBArtenAsExcl and MessSelections for a second set.
  // The members of a set are declared apart from each other, so a change that touches one set has
  // to gather all four of its fields.
  QString SecSondiName;
  QString SecPBArten;
  quint8 SODiffKomma = 0;
  bool PBArtenAsExcl = false;
  bool SecPBArtenAsExcl = false;
  // Null until something is assigned, as is SecMessSelections. Each can be missing without the
  // other, so test them separately before use.
  std::unique_ptr<TIVO_Selections> MessSelections;
  std::unique_ptr<TIVO_Selections> SecMessSelections;
};

// A TSObject with its own Load, not a plain record, so it can be kept in a TColl and read as an
// object of its own.
class TWBO_DSTransOpt : public TSObject {
 public:
  void Load(TSReader& reader) override;
  quint8 TabType = 0;
  bool UseText = false;
  QString TransKey;
  quint8 TxAlign = 0;
};

struct TVLPG_EAusbauDP {
  TVLPG_ScaleP DlgScaleP;
  TVLPG_ExtScaleP DlgExtScaleP;
  quint16 ASBHorScale = 0;
  quint8 ASBHorScaleKorr = 0;
  bool ASBHorAutoScale = false;
  quint8 TrcDrvASB = 0;
  quint8 TrcDrvASArt = 0;
  bool ASBColDraw = false;
  bool ASBDrawWand = false;
  quint32 ASBWandColor = 0;
  qint16 ASBLineWide = 0;
  quint8 TrcDrvTxArt = 0;
  bool TXTeufe = false;
  bool TXTeufeNN = false;
  quint8 TXDummy = 0;
  std::unique_ptr<TColl> TXTransOpt;
  TLogFont TXFont;
  quint32 TXFontC = 0;
  quint8 ASBHorConst = 0;
  quint8 SignLineWide = 0;
  // Starts as true, while the other flags in this record start as false. A record that was never
  // filled therefore has automatic distances switched on and nine zeros in ASBDistanzen.
  bool ASBAutoDist = true;
  // Valid indexes are 0 to 8, as for HideRT below. The empty braces zero every entry; without them
  // a fresh record would hold indeterminate numbers.
  std::array<qint16, 9> ASBDistanzen{};
  bool HideBohrl = false;
  bool HideSEinb = false;
  std::array<bool, 9> HideRT{};
  QString DrawVersion;
};

struct TVLPG_EGrundwDP {
  QString ActTabDesc;
  bool ActTabAuto = false;
  quint8 GWTrc = 0;
  TLogFont TXFont;
  quint32 TXFontC = 0;
  bool GWTiefe = false, GWNN = false, GWText = false;
  quint8 TXKomma = 0;
  bool GWAnstriche = false;
  quint32 GWASColor = 0;
  quint32 GWDRColor = 0;
  bool GWCorrBreite = false;
  bool TXFontOpaque = false;
  bool GWText2 = false;
};

// The step, the range ends and the factor are all 0 in a fresh record. Code that divides by MSFact
// or steps by MSStep must run only after ReadEMSkalaDP has filled them with usable values.
struct TVLPG_EMSkalaDP {
  quint8 MSTyp = 0;
  quint8 MSOrient = 0;
  quint32 MSColSk = 0;
  quint32 MSColAn = 0;
  bool MSMess = false;
  double MSStep = 0;
  bool MSUseO = false;
  double MSBeg = 0;
  double MSEnd = 0;
  quint8 MSTeil = 0;
  TLogFont TXFont;
  quint32 TXFontC = 0;
  quint8 TXKomma = 0;
  double MSFact = 0;
};

class TVLPG_LTableCol : public TSObject {
 public:
  void Load(TSReader& reader) override;
  QString TextMakro;
  quint8 TrcNumb = 0;
  TLogFont TXFont;
  quint32 TXFontC = 0;
  quint8 HorAlign = 0;
  quint8 VerAlign = 0;
  qint16 ColWide = 0;
  bool IgnDBBS = false;
  bool RemoveDups = false;
  bool ReplBS = false;
};

// Move-only through its owned pointers. Among the types here only TVLO_ELTable embeds it; the
// scenes carry no table record.
struct TVLPG_LTableParam {
  QString ActTabDesc;
  bool ActTabAuto = false;
  qint16 TopMargin = 0, BottomMargin = 0, LeftMargin = 0, RightMargin = 0;
  TVLBT_BaseLineParam LNRand, LNHorLines, LNVerLines;
  std::unique_ptr<TColl> ColDefs;
  QString PBArten;
  // Typed only as TSObject, so a user has to check the actual class before casting, and check for
  // null before that.
  std::unique_ptr<TSObject> ReportDefs;
  bool PBArtenAsExcl = false;
  bool CheckEmptyLines = false;
  quint8 CheckColBeg = 0;
  std::unique_ptr<TIVO_Selections> MessSelections;
};

struct TVLPG_ESonderDP {
  QString ActTabDesc;
  bool ActTabAuto = false;
  qint16 SpezCode = 0;
  quint32 DrawColor = 0;
  bool DrawText = false;
  TLogFont TXFont;
  quint32 TXFontC = 0;
  std::array<quint8, 15> Dummy{};
};

// Each of these functions fills a record owned by the caller and returns nothing, so success
// cannot be told from the call itself. They advance the shared reader, which means that calling
// them in another order than the data was written gives every later field the wrong bytes.
void ReadEDinColDP(TSReader& r, TVLPG_EDinColDP& v);
void ReadEProbenDP(TSReader& r, TVLPG_EProbenDP& v);
void ReadESondiDP(TSReader& r, TVLPG_ESondiDP& v);
void ReadEAusbauDP(TSReader& r, TVLPG_EAusbauDP& v);
void ReadEGrundwDP(TSReader& r, TVLPG_EGrundwDP& v);
void ReadEMSkalaDP(TSReader& r, TVLPG_EMSkalaDP& v);
void ReadLTableParam(TSReader& r, TVLPG_LTableParam& v);
void ReadESonderDP(TSReader& r, TVLPG_ESonderDP& v);
// Takes no reader, so it consumes nothing from the stream and can be used where no such record is
// stored.
void SetSpecialColumnDefault(TVLPG_ESonderDP& v);

// ---- Elements ------------------------------------------------------------------------------

// A position or size: 32-bit from graphic version 0.10 on, else 16-bit.
qint32 ReadGraphicInt(TSReader& r);
// QRect counts its edges inclusively: a rectangle with left 10 and width 5 has right() 14, not 15.
// Keep this in mind when comparing the result with the separate position and width fields of the
// elements.
QRect ReadGraphicRect(TSReader& r);

// Common root of the drawable elements. Load is virtual, so a call through a base pointer reaches
// only the most derived override; that override must itself call its parent's Load to have the
// inherited fields read, and at the place the stream has them.
class TVLO_EBasis : public TSObject {
 public:
  void Load(TSReader& reader) override;
  quint8 Ident = 0;
  // Always 32 bits in memory, whatever width was stored, so a 16-bit value such as -300 fits
  // unchanged and callers need no version test.
  qint32 XPos = 0, YPos = 0;
  double RXPos = 0, RYPos = 0;
  qint16 ObjAngle = 0;
  QRect GroupRect;
  bool Selecte = false;
  quint16 Style = 0;
  // One byte, like TVLO_Layer::Number and TVL_Coll::ActLayer, so a layer number cannot exceed 255.
  // Widening one of the three means widening the others.
  quint8 Layer = 0;
  std::array<quint8, 4> BaseDummy{};
};

class TVLO_EBaseRectangle : public TVLO_EBasis {
 public:
  void Load(TSReader& reader) override;
  qint32 XWide = 0, YWide = 0;
  double RXWide = 0, RYWide = 0;
  qint32 MinXWide = 0, MinYWide = 0;
};

// Has the same size fields as TVLO_EBaseRectangle but is not related to it beyond TVLO_EBasis. A
// cast to the rectangle base fails for ellipses and symbols, so code that resizes elements must
// treat both branches.
class TVLO_EBaseEllipse : public TVLO_EBasis {
 public:
  void Load(TSReader& reader) override;
  qint32 XWide = 0, YWide = 0;
  double RXWide = 0, RYWide = 0;
  qint32 MinXWide = 0, MinYWide = 0;
};

// Adds nothing to TColl except a type of its own, by which a class lookup or a dynamic_cast can
// tell it from other collections.
class TVLO_GroupElements : public TColl {};

class TVLO_EGroup : public TVLO_EBaseRectangle {
 public:
  void Load(TSReader& reader) override;
  bool WantSel = false;
  qint32 OriMinXWide = 0, OriMinYWide = 0;
  // Owns the children, so destroying the group destroys them too. A pointer to a child must not
  // outlive the group, and the collection is null until one is assigned.
  std::unique_ptr<TColl> TheObjects;
};

// Shared base of the log-column elements, from TVLO_EMSkala to TVLO_EGrundW. Each of them adds
// only a Load and one DrawParam record, so data common to all columns belongs here.
class TVLO_PGElement : public TVLO_EBaseRectangle {
 public:
  void Load(TSReader& reader) override;
  bool FirstPSet = false;
  QRect InnRect;
  qint32 GOKBeg = 0;
};

// Derives straight from TVLO_EBasis and has a radius instead of XWide and YWide, so code that
// handles only the two sized bases passes over circles.
class TVLO_ECircle : public TVLO_EBasis {
 public:
  void Load(TSReader& reader) override;
  qint32 Radius = 0;
  double RRadius = 0;
  qint32 MinRadius = 0;
  TVLBT_BaseFillParam DrawParam;
};

class TVLO_EEllipse : public TVLO_EBaseEllipse {
 public:
  void Load(TSReader& reader) override;
  TVLBT_BaseFillParam DrawParam;
};

class TVLO_ERectangle : public TVLO_EBaseRectangle {
 public:
  void Load(TSReader& reader) override;
  TVLBT_BaseFillParam DrawParam;
};

class TVLO_ESymbol : public TVLO_EBaseEllipse {
 public:
  void Load(TSReader& reader) override;
  TVLBT_SymbolParam DrawParam;
};

class TVLO_ELine : public TVLO_EBaseRectangle {
 public:
  void Load(TSReader& reader) override;
  TVLBT_BaseLineParam DrawParam;
  std::unique_ptr<TSObject> AttrDS;
};

// Not an element: without TVLO_EBasis it has no layer, style or angle, and such settings come from
// the polyline.
class TVLO_EPolyPoint : public TSObject {
 public:
  void Load(TSReader& reader) override;
  qint32 X = 0, Y = 0;
  double RX = 0, RY = 0;
};

class TVLO_EPolyline : public TVLO_EBaseRectangle {
 public:
  void Load(TSReader& reader) override;
  TVLBT_BaseFillParam DrawParam;
  std::unique_ptr<TColl> PP;
  std::unique_ptr<TSObject> AttrDS;
};

class TVLO_EText : public TVLO_EBaseRectangle {
 public:
  void Load(TSReader& reader) override;
  TVLBT_TextParam TextParam;
};

class TVLO_ESCText : public TVLO_EText {};

class TVLO_EPicture : public TVLO_EBaseRectangle {
 public:
  void Load(TSReader& reader) override;
  TVLBT_PictParam PictParam;
};

struct TVLPG_VarPictParam {
  QString TheVar;
  quint8 TrcNumb = 0;
  quint8 TXWhat = 0;
  quint8 ImageSource = 0;
  quint8 ImageLayer = 0;
  bool PrintIcon = false;
  quint8 Dummy = 0;
};

class TVLO_EVarPict : public TVLO_EPicture {
 public:
  void Load(TSReader& reader) override;
  TVLPG_VarPictParam VarPictParam;
};

enum TGRFChartType : quint8 { grf_EmptyChart, grf_GGLChart, grf_DurovChart };

struct TVLPG_GRFChartParam {
  // Defaults to grf_GGLChart, which is 1, not to the zero value grf_EmptyChart. A fresh record
  // thus names a chart kind while GRFChart is still null, so test the pointer and not the kind.
  quint8 GRFChartType = grf_GGLChart;
  std::unique_ptr<TSObject> GRFChart;
  std::array<quint8, 4> Dummy{};
};

class TVLO_EGGL : public TVLO_EPicture {
 public:
  void Load(TSReader& reader) override;
  TVLPG_GRFChartParam GRFChartParam;
};

class TVLO_EMSkala : public TVLO_PGElement {
 public:
  void Load(TSReader& reader) override;
  TVLPG_EMSkalaDP DrawParam;
};

class TVLO_ELTable : public TVLO_PGElement {
 public:
  void Load(TSReader& reader) override;
  TVLPG_LTableParam DrawParam;
};

class TVLO_ESonder : public TVLO_PGElement {
 public:
  void Load(TSReader& reader) override;
  TVLPG_ESonderDP DrawParam;
};

class TVLO_EDinCol : public TVLO_PGElement {
 public:
  void Load(TSReader& reader) override;
  TVLPG_EDinColDP DrawParam;
};

class TVLO_EProben : public TVLO_PGElement {
 public:
  void Load(TSReader& reader) override;
  TVLPG_EProbenDP DrawParam;
};

class TVLO_ESondi : public TVLO_PGElement {
 public:
  void Load(TSReader& reader) override;
  TVLPG_ESondiDP DrawParam;
};

class TVLO_EAusbau : public TVLO_PGElement {
 public:
  void Load(TSReader& reader) override;
  TVLPG_EAusbauDP DrawParam;
};

class TVLO_EGrundW : public TVLO_PGElement {
 public:
  void Load(TSReader& reader) override;
  TVLPG_EGrundwDP DrawParam;
};

struct TVLPG_ProfilDP {
  quint8 JoinTyp = 0;
  std::unique_ptr<TPJO_PrjID> ThePrjID;
  qint16 ActLocID = 0;
  QString ActINVID;
  TVLPG_ScaleP ScaleP;
  QString ScaleVon;
  bool VertAlign = true;
  bool UserBreak = false;
  double UserBreakD = 0;
  std::unique_ptr<TSObject> FrameDefs;
};

// A group with its own parameters: the inherited TheObjects holds its children, while PGParams and
// TheSV belong to the profile itself.
class TVLO_Profil : public TVLO_EGroup {
 public:
  void Load(TSReader& reader) override;
  TVLPG_ProfilDP PGParams;
  std::unique_ptr<TSObject> TheSV;
};

// Groups that stand for one element of the kind their name gives.
class TVLO_Circle : public TVLO_EGroup {};
// The classes in this run add no field and no Load, so all are read by TVLO_EGroup::Load and
// differ only in their type. Merging two of them would lose the kind of element that the group
// stands for.
class TVLO_Ellipse : public TVLO_EGroup {};
class TVLO_Rectangle : public TVLO_EGroup {};
class TVLO_Symbol : public TVLO_EGroup {};
class TVLO_Line : public TVLO_EGroup {};
class TVLO_PolyLine : public TVLO_EGroup {};
class TVLO_Text : public TVLO_EGroup {};
class TVLO_SCText : public TVLO_EGroup {};
class TVLO_Picture : public TVLO_EGroup {};
class TVLO_VarPict : public TVLO_EGroup {};
class TVLO_GGL : public TVLO_EGroup {};
class TVLO_MSkala : public TVLO_EGroup {};
class TVLO_LTable : public TVLO_EGroup {};
class TVLO_Sonder : public TVLO_EGroup {};
class TVLO_DinCol : public TVLO_EGroup {};
class TVLO_Proben : public TVLO_EGroup {};
class TVLO_Sondi : public TVLO_EGroup {};
class TVLO_Ausbau : public TVLO_EGroup {};
class TVLO_Grundw : public TVLO_EGroup {};

// ---- Document level ------------------------------------------------------------------------

class TVLO_Layer : public TSObject {
 public:
  void Load(TSReader& reader) override;
  // Tests only the lowest bit, so other option bits do not matter: Options 3 is visible, 2 is not.
  // The default 0 makes a layer hidden until its options are set.
  bool IsVisible() const { return (Options & 1) != 0; }
  quint8 Number = 0;
  QString Name;
  qint32 Options = 0;
  quint16 ObjCount = 0;
};

// Sorted by a string key, so a position in this list is not a layer number. To find the layer for
// an element's Layer byte, search by Number. Changing the key of a layer already in the list would
// break the sort order.
class TVLO_Layers : public TSortedByStringColl {
 public:
  QString KeyOf(const TSObject* item) const override;
  int Compare(const QString& a, const QString& b) const override { return CompareOrdinal(a, b); }
};

class TVLO_Unit : public TSObject {
 public:
  void Load(TSReader& reader) override;
  double Faktor = 0;
  QString ProjectionUnitName;
};

// Units by factor, largest first.
class TVLO_Units : public TSortedColl {
 public:
  TSKey KeyOf(const TSObject* item) const override;
  int Compare(const TSKey& a, const TSKey& b) const override { return CompareKeysDescending(a, b); }
};

struct TVL_PrjSysParams {
  qint32 PapX = 0, PapY = 0;
  double WldX = 0, WldY = 0, WldXS = 0, WldYS = 0;
  bool ToRight = false, ToDown = false, IsOn = false;
};

struct TVL_PageParams {
  quint8 PageFormat = 0;
  quint8 PageOrient = 0;
  qint32 PageFX = 0, PageFY = 0;
};

class TVLO_PrjSystem : public TSObject {
 public:
  void Load(TSReader& reader) override;
  TVL_PrjSysParams PrjParams;
  TVL_PageParams PageParams;
  double DefFaktor = 0;
  QString DefUnit;
  std::unique_ptr<TVLO_Units> PosUnits;
  std::unique_ptr<TVLO_Units> SizeUnits;
};

class TVLO_Schnitt;
class TVLO_Plan;

class TVL_Coll : public TColl {
 public:
  // Constructor and destructor are defined out of line because TVLO_Schnitt and TVLO_Plan are only
  // forward-declared here. Deleting through unique_ptr needs the complete class, so the bodies
  // must stay where both definitions are visible.
  TVL_Coll();
  ~TVL_Coll() override;
  void Load(TSReader& reader) override;
  quint8 Precision = 0;
  qint16 LListID = 0;
  quint8 LayoutType = 0;
  std::array<quint8, 17> Reserved{};
  QString LongName;
  quint8 ActLayer = 0;
  std::unique_ptr<TVLO_Layers> GraphLayer;
  std::unique_ptr<TVLO_PrjSystem> PrjSystem;
  // This and PlanParams are independent and null until assigned, so a page may have either, both
  // or neither; test before use.
  std::unique_ptr<TVLO_Schnitt> SchnittParams;
  std::unique_ptr<TVLO_Plan> PlanParams;
  std::unique_ptr<TSObject> AttributeDef;
  // Read as an embedded picture of another graphic.
  bool IsInserted = false;
};

// ---- Sections, site plans, scenes ----------------------------------------------------------

class TVLO_LPBrg : public TSObject {
 public:
  void Load(TSReader& reader) override;
  QString PrjID;
  qint16 LocID = 0;
  double XCoord = 0, YCoord = 0, XCoordKorr = 0, YCoordKorr = 0;
  QString ShortName;
  QString LongName;
};

// Boreholes by X, largest first.
class TVLO_LPBrgL : public TSortedColl {
 public:
  TSKey KeyOf(const TSObject* item) const override;
  int Compare(const TSKey& a, const TSKey& b) const override { return CompareKeysDescending(a, b); }
};

// Repeats many fields of TVLO_LPBrg without deriving from it. The two lists therefore need their
// own KeyOf, and an item of one class must not be put in the list of the other.
class TVLO_PSBrg : public TSObject {
 public:
  void Load(TSReader& reader) override;
  QString PrjID;
  qint16 LocID = 0;
  double XCoord = 0, YCoord = 0, XCoordKorr = 0, YCoordKorr = 0;
  double VIXCoord = 0, VIYCoord = 0;
  qint16 Abschnitt = 0;
  QString ShortName;
  QString LongName;
  double ZBeg = 0, ZEnd = 0;
  quint8 PosArt = 0;
  // Raw bytes of no fixed length, possibly empty, so check the size before indexing.
  QByteArray ScUse;
};

class TVLO_SchnittBrg : public TSortedColl {
 public:
  TSKey KeyOf(const TSObject* item) const override;
  int Compare(const TSKey& a, const TSKey& b) const override { return CompareKeysDescending(a, b); }
};

class TVLO_SLinePoint : public TSObject {
 public:
  void Load(TSReader& reader) override;
  double RX = 0, RY = 0;
  QString PrjID;
  qint16 LocID = 0;
};

struct TVLP_LPRahmDef {
  TVLBT_BaseLineParam RahmLineP;
  std::array<quint8, 4> RahmDraw{};
  TVLBT_BaseLineParam GittLineP;
  std::array<quint8, 2> GittDraw{};
  double GittStep = 0;
  TLogFont TextFontP;
  quint32 TextFontC = 0;
  std::array<quint8, 2> TextDraw{};
  quint8 TextKomma = 0;
};

struct TVLP_LPSymDef {
  TVLBT_SymbolParam SymbolP;
  quint8 SymType = 0;
  QString SymFld;
  quint8 ColType = 0;
  QString ColFld;
  quint8 WidType = 0;
  QString WidFld;
  qint16 SWide = 0;
  quint8 PenType = 0;
};

class TVLO_PScene : public TSObject {
 public:
  void Load(TSReader& reader) override;
  QString ScName;
  quint8 ScType = 0;
  qint16 UsrWide = 0, OffX = 0, OffY = 0;
  TVLP_LPRahmDef LPRahmP;
  TVLP_LPSymDef LPSymP;
  TVLBT_BaseLineParam AnstrichP;
  TVLBT_TextParam VTextP;
  TVLPG_EDinColDP DinColP;
  TVLPG_EAusbauDP AusbauP;
  TVLPG_ESondiDP SondiP;
  TVLPG_EProbenDP ProbenP;
  TVLPG_EGrundwDP GrundwP;
  TVLPG_EMSkalaDP MSkalaP;
};

// Carries the same six column records as TVLO_PScene, from DinColP to MSkalaP, but shares no base
// with it, so a change to one class has to be repeated in the other. Only this one has SonderP;
// the frame, symbol and AnstrichP line settings exist only in TVLO_PScene.
class TVLO_SScene : public TSObject {
 public:
  void Load(TSReader& reader) override;
  QString ScName;
  quint8 ScType = 0;
  qint16 UsrWide = 0, OffX = 0, OffY = 0;
  TVLPG_EDinColDP DinColP;
  TVLPG_EAusbauDP AusbauP;
  TVLPG_ESondiDP SondiP;
  TVLPG_EProbenDP ProbenP;
  TVLPG_EGrundwDP GrundwP;
  TVLPG_EMSkalaDP MSkalaP;
  TVLBT_TextParam VTextP;
  TVLPG_ESonderDP SonderP;
};

// Set by the scene converters while they read a scene file of its own.
bool SceneStreamReadAlone();
// Ties the flag to a block, so that it is also reset when reading leaves the block early. Give the
// object a name: an unnamed temporary would end at once, before the reading starts.
class TSceneStreamReadAloneScope {
 public:
  TSceneStreamReadAloneScope();
  ~TSceneStreamReadAloneScope();
  // Copying is forbidden because each copy would run the destructor as well and restore the flag a
  // second time.
  TSceneStreamReadAloneScope(const TSceneStreamReadAloneScope&) = delete;
  TSceneStreamReadAloneScope& operator=(const TSceneStreamReadAloneScope&) = delete;

 private:
  bool FPrevious;
};

class TVLO_PScenen : public TSObject {
 public:
  void Load(TSReader& reader) override;
  TVLPG_ScaleP SaveScaleP;
  std::unique_ptr<TColl> SceneList;
};

class TVLO_SScenen : public TSObject {
 public:
  void Load(TSReader& reader) override;
  TVLPG_ScaleP SaveScaleP;
  std::unique_ptr<TColl> SceneList;
};

class TVLO_Schnitt : public TSObject {
 public:
  void Load(TSReader& reader) override;
  std::unique_ptr<TVLO_SchnittBrg> BrgList;
  std::unique_ptr<TColl> PrjList;
  std::unique_ptr<TColl> SchnittL;
  std::unique_ptr<TVLO_SScenen> Scenen;
  double Meridian = 0;
  TVLPG_ScaleP ScaleP;
  // Zero until loaded, as is TVLO_Plan::MapScale, so neither may be used as a divisor on a fresh
  // object.
  double HorScale = 0;
  qint32 PosX = 0, PosY = 0;
  bool KonfPage = false, KonfPrj = false, KonfLay = false;
  bool CutNN = false;
  double CutNNValue = 0;
  bool Sueden = false;
  QString CalcNNVar;
};

class TVLO_Plan : public TSObject {
 public:
  void Load(TSReader& reader) override;
  std::unique_ptr<TVLO_LPBrgL> BrgList;
  std::unique_ptr<TColl> PrjList;
  std::unique_ptr<TVLO_PScenen> Scenen;
  double Meridian = 0;
  TVLPG_ScaleP ScaleP;
  bool RoundEcken = false;
  double StepWide = 0;
  double MapScale = 0;
  qint32 PosX = 0, PosY = 0;
  bool KonfPage = false, KonfPrj = false;
  qint16 DPBZAnWide = 0;
  bool DPBZIgnLimit = false, DPBZOver = false, DPBZCenter = false;
  bool Sueden = false;
};

// Owns four separate collections, each null until assigned. Groups and reports have an ID
// collection of their own and no pointer to a layout, so removing an entry from LayoutList does
// not update them.
class TVL_LayoutList : public TSObject {
 public:
  void Load(TSReader& reader) override;
  quint8 CodeWord1 = 0;
  std::unique_ptr<TColl> LayoutList;
  quint8 CodeWord2 = 0;
  std::unique_ptr<TColl> LayoutGroups;
  std::unique_ptr<TColl> LayoutReports;
  std::unique_ptr<TColl> LayoutImages;
};

class TVL_LayoutGroup : public TSObject {
 public:
  void Load(TSReader& reader) override;
  QString GroupName;
  std::unique_ptr<TColl> LayoutIDs;
};

class TVL_LayoutReport : public TSObject {
 public:
  void Load(TSReader& reader) override;
  QString ReportName;
  std::unique_ptr<TColl> LayoutIDs;
};

class TVL_LayoutImage : public TSObject {
 public:
  void Load(TSReader& reader) override;
  QString ImageName;
  TVLBT_PictParam Image;
};
