/*
 * Reads the drawing records embedded in older graphics, field by field in stream order, and
 * supplies their default values. The small readers are building blocks of the larger ones: a
 * symbol contains a raster fill, which contains a sign block. Nothing marks where a field begins,
 * so each byte has to be consumed even when its value is unused, or everything after it shifts.
 * Some layouts depend on the loaded version in STMIdf_CADGRF, which must be set before these
 * readers run. The last part turns a stored font record into a QFont with the help of fontconfig.
 */
#include "framework/persistent/legacy/legacy_records.h"

#include <fontconfig/fontconfig.h>

#include <mutex>

#include "framework/persistent/legacy/legacy_graphics.h"

bool CADGRFBelow(quint8 major, quint8 minor) {
  return STMIdf_CADGRF.STM_LVHi() == major && STMIdf_CADGRF.STM_LVLo() < minor;
}

void ReadSign(TSReader& r, T3SSign& v) {
  v.SIdx = r.ReadInt16();
  v.SQu = r.ReadByte();
}

// All four main signs are read whatever MainSignC says, so the block always takes 1 + 4*3 + 3 + 4
// + 4 + 1 = 25 bytes.
void ReadSDSign(TSReader& r, T3SDSign& v) {
  v.MainSignC = r.ReadByte();
  for (T3SSign& s : v.MainSign) ReadSign(r, s);
  ReadSign(r, v.NebenSign);
  v.BackColor = r.ReadUInt32();
  v.SignColor = r.ReadUInt32();
  v.Transparent = r.ReadByte() != 0;
  // Graphics before 0.3 stored no meaningful transparency flag.
  if (CADGRFBelow(0, 3)) v.Transparent = false;
}

void ReadRasterFillParam(TSReader& r, TVLBT_RasterFillParam& v) {
  ReadSDSign(r, v.FillSign);
  v.PenInd = r.ReadInt16();
  v.PenColor = r.ReadUInt32();
  v.PenWidth = r.ReadInt16();
  // Kept only as raw bytes, but they have to be read: the next record starts right after them.
  // With the 25-byte sign block this record takes 37 bytes.
  r.Read(v.Reserved.data(), 4);
}

void ReadBaseFillParam(TSReader& r, TVLBT_BaseFillParam& v) {
  v.SignTab = r.ReadDescriptor();
  v.FillType = r.ReadByte();
  ReadSDSign(r, v.FillSign);
  v.SignPenW = r.ReadInt16();
  v.PenInd = r.ReadInt16();
  v.PenColor = r.ReadUInt32();
  v.PenWidth = r.ReadInt16();
  r.Read(v.Reserved.data(), 4);
}

void ReadBaseLineParam(TSReader& r, TVLBT_BaseLineParam& v) {
  v.PenInd = r.ReadInt16();
  v.PenColor = r.ReadUInt32();
  v.PenWidth = r.ReadInt16();
  r.Read(v.Reserved.data(), 4);
}

void ReadSymbolParam(TSReader& r, TVLBT_SymbolParam& v) {
  v.SymbTab = r.ReadDescriptor();
  v.SymbNr = r.ReadInt16();
  ReadRasterFillParam(r, v.SymbDraw);
  v.BackMode = r.ReadByte();
  r.Read(v.Reserved.data(), 4);
}

void ReadLogFont(TSReader& r, TLogFont& v) {
  v.lfHeight = r.ReadInt32();
  v.lfWidth = r.ReadInt32();
  v.lfEscapement = r.ReadInt32();
  v.lfOrientation = r.ReadInt32();
  v.lfWeight = r.ReadInt32();
  v.lfItalic = r.ReadByte();
  v.lfUnderline = r.ReadByte();
  v.lfStrikeOut = r.ReadByte();
  v.lfCharSet = r.ReadByte();
  v.lfOutPrecision = r.ReadByte();
  v.lfClipPrecision = r.ReadByte();
  v.lfQuality = r.ReadByte();
  v.lfPitchAndFamily = r.ReadByte();
  // The whole string is consumed first and then cut, so a long name does not disturb what follows.
  // 31 characters plus a terminator fill the 32-character face name of a Windows logical font.
  v.lfFaceName = r.ReadString().left(31);
}

