#pragma once
// Drawing records that the legacy graphic, library and scene classes embed:
// fills, lines, symbols, fonts, texts, pictures and scales, each read in place
// (no class id), and two small shared classes.

#include <QFont>
#include <QString>
#include <QtGlobal>
#include <array>
#include <memory>

#include "framework/persistent/legacy/legacy_objects.h"

class TVardokStream;
class TVL_Coll;

// True when the graphic loaded version is below major.minor (both parts tested).
bool CADGRFBelow(quint8 major, quint8 minor);
// Minor version of the loaded graphic version (every graphic version test).
inline quint8 CADGRFLo() { return STMIdf_CADGRF.STM_LVLo(); }

struct T3SSign {
  qint16 SIdx = 0;
  quint8 SQu = 0;
};

struct T3SDSign {
  quint8 MainSignC = 0;
  std::array<T3SSign, 4> MainSign{};
  T3SSign NebenSign;
  quint32 BackColor = 0;
  quint32 SignColor = 0;
  bool Transparent = false;
};

struct TVLBT_RasterFillParam {
  T3SDSign FillSign;
  qint16 PenInd = 0;
  quint32 PenColor = 0;
  qint16 PenWidth = 0;
  std::array<quint8, 4> Reserved{};
};

enum TVLBT_FillType : quint8 { FTVL_Brush = 0, FTVL_Vector = 1 };

struct TVLBT_BaseFillParam {
  QString SignTab;
  quint8 FillType = 0;
  T3SDSign FillSign;
  qint16 SignPenW = 0;
  qint16 PenInd = 0;
  quint32 PenColor = 0;
  qint16 PenWidth = 0;
  std::array<quint8, 4> Reserved{};
};

struct TVLBT_BaseLineParam {
  qint16 PenInd = 0;
  quint32 PenColor = 0;
  qint16 PenWidth = 0;
  std::array<quint8, 4> Reserved{};
};

struct TVLBT_SymbolParam {
  QString SymbTab;
  qint16 SymbNr = 0;
  TVLBT_RasterFillParam SymbDraw;
  quint8 BackMode = 0;
  std::array<quint8, 4> Reserved{};
};

// The stored form of a font (the fields of a Windows logical font).
struct TLogFont {
  qint32 lfHeight = 0;
  qint32 lfWidth = 0;
  qint32 lfEscapement = 0;
  qint32 lfOrientation = 0;
  qint32 lfWeight = 0;
  quint8 lfItalic = 0;
  quint8 lfUnderline = 0;
  quint8 lfStrikeOut = 0;
  quint8 lfCharSet = 0;
  quint8 lfOutPrecision = 0;
  quint8 lfClipPrecision = 0;
  quint8 lfQuality = 0;
  quint8 lfPitchAndFamily = 0;
  QString lfFaceName;  // at most 31 characters
};

struct TVLBT_TextParam {
  QString TheText;
  TLogFont TheFont;
  quint32 TextCol = 0;
  quint16 TheAlign = 0;
  quint8 BackMode = 0;
  quint32 BackColor = 0;
  quint8 TrcNumb = 0;
  TVLBT_BaseLineParam RandLine;
  bool IgnDBBS = false;
  bool ReplBS = false;
  bool WordBreak = false;
  quint8 Dummy = 0;
};

// A bitmap kept as its stored bytes.
class TSBitmap : public TSObject {
 public:
  void Load(TSReader& reader) override;
  qint32 FSize = 0;
  QByteArray FImage;
};

// The raster picture of a picture record as stored: its image format and its bytes, decoded
// only by the graphic that takes it over.
class TSJPGRecord {
 public:
  TSJPGRecord();
  ~TSJPGRecord();
  // The format byte exists from graphic version 0.15 on (older ones are 1); the byte count is
  // checked against what remains before anything is kept.
  void Load(TSReader& reader);
  quint8 ImageType = 0;
  std::unique_ptr<TVardokStream> ImageData;
};

// One small integer (items of id lists).
class TInt16Obj : public TSObject {
 public:
  void Load(TSReader& reader) override;
  qint16 Wert = 0;
};

struct TVLBT_PictParam {
  TVLBT_PictParam();
  ~TVLBT_PictParam();
  TVLBT_PictParam(const TVLBT_PictParam&) = delete;
  TVLBT_PictParam& operator=(const TVLBT_PictParam&) = delete;
  // Frees the held objects and sets BildType 0.
  void Free();

  quint8 BildType = 0;
  std::unique_ptr<TSBitmap> AnBitmap;
  std::unique_ptr<TVL_Coll> AnVardok;
  std::unique_ptr<TSJPGRecord> AnJPG;
  QString AnName;
  bool Transparent = false;
  quint32 MonoColor = 0;
  bool OriXYLen = false;
};

struct TVLPG_ScaleP {
  quint16 BSVerScale = 0;
  quint16 BSOVerScale = 0;
  double BSDrawVon = 0;
  double BSDrawBis = 0;
  bool BSDrawAuto = false;
  bool BSAutoScale = false;
  bool BSPageScale = false;
};

struct TVLPG_ExtScaleP {
  QString ScaleVon;
  bool UserBreak = false;
  double UserBreakD = 0;
};

struct TQuerySign {
  QString SignTab;
  qint16 SignNr1 = 0;
  qint16 SignNr2 = 0;
  quint32 PenCol = 0;
  quint32 BackCol = 0;
  bool Transparent = false;
};

// ---- Readers (stream order of each record) ------------------------------------------

void ReadSign(TSReader& r, T3SSign& v);
void ReadSDSign(TSReader& r, T3SDSign& v);
void ReadRasterFillParam(TSReader& r, TVLBT_RasterFillParam& v);
void ReadBaseFillParam(TSReader& r, TVLBT_BaseFillParam& v);
void ReadBaseLineParam(TSReader& r, TVLBT_BaseLineParam& v);
void ReadSymbolParam(TSReader& r, TVLBT_SymbolParam& v);
void ReadLogFont(TSReader& r, TLogFont& v);
void ReadTextParam(TSReader& r, TVLBT_TextParam& v);
// A failing embedded object leaves BildType 0; the failure goes on.
void ReadPictParam(TSReader& r, TVLBT_PictParam& v);
void ReadScaleP(TSReader& r, TVLPG_ScaleP& v);

// ---- Defaults ------------------------------------------------------------------------

void SetRasterFillDefault(TVLBT_RasterFillParam& v);
void SetSymbolDefault(TVLBT_SymbolParam& v);
void SetDefaultFont(TLogFont& v);
void SetScaleDefault(TVLPG_ScaleP& v, TVLPG_ExtScaleP& ext);
void SetQuerySignDefault(TQuerySign& v);

// ---- Fonts on this system ---------------------------------------------------------------

// The installed family that best stands for a font name of an older file
// (through the system's font configuration); the name itself when nothing
// better is known.
QString MapLegacyFontFamily(const QString& faceName);
// A font for a stored font record: mapped family, weight, italic, underline,
// strike-out; the height (negative: character height) in pixels.
QFont LegacyFontToQFont(const TLogFont& font);