void ReadTextParam(TSReader& r, TVLBT_TextParam& v) {
  v.TheText = r.ReadString();
  ReadLogFont(r, v.TheFont);
  v.TextCol = r.ReadUInt32();
  v.TheAlign = r.ReadWord();
  v.BackMode = r.ReadByte();
  v.BackColor = r.ReadUInt32();
  v.TrcNumb = r.ReadByte();
  ReadBaseLineParam(r, v.RandLine);
  v.IgnDBBS = r.ReadByte() != 0;
  v.ReplBS = r.ReadByte() != 0;
  v.WordBreak = r.ReadByte() != 0;
  v.Dummy = r.ReadByte();
}

void TSBitmap::Load(TSReader& reader) {
  FSize = reader.ReadInt32();
  FImage = reader.ReadBytes(FSize);
}

void TInt16Obj::Load(TSReader& reader) { Wert = reader.ReadInt16(); }

// Constructor and destructor are defined here because the header only forward-declares
// TVardokStream, and unique_ptr needs the complete type to delete it.
TSJPGRecord::TSJPGRecord() = default;
TSJPGRecord::~TSJPGRecord() = default;

void TSJPGRecord::Load(TSReader& reader) {
  // Older graphics have no such byte; reading one anyway would swallow the first byte of the
  // count.
  ImageType = STMIdf_CADGRF.STM_LVLo() >= 15 ? reader.ReadByte() : 1;
  const qint32 count = reader.ReadInt32();
  QByteArray bytes = reader.ReadBytes(count);
  ImageData = std::make_unique<TVardokStream>(bytes);
}

TVLBT_PictParam::TVLBT_PictParam() = default;
TVLBT_PictParam::~TVLBT_PictParam() = default;

// AnName and the colour and flag fields keep their values. A second call changes nothing more.
void TVLBT_PictParam::Free() {
  AnBitmap.reset();
  AnVardok.reset();
  AnJPG.reset();
  BildType = 0;
}

// BildType selects which payload follows: an object for 1, 3 and 4, a name for 5 and 6, nothing
// for other values. The closing fields follow in each case. Holders that the current type does not
// use are not reset, so call Free before reading into a used record.
void ReadPictParam(TSReader& r, TVLBT_PictParam& v) {
  v.BildType = r.ReadByte();
  try {
    switch (v.BildType) {
      case 1:
        v.AnBitmap = GetAs<TSBitmap>(r);
        break;
      case 3:
        v.AnVardok = GetAs<TVL_Coll>(r);
        if (v.AnVardok) v.AnVardok->IsInserted = true;
        break;
      case 4:
        // These two bytes are passed over and the picture is loaded directly, because TSJPGRecord
        // is not a TSObject and cannot come through GetAs.
        r.Skip(2);
        v.AnJPG = std::make_unique<TSJPGRecord>();
        v.AnJPG->Load(r);
        break;
      case 5:
      case 6:
        v.AnName = r.ReadString();
        break;
      default:
        break;
    }
  } catch (...) {
    // For these types BildType promises an object, so it must not outlive a failed read. AnJPG may
    // still point to a partly loaded record then, so go by BildType and not by the pointer.
    if (v.BildType == 1 || v.BildType == 3 || v.BildType == 4) v.BildType = 0;
    throw;
  }
  v.Transparent = r.ReadByte() != 0;
  v.MonoColor = r.ReadUInt32();
  v.OriXYLen = r.ReadByte() != 0;
  r.Skip(3);
}

void ReadScaleP(TSReader& r, TVLPG_ScaleP& v) {
  v.BSVerScale = r.ReadWord();
  v.BSOVerScale = r.ReadWord();
  v.BSDrawVon = r.ReadReal();
  v.BSDrawBis = r.ReadReal();
  v.BSDrawAuto = r.ReadByte() != 0;
  v.BSAutoScale = r.ReadByte() != 0;
  v.BSPageScale = r.ReadByte() != 0;
}

// Sets only the first main sign and matches it with a count of 1. The other three slots and
// Transparent keep what they held, so start from a new record where those matter.
void SetRasterFillDefault(TVLBT_RasterFillParam& v) {
  v.FillSign.MainSignC = 1;
  v.FillSign.MainSign[0] = {0, 1};
  v.FillSign.NebenSign.SIdx = 0;
  v.FillSign.BackColor = 0xFFFFFF;
  v.FillSign.SignColor = 0;
  v.PenInd = 1;
  v.PenColor = 0;
  v.PenWidth = 0;
  v.Reserved = {};
}

void SetSymbolDefault(TVLBT_SymbolParam& v) {
  v.SymbTab = QStringLiteral("VARDDEF");
  v.SymbNr = 1;
  SetRasterFillDefault(v.SymbDraw);
  // Has to come after SetRasterFillDefault, which would put the index back to 0.
  v.SymbDraw.FillSign.MainSign[0].SIdx = 1;
  v.BackMode = 0;
  v.Reserved = {};
}

void SetDefaultFont(TLogFont& v) {
  v = TLogFont();
  // Negative means character height; LegacyFontToQFont turns it into 13 pixels.
  v.lfHeight = -13;
  v.lfWeight = 400;
  v.lfCharSet = 1;
  v.lfQuality = 2;
  v.lfPitchAndFamily = 2;
  v.lfFaceName = QStringLiteral("Arial");
}

void SetScaleDefault(TVLPG_ScaleP& v, TVLPG_ExtScaleP& ext) {
  v.BSVerScale = 0;
  v.BSDrawVon = 0;
  v.BSDrawBis = 0;
  v.BSDrawAuto = true;
  v.BSAutoScale = true;
  v.BSPageScale = false;
  ext.ScaleVon.clear();
  ext.UserBreak = false;
  ext.UserBreakD = 0;
}

void SetQuerySignDefault(TQuerySign& v) {
  v.SignTab.clear();
  v.SignNr1 = 0;
  v.SignNr2 = 0;
  v.PenCol = 0;
  v.BackCol = 0xFFFFFF;
}

// ---- Fonts -------------------------------------------------------------------------------

QString MapLegacyFontFamily(const QString& faceName) {
  // An empty pattern would still match some default font, so the empty name is returned before
  // fontconfig is asked.
  if (faceName.isEmpty()) return faceName;
  // The font configuration is not safe for concurrent first use.
  static std::mutex lock;
  const std::lock_guard<std::mutex> guard(lock);
  FcPattern* pattern = FcNameParse(reinterpret_cast<const FcChar8*>(faceName.toUtf8().constData()));
  if (!pattern) return faceName;
  // FcFontMatch expects both substitutions first: the configured aliases and rules, then defaults
  // for properties left unset.
  FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
  FcDefaultSubstitute(pattern);
  FcResult result = FcResultNoMatch;
  FcPattern* match = FcFontMatch(nullptr, pattern, &result);
  QString family = faceName;
  FcChar8* name = nullptr;
  // The name points into the match pattern, so it is copied into a QString before the pattern is
  // destroyed below.
  if (match && FcPatternGetString(match, FC_FAMILY, 0, &name) == FcResultMatch && name)
    family = QString::fromUtf8(reinterpret_cast<const char*>(name));
  if (match) FcPatternDestroy(match);
  FcPatternDestroy(pattern);
  return family;
}

QFont LegacyFontToQFont(const TLogFont& font) {
  QFont f(MapLegacyFontFamily(font.lfFaceName));
  // Height 0 leaves the size Qt chose. The sign is dropped, so -13 and 13 both give 13 pixels.
  if (font.lfHeight != 0) f.setPixelSize(qMax(1, qAbs(font.lfHeight)));
  // A weight of 0 or less keeps the QFont default; larger ones are limited to 1000, so 1200
  // becomes 1000.
  if (font.lfWeight > 0) f.setWeight(QFont::Weight(qBound(1, font.lfWeight, 1000)));
  f.setItalic(font.lfItalic != 0);
  f.setUnderline(font.lfUnderline != 0);
  f.setStrikeOut(font.lfStrikeOut != 0);
  return f;
}
